// The owner of the block and the others, as processes on a private Xvfb: a slow owner or one showing
// a message box keeps everyone running; a stopped owner stops everyone after 101 cycles of a
// non-owner; a killed owner's user programs end and the next start takes the block over; termination
// signals end a runtime whose box is open; a chain to a file the reader refuses is reported.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include "runtime/PrivateDisplay.h"
#include "sharedblock/SharedBlock.h"
#include "runtime/XWindows.h"

namespace {

namespace fs = std::filesystem;
using harness::eventually;
using harness::Program;
using harness::TempDir;
using process_test::BlockView;
using process_test::window_of;
using namespace std::chrono_literals;

constexpr std::uint32_t kOnStart = 0x10000000, kInLoop = 0x40000000, kSystem = 0x01000000, kExternal = 0x04000000;
constexpr std::uint32_t kChainToProgramm = 0, kCallSubmenue = 1;

std::string hex8(std::uint32_t v) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

// A command line of a text data file: name, key code 0, code word, p1, and file|text.
std::string command(const std::string& name, std::uint32_t code_word, std::uint32_t p1, const std::string& file,
                    const std::string& text = {}) {
    std::string line = "c:" + name;
    line.resize(32, ' ');
    return line + "00000000 " + hex8(code_word) + " " + hex8(p1) + " 00000000 00000000 00000000 " + file + "|" + text;
}

// A one-window application with the given cycle and commands.
fs::path write_app(const fs::path& path, int cycle_ms, const std::vector<std::string>& commands = {}) {
    std::string text = "h: zov_kit 17 01 0300 0200 app.ndat\r\ns:af! DejaVu Sans 10\r\ns:bf! DejaVu Sans Bold 10\r\n"
                       "s:tf! DejaVu Sans Mono 9\r\ns:rt! " +
                       std::to_string(cycle_ms) +
                       "\r\nw:Hauptbild                     000000 000000 000300 000200 00000000 00e0e0e0 00000000 "
                       "00000004 0000 0000 0010 \r\n";
    for (const std::string& c : commands) text += c + "\r\n";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::unique_ptr<Program> start_runtime(const std::vector<std::string>& args, const std::string& block) {
    return std::make_unique<Program>("zov_wxrun", args, block, std::vector<harness::Env>{{"ZOV_SHUTDOWN_CMD", "false"}});
}

std::unique_ptr<Program> start_bitmask(const std::string& block, const std::string& cycle, const std::string& number) {
    return std::make_unique<Program>("bitmask", std::vector<std::string>{"10", "11", cycle, number}, block);
}

int heartbeat(BlockView& v) { return zov::atomic_load(v.block().heartbeat); }

// A group of programs on one block: an owner and, beside it, a non-owner runtime with a 10 ms cycle
// and a user program.
struct Group {
    Group(const std::string& tag, const fs::path& owner_app, const fs::path& fast_app)
        : view(harness::unique_name(tag)) {
        owner = start_runtime({owner_app.string()}, view.name());
        EXPECT_TRUE(view.open());
        EXPECT_TRUE(window_of(*owner)) << owner->stderr_text();
        fast = start_runtime({fast_app.string(), "-t3"}, view.name());
        EXPECT_TRUE(window_of(*fast)) << fast->stderr_text();
        user = start_bitmask(view.name(), "10", "4");
        EXPECT_TRUE(eventually([&] { return (view.mask() & 0x19u) == 0x19u; })) << std::hex << view.mask();
    }
    bool all_running() { return owner->running() && fast->running() && user->running(); }

    BlockView view;
    std::unique_ptr<Program> owner, fast, user;
};

class OwnerLife : public ::testing::Test {
protected:
    OwnerLife() : folder("owner") {}
    fs::path app(const std::string& name, int cycle_ms, const std::vector<std::string>& commands = {}) {
        return write_app(folder.path() / name, cycle_ms, commands);
    }
    TempDir folder;
};

TEST_F(OwnerLife, ASlowOwnerAndOneShowingABoxKeepEveryoneRunning) {
    const fs::path fast = app("fast.ndat", 10);
    Group slow("slow", app("slow.ndat", 1000), fast);
    // The owner's start commands chain to a missing file: the error box opens and waits.
    Group boxed("boxed", app("boxed.ndat", 50, {command("weg", kOnStart | kSystem | kChainToProgramm, 0, "missing.ndat")}),
                fast);
    ASSERT_TRUE(window_of(*boxed.owner, "Fehler")) << boxed.owner->stderr_text();

    // Ten seconds are ten cycles of the slow owner and 1000 of the fast runtimes, ten times what counts a
    // runtime out; nobody may be counted out.
    const auto until = std::chrono::steady_clock::now() + 10s;
    int highest = 0;
    while (std::chrono::steady_clock::now() < until) {
        ASSERT_TRUE(slow.all_running()) << slow.fast->stderr_text();
        ASSERT_TRUE(boxed.all_running()) << boxed.fast->stderr_text();
        ASSERT_EQ(slow.view.quit_all(), 0);
        ASSERT_EQ(boxed.view.quit_all(), 0);
        highest = std::max({highest, heartbeat(slow.view), heartbeat(boxed.view)});
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(highest, 100);
    for (Group* g : {&slow, &boxed}) {
        ::kill(g->owner->pid(), SIGTERM);
        EXPECT_EQ(g->owner->wait_exit(), 0);
        EXPECT_TRUE(g->fast->wait_exit().has_value());
        EXPECT_TRUE(g->user->wait_exit().has_value());
    }
}

TEST_F(OwnerLife, AStoppedOwnerStopsEveryoneAfter101CyclesOfANonOwner) {
    Group g("stopped", app("owner.ndat", 50), app("fast.ndat", 10));
    ASSERT_EQ(::kill(g.owner->pid(), SIGSTOP), 0);
    const auto stopped = std::chrono::steady_clock::now();
    // The non-owner may already have counted a few cycles since the owner's last reset.
    const int counted_before = heartbeat(g.view);
    EXPECT_TRUE(g.fast->wait_exit().has_value());
    const auto waited = std::chrono::steady_clock::now() - stopped;
    EXPECT_TRUE(g.user->wait_exit().has_value());
    EXPECT_EQ(g.view.quit_all(), 1);
    EXPECT_EQ(heartbeat(g.view), 101);  // the cycle that counted past 100 set quitAll
    // The cycles still to count, 10 ms each at the least.
    EXPECT_GE(waited, (101 - counted_before - 1) * 10ms) << "counted before the stop: " << counted_before;
    ::kill(g.owner->pid(), SIGCONT);
    EXPECT_EQ(g.owner->wait_exit(), 0);  // it finds quitAll set and ends
}

TEST_F(OwnerLife, AKilledOwnersProgramsEndAndTheNextStartTakesTheBlockOver) {
    const std::string bitmask = (harness::bin_dir() / "bitmask").string();
    const fs::path owner_app =
        app("owner.ndat", 50, {command("bitmask", kOnStart | kExternal, 5, bitmask, "10 11 10")});
    BlockView old_view(harness::unique_name("killed"));
    auto owner = start_runtime({owner_app.string()}, old_view.name());
    ASSERT_TRUE(old_view.open());
    ASSERT_TRUE(eventually([&] { return old_view.mask() == 0x21u; })) << std::hex << old_view.mask();
    const int attached = old_view.attached();

    ASSERT_EQ(::kill(owner->pid(), SIGKILL), 0);
    // The user program (started by the owner, so not a child of this test) gives its number back. With
    // no runtime left nobody counts its heartbeat out: only the owner's lock tells it the owner is gone.
    ASSERT_TRUE(eventually([&] { return old_view.mask() == 0x1u && old_view.attached() == attached - 1; }))
        << std::hex << old_view.mask() << std::dec << " attached " << old_view.attached();

    // The dead owner's bit 0 is still set: the next start says so and starts afresh as number 0.
    auto next = start_runtime({owner_app.string()}, old_view.name());
    ASSERT_TRUE(window_of(*next)) << next->stderr_text();
    EXPECT_NE(next->stderr_text().find("owner is gone"), std::string::npos) << next->stderr_text();
    BlockView new_view(old_view.name());
    ASSERT_TRUE(new_view.open());
    ASSERT_TRUE(eventually([&] { return new_view.mask() == 0x21u; })) << std::hex << new_view.mask();
    EXPECT_EQ(old_view.mask(), 0x1u);  // the old block is left to itself
    ::kill(next->pid(), SIGTERM);
    EXPECT_EQ(next->wait_exit(), 0);
    EXPECT_TRUE(eventually([&] { return new_view.mask() == 0x1u && new_view.attached() == 0; }));
}

TEST_F(OwnerLife, ARefusedStartSaysWhy) {
    BlockView view(harness::unique_name("refused"));
    const fs::path a = app("a.ndat", 50);
    auto first = start_runtime({a.string()}, view.name());
    ASSERT_TRUE(view.open());
    ASSERT_TRUE(window_of(*first));
    auto second = start_runtime({a.string()}, view.name());
    EXPECT_EQ(second->wait_exit(), 255);  // the exit status of a refused start, as before
    EXPECT_NE(second->stderr_text().find("process number 0 is already running"), std::string::npos)
        << second->stderr_text();
    ::kill(first->pid(), SIGTERM);
    EXPECT_EQ(first->wait_exit(), 0);
}

TEST_F(OwnerLife, TerminationSignalsEndARuntimeWhoseBoxIsOpen) {
    BlockView view(harness::unique_name("boxsig"));
    const fs::path boxed = app("boxed.ndat", 50, {command("weg", kOnStart | kSystem | kChainToProgramm, 0, "missing.ndat")});
    auto zero = start_runtime({boxed.string()}, view.name());
    ASSERT_TRUE(view.open());
    ASSERT_TRUE(window_of(*zero, "Fehler"));
    auto three = start_runtime({boxed.string(), "-t3"}, view.name());
    ASSERT_TRUE(window_of(*three, "Fehler"));
    ASSERT_EQ(view.mask(), 0x9u);

    ::kill(three->pid(), SIGTERM);
    EXPECT_EQ(three->wait_exit(), 0);
    EXPECT_EQ(view.mask(), 0x1u);  // its number given back
    EXPECT_EQ(view.attached(), 1);

    ::kill(zero->pid(), SIGINT);
    EXPECT_EQ(zero->wait_exit(), 0);
    EXPECT_EQ(view.attached(), 0);
    struct stat st {};
    EXPECT_NE(::stat(("/dev/shm/" + view.name()).c_str(), &st), 0);  // the owner removed the block
}

TEST_F(OwnerLife, ChainsAndSubMenusToRefusedFilesAreReported) {
    // A binary file far shorter than its header says, and a file of another kind.
    std::ofstream(folder.path() / "damaged.qdat", std::ios::binary) << std::string("\0\0\0\x11\0\0\0\x01", 8);
    std::ofstream(folder.path() / "damaged.qsub", std::ios::binary) << std::string("\0\0\0\x11\0\0\0\x01", 8);
    std::ofstream(folder.path() / "notes.txt") << "no application\n";
    // A chain runs from the loop (the start commands' chain is never followed up); a sub-menu call
    // loads at once.
    struct Case {
        const char* app;
        std::uint32_t command;
        const char* file;
    } const cases[] = {
        {"chain.ndat", kInLoop | kChainToProgramm, "damaged.qdat"},
        {"call.ndat", kOnStart | kCallSubmenue, "damaged.qsub"},
        {"kind.ndat", kInLoop | kChainToProgramm, "notes.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app);
        BlockView view(harness::unique_name("refusedfile"));
        const fs::path path = app(c.app, 50, {command("weiter", kSystem | c.command, 0, c.file)});
        auto run = start_runtime({path.string()}, view.name());
        ASSERT_TRUE(view.open());
        // The run's error box and the same text on stderr, naming the file.
        EXPECT_TRUE(window_of(*run, "Fehler")) << run->stderr_text();
        EXPECT_TRUE(eventually([&] { return run->stderr_text().find(c.file) != std::string::npos; }))
            << run->stderr_text();
        ::kill(run->pid(), SIGTERM);
        EXPECT_EQ(run->wait_exit(), 0) << run->stderr_text();
    }
}

}  // namespace

int main(int argc, char** argv) { return process_test::run_on_private_display(argc, argv, "owner life"); }
