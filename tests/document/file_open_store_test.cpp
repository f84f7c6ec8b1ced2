// Opening by extension and the store of the main page: dispatch, missing files, forced extensions,
// the overwrite question, backups and what a failed or cancelled store leaves behind.
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "document/DataFileFixtures.h"
#include "document/BinaryDataFile.h"
#include "document/FileOpenStore.h"
#include "document/TextDataFile.h"

namespace zov {
namespace {

using testing::FakePrompt;
using testing::file_bytes;
using testing::file_text;
using testing::fill_every_kind;
using testing::TempDir;
using testing::write_bytes;

// Exercises opening a data file by its extension and storing a document through store_data_file,
// with real files in a temporary folder and recording fakes in place of labels, prompts and undo
// history. A store test builds an Editor, scripts the prompt answers and passwords, and only then
// calls store, because the store asks its questions while it runs. Afterwards the test compares
// the files on disk with the returned status and with what the fakes recorded. The read tests load
// into a fresh AppData for each attempt, so whatever is found in it came from that file.
struct FakeLabels : FileLabels {
    std::vector<std::string> shown;
    void show_file_name(const wxString& name) override { shown.push_back("name " + name.utf8_string()); }
    void show_folder(const wxString& folder) override { shown.push_back("dir " + folder.utf8_string()); }
    void show_application_outline(const wxString& outline) override {
        shown.push_back("outline " + outline.utf8_string());
    }
};

// Counts the clears, because the tests expect exactly one for each completed store and none after
// a cancelled or failed one.
struct FakeUndo : UndoHistory {
    int clears = 0;
    void clear() override { ++clears; }
};

// Document A with every record kind, C as scratch, and the editor's stand-ins.
struct Editor {
    std::unique_ptr<AppData> A = std::make_unique<AppData>();
    std::unique_ptr<AppData> C = std::make_unique<AppData>();
    FakePrompt prompts;
    FakeUndo undo;
    FakeLabels labels;

    // Only A is filled; C stays as constructed. The fixed numbers further down, such as three
    // keys, three commands, cycle time 150 and outline 800 x 600, depend on this filling.
    Editor() { fill_every_kind(*A); }
    // Built anew for each call but tied to the same fakes, so counts add up when one Editor stores
    // twice.
    StoreContext store() { return StoreContext{*A, *C, nullptr, prompts, undo, &labels}; }
    StoreResult store(const wxString& path, int filter) { return store_data_file(path, filter, store()); }
};

// Makes writes beyond `bytes` fail, as a full disk does, for the lifetime of the object.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Past the limit the system sends SIGXFSZ, which by default ends the process. Ignored, the
        // write fails with an error instead, and the store can report it. This must be in place
        // before the limit drops.
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Starts from the old values so that only the soft limit changes. The hard limit stays,
        // which lets an unprivileged process raise the soft one again in the destructor.
        struct rlimit small = old_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        // Reverse order of the constructor: the limit goes back up while the signal is still
        // ignored.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    struct rlimit old_{};
    void (*handler_)(int) = nullptr;
};

TEST(FileOpenStoreTest, FormatByExactExtension) {
    struct Case {
        const char* path;
        DataFileFormat format;
    };
    // Only the last extension counts, in exact lower case: "plant.ndat.nbak" is judged by "nbak",
    // and a dot in a folder name, as in "/a/b.ndat/plant", gives the file no format.
    const Case cases[] = {
        {"/a/plant.ndat", DataFileFormat::Text},    {"plant.nsub", DataFileFormat::Text},
        {"plant.qdat", DataFileFormat::Binary},     {"/x.y/plant.qsub", DataFileFormat::Binary},
        {"plant.NDAT", DataFileFormat::None},       {"plant.Qdat", DataFileFormat::None},
        {"plant.ndat.nbak", DataFileFormat::None},  {"plant.ndatx", DataFileFormat::None},
        {"plant", DataFileFormat::None},            {"/a/b.ndat/plant", DataFileFormat::None},
    };
    for (const Case& c : cases) EXPECT_EQ(data_file_format(c.path), c.format) << c.path;
}

TEST(FileOpenStoreTest, ReadByExtension) {
    TempDir dir;
    Editor e;
    ASSERT_TRUE(write_text_data_file(dir.wx("menu.nsub"), *e.A, *e.C, nullptr).ok());
    // A copy of a file that loads under its own name, so the refusal of this one can only come
    // from the extension.
    std::filesystem::copy_file(dir.path("menu.nsub"), dir.path("menu.NDAT"));
    ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("menu.qsub"), "", *e.A, nullptr).ok());
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test; the
    // reader has to return with a status.
    ASSERT_EQ(::mkfifo(dir.path("pipe.ndat").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path("folder.qdat"));

    struct Case {
        const char* file;
        DataFileStatus status;
        // Also a switch: with 0 the document must stay without keys and the content checks below
        // are skipped.
        int keys;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"menu.nsub", DataFileStatus::Ok, 3, {}},
        {"menu.qsub", DataFileStatus::Ok, 3, {}},
        {"menu.NDAT", DataFileStatus::NotDataFile, 0, {}},  // upper case is not a data file
        {"gone.ndat", DataFileStatus::NotFound, 0, {"name ----------"}},
        {"gone.qsub", DataFileStatus::NotFound, 0, {"name ----------"}},
        // Names that exist but are no regular file are said to be so, not "not found".
        {"pipe.ndat", DataFileStatus::NotOpened, 0, {}},
        {"folder.qdat", DataFileStatus::NotOpened, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto doc = std::make_unique<AppData>();
        FakeLabels labels;
        FakePrompt prompts;
        const FileReadResult r = read_file_by_extension(dir.wx(c.file), FileReadContext{*doc, nullptr, &prompts, &labels});
        EXPECT_EQ(r.status, c.status);
        if (c.status == DataFileStatus::NotOpened) {
            EXPECT_EQ(r.reason, "is not a regular file");
        }
        EXPECT_EQ(doc->key_count, c.keys);
        EXPECT_EQ(labels.shown, c.labels);
        EXPECT_TRUE(prompts.asked.empty());
        if (c.keys) {
            // Index 2 is the last of the three keys, so this shows that the list was read to its
            // end.
            EXPECT_EQ(field_text(doc->keys[2].text), "Start 2");
            EXPECT_EQ(doc->cycle_time, 150);
        }
    }

    // The runtime has no labels to write.
    auto doc = std::make_unique<AppData>();
    EXPECT_EQ(read_file_by_extension(dir.wx("gone.qdat"), FileReadContext{*doc}).status, DataFileStatus::NotFound);
}

