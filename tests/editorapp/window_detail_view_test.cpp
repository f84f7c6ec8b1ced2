// The window detail view in the editor built in the test process, on a fixture application and a
// display of its own: the popup entry opens it at the mouse pointer and closes it, a close from outside
// clears the page's flag; its fields follow the current window through the page's list buttons and a
// window dragged with real mouse input; its colour picker records one undo step (shown in the drawing
// and on the picker's swatch on the screen); its " X" button opens the panel's dialog with the live
// preview; with no current window it cannot edit slot 0.
#include "editorapp/editor_fixture.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>
#include <thread>

#include <unistd.h>

#include <wx/uiaction.h>

#include "ZovClasses/PaintCanvas.h"
#include "document/ModeBits.h"
#include "editor/EditPreview.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/ModalAnswerer.h"
#include "pages/ElementComandPanels.h"
#include "pages/ElementPages.h"
#include "pages/WinDetailView.h"
#include "runtime/XWindows.h"

namespace zov::test {
namespace {

// Window 2 of the fixture: "Bevel raised" at 10, 10, 200 x 120 in 0x00c08040, mode 0x20001014.
const wxColour kFieldBlue(0x40, 0x80, 0xC0);
using Field = WinDetailView::Field;
using Button = WinDetailView::Button;

// Two kinds of input are mixed here. Drags and the pointer's place go through the X server with
// wxUIActionSimulator and must be waited for with pump_until; buttons, the menu entry and the
// pickers get their events handed over directly, and those handlers have finished when the call
// returns.
struct WindowDetailViewTest : EditorAppFixture {
    ModalAnswerer answerer;
    wxUIActionSimulator input;

    void SetUp() override {
        EditorAppFixture::SetUp();
        ASSERT_TRUE(files().load_file(
            wxString::FromUTF8((fixtures() / "ZovClasses/fixtures/apps/windows_keys.ndat").string())));
        make_drawing();
        // The tests count pixels of one colour in the drawing, so marks painted over the window
        // would change the counts.
        A().show_selection = false;
        // The drawing's client area is 660 wide, so a view opened at x 700 or 740 does not lie
        // over the points that drag() presses.
        drawing->Move(0, 0);
        drawing->set_client_size(660, 500);
        drawing->Show();
        // Window 2 is made current before the page is selected and refreshed, so the page and a
        // view opened later start from it.
        A().current_window = 2;
        frame->notebook()->SetSelection(static_cast<int>(EditorPage::Win));
        page().refresh_page();
        // Real mouse input reaches a window only once the X server shows it.
        ASSERT_TRUE(pump_until([&] { return drawing->IsShownOnScreen(); }));
    }
    void TearDown() override {
        // Runs before the base class takes the editor down; a dialog that was expected but did not
        // come up fails the test here.
        answerer.check_all_answered();
        EditorAppFixture::TearDown();
    }

    WinMenue& page() { return *frame->window_page(); }
    // Valid only while the view is open: the page's pointer is null after the entry or a close
    // from outside, and this dereferences it.
    WinDetailView& view() { return *page().detail_view(); }
    // A field's text; names from the file are padded with blanks to their column.
    wxString field(Field f) { return view().field(f)->GetValue().Trim(); }
    // Reads the drawing's back buffer, not the display, so a colour change can be checked without
    // waiting for a repaint. on_screen() is the counterpart for what the display really shows.
    wxImage pixels() const { return drawing->back_buffer().ConvertToImage(); }

