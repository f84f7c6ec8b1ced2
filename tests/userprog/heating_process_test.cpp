// heatsim and heatcontrol as processes on a block made with zovshm: the closed loop, a sensor
// fault, the set-point file across a restart, and the cycle argument.
#include "userprog/ProcessHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using harness::eventually;
using harness::Program;
using harness::TempDir;
using harness::ToolBlock;
using namespace std::chrono_literals;

// The variables the two programs exchange.
constexpr int kBoiler = 1, kFlow = 2;
constexpr int kBoilerLow = 6, kBoilerHigh = 7, kFlowLow = 8, kFlowHigh = 9;
constexpr int kStatus = 10, kMode = 11, kBoilerLowSetting = 12, kSensor = 26, kCommand = 27, kEditMode = 28;
constexpr int kOutsideInput = 103, kRelays = 115, kFlowFault = 116;
constexpr int kBurner = 0x02, kBoilerPump = 0x08, kAllRelays = 0x0E, kStored = 0x40;

std::vector<unsigned char> file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Processor time a process has used, in clock ticks.
long cpu_ticks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stol(f);
        if (i == 15) stime = std::stol(f);
    }
    return utime + stime;
}

TEST(HeatingProcesses, ClosedLoopHoldsTheBoilerInItsBandAndReportsASensorFault) {
    ToolBlock tb;
    ASSERT_TRUE(tb.mapped());
    TempDir dir("heatloop");
    tb.set(kOutsideInput, 50);
    tb.set(kRelays, 0x100);  // the plant's relays follow the controller
    Program sim("heatsim", {"1", "5"}, tb.name());
    Program ctl("heatcontrol", {"1", "6"}, tb.name(), {}, dir.path());
    ASSERT_TRUE(eventually([&] { return (zov::atomic_load(tb.block().processMask) & 0x60u) == 0x60u; }));
    EXPECT_EQ(tb.get("attachCount"), "3\n");

    // In the band, not merely above its bottom: until the plant's first cycle has written the sensor
    // values the controller reads an ADC value of 0, and a shorted sensor reads as 1010.
    ASSERT_TRUE(eventually([&] {
        const int boiler = tb.var(kBoiler);
        return (tb.var(kSensor) & 0x20) == 0 && tb.var(kBoilerLow) == 600 && boiler >= 600 &&
               boiler <= tb.var(kBoilerHigh) + 20;
    })) << "boiler " << tb.var(kBoiler);

    // Watch the burner switch off near the top of the flow band and on again near a bottom.
    // A switch is judged by the temperatures read with it only when the look before was recent: a test
    // process held up on a loaded machine sees the switch late, when the plant has moved on.
    int offs = 0, ons = 0;
    bool burner = (tb.var(kStatus) & kBurner) != 0;
    auto last_look = std::chrono::steady_clock::now();
    ASSERT_TRUE(eventually([&] {
        const int boiler = tb.var(kBoiler);
        const int flow = tb.var(kFlow);
        const int status = tb.var(kStatus);
        const bool now = (status & kBurner) != 0;
        const bool boiler_pump = (status & kBoilerPump) != 0;
        const auto look = std::chrono::steady_clock::now();
        const bool prompt = look - last_look < 20ms;
        last_look = look;
        // Past the band only while the boiler pump already works against it: a controller held up on a
        // loaded machine reads the boiler late, but must then switch at once.
        EXPECT_TRUE(boiler >= tb.var(kBoilerLow) - 20 || boiler_pump) << "pump off at boiler " << boiler;
        EXPECT_TRUE(boiler <= tb.var(kBoilerHigh) + 20 || !boiler_pump) << "pump on at boiler " << boiler;
        if (now != burner) {
            if (now && prompt) {
                ++ons;
                EXPECT_TRUE(flow < tb.var(kFlowLow) + 10 || boiler < tb.var(kBoilerLow) + 10)
                    << "on at flow " << flow << " boiler " << boiler;
            } else if (prompt) {
                ++offs;
                EXPECT_GT(flow, tb.var(kFlowHigh) - 10) << "off at flow " << flow;
            }
            burner = now;
        }
        return offs >= 2 && ons >= 2;
    })) << offs << " offs, " << ons << " ons";

    // An open flow sensor in the plant: the controller reports it and switches everything off.
    tb.set(kFlowFault, 2);
    EXPECT_TRUE(eventually([&] { return (tb.var(kSensor) & 0x22) == 0x22; }));
    EXPECT_TRUE(eventually([&] { return (tb.var(kStatus) & kAllRelays) == 0 && tb.var(112) == 0; }));
    tb.set(kFlowFault, 0);
    EXPECT_TRUE(eventually([&] { return (tb.var(kSensor) & 0x22) == 0; }));

    EXPECT_EQ(harness::zovshm(tb.name(), {"set", "quitAll", "1"}).exit, 0);
    EXPECT_EQ(sim.wait_exit(), 0);
    EXPECT_EQ(ctl.wait_exit(), 0);
    EXPECT_EQ(tb.var(kStatus), 0);
    EXPECT_EQ(tb.var(kSensor), 1);
    EXPECT_EQ(tb.get("processMask"), "0\n");
    EXPECT_EQ(tb.get("attachCount"), "1\n");
}

