// The editor's "sys" page and the two report windows it opens: the information view (which files an
// application consists of, which commands name files and which elements show pictures) and the
// shared-data view (which terminal fifos and shared variables each file uses). The views scan the
// stored files once, when they are built; "start scan" prints what they found. The page keeps one
// rectangle for every window it opens; closing an information view with "close view" stores the view's
// rectangle there, and the editor's "programm quit" writes it to the configuration.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "document/SettingsRecord.h"
#include "editor/AppScan.h"

class zovButton;
class zovPanel;

namespace zov {

class SysTxtInfoWin;
class SysVarInfoWin;

// The rectangle of the page's windows, in the page's own order (the settings keep x, y first).
struct ViewRect {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

ViewRect view_rect_of(const SettingsRect& r);
SettingsRect settings_rect_of(const ViewRect& r);

// The export window of the page's export buttons, built with the page as parent and the title given,
// its binary flag set; the page then sizes, places and shows it. nullptr while there is none to build.
wxFrame* make_export_window(wxWindow* parent, const wxString& title, bool binary);

class SysMenue : public wxPanel {
public:
    // Takes the settings' system text rectangle as the rectangle of every window it opens.
    explicit SysMenue(wxWindow* parent);
    ~SysMenue() override = default;

    void on_list_infos(wxCommandEvent& event);        // "list application infos"
    void on_list_shared_data(wxCommandEvent& event);  // "list application shared data"
    void on_export_text(wxCommandEvent& event);       // "export all application files"
    void on_export_binary(wxCommandEvent& event);     // "export all application files as binary"

    // The view opened last, or nullptr once it is closed.
    SysTxtInfoWin* info_view() const;
    SysVarInfoWin* shared_data_view() const;
    wxFrame* export_window() const { return export_window_.get(); }
    zovButton* infos_button() const { return infos_button_; }
    zovButton* shared_data_button() const { return shared_data_button_; }
    zovButton* export_text_button() const { return export_text_button_; }
    zovButton* export_binary_button() const { return export_binary_button_; }

    ViewRect view_rect;

private:
    void place(wxFrame& window) const;

    // The windows opened last; kept, never read (they may be gone).
    // Weak: a view closes itself, and an address left behind could belong to the next one.
    wxWeakRef<wxFrame> info_view_;
    wxWeakRef<wxFrame> shared_data_view_;
    wxWeakRef<wxFrame> export_window_;
    zovButton* infos_button_ = nullptr;
    zovButton* shared_data_button_ = nullptr;
    zovButton* export_text_button_ = nullptr;
    zovButton* export_binary_button_ = nullptr;
};

// What both views share: the frame, a row of two buttons and four boxes, the read-only report.
class SysReportFrame : public wxFrame {
public:
    wxTextCtrl* report() const { return report_; }
    zovButton* close_button() const { return close_button_; }
    zovButton* scan_button() const { return scan_button_; }
    wxCheckBox* box(int i) const { return boxes_[i]; }

protected:
    SysReportFrame(wxWindow* parent, const wxString& title, const wxString (&box_labels)[4]);
    // Empties the report and shows the ISO 8859-1 text.
    void show_report(const std::string& latin1);

    wxCheckBox* boxes_[4] = {};

private:
    zovPanel* outer_ = nullptr;
    zovPanel* row_ = nullptr;
    wxTextCtrl* report_ = nullptr;
    zovButton* close_button_ = nullptr;
    zovButton* scan_button_ = nullptr;
};

// "System Info View": the application's data, picture and function files and the per-file details.
class SysTxtInfoWin : public SysReportFrame {
public:
    // Scans the stored application whose start file document A holds.
    SysTxtInfoWin(SysMenue* parent, const wxString& title);
    ~SysTxtInfoWin() override = default;

    void on_start_scan(wxCommandEvent& event);
    // Stores the view's rectangle in the page, then closes the view.
    void on_close_view(wxCommandEvent& event);

    const FileList& app_files() const { return app_files_; }
    const FileList& image_files() const { return image_files_; }
    const FileList& function_files() const { return function_files_; }

private:
    SysMenue* page_;
    FileList app_files_;
    FileList image_files_;
    FileList function_files_;
};

// "System commen data View": the terminal fifos and shared variables each data file uses.
class SysVarInfoWin : public SysReportFrame {
public:
    // Scans the stored application and collects its references.
    SysVarInfoWin(wxWindow* parent, const wxString& title);
    ~SysVarInfoWin() override = default;

    void on_start_scan(wxCommandEvent& event);
    // Closes the view; its rectangle is not kept.
    void on_close_view(wxCommandEvent& event);

    const FileList& app_files() const { return app_files_; }
    const std::vector<std::string>& reference_lines() const { return reference_lines_; }
    const UsedVariables& used() const { return used_; }

private:
    FileList app_files_;
    std::vector<std::string> reference_lines_;
    UsedVariables used_;
};

}  // namespace zov
