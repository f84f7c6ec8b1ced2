// The bundled heating plant screen played by zov_wxrun on an X server of the test's own, with the
// controller, the plant simulator and the board bridge it starts: the closed loop seen in the block
// and on the screen (lamp, diagram, terminal), and the set-point keys clicked with real mouse input.
#include "userprog/ProcessHarness.h"

#include <gtest/gtest.h>

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

#include <wx/uiaction.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/PrivateDisplay.h"
#include "sharedblock/SharedBlock.h"
#include "runtime/XWindows.h"

namespace {

namespace bip = boost::interprocess;
namespace fs = std::filesystem;
using harness::Program;
using harness::TempDir;
using process_test::BlockView;
using process_test::test_data;
using process_test::window_of;
using namespace std::chrono_literals;

// Where heating.ndat puts what the test looks at and clicks (application coordinates).
struct Rect {
    int x, y, w, h;
};
constexpr Rect kBoilerPlus{346, 216, 44, 34};
constexpr Rect kFlowMinus{10, 256, 44, 34};
constexpr Rect kStore{140, 342, 120, 40};
constexpr Rect kNight{10, 342, 120, 40};
constexpr Rect kBurnerLamp{10, 392, 120, 32};
constexpr Rect kLoweredLamp{10, 432, 120, 32};
constexpr Rect kFaultLamp{140, 432, 120, 32};
constexpr Rect kDiagram{400, 80, 390, 280};
constexpr Rect kTerminal{400, 392, 390, 198};
constexpr std::uint32_t kBurnerOn = 0xFF6000;  // the lamp's colours as the screen shows them
constexpr std::uint32_t kLoweredOn = 0x4080C0;
constexpr std::uint32_t kFaultOn = 0xFF0000;
constexpr std::uint32_t kLampOff = 0x505050;
constexpr std::uint32_t kBoilerCurve = 0xFF4040;
constexpr std::uint32_t kSetPointCurve = 0xA0A0A0;
constexpr std::uint32_t kTerminalText = 0x00FF00;

// The controller's and the plant's variables the screen is built on.
constexpr int kBoiler = 1, kFlow = 2, kBoilerLowInForce = 6, kBoilerHighInForce = 7, kStatus = 10;
constexpr int kSensors = 26, kBoilerAdc = 34, kFlowFault = 116;
constexpr int kMode = 11, kNightForced = 0x02;
constexpr int kBoilerLow = 12, kBoilerHigh = 13, kFlowLow = 14, kFlowHigh = 15;
constexpr int kBoilerLowShown = 40, kRelays = 115, kBoardOutputs = 205;
constexpr int kBurner = 0x02, kBoilerPump = 0x08;
constexpr std::uint32_t kHeatingPrograms = 0xE000;  // usbio 13, heatcontrol 14, heatsim 15

// The plant is simulated in real time; under the sanitizers on a loaded machine it may take a few
// times as long as on a free one.
bool within(std::chrono::seconds patience, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}
constexpr auto kLoopPatience = 120s;

int count_colour(const std::vector<std::uint32_t>& pixels, std::uint32_t rgb) {
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), rgb));
}

class HeatingDemo : public ::testing::Test {
protected:
    HeatingDemo() : view(harness::unique_name("heat")), folder("heat") {
        // As a fresh clone has it: examples/ beside build/bin, in a folder of the test's own, so that
        // the controller's stored set-points land there and never in the repository.
        fs::create_directories(folder.path() / "examples");
        fs::create_directories(folder.path() / "build");
        fs::create_directory_symlink(harness::bin_dir(), folder.path() / "build" / "bin");
        demo = folder.path() / "examples" / "heating.ndat";
        fs::copy_file(test_data().parent_path() / "examples" / "heating.ndat", demo);
    }

    // A runtime that a failed check left running is killed outright, which would leave the programs it
    // started running: they are told to stop through the block.
    void TearDown() override {
        if (view.mapped()) zov::atomic_store(view.block().quitAll, 1);
    }

    // Starts the runtime on the demo and waits for its window and the three programs it starts.
    void start() {
        run = std::make_unique<Program>(
            "zov_wxrun", std::vector<std::string>{demo.string()}, view.name(),
            std::vector<harness::Env>{{"ZOV_SHUTDOWN_CMD", "false"},
                                      {"ZOV_BOARD_LIBRARY", (harness::bin_dir() / "libzov_simboard.so").string()}});
        ASSERT_TRUE(view.open());
        const std::optional<xwin::Window> w = window_of(*run, demo.string());
        ASSERT_TRUE(w) << run->stderr_text();
        window = *w;
        ASSERT_TRUE(harness::eventually([&] { return (view.mask() & kHeatingPrograms) == kHeatingPrograms; }))
            << std::hex << view.mask() << "\n" << run->stderr_text();
        // The window exists before its first frame is drawn: wait until the lamps show one of their looks.
        ASSERT_TRUE(harness::eventually([&] {
            const std::uint32_t lowered = lamp(kLoweredLamp), burner = burner_lamp();
            return (lowered == kLampOff || lowered == kLoweredOn) && (burner == kLampOff || burner == kBurnerOn);
        })) << std::hex << lamp(kLoweredLamp) << " " << burner_lamp();
    }

