// The properties panel of the key page as the page and the drawing window need it for now: it shows
// which key is current, keeps the before-image of a mouse edit and records it, and ends its refresh with
// a redraw of the drawing window. Its property fields come with the panel's own work.
#pragma once

#include <wx/panel.h>

#include "document/Records.h"

class wxStaticText;

namespace zov {

class KeyInfoPanel : public wxPanel {
public:
    explicit KeyInfoPanel(wxWindow* parent);

    // Shows the current key, then redraws the drawing window when it exists.
    void refresh();
    // The before-image into the document's undo slot, one modify step for the current key when a
    // change is pending.
    void record_key_undo();

    KeyRecord before{};  // the key before an edit began

private:
    wxStaticText* index_;
};

}  // namespace zov
