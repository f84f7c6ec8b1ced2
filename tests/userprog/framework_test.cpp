// The framework against a block the test created; the hooks below stand in for a user program.
#include "userprog/TestBlock.h"
#include "userprog/davivizad/davivizad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using userprog_test::TestBlock;

namespace {

// What the hooks saw, in order: 'i' user_init, 'c' user_call, 'e' end_call.
std::string hook_trace;
// Lets a test act as the other side in the middle of a loop: user_call runs it with the number of
// the current cycle. The tests store lambdas that refer to their local variables, so it must be
// set back to null before those go out of scope.
std::function<void(int cycle)> on_cycle;
// Counts user_call over several loops in a row and starts again only where a test sets it to 0.
int cycles = 0;

}  // namespace

// The three hooks stand outside the unnamed namespace because the framework calls them by name and
// needs them with external linkage.
void user_init() { hook_trace += 'i'; }
void user_call() {
    hook_trace += 'c';
    ++cycles;
    // The count is raised first, so the first cycle is number 1.
    if (on_cycle) on_cycle(cycles);
}
void end_call() { hook_trace += 'e'; }

namespace {

// The framework keeps its state in globals, so a test could inherit the attachment, process number
// or cycle time of the one before. SetUp resets the loop state and the trace, TearDown gives up
// the attachment.
class Framework : public ::testing::Test {
protected:
    void SetUp() override {
        hook_trace.clear();
        on_cycle = nullptr;
        cycles = 0;
        timer_active = false;
        st_process_num = 0;
        st_time = 0;
    }
    // Runs before tb is destroyed, so the framework lets go while the block still exists.
    void TearDown() override { deconnect_data(); }
    TestBlock tb;
};

// A user program may only join a block. If the probe created one, a program started too early
// would run on a block nobody else serves.
TEST_F(Framework, MissingBlockIsNotAttachedAndNotCreated) {
    const std::string name = userprog_test::unique_block_name();
    EXPECT_FALSE(zov_interface_exists(name));
    EXPECT_FALSE(userprog_test::block_exists(name));
}

TEST_F(Framework, AttachCountsOnceAndDetachesOnce) {
    ASSERT_TRUE(zov_interface_exists(tb.name()));
    // One count from the creator of the block and one from this process.
    EXPECT_EQ(tb.attach_count(), 2);
    ASSERT_NE(get_data_pointer(), nullptr);
    EXPECT_EQ(zov_interface_connect(), get_data_pointer());
    EXPECT_EQ(data_va, get_data_pointer());

    // Attaching again, e.g. after a reconnect, must not count this process twice.
    ASSERT_TRUE(zov_interface_exists(tb.name()));
    EXPECT_EQ(tb.attach_count(), 2);

    deconnect_data();
    // The second call must change nothing; a further decrement would leave 0 although the creator
    // is still there.
    deconnect_data();
    EXPECT_EQ(tb.attach_count(), 1);
}

// A refused block must neither be written to nor cost the program the attachment it already has.
TEST_F(Framework, ObjectTooSmallForTheBlockIsRefused) {
    ASSERT_TRUE(zov_interface_exists(tb.name()));
    zov::SharedBlock* attached = get_data_pointer();
    TestBlock small(100);
    const std::vector<unsigned char> before = small.bytes();
    EXPECT_FALSE(zov_interface_exists(small.name()));
    EXPECT_EQ(small.bytes(), before);
    // The earlier attachment stays as it was.
    EXPECT_EQ(get_data_pointer(), attached);
    EXPECT_EQ(tb.attach_count(), 2);
}

// Checks the accessors against fixed byte offsets rather than the struct, so a shift in the layout
// shows even if both sides of the struct agree.
TEST_F(Framework, AccessorsWriteTheWordsOfTheLayout) {
    ASSERT_TRUE(zov_interface_exists(tb.name()));
    set_var(0, 17);
    set_var(999, -5);
    set_float(500, 1.5f);
    set_text(19, "last");

    const std::vector<unsigned char> raw = tb.bytes();
    // Copies four bytes out instead of casting the pointer, which avoids questions of alignment
    // and aliasing.
    auto word = [&](std::size_t offset) {
        std::int32_t w;
        std::memcpy(&w, raw.data() + offset, 4);
        return w;
    };
    EXPECT_EQ(word(28048), 17);
    // Variables start at 28048 with 4 bytes each: 28048 + 4 * 999 = 32044.
    EXPECT_EQ(word(32044), -5);
    EXPECT_EQ(word(28048 + 4 * 500), 0x3FC00000);  // bit pattern of 1.5f
    // Texts start at 10400 with 80 bytes each, so text 19 is at 11920. Comparing 5 bytes includes
    // the NUL.
    EXPECT_EQ(std::memcmp(raw.data() + 10400 + 19 * 80, "last", 5), 0);

    EXPECT_EQ(get_var(999), -5);
    // Integers and floats share the same words, so reading a float's index as an integer gives its
    // bits, not 1.
    EXPECT_EQ(get_var(500), 0x3FC00000);
    EXPECT_FLOAT_EQ(get_float(500), 1.5f);
    char text[zov::kTextSize];
    get_text(19, text);
    EXPECT_STREQ(text, "last");
}

TEST_F(Framework, IndicesOutsideTheBlockTouchNothing) {
    ASSERT_TRUE(zov_interface_exists(tb.name()));
    const std::vector<unsigned char> before = tb.bytes();
    // The smallest int is written as a subtraction because 2147483648 does not fit an int; the
    // literal would be of a wider type, and the list needs one type throughout.
    for (int index : {-1, 1000, 100000, -2147483647 - 1}) {
        set_var(index, 7);
        set_float(index, 2.0f);
        EXPECT_EQ(get_var(index), 0);
        EXPECT_EQ(get_float(index), 0.0f);
    }
    for (int index : {-1, 20, 2147483647}) {
        set_text(index, "x");
        // Filled beforehand to show that a refused index still writes an empty string, so a caller
        // never goes on with stale text.
        char text[zov::kTextSize] = "untouched";
        get_text(index, text);
        EXPECT_STREQ(text, "");
    }
    // Null pointers are ignored even with a valid index.
    set_text(0, nullptr);
    get_text(0, nullptr);
    EXPECT_EQ(tb.bytes(), before);
}

TEST_F(Framework, TextsAreCutAt79Characters) {
    ASSERT_TRUE(zov_interface_exists(tb.name()));
    std::memset(tb.block().texts[4], '#', zov::kTextSize);  // neighbour must survive
    const std::string long_text(200, 'a');
    set_text(3, long_text.c_str());
    // A slot has 80 bytes, so 79 characters and the NUL fit, and the remaining 121 of the 200 are
    // dropped.
    EXPECT_EQ(std::string(tb.block().texts[3]), std::string(79, 'a'));
    EXPECT_EQ(tb.block().texts[4][0], '#');

    // A slot another process left without its NUL still reads as 79 characters and a NUL.
    std::memset(tb.block().texts[5], 'z', zov::kTextSize);
    // Eight bytes longer than a text and filled with '!', so that a write past the end can be
    // seen: the result takes indices 0 to 79, and index 80 must still be '!'.
    char buffer[zov::kTextSize + 8];
    std::memset(buffer, '!', sizeof buffer);
    get_text(5, buffer);
    EXPECT_EQ(std::string(buffer), std::string(79, 'z'));
    EXPECT_EQ(buffer[80], '!');
}

TEST_F(Framework, LockAndUnlockLeaveTheBlockAsItIs) {
    ASSERT_TRUE(zov_interface_exists(tb.name()));
    const std::vector<unsigned char> before = tb.bytes();
    lock_data();
    lock_data();  // no lock is held, so nothing can dead-lock
    unlock_data();
    unlock_data();
    EXPECT_EQ(tb.bytes(), before);
}

// A process number stands for bit (number mod 32) of processMask. Claiming sets the bit if it is
// free and reports false if it is not.
TEST_F(Framework, ProgControllClaimsAndRefusesNumbers) {
    ASSERT_TRUE(zov_interface_exists(tb.name()));
    // Plays another process that already holds number 2, hence the 0x4 in the expected masks.
    tb.block().processMask = 1u << 2;
    struct Case {
        int number;
        bool claimed;
        std::uint32_t mask_after;
    };
    // The rows depend on their order, each starting from the mask the previous one left: 0x4 with
    // bit 9 becomes 0x204, and bit 31 on top of that gives 0x80000204.
    const Case cases[] = {
        {0, true, 0x4},                     // number 0 claims no bit
        {-3, true, 0x4},                    // nor does a negative one
        {9, true, 0x204},                   // free number
        {9, false, 0x204},                  // same number again: refused
        {2, false, 0x204},                  // taken by another process
        {41, false, 0x204},                 // 41 mod 32 = 9: refused
        {63, true, 0x80000204},             // 63 mod 32 = 31
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prog_controll(c.number), c.claimed) << "number " << c.number;
        EXPECT_EQ(tb.mask(), c.mask_after) << "number " << c.number;
    }
}

