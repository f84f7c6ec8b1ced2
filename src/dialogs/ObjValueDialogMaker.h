// How the object page gets its values dialog: one function makes the dialog for the current object of
// a document, with the page as parent and the title chosen by the object's kind. The dialog writes the
// object's values (and its diagram set-up record) itself, from its construction on; the page keeps the
// before-images and decides what OK and Cancel leave.
//
// The page holds the maker as a settable function, so that tests can open a stand-in; the default is
// make_obj_value_dialog below.
#pragma once

#include <functional>
#include <memory>

#include <wx/dialog.h>

namespace zov {

struct AppData;

using ObjValueDialogMaker =
    std::function<std::unique_ptr<wxDialog>(wxWindow* parent, const wxString& title, AppData& doc)>;

// The values dialog of doc's current object (zovObjValueEntryDialog): the page of its kind, applied once
// already while it is made.
std::unique_ptr<wxDialog> make_obj_value_dialog(wxWindow* parent, const wxString& title, AppData& doc);

}  // namespace zov
