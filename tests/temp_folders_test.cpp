// The test folders and shared blocks of a test process that was killed outright: the next test
// process to make a folder or name a block removes them, and keeps those of a process that still runs
// and every name it did not make.
#include "common/OwnBlock.h"
#include "common/Spawn.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(TempFolders, TheMakersPidIsReadFromNamesOfTheRightShapeOnly) {
    const struct {
        const char* name;
        pid_t pid;
    } cases[] = {
        {"zov_proc_p123_abcdef", 123},
        {"zov_export_src_p77_Ab3xYz", 77},
        {"zov_proc_123_abcdef", 0},    // no pid mark
        {"zov_proc_p12a_abcdef", 0},   // not a number
        {"zov_proc_p_abcdef", 0},      // no digits
        {"zov_proc_p123_abcde", 0},    // not mkdtemp's six letters
        {"zov_proc_p123_abcdefg", 0},
        {"other_proc_p123_abcdef", 0}, // not the suite's
        {"zov_p123", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(spawn::maker_of(c.name), c.pid) << c.name;
}

// Also what the next test process does at its start in the test below.
TEST(TempFolders, AFolderIsNamedWithItsMakersPid) {
    spawn::TempDir dir("named");
    ASSERT_FALSE(dir.path().empty());
    EXPECT_TRUE(fs::is_directory(dir.path()));
    EXPECT_EQ(spawn::maker_of(dir.path().filename().string()), ::getpid()) << dir.path();
    EXPECT_EQ(dir.path().filename().string().rfind("zov_named_p", 0), 0u) << dir.path();
}

// A child that makes something of its own, says its name and waits to be killed.
struct Maker {
    pid_t pid = -1;
    std::string made;

    explicit Maker(const std::function<std::string()>& make) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const std::string line = make() + "\n";
            [[maybe_unused]] const ssize_t n = ::write(fds[1], line.data(), line.size());
            for (;;) ::pause();
        }
        ::close(fds[1]);
        if (const std::optional<std::string> line = spawn::read_line(fds[0])) made = *line;
        ::close(fds[0]);
    }
    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~Maker() { kill(); }
};

// A child that makes a folder in `parent`.
struct FolderMaker : Maker {
    fs::path folder;
    explicit FolderMaker(const fs::path& parent)
        : Maker([&] { return spawn::make_own_folder("victim", parent).string(); }), folder(made) {}
};

TEST(TempFolders, AKilledProcesssFolderGoesAtTheNextStartAndALiveOnesStays) {
    spawn::TempDir tmp("sweep");  // the temporary folder of the processes below
    FolderMaker killed(tmp.path());
    FolderMaker alive(tmp.path());
    ASSERT_FALSE(killed.folder.empty());
    ASSERT_FALSE(alive.folder.empty());
    std::ofstream(killed.folder / "stdout.txt") << "left behind";
    killed.kill();
    ASSERT_TRUE(fs::exists(killed.folder / "stdout.txt"));

    // Names of the dead pid that the suite did not make this way, and a file of the right shape.
    const std::string dead = std::to_string(spawn::maker_of(killed.folder.filename().string()));
    const std::vector<std::string> others{"zov_notes", "zov_x_" + dead + "_abcdef", "zov_x_p" + dead + "_abc"};
    for (const std::string& name : others) fs::create_directory(tmp.path() / name);
    const std::string file = "zov_f_p" + dead + "_abcdef";
    std::ofstream(tmp.path() / file) << "a file";

    // The next test process, with this temporary folder.
    spawn::Options options;
    options.env = {{"TMPDIR", tmp.path().string()}};
    const spawn::Result next =
        spawn::run("/proc/self/exe", {"--gtest_filter=TempFolders.AFolderIsNamedWithItsMakersPid"}, options);
    ASSERT_EQ(next.exit, 0) << next.out << next.err;

    EXPECT_FALSE(fs::exists(killed.folder)) << "the killed process's folder stayed";
    EXPECT_TRUE(fs::is_directory(alive.folder)) << "the folder of a running process went";
    for (const std::string& name : others) EXPECT_TRUE(fs::is_directory(tmp.path() / name)) << name;
    EXPECT_TRUE(fs::is_regular_file(tmp.path() / file));
    // The next process removed its own folder as well: nothing else is left.
    int left = 0;
    for ([[maybe_unused]] const fs::directory_entry& e : fs::directory_iterator(tmp.path())) ++left;
    EXPECT_EQ(left, 5);
}

