#include "commands/CommandPages.h"
#include "commands/GraphViews.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/sizer.h>

#include "commands/ComInfoPanel.h"
#include "document/Documents.h"
#include "document/Text.h"
#include "editor/ClipboardPort.h"
#include "editor/EditorObjects.h"
#include "editor/SystemTextClipboard.h"
#include "engine/RunHost.h"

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

// Undo or redo through the editor's store; true when the page is to be refreshed.
bool step_history(bool undo_side) {
    UndoStore* undo = editor_objects().undo();
    if (!undo) return false;
    if (undo_side) undo->undo();
    else undo->redo();
    return undo->step_carried_out();
}

}  // namespace

GraphPlace graph_place_of(const SettingsRect& rect) {
    return GraphPlace{rect.x, rect.y, rect.width, rect.height, rect.width, rect.height};
}

SettingsRect graph_rect_of(const GraphPlace& place) {
    return SettingsRect{place.x, place.y, place.all_width, place.all_height};
}

bool with_command_list(CommandRecord& before, const std::function<void(CommandList&)>& work) {
    UndoStore* undo = editor_objects().undo();
    if (!undo) return false;
    CommandList list(doc_A(), *undo, before);
    work(list);
    return true;
}

// ---- the button panel ----

ComComandPanel::ComComandPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {
    SetWindowStyle(wxBORDER_RAISED);
    auto* a = new zovPanel(this, wxBORDER_SUNKEN);
    auto* b = new zovPanel(a, wxBORDER_NONE);

    list = button(this, "list", 50, 15);
    graphic = button(this, "graphic", 50, 15);

    move_up = button(a, "move index up", 100, 15);
    move_down = button(a, "move index down", 100, 15);
    remove = button(a, "delete", 100, 15);
    new_command = button(a, "new comand", 100, 15);
    insert = button(a, "insert comand", 100, 15);
    copy_previous = button(a, "copy previous", 100, 15);
    assign = button(a, "assign to key", 100, 15);

    first = button(b, "first", 48, 15);
    last = button(b, "last", 48, 15);
    previous = button(b, "com -", 48, 15);
    next = button(b, "com +", 48, 15);
    undo = button(b, "undo", 48, 15);
    redo = button(b, "redo", 48, 15);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    bottom->Add(graphic, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    auto* grid = new wxGridSizer(3, 2, 0, 0);
    for (zovButton* x : {first, last, previous, next, undo, redo}) grid->Add(x, 0, wxEXPAND | wxALL, 2);
    b->SetSizer(grid);

    auto* column = new wxBoxSizer(wxVERTICAL);
    for (zovButton* x : {move_up, move_down, remove, new_command, insert, copy_previous, assign})
        column->Add(x, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
    column->Add(b, 3, wxEXPAND | wxALL, 0);
    a->SetSizer(column);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(a, 11, wxEXPAND | wxALL, 5);
    box->Add(bottom, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    SetSizer(box);

    update_buttons(true);
}

void ComComandPanel::update_buttons(bool follow) {
    std::int32_t undo_depth = 0;
    std::int32_t redo_depth = 0;
    if (UndoStore* u = editor_objects().undo()) {
        undo_depth = u->undo_steps();
        redo_depth = u->redo_steps();
    }
    CommandRecord unused{};
    with_command_list(unused, [&](CommandList& l) {
        l.settle_current();
        l.follow_command_key(follow);
    });
    const AppData& a = doc_A();
    const CommandButtons b = command_buttons(a.current_command, a.command_count, undo_depth, redo_depth);
    const std::pair<zovButton*, bool> states[] = {
        {list, b.list},         {graphic, b.graphic},   {move_up, b.move_up},
        {move_down, b.move_down}, {remove, b.remove},   {new_command, b.new_command},
        {insert, b.insert},     {copy_previous, b.copy_previous}, {assign, b.assign},
        {first, b.first},       {last, b.last},         {previous, b.previous},
        {next, b.next},         {undo, b.undo},         {redo, b.redo}};
    for (const auto& [control, on] : states) control->Enable(on);
}

// ---- the page ----

ComMenue::ComMenue(wxWindow* parent, const SettingsRect& graph_rect)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      graph_(graph_place_of(graph_rect)) {
    SetWindowStyle(wxBORDER_SUNKEN);
    info_ = new ComInfoPanel(this);
    command_ = new ComComandPanel(this);

    check_ = new wxCheckBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "check");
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

TextClipboard& ComMenue::clipboard() const { return clipboard_ ? *clipboard_ : desktop_clipboard(); }

void ComMenue::show_current_key() {
    const AppData& a = doc_A();
    const std::int32_t k = a.current_key;
    const bool key_exists = k >= 0 && k <= std::min(a.key_count, kMaxKeys);
    const KeyRecord none{};
    const KeyRecord& key = key_exists ? a.keys[static_cast<std::size_t>(k)] : none;
    key_index_->ChangeValue(wxString::Format("%d", k));
    key_name_->ChangeValue(field_to_wx(key.name));
    key_text_->ChangeValue(field_to_wx(key.text));
    key_code_->ChangeValue(wxString::Format("%06x", key.key_code));
}

void ComMenue::refresh_page(bool follow) {
    // The buttons' step may make the command's key current; the key fields show the key it leaves.
    command_->update_buttons(follow);
    show_current_key();
    info_->refresh();
    if (graph_open_ && graph_window_) graph_window_->update();
}

void ComMenue::select_command_of_key() {
    const bool ticked = check_->IsChecked();
    with_command_list(before_, [ticked](CommandList& l) { l.select_command_of_key(ticked); });
    refresh_page(false);
}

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
    with_command_list(before, op);
    page.refresh_page(follow);
}

}  // namespace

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
void ComMenue::on_next_key(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.key_plus(); }, false); }
void ComMenue::on_previous_key(wxCommandEvent&) { run(*this, before_, [](CommandList& l) { l.key_minus(); }, false); }

