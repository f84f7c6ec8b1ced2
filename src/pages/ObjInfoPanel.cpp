/*
 * Builds the object properties panel and applies what the user types, chooses or sets in dialogs
 * to the current object. The constructor lays out the controls and ends with refresh, which shows
 * the object's record, the entry for its kind and the enabled state. Simple edits hand the base
 * class a function that changes the record. The values dialog takes its own path, because it
 * writes the object while it is still being built and so needs an edit that can be cancelled.
 * Typing an index also records an undo step, from a before-image taken first.
 */
#include "pages/ObjInfoPanel.h"

#include <memory>
#include <string>

#include <wx/intl.h>
#include <wx/sizer.h>

#include "dialogs/KeyZoomDialog.h"
#include "dialogs/ModeEntryDialogs.h"
#include "dialogs/ObjValueEntryDialog.h"
#include "dialogs/PictureFileDialog.h"
#include "document/Text.h"
#include "editor/NumberReaders.h"
#include "editor/ObjectValuesEdit.h"
#include "editor/RecordText.h"
#include "pages/ObjPanelRules.h"

namespace zov {

namespace {

wxString tr(const char* text) { return wxGetTranslation(text); }

// A view need not end in a zero, so its length is passed along.
wxString from_view(std::string_view s) { return wxString::FromAscii(s.data(), s.size()); }

}  // namespace

ObjInfoPanel::ObjInfoPanel(wxWindow* parent) : ObjInfoPanel(parent, editor_document()) {}

// The default maker of the values dialog is set here, so on_set_values has one to call even if no
// other is ever given.
ObjInfoPanel::ObjInfoPanel(wxWindow* parent, PanelServices services)
    : ElementInfoPanel(parent, std::move(services)), make_value_dialog_(make_obj_value_dialog) {
    SetWindowStyle(wxBORDER_RAISED);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    // The strip: index field and kind box.
    zovPanel* strip = make_strip([this](zovPanel* p, wxBoxSizer* row) {
        wxArrayString kinds;
        // The order matters: on_kind_selected stores the chosen list position as the object's
        // kind.
        for (std::string_view label : kObjectKindLabels) kinds.Add(from_view(label));
        kind_ = new wxComboBox(p, wxID_ANY, kinds[0], wxDefaultPosition, wxDefaultSize, kinds, wxCB_DROPDOWN);
        kind_->SetSelection(0);
        row->Add(kind_, 1, wxALL, 5);
    });

    // The section: heading, grid, the row of four buttons, filler.
    zovText* heading = nullptr;
    zovPanel* section = make_section(heading);
    auto* section_sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxGridBagSizer(4, 5);

    using P = ObjInfoPanel;
    // The buttons after the six every panel has, in the order of Property.
    const ButtonDef<P> defs[] = {
        {"zoom", 40, &P::on_set_text_zoom},
        {"name", 40, &P::on_set_name},
        {"text", 40, &P::on_set_text_mode},
        {"field color", 40, &P::on_select_field_colour},
        {"text color", 40, &P::on_select_text_colour},
        {"mode", 40, &P::on_set_mode},
        {"values", 40, &P::on_set_values},
    };
    // Must run before the loop below, which fetches four of these buttons to place them in the
    // row.
    make_buttons(section, defs);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (Property p : {Property::FieldColour, Property::TextColour, Property::Mode, Property::Values})
        row->Add(button(p), 1, wxEXPAND | wxALL, 2);
    make_position_fields(section);
    zoom_ = make_field(section, 60, nullptr);  // shown only: the zoom button edits the word
    name_ = make_field(section, 60, [this] { on_name_entered(); });
    text_ = make_field(section, 170, [this] { on_text_entered(); });

    // The shared position rows come first, so this panel's rows start at 3. Row 3 fills the six
    // columns as 1 + 2 + 1 + 2, row 4 as 1 + 5.
    put_position_rows(grid);
    put(grid, button(Property::Zoom), 3, 0, 1);
    put(grid, zoom_, 3, 1, 2);
    put(grid, button(Property::Name), 3, 3, 1);
    put(grid, name_, 3, 4, 2);
    put(grid, button(Property::Text), 4, 0, 1);
    put(grid, text_, 4, 1, 5);
    stretch_grid(grid, 5);

    // Heading, grid, button row and filler share the spare height 1 : 4 : 1 : 5.
    section_sizer->Add(heading, 1, wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxLEFT | wxRIGHT, 4);
    section_sizer->Add(grid, 4, wxEXPAND | wxALL, 5);
    section_sizer->Add(row, 1, wxEXPAND | wxALL, 3);
    section_sizer->Add(new zovPanel(section, wxBORDER_NONE), 5, wxEXPAND | wxALL, 5);
    section->SetSizer(section_sizer);

    sizer->Add(strip, 1, wxEXPAND);
    sizer->AddSpacer(5);
    sizer->Add(section, 12, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(sizer);

    // Both controls come from make_strip, so they can be bound only after it has run.
    index_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { on_index_entered(); });
    kind_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { on_kind_selected(e.GetSelection()); });

