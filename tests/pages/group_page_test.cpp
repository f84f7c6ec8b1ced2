// The group page inside the editor's main frame: the list buttons as enabled for a group, their handlers
// reached by button events, the red group frame and the members in the drawing window's back buffer,
// copy and paste through a clipboard, the drawing window's popup entries, the operation buttons and the
// ten dialogs answered through the harness, each call one undo unit.
#include "editorapp/editor_fixture.h"

#include <algorithm>

#include <wx/colordlg.h>

#include "dialogs/KeyTextDialogs.h"
#include "dialogs/ModeEntryDialogs.h"
#include "dialogs/SortEntryDialog.h"
#include "dialogs/zovColourDialog.h"
#include "document/Text.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/FakeTextClipboard.h"
#include "editor/harness/ModalAnswerer.h"
#include "pages/GroupMenue.h"
#include "editor/undo_test_editor.h"

namespace zov::test {
namespace {

using undotest::tables;

// Adds a drawing window, a fake clipboard and short helpers to the editor application fixture.
// Tests normally fill the document tables first and select the group page afterwards, so the page
// starts from the finished records.
struct GroupPageTest : EditorAppFixture {
    void SetUp() override {
        EditorAppFixture::SetUp();
        make_drawing();
        frame->Show();
        drawing->Show();
        // The page keeps working with this fixture's clipboard, so paste tests neither read nor
        // alter the desktop's one.
        page().set_clipboard(&clipboard);
    }
    void TearDown() override {
        // Runs before the base class takes the application down, and reports dialogs that a test
        // expected but that never opened.
        answerer().check_all_answered();
        EditorAppFixture::TearDown();
    }
    GroupMenue& page() { return *frame->group_page(); }
    GrpComandPanel& list() { return *page().list_panel(); }
    // SetSelection() sends the notebook's page change events, unlike ChangeSelection(), so the
    // page is entered as it would be by a user.
    void select_group_page() { frame->notebook()->SetSelection(static_cast<int>(EditorPage::Grp)); }
    void click(wxButton* button) {
        ASSERT_NE(button, nullptr);
        // A hand-made event would reach the handler even with the button disabled, so the enabled
        // state has to be asserted separately.
        ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    void press(GroupButton b) { click(list().button(b)); }
    void operation(const char* label) { click(page().info_panel()->operation_button(label)); }
    // Reads the drawing's back buffer, not the screen, so results can be checked without waiting
    // for a paint event.
    wxColour pixel(int x, int y) {
        const wxImage image = drawing->back_buffer().ConvertToImage();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    // Appends a 40 x 20 key and returns its index. Colours are stored with red in the lowest byte:
    // 0x0000FF shows as red, and the default 0x00FF00 as green.
    std::int32_t key(std::int32_t group, std::int32_t x, std::int32_t y, std::uint32_t colour = 0x00FF00) {
        // The count is raised before use, so the first key lands in slot 1 and the count is also
        // the index of the last key.
        const std::int32_t n = ++A().key_count;
        KeyRecord& k = A().keys[static_cast<std::size_t>(n)];
        k = KeyRecord{};
        set_name(k.name, "K" + std::to_string(n));
        k.x = x, k.y = y, k.width = 40, k.height = 20, k.group = group;
        // The key code equals the index, which lets a test attach a command to a key simply by
        // using the key's number.
        k.key_code = static_cast<std::uint32_t>(n);
        k.mode = 0x2;  // filled
        k.field_colour = colour;
        k.text_zoom = 10;
        return n;
    }
    // Appends a 60 x 40 window in the same 1-based way as key(), with a grey field.
    std::int32_t window(std::int32_t group, std::int32_t x, std::int32_t y) {
        const std::int32_t n = ++A().window_count;
        WindowRecord& w = A().windows[static_cast<std::size_t>(n)];
        w = WindowRecord{};
        set_name(w.name, "W" + std::to_string(n));
        w.x = x, w.y = y, w.width = 60, w.height = 40, w.group = group, w.text_zoom = 8;
        w.field_colour = 0x808080;
        w.mode = 0x4;
        return n;
    }
    // Collects the states in the order of the GroupButton values, so the expected lists below
    // depend on that order.
    std::vector<bool> enabled() {
        std::vector<bool> v;
        for (int i = 0; i < kGroupListButtonCount; ++i) v.push_back(list().button(static_cast<GroupButton>(i))->IsEnabled());
        return v;
    }
    FakeTextClipboard clipboard;
};

constexpr bool on = true, off = false;

// Counts line ends, so a last line without one would not be included.
int lines_of(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST_F(GroupPageTest, ButtonsByGroupNumberAndNewGroup) {
    window(0, 0, 0);
    select_group_page();
    // move down, move up, refresh, delete, new, copy, paste, toggle, first, last, grp -, grp +, undo, redo
    EXPECT_EQ(enabled(), (std::vector<bool>{off, on, on, on, on, on, on, on, off, on, off, on, off, off}));
    EXPECT_EQ(page().next_free_group(), 1) << "all in group 0";
    press(GroupButton::NewGroup);
    EXPECT_EQ(A().current_group, 1);
    EXPECT_EQ(page().member_count(), 0);
    EXPECT_FALSE(A().group_not_empty);
    EXPECT_EQ(page().info_panel()->group_field()->GetValue(), "1");
    // From group 1 there is somewhere to go in both directions, so the three buttons that were off
    // in group 0 are now on.
    EXPECT_EQ(enabled(), (std::vector<bool>{on, on, on, on, on, on, on, on, on, on, on, on, off, off}));

    // Group 50 stops "last", "grp +" and "move group up" though 60 exists; "new group" gives 61.
    window(60, 0, 0);
    A().current_group = 50;
    // Writing current_group directly does not update the buttons; the refresh does.
    page().refresh_page();
    EXPECT_EQ(enabled(), (std::vector<bool>{on, off, on, on, on, on, on, on, on, off, on, off, off, off}));
    press(GroupButton::NewGroup);
    // The number is one above the highest used group, 60 + 1, and not the first gap after 50.
    EXPECT_EQ(A().current_group, 61);
    press(GroupButton::First);
    EXPECT_EQ(A().current_group, 0);
    // Started from group 0, "last" reaches 60, although it was disabled in group 50.
    press(GroupButton::Last);
    EXPECT_EQ(A().current_group, 60);
    press(GroupButton::First);
    press(GroupButton::Next);
    press(GroupButton::Previous);
    EXPECT_EQ(A().current_group, 0);
    EXPECT_EQ(list().button(GroupButton::Next)->GetLabel(), "grp +");
    EXPECT_EQ(list().button(GroupButton::ToggleSelection)->GetLabel(), "togle selection");
}

TEST_F(GroupPageTest, ClicksInAddModeGatherKeysAndTheRedFrameSurroundsThem) {
    key(0, 100, 100);
    key(0, 200, 100);
    key(0, 150, 200);
    select_group_page();
    press(GroupButton::NewGroup);
    wxCheckBox* box = page().info_panel()->add_mode_box();
    // Setting the box sends no event, so the checkbox event that switches add mode on is built by
    // hand.
    box->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, box->GetId());
    tick.SetInt(1);
    tick.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(tick);
    ASSERT_TRUE(A().group_add_mode);
    // Each point lies 10 pixels inside one key, for example (110, 110) in the key at (100, 100).
    for (const auto& [x, y] : {std::pair{110, 110}, {210, 110}, {160, 210}}) {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(wxPoint(x, y));
        drawing->on_left_down(down);
        // Releasing at the point of the press makes this a click without a drag, so the keys keep
        // their positions.
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(wxPoint(x, y));
        drawing->on_left_up(up);
    }
    EXPECT_EQ(page().member_count(), 3);
    // The frame is the union of the members: x runs from 100 to 200 + 40 and y from 100 to 200 +
    // 20, giving 140 x 120.
    EXPECT_EQ(box_of(A().group_frame), (ElementBox{100, 100, 140, 120}));
    // At x 185 the top edge lies in the gap between the first key, which ends at 140, and the
    // second, which starts at 200, so the red can come only from the frame.
    EXPECT_EQ(pixel(185, 100), *wxRED) << "top edge of the frame";
    // Row 219 is the last one inside the frame, 100 + 120 - 1. It also crosses the third key, so
    // the frame has to be drawn on top of the members.
    EXPECT_EQ(pixel(185, 219), *wxRED) << "bottom edge";
    // Gathering members changes their group but records no undo step.
    EXPECT_EQ(undo_steps(), 0);
}

TEST_F(GroupPageTest, MovingAGroupDownRenumbersWithoutHistory) {
    key(2, 10, 10);
    key(3, 60, 10);
    window(3, 0, 100);
    A().current_group = 3;
    select_group_page();
    // The two groups swap numbers: key 1 goes from 2 to 3, while key 2 and the window go from 3 to
    // 2. The current group follows its members to 2.
    press(GroupButton::MoveDown);
    EXPECT_EQ(A().current_group, 2);
    EXPECT_EQ(A().keys[1].group, 3);
    EXPECT_EQ(A().keys[2].group, 2);
    EXPECT_EQ(A().windows[1].group, 2);
    EXPECT_EQ(undo_steps(), 0);
    // The reverse swap, which brings the members and the current group back to 3.
    press(GroupButton::MoveUp);
    EXPECT_EQ(A().keys[2].group, 3);
    EXPECT_EQ(A().current_group, 3);
}

TEST_F(GroupPageTest, DeleteUndoRedoThroughButtonsAndPopup) {
    window(0, 0, 0);
    window(4, 300, 300);
    // Members and other elements are mixed in the tables, so the delete has to remove entries from
    // the middle and keep the window and the key of group 0.
    key(4, 20, 20, 0x0000FF);
    window(4, 400, 300);
    key(0, 100, 20);
    key(4, 20, 60, 0x0000FF);
    key(4, 20, 100, 0x0000FF);
    A().current_group = 4;
    select_group_page();
    const std::string before = tables(A());
    ASSERT_EQ(pixel(30, 25), wxColour(255, 0, 0)) << "a red member key";
    press(GroupButton::Delete);
    EXPECT_EQ(A().window_count, 1);
    EXPECT_EQ(A().key_count, 1);
    // The delete leaves six steps in the history, yet the single undo press below restores
    // everything: the steps belong to one unit.
    EXPECT_EQ(undo_steps(), 6);
    EXPECT_NE(pixel(30, 25), wxColour(255, 0, 0));
    const std::string after = tables(A());
    press(GroupButton::Undo);
    EXPECT_EQ(tables(A()), before);
    EXPECT_EQ(pixel(30, 25), wxColour(255, 0, 0));
    // Takes the popup's route instead of the button's; both have to work on the same history.
    frame->run_page_operation(EditorPage::Grp, PageOperation::Redo);
    EXPECT_EQ(tables(A()), after);
    frame->run_page_operation(EditorPage::Grp, PageOperation::Undo);
    EXPECT_EQ(tables(A()), before);

    // The popup's delete on the group.
    A().current_group = 4;
    // The current group was set directly, so the page has to be refreshed before the popup
    // operation runs on it.
    page().refresh_page();
    frame->run_page_operation(EditorPage::Grp, PageOperation::DeleteGroup);
    EXPECT_EQ(tables(A()), after);
}

TEST_F(GroupPageTest, CopyAndPasteCentredOrAtTheRightClick) {
    key(1, 10, 10);
    key(1, 70, 30);  // box 100 x 40
    // The command belongs to the second key through key code 2, so copying the group has to take
    // it along.
    A().commands[1].key_code = 2;
    A().command_count = 1;
    A().current_group = 1;
    select_group_page();
    press(GroupButton::CopyGroup);
    ASSERT_TRUE(clipboard.content.has_value());
    EXPECT_EQ(lines_of(clipboard.content->ToStdString()), 3) << "two keys and the command";

    press(GroupButton::PasteGroup);
    ASSERT_EQ(A().key_count, 4);
    EXPECT_EQ(A().current_group, 2);
    // The pasted box is centred in the client area: its corner is the middle minus half of 100 x
    // 40, that is minus 50 and minus 20.
    const wxSize client = drawing->GetClientSize();
    EXPECT_EQ(A().keys[3].x, client.x / 2 - 50);
    EXPECT_EQ(A().keys[3].y, client.y / 2 - 20);
    // Pasted keys get fresh codes, and the copied command is rewritten from 2 to 4 so that it
    // stays with its own key.
    EXPECT_EQ(A().keys[4].key_code, 4u);
    EXPECT_EQ(A().commands[2].key_code, 4u);
    EXPECT_EQ(pixel(A().keys[4].x + 5, A().keys[4].y + 5), wxColour(0, 255, 0)) << "the pasted key is drawn";

    A().right_click_x = 300;
    A().right_click_y = 250;
    frame->run_page_operation(EditorPage::Grp, PageOperation::PasteGroupHere);
    ASSERT_EQ(A().key_count, 6);
    EXPECT_EQ(A().current_group, 3);
    EXPECT_EQ(A().keys[5].x, 300);
    // The first key lands on the click and the second keeps its offset: it was 30 - 10 = 20 lower,
    // so 250 + 20.
    EXPECT_EQ(A().keys[6].y, 270);

    // A clipboard that cannot be opened: an empty new group.
    clipboard.refuses_open = true;
    // The failed paste must add no key, but the move to a new group still happens.
    press(GroupButton::PasteGroup);
    EXPECT_EQ(A().key_count, 6);
    EXPECT_EQ(A().current_group, 4);
}

TEST_F(GroupPageTest, OperationButtonsAreOneUndoUnitAndMoveTheFrame) {
    // The keys start at x 10, 60 and 110; a raster step of 10 takes them to 20, 70 and 120. The
    // key of group 0 shows that others stay put.
    for (int i = 0; i < 3; ++i) key(1, 10 + 50 * i, 40);
    key(0, 300, 300);
    A().current_group = 1;
    A().raster_size = 10;
    select_group_page();
    const std::string before = tables(A());
    operation("x+ras");
    EXPECT_EQ(A().keys[1].x, 20);
    EXPECT_EQ(A().keys[3].x, 120);
    EXPECT_EQ(A().keys[4].x, 300);
    EXPECT_EQ(A().group_frame.x, 20);
    EXPECT_EQ(pixel(70, 40), *wxRED) << "the frame moved with the members";
    operation("dy+1");
    EXPECT_EQ(A().keys[2].height, 21);
    operation("text zoom +");
    EXPECT_EQ(A().keys[3].text_zoom, 11u);
    const std::string after = tables(A());
    // Three presses for three operations, although each operation changed three keys. The redo
    // presses have to replay them in the same number.
    for (int i = 0; i < 3; ++i) press(GroupButton::Undo);
    EXPECT_EQ(tables(A()), before);
    for (int i = 0; i < 3; ++i) press(GroupButton::Redo);
    EXPECT_EQ(tables(A()), after);
}

TEST_F(GroupPageTest, SortDialogLinesTheKeysUpAndCancelKeepsEverything) {
    for (int i = 0; i < 5; ++i) key(1, 10 + 7 * i, 10 + 30 * i);
    A().current_group = 1;
    select_group_page();
    // The answer is registered before the button is pressed, because the modal dialog holds up
    // operation() until it is closed.
    answerer().expect<SortEntryDialog>([](DialogDriver& d) {
        auto& dialog = static_cast<SortEntryDialog&>(d.dialog());
        EXPECT_EQ(dialog.count_label()->text()->GetLabel(), "columns");
        EXPECT_EQ(dialog.x_field()->GetValue(), "0");
        d.type(dialog.x_field(), "5");
        d.type(dialog.y_field(), "5");
        d.type(dialog.count_field(), "2");
        d.ok();
    });
    operation("sort horizontal");
    std::vector<std::pair<int, int>> at;
    for (int i = 1; i <= 5; ++i) at.emplace_back(A().keys[static_cast<std::size_t>(i)].x, A().keys[static_cast<std::size_t>(i)].y);
    // Two columns starting at the first key: the x step is width 40 + 5 = 45 and the y step is
    // height 20 + 5 = 25. The fifth key stands alone in the third row.
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{10, 10}, {55, 10}, {10, 35}, {55, 35}, {10, 60}}));
    EXPECT_EQ(pixel(60, 15), wxColour(0, 255, 0)) << "the second key drawn in its new place";

