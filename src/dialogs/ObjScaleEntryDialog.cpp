/*
 * Edits the current object, and the scale definition its index selects, through a dialog whose
 * controls are only a view of the records. Data runs in two directions: load_scale fills the
 * controls from the records, and a change event goes through on_change to store_scale, which
 * gathers controls() and writes them back. A changed index or a newly copied definition loads
 * rather than stores. The object is looked up again in each handler, so no record pointer outlives
 * a call. show_modal and prepare share one kept dialog, which kept_for must check before it is
 * used again.
 */
#include "dialogs/ObjScaleEntryDialog.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "document/Documents.h"

using namespace zov;

namespace {

// Resolving nullptr here means kept_for can compare documents by address: a call with nullptr and
// one with document A itself find the same kept dialog.
AppData& document_or_A(AppData* doc) { return doc ? *doc : *documents().A; }

// The dialog show_modal keeps between openings; it clears this when it is destroyed.
zovObjScaleEntryDialog* kept = nullptr;

PropertyDialogStyle scale_style() {
    PropertyDialogStyle style;
    style.tool_font = false;
    style.panel_proportion = 1;
    return style;
}

// The start value is 0 pulled into the range, so a spin from 1 to 100 starts at 1. std::clamp
// needs min no greater than max.
wxSpinCtrl* make_spin(wxWindow* parent, wxWindowID id, int min, int max) {
    // Made with its range at once: every range change measures the control again.
    return new wxSpinCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, min, max,
                          std::clamp(0, min, max));
}

wxCheckBox* make_box(wxWindow* parent, const char* label) {
    return new wxCheckBox(parent, ScaleIds::kBox, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "check");
}

}  // namespace

zovObjScaleEntryDialog::zovObjScaleEntryDialog(wxWindow* parent, const wxString& title, AppData* doc)
    : zovObjScaleEntryDialog(parent, title, doc, Load::AtOnce) {}

// doc_ is a reference and stays bound for the dialog's life, so a kept dialog can serve one
// document only.
zovObjScaleEntryDialog::zovObjScaleEntryDialog(wxWindow* parent, const wxString& title, AppData* doc, Load load)
    : PropertyDialog(parent, title, scale_style()), doc_(document_or_A(doc)) {
    auto* inner = new zovPanel(panel(), wxBORDER_SUNKEN);
    panel_sizer()->Add(inner, 1, wxEXPAND | wxALL, 5);
    // Seven columns, filled from left to right in call order. Each row below therefore has to add
    // up to seven cells, with empty() filling the gaps; one cell too few or too many shifts every
    // row after it.
    auto* grid = new wxFlexGridSizer(7, 5, 5);
    auto* inner_sizer = new wxBoxSizer(wxVERTICAL);
    inner_sizer->Add(grid, 1, wxEXPAND | wxALL, 5);
    inner->SetSizer(inner_sizer);

    const auto cell = [&](wxWindow* w) { grid->Add(w, 0, wxALIGN_CENTER_VERTICAL); };
    const auto text = [&](const char* label) { cell(new zovText(inner, wxGetTranslation(label), wxBORDER_NONE)); };
    const auto empty = [&](int n) {
        for (int i = 0; i < n; ++i) grid->Add(1, 1);
    };
    // Words count from 1, the arrays from 0: word(11) takes its limits from
    // kScaleWordSpinTable[10] and is kept in words_[10].
    const auto word = [&](int w) {
        const ScaleWordSpin& s = kScaleWordSpinTable[static_cast<std::size_t>(w - 1)];
        words_[static_cast<std::size_t>(w - 1)] = make_spin(inner, ScaleIds::kChange, s.min, s.max);
        cell(words_[static_cast<std::size_t>(w - 1)]);
    };
    // The bit number is both the array index and the bit in ScaleControls::flags. The rows below
    // may thus come in another order (bit 4 stands before bit 3) without changing what is stored.
    const auto flag = [&](int bit, const char* label) {
        flags_[static_cast<std::size_t>(bit)] = make_box(inner, label);
        cell(flags_[static_cast<std::size_t>(bit)]);
    };

    // Row 1: which definition, and the object's tick pattern.
    text("Form");
    // An id of its own keeps this spin out of the kChange binding, since a new index has to load a
    // definition and not store into one. The range is provisional until open_on_object sets the
    // document's.
    index_ = make_spin(inner, wxID_ANY, 0, 100);
    cell(index_);
    new_ = new zovButton(inner, wxGetTranslation("new"), 60, 25, wxID_ANY);
    cell(new_);
    // wxRB_GROUP on the first button alone joins all four into one group, of which one can be
    // selected at a time.
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        forms_[i] = new wxRadioButton(inner, ScaleIds::kChange, wxGetTranslation(wxString("Scala ") << (i + 1)),
                                      wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        cell(forms_[i]);
    }
    empty(7);
    // Rows 3 and 4: the labels' number format, size and style.
    text("Format");
    lead_zero_ = make_box(inner, "lead 0");
    cell(lead_zero_);
    text("Stellen");
    width_ = make_spin(inner, ScaleIds::kChange, kFormatWidthMin, kFormatWidthMax);
    cell(width_);
    decimals_ = make_spin(inner, ScaleIds::kChange, kFormatDecimalsMin, kFormatDecimalsMax);
    cell(decimals_);
    text("Prefix");
    postfix_ = new zovTextCtrl(inner, 60, 20, ScaleIds::kChange, wxTE_CENTRE);
    cell(postfix_);
    text("Text");
    text("zoom");
    zoom_ = make_spin(inner, ScaleIds::kChange, 0, kScaleZoomMax);
    cell(zoom_);
    text("Style");
    alt_ = make_box(inner, "alt");
    cell(alt_);
    bold_ = make_box(inner, "bold");
    cell(bold_);
    italic_ = make_box(inner, "italic");
    cell(italic_);
    empty(7);
    // Rows 6 to 14: the definition's geometry.
    flag(0, "zeiger"); text("start"); word(1); text("ende"); word(2); text("breite"); word(3);
    flag(1, "long"); text("start"); word(4); text("ende"); word(5); text("breite"); word(6);
    flag(2, "short"); text("start"); word(7); text("ende"); word(8); text("breite"); word(9);
    flag(4, "line"); text("position"); word(11); empty(2); text("breite"); word(12);
    flag(3, "text"); text("position"); word(10); text("hide"); flag(6, "first"); flag(7, "last"); empty(1);
    flag(5, "drehp"); text("radius"); word(13); empty(4);
    empty(7);
    text("offset"); text("winkel"); word(14); empty(4);
    text("adjust"); text("radius"); word(15); text("horitontal"); word(16); text("vertical"); word(17);

    finish_layout();

    // Command events climb from the controls through the panels to the dialog, so one binding per
    // id serves them all. No text event is bound: typing alone stores nothing.
    Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& e) { on_change(e); }, ScaleIds::kChange);
    Bind(wxEVT_RADIOBUTTON, &zovObjScaleEntryDialog::on_change, this, ScaleIds::kChange);
    Bind(wxEVT_CHECKBOX, &zovObjScaleEntryDialog::on_change, this, ScaleIds::kBox);
    index_->Bind(wxEVT_SPINCTRL, &zovObjScaleEntryDialog::on_scale_index, this);
    new_->Bind(wxEVT_BUTTON, &zovObjScaleEntryDialog::on_new_scale, this);

    // A dialog built by prepare skips this; show_modal then finds it through kept_for and loads it
    // before showing it.
    if (load == Load::AtOnce) open_on_object();
}

