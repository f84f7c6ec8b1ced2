/*
 * Makes and drops the undo store of the editor's home, and narrows the common home and its drawing
 * window to the editor's types by dynamic_cast.
 */
#include "editor/EditorObjects.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "editor/EditDrawWin.h"

namespace zov {

EditorObjects::~EditorObjects() {
    // Nothing may reach the undo store through the documents' owner once it goes.
    undo_.reset();
}

UndoStore& EditorObjects::create_undo_store() {
    // The store works on document A, so the documents come first; a second store would invalidate
    // the reference already handed out.
    if (!documents() || undo_) throw std::logic_error("process-wide objects created out of order: the undo store");
    undo_ = std::make_unique<UndoStore>(*documents()->A);
    return *undo_;
}

// Null while there is no drawing window, or when it is of another type.
EditDrawWin* EditorObjects::edit_drawing() const { return dynamic_cast<EditDrawWin*>(drawing()); }

EditorObjects& editor_objects() {
    auto* home = dynamic_cast<EditorObjects*>(&process_objects());
    if (!home) {
        std::fputs("zov_wx: the editor's objects used outside the editor\n", stderr);
        std::abort();
    }
    return *home;
}

}  // namespace zov
