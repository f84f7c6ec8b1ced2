// zov_wx as a process on the group page, with real clicks on an X server of the test's own: in "group
// add mode" three clicks gather three keys into a new group and the red group frame surrounds them on
// the screen; "sort horizontal" lines them up; a Ctrl-drag draws the frame from the press to the pointer.
// A group copied in one editor pastes into a second editor; stored, the file's keys, commands and
// actions carry the identities the second editor gave them.
#include "common/PrivateDisplay.h"
#include "editorapp/editor_process_home.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "document/AppData.h"
#include "document/Codes.h"
#include "document/Text.h"

namespace {

using namespace editor_process;

constexpr std::uint32_t kBlue = 0x0000FF;      // the keys' field colour on the screen
constexpr std::uint32_t kFrameRed = 0xFF0000;  // the group frame

// Where the group page's controls stand in the main frame (460 x 380).
constexpr int kGroupTab = 407;  // x of the "grp" tab, at y 23
struct At {
    int x, y;
};
constexpr At kNewGroup{80, 207};
constexpr At kLast{111, 303};
constexpr At kAddMode{199, 57};
constexpr At kSortHorizontal{235, 352};
// The sort dialog's fields and OK, in the dialog.
constexpr At kSortFields[3] = {{162, 14}, {162, 39}, {162, 64}};
constexpr At kSortOk{145, 96};
// The group popup's rows: copy, paste, copy graphics, delete, undo, redo.
constexpr int kCopyRow = 0;
constexpr int kPasteRow = 1;

void press(const Editor& e, At at) { click(e.frame->x + at.x, e.frame->y + at.y); }
void group_page(const Editor& e) { e.tab(kGroupTab); }

// Right click at (x, y) of the drawing, then the group popup's row.
void group_popup(const Editor& e, int x, int y, int row) {
    ASSERT_NO_FATAL_FAILURE(right_click(e.drawing->x + x, e.drawing->y + y));
    ASSERT_TRUE(spawn::eventually([&] { return e.colour_at(x + 50, y + kPopupFirstRow) == kMenuWhite; })) << "no menu";
    click(e.drawing->x + x + 50, e.drawing->y + y + kPopupFirstRow + row * kPopupRow);
    ASSERT_TRUE(spawn::eventually([&] { return e.colour_at(x + 50, y + kPopupFirstRow) != kMenuWhite; }))
        << "the menu stayed open";
}

bool blue_at(const Editor& e, int x, int y) { return e.colour_at(x, y) == kBlue; }
bool red_at(const Editor& e, int x, int y) { return e.colour_at(x, y) == kFrameRed; }

// Does a click (or another step) until the state it brings holds: under load the other process may
// take the first one before its page is up.
bool until(const std::function<bool()>& state, const std::function<void()>& action) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        action();
        if (spawn::eventually(state, std::chrono::seconds(10))) return true;
    }
    return false;
}

// The group page shown: group 0, with the window, is current, so the window has the red frame.
void show_group_page(const Editor& e) {
    ASSERT_TRUE(until([&] { return red_at(e, 75, 0); }, [&] { group_page(e); })) << "no group page";
}

// A pixel of the main frame.
std::uint32_t frame_colour(const Editor& e, At at) {
    const std::vector<std::uint32_t> p = xwin::screen_pixels(e.frame->x + at.x, e.frame->y + at.y, 1, 1);
    return p.empty() ? 0xFFFFFFFFu : p[0];
}

