// Choosing a font or a folder for the configuration dialogs: the toolkit's modal font and folder
// dialogs in the editor, answering fakes in tests.
#pragma once

#include <optional>

#include <wx/font.h>
#include <wx/string.h>

class wxWindow;

namespace zov {

class FontChooser {
public:
    virtual ~FontChooser() = default;
    // The chosen font; nothing on Cancel.
    virtual std::optional<wxFont> choose_font(wxWindow* parent, const wxString& title, const wxFont& initial) = 0;
};

class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    // The chosen folder; nothing on Cancel.
    virtual std::optional<wxString> choose_folder(wxWindow* parent, const wxString& title, const wxString& start) = 0;
};

// The toolkit's font dialog with the initial font.
class FontDialogChooser final : public FontChooser {
public:
    std::optional<wxFont> choose_font(wxWindow* parent, const wxString& title, const wxFont& initial) override;
};

// The toolkit's folder dialog (resizable, window name "wxDirCtrl") opening in the start folder.
class DirDialogChooser final : public FolderChooser {
public:
    std::optional<wxString> choose_folder(wxWindow* parent, const wxString& title, const wxString& start) override;
};

// The process's real choosers, for callers that were given none.
FontChooser& font_dialog_chooser();
FolderChooser& dir_dialog_chooser();

}  // namespace zov
