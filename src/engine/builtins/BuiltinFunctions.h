// The built-in functions a command calls on the shared variables and texts.
//
// Every function takes four 32-bit parameters exactly as the command stores them and
// changes only the block's variables and texts; indices outside their range touch nothing.
#pragma once

#include "sharedblock/SharedBlock.h"

#include <array>
#include <cstdint>
#include <functional>

namespace zov {

// The fields of the local time that "gettime" reports.
struct LocalTimeOfDay {
    int hour = 0;         // 0..23
    int minute = 0;       // 0..59
    int second = 0;       // 0..59 (60 on a leap second)
    int millisecond = 0;  // 0..999
};

using TimeOfDaySource = std::function<LocalTimeOfDay()>;

// The machine's local time now.
LocalTimeOfDay system_time_of_day();

struct BuiltinCall {
    SharedBlock& block;
    std::int32_t p1, p2, p3, p4;
    const TimeOfDaySource& now;
};

using BuiltinFunction = void (*)(const BuiltinCall& call);

class BuiltinFunctionTable {
public:
    static constexpr int kSlots = 64;
    static constexpr int kFunctions = 33;

    BuiltinFunctionTable();

    // Runs the function in a slot; a slot outside 0..63 or no block does nothing.
    void call(int slot, SharedBlock* block, std::int32_t p1, std::int32_t p2, std::int32_t p3,
              std::int32_t p4) const;

    // Tests fix the clock of "gettime"; an empty source goes back to the machine's clock.
    void set_time_source(TimeOfDaySource source);

    std::array<BuiltinFunction, kSlots> slots{};

private:
    TimeOfDaySource now_;
};

// Slots 0..32 get the functions in the order of their names; 33..63 the empty function.
void init_function_table(BuiltinFunctionTable& table);

// Float to integer, truncating toward zero; NaN gives 0 and values beyond the 32-bit range
// the nearest end of it.
std::int32_t float_to_int_clamped(double value);

}  // namespace zov
