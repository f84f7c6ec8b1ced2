/*
 * Three dialogs edit one number each through a text field and a panel of buttons, with a model
 * holding the value. A button press hands the field's text to the model, then refresh writes the
 * result back, updates the greying and previews it. Values must be set before showing, because
 * until then the models hold zeros. accept stores the typed text without a refresh.
 */
#include "dialogs/NumberEntryDialogs.h"

#include <wx/gbsizer.h>
#include <wx/intl.h>

#include "document/Documents.h"

namespace {

using namespace zov;

// A null result is allowed: the position and size models then round nothing.
const AppData* document_or_A(const AppData* doc) { return doc ? doc : documents().A.get(); }

std::string field_text(const wxTextCtrl* field) { return field->GetValue().ToStdString(wxConvISO8859_1); }

wxButton* make_button(wxWindow* parent, const ButtonDesc& desc) {
    return new wxButton(parent, desc.id, wxGetTranslation(wxString::FromAscii(desc.label.data(), desc.label.size())),
                        wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
}

}  // namespace

// ---- zovPositioEntryDialog ----

zovPositioEntryDialog::zovPositioEntryDialog(wxWindow* parent, const wxString& title, int axis, const AppData* doc)
    : PropertyDialog(parent, title), model_(document_or_A(doc), axis != 0) {
    field_ = make_value_field();
    // ChangeValue sets the text without raising a text event, unlike SetValue.
    field_->ChangeValue(model_.text());
    add_item(field_);
    auto* box = new zovPanel(panel(), wxBORDER_SUNKEN);
    auto* grid = new wxGridBagSizer(4, 5);
    // The cast relies on the enumerators running from 0 to the count minus one, which also makes
    // them indexes into buttons_.
    for (int i = 0; i < kPositionButtonCount; ++i) {
        const auto b = static_cast<PositionButton>(i);
        buttons_[static_cast<std::size_t>(i)] = make_button(box, position_button(b, model_.y_axis()));
        // b is captured by value because it ends with each pass of the loop. The click travels up
        // from the button to the dialog, where the id selects the handler. Passing false for the
        // axis is enough, as the x and y tables hold the same ids.
        Bind(wxEVT_BUTTON, [this, b](wxCommandEvent&) {
            model_.press(b, field_text(field_));
            refresh();
        }, position_button(b, false).id);
    }
    using B = PositionButton;
    auto place = [&](B b, int row, int col, int span) {
        grid->Add(button(b), wxGBPosition(row, col), wxGBSpan(1, span), wxEXPAND);
    };
    // Four columns: the step buttons take one each, the neighbour buttons two. Each pair keeps the
    // lower position on the left and the higher on the right.
    place(B::Minus1, 0, 0, 1);
    place(B::Plus1, 0, 1, 1);
    place(B::MinusRaster, 0, 2, 1);
    place(B::PlusRaster, 0, 3, 1);
    place(B::PreviousBefore, 1, 0, 2);
    place(B::PreviousAfter, 1, 2, 2);
    place(B::EqualPrevious, 2, 0, 2);
    place(B::EqualNext, 2, 2, 2);
    place(B::NextBefore, 3, 0, 2);
    place(B::NextAfter, 3, 2, 2);
    for (int c = 0; c < 4; ++c) grid->AddGrowableCol(static_cast<std::size_t>(c));
    box->SetSizer(grid);
    panel_sizer()->Add(box, 0, wxEXPAND | wxALL, 5);
    finish_layout();
}

void zovPositioEntryDialog::set_values(std::int32_t value, std::int32_t previous, std::int32_t next,
                                       std::int32_t own_size, std::int32_t previous_size, std::int32_t next_size,
                                       std::int32_t raster, std::int32_t index, std::int32_t count) {
    // The braces fill PositionValues in its declared order. All nine are the same integer type, so
    // swapped arguments would still compile.
    model_.set_values({value, previous, next, own_size, previous_size, next_size, raster, index, count});
    refresh();
}

// Runs after each press and each set_values. The field is overwritten with the model's value, so
// typed text that held no number disappears here. Greying is renewed every time because the minus
// buttons depend on the value.
void zovPositioEntryDialog::refresh() {
    field_->ChangeValue(model_.text());
    for (int i = 0; i < kPositionButtonCount; ++i)
        buttons_[static_cast<std::size_t>(i)]->Enable(model_.enabled(static_cast<PositionButton>(i)));
    preview_value(model_.value());
}

// Stores the typed number in the model, where get_value finds it. Nothing is rounded or redrawn.
void zovPositioEntryDialog::accept() { model_.accept(field_text(field_)); }

// ---- zovSizeEntryDialog ----

zovSizeEntryDialog::zovSizeEntryDialog(wxWindow* parent, const wxString& title, const AppData* doc)
    : PropertyDialog(parent, title), model_(document_or_A(doc)) {
    field_ = make_value_field();
    field_->ChangeValue(model_.text());
    add_item(field_);
    auto* box = new zovPanel(panel(), wxBORDER_SUNKEN);
    auto* grid = new wxGridSizer(2, 5, 5);
    // The grid has two columns filled in enum order, giving the rows -1 and +1, -raster and
    // +raster, equal previous and equal next. Reordering SizeButton would move the buttons as
    // well.
    for (int i = 0; i < kSizeButtonCount; ++i) {
        const auto b = static_cast<SizeButton>(i);
        buttons_[static_cast<std::size_t>(i)] = make_button(box, size_button(b));
        grid->Add(buttons_[static_cast<std::size_t>(i)], 0, wxEXPAND);
        Bind(wxEVT_BUTTON, [this, b](wxCommandEvent&) {
            model_.press(b, field_text(field_));
            refresh();
        }, size_button(b).id);
    }
    box->SetSizer(grid);
    panel_sizer()->Add(box, 0, wxEXPAND | wxALL, 5);
    finish_layout();
}

void zovSizeEntryDialog::set_values(std::int32_t value, std::int32_t previous, std::int32_t next, std::int32_t raster,
                                    std::int32_t index, std::int32_t count) {
    // The order must match SizeValues, which has no neighbour sizes.
    model_.set_values({value, previous, next, raster, index, count});
    refresh();
}

void zovSizeEntryDialog::refresh() {
    field_->ChangeValue(model_.text());
    for (int i = 0; i < kSizeButtonCount; ++i)
        buttons_[static_cast<std::size_t>(i)]->Enable(model_.enabled(static_cast<SizeButton>(i)));
    preview_value(model_.value());
}

void zovSizeEntryDialog::accept() { model_.accept(field_text(field_)); }

// ---- zovgroupEntryDialog ----

zovgroupEntryDialog::zovgroupEntryDialog(wxWindow* parent, const wxString& title)
    : PropertyDialog(parent, title, PropertyDialogStyle{.button_row_top_border = false}) {
    // The field is made here with centred text instead of through make_value_field.
    field_ = new zovTextCtrl(panel(), -1, -1, wxID_ANY, wxTE_CENTRE);
    field_->ChangeValue(model_.text());
    add_item(field_);
    auto* box = new zovPanel(panel(), wxBORDER_SUNKEN);
    auto* box_sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxGridSizer(4, 5, 5);
    // Four buttons in four columns make a single row.
    for (int i = 0; i < kGroupButtonCount; ++i) {
        const auto b = static_cast<GroupButton>(i);
        buttons_[static_cast<std::size_t>(i)] = make_button(box, group_button(b));
        grid->Add(buttons_[static_cast<std::size_t>(i)], 0, wxEXPAND);
        // These ids also occur in the position dialog. That causes no clash, since each dialog
        // binds handlers on itself.
        Bind(wxEVT_BUTTON, [this, b](wxCommandEvent&) {
            model_.press(b, field_text(field_));
            refresh();
        }, group_button(b).id);
    }
    box_sizer->Add(grid, 0, wxEXPAND | wxALL, 5);
    box->SetSizer(box_sizer);
    panel_sizer()->Add(box, 0, wxEXPAND | wxALL, 5);
    finish_layout();
}

void zovgroupEntryDialog::set_values(std::int32_t value, std::int32_t previous, std::int32_t next,
                                     std::int32_t index, std::int32_t count) {
    model_.set_values({value, previous, next, index, count});
    refresh();
}

// Same cycle as in the other two dialogs, but the value shown is never rounded.
void zovgroupEntryDialog::refresh() {
    field_->ChangeValue(model_.text());
    for (int i = 0; i < kGroupButtonCount; ++i)
        buttons_[static_cast<std::size_t>(i)]->Enable(model_.enabled(static_cast<GroupButton>(i)));
    preview_value(model_.value());
}

void zovgroupEntryDialog::accept() { model_.accept(field_text(field_)); }