    // Comes last because it writes to the controls created above.
    refresh();
}

// An empty maker brings the default back, so on_set_values can call the stored one without testing
// it.
void ObjInfoPanel::set_value_dialog_maker(ObjValueDialogMaker maker) {
    make_value_dialog_ = maker ? std::move(maker) : ObjValueDialogMaker(make_obj_value_dialog);
}

// Fills the controls through calls that send no change events, so showing an object does not edit
// it.
void ObjInfoPanel::refresh() {
    const ObjectRecord& o = shown();
    index_->ChangeValue(wxString::Format("%d", doc_.current_object));
    x_->ChangeValue(wxString::Format("%d", o.x));
    y_->ChangeValue(wxString::Format("%d", o.y));
    width_->ChangeValue(wxString::Format("%d", o.width));
    height_->ChangeValue(wxString::Format("%d", o.height));
    group_->ChangeValue(wxString::Format("%d", o.group));
    layer_->ChangeValue(wxString::Format("%d", o.layer));
    zoom_->ChangeValue(wxString::Format("%d", text_zoom_value(o.text_zoom)));
    name_->ChangeValue(field_to_wx(o.name));
    text_->ChangeValue(field_to_wx(o.picture_file));
    // A kind the list does not hold shows no entry; it stays stored until one is chosen.
    const int position = kind_box_position(o.kind);
    // The box has an editable text beside its list, so the selection and the text are both
    // cleared; otherwise the previous object's kind could stay visible.
    if (position < 0) {
        kind_->SetSelection(wxNOT_FOUND);
        kind_->ChangeValue(wxEmptyString);
    } else {
        // Selecting in code sends no combo box event, so on_kind_selected does not run and no undo
        // step arises from a refresh.
        kind_->SetSelection(position);
    }

    // With no current object the kind box is disabled along with the buttons, since choosing a
    // kind is an edit too.
    const bool any = current() != 0;
    enable_buttons(any);
    kind_->Enable(any);

    redraw();
}

// ---- index and kind ----

void ObjInfoPanel::on_index_entered() {
    // Held to 0..count, so that nothing reads past the object list.
    const std::int32_t index = typed_object_index(read_panel_number(index_->GetValue()), doc_.object_count);
    doc_.current_object = index;
    // The selection is one undo step that holds the selected object unchanged; 0 selects no object
    // and leaves none.
    if (index >= 1) {
        // The before-image and the pending change must both be set before the step is recorded.
        // With 8 objects, typing 20 selects object 8 and copies that record here.
        before = doc_.objects[static_cast<std::size_t>(index)];
        doc_.pending_change = PendingChange::Modify;
        record_object_undo();
    }
    page_refresh();
}

void ObjInfoPanel::on_kind_selected(int position) {
    // Rejects the -1 that stands for no selection as well as positions past the list, since the
    // position itself is stored as the kind.
    if (position < 0 || position >= kObjectKindCount) return;
    edit_current([position](ObjectRecord& o) { o.kind = position; });
}

// ---- typed fields ----

