// The real sample programs, started with an argument vector on a block of the test's own.
#include "userprog/ProcessHarness.h"
#include "userprog/TestBlock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using harness::eventually;
using harness::kPatience;
using harness::Program;
using harness::ToolResult;
using harness::zovshm;
using userprog_test::TestBlock;

struct Start {
    const char* program;
    std::vector<std::string> args;
};

TEST(SampleProcesses, WithoutABlockEveryProgramEndsWithCode0AndCreatesNone) {
    const Start starts[] = {{"scopefill", {"100", "3"}},
                            {"sinegen", {"200", "4"}},
                            {"bitmask", {"10", "11", "20", "5"}},
                            {"vehiclesim", {"6"}}};
    for (const Start& s : starts) {
        const std::string name = userprog_test::unique_block_name();
        Program p(s.program, s.args, name);
        EXPECT_EQ(p.wait_exit(), 0) << s.program;
        EXPECT_FALSE(userprog_test::block_exists(name)) << s.program;
    }
}

TEST(SampleProcesses, BadArgumentsEndWithCode0WithoutTouchingTheBlock) {
    struct Case {
        Start start;
        bool message;
    };
    const Case cases[] = {
        {{"scopefill", {}}, true},
        {{"sinegen", {}}, true},
        {{"bitmask", {"1", "2"}}, true},
        {{"scopefill", {"997", "3"}}, true},
        {{"scopefill", {"-1"}}, true},
        {{"sinegen", {"997"}}, true},
        {{"sinegen", {"99999999999"}}, true},
        {{"bitmask", {"1000", "2", "20", "5"}}, true},
        {{"bitmask", {"1", "-1", "20", "5"}}, true},
    };
    TestBlock tb;
    const std::vector<unsigned char> before = tb.bytes();
    for (const Case& c : cases) {
        Program p(c.start.program, c.start.args, tb.name());
        EXPECT_EQ(p.wait_exit(), 0) << c.start.program << " " << c.start.args.size();
        EXPECT_EQ(tb.bytes(), before) << c.start.program;
        EXPECT_EQ(!p.stderr_text().empty(), c.message) << c.start.program;
    }
}

TEST(SampleProcesses, BitmaskClaimsItsNumberFollowsItsSourceAndLeavesOnAClearedBit) {
    TestBlock tb;
    Program first("bitmask", {"10", "11", "20", "9"}, tb.name());
    ASSERT_TRUE(eventually([&] { return (tb.mask() & (1u << 9)) != 0; }));
    EXPECT_EQ(tb.attach_count(), 2);

    tb.set(10, 4);
    EXPECT_TRUE(eventually([&] { return tb.var(11) == 15; }));
    tb.set(10, 40);
    EXPECT_TRUE(eventually([&] { return tb.var(11) == -1; }));

    // The same number a second time: refused at once, and its attachment is given back.
    Program second("bitmask", {"10", "12", "20", "9"}, tb.name());
    EXPECT_EQ(second.wait_exit(), 0);
    EXPECT_NE(second.stderr_text(), "");
    EXPECT_EQ(tb.attach_count(), 2);
    EXPECT_EQ(tb.var(12), 0);
    EXPECT_TRUE(first.running());

    zov::atomic_clear_bits(tb.block().processMask, 1u << 9);
    EXPECT_EQ(first.wait_exit(), 0);
    EXPECT_EQ(tb.attach_count(), 1);
    EXPECT_EQ(tb.mask(), 0u);
}

TEST(SampleProcesses, QuitAllEndsEverySample) {
    TestBlock tb;
    zov::SharedBlock& b = tb.block();
    for (auto& s : b.buffers[1].samples) s = 0x5A5A;
    tb.set(100, 0);    // square wave
    tb.set(101, 5);    // buffer 5 AND 3 = 1
    tb.set(102, 0);
    tb.set(103, 100);
    tb.set(201, 7000);  // 35.5 degrees per cycle
    tb.set(202, 1000);  // sine amplitude
    tb.set(203, 5000);  // and offset
    tb.set(30, 3);

    Program scope("scopefill", {"100", "3"}, tb.name());
    Program sine("sinegen", {"200", "4"}, tb.name());
    Program mask("bitmask", {"30", "31", "20", "5"}, tb.name());
    Program car("vehiclesim", {"6"}, tb.name());
    const std::uint32_t bits = 0x78;
    ASSERT_TRUE(eventually([&] { return (tb.mask() & bits) == bits; }));
    EXPECT_EQ(tb.attach_count(), 5);

    // What each of them writes.
    EXPECT_TRUE(eventually([&] { return tb.var(101) == 1 && std::atomic_ref(b.buffers[1].samples[996]).load() == 100; }));
    EXPECT_EQ(b.buffers[1].samples[0], 100);
    EXPECT_EQ(b.buffers[1].samples[1], 0);
    EXPECT_EQ(b.buffers[1].samples[997], 0x5A5A);
    EXPECT_TRUE(eventually([&] { return tb.var(200) > 5500; }));
    EXPECT_TRUE(eventually([&] { return tb.var(200) < 4500; }));
    EXPECT_TRUE(eventually([&] { return tb.var(31) == 7; }));
    EXPECT_TRUE(eventually([&] { return tb.var(12) == 80; }));
    tb.set(22, 500);
    EXPECT_TRUE(eventually([&] { return tb.var(21) > 100; }));

    zov::atomic_store(b.quitAll, 1);
    for (Program* p : {&scope, &sine, &mask, &car}) EXPECT_EQ(p->wait_exit(), 0);
    EXPECT_EQ(tb.mask(), 0u);
    EXPECT_EQ(tb.attach_count(), 1);
}

