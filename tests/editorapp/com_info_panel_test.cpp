// The command properties panel in the editor built in the test process: the fields, indicators and the
// ticked event-type box of a command; event-type clicks as one undo step each (and none for the ticked
// box); the name typed with Enter and through "set comand name" cut to 29; the kind dialogs answered in
// their modal runs (rows, kind, OK and Cancel, undo); the index past the end showing an empty record
// with nothing usable, an empty list usable on slot 0; the panel on the command page refreshing it, and
// its controls in their rows and columns on the screen.
#include "editorapp/editor_fixture.h"

#include <cstring>
#include <vector>

#include <wx/uiaction.h>

#include "commands/ComInfoPanel.h"
#include "commands/CommandDialogs.h"
#include "commands/CommandPages.h"
#include "dialogs/SingleValueDialogs.h"
#include "document/Text.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/ModalAnswerer.h"

namespace zov::test {
namespace {

using Kind = ComInfoPanel::Kind;

// The panel stands on a frame of its own, apart from the main frame of the base fixture, so a test
// can drive it without the command page. Commands 1 to 3 are filled and command 2 is current. Two
// tests leave this panel aside and use the one the command page built.
struct ComInfoPanelTest : EditorAppFixture {
    ComInfoPanel* panel = nullptr;
    int refreshes = 0;

    void SetUp() override {
        EditorAppFixture::SetUp();
        AppData& a = A();
        a.command_count = 3;
        a.current_command = 2;
        set_name(a.commands[1].name, "eins");
        set_name(a.commands[2].name, "Pumpe");
        a.commands[2].key_code = 0x1234;
        // The kind sits in bits 24 to 27 (0x02000000 is internal), the event type above the number
        // (0x00100000 is "key down"), and the number in the low bits, here 5. The expected words
        // below are all read this way.
        a.commands[2].code_word = 0x02100005;  // function 5 on "key down"
        set_field_text(a.commands[2].text, "setbit (12,3)");
        set_field_text(a.commands[2].file, "setbit (12,3)");
        // The numbers match the text "setbit (12,3)", so a dialog that composes this text again
        // from p1 and p2 gives the same string.
        a.commands[2].p1 = 12;
        a.commands[2].p2 = 3;
        set_name(a.commands[3].name, "drei");
        a.commands[3].code_word = 0x01000004;  // system 4, "disable"
        page = new wxFrame(nullptr, wxID_ANY, "com", wxPoint(0, 0), wxSize(500, 400));
        panel = new ComInfoPanel(page);
        // The panel calls this hook after an edit or a dialog. The hook itself has to refresh the
        // panel, or the tests would read stale fields; the counter shows whether a cancelled
        // dialog ran it too. A direct panel->refresh() in a test is not counted.
        panel->set_page_refresh([this] {
            ++refreshes;
            panel->refresh();
        });
        page->Show();
    }
    // The check runs first, so a scripted dialog that never opened is reported for this test. The
    // frame takes the panel with it as its child, and it goes before the base fixture is torn
    // down.
    void TearDown() override {
        answerer().check_all_answered();
        page->Destroy();
        EditorAppFixture::TearDown();
    }

