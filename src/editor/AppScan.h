// The application file scan and the texts of the system page's two reports, without a display.
//
// Stored data files are read as text: a byte-order mark chooses the encoding, otherwise UTF-8 up to the
// first invalid sequence and ISO 8859-1 from there; lines end at LF, CR LF or a lone CR. Lines reach the
// record-line parsers as ISO 8859-1 bytes. File lists hold names as the records hold them (ISO 8859-1
// bytes), in first-met order, never the same string twice. Report texts are ISO 8859-1 bytes too; the
// views convert them for their text controls.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

using FileList = std::vector<std::string>;

// The bytes of a stored text file as ISO 8859-1; characters beyond it become '?'.
std::string stored_text_to_latin1(std::string_view bytes);

// The lines of a decoded text, without their line ends; a last line without a line end is kept.
std::vector<std::string> split_stored_lines(std::string_view text);

// Where a listed name is found: as it stands, or with '\' turned into '/' when only that exists.
std::filesystem::path stored_file_path(const std::string& name);

// The lines of a listed data file. A name that does not exist as stored but does with '\' turned
// into '/' is read under that name. A file that cannot be read (or an empty name) gives no lines.
std::vector<std::string> read_stored_lines(const std::string& name);

// Breadth-first over app_files (its first entry the start file): appends every data file named by a
// chain, call or start system command of a listed file.
void scan_sub_files(FileList& app_files);
// Pictures of windows, keys (key text before alternate text) and objects of every listed file.
void scan_image_files(const FileList& app_files, FileList& image_files);
// Programs of the external commands of every listed file.
void scan_function_files(const FileList& app_files, FileList& function_files);

// One report line per entry: seven blanks, the entry, a line end.
std::string print_list(const FileList& list);

// The information view's report.
struct InfoReportBoxes {
    bool application_files = false;  // "list application files"
    bool graphic_files = false;      // "list graphic files"
    bool function_files = false;     // "list function files"
    bool details = false;            // "list application details"
};
std::string info_report(const FileList& app_files, const FileList& image_files, const FileList& function_files,
                        const InfoReportBoxes& boxes);

// The detail lines of one data file (commands naming files, elements showing pictures).
std::string file_detail_lines(const std::string& name);

// Which terminal fifos and shared variables the application uses, counted as in the shared block.
struct UsedVariables {
    std::array<std::uint8_t, 10> system{};
    std::array<std::uint8_t, 10> fifos{};
    std::array<std::uint8_t, 20> texts{};
    std::array<std::uint8_t, 4> buffers{};
    std::array<std::uint8_t, 1000> variables{};

    void clear();
    // Marks only an index inside its table; any other does nothing.
    void mark_fifo(std::int64_t index);
    void mark_variable(std::int64_t index);
};

// Appends the reference lines of every listed file and marks what they use.
void list_variable_references(const FileList& app_files, std::vector<std::string>& reference_lines,
                              UsedVariables& used);

// The summary of the set flags, heading included.
std::string used_variables_report(const UsedVariables& used);

// The shared-data view's report.
struct SharedDataReportBoxes {
    bool application_files = false;  // "list application files"
    bool application_vars = false;   // "list apps vars "
    bool all_vars = false;           // "list all vars"
};
std::string shared_data_report(const FileList& app_files, const std::vector<std::string>& reference_lines,
                               const UsedVariables& used, const SharedDataReportBoxes& boxes);

}  // namespace zov
