/*
 * Runs the action page: it ties the buttons to operations on the document's action list and keeps
 * buttons, key fields, property panel and graph window in step. A click reaches a handler, which
 * runs one ActionList operation through with_list and then calls refresh_page. The page's before_
 * is handed to those operations as the before-image; the property panel keeps a separate one.
 * Undo, redo and adding an action refresh only when they report success.
 */
#include "commands/ActMenue.h"

#include "commands/ActInfoPanel.h"

namespace zov {

// Fixes the list type of with_list, so that callers such as the property panel can pass a plain
// lambda. The record given as before must outlive the call, since it is taken by reference.
bool with_action_list(ActionRecord& before, const std::function<void(ActionList&)>& work) {
    return with_list<ActionList>(before, work);
}

// ---- the button panel ----

ActComandPanel::ActComandPanel(wxWindow* parent)
    : ListComandPanel(parent, Labels{"new action", "insert action", "act -", "act +"}), new_action(add_button()) {
    list->Disable();  // the page has no list view
    update_buttons(true);
}

// Settles the list first and derives the button states from the result, so the buttons match the
// index, count and undo depths after settling.
void ActComandPanel::update_buttons(bool follow) {
    const ListState s = settle_list<ActionList>(follow);
    const ActionButtons b = action_buttons(s.current, s.count, s.undo_depth, s.redo_depth);
    show_states(b);
    new_action->Enable(b.new_action);
    // Has to follow show_states, so that these fixed states win over whatever it set: the list
    // button stays off and the graph button stays on.
    list->Disable();
    graphic->Enable();
}

// ---- the page ----

ActMenue::ActMenue(wxWindow* parent, const SettingsRect& graph_rect) : ListPage(parent, graph_rect) {
    info_ = new ActInfoPanel(this);
    command_ = new ActComandPanel(this);
    lay_out(command_, info_);
    connect();
}

void ActMenue::connect() {
    const std::pair<zovButton*, void (ActMenue::*)(wxCommandEvent&)> handlers[] = {
        {command_->new_action, &ActMenue::on_new_action},
        {command_->remove, &ActMenue::on_delete_action},
        {command_->previous, &ActMenue::on_previous_action},
        {command_->next, &ActMenue::on_next_action},
        {command_->first, &ActMenue::on_first},
        {command_->last, &ActMenue::on_last},
        {command_->move_down, &ActMenue::on_move_down},
        {command_->move_up, &ActMenue::on_move_up},
        {command_->copy_previous, &ActMenue::on_copy_previous},
        {command_->insert, &ActMenue::on_insert_action},
        {command_->assign, &ActMenue::on_assign_to_key},
        {command_->undo, &ActMenue::on_undo},
        {command_->redo, &ActMenue::on_redo},
        {command_->graphic, &ActMenue::on_graph_view},
        {key_plus_, &ActMenue::on_key_plus},
        {key_minus_, &ActMenue::on_key_minus}};
    for (const auto& [control, handler] : handlers) Bind(wxEVT_BUTTON, handler, this, control->GetId());
}

void ActMenue::refresh_page(bool follow) {
    // Settling the index needs no before-image, so a throwaway record is passed and before_ keeps
    // its contents.
    ActionRecord unused{};
    with_action_list(unused, [](ActionList& l) { l.settle_current(); });
    // The key fields show the key before the buttons' step may make the action's key current.
    show_current_key();
    command_->update_buttons(follow);
    // Comes after the buttons' step, which settles the list once more; the panel then shows the
    // action that step left current.
    info_->refresh();
    if (graph_open_ && graph_window_) graph_window_->update_buttons();
}

// Passes follow as false, like the key plus and minus buttons: here the user moves by key, and the
// refresh should not lead the key back to the action's.
void ActMenue::select_action_of_key() {
    const bool checked = check_->IsChecked();
    with_action_list(before_, [checked](ActionList& l) { l.select_action_of_key(checked); });
    refresh_page(false);
}

// Uses the page's before_, so the caller must have put the unchanged record there first.
void ActMenue::record_action_undo() {
    with_action_list(before_, [](ActionList& l) { l.record_undo(); });
}

// Leaves the refresh to the caller, unlike on_insert_action, which does both.
void ActMenue::insert_action() {
    with_action_list(before_, [](ActionList& l) { l.insert(); });
}

void ActMenue::on_copy(wxCommandEvent& /*event*/) { copy_record<ActionList>(before_); }

void ActMenue::on_paste(wxCommandEvent& /*event*/) {
    paste_record<ActionList>(before_);
    refresh_page(true);
}

namespace {

// One list operation of a button, then the page refreshed.
template <class Op>
void run(ActMenue& page, ActionRecord& before, Op op, bool follow = true) {
    with_list<ActionList>(before, op);
    page.refresh_page(follow);
}

}  // namespace

void ActMenue::on_delete_action(wxCommandEvent&) { run(*this, before_, [](ActionList& l) { l.remove(); }); }
void ActMenue::on_next_action(wxCommandEvent&) { run(*this, before_, [](ActionList& l) { l.next(); }); }
void ActMenue::on_previous_action(wxCommandEvent&) { run(*this, before_, [](ActionList& l) { l.previous(); }); }
void ActMenue::on_move_up(wxCommandEvent&) { run(*this, before_, [](ActionList& l) { l.move_up(); }); }
void ActMenue::on_move_down(wxCommandEvent&) { run(*this, before_, [](ActionList& l) { l.move_down(); }); }
void ActMenue::on_insert_action(wxCommandEvent&) { run(*this, before_, [](ActionList& l) { l.insert(); }); }
void ActMenue::on_copy_previous(wxCommandEvent&) { run(*this, before_, [](ActionList& l) { l.copy_previous(); }); }
void ActMenue::on_assign_to_key(wxCommandEvent&) { run(*this, before_, [](ActionList& l) { l.assign_to_key(); }); }
void ActMenue::on_first(wxCommandEvent&) { run(*this, before_, [](ActionList& l) { l.first(); }); }
void ActMenue::on_last(wxCommandEvent&) { run(*this, before_, [](ActionList& l) { l.last(); }); }
void ActMenue::on_key_plus(wxCommandEvent&) { run(*this, before_, [](ActionList& l) { l.key_plus(); }, false); }
void ActMenue::on_key_minus(wxCommandEvent&) { run(*this, before_, [](ActionList& l) { l.key_minus(); }, false); }

void ActMenue::on_new_action(wxCommandEvent&) {
    bool added = false;
    // The flag is captured by reference and read straight after, so the work has to run before
    // with_action_list returns. If it does not run, the flag stays false and the page is left
    // alone.
    with_action_list(before_, [&](ActionList& l) { added = l.add_new(); });
    if (added) refresh_page(true);  // a full list: nothing at all
}

// True steps back and false, in on_redo, steps forward; a false result means there is nothing to
// redraw.
void ActMenue::on_undo(wxCommandEvent&) {
    if (step_history(true)) refresh_page(true);
}

void ActMenue::on_redo(wxCommandEvent&) {
    if (step_history(false)) refresh_page(true);
}

void ActMenue::on_graph_view(wxCommandEvent&) {
    toggle_graph(*this, graph_maker_, "Action Graphik View", graph_window_, &ActionGraphWindow::update_buttons);
}

}  // namespace zov
