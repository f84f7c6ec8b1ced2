/*
 * Finds the files an application uses by reading its stored data files, and writes text reports
 * about them and the variables they use. A data file is located, decoded to ISO 8859-1 and cut
 * into lines; the first two characters of a line choose the AppData parser whose record is then
 * examined. scan_sub_files has to run first, because the other scans and the reports walk the
 * application list that it completes. Lists and the UsedVariables tables belong to the caller and
 * are only added to by the scans, so a fresh result needs empty ones. Nothing is cached: each pass
 * reads the files again, and one that cannot be read counts as having no lines.
 */
#include "editor/AppScan.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <unordered_set>

#include <filesystem>

#include "document/AppData.h"
#include "document/Codes.h"
#include "document/FilePath.h"
#include "document/ModeBits.h"
#include "document/Records.h"
#include "document/Text.h"

namespace zov {
namespace {

// Code points up to 0xFF have the same value in ISO 8859-1, so a cast is enough: U+00E4 becomes
// the byte E4. Anything higher, such as U+20AC, becomes one '?'.
void put_char(std::string& out, std::uint32_t c) { out += c <= 0xFF ? static_cast<char>(c) : '?'; }

// Length of the valid UTF-8 sequence at `i` with its code point, or 0 when it is not valid.
std::size_t utf8_sequence(std::string_view s, std::size_t i, std::uint32_t& c) {
    // The cast to an unsigned byte matters where char is signed: there the byte C3 would be
    // negative and the mask tests below would see an extended value. The caller must pass an `i`
    // inside the text.
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = b(i);
    std::size_t n;
    // `min` is the smallest code point that needs a sequence of this length; it serves the check
    // for overlong forms at the end.
    std::uint32_t min;
    if (lead < 0x80) { c = lead; return 1; }
    if ((lead & 0xE0) == 0xC0) { n = 2; c = lead & 0x1F; min = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { n = 3; c = lead & 0x0F; min = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { n = 4; c = lead & 0x07; min = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the text is not valid; this test also keeps the loop below
    // inside the text.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 = 0xE9.
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    // Refuses overlong forms (C0 80 would give 0, below its minimum of 0x80), values beyond
    // Unicode and the surrogate range. After a return of 0, `c` may hold a partial value and must
    // not be used.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

// Decodes UTF-8 until the first byte that does not fit, then takes the whole remainder as ISO
// 8859-1. So C3 A9 becomes E9, while in "a E9 b" the lone E9 stops the decoding and is copied as
// it stands. Sequences after that point are no longer decoded, even valid ones.
std::string from_utf8_then_latin1(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t ascii = i;  // plain ASCII runs are copied whole
        while (ascii < s.size() && static_cast<std::uint8_t>(s[ascii]) < 0x80) ++ascii;
        out.append(s.substr(i, ascii - i));
        i = ascii;
        if (i == s.size()) break;
        std::uint32_t c = 0;
        const std::size_t n = utf8_sequence(s, i, c);
        if (n == 0) {
            out.append(s.substr(i));  // ISO 8859-1 from here on: the bytes are the characters
            break;
        }
        put_char(out, c);
        i += n;
    }
    return out;
}

// Decodes two bytes at a time from text whose byte order mark has been removed; an odd byte at the
// end is dropped.
std::string from_utf16(std::string_view s, bool big_endian) {
    std::string out;
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<std::uint8_t>(s[i]), b = static_cast<std::uint8_t>(s[i + 1]);
        return static_cast<std::uint32_t>(big_endian ? (a << 8 | b) : (b << 8 | a));
    };
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const std::uint32_t u = unit(i);
        // The bound i + 3 makes sure that the second unit is complete before it is read. A
        // surrogate without its partner takes the other branch and becomes '?' through put_char.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            out += '?';  // a pair is always beyond ISO 8859-1
            // Together with the loop's own step this passes all four bytes of the pair, so D83D
            // DE00 gives one '?' and not two.
            i += 2;
        } else {
            put_char(out, u);
        }
    }
    return out;
}

std::string from_utf32(std::string_view s, bool big_endian) {
    std::string out;
    for (std::size_t i = 0; i + 3 < s.size(); i += 4) {
        std::uint32_t c = 0;
        for (int k = 0; k < 4; ++k) {
            // The bytes are gathered from the most significant down: the first to the fourth in
            // big-endian text, the fourth to the first otherwise. Up to three bytes left at the
            // end are dropped by the loop's bound.
            const auto byte = static_cast<std::uint8_t>(s[i + static_cast<std::size_t>(big_endian ? k : 3 - k)]);
            c = (c << 8) | byte;
        }
        put_char(out, c);
    }
    return out;
}

// printf-style formatting into a string; '%30s' pads and never cuts.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    // The measuring call uses up `args`, so the second call needs its own copy, taken before the
    // first one runs.
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    // A count of 0 or a negative one, which reports a formatting error, gives an empty string.
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    // The size handed over includes the ending zero, which lands on the string's own terminator;
    // without the + 1 the last character would be cut off.
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, pattern, again);
    va_end(again);
    return out;
}