// The parent may delete this window at any time, and the test keeps show_modal from using a dead
// pointer. It also lets a dialog that was not kept, or was already replaced, go without clearing
// its successor.
zovObjScaleEntryDialog::~zovObjScaleEntryDialog() {
    if (kept == this) kept = nullptr;
}

// Without a parent the dialog lives on the stack and ends with this call. Otherwise both branches
// leave a loaded dialog in kept: the reused one through open_on_object, the new one through its
// constructor.
int zovObjScaleEntryDialog::show_modal(wxWindow* parent, const wxString& title, AppData* doc) {
    if (!parent) {
        zovObjScaleEntryDialog once(parent, title, doc);
        return once.ShowModal();
    }
    AppData& d = document_or_A(doc);
    if (kept_for(parent, d)) {
        // As a new dialog opens: title, preview, fitted size, centred, loaded.
        kept->SetTitle(title);
        kept->set_preview(edit_preview());
        kept->Fit();
        kept->Centre(wxHORIZONTAL);
        kept->open_on_object();
    } else {
        kept = new zovObjScaleEntryDialog(parent, title, &d);
    }
    return kept->ShowModal();
}

zovObjScaleEntryDialog* zovObjScaleEntryDialog::prepare(wxWindow* parent, AppData* doc) {
    if (!parent || parent->IsBeingDeleted()) return nullptr;
    AppData& d = document_or_A(doc);
    if (!kept_for(parent, d))
        kept = new zovObjScaleEntryDialog(parent, wxGetTranslation("Scale Diag Entry"), &d, Load::AtOpening);
    return kept;
}

zovObjScaleEntryDialog* zovObjScaleEntryDialog::kept_for(wxWindow* parent, AppData& doc) {
    if (kept && (kept->GetParent() != parent || &kept->doc_ != &doc || kept->IsBeingDeleted() ||
                 wxPendingDelete.Member(kept))) {
        zovObjScaleEntryDialog* old = kept;
        // Cleared before Destroy, so the caller can put a new dialog in kept while the old one
        // still waits for deletion. The next test avoids destroying a window twice.
        kept = nullptr;
        if (!old->IsBeingDeleted() && !wxPendingDelete.Member(old)) old->Destroy();
    }
    return kept;
}