    // Closing the window ends the runtime and every program it started.
    void close() {
        ASSERT_TRUE(xwin::request_close(window.id));
        EXPECT_EQ(run->wait_exit(), 0) << run->stderr_text();
        EXPECT_TRUE(harness::eventually([&] { return (view.mask() & kHeatingPrograms) == 0 && view.attached() == 0; }))
            << std::hex << view.mask() << std::dec << " attached " << view.attached();
    }

    std::vector<std::uint32_t> screen(const Rect& r) const {
        return xwin::screen_pixels(window.x + r.x, window.y + r.y, r.w, r.h);
    }
    // A point of a lamp's field, clear of its frame and its text.
    std::uint32_t lamp(const Rect& r) const {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(window.x + r.x + 6, window.y + r.y + 6, 1, 1);
        return p.empty() ? 0xFFFFFFFF : p.front();
    }
    std::uint32_t burner_lamp() const { return lamp(kBurnerLamp); }

    void click(const Rect& r) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(window.x + r.x + r.w / 2, window.y + r.y + r.h / 2);
        mouse.MouseClick();
    }

    // A variable as the block tool reads it.
    int tool_var(int v) {
        const harness::ToolResult r = harness::zovshm(view.name(), {"get", "var:" + std::to_string(v)});
        EXPECT_EQ(r.exit, 0) << r.err;
        int value = 0;
        const auto [end, ec] = std::from_chars(r.out.data(), r.out.data() + r.out.size(), value);
        EXPECT_EQ(ec, std::errc()) << r.out;
        return value;
    }
    float tool_fvar(int v) {
        const harness::ToolResult r = harness::zovshm(view.name(), {"get", "fvar:" + std::to_string(v)});
        EXPECT_EQ(r.exit, 0) << r.err;
        float value = 0;
        std::from_chars(r.out.data(), r.out.data() + r.out.size(), value);
        return value;
    }

    BlockView view;
    TempDir folder;
    fs::path demo;
    std::unique_ptr<Program> run;
    xwin::Window window;
};

TEST_F(HeatingDemo, TheLoopHeatsTheBoilerIntoItsBandAndTheScreenFollows) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The plant follows the controller's relays, and burner and pumps go out to the board.
    EXPECT_NE(view.var(kRelays) & 0x100, 0);
    // Until the plant's first cycle the controller reads no sensors (a fault); then a cold boiler.
    ASSERT_TRUE(within(kLoopPatience, [&] { return view.var(kBoilerAdc) != 0 && (view.var(kSensors) & 0x20) == 0; }));
    const int cold = view.var(kBoiler);
    EXPECT_LT(cold, 500) << "the boiler starts near the outside temperature";
    EXPECT_EQ(tool_var(kBoilerLow), 600);  // no stored set-points in a fresh folder
    EXPECT_EQ(tool_var(kBoilerHigh), 650);

    // A cold boiler: burner on, and the lamp shows it.
    ASSERT_TRUE(within(kLoopPatience, [&] { return (view.var(kStatus) & kBurner) != 0 && burner_lamp() == kBurnerOn; }))
        << std::hex << view.var(kStatus) << " lamp " << burner_lamp();
    EXPECT_TRUE(within(kLoopPatience, [&] { return (view.var(kBoardOutputs) & 0x0E) == (view.var(kStatus) & 0x0E); }))
        << std::hex << view.var(kBoardOutputs) << " " << view.var(kStatus);

    // It heats up past the lower set-point in force; above the upper one the boiler pump stops.
    ASSERT_TRUE(within(kLoopPatience, [&] { return view.var(kBoiler) >= view.var(kBoilerLowInForce); }))
        << view.var(kBoiler) << " " << view.var(kBoilerLowInForce);
    EXPECT_EQ(view.var(kBoilerLowInForce), 600);
    ASSERT_TRUE(within(kLoopPatience, [&] { return (view.var(kStatus) & kBoilerPump) == 0; }))
        << view.var(kBoiler);
    EXPECT_GT(tool_var(kBoiler), std::max(600, cold + 150));

    // The flow circuit warms up until the burner switches off, then on again: the lamp follows both.
    ASSERT_TRUE(within(kLoopPatience, [&] { return (view.var(kStatus) & kBurner) == 0 && burner_lamp() == kLampOff; }))
        << "flow " << view.var(kFlow) << " lamp " << std::hex << burner_lamp();
    ASSERT_TRUE(within(kLoopPatience, [&] { return (view.var(kStatus) & kBurner) != 0 && burner_lamp() == kBurnerOn; }))
        << "flow " << view.var(kFlow) << " boiler " << view.var(kBoiler);
    // Stays in its band (within what a cycle of the plant can overshoot).
    const int boiler = tool_var(kBoiler);
    EXPECT_GE(boiler, 580);
    EXPECT_LE(boiler, 700);

    // The diagram has drawn the boiler's rise and the set-point band; the terminal shows the board's log.
    const std::vector<std::uint32_t> diagram = screen(kDiagram);
    EXPECT_GT(count_colour(diagram, kBoilerCurve), 100);
    EXPECT_GT(count_colour(diagram, kSetPointCurve), 100);
    EXPECT_GT(count_colour(screen(kTerminal), kTerminalText), 200);

    // An open flow sensor, injected in the plant: the fault lamp lights and the burner stays off.
    EXPECT_TRUE(harness::eventually([&] { return lamp(kFaultLamp) == kLampOff; })) << std::hex << lamp(kFaultLamp);
    const harness::ToolResult set = harness::zovshm(view.name(), {"set", "var:" + std::to_string(kFlowFault), "2"});
    ASSERT_EQ(set.exit, 0) << set.err;
    EXPECT_TRUE(harness::eventually([&] { return lamp(kFaultLamp) == kFaultOn && burner_lamp() == kLampOff; }))
        << std::hex << lamp(kFaultLamp) << " " << burner_lamp();
    EXPECT_EQ(view.var(kStatus) & (kBurner | kBoilerPump), 0);
    close();
}

