// The built-in functions through their table, on a block in plain memory.
#include "engine/builtins/BuiltinFunctions.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace zov {
namespace {

// The numbers are the table's own slot indices, counted from eingabe at 0 to floattoint at 32.
// Inserting or reordering a name shifts those after it and makes the tests call other functions.
enum Slot {
    eingabe = 0, setwert, setbit, resbit, invbit, increment, decrement, copy, increment_to_limit,
    decrement_to_limit, hexinput, tofloat, scale, shiftleft, shiftright, setmaskedwert, copymasked, gettime,
    damping, addint, subint, multint, divint, textinput, strtofloat, logarythem, copyfloat, addfloat, subfloat,
    multfloat, divfloat, floattostr, floattoint,
};

// Call parameters are 32-bit integers, so a float constant travels as its bit pattern: 0.5f goes
// in as 0x3F000000, not as a rounded 0.
std::int32_t bits(float f) { return std::bit_cast<std::int32_t>(f); }

// googletest builds a fresh fixture for each test, so a test starts from a zeroed block and a
// newly filled table, and a clock set in one test does not reach the next.
class Builtins : public ::testing::Test {
protected:
    Builtins() : block(std::make_unique<SharedBlock>()) {
        // Clears padding bytes as well, because unchanged_since compares the whole block byte by
        // byte.
        std::memset(block.get(), 0, sizeof(SharedBlock));
        init_function_table(table);
    }

    // Parameters left out are 0, which is itself a meaningful value to some functions: setwert
    // with a count of 0 still writes one variable.
    void run(int slot, std::int32_t p1 = 0, std::int32_t p2 = 0, std::int32_t p3 = 0, std::int32_t p4 = 0) {
        table.call(slot, block.get(), p1, p2, p3, p4);
    }
    // Direct array access without a range check, so i must lie in 0 to kVariableCount - 1. Indices
    // meant to be out of range go through run instead.
    std::int32_t& var(int i) { return block->vars[i]; }
    float fvar(int i) { return get_fvar(block.get(), i); }
    void setf(int i, float f) { set_fvar(block.get(), i, f); }
    std::string text(int t) { return get_text(block.get(), t); }
    std::unique_ptr<SharedBlock> snapshot() { return std::make_unique<SharedBlock>(*block); }
    // Compares bytes rather than values, so a stray write anywhere in the block shows, in texts
    // and buffers too, and a NaN equals itself.
    bool unchanged_since(const SharedBlock& before) {
        return std::memcmp(&before, block.get(), sizeof(SharedBlock)) == 0;
    }

