// The notebook as the undo store sees it: after an undo or redo step the page of the element kind that
// changed is selected without running the page-change handling. The main frame implements it; tests
// record the pages.
#pragma once

#include "document/Codes.h"

namespace zov {

class PageSelection {
public:
    virtual ~PageSelection() = default;
    // Selects the page without the notification a user's page change sends.
    virtual void select_page_quietly(EditorPage page) = 0;
};

}  // namespace zov
