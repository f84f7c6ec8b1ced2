/*
 * Moves a document between its tables in AppData and the text data file. Reading sends bytes
 * through a splitter that hands whole lines to a reader; the reader picks a table by the line's
 * first letter, fills its slots in turn and sets the document's counts once the input has ended.
 * Storing first renumbers keys, objects and user scales in A while C keeps the old tables, then
 * builds the full text in memory and commits it in one go. Findings that do not stop the work are
 * gathered in a TextFileResult, which also words them for the caller.
 */
#include "document/TextData.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_map>

#include "document/FilePath.h"
#include "document/FileReplace.h"
#include "document/ModeBits.h"
#include "document/RecordLineColumns.h"
#include "document/Text.h"

namespace zov {

namespace {

using namespace record_columns;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kMaxLineBytes = 64 * 1024;  // no field reaches this far; the rest of a longer line is dropped
constexpr std::size_t kReadChunk = 1 << 20;

// Keeps a loop inside its table whatever the stored count says: -3 gives 0 and max + 5 gives max,
// which is also the last slot, as records start at slot 1.
int bounded(int count, int max) { return std::clamp(count, 0, max); }

// Splits bytes into lines at CR LF, LF or CR, across chunk borders.
template <typename OnLine>
class LineSplitter {
public:
    // The view handed to the callback points into the fed chunk or into partial_. Both change soon
    // after, so the callback must copy what it wants to keep.
    explicit LineSplitter(OnLine on_line) : on_line_(on_line) {}

    // Walks the chunk from line end to line end. With "o:1\r" in one chunk and "\nk:2\n" in the
    // next, the first call emits "o:1" and sets after_cr_; the second starts at index 1, so no
    // empty line appears between the two.
    void feed(std::string_view data) {
        std::size_t i = 0;
        if (after_cr_ && !data.empty() && data.front() == '\n') i = 1;  // the LF of a CR LF cut by the chunk
        after_cr_ = false;
        const char* p = data.data();
        const std::size_t n = data.size();
        while (i < n) {
            std::size_t j = i;
            while (j < n && p[j] != '\r' && p[j] != '\n') ++j;
            // The rest of the chunk has no line end, so the piece waits in partial_ for a later
            // chunk or for finish().
            if (j == n) {
                keep(data.substr(i));
                return;
            }
            // A line lying whole in this chunk is passed on without copying; one begun earlier is
            // joined in partial_ first. Both ways cut it at kMaxLineBytes.
            if (partial_.empty()) {
                on_line_(data.substr(i, std::min(j - i, kMaxLineBytes)));
            } else {
                keep(data.substr(i, j - i));
                on_line_(std::string_view(partial_));
                partial_.clear();
            }
            if (p[j] == '\r') {
                // An LF right after the CR belongs to the same line end and is stepped over. When
                // the CR is the chunk's last byte, the next feed() has to decide.
                if (j + 1 < n) {
                    if (p[j + 1] == '\n') ++j;
                } else {
                    after_cr_ = true;
                }
            }
            i = j + 1;
        }
    }

    // A last line without a line end is still a line.
    void finish() {
        // Input that closes with a line end leaves partial_ empty, so no extra empty line is
        // reported.
        if (!partial_.empty()) on_line_(std::string_view(partial_));
        partial_.clear();
    }

private:
    void keep(std::string_view s) {
        // Bytes past the limit are dropped while the scan still runs to the line end, so the tail
        // of an overlong line is not taken for a line of its own.
        if (partial_.size() < kMaxLineBytes) partial_.append(s.substr(0, kMaxLineBytes - partial_.size()));
    }

    OnLine on_line_;
    std::string partial_;
    bool after_cr_ = false;
};

// One table the reader fills: next slot, last slot, lines read.
struct Fill {
    // The last slot is inclusive: with next = 1 and last = 3 the fourth take() returns -1, read
    // stays 3 and skipped becomes 1.
    int next;
    int last;
    int read = 0;
    int skipped = 0;

