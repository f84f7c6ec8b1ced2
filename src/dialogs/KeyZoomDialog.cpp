/*
 * Builds the text zoom dialog and keeps its controls in step with one KeyZoomModel. The buttons,
 * the slider's thumb and the style boxes each change the model first and then call refresh, which
 * writes the number and the slider position back from the model and previews the whole word.
 * set_zoom loads the model and is the only place that sets the style boxes.
 */
#include "dialogs/KeyZoomDialog.h"

#include <wx/intl.h>
#include <wx/sizer.h>

using zov::KeyZoomModel;

zovKeyZoomDialog::zovKeyZoomDialog(wxWindow* parent, const wxString& title) : PropertyDialog(parent, title) {
    field_ = make_value_field();
    add_item(field_);
    add_space(15);
    auto* sunken = new zovPanel(panel(), wxBORDER_SUNKEN);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto button = [&](int id, const char* label) {
        // The label is also the key of the translation lookup, so a changed spelling no longer
        // finds its translation.
        row->Add(new wxButton(sunken, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button"), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    };
    auto box = [&](const char* label) {
        auto* b = new wxCheckBox(sunken, kStyleId, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "check");
        row->Add(b, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
        // Bound on each box: they share one id, and the handler reads all three.
        b->Bind(wxEVT_CHECKBOX, &zovKeyZoomDialog::on_style_check, this);
        return b;
    };
    button(kSmallerId, "smaler");
    button(kBiggerId, "bigger");
    alternate_ = box("alternate");
    bold_ = box("bold");
    italic_ = box("italic");
    slider_ = new wxSlider(sunken, kSliderId, 0, KeyZoomModel::kSliderMin, KeyZoomModel::kSliderMax, wxDefaultPosition,
                           wxDefaultSize, wxSL_HORIZONTAL, wxDefaultValidator, "slider");
    sizer->AddSpacer(15);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sizer->AddSpacer(5);
    sizer->Add(slider_, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sunken->SetSizer(sizer);
    add_item(sunken);
    finish_layout();

    // Button events climb from the sunken panel to the dialog, where the id tells them apart.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { model_.smaller(); refresh(); }, kSmallerId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { model_.bigger(); refresh(); }, kBiggerId);
    // The thumb only: a click on the track or a key moves the slider, and the next refresh puts it back.
    Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) { model_.slider(e.GetPosition()); refresh(); }, kSliderId);
}

void zovKeyZoomDialog::set_zoom(std::uint32_t word) {
    model_.set_zoom(word);
    // refresh leaves the style boxes alone, so they are set here. on_style_check later writes all
    // three back, and a box left stale would change its style bit at the next click on another
    // one.
    alternate_->SetValue(model_.style(KeyZoomModel::Style::Alternate));
    bold_->SetValue(model_.style(KeyZoomModel::Style::Bold));
    italic_->SetValue(model_.style(KeyZoomModel::Style::Italic));
    refresh();
}

void zovKeyZoomDialog::on_style_check(wxCommandEvent&) {
    model_.set_style(KeyZoomModel::Style::Alternate, alternate_->GetValue());
    model_.set_style(KeyZoomModel::Style::Bold, bold_->GetValue());
    model_.set_style(KeyZoomModel::Style::Italic, italic_->GetValue());
    refresh();
}

void zovKeyZoomDialog::refresh() {
    // ChangeValue sends no text event, unlike SetValue. The field shows the zoom number alone,
    // while the preview gets the full word including the style bits.
    field_->ChangeValue(wxString::Format("%d", model_.zoom()));
    slider_->SetValue(model_.slider_position());
    preview_value(static_cast<std::int32_t>(model_.word()));
}
