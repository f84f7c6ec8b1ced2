/*
 * Turns button presses and popup entries of the command page into operations on the working
 * document's command list and then redraws what depends on it. A handler runs its operation
 * through with_list or a sibling helper, handing over before_, the before-image they all share,
 * and then calls refresh_page. That settles the current index and the buttons first, and then
 * updates the key fields, the properties panel and an open graph. The two view buttons work as
 * toggles on windows that the settable makers supply.
 */
#include "commands/CommandPages.h"
#include "commands/GraphViews.h"

#include <utility>

#include <wx/intl.h>

#include "commands/ComInfoPanel.h"
#include "editor/EditorObjects.h"
#include "engine/RunHost.h"

namespace zov {

bool with_command_list(CommandRecord& before, const std::function<void(CommandList&)>& work) {
    return with_list<CommandList>(before, work);
}

// ---- the button panel ----

ComComandPanel::ComComandPanel(wxWindow* parent)
    : ListComandPanel(parent, Labels{"new comand", "insert comand", "com -", "com +"}), new_command(add_button()) {
    update_buttons(true);
}

// The list is settled before the rule is asked, because settling can change the current index on
// which the button states depend.
void ComComandPanel::update_buttons(bool follow) {
    const ListState s = settle_list<CommandList>(follow);
    const CommandButtons b = command_buttons(s.current, s.count, s.undo_depth, s.redo_depth);
    show_states(b);
    // The shared panel knows nothing of these three flags, which CommandButtons adds to its base,
    // so they are applied here.
    for (const auto& [control, on] : {std::pair{new_command, b.new_command}, {list, b.list}, {graphic, b.graphic}})
        control->Enable(on);
}

// ---- the page ----

ComMenue::ComMenue(wxWindow* parent, const SettingsRect& graph_rect) : ListPage(parent, graph_rect) {
    // Both panels must exist before lay_out places them and before connect reads the identifiers
    // of their buttons.
    info_ = new ComInfoPanel(this);
    command_ = new ComComandPanel(this);
    lay_out(command_, info_);
    connect();
}

// The buttons sit on the child panel, but wxWidgets passes button events up to the parent windows,
// so the page can bind them all on itself, told apart by control identifier. A new button needs a
// row in this table.
void ComMenue::connect() {
    const std::pair<zovButton*, void (ComMenue::*)(wxCommandEvent&)> handlers[] = {
        {command_->list, &ComMenue::on_list_view},
        {command_->graphic, &ComMenue::on_graph_view},
        {command_->move_up, &ComMenue::on_move_up},
        {command_->move_down, &ComMenue::on_move_down},
        {command_->remove, &ComMenue::on_delete_command},
        {command_->new_command, &ComMenue::on_new_command},
        {command_->insert, &ComMenue::on_insert_command},
        {command_->copy_previous, &ComMenue::on_copy_previous},
        {command_->assign, &ComMenue::on_assign_to_key},
        {command_->first, &ComMenue::on_first_command},
        {command_->last, &ComMenue::on_last_command},
        {command_->previous, &ComMenue::on_previous_command},
        {command_->next, &ComMenue::on_next_command},
        {command_->undo, &ComMenue::on_undo},
        {command_->redo, &ComMenue::on_redo},
        {key_plus_, &ComMenue::on_next_key},
        {key_minus_, &ComMenue::on_previous_key}};
    for (const auto& [control, handler] : handlers) Bind(wxEVT_BUTTON, handler, this, control->GetId());
}

void ComMenue::refresh_page(bool follow) {
    // The buttons' step may make the command's key current; the key fields show the key it leaves.
    command_->update_buttons(follow);
    show_current_key();
    info_->refresh();
    // A graph that closes itself clears graph_open_ while graph_window_ may still hold the old
    // pointer, so the flag has to be tested as well.
    if (graph_open_ && graph_window_) graph_window_->update();
}

// The box's state is read first and captured by value. The refresh does not follow, so the key
// just clicked stays current even when the chosen command belongs to another one.
void ComMenue::select_command_of_key() {
    const bool ticked = check_->IsChecked();
    with_command_list(before_, [ticked](CommandList& l) { l.select_command_of_key(ticked); });
    refresh_page(false);
}

// This and insert_command work on the list alone; the page shows their effect only after a
// refresh_page.
void ComMenue::record_command_undo() {
    with_command_list(before_, [](CommandList& l) { l.record_undo(); });
}

void ComMenue::insert_command() {
    with_command_list(before_, [](CommandList& l) { l.insert(); });
}

namespace {

// One list operation of a button, then the page refreshed.
template <class Op>
void run(ComMenue& page, CommandRecord& before, Op op, bool follow = true) {
    // The operation comes first, so the refresh sees the new list and the new index.
    with_list<CommandList>(before, op);
    page.refresh_page(follow);
}

}  // namespace

// The work function returns nothing, so the result of add_new comes out through the captured flag.
// It stays false if the work is never run, and then the page is not refreshed either.
void ComMenue::on_new_command(wxCommandEvent&) {
    bool added = false;
    with_command_list(before_, [&](CommandList& l) { added = l.add_new(); });
    if (added) refresh_page(true);  // a full list: nothing at all
}

void ComMenue::on_insert_command(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.insert(); }); }
void ComMenue::on_delete_command(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.remove(); }); }
void ComMenue::on_move_down(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.move_down(); }); }
void ComMenue::on_move_up(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.move_up(); }); }
void ComMenue::on_copy_previous(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.copy_previous(); }); }
void ComMenue::on_assign_to_key(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.assign_to_key(); }); }
void ComMenue::on_first_command(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.first(); }); }
void ComMenue::on_last_command(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.last(); }); }
void ComMenue::on_previous_command(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.previous(); }); }
void ComMenue::on_next_command(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.next(); }); }
// Stepping through the keys passes false: with follow, the refresh could make the current
// command's key current again and cancel the step.
void ComMenue::on_next_key(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.key_plus(); }, false); }
void ComMenue::on_previous_key(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.key_minus(); }, false); }

