// zovshm as a second process beside a link in this one.
#include "engine/link/ComMem.h"
#include "engine/shm_name.h"

#include <boost/interprocess/shared_memory_object.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/Spawn.h"

namespace zov {
namespace {

using test::ShmName;

// Runs the zovshm tool as a real child process and judges it by exit status, stdout and stderr. A
// test hands a block name and arguments to zovshm(), which starts a Tool, waits for it and returns
// a Result; where the test must act while the tool still runs, it holds the Tool itself and calls
// finish() later. Most tests also map the same block here through ComMem, so that a word written
// on one side is checked on the other. A status of -1 means that no exit code was obtained, and it
// equals none of the statuses 0, 1 and 2 the tests ask for.
struct Result {
    int status = -1;
    std::string out, err;
};

// zovshm with its own argument vector and block name, started through the tests' spawn helper.
class Tool {
public:
    // The block name travels in the environment variable ZOV_SHM_NAME, so args holds just the
    // tool's command and its operands. options() is static because it runs in the initialiser
    // list, before process_ exists.
    Tool(const std::string& shmName, const std::vector<std::string>& args)
        : process_((spawn::bin_dir() / "zovshm").string(), args, options(shmName)) {}

    pid_t pid() const { return process_.pid(); }

    // Waits (at most the helper's patience) for the tool to end.
    Result finish() {
        Result r;
        if (const std::optional<int> exit = process_.wait_exit()) r.status = *exit;
        // Ends the group before the output is collected, also when the wait brought no exit code,
        // so a tool that outlived the wait is not left running.
        process_.end_group();
        r.out = process_.out();
        r.err = process_.err();
        return r;
    }

private:
    static spawn::Options options(const std::string& shmName) {
        spawn::Options o;
        o.env.push_back({"ZOV_SHM_NAME", shmName});
        return o;
    }
    spawn::Process process_;
};

// Starts a fresh process per call, so whatever a later call sees of an earlier one has survived in
// the block and not in the tool.
Result zovshm(const std::string& shmName, const std::vector<std::string>& args) {
    Tool t(shmName, args);
    return t.finish();
}

// An empty part is found in every string, so callers pass real text.
bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The other process has the block mapped once its memory map lists the object.
bool has_mapped(pid_t pid, const std::string& name) {
    // If the process has already ended the file cannot be opened, the loop reads no line and the
    // answer is false. The slash put before the name keeps it from matching as the tail of a
    // longer name.
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line))
        if (contains(line, "/" + name)) return true;
    return false;
}