// The field's size goes along so that field_text knows its limit. The result is an owned string,
// so its c_str() ends in a zero and can be passed to a '%s' pattern.
std::string text(const char* field, std::size_t size) { return std::string(field_text(field, size)); }
template <std::size_t N>
std::string text(const char (&field)[N]) { return text(field, N); }

// Compares exactly two characters, so it works only for prefixes of that length such as "c:"; a
// longer one would never match. Empty and one-character lines are simply unequal.
bool starts_with(std::string_view line, std::string_view prefix) { return line.substr(0, 2) == prefix; }

// Tells whether a command's file field names another data file to be scanned. The low byte selects
// a system command only when the SYSTEM bit is set, so that bit is tested first; other commands
// use the same bits for other numbers.
bool names_data_file(const CommandRecord& c) {
    if ((c.code_word & CommandKind::SYSTEM) == 0) return false;
    switch (static_cast<SystemCommand>(c.code_word & 0xFF)) {
        case SystemCommand::ChainToProgramm:
        case SystemCommand::CallSubmenue:
        case SystemCommand::ChainToSubmenue:
        case SystemCommand::StartProgramm: return true;
        default: return false;
    }
}

bool is_external(const CommandRecord& c) { return (c.code_word & CommandKind::EXTERNAL) != 0; }
bool is_internal(const CommandRecord& c) { return (c.code_word & CommandKind::INTERNAL) != 0; }

// Kinds whose set-up block of twenty variables follows the data index: diagrams, scopes, graphic display.
bool has_setup_block(std::int32_t kind_word) {
    const ObjectKind k = object_kind(kind_word).kind;
    const auto n = static_cast<std::int32_t>(k);
    return (n >= 7 && n <= 10) || n == 13;
}

// The number at the start of a key's data format as strtol reads it (blanks skipped, a sign), and
// whether anything follows it. Without a number the value is 0 and the whole text follows.
struct LeadingNumber {
    std::int64_t value = 0;
    bool rest = false;
};
// Examples: "12 %d" gives 12 with a rest, "12" gives 12 without one, "abc" gives 0 with a rest,
// and an empty text gives 0 without one.
LeadingNumber leading_number(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    // The sign is read and stepped over in one expression; `digits` then marks the place after it,
    // so a sign alone does not count as a number.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t digits = i;
    std::int64_t v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        // Further digits are still consumed once the limit is reached, so that `rest` reports what
        // follows the number and not the number's own tail.
        if (v < 1'000'000'000'000) v = v * 10 + (s[i] - '0');  // far beyond any table; no overflow
        ++i;
    }
    if (i == digits) return {0, !s.empty()};
    return {negative ? -v : v, i < s.size()};
}

// Builds the report line for one of a key's two texts, and marks the variable its number names.
// The result is empty when the mode has no data kind, which the caller takes as "no line". With
// label "Key ", counter 3 and the text "12 %d", the line is "Key  '  3' 12 %d" and variable 12 is
// marked.
std::string key_reference(const char* label, int counter, std::uint32_t mode, const std::string& key_text,
                          UsedVariables& used) {
    if ((mode & KeyModeBits::kDataKindMask) == 0) return {};
    const LeadingNumber n = leading_number(key_text);
    // A bare number such as "12" still gets its line but marks nothing; a text without a number,
    // such as "abc", counts as index 0 and marks variable 0.
    if (n.rest) used.mark_variable(n.value);
    return format("%s '%3d' %s", label, counter, key_text.c_str());
}

