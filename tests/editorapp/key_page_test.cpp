// The key page of the editor built in the test process, on a copy of a fixture application with a
// shared block of the test's own (float variable 7 = 3.25), looked at in the drawing window's pixels:
// a key made a data key through the key text dialog and its data format dialog shows, while the format
// dialog is open, the pixels the key painter draws for that key with the composed text; "alt mode"
// shows the alternate look while open and Cancel restores every pixel; "togle selection" hides the
// marks; the stored file, read back by `zovfile dump`, holds the text and the data and float bits.
#include "editorapp/editor_fixture.h"

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include <wx/dcmemory.h>
#include <wx/menu.h>

#include "ZovClasses/KeyPick.h"
#include "ZovClasses/PaintCanvas.h"
#include "common/Spawn.h"
#include "common/TempDir.h"
#include "dialogs/KeyTextDialogs.h"
#include "dialogs/ModeEntryDialogs.h"
#include "document/Text.h"
#include "editor/EditPreview.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/ModalAnswerer.h"
#include "pages/ElementPages.h"
#include "pages/KeyInfoPanel.h"
#include "sharedblock/SharedBlock.h"

namespace zov::test {
namespace {

namespace fs = std::filesystem;

// Key 1 of the fixture: "Start" at 230, 280, 110 x 40, field 0x0000a000 (green), alternate field
// 0x0000c0ff (orange).
const wxRect kKey1(230, 280, 110, 40);
const wxRect kKeyLeft(233, 283, 20, 34);  // inside key 1, left of its text
const wxColour kGreen(0x00, 0xA0, 0x00);
const wxColour kOrange(0xFF, 0xC0, 0x00);

bool same_pixels(const wxImage& a, const wxImage& b, const wxRect& r) {
    for (int y = r.y; y <= r.GetBottom(); ++y)
        for (int x = r.x; x <= r.GetRight(); ++x)
            if (pixel(a, x, y) != pixel(b, x, y)) return false;
    return true;
}

struct KeyPageTest : EditorAppFixture {
    ModalAnswerer answerer;
    spawn::TempDir dir{"keypage"};

    void SetUp() override {
        EditorAppFixture::SetUp();
        const fs::path apps = fixtures() / "ZovClasses/fixtures/apps";
        fs::copy_file(apps / "windows_keys.ndat", dir.path("keys.ndat"));
        fs::copy(apps / "pics", dir.path("pics"), fs::copy_options::recursive);
        ASSERT_TRUE(files().load_file(wxString::FromUTF8(dir.path("keys.ndat").string())));
        set_fvar(link().block(), 7, 3.25f);
        make_drawing();
        drawing->Show();
        install_edit_preview(dynamic_cast<EditPreview*>(drawing));
        frame->notebook()->SetSelection(static_cast<int>(EditorPage::Key));
        A().current_key = 1;
        page().refresh_page();
    }
    void TearDown() override {
        install_edit_preview(nullptr);
        answerer.check_all_answered();
        EditorAppFixture::TearDown();
    }

    KeyMenue& page() { return *frame->key_page(); }
    KeyInfoPanel& panel() { return *page().info_panel(); }
    KeyRecord& key1() { return A().keys[1]; }
    wxImage pixels() const { return drawing->back_buffer().ConvertToImage(); }
    void press(KeyInfoPanel::Property p) {
        wxButton* b = panel().button(p);
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    }
    // The key as the key painter draws it over the drawing of before.
    wxImage painted(const wxImage& before, const KeyRecord& key) {
        wxBitmap bitmap(before);
        {
            wxMemoryDC dc(bitmap);
            KeyPick painter(settings(), link().block());
            painter.draw(key, dc);
        }
        return bitmap.ConvertToImage();
    }
};

TEST_F(KeyPageTest, ADataKeyShowsWhileItsFormatIsOpenWhatTheKeyPainterDrawsAndIsStoredWithItsBits) {
    // The marks of the current key off, so that the key's rectangle holds the key alone.
    wxCommandEvent togle(wxEVT_BUTTON);
    const wxImage marked = pixels();
    page().on_toggle_selection(togle);
    EXPECT_FALSE(A().show_selection);
    const wxImage before = pixels();
    EXPECT_FALSE(same_pixels(marked, before, wxRect(kKey1.x - 4, kKey1.y - 4, kKey1.width + 8, kKey1.height + 8)));
    EXPECT_EQ(undo_steps(), 0);

    wxString composed;
    answerer.expect_title("set keypick text mode", [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovKeyTextDialog&>(d.dialog());
        d.set_check(dialog.box(2097), true);  // "data"
        ASSERT_EQ(dialog.set_button()->GetLabel(), "set data format");
        answerer.expect_title("set data format", [&](DialogDriver& f) {
            auto& format = dynamic_cast<zovKeyDFormatDialog&>(f.dialog());
            EXPECT_EQ(format.GetParent(), &dialog);
            // Variable 7 as a float with two places behind ".", five wide with leading zeros.
            f.set_spin(format.index_spin(), 7);
            f.type(format.prefix_field(), "Temp ");
            f.type(format.postfix_field(), " C");
            f.set_check(format.integer_box(), false);
            f.set_check(format.leading_zero_box(), true);
            f.set_spin(format.digits_spin(), 5);
            f.set_spin(format.behind_spin(), 2);
            composed = format.format_field()->GetValue();
            EXPECT_EQ(composed, "7 Temp %05.2f C");
            EXPECT_EQ(field_text(key1().text), "7 Temp %05.2f C");
            EXPECT_EQ(key1().mode & 0x120000u, 0x120000u);
            // The drawing shows the key with the composed text: the painter's pixels for that record.
            const wxImage shown = pixels();
            EXPECT_FALSE(same_pixels(shown, before, kKey1));
            EXPECT_TRUE(same_pixels(shown, painted(before, key1()), kKey1));
            f.ok();
        });
        d.click(dialog.set_button());
        d.ok();
    });
    press(KeyInfoPanel::Property::Text);
    EXPECT_EQ(field_text(key1().text), "7 Temp %05.2f C");
    EXPECT_EQ(key1().mode & 0x120000u, 0x120000u);
    EXPECT_EQ(undo_steps(), 1);

    // Stored, then read back by zovfile as its own process.
    chooser.expect_save("Save Zov file", ChosenFile{wxString::FromUTF8(dir.path("stored").string()), 0});
    wxCommandEvent store(wxEVT_BUTTON);
    files().on_store_file(store);
    ASSERT_TRUE(fs::exists(dir.path("stored.ndat")));
    const spawn::Result dump =
        spawn::run((spawn::bin_dir() / "zovfile").string(), {"dump", dir.path("stored.ndat").string()});
    ASSERT_EQ(dump.exit, 0) << dump.err;
    std::istringstream lines(dump.out);
    bool found = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("k:Start", 0) != 0) continue;
        KeyRecord stored{};
        ASSERT_TRUE(AppData::parse_key_line(stored, line)) << line;
        EXPECT_EQ(field_text(stored.text), "7 Temp %05.2f C");
        EXPECT_EQ(stored.mode & 0x100000u, 0x100000u) << "data";
        EXPECT_EQ(stored.mode & 0x20000u, 0x20000u) << "float";
        found = true;
    }
    EXPECT_TRUE(found) << dump.out;
}

