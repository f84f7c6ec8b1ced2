/*
 * Checks stored number formats and writes integers and floats with them, and reads the number at
 * the start of a text. parse_number_format splits a format into prefix, conversion settings and
 * postfix; format_number turns the value into bare digits, and padded puts the pieces together
 * with sign and width. format_integer and format_float chain the two, returning nothing when the
 * format is refused. No state is kept between calls.
 */
#include "ZovClasses/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zov {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads up to two digits; false when there are more (a width or precision above 99).
bool read_small_number(std::string_view text, std::size_t& i, int& value) {
    // No digits at all counts as 0, so "%d" has width 0 and "%.f" has precision 0. Stopping at the
    // third digit also bounds the precision that the float buffer is sized for.
    value = 0;
    int digits = 0;
    while (i < text.size() && is_digit(text[i])) {
        if (++digits > 2) return false;
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    return true;
}

// Appends literal text up to the next lone '%'; "%%" becomes "%". Returns the position of the
// lone '%' or npos.
std::size_t take_literal(std::string_view text, std::size_t i, std::string& out) {
    while (i < text.size()) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        return i;
    }
    return std::string_view::npos;
}

// The sign counts towards the width, and it goes after blanks but before zeros: digits "42",
// negative, width 5 gives "  -42" or, zero padded, "-0042". Text longer than the width is never
// cut.
std::string padded(std::string digits, bool negative, const NumberFormat& f, bool zero_allowed) {
    const std::size_t len = digits.size() + (negative ? 1 : 0);
    const std::size_t width = static_cast<std::size_t>(f.width);
    std::string out = f.prefix;
    if (len < width && !(f.zero_pad && zero_allowed)) out.append(width - len, ' ');
    if (negative) out += '-';
    if (len < width && f.zero_pad && zero_allowed) out.append(width - len, '0');
    out += digits;
    out += f.postfix;
    return out;
}

}  // namespace

// "T=%05.1f%%" read as a float gives prefix "T=", zero padding, width 5, precision 1, conversion
// 'f' and postfix "%".
std::optional<NumberFormat> parse_number_format(std::string_view text, NumberKind kind) {
    NumberFormat f;
    std::size_t i = take_literal(text, 0, f.prefix);
    if (i == std::string_view::npos) return std::nullopt;  // no conversion
    ++i;
    if (i < text.size() && text[i] == '0') {
        f.zero_pad = true;
        ++i;
    }
    if (!read_small_number(text, i, f.width)) return std::nullopt;
    if (kind == NumberKind::Float) {
        if (i < text.size() && text[i] == '.') {
            ++i;
            if (!read_small_number(text, i, f.precision)) return std::nullopt;
        }
        if (i >= text.size() || text[i] != 'f') return std::nullopt;
    } else {
        if (i >= text.size() || (text[i] != 'd' && text[i] != 'X')) return std::nullopt;
    }
    f.conversion = text[i++];
    // The scan after the conversion must reach the end of the text; stopping earlier means another
    // lone "%".
    if (take_literal(text, i, f.postfix) != std::string_view::npos) return std::nullopt;  // a second one
    return f;
}

std::string format_number(const NumberFormat& f, std::int32_t value) {
    char buf[16];
    if (f.conversion == 'X') {
        // %X shows the word's bits as an unsigned number.
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint32_t>(value), 16);
        std::string digits(buf, r.ptr);
        for (char& c : digits)
            if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
        return padded(std::move(digits), false, f, true);
    }
    // Widened first because negating the smallest 32-bit value, -2147483648, would overflow in 32
    // bits.
    const std::int64_t wide = value;
    const std::uint64_t magnitude = wide < 0 ? static_cast<std::uint64_t>(-wide) : static_cast<std::uint64_t>(wide);
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    return padded(std::string(buf, r.ptr), wide < 0, f, true);
}

std::string format_number(const NumberFormat& f, double value) {
    // A NaN compares false with everything, so its sign has to come from signbit. Neither nan nor
    // inf is padded with zeros.
    if (std::isnan(value)) return padded("nan", std::signbit(value), f, false);
    if (std::isinf(value)) return padded("inf", value < 0, f, false);
    // The largest double written in full has 309 digits before the point.
    char buf[320 + kMaxFormatPrecision];
    // The sign is taken off here and put back by padded, ahead of any zeros. signbit keeps it for
    // values that round to zero: -0.04 with "%.1f" becomes "-0.0".
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, f.precision);
    if (r.ec != std::errc{}) return f.prefix + f.postfix;
    return padded(std::string(buf, r.ptr), std::signbit(value), f, true);
}

std::optional<std::string> format_integer(std::string_view text, std::int32_t value) {
    const auto f = parse_number_format(text, NumberKind::Integer);
    if (!f) return std::nullopt;
    return format_number(*f, value);
}

std::optional<std::string> format_float(std::string_view text, double value) {
    const auto f = parse_number_format(text, NumberKind::Float);
    if (!f) return std::nullopt;
    return format_number(*f, value);
}

LeadingNumber parse_leading_number(std::string_view text) {
    LeadingNumber n;
    std::size_t i = 0;
    // strtol skips what isspace() calls blank in the "C" locale.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t first = i;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        const unsigned d = static_cast<unsigned>(text[i] - '0');
        // Tested before multiplying, so the magnitude never wraps. After an overflow the loop
        // still runs through the remaining digits, which makes consumed cover the whole number.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10) overflow = true;
        else magnitude = magnitude * 10 + d;
    }
    // consumed stays 0 here even if blanks or a sign were passed over.
    if (i == first) return n;  // no digits: nothing read, as strtol reports it
    constexpr std::uint64_t max_pos = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        // A magnitude of exactly 2^63 also lands here, and the minimum is then its exact value;
        // negating it after a cast to the signed type would not work.
        n.value = (overflow || magnitude > max_pos) ? std::numeric_limits<std::int64_t>::min()
                                                    : -static_cast<std::int64_t>(magnitude);
    } else {
        n.value = (overflow || magnitude > max_pos) ? std::numeric_limits<std::int64_t>::max()
                                                    : static_cast<std::int64_t>(magnitude);
    }
    n.consumed = i;
    return n;
}

}  // namespace zov
