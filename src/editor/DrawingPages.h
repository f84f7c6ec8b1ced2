// What the editor's drawing window asks of the notebook pages: the refresh after a click, a drag step or
// a recorded mouse edit, the command and action pages' pick of the clicked key's first record, and the
// page operations its popup menus offer. The main frame implements it over its pages; tests record.
#pragma once

#include "document/Codes.h"

namespace zov {

// The page operations of the popups, named after the page handlers they run.
enum class PageOperation {
    Copy,            // on_copy: the current element (or command, action) as a record line
    Paste,           // on_paste
    Delete,          // on_delete (window, key, object), on_delete_command, on_delete_action
    Undo,            // on_undo
    Redo,            // on_redo
    SetReference,    // on_set_reference
    RefFieldColour,  // on_ref_field_colour
    RefTextColour,   // on_ref_text_colour
    RefX,            // on_ref_x
    RefY,            // on_ref_y
    RefWidth,        // on_ref_width
    RefHeight,       // on_ref_height
    RefMode,         // on_ref_mode
    RefLayer,        // on_ref_layer
    DetailView,      // WinMenue::show_detail_view
    CopyGroup,       // GroupMenue::on_copy_group
    PasteGroupHere,  // GroupMenue::on_paste_group_here: at the right-click point
    DeleteGroup,     // GroupMenue::on_delete_group
};

class DrawingPages {
public:
    virtual ~DrawingPages() = default;
    // refresh_page of the window, key, object or group page.
    virtual void refresh_page(EditorPage page) = 0;
    // ComMenue::select_command_of_key and ActMenue::select_action_of_key.
    virtual void select_command_of_key() = 0;
    virtual void select_action_of_key() = 0;
    // The handler of the page (Win, Key, Obj, Grp, Com or Act) for the operation.
    virtual void run_page_operation(EditorPage page, PageOperation operation) = 0;
};

}  // namespace zov
