// What the window, key and object properties panels share: the services they work on, the current
// element and the record the fields show, the before-image and the undo recorder, the typed fields
// that every panel has (position, size, group, layer, name), the dialog and colour-picker steps around
// one edit, and the openers that differ only in their title and edit context. WiInfoPanel,
// KeyInfoPanel and ObjInfoPanel add their own controls, layout and handlers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colour.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "ZovClasses/zovWidgets.h"
#include "document/AppData.h"
#include "document/UserPrompt.h"
#include "editor/ElementLists.h"
#include "editor/NumberReaders.h"
#include "pages/KeyPanelRules.h"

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
    UserPrompt* prompt = nullptr;  // says why a typed value was held to its file column
};

// The editor's services for a panel: document A; the rest through the editor's home when needed.
PanelServices editor_document();

// "togle selection": the show-selection flag flipped, then a redraw. No undo step.
void toggle_selection(AppData& doc, const std::function<void()>& redraw);

// What one of the openers every panel has shows and previews: its title and edit context.
struct PanelOpener {
    const char* title;
    EditContext context;
};

template <class Record>
class ElementInfoPanel : public wxPanel {
public:
    using Traits = ElementTraits<Record>;

    // The page refresh every handler ends with: this one when set, else the refresh of the page the
    // panel sits on (which runs the panel's refresh in turn), else the panel's own refresh.
    void set_page_refresh(std::function<void()> refresh_page) { refresh_page_ = std::move(refresh_page); }

    // Shows the current element, the enable rule, then redraws.
    virtual void refresh() = 0;

    // The drawing window writes its copy from before a drag here before it records the step.
    Record& before_image() { return before; }

    Record before{};  // the element before an edit began

    // The typed fields every panel has; public so that tests and the pages reach them.
    void on_x_entered();
    void on_y_entered();
    void on_width_entered();
    void on_height_entered();
    void on_group_entered();
    void on_layer_entered();
    void on_name_entered();
    // The openers every panel has, each with its kind's title and edit context.
    void on_set_x();
    void on_set_y();
    void on_set_width();
    void on_set_height();
    void on_set_group();
    void on_set_layer();
    void on_set_name();

    wxTextCtrl* index_field() const { return index_; }
    wxTextCtrl* x_field() const { return x_; }
    wxTextCtrl* y_field() const { return y_; }
    wxTextCtrl* width_field() const { return width_; }
    wxTextCtrl* height_field() const { return height_; }
    wxTextCtrl* group_field() const { return group_; }
    wxTextCtrl* layer_field() const { return layer_; }
    wxTextCtrl* name_field() const { return name_; }
    wxTextCtrl* text_field() const { return text_; }

protected:
    // A raised panel in the panel grey and the editor's tool font.
    ElementInfoPanel(wxWindow* parent, PanelServices services);

    // Text fields are centred and deliver Enter to their handler.
    static constexpr long kFieldStyle = wxTE_PROCESS_ENTER | wxTE_CENTRE;

    // The borderless strip above the section: the index field (40 x 20, keeping its width), then what
    // add_beside puts into the strip's row.
    zovPanel* make_strip(const std::function<void(zovPanel* strip, wxBoxSizer* row)>& add_beside);
    // A check box of the strip, at least 110 x 20, sharing the rest of the width with the other.
    static wxCheckBox* make_strip_box(zovPanel* strip, wxBoxSizer* row, const wxString& label);
    // The sunken section under the strip and its centred heading "feature" (at least 100 x 20).
    zovPanel* make_section(zovText*& heading);

    // One property button: label (translated), minimum width and handler.
    template <class Panel>
    struct ButtonDef {
        const char* label;
        int width;
        void (Panel::*handler)();
    };
    // The panel's buttons in the order of its Property list: first the six every panel has ("x-pos",
    // "y-pos", "width", "height", "group", "layer", 40 wide), then the panel's own defs.
    template <class Panel, std::size_t N>
    void make_buttons(wxWindow* parent, const ButtonDef<Panel> (&defs)[N]) {
        static_assert(kPositionButtons + N == Panel::kPropertyCount);
        make_position_buttons(parent);
        for (const ButtonDef<Panel>& d : defs) {
            Panel* panel = static_cast<Panel*>(this);
            add_button(parent, d.label, d.width, [panel, h = d.handler] { (panel->*h)(); });
        }
    }
    wxButton* property_button(std::size_t i) const { return buttons_[i]; }
    // A text field that runs on_enter (when given) on Enter.
    wxTextCtrl* make_field(wxWindow* parent, int width, std::function<void()> on_enter);
    // The x, y, width, height, group and layer fields, 60 wide.
    void make_position_fields(wxWindow* parent);
    static void put(wxGridBagSizer* grid, wxWindow* w, int row, int col, int span);
    // Rows 0 to 2 of every panel's grid: "x-pos", "y-pos", "width", "height", "group", "layer" each
    // beside its field.
    void put_position_rows(wxGridBagSizer* grid);
    // Once every cell is filled: all six columns and row_count rows stretch.
    static void stretch_grid(wxGridBagSizer* grid, int row_count);
    // Every property button enabled or disabled.
    void enable_buttons(bool enable);

