#include "editor/EditDrawWin.h"

#include <memory>

#include <wx/display.h>
#include <wx/menu.h>

#include "document/EditorSettings.h"
#include "engine/RunEngine.h"
#include "engine/link/ComMem.h"

namespace zov {

namespace {

DrawWinSetup editor_look(DrawWinSetup setup) {
    setup.look = DrawLook::Editor;
    const AppData& a = *setup.documents->A;
    setup.buffer_size = wxSize(a.application_width, a.application_height);
    return setup;
}

}  // namespace

EditDrawWin::EditDrawWin(const DrawWinSetup& setup, ComMem& link, const RuntimeSettings& settings)
    : EngineDrawWin(editor_look(setup)), link_(link), settings_(settings) {
    if (settings_.tool_font.IsOk()) SetFont(settings_.tool_font);
    set_stock_cursor(wxCURSOR_CROSS);
    const wxSize display = wxGetDisplaySize();
    documents().A->display_width = display.GetWidth();
    documents().A->display_height = display.GetHeight();

    Bind(wxEVT_MOTION, &EditDrawWin::on_mouse_move, this);
    Bind(wxEVT_RIGHT_DOWN, &EditDrawWin::on_right_down, this);
    Bind(wxEVT_LEFT_DOWN, &EditDrawWin::on_left_down, this);
    Bind(wxEVT_LEFT_DCLICK, &EditDrawWin::on_left_down, this);
    Bind(wxEVT_LEFT_UP, &EditDrawWin::on_left_up, this);
    Bind(wxEVT_SIZE, [](wxSizeEvent&) {});  // not redrawn on resizing
    Bind(wxEVT_KEY_DOWN, &EditDrawWin::on_key_down, this);
    Bind(wxEVT_KEY_UP, &EditDrawWin::on_key_up, this);
    Bind(wxEVT_CLOSE_WINDOW, &EditDrawWin::on_close, this);
    Bind(wxEVT_MENU, &EditDrawWin::on_menu, this, EditMenuId::kCancel, EditMenuId::kProgramQuit);
}

void EditDrawWin::set_stock_cursor(wxStockCursor cursor) {
    cursor_ = cursor;
    SetCursor(wxCursor(cursor));
}

void EditDrawWin::on_left_down(wxMouseEvent& event) {
    moved_ = false;
    // On GTK the frame gives the keyboard away to whatever had it; Escape must reach this window.
    SetFocus();
    press_on_test_page(event);
}

void EditDrawWin::on_mouse_move(wxMouseEvent& event) {
    moved_ = true;
    follow_motion(event);
}

void EditDrawWin::on_left_up(wxMouseEvent& /*event*/) {
    if (on_test_page()) {
        release_on_test_page();
        return;
    }
    moved_ = false;
}

void EditDrawWin::on_right_down(wxMouseEvent& event) {
    note_right_click(event);
    if (event.AltDown()) return;  // the window page's detail popup comes with the element pages
    popup_page_menu();
}

void EditDrawWin::popup_page_menu() {
    const EditorPage page = documents().A->editor_page;
    if (page != EditorPage::Main && page != EditorPage::Test) return;
    const std::unique_ptr<wxMenu> menu(make_main_menu());
    PopupMenu(menu.get());
}

void EditDrawWin::on_menu(wxCommandEvent& event) {
    if (main_menu_action(event.GetId())) return;
    if (event.GetId() == MainMenuId::kProgramQuit && engine_) engine_->stop_run();  // ends a test run
    // "cancel" only closes the menu
}

void EditDrawWin::on_key_down(wxKeyEvent& event) {
    if (event.ControlDown()) {
        ctrl_ = true;
    } else if (event.ShiftDown()) {
        // Shift with Escape does not stop a run.
    } else if (event.GetKeyCode() == WXK_ESCAPE) {
        if (engine_) engine_->stop_run();  // acts on the test page only
    }
    event.Skip();
}

void EditDrawWin::on_key_up(wxKeyEvent& event) {
    ctrl_ = false;
    event.Skip();
}

void EditDrawWin::place_window() {
    if (link_.owner()) {
        const SettingsRect& r = settings_.draw_window_rect;
        SetSize(r.x, r.y, r.width, r.height, wxSIZE_AUTO);
        return;
    }
    place_from_block(link_);
}

void EditDrawWin::on_close(wxCloseEvent& /*event*/) {
    if (end_) {
        end_->end_editor();
        return;
    }
    detach_engine();
    Destroy();
}

}  // namespace zov
