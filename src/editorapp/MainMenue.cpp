/*
 * Lays out the editor's main page and runs the file commands behind its buttons. The raster panel
 * writes the raster and alignment choices into document A; the command panel reads, stores and
 * previews files and reports through the info panel's labels, so MainMenue makes the info panel
 * first. Reading a chosen file goes through load_file, which replaces the current document,
 * empties the undo history and fits the drawing window before it sets path, labels and title.
 * Documents, settings, prompt and drawing window are fetched from editor_objects() at each call.
 * Several of them may be null, and each method then leaves out the step or returns.
 */
#include "editorapp/MainMenue.h"

#include <wx/aboutdlg.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "ZovClasses/ApplicationSize.h"
#include "dialogs/zovConfigEntryDialog.h"
#include "dialogs/zovPreviewFiledialog.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "editor/EditDrawWin.h"
#include "editor/EditorObjects.h"
#include "engine/FileChooser.h"
#include "document/UserPrompt.h"

namespace zov {

namespace {

// Pairs of description and pattern, separated by bars, as wxWidgets file dialogs expect them. A
// new type needs both halves, and several patterns in one entry are separated by semicolons.
constexpr const char* kReadDialogFilter =
    "ZOV txt files (*.ndat)|*.ndat"
    "|ZOV txt subfiles (*.nsub)|*.nsub"
    "|ZOV bin files (*.qdat)|*.qdat"
    "|ZOV bin subfiles (*.qsub)|*.qsub"
    "|All ZOV files (*.ndat;*.qdat;*.nsub;*.qsub)|*.ndat;*.qdat;*.nsub;*.qsub"
    "|All files(*.*) |*.*";

const wxColour kPanelGrey(191, 191, 191);

// Alignment and raster always belong to document A, while load_file works on documents()->current,
// which can be another document.
AppData& doc_A() { return *editor_objects().documents()->A; }

// The project's own two-colour mark: a framed "Z" over a bar, scaled to the size asked for.
wxBitmap zov_mark(int width, int height) {
    wxBitmap bitmap(width, height);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(*wxBLACK, 3));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(2, 2, width - 4, height - 4);
    // All in whole numbers: for 82 x 47 this gives l = 20, r = 62, t = 9 and b = 32. The Z then
    // spans 20 to 62 across and 9 to 32 down, inside the frame drawn 2 pixels from the edge.
    const int l = width / 4, r = width - width / 4, t = height / 5, b = height - height / 3;
    dc.DrawLine(l, t, r, t);
    dc.DrawLine(r, t, l, b);
    dc.DrawLine(l, b, r, b);
    dc.SetBrush(*wxBLACK_BRUSH);
    // For a height of 47 the bar starts at 32 + 4 = 36 and is 3 + 1 = 4 pixels high. The added 1
    // keeps it visible when the division gives 0.
    dc.DrawRectangle(l, b + height / 10, r - l, height / 12 + 1);
    // The bitmap has to be released from the device context before others may use it.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxStaticText* value_text(wxWindow* parent, const wxString& text) {
    // Without automatic resizing a long path set later is cut at the field's edge and does not
    // change the field's size inside its column.
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                            wxSUNKEN_BORDER | wxST_NO_AUTORESIZE);
}

void redraw_if_drawing() {
    // The main page is built before the drawing window exists, and the raster panel's constructor
    // already comes through here, so null is a normal case.
    if (EditDrawWin* d = editor_objects().edit_drawing()) d->redraw_all();
}

}  // namespace

wxString outline_text(int width, int height) { return wxString::Format("%d x %d", width, height); }

// ---- info panel ----

