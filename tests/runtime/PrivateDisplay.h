// What the process tests of the runtime share: an X server of the test's own, so that the mouse input
// of one test can never land in another program's window, the block a runtime made, mapped here too,
// and the runtime's windows found by the process that owns them.
#pragma once

#include "userprog/ProcessHarness.h"

#include <gtest/gtest.h>

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

#include <wx/app.h>
#include <wx/init.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sharedblock/SharedBlock.h"
#include "runtime/XWindows.h"

extern char** environ;

class PrivateDisplay {
public:
    PrivateDisplay() = default;
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Starts Xvfb on a free display number and makes it this process's DISPLAY.
    bool start() {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            return false;
        }
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return false;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
    ~PrivateDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

namespace process_test {

inline std::filesystem::path test_data() {
    const char* dir = std::getenv("ZOV_TEST_DATA");
    return dir ? std::filesystem::path(dir) : std::filesystem::path("tests");
}

// The block a runtime made, mapped here too so that its words can be watched, also after its owner
// removed the name.
class BlockView {
public:
    explicit BlockView(std::string name) : name_(std::move(name)) {}
    ~BlockView() { boost::interprocess::shared_memory_object::remove(name_.c_str()); }
    BlockView(const BlockView&) = delete;
    BlockView& operator=(const BlockView&) = delete;

    // Waits for the block to exist and maps it.
    bool open() {
        namespace bip = boost::interprocess;
        return harness::eventually([&] {
            try {
                bip::shared_memory_object shm(bip::open_only, name_.c_str(), bip::read_write);
                bip::mapped_region region(shm, bip::read_write);
                if (region.get_size() < zov::kSharedBlockSize) return false;
                region_.swap(region);
                return true;
            } catch (const bip::interprocess_exception&) {
                return false;
            }
        });
    }
    const std::string& name() const { return name_; }
    bool mapped() const { return region_.get_address() != nullptr; }
    zov::SharedBlock& block() { return *static_cast<zov::SharedBlock*>(region_.get_address()); }
    std::uint32_t mask() { return zov::atomic_load(block().processMask); }
    int attached() { return zov::atomic_load(block().attachCount); }
    int quit_all() { return zov::atomic_load(block().quitAll); }
    int var(int v) { return zov::atomic_load(block().vars[v]); }

private:
    std::string name_;
    boost::interprocess::mapped_region region_;
};

// A window of the program with this title (any, if none is given), waited for while the program runs.
inline std::optional<xwin::Window> window_of(harness::Program& p, const std::string& title = {}) {
    std::optional<xwin::Window> found;
    harness::eventually([&] {
        for (const xwin::Window& w : xwin::windows_of(p.pid()))
            if (title.empty() || w.title == title) found = w;
        return found.has_value() || !p.running();
    });
    return found;
}

// The whole test program: the tests run with the toolkit started on a private display.
inline int run_on_private_display(int argc, char** argv, const char* what) {
    ::testing::InitGoogleTest(&argc, argv);
    PrivateDisplay display;
    if (!display.start()) {
        std::fprintf(stderr, "cannot start Xvfb for the %s tests\n", what);
        return 1;
    }
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fputs("the toolkit could not start on the private display\n", stderr);
        return 1;
    }
    wxTheApp->CallOnInit();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}

}  // namespace process_test
