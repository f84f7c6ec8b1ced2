// Record lines: the fixed-column text form of every record kind, used by the text data file and by
// every clipboard copy of elements.
//
// Numbers are written and read with std::to_chars / std::from_chars, so a line looks the same under
// every locale. Each field sits at a fixed column; the parsers find it there and never split at blanks.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "document/AppData.h"
#include "document/RecordLineColumns.h"
#include "document/Text.h"

namespace zov {

namespace {

using namespace record_columns;

constexpr std::string_view kScaleLineName = "scale definition";

// Builds one line; remembers whether a value had to be clamped to fit its column.
class LineBuilder {
public:
    explicit LineBuilder(std::size_t reserve) { line_.reserve(reserve); }

    // Prefix and the name column: "%-29s " of a name cut to 29 characters.
    void name(std::string_view prefix, std::string_view name) {
        line_.append(prefix);
        if (name.size() > kNameWidth) {
            name = name.substr(0, kNameWidth);
            clamped_ = true;
        }
        text(name);
        line_.append(kNameWidth - name.size(), ' ');
        line_.push_back(' ');
    }

    // "%0<width>d": zero-padded, a minus sign inside the width.
    void dec(std::int64_t value, std::size_t width) {
        if (append_decimal(line_, value, width)) clamped_ = true;
    }

    // "%08x".
    void hex(std::uint32_t value) {
        static constexpr char kDigits[] = "0123456789abcdef";
        char out[8];
        for (int i = 7; i >= 0; --i) {
            out[i] = kDigits[value & 0xF];
            value >>= 4;
        }
        line_.append(out, 8);
    }

    // "%08.2f" with '.' whatever the locale; NaN becomes 0 and values too wide take the nearest bound.
    void flt(float value) {
        double v = value;  // printf sees the float promoted to double, too
        if (std::isnan(v)) {
            v = 0.0;
            clamped_ = true;
        }
        char buf[64];
        auto n = fixed2(v, buf);
        if (n > kFloatWidth || std::isinf(v)) {
            n = fixed2(v > 0 ? kFloatMax : kFloatMin, buf);
            clamped_ = true;
        }
        std::size_t at = 0;
        if (buf[0] == '-') {
            line_.push_back('-');
            at = 1;
        }
        line_.append(kFloatWidth - n, '0');
        line_.append(buf + at, n - at);
    }

    // A text as it is, except that a line end inside it would break the line: it becomes a blank.
    void text(std::string_view t) {
        const std::size_t start = line_.size();
        line_.append(t);
        for (std::size_t i = start; i < line_.size(); ++i) {
            if (line_[i] == '\r' || line_[i] == '\n') {
                line_[i] = ' ';
                clamped_ = true;
            }
        }
    }

    // A text field's string; a field without a NUL gives its first size - 1 bytes, as a reader keeps.
    template <std::size_t N>
    void field(const char (&f)[N]) {
        std::string_view t = field_text(f);
        if (t.size() > N - 1) {
            t = t.substr(0, N - 1);
            clamped_ = true;
        }
        text(t);
    }

    void blank() { line_.push_back(' '); }
    void bar() { line_.push_back('|'); }

    std::string finish(bool* clamped) {
        if (clamped && clamped_) *clamped = true;
        return std::move(line_);
    }

private:
    static std::size_t fixed2(double v, char (&buf)[64]) {
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
        return static_cast<std::size_t>(r.ptr - buf);
    }