void ObjInfoPanel::on_text_entered() {
    // The field labelled "text" edits the object's picture file name.
    typed_text(text_, std::nullopt, [](ObjectRecord& o, const wxString& t) { store_text(o.picture_file, t); });
}

// ---- dialogs ----

void ObjInfoPanel::on_set_mode() {
    zovObjModeEntryDialog dialog(GetParent(), tr("set Object mode"));
    // The dialog is given the kind along with the mode; only the mode is written back.
    open(dialog, EditContext::ObjectMode, std::nullopt, [&] { dialog.set_mode(shown().mode, shown().kind); },
         [&](ObjectRecord& o) { o.mode = dialog.get_mode(); });
}

void ObjInfoPanel::on_set_text_zoom() {
    zovKeyZoomDialog dialog(GetParent(), tr("set Objdow text zoom"));
    // The whole zoom word goes in and comes out, so style bits set in the dialog are stored too.
    open(dialog, EditContext::ObjectTextZoom, std::nullopt, [&] { dialog.set_zoom(shown().text_zoom); },
         [&](ObjectRecord& o) { o.text_zoom = dialog.get_zoom(); });
}

void ObjInfoPanel::on_set_text_mode() {
    zovObjTextDialog dialog(GetParent(), tr("set Objdow text mode"));
    dialog.set_chooser(chooser());
    open(dialog, EditContext::ObjectPictureAndMode, std::nullopt,
         [&] { dialog.set_text_mode(field_to_wx(shown().picture_file), shown().mode); },
         [&](ObjectRecord& o) {
             // The file name and the mode are written together as one change.
             store_text(o.picture_file, dialog.get_text());
             o.mode = dialog.get_mode();
         });
}

void ObjInfoPanel::on_set_values() {
    UndoStore* undo = undo_store();
    // Without an undo store the edit cannot be set up, so the button does nothing.
    if (!undo) return;
    ObjectValuesEdit edit(doc_, *undo, current(), before);
    if (!edit.valid()) return;
    // The temporary string supplies the terminating zero that tr needs and lives until the call
    // returns.
    values_title_ = tr(std::string(zov::values_title(shown().kind)).c_str());
    // Everything is kept before the dialog exists: it writes the object while it is being built.
    edit.begin();
    std::unique_ptr<wxDialog> dialog = make_value_dialog_(GetParent(), values_title_, doc_);
    // A maker may return another kind of dialog or none; the cast then gives null and the prompt
    // is skipped.
    if (auto* values = dynamic_cast<zovObjValueEntryDialog*>(dialog.get())) values->set_prompt(prompt());
    // Only OK accepts. Any other way of closing, or a maker that returned no dialog, goes to
    // cancel, which is needed because the object may already have been written to.
    if (dialog && edit.show([&] { return dialog->ShowModal() == wxID_OK; }))
        edit.accept();
    else
        edit.cancel();
    // Runs after accept and cancel alike, so the page refresh is handed over in both cases. The
    // dialog still exists here; it is destroyed when the handler returns.
    edit.end([this] { page_refresh(); });
}

// ---- colour pickers ----

void ObjInfoPanel::on_field_colour_changed(const wxColour& colour) { colour_changed(&ObjectRecord::fill_colour, colour); }

// Passes each colour picked to the base with the field it belongs to, so the change can be seen
// while the picker is open.
void ObjInfoPanel::on_text_colour_changed(const wxColour& colour) { colour_changed(&ObjectRecord::text_colour, colour); }

void ObjInfoPanel::on_select_field_colour() {
    // Titles as they stand, and no tool font: the object page's pickers keep the toolkit's font.
    pick_colour("select fieldcolor", &ObjectRecord::fill_colour,
                [this](const wxColour& c) { on_field_colour_changed(c); }, {}, false);
}

// The empty argument leaves the look steps unset; the final false keeps the toolkit's font, as in
// the fill colour picker.
void ObjInfoPanel::on_select_text_colour() {
    pick_colour("select textcolor", &ObjectRecord::text_colour,
                [this](const wxColour& c) { on_text_colour_changed(c); }, {}, false);
}

}  // namespace zov
