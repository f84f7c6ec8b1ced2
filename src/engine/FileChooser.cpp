#include "engine/FileChooser.h"

#include <wx/filedlg.h>
#include <wx/font.h>

namespace zov {

namespace {

std::optional<ChosenFile> show(const FileRequest& request, long style) {
    wxFileDialog dialog(request.parent, request.message, request.folder, request.file, request.filter, style,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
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