    // The slot for the next line, or -1 when the table is full.
    int take() {
        if (next > last) {
            ++skipped;
            return -1;
        }
        ++read;
        return next++;
    }
};

class TextReader {
public:
    // Keeps references, so the document and the font lines must outlive the reader.
    TextReader(AppData& doc, TextFontLines& fonts) : doc_(doc), fonts_(fonts) {}

    // A line whose second byte is not ':' or whose letter is unknown is passed over without a
    // note. Slots go out in file order however the kinds are mixed: until the table is full, the
    // n-th "k:" line lands in keys[n].
    void line(std::string_view l) {
        if (l.size() < 2 || l[1] != ':') return;
        switch (l[0]) {
            case 'h':
                // The tag "h: zov_kit " fills columns 0 to 10, so the numbers stand at 11, 14, 17
                // and 22 with one blank between them. text_data() writes these same columns, and
                // the two must change together.
                doc_.version_major = parse_decimal(column(l, 11, 2));
                doc_.version_minor = parse_decimal(column(l, 14, 2));
                doc_.application_width = parse_decimal(column(l, 17, 4));
                doc_.application_height = parse_decimal(column(l, 22, 4));
                return;
            case 's':
                settings_line(l);
                return;
            case 'w':
                // The slot is taken before parsing, so a line for a full table is counted as
                // skipped and its record is not parsed.
                if (const int i = windows_.take(); i >= 0) AppData::parse_window_line(doc_.windows[i], l);
                return;
            case 'k':
                if (const int i = keys_.take(); i >= 0) AppData::parse_key_line(doc_.keys[i], l);
                return;
            case 'o':
                if (const int i = objects_.take(); i >= 0) AppData::parse_object_line(doc_.objects[i], l);
                return;
            case 'a':
                if (const int i = actions_.take(); i >= 0) AppData::parse_action_line(doc_.actions[i], l);
                return;
            case 'c':
                if (const int i = commands_.take(); i >= 0) AppData::parse_command_line(doc_.commands[i], l);
                return;
            case 'i':
                if (const int i = setups_.take(); i >= 0) AppData::parse_setup_line(doc_.setups[i], l);
                return;
            case 'j':
                if (const int i = scales_.take(); i >= 0) AppData::parse_scale_line(doc_.scales[i], l);
                return;
            default:
                return;
        }
    }

    // Has to run even when no line was read, because the counts are set here. Slots beyond the new
    // counts keep what they held before but no longer count as records.
    void finish(TextFileResult& result) {
        doc_.window_count = windows_.read;
        doc_.key_count = keys_.read;
        doc_.object_count = objects_.read;
        doc_.action_count = actions_.read;
        doc_.command_count = commands_.read;
        doc_.setup_count = setups_.read;
        // User scales follow the presets: with 16 presets, two scales read give 17, and none read
        // gives 15, the last preset.
        doc_.last_scale_index = kScalePresetCount - 1 + scales_.read;
        doc_.current_window = 0;
        doc_.current_key = 0;
        doc_.current_object = 0;
        doc_.current_action = 0;
        doc_.current_command = 0;
        // The Header entry stays 0, since a header line takes no slot in a table.
        const auto skip = [&](TextLineKind k, const Fill& f) { result.skipped[static_cast<int>(k)] = f.skipped; };
        skip(TextLineKind::Window, windows_);
        skip(TextLineKind::Key, keys_);
        skip(TextLineKind::Object, objects_);
        skip(TextLineKind::Action, actions_);
        skip(TextLineKind::Command, commands_);
        skip(TextLineKind::Setup, setups_);
        skip(TextLineKind::Scale, scales_);
    }

private:
    static std::string_view column(std::string_view l, std::size_t pos, std::size_t width) {
        // substr() throws when its start lies past the end, so a short header line gets an empty
        // view for the columns it lacks.
        return pos < l.size() ? l.substr(pos, width) : std::string_view{};
    }

