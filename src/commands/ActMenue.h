// The action page ("act") of the editor's notebook: the button panel with the list operations, the
// properties panel of the current action, the follow-key box with the current key's fields and the key
// "+" and "-", and the graph window's flags and geometry. The list operations themselves are the
// display-free ActionList; the page joins them to the buttons, the drawing window's action popup and
// the clipboard, and refreshes.
#pragma once

#include <functional>
#include <string>

#include <wx/checkbox.h>
#include <wx/panel.h>

#include "ZovClasses/zovWidgets.h"
#include "commands/ActionList.h"
#include "commands/CommandPages.h"
#include "commands/GraphWindow.h"
#include "document/SettingsRecord.h"

namespace zov {

class ActInfoPanel;
class TextClipboard;

// The action graph window as the page drives it.
using ActionGraphWindow = GraphWindow;

class ActMenue;
// Makes the graph window for the page under the title; it sets graph_open and reads view_all.
using ActionGraphMaker =
    std::function<ActionGraphWindow*(ActMenue& page, const wxString& title, bool& graph_open, bool& view_all)>;

class ActComandPanel : public wxPanel {
public:
    explicit ActComandPanel(wxWindow* parent);

    // Settles the current index, with follow makes the current action's key current, and enables
    // the buttons by the rule of action_buttons.
    void update_buttons(bool follow);

    zovButton* new_action;
    zovButton* remove;
    zovButton* previous;
    zovButton* next;
    zovButton* first;
    zovButton* last;
    zovButton* move_down;
    zovButton* move_up;
    zovButton* copy_previous;
    zovButton* insert;
    zovButton* assign;
    zovButton* undo;
    zovButton* redo;
    zovButton* list;
    zovButton* graphic;
};

class ActMenue : public wxPanel {
public:
    ActMenue(wxWindow* parent, const SettingsRect& graph_rect);

    void refresh_page(bool follow);
    // The drawing window's left click on this page, once the clicked key is current.
    void select_action_of_key();
    void record_action_undo();
    void insert_action();

    void on_copy(wxCommandEvent& event);
    void on_paste(wxCommandEvent& event);
    void on_delete_action(wxCommandEvent& event);
    void on_undo(wxCommandEvent& event);
    void on_redo(wxCommandEvent& event);
    void on_next_action(wxCommandEvent& event);
    void on_previous_action(wxCommandEvent& event);
    void on_move_up(wxCommandEvent& event);
    void on_move_down(wxCommandEvent& event);
    void on_new_action(wxCommandEvent& event);
    void on_insert_action(wxCommandEvent& event);
    void on_copy_previous(wxCommandEvent& event);
    void on_assign_to_key(wxCommandEvent& event);
    void on_first(wxCommandEvent& event);
    void on_last(wxCommandEvent& event);
    void on_graph_view(wxCommandEvent& event);
    void on_key_plus(wxCommandEvent& event);
    void on_key_minus(wxCommandEvent& event);

    wxCheckBox* check_box() const { return check_; }
    ActComandPanel* command_panel() const { return command_; }
    ActInfoPanel* info_panel() const { return info_; }
    zovTextCtrl* key_index_field() const { return key_index_; }
    zovTextCtrl* key_code_field() const { return key_code_; }
    zovTextCtrl* key_name_field() const { return key_name_; }
    zovTextCtrl* key_text_field() const { return key_text_; }
    zovButton* key_plus_button() const { return key_plus_; }
    zovButton* key_minus_button() const { return key_minus_; }

    // The graph window's state, which the window itself also writes when it closes.
    const GraphPlace& graph_place() const { return graph_; }
    GraphPlace& graph_geometry() { return graph_; }
    bool graph_open() const { return graph_open_; }
    bool& graph_open_flag() { return graph_open_; }
    bool& view_all_flag() { return view_all_; }
    // Who makes the graph window; without one "graphic" opens nothing.
    void set_graph_maker(ActionGraphMaker maker) { graph_maker_ = std::move(maker); }
    // The clipboard of copy and paste; null: the desktop's.
    void set_text_clipboard(TextClipboard* clipboard) { clipboard_ = clipboard; }

private:
    TextClipboard& clipboard() const;
    void connect();

    ActInfoPanel* info_;
    ActComandPanel* command_;
    wxCheckBox* check_;
    zovTextCtrl* key_index_;
    zovTextCtrl* key_code_;
    zovTextCtrl* key_name_;
    zovTextCtrl* key_text_;
    zovButton* key_plus_;
    zovButton* key_minus_;
    bool graph_open_ = false;
    bool view_all_ = false;
    ActionGraphWindow* graph_window_ = nullptr;
    GraphPlace graph_;
    wxString scratch_;
    ActionRecord before_{};
    ActionGraphMaker graph_maker_;
    TextClipboard* clipboard_ = nullptr;
};

// The working document's action list with the page's (or a panel's) before-image; false when the
// editor has no undo store.
bool with_action_list(ActionRecord& before, const std::function<void(ActionList&)>& work);

}  // namespace zov
