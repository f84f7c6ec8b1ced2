// zov_wxrun as a process on an X server of the test's own: the claim of process numbers in the shared
// block, refusals, closing instances, the end of everyone when instance 0 closes, and the bundled demo
// played with real mouse input (a push button, a switch and a slider) while its sample programs run.
#include "userprog/ProcessHarness.h"

#include <gtest/gtest.h>

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

#include <wx/uiaction.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/PrivateDisplay.h"
#include "sharedblock/SharedBlock.h"
#include "runtime/XWindows.h"

namespace {

namespace bip = boost::interprocess;
namespace fs = std::filesystem;
using harness::eventually;
using harness::Program;
using harness::TempDir;
using process_test::BlockView;
using process_test::test_data;
using process_test::window_of;
using namespace std::chrono_literals;

bool block_exists(const std::string& name) {
    try {
        bip::shared_memory_object shm(bip::open_only, name.c_str(), bip::read_only);
        return true;
    } catch (const bip::interprocess_exception&) {
        return false;
    }
}

// A runtime started with the test's block and no way to reach the machine's shutdown.
std::unique_ptr<Program> start_runtime(const std::vector<std::string>& args, const std::string& block,
                                       const fs::path& cwd = {}, std::vector<harness::Env> env = {}) {
    env.push_back({"ZOV_SHUTDOWN_CMD", "false"});
    return std::make_unique<Program>("zov_wxrun", args, block, env, cwd);
}

void close_window(Program& p) {
    const std::optional<xwin::Window> w = window_of(p);
    ASSERT_TRUE(w) << "no window";
    ASSERT_TRUE(xwin::request_close(w->id));
}

class RuntimeProcess : public ::testing::Test {
protected:
    RuntimeProcess() : view(harness::unique_name("rt")), folder("rt") {
        small = folder.path() / "small.ndat";
        fs::copy_file(test_data() / "runtime" / "fixtures" / "small.ndat", small);
    }
    // The demo as a fresh clone has it: examples/ beside build/bin.
    fs::path lay_out_demo() {
        fs::create_directories(folder.path() / "examples");
        fs::create_directories(folder.path() / "build");
        fs::create_directory_symlink(harness::bin_dir(), folder.path() / "build" / "bin");
        const fs::path demo = folder.path() / "examples" / "demo.ndat";
        fs::copy_file(test_data().parent_path() / "examples" / "demo.ndat", demo);
        return demo;
    }
    std::vector<harness::Env> board() const {
        return {{"ZOV_BOARD_LIBRARY", (harness::bin_dir() / "libzov_simboard.so").string()}};
    }
    // A runtime that a failed check left running is killed with its process group; quit-all tells
    // the programs it started to stop through the block as well.
    void TearDown() override {
        if (view.mapped()) zov::atomic_store(view.block().quitAll, 1);
    }

