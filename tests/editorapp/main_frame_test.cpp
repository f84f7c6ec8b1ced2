// The main frame in the test process: what a page change does to document A, the cursor, the pages and
// a run; Escape and the popup's "programm quit" ending a run; the element pages' current-index rule; the
// command and action pages picking the clicked key's first record; the end by the title bar.
#include "editorapp/editor_fixture.h"

#include <wx/menu.h>

#include "commands/ActMenue.h"
#include "commands/CommandPages.h"
#include "editorapp/EditorApp.h"
#include "pages/ElementPages.h"

namespace zov::test {
namespace {

namespace fs = std::filesystem;

// The cursor helpers read through drawing, so a test calls make_drawing() before it uses them; a
// test that only looks at the main frame leaves it out.
struct MainFrameTest : EditorAppFixture {
    void load_small() {
        ASSERT_TRUE(files().load_file(wxString::FromUTF8((fixtures() / "editorapp/fixtures/keys.ndat").string())));
    }
    // SetSelection, unlike ChangeSelection, sends the notebook's page events, so the frame's own
    // page change runs just as when a tab is clicked. The enumerator's value is used as the tab
    // index.
    void select(EditorPage page) { frame->notebook()->SetSelection(static_cast<int>(page)); }
    bool hand_cursor() const { return drawing->stock_cursor() == wxCURSOR_HAND; }
    bool cross_cursor() const { return drawing->stock_cursor() == wxCURSOR_CROSS; }
};

TEST_F(MainFrameTest, ConstructionShowsMainAndRefreshesNothing) {
    EXPECT_EQ(frame->notebook()->GetPageCount(), 9u);
    // The order of the tabs counts, not just their names: select() turns an EditorPage straight
    // into a tab index, so a tab moved here without its enumerator would open the wrong page.
    const char* labels[] = {"main", "test", "win", "key", "obj", "grp", "com", "act", "sys"};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(frame->notebook()->GetPageText(i), labels[i]);
    EXPECT_EQ(frame->notebook()->GetSelection(), 0);
    EXPECT_EQ(A().editor_page, EditorPage::Main);
    EXPECT_FALSE(frame->engine()->running());
    EXPECT_EQ(A().current_window, 0);  // no page refresh made one current
}

// Each step starts from the page the step before left, so the steps can't be reordered:
// previous_page is Key after sys only because key was selected just before it.
TEST_F(MainFrameTest, PageChangeTable) {
    make_drawing();
    load_small();
    frame->Show();

    // sys: pages recorded, flags cleared, cursor left as it was.
    drawing->set_stock_cursor(wxCURSOR_WAIT);
    A().fix_selection = A().show_alternate = true;
    select(EditorPage::Key);
    EXPECT_TRUE(cross_cursor());
    EXPECT_EQ(A().current_key, 1);  // key page refreshed: key 1 current
    // The wait cursor is a marker. It is neither the cross nor the hand, so finding it again after
    // the change to sys shows that this page sets no cursor at all.
    drawing->set_stock_cursor(wxCURSOR_WAIT);
    // Set again so that the checks below depend on the change to sys alone, whatever the change to
    // key did with the flags.
    A().fix_selection = A().show_alternate = true;
    select(EditorPage::Sys);
    EXPECT_EQ(A().editor_page, EditorPage::Sys);
    EXPECT_EQ(A().previous_page, EditorPage::Key);
    EXPECT_FALSE(A().fix_selection);
    EXPECT_FALSE(A().show_alternate);
    EXPECT_EQ(drawing->stock_cursor(), wxCURSOR_WAIT);

    // key to com: the selection is shown again.
    select(EditorPage::Key);
    // Switched off by hand on the key page, so that a true value afterwards can only come from the
    // page change.
    A().show_selection = false;
    select(EditorPage::Com);
    EXPECT_TRUE(A().show_selection);
    EXPECT_TRUE(cross_cursor());

    // win with windows but none current: window 1.
    A().current_window = 0;
    // 0 stands for no current window. Windows are counted from 1, so the first one is taken when
    // the loaded file has some.
    select(EditorPage::Win);
    EXPECT_EQ(A().current_window, 1);

    // test: runs, hand cursor, main frame hidden.
    select(EditorPage::Test);
    EXPECT_TRUE(frame->engine()->running());
    EXPECT_TRUE(hand_cursor());
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(A().previous_page, EditorPage::Win);
}

TEST_F(MainFrameTest, EscapeStopsTheRunAndReturns) {
    make_drawing();
    load_small();
    frame->Show();
    drawing->Show();
    select(EditorPage::Obj);
    // Escape on another page changes nothing.
    const EditorPage previous = A().previous_page;
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    // wxKeyEvent has no setter for the key code, so the public member is filled in. The handler is
    // then called directly, which needs neither keyboard focus nor a running event loop.
    escape.m_keyCode = WXK_ESCAPE;
    drawing->on_key_down(escape);
    EXPECT_EQ(A().editor_page, EditorPage::Obj);
    EXPECT_EQ(A().previous_page, previous);
    EXPECT_EQ(frame->notebook()->GetSelection(), static_cast<int>(EditorPage::Obj));
    EXPECT_FALSE(frame->engine()->running());
    EXPECT_TRUE(frame->IsShown());

    // The run is started from obj, which thereby becomes the page Escape has to return to further
    // down.
    select(EditorPage::Test);
    ASSERT_TRUE(frame->engine()->running());

    // Shift with Escape changes nothing.
    wxKeyEvent shifted(wxEVT_KEY_DOWN);
    shifted.m_keyCode = WXK_ESCAPE;
    shifted.m_shiftDown = true;
    drawing->on_key_down(shifted);
    // The run must still be on here, or the plain Escape that follows would have nothing to end
    // and its checks would prove little.
    EXPECT_TRUE(frame->engine()->running());

    drawing->on_key_down(escape);
    EXPECT_FALSE(frame->engine()->running());
    EXPECT_EQ(A().editor_page, EditorPage::Obj);
    EXPECT_EQ(frame->notebook()->GetSelection(), static_cast<int>(EditorPage::Obj));
    EXPECT_TRUE(frame->IsShown());

    // Ctrl is remembered until a key goes up.
    wxKeyEvent ctrl(wxEVT_KEY_DOWN);
    ctrl.m_keyCode = WXK_CONTROL;
    ctrl.m_controlDown = true;
    drawing->on_key_down(ctrl);
    EXPECT_TRUE(drawing->ctrl_held());
    // This event names no key and no modifier, so the held state ends with the release of whatever
    // key it is, not just of Ctrl.
    wxKeyEvent up(wxEVT_KEY_UP);
    drawing->on_key_up(up);
    EXPECT_FALSE(drawing->ctrl_held());
}

TEST_F(MainFrameTest, PopupProgramQuitEndsOnlyARun) {
    make_drawing();
    load_small();
    frame->Show();
    // The caller owns the menu made here; it is never attached to a window, so the test deletes it
    // itself.
    wxMenu* menu = EditDrawWin::make_main_menu();
    const std::vector<std::pair<int, const char*>> entries = {
        {2037, "cancel"}, {2038, "copy graphics"}, {2039, "copy window"}, {2040, "copy object"},
        {2041, "set full screen"}, {2042, "set full screen scalled"}, {2043, "set normal screen"},
        {2045, "programm quit"}};
    // The count is compared before the loop, which then checks each entry at its position. An
    // added entry fails here, and the loop never asks for a position the menu lacks. The ids are
    // not consecutive: 2044 is not among them.
    ASSERT_EQ(menu->GetMenuItemCount(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(menu->FindItemByPosition(i)->GetId(), entries[i].first);
        EXPECT_EQ(menu->FindItemByPosition(i)->GetItemLabelText(), entries[i].second);
    }
    delete menu;

    wxCommandEvent quit(wxEVT_MENU, EditMenuId::kProgramQuit);
    drawing->ProcessWindowEvent(quit);  // on the main page: nothing
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(frame->ending());
    // The run starts from the main page, so that is where quitting it leads. ending() stays false
    // throughout: the entry ends the run and not the editor.
    select(EditorPage::Test);
    ASSERT_TRUE(frame->engine()->running());
    drawing->ProcessWindowEvent(quit);
    EXPECT_FALSE(frame->engine()->running());
    EXPECT_EQ(A().editor_page, EditorPage::Main);
    EXPECT_FALSE(frame->ending());
}

TEST_F(MainFrameTest, TestPagePressesGoToTheEngine) {
    make_drawing();
    load_small();
    select(EditorPage::Test);
    // The handlers are called directly with client coordinates, so the drawing window need not be
    // shown or have the mouse over it.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.m_x = 40;
    down.m_y = 30;
    drawing->on_left_down(down);
    EXPECT_TRUE(current().left_button_held);
    EXPECT_EQ(current().press_x, 40);
    EXPECT_EQ(current().press_y, 30);
    wxMouseEvent drag(wxEVT_MOTION);
    drag.m_x = 50;
    drag.m_y = 35;
    drag.m_leftDown = true;
    drawing->on_mouse_move(drag);
    EXPECT_EQ(current().mouse_x, 50);
    EXPECT_EQ(current().mouse_y, 35);
    // The release is built without a position and so stands at (0, 0): mouse_x drops from 50 to 0
    // while press_x keeps the 40 of the press. Code handling the release can therefore still tell
    // where the press began.
    wxMouseEvent up(wxEVT_LEFT_UP);
    drawing->on_left_up(up);
    EXPECT_FALSE(current().left_button_held);
    EXPECT_EQ(current().mouse_x, 0);
    EXPECT_EQ(current().press_x, 40);  // the release comes with the press point
}

TEST(PageRules, CurrentIndex) {
    struct Case {
        int current, count, expected;
    };
    // An index from 1 to count is kept, 3 of 3 included. With three elements, 0, 4 and -5 all
    // become 1. With no elements the index is returned as it came, so 7 stays 7 and a caller can't
    // take the result for a valid index without looking at the count.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 3, 1}, Case{2, 3, 2}, Case{3, 3, 3}, Case{4, 3, 1}, Case{-5, 3, 1},
                          Case{7, 0, 7}})
        EXPECT_EQ(page_current_index(c.current, c.count, 99), c.expected) << c.current << " " << c.count;
}

TEST_F(MainFrameTest, CommandAndActionOfTheClickedKey) {
    // No file is loaded: the records are filled in by hand, from index 1 as everywhere in the
    // document, and the counts tell the search how far to look.
    AppData& a = A();
    a.key_count = 2;
    a.keys[1].key_code = 0x11;
    a.keys[2].key_code = 0x22 | KeyCode::kPressed;
    a.command_count = 3;
    a.commands[1].key_code = 0x11;
    a.commands[2].key_code = 0x22;
    // Commands 2 and 3 share a code so that the search has a choice; the 2 expected further down
    // shows that the lowest index wins.
    a.commands[3].key_code = 0x22;
    a.action_count = 1;
    a.actions[1].key_code = 0x11;
    a.current_key = 2;
    a.current_command = 1;
    frame->command_page()->select_command_of_key();
    EXPECT_EQ(a.current_command, 1);  // "check" clear: kept
    frame->command_page()->check_box()->SetValue(true);
    frame->command_page()->select_command_of_key();
    // With three commands a search without a match gives 4, one past the last record. The index is
    // moved even so and does not stay at 1.
    EXPECT_EQ(a.current_command, 4);  // whole code words: with its pressed bit the key has no command
    a.keys[2].key_code = 0x22;
    frame->command_page()->select_command_of_key();
    EXPECT_EQ(a.current_command, 2);
    frame->action_page()->check_box()->SetValue(true);
    frame->action_page()->select_action_of_key();
    EXPECT_EQ(a.current_action, 2);  // none: count + 1
    a.current_key = 1;
    frame->action_page()->select_action_of_key();
    EXPECT_EQ(a.current_action, 1);
}

TEST_F(MainFrameTest, CommandAndActionPagesUndoAndRedoTheirEdits) {
    make_drawing();
    load_small();
    AppData& a = A();
    a.command_count = 3;
    a.commands[2].p1 = 11;
    a.action_count = 2;
    a.actions[2].value1 = 21;
    wxCommandEvent e(wxEVT_MENU);

    // An empty history: nothing happens.
    select(EditorPage::Key);
    frame->command_page()->on_undo(e);
    frame->action_page()->on_redo(e);
    EXPECT_EQ(frame->notebook()->GetSelection(), static_cast<int>(EditorPage::Key));
    EXPECT_EQ(a.commands[2].p1, 11u);

    // Command 2's p1 edited 11 -> 12, action 2's value 21 -> 22, each recorded as a modify.
    a.command_before = a.commands[2];
    a.commands[2].p1 = 12;
    a.pending_change = PendingChange::Modify;
    home->undo()->push_undo(EditorPage::Com, 2, 0);
    a.action_before = a.actions[2];
    a.actions[2].value1 = 22;
    // Set once more because every push describes a change of its own.
    a.pending_change = PendingChange::Modify;
    home->undo()->push_undo(EditorPage::Act, 2, 0);

    frame->action_page()->on_undo(e);
    EXPECT_EQ(a.actions[2].value1, 21);
    EXPECT_EQ(a.commands[2].p1, 12u);  // one step only
    EXPECT_EQ(frame->notebook()->GetSelection(), static_cast<int>(EditorPage::Act));  // the step's page
    EXPECT_EQ(a.editor_page, EditorPage::Act);  // shown by a full page change
    // Both pages work on one history. The action step was pushed last and is already undone, so
    // the next undo reaches the command step, whose record 2 also becomes current.
    frame->command_page()->on_undo(e);
    EXPECT_EQ(a.commands[2].p1, 11u);
    EXPECT_EQ(a.current_command, 2);
    EXPECT_EQ(frame->notebook()->GetSelection(), static_cast<int>(EditorPage::Com));

    // Redo goes the opposite way: the command step was undone last and so comes back first, then
    // the action step. Afterwards both steps can be undone again.
    frame->command_page()->on_redo(e);
    EXPECT_EQ(a.commands[2].p1, 12u);
    frame->action_page()->on_redo(e);
    EXPECT_EQ(a.actions[2].value1, 22);
    EXPECT_EQ(home->undo()->redo_steps(), 0);
    EXPECT_EQ(home->undo()->undo_steps(), 2);
}

TEST_F(MainFrameTest, AFileStartShowsTheFileOnlyWhenItWasLoaded) {
    make_drawing();
    settings().main_frame_rect = SettingsRect{300, 200, 500, 420};
    settings().draw_window_rect = SettingsRect{20, 30, 200, 200};
    const wxString keys = wxString::FromUTF8((fixtures() / "editorapp/fixtures/keys.ndat").string());
    const wxString gone = wxString::FromUTF8((fixtures() / "editorapp/fixtures/gone.ndat").string());
    MaInfoPanel& info = labels();
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists);
        A().file_path = exists ? keys : gone;
        // Starting from the key page makes the checks for the main page mean something:
        // show_file_start has to change to it in both rounds.
        select(EditorPage::Key);
        // The file is read while the arguments are evaluated, so show_file_start receives only the
        // result. False gives the placeholder name and folder; the positions, the main page and
        // both windows being shown are the same either way.
        show_file_start(*frame, *drawing, settings(), files().load_file(A().file_path));
        EXPECT_EQ(info.file_name_text(), exists ? "keys.ndat" : "----------");
        EXPECT_EQ(info.folder_text(), exists ? wxFileName(keys).GetPath() : wxString(kPlaceholderFolder));
        EXPECT_EQ(frame->GetPosition(), wxPoint(300, 200));
        EXPECT_EQ(frame->GetSize(), wxSize(500, 420));
        EXPECT_EQ(drawing->GetPosition(), wxPoint(20, 30));
        EXPECT_EQ(A().editor_page, EditorPage::Main);
        EXPECT_EQ(frame->notebook()->GetSelection(), 0);
        EXPECT_TRUE(A().drawing_enabled);
        EXPECT_TRUE(frame->IsShown());
        EXPECT_TRUE(drawing->IsShown());
    }
    ASSERT_EQ(prompt->messages.size(), 1u);  // the missing one reported
    EXPECT_TRUE(prompt->messages[0].Contains("gone.ndat"));
}

