// The command properties panel, the right half of the command page: every field of the current command,
// its kind indicators and the event-type boxes that choose its trigger, the name field and the buttons
// that open the name dialog and the kind dialogs ("system", "external", "internal", "condition"). Each
// confirmed edit is one undo step of the command and ends with the page's refresh.
//
// While the page's index names no command (one past the end after a key without commands) the panel
// shows an empty record and nothing on it can edit; with an empty list it shows slot 0 and stays usable.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include <wx/checkbox.h>
#include <wx/panel.h>

#include "ZovClasses/zovWidgets.h"
#include "document/Records.h"

namespace zov {

class ComInfoPanel : public wxPanel {
public:
    explicit ComInfoPanel(wxWindow* page);
    ~ComInfoPanel() override = default;

    // Shows the current command (or what command_panel_target decides), ticks the indicators and the
    // trigger's box, enables by the rule, then redraws the drawing window.
    void refresh();
    // The before-image into the document's command undo image, one step (command, current index, 0).
    void record_command_undo();

    void on_name_enter(wxCommandEvent& event);
    void on_set_name(wxCommandEvent& event);
    void on_event_type(wxCommandEvent& event);
    void on_set_internal_command(wxCommandEvent& event);
    void on_set_system_command(wxCommandEvent& event);
    void on_set_condition(wxCommandEvent& event);
    void on_set_external_command(wxCommandEvent& event);

    // The refresh every handler ends with: this one when set, else the command page's refresh_page(true)
    // when the panel sits on it, else the panel's own.
    void set_page_refresh(std::function<void()> refresh) { page_refresh_ = std::move(refresh); }

    enum class Kind { System, External, Internal, Condition };
    zovTextCtrl* index_field() const { return index_; }
    zovTextCtrl* name_field() const { return name_; }
    zovTextCtrl* mode_field() const { return mode_; }
    zovTextCtrl* code_field() const { return code_; }
    zovTextCtrl* text_field() const { return text_; }
    zovTextCtrl* com_field() const { return com_; }
    zovTextCtrl* para_field(int i) const { return para_[static_cast<std::size_t>(i)]; }
    zovButton* name_button() const { return name_button_; }
    zovButton* kind_button(Kind k) const { return kind_buttons_[static_cast<std::size_t>(k)]; }
    wxCheckBox* kind_indicator(Kind k) const { return indicators_[static_cast<std::size_t>(k)]; }
    // By id, 2160 to 2166.
    wxCheckBox* event_box(int id) const;

    CommandRecord before{};  // the command as it was before the panel's last change

private:
    // The command the panel may edit; nullptr when it shows no command.
    CommandRecord* editable();
    // Before-image, pending change 1 and the undo step: what every confirmed edit does first.
    void begin_change(const CommandRecord& before_image);
    void kind_dialog(const char* title, const wxString* rows, int row_count, std::uint32_t kind);
    void page_refresh();

    std::function<void()> page_refresh_;
    zovTextCtrl* index_ = nullptr;
    zovTextCtrl* name_ = nullptr;
    zovTextCtrl* mode_ = nullptr;
    zovTextCtrl* code_ = nullptr;
    zovTextCtrl* text_ = nullptr;
    zovTextCtrl* com_ = nullptr;
    std::array<zovTextCtrl*, 4> para_{};
    zovButton* name_button_ = nullptr;
    std::array<zovButton*, 4> kind_buttons_{};
    std::array<wxCheckBox*, 4> indicators_{};
    std::array<wxCheckBox*, 7> event_boxes_{};
};

}  // namespace zov
