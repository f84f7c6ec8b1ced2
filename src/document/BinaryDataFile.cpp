/*
 * Converts a document to and from its binary image in memory, with thin file functions around that
 * core. Reading decodes the header, bounds its counts, steps over the password block and checks
 * the remaining length, and only then copies the font block and record tables into the document.
 * Writing runs the same sequence in reverse and hands the finished buffer to a FileReplacement.
 * Both directions share the header word list, the limit check and the size calculation, so the
 * table order in the reader and the writer has to stay identical.
 */
#include "document/BinaryDataFile.h"

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "document/FilePath.h"
#include "document/FileReplace.h"
#include "document/Text.h"

namespace zov {

// The size tests and the password offset count on eleven words without padding.
static_assert(sizeof(BinaryHeader) == kBinaryHeaderSize);
// The block is copied to and from files as a raw image, so a changed size would shift every record
// behind it.
static_assert(sizeof(FontBlock) == 304);

namespace {

using Bytes = std::vector<unsigned char>;

// The most significant byte comes first whatever the host's byte order: 00 00 00 11 gives 17. Each
// byte is widened before its shift, so the top byte does not shift into a sign bit.
std::uint32_t get_be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// The inverse of get_be32; 256 is appended as 00 00 01 00.
void put_be32(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

// The order here is the file order, used for decoding and encoding alike. The pointers refer into
// `h`, so they are valid only as long as it lives.
std::array<std::uint32_t*, kBinaryHeaderWords> header_words(BinaryHeader& h) {
    return {&h.version_major, &h.version_minor, &h.application_width, &h.application_height, &h.window_count,
            &h.key_count,     &h.object_count,  &h.action_count,      &h.command_count,      &h.setup_count,
            &h.last_scale_index};
}

// Word i lies at byte 4 * i, the last at bytes 40 to 43, so the caller must have made sure of
// kBinaryHeaderSize bytes.
BinaryHeader decode_header(const unsigned char* raw) {
    BinaryHeader h{};
    std::size_t i = 0;
    for (std::uint32_t* w : header_words(h)) *w = get_be32(raw + 4 * i++);
    return h;
}

// The initialisers follow the field order of BinaryHeader. A negative count wraps to a large
// unsigned value here and turns negative again in check_binary_header, which refuses it.
BinaryHeader header_of(const AppData& doc) {
    const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    return BinaryHeader{u(doc.version_major), u(doc.version_minor), u(doc.application_width),
                        u(doc.application_height), u(doc.window_count), u(doc.key_count),
                        u(doc.object_count), u(doc.action_count), u(doc.command_count),
                        u(doc.setup_count), u(doc.last_scale_index)};
}

std::int32_t as_int(std::uint32_t v) { return static_cast<std::int32_t>(v); }

// Constant work whatever the lengths: the comparison tells nothing about the stored length.
bool password_matches(std::string_view stored, std::string_view entered) {
    // A length difference counts by itself, because padding with zeros would otherwise make a text
    // equal to the same text followed by NUL bytes.
    unsigned diff = (stored.size() == entered.size()) ? 0u : 1u;
    for (std::size_t i = 0; i <= kMaxPasswordLength; ++i) {
        const unsigned char a = i < stored.size() ? static_cast<unsigned char>(stored[i]) : 0;
        const unsigned char b = i < entered.size() ? static_cast<unsigned char>(entered[i]) : 0;
        // Differing bits accumulate and are never cleared: 'a' against 'b' leaves 0x61 ^ 0x62 = 3,
        // and later equal bytes cannot bring that back to 0.
        diff |= static_cast<unsigned>(a ^ b);
    }
    return diff == 0;
}

// A text field from a file that holds no NUL gets one in its last byte; anything else stays as stored.
template <std::size_t N>
void terminate(char (&field)[N]) {
    // A full field gives up its last character: "ABCD" in four bytes becomes "ABC". Without this,
    // code that takes the field as a C string would run on into the next member.
    if (!std::memchr(field, '\0', N)) field[N - 1] = '\0';
}

void terminate_texts(WindowRecord& r) {
    terminate(r.name);
    terminate(r.text);
}
void terminate_texts(KeyRecord& r) {
    terminate(r.name);
    terminate(r.text);
    terminate(r.alternate_text);
}
void terminate_texts(ObjectRecord& r) {
    terminate(r.name);
    terminate(r.number_format);
    terminate(r.picture_file);
}
void terminate_texts(ActionRecord& r) { terminate(r.name); }
void terminate_texts(CommandRecord& r) {
    terminate(r.name);
    terminate(r.text);
    terminate(r.file);
}
void terminate_texts(DiagramSetupRecord& r) { terminate(r.name); }
// Does nothing, but take_records calls terminate_texts for every record type and would not compile
// for scales without it.
void terminate_texts(ScaleDefinition&) {}
void terminate_texts(FontBlock& b) {
    terminate(b.application_font);
    terminate(b.alternate_font);
    terminate(b.terminal_font);
}

// Reads `count` record images from `src` into table slots first..first+count-1.
template <typename Record, std::size_t N>
const unsigned char* take_records(const unsigned char* src, std::array<Record, N>& table, std::size_t first,
                                  std::size_t count) {
    // Returning the source pointer unchanged lets the next table start at the same place when this
    // one is empty.
    if (count == 0) return src;
    // Neither the source length nor the table bound is checked here; the caller has already done
    // both through binary_body_size and check_binary_header. Slots beyond the copied range keep
    // their old contents.
    std::memcpy(&table[first], src, count * sizeof(Record));
    for (std::size_t i = first; i < first + count; ++i) terminate_texts(table[i]);
    return src + count * sizeof(Record);
}

template <typename Record, std::size_t N>
void put_records(Bytes& out, const std::array<Record, N>& table, std::size_t first, std::size_t count) {
    if (count == 0) return;
    const auto* p = reinterpret_cast<const unsigned char*>(&table[first]);
    out.insert(out.end(), p, p + count * sizeof(Record));
}

wxString damaged(std::size_t file_length) {
    return wxString::Format("damaged: the file ends after %zu bytes, before the end its header announces", file_length);
}

}  // namespace

// Windows, keys, objects, actions and commands are stored by count, while the set-up and scale
// words are highest indices and mean one record more: a setup count of 0 still takes one record, a
// last scale index of 15 takes 16.
std::size_t binary_body_size(const BinaryHeader& h) {
    return sizeof(FontBlock) + std::size_t{h.window_count} * sizeof(WindowRecord) +
           std::size_t{h.key_count} * sizeof(KeyRecord) + std::size_t{h.object_count} * sizeof(ObjectRecord) +
           std::size_t{h.action_count} * sizeof(ActionRecord) + std::size_t{h.command_count} * sizeof(CommandRecord) +
           (std::size_t{h.setup_count} + 1) * sizeof(DiagramSetupRecord) +
           (std::size_t{h.last_scale_index} + 1) * sizeof(ScaleDefinition);
}

// The version and application size words are not limited. The first value out of range supplies
// the message, and an empty string means that all passed.
wxString check_binary_header(const BinaryHeader& h) {
    struct Limit {
        const char* name;
        std::uint32_t value;
        std::int32_t low;
        std::int32_t high;
    };
    const Limit limits[] = {
        {"window count", h.window_count, 0, kMaxWindows},
        {"key count", h.key_count, 0, kMaxKeys},
        {"object count", h.object_count, 0, kMaxObjects},
        {"action count", h.action_count, 0, kMaxActions},
        {"command count", h.command_count, 0, kMaxCommands},
        {"setup count", h.setup_count, 0, kMaxSetupIndex},
        {"last scale index", h.last_scale_index, kScalePresetCount - 1, kMaxScaleIndex},
    };
    for (const Limit& l : limits) {
        // Compared as signed, so 0xFFFFFFFF is seen as -1 and fails the lower bound instead of
        // passing for a huge count.
        const std::int32_t v = as_int(l.value);
        if (v < l.low || v > l.high)
            return wxString::Format("%s %d outside %d..%d", l.name, static_cast<int>(v), static_cast<int>(l.low),
                                    static_cast<int>(l.high));
    }
    return {};
}

DataFileResult read_binary_data(std::string_view bytes, AppData& doc, DataFileFonts* settings,
                                UserPrompt* prompts) {
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < kBinaryHeaderSize) return {DataFileStatus::Damaged, damaged(bytes.size())};
    const BinaryHeader h = decode_header(data);
    // This has to come before binary_body_size, whose sum relies on bounded counts, and before any
    // table copy.
    if (wxString why = check_binary_header(h); !why.empty()) return {DataFileStatus::Refused, "refused: " + why};

