// The main page in the test process: its labels and controls as built, the raster and snap settings,
// opening files by their extension (missing, foreign and relative names), a new project and a store
// through the seams.
#include "editorapp/editor_fixture.h"
#include "common/TempDir.h"

#include <fstream>

#include <wx/filename.h>

#include "document/BinaryDataFile.h"
#include "document/TextDataFile.h"

namespace zov::test {
namespace {

namespace fs = std::filesystem;

// Reads the path's bytes as UTF-8, so a path built with std::filesystem can be compared directly
// with the wxStrings the editor holds.
wxString wx(const fs::path& p) { return wxString::FromUTF8(p.string()); }

// Adds folders of its own to the editor fixture. Tests put copies of fixture files there, so
// loading and storing never touch the originals.
struct MainPageTest : EditorAppFixture {
    // Makes a new folder at each call and notes it for TearDown. The check is an EXPECT because
    // gtest's ASSERT macros need a function returning void.
    fs::path temp_dir() {
        const fs::path dir = spawn::make_own_folder("main_page");
        EXPECT_FALSE(dir.empty());
        dirs_.push_back(dir);
        return dir;
    }
    void TearDown() override {
        EditorAppFixture::TearDown();
        // The folders go after the base class has torn down. A test may have loaded files from
        // them and left one as the working folder.
        for (const fs::path& d : dirs_) fs::remove_all(d);
    }
    std::vector<fs::path> dirs_;
};

TEST_F(MainPageTest, LabelsAsBuilt) {
    EXPECT_EQ(labels().file_name_text(), "--------");
    EXPECT_EQ(labels().file_version_text(), "0.0");
    EXPECT_EQ(labels().program_version_text(), "17.1 build 100071");
    EXPECT_EQ(labels().outline_text(), "1024 x  800");
    // The label as built has two spaces before 800, while outline_text() puts one on each side of
    // the x. The two forms are checked separately.
    EXPECT_EQ(outline_text(600, 480), "600 x 480");
}

TEST_F(MainPageTest, AlignMaskFollowsTheBoxes) {
    MaRasterPanel& r = *main_page().raster_panel();
    // Built: nothing ticked, so no snapping and "No Align" ticked.
    EXPECT_EQ(A().snap_mask, 0);
    EXPECT_TRUE(r.no_align()->IsChecked());
    EXPECT_FALSE(A().raster_visible);

    // SetValue on a wxCheckBox sends no event, so the test has to call update_align_mask() itself
    // to carry the ticks into the document.
    r.xp_align()->SetValue(true);
    r.yd_align()->SetValue(true);
    r.update_align_mask();
    // 9 is 1 + 8, two bits for the two ticked boxes. The same call also takes the tick off "No
    // Align".
    EXPECT_EQ(A().snap_mask, 9);
    EXPECT_FALSE(r.no_align()->IsChecked());

    // The raster box goes through the same update but has its own flag: raster_visible turns true
    // and the mask stays 9.
    r.raster()->SetValue(true);
    r.update_align_mask();
    EXPECT_TRUE(A().raster_visible);
    EXPECT_EQ(A().snap_mask, 9);

    r.no_align()->SetValue(true);
    // The box is ticked first, as it would be after a click. The event itself carries no checked
    // state, since SetInt is not called on it.
    wxCommandEvent tick(wxEVT_CHECKBOX, MainId::kNoAlign);
    r.on_no_align(tick);
    EXPECT_EQ(A().snap_mask, 0);
    EXPECT_FALSE(r.xp_align()->IsChecked());
    EXPECT_FALSE(r.yd_align()->IsChecked());
    EXPECT_TRUE(r.raster()->IsChecked());  // left alone
}

TEST_F(MainPageTest, RasterSpinHeldTo2To50) {
    MaRasterPanel& r = *main_page().raster_panel();
    EXPECT_EQ(r.raster_spin()->GetValue(), 5);  // a new document's raster
    EXPECT_EQ(r.raster_spin()->GetMin(), 2);
    EXPECT_EQ(r.raster_spin()->GetMax(), 50);
    // Each pair is the value set and the value the document must hold afterwards: 1 and 0 end at
    // 2, 51 and 200 at 50, and 17 passes unchanged.
    for (const auto& [typed, kept] : std::vector<std::pair<int, int>>{{1, 2}, {0, 2}, {51, 50}, {200, 50}, {17, 17}}) {
        r.raster_spin()->SetValue(typed);
        // Setting the control from code raises no spin event, so the handler is called by hand
        // with one.
        wxSpinEvent e(wxEVT_SPINCTRL, MainId::kRasterSpin);
        r.on_raster_size(e);
        EXPECT_EQ(A().raster_size, kept) << typed;
    }
}

TEST_F(MainPageTest, LoadByExtension) {
    const fs::path dir = temp_dir();
    fs::copy_file(fixtures() / "runtime/fixtures/small.ndat", dir / "small.ndat");
    // Both copies have the same content, so a different outcome can come only from the name, here
    // the capitals of the extension.
    fs::copy_file(fixtures() / "runtime/fixtures/small.ndat", dir / "upper.NDAT");

    // One recorded step before the load, so that the zero expected afterwards shows that loading
    // clears the history.
    record_edit();
    ASSERT_EQ(undo_steps(), 1);
    ASSERT_TRUE(files().load_file(wx(dir / "small.ndat")));
    EXPECT_EQ(A().file_path, wx(dir / "small.ndat"));
    EXPECT_EQ(labels().file_name_text(), "small.ndat");
    EXPECT_EQ(labels().folder_text(), wx(dir));
    EXPECT_EQ(labels().file_version_text(), "17.1");
    EXPECT_EQ(labels().outline_text(), "300 x 200");
    EXPECT_EQ(undo_steps(), 0);
    EXPECT_EQ(fs::path(wxGetCwd().utf8_string()), dir);
    const int windows = A().window_count;
    EXPECT_GT(windows, 0);

    // Capitals: only the working folder changes.
    record_edit();
    // A folder different from the current one is needed here: the first load already made dir the
    // working folder, and a change to it again would not show.
    const fs::path other = temp_dir() / "sub";
    fs::create_directories(other);
    fs::copy_file(dir / "upper.NDAT", other / "upper.NDAT");
    EXPECT_FALSE(files().load_file(wx(other / "upper.NDAT")));
    EXPECT_EQ(fs::path(wxGetCwd().utf8_string()), other);
    EXPECT_EQ(A().file_path, wx(dir / "small.ndat"));
    EXPECT_EQ(labels().file_name_text(), "small.ndat");
    EXPECT_EQ(A().window_count, windows);
    EXPECT_EQ(undo_steps(), 1);
    // The refusal is silent: load_file() returns false and no message box appears, unlike for a
    // missing file.
    EXPECT_TRUE(prompt->messages.empty());
}

TEST_F(MainPageTest, ALoadDrawsTheFileAlsoIntoTheBufferTheTestPageKeeps) {
    const fs::path dir = temp_dir();
    fs::copy_file(fixtures() / "runtime/fixtures/small.ndat", dir / "small.ndat");
    EditDrawWin& d = make_drawing();
    // Converts the buffer anew at each call, so a colour read after a load comes from the pixels
    // of that moment.
    const auto at = [&](int x, int y) {
        const wxImage image = d.back_buffer().ConvertToImage();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    ASSERT_TRUE(files().load_file(wx(dir / "small.ndat")));
    // On the main page the buffer takes the size of the loaded project, 300 x 200.
    EXPECT_EQ(d.back_buffer().GetSize(), wxSize(300, 200));
    EXPECT_EQ(at(5, 2), wxColour(0xE0, 0xE0, 0xE0));  // the screen window's fill

    // With the test page current, a load must leave the buffer at its own size, 400 x 300 here,
    // and still draw the file into it.
    A().editor_page = EditorPage::Test;
    d.resize_buffer(400, 300);
    d.draw_crosshair(5, 5);  // a mark only a redraw takes away
    ASSERT_TRUE(files().load_file(wx(dir / "small.ndat")));
    EXPECT_EQ(d.back_buffer().GetSize(), wxSize(400, 300));
    EXPECT_EQ(at(5, 2), wxColour(0xE0, 0xE0, 0xE0));
    // Puts the page back before the fixture is torn down.
    A().editor_page = EditorPage::Main;
}

TEST_F(MainPageTest, MissingFileIsNeverShownAsLoaded) {
    const fs::path dir = temp_dir();
    fs::copy_file(fixtures() / "runtime/fixtures/small.ndat", dir / "small.ndat");
    ASSERT_TRUE(files().load_file(wx(dir / "small.ndat")));
    const int windows = A().window_count;
    record_edit();

    EXPECT_FALSE(files().load_file(wx(dir / "gone.ndat")));
    EXPECT_EQ(A().window_count, windows);  // the document stays
    EXPECT_EQ(A().file_path, wx(dir / "small.ndat"));
    EXPECT_EQ(undo_steps(), 1);  // and its history
    // Ten dashes mark the failed load, against eight in the label as built. The document keeps its
    // path, so label and file_path differ here.
    EXPECT_EQ(labels().file_name_text(), "----------");
    ASSERT_EQ(prompt->messages.size(), 1u);
    EXPECT_TRUE(prompt->messages[0].Contains("gone.ndat"));
}

TEST_F(MainPageTest, ARefusedPasswordIsReportedByItsQuestionAlone) {
    const fs::path dir = temp_dir();
    fs::copy_file(fixtures() / "runtime/fixtures/small.ndat", dir / "small.ndat");
    ASSERT_TRUE(files().load_file(wx(dir / "small.ndat")));
    // The loaded small.ndat is still the document in A(), so the locked file holds its content
    // under the password "geheim".
    ASSERT_TRUE(write_binary_data_file_with_password(wx(dir / "locked.qdat"), "geheim", A(), nullptr).ok());
    const struct {
        std::optional<wxString> answer;
        std::size_t boxes;  // the mismatch box of a wrong password; nothing after a Cancel
    } rows[] = {{std::nullopt, 0}, {wxString("falsch"), 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.answer.value_or("Cancel"));
        prompt->messages.clear();
        prompt->password = r.answer;
        // The count of questions runs on over the rows, so each row compares it with the value
        // just before its own load.
        const int asked = prompt->password_questions;
        EXPECT_FALSE(files().load_file(wx(dir / "locked.qdat")));
        EXPECT_EQ(prompt->password_questions, asked + 1);
        EXPECT_EQ(prompt->messages.size(), r.boxes);
        // A box starting with "File " would be a second report of the load on top of the password
        // question.
        for (const wxString& m : prompt->messages) EXPECT_FALSE(m.StartsWith("File ")) << m;
    }
    // The same file opens with the right password, which shows that the two refusals came from the
    // answers and not from the file.
    prompt->password = wxString("geheim");
    EXPECT_TRUE(files().load_file(wx(dir / "locked.qdat")));
}

TEST_F(MainPageTest, AFileFullerThanTheTablesIsOpenedWithWhatWasLeftOut) {
    const fs::path dir = temp_dir();
    std::string text = "h: zov_kit 17 01 0640 0480 full.ndat\r\n";
    const auto repeat = [&text](const std::string& line, int n) {
        for (int i = 0; i < n; ++i) text += line + "\r\n";
    };
    // Most tables are overfilled by a different small number, 2 to 6, so a count reported for the
    // wrong kind of line would be noticed.
    repeat(AppData::format_window_line(WindowRecord{}), kMaxWindows + 2);
    repeat(AppData::format_key_line(KeyRecord{}), 4200);
    repeat(AppData::format_object_line(ObjectRecord{}), kMaxObjects + 3);
    repeat(AppData::format_command_line(CommandRecord{}), kMaxCommands + 4);
    repeat(AppData::format_action_line(ActionRecord{}), kMaxActions + 5);
    repeat(AppData::format_setup_line(DiagramSetupRecord{}), kMaxSetupIndex + 6);
    // Binary mode keeps the CR LF ends as written. The temporary stream closes at the end of the
    // statement, so the file is complete before it is loaded.
    std::ofstream(dir / "full.ndat", std::ios::binary) << text;

    ASSERT_TRUE(files().load_file(wx(dir / "full.ndat")));
    EXPECT_EQ(A().key_count, kMaxKeys);
    ASSERT_EQ(prompt->messages.size(), 1u);
    const wxString& said = prompt->messages[0];
    EXPECT_TRUE(said.Contains("full.ndat")) << said;
    for (const char* left_out : {"2 window lines skipped", "105 key lines skipped", "3 object lines skipped",
                                 "4 command lines skipped", "5 action lines skipped", "6 set-up record lines skipped"})
        EXPECT_TRUE(said.Contains(left_out)) << left_out << " in " << said;

    // A file the tables hold opens without a word.
    prompt->messages.clear();
    fs::copy_file(fixtures() / "runtime/fixtures/small.ndat", dir / "small.ndat");
    ASSERT_TRUE(files().load_file(wx(dir / "small.ndat")));
    EXPECT_TRUE(prompt->messages.empty());
}

TEST_F(MainPageTest, RelativeNameReadBeforeTheFolderChanges) {
    const fs::path dir = temp_dir();
    fs::create_directories(dir / "apps");
    fs::copy_file(fixtures() / "runtime/fixtures/small.ndat", dir / "apps/small.ndat");
    // The name is relative to this folder, but the load moves the working folder to apps. Resolved
    // after that move, it would point to apps/apps/small.ndat, which does not exist.
    wxSetWorkingDirectory(wx(dir));
    ASSERT_TRUE(files().load_file("apps/small.ndat"));
    EXPECT_EQ(A().file_path, wx(dir / "apps/small.ndat"));
    EXPECT_GT(A().window_count, 0);
}

TEST_F(MainPageTest, NewProjectKeepsTheLabels) {
    const fs::path dir = temp_dir();
    fs::copy_file(fixtures() / "runtime/fixtures/small.ndat", dir / "small.ndat");
    ASSERT_TRUE(files().load_file(wx(dir / "small.ndat")));
    record_edit();
    wxCommandEvent e(wxEVT_BUTTON);
    files().on_new_project(e);
    EXPECT_EQ(A().application_width, 600);
    EXPECT_EQ(A().application_height, 480);
    EXPECT_EQ(A().cycle_time, 100);
    EXPECT_EQ(A().window_count, 0);
    EXPECT_EQ(undo_steps(), 0);
    // The path falls back to the default file while the labels below still show the file loaded
    // before, even its 300 x 200 beside the new 600 x 480.
    EXPECT_EQ(files().current_path(), settings().default_file);
    EXPECT_EQ(labels().file_name_text(), "small.ndat");
    EXPECT_EQ(labels().outline_text(), "300 x 200");
}

TEST_F(MainPageTest, ReadFileAsksInTheUserFolder) {
    const fs::path dir = temp_dir();
    fs::copy_file(fixtures() / "runtime/fixtures/small.ndat", dir / "small.ndat");
    // Set directly in the document, without a load. The chooser must offer this name, while
    // current_path() stays empty because no file was opened.
    A().file_path = "/somewhere/old.ndat";
    chooser.expect_open("Read Zov file", std::nullopt);
    wxCommandEvent e(wxEVT_BUTTON);
    files().on_read_file(e);
    ASSERT_EQ(chooser.asked.size(), 1u);
    const FileRequest& asked = chooser.asked[0].request;
    EXPECT_EQ(asked.folder, settings().folder(SettingsFolder::Examples));
    EXPECT_EQ(asked.file, "/somewhere/old.ndat");
    EXPECT_EQ(asked.message, "Read Zov file");
    EXPECT_EQ(asked.filter,
              "ZOV txt files (*.ndat)|*.ndat|ZOV txt subfiles (*.nsub)|*.nsub|ZOV bin files (*.qdat)|*.qdat"
              "|ZOV bin subfiles (*.qsub)|*.qsub|All ZOV files (*.ndat;*.qdat;*.nsub;*.qsub)"
              "|*.ndat;*.qdat;*.nsub;*.qsub|All files(*.*) |*.*");
    EXPECT_EQ(A().file_path, "/somewhere/old.ndat");  // Cancel: nothing
    EXPECT_EQ(files().current_path(), "");

    // The same handler with a file chosen: document path, current path and label now all follow
    // the choice.
    chooser.expect_open("Read Zov file", ChosenFile{wx(dir / "small.ndat"), 0});
    files().on_read_file(e);
    EXPECT_EQ(A().file_path, wx(dir / "small.ndat"));
    EXPECT_EQ(files().current_path(), wx(dir / "small.ndat"));
    EXPECT_EQ(labels().file_name_text(), "small.ndat");
    EXPECT_GT(A().window_count, 0);
}

TEST_F(MainPageTest, StoreThroughTheSeams) {
    const fs::path dir = temp_dir();
    fs::copy_file(fixtures() / "runtime/fixtures/small.ndat", dir / "small.ndat");
    ASSERT_TRUE(files().load_file(wx(dir / "small.ndat")));
    record_edit();
    // Cancel: nothing stored, the history kept.
    chooser.expect_save("Save Zov file", std::nullopt);
    wxCommandEvent e(wxEVT_BUTTON);
    files().on_store_file(e);
    EXPECT_EQ(undo_steps(), 1);
    EXPECT_EQ(A().file_path, wx(dir / "small.ndat"));
    ASSERT_EQ(chooser.asked.size(), 1u);
    const FileRequest& asked = chooser.asked[0].request;
    EXPECT_EQ(asked.file, wx(dir / "small.ndat"));  // the current file offered
    EXPECT_EQ(asked.folder, settings().folder(SettingsFolder::Examples));
    EXPECT_EQ(asked.filter, "Text files | *.ndat| Binary files | *.qdat");

    // The name is chosen without an extension. Filter index 0 is the text entry, so the store has
    // to add .ndat itself.
    chooser.expect_save("Save Zov file", ChosenFile{wx(dir / "stored"), 0});
    files().on_store_file(e);
    ASSERT_TRUE(fs::exists(dir / "stored.ndat"));
    std::ifstream in(dir / "stored.ndat");
    std::string first;
    std::getline(in, first);
    // rfind with position 0 tests the start of the line only, so the rest of the header, and a CR
    // that getline may leave, do not matter.
    EXPECT_EQ(first.rfind("h: zov_kit", 0), 0u) << first;
    // A finished store empties the history, whereas the cancelled one above kept its one step.
    EXPECT_EQ(undo_steps(), 0);
    EXPECT_EQ(A().file_path, wx(dir / "stored.ndat"));
    EXPECT_EQ(labels().file_name_text(), "stored.ndat");
    EXPECT_EQ(labels().folder_text(), wx(dir));
    EXPECT_EQ(files().store_file_name().GetFullPath(), wx(dir / "stored.ndat"));

    // The binary filter stores a binary file.
    chooser.expect_save("Save Zov file", ChosenFile{wx(dir / "stored"), 1});
    // Index 1 is the second filter entry, so the same bare name now becomes stored.qdat.
    files().on_store_file(e);
    EXPECT_TRUE(fs::exists(dir / "stored.qdat"));
    EXPECT_EQ(labels().file_name_text(), "stored.qdat");
}

}  // namespace
}  // namespace zov::test
