// The window properties panel of the window page: the current window's index, position, size,
// group, layer, fifo number, name and text in fields that act on Enter, one button per property that
// opens its dialog (previewed live in the drawing window), two colour pickers, and the "move content"
// and "fix selection" boxes that steer mouse editing. Every accepted change is one undo step of the
// window and ends with the page refresh.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colourdata.h>
#include <wx/textctrl.h>

#include "ZovClasses/zovWidgets.h"
#include "document/AppData.h"

namespace zov {

class FileChooser;
class UndoStore;

// What a properties panel works on: the working document, its undo store, the drawing window's
// redraw (empty while there is none) and the file chooser of the picture dialogs (nullptr: the
// toolkit's file dialog). The editor's panels take document A and reach the others through the
// editor's home when they need them (the drawing window comes after the pages).
struct PanelServices {
    AppData* doc = nullptr;
    UndoStore* undo = nullptr;
    std::function<void()> redraw;
    FileChooser* chooser = nullptr;
};

// The editor's services for a panel: document A; the rest through the editor's home when needed.
PanelServices editor_document();

// "togle selection": the show-selection flag flipped, then a redraw. No undo step.
void toggle_selection(AppData& doc, const std::function<void()>& redraw);

class WiInfoPanel : public wxPanel {
public:
    // The property buttons in the order of the grid.
    enum class Property { X, Y, Width, Height, Group, Layer, FieldColour, TextColour, Mode, TextZoom, Text, Name, Fifo };
    static constexpr int kPropertyCount = 13;

    // The editor's panel, on its home's document A, undo store, drawing window and file chooser.
    explicit WiInfoPanel(wxWindow* parent);
    WiInfoPanel(wxWindow* parent, PanelServices services);
    ~WiInfoPanel() override = default;

    // The page refresh every handler ends with: this one when set, else the window page's when the
    // panel sits on it (which runs this refresh in turn), else this panel's refresh.
    void set_page_refresh(std::function<void()> refresh_page) { refresh_page_ = std::move(refresh_page); }

    // Shows the current window (slot 0, the application area, when there is none), the flags and the
    // enable rule, then redraws.
    void refresh();

    // The undo step of the current window from the before-image. The caller sets the pending change;
    // the drawing window writes its copy from before a drag into before_image() first.
    void record_window_undo();
    WindowRecord& before_image() { return before; }

    WindowRecord before{};  // the window before an edit began

    // Handlers, public so that tests and the window detail view reach them.
    void on_index_entered();
    void on_check_box();
    void on_x_entered();
    void on_y_entered();
    void on_width_entered();
    void on_height_entered();
    void on_group_entered();
    void on_layer_entered();
    void on_fifo_entered();
    void on_name_entered();
    void on_text_entered();
    void on_set_x();
    void on_set_y();
    void on_set_width();
    void on_set_height();
    void on_set_group();
    void on_set_layer();
    void on_set_mode();
    void on_set_text_mode();
    void on_set_text_zoom();
    void on_set_name();
    void on_set_fifo();
    void on_select_field_colour();
    void on_select_text_colour();
    // The colour pickers' live handlers: the picked colour into the field and the page refresh; no
    // undo step (the picker records one on OK).
    void on_field_colour_changed(const wxColour& colour);
    void on_text_colour_changed(const wxColour& colour);

    wxTextCtrl* index_field() const { return index_; }
    wxCheckBox* move_content_box() const { return move_content_; }
    wxCheckBox* fix_selection_box() const { return fix_selection_; }
    wxTextCtrl* x_field() const { return x_; }
    wxTextCtrl* y_field() const { return y_; }
    wxTextCtrl* width_field() const { return width_; }
    wxTextCtrl* height_field() const { return height_; }
    wxTextCtrl* group_field() const { return group_; }
    wxTextCtrl* layer_field() const { return layer_; }
    wxTextCtrl* fifo_field() const { return fifo_; }
    wxTextCtrl* name_field() const { return name_; }
    wxTextCtrl* text_field() const { return text_; }
    wxButton* button(Property p) const { return buttons_[static_cast<std::size_t>(p)]; }

private:
    // The current window's index when it names a window, else 0.
    std::int32_t current() const;
    // The record the fields show: the current window, or slot 0.
    const WindowRecord& shown() const;
    // A typed field: the number read as the panels read numbers, the step recorded, then written.
    void typed_number(wxTextCtrl* field, const std::function<void(WindowRecord&, std::int32_t)>& write);
    // The dialog steps around one opening: before-image, axis, set, context, modal, OK or Cancel, end.
    template <class Dialog>
    void open(Dialog& dialog, EditContext context, std::optional<EditAxis> axis, const std::function<void()>& set,
              const std::function<void(WindowRecord&)>& write);
    void pick_colour(const wxString& title, std::uint32_t WindowRecord::*field,
                     void (WiInfoPanel::*live)(const wxColour&));
    void colour_changed(std::uint32_t WindowRecord::*field, const wxColour& colour);
    void page_refresh();
    void redraw() const;
    UndoStore* undo_store() const;
    FileChooser* chooser() const;

    PanelServices services_;
    bool in_editor_ = false;
    AppData& doc_;
    std::function<void()> refresh_page_;

    wxTextCtrl* index_ = nullptr;
    wxCheckBox* move_content_ = nullptr;
    wxCheckBox* fix_selection_ = nullptr;
    wxTextCtrl* x_ = nullptr;
    wxTextCtrl* y_ = nullptr;
    wxTextCtrl* width_ = nullptr;
    wxTextCtrl* height_ = nullptr;
    wxTextCtrl* group_ = nullptr;
    wxTextCtrl* layer_ = nullptr;
    wxTextCtrl* fifo_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    std::array<wxButton*, kPropertyCount> buttons_{};
};

}  // namespace zov
