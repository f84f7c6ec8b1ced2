// The frame "Window detail info view" of the window page: every property of the current window at
// once in nine rows (ident, position, size, colours, group and layer, zoom and fifo, text, background
// kind, mode boxes with the frame width). It only shows what it is given; the window page binds its
// buttons to the properties panel's dialog openers and its two colour pickers to its own handler.
#pragma once

#include <array>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "pages/WindowDetailModel.h"

namespace zov {

class WinDetailView : public wxFrame {
public:
    // The buttons in the order of the rows, left then right.
    enum class Button { Index, Name, X, Y, Width, Height, Field, Text, Group, Layer, TextZoom, Fifo };
    static constexpr int kButtonCount = 12;
    enum class Field { Index, Name, X, Y, Width, Height, Group, Layer, TextZoom, Fifo, Text };
    static constexpr int kFieldCount = 11;

    // A top-level frame owned by the page, at the given screen position, without a close box. Not shown.
    WinDetailView(wxWindow* page, const wxPoint& position);
    ~WinDetailView() override = default;

    // Puts the window's values into the controls without running any handler; with no window to edit
    // the buttons and pickers are disabled.
    void show_detail(const WindowDetail& detail);

    wxButton* button(Button b) const { return buttons_[static_cast<std::size_t>(b)]; }
    wxTextCtrl* field(Field f) const { return fields_[static_cast<std::size_t>(f)]; }
    wxColourPickerCtrl* field_colour_picker() const { return field_colour_; }
    wxColourPickerCtrl* text_colour_picker() const { return text_colour_; }
    wxRadioButton* background(WindowBackgroundKind kind) const { return radios_[static_cast<std::size_t>(kind)]; }
    wxCheckBox* mode_box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
    wxSpinCtrl* frame_width() const { return frame_width_; }

private:
    std::array<wxButton*, kButtonCount> buttons_{};
    std::array<wxTextCtrl*, kFieldCount> fields_{};
    wxColourPickerCtrl* field_colour_ = nullptr;
    wxColourPickerCtrl* text_colour_ = nullptr;
    std::array<wxRadioButton*, kWindowDetailBackgroundLabels.size()> radios_{};
    std::array<wxCheckBox*, kWindowDetailBoxCount> boxes_{};
    wxSpinCtrl* frame_width_ = nullptr;
};

}  // namespace zov
