// The element pages of the editor's notebook: "win", "key" and "obj" (WinMenue, KeyMenue, ObjMenue),
// each a list of its elements with the list commands and a properties panel. The group page ("grp") is
// pages/GroupMenue.
#pragma once

#include <wx/panel.h>

class wxColourPickerEvent;

#include "pages/ElementPage.h"
#include "pages/KeyInfoPanel.h"
#include "pages/ObjInfoPanel.h"
#include "pages/WiInfoPanel.h"

namespace zov {

struct AppData;
class WinDetailView;

// The current-index rule of the element pages: with no current element and a non-empty table the
// first element becomes current; an index outside the table (as a damaged file may leave) too.
int page_current_index(int current, int count, int capacity);

class WinMenue : public ElementPage<WindowRecord, WiComandPanel, WiInfoPanel> {
public:
    explicit WinMenue(wxWindow* parent);

    void on_delete_window(wxCommandEvent& event);
    void on_new_window(wxCommandEvent& event);
    void on_insert_window(wxCommandEvent& event);
    void on_first_window(wxCommandEvent& event);
    void on_last_window(wxCommandEvent& event);
    void on_previous_window(wxCommandEvent& event);
    void on_next_window(wxCommandEvent& event);

    // Workers the group page and paste use: the current window deleted, a window inserted after it;
    // each with its undo step and the page refresh.
    void delete_window();
    void insert_window();
    void record_window_undo();

    // Fills the window detail view while it is open; nothing while it is closed.
    void refresh_detail_view();
    bool detail_view_open() const { return detail_view_open_; }
    // "Window detail info view": opens the view at the mouse position while it is closed, closes it
    // while it is open.
    void show_detail_view();
    // Both colour pickers of the view: the chosen colour into the current window, one undo step.
    void on_detail_colour_changed(wxColourPickerEvent& event);
    WinDetailView* detail_view() const { return detail_view_; }

protected:
    void refresh_more() override { refresh_detail_view(); }

private:
    bool detail_view_open_ = false;
    // The flag cleared and the frame destroyed, by the popup entry or a close from outside.
    void close_detail_view();
    WinDetailView* detail_view_ = nullptr;
};

class KeyMenue : public ElementPage<KeyRecord, KeyComandPanel, KeyInfoPanel> {
public:
    explicit KeyMenue(wxWindow* parent);

    void on_delete_key(wxCommandEvent& event);
    void on_new_key(wxCommandEvent& event);
    void on_insert_key(wxCommandEvent& event);
    void on_first_key(wxCommandEvent& event);
    void on_last_key(wxCommandEvent& event);
    void on_previous_key(wxCommandEvent& event);
    void on_next_key(wxCommandEvent& event);

    void delete_key();
    void insert_key();
    void record_key_undo();
};

class ObjMenue : public ElementPage<ObjectRecord, ObjComandPanel, ObjInfoPanel> {
public:
    explicit ObjMenue(wxWindow* parent);

    void on_delete_object(wxCommandEvent& event);
    void on_new_object(wxCommandEvent& event);
    void on_insert_object(wxCommandEvent& event);
    void on_first_object(wxCommandEvent& event);
    void on_last_object(wxCommandEvent& event);
    void on_previous_object(wxCommandEvent& event);
    void on_next_object(wxCommandEvent& event);

    void delete_object();
    void insert_object();
    void record_object_undo();
};

}  // namespace zov
