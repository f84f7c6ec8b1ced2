// The colour chooser with real mouse and key input on the display: one change event per pick with the
// picked colour, Cancel leaving the caller's colour data, and OK handing back the chosen and custom
// colours, which the next chooser shows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/uiaction.h>

#include "dialogs/zovColourDialog.h"
#include "editor/harness/EditorFixture.h"
#include "runtime/XWindows.h"

inline void PrintTo(const wxColour& c, std::ostream* os) {
    *os << "(" << int(c.Red()) << ", " << int(c.Green()) << ", " << int(c.Blue()) << ")";
}

namespace zov::test {
namespace {

using namespace std::chrono_literals;

struct ColourChooser : EditorFixture {
    wxColourData data;
    std::vector<wxColour> changes;

    void SetUp() override {
        EditorFixture::SetUp();
        data.SetColour(wxColour(0, 0, 0));
        for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i) data.SetCustomColour(i, wxColour(16 * i, 16 * i, 16 * i));
    }

    void listen(zovColourDialog& dialog) {
        dialog.Bind(wxEVT_COLOUR_CHANGED, [this](wxColourDialogEvent& e) { changes.push_back(e.GetColour()); });
    }

    // Waits until the window is on the screen where it says it is, then clicks its client point.
    static void click(wxWindow* window, wxPoint client) {
        ASSERT_TRUE(pump_until([&] { return window->IsShownOnScreen(); }));
        pump();
        wxUIActionSimulator input;
        input.MouseMove(window->ClientToScreen(client));
        pump();
        input.MouseClick();
    }

    // What the screen shows at a point, read by a connection of its own as another program sees it
    // (the toolkit's screen context now and then reads all black in a process, though the dialog shows).
    static wxColour on_screen(wxPoint p) {
        const std::vector<std::uint32_t> pixel = xwin::screen_pixels(p.x, p.y, 1, 1);
        if (pixel.empty()) return wxNullColour;
        return wxColour((pixel[0] >> 16) & 0xFF, (pixel[0] >> 8) & 0xFF, pixel[0] & 0xFF);
    }

    // Clicks the swatch once the screen shows it, and waits for the change it sends.
    void click_swatch(ColourSwatches* swatches, int index, bool changes_colour = true) {
        const std::size_t before = changes.size();
        const wxPoint centre = swatches->swatch_rect(index).GetPosition() + wxPoint(9, 9);
        ASSERT_TRUE(pump_until([&] {
            return swatches->IsShownOnScreen() && on_screen(swatches->ClientToScreen(centre)) == swatches->colour(index);
        })) << "swatch " << index << " never showed on the screen";
        click(swatches, centre);
        if (changes_colour)
            EXPECT_TRUE(pump_until([&] { return changes.size() > before; })) << "no change event for swatch " << index;
        else  // the click must have arrived before "no event" means anything
            EXPECT_TRUE(pump_until([&] { return swatches->HasFocus(); }));
        settle();
    }

