/*
 * Builds the export window, scans the stored application once, and runs the export from the
 * options ticked when "start scan" is clicked. The constructor follows the document's start file
 * through three scans and hands the lists to one ApplicationExport, which start_export then uses
 * on each run. start_export prints the listing, asks for a folder and a confirmation, and only
 * then gathers the boxes and fields into an ExportRequest. Refusing either question closes the
 * window. The builder at the end fills the context from the editor's home, and the opener adds
 * title, size and place.
 */
#include "pages/SysAppDataCopy.h"

#include <wx/dirdlg.h>
#include <wx/sizer.h>

#include "ZovClasses/zovWidgets.h"
#include "document/AppData.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "document/UserPrompt.h"
#include "editor/EditorObjects.h"

namespace zov {

namespace {

constexpr const char* kChooseFolderMessage = "Choose input directory";
constexpr const char* kConfirmCaption = "confirm ?";
constexpr const char* kExportPasswordMessage = "Dateien mit Paqsswort versehen";
constexpr const char* kExportPasswordCaption = "Enter Password";

// Not owned. It is read when build_export_window fills a context, so a window already built keeps
// the chooser it was given.
FolderChooser* folder_chooser_override = nullptr;

bool usable(const wxFont* font) { return font && font->IsOk(); }

}  // namespace

std::optional<wxString> DirDialogChooser::choose_folder(const wxString& message) {
    wxDirDialog dialog(nullptr, message, wxEmptyString, wxDD_DEFAULT_STYLE, wxDefaultPosition, wxDefaultSize,
                       "wxDirCtrl");
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetPath();
}

// The context is copied, but what its pointers refer to is not owned: document, chooser and
// prompts are used again on each "start scan" and must live as long as the window. The two fonts
// are read in this constructor only.
SysAppDataCopy::SysAppDataCopy(wxWindow* parent, const wxString& title, const ExportContext& context)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxSize(250, 150), wxDEFAULT_FRAME_STYLE, "frame"),
      context_(context) {
    // Set before the children are created, so that they can inherit the font.
    if (usable(context_.tool_font)) SetFont(*context_.tool_font);

    auto* outer = new zovPanel(this, wxTAB_TRAVERSAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new zovPanel(outer, wxTAB_TRAVERSAL);
    // Exactly 180 wide, at least 330 high.
    column->SetMinSize(wxSize(180, 330));
    column->SetMaxSize(wxSize(180, -1));
    auto* controls = new wxBoxSizer(wxVERTICAL);
    // Controls stack in the order of the add calls, and the equal proportion 1 shares the column's
    // height evenly among them.
    const auto add = [controls](wxWindow* w) { controls->Add(w, 1, wxEXPAND | wxALL, 5); };

    close_ = new zovButton(column, "close view", 30, 20, wxID_ANY);
    start_ = new zovButton(column, "start scan", 30, 20, wxID_ANY);
    add(close_);
    add(start_);
    const auto check = [&](int id, const char* label) {
        auto* b = new wxCheckBox(column, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
        add(b);
        return b;
    };
    const auto field = [&]() {
        auto* t = new wxTextCtrl(column, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_CENTRE | wxBORDER_SUNKEN, wxDefaultValidator, "text");
        add(t);
        return t;
    };
    relative_ = check(ExportId::kRelativePath, "use relative path");
    absolute_ = check(ExportId::kAbsolutePath, "use absolute path");
    destination_ = check(ExportId::kDestinationPath, "use destination path");
    scaling_ = check(ExportId::kScaling, "use scaling");
    percent_ = field();
    width_height_ = check(ExportId::kWidthHeight, "use wihde / height");
    width_ = field();
    height_ = field();
    column->SetSizer(controls);

    report_ = new wxTextCtrl(outer, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "text");
    if (usable(context_.report_font)) report_->SetFont(*context_.report_font);
    // Proportion 0 keeps the column at its fixed width; the report takes the rest of the row.
    row->Add(column, 0, wxALL, 5);
    row->Add(report_, 1, wxEXPAND | wxALL, 5);
    outer->SetSizer(row);
    SetSize(800, 340);

    // One binding covers the whole id range 2171 to 2175, so the ids must stay consecutive. The
    // two scaling boxes lie in the range too and are sorted out in the handler.
    Bind(wxEVT_CHECKBOX, &SysAppDataCopy::exclusive_check_boxes, this, ExportId::kRelativePath, ExportId::kWidthHeight);
    close_->Bind(wxEVT_BUTTON, &SysAppDataCopy::on_close_view, this);
    start_->Bind(wxEVT_BUTTON, &SysAppDataCopy::start_export, this);

    // The application as stored: the scan reads the files, never the document in memory.
    if (context_.document) start_file_ = context_.document->file_path;
    // The list starts with the start file alone. The sub-file scan must come first, because the
    // image and function scans work from the list it completes.
    FileList app{wx_to_latin1_lossy(start_file_)}, images, programs;
    scan_sub_files(app);
    scan_image_files(app, images);
    scan_function_files(app, programs);
    export_ = std::make_unique<ApplicationExport>(std::move(app), std::move(images), std::move(programs));
}

SysAppDataCopy::~SysAppDataCopy() = default;

// Gives nullptr for an id outside the five options, which exclusive_check_boxes relies on.
wxCheckBox* SysAppDataCopy::box(int id) const {
    switch (id) {
        case ExportId::kRelativePath: return relative_;
        case ExportId::kAbsolutePath: return absolute_;
        case ExportId::kDestinationPath: return destination_;
        case ExportId::kScaling: return scaling_;
        case ExportId::kWidthHeight: return width_height_;
        default: return nullptr;
    }
}

void SysAppDataCopy::exclusive_check_boxes(wxCommandEvent& event) {
    // The path boxes exclude each other; the box clicked keeps what the user gave it.
    wxCheckBox* const paths[] = {relative_, absolute_, destination_};
    wxCheckBox* clicked = box(event.GetId());
    if (clicked != relative_ && clicked != absolute_ && clicked != destination_) return;
    // SetValue sends no checkbox event, so this does not call the handler again. With "relative"
    // ticked, a click on "absolute" leaves only "absolute"; a second click on it leaves all three
    // clear, which path_mode reports as None.
    for (wxCheckBox* b : paths)
        if (b != clicked) b->SetValue(false);
}

// Destroy on a frame delays the deletion until pending events are handled, so the handler can
// still return through this object.
void SysAppDataCopy::on_close_view(wxCommandEvent&) { Destroy(); }

// The first ticked box wins. Clicks keep at most one ticked, but boxes set by code do not pass
// through the handler, and then relative goes before absolute and absolute before destination.
PathMode SysAppDataCopy::path_mode() const {
    if (relative_->GetValue()) return PathMode::Relative;
    if (absolute_->GetValue()) return PathMode::Absolute;
    if (destination_->GetValue()) return PathMode::Destination;
    return PathMode::None;
}

void SysAppDataCopy::start_export(wxCommandEvent&) {
    report_->Clear();
    report_->AppendText(latin1_to_wx(export_->listing()));

    DirDialogChooser dialog;
    // The local dialog is the fallback for a context without a chooser; the reference is used
    // within this call only.
    FolderChooser& folders = context_.folders ? *context_.folders : dialog;
    const std::optional<wxString> folder = folders.choose_folder(kChooseFolderMessage);
    if (!folder) {
        Destroy();
        return;
    }
    // The null test comes first, so without prompts nothing is asked or exported and the window
    // closes. Past this point prompts is known to be set, which the password callback below
    // depends on.
    if (!context_.prompts ||
        !context_.prompts->ask("use " + *folder + " as destination ?", kConfirmCaption, QuestionButtons::YesNo)) {
        Destroy();
        return;
    }

    ExportRequest request;
    request.destination = *folder;
    request.path_mode = path_mode();
    request.binary = binary_;
    ScaleRequest& s = request.scale;
    s.use_scaling = scaling_->GetValue();
    s.use_width_height = width_height_->GetValue();
    // The three fields go on as typed text; nothing here checks that they are numbers.
    s.percent = wx_to_latin1_lossy(percent_->GetValue());
    s.width = wx_to_latin1_lossy(width_->GetValue());
    s.height = wx_to_latin1_lossy(height_->GetValue());
    // Window 1 sits at index 1 and is read from the document in memory at this moment, unlike the
    // file lists, which date from the construction. With no document or no window, the request
    // keeps its default sizes.
    if (const AppData* a = context_.document; a && a->window_count >= 1) {
        s.window1_width = a->windows[1].width;
        s.window1_height = a->windows[1].height;
    }
    UserPrompt* prompts = context_.prompts;
    // Handed over as a callback, so the password is asked for only if the export calls it.
    request.ask_password = [prompts] {
        // Cancel: the files are written without a password.
        return prompts->ask_password(kExportPasswordMessage, kExportPasswordCaption).value_or(wxString());
    };
    std::string text;
    // The report text appears in one piece under the listing once run has returned.
    export_->run(request, text);
    report_->AppendText(latin1_to_wx(text));
}

void set_export_folder_chooser(FolderChooser* chooser) { folder_chooser_override = chooser; }

SysAppDataCopy* build_export_window(wxWindow* parent, const wxString& title, bool binary) {
    // Static because the context keeps its address after this function returns; a local chooser
    // would be gone by the time "start scan" uses it.
    static DirDialogChooser dialog;
    EditorObjects& home = editor_objects();
    const EditorSettings* settings = editor_settings();
    ExportContext context;
    context.document = home.documents() ? home.documents()->A.get() : nullptr;
    context.folders = folder_chooser_override ? folder_chooser_override : &dialog;
    context.prompts = home.prompt();
    context.tool_font = settings ? &settings->tool_font : nullptr;
    context.report_font = settings ? &settings->terminal_font : nullptr;
    auto* window = new SysAppDataCopy(parent, title, context);
    // Set after construction because the constructor does not need it; start_export reads the flag
    // when it fills the request.
    window->set_binary(binary);
    return window;
}

SysAppDataCopy* open_export_window(wxWindow* parent, bool binary, const wxRect& rect) {
    // Title and flag come from the same bool, so they cannot disagree. The size set next replaces
    // the 800 x 340 of the constructor.
    SysAppDataCopy* window = build_export_window(parent, binary ? kBinaryExportTitle : kTextExportTitle, binary);
    window->SetSize(rect.width, rect.height);
    window->Move(rect.x, rect.y);
    window->Show();
    return window;
}

}  // namespace zov
