// The heating controller of heatcontrol, over a block that may be mapped or built in memory.
//
// Temperatures in integer variables are tenths of a degree Celsius.
#pragma once

#include "sharedblock/SharedBlock.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace heizung {

// ---- the controller's variables ----
inline constexpr int kBoilerTemp = 1;
inline constexpr int kFlowTemp = 2;
inline constexpr int kOutsideTemp = 3;
inline constexpr int kClockMinutes = 4;
inline constexpr int kClockHours = 5;
inline constexpr int kBoilerLowInForce = 6;   // 6..9: the set-points in force this cycle
inline constexpr int kBoilerHighInForce = 7;
inline constexpr int kFlowLowInForce = 8;
inline constexpr int kFlowHighInForce = 9;
inline constexpr int kStatus = 10;
inline constexpr int kMode = 11;
inline constexpr int kBoilerLowSetting = 12;  // 12..19: the stored settings
inline constexpr int kBoilerHighSetting = 13;
inline constexpr int kFlowLowSetting = 14;
inline constexpr int kFlowHighSetting = 15;
inline constexpr int kNightStartMinute = 16;
inline constexpr int kNightStartHour = 17;
inline constexpr int kDayStartMinute = 18;
inline constexpr int kDayStartHour = 19;
inline constexpr int kEditMinutes = 20;
inline constexpr int kEditHours = 21;
inline constexpr int kCommandTaken = 22;
inline constexpr int kBoilerDegrees = 23;   // floats, from the previous cycle
inline constexpr int kFlowDegrees = 24;
inline constexpr int kOutsideDegrees = 25;
inline constexpr int kSensorWord = 26;
inline constexpr int kCommand = 27;
inline constexpr int kEditMode = 28;
inline constexpr int kOutsideAdc = 33;
inline constexpr int kBoilerAdc = 34;
inline constexpr int kFlowAdc = 35;

// Status word v(10).
inline constexpr int kStRunning = 0x01;
inline constexpr int kStBurner = 0x02;
inline constexpr int kStFlowPump = 0x04;
inline constexpr int kStBoilerPump = 0x08;
inline constexpr int kStNight = 0x20;
inline constexpr int kStStored = 0x40;

// Mode word v(11).
inline constexpr int kModeNightForced = 0x02;
inline constexpr int kModeByClock = 0x04;
inline constexpr int kModeBoilerBySetpoints = 0x08;   // else frost protection
inline constexpr int kModeHeatingBySetpoints = 0x10;  // else frost protection
inline constexpr int kModeBurnerTest = 0x40;
inline constexpr int kDefaultMode = kModeByClock | kModeBoilerBySetpoints | kModeHeatingBySetpoints;  // 28

// Sensor word v(26).
inline constexpr int kSensFlow = 0x02;
inline constexpr int kSensBoiler = 0x04;
inline constexpr int kSensOutside = 0x08;
inline constexpr int kSensBlink = 0x10;
inline constexpr int kSensAny = 0x20;

// Commands written to v(27).
enum Command { kCmdEditMode = 1, kCmdStoreMode = 2, kCmdEditClock = 3, kCmdSetClock = 4, kCmdBurnerTest = 5 };

inline constexpr int kBurnerTestMinutes = 10;
inline constexpr int kStoredShownCycles = 15;  // the "stored" bit shows for these plus two cycles
inline constexpr const char* kEeFileName = "eedata.bin";

// ---- "eedata.bin": the stored set-points, 15 bytes little-endian with a check byte ----

struct StoredValues {
    std::uint16_t mode = kDefaultMode;
    std::uint16_t boilerLow = 600;
    std::uint16_t boilerHigh = 650;
    std::uint16_t flowLow = 650;
    std::uint16_t flowHigh = 700;
    std::uint8_t nightMinute = 0;
    std::uint8_t nightHour = 22;
    std::uint8_t dayMinute = 0;
    std::uint8_t dayHour = 8;
    bool operator==(const StoredValues&) const = default;
};

inline constexpr std::size_t kEeSize = 15;
using EeImage = std::array<std::uint8_t, kEeSize>;

EeImage encode_eedata(const StoredValues& values);
// nullopt unless there are 15 bytes whose check byte is the sum of the first 14 modulo 256.
std::optional<StoredValues> decode_eedata(std::span<const std::uint8_t> bytes);
// nullopt for a missing, short or damaged file.
std::optional<StoredValues> read_eedata(const std::filesystem::path& file);
// Replaces the file as a whole (a new file renamed over the old one), so an interrupted write
// never leaves a damaged file behind. False with a reason in `error` when it could not.
bool write_eedata(const std::filesystem::path& file, const EeImage& image, std::string& error);

// ---- pure parts of the cycle ----

struct Clock {
    int millisecs = 0;
    int secundes = 0;
    int minutes = 30;
    int hours = 10;
};

// Advances the clock by one cycle of cycle_ms. Every full second toggles the blink bit of the
// sensor word while a fault is present (clears it otherwise); every full minute counts the burner
// test down.
void clock_count(Clock& clock, int cycle_ms, int& sensor_word, int& burner_test_minutes);

// Raise of the flow set-points from the outside temperature: colder outside, warmer flow.
int outside_shift(int outside_tenths);

// Times are (hours << 8) | minutes. Day lies strictly between day start and night start.
bool is_day(int act_time, int tagstart, int nachtstart);

// The set-points in force, v(6)..v(9).
struct Setpoints {
    int boilerLow, boilerHigh, flowLow, flowHigh;
};

// Burner and pumps from the flow and boiler temperatures (steps 10 and 11 of the cycle): status
// word s in, status word out.
int heating_status(int s, int mode, int boiler, int flow, const Setpoints& sp);

// ---- the controller ----

struct ControllerState {
    Clock clock;
    std::array<int, 4> settings{};  // v(12)..v(15) of this cycle
    int br_test_time = 0;           // burner test minutes left
    int store_mode = 0;             // 3 write, 2 showing, 1 clear the bit, 0 idle
    int store_count = 0;
    EeImage ee_copy{};
    int act_time = 0;
    int tagstart = 0;
    int nachtstart = 0;
};

// Defaults, then the set-points stored in `eefile` when it holds a valid image.
void controller_setdefault(zov::SharedBlock& block, ControllerState& state, const std::filesystem::path& eefile);
// One cycle of cycle_ms milliseconds. A store writes `eefile`.
void controller_cycle(zov::SharedBlock& block, ControllerState& state, int cycle_ms,
                      const std::filesystem::path& eefile);
// The controller stops: everything off, and the sensor word says the controller is gone.
void controller_end(zov::SharedBlock& block);

}  // namespace heizung
