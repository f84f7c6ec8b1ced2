// The group page ("grp") of the editor's notebook: the list panel picks, renumbers, copies, pastes and
// deletes groups; the operations panel moves, sizes, aligns, lines up, recolours and restyles every
// member of the current group at once, some through a dialog. The arithmetic lives in
// editor/GroupOperations; this page turns buttons, dialogs, the clipboard and the drawing window's
// popup into its calls and refreshes.
#pragma once

#include <array>
#include <cstdint>

#include <wx/checkbox.h>
#include <wx/panel.h>

#include "editor/ClipboardPort.h"
#include "editor/GroupOperations.h"
#include "ZovClasses/zovWidgets.h"

class wxColourDialogEvent;

namespace zov {

class KeyMenue;
class ObjMenue;
class WinMenue;

// The buttons of the list panel, top to bottom and row by row.
enum class GroupButton {
    MoveDown,
    MoveUp,
    Refresh,
    Delete,
    NewGroup,
    CopyGroup,
    PasteGroup,
    ToggleSelection,
    First,
    Last,
    Previous,
    Next,
    Undo,
    Redo,
};
inline constexpr int kGroupListButtonCount = 14;

class GrpComandPanel : public zovPanel {
public:
    explicit GrpComandPanel(wxWindow* parent);
    ~GrpComandPanel() override = default;

    zovButton* button(GroupButton b) const { return buttons_[static_cast<std::size_t>(b)]; }
    // Enables the buttons by the current group and the undo store's depths.
    void update_buttons();

private:
    std::array<zovButton*, kGroupListButtonCount> buttons_{};
};

// The 32 operation buttons, first grid row by row, then the second.
inline constexpr int kGroupOperationButtonCount = 32;

class GrpInfoPanel : public zovPanel {
public:
    explicit GrpInfoPanel(wxWindow* parent);
    ~GrpInfoPanel() override = default;

    // The current group number into the field, then a redraw of the drawing window.
    void refresh();

    zovTextCtrl* group_field() const { return field_; }
    wxCheckBox* add_mode_box() const { return add_mode_; }
    zovButton* operation_button(int n) const { return buttons_[static_cast<std::size_t>(n)]; }
    // The operation button with this label; nullptr for none.
    zovButton* operation_button(const wxString& label) const;

private:
    zovTextCtrl* field_ = nullptr;
    wxCheckBox* add_mode_ = nullptr;
    std::array<zovButton*, kGroupOperationButtonCount> buttons_{};
};

class GroupMenue : public wxPanel {
public:
    explicit GroupMenue(wxWindow* parent);
    ~GroupMenue() override = default;

    GrpComandPanel* list_panel() const { return list_; }
    GrpInfoPanel* info_panel() const { return info_; }

    // The element pages whose before-images the group delete's removals use (none: the page's own).
    void set_element_pages(WinMenue* windows, KeyMenue* keys, ObjMenue* objects);
    // The text clipboard copy and paste use (the desktop's unless a test gives another).
    void set_clipboard(TextClipboard* clipboard) { clipboard_ = clipboard; }

    // Measure, list buttons, operations panel (which redraws).
    void refresh_page();
    void measure_group(std::int32_t group);

    // The list panel.
    void on_next_group(wxCommandEvent& event);
    void on_previous_group(wxCommandEvent& event);
    void on_first_group(wxCommandEvent& event);
    void on_last_group(wxCommandEvent& event);
    void on_new_group(wxCommandEvent& event);
    void on_move_group_down(wxCommandEvent& event);
    void on_move_group_up(wxCommandEvent& event);
    void on_delete_group(wxCommandEvent& event);
    void on_copy_group(wxCommandEvent& event);
    void on_paste_group(wxCommandEvent& event);
    void on_paste_group_here(wxCommandEvent& event);
    void on_toggle_selection(wxCommandEvent& event);
    void on_undo(wxCommandEvent& event);
    void on_redo(wxCommandEvent& event);
    void on_refresh(wxCommandEvent& event);
    void on_group_add_mode(wxCommandEvent& event);

    // Centred in the drawing window, or at the right-click point.
    void paste_group(bool centred);

    // The operations panel: the engine on the current group, then the page refresh.
    void apply_group_operation(std::int32_t op, std::int32_t a, std::int32_t b);
    void on_group_key_mode(wxCommandEvent& event);
    void on_group_alt_key_mode(wxCommandEvent& event);
    void on_group_text_mode(wxCommandEvent& event);
    void on_group_alt_text_mode(wxCommandEvent& event);
    void on_sort_horizontal(wxCommandEvent& event);
    void on_sort_vertical(wxCommandEvent& event);
    void on_group_field_colour(wxCommandEvent& event);
    void on_group_text_colour(wxCommandEvent& event);
    void on_group_alt_field_colour(wxCommandEvent& event);
    void on_group_alt_text_colour(wxCommandEvent& event);
    // The open colour dialog's change: the members take the colour (no undo step) and are drawn.
    void preview_group_colour(wxColourDialogEvent& event);

    std::int32_t next_free_group() const { return next_free_; }
    std::int32_t member_count() const { return members_; }
    EditPoint paste_origin() const { return paste_origin_; }
    const GroupValues& values() const { return values_; }

private:
    void key_mode_dialog(bool alternate);
    void key_text_dialog(bool alternate);
    void sort_dialog(bool vertical);
    void colour_dialog(GroupOperation op, const wxString& title);

    GrpInfoPanel* info_ = nullptr;
    GrpComandPanel* list_ = nullptr;
    EditPoint paste_origin_;
    std::int32_t next_free_ = 1;
    std::int32_t members_ = 0;
    GroupValues values_;
    GroupOperation previewed_ = GroupOperation::FieldColour;  // the code the open colour dialog previews
    TextClipboard* clipboard_ = nullptr;
    WinMenue* window_page_ = nullptr;
    KeyMenue* key_page_ = nullptr;
    ObjMenue* object_page_ = nullptr;
    WindowRecord window_before_{};
    KeyRecord key_before_{};
    ObjectRecord object_before_{};
};

}  // namespace zov