// Marks the parameters that are variable indexes for the internal function in the low nine bits of
// the code word. Parameters outside the lists below are left alone, as for function 18, where p3
// is skipped between p2 and p4.
void mark_parameters(const CommandRecord& c, UsedVariables& used) {
    const int function = static_cast<int>(c.code_word & 0x1FF);
    // Turns the stored unsigned value back into a signed one before widening: 0xFFFFFFFF becomes
    // -1, which mark_variable ignores.
    const auto p = [](std::uint32_t v) { return static_cast<std::int64_t>(static_cast<std::int32_t>(v)); };
    switch (function) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 9: case 10: case 15: case 17:
            used.mark_variable(p(c.p1));
            break;
        case 7: case 11: case 12: case 13: case 14: case 16: case 19: case 20: case 21: case 22:
            used.mark_variable(p(c.p1));
            used.mark_variable(p(c.p2));
            break;
        case 18:
            used.mark_variable(p(c.p1));
            used.mark_variable(p(c.p2));
            used.mark_variable(p(c.p4));
            break;
        default: break;
    }
}

// The format whose bit is the last set one in the test order, or nullptr.
const char* last_set(std::uint32_t mode, std::initializer_list<std::pair<std::uint32_t, const char*>> tests) {
    // There is no early exit: a later entry replaces an earlier one, so the order of the table
    // decides when several bits are set. Patterns in one table are used with the same arguments
    // and must take the same conversions.
    const char* chosen = nullptr;
    for (const auto& [bit, pattern] : tests)
        if (mode & bit) chosen = pattern;
    return chosen;
}

// A list being filled, with an index of its entries so that a long list is not searched per candidate.
class GrowingList {
public:
    // The index starts with what the list already holds, so entries from the caller or an earlier
    // scan are not added a second time.
    explicit GrowingList(FileList& list) : list_(list), seen_(list.begin(), list.end()) {}
    void add(std::string_view name) {
        // Names are compared byte for byte, so "a.ndat" and "A.NDAT" are two entries. New names go
        // to the end, which keeps the list in order of first appearance.
        if (seen_.emplace(name).second) list_.emplace_back(name);
    }

private:
    // A reference to the caller's list, which must outlive this object. Entries added to the list
    // by another route would be unknown to the index.
    FileList& list_;
    std::unordered_set<std::string> seen_;
};

const std::string kHeadingEnd = "------\n\n";

// The first entry of the list stands for the application; with an empty list the name is left
// blank.
std::string report_start(const FileList& app_files) {
    return "------- Info about Application    " + (app_files.empty() ? std::string() : app_files.front()) + kHeadingEnd;
}

}  // namespace

std::string stored_text_to_latin1(std::string_view b) {
    // The marks are string views with explicit lengths because two of them contain zero bytes. As
    // plain C strings, "\0\0\xFE\xFF" would be empty and match every text.
    const auto starts = [&](std::string_view mark) { return b.substr(0, mark.size()) == mark; };
    using namespace std::string_view_literals;
    if (starts("\xEF\xBB\xBF"sv)) return from_utf8_then_latin1(b.substr(3));
    // Must be tested before the two-byte mark FF FE, which is also the start of this one;
    // otherwise UTF-32 text would be decoded as UTF-16.
    if (starts("\xFF\xFE\0\0"sv)) return from_utf32(b.substr(4), false);
    if (starts("\0\0\xFE\xFF"sv)) return from_utf32(b.substr(4), true);
    if (starts("\xFF\xFE"sv)) return from_utf16(b.substr(2), false);
    if (starts("\xFE\xFF"sv)) return from_utf16(b.substr(2), true);
    return from_utf8_then_latin1(b);
}

