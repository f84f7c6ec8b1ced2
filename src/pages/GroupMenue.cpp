/*
 * Builds the group page, a panel of group commands beside a grid of operations, and runs both on
 * the current group of document A. A refresh measures that group first, then sets the buttons, the
 * index field and the drawing. The measure also yields next_free_, on which stepping, new group,
 * delete and paste rely, so whatever changes the groups has to end in a refresh. Dialog answers
 * travel to the operations through values_, which keeps them between calls. Document C is scratch
 * space, for the parsed text of a paste and for the saved members while a colour dialog is open.
 */
#include "pages/GroupMenue.h"

#include <cstring>

#include <wx/colordlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/KeyTextDialogs.h"
#include "dialogs/ModeEntryDialogs.h"
#include "dialogs/SortEntryDialog.h"
#include "dialogs/zovColourDialog.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "editor/ColourWx.h"
#include "editor/EditDrawWin.h"
#include "editor/EditorObjects.h"
#include "editor/ElementLists.h"
#include "editor/RecordText.h"
#include "editor/SystemTextClipboard.h"
#include "pages/ElementPages.h"

namespace zov {

namespace {

// Both documents are looked up afresh at each call and dereferenced without a test, so they must
// exist before the page is built: its constructor already refreshes from document A.
AppData& doc_A() { return *editor_objects().documents()->A; }
AppData& doc_C() { return *editor_objects().documents()->C; }

TextClipboard& desktop_clipboard() {
    // Built at the first use and kept until the program ends; it serves copy and paste while no
    // other clipboard has been set.
    static SystemTextClipboard clipboard;
    return clipboard;
}

void redraw() {
    // The drawing window may be absent, in which case there is nothing to redraw.
    if (EditDrawWin* d = editor_objects().edit_drawing()) d->redraw_all();
}

wxStaticText* caption(wxWindow* parent, const wxString& text, long style) {
    auto* t = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxSize(100, 20),
                               wxALIGN_CENTRE_HORIZONTAL | style, "staticText");
    // The sizers go by the minimum size, so the caption keeps room for 100 by 20 pixels when the
    // panel gets narrow.
    t->SetMinSize(wxSize(100, 20));
    return t;
}

// The operation buttons without a dialog: code and arguments, R standing for the raster.
struct FixedOperation {
    // The label is the untranslated text; it is translated when the button is made.
    const char* label;
    GroupOperation op;
    int a;  // in rasters when by_raster, else pixels
    int b;
    bool by_raster;
};

// The position in this table is the button's number, used both to place the button and to bind its
// click. The first 20 entries fill the four-column grid row by row, and the two zoom entries open
// the two-column grid, so a new entry must go where its grid expects it.
constexpr FixedOperation kFixed[] = {
    {"x-ras", GroupOperation::Move, -1, 0, true},          {"x-1", GroupOperation::Move, -1, 0, false},
    {"x+1", GroupOperation::Move, 1, 0, false},            {"x+ras", GroupOperation::Move, 1, 0, true},
    {"y-ras", GroupOperation::Move, 0, -1, true},          {"y-1", GroupOperation::Move, 0, -1, false},
    {"y+1", GroupOperation::Move, 0, 1, false},            {"y+ras", GroupOperation::Move, 0, 1, true},
    {"dx-ras", GroupOperation::Resize, -1, 0, true},       {"dx-1", GroupOperation::Resize, -1, 0, false},
    {"dx+1", GroupOperation::Resize, 1, 0, false},         {"dx+ras", GroupOperation::Resize, 1, 0, true},
    {"dy-ras", GroupOperation::Resize, 0, -1, true},       {"dy-1", GroupOperation::Resize, 0, -1, false},
    {"dy+1", GroupOperation::Resize, 0, 1, false},         {"dy+ras", GroupOperation::Resize, 0, 1, true},
    {"x align", GroupOperation::AlignX, 0, 1, true},       {"y align", GroupOperation::AlignY, 0, 1, true},
    {"dx align", GroupOperation::AlignWidth, 0, 1, true},  {"dy align", GroupOperation::AlignHeight, 0, 1, true},
    {"text zoom -", GroupOperation::TextZoomDown, 0, 0, false},
    {"text zoom +", GroupOperation::TextZoomUp, 0, 0, false},
};
constexpr int kFixedCount = static_cast<int>(std::size(kFixed));
// Five rows of four: x, y, dx, dy and the alignments. Buttons numbered 20 and above go to the
// second grid.
constexpr int kFirstGridCount = 20;

// The second grid after the two zoom buttons: the buttons with a dialog.
constexpr const char* kDialogLabels[] = {
    "group key mode",   "group alt key mode",   "group field color", "group alt field color",
    "group text color", "group alt text color", "group text mode",   "group alt text mode",
    "sort horizontal",  "sort vertical",
};
// 22 fixed operations and 10 dialog buttons make 32. A label added to either table without raising
// the shared constant stops the build here.
static_assert(kFixedCount + std::size(kDialogLabels) == kGroupOperationButtonCount);

}  // namespace

