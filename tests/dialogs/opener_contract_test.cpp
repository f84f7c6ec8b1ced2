// The opener's steps around a property dialog on a real document with the editor's drawing window:
// previews written into the live record and drawn, then Cancel, Escape or the close box giving back the
// record byte for byte with nothing recorded; OK recording one step whose undo restores the record; a
// full undo store leaving the change unrecorded; and the fifo and name dialogs through their openers.
//
// The drawing window's preview is the editor's job; until its build exists, DocumentPreview below
// writes the one field these tests preview (a key's x) as it will, and redraws the shared core.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <wx/spinctrl.h>

#include "ZovClasses/PaintCanvas.h"
#include "dialogs/SingleValueDialogs.h"
#include "document/Text.h"
#include "editor/EditStep.h"
#include "editor/RecordText.h"
#include "editor/harness/EditorFixture.h"

namespace zov::test {
namespace {

constexpr int kSpin = 2000;

// The preview under the key x edit context: the value into the current key's x, then a full redraw.
struct DocumentPreview : EditPreview {
    AppData& doc;
    DrawWin& drawing;
    int redraws = 0;
    DocumentPreview(AppData& d, DrawWin& w) : doc(d), drawing(w) {}
    void preview_value(std::int32_t value) override {
        if (doc.edit_context == EditContext::KeyX && doc.current_key >= 1 && doc.current_key <= doc.key_count)
            doc.keys[static_cast<std::size_t>(doc.current_key)].x = value;
        drawing.redraw_all();
        ++redraws;
    }
    void preview_text(const wxString&, std::uint32_t) override { drawing.redraw_all(); }
};

// A position dialog as the previewing dialogs are built: every spin step is previewed at once.
class KeyXDialog : public PropertyDialog {
public:
    KeyXDialog(wxWindow* parent, const wxString& title) : PropertyDialog(parent, title) {
        spin_ = new wxSpinCtrl(panel(), kSpin, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS | wxBORDER_SUNKEN | wxALIGN_CENTRE_HORIZONTAL, -5000, 5000, 0);
        add_item(spin_);
        finish_layout();
        Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { refresh(); }, kSpin);
    }
    void set_value(int x) {
        spin_->SetValue(x);
        refresh();
    }
    int get_value() const { return spin_->GetValue(); }

private:
    void refresh() { preview_value(spin_->GetValue()); }
    wxSpinCtrl* spin_;
};

struct OpenerContract : EditorFixture {
    std::unique_ptr<DocumentPreview> preview;
    KeyRecord key_before_image{};
    WindowRecord window_before_image{};
    int page_refreshes = 0;

    void SetUp() override {
        EditorFixture::SetUp();
        ASSERT_TRUE(load_application("ZovClasses/fixtures/apps/windows_keys.ndat"));
        preview = std::make_unique<DocumentPreview>(A(), *drawing);
        install_edit_preview(preview.get());
        A().current_key = 1;
        A().current_window = 8;  // "Terminal"
    }
    void TearDown() override {
        install_edit_preview(nullptr);
        EditorFixture::TearDown();
    }
    void refresh_page() {
        ++page_refreshes;
        drawing->redraw_all();
    }

