// The key properties panel of the key page: the current key's index, position, size, group, layer,
// text zoom, name, text and alternate text in fields that act on Enter, one button per property that
// opens its dialog (most previewed live in the drawing window), pickers for the four colours, "copy to
// alt", and the boxes "show alt" (the current key drawn in its alternate look) and "fix selection".
// The openers that edit the alternate look show it while they are open. Every accepted change is one
// undo step of the key and ends with the page refresh.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "document/AppData.h"
#include "pages/KeyPanelRules.h"
#include "pages/WiInfoPanel.h"

namespace zov {

class KeyInfoPanel : public wxPanel {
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

    // The page refresh every handler ends with: this one when set, else the key page's when the panel
    // sits on it (which runs this refresh in turn), else this panel's refresh.
    void set_page_refresh(std::function<void()> refresh_page) { refresh_page_ = std::move(refresh_page); }

    // Shows the current key (slot 0 when there is none), the flags and the enable rule, then redraws.
    void refresh();

    // The undo step of the current key from the before-image. The caller sets the pending change; the
    // drawing window writes its copy from before a drag into before_image() first.
    void record_key_undo();
    KeyRecord& before_image() { return before; }

    KeyRecord before{};  // the key before an edit began

    // Handlers, public so that tests reach them.
    void on_index_entered();
    void on_check_box();
    void on_x_entered();
    void on_y_entered();
    void on_width_entered();
    void on_height_entered();
    void on_group_entered();
    void on_layer_entered();
    void on_text_zoom_entered();
    void on_name_entered();
    void on_text_entered();
    void on_alt_text_entered();
    void on_set_x();
    void on_set_y();
    void on_set_width();
    void on_set_height();
    void on_set_group();
    void on_set_layer();
    void on_set_mode();
    void on_set_alt_mode();
    void on_set_text_zoom();
    void on_set_text_mode();
    void on_set_alt_text_mode();
    void on_set_name();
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

    wxTextCtrl* index_field() const { return index_; }
    wxCheckBox* show_alt_box() const { return show_alt_; }
    wxCheckBox* fix_selection_box() const { return fix_selection_; }
    wxTextCtrl* x_field() const { return x_; }
    wxTextCtrl* y_field() const { return y_; }
    wxTextCtrl* width_field() const { return width_; }
    wxTextCtrl* height_field() const { return height_; }
    wxTextCtrl* group_field() const { return group_; }
    wxTextCtrl* layer_field() const { return layer_; }
    wxTextCtrl* text_zoom_field() const { return text_zoom_; }
    wxTextCtrl* name_field() const { return name_; }
    wxTextCtrl* text_field() const { return text_; }
    wxTextCtrl* alt_text_field() const { return alt_text_; }
    wxButton* button(Property p) const { return buttons_[static_cast<std::size_t>(p)]; }

private:
    // The current key's index when it names a key, else 0.
    std::int32_t current() const;
    // The record the fields show: the current key, or slot 0.
    const KeyRecord& shown() const;
    // One edit of the current key outside a dialog: before-image, step, write, page refresh. With no
    // current key nothing changes and nothing is recorded.
    void edit_key(const std::function<void(KeyRecord&)>& write);
    void typed_number(wxTextCtrl* field, const std::function<void(KeyRecord&, std::int32_t)>& write);
    void typed_text(wxTextCtrl* field, unsigned long max_length, const std::function<void(KeyRecord&, const wxString&)>& write);
    // The dialog steps around one opening: before-image, the look to show, axis, set, context, modal,
    // OK or Cancel, the look given back, end.
    template <class Dialog>
    void open(Dialog& dialog, EditContext context, std::optional<EditAxis> axis, AltLookOpener look,
              const std::function<void()>& set, const std::function<void(KeyRecord&)>& write);
    void pick_colour(const wxString& title, std::uint32_t KeyRecord::*field, AltLookOpener look,
                     void (KeyInfoPanel::*live)(const wxColour&));
    void colour_changed(std::uint32_t KeyRecord::*field, const wxColour& colour);
    void page_refresh();
    void redraw() const;
    UndoStore* undo_store() const;
    FileChooser* chooser() const;

    PanelServices services_;
    bool in_editor_ = false;
    AppData& doc_;
    std::function<void()> refresh_page_;

    wxTextCtrl* index_ = nullptr;
    wxCheckBox* show_alt_ = nullptr;
    wxCheckBox* fix_selection_ = nullptr;
    wxTextCtrl* x_ = nullptr;
    wxTextCtrl* y_ = nullptr;
    wxTextCtrl* width_ = nullptr;
    wxTextCtrl* height_ = nullptr;
    wxTextCtrl* group_ = nullptr;
    wxTextCtrl* layer_ = nullptr;
    wxTextCtrl* text_zoom_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    wxTextCtrl* alt_text_ = nullptr;
    std::array<wxButton*, kPropertyCount> buttons_{};
};

}  // namespace zov