    std::string line_;
    bool clamped_ = false;
};

// ---- parsing ----

constexpr bool is_space(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

constexpr bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string_view column(std::string_view line, std::size_t pos, std::size_t width) {
    if (pos >= line.size()) return {};
    return line.substr(pos, width);
}

std::string_view rest(std::string_view line, std::size_t pos) {
    if (pos >= line.size()) return {};
    return line.substr(pos);
}

std::string_view drop_leading_blanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

// Name columns 2..30 without leading blanks; trailing blanks stay.
void parse_name(char (&name)[kNameFieldSize], std::string_view line) {
    set_name(name, drop_leading_blanks(column(line, kNameColumn, kNameWidth)));
}

// The rest of a line from `pos`, split at its first "|", each part without leading blanks.
template <std::size_t N1, std::size_t N2>
void parse_two_texts(char (&first)[N1], char (&second)[N2], std::string_view line, std::size_t pos) {
    const std::string_view all = rest(line, pos);
    const auto bar = all.find('|');
    const std::string_view a = bar == std::string_view::npos ? all : all.substr(0, bar);
    const std::string_view b = bar == std::string_view::npos ? std::string_view{} : all.substr(bar + 1);
    set_field_text(first, drop_leading_blanks(a));
    set_field_text(second, drop_leading_blanks(b));
}

std::int32_t dec_at(std::string_view line, std::size_t pos, std::size_t width) {
    return parse_decimal(column(line, pos, width));
}

std::uint32_t hex_at(std::string_view line, std::size_t pos) { return parse_hex(column(line, pos, kHexWidth)); }

float flt_at(std::string_view line, std::size_t pos) { return parse_float(column(line, pos, kFloatWidth)); }

}  // namespace

// ---- column conversions shared with the data-file reader ----

namespace record_columns {

bool append_decimal(std::string& out, std::int64_t value, std::size_t width) {
    std::int64_t hi = 9;
    for (std::size_t i = 1; i < width && i < 18; ++i) hi = hi * 10 + 9;
    const std::int64_t lo = -(hi / 10);
    const bool clamped = value > hi || value < lo;
    value = std::clamp(value, lo, hi);
    char digits[24];
    const std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-value) : static_cast<std::uint64_t>(value);
    const auto n = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    std::size_t room = width;
    if (value < 0) {
        out.push_back('-');
        --room;
    }
    if (n < room) out.append(room - n, '0');
    out.append(digits, n);
    return clamped;
}

std::int32_t parse_decimal(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && is_space(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    std::int64_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) break;  // saturates below
    }
    if (negative) v = -v;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::uint32_t parse_hex(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && is_space(s[i])) ++i;
    if (i + 2 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
        is_hex_digit(s[i + 2]))
        i += 2;
    std::uint32_t v = 0;
    const auto r = std::from_chars(s.data() + i, s.data() + s.size(), v, 16);
    return r.ec == std::errc{} ? v : 0;
}

float parse_float(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return 0.0f;
    }
    float v = 0.0f;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The whole column must be the number: a ',' (a locale's decimal point) or other bytes give 0.
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size() || !std::isfinite(v)) return 0.0f;
    return v;
}

}  // namespace record_columns

// ---- formatters ----

std::string AppData::format_window_line(const WindowRecord& r, bool* clamped) {
    LineBuilder b(kWindowTextColumn + 32);
    b.name("w:", field_text(r.name));
    for (const std::int32_t v : {r.x, r.y, r.width, r.height}) {
        b.dec(v, 6);
        b.blank();
    }
    for (const std::uint32_t v : {static_cast<std::uint32_t>(r.fifo_number), r.field_colour, r.text_colour, r.mode}) {
        b.hex(v);
        b.blank();
    }
    for (const std::int64_t v : {std::int64_t{r.group}, std::int64_t{r.layer}, std::int64_t{r.text_zoom}}) {
        b.dec(v, 4);
        b.blank();
    }
    b.field(r.text);
    return b.finish(clamped);
}

std::string AppData::format_key_line(const KeyRecord& r, bool* clamped) {
    LineBuilder b(kKeyTextColumn + 64);
    b.name("k:", field_text(r.name));
    for (const std::int32_t v : {r.x, r.y, r.width, r.height}) {
        b.dec(v, 6);
        b.blank();
    }
    for (const std::uint32_t v : {r.key_code & KeyCode::kIdentityMask, r.field_colour, r.alternate_field_colour,
                                  r.text_colour, r.alternate_text_colour, r.mode, r.alternate_mode}) {
        b.hex(v);
        b.blank();
    }
    for (const std::int64_t v : {std::int64_t{r.group}, std::int64_t{r.layer}, std::int64_t{r.text_zoom}}) {
        b.dec(v, 4);
        b.blank();
    }
    b.field(r.text);
    b.bar();
    b.field(r.alternate_text);
    return b.finish(clamped);
}

