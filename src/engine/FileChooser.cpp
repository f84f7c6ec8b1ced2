/*
 * Turns a FileRequest into a modal toolkit dialog and its outcome into a ChosenFile. Opening and
 * saving share one path, show, and differ just in the style flags; the dialog is destroyed when
 * show returns.
 */
#include "engine/FileChooser.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/font.h>

namespace zov {

std::unique_ptr<wxFileDialog> make_file_dialog(const FileRequest& request, long style) {
    // The dialog takes a bare name: a start file with a folder starts in that folder.
    const wxFileName start(request.file);
    // With folder "/c", the file "/a/b.x" starts in "/a" on "b.x", while a bare "b.x" starts in
    // "/c".
    const wxString folder = start.GetPath().empty() ? request.folder : start.GetPath();
    return std::make_unique<wxFileDialog>(request.parent, request.message, folder, start.GetFullName(), request.filter,
                                          style, wxDefaultPosition, wxDefaultSize, "filedlg");
}

namespace {

std::optional<ChosenFile> show(const FileRequest& request, long style) {
    const std::unique_ptr<wxFileDialog> made = make_file_dialog(request, style);
    wxFileDialog& dialog = *made;
    // A null or invalid font leaves the toolkit's own in place.
    if (request.font && request.font->IsOk()) dialog.SetFont(*request.font);
    dialog.SetFilterIndex(request.filter_index);
    if (dialog.ShowModal() == wxID_CANCEL) return std::nullopt;
    return ChosenFile{dialog.GetPath(), dialog.GetFilterIndex()};
}

}  // namespace

std::optional<ChosenFile> FileDialogChooser::choose_open(const FileRequest& request) {
    return show(request, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

std::optional<ChosenFile> FileDialogChooser::choose_save(const FileRequest& request) {
    return show(request, wxFD_SAVE);
}

}  // namespace zov
