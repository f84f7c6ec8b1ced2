// The object properties panel on a fixture application with the drawing window and the undo store:
// the enable rule, the held index with its undo step, the kind box, typed fields, the display-only
// zoom field, the openers with their titles and codes (previews, then Cancel or OK), the colour
// pickers, and the values opener around a stand-in dialog that writes the object and the set-up table
// while it is made, as the real one does.
//
// The dialogs preview through the editor's own drawing window (info_panel_fixture.h).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <wx/slider.h>

#include "dialogs/KeyZoomDialog.h"
#include "dialogs/ModeEntryDialogs.h"
#include "dialogs/PictureFileDialog.h"
#include "dialogs/zovColourDialog.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "pages/ObjInfoPanel.h"
#include "pages/info_panel_fixture.h"

namespace zov::test {
namespace {

// What the values dialog does while it is built, on a dialog of the frame: the slider's form word
// held to 0 or 1, the line width cut, and a set-up record appended and claimed.
class StandInValues : public wxDialog {
public:
    // Object and set-up table change in the constructor, before the dialog is shown, so an opener
    // that wants Cancel to put them back has to copy both before it makes the dialog.
    StandInValues(wxWindow* parent, const wxString& title, AppData& doc)
        : wxDialog(parent, wxID_ANY, title) {
        ObjectRecord& o = doc.objects[static_cast<std::size_t>(doc.current_object)];
        o.scale_index = 0;
        o.minimum_value = 2.0f;
        // The count is raised first and then used as the index, so with n records the new one goes
        // to slot n + 1 and becomes the current one. The owner id below ties it to the object.
        doc.current_setup = ++doc.setup_count;
        doc.setups[static_cast<std::size_t>(doc.current_setup)].owner_id = o.object_id;
        doc.setups[static_cast<std::size_t>(doc.current_setup)].values[0] = 77;
        SetSizerAndFit(CreateButtonSizer(wxOK | wxCANCEL));
    }
};

struct ObjInfoPanelTest : InfoPanelFixture<ObjInfoPanel> {
    void SetUp() override {
        EditorFixture::SetUp();
        ASSERT_TRUE(load_application("ZovClasses/fixtures/apps/instruments.ndat"));
        A().current_object = 5;  // "Slider h" 10, 230, 200 x 40
        A().editor_page = EditorPage::Obj;
        make_panel();
    }

    ObjectRecord& obj(int i) { return element(i); }

