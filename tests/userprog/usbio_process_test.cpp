// usbio as a process on the simulated board, on a block made with zovshm: the log on terminal 3,
// the board's values in the variables, the counter reset, and the ways it refuses to start.
#include "userprog/ProcessHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using harness::Env;
using harness::eventually;
using harness::Program;
using harness::ToolBlock;

constexpr int b = 40;  // base index used throughout
const std::string kFullLog =
    "starting ve_run\nLoading Library sucessfull\nassigning of functions sucessfull\n"
    "open usb device x called\nopen usb device sucessfull\nstarting loop\nuser init done\n";

Env simboard() { return {"ZOV_BOARD_LIBRARY", (harness::bin_dir() / "libzov_simboard.so").string()}; }

struct Fifo {
    int flags = -1;
    std::string text;
};

// Terminal 3 as zovshm shows it: "write W read R flags F", then the waiting characters.
Fifo terminal3(const std::string& block) {
    const harness::ToolResult r = harness::zovshm(block, {"fifo", "3"});
    Fifo f;
    if (r.exit != 0) return f;
    const auto eol = r.out.find('\n');
    const auto at = r.out.find(" flags ");
    if (eol == std::string::npos || at == std::string::npos || at > eol) return f;
    f.flags = std::stoi(r.out.substr(at + 7, eol - at - 7));
    f.text = r.out.substr(eol + 1);
    if (!f.text.empty()) f.text.pop_back();
    return f;
}

void open_terminal3(ToolBlock& tb) { zov::fifo_open(tb.block().terminals[3]); }

TEST(UsbioProcess, BridgesTheSimulatedBoardAndLogsOnTerminal3) {
    ToolBlock tb;
    ASSERT_TRUE(tb.mapped());
    open_terminal3(tb);
    tb.set(300, 77);
    Program usbio("usbio", {std::to_string(b), "2", "9"}, tb.name(), {simboard()});
    ASSERT_TRUE(eventually([&] { return terminal3(tb.name()).text == kFullLog; })) << usbio.stderr_text();
    EXPECT_EQ(terminal3(tb.name()).flags, 3);  // open, and claimed by usbio
    EXPECT_EQ(tb.get("processMask"), std::to_string(1u << 9) + "\n");
    EXPECT_EQ(tb.var(300), 0);
    EXPECT_TRUE(eventually([&] { return tb.var(b + 8) == 2; }));  // board open

    // A second usbio with the same number is refused and leaves the first one's claim alone.
    {
        Program second("usbio", {"60", "2", "9"}, tb.name(), {simboard()});
        EXPECT_EQ(second.wait_exit(), 0);
        EXPECT_EQ(terminal3(tb.name()).flags, 3);
        EXPECT_EQ(tb.get("attachCount"), "2\n");
    }

    // Analog output 1 comes back on analog input 1 through the board's wiring.
    tb.set(b + 6, 102);
    EXPECT_TRUE(eventually([&] { return tb.var(b) == 102; }));
    EXPECT_TRUE(eventually([&] { return tb.fvar(b + 9) > 1.99f && tb.fvar(b + 9) < 2.01f; }));

    // Pulses on digital output 1 count on counter 1.
    for (int i = 0; i < 3; ++i) {
        for (int level : {1, 0}) {
            tb.set(b + 5, level);
            ASSERT_TRUE(eventually([&] { return tb.var(b + 2) == level; }));
        }
    }
    EXPECT_TRUE(eventually([&] { return tb.var(b + 3) == 3; }));
    EXPECT_EQ(tb.var(b + 4), 0);

    tb.set(b + 8, 4);
    EXPECT_TRUE(eventually([&] { return tb.var(b + 8) == 2; }));  // reset bit taken, open bit set again
    EXPECT_TRUE(eventually([&] { return tb.var(b + 3) == 0; }));

    EXPECT_EQ(harness::zovshm(tb.name(), {"set", "processMask", "0"}).exit, 0);
    EXPECT_EQ(usbio.wait_exit(), 0);
    const Fifo after = terminal3(tb.name());
    EXPECT_EQ(after.flags, 1);  // the claim is given back
    EXPECT_EQ(after.text, kFullLog);
    EXPECT_EQ(tb.get("attachCount"), "1\n");
}

