/*
 * Builds a grid of check boxes and a frame-width spin from the model's descriptor and keeps both
 * in step with the model. A load goes from the word to the model and then to the controls. A click
 * or spin move goes from the control to the model, whose rebuilt word is then previewed. No mode
 * bits are decided here, so the model has to be changed before the controls are refreshed from it.
 */
#include "dialogs/ModeEntryDialogs.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "document/ModeBits.h"

namespace zov {

namespace {
// The length is passed along because a string_view need not end in a null character.
wxString translated(std::string_view label) { return wxGetTranslation(wxString::FromAscii(label.data(), label.size())); }
}  // namespace

ModeEntryDialog::ModeEntryDialog(wxWindow* parent, const wxString& title, ModeDialogKind kind)
    : PropertyDialog(parent, title), model_(kind) {
    const ModeDialogDesc& desc = model_.desc();
    auto* sunken = new zovPanel(panel(), wxBORDER_SUNKEN);
    auto* sunken_sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBox(sunken, wxID_ANY, translated("mode"));
    // The box's sizer leaves room for its caption and frame.
    auto* group_sizer = new wxStaticBoxSizer(group, wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 3, 10);

    // The boxes are created in reading order, which is also the order Tab visits them, and only
    // then laid out. boxes_ therefore shares its index with the model.
    boxes_.resize(desc.boxes.size(), nullptr);
    for (std::size_t i = 0; i < desc.boxes.size(); ++i)
        boxes_[i] = new wxCheckBox(group, desc.box_id, translated(desc.boxes[i].label), wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "check");
    // An empty cell still needs a spacer: the sizer fills its two columns in sequence, so skipping
    // one would shift every later box.
    for (const ModeGridCell& cell : desc.grid) {
        if (cell.box >= 0)
            grid->Add(boxes_[static_cast<std::size_t>(cell.box)], 1, wxALIGN_CENTER_VERTICAL);
        else
            grid->AddStretchSpacer(1);
    }
    grid->Add(new wxStaticText(group, wxID_ANY, translated(desc.frame_width_label)), 1, wxALIGN_CENTER_VERTICAL);
    spin_ = new wxSpinCtrl(group, desc.spin_id, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0);
    spin_->SetRange(0, kFrameWidthMax);
    grid->Add(spin_, 1, wxALIGN_CENTER_VERTICAL);

    group_sizer->AddSpacer(15);
    group_sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    group_sizer->AddSpacer(5);
    sunken_sizer->AddSpacer(5);
    sunken_sizer->Add(group_sizer, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sunken_sizer->AddSpacer(10);
    sunken->SetSizer(sunken_sizer);
    add_space(15);
    add_item(sunken);
    finish_layout();

    // One binding serves all boxes because they share box_id.
    Bind(wxEVT_CHECKBOX, &ModeEntryDialog::on_check, this, desc.box_id);
    Bind(wxEVT_SPINCTRL, &ModeEntryDialog::on_frame_width, this, desc.spin_id);
}

// The model goes first, since box states, greying and frame width are read back from it. Setting
// the controls from code raises no events, so loading previews nothing.
void ModeEntryDialog::load(std::uint32_t word, std::int32_t object_kind) {
    model_.set_mode(word, object_kind);
    show_boxes();
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->Enable(model_.box_enabled(static_cast<int>(i)));
    spin_->Enable(model_.frame_width_enabled());
    spin_->SetValue(model_.frame_width());
}

void ModeEntryDialog::show_boxes() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->SetValue(model_.box(static_cast<int>(i)));
}

// The shared id cannot tell the boxes apart, so the sender's pointer is matched to find the index.
void ModeEntryDialog::on_check(wxCommandEvent& event) {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i] != event.GetEventObject()) continue;
        model_.click(static_cast<int>(i), boxes_[i]->GetValue());
        break;
    }
    show_boxes();  // the partner of a pair may have gone off
    spin_->SetValue(model_.frame_width());
    preview_value(static_cast<std::int32_t>(model_.mode()));
}

void ModeEntryDialog::on_frame_width(wxSpinEvent&) {
    model_.set_frame_width(spin_->GetValue());
    preview_value(static_cast<std::int32_t>(model_.mode()));
}

}  // namespace zov

zovWinModeEntryDialog::zovWinModeEntryDialog(wxWindow* parent, const wxString& title)
    : ModeEntryDialog(parent, title, zov::ModeDialogKind::Window) {}

zovKeyModeEntryDialog::zovKeyModeEntryDialog(wxWindow* parent, const wxString& title)
    : ModeEntryDialog(parent, title, zov::ModeDialogKind::Key) {}

zovObjModeEntryDialog::zovObjModeEntryDialog(wxWindow* parent, const wxString& title)
    : ModeEntryDialog(parent, title, zov::ModeDialogKind::Object) {}