// ---- list panel ----

GrpComandPanel::GrpComandPanel(wxWindow* parent) : zovPanel(parent, wxBORDER_RAISED | wxTAB_TRAVERSAL) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(caption(this, wxGetTranslation("group index"), wxBORDER_SUNKEN), 1, wxEXPAND | wxALL, 5);

    auto* inner = new zovPanel(this, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    auto* inner_column = new wxBoxSizer(wxVERTICAL);
    inner_column->Add(caption(inner, wxGetTranslation("Commands"), 0), 0, wxALIGN_CENTER_HORIZONTAL);
    // Each button is stored under its enum value, which is how the page and update_buttons find it
    // again. wxID_ANY gives it an identifier of its own, and the page binds its handlers to that.
    const auto make = [this](wxWindow* owner, GroupButton b, const char* label, int width) {
        auto* button = new zovButton(owner, wxGetTranslation(label), width, 20, wxID_ANY);
        buttons_[static_cast<std::size_t>(b)] = button;
        return button;
    };
    const std::pair<GroupButton, const char*> wide[] = {
        {GroupButton::MoveDown, "move group down"}, {GroupButton::MoveUp, "move group up"},
        {GroupButton::Refresh, "refresh"},          {GroupButton::Delete, "delete"},
        {GroupButton::NewGroup, "new group"},       {GroupButton::CopyGroup, "copy group"},
        {GroupButton::PasteGroup, "paste group"},   {GroupButton::ToggleSelection, "togle selection"},
    };
    for (const auto& [b, label] : wide)
        inner_column->Add(make(inner, b, label, 100), 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);

    auto* grid_panel = new zovPanel(inner, wxBORDER_NONE);
    auto* grid = new wxGridSizer(3, 2, 0, 0);
    const std::pair<GroupButton, const char*> small[] = {
        {GroupButton::First, "first"}, {GroupButton::Last, "last"}, {GroupButton::Previous, "grp -"},
        {GroupButton::Next, "grp +"},  {GroupButton::Undo, "undo"}, {GroupButton::Redo, "redo"},
    };
    for (const auto& [b, label] : small) {
        // The last row of the grid also gets a border below; the rows above leave it out because
        // the next row brings its own top border.
        const bool bottom = b == GroupButton::Undo || b == GroupButton::Redo;
        grid->Add(make(grid_panel, b, label, 48), 1, wxEXPAND | (bottom ? wxALL : (wxLEFT | wxRIGHT | wxTOP)), 4);
    }
    grid_panel->SetSizer(grid);
    // The weight of 3 gives the three rows of small buttons about the height of three wide ones,
    // each of which has weight 1.
    inner_column->Add(grid_panel, 3, wxEXPAND);
    inner->SetSizer(inner_column);
    column->Add(inner, 12, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(column);
}

// Enables the buttons from the current group and the undo and redo step counts, so it has to run
// after any of these change. Without an undo store both counts are taken as 0.
void GrpComandPanel::update_buttons() {
    EditorObjects& o = editor_objects();
    const UndoStore* undo = o.undo();
    const GroupButtons on = group_buttons(o.documents()->A->current_group, undo ? undo->undo_steps() : 0,
                                          undo ? undo->redo_steps() : 0);
    button(GroupButton::First)->Enable(on.first);
    button(GroupButton::Previous)->Enable(on.previous);
    button(GroupButton::MoveDown)->Enable(on.move_down);
    button(GroupButton::Last)->Enable(on.last);
    button(GroupButton::Next)->Enable(on.next);
    button(GroupButton::MoveUp)->Enable(on.move_up);
    button(GroupButton::Undo)->Enable(on.undo);
    button(GroupButton::Redo)->Enable(on.redo);
}

// ---- operations panel ----

GrpInfoPanel::GrpInfoPanel(wxWindow* parent) : zovPanel(parent, wxTAB_TRAVERSAL) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    field_ = new zovTextCtrl(this, 20, 20, wxID_ANY, wxTE_CENTRE);
    add_mode_ = new wxCheckBox(this, wxID_ANY, wxGetTranslation("group add mode"), wxDefaultPosition, wxSize(110, 20));
    top->Add(field_, 0, wxALL, 2);
    top->Add(add_mode_, 0, wxALL, 2);
    column->Add(top, 0, wxEXPAND);

    auto* inner = new zovPanel(this, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    auto* grids = new wxBoxSizer(wxVERTICAL);
    auto* four = new wxGridSizer(4, 5, 5);
    auto* two = new wxGridSizer(2, 5, 5);
    // Files the button under its running number and picks the grid by that number: 19 still goes
    // into the four columns, 20 into the two.
    const auto make = [&](int n, const char* label) {
        auto* b = new zovButton(inner, wxGetTranslation(label), 40, 20, wxID_ANY);
        buttons_[static_cast<std::size_t>(n)] = b;
        (n < kFirstGridCount ? four : two)->Add(b, 1, wxEXPAND);
    };
    // One counter runs through both tables, so the fixed operations get 0 to 21 and the dialog
    // buttons 22 to 31. The page counts the same way when it binds them.
    int n = 0;
    for (const FixedOperation& f : kFixed) make(n++, f.label);
    for (const char* label : kDialogLabels) make(n++, label);
    grids->Add(four, 5, wxEXPAND | wxALL, 5);
    grids->Add(two, 6, wxEXPAND | wxALL, 5);
    inner->SetSizer(grids);
    column->Add(inner, 1, wxEXPAND | wxALL, 2);
    SetSizer(column);
}

// Searches by the label as shown, so the caller must pass the translated text. The first match
// wins, and an unknown label gives null.
zovButton* GrpInfoPanel::operation_button(const wxString& label) const {
    for (zovButton* b : buttons_)
        if (b->GetLabel() == label) return b;
    return nullptr;
}

void GrpInfoPanel::refresh() {
    // ChangeValue sends no text event, unlike SetValue, so showing the index is not taken for
    // typing by the user.
    field_->ChangeValue(wxString::Format("%d", doc_A().current_group));
    redraw();
}

// ---- the page ----

GroupMenue::GroupMenue(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL, "panel") {
    SetBackgroundColour(panel_grey());
    // Both panels have to exist before the bindings below, which read the identifiers of their
    // buttons.
    list_ = new GrpComandPanel(this);
    info_ = new GrpInfoPanel(this);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(list_, 1, wxEXPAND | wxALL, 2);
    row->AddSpacer(5);
    row->Add(info_, 2, wxEXPAND | wxALL, 2);
    SetSizer(row);

    // The click event of a button rises through its parent panels to this page, so binding here by
    // identifier is enough.
    const auto bind = [this](GroupButton b, void (GroupMenue::*handler)(wxCommandEvent&)) {
        Bind(wxEVT_BUTTON, handler, this, list_->button(b)->GetId());
    };
    bind(GroupButton::Next, &GroupMenue::on_next_group);
    bind(GroupButton::Previous, &GroupMenue::on_previous_group);
    bind(GroupButton::First, &GroupMenue::on_first_group);
    bind(GroupButton::Last, &GroupMenue::on_last_group);
    bind(GroupButton::NewGroup, &GroupMenue::on_new_group);
    bind(GroupButton::MoveDown, &GroupMenue::on_move_group_down);
    bind(GroupButton::MoveUp, &GroupMenue::on_move_group_up);
    bind(GroupButton::Delete, &GroupMenue::on_delete_group);
    bind(GroupButton::CopyGroup, &GroupMenue::on_copy_group);
    bind(GroupButton::PasteGroup, &GroupMenue::on_paste_group);
    bind(GroupButton::ToggleSelection, &GroupMenue::on_toggle_selection);
    bind(GroupButton::Undo, &GroupMenue::on_undo);
    bind(GroupButton::Redo, &GroupMenue::on_redo);
    // "refresh" refreshes, as on the other element pages.
    bind(GroupButton::Refresh, &GroupMenue::on_refresh);

    for (int n = 0; n < kFixedCount; ++n) {
        // The entry is copied into the lambda, because the loop variable is gone when the click
        // comes.
        const FixedOperation f = kFixed[n];
        Bind(wxEVT_BUTTON, [this, f](wxCommandEvent&) {
            // The raster at the time of the click.
            const std::int32_t r = f.by_raster ? doc_A().raster_size : 1;
            // The range test relies on the four alignment codes standing next to each other in the
            // enum, from AlignX to AlignHeight.
            const bool align = f.op >= GroupOperation::AlignX && f.op <= GroupOperation::AlignHeight;
            // With a raster of 8, "x-ras" passes -8 and 0, "y+ras" 0 and 8, while "x-1" passes -1
            // and 0 whatever the raster. An alignment passes 0 and the raster itself, 0 and 8
            // here.
            apply_group_operation(static_cast<std::int32_t>(f.op), align ? 0 : f.a * r, align ? r : f.b * r);
        }, info_->operation_button(n)->GetId());
    }
    // Must keep the order of kDialogLabels, since entry i is bound to button 22 + i: entry 8, the
    // horizontal sort, goes to button 30, labelled "sort horizontal". Swapping two entries in one
    // table alone would open the wrong dialog.
    void (GroupMenue::*const dialogs[])(wxCommandEvent&) = {
        &GroupMenue::on_group_key_mode,   &GroupMenue::on_group_alt_key_mode, &GroupMenue::on_group_field_colour,
        &GroupMenue::on_group_alt_field_colour, &GroupMenue::on_group_text_colour,
        &GroupMenue::on_group_alt_text_colour, &GroupMenue::on_group_text_mode, &GroupMenue::on_group_alt_text_mode,
        &GroupMenue::on_sort_horizontal,  &GroupMenue::on_sort_vertical,
    };
    for (std::size_t i = 0; i < std::size(dialogs); ++i)
        Bind(wxEVT_BUTTON, dialogs[i], this, info_->operation_button(kFixedCount + static_cast<int>(i))->GetId());
    info_->add_mode_box()->Bind(wxEVT_CHECKBOX, &GroupMenue::on_group_add_mode, this);
    // This first refresh sets next_free_, so it holds a measured value before the first click.
    refresh_page();
}

// The pointers are kept without ownership. Group delete reads the pages' before-images through
// them, so the pages have to stay alive as long as this page can delete; a null page is replaced
// by a record of this page's own.
void GroupMenue::set_element_pages(WinMenue* windows, KeyMenue* keys, ObjMenue* objects) {
    window_page_ = windows;
    key_page_ = keys;
    object_page_ = objects;
}

// Besides marking the members in document A, this stores the member count and the next free group
// number. Both go stale as soon as elements change their group.
void GroupMenue::measure_group(std::int32_t group) {
    const GroupMeasure m = measure_and_mark_group(doc_A(), group);
    members_ = m.members;
    next_free_ = m.next_free;
}

void GroupMenue::refresh_page() {
    // The measure comes first so that the redraw at the end of info_->refresh() already shows the
    // new marks.
    measure_group(doc_A().current_group);
    list_->update_buttons();
    info_->refresh();
}

// ---- list panel handlers ----

void GroupMenue::on_next_group(wxCommandEvent&) {
    AppData& a = doc_A();
    // Stops at the last group: with next_free_ at 5, group 3 moves to 4 and 4 stays. The
    // subtraction is done in 64 bits so that it cannot overflow, whatever next_free_ holds.
    if (std::int64_t{a.current_group} < std::int64_t{next_free_} - 1) ++a.current_group;
    refresh_page();
}

void GroupMenue::on_previous_group(wxCommandEvent&) {
    AppData& a = doc_A();
    // Group 0 is the lowest, so a step back from it changes nothing.
    if (a.current_group > 0) --a.current_group;
    refresh_page();
}

void GroupMenue::on_first_group(wxCommandEvent&) {
    AppData& a = doc_A();
    // A jump to the first or last group drops any pending change before the index moves.
    a.pending_change = PendingChange::None;
    a.current_group = 0;
    refresh_page();
}

void GroupMenue::on_last_group(wxCommandEvent&) {
    AppData& a = doc_A();
    a.pending_change = PendingChange::None;
    // The last group is the one just below the next free number, as the most recent measure left
    // it.
    a.current_group = next_free_ - 1;
    refresh_page();
}

void GroupMenue::on_new_group(wxCommandEvent&) {
    // Only the current number changes; no element is created and no undo step recorded. The group
    // takes shape once elements are given this number.
    doc_A().current_group = next_free_;
    refresh_page();
}

void GroupMenue::on_move_group_down(wxCommandEvent&) {
    zov::move_group_down(doc_A());
    refresh_page();
}

void GroupMenue::on_move_group_up(wxCommandEvent&) {
    // The move up also needs the next free number, as the last refresh measured it; the move down
    // works from the document alone.
    zov::move_group_up(doc_A(), next_free_);
    refresh_page();
}

namespace {

// The element pages' delete on each kind (with the pages' before-images), without a page refresh per
// member: the group page refreshes once at the end.
class PageRemover final : public GroupMemberRemover {
public:
    // Holds references only, so the document, the undo store, the settings and the three
    // before-images must outlive it. It is meant to live on the stack for a single group delete.
    PageRemover(AppData& a, UndoStore& undo, const SettingsRecord& layouts, WindowRecord& w, KeyRecord& k,
                ObjectRecord& o)
        : a_(a), undo_(undo), layouts_(layouts), w_(w), k_(k), o_(o) {}
    // A list is built for each removal and acts on whatever element is current at that moment, so
    // the caller has to make the member current first.
    void remove_current_window() override { WindowList(a_, undo_, layouts_, w_).remove(); }
    void remove_current_object() override { ObjectList(a_, undo_, layouts_, o_).remove(); }
    void remove_current_key() override { KeyList(a_, undo_, layouts_, k_).remove(); }

private:
    AppData& a_;
    UndoStore& undo_;
    const SettingsRecord& layouts_;
    WindowRecord& w_;
    KeyRecord& k_;
    ObjectRecord& o_;
};

}  // namespace

void GroupMenue::on_delete_group(wxCommandEvent&) {
    EditorObjects& o = editor_objects();
    UndoStore* undo = o.undo();
    // Without an undo store or settings nothing is deleted, since the remover takes both by
    // reference.
    if (undo == nullptr || o.settings() == nullptr) return;
    // Uses the before-images of the element pages when they are known, so a group delete leaves
    // the same record there as their own delete buttons; otherwise this page's records stand in.
    PageRemover remover(doc_A(), *undo, *o.settings(), window_page_ ? window_page_->before : window_before_,
                        key_page_ ? key_page_->before : key_before_, object_page_ ? object_page_->before : object_before_);
    delete_group(doc_A(), undo, remover, next_free_);
    refresh_page();
}

void GroupMenue::on_copy_group(wxCommandEvent&) {
    // Neither copying nor its result touches the page, so no refresh follows.
    put_record_text(clipboard_ ? *clipboard_ : desktop_clipboard(), group_copy_text(doc_A()));
}

void GroupMenue::on_paste_group(wxCommandEvent&) { paste_group(true); }

void GroupMenue::on_paste_group_here(wxCommandEvent&) { paste_group(false); }

// The text goes into document C first, because its bounds must be known before the origin can be
// worked out; only then are the elements brought into document A. The flag selects between the
// button's centred paste and the paste at the right-click position.
void GroupMenue::paste_group(bool centred) {
    AppData& a = doc_A();
    AppData& c = doc_C();
    // The click position is the starting value; paste_origin() below receives it and returns the
    // origin that is used.
    paste_origin_ = {a.right_click_x, a.right_click_y};
    // A clipboard that cannot be opened or holds no text pastes nothing: an empty new group.
    const std::string text = take_record_text(clipboard_ ? *clipboard_ : desktop_clipboard()).value_or(std::string());
    parse_group_text(c, text);
    const ElementBox box = pasted_bounds(c, a);
    const EditDrawWin* drawing = editor_objects().edit_drawing();
    // With no drawing window the application's own size from the document takes the place of the
    // visible area.
    const wxSize client = drawing ? drawing->GetClientSize() : wxSize(a.application_width, a.application_height);
    paste_origin_ = zov::paste_origin(box, centred, client.x, client.y, paste_origin_);
    // Passes next_free_ as the group for the paste. The Ctrl key counts only while there is a
    // drawing window to report it.
    paste_scratch_group(a, c, editor_objects().undo(), next_free_, drawing && drawing->ctrl_held(), paste_origin_, box);
    // next_free_ still holds the number from before the paste, because only the refresh below
    // measures again. If it was 4, the pasted group 4 becomes current and the refresh then finds
    // the next free number anew.
    a.current_group = next_free_;
    refresh_page();
}

void GroupMenue::on_toggle_selection(wxCommandEvent&) {
    // Only the display flag flips, so a redraw is enough and the group is not measured again.
    AppData& a = doc_A();
    a.show_selection = !a.show_selection;
    redraw();
}

void GroupMenue::on_undo(wxCommandEvent&) {
    UndoStore* undo = editor_objects().undo();
    if (!undo) return;
    undo->undo();
    // The store may have no step to carry out; then nothing has changed and the refresh is
    // skipped. Otherwise the step may have altered groups, so the page has to measure again.
    if (undo->step_carried_out()) refresh_page();
}

void GroupMenue::on_redo(wxCommandEvent&) {
    UndoStore* undo = editor_objects().undo();
    if (!undo) return;
    undo->redo();
    if (undo->step_carried_out()) refresh_page();
}

void GroupMenue::on_refresh(wxCommandEvent&) { refresh_page(); }

// Sets the flag in the document without a refresh, as nothing shown on this page depends on it.
void GroupMenue::on_group_add_mode(wxCommandEvent& event) { doc_A().group_add_mode = event.IsChecked(); }

// ---- operations ----

void GroupMenue::apply_group_operation(std::int32_t op, std::int32_t a, std::int32_t b) {
    // The qualifier is needed because the method of the same name hides the free function.
    // Operations with a dialog pass 0 for a and b and find their input in values_, which must be
    // filled before the call.
    zov::apply_group_operation(doc_A(), editor_objects().undo(), values_, op, a, b);
    refresh_page();
}

namespace {

// The first key of the group, or an empty key slot 0 when the group has none.
const KeyRecord& first_key(const AppData& a) {
    // Static, so that the returned reference stays valid after the call. An index of 0 or less
    // means the group has no key, and the dialogs then start from zeroed values.
    static const KeyRecord none{};
    const std::int32_t i = first_key_of_group(a);
    return i > 0 ? a.keys[static_cast<std::size_t>(i)] : none;
}

}  // namespace

void GroupMenue::key_mode_dialog(bool alternate) {
    const KeyRecord& k = first_key(doc_A());
    zovKeyModeEntryDialog dialog(this, wxGetTranslation("set group keypick mode"));
    dialog.set_mode(alternate ? k.alternate_mode : k.mode);
    // A cancel leaves before values_ is written, so neither the document nor the stored answers
    // change.
    if (dialog.ShowModal() != wxID_OK) return;
    values_.mode_word = dialog.get_mode();
    apply_group_operation(static_cast<std::int32_t>(alternate ? GroupOperation::KeyAltMode : GroupOperation::KeyMode),
                          0, 0);
}

// Text and mode are preset from the group's first key, but an accepted dialog applies to the group
// as a whole through the operation.
void GroupMenue::key_text_dialog(bool alternate) {
    const KeyRecord& k = first_key(doc_A());
    zovKeyTextDialog dialog(this, wxGetTranslation(alternate ? "set keypick alt text mode" : "set group text mode"));
    dialog.set_text_mode(field_to_wx(alternate ? k.alternate_text : k.text), alternate ? k.alternate_mode : k.mode);
    if (dialog.ShowModal() != wxID_OK) return;
    values_.text_mode_word = dialog.get_mode();
    // The buffer still holds the text of the previous dialog. Clearing it first keeps the end of a
    // longer old text from staying behind a shorter new one.
    std::memset(values_.text, 0, sizeof values_.text);
    store_text(values_.text, dialog.get_text());
    apply_group_operation(static_cast<std::int32_t>(alternate ? GroupOperation::KeyAltText : GroupOperation::KeyText),
                          0, 0);
}

void GroupMenue::sort_dialog(bool vertical) {
    SortEntryDialog dialog(this, wxGetTranslation(vertical ? "sort vertical" : "sort horizontal"));
    // Both directions share these three values, so a vertical sort opens with what the last
    // accepted horizontal one used.
    dialog.set_values(values_.sort_x_offset, values_.sort_y_offset, values_.sort_count);
    if (dialog.ShowModal() != wxID_OK) return;
    values_.sort_x_offset = dialog.get_x_offset();
    values_.sort_y_offset = dialog.get_y_offset();
    values_.sort_count = dialog.get_count();
    apply_group_operation(
        static_cast<std::int32_t>(vertical ? GroupOperation::SortVertical : GroupOperation::SortHorizontal), 0, 0);
}

// Lets the user try colours on the live document. The members are saved to document C, the
// previews change document A directly, and whichever way the dialog ends the saved members are put
// back first. Only an accepted colour is then applied as an operation with undo. Since document C
// is overwritten, nothing else may be kept there meanwhile.
void GroupMenue::colour_dialog(GroupOperation op, const wxString& title) {
    AppData& a = doc_A();
    const KeyRecord& k = first_key(a);
    // The field colour is the default, and the three tests below replace it for the other
    // operations.
    std::uint32_t start = k.field_colour;
    if (op == GroupOperation::TextColour) start = k.text_colour;
    if (op == GroupOperation::AltFieldColour) start = k.alternate_field_colour;
    if (op == GroupOperation::AltTextColour) start = k.alternate_text_colour;
    EditorSettings* settings = editor_objects().editor_settings();
    // The stored colour data carries the custom colours from one dialog to the next; without
    // settings each dialog starts with fresh data.
    wxColourData data = settings ? settings->colour_data : wxColourData();
    data.SetColour(colour_from_word(start));
    if (settings) settings->colour_data = data;
    zovColourDialog dialog(this, data, title);
    // Set before the dialog is shown, because the preview handler reads it to know which colour to
    // change.
    previewed_ = op;
    dialog.Bind(wxEVT_COLOUR_CHANGED, &GroupMenue::preview_group_colour, this);
    // Has to come before ShowModal: the first preview already overwrites the members' colours.
    save_group_members(a, doc_C());
    if (dialog.ShowModal() == wxID_OK) {
        if (settings) settings->colour_data = dialog.GetColourData();
        // The final choice is read from the dialog and not left to the last preview, so it is
        // right even if no colour event came.
        values_.colour = colour_word(dialog.GetColourData().GetColour());
        // The steps take the members as they were when the dialog opened.
        restore_group_members(a, doc_C());
        // Running this on previewed members would record the preview colour as the old state, and
        // an undo would then return to that instead of the original.
        apply_group_operation(static_cast<std::int32_t>(op), 0, 0);
    } else {
        restore_group_members(a, doc_C());
        refresh_page();
    }
}

void GroupMenue::preview_group_colour(wxColourDialogEvent& event) {
    values_.colour = colour_word(event.GetColour());
    // The null undo store keeps previews out of the history, so dragging through twenty colours
    // still leaves just the one accepted operation to undo. The method of this class is bypassed
    // because it passes the real store and refreshes the whole page.
    zov::apply_group_operation(doc_A(), nullptr, values_, static_cast<std::int32_t>(previewed_), 0, 0);
    redraw();
}

void GroupMenue::on_group_key_mode(wxCommandEvent&) { key_mode_dialog(false); }
void GroupMenue::on_group_alt_key_mode(wxCommandEvent&) { key_mode_dialog(true); }
void GroupMenue::on_group_text_mode(wxCommandEvent&) { key_text_dialog(false); }
void GroupMenue::on_group_alt_text_mode(wxCommandEvent&) { key_text_dialog(true); }
void GroupMenue::on_sort_horizontal(wxCommandEvent&) { sort_dialog(false); }
void GroupMenue::on_sort_vertical(wxCommandEvent&) { sort_dialog(true); }
void GroupMenue::on_group_field_colour(wxCommandEvent&) {
    colour_dialog(GroupOperation::FieldColour, wxGetTranslation("select group field color"));
}
void GroupMenue::on_group_text_colour(wxCommandEvent&) {
    colour_dialog(GroupOperation::TextColour, wxGetTranslation("select group text color"));
}
void GroupMenue::on_group_alt_field_colour(wxCommandEvent&) {
    colour_dialog(GroupOperation::AltFieldColour, wxGetTranslation("select group alt field color"));
}
void GroupMenue::on_group_alt_text_colour(wxCommandEvent&) {
    colour_dialog(GroupOperation::AltTextColour, wxGetTranslation("select group alt text color"));
}

}  // namespace zov
