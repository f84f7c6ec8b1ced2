// The action page as a new user tries it, with real clicks and keys on an X server of the test's own:
// in zov_wx a new action is tied to a key picked in the drawing window and made to test "greater value";
// stored, the file holds the action line; played by zov_wxrun, the key turns to its alternate look once
// the shared variable passes the value.
#include "common/PrivateDisplay.h"
#include "editorapp/editor_process_home.h"

#include <cstdint>
#include <string>
#include <vector>

#include "document/AppData.h"

namespace {

using namespace editor_process;

constexpr std::uint32_t kFieldGrey = 0xA3A3A3;  // the key's field colour
constexpr std::uint32_t kAlternateRed = 0xFF0000;

// Places on the action page of a 700 x 600 main frame.
constexpr int kFollowBox[] = {20, 56};
constexpr int kIndexField[] = {60, 50};
constexpr int kNewAction[] = {120, 257};
constexpr int kAssignToKey[] = {120, 389};
constexpr int kGreaterValue[] = {276, 507};
constexpr int kDataField[] = {414, 295};
constexpr int kValueField[] = {616, 295};
constexpr int kStoreFile[] = {577, 431};  // on the main page

// What `zovfile dump` lists of a stored file; nothing while it is missing or cannot be read whole.
struct Stored {
    std::vector<zov::KeyRecord> keys;
    std::vector<zov::ActionRecord> actions;
};
Stored stored(const fs::path& file) {
    Stored s;
    for (const std::string& line : dumped_lines(file)) {
        if (line.rfind("k:", 0) == 0) {
            zov::KeyRecord key{};
            if (!zov::AppData::parse_key_line(key, line)) return {};
            s.keys.push_back(key);
        } else if (line.rfind("a:", 0) == 0) {
            zov::ActionRecord action{};
            if (!zov::AppData::parse_action_line(action, line)) return {};
            s.actions.push_back(action);
        }
    }
    return s;
}

class ActionPageProcess : public EditorProcessHome {
protected:
    // alarm.ndat: one grey key "Alarm" (code 5) at 40, 40, 120 x 60, red in its alternate look.
    ActionPageProcess() : EditorProcessHome("actp") {
        configure(home_dir(), {{"comwin_width", "700"}, {"comwin_height", "600"}});
        fs::copy_file(fs::path(std::getenv("ZOV_TEST_DATA")) / "editorapp/fixtures/alarm.ndat", work_dir() / "alarm.ndat");
    }
    void at(const Editor& e, const int (&place)[2]) const { click(e.frame->x + place[0], e.frame->y + place[1]); }
    void retype(const Editor& e, const int (&place)[2], const char* digits) const {
        at(e, place);
        wxUIActionSimulator keys;
        keys.Char(WXK_END);
        for (int i = 0; i < 6; ++i) keys.Char(WXK_BACK);
        keys.Text(digits);
        keys.Char(WXK_RETURN);
    }
};

TEST_F(ActionPageProcess, AnActionMadeOnTheActPageIsStoredAndTurnsItsKeyInTheRuntime) {
    Editor editor;
    editor.start(work_dir() / "alarm.ndat", options());
    ASSERT_EQ(editor.colour_at(100, 70), kFieldGrey);

    // "act" is the page before the last: from "main", two pages back.
    editor.main_page();
    wxUIActionSimulator keys;
    keys.Char(WXK_PAGEUP, wxMOD_CONTROL);
    keys.Char(WXK_PAGEUP, wxMOD_CONTROL);
    const auto white_at = [&](const int (&place)[2]) {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(editor.frame->x + place[0], editor.frame->y + place[1], 1, 1);
        return !p.empty() && p[0] == kMenuWhite;
    };
    ASSERT_TRUE(spawn::eventually([&] { return white_at(kIndexField); })) << "the act page did not come up";

    at(editor, kFollowBox);
    click(editor.drawing->x + 100, editor.drawing->y + 70);  // the key
    at(editor, kNewAction);
    at(editor, kAssignToKey);
    at(editor, kGreaterValue);
    retype(editor, kDataField, "10");
    retype(editor, kValueField, "150");

    // Stored under a new name through the main page.
    editor.main_page();
    at(editor, kStoreFile);
    ASSERT_NO_FATAL_FAILURE(editor.save_as("played.ndat"));
    const fs::path played = work_dir() / "played.ndat";
    Stored file;
    ASSERT_TRUE(spawn::eventually([&] { return (file = stored(played)).actions.size() == 1; })) << "played.ndat was not stored";
    ASSERT_EQ(file.keys.size(), 1u);
    // Storing numbers the keys anew; the action follows its key.
    const zov::ActionRecord action = file.actions[0];
    EXPECT_EQ(action.key_code, file.keys[0].key_code);
    EXPECT_EQ(action.action1, 8u);  // greater value
    EXPECT_EQ(action.variable1, 10);
    EXPECT_EQ(action.value1, 150);
    editor.process.reset();

    // Played: the runtime's first window sits at (100, 100).
    const std::string run_block = another_block("run");
    spawn::Options run_options = options_for(home_dir(), run_block);
    run_options.env.push_back({"ZOV_SHUTDOWN_CMD", "false"});
    spawn::Process runtime((spawn::bin_dir() / "zov_wxrun").string(), {played.string()}, run_options);
    ASSERT_TRUE(runtime.started());
    const auto key_colour = [&] {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(100 + 100, 100 + 70, 1, 1);
        return p.empty() ? 0xFFFFFFFFu : p[0];
    };
    ASSERT_TRUE(spawn::eventually([&] { return key_colour() == kFieldGrey; })) << runtime.err();
    spawn::Options shm;
    shm.env = {{"ZOV_SHM_NAME", run_block}};
    const spawn::Result above = spawn::run((spawn::bin_dir() / "zovshm").string(), {"set", "var:10", "200"}, shm);
    ASSERT_EQ(above.exit, 0) << above.err;
    EXPECT_TRUE(spawn::eventually([&] { return key_colour() == kAlternateRed; })) << "the key kept its look";
}

}  // namespace

int main(int argc, char** argv) { return run_on_private_display(argc, argv, "action page process"); }
