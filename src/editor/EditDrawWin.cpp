#include "editor/EditDrawWin.h"

#include <memory>

#include <wx/display.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "document/EditorSettings.h"
#include "engine/RunEngine.h"
#include "engine/StartRules.h"
#include "engine/link/ComMem.h"

namespace zov {

namespace {

struct MenuEntry {
    int id;
    const char* label;
};
constexpr MenuEntry kMainMenu[] = {
    {EditMenuId::kCancel, "cancel"},
    {EditMenuId::kCopyGraphics, "copy graphics"},
    {EditMenuId::kCopyWindow, "copy window"},
    {EditMenuId::kCopyObject, "copy object"},
    {EditMenuId::kFullScreen, "set full screen"},
    {EditMenuId::kFullScreenScaled, "set full screen scalled"},
    {EditMenuId::kNormalScreen, "set normal screen"},
    {EditMenuId::kProgramQuit, "programm quit"},
};

ScreenPoint point_of(const wxMouseEvent& event) {
    const wxPoint p = event.GetPosition();
    return {p.x, p.y};
}

DrawWinSetup editor_look(DrawWinSetup setup) {
    setup.look = DrawLook::Editor;
    const AppData& a = *setup.documents->A;
    setup.buffer_size = wxSize(a.application_width, a.application_height);
    return setup;
}

}  // namespace

EditDrawWin::EditDrawWin(const DrawWinSetup& setup, ComMem& link, const RuntimeSettings& settings)
    : DrawWin(editor_look(setup)), link_(link), settings_(settings) {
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

void EditDrawWin::attach_engine(RunEngine* engine, CycleTimer* timer) {
    engine_ = engine;
    timer_ = timer;
}

bool EditDrawWin::on_test_page() const { return documents().A->editor_page == EditorPage::Test; }

void EditDrawWin::on_left_down(wxMouseEvent& event) {
    const ScreenPoint p = point_of(event);
    moved_ = false;
    set_down_point(p);
    // On GTK the frame gives the keyboard away to whatever had it; Escape must reach this window.
    SetFocus();
    if (!on_test_page()) return;
    AppData& doc = *documents().current;
    doc.mouse_x = doc.press_x = p.x;
    doc.mouse_y = doc.press_y = p.y;
    doc.left_button_held = true;
    if (engine_) engine_->key_down(p.x, p.y);
}

void EditDrawWin::on_mouse_move(wxMouseEvent& event) {
    moved_ = true;
    motion_point_ = point_of(event);
    if (!event.Dragging() || !event.LeftIsDown()) return;
    if (!on_test_page()) return;
    AppData& doc = *documents().current;
    doc.mouse_x = motion_point_.x;
    doc.mouse_y = motion_point_.y;
    doc.left_button_held = true;
}

void EditDrawWin::on_left_up(wxMouseEvent& /*event*/) {
    if (on_test_page()) {
        const ScreenPoint down = down_point();
        AppData& doc = *documents().current;
        doc.mouse_x = doc.mouse_y = 0;
        doc.left_button_held = false;
        doc.press_x = down.x;
        doc.press_y = down.y;
        if (engine_) engine_->key_up(down.x, down.y);
        return;
    }
    moved_ = false;
}

void EditDrawWin::on_right_down(wxMouseEvent& event) {
    const ScreenPoint p = point_of(event);
    documents().A->right_click_x = p.x;
    documents().A->right_click_y = p.y;
    if (event.AltDown()) return;  // the window page's detail popup comes with the element pages
    popup_page_menu();
}

wxMenu* EditDrawWin::make_main_menu() {
    auto* menu = new wxMenu;
    for (const MenuEntry& entry : kMainMenu) menu->Append(entry.id, wxGetTranslation(entry.label));
    return menu;
}

void EditDrawWin::popup_page_menu() {
    const EditorPage page = documents().A->editor_page;
    if (page != EditorPage::Main && page != EditorPage::Test) return;
    const std::unique_ptr<wxMenu> menu(make_main_menu());
    PopupMenu(menu.get());
}

void EditDrawWin::on_menu(wxCommandEvent& event) {
    switch (event.GetId()) {
        case EditMenuId::kCopyGraphics: copy_graphics_to_clipboard(); break;
        case EditMenuId::kCopyWindow: copy_window_to_clipboard(); break;
        case EditMenuId::kCopyObject: copy_object_to_clipboard(); break;
        case EditMenuId::kFullScreen: set_full_screen(); break;
        case EditMenuId::kFullScreenScaled: set_full_screen_scaled(); break;
        case EditMenuId::kNormalScreen: set_normal_screen(); break;
        case EditMenuId::kProgramQuit:
            if (engine_) engine_->stop_run();  // ends a test run; elsewhere nothing
            break;
        default: break;  // "cancel" only closes the menu
    }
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
    const SharedBlock& b = *link_.block();
    const AppData& a = *documents().A;
    const WindowSpot spot = place_window_spot(atomic_load(b.nextWindowX), atomic_load(b.nextWindowY),
                                              atomic_load(b.nextWindowSize), a.application_width,
                                              a.application_height, a.display_width, a.display_height);
    Move(spot.x, spot.y);
}

void EditDrawWin::on_close(wxCloseEvent& /*event*/) {
    if (end_) {
        end_->end_editor();
        return;
    }
    if (timer_) timer_->stop_cycle_timer();
    if (engine_) engine_->attach_drawing(nullptr);
    Destroy();
}

}  // namespace zov
