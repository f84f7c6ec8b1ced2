/*
 * Runs a modal file browser whose selections are read straight into the shared current document.
 * Construction lays out the widgets first and binds the handlers last; after that, selecting a
 * file with a known extension empties the document, reads the file, switches Load on or off and
 * refreshes the drawing window and labels. Load only ends the dialog, since the document is
 * already filled, while Delete removes the file and puts an empty application in its place. The
 * handlers share the path, the replaced flag and the loadable flag, which the caller reads
 * afterwards.
 */
#include "dialogs/zovPreviewFiledialog.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listctrl.h>

#include "ZovClasses/DrawWin.h"

namespace zov {

namespace {

// Size and cycle time of the empty application left after a delete; a new AppData has 640, 480 and
// 200 instead.
constexpr int kEmptyWidth = 600;
constexpr int kEmptyHeight = 480;
constexpr int kEmptyCycleTime = 100;

}  // namespace

// The part after the last dot decides: "A.NDAT" gives Text, while "a.ndat.bak" gives None.
DataFileFormat preview_file_format(const wxString& path) {
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == "ndat" || extension == "nsub") return DataFileFormat::Text;
    if (extension == "qdat" || extension == "qsub") return DataFileFormat::Binary;
    return DataFileFormat::None;
}

// The font is set before any child exists, so that the children take it over and are measured with
// it. build_layout() is virtual, but called from here it runs this class's version even in a
// derived dialog. The documents and settings are held by reference and must outlive the dialog.
zovPreviewFiledialog::zovPreviewFiledialog(wxWindow* parent, const wxString& title, int width, int height,
                                           const PreviewContext& context)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(width, height),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      requested_width_(width),
      requested_height_(height),
      context_(context) {
    if (context.settings.tool_font.IsOk()) SetFont(context.settings.tool_font);
    build_layout();
}

