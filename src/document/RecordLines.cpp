// Record lines: the fixed-column text form of every record kind, used by the text data file and by
// every clipboard copy of elements.
//
// Each line kind is described once, by the table of its columns below; its formatter and its parser
// both walk that table, so a column's place, width and form are written in one place only. Numbers are
// written and read with std::to_chars / std::from_chars, so a line looks the same under every locale.
// Each field sits at a fixed column; the parser finds it there and never splits at blanks.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <variant>

#include "document/AppData.h"
#include "document/RecordLineColumns.h"
#include "document/Text.h"

namespace zov {

namespace {

using namespace record_columns;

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

// ---- the columns of each line kind ----

// How a column is written: "%06d", "%04d", "%08x" or "%08.2f".
enum class Form { Dec6, Dec4, Hex, Float };

constexpr std::size_t width_of(Form f) {
    return f == Form::Dec6 ? kDec6Width : f == Form::Dec4 ? kDec4Width : f == Form::Hex ? kHexWidth : kFloatWidth;
}

// One of the set-up values, which the record holds as an array.
template <class R>
struct ArrayElement {
    std::int32_t (R::*array)[kSetupValueCount];
    std::size_t index;
};

template <class R>
using NumberField = std::variant<std::int32_t R::*, std::uint32_t R::*, float R::*, ArrayElement<R>>;

template <class R>
using TextField = std::variant<char (R::*)[kTextFieldSize], char (R::*)[kCommandTextSize],
                               char (R::*)[kNumberFormatSize]>;

template <class R>
struct Column {
    Form form;
    NumberField<R> field;
    std::uint32_t written_bits = 0xFFFFFFFF;  // a hex column writes only these bits
    std::size_t read_width = 0;               // read from a wider slice than written (0: as written)
};

// A line kind: its prefix, its columns from column 32 on, one blank apart, and the texts after them
// ("|" between two).
template <class R, std::size_t N, std::size_t T>
struct LineLayout {
    std::string_view prefix;
    std::string_view fixed_name;  // written in place of a name and skipped by the parser; the record has none
    std::array<Column<R>, N> columns;
    bool blank_after_last;        // the last column is followed by its blank, too
    std::array<TextField<R>, T> texts;
    bool text_from_separator;     // the parser's text slice starts at the blank before the text column
};

template <class R, class M>
constexpr Column<R> dec6(M R::*m) { return {Form::Dec6, m}; }
template <class R, class M>
constexpr Column<R> dec4(M R::*m) { return {Form::Dec4, m}; }
template <class R, class M>
constexpr Column<R> hex(M R::*m) { return {Form::Hex, m}; }
template <class R>
constexpr Column<R> flt(float R::*m) { return {Form::Float, m}; }

// Where the texts start, or where the line ends when it has none.
template <class R, std::size_t N, std::size_t T>
constexpr std::size_t text_column(const LineLayout<R, N, T>& l) {
    std::size_t at = kFieldColumn;
    for (const Column<R>& c : l.columns) at += width_of(c.form) + 1;
    return l.blank_after_last ? at : at - 1;
}

// Floats only in float columns, a written mask only on hex columns.
template <class R, std::size_t N, std::size_t T>
constexpr bool well_formed(const LineLayout<R, N, T>& l) {
    for (const Column<R>& c : l.columns) {
        const bool is_float = std::holds_alternative<float R::*>(c.field);
        if (is_float != (c.form == Form::Float)) return false;
        if (c.written_bits != 0xFFFFFFFF && c.form != Form::Hex) return false;
    }
    return l.blank_after_last || T == 0;
}

constexpr LineLayout<WindowRecord, 11, 1> kWindowLine{
    "w:", {},
    {{dec6(&WindowRecord::x), dec6(&WindowRecord::y), dec6(&WindowRecord::width), dec6(&WindowRecord::height),
      hex(&WindowRecord::fifo_number), hex(&WindowRecord::field_colour), hex(&WindowRecord::text_colour),
      hex(&WindowRecord::mode), dec4(&WindowRecord::group), dec4(&WindowRecord::layer),
      dec4(&WindowRecord::text_zoom)}},
    true,
    {{&WindowRecord::text}},
    false};

constexpr LineLayout<KeyRecord, 14, 2> kKeyLine{
    "k:", {},
    {{dec6(&KeyRecord::x), dec6(&KeyRecord::y), dec6(&KeyRecord::width), dec6(&KeyRecord::height),
      // The run-state bits of the key code are not kept.
      {Form::Hex, &KeyRecord::key_code, KeyCode::kIdentityMask},
      hex(&KeyRecord::field_colour), hex(&KeyRecord::alternate_field_colour), hex(&KeyRecord::text_colour),
      hex(&KeyRecord::alternate_text_colour), hex(&KeyRecord::mode), hex(&KeyRecord::alternate_mode),
      dec4(&KeyRecord::group), dec4(&KeyRecord::layer), dec4(&KeyRecord::text_zoom)}},
    true,
    {{&KeyRecord::text, &KeyRecord::alternate_text}},
    true};

// The object's run state is not written.
constexpr LineLayout<ObjectRecord, 20, 2> kObjectLine{
    "o:", {},
    {{dec6(&ObjectRecord::x), dec6(&ObjectRecord::y), dec6(&ObjectRecord::width), dec6(&ObjectRecord::height),
      dec6(&ObjectRecord::kind), flt(&ObjectRecord::minimum_value), flt(&ObjectRecord::maximum_value),
      dec6(&ObjectRecord::angle), dec6(&ObjectRecord::steps), dec6(&ObjectRecord::scale_index),
      dec6(&ObjectRecord::scale_form), dec6(&ObjectRecord::interval), dec6(&ObjectRecord::data_index),
      hex(&ObjectRecord::fill_colour), hex(&ObjectRecord::text_colour), hex(&ObjectRecord::mode),
      hex(&ObjectRecord::object_id), dec4(&ObjectRecord::group), dec4(&ObjectRecord::layer),
      dec4(&ObjectRecord::text_zoom)}},
    true,
    {{&ObjectRecord::number_format, &ObjectRecord::picture_file}},
    false};

// The spare word is not written.
constexpr LineLayout<CommandRecord, 6, 2> kCommandLine{
    "c:", {},
    {{hex(&CommandRecord::key_code), hex(&CommandRecord::code_word), hex(&CommandRecord::p1),
      hex(&CommandRecord::p2), hex(&CommandRecord::p3), hex(&CommandRecord::p4)}},
    true,
    {{&CommandRecord::file, &CommandRecord::text}},
    true};

constexpr LineLayout<ActionRecord, 11, 0> kActionLine{
    "a:", {},
    {{dec6(&ActionRecord::variable1), dec6(&ActionRecord::value1), dec6(&ActionRecord::variable2),
      dec6(&ActionRecord::value2), dec6(&ActionRecord::variable3), dec6(&ActionRecord::rotation_x),
      dec6(&ActionRecord::rotation_y), hex(&ActionRecord::key_code), hex(&ActionRecord::action1),
      hex(&ActionRecord::action2), hex(&ActionRecord::rotation)}},
    true,
    {},
    false};

constexpr LineLayout<DiagramSetupRecord, 2 + kSetupValueCount, 0> setup_line() {
    LineLayout<DiagramSetupRecord, 2 + kSetupValueCount, 0> l{"i:", {}, {}, false, {}, false};
    l.columns[0] = hex(&DiagramSetupRecord::owner_id);
    // Read from the wider slice 41..48: reading stops at the blank after the four digits.
    l.columns[1] = {Form::Dec4, &DiagramSetupRecord::data_index, 0xFFFFFFFF, 8};
    for (std::size_t k = 0; k < kSetupValueCount; ++k)
        l.columns[2 + k] = {Form::Hex, ArrayElement<DiagramSetupRecord>{&DiagramSetupRecord::values, k}};
    return l;
}
constexpr auto kSetupLine = setup_line();

constexpr LineLayout<ScaleDefinition, 19, 0> kScaleLine{
    "j:", "scale definition",
    {{hex(&ScaleDefinition::index_mark), hex(&ScaleDefinition::flags), flt(&ScaleDefinition::pointer_start),
      flt(&ScaleDefinition::pointer_end), flt(&ScaleDefinition::pointer_width),
      flt(&ScaleDefinition::long_tick_start), flt(&ScaleDefinition::long_tick_end),
      flt(&ScaleDefinition::long_tick_width), flt(&ScaleDefinition::short_tick_start),
      flt(&ScaleDefinition::short_tick_end), flt(&ScaleDefinition::short_tick_width),
      flt(&ScaleDefinition::text_position), flt(&ScaleDefinition::line_position),
      flt(&ScaleDefinition::line_width), flt(&ScaleDefinition::pivot_radius), dec6(&ScaleDefinition::rotation),
      dec6(&ScaleDefinition::radius_adjust), dec6(&ScaleDefinition::horizontal_adjust),
      dec6(&ScaleDefinition::vertical_adjust)}},
    false,
    {},
    false};

// The columns where stored files have their texts and their line ends.
static_assert(well_formed(kWindowLine) && text_column(kWindowLine) == 111);
static_assert(well_formed(kKeyLine) && text_column(kKeyLine) == 138);
static_assert(well_formed(kObjectLine) && text_column(kObjectLine) == 178);
static_assert(well_formed(kCommandLine) && text_column(kCommandLine) == 86);
static_assert(well_formed(kActionLine) && text_column(kActionLine) == 117);
static_assert(well_formed(kSetupLine) && text_column(kSetupLine) == 46 + 9 * 19 + 8);
static_assert(well_formed(kScaleLine) && text_column(kScaleLine) == 194);

// ---- formatting and parsing by the table ----

template <class R>
void write_column(LineBuilder& b, const Column<R>& c, const R& r) {
    std::visit(
        [&](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, float R::*>) {
                b.flt(r.*m);
            } else {
                std::int64_t v;
                if constexpr (std::is_same_v<M, ArrayElement<R>>) v = (r.*(m.array))[m.index];
                else v = r.*m;
                if (c.form == Form::Hex) b.hex(static_cast<std::uint32_t>(v) & c.written_bits);
                else b.dec(v, width_of(c.form));
            }
        },
        c.field);
}

template <class R>
void read_column(R& r, const Column<R>& c, std::string_view line, std::size_t pos) {
    const std::string_view slice = column(line, pos, c.read_width ? c.read_width : width_of(c.form));
    std::visit(
        [&](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, float R::*>) {
                r.*m = parse_float(slice);
            } else {
                // Hexadecimal keeps all 32 bits; a decimal is taken as a signed number.
                const std::uint32_t v = c.form == Form::Hex ? parse_hex(slice)
                                                            : static_cast<std::uint32_t>(parse_decimal(slice));
                if constexpr (std::is_same_v<M, ArrayElement<R>>) {
                    (r.*(m.array))[m.index] = static_cast<std::int32_t>(v);
                } else {
                    using V = std::remove_reference_t<decltype(r.*m)>;
                    r.*m = static_cast<V>(v);
                }
            }
        },
        c.field);
}

