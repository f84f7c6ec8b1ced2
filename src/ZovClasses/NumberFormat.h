// printf-like number formats that come from data files (the format of a "data" key, the number
// format of instruments). A format is checked before it is used: a prefix, exactly one conversion
// of an allowed shape and a postfix; "%%" stands for a percent sign in the prefix and postfix.
// The number is then written by this code, never by passing the stored text to printf.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zov {

enum class NumberKind {
    Integer,  // %d, %X with optional 0 and width
    Float,    // %f with optional 0, width and .precision
};

inline constexpr int kMaxFormatWidth = 99;
inline constexpr int kMaxFormatPrecision = 99;

struct NumberFormat {
    std::string prefix;    // with "%%" already turned into "%"
    bool zero_pad = false;
    int width = 0;
    int precision = 6;     // floats only
    char conversion = 'd'; // 'd', 'X' or 'f'
    std::string postfix;
};

// The format when it has the allowed shape for the kind; nothing otherwise (no conversion, two
// conversions, flags, length modifiers, another letter, a width or precision above 99).
std::optional<NumberFormat> parse_number_format(std::string_view text, NumberKind kind);

// The value written with the format, as printf would write it for an accepted format ("C" locale).
std::string format_number(const NumberFormat& format, std::int32_t value);
std::string format_number(const NumberFormat& format, double value);

// Check and write in one step; nothing when the format is not accepted.
std::optional<std::string> format_integer(std::string_view text, std::int32_t value);
std::optional<std::string> format_float(std::string_view text, double value);

// The number at the start of a text as strtol reads it in the "C" locale (leading blanks, an
// optional sign, decimal digits). value is empty when no digits were read; a number beyond 64 bits
// is held at the nearest end. consumed counts the bytes read, blanks included.
struct LeadingNumber {
    std::optional<std::int64_t> value;
    std::size_t consumed = 0;
};
LeadingNumber parse_leading_number(std::string_view text);

}  // namespace zov
