// The arithmetic of the sample programs over blocks built in memory, and the argument helpers.
#include "userprog/carsim/carsim.h"
#include "userprog/setscope/setscope.h"
#include "userprog/davivizad/userargs.h"
#include "userprog/valueshift/valueshift.h"
#include "userprog/wavegen/wavegen.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// make_unique value-initialises the block, and the tests rely on words they do not set reading 0,
// such as the flags of a scope buffer or the frequency input of the sine.
std::unique_ptr<zov::SharedBlock> make_block() { return std::make_unique<zov::SharedBlock>(); }

// Copies the whole object representation, so comparing a copy from before a call with one from
// after it catches a stray write anywhere in the block, not just in the words a test thought of.
std::vector<unsigned char> bytes_of(const zov::SharedBlock& b) {
    const auto* p = reinterpret_cast<const unsigned char*>(&b);
    return {p, p + sizeof b};
}

// ---------------------------------------------------------------- helpers

TEST(UserArgs, ArgToIntReadsLikeAtoiWithoutOverflow) {
    struct Case {
        const char* text;
        int value;
    };
    // The table covers one sign at most ("+-5" gives 0), leading white space, trailing text, and
    // saturation: 2147483648 is one above INT_MAX and must clamp instead of wrapping to a negative
    // index.
    const Case cases[] = {
        {"12", 12},           {"  -7", -7},          {"+5", 5},
        {"3x", 3},            {"x3", 0},             {"", 0},
        {"-", 0},             {"+-5", 0},            {"\t\n42", 42},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN},
        {"99999999999999999999999", INT_MAX}, {"-99999999999", INT_MIN}, {nullptr, 0},
    };
    // Streaming a null char pointer is not allowed, so the failure message swaps in a text for the
    // nullptr case.
    for (const Case& c : cases) EXPECT_EQ(davivizad::arg_to_int(c.text), c.value) << (c.text ? c.text : "(null)");
}