    // The table is handed this pointer on each call, so the fixture alone owns the block.
    std::unique_ptr<SharedBlock> block;
    BuiltinFunctionTable table;
};

// A digit is appended by multiplying by the base, adding it and keeping the lowest digits. With
// three digits, 42 becomes 427, then 4275 is cut to 275. The hexadecimal version turns 0x2A into
// 0x2AF and keeps 0xAF.
TEST_F(Builtins, DigitEntryKeepsTheLastDigits) {
    var(1) = 42;
    run(eingabe, 1, 3, 7);
    EXPECT_EQ(var(1), 427);
    run(eingabe, 1, 3, 5);
    EXPECT_EQ(var(1), 275);
    var(2) = 0x2A;
    run(hexinput, 2, 2, 0xF);
    EXPECT_EQ(var(2), 0xAF);

    struct Case {
        int slot;
        std::int32_t start, digits, value, expected;
    };
    // The wrapping case in numbers: 999999999 * 10 + 9 is 9999999999, which leaves 1410065407 in
    // 32 bits, and its last nine digits are 410065407. For INT_MIN the product wraps to 0, so only
    // the added INT_MIN is left and its last five digits give -83648.
    const std::vector<Case> cases = {
        {eingabe, -42, 3, 7, -413},                 // the remainder keeps the sign of the value
        {eingabe, 999999999, 9, 9, 410065407},      // 10 * value wraps at 32 bits first
        {eingabe, 123, 0, 4, 0},                    // no digit: nothing is kept
        {eingabe, 123, -3, 4, 0},
        {eingabe, 123, INT_MIN, 4, 0},
        {eingabe, 123456789, 10, 1, 1234567891},    // more digits than 32 bits hold: the whole word
        {eingabe, 1000000000, INT_MAX, 0, 1410065408},
        {eingabe, INT_MIN, 5, INT_MIN, -83648},
        {hexinput, 0x1234567, 7, 8, 0x2345678},
        {hexinput, 0x12345678, 8, 9, 0x23456789},
        {hexinput, 0x55, 0, 1, 0},
        {hexinput, 0x55, -1, 1, 0},
    };
    for (const Case& c : cases) {
        // The result replaces the start value in the same variable, so it has to be set again for
        // each case.
        var(5) = c.start;
        run(c.slot, 5, c.digits, c.value);
        EXPECT_EQ(var(5), c.expected) << "slot " << c.slot << " start " << c.start << " digits " << c.digits;
    }
}

TEST_F(Builtins, SetwertAndCopyStayInsideTheVariables) {
    struct Case {
        int slot;
        std::int32_t p1, p2, p3;
        std::vector<int> touched;  // variables expected to change
    };
    // A count of 0 acts as 1 and a negative count does nothing. Other ranges are clipped at both
    // ends: start -2 with count 4 covers -2 to 1, so only 0 and 1 are written. The INT_MAX rows
    // catch an end index computed in 32 bits.
    const std::vector<Case> cases = {
        {setwert, 10, 7, 0, {10}},
        {setwert, 10, 7, -1, {}},
        {setwert, 10, 7, 3, {10, 11, 12}},
        {setwert, 998, 7, 5, {998, 999}},
        {setwert, -2, 7, 4, {0, 1}},
        {setwert, INT_MAX, 7, INT_MAX, {}},
        {setwert, INT_MIN, 7, INT_MAX, {}},
        {setwert, 1000, 7, 1, {}},
        {copy, 500, 20, 0, {20}},
        {copy, 500, 20, -1, {}},
        {copy, 500, 997, 10, {997, 998, 999}},
        {copy, 500, INT_MAX, 10, {}},
        {copy, 500, -3, 5, {0, 1}},
        {copy, INT_MAX, 0, 2, {0, 1}},  // sources beyond the variables read 0
    };
    for (const Case& c : cases) {
        // Each variable gets its own nonzero value, so a word taken from the wrong source, or a 0
        // read from beyond the variables, can be told apart.
        for (int i = 0; i < kVariableCount; ++i) var(i) = 1000 + i;
        auto expected = snapshot();
        for (int i : c.touched) {
            if (c.slot == setwert) {
                expected->vars[i] = c.p2;
            } else {
                // Needs 64 bits: for source INT_MAX and destination 0, the second word comes from
                // INT_MAX + 1, which would overflow an int. Clipping a destination keeps the
                // pairing: copying 500 to -3 puts variable 503 into variable 0.
                const std::int64_t src = std::int64_t(c.p1) + (i - std::int64_t(c.p2));
                expected->vars[i] = (src >= 0 && src < kVariableCount) ? 1000 + std::int32_t(src) : 0;
            }
        }
        run(c.slot, c.p1, c.p2, c.p3);
        EXPECT_TRUE(unchanged_since(*expected)) << "slot " << c.slot << " p1 " << c.p1 << " p2 " << c.p2 << " n " << c.p3;
    }

    // Ascending order: copying upwards onto itself repeats the first word.
    var(10) = 1;
    var(11) = 2;
    var(12) = 3;
    var(13) = 4;
    // A copy that buffers its source, as memmove does, would leave 1, 2, 3 here.
    run(copy, 10, 11, 3);
    EXPECT_EQ(var(11), 1);
    EXPECT_EQ(var(12), 1);
    EXPECT_EQ(var(13), 1);
}

// Runs each row on v[1] and v[2] and looks at one result variable. The meaning of p3 differs by
// function: addint and subint take it as a variable index, multint and divint as the number
// itself.
TEST_F(Builtins, IntegerArithmeticWrapsAndTruncates) {
    struct Case {
        int slot;
        std::int32_t a, b;  // v[1] and v[2] before
        std::int32_t p1, p2, p3, p4;
        int result;  // variable that holds the result
        std::int32_t expected;
    };
    // In the shifts p4 masks the bits that stay as they are in the destination; the source loses
    // those bits before it is shifted. So -1 with mask 0x0F becomes 0xFFFFFFF0, shifts by 4 to
    // 0xFFFFFF00, and takes 0x0F from the destination: 0xFFFFFF0F. Shift counts use their low five
    // bits, so 36 acts as 4. logarythem is the natural logarithm times a factor, ln 7 * 100 =
    // 194.59 cut to 194, and it saturates where the integer arithmetic wraps.
    const std::vector<Case> cases = {
        {setbit, 0, 0, 1, 3, 0, 0, 1, 8},
        {setbit, 0, 0, 1, 33, 0, 0, 1, 2},  // bit numbers use their low five bits
        {setbit, 0, 0, 1, 31, 0, 0, 1, INT_MIN},
        {resbit, -1, 0, 1, 0, 0, 0, 1, -2},
        {invbit, 5, 0, 1, 2, 0, 0, 1, 1},
        {invbit, 5, 0, 1, -1, 0, 0, 1, INT_MIN + 5},
        {increment, INT_MAX, 0, 1, 1, 0, 0, 1, INT_MIN},
        {decrement, INT_MIN, 0, 1, 1, 0, 0, 1, INT_MAX},
        {decrement, 5, 0, 1, INT_MIN, 0, 0, 1, INT_MIN + 5},
        {decrement_to_limit, 12, 0, 1, 5, 10, 0, 1, 7},
        {decrement_to_limit, 7, 0, 1, 5, 10, 0, 1, 7},
        {scale, 250, 0, 1, 2, 40, 0, 2, 100},
        {scale, -7, 0, 1, 2, 50, 0, 2, -3},
        {scale, INT_MAX, 0, 1, 2, 2, 0, 2, 0},  // -2 / 100
        {shiftleft, 0x0F, int(0xA0000000u), 1, 2, 4, int(0xF0000000u), 2, int(0xA00000F0u)},
        {shiftleft, 0x0F, 0, 1, 2, 36, 0, 2, 0xF0},
        {shiftleft, -1, 0x0F, 1, 2, 4, 0x0F, 2, int(0xFFFFFF0Fu)},
        {shiftright, INT_MIN, 0, 1, 2, 4, 0, 2, int(0xF8000000u)},  // the sign bit is copied in
        {shiftright, INT_MIN, INT_MIN | 0x33, 1, 2, 4, INT_MIN, 2, INT_MIN},
        {shiftright, 0x100, 0, 1, 2, 36, 0xF, 2, 0x10},
        {setmaskedwert, 0x1234, 0, 1, 0xFF00, 0x0F0F, 0, 1, 0x1F30},
        {copymasked, 0x00FF, 0x1200, 1, 2, 0x0F0F, 0, 2, 0x100F},
        {copymasked, 0x1234, 0, 1, 1, -1, 0, 1, 0x1234},  // same source and destination
        {addint, INT_MAX, 1, 3, 1, 2, 0, 3, INT_MIN},
        {subint, INT_MIN, 1, 3, 1, 2, 0, 3, INT_MAX},
        {multint, 0x10000, 0, 3, 1, 0x10000, 0, 3, 0},
        {multint, -3, 0, 3, 1, 7, 0, 3, -21},
        {divint, 7, 0, 3, 1, -2, 0, 3, -3},
        {divint, -7, 0, 3, 1, 2, 0, 3, -3},
        {divint, INT_MIN, 0, 3, 1, -1, 0, 3, INT_MIN},
        {divint, 7, 0, 3, 1, 0, 0, 3, 55},  // no quotient by zero: the destination is kept
        {logarythem, 7, 0, 1, 2, 100, 0, 2, 194},
        {logarythem, 0, 0, 1, 2, 100, 0, 2, 0},
        {logarythem, -50, 0, 1, 2, 100, 0, 2, 0},
        {logarythem, INT_MAX, 0, 1, 2, INT_MAX, 0, 2, INT_MAX},
        {logarythem, INT_MAX, 0, 1, 2, INT_MIN, 0, 2, INT_MIN},
    };
    for (const Case& c : cases) {
        var(1) = c.a;
        var(2) = c.b;
        // A marker that none of the v[3] calculations yields, so the division by zero can show
        // that its destination was left alone.
        var(3) = 55;
        run(c.slot, c.p1, c.p2, c.p3, c.p4);
        EXPECT_EQ(var(c.result), c.expected) << "slot " << c.slot << " a " << c.a << " b " << c.b;
    }

    // The limit is compared before the step, not after it: 8 is below 10, so the full 5 is added
    // and the value passes the limit at 13. The second call finds 13 already beyond it and adds
    // nothing.
    var(1) = 8;
    run(increment_to_limit, 1, 5, 10);
    EXPECT_EQ(var(1), 13);
    run(increment_to_limit, 1, 5, 10);
    EXPECT_EQ(var(1), 13);
}

TEST_F(Builtins, GettimeReadsTheReplaceableClock) {
    LocalTimeOfDay now{15, 47, 23, 456};
    // The lambda holds a reference to now, so assigning a new time below changes the clock without
    // setting the source again.
    table.set_time_source([&] { return now; });
    // Codes 1 to 4 give milliseconds, seconds, minutes and hours; 5 gives the hour on a
    // twelve-hour dial, 15 becoming 3 and midnight 0. Codes outside 1 to 6 store 0 rather than
    // leave the variable alone, which the -1 set before each call makes visible.
    const std::vector<std::pair<std::int32_t, std::int32_t>> codes = {
        {1, 456}, {2, 23}, {3, 47}, {4, 15}, {5, 3}, {6, 39}, {0, 0}, {7, 0}, {-1, 0}};
    for (auto [code, expected] : codes) {
        var(4) = -1;
        run(gettime, 4, code);
        EXPECT_EQ(var(4), expected) << "code " << code;
    }
    now = {12, 59, 0, 0};
    run(gettime, 4, 6);
    EXPECT_EQ(var(4), 11);
    now = {0, 4, 0, 0};
    run(gettime, 4, 5);
    EXPECT_EQ(var(4), 0);

    // Without a source of its own the table reads a real clock, so only the range of the hour can
    // be checked.
    table.set_time_source(nullptr);
    run(gettime, 4, 4);
    EXPECT_GE(var(4), 0);
    EXPECT_LE(var(4), 23);
}

// Parameters are the variable numbers of input, output, float state and time constant. Each call
// moves the state by (input - state) / constant and writes the output from it as an integer.
TEST_F(Builtins, DampingFollowsTheInputAndSnapsWhenClose) {
    // Time constant 0 (and below) acts as 1: the state jumps to the input at once.
    for (std::int32_t t : {0, -5}) {
        var(1) = 100;
        setf(3, 0.0f);
        var(4) = t;
        run(damping, 1, 2, 3, 4);
        EXPECT_EQ(fvar(3), 100.0f);
        EXPECT_EQ(var(2), 100);
    }

    var(1) = 10;
    setf(3, 0.0f);
    var(4) = 2;
    // With input 10 and constant 2 the gap halves on each call. The output is cut down, so 9.84375
    // still gives 9, but at 9.921875 the gap is small enough for the output to take the input, 10.
    // The state itself is not snapped.
    const std::vector<std::pair<float, std::int32_t>> steps = {
        {5.0f, 5}, {7.5f, 7}, {8.75f, 8}, {9.375f, 9}, {9.6875f, 9}, {9.84375f, 9}, {9.921875f, 10}};
    for (auto [state, out] : steps) {
        run(damping, 1, 2, 3, 4);
        EXPECT_EQ(fvar(3), state);
        EXPECT_EQ(var(2), out) << state;
    }

    // A state another process left as NaN or beyond the integer range never breaks the output.
    setf(3, std::numeric_limits<float>::quiet_NaN());
    // Input 10 and constant 2 are still in place from the steps above; with a NaN state the output
    // falls back to the input.
    run(damping, 1, 2, 3, 4);
    EXPECT_EQ(var(2), 10);
    var(1) = 0;
    setf(3, -3e38f);
    var(4) = 2;
    // The state only halves to about -1.5e38, still far below the integer range, so the output is
    // held at INT_MIN.
    run(damping, 1, 2, 3, 4);
    EXPECT_EQ(var(2), INT_MIN);
}

// Float and integer functions share the variables without conversion: 3 * 0.5 is stored as 1.5f,
// whose word reads 0x3FC00000. The values are exact in binary, so plain equality is enough.
TEST_F(Builtins, FloatsGoThroughTheSameWords) {
    var(1) = 3;
    run(tofloat, 1, 2, bits(0.5f));
    EXPECT_EQ(fvar(2), 1.5f);
    EXPECT_EQ(var(2), 0x3FC00000);

    var(5) = 0x7FC00001;  // a NaN with a payload is copied bit for bit
    run(copyfloat, 6, 5);
    // Compared as an integer, because a NaN is unequal even to itself as a float.
    EXPECT_EQ(var(6), 0x7FC00001);

    setf(10, 1.5f);
    setf(11, 2.25f);
    setf(12, 0.0f);
    run(addfloat, 13, 10, 11);
    EXPECT_EQ(fvar(13), 3.75f);
    run(subfloat, 13, 10, 11);
    EXPECT_EQ(fvar(13), -0.75f);
    run(multfloat, 13, 10, 11);
    EXPECT_EQ(fvar(13), 3.375f);
    run(divfloat, 13, 11, 10);
    EXPECT_EQ(fvar(13), 1.5f);
    // Float division by zero stores its infinity or NaN, unlike divint, which keeps the
    // destination.
    run(divfloat, 13, 10, 12);
    EXPECT_TRUE(std::isinf(fvar(13)));
    run(divfloat, 13, 12, 12);
    EXPECT_TRUE(std::isnan(fvar(13)));

    struct Case {
        float value, factor;
        std::int32_t expected;
    };
    // The product is cut towards zero, 7.5 to 7, then held in the integer range, with NaN giving
    // 0. 2147483520 is the largest float below 2^31, so it must come through unchanged while 2^31
    // itself saturates.
    const std::vector<Case> toInt = {
        {2.5f, 3.0f, 7},
        {-2.5f, 1.0f, -2},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0},
        {std::numeric_limits<float>::infinity(), 1.0f, INT_MAX},
        {-std::numeric_limits<float>::infinity(), 1.0f, INT_MIN},
        {3e9f, 1.0f, INT_MAX},
        {1e30f, -1e8f, INT_MIN},
        {2147483648.0f, 1.0f, INT_MAX},
        {-2147483648.0f, 1.0f, INT_MIN},
        {2147483520.0f, 1.0f, 2147483520},
    };
    for (const Case& c : toInt) {
        setf(20, c.value);
        var(21) = 99;
        run(floattoint, 20, 21, bits(c.factor));
        EXPECT_EQ(var(21), c.expected) << c.value << " * " << c.factor;
    }
}

