/*
 * Lays out a page of four buttons, each opening a new window at the page's shared rectangle, and
 * implements the two report windows. A button handler builds the window, remembers it weakly and
 * passes it to place(), which applies view_rect and shows it. Both report windows take their
 * controls from SysReportFrame, scan the stored application in their constructors, and turn the
 * kept results into text on each "start scan". Closing an information view with its button writes
 * its rectangle back to the page, so the next window opens there.
 */
#include "pages/SysMenue.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "ZovClasses/zovWidgets.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "document/Text.h"

namespace zov {

// The initialisers are positional and the two structs order their members differently, so the swap
// matters: settings x 10, y 20, width 800, height 240 become {800, 240, 10, 20}. The function
// below is the exact inverse.
ViewRect view_rect_of(const SettingsRect& r) { return {r.width, r.height, r.x, r.y}; }
SettingsRect settings_rect_of(const ViewRect& r) { return {r.x, r.y, r.width, r.height}; }

namespace {

// The start file as document A holds it, as the scan's ISO 8859-1 bytes.
std::string start_file() {
    // Only the path is taken from memory, and document A must exist when a report window is built.
    return wx_to_latin1_lossy(documents().A->file_path);
}

}  // namespace

SysMenue::SysMenue(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {
    // Replaces the borderless style given to the base constructor with a sunken border.
    SetWindowStyle(wxTAB_TRAVERSAL | wxSUNKEN_BORDER);
    SetBackgroundColour(panel_grey());
    // Without settings the rectangle keeps its zero defaults.
    if (const EditorSettings* s = editor_settings()) view_rect = view_rect_of(s->system_text_rect);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The last two parameters are references to the member pointers, so each call both builds a
    // titled box and fills in two of the page's buttons.
    const auto group = [&](const wxString& label, const wxString& first, const wxString& second, zovButton*& a,
                           zovButton*& b) {
        auto* panel = new zovPanel(this, wxNO_BORDER);
        auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, label);
        // The buttons are children of the static box itself, not of the panel, as wxStaticBoxSizer
        // expects for the controls inside it.
        a = new zovButton(box->GetStaticBox(), first, 100, 15, wxID_ANY);
        b = new zovButton(box->GetStaticBox(), second, 100, 15, wxID_ANY);
        box->Add(a, 1, wxEXPAND | wxALL, 10);
        box->Add(b, 1, wxEXPAND | wxALL, 10);
        panel->SetSizer(box);
        sizer->Add(panel, 3, wxEXPAND | wxALL, 15);
    };
    group("application infos", "list application infos", "list application shared data", infos_button_,
          shared_data_button_);
    group("application exports", "export all application files", "export all application files as binary",
          export_text_button_, export_binary_button_);
    SetSizer(sizer);

    infos_button_->Bind(wxEVT_BUTTON, &SysMenue::on_list_infos, this);
    shared_data_button_->Bind(wxEVT_BUTTON, &SysMenue::on_list_shared_data, this);
    export_text_button_->Bind(wxEVT_BUTTON, &SysMenue::on_export_text, this);
    export_binary_button_->Bind(wxEVT_BUTTON, &SysMenue::on_export_binary, this);
}

// Size and position are applied before Show, so the window first appears in its final place. They
// override the size the window gave itself when it was built.
void SysMenue::place(wxFrame& window) const {
    window.SetSize(view_rect.width, view_rect.height);
    window.Move(view_rect.x, view_rect.y);
    window.Show();
}

// The downcasts hold because on_list_infos and on_list_shared_data are the only places that store
// into these references, each with its own view type. A destroyed view makes its weak reference
// null, and the cast passes that on.
SysTxtInfoWin* SysMenue::info_view() const { return static_cast<SysTxtInfoWin*>(info_view_.get()); }
SysVarInfoWin* SysMenue::shared_data_view() const { return static_cast<SysVarInfoWin*>(shared_data_view_.get()); }

// Each click builds another view with a fresh scan. An earlier one stays open, but the page then
// refers to the newest only.
void SysMenue::on_list_infos(wxCommandEvent& /*event*/) {
    auto* view = new SysTxtInfoWin(this, "System Info View");
    info_view_ = view;
    place(*view);
}

void SysMenue::on_list_shared_data(wxCommandEvent& /*event*/) {
    auto* view = new SysVarInfoWin(this, "System commen data View");
    shared_data_view_ = view;
    place(*view);
}

void SysMenue::on_export_text(wxCommandEvent& /*event*/) {
    // A null result also clears the reference to the previous export window, and place() is then
    // skipped.
    export_window_ = make_export_window(this, "System Text data Export", false);
    if (export_window_) place(*export_window_);
}

void SysMenue::on_export_binary(wxCommandEvent& /*event*/) {
    export_window_ = make_export_window(this, "System Binary data Export", true);
    if (export_window_) place(*export_window_);
}

// The array reference accepts exactly four labels, matching the four boxes that the loop below
// creates.
SysReportFrame::SysReportFrame(wxWindow* parent, const wxString& title, const wxString (&box_labels)[4])
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxSize(250, 150), wxDEFAULT_FRAME_STYLE, "frame") {
    const EditorSettings* settings = editor_settings();
    // Set before the controls are created so that they can inherit it; the report gets the
    // terminal font separately.
    if (settings && settings->tool_font.IsOk()) SetFont(settings->tool_font);
    // Sized before the controls exist: laid out in 250 x 150 the row has no room for them.
    SetSize(800, 240);

    outer_ = new zovPanel(this, wxTAB_TRAVERSAL);
    row_ = new zovPanel(outer_, wxTAB_TRAVERSAL);
    report_ = new wxTextCtrl(outer_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "text");
    if (settings && settings->terminal_font.IsOk()) report_->SetFont(settings->terminal_font);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    close_button_ = new zovButton(row_, "close view", 30, 20, wxID_ANY);
    scan_button_ = new zovButton(row_, "start scan", 30, 20, wxID_ANY);
    row->Add(close_button_, 1, wxEXPAND | wxALL, 5);
    row->Add(scan_button_, 1, wxEXPAND | wxALL, 5);
    for (int i = 0; i < 4; ++i) {
        boxes_[i] = new wxCheckBox(row_, wxID_ANY, box_labels[i], wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "check");
        row->Add(boxes_[i], 1, wxEXPAND | wxALL, 5);
    }
    row_->SetSizer(row);

    auto* column = new wxBoxSizer(wxVERTICAL);
    // The button row keeps its natural height and the report takes all that is left.
    column->Add(row_, 0, wxEXPAND | wxALL, 5);
    column->Add(report_, 1, wxEXPAND | wxALL, 5);
    outer_->SetSizer(column);
}

