// The board library loader and the USB bridge over a block built in memory, with the simulated
// board library loaded as usbio loads a board library.
#include "userprog/ve_run/boardlib.h"
#include "userprog/ve_run/ve_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace ve_run;

// Takes the folder from ZOV_BIN_DIR, or, when that is unset or empty, from the running test binary
// through the Linux link /proc/self/exe. The link gives an absolute path, which the loader needs:
// a relative path with a slash in it is refused, so ZOV_BIN_DIR has to be absolute too.
std::string simboard_path() {
    const char* dir = std::getenv("ZOV_BIN_DIR");
    const std::filesystem::path bin = dir != nullptr && *dir != '\0'
                                          ? std::filesystem::path(dir)
                                          : std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return (bin / "libzov_simboard.so").string();
}

// Copies the waiting characters without taking them, so a test can look at the log repeatedly.
// readIndex is the slot last taken, hence k starts at 1. The mask wraps the 1024-slot ring: with
// readIndex 1023 the first character is at 1024 & 0x3FF = 0.
std::string waiting_text(const zov::TerminalFifo& f) {
    std::string s;
    const int n = zov::fifo_waiting(f);
    for (int k = 1; k <= n; ++k) s += f.chars[(static_cast<unsigned>(f.readIndex) + unsigned(k)) & 0x3FFu];
    return s;
}

TEST(BoardLibraryName, RelativePathsAreRefused) {
    struct Case {
        const char* name;
        bool allowed;
    };
    // A bare file name and an absolute path pass; a path with a slash that does not start at the
    // root is refused, and so is an empty name. An empty answer from refuse_library_name means the
    // name is allowed.
    const Case cases[] = {
        {"libK8055D.so", true},  {"/opt/board/libboard.so", true}, {"./libK8055D.so", false},
        {"lib/libK8055D.so", false}, {"../libK8055D.so", false},    {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(refuse_library_name(c.name).empty(), c.allowed) << c.name;
}

TEST(BoardLibraryName, SettingOverridesTheDefault) {
    const char* before = std::getenv(kBoardLibraryEnv);
    // The value is copied because the setenv and unsetenv calls below may invalidate the pointer
    // from getenv; afterwards before is only compared with null.
    const std::string saved = before != nullptr ? before : "";
    ::unsetenv(kBoardLibraryEnv);
    EXPECT_EQ(board_library_name(), kDefaultBoardLibrary);
    ::setenv(kBoardLibraryEnv, "/opt/board/libboard.so", 1);
    EXPECT_EQ(board_library_name(), "/opt/board/libboard.so");
    ::setenv(kBoardLibraryEnv, "", 1);
    // An empty setting counts as no setting.
    EXPECT_EQ(board_library_name(), kDefaultBoardLibrary);
    if (before != nullptr)
        ::setenv(kBoardLibraryEnv, saved.c_str(), 1);
    else
        ::unsetenv(kBoardLibraryEnv);
}

TEST(BoardLibrary, LoadsTheSimulatedBoardWithAllElevenEntryPoints) {
    BoardLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.open(simboard_path(), error)) << error;
    ASSERT_TRUE(lib.resolve(error)) << error;
    const BoardFunctions& f = lib.functions();
    for (const void* p : {(void*)f.Version, (void*)f.OpenDevice, (void*)f.CloseDevice, (void*)f.ReadAllAnalog,
                          (void*)f.ReadAllDigital, (void*)f.ReadCounter, (void*)f.ResetCounter,
                          (void*)f.WriteAllDigital, (void*)f.OutputAllAnalog, (void*)f.SetDigitalChannel,
                          (void*)f.ClearDigitalChannel})
        EXPECT_NE(p, nullptr);
}

TEST(BoardLibrary, MissingRefusedAndIncompleteLibrariesAreReported) {
    BoardLibrary lib;
    std::string error;
    EXPECT_FALSE(lib.open("/nonexistent-zov-folder/libK8055D.so", error));
    EXPECT_NE(error.find("libK8055D.so"), std::string::npos);
    // The same object is used again after a failed open, and stays closed after this refusal too.
    EXPECT_FALSE(lib.open("./libzov_simboard.so", error));
    EXPECT_NE(error.find("relative"), std::string::npos);
    EXPECT_FALSE(lib.is_open());

    // A real library without the board's calls: every missing name is listed, none is taken.
    ASSERT_TRUE(lib.open("libm.so.6", error)) << error;
    EXPECT_FALSE(lib.resolve(error));
    for (const char* name : {"Version", "OpenDevice", "CloseDevice", "ReadAllAnalog", "ReadAllDigital", "ReadCounter",
                             "ResetCounter", "WriteAllDigital", "OutputAllAnalog", "SetDigitalChannel",
                             "ClearDigitalChannel"})
        EXPECT_NE(error.find(name), std::string::npos) << name;
    // Resolving is all or nothing, so a caller cannot end up with a half-filled function table.
    EXPECT_FALSE(lib.resolved());
    EXPECT_EQ(lib.functions().OpenDevice, nullptr);
}

// Gives a test its own value-initialised block with the log terminal open, and a simulated board
// that answers because the address override is cleared.
class BridgeOnSimBoard : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("ZOV_SIMBOARD_ADDRESS");
        zov::fifo_open(log_fifo());
    }
    // Runs even when an ASSERT leaves the test early, so an address set there cannot reach the
    // next test.
    void TearDown() override { ::unsetenv("ZOV_SIMBOARD_ADDRESS"); }
    zov::TerminalFifo& log_fifo() { return block->terminals[kLogTerminal]; }
    int var(int v) { return zov::get_var(block.get(), v); }
    void set(int v, int value) { zov::set_var(block.get(), v, value); }

    static constexpr int b = 40;
    std::unique_ptr<zov::SharedBlock> block = std::make_unique<zov::SharedBlock>();
};

