/*
 * Turns a command's code word into the layout of the parameter dialog and converts between 32-bit
 * parameter words and field text. The kind bits pick the layout first; for functions and
 * conditions the number bits then pick a row of labels and formats. apply_parameters derives the
 * layout again from the record's own code word and reads each number field with the format of that
 * same row, so showing and storing must both go through parameter_fields. The path functions at
 * the end work on the text alone and never look at the disk. No state is kept between calls.
 */
#include "commands/CommandParameters.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "document/Codes.h"
#include "document/Text.h"
#include "editor/NumberReaders.h"

namespace zov {

namespace {

using F = FieldFormat;

// A row's position in the table is the function number, so rows may not be reordered. Labels fill
// from the left, because function_fields stops at the first empty one.
struct FunctionRow {
    std::array<std::string_view, 4> labels;  // empty: no such field
    FieldFormat third;
};

// Fields 1, 2 and 4 are decimal everywhere; the third may be hexadecimal or float.
constexpr std::array<FunctionRow, 33> kFunctionRows = {{
    {{"index", "stellen", "value (0 bis 9", ""}, F::Decimal},
    {{"index", "value", "number", ""}, F::Decimal},
    {{"index", "bit", "", ""}, F::Decimal},
    {{"index", "bit", "", ""}, F::Decimal},
    {{"index", "bit", "", ""}, F::Decimal},
    {{"index", "value", "", ""}, F::Decimal},
    {{"index", "value", "", ""}, F::Decimal},
    {{"source index", "destination index", "number", ""}, F::Decimal},
    {{"index", "value", "limit", ""}, F::Decimal},
    {{"index", "value", "limit", ""}, F::Decimal},
    {{"index", "stellen", "value(0bis f)", ""}, F::Hexadecimal},
    {{"source index", "destination index", "faktor", ""}, F::Float},
    {{"souce index", "destination index", "percent", ""}, F::Decimal},
    {{"source index", "destination index", "positions", "mask"}, F::Decimal},
    {{"source index", "destination index", "positions", "mask"}, F::Decimal},
    {{"index", "value", "mask", ""}, F::Decimal},
    {{"souce index", "destination index", "mask", ""}, F::Decimal},
    {{"index", "value", "", ""}, F::Decimal},
    {{"source index", "destination index", "temp index", "faktor"}, F::Decimal},
    {{"dest_index", "index 1", "index_2", ""}, F::Decimal},
    {{"dest_index", "index 1", "index_2", ""}, F::Decimal},
    {{"source", "dest", "value", ""}, F::Decimal},
    {{"source", "dest", "value", ""}, F::Decimal},
    {{"strindex", "stellen", "value", ""}, F::Decimal},
    {{"strindex", "dest", "factor", ""}, F::Float},
    {{"souce index", "destination index", "factor", ""}, F::Decimal},
    {{"destination index", "source index", "", ""}, F::Decimal},
    {{"dest_index", "index 1", "index_2", ""}, F::Decimal},
    {{"dest_index", "index 1", "index_2", ""}, F::Decimal},
    {{"source", "dest", "value", ""}, F::Decimal},
    {{"source", "dest", "value", ""}, F::Decimal},
    {{"string index", "source index", "num1", "num2"}, F::Decimal},
    {{"source index", "destination index", "faktor", ""}, F::Float},
}};

// A fixed set of six characters, so the result depends neither on the locale nor on the sign of
// char.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Gives -1 for a character that is no digit; callers test for that before they use the value.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Zero-based: 0..3 give p1..p4, and any other index also lands on p4. The reference points into r,
// so a write through it changes the record.
std::uint32_t& parameter(CommandRecord& r, int i) {
    switch (i) {
        case 0: return r.p1;
        case 1: return r.p2;
        case 2: return r.p3;
        default: return r.p4;
    }
}

// A number field's value, or the parameter's present value when the field holds no number.
void read_into(std::uint32_t& word, const wxString& text, FieldFormat format) {
    if (const std::optional<std::uint32_t> v = read_parameter(user_text_to_ascii(text), format)) word = *v;
}

// Both limits come from the record's own arrays, so the cut follows when a field changes its size.
constexpr std::size_t kPathChars = sizeof(CommandRecord::file) - 1;          // 199
constexpr std::size_t kParameterStringChars = sizeof(CommandRecord::text) - 1;  // 79

// Without this, a POSIX path would take "data\a.ndat" as one file name instead of a folder and a
// file.
std::string unix_separators(std::string_view path) {
    std::string s(path);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

}  // namespace

// The count is the position of the last label before the first empty one: function 13 has four
// labels and gives 4, function 2 stops at its third and gives 2. A negative number or one past the
// table gives count 0, which later selects the empty layout.
ParameterFields function_fields(std::int32_t number) {
    ParameterFields f;
    if (number < 0 || number >= static_cast<std::int32_t>(kFunctionRows.size())) return f;
    const FunctionRow& row = kFunctionRows[static_cast<std::size_t>(number)];
    for (std::size_t i = 0; i < 4 && !row.labels[i].empty(); ++i) {
        f.fields[i] = {row.labels[i], i == 2 ? row.third : FieldFormat::Decimal};
        f.count = static_cast<int>(i) + 1;
    }
    return f;
}

// The ten conditions form three groups: 0 and 1 test a bit, 2 to 5 compare with a constant, 6 to 9
// compare two variables. The third field is the skip distance in each group.
ParameterFields condition_fields(std::int32_t number) {
    ParameterFields f;
    if (number < 0 || number > 9) return f;
    f.count = 3;
    // Only labels are given here; the format comes from the member's default, Decimal.
    if (number <= 1) f.fields = {{{"index"}, {"bit"}, {"skip"}, {}}};
    else if (number <= 5) f.fields = {{{"index"}, {"value"}, {"skip"}, {}}};
    else f.fields = {{{"index 1"}, {"index 2"}, {"skip"}, {}}};
    return f;
}

ParameterFields parameter_fields(std::uint32_t code_word) {
    // The masked kind is compared as a whole, so a word with two kind bits matches no case and has
    // no fields.
    switch (code_word & CommandKind::kMask) {
        // Nine bits reach 511, far past the table; function_fields turns such a number into no
        // fields.
        case CommandKind::INTERNAL: return function_fields(static_cast<std::int32_t>(code_word & 0x1FF));
        case CommandKind::CONDITION: return condition_fields(static_cast<std::int32_t>(code_word & 0xF));
        default: return {};
    }
}

std::string write_parameter(std::uint32_t word, FieldFormat format) {
    char buffer[400];  // the largest float written in full with two decimals fits
    switch (format) {
        case FieldFormat::Hexadecimal: {
            // to_chars writes no terminating zero, so the string is built from the range up to
            // end.
            const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, word, 16);
            return error == std::errc() ? std::string(buffer, end) : std::string("0");
        }
        case FieldFormat::Float: {
            // The word is the float's bit pattern, not its value: 0x3FC00000 gives "1.50".
            // Widening to double is exact.
            const double value = std::bit_cast<float>(word);
            // Handled before to_chars so that a NaN gives "nan" whatever its sign bit.
            if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
            const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
            return error == std::errc() ? std::string(buffer, end) : std::string("0.00");
        }
        case FieldFormat::Decimal: break;
    }
    // The cast shows words from 0x80000000 up as negative numbers: 0xFFFFFFFF gives "-1".
    return std::to_string(static_cast<std::int32_t>(word));
}

// Skips blanks, then takes an optional sign, an optional prefix and as many digits as follow. "
// 0x1Fz" gives 31: the 'z' ends the number without making it invalid.
std::optional<std::uint32_t> read_hexadecimal(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && is_blank(t[i])) ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    // "0x" counts as a prefix only with a digit after it; "0xg" is the number 0.
    if (i + 2 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X') && hex_digit(t[i + 2]) >= 0) i += 2;
    // 64 bits let the limit be tested after the step: the value is at most 0xFFFFFFFF before it,
    // so the product cannot wrap. The limit is on the value and not on the digit count, so leading
    // zeros do no harm.
    std::uint64_t value = 0;
    bool digits = false;
    for (; i < t.size() && hex_digit(t[i]) >= 0; ++i) {
        digits = true;
        value = value * 16 + static_cast<std::uint64_t>(hex_digit(t[i]));
        if (value > 0xFFFFFFFFull) return std::nullopt;  // more than the word's eight digits
    }
    // An empty text or a lone sign is no number, which makes read_into keep the old parameter.
    if (!digits) return std::nullopt;
    const auto word = static_cast<std::uint32_t>(value);
    // Unsigned subtraction wraps by definition: "-1" gives 0xFFFFFFFF.
    return negative ? static_cast<std::uint32_t>(0u - word) : word;
}

// The result is always the raw word to store: a float as its bit pattern, a negative decimal in
// two's complement.
std::optional<std::uint32_t> read_parameter(std::string_view text, FieldFormat format) {
    switch (format) {
        case FieldFormat::Hexadecimal: return read_hexadecimal(text);
        case FieldFormat::Float:
            if (const std::optional<float> v = read_decimal(text)) return std::bit_cast<std::uint32_t>(*v);
            return std::nullopt;
        case FieldFormat::Decimal: break;
    }
    if (const std::optional<std::int32_t> v = read_dialog_number(text)) return static_cast<std::uint32_t>(*v);
    return std::nullopt;
}

// Functions and conditions ask the field tables instead of comparing numbers, so a new table row
// gets its layout without a change here.
ParameterLayout parameter_layout(std::uint32_t code_word) {
    switch (code_word & CommandKind::kMask) {
        case CommandKind::INTERNAL:
        case CommandKind::CONDITION:
            return parameter_fields(code_word).count > 0 ? ParameterLayout::NumberFields : ParameterLayout::Empty;
        case CommandKind::EXTERNAL: return ParameterLayout::External;
        case CommandKind::SYSTEM:
            // Only the low byte counts for a system command; numbers other than 0, 1, 3, 4 and 5
            // need no parameter from the dialog.
            switch (code_word & 0xFF) {
                case 0:
                case 1:
                case 3: return ParameterLayout::ZovFile;
                case 4: return ParameterLayout::ExitProcess;
                case 5: return ParameterLayout::StartProgram;
                default: return ParameterLayout::Empty;
            }
        default: return ParameterLayout::Empty;
    }
}

// For example p2 = 6 has 2 in its low bits and bit 2 set, which ticks offset and frameless.
OpenModeBoxes open_mode_boxes(std::uint32_t p2) {
    OpenModeBoxes b;
    switch (p2 & 3u) {
        case 0: b.at_cursor = true; break;
        case 1: b.centre = true; break;
        case 2: b.offset = true; break;
        default: break;  // 3: none of the three
    }
    b.frameless = (p2 & 4u) != 0;
    return b;
}

// With p2 = 0x13 and the centre and frameless boxes ticked, the low bits become 1 and bit 2 is
// set: 0x15. With no position box ticked the low bits stay, so a stored 3 survives opening the
// dialog and pressing OK.
std::uint32_t open_mode_word(std::uint32_t p2, const OpenModeBoxes& boxes) {
    if (boxes.at_cursor) p2 = (p2 & ~3u) | 0u;
    else if (boxes.centre) p2 = (p2 & ~3u) | 1u;
    else if (boxes.offset) p2 = (p2 & ~3u) | 2u;
    return boxes.frameless ? p2 | 4u : p2 & ~4u;
}

// Works on its own copy, so the caller's record changes only when the result is assigned. Input
// that the layout does not use is ignored.
CommandRecord apply_parameters(CommandRecord r, const ParameterInput& in) {
    // Unlike a number field, an empty path field does not keep the old value: the empty text is
    // stored.
    const auto path = [&] {
        const std::string s = user_text_to_ascii(in.path);
        set_field_text(r.file, std::string_view(s).substr(0, kPathChars));
    };
    switch (parameter_layout(r.code_word)) {
        case ParameterLayout::External: {
            read_into(r.p1, in.fields[0], FieldFormat::Decimal);
            path();
            // The string needs a name of its own, because the view passed on must not outlive the
            // text it points into.
            const std::string s = user_text_to_ascii(in.parameter_string);
            set_field_text(r.text, std::string_view(s).substr(0, kParameterStringChars));
            break;
        }
        case ParameterLayout::NumberFields: {
            // The format goes with the field: "1f" in the third field of function 10 is read as
            // hexadecimal and stores 31.
            const ParameterFields f = parameter_fields(r.code_word);
            for (int i = 0; i < f.count; ++i)
                read_into(parameter(r, i), in.fields[static_cast<std::size_t>(i)], f.fields[static_cast<std::size_t>(i)].format);
            break;
        }
        case ParameterLayout::ZovFile: path(); break;
        case ParameterLayout::ExitProcess: read_into(r.p1, in.fields[0], FieldFormat::Decimal); break;
        case ParameterLayout::StartProgram:
            path();
            read_into(r.p1, in.fields[0], FieldFormat::Decimal);
            // fields[1] is left out on purpose of the layout: p2 comes from the boxes.
            read_into(r.p3, in.fields[2], FieldFormat::Decimal);
            read_into(r.p4, in.fields[3], FieldFormat::Decimal);
            // The old p2 goes in so that its bits above bit 2 come out unchanged.
            r.p2 = open_mode_word(r.p2, in.boxes);
            break;
        case ParameterLayout::Empty: break;
    }
    return r;
}

FileDialogSettings zov_file_dialog() {
    // GTK's "*.*" hides names without a dot; the labels stay as printed.
    return {"Get Zov file",
            "All ZOV files (*.ndat;*.qdat;*.nsub;*.qsub)|*.ndat;*.qdat;*.nsub;*.qsub"
            "|ZOV txt files (*.ndat)|*.ndat"
            "|ZOV txt subfiles (*.nsub)|*.nsub"
            "|ZOV bin files (*.qdat)|*.qdat"
            "|ZOV bin subfiles (*.qsub)|*.qsub"
            "|All files(*.*) |*",
            0};
}

// The last value is the zero-based position of a filter pair in the wildcard, so it must move
// along when a pair is put before "All files".
FileDialogSettings external_file_dialog() {
    // Programs here have no extension: the dialog opens on "All files".
    return {"Get external file", "Comand file (*.exe)|*.exe|All files(*.*) |*", 1};
}

std::string absolute_path(std::string_view path, std::string_view working_folder) {
    namespace fs = std::filesystem;
    const fs::path p(unix_separators(path));
    // Joining with an absolute path drops the folder, so such a path is only normalised.
    // "../a.ndat" against "/home/work" gives "/home/a.ndat". A relative working folder gives a
    // relative result.
    return (fs::path(std::string(working_folder)) / p).lexically_normal().generic_string();
}

// Against "/w", the path "/w/data/a.ndat" gives "data/a.ndat" and "/x/a.ndat" gives "../x/a.ndat".
std::string relative_path(std::string_view path, std::string_view working_folder) {
    namespace fs = std::filesystem;
    const fs::path full(absolute_path(path, working_folder));
    fs::path base = fs::path(std::string(working_folder)).lexically_normal();
    // The second test leaves the root "/" alone, which has no file name either.
    if (!base.has_filename() && base.has_relative_path()) base = base.parent_path();  // "/a/b/" is "/a/b"
    const fs::path rel = full.lexically_relative(base);
    // An empty result means that no relative form exists, as between an absolute path and a
    // relative folder; the full path is returned then.
    return rel.empty() ? full.generic_string() : rel.generic_string();
}

}  // namespace zov
