// The key properties panel of the key page: the current key's index, position, size, group, layer,
// text zoom, name, text and alternate text in fields that act on Enter, one button per property that
// opens its dialog (most previewed live in the drawing window), pickers for the four colours, "copy to
// alt", and the boxes "show alt" (the current key drawn in its alternate look) and "fix selection".
// The openers that edit the alternate look show it while they are open. Every accepted change is one
// undo step of the key and ends with the page refresh.
#pragma once

#include <wx/checkbox.h>

#include "pages/ElementInfoPanel.h"
#include "pages/KeyPanelRules.h"

namespace zov {

class KeyInfoPanel : public ElementInfoPanel<KeyRecord> {
public:
    // The buttons in the order of the grid.
    enum class Property {
        X, Y, Width, Height, Group, Layer, FieldColour, AltFieldColour, TextColour, AltTextColour, Mode, AltMode,
        TextZoom, CopyToAlt, Text, AltText, Name
    };
    static constexpr int kPropertyCount = 17;

    // The editor's panel, on its home's document A, undo store, drawing window and file chooser.
    explicit KeyInfoPanel(wxWindow* parent);
    KeyInfoPanel(wxWindow* parent, PanelServices services);
    ~KeyInfoPanel() override = default;

    // Shows the current key (slot 0 when there is none), the flags and the enable rule, then redraws.
    void refresh() override;

    // The undo step of the current key from the before-image. The caller sets the pending change; the
    // drawing window writes its copy from before a drag into before_image() first.
    void record_key_undo() { record_undo(); }

    // Handlers, public so that tests reach them (the typed position, size, group, layer and name
    // fields and their openers are the base's).
    void on_index_entered();
    void on_check_box();
    void on_text_zoom_entered();
    void on_text_entered();
    void on_alt_text_entered();
    void on_set_mode();
    void on_set_alt_mode();
    void on_set_text_zoom();
    void on_set_text_mode();
    void on_set_alt_text_mode();
    void on_select_field_colour();
    void on_select_alt_field_colour();
    void on_select_text_colour();
    void on_select_alt_text_colour();
    void on_copy_to_alt();
    // The colour pickers' live handlers: the picked colour into the field and the page refresh; no
    // undo step (the picker records one on OK).
    void on_field_colour_changed(const wxColour& colour);
    void on_alt_field_colour_changed(const wxColour& colour);
    void on_text_colour_changed(const wxColour& colour);
    void on_alt_text_colour_changed(const wxColour& colour);

    wxCheckBox* show_alt_box() const { return show_alt_; }
    wxCheckBox* fix_selection_box() const { return fix_selection_; }
    wxTextCtrl* text_zoom_field() const { return text_zoom_; }
    wxTextCtrl* alt_text_field() const { return alt_text_; }
    wxButton* button(Property p) const { return property_button(static_cast<std::size_t>(p)); }

private:
    wxCheckBox* show_alt_ = nullptr;
    wxCheckBox* fix_selection_ = nullptr;
    wxTextCtrl* text_zoom_ = nullptr;
    wxTextCtrl* alt_text_ = nullptr;
};

}  // namespace zov