    void settings_line(std::string_view l) {
        // In "s:rt! 250" the tag is bytes 2 and 3, the '!' is byte 4, and the value starts at byte
        // 6 after one blank.
        if (l.size() < 5 || l[4] != '!') return;
        const std::string_view tag = l.substr(2, 2);
        const std::string_view value = l.size() > 6 ? l.substr(6) : std::string_view{};
        if (tag == "af") {
            // A line without a value stores an empty string, which callers can tell from a missing
            // line, where the optional stays unset.
            fonts_.application = std::string(value);
        } else if (tag == "bf") {
            fonts_.alternate = std::string(value);
        } else if (tag == "tf") {
            fonts_.terminal = std::string(value);
        } else if (tag == "rt") {
            doc_.cycle_time = parse_decimal(value);
        }
    }

    AppData& doc_;
    TextFontLines& fonts_;
    Fill windows_{1, kMaxWindows};
    Fill keys_{1, kMaxKeys};
    Fill objects_{1, kMaxObjects};
    Fill actions_{1, kMaxActions};
    Fill commands_{1, kMaxCommands};
    Fill setups_{1, kMaxSetupIndex};
    Fill scales_{kScalePresetCount, kMaxScaleIndex};
};

// A value of a header or settings line: a line end inside it would start a line of its own.
void append_header_value(std::string& out, std::string_view bytes) {
    for (const char c : bytes) out += (c == '\r' || c == '\n') ? '_' : c;
}

template <typename Record, typename Format>
void append_line(std::string& out, const Record& r, Format format, std::string_view line_end, TextLineKind kind,
                 int index, std::vector<ClampedLine>* clamped) {
    bool c = false;
    out += format(r, &c);
    out += line_end;
    // Without a list the text is clamped all the same; the caller is just not told where.
    if (c && clamped) clamped->push_back({kind, index});
}

}  // namespace

const char* text_line_kind_name(TextLineKind kind) {
    switch (kind) {
        case TextLineKind::Header: return "header";
        case TextLineKind::Window: return "window";
        case TextLineKind::Key: return "key";
        case TextLineKind::Object: return "object";
        case TextLineKind::Setup: return "set-up record";
        case TextLineKind::Action: return "action";
        case TextLineKind::Command: return "command";
        case TextLineKind::Scale: return "scale";
    }
    // Reached for a value outside the enumeration, which a cast from int can produce.
    return "line";
}

int TextFileResult::skipped_lines() const {
    int n = 0;
    for (const int s : skipped) n += s;
    return n;
}

wxString TextFileResult::skipped_notes() const {
    // Indexed by TextLineKind, so the order must follow the enumeration, with set-up records ahead
    // of actions. The header's 0 is not printed, because the reader counts no skipped headers.
    // User scales occupy an inclusive range, hence the + 1.
    static constexpr int kTableSlots[kTextLineKinds] = {0,           kMaxWindows,    kMaxKeys,     kMaxObjects,
                                                        kMaxSetupIndex, kMaxActions, kMaxCommands,
                                                        kMaxScaleIndex - kScalePresetCount + 1};
    wxString out;
    for (int k = 0; k < kTextLineKinds; ++k) {
        if (skipped[k] == 0) continue;
        out += wxString::Format("%d %s lines skipped: the table holds %d\n", skipped[k],
                                text_line_kind_name(static_cast<TextLineKind>(k)), kTableSlots[k]);
    }
    if (!out.empty()) out.RemoveLast();
    return out;
}

wxString TextFileResult::notes() const {
    wxString out = skipped_notes();
    // Puts back the line feed that skipped_notes() took off, so that the next finding starts its
    // own line.
    if (!out.empty()) out += "\n";
    for (const ClampedLine& c : clamped) {
        if (c.kind == TextLineKind::Header)
            out += "header: a value too wide for its column was clamped\n";
        else
            out += wxString::Format("%s %d: a value too wide for its column was clamped\n", text_line_kind_name(c.kind),
                                    c.index);
    }
    for (const wxString& f : replaced_fonts)
        out += "font description \"" + f + "\" cannot be used here; a default font stands in\n";
    if (!out.empty()) out.RemoveLast();
    return out;
}

// The whole text is fed as one chunk. The splitter must finish before the reader does, or a last
// line without a line end would come too late for the counts.
TextFileResult read_text_data(std::string_view bytes, AppData& doc, TextFontLines& fonts) {
    TextReader reader(doc, fonts);
    auto on_line = [&reader](std::string_view l) { reader.line(l); };
    LineSplitter<decltype(on_line)> split(on_line);
    split.feed(bytes);
    split.finish();
    TextFileResult result;
    reader.finish(result);
    return result;
}

TextFileResult read_text_data_file(const wxString& path, AppData& doc, TextFontLines& fonts) {
    TextReader reader(doc, fonts);
    TextFileResult result;
    const std::filesystem::path file = fs_path(path);
    std::error_code ec;
    // A folder can be opened as a stream on Linux and then fails when read, so it is sorted out
    // before the open and reported as present but not usable.
    const bool folder = std::filesystem::is_directory(file, ec);
    std::ifstream in;
    if (!folder) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        const bool exists = folder || std::filesystem::exists(file, ec);
        result.status = exists ? DataFileStatus::NotOpened : DataFileStatus::NotFound;
        result.reason = exists ? "cannot be opened" : "not found";
        reader.finish(result);
        return result;
    }
    auto on_line = [&reader](std::string_view l) { reader.line(l); };
    LineSplitter<decltype(on_line)> split(on_line);
    std::string chunk(kReadChunk, '\0');
    while (in) {
        // The last read usually comes up short and sets the fail state, yet its bytes are good:
        // gcount() tells how many there are, and the loop ends at the next test.
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        split.feed(std::string_view(chunk.data(), got));
    }
    // After a read error the unfinished last line is dropped, as it may be cut anywhere. The
    // complete lines before it stay in the document and are counted below.
    if (in.bad()) {
        result.status = DataFileStatus::NotOpened;
        result.reason = "could not be read to its end";
    } else {
        split.finish();
    }
    reader.finish(result);
    return result;
}

