// The notebook as the undo store sees it: after an undo or redo step the page of the element kind that
// changed is shown. The main frame implements it; tests record the pages.
#pragma once

#include "document/Codes.h"

namespace zov {

class PageSelection {
public:
    virtual ~PageSelection() = default;
    // Shows the page as a user's page change does: its number stored, the page refreshed, the drawing
    // window's popup the page's. The page already shown is left as it is.
    virtual void show_page(EditorPage page) = 0;
};

}  // namespace zov
