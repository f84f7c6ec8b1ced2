#include "commands/ComInfoPanel.h"

#include "commands/CommandPages.h"
#include "editor/EditDrawWin.h"
#include "editor/EditorObjects.h"

namespace zov {

ComInfoPanel::ComInfoPanel(ComMenue* page)
    : wxPanel(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_RAISED, "panel"),
      page_(page) {}

void ComInfoPanel::refresh() {
    if (EditDrawWin* d = editor_objects().edit_drawing()) d->redraw_all();
}

}  // namespace zov
