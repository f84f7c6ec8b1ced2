#include "runtime/FileLoader.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "ZovClasses/ApplicationSize.h"
#include "ZovClasses/DrawWin.h"
#include "document/BinaryDataFile.h"

namespace zov {

FileLoader::FileLoader(DocumentSet& documents, RuntimeSettings* settings, UserPrompt* prompt)
    : documents_(documents), settings_(settings), prompt_(prompt) {}

FileReadContext FileLoader::context() const {
    // No prompts: the runtime never asks for a binary file's password. No labels: there is no main page.
    return FileReadContext{*documents_.current, settings_, nullptr, nullptr};
}

FileReadResult FileLoader::read_text(const wxString& path) { return load_text_file_if_exists(path, context()); }

FileReadResult FileLoader::read_binary(const wxString& path) { return load_binary_file_if_exists(path, context()); }

FileReadResult FileLoader::read_by_extension(const wxString& path) { return zov::read_file_by_extension(path, context()); }

// A chain or sub-menu file that is not read is said as loudly as a file opened directly: a blank
// screen under the file's name would tell nobody why.
void FileLoader::read_file_by_extension(const wxString& path) { report(read_by_extension(path), path); }

void FileLoader::load_program(const wxString& path) { report(read_by_extension(path), path); }

void FileLoader::report(const FileReadResult& result, const wxString& path) {
    if (result.ok() || !prompt_) return;
    wxString why = result.reason;
    if (result.status == DataFileStatus::NotFound) why = wxGetTranslation("nicht gefunden");
    else if (result.status == DataFileStatus::NotDataFile) why = wxGetTranslation(kNotApplicationFileMessage);
    prompt_->show_message("File " + path + " " + why, wxGetTranslation(kErrorCaption), MessageIcon::Error);
}

void FileLoader::size_drawing() {
    if (!drawing_) return;
    const AppData& doc = *documents_.current;
    // The new buffer is drawn at once; only on the test page, where the buffer stays, is a redraw still
    // due: a second full redraw of the same document would only double the start on a screen of many keys.
    drawing_->resize_buffer_when_editing(doc.application_width, doc.application_height);
    drawing_->set_client_size(doc.application_width, doc.application_height);
    if (documents_.A->editor_page == EditorPage::Test) drawing_->redraw_all();
}

FileReadResult FileLoader::load_text(const wxString& path) {
    FileReadResult result = read_text(path);
    size_drawing();
    return result;
}

FileReadResult FileLoader::load_binary(const wxString& path) {
    FileReadResult result = read_binary(path);
    size_drawing();
    return result;
}

FileReadResult FileLoader::load_file(const wxString& path) {
    // Absolute first: once the working folder is the file's own, a relative path would name another file.
    wxFileName name(path);
    name.MakeAbsolute();
    const wxString absolute = name.GetFullPath();
    const wxString folder = name.GetPath(wxPATH_GET_VOLUME);
    if (!folder.empty() && wxDirExists(folder)) wxSetWorkingDirectory(folder);

    FileReadResult result;
    switch (data_file_format(absolute)) {
        case DataFileFormat::Text: result = load_text(absolute); break;
        case DataFileFormat::Binary: result = load_binary(absolute); break;
        case DataFileFormat::None: result.status = DataFileStatus::NotDataFile; return result;
    }
    if (result.ok()) {
        documents_.current->file_path = absolute;
        const AppData& doc = *documents_.current;
        if (const std::optional<wxString> note =
                oversized_application_message(absolute, doc.application_width, doc.application_height);
            note && prompt_)
            prompt_->show_message(*note, wxGetTranslation(kWarningCaption), MessageIcon::None);
    } else {
        report(result, absolute);
    }
    return result;
}

std::optional<FileReadResult> FileLoader::ask_file() {
    wxWindow* parent = drawing_;
    FileRequest request;
    request.parent = parent;
    request.message = wxGetTranslation(kOpenDialogMessage);
    request.filter = kOpenDialogFilter;
    const std::optional<ChosenFile> chosen = chooser_->choose_open(request);
    if (!chosen) return std::nullopt;
    path_ = chosen->path;
    return load_file(path_);
}

}  // namespace zov
