/*
 * Ties the kind-named handlers of the window, key and object pages to the workers of their shared
 * template, and holds the rule that settles a current index. A button click travels up from the
 * list panel to the page, which picks the handler by the button's identifier; the handler then
 * calls a template worker. Delete and insert take one step more, through a public method that code
 * outside the page can call without an event.
 */
#include "pages/ElementPages.h"

#include "document/Documents.h"
#include "editor/EditDrawWin.h"
#include "editor/EditorObjects.h"
#include "ZovClasses/zovWidgets.h"

namespace zov {

// Elements count from 1, and 0 stands for no current element. With count 3 and capacity 10, a
// current of 0 or 4 gives 1, while 3 stays 3.
int page_current_index(int current, int count, int capacity) {
    // An empty table leaves a current of zero or more as it is, even 5, and lifts a negative one
    // to 0.
    if (count <= 0) return current < 0 ? 0 : current;
    // The capacity is tested apart from the count, since a count may exceed the table: with count
    // 12 and capacity 10, a current of 11 passes the count test but still gives 1.
    if (current < 1 || current > count || current > capacity) return 1;
    return current;
}

// ---- window page ----

WinMenue::WinMenue(wxWindow* parent) : ElementPage(parent) {
    // The panel was built before this page was one; its handlers end with this page's refresh.
    info_panel()->set_page_refresh([this] { refresh_page(); });
    // Just the seven commands with kind-named handlers are bound here; the base constructor has
    // already bound the shared ones, so binding those again would run them twice.
    bind(ListButton::Delete, &WinMenue::on_delete_window);
    bind(ListButton::New, &WinMenue::on_new_window);
    bind(ListButton::Insert, &WinMenue::on_insert_window);
    bind(ListButton::First, &WinMenue::on_first_window);
    bind(ListButton::Last, &WinMenue::on_last_window);
    bind(ListButton::Previous, &WinMenue::on_previous_window);
    bind(ListButton::Next, &WinMenue::on_next_window);
}

void WinMenue::on_delete_window(wxCommandEvent&) { delete_window(); }
void WinMenue::on_new_window(wxCommandEvent&) { add_new(); }
void WinMenue::on_insert_window(wxCommandEvent&) { insert_window(); }
void WinMenue::on_first_window(wxCommandEvent&) { go_first(); }
void WinMenue::on_last_window(wxCommandEvent&) { go_last(); }
void WinMenue::on_previous_window(wxCommandEvent&) { go_previous(); }
void WinMenue::on_next_window(wxCommandEvent&) { go_next(); }
// Both workers end with the page refresh, so a caller needs no refresh of its own.
void WinMenue::delete_window() { remove_current(); }
void WinMenue::insert_window() { insert_after(); }
void WinMenue::record_window_undo() { record_undo(); }

// ---- key page ----

KeyMenue::KeyMenue(wxWindow* parent) : ElementPage(parent) {
    // The panel was built before this page was one; its handlers end with this page's refresh.
    info_panel()->set_page_refresh([this] { refresh_page(); });
    bind(ListButton::Delete, &KeyMenue::on_delete_key);
    bind(ListButton::New, &KeyMenue::on_new_key);
    bind(ListButton::Insert, &KeyMenue::on_insert_key);
    bind(ListButton::First, &KeyMenue::on_first_key);
    bind(ListButton::Last, &KeyMenue::on_last_key);
    bind(ListButton::Previous, &KeyMenue::on_previous_key);
    bind(ListButton::Next, &KeyMenue::on_next_key);
}

void KeyMenue::on_delete_key(wxCommandEvent&) { delete_key(); }
void KeyMenue::on_new_key(wxCommandEvent&) { add_new(); }
void KeyMenue::on_insert_key(wxCommandEvent&) { insert_key(); }
void KeyMenue::on_first_key(wxCommandEvent&) { go_first(); }
void KeyMenue::on_last_key(wxCommandEvent&) { go_last(); }
void KeyMenue::on_previous_key(wxCommandEvent&) { go_previous(); }
void KeyMenue::on_next_key(wxCommandEvent&) { go_next(); }
void KeyMenue::delete_key() { remove_current(); }
void KeyMenue::insert_key() { insert_after(); }
void KeyMenue::record_key_undo() { record_undo(); }

// ---- object page ----

ObjMenue::ObjMenue(wxWindow* parent) : ElementPage(parent) {
    // The base constructor has built the list panel by now, which these lines need in order to
    // read the button identifiers.
    bind(ListButton::Delete, &ObjMenue::on_delete_object);
    bind(ListButton::New, &ObjMenue::on_new_object);
    bind(ListButton::Insert, &ObjMenue::on_insert_object);
    bind(ListButton::First, &ObjMenue::on_first_object);
    bind(ListButton::Last, &ObjMenue::on_last_object);
    bind(ListButton::Previous, &ObjMenue::on_previous_object);
    bind(ListButton::Next, &ObjMenue::on_next_object);
}

void ObjMenue::on_delete_object(wxCommandEvent&) { delete_object(); }
void ObjMenue::on_new_object(wxCommandEvent&) { add_new(); }
void ObjMenue::on_insert_object(wxCommandEvent&) { insert_object(); }
void ObjMenue::on_first_object(wxCommandEvent&) { go_first(); }
void ObjMenue::on_last_object(wxCommandEvent&) { go_last(); }
void ObjMenue::on_previous_object(wxCommandEvent&) { go_previous(); }
void ObjMenue::on_next_object(wxCommandEvent&) { go_next(); }
void ObjMenue::delete_object() { remove_current(); }
void ObjMenue::insert_object() { insert_after(); }
void ObjMenue::record_object_undo() { record_undo(); }

}  // namespace zov