TEST_F(Builtins, TextinputEntersDeletesAndScrolls) {
    struct Case {
        const char* before;
        std::int32_t limit, ch;
        const char* after;
    };
    // Code 127 deletes the last character. At the limit a new character pushes out the first:
    // "ABCDE" with limit 3 is cut to "ABC", then 'X' makes it "BCX".
    const std::vector<Case> cases = {
        {"", 10, 127, ""},
        {"ABC", 3, 'D', "BCD"},
        {"AB", 3, 'C', "ABC"},
        {"ABC", 5, 127, "AB"},
        {"ABCDE", 3, 'X', "BCX"},  // cut to the limit first
        {"ABC", 3, 'D' + 0x100, "BCD"},  // the character is the low byte
        {"ABC", 0, 'D', ""},             // a limit below one holds nothing
        {"ABC", -7, 'D', ""},
        {"ABC", INT_MIN, 127, ""},
    };
    for (const Case& c : cases) {
        set_text(block.get(), 6, "neighbour");
        set_text(block.get(), 5, c.before);
        run(textinput, 5, c.limit, c.ch);
        EXPECT_EQ(text(5), c.after) << c.before << " " << c.limit << " " << c.ch;
        EXPECT_EQ(text(6), "neighbour");
    }

    // A limit beyond the slot is the slot; a slot another process left without NUL too.
    for (std::int32_t limit : {79, 80, 200, INT_MAX}) {
        // Fills all 80 bytes, leaving no NUL. The text counts as 79 characters, loses its first
        // and gains 'b', so 78 'a' remain and the NUL is put back at byte 79.
        std::memset(block->texts[7], 'a', kTextSize);
        set_text(block.get(), 8, "next");
        run(textinput, 7, limit, 'b');
        EXPECT_EQ(text(7), std::string(78, 'a') + "b") << limit;
        EXPECT_EQ(block->texts[7][79], '\0');
        EXPECT_EQ(text(8), "next");
    }
    // Text 19 is the last one, so there is no next text to reveal an overrun; the first buffer's
    // flags are checked instead.
    std::memset(block->texts[19], 'a', kTextSize);
    run(textinput, 19, 500, 'z');
    EXPECT_EQ(block->buffers[0].flags, 0);
    EXPECT_EQ(text(19), std::string(78, 'a') + "z");

    auto before = snapshot();
    for (std::int32_t t : {-1, 20, INT_MAX}) run(textinput, t, 5, 'x');
    EXPECT_TRUE(unchanged_since(*before));
}