// A program ended by a termination request gives back its number and its attachment, so that the next
// start with the same number is not refused.
TEST(SampleProcesses, ATerminationSignalGivesBackTheNumberAndTheAttachment) {
    TestBlock tb;
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        Program first("bitmask", {"10", "11", "20", "9"}, tb.name());
        ASSERT_TRUE(eventually([&] { return (tb.mask() & (1u << 9)) != 0; }));
        EXPECT_EQ(tb.attach_count(), 2);
        first.signal(sig);
        EXPECT_EQ(first.wait_exit(), 0) << first.stderr_text();
        EXPECT_EQ(tb.mask(), 0u);
        EXPECT_EQ(tb.attach_count(), 1);

        // The same number again runs.
        Program again("bitmask", {"10", "11", "20", "9"}, tb.name());
        ASSERT_TRUE(eventually([&] { return (tb.mask() & (1u << 9)) != 0 || !again.running(); }));
        tb.set(10, 4);
        EXPECT_TRUE(eventually([&] { return tb.var(11) == 15 || !again.running(); }));
        EXPECT_TRUE(again.running()) << again.stderr_text();
        zov::atomic_clear_bits(tb.block().processMask, 1u << 9);
        EXPECT_EQ(again.wait_exit(), 0);
        tb.set(11, 0);
    }
}

// Processor time a process has used so far, in clock ticks (user and system).
long cpu_ticks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

TEST(SampleProcesses, BitmaskWithoutAUsableCycleRunsAtTheFloor) {
    TestBlock tb;
    Program zero("bitmask", {"10", "11", "0", "5"}, tb.name());
    Program ten("bitmask", {"10", "12", "10", "6"}, tb.name());
    ASSERT_TRUE(eventually([&] { return tb.mask() == 0x60u; }));
    tb.set(10, 4);
    ASSERT_TRUE(eventually([&] { return tb.var(11) == 15 && tb.var(12) == 15; }));  // it still works
    EXPECT_NE(zero.stderr_text().find("cycle 0 ms taken as 10 ms"), std::string::npos) << zero.stderr_text();

    // Two seconds of both: a spinning loop would use all of it, the floor as little as cycle 10.
    const long zero_before = cpu_ticks(zero.pid()), ten_before = cpu_ticks(ten.pid());
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long zero_used = cpu_ticks(zero.pid()) - zero_before, ten_used = cpu_ticks(ten.pid()) - ten_before;
    EXPECT_LE(zero_used, ten_used + 10) << "cycle 0: " << zero_used << " ticks, cycle 10: " << ten_used;
    zov::atomic_store(tb.block().quitAll, 1);
    EXPECT_EQ(zero.wait_exit(), 0);
    EXPECT_EQ(ten.wait_exit(), 0);
}

TEST(SampleProcesses, HeartbeatAbove100EndsThemAndNumber0IgnoresTheMask) {
    TestBlock tb;
    zov::SharedBlock& b = tb.block();
    Program zero("bitmask", {"30", "31", "5"}, tb.name());  // no number: claims no bit
    Program seven("vehiclesim", {"7"}, tb.name());
    ASSERT_TRUE(eventually([&] { return tb.mask() == (1u << 7) && tb.attach_count() == 3; }));

    // An owner resetting the mask ends number 7 but not number 0.
    zov::atomic_store(b.heartbeat, 100);
    b.processMask = 0;
    EXPECT_EQ(seven.wait_exit(), 0);
    tb.set(30, 2);
    EXPECT_TRUE(eventually([&] { return tb.var(31) == 3; }));
    EXPECT_TRUE(zero.running());

    Program again("vehiclesim", {"7"}, tb.name());
    ASSERT_TRUE(eventually([&] { return tb.mask() == (1u << 7); }));
    zov::atomic_store(b.heartbeat, 101);
    EXPECT_EQ(zero.wait_exit(), 0);
    EXPECT_EQ(again.wait_exit(), 0);
    EXPECT_EQ(tb.mask(), 0u);
    EXPECT_EQ(tb.attach_count(), 1);
}

// ---- the same, with the block created, watched and poked by the zovshm tool as a process ----

// Shorter than kPatience, so that a wait that runs out reports its own exit code 1.
const std::string kWaitSeconds = std::to_string(kPatience.count() * 3 / 4);

