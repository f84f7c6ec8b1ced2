// Columns of the record lines and the locale-free conversions of one column, shared by the record-line
// codec and the text data file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zov::record_columns {

inline constexpr std::size_t kNameColumn = 2;
inline constexpr std::size_t kNameWidth = 29;
inline constexpr std::size_t kFieldColumn = 32;  // first field after the name and its blank
inline constexpr std::size_t kHexWidth = 8;
inline constexpr std::size_t kFloatWidth = 8;

// What a float column can hold; a value outside is clamped to the nearer bound when written.
inline constexpr double kFloatMin = -9999.99;
inline constexpr double kFloatMax = 99999.99;

// What a "%0<width>d" column holds: -(10^(width-1) - 1) .. 10^width - 1.
constexpr std::int64_t decimal_column_max(std::size_t width) {
    std::int64_t hi = 9;
    for (std::size_t i = 1; i < width && i < 18; ++i) hi = hi * 10 + 9;
    return hi;
}
constexpr std::int64_t decimal_column_min(std::size_t width) { return -(decimal_column_max(width) / 10); }
inline constexpr std::size_t kDec6Width = 6;  // positions, sizes, object and action values
inline constexpr std::size_t kDec4Width = 4;  // group, layer, text zoom

// Appends "%0<width>d" (a minus sign inside the width). A value the width cannot hold is clamped to
// -(10^(width-1) - 1) .. 10^width - 1; returns whether it was.
bool append_decimal(std::string& out, std::int64_t value, std::size_t width);

// Signed decimal after optional leading blanks, up to the first other character; 0 when there is no
// digit. Saturates at the int32 range.
std::int32_t parse_decimal(std::string_view s);

// Unsigned 32-bit hexadecimal after optional leading blanks (an "0x" is allowed), up to the first other
// character; 0 when there is no digit.
std::uint32_t parse_hex(std::string_view s);

// A decimal floating-point number with '.' as the point, blanks around it allowed; 0 when the column
// holds anything else (a ',', letters, an infinite or NaN value).
float parse_float(std::string_view s);

}  // namespace zov::record_columns
