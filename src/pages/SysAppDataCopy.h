// The export window of the system page: the path and scale options, "start scan" that asks for the
// destination and exports the whole application into it (editor/AppExport.h), and the running report.
// The folder chooser, the "confirm ?" question and the password entry go through seams; the window
// reads the working document (its path when built, its window 1 when scaling) and never changes it.
#pragma once

#include <memory>
#include <optional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/textctrl.h>

#include "editor/AppExport.h"

class wxFont;

namespace zov {

struct AppData;
class UserPrompt;

// Choosing the destination folder; nothing on Cancel.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    virtual std::optional<wxString> choose_folder(const wxString& message) = 0;
};

// The toolkit's directory dialog, without parent (window name "wxDirCtrl").
class DirDialogChooser final : public FolderChooser {
public:
    std::optional<wxString> choose_folder(const wxString& message) override;
};

// Window ids of the option boxes.
namespace ExportId {
inline constexpr int kRelativePath = 2171;
inline constexpr int kAbsolutePath = 2172;
inline constexpr int kDestinationPath = 2173;
inline constexpr int kScaling = 2174;
inline constexpr int kWidthHeight = 2175;
}  // namespace ExportId

inline constexpr const char* kTextExportTitle = "System Text data Export";
inline constexpr const char* kBinaryExportTitle = "System Binary data Export";

// What the window works with; the opener fills it from the editor's home, tests with their own.
struct ExportContext {
    const AppData* document = nullptr;   // the working document, read only
    FolderChooser* folders = nullptr;
    UserPrompt* prompts = nullptr;       // "confirm ?" and the password
    const wxFont* tool_font = nullptr;   // nullptr or not ok: the toolkit's
    const wxFont* report_font = nullptr; // the terminal font
};

class SysAppDataCopy : public wxFrame {
public:
    // Builds the window and scans the application of the working document as stored.
    SysAppDataCopy(wxWindow* parent, const wxString& title, const ExportContext& context);
    ~SysAppDataCopy() override;

    void set_binary(bool binary) { binary_ = binary; }
    bool binary() const { return binary_; }

    void exclusive_check_boxes(wxCommandEvent& event);
    void on_close_view(wxCommandEvent& event);
    // "start scan": lists the files, asks for the destination and exports.
    void start_export(wxCommandEvent& event);

    const ApplicationExport& application() const { return *export_; }
    const wxString& start_file() const { return start_file_; }
    wxTextCtrl* report() const { return report_; }
    wxButton* close_button() const { return close_; }
    wxButton* start_button() const { return start_; }
    wxCheckBox* box(int id) const;
    wxTextCtrl* percent_field() const { return percent_; }
    wxTextCtrl* width_field() const { return width_; }
    wxTextCtrl* height_field() const { return height_; }

private:
    PathMode path_mode() const;

    ExportContext context_;
    bool binary_ = false;
    wxString start_file_;
    wxTextCtrl* report_ = nullptr;
    wxButton* close_ = nullptr;
    wxButton* start_ = nullptr;
    wxCheckBox* relative_ = nullptr;
    wxCheckBox* absolute_ = nullptr;
    wxCheckBox* destination_ = nullptr;
    wxCheckBox* scaling_ = nullptr;
    wxCheckBox* width_height_ = nullptr;
    wxTextCtrl* percent_ = nullptr;
    wxTextCtrl* width_ = nullptr;
    wxTextCtrl* height_ = nullptr;
    std::unique_ptr<ApplicationExport> export_;
};

// The folder chooser the editor's export windows use; a test puts its own (nullptr: the dialog).
void set_export_folder_chooser(FolderChooser* chooser);

// Builds an export window on the editor's home (document A, its prompts and fonts) with the title
// given and the binary flag set, not yet shown. The window belongs to the toolkit.
SysAppDataCopy* build_export_window(wxWindow* parent, const wxString& title, bool binary);

// Opens an export window as the system page's export buttons do: parent the page, the title of the
// mode, the binary flag, sized and placed to the page's rectangle, shown.
SysAppDataCopy* open_export_window(wxWindow* parent, bool binary, const wxRect& rect);

}  // namespace zov
