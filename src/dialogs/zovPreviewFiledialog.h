// The main page's file browser: a list of application files in which every file selected is read at
// once into the current document and drawn in the drawing window, which is the preview. "Load" keeps
// the file shown, "Delete" removes the selected file from the disk and leaves an empty application,
// "Cancel" leaves it to the caller to load the document that was open before.
//
// Each read starts from an emptied document, so nothing of a file seen earlier carries over. "Load" is
// offered only while the document holds what the last selection named (after a read that succeeded,
// or after "Delete", when it holds the empty application named after the default file); a folder, a
// foreign file, a damaged file or a refused password leave it off. "Delete" removes only a file that is
// selected and shown.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filectrl.h>
#include <wx/generic/filectrlg.h>
#include <wx/sizer.h>

#include "ZovClasses/zovWidgets.h"
#include "document/DataFileResult.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "document/FileOpenStore.h"
#include "document/UserPrompt.h"

namespace zov {

class DrawWin;

namespace PreviewId {
inline constexpr int kDelete = 2177;
inline constexpr int kFileControl = 5950;
}  // namespace PreviewId

inline constexpr const char* kPreviewFilter =
    "ZOV txt files (*.ndat)|*.ndat"
    "|ZOV txt subfiles (*.nsub)|*.nsub"
    "|ZOV bin files (*.qdat)|*.qdat"
    "|ZOV bin subfiles (*.qsub)|*.qsub"
    "|All ZOV files (*.ndat;*.qdat;*.nsub;*.qsub)|*.ndat;*.qdat;*.nsub;*.qsub"
    "|All files(*.*) |*.*";

// What the preview reads into and shows on.
struct PreviewContext {
    DocumentSet& documents;          // the current document follows the selection
    RuntimeSettings& settings;       // tool font, default file, the fonts a file brings
    UserPrompt* prompts = nullptr;   // a binary file's password, a removal that failed
    FileLabels* labels = nullptr;    // the main page's labels; nullptr: none
    DrawWin* drawing = nullptr;      // nullptr: no drawing window, its steps are skipped
};

// The format an extension names, compared without regard to case; None for any other.
DataFileFormat preview_file_format(const wxString& path);

class zovPreviewFiledialog : public wxDialog {
public:
    // width, height: the client size asked for; -1 keeps the fitted size of that side.
    zovPreviewFiledialog(wxWindow* parent, const wxString& title, int width, int height, const PreviewContext& context);

    // The full path of the file selected last (after "Delete": the document's, the default file).
    wxString get_path() const { return path_; }
    // The document no longer holds what it held at opening: the caller loads that again on Cancel.
    bool document_replaced() const { return replaced_; }
    // "Load" would keep a document that holds get_path().
    bool loadable() const { return loadable_; }

    wxGenericFileCtrl* file_control() const { return file_control_; }
    wxButton* delete_button() const { return delete_button_; }
    wxButton* load_button() const { return load_button_; }
    wxButton* cancel_button() const { return cancel_button_; }

protected:
    virtual void build_layout();
    virtual void build_file_control();
    virtual void on_load(wxCommandEvent& event);
    virtual void on_select(wxFileCtrlEvent& event);
    virtual void on_delete(wxCommandEvent& event);

private:
    AppData& document() const { return *context_.documents.current; }
    // The file selected in the list; nothing when none is, or a folder is.
    wxString selected_file() const;
    void set_loadable(bool loadable);
    // Buffer and client size to the document's size, then the given title and a redraw.
    void show_document(const wxString* title);

    wxBoxSizer* main_sizer_ = nullptr;
    wxBoxSizer* button_sizer_ = nullptr;
    int requested_width_;
    int requested_height_;
    zovPanel* file_panel_ = nullptr;
    zovPanel* button_panel_ = nullptr;
    wxButton* delete_button_ = nullptr;
    wxButton* load_button_ = nullptr;
    wxButton* cancel_button_ = nullptr;
    wxString path_;
    wxGenericFileCtrl* file_control_ = nullptr;

    PreviewContext context_;
    bool replaced_ = false;
    bool loadable_ = false;
};

}  // namespace zov