TEST(HeatingProcesses, StoredSetpointsComeBackAfterARestartAndADamagedFileIsIgnored) {
    ToolBlock tb;
    ASSERT_TRUE(tb.mapped());
    TempDir dir("heatee");
    const std::filesystem::path ee = dir.path() / "eedata.bin";
    {
        // Cycles of 50 ms: the "stored" bit shows for 17 cycles, long enough to be seen on a loaded
        // machine (at 2 ms a busy test process could miss it).
        Program ctl("heatcontrol", {"50", "7"}, tb.name(), {}, dir.path());
        ASSERT_TRUE(eventually([&] { return tb.var(kMode) == 28 && (tb.var(kStatus) & 1); }));
        tb.set(kBoilerLowSetting, 580);
        tb.set(kEditMode, 0x18);
        tb.poke(kCommand, 2);  // the bit shows for 850 ms: watched from the moment the command is there
        ASSERT_TRUE(eventually([&] { return (tb.var(kStatus) & kStored) != 0; }));
        EXPECT_EQ(tb.var(kMode), 0x18);
        EXPECT_EQ(file_bytes(ee).size(), 15u);
        EXPECT_TRUE(eventually([&] { return (tb.var(kStatus) & kStored) == 0; }));

        EXPECT_EQ(harness::zovshm(tb.name(), {"set", "processMask", "0"}).exit, 0);  // "exit programm"
        EXPECT_EQ(ctl.wait_exit(), 0);
    }
    tb.set(kMode, 0);
    tb.set(kBoilerLowSetting, 0);
    {
        Program ctl("heatcontrol", {"2", "7"}, tb.name(), {}, dir.path());
        ASSERT_TRUE(eventually([&] { return (zov::atomic_load(tb.block().processMask) & 0x80u) != 0; }));
        EXPECT_EQ(tb.var(kMode), 0x18);
        EXPECT_EQ(tb.var(kBoilerLowSetting), 580);
        EXPECT_EQ(harness::zovshm(tb.name(), {"set", "processMask", "0"}).exit, 0);
        EXPECT_EQ(ctl.wait_exit(), 0);
    }
    std::vector<unsigned char> damaged = file_bytes(ee);
    ASSERT_EQ(damaged.size(), 15u);
    damaged[14] ^= 0x80;
    std::ofstream(ee, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(damaged.data()), 15);
    {
        Program ctl("heatcontrol", {"2", "7"}, tb.name(), {}, dir.path());
        ASSERT_TRUE(eventually([&] { return (zov::atomic_load(tb.block().processMask) & 0x80u) != 0; }));
        EXPECT_EQ(tb.var(kMode), 28);
        EXPECT_EQ(tb.var(kBoilerLowSetting), 600);
        EXPECT_EQ(harness::zovshm(tb.name(), {"set", "quitAll", "1"}).exit, 0);
        EXPECT_EQ(ctl.wait_exit(), 0);
    }
}

TEST(HeatingProcesses, ACycleOfZeroOrBelowRunsAtTheDefaultInsteadOfSpinning) {
    ToolBlock tb;
    ASSERT_TRUE(tb.mapped());
    TempDir dir("heatcycle");
    Program ctl("heatcontrol", {"0", "8"}, tb.name(), {}, dir.path());
    Program sim("heatsim", {"-3", "9"}, tb.name());
    ASSERT_TRUE(eventually([&] { return (zov::atomic_load(tb.block().processMask) & 0x300u) == 0x300u; }));
    const long ctl_before = cpu_ticks(ctl.pid());
    const long sim_before = cpu_ticks(sim.pid());
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long ticks_per_second = ::sysconf(_SC_CLK_TCK);
    // A loop without a pause would use the whole of the two seconds.
    EXPECT_LT(cpu_ticks(ctl.pid()) - ctl_before, ticks_per_second);
    EXPECT_LT(cpu_ticks(sim.pid()) - sim_before, ticks_per_second);
    EXPECT_TRUE(ctl.running());
    EXPECT_TRUE(sim.running());
    EXPECT_NE(ctl.stderr_text().find("cycle"), std::string::npos);
    EXPECT_NE(sim.stderr_text().find("cycle"), std::string::npos);
    EXPECT_EQ(harness::zovshm(tb.name(), {"set", "quitAll", "1"}).exit, 0);
    EXPECT_EQ(ctl.wait_exit(), 0);
    EXPECT_EQ(sim.wait_exit(), 0);
}

TEST(HeatingProcesses, WithoutABlockBothEndWithCode0AndCreateNone) {
    for (const char* program : {"heatcontrol", "heatsim"}) {
        const std::string name = harness::unique_name("noblock");
        TempDir dir("heatnoblock");
        Program p(program, {"5", "3"}, name, {}, dir.path());
        EXPECT_EQ(p.wait_exit(), 0) << program;
        EXPECT_NE(harness::zovshm(name, {"get", "attachCount"}).exit, 0) << program;
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << program;
    }
}

}  // namespace