// 300 x 200, the grey window, three blue keys 40 x 20 at (20, 20), (120, 70), (200, 130), each with one
// command and one action, identities 0x101..0x103, in group `group`.
void write_fixture(const fs::path& file, int group) {
    std::ofstream out(file);
    out << "h: zov_kit 17 01 0300 0200 " << file.filename().string() << "\n"
        << "s:af! DejaVu Sans 10\ns:bf! DejaVu Sans Bold 10\ns:tf! DejaVu Sans Mono 9\ns:rt! 50\n"
        << "w:Hauptbild                     000000 000000 000300 000200 00000000 00e0e0e0 00000000 00000004 "
           "0000 0000 0010 \n";
    const int at[3][2] = {{20, 20}, {120, 70}, {200, 130}};
    for (int i = 0; i < 3; ++i) {
        zov::KeyRecord k{};
        zov::set_name(k.name, "K" + std::to_string(i + 1));
        k.x = at[i][0], k.y = at[i][1], k.width = 40, k.height = 20;
        k.key_code = 0x101u + static_cast<std::uint32_t>(i);
        k.field_colour = 0x00FF0000;  // blue
        k.mode = 0x2;                 // filled
        k.alternate_mode = 0x2;
        k.group = group;
        k.text_zoom = 10;
        out << zov::AppData::format_key_line(k) << "\n";
    }
    for (int i = 0; i < 3; ++i) {
        zov::CommandRecord c{};
        zov::set_name(c.name, "C" + std::to_string(i + 1));
        c.key_code = 0x101u + static_cast<std::uint32_t>(i);
        c.code_word = zov::CommandKind::INTERNAL | zov::CommandTrigger::ON_PRESS | 1u;
        c.p1 = static_cast<std::uint32_t>(10 + i);
        out << zov::AppData::format_command_line(c) << "\n";
    }
    for (int i = 0; i < 3; ++i) {
        zov::ActionRecord a{};
        zov::set_name(a.name, "A" + std::to_string(i + 1));
        a.variable1 = 20 + i;
        a.key_code = 0x101u + static_cast<std::uint32_t>(i);
        a.action1 = zov::ActionCode::kOnBit;
        out << zov::AppData::format_action_line(a) << "\n";
    }
}

