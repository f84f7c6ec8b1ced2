/*
 * Builds the command panel for one kind of element list and enables its buttons to suit the state
 * of that list. The base class does the work: its constructor lays out a caption, a column of wide
 * buttons and a grid of small ones, records each button under its ListButton value, then calls
 * update_buttons(). The window, key and object panels differ only in the page kind and the labels
 * they pass in.
 */
#include "pages/ElementComandPanels.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "document/Documents.h"
#include "editor/ElementLists.h"
#include "editor/EditorObjects.h"
#include "ZovClasses/zovWidgets.h"

namespace zov {

namespace {

// Current index and count of document A's list of a kind.
std::pair<std::int32_t, std::int32_t> list_state(const AppData& a, EditorPage kind) {
    // Pages without such a list report index 0 of 0 elements.
    switch (kind) {
        case EditorPage::Win: return {a.current_window, a.window_count};
        case EditorPage::Key: return {a.current_key, a.key_count};
        case EditorPage::Obj: return {a.current_object, a.object_count};
        default: return {0, 0};
    }
}

wxStaticText* caption(wxWindow* parent, const wxString& text, long style) {
    auto* t = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxSize(100, 20),
                               wxALIGN_CENTRE_HORIZONTAL | style, "staticText");
    // The minimum size stops the sizer from shrinking the caption below 100 by 20 when its text is
    // shorter.
    t->SetMinSize(wxSize(100, 20));
    return t;
}

}  // namespace

ElementComandPanel::ElementComandPanel(wxWindow* parent, EditorPage kind, const ListPanelTexts& texts)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_RAISED | wxTAB_TRAVERSAL, "panel"),
      kind_(kind) {
    SetBackgroundColour(panel_grey());
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(caption(this, wxGetTranslation(texts.caption), wxBORDER_SUNKEN), 1, wxEXPAND | wxALL, 5);

    auto* inner = new zovPanel(this, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    auto* inner_column = new wxBoxSizer(wxVERTICAL);
    inner_column->Add(caption(inner, wxGetTranslation("Commands"), 0), 0, wxALIGN_CENTER_HORIZONTAL);

    // The owner must be the window whose sizer will hold the button: inner for the wide ones,
    // grid_panel for the small ones. The parent window deletes the button; buttons_ merely points
    // to it.
    const auto make = [this](wxWindow* owner, ListButton b, const char* label, int width) {
        auto* button = new zovButton(owner, wxGetTranslation(label), width, 20, wxID_ANY);
        buttons_[static_cast<std::size_t>(b)] = button;
        return button;
    };
    const std::pair<ListButton, const char*> wide[] = {
        {ListButton::MoveDown, "move index down"}, {ListButton::MoveUp, "move index up"},
        {ListButton::Refresh, "refresh"},          {ListButton::Delete, "delete"},
        {ListButton::New, texts.new_label},        {ListButton::CopyPrevious, "copy previous"},
        {ListButton::Insert, texts.insert_label},  {ListButton::ToggleSelection, "togle selection"},
    };
    for (const auto& [b, label] : wide)
        inner_column->Add(make(inner, b, label, 100), 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);

    auto* grid_panel = new zovPanel(inner, wxBORDER_NONE);
    auto* grid = new wxGridSizer(3, 2, 0, 0);
    const std::pair<ListButton, const char*> small[] = {
        {ListButton::First, "first"},           {ListButton::Last, "last"},
        {ListButton::Previous, texts.minus_label}, {ListButton::Next, texts.plus_label},
        {ListButton::Undo, "undo"},             {ListButton::Redo, "redo"},
    };
    for (const auto& [b, label] : small) {
        // Only the bottom row gets a lower border; above it, the top border of the next row
        // already makes the 4 pixel gap.
        const bool bottom = b == ListButton::Undo || b == ListButton::Redo;
        grid->Add(make(grid_panel, b, label, 48), 1, wxEXPAND | (bottom ? wxALL : (wxLEFT | wxRIGHT | wxTOP)), 4);
    }
    grid_panel->SetSizer(grid);
    // Three shares for three grid rows, against one share for each wide button, keep the row
    // heights about even as the panel grows.
    inner_column->Add(grid_panel, 3, wxEXPAND);
    inner->SetSizer(inner_column);
    column->Add(inner, 12, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(column);
    // Has to come last, because it goes through the whole of buttons_; it also needs document A to
    // exist by the time a panel is built.
    update_buttons();
}

// Takes a snapshot, so it must be called again whenever the current index, the element count or
// the undo history changes. Without an undo store both step counts are 0.
void ElementComandPanel::update_buttons() {
    EditorObjects& o = editor_objects();
    const AppData& a = *o.documents()->A;
    const auto [current, count] = list_state(a, kind_);
    const UndoStore* undo = o.undo();
    const ListButtons on =
        list_buttons(current, count, undo ? undo->undo_steps() : 0, undo ? undo->redo_steps() : 0);
    // The order must match the ListButton values, since entry i is applied to buttons_[i]; a new
    // button needs its state at the same position here.
    const bool states[kListButtonCount] = {on.move_down, on.move_up,       on.refresh, on.remove,
                                           on.add_new,   on.copy_previous, on.insert,  on.toggle_selection,
                                           on.first,     on.last,          on.previous, on.next,
                                           on.undo,      on.redo};
    for (int i = 0; i < kListButtonCount; ++i) buttons_[static_cast<std::size_t>(i)]->Enable(states[i]);
}

// The labels go by position: caption, new, insert, minus, plus. They are also the keys for the
// translation lookup, so a changed spelling no longer finds its translation.
WiComandPanel::WiComandPanel(wxWindow* parent)
    : ElementComandPanel(parent, EditorPage::Win,
                         {"Window index", "new window", "insert window", "win -", "win +"}) {}

KeyComandPanel::KeyComandPanel(wxWindow* parent)
    : ElementComandPanel(parent, EditorPage::Key, {"Kexpick index", "new key", "insert key", "key -", "key +"}) {}

ObjComandPanel::ObjComandPanel(wxWindow* parent)
    : ElementComandPanel(parent, EditorPage::Obj,
                         {"Object index", "new Object", "insert Object", "Obj -", "Obj +"}) {}

}  // namespace zov
