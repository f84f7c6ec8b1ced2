/*
 * Implements a colour chooser with a basic and a custom swatch grid, a slider and spin field per
 * channel, and a preview. The current colour lives in data_; swatches, sliders and fields all hand
 * their colour to choose, which stores it, brings the controls into step and sends a
 * colour-changed event to listeners. The swatch grid is a separate window that knows only indexes
 * and reports a pick through a callback. Adding a custom colour changes the palette in data_ and
 * the grid, but not the current colour, so it sends no event.
 */
#include "dialogs/zovColourDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ZovClasses/zovWidgets.h"
#include "document/EditorSettings.h"

namespace zov {

namespace {

constexpr int kSide = 18;  // swatch
constexpr int kGap = 4;

// Unset slots become white instead of being left out, so that a swatch's index is also its slot
// number in wxColourData.
std::vector<wxColour> custom_palette(const wxColourData& data) {
    std::vector<wxColour> colours;
    for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i) {
        const wxColour c = data.GetCustomColour(i);
        colours.push_back(c.IsOk() ? c : *wxWHITE);
    }
    return colours;
}

// The first match wins when a colour occurs twice; -1 can go straight to set_selected, which takes
// it as no selection.
int index_of(const ColourSwatches& swatches, const wxColour& colour) {
    for (int i = 0; i < swatches.count(); ++i)
        if (swatches.colour(i) == colour) return i;
    return -1;
}

}  // namespace

// ---- ColourSwatches ----

ColourSwatches::ColourSwatches(wxWindow* parent, int columns, std::vector<wxColour> colours,
                               std::function<void(int)> picked)
    : columns_(columns), colours_(std::move(colours)), picked_(std::move(picked)) {
    // Rounds up so that a partly filled last row gets its height; columns must not be 0. With 48
    // colours in 8 columns there are 6 rows, and the window measures 4 + 8 * 22 = 180 by 4 + 6 *
    // 22 = 136 pixels.
    const int rows = (count() + columns_ - 1) / columns_;
    const wxSize size(kGap + columns_ * (kSide + kGap), kGap + rows * (kSide + kGap));
    Create(parent, wxID_ANY, wxDefaultPosition, size, wxWANTS_CHARS | wxBORDER_NONE, "swatches");
    SetMinSize(size);
    // wxAutoBufferedPaintDC in on_paint requires this style; it also stops the background from
    // being erased separately, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &ColourSwatches::on_paint, this);
    Bind(wxEVT_LEFT_DOWN, &ColourSwatches::on_left_down, this);
    // A second click soon after the first arrives as a double click only: it picks as well.
    Bind(wxEVT_LEFT_DCLICK, &ColourSwatches::on_left_down, this);
    Bind(wxEVT_KEY_DOWN, &ColourSwatches::on_key_down, this);
    // The selection frame looks different with focus, so both focus changes repaint. Skip lets the
    // normal focus handling run too.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
}

void ColourSwatches::set_colour(int index, const wxColour& colour) {
    if (index < 0 || index >= count()) return;
    colours_[static_cast<std::size_t>(index)] = colour;
    Refresh();
}

// Only moves the mark and does not call picked_, so the dialog can mark a swatch without starting
// another choice.
void ColourSwatches::set_selected(int index) {
    selected_ = index >= 0 && index < count() ? index : -1;
    Refresh();
}

wxRect ColourSwatches::swatch_rect(int index) const {
    // With 8 columns, index 10 is column 2 of row 1, at x = 4 + 2 * 22 = 48 and y = 4 + 22 = 26.
    return wxRect(kGap + index % columns_ * (kSide + kGap), kGap + index / columns_ * (kSide + kGap), kSide, kSide);
}

int ColourSwatches::index_at(wxPoint p) const {
    for (int i = 0; i < count(); ++i)
        if (swatch_rect(i).Contains(p)) return i;
    // A point in the gap between swatches belongs to none; pick ignores the -1.
    return -1;
}

void ColourSwatches::on_paint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    for (int i = 0; i < count(); ++i) {
        const wxRect r = swatch_rect(i);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(wxBrush(colour(i)));
        dc.DrawRectangle(r);
    }
    if (selected_ >= 0) {
        // Chosen: a black and a white frame around the swatch, seen on any colour; dashed with focus.
        const wxRect r = swatch_rect(selected_).Inflate(2);
        // Without the transparent brush the frames would fill the swatch. The black one lies two
        // pixels outside the swatch and the white one a single pixel outside, so both fit into the
        // 4 pixel gap.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(*wxBLACK, 1, HasFocus() ? wxPENSTYLE_SHORT_DASH : wxPENSTYLE_SOLID));
        dc.DrawRectangle(r);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(wxRect(r).Deflate(1));
    }
}

