/*
 * Controls a heating system through the words of a shared block: each controller_cycle reads
 * settings, mode and three sensors, works out the set-points in force and writes back which of
 * burner and pumps run. controller_setdefault has to come first, as it fills the block with
 * defaults or with the values of a checksummed file. What must last between cycles lies in
 * ControllerState (clock, test time, storing step) and in the status word, whose burner and pump
 * bits feed the next decision. The functions for clock, day or night and switching work on their
 * arguments alone.
 */
#include "userprog/heizung_reg/heizung_reg.h"

#include "userprog/heizung_reg/ntc.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace heizung {

namespace {

int get(const zov::SharedBlock& b, int v) { return zov::get_var(&b, v); }
void put(zov::SharedBlock& b, int v, int value) { zov::set_var(&b, v, value); }

// Settings come from the application; sums with them must not overflow.
int sat(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// (hours << 8) | minutes, in unsigned arithmetic so that any stored value is harmless.
int time_word(int hours, int minutes) {
    // The hour in the high byte makes the words compare in time order: 10:30 gives 2560 + 30 =
    // 2590, which is below 11:00 = 2816.
    return static_cast<int>((static_cast<unsigned>(hours) << 8) | static_cast<unsigned>(minutes));
}

// The command written by the application is taken and cleared in one step, so a command written
// in between is not lost.
int take_command(zov::SharedBlock& b) { return std::atomic_ref<std::int32_t>(b.vars[kCommand]).exchange(0); }

// Low byte first whatever the machine's own order: 600 is 0x0258 and is stored as 58 02.
void put_le16(EeImage& img, std::size_t at, std::uint16_t v) {
    img[at] = static_cast<std::uint8_t>(v & 0xFF);
    img[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
std::uint16_t get_le16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
// The sum modulo 256 leaves out the last byte, where the check itself is kept, so it gives the
// same result before and after that byte is filled in.
std::uint8_t check_byte(std::span<const std::uint8_t> bytes) {
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < kEeSize; ++i) sum += bytes[i];
    return static_cast<std::uint8_t>(sum & 0xFF);
}

// The casts keep the low 16 bits of a setting and the low 8 of a time, so 70000 would be stored as
// 4464. The mode comes from the caller, which holds the value of the running cycle.
StoredValues values_from_block(const zov::SharedBlock& b, int mode) {
    StoredValues s;
    s.mode = static_cast<std::uint16_t>(mode);
    s.boilerLow = static_cast<std::uint16_t>(get(b, kBoilerLowSetting));
    s.boilerHigh = static_cast<std::uint16_t>(get(b, kBoilerHighSetting));
    s.flowLow = static_cast<std::uint16_t>(get(b, kFlowLowSetting));
    s.flowHigh = static_cast<std::uint16_t>(get(b, kFlowHighSetting));
    s.nightMinute = static_cast<std::uint8_t>(get(b, kNightStartMinute));
    s.nightHour = static_cast<std::uint8_t>(get(b, kNightStartHour));
    s.dayMinute = static_cast<std::uint8_t>(get(b, kDayStartMinute));
    s.dayHour = static_cast<std::uint8_t>(get(b, kDayStartHour));
    return s;
}

void values_to_block(zov::SharedBlock& b, const StoredValues& s) {
    put(b, kMode, s.mode);
    put(b, kBoilerLowSetting, s.boilerLow);
    put(b, kBoilerHighSetting, s.boilerHigh);
    put(b, kFlowLowSetting, s.flowLow);
    put(b, kFlowHighSetting, s.flowHigh);
    put(b, kNightStartMinute, s.nightMinute);
    put(b, kNightStartHour, s.nightHour);
    put(b, kDayStartMinute, s.dayMinute);
    put(b, kDayStartHour, s.dayHour);
}

// For display: heating_status works from the struct, not from these words, so each change of the
// set-points needs another call to keep them in step.
void put_setpoints(zov::SharedBlock& b, const Setpoints& sp) {
    put(b, kBoilerLowInForce, sp.boilerLow);
    put(b, kBoilerHighInForce, sp.boilerHigh);
    put(b, kFlowLowInForce, sp.flowLow);
    put(b, kFlowHighInForce, sp.flowHigh);
}

// Temperatures are in tenths of a degree, so night lowers all four limits by 10 degrees. It starts
// from the plain settings, which leaves the outside shift out at night.
Setpoints reduced(const std::array<int, 4>& settings) {
    return {sat(settings[0] - 100LL), sat(settings[1] - 100LL), sat(settings[2] - 100LL), sat(settings[3] - 100LL)};
}

bool adc_plausible(int adc) { return adc >= 90 && adc <= 1000; }

}  // namespace

// ---------------------------------------------------------------- eedata.bin

EeImage encode_eedata(const StoredValues& v) {
    EeImage img{};
    put_le16(img, 0, v.mode);
    put_le16(img, 2, v.boilerLow);
    put_le16(img, 4, v.boilerHigh);
    put_le16(img, 6, v.flowLow);
    put_le16(img, 8, v.flowHigh);
    img[10] = v.nightMinute;
    img[11] = v.nightHour;
    img[12] = v.dayMinute;
    img[13] = v.dayHour;
    img[14] = check_byte(img);
    return img;
}

std::optional<StoredValues> decode_eedata(std::span<const std::uint8_t> bytes) {
    // The size has to be tested first: byte 14 and the sum would otherwise be read beyond a short
    // span.
    if (bytes.size() != kEeSize || bytes[14] != check_byte(bytes)) return std::nullopt;
    StoredValues v;
    v.mode = get_le16(bytes, 0);
    v.boilerLow = get_le16(bytes, 2);
    v.boilerHigh = get_le16(bytes, 4);
    v.flowLow = get_le16(bytes, 6);
    v.flowHigh = get_le16(bytes, 8);
    v.nightMinute = bytes[10];
    v.nightHour = bytes[11];
    v.dayMinute = bytes[12];
    v.dayHour = bytes[13];
    return v;
}

std::optional<StoredValues> read_eedata(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    EeImage img{};
    in.read(reinterpret_cast<char*>(img.data()), static_cast<std::streamsize>(img.size()));
    // A short file counts as no file; bytes after the image are not looked at.
    if (in.gcount() != static_cast<std::streamsize>(img.size())) return std::nullopt;
    return decode_eedata(img);
}

bool write_eedata(const std::filesystem::path& file, const EeImage& image, std::string& error) {
    // The image goes to a second file that then takes the name of the first, so a failed write
    // leaves the old values in place.
    std::filesystem::path tmp = file;
    tmp += ".new";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        // Closing flushes the buffer, so a full disk may show only here; the stream is tested
        // after it for that reason.
        out.close();
        if (!out) {
            error = "cannot write " + tmp.string();
            std::error_code ignored;
            std::filesystem::remove(tmp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- pure parts

void clock_count(Clock& c, int cycle_ms, int& sensor_word, int& burner_test_minutes) {
    // A cycle longer than a second carries every full second, so the clock keeps time.
    long long ms = static_cast<long long>(c.millisecs) + std::max(cycle_ms, 0);
    // With 900 ms left over and a cycle of 250 ms the sum is 1150: one second is counted and 150
    // ms are kept for the next call.
    while (ms >= 1000) {
        ms -= 1000;
        ++c.secundes;
        // The blink bit changes once a second while a fault is noted and is held at 0 otherwise.
        if (sensor_word & kSensAny)
            sensor_word ^= kSensBlink;
        else
            sensor_word &= ~kSensBlink;
        if (c.secundes > 59) {
            c.secundes = 0;
            ++c.minutes;
            // Counted at the turn of the clock's minute, so the first minute of a test can be
            // short: started at second 40, it loses one after 20 seconds.
            if (burner_test_minutes > 0) --burner_test_minutes;
        }
        if (c.minutes > 59) {
            c.minutes = 0;
            ++c.hours;
        }
        if (c.hours > 23) c.hours = 0;
    }
    c.millisecs = static_cast<int>(ms);
}

// A fifth of the outside temperature, with the sign turned: -10.0 degrees (-100) raises the flow
// limits by 20 tenths, +10.0 lowers them by 20. The two sensor fault values are no temperatures
// and must be caught before the division.
int outside_shift(int outside_tenths) {
    if (outside_tenths == kSensorOpen) return 60;
    if (outside_tenths == kSensorShorted) return -202;
    return -(outside_tenths / 5);
}

// Both limits are exclusive. With day from 6:00 (1536) and night from 22:00 (5632), 10:30 (2590)
// is day. If day starts later than night, it runs over midnight and the second line applies; equal
// starts give day except in that one minute.
bool is_day(int act_time, int tagstart, int nachtstart) {
    if (tagstart < nachtstart) return tagstart < act_time && act_time < nachtstart;
    return act_time < nachtstart || act_time > tagstart;
}

// Bits that no branch touches keep their old value, which gives the hysteresis: with flow limits
// 500 and 600 the burner comes on at 480, stays as it was at 550 and goes off at 610. The boiler
// part comes second and so has the last word on the burner.
int heating_status(int s, int mode, int boiler, int flow, const Setpoints& sp) {
    // Flow circuit.
    if (!(mode & kModeHeatingBySetpoints)) {  // frost protection
        if (flow < 80) s |= kStBurner | kStFlowPump;
        if (flow > 120) {
            // With the boiler on set-points the burner is left alone here, since the boiler may
            // need a flow hotter than 120.
            if (!(mode & kModeBoilerBySetpoints)) s &= ~kStBurner;
            s &= ~kStFlowPump;
        }
    } else {
        if (flow < sp.flowLow) s |= kStBurner | kStFlowPump;
        if (flow > sp.flowHigh) s &= ~kStBurner;
    }
    // Boiler.
    if (!(mode & kModeBoilerBySetpoints)) {  // frost protection
        if (boiler < 80) {
            // A flow of 120 or more is warm enough to thaw the boiler by pumping alone.
            s |= flow < 120 ? (kStBurner | kStBoilerPump) : kStBoilerPump;
        } else if (boiler > 120) {
            if ((mode & kModeHeatingBySetpoints) || flow < 121)
                s &= ~kStBoilerPump;
            else
                s &= ~(kStBurner | kStBoilerPump);
        }
    } else {
        if (boiler < sp.boilerLow) {
            s |= kStBoilerPump;
            // The burner is added only below the upper flow limit, so a cold boiler cannot drive
            // the flow past it.
            if (flow < sp.flowHigh) s |= kStBurner | kStBoilerPump;
        }
        if (boiler > sp.boilerHigh) {
            // While the heating runs by set-points the flow circuit may still need the burner, so
            // only the boiler pump stops.
            if (mode & kModeHeatingBySetpoints)
                s &= ~kStBoilerPump;
            else
                s &= ~(kStBurner | kStBoilerPump);
        }
    }
    return s;
}

// ---------------------------------------------------------------- the controller

void controller_setdefault(zov::SharedBlock& b, ControllerState& st, const std::filesystem::path& eefile) {
    st.store_mode = 0;
    st.store_count = 0;
    st.clock.millisecs = 0;
    st.clock.hours = 10;
    st.clock.minutes = 30;
    if (st.clock.secundes >= 60 || st.clock.secundes < 0) st.clock.secundes = 0;
    st.br_test_time = 0;
    // Defaults go in first, so a missing or damaged file leaves a complete set of values.
    values_to_block(b, StoredValues{});
    put(b, kSensorWord, 0);
    if (const std::optional<StoredValues> stored = read_eedata(eefile)) {
        st.ee_copy = encode_eedata(*stored);
        values_to_block(b, *stored);
    }
}

void controller_cycle(zov::SharedBlock& b, ControllerState& st, int cycle_ms, const std::filesystem::path& eefile) {
    // 1. take the command; last cycle's temperatures in degrees
    put(b, kStatus, get(b, kStatus) & ~kStRunning);
    // Taken at the start but carried out in step 13, so most of its effects show in the next
    // cycle.
    const int command = take_command(b);
    put(b, kCommandTaken, command);
    zov::set_fvar(&b, kOutsideDegrees, static_cast<float>(get(b, kOutsideTemp)) / 10.0f);
    zov::set_fvar(&b, kBoilerDegrees, static_cast<float>(get(b, kBoilerTemp)) / 10.0f);
    zov::set_fvar(&b, kFlowDegrees, static_cast<float>(get(b, kFlowTemp)) / 10.0f);

    // 2. clock
    int sensor = get(b, kSensorWord);
    clock_count(st.clock, cycle_ms, sensor, st.br_test_time);
    put(b, kSensorWord, sensor);

    // 3.
    put(b, kClockMinutes, st.clock.minutes);
    put(b, kClockHours, st.clock.hours);
    // Steps 5 to 9 derive their set-points from this one copy, so a setting changed meanwhile
    // counts from the next cycle.
    st.settings = {get(b, kBoilerLowSetting), get(b, kBoilerHighSetting), get(b, kFlowLowSetting),
                   get(b, kFlowHighSetting)};

    // 4. sensors
    const int adc_outside = get(b, kOutsideAdc);
    const int adc_boiler = get(b, kBoilerAdc);
    const int adc_flow = get(b, kFlowAdc);
    const int outside = ntc_adc_temperature(adc_outside);
    const int shift = outside_shift(outside);
    put(b, kOutsideTemp, outside);
    const int boiler = ntc_adc_temperature(adc_boiler);
    put(b, kBoilerTemp, boiler);
    const int flow = ntc_adc_temperature(adc_flow);
    put(b, kFlowTemp, flow);

    // 5. set-points; colder outside raises the flow
    Setpoints sp{st.settings[0], st.settings[1], sat(static_cast<long long>(st.settings[2]) + shift),
                 sat(static_cast<long long>(st.settings[3]) + shift)};
    put_setpoints(b, sp);

    // 6. times
    st.act_time = time_word(st.clock.hours, st.clock.minutes);
    st.nachtstart = time_word(get(b, kNightStartHour), get(b, kNightStartMinute));
    st.tagstart = time_word(get(b, kDayStartHour), get(b, kDayStartMinute));
    // The burner and pump bits of the last cycle are kept on purpose: heating_status needs them
    // between its limits.
    const int day_status = (get(b, kStatus) & ~kStNight) | kStRunning;
    int s = day_status;
    put(b, kStatus, s);

    // 7. night forced
    int mode = get(b, kMode);
    if (mode & kModeNightForced) {
        sp = reduced(st.settings);
        put_setpoints(b, sp);
        s |= kStNight | kStRunning;
    }
    // 8. day and night by the clock
    if (mode & kModeByClock) {
        if (is_day(st.act_time, st.tagstart, st.nachtstart)) {
            s = day_status;
        } else {
            s |= kStNight;
            sp = reduced(st.settings);
            put_setpoints(b, sp);
        }
    }
    put(b, kStatus, s);

    // 9. burner test
    if (st.br_test_time > 0) {
        mode |= kModeBurnerTest;
        sp.flowHigh = 800;
        // Keeps the distance between the two flow settings: 400 and 600 become 600 and 800.
        sp.flowLow = sat(static_cast<long long>(st.settings[2]) - st.settings[3] + 800);
        put(b, kFlowHighInForce, sp.flowHigh);
        put(b, kFlowLowInForce, sp.flowLow);
    } else {
        mode &= ~kModeBurnerTest;
    }
    put(b, kMode, mode);
    // Set before heating_status, so the pump runs unless frost protection finds the flow above 120
    // or step 14 finds a fault.
    s |= kStFlowPump;

    // 10. and 11.
    s = heating_status(s, mode, boiler, flow, sp);
    put(b, kStatus, s);

    // 12. storing
    switch (st.store_mode) {
        case 3: {
            // A running burner test is stored with its mode bit; after a restart step 9 clears it,
            // as br_test_time is then 0.
            st.ee_copy = encode_eedata(values_from_block(b, mode));
            std::string error;
            if (write_eedata(eefile, st.ee_copy, error)) {
                s |= kStStored;
                st.store_mode = 2;
                st.store_count = kStoredShownCycles;
            } else {
                // Not shown as stored: the set-points are not on disk.
                std::fprintf(stderr, "heatcontrol: set-points not stored: %s\n", error.c_str());
                st.store_mode = 0;
            }
            break;
        }
        case 2:
            // With a count of 2, two cycles count down, the third moves to mode 1 and the fourth
            // clears the stored bit.
            if (st.store_count > 0)
                --st.store_count;
            else
                st.store_mode = 1;
            break;
        case 1:
            st.store_mode = 0;
            s &= ~kStStored;
            break;
        default: st.store_mode = 0; break;
    }
    put(b, kStatus, s);

    // 13. command
    switch (command) {
        case kCmdEditMode: put(b, kEditMode, get(b, kMode)); break;
        case kCmdStoreMode:
            put(b, kMode, get(b, kEditMode));
            st.store_mode = 3;  // written in the next cycle
            break;
        case kCmdEditClock:
            put(b, kEditHours, st.clock.hours);
            put(b, kEditMinutes, st.clock.minutes);
            break;
        case kCmdSetClock: {
            const int minutes = get(b, kEditMinutes);
            const int hours = get(b, kEditHours);
            if (minutes >= 0 && minutes <= 59 && hours >= 0 && hours <= 23) {
                // Seconds and milliseconds run on, so the next minute may come early.
                st.clock.minutes = minutes;
                st.clock.hours = hours;
            } else {
                std::fprintf(stderr, "heatcontrol: clock not set: %d:%d is no time of day\n", hours, minutes);
            }
            break;
        }
        // The same command starts the test and, while it runs, ends it.
        case kCmdBurnerTest: st.br_test_time = st.br_test_time == 0 ? kBurnerTestMinutes : 0; break;
        default: break;
    }

    // 14. sensor supervision: with any fault, burner and pumps off
    sensor = get(b, kSensorWord) & ~(kSensFlow | kSensBoiler | kSensOutside | kSensAny);
    // The fault bits were cleared just above and are found afresh each cycle, so a fault goes away
    // with its cause; the blink bit is not in that mask and survives.
    if (!adc_plausible(adc_flow)) sensor |= kSensFlow | kSensAny;
    if (!adc_plausible(adc_boiler)) sensor |= kSensBoiler | kSensAny;
    if (!adc_plausible(adc_outside)) sensor |= kSensOutside | kSensAny;
    put(b, kSensorWord, sensor);
    // Must stay after the last write of s, which would bring the burner and pump bits back.
    if (sensor & kSensAny) put(b, kStatus, get(b, kStatus) & ~(kStBurner | kStFlowPump | kStBoilerPump));
}

void controller_end(zov::SharedBlock& b) {
    put(b, kStatus, 0);
    put(b, kSensorWord, 1);
}

}  // namespace heizung
