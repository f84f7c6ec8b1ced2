#include "commands/CommandPages.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/sizer.h>

#include "document/Documents.h"
#include "editor/EditDrawWin.h"
#include "editor/EditorObjects.h"

namespace zov {

namespace {

const wxColour kPanelGrey(191, 191, 191);

AppData& doc_A() { return *editor_objects().documents()->A; }

void redraw() {
    if (EditDrawWin* d = editor_objects().edit_drawing()) d->redraw_all();
}

std::uint32_t current_key_code(const AppData& a) {
    if (a.current_key < 1 || a.current_key > std::min(a.key_count, kMaxKeys)) return 0;
    return a.keys[static_cast<std::size_t>(a.current_key)].key_code & KeyCode::kIdentityMask;
}

// Undo or redo through the editor's store; true when the page is to be refreshed.
bool step_history(bool undo_side) {
    UndoStore* undo = editor_objects().undo();
    if (!undo) return false;
    if (undo_side) undo->undo();
    else undo->redo();
    return undo->step_carried_out();
}

wxCheckBox* make_check(wxPanel* page) {
    auto* check = new wxCheckBox(page, wxID_ANY, wxGetTranslation("check"), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "check");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(check, 0, wxALL, 5);
    page->SetSizer(sizer);
    return check;
}

}  // namespace

int first_command_of_key(const AppData& a, std::uint32_t key_code) {
    const int count = std::clamp(a.command_count, 0, kMaxCommands);
    for (int i = 1; i <= count; ++i)
        if ((a.commands[static_cast<std::size_t>(i)].key_code & KeyCode::kIdentityMask) == key_code) return i;
    return count + 1;
}

GraphPlace graph_place_of(const SettingsRect& rect) {
    return GraphPlace{rect.x, rect.y, rect.width, rect.height, rect.width, rect.height};
}

SettingsRect graph_rect_of(const GraphPlace& place) {
    return SettingsRect{place.x, place.y, place.all_width, place.all_height};
}

ComMenue::ComMenue(wxWindow* parent, const SettingsRect& graph_rect)
    : wxPanel(parent, wxID_ANY), graph_(graph_place_of(graph_rect)) {
    SetBackgroundColour(kPanelGrey);
    check_ = make_check(this);
}

void ComMenue::refresh_page(bool /*follow*/) { redraw(); }

void ComMenue::select_command_of_key() {
    if (check_->IsChecked()) {
        AppData& a = doc_A();
        a.current_command = first_command_of_key(a, current_key_code(a));
    }
    refresh_page(true);
}

void ComMenue::on_undo(wxCommandEvent& /*event*/) {
    if (step_history(true)) refresh_page(true);
}

void ComMenue::on_redo(wxCommandEvent& /*event*/) {
    if (step_history(false)) refresh_page(true);
}

}  // namespace zov