    // The current element's index when it names an element, else 0.
    std::int32_t current() const;
    // The record the fields show: the current element, or slot 0.
    const Record& shown() const;

    // The before-image into the document's undo image of the kind, one step (kind, current index, 0).
    void record_undo();

    // One edit of the current element outside a dialog: before-image, step, write, page refresh. With
    // no current element nothing changes and nothing is recorded.
    void edit_current(const std::function<void(Record&)>& write);
    // A typed field: the number read as the panels read numbers, then edit_current.
    void typed_number(wxTextCtrl* field, const std::function<void(Record&, std::int32_t)>& write);
    // A typed position, size, group or layer: as typed_number, adjusted (snapped), then held to what the
    // field's data-file column stores; a held value is shown at once and its reason said in a box.
    UserPrompt* prompt() const;
    void typed_column_number(wxTextCtrl* field, const wxString& what, FileColumn column,
                             std::int32_t Record::*member, const std::function<std::int32_t(std::int32_t)>& adjust);
    // A typed text: the field's input held to max_length first when given, then edit_current.
    void typed_text(wxTextCtrl* field, std::optional<unsigned long> max_length,
                    const std::function<void(Record&, const wxString&)>& write);

    // The dialog steps around one opening: before-image, the look to show, axis, set, context, modal,
    // OK or Cancel, the look given back, end. look is the key panel's alternate look; the others
    // leave the flag alone.
    template <class Dialog>
    void open(Dialog& dialog, EditContext context, std::optional<EditAxis> axis, const std::function<void()>& set,
              const std::function<void(Record&)>& write, AltLookSteps look = {}) {
        run_dialog(context, axis, set, [&] { return dialog.ShowModal() == wxID_OK; }, write, look);
    }
    // The colour picker of one colour word; live runs on every colour the user passes over. The
    // object panel's pickers keep the toolkit's font.
    void pick_colour(const wxString& title, std::uint32_t Record::*field,
                     const std::function<void(const wxColour&)>& live, AltLookSteps look = {},
                     bool tool_font = true);
    // The live handlers' work: shown at once, recorded only when the picker ends with OK.
    void colour_changed(std::uint32_t Record::*field, const wxColour& colour);

    void page_refresh();
    void redraw() const;
    UndoStore* undo_store() const;
    FileChooser* chooser() const;

    PanelServices services_;
    bool in_editor_ = false;
    AppData& doc_;

    wxTextCtrl* index_ = nullptr;
    wxTextCtrl* x_ = nullptr;
    wxTextCtrl* y_ = nullptr;
    wxTextCtrl* width_ = nullptr;
    wxTextCtrl* height_ = nullptr;
    wxTextCtrl* group_ = nullptr;
    wxTextCtrl* layer_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    wxTextCtrl* text_ = nullptr;

private:
    // The shared openers, each given its title and edit context: the position dialog of x (axis X)
    // or y (axis Y) with value and own size and their neighbours, the size dialog of width or height,
    // the number dialog of group or layer.
    void open_position(const PanelOpener& opener, EditAxis axis);
    void open_size(const PanelOpener& opener, EditAxis axis);
    void open_number(const PanelOpener& opener, std::int32_t Record::*field);

    static constexpr std::size_t kPositionButtons = 6;
    void make_position_buttons(wxWindow* parent);
    void add_button(wxWindow* parent, const char* label, int width, std::function<void()> handler);
    void run_dialog(EditContext context, std::optional<EditAxis> axis, const std::function<void()>& set,
                    const std::function<bool()>& show_modal, const std::function<void(Record&)>& write,
                    AltLookSteps look);
    // The same field of the elements before and after the current one; slot 0 stands before element
    // 1, and after the last stands none (0).
    std::int32_t previous_of(std::int32_t Record::*field) const;
    std::int32_t next_of(std::int32_t Record::*field) const;

    std::function<void()> refresh_page_;
    std::vector<wxButton*> buttons_;
};

extern template class ElementInfoPanel<WindowRecord>;
extern template class ElementInfoPanel<KeyRecord>;
extern template class ElementInfoPanel<ObjectRecord>;

}  // namespace zov