// A plain cast from double to int is undefined for NaN and for values outside the int range, hence
// the fixed results: 0 for NaN, and the nearest limit for 1e20, -1e20 and infinity.
TEST(UserArgs, TruncToIntTowardZeroAndSafe) {
    EXPECT_EQ(davivizad::trunc_to_int(2.9), 2);
    EXPECT_EQ(davivizad::trunc_to_int(-2.9), -2);
    EXPECT_EQ(davivizad::trunc_to_int(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(davivizad::trunc_to_int(1e20), INT_MAX);
    EXPECT_EQ(davivizad::trunc_to_int(-1e20), INT_MIN);
    EXPECT_EQ(davivizad::trunc_to_int(std::numeric_limits<double>::infinity()), INT_MAX);
}

// The arguments are the first index and the count. 996 with 4 covers 996 to 999, the last
// variable, while 997 would need index 1000. INT_MAX with 4 must be refused without the sum
// overflowing, and an empty range does not count as fitting.
TEST(UserArgs, VariableRangesMustLieInsideTheBlock) {
    EXPECT_TRUE(davivizad::vars_fit(0, 4));
    EXPECT_TRUE(davivizad::vars_fit(996, 4));
    EXPECT_FALSE(davivizad::vars_fit(997, 4));
    EXPECT_FALSE(davivizad::vars_fit(-1, 4));
    EXPECT_FALSE(davivizad::vars_fit(INT_MAX, 4));
    EXPECT_TRUE(davivizad::vars_fit(999, 1));
    EXPECT_FALSE(davivizad::vars_fit(0, 0));
}

// ---------------------------------------------------------------- scopefill

constexpr int kBase = 40;
// None of the curves below produces this value, so a sample still holding it was not written,
// which a 0 could not show.
constexpr std::int32_t kSentinel = 0x5A5A;

// Sets up one scope program in memory: its four parameters lie at variables 40 to 43 as mode,
// buffer number, n and a. The state lives beside the block because phase and step must carry over
// from one cycle to the next.
struct ScopeFixture {
    std::unique_ptr<zov::SharedBlock> block = make_block();
    setscope::ScopeState state;

    // Every buffer is filled with the sentinel, not just the chosen one, so that a curve landing
    // in the wrong buffer is noticed.
    ScopeFixture(int mode, int buffer, int n, int a) {
        zov::SharedBlock& b = *block;
        b.vars[kBase] = mode;
        b.vars[kBase + 1] = buffer;
        b.vars[kBase + 2] = n;
        b.vars[kBase + 3] = a;
        for (auto& buf : b.buffers)
            for (auto& s : buf.samples) s = kSentinel;
    }
    // k is used as a plain index here; the masking of the buffer number happens only in the code
    // under test.
    zov::DataBuffer& buf(int k) { return block->buffers[k]; }
    void cycle() { setscope::scope_cycle(*block, kBase, state); }
};

// The expected curve is a function of the sample index alone, so each row states its shape
// independently of how scope_cycle builds it.
struct PatternCase {
    const char* what;
    int mode, n, a;
    std::function<std::int32_t(int j)> expected;
};

TEST(ScopeFill, PatternModesFillSamples0To996) {
    // In the square wave each level lasts n + 1 samples: n = 2 gives 7 for samples 0 to 2 and 0
    // for 3 to 5. Narrow pulses are 10 samples high with a gap of n + 1, so n = 2 repeats every
    // 13. Wide pulses are n + 1 high with a gap of 10, so n = 1 repeats every 12. The extreme rows
    // guard n + 1 against overflow and against a zero divisor.
    const PatternCase cases[] = {
        {"square n=0", 0, 0, 100, [](int j) { return j % 2 == 0 ? 100 : 0; }},
        {"square n=2", 0, 2, 7, [](int j) { return (j / 3) % 2 == 0 ? 7 : 0; }},
        {"square with negative n ends like n=0", 0, -5, 9, [](int j) { return j % 2 == 0 ? 9 : 0; }},
        {"square with the largest n", 0, INT_MAX, 3, [](int) { return 3; }},
        {"narrow pulses", 1, 2, 9, [](int j) { return j % 13 < 10 ? 9 : 0; }},
        {"narrow pulses without gaps", 1, -4, 9, [](int) { return 9; }},
        {"wide pulses", 2, 1, -6, [](int j) { return j % 12 < 2 ? -6 : 0; }},
        {"wide pulses without pulse", 2, -1, 5, [](int) { return 0; }},
        {"staircase n=3", 5, 3, 0, [](int j) { return j / 3; }},
        {"staircase n=1", 5, 1, 0, [](int j) { return j; }},
        {"staircase n<=1", 5, -8, 0, [](int j) { return j; }},
        {"moving sine n=-1 is flat", 4, -1, 1000, [](int) { return 0; }},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScopeFixture f(c.mode, 2, c.n, c.a);
        f.cycle();
        // ASSERT ends the test at the first wrong sample, which avoids hundreds of follow-up
        // failures from one wrong curve.
        for (int j = 0; j < setscope::kWrittenSamples; ++j) ASSERT_EQ(f.buf(2).samples[j], c.expected(j)) << "sample " << j;
        // The samples behind the written range must survive, since the curve does not fill the
        // buffer to its end.
        for (int j = setscope::kWrittenSamples; j < zov::kBufferSamples; ++j) EXPECT_EQ(f.buf(2).samples[j], kSentinel);
        for (int k : {0, 1, 3}) EXPECT_EQ(f.buf(k).samples[0], kSentinel);
    }
}

TEST(ScopeFill, BufferNumberIsMaskedAndWrittenBack) {
    // Only the low two bits choose the buffer: 6 is binary 110, and 110 AND 011 gives 2. For -1
    // all bits are set, so the result is 3. The reduced number replaces the one in the variable.
    ScopeFixture f(5, 6, 1, 0);
    f.cycle();
    EXPECT_EQ(f.block->vars[kBase + 1], 2);
    EXPECT_EQ(f.buf(2).samples[5], 5);
    EXPECT_EQ(f.buf(0).samples[5], kSentinel);

    ScopeFixture g(5, -1, 1, 0);
    g.cycle();
    EXPECT_EQ(g.block->vars[kBase + 1], 3);
    EXPECT_EQ(g.buf(3).samples[5], 5);
}

TEST(ScopeFill, UnknownModeOnlyMirrorsTheHeaderWords) {
    // Variables 300 and 301 receive the flags of buffers 0 and 1, and 302 and 303 their trigger
    // levels. This happens even when the mode draws no curve.
    ScopeFixture f(7, 0, 0, 100);
    f.buf(0).flags = 0x102;
    f.buf(1).flags = 0x4;
    f.buf(0).triggerLevel = 17;
    f.buf(1).triggerLevel = -3;
    f.buf(0).flags |= 0x2;  // external trigger: not acted on without a curve
    f.cycle();
    EXPECT_EQ(f.buf(0).samples[0], kSentinel);
    EXPECT_EQ(f.buf(0).flags, 0x102);
    EXPECT_EQ(f.block->vars[300], 0x102);
    EXPECT_EQ(f.block->vars[301], 0x4);
    EXPECT_EQ(f.block->vars[302], 17);
    EXPECT_EQ(f.block->vars[303], -3);
}

TEST(ScopeFill, ExternalTriggerGetsDataReady) {
    // Mode 3 is left out because it searches for its own trigger and is tested separately below.
    for (int mode : {0, 1, 2, 4, 5}) {
        ScopeFixture f(mode, 1, 2, 50);
        f.buf(1).flags = 0x2;
        f.cycle();
        // The ready bit 0x10 joins the external trigger bit 0x2, giving 0x12. The mirrored word
        // must show the same value, so the mirroring has to come after the bit is set.
        EXPECT_EQ(f.buf(1).flags, 0x12) << "mode " << mode;
        EXPECT_EQ(f.block->vars[301], 0x12) << "mode " << mode;

        // Without the external trigger bit the same curve must leave the flags alone.
        ScopeFixture g(mode, 1, 2, 50);
        g.cycle();
        EXPECT_EQ(g.buf(1).flags, 0) << "mode " << mode;
    }
}

TEST(ScopeFill, MovingSineStepsOnePerCycleAndRepeatsAfter91) {
    ScopeFixture f(4, 0, 9, 1000);
    f.cycle();
    const std::vector<std::int32_t> first(f.buf(0).samples, f.buf(0).samples + setscope::kWrittenSamples);
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[15], 997);  // sin((15 + 0) / (9 + 1) radians) = 0.99749
    f.cycle();
    // Each cycle shifts the curve by one sample, so sample j now equals the earlier sample j + 1.
    // The last sample has no earlier counterpart and is left out.
    for (int j = 0; j + 1 < setscope::kWrittenSamples; ++j) ASSERT_EQ(f.buf(0).samples[j], first[j + 1]) << j;
    // Two cycles have run, and these 90 make 92. The last one is therefore 91 steps after the
    // first and must repeat it exactly.
    for (int i = 2; i <= 91; ++i) f.cycle();
    EXPECT_EQ(std::vector<std::int32_t>(f.buf(0).samples, f.buf(0).samples + setscope::kWrittenSamples), first);
}

// Repeats the calculation in single precision and cuts toward zero. Near a whole number a double
// result could be cut to a neighbouring value.
std::int32_t sine_at(float degrees, int a) {
    return davivizad::trunc_to_int(std::sin(degrees * 0.01745329252777778f) * static_cast<float>(a));
}

TEST(ScopeFill, TriggeredSineStartsAfterARisingCrossing) {
    ScopeFixture f(3, 0, 1, 1000);  // 1 degree per sample
    f.buf(0).flags = 0x4;           // positive edge, level 0
    f.state.phase = 200.0f;         // below the level: the first rise through 0 is at 360 -> 1 degree
    f.cycle();
    EXPECT_EQ(f.buf(0).flags & zov::kBufferDataReady, zov::kBufferDataReady);
    // 359 -> -17, 0 -> 0 (not above the level), 1 -> 17 crosses; the capture begins with 2 degrees.
    // sin 2 = 0.034899, sin 3 = 0.052336, sin 359 = -0.017452, sin 278 = -0.990268: cut toward zero.
    EXPECT_EQ(f.buf(0).samples[0], 34);
    // Sample i stands for 2 + i degrees: sample 357 is 359 degrees, and sample 996 is 998 degrees,
    // which is 278 after two full turns.
    EXPECT_EQ(f.buf(0).samples[1], 52);
    EXPECT_EQ(f.buf(0).samples[357], -17);
    EXPECT_EQ(f.buf(0).samples[358], 0);  // phase back to 0 at 360
    EXPECT_EQ(f.buf(0).samples[996], -990);
    EXPECT_EQ(f.buf(0).samples[997], kSentinel);
    EXPECT_EQ(f.block->vars[300], f.buf(0).flags);

    // While the scope has not taken the capture, nothing is written.
    const std::vector<unsigned char> before = bytes_of(*f.block);
    // The phase must stand still as well, otherwise waiting for the scope would shift the next
    // capture.
    const float phase = f.state.phase;
    f.cycle();
    EXPECT_EQ(bytes_of(*f.block), before);
    EXPECT_EQ(f.state.phase, phase);
}

TEST(ScopeFill, TriggeredSineFallingEdgeAndNoCrossing) {
    ScopeFixture f(3, 0, 1, 1000);
    f.buf(0).flags = 0x8;  // negative edge, level 0; the rise at 0 degrees does not count
    f.cycle();
    // 179 -> 17, 180 -> 0 (not below the level), 181 -> -17 crosses; the capture begins with 182.
    EXPECT_NE(f.buf(0).flags & zov::kBufferDataReady, 0);
    EXPECT_EQ(f.buf(0).samples[0], -34);  // sin 182 = -0.034899
    // 182 + 88 is 270 degrees. The helper is used because float rounding may leave the peak just
    // short of -1000, which would be cut to -999.
    EXPECT_EQ(f.buf(0).samples[88], sine_at(270.0f, 1000));

    // A level the sine never reaches: no capture, and the next cycle goes on from the reached phase.
    ScopeFixture g(3, 0, 1, 100);
    // With amplitude 100 a level of 5000 is out of reach, so the search must give up within the
    // cycle instead of running on.
    g.buf(0).flags = 0x4;
    g.buf(0).triggerLevel = 5000;
    g.cycle();
    EXPECT_EQ(g.buf(0).flags & zov::kBufferDataReady, 0);
    const float phase = g.state.phase;
    EXPECT_GT(phase, 0.0f);
    g.cycle();
    // Samples are still written without a trigger, beginning at the phase where the last cycle
    // stopped.
    EXPECT_EQ(g.buf(0).samples[0], sine_at(phase, 100));
}

TEST(ScopeFill, TriggeredSineWithoutEdgeStartsAtZeroEachCycle) {
    ScopeFixture f(3, 0, 3, 1000);  // 2 degrees per sample
    f.buf(0).flags = 0x2;           // external trigger only
    // This phase must be ignored: starting from it, sample 0 would be 974 (sin 77 = 0.974) instead
    // of 0.
    f.state.phase = 77.0f;
    f.cycle();
    EXPECT_EQ(f.buf(0).samples[0], 0);
    EXPECT_EQ(f.buf(0).samples[45], 1000);  // 90 degrees
    EXPECT_EQ(f.buf(0).samples[996], -207);  // 1992 degrees, not wrapped: sin 192 = -0.207912
    EXPECT_EQ(f.buf(0).flags, 0x12);
}

TEST(ScopeFill, BaseOutsideTheBlockDoesNothing) {
    // The program needs four variables from the base on, so 997 is the first base too high.
    // INT_MAX checks that the range test itself does not overflow.
    for (int base : {-1, 997, INT_MAX}) {
        auto block = make_block();
        setscope::ScopeState state;
        const std::vector<unsigned char> before = bytes_of(*block);
        EXPECT_FALSE(setscope::base_fits(base));
        setscope::scope_cycle(*block, base, state);
        EXPECT_EQ(bytes_of(*block), before) << base;
    }
    EXPECT_TRUE(setscope::base_fits(0));
    EXPECT_TRUE(setscope::base_fits(996));
}

// ---------------------------------------------------------------- sinegen

TEST(SineGen, FollowsFrequencyAmplitudeAndOffset) {
    auto block = make_block();
    wavegen::SineState state;
    block->vars[kBase + 2] = 1000;  // amplitude
    block->vars[kBase + 3] = -5;    // offset
    std::vector<int> out;
    // The output is taken before the angle advances, so out[i] belongs to i / 2 degrees. 721
    // rounds are needed to reach index 720, one full turn after index 0.
    for (int i = 0; i < 721; ++i) {  // input 0: half a degree per cycle
        wavegen::sine_cycle(*block, kBase, state);
        out.push_back(block->vars[kBase]);
    }
    EXPECT_EQ(out[0], -5);
    EXPECT_EQ(out[180], 995);           // 90 degrees
    EXPECT_EQ(out[540], -1005);         // 270 degrees
    EXPECT_EQ(out[720], -5);            // a full turn later

    wavegen::SineState fast;
    // The step is input / 200 + 0.5, here 1.5 degrees, and 60 steps make 90. That angle is output
    // only by the following cycle.
    block->vars[kBase + 1] = 200;  // 1 + 0.5 degrees per cycle
    for (int i = 0; i < 60; ++i) wavegen::sine_cycle(*block, kBase, fast);
    EXPECT_FLOAT_EQ(fast.winkel, 90.0f);
    wavegen::sine_cycle(*block, kBase, fast);
    EXPECT_EQ(block->vars[kBase], 995);
}

TEST(SineGen, AngleStaysInOneTurnAndExtremesDoNotOverflow) {
    auto block = make_block();
    wavegen::SineState state;
    state.winkel = 359.5f;
    wavegen::sine_cycle(*block, 0, state);
    // 359.5 + 0.5 is exactly 360, which must already count as 0.
    EXPECT_FLOAT_EQ(state.winkel, 0.0f);

    block->vars[1] = -1000;  // -5 + 0.5 degrees per cycle
    wavegen::sine_cycle(*block, 0, state);
    // From 0 a step of -4.5 goes below zero and has to come back as 355.5.
    EXPECT_FLOAT_EQ(state.winkel, 355.5f);

    // This input steps by more than ten million degrees per cycle, so taking off a single turn
    // would not bring the angle back into range.
    block->vars[1] = INT_MAX;
    for (int i = 0; i < 1000; ++i) {
        wavegen::sine_cycle(*block, 0, state);
        ASSERT_GE(state.winkel, 0.0f);
        ASSERT_LT(state.winkel, 360.0f);
    }

    state.winkel = 90.0f;
    block->vars[2] = INT_MAX;
    block->vars[3] = INT_MAX;
    wavegen::sine_cycle(*block, 0, state);
    // At 90 degrees amplitude and offset add up to about twice INT_MAX, so the sum must be clamped
    // before it becomes an int.
    EXPECT_EQ(block->vars[0], INT_MAX);
}

TEST(SineGen, BaseOutsideTheBlockDoesNothing) {
    for (int base : {-1, 997, INT_MIN}) {
        auto block = make_block();
        wavegen::SineState state;
        const std::vector<unsigned char> before = bytes_of(*block);
        EXPECT_FALSE(wavegen::base_fits(base));
        wavegen::sine_cycle(*block, base, state);
        EXPECT_EQ(bytes_of(*block), before);
    }
}

// ---------------------------------------------------------------- bitmask

TEST(BitMask, LowBits) {
    struct Case {
        std::int32_t c, mask;
    };
    // A count c sets the c lowest bits: 4 gives 15. From 32 on all bits are set, giving -1;
    // shifting a 32-bit value by 32 would be undefined, so that case cannot come from the shift
    // itself. Negative counts give 0.
    const Case cases[] = {{-3, 0}, {0, 0}, {1, 1}, {4, 15}, {30, 0x3FFFFFFF}, {31, 0x7FFFFFFF},
                          {32, -1}, {40, -1}, {INT_MIN, 0}, {INT_MAX, -1}};
    for (const Case& c : cases) EXPECT_EQ(valueshift::low_bits(c.c), c.mask) << c.c;
}

TEST(BitMask, CycleWritesDestinationOnlyForValidIndices) {
    auto block = make_block();
    block->vars[10] = 4;
    valueshift::shift_cycle(*block, 10, 999);
    EXPECT_EQ(block->vars[999], 15);
    // The source must be read before the destination is written: the 4 in variable 10 becomes 15
    // in place.
    valueshift::shift_cycle(*block, 10, 10);  // source and destination may be the same
    EXPECT_EQ(block->vars[10], 15);

    const std::vector<unsigned char> before = bytes_of(*block);
    // Index 1000 is one past the last variable. A bad destination and a bad source are each tried
    // with a valid partner, so neither check can hide behind the other.
    valueshift::shift_cycle(*block, 10, 1000);
    valueshift::shift_cycle(*block, -1, 5);
    EXPECT_EQ(bytes_of(*block), before);
}

// ---------------------------------------------------------------- vehiclesim

struct Car {
    std::unique_ptr<zov::SharedBlock> block = make_block();
    carsim::CarState state;
    Car() {
        // Filling the variables with a non-zero pattern first makes it visible which ones the
        // defaults reset and which they leave alone.
        for (int& v : block->vars) v = 0x1234;
        carsim::car_setdefault(*block, state);
    }
    int& v(int i) { return block->vars[i]; }
    void cycle() { carsim::car_cycle(*block, state); }
};

TEST(VehicleSim, DefaultsResetTheDashboard) {
    Car car;
    for (int i : {10, 11, 14, 20, 21, 22, 23, 24}) EXPECT_EQ(car.v(i), 0) << i;
    EXPECT_EQ(car.v(12), 80);
    EXPECT_EQ(car.v(13), 0x1234);  // the lamp word is left to the application
    // Variables 9 and 25 border the dashboard words and must not be touched.
    EXPECT_EQ(car.v(9), 0x1234);
    EXPECT_EQ(car.v(25), 0x1234);
}

TEST(VehicleSim, FirstGearSettlesAtTheDemand) {
    Car car;
    car.v(10) = 1;
    int last_engine = 0;
    for (int i = 0; i < 1500; ++i) {
        car.v(22) = 1000;  // the application holds the demand (above 800 the idle rule would reset it)
        car.cycle();
        // The engine speed may never fall while it approaches the demand; an overshoot would have
        // to come back down and so fail here.
        ASSERT_GE(car.v(21), last_engine) << "engine speed overshoots at cycle " << i;
        last_engine = car.v(21);
    }
    EXPECT_NEAR(car.state.DrzOut, 1000.0f, 0.01f);
    EXPECT_NEAR(car.state.SpeedOut, 10.0f, 0.01f);
    // Outputs are truncated: the last fraction below 1000 and 10 still shows as 999 and 9.
    EXPECT_GE(car.v(21), 999);
    EXPECT_LE(car.v(21), 1000);
    EXPECT_GE(car.v(20), 9);
    EXPECT_LE(car.v(20), 10);
}

TEST(VehicleSim, NeutralFollowsTheDemandAlone) {
    Car car;
    car.v(22) = 700;
    car.cycle();
    // 5 % of the 700 demanded gives 35 after one cycle, starting from standstill.
    EXPECT_FLOAT_EQ(car.state.DrzOut, 35.0f);               // 5 % of the way
    EXPECT_FLOAT_EQ(car.state.SpeedOut, 0.00007f);  // 35 / 10000 * 0.02
    EXPECT_EQ(car.v(21), 35);
    EXPECT_EQ(car.v(22), 700);
}

TEST(VehicleSim, GearOutsideTheTableIsNeutral) {
    for (int gear : {-1, 8, 1000, INT_MIN}) {
        Car neutral, odd;
        odd.v(10) = gear;
        for (int i = 0; i < 50; ++i) {
            // The demand is set anew for both cars in each cycle and stays below the 800 limit, so
            // the gear is the only difference between them.
            neutral.v(22) = odd.v(22) = 600;
            neutral.cycle();
            odd.cycle();
        }
        EXPECT_EQ(odd.state.gang, 0) << gear;
        // Exact comparison of floats is fine here, as both cars must go through identical
        // arithmetic.
        EXPECT_EQ(odd.state.DrzOut, neutral.state.DrzOut) << gear;
        EXPECT_EQ(odd.state.SpeedOut, neutral.state.SpeedOut) << gear;
    }
}

TEST(VehicleSim, IndicatorBlinksWithPeriod8) {
    Car car;
    car.v(14) = 4;
    car.v(13) = 0x8 | 0x3;  // a stale lamp 3 and two foreign bits
    std::string lamp;
    for (int i = 0; i < 16; ++i) {
        car.cycle();
        lamp += (car.v(13) & 0x4) ? '1' : '0';
        // The stale bit has to vanish in the very first cycle, while the two low bits belong to
        // others and must survive each update.
        ASSERT_EQ(car.v(13) & 0x8, 0);
        ASSERT_EQ(car.v(13) & 0x3, 0x3);
    }
    // The lamp is lit in cycles 4 to 7 of each group of 8.
    EXPECT_EQ(lamp, "0001111000011110");
}

TEST(VehicleSim, CounterStepsEvery8Cycles) {
    struct Case {
        int counter_before, engine_demand_gear;
        int counter_after;
    };
    // Engine below 5001: count up to 50 and fall back to 0 above it; at 5001 and more keep counting.
    const Case cases[] = {{0, 0, 1}, {49, 0, 50}, {50, 0, 50}, {51, 0, 0}, {49, 1, 51}, {60, 1, 61}, {INT_MAX, 1, INT_MAX}};
    for (const Case& c : cases) {
        Car car;
        car.v(11) = c.counter_before;
        if (c.engine_demand_gear) {
            car.v(24) = 1;  // cruise on, so the high demand is not reset
            car.v(23) = INT_MAX;
            // Starting from 0 at 5 % per cycle, the engine would reach only about 3029 in 8 cycles
            // and never pass 5001, so the speed is preset.
            car.state.DrzOut = 9000.0f;  // in neutral the engine stays near 9000
        }
        for (int i = 0; i < 8; ++i) {
            // The demand is rewritten before each cycle because cruise control changes it.
            if (c.engine_demand_gear) car.v(22) = 9000;
            car.cycle();
        }
        EXPECT_EQ(car.v(11), c.counter_after) << c.counter_before;
    }
}

TEST(VehicleSim, CruiseControl) {
    {
        Car car;  // off: a demand above 800 becomes -49 in the same cycle
        car.v(22) = 900;
        car.cycle();
        EXPECT_EQ(car.v(22), -49);
        // 800 itself is still allowed; only a higher demand is reset.
        car.v(22) = 800;
        car.cycle();
        EXPECT_EQ(car.v(22), 800);
    }
    {
        Car car;  // on and slower than the set speed: the demand grows by half the gap
        car.v(24) = 1;
        car.v(23) = 50;
        car.v(22) = 1000;
        car.cycle();
        // DrzOut = 50 after the first step; h = (1000 - 50) / 2
        EXPECT_EQ(car.v(22), 1000 + 475);
    }
    {
        Car car;  // on and at or above the set speed: the demand shrinks
        car.v(24) = 1;
        // The car has barely moved after one cycle, yet a set speed of 0 already counts as
        // reached, so half the gap is taken off: 1000 - 475 = 525.
        car.v(23) = 0;
        car.v(22) = 1000;
        car.cycle();
        EXPECT_EQ(car.v(22), 1000 - 475);
    }
    {
        Car car;  // the demand cannot overflow
        car.v(24) = 1;
        car.v(23) = INT_MAX;
        // Half the gap is about 0.475 times INT_MAX; added to a demand of INT_MAX it would
        // overflow, so the result must stop at the limit.
        car.v(22) = INT_MAX;
        car.cycle();
        EXPECT_EQ(car.v(22), INT_MAX);
    }
}

}  // namespace