template <class R, std::size_t N, std::size_t T>
std::string format_line(const LineLayout<R, N, T>& l, const R& r, bool* clamped) {
    LineBuilder b(text_column(l) + 64);
    if constexpr (requires { r.name; }) b.name(l.prefix, l.fixed_name.empty() ? field_text(r.name) : l.fixed_name);
    else b.name(l.prefix, l.fixed_name);
    for (std::size_t k = 0; k < N; ++k) {
        if (k > 0) b.blank();
        write_column(b, l.columns[k], r);
    }
    if (l.blank_after_last) b.blank();
    for (std::size_t t = 0; t < T; ++t) {
        if (t > 0) b.bar();
        std::visit([&](auto m) { b.field(r.*m); }, l.texts[t]);
    }
    return b.finish(clamped);
}

template <class R, std::size_t N, std::size_t T>
bool parse_line(const LineLayout<R, N, T>& l, R& r, std::string_view line) {
    if constexpr (requires { r.name; }) {
        if (l.fixed_name.empty()) parse_name(r.name, line);
    }
    std::size_t pos = kFieldColumn;
    for (const Column<R>& c : l.columns) {
        read_column(r, c, line, pos);
        pos += width_of(c.form) + 1;
    }
    const std::size_t from = text_column(l) - (l.text_from_separator ? 1 : 0);
    if constexpr (T == 1) {
        std::visit([&](auto m) { set_field_text(r.*m, drop_leading_blanks(rest(line, from))); }, l.texts[0]);
    } else if constexpr (T == 2) {
        std::visit([&](auto first, auto second) { parse_two_texts(r.*first, r.*second, line, from); }, l.texts[0],
                   l.texts[1]);
    }
    return true;
}

}  // namespace