// One run of start_loop: poke changes the block from inside user_call, cycles is the number of
// user_call runs expected, and mask_after is what remains once the loop has given back its own
// bit.
struct LoopCase {
    const char* what;
    int number;
    std::function<void(zov::SharedBlock&, int cycle)> poke;  // the application's side, after user_call
    int cycles;
    std::uint32_t mask_after;
};

// The rules for ending are looked at after user_call, so a loop runs at least one cycle. Number 5
// has bit 0x20; together with the runtime's bit the mask starts at 0x21 and should end at 0x1
// unless poke clears more.
TEST_F(Framework, StartLoopEndsOnItsRulesAndEndCallRunsOnce) {
    const LoopCase cases[] = {
        {"quit-all already set still runs one cycle", 5,
         [](zov::SharedBlock& b, int) { b.quitAll = 1; }, 1, 0x1},
        {"quit-all clears the own bit", 5,
         [](zov::SharedBlock& b, int c) { if (c == 3) b.quitAll = 1; }, 3, 0x1},
        {"heartbeat 100 goes on, 101 ends", 5,
         [](zov::SharedBlock& b, int c) { b.heartbeat = c == 2 ? 100 : c == 4 ? 101 : b.heartbeat; }, 4, 0x1},
        {"own bit cleared ends", 5,
         [](zov::SharedBlock& b, int c) { if (c == 3) zov::atomic_clear_bits(b.processMask, 1u << 5); }, 3, 0x1},
        {"quit-all and bit cleared together", 5,
         [](zov::SharedBlock& b, int c) {
             if (c == 2) {
                 b.quitAll = 1;
                 zov::atomic_clear_bits(b.processMask, 1u << 5);
             }
         },
         2, 0x1},
        {"another bit cleared goes on", 5,
         [](zov::SharedBlock& b, int c) {
             // Clears the runtime's bit and leaves 0x20. The loop watches just its own bit, so it
             // goes on to cycle 4, and then its own bit goes too, leaving 0x0.
             if (c == 2) zov::atomic_clear_bits(b.processMask, 1u);
             if (c == 4) b.quitAll = 1;
         },
         4, 0x0},
        {"number above 31 uses its bit mod 32", 37,
         [](zov::SharedBlock& b, int c) { if (c == 2) zov::atomic_clear_bits(b.processMask, 1u << 5); }, 2, 0x1},
        {"number 0 ignores a reset mask", 0,
         [](zov::SharedBlock& b, int c) {
             // Number 0 owns no bit, so an empty mask is no signal to it and the loop runs on
             // until quit-all in cycle 5.
             if (c == 2) b.processMask = 0;
             if (c == 5) b.quitAll = 1;
         },
         5, 0x0},
        {"number 0 leaves on the heartbeat", 0,
         [](zov::SharedBlock& b, int c) { if (c == 3) b.heartbeat = 2000; }, 3, 0x1},
    };
    for (const LoopCase& lc : cases) {
        SCOPED_TRACE(lc.what);
        TestBlock block;
        block.block().processMask = 0x1;  // a runtime holds number 0
        hook_trace.clear();
        cycles = 0;
        // Attaching comes before claiming, as the claim is written into the attached block. The
        // loop needs the claim in turn, since a missing own bit would end it after one cycle.
        ASSERT_TRUE(zov_interface_exists(block.name()));
        ASSERT_TRUE(prog_controll(lc.number));
        zov::SharedBlock& b = block.block();
        on_cycle = [&](int c) { lc.poke(b, c); };
        start_loop(0, nullptr, lc.number, 1);
        on_cycle = nullptr;

        std::string expected = "i";  // appended, not "i" + ...: gcc 12 warns falsely (-Wrestrict) on that form
        expected.append(static_cast<std::size_t>(lc.cycles), 'c').append("e");
        EXPECT_EQ(hook_trace, expected);
        EXPECT_EQ(block.mask(), lc.mask_after);
        // start_loop detaches on its way out, which leaves the creator's count alone.
        EXPECT_EQ(block.attach_count(), 1);
    }
}

