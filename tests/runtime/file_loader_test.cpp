// The runtime's file loader: the working folder, the extension table, missing files reported and never
// shown as loaded, sizing of the drawing window, and the open dialog behind a fake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <wx/filefn.h>

#include "ZovClasses/DrawWin.h"
#include "ZovClasses/PaintCanvas.h"
#include "document/BinaryDataFile.h"
#include "document/DataFileFixtures.h"
#include "document/ModeBits.h"
#include "runtime/FileLoader.h"

namespace zov {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A fixture application: 8 windows and 11 keys on 640 x 480.
const fs::path kFixture = fs::path(std::getenv("ZOV_TEST_DATA")) / "ZovClasses/fixtures/apps/windows_keys.ndat";

// Stands in for the open dialog: it keeps what the loader passed in the request and returns a
// preset reply, so no window appears and no user is needed. An empty answer plays Cancel, a set
// one plays the choice of that path.
class FakeChooser : public FileChooser {
public:
    std::optional<wxString> answer;
    wxWindow* parent = nullptr;
    wxString message, filter;
    int asked = 0;
    // The request is recorded before the answer is looked at, so a test can check message and
    // filter after a cancelled dialog too.
    std::optional<ChosenFile> choose_open(const FileRequest& r) override {
        ++asked;
        parent = r.parent;
        message = r.message;
        filter = r.filter;
        if (!answer) return std::nullopt;
        return ChosenFile{*answer, 0};
    }
    std::optional<ChosenFile> choose_save(const FileRequest&) override { return std::nullopt; }
};

// Takes the path's bytes as UTF-8, whatever the locale; bytes that are not valid UTF-8 would give
// an empty string.
wxString wx(const fs::path& p) { return wxString::FromUTF8(p.string()); }

// The order of the members matters: loader is built from docs and the address of prompt, so both
// are declared before it and outlive it. cwd is captured before a test body runs, while the
// process is still in its starting folder.
struct FileLoaderTest : ::testing::Test {
    DocumentSet docs;
    testing::FakePrompt prompt;
    FileLoader loader{docs, nullptr, &prompt};
    TempDir dir;
    fs::path cwd = fs::current_path();

    // Loading a file changes the working folder of the whole process, so without this the next
    // test would start in the folder of the last one. It runs before the members are destroyed, so
    // the process has left dir by then.
    void TearDown() override { fs::current_path(cwd); }

    AppData& A() { return *docs.A; }
    // The name may contain a subfolder, as in "menus/app.ndat"; it is created first because
    // copy_file does not create folders. A failed copy throws and so fails the test.
    fs::path copy_fixture(const std::string& name) {
        fs::create_directories(dir.path(name).parent_path());
        fs::copy_file(kFixture, dir.path(name), fs::copy_options::overwrite_existing);
        return dir.path(name);
    }
};

TEST_F(FileLoaderTest, ExtensionsAreTakenExactly) {
    // The same application as a binary file with an edit password: the runtime never asks for it.
    {
        // A document set of its own, so that preparing the binary files leaves the loader's
        // documents untouched.
        DocumentSet source;
        ASSERT_TRUE(load_text_file_if_exists(wx(kFixture), FileReadContext{*source.A}).ok());
        for (const char* name : {"app.qdat", "app.qsub"})
            ASSERT_TRUE(write_binary_data_file_with_password(dir.wx(name), "geheim", *source.A, nullptr).ok());
    }
    // The copied files all have the same content, so only the name decides the status: "app.ndat"
    // is read, while "app.NDAT" is refused for its upper case.
    const struct {
        std::string name;
        bool copy;
        DataFileStatus status;
    } cases[] = {
        {"app.ndat", true, DataFileStatus::Ok},           {"app.nsub", true, DataFileStatus::Ok},
        {"app.qdat", false, DataFileStatus::Ok},          {"app.qsub", false, DataFileStatus::Ok},
        {"app.NDAT", true, DataFileStatus::NotDataFile},  {"app.txt", true, DataFileStatus::NotDataFile},
        {"app", true, DataFileStatus::NotDataFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two binary files were already written above; copying the text fixture over them
        // would replace their content.
        if (c.copy) copy_fixture(c.name);
        // Cleared for each case, or the 8 windows and 11 keys of one successful read would still
        // be there when the next file is refused. The path "before" then shows whether a refused
        // file leaves the path alone.
        A().clear();
        A().file_path = "before";
        const FileReadResult r = loader.load_file(dir.wx(c.name));
        EXPECT_EQ(r.status, c.status);
        const bool read = c.status == DataFileStatus::Ok;
        EXPECT_EQ(A().window_count, read ? 8 : 0);
        EXPECT_EQ(A().key_count, read ? 11 : 0);
        EXPECT_EQ(A().file_path, read ? dir.wx(c.name) : wxString("before"));
    }
    EXPECT_TRUE(prompt.asked.empty());  // another extension is no error to report
}

TEST_F(FileLoaderTest, TheFilesFolderBecomesTheWorkingFolderAndARelativePathStillFindsTheFile) {
    copy_fixture("menus/app.ndat");
    // The relative path below is resolved from here. Once "menus" is the working folder, the same
    // text would mean menus/menus/app.ndat, which does not exist.
    fs::current_path(dir.path(""));
    const FileReadResult r = loader.load_file("menus/app.ndat");
    ASSERT_TRUE(r.ok()) << r.reason;
    // Both sides are made canonical so that a symbolic link on the way to the temporary folder
    // does not make equal folders look different.
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(dir.path("menus")));
    EXPECT_EQ(A().window_count, 8);
    // The path the document keeps still names the file from the new working folder.
    EXPECT_TRUE(fs::is_regular_file(fs::path(A().file_path.utf8_string())));
    // The check above would also pass for a bare "app.ndat", which is found from "menus"; this one
    // demands a path that holds from any folder.
    EXPECT_TRUE(fs::path(A().file_path.utf8_string()).is_absolute());
}

TEST_F(FileLoaderTest, AMissingFileIsReportedAndNotShownAsLoaded) {
    A().file_path = "previous.ndat";
    const FileReadResult r = loader.load_file(dir.wx("gone.ndat"));
    EXPECT_EQ(r.status, DataFileStatus::NotFound);
    EXPECT_EQ(A().file_path, "previous.ndat");
    EXPECT_EQ(A().window_count, 0);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].message, "File " + dir.wx("gone.ndat") + " nicht gefunden");
    EXPECT_EQ(prompt.asked[0].caption, "Fehler");
    EXPECT_EQ(prompt.asked[0].kind, "message");
    EXPECT_EQ(prompt.asked[0].icon, MessageIcon::Error);
    // Its folder exists, so it is the working folder now; a folder that does not exist changes nothing.
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(dir.path("")));
    loader.load_file(dir.wx("nowhere/gone.ndat"));
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(dir.path("")));
    // The count runs on from the first load: one message for each of the two missing files, so a
    // missing folder is reported as well.
    EXPECT_EQ(prompt.asked.size(), 2u);
}

