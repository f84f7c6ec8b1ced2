// The parameters of a command as the parameter dialog shows and reads them: the number fields of every
// built-in function and condition (label, parameter, decimal, hexadecimal or float format) as data, the
// fields' writers and readers, which layout the dialog builds for a command, the window-open-mode boxes
// of "start programm", the file dialogs' settings, the path rewrites of "set relative" and
// "set absolute", and what OK stores. Display-free.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "document/Records.h"

namespace zov {

enum class FieldFormat { Decimal, Hexadecimal, Float };

// Field i (1..count) shows and fills parameter pi.
struct ParameterField {
    std::string_view label;
    FieldFormat format = FieldFormat::Decimal;
};
struct ParameterFields {
    int count = 0;  // 0: no fields (an empty panel)
    std::array<ParameterField, 4> fields{};
};

ParameterFields function_fields(std::int32_t number);   // functions 0..32; none above
ParameterFields condition_fields(std::int32_t number);  // conditions 0..9; none above
// By the code word's kind: function (low 9 bits), condition (low 4 bits); none for other kinds.
ParameterFields parameter_fields(std::uint32_t code_word);

// The field's text for a parameter word: "%d", lower-case hexadecimal without prefix, or the float the
// word holds with two decimals ("." whatever the locale).
std::string write_parameter(std::uint32_t word, FieldFormat format);
// The word a field's text gives, or nothing when no number stands at its start or it is out of range
// (int32; up to eight hexadecimal digits; a float that single precision holds, "inf", "nan" and
// hexadecimal floats excluded). Text after the number is ignored.
std::optional<std::uint32_t> read_parameter(std::string_view text, FieldFormat format);
std::optional<std::uint32_t> read_hexadecimal(std::string_view text);

// What the dialog builds for a command.
enum class ParameterLayout {
    Empty,         // only OK and Cancel
    NumberFields,  // functions 0..32, conditions 0..9
    ZovFile,       // system 0, 1, 3: path and its three buttons
    ExitProcess,   // system 4: "process number"
    StartProgram,  // system 5: path, process number, window open mode, offsets, "frameless"
    External,      // path, "parameter string", "process number"
};
ParameterLayout parameter_layout(std::uint32_t code_word);

// The window-open-mode boxes for p2 of "start programm": bits 0 and 1 tick one of three (3 ticks none),
// bit 2 is "frameless".
struct OpenModeBoxes {
    bool at_cursor = false;  // 2167
    bool centre = false;     // 2168 "center of App."
    bool offset = false;     // 2169 "x/y offset to App."
    bool frameless = false;  // 2170
    bool operator==(const OpenModeBoxes&) const = default;
};
OpenModeBoxes open_mode_boxes(std::uint32_t p2);
// p2 after OK: bits 0 and 1 from the first ticked of "at cursor position", "center of App." and
// "x/y offset to App." (none: unchanged), bit 2 from "frameless", the other bits unchanged.
std::uint32_t open_mode_word(std::uint32_t p2, const OpenModeBoxes& boxes);

// What the dialog's fields say when OK is pressed. fields[i] is field i + 1: the number fields; for
// "exit programm", "start programm" and external commands fields[0] is "process number", for
// "start programm" fields[2] and fields[3] the x and y offsets.
struct ParameterInput {
    std::array<wxString, 4> fields;
    wxString path;
    wxString parameter_string;
    OpenModeBoxes boxes;
};

// The record after OK, by its kind and number. A number field without a number keeps the parameter;
// texts are stored as 7-bit characters ("_" for any other), paths cut to 199 and parameter strings
// to 79 characters.
CommandRecord apply_parameters(CommandRecord record, const ParameterInput& input);

// The settings of "get file": title, start folder (the configured folder), wildcard with the labels as
// printed and patterns this system's file dialog understands, and the filter it opens on.
struct FileDialogSettings {
    wxString title;
    wxString wildcard;
    int filter_index = 0;
};
FileDialogSettings zov_file_dialog();       // data files for system 0, 1, 3 and 5
FileDialogSettings external_file_dialog();  // programs: opens on "All files"

// "set absolute": the path made absolute against the working folder, "." and ".." resolved.
// "set relative": the path resolved to a full path, then written relative to the working folder.
// A '\' from another system's path is read as '/'.
std::string absolute_path(std::string_view path, std::string_view working_folder);
std::string relative_path(std::string_view path, std::string_view working_folder);

}  // namespace zov
