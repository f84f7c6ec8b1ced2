#include "runtime/RunDrawWin.h"

#include <memory>

#include <wx/intl.h>
#include <wx/menu.h>

#include "engine/link/ComMem.h"
#include "engine/RunEngine.h"
#include "engine/StartRules.h"

namespace zov {

namespace {

struct MenuEntry {
    int id;
    const char* label;
};
constexpr MenuEntry kMainMenu[] = {
    {RunMenuId::kCancel, "cancel"},
    {RunMenuId::kCopyGraphics, "copy graphics"},
    {RunMenuId::kCopyWindow, "copy window"},
    {RunMenuId::kCopyObject, "copy object"},
    {RunMenuId::kFullScreen, "set full screen"},
    {RunMenuId::kFullScreenScaled, "set full screen scalled"},
    {RunMenuId::kNormalScreen, "set normal screen"},
    {RunMenuId::kProgramQuit, "programm quit"},
};

ScreenPoint point_of(const wxMouseEvent& event) {
    const wxPoint p = event.GetPosition();
    return {p.x, p.y};
}

}  // namespace

RunDrawWin::RunDrawWin(const DrawWinSetup& setup, ComMem& link) : DrawWin(setup), link_(link) {
    Bind(wxEVT_MOTION, &RunDrawWin::on_mouse_move, this);
    Bind(wxEVT_RIGHT_DOWN, &RunDrawWin::on_right_down, this);
    Bind(wxEVT_LEFT_DOWN, &RunDrawWin::on_left_down, this);
    Bind(wxEVT_LEFT_DCLICK, &RunDrawWin::on_left_down, this);
    Bind(wxEVT_LEFT_UP, &RunDrawWin::on_left_up, this);
    Bind(wxEVT_SIZE, &RunDrawWin::on_size, this);
    Bind(wxEVT_CLOSE_WINDOW, &RunDrawWin::on_close, this);
    Bind(wxEVT_MENU, &RunDrawWin::on_menu, this, RunMenuId::kCancel, RunMenuId::kProgramQuit);
}

void RunDrawWin::attach_engine(RunEngine* engine, CycleTimer* timer) {
    engine_ = engine;
    timer_ = timer;
}

bool RunDrawWin::on_test_page() const { return documents().A->editor_page == EditorPage::Test; }

void RunDrawWin::on_left_down(wxMouseEvent& event) {
    const ScreenPoint p = point_of(event);
    set_down_point(p);
    if (!on_test_page()) return;
    AppData& doc = *documents().current;
    doc.mouse_x = doc.press_x = p.x;
    doc.mouse_y = doc.press_y = p.y;
    doc.left_button_held = true;
    if (engine_) engine_->key_down(p.x, p.y);
}

void RunDrawWin::on_left_up(wxMouseEvent& /*event*/) {
    if (!on_test_page()) return;
    const ScreenPoint down = down_point();
    AppData& doc = *documents().current;
    doc.mouse_x = doc.mouse_y = 0;
    doc.left_button_held = false;
    doc.press_x = down.x;
    doc.press_y = down.y;
    if (engine_) engine_->key_up(down.x, down.y);
}

void RunDrawWin::on_mouse_move(wxMouseEvent& event) {
    motion_point_ = point_of(event);
    if (!event.Dragging() || !event.LeftIsDown() || !on_test_page()) return;
    AppData& doc = *documents().current;
    doc.mouse_x = motion_point_.x;
    doc.mouse_y = motion_point_.y;
    doc.left_button_held = true;
}

void RunDrawWin::on_right_down(wxMouseEvent& event) {
    const ScreenPoint p = point_of(event);
    documents().A->right_click_x = p.x;
    documents().A->right_click_y = p.y;
    popup_main_menu();
}

wxMenu* RunDrawWin::make_main_menu() {
    auto* menu = new wxMenu;
    for (const MenuEntry& entry : kMainMenu) menu->Append(entry.id, wxGetTranslation(entry.label));
    return menu;
}

void RunDrawWin::popup_main_menu() {
    const std::unique_ptr<wxMenu> menu(make_main_menu());
    PopupMenu(menu.get());
}

void RunDrawWin::on_menu(wxCommandEvent& event) {
    switch (event.GetId()) {
        case RunMenuId::kCopyGraphics: copy_graphics_to_clipboard(); break;
        case RunMenuId::kCopyWindow: copy_window_to_clipboard(); break;
        case RunMenuId::kCopyObject: copy_object_to_clipboard(); break;
        case RunMenuId::kFullScreen: set_full_screen(); break;
        case RunMenuId::kFullScreenScaled: set_full_screen_scaled(); break;
        case RunMenuId::kNormalScreen: set_normal_screen(); break;
        case RunMenuId::kProgramQuit: quit_program(); break;
        default: break;  // "cancel" only closes the menu
    }
}

void RunDrawWin::quit_program() {
    if (engine_) engine_->request_exit(ExitRequest::AllPrograms);
}

void RunDrawWin::on_size(wxSizeEvent& /*event*/) {
    // On the test page the buffer keeps its size: nothing to redraw.
    if (on_test_page()) return;
    ClearBackground();
    redraw_all();
}

void RunDrawWin::place_window() {
    const SharedBlock& b = *link_.block();
    const AppData& a = *documents().A;
    const WindowSpot spot = place_window_spot(atomic_load(b.nextWindowX), atomic_load(b.nextWindowY),
                                              atomic_load(b.nextWindowSize), a.application_width,
                                              a.application_height, a.display_width, a.display_height);
    Move(spot.x, spot.y);
}

void RunDrawWin::on_close(wxCloseEvent& /*event*/) {
    // No more cycles: the engine must not draw into a window that is going.
    if (timer_) timer_->stop_cycle_timer();
    if (engine_) engine_->attach_drawing(nullptr);
    // The mapping outlives the detach, so this also holds after the engine ended the program.
    give_up_process(*link_.block(), documents().A->process_number);
    link_.detach();  // once, whoever came first
    Destroy();  // never vetoed
}

}  // namespace zov
