// The editor's drawing window: the shared core in the editor's look (selection marks, raster) plus what
// trying an application needs. On the test page presses, drags and releases go to the run engine and
// Escape stops the run; a right click on the main and test pages opens the main popup. The window
// goes where its configuration or its starter asks, and closing it ends the editor.
#pragma once

#include <wx/cursor.h>
#include <wx/event.h>

#include "engine/EngineDrawWin.h"

namespace zov {

class ComMem;
struct RuntimeSettings;

namespace EditMenuId = MainMenuId;

// What closing a frame by its title bar does: the editor ends as "programm quit" ends it, but writes
// no configuration. The program implements it.
class EditorEnd {
public:
    virtual ~EditorEnd() = default;
    virtual void end_editor() = 0;
};

class EditDrawWin : public EngineDrawWin {
public:
    // The back buffer takes document A's application size; the display's size goes into document A.
    EditDrawWin(const DrawWinSetup& setup, ComMem& link, const RuntimeSettings& settings);

    void set_end(EditorEnd* end) { end_ = end; }

    // The owner opens at its stored rectangle; any other editor where its starter asked, on the display.
    void place_window();

    // The popup of the current page: the main popup on pages 0 and 1; the other pages have none yet.
    void popup_page_menu();

    // The page's cursor (cross for editing, hand on the test page), remembered so it can be asked for.
    void set_stock_cursor(wxStockCursor cursor);
    wxStockCursor stock_cursor() const { return cursor_; }

    bool ctrl_held() const { return ctrl_; }

    // The handlers, public so that tests can feed events.
    void on_left_down(wxMouseEvent& event);
    void on_left_up(wxMouseEvent& event);
    void on_mouse_move(wxMouseEvent& event);
    void on_right_down(wxMouseEvent& event);
    void on_key_down(wxKeyEvent& event);
    void on_key_up(wxKeyEvent& event);
    void on_close(wxCloseEvent& event);

private:
    void on_menu(wxCommandEvent& event);

    ComMem& link_;
    const RuntimeSettings& settings_;
    EditorEnd* end_ = nullptr;
    wxStockCursor cursor_ = wxCURSOR_CROSS;
    bool ctrl_ = false;
    bool moved_ = false;
};

}  // namespace zov