void zovObjScaleEntryDialog::open_on_object() {
    // An index outside the offered range (a damaged file) opens on its nearest end, which the object takes.
    if (ObjectRecord* o = object()) o->scale_index = scale_index_to_open(doc_, o->scale_index);
    // The range comes before load_scale, which sets this spin: an index beyond the old range could
    // not be shown.
    index_->SetRange(0, offered_last_scale(doc_));
    load_scale();
}

// Objects count from 1. The test against kMaxObjects keeps the access inside the array even if
// object_count is too large.
ObjectRecord* zovObjScaleEntryDialog::object() const {
    const std::int32_t i = doc_.current_object;
    if (i < 1 || i > doc_.object_count || i > kMaxObjects) return nullptr;
    return &doc_.objects[static_cast<std::size_t>(i)];
}

// The index is limited at every read, because load_scale and store_scale use the result directly
// as a subscript of doc_.scales.
int zovObjScaleEntryDialog::scale_index() const {
    const ObjectRecord* o = object();
    return o ? scale_index_to_open(doc_, o->scale_index) : 0;
}

// Setting these controls from code sends no change event, so filling them one by one cannot store
// a half-loaded state.
void zovObjScaleEntryDialog::load_scale() {
    const ObjectRecord* o = object();
    if (!o) return;
    const int index = scale_index();
    // Without the zov:: qualifier the name would find this member function instead of the free
    // one.
    const ScaleControls c = zov::load_scale(doc_.scales[static_cast<std::size_t>(index)], *o);
    // Bit i drives box i: flags of 5 (binary 101) tick boxes 0 and 2.
    for (std::size_t i = 0; i < flags_.size(); ++i) flags_[i]->SetValue((c.flags >> i) & 1u);
    for (std::size_t i = 0; i < words_.size(); ++i) words_[i]->SetValue(c.words[i]);
    // A built-in definition is shared by every application: only its pointer width is offered.
    const bool user = !is_builtin_scale(index);
    for (wxCheckBox* box : flags_) box->Enable(user);
    for (std::size_t i = 0; i < words_.size(); ++i)
        if (static_cast<int>(i) != kPointerWidthWord) words_[i]->Enable(user);
    forms_[static_cast<std::size_t>(c.form)]->SetValue(true);
    lead_zero_->SetValue(c.lead_zero);
    width_->SetValue(c.width);
    decimals_->SetValue(c.decimals);
    postfix_->ChangeValue(c.postfix);
    alt_->SetValue(c.alt);
    bold_->SetValue(c.bold);
    italic_->SetValue(c.italic);
    zoom_->SetValue(c.zoom);
    index_->SetValue(index);
    new_->Enable(!scale_table_full(doc_));
}

ScaleControls zovObjScaleEntryDialog::controls() const {
    ScaleControls c;
    for (std::size_t i = 0; i < words_.size(); ++i) c.words[i] = words_[i]->GetValue();
    for (std::size_t i = 0; i < flags_.size(); ++i)
        if (flags_[i]->GetValue()) c.flags |= 1u << i;
    // The fourth form is the default and needs no test of its own; with "Scala 2" selected the
    // loop sets form to 1.
    c.form = 3;
    for (int i = 0; i < 3; ++i)
        if (forms_[static_cast<std::size_t>(i)]->GetValue()) c.form = i;
    c.lead_zero = lead_zero_->GetValue();
    c.width = width_->GetValue();
    c.decimals = decimals_->GetValue();
    c.postfix = postfix_->GetValue();
    c.zoom = zoom_->GetValue();
    c.alt = alt_->GetValue();
    c.bold = bold_->GetValue();
    c.italic = italic_->GetValue();
    return c;
}

void zovObjScaleEntryDialog::store_scale() {
    ObjectRecord* o = object();
    if (!o) return;
    const int index = scale_index();
    // controls() reads disabled controls as well, so the store is told whether the definition is
    // built in.
    zov::store_scale(controls(), doc_.scales[static_cast<std::size_t>(index)], *o, is_builtin_scale(index));
    preview_value(0);
}

void zovObjScaleEntryDialog::accept() { store_scale(); }

void zovObjScaleEntryDialog::on_change(wxCommandEvent&) { store_scale(); }

void zovObjScaleEntryDialog::on_scale_index(wxSpinEvent&) {
    ObjectRecord* o = object();
    if (!o) return;
    // The object takes the index first, because load_scale reads it back from there.
    o->scale_index = scale_index_to_open(doc_, index_->GetValue());
    load_scale();
    preview_value(0);
}

void zovObjScaleEntryDialog::on_new_scale(wxCommandEvent&) {
    ObjectRecord* o = object();
    if (!o) return;
    // The copy is made from the definition the index spin shows. If none can be added, object and
    // controls stay as they are; otherwise the range grows before load_scale shows the new index.
    const std::optional<int> added = add_scale_copy(doc_, scale_index_to_open(doc_, index_->GetValue()));
    if (!added) return;
    index_->SetRange(0, *added);
    o->scale_index = *added;
    load_scale();
}
