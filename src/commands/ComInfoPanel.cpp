/*
 * Builds the panel that shows one command and turns clicks and the Enter key into edits of its
 * record. refresh() asks command_panel_target which record to show and whether it may change, and
 * the handlers get the same answer through editable(). A confirmed edit goes through begin_change,
 * which saves the old record and pushes the undo step, before the confirmed values are written.
 * The handlers finish with page_refresh, also after a cancel, so the controls return to what the
 * document holds.
 */
#include "commands/ComInfoPanel.h"

#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "commands/CommandDialogs.h"
#include "commands/CommandPages.h"
#include "commands/CommandPanelRules.h"
#include "dialogs/SingleValueDialogs.h"
#include "document/Documents.h"
#include "document/Text.h"
#include "editor/EditDrawWin.h"
#include "editor/EditorObjects.h"
#include "editor/RecordText.h"

namespace zov {

namespace {

// Reads through the documents unchecked, so document A must exist before the panel is constructed:
// the constructor already calls refresh().
AppData& doc_A() { return *editor_objects().documents()->A; }

// The rows each kind dialog offers.
constexpr int kFunctionRowsOffered = 33;
constexpr int kSystemRowsOffered = 9;
constexpr int kConditionRowsOffered = 10;
// The dialogs read this many strings from the name tables through a bare pointer. A count above
// the table's size would read past its end, so it must fail to compile.
static_assert(kFunctionRowsOffered <= kFunctionNameRows && kSystemRowsOffered <= kSystemCommandNameRows &&
              kConditionRowsOffered <= kConditionNameRows);

wxString tr(std::string_view text) { return wxGetTranslation(wxString(text.data(), text.size())); }

}  // namespace

ComInfoPanel::ComInfoPanel(wxWindow* page)
    : wxPanel(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_RAISED, "panel") {
    SetBackgroundColour(panel_grey());
    auto* inner = new zovPanel(this, wxBORDER_SUNKEN);

    auto field = [&](long style = wxTE_CENTRE) { return new zovTextCtrl(inner, 20, 20, wxID_ANY, style); };
    auto caption = [&](const char* text) { return new zovText(inner, tr(text), wxBORDER_NONE); };
    index_ = field();
    // Without wxTE_PROCESS_ENTER the field would not send the wxEVT_TEXT_ENTER that on_name_enter
    // waits for.
    name_ = field(wxTE_CENTRE | wxTE_PROCESS_ENTER);
    mode_ = field();
    code_ = field();
    text_ = field();
    com_ = field();
    for (auto& p : para_) p = field();
    name_button_ = new zovButton(inner, tr("name"), 40, 20, wxID_ANY);

    auto* grid = new wxGridBagSizer(5, 5);
    constexpr int kCaption = wxALIGN_CENTRE_VERTICAL;
    grid->Add(caption("index"), wxGBPosition(0, 0), wxDefaultSpan, kCaption);
    grid->Add(index_, wxGBPosition(0, 1), wxDefaultSpan, wxEXPAND);
    grid->Add(name_, wxGBPosition(0, 2), wxGBSpan(1, 5), wxEXPAND);
    grid->Add(name_button_, wxGBPosition(0, 7), wxDefaultSpan, wxEXPAND);
    grid->Add(caption("mode"), wxGBPosition(1, 0), wxDefaultSpan, kCaption);
    grid->Add(mode_, wxGBPosition(1, 1), wxGBSpan(1, 3), wxEXPAND);
    grid->Add(caption("code"), wxGBPosition(1, 4), wxDefaultSpan, kCaption);
    grid->Add(code_, wxGBPosition(1, 5), wxGBSpan(1, 3), wxEXPAND);
    grid->Add(caption("text"), wxGBPosition(2, 0), wxDefaultSpan, kCaption);
    grid->Add(text_, wxGBPosition(2, 1), wxGBSpan(1, 7), wxEXPAND);
    grid->Add(caption("com"), wxGBPosition(3, 0), wxDefaultSpan, kCaption);
    grid->Add(com_, wxGBPosition(3, 1), wxGBSpan(1, 7), wxEXPAND);
    grid->Add(caption("para"), wxGBPosition(4, 0), wxDefaultSpan, kCaption);
    auto* paras = new wxBoxSizer(wxHORIZONTAL);
    for (zovTextCtrl* p : para_) paras->Add(p, 1, wxEXPAND | wxRIGHT, 5);
    grid->Add(paras, wxGBPosition(4, 1), wxGBSpan(1, 7), wxEXPAND);
    for (int c = 0; c < 8; ++c) grid->AddGrowableCol(static_cast<std::size_t>(c));
    for (int r = 0; r < 5; ++r) grid->AddGrowableRow(static_cast<std::size_t>(r));

    // "com type": indicator and button per kind; "event type": the seven boxes.
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    auto* kinds = new wxStaticBoxSizer(wxVERTICAL, inner, tr("com type"));
    // Same order as the enum Kind, because kind_button() and kind_indicator() use the enum value
    // as the index. Condition, for example, is 3 and finds the fourth button.
    const char* kind_labels[4] = {"system", "external", "internal", "condition"};
    for (std::size_t k = 0; k < 4; ++k) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        indicators_[k] = new wxCheckBox(kinds->GetStaticBox(), wxID_ANY, wxEmptyString);
        // The indicators are for display only. refresh() ticks them from the code word, and the
        // kind changes through the button beside them.
        indicators_[k]->Enable(false);
        kind_buttons_[k] = new zovButton(kinds->GetStaticBox(), tr(kind_labels[k]), 40, 20, wxID_ANY);
        row->Add(indicators_[k], 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 5);
        row->Add(kind_buttons_[k], 1, wxEXPAND);
        kinds->Add(row, 1, wxEXPAND | wxALL, 2);
    }
    auto* events = new wxStaticBoxSizer(wxVERTICAL, inner, tr("event type"));
    for (std::size_t i = 0; i < kEventTypeBoxes.size(); ++i) {
        event_boxes_[i] = new wxCheckBox(events->GetStaticBox(), kEventTypeBoxes[i].id, tr(kEventTypeBoxes[i].label));
        events->Add(event_boxes_[i], 1, wxEXPAND | wxALL, 1);
    }
    boxes->Add(kinds, 1, wxEXPAND | wxRIGHT, 5);
    boxes->Add(events, 1, wxEXPAND);

