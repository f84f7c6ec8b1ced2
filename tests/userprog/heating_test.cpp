// The heating controller and plant simulator over blocks built in memory: sensor conversions,
// the controller's steps, the plant's relay table, the set-point file and the loop of both.
#include "userprog/heizung_reg/heizung_args.h"
#include "common/TempDir.h"
#include "userprog/heizung_reg/heizung_reg.h"
#include "userprog/heizung_sim/heizung_sim.h"
#include "userprog/heizung_reg/ntc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using namespace heizung;

// Each call gives a new block on the heap, so no test, and no case that makes its own block, sees
// values left by another.
std::unique_ptr<zov::SharedBlock> make_block() { return std::make_unique<zov::SharedBlock>(); }
int var(const zov::SharedBlock& b, int v) { return zov::get_var(&b, v); }
void set(zov::SharedBlock& b, int v, int value) { zov::set_var(&b, v, value); }

// ---------------------------------------------------------------- sensors

TEST(NtcTable, HoldsTheMeasuredRowsAndFallsSteadily) {
    // Index and temperature are tied by index = degrees + 31 between the ends: 0 degrees is row
    // 31, 25 degrees row 56. Rows 0 and 133 repeat their neighbours 1 and 132, so the table holds
    // -30 and 101 degrees twice.
    struct Row {
        int index;
        float temperature, resistance;
    };
    const Row rows[] = {{0, -30.0f, 77.18f}, {1, -30.0f, 77.18f}, {2, -29.0f, 72.74f}, {31, 0.0f, 15.46f},
                        {51, 20.0f, 6.186f}, {56, 25.0f, 5.0f},   {81, 50.0f, 1.846f},  {131, 100.0f, 0.334f},
                        {132, 101.0f, 0.324f}, {133, 101.0f, 0.324f}};
    for (const Row& r : rows) {
        EXPECT_EQ(ntc_sensor_tab[r.index].temperature, r.temperature) << r.index;
        EXPECT_EQ(ntc_sensor_tab[r.index].resistance, r.resistance) << r.index;
    }
    // The doubled end rows are left out: at index 1 or 133 the step would be 0 degrees and the
    // resistance would not fall.
    for (int i = 2; i <= 132; ++i) {
        EXPECT_EQ(ntc_sensor_tab[i].temperature, ntc_sensor_tab[i - 1].temperature + 1.0f) << i;
        EXPECT_LT(ntc_sensor_tab[i].resistance, ntc_sensor_tab[i - 1].resistance) << i;
        // A smooth NTC curve: the resistance ratio per degree changes only slowly.
        if (i >= 3) {
            // A single wrong resistance shows here even where the column still falls, because it
            // pushes the ratios on its two sides in opposite directions. The check starts at row
            // 3: for row 2 the older ratio would come from the doubled rows 0 and 1 and be exactly
            // 1, against about 1.061 for 77.18 / 72.74.
            const double q1 = ntc_sensor_tab[i - 1].resistance / ntc_sensor_tab[i].resistance;
            const double q0 = ntc_sensor_tab[i - 2].resistance / ntc_sensor_tab[i - 1].resistance;
            EXPECT_NEAR(q1, q0, 0.003) << i;
        }
    }
}

// A reading at or past an end of the converter's range must give a fixed fault temperature in
// tenths, 1010 for a short and -300 for an open sensor. The INT_MIN and INT_MAX rows make sure
// that no arithmetic on the reading overflows or leaves the table before the limit is applied.
TEST(NtcConversion, EndsOfTheAdcRangeAreTheFaultValues) {
    struct Case {
        int adc, tenths;
    };
    const Case cases[] = {
        {0, kSensorShorted},  {1023, kSensorOpen},  // resistance below / above the table
        {-7, kSensorShorted}, {1024, kSensorOpen},  // beyond what a 10-bit converter gives
        {INT_MIN, kSensorShorted}, {INT_MAX, kSensorOpen},
    };
    for (const Case& c : cases) EXPECT_EQ(ntc_adc_temperature(c.adc), c.tenths) << c.adc;
}

// Converts each tenth of a degree to an ADC value and back. One degree of tolerance is needed
// because the ADC value is a whole number: at the cold end a degree is worth about one step, with
// -30 degrees giving 1004 and -29 degrees 1003.
TEST(NtcConversion, SimulatorAndControllerAgreeWithinOneDegree) {
    int previous_adc = INT_MAX;
    for (int t = -290; t <= 1000; ++t) {
        const int adc = ntc_temperature_adc(t);
        // Equal values are allowed, since neighbouring tenths often share one ADC step. The start
        // value INT_MAX lets the first temperature pass.
        EXPECT_LE(adc, previous_adc) << t;  // warmer reads lower
        previous_adc = adc;
        EXPECT_NEAR(ntc_adc_temperature(adc), t, 10) << t << " tenths, ADC " << adc;
    }
    // A measured row comes back to the tenth: 25.0 degrees is 5 kOhm.
    EXPECT_NEAR(ntc_adc_temperature(ntc_temperature_adc(250)), 250, 2);
}

// Temperatures outside the table must give the ADC value of the nearest end row, not an index
// outside the array. The results stay clear of 0 and 1023, so an extreme temperature is not
// mistaken for a shorted or open sensor.
TEST(NtcConversion, SimulatorStaysInsideTheTableBeyondItsEnds) {
    const int coldest = ntc_temperature_adc(-300);
    // The expected value is worked out by hand from the row's resistance R as 5 * R / (R + 1.508),
    // times 204.8, cut to a whole number: 77.18 gives 1004. The same sum with 0.324 gives 181 at
    // the hot end.
    EXPECT_EQ(coldest, static_cast<int>(77.18f * 5.0f / (77.18f + 1.508f) * 204.8f));
    for (int t : {-301, -500, INT_MIN}) EXPECT_EQ(ntc_temperature_adc(t), coldest) << t;
    const int hottest = static_cast<int>(0.324f * 5.0f / (0.324f + 1.508f) * 204.8f);
    for (int t : {1010, 1011, 5000, INT_MAX}) EXPECT_EQ(ntc_temperature_adc(t), hottest) << t;
    EXPECT_NEAR(ntc_adc_temperature(coldest), -300, 10);
}