void ColourSwatches::pick(int index) {
    if (index < 0 || index >= count()) return;
    // The mark moves before the callback because zovColourDialog::choose looks at the selected
    // custom swatch to decide whether its mark may stay.
    set_selected(index);
    if (picked_) picked_(index);
}

void ColourSwatches::on_left_down(wxMouseEvent& event) {
    SetFocus();
    pick(index_at(event.GetPosition()));
}

void ColourSwatches::on_key_down(wxKeyEvent& event) {
    // With nothing selected the keys start from swatch 0: right picks 1, while left, up, space and
    // return pick 0 itself.
    const int from = selected_ < 0 ? 0 : selected_;
    int to = -1;
    switch (event.GetKeyCode()) {
        // Left and right stop at the ends of a row instead of wrapping. Down stays put when no
        // swatch lies directly below, as can happen above a short last row.
        case WXK_LEFT: to = from % columns_ > 0 ? from - 1 : from; break;
        case WXK_RIGHT: to = from % columns_ < columns_ - 1 && from + 1 < count() ? from + 1 : from; break;
        case WXK_UP: to = from >= columns_ ? from - columns_ : from; break;
        case WXK_DOWN: to = from + columns_ < count() ? from + columns_ : from; break;
        case WXK_SPACE:
        case WXK_RETURN: to = from; break;
        default: event.Skip(); return;  // Tab and the dialog's keys go on
    }
    // A key that leads back to the selected swatch, such as an arrow at the edge, does not report
    // a pick again.
    if (to != selected_) pick(to);
}

// ---- zovColourDialog ----

const std::vector<wxColour>& zovColourDialog::basic_palette() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const std::vector<wxColour> colours = [] {
        std::vector<wxColour> c;
        const double hues[8] = {0, 30, 60, 120, 180, 210, 240, 300};
        const double sv[5][2] = {{1, 1}, {0.5, 1}, {1, 0.75}, {1, 0.5}, {1, 0.25}};
        // Saturation and value are the outer loop, so each pair fills one row of 8 hues in the
        // 8-column grid; the greys then form the sixth row.
        for (const auto& [s, v] : sv)
            for (const double h : hues) {
                // HSVtoRGB takes the hue as a fraction of the circle, so 120 degrees goes in as
                // one third.
                const wxImage::RGBValue rgb = wxImage::HSVtoRGB(wxImage::HSVValue(h / 360.0, s, v));
                c.emplace_back(rgb.red, rgb.green, rgb.blue);
            }
        for (int i = 0; i < 8; ++i) {
            // Integer steps from black to white: 0, 36, 72, 109, 145, 182, 218, 255.
            const auto g = static_cast<unsigned char>(i * 255 / 7);
            c.emplace_back(g, g, g);
        }
        return c;
    }();
    return colours;
}

zovColourDialog::zovColourDialog(wxWindow* parent, const wxColourData& data, const wxString& title,
                                 bool tool_font)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog"),
      data_(data),
      original_(data.GetColour().IsOk() ? data.GetColour() : *wxBLACK) {
    // The font has to be set before the child controls are created, as they take it over from the
    // dialog at creation.
    if (const EditorSettings* s = editor_settings(); tool_font && s && s->tool_font.IsOk()) SetFont(s->tool_font);
    SetBackgroundColour(panel_grey());
    // original_ is black when the given colour is not valid, so data_ holds a usable colour before
    // the channels are read from it.
    data_.SetColour(original_);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Basic colours:"), 0, wxBOTTOM, 2);
    basic_ = new ColourSwatches(this, 8, basic_palette(), [this](int i) { choose(basic_->colour(i)); });
    left->Add(basic_, 0, wxBOTTOM, 8);
    left->Add(new wxStaticText(this, wxID_ANY, "Custom colours:"), 0, wxBOTTOM, 2);
    custom_ = new ColourSwatches(this, 8, custom_palette(data_), [this](int i) {
        // A picked custom swatch also becomes the slot that the add button overwrites next. This
        // happens even if choose returns early because the colour is already current.
        custom_target_ = i;
        choose(custom_->colour(i));
    });
    left->Add(custom_, 0, wxBOTTOM, 5);
    auto* add = new wxButton(this, wxID_ANY, "Add to custom colours");
    left->Add(add, 0, wxEXPAND);

    auto* right = new wxBoxSizer(wxVERTICAL);
    preview_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(120, 48), wxBORDER_SUNKEN, "preview");
    preview_->SetMinSize(wxSize(120, 48));
    preview_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    right->Add(preview_, 0, wxEXPAND | wxBOTTOM, 8);
    auto* channels = new wxFlexGridSizer(3, 5, 5);
    channels->AddGrowableCol(1);
    const char* names[3] = {"Red:", "Green:", "Blue:"};
    for (int c = 0; c < 3; ++c) {
        channels->Add(new wxStaticText(this, wxID_ANY, names[c]), 0, wxALIGN_CENTER_VERTICAL);
        sliders_[c] = new wxSlider(this, wxID_ANY, 0, 0, 255, wxDefaultPosition, wxSize(160, -1));
        channels->Add(sliders_[c], 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
        fields_[c] = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, 0, 255, 0);
        channels->Add(fields_[c], 0, wxALIGN_CENTER_VERTICAL);
        sliders_[c]->Bind(wxEVT_SLIDER, &zovColourDialog::on_slider, this);
        fields_[c]->Bind(wxEVT_SPINCTRL, &zovColourDialog::on_field, this);
    }
    right->Add(channels, 0, wxEXPAND);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(left, 0, wxALL, 8);
    body->Add(right, 1, wxALL, 8);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(body, 1, wxEXPAND);
    if (wxSizer* buttons = CreateButtonSizer(wxOK | wxCANCEL)) outer->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(outer);
    Centre(wxHORIZONTAL);

    add->Bind(wxEVT_BUTTON, &zovColourDialog::on_add_custom, this);
    preview_->Bind(wxEVT_PAINT, &zovColourDialog::on_paint_preview, this);
    // The first display bypasses choose, so opening the dialog sends no colour-changed event. It
    // needs the sliders, fields and preview to exist already.
    show_channels();
    basic_->set_selected(index_of(*basic_, original_));
}