void zovPreviewFiledialog::build_layout() {
    SetBackgroundColour(panel_grey());
    main_sizer_ = new wxBoxSizer(wxVERTICAL);
    button_sizer_ = new wxBoxSizer(wxHORIZONTAL);
    file_panel_ = new zovPanel(this, wxTAB_TRAVERSAL);
    button_panel_ = new zovPanel(this, wxTAB_TRAVERSAL);
    button_panel_->SetMinSize(wxSize(1000, 30));

    // Needs button_panel_ and button_sizer_ to exist already. Proportion 1 gives the buttons equal
    // shares of the width.
    const auto button = [this](int id, const char* label) {
        auto* b = new wxButton(button_panel_, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                               "button");
        button_sizer_->Add(b, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
        return b;
    };
    delete_button_ = button(PreviewId::kDelete, "Delete");
    load_button_ = button(wxID_OK, "Load");
    cancel_button_ = button(wxID_CANCEL, "Cancel");
    button_panel_->SetSizer(button_sizer_);
    // Nothing is shown yet that Load could keep.
    set_loadable(false);

    build_file_control();

    main_sizer_->Add(file_panel_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    main_sizer_->Add(button_panel_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    // Fitted without becoming its least size, so that a smaller size asked for is kept.
    SetSizer(main_sizer_);
    Fit();
    Centre();
    // Read before the size changes, as it supplies any side passed as -1: 800 and -1 give 800 by
    // the fitted height.
    const wxSize fitted = GetClientSize();
    SetClientSize(requested_width_ == -1 ? fitted.x : requested_width_,
                  requested_height_ == -1 ? fitted.y : requested_height_);

    // Bound after the list has selected the document's own file: opening reads nothing.
    Bind(wxEVT_BUTTON, &zovPreviewFiledialog::on_load, this, wxID_OK);
    Bind(wxEVT_FILECTRL_SELECTIONCHANGED, &zovPreviewFiledialog::on_select, this, PreviewId::kFileControl);
    Bind(wxEVT_BUTTON, &zovPreviewFiledialog::on_delete, this, PreviewId::kDelete);
}

void zovPreviewFiledialog::build_file_control() {
    const wxFileName name(document().file_path);
    // The volume is kept so that a drive letter stays part of the folder: "C:\a\b.ndat" splits
    // into "C:\a" and "b.ndat".
    const wxString folder = name.GetPath(wxPATH_GET_VOLUME);
    file_control_ = new wxGenericFileCtrl(file_panel_, PreviewId::kFileControl, folder, name.GetFullName(),
                                          kPreviewFilter, wxFC_OPEN, wxDefaultPosition, wxDefaultSize, "wxfilectrl");
    file_control_->SetFilename(name.GetFullName());
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(file_control_, 8, wxEXPAND | wxALL, 5);
    file_panel_->SetSizer(column);
}

void zovPreviewFiledialog::set_loadable(bool loadable) {
    // Flag and button change together here, because on_load() tests the flag and not the button.
    loadable_ = loadable;
    load_button_->Enable(loadable);
}

void zovPreviewFiledialog::show_document(const wxString* title) {
    DrawWin* d = context_.drawing;
    if (!d) return;
    const AppData& doc = document();
    // The new buffer is drawn at once; only on the test page, where the buffer stays, is a redraw
    // still due. One full redraw per selection keeps browsing fluid.
    d->resize_buffer_when_editing(doc.application_width, doc.application_height);
    d->set_client_size(doc.application_width, doc.application_height);
    if (title) d->set_title(*title);
    if (context_.documents.A->editor_page == EditorPage::Test) d->redraw_all();
}

void zovPreviewFiledialog::on_select(wxFileCtrlEvent& /*event*/) {
    path_ = file_control_->GetPath();
    AppData& doc = document();
    bool read = false;
    if (const DataFileFormat format = preview_file_format(path_); format != DataFileFormat::None) {
        // As a load does: nothing of the file shown before may carry over.
        doc.clear();
        // Set before the read, since the old content is gone even if the read fails. A file with
        // an unknown extension skips this block and leaves document and flag as they were, with
        // Load off.
        replaced_ = true;
        const FileReadContext read_context{doc, &context_.settings, context_.prompts, nullptr};
        const FileReadResult result = format == DataFileFormat::Text ? load_text_file_if_exists(path_, read_context)
                                                                     : load_binary_file_if_exists(path_, read_context);
        read = result.ok();
    }
    set_loadable(read);

    show_document(&path_);
    if (FileLabels* labels = context_.labels) {
        const wxFileName name(path_);
        labels->show_folder(name.GetPath(wxPATH_GET_VOLUME));
        labels->show_file_name(name.GetFullName());
        labels->show_application_outline(
            wxString::Format("%d x %d", doc.application_width, doc.application_height));
    }
}

void zovPreviewFiledialog::on_load(wxCommandEvent& /*event*/) {
    // The handler does not skip the event, so the dialog's own OK handling does not run and this
    // test cannot be bypassed by it.
    if (!loadable_) return;
    EndModal(wxID_OK);
}

wxString zovPreviewFiledialog::selected_file() const {
    wxFileListCtrl* list = file_control_->GetFileList();
    const long item = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (item < 0) return {};
    // The list keeps a pointer to its own wxFileData with each item, so the path is returned as a
    // copy that outlasts a refresh of the list.
    const auto* data = reinterpret_cast<const wxFileData*>(list->GetItemData(item));
    if (!data || data->IsDir() || data->IsDrive()) return {};
    return data->GetFilePath();
}

void zovPreviewFiledialog::on_delete(wxCommandEvent& /*event*/) {
    // Only the file selected and shown: never a folder, never a name left over from earlier.
    const wxString selected = selected_file();
    // path_ is empty until the first selection event, so the file preselected at opening cannot be
    // deleted before it has been selected and shown.
    if (selected.empty() || path_.empty() || !wxFileName(selected).SameAs(wxFileName(path_))) return;
    if (!wxRemoveFile(path_)) {
        if (context_.prompts)
            context_.prompts->show_message("File " + path_ + " could not be deleted", "Fehler", MessageIcon::Error);
        return;
    }
    // Going to the folder already shown makes the list read it again, without the removed file.
    file_control_->SetDirectory(file_control_->GetShownDirectory());

    AppData& doc = document();
    doc.clear();
    // clear() keeps size, cycle time and path, so the deleted file's values must be overwritten
    // one by one.
    doc.application_width = kEmptyWidth;
    doc.application_height = kEmptyHeight;
    doc.cycle_time = kEmptyCycleTime;
    doc.file_path = context_.settings.default_file;
    replaced_ = true;
    // Load now keeps the empty application under the default file's name, as the document says.
    path_ = doc.file_path;
    set_loadable(true);
    show_document(nullptr);
}

}  // namespace zov
