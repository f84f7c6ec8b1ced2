#include "dialogs/ObjValuePages.h"

#include "dialogs/ObjValueEntryDialog.h"

namespace zov {

std::unique_ptr<ObjValuePage> make_obj_value_page(std::int32_t, zovObjValueEntryDialog&) {
    // No diagram, scope or display page yet: those kinds get the empty page.
    return nullptr;
}

}  // namespace zov