TEST_F(HeatingDemo, SetPointKeysMoveTheBandStoringKeepsItAndNightLowersIt) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(harness::eventually([&] { return view.var(kBoilerLowInForce) == 600; }));

    // Boiler "+": both settings one degree up; the controller takes them as the band in force.
    click(kBoilerPlus);
    EXPECT_TRUE(harness::eventually([&] { return view.var(kBoilerLow) == 610; })) << view.var(kBoilerLow);
    EXPECT_EQ(tool_var(kBoilerLow), 610);
    EXPECT_EQ(tool_var(kBoilerHigh), 660);
    EXPECT_TRUE(harness::eventually([&] { return view.var(kBoilerLowInForce) == 610; }));
    EXPECT_EQ(view.var(kBoilerHighInForce), 660);
    EXPECT_TRUE(harness::eventually([&] { return tool_fvar(kBoilerLowShown) == 61.0f; }));  // in degrees on its key

    // Flow "-": one degree down.
    click(kFlowMinus);
    EXPECT_TRUE(harness::eventually([&] { return view.var(kFlowLow) == 640; })) << view.var(kFlowLow);
    EXPECT_EQ(tool_var(kFlowHigh), 690);
    EXPECT_EQ(tool_var(kBoilerLow), 610);  // one click, one step

    // "Speichern": the controller writes the settings into its working folder, the demo's own.
    const fs::path stored = demo.parent_path() / "eedata.bin";
    ASSERT_FALSE(fs::exists(stored));
    click(kStore);
    ASSERT_TRUE(harness::eventually([&] { return fs::exists(stored) && fs::file_size(stored) == 15; }));
    std::ifstream in(stored, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 15u);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 28);  // the mode in force, not an edited one left at 0
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 610);
    EXPECT_EQ(bytes[4] | bytes[5] << 8, 660);
    EXPECT_EQ(bytes[6] | bytes[7] << 8, 640);
    EXPECT_EQ(bytes[8] | bytes[9] << 8, 690);
    close();

    // The next start of the demo begins with them.
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_TRUE(harness::eventually([&] { return view.var(kBoilerLowInForce) == 610; })) << view.var(kBoilerLowInForce);
    EXPECT_EQ(tool_var(kBoilerLow), 610);
    EXPECT_EQ(tool_var(kFlowLow), 640);
    EXPECT_TRUE(harness::eventually([&] { return lamp(kLoweredLamp) == kLampOff; })) << std::hex << lamp(kLoweredLamp);

    // "Nacht" switched on forces the night: the band in force drops by ten degrees and the lamp says
    // so; switched off, the day's band is back.
    click(kNight);
    EXPECT_TRUE(harness::eventually([&] { return (view.var(kMode) & kNightForced) != 0; })) << view.var(kMode);
    EXPECT_TRUE(harness::eventually(
        [&] { return view.var(kBoilerLowInForce) == 510 && lamp(kLoweredLamp) == kLoweredOn; }))
        << view.var(kBoilerLowInForce) << " " << std::hex << lamp(kLoweredLamp);
    EXPECT_EQ(tool_var(kBoilerLow), 610);  // the settings themselves stay
    click(kNight);
    EXPECT_TRUE(harness::eventually([&] { return (view.var(kMode) & kNightForced) == 0; })) << view.var(kMode);
    EXPECT_TRUE(harness::eventually(
        [&] { return view.var(kBoilerLowInForce) == 610 && lamp(kLoweredLamp) == kLampOff; }))
        << view.var(kBoilerLowInForce) << " " << std::hex << lamp(kLoweredLamp);
    close();
}

}  // namespace

int main(int argc, char** argv) { return process_test::run_on_private_display(argc, argv, "heating demo"); }
