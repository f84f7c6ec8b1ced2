// zov_wx as a process, tried as a new user would with real clicks on an X server of the test's own: on
// the key page "new key" draws a key in the middle, the drawing window's right-click menu copies it and
// pastes a second one where the click was, deletes it and undoes that, "togle selection" hides and shows
// the marks; stored through the main page the file holds both keys with different identities. A key
// copied in one editor pastes into a second editor on the same display.
#include "common/PrivateDisplay.h"
#include "editorapp/editor_process_home.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "document/AppData.h"
#include "document/Codes.h"

namespace {

using namespace editor_process;

// New keys are 100 x 40, filled red.
const std::map<std::string, std::string> kRedKeys = {
    {"default_key_mode", "2"}, {"default_key_fcolor", "255"}, {"default_key_dx", "100"}, {"default_key_dy", "40"}};
constexpr std::uint32_t kRed = 0xFF0000;

bool red_at(const Editor& e, int x, int y) { return e.colour_at(x, y) == kRed; }

// Whether the selection marks of a key whose top left corner is (x, y) are drawn: black outlines
// around the corner where otherwise only grey and the key's red are.
bool marks_at(const Editor& e, int x, int y) {
    const std::vector<std::uint32_t> p = e.pixels(x - 4, y - 4, 9, 9);
    return std::any_of(p.begin(), p.end(), [](std::uint32_t c) { return c != kGrey && c != kRed; });
}

// The keys `zovfile dump` lists; none while the file is missing or cannot be read whole.
std::vector<zov::KeyRecord> stored_keys(const fs::path& file) {
    std::vector<zov::KeyRecord> keys;
    if (!fs::exists(file)) return keys;
    const spawn::Result dump = spawn::run((spawn::bin_dir() / "zovfile").string(), {"dump", file.string()});
    if (dump.exit != 0) return keys;
    std::istringstream lines(dump.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("k:", 0) != 0) continue;
        zov::KeyRecord key{};
        if (!zov::AppData::parse_key_line(key, line)) return {};
        keys.push_back(key);
    }
    return keys;
}

class KeyPageProcess : public EditorProcessHome {
protected:
    KeyPageProcess() : EditorProcessHome("keyp") {
        configure(home_dir(), kRedKeys);
        // 300 x 200, one grey window, no keys.
        for (const char* name : {"s.ndat", "other.ndat"})
            fs::copy_file(fs::path(std::getenv("ZOV_TEST_DATA")) / "runtime/fixtures/small.ndat", work_dir() / name);
    }
};

TEST_F(KeyPageProcess, NewCopyPasteDeleteUndoAndSelectionMarksThenStoredWithTwoIdentities) {
    Editor editor;
    editor.start(work_dir() / "s.ndat", options());
    editor.key_page();
    editor.new_key();
    // Centred: the application is 300 x 200, so the key's corner is at (140, 90).
    ASSERT_TRUE(spawn::eventually([&] { return red_at(editor, 190, 110); })) << "no key drawn";
    EXPECT_TRUE(red_at(editor, 145, 95));
    EXPECT_TRUE(red_at(editor, 235, 125));
    EXPECT_FALSE(red_at(editor, 135, 110));

    // Copied from a click elsewhere, pasted at another click: a second key there.
    editor.popup(30, 150, Popup::Copy);
    editor.popup(20, 20, Popup::Paste);
    ASSERT_TRUE(spawn::eventually([&] { return red_at(editor, 70, 40); })) << "nothing pasted at the click";
    EXPECT_TRUE(red_at(editor, 25, 25));
    EXPECT_TRUE(red_at(editor, 115, 55));
    EXPECT_TRUE(red_at(editor, 190, 110)) << "the first key is gone";

    // The pasted key is the current one: deleted, then brought back.
    editor.popup(200, 170, Popup::Delete);
    ASSERT_TRUE(spawn::eventually([&] { return editor.colour_at(70, 40) == kGrey; })) << "delete left the key";
    EXPECT_TRUE(red_at(editor, 190, 110));
    editor.popup(200, 170, Popup::Undo);
    ASSERT_TRUE(spawn::eventually([&] { return red_at(editor, 70, 40); })) << "undo did not bring it back";

    // Its marks, hidden and shown again.
    ASSERT_TRUE(spawn::eventually([&] { return marks_at(editor, 20, 20); })) << "no marks on the current key";
    editor.togle_selection();
    ASSERT_TRUE(spawn::eventually([&] { return !marks_at(editor, 20, 20); })) << "togle selection left the marks";
    editor.togle_selection();
    ASSERT_TRUE(spawn::eventually([&] { return marks_at(editor, 20, 20); })) << "togle selection did not show them";

    // "store file" under a new name.
    editor.main_page();
    click(editor.frame->x + editor.frame->width - 52, editor.frame->y + editor.frame->height - 116);
    ASSERT_NO_FATAL_FAILURE(editor.save_as("t.ndat"));
    const fs::path stored = work_dir() / "t.ndat";
    ASSERT_TRUE(spawn::eventually([&] { return stored_keys(stored).size() == 2; })) << "t.ndat was not stored";
    const std::vector<zov::KeyRecord> keys_stored = stored_keys(stored);
    EXPECT_EQ(keys_stored[0].x, 140);
    EXPECT_EQ(keys_stored[0].y, 90);
    EXPECT_EQ(keys_stored[1].x, 20);
    EXPECT_EQ(keys_stored[1].y, 20);
    EXPECT_NE(keys_stored[0].key_code & zov::KeyCode::kIdentityMask, keys_stored[1].key_code & zov::KeyCode::kIdentityMask);
}

TEST_F(KeyPageProcess, AKeyCopiedInOneEditorPastesIntoASecondOne) {
    Editor first;
    first.start(work_dir() / "s.ndat", options());
    first.key_page();
    first.new_key();
    ASSERT_TRUE(spawn::eventually([&] { return red_at(first, 190, 110); })) << "no key drawn";
    first.popup(30, 150, Popup::Copy);

    // The second editor below the first, with its own HOME and block.
    const fs::path second_home = temp.path() / "home2";
    configure(second_home, {{"drawwin_yposition", "500"}, {"comwin_yposition", "500"}});
    Editor second;
    second.start(work_dir() / "other.ndat", options_for(second_home, another_block("2")));
    ASSERT_EQ(second.drawing->y, 500);
    second.key_page();
    second.popup(40, 60, Popup::Paste);
    ASSERT_TRUE(spawn::eventually([&] { return red_at(second, 90, 80); })) << "nothing pasted in the second editor";
    EXPECT_TRUE(red_at(second, 45, 65));
    EXPECT_TRUE(red_at(second, 135, 95));
    EXPECT_FALSE(red_at(second, 35, 80));
}

}  // namespace

int main(int argc, char** argv) { return run_on_private_display(argc, argv, "key page process"); }
