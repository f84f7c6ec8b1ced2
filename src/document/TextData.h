// The text data file (".ndat" application, ".nsub" sub-menu) without fonts as toolkit objects: the
// header and settings lines, the record lines in their order, the normaliser that runs before a store,
// and the file reads and writes. Needs no display; TextDataFile.h adds the fonts of the settings.
//
// A file is ISO 8859-1 text: "h: zov_kit" header, the three font lines "s:af!", "s:bf!", "s:tf!", the
// cycle time "s:rt!", then windows, keys, per object its "i:" lines and its "o:" line, actions,
// commands and the user scales. The writer ends every line with CR LF; the reader takes CR LF, LF or CR.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "document/AppData.h"
#include "document/DataFileResult.h"

namespace zov {

inline constexpr std::string_view kTextFileTag = "h: zov_kit ";

// What a line of a text data file holds.
enum class TextLineKind { Header, Window, Key, Object, Setup, Action, Command, Scale };
inline constexpr int kTextLineKinds = 8;

// "window", "key", ...; "header" for the header line.
const char* text_line_kind_name(TextLineKind kind);

// A line the writer had to clamp: its kind and its slot in the document's table (0 for the header).
struct ClampedLine {
    TextLineKind kind;
    int index;
    bool operator==(const ClampedLine&) const = default;
};

// The outcome of a read or write, and what went wrong on the way without stopping it.
struct TextFileResult : DataFileResult {
    // Lines skipped because their table was already full, per TextLineKind (read).
    std::array<int, kTextLineKinds> skipped{};
    // Records with a value too wide for its column, written clamped (write).
    std::vector<ClampedLine> clamped;
    // Font descriptions this toolkit could not use; a default font stands in for each (read, with fonts).
    std::vector<wxString> replaced_fonts;

    int skipped_lines() const;
    // One line per finding, for the caller to show; empty when there is nothing to say.
    wxString notes() const;
    // The lines of notes() that name what the tables could not hold.
    wxString skipped_notes() const;
};

// The three font lines as stored: native font descriptions, ISO 8859-1 bytes. Unset when a file has no
// such line (reading) or the font is not to be written as anything but an empty description (writing).
struct TextFontLines {
    std::optional<std::string> application;  // "s:af!"
    std::optional<std::string> alternate;    // "s:bf!"
    std::optional<std::string> terminal;     // "s:tf!"
};

// Reads the lines of a text data file held in memory into `doc`, without clearing it first: records go
// to slots 1.. of their tables (user scales from 16), counts and the last scale index follow the number
// of lines read, current indices become 0. Lines beyond a table's last slot are skipped and counted.
// The font lines land in `fonts`. A last line without a line end is read like the others.
TextFileResult read_text_data(std::string_view bytes, AppData& doc, TextFontLines& fonts);

// The same from a file. A file that cannot be opened reads no lines: the counts of `doc` become 0
// and the result says why.
TextFileResult read_text_data_file(const wxString& path, AppData& doc, TextFontLines& fonts);

// Prepares document A for a store, keeping A's old tables in C: renumbers key codes (low 18 bits := the
// key's index) and object ids (key count + 1 + index) and re-points commands, actions and set-up records
// to them; removes the user scales no instrument uses and re-points the instruments.
void normalize_for_store(AppData& A, AppData& C);

// Every record line of `doc` in the order of the file, each followed by `line_end`. With `clamped`,
// the lines that had to be clamped are appended to it.
std::string text_record_lines(const AppData& doc, std::string_view line_end,
                              std::vector<ClampedLine>* clamped = nullptr);

// The whole file as written for `doc` under `path`: header, font lines, cycle time, record lines, CR LF.
std::string text_data(const AppData& doc, const wxString& path, const TextFontLines& fonts,
                      std::vector<ClampedLine>* clamped = nullptr);

// Creates or truncates the file, normalises A (old state into C), sets A's version to 17.1 and writes
// it. A file that cannot be created leaves A untouched; one that cannot be written completely is
// removed. Either is a WriteFailed result.
TextFileResult write_text_data_file(const wxString& path, AppData& A, AppData& C, const TextFontLines& fonts);

}  // namespace zov