    // The entry is a toggle: the same call opens the view when there is none and closes the one
    // that is open.
    void choose_detail_entry() {
        wxCommandEvent event(wxEVT_MENU, EditMenuId::kDetailView);
        drawing->ProcessWindowEvent(event);
    }
    // Opens the view with the pointer at the given screen point; waits until the view is on the screen.
    void open_at(wxPoint pointer) {
        // The view takes its place from the mouse pointer, and the move arrives asynchronously;
        // choosing the entry before the pointer is there would open the view at the old place.
        input.MouseMove(pointer);
        ASSERT_TRUE(pump_until([&] { return wxGetMousePosition() == pointer; }));
        choose_detail_entry();
        ASSERT_TRUE(page().detail_view_open());
        ASSERT_NE(page().detail_view(), nullptr);
        ASSERT_TRUE(pump_until([&] { return view().IsShownOnScreen(); }));
    }
    // The detail view's windows of this process on the X display.
    static std::vector<xwin::Window> views_on_screen() {
        // Asks the X server rather than wxWidgets, so an empty result means that the window is
        // really gone from the display, not just that the page has dropped its pointer.
        std::vector<xwin::Window> out;
        for (const xwin::Window& w : xwin::windows_of(getpid()))
            if (w.title == "Window detail info view") out.push_back(w);
        return out;
    }
    static void click(wxWindow* w) {
        wxCommandEvent e(wxEVT_BUTTON, w->GetId());
        e.SetEventObject(w);
        // ProcessEvent runs the handler before it returns. If the handler opens a modal dialog,
        // click() comes back only after that dialog has ended, so its answer has to be queued
        // beforehand.
        w->GetEventHandler()->ProcessEvent(e);
    }
    void pick(wxColourPickerCtrl* picker, const wxColour& colour) {
        // The control gets the colour first and the event is then sent by hand, so a handler finds
        // the same colour in both.
        picker->SetColour(colour);
        wxColourPickerEvent e(picker, picker->GetId(), colour);
        picker->GetEventHandler()->ProcessEvent(e);
    }
    // Pixels of one colour on the screen inside a window.
    static int on_screen(wxWindow* w, const wxColour& c) {
        const wxRect r = w->GetScreenRect();
        // Screen pixels have red in the high byte: kFieldBlue (0x40, 0x80, 0xC0) becomes 0x4080C0.
        // The window records hold the reverse order, 0x00c08040 for the same colour.
        const std::uint32_t want = (std::uint32_t{c.Red()} << 16) | (std::uint32_t{c.Green()} << 8) | c.Blue();
        int n = 0;
        for (const std::uint32_t p : xwin::screen_pixels(r.x, r.y, r.width, r.height)) n += p == want;
        return n;
    }

