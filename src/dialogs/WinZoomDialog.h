// The window's text zoom dialog: a plain number shown in a display-only field, stepped by "smaler"
// (down to 2) and "bigger" (up to 100) or set by dragging the slider's thumb, each change previewed.
//
// Calling order: construct, set_zoom, ShowModal, and after wxID_OK get_zoom.
#pragma once

#include <cstdint>

#include <wx/button.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "dialogs/PropertyDialog.h"
#include "dialogs/ZoomModel.h"

class zovWinZoomDialog : public zov::PropertyDialog {
public:
    static constexpr int kBiggerId = 2019;
    static constexpr int kSmallerId = 2020;
    static constexpr int kSliderId = 2021;

    zovWinZoomDialog(wxWindow* parent, const wxString& title);
    ~zovWinZoomDialog() override = default;

    // Any number, unchecked: the buttons only move it towards their range.
    void set_zoom(std::int32_t zoom);
    std::int32_t get_zoom() const { return model_.zoom(); }

    wxTextCtrl* field() const { return field_; }
    wxSlider* slider() const { return slider_; }

private:
    void refresh();

    zov::WinZoomModel model_;
    wxTextCtrl* field_;
    wxSlider* slider_;
};