template <typename Handle>
void for_each_line(std::string_view t, Handle&& handle) {
    // LF, CR and CR LF each end a line. "a\r\n\nb" gives "a", "" and "b": empty lines are kept, so
    // that they can be copied or counted. The views handed out point into `t` and last no longer
    // than it does.
    std::size_t start = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c != '\n' && c != '\r') continue;
        handle(t.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise end an additional empty line.
        if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Hands over a last line without a line end. A text that ends with one gives no empty line
    // after it.
    if (start < t.size()) handle(t.substr(start));
}

std::vector<std::string> split_stored_lines(std::string_view t) {
    std::vector<std::string> lines;
    for_each_line(t, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

namespace {

// The decoded text of a listed data file; empty when it cannot be read.
std::string stored_text(const std::string& name) {
    if (name.empty()) return {};
    const std::filesystem::path path = stored_file_path(name);
    std::error_code ec;
    // Folders and other non-regular files are turned away before opening; the error code form
    // reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string bytes;
    // The final read usually fills only part of the chunk and fails, which is why the loop below
    // also looks at gcount(); without that the end of the file would be lost.
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    return stored_text_to_latin1(bytes);
}

// Hands every line of a listed data file to `handle` as a string view.
template <typename Handle>
void for_each_stored_line(const std::string& name, Handle&& handle) {
    // The whole text is read before the first call of `handle`. scan_sub_files relies on this:
    // `name` is an entry of the list its handler extends, and the reference may no longer be valid
    // after an append. It must not be used below this line.
    const std::string text = stored_text(name);
    for_each_line(text, handle);
}

}  // namespace

std::filesystem::path stored_file_path(const std::string& name) {
    std::filesystem::path path = fs_path(latin1_to_wx(name));
    std::error_code ec;
    // The name is tried as written first, so a file that really has '\' in its name is found. Only
    // when that fails does "pics\a.xbm" become "pics/a.xbm". The path returned need not exist.
    if (!std::filesystem::exists(path, ec) && name.find('\\') != std::string::npos) {
        std::string slashed = name;
        for (char& c : slashed)
            if (c == '\\') c = '/';
        path = fs_path(latin1_to_wx(slashed));
    }
    return path;
}

std::vector<std::string> read_stored_lines(const std::string& name) { return split_stored_lines(stored_text(name)); }

// Follows references between data files breadth first, using the list as its own work queue: names
// found in one file are appended and read in a later round. Files that call each other do not make
// it endless, since a name already listed is not appended again.
void scan_sub_files(FileList& app_files) {
    GrowingList listed(app_files);
    // An index is used because appending can invalidate iterators, and the size is asked for again
    // in each round.
    for (std::size_t i = 0; i < app_files.size(); ++i) {  // the count grows while the walk goes on
        for_each_stored_line(app_files[i], [&](std::string_view line) {
            if (!starts_with(line, "c:")) return;
            CommandRecord c{};
            AppData::parse_command_line(c, line);
            if (names_data_file(c)) listed.add(field_text(c.file));
        });
    }
}

// Collects the pictures of windows, keys and objects, whose text fields name a file only if the
// matching mode bits are set. The application list must be complete, as pictures of files not
// listed are not found.
void scan_image_files(const FileList& app_files, FileList& image_files) {
    GrowingList images(image_files);
    for (const std::string& file : app_files) {
        for_each_stored_line(file, [&](std::string_view line) {
            if (starts_with(line, "w:")) {
                WindowRecord w{};
                AppData::parse_window_line(w, line);
                if (w.mode & WindowModeBits::kBackgroundMask) images.add(field_text(w.text));
            } else if (starts_with(line, "k:")) {
                KeyRecord k{};
                AppData::parse_key_line(k, line);
                // A key carries two independent pictures, each with its own mode word; either,
                // both or neither may be listed.
                if (k.mode & KeyModeBits::kPictureKindMask) images.add(field_text(k.text));
                if (k.alternate_mode & KeyModeBits::kPictureKindMask)
                    images.add(field_text(k.alternate_text));
            } else if (starts_with(line, "o:")) {
                ObjectRecord o{};
                AppData::parse_object_line(o, line);
                // Bit 15 too: the object dialog marks a background image with it and the painter draws it.
                if (o.mode & ObjectModeBits::kBackgroundMask) images.add(field_text(o.picture_file));
            }
        });
    }
}

// Lists the files of commands with the EXTERNAL bit. The arguments in the command's text field are
// not part of the entry.
void scan_function_files(const FileList& app_files, FileList& function_files) {
    GrowingList programs(function_files);
    for (const std::string& file : app_files) {
        for_each_stored_line(file, [&](std::string_view line) {
            if (!starts_with(line, "c:")) return;
            CommandRecord c{};
            AppData::parse_command_line(c, line);
            if (is_external(c)) programs.add(field_text(c.file));
        });
    }
}

// Each entry gets one indentation and one line end. An entry with line breaks of its own, like the
// file headings of list_variable_references, is indented only at its start.
std::string print_list(const FileList& list) {
    std::string out;
    for (const std::string& entry : list) out += "       " + entry + "\n";
    return out;
}

// Puts the chosen sections together in a fixed order. The lists are printed as given, while the
// details section reads each application file again through file_detail_lines.
std::string info_report(const FileList& app_files, const FileList& image_files, const FileList& function_files,
                        const InfoReportBoxes& boxes) {
    std::string out = report_start(app_files);
    if (boxes.application_files) out += "\n-------    Application files    " + kHeadingEnd + print_list(app_files);
    if (boxes.graphic_files) out += "\n-------      Image files        " + kHeadingEnd + print_list(image_files);
    if (boxes.function_files) out += "\n-------    Function files       " + kHeadingEnd + print_list(function_files);
    if (boxes.details)
        for (const std::string& file : app_files)
            out += "\n\n-----details    " + file + kHeadingEnd + file_detail_lines(file);
    return out;
}

std::string file_detail_lines(const std::string& name) {
    std::string out;
    // The counters advance for every line of their kind, including those that print nothing, so a
    // number in the report is the record's position in the file, counted from 1.
    int commands = 0, windows = 0, keys = 0, objects = 0;
    for_each_stored_line(name, [&](std::string_view line) {
        if (starts_with(line, "c:")) {
            ++commands;
            CommandRecord c{};
            AppData::parse_command_line(c, line);
            const char* trigger = last_set(c.code_word, {{CommandTrigger::ON_START, "at start"},
                                                         {CommandTrigger::ON_END, "at end"},
                                                         {CommandTrigger::IN_LOOP, "in loop"},
                                                         {CommandTrigger::ON_PRESS, "key down"},
                                                         {CommandTrigger::ON_RELEASE, "key up"},
                                                         {CommandTrigger::ON_ACTIVE, "key pressed"}});
            const char* pattern = nullptr;
            if (c.code_word & CommandKind::SYSTEM) {
                // Codes without a text here leave `pattern` null and give no system line.
                switch (c.code_word & 0xFF) {
                    case 0: pattern = "Com  '%3d' '%30s' '%30s' '%13s' chain to programm"; break;
                    case 1: pattern = "Com  '%3d' '%30s' '%30s' '%13s' call submenue"; break;
                    case 3: pattern = "Com  '%3d' '%30s' '%30s' '%13s' chain to submenue"; break;
                    case 5: pattern = "Com  '%3d' '%30s' '%30s' '%13s' start programm"; break;
                    default: break;
                }
            }
            const std::string n = text(c.name), f = text(c.file), t = trigger ? trigger : "";
            if (pattern) out += format(pattern, commands, n.c_str(), f.c_str(), t.c_str()) + "\n";
            // This test is separate from the one above, so a command with both the SYSTEM and
            // EXTERNAL bits can give two lines.
            if (is_external(c))
                out += format("Com  '%3d' '%30s' '%30s' '%13s' external programm", commands, n.c_str(), f.c_str(),
                              t.c_str()) + "\n";
        } else if (starts_with(line, "w:")) {
            ++windows;
            WindowRecord w{};
            AppData::parse_window_line(w, line);
            // The last matching entry wins: a window with both the muster and the bitmap bit is
            // reported as a bitmap.
            const char* pattern = last_set(w.mode, {{WindowModeBits::kBackgroundMuster, "Win  '%3d' '%30s' '%30s' background muster"},
                                                    {WindowModeBits::kBackgroundImage, "Win  '%3d' '%30s' '%30s' background image"},
                                                    {WindowModeBits::kBackgroundPlottfile, "Win  '%3d' '%30s' '%30s' background plottfile"},
                                                    {WindowModeBits::kBackgroundBitmap, "Win  '%3d' '%30s' '%30s' background bitmap"}});
            if (pattern) out += format(pattern, windows, text(w.name).c_str(), text(w.text).c_str()) + "\n";
        } else if (starts_with(line, "k:")) {
            ++keys;
            KeyRecord k{};
            AppData::parse_key_line(k, line);
            const std::string n = text(k.name);
            const char* pattern = last_set(k.mode, {{KeyModeBits::kBitmapIcon, "Key  '%3d' '%30s' '%30s' bitmap icon"},
                                                    {KeyModeBits::kPixmapIcon, "Key  '%3d' '%30s' '%30s' pixmap icon"},
                                                    {KeyModeBits::kImage, "Key  '%3d' '%30s' '%30s' image"}});
            if (pattern) out += format(pattern, keys, n.c_str(), text(k.text).c_str()) + "\n";
            // The alternate picture shares the key's number and name but has its own line, marked
            // "Akey".
            pattern = last_set(k.alternate_mode, {{KeyModeBits::kBitmapIcon, "Akey '%3d' '%30s' '%30s' bitmap icon"},
                                                  {KeyModeBits::kPixmapIcon, "Akey '%3d' '%30s' '%30s' pixmap icon"},
                                                  {KeyModeBits::kImage, "Akey '%3d' '%30s' '%30s' image"}});
            if (pattern) out += format(pattern, keys, n.c_str(), text(k.alternate_text).c_str()) + "\n";
        } else if (starts_with(line, "o:")) {
            ++objects;
            ObjectRecord o{};
            AppData::parse_object_line(o, line);
            const char* pattern = last_set(o.mode, {{ObjectModeBits::kBackgroundBitmap, "Obj  '%3d' '%30s' '%30s' background bitmap"},
                                                    {ObjectModeBits::kBackgroundSpare, "Obj  '%3d' '%30s' '%30s' background image"},
                                                    {ObjectModeBits::kBackgroundMuster, "Obj  '%3d' '%30s' '%30s' background muster"},
                                                    {ObjectModeBits::kBackgroundImage, "Obj  '%3d' '%30s' '%30s' background image"}});
            if (pattern) out += format(pattern, objects, text(o.name).c_str(), text(o.picture_file).c_str()) + "\n";
        }
    });
    return out;
}

// Assigning a fresh value resets all members together, so a table added to the type needs no
// change here.
void UsedVariables::clear() { *this = UsedVariables{}; }

void UsedVariables::mark_fifo(std::int64_t index) {
    // An index outside the table is ignored, because it comes straight from a data file. The test
    // for negative values must precede the cast, which would turn -1 into a huge position.
    if (index >= 0 && index < static_cast<std::int64_t>(fifos.size())) fifos[static_cast<std::size_t>(index)] = 1;
}

// Follows the same range rule as mark_fifo; callers such as mark_parameters and the set-up block
// loop pass indexes on unchecked.
void UsedVariables::mark_variable(std::int64_t index) {
    if (index >= 0 && index < static_cast<std::int64_t>(variables.size()))
        variables[static_cast<std::size_t>(index)] = 1;
}

// Appends a heading per file and a line per reference, and marks the variables met in `used`.
// Neither is cleared first, so repeated calls add up. The heading appears even when the file
// yields no lines.
void list_variable_references(const FileList& app_files, std::vector<std::string>& reference_lines,
                              UsedVariables& used) {
    for (const std::string& file : app_files) {
        reference_lines.push_back(format("\n\n--------- file  %s  ----------\n", file.c_str()));
        // Reset for each file, so that the numbers restart at 1 under each heading.
        int windows = 0, keys = 0, objects = 0, commands = 0, actions = 0;
        for_each_stored_line(file, [&](std::string_view line) {
            if (starts_with(line, "w:")) {
                ++windows;
                WindowRecord w{};
                AppData::parse_window_line(w, line);
                if (w.mode & WindowModeBits::kActivateTerminal) {
                    reference_lines.push_back(format("Win  '%3d' fifo %3d", windows, w.fifo_number));
                    used.mark_fifo(w.fifo_number);
                }
            } else if (starts_with(line, "k:")) {
                ++keys;
                KeyRecord k{};
                AppData::parse_key_line(k, line);
                std::string r = key_reference("Key ", keys, k.mode, text(k.text), used);
                if (!r.empty()) reference_lines.push_back(std::move(r));
                // The alternate text is judged by its own mode word, so a key can refer to two
                // variables or to one in either state.
                r = key_reference("Akey", keys, k.alternate_mode, text(k.alternate_text), used);
                if (!r.empty()) reference_lines.push_back(std::move(r));
            } else if (starts_with(line, "o:")) {
                ++objects;
                ObjectRecord o{};
                AppData::parse_object_line(o, line);
                reference_lines.push_back(format("Obj  '%3d' %3d", objects, o.data_index));
                const int count = has_setup_block(o.kind) ? kSetupValueCount : 1;
                // With a set-up block, the variables from data_index to data_index +
                // kSetupValueCount - 1 are marked. The sum is made in 64 bits so that a very large
                // index cannot overflow; positions beyond the table are ignored.
                for (int i = 0; i < count; ++i) used.mark_variable(static_cast<std::int64_t>(o.data_index) + i);
            } else if (starts_with(line, "c:")) {
                ++commands;
                CommandRecord c{};
                AppData::parse_command_line(c, line);
                // INTERNAL takes precedence here: a command with both bits gives one line, the
                // internal one. External commands mark no variables.
                if (is_internal(c)) {
                    reference_lines.push_back(format("Com  '%3d' internal  %s", commands, text(c.text).c_str()));
                    mark_parameters(c, used);
                } else if (is_external(c)) {
                    reference_lines.push_back(
                        format("Com  '%3d' external  %s %s", commands, text(c.file).c_str(), text(c.text).c_str()));
                }
            } else if (starts_with(line, "a:")) {
                ++actions;
                ActionRecord a{};
                AppData::parse_action_line(a, line);
                // The three parts of an action are independent, and a zero means that the part is
                // not in use; its variable is then neither listed nor marked.
                if (a.action1 != 0) {
                    reference_lines.push_back(format("Act  '%3d' action 1  %3d", actions, a.variable1));
                    used.mark_variable(a.variable1);
                }
                if (a.action2 != 0) {
                    reference_lines.push_back(format("Act  '%3d' action 2  %3d", actions, a.variable2));
                    used.mark_variable(a.variable2);
                }
                if (a.rotation != 0) {
                    reference_lines.push_back(format("Act  '%3d' rotation  %3d", actions, a.variable3));
                    used.mark_variable(a.variable3);
                }
            }
        });
    }
}

std::string used_variables_report(const UsedVariables& used) {
    std::string out = "\n-------    variable used    " + kHeadingEnd;
    // Generic because the tables may differ in type and size. Entries that are not zero are
    // printed with their index, counted from 0: a mark at position 12 of `variables` gives "data
    // 12".
    const auto list = [&out](const auto& table, const char* label) {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i]) out += label + std::to_string(i) + "\n";
    };
    list(used.system, "system ");
    list(used.fifos, "tefifo ");
    list(used.texts, "text   ");
    list(used.buffers, "datapu ");
    list(used.variables, "data   ");
    return out;
}

// Only formats what list_variable_references has gathered; it reads no file itself, so that call
// has to come before this one.
std::string shared_data_report(const FileList& app_files, const std::vector<std::string>& reference_lines,
                               const UsedVariables& used, const SharedDataReportBoxes& boxes) {
    // The same heading stands before each of the three sections.
    const std::string heading = "\n-------    Application files    " + kHeadingEnd;
    std::string out = report_start(app_files);
    if (boxes.application_files) out += heading + print_list(app_files);
    if (boxes.application_vars) out += heading + print_list(reference_lines);
    // used_variables_report starts with a heading of its own, so this section shows two in a row.
    if (boxes.all_vars) out += heading + used_variables_report(used);
    return out;
}

}  // namespace zov
