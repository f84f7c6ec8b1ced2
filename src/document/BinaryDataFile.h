// The binary data file (".qdat" application, ".qsub" sub-menu): a big-endian header, an optional edit
// password, the FontBlock and the raw little-endian images of the element records.
//
// Layout: eleven uint32 big-endian header words (version major, version minor, application width and
// height, window, key, object, action and command counts, setup count, last scale index); when the
// version major is above 16 a length byte and that many password bytes; the 304-byte FontBlock; then
// windows 1..n, keys 1..n, objects 1..n, actions 1..n, commands 1..n, set-up records 0..setup count and
// scales 0..last scale index.
//
// The editor asks for a stored password before reading on; the runtime (no prompts) never asks. A file
// is read whole or not at all: header values the document cannot hold and files shorter than their
// header announces leave the document as the caller left it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <wx/string.h>

#include "document/AppData.h"
#include "document/DataFileResult.h"
#include "document/DataFileFonts.h"
#include "document/UserPrompt.h"

namespace zov {

inline constexpr std::size_t kBinaryHeaderWords = 11;
inline constexpr std::size_t kBinaryHeaderSize = 4 * kBinaryHeaderWords;  // 44
inline constexpr std::uint32_t kLastVersionWithoutPassword = 16;
inline constexpr std::size_t kMaxPasswordLength = 255;  // what the length byte can hold

// What the user is shown; the texts are the system's own.
inline constexpr const char* kPasswordCaption = "Enter Password";
inline constexpr const char* kOpenPasswordMessage = "Um diese Datei zu Bearbeiten Paqsswort eingeben";
inline constexpr const char* kStorePasswordMessage = "Datei mit Paqsswort versehen";
inline constexpr const char* kPasswordMismatchCaption = " not matching openig file ignored !";
inline constexpr const char* kErrorCaption = "Fehler";

// The eleven header words as stored.
struct BinaryHeader {
    std::uint32_t version_major;
    std::uint32_t version_minor;
    std::uint32_t application_width;
    std::uint32_t application_height;
    std::uint32_t window_count;
    std::uint32_t key_count;
    std::uint32_t object_count;
    std::uint32_t action_count;
    std::uint32_t command_count;
    std::uint32_t setup_count;
    std::uint32_t last_scale_index;
};

// Bytes after the password block that a header announces: the FontBlock and every record image.
// Only meaningful for a header whose counts fit the document (check_binary_header).
std::size_t binary_body_size(const BinaryHeader& header);

// Why a header cannot be read into a document (a count outside its table, a last scale index outside
// 15..1023); empty when it can.
wxString check_binary_header(const BinaryHeader& header);

// The longest file the document can take: every table full and the longest password.
inline constexpr std::size_t kMaxBinaryFileSize =
    kBinaryHeaderSize + 1 + kMaxPasswordLength + sizeof(FontBlock) + kMaxWindows * sizeof(WindowRecord) +
    kMaxKeys * sizeof(KeyRecord) + kMaxObjects * sizeof(ObjectRecord) + kMaxActions * sizeof(ActionRecord) +
    kMaxCommands * sizeof(CommandRecord) + (kMaxSetupIndex + 1) * sizeof(DiagramSetupRecord) +
    (kMaxScaleIndex + 1) * sizeof(ScaleDefinition);

// Reads the bytes of a binary data file held in memory into `doc`, as read_binary_data_file does with
// a file; bytes after the announced end are not read.
DataFileResult read_binary_data(std::string_view bytes, AppData& doc, DataFileFonts* settings,
                                UserPrompt* prompts);

// Reads a binary data file into `doc`: header words, counts, FontBlock image, cycle time and records;
// the current indices stay as they are. With `settings`, its application, alternate and terminal fonts
// are set from the file (needs a display); without, the fonts stay as descriptions in the FontBlock.
// With `prompts` (the editor) a stored password is asked for; without (the runtime) it is skipped.
// A file that cannot be opened sets the version, size and counts of `doc` to 0.
DataFileResult read_binary_data_file(const wxString& path, AppData& doc, DataFileFonts* settings,
                                     UserPrompt* prompts);

// Whether a password can be stored: at most 255 characters.
bool password_fits(const wxString& password);

// Asks for the password a binary file is to be stored with; empty on Cancel (no password).
wxString ask_store_password(UserPrompt& prompts);

// Writes `doc` with the given password (stored as ASCII, "_" for other characters). Sets the version
// words of `doc` to 17.1 and its FontBlock's cycle time; with `settings`, the FontBlock takes the
// descriptions of its fonts, without it keeps the descriptions it holds. A password that does not fit
// is refused before the file is touched; a failed write removes what it left behind.
DataFileResult write_binary_data_file_with_password(const wxString& path, const wxString& password, AppData& doc,
                                                    const DataFileFonts* settings);

// Asks for a password (Cancel: none), then writes as write_binary_data_file_with_password. A password
// that does not fit is refused with a message and nothing is written.
DataFileResult write_binary_data_file(const wxString& path, AppData& doc, const DataFileFonts* settings,
                                      UserPrompt& prompts);

}  // namespace zov
