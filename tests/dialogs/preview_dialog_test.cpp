// The preview file dialog on temporary copies of application files, with the editor's drawing window:
// where the list opens, what each selection reads and shows, when "Load" is offered, what "Delete"
// removes and leaves, and the client size asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <wx/filename.h>
#include <wx/listctrl.h>

#include "dialogs/zovPreviewFiledialog.h"
#include "common/TempDir.h"
#include "document/BinaryDataFile.h"
#include "document/TextDataFile.h"
#include "editor/harness/EditorFixture.h"

namespace zov::test {
namespace {

namespace fs = std::filesystem;

// Drives the preview dialog through its real file list and checks the document, the drawing
// window, the labels and the buttons after each step. The fixture loads a.ndat into document A,
// and run() queues a script, opens the dialog modally and hands back its result. Inside a script,
// select() changes the list's selection, and the dialog reads a readable file into A at once,
// before Load is pressed; Load or Cancel then ends the dialog. Checks inside the script therefore
// see the live document, and those after run() see what the closed dialog left behind.
wxString wx(const fs::path& p) { return wxString::FromUTF8(p.string()); }

// Keeps just the latest text of each kind, so a test sees what the last selection showed, not how
// often the labels were written.
struct RecordingLabels final : FileLabels {
    wxString file_name, folder, outline;
    void show_file_name(const wxString& n) override { file_name = n; }
    void show_folder(const wxString& f) override { folder = f; }
    void show_application_outline(const wxString& o) override { outline = o; }
};

// Selects the named entry of the dialog's list as a click would. The list starts with the text files'
// filter; the others need "All files", as the user would choose it.
void select(zovPreviewFiledialog& dialog, const wxString& name) {
    // The filter has to change before the lookup below, which finds only entries now listed.
    // EndsWith minds case, so D.NDAT also switches to all files, as do folders. The filter then
    // stays switched for later selections.
    if (!name.EndsWith(".ndat") && dialog.file_control()->GetFilterIndex() != 5)
        dialog.file_control()->SetFilterIndex(5);
    wxFileListCtrl* list = dialog.file_control()->GetFileList();
    // Clears the old selection first, so that the named entry ends up as the only one selected.
    // Doing so also makes selecting an already highlighted entry a change.
    for (long i = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    const long item = list->FindItem(-1, name);
    // A failed ASSERT returns from this helper only; the calling script runs on with nothing
    // selected.
    ASSERT_GE(item, 0) << name.utf8_string() << " is not listed";
    list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

bool listed(zovPreviewFiledialog& dialog, const wxString& name) {
    return dialog.file_control()->GetFileList()->FindItem(-1, name) >= 0;
}

// In a folder of its own: a.ndat (300 x 200, cycle 50, two keys), b.qsub (320 x 240, cycle 80, no
// keys), D.NDAT (the same as text), c.qdat (b with the password "pw"), broken.qdat, notes.txt and a
// folder. Document A holds a.ndat with an unsaved edit.
struct PreviewDialog : EditorFixture {
    fs::path dir;
    RecordingLabels labels;

    void SetUp() override {
        EditorFixture::SetUp();
        dir = spawn::make_own_folder("preview");
        ASSERT_FALSE(dir.empty());
        fs::create_directories(dir / "sub");
        fs::copy_file(test_data("editorapp/fixtures/keys.ndat"), dir / "a.ndat");
        fs::copy_file(test_data("engine/fixtures/chain_b.ndat"), dir / "D.NDAT");
        // The extension sends this text to the binary reader, which has to turn it down.
        std::ofstream(dir / "broken.qdat") << "this is no application\n";
        std::ofstream(dir / "notes.txt") << "notes\n";
        {
            auto b = std::make_unique<AppData>();
            ASSERT_TRUE(read_text_data_file(test_data("engine/fixtures/chain_b.ndat"), *b, nullptr).ok());
            ASSERT_TRUE(write_binary_data_file_with_password(wx(dir / "b.qsub"), "", *b, nullptr).ok());
            ASSERT_TRUE(write_binary_data_file_with_password(wx(dir / "c.qdat"), "pw", *b, nullptr).ok());
        }
        ASSERT_TRUE(load(dir / "a.ndat"));
        // The file holds 20 here, so 77 later means that the document was left alone and 20 that
        // it was read again.
        A().keys[1].x = 77;  // unsaved
        drawing->Show();
    }
    // Googletest calls this even after a fatal failure in SetUp, so it must cope with a fixture
    // that is only partly built.
    void TearDown() override {
        EditorFixture::TearDown();
        fs::remove_all(dir);
    }
    // Opens a text file without the dialog. The buffer takes the application's size before the
    // redraw, so that the drawing fits it. On a failed read A has already been cleared and does
    // not get the new path.
    bool load(const fs::path& file) {
        A().clear();
        if (!read_text_data_file(wx(file), A(), &settings()).ok()) return false;
        A().file_path = wx(file);
        drawing->resize_buffer(A().application_width, A().application_height);
        drawing->redraw_all();
        return true;
    }
    // The dialog gets pointers to the fixture's own prompts and labels, so a script can queue a
    // password answer or look at a label while the dialog is open.
    PreviewContext context() { return PreviewContext{docs, settings(), &prompts, &labels, drawing}; }

    // Width and height of -1 leave the size to the dialog. path and replaced are filled only when
    // given, and are read after the modal loop has ended but while the dialog object still exists.
    int run(std::function<void(DialogDriver&, zovPreviewFiledialog&)> script, int width = -1, int height = -1,
            wxString* path = nullptr, bool* replaced = nullptr) {
        // The script must be queued before ShowModal, which does not return until the dialog
        // closes. The cast relies on expect having matched this dialog type.
        dialogs.expect<zovPreviewFiledialog>(
            [script](DialogDriver& d) { script(d, static_cast<zovPreviewFiledialog&>(d.dialog())); });
        zovPreviewFiledialog dialog(page, "file preview", width, height, context());
        const int result = dialog.ShowModal();
        if (path) *path = dialog.get_path();
        if (replaced) *replaced = dialog.document_replaced();
        return result;
    }
};

TEST_F(PreviewDialog, OpensInTheDocumentsFolderWithItsFileSelectedAndReadsNothing) {
    // Starts as true, so the check for false at the end can pass only if the dialog's own answer
    // was written here.
    bool replaced = true;
    const int result = run(
        [&](DialogDriver& d, zovPreviewFiledialog& p) {
            EXPECT_EQ(p.GetTitle(), "file preview");
            EXPECT_EQ(p.file_control()->GetId(), PreviewId::kFileControl);
            EXPECT_EQ(p.file_control()->GetName(), "wxfilectrl");
            EXPECT_TRUE(wxFileName::DirName(p.file_control()->GetDirectory()).SameAs(wxFileName::DirName(wx(dir))));
            EXPECT_EQ(p.file_control()->GetFilename(), "a.ndat");
            wxFileListCtrl* list = p.file_control()->GetFileList();
            // The highlight set on opening does not count as a selection: the entry is marked, yet
            // nothing is read, the path stays empty and Load stays disabled.
            const long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
            ASSERT_GE(selected, 0);
            EXPECT_EQ(list->GetItemText(selected), "a.ndat");
            EXPECT_EQ(p.file_control()->GetWildcard(), kPreviewFilter);
            EXPECT_EQ(p.file_control()->GetFilterIndex(), 0);
            EXPECT_EQ(p.delete_button()->GetId(), PreviewId::kDelete);
            EXPECT_EQ(p.load_button()->GetId(), wxID_OK);
            EXPECT_FALSE(p.load_button()->IsEnabled()) << "nothing shown yet that Load could keep";
            EXPECT_TRUE(p.get_path().empty());
            EXPECT_EQ(A().keys[1].x, 77);
            d.cancel();
        },
        -1, -1, nullptr, &replaced);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(A().keys[1].x, 77) << "the unsaved edit stays";
}

TEST_F(PreviewDialog, EachSelectionReplacesTheDocument) {
    wxString path;
    const int result = run(
        [&](DialogDriver& d, zovPreviewFiledialog& p) {
            // a.ndat is already highlighted, but select() clears and sets it again, which makes
            // the dialog read it and drop the unsaved 77.
            select(p, "a.ndat");
            EXPECT_EQ(A().key_count, 2);
            EXPECT_EQ(A().keys[1].x, 20) << "read again from the disk";
            select(p, "b.qsub");
            EXPECT_EQ(A().application_width, 320);
            EXPECT_EQ(A().application_height, 240);
            EXPECT_EQ(A().cycle_time, 80);
            EXPECT_EQ(A().key_count, 0);
            EXPECT_EQ(A().keys[1].x, 0) << "nothing of a.ndat carries over";
            EXPECT_EQ(p.get_path(), wx(dir / "b.qsub"));
            // The window's new size may arrive only through the event loop, so the check pumps
            // events until it does. The back buffer is compared directly.
            EXPECT_TRUE(pump_until([&] { return drawing->GetClientSize() == wxSize(320, 240); }));
            EXPECT_EQ(back_buffer().GetSize(), wxSize(320, 240));
            EXPECT_EQ(drawing->GetTitle(), wx(dir / "b.qsub"));
            EXPECT_EQ(labels.file_name, "b.qsub");
            EXPECT_TRUE(wxFileName::DirName(labels.folder).SameAs(wxFileName::DirName(wx(dir))));
            EXPECT_EQ(labels.outline, "320 x 240");
            EXPECT_TRUE(p.load_button()->IsEnabled());
            d.click(p.load_button());
        },
        -1, -1, &path);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(path, wx(dir / "b.qsub"));
    EXPECT_EQ(A().application_width, 320);
}

TEST_F(PreviewDialog, ExtensionsInCapitalsAreRead) {
    run([&](DialogDriver& d, zovPreviewFiledialog& p) {
        select(p, "D.NDAT");
        EXPECT_EQ(A().application_width, 320);
        EXPECT_EQ(A().cycle_time, 80);
        EXPECT_TRUE(p.load_button()->IsEnabled());
        d.cancel();
    });
}

// Load is offered only while the document holds what the last selection named.
TEST_F(PreviewDialog, LoadOnlyAfterARead) {
    run([&](DialogDriver& d, zovPreviewFiledialog& p) {
        struct Step {
            const char* name;
            bool password_asked;
            std::optional<wxString> password;
            bool loadable;
        };
        // notes.txt and broken.qdat each follow a file that loaded, so Load must be taken back and
        // not just stay disabled. c.qdat comes twice to show that a refused password does not bar
        // a second try.
        const Step steps[] = {
            {"a.ndat", false, std::nullopt, true},  {"notes.txt", false, std::nullopt, false},
            {"b.qsub", false, std::nullopt, true},  {"broken.qdat", false, std::nullopt, false},
            {"c.qdat", true, std::nullopt, false},  // the password refused
            {"c.qdat", true, wxString("pw"), true},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            // The answer is queued before the selection, because selecting the file asks for the
            // password at once.
            if (s.password_asked) prompts.expect_password("", s.password);
            // Selecting a.ndat asks for no password, so the answer queued above is still there for
            // this row's file.
            if (wxString(s.name) == p.get_path().AfterLast('/')) select(p, "a.ndat");  // a change of selection
            select(p, s.name);
            EXPECT_EQ(p.loadable(), s.loadable);
            EXPECT_EQ(p.load_button()->IsEnabled(), s.loadable);
            // The title follows the selection even when the file could not be read.
            EXPECT_EQ(drawing->GetTitle(), wx(dir / s.name));
        }
        // c.qdat was written from the same data as b.qsub, so a width of 320 shows that the right
        // password led to a full read.
        EXPECT_EQ(A().application_width, 320);
        d.cancel();
    });
}

TEST_F(PreviewDialog, AFolderIsNeitherReadNorDeleted) {
    wxString path;
    const int result = run(
        [&](DialogDriver& d, zovPreviewFiledialog& p) {
            select(p, "a.ndat");
            select(p, "sub");
            // With a folder selected, Delete must neither remove the folder nor fall back on
            // a.ndat, the file read before it.
            d.click(p.delete_button());
            EXPECT_TRUE(fs::exists(dir / "a.ndat"));
            EXPECT_TRUE(fs::exists(dir / "sub"));
            EXPECT_EQ(A().key_count, 2);
            // The document still holds the file last read, which Load keeps under its own name.
            d.click(p.load_button());
        },
        -1, -1, &path);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(path, wx(dir / "a.ndat"));
}

TEST_F(PreviewDialog, DeleteRemovesTheFileShownAndLeavesAnEmptyApplication) {
    // A copy is deleted so that a.ndat remains to show that its neighbour is untouched. It is made
    // before the dialog opens, so the list has it from the start.
    fs::copy_file(dir / "a.ndat", dir / "gone.ndat");
    wxString path;
    const int result = run(
        [&](DialogDriver& d, zovPreviewFiledialog& p) {
            select(p, "gone.ndat");
            ASSERT_EQ(A().key_count, 2);
            d.click(p.delete_button());
            EXPECT_FALSE(fs::exists(dir / "gone.ndat"));
            EXPECT_FALSE(listed(p, "gone.ndat"));
            EXPECT_EQ(p.file_control()->GetFilterIndex(), 0) << "the list keeps its filter";
            EXPECT_TRUE(listed(p, "a.ndat"));
            // Deleting also resets the document: the two keys are gone, and size, cycle time and
            // path fall back to those of an empty application, to which buffer and window then
            // shrink or grow.
            EXPECT_EQ(A().key_count, 0);
            EXPECT_EQ(A().application_width, 600);
            EXPECT_EQ(A().application_height, 480);
            EXPECT_EQ(A().cycle_time, 100);
            EXPECT_EQ(A().file_path, settings().default_file);
            EXPECT_EQ(back_buffer().GetSize(), wxSize(600, 480));
            EXPECT_TRUE(pump_until([&] { return drawing->GetClientSize() == wxSize(600, 480); }));
            EXPECT_TRUE(p.IsModal()) << "the dialog stays open";
            d.click(p.load_button());
        },
        -1, -1, &path);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(path, settings().default_file) << "Load keeps the empty application under the default file's name";
    EXPECT_EQ(A().application_width, 600);
}

TEST_F(PreviewDialog, DeleteBeforeAnySelectionDeletesNothing) {
    bool replaced = true;
    run(
        [&](DialogDriver& d, zovPreviewFiledialog& p) {
            d.click(p.delete_button());  // the document's own file is highlighted, but was never selected
            EXPECT_TRUE(fs::exists(dir / "a.ndat"));
            // Still 77, so Delete neither read the highlighted file nor emptied the document.
            EXPECT_EQ(A().keys[1].x, 77);
            d.cancel();
        },
        -1, -1, nullptr, &replaced);
    EXPECT_FALSE(replaced);
}

TEST_F(PreviewDialog, ClientSizeAsAskedOrFitted) {
    run([&](DialogDriver& d, zovPreviewFiledialog& p) {
        EXPECT_GE(p.GetClientSize().x, 1000) << "the button row's least width";
        d.cancel();
    });
    // 1100 lies above the least width of 1000 checked before, so the asked size can be met
    // exactly. It is the client area that must match, without the frame.
    run(
        [&](DialogDriver& d, zovPreviewFiledialog& p) {
            EXPECT_EQ(p.GetClientSize(), wxSize(1100, 520));
            d.cancel();
        },
        1100, 520);
}

// Needs neither dialog nor fixture, since only the path's text is looked at. Just the last
// extension counts, so "a.ndat.txt" is no data file, and a file called "ndat" without a dot has no
// extension at all.
TEST(PreviewFileFormat, ByExtensionWithoutCase) {
    EXPECT_EQ(preview_file_format("/x/a.ndat"), DataFileFormat::Text);
    EXPECT_EQ(preview_file_format("/x/a.NSUB"), DataFileFormat::Text);
    EXPECT_EQ(preview_file_format("/x/a.QDat"), DataFileFormat::Binary);
    EXPECT_EQ(preview_file_format("/x/a.qsub"), DataFileFormat::Binary);
    EXPECT_EQ(preview_file_format("/x/a.ndat.txt"), DataFileFormat::None);
    EXPECT_EQ(preview_file_format("/x/ndat"), DataFileFormat::None);
    EXPECT_EQ(preview_file_format(""), DataFileFormat::None);
}

}  // namespace
}  // namespace zov::test
