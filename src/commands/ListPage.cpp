/*
 * Gives the two list pages their common controls and short paths to the editor's document, undo
 * store and graph geometry. Document and store are looked up on each call, so a replaced one is
 * picked up at the next. Geometry enters through graph_place_of, is updated per mode by
 * store_view_size and leaves through graph_rect_of. A page has to run lay_out before
 * show_current_key, because lay_out creates the fields that the other fills.
 */
#include "commands/ListPage.h"

#include <algorithm>
#include <utility>

#include <wx/sizer.h>

#include "document/Documents.h"
#include "document/Text.h"
#include "editor/EditorObjects.h"
#include "editor/SystemTextClipboard.h"

namespace zov {

namespace {

TextClipboard& desktop_clipboard() {
    // Made at the first copy or paste that needs it, then shared by the pages until the program
    // ends.
    static SystemTextClipboard clipboard;
    return clipboard;
}

zovButton* button(wxWindow* parent, const char* label, int width, int height) {
    return new zovButton(parent, wxGetTranslation(label), width, height, wxID_ANY);
}

}  // namespace

// Needs an existing document set: the pointer is followed without a test.
AppData& working_document() { return *editor_objects().documents()->A; }

UndoStore* editor_undo() { return editor_objects().undo(); }

bool step_history(bool undo_side) {
    UndoStore* undo = editor_undo();
    if (!undo) return false;
    if (undo_side) undo->undo();
    else undo->redo();
    // Asked after the step, so the answer is about this undo or redo; without a store the result
    // is false and nothing needs refreshing.
    return undo->step_carried_out();
}

GraphPlace graph_place_of(const SettingsRect& rect) {
    // One stored size starts both modes: a rectangle of 300 by 200 gives 300 by 200 for all
    // records and for a single key, until store_view_size separates them.
    return GraphPlace{rect.x, rect.y, rect.width, rect.height, rect.width, rect.height};
}

SettingsRect graph_rect_of(const GraphPlace& place) {
    // The single-key size is not passed on, so it lasts only as long as the page.
    return SettingsRect{place.x, place.y, place.all_width, place.all_height};
}

void store_view_size(GraphPlace& place, bool view_all, const wxSize& size) {
    // view_all must still be the mode the size was seen in; flipping it before this call would
    // file the size under the other mode.
    if (view_all) {
        place.all_width = size.x;
        place.all_height = size.y;
    } else {
        place.single_width = size.x;
        place.single_height = size.y;
    }
}

// ---- the button panel ----

ListComandPanel::ListComandPanel(wxWindow* parent, const Labels& labels)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {
    SetWindowStyle(wxBORDER_RAISED);
    auto* a = new zovPanel(this, wxBORDER_SUNKEN);
    auto* b = new zovPanel(a, wxBORDER_NONE);

    list = button(this, "list", 50, 15);
    graphic = button(this, "graphic", 50, 15);

    // The column on A (100 wide), then the grid on B (48 wide), each in its order.
    const std::pair<zovButton**, const char*> column[] = {
        {&move_up, "move index up"}, {&move_down, "move index down"}, {&remove, "delete"}, {&add_, labels.add},
        {&insert, labels.insert}, {&copy_previous, "copy previous"}, {&assign, "assign to key"}};
    // The table holds addresses of the members because the buttons do not exist yet. This loop
    // fills them, and the sizer loop below reads them back in the same order, so a new column
    // button needs just one more row.
    for (const auto& [member, label] : column) *member = button(a, label, 100, 15);
    const std::pair<zovButton**, const char*> grid_buttons[] = {
        {&first, "first"}, {&last, "last"}, {&previous, labels.previous}, {&next, labels.next},
        {&undo, "undo"}, {&redo, "redo"}};
    for (const auto& [member, label] : grid_buttons) *member = button(b, label, 48, 15);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    bottom->Add(graphic, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    auto* grid = new wxGridSizer(3, 2, 0, 0);
    for (const auto& [member, label] : grid_buttons) grid->Add(*member, 0, wxEXPAND | wxALL, 2);
    b->SetSizer(grid);

    auto* column_box = new wxBoxSizer(wxVERTICAL);
    for (const auto& [member, label] : column) column_box->Add(*member, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
    // The seven buttons take one share each and the grid three, so the grid gets 3 of 10 shares,
    // about one button's height for each of its three rows.
    column_box->Add(b, 3, wxEXPAND | wxALL, 0);
    a->SetSizer(column_box);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(a, 11, wxEXPAND | wxALL, 5);
    box->Add(bottom, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    SetSizer(box);
}

void ListComandPanel::show_states(const RecordButtons& b) {
    const std::pair<zovButton*, bool> states[] = {
        {move_up, b.move_up}, {move_down, b.move_down}, {remove, b.remove}, {insert, b.insert},
        {copy_previous, b.copy_previous}, {assign, b.assign}, {first, b.first}, {last, b.last},
        {previous, b.previous}, {next, b.next}, {undo, b.undo}, {redo, b.redo}};
    // Reads the member pointers as they are now, so it can run only after the constructor has made
    // the buttons.
    for (const auto& [control, on] : states) control->Enable(on);
}

// ---- the page ----

ListPage::ListPage(wxWindow* parent, const SettingsRect& graph_rect)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      graph_(graph_place_of(graph_rect)) {
    SetWindowStyle(wxBORDER_SUNKEN);
}

// The two panels come from the page and must already be its children, since the sizer set here
// places them within this window.
void ListPage::lay_out(wxWindow* buttons, wxWindow* info) {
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
    // Matched to the columns by position; a column added above needs its share here too, or the
    // loop reads past the end. The shares add up to 18: of 900 pixels, "key text" gets 300,
    // "index" 100 and the check box 50, as long as no minimum size interferes.
    const int proportions[] = {1, 2, 3, 4, 6, 1, 1};
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(columns[i].first, 0, wxEXPAND | wxALL, 2);
        column->Add(new zovText(this, columns[i].second, wxBORDER_NONE), 0, wxEXPAND | wxALL, 2);
        key_row->Add(column, proportions[i], wxEXPAND | wxLEFT | wxRIGHT, 2);
    }

    auto* panels = new wxBoxSizer(wxHORIZONTAL);
    panels->Add(buttons, 1, wxEXPAND | wxALL, 2);
    panels->AddSpacer(5);
    panels->Add(info, 2, wxEXPAND | wxALL, 2);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(key_row, 1, wxEXPAND | wxALL, 2);
    box->Add(panels, 16, wxEXPAND | wxALL, 2);
    SetSizer(box);
}

void ListPage::show_current_key() {
    const AppData& a = working_document();
    const std::int32_t k = a.current_key;
    // The upper bound is inclusive: with key_count 3, indexes 0 to 3 pass, while -1 and 4 do not.
    // The smaller of the two limits keeps the index within kMaxKeys even when the count is larger.
    const bool key_exists = k >= 0 && k <= std::min(a.key_count, kMaxKeys);
    // A named object, because the reference below may bind to it and needs it alive until the last
    // field is written.
    const KeyRecord none{};
    const KeyRecord& key = key_exists ? a.keys[static_cast<std::size_t>(k)] : none;
    // The index is shown even when no key stands behind it. ChangeValue sends no text event, so
    // filling the fields does not look like typing to a handler.
    key_index_->ChangeValue(wxString::Format("%d", k));
    key_name_->ChangeValue(field_to_wx(key.name));
    key_text_->ChangeValue(field_to_wx(key.text));
    // Zero-padded to six hex digits: a code of 0x41 reads 000041.
    key_code_->ChangeValue(wxString::Format("%06x", key.key_code));
}

// Decided on each call, so a clipboard set later serves the next copy or paste; the page does not
// delete it.
TextClipboard& ListPage::clipboard() const { return clipboard_ ? *clipboard_ : desktop_clipboard(); }

}  // namespace zov