TEST(UsbioProcess, WithTerminal3ClosedNothingIsLogged) {
    ToolBlock tb;
    ASSERT_TRUE(tb.mapped());
    Program usbio("usbio", {std::to_string(b), "2"}, tb.name(), {simboard()});
    ASSERT_TRUE(eventually([&] { return tb.var(b + 8) == 2; }));
    const Fifo f = terminal3(tb.name());
    EXPECT_EQ(f.flags, 0);
    EXPECT_EQ(tb.block().terminals[3].writeIndex, 0);
    EXPECT_EQ(harness::zovshm(tb.name(), {"set", "quitAll", "1"}).exit, 0);
    EXPECT_EQ(usbio.wait_exit(), 0);
    EXPECT_EQ(terminal3(tb.name()).flags, 0);
}

TEST(UsbioProcess, AMissingRefusedOrIncompleteLibraryEndsWithCode0BeforeClaimingANumber) {
    struct Case {
        std::vector<Env> env;
        std::filesystem::path cwd;
        const char* what;
    };
    const Case cases[] = {
        {{{"ZOV_BOARD_LIBRARY", "/nonexistent-zov-folder/libK8055D.so"}}, {}, "missing"},
        // The simulated board lies in the working folder, but a relative name is not looked up there.
        {{{"ZOV_BOARD_LIBRARY", "./libzov_simboard.so"}}, harness::bin_dir(), "relative"},
        {{{"ZOV_BOARD_LIBRARY", "libm.so.6"}}, {}, "incomplete"},
    };
    for (const Case& c : cases) {
        ToolBlock tb;
        ASSERT_TRUE(tb.mapped());
        open_terminal3(tb);
        Program usbio("usbio", {std::to_string(b), "2", "11"}, tb.name(), c.env, c.cwd);
        EXPECT_EQ(usbio.wait_exit(), 0) << c.what;
        EXPECT_NE(usbio.stderr_text(), "") << c.what;
        EXPECT_EQ(tb.get("processMask"), "0\n") << c.what;
        EXPECT_EQ(tb.get("attachCount"), "1\n") << c.what;
        const Fifo f = terminal3(tb.name());
        EXPECT_EQ(f.flags, 1) << c.what;  // claimed for the first line, then given back
        const std::string expected =
            std::string(c.what) == "incomplete" ? "starting ve_run\nLoading Library sucessfull\n" : "starting ve_run\n";
        EXPECT_EQ(f.text, expected) << c.what;
        EXPECT_EQ(tb.var(b + 8), 0) << c.what;
    }
}

TEST(UsbioProcess, ABoardThatDoesNotAnswerIsLoggedAndTheProgramRunsOn) {
    ToolBlock tb;
    ASSERT_TRUE(tb.mapped());
    open_terminal3(tb);
    Program usbio("usbio", {std::to_string(b), "2", "12"}, tb.name(), {simboard(), {"ZOV_SIMBOARD_ADDRESS", "2"}});
    ASSERT_TRUE(eventually([&] { return terminal3(tb.name()).text.ends_with("user init done\n"); }));
    EXPECT_EQ(terminal3(tb.name()).text,
              "starting ve_run\nLoading Library sucessfull\nassigning of functions sucessfull\n"
              "open usb device x called\nopen usb device failed\nstarting loop\nuser init done\n");
    tb.set(b + 6, 50);
    EXPECT_TRUE(harness::cycles_pass(usbio));
    EXPECT_TRUE(usbio.running());
    EXPECT_EQ(tb.var(b), 0);
    EXPECT_EQ(tb.var(b + 8), 0);
    EXPECT_EQ(harness::zovshm(tb.name(), {"set", "quitAll", "1"}).exit, 0);
    EXPECT_EQ(usbio.wait_exit(), 0);
    EXPECT_EQ(terminal3(tb.name()).flags, 1);
}

TEST(UsbioProcess, BadArgumentsEndWithCode0WithoutTouchingTheBlock) {
    ToolBlock tb;
    ASSERT_TRUE(tb.mapped());
    open_terminal3(tb);
    const auto* raw = reinterpret_cast<const unsigned char*>(&tb.block());
    const std::vector<unsigned char> before(raw, raw + zov::kSharedBlockSize);
    const std::vector<std::vector<std::string>> cases = {
        {}, {"40"}, {"990", "5"}, {"-1", "5"}, {"40", "0"}, {"40", "-5"}, {"2147483647", "5"},
    };
    for (const auto& args : cases) {
        Program usbio("usbio", args, tb.name(), {simboard()});
        EXPECT_EQ(usbio.wait_exit(), 0) << args.size();
        EXPECT_NE(usbio.stderr_text(), "") << args.size();
        EXPECT_EQ(std::vector<unsigned char>(raw, raw + zov::kSharedBlockSize), before)
            << (args.empty() ? "(none)" : args[0]);
    }
}

}  // namespace
