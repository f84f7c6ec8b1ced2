/*
 * Turns text and floating-point values into int, saturating at INT_MIN and INT_MAX instead of
 * overflowing, and checks variable ranges against the block; the functions share no state.
 */
#include "userprog/davivizad/userargs.h"

#include "sharedblock/SharedBlock.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <system_error>

namespace davivizad {

int arg_to_int(const char* text) {
    if (text == nullptr) return 0;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    unsigned long long magnitude = 0;
    const char* end = p + std::strlen(p);
    const auto [rest, ec] = std::from_chars(p, end, magnitude);
    if (ec == std::errc::invalid_argument || rest == p) return 0;
    // 2147483648 passes this test because with a minus sign it is exactly INT_MIN; without one the
    // last line clamps it to INT_MAX.
    if (ec == std::errc::result_out_of_range || magnitude > 2147483648ull) return negative ? INT_MIN : INT_MAX;
    if (negative) return static_cast<int>(-static_cast<long long>(magnitude));
    return magnitude > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(magnitude);
}

int trunc_to_int(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT_MAX;
    if (value <= -2147483648.0) return INT_MIN;
    return static_cast<int>(value);
}

bool vars_fit(int first, int count) {
    // With count at least 1 the subtraction cannot overflow, whereas first + count could.
    return count >= 1 && first >= 0 && first <= zov::kVariableCount - count;
}

}  // namespace davivizad