TEST_F(Builtins, StrtofloatReadsAtMost79CharactersUnderAnyLocale) {
    struct Case {
        const char* text;
        float factor, expected;
    };
    const std::vector<Case> cases = {
        {"3.25abc", 2.0f, 6.5f}, {"  -1e3", 1.0f, -1000.0f}, {"abc", 5.0f, 0.0f}, {"", 5.0f, 0.0f},
        {"0x10", 1.0f, 16.0f},   {"1e60", 1.0f, std::numeric_limits<float>::infinity()},
    };
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied into a string because a later setlocale call may overwrite the storage behind the
    // returned pointer.
    const std::string keep = previous ? previous : "C";
    // Where this locale is not installed, setlocale returns null and changes nothing, and the
    // cases run under the current locale. Where it is, the decimal sign is a comma and a
    // locale-bound parse of "3.25abc" would stop at 3.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    for (const Case& c : cases) {
        set_text(block.get(), 3, c.text);
        run(strtofloat, 3, 4, bits(c.factor));
        EXPECT_EQ(fvar(4), c.expected) << c.text << (german ? " (de_DE)" : "");
    }

    // Another process left the slot without its NUL; the next slot must not be read on.
    std::memset(block->texts[10], '0', kTextSize);
    block->texts[10][78] = '3';
    block->texts[10][79] = '5';
    set_text(block.get(), 11, "7");
    run(strtofloat, 10, 4, bits(1.0f));
    EXPECT_EQ(fvar(4), 3.0f);

    // A nonzero value first, so the 0 below proves that a missing text still writes its result.
    setf(4, 8.0f);
    run(strtofloat, 20, 4, bits(1.0f));  // no such text: reads as empty
    EXPECT_EQ(fvar(4), 0.0f);

    // And back: the decimal point is a point whatever the locale says.
    setf(30, 3.14159f);
    run(floattostr, 0, 30, 8, 2);
    EXPECT_EQ(text(0), "00003.14");
    // The locale belongs to the whole process, so it would otherwise carry over into later tests.
    std::setlocale(LC_ALL, keep.c_str());
}