    // Lets late events arrive, so that a second event for one pick would be seen.
    static void settle() {
        const auto end = std::chrono::steady_clock::now() + 150ms;
        pump_until([&] { return std::chrono::steady_clock::now() > end; });
    }
};

TEST_F(ColourChooser, AClickOnAColourSendsOneChangeWithItAndCancelLeavesTheData) {
    zovColourDialog dialog(page, data, "select fieldcolor");
    listen(dialog);
    const wxColour green = zovColourDialog::basic_palette()[3];
    ASSERT_EQ(green, wxColour(0, 255, 0));
    dialogs.expect<zovColourDialog>([&](DialogDriver& d) {
        click_swatch(dialog.basic_colours(), 3);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0], green);
        EXPECT_EQ(dialog.slider(1)->GetValue(), 255);
        EXPECT_EQ(dialog.field(0)->GetValue(), 0);
        // The same colour again is no change.
        dialog.custom_colours()->SetFocus();
        click_swatch(dialog.basic_colours(), 3, false);
        EXPECT_EQ(changes.size(), 1u);
        d.cancel();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(data.GetColour(), wxColour(0, 0, 0));  // the caller's data stays
    EXPECT_EQ(data.GetCustomColour(0), wxColour(0, 0, 0));
}

TEST_F(ColourChooser, KeysMoveThroughTheColoursAndEachStepIsAChange) {
    zovColourDialog dialog(page, data, "select textcolor");
    listen(dialog);
    const auto& basic = zovColourDialog::basic_palette();
    dialogs.expect<zovColourDialog>([&](DialogDriver& d) {
        click_swatch(dialog.basic_colours(), 9);  // gives the grid the focus
        ASSERT_TRUE(dialog.basic_colours()->HasFocus());
        wxUIActionSimulator input;
        input.Char(WXK_RIGHT);
        EXPECT_TRUE(pump_until([&] { return changes.size() == 2; }));
        input.Char(WXK_DOWN);
        EXPECT_TRUE(pump_until([&] { return changes.size() == 3; }));
        settle();
        ASSERT_EQ(changes.size(), 3u);
        EXPECT_EQ(changes[1], basic[10]);
        EXPECT_EQ(changes[2], basic[18]);
        d.ok();
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.GetColourData().GetColour(), basic[18]);
}

TEST_F(ColourChooser, AfterOkTheNextChooserShowsTheChosenAndCustomColours) {
    const wxColour chosen = zovColourDialog::basic_palette()[12];
    {
        zovColourDialog dialog(page, data, "select fieldcolor");
        listen(dialog);
        dialogs.expect<zovColourDialog>([&](DialogDriver& d) {
            click_swatch(dialog.custom_colours(), 5);  // a custom slot to fill
            click_swatch(dialog.basic_colours(), 12);
            wxButton* add = d.button("Add to custom colours");
            ASSERT_TRUE(add);
            click(add, wxPoint(add->GetSize().x / 2, add->GetSize().y / 2));
            EXPECT_TRUE(pump_until([&] { return dialog.custom_colours()->colour(5) == chosen; }));
            d.ok();
        });
        ASSERT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(changes, (std::vector<wxColour>{wxColour(80, 80, 80), chosen}));
        data = dialog.GetColourData();  // as the opener keeps it for the next picker
    }
    EXPECT_EQ(data.GetColour(), chosen);
    EXPECT_EQ(data.GetCustomColour(5), chosen);
    EXPECT_EQ(data.GetCustomColour(4), wxColour(64, 64, 64));

    zovColourDialog next(page, data, "select textcolor");
    dialogs.expect<zovColourDialog>([&](DialogDriver& d) {
        EXPECT_EQ(next.basic_colours()->selected(), 12);
        EXPECT_EQ(next.custom_colours()->colour(5), chosen);
        EXPECT_EQ(next.slider(0)->GetValue(), chosen.Red());
        EXPECT_EQ(next.slider(1)->GetValue(), chosen.Green());
        EXPECT_EQ(next.slider(2)->GetValue(), chosen.Blue());
        d.cancel();
    });
    EXPECT_EQ(next.ShowModal(), wxID_CANCEL);
}

TEST_F(ColourChooser, AnyColourByItsChannels) {
    zovColourDialog dialog(page, data, "select fieldcolor");
    listen(dialog);
    dialogs.expect<zovColourDialog>([&](DialogDriver& d) {
        // A slider moved (its event as a drag or a key sends it) and a channel field set.
        dialog.slider(0)->SetValue(17);
        wxCommandEvent moved(wxEVT_SLIDER, dialog.slider(0)->GetId());
        moved.SetEventObject(dialog.slider(0));
        moved.SetInt(17);
        dialog.slider(0)->GetEventHandler()->ProcessEvent(moved);
        d.set_spin(dialog.field(2), 200);
        d.ok();
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(changes, (std::vector<wxColour>{wxColour(17, 0, 0), wxColour(17, 0, 200)}));
    EXPECT_EQ(dialog.GetColourData().GetColour(), wxColour(17, 0, 200));
}

}  // namespace
}  // namespace zov::test
