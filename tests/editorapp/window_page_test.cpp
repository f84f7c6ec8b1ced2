// The window page of the editor built in the test process, on a fixture application, looked at in the
// drawing window's pixels: a width typed in the panel widens the drawn window and undo narrows it; a
// colour picked in "field color" recolours the window while the picker is open and Cancel restores
// it; "+raster" in "x-pos" moves the window while the dialog is open and Cancel puts it back.
#include "editorapp/editor_fixture.h"

#include <cstring>

#include <wx/spinctrl.h>

#include "ZovClasses/PaintCanvas.h"
#include "dialogs/zovColourDialog.h"
#include "editor/EditPreview.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/ModalAnswerer.h"
#include "pages/ElementPages.h"
#include "pages/WiInfoPanel.h"

namespace zov::test {
namespace {

// Window 2 of the fixture: "Bevel raised" at 10, 10, 200 x 120 in 0x00c08040.
const wxColour kFieldBlue(0x40, 0x80, 0xC0);

struct WindowPageTest : EditorAppFixture {
    ModalAnswerer answerer;

    void SetUp() override {
        EditorAppFixture::SetUp();
        ASSERT_TRUE(files().load_file(
            wxString::FromUTF8((fixtures() / "ZovClasses/fixtures/apps/windows_keys.ndat").string())));
        make_drawing();
        drawing->Show();
        A().current_window = 2;
        frame->notebook()->SetSelection(static_cast<int>(EditorPage::Win));
        frame->window_page()->refresh_page();
    }
    void TearDown() override {
        answerer.check_all_answered();
        EditorAppFixture::TearDown();
    }

    WiInfoPanel& panel() { return *frame->window_page()->info_panel(); }
    wxImage pixels() const { return drawing->back_buffer().ConvertToImage(); }
    int blue_in(const wxRect& r) const { return count_colour(pixels(), r, kFieldBlue); }

    void enter(wxTextCtrl* field, const wxString& text) {
        field->ChangeValue(text);
        wxCommandEvent e(wxEVT_TEXT_ENTER, field->GetId());
        e.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(e);
    }
    void press_undo() { click_button(frame->window_page()->list_panel()->button(ListButton::Undo)); }
    void press(WiInfoPanel::Property p) {
        wxButton* b = panel().button(p);
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    }
};

TEST_F(WindowPageTest, ATypedWidthWidensTheDrawnWindowAndUndoNarrowsIt) {
    const wxRect right_part(100, 40, 20, 60);  // inside the window only when it is wider than 110
    enter(panel().width_field(), "80");
    ASSERT_EQ(A().windows[2].width, 80);
    EXPECT_EQ(blue_in(right_part), 0);
    enter(panel().width_field(), "120");
    EXPECT_EQ(A().windows[2].width, 120);
    EXPECT_GT(blue_in(right_part), 20 * 60 / 2);
    EXPECT_EQ(undo_steps(), 2);
    press_undo();  // the page's "undo": the redraw is the page's own
    EXPECT_EQ(A().windows[2].width, 80);
    EXPECT_EQ(blue_in(right_part), 0);
}

TEST_F(WindowPageTest, AColourPickedRecoloursTheWindowLiveAndCancelRestoresIt) {
    const wxRect inside(60, 40, 100, 60);
    const int before = blue_in(inside);
    ASSERT_GT(before, 100 * 60 / 2);
    const wxColour picked(0xFF, 0x80, 0xC0);
    answerer.expect_title("select fieldcolor", [&](DialogDriver& d) {
        auto& chooser = dynamic_cast<zovColourDialog&>(d.dialog());
        d.set_spin(chooser.field(0), 0xFF);
        EXPECT_EQ(blue_in(inside), 0);
        EXPECT_EQ(count_colour(pixels(), inside, picked), before);
        d.cancel();
    });
    press(WiInfoPanel::Property::FieldColour);
    EXPECT_EQ(blue_in(inside), before);
    EXPECT_EQ(A().windows[2].field_colour, 0x00c08040u);
    EXPECT_EQ(undo_steps(), 0);
}

TEST_F(WindowPageTest, RasterStepInXPosMovesTheWindowWhileOpenAndCancelPutsItBack) {
    auto* preview = dynamic_cast<EditPreview*>(drawing);
    ASSERT_NE(preview, nullptr) << "the editor's drawing window previews";
    install_edit_preview(preview);
    A().raster_size = 50;
    wxImage before = pixels();
    const wxRect left_strip(15, 40, 40, 60);  // inside window 2 only at x 10
    ASSERT_GT(count_colour(before, left_strip, kFieldBlue), 40 * 60 / 2);
    answerer.expect_title("set window X start", [&](DialogDriver& d) {
        d.click(d.button("+raster"));
        EXPECT_EQ(A().windows[2].x, 60);
        EXPECT_EQ(count_colour(pixels(), left_strip, kFieldBlue), 0);
        d.cancel();
    });
    press(WiInfoPanel::Property::X);
    install_edit_preview(nullptr);
    wxImage after = pixels();
    EXPECT_EQ(A().windows[2].x, 10);
    ASSERT_EQ(after.GetSize(), before.GetSize());
    // The fixture's clock key ("Time", %H:%M) may turn over with the minute in between: left out.
    const wxRect clock(230, 390, 110, 30);
    before.SetRGB(clock, 0, 0, 0);
    after.SetRGB(clock, 0, 0, 0);
    EXPECT_EQ(std::memcmp(after.GetData(), before.GetData(),
                          static_cast<std::size_t>(before.GetWidth()) * before.GetHeight() * 3), 0);
}

}  // namespace
}  // namespace zov::test