    // This is a reference to the live record, not a copy. A test that compares before and after
    // must therefore copy it into a CommandRecord first.
    CommandRecord& cmd(int i) { return A().commands[static_cast<std::size_t>(i)]; }
    // The handler runs inside this call, so when it opens a dialog, send returns only after the
    // modal run has ended. The event goes straight to the handler and also arrives when the
    // control is disabled, which the test past the end relies on.
    static void send(wxWindow* w, wxEventType type) {
        wxCommandEvent e(type, w->GetId());
        e.SetEventObject(w);
        // A real checkbox click carries the new state in the event's int, which is what
        // IsChecked() reads; without this line a handler would see every click as an untick.
        if (auto* box = dynamic_cast<wxCheckBox*>(w)) e.SetInt(box->GetValue());
        w->GetEventHandler()->ProcessEvent(e);
    }
    void click_box(int id) {
        wxCheckBox* b = panel->event_box(id);
        // SetValue sends no event of its own, so toggling and sending are two steps. On a ticked
        // box the handler thus meets an unticked control, as after a real click.
        b->SetValue(!b->GetValue());  // as a click toggles it
        send(b, wxEVT_CHECKBOX);
    }
    // Gives the id of the single ticked box, 0 when none is ticked and -1 when several are. With
    // 2161 and 2163 ticked, the value goes 0, 2161, -1, and a third ticked box leaves it at -1.
    // One comparison therefore also proves that the other boxes are clear.
    int ticked_box() const {
        int ticked = 0;
        for (int id = 2160; id <= 2166; ++id)
            if (panel->event_box(id)->GetValue()) ticked = ticked ? -1 : id;
        return ticked;
    }
    void enter_name(const wxString& text) {
        // ChangeValue sends no text event, unlike SetValue, so the text reaches the Enter handler
        // at its full length and the cut seen in the record is the handler's work.
        panel->name_field()->ChangeValue(text);
        send(panel->name_field(), wxEVT_TEXT_ENTER);
    }