// Writes all three channels to both kinds of control, so a dragged slider updates its field and an
// edited field moves its slider.
void zovColourDialog::show_channels() {
    const wxColour c = data_.GetColour();
    const int values[3] = {c.Red(), c.Green(), c.Blue()};
    for (int i = 0; i < 3; ++i) {
        // Neither call sends an event.
        sliders_[i]->SetValue(values[i]);
        fields_[i]->SetValue(values[i]);
    }
    preview_->Refresh();
}

void zovColourDialog::choose(const wxColour& colour) {
    // An unchanged colour ends here, so listeners hear of real changes only.
    if (colour == data_.GetColour()) return;
    data_.SetColour(colour);
    show_channels();
    // The basic mark follows the colour wherever it came from: sliders set to 255, 0, 0 mark the
    // first swatch, and a colour outside the palette clears the mark.
    basic_->set_selected(index_of(*basic_, colour));
    // The custom grid is not searched for a match; its mark is only dropped once the marked swatch
    // no longer shows the current colour.
    if (custom_->selected() >= 0 && custom_->colour(custom_->selected()) != colour) custom_->set_selected(-1);
    wxColourDialogEvent event;
    event.SetEventType(wxEVT_COLOUR_CHANGED);
    event.SetId(GetId());
    event.SetEventObject(this);
    event.SetColour(colour);
    // The event is handled before this call returns, so it comes last, when data_ and the controls
    // already agree on the new colour.
    ProcessWindowEvent(event);
}

void zovColourDialog::on_slider(wxCommandEvent&) {
    choose(wxColour(static_cast<unsigned char>(sliders_[0]->GetValue()),
                    static_cast<unsigned char>(sliders_[1]->GetValue()),
                    static_cast<unsigned char>(sliders_[2]->GetValue())));
}

void zovColourDialog::on_field(wxSpinEvent&) {
    auto channel = [this](int i) { return static_cast<unsigned char>(std::clamp(fields_[i]->GetValue(), 0, 255)); };
    choose(wxColour(channel(0), channel(1), channel(2)));
}

void zovColourDialog::on_add_custom(wxCommandEvent&) {
    // The slot is the last picked custom swatch, or the one after the previous addition.
    const int slot = custom_target_;
    // data_ carries the palette and the grid only displays it, so both need the new colour.
    data_.SetCustomColour(slot, data_.GetColour());
    custom_->set_colour(slot, data_.GetColour());
    custom_->set_selected(slot);
    // Repeated additions walk through the slots and return to 0 after the last, overwriting the
    // oldest entries there.
    custom_target_ = (slot + 1) % wxColourData::NUM_CUSTOM;
}

void zovColourDialog::on_paint_preview(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(preview_);
    const wxSize size = preview_->GetClientSize();
    // Left the colour the chooser opened with, right the current one.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(original_));
    dc.DrawRectangle(0, 0, size.x / 2, size.y);
    dc.SetBrush(wxBrush(data_.GetColour()));
    // The right part takes what the integer division leaves, so an odd width of 117 splits into 58
    // and 59 without an unpainted column.
    dc.DrawRectangle(size.x / 2, 0, size.x - size.x / 2, size.y);
}

}  // namespace zov