    auto* inner_sizer = new wxBoxSizer(wxVERTICAL);
    inner_sizer->Add(grid, 8, wxEXPAND | wxALL, 5);
    inner_sizer->Add(boxes, 8, wxEXPAND | wxALL, 5);
    inner->SetSizer(inner_sizer);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner, 1, wxEXPAND);
    SetSizer(sizer);

    name_button_->Bind(wxEVT_BUTTON, &ComInfoPanel::on_set_name, this);
    kind_button(Kind::System)->Bind(wxEVT_BUTTON, &ComInfoPanel::on_set_system_command, this);
    kind_button(Kind::External)->Bind(wxEVT_BUTTON, &ComInfoPanel::on_set_external_command, this);
    kind_button(Kind::Internal)->Bind(wxEVT_BUTTON, &ComInfoPanel::on_set_internal_command, this);
    kind_button(Kind::Condition)->Bind(wxEVT_BUTTON, &ComInfoPanel::on_set_condition, this);
    // One binding on the panel catches the seven boxes, since check box events travel up to the
    // parent windows. It covers the ids from the first to the last table entry, so the ids must
    // stay consecutive and in table order.
    Bind(wxEVT_CHECKBOX, &ComInfoPanel::on_event_type, this, kEventTypeBoxes.front().id, kEventTypeBoxes.back().id);
    name_->Bind(wxEVT_TEXT_ENTER, &ComInfoPanel::on_name_enter, this);
    // Comes last because refresh() writes to the controls created above.
    refresh();
}

// Turns the id into an index, so 2160 gives box 0 and 2166 gives box 6. An id outside the range,
// such as 2167, gives nullptr.
wxCheckBox* ComInfoPanel::event_box(int id) const {
    const int i = id - kEventTypeFirstId;
    return i >= 0 && i < static_cast<int>(event_boxes_.size()) ? event_boxes_[static_cast<std::size_t>(i)] : nullptr;
}

// The target is a pointer to const because refresh() only reads it. The cast is made only when the
// target is editable, and callers must test for nullptr before they write.
CommandRecord* ComInfoPanel::editable() {
    const CommandPanelTarget t = command_panel_target(doc_A());
    return t.editable ? const_cast<CommandRecord*>(t.record) : nullptr;
}

void ComInfoPanel::refresh() {
    const AppData& a = doc_A();
    const CommandPanelTarget t = command_panel_target(a);
    const CommandFieldTexts f = command_field_texts(*t.record, a.current_command);
    // ChangeValue sends no text event, so filling the fields cannot look like typing by the user.
    index_->ChangeValue(f.index);
    name_->ChangeValue(latin1_to_wx(f.name));
    mode_->ChangeValue(f.mode);
    code_->ChangeValue(f.code);
    text_->ChangeValue(latin1_to_wx(f.text));
    com_->ChangeValue(latin1_to_wx(f.com));
    for (std::size_t i = 0; i < para_.size(); ++i) para_[i]->ChangeValue(f.para[i]);

    const std::array<bool, 4> ticks = command_kind_ticks(t.record->code_word);
    for (std::size_t k = 0; k < indicators_.size(); ++k) indicators_[k]->SetValue(ticks[k]);
    const int ticked = ticked_event_box(t.record->code_word);
    for (wxCheckBox* b : event_boxes_) {
        // At most one box matches the ticked id, which makes the seven check boxes act like radio
        // buttons.
        b->SetValue(b->GetId() == ticked);
        b->Enable(t.editable);
    }
    name_->Enable(t.editable);
    name_button_->Enable(t.editable);
    for (zovButton* b : kind_buttons_) b->Enable(t.editable);

    // The drawing window may not exist, and then only the panel is updated.
    if (EditDrawWin* d = editor_objects().edit_drawing()) d->redraw_all();
}

