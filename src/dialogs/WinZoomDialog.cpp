/*
 * Connects two buttons and a slider to a zoom model. Each handler changes the model first and then
 * calls refresh, which rewrites the field, the slider and the preview from it, so the controls
 * show the number but do not own it.
 */
#include "dialogs/WinZoomDialog.h"

#include <wx/intl.h>
#include <wx/sizer.h>

zovWinZoomDialog::zovWinZoomDialog(wxWindow* parent, const wxString& title) : PropertyDialog(parent, title) {
    field_ = make_value_field();
    add_item(field_);
    add_space(15);
    auto* sunken = new zovPanel(panel(), wxBORDER_SUNKEN);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(sunken, kSmallerId, wxGetTranslation("smaler"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "button"), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    row->Add(new wxButton(sunken, kBiggerId, wxGetTranslation("bigger"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "button"), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    slider_ = new wxSlider(sunken, kSliderId, 0, zov::WinZoomModel::kSliderMin, zov::WinZoomModel::kSliderMax,
                           wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL, wxDefaultValidator, "slider");
    sizer->AddSpacer(15);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sizer->AddSpacer(5);
    sizer->Add(slider_, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sunken->SetSizer(sizer);
    add_item(sunken);
    finish_layout();

    // The buttons and the slider are children of the sunken panel; their events propagate up to
    // the dialog, where the ids tell them apart.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { model_.smaller(); refresh(); }, kSmallerId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { model_.bigger(); refresh(); }, kBiggerId);
    // The thumb only: a click on the track or a key moves the slider, and the next refresh puts it back.
    Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) { model_.slider(e.GetPosition()); refresh(); }, kSliderId);
}

void zovWinZoomDialog::set_zoom(std::int32_t zoom) {
    model_.set_zoom(zoom);
    // Setting the zoom also sends it to the preview, as refresh does not distinguish it from a
    // user's change.
    refresh();
}

void zovWinZoomDialog::refresh() {
    field_->ChangeValue(wxString::Format("%d", model_.zoom()));
    // The thumb stays within the slider's range while the field and preview get the real number: a
    // zoom of 250 puts the thumb at 100.
    slider_->SetValue(model_.slider_position());
    preview_value(model_.zoom());
}
