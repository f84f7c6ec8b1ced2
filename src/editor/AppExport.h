// The export of a whole application into one folder, without a display: the line rewriter that
// redirects a data file's references to the new place and scales its elements, and the copy of every
// data file, picture and program the scan found, with a report of what happened to each.
//
// Paths are ISO 8859-1 bytes with '/' between their parts; a reference's name is its last part with
// '/' and '\' both taken as separators. Report texts are ISO 8859-1 bytes like the scan's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "editor/AppScan.h"

namespace zov {

struct AppData;

// How a reference to another file is rewritten; None when no path box is checked.
enum class PathMode { None, Relative, Absolute, Destination };

struct ExportScale {
    bool scaling = false;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float zoom_factor = 1.0f;
};

struct ExportOptions {
    PathMode path_mode = PathMode::None;
    ExportScale scale;
    bool binary = false;  // references to text data files name the binary files the export writes
};

// The last part of a reference; "C:\pics\a.xbm" gives "a.xbm".
std::string reference_name(std::string_view reference);

// The folder part of a path: everything before its last '/' (empty when there is none).
std::string path_folder(std::string_view path);

// ".ndat"/".NDAT" become ".qdat" and ".nsub"/".NSUB" ".qsub", in the last part of the path only.
std::string binary_data_name(std::string_view path);

// The reference to `reference` in a data file written to `dst`, by the path mode.
std::string rewrite_data_path(PathMode mode, std::string_view reference, std::string_view dst);
std::string rewrite_picture_path(PathMode mode, std::string_view reference, std::string_view dst);
std::string rewrite_function_path(PathMode mode, std::string_view reference, std::string_view dst);

// The scale boxes and fields as the window holds them, and window 1 of the working document.
struct ScaleRequest {
    bool use_scaling = false;         // "use scaling": the percentage field
    bool use_width_height = false;    // "use wihde / height": the width and height fields
    std::string percent;
    std::string width;
    std::string height;
    std::int32_t window1_width = 0;   // 0 when the document has no window 1
    std::int32_t window1_height = 0;
};

// The factors of a request ("use scaling" before "use wihde / height"); nothing, with the reason in
// `refusal`, when a field needed has no leading positive whole number or there is no window 1 of
// positive size to scale against.
std::optional<ExportScale> export_scale(const ScaleRequest& request, std::string& refusal);

// Rewrites the lines of one data file written to `dst` (the header names dst; references follow the
// path mode; elements are scaled), counting elements per kind so that a note can name them.
class DataFileRewriter {
public:
    DataFileRewriter(const ExportOptions& options, std::string dst);

    // The output line for one input line (no line end); what the report should say about it goes
    // into `notes`.
    std::string line(std::string_view input, std::string& notes);

private:
    std::string header(std::string_view input, std::string& notes) const;
    std::string window(std::string_view input, std::string& notes);
    std::string key(std::string_view input, std::string& notes);
    std::string object(std::string_view input, std::string& notes);
    std::string command(std::string_view input, std::string& notes);

    ExportOptions options_;
    std::string dst_;
    int windows_ = 0;
    int keys_ = 0;
    int objects_ = 0;
    int commands_ = 0;
};

// A whole rewritten data file: every line ends with CR LF.
std::string rewrite_data_file(const ExportOptions& options, const std::string& dst,
                              const std::vector<std::string>& lines, std::string& notes);

// What an export needs besides the scan's lists.
struct ExportRequest {
    wxString destination;        // the chosen folder D
    PathMode path_mode = PathMode::None;
    ScaleRequest scale;
    bool binary = false;
    // Asked once, after the checks, in binary mode only: the password, empty for none (Cancel).
    std::function<wxString()> ask_password;
};

// One listed file: where it is found and where it goes.
struct ExportFile;

// The scan's lists of one application and the export of them.
class ApplicationExport {
public:
    ApplicationExport(FileList app_files, FileList image_files, FileList function_files);
    ~ApplicationExport();

    const FileList& app_files() const { return app_files_; }
    const FileList& image_files() const { return image_files_; }
    const FileList& function_files() const { return function_files_; }

    // The lists as the report shows them before the destination is asked for.
    std::string listing() const;

    // The export into the request's folder, its report appended to `report`. Checks first, and writes
    // nothing when a check fails: the scale fields, a destination ISO 8859-1 cannot hold, and a target
    // that would be the same file as a source. False when the export was refused; true when it ran,
    // even if single files failed (each failure is in the report).
    bool run(const ExportRequest& request, std::string& report);

    // Failures met by the last run: folders, data files, pictures and programs not written.
    int failures() const { return failures_; }

private:
    struct Run;
    void copy_application_files(Run& run, std::string& report);
    // One text data file rewritten into its target, or in binary mode converted into a binary file.
    bool copy_data_file(Run& run, const ExportFile& file, std::string& report);
    void copy_graphic_files(Run& run, std::string& report);
    void copy_function_files(Run& run, std::string& report);
    void copy_files(Run& run, const std::vector<ExportFile>& files, const std::string& folder, const char* heading,
                    std::string& report);

    FileList app_files_;
    FileList image_files_;
    FileList function_files_;
    std::unique_ptr<AppData> document_;  // the binary conversion's own document
    int failures_ = 0;
};

}  // namespace zov
