/*
 * Builds the form for the document's current action and carries entries from its controls into
 * that action's record. Typed, ticked and dialog edits first copy the record into before_ and
 * record the undo step, then write the field. Each handler ends in refresh_page, which goes to the
 * owning ActMenue; that settles the list and calls refresh() here to fill the controls again. So
 * the record decides what is shown, and a rejected entry vanishes from its field. The rotation
 * point toggle works the other way round: refresh() copies its state into the document.
 */
#include "commands/ActInfoPanel.h"

#include <algorithm>
#include <limits>

#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "commands/ActMenue.h"
#include "dialogs/SingleValueDialogs.h"
#include "document/Documents.h"
#include "document/Text.h"
#include "editor/EditDrawWin.h"
#include "editor/EditorObjects.h"
#include "editor/NumberReaders.h"
#include "editor/RecordText.h"

namespace zov {

namespace {

// Looks the document up on each call rather than keeping a reference, so callers get whatever A is
// at that moment. Both documents() and A must be set before any handler or refresh runs.
AppData& doc_A() { return *editor_objects().documents()->A; }

// Without wxTE_PROCESS_ENTER a text control sends no wxEVT_TEXT_ENTER, and the enter handlers
// bound in the constructor would stay silent.
constexpr long kEnterField = wxTE_CENTRE | wxTE_PROCESS_ENTER;

zovButton* button(wxWindow* parent, const char* label) {
    return new zovButton(parent, wxGetTranslation(label), 40, 20, wxID_ANY);
}

}  // namespace

// Controls are made from the outside in, each with its parent, because the toolkit's parent
// windows own and delete their children; the member pointers only refer to them. Handlers are
// bound last: each of them calls back into the page, whose info_ and command_ are set only after
// this constructor has returned.
ActInfoPanel::ActInfoPanel(ActMenue* page)
    : wxPanel(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      page_(page) {
    SetWindowStyle(wxBORDER_RAISED);
    auto* outer = new zovPanel(this, wxBORDER_NONE);
    auto* header = new zovPanel(outer, wxBORDER_SUNKEN);

    index_ = new zovTextCtrl(header, 20, 20, wxID_ANY, kEnterField);
    // The key code is only shown here: the field has neither the Enter style nor a handler in this
    // class, and refresh() writes over its text.
    code_ = new zovTextCtrl(header, 20, 20, wxID_ANY, wxTE_CENTRE);
    name_ = new zovTextCtrl(header, 20, 20, wxID_ANY, kEnterField);
    set_name_ = button(header, "name");
    auto* grid = new wxGridBagSizer(5, 5);
    const int centred = wxALIGN_CENTER_VERTICAL;
    grid->Add(new zovText(header, wxGetTranslation("index"), wxBORDER_NONE), wxGBPosition(0, 0), wxDefaultSpan, centred);
    grid->Add(index_, wxGBPosition(0, 1), wxGBSpan(1, 3), wxEXPAND | centred);
    grid->Add(new zovText(header, wxGetTranslation("code"), wxBORDER_NONE), wxGBPosition(0, 4), wxDefaultSpan, centred);
    grid->Add(code_, wxGBPosition(0, 5), wxGBSpan(1, 3), wxEXPAND | centred);
    grid->Add(set_name_, wxGBPosition(1, 0), wxDefaultSpan, wxEXPAND | centred);
    grid->Add(name_, wxGBPosition(1, 1), wxGBSpan(1, 7), wxEXPAND | centred);
    // Both rows fill the same 8 columns: 1 + 3 + 1 + 3 for index and code, 1 + 7 for the name. A
    // changed span has to keep that sum, or this loop has to change with it.
    for (int c = 0; c < 8; ++c) grid->AddGrowableCol(c);
    grid->AddGrowableRow(0);
    grid->AddGrowableRow(1);

    auto* holder = new zovPanel(header, wxTAB_TRAVERSAL);
    notebook_ = new wxNotebook(holder, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    auto* page1 = new zovPanel(notebook_, wxBORDER_SUNKEN);
    auto* page2 = new zovPanel(notebook_, wxBORDER_SUNKEN);
    // The member pointers are passed by reference and filled in by the call, so one builder serves
    // both pages. They must be set before the binding tables below read their ids.
    build_code_page(page1, ActionField::Action1, set_variable1_, variable1_, set_value1_, value1_);
    build_code_page(page2, ActionField::Action2, set_variable2_, variable2_, set_value2_, value2_);
    wxWindow* page3 = build_rotation_page(notebook_);
    notebook_->AddPage(page1, "   action 1   ", false);
    notebook_->AddPage(page2, "   action 2   ", false);
    notebook_->AddPage(page3, "   rotation   ", false);

    auto* holder_box = new wxBoxSizer(wxVERTICAL);
    holder_box->Add(notebook_, 1, wxEXPAND | wxALL, 5);
    holder->SetSizer(holder_box);
    auto* header_box = new wxBoxSizer(wxVERTICAL);
    header_box->Add(grid, 2, wxEXPAND | wxALL, 5);
    header_box->Add(holder, 6, wxEXPAND | wxALL, 5);
    header->SetSizer(header_box);
    auto* outer_box = new wxBoxSizer(wxVERTICAL);
    outer_box->Add(header, 1, wxEXPAND | wxALL, 5);
    outer->SetSizer(outer_box);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(outer, 1, wxEXPAND | wxALL, 0);
    SetSizer(box);

    // Connections: fields and buttons under the ids the toolkit gave them, the boxes under their own.
    const std::pair<wxWindow*, void (ActInfoPanel::*)(wxCommandEvent&)> enters[] = {
        {index_, &ActInfoPanel::on_index_enter},           {name_, &ActInfoPanel::on_name_enter},
        {variable1_, &ActInfoPanel::on_variable1_enter},   {value1_, &ActInfoPanel::on_value1_enter},
        {variable2_, &ActInfoPanel::on_variable2_enter},   {value2_, &ActInfoPanel::on_value2_enter},
        {variable3_, &ActInfoPanel::on_variable3_enter},   {rotation_x_, &ActInfoPanel::on_rotation_x_enter},
        {rotation_y_, &ActInfoPanel::on_rotation_y_enter}};
    // These are command events, which climb from the nested panels up to this one, so a single
    // Bind on the panel with the control's id is enough. The ids made for wxID_ANY tell apart the
    // buttons that share a label such as "data" or "value".
    for (const auto& [field, handler] : enters) Bind(wxEVT_TEXT_ENTER, handler, this, field->GetId());
    const std::pair<wxWindow*, void (ActInfoPanel::*)(wxCommandEvent&)> buttons[] = {
        {set_name_, &ActInfoPanel::on_set_name},
        {set_variable1_, &ActInfoPanel::on_set_variable1}, {set_value1_, &ActInfoPanel::on_set_value1},
        {set_variable2_, &ActInfoPanel::on_set_variable2}, {set_value2_, &ActInfoPanel::on_set_value2},
        {set_variable3_, &ActInfoPanel::on_set_variable3}, {set_rotation_x_, &ActInfoPanel::on_set_rotation_x},
        {set_rotation_y_, &ActInfoPanel::on_set_rotation_y},
        {pad_x_plus_, &ActInfoPanel::on_rotation_x_plus},  {pad_x_minus_, &ActInfoPanel::on_rotation_x_minus},
        {pad_y_plus_, &ActInfoPanel::on_rotation_y_plus},  {pad_y_minus_, &ActInfoPanel::on_rotation_y_minus}};
    for (const auto& [control, handler] : buttons) Bind(wxEVT_BUTTON, handler, this, control->GetId());
    Bind(wxEVT_TOGGLEBUTTON, &ActInfoPanel::on_rotation_point_toggle, this, toggle_->GetId());
    // Both ends of an id range count, so first to first + 13 covers 14 boxes, the size of
    // action1_boxes_ and action2_boxes_. The boxes' ids have to be consecutive for this to catch
    // them.
    Bind(wxEVT_CHECKBOX, &ActInfoPanel::on_action1_kind, this, kAction1FirstId, kAction1FirstId + 13);
    Bind(wxEVT_CHECKBOX, &ActInfoPanel::on_action2_kind, this, kAction2FirstId, kAction2FirstId + 13);
    Bind(wxEVT_CHECKBOX, &ActInfoPanel::on_rotation_kind, this, kRotationFirstId, kRotationFirstId + 1);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &ActInfoPanel::on_page_changed, this, notebook_->GetId());
}

// Fills one of the two action pages: a row with the two buttons and their fields, and below it the
// code boxes in a grid of 6 rows and 3 columns. The field decides which box table is read and
// which member array receives the boxes.
void ActInfoPanel::build_code_page(wxWindow* page, ActionField field, zovButton*& data, zovTextCtrl*& variable,
                                   zovButton*& value, zovTextCtrl*& number) {
    data = button(page, "data");
    variable = new zovTextCtrl(page, 20, 20, wxID_ANY, kEnterField);
    value = button(page, "value");
    number = new zovTextCtrl(page, 20, 20, wxID_ANY, kEnterField);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* w : {static_cast<wxWindow*>(data), static_cast<wxWindow*>(variable), static_cast<wxWindow*>(value),
                        static_cast<wxWindow*>(number)})
        row->Add(w, 1, wxEXPAND | wxALL, 5);

    auto& boxes = field == ActionField::Action1 ? action1_boxes_ : action2_boxes_;
    std::array<std::array<wxCheckBox*, 3>, 6> cells{};
    std::size_t n = 0;
    // The table must hold exactly 14 boxes: more would run past the array, and fewer would leave
    // null entries that refresh() dereferences. Rows must lie in 0 to 5 and columns in 0 to 2,
    // with one box to a cell, since a second one would replace the first in the layout.
    for (const auto* b = action_boxes_begin(field); b != action_boxes_end(field); ++b, ++n) {
        // The label is handed over with its length, so the table's text needs no terminating null.
        boxes[n] = new wxCheckBox(page, b->id, wxGetTranslation(wxString(b->label.data(), b->label.size())));
        cells[static_cast<std::size_t>(b->row)][static_cast<std::size_t>(b->column)] = boxes[n];
    }
    auto* grid = new wxFlexGridSizer(3, 5, 5);
    for (const auto& cells_row : cells)
        for (wxCheckBox* cell : cells_row) {
            // The sizer fills its cells strictly in order, row by row. A cell without a box still
            // needs a spacer, or the boxes after it would slide into the wrong columns.
            if (cell) grid->Add(cell, 0, wxEXPAND);
            else grid->AddStretchSpacer();
        }
    for (int c = 0; c < 3; ++c) grid->AddGrowableCol(c);
    for (int r = 0; r < 6; ++r) grid->AddGrowableRow(r);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(row, 1, wxEXPAND | wxALL, 5);
    box->Add(grid, 5, wxEXPAND | wxALL, 5);
    page->SetSizer(box);
}

// Makes the rotation page and returns it for the notebook: on the left the buttons with their
// fields above the two rotation boxes, on the right the toggle above the pad.
wxWindow* ActInfoPanel::build_rotation_page(wxWindow* notebook) {
    auto* page = new zovPanel(notebook, wxBORDER_SUNKEN);
    set_variable3_ = button(page, "data");
    variable3_ = new zovTextCtrl(page, 20, 20, wxID_ANY, kEnterField);
    set_rotation_x_ = button(page, "value");
    rotation_x_ = new zovTextCtrl(page, 20, 20, wxID_ANY, kEnterField);
    set_rotation_y_ = button(page, "value");
    rotation_y_ = new zovTextCtrl(page, 20, 20, wxID_ANY, kEnterField);
    // Two columns, so the order of the list below pairs each button with the field it belongs to.
    auto* values = new wxGridSizer(2, 5, 5);
    for (wxWindow* w : {static_cast<wxWindow*>(set_variable3_), static_cast<wxWindow*>(variable3_),
                        static_cast<wxWindow*>(set_rotation_x_), static_cast<wxWindow*>(rotation_x_),
                        static_cast<wxWindow*>(set_rotation_y_), static_cast<wxWindow*>(rotation_y_)})
        values->Add(w, 0, wxEXPAND, 0);

    auto* kinds = new zovPanel(page, wxBORDER_SUNKEN);
    auto* kinds_box = new wxBoxSizer(wxVERTICAL);
    for (std::size_t i = 0; i < kRotationBoxes.size(); ++i) {
        const ActionCodeBox& b = kRotationBoxes[i];
        rotation_boxes_[i] = new wxCheckBox(kinds, b.id, wxGetTranslation(wxString(b.label.data(), b.label.size())));
        kinds_box->Add(rotation_boxes_[i], 1, wxEXPAND | wxALL, 5);
    }
    kinds->SetSizer(kinds_box);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(values, 3, wxEXPAND | wxALL, 5);
    left->Add(kinds, 4, wxEXPAND | wxALL, 5);

    auto* right = new zovPanel(page, wxBORDER_SUNKEN);
    toggle_ = new wxToggleButton(right, wxID_ANY, wxGetTranslation("rotation point"));
    pad_y_minus_ = new zovButton(right, "-", 40, 20, wxID_ANY);
    pad_x_minus_ = new zovButton(right, "-", 40, 20, wxID_ANY);
    pad_x_plus_ = new zovButton(right, "+", 40, 20, wxID_ANY);
    pad_y_plus_ = new zovButton(right, "+", 40, 20, wxID_ANY);
    // The nine cells form a cross with an empty centre: y minus at the top, y plus at the bottom,
    // x minus on the left and x plus on the right. The top button thus lowers rotation_y.
    auto* cross = new wxGridSizer(3, 5, 5);
    const wxWindow* cells[] = {nullptr, pad_y_minus_, nullptr, pad_x_minus_, nullptr, pad_x_plus_,
                               nullptr, pad_y_plus_, nullptr};
    for (const wxWindow* cell : cells) {
        if (cell) cross->Add(const_cast<wxWindow*>(cell), 0, wxEXPAND);
        else cross->AddStretchSpacer();
    }
    auto* right_box = new wxBoxSizer(wxVERTICAL);
    right_box->Add(toggle_, 1, wxEXPAND | wxALL, 10);
    right_box->Add(cross, 4, wxEXPAND | wxALL, 10);
    right->SetSizer(right_box);

    auto* box = new wxBoxSizer(wxHORIZONTAL);
    box->Add(left, 1, wxEXPAND | wxALL, 5);
    box->Add(right, 1, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 10);
    page->SetSizer(box);
    return page;
}

// Searches the boxes by window id and gives null for an id that none of them has. The null tests
// let it run even over slots that are not filled.
wxCheckBox* ActInfoPanel::code_box(int id) const {
    for (const auto* group : {action1_boxes_.data(), action2_boxes_.data()})
        for (std::size_t i = 0; i < 14; ++i)
            if (group[i] && group[i]->GetId() == id) return group[i];
    for (wxCheckBox* b : rotation_boxes_)
        if (b && b->GetId() == id) return b;
    return nullptr;
}

// Returns a pointer into the document's own table, not a copy, so writing through it changes the
// action at once. Callers must test for null.
ActionRecord* ActInfoPanel::current() const {
    AppData& a = doc_A();
    const std::int32_t c = a.current_action;
    // Actions count from 1, and slot 0 is never returned. With 5 actions the valid indices are 1
    // to 5; a count above kMaxActions is cut to that limit, so a bad count cannot lead past the
    // table. Slot kMaxActions itself can be returned and must exist.
    if (c < 1 || c > std::min(a.action_count, kMaxActions)) return nullptr;
    return &a.actions[static_cast<std::size_t>(c)];
}

// Copies the record into the controls with ChangeValue and SetValue, which raise no events. That
// matters, because an event from here would start a handler that asks for another refresh.
void ActInfoPanel::refresh() {
    AppData& a = doc_A();
    // Static because r may refer to it for the whole call; it stands in for the record when there
    // is no current action.
    static const ActionRecord empty{};
    const ActionRecord* now = current();
    const ActionRecord& r = now ? *now : empty;

    index_->ChangeValue(wxString::Format("%d", a.current_action));
    name_->ChangeValue(field_to_wx(r.name));
    code_->ChangeValue(wxString::Format("%d", static_cast<std::int32_t>(r.key_code)));
    const std::pair<zovTextCtrl*, std::int32_t> numbers[] = {
        {variable1_, r.variable1}, {value1_, r.value1},         {variable2_, r.variable2}, {value2_, r.value2},
        {variable3_, r.variable3}, {rotation_x_, r.rotation_x}, {rotation_y_, r.rotation_y}};
    for (const auto& [field, value] : numbers) field->ChangeValue(wxString::Format("%d", value));

    // Clears the whole group before ticking, so at most the one box belonging to the stored code
    // is on. A code without a box leaves the group blank, and the record keeps that code.
    const auto tick = [](auto& boxes, ActionField field, std::uint32_t value) {
        for (wxCheckBox* b : boxes) b->SetValue(false);
        if (const auto id = box_of_action_code(field, value))
            for (wxCheckBox* b : boxes)
                if (b->GetId() == *id) b->SetValue(true);
    };
    tick(action1_boxes_, ActionField::Action1, r.action1);
    tick(action2_boxes_, ActionField::Action2, r.action2);
    tick(rotation_boxes_, ActionField::Rotation, r.rotation);
    // With no rotation code the toggle is released. This has to come before the next step, which
    // stores the toggle's state as the crosshair flag.
    if (r.rotation == 0) toggle_->SetValue(false);

    a.action_crosshair = toggle_->GetValue();

    // No current action: nothing here may write.
    const bool editable = now != nullptr;
    // The text fields and code boxes are not in this list; their handlers test current()
    // themselves. The index field has to stay usable, since it can select an action when none is
    // current.
    for (wxWindow* w : std::initializer_list<wxWindow*>{set_name_, set_variable1_, set_value1_, set_variable2_,
                                                        set_value2_, set_variable3_, set_rotation_x_,
                                                        set_rotation_y_, pad_y_plus_, pad_y_minus_, pad_x_plus_,
                                                        pad_x_minus_, toggle_})
        w->Enable(editable);

    // Redraws last, after action_crosshair has been set, so the drawing sees the new flag. The
    // drawing window may not exist yet, hence the test.
    if (EditDrawWin* d = editor_objects().edit_drawing()) d->redraw_all();
}

// Hands before_ to the list as the state to go back to, so before_ must already hold the record as
// it was before the edit.
void ActInfoPanel::record_action_undo() {
    with_action_list(before_, [](ActionList& l) { l.record_undo(); });
}

// The order matters: the copy is taken while the record is still unchanged, the kind of change is
// set before the undo step is recorded, and the caller writes only after true. Callers go on using
// the pointer they fetched earlier, so recording the step must not move the record.
bool ActInfoPanel::begin_edit() {
    ActionRecord* r = current();
    if (!r) return false;
    before_ = *r;
    doc_A().pending_change = PendingChange::Modify;
    record_action_undo();
    return true;
}

// The page calls refresh() of this panel in return, so refresh() must never call this method.
void ActInfoPanel::refresh_page() { page_->refresh_page(true); }

// Makes the boxes of a group act like radio buttons. Clicking the box that is already ticked makes
// the toolkit untick it, but the code is unchanged, so no undo step is made and the refresh ticks
// it again.
void ActInfoPanel::code_choice(ActionField field, std::uint32_t ActionRecord::*target, int id) {
    const std::uint32_t value = action_code_of_box(field, id);
    ActionRecord* r = current();
    if (r && r->*target != value && begin_edit()) r->*target = value;
    refresh_page();
}

void ActInfoPanel::on_action1_kind(wxCommandEvent& e) { code_choice(ActionField::Action1, &ActionRecord::action1, e.GetId()); }
void ActInfoPanel::on_action2_kind(wxCommandEvent& e) { code_choice(ActionField::Action2, &ActionRecord::action2, e.GetId()); }
void ActInfoPanel::on_rotation_kind(wxCommandEvent& e) { code_choice(ActionField::Rotation, &ActionRecord::rotation, e.GetId()); }

void ActInfoPanel::number_enter(zovTextCtrl* field, std::int32_t ActionRecord::*target) {
    // No number, or one beyond 32 bits, keeps the stored value.
    const std::optional<std::int32_t> n = read_dialog_number(field->GetValue());
    ActionRecord* r = current();
    // begin_edit stands last in the condition, so a failed number or a missing action leaves no
    // undo step behind.
    if (n && r && begin_edit()) r->*target = *n;
    refresh_page();
}

void ActInfoPanel::on_variable1_enter(wxCommandEvent&) { number_enter(variable1_, &ActionRecord::variable1); }
void ActInfoPanel::on_value1_enter(wxCommandEvent&) { number_enter(value1_, &ActionRecord::value1); }
void ActInfoPanel::on_variable2_enter(wxCommandEvent&) { number_enter(variable2_, &ActionRecord::variable2); }
void ActInfoPanel::on_value2_enter(wxCommandEvent&) { number_enter(value2_, &ActionRecord::value2); }
void ActInfoPanel::on_variable3_enter(wxCommandEvent&) { number_enter(variable3_, &ActionRecord::variable3); }
void ActInfoPanel::on_rotation_x_enter(wxCommandEvent&) { number_enter(rotation_x_, &ActionRecord::rotation_x); }
void ActInfoPanel::on_rotation_y_enter(wxCommandEvent&) { number_enter(rotation_y_, &ActionRecord::rotation_y); }

void ActInfoPanel::on_index_enter(wxCommandEvent&) {
    AppData& a = doc_A();
    const std::optional<std::int32_t> n = read_dialog_number(index_->GetValue());
    // The same bounds as in current(). With 5 actions, 0 and 6 are ignored. Moving to another
    // action changes no record, so no undo step is recorded.
    if (n && *n >= 1 && *n <= std::min(a.action_count, kMaxActions)) a.current_action = *n;
    refresh_page();
}

void ActInfoPanel::on_name_enter(wxCommandEvent&) {
    // Must run before the text is read, so that the stored name is the text as this call leaves
    // it.
    hold_text_length(*name_, kNameMaxChars);
    const wxString text = name_->GetValue();
    ActionRecord* r = current();
    if (r && begin_edit()) store_name(r->name, text);
    refresh_page();
}

// Does the steps of begin_edit by hand, because the undo step may be recorded only once the dialog
// ends with OK. A cancelled dialog leaves a new copy in before_ but no step and no change.
void ActInfoPanel::on_set_name(wxCommandEvent&) {
    if (ActionRecord* r = current()) {
        zovTextEntryDialog dialog(page_, wxGetTranslation("set action name"));
        before_ = *r;
        dialog.set_text(field_to_wx(r->name));
        if (dialog.ShowModal() == wxID_OK) {
            doc_A().pending_change = PendingChange::Modify;
            record_action_undo();
            store_name(r->name, dialog.get_text());
        }
    }
    doc_A().edit_context = EditContext::None;
    refresh_page();
}

// The number counterpart of on_set_name, shared by the seven value buttons; the member pointer
// names the field that is both offered in the dialog and written on OK.
void ActInfoPanel::value_dialog(const char* title, std::int32_t ActionRecord::*target) {
    if (ActionRecord* r = current()) {
        zovValueEntryDialog dialog(page_, wxGetTranslation(title));
        before_ = *r;
        dialog.set_value(r->*target);
        if (dialog.ShowModal() == wxID_OK) {
            doc_A().pending_change = PendingChange::Modify;
            record_action_undo();
            r->*target = dialog.get_value();
        }
    }
    // Reached after OK, after a cancelled dialog and without a current action alike, so the edit
    // context is reset in each case.
    doc_A().edit_context = EditContext::None;
    refresh_page();
}

void ActInfoPanel::on_set_variable1(wxCommandEvent&) { value_dialog("set action variable 1", &ActionRecord::variable1); }
void ActInfoPanel::on_set_value1(wxCommandEvent&) { value_dialog("set action value 1", &ActionRecord::value1); }
void ActInfoPanel::on_set_variable2(wxCommandEvent&) { value_dialog("set action variable 2", &ActionRecord::variable2); }
void ActInfoPanel::on_set_value2(wxCommandEvent&) { value_dialog("set action value 2", &ActionRecord::value2); }
void ActInfoPanel::on_set_variable3(wxCommandEvent&) { value_dialog("set action variable 3", &ActionRecord::variable3); }
void ActInfoPanel::on_set_rotation_x(wxCommandEvent&) { value_dialog("set rotation x", &ActionRecord::rotation_x); }
void ActInfoPanel::on_set_rotation_y(wxCommandEvent&) { value_dialog("set rotation y", &ActionRecord::rotation_y); }

void ActInfoPanel::pad(std::int32_t ActionRecord::*target, int step) {
    doc_A().edit_context = EditContext::None;
    if (ActionRecord* r = current()) {
        // Adds in 64 bits because overflow of a signed 32-bit number is undefined. From 2147483647
        // a step of 1 gives 2147483648, which is clamped back to 2147483647; the lower end holds
        // in the same way.
        const std::int64_t moved = static_cast<std::int64_t>(r->*target) + step;
        r->*target = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            moved, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
    refresh_page();
}

void ActInfoPanel::on_rotation_x_plus(wxCommandEvent&) { pad(&ActionRecord::rotation_x, 1); }
void ActInfoPanel::on_rotation_x_minus(wxCommandEvent&) { pad(&ActionRecord::rotation_x, -1); }
void ActInfoPanel::on_rotation_y_plus(wxCommandEvent&) { pad(&ActionRecord::rotation_y, 1); }
void ActInfoPanel::on_rotation_y_minus(wxCommandEvent&) { pad(&ActionRecord::rotation_y, -1); }

// Nothing to store here: refresh() reads the toggle into action_crosshair and redraws the drawing.
void ActInfoPanel::on_rotation_point_toggle(wxCommandEvent&) { refresh_page(); }
void ActInfoPanel::on_page_changed(wxBookCtrlEvent&) { refresh_page(); }

}  // namespace zov