// The old tables go to C first, because the steps below look up old key codes and object ids there
// while A already holds new ones. A and C must therefore be different documents.
void normalize_for_store(AppData& A, AppData& C) {
    const int windows = bounded(A.window_count, kMaxWindows);
    const int keys = bounded(A.key_count, kMaxKeys);
    const int objects = bounded(A.object_count, kMaxObjects);
    const int actions = bounded(A.action_count, kMaxActions);
    const int commands = bounded(A.command_count, kMaxCommands);
    const int setups = bounded(A.setup_count, kMaxSetupIndex);

    // Slot 0 is copied along with the records, hence the + 1 here and below.
    std::copy_n(A.windows.begin(), windows + 1, C.windows.begin());
    std::copy_n(A.keys.begin(), keys + 1, C.keys.begin());
    std::copy_n(A.objects.begin(), objects + 1, C.objects.begin());
    std::copy_n(A.actions.begin(), actions + 1, C.actions.begin());
    std::copy_n(A.commands.begin(), commands + 1, C.commands.begin());
    std::copy_n(A.setups.begin(), setups + 1, C.setups.begin());

    // Keys: the low 18 bits become the key's index.
    for (int i = 1; i <= keys; ++i)
        A.keys[i].key_code = (A.keys[i].key_code & ~KeyCode::kCommandMask) | static_cast<std::uint32_t>(i);

    // Commands and actions follow their key: the old code (low 28 bits) of the last key that had it.
    std::unordered_map<std::uint32_t, std::uint32_t> new_code;
    new_code.reserve(static_cast<std::size_t>(keys) * 2);
    // Old codes come from C and new ones from A, slot by slot. If keys 3 and 7 shared an old code,
    // the entry ends up as key 7's new one.
    for (int i = 1; i <= keys; ++i)
        new_code[C.keys[i].key_code & KeyCode::kIdentityMask] = A.keys[i].key_code & KeyCode::kIdentityMask;
    const auto follow = [&new_code](std::uint32_t& code) {
        // Compared with the code as it was, so that one key's new code never matches another's old one.
        if (const auto it = new_code.find(code); it != new_code.end()) code = it->second;
    };
    // A code that none of the keys had is left as it is.
    for (int i = 1; i <= actions; ++i) follow(A.actions[i].key_code);
    for (int i = 1; i <= commands; ++i) follow(A.commands[i].key_code);

    // Objects: fresh ids after the keys; set-up records follow their owner.
    for (int i = 1; i <= objects; ++i) A.objects[i].object_id = keys + 1 + i;
    // Slot 0 is included, as in text_record_lines(). With 20 keys, object 3 gets id 24, and a
    // record owned by its old id gets 24 too. The search compares with the ids in C, so a new id
    // that equals another object's old one does no harm.
    for (int s = 0; s <= setups; ++s) {
        DiagramSetupRecord& r = A.setups[s];
        const std::int32_t old_owner = r.owner_id;
        if (old_owner == 0) continue;
        for (int i = 1; i <= objects; ++i)
            if (C.objects[i].object_id == old_owner) r.owner_id = A.objects[i].object_id;
    }

    // User scales: keep those an instrument uses, in order, and re-point the instruments. Kind and slot
    // are read as the painters read them, so that what is drawn before a store is drawn after it.
    const auto user_scale = [](const ObjectRecord& o, int last) {
        const int slot = scale_slot(o.scale_index);
        // 0 stands for no user scale; it cannot be confused with a slot, as user scales start
        // after the presets.
        return object_kind(o.kind).uses_scale && slot >= kScalePresetCount && slot <= last ? slot : 0;
    };
    const int last_scale = std::clamp(A.last_scale_index, kScalePresetCount - 1, kMaxScaleIndex);
    std::array<bool, kScaleSlots> used{};
    for (int i = 1; i <= objects; ++i)
        if (const int slot = user_scale(A.objects[i], last_scale)) used[static_cast<std::size_t>(slot)] = true;
    std::array<int, kScaleSlots> moved_to{};
    int kept = kScalePresetCount;
    // Closes gaps by moving used scales down. With scales 16, 17 and 18 and nobody using 17, scale
    // 16 stays, 18 moves to 17 and the last index becomes 17. kept never passes s, so a scale
    // still to be looked at is not overwritten.
    for (int s = kScalePresetCount; s <= last_scale; ++s) {
        A.scales[s].index_mark = s;
        if (!used[static_cast<std::size_t>(s)]) continue;
        moved_to[static_cast<std::size_t>(s)] = kept;
        if (kept != s) A.scales[kept] = A.scales[s];
        ++kept;
    }
    A.last_scale_index = kept - 1;
    // Tests against last_scale as it was before the packing. With the lowered last index, an
    // instrument on slot 18 in that example would no longer count as a scale user and would keep
    // pointing at 18.
    for (int i = 1; i <= objects; ++i) {
        ObjectRecord& o = A.objects[i];
        // Bits above the slot are kept as they were.
        if (const int slot = user_scale(o, last_scale))
            o.scale_index = (o.scale_index & ~std::int32_t{0x3FF}) | moved_to[static_cast<std::size_t>(slot)];
    }
}