TEST(FileOpenStoreTest, ADamagedOrForeignBinaryFileIsNotLoaded) {
    TempDir dir;
    Editor e;
    ASSERT_TRUE(write_text_data_file(dir.wx("text.ndat"), *e.A, *e.C, nullptr).ok());
    std::filesystem::copy_file(dir.path("text.ndat"), dir.path("text.qdat"));  // text under a binary name
    ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("cut.qdat"), "", *e.A, nullptr).ok());
    // resize_file would also lengthen a shorter file, so this is a cut-off file only as long as
    // the filled document takes more than 2000 bytes.
    std::filesystem::resize_file(dir.path("cut.qdat"), 2000);

    for (const char* f : {"text.qdat", "cut.qdat"}) {
        SCOPED_TRACE(f);
        auto doc = std::make_unique<AppData>();
        const FileReadResult r = read_file_by_extension(dir.wx(f), FileReadContext{*doc});
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.reason.empty());
        // The document started empty, so a sum of 0 shows that no windows, keys or commands from
        // the readable part were kept.
        EXPECT_EQ(doc->window_count + doc->key_count + doc->command_count, 0);
    }
}

TEST(FileOpenStoreTest, StoreForcesTheExtensionOfTheFilter) {
    TempDir dir;
    struct Case {
        const char* chosen;
        int filter;
        const char* written;
    };
    const Case cases[] = {
        {"plant", kBinaryStoreFilter, "plant.qdat"},
        {"plant.nsub", 0, "plant.ndat"},
        {"other.ndat", kBinaryStoreFilter, "other.qdat"},
        {"other.qdat", 0, "other.ndat"},
    };
    // The cases share one folder but write four different names, so no case meets an existing file
    // and the overwrite question must not come up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        Editor e;
        const StoreResult r = e.store(dir.wx(c.chosen), c.filter);
        ASSERT_EQ(r.status, StoreStatus::Stored) << r.message;
        EXPECT_EQ(r.store_file_name.GetFullPath(), dir.wx(c.written));
        EXPECT_EQ(e.A->file_path, dir.wx(c.written));
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.path(c.written)));
        EXPECT_EQ(e.undo.clears, 1);
        // The order is part of the check: outline, then folder, then the file name without its
        // folder.
        EXPECT_EQ(e.labels.shown, (std::vector<std::string>{"outline 800 x 600", "dir " + dir.path("").parent_path().string(),
                                                            std::string("name ") + c.written}));
        EXPECT_EQ(e.prompts.count("question"), 0);
        // A binary store asks for a password once, even though none is scripted here; a text store
        // does not ask.
        EXPECT_EQ(e.prompts.count("password"), c.filter == kBinaryStoreFilter ? 1 : 0);
        EXPECT_EQ(e.prompts.count("message"), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path("plant")));
    EXPECT_FALSE(std::filesystem::exists(dir.path("plant.nsub")));
}