std::string AppData::format_object_line(const ObjectRecord& r, bool* clamped) {
    LineBuilder b(kObjectTextColumn + 64);
    b.name("o:", field_text(r.name));
    for (const std::int32_t v : {r.x, r.y, r.width, r.height, r.kind}) {
        b.dec(v, 6);
        b.blank();
    }
    b.flt(r.minimum_value);
    b.blank();
    b.flt(r.maximum_value);
    b.blank();
    for (const std::int32_t v : {r.angle, r.steps, r.scale_index, r.scale_form, r.interval, r.data_index}) {
        b.dec(v, 6);
        b.blank();
    }
    for (const std::uint32_t v : {r.fill_colour, r.text_colour, r.mode, static_cast<std::uint32_t>(r.object_id)}) {
        b.hex(v);
        b.blank();
    }
    for (const std::int64_t v : {std::int64_t{r.group}, std::int64_t{r.layer}, std::int64_t{r.text_zoom}}) {
        b.dec(v, 4);
        b.blank();
    }
    b.field(r.number_format);
    b.bar();
    b.field(r.picture_file);
    return b.finish(clamped);
}

std::string AppData::format_command_line(const CommandRecord& r, bool* clamped) {
    LineBuilder b(kCommandTextColumn + 64);
    b.name("c:", field_text(r.name));
    for (const std::uint32_t v : {r.key_code, r.code_word, r.p1, r.p2, r.p3, r.p4}) {
        b.hex(v);
        b.blank();
    }
    b.field(r.file);
    b.bar();
    b.field(r.text);
    return b.finish(clamped);
}

std::string AppData::format_action_line(const ActionRecord& r, bool* clamped) {
    LineBuilder b(kActionLineLength);
    b.name("a:", field_text(r.name));
    for (const std::int32_t v : {r.variable1, r.value1, r.variable2, r.value2, r.variable3, r.rotation_x, r.rotation_y}) {
        b.dec(v, 6);
        b.blank();
    }
    for (const std::uint32_t v : {r.key_code, r.action1, r.action2, r.rotation}) {
        b.hex(v);
        b.blank();
    }
    return b.finish(clamped);
}

std::string AppData::format_setup_line(const DiagramSetupRecord& r, bool* clamped) {
    LineBuilder b(kSetupLineLength);
    b.name("i:", field_text(r.name));
    b.hex(static_cast<std::uint32_t>(r.owner_id));
    b.blank();
    b.dec(r.data_index, 4);
    for (const std::int32_t v : r.values) {
        b.blank();
        b.hex(static_cast<std::uint32_t>(v));
    }
    return b.finish(clamped);
}

std::string AppData::format_scale_line(const ScaleDefinition& r, bool* clamped) {
    LineBuilder b(kScaleLineLength);
    b.name("j:", kScaleLineName);
    b.hex(static_cast<std::uint32_t>(r.index_mark));
    b.blank();
    b.hex(r.flags);
    b.blank();
    for (const float v : {r.pointer_start, r.pointer_end, r.pointer_width, r.long_tick_start, r.long_tick_end,
                          r.long_tick_width, r.short_tick_start, r.short_tick_end, r.short_tick_width,
                          r.text_position, r.line_position, r.line_width, r.pivot_radius}) {
        b.flt(v);
        b.blank();
    }
    b.dec(r.rotation, 6);
    for (const std::int32_t v : {r.radius_adjust, r.horizontal_adjust, r.vertical_adjust}) {
        b.blank();
        b.dec(v, 6);
    }
    return b.finish(clamped);
}

// ---- parsers ----

bool AppData::parse_window_line(WindowRecord& r, std::string_view line) {
    parse_name(r.name, line);
    r.x = dec_at(line, 32, 6);
    r.y = dec_at(line, 39, 6);
    r.width = dec_at(line, 46, 6);
    r.height = dec_at(line, 53, 6);
    r.fifo_number = static_cast<std::int32_t>(hex_at(line, 60));
    r.field_colour = hex_at(line, 69);
    r.text_colour = hex_at(line, 78);
    r.mode = hex_at(line, 87);
    r.group = dec_at(line, 96, 4);
    r.layer = dec_at(line, 101, 4);
    r.text_zoom = static_cast<std::uint32_t>(dec_at(line, 106, 4));
    set_field_text(r.text, drop_leading_blanks(rest(line, kWindowTextColumn)));
    return true;
}

bool AppData::parse_key_line(KeyRecord& r, std::string_view line) {
    parse_name(r.name, line);
    r.x = dec_at(line, 32, 6);
    r.y = dec_at(line, 39, 6);
    r.width = dec_at(line, 46, 6);
    r.height = dec_at(line, 53, 6);
    r.key_code = hex_at(line, 60);
    r.field_colour = hex_at(line, 69);
    r.alternate_field_colour = hex_at(line, 78);
    r.text_colour = hex_at(line, 87);
    r.alternate_text_colour = hex_at(line, 96);
    r.mode = hex_at(line, 105);
    r.alternate_mode = hex_at(line, 114);
    r.group = dec_at(line, 123, 4);
    r.layer = dec_at(line, 128, 4);
    r.text_zoom = static_cast<std::uint32_t>(dec_at(line, 133, 4));
    // The slice starts at the separator blank before the text column.
    parse_two_texts(r.text, r.alternate_text, line, kKeyTextColumn - 1);
    return true;
}