// ---- column conversions shared with the data-file reader ----

namespace record_columns {

bool append_decimal(std::string& out, std::int64_t value, std::size_t width) {
    const std::int64_t hi = decimal_column_max(width);
    const std::int64_t lo = decimal_column_min(width);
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

// ---- the codec ----

std::string AppData::format_window_line(const WindowRecord& r, bool* clamped) { return format_line(kWindowLine, r, clamped); }
std::string AppData::format_key_line(const KeyRecord& r, bool* clamped) { return format_line(kKeyLine, r, clamped); }
std::string AppData::format_object_line(const ObjectRecord& r, bool* clamped) { return format_line(kObjectLine, r, clamped); }
std::string AppData::format_command_line(const CommandRecord& r, bool* clamped) { return format_line(kCommandLine, r, clamped); }
std::string AppData::format_action_line(const ActionRecord& r, bool* clamped) { return format_line(kActionLine, r, clamped); }
std::string AppData::format_setup_line(const DiagramSetupRecord& r, bool* clamped) { return format_line(kSetupLine, r, clamped); }
std::string AppData::format_scale_line(const ScaleDefinition& r, bool* clamped) { return format_line(kScaleLine, r, clamped); }

bool AppData::parse_window_line(WindowRecord& r, std::string_view line) { return parse_line(kWindowLine, r, line); }
bool AppData::parse_key_line(KeyRecord& r, std::string_view line) { return parse_line(kKeyLine, r, line); }
bool AppData::parse_object_line(ObjectRecord& r, std::string_view line) { return parse_line(kObjectLine, r, line); }
bool AppData::parse_command_line(CommandRecord& r, std::string_view line) { return parse_line(kCommandLine, r, line); }
bool AppData::parse_action_line(ActionRecord& r, std::string_view line) { return parse_line(kActionLine, r, line); }
bool AppData::parse_setup_line(DiagramSetupRecord& r, std::string_view line) { return parse_line(kSetupLine, r, line); }
bool AppData::parse_scale_line(ScaleDefinition& r, std::string_view line) { return parse_line(kScaleLine, r, line); }

}  // namespace zov