std::string text_record_lines(const AppData& doc, std::string_view line_end, std::vector<ClampedLine>* clamped) {
    const int windows = bounded(doc.window_count, kMaxWindows);
    const int keys = bounded(doc.key_count, kMaxKeys);
    const int objects = bounded(doc.object_count, kMaxObjects);
    const int actions = bounded(doc.action_count, kMaxActions);
    const int commands = bounded(doc.command_count, kMaxCommands);
    const int setups = bounded(doc.setup_count, kMaxSetupIndex);
    const int last_scale = std::clamp(doc.last_scale_index, kScalePresetCount - 1, kMaxScaleIndex);

    std::string out;
    // Rough bytes per line, to save regrowing the string; a poor guess costs time but does not
    // change the text.
    out.reserve(static_cast<std::size_t>(windows) * 320 + static_cast<std::size_t>(keys) * 560 +
                static_cast<std::size_t>(objects) * 600 + static_cast<std::size_t>(setups) * 230 +
                static_cast<std::size_t>(actions) * 120 + static_cast<std::size_t>(commands) * 400 +
                static_cast<std::size_t>(last_scale - kScalePresetCount + 1) * 200);

    for (int i = 1; i <= windows; ++i)
        append_line(out, doc.windows[i], AppData::format_window_line, line_end, TextLineKind::Window, i, clamped);
    for (int i = 1; i <= keys; ++i)
        append_line(out, doc.keys[i], AppData::format_key_line, line_end, TextLineKind::Key, i, clamped);
    for (int i = 1; i <= objects; ++i) {
        // Set-up records are written just ahead of their owner, so one whose owner is not an
        // object of the document gets no line. An object with id 0 is passed by, or it would
        // collect the records that have no owner.
        const std::int32_t id = doc.objects[i].object_id;
        if (id != 0) {
            for (int s = 0; s <= setups; ++s)
                if (doc.setups[s].owner_id == id)
                    append_line(out, doc.setups[s], AppData::format_setup_line, line_end, TextLineKind::Setup, s,
                                clamped);
        }
        append_line(out, doc.objects[i], AppData::format_object_line, line_end, TextLineKind::Object, i, clamped);
    }
    for (int i = 1; i <= actions; ++i)
        append_line(out, doc.actions[i], AppData::format_action_line, line_end, TextLineKind::Action, i, clamped);
    for (int i = 1; i <= commands; ++i)
        append_line(out, doc.commands[i], AppData::format_command_line, line_end, TextLineKind::Command, i, clamped);
    // Presets are not written. The reader puts the first scale line back into the first slot after
    // the presets, so slots survive a round trip.
    for (int s = kScalePresetCount; s <= last_scale; ++s)
        append_line(out, doc.scales[s], AppData::format_scale_line, line_end, TextLineKind::Scale, s, clamped);
    return out;
}