void ComInfoPanel::record_command_undo() {
    AppData& a = doc_A();
    // The image is put in place before the step is pushed, so the document already holds the old
    // record when the undo store is called. The image comes from the member before, which the
    // caller must have set.
    a.command_before = before;
    if (UndoStore* undo = editor_objects().undo()) undo->push_undo(EditorPage::Com, a.current_command, 0);
}

// Call this before the record changes, or pass a copy taken earlier. Handlers with a dialog pass
// the member before itself, which makes the first assignment a harmless self-assignment.
void ComInfoPanel::begin_change(const CommandRecord& before_image) {
    before = before_image;
    doc_A().pending_change = PendingChange::Modify;
    record_command_undo();
}

void ComInfoPanel::page_refresh() {
    if (page_refresh_)
        page_refresh_();
    else if (auto* page = dynamic_cast<ComMenue*>(GetParent()))
        page->refresh_page(true);
    else
        refresh();
}

// Enter stores the name and records a step without comparing it to the old one. The refresh then
// shows the name as it was stored.
void ComInfoPanel::on_name_enter(wxCommandEvent&) {
    hold_text_length(*name_, kNameMaxChars);
    const wxString text = name_->GetValue();
    if (CommandRecord* c = editable()) {
        begin_change(*c);
        store_name(c->name, text);
    }
    page_refresh();
}

void ComInfoPanel::on_set_name(wxCommandEvent&) {
    if (CommandRecord* c = editable()) {
        zovTextEntryDialog dialog(GetParent(), tr("set comand name"));
        // Copies the record before the dialog opens, but the undo step waits for wxID_OK, so a
        // cancel leaves no step behind.
        before = *c;
        dialog.set_text(field_to_wx(c->name));
        if (dialog.ShowModal() == wxID_OK) {
            begin_change(before);
            store_name(c->name, dialog.get_text());
        }
    }
    // Reset on each path, also after a cancel or when nothing was editable.
    doc_A().edit_context = EditContext::None;
    page_refresh();
}

void ComInfoPanel::on_event_type(wxCommandEvent& event) {
    if (CommandRecord* c = editable()) {
        const std::uint32_t trigger = trigger_of_event_box(event.GetId());
        // Only a different trigger is a change. A click on the box already ticked records no undo
        // step.
        if (trigger != (c->code_word & CommandTrigger::kMask)) {
            begin_change(*c);
            c->code_word = with_trigger(c->code_word, trigger);
        }
    }
    // Ticks the stored trigger's box again: clicking the ticked box only re-ticks it.
    page_refresh();
}

// Shared by the system, internal and condition buttons. The dialog works on its own copy of the
// command, so the document's record stays untouched until wxID_OK, and a cancel has nothing to
// restore.
void ComInfoPanel::kind_dialog(const char* title, const wxString* rows, int row_count, std::uint32_t kind) {
    if (CommandRecord* c = editable()) {
        zovCommandEntryDialog dialog(GetParent(), tr(title), rows, row_count);
        before = *c;
        dialog.set_command(*c, kind);
        if (dialog.ShowModal() == wxID_OK) {
            begin_change(before);
            *c = dialog.get_command();
        }
    }
    doc_A().edit_context = EditContext::None;
    page_refresh();
}

void ComInfoPanel::on_set_internal_command(wxCommandEvent&) {
    kind_dialog("set internal command", doc_A().FunctionNames.data(), kFunctionRowsOffered, CommandKind::INTERNAL);
}

void ComInfoPanel::on_set_system_command(wxCommandEvent&) {
    kind_dialog("set system command", doc_A().SystemCommandNames.data(), kSystemRowsOffered, CommandKind::SYSTEM);
}

void ComInfoPanel::on_set_condition(wxCommandEvent&) {
    kind_dialog("set command condition", doc_A().ConditionNames.data(), kConditionRowsOffered,
                CommandKind::CONDITION);
}

void ComInfoPanel::on_set_external_command(wxCommandEvent&) {
    if (CommandRecord* c = editable()) {
        // Must be taken before the kind changes, since this copy serves both the undo step and the
        // restore after a cancel.
        before = *c;
        // The kind goes into the record before the dialog is constructed, because
        // ComParaEntryDialog chooses its controls from the code word it receives. Unlike
        // kind_dialog, this changes the document's record while the dialog is open, so the cancel
        // branch has to put the old one back.
        c->code_word = with_external_kind(c->code_word);
        ComParaEntryDialog dialog(GetParent(), tr("set external command"), *c);
        if (dialog.ShowModal() == wxID_OK) {
            begin_change(before);  // the record before the kind changed
            *c = dialog.get_command();
        } else {
            *c = before;
        }
    }
    doc_A().edit_context = EditContext::None;
    page_refresh();
}

}  // namespace zov
