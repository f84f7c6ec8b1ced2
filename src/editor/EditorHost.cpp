/*
 * Moves the editor's frame and notebook in and out of view around a run. A missing window is
 * skipped, and ending goes through the editor's own end when there is one, else window by window.
 */
#include "editor/EditorHost.h"

#include <wx/frame.h>
#include <wx/notebook.h>

#include "editor/EditDrawWin.h"

namespace zov {

void EditorRunHost::hide_main_frame() {
    if (main_frame_) main_frame_->Hide();
}

void EditorRunHost::show_page(EditorPage page) {
    if (main_frame_) main_frame_->Raise();
    const int n = static_cast<int>(page);
    // A number outside the notebook's pages leaves the selection as it is.
    if (notebook_ && n >= 0 && static_cast<std::size_t>(n) < notebook_->GetPageCount()) notebook_->SetSelection(n);
}

void EditorRunHost::show_main_frame() {
    if (!main_frame_) return;
    main_frame_->Show();
    main_frame_->Raise();
}

void EditorRunHost::close_program(RunDrawSink* drawing) {
    if (end_) {
        end_->end_editor();
        return;
    }
    if (drawing) drawing->close_window(true);
    if (main_frame_) main_frame_->Close(true);
}

}  // namespace zov