MaInfoPanel::MaInfoPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxRAISED_BORDER) {
    SetBackgroundColour(kPanelGrey);
    auto* names = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    auto* values = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    names_sizer_ = new wxBoxSizer(wxVERTICAL);
    // Names and values stand in two separate sizers. Their rows stay level only because both hold
    // six entries in the same order, each with proportion 1; a new row has to be added to both
    // lists.
    for (const char* name : {"dir", "file name", "file version", "program version", "application outline", "home dir"})
        names_sizer_->Add(new wxStaticText(names, wxID_ANY, wxGetTranslation(name)), 1, wxEXPAND | wxALL, 2);
    names->SetSizer(names_sizer_);

    // Starting texts. A successful load_file replaces the folder, the file name, the file version
    // and the outline.
    dir_ = value_text(values, kPlaceholderFolder);
    file_name_ = value_text(values, kInitialFileName);
    file_version_ = value_text(values, "0.0");
    program_version_ = value_text(values, kProgramVersion);
    outline_ = value_text(values, "1024 x  800");
    home_ = value_text(values, kPlaceholderHome);
    auto* value_sizer = new wxBoxSizer(wxVERTICAL);
    for (wxStaticText* t : {dir_, file_name_, file_version_, program_version_, outline_, home_})
        value_sizer->Add(t, 1, wxEXPAND | wxALL, 2);
    values->SetSizer(value_sizer);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(names, 1, wxEXPAND | wxALL, 5);
    columns->AddSpacer(5);
    columns->Add(values, 3, wxEXPAND | wxALL, 5);
    SetSizer(columns);
}

// ---- raster panel ----

MaRasterPanel::MaRasterPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxRAISED_BORDER) {
    SetBackgroundColour(kPanelGrey);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticBitmap(this, MainId::kLogo, zov_mark(82, 47)), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    left->Add(new wxButton(this, wxID_ABOUT, wxGetTranslation("about"), wxDefaultPosition, wxSize(70, 20)), 0,
              wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    auto* right_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER);
    spin_ = new wxSpinCtrl(right_panel, MainId::kRasterSpin, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxSP_ARROW_KEYS, 0, 100, 0, "wxSpinCtrl");
    // Replaces the constructor's 0 to 100. The raster size read from this control is therefore 2
    // to 50 and never 0.
    spin_->SetRange(2, 50);
    auto check = [right_panel](int id, const char* label) {
        return new wxCheckBox(right_panel, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "check");
    };
    // This box and the four axis boxes share one identifier, so a single binding serves them all.
    // The handler does not ask which box was clicked but reads every one again. "No Align" has its
    // own identifier because it works the other way round and clears the others.
    raster_ = check(MainId::kAlignCheck, "raster");
    no_align_ = check(MainId::kNoAlign, "No Align");
    xp_align_ = check(MainId::kAlignCheck, "Xp Align");
    yp_align_ = check(MainId::kAlignCheck, "Yp Align");
    xd_align_ = check(MainId::kAlignCheck, "Xd Align");
    yd_align_ = check(MainId::kAlignCheck, "Yd Align");

    auto* top = new wxGridSizer(1, 2, 0, 0);
    top->Add(spin_, 0, wxALIGN_CENTER);
    top->Add(raster_, 0, wxALIGN_CENTER);
    auto* aligns = new wxGridSizer(5, 1, 0, 0);
    for (wxCheckBox* c : {no_align_, xp_align_, yp_align_, xd_align_, yd_align_})
        aligns->Add(c, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    lower->AddStretchSpacer(1);
    lower->Add(aligns, 3, wxEXPAND | wxALL, 10);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(top, 1, wxEXPAND);
    right->Add(lower, 5, wxEXPAND);
    right_panel->SetSizer(right);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 1, wxEXPAND);
    row->Add(right_panel, 2, wxEXPAND);
    SetSizer(row);

    // The controls are children of right_panel, but their events are command events and climb to
    // this panel, where they are told apart by identifier.
    Bind(wxEVT_SPINCTRL, &MaRasterPanel::on_raster_size, this, MainId::kRasterSpin);
    Bind(wxEVT_CHECKBOX, &MaRasterPanel::on_align_check, this, MainId::kAlignCheck);
    Bind(wxEVT_CHECKBOX, &MaRasterPanel::on_no_align, this, MainId::kNoAlign);
    Bind(wxEVT_BUTTON, &MaRasterPanel::on_about, this, wxID_ABOUT);
    // Comes last, since it touches every control made above. With all boxes still unchecked it
    // sets the mask to 0 and checks "No Align".
    update_align_mask();
}