    wxFrame* page = nullptr;
};

TEST_F(ComInfoPanelTest, FieldsIndicatorsAndTheTickedBoxShowTheCurrentCommand) {
    EXPECT_EQ(panel->index_field()->GetValue(), "2");
    EXPECT_EQ(panel->name_field()->GetValue(), "Pumpe");
    // Mode is the code word in hexadecimal with seven digits, so 0x02100005 loses its leading
    // zero. The key code has six digits, and 0x1234 becomes "001234".
    EXPECT_EQ(panel->mode_field()->GetValue(), "2100005");
    EXPECT_EQ(panel->code_field()->GetValue(), "001234");
    EXPECT_EQ(panel->com_field()->GetValue(), "setbit (12,3)");
    EXPECT_EQ(panel->para_field(0)->GetValue(), "12");
    EXPECT_EQ(panel->para_field(1)->GetValue(), "3");
    EXPECT_EQ(panel->para_field(2)->GetValue(), "0");
    EXPECT_TRUE(panel->kind_indicator(Kind::Internal)->GetValue());
    EXPECT_FALSE(panel->kind_indicator(Kind::System)->GetValue());
    EXPECT_FALSE(panel->kind_indicator(Kind::Internal)->IsEnabled()) << "indicators only show";
    EXPECT_EQ(ticked_box(), 2161);
    EXPECT_EQ(panel->event_box(2163)->GetLabel(), "key pressed");

    // Setting the index alone changes nothing on the screen; the panel reads the record when it is
    // refreshed.
    A().current_command = 3;
    panel->refresh();
    EXPECT_EQ(panel->name_field()->GetValue(), "drei");
    EXPECT_EQ(panel->mode_field()->GetValue(), "1000004");
    EXPECT_TRUE(panel->kind_indicator(Kind::System)->GetValue());
    EXPECT_FALSE(panel->kind_indicator(Kind::Internal)->GetValue());
    // The event type bits of 0x01000004 are zero, which is "disable" and has its own box, 2160. No
    // event type is thus a ticked box, not an empty column.
    EXPECT_EQ(ticked_box(), 2160);

    // Apart from the system kind 0x01000000, two event type bits are set: 0x00100000 and
    // 0x10000000. A box stands for one event type, so the combination ticks none, rather than
    // both.
    cmd(3).code_word = 0x11100000;  // "key down" and "at start"
    panel->refresh();
    EXPECT_EQ(ticked_box(), 0);

    cmd(3) = CommandRecord{};  // as "new comand" leaves it
    panel->refresh();
    EXPECT_EQ(panel->mode_field()->GetValue(), "0000000");
    EXPECT_EQ(panel->code_field()->GetValue(), "000000");
    EXPECT_EQ(ticked_box(), 2160);
}

TEST_F(ComInfoPanelTest, TheControlsStandInTheirRowsAndColumnsOnTheScreen) {
    // The panel the command page built, in the main frame large enough for every row.
    frame->SetClientSize(wxSize(640, 560));
    frame->Show();
    // A notebook shows only its selected page, so the panel has no place on the screen before
    // this.
    frame->notebook()->SetSelection(static_cast<int>(EditorPage::Com));
    // From here the fixture's pointer means the page's own panel. The panel on the separate frame
    // still exists and goes with that frame in TearDown.
    panel = frame->command_page()->info_panel();
    // Showing and laying out take some turns of the event loop. The last event-type box serves as
    // the sign that the panel is up; rectangles read earlier would mean nothing.
    ASSERT_TRUE(pump_until([&] { return panel->event_box(2166)->IsShownOnScreen(); }));
    // Screen coordinates let controls be compared whatever their parent window is.
    const auto r = [](wxWindow* w) { return w->GetScreenRect(); };
    // GetRight and GetBottom name the last pixel inside, so a control ending at x 99 is left of
    // one starting at 100. The two vertical tests require the controls to overlap in height, which
    // is what puts them in one row. The helper above looks at the vertical order alone.
    const auto left_of = [&](wxWindow* a, wxWindow* b) {
        return r(a).GetRight() < r(b).GetLeft() && r(a).GetTop() < r(b).GetBottom() && r(b).GetTop() < r(a).GetBottom();
    };
    const auto above = [&](wxWindow* a, wxWindow* b) { return r(a).GetBottom() < r(b).GetTop(); };

    std::vector<wxWindow*> all = {panel->index_field(), panel->name_field(), panel->mode_field(), panel->code_field(),
                                  panel->text_field(), panel->com_field(), panel->name_button()};
    for (int i = 0; i < 4; ++i) all.push_back(panel->para_field(i));
    for (Kind k : {Kind::System, Kind::External, Kind::Internal, Kind::Condition}) {
        all.push_back(panel->kind_button(k));
        all.push_back(panel->kind_indicator(k));
    }
    for (int id = 2160; id <= 2166; ++id) all.push_back(panel->event_box(id));
    for (wxWindow* w : all) {
        EXPECT_GT(r(w).width, 0) << w->GetLabel();
        EXPECT_GT(r(w).height, 0) << w->GetLabel();
        EXPECT_TRUE(r(panel).Contains(r(w))) << w->GetLabel();
    }
    // Row 0: index, name, "name"; row 1: mode, code; then text, com and the four parameters.
    EXPECT_TRUE(left_of(panel->index_field(), panel->name_field()));
    EXPECT_TRUE(left_of(panel->name_field(), panel->name_button()));
    EXPECT_TRUE(left_of(panel->mode_field(), panel->code_field()));
    EXPECT_TRUE(above(panel->index_field(), panel->mode_field()));
    EXPECT_TRUE(above(panel->mode_field(), panel->text_field()));
    EXPECT_TRUE(above(panel->text_field(), panel->com_field()));
    EXPECT_TRUE(above(panel->com_field(), panel->para_field(0)));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(left_of(panel->para_field(i), panel->para_field(i + 1))) << i;
    // The text field starts under the mode field and ends under the "name" button, so equal edges
    // prove the span without naming any pixel widths.
    EXPECT_EQ(r(panel->text_field()).GetLeft(), r(panel->mode_field()).GetLeft());
    EXPECT_EQ(r(panel->text_field()).GetRight(), r(panel->name_button()).GetRight()) << "over seven columns";
    // Below: the kind rows beside the event-type boxes, each column in its order.
    const Kind kinds[] = {Kind::System, Kind::External, Kind::Internal, Kind::Condition};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(above(panel->para_field(0), panel->kind_indicator(kinds[i])));
        EXPECT_TRUE(left_of(panel->kind_indicator(kinds[i]), panel->kind_button(kinds[i]))) << i;
        // The kind rows and the box rows need not line up, so left_of with its overlap in height
        // would be too strict here; only the horizontal order is compared.
        EXPECT_LT(r(panel->kind_button(kinds[i])).GetRight(), r(panel->event_box(2160)).GetLeft()) << i;
        if (i) {
            EXPECT_TRUE(above(panel->kind_button(kinds[i - 1]), panel->kind_button(kinds[i]))) << i;
        }
    }
    for (int id = 2161; id <= 2166; ++id) EXPECT_TRUE(above(panel->event_box(id - 1), panel->event_box(id))) << id;
}

TEST_F(ComInfoPanelTest, EventTypeClicksReplaceTheTriggerAsOneUndoStepEach) {
    click_box(2162);  // "key up" on "key down"
    // Only the event type part changes, 0x001 to 0x002 in the upper digits; the internal kind and
    // function number 5 stay.
    EXPECT_EQ(cmd(2).code_word, 0x02200005u);
    EXPECT_EQ(undo_steps(), 1);
    EXPECT_EQ(ticked_box(), 2162);

    // click_box has just unticked the box, so the handler must tick it again. A plain toggle would
    // leave the command with no box ticked and the panel out of step with its record.
    click_box(2162);  // the ticked box: re-ticked, nothing recorded
    EXPECT_EQ(cmd(2).code_word, 0x02200005u);
    EXPECT_EQ(undo_steps(), 1);
    EXPECT_EQ(ticked_box(), 2162);

    home->undo()->undo();
    // Undo changes the data behind the panel's back here, so the boxes follow only after this
    // refresh.
    panel->refresh();
    EXPECT_EQ(cmd(2).code_word, 0x02100005u) << "one undo brings key down back";
    EXPECT_EQ(ticked_box(), 2161);

    click_box(2160);  // "disable"
    EXPECT_EQ(cmd(2).code_word, 0x02000005u);
    EXPECT_EQ(ticked_box(), 2160);
    EXPECT_EQ(std::string(field_text(cmd(2).name)), "Pumpe");
    EXPECT_EQ(std::string(field_text(cmd(1).name)), "eins") << "only the current command";
}

TEST_F(ComInfoPanelTest, NamesAreCutTo29ByEnterAndByTheDialog) {
    // Forty characters: 26 letters, 10 digits and 4 capitals. The first 29 end in "012".
    const wxString forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    enter_name(forty);
    EXPECT_EQ(std::string(field_text(cmd(2).name)), forty.Left(29).ToStdString());
    EXPECT_EQ(undo_steps(), 1);
    // The field now refuses a 30th character typed on the keyboard.
    panel->name_field()->ChangeValue(forty.Left(28));
    // The simulator types into whatever window has the keyboard focus, so the test must wait for
    // the focus before it sends keys. With 28 characters already in the field, "X" fits as the
    // 29th, and "Y" and "Z" must be refused.
    panel->name_field()->SetFocus();
    panel->name_field()->SetInsertionPointEnd();
    ASSERT_TRUE(pump_until([&] { return panel->name_field()->HasFocus(); }));
    wxUIActionSimulator input;
    input.Text("XYZ");
    ASSERT_TRUE(pump_until([&] { return panel->name_field()->GetValue().length() >= 29; }));
    // The wait above ends as soon as 29 characters are there. These extra turns give a late "Y" or
    // "Z" the time to arrive, or the comparison could pass too early.
    for (int i = 0; i < 20; ++i) pump();
    EXPECT_EQ(panel->name_field()->GetValue(), forty.Left(28) + "X");
    // A longer text that reaches the field at once is cut, not dropped.
    panel->name_field()->SetValue(forty);
    EXPECT_EQ(panel->name_field()->GetValue(), forty.Left(29));

    enter_name(wxString(L"Gr\u00fc\u00dfe \u20ac"));  // ISO 8859-1 letters kept, the euro sign has no byte
    // The literal is split because a hexadecimal escape swallows every hex digit after it: "\xdfe"
    // would be read as one escape.
    EXPECT_EQ(std::string(field_text(cmd(2).name)), "Gr\xfc\xdf" "e _");

    // The answer must be queued before the button event, because the event does not return while
    // the dialog is open.
    answerer().expect_title("set comand name", [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovTextEntryDialog&>(d.dialog());
        EXPECT_EQ(dialog.field()->GetValue(), wxString::FromUTF8("Gr\xc3\xbc\xc3\x9f" "e _"));
        d.type(dialog.field(), forty);
        d.ok();
    });
    send(panel->name_button(), wxEVT_BUTTON);
    EXPECT_EQ(std::string(field_text(cmd(2).name)), forty.Left(29).ToStdString());
    // The three steps are the two names taken with Enter and this dialog. The typing on the
    // keyboard and the SetValue above changed only the field and recorded nothing.
    EXPECT_EQ(undo_steps(), 3);

    answerer().expect_title("set comand name", [&](DialogDriver& d) {
        d.type(dynamic_cast<zovTextEntryDialog&>(d.dialog()).field(), "other");
        d.cancel();
    });
    send(panel->name_button(), wxEVT_BUTTON);
    EXPECT_EQ(std::string(field_text(cmd(2).name)), forty.Left(29).ToStdString());
    EXPECT_EQ(undo_steps(), 3);
}

TEST_F(ComInfoPanelTest, ExternalPutsItsKindInTheRecordAndCancelTakesItBackUnrecorded) {
    A().current_command = 3;  // system 4, "disable"
    panel->refresh();
    const CommandRecord system = cmd(3);
    answerer().expect_title("set external command", [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<ComParaEntryDialog&>(d.dialog());
        // The kind is exchanged, 0x01 for 0x04, while number 4 and the empty event type are kept.
        EXPECT_EQ(dialog.get_command().code_word, 0x04000004u) << "the dialog gets the external kind";
        EXPECT_EQ(cmd(3).code_word, 0x04000004u) << "so does the live record while the dialog is open";
        d.type(dialog.path_field(), "/opt/prog");
        d.cancel();
    });
    send(panel->kind_button(Kind::External), wxEVT_BUTTON);
    // Comparing the whole record also catches a path or text left behind by the cancelled dialog,
    // which a look at the code word would miss.
    EXPECT_EQ(std::memcmp(&cmd(3), &system, sizeof system), 0) << "Cancel leaves the system command as it was";
    EXPECT_EQ(undo_steps(), 0);
    EXPECT_TRUE(panel->kind_indicator(Kind::System)->GetValue());
    EXPECT_FALSE(panel->kind_indicator(Kind::External)->GetValue());

    answerer().expect_title("set external command", [&](DialogDriver& d) {
        d.type(dynamic_cast<ComParaEntryDialog&>(d.dialog()).path_field(), "/opt/prog");
        d.ok();
    });
    send(panel->kind_button(Kind::External), wxEVT_BUTTON);
    EXPECT_EQ(cmd(3).code_word, 0x04000004u);
    EXPECT_EQ(std::string(field_text(cmd(3).file)), "/opt/prog");
    EXPECT_EQ(panel->text_field()->GetValue(), "/opt/prog");
    EXPECT_TRUE(panel->kind_indicator(Kind::External)->GetValue());
    EXPECT_FALSE(panel->kind_indicator(Kind::System)->GetValue());
    EXPECT_EQ(undo_steps(), 1);
    home->undo()->undo();
    // The record already has the external kind while the dialog is open. The undo state must
    // therefore be the one from before that change; one taken at OK would bring back 0x04000004.
    EXPECT_EQ(std::memcmp(&cmd(3), &system, sizeof system), 0) << "the undo step holds the system command";
    // One refresh for Cancel and one for OK; the undo called directly on home adds none.
    EXPECT_EQ(refreshes, 2);
}

TEST_F(ComInfoPanelTest, EachEntryDialogOffersItsRowsAndKindAndCancelChangesNothing) {
    struct Case {
        Kind button;
        const char* title;
        unsigned rows;
        std::uint32_t kind;
    };
    const AppData& a = A();
    const Case cases[] = {
        {Kind::Internal, "set internal command", 33, 0x2000000},
        {Kind::System, "set system command", 9, 0x1000000},
        {Kind::Condition, "set command condition", 10, 0x8000000},
    };
    // In the same order as the cases, since the loop walks both side by side.
    const wxString* tables[] = {a.FunctionNames.data(), a.SystemCommandNames.data(), a.ConditionNames.data()};
    const CommandRecord before = cmd(2);
    int i = 0;
    for (const Case& c : cases) {
        const wxString* table = tables[i++];
        answerer().expect_title(c.title, [&](DialogDriver& d) {
            auto& dialog = dynamic_cast<zovCommandEntryDialog&>(d.dialog());
            EXPECT_EQ(dialog.GetParent(), page) << c.title;
            ASSERT_EQ(dialog.row_list()->GetCount(), c.rows) << c.title;
            EXPECT_EQ(dialog.row_list()->GetString(0), table[0]) << c.title;
            EXPECT_EQ(dialog.row_list()->GetString(c.rows - 1), table[c.rows - 1]) << c.title;
            EXPECT_EQ(dialog.get_command().code_word & CommandKind::kMask, c.kind) << c.title;
            // The number 5 of 0x02100005 is carried over whatever kind the dialog offers, and all
            // three tables are long enough to have a row 5.
            EXPECT_EQ(dialog.row_list()->GetSelection(), 5) << "the command's number preselected";
            // This is the difference to the external dialog: here the new kind lives only in the
            // dialog's copy until OK.
            EXPECT_EQ(cmd(2).code_word, 0x02100005u) << "the live record keeps its kind";
            d.cancel();
        });
        send(panel->kind_button(c.button), wxEVT_BUTTON);
        EXPECT_EQ(std::memcmp(&cmd(2), &before, sizeof before), 0) << c.title;
        EXPECT_EQ(undo_steps(), 0) << c.title;
        EXPECT_EQ(A().edit_context, EditContext::None);
    }
    EXPECT_EQ(refreshes, 3) << "Cancel refreshes the page too";
}

TEST_F(ComInfoPanelTest, InternalOnAConditionMakesAFunctionWithTheDialogsNumberAndTexts) {
    cmd(2).code_word = 0x08100003;  // condition 3 on "key down"
    set_field_text(cmd(2).text, "old text");
    set_field_text(cmd(2).file, "old file");
    panel->refresh();
    ASSERT_TRUE(panel->kind_indicator(Kind::Condition)->GetValue());
    const CommandRecord condition = cmd(2);

    answerer().expect_title("set internal command", [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovCommandEntryDialog&>(d.dialog());
        // Selecting a row from code sends no event, so the list event is built by hand for the
        // dialog to compose the text.
        dialog.row_list()->SetSelection(2);  // "setbit(int index, int bit)"
        wxCommandEvent e(wxEVT_LISTBOX, dialog.row_list()->GetId());
        e.SetEventObject(dialog.row_list());
        e.SetInt(2);
        dialog.row_list()->ProcessWindowEvent(e);
        d.ok();
    });
    send(panel->kind_button(Kind::Internal), wxEVT_BUTTON);
    // From 0x08100003: the kind goes from 0x08 to 0x02, the number from 3 to 2, and 0x00100000
    // stays.
    EXPECT_EQ(cmd(2).code_word, 0x02100002u) << "bit 25 set, bit 27 clear, number 2, trigger kept";
    // The old texts are replaced in both fields by the row's name with the record's own p1 and p2,
    // 12 and 3.
    EXPECT_EQ(std::string(field_text(cmd(2).text)), "setbit (12,3)");
    EXPECT_EQ(std::string(field_text(cmd(2).file)), "setbit (12,3)");
    EXPECT_EQ(cmd(2).p1, 12u);
    EXPECT_EQ(cmd(2).p2, 3u);
    EXPECT_EQ(std::string(field_text(cmd(2).name)), "Pumpe");
    EXPECT_EQ(panel->mode_field()->GetValue(), "2100002");
    EXPECT_EQ(panel->com_field()->GetValue(), "setbit (12,3)");
    EXPECT_TRUE(panel->kind_indicator(Kind::Internal)->GetValue());
    EXPECT_FALSE(panel->kind_indicator(Kind::Condition)->GetValue());
    EXPECT_EQ(ticked_box(), 2161);
    EXPECT_EQ(undo_steps(), 1);

    home->undo()->undo();
    EXPECT_EQ(std::memcmp(&cmd(2), &condition, sizeof condition), 0) << "one undo brings the condition back";
}

TEST_F(ComInfoPanelTest, OnTheCommandPageAnEditRefreshesThePage) {
    // The panel the page built runs the page's refresh: the page's undo button comes alive.
    ComMenue* com = frame->command_page();
    ComInfoPanel* own = com->info_panel();
    com->refresh_page(false);
    ASSERT_EQ(A().current_command, 2);
    EXPECT_FALSE(com->command_panel()->undo->IsEnabled());
    // click_box works on the fixture's separate panel, so the box of the page's panel is ticked
    // and sent by hand.
    wxCheckBox* up = own->event_box(2162);
    up->SetValue(true);
    send(up, wxEVT_CHECKBOX);
    EXPECT_EQ(cmd(2).code_word, 0x02200005u);
    EXPECT_TRUE(com->command_panel()->undo->IsEnabled());
    EXPECT_EQ(own->mode_field()->GetValue(), "2200005");
}

TEST_F(ComInfoPanelTest, PastTheEndShowsAnEmptyRecordThatNothingEdits) {
    // With three commands, slot 4 is one past the last. Old content is put there on purpose: an
    // empty display then proves that the panel does not read the slot.
    set_name(cmd(4).name, "left behind");  // a former last command still in the slot
    cmd(4).code_word = 0x02100001;
    A().current_command = 4;
    panel->refresh();
    EXPECT_EQ(panel->index_field()->GetValue(), "4");
    EXPECT_EQ(panel->name_field()->GetValue(), "");
    EXPECT_EQ(panel->mode_field()->GetValue(), "0000000");
    EXPECT_EQ(ticked_box(), 2160);
    EXPECT_FALSE(panel->name_field()->IsEnabled());
    EXPECT_FALSE(panel->name_button()->IsEnabled());
    for (Kind k : {Kind::System, Kind::External, Kind::Internal, Kind::Condition})
        EXPECT_FALSE(panel->kind_button(k)->IsEnabled());
    for (int id = 2160; id <= 2166; ++id) EXPECT_FALSE(panel->event_box(id)->IsEnabled());

    // Events that reach the handlers anyway write nothing: with a full list this slot is the copy buffer.
    const CommandRecord slot = cmd(4);
    click_box(2162);
    enter_name("x");
    // No answer is queued for any of these buttons; the handlers have to return before they build
    // a dialog.
    send(panel->name_button(), wxEVT_BUTTON);  // no dialog may open
    for (Kind k : {Kind::System, Kind::External, Kind::Internal, Kind::Condition})
        send(panel->kind_button(k), wxEVT_BUTTON);
    EXPECT_EQ(std::memcmp(&cmd(4), &slot, sizeof slot), 0);
    EXPECT_EQ(undo_steps(), 0);

    // An empty list: slot 0 shown and usable.
    A().command_count = 0;
    // Index 0 lies past the end of an empty list too, but it is the one such index that stays
    // usable, so a first command can be edited.
    A().current_command = 0;
    panel->refresh();
    EXPECT_TRUE(panel->name_field()->IsEnabled());
    EXPECT_TRUE(panel->event_box(2161)->IsEnabled());
    click_box(2161);
    // Only the event type is written into the empty record: kind and number remain zero.
    EXPECT_EQ(cmd(0).code_word, 0x00100000u);
    EXPECT_EQ(cmd(2).code_word, 0x02100005u);
}

}  // namespace
}  // namespace zov::test