    void choose_kind(int position) {
        wxComboBox* box = panel->kind_box();
        // SetSelection changes the box without sending an event, so the event that a user's choice
        // would give is built and sent by hand.
        box->SetSelection(position);
        wxCommandEvent e(wxEVT_COMBOBOX, box->GetId());
        e.SetEventObject(box);
        e.SetInt(position);
        box->GetEventHandler()->ProcessEvent(e);
    }
    std::string buffer_bytes() const {
        // Three bytes a pixel, copied into the string before the image goes out of scope. Two
        // results can then be compared with == for the whole drawing.
        const wxImage image = back_buffer();
        return {reinterpret_cast<const char*>(image.GetData()),
                static_cast<std::size_t>(image.GetWidth() * image.GetHeight() * 3)};
    }
};

TEST_F(ObjInfoPanelTest, ShowsTheCurrentObjectAndItsKind) {
    EXPECT_EQ(panel->index_field()->GetValue(), "5");
    EXPECT_EQ(panel->x_field()->GetValue(), "10");
    EXPECT_EQ(panel->height_field()->GetValue(), "40");
    EXPECT_TRUE(panel->name_field()->GetValue().StartsWith("Slider h"));  // as stored, blanks and all
    EXPECT_EQ(panel->name_field()->GetValue(), field_to_wx(obj(5).name));
    // The entries' positions are the kind numbers, 0 to 13: the slider is kind 5 and selects entry
    // 5, the display is kind 13.
    EXPECT_EQ(panel->kind_box()->GetCount(), 14u);
    EXPECT_EQ(panel->kind_box()->GetString(13), "graphik display");
    EXPECT_EQ(panel->kind_box()->GetSelection(), 5);
    A().current_object = 9;  // "Plain": kind 0 with a picture
    panel->refresh();
    EXPECT_EQ(panel->kind_box()->GetSelection(), 0);
    EXPECT_EQ(panel->text_field()->GetValue(), "pics/face.xpm");
    // A kind the list does not hold selects no entry and stays stored.
    obj(9).kind = 20;
    panel->refresh();
    EXPECT_EQ(panel->kind_box()->GetSelection(), wxNOT_FOUND);
    // An Enter in another field makes the panel write to the object. With no entry selected in the
    // kind box, that write must not turn the stored 20 into something else.
    enter(panel->name_field(), "renamed");
    EXPECT_EQ(obj(9).kind, 20);
}

TEST_F(ObjInfoPanelTest, EmptyListDisablesButtonsAndKindBoxAndEntersChangeNothing) {
    for (int p = 0; p < ObjInfoPanel::kPropertyCount; ++p)
        EXPECT_TRUE(panel->button(static_cast<ObjInfoPanel::Property>(p))->IsEnabled()) << p;
    EXPECT_TRUE(panel->kind_box()->IsEnabled());
    A().object_count = 0;
    A().current_object = 0;
    panel->refresh();
    for (int p = 0; p < ObjInfoPanel::kPropertyCount; ++p)
        EXPECT_FALSE(panel->button(static_cast<ObjInfoPanel::Property>(p))->IsEnabled()) << p;
    EXPECT_FALSE(panel->kind_box()->IsEnabled());
    EXPECT_EQ(panel->index_field()->GetValue(), "0");
    EXPECT_TRUE(panel->x_field()->IsEnabled());
    EXPECT_TRUE(panel->text_field()->IsEnabled());
    // The spare slot 0 is never written from the fields.
    const ObjectRecord spare = obj(0);
    // The fields are still enabled, so a user could do the same. The index field counts too: 3 is
    // typed, but with an empty list the current object stays 0.
    enter(panel->x_field(), "77");
    enter(panel->name_field(), "other");
    enter(panel->text_field(), "pic.xbm");
    enter(panel->index_field(), "3");
    EXPECT_TRUE(same_bytes(obj(0), spare));
    EXPECT_EQ(A().current_object, 0);
    EXPECT_EQ(undo->undo_steps(), 0);
    EXPECT_EQ(A().pending_change, PendingChange::None);
    panel->on_set_values();
    EXPECT_EQ(dialogs.answered(), 0);
}

TEST_F(ObjInfoPanelTest, IndexIsHeldToTheListAndASelectionIsAStepThatChangesNoByte) {
    // There are nine objects and the test starts at 5. A number of 1 or more is held to 9 and
    // recorded as a step, so 50 selects 9. A number below 1, which abc also gives, ends on object
    // 1 without a step, although the selection changes.
    const struct {
        const char* typed;
        std::int32_t shown;
        int steps;
    } rows[] = {{"3", 3, 1}, {"0", 1, 0}, {"50", 9, 1}, {"-4", 1, 0}, {"abc", 1, 0}, {"7x", 7, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        const std::int32_t depth = undo->undo_steps();
        enter(panel->index_field(), r.typed);
        EXPECT_EQ(A().current_object, r.shown);
        EXPECT_EQ(panel->index_field()->GetValue(), wxString::Format("%d", r.shown));
        EXPECT_EQ(panel->name_field()->GetValue(), field_to_wx(obj(r.shown).name));
        EXPECT_EQ(undo->undo_steps(), depth + r.steps);
    }
    // Undoing the three selection steps must leave the whole object table as it is here; a step
    // that put back an outdated object would show up as a changed byte.
    const auto objects = A().objects;
    while (undo->undo_steps() > 0) undo->undo();
    EXPECT_TRUE(same_bytes(A().objects, objects));
}

TEST_F(ObjInfoPanelTest, KindBoxKeepsEverythingElseAndTitlesTheValuesDialog) {
    const ObjectRecord slider = obj(5);
    choose_kind(13);
    EXPECT_EQ(obj(5).kind, 13);
    // A copy of the slider with just the kind replaced. Comparing every byte shows that values set
    // for the old kind stay in the record when the kind changes.
    ObjectRecord expected = slider;
    expected.kind = 13;
    EXPECT_TRUE(same_bytes(obj(5), expected));
    EXPECT_EQ(undo->undo_steps(), 1);
    // The title follows the kind at the time of the press: 5 gives "set slider values", 13 "set
    // display values" and 0 "no values to set".
    dialogs.expect_title("set display values", [&](DialogDriver& d) {
        EXPECT_EQ(A().edit_context, EditContext::ObjectValues);
        d.cancel();
    });
    press(ObjInfoPanel::Property::Values);
    EXPECT_EQ(panel->values_title(), "set display values");
    undo->undo();
    EXPECT_TRUE(same_bytes(obj(5), slider));

    // "none": the empty values dialog, whose OK still records a step.
    choose_kind(0);
    dialogs.expect_title("no values to set", [](DialogDriver& d) { d.ok(); });
    // Taken after choose_kind(0), which changes the object on its own account, so the difference
    // of one belongs to the dialog's OK.
    const std::int32_t depth = undo->undo_steps();
    press(ObjInfoPanel::Property::Values);
    EXPECT_EQ(undo->undo_steps(), depth + 1);
    EXPECT_EQ(obj(5).kind, 0);
}

TEST_F(ObjInfoPanelTest, TypedFieldsSnapReadLenientlyAndCut) {
    // 13 becomes 15 for x and height, whose bits are set, but stays 13 for layer, which does not
    // snap even with mask 0xF. x 12 stays 12 because kY is not its bit; with kX it would go to 10.
    const TypedRow rows[] = {
        {"x 11 at raster 5", &ObjInfoPanel::x_field, SnapMask::kX, "11", &ObjectRecord::x, 10},
        {"x 13", &ObjInfoPanel::x_field, SnapMask::kX, "13", &ObjectRecord::x, 15},
        {"x 12 without the bit", &ObjInfoPanel::x_field, SnapMask::kY, "12", &ObjectRecord::x, 12},
        {"height 13", &ObjInfoPanel::height_field, SnapMask::kHeight, "13", &ObjectRecord::height, 15},
        {"group 12abc", &ObjInfoPanel::group_field, 0xF, "12abc", &ObjectRecord::group, 12},
        {"group abc", &ObjInfoPanel::group_field, 0xF, "abc", &ObjectRecord::group, 0},
        {"group -3", &ObjInfoPanel::group_field, 0xF, "-3", &ObjectRecord::group, -3},
        {"layer unsnapped", &ObjInfoPanel::layer_field, 0xF, "13", &ObjectRecord::layer, 13},
    };
    expect_typed_rows(rows, 5);
    enter(panel->name_field(), wxString(std::string(40, 'n')));
    EXPECT_EQ(field_text(obj(5).name), std::string(29, 'n'));
    // After the first Enter the field itself holds no more than 29 characters.
    panel->name_field()->SetInsertionPointEnd();
    panel->name_field()->WriteText("ab");
    EXPECT_EQ(panel->name_field()->GetValue(), wxString(std::string(29, 'n')));
    panel->name_field()->SetValue(wxString(std::string(40, 'm')));
    EXPECT_EQ(panel->name_field()->GetValue(), wxString(std::string(29, 'm')));
    enter(panel->text_field(), wxString(std::string(250, 't')));
    EXPECT_EQ(field_text(obj(5).picture_file), std::string(199, 't'));
}

TEST_F(ObjInfoPanelTest, ZoomFieldShowsTheZoomBitsAndTypingThereChangesNothing) {
    // The low nine bits of 0x40A are 10, which is what the field shows; the 0x400 lies above them.
    obj(5).text_zoom = 0x40A;
    panel->refresh();
    EXPECT_EQ(panel->zoom_field()->GetValue(), "10");
    enter(panel->zoom_field(), "20");
    EXPECT_EQ(obj(5).text_zoom, 0x40Au);
    EXPECT_EQ(undo->undo_steps(), 0);
    panel->refresh();
    EXPECT_EQ(panel->zoom_field()->GetValue(), "10");
}

TEST_F(ObjInfoPanelTest, OpenersTitleTheirDialogAndSetTheirCodes) {
    struct Row {
        ObjInfoPanel::Property p;
        const char* title;
        EditContext context;
        EditAxis axis;
    };
    A().edit_axis = EditAxis::None;
    // The order of the rows counts. X, Y, width and height set edit_axis, and closing the dialog
    // does not clear it, so the rows after Height still expect EditAxis::Height from the fourth
    // opener. A later row moved to the top would need another axis.
    const Row rows[] = {
        {ObjInfoPanel::Property::X, "set Objdow X start", EditContext::ObjectX, EditAxis::X},
        {ObjInfoPanel::Property::Y, "set Objdow Y start", EditContext::ObjectY, EditAxis::Y},
        {ObjInfoPanel::Property::Width, "set Objdow width", EditContext::ObjectWidth, EditAxis::Width},
        {ObjInfoPanel::Property::Height, "set Objdow height", EditContext::ObjectHeight, EditAxis::Height},
        {ObjInfoPanel::Property::Group, "set Objdow group", EditContext::None, EditAxis::Height},
        {ObjInfoPanel::Property::Layer, "set Objdow layer", EditContext::ObjectLayer, EditAxis::Height},
        {ObjInfoPanel::Property::Mode, "set Object mode", EditContext::ObjectMode, EditAxis::Height},
        {ObjInfoPanel::Property::Zoom, "set Objdow text zoom", EditContext::ObjectTextZoom, EditAxis::Height},
        {ObjInfoPanel::Property::Text, "set Objdow text mode", EditContext::ObjectPictureAndMode, EditAxis::Height},
        {ObjInfoPanel::Property::Name, "set Objdow name", EditContext::None, EditAxis::Height},
        {ObjInfoPanel::Property::Values, "set slider values", EditContext::ObjectValues, EditAxis::Height},
    };
    const ObjectRecord before = obj(5);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        dialogs.expect_title(r.title, [&](DialogDriver& d) {
            EXPECT_EQ(A().edit_context, r.context);
            EXPECT_EQ(A().edit_axis, r.axis);
            EXPECT_EQ(d.dialog().GetParent(), page);
            d.cancel();
        });
        press(r.p);
        EXPECT_EQ(A().edit_context, EditContext::None);
    }
    EXPECT_EQ(undo->undo_steps(), 0);
    // The default values dialog of a slider still holds nothing to change.
    EXPECT_TRUE(same_bytes(obj(5), before));
}

TEST_F(ObjInfoPanelTest, ModeTicksFollowInTheDrawingAndCancelRestoresWordAndLook) {
    const ObjectRecord before = obj(5);
    // Record and pixels are checked separately: Cancel has to restore both, so the drawing must be
    // redone after the mode word is put back.
    const std::string look = buffer_bytes();
    dialogs.expect_title("set Object mode", [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovObjModeEntryDialog&>(d.dialog());
        // A slider greys "fill form".
        EXPECT_FALSE(dialog.box("fill form")->IsEnabled());
        d.set_check(dialog.box("fill obj"), !dialog.box("fill obj")->GetValue());
        d.set_check(dialog.box("outer frame"), !dialog.box("outer frame")->GetValue());
        EXPECT_NE(obj(5).mode, before.mode);
        EXPECT_NE(buffer_bytes(), look);
        d.cancel();
    });
    press(ObjInfoPanel::Property::Mode);
    EXPECT_TRUE(same_bytes(obj(5), before));
    EXPECT_EQ(buffer_bytes(), look);
    EXPECT_EQ(undo->undo_steps(), 0);
}

TEST_F(ObjInfoPanelTest, LayerOkWithoutChangeRecordsOneStep) {
    const ObjectRecord before = obj(5);
    // An OK counts as an edit even when nothing was changed: a step is recorded although the
    // object is the same before and after.
    dialogs.expect_title("set Objdow layer", [](DialogDriver& d) { d.ok(); });
    press(ObjInfoPanel::Property::Layer);
    EXPECT_EQ(undo->undo_steps(), 1);
    EXPECT_TRUE(same_bytes(obj(5), before));
}

TEST_F(ObjInfoPanelTest, ZoomThumbPreviewsTheWordAndCancelRestoresIt) {
    obj(5).text_zoom = 0xE05;
    panel->refresh();
    dialogs.expect_title("set Objdow text zoom", [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovKeyZoomDialog&>(d.dialog());
        // The slider's value replaces bits 0 to 8 and keeps 0xE00: 30 gives 0xE1E, 31 gives 0xE1F
        // and 1 gives 0xE01.
        for (int v : {30, 31, 1}) {
            dialog.slider()->SetValue(v);
            wxScrollEvent thumb(wxEVT_SCROLL_THUMBTRACK, zovKeyZoomDialog::kSliderId, v);
            thumb.SetEventObject(dialog.slider());
            dialog.slider()->GetEventHandler()->ProcessEvent(thumb);
            EXPECT_EQ(obj(5).text_zoom, 0xE00u | static_cast<std::uint32_t>(v));
        }
        d.cancel();
    });
    press(ObjInfoPanel::Property::Zoom);
    EXPECT_EQ(obj(5).text_zoom, 0xE05u);
    dialogs.expect_title("set Objdow text zoom", [&](DialogDriver& d) {
        // This starts from zoom 5 again, since Cancel gave back 0xE05; one press makes it 0xE06.
        d.click(d.button("bigger"));
        d.ok();
    });
    press(ObjInfoPanel::Property::Zoom);
    EXPECT_EQ(obj(5).text_zoom, 0xE06u);
    EXPECT_EQ(panel->zoom_field()->GetValue(), "6");
}

TEST_F(ObjInfoPanelTest, PictureDialogStoresFileAndKind) {
    // Bit 0x10 is clear at the start, so ticking "background bitmap" must give 0x6 | 0x10 = 0x16
    // with the other bits kept.
    obj(5).mode = 0x6;
    dialogs.expect_title("set Objdow text mode", [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovObjTextDialog&>(d.dialog());
        d.set_check(dialog.box("background bitmap"), true);
        EXPECT_EQ(obj(5).mode, 0x16u);
        // The file chooser's answer has to be queued before the click, because the click asks for
        // the file at once.
        files.expect_open("Get Bitmap file", ChosenFile{"/pics/grid.xbm", 0});
        d.click(dialog.select_button());
        // The file name is in the object while the dialog is still open, like the mode: both are
        // previews until OK.
        EXPECT_EQ(field_text(obj(5).picture_file), "/pics/grid.xbm");
        d.ok();
    });
    press(ObjInfoPanel::Property::Text);
    EXPECT_EQ(obj(5).mode, 0x16u);
    EXPECT_EQ(field_text(obj(5).picture_file), "/pics/grid.xbm");
    EXPECT_EQ(panel->text_field()->GetValue(), "/pics/grid.xbm");
    EXPECT_EQ(undo->undo_steps(), 1);
    undo->undo();
    EXPECT_EQ(obj(5).mode, 0x6u);
}

TEST_F(ObjInfoPanelTest, TextColourPickerPreviewsLiveCancelRestoresOkKeepsCustomColours) {
    EditorSettings& settings = *editor_settings();
    settings.tool_font = wxFont(wxFontInfo(17).Family(wxFONTFAMILY_TELETYPE));
    const std::uint32_t before = obj(5).text_colour;  // 0x00404040
    dialogs.expect_title("select textcolor", [&](DialogDriver& d) {
        auto& chooser = dynamic_cast<zovColourDialog&>(d.dialog());
        EXPECT_EQ(chooser.GetParent(), panel);
        EXPECT_NE(chooser.GetFont().GetPointSize(), 17);
        EXPECT_EQ(chooser.GetColourData().GetColour(), wxColour(0x40, 0x40, 0x40));
        const int refreshes = page_refreshes;
        d.set_spin(chooser.field(0), 255);
        // Red is the low byte, so 255 turns 0x00404040 into 0x004040FF.
        EXPECT_EQ(obj(5).text_colour, 0x004040FFu);
        EXPECT_EQ(page_refreshes, refreshes + 1);
        d.cancel();
    });
    press(ObjInfoPanel::Property::TextColour);
    EXPECT_EQ(obj(5).text_colour, before);
    EXPECT_EQ(undo->undo_steps(), 0);

    dialogs.expect_title("select textcolor", [&](DialogDriver& d) {
        auto& chooser = dynamic_cast<zovColourDialog&>(d.dialog());
        d.set_spin(chooser.field(2), 0x12);
        // Written into the chooser's own data, so OK has to carry it over to the colour data that
        // the next picker starts from.
        chooser.GetColourData().SetCustomColour(3, wxColour(1, 2, 3));
        d.ok();
    });
    press(ObjInfoPanel::Property::TextColour);
    // Blue is the third byte, so 0x12 turns the restored 0x00404040 into 0x00124040; the red 0xFF
    // from the cancelled dialog has to be gone.
    EXPECT_EQ(obj(5).text_colour, 0x00124040u);
    EXPECT_EQ(undo->undo_steps(), 1);
    // The next picker, of any field, starts with the kept custom colours.
    dialogs.expect_title("select fieldcolor", [&](DialogDriver& d) {
        auto& chooser = dynamic_cast<zovColourDialog&>(d.dialog());
        EXPECT_EQ(chooser.GetColourData().GetCustomColour(3), wxColour(1, 2, 3));
        EXPECT_EQ(chooser.GetColourData().GetColour(), wxColour(0xC0, 0xC0, 0xC0));
        d.cancel();
    });
    press(ObjInfoPanel::Property::FieldColour);
    undo->undo();
    EXPECT_EQ(obj(5).text_colour, before);
}

TEST_F(ObjInfoPanelTest, ValuesCancelLeavesObjectAndSetupTableAsBeforeTheDialogWasMade) {
    panel->set_value_dialog_maker([](wxWindow* parent, const wxString& title, AppData& doc) {
        return std::unique_ptr<wxDialog>(std::make_unique<StandInValues>(parent, title, doc));
    });
    obj(5).scale_index = 2;  // a form word the dialog rewrites
    obj(5).minimum_value = 2.5f;
    const ObjectRecord object = obj(5);
    const auto setups = A().setups;
    const std::int32_t count = A().setup_count;
    const std::int32_t current = A().current_setup;
    dialogs.expect_title("set slider values", [&](DialogDriver& d) {
        EXPECT_EQ(A().edit_context, EditContext::ObjectValues);
        // Already 0 when the dialog is first driven: the write came from its constructor, so
        // copies taken after the dialog was made would hold the wrong object.
        EXPECT_EQ(obj(5).scale_index, 0);
        d.cancel();
    });
    // Cancel has to give back four things: object, table, count and current record. Restoring the
    // table alone would leave the count one too high, taking in a slot with no record of its own.
    press(ObjInfoPanel::Property::Values);
    EXPECT_TRUE(same_bytes(obj(5), object));
    EXPECT_TRUE(same_bytes(A().setups, setups));
    EXPECT_EQ(A().setup_count, count);
    EXPECT_EQ(A().current_setup, current);
    EXPECT_EQ(undo->undo_steps(), 0);

    // OK: the dialog's writes stand, and one undo gives back the object and the record.
    dialogs.expect_title("set slider values", [](DialogDriver& d) { d.ok(); });
    press(ObjInfoPanel::Property::Values);
    EXPECT_EQ(obj(5).scale_index, 0);
    // After the Cancel the count is back at its old value, so the second dialog appends at count +
    // 1 again.
    const auto slot = static_cast<std::size_t>(count + 1);
    EXPECT_EQ(A().setups[slot].values[0], 77);
    EXPECT_EQ(undo->undo_steps(), 1);
    undo->undo();
    EXPECT_TRUE(same_bytes(obj(5), object));
    // The step has to cover the set-up slot as well as the object; undoing the object alone would
    // leave the 77 in the slot.
    EXPECT_TRUE(same_bytes(A().setups[slot], setups[slot]));
}

TEST_F(ObjInfoPanelTest, TheDrawingWindowsDragIsRecordedFromTheBeforeImage) {
    const ObjectRecord before = obj(5);
    // The image is saved first, then the object moves, then the change is marked as pending. The
    // recorder pairs this image with the object as it is now, so the undo takes x from 55 back to
    // 10.
    panel->before_image() = obj(5);
    obj(5).x = 55;
    A().pending_change = PendingChange::Modify;
    panel->record_object_undo();
    EXPECT_EQ(undo->undo_steps(), 1);
    undo->undo();
    EXPECT_TRUE(same_bytes(obj(5), before));
}

}  // namespace
}  // namespace zov::test