    // Press, move in steps, release, each waited for where the drawing window shows it.
    void drag(wxPoint from, wxPoint to) {
        auto at = [&](wxPoint p) {
            const ScreenPoint m = drawing->motion_point();
            return m.x == p.x && m.y == p.y;
        };
        // The simulator works in screen coordinates while motion_point() is compared in the
        // drawing's own, hence the conversion on each move.
        input.MouseMove(drawing->ClientToScreen(from));
        ASSERT_TRUE(pump_until([&] { return at(from); }));
        input.MouseDown();
        ASSERT_TRUE(pump_until([&] { return drawing->mouse_edit().pressed(); }));
        for (int i = 1; i <= 4; ++i) {
            // From 100, 60 to 150, 90 the steps are 112, 67; 125, 75; 137, 82 and 150, 90. Integer
            // division drops the fractions, but the last step lands exactly on the target.
            const wxPoint step(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
            input.MouseMove(drawing->ClientToScreen(step));
            // The next move is sent only after the drawing has seen this one, so moves cannot be
            // merged and the release comes at the target.
            ASSERT_TRUE(pump_until([&] { return at(step); }));
        }
        input.MouseUp();
        ASSERT_TRUE(pump_until([&] { return !drawing->mouse_edit().pressed(); }));
    }
};

TEST_F(WindowDetailViewTest, TheEntryOpensAtThePointerClosesAndOpensAFreshOne) {
    EXPECT_FALSE(page().detail_view_open());
    open_at({700, 120});
    ASSERT_TRUE(pump_until([] { return views_on_screen().size() == 1; }));
    EXPECT_EQ(views_on_screen()[0].x, 700);
    EXPECT_EQ(views_on_screen()[0].y, 120);
    EXPECT_EQ(field(Field::Name), "Bevel raised");
    EXPECT_GE(view().GetSize().x, 500);
    EXPECT_GE(view().GetSize().y, 450);
    EXPECT_FALSE(view().HasFlag(wxCLOSE_BOX));

    choose_detail_entry();
    EXPECT_FALSE(page().detail_view_open());
    EXPECT_EQ(page().detail_view(), nullptr);
    EXPECT_TRUE(pump_until([] { return views_on_screen().empty(); }));
    // The page must cope with a refresh while it has no view.
    page().refresh_page();  // nothing left to fill

    // A second point, away from the first, shows that the pointer is read at each opening and the
    // old place is not kept.
    open_at({740, 200});
    ASSERT_TRUE(pump_until([] { return views_on_screen().size() == 1; }));
    EXPECT_EQ(views_on_screen()[0].x, 740);
    EXPECT_EQ(views_on_screen()[0].y, 200);
    EXPECT_EQ(field(Field::X), "10");
}

// Every label of the view by its place on the screen: rows top to bottom, left to right in a row.
std::vector<std::pair<wxPoint, wxString>> labels_of(wxWindow* w) {
    std::vector<std::pair<wxPoint, wxString>> out;
    for (wxWindow* child : w->GetChildren()) {
        const wxString label = child->GetLabel();
        // Text and spin controls are left out because their label may be their content. Their
        // children are still searched below.
        if (!label.empty() && !dynamic_cast<wxTextCtrl*>(child) && !dynamic_cast<wxSpinCtrl*>(child))
            out.emplace_back(child->GetScreenPosition(), label);
        // Labels inside nested panels count too. The list is in child order, depth first, so a
        // caller that cares about the layout has to compare the positions.
        for (auto& l : labels_of(child)) out.push_back(std::move(l));
    }
    return out;
}

TEST_F(WindowDetailViewTest, NineRowsWithTheirTitlesAndLabelsAsPrinted) {
    open_at({700, 120});
    std::vector<std::pair<wxPoint, wxString>> found = labels_of(&view());
    // Matches the whole label, leading and trailing blanks included, and returns the first hit.
    auto at = [&](const wxString& label) -> std::optional<wxPoint> {
        for (const auto& [p, l] : found)
            if (l == label) return p;
        return std::nullopt;
    };
    const std::vector<std::vector<wxString>> rows = {
        {" Window ident", " Index", "Name"},
        {" Window Position ", " X", " Y"},
        {" Window Dimension ", " breite", wxString::FromUTF8(" h\xc3\xb6he")},
        {" Window Colors ", " Field", " Text"},
        {" Window Group / Layer ", " Gruppe", " Ebene"},
        {" Window zoom / fifo ", " Textzoom", " Fifo"},
        {" Window Text "},
        {" Window Text Mode", "none", "bitmap", "image", "muster", "plott"},
        {" Window Mode", "mode"},
    };
    int last_y = -1;
    // Within a row each label must start further right than the one before; from row to row only
    // the first label's y is compared. Both limits start at -1, so a position of 0 passes.
    for (const std::vector<wxString>& row : rows) {
        int last_x = -1;
        for (const wxString& label : row) {
            const std::optional<wxPoint> p = at(label);
            ASSERT_TRUE(p.has_value()) << "no \"" << label.utf8_string() << "\"";
            EXPECT_GT(p->x, last_x) << label.utf8_string();
            last_x = p->x;
        }
        EXPECT_GT(at(row[0])->y, last_y) << row[0].utf8_string();
        last_y = at(row[0])->y;
    }
    for (const char* box : {"fill window", "refresh window", "outer frame", "inner frame", "button like",
                            "invert button like", "round corner", "framecolour black", "text x adjust", "text y adjust",
                            "activate terminal", "   frame width"})
        EXPECT_TRUE(at(box).has_value()) << box;
    EXPECT_EQ(view().button(Button::Name)->GetMinSize().x, 40);
    EXPECT_EQ(view().button(Button::X)->GetMinSize().x, 50);
    EXPECT_EQ(view().GetTitle(), "Window detail info view");
}

TEST_F(WindowDetailViewTest, ACloseFromOutsideClearsTheFlagAndTheEntryOpensAgain) {
    open_at({700, 120});
    // The page must forget the view at once, while the X window may go a little later; so the flag
    // and pointer are checked directly and the display is polled.
    view().Close();
    EXPECT_FALSE(page().detail_view_open());
    EXPECT_EQ(page().detail_view(), nullptr);
    EXPECT_TRUE(pump_until([] { return views_on_screen().empty(); }));
    page().refresh_page();
    open_at({700, 120});
    EXPECT_EQ(field(Field::Index), "2");
}

TEST_F(WindowDetailViewTest, FieldsFollowTheListButtonsAndAWindowDraggedInTheDrawing) {
    open_at({700, 120});
    EXPECT_EQ(field(Field::Index), "2");
    EXPECT_EQ(field(Field::X), "10");
    EXPECT_EQ(field(Field::Y), "10");
    EXPECT_EQ(field(Field::Width), "200");
    EXPECT_EQ(field(Field::Height), "120");
    EXPECT_EQ(field(Field::Layer), "1");
    EXPECT_EQ(field(Field::TextZoom), "10");
    EXPECT_EQ(view().field_colour_picker()->GetColour(), kFieldBlue);
    // 0x20001014: fill window, outer frame, button like; no background; frame width 2.
    EXPECT_TRUE(view().background(WindowBackgroundKind::None)->GetValue());
    EXPECT_TRUE(view().mode_box(0)->GetValue());
    EXPECT_FALSE(view().mode_box(1)->GetValue());
    EXPECT_TRUE(view().mode_box(4)->GetValue());
    // The frame width is the top four bits of the mode: 0x20001014 shifted right by 28 is 2.
    EXPECT_EQ(view().frame_width()->GetValue(), 2);
    EXPECT_FALSE(view().frame_width()->IsEnabled());

    click(page().list_panel()->button(ListButton::Next));
    EXPECT_EQ(field(Field::Index), "3");
    EXPECT_EQ(field(Field::Name), "Sunken round");
    EXPECT_EQ(field(Field::X), "220");

    // Back to window 2, which the drag below expects to be the current one.
    click(page().list_panel()->button(ListButton::Previous));
    EXPECT_EQ(field(Field::Name), "Bevel raised");
    A().raster_size = 10;
    A().snap_mask = 0xF;
    // Grabbed inside window 2, moved by 50, 30 on the raster of 10.
    drag({100, 60}, {150, 90});
    ASSERT_EQ(A().current_window, 2);
    EXPECT_EQ(A().windows[2].x, 60);
    EXPECT_EQ(A().windows[2].y, 40);
    EXPECT_EQ(field(Field::X), "60");
    EXPECT_EQ(field(Field::Y), "40");
    // An unchanged width shows that the press inside the window moved it and did not resize it.
    EXPECT_EQ(field(Field::Width), "200");
}

TEST_F(WindowDetailViewTest, ModeBit26AloneTicksRefreshAndTheFirstBackgroundBitIsSelected) {
    open_at({700, 120});
    // 0x04000000 is 1 shifted left by 26; no background bit and no frame width is set.
    A().windows[2].mode = 0x04000000;
    page().refresh_page();
    EXPECT_TRUE(view().mode_box(1)->GetValue()) << "refresh window";
    for (int i = 0; i < kWindowDetailBoxCount; ++i)
        if (i != 1) {
            EXPECT_FALSE(view().mode_box(i)->GetValue()) << i;
        }
    EXPECT_TRUE(view().background(WindowBackgroundKind::None)->GetValue());

    // Two background bits at once: the radio buttons can show just one, and Muster goes before
    // Plottfile. The top four bits, all set, give the frame width 15.
    A().windows[2].mode = WindowModeBits::kBackgroundMuster | WindowModeBits::kBackgroundPlottfile | 0xF0000000;
    page().refresh_page();
    EXPECT_TRUE(view().background(WindowBackgroundKind::Muster)->GetValue());
    EXPECT_FALSE(view().background(WindowBackgroundKind::Plottfile)->GetValue());
    EXPECT_FALSE(view().background(WindowBackgroundKind::None)->GetValue());
    EXPECT_EQ(view().frame_width()->GetValue(), 15);
    EXPECT_EQ(A().windows[2].mode, 0xF0804000u) << "the view never writes the mode";
}

TEST_F(WindowDetailViewTest, AColourPickedIsOneUndoStepAndUndoShowsTheOldColour) {
    open_at({700, 120});
    // Lies wholly within window 2, which covers x 10 to 209 and y 10 to 129.
    const wxRect inside(60, 40, 100, 60);
    const int blue_before = count_colour(pixels(), inside, kFieldBlue);
    ASSERT_GT(blue_before, 100 * 60 / 2);
    ASSERT_TRUE(pump_until([&] { return on_screen(view().field_colour_picker(), kFieldBlue) > 20; }))
        << "the picker's swatch shows the window's field colour";

    const wxColour green(0x20, 0xC0, 0x30);
    pick(view().field_colour_picker(), green);
    // Blue is in the high byte of the record: red 0x20, green 0xC0, blue 0x30 give 0x0030C020.
    EXPECT_EQ(A().windows[2].field_colour, 0x0030C020u);
    EXPECT_EQ(A().windows[2].text_colour, 0x00000000u);
    EXPECT_EQ(undo_steps(), 1);
    // The same count as before means that each pixel which had the old field colour now has the
    // new one.
    EXPECT_EQ(count_colour(pixels(), inside, green), blue_before);

    pick(view().text_colour_picker(), green);
    EXPECT_EQ(A().windows[2].text_colour, 0x0030C020u);
    EXPECT_EQ(undo_steps(), 2);

    // Two steps were recorded, so the first undo takes back the text colour and the second the
    // field colour.
    home->undo()->undo();
    home->undo()->undo();
    page().refresh_page();
    EXPECT_EQ(A().windows[2].field_colour, 0x00c08040u);
    EXPECT_EQ(A().windows[2].text_colour, 0x00000000u);
    EXPECT_EQ(view().field_colour_picker()->GetColour(), kFieldBlue);
    EXPECT_EQ(count_colour(pixels(), inside, kFieldBlue), blue_before);
    EXPECT_TRUE(pump_until([&] { return on_screen(view().field_colour_picker(), kFieldBlue) > 20; }));
}

TEST_F(WindowDetailViewTest, TheXButtonOpensThePanelsDialogWithLivePreview) {
    auto* preview = dynamic_cast<EditPreview*>(drawing);
    ASSERT_NE(preview, nullptr);
    install_edit_preview(preview);
    A().raster_size = 50;
    open_at({700, 120});
    // The strip spans x 15 to 54. With window 2 at x 10 it is inside; at x 60 the window has left
    // it completely, so the count drops to 0.
    const wxRect left_strip(15, 40, 40, 60);  // inside window 2 only at x 10
    ASSERT_GT(count_colour(pixels(), left_strip, kFieldBlue), 40 * 60 / 2);
    // Queued before the click, because the click does not return until the dialog is closed.
    answerer.expect_title("set window X start", [&](DialogDriver& d) {
        d.click(d.button("+raster"));
        // One raster step of 50 takes x from 10 to 60, and both the record and the drawing show it
        // before OK is pressed.
        EXPECT_EQ(A().windows[2].x, 60);
        EXPECT_EQ(count_colour(pixels(), left_strip, kFieldBlue), 0);
        d.ok();
    });
    click(view().button(Button::X));
    // The preview is a global setting, so it is taken out again before the drawing goes away.
    install_edit_preview(nullptr);
    EXPECT_EQ(A().windows[2].x, 60);
    EXPECT_EQ(field(Field::X), "60") << "the page refresh after the dialog fills the view";
    EXPECT_EQ(undo_steps(), 1);

    // The buttons without a handler open nothing (an unexpected dialog would fail the test).
    for (Button b : {Button::Index, Button::Field, Button::Text}) click(view().button(b));
}

TEST_F(WindowDetailViewTest, WithNoCurrentWindowNothingCanEditTheApplicationArea) {
    // Index 0 stands for "no current window", yet slot 0 of the array is a real record, the
    // application area, which an edit through that index would overwrite.
    A().current_window = 0;
    open_at({700, 120});
    EXPECT_EQ(field(Field::Index), "0");
    EXPECT_FALSE(view().button(Button::X)->IsEnabled());
    EXPECT_FALSE(view().button(Button::Name)->IsEnabled());
    EXPECT_FALSE(view().field_colour_picker()->IsEnabled());
    const WindowRecord area = A().windows[0];
    pick(view().field_colour_picker(), *wxRED);  // even an event that gets through writes nothing
    // Compares the whole record byte by byte, so a change to any field would show, not only one to
    // the colour.
    EXPECT_EQ(std::memcmp(&A().windows[0], &area, sizeof area), 0);
    EXPECT_EQ(undo_steps(), 0);

    // The same open view must enable its controls again once a window is current.
    A().current_window = 2;
    page().refresh_page();
    EXPECT_TRUE(view().button(Button::X)->IsEnabled());
    EXPECT_TRUE(view().text_colour_picker()->IsEnabled());
}

}  // namespace
}  // namespace zov::test