// Brings controls and document A together, in two directions: the check boxes are written into the
// document, while the spin control is filled from it. It also runs whenever the main page is
// shown, so a raster size changed by a load or a new project appears in the control then.
void MaRasterPanel::update_align_mask() {
    AppData& a = doc_A();
    // Built up from 0 each time, so that the bit of a box just unchecked disappears.
    a.snap_mask = 0;
    spin_->SetValue(a.raster_size);
    a.raster_visible = raster_->IsChecked();
    if (xp_align_->IsChecked()) a.snap_mask |= SnapMask::kX;
    if (yp_align_->IsChecked()) a.snap_mask |= SnapMask::kY;
    if (xd_align_->IsChecked()) a.snap_mask |= SnapMask::kWidth;
    if (yd_align_->IsChecked()) a.snap_mask |= SnapMask::kHeight;
    // Derived, not read: with "Xp Align" and "Yd Align" checked the mask is kX | kHeight and this
    // box goes off; with none of the four it goes on. SetValue sends no event, so on_no_align does
    // not run.
    no_align_->SetValue(a.snap_mask == 0);
    redraw_if_drawing();
}

void MaRasterPanel::on_align_check(wxCommandEvent& /*event*/) { update_align_mask(); }

void MaRasterPanel::on_no_align(wxCommandEvent& /*event*/) {
    // Only checking the box acts on the mask. The four boxes are cleared by SetValue, which sends
    // no event, so the mask has to be set to 0 here by hand.
    if (no_align_->IsChecked()) {
        doc_A().snap_mask = 0;
        for (wxCheckBox* c : {xp_align_, yp_align_, xd_align_, yd_align_}) c->SetValue(false);
    }
    redraw_if_drawing();
}

void MaRasterPanel::on_raster_size(wxSpinEvent& /*event*/) {
    doc_A().raster_size = spin_->GetValue();
    redraw_if_drawing();
}

void MaRasterPanel::on_about(wxCommandEvent& /*event*/) {
    wxAboutDialogInfo info;
    wxIcon icon;
    icon.CopyFromBitmap(zov_mark(124, 85));
    info.SetIcon(icon);
    info.SetName(wxGetTranslation("ZOV-Kit"));
    info.SetVersion(wxString(kProgramVersion) + " Beta");
    info.SetDescription(wxGetTranslation(
        "ZOV-Kit ist ein Tool zur Erstellung graphischer \nHuman Interfaces unter Windows und Linux."));
    info.SetCopyright("(C) the zov kit developers");
    info.SetWebSite("https://zov-kit.example.org");
    info.AddDeveloper("the zov kit developers");
    wxAboutBox(info, this);
}

// ---- command panel ----

MaComandPanel::MaComandPanel(wxWindow* parent, MaInfoPanel* labels)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxRAISED_BORDER), labels_(labels) {
    SetBackgroundColour(kPanelGrey);
    auto* inner = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER);
    auto* column = new wxBoxSizer(wxVERTICAL);
    struct Entry {
        const char* label;
        int id;
    };
    // "programm quit" is the one entry with a fixed identifier and no handler below: its event
    // climbs to the main frame, which has bound wxID_EXIT. The others are bound on the button
    // itself and need no identifier.
    for (const Entry& e : {Entry{"file preview", wxID_ANY}, Entry{"read file", wxID_ANY}, Entry{"store file", wxID_ANY},
                           Entry{"new project", wxID_ANY}, Entry{"configuration", wxID_ANY},
                           Entry{"programm quit", wxID_EXIT}}) {
        auto* button = new wxButton(inner, e.id, wxGetTranslation(e.label), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button");
        button->SetMinSize(wxSize(125, 20));
        column->Add(button, 1, wxEXPAND | wxALL, 5);
        // The untranslated text is compared, so the bindings hold in every language. A changed
        // label in the list above must be changed here as well, or its button does nothing.
        const wxString label = e.label;
        if (label == "read file") button->Bind(wxEVT_BUTTON, &MaComandPanel::on_read_file, this);
        if (label == "store file") button->Bind(wxEVT_BUTTON, &MaComandPanel::on_store_file, this);
        if (label == "new project") button->Bind(wxEVT_BUTTON, &MaComandPanel::on_new_project, this);
        if (label == "file preview") button->Bind(wxEVT_BUTTON, &MaComandPanel::on_file_preview, this);
        if (label == "configuration") button->Bind(wxEVT_BUTTON, &MaComandPanel::on_configuration, this);
    }
    inner->SetSizer(column);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND);
    SetSizer(outer);
}

