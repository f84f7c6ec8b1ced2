// The configuration dialog of the main page: the application size (window 1, the drawing area and,
// with "scale app", every element with it), the application, alternate and terminal fonts, the cycle
// time and the start mode, and the two sub-dialogs for default folders and new-element layouts.
//
// Sizes and fonts take effect while the dialog is open; Cancel gives back the size of the application
// and of window 1, every element's geometry and the three fonts as they were at opening. The cycle time
// and the start mode are taken by OK only. A size that is not a whole number in 1..8192 is refused:
// the field shows the size in effect again and the dialog stays open.
#pragma once

#include <cstdint>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "ZovClasses/zovWidgets.h"
#include "dialogs/ConfigChoosers.h"
#include "document/AppData.h"
#include "document/EditorSettings.h"
#include "editor/ApplicationScale.h"

namespace zov {

class DrawWin;

namespace ConfigId {
inline constexpr int kSizeField = 2077;
inline constexpr int kCycleTime = 2017;
inline constexpr int kApplicationFont = 2116;
inline constexpr int kAlternateFont = 2117;
inline constexpr int kTerminalFont = 2118;
inline constexpr int kDefaultPaths = 2119;
inline constexpr int kDefaultElements = 2120;
inline constexpr int kSizeFromFrame = 2121;
inline constexpr int kSizeFromWindow = 2122;
inline constexpr int kToolFont = 2115;
inline constexpr int kFirstFolder = 2123;  // pixmap .. user: 2123 .. 2129
inline constexpr int kLastFolder = 2129;
}  // namespace ConfigId

// What the configuration dialogs work on.
struct ConfigContext {
    AppData& document;         // document A: window 1, the elements, the cycle time, the application size
    EditorSettings& settings;  // fonts, start mode, folders, new-element layouts
    DrawWin* drawing = nullptr;        // nullptr: no drawing window, its steps are skipped
    FontChooser* fonts = nullptr;      // nullptr: the toolkit's font dialog
    FolderChooser* folders = nullptr;  // nullptr: the toolkit's folder dialog
};

class zovConfigEntryDialog : public wxDialog {
public:
    zovConfigEntryDialog(wxWindow* parent, const wxString& title, const ConfigContext& context);
    ~zovConfigEntryDialog() override = default;

    // Rescales every key, every window from 2 and every object of the document.
    void scale_application(float fx, float fy);

    void on_ok(wxCommandEvent& event);
    void on_cancel(wxCommandEvent& event);
    void on_choose_font(wxCommandEvent& event);
    void on_default_paths(wxCommandEvent& event);
    void on_default_elements(wxCommandEvent& event);
    void on_size_from_frame(wxCommandEvent& event);
    void on_size_from_window(wxCommandEvent& event);
    void on_size_enter(wxCommandEvent& event);

    wxTextCtrl* width_field() const { return width_field_; }
    wxTextCtrl* height_field() const { return height_field_; }
    wxCheckBox* scale_box() const { return scale_app_; }
    wxCheckBox* start_mode_box() const { return open_last_; }
    wxSpinCtrl* cycle_spin() const { return cycle_; }
    wxTextCtrl* terminal_face() const { return terminal_face_; }
    wxTextCtrl* application_face() const { return application_face_; }
    wxTextCtrl* alternate_face() const { return alternate_face_; }
    bool size_applied() const { return size_applied_; }
    bool rescaled() const { return rescaled_; }

private:
    // The typed size applied (window 1, optional rescale, buffer and client size); false, with the
    // refused field showing the size in effect again, when a side is not a whole number in 1..8192.
    bool apply_typed_size();
    // The elements from the old size to the new one; skipped when an old side is not positive.
    void rescale(std::int32_t new_width, std::int32_t new_height, std::int32_t old_width, std::int32_t old_height);
    // The drawing window's client size, or the application size without a drawing window.
    wxSize drawing_size() const;
    // The application size and back buffer; with `client`, the drawing window's client size too.
    void resize_application(std::int32_t width, std::int32_t height, bool client);
    void show_size(std::int32_t width, std::int32_t height);
    void redraw();
    FontChooser& fonts() const;

    bool size_applied_ = false;
    bool rescaled_ = false;
    std::int32_t saved_width_;
    std::int32_t saved_height_;
    wxFont saved_terminal_font_;
    wxFont saved_application_font_;
    wxFont saved_alternate_font_;

    ConfigContext context_;
    std::int32_t saved_window1_width_;
    std::int32_t saved_window1_height_;
    ApplicationGeometry saved_geometry_;
    std::int32_t shown_width_;  // the size in effect, which a refused field shows again
    std::int32_t shown_height_;

    wxCheckBox* scale_app_ = nullptr;
    wxTextCtrl* width_field_ = nullptr;
    wxTextCtrl* height_field_ = nullptr;
    zovTextCtrl* terminal_face_ = nullptr;
    zovTextCtrl* application_face_ = nullptr;
    zovTextCtrl* alternate_face_ = nullptr;
    wxSpinCtrl* cycle_ = nullptr;
    wxCheckBox* open_last_ = nullptr;
};

// The common frame of the configuration dialogs: grey, resizable, named "dialog", an outer panel with
// tab traversal holding an inner sunken panel; finish_config_frame adds the OK/Cancel row, fits and
// centres. Returns the inner panel.
zovPanel* build_config_frame(wxDialog& dialog, wxWindow* parent, const wxString& title);
void finish_config_frame(wxDialog& dialog);

}  // namespace zov
