/*
 * Copies an application's data files, pictures and functions into a destination folder and
 * rewrites references in its text data files to point at the copies. A run first checks the
 * request and plans a target for each listed file, refusing before anything is written; then it
 * makes the folders and copies the three groups in turn. Text data files pass line by line through
 * a rewriter that also scales geometry, and for a binary export the rewritten text is read into a
 * separate document and stored from there. The report text collects what happened, while a counter
 * keeps the failures.
 */
#include "editor/AppExport.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/AppData.h"
#include "document/BinaryDataFile.h"
#include "document/Codes.h"
#include "document/FileOpenStore.h"
#include "document/FilePath.h"
#include "document/FileReplace.h"
#include "document/ModeBits.h"
#include "document/RecordLineColumns.h"
#include "document/Records.h"
#include "document/Text.h"
#include "document/TextData.h"

namespace zov {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kMaxReference = kTextFieldSize - 1;  // 199 characters and the NUL

std::string join(std::string_view folder, std::string_view name) {
    std::string out(folder);
    out += '/';
    out += name;
    return out;
}

void replace_all(std::string& s, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the search text
    // cannot loop forever.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// The leading whole number of a field as strtol reads it (blanks, then an optional sign); nothing when
// the field does not start with one. Saturates far beyond any use.
std::optional<std::int64_t> leading_number(std::string_view s) {
    // " 12abc" gives 12 and "-7" gives -7, while "abc" and a lone "-" give nothing.
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t digits = i;
    std::int64_t v = 0;
    // Capped at 2^40 after each digit, so the next step of times ten cannot overflow 64 bits
    // however long the field is.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = std::min<std::int64_t>(v * 10 + (s[i] - '0'), 1LL << 40);
    if (i == digits) return std::nullopt;
    return negative ? -v : v;
}

// value times factor in single precision, truncated toward zero, held inside the int32 range.
std::int32_t scaled(std::int32_t value, float factor) {
    // 333 times 1.5 is 499.5 and gives 499; -333 gives -499. The limit is the largest float below
    // 2^31, because converting a float outside the int32 range is undefined. The tests are negated
    // so that a NaN is caught by the first one as well.
    const float product = static_cast<float>(value) * factor;
    if (!(product < 2147483520.0f)) return std::numeric_limits<std::int32_t>::max();
    if (!(product > -2147483520.0f)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::trunc(product));
}

// The point size bits of a text zoom word times the factor; above 511 it is held at 511.
std::uint32_t scaled_zoom(std::uint32_t word, float factor, bool& held) {
    // 300 at factor 2 makes 600, which is over the mask of 511, so held is set and the caller adds
    // a note. held is assigned both ways and needs no value beforehand.
    const std::int32_t z = scaled(text_zoom_value(word), factor);
    held = z > static_cast<std::int32_t>(TextZoomWord::kZoomMask);
    return with_text_zoom_value(word, z);
}

template <typename Record>
void scale_geometry(Record& r, const ExportScale& s) {
    // Positions scale with sizes, each along its own axis, so a width and height request may
    // stretch the layout. Shared by windows, keys and objects, whose records have the same four
    // fields.
    r.x = scaled(r.x, s.scale_x);
    r.y = scaled(r.y, s.scale_y);
    r.width = scaled(r.width, s.scale_x);
    r.height = scaled(r.height, s.scale_y);
}

// "key 3 'start'": an element by its kind, its place in the file and its name (a line pads names).
std::string element(const char* kind, int counter, const char (&name)[kNameFieldSize]) {
    std::string_view n = field_text(name);
    while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
    return "       " + std::string(kind) + " " + std::to_string(counter) + " '" + std::string(n) + "'";
}

bool names_data_file(const CommandRecord& c) {
    // The low byte is read as a SystemCommand only under the SYSTEM flag; without it the same
    // number is not one.
    if ((c.code_word & CommandKind::SYSTEM) == 0) return false;
    switch (static_cast<SystemCommand>(c.code_word & 0xFF)) {
        case SystemCommand::ChainToProgramm:
        case SystemCommand::CallSubmenue:
        case SystemCommand::ChainToSubmenue:
        case SystemCommand::StartProgramm: return true;
        default: return false;
    }
}

// The report is kept in ISO 8859-1 like the data files, so toolkit strings and system messages are
// converted before they are added; what has no such form becomes "_".
std::string latin1(const wxString& s) { return wx_to_latin1_lossy(s); }
std::string latin1(const std::error_code& ec) { return wx_to_latin1_lossy(wxString::FromUTF8(ec.message())); }

// Targets stay ISO 8859-1 strings, as they are also written into files and the report, and become
// paths when the file system is called.
fs::path file_path(const std::string& latin1_path) { return fs_path(latin1_to_wx(latin1_path)); }

// A file's identity (device and inode), when it exists.
std::optional<std::pair<dev_t, ino_t>> identity(const fs::path& p) {
    // stat() follows symbolic links, so a link and the file it points to give the same pair, which
    // a comparison of path names would miss.
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

const std::string kHeadingEnd = "------\n\n";

}  // namespace

// ---- names and references ----

std::string reference_name(std::string_view reference) {
    // Both separators count, as a reference may come from another platform: "C:\app\menu.nsub" and
    // "/app/menu.nsub" both give "menu.nsub". A reference ending in a separator gives an empty
    // name.
    const std::size_t at = reference.find_last_of("/\\");
    return std::string(at == std::string_view::npos ? reference : reference.substr(at + 1));
}

std::string path_folder(std::string_view path) {
    // "/out/main.ndat" gives "/out"; a bare "main.ndat" gives an empty folder.
    const std::size_t at = path.rfind('/');
    return std::string(at == std::string_view::npos ? std::string_view{} : path.substr(0, at));
}

std::string binary_data_name(std::string_view path) {
    // Just the last part of the path is changed, so "/old.ndat/menu.nsub" becomes
    // "/old.ndat/menu.qsub" and the folder keeps its name. Endings in all lower or all upper case
    // are known; a name with neither comes back unchanged.
    const std::size_t at = path.rfind('/');
    const std::size_t start = at == std::string_view::npos ? 0 : at + 1;
    std::string name(path.substr(start));
    replace_all(name, ".ndat", ".qdat");
    replace_all(name, ".NDAT", ".qdat");
    replace_all(name, ".nsub", ".qsub");
    replace_all(name, ".NSUB", ".qsub");
    return std::string(path.substr(0, start)) + name;
}

std::string rewrite_data_path(PathMode mode, std::string_view reference, std::string_view dst) {
    // Folders of the old reference are dropped, since data files are copied side by side. With dst
    // "/out/main.ndat", "sub/menu.nsub" becomes "./menu.nsub" for Relative, "/out/menu.nsub" for
    // Absolute and "menu.nsub" for the other modes.
    const std::string name = reference_name(reference);
    switch (mode) {
        case PathMode::Relative: return join(".", name);
        case PathMode::Absolute: return join(path_folder(dst), name);
        case PathMode::Destination:
        case PathMode::None: break;
    }
    return name;
}

namespace {
std::string rewrite_into(PathMode mode, std::string_view reference, std::string_view dst, std::string_view folder) {
    // With dst "/out/main.ndat" and folder "pictures", "img/logo.png" becomes
    // "./pictures/logo.png" for Relative and a bare "logo.png" for Destination, where run() makes
    // no subfolders. Absolute and None both give "/out/pictures/logo.png", unlike data paths,
    // where None gives the bare name. The folder names must match those run() uses.
    const std::string name = reference_name(reference);
    switch (mode) {
        case PathMode::Relative: return join(join(".", folder), name);
        case PathMode::Destination: return name;
        case PathMode::Absolute:
        case PathMode::None: break;
    }
    return join(join(path_folder(dst), folder), name);
}
}  // namespace

std::string rewrite_picture_path(PathMode mode, std::string_view reference, std::string_view dst) {
    return rewrite_into(mode, reference, dst, "pictures");
}

std::string rewrite_function_path(PathMode mode, std::string_view reference, std::string_view dst) {
    return rewrite_into(mode, reference, dst, "functions");
}

// ---- scale factors ----

std::optional<ExportScale> export_scale(const ScaleRequest& request, std::string& refusal) {
    // Returns the number from a field, or nothing for a field that is empty, not numeric, zero or
    // negative, so the factors below cannot become zero or negative through the request.
    const auto positive = [](const std::string& field) -> std::optional<std::int64_t> {
        const std::optional<std::int64_t> v = leading_number(field);
        if (!v || *v <= 0) return std::nullopt;
        return v;
    };
    ExportScale s;
    // The percentage wins when both kinds of scaling are asked for: "150" sets all three factors
    // to 1.5. With neither, the defaults of ExportScale are returned and scaling is not switched
    // on here.
    if (request.use_scaling) {
        const auto percent = positive(request.percent);
        if (!percent) {
            refusal = "the percentage field holds no positive whole number";
            return std::nullopt;
        }
        s.scale_x = s.scale_y = s.zoom_factor = static_cast<float>(static_cast<double>(*percent) / 100.0);
        s.scaling = true;
    } else if (request.use_width_height) {
        const auto width = positive(request.width);
        const auto height = positive(request.height);
        if (!width || !height) {
            refusal = !width ? "the width field holds no positive whole number"
                             : "the height field holds no positive whole number";
            return std::nullopt;
        }
        // Guards the divisions below, as the factors are relative to the size of window 1.
        if (request.window1_width <= 0 || request.window1_height <= 0) {
            refusal = "the application has no window 1 of positive size to scale from";
            return std::nullopt;
        }
        s.scale_x = static_cast<float>(*width) / static_cast<float>(request.window1_width);
        s.scale_y = static_cast<float>(*height) / static_cast<float>(request.window1_height);
        // The smaller factor serves for text: going from 800 x 600 to 1600 x 900 gives 2 and 1.5,
        // and text grows by 1.5 so that it does not outgrow the tighter direction.
        s.zoom_factor = std::min(s.scale_x, s.scale_y);
        s.scaling = true;
    }
    return s;
}

// ---- the line rewriter ----

DataFileRewriter::DataFileRewriter(const ExportOptions& options, std::string dst)
    : options_(options), dst_(std::move(dst)) {}

// Input and result are without a line end. The counters behind the notes run on from call to call,
// so one rewriter serves one file and must see its lines in order. Lines of other kinds, such as
// settings, actions and user scales, pass through unchanged.
std::string DataFileRewriter::line(std::string_view input, std::string& notes) {
    const std::string_view kind = input.substr(0, 2);
    if (kind == "h:") return header(input, notes);
    if (kind == "w:") return window(input, notes);
    if (kind == "k:") return key(input, notes);
    if (kind == "o:") return object(input, notes);
    if (kind == "c:") return command(input, notes);
    return std::string(input);
}

// Rebuilds the line with the version kept, the application size scaled and the path replaced by
// that of the copy. The factors are applied without looking at the scaling flag, so they must be 1
// when nothing is to be scaled.
std::string DataFileRewriter::header(std::string_view input, std::string& notes) const {
    // Only what the line holds is read: a short line gives 0 for the columns it lacks.
    const auto number = [input](std::size_t pos, std::size_t width) {
        return pos < input.size() ? record_columns::parse_decimal(input.substr(pos, width)) : 0;
    };
    const ExportScale& s = options_.scale;
    std::string out(kTextFileTag);
    bool held = false;
    held |= record_columns::append_decimal(out, number(11, 2), 2);
    out += ' ';
    held |= record_columns::append_decimal(out, number(14, 2), 2);
    out += ' ';
    held |= record_columns::append_decimal(out, scaled(number(17, 4), s.scale_x), 4);
    out += ' ';
    held |= record_columns::append_decimal(out, scaled(number(22, 4), s.scale_y), 4);
    out += ' ';
    // The path stored in the header names the file finally written, so a binary export changes the
    // ending here.
    out += options_.binary ? binary_data_name(dst_) : dst_;
    if (held) notes += "       header: a value was held at its column's limit\n";
    return out;
}

namespace {

// Puts a rewritten reference into a record field, unless it does not fit: then the field keeps the
// old reference and the note says so.
template <std::size_t N>
void set_reference(char (&field)[N], const std::string& reference, const std::string& who, std::string& notes) {
    // set_field_text() would cut a long reference silently and leave a path to some other file;
    // keeping the old one with a note makes the problem visible. One byte is set aside for the
    // NUL.
    if (reference.size() > N - 1) {
        notes += who + ": " + reference + " is longer than " + std::to_string(N - 1) +
                 " characters; the reference stays " + std::string(field_text(field)) + "  !!\n";
        return;
    }
    set_field_text(field, reference);
}

template <std::size_t N>
bool has_reference(const char (&field)[N]) {
    return !field_text(field).empty();
}

void note_held(bool clamped, bool zoom_held, const std::string& who, std::string& notes) {
    // The two limits are separate and may both apply to one record, which then gets two notes.
    if (zoom_held) notes += who + ": the scaled text size was held at 511\n";
    if (clamped) notes += who + ": a scaled value was held at its column's limit\n";
}

}  // namespace

// Parses the line into a zeroed record, changes it and formats it again, so the result always
// comes from the formatter. Key and object lines work the same way.
std::string DataFileRewriter::window(std::string_view input, std::string& notes) {
    ++windows_;
    WindowRecord w{};
    AppData::parse_window_line(w, input);
    // Built before the record changes, as the notes need the element's place in the file and its
    // name.
    const std::string who = element("window", windows_, w.name);
    // The text field holds a picture reference only when the background bits are set; otherwise it
    // is wording to show and must not be treated as a path.
    if ((w.mode & WindowModeBits::kBackgroundMask) && has_reference(w.text))
        set_reference(w.text, rewrite_picture_path(options_.path_mode, field_text(w.text), dst_), who, notes);
    bool zoom_held = false;
    if (options_.scale.scaling) {
        scale_geometry(w, options_.scale);
        w.text_zoom = scaled_zoom(w.text_zoom, options_.scale.zoom_factor, zoom_held);
    }
    bool clamped = false;
    std::string out = AppData::format_window_line(w, &clamped);
    note_held(clamped, zoom_held, who, notes);
    return out;
}

std::string DataFileRewriter::key(std::string_view input, std::string& notes) {
    ++keys_;
    KeyRecord k{};
    AppData::parse_key_line(k, input);
    const std::string who = element("key", keys_, k.name);
    if ((k.mode & KeyModeBits::kPictureKindMask) && has_reference(k.text))
        set_reference(k.text, rewrite_picture_path(options_.path_mode, field_text(k.text), dst_), who, notes);
    // The alternate state has its own mode bits and text, so a key may have a picture in one state
    // and plain wording in the other; each is tested by itself.
    if ((k.alternate_mode & KeyModeBits::kPictureKindMask) && has_reference(k.alternate_text))
        set_reference(k.alternate_text, rewrite_picture_path(options_.path_mode, field_text(k.alternate_text), dst_),
                      who, notes);
    bool zoom_held = false;
    if (options_.scale.scaling) {
        scale_geometry(k, options_.scale);
        k.text_zoom = scaled_zoom(k.text_zoom, options_.scale.zoom_factor, zoom_held);
    }
    bool clamped = false;
    std::string out = AppData::format_key_line(k, &clamped);
    note_held(clamped, zoom_held, who, notes);
    return out;
}

std::string DataFileRewriter::object(std::string_view input, std::string& notes) {
    ++objects_;
    ObjectRecord o{};
    AppData::parse_object_line(o, input);
    const std::string who = element("object", objects_, o.name);
    // Bit 15 too, as the scan collects it: the object dialog marks a background image with it.
    if ((o.mode & ObjectModeBits::kBackgroundMask) && has_reference(o.picture_file))
        set_reference(o.picture_file, rewrite_picture_path(options_.path_mode, field_text(o.picture_file), dst_), who,
                      notes);
    bool zoom_held = false;
    if (options_.scale.scaling) {
        scale_geometry(o, options_.scale);
        o.text_zoom = scaled_zoom(o.text_zoom, options_.scale.zoom_factor, zoom_held);
    }
    bool clamped = false;
    std::string out = AppData::format_object_line(o, &clamped);
    note_held(clamped, zoom_held, who, notes);
    return out;
}

// Commands carry references but no geometry, so scaling does not touch them. One that names
// neither a data file nor an external function returns its input line unchanged, without a trip
// through the record.
std::string DataFileRewriter::command(std::string_view input, std::string& notes) {
    ++commands_;
    CommandRecord c{};
    AppData::parse_command_line(c, input);
    const std::string who = element("command", commands_, c.name);
    if (names_data_file(c)) {
        if (has_reference(c.file)) {
            std::string reference = rewrite_data_path(options_.path_mode, field_text(c.file), dst_);
            // The called file is converted by the same export, so the reference takes the binary
            // ending too: "./menu.nsub" becomes "./menu.qsub".
            if (options_.binary) reference = binary_data_name(reference);
            set_reference(c.file, reference, who, notes);
        }
        return AppData::format_command_line(c);
    }
    if (c.code_word & CommandKind::EXTERNAL) {
        notes += " ------------------------ SysReplaceFuncLinks " + std::string(field_text(c.file)) + " -- " + dst_ + "\n";
        if (has_reference(c.file))
            set_reference(c.file, rewrite_function_path(options_.path_mode, field_text(c.file), dst_), who, notes);
        return AppData::format_command_line(c);
    }
    return std::string(input);
}

std::string rewrite_data_file(const ExportOptions& options, const std::string& dst,
                              const std::vector<std::string>& lines, std::string& notes) {
    // A fresh rewriter for each file starts the element counters at 0, so the notes number
    // elements within that file.
    DataFileRewriter rewriter(options, dst);
    std::string out;
    out.reserve(lines.size() * 300);
    for (const std::string& l : lines) {
        out += rewriter.line(l, notes);
        // The lines come without their ends, and each gets CR LF whatever it had in the source.
        out += kLineEnd;
    }
    return out;
}

// ---- the copy ----

// One file to copy: where it is found (when it is) and where it goes.
struct ExportFile {
    // Points into one of the export's own file lists, so those must stay unchanged while a plan is
    // in use.
    const std::string* source = nullptr;  // as listed
    fs::path from;
    bool found = false;
    std::string target;  // ISO 8859-1, '/' between parts
};

// State that lives for one call of run(): options, folders and planned files go in before the
// copying starts, and the copy steps share it by reference.
struct ApplicationExport::Run {
    ExportOptions options;
    std::string destination;  // D as ISO 8859-1, without a trailing '/'
    std::string picture_folder;
    std::string function_folder;
    wxString password;
    std::vector<ExportFile> data, pictures, programs;
    std::unordered_map<std::string, std::string> written;  // target -> the source last copied there
};

ApplicationExport::ApplicationExport(FileList app_files, FileList image_files, FileList function_files)
    : app_files_(std::move(app_files)), image_files_(std::move(image_files)),
      function_files_(std::move(function_files)) {}

// Defined here because AppData must be a complete type where the pointer that owns the document is
// destroyed.
ApplicationExport::~ApplicationExport() = default;

std::string ApplicationExport::listing() const {
    // With no application files the heading shows an empty name; front() on an empty list would be
    // undefined.
    std::string out = "------- Info about Application    " + (app_files_.empty() ? std::string() : app_files_.front()) +
                      kHeadingEnd;
    out += "\n-------    Application files    " + kHeadingEnd + print_list(app_files_);
    out += "\n-------      Image files        " + kHeadingEnd + print_list(image_files_);
    out += "\n-------    Function files       " + kHeadingEnd + print_list(function_files_);
    return out;
}

namespace {

bool is_binary_source(const std::string& name) { return data_file_format(latin1_to_wx(name)) == DataFileFormat::Binary; }

// Turns listed names into copy orders without writing anything; the result keeps the order of the
// list. Targets are flat: "a/logo.png" and "b/logo.png" get the same one, and note_replacement()
// later reports that.
std::vector<ExportFile> plan(const FileList& list, const std::string& folder, bool binary_targets) {
    std::vector<ExportFile> out;
    out.reserve(list.size());
    for (const std::string& name : list) {
        ExportFile p;
        p.source = &name;
        std::error_code ec;
        // An empty name stays not found and is skipped with a line in the report.
        if (!name.empty()) {
            p.from = stored_file_path(name);
            p.found = fs::is_regular_file(p.from, ec);
        }
        p.target = join(folder, reference_name(name));
        // A source that is binary already is copied as it is and so keeps its name; text sources
        // get the binary ending.
        if (binary_targets && !is_binary_source(name)) p.target = binary_data_name(p.target);
        out.push_back(std::move(p));
    }
    return out;
}

// Fits only the checks before the first write, as its text promises that nothing was written.
void refuse(const std::string& why, std::string& report) {
    report += "\n-------    export refused: " + why + "; nothing written    " + kHeadingEnd;
}

std::string failed(const std::string& source, const std::string& target, const std::string& why) {
    return source + "  not copied to  " + target + ": " + why + "  !!\n";
}

// Notes a target that an earlier source of the same name was copied to.
void note_replacement(std::unordered_map<std::string, std::string>& written, const ExportFile& p, std::string& report) {
    // try_emplace() leaves an existing entry alone, so it->second still names the earlier source.
    // The same file listed twice gives no note; two different files of one name do, and the later
    // one takes over the entry.
    const auto [it, first] = written.try_emplace(p.target, *p.source);
    if (first) return;
    if (it->second != *p.source)
        report += "       " + *p.source + "  replaces  " + it->second + "  in  " + p.target + "\n";
    it->second = *p.source;
}

std::optional<std::string> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    // A short last read sets the fail state but still delivers bytes, so the loop condition also
    // looks at gcount().
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Stopping at the end of the file is normal; a real read error gives nothing, so that a cut
    // file is not copied as if it were whole.
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

// Returns false just for a refusal, which comes before any folder or file is touched. Once copying
// has begun the result is true even when single files fail; those are counted in failures_ and
// described in the report.
bool ApplicationExport::run(const ExportRequest& request, std::string& report) {
    failures_ = 0;
    Run r;
    r.options.path_mode = request.path_mode;
    r.options.binary = request.binary;

    std::string refusal;
    const std::optional<ExportScale> scale = export_scale(request.scale, refusal);
    if (!scale) {
        refuse(refusal, report);
        return false;
    }
    r.options.scale = *scale;

    // The strict conversion is used because the destination goes into headers and absolute
    // references: a replaced character would make them point to a different folder.
    const std::optional<std::string> folder = wx_to_latin1(request.destination);
    if (!folder || folder->empty()) {
        refuse(folder ? "no destination folder" : "the destination's name cannot be stored in a data file", report);
        return false;
    }
    r.destination = *folder;
    while (r.destination.size() > 1 && r.destination.back() == '/') r.destination.pop_back();
    // Must agree with rewrite_into(): in Destination mode references are bare names, so pictures
    // and functions go beside the data files.
    const bool own_folders = request.path_mode != PathMode::Destination;
    r.picture_folder = own_folders ? join(r.destination, "pictures") : r.destination;
    r.function_folder = own_folders ? join(r.destination, "functions") : r.destination;

    r.data = plan(app_files_, r.destination, request.binary);
    r.pictures = plan(image_files_, r.picture_folder, false);
    r.programs = plan(function_files_, r.function_folder, false);

    // A target that is a source itself would be destroyed while it is read or before it is copied.
    std::set<std::pair<dev_t, ino_t>> sources;
    // All three lists are gathered before the first target is tested, since a picture's target
    // might be a data file's source. Comparing device and inode also catches links and different
    // spellings of one path.
    for (const auto* list : {&r.data, &r.pictures, &r.programs})
        for (const ExportFile& p : *list)
            if (p.found)
                if (const auto id = identity(p.from)) sources.insert(*id);
    for (const auto* list : {&r.data, &r.pictures, &r.programs}) {
        for (const ExportFile& p : *list) {
            if (!p.found) continue;
            const auto id = identity(file_path(p.target));
            // A target that does not exist yet has no identity and cannot collide with a source.
            if (id && sources.count(*id)) {
                refuse(p.target + " is a file of the application itself", report);
                return false;
            }
        }
    }

    if (own_folders) {
        report += "\n-------    build picture and function dir       " + kHeadingEnd;
        const auto make = [&](const std::string& path, const char* copy_text, const char* create_text) {
            std::error_code ec;
            if (fs::is_directory(file_path(path), ec)) {
                report += std::string(copy_text) + path + "   " + kHeadingEnd;
                return;
            }
            report += std::string(create_text) + r.destination + kHeadingEnd;
            // Creates one level, so the destination folder itself must exist already. A failure is
            // counted but does not end the run; copies into that folder then report their own
            // errors.
            if (!fs::create_directory(file_path(path), ec) || ec) {
                report += path + "  could not be created: " + (ec ? latin1(ec) : std::string("a file of that name is in the way")) + "  !!\n";
                ++failures_;
            }
        };
        make(r.picture_folder, "\n-------    copy  picture to ", "\n-------    create  picture dir in  ");
        make(r.function_folder, "\n-------    copy  functions to ", "\n-------    create  functions dir in  ");
    }

    report += "\n\n--------------- copy application files to " + r.destination + " --------------\n\n";
    // Asked once for all files, and after the checks, so a refused export does not bother the
    // user. Without a callback the password stays empty.
    if (request.binary && request.ask_password) r.password = request.ask_password();
    copy_application_files(r, report);
    copy_graphic_files(r, report);
    copy_function_files(r, report);
    return true;
}

void ApplicationExport::copy_application_files(Run& r, std::string& report) {
    for (const ExportFile& p : r.data) {
        const std::string& source = *p.source;
        if (!p.found) {
            report += source + " not found  copy skipped !!\n";
            // A missing source is reported but does not count as a failure.
            continue;
        }
        note_replacement(r.written, p, report);
        if (copy_data_file(r, p, report)) report += "\n\n\n---- app  " + source + "  to " + p.target + "\n\n";
        else ++failures_;
    }
}

bool ApplicationExport::copy_data_file(Run& r, const ExportFile& p, std::string& report) {
    const std::string& source = *p.source;
    // Read whole before the target is opened, so a source that cannot be read leaves an existing
    // target alone.
    const std::optional<std::string> bytes = read_bytes(p.from);
    if (!bytes) {
        report += failed(source, p.target, "it could not be read");
        return false;
    }
    if (is_binary_source(source)) {
        // Binary files are not rewritten: they go as they are.
        FileReplacement out(file_path(p.target));
        if (!out.ok() || !out.commit(*bytes)) {
            report += failed(source, p.target, latin1(wxString::FromUTF8(out.error())));
            return false;
        }
        report += "       " + source + " is a binary data file: its references were not rewritten\n";
        return true;
    }
    // References are built from the folder of dst and the header from its name. For a binary
    // export dst keeps the source's own ending, because the rewriter changes it itself when it
    // writes the header.
    const std::string dst = r.options.binary ? join(r.destination, reference_name(source)) : p.target;
    std::string notes;
    const std::string text = rewrite_data_file(r.options, dst, split_stored_lines(stored_text_to_latin1(*bytes)), notes);
    // Added before the file is written, so the findings about its references are in the report
    // even when the write fails.
    report += notes;
    if (!r.options.binary) {
        FileReplacement out(file_path(p.target));
        if (!out.ok() || !out.commit(text)) {
            report += failed(source, p.target, latin1(wxString::FromUTF8(out.error())));
            return false;
        }
        return true;
    }
    // A document of the export's own, emptied for each file: the working document is never touched.
    if (!document_) document_ = std::make_unique<AppData>();
    AppData& doc = *document_;
    // read_text_data() does not clear, so leftovers of the previous file must go first. The values
    // set after it are what a file without a header or cycle time line ends up with.
    doc.clear();
    doc.font_block = FontBlock{};
    doc.cycle_time = kDefaultCycleTime;
    doc.version_major = doc.version_minor = 0;
    doc.application_width = kDefaultAppWidth;
    doc.application_height = kDefaultAppHeight;
    TextFontLines fonts;
    // The text is already rewritten and scaled, so text and binary exports share one set of rules;
    // from here on it is just a change of format.
    const TextFileResult read = read_text_data(text, doc, fonts);
    // Read without settings: the file's fonts go into the binary file as the descriptions it holds.
    if (fonts.application) set_field_text(doc.font_block.application_font, *fonts.application);
    if (fonts.alternate) set_field_text(doc.font_block.alternate_font, *fonts.alternate);
    if (fonts.terminal) set_field_text(doc.font_block.terminal_font, *fonts.terminal);
    // Skipped lines and the like are passed on to the user but do not make the copy a failure.
    if (const wxString n = read.notes(); !n.empty()) report += latin1(n) + "\n";
    const DataFileResult written = write_binary_data_file_with_password(latin1_to_wx(p.target), r.password, doc, nullptr);
    if (!written.ok()) {
        report += failed(source, p.target, latin1(written.reason));
        return false;
    }
    return true;
}

void ApplicationExport::copy_graphic_files(Run& r, std::string& report) {
    copy_files(r, r.pictures, r.picture_folder, "\n\n--------------- copy graphic files to ", report);
}

void ApplicationExport::copy_function_files(Run& r, std::string& report) {
    copy_files(r, r.programs, r.function_folder, "\n\n--------------- copy function files to ", report);
}

// Pictures and functions are copied byte for byte. A file that fails is counted and the loop goes
// on with the next one.
void ApplicationExport::copy_files(Run& r, const std::vector<ExportFile>& files, const std::string& folder,
                                   const char* heading, std::string& report) {
    report += heading + folder + " --------------\n\n";
    for (const ExportFile& p : files) {
        if (!p.found) {
            report += *p.source + " not found  copy skipped !!\n";
            continue;
        }
        note_replacement(r.written, p, report);
        std::error_code ec;
        // An existing target is overwritten; run() has already made sure that it is not one of the
        // application's own source files.
        fs::copy_file(p.from, file_path(p.target), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            report += failed(*p.source, p.target, latin1(ec));
            ++failures_;
            continue;
        }
        report += "copy  " + *p.source + "  to " + p.target + "\n";
    }
}

}  // namespace zov