std::string joined(const std::vector<std::string>& args) {
    std::string s = "zovshm";
    for (const std::string& a : args) s += " " + a;
    return s;
}

// A zovshm command that must succeed (a wait that must see its value in time).
void zovshm_ok(const std::string& block, const std::vector<std::string>& args) {
    const ToolResult r = zovshm(block, args);
    EXPECT_EQ(r.exit, 0) << joined(args) << ": " << r.err;
}

// The value zovshm get prints, without its line end.
std::string zovshm_get(const std::string& block, const std::string& field) {
    const ToolResult r = zovshm(block, {"get", field});
    EXPECT_EQ(r.exit, 0) << "zovshm get " << field << ": " << r.err;
    std::string value = r.out;
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

// Takes the block away should a test fail before its own zovshm remove.
struct RemoveAtEnd {
    std::string name;
    ~RemoveAtEnd() { boost::interprocess::shared_memory_object::remove(name.c_str()); }
};

TEST(SampleProcessesWithZovshm, BitmaskFollowsItsSourceAndLeavesWhenItsBitIsCleared) {
    const std::string block = userprog_test::unique_block_name();
    RemoveAtEnd cleanup{block};
    ASSERT_EQ(zovshm(block, {"create"}).exit, 0);
    EXPECT_EQ(zovshm_get(block, "attachCount"), "1");

    Program first("bitmask", {"10", "11", "20", "9"}, block);
    ASSERT_EQ(zovshm(block, {"wait", "processMask", "512", kWaitSeconds}).exit, 0);
    EXPECT_EQ(zovshm_get(block, "processMask"), "512");
    EXPECT_EQ(zovshm_get(block, "attachCount"), "2");

    const std::pair<const char*, const char*> follows[] = {{"4", "15"}, {"40", "-1"}, {"31", "2147483647"}, {"-3", "0"}};
    for (const auto& [source, destination] : follows) {
        zovshm_ok(block, {"set", "var:10", source});
        zovshm_ok(block, {"wait", "var:11", destination, kWaitSeconds});
    }

    // The same number a second time is refused at once and gives its attachment back.
    Program second("bitmask", {"10", "12", "20", "9"}, block);
    EXPECT_EQ(second.wait_exit(), 0);
    EXPECT_NE(second.stderr_text(), "");
    EXPECT_EQ(zovshm_get(block, "attachCount"), "2");
    EXPECT_EQ(zovshm_get(block, "var:12"), "0");
    EXPECT_TRUE(first.running());

    const unsigned long mask = std::stoul(zovshm_get(block, "processMask"));
    zovshm_ok(block, {"set", "processMask", std::to_string(mask & ~(1ul << 9))});
    EXPECT_EQ(first.wait_exit(), 0);
    EXPECT_EQ(zovshm_get(block, "attachCount"), "1");
    EXPECT_EQ(zovshm_get(block, "processMask"), "0");

    EXPECT_EQ(zovshm(block, {"remove"}).exit, 0);
    EXPECT_FALSE(userprog_test::block_exists(block));
}

TEST(SampleProcessesWithZovshm, QuitAllEndsEverySample) {
    const std::string block = userprog_test::unique_block_name();
    RemoveAtEnd cleanup{block};
    ASSERT_EQ(zovshm(block, {"create"}).exit, 0);
    zovshm_ok(block, {"set", "var:101", "5"});    // scope buffer 5 AND 3 = 1
    zovshm_ok(block, {"set", "var:203", "5000"});  // sine offset, no amplitude
    zovshm_ok(block, {"set", "var:30", "3"});

    Program scope("scopefill", {"100", "3"}, block);
    Program sine("sinegen", {"200", "4"}, block);
    Program mask("bitmask", {"30", "31", "20", "5"}, block);
    Program car("vehiclesim", {"6"}, block);
    ASSERT_EQ(zovshm(block, {"wait", "processMask", "120", kWaitSeconds}).exit, 0);  // bits 3..6
    EXPECT_EQ(zovshm_get(block, "attachCount"), "5");
    // Each of them is at work.
    zovshm_ok(block, {"wait", "var:101", "1", kWaitSeconds});
    zovshm_ok(block, {"wait", "var:200", "5000", kWaitSeconds});
    zovshm_ok(block, {"wait", "var:31", "7", kWaitSeconds});
    zovshm_ok(block, {"wait", "var:12", "80", kWaitSeconds});

    zovshm_ok(block, {"set", "quitAll", "1"});
    for (Program* p : {&scope, &sine, &mask, &car}) EXPECT_EQ(p->wait_exit(), 0);
    EXPECT_EQ(zovshm_get(block, "processMask"), "0");
    EXPECT_EQ(zovshm_get(block, "attachCount"), "1");

    EXPECT_EQ(zovshm(block, {"remove"}).exit, 0);
    EXPECT_FALSE(userprog_test::block_exists(block));
}

}  // namespace
