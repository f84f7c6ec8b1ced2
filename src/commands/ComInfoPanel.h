// The properties panel of the command page: its place on the page (right of the button panel) and the
// refresh that the page's refresh ends in. The panel's fields, kind buttons and event-type boxes are
// built on this class; until then it only brings the drawing up to date, which marks the current key.
#pragma once

#include <wx/panel.h>

namespace zov {

class ComMenue;

class ComInfoPanel : public wxPanel {
public:
    explicit ComInfoPanel(ComMenue* page);

    // Shows the current command; ends with the drawing window's redraw.
    void refresh();

private:
    ComMenue* page_;
};

}  // namespace zov
