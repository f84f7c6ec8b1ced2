/*
 * Builds the common dialog frame and handles its closing and preview. Derived constructors add
 * their controls between the base constructor and finish_layout, which sizes the dialog to what it
 * then contains. OK passes through accept before the modal loop ends, and preview calls are
 * dropped when no preview is set.
 */
#include "dialogs/PropertyDialog.h"

#include "document/EditorSettings.h"

namespace zov {

PropertyDialog::PropertyDialog(wxWindow* parent, const wxString& title, PropertyDialogStyle style)
    : style_(style), preview_(edit_preview()) {
    const long frame = style.resizable ? wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER : wxDEFAULT_DIALOG_STYLE;
    // The wxDialog base was default-constructed, so the window exists only from here on; calls
    // that need it must follow.
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, frame, "dialog");
    SetBackgroundColour(panel_grey());
    if (const EditorSettings* s = editor_settings(); style.tool_font && s && s->tool_font.IsOk()) SetFont(s->tool_font);
    sizer_ = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer_);
    panel_ = new zovPanel(this, wxTAB_TRAVERSAL);
    panel_sizer_ = new wxBoxSizer(wxVERTICAL);
    panel_->SetSizer(panel_sizer_);
}

void PropertyDialog::add_item(wxWindow* item) { panel_sizer_->Add(item, 0, wxEXPAND | wxLEFT | wxRIGHT, 5); }

void PropertyDialog::add_item(wxSizer* item) { panel_sizer_->Add(item, 0, wxEXPAND | wxLEFT | wxRIGHT, 5); }

void PropertyDialog::add_space(int pixels) { panel_sizer_->AddSpacer(pixels); }

void PropertyDialog::finish_layout() {
    sizer_->Add(panel_, style_.panel_proportion, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    if (style_.button_row) {
        int flags = wxEXPAND | wxBOTTOM | wxRIGHT;
        if (style_.button_row_top_border) flags |= wxTOP;
        if (wxSizer* buttons = CreateButtonSizer(wxOK | wxCANCEL)) sizer_->Add(buttons, 0, flags, 5);
    }
    SetSizerAndFit(sizer_);
    Centre(wxHORIZONTAL);
    // Bound even without the standard button row, so a dialog's own button with wxID_OK also
    // reaches accept.
    Bind(wxEVT_BUTTON, &PropertyDialog::on_ok, this, wxID_OK);
}

wxTextCtrl* PropertyDialog::make_value_field(long extra_style) {
    return new wxTextCtrl(panel_, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                          kValueFieldStyle | extra_style, wxDefaultValidator, "text");
}

void PropertyDialog::preview_value(std::int32_t value) {
    if (preview_) preview_->preview_value(value);
}

void PropertyDialog::preview_text(const wxString& text, std::uint32_t mode) {
    if (preview_) preview_->preview_text(text, mode);
}

void PropertyDialog::on_ok(wxCommandEvent&) {
    // Runs while the dialog is still modal, so results are stored before the opener's ShowModal
    // returns.
    accept();
    EndModal(wxID_OK);
}

}  // namespace zov