TEST_F(Builtins, FloattostrFitsTheSlot) {
    struct Case {
        float value;
        std::int32_t width, precision;
        std::string expected;
    };
    // Positive widths pad with zeros after any sign, but infinity is padded with spaces. Width and
    // precision are held to what 79 characters can carry: width 1000 gives 75 zeros before "3.14".
    // A negative precision counts as 0.
    const std::vector<Case> cases = {
        {3.14159f, 8, 2, "00003.14"},
        {3.14159f, 0, 0, "3"},
        {-2.5f, 7, 1, "-0002.5"},
        {3.14159f, -10, 2, "3.14      "},  // a negative width pads on the right
        {3.14159f, 1000, 2, std::string(75, '0') + "3.14"},
        {3.14159f, INT_MIN, 2, "3.14" + std::string(75, ' ')},
        {3.14159f, 4, -3, "0003"},
        {0.5f, 1, INT_MAX, "0.5" + std::string(76, '0')},
        {std::numeric_limits<float>::infinity(), 5, 1, "  inf"},
    };
    for (const Case& c : cases) {
        // Old content makes a call that writes nothing fail the comparison.
        set_text(block.get(), 19, "old");
        setf(1, c.value);
        run(floattostr, 19, 1, c.width, c.precision);
        EXPECT_EQ(text(19), c.expected) << c.value << " " << c.width << "." << c.precision;
        EXPECT_EQ(block->texts[19][79], '\0');
        EXPECT_EQ(block->buffers[0].flags, 0);
    }
    // 39 digits before the point and 60 after do not fit: the digits past the slot are dropped.
    setf(1, 3e38f);
    // The 79 characters are 39 digits, the point and the first 39 of the 60 decimals.
    run(floattostr, 19, 1, 0, 60);
    const std::string big = text(19);
    EXPECT_EQ(big.size(), 79u);
    EXPECT_EQ(big.find('.'), 39u);
    // Only seven digits are compared, since a float holds about that many and the later ones need
    // not be zeros.
    EXPECT_EQ(big.substr(0, 7), "3000000");

    auto before = snapshot();
    run(floattostr, 20, 1, 5, 1);
    run(floattostr, -1, 1, 5, 1);
    EXPECT_TRUE(unchanged_since(*before));
}

