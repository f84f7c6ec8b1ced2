#include "commands/ActMenue.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include "commands/ActInfoPanel.h"
#include "document/Documents.h"
#include "document/Text.h"
#include "editor/ClipboardPort.h"
#include "editor/EditorObjects.h"
#include "editor/SystemTextClipboard.h"

namespace zov {

namespace {

AppData& doc_A() { return *editor_objects().documents()->A; }

TextClipboard& desktop_clipboard() {
    static SystemTextClipboard clipboard;
    return clipboard;
}

zovButton* button(wxWindow* parent, const char* label, int width, int height) {
    return new zovButton(parent, wxGetTranslation(label), width, height, wxID_ANY);
}

}  // namespace

bool with_action_list(ActionRecord& before, const std::function<void(ActionList&)>& work) {
    UndoStore* undo = editor_objects().undo();
    if (!undo) return false;
    ActionList list(doc_A(), *undo, before);
    work(list);
    return true;
}

// ---- the button panel ----

ActComandPanel::ActComandPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {
    SetWindowStyle(wxBORDER_RAISED);
    auto* a = new zovPanel(this, wxBORDER_SUNKEN);
    auto* b = new zovPanel(a, wxBORDER_NONE);

    list = button(this, "list", 50, 15);
    graphic = button(this, "graphic", 50, 15);
    list->Disable();  // the page has no list view

    move_up = button(a, "move index up", 100, 15);
    move_down = button(a, "move index down", 100, 15);
    remove = button(a, "delete", 100, 15);
    new_action = button(a, "new action", 100, 15);
    insert = button(a, "insert action", 100, 15);
    copy_previous = button(a, "copy previous", 100, 15);
    assign = button(a, "assign to key", 100, 15);

    first = button(b, "first", 48, 15);
    last = button(b, "last", 48, 15);
    previous = button(b, "act -", 48, 15);
    next = button(b, "act +", 48, 15);
    undo = button(b, "undo", 48, 15);
    redo = button(b, "redo", 48, 15);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    bottom->Add(graphic, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    auto* grid = new wxGridSizer(3, 2, 0, 0);
    for (zovButton* x : {first, last, previous, next, undo, redo}) grid->Add(x, 0, wxEXPAND | wxALL, 2);
    b->SetSizer(grid);

    auto* column = new wxBoxSizer(wxVERTICAL);
    for (zovButton* x : {move_up, move_down, remove, new_action, insert, copy_previous, assign})
        column->Add(x, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
    column->Add(b, 3, wxEXPAND | wxALL, 0);
    a->SetSizer(column);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(a, 11, wxEXPAND | wxALL, 5);
    box->Add(bottom, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    SetSizer(box);

    update_buttons(true);
}

void ActComandPanel::update_buttons(bool follow) {
    std::int32_t undo_depth = 0;
    std::int32_t redo_depth = 0;
    if (UndoStore* u = editor_objects().undo()) {
        undo_depth = u->undo_steps();
        redo_depth = u->redo_steps();
    }
    ActionRecord unused{};
    with_action_list(unused, [&](ActionList& l) {
        l.settle_current();
        l.follow_action_key(follow);
    });
    const AppData& a = doc_A();
    const ActionButtons b = action_buttons(a.current_action, a.action_count, undo_depth, redo_depth);
    const std::pair<zovButton*, bool> states[] = {
        {new_action, b.new_action}, {remove, b.remove},   {previous, b.previous},   {next, b.next},
        {first, b.first},           {last, b.last},       {move_down, b.move_down}, {move_up, b.move_up},
        {copy_previous, b.copy_previous}, {insert, b.insert}, {assign, b.assign},   {undo, b.undo},
        {redo, b.redo}};
    for (const auto& [control, on] : states) control->Enable(on);
    list->Disable();
    graphic->Enable();
}

// ---- the page ----

ActMenue::ActMenue(wxWindow* parent, const SettingsRect& graph_rect)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      graph_(graph_place_of(graph_rect)) {
    SetWindowStyle(wxBORDER_SUNKEN);
    info_ = new ActInfoPanel(this);
    command_ = new ActComandPanel(this);

    check_ = new wxCheckBox(this, wxID_ANY, wxString());
    check_->SetMinSize(wxSize(20, 20));
    const long centred = wxTE_CENTRE;
    key_index_ = new zovTextCtrl(this, 20, 20, wxID_ANY, centred);
    key_code_ = new zovTextCtrl(this, 30, 20, wxID_ANY, centred);
    key_name_ = new zovTextCtrl(this, 40, 20, wxID_ANY, centred);
    key_text_ = new zovTextCtrl(this, 60, 20, wxID_ANY, centred);
    key_plus_ = new zovButton(this, "+", 20, 20, wxID_ANY);
    key_minus_ = new zovButton(this, "-", 20, 20, wxID_ANY);

    auto* key_row = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<wxWindow*, wxString> columns[] = {
        {check_, " "},
        {key_index_, wxGetTranslation("index")},
        {key_code_, wxGetTranslation("key code")},
        {key_name_, wxGetTranslation("key name")},
        {key_text_, wxGetTranslation("key text")},
        {key_plus_, " "},
        {key_minus_, " "}};
    const int proportions[] = {1, 2, 3, 4, 6, 1, 1};
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(columns[i].first, 0, wxEXPAND | wxALL, 2);
        column->Add(new zovText(this, columns[i].second, wxBORDER_NONE), 0, wxEXPAND | wxALL, 2);
        key_row->Add(column, proportions[i], wxEXPAND | wxLEFT | wxRIGHT, 2);
    }

    auto* panels = new wxBoxSizer(wxHORIZONTAL);
    panels->Add(command_, 1, wxEXPAND | wxALL, 2);
    panels->AddSpacer(5);
    panels->Add(info_, 2, wxEXPAND | wxALL, 2);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(key_row, 1, wxEXPAND | wxALL, 2);
    box->Add(panels, 16, wxEXPAND | wxALL, 2);
    SetSizer(box);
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

TextClipboard& ActMenue::clipboard() const { return clipboard_ ? *clipboard_ : desktop_clipboard(); }

void ActMenue::refresh_page(bool follow) {
    ActionRecord unused{};
    with_action_list(unused, [](ActionList& l) { l.settle_current(); });
    const AppData& a = doc_A();
    const std::int32_t k = a.current_key;
    const bool key_exists = k >= 0 && k <= std::min(a.key_count, kMaxKeys);
    const KeyRecord none{};
    const KeyRecord& key = key_exists ? a.keys[static_cast<std::size_t>(k)] : none;
    key_index_->ChangeValue(wxString::Format("%d", k));
    key_name_->ChangeValue(field_to_wx(key.name));
    key_text_->ChangeValue(field_to_wx(key.text));
    key_code_->ChangeValue(wxString::Format("%06x", key.key_code));
    command_->update_buttons(follow);
    info_->refresh();
    if (graph_open_ && graph_window_) graph_window_->update_buttons();
}

void ActMenue::select_action_of_key() {
    const bool checked = check_->IsChecked();
    with_action_list(before_, [checked](ActionList& l) { l.select_action_of_key(checked); });
    refresh_page(false);
}

void ActMenue::record_action_undo() {
    with_action_list(before_, [](ActionList& l) { l.record_undo(); });
}

void ActMenue::insert_action() {
    with_action_list(before_, [](ActionList& l) { l.insert(); });
}

void ActMenue::on_copy(wxCommandEvent& /*event*/) {
    std::string line;
    bool copied = false;
    with_action_list(before_, [&](ActionList& l) { copied = l.copy_line(line); });
    if (copied) put_record_text(clipboard(), line);
}

void ActMenue::on_paste(wxCommandEvent& /*event*/) {
    if (const std::optional<std::string> text = take_record_text(clipboard()))
        with_action_list(before_, [&](ActionList& l) { l.paste_line(*text); });
    refresh_page(true);
}

namespace {

// One list operation of a button, then the page refreshed.
template <class Op>
void run(ActMenue& page, ActionRecord& before, Op op, bool follow = true) {
    with_action_list(before, op);
    page.refresh_page(follow);
}

// Undo or redo through the editor's store; true when the page is to be refreshed.
bool step_history(bool undo_side) {
    UndoStore* undo = editor_objects().undo();
    if (!undo) return false;
    if (undo_side) undo->undo();
    else undo->redo();
    return undo->step_carried_out();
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
    with_action_list(before_, [&](ActionList& l) { added = l.add_new(); });
    if (added) refresh_page(true);  // a full list: nothing at all
}

void ActMenue::on_undo(wxCommandEvent&) {
    if (step_history(true)) refresh_page(true);
}

void ActMenue::on_redo(wxCommandEvent&) {
    if (step_history(false)) refresh_page(true);
}

void ActMenue::on_graph_view(wxCommandEvent&) {
    if (!graph_open_) {
        if (!graph_maker_) return;
        graph_window_ = graph_maker_(*this, wxGetTranslation("Action Graphik View"), graph_open_, view_all_);
        if (!graph_window_) return;
        graph_window_->move_to(graph_.x, graph_.y);
        if (view_all_) graph_window_->set_frame_size(graph_.all_width, graph_.all_height);
        else graph_window_->set_frame_size(graph_.single_width, graph_.single_height);
        graph_window_->show();
        graph_window_->update_buttons();
        return;
    }
    graph_open_ = false;
    if (graph_window_) {
        const wxSize size = graph_window_->frame_size();
        const wxPoint at = graph_window_->frame_position();
        if (view_all_) {
            graph_.all_width = size.x;
            graph_.all_height = size.y;
        } else {
            graph_.single_width = size.x;
            graph_.single_height = size.y;
        }
        graph_.x = at.x;
        graph_.y = at.y;
        graph_window_->destroy();
    }
    graph_window_ = nullptr;
}

}  // namespace zov
