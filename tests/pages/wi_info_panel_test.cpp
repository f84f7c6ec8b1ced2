// The window properties panel on a fixture application with the drawing window and the undo store:
// typed fields (snapped positions and sizes, lenient numbers, held index and fifo, cut names and
// texts), the enable rule, the dialog openers with their titles, codes and neighbour values, previews
// then Cancel or OK, the colour pickers and the undo recorder the drawing window calls.
//
// The dialogs preview through the editor's own drawing window (info_panel_fixture.h).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <wx/spinctrl.h>

#include "dialogs/ModeEntryDialogs.h"
#include "dialogs/NumberEntryDialogs.h"
#include "dialogs/PictureFileDialog.h"
#include "dialogs/SingleValueDialogs.h"
#include "dialogs/WinZoomDialog.h"
#include "dialogs/zovColourDialog.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "pages/WiInfoPanel.h"
#include "pages/info_panel_fixture.h"

namespace zov::test {
namespace {

// Each test starts with window 2 current and a panel already built on it. A test changes the
// record directly, types into a field or scripts a dialog, then reads the record and the undo
// count back.
struct WiInfoPanelTest : InfoPanelFixture<WiInfoPanel> {
    void SetUp() override {
        EditorFixture::SetUp();
        // A failed load ends SetUp here, and googletest then skips the test body, so no test runs
        // on an empty document.
        ASSERT_TRUE(load_application("ZovClasses/fixtures/apps/windows_keys.ndat"));
        // Chosen before the panel is built. A test that changes the current window later has to
        // call panel->refresh() itself.
        A().current_window = 2;  // "Bevel raised" 10, 10, 200 x 120
        make_panel();
    }

