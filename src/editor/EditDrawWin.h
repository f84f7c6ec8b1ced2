// The editor's drawing window: the shared core in the editor's look (selection marks, raster) plus the
// editing. A left press picks the element under the pointer on the window, key and object pages and
// moves or resizes it on the raster, one undo step per edit; the command and action pages pick a key;
// the group page picks, gathers, drags a group or, with Ctrl, draws a rubber band; on the test page
// presses, drags and releases go to the run engine and Escape stops the run. A right click opens the
// page's popup. Property dialogs preview through it. The window goes where its configuration or its
// starter asks, and closing it ends the editor.
#pragma once

#include <cstdint>

#include <wx/cursor.h>
#include <wx/event.h>

#include "editor/DrawingPages.h"
#include "editor/EditPreview.h"
#include "editor/MouseEdit.h"
#include "engine/EngineDrawWin.h"

class wxMenu;

namespace zov {

class ComMem;
class UndoStore;
struct RuntimeSettings;

// Ids of the popup entries; the main popup's are the shared ones.
namespace EditMenuId {
using namespace MainMenuId;
inline constexpr int kElementCancel = 2022;
inline constexpr int kElementCopy = 2023;
inline constexpr int kElementCopyGraphics = 2024;
inline constexpr int kElementPaste = 2025;
inline constexpr int kElementDelete = 2026;
inline constexpr int kElementUndo = 2027;
inline constexpr int kElementRedo = 2028;
inline constexpr int kDetailView = 2029;
inline constexpr int kGroupCopy = 2031;
inline constexpr int kGroupCopyGraphics = 2032;
inline constexpr int kGroupPaste = 2033;
inline constexpr int kGroupDelete = 2034;
inline constexpr int kGroupUndo = 2035;
inline constexpr int kGroupRedo = 2036;
inline constexpr int kReferenceMenu = 2046;  // the key and object popups' sub-menu
inline constexpr int kSetReference = 2047;
inline constexpr int kRefFieldColour = 2048;
inline constexpr int kRefTextColour = 2049;
inline constexpr int kRefX = 2050;
inline constexpr int kRefY = 2051;
inline constexpr int kRefWidth = 2052;
inline constexpr int kRefHeight = 2053;
inline constexpr int kRefMode = 2054;
inline constexpr int kRefLayer = 2055;
inline constexpr int kFirst = kElementCancel;
inline constexpr int kLast = kRefLayer;
}  // namespace EditMenuId

// What closing a frame by its title bar does: the editor ends as "programm quit" ends it, but writes
// no configuration. The program implements it.
class EditorEnd {
public:
    virtual ~EditorEnd() = default;
    virtual void end_editor() = 0;
};

class EditDrawWin : public EngineDrawWin, public EditPreview {
public:
    // The back buffer takes document A's application size; the display's size goes into document A.
    EditDrawWin(const DrawWinSetup& setup, ComMem& link, const RuntimeSettings& settings);
    ~EditDrawWin() override;

    void set_end(EditorEnd* end) { end_ = end; }
    // The pages refreshed after mouse edits and running the popups' entries; without them the window
    // only redraws.
    void set_pages(DrawingPages* pages) { pages_ = pages; }
    // Where mouse edits are recorded and whose depths grey the popups' undo and redo; nothing is
    // recorded without one.
    void set_undo(UndoStore* undo) { undo_ = undo; }

    // The owner opens at its stored rectangle; any other editor where its starter asked, on the display.
    void place_window();

    // ---- live preview of the property dialogs ----
    // Into the field of document A's current element that the edit context names, then a full redraw.
    void preview_value(std::int32_t value) override;
    void preview_text(const wxString& text, std::uint32_t mode) override;

    // ---- popups: each built anew; the caller owns the menu ----
    // The window popup (page 2) with its "reference" sub-menu and the detail entry.
    static wxMenu* make_window_menu(std::int32_t undo_steps, std::int32_t redo_steps);
    // Page 2 with Alt: "cancel" and the detail view.
    static wxMenu* make_detail_menu();
    static wxMenu* make_key_menu(std::int32_t undo_steps, std::int32_t redo_steps);
    static wxMenu* make_object_menu(std::int32_t undo_steps, std::int32_t redo_steps);
    // Its undo and redo are never greyed.
    static wxMenu* make_group_menu();
    static wxMenu* make_command_menu(std::int32_t undo_steps, std::int32_t redo_steps);
    static wxMenu* make_action_menu(std::int32_t undo_steps, std::int32_t redo_steps);
    // The popup a right click shows on the page (with Alt held or not); nullptr for none.
    wxMenu* make_page_menu(EditorPage page, bool alt) const;

    void popup_main_menu();
    void popup_window_menu();
    void popup_detail_menu();
    void popup_key_menu();
    void popup_object_menu();
    void popup_group_menu();
    void popup_command_menu();
    void popup_action_menu();
    // The popup of the current page.
    void popup_page_menu(bool alt = false);

    // ---- "copy graphics": the current element's rectangle without the selection marks; the group's
    // bounds as drawn. True when a bitmap went to the clipboard.
    bool copy_window_graphics();
    bool copy_key_graphics();
    bool copy_object_graphics();
    bool copy_group_area();

    // Moves what the current window carries by its last drag step ("move content" set).
    void move_window_content();

    // The page's cursor (cross for editing, hand on the test page), remembered so it can be asked for.
    void set_stock_cursor(wxStockCursor cursor);
    wxStockCursor stock_cursor() const { return cursor_; }

    bool ctrl_held() const { return ctrl_; }
    const MouseEdit& mouse_edit() const { return mouse_; }

    // The handlers, public so that tests can feed events.
    void on_left_down(wxMouseEvent& event);
    void on_left_up(wxMouseEvent& event);
    void on_mouse_move(wxMouseEvent& event);
    void on_right_down(wxMouseEvent& event);
    void on_key_down(wxKeyEvent& event);
    void on_key_up(wxKeyEvent& event);
    void on_kill_focus(wxFocusEvent& event);
    void on_close(wxCloseEvent& event);
    // A popup entry chosen: its page operation or the window's own copy.
    void on_menu(wxCommandEvent& event);

private:
    void call_page(MouseEdit::PageCall call);
    bool copy_element_graphics(EditorPage kind);
    void set_ctrl(bool held);
    void show_menu(wxMenu* menu);

    ComMem& link_;
    const RuntimeSettings& settings_;
    EditorEnd* end_ = nullptr;
    DrawingPages* pages_ = nullptr;
    UndoStore* undo_ = nullptr;
    MouseEdit mouse_;
    wxStockCursor cursor_ = wxCURSOR_CROSS;
    bool ctrl_ = false;
};

}  // namespace zov