TEST(TestBlocks, TheMakersPidIsReadFromNamesOfTheRightShapeOnly) {
    const struct {
        const char* name;
        pid_t pid;
    } cases[] = {
        {"zovt_tool_p123_0", 123},
        {"zovt_proc_p12_3_TerminalRingAndSampleBuffer", 12},  // "_proc" is no mark
        {"zovt_tool_12554_TerminalRingAndSampleBuffer", 0},   // the names before the mark
        {"zovt_x_p12", 0},                                    // no count after it
        {"zovt_x_p_0", 0},
        {"zovt_x_p1a_0", 0},
        {"zov_x_p12_0", 0},                                   // not the suite's
        {"dirizi", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(spawn::block_maker_of(c.name), c.pid) << c.name;
}

// Also what the next test process does at its start in the test below.
TEST(TestBlocks, ABlockNameCarriesItsMakersPidAndIsNeverGivenTwice) {
    const std::string first = spawn::own_block_name("named");
    const std::string second = spawn::own_block_name("named", "Detail");
    EXPECT_NE(first, second);
    EXPECT_EQ(spawn::block_maker_of(first), ::getpid()) << first;
    EXPECT_EQ(spawn::block_maker_of(second), ::getpid()) << second;
    EXPECT_EQ(second.substr(second.size() - 7), "_Detail");
}

bool make_block(const std::string& name) {
    const int fd = ::shm_open(("/" + name).c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool block_there(const std::string& name) { return fs::exists(spawn::kBlockFolder / name); }

// A child that names a block of its own and makes it; the block is removed with it at the end.
struct BlockMaker : Maker {
    std::string& block = made;
    BlockMaker() : Maker([] {
        const std::string name = spawn::own_block_name("victim");
        return make_block(name) ? name : std::string();
    }) {}
    ~BlockMaker() {
        kill();
        if (!block.empty()) ::shm_unlink(("/" + block).c_str());
    }
};

TEST(TestBlocks, AKilledProcesssBlockGoesAtTheNextStartAndALiveOnesStays) {
    BlockMaker killed;
    BlockMaker alive;
    ASSERT_FALSE(killed.block.empty());
    ASSERT_FALSE(alive.block.empty());
    ASSERT_TRUE(block_there(killed.block));
    const std::string dead = std::to_string(spawn::block_maker_of(killed.block));
    killed.kill();
    ASSERT_TRUE(block_there(killed.block));

    // Names of the dead pid that the suite does not make this way.
    const std::vector<std::string> others{"zovt_x_" + dead + "_0", "zov_x_p" + dead + "_0"};
    for (const std::string& name : others) ASSERT_TRUE(make_block(name)) << name;

    // The next test process.
    const spawn::Result next = spawn::run(
        "/proc/self/exe", {"--gtest_filter=TestBlocks.ABlockNameCarriesItsMakersPidAndIsNeverGivenTwice"}, {});
    ASSERT_EQ(next.exit, 0) << next.out << next.err;

    EXPECT_FALSE(block_there(killed.block)) << "the killed process's block stayed";
    EXPECT_TRUE(block_there(alive.block)) << "the block of a running process went";
    for (const std::string& name : others) {
        EXPECT_TRUE(block_there(name)) << name;
        ::shm_unlink(("/" + name).c_str());
    }
}

}  // namespace