    // A live reference, not a copy, so a value read through it is what a field or a preview has
    // just written. Index 0 is the application area, and the windows start at 1.
    WindowRecord& win(int i) { return element(i); }
};

TEST_F(WiInfoPanelTest, TypedFieldsSnapReadLenientlyAndRecordOneStepEach) {
    // Each row gives the field, the snap bits, the typed text, the member it lands in and the
    // value kept. At raster 5, 12 goes down to 10 and 13 up to 15. Text is read up to the first
    // character that is not part of a number, so "13abc" is 13 and then 15, while "abc" is 0.
    // Group, layer and fifo stay unrounded even with all four snap bits set, and fifo is held to
    // 0..7.
    const TypedRow rows[] = {
        {"x 11 at raster 5", &WiInfoPanel::x_field, SnapMask::kX, "11", &WindowRecord::x, 10},
        {"x 12: the nearest raster point", &WiInfoPanel::x_field, SnapMask::kX, "12", &WindowRecord::x, 10},
        {"x 202", &WiInfoPanel::x_field, SnapMask::kX, "202", &WindowRecord::x, 200},
        {"x 13", &WiInfoPanel::x_field, SnapMask::kX, "13", &WindowRecord::x, 15},
        {"x without the bit", &WiInfoPanel::x_field, SnapMask::kY, "11", &WindowRecord::x, 11},
        {"y 13", &WiInfoPanel::y_field, SnapMask::kY, "13", &WindowRecord::y, 15},
        {"width 12abc", &WiInfoPanel::width_field, SnapMask::kWidth, "12abc", &WindowRecord::width, 10},
        {"width 13abc", &WiInfoPanel::width_field, SnapMask::kWidth, "13abc", &WindowRecord::width, 15},
        {"height abc", &WiInfoPanel::height_field, 0xF, "abc", &WindowRecord::height, 0},
        {"group unsnapped", &WiInfoPanel::group_field, 0xF, "12abc", &WindowRecord::group, 12},
        {"group abc", &WiInfoPanel::group_field, 0xF, "abc", &WindowRecord::group, 0},
        {"layer unsnapped", &WiInfoPanel::layer_field, 0xF, "13", &WindowRecord::layer, 13},
        {"fifo held to the dialog's range", &WiInfoPanel::fifo_field, 0xF, "12", &WindowRecord::fifo_number, 7},
        {"fifo below", &WiInfoPanel::fifo_field, 0xF, "-3", &WindowRecord::fifo_number, 0},
        {"fifo unsnapped", &WiInfoPanel::fifo_field, 0xF, "6", &WindowRecord::fifo_number, 6},
    };
    expect_typed_rows(rows, 2);
}

// Both texts are longer than what is kept, so the cut itself is tested. An entry that was cut
// still counts as one undo step.
TEST_F(WiInfoPanelTest, NamesKeep29AndTexts199) {
    enter(panel->name_field(), wxString(std::string(40, 'n')));
    EXPECT_EQ(field_text(win(2).name), std::string(29, 'n'));
    enter(panel->text_field(), wxString(std::string(250, 't')));
    EXPECT_EQ(field_text(win(2).text), std::string(199, 't'));
    EXPECT_EQ(undo->undo_steps(), 2);
}

TEST_F(WiInfoPanelTest, IndexFieldIsHeldToTheTable) {
    const struct {
        const char* typed;
        std::int32_t expected;
    } rows[] = {{"0", 1}, {"500", 8}, {"-4", 1}, {"5", 5}, {"abc", 1}};
    // The fixture has eight windows, so 500 ends on 8. "abc" reads as 0 and is then raised to 1,
    // since slot 0 cannot be chosen here.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        enter(panel->index_field(), r.typed);
        EXPECT_EQ(A().current_window, r.expected);
        // The field must show the held number, not the typed one, and the other fields must follow
        // to the window it names.
        EXPECT_EQ(panel->index_field()->GetValue(), wxString::Format("%d", r.expected));
        EXPECT_EQ(panel->x_field()->GetValue(), wxString::Format("%d", win(r.expected).x));
    }
    // Choosing another window changes no record, so there is nothing to undo.
    EXPECT_EQ(undo->undo_steps(), 0);
}

TEST_F(WiInfoPanelTest, EnableRuleAndNoCurrentWindow) {
    for (int p = 0; p < WiInfoPanel::kPropertyCount; ++p)
        EXPECT_TRUE(panel->button(static_cast<WiInfoPanel::Property>(p))->IsEnabled()) << p;
    // A terminal window: "text" off, the rest on.
    A().current_window = 8;
    // The index was set behind the panel's back, so the buttons keep their old state until this
    // call.
    panel->refresh();
    for (int p = 0; p < WiInfoPanel::kPropertyCount; ++p) {
        const auto prop = static_cast<WiInfoPanel::Property>(p);
        // One comparison covers both directions: Text must be off and each other property on.
        EXPECT_EQ(panel->button(prop)->IsEnabled(), prop != WiInfoPanel::Property::Text) << p;
    }
    // No windows: every button off, the fields show the application area and an Enter changes nothing.
    A().window_count = 0;
    // With no windows the index has to be 0 as well, which makes the panel show slot 0.
    A().current_window = 0;
    panel->refresh();
    for (int p = 0; p < WiInfoPanel::kPropertyCount; ++p)
        EXPECT_FALSE(panel->button(static_cast<WiInfoPanel::Property>(p))->IsEnabled()) << p;
    EXPECT_EQ(panel->width_field()->GetValue(), "640");
    EXPECT_EQ(panel->height_field()->GetValue(), "480");
    // The fields stay enabled without a window, so it is the Enter handling that has to refuse the
    // change, as the next lines check.
    EXPECT_TRUE(panel->x_field()->IsEnabled());
    // A copy, not a reference, so that the byte comparison below has the old state to compare
    // with.
    const WindowRecord area = win(0);
    enter(panel->x_field(), "77");
    enter(panel->name_field(), "other");
    EXPECT_EQ(std::memcmp(&win(0), &area, sizeof area), 0);
    EXPECT_EQ(undo->undo_steps(), 0);
    EXPECT_EQ(A().pending_change, PendingChange::None);
    // Nor does an opener (the window detail view may call one).
    panel->on_set_x();
    // The opener was called directly, past its disabled button, and still must not bring up a
    // dialog.
    EXPECT_EQ(dialogs.answered(), 0);
}

TEST_F(WiInfoPanelTest, CheckBoxesSetBothFlags) {
    EXPECT_FALSE(A().fix_selection);
    EXPECT_FALSE(A().show_alternate);
    panel->move_content_box()->SetValue(true);
    // In wxWidgets SetValue() changes the box without sending an event, so the click is sent by
    // hand to reach the panel's handler.
    wxCommandEvent e(wxEVT_CHECKBOX, panel->move_content_box()->GetId());
    e.SetEventObject(panel->move_content_box());
    panel->move_content_box()->GetEventHandler()->ProcessEvent(e);
    EXPECT_TRUE(A().move_content);
    // Ticking this box must leave the neighbouring selection flag alone and record no undo step.
    EXPECT_FALSE(A().fix_selection);
    EXPECT_EQ(undo->undo_steps(), 0);
    const bool shown = A().show_selection;
    // The expected result is the opposite of the flag's value just before, so the check does not
    // depend on how the flag starts.
    toggle_selection(A(), [this] { drawing->redraw_all(); });
    EXPECT_NE(A().show_selection, shown);
}

TEST_F(WiInfoPanelTest, XOpenerTitleCodesPreviewsAndCancel) {
    A().raster_size = 10;
    A().snap_mask = SnapMask::kX;
    const WindowRecord before = win(2);
    // The script is registered before press(), because it has to be waiting when the dialog opens.
    // Its checks run while the dialog is up and see the previews in the record. The checks after
    // press() see the state once the dialog has closed.
    dialogs.expect_title("set window X start", [&](DialogDriver& d) {
        EXPECT_EQ(A().edit_context, EditContext::WindowX);
        EXPECT_EQ(A().edit_axis, EditAxis::X);
        EXPECT_EQ(win(2).x, 10);  // opening wrote nothing
        d.click(d.button("+raster"));
        EXPECT_EQ(win(2).x, 20);
        d.click(d.button("+raster"));
        EXPECT_EQ(win(2).x, 30);
        d.cancel();
    });
    press(WiInfoPanel::Property::X);
    // Compares the whole record, so a preview that touched another member and was not put back
    // would show up too.
    EXPECT_EQ(std::memcmp(&win(2), &before, sizeof before), 0);
    EXPECT_EQ(undo->undo_steps(), 0);
    // Closing resets the context to None, but the axis keeps the last dialog's value. The next
    // opener therefore has to set its own axis before it rounds anything.
    EXPECT_EQ(A().edit_context, EditContext::None);
    EXPECT_EQ(A().edit_axis, EditAxis::X);
    // Two previews and a Cancel leave the count at one, so a page refresh at each preview would
    // fail here.
    EXPECT_EQ(page_refreshes, 1);
}

TEST_F(WiInfoPanelTest, TheFirstRoundingIsTheDialogsOwnAxis) {
    // Only width snapping: a width dialog, then an x dialog on x 23 shows 23 and OK stores 23.
    A().raster_size = 10;
    // The width dialog runs first so that the axis left behind is the width. If the x dialog
    // rounded by that leftover axis, its 23 would show as 20.
    A().snap_mask = SnapMask::kWidth;
    win(2).x = 23;
    dialogs.expect_title("set window width", [](DialogDriver& d) { d.ok(); });
    press(WiInfoPanel::Property::Width);
    dialogs.expect_title("set window X start", [&](DialogDriver& d) {
        EXPECT_EQ(d.find<wxTextCtrl>()->GetValue(), "23");
        d.ok();
    });
    press(WiInfoPanel::Property::X);
    EXPECT_EQ(win(2).x, 23);
    // With x snapping the x dialog rounds at once.
    A().snap_mask = SnapMask::kX;
    dialogs.expect_title("set window X start", [&](DialogDriver& d) {
        EXPECT_EQ(d.find<wxTextCtrl>()->GetValue(), "20");
        // 20 + 1 is 21, which rounds back to 20 at raster 10, so the step does not move the value.
        d.click(d.button("+1"));
        d.ok();
    });
    press(WiInfoPanel::Property::X);
    EXPECT_EQ(win(2).x, 20);
    // Three dialogs closed with OK make three steps, although the first two stored the value that
    // was already there.
    EXPECT_EQ(undo->undo_steps(), 3);
}

TEST_F(WiInfoPanelTest, TypedValuesAreHeldToWhatTheirFileColumnsStore) {
    const struct {
        const char* what;
        wxTextCtrl* (WiInfoPanel::*field)() const;
        const char* typed;
        std::int32_t WindowRecord::*target;
        std::int32_t kept;
        bool said;  // a box gives the reason
    } rows[] = {
        {"x on the edge", &WiInfoPanel::x_field, "999999", &WindowRecord::x, 999999, false},
        {"x beyond", &WiInfoPanel::x_field, "1234567", &WindowRecord::x, 999999, true},
        {"x beyond 32 bits", &WiInfoPanel::x_field, "99999999999", &WindowRecord::x, 999999, true},
        {"y below", &WiInfoPanel::y_field, "-100000", &WindowRecord::y, -99999, true},
        {"height on the lower edge", &WiInfoPanel::height_field, "-99999", &WindowRecord::height, -99999, false},
        {"width beyond", &WiInfoPanel::width_field, "1000000", &WindowRecord::width, 999999, true},
        {"group beyond four places", &WiInfoPanel::group_field, "10000", &WindowRecord::group, 9999, true},
        {"layer below", &WiInfoPanel::layer_field, "-1000", &WindowRecord::layer, -999, true},
    };
    // Snapping is off so that only the limits act. With raster 5 the allowed 999999 would round to
    // 1000000 and leave the range.
    A().snap_mask = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The box has to be announced before the entry that raises it. Rows on the edge announce
        // none, as they are kept as typed.
        if (r.said) prompts.expect_box("cannot be stored", wxOK);
        enter((panel->*r.field)(), r.typed);
        EXPECT_EQ(win(2).*r.target, r.kept);
        EXPECT_EQ((panel->*r.field)()->GetValue(), wxString::Format("%d", r.kept));
        prompts.check_all_answered();
        // What the user sees is what a store keeps.
        bool clamped = false;
        // The formatter reports through the flag whether it had to cut a number, so a panel limit
        // wider than the file column fails here.
        AppData::format_window_line(win(2), &clamped);
        EXPECT_FALSE(clamped);
        // Takes the entry back so that the next row starts from the fixture's record again.
        undo->undo();
    }
    // An ASSERT, because back() on an empty list is undefined. The last box belongs to the last
    // row and must name both the typed value and the kept one.
    ASSERT_FALSE(prompts.asked.empty());
    EXPECT_TRUE(prompts.asked.back().Contains("layer -1000")) << prompts.asked.back();
    EXPECT_TRUE(prompts.asked.back().Contains("-999")) << prompts.asked.back();
}