// The lines of one prefix that `zovfile dump` gives for a file; none while it cannot be read.
std::vector<std::string> dumped(const fs::path& file, const std::string& prefix) {
    std::vector<std::string> lines;
    if (!fs::exists(file)) return lines;
    const spawn::Result dump = spawn::run((spawn::bin_dir() / "zovfile").string(), {"dump", file.string()});
    if (dump.exit != 0) return lines;
    std::istringstream in(dump.out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

class GroupPageProcess : public EditorProcessHome {
protected:
    GroupPageProcess() : EditorProcessHome("grpp") {
        write_fixture(work_dir() / "g.ndat", 0);
        write_fixture(work_dir() / "h.ndat", 1);
        fs::copy_file(fs::path(std::getenv("ZOV_TEST_DATA")) / "runtime/fixtures/small.ndat", work_dir() / "other.ndat");
    }
};


TEST_F(GroupPageProcess, AddModeClicksGatherTheKeysSortLinesThemUpAndCtrlDragDrawsTheFrame) {
    Editor editor;
    editor.start(work_dir() / "g.ndat", options());
    ASSERT_TRUE(spawn::eventually([&] { return blue_at(editor, 30, 25); })) << "no keys drawn";
    show_group_page(editor);
    // A new group has no members: the frame goes.
    ASSERT_TRUE(until([&] { return !red_at(editor, 75, 0); }, [&] { press(editor, kNewGroup); })) << "no new group";
    const std::uint32_t unticked = frame_colour(editor, kAddMode);
    press(editor, kAddMode);
    ASSERT_TRUE(spawn::eventually([&] { return frame_colour(editor, kAddMode) != unticked; })) << "add mode not ticked";
    // Each click adds a key: the frame grows around the first, then the three.
    ASSERT_TRUE(until([&] { return red_at(editor, 30, 20); }, [&] { click(editor.drawing->x + 30, editor.drawing->y + 30); }))
        << "the first click gathered nothing";
    for (const At& key : {At{130, 80}, At{210, 140}}) click(editor.drawing->x + key.x, editor.drawing->y + key.y);
    // The frame around the three: (20, 20) to (240, 150).
    ASSERT_TRUE(spawn::eventually([&] {
        return red_at(editor, 100, 20) && red_at(editor, 100, 149) && red_at(editor, 20, 110) && red_at(editor, 239, 110);
    })) << "no group frame around the gathered keys";

    // "sort horizontal" with gaps of 5 and five columns: one row from the first key.
    std::optional<xwin::Window> dialog;
    ASSERT_TRUE(until([&] { return (dialog = window_titled(editor.process->pid(), "sort horizontal")).has_value(); },
                      [&] { press(editor, kSortHorizontal); }))
        << "no sort dialog";
    ASSERT_TRUE(spawn::eventually([&] {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(dialog->x + kSortFields[2].x, dialog->y + kSortFields[2].y, 1, 1);
        return !p.empty() && p[0] == kMenuWhite;
    })) << "the sort dialog was not drawn";
    for (const At& field : kSortFields) {
        click(dialog->x + field.x, dialog->y + field.y);
        wxUIActionSimulator keys;
        keys.Char('a', wxMOD_CONTROL);
        keys.Text("5");
    }
    click(dialog->x + kSortOk.x, dialog->y + kSortOk.y);
    ASSERT_TRUE(spawn::eventually([&] {
        return blue_at(editor, 25, 25) && blue_at(editor, 70, 25) && blue_at(editor, 115, 25) && !blue_at(editor, 130, 80) &&
               !blue_at(editor, 210, 140);
    })) << "the keys were not lined up";

    // Ctrl held, a drag from (10, 150) to (100, 190): the frame follows from the press to the pointer.
    // Under load the first press may come before the editor is ready for it: the drag is tried again.
    bool framed = false;
    for (int attempt = 0; attempt < 3 && !framed; ++attempt) {
        wxUIActionSimulator input;
        input.MouseMove(editor.drawing->x + 10, editor.drawing->y + 150);
        input.KeyDown(WXK_CONTROL);
        input.MouseDown();
        input.MouseMove(editor.drawing->x + 60, editor.drawing->y + 170);
        input.MouseMove(editor.drawing->x + 100, editor.drawing->y + 190);
        framed = spawn::eventually([&] { return red_at(editor, 30, 150) && red_at(editor, 30, 189) && red_at(editor, 99, 165); });
        input.MouseUp();
        input.KeyUp(WXK_CONTROL);
    }
    EXPECT_TRUE(framed) << "no frame from the press to the pointer";
}

TEST_F(GroupPageProcess, AGroupCopiedInOneEditorPastesIntoASecondWithNewIdentities) {
    Editor first;
    first.start(work_dir() / "h.ndat", options());
    ASSERT_TRUE(spawn::eventually([&] { return blue_at(first, 30, 25); })) << "no keys drawn";
    show_group_page(first);
    // "last": group 1, the keys'.
    ASSERT_TRUE(until([&] { return red_at(first, 100, 20); }, [&] { press(first, kLast); })) << "group 1 not current";
    group_popup(first, 100, 40, kCopyRow);

    const fs::path second_home = temp.path() / "home2";
    configure(second_home, {{"drawwin_yposition", "500"}, {"comwin_yposition", "500"}});
    Editor second;
    second.start(work_dir() / "other.ndat", options_for(second_home, another_block("2")));
    ASSERT_EQ(second.drawing->y, 500);
    show_group_page(second);
    group_popup(second, 40, 60, kPasteRow);
    // The group's top left at the click: the keys at (40, 60), (140, 110), (220, 170).
    ASSERT_TRUE(spawn::eventually([&] {
        return blue_at(second, 50, 65) && blue_at(second, 150, 115) && blue_at(second, 230, 175) && !blue_at(second, 30, 25);
    })) << "the group was not pasted at the click in the second editor";

    // Stored through the main page under a new name.
    ASSERT_TRUE(until([&] { return !red_at(second, 100, 60); }, [&] { second.main_page(); })) << "no main page";
    click(second.frame->x + second.frame->width - 52, second.frame->y + second.frame->height - 116);
    second.save_as("t.ndat");
    const fs::path stored = work_dir() / "t.ndat";
    ASSERT_TRUE(spawn::eventually([&] { return dumped(stored, "k:").size() == 3; })) << "t.ndat was not stored";

    // The second editor had no keys: identities 1, 2, 3, in the keys, their commands and their actions.
    std::vector<std::uint32_t> keys_ids, command_ids, action_ids;
    for (const std::string& line : dumped(stored, "k:")) {
        zov::KeyRecord k{};
        zov::AppData::parse_key_line(k, line);
        keys_ids.push_back(k.key_code & zov::KeyCode::kCommandMask);
        EXPECT_EQ(k.group, 1);
    }
    for (const std::string& line : dumped(stored, "c:")) {
        zov::CommandRecord c{};
        zov::AppData::parse_command_line(c, line);
        command_ids.push_back(c.key_code);
        EXPECT_EQ(c.p1, 10 + command_ids.size() - 1) << "the command of the key";
    }
    for (const std::string& line : dumped(stored, "a:")) {
        zov::ActionRecord a{};
        zov::AppData::parse_action_line(a, line);
        action_ids.push_back(a.key_code);
        EXPECT_EQ(a.variable1, static_cast<std::int32_t>(20 + action_ids.size() - 1)) << "the action of the key";
    }
    const std::vector<std::uint32_t> fresh{1, 2, 3};
    EXPECT_EQ(keys_ids, fresh);
    EXPECT_EQ(command_ids, fresh);
    EXPECT_EQ(action_ids, fresh);
}

}  // namespace

int main(int argc, char** argv) { return run_on_private_display(argc, argv, "group page process"); }