TEST(FileOpenStoreTest, StoreOverAnExistingFileKeepsABackup) {
    TempDir dir;
    for (const int filter : {0, kBinaryStoreFilter}) {
        const bool binary = filter == kBinaryStoreFilter;
        const std::string file = binary ? "plant.qdat" : "plant.ndat";
        const std::string backup = binary ? "plant.qbak" : "plant.nbak";
        SCOPED_TRACE(file);
        write_bytes(dir.path(file), {'o', 'l', 'd'});

        Editor e;
        e.prompts.answers = {true};
        // The chosen name has no extension, so the question can only appear if the store looks for
        // an existing file after forcing the extension.
        ASSERT_EQ(e.store(dir.wx("plant"), filter).status, StoreStatus::Stored);
        ASSERT_EQ(e.prompts.count("question"), 1);
        EXPECT_EQ(e.prompts.asked[0].caption, "Warnung");
        EXPECT_EQ(e.prompts.asked[0].message, "File " + dir.wx(file) + " exists\nueberschreiben oder abbrechen ?");
        EXPECT_EQ(file_text(dir.path(backup)), "old");
        const auto first = file_bytes(dir.path(file));

        // A second store replaces the backup with what the first one wrote.
        e.A->cycle_time = 333;
        // The file exists again, now from the first store, so the second one needs its own answer.
        e.prompts.answers = {true};
        ASSERT_EQ(e.store(dir.wx("plant"), filter).status, StoreStatus::Stored);
        // Just one generation is kept: "old" is gone and the backup holds the first store's bytes.
        EXPECT_EQ(file_bytes(dir.path(backup)), first);
        // The changed cycle time, 333 instead of 150, is what sets the second file apart from the
        // first.
        EXPECT_NE(file_bytes(dir.path(file)), first);
        EXPECT_EQ(e.undo.clears, 2);
    }
}

TEST(FileOpenStoreTest, CancelledOverwriteStoresNothingAndKeepsTheUndoHistory) {
    TempDir dir;
    write_bytes(dir.path("plant.ndat"), {'o', 'l', 'd'});
    Editor e;
    e.prompts.answers = {false};
    const StoreResult r = e.store(dir.wx("plant.ndat"), 0);
    EXPECT_EQ(r.status, StoreStatus::Cancelled);
    EXPECT_EQ(file_text(dir.path("plant.ndat")), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.path("plant.nbak")));
    EXPECT_EQ(e.undo.clears, 0);
    EXPECT_TRUE(e.labels.shown.empty());
    // Declining is no error, so no message follows it.
    EXPECT_EQ(e.prompts.count("password") + e.prompts.count("message"), 0);
    EXPECT_EQ(e.A->file_path, dir.wx("plant.ndat"));  // the chosen path stays the document's
}

TEST(FileOpenStoreTest, FailedStoresLoseNothing) {
    struct Case {
        const char* what;
        int filter;
        bool old_file;
        // The backup is made before the new contents are written, so it exists even when that
        // write fails.
        bool expect_backup;
    };
    const Case cases[] = {
        {"text, disk full, over an old file", 0, true, true},
        {"binary, disk full, over an old file", kBinaryStoreFilter, true, true},
        {"text, disk full, new file", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const bool binary = c.filter == kBinaryStoreFilter;
        const std::string file = binary ? "plant.qdat" : "plant.ndat";
        const std::string backup = binary ? "plant.qbak" : "plant.nbak";
        if (c.old_file) write_bytes(dir.path(file), {'o', 'l', 'd'});
        Editor e;
        e.prompts.answers = {true};
        StoreResult r;
        {
            // The limit covers the backup too: the three bytes of "old" fit under 200, the filled
            // document does not. The block ends before the checks so that they run with the normal
            // limit.
            FileSizeLimit limit(200);
            r = e.store(dir.wx(file), c.filter);
        }
        EXPECT_EQ(r.status, StoreStatus::Failed);
        // The previous file stays byte for byte; a new name gets no cut-off file that would pass
        // for the application; nothing temporary is left in the folder.
        if (c.old_file) {
            EXPECT_EQ(file_text(dir.path(file)), "old");
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir.path(file)));
        }
        EXPECT_EQ(std::filesystem::exists(dir.path(backup)), c.expect_backup);
        if (c.expect_backup) {
            EXPECT_EQ(file_text(dir.path(backup)), "old");
        }
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path(""))) ++entries;
        // Two entries are the old file and its backup. The iterator also lists names starting with
        // a dot, so a leftover temporary file would raise the count.
        EXPECT_EQ(entries, c.old_file ? 2u : 0u);
        EXPECT_EQ(e.undo.clears, 0);
        EXPECT_TRUE(e.labels.shown.empty());
        ASSERT_EQ(e.prompts.count("message"), 1);
        // Looks at the last prompt because, over an old file, the overwrite question was recorded
        // first.
        EXPECT_EQ(e.prompts.asked.back().caption, "Fehler");
    }
}