// Follows one block from creation to removal. The steps build on each other: the later reads of
// var:6 rely on what the table wrote to fvar:6.
TEST(Zovshm, CreateGetSetRemove) {
    ShmName name("tool");
    const std::string n = name.str();
    ASSERT_EQ(zovshm(n, {"create"}).status, 0);
    {
        // Opened without creating and without attaching: the comparison below expects the count to
        // be still 1 while this mapping exists.
        SharedMemoryHolder look(n, SharedMemoryHolder::Mode::OpenOnly);
        SharedBlock expected;
        // Clears the whole object, padding included, because memcmp below compares raw bytes. A
        // new block must be zero except for an attach count of 1.
        std::memset(&expected, 0, sizeof expected);
        expected.attachCount = 1;
        EXPECT_EQ(std::memcmp(look.base(), &expected, sizeof expected), 0);
    }
    const Result again = zovshm(n, {"create"});
    EXPECT_NE(again.status, 0);
    EXPECT_TRUE(contains(again.err, "exists already")) << again.err;

    struct Case {
        std::string name, value, shown;
    };
    // Values at the edges of the words. processMask is shown unsigned, while var:999, the last
    // variable, takes the same 4294967295 and shows it as -1, since both are the 32 bits FFFFFFFF.
    // An empty text prints as a bare newline.
    const std::vector<Case> cases = {
        {"quitAll", "1", "1"},
        {"heartbeat", "-5", "-5"},
        {"nextWindowX", "640", "640"},
        {"nextWindowY", "480", "480"},
        {"nextWindowSize", "65536", "65536"},
        {"nextWindowFlags", "1", "1"},
        {"processMask", "4294967295", "4294967295"},
        {"var:0", "-7", "-7"},
        {"var:999", "4294967295", "-1"},
        {"fvar:6", "1.5", "1.5"},
        {"fvar:7", "-0.1", "-0.1"},
        {"text:19", "hello world", "hello world"},
        {"text:0", "", ""},
    };
    // Sets and gets run in separate processes. A failed set stops the test, since the get after it
    // would then report an older value.
    for (const Case& c : cases) {
        ASSERT_EQ(zovshm(n, {"set", c.name, c.value}).status, 0) << c.name;
        const Result got = zovshm(n, {"get", c.name});
        EXPECT_EQ(got.status, 0) << c.name;
        EXPECT_EQ(got.out, c.shown + "\n") << c.name;
    }
    // A float word read as an integer is its bit pattern, and the other way round.
    EXPECT_EQ(zovshm(n, {"get", "var:6"}).out, "1069547520\n");
    // -1072693248 is the word 0xC0100000: sign bit set, exponent for 2 and fraction 0.125, hence
    // -(1.125 * 2) = -2.25.
    ASSERT_EQ(zovshm(n, {"set", "var:8", "-1072693248"}).status, 0);
    EXPECT_EQ(zovshm(n, {"get", "fvar:8"}).out, "-2.25\n");
    EXPECT_EQ(zovshm(n, {"set", "attachCount", "1"}).status, 0);
    EXPECT_EQ(zovshm(n, {"get", "attachCount"}).out, "1\n");  // none of the looks attached

    ASSERT_EQ(zovshm(n, {"remove"}).status, 0);
    // With the name gone, get has to fail rather than create an empty block, and a second remove
    // is an error too.
    const Result gone = zovshm(n, {"get", "quitAll"});
    EXPECT_NE(gone.status, 0);
    EXPECT_TRUE(contains(gone.err, "does not exist")) << gone.err;
    EXPECT_NE(zovshm(n, {"remove"}).status, 0);
}

// Checks both directions between this process's mapping and the tool's. The tool runs seven times
// and the attach count must still be 1, the link's own.
TEST(Zovshm, SharesTheBlockWithALinkAndNeverAttaches) {
    ShmName name("tool");
    ComMem link(name.str());
    SharedBlock* b = link.block();
    set_var(b, 5, 1234);
    set_fvar(b, 6, 0.75f);
    set_text(b, 1, "from the link");
    EXPECT_EQ(zovshm(name.str(), {"get", "var:5"}).out, "1234\n");
    EXPECT_EQ(zovshm(name.str(), {"get", "fvar:6"}).out, "0.75\n");
    // 0.75 is 1.5 * 2^-1, stored as 0x3F400000, which is 1061158912 in decimal.
    EXPECT_EQ(zovshm(name.str(), {"get", "var:6"}).out, "1061158912\n");
    EXPECT_EQ(zovshm(name.str(), {"get", "text:1"}).out, "from the link\n");
    ASSERT_EQ(zovshm(name.str(), {"set", "var:7", "77"}).status, 0);
    ASSERT_EQ(zovshm(name.str(), {"set", "fvar:8", "-2.25"}).status, 0);
    EXPECT_EQ(get_var(b, 7), 77);
    EXPECT_EQ(get_var(b, 8), static_cast<std::int32_t>(0xC0100000u));
    EXPECT_EQ(b->attachCount, 1);
}