FileReadContext MaComandPanel::context() const {
    EditorObjects& o = editor_objects();
    // Put together anew for each read, because the current document can change between two calls.
    // Settings, prompt and labels go in as pointers and may be null.
    return FileReadContext{*o.documents()->current, o.settings(), o.prompt(), labels_};
}

// The qualifier is needed: inside the class the plain name would find this method, which hides the
// free function. None of load_file's steps around the read are taken here.
void MaComandPanel::read_file_by_extension(const wxString& path) { zov::read_file_by_extension(path, context()); }

void MaComandPanel::load_program(const wxString& path) { load_file(path); }

// True means that the document was filled and has its new path. An unknown extension or a missing
// file gives false and leaves the open document alone. After a failed read, a cancelled password
// included, the result is also false, but the former content is gone, since the document is
// cleared before the reading starts.
bool MaComandPanel::load_file(const wxString& path) {
    EditorObjects& o = editor_objects();
    // Absolute before the working folder changes, else a relative name would point elsewhere.
    wxFileName name(path);
    // Called in /work/sub, "../a.ndat" becomes /work/a.ndat. A leading tilde is expanded too.
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    const wxString absolute = name.GetFullPath();
    const wxString folder = name.GetPath(wxPATH_GET_VOLUME);
    // Done before the file itself is looked at, so the working folder stays changed even if the
    // load then fails. A folder that does not exist is passed over.
    if (!folder.empty() && wxDirExists(folder)) wxSetWorkingDirectory(folder);

    const DataFileFormat format = data_file_format(absolute);
    // The one failure without a message or a changed label.
    if (format == DataFileFormat::None) return false;

    AppData& doc = *o.documents()->current;
    if (!wxFileExists(absolute)) {
        // The document, its path and the undo history stay; nothing is shown as loaded.
        if (labels_) labels_->show_file_name(kMissingFileLabel);
        if (o.prompt())
            o.prompt()->show_message("File " + absolute + " " + wxGetTranslation("nicht gefunden"),
                                     wxGetTranslation("Fehler"), MessageIcon::Error);
        return false;
    }

    // From here on there is no way back to the old content. Clearing first keeps its elements from
    // mixing with those of the file.
    doc.clear();
    const FileReadResult result = format == DataFileFormat::Text ? load_text_file_if_exists(absolute, context())
                                                                 : load_binary_file_if_exists(absolute, context());
    // The recorded steps belong to the document just cleared, so they go even if the read failed.
    if (o.undo()) o.undo()->clear();
    if (EditDrawWin* d = o.edit_drawing()) {
        // Also done after a failed read, so that the window fits whatever size the document has
        // now. Later code relies on the buffer having been drawn again here, except on the test
        // page.
        d->resize_buffer_when_editing(doc.application_width, doc.application_height);
        d->set_client_size(doc.application_width, doc.application_height);
    }
    if (!result.ok()) {
        if (labels_) labels_->show_file_name(kMissingFileLabel);
        // Shows the document as the failed read left it. The path and the window's title are not
        // touched on this way out.
        if (o.edit_drawing()) o.edit_drawing()->redraw_all();
        // The password question and its mismatch box were the whole report of a refused password.
        const bool password_said = result.status == DataFileStatus::PasswordCancelled ||
                                   result.status == DataFileStatus::PasswordRejected;
        if (o.prompt() && !password_said)
            o.prompt()->show_message("File " + absolute + " " + result.reason, wxGetTranslation("Fehler"),
                                     MessageIcon::Error);
        return false;
    }

    // Set only after success. The read and store dialogs propose document A's path, and the file
    // preview returns to the current document's path when it is cancelled.
    doc.file_path = absolute;
    if (labels_) {
        const AppData& a = *o.documents()->A;
        labels_->show_application_outline(outline_text(a.application_width, a.application_height));
        labels_->show_file_name(name.GetFullName());
        labels_->show_folder(folder);
        labels_->show_file_version(wxString::Format("%d.%d", doc.version_major, doc.version_minor));
    }
    if (EditDrawWin* d = o.edit_drawing()) {
        d->set_title(absolute);
        // Its resize drew the new buffer; only on the test page, where the buffer stays, is a redraw due.
        if (o.documents()->A->editor_page == EditorPage::Test) d->redraw_all();
    }
    // A warning only: the file stays loaded and the method goes on to return true. No text comes
    // back when there is nothing to warn about.
    if (const std::optional<wxString> note =
            oversized_application_message(absolute, doc.application_width, doc.application_height);
        note && o.prompt())
        o.prompt()->show_message(*note, wxGetTranslation(kWarningCaption), MessageIcon::None);
    // What the tables could not take is gone at the next store: said now, while the file still has it.
    if (!result.left_out.empty() && o.prompt())
        o.prompt()->show_message("File " + absolute + "\n" + result.left_out, wxGetTranslation("Fehler"),
                                 MessageIcon::Error);
    return true;
}