// One row of the table: the start flags going in, then the screen mode and the sizes and position
// of window 1 and key 1 expected afterwards.
struct FullScreenCase {
    std::int32_t flags;
    ScreenMode mode;
    int window_width, window_height, key_x, key_y;
};

struct TestStartFullScreen : MainFrameTest {
    void check(const FullScreenCase& c) {
        make_drawing();
        load_small();
        A().start_flags = c.flags;
        drawing->Show();
        show_test_full_screen(*drawing, A());
        EXPECT_EQ(drawing->screen_mode(), c.mode);
        EXPECT_EQ(A().windows[1].width, c.window_width);
        EXPECT_EQ(A().windows[1].height, c.window_height);
        EXPECT_EQ(A().keys[1].x, c.key_x);
        EXPECT_EQ(A().keys[1].y, c.key_y);
        // A width of 1280 marks the scaled case. Only there are the display width and the back
        // buffer checked; the other rows say nothing about them.
        if (c.window_width == 1280) {
            EXPECT_EQ(A().display_width, 1280);
            EXPECT_EQ(drawing->back_buffer().GetWidth(), 1280);
            EXPECT_EQ(drawing->back_buffer().GetHeight(), 1024);
        }
    }
};

// keys.ndat: window 1 300 x 200, key 1 at (20, 20); the 1280 x 1024 display scales by 1280 / 300 and
// 1024 / 200 (5.12): 20 becomes 85 and 102.
TEST_F(TestStartFullScreen, NoneWithoutF) { check({0, ScreenMode::Normal, 300, 200, 20, 20}); }
TEST_F(TestStartFullScreen, FAloneIsModeOneUnscaled) {
    check({StartFlags::kFullScreen, ScreenMode::FullScreen, 300, 200, 20, 20});
}
TEST_F(TestStartFullScreen, SAloneDoesNothing) { check({StartFlags::kScale, ScreenMode::Normal, 300, 200, 20, 20}); }
// 20 * 1280 / 300 is 85.33 and 20 * 1024 / 200 is 102.4, stored as the whole numbers 85 and 102.
// The two directions have their own factors, so proportions are not kept.
TEST_F(TestStartFullScreen, FAndSScaleToTheDisplayInModeOne) {
    check({StartFlags::kFullScreen | StartFlags::kScale, ScreenMode::FullScreen, 1280, 1024, 85, 102});
}

