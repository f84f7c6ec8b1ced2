/*
 * Runs wxWidgets' modal font or folder dialog and hands back an empty optional for every outcome
 * except a confirmed choice.
 */
#include "dialogs/ConfigChoosers.h"

#include <wx/dirdlg.h>
#include <wx/fontdata.h>
#include <wx/fontdlg.h>

namespace zov {

std::optional<wxFont> FontDialogChooser::choose_font(wxWindow* parent, const wxString& title, const wxFont& initial) {
    wxFontData data;
    // An invalid initial font is not passed on, so the dialog then opens with its own default.
    if (initial.IsOk()) data.SetInitialFont(initial);
    wxFontDialog dialog(parent, data);
    dialog.SetTitle(title);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    if (!chosen.IsOk()) return std::nullopt;
    return chosen;
}

std::optional<wxString> DirDialogChooser::choose_folder(wxWindow* parent, const wxString& title, const wxString& start) {
    wxDirDialog dialog(parent, title, start, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, wxDefaultPosition,
                       wxDefaultSize, "wxDirCtrl");
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetPath();
}

FontChooser& font_dialog_chooser() {
    // Built on the first call and kept until the process ends; callers only borrow the reference.
    static FontDialogChooser chooser;
    return chooser;
}

FolderChooser& dir_dialog_chooser() {
    static DirDialogChooser chooser;
    return chooser;
}

}  // namespace zov
