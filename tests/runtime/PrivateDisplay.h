// What the process tests of the runtime share: an X server of the test's own (common/PrivateDisplay.h),
// so that the mouse input of one test can never land in another program's window, the block a runtime
// made, mapped here too, and the runtime's windows found by the process that owns them.
#pragma once

#include "common/PrivateDisplay.h"
#include "userprog/ProcessHarness.h"

#include <gtest/gtest.h>

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sharedblock/SharedBlock.h"
#include "runtime/XWindows.h"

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

    // Waits for the block to exist and maps it; its maker is a program starting, so the wait has the
    // patience of a start.
    bool open() {
        namespace bip = boost::interprocess;
        const auto mapped_now = [&] {
            try {
                bip::shared_memory_object shm(bip::open_only, name_.c_str(), bip::read_write);
                bip::mapped_region region(shm, bip::read_write);
                if (region.get_size() < zov::kSharedBlockSize) return false;
                region_.swap(region);
                return true;
            } catch (const bip::interprocess_exception&) {
                return false;
            }
        };
        return harness::eventually(mapped_now, spawn::kStartPatience);
    }
    const std::string& name() const { return name_; }
    bool mapped() const { return region_.get_address() != nullptr; }
    zov::SharedBlock& block() { return *static_cast<zov::SharedBlock*>(region_.get_address()); }
    std::uint32_t mask() { return zov::atomic_load(block().processMask); }
    int attached() { return zov::atomic_load(block().attachCount); }
    int quit_all() { return zov::atomic_load(block().quitAll); }
    int var(int v) { return zov::atomic_load(block().vars[v]); }

    // Waits until the owner's run engine went through `n` cycles from now, so that a check of
    // "nothing changed" follows a chance to change it: each cycle the owner sets the heartbeat back to
    // 0, so a mark put there is gone once a cycle ran.
    bool cycles_pass(int n = 2) {
        for (int i = 0; i < n; ++i) {
            zov::atomic_store(block().heartbeat, 1);
            if (!harness::eventually([&] { return zov::atomic_load(block().heartbeat) == 0; })) return false;
        }
        return true;
    }

private:
    std::string name_;
    boost::interprocess::mapped_region region_;
};

// A window of the program with this title (any, if none is given), waited for while the program runs.
inline std::optional<xwin::Window> window_of(harness::Program& p, const std::string& title = {}) {
    std::optional<xwin::Window> found;
    harness::eventually(
        [&] {
            for (const xwin::Window& w : xwin::windows_of(p.pid()))
                if (title.empty() || w.title == title) found = w;
            return found.has_value() || !p.running();
        },
        spawn::kStartPatience);
    return found;
}

using ::run_on_private_display;

}  // namespace process_test