void ComMenue::on_undo(wxCommandEvent&) {
    if (step_history(true)) refresh_page(true);
}

void ComMenue::on_redo(wxCommandEvent&) {
    if (step_history(false)) refresh_page(true);
}

void ComMenue::on_copy(wxCommandEvent&) {
    std::string line;
    bool copied = false;
    with_command_list(before_, [&](CommandList& l) { copied = l.copy_line(line); });
    if (copied) put_record_text(clipboard(), line);
}

void ComMenue::on_paste(wxCommandEvent&) {
    if (const std::optional<std::string> text = take_record_text(clipboard()))
        with_command_list(before_, [&](CommandList& l) { l.paste_line(*text); });
    refresh_page(true);
}

void ComMenue::on_open_file(wxCommandEvent&) {
    // '\' read as '/' and a relative name against the working folder; only an existing file
    const wxString path = command_open_file_path(doc_A());
    AppFileReader* files = editor_objects().files;
    if (path.empty() || !files) return;
    files->load_program(path);
    refresh_page(true);
}

void ComMenue::on_list_view(wxCommandEvent&) {
    if (list_open_) {
        list_open_ = false;
        if (list_window_) list_window_->destroy();
        list_window_ = nullptr;
        return;
    }
    if (!listing_maker_) return;
    list_window_ = listing_maker_(*this, wxGetTranslation("Comand Listing View"), list_open_);
    if (!list_window_) return;
    list_window_->set_frame_size(graph_.all_width, graph_.all_height);
    list_window_->move_to(graph_.x, graph_.y);
    list_window_->show();
    list_window_->update();
}

void ComMenue::on_graph_view(wxCommandEvent&) {
    if (!graph_open_) {
        if (!graph_maker_) return;
        graph_window_ = graph_maker_(*this, wxGetTranslation("Comand Graphik View"), graph_open_, view_all_);
        if (!graph_window_) return;
        graph_window_->move_to(graph_.x, graph_.y);
        if (view_all_) graph_window_->set_frame_size(graph_.all_width, graph_.all_height);
        else graph_window_->set_frame_size(graph_.single_width, graph_.single_height);
        graph_window_->show();
        graph_window_->update();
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