TEST_F(WiInfoPanelTest, TheDialogsStepsSnapLikeTheTypedField) {
    // Raster 5 with x snapping: every step ends on the nearest raster point, halfway going up.
    A().raster_size = 5;
    A().snap_mask = SnapMask::kX | SnapMask::kWidth;
    win(2).x = 11;
    dialogs.expect_title("set window X start", [&](DialogDriver& d) {
        auto* field = d.find<wxTextCtrl>();
        const struct {
            const char* typed;
            const char* button;
            const char* shown;
        } steps[] = {{"7", "+raster", "10"}, {"12", "+raster", "15"}, {"11", "+1", "10"},
                     {"12", "+1", "15"},     {"204", "-1", "205"},    {"16", "-raster", "10"}};
        // The typed number goes into the step unrounded and only the sum is snapped: 7 + 5 = 12
        // gives 10, 204 - 1 = 203 gives 205. "12" with "+1" proves the order: 13 gives 15, while
        // rounding first would make 10 + 1 = 11 and show 10.
        for (const auto& s : steps) {
            SCOPED_TRACE(std::string(s.typed) + " " + s.button);
            d.type(field, s.typed);
            d.click(d.button(s.button));
            EXPECT_EQ(field->GetValue(), s.shown);
        }
        d.ok();
    });
    press(WiInfoPanel::Property::X);
    // OK stores the result of the last step, 16 - 5 = 11 rounded to 10.
    EXPECT_EQ(win(2).x, 10);
    win(2).width = 200;
    dialogs.expect_title("set window width", [&](DialogDriver& d) {
        auto* field = d.find<wxTextCtrl>();
        d.type(field, "9");
        d.click(d.button("+raster"));  // 14 -> 15
        EXPECT_EQ(field->GetValue(), "15");
        d.type(field, "7");
        d.click(d.button("+raster"));  // 12 -> 10
        EXPECT_EQ(field->GetValue(), "10");
        d.ok();
    });
    press(WiInfoPanel::Property::Width);
    EXPECT_EQ(win(2).width, 10);
}

