/*
 * Builds the grey panels, fixed-size controls and static-text holders, and caps the length of text
 * fields. The cap lives in a client object on the field, which a handler reads at each text event.
 * The text panels create their wxStaticText first and then take size limits from its measured
 * size, so a label has to be set before the limits are worked out.
 */
#include "ZovClasses/zovWidgets.h"

#include <algorithm>

#include <wx/sizer.h>

#include "document/EditorSettings.h"

namespace zov {

wxColour panel_grey() { return wxColour(191, 191, 191); }

namespace {

// The field owns this object and deletes it. It takes the field's single client object slot: if
// other code puts its own object there, the limit is lost.
struct TextLengthHold : wxClientData {
    explicit TextLengthHold(std::size_t m) : max(m) {}
    std::size_t max;
};

void cut_to_hold(wxTextCtrl& field, std::size_t max) {
    const wxString text = field.GetValue();
    if (text.length() <= max) return;
    // Read before the text is replaced, since that moves the caret. With max 5, a caret at 8 ends
    // at 5 and one at 3 stays at 3.
    const long at = field.GetInsertionPoint();
    field.ChangeValue(text.Left(max));  // no second text event
    field.SetInsertionPoint(std::min<long>(at, static_cast<long>(max)));
}

}  // namespace

void hold_text_length(wxTextCtrl& field, std::size_t max) {
    // A field already held only gets a new number, so the handler is bound once however often the
    // limit changes.
    if (auto* hold = dynamic_cast<TextLengthHold*>(field.GetClientObject())) {
        hold->max = max;
    } else {
        field.SetClientObject(new TextLengthHold(max));
        field.Bind(wxEVT_TEXT, [&field](wxCommandEvent& event) {
            if (auto* h = dynamic_cast<TextLengthHold*>(field.GetClientObject())) cut_to_hold(field, h->max);
            event.Skip();
        });
    }
    // Text already in the field sends no event, so it is cut here.
    cut_to_hold(field, max);
}

}  // namespace zov

namespace {

// Panels and dialogs share one grey.
void make_grey(wxPanel& panel) { panel.SetBackgroundColour(zov::panel_grey()); }

}  // namespace

zovPanel::zovPanel(wxWindow* parent, long style)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, "panel") {
    // The widgets belong to the editor; without its settings the toolkit's font stays.
    if (const zov::EditorSettings* s = zov::editor_settings(); s && s->tool_font.IsOk()) SetFont(s->tool_font);
    make_grey(*this);
}

zovButton::zovButton(wxWindow* parent, const wxString& label, int width, int height, wxWindowID id)
    : wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button") {
    SetMinSize(wxSize(width, height));
}

zovTextCtrl::zovTextCtrl(wxWindow* parent, int width, int height, wxWindowID id, long style)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator, "text") {
    SetInitialSize(wxSize(width, height));
}

zovText::zovText(wxWindow* parent, const wxString& label, long style)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, "panel") {
    make_grey(*this);
    text_ = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    SetMaxSize(text_->GetSize());
}

zovTextCell::zovTextCell(wxWindow* parent, const wxString& label, int width, int height, long style)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, "panel") {
    make_grey(*this);
    text_ = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    SetMinSize(wxSize(width, height));
}

void zovTextCell::set_label(const wxString& text) {
    text_->SetLabel(text);
    // The text has no wxST_NO_AUTORESIZE style, so SetLabel has already resized it to the new
    // label.
    SetMaxSize(text_->GetSize());
}

zovLabel::zovLabel(wxWindow* parent, const wxString& label, long style)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, "panel") {
    make_grey(*this);
    inner_ = new zovPanel(this, wxBORDER_NONE);
    text_ = new wxStaticText(inner_, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    inner_->SetMaxSize(text_->GetSize());
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(inner_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    SetSizer(row);
}

void zovLabel::set_label(const wxString& text) {
    text_->SetLabel(text);
    const wxSize size = text_->GetSize();
    inner_->SetMaxSize(size);
    // The text stands 5 pixels in from the left: that much wider, or its end would be cut.
    SetMaxSize(wxSize(size.x + 5, size.y));
    // Changing the limits does not run the sizer, so inner_ is placed again here.
    Layout();
}