    std::size_t offset = kBinaryHeaderSize;
    std::string_view password;
    // With version 17 and a length byte of 5 at offset 44, the password fills bytes 45 to 49 and
    // the font block starts at 50. Files up to version 16 have the font block at 44.
    if (h.version_major > kLastVersionWithoutPassword) {
        if (offset >= bytes.size()) return {DataFileStatus::Damaged, damaged(bytes.size())};
        const std::size_t n = data[offset++];
        if (bytes.size() - offset < n) return {DataFileStatus::Damaged, damaged(bytes.size())};
        password = bytes.substr(offset, n);
        offset += n;
    }

    // Everything is checked before the document changes: a file is taken whole or not at all.
    if (bytes.size() - offset < binary_body_size(h)) return {DataFileStatus::Damaged, damaged(bytes.size())};

    // A length byte of 0 means no password, and then the editor does not ask either.
    if (prompts && !password.empty()) {
        const std::optional<wxString> entered = prompts->ask_password(kOpenPasswordMessage, kPasswordCaption);
        if (!entered) return {DataFileStatus::PasswordCancelled, "password not entered"};
        // The entry goes through the same conversion the writer applied, so the typed password matches.
        if (!password_matches(password, user_text_to_ascii(*entered))) {
            prompts->show_message(kPasswordMismatchCaption, kPasswordMismatchCaption, MessageIcon::None);
            return {DataFileStatus::PasswordRejected, kPasswordMismatchCaption};
        }
    }