TEST_F(FileLoaderTest, ADamagedBinaryFileIsReportedWithItsReason) {
    testing::write_bytes(dir.path("short.qdat"), {0, 0, 0, 17, 0, 0});
    A().file_path = "previous.qdat";
    const FileReadResult r = loader.load_file(dir.wx("short.qdat"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(A().file_path, "previous.qdat");
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_TRUE(prompt.asked[0].message.Contains(r.reason));
}

TEST_F(FileLoaderTest, TheRunEnginesReadNeitherClearsNorSetsThePath) {
    copy_fixture("sub.nsub");
    A().file_path = "main.ndat";
    A().application_width = 123;
    // Unlike load_file, this fills the document but leaves file_path naming the main file.
    loader.read_file_by_extension(dir.wx("sub.nsub"));
    EXPECT_EQ(A().window_count, 8);
    EXPECT_EQ(A().file_path, "main.ndat");
    // From here the read goes into the second document, so the keys are counted in docs.B.
    docs.use_B();
    loader.load_program(dir.wx("sub.nsub"));
    EXPECT_EQ(docs.B->key_count, 11);
    // The two reads so far were silent, so the single message expected below can only come from
    // the refused "sub.NSUB".
    EXPECT_TRUE(prompt.asked.empty());
    // A chain or sub-menu file of another kind is not read, and said so as a direct open would.
    loader.read_file_by_extension(dir.wx("sub.NSUB"));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].kind, "message");
    EXPECT_TRUE(prompt.asked[0].message.Contains("sub.NSUB")) << prompt.asked[0].message;
    EXPECT_TRUE(prompt.asked[0].message.Contains("not an application file")) << prompt.asked[0].message;
}

TEST_F(FileLoaderTest, LoadingSizesTheDrawingWindowUnlessARunIsOn) {
    DrawWinSetup setup;
    setup.documents = &docs;
    setup.settings = &test::painter_settings();
    DrawWin* win = new DrawWin(setup);
    loader.attach_drawing(win);
    copy_fixture("app.ndat");

    ASSERT_TRUE(loader.load_file(dir.wx("app.ndat")).ok());
    EXPECT_EQ(win->back_buffer().GetWidth(), 640);
    EXPECT_EQ(win->back_buffer().GetHeight(), 480);
    EXPECT_EQ(win->GetClientSize(), wxSize(640, 480));
    // Drawn: window 1 fills the application in light grey.
    EXPECT_EQ(test::pixel(win->back_buffer().ConvertToImage(), 320, 475), wxColour(0xD8, 0xD8, 0xD8));

    // On the test page the buffer keeps its size; the frame still follows the application.
    A().editor_page = EditorPage::Test;
    // A size different from the application's 640 x 480, so that a buffer resized by the load
    // would be noticed.
    win->resize_buffer(300, 200);
    win->draw_crosshair(5, 5);  // a mark only a redraw takes away
    ASSERT_TRUE(loader.load_text(dir.wx("app.ndat")).ok());
    // Three pixels above the crosshair's centre, in its column: light grey again means that the
    // load redrew the buffer.
    EXPECT_EQ(test::pixel(win->back_buffer().ConvertToImage(), 5, 2), wxColour(0xD8, 0xD8, 0xD8));
    EXPECT_EQ(win->back_buffer().GetWidth(), 300);
    EXPECT_EQ(win->GetClientSize(), wxSize(640, 480));
    delete win;
}

