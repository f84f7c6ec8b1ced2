/*
 * Works out the text a key displays from its stored text, its mode bits and the shared block.
 * substitute_key_text runs the steps and passes a data key's text to data_key_text, which splits
 * it into a variable index and a number format and leaves the writing to format_integer or
 * format_float. The clock comes in as a callback, and the one write made to the shared block is a
 * terminator in a text slot.
 */
#include "ZovClasses/KeyText.h"

#include "ZovClasses/NumberFormat.h"
#include "sharedblock/SharedBlock.h"
#include "document/ModeBits.h"

namespace zov {

namespace {

// The longest text a shared text slot holds when a key shows it.
constexpr int kShownTextEnd = 78;

}  // namespace

bool valid_time_format(std::string_view format) {
    constexpr std::string_view known = "aAbBcdHIjmMpSUWxXyYZ%";
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        // The increment consumes the letter, so "%%H" is a percent sign and a plain H. A "%" at
        // the very end is refused.
        if (++i >= format.size() || known.find(format[i]) == std::string_view::npos) return false;
    }
    return true;
}

std::string_view usable_time_format(std::string_view format) {
    // The toolkit asserts on an empty format.
    if (format.empty() || !valid_time_format(format)) return kDefaultTimeFormat;
    return format;
}

std::string data_key_text(std::string_view text, bool float_data, const SharedBlock* block) {
    const LeadingNumber n = parse_leading_number(text);
    if (n.value && n.consumed == text.size()) return "? " + std::string(text);
    // "12 %d" gives index 12 and format "%d"; a text without a leading number uses variable 0.
    const std::int64_t index = n.value.value_or(0);
    if (index < 0 || index >= kVariableCount) return std::string(text);
    const std::size_t blank = text.find(' ');
    const std::string_view format = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    const int v = static_cast<int>(index);
    const auto shown = float_data ? format_float(format, static_cast<double>(get_fvar(block, v)))
                                  : format_integer(format, get_var(block, v));
    return shown ? *shown : std::string(text);
}

std::string substitute_key_text(std::string_view text, std::uint32_t mode, SharedBlock* block,
                                const TimeFormatter& time) {
    std::string shown(text);
    if (mode & KeyModeBits::kData) shown = data_key_text(shown, (mode & KeyModeBits::kFloatData) != 0, block);
    // Calling an empty std::function would throw, so a missing formatter leaves the text
    // unchanged.
    if ((mode & KeyModeBits::kSystemTime) && time) {
        if (auto now = time(shown)) shown = std::move(*now);
    }
    if (mode & KeyModeBits::kTextIndex) {
        const LeadingNumber n = parse_leading_number(shown);
        const std::int64_t index = n.value.value_or(0);
        if (index >= 0 && index < kTextCount) {
            if (char* slot = text_slot(block, static_cast<int>(index))) {
                slot[kShownTextEnd] = '\0';
                shown = get_text(block, static_cast<int>(index));
            }
        }
    }
    return shown;
}

}  // namespace zov