void SysReportFrame::show_report(const std::string& latin1) {
    report_->Clear();
    report_->AppendText(latin1_to_wx(latin1));
}

namespace {
// The order is binding: label i becomes boxes_[i], and the scan handlers read the boxes by index.
// Moving a label means changing the handler as well.
const wxString kInfoBoxes[4] = {"list application files", "list graphic files", "list function files",
                                "list application details"};
const wxString kSharedDataBoxes[4] = {"list application files", "list apps vars ", "list all vars",
                                      "list external func"};
}  // namespace

// The page is both the window's parent and page_, through which the rectangle is returned on
// closing.
SysTxtInfoWin::SysTxtInfoWin(SysMenue* parent, const wxString& title)
    : SysReportFrame(parent, title, kInfoBoxes), page_(parent) {
    close_button()->Bind(wxEVT_BUTTON, &SysTxtInfoWin::on_close_view, this);
    scan_button()->Bind(wxEVT_BUTTON, &SysTxtInfoWin::on_start_scan, this);
    // The start file seeds the list and scan_sub_files completes it; the picture and function
    // scans need the full list and so come after.
    app_files_.push_back(start_file());
    scan_sub_files(app_files_);
    scan_image_files(app_files_, image_files_);
    scan_function_files(app_files_, function_files_);
}

void SysTxtInfoWin::on_start_scan(wxCommandEvent& /*event*/) {
    // The boxes are read anew on each click, so another selection can be printed without reopening
    // the view.
    InfoReportBoxes boxes;
    boxes.application_files = boxes_[0]->IsChecked();
    boxes.graphic_files = boxes_[1]->IsChecked();
    boxes.function_files = boxes_[2]->IsChecked();
    boxes.details = boxes_[3]->IsChecked();
    // The details read the stored files again; the lists stay as built.
    show_report(info_report(app_files_, image_files_, function_files_, boxes));
}

void SysTxtInfoWin::on_close_view(wxCommandEvent& /*event*/) {
    if (page_) {
        // GetRect gives the frame's outer position and size, the same measures place() sets. A
        // view closed at 40, 60 with 900 x 300 stores {900, 300, 40, 60}. It is read before
        // Destroy, and only this button's handler stores it: closing the frame by other means
        // leaves view_rect as it was.
        const wxRect r = GetRect();
        page_->view_rect = {r.width, r.height, r.x, r.y};
    }
    Destroy();
}

SysVarInfoWin::SysVarInfoWin(wxWindow* parent, const wxString& title)
    : SysReportFrame(parent, title, kSharedDataBoxes) {
    close_button()->Bind(wxEVT_BUTTON, &SysVarInfoWin::on_close_view, this);
    scan_button()->Bind(wxEVT_BUTTON, &SysVarInfoWin::on_start_scan, this);
    // Gives the record a known empty state before list_variable_references fills it.
    used_.clear();
    app_files_.push_back(start_file());
    scan_sub_files(app_files_);
    // One pass over the completed file list fills both the reference lines and the used variables,
    // which on_start_scan later prints without collecting them again.
    list_variable_references(app_files_, reference_lines_, used_);
}

void SysVarInfoWin::on_start_scan(wxCommandEvent& /*event*/) {
    SharedDataReportBoxes boxes;
    boxes.application_files = boxes_[0]->IsChecked();
    boxes.application_vars = boxes_[1]->IsChecked();
    boxes.all_vars = boxes_[2]->IsChecked();
    // "list external func" is offered but reports nothing.
    show_report(shared_data_report(app_files_, reference_lines_, used_, boxes));
}

void SysVarInfoWin::on_close_view(wxCommandEvent& /*event*/) { Destroy(); }

}  // namespace zov
