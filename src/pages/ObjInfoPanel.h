// The object properties panel of the object page: the current object's index and kind, its position,
// size, group, layer, name and picture file in fields that act on Enter, its text zoom on show, one
// button per property that opens its dialog (previewed live in the drawing window), two colour pickers
// and the values dialog of the object's kind. Every accepted change is one undo step of the object and
// ends with the page refresh.
#pragma once

#include <wx/combobox.h>

#include "dialogs/ObjValueDialogMaker.h"
#include "pages/ElementInfoPanel.h"

namespace zov {

class ObjInfoPanel : public ElementInfoPanel<ObjectRecord> {
public:
    // The thirteen buttons: the nine of the grid in reading order, then the row under it.
    enum class Property { X, Y, Width, Height, Group, Layer, Zoom, Name, Text, FieldColour, TextColour, Mode, Values };
    static constexpr int kPropertyCount = 13;

    // The editor's panel, on its home's document A, undo store, drawing window and file chooser.
    explicit ObjInfoPanel(wxWindow* parent);
    ObjInfoPanel(wxWindow* parent, PanelServices services);
    ~ObjInfoPanel() override = default;

    // What "values" opens; make_obj_value_dialog unless set.
    void set_value_dialog_maker(ObjValueDialogMaker maker);

    // Shows the current object (the spare slot 0 while the list is empty) and the enable rule, then
    // redraws.
    void refresh() override;

    // The undo step of the current object from the before-image. The caller sets the pending change;
    // the drawing window writes its copy from before a drag into before_image() first.
    void record_object_undo() { record_undo(); }

    // The title the last "values" gave its dialog.
    const wxString& values_title() const { return values_title_; }

    // Handlers, public so that tests reach them (the typed position, size, group, layer and name
    // fields and their openers are the base's).
    void on_index_entered();
    void on_kind_selected(int position);
    void on_text_entered();
    void on_set_mode();
    void on_set_text_zoom();
    void on_set_text_mode();
    void on_set_values();
    void on_select_field_colour();
    void on_select_text_colour();
    // The colour pickers' live handlers: the picked colour into the field and the page refresh; no
    // undo step (the picker records one on OK).
    void on_field_colour_changed(const wxColour& colour);
    void on_text_colour_changed(const wxColour& colour);

    wxComboBox* kind_box() const { return kind_; }
    wxTextCtrl* zoom_field() const { return zoom_; }
    wxButton* button(Property p) const { return property_button(static_cast<std::size_t>(p)); }

private:
    ObjValueDialogMaker make_value_dialog_;
    wxString values_title_;

    wxComboBox* kind_ = nullptr;
    wxTextCtrl* zoom_ = nullptr;
};

}  // namespace zov
