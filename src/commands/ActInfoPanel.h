// The properties panel of the action page: every field of the current action, the two conditions
// with their code boxes on the pages "   action 1   " and "   action 2   ", and on "   rotation   "
// the rotation code, variable 3, the rotation point with its pad and the toggle that shows the rotation
// point as a crosshair on the drawing. Each edit is one undo step and ends in the page's refresh.
//
// With no current action, or the index past the list, the panel shows an empty record and none of
// its controls writes.
#pragma once

#include <array>
#include <cstdint>

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/tglbtn.h>

#include "ZovClasses/zovWidgets.h"
#include "commands/ActionCodeBoxes.h"
#include "document/Records.h"

namespace zov {

class ActMenue;

class ActInfoPanel : public wxPanel {
public:
    explicit ActInfoPanel(ActMenue* page);

    void refresh();
    void record_action_undo();

    void on_action1_kind(wxCommandEvent& event);
    void on_action2_kind(wxCommandEvent& event);
    void on_rotation_kind(wxCommandEvent& event);
    void on_index_enter(wxCommandEvent& event);
    void on_name_enter(wxCommandEvent& event);
    void on_variable1_enter(wxCommandEvent& event);
    void on_value1_enter(wxCommandEvent& event);
    void on_variable2_enter(wxCommandEvent& event);
    void on_value2_enter(wxCommandEvent& event);
    void on_variable3_enter(wxCommandEvent& event);
    void on_rotation_x_enter(wxCommandEvent& event);
    void on_rotation_y_enter(wxCommandEvent& event);
    void on_set_name(wxCommandEvent& event);
    void on_set_variable1(wxCommandEvent& event);
    void on_set_value1(wxCommandEvent& event);
    void on_set_variable2(wxCommandEvent& event);
    void on_set_value2(wxCommandEvent& event);
    void on_set_variable3(wxCommandEvent& event);
    void on_set_rotation_x(wxCommandEvent& event);
    void on_set_rotation_y(wxCommandEvent& event);
    void on_rotation_x_plus(wxCommandEvent& event);
    void on_rotation_x_minus(wxCommandEvent& event);
    void on_rotation_y_plus(wxCommandEvent& event);
    void on_rotation_y_minus(wxCommandEvent& event);
    void on_rotation_point_toggle(wxCommandEvent& event);
    void on_page_changed(wxBookCtrlEvent& event);

    zovTextCtrl* index_field() const { return index_; }
    zovTextCtrl* code_field() const { return code_; }
    zovTextCtrl* name_field() const { return name_; }
    zovTextCtrl* variable1_field() const { return variable1_; }
    zovTextCtrl* value1_field() const { return value1_; }
    zovTextCtrl* variable2_field() const { return variable2_; }
    zovTextCtrl* value2_field() const { return value2_; }
    zovTextCtrl* variable3_field() const { return variable3_; }
    zovTextCtrl* rotation_x_field() const { return rotation_x_; }
    zovTextCtrl* rotation_y_field() const { return rotation_y_; }
    zovButton* name_button() const { return set_name_; }
    zovButton* variable1_button() const { return set_variable1_; }
    zovButton* value1_button() const { return set_value1_; }
    zovButton* variable2_button() const { return set_variable2_; }
    zovButton* value2_button() const { return set_value2_; }
    zovButton* variable3_button() const { return set_variable3_; }
    zovButton* rotation_x_button() const { return set_rotation_x_; }
    zovButton* rotation_y_button() const { return set_rotation_y_; }
    zovButton* pad_y_plus() const { return pad_y_plus_; }
    zovButton* pad_y_minus() const { return pad_y_minus_; }
    zovButton* pad_x_plus() const { return pad_x_plus_; }
    zovButton* pad_x_minus() const { return pad_x_minus_; }
    wxToggleButton* rotation_point_toggle() const { return toggle_; }
    wxNotebook* notebook() const { return notebook_; }
    // The box with a fixed id (2130 to 2159), or null.
    wxCheckBox* code_box(int id) const;

private:
    // The current action when the index is inside the list.
    ActionRecord* current() const;
    // Before-image, pending change 1, undo step; false with no current action.
    bool begin_edit();
    void number_enter(zovTextCtrl* field, std::int32_t ActionRecord::*target);
    void value_dialog(const char* title, std::int32_t ActionRecord::*target);
    void code_choice(ActionField field, std::uint32_t ActionRecord::*target, int id);
    void pad(std::int32_t ActionRecord::*target, int step);
    void refresh_page();
    void build_code_page(wxWindow* page, ActionField field, zovButton*& data, zovTextCtrl*& variable,
                         zovButton*& value, zovTextCtrl*& number);
    wxWindow* build_rotation_page(wxWindow* notebook);

    ActMenue* page_;
    wxString scratch_;
    zovTextCtrl* index_;
    zovTextCtrl* code_;
    zovTextCtrl* name_;
    zovTextCtrl* variable1_;
    zovTextCtrl* value1_;
    zovTextCtrl* variable2_;
    zovTextCtrl* value2_;
    zovTextCtrl* variable3_;
    zovTextCtrl* rotation_x_;
    zovTextCtrl* rotation_y_;
    zovButton* set_name_;
    zovButton* set_variable1_;
    zovButton* set_value1_;
    zovButton* set_variable2_;
    zovButton* set_value2_;
    zovButton* set_variable3_;
    zovButton* set_rotation_x_;
    zovButton* set_rotation_y_;
    wxToggleButton* toggle_;
    zovButton* pad_y_plus_;
    zovButton* pad_y_minus_;
    zovButton* pad_x_plus_;
    zovButton* pad_x_minus_;
    std::array<wxCheckBox*, 14> action1_boxes_{};
    std::array<wxCheckBox*, 14> action2_boxes_{};
    std::array<wxCheckBox*, 2> rotation_boxes_{};
    ActionRecord before_{};
    wxNotebook* notebook_;
};

}  // namespace zov
