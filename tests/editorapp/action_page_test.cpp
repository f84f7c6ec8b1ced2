// The action page in the main frame: its buttons and their rule, the follow box, the key fields, the
// properties panel's boxes, number fields, dialogs and pad, the clipboard round trip through the port,
// the graph window's toggle and geometry with a fake window, and the rotation crosshair on the drawing.
#include "editorapp/list_page_fixture.h"

#include <algorithm>
#include <cstring>

#include <wx/tglbtn.h>

#include "commands/ActInfoPanel.h"
#include "commands/ActMenue.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/FakeTextClipboard.h"

namespace zov::test {
namespace {

// The helpers stand in for the user: each puts the control into the state a click or key would
// leave, then sends the matching event itself, since setting the value from code sends none.
// Handlers run inside ProcessWindowEvent, so a test can check the document on the next line.
struct ActionPageTest
    : ListPageFixture<ActMenue, ActComandPanel, EditorPage::Act, &ComWin::action_page> {
    void SetUp() override {
        ListPageFixture::SetUp();
        // The page can only be asked for its panel after the base set-up; without a page, info
        // stays null.
        if (page) info = page->info_panel();
    }

    // n actions "A1".."An" with their numbers, none of them on a key.
    void actions(int n) {
        AppData& a = A();
        // Records count from 1 and slot 0 is left alone. With n = 3, value1 becomes 10, 20, 30 and
        // the key codes end in 01, 02, 03, so records can be told apart.
        for (int i = 1; i <= n; ++i) {
            ActionRecord r{};
            std::snprintf(r.name, sizeof r.name, "A%d", i);
            r.value1 = 10 * i;
            r.key_code = 0x0FFFFF00u + static_cast<std::uint32_t>(i);
            a.actions[static_cast<std::size_t>(i)] = r;
        }
        a.action_count = n;
        // 0 stands for "no current action" and goes with an empty list only.
        a.current_action = n ? 1 : 0;
        page->refresh_page(true);
    }

    void tick(int id) {
        wxCheckBox* box = info->code_box(id);
        ASSERT_NE(box, nullptr) << id;
        // The box is flipped before the event, as a real click does it, so ticking a ticked box
        // arrives at the page as an untick.
        box->SetValue(!box->GetValue());
        wxCommandEvent e(wxEVT_CHECKBOX, id);
        e.SetEventObject(box);
        e.SetInt(box->GetValue());
        box->ProcessWindowEvent(e);
    }
    static void enter(wxTextCtrl* field, const wxString& text) {
        // ChangeValue rather than SetValue: the latter would also send a text-changed event, and
        // the page should see the enter key alone.
        field->ChangeValue(text);
        wxCommandEvent e(wxEVT_TEXT_ENTER, field->GetId());
        e.SetEventObject(field);
        e.SetString(text);
        field->ProcessWindowEvent(e);
    }
    void toggle(bool down) {
        wxToggleButton* t = info->rotation_point_toggle();
        // The toggle is disabled while the list is empty, so a test needs a current action before
        // calling this.
        ASSERT_TRUE(t->IsEnabled());
        t->SetValue(down);
        wxCommandEvent e(wxEVT_TOGGLEBUTTON, t->GetId());
        e.SetEventObject(t);
        e.SetInt(down);
        t->ProcessWindowEvent(e);
    }
    // Ids come out in ascending order, so expected lists must be written that way. Every id from
    // 2130 to 2159 must have a box, as the pointer is used at once.
    std::vector<int> ticked() const {
        std::vector<int> ids;
        for (int id = 2130; id <= 2159; ++id)
            if (info->code_box(id)->GetValue()) ids.push_back(id);
        return ids;
    }
    // A reference into the document's own table: writing through it makes no undo step, and the
    // panel shows the change only after a refresh.
    ActionRecord& action(int i) { return A().actions[static_cast<std::size_t>(i)]; }

    ActInfoPanel* info = nullptr;
};

// Gives one letter per enabled button, in the order of the table below and not of the screen. Case
// matters: 'D' is remove and 'd' move down, 'L' is last and 'l' list. "Ng" means that only new
// action and graphic can be clicked.
std::string enabled_buttons(const ActComandPanel& p) {
    std::string s;
    const std::pair<wxButton*, char> all[] = {{p.new_action, 'N'}, {p.remove, 'D'},   {p.previous, '-'},
                                              {p.next, '+'},       {p.first, 'F'},    {p.last, 'L'},
                                              {p.move_down, 'd'},  {p.move_up, 'u'},  {p.copy_previous, 'C'},
                                              {p.insert, 'I'},     {p.assign, 'A'},   {p.undo, 'U'},
                                              {p.redo, 'R'},       {p.list, 'l'},     {p.graphic, 'g'}};
    for (const auto& [b, c] : all)
        if (b->IsEnabled()) s += c;
    return s;
}

TEST_F(ActionPageTest, ButtonsFollowTheListAndNewActionStartsIt) {
    A().action_count = 0;
    A().current_action = 0;
    show_page();
    EXPECT_EQ(enabled_buttons(*buttons), "Ng");
    EXPECT_FALSE(info->name_button()->IsEnabled());
    EXPECT_FALSE(info->rotation_point_toggle()->IsEnabled());

    click(buttons->new_action);
    EXPECT_EQ(A().action_count, 1);
    EXPECT_EQ(info->name_field()->GetValue(), "ACT_new");
    EXPECT_EQ(info->index_field()->GetValue(), "1");
    EXPECT_EQ(info->value1_field()->GetValue(), "0");
    EXPECT_EQ(enabled_buttons(*buttons), "NDCAUg");
    click(buttons->new_action);
    click(buttons->new_action);
    // The third action is current and last, so next, last and insert are off. Move down is on and
    // move up off: "down" goes towards the lower numbers.
    EXPECT_EQ(enabled_buttons(*buttons), "ND-FdCAUg");
    click(buttons->first);
    click(buttons->next);
    EXPECT_EQ(A().current_action, 2);
    // Action 2 of 3 has a neighbour on both sides, which enables everything that depends on one.
    EXPECT_EQ(enabled_buttons(*buttons), "ND-+FLduCIAUg");
    click(buttons->undo);
    // First and next left no undo steps, so this undo takes back the third "new action".
    EXPECT_EQ(A().action_count, 2);
    EXPECT_EQ(enabled_buttons(*buttons).find('R') != std::string::npos, true);
}

TEST_F(ActionPageTest, FollowBoxAndKeyFields) {
    AppData& a = A();
    // Keys 1 and 2 are both used below, one without an action and one with two.
    ASSERT_GE(a.key_count, 2);
    actions(7);
    a.keys[2].key_code = 0x1A2;
    action(3).key_code = 0x1A2;
    action(7).key_code = 0x1A2;
    show_page();
    a.current_key = 2;
    page->check_box()->SetValue(true);
    page->select_action_of_key();
    // Actions 3 and 7 both carry the code of key 2; the lower number wins.
    EXPECT_EQ(a.current_action, 3);
    EXPECT_EQ(page->key_code_field()->GetValue(), "0001a2");
    EXPECT_EQ(page->key_index_field()->GetValue(), "2");
    // The same code in two notations: six hex digits in the page's field, decimal in the panel's,
    // 0x1A2 = 256 + 160 + 2 = 418.
    EXPECT_EQ(info->code_field()->GetValue(), "418");

    // No action of key 1: past the list, an empty record that nothing writes.
    a.current_key = 1;
    page->select_action_of_key();
    // One past the seven actions, that is action_count + 1. The way back stays open: previous and
    // first are enabled and previous leads to 7.
    EXPECT_EQ(a.current_action, 8);
    EXPECT_EQ(info->name_field()->GetValue(), "");
    EXPECT_EQ(enabled_buttons(*buttons), "N-Fg");
    EXPECT_FALSE(info->value1_button()->IsEnabled());
    const std::int32_t undo_before = undo_steps();
    enter(info->value1_field(), "5");
    EXPECT_EQ(undo_steps(), undo_before);
    EXPECT_EQ(a.action_count, 7);
    click(buttons->previous);
    EXPECT_EQ(a.current_action, 7);

    // Unchecked: the current action stays.
    page->check_box()->SetValue(false);
    a.current_key = 2;
    page->select_action_of_key();
    // With the box ticked, key 2 would have brought up action 3 again.
    EXPECT_EQ(a.current_action, 7);

    // "assign to key" and the key "+" and "-".
    a.current_action = 5;
    page->refresh_page(false);
    click(buttons->assign);
    EXPECT_EQ(action(5).key_code, 0x1A2u);
    a.current_key = 1;
    click(page->key_plus_button());
    EXPECT_EQ(a.current_key, 2);
    EXPECT_EQ(page->key_index_field()->GetValue(), "2");
    a.current_key = a.key_count;
    click(page->key_plus_button());
    EXPECT_EQ(a.current_key, a.key_count);  // no key after the last
    a.current_key = 2;
    click(page->key_minus_button());
    click(page->key_minus_button());
    // The first click goes from 2 to 1 and the second has no effect, so slot 0 is never reached.
    EXPECT_EQ(a.current_key, 1);
}

TEST_F(ActionPageTest, CodeBoxesStoreTheirValuesAsRadioButtons) {
    actions(2);
    show_page();
    const int steps = undo_steps();
    tick(2135);  // "update"
    EXPECT_EQ(action(1).action1, 2048u);
    EXPECT_EQ(undo_steps(), steps + 1);
    tick(2156);  // the second "%" on page 2
    EXPECT_EQ(action(1).action2, 8192u);
    // One box for each of the three fields: 2135 for action1, 2156 for action2, and 2158, "no
    // action", for a rotation of 0.
    EXPECT_EQ(ticked(), (std::vector<int>{2135, 2156, 2158}));

    action(1).action1 = 16384;
    // The same number means different things per field: 2048 ticks 2135 as action1 but has no box
    // as action2. A value without a box leaves its group unticked.
    action(1).action2 = 2048;
    page->refresh_page(true);
    EXPECT_EQ(ticked(), (std::vector<int>{2158}));

    action(1).action1 = 1;
    page->refresh_page(true);
    const int before = undo_steps();
    tick(2131);  // the ticked "on bit": unticked by the click, ticked again by the refresh
    // Choosing the value already stored makes no step, unlike entering an unchanged number in a
    // field.
    EXPECT_EQ(undo_steps(), before);
    EXPECT_EQ(action(1).action1, 1u);
    EXPECT_TRUE(info->code_box(2131)->GetValue());

    tick(2159);  // "rotate"
    EXPECT_EQ(action(1).rotation, 1024u);
    toggle(true);
    EXPECT_TRUE(A().action_crosshair);
    tick(2158);  // "no action" releases the toggle
    EXPECT_EQ(action(1).rotation, 0u);
    EXPECT_FALSE(info->rotation_point_toggle()->GetValue());
    EXPECT_FALSE(A().action_crosshair);
}

TEST_F(ActionPageTest, NumberFieldsIndexAndName) {
    actions(5);
    show_page();
    int steps = undo_steps();
    // The leading number is taken and the rest dropped; the field is then rewritten to show what
    // was stored.
    enter(info->value1_field(), "12abc");
    EXPECT_EQ(action(1).value1, 12);
    EXPECT_EQ(undo_steps(), ++steps);
    EXPECT_EQ(info->value1_field()->GetValue(), "12");
    enter(info->value1_field(), "12");
    // Entering the same number again still counts as a step.
    EXPECT_EQ(undo_steps(), ++steps);
    // No digits, empty, too large for 32 bits, and one below the smallest 32-bit value: each keeps
    // the old value and makes no step.
    for (const char* text : {"abc", "", "99999999999", "-2147483649"}) {
        enter(info->value1_field(), text);
        EXPECT_EQ(action(1).value1, 12) << text;
        EXPECT_EQ(undo_steps(), steps) << text;
    }
    enter(info->rotation_y_field(), " -7");
    EXPECT_EQ(action(1).rotation_y, -7);
    enter(info->variable3_field(), "2147483647");
    EXPECT_EQ(action(1).variable3, 2147483647);

    // Each pair holds the text and the action current afterwards, so the order matters: "3" is
    // accepted, the refused entries stay at 3, and "5", the last action, is accepted again.
    for (const auto& [text, index] : {std::pair<const char*, int>{"3", 3}, {"0", 3}, {"6", 3}, {"x", 3},
                                      {"1001", 3}, {"5", 5}}) {
        enter(info->index_field(), text);
        EXPECT_EQ(A().current_action, index) << text;
    }

    enter(info->name_field(), wxString(40, 'n'));
    EXPECT_EQ(std::string(action(5).name), std::string(29, 'n'));
    EXPECT_EQ(info->name_field()->GetValue(), wxString(29, 'n'));
    enter(info->name_field(), wxString::FromUTF8("\xc3\xa9t\xc3\xa9"));  // é t é, stored as ISO 8859-1
    // Three bytes, one per character. The escape \xe9 ends before the t because t is no hex digit.
    EXPECT_STREQ(action(5).name, "\xe9t\xe9");
    EXPECT_EQ(info->name_field()->GetValue(), wxString::FromUTF8("\xc3\xa9t\xc3\xa9"));
}

TEST_F(ActionPageTest, PadMovesTheRotationPointWithoutSteps) {
    actions(1);
    show_page();
    const int steps = undo_steps();
    for (int i = 0; i < 4; ++i) click(info->pad_x_plus());
    click(info->pad_y_minus());
    EXPECT_EQ(action(1).rotation_x, 4);
    EXPECT_EQ(action(1).rotation_y, -1);
    // Five clicks moved the point from (0, 0) to (4, -1), yet the undo count is unchanged.
    EXPECT_EQ(undo_steps(), steps);
    EXPECT_EQ(info->rotation_x_field()->GetValue(), "4");
}

TEST_F(ActionPageTest, ValueAndNameDialogs) {
    actions(2);
    show_page();
    const int steps = undo_steps();
    // The answer is registered before the click, because the dialog is opened and answered within
    // it.
    answerer().expect_title("set action value 1", [](DialogDriver& d) {
        d.type(d.find<wxTextCtrl>(), "150");
        d.ok();
    });
    click(info->value1_button());
    EXPECT_EQ(action(1).value1, 150);
    EXPECT_EQ(undo_steps(), steps + 1);

    answerer().expect_title("set rotation y", [](DialogDriver& d) {
        d.type(d.find<wxTextCtrl>(), "33");
        d.cancel();
    });
    click(info->rotation_y_button());
    answerer().expect_title("set action variable 2", [](DialogDriver& d) {
        d.type(d.find<wxTextCtrl>(), "none");
        d.ok();
    });
    // A value other than 0, so that a refused text can be told from one stored as 0.
    action(1).variable2 = 9;
    click(info->variable2_button());
    EXPECT_EQ(action(1).rotation_y, 0);
    EXPECT_EQ(action(1).variable2, 9);

    answerer().expect_title("set action name", [](DialogDriver& d) {
        EXPECT_EQ(d.find<wxTextCtrl>()->GetValue(), "A1");
        d.type(d.find<wxTextCtrl>(), "lamp");
        d.ok();
    });
    click(info->name_button());
    EXPECT_STREQ(action(1).name, "lamp");
    EXPECT_EQ(A().edit_context, EditContext::None);
}

TEST_F(ActionPageTest, CopyAndPasteThroughTheClipboardPort) {
    FakeTextClipboard clipboard;
    page->set_text_clipboard(&clipboard);
    actions(6);
    A().current_action = 4;
    show_page();
    wxCommandEvent e(wxEVT_MENU);
    page->on_copy(e);
    ASSERT_TRUE(clipboard.content.has_value());
    EXPECT_TRUE(clipboard.content->StartsWith("a:A4"));
    page->on_paste(e);
    EXPECT_EQ(A().action_count, 7);
    // The paste goes in behind the current action 4 and becomes current itself, keeping the key
    // code of its source.
    EXPECT_EQ(A().current_action, 5);
    EXPECT_STREQ(action(5).name, "A4");
    EXPECT_EQ(action(5).key_code, action(4).key_code);
    EXPECT_EQ(info->name_field()->GetValue(), "A4");

    // The prefix names the kind of record; a "c:" line is not taken as an action.
    clipboard.content = wxString("c:CMD");
    page->on_paste(e);
    EXPECT_EQ(A().action_count, 7);
    clipboard.refuses_open = true;
    page->on_paste(e);
    EXPECT_EQ(A().action_count, 7);
    // The page outlives this local clipboard, so its pointer must be cleared before the test
    // returns.
    page->set_text_clipboard(nullptr);
}

struct FakeGraph final : FakeFrame<ActionGraphWindow> {
    using FakeFrame::FakeFrame;
    void update_buttons() override { ++updates; }
};

TEST_F(ActionPageTest, GraphToggleKeepsTheGeometry) {
    FakeGraph* graph = nullptr;
    bool gone = false;
    wxString title;
    fake_graphs(graph, gone, title);
    actions(2);
    // The wrapper is needed because a failed ASSERT inside a helper leaves only that helper, not
    // the test.
    ASSERT_NO_FATAL_FAILURE(check_graph_toggle(graph, gone, title, "Action Graphik View"));
}

TEST_F(ActionPageTest, RotationCrosshairOnTheBackBuffer) {
    AppData& a = A();
    ASSERT_GE(a.key_count, 1);
    actions(1);
    a.current_key = 1;
    // The shared code ties the action to key 1, whose centre the rotation offset counts from.
    action(1).key_code = a.keys[1].key_code;
    action(1).rotation = 1024;
    action(1).rotation_x = 7;
    action(1).rotation_y = -5;
    show_page();
    page->refresh_page(true);
    const KeyRecord& key = a.keys[1];
    // For a key at 40, 40 of 120 x 60 this gives 40 + 60 + 7 = 107 and 40 + 30 - 5 = 65.
    const int cx = key.x + key.width / 2 + 7;
    const int cy = key.y + key.height / 2 - 5;
    const wxImage before = drawing->back_buffer().ConvertToImage();
    ASSERT_GT(before.GetWidth(), cx + 20);
    ASSERT_GT(before.GetHeight(), cy + 20);
    // Points on the two lines far from the key (the buffer's edges), where the drawing shows no key.
    const std::vector<wxPoint> on_lines = {{cx, 1}, {cx, before.GetHeight() - 2}, {1, cy}, {before.GetWidth() - 2, cy}};
    const auto black = [](const wxImage& img, wxPoint p) {
        return img.GetRed(p.x, p.y) == 0 && img.GetGreen(p.x, p.y) == 0 && img.GetBlue(p.x, p.y) == 0;
    };
    // If a point were black already, the wait below could succeed without any crosshair being
    // drawn.
    for (const wxPoint& p : on_lines) ASSERT_FALSE(black(before, p)) << p.x << "," << p.y;

    toggle(true);
    // The drawing is not assumed to be repainted when the toggle returns, so events are pumped
    // until all four points are black in one image.
    ASSERT_TRUE(pump_until([&] {
        const wxImage img = drawing->back_buffer().ConvertToImage();
        return std::all_of(on_lines.begin(), on_lines.end(), [&](wxPoint p) { return black(img, p); });
    }, std::chrono::milliseconds(5000)));
    // The lines go through the moved centre, not one pixel beside it.
    const wxImage with = drawing->back_buffer().ConvertToImage();
    EXPECT_FALSE(black(with, {cx + 1, 1}));
    EXPECT_FALSE(black(with, {1, cy + 1}));

    toggle(false);
    ASSERT_TRUE(pump_until([&] {
        const wxImage img = drawing->back_buffer().ConvertToImage();
        // All four points must be clear again, so both lines have to go, not just one.
        return std::none_of(on_lines.begin(), on_lines.end(), [&](wxPoint p) { return black(img, p); });
    }, std::chrono::milliseconds(5000)));
}

}  // namespace
}  // namespace zov::test