    // The key page's "x-pos" opener.
    int open_key_x(const DialogScript& script) {
        KeyXDialog dialog(page, "set keypick X start");
        KeyEdit edit(A(), *undo, A().current_key, key_before_image);
        edit.begin();
        dialog.set_value(edit.record()->x);
        dialogs.expect<KeyXDialog>(script);
        int result = wxID_CANCEL;
        const bool ok = edit.show(EditContext::KeyX, EditAxis::X, [&] { return (result = dialog.ShowModal()) == wxID_OK; });
        if (ok)
            edit.accept([&](KeyRecord& k) { k.x = dialog.get_value(); });
        else
            edit.cancel();
        edit.end([this] { refresh_page(); });
        return result;
    }
};

const wxColour kStartGreen(0, 160, 0);  // the field colour of key 1 "Start" (230, 280, 110 x 40)

TEST_F(OpenerContract, PreviewsThenCancelEscapeOrCloseBoxLeaveTheRecordAsItWas) {
    const char* endings[] = {"Cancel", "Escape", "close box"};
    for (int e = 0; e < 3; ++e) {
        SCOPED_TRACE(endings[e]);
        const KeyRecord original = A().keys[1];
        const std::int32_t depth = undo->undo_steps();
        A().edit_axis = EditAxis::Height;
        int redraws_while_open = 0;
        const int result = open_key_x([&](DialogDriver& d) {
            // Filling the dialog only redrew: the context was not yet set.
            EXPECT_EQ(A().keys[1].x, original.x);
            EXPECT_EQ(A().edit_context, EditContext::KeyX);
            EXPECT_EQ(A().edit_axis, EditAxis::X);
            const int before = preview->redraws;
            for (const int x : {100, 120, 80}) d.set_spin(d.find<wxSpinCtrl>(kSpin), x);
            redraws_while_open = preview->redraws - before;
            EXPECT_EQ(A().keys[1].x, 80);
            if (e == 0) d.cancel();
            if (e == 1) d.escape();
            if (e == 2) d.close_box();
        });
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_EQ(redraws_while_open, 3);
        EXPECT_EQ(std::memcmp(&A().keys[1], &original, sizeof original), 0);
        EXPECT_EQ(undo->undo_steps(), depth);
        EXPECT_EQ(A().edit_context, EditContext::None);
        EXPECT_EQ(A().edit_axis, EditAxis::X);  // kept
        EXPECT_EQ(A().pending_change, PendingChange::None);
    }
    EXPECT_EQ(page_refreshes, 3);
}

TEST_F(OpenerContract, OkWithoutAChangeRecordsOneStepWhoseUndoRestoresTheRecord) {
    const KeyRecord original = A().keys[1];
    EXPECT_EQ(open_key_x([](DialogDriver& d) { d.ok(); }), wxID_OK);
    EXPECT_EQ(undo->undo_steps(), 1);
    EXPECT_EQ(std::memcmp(&A().keys[1], &original, sizeof original), 0);

    EXPECT_EQ(open_key_x([](DialogDriver& d) {
                  d.set_spin(d.find<wxSpinCtrl>(kSpin), 150);
                  d.ok();
              }),
              wxID_OK);
    EXPECT_EQ(A().keys[1].x, 150);
    EXPECT_EQ(undo->undo_steps(), 2);
    undo->undo();
    EXPECT_EQ(std::memcmp(&A().keys[1], &original, sizeof original), 0);
    undo->undo();
    EXPECT_EQ(std::memcmp(&A().keys[1], &original, sizeof original), 0);
    EXPECT_EQ(undo->undo_steps(), 0);
}

TEST_F(OpenerContract, WithAFullUndoStoreTheChangeStaysUnrecorded) {
    for (int i = 0; i < 9999; ++i) {
        A().pending_change = PendingChange::Modify;
        A().key_before = A().keys[2];
        undo->push_undo(EditorPage::Key, 2, 0);
    }
    ASSERT_EQ(undo->undo_steps(), 9999);
    EXPECT_EQ(open_key_x([](DialogDriver& d) {
                  d.set_spin(d.find<wxSpinCtrl>(kSpin), 140);
                  d.ok();
              }),
              wxID_OK);
    EXPECT_EQ(A().keys[1].x, 140);
    EXPECT_EQ(undo->undo_steps(), 9999);
}

TEST_F(OpenerContract, APreviewedXMovesTheKeyInTheBackBufferAndCancelPutsThePixelsBack) {
    const wxImage before = back_buffer();
    const wxRect at_230(230, 280, 110, 40);
    const wxRect at_40(40, 280, 110, 40);
    const int green_before = count_colour(before, at_230, kStartGreen);
    ASSERT_GT(green_before, 110 * 40 / 2);
    ASSERT_EQ(count_colour(before, at_40, kStartGreen), 0);
    open_key_x([&](DialogDriver& d) {
        d.set_spin(d.find<wxSpinCtrl>(kSpin), 40);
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

TEST_F(OpenerContract, FifoOfAWindowStaysWithinItsRange) {
    A().windows[8].fifo_number = 12;
    const WindowRecord original = A().windows[8];
    zovFifoEntryDialog dialog(page, "set fifo");
    WindowEdit edit(A(), *undo, A().current_window, window_before_image);
    edit.begin();
    dialog.set_value(edit.record()->fifo_number, 0, 7);
    dialogs.expect<zovFifoEntryDialog>([](DialogDriver& d) {
        d.type_into_spin(d.find<wxSpinCtrl>(), "12");
        d.ok();
    });
    ASSERT_TRUE(edit.show(EditContext::None, std::nullopt, [&] { return dialog.ShowModal() == wxID_OK; }));
    edit.accept([&](WindowRecord& w) { w.fifo_number = dialog.get_value(); });
    edit.end([this] { refresh_page(); });
    EXPECT_GE(A().windows[8].fifo_number, 0);
    EXPECT_LE(A().windows[8].fifo_number, 7);
    undo->undo();
    EXPECT_EQ(std::memcmp(&A().windows[8], &original, sizeof original), 0);
}

TEST_F(OpenerContract, AnEmptyNameIsStoredAsAnAllNulField) {
    zovTextEntryDialog dialog(page, "set window name");
    WindowEdit edit(A(), *undo, A().current_window, window_before_image);
    edit.begin();
    dialog.set_text(field_to_wx(edit.record()->name));
    EXPECT_TRUE(dialog.get_text().StartsWith("Terminal"));  // the file's column keeps its blanks
    dialogs.expect<zovTextEntryDialog>([](DialogDriver& d) {
        d.type(d.find<wxTextCtrl>(), "");
        d.ok();
    });
    ASSERT_TRUE(edit.show(EditContext::None, std::nullopt, [&] { return dialog.ShowModal() == wxID_OK; }));
    edit.accept([&](WindowRecord& w) { store_name(w.name, dialog.get_text()); });
    edit.end([this] { refresh_page(); });
    for (const char byte : A().windows[8].name) EXPECT_EQ(byte, '\0');
    EXPECT_EQ(undo->undo_steps(), 1);
}

}  // namespace
}  // namespace zov::test
