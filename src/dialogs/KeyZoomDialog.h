// The text zoom dialog of keys and objects: the zoom bits of a text zoom word shown in a display-only
// field, stepped by "smaler" (down to 2) and "bigger" (up to 511) or set by dragging the slider's
// thumb, and the boxes "alternate", "bold" and "italic" for the style bits; each change is previewed as
// the whole word. Bits the dialog does not edit come back as they were given.
//
// Calling order: construct, set_zoom, ShowModal, and after wxID_OK get_zoom.
#pragma once

#include <cstdint>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "dialogs/PropertyDialog.h"
#include "dialogs/ZoomModel.h"

class zovKeyZoomDialog : public zov::PropertyDialog {
public:
    static constexpr int kStyleId = 2059;  // the three style boxes share it
    static constexpr int kBiggerId = 2060;
    static constexpr int kSmallerId = 2061;
    static constexpr int kSliderId = 2062;

    zovKeyZoomDialog(wxWindow* parent, const wxString& title);
    ~zovKeyZoomDialog() override = default;

    // The whole text zoom word, unchecked: a zoom outside the buttons' range is shown as given.
    void set_zoom(std::uint32_t word);
    std::uint32_t get_zoom() const { return model_.word(); }

    wxTextCtrl* field() const { return field_; }
    wxSlider* slider() const { return slider_; }
    wxCheckBox* alternate_box() const { return alternate_; }
    wxCheckBox* bold_box() const { return bold_; }
    wxCheckBox* italic_box() const { return italic_; }

private:
    void refresh();
    void on_style_check(wxCommandEvent& event);

    zov::KeyZoomModel model_;
    wxTextCtrl* field_;
    wxSlider* slider_ = nullptr;
    wxCheckBox* alternate_ = nullptr;
    wxCheckBox* bold_ = nullptr;
    wxCheckBox* italic_ = nullptr;
};
