// The object page of the editor built in the test process, on a fixture with one horizontal
// instrument, looked at in the drawing window's pixels: choosing "bar horizontal" draws a bar; the
// text zoom dialog's slider dragged with real mouse input resizes the labels while the dialog is open
// and Cancel gives back the same pixels; an XBM chosen in the picture dialog (through the file chooser
// seam) shows behind the object and stays after OK; "togle selection" twice leaves the drawing as it
// was.
#include "editorapp/editor_fixture.h"

#include <cstring>

#include <wx/slider.h>
#include <wx/uiaction.h>

#include "ZovClasses/PaintCanvas.h"
#include "dialogs/KeyZoomDialog.h"
#include "dialogs/PictureFileDialog.h"
#include "document/Text.h"
#include "editor/EditPreview.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/ModalAnswerer.h"
#include "pages/ElementPages.h"
#include "pages/ObjInfoPanel.h"
#include "sharedblock/SharedBlock.h"

namespace zov::test {
namespace {

// The instrument: 100, 100, 300 x 120, white, red text, variable 12 over an interval of 100.
const wxRect kObject(100, 100, 300, 120);
const wxColour kRed(0xFF, 0, 0);

struct ObjectPageTest : EditorAppFixture {
    ModalAnswerer answerer;

    void SetUp() override {
        EditorAppFixture::SetUp();
        ASSERT_TRUE(files().load_file(wxString::FromUTF8((fixtures() / "editorapp/fixtures/one_instrument.ndat").string())));
        make_drawing();
        drawing->Show();
        install_edit_preview(drawing);
        set_var(link().block(), 12, 50);
        A().current_object = 1;
        frame->notebook()->SetSelection(static_cast<int>(EditorPage::Obj));
        frame->object_page()->refresh_page();
    }
    void TearDown() override {
        install_edit_preview(nullptr);
        answerer.check_all_answered();
        EditorAppFixture::TearDown();
    }

    ObjInfoPanel& panel() { return *frame->object_page()->info_panel(); }
    wxImage pixels() const { return drawing->back_buffer().ConvertToImage(); }
    std::string bytes() const {
        const wxImage im = pixels();
        return {reinterpret_cast<const char*>(im.GetData()), static_cast<std::size_t>(im.GetWidth() * im.GetHeight() * 3)};
    }
    int red_in(const wxRect& r) const { return count_colour(pixels(), r, kRed); }

    void press_undo() { click_button(frame->object_page()->list_panel()->button(ListButton::Undo)); }
    void press(ObjInfoPanel::Property p) {
        wxButton* b = panel().button(p);
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    }
};

TEST_F(ObjectPageTest, BarHorizontalDrawsABarOfTheVariable) {
    // Half the interval: the left half of the object filled in the text colour.
    const wxRect left_half(kObject.x + 10, kObject.y + 30, kObject.width / 2 - 20, kObject.height - 60);
    const wxRect right_half(kObject.x + kObject.width / 2 + 10, kObject.y + 30, kObject.width / 2 - 20,
                            kObject.height - 60);
    ASSERT_LT(red_in(left_half), left_half.width * left_half.height / 4);
    wxComboBox* box = panel().kind_box();
    box->SetSelection(11);
    wxCommandEvent e(wxEVT_COMBOBOX, box->GetId());
    e.SetEventObject(box);
    e.SetInt(11);
    box->GetEventHandler()->ProcessEvent(e);
    EXPECT_EQ(A().objects[1].kind, 11);
    EXPECT_EQ(box->GetValue(), "bar horizontal");
    EXPECT_EQ(red_in(left_half), left_half.width * left_half.height);
    EXPECT_EQ(red_in(right_half), 0);
    EXPECT_EQ(undo_steps(), 1);
    press_undo();  // the page's "undo": the redraw is the page's own
    EXPECT_EQ(A().objects[1].kind, 3);
    EXPECT_LT(red_in(left_half), left_half.width * left_half.height / 4);
}

TEST_F(ObjectPageTest, ZoomSliderDraggedByTheMouseResizesTheLabelsAndCancelRestoresThePixels) {
    const std::string before = bytes();
    const std::uint32_t word = A().objects[1].text_zoom;
    bool grew = false;
    answerer.expect_title("set Objdow text zoom", [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovKeyZoomDialog&>(d.dialog());
        wxSlider* slider = dialog.slider();
        ASSERT_TRUE(pump_until([&] { return slider->IsShownOnScreen(); }));
        pump();
        const wxSize size = slider->GetClientSize();
        const int y = size.y / 2;
        // From the thumb near the left end to a quarter of the track, in steps as a hand drags.
        wxUIActionSimulator input;
        const wxPoint start = slider->ClientToScreen(wxPoint(8, y));
        input.MouseMove(start);
        pump();
        input.MouseDown();
        pump();
        for (int dx = 4; dx <= size.x / 4; dx += 4) {
            input.MouseMove(start + wxPoint(dx, 0));
            pump();
        }
        grew = pump_until([&] { return text_zoom_value(A().objects[1].text_zoom) > text_zoom_value(word) + 20; });
        input.MouseUp();
        pump();
        EXPECT_TRUE(grew) << "the drag never reached the zoom";
        EXPECT_EQ(A().objects[1].text_zoom & ~0x1FFu, word & ~0x1FFu);
        EXPECT_NE(bytes(), before) << "the labels were not redrawn larger";
        d.cancel();
    });
    press(ObjInfoPanel::Property::Zoom);
    EXPECT_EQ(A().objects[1].text_zoom, word);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(undo_steps(), 0);
}

TEST_F(ObjectPageTest, AnXbmChosenShowsBehindTheObjectAndStaysAfterOk) {
    const wxString xbm = wxString::FromUTF8((fixtures() / "ZovClasses/fixtures/apps/pics/mono.xbm").string());
    const int red_before = red_in(kObject);
    std::string shown;
    answerer.expect_title("set Objdow text mode", [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovObjTextDialog&>(d.dialog());
        d.set_check(dialog.box("background bitmap"), true);
        chooser.expect_open("Get Bitmap file", ChosenFile{xbm, 0});
        d.click(dialog.select_button());
        // The arrow of the XBM, in the text colour, on top of what the instrument drew.
        EXPECT_GT(red_in(kObject), red_before + 40);
        shown = bytes();
        d.ok();
    });
    press(ObjInfoPanel::Property::Text);
    EXPECT_EQ(field_text(A().objects[1].picture_file), std::string(xbm.utf8_str()));
    EXPECT_TRUE(A().objects[1].mode & ObjectModeBits::kBackgroundBitmap);
    EXPECT_EQ(bytes(), shown);
    EXPECT_EQ(panel().text_field()->GetValue(), xbm);
    EXPECT_EQ(undo_steps(), 1);
}

TEST_F(ObjectPageTest, ToggleSelectionTwiceLeavesTheDrawingAndRecordsNothing) {
    const std::string marked = bytes();
    wxButton* toggle = frame->object_page()->list_panel()->button(ListButton::ToggleSelection);
    for (int i = 0; i < 2; ++i) {
        wxCommandEvent e(wxEVT_BUTTON, toggle->GetId());
        e.SetEventObject(toggle);
        toggle->GetEventHandler()->ProcessEvent(e);
        if (i == 0) {
            EXPECT_NE(bytes(), marked);
        }
    }
    EXPECT_EQ(bytes(), marked);
    EXPECT_EQ(undo_steps(), 0);
}

}  // namespace
}  // namespace zov::test
