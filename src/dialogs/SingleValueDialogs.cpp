/*
 * Wraps a single control per dialog and moves one value into it and out again. Each constructor
 * creates its control, adds it and then finishes the layout. The spin dialog limits its number
 * both when set and when read, the text dialog passes its string through, and the number dialog
 * parses its field in accept, so its getter only returns a stored result.
 */
#include "dialogs/SingleValueDialogs.h"

#include <algorithm>

#include "editor/NumberReaders.h"

// ---- zovFifoEntryDialog ----

zovFifoEntryDialog::zovFifoEntryDialog(wxWindow* parent, const wxString& title) : PropertyDialog(parent, title) {
    spin_ = new wxSpinCtrl(panel(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxSP_ARROW_KEYS | wxBORDER_SUNKEN | wxALIGN_CENTRE_HORIZONTAL, 0, 100, 0);
    add_item(spin_);
    finish_layout();
}

void zovFifoEntryDialog::set_value(int value, int min, int max) {
    min_ = min;
    // std::clamp needs its lower bound not to exceed the upper one, here and in get_value: 5..3
    // becomes 5..5.
    max_ = std::max(min, max);
    spin_->SetRange(min_, max_);
    // A stored number outside the range is shown, and returned, as the nearest one inside it.
    spin_->SetValue(std::clamp(value, min_, max_));
}

int zovFifoEntryDialog::get_value() const { return std::clamp(spin_->GetValue(), min_, max_); }

// ---- zovTextEntryDialog ----

zovTextEntryDialog::zovTextEntryDialog(wxWindow* parent, const wxString& title) : PropertyDialog(parent, title) {
    field_ = make_value_field();
    add_item(field_);
    finish_layout();
}

// ChangeValue, unlike SetValue, sends no text event, so filling the field does not look like
// typing.
void zovTextEntryDialog::set_text(const wxString& text) { field_->ChangeValue(text); }

wxString zovTextEntryDialog::get_text() const { return field_->GetValue(); }

// ---- zovValueEntryDialog ----

zovValueEntryDialog::zovValueEntryDialog(wxWindow* parent, const wxString& title) : PropertyDialog(parent, title) {
    field_ = make_value_field();
    add_item(field_);
    finish_layout();
}

void zovValueEntryDialog::set_value(std::int32_t value) {
    value_ = value;
    text_ = wxString::Format("%d", value);
    field_->ChangeValue(text_);
}

void zovValueEntryDialog::accept() {
    // Without a number value_ is left alone, so the value from set_value remains the result.
    if (const std::optional<std::int32_t> n = zov::read_dialog_number(field_->GetValue())) value_ = *n;
}