TEST_F(KeyPageTest, AltModeShowsTheAlternateLookWhileOpenAndCancelRestoresThePixels) {
    wxImage before = pixels();
    ASSERT_GT(count_colour(before, kKeyLeft, kGreen), 20 * 34 / 2);
    answerer.expect_title("set alt keypick mode", [&](DialogDriver& d) {
        EXPECT_TRUE(panel().show_alt_box()->GetValue());
        EXPECT_EQ(count_colour(pixels(), kKeyLeft, kGreen), 0);
        EXPECT_GT(count_colour(pixels(), kKeyLeft, kOrange), 20 * 34 / 2);
        auto& dialog = dynamic_cast<zovKeyModeEntryDialog&>(d.dialog());
        d.set_check(dialog.box("round corner"), !dialog.box("round corner")->GetValue());
        d.cancel();
    });
    press(KeyInfoPanel::Property::AltMode);
    EXPECT_FALSE(A().show_alternate);
    EXPECT_FALSE(panel().show_alt_box()->GetValue());
    EXPECT_EQ(undo_steps(), 0);
    wxImage after = pixels();
    ASSERT_EQ(after.GetSize(), before.GetSize());
    // The fixture's clock key ("Time", %H:%M) may turn over with the minute in between: left out.
    const wxRect clock(230, 390, 110, 30);
    before.SetRGB(clock, 0, 0, 0);
    after.SetRGB(clock, 0, 0, 0);
    EXPECT_EQ(std::memcmp(after.GetData(), before.GetData(),
                          static_cast<std::size_t>(before.GetWidth()) * before.GetHeight() * 3), 0);
}

TEST_F(KeyPageTest, AKeyStepUndoneOnTheWindowPageChangesToTheKeyPageAsTheUserWould) {
    const auto click = [](wxButton* b) {
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    };
    const int keys = A().key_count;
    click(page().list_panel()->button(ListButton::New));
    ASSERT_EQ(A().key_count, keys + 1);
    ASSERT_EQ(panel().index_field()->GetValue(), wxString::Format("%d", keys + 1));
    frame->notebook()->SetSelection(static_cast<int>(EditorPage::Win));
    ASSERT_EQ(A().editor_page, EditorPage::Win);

    // The window page's undo takes the new key away and shows the key page on what is left.
    click(frame->window_page()->list_panel()->button(ListButton::Undo));
    EXPECT_EQ(A().key_count, keys);
    EXPECT_EQ(frame->notebook()->GetSelection(), static_cast<int>(EditorPage::Key));
    EXPECT_EQ(A().editor_page, EditorPage::Key);
    EXPECT_EQ(A().previous_page, EditorPage::Win);
    ASSERT_GE(A().current_key, 1);
    ASSERT_LE(A().current_key, keys);
    EXPECT_EQ(panel().index_field()->GetValue(), wxString::Format("%d", A().current_key));
    EXPECT_EQ(panel().name_field()->GetValue(), field_to_wx(A().keys[A().current_key].name));
    // The drawing window's popup is the key page's: the reference entries, no window detail view.
    const std::unique_ptr<wxMenu> menu(drawing->make_page_menu(A().editor_page, false));
    ASSERT_TRUE(menu);
    EXPECT_NE(menu->FindItem(2046), nullptr);
    EXPECT_EQ(menu->FindItem(2029), nullptr);

    // Redo on the key page brings the key back there; the page stays.
    frame->notebook()->SetSelection(static_cast<int>(EditorPage::Win));
    click(frame->window_page()->list_panel()->button(ListButton::Redo));
    EXPECT_EQ(A().key_count, keys + 1);
    EXPECT_EQ(A().editor_page, EditorPage::Key);
    EXPECT_EQ(panel().index_field()->GetValue(), wxString::Format("%d", A().current_key));
}

}  // namespace
}  // namespace zov::test
