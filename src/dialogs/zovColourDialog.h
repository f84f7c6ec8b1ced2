// The editor's colour chooser: a modal dialog over a wxColourData (the current colour and 16 custom
// colours) in which the user picks any colour with the mouse or the keyboard: from a grid of basic
// colours, from the custom colours, or by red, green and blue sliders and fields.
//
// While it is open it sends wxEVT_COLOUR_CHANGED (a wxColourDialogEvent with the colour) on every
// change of the current colour, so that the page shows the colour live; the toolkit's own colour dialog
// sends it on one platform only. The caller's data is copied: Cancel leaves it as it was, after OK the
// caller takes GetColourData().
#pragma once

#include <functional>
#include <vector>

#include <wx/colourdata.h>
#include <wx/dialog.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/window.h>

namespace zov {

// A grid of colour swatches: a click or the arrow keys pick one.
class ColourSwatches : public wxWindow {
public:
    ColourSwatches(wxWindow* parent, int columns, std::vector<wxColour> colours, std::function<void(int)> picked);

    int count() const { return static_cast<int>(colours_.size()); }
    const wxColour& colour(int index) const { return colours_[static_cast<std::size_t>(index)]; }
    void set_colour(int index, const wxColour& colour);
    // The swatch framed as chosen; -1 for none. Calls nothing back.
    void set_selected(int index);
    int selected() const { return selected_; }
    // The swatch's rectangle in client coordinates.
    wxRect swatch_rect(int index) const;

    bool AcceptsFocusFromKeyboard() const override { return true; }

private:
    void on_paint(wxPaintEvent& event);
    void on_left_down(wxMouseEvent& event);
    void on_key_down(wxKeyEvent& event);
    int index_at(wxPoint p) const;
    void pick(int index);

    int columns_;
    std::vector<wxColour> colours_;
    std::function<void(int)> picked_;
    int selected_ = -1;
};

class zovColourDialog : public wxDialog {
public:
    // tool_font false: the toolkit's font instead of the settings' tool font (the object page's pickers).
    zovColourDialog(wxWindow* parent, const wxColourData& data, const wxString& title = "Colour",
                    bool tool_font = true);
    ~zovColourDialog() override = default;

    // The current colour and the custom colours as the user left them.
    wxColourData& GetColourData() { return data_; }

    ColourSwatches* basic_colours() const { return basic_; }
    ColourSwatches* custom_colours() const { return custom_; }
    wxSlider* slider(int channel) const { return sliders_[channel]; }  // 0 red, 1 green, 2 blue
    wxSpinCtrl* field(int channel) const { return fields_[channel]; }

    // The 48 basic colours, the same in every chooser.
    static const std::vector<wxColour>& basic_palette();

private:
    // Makes the colour current: shows it in every control and tells the listeners when it changed.
    void choose(const wxColour& colour);
    void show_channels();
    void on_slider(wxCommandEvent& event);
    void on_field(wxSpinEvent& event);
    void on_add_custom(wxCommandEvent& event);
    void on_paint_preview(wxPaintEvent& event);

    wxColourData data_;
    wxColour original_;
    int custom_target_ = 0;  // the custom slot "add" fills next
    ColourSwatches* basic_ = nullptr;
    ColourSwatches* custom_ = nullptr;
    wxWindow* preview_ = nullptr;
    wxSlider* sliders_[3] = {};
    wxSpinCtrl* fields_[3] = {};
};

}  // namespace zov
