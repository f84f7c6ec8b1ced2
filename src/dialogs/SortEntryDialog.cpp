/*
 * Lays out three labelled number fields in a grid and keeps a stored number beside each one.
 * set_values fills both the numbers and the fields; the getters parse the text on demand through
 * read_field and update the stored number. The title is examined once, in the constructor, to word
 * the third label.
 */
#include "dialogs/SortEntryDialog.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include "editor/NumberReaders.h"

namespace {

constexpr zov::PropertyDialogStyle kSortStyle{.panel_proportion = 1};

// The field's number, or the value it had when the text holds none that fits in 32 bits.
std::int32_t read_field(const wxTextCtrl* field, std::int32_t& value) {
    if (const std::optional<std::int32_t> n = zov::read_dialog_number(field->GetValue())) value = *n;
    return value;
}

}  // namespace

// The comparison is with the translated text, so the opener has to pass the title translated in
// the same way. vertical_ must be set before build_layout, which reads it for the label.
SortEntryDialog::SortEntryDialog(wxWindow* parent, const wxString& title)
    : PropertyDialog(parent, title, kSortStyle), vertical_(title == wxGetTranslation("sort vertical")) {
    build_layout();
}

void SortEntryDialog::build_layout() {
    zovPanel* p = panel();
    const wxString names[3] = {wxGetTranslation("x-offset"), wxGetTranslation("y-offset"), wxGetTranslation("direction")};
    for (int i = 0; i < 3; ++i) labels_[i] = new zovLabel(p, names[i], wxBORDER_NONE);
    labels_[2]->set_label(vertical_ ? wxGetTranslation("rows") : wxGetTranslation("columns"));
    x_field_ = new zovTextCtrl(p, 20, 20, wxID_ANY, wxTE_CENTRE);
    y_field_ = new zovTextCtrl(p, 20, 20, wxID_ANY, wxTE_CENTRE);
    count_field_ = new zovTextCtrl(p, 20, 20, wxID_ANY, wxTE_CENTRE);

    // Two columns with 5 pixel gaps: adding label and field in turn makes each pair one row.
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    wxTextCtrl* fields[3] = {x_field_, y_field_, count_field_};
    for (int i = 0; i < 3; ++i) {
        grid->Add(labels_[i], 1, wxEXPAND | wxALL, 0);
        grid->Add(fields[i], 1, wxEXPAND | wxALL, 0);
    }
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    for (int row = 0; row < 3; ++row) grid->AddGrowableRow(static_cast<std::size_t>(row));
    panel_sizer()->Add(grid, 1, wxEXPAND | wxALL, 0);
    // The frame's OK ends the dialog; nothing is parsed before the get operations.
    finish_layout();
}

void SortEntryDialog::set_values(std::int32_t x_offset, std::int32_t y_offset, std::int32_t count) {
    x_offset_ = x_offset;
    y_offset_ = y_offset;
    count_ = count;
    // display_ is a shared buffer, rewritten for each field, so each text must go to its field
    // before the next Printf.
    display_.Printf("%d", x_offset_);
    x_field_->ChangeValue(display_);
    display_.Printf("%d", y_offset_);
    y_field_->ChangeValue(display_);
    display_.Printf("%d", count_);
    count_field_->ChangeValue(display_);
}

std::int32_t SortEntryDialog::get_x_offset() { return read_field(x_field_, x_offset_); }
std::int32_t SortEntryDialog::get_y_offset() { return read_field(y_field_, y_offset_); }
std::int32_t SortEntryDialog::get_count() { return read_field(count_field_, count_); }
