/*
 * Sets and returns one plain pointer; it neither owns nor deletes the preview.
 */
#include "editor/EditPreview.h"

namespace zov {

namespace {
EditPreview* g_preview = nullptr;
}

void install_edit_preview(EditPreview* preview) { g_preview = preview; }

EditPreview* edit_preview() { return g_preview; }

}  // namespace zov
