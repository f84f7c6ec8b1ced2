/*
 * Builds a page of controls to suit the current object's kind, fills it from the record and writes
 * it back. The page kind is settled during construction, and apply_values relies on it to know
 * which control pointers are set. Spin and radio changes, the scale button and OK all end in
 * apply_values, which hands the texts to the model functions and shows again what those had to
 * hold back. Kinds with a page of their own go through hooked_ instead. The object is found by
 * index at each use, so no pointer to it is kept.
 */
#include "dialogs/ObjValueEntryDialog.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/ObjScaleEntryDialog.h"
#include "document/Documents.h"

using namespace zov;

namespace {

AppData& document_or_A(AppData* doc) { return doc ? *doc : *documents().A; }

// A free function, because the base class is initialised from the page kind before any member
// exists. Indexes count from 1, and the kMaxObjects test guards the array against an object_count
// that is too large.
ObjectRecord* current_object(AppData& doc) {
    const std::int32_t i = doc.current_object;
    if (i < 1 || i > doc.object_count || i > kMaxObjects) return nullptr;
    return &doc.objects[static_cast<std::size_t>(i)];
}

// No current object gives the empty page. The page builders depend on this: they dereference
// object() without a test.
ObjValuePageKind page_kind_of(AppData& doc) {
    const ObjectRecord* o = current_object(doc);
    return o ? obj_value_page_kind(o->kind) : ObjValuePageKind::Empty;
}

// The frame of every page: no tool font on the dialog itself; only sliders and bars let their panel
// take the height the dialog is given.
PropertyDialogStyle page_style(ObjValuePageKind kind) {
    PropertyDialogStyle style;
    style.tool_font = false;
    style.panel_proportion = kind == ObjValuePageKind::Slider ? 1 : 0;
    return style;
}

wxStaticText* label(wxWindow* parent, const wxString& text) {
    return new wxStaticText(parent, wxID_ANY, wxGetTranslation(text), wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
}

zovTextCtrl* field(wxWindow* parent) { return new zovTextCtrl(parent, 60, 20, ObjValueIds::kField, wxTE_CENTRE); }

wxSpinCtrl* spin(wxWindow* parent, int min, int max) {
    auto* s = new wxSpinCtrl(parent, ObjValueIds::kField, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, 0, 100, 0);
    s->SetRange(min, max);
    return s;
}

// Adds exactly two cells to a two-column grid, which keeps each label beside its control.
void add_row(wxFlexGridSizer* grid, wxWindow* left, wxWindow* right) {
    grid->Add(left, 1, wxALIGN_CENTER_VERTICAL);
    grid->Add(right, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
}

}  // namespace

// The base class needs the page kind before doc_ is set, so the document is resolved separately
// for it. page_kind_ reads doc_ and has to stay declared after it.
zovObjValueEntryDialog::zovObjValueEntryDialog(wxWindow* parent, const wxString& title, AppData* doc)
    : PropertyDialog(parent, title, page_style(page_kind_of(document_or_A(doc)))),
      doc_(document_or_A(doc)),
      page_kind_(page_kind_of(doc_)) {
    switch (page_kind_) {
        case ObjValuePageKind::Instrument: build_instrument_page(); break;
        case ObjValuePageKind::LinearInstrument: build_linear_instrument_page(); break;
        case ObjValuePageKind::Slider: build_slider_page(); break;
        case ObjValuePageKind::Hooked:
            // object() cannot be null here, since page_kind_of answers Hooked only for an existing
            // object.
            hooked_ = make_obj_value_page(object()->kind, *this);
            if (!hooked_) {
                // Changing the kind along with the page keeps apply_values from calling through a
                // null hooked_.
                page_kind_ = ObjValuePageKind::Empty;
                build_empty_page();
            }
            break;
        case ObjValuePageKind::Empty: build_empty_page(); break;
    }
    finish_layout();
    // The text fields share kField, but only radio and spin events are bound, so a half-typed
    // number is not applied at each key.
    Bind(wxEVT_RADIOBUTTON, &zovObjValueEntryDialog::on_change, this, ObjValueIds::kField);
    Bind(wxEVT_SPINCTRL, &zovObjValueEntryDialog::on_change, this, ObjValueIds::kField);
    Bind(wxEVT_BUTTON, &zovObjValueEntryDialog::on_set_scale, this, ObjValueIds::kSetScale);
    // Last, because it reads the controls of the finished page. It can already change the record:
    // steps outside kStepsMin to kStepsMax are brought into range before the user touches
    // anything.
    apply_values();
}

zovObjValueEntryDialog::~zovObjValueEntryDialog() = default;

ObjectRecord* zovObjValueEntryDialog::object() const { return current_object(doc_); }

void zovObjValueEntryDialog::build_instrument_page() { build_instruments(true); }

void zovObjValueEntryDialog::build_linear_instrument_page() { build_instruments(false); }

// The controls are created in another order than the grid shows them. Keyboard tabbing follows
// creation, so the data index is reached last although its row stands above the steps.
void zovObjValueEntryDialog::build_instruments(bool with_angle) {
    auto* grid_panel = new zovPanel(panel(), wxBORDER_NONE);
    auto* button_panel = new zovPanel(panel(), wxBORDER_NONE);
    minimum_ = field(grid_panel);
    maximum_ = field(grid_panel);
    interval_ = field(grid_panel);
    steps_ = spin(grid_panel, kStepsMin, kStepsMax);
    // Without an angle the pointer stays null, and apply_values later uses that to tell the two
    // instrument pages apart.
    if (with_angle) angle_ = spin(grid_panel, kAngleMin, kAngleMax);
    data_index_ = field(grid_panel);
    wxStaticText* min_label = label(grid_panel, "min value");
    wxStaticText* max_label = label(grid_panel, "max value");
    wxStaticText* interval_label = label(grid_panel, "interval");
    wxStaticText* steps_label = label(grid_panel, "steps");
    wxStaticText* angle_label = with_angle ? label(grid_panel, "winkel") : nullptr;
    wxStaticText* data_label = label(grid_panel, "data index");

    set_scale_ = new zovButton(button_panel, wxGetTranslation("set scale"), 60, 20, ObjValueIds::kSetScale);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(set_scale_, 1, wxEXPAND | wxALL, 5);
    button_panel->SetSizer(buttons);

    auto* grid = new wxFlexGridSizer(2, 8, 10);
    add_row(grid, min_label, minimum_);
    add_row(grid, max_label, maximum_);
    add_row(grid, interval_label, interval_);
    add_row(grid, data_label, data_index_);
    add_row(grid, steps_label, steps_);
    if (with_angle) add_row(grid, angle_label, angle_);
    grid_panel->SetSizer(grid);

    // The grid's share grows with its rows: five parts to the button's one with the angle row,
    // four to one without.
    page_sizer()->Add(grid_panel, with_angle ? 5 : 4, wxEXPAND | wxALL, 5);
    page_sizer()->Add(button_panel, 1, wxEXPAND | wxALL, 5);

    // ChangeValue fills the text fields without sending a text event. c.angle holds a value
    // exactly when with_angle is set, the same condition that created angle_, so the dereference
    // below is covered.
    const InstrumentControls c = instrument_controls(*object(), with_angle);
    minimum_->ChangeValue(c.minimum);
    maximum_->ChangeValue(c.maximum);
    steps_->SetValue(c.steps);
    if (angle_) angle_->SetValue(*c.angle);
    interval_->ChangeValue(c.interval);
    data_index_->ChangeValue(c.data_index);
}

void zovObjValueEntryDialog::build_slider_page() {
    auto* inner = new zovPanel(panel(), wxBORDER_NONE);
    page_sizer()->Add(inner, 1, wxEXPAND | wxALL, 5);
    offset_ = field(inner);
    data_index_ = field(inner);
    interval_ = field(inner);
    wxStaticText* offset_label = label(inner, "offset");
    wxStaticText* data_label = label(inner, "data index");
    wxStaticText* interval_label = label(inner, "interval");
    // The form labels are shown as they stand, without the translation lookup.
    form1_ = new wxRadioButton(inner, ObjValueIds::kField, "Form 1", wxDefaultPosition, wxDefaultSize, wxRB_GROUP,
                               wxDefaultValidator, "radioButton");
    form2_ = new wxRadioButton(inner, ObjValueIds::kField, "Form 2", wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "radioButton");

    auto* grid = new wxFlexGridSizer(2, 8, 10);
    add_row(grid, interval_label, interval_);
    add_row(grid, offset_label, offset_);
    add_row(grid, data_label, data_index_);
    // The two radio buttons fill the last grid row themselves, in place of a label and a control.
    grid->Add(form1_, 1, wxALIGN_CENTER_VERTICAL);
    grid->Add(form2_, 1, wxALIGN_CENTER_VERTICAL);
    inner->SetSizer(grid);

    // Offset, interval and data index are shown as whole numbers, and the form comes as a flag
    // that selects one of the two buttons.
    const SliderControls c = slider_controls(*object());
    offset_->ChangeValue(c.offset);
    interval_->ChangeValue(c.interval);
    data_index_->ChangeValue(c.data_index);
    (c.second_form ? form2_ : form1_)->SetValue(true);
}

void zovObjValueEntryDialog::build_empty_page() {
    page_sizer()->Add(new zovPanel(panel(), wxBORDER_NONE), 1, wxEXPAND | wxALL, 5);
}

// Does nothing without a current object. Otherwise the branch taken matches the page built, so
// each control it reads exists.
void zovObjValueEntryDialog::apply_values() {
    ObjectRecord* o = object();
    if (!o) return;
    switch (page_kind_) {
        case ObjValuePageKind::Instrument:
        case ObjValuePageKind::LinearInstrument: {
            InstrumentControls c;
            c.minimum = minimum_->GetValue();
            c.maximum = maximum_->GetValue();
            c.steps = steps_->GetValue();
            // On a page without an angle, c.angle stays empty and the object keeps the angle it
            // has.
            if (angle_) c.angle = angle_->GetValue();
            c.interval = interval_->GetValue();
            c.data_index = data_index_->GetValue();
            // A new hold for each call, so a message concerns this apply and not an earlier one.
            ColumnHold hold;
            apply_instrument_controls(*o, c, hold);
            // The fields are refilled only when a value was held. Otherwise the text stays as
            // typed: a minimum of 5 remains "5" and does not turn into "00005.00" while the user
            // is editing. The spins are left out, as their own ranges limit them.
            if (hold.held()) {
                const InstrumentControls kept = instrument_controls(*o, angle_ != nullptr);
                minimum_->ChangeValue(kept.minimum);
                maximum_->ChangeValue(kept.maximum);
                interval_->ChangeValue(kept.interval);
                data_index_->ChangeValue(kept.data_index);
                say_held(hold);
            }
            break;
        }
        case ObjValuePageKind::Slider: {
            SliderControls c;
            c.offset = offset_->GetValue();
            c.interval = interval_->GetValue();
            c.data_index = data_index_->GetValue();
            // Reading one button is enough: if the second is not selected, the first form is
            // stored.
            c.second_form = form2_->GetValue();
            ColumnHold hold;
            apply_slider_controls(*o, c, hold);
            if (hold.held()) {
                const SliderControls kept = slider_controls(*o);
                offset_->ChangeValue(kept.offset);
                interval_->ChangeValue(kept.interval);
                data_index_->ChangeValue(kept.data_index);
                say_held(hold);
            }
            return;  // sliders and bars have no common tail
        }
        case ObjValuePageKind::Hooked:
            hooked_->apply(*o);
            break;
        case ObjValuePageKind::Empty:
            return;
    }
    // Reached by the instrument and hooked pages; it makes the dialog lay itself out again.
    SendSizeEvent();
}

void zovObjValueEntryDialog::accept() { apply_values(); }

void zovObjValueEntryDialog::say_held(const ColumnHold& hold) {
    if (prompt_) prompt_->show_message(hold.reason, "value held", MessageIcon::None);
}

void zovObjValueEntryDialog::on_change(wxCommandEvent&) {
    // Applied before the redraw, so the drawing shows the new values.
    apply_values();
    preview_value(0);
}

// Typed limits go into the object first, so they count when the scale dialog redraws. That dialog
// is kept per parent; as a child of this one it would be destroyed with it and built again at the
// next opening.
void zovObjValueEntryDialog::on_set_scale(wxCommandEvent&) {
    apply_values();
    // On the value dialog's parent; it redraws after each of its own changes.
    zovObjScaleEntryDialog::show_modal(GetParent(), wxGetTranslation("Scale Diag Entry"), &doc_);
}
