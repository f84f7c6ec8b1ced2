// What the window, key and object pages share: one page design built three times. A page holds the
// properties panel (right) and the list panel (left), binds the list buttons to its handlers, runs the
// list commands on document A through the element lists (each edit one undo step), and serves the copy,
// paste and reference entries of the drawing window's popup. WinMenue, KeyMenue and ObjMenue add the
// handlers whose names carry their kind.
#pragma once

#include <wx/panel.h>

#include "editor/ClipboardPort.h"
#include "editor/ElementLists.h"
#include "ZovClasses/zovWidgets.h"
#include "pages/ElementComandPanels.h"

namespace zov {

template <class Record, class ListPanel, class InfoPanel>
class ElementPage : public wxPanel {
public:
    ListPanel* list_panel() const { return list_; }
    InfoPanel* info_panel() const { return info_; }

    // Current index settled, list buttons, properties panel (which redraws), then what the page adds.
    void refresh_page();

    // The text clipboard copy and paste use (the desktop's unless a test gives another).
    void set_clipboard(TextClipboard* clipboard) { clipboard_ = clipboard; }

    // List buttons shared by name.
    void on_move_down(wxCommandEvent& event);
    void on_move_up(wxCommandEvent& event);
    void on_refresh(wxCommandEvent& event);
    void on_copy_previous(wxCommandEvent& event);
    void on_toggle_selection(wxCommandEvent& event);
    void on_undo(wxCommandEvent& event);
    void on_redo(wxCommandEvent& event);

    // The drawing window's popup: "copy", "paste", "set as reference" and the reference entries.
    void on_copy(wxCommandEvent& event);
    void on_paste(wxCommandEvent& event);
    void on_set_reference(wxCommandEvent& event);
    void on_ref_field_colour(wxCommandEvent& event);
    void on_ref_text_colour(wxCommandEvent& event);
    void on_ref_x(wxCommandEvent& event);
    void on_ref_y(wxCommandEvent& event);
    void on_ref_width(wxCommandEvent& event);
    void on_ref_height(wxCommandEvent& event);
    void on_ref_mode(wxCommandEvent& event);
    void on_ref_layer(wxCommandEvent& event);

    // Runs the drawing window's popup entry with this identifier on the page: 2023 copy, 2025 paste,
    // 2026 delete, 2027 undo, 2028 redo, 2047 set as reference, 2048 to 2055 the reference entries.
    // False for an identifier the page does not serve.
    bool run_popup_entry(int id);

    Record before{};  // the element as it was before a list command changed it

protected:
    // Builds the properties panel, then the list panel, lays them out and binds the shared buttons.
    explicit ElementPage(wxWindow* parent);

    // The page's own part of a refresh (the window page's detail view).
    virtual void refresh_more() {}

    ElementList<Record> list();
    // The kind's workers and buttons, under their kind's names in the pages.
    void remove_current();  // delete, then the refresh
    void insert_after();    // insert (a refused one changes nothing), then the refresh
    void add_new();         // nothing at all at the limit
    void go_first();
    void go_last();
    void go_previous();
    void go_next();
    void record_undo();
    // Binds a list button to a handler of the page.
    template <class Page>
    void bind(ListButton b, void (Page::*handler)(wxCommandEvent&)) {
        Bind(wxEVT_BUTTON, handler, static_cast<Page*>(this), list_->button(b)->GetId());
    }

private:
    void reference(ReferenceCommand command);

    InfoPanel* info_ = nullptr;
    ListPanel* list_ = nullptr;
    TextClipboard* clipboard_ = nullptr;
};

}  // namespace zov
