// Opening a data file by its extension and storing document A as the main page's "store file" does.
//
// Extensions are compared exactly and case-sensitively: "ndat" and "nsub" are text files, "qdat" and
// "qsub" binary files; anything else is not read. The editor's main page and the runtime's file loader
// call these with what they have: the runtime passes no prompts (a stored password is never asked for)
// and no labels. The store runs after the save dialog: it takes the chosen path and filter and does the
// rest; the main page joins it with its button and dialogs.
#pragma once

#include <wx/filename.h>
#include <wx/string.h>

#include "document/AppData.h"
#include "document/DataFileResult.h"
#include "document/DataFileFonts.h"
#include "document/UserPrompt.h"

namespace zov {

// The main page's labels that opening and storing write; the editor's main page implements it.
class FileLabels {
public:
    virtual ~FileLabels() = default;
    virtual void show_file_name(const wxString& name) = 0;               // "file name"
    virtual void show_folder(const wxString& folder) = 0;                // "dir"
    virtual void show_application_outline(const wxString& outline) = 0;  // "application outline"
};

// Empties the undo history; the editor's undo store implements it.
class UndoHistory {
public:
    virtual ~UndoHistory() = default;
    virtual void clear() = 0;
};

inline constexpr const char* kMissingFileLabel = "----------";

enum class DataFileFormat { None, Text, Binary };

// The format a path's extension names; None for any other extension, upper case included.
DataFileFormat data_file_format(const wxString& path);

// Where a read goes and who may be told or asked.
struct FileReadContext {
    AppData& document;                    // the current document; not cleared here
    DataFileFonts* settings = nullptr;  // takes the file's fonts; without, they stay in the FontBlock
    UserPrompt* prompts = nullptr;        // the editor's; nullptr: the runtime, which never asks
    FileLabels* labels = nullptr;         // the main page's; nullptr: no main page
};

struct FileReadResult : DataFileResult {
    wxString notes;     // what a read skipped or replaced without failing, for the caller to show
    wxString left_out;  // the part of notes that names lines the tables could not hold; lost at the next store
};

// When the file exists, reads it with the text (binary) reader into the document; otherwise shows
// "----------" as the file name and reads nothing (NotFound). A result other than Ok means the
// document does not hold the file and must not be shown as loaded.
FileReadResult load_text_file_if_exists(const wxString& path, const FileReadContext& context);
FileReadResult load_binary_file_if_exists(const wxString& path, const FileReadContext& context);

// Reads the file by its extension; does not clear the document. Another extension reads nothing and
// reports nothing (NotDataFile).
FileReadResult read_file_by_extension(const wxString& path, const FileReadContext& context);

// ---- storing ----

inline constexpr const char* kStoreDialogMessage = "Save Zov file";
inline constexpr const char* kStoreDialogFilter = "Text files | *.ndat| Binary files | *.qdat";
inline constexpr int kBinaryStoreFilter = 1;  // filter index of the binary files
inline constexpr const char* kWarningCaption = "Warnung";

struct StoreContext {
    AppData& A;                                 // the document stored
    AppData& C;                                 // keeps A's old state while a text store renumbers
    const DataFileFonts* settings = nullptr;  // fonts stored; without, A's FontBlock descriptions
    UserPrompt& prompts;                        // overwrite question, password, messages
    UndoHistory& undo;
    FileLabels* labels = nullptr;
};

enum class StoreStatus { Stored, Cancelled, Failed };

struct StoreResult {
    StoreStatus status = StoreStatus::Failed;
    wxFileName store_file_name;  // the chosen path with its forced extension
    wxFileName backup_file_name; // the copy of the previous file; empty when there was none
    wxString message;            // why the store failed (also shown), or what a text store clamped
};

// Stores A under the path chosen in the save dialog with the filter index it ended on: extension forced
// to "qdat" (binary filter) or "ndat", A's file path set to it, an existing file only after OK to the
// overwrite question and copied to "nbak"/"qbak" first (replacing an older backup), then replaced as a
// whole (the previous file stays until the new one is complete on disk). Only
// a successful write empties the undo history and updates the labels. A failure is shown and leaves the
// previous file byte for byte.
StoreResult store_data_file(const wxString& chosen_path, int filter_index, const StoreContext& context);

}  // namespace zov