    const unsigned char* p = data + offset;
    std::memcpy(&doc.font_block, p, sizeof(FontBlock));
    // The font names are terminated before the settings get to see the block.
    terminate_texts(doc.font_block);
    p += sizeof(FontBlock);
    if (settings) settings->take_font_block(doc.font_block);
    doc.cycle_time = doc.font_block.cycle_time;

    // Slot 0 of these five tables is not part of the file, so reading starts at slot 1; set-ups
    // and scales start at 0.
    p = take_records(p, doc.windows, 1, h.window_count);
    p = take_records(p, doc.keys, 1, h.key_count);
    p = take_records(p, doc.objects, 1, h.object_count);
    p = take_records(p, doc.actions, 1, h.action_count);
    p = take_records(p, doc.commands, 1, h.command_count);
    p = take_records(p, doc.setups, 0, std::size_t{h.setup_count} + 1);
    take_records(p, doc.scales, 0, std::size_t{h.last_scale_index} + 1);

    doc.version_major = as_int(h.version_major);
    doc.version_minor = as_int(h.version_minor);
    doc.application_width = as_int(h.application_width);
    doc.application_height = as_int(h.application_height);
    doc.window_count = as_int(h.window_count);
    doc.key_count = as_int(h.key_count);
    doc.object_count = as_int(h.object_count);
    doc.action_count = as_int(h.action_count);
    doc.command_count = as_int(h.command_count);
    doc.setup_count = as_int(h.setup_count);
    doc.last_scale_index = as_int(h.last_scale_index);
    return {};
}

DataFileResult read_binary_data_file(const wxString& path, AppData& doc, DataFileFonts* settings,
                                     UserPrompt* prompts) {
    std::ifstream in(fs_path(path), std::ios::binary);
    if (!in) {
        doc.version_major = doc.version_minor = 0;
        doc.application_width = doc.application_height = 0;
        doc.window_count = doc.key_count = doc.object_count = doc.action_count = doc.command_count = 0;
        doc.setup_count = doc.last_scale_index = 0;
        return {DataFileStatus::NotOpened, "cannot be opened"};
    }
    // No valid file is longer than this; what follows would not be read anyway.
    std::string bytes(kMaxBinaryFileSize, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case, so only
    // the bad bit counts as a read error.
    if (in.bad()) return {DataFileStatus::NotOpened, "cannot be read"};
    return read_binary_data(bytes, doc, settings, prompts);
}

bool password_fits(const wxString& password) { return password.length() <= kMaxPasswordLength; }

wxString ask_store_password(UserPrompt& prompts) {
    return prompts.ask_password(kStorePasswordMessage, kPasswordCaption).value_or(wxString());
}

DataFileResult write_binary_data_file_with_password(const wxString& path, const wxString& password, AppData& doc,
                                                    const DataFileFonts* settings) {
    if (!password_fits(password))
        return {DataFileStatus::Refused,
                wxString::Format("a password of more than %zu characters cannot be stored", kMaxPasswordLength)};
    // Taken before the version words change, which is why both `doc` and `h` are set to the new
    // version further down.
    BinaryHeader h = header_of(doc);
    if (wxString why = check_binary_header(h); !why.empty())
        return {DataFileStatus::Refused, "the document cannot be stored: " + why};

    // Opened only after the password and header checks, so a refusal leaves the target alone.
    FileReplacement out(fs_path(path));
    if (!out.ok()) return {DataFileStatus::WriteFailed, wxString::FromUTF8(out.error())};

    doc.version_major = kFileVersionMajor;
    doc.version_minor = kFileVersionMinor;
    h.version_major = kFileVersionMajor;
    h.version_minor = kFileVersionMinor;
    doc.font_block.cycle_time = doc.cycle_time;
    if (settings) settings->give_font_block(doc.font_block);

    Bytes bytes;
    bytes.reserve(kBinaryHeaderSize + 1 + kMaxPasswordLength + binary_body_size(h));
    for (std::uint32_t* w : header_words(h)) put_be32(bytes, *w);
    const std::string stored = user_text_to_ascii(password);
    // Written even for an empty password, as 0, because the version stored above tells the reader
    // to expect this byte. The converted text must fit the byte's range of 255.
    bytes.push_back(static_cast<unsigned char>(stored.size()));
    bytes.insert(bytes.end(), stored.begin(), stored.end());
    const auto* block = reinterpret_cast<const unsigned char*>(&doc.font_block);
    bytes.insert(bytes.end(), block, block + sizeof(FontBlock));
    put_records(bytes, doc.windows, 1, h.window_count);
    put_records(bytes, doc.keys, 1, h.key_count);
    put_records(bytes, doc.objects, 1, h.object_count);
    put_records(bytes, doc.actions, 1, h.action_count);
    put_records(bytes, doc.commands, 1, h.command_count);
    put_records(bytes, doc.setups, 0, std::size_t{h.setup_count} + 1);
    put_records(bytes, doc.scales, 0, std::size_t{h.last_scale_index} + 1);

    // Until the new file is complete on disk the old one stays as it was.
    if (!out.commit(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return {DataFileStatus::WriteFailed, wxString::FromUTF8(out.error())};
    return {};
}

DataFileResult write_binary_data_file(const wxString& path, AppData& doc, const DataFileFonts* settings,
                                      UserPrompt& prompts) {
    DataFileResult result = write_binary_data_file_with_password(path, ask_store_password(prompts), doc, settings);
    // Only refusals are shown here; a failed write is left for the caller to report from the
    // result.
    if (result.status == DataFileStatus::Refused) prompts.show_message(result.reason, kErrorCaption, MessageIcon::None);
    return result;
}

}  // namespace zov
