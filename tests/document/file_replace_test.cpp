// Stores that fail lose nothing: both writers, run in a child process under a file-size limit (a full
// disk as an unprivileged test can have one), leave the previous file byte for byte and no temporary
// file; a complete store replaces the file keeping its permissions; names that are no regular file
// are refused.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "document/BinaryDataFile.h"
#include "document/DataFileFixtures.h"
#include "document/Documents.h"
#include "document/FileReplace.h"
#include "document/TextData.h"

namespace zov {
namespace {

using testing::file_bytes;
using testing::fill_every_kind;
using testing::TempDir;
using testing::write_bytes;

// Runs `work` in a child process whose files may grow to `limit` bytes at most (SIGXFSZ ignored, so a
// write past the limit fails as on a full disk); the child's exit status: 0 when `work` said true.
int in_child_with_file_limit(rlim_t limit, const std::function<bool()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small {};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

std::vector<std::string> folder_entries(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path(""))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

struct Docs {
    std::unique_ptr<AppData> A = std::make_unique<AppData>();
    std::unique_ptr<AppData> C = std::make_unique<AppData>();
};

TEST(FileReplaceTest, WritersStoppedByAFullDiskLeaveThePreviousFileAsItWas) {
    struct Case {
        const char* file;
        bool binary;
    };
    for (const Case c : {Case{"plant.ndat", false}, Case{"plant.qdat", true}}) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        // The previous file is small; the full document does not fit under the limit.
        std::vector<unsigned char> old(300);
        for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<unsigned char>(i * 7);
        write_bytes(dir.path(c.file), old);
        ::chmod(dir.path(c.file).c_str(), 0640);

        Docs d;
        fill_every_kind(*d.A);
        const wxString path = dir.wx(c.file);
        const int status = in_child_with_file_limit(1000, [&] {
            const DataFileResult r = c.binary ? write_binary_data_file_with_password(path, "", *d.A, nullptr)
                                              : static_cast<DataFileResult>(write_text_data_file(path, *d.A, *d.C, {}));
            return r.status == DataFileStatus::WriteFailed && r.reason.StartsWith("could not be written completely");
        });
        EXPECT_EQ(status, 0) << "the write was not reported as failed";
        EXPECT_EQ(file_bytes(dir.path(c.file)), old);
        EXPECT_EQ(folder_entries(dir), std::vector<std::string>{c.file});

        // Without the limit the same store replaces the file whole and keeps its permissions.
        const DataFileResult r = c.binary ? write_binary_data_file_with_password(path, "", *d.A, nullptr)
                                          : static_cast<DataFileResult>(write_text_data_file(path, *d.A, *d.C, {}));
        ASSERT_TRUE(r.ok()) << r.reason;
        EXPECT_GT(file_bytes(dir.path(c.file)).size(), 1000u);
        struct stat st {};
        ASSERT_EQ(::stat(dir.path(c.file).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        EXPECT_EQ(folder_entries(dir), std::vector<std::string>{c.file});
    }
}

TEST(FileReplaceTest, NamesThatAreNoRegularFileAreRefusedAndLinksAreFollowed) {
    TempDir dir;
    Docs d;
    ASSERT_EQ(::mkfifo(dir.path("pipe.ndat").c_str(), 0600), 0);
    TextFileResult w = write_text_data_file(dir.wx("pipe.ndat"), *d.A, *d.C, {});
    EXPECT_EQ(w.status, DataFileStatus::WriteFailed);
    EXPECT_EQ(w.reason, "is not a regular file");
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path("pipe.ndat")));
    const DataFileResult b = write_binary_data_file_with_password(dir.wx("pipe.ndat"), "", *d.A, nullptr);
    EXPECT_EQ(b.reason, "is not a regular file");

    // A link keeps pointing at the file, which gets the new contents.
    std::filesystem::create_directory(dir.path("real"));
    write_bytes(dir.path("real/app.ndat"), {'o', 'l', 'd'});
    std::filesystem::create_symlink("real/app.ndat", dir.path("app.ndat"));
    ASSERT_TRUE(write_text_data_file(dir.wx("app.ndat"), *d.A, *d.C, {}).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("app.ndat")));
    EXPECT_NE(file_bytes(dir.path("real/app.ndat")), (std::vector<unsigned char>{'o', 'l', 'd'}));
}

TEST(FileReplaceTest, BackupIsACopyAndTheFileStays) {
    TempDir dir;
    write_bytes(dir.path("a.ndat"), {'n', 'e', 'w'});
    write_bytes(dir.path("a.nbak"), {'o', 'l', 'd', 'e', 'r'});
    std::string why;
    ASSERT_TRUE(make_backup(dir.path("a.ndat"), dir.path("a.nbak"), why)) << why;
    EXPECT_EQ(file_bytes(dir.path("a.nbak")), (std::vector<unsigned char>{'n', 'e', 'w'}));
    EXPECT_EQ(file_bytes(dir.path("a.ndat")), (std::vector<unsigned char>{'n', 'e', 'w'}));
    EXPECT_EQ(folder_entries(dir), (std::vector<std::string>{"a.nbak", "a.ndat"}));

    // A backup name that is a folder: refused, nothing left behind.
    std::filesystem::create_directory(dir.path("b.nbak"));
    write_bytes(dir.path("b.ndat"), {'b'});
    EXPECT_FALSE(make_backup(dir.path("b.ndat"), dir.path("b.nbak"), why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(folder_entries(dir), (std::vector<std::string>{"a.nbak", "a.ndat", "b.nbak", "b.ndat"}));
}

// A store killed by the file-size limit after its backup (SIGXFSZ as the system sends it) leaves its
// temporary file, and the backup as a second name of the file itself: the next good store of the same
// file leaves the file and its backup alone in the folder. Temporaries of a process that still lives,
// and names of another pattern, stay.
TEST(FileReplaceTest, AStoreAfterAKilledOneLeavesTheFileAndItsBackupAlone) {
    TempDir dir;
    std::vector<unsigned char> old(300, 'x');
    write_bytes(dir.path("plant.ndat"), old);
    Docs d;
    fill_every_kind(*d.A);
    const wxString path = dir.wx("plant.ndat");
    const auto store = [&] {
        std::string why;
        if (!make_backup(dir.path("plant.ndat"), dir.path("plant.nbak"), why)) return false;
        return write_text_data_file(path, *d.A, *d.C, {}).ok();
    };

    const pid_t killed = ::fork();
    if (killed == 0) {
        struct rlimit small {};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 1000;
        ::setrlimit(RLIMIT_FSIZE, &small);
        store();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    const std::vector<std::string> after_kill = folder_entries(dir);
    ASSERT_EQ(after_kill.size(), 3u);
    EXPECT_EQ(after_kill[0].rfind(".plant.ndat." + std::to_string(killed) + "-", 0), 0u) << after_kill[0];
    EXPECT_EQ(std::vector<std::string>(after_kill.begin() + 1, after_kill.end()),
              (std::vector<std::string>{"plant.nbak", "plant.ndat"}));
    EXPECT_EQ(file_bytes(dir.path("plant.ndat")), old);

    // What must stay: this living process's temporary names, another file's, and other patterns.
    const std::string mine = std::to_string(::getpid());
    const std::string gone = std::to_string(killed);
    const std::vector<std::string> kept = {".plant.ndat." + mine + "-999999-0.tmp", ".plant.nbak." + mine + "-999999-0.tmp",
                                           ".other.ndat." + gone + "-0-0.tmp", ".plant.ndat." + gone + "-0.tmp",
                                           ".plant.ndat.x" + gone + "-0-0.tmp", "plant.ndat." + gone + "-0-0.tmp"};
    for (const std::string& name : kept) write_bytes(dir.path(name), {'k'});
    // A killed store's temporary of the backup goes as well.
    write_bytes(dir.path(".plant.nbak." + gone + "-3-1.tmp"), {'b'});

    ASSERT_TRUE(store());
    std::vector<std::string> expected = kept;
    expected.push_back("plant.nbak");
    expected.push_back("plant.ndat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder_entries(dir), expected);
    EXPECT_EQ(file_bytes(dir.path("plant.nbak")), old);
    EXPECT_GT(file_bytes(dir.path("plant.ndat")).size(), 1000u);

    // And a plain store after a backup leaves nothing either.
    for (const std::string& name : kept) std::filesystem::remove(dir.path(name));
    ASSERT_TRUE(store());
    ASSERT_TRUE(store());
    EXPECT_EQ(folder_entries(dir), (std::vector<std::string>{"plant.nbak", "plant.ndat"}));
}

}  // namespace
}  // namespace zov
