/*
 * Turns typed text into numbers and numbers into text, and fits values to the data file's columns.
 * Both integer readers run the same scan and differ only in how they treat its flags. The decimal
 * reader first copies the accepted characters into a plain form, then lets std::from_chars convert
 * it. The wxString overloads reduce their text to ASCII and pass it on. The hold functions clamp a
 * value and add a line to the caller's ColumnHold when they had to change it.
 */
#include "editor/NumberReaders.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "document/RecordLineColumns.h"
#include "document/Text.h"

namespace zov {

namespace {

// The blanks strtol skips in the C locale.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The sign stays apart from the magnitude, and the flags must be looked at before the magnitude is
// used: after an overflow it holds only the digits read so far.
struct Scan {
    bool has_digits = false;
    bool negative = false;
    bool overflow = false;  // beyond 32 bits
    std::int64_t magnitude = 0;
};

Scan scan_integer(std::string_view t) {
    Scan s;
    std::size_t i = 0;
    while (i < t.size() && is_blank(t[i])) ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) s.negative = t[i++] == '-';
    // The magnitude stops growing once past the 32-bit range, so that any number of digits is safe.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < t.size() && is_digit(t[i]); ++i) {
        s.has_digits = true;
        if (!s.overflow) {
            // At most 2147483648 enters this step, so the product stays far inside 64 bits.
            s.magnitude = s.magnitude * 10 + (t[i] - '0');
            if (s.magnitude > kLimit) s.overflow = true;
        }
    }
    // 2147483648 fits only with a minus sign: "-2147483648" passes, while "2147483648" counts as
    // an overflow.
    if (!s.negative && s.magnitude == kLimit) s.overflow = true;
    return s;
}

// Needs a scan without overflow. Negating in 64 bits lets the magnitude 2147483648 become the
// lowest 32-bit value before the narrowing.
std::int32_t signed_value(const Scan& s) {
    return static_cast<std::int32_t>(s.negative ? -s.magnitude : s.magnitude);
}

}  // namespace

std::int32_t read_panel_number(std::string_view text) {
    const Scan s = scan_integer(text);
    if (!s.has_digits) return 0;
    // The sign picks the limit, so "-99999999999" gives -2147483648.
    if (s.overflow) return s.negative ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    return signed_value(s);
}

std::optional<std::int32_t> read_dialog_number(std::string_view text) {
    const Scan s = scan_integer(text);
    if (!s.has_digits || s.overflow) return std::nullopt;
    return signed_value(s);
}

// A character without an ASCII form becomes "_", which no reader takes for part of a number.
std::int32_t read_panel_number(const wxString& text) { return read_panel_number(user_text_to_ascii(text)); }

std::optional<std::int32_t> read_dialog_number(const wxString& text) {
    return read_dialog_number(user_text_to_ascii(text));
}

std::optional<float> read_decimal(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && is_blank(t[i])) ++i;
    std::string number;  // the decimal form alone, for from_chars, which takes no "+" and no blanks
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') number += '-';
        ++i;
    }
    // One flag serves both sides of the point, so "5." and ".5" are numbers but "." and "-" are
    // not.
    bool digits = false;
    for (; i < t.size() && is_digit(t[i]); ++i, digits = true) number += t[i];
    if (i < t.size() && t[i] == '.') {
        number += t[i++];
        for (; i < t.size() && is_digit(t[i]); ++i, digits = true) number += t[i];
    }
    if (!digits) return std::nullopt;
    // An exponent counts only with digits after it; "1.5e" is 1.5.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        // The exponent is gathered aside and joined only once a digit is seen, so "2e+" leaves "2"
        // and "2e+3x" gives "2e+3".
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent += t[j++];
        if (j < t.size() && is_digit(t[j])) {
            for (; j < t.size() && is_digit(t[j]); ++j) exponent += t[j];
            number += exponent;
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // An exponent beyond double range, as in "1e999", ends here through the error code.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    // The range is tested on the double, before the cast, because converting a value outside the
    // float range is undefined.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    const auto single = static_cast<float>(value);
    if (single == 0.0f && value != 0.0) return std::nullopt;  // would silently become 0
    return single;
}

std::optional<float> read_decimal(const wxString& text) { return read_decimal(user_text_to_ascii(text)); }

std::string write_decimal(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    // That is 309 digits, a sign, the point and six decimals: 317 characters.
    char buffer[400];  // the largest double written in full with six decimals fits
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (error != std::errc()) return "0.000000";
    return std::string(buffer, end);
}

namespace {

// "%.2f" with '.' whatever the locale.
std::string fixed2(double value) {
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

wxString held_reason(const wxString& what, const wxString& typed, const wxString& low, const wxString& high,
                     const wxString& kept) {
    return what + " " + typed + " cannot be stored: the data file holds " + low + " to " + high + " there. Kept: " +
           kept;
}

}  // namespace

std::int32_t hold_to_column(std::int64_t value, FileColumn column, const wxString& what, ColumnHold& hold) {
    using namespace record_columns;
    const std::size_t width = column == FileColumn::Dec4 ? kDec4Width : kDec6Width;
    const std::int64_t low = decimal_column_min(width), high = decimal_column_max(width);
    // Clamping in 64 bits, before the narrowing, keeps a value beyond 32 bits from wrapping into
    // the column's range.
    const std::int64_t kept = std::clamp(value, low, high);
    if (kept != value)
        hold.add(held_reason(what, wxString::Format("%lld", static_cast<long long>(value)),
                                  wxString::Format("%lld", static_cast<long long>(low)),
                                  wxString::Format("%lld", static_cast<long long>(high)),
                                  wxString::Format("%lld", static_cast<long long>(kept))));
    return static_cast<std::int32_t>(kept);
}

float hold_to_float_column(float value, const wxString& what, ColumnHold& hold) {
    using namespace record_columns;
    const double v = value;
    // The writer's own test: a value whose two-decimal text is wider than the column is clamped.
    if (std::isfinite(v) && fixed2(v).size() <= kFloatWidth) return value;
    // NaN needs its own case: it compares false with everything and would otherwise end at
    // kFloatMin. Infinities go to the limit on their side; their short text would pass the width
    // test, hence the isfinite check before it.
    const float kept = std::isnan(v) ? 0.0f : static_cast<float>(v > 0 ? kFloatMax : kFloatMin);
    hold.add(held_reason(what, wxString::FromAscii(fixed2(v).c_str()), wxString::FromAscii(fixed2(kFloatMin).c_str()),
                         wxString::FromAscii(fixed2(kFloatMax).c_str()), wxString::FromAscii(fixed2(kept).c_str())));
    return kept;
}

}  // namespace zov