// The argument picks the direction, true for undo and false for redo; the page is refreshed only
// if a step was made.
void ComMenue::on_undo(wxCommandEvent&) {
    if (step_history(true)) refresh_page(true);
}

void ComMenue::on_redo(wxCommandEvent&) {
    if (step_history(false)) refresh_page(true);
}

void ComMenue::on_copy(wxCommandEvent&) { copy_record<CommandList>(before_); }

void ComMenue::on_paste(wxCommandEvent&) {
    paste_record<CommandList>(before_);
    refresh_page(true);
}

void ComMenue::on_open_file(wxCommandEvent&) {
    // '\' read as '/' and a relative name against the working folder; only an existing file
    const wxString path = command_open_file_path(working_document());
    AppFileReader* files = editor_objects().files;
    if (path.empty() || !files) return;
    files->load_program(path);
    refresh_page(true);
}

void ComMenue::on_list_view(wxCommandEvent&) {
    if (list_open_) {
        // Flag and pointer are both reset here, so the next press makes a new window instead of
        // using the destroyed one.
        list_open_ = false;
        if (list_window_) list_window_->destroy();
        list_window_ = nullptr;
        return;
    }
    if (!listing_maker_) return;
    // The maker receives list_open_ by reference and the window keeps it up to date, so this
    // function never sets it to true itself. A leftover pointer from a listing that closed itself
    // is overwritten here.
    list_window_ = listing_maker_(*this, wxGetTranslation("Comand Listing View"), list_open_);
    if (!list_window_) return;
    // The listing has no geometry of its own and opens with the size and position stored for the
    // graph.
    list_window_->set_frame_size(graph_.all_width, graph_.all_height);
    list_window_->move_to(graph_.x, graph_.y);
    list_window_->show();
    list_window_->update();
}

void ComMenue::on_graph_view(wxCommandEvent&) {
    toggle_graph(*this, graph_maker_, "Comand Graphik View", graph_window_, &CommandViewWindow::update);
}

}  // namespace zov