TEST_F(WiInfoPanelTest, WindowOnesNeighboursAreTheApplicationAreaAndTheLastHasNoNext) {
    A().current_window = 1;
    panel->refresh();
    dialogs.expect_title("set window X start", [&](DialogDriver& d) {
        // Window 1 has no window before it, yet the button is on, because slot 0 serves as its
        // previous neighbour.
        EXPECT_TRUE(d.button("equal previous")->IsEnabled());
        d.click(d.button("previous right"));  // 0 + the application's width
        EXPECT_EQ(d.find<wxTextCtrl>()->GetValue(), "640");
        d.click(d.button("equal next"));  // window 2's x
        EXPECT_EQ(d.find<wxTextCtrl>()->GetValue(), "10");
        d.cancel();
    });
    press(WiInfoPanel::Property::X);
    A().current_window = 8;
    panel->refresh();
    dialogs.expect_title("set window height", [&](DialogDriver& d) {
        EXPECT_FALSE(d.button("equal next")->IsEnabled());
        d.click(d.button("equal previous"));  // window 7's height
        EXPECT_EQ(d.find<wxTextCtrl>()->GetValue(), "120");
        // The neighbour's value is already in the record before OK, as a preview.
        EXPECT_EQ(win(8).height, 120);
        d.ok();
    });
    press(WiInfoPanel::Property::Height);
    EXPECT_EQ(win(8).height, 120);
    // Undo returns to the 100 from before the dialog opened, not to the previewed 120, so the
    // step's old state must not be taken from a previewed record.
    undo->undo();
    EXPECT_EQ(win(8).height, 100);
}