bool AppData::parse_object_line(ObjectRecord& r, std::string_view line) {
    parse_name(r.name, line);
    r.x = dec_at(line, 32, 6);
    r.y = dec_at(line, 39, 6);
    r.width = dec_at(line, 46, 6);
    r.height = dec_at(line, 53, 6);
    r.kind = dec_at(line, 60, 6);
    r.minimum_value = flt_at(line, 67);
    r.maximum_value = flt_at(line, 76);
    r.angle = dec_at(line, 85, 6);
    r.steps = dec_at(line, 92, 6);
    r.scale_index = dec_at(line, 99, 6);
    r.scale_form = dec_at(line, 106, 6);
    r.interval = dec_at(line, 113, 6);
    r.data_index = dec_at(line, 120, 6);
    r.fill_colour = hex_at(line, 127);
    r.text_colour = hex_at(line, 136);
    r.mode = hex_at(line, 145);
    r.object_id = static_cast<std::int32_t>(hex_at(line, 154));
    r.group = dec_at(line, 163, 4);
    r.layer = dec_at(line, 168, 4);
    r.text_zoom = static_cast<std::uint32_t>(dec_at(line, 173, 4));
    parse_two_texts(r.number_format, r.picture_file, line, kObjectTextColumn);
    return true;
}

bool AppData::parse_command_line(CommandRecord& r, std::string_view line) {
    parse_name(r.name, line);
    r.key_code = hex_at(line, 32);
    r.code_word = hex_at(line, 41);
    r.p1 = hex_at(line, 50);
    r.p2 = hex_at(line, 59);
    r.p3 = hex_at(line, 68);
    r.p4 = hex_at(line, 77);
    parse_two_texts(r.file, r.text, line, kCommandTextColumn - 1);
    return true;
}

bool AppData::parse_action_line(ActionRecord& r, std::string_view line) {
    parse_name(r.name, line);
    r.variable1 = dec_at(line, 32, 6);
    r.value1 = dec_at(line, 39, 6);
    r.variable2 = dec_at(line, 46, 6);
    r.value2 = dec_at(line, 53, 6);
    r.variable3 = dec_at(line, 60, 6);
    r.rotation_x = dec_at(line, 67, 6);
    r.rotation_y = dec_at(line, 74, 6);
    r.key_code = hex_at(line, 81);
    r.action1 = hex_at(line, 90);
    r.action2 = hex_at(line, 99);
    r.rotation = hex_at(line, 108);
    return true;
}

bool AppData::parse_setup_line(DiagramSetupRecord& r, std::string_view line) {
    parse_name(r.name, line);
    r.owner_id = static_cast<std::int32_t>(hex_at(line, 32));
    r.data_index = dec_at(line, 41, 8);  // reading stops at the blank after the four digits
    for (std::size_t k = 0; k < kSetupValueCount; ++k)
        r.values[k] = static_cast<std::int32_t>(hex_at(line, kSetupValueColumn + 9 * k));
    return true;
}

bool AppData::parse_scale_line(ScaleDefinition& r, std::string_view line) {
    r.index_mark = static_cast<std::int32_t>(hex_at(line, 32));
    r.flags = hex_at(line, 41);
    float* const floats[] = {&r.pointer_start,    &r.pointer_end,    &r.pointer_width,   &r.long_tick_start,
                             &r.long_tick_end,    &r.long_tick_width, &r.short_tick_start, &r.short_tick_end,
                             &r.short_tick_width, &r.text_position,  &r.line_position,   &r.line_width,
                             &r.pivot_radius};
    for (std::size_t k = 0; k < std::size(floats); ++k) *floats[k] = flt_at(line, kScaleFloatColumn + 9 * k);
    r.rotation = dec_at(line, 167, 6);
    r.radius_adjust = dec_at(line, 174, 6);
    r.horizontal_adjust = dec_at(line, 181, 6);
    r.vertical_adjust = dec_at(line, 188, 6);
    return true;
}

}  // namespace zov