TEST_F(BridgeOnSimBoard, LogsInOrderAndHoldsTheTerminalUntilTheEnd) {
    set(300, 99);
    Bridge bridge(*block, b);
    ASSERT_TRUE(bridge.setdefault(simboard_path())) << bridge.error();
    EXPECT_EQ(var(300), 0);
    EXPECT_TRUE(bridge.device_open());
    EXPECT_EQ(log_fifo().flags, zov::kFifoOpen | zov::kFifoClaimed);
    // setdefault has written the first five lines by now; this one is logged by the test itself,
    // and user_init adds the last.
    bridge.log("starting loop\n");
    bridge.user_init();
    EXPECT_EQ(waiting_text(log_fifo()),
              "starting ve_run\nLoading Library sucessfull\nassigning of functions sucessfull\n"
              "open usb device x called\nopen usb device sucessfull\nstarting loop\nuser init done\n");
    bridge.end_call();
    EXPECT_EQ(log_fifo().flags, zov::kFifoOpen);
    EXPECT_FALSE(bridge.device_open());
}

TEST_F(BridgeOnSimBoard, ATerminalClosedOrClaimedByAnotherStaysAsItWas) {
    // Closed, open but claimed, and claimed while closed. In these states setdefault still
    // succeeds; only the logging is left out.
    for (std::int32_t flags : {0, zov::kFifoOpen | zov::kFifoClaimed, zov::kFifoClaimed}) {
        auto fresh = std::make_unique<zov::SharedBlock>();
        zov::TerminalFifo& f = fresh->terminals[kLogTerminal];
        zov::fifo_open(f);
        // Set after fifo_open, which would otherwise leave the terminal open and unclaimed.
        f.flags = flags;
        Bridge bridge(*fresh, b);
        ASSERT_TRUE(bridge.setdefault(simboard_path())) << bridge.error();
        EXPECT_FALSE(bridge.terminal_claimed());
        EXPECT_TRUE(zov::fifo_empty(f)) << flags;
        bridge.end_call();
        EXPECT_EQ(f.flags, flags);  // another producer's claim is not ours to release
    }
}

TEST_F(BridgeOnSimBoard, AFullTerminalDropsTheRestOfALine) {
    zov::TerminalFifo& f = log_fifo();
    // The ring holds 1023 characters, so 1020 leave room for three: "sta" from "starting ve_run".
    // The rest is dropped without waiting for a reader, and setdefault still succeeds.
    for (int i = 0; i < 1020; ++i) ASSERT_TRUE(zov::fifo_put(f, 'x'));
    Bridge bridge(*block, b);
    ASSERT_TRUE(bridge.setdefault(simboard_path()));
    EXPECT_TRUE(zov::fifo_full(f));
    EXPECT_EQ(waiting_text(f).substr(1020), "sta");
    bridge.end_call();
}

