/*
 * Holds the numbered functions that work on the variables and texts of the shared block.
 * init_function_table() puts them into the table's slots, and call() packs the block, four
 * parameters and the clock into a BuiltinCall for the chosen slot. Whether a parameter is a
 * variable index, a constant or the bits of a float differs between functions. Results go back
 * into the block, and so does what a function needs next time, such as the damping state.
 */
#include "engine/builtins/BuiltinFunctions.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <locale.h>
#include <string>

namespace zov {

namespace {

using u32 = std::uint32_t;
using i32 = std::int32_t;
using i64 = std::int64_t;

// Word arithmetic wraps at 32 bits: it is done unsigned and read back as signed.
inline u32 u(i32 x) { return static_cast<u32>(x); }
inline i32 s(u32 x) { return static_cast<i32>(x); }

inline i32 v(const BuiltinCall& c, i32 i) { return get_var(&c.block, i); }
inline void setv(const BuiltinCall& c, i32 i, i32 value) { set_var(&c.block, i, value); }
inline float f(const BuiltinCall& c, i32 i) { return get_fvar(&c.block, i); }
inline void setf(const BuiltinCall& c, i32 i, float value) { set_fvar(&c.block, i, value); }
// Float constants travel as the bits of an integer parameter: 1065353216 stands for 1.0, while a
// plain 1 would be a tiny fraction.
inline float p3_as_float(const BuiltinCall& c) { return std::bit_cast<float>(c.p3); }

// Numbers in shared texts are read and written the same under any locale.
locale_t c_locale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Entry of one digit: the value keeps its last `digits` digits. Fewer than one digit keeps
// nothing; more than fit in 32 bits keep the whole wrapped word.
void digit_entry(const BuiltinCall& c, i32 base, i32 maxDigits) {
    // The new digit goes in at the right: 123 with digit 4 in base 10 gives 1234, and with p2 = 3
    // the remainder by 1000 leaves 234.
    const i32 shifted = s(u(v(c, c.p1)) * u(base) + u(c.p3));
    if (c.p2 < 1) {
        setv(c, c.p1, 0);
        return;
    }
    if (c.p2 > maxDigits) {
        setv(c, c.p1, shifted);
        return;
    }
    // maxDigits keeps this product inside 32 bits: 10^9 and 16^7 fit, one power more does not.
    i32 modulus = 1;
    for (i32 k = 0; k < c.p2; ++k) modulus *= base;
    setv(c, c.p1, shifted % modulus);
}

// "number" 0 means one; negative means none.
i64 count_of(i32 number) { return number == 0 ? 1 : number; }

void fn_empty(const BuiltinCall&) {}

void fn_eingabe(const BuiltinCall& c) { digit_entry(c, 10, 9); }

void fn_setwert(const BuiltinCall& c) {
    const i64 n = count_of(c.p3);
    // The range is cut to the variables there are: p1 = -2 with 5 values writes 0, 1 and 2. A
    // negative number puts last below first, so nothing is written.
    const i64 first = std::max<i64>(c.p1, 0);
    const i64 last = std::min<i64>(i64(c.p1) + n - 1, kVariableCount - 1);
    for (i64 i = first; i <= last; ++i) setv(c, i32(i), c.p2);
}

void fn_setbit(const BuiltinCall& c) { setv(c, c.p1, s(u(v(c, c.p1)) | (1u << (c.p2 & 31)))); }
void fn_resbit(const BuiltinCall& c) { setv(c, c.p1, s(u(v(c, c.p1)) & ~(1u << (c.p2 & 31)))); }
void fn_invbit(const BuiltinCall& c) { setv(c, c.p1, s(u(v(c, c.p1)) ^ (1u << (c.p2 & 31)))); }
void fn_increment(const BuiltinCall& c) { setv(c, c.p1, s(u(v(c, c.p1)) + u(c.p2))); }
void fn_decrement(const BuiltinCall& c) { setv(c, c.p1, s(u(v(c, c.p1)) - u(c.p2))); }

void fn_copy(const BuiltinCall& c) {
    // Ascending, one word at a time: an overlapping copy upwards repeats the first words.
    const i64 n = count_of(c.p3);
    // Cuts the run where the destination leaves the variables; a source outside them reads as 0.
    // With p1 = 10, p2 = -1 and three words, variables 0 and 1 receive the values of 11 and 12.
    const i64 first = std::max<i64>(0, -i64(c.p2));
    const i64 last = std::min<i64>(n - 1, kVariableCount - 1 - i64(c.p2));
    for (i64 k = first; k <= last; ++k) {
        const i64 src = i64(c.p1) + k;
        const i32 value = (src >= 0 && src < kVariableCount) ? v(c, i32(src)) : 0;
        setv(c, i32(i64(c.p2) + k), value);
    }
}

// The limit is compared before the step and the sum is not cut: 9 with step 5 and limit 10 becomes
// 14 and then stays.
void fn_increment_to_limit(const BuiltinCall& c) {
    const i32 x = v(c, c.p1);
    if (x < c.p3) setv(c, c.p1, s(u(x) + u(c.p2)));
}

void fn_decrement_to_limit(const BuiltinCall& c) {
    const i32 x = v(c, c.p1);
    if (x > c.p3) setv(c, c.p1, s(u(x) - u(c.p2)));
}

void fn_hexinput(const BuiltinCall& c) { digit_entry(c, 16, 7); }

void fn_tofloat(const BuiltinCall& c) { setf(c, c.p2, static_cast<float>(v(c, c.p1)) * p3_as_float(c)); }

// p3 is a percentage: 50 of 30 gives 1500 / 100 = 15. The product wraps before the division.
void fn_scale(const BuiltinCall& c) { setv(c, c.p2, s(u(c.p3) * u(v(c, c.p1))) / 100); }

// Ones in p4 mark destination bits that stay: source 3, shift 2 and mask 0xFFFFFF00 put 0x0C in
// the low byte and leave the rest. Masking again after the shift stops bits that moved into the
// kept part.
void fn_shiftleft(const BuiltinCall& c) {
    const u32 mask = u(c.p4);
    const u32 moved = ((u(v(c, c.p1)) & ~mask) << (c.p3 & 31)) & ~mask;
    setv(c, c.p2, s((u(v(c, c.p2)) & mask) | moved));
}

void fn_shiftright(const BuiltinCall& c) {
    const u32 mask = u(c.p4);
    // Shifts as signed, so bit 31, when the mask lets it through, is copied in from the left: with
    // mask 0, -8 by 1 gives -4.
    const u32 moved = u(s(u(v(c, c.p1)) & ~mask) >> (c.p3 & 31)) & ~mask;
    setv(c, c.p2, s((u(v(c, c.p2)) & mask) | moved));
}

// Here ones in p3 mark the bits to replace, the opposite sense of the shift masks.
void fn_setmaskedwert(const BuiltinCall& c) {
    setv(c, c.p1, s((u(c.p2) & u(c.p3)) | (u(v(c, c.p1)) & ~u(c.p3))));
}

void fn_copymasked(const BuiltinCall& c) {
    const u32 src = u(v(c, c.p1));
    const u32 dst = u(v(c, c.p2));
    setv(c, c.p2, s((dst & ~u(c.p3)) | (src & u(c.p3))));
}

void fn_gettime(const BuiltinCall& c) {
    const LocalTimeOfDay t = c.now ? c.now() : system_time_of_day();
    const int dial = t.hour > 11 ? t.hour - 12 : t.hour;
    i32 value = 0;
    switch (c.p2) {
        case 1: value = t.millisecond; break;
        case 2: value = t.second; break;
        case 3: value = t.minute; break;
        case 4: value = t.hour; break;
        case 5: value = dial; break;
        case 6: value = dial * 10 + t.minute / 5; break;
        default: value = 0; break;
    }
    setv(c, c.p1, value);
}

void fn_damping(const BuiltinCall& c) {
    const float T = static_cast<float>(std::max<i32>(v(c, c.p4), 1));
    const float d = static_cast<float>(v(c, c.p1)) - f(c, c.p3);
    // Each call closes 1/T of the gap: from 0 towards 100 with T = 4 the state goes to 25, then
    // 43.75. Kept as a float, it gathers small steps that the integer output would drop. T is at
    // least 1, which rules out a division by zero.
    const float state = f(c, c.p3) + d / T;
    setf(c, c.p3, state);
    // Within 0.2 of the input the output snaps to it.
    if (double(d) > 0.2 || double(d) < -0.2)
        setv(c, c.p2, float_to_int_clamped(state));
    else
        setv(c, c.p2, v(c, c.p1));
}

void fn_addint(const BuiltinCall& c) { setv(c, c.p1, s(u(v(c, c.p2)) + u(v(c, c.p3)))); }
void fn_subint(const BuiltinCall& c) { setv(c, c.p1, s(u(v(c, c.p2)) - u(v(c, c.p3)))); }
// p3 is the factor itself, not an index as in the two functions above.
void fn_multint(const BuiltinCall& c) { setv(c, c.p1, s(u(v(c, c.p2)) * u(c.p3))); }

void fn_divint(const BuiltinCall& c) {
    // No quotient by zero: the destination keeps its value.
    if (c.p3 == 0) return;
    const i32 x = v(c, c.p2);
    // The one quotient beyond 32 bits wraps like every other overflow.
    if (c.p3 == -1) {
        // Negated unsigned, because -2147483648 / -1 is undefined as a signed division; here it
        // gives -2147483648 again.
        setv(c, c.p1, s(0u - u(x)));
        return;
    }
    setv(c, c.p1, x / c.p3);
}

void fn_textinput(const BuiltinCall& c) {
    char* t = text_slot(&c.block, c.p1);
    if (t == nullptr) return;
    // A limit below one holds no character; above the slot's 79 it is the slot.
    if (c.p2 < 1) {
        t[0] = '\0';
        return;
    }
    const std::size_t limit = static_cast<std::size_t>(std::min<i32>(c.p2, kTextSize - 1));
    // Must come before strlen(): it ends an unterminated slot and cuts a longer text to the limit.
    t[limit] = '\0';
    const std::size_t n = std::strlen(t);
    if (c.p3 == 127) {
        if (n > 0) t[n - 1] = '\0';
        return;
    }
    const char ch = static_cast<char>(u(c.p3) & 0xFFu);
    if (n < limit) {
        t[n] = ch;
        t[n + 1] = '\0';
    } else {
        // A full text rolls left: with limit 3, "abc" and then "d" give "bcd".
        std::memmove(t, t + 1, limit);
        t[n - 1] = ch;
        t[n] = '\0';
    }
}

void fn_strtofloat(const BuiltinCall& c) {
    // A copy ends at 79 characters even when the writer left no NUL.
    const std::string text = get_text(&c.block, c.p1);
    double number = strtod_l(text.c_str(), nullptr, c_locale());
    // Beyond the float range the number is an infinity, as IEEE rounding would make it.
    if (std::isfinite(number) && std::fabs(number) > double(std::numeric_limits<float>::max()))
        number = std::copysign(std::numeric_limits<double>::infinity(), number);
    setf(c, c.p2, static_cast<float>(number) * p3_as_float(c));
}

void fn_logarythem(const BuiltinCall& c) {
    // Values below 1 count as 1, whose logarithm is 0. The logarithm is natural: 100 with p3 =
    // 1000 gives 4605.
    const i32 x = std::max<i32>(v(c, c.p1), 1);
    setv(c, c.p2, float_to_int_clamped(std::log(static_cast<double>(x)) * c.p3));
}

void fn_copyfloat(const BuiltinCall& c) { setv(c, c.p1, v(c, c.p2)); }
void fn_addfloat(const BuiltinCall& c) { setf(c, c.p1, f(c, c.p2) + f(c, c.p3)); }
void fn_subfloat(const BuiltinCall& c) { setf(c, c.p1, f(c, c.p2) - f(c, c.p3)); }
void fn_multfloat(const BuiltinCall& c) { setf(c, c.p1, f(c, c.p2) * f(c, c.p3)); }
void fn_divfloat(const BuiltinCall& c) { setf(c, c.p1, f(c, c.p2) / f(c, c.p3)); }

void fn_floattostr(const BuiltinCall& c) {
    if (!valid_text(c.p1)) return;
    // Zero-padded to the width with that many digits after the point; a negative width pads
    // on the right as the C format does. Both are held to what the slot can show.
    const i64 width = std::clamp<i64>(c.p3, -(kTextSize - 1), kTextSize - 1);
    const int precision = static_cast<int>(std::clamp<i32>(c.p4, 0, kTextSize - 1));
    char out[192];
    // snprintf() follows the thread's locale, so that is switched for this one call and put back.
    // 3.14159 with width 8 and precision 2 gives "00003.14".
    const locale_t previous = uselocale(c_locale());
    std::snprintf(out, sizeof out, "%0*.*f", static_cast<int>(width), precision, static_cast<double>(f(c, c.p2)));
    uselocale(previous);
    set_text(&c.block, c.p1, out);
}

void fn_floattoint(const BuiltinCall& c) {
    setv(c, c.p2, float_to_int_clamped(f(c, c.p1) * p3_as_float(c)));
}

// A function's position is its slot number, beginning with fn_eingabe at 0; an insertion in the
// middle would renumber those behind it.
constexpr BuiltinFunction kFunctions[BuiltinFunctionTable::kFunctions] = {
    fn_eingabe,    fn_setwert,     fn_setbit,     fn_resbit,     fn_invbit,          fn_increment,  fn_decrement,
    fn_copy,       fn_increment_to_limit,         fn_decrement_to_limit,             fn_hexinput,   fn_tofloat,
    fn_scale,      fn_shiftleft,   fn_shiftright, fn_setmaskedwert,                  fn_copymasked, fn_gettime,
    fn_damping,    fn_addint,      fn_subint,     fn_multint,    fn_divint,          fn_textinput,  fn_strtofloat,
    fn_logarythem, fn_copyfloat,   fn_addfloat,   fn_subfloat,   fn_multfloat,       fn_divfloat,   fn_floattostr,
    fn_floattoint,
};

}  // namespace

LocalTimeOfDay system_time_of_day() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    LocalTimeOfDay t;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    // A clock before 1970 leaves a negative remainder, which is brought back into 0..999.
    t.millisecond = static_cast<int>(ms < 0 ? ms + 1000 : ms);
    return t;
}

