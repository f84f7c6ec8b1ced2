// Choosing a file to open or to store: the toolkit's modal file dialogs in the programs, a fake in tests.
// Both programs ask through it (the runtime when it starts without a file, the editor's "read file" and
// "store file").
#pragma once

#include <memory>
#include <optional>

#include <wx/string.h>

class wxFileDialog;
class wxFont;
class wxWindow;

namespace zov {

struct FileRequest {
    wxWindow* parent = nullptr;
    wxString message;
    wxString folder;  // start folder; empty: the dialog's own
    wxString file;    // start file; empty: none; with a folder, the dialog starts in that folder
    wxString filter;  // "text|pattern|text|pattern..."
    int filter_index = 0;  // the filter the dialog opens on
    const wxFont* font = nullptr;  // the dialog's font; nullptr: the toolkit's
};

struct ChosenFile {
    wxString path;
    int filter_index = 0;  // the filter the dialog ended on
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // An existing file to open; nothing on Cancel.
    virtual std::optional<ChosenFile> choose_open(const FileRequest& request) = 0;
    // A file to store into; nothing on Cancel. The overwrite question is the caller's.
    virtual std::optional<ChosenFile> choose_save(const FileRequest& request) = 0;
};

// The toolkit's dialog for a request, not yet shown: the start file's folder and name given apart.
std::unique_ptr<wxFileDialog> make_file_dialog(const FileRequest& request, long style);

// The toolkit's modal open and save dialogs (window name "filedlg").
class FileDialogChooser final : public FileChooser {
public:
    std::optional<ChosenFile> choose_open(const FileRequest& request) override;
    std::optional<ChosenFile> choose_save(const FileRequest& request) override;
};

}  // namespace zov