TEST(FileOpenStoreTest, StoresRefusedBeforeAnythingChanges) {
    TempDir dir;
    {
        // The backup name is taken by a folder: the old file must not be written over without a copy.
        write_bytes(dir.path("plant.ndat"), {'o', 'l', 'd'});
        std::filesystem::create_directory(dir.path("plant.nbak"));
        // An empty folder could be deleted by a plain remove; with a file inside, that fails too,
        // so the backup name cannot be freed unnoticed.
        write_bytes(dir.path("plant.nbak") / "x", {'x'});
        Editor e;
        e.prompts.answers = {true};
        EXPECT_EQ(e.store(dir.wx("plant.ndat"), 0).status, StoreStatus::Failed);
        EXPECT_EQ(file_text(dir.path("plant.ndat")), "old");
        EXPECT_EQ(e.undo.clears, 0);
        EXPECT_TRUE(e.labels.shown.empty());
        EXPECT_EQ(e.prompts.count("message"), 1);
    }
    {
        // A password the length byte cannot hold.
        write_bytes(dir.path("lock.qdat"), {'o', 'l', 'd'});
        Editor e;
        e.prompts.answers = {true};
        // One byte counts to 255 at most, and 300 is beyond that.
        e.prompts.passwords = {wxString(300, 'p')};
        EXPECT_EQ(e.store(dir.wx("lock"), kBinaryStoreFilter).status, StoreStatus::Failed);
        EXPECT_EQ(file_text(dir.path("lock.qdat")), "old");
        // Unlike the full disk, this is refused before the backup step, so no copy appears.
        EXPECT_FALSE(std::filesystem::exists(dir.path("lock.qbak")));
        EXPECT_EQ(e.undo.clears, 0);
        ASSERT_EQ(e.prompts.count("message"), 1);
        EXPECT_EQ(e.prompts.asked.back().message.Find("ppp"), wxNOT_FOUND);  // the password is not shown
    }
    {
        // The chosen name is a folder.
        std::filesystem::create_directory(dir.path("box.ndat"));
        Editor e;
        e.prompts.answers = {true};
        // "box" becomes "box.ndat", which is the folder just created.
        EXPECT_EQ(e.store(dir.wx("box"), 0).status, StoreStatus::Failed);
        EXPECT_TRUE(std::filesystem::is_directory(dir.path("box.ndat")));
        EXPECT_FALSE(std::filesystem::exists(dir.path("box.nbak")));
        EXPECT_EQ(e.undo.clears, 0);
    }
}

TEST(FileOpenStoreTest, StoredBinaryFileOpensWithItsPassword) {
    TempDir dir;
    Editor e;
    e.prompts.passwords = {wxString("secret")};
    ASSERT_EQ(e.store(dir.wx("app"), kBinaryStoreFilter).status, StoreStatus::Stored);

    auto doc = std::make_unique<AppData>();
    FakePrompt editor;
    editor.passwords = {wxString("secret")};
    EXPECT_TRUE(read_file_by_extension(dir.wx("app.qdat"), FileReadContext{*doc, nullptr, &editor}).ok());
    EXPECT_EQ(doc->command_count, 3);

    auto runtime_doc = std::make_unique<AppData>();
    // With no prompt in the context there is nobody to ask for the password; the same file must
    // still load with all three commands.
    EXPECT_TRUE(read_file_by_extension(dir.wx("app.qdat"), FileReadContext{*runtime_doc}).ok());
    EXPECT_EQ(runtime_doc->command_count, 3);
}

}  // namespace
}  // namespace zov
