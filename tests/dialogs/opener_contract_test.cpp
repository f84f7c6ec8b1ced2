// The opener's steps around a property dialog, pressed on the properties panels on a real document with
// the editor's drawing window: previews written into the live record and drawn, then Cancel, Escape or
// the close box giving back the record byte for byte with nothing recorded; OK recording one step whose
// undo restores the record; a full undo store leaving the change unrecorded; and the fifo and name
// dialogs through their openers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <wx/spinctrl.h>

#include "ZovClasses/PaintCanvas.h"
#include "dialogs/SingleValueDialogs.h"
#include "pages/KeyInfoPanel.h"
#include "pages/WiInfoPanel.h"
#include "pages/info_panel_fixture.h"

namespace zov::test {
namespace {

// A position typed, then "-1" pressed: the dialog previews the typed value less one.
void preview_x(DialogDriver& d, int x) {
    d.type(d.find<wxTextCtrl>(), std::to_string(x + 1));
    d.click(d.button("-1"));
}

struct KeyOpener : InfoPanelFixture<KeyInfoPanel> {
    std::unique_ptr<CountingPreview> counted;

    void SetUp() override {
        EditorFixture::SetUp();
        ASSERT_TRUE(load_application("ZovClasses/fixtures/apps/windows_keys.ndat"));
        A().current_key = 1;
        A().snap_mask = 0;
        make_panel();
        counted = std::make_unique<CountingPreview>(*editor_drawing.window);
        install_edit_preview(counted.get());
    }

