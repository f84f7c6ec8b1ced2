// The command page as a new user tries it, with real clicks on an X server of the test's own: in zov_wx
// a new command is tied to a key picked in the drawing window with the follow box ticked, copied and
// pasted through the drawing window's menu and the desktop clipboard; the drawing marks the key, and the
// file stored through the main page holds two equal command lines with the key's code. On the page's
// properties panel a command made "key pressed" and "internal" (function 2 with parameters 12 and 3
// typed into the parameter dialog) shows "setbit (12,3)", is stored so, and "list" shows its stored line;
// the panel's and the listing's texts are copied from the screen as a user would (Ctrl-A, Ctrl-C).
#include "common/PrivateDisplay.h"
#include "editorapp/editor_process_home.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/AppData.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

using namespace editor_process;

constexpr std::uint32_t kFieldGrey = 0xA3A3A3;  // the key's field colour

// Places on the command page of a 700 x 600 main frame (laid out as the action page).
constexpr int kFollowBox[] = {20, 56};
constexpr int kIndexField[] = {60, 50};
constexpr int kNewCommand[] = {120, 257};
constexpr int kAssignToKey[] = {120, 389};
constexpr int kStoreFile[] = {577, 431};  // on the main page
constexpr int kList[] = {60, 566};
// The properties panel.
constexpr int kModeField[] = {387, 172};
constexpr int kTextField[] = {501, 220};
constexpr int kComField[] = {501, 269};
constexpr int kInternal[] = {364, 500};
constexpr int kKeyPressed[] = {479, 473};
// In the dialog "set internal command": the list's third row (function 2), "set parameter" and the text
// field; in the dialog "set parameter" of function 2: its two fields.
constexpr int kFunctionRow2[] = {350, 122};  // beside its text
constexpr int kSetParameter[] = {68, 28};
constexpr int kEntryText[] = {322, 28};
constexpr int kParameter1[] = {150, 14};
constexpr int kParameter2[] = {150, 40};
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

// The desktop clipboard's text as this process reads it; empty while it offers none.
std::string clipboard_text() {
    std::string text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
            text = data.GetText().ToStdString();
        wxTheClipboard->Close();
    }
    return text;
}