TEST_F(Builtins, IndicesOutsideTheBlockTouchNothing) {
    for (int i = 0; i < kVariableCount; ++i) var(i) = i * 7;
    set_text(block.get(), 0, "t0");
    auto before = snapshot();
    // The first index on either side of the variables, and the two extremes, where adding an
    // offset in 32 bits could wrap back into range.
    const std::vector<std::int32_t> bad = {-1, 1000, INT_MAX, INT_MIN};
    for (int slot = 0; slot < BuiltinFunctionTable::kFunctions; ++slot)
        for (std::int32_t b : bad) run(slot, b, b, b, b);
    EXPECT_TRUE(unchanged_since(*before));
}

TEST_F(Builtins, EmptySlotsAndCallsOutsideTheTableDoNothing) {
    for (int i = 0; i < kVariableCount; ++i) var(i) = i + 1;
    auto before = snapshot();
    // 33 is the first number after floattoint; negative and very large slots must be turned away
    // before the table is indexed.
    for (int slot : {33, 40, 63, 64, -1, 1000, INT_MIN}) run(slot, 1, 2, 3, 4);
    EXPECT_TRUE(unchanged_since(*before));
    // A null block must simply return; there is nothing to compare, so the check is that the test
    // gets past this call.
    table.call(setwert, nullptr, 1, 2, 3, 4);

    // The functions sit in their slots in name order.
    run(increment, 1, 10);
    EXPECT_EQ(var(1), 12);
    run(divint, 1, 1, 4);
    EXPECT_EQ(var(1), 3);
    run(floattoint, 1, 2, bits(1.0f));
    EXPECT_EQ(var(2), 0);  // 3 read as a float is a tiny denormal
}

}  // namespace
}  // namespace zov