TEST_F(MainFrameTest, GraphRectanglesComeBackAtQuit) {
    // A SettingsRect has room for one size only, and it becomes that of the single view.
    const GraphPlace p = graph_place_of(SettingsRect{10, 20, 300, 200});
    EXPECT_EQ(p.single_width, 300);
    const SettingsRect r = graph_rect_of(p);
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.width, 300);
    EXPECT_EQ(r.height, 200);
}

TEST_F(MainFrameTest, TitleBarCloseEndsCleanly) {
    make_drawing();
    load_small();
    frame->Show();
    drawing->Show();
    A().process_number = 3;
    // The process bit is set by hand, as if process 3 were registered, so that its absence at the
    // end shows it was taken back. The block is shared, hence the atomic access.
    atomic_set_bits(link().block()->processMask, process_bit(3));
    select(EditorPage::Test);
    ASSERT_TRUE(frame->engine()->running());
    // The drawing window is closed, not the main frame, and during a run: this one close has to
    // stop the cycle timer, detach the link and end the editor.
    drawing->Close();  // the title bar's close
    EXPECT_TRUE(frame->ending());
    EXPECT_FALSE(frame->engine()->cycle_timer().IsRunning());
    EXPECT_TRUE(link().detached());
    EXPECT_EQ(atomic_load(link().block()->processMask) & process_bit(3), 0u);
    // The pointer is cleared so that the teardown does not reach for a window that has been
    // deleted.
    frame = nullptr;  // gone with the idle time
}

}  // namespace
}  // namespace zov::test