// Removing the name must not disturb a process that has already mapped the object: both sides keep
// the same memory until they unmap it.
TEST(Zovshm, OwnerRemovesWhileTheToolKeepsItsMapping) {
    ShmName name("tool");
    ComMem owner(name.str());
    Tool waiting(name.str(), {"wait", "var:9", "42", "20"});
    ASSERT_GT(waiting.pid(), 0);
    // The tool has to have the block open before the owner detaches. Otherwise it would look for a
    // name that no longer exists and fail instead of waiting.
    ASSERT_TRUE(spawn::eventually([&] { return has_mapped(waiting.pid(), name.str()); }));

    owner.detach();
    EXPECT_NE(zovshm(name.str(), {"get", "var:9"}).status, 0);  // the name is gone
    set_var(owner.block(), 9, 42);                               // the mapping is not
    const Result r = waiting.finish();
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Zovshm, WaitEndsOnTheValueOrOnTime) {
    ShmName name("tool");
    ComMem link(name.str());
    set_fvar(link.block(), 2, 1.5f);
    // 1.50 matches the stored 1.5, so the comparison is by value and not by spelling. A limit of 0
    // still allows one look.
    EXPECT_EQ(zovshm(name.str(), {"wait", "fvar:2", "1.50", "0"}).status, 0);
    // var:4 is 0 in the new block and nobody changes it, so the wait runs out. That is status 1,
    // kept apart from status 2 for the malformed values and limits below.
    EXPECT_EQ(zovshm(name.str(), {"wait", "var:4", "10", "0.05"}).status, 1);
    EXPECT_EQ(zovshm(name.str(), {"wait", "var:4", "ten", "1"}).status, 2);
    EXPECT_EQ(zovshm(name.str(), {"wait", "var:4", "10", "-1"}).status, 2);
    EXPECT_EQ(zovshm(name.str(), {"wait", "var:4", "10", "soon"}).status, 2);

    Tool waiting(name.str(), {"wait", "text:3", "done", "20"});
    // Set once the tool has the block mapped, so that it sees the change rather than the value.
    ASSERT_TRUE(spawn::eventually([&] { return has_mapped(waiting.pid(), name.str()); }));
    set_text(link.block(), 3, "done");
    EXPECT_EQ(waiting.finish().status, 0);
}

// An opened, empty ring has its write index one ahead of its read index, so it holds write - read
// - 1 characters, modulo 1024. Equal indices therefore mean full, not empty.
TEST(Zovshm, TerminalRingAndSampleBuffer) {
    ShmName name("tool");
    ComMem link(name.str());
    SharedBlock* b = link.block();
    fifo_open(b->terminals[2]);
    ASSERT_EQ(zovshm(name.str(), {"put", "2", "abc"}).status, 0);
    // Three characters move the write index from 1 to 4. Printing the ring does not consume it:
    // fifo_take below still gets the 'a', and only that moves the read index.
    EXPECT_EQ(zovshm(name.str(), {"fifo", "2"}).out, "write 4 read 0 flags 1\nabc\n");
    char c = 0;
    ASSERT_TRUE(fifo_take(b->terminals[2], c));
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(zovshm(name.str(), {"fifo", "2"}).out, "write 4 read 1 flags 1\nbc\n");

    // Across the end of the ring.
    b->terminals[5].writeIndex = 1023;
    // 1022 and 1023 make an empty ring just before the wrap. Three characters take the write index
    // to (1023 + 3) mod 1024 = 2, and flags stay 0 because fifo_open was not called here.
    b->terminals[5].readIndex = 1022;
    ASSERT_EQ(zovshm(name.str(), {"put", "5", "xyz"}).status, 0);
    EXPECT_EQ(zovshm(name.str(), {"fifo", "5"}).out, "write 2 read 1022 flags 0\nxyz\n");

    // A ring takes 1023 characters and then none; a ring never opened has equal indices.
    fifo_open(b->terminals[3]);
    // From write index 1, 1023 characters lead to 1024 mod 1024 = 0, equal to the read index, so
    // the next put has no room.
    ASSERT_EQ(zovshm(name.str(), {"put", "3", std::string(1023, 'q')}).status, 0);
    const Result full = zovshm(name.str(), {"put", "3", "r"});
    EXPECT_NE(full.status, 0);
    EXPECT_TRUE(contains(full.err, "full after 0 of 1 characters")) << full.err;
    EXPECT_EQ(zovshm(name.str(), {"fifo", "3"}).out, "write 0 read 0 flags 1\n" + std::string(1023, 'q') + "\n");
    // Terminal 4 was never opened: both indices are 0, which counts as full, so the character is
    // refused and the ring's memory stays untouched.
    EXPECT_NE(zovshm(name.str(), {"put", "4", "s"}).status, 0);
    EXPECT_EQ(b->terminals[4].chars[0], '\0');

    DataBuffer& d = b->buffers[1];
    d.flags = 0x13;
    d.timeBase = 250;
    d.triggerLevel = -40;
    // A different value per sample, negative ones included, so that a shifted or repeated line in
    // the dump would show.
    for (int i = 0; i < kBufferSamples; ++i) d.samples[i] = i * 3 - 100;
    const Result dump = zovshm(name.str(), {"buf", "1"});
    ASSERT_EQ(dump.status, 0);
    std::istringstream lines(dump.out);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    // Three header lines and 1000 samples. Sample i stands on line i + 3, so the last, 999, is
    // all[1002] with 2999 - 102 = 2897.
    ASSERT_EQ(all.size(), 1003u);
    EXPECT_EQ(all[0], "flags 19");
    EXPECT_EQ(all[1], "timebase 250");
    EXPECT_EQ(all[2], "trigger -40");
    EXPECT_EQ(all[3], "-100");
    EXPECT_EQ(all[1002], std::to_string(999 * 3 - 100));
    EXPECT_EQ(b->attachCount, 1);
}