    BlockView view;
    TempDir folder;
    fs::path small;
};

TEST_F(RuntimeProcess, FirstStartOwnsTheBlockAndAnIdenticalSecondStartIsRefused) {
    ASSERT_FALSE(block_exists(view.name()));
    // A relative name: the title shows it made absolute.
    auto first = start_runtime({"small.ndat"}, view.name(), folder.path());
    ASSERT_TRUE(view.open());
    const std::optional<xwin::Window> window = window_of(*first, small.string());
    ASSERT_TRUE(window) << first->stderr_text();
    EXPECT_EQ(window->x, 100);  // a start with one file places the first window at (100, 100)
    EXPECT_EQ(window->y, 100);
    EXPECT_EQ(view.mask(), 1u);
    EXPECT_EQ(view.attached(), 1);
    EXPECT_EQ(view.quit_all(), 0);

    auto second = start_runtime({small.string()}, view.name());
    EXPECT_TRUE(second->wait_exit().has_value());
    EXPECT_NE(second->stderr_text().find("process number 0 is already running"), std::string::npos)
        << second->stderr_text();  // refused, saying why
    EXPECT_EQ(view.mask(), 1u);
    EXPECT_TRUE(eventually([&] { return view.attached() == 1; })) << view.attached();

    // A number outside the mask is refused with a message, and leaves nothing behind either.
    auto wild = start_runtime({small.string(), "-t40"}, view.name());
    EXPECT_TRUE(wild->wait_exit().has_value());
    EXPECT_NE(wild->stderr_text().find("0 to 31"), std::string::npos) << wild->stderr_text();
    EXPECT_EQ(view.mask(), 1u);
    EXPECT_TRUE(eventually([&] { return view.attached() == 1; }));
    EXPECT_TRUE(first->running());

    close_window(*first);
    EXPECT_EQ(first->wait_exit(), 0);
    EXPECT_EQ(view.quit_all(), 1);  // instance 0 tells everyone to stop
    EXPECT_EQ(view.attached(), 0);
    EXPECT_FALSE(block_exists(view.name()));  // the owner removed it
}

TEST_F(RuntimeProcess, InstanceThreeClaimsBitThreeAndClosingItGivesBackOnlyThatBit) {
    auto zero = start_runtime({small.string()}, view.name());
    ASSERT_TRUE(view.open());
    ASSERT_TRUE(window_of(*zero));
    auto three = start_runtime({small.string(), "-t3"}, view.name());
    ASSERT_TRUE(window_of(*three));
    EXPECT_EQ(view.mask(), 0x9u);
    EXPECT_EQ(view.attached(), 2);

    auto again = start_runtime({small.string(), "-t3"}, view.name());
    EXPECT_TRUE(again->wait_exit().has_value());
    EXPECT_EQ(view.mask(), 0x9u);
    EXPECT_TRUE(eventually([&] { return view.attached() == 2; }));

    close_window(*three);
    EXPECT_EQ(three->wait_exit(), 0);
    EXPECT_EQ(view.mask(), 0x1u);
    EXPECT_EQ(view.quit_all(), 0);
    EXPECT_EQ(view.attached(), 1);
    EXPECT_TRUE(zero->running());
    EXPECT_TRUE(block_exists(view.name()));

    close_window(*zero);
    EXPECT_EQ(zero->wait_exit(), 0);
    EXPECT_FALSE(block_exists(view.name()));
}

TEST_F(RuntimeProcess, TheNextWindowFlagsBitZeroOpensTheWindowWithoutDecorations) {
    auto zero = start_runtime({small.string()}, view.name());
    ASSERT_TRUE(view.open());
    const std::optional<xwin::Window> zero_window = window_of(*zero);
    ASSERT_TRUE(zero_window) << zero->stderr_text();
    EXPECT_FALSE(xwin::decoration_hints(zero_window->id).none());

    // As "start programm" leaves the header for a borderless window: the window asks the window
    // manager for no title bar and no border from its first mapping on.
    zov::atomic_store(view.block().nextWindowFlags, 1);
    auto nine = start_runtime({small.string(), "-t9"}, view.name());
    const std::optional<xwin::Window> nine_window = window_of(*nine);
    ASSERT_TRUE(nine_window) << nine->stderr_text();
    const xwin::DecorationHints borderless = xwin::decoration_hints(nine_window->id);
    EXPECT_TRUE(borderless.none()) << "present " << borderless.present << " given " << borderless.decorations_given
                                   << " decorations " << borderless.decorations;

    // Without the bit the next one is decorated as before.
    zov::atomic_store(view.block().nextWindowFlags, 0);
    auto ten = start_runtime({small.string(), "-t10"}, view.name());
    const std::optional<xwin::Window> ten_window = window_of(*ten);
    ASSERT_TRUE(ten_window) << ten->stderr_text();
    const xwin::DecorationHints decorated = xwin::decoration_hints(ten_window->id);
    EXPECT_FALSE(decorated.none());
    EXPECT_EQ(decorated.present, xwin::decoration_hints(zero_window->id).present);
    EXPECT_EQ(decorated.decorations, xwin::decoration_hints(zero_window->id).decorations);

    ASSERT_TRUE(eventually([&] { return view.mask() == 0x601u; })) << std::hex << view.mask();
    close_window(*zero);  // instance 0 ends the others too
    EXPECT_EQ(zero->wait_exit(), 0);
    EXPECT_TRUE(nine->wait_exit().has_value());
    EXPECT_TRUE(ten->wait_exit().has_value());
}

TEST_F(RuntimeProcess, StartProgrammStartsThisRuntimeWithItsNumberWhereTheCommandPlacesIt) {
    fs::copy_file(test_data() / "runtime" / "fixtures" / "starter.ndat", folder.path() / "starter.ndat");
    // At its start: "start programm" small.ndat as number 5, 300 right of and 50 below this window.
    auto starter = start_runtime({(folder.path() / "starter.ndat").string()}, view.name());
    ASSERT_TRUE(view.open());
    // Number 5 is a program starting: its entry and its window get the patience of a start.
    ASSERT_TRUE(eventually([&] { return view.mask() == 0x21u && view.attached() == 2; }, spawn::kStartPatience))
        << std::hex << view.mask() << "\n" << starter->stderr_text();
    std::optional<xwin::Window> started;
    ASSERT_TRUE(eventually(
        [&] {
            for (const xwin::Window& w : xwin::windows_of(0))
                if (w.title == small.string()) started = w;
            return started.has_value();
        },
        spawn::kStartPatience));
    EXPECT_EQ(started->x, 400);
    EXPECT_EQ(started->y, 150);

    close_window(*starter);  // instance 0: the started one ends too
    EXPECT_EQ(starter->wait_exit(), 0);
    EXPECT_TRUE(eventually([&] { return view.mask() == 0x1u && view.attached() == 0; }))
        << std::hex << view.mask() << std::dec << " attached " << view.attached();
}

TEST_F(RuntimeProcess, TerminationSignalsCloseAsTheWindowWould) {
    auto zero = start_runtime({small.string()}, view.name());
    ASSERT_TRUE(view.open());
    ASSERT_TRUE(window_of(*zero));
    auto three = start_runtime({small.string(), "-t3"}, view.name());
    ASSERT_TRUE(window_of(*three));
    ASSERT_EQ(view.mask(), 0x9u);

    ::kill(three->pid(), SIGTERM);
    EXPECT_EQ(three->wait_exit(), 0);
    EXPECT_EQ(view.mask(), 0x1u);
    EXPECT_EQ(view.attached(), 1);

    ::kill(zero->pid(), SIGINT);
    EXPECT_EQ(zero->wait_exit(), 0);
    EXPECT_EQ(view.attached(), 0);
    EXPECT_FALSE(block_exists(view.name()));  // a later start is not refused by a dead instance 0
}

TEST_F(RuntimeProcess, ClosingInstanceZeroEndsEveryInstanceAndUserProgram) {
    const fs::path demo = lay_out_demo();
    auto zero = start_runtime({demo.string()}, view.name(), {}, board());
    ASSERT_TRUE(view.open());
    // The demo's start commands run scopefill (12), sinegen (11) and the board bridge (13).
    ASSERT_TRUE(eventually([&] { return (view.mask() & 0x3801u) == 0x3801u; }))
        << std::hex << view.mask() << "\n" << zero->stderr_text();
    auto three = start_runtime({small.string(), "-t3"}, view.name());
    ASSERT_TRUE(eventually([&] { return (view.mask() & 0x8u) != 0; }));
    EXPECT_EQ(view.attached(), 5);

    close_window(*zero);
    EXPECT_EQ(zero->wait_exit(), 0);
    EXPECT_EQ(three->wait_exit(), 0);
    EXPECT_TRUE(eventually([&] { return view.mask() == 0x1u && view.attached() == 0; }))
        << std::hex << view.mask() << std::dec << " attached " << view.attached();
    EXPECT_FALSE(block_exists(view.name()));
}

TEST_F(RuntimeProcess, DemoReactsToAPushButtonASwitchAndASliderDrag) {
    const fs::path demo = lay_out_demo();
    auto run = start_runtime({demo.string()}, view.name(), {}, board());
    ASSERT_TRUE(view.open());
    const std::optional<xwin::Window> window = window_of(*run, demo.string());
    ASSERT_TRUE(window) << run->stderr_text();
    ASSERT_TRUE(eventually([&] { return (view.mask() & 0x3800u) == 0x3800u; })) << run->stderr_text();
    ASSERT_TRUE(eventually([&] { return view.var(206) == 128 && view.var(200) == 128; }));  // slider -> board
    const int x0 = window->x, y0 = window->y;
    wxUIActionSimulator mouse;

    // "Puls" (10, 180, 120 x 44): output 1 while held; the board loops it to input 1 and counts it.
    ASSERT_EQ(view.var(205) & 1, 0);
    mouse.MouseMove(x0 + 70, y0 + 202);
    mouse.MouseDown();
    EXPECT_TRUE(eventually([&] { return (view.var(205) & 1) == 1; })) << view.var(205);
    EXPECT_TRUE(eventually([&] { return (view.var(202) & 1) == 1; })) << view.var(202);
    mouse.MouseUp();
    EXPECT_TRUE(eventually([&] { return (view.var(205) & 1) == 0; })) << view.var(205);
    EXPECT_TRUE(eventually([&] { return view.var(203) == 1; })) << view.var(203);

    // "Schnell" (140, 180): a switch, on with the first click and off with the second.
    ASSERT_EQ(view.var(11), 0);
    mouse.MouseMove(x0 + 200, y0 + 202);
    mouse.MouseClick();
    EXPECT_TRUE(eventually([&] { return view.var(11) == 300; })) << view.var(11);
    ASSERT_TRUE(view.cycles_pass());  // more than a cycle: the switch stays on after the release
    EXPECT_EQ(view.var(11), 300);
    mouse.MouseClick();
    EXPECT_TRUE(eventually([&] { return view.var(11) == 0; })) << view.var(11);

    // The slider "Analog aus" (400, 218, 390 x 36) on variable 206, 0..255: drag its knob to both ends.
    // The pointer is moved again while the value is not there yet: under load the toolkit may merge
    // or drop motion events, and only the end point of the drag is what is checked.
    const auto drag_to = [&](int x, int value) {
        int tries = 0;
        return eventually([&] {
            if (view.var(206) == value) return true;
            if (tries++ % 100 == 0) mouse.MouseMove(x0 + x - (tries / 100) % 2, y0 + 236);
            return false;
        });
    };
    mouse.MouseMove(x0 + 595, y0 + 236);
    mouse.MouseDown();
    ASSERT_TRUE(view.cycles_pass());  // the press is taken before the knob moves
    mouse.MouseMove(x0 + 700, y0 + 236);
    EXPECT_TRUE(drag_to(785, 255)) << view.var(206);
    EXPECT_TRUE(drag_to(405, 0)) << view.var(206);
    mouse.MouseUp();
    EXPECT_TRUE(eventually([&] { return view.var(200) == 0; })) << view.var(200);  // through the board
    ASSERT_TRUE(view.cycles_pass());
    EXPECT_EQ(view.var(206), 0);  // released: no more writes

    close_window(*run);
    EXPECT_EQ(run->wait_exit(), 0);
    EXPECT_TRUE(eventually([&] { return view.attached() == 0; }));
}

TEST_F(RuntimeProcess, AFileThatCannotBeLoadedIsReportedAndNothingRunsUnderItsName) {
    std::ofstream(folder.path() / "notes.txt") << "not an application\n";
    for (const char* name : {"nowhere.ndat", "notes.txt"}) {
        SCOPED_TRACE(name);
        auto run = start_runtime({(folder.path() / name).string()}, view.name());
        ASSERT_TRUE(view.open());
        const std::optional<xwin::Window> box = window_of(*run, "Fehler");
        ASSERT_TRUE(box) << run->stderr_text();
        EXPECT_EQ(xwin::windows_of(run->pid()).size(), 1u);  // only the message: no drawing window shown
        EXPECT_NE(run->stderr_text().find(name), std::string::npos) << run->stderr_text();
        EXPECT_EQ(view.mask(), 1u);
        ASSERT_TRUE(xwin::request_close(box->id));
        EXPECT_TRUE(run->wait_exit().has_value());
        EXPECT_EQ(view.mask(), 0u);  // the claim given back
        EXPECT_EQ(view.attached(), 0);
        EXPECT_EQ(view.quit_all(), 0);  // nobody else was told to stop
        EXPECT_FALSE(block_exists(view.name()));
    }
}

TEST_F(RuntimeProcess, HelpShowsTheUsageAndStartsNothing) {
    auto run = start_runtime({"-h"}, view.name());
    EXPECT_TRUE(run->wait_exit().has_value());
    EXPECT_NE(run->stdout_text().find("start in testmode"), std::string::npos) << run->stdout_text();
    EXPECT_FALSE(block_exists(view.name()));
}

}  // namespace

int main(int argc, char** argv) { return process_test::run_on_private_display(argc, argv, "runtime process"); }
