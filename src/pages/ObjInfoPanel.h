// The object properties panel of the object page: the current object's index and kind, its position,
// size, group, layer, name and picture file in fields that act on Enter, its text zoom on show, one
// button per property that opens its dialog (previewed live in the drawing window), two colour pickers
// and the values dialog of the object's kind. Every accepted change is one undo step of the object and
// ends with the page refresh.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "ZovClasses/zovWidgets.h"
#include "dialogs/ObjValueDialogMaker.h"
#include "document/AppData.h"
#include "pages/WiInfoPanel.h"

namespace zov {

class ObjInfoPanel : public wxPanel {
public:
    // The thirteen buttons: the nine of the grid in reading order, then the row under it.
    enum class Property { X, Y, Width, Height, Group, Layer, Zoom, Name, Text, FieldColour, TextColour, Mode, Values };
    static constexpr int kPropertyCount = 13;

    // The editor's panel, on its home's document A, undo store, drawing window and file chooser.
    explicit ObjInfoPanel(wxWindow* parent);
    ObjInfoPanel(wxWindow* parent, PanelServices services);
    ~ObjInfoPanel() override = default;

    // The page refresh every handler ends with: this one when set, else the object page's when the
    // panel sits on it (which runs this refresh in turn), else this panel's refresh.
    void set_page_refresh(std::function<void()> refresh_page) { refresh_page_ = std::move(refresh_page); }
    // What "values" opens; make_obj_value_dialog unless set.
    void set_value_dialog_maker(ObjValueDialogMaker maker);

    // Shows the current object (the spare slot 0 while the list is empty) and the enable rule, then
    // redraws.
    void refresh();

    // The undo step of the current object from the before-image. The caller sets the pending change;
    // the drawing window writes its copy from before a drag into before_image() first.
    void record_object_undo();
    ObjectRecord& before_image() { return before; }

    ObjectRecord before{};  // the object before an edit began

    // The title the last "values" gave its dialog.
    const wxString& values_title() const { return values_title_; }

    // Handlers, public so that tests reach them.
    void on_index_entered();
    void on_kind_selected(int position);
    void on_x_entered();
    void on_y_entered();
    void on_width_entered();
    void on_height_entered();
    void on_group_entered();
    void on_layer_entered();
    void on_name_entered();
    void on_text_entered();
    void on_set_x();
    void on_set_y();
    void on_set_width();
    void on_set_height();
    void on_set_group();
    void on_set_layer();
    void on_set_mode();
    void on_set_text_zoom();
    void on_set_text_mode();
    void on_set_name();
    void on_set_values();
    void on_select_field_colour();
    void on_select_text_colour();
    // The colour pickers' live handlers: the picked colour into the field and the page refresh; no
    // undo step (the picker records one on OK).
    void on_field_colour_changed(const wxColour& colour);
    void on_text_colour_changed(const wxColour& colour);

    wxTextCtrl* index_field() const { return index_; }
    wxComboBox* kind_box() const { return kind_; }
    wxTextCtrl* x_field() const { return x_; }
    wxTextCtrl* y_field() const { return y_; }
    wxTextCtrl* width_field() const { return width_; }
    wxTextCtrl* height_field() const { return height_; }
    wxTextCtrl* group_field() const { return group_; }
    wxTextCtrl* layer_field() const { return layer_; }
    wxTextCtrl* zoom_field() const { return zoom_; }
    wxTextCtrl* name_field() const { return name_; }
    wxTextCtrl* text_field() const { return text_; }
    wxButton* button(Property p) const { return buttons_[static_cast<std::size_t>(p)]; }

private:
    // The current object's index when it names an object, else 0.
    std::int32_t current() const;
    // The record the fields show: the current object, or slot 0.
    const ObjectRecord& shown() const;
    // One edit of the current object's record: the step recorded, then written.
    void typed_edit(const std::function<void(ObjectRecord&)>& write);
    void typed_number(wxTextCtrl* field, const std::function<void(ObjectRecord&, std::int32_t)>& write);
    // The dialog steps around one opening: before-image, axis, set, context, modal, OK or Cancel, end.
    template <class Dialog>
    void open(Dialog& dialog, EditContext context, std::optional<EditAxis> axis, const std::function<void()>& set,
              const std::function<void(ObjectRecord&)>& write);
    void pick_colour(const wxString& title, std::uint32_t ObjectRecord::*field,
                     void (ObjInfoPanel::*live)(const wxColour&));
    void colour_changed(std::uint32_t ObjectRecord::*field, const wxColour& colour);
    void page_refresh();
    void redraw() const;
    UndoStore* undo_store() const;
    FileChooser* chooser() const;

    PanelServices services_;
    bool in_editor_ = false;
    AppData& doc_;
    std::function<void()> refresh_page_;
    ObjValueDialogMaker make_value_dialog_;
    wxString values_title_;

    wxTextCtrl* index_ = nullptr;
    wxComboBox* kind_ = nullptr;
    wxTextCtrl* x_ = nullptr;
    wxTextCtrl* y_ = nullptr;
    wxTextCtrl* width_ = nullptr;
    wxTextCtrl* height_ = nullptr;
    wxTextCtrl* group_ = nullptr;
    wxTextCtrl* layer_ = nullptr;
    wxTextCtrl* zoom_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    std::array<wxButton*, kPropertyCount> buttons_{};
};

}  // namespace zov
