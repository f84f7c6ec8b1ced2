// zov_wx as a process with a HOME of its own: the information view opened from the "sys" page at the
// configured rectangle, moved and closed with "close view", is where "programm quit" leaves the
// systxt_* keys. Driven by real key presses and clicks on an X server of the test's own.
#include "common/PrivateDisplay.h"
#include "common/Spawn.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <wx/uiaction.h>

#include "engine/link/ComMem.h"
#include "runtime/XWindows.h"

namespace {

namespace fs = std::filesystem;

// A complete configuration: the drawing window top left, the report rectangle where nothing else is.
const char* const kConfiguration[] = {
    "ToolFont=",          "LastFile=",          "PixMapDir=",         "BitMapDir=",         "ImageDir=",
    "MusterDir=",         "PlottDir=",          "FunctionDir=",       "UserDir=",           "default_key_dx=100",
    "default_key_dy=40",  "default_key_mode=0", "default_key_fcolor=0", "default_key_tcolor=0",
    "default_key_amode=0", "default_key_afcolor=0", "default_key_atcolor=0", "default_win_dx=200",
    "default_win_dy=100", "default_win_fcolor=0", "default_win_tcolor=0", "default_win_mode=4",
    "default_obj_dx=100", "default_obj_dy=100", "default_obj_fcolor=0", "default_obj_tcolor=0",
    "default_obj_mode=0", "ZovStartmode=0",     "comwin_xposition=400", "comwin_yposition=0",
    "comwin_width=460",   "comwin_height=380",  "drawwin_xposition=0", "drawwin_yposition=0",
    "drawwin_width=300",  "drawwin_height=200", "comgra_xposition=100", "comgra_yposition=50",
    "comgra_width=200",   "comgra_height=200",  "actgra_xposition=100", "actgra_yposition=50",
    "actgra_width=200",   "actgra_height=200",  "systxt_xposition=300", "systxt_yposition=600",
    "systxt_width=900",   "systxt_height=300",
};

std::map<std::string, std::string> read_keys(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

std::optional<xwin::Window> window_titled(pid_t pid, const std::string& title) {
    for (const xwin::Window& w : xwin::windows_of(pid))
        if (w.title == title) return w;
    return std::nullopt;
}

class SysViewProcess : public ::testing::Test {
protected:
    SysViewProcess() {
        block_name = "zovt_sysp_" + std::to_string(::getpid());
        zov::SharedMemoryHolder::remove(block_name);
        fs::create_directories(home_dir());
        fs::create_directories(work_dir());
        std::ofstream out(home_dir() / ".zov_wx");
        for (const char* line : kConfiguration) out << line << "\n";
    }
    ~SysViewProcess() override { zov::SharedMemoryHolder::remove(block_name); }

    fs::path home_dir() const { return temp.path() / "home"; }
    fs::path work_dir() const { return temp.path() / "work"; }
    spawn::Options options() const {
        spawn::Options o;
        o.env = {{"HOME", home_dir().string()}, {"ZOV_SHM_NAME", block_name}, {"ASAN_OPTIONS", "detect_leaks=0"}};
        o.cwd = work_dir();
        return o;
    }

    static void click(int x, int y) {
        wxUIActionSimulator input;
        input.MouseMove(x, y);
        input.MouseClick();
    }

    spawn::TempDir temp{"sys_view_process"};
    std::string block_name;
};

TEST_F(SysViewProcess, AMovedInfoViewClosedWithCloseViewIsWhatProgrammQuitStores) {
    spawn::Process editor((spawn::bin_dir() / "zov_wx").string(), {}, options());
    ASSERT_TRUE(editor.started());
    std::optional<xwin::Window> frame;
    ASSERT_TRUE(spawn::eventually([&] { return (frame = window_titled(editor.pid(), "Command Window")).has_value(); }))
        << editor.err();

    // The "main" tab takes the keys; one page back from the first is the last, "sys"; its first
    // control is "list application infos".
    wxUIActionSimulator keys;
    click(frame->x + 63, frame->y + 23);
    keys.Char(WXK_PAGEUP, wxMOD_CONTROL);
    keys.Char(WXK_TAB);
    keys.Char(WXK_SPACE);
    std::optional<xwin::Window> view;
    ASSERT_TRUE(spawn::eventually([&] { return (view = window_titled(editor.pid(), "System Info View")).has_value(); }))
        << "no info view";
    // Opened at the configured rectangle.
    EXPECT_EQ(view->x, 300);
    EXPECT_EQ(view->y, 600);
    EXPECT_EQ(view->width, 900);
    EXPECT_EQ(view->height, 300);

    // Moved and sized as a window manager would, then closed with "close view" (top left of the row).
    ASSERT_TRUE(xwin::move_resize(view->id, 120, 520, 860, 280));
    ASSERT_TRUE(spawn::eventually([&] {
        view = window_titled(editor.pid(), "System Info View");
        return view && view->x == 120 && view->y == 520 && view->width == 860 && view->height == 280;
    }));
    click(view->x + 25, view->y + 22);
    ASSERT_TRUE(spawn::eventually([&] { return !window_titled(editor.pid(), "System Info View"); }))
        << "close view left the view open";

    // Back to "main" (one page on from the last) with the keys over the frame, where the page's button
    // still holds the focus; then "programm quit", the last button of the main page's command column,
    // bottom right of the frame.
    keys.MouseMove(frame->x + 100, frame->y + 200);
    keys.Char(WXK_PAGEDOWN, wxMOD_CONTROL);
    click(frame->x + frame->width - 52, frame->y + frame->height - 26);
    const std::optional<int> exit = editor.wait_exit();
    ASSERT_TRUE(exit.has_value()) << "zov_wx did not end";
    EXPECT_EQ(*exit, 0) << editor.err();

    const std::map<std::string, std::string> stored = read_keys(home_dir() / ".zov_wx");
    EXPECT_EQ(stored.size(), std::size(kConfiguration));
    const auto value = [&](const char* key) {
        const auto it = stored.find(key);
        return it == stored.end() ? std::string("missing") : it->second;
    };
    EXPECT_EQ(value("systxt_xposition"), "120");
    EXPECT_EQ(value("systxt_yposition"), "520");
    EXPECT_EQ(value("systxt_width"), "860");
    EXPECT_EQ(value("systxt_height"), "280");
}

}  // namespace

int main(int argc, char** argv) { return run_on_private_display(argc, argv, "system view process"); }