std::string text_data(const AppData& doc, const wxString& path, const TextFontLines& fonts,
                      std::vector<ClampedLine>* clamped) {
    std::string out = std::string(kTextFileTag);
    // One flag serves all four numbers, so the header is noted at most once.
    bool c = false;
    c |= append_decimal(out, doc.version_major, 2);
    out += ' ';
    c |= append_decimal(out, doc.version_minor, 2);
    out += ' ';
    c |= append_decimal(out, doc.application_width, 4);
    out += ' ';
    c |= append_decimal(out, doc.application_height, 4);
    out += ' ';
    append_header_value(out, wx_to_latin1_lossy(path));
    out += kLineEnd;
    if (c && clamped) clamped->push_back({TextLineKind::Header, 0});

    const std::pair<const char*, const std::optional<std::string>*> font_lines[] = {
        {"s:af! ", &fonts.application}, {"s:bf! ", &fonts.alternate}, {"s:tf! ", &fonts.terminal}};
    for (const auto& [tag, value] : font_lines) {
        out += tag;
        // An unset font still gets its line with nothing after the blank; read back, it is an
        // empty description and not a missing one.
        if (*value) append_header_value(out, **value);
        out += kLineEnd;
    }
    out += "s:rt! ";
    // to_chars() adds neither padding nor a NUL, so the returned end pointer sets the length. The
    // value needs no fixed column because it ends its line.
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, doc.cycle_time).ptr);
    out += kLineEnd;

    out += text_record_lines(doc, kLineEnd, clamped);
    return out;
}

TextFileResult write_text_data_file(const wxString& path, AppData& A, AppData& C, const TextFontLines& fonts) {
    TextFileResult result;
    // Comes before any change to the documents, so a target that cannot be created returns with A
    // not yet renumbered.
    FileReplacement out(fs_path(path));
    if (!out.ok()) {
        result.status = DataFileStatus::WriteFailed;
        result.reason = wxString::FromUTF8(out.error());
        return result;
    }
    normalize_for_store(A, C);
    A.version_major = kFileVersionMajor;
    A.version_minor = kFileVersionMinor;
    // From here on A keeps its new numbers even when the commit fails; the old tables are in C.
    const std::string bytes = text_data(A, path, fonts, &result.clamped);
    // Until the new file is complete on disk the old one stays as it was.
    if (!out.commit(bytes)) {
        result.status = DataFileStatus::WriteFailed;
        result.reason = wxString::FromUTF8(out.error());
    }
    return result;
}

}  // namespace zov
