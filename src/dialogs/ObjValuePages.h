// The value pages that live in files of their own: the pages of the diagrams, scopes and the graphic
// display. The object value dialog asks make_obj_value_page for the page of such a kind; the page builds
// its controls into the dialog, binds its own buttons and takes part in every application.
#pragma once

#include <cstdint>
#include <memory>

#include "document/Records.h"

class zovObjValueEntryDialog;

namespace zov {

class ObjValuePage {
public:
    virtual ~ObjValuePage() = default;
    // The kind's branch of the application: the page's controls into the object. The dialog then lays
    // itself out again (buttons may have been shown or hidden).
    virtual void apply(ObjectRecord& object) = 0;
};

// Builds the page of kind_word on the dialog: its panels and controls inside dialog.page_panel() and
// its sizer dialog.page_sizer(), filled from dialog.object(); its buttons bound on the dialog. The
// dialog adds the OK/Cancel row, fits and centres afterwards, then applies once. nullptr: the dialog
// builds the empty page instead.
std::unique_ptr<ObjValuePage> make_obj_value_page(std::int32_t kind_word, zovObjValueEntryDialog& dialog);

}  // namespace zov
