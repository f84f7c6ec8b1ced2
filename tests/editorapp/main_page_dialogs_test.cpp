// The main page's "file preview" and "configuration" in the test process, with the editor's main frame
// and drawing window and the dialogs answered inside their modal runs: what the page keeps after Load,
// what it gives back after Cancel, the size the next preview opens with, and the configuration's
// changes reaching the drawing window.
#include "editorapp/editor_fixture.h"
#include "common/TempDir.h"

#include <fstream>

#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include "dialogs/zovConfigEntryDialog.h"
#include "dialogs/zovPreviewFiledialog.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/ModalAnswerer.h"
#include "runtime/XWindows.h"

namespace zov::test {
namespace {

namespace fs = std::filesystem;

wxString wx(const fs::path& p) { return wxString::FromUTF8(p.string()); }

// Selecting an item through its state raises the list's selection event, so the dialog reacts as
// to a click. Older selections are cleared first, which leaves the named file as the only one
// selected. A failed ASSERT leaves just this helper; the calling script goes on.
void select(zovPreviewFiledialog& dialog, const wxString& name) {
    wxFileListCtrl* list = dialog.file_control()->GetFileList();
    for (long i = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    const long item = list->FindItem(-1, name);
    ASSERT_GE(item, 0) << name.utf8_string();
    list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Searches the children depth first, so buttons inside nested panels are found too. With equal
// labels the first in child order wins; without a match the result is null, which callers have to
// check.
wxButton* page_button(wxWindow* page, const wxString& label) {
    for (wxWindow* child : page->GetChildren()) {
        if (auto* b = dynamic_cast<wxButton*>(child); b && b->GetLabel() == label) return b;
        if (wxButton* b = page_button(child, label)) return b;
    }
    return nullptr;
}

// a.ndat (300 x 200, two keys) is open with an unsaved edit and one undo step; b.ndat is 320 x 240.
struct MainPageDialogs : EditorAppFixture {
    fs::path dir;
    ModalAnswerer& dialogs = answerer();

    void SetUp() override {
        EditorAppFixture::SetUp();
        // The answerer outlives a single test, so anything left over in it is dropped before this
        // one queues its own answers.
        dialogs.reset();
        // The files are copied to a folder of the test's own, so it can open, preview and reread
        // them without touching the fixtures.
        dir = spawn::make_own_folder("main_dialogs");
        ASSERT_FALSE(dir.empty());
        fs::copy_file(fixtures() / "editorapp/fixtures/keys.ndat", dir / "a.ndat");
        fs::copy_file(fixtures() / "engine/fixtures/chain_b.ndat", dir / "b.ndat");
        make_drawing();
        drawing->Show();
        ASSERT_TRUE(files().load_file(wx(dir / "a.ndat")));
        // The edit exists in memory only: key 1 stands at 20 on the disk and at 77 here. That
        // tells later whether the document was kept or read again.
        A().keys[1].x = 77;
        record_edit();
    }
    void TearDown() override {
        dialogs.check_all_answered();
        EditorAppFixture::TearDown();
        fs::remove_all(dir);
    }
    void click(const wxString& label) {
        wxButton* b = page_button(&main_page(), label);
        ASSERT_NE(b, nullptr) << label.utf8_string();
        wxCommandEvent event(wxEVT_BUTTON, b->GetId());
        event.SetEventObject(b);
        // ProcessEvent handles the press at once. When the button opens a modal dialog, it returns
        // only after that dialog has closed, so the checks after click() see the final state.
        b->GetEventHandler()->ProcessEvent(event);
    }
    // The main frame on the screen at the size the start-up gives it, its buttons laid out.
    void show_frame() {
        frame->SetClientSize(wxSize(460, 380));
        frame->Show();
        wxButton* b = page_button(&main_page(), "configuration");
        ASSERT_TRUE(pump_until([&] { return b->IsShownOnScreen() && b->GetSize().y >= 20; }));
    }
    void preview(std::function<void(DialogDriver&, zovPreviewFiledialog&)> script) {
        // The answer must be queued before the click, because the click does not return while the
        // dialog is open. The cast relies on expect() naming the same dialog type.
        dialogs.expect<zovPreviewFiledialog>(
            [script](DialogDriver& d) { script(d, static_cast<zovPreviewFiledialog&>(d.dialog())); });
        click("file preview");
    }
};

TEST_F(MainPageDialogs, PreviewCancelledAfterSelectionsLoadsTheFileOpenedBefore) {
    preview([&](DialogDriver& d, zovPreviewFiledialog& p) {
        EXPECT_EQ(p.GetTitle(), "file preview");
        // The selection alone already reads b.ndat into the document, before any Load. Cancel
        // therefore has to load a.ndat again, and the unsaved 77 is lost to the 20 on the disk.
        select(p, "b.ndat");
        EXPECT_EQ(A().application_width, 320);
        EXPECT_EQ(labels().file_name_text(), "b.ndat");
        d.cancel();
    });
    EXPECT_EQ(A().file_path, wx(dir / "a.ndat"));
    EXPECT_EQ(A().application_width, 300);
    EXPECT_EQ(A().key_count, 2);
    EXPECT_EQ(A().keys[1].x, 20) << "read again from the disk";
    EXPECT_EQ(labels().file_name_text(), "a.ndat");
    EXPECT_EQ(drawing->GetTitle(), wx(dir / "a.ndat"));
    // The window system applies a new size later, so the event loop is pumped until it arrives.
    EXPECT_TRUE(pump_until([&] { return drawing->GetClientSize() == wxSize(300, 200); }));
    EXPECT_EQ(files().preview_size(), wxSize(-1, -1)) << "a Cancel remembers no size";
}

TEST_F(MainPageDialogs, PreviewCancelledBeforeAnySelectionKeepsTheUnsavedDocument) {
    preview([&](DialogDriver& d, zovPreviewFiledialog&) { d.cancel(); });
    // Nothing was selected, so nothing was replaced and Cancel has no file to read again: the edit
    // and its undo step both survive.
    EXPECT_EQ(A().keys[1].x, 77);
    EXPECT_EQ(undo_steps(), 1);
}

TEST_F(MainPageDialogs, PreviewLoadKeepsTheLastFileAndRemembersTheSize) {
    wxSize loaded_size;
    preview([&](DialogDriver& d, zovPreviewFiledialog& p) {
        EXPECT_TRUE(wxFileName::DirName(p.file_control()->GetDirectory()).SameAs(wxFileName::DirName(wx(dir))));
        select(p, "b.ndat");
        p.SetClientSize(1040, 530);
        // Read back instead of assuming 1040 x 530, since the window may not get exactly the size
        // asked for.
        loaded_size = p.GetClientSize();
        d.click(p.load_button());
    });
    EXPECT_EQ(A().file_path, wx(dir / "b.ndat"));
    EXPECT_EQ(A().application_width, 320);
    EXPECT_EQ(files().current_path(), wx(dir / "b.ndat"));
    // The undo step belonged to a.ndat and must not be applied to b.ndat.
    EXPECT_EQ(undo_steps(), 0);
    EXPECT_EQ(labels().file_name_text(), "b.ndat");
    EXPECT_EQ(labels().outline_text(), "320 x 240");
    // Folders are compared as wxFileName directories, so a trailing separator in one of the texts
    // makes no difference.
    EXPECT_TRUE(wxFileName::DirName(labels().folder_text()).SameAs(wxFileName::DirName(wx(dir))));
    EXPECT_TRUE(wxFileName::DirName(wxGetCwd()).SameAs(wxFileName::DirName(wx(dir))));
    EXPECT_EQ(drawing->GetTitle(), wx(dir / "b.ndat"));
    EXPECT_EQ(files().preview_size(), loaded_size);

    // The next preview opens with that size, starts at b.ndat, and its Cancel keeps the size.
    preview([&](DialogDriver& d, zovPreviewFiledialog& p) {
        EXPECT_EQ(p.GetClientSize(), loaded_size);
        EXPECT_EQ(p.file_control()->GetFilename(), "b.ndat");
        // A different size is set on purpose: had Cancel stored it, the comparison below would
        // fail.
        p.SetClientSize(1010, 400);
        d.cancel();
    });
    EXPECT_EQ(files().preview_size(), loaded_size);
}

TEST_F(MainPageDialogs, ConfigurationResizesTheDrawingWindow) {
    dialogs.expect<zovConfigEntryDialog>([&](DialogDriver& d) {
        auto& c = static_cast<zovConfigEntryDialog&>(d.dialog());
        EXPECT_EQ(c.GetTitle(), "Set configuration");
        EXPECT_EQ(c.width_field()->GetValue(), "300");
        d.type(c.width_field(), "400");
        d.type(c.height_field(), "250");
        d.ok();
    });
    click("configuration");
    EXPECT_EQ(A().application_width, 400);
    EXPECT_EQ(A().application_height, 250);
    // The new application width reaches window 1 and the back buffer by the time the dialog has
    // closed; only the size of the real window has to be waited for.
    EXPECT_EQ(A().windows[1].width, 400);
    EXPECT_EQ(drawing->back_buffer().GetWidth(), 400);
    EXPECT_TRUE(pump_until([&] { return drawing->GetClientSize() == wxSize(400, 250); }));
}

// Real mouse and key input on the test's own display: waits until the window is on the screen, then
// clicks the middle of it (or the point given).
void real_click(wxWindow* window, std::optional<wxPoint> client = std::nullopt) {
    ASSERT_TRUE(pump_until([&] { return window->IsShownOnScreen(); }));
    pump();
    wxUIActionSimulator input;
    const wxSize size = window->GetClientSize();
    input.MouseMove(window->ClientToScreen(client.value_or(wxPoint(size.x / 2, size.y / 2))));
    // The move is processed before the button goes down, so that the click lands at the new place.
    pump();
    input.MouseClick();
    pump();
}

// The drawing window's X window as another program sees it.
std::optional<xwin::Window> x_window_titled(const wxString& title) {
    // Looks through the windows of this process only and returns the first with that title. The
    // size comes from the X server, not from what wxWidgets has stored.
    for (const xwin::Window& w : xwin::windows_of(::getpid()))
        if (wxString::FromUTF8(w.title) == title) return w;
    return std::nullopt;
}

TEST_F(MainPageDialogs, ConfigurationByRealMouseAndKeys) {
    show_frame();
    // The title is taken before the dialog opens and serves at the end to find the window again.
    const wxString title = drawing->GetTitle();
    dialogs.expect<zovConfigEntryDialog>([&](DialogDriver& d) {
        auto& c = static_cast<zovConfigEntryDialog&>(d.dialog());
        real_click(c.width_field());
        ASSERT_TRUE(pump_until([&] { return c.width_field()->HasFocus(); }));
        wxUIActionSimulator input;
        // With the old text selected, the typed digits replace it; otherwise they would be added
        // to the 300 already there. Typed keys arrive through the event loop, hence the wait for
        // the whole value.
        c.width_field()->SelectAll();
        input.Text("420");
        ASSERT_TRUE(pump_until([&] { return c.width_field()->GetValue() == "420"; }));
        real_click(c.height_field());
        ASSERT_TRUE(pump_until([&] { return c.height_field()->HasFocus(); }));
        c.height_field()->SelectAll();
        input.Text("260");
        ASSERT_TRUE(pump_until([&] { return c.height_field()->GetValue() == "260"; }));
        real_click(d.find<wxButton>(wxID_OK));
        EXPECT_TRUE(pump_until([&] { return !c.IsModal(); })) << "OK never arrived";
    });
    real_click(page_button(&main_page(), "configuration"));
    // Unlike click(), a real press comes through the event loop, so the test waits until the
    // dialog's script has been used up and the document has the new width.
    ASSERT_TRUE(pump_until([&] { return dialogs.pending() == 0 && A().application_width == 420; }));
    EXPECT_EQ(A().application_height, 260);
    EXPECT_EQ(drawing->back_buffer().GetWidth(), 420);
    EXPECT_EQ(drawing->back_buffer().GetHeight(), 260);
    EXPECT_TRUE(pump_until([&] {
        const std::optional<xwin::Window> w = x_window_titled(title);
        return w && w->width == 420 && w->height == 260;
    })) << "the drawing window's X window was not resized";
}

TEST_F(MainPageDialogs, PreviewByRealClicksRedrawsAndCancelBringsBackTheFileOpenedBefore) {
    show_frame();
    const wxString before = drawing->GetTitle();
    dialogs.expect<zovPreviewFiledialog>([&](DialogDriver& d) {
        auto& p = static_cast<zovPreviewFiledialog&>(d.dialog());
        wxFileListCtrl* list = p.file_control()->GetFileList();
        const long item = list->FindItem(-1, "b.ndat");
        ASSERT_GE(item, 0);
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(item, rect));
        // The point lies a quarter of the way into the row and halfway down, counted from the
        // row's own corner.
        real_click(list, rect.GetPosition() + wxPoint(rect.width / 4, rect.height / 2));
        EXPECT_TRUE(pump_until([&] { return A().application_width == 320; })) << "the click read nothing";
        EXPECT_EQ(drawing->GetTitle(), wx(dir / "b.ndat"));
        EXPECT_EQ(drawing->back_buffer().GetWidth(), 320);
        real_click(p.cancel_button());
        EXPECT_TRUE(pump_until([&] { return !p.IsModal(); })) << "Cancel never arrived";
    });
    real_click(page_button(&main_page(), "file preview"));
    // The width went from 300 to 320 during the preview, so seeing 300 again means that a.ndat has
    // been read back after Cancel.
    ASSERT_TRUE(pump_until([&] { return dialogs.pending() == 0 && A().application_width == 300; }));
    EXPECT_EQ(A().file_path, wx(dir / "a.ndat"));
    EXPECT_EQ(drawing->GetTitle(), before);
    EXPECT_EQ(drawing->back_buffer().GetWidth(), 300);
}

}  // namespace
}  // namespace zov::test