    // The key panel's "x-pos".
    void open_key_x(const DialogScript& script) {
        dialogs.expect_title("set keypick X start", script);
        press(KeyInfoPanel::Property::X);
    }
};

const wxColour kStartGreen(0, 160, 0);  // the field colour of key 1 "Start" (230, 280, 110 x 40)

TEST_F(KeyOpener, PreviewsThenCancelEscapeOrCloseBoxLeaveTheRecordAsItWas) {
    const char* endings[] = {"Cancel", "Escape", "close box"};
    for (int e = 0; e < 3; ++e) {
        SCOPED_TRACE(endings[e]);
        const KeyRecord original = A().keys[1];
        const std::int32_t depth = undo->undo_steps();
        const int refreshes = page_refreshes;
        A().edit_axis = EditAxis::Height;
        int redraws_while_open = 0;
        open_key_x([&](DialogDriver& d) {
            // Filling the dialog wrote nothing: the context was not yet set.
            EXPECT_EQ(A().keys[1].x, original.x);
            EXPECT_EQ(A().edit_context, EditContext::KeyX);
            EXPECT_EQ(A().edit_axis, EditAxis::X);
            const int before = counted->redraws;
            for (const int x : {100, 120, 80}) preview_x(d, x);
            redraws_while_open = counted->redraws - before;
            EXPECT_EQ(A().keys[1].x, 80);
            if (e == 0) d.cancel();
            if (e == 1) d.escape();
            if (e == 2) d.close_box();
        });
        EXPECT_EQ(redraws_while_open, 3);
        EXPECT_TRUE(same_bytes(A().keys[1], original));
        EXPECT_EQ(undo->undo_steps(), depth);
        EXPECT_EQ(A().edit_context, EditContext::None);
        EXPECT_EQ(A().edit_axis, EditAxis::X);  // kept
        EXPECT_EQ(A().pending_change, PendingChange::None);
        EXPECT_EQ(page_refreshes, refreshes + 1);
    }
}

TEST_F(KeyOpener, OkWithoutAChangeRecordsOneStepWhoseUndoRestoresTheRecord) {
    const KeyRecord original = A().keys[1];
    open_key_x([](DialogDriver& d) { d.ok(); });
    EXPECT_EQ(undo->undo_steps(), 1);
    EXPECT_TRUE(same_bytes(A().keys[1], original));

    open_key_x([](DialogDriver& d) {
        preview_x(d, 150);
        d.ok();
    });
    EXPECT_EQ(A().keys[1].x, 150);
    EXPECT_EQ(undo->undo_steps(), 2);
    undo->undo();
    EXPECT_TRUE(same_bytes(A().keys[1], original));
    undo->undo();
    EXPECT_TRUE(same_bytes(A().keys[1], original));
    EXPECT_EQ(undo->undo_steps(), 0);
}

TEST_F(KeyOpener, WithAFullUndoStoreTheChangeStaysUnrecorded) {
    for (int i = 0; i < 9999; ++i) {
        A().pending_change = PendingChange::Modify;
        A().key_before = A().keys[2];
        undo->push_undo(EditorPage::Key, 2, 0);
    }
    ASSERT_EQ(undo->undo_steps(), 9999);
    open_key_x([](DialogDriver& d) {
        preview_x(d, 140);
        d.ok();
    });
    EXPECT_EQ(A().keys[1].x, 140);
    EXPECT_EQ(undo->undo_steps(), 9999);
}

TEST_F(KeyOpener, APreviewedXMovesTheKeyInTheBackBufferAndCancelPutsThePixelsBack) {
    const wxImage before = back_buffer();
    const wxRect at_230(230, 280, 110, 40);
    const wxRect at_40(40, 280, 110, 40);
    const int green_before = count_colour(before, at_230, kStartGreen);
    ASSERT_GT(green_before, 110 * 40 / 2);
    ASSERT_EQ(count_colour(before, at_40, kStartGreen), 0);
    open_key_x([&](DialogDriver& d) {
        preview_x(d, 40);
        const wxImage moved = back_buffer();
        EXPECT_EQ(count_colour(moved, at_40, kStartGreen), green_before);
        EXPECT_EQ(count_colour(moved, at_230, kStartGreen), 0);
        d.cancel();
    });
    // The fixture's clock key ("Time", %H:%M) turns over with the minute: its pixels are left out.
    wxImage after = back_buffer();
    ASSERT_EQ(after.GetSize(), before.GetSize());
    wxImage expected = before;
    const wxRect clock(230, 390, 110, 30);
    expected.SetRGB(clock, 0, 0, 0);
    after.SetRGB(clock, 0, 0, 0);
    EXPECT_EQ(std::memcmp(after.GetData(), expected.GetData(), static_cast<std::size_t>(before.GetWidth()) * before.GetHeight() * 3), 0);
}

struct WindowOpener : InfoPanelFixture<WiInfoPanel> {
    void SetUp() override {
        EditorFixture::SetUp();
        ASSERT_TRUE(load_application("ZovClasses/fixtures/apps/windows_keys.ndat"));
        A().current_window = 8;  // "Terminal"
        make_panel();
    }
};

// "set fifo" holds the window's fifo number to 0..7: it opens on a number beyond them held to the
// range, and what is typed beyond them is stored held; undo gives back the number the file had.
TEST_F(WindowOpener, SetFifoHoldsTheNumberToZeroToSeven) {
    A().windows[8].fifo_number = 12;
    const WindowRecord original = A().windows[8];
    const struct {
        const char* typed;
        std::int32_t stored;
    } rows[] = {{"12", 7}, {"-3", 0}, {"5", 5}, {"7", 7}, {"0", 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        const std::int32_t opened_on = A().windows[8].fifo_number == 12 ? 7 : A().windows[8].fifo_number;
        dialogs.expect_title("set fifo", [&](DialogDriver& d) {
            wxSpinCtrl* spin = d.find<wxSpinCtrl>();
            EXPECT_EQ(spin->GetMin(), 0);
            EXPECT_EQ(spin->GetMax(), 7);
            EXPECT_EQ(spin->GetValue(), opened_on);
            d.type_into_spin(spin, r.typed);
            d.ok();
        });
        press(WiInfoPanel::Property::Fifo);
        EXPECT_EQ(A().windows[8].fifo_number, r.stored);
        EXPECT_EQ(panel->fifo_field()->GetValue(), wxString::Format("%d", r.stored));
    }
    while (undo->undo_steps() > 0) undo->undo();
    EXPECT_TRUE(same_bytes(A().windows[8], original));
}

TEST_F(WindowOpener, AnEmptyNameIsStoredAsAnAllNulField) {
    dialogs.expect_title("set window name", [](DialogDriver& d) {
        EXPECT_TRUE(d.find<wxTextCtrl>()->GetValue().StartsWith("Terminal"));  // the file's column keeps its blanks
        d.type(d.find<wxTextCtrl>(), "");
        d.ok();
    });
    press(WiInfoPanel::Property::Name);
    for (const char byte : A().windows[8].name) EXPECT_EQ(byte, '\0');
    EXPECT_EQ(undo->undo_steps(), 1);
}

}  // namespace
}  // namespace zov::test
