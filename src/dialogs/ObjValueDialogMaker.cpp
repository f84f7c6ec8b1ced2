/*
 * Lets callers open the values dialog as a plain wxDialog, without knowing its class.
 */
#include "dialogs/ObjValueDialogMaker.h"

#include "dialogs/ObjValueEntryDialog.h"
#include "document/AppData.h"

namespace zov {

std::unique_ptr<wxDialog> make_obj_value_dialog(wxWindow* parent, const wxString& title, AppData& doc) {
    return std::make_unique<zovObjValueEntryDialog>(parent, title, &doc);
}

}  // namespace zov