// A single argument is the program number, and the cycle keeps its default of 10 ms; with two, the
// cycle comes first. Further arguments are ignored. A cycle of 0, a negative one or one that is no
// number falls back to the default with a note, while the number after it is still taken.
TEST(HeatingArgs, CycleAndNumberAndNoCycleWithoutAPause) {
    struct Case {
        std::vector<const char*> args;
        int cycle, number;
        bool note;  // a cycle that cannot be taken is said on stderr
    };
    const Case cases[] = {
        {{}, 10, 0, false},          {{"7"}, 10, 7, false},      {{"25", "7"}, 25, 7, false},
        {{"25", "7", "x"}, 25, 7, false}, {{"0", "7"}, 10, 7, true}, {{"-5", "3"}, 10, 3, true},
        {{"abc", "3"}, 10, 3, true},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("heatcontrol")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        // The list ends in a null pointer as it does for main(), and the count passed on leaves it
        // out: for "25" and "7" the vector holds four entries and argc is 3.
        argv.push_back(nullptr);
        testing::internal::CaptureStderr();
        const ProgramArgs a = read_program_args(static_cast<int>(argv.size()) - 1, argv.data(), 10, "heatcontrol");
        const std::string err = testing::internal::GetCapturedStderr();
        // The text only names the failing case; the first row has no arguments, so args[0] may not
        // be read there.
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(a.cycle_ms, c.cycle) << what;
        EXPECT_EQ(a.number, c.number) << what;
        EXPECT_EQ(!err.empty(), c.note) << what;
    }
}

// ---------------------------------------------------------------- pure steps of the controller

TEST(ControllerSteps, ClockCarriesSecondsMinutesHoursAndTheBurnerTest) {
    // Clock values are listed as milliseconds, seconds, minutes, hours. The sensor word changes
    // its blink bit when a second is carried, and the burner test counter falls by one when a
    // minute is carried.
    struct Case {
        Clock in;
        int cycle, sensor, test;
        Clock out;
        int sensor_out, test_out;
    };
    // In the fifth row 500 + 2500 ms makes three seconds: 58 + 3 is 61, so the seconds become 1,
    // the minute goes from 59 to 0 and the hour from 9 to 10. The last row shows that a cycle of 0
    // ms moves nothing, neither clock nor blink bit nor counter.
    const Case cases[] = {
        {{0, 0, 30, 10}, 10, 0, 0, {10, 0, 30, 10}, 0, 0},
        {{990, 59, 59, 23}, 10, kSensAny, 3, {0, 0, 0, 0}, kSensAny | kSensBlink, 2},   // midnight
        {{995, 5, 0, 8}, 10, kSensAny | kSensBlink, 0, {5, 6, 0, 8}, kSensAny, 0},      // blink toggles
        {{0, 5, 0, 8}, 1000, kSensBlink, 0, {0, 6, 0, 8}, 0, 0},                        // no fault: off
        {{500, 58, 59, 9}, 2500, 0, 1, {0, 1, 0, 10}, 0, 0},  // a long cycle carries every second
        {{100, 0, 0, 0}, 0, kSensAny, 5, {100, 0, 0, 0}, kSensAny, 5},
    };
    for (const Case& c : cases) {
        Clock clock = c.in;
        int sensor = c.sensor;
        int test = c.test;
        // clock_count changes all three arguments in place, so the loop hands it copies and keeps
        // the table's inputs as they were.
        clock_count(clock, c.cycle, sensor, test);
        EXPECT_EQ(clock.millisecs, c.out.millisecs);
        EXPECT_EQ(clock.secundes, c.out.secundes);
        EXPECT_EQ(clock.minutes, c.out.minutes);
        EXPECT_EQ(clock.hours, c.out.hours);
        EXPECT_EQ(sensor, c.sensor_out);
        EXPECT_EQ(test, c.test_out);
    }
}