    // The kept values come back; "rows" for the vertical one; Cancel changes nothing.
    const std::string sorted = tables(A());
    // Compared after the cancel, since an unchanged table alone would not reveal an empty undo
    // step.
    const int steps = undo_steps();
    answerer().expect<SortEntryDialog>([](DialogDriver& d) {
        auto& dialog = static_cast<SortEntryDialog&>(d.dialog());
        EXPECT_EQ(dialog.count_label()->text()->GetLabel(), "rows");
        EXPECT_EQ(dialog.count_field()->GetValue(), "2");
        d.cancel();
    });
    operation("sort vertical");
    EXPECT_EQ(tables(A()), sorted);
    EXPECT_EQ(undo_steps(), steps);
}

TEST_F(GroupPageTest, KeyModeAndTextDialogsStartFromTheFirstKey) {
    window(1, 0, 0);
    key(1, 10, 10);
    key(1, 60, 10);
    A().keys[1].mode = 0x00000080u | 0x2u;  // a text kind bit and "filled"
    A().keys[2].mode = 0x00100000u;
    A().current_group = 1;
    select_group_page();
    std::uint32_t chosen = 0;
    answerer().expect<zovKeyModeEntryDialog>([&](DialogDriver& d) {
        auto& dialog = static_cast<zovKeyModeEntryDialog&>(d.dialog());
        EXPECT_EQ(dialog.GetTitle(), "set group keypick mode");
        EXPECT_TRUE(dialog.get_mode() & 0x2u) << "starts from the first key's mode";
        // Read before the dialog closes, because the expected modes are computed from it
        // afterwards.
        chosen = dialog.get_mode();
        d.ok();
    });
    operation("group key mode");
    // The two masks are complements. Bits in 0x01522180 stay as each key had them, and the rest
    // come from the dialog: key 1 keeps 0x80 of its 0x82, key 2 keeps 0x00100000.
    EXPECT_EQ(A().keys[1].mode, (0x82u & 0x01522180u) | (chosen & 0xFEADDE7Fu));
    EXPECT_EQ(A().keys[2].mode, (0x00100000u & 0x01522180u) | (chosen & 0xFEADDE7Fu));

    // Matched by title, so the cast below relies on this title belonging to a zovKeyTextDialog.
    answerer().expect_title("set group text mode", [](DialogDriver& d) {
        auto& dialog = static_cast<zovKeyTextDialog&>(d.dialog());
        d.type(dialog.field(), "STOP");
        d.ok();
    });
    operation("group text mode");
    EXPECT_EQ(field_text(A().keys[1].text), "STOP");
    EXPECT_EQ(field_text(A().keys[2].text), "STOP");
    // The window is a member of the same group, but the text operation applies to keys and must
    // leave it alone.
    EXPECT_EQ(field_text(A().windows[1].text), "");
}

TEST_F(GroupPageTest, ColourPreviewThenCancelOrOk) {
    key(1, 10, 10, 0x00FF00);
    key(1, 60, 10, 0x00FF00);
    window(1, 200, 200);
    A().current_group = 1;
    select_group_page();
    const std::string before = tables(A());
    const int steps = undo_steps();
    answerer().expect_title("select group field color", [&](DialogDriver& d) {
        auto& dialog = static_cast<zovColourDialog&>(d.dialog());
        // Changing a spin field writes through to the records and the drawing while the dialog is
        // still open, so the checks run inside the answer.
        d.set_spin(dialog.field(1), 0);  // green off: black
        EXPECT_EQ(A().keys[2].field_colour, 0u);
        EXPECT_EQ(pixel(65, 15), *wxBLACK) << "previewed in the drawing";
        d.set_spin(dialog.field(2), 255);
        // The preview covers windows too: blue at 255 over black gives 0xFF0000 in place of the
        // window's own grey.
        EXPECT_EQ(A().windows[1].field_colour, 0xFF0000u);
        d.cancel();
    });
    operation("group field color");
    // Cancel has to restore each member's own colour, green for the keys and grey for the window,
    // and not one common value.
    EXPECT_EQ(tables(A()), before);
    EXPECT_EQ(undo_steps(), steps);
    EXPECT_EQ(pixel(65, 15), wxColour(0, 255, 0));

    answerer().expect_title("select group field color", [&](DialogDriver& d) {
        auto& dialog = static_cast<zovColourDialog&>(d.dialog());
        // The dialog starts from green, so red at 255 and green at 0 yield pure red, stored as
        // 0x0000FF.
        d.set_spin(dialog.field(0), 255);
        d.set_spin(dialog.field(1), 0);
        d.ok();
    });
    operation("group field color");
    EXPECT_EQ(A().keys[1].field_colour, 0x0000FFu);
    EXPECT_EQ(A().windows[1].field_colour, 0x0000FFu);
    EXPECT_EQ(pixel(65, 15), wxColour(255, 0, 0));
    // Undo has to lead back to the colours from before the dialog opened, not to a colour shown
    // during the preview.
    press(GroupButton::Undo);
    EXPECT_EQ(tables(A()), before);
    press(GroupButton::Redo);
    EXPECT_EQ(A().keys[2].field_colour, 0x0000FFu);
}


// Move and resize leave sizes 0 or negative: every painter draws them, every object kind, without a
// crash or a hang, and the frame of such a group is still drawn.
TEST_F(GroupPageTest, ZeroAndNegativeSizesAreDrawn) {
    window(1, 50, 50);
    A().windows[1].mode |= 0x1u;  // with a frame
    key(1, 60, 60);
    // One object of each kind from 1 to 13, so index and kind agree. The common ranges and steps
    // give the scale-like kinds usable values.
    for (std::int32_t kind = 1; kind <= 13; ++kind) {
        const std::int32_t n = ++A().object_count;
        ObjectRecord& o = A().objects[static_cast<std::size_t>(n)];
        o = ObjectRecord{};
        o.kind = kind;
        o.x = 20 * kind, o.y = 100, o.width = 40, o.height = 40, o.group = 1, o.object_id = kind;
        o.minimum_value = 0, o.maximum_value = 100, o.steps = 5, o.interval = 10, o.angle = 270;
        o.text_zoom = 10;
    }
    A().current_group = 1;
    A().raster_size = 20;
    select_group_page();
    // Two steps of 20 bring the width of 40 down to exactly 0 for keys and objects, while the
    // window still has 60 - 40 = 20.
    operation("dx-ras");
    operation("dx-ras");
    EXPECT_EQ(A().objects[1].width, 0);
    EXPECT_EQ(A().keys[1].width, 0);
    // Four more steps take the object width from 0 to -80 and the window height from 40 to -40.
    // The operations do not clamp sizes at zero.
    for (int i = 0; i < 4; ++i) {
        operation("dx-ras");
        operation("dy-ras");
    }
    EXPECT_EQ(A().objects[13].width, -80);
    EXPECT_EQ(A().windows[1].height, -40);
    // Forces a full repaint with the negative sizes in place; returning from it is the check.
    drawing->redraw_all();
    // A further move shows that the group can still be edited in this state: the window goes from
    // x 50 to 49.
    operation("x-1");
    EXPECT_EQ(A().windows[1].x, 49);
}

}  // namespace
}  // namespace zov::test