void MaComandPanel::on_read_file(wxCommandEvent& /*event*/) {
    EditorObjects& o = editor_objects();
    if (!o.chooser) return;
    FileRequest request;
    request.parent = this;
    request.message = wxGetTranslation("Read Zov file");
    request.folder = o.settings() ? o.settings()->folder(SettingsFolder::Examples) : wxString();
    request.file = o.documents()->A->file_path;
    request.filter = kReadDialogFilter;
    request.font = o.settings() ? &o.settings()->tool_font : nullptr;
    const std::optional<ChosenFile> chosen = o.chooser->choose_open(request);
    if (!chosen) return;
    // Takes the chosen path whether or not the load succeeds; the document's own file_path changes
    // only on success.
    current_path_ = chosen->path;
    load_file(current_path_);
}

void MaComandPanel::on_store_file(wxCommandEvent& /*event*/) {
    EditorObjects& o = editor_objects();
    // Prompt and undo store are passed on by reference below and must exist. Settings and labels
    // go as pointers and may be missing.
    if (!o.chooser || !o.prompt() || !o.undo()) return;
    FileRequest request;
    request.parent = this;
    request.message = wxGetTranslation(kStoreDialogMessage);
    request.folder = o.settings() ? o.settings()->folder(SettingsFolder::Examples) : wxString();
    request.file = o.documents()->A->file_path;
    request.filter = kStoreDialogFilter;
    request.font = o.settings() ? &o.settings()->tool_font : nullptr;
    const std::optional<ChosenFile> chosen = o.chooser->choose_save(request);
    if (!chosen) return;
    const StoreContext store{*o.documents()->A, *o.documents()->C, o.settings(), *o.prompt(), *o.undo(), labels_};
    const StoreResult result = store_data_file(chosen->path, chosen->filter_index, store);
    store_file_name_ = result.store_file_name;
    // The title comes from document A after the store and not from the dialog, so it shows the
    // path the document now has. Any other status leaves it as it was.
    if (result.status == StoreStatus::Stored && o.edit_drawing()) o.edit_drawing()->set_title(o.documents()->A->file_path);
}