TEST_F(WiInfoPanelTest, OkWithoutChangeRecordsOneStep) {
    const WindowRecord before = win(2);
    dialogs.expect_title("set window name", [](DialogDriver& d) { d.ok(); });
    press(WiInfoPanel::Property::Name);
    dialogs.expect_title("set fifo", [](DialogDriver& d) { d.ok(); });
    press(WiInfoPanel::Property::Fifo);
    // OK alone decides whether a step is recorded, not a difference in value, so an unchanged name
    // and fifo count as two.
    EXPECT_EQ(undo->undo_steps(), 2);
    EXPECT_EQ(std::memcmp(&win(2), &before, sizeof before), 0);
}

TEST_F(WiInfoPanelTest, ModeAndZoomPreviewsThenCancelRestoreEveryField) {
    const WindowRecord before = win(2);
    dialogs.expect_title("set window mode", [&](DialogDriver& d) {
        EXPECT_EQ(A().edit_context, EditContext::WindowMode);
        // A cast to a reference throws if another dialog came up, so the script cannot go on with
        // the wrong one.
        auto& dialog = dynamic_cast<zovWinModeEntryDialog&>(d.dialog());
        d.set_check(dialog.box("round corner"), true);
        d.set_check(dialog.box("activate terminal"), true);
        // The fixture's mode with bit 20 added for the round corner and bits 5 and 8 for the
        // terminal box, which sets two bits at once.
        EXPECT_EQ(win(2).mode, 0x20001014u | 0x100000u | 0x120u);
        d.escape();
    });
    press(WiInfoPanel::Property::Mode);
    dialogs.expect_title("set window text zoom", [&](DialogDriver& d) {
        EXPECT_EQ(A().edit_context, EditContext::WindowTextZoom);
        d.click(zovWinZoomDialog::kBiggerId);
        EXPECT_EQ(win(2).text_zoom, 11u);  // 10 in the fixture
        // The mode dialog was left by Escape and this one by its close box. Both ways out have to
        // restore the record just as Cancel does.
        d.close_box();
    });
    press(WiInfoPanel::Property::TextZoom);
    EXPECT_EQ(std::memcmp(&win(2), &before, sizeof before), 0);
    EXPECT_EQ(undo->undo_steps(), 0);
}

TEST_F(WiInfoPanelTest, ALayerPreviewsAtEveryPressAGroupOnlyOnOk) {
    dialogs.expect_title("set window layer", [&](DialogDriver& d) {
        EXPECT_EQ(A().edit_context, EditContext::WindowLayer);
        d.click(d.button("+1"));
        EXPECT_EQ(win(2).layer, 2);
        d.ok();
    });
    press(WiInfoPanel::Property::Layer);
    EXPECT_EQ(win(2).layer, 2);
    dialogs.expect_title("set window group", [&](DialogDriver& d) {
        // A group change has no preview context, so the record keeps 0 through both presses and
        // takes the 2 at OK. The layer above moves from 1 to 2 at the first press.
        EXPECT_EQ(A().edit_context, EditContext::None);
        d.click(d.button("+1"));
        d.click(d.button("+1"));
        EXPECT_EQ(win(2).group, 0);
        d.ok();
    });
    press(WiInfoPanel::Property::Group);
    EXPECT_EQ(win(2).group, 2);
    EXPECT_EQ(undo->undo_steps(), 2);
}