TEST(ControllerSteps, DayLiesStrictlyBetweenDayAndNightStart) {
    // With the hour in the high byte, two times compare like plain integers, because a minute
    // stays below 256: 7:59 is 1851 and 8:00 is 2048.
    auto t = [](int h, int m) { return (h << 8) | m; };
    struct Case {
        int act, tag, nacht;
        bool day;
    };
    // Both borders belong to the night: at 8:00 sharp it is still night and at 22:00 it is night
    // again. When the day starts later than the night, as with 20:00 and 6:00, the day is the span
    // across midnight, so 23:00 and 5:00 are day and 12:00 is not.
    const Case cases[] = {
        {t(7, 59), t(8, 0), t(22, 0), false}, {t(8, 0), t(8, 0), t(22, 0), false},
        {t(8, 1), t(8, 0), t(22, 0), true},   {t(21, 59), t(8, 0), t(22, 0), true},
        {t(22, 0), t(8, 0), t(22, 0), false}, {t(2, 0), t(8, 0), t(22, 0), false},
        // a day that runs over midnight
        {t(23, 0), t(20, 0), t(6, 0), true},  {t(5, 0), t(20, 0), t(6, 0), true},
        {t(12, 0), t(20, 0), t(6, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_day(c.act, c.tag, c.nacht), c.day) << std::hex << c.act;
}

// The shift is the outside temperature divided by -5, both in tenths of a degree: -10.0 degrees
// outside raises the flow by 2.0 degrees. Integer division cuts towards zero, so -4 gives 0. The
// fault temperatures are not treated specially here and give 60 and -202.
TEST(ControllerSteps, OutsideShiftRaisesTheFlowWhenCold) {
    EXPECT_EQ(outside_shift(-100), 20);
    EXPECT_EQ(outside_shift(100), -20);
    EXPECT_EQ(outside_shift(-4), 0);
    EXPECT_EQ(outside_shift(kSensorOpen), 60);
    EXPECT_EQ(outside_shift(kSensorShorted), -202);
}

TEST(ControllerSteps, BurnerAndPumpsInFrostProtectionAndBySetpoints) {
    // Boiler band 60.0 to 65.0 degrees, flow band 64.0 to 69.0 degrees, in tenths and in the order
    // low, high for each.
    const Setpoints sp{600, 650, 640, 690};
    // s_in is the status word before the step and s_out the one after it. Bit 0x02 is the burner,
    // 0x04 the flow pump and 0x08 the boiler pump; 0x01 has to pass through unchanged. The
    // previous word matters because inside a band the step keeps what was on or off.
    struct Case {
        int mode, boiler, flow, s_in, s_out;
        const char* what;
    };
    // Mode bit 0x08 puts the boiler under its set-points and 0x10 the heating; without its bit, a
    // circuit follows the fixed frost limits. Example for mode 0x18: boiler 590 is below 600, so
    // the boiler pump comes on, and flow 650 is below 690, so the burner may start too, which
    // turns 0x01 into 0x0B. With flow 700 the burner stays off and the result is 0x09.
    const Case cases[] = {
        {0x00, 100, 70, 0x05, 0x07, "frost: cold flow starts burner and flow pump"},
        {0x00, 100, 130, 0x0F, 0x09, "frost: hot flow stops burner and flow pump"},
        {0x08, 630, 130, 0x0F, 0x0B, "frost flow, boiler by set-points: burner stays for the boiler"},
        {0x00, 120, 100, 0x03, 0x03, "frost: boiler between 8 and 12 degrees changes nothing"},
        {0x00, 80, 100, 0x00, 0x00, "frost: 8.0 degrees is not below 8"},
        {0x10, 70, 100, 0x01, 0x0F, "frost boiler: cold boiler and cool flow: burner and boiler pump"},
        {0x00, 70, 125, 0x05, 0x09, "frost boiler: cold boiler but hot flow: boiler pump only"},
        {0x10, 130, 700, 0x0F, 0x05, "frost boiler above 12 with heating by set-points: boiler pump off"},
        {0x00, 130, 100, 0x0F, 0x07, "frost boiler above 12, flow below 12.1: boiler pump off"},
        {0x00, 130, 121, 0x0F, 0x01, "frost boiler above 12, flow 12.1: burner and boiler pump off"},
        {0x18, 590, 700, 0x01, 0x09, "boiler below band, flow above: boiler pump only"},
        {0x18, 590, 650, 0x01, 0x0B, "boiler below band, flow below its top: burner and boiler pump"},
        {0x18, 660, 650, 0x0F, 0x07, "boiler above band, heating by set-points: boiler pump off"},
        {0x08, 660, 100, 0x0F, 0x05, "boiler above band, heating frost: burner and boiler pump off"},
        {0x18, 620, 665, 0x0F, 0x0F, "inside both bands: hysteresis keeps everything"},
        {0x18, 620, 665, 0x01, 0x01, "inside both bands: hysteresis keeps everything off"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(heating_status(c.s_in, c.mode, c.boiler, c.flow, sp), c.s_out) << c.what;
}

// ---------------------------------------------------------------- eedata.bin

class EeFile : public ::testing::Test {
protected:
    // If no folder could be made, the assertion ends the set-up before file_ would become a path
    // relative to the working directory. Removing the file guarantees a start without stored
    // values; it is no error when there is none.
    void SetUp() override {
        dir_ = spawn::make_own_folder("heat_ee");
        ASSERT_FALSE(dir_.empty());
        file_ = dir_ / kEeFileName;
        std::filesystem::remove(file_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Opening the stream cuts an existing file to zero length, so a short image keeps no tail of
    // the one before, and an empty vector leaves an empty file, which is a different case from no
    // file. The stream closes on return, so the bytes are there for the next reader.
    void write_bytes(const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(file_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path dir_, file_;
};

TEST_F(EeFile, LayoutIsLittleEndianWithACheckByte) {
    const StoredValues v{0x1234, 600, 650, 655, 700, 5, 22, 30, 7};
    const EeImage img = encode_eedata(v);
    // Five two-byte values with the low byte first, then four single bytes: 600 is 0x0258 and is
    // stored as 58 02. The last 0 is not compared, since the check byte is worked out below.
    const EeImage expected{0x34, 0x12, 0x58, 0x02, 0x8A, 0x02, 0x8F, 0x02, 0xBC, 0x02, 5, 22, 30, 7, 0};
    for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(img[i], expected[i]) << i;
    unsigned sum = 0;
    for (std::size_t i = 0; i < 14; ++i) sum += expected[i];
    // The check byte is the sum of the 14 bytes before it, modulo 256: here 699, which leaves 187.
    EXPECT_EQ(img[14], sum % 256);
    EXPECT_EQ(decode_eedata(img), v);

    EeImage bad = img;
    bad[14] = static_cast<std::uint8_t>(bad[14] + 1);
    EXPECT_FALSE(decode_eedata(bad));
    // All the values are present in these 14 bytes, but without the check byte the image must be
    // refused as well.
    EXPECT_FALSE(decode_eedata(std::span<const std::uint8_t>(img.data(), 14)));
}

// A file is taken as a whole or not at all: when the length or the check byte is wrong, every
// setting has to be the default, not a mix of both.
TEST_F(EeFile, SetdefaultReadsAValidFileAndIgnoresADamagedOne) {
    const StoredValues stored{0x18, 550, 620, 600, 680, 30, 21, 15, 6};
    const EeImage good = encode_eedata(stored);
    EeImage wrong_check = good;
    wrong_check[14] ^= 0x01;
    struct Case {
        std::vector<std::uint8_t> bytes;
        bool taken;
        const char* what;
    };
    const Case cases[] = {
        {{good.begin(), good.end()}, true, "valid"},
        {{wrong_check.begin(), wrong_check.end()}, false, "wrong check byte"},
        {{good.begin(), good.begin() + 10}, false, "short"},
        {{}, false, "empty"},
    };
    for (const Case& c : cases) {
        write_bytes(c.bytes);
        auto b = make_block();
        // The settings are filled with a value that neither the file nor the defaults contain, so
        // a variable that controller_setdefault failed to write would show.
        for (int v = kMode; v <= kDayStartHour; ++v) set(*b, v, 4711);
        ControllerState st;
        controller_setdefault(*b, st, file_);
        // A default-made StoredValues carries the default settings, so it serves as the expected
        // result for the refused files.
        const StoredValues expect = c.taken ? stored : StoredValues{};
        EXPECT_EQ(var(*b, kMode), expect.mode) << c.what;
        EXPECT_EQ(var(*b, kBoilerLowSetting), expect.boilerLow) << c.what;
        EXPECT_EQ(var(*b, kBoilerHighSetting), expect.boilerHigh) << c.what;
        EXPECT_EQ(var(*b, kFlowLowSetting), expect.flowLow) << c.what;
        EXPECT_EQ(var(*b, kFlowHighSetting), expect.flowHigh) << c.what;
        EXPECT_EQ(var(*b, kNightStartMinute), expect.nightMinute) << c.what;
        EXPECT_EQ(var(*b, kNightStartHour), expect.nightHour) << c.what;
        EXPECT_EQ(var(*b, kDayStartMinute), expect.dayMinute) << c.what;
        EXPECT_EQ(var(*b, kDayStartHour), expect.dayHour) << c.what;
    }
    std::filesystem::remove(file_);
    auto b = make_block();
    ControllerState st;
    controller_setdefault(*b, st, file_);  // no file: the defaults
    EXPECT_EQ(var(*b, kMode), kDefaultMode);
    EXPECT_EQ(var(*b, kFlowHighSetting), 700);
    EXPECT_EQ(var(*b, kNightStartHour), 22);
    // The clock is not part of the file; it starts at 10:30, and the controller tests further down
    // count on that time being day.
    EXPECT_EQ(st.clock.hours, 10);
    EXPECT_EQ(st.clock.minutes, 30);
}

// Storing takes two cycles: the first takes the command and puts the edited mode in force, the
// second writes the file and raises the stored bit. The test follows the bit until it goes out,
// then starts a second controller from the file.
TEST_F(EeFile, StoreCommandWritesNextCycleShowsSeventeenCyclesAndReadsBack) {
    auto b = make_block();
    ControllerState st;
    controller_setdefault(*b, st, file_);
    set(*b, kBoilerLowSetting, 580);
    set(*b, kDayStartHour, 6);
    set(*b, kEditMode, kModeBoilerBySetpoints | kModeHeatingBySetpoints);
    set(*b, kCommand, kCmdStoreMode);
    // The command variable is cleared at once, so the same request is not carried out again in the
    // next cycle. The file must not exist yet.
    controller_cycle(*b, st, 10, file_);
    EXPECT_EQ(var(*b, kCommand), 0);
    EXPECT_EQ(var(*b, kCommandTaken), kCmdStoreMode);
    EXPECT_EQ(var(*b, kMode), 0x18);
    EXPECT_FALSE(std::filesystem::exists(file_));
    EXPECT_EQ(var(*b, kStatus) & kStStored, 0);

    int shown = 0;
    // Forty cycles are an upper limit, more than twice the expected 17; the loop leaves as soon as
    // the bit has been seen and has gone out again, so only one unbroken run is counted.
    for (int i = 0; i < 40; ++i) {
        controller_cycle(*b, st, 10, file_);
        if (i == 0) {
            EXPECT_TRUE(std::filesystem::exists(file_));
        }
        if (var(*b, kStatus) & kStStored)
            ++shown;
        else if (shown > 0)
            break;
    }
    EXPECT_EQ(shown, 17);
    EXPECT_EQ(std::filesystem::file_size(file_), kEeSize);
    // No half-finished file may remain beside the stored one.
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".new"));

    // A later start takes the stored set-points.
    auto again = make_block();
    // A fresh block and state share nothing with the first controller but the file. The flow's
    // upper set-point was not edited, so its default of 700 must have been stored along with the
    // changed values.
    ControllerState st2;
    controller_setdefault(*again, st2, file_);
    EXPECT_EQ(var(*again, kMode), 0x18);
    EXPECT_EQ(var(*again, kBoilerLowSetting), 580);
    EXPECT_EQ(var(*again, kDayStartHour), 6);
    EXPECT_EQ(var(*again, kFlowHighSetting), 700);
}

TEST_F(EeFile, AFailedWriteIsNotShownAsStored) {
    auto b = make_block();
    ControllerState st;
    // The folder "missing" is not created, so the file cannot be opened for writing.
    const std::filesystem::path nowhere = dir_ / "missing" / kEeFileName;
    controller_setdefault(*b, st, nowhere);
    set(*b, kEditMode, 0x18);
    set(*b, kCommand, kCmdStoreMode);
    controller_cycle(*b, st, 10, nowhere);
    // The capture starts after the first cycle because that one only takes the command; the write,
    // and with it the message, belongs to the second.
    testing::internal::CaptureStderr();
    controller_cycle(*b, st, 10, nowhere);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not stored"), std::string::npos);
    EXPECT_EQ(var(*b, kStatus) & kStStored, 0);
    // Twenty cycles are more than the 17 for which the bit would show, so a late or delayed
    // display would be noticed too.
    for (int i = 0; i < 20; ++i) controller_cycle(*b, st, 10, nowhere);
    EXPECT_EQ(var(*b, kStatus) & kStStored, 0);
}

// ---------------------------------------------------------------- the controller's cycle

class Controller : public ::testing::Test {
protected:
    // Starts from the defaults at 10:30 with 10.0 degrees outside, the boiler at 62.0 and the flow
    // at 66.0. By day both lie inside their bands, 600 to 650 and, after the outside shift, 630 to
    // 680, so a test that wants a switch must change something first.
    void SetUp() override {
        controller_setdefault(*b, st, ee);
        sensors(100, 620, 660);
    }
    // Takes tenths of a degree and stores the ADC values the plant would deliver. The controller
    // converts them back, so its temperatures can differ from the arguments by up to a degree.
    void sensors(int outside, int boiler, int flow) {
        set(*b, kOutsideAdc, ntc_temperature_adc(outside));
        set(*b, kBoilerAdc, ntc_temperature_adc(boiler));
        set(*b, kFlowAdc, ntc_temperature_adc(flow));
    }
    void cycle() { controller_cycle(*b, st, 10, ee); }
    std::unique_ptr<zov::SharedBlock> b = make_block();
    ControllerState st;
    // The folder does not exist, so controller_setdefault finds no file and these tests run on the
    // defaults.
    const std::filesystem::path ee = "/nonexistent-zov-folder/eedata.bin";
};

TEST_F(Controller, ReducesTheSetpointsAtNightByTheClock) {
    // 7:59 is one minute before the default start of the day at 8:00. Night lowers all four limits
    // by 10 degrees: 600 becomes 500 and the flow's 700 becomes 600.
    st.clock = {0, 0, 59, 7};
    cycle();
    EXPECT_EQ(var(*b, kClockHours), 7);
    EXPECT_EQ(var(*b, kClockMinutes), 59);
    EXPECT_NE(var(*b, kStatus) & kStNight, 0);
    EXPECT_EQ(var(*b, kBoilerLowInForce), 500);
    EXPECT_EQ(var(*b, kBoilerHighInForce), 550);
    EXPECT_EQ(var(*b, kFlowLowInForce), 550);  // without the outside shift
    EXPECT_EQ(var(*b, kFlowHighInForce), 600);

    // 8:01 and not 8:00, because the starting minute itself still counts as night.
    st.clock = {0, 0, 1, 8};
    cycle();
    EXPECT_EQ(var(*b, kStatus) & kStNight, 0);
    EXPECT_EQ(var(*b, kBoilerLowInForce), 600);
    EXPECT_EQ(var(*b, kBoilerHighInForce), 650);
    // The shift is worked out from the temperature the controller read, not from the 100 put in,
    // since the way through the ADC may change the last digit. Any reading from 100 to 104 gives
    // the 20 expected here, which makes the flow band 630 to 680.
    const int shift = -(var(*b, kOutsideTemp) / 5);
    EXPECT_EQ(shift, -20);
    EXPECT_EQ(var(*b, kFlowLowInForce), 650 + shift);
    EXPECT_EQ(var(*b, kFlowHighInForce), 700 + shift);
    EXPECT_NE(var(*b, kStatus) & kStRunning, 0);
}

TEST_F(Controller, NightForcedUnlessTheClockSaysDay) {
    set(*b, kMode, kModeNightForced | kModeBoilerBySetpoints | kModeHeatingBySetpoints);
    // It is day by the clock at 10:30, so the night bit can only come from the forced mode.
    cycle();  // 10:30, no clock mode
    EXPECT_NE(var(*b, kStatus) & kStNight, 0);
    EXPECT_EQ(var(*b, kBoilerLowInForce), 500);
    EXPECT_EQ(var(*b, kFlowHighInForce), 600);

    // With the clock mode as well, the day by the clock clears the night bit.
    set(*b, kMode, kModeNightForced | kModeByClock | kModeBoilerBySetpoints | kModeHeatingBySetpoints);
    cycle();
    EXPECT_EQ(var(*b, kStatus) & kStNight, 0);
}

// A command lives for one cycle: it is copied to the "taken" variable, cleared, and the copy is
// gone after the next cycle. The edit commands copy the values in force into the edit fields, and
// the set commands bring them back.
TEST_F(Controller, CommandsAreTakenOnceAndCleared) {
    set(*b, kMode, 0x18);
    set(*b, kCommand, kCmdEditMode);
    cycle();
    EXPECT_EQ(var(*b, kEditMode), 0x18);
    EXPECT_EQ(var(*b, kCommandTaken), kCmdEditMode);
    EXPECT_EQ(var(*b, kCommand), 0);
    cycle();
    EXPECT_EQ(var(*b, kCommandTaken), 0);

    set(*b, kCommand, kCmdEditClock);
    cycle();
    EXPECT_EQ(var(*b, kEditHours), 10);
    EXPECT_EQ(var(*b, kEditMinutes), 30);

    set(*b, kEditHours, 6);
    set(*b, kEditMinutes, 45);
    set(*b, kCommand, kCmdSetClock);
    // The first cycle takes the command; the second shows the new time in the clock variables.
    cycle();
    cycle();
    EXPECT_EQ(var(*b, kClockHours), 6);
    EXPECT_EQ(var(*b, kClockMinutes), 45);

    // No time of day: the clock keeps running as it was.
    for (auto [h, m] : {std::pair{24, 0}, std::pair{6, 60}, std::pair{-1, 10}, std::pair{3, -5}}) {
        set(*b, kEditHours, h);
        set(*b, kEditMinutes, m);
        set(*b, kCommand, kCmdSetClock);
        // The refusal is reported in the cycle that takes the command. The following one would
        // show a wrong time if it had been taken; the whole test covers well under a second, so
        // 6:45 is still exact.
        testing::internal::CaptureStderr();
        cycle();
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        cycle();
        EXPECT_EQ(var(*b, kClockHours), 6) << h << ":" << m;
        EXPECT_EQ(var(*b, kClockMinutes), 45) << h << ":" << m;
    }
}

TEST_F(Controller, BurnerTestRaisesTheFlowForTenMinutes) {
    set(*b, kCommand, kCmdBurnerTest);
    // The command is taken in the first cycle and acts on the limits in the second.
    cycle();
    cycle();
    EXPECT_NE(var(*b, kMode) & kModeBurnerTest, 0);
    EXPECT_EQ(var(*b, kFlowHighInForce), 800);
    // The test lifts the top of the flow band to 800 and keeps the band's width of 50, so the
    // bottom is 750. The outside shift of -20 is left out while it runs.
    EXPECT_EQ(var(*b, kFlowLowInForce), 650 - 700 + 800);
    EXPECT_NE(var(*b, kStatus) & kStBurner, 0);  // the flow at 66 degrees is below 75

    // Ten minutes later it has ended by itself.
    for (int i = 0; i < 10 * 60 * 100 + 100; ++i) cycle();
    EXPECT_EQ(var(*b, kMode) & kModeBurnerTest, 0);
    // With the test over, the normal top of 700 is in force again with the outside shift of -20.
    // Ten minutes after 10:30 it is still day, so no night reduction mixes in.
    EXPECT_EQ(var(*b, kFlowHighInForce), 700 - 20);

    // Command 5 again while it runs switches it off.
    set(*b, kCommand, kCmdBurnerTest);
    cycle();
    set(*b, kCommand, kCmdBurnerTest);
    // The second command finds the test running and ends it; one more cycle lets the mode and
    // limits settle before they are checked.
    cycle();
    cycle();
    EXPECT_EQ(var(*b, kMode) & kModeBurnerTest, 0);
}

TEST_F(Controller, SensorFaultsSwitchEverythingOffAndBlink) {
    struct Case {
        int outside, boiler, flow;
        int sensor;
    };
    // The rows put the limits at 90 and 1000: these two readings are accepted, 89 and 1001 are
    // faults. Each faulty sensor sets its own bit, and the common bit is set beside it.
    const Case cases[] = {
        {500, 500, 500, 0},
        {500, 500, 0, kSensFlow | kSensAny},        // short: 1010 degrees
        {500, 1023, 500, kSensBoiler | kSensAny},   // open: -30 degrees
        {89, 500, 500, kSensOutside | kSensAny},
        {1001, 500, 90, kSensOutside | kSensAny},
        {500, 1000, 500, 0},
        {0, 1023, 0, kSensFlow | kSensBoiler | kSensOutside | kSensAny},
    };
    for (const Case& c : cases) {
        set(*b, kOutsideAdc, c.outside);
        set(*b, kBoilerAdc, c.boiler);
        set(*b, kFlowAdc, c.flow);
        cycle();
        // The blink bit is masked out because it depends on the running clock and not on the
        // readings.
        EXPECT_EQ(var(*b, kSensorWord) & ~kSensBlink, c.sensor) << c.outside << " " << c.boiler << " " << c.flow;
        if (c.sensor != 0) {
            // One faulty sensor is enough to stop the burner and both pumps, whatever the other
            // two report.
            EXPECT_EQ(var(*b, kStatus) & (kStBurner | kStFlowPump | kStBoilerPump), 0);
        }
    }
    EXPECT_EQ(ntc_adc_temperature(0), kSensorShorted);
    EXPECT_EQ(ntc_adc_temperature(1023), kSensorOpen);

    // While the fault lasts the blink bit changes once a second.
    std::vector<int> blink;
    // The last row of the table leaves all three sensors faulty. Its seven cycles brought the
    // clock to 70 ms, so 300 more cycles of 10 ms pass three full seconds, at the indexes 92, 192
    // and 292.
    for (int i = 0; i < 300; ++i) {
        cycle();
        blink.push_back(var(*b, kSensorWord) & kSensBlink);
    }
    int changes = 0;
    for (std::size_t i = 1; i < blink.size(); ++i) changes += blink[i] != blink[i - 1];
    EXPECT_EQ(changes, 3);
}

TEST_F(Controller, EndSwitchesOffAndMarksTheSensorWord) {
    // The status must be something other than 0 first, or the zero after controller_end would
    // prove nothing.
    cycle();
    ASSERT_NE(var(*b, kStatus), 0);
    controller_end(*b);
    EXPECT_EQ(var(*b, kStatus), 0);
    EXPECT_EQ(var(*b, kSensorWord), 1);
}

// The variables in degrees are filled before the new readings are converted, so they lag one cycle
// behind the ones in tenths. After the change to colder sensors they still show about 62 and 10
// degrees while the boiler already reads about 30.
TEST_F(Controller, DegreesAreLastCyclesTemperatures) {
    cycle();
    const int boiler = var(*b, kBoilerTemp);
    EXPECT_NEAR(boiler, 620, 10);
    sensors(-100, 300, 300);
    cycle();
    EXPECT_FLOAT_EQ(zov::get_fvar(b.get(), kBoilerDegrees), static_cast<float>(boiler) / 10.0f);
    EXPECT_NEAR(var(*b, kBoilerTemp), 300, 10);
    EXPECT_NEAR(zov::get_fvar(b.get(), kOutsideDegrees), 10.0f, 1.0f);
}

// ---------------------------------------------------------------- the plant

TEST(Plant, RelayTableMovesEachTemperatureByItsRow) {
    // A = 0, room 20 degrees (loss divisor 3200, transfer divisor 2500), k = 2, B 80, K 50, V 20.
    struct Case {
        // The relays in the order burner, flow pump, boiler pump; the text printed on a failure
        // uses the same order, so "110" is burner and flow pump.
        bool b, f, p;
        float flow;
        float burner, boiler, flow_out;
    };
    // With the burner on, its temperature rises by 0.1; off, it falls by 0.2 and by a fifth of the
    // difference to each circuit whose pump runs: 80 - 0.2 - 60 / 5 = 67.8. The flow loses 20 /
    // 3200 = 0.00625, or gains 60 / 2500 = 0.024 when heated. With both pumps on and the burner
    // off, only the colder circuit gains, from the burner's lowered temperature: (61.8 - 20) /
    // 2500 = 0.01672.
    const Case cases[] = {
        {false, false, false, 20, 79.8f, 49.9875f, 19.99375f},
        {true, false, false, 20, 80.1f, 49.9875f, 19.99375f},
        {false, true, false, 20, 67.8f, 49.9875f, 19.99375f},
        {true, true, false, 20, 80.1f, 49.9875f, 20.024f},
        {false, false, true, 20, 73.8f, 49.9875f, 19.99375f},
        {true, false, true, 20, 80.1f, 50.015f, 19.99375f},
        {false, true, true, 20, 61.8f, 49.9875f, 20.01672f},   // flow colder than the boiler
        {false, true, true, 60, 69.8f, 50.0099f, 59.98125f},   // flow warmer than the boiler
        {true, true, true, 20, 80.1f, 50.015f, 20.024f},
    };
    for (const Case& c : cases) {
        // Each row starts from a new state, because plant_step writes its results back into it.
        PlantState s;
        s.burner = 80.0f;
        s.boiler = 50.0f;
        s.flow = c.flow;
        plant_step(s, PlantInputs{0.0f, 20.0f, 2.0f, c.b, c.f, c.p});
        const std::string row = std::to_string(c.b) + std::to_string(c.f) + std::to_string(c.p);
        EXPECT_NEAR(s.burner, c.burner, 1e-4) << row;
        EXPECT_NEAR(s.boiler, c.boiler, 1e-4) << row;
        EXPECT_NEAR(s.flow, c.flow_out, 1e-4) << row;
    }
    // A room colder than outside: loss divisor 16000, transfer divisor 500.
    PlantState s{80.0f, 50.0f, 20.0f, 100.0f};
    // Transfer is now 60 / 500 = 0.12 per step, and in the second call, with all relays off, the
    // loss is 20 / 16000 = 0.00125.
    plant_step(s, PlantInputs{0.0f, -10.0f, 1.0f, true, true, false});
    EXPECT_NEAR(s.flow, 20.12f, 1e-4);
    s = PlantState{80.0f, 50.0f, 20.0f, 100.0f};
    plant_step(s, PlantInputs{0.0f, -10.0f, 1.0f, false, false, false});
    EXPECT_NEAR(s.flow, 19.99875f, 1e-4);
}

TEST(Plant, CycleFollowsTheControllerAndInjectsFaults) {
    auto b = make_block();
    set(*b, kOutsideInput, -55);
    PlantState st;
    // The outside input has to be set before this call, which already turns it from tenths into
    // the -5.5 degrees checked below. The room starts at 20.0 degrees.
    sim_setdefault(*b, st);
    EXPECT_EQ(var(*b, kRoomTemp), 200);
    EXPECT_FLOAT_EQ(zov::get_fvar(b.get(), kOutsideDegreesSim), -5.5f);

    set(*b, kStatus, kStRunning | kStBurner | kStBoilerPump | kStNight);
    set(*b, kRelays, kRelFromController | kRelFlowPump);
    // With the follow bit set, the relay word is replaced by the controller's whole status word,
    // including bits that drive no relay, such as night. The flow pump bit that was set by hand
    // therefore disappears and its lamp stays at 0.
    sim_cycle(*b, st);
    EXPECT_EQ(var(*b, kRelays), kRelFromController | kStRunning | kStBurner | kStBoilerPump | kStNight);
    EXPECT_EQ(var(*b, kBurnerLamp), 10);
    EXPECT_EQ(var(*b, kBoilerPumpLamp), 10);
    EXPECT_EQ(var(*b, kFlowPumpLamp), 0);
    EXPECT_EQ(var(*b, kOutsideTempSim), -55);
    EXPECT_EQ(var(*b, kOutsideAdc), ntc_temperature_adc(-55));
    EXPECT_EQ(var(*b, kBoilerAdc), ntc_temperature_adc(var(*b, kBoilerTempSim)));
    EXPECT_EQ(var(*b, kFlowAdc), ntc_temperature_adc(var(*b, kFlowTempSim)));

    // Without bit 8 the relays are the application's.
    set(*b, kRelays, kRelFlowPump);
    // The controller's status still asks for the burner, but it is not looked at now: the relay
    // word stays as written and only the flow pump's lamp is lit.
    sim_cycle(*b, st);
    EXPECT_EQ(var(*b, kRelays), kRelFlowPump);
    EXPECT_EQ(var(*b, kBurnerLamp), 0);
    EXPECT_EQ(var(*b, kFlowPumpLamp), 10);

    struct Case {
        int variable, fault, adc_variable, adc;
    };
    const Case cases[] = {
        {kFlowFault, kFaultShort, kFlowAdc, 0},        {kFlowFault, kFaultOpen, kFlowAdc, 1023},
        {kBoilerFault, kFaultShort, kBoilerAdc, 0},    {kBoilerFault, kFaultOpen, kBoilerAdc, 1023},
        {kOutsideFault, kFaultShort, kOutsideAdc, 0},  {kOutsideFault, kFaultOpen, kOutsideAdc, 1023},
    };
    // A fault replaces only the ADC value. Writing 3 afterwards ends it before the next row, so
    // the faults do not add up.
    for (const Case& c : cases) {
        set(*b, c.variable, c.fault);
        sim_cycle(*b, st);
        EXPECT_EQ(var(*b, c.adc_variable), c.adc) << c.variable;
        set(*b, c.variable, 3);  // any other value: no fault
        sim_cycle(*b, st);
        EXPECT_NE(var(*b, c.adc_variable), c.adc) << c.variable;
    }
}

// The boiler's gain and loss are divided by a factor made from the loss input, which therefore has
// to be kept away from 0. Being finite is not enough: the boiler must also stay between 0 and the
// temperature of the burner that heats it.
TEST(Plant, NegativeLossInputKeepsTheTemperaturesFinite) {
    auto b = make_block();
    PlantState st;
    sim_setdefault(*b, st);
    set(*b, kLossInput, -10);  // k would be 0: a division by zero in the boiler's rows
    set(*b, kRelays, kRelBurner | kRelBoilerPump);
    for (int i = 0; i < 50; ++i) sim_cycle(*b, st);
    EXPECT_TRUE(std::isfinite(st.boiler));
    EXPECT_GT(st.boiler, 0.0f);
    EXPECT_LT(st.boiler, st.burner);
}

// ---------------------------------------------------------------- both together

TEST(HeatingLoop, BoilerSettlesInItsBandAndTheBurnerSwitchesWithHysteresis) {
    auto b = make_block();
    ControllerState cs;
    PlantState ps;
    const std::filesystem::path ee = "/nonexistent-zov-folder/eedata.bin";
    set(*b, kOutsideInput, 50);
    set(*b, kRelays, kRelFromController);
    // The plant's set-up comes after its inputs are in the block, and in the loop the plant runs
    // first, so the controller's first cycle already finds real ADC values instead of a 0 that
    // would count as a shorted sensor.
    sim_setdefault(*b, ps);
    controller_setdefault(*b, cs, ee);

    int reached = -1;
    int burner_on = 0, burner_off = 0;
    bool burner = false;
    // 20000 cycles of 10 ms are 200 seconds from 10:30, so the day's set-points stay in force for
    // the whole run.
    for (int i = 0; i < 20000; ++i) {
        sim_cycle(*b, ps);
        controller_cycle(*b, cs, 10, ee);
        const int boiler = var(*b, kBoilerTemp);
        const int flow = var(*b, kFlowTemp);
        const bool now = (var(*b, kStatus) & kStBurner) != 0;
        if (reached < 0 && boiler >= var(*b, kBoilerLowInForce)) reached = i;
        // The band is checked only from 1000 cycles after the boiler first reached its bottom,
        // which leaves out the overshoot while the loop settles.
        if (reached >= 0 && i > reached + 1000) {
            // Inside the band, give or take what one cycle moves it.
            EXPECT_GE(boiler, var(*b, kBoilerLowInForce) - 10) << i;
            EXPECT_LE(boiler, var(*b, kBoilerHighInForce) + 10) << i;
        }
        // A switch is found by comparing with the cycle before. The temperatures and limits in the
        // block are those of the same controller cycle, so the rule is checked without a margin:
        // on below the flow's bottom, or for a boiler below its band while the flow is under its
        // top.
        if (now != burner) {
            if (now) {
                ++burner_on;
                // Switched on only below the bottom of a band.
                EXPECT_TRUE(flow < var(*b, kFlowLowInForce) ||
                            (boiler < var(*b, kBoilerLowInForce) && flow < var(*b, kFlowHighInForce)))
                    << i << " boiler " << boiler << " flow " << flow;
            } else {
                ++burner_off;
                EXPECT_GT(flow, var(*b, kFlowHighInForce)) << i;  // and off only above the flow's top
            }
            burner = now;
        }
    }
    // If the boiler had not come up to its band, the band checks in the loop would have been
    // skipped without a failure; this line catches that.
    EXPECT_GE(reached, 0);
    EXPECT_GE(burner_off, 5);
    EXPECT_GE(burner_on, 5);

    // A flow sensor opened in the plant shows in the controller's sensor word within two cycles.
    set(*b, kFlowFault, kFaultOpen);
    // The order matters: the plant first puts the open sensor's ADC value in the block, then the
    // controller reads it and drops the relays. Only the plant's next cycle takes over the new
    // status, which is why the lamp is checked after one more.
    sim_cycle(*b, ps);
    controller_cycle(*b, cs, 10, ee);
    EXPECT_EQ(var(*b, kSensorWord) & (kSensFlow | kSensAny), kSensFlow | kSensAny);
    EXPECT_EQ(var(*b, kStatus) & (kStBurner | kStFlowPump | kStBoilerPump), 0);
    sim_cycle(*b, ps);
    EXPECT_EQ(var(*b, kBurnerLamp), 0);
}

}  // namespace
