// The command page as a new user tries it, with real clicks on an X server of the test's own: in zov_wx
// a new command is tied to a key picked in the drawing window with the follow box ticked, copied and
// pasted through the drawing window's menu and the desktop clipboard; the drawing marks the key, and the
// file stored through the main page holds two equal command lines with the key's code.
#include "common/PrivateDisplay.h"
#include "editorapp/editor_process_home.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/AppData.h"

namespace {

using namespace editor_process;

constexpr std::uint32_t kFieldGrey = 0xA3A3A3;  // the key's field colour

// Places on the command page of a 700 x 600 main frame (laid out as the action page).
constexpr int kFollowBox[] = {20, 56};
constexpr int kIndexField[] = {60, 50};
constexpr int kNewCommand[] = {120, 257};
constexpr int kAssignToKey[] = {120, 389};
constexpr int kStoreFile[] = {577, 431};  // on the main page
// The command page's right-click menu: "cancel", "copy", "paste", "delete", "undo", "redo".
constexpr Popup kCopy = static_cast<Popup>(1);
constexpr Popup kPaste = static_cast<Popup>(2);

// What `zovfile dump` lists of a stored file; nothing while it is missing or cannot be read whole.
struct Stored {
    std::vector<zov::KeyRecord> keys;
    std::vector<std::string> command_lines;
};
Stored stored(const fs::path& file) {
    Stored s;
    for (const std::string& line : dumped_lines(file)) {
        if (line.rfind("k:", 0) == 0) {
            zov::KeyRecord key{};
            if (!zov::AppData::parse_key_line(key, line)) return {};
            s.keys.push_back(key);
        } else if (line.rfind("c:", 0) == 0) {
            s.command_lines.push_back(line);
        }
    }
    return s;
}

class CommandPageProcess : public EditorProcessHome {
protected:
    // alarm.ndat: one grey key "Alarm" (code 5) at 40, 40, 120 x 60.
    CommandPageProcess() : EditorProcessHome("comp") {
        configure(home_dir(), {{"comwin_width", "700"}, {"comwin_height", "600"}});
        fs::copy_file(fs::path(std::getenv("ZOV_TEST_DATA")) / "editorapp/fixtures/alarm.ndat", work_dir() / "alarm.ndat");
    }
    void at(const Editor& e, const int (&place)[2]) const { click(e.frame->x + place[0], e.frame->y + place[1]); }
};

// Whether the selection marks of the key whose top left corner is (x, y) are drawn: other colours
// around the corner than the window's grey and the key's own.
bool marks_at(const Editor& e, int x, int y) {
    const std::vector<std::uint32_t> p = e.pixels(x - 4, y - 4, 9, 9);
    return std::any_of(p.begin(), p.end(), [](std::uint32_t c) { return c != kGrey && c != kFieldGrey; });
}

TEST_F(CommandPageProcess, ACommandTiedToAClickedKeyIsCopiedPastedAndStoredWithTheKeysCode) {
    Editor editor;
    editor.start(work_dir() / "alarm.ndat", options());
    ASSERT_EQ(editor.colour_at(100, 70), kFieldGrey);

    // "com" is the third page before "main" (after "sys" and "act").
    editor.main_page();
    wxUIActionSimulator keys;
    for (int i = 0; i < 3; ++i) keys.Char(WXK_PAGEUP, wxMOD_CONTROL);
    const auto white_at = [&](const int (&place)[2]) {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(editor.frame->x + place[0], editor.frame->y + place[1], 1, 1);
        return !p.empty() && p[0] == kMenuWhite;
    };
    ASSERT_TRUE(spawn::eventually([&] { return white_at(kIndexField); })) << "the com page did not come up";

    at(editor, kFollowBox);
    click(editor.drawing->x + 100, editor.drawing->y + 70);  // the key
    ASSERT_TRUE(spawn::eventually([&] { return marks_at(editor, 40, 40); })) << "the clicked key is not marked";
    at(editor, kNewCommand);
    at(editor, kAssignToKey);
    editor.popup(200, 150, kCopy);
    editor.popup(200, 150, kPaste);
    EXPECT_TRUE(marks_at(editor, 40, 40)) << "the command's key lost its marks";

    // Stored under a new name through the main page.
    editor.main_page();
    at(editor, kStoreFile);
    ASSERT_NO_FATAL_FAILURE(editor.save_as("commands.ndat"));
    const fs::path file = work_dir() / "commands.ndat";
    Stored s;
    ASSERT_TRUE(spawn::eventually([&] { return (s = stored(file)).command_lines.size() == 2; }))
        << "commands.ndat was not stored with two commands";
    ASSERT_EQ(s.keys.size(), 1u);
    EXPECT_EQ(s.command_lines[0], s.command_lines[1]);
    zov::CommandRecord command{};
    ASSERT_TRUE(zov::AppData::parse_command_line(command, s.command_lines[0]));
    EXPECT_EQ(command.key_code, s.keys[0].key_code);
    EXPECT_EQ(std::string(command.name).substr(0, 7), "COM_new");
}

}  // namespace

int main(int argc, char** argv) { return run_on_private_display(argc, argv, "command page process"); }
