// The element pages of the editor's notebook ("win", "key", "obj", "grp") as far as the main frame and
// the drawing window need them today: built with the notebook as parent, refreshed on entry (an element
// is made current when none is) and redrawing the drawing window. Their lists, property panels and
// element commands grow here.
#pragma once

#include <wx/panel.h>

namespace zov {

struct AppData;

// The current-index rule of the element pages: with no current element and a non-empty table the
// first element becomes current; an index outside the table (as a damaged file may leave) too.
int page_current_index(int current, int count, int capacity);

class WiInfoPanel;

class WinMenue : public wxPanel {
public:
    explicit WinMenue(wxWindow* parent);
    void refresh_page();
    WiInfoPanel* info_panel() const { return info_; }

private:
    WiInfoPanel* info_ = nullptr;
};

class KeyMenue : public wxPanel {
public:
    explicit KeyMenue(wxWindow* parent);
    void refresh_page();
};

class ObjMenue : public wxPanel {
public:
    explicit ObjMenue(wxWindow* parent);
    void refresh_page();
};

class GroupMenue : public wxPanel {
public:
    explicit GroupMenue(wxWindow* parent);
    void refresh_page();
};

}  // namespace zov
