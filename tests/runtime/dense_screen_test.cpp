// zov_wxrun playing a dense screen at a 10 ms cycle on an X server of the test's own: while every data
// key gets a new value all the time, a variable written into the block shows in the window's pixels on
// the screen within a few cycles. The test owns the block, so the runtime counts the heartbeat up once
// per cycle and the test counts the cycles by taking it.
#include "runtime/PrivateDisplay.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/link/ComMem.h"

namespace {

namespace fs = std::filesystem;
using harness::eventually;
using harness::Program;
using harness::TempDir;
using process_test::test_data;
using process_test::window_of;
using namespace std::chrono_literals;

// Keys of the fixture: 20 rows of 20 keys of 46 x 33 every 50 x 37 pixels from (8, 8); key i (0-based)
// shows integer variable i / 4 when i % 4 == 0 and float variable 100 + i / 4 when i % 4 == 1.
struct Rect {
    int x, y, w, h;
};
Rect key_of_int_var(int v) {
    const int i = 4 * v;
    return {8 + (i % 20) * 50, 8 + (i / 20) * 37, 46, 33};
}

// Gives every other data key a new value about every millisecond and counts the runtime's cycles.
class Driver {
public:
    Driver(zov::SharedBlock& block, int probe) : block_(block), probe_(probe), thread_([this] { run(); }) {}
    ~Driver() {
        stop_ = true;
        thread_.join();
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    long cycles() const { return cycles_; }

private:
    void run() {
        for (int step = 1; !stop_; ++step) {
            for (int v = 0; v < 100; ++v)
                if (v != probe_) zov::set_var(&block_, v, v * 37 + step);
            for (int v = 100; v < 200; ++v) zov::set_fvar(&block_, v, 0.37f * static_cast<float>(v) + 0.01f * step);
            cycles_ += std::atomic_ref<std::int32_t>(block_.heartbeat).exchange(0);
            std::this_thread::sleep_for(1ms);
        }
    }
    zov::SharedBlock& block_;
    const int probe_;
    std::atomic<bool> stop_{false};
    std::atomic<long> cycles_{0};
    std::thread thread_;
};

TEST(DenseScreen, VariableShowsInTheWindowWithinAFewCyclesWhileEveryDataKeyChanges) {
    constexpr int kProbe = 99;  // the last integer data key, bottom right
    const std::string name = harness::unique_name("dense");
    TempDir folder("dense");
    fs::copy_file(test_data() / "runtime" / "fixtures" / "dense.ndat", folder.path() / "dense.ndat");
    zov::ComMem link(name);  // first: the runtime is not the owner and counts the heartbeat up
    ASSERT_TRUE(link.owner());
    zov::SharedBlock& block = *link.block();
    zov::set_var(&block, kProbe, 0);

    Driver driver(block, kProbe);
    Program runtime("zov_wxrun", {"dense.ndat"}, name, {{"ZOV_SHUTDOWN_CMD", "false"}}, folder.path());
    const std::optional<xwin::Window> w = window_of(runtime);
    ASSERT_TRUE(w) << runtime.stderr_text();
    const Rect r = key_of_int_var(kProbe);
    auto probe_pixels = [&] { return xwin::screen_pixels(w->x + r.x, w->y + r.y, r.w, r.h); };
    // The probe key is on the screen once its text is: more than one colour in it.
    ASSERT_TRUE(eventually([&] {
        const std::vector<std::uint32_t> p = probe_pixels();
        return !p.empty() && std::any_of(p.begin(), p.end(), [&](std::uint32_t c) { return c != p.front(); });
    }));
    const long cycles_at_start = driver.cycles();

    for (int value : {4711, 13, 80808, 2, 65535}) {
        const std::vector<std::uint32_t> before = probe_pixels();
        zov::set_var(&block, kProbe, value);
        const long written = driver.cycles();
        long seen = -1;
        ASSERT_TRUE(eventually([&] {
            // Counted before the X server is asked: on a loaded machine the server may answer cycles
            // later, and the pixels it shows were on the screen when the request was taken.
            const long asked = driver.cycles();
            if (probe_pixels() == before) return asked - written > 50;  // give up: far too late
            seen = asked - written;
            return true;
        }));
        // Written during one cycle, drawn by the next and shown at its end; one more for the poll.
        EXPECT_GE(seen, 0) << value << ": not shown after 50 cycles";
        EXPECT_LE(seen, 3) << value;
    }
    EXPECT_GT(driver.cycles(), cycles_at_start);  // it ran all along
    EXPECT_TRUE(runtime.running());

    zov::atomic_store(block.quitAll, 1);
    EXPECT_EQ(runtime.wait_exit(), 0);
    link.detach();
}

}  // namespace

int main(int argc, char** argv) { return process_test::run_on_private_display(argc, argv, "dense screen"); }