TEST_F(FileLoaderTest, TheOpenDialogAsksWithItsOwnMessageAndFilter) {
    FakeChooser chooser;
    loader.set_chooser(&chooser);
    A().file_path = "unchanged";
    // With no answer set the chooser returns nothing; ask_file passes that on as an empty result,
    // and the document and the last path stay as they were.
    EXPECT_FALSE(loader.ask_file());  // Cancel
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(chooser.message, "Read Zov file");
    // Description and pattern alternate, separated by "|": six pairs, one for each of the four
    // extensions, one for all four together and one for any file.
    EXPECT_EQ(chooser.filter,
              "ZOV txt files (*.ndat)|*.ndat|ZOV txt subfiles (*.nsub)|*.nsub|ZOV bin files (*.qdat)|*.qdat"
              "|ZOV bin subfiles (*.qsub)|*.qsub|All ZOV files (*.ndat;*.qdat;*.nsub;*.qsub)"
              "|*.ndat;*.qdat;*.nsub;*.qsub|All files(*.*) |*.*");
    EXPECT_EQ(A().window_count, 0);
    EXPECT_EQ(A().file_path, "unchanged");
    EXPECT_TRUE(loader.last_path().empty());

    chooser.answer = wx(copy_fixture("chosen.ndat"));
    const std::optional<FileReadResult> r = loader.ask_file();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok());
    EXPECT_EQ(loader.last_path(), *chooser.answer);
    EXPECT_EQ(A().window_count, 8);
}

// The fixture applications read back whole, and between them hold every object kind, every window
// background and every key text kind.
TEST_F(FileLoaderTest, TheFixtureApplicationsHoldEveryElementKind) {
    const fs::path folder = kFixture.parent_path();
    std::set<int> kinds;
    // The mode bits of all windows and of all keys are OR-ed together over the three applications,
    // so it is enough for one element anywhere to carry a bit.
    std::uint32_t window_modes = 0, key_modes = 0;
    const struct {
        const char* name;
        int windows, keys, objects;
    } apps[] = {{"windows_keys.ndat", 8, 11, 0}, {"instruments.ndat", 1, 0, 9}, {"diagrams.ndat", 1, 0, 5}};
    for (const auto& app : apps) {
        SCOPED_TRACE(app.name);
        A().clear();
        const FileReadResult r = loader.load_file(wx(folder / app.name));
        ASSERT_TRUE(r.ok()) << r.reason;
        EXPECT_TRUE(r.notes.empty()) << r.notes;
        EXPECT_EQ(A().window_count, app.windows);
        EXPECT_EQ(A().key_count, app.keys);
        EXPECT_EQ(A().object_count, app.objects);
        // Elements are counted from 1, so the loop includes object_count itself; the window and
        // key loops do the same.
        for (int i = 1; i <= A().object_count; ++i) kinds.insert(A().objects[i].kind);
        for (int i = 1; i <= A().window_count; ++i) window_modes |= A().windows[i].mode;
        for (int i = 1; i <= A().key_count; ++i) key_modes |= A().keys[i].mode;
    }
    // The files hold 0 + 9 + 5 = 14 objects for the 14 kinds 0 to 13, so each kind must occur
    // exactly once; changing the kind of one object in a fixture makes this fail.
    for (int kind = 0; kind <= 13; ++kind) EXPECT_TRUE(kinds.count(kind)) << "object kind " << kind;
    for (std::uint32_t bit : {WindowModeBits::kBackgroundImage, WindowModeBits::kBackgroundBitmap,
                              WindowModeBits::kBackgroundMuster, WindowModeBits::kBackgroundPlottfile,
                              WindowModeBits::kActivateTerminal, WindowModeBits::kButtonLike,
                              WindowModeBits::kInvertButtonLike, WindowModeBits::kRoundCorner})
        EXPECT_TRUE(window_modes & bit) << std::hex << bit;
    for (std::uint32_t bit : {KeyModeBits::kPixmapIcon, KeyModeBits::kBitmapIcon, KeyModeBits::kData,
                              KeyModeBits::kFloatData, KeyModeBits::kTextIndex, KeyModeBits::kSystemTime,
                              KeyModeBits::kDigitalNumber, KeyModeBits::kShadow, KeyModeBits::kButtonLike})
        EXPECT_TRUE(key_modes & bit) << std::hex << bit;
}

}  // namespace
}  // namespace zov