void MaComandPanel::on_new_project(wxCommandEvent& /*event*/) {
    EditorObjects& o = editor_objects();
    AppData& a = *o.documents()->A;
    // Cleared before the values below are set, since clearing afterwards would take them away
    // again. A new project starts with 600 x 480 and a cycle time of 100.
    a.clear();
    if (o.undo()) o.undo()->clear();
    a.application_width = 600;
    a.application_height = 480;
    a.cycle_time = 100;
    if (o.settings()) current_path_ = o.settings()->default_file;
    if (EditDrawWin* d = o.edit_drawing()) {
        const AppData& doc = *o.documents()->current;
        d->resize_buffer_when_editing(doc.application_width, doc.application_height);
        d->set_client_size(doc.application_width, doc.application_height);
        // Asked for explicitly, so that the old elements vanish even where the buffer stays, as on
        // the test page.
        d->redraw_all();
    }
}

void MaComandPanel::on_file_preview(wxCommandEvent& /*event*/) {
    EditorObjects& o = editor_objects();
    if (!o.settings()) return;
    AppData& doc = *o.documents()->current;
    current_path_ = doc.file_path;  // the file to return to
    const PreviewContext preview{*o.documents(), *o.settings(), o.prompt(), labels_, o.edit_drawing()};
    zovPreviewFiledialog dialog(GetParent(), wxGetTranslation("file preview"), preview_width_, preview_height_,
                                preview);
    if (dialog.ShowModal() != wxID_OK) {
        // Each selection replaced the document; before any, it is still the one that was open.
        if (dialog.document_replaced() && !current_path_.empty()) load_file(current_path_);
        return;
    }
    // Selecting a file in the dialog has already loaded it, so it is not read a second time. What
    // load_file does around a read is made up for here: undo history, path, working folder, labels
    // and title.
    if (o.undo()) o.undo()->clear();
    current_path_ = dialog.get_path();
    // Kept for the next preview, which opens with the size the user left. A cancelled dialog
    // returns earlier and does not change it.
    const wxSize size = dialog.GetClientSize();
    preview_width_ = size.x;
    preview_height_ = size.y;
    const wxFileName name(current_path_);
    const wxString folder = name.GetPath(wxPATH_GET_VOLUME);
    doc.file_path = current_path_;
    if (!folder.empty() && wxDirExists(folder)) wxSetWorkingDirectory(folder);
    if (labels_) {
        labels_->show_application_outline(outline_text(doc.application_width, doc.application_height));
        labels_->show_folder(folder);
        labels_->show_file_name(name.GetFullName());
    }
    if (EditDrawWin* d = o.edit_drawing()) d->set_title(current_path_);
}

void MaComandPanel::on_configuration(wxCommandEvent& /*event*/) {
    EditorObjects& o = editor_objects();
    EditorSettings* settings = o.editor_settings();
    if (!settings) return;
    const ConfigContext config{*o.documents()->A, *settings, o.edit_drawing(), font_chooser_, folder_chooser_};
    zovConfigEntryDialog dialog(GetParent(), wxGetTranslation("Set configuration"), config);
    // The result is not asked for: the drawing is redrawn after OK and after cancel alike.
    dialog.ShowModal();
    redraw_if_drawing();
}

// ---- the page ----

MainMenue::MainMenue(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL, "panel") {
    SetBackgroundColour(kPanelGrey);
    // Made before the command panel, which keeps this pointer for its reports.
    info_ = new MaInfoPanel(this);
    auto* lower = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    // Its constructor already reads and writes document A, so the documents must have been created
    // before this page is.
    raster_ = new MaRasterPanel(lower);
    command_ = new MaComandPanel(lower, info_);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(raster_, 2, wxEXPAND);
    row->AddSpacer(5);
    row->Add(command_, 1, wxEXPAND);
    lower->SetSizer(row);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(info_, 1, wxEXPAND | wxALL, 2);
    column->Add(lower, 1, wxEXPAND | wxALL, 2);
    SetSizer(column);
}

}  // namespace zov