// Like LoopCase, but the case makes the framework calls itself, so that several loops can follow
// each other. The trace shows where one ended: "icceccce" is a start_loop of two cycles and then a
// loop of three without user_init.
struct LoopEntryCase {
    const char* what;
    int claim;                                              // number claimed before the steps
    std::function<void(TestBlock&)> steps;                   // the calls into the framework
    std::function<void(zov::SharedBlock&, int cycle)> poke;  // the application's side; cycles count on
    std::string trace;
    int attach_count;
    std::uint32_t mask_after;
    bool timer_after;
};

void quit_all(zov::SharedBlock& b) { zov::atomic_store(b.quitAll, 1); }
// Atomic, because processMask is shared with other processes, and a plain read and write could
// lose a bit changed in between.
void clear_bit(zov::SharedBlock& b, int bit) { zov::atomic_clear_bits(b.processMask, 1u << bit); }

// Compares the three ways into the loop. Of these, start_loop runs user_init, loop_controll leaves
// the attachment alone, and call_loop repeats the number and cycle time that start_loop
// remembered.
TEST_F(Framework, LoopControllAndCallLoopShareTheLoopOfStartLoop) {
    // Every poke also sets quit-all late on, so that a loop that misses its rule still ends.
    const LoopEntryCase cases[] = {
        {"loop_controll(false) returns at once", 5, [](TestBlock&) { loop_controll(false, 5); },
         [](zov::SharedBlock& b, int) { quit_all(b); }, "", 2, 0x21, false},
        {"loop_controll runs without user_init and stays attached", 5,
         [](TestBlock&) {
             // loop_controll is given no cycle time and takes it from st_time, which start_loop
             // would otherwise have set.
             st_time = 1;
             loop_controll(true, 5);
         },
         [](zov::SharedBlock& b, int c) {
             if (c == 3) clear_bit(b, 5);
             if (c == 20) quit_all(b);
         },
         "ccce", 2, 0x1, false},
        {"loop_controll on quit-all clears its bit", 5, [](TestBlock&) { loop_controll(true, 5); },
         [](zov::SharedBlock& b, int c) { if (c == 2) quit_all(b); }, "cce", 2, 0x1, false},
        {"loop_controll with number 0 ignores the mask", 0, [](TestBlock&) { loop_controll(true, 0); },
         [](zov::SharedBlock& b, int c) {
             if (c == 1) b.processMask = 0;
             if (c == 3) quit_all(b);
         },
         "ccce", 2, 0x0, false},
        {"loop_controll does not depend on timer_active", 5,
         [](TestBlock&) {
             // Set by hand, since no start_loop ran here. The loop neither needs the flag nor
             // resets it.
             timer_active = true;
             loop_controll(true, 5);
         },
         [](zov::SharedBlock& b, int c) { if (c == 1) b.heartbeat = 101; }, "ce", 2, 0x1, true},
        {"call_loop before start_loop returns at once", 5, [](TestBlock&) { call_loop(); },
         [](zov::SharedBlock& b, int) { quit_all(b); }, "", 2, 0x21, false},
        {"call_loop after start_loop runs its number again and counts down no more", 5,
         [](TestBlock&) {
             start_loop(0, nullptr, 5, 1);
             EXPECT_EQ(st_process_num, 5);
             EXPECT_EQ(st_time, 1);
             // The first loop ended because its bit was cleared in cycle 2. Without a new claim,
             // call_loop would find the bit missing and stop after one cycle instead of running
             // cycles 3 to 5.
             ASSERT_TRUE(prog_controll(5));
             call_loop();
         },
         [](zov::SharedBlock& b, int c) {
             if (c == 2 || c == 5) clear_bit(b, 5);  // ends start_loop, then call_loop
             if (c == 40) quit_all(b);
         },
         "icceccce", 1, 0x1, true},
        {"call_loop after attaching again detaches once", 5,
         [](TestBlock& tb) {
             start_loop(0, nullptr, 5, 1);
             ASSERT_TRUE(zov_interface_exists(tb.name()));
             // start_loop brought the count down to 1 and attaching again raised it to 2. The
             // first call_loop takes it back to 1 and the second must leave it there.
             EXPECT_EQ(tb.attach_count(), 2);
             call_loop();
             call_loop();
         },
         [](zov::SharedBlock& b, int c) { if (c == 1) quit_all(b); }, "icecece", 1, 0x1, true},
        {"loop_controll after start_loop leaves the attach count alone", 0,
         [](TestBlock&) {
             // Quit-all is set in cycle 2 and stays set, so the loop_controll that follows gets
             // exactly one cycle.
             start_loop(0, nullptr, 0, 1);
             loop_controll(true, 0);
         },
         [](zov::SharedBlock& b, int c) { if (c == 2) quit_all(b); }, "iccece", 1, 0x1, true},
    };
    for (const LoopEntryCase& lc : cases) {
        SCOPED_TRACE(lc.what);
        TestBlock block;
        block.block().processMask = 0x1;  // a runtime holds number 0
        hook_trace.clear();
        cycles = 0;
        // SetUp runs once per test and not per table row, so the globals a previous row changed
        // are put back here.
        timer_active = false;
        st_process_num = 0;
        st_time = 0;
        ASSERT_TRUE(zov_interface_exists(block.name()));
        ASSERT_TRUE(prog_controll(lc.claim));
        zov::SharedBlock& b = block.block();
        on_cycle = [&](int c) { lc.poke(b, c); };
        lc.steps(block);
        // The lambda refers to b and lc, which end with this pass of the loop.
        on_cycle = nullptr;

        EXPECT_EQ(hook_trace, lc.trace);
        EXPECT_EQ(block.attach_count(), lc.attach_count);
        EXPECT_EQ(block.mask(), lc.mask_after);
        EXPECT_EQ(timer_active, lc.timer_after);
        // Some rows end still attached. Detaching comes after the checks, as it would change the
        // count they look at, and lets the next row start afresh.
        deconnect_data();
    }
}

// Only lower bounds: the pause after each user_call must be the remembered cycle time.
TEST_F(Framework, LoopsPauseTheCycleTimeStartLoopWasGiven) {
    ASSERT_TRUE(zov_interface_exists(tb.name()));
    using clock = std::chrono::steady_clock;
    constexpr int kCycle = 40;
    // Set in advance, so the time measured below contains a single pause and not a sum of several.
    zov::atomic_store(tb.block().quitAll, 1);  // every loop runs one cycle and one pause
    // This call is not timed; it is there to make the framework remember the 40 ms that the two
    // timed loops must then use.
    start_loop(0, nullptr, 0, kCycle);
    auto t0 = clock::now();
    call_loop();
    EXPECT_GE(clock::now() - t0, std::chrono::milliseconds(kCycle));
    t0 = clock::now();
    loop_controll(true, 0);
    EXPECT_GE(clock::now() - t0, std::chrono::milliseconds(kCycle));
    // "ice" from start_loop, then "ce" from call_loop and "ce" from loop_controll, which proves
    // that both timed calls really ran a cycle.
    EXPECT_EQ(hook_trace, "icecece");
}

}  // namespace