// Runs the same commands first without an object and then on one that is too small, and after that
// bad arguments on a good block. These failures share status 2, so the message tells them apart.
TEST(Zovshm, BadBlocksAndBadArgumentsEndWithAMessage) {
    ShmName name("tool");
    const std::vector<std::vector<std::string>> commands = {
        {"get", "quitAll"}, {"set", "var:1", "2"}, {"fifo", "0"}, {"put", "0", "x"}, {"buf", "0"},
        {"wait", "var:1", "2", "0"}};
    for (const auto& cmd : commands) {
        const Result r = zovshm(name.str(), cmd);
        EXPECT_EQ(r.status, 2) << cmd[0];
        EXPECT_TRUE(contains(r.err, "does not exist")) << r.err;
    }

    // An object too small to be a block is not one.
    {
        boost::interprocess::shared_memory_object small(boost::interprocess::create_only, name.c_str(),
                                                        boost::interprocess::read_write);
        // The handle closes at the end of this scope, but the object keeps its name and its 100
        // bytes until it is removed below.
        small.truncate(100);
    }
    for (const auto& cmd : commands) {
        const Result r = zovshm(name.str(), cmd);
        EXPECT_EQ(r.status, 2) << cmd[0];
        EXPECT_TRUE(contains(r.err, "not a valid block")) << r.err;
    }
    // The undersized object must go first, so that the link below gets a proper block under the
    // same name.
    SharedMemoryHolder::remove(name.str());

    ComMem link(name.str());
    // Many entries sit one step past a limit: var:1000 after 999, text:20 after 19, 4294967296 =
    // 2^32 after the largest 32-bit value. The text of 80 characters would fill its 80-byte slot
    // and leave no room for the NUL.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"create", "extra"},
        {"get"},
        {"get", "var:1000"},
        {"get", "var:-1"},
        {"get", "var:1x"},
        {"get", "text:20"},
        {"get", "fvar:"},
        {"get", "nosuchword"},
        {"set", "var:1"},
        {"set", "var:1", "4294967296"},
        {"set", "var:1", "1.5"},
        {"set", "fvar:1", "x"},
        {"set", "text:1", std::string(80, 'x')},
        {"fifo", "10"},
        {"put", "-1", "x"},
        {"buf", "4"},
        {"wait", "var:1", "2"},
    };
    // A snapshot, kept on the heap because a block is tens of kilobytes large. The comparison
    // after the loop proves that no refused command wrote anything before it gave up.
    auto before = std::make_unique<SharedBlock>(*link.block());
    for (const auto& cmd : bad) {
        const Result r = zovshm(name.str(), cmd);
        // The empty command line has no cmd[0], so the message must test for it before indexing.
        EXPECT_EQ(r.status, 2) << (cmd.empty() ? "(none)" : cmd[0]) << " " << (cmd.size() > 1 ? cmd[1] : "");
        EXPECT_TRUE(contains(r.err, "zovshm: ")) << r.err;
    }
    EXPECT_EQ(std::memcmp(before.get(), link.block(), sizeof(SharedBlock)), 0);

    const Result badName = zovshm("../escape", {"create"});
    EXPECT_EQ(badName.status, 2);
    EXPECT_TRUE(contains(badName.err, "invalid shared memory name")) << badName.err;
}

}  // namespace
}  // namespace zov
