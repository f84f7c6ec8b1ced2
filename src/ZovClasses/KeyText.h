// The text a key shows: its stored text with the data, float data, system time and text index
// substitutions applied in that order, each on the result of the one before.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zov {

struct SharedBlock;

// Writes the current local date and time with a date-and-time format; nothing when the format is
// not one it accepts.
using TimeFormatter = std::function<std::optional<std::string>(std::string_view format)>;

// Whether every "%" of a date-and-time format introduces a conversion the time formatter knows.
bool valid_time_format(std::string_view format);

// What a "system time" key is drawn with: its own format, or hours and minutes (the first format the
// key time dialog offers) when the format is empty or has a conversion the toolkit does not know.
inline constexpr std::string_view kDefaultTimeFormat = "%H:%M";
std::string_view usable_time_format(std::string_view format);

// The text of a "data" key (index, blank, format) with the variable filled in. A text that is just a
// number becomes "? " and the number; an index outside the block or a format that is not one
// conversion of the right kind leaves the text as it is. block may be null (variables read 0).
std::string data_key_text(std::string_view text, bool float_data, const SharedBlock* block);

// The shown text of a key from its mode word (Latin-1 bytes in and out). A "text index" key
// terminates the shared text it shows at byte 78; nothing else is written to the block.
std::string substitute_key_text(std::string_view text, std::uint32_t mode, SharedBlock* block,
                                const TimeFormatter& time);

}  // namespace zov
