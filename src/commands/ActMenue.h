// The action page ("act") of the editor's notebook: the button panel with the list operations, the
// properties panel of the current action, the follow-key box with the current key's fields and the key
// "+" and "-", and the graph window's flags and geometry. The list operations themselves are the
// display-free ActionList; the page joins them to the buttons, the drawing window's action popup and
// the clipboard, and refreshes.
#pragma once

#include <functional>

#include "commands/ActionList.h"
#include "commands/GraphWindow.h"
#include "commands/ListPage.h"

namespace zov {

class ActInfoPanel;

// The action graph window as the page drives it.
using ActionGraphWindow = GraphWindow;

class ActMenue;
// Makes the graph window for the page under the title; it sets graph_open and reads view_all.
using ActionGraphMaker =
    std::function<ActionGraphWindow*(ActMenue& page, const wxString& title, bool& graph_open, bool& view_all)>;

class ActComandPanel : public ListComandPanel {
public:
    explicit ActComandPanel(wxWindow* parent);

    // Settles the current index, with follow makes the current action's key current, and enables
    // the buttons by the rule of action_buttons.
    void update_buttons(bool follow);

    zovButton* new_action;
};

class ActMenue : public ListPage {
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

    ActComandPanel* command_panel() const { return command_; }
    ActInfoPanel* info_panel() const { return info_; }

    // Who makes the graph window; without one "graphic" opens nothing.
    void set_graph_maker(ActionGraphMaker maker) { graph_maker_ = std::move(maker); }

private:
    void connect();

    ActInfoPanel* info_;
    ActComandPanel* command_;
    ActionGraphWindow* graph_window_ = nullptr;
    ActionRecord before_{};
    ActionGraphMaker graph_maker_;
};

// The working document's action list with the page's (or a panel's) before-image; false when the
// editor has no undo store.
bool with_action_list(ActionRecord& before, const std::function<void(ActionList&)>& work);

}  // namespace zov
