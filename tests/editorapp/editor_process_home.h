// What the tests that run zov_wx as a process share: a complete configuration file in a HOME of the
// test's own, a working folder and block name of its own, windows found by title, clicks as real input.
#pragma once

#include "common/OwnBlock.h"
#include "common/Spawn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/uiaction.h>

#include "engine/link/ComMem.h"
#include "runtime/XClick.h"
#include "runtime/XWindows.h"

namespace editor_process {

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

// Moves and sizes a program's frame as a window manager would and waits until the program has laid it
// out at the new size. X knows the new size before the toolkit has taken it, and a size the program
// reads in between is the old one; the new bottom-right corner must lie right of the old frame, where
// the screen stays black until the program paints there at its new size.
inline std::optional<xwin::Window> resize_laid_out(pid_t pid, const std::string& title, const xwin::Window& old, int x,
                                                   int y, int width, int height) {
    if (x + width <= old.x + old.width || !xwin::move_resize(old.id, x, y, width, height)) return std::nullopt;
    std::optional<xwin::Window> now;
    const bool moved = spawn::eventually([&] {
        now = window_titled(pid, title);
        return now && now->x == x && now->y == y && now->width == width && now->height == height;
    });
    const bool painted = moved && spawn::eventually([&] {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(x + width - 4, y + height - 4, 1, 1);
        return !p.empty() && p[0] != 0;
    });
    return painted ? now : std::nullopt;
}

// The lines `zovfile dump` lists of a stored file; none while it is missing or cannot be read whole.
inline std::vector<std::string> dumped_lines(const fs::path& file) {
    std::vector<std::string> lines;
    if (!fs::exists(file)) return lines;
    const spawn::Result dump = spawn::run((spawn::bin_dir() / "zovfile").string(), {"dump", file.string()});
    if (dump.exit != 0) return lines;
    std::istringstream in(dump.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A click with the left button, as real input.
inline void click(int x, int y) {
    wxUIActionSimulator input;
    input.MouseMove(x, y);
    input.MouseClick();
}

// A click with the right button, as real input, that opens a popup menu. Press and release reach the
// server together: a release taken half a second or more after the press (the test or the X server held
// up between the two) closes the menu the press opened, and the menu never shows.
inline void right_click(int x, int y) { ASSERT_TRUE(xwin::quick_click(x, y, 3)) << "no XTest on the display"; }

// zov_wx started by a test: a HOME with the configuration above, a working folder and a block name of
// the test's own, all removed afterwards.
class EditorProcessHome : public ::testing::Test {
protected:
    explicit EditorProcessHome(const std::string& tag) : temp(tag.c_str()) {
        block_name = spawn::own_block_name(tag);
        zov::SharedMemoryHolder::remove(block_name);
        fs::create_directories(work_dir());
        configure(home_dir(), {});
    }
    ~EditorProcessHome() override {
        zov::SharedMemoryHolder::remove(block_name);
        for (const std::string& name : more_blocks) zov::SharedMemoryHolder::remove(name);
    }

    fs::path home_dir() const { return temp.path() / "home"; }
    fs::path work_dir() const { return temp.path() / "work"; }
    spawn::Options options() const { return options_for(home_dir(), block_name); }

    // Writes the configuration into home, with some of its values replaced.
    static void configure(const fs::path& home, const std::map<std::string, std::string>& replaced) {
        fs::create_directories(home);
        std::ofstream out(home / ".zov_wx");
        for (const char* line : kConfiguration) {
            const std::string text(line);
            const auto it = replaced.find(text.substr(0, text.find('=')));
            out << (it == replaced.end() ? text : it->first + "=" + it->second) << "\n";
        }
    }
    // A second editor beside the first: its own HOME and block name, removed afterwards.
    spawn::Options options_for(const fs::path& home, const std::string& block) const {
        spawn::Options o;
        o.env = {{"HOME", home.string()}, {"ZOV_SHM_NAME", block}, {"ASAN_OPTIONS", "detect_leaks=0"}};
        o.cwd = work_dir();
        return o;
    }
    std::string another_block(const std::string& tag) {
        more_blocks.push_back(block_name + "_" + tag);
        zov::SharedMemoryHolder::remove(more_blocks.back());
        return more_blocks.back();
    }

    spawn::TempDir temp;
    std::string block_name;
    std::vector<std::string> more_blocks;
};

constexpr std::uint32_t kGrey = 0xE0E0E0;  // window 1 of the fixtures
constexpr std::uint32_t kMenuWhite = 0xFFFFFF;

// The entries of the drawing window's right-click menu, one row each below the click.
enum class Popup { Cancel, Copy, Reference, CopyGraphics, Paste, Delete, Undo, Redo };
constexpr int kPopupFirstRow = 16;
constexpr int kPopupRow = 25;

// One editor: its main frame and drawing window found by title, its pages reached by real clicks.
struct Editor {
    std::optional<spawn::Process> process;
    std::optional<xwin::Window> frame;
    std::optional<xwin::Window> drawing;

    void start(const fs::path& file, spawn::Options options) {
        process.emplace((spawn::bin_dir() / "zov_wx").string(), std::vector<std::string>{file.string()}, std::move(options));
        ASSERT_TRUE(process->started());
        ASSERT_TRUE(spawn::eventually(
            [&] { return (frame = window_titled(process->pid(), "Command Window")).has_value(); }, spawn::kStartPatience))
            << process->err();
        ASSERT_TRUE(spawn::eventually(
            [&] { return (drawing = window_titled(process->pid(), file.string())).has_value(); }, spawn::kStartPatience))
            << process->err();
        // Painted: the fixtures' window 1 is grey at its bottom left.
        ASSERT_TRUE(spawn::eventually([&] { return colour_at(5, 190) == kGrey; }, spawn::kStartPatience))
            << "the drawing was not painted";
    }
    // The titles of its mapped windows, for a failure's message: a dialog still open or a question
    // nobody answered says where it stopped.
    std::string open_windows() const {
        std::string titles;
        for (const xwin::Window& w : xwin::windows_of(process->pid())) titles += " \"" + w.title + "\"";
        return titles.empty() ? " none" : titles;
    }
    // A pixel of the drawing window, in its own coordinates.
    std::uint32_t colour_at(int x, int y) const {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(drawing->x + x, drawing->y + y, 1, 1);
        return p.empty() ? 0xFFFFFFFFu : p[0];
    }
    std::vector<std::uint32_t> pixels(int x, int y, int width, int height) const {
        return xwin::screen_pixels(drawing->x + x, drawing->y + y, width, height);
    }
    // Answers the save dialog that "store file" opened: the name typed over what its field holds.
    void save_as(const std::string& name) const {
        std::optional<xwin::Window> save;
        ASSERT_TRUE(spawn::eventually([&] { return (save = window_titled(process->pid(), "Save Zov file")).has_value(); }))
            << "no save dialog";
        ASSERT_TRUE(spawn::eventually([&] {
            const std::vector<std::uint32_t> p = xwin::screen_pixels(save->x + 300, save->y + 26, 1, 1);
            return !p.empty() && p[0] == kMenuWhite;
        })) << "the save dialog was not drawn";
        click(save->x + 300, save->y + 26);
        wxUIActionSimulator keys;
        keys.Char('a', wxMOD_CONTROL);
        keys.Text(name.c_str());
        keys.Char(WXK_RETURN);
    }
    void tab(int x_in_frame) const { click(frame->x + x_in_frame, frame->y + 23); }
    void key_page() const { tab(270); }
    void main_page() const { tab(63); }
    // The key page's command column, at the frame's left.
    void key_command(int y_in_frame) const { click(frame->x + 79, frame->y + y_in_frame); }
    void new_key() const { key_command(206); }
    void togle_selection() const { key_command(278); }
    // Right click at (x, y) of the drawing, then the entry.
    void popup(int x, int y, Popup entry) const {
        ASSERT_NO_FATAL_FAILURE(right_click(drawing->x + x, drawing->y + y));
        // The menu is up while its white first row covers the drawing there.
        const int row_y = y + kPopupFirstRow + static_cast<int>(entry) * kPopupRow;
        ASSERT_TRUE(spawn::eventually([&] { return colour_at(x + 50, y + kPopupFirstRow) == kMenuWhite; })) << "no menu";
        click(drawing->x + x + 50, drawing->y + row_y);
        ASSERT_TRUE(spawn::eventually([&] { return colour_at(x + 50, y + kPopupFirstRow) != kMenuWhite; }))
            << "the menu stayed open";
    }
};

}  // namespace editor_process