TEST_F(WiInfoPanelTest, BackgroundDialogStoresTextAndKind) {
    // Starts without a background kind, so the tick below adds exactly bit 22: 0x14 becomes
    // 0x400014.
    win(2).mode = 0x14;
    dialogs.expect_title("set window text mode", [&](DialogDriver& d) {
        EXPECT_EQ(A().edit_context, EditContext::WindowTextAndMode);
        auto& dialog = dynamic_cast<zovWinTextDialog&>(d.dialog());
        d.set_check(dialog.box("background image"), true);
        EXPECT_EQ(win(2).mode, 0x400014u);
        // The file dialog opens on top of the text dialog, so its answer must be ready before the
        // button is clicked.
        files.expect_open("Get Image file", ChosenFile{"/pics/face.xpm", 0});
        d.click(dialog.select_button());
        EXPECT_EQ(field_text(win(2).text), "/pics/face.xpm");
        d.ok();
    });
    press(WiInfoPanel::Property::Text);
    EXPECT_EQ(win(2).mode, 0x400014u);
    EXPECT_EQ(field_text(win(2).text), "/pics/face.xpm");
    // Kind and text were both changed in one dialog and must come back with one undo.
    EXPECT_EQ(undo->undo_steps(), 1);
}

TEST_F(WiInfoPanelTest, ColourPickerShowsLiveAndCancelRestores) {
    const std::uint32_t before = win(2).field_colour;  // 0x00c08040
    dialogs.expect_title("select fieldcolor", [&](DialogDriver& d) {
        auto& chooser = dynamic_cast<zovColourDialog&>(d.dialog());
        // The record keeps colours as 0x00BBGGRR, so 0x00c08040 is red 0x40, green 0x80 and blue
        // 0xC0.
        EXPECT_EQ(chooser.GetColourData().GetColour(), wxColour(0x40, 0x80, 0xC0));
        // Read after the dialog has opened, so that only the refresh caused by the spin below is
        // counted.
        const int refreshes = page_refreshes;
        d.set_spin(chooser.field(0), 255);
        // Field 0 is red, the lowest byte: 0x40 becomes 0xFF and the other two stay.
        EXPECT_EQ(win(2).field_colour, 0x00c080FFu);
        EXPECT_EQ(page_refreshes, refreshes + 1);
        d.cancel();
    });
    press(WiInfoPanel::Property::FieldColour);
    EXPECT_EQ(win(2).field_colour, before);
    EXPECT_EQ(undo->undo_steps(), 0);

    dialogs.expect_title("select textcolor", [&](DialogDriver& d) {
        auto& chooser = dynamic_cast<zovColourDialog&>(d.dialog());
        d.set_spin(chooser.field(2), 0x12);
        d.ok();
    });
    press(WiInfoPanel::Property::TextColour);
    // Field 2 is blue, so 0x12 lands in bits 16 to 23.
    EXPECT_EQ(win(2).text_colour, 0x00120000u);
    // OK also leaves the chosen colour in the editor settings, apart from the window's record.
    EXPECT_EQ(editor_settings()->colour_data.GetColour(), wxColour(0, 0, 0x12));
    EXPECT_EQ(undo->undo_steps(), 1);
    undo->undo();
    EXPECT_EQ(win(2).text_colour, 0u);
}

TEST_F(WiInfoPanelTest, TheDrawingWindowsDragIsRecordedFromTheBeforeImage) {
    const WindowRecord before = win(2);
    // The before image has to be taken while the record is still untouched, since the undo step
    // gets its old state from here. Taken after the move, it would hold x 55 and undo would change
    // nothing.
    panel->before_image() = win(2);
    win(2).x = 55;
    A().pending_change = PendingChange::Modify;
    panel->record_window_undo();
    EXPECT_EQ(undo->undo_steps(), 1);
    undo->undo();
    EXPECT_EQ(std::memcmp(&win(2), &before, sizeof before), 0);
}

}  // namespace
}  // namespace zov::test