// What the text control at (x, y) of the screen holds, copied as a user would: a click into it, Ctrl-A,
// Ctrl-C. Waits until the clipboard holds `expected` and says what it held otherwise.
::testing::AssertionResult copies(int x, int y, const std::string& expected) {
    click(x, y);
    wxUIActionSimulator keys;
    keys.Char('a', wxMOD_CONTROL);
    keys.Char('c', wxMOD_CONTROL);
    std::string text;
    if (spawn::eventually([&] { return (text = clipboard_text()) == expected; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "copied \"" << text << "\", not \"" << expected << "\"";
}

// A window of the editor found by its title, once it is up.
std::optional<xwin::Window> dialog_titled(const Editor& e, const std::string& title) {
    std::optional<xwin::Window> d;
    if (!spawn::eventually([&] { return (d = window_titled(e.process->pid(), title)).has_value(); })) return std::nullopt;
    return d;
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

TEST_F(CommandPageProcess, AFunctionMadeOnThePanelShowsItsTextThereInTheStoredLineAndInTheListing) {
    // The listing opens at the graph's place, below the main frame.
    configure(home_dir(), {{"comwin_width", "700"},
                           {"comwin_height", "600"},
                           {"comgra_xposition", "0"},
                           {"comgra_yposition", "620"},
                           {"comgra_width", "900"},
                           {"comgra_height", "300"}});
    Editor editor;
    editor.start(work_dir() / "alarm.ndat", options());
    editor.main_page();
    wxUIActionSimulator keys;
    for (int i = 0; i < 3; ++i) keys.Char(WXK_PAGEUP, wxMOD_CONTROL);
    ASSERT_TRUE(spawn::eventually([&] {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(editor.frame->x + kIndexField[0], editor.frame->y + kIndexField[1], 1, 1);
        return !p.empty() && p[0] == kMenuWhite;
    })) << "the com page did not come up";

    // A new command on the key, triggered while the key is pressed.
    at(editor, kFollowBox);
    click(editor.drawing->x + 100, editor.drawing->y + 70);
    ASSERT_TRUE(spawn::eventually([&] { return marks_at(editor, 40, 40); })) << "the clicked key is not marked";
    at(editor, kNewCommand);
    at(editor, kAssignToKey);
    at(editor, kKeyPressed);
    EXPECT_TRUE(copies(editor.frame->x + kModeField[0], editor.frame->y + kModeField[1], "0400000"));

    // "internal": function 2 from the list, its parameters typed into "set parameter", OK in both.
    at(editor, kInternal);
    std::optional<xwin::Window> entry = dialog_titled(editor, "set internal command");
    ASSERT_TRUE(entry) << "no dialog \"set internal command\"";
    const auto entry_colour = [&](const int (&place)[2]) {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(entry->x + place[0], entry->y + place[1], 1, 1);
        return p.empty() ? 0xFFFFFFFFu : p[0];
    };
    ASSERT_TRUE(spawn::eventually([&] { return entry_colour(kFunctionRow2) == kMenuWhite; })) << "the list was not drawn";
    // The dialog grows once more a moment after it is first shown (its list finds the height of its rows):
    // a click taken while it lays itself out anew can miss the row, which is clicked again until it shows
    // as chosen.
    bool chosen = false;
    for (int attempt = 0; attempt < 4 && !chosen; ++attempt) {
        click(entry->x + kFunctionRow2[0], entry->y + kFunctionRow2[1]);
        chosen = spawn::eventually([&] { return entry_colour(kFunctionRow2) != kMenuWhite; }, std::chrono::seconds(10));
    }
    ASSERT_TRUE(chosen) << "the row was not chosen";
    click(entry->x + kSetParameter[0], entry->y + kSetParameter[1]);
    std::optional<xwin::Window> parameters = dialog_titled(editor, "set parameter");
    ASSERT_TRUE(parameters) << "no dialog \"set parameter\"";
    for (const auto& [place, value] : {std::pair{kParameter1, "12"}, std::pair{kParameter2, "3"}}) {
        click(parameters->x + place[0], parameters->y + place[1]);
        keys.Char('a', wxMOD_CONTROL);
        keys.Text(value);
    }
    click(parameters->x + parameters->width - 40, parameters->y + parameters->height - 16);  // OK
    ASSERT_TRUE(spawn::eventually([&] { return !window_titled(editor.process->pid(), "set parameter"); }));
    // The entry dialog, usable again, shows the composed text in its field.
    EXPECT_TRUE(copies(entry->x + kEntryText[0], entry->y + kEntryText[1], "setbit (12,3)"));
    // OK, at the bottom right of the dialog as it is laid out by now (it grows after it is first shown).
    entry = window_titled(editor.process->pid(), "set internal command");
    ASSERT_TRUE(entry);
    click(entry->x + entry->width - 50, entry->y + entry->height - 25);
    ASSERT_TRUE(spawn::eventually([&] { return !window_titled(editor.process->pid(), "set internal command"); }));

    // The panel: the composed text under "com" and, as the file field, under "text"; the function kind
    // and the trigger in the code word.
    EXPECT_TRUE(copies(editor.frame->x + kComField[0], editor.frame->y + kComField[1], "setbit (12,3)"));
    EXPECT_TRUE(copies(editor.frame->x + kTextField[0], editor.frame->y + kTextField[1], "setbit (12,3)"));
    EXPECT_TRUE(copies(editor.frame->x + kModeField[0], editor.frame->y + kModeField[1], "2400002"));

    // Stored through the main page: the same text in the file's "c:" line.
    editor.main_page();
    at(editor, kStoreFile);
    editor.save_as("setbit.ndat");
    const fs::path file = work_dir() / "setbit.ndat";
    Stored s;
    ASSERT_TRUE(spawn::eventually([&] { return (s = stored(file)).command_lines.size() == 1; }))
        << "setbit.ndat was not stored with one command";
    zov::CommandRecord command{};
    ASSERT_TRUE(zov::AppData::parse_command_line(command, s.command_lines[0]));
    EXPECT_EQ(std::string(command.text), "setbit (12,3)");
    EXPECT_EQ(std::string(command.file), "setbit (12,3)");
    EXPECT_EQ(command.code_word, 0x02400002u);
    EXPECT_EQ(command.p1, 12u);
    EXPECT_EQ(command.p2, 3u);
    ASSERT_EQ(s.keys.size(), 1u);
    EXPECT_EQ(command.key_code, s.keys[0].key_code);

    // "list" on the com page shows that line.
    for (int i = 0; i < 3; ++i) keys.Char(WXK_PAGEUP, wxMOD_CONTROL);
    ASSERT_TRUE(spawn::eventually([&] {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(editor.frame->x + kIndexField[0], editor.frame->y + kIndexField[1], 1, 1);
        return !p.empty() && p[0] == kMenuWhite;
    })) << "the com page did not come up again";
    at(editor, kList);
    std::optional<xwin::Window> listing = dialog_titled(editor, "Comand Listing View");
    ASSERT_TRUE(listing) << "no listing";
    EXPECT_TRUE(copies(listing->x + 300, listing->y + 60, s.command_lines[0] + "\n"));
}

}  // namespace

int main(int argc, char** argv) { return run_on_private_display(argc, argv, "command page process"); }