// Casting a double outside the integer range is undefined, so NaN and the limits are handled
// first. Within the range the fraction is dropped: -3.7 gives -3.
std::int32_t float_to_int_clamped(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return std::numeric_limits<i32>::max();
    if (value <= -2147483648.0) return std::numeric_limits<i32>::min();
    return static_cast<i32>(value);
}

BuiltinFunctionTable::BuiltinFunctionTable() : now_(system_time_of_day) { slots.fill(fn_empty); }

void BuiltinFunctionTable::call(int slot, SharedBlock* block, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                                std::int32_t p4) const {
    if (block == nullptr || slot < 0 || slot >= kSlots || slots[slot] == nullptr) return;
    const BuiltinCall c{*block, p1, p2, p3, p4, now_};
    slots[slot](c);
}

void BuiltinFunctionTable::set_time_source(TimeOfDaySource source) {
    now_ = source ? std::move(source) : TimeOfDaySource(system_time_of_day);
}

void init_function_table(BuiltinFunctionTable& table) {
    // Drops whatever the slots held and leaves those past the last function doing nothing; the
    // time source is not touched.
    table.slots.fill(fn_empty);
    for (int i = 0; i < BuiltinFunctionTable::kFunctions; ++i) table.slots[i] = kFunctions[i];
}

}  // namespace zov
