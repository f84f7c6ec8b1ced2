// The runtime's opening of an application data file: ask for one, make its folder the working folder
// (so that pictures, plot files and sub-menus named relatively are found), read it by its extension
// into the current document, size the drawing window to it and redraw. The bare read by extension is
// what the run engine uses for chains and sub-menus.
#pragma once

#include <optional>

#include <wx/string.h>

#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "document/FileOpenStore.h"
#include "document/UserPrompt.h"
#include "engine/FileChooser.h"
#include "engine/RunHost.h"

class wxWindow;

namespace zov {

class DrawWin;

// Why a file of another extension is not read.
inline constexpr const char* kNotApplicationFileMessage = "not an application file (.ndat, .nsub, .qdat or .qsub)";
// "Read Zov file" and its filter, as the open dialog shows them.
inline constexpr const char* kOpenDialogMessage = "Read Zov file";
inline constexpr const char* kOpenDialogFilter =
    "ZOV txt files (*.ndat)|*.ndat"
    "|ZOV txt subfiles (*.nsub)|*.nsub"
    "|ZOV bin files (*.qdat)|*.qdat"
    "|ZOV bin subfiles (*.qsub)|*.qsub"
    "|All ZOV files (*.ndat;*.qdat;*.nsub;*.qsub)|*.ndat;*.qdat;*.nsub;*.qsub"
    "|All files(*.*) |*.*";

class FileLoader : public AppFileReader {
public:
    // settings take the fonts a file stores (nullptr: they stay in the document's FontBlock);
    // prompt reports a file that cannot be loaded (nullptr: reported to nobody, only in the result).
    FileLoader(DocumentSet& documents, RuntimeSettings* settings, UserPrompt* prompt = nullptr);

    // The drawing window is created after the loader; without one nothing is sized or redrawn.
    void attach_drawing(DrawWin* drawing) { drawing_ = drawing; }
    // Tests give a fake; nullptr goes back to the open dialog.
    void set_chooser(FileChooser* chooser) { chooser_ = chooser ? chooser : &dialog_; }

    // When the file exists, the text (binary) reader reads it into the current document, which is not
    // cleared first; the binary reader never asks for a password here.
    FileReadResult read_text(const wxString& path);
    FileReadResult read_binary(const wxString& path);
    // "ndat"/"nsub" text, "qdat"/"qsub" binary, exactly so; anything else reads nothing. No sizing.
    // The engine's chain and sub-menu reads: a file not read is reported as load_file reports it.
    void read_file_by_extension(const wxString& path) override;
    FileReadResult read_by_extension(const wxString& path);
    // "chain to programm": document A is current and cleared; read by extension.
    void load_program(const wxString& path) override;

    // The read, then the drawing window sized to the current document's application and redrawn.
    FileReadResult load_text(const wxString& path);
    FileReadResult load_binary(const wxString& path);

    // The file's folder becomes the working folder (when it exists), the file is loaded by its
    // extension and, once it has been read, its absolute path becomes the current document's file
    // path. A file that is missing or cannot be read is reported and leaves the path as it was, so
    // that nothing is shown as loaded that was not.
    FileReadResult load_file(const wxString& path);

    // The open dialog, then load_file with the chosen path; nothing on Cancel.
    std::optional<FileReadResult> ask_file();

    const wxString& last_path() const { return path_; }

private:
    FileReadContext context() const;
    // Tells the prompt why a file was not read; nothing when it was.
    void report(const FileReadResult& result, const wxString& path);
    void size_drawing();

    DocumentSet& documents_;
    RuntimeSettings* settings_;
    UserPrompt* prompt_;
    DrawWin* drawing_ = nullptr;
    FileDialogChooser dialog_;
    FileChooser* chooser_ = &dialog_;
    wxString path_;
};

}  // namespace zov