TEST_F(BridgeOnSimBoard, CyclesMoveInputsOutputsAndResetCounters) {
    Bridge bridge(*block, b);
    ASSERT_TRUE(bridge.setdefault(simboard_path())) << bridge.error();
    set(b + kDigitalOut, 0x03);
    set(b + kAnalogOut1, 51);
    set(b + kAnalogOut2, 255);
    bridge.user_call();  // writes the outputs
    // A cycle reads the inputs before it writes the outputs, so a new output shows up on the
    // inputs one call later.
    bridge.user_call();  // reads them back through the board's wiring
    EXPECT_EQ(var(b + kDigitalIn), 0x03);
    EXPECT_EQ(var(b + kAnalogIn1), 51);
    EXPECT_EQ(var(b + kAnalogIn2), 255);
    // 255 steps make 5 volts, so 51 steps are 51 * 5 / 255 = 1 volt.
    EXPECT_FLOAT_EQ(zov::get_fvar(block.get(), b + kVolts1), 51 * kVoltsPerStep);
    EXPECT_NEAR(zov::get_fvar(block.get(), b + kVolts2), 5.0f, 1e-5);
    EXPECT_EQ(var(b + kControl), kCtlBoardOpen);

    // Pulses on digital input 1 count on counter 1.
    for (int i = 0; i < 3; ++i) {
        set(b + kDigitalOut, 0);
        bridge.user_call();
        set(b + kDigitalOut, 1);
        bridge.user_call();
    }
    // Brings in the count of the last pulse, which was written only at the end of the previous
    // call.
    bridge.user_call();
    // The earlier 0x03 raised both inputs once, giving 1 and 1. The three pulses drive only the
    // first output, so counter 1 reaches 1 + 3 = 4 and counter 2 stays at 1.
    EXPECT_EQ(var(b + kCounter1), 4);
    EXPECT_EQ(var(b + kCounter2), 1);

    set(b + kControl, var(b + kControl) | kCtlResetCounter1);
    bridge.user_call();
    // The reset bit is a request that the bridge clears once it is served; the counter variable is
    // checked after one more call, which reads the board again.
    EXPECT_EQ(var(b + kControl), kCtlBoardOpen);
    bridge.user_call();
    EXPECT_EQ(var(b + kCounter1), 0);
    EXPECT_EQ(var(b + kCounter2), 1);

    set(b + kControl, kCtlResetCounter2);
    bridge.user_call();
    bridge.user_call();
    EXPECT_EQ(var(b + kCounter2), 0);
    // The request above was written without the open bit, and the bridge has put that bit back.
    EXPECT_EQ(var(b + kControl), kCtlBoardOpen);
    bridge.end_call();
}

TEST_F(BridgeOnSimBoard, ABoardThatDoesNotAnswerLeavesTheVariablesAlone) {
    ::setenv("ZOV_SIMBOARD_ADDRESS", "1", 1);
    Bridge bridge(*block, b);
    // A board that does not answer is no failure of setdefault: it returns true, and device_open
    // tells the difference.
    ASSERT_TRUE(bridge.setdefault(simboard_path()));
    EXPECT_FALSE(bridge.device_open());
    const std::string log = waiting_text(log_fifo());
    EXPECT_NE(log.find("open usb device x called\nopen usb device failed\n"), std::string::npos);
    set(b + kDigitalOut, 5);
    set(b + kControl, kCtlResetCounter1);
    for (int i = 0; i < 3; ++i) bridge.user_call();
    for (int i = 0; i < kBridgeVars; ++i) {
        // These two hold what the test wrote itself.
        if (i != kDigitalOut && i != kControl) {
            EXPECT_EQ(var(b + i), 0) << i;
        }
    }
    // With no board open the reset request stays pending and the open bit is not set.
    EXPECT_EQ(var(b + kControl), kCtlResetCounter1);
    bridge.end_call();
    EXPECT_EQ(log_fifo().flags, zov::kFifoOpen);
}

TEST_F(BridgeOnSimBoard, AMissingLibraryFailsAfterTheFirstLogLine) {
    Bridge bridge(*block, b);
    EXPECT_FALSE(bridge.setdefault("/nonexistent-zov-folder/libK8055D.so"));
    EXPECT_NE(bridge.error(), "");
    EXPECT_EQ(waiting_text(log_fifo()), "starting ve_run\n");
    // Needed after a failed setdefault as well, since the terminal was claimed for the first log
    // line.
    bridge.end_call();
    EXPECT_EQ(log_fifo().flags, zov::kFifoOpen);
}

TEST(BridgeBase, VariablesMustLieInsideTheBlock) {
    EXPECT_TRUE(base_fits(0));
    // 989 is the last base whose kBridgeVars variables still fit; from 990 on the last one would
    // fall outside the block.
    EXPECT_TRUE(base_fits(989));
    EXPECT_FALSE(base_fits(990));
    EXPECT_FALSE(base_fits(-1));
}

}  // namespace
