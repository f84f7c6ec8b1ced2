// zov_wx as a process with a HOME of its own: the information view opened from the "sys" page at the
// configured rectangle, moved and closed with "close view", is where "programm quit" leaves the
// systxt_* keys. Driven by real key presses and clicks on an X server of the test's own.
#include "common/PrivateDisplay.h"
#include "editorapp/editor_process_home.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using namespace editor_process;

class SysViewProcess : public EditorProcessHome {
protected:
    SysViewProcess() : EditorProcessHome("sysp") {}
};

TEST_F(SysViewProcess, AMovedInfoViewClosedWithCloseViewIsWhatProgrammQuitStores) {
    spawn::Process editor((spawn::bin_dir() / "zov_wx").string(), {}, options());
    ASSERT_TRUE(editor.started());
    std::optional<xwin::Window> frame;
    ASSERT_TRUE(spawn::eventually(
        [&] { return (frame = window_titled(editor.pid(), "Command Window")).has_value(); }, spawn::kStartPatience))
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
    // The view has laid itself out at its new size once it paints its new bottom left corner, which lay
    // outside it before (the screen is black there until then).
    ASSERT_TRUE(spawn::eventually([&] {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(view->x + 4, view->y + view->height - 4, 1, 1);
        return !p.empty() && p[0] != 0;
    })) << "the view did not paint at its new size";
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
