// The properties panel of the object page as the page and the drawing window need it for now: it shows
// which object is current, keeps the before-image of a mouse edit and records it, and ends its refresh with
// a redraw of the drawing window. Its property fields come with the panel's own work.
#pragma once

#include <wx/panel.h>

#include "document/Records.h"

class wxStaticText;

namespace zov {

class ObjInfoPanel : public wxPanel {
public:
    explicit ObjInfoPanel(wxWindow* parent);

    // Shows the current object, then redraws the drawing window when it exists.
    void refresh();
    // The before-image into the document's undo slot, one modify step for the current object when a
    // change is pending.
    void record_object_undo();

    ObjectRecord before{};  // the object before an edit began

private:
    wxStaticText* index_;
};

}  // namespace zov
