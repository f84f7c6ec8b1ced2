// The owner's heartbeat against a non-owner counting cycles as the run engine does, while the owner's
// toolkit thread runs no events at all (building frames, a long paint, a slow X server): for seconds it
// keeps everyone running, also when the ownership came after the heartbeat started; once the toolkit
// thread has not come round for the hung limit the owner is counted out, and it beats again when the
// thread comes back.
#include <gtest/gtest.h>

#include <wx/app.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/OwnerHeartbeat.h"
#include "engine/link/ComMem.h"
#include "engine/shm_name.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using test::ShmName;

// A non-owner runtime with a 10 ms cycle, counting as its run engine does: one more each cycle, and
// quitAll set by the cycle that counts past 100.
class NonOwnerCycles {
public:
    explicit NonOwnerCycles(SharedBlock& block) : thread_([this, &block] { run(block); }) {}
    ~NonOwnerCycles() {
        stop_ = true;
        thread_.join();
    }
    NonOwnerCycles(const NonOwnerCycles&) = delete;
    NonOwnerCycles& operator=(const NonOwnerCycles&) = delete;

    int cycles() const { return cycles_.load(); }
    bool counted_out() const { return counted_out_.load(); }

private:
    void run(SharedBlock& block) {
        while (!stop_) {
            ++cycles_;
            if (atomic_add(block.heartbeat, 1) > 100) {
                atomic_store(block.quitAll, 1);
                counted_out_ = true;
                return;
            }
            std::this_thread::sleep_for(10ms);
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<bool> counted_out_{false};
    std::atomic<int> cycles_{0};
    std::thread thread_;  // last: starts once the counters exist
};

// This (the toolkit's) thread busy without running a single event until `done` holds; false when a
// minute went by first.
bool busy_until(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + 60s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// This thread running the toolkit's events until `done` holds; false after a minute.
bool events_until(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + 60s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(OwnerHeartbeat, AnOwnerWhoseToolkitThreadIsBusyForSecondsIsNotCountedOut) {
    ShmName name("beat");
    ComMem creator(name.str());
    // As the editor starts: the link opens the block, the heartbeat starts, the ownership comes after,
    // then the frames are built without an event between.
    ComMem editor(name.str());
    ASSERT_FALSE(editor.owner());
    OwnerHeartbeat heartbeat(editor);
    editor.take_ownership();
    SharedBlock& block = *editor.block();

    NonOwnerCycles runtime(block);
    // Four times the 101 cycles that count an owner out.
    ASSERT_TRUE(busy_until([&] { return runtime.cycles() >= 404 || runtime.counted_out(); }));
    EXPECT_FALSE(runtime.counted_out()) << "after " << runtime.cycles() << " cycles";
    EXPECT_EQ(atomic_load(block.quitAll), 0);
    EXPECT_LE(atomic_load(block.heartbeat), 100);
    editor.detach();
    creator.detach();
}

TEST(OwnerHeartbeat, AnOwnerWhoseToolkitThreadHangsIsCountedOutAndBeatsAgainWhenItComesBack) {
    ShmName name("hung");
    ComMem owner(name.str());
    ASSERT_TRUE(owner.owner());
    OwnerHeartbeat heartbeat(owner, 300ms);
    SharedBlock& block = *owner.block();

    {
        NonOwnerCycles runtime(block);
        ASSERT_TRUE(busy_until([&] { return runtime.counted_out(); })) << "after " << runtime.cycles() << " cycles";
        EXPECT_EQ(atomic_load(block.heartbeat), 101);
        EXPECT_EQ(atomic_load(block.quitAll), 1);
    }
    EXPECT_TRUE(events_until([&] { return atomic_load(block.heartbeat) == 0; }));
    owner.detach();
}

}  // namespace
}  // namespace zov
