// The window properties panel of the window page: the current window's index, position, size,
// group, layer, fifo number, name and text in fields that act on Enter, one button per property that
// opens its dialog (previewed live in the drawing window), two colour pickers, and the "move content"
// and "fix selection" boxes that steer mouse editing. Every accepted change is one undo step of the
// window and ends with the page refresh.
#pragma once

#include <wx/checkbox.h>
#include <wx/colourdata.h>

#include "pages/ElementInfoPanel.h"

namespace zov {

class WiInfoPanel : public ElementInfoPanel<WindowRecord> {
public:
    // The property buttons in the order of the grid.
    enum class Property { X, Y, Width, Height, Group, Layer, FieldColour, TextColour, Mode, TextZoom, Text, Name, Fifo };
    static constexpr int kPropertyCount = 13;

    // The editor's panel, on its home's document A, undo store, drawing window and file chooser.
    explicit WiInfoPanel(wxWindow* parent);
    WiInfoPanel(wxWindow* parent, PanelServices services);
    ~WiInfoPanel() override = default;

    // Shows the current window (slot 0, the application area, when there is none), the flags and the
    // enable rule, then redraws.
    void refresh() override;

    // The undo step of the current window from the before-image. The caller sets the pending change;
    // the drawing window writes its copy from before a drag into before_image() first.
    void record_window_undo() { record_undo(); }

    // Handlers, public so that tests and the window detail view reach them (the typed position, size,
    // group, layer and name fields and their openers are the base's).
    void on_index_entered();
    void on_check_box();
    void on_fifo_entered();
    void on_text_entered();
    void on_set_mode();
    void on_set_text_mode();
    void on_set_text_zoom();
    void on_set_fifo();
    void on_select_field_colour();
    void on_select_text_colour();
    // The colour pickers' live handlers: the picked colour into the field and the page refresh; no
    // undo step (the picker records one on OK).
    void on_field_colour_changed(const wxColour& colour);
    void on_text_colour_changed(const wxColour& colour);

    wxCheckBox* move_content_box() const { return move_content_; }
    wxCheckBox* fix_selection_box() const { return fix_selection_; }
    wxTextCtrl* fifo_field() const { return fifo_; }
    wxButton* button(Property p) const { return property_button(static_cast<std::size_t>(p)); }

private:
    wxCheckBox* move_content_ = nullptr;
    wxCheckBox* fix_selection_ = nullptr;
    wxTextCtrl* fifo_ = nullptr;
};

}  // namespace zov
