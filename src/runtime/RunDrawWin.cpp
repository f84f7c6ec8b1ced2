#include "runtime/RunDrawWin.h"

#include <memory>

#include <wx/menu.h>

#include "engine/RunEngine.h"
#include "engine/StartRules.h"
#include "engine/link/ComMem.h"

namespace zov {

RunDrawWin::RunDrawWin(const DrawWinSetup& setup, ComMem& link) : EngineDrawWin(setup), link_(link) {
    Bind(wxEVT_MOTION, &RunDrawWin::on_mouse_move, this);
    Bind(wxEVT_RIGHT_DOWN, &RunDrawWin::on_right_down, this);
    Bind(wxEVT_LEFT_DOWN, &RunDrawWin::on_left_down, this);
    Bind(wxEVT_LEFT_DCLICK, &RunDrawWin::on_left_down, this);
    Bind(wxEVT_LEFT_UP, &RunDrawWin::on_left_up, this);
    Bind(wxEVT_SIZE, &RunDrawWin::on_size, this);
    Bind(wxEVT_CLOSE_WINDOW, &RunDrawWin::on_close, this);
    Bind(wxEVT_MENU, &RunDrawWin::on_menu, this, MainMenuId::kCancel, MainMenuId::kProgramQuit);
}

void RunDrawWin::on_right_down(wxMouseEvent& event) {
    note_right_click(event);
    popup_main_menu();
}

void RunDrawWin::popup_main_menu() {
    const std::unique_ptr<wxMenu> menu(make_main_menu());
    PopupMenu(menu.get());
}

void RunDrawWin::on_menu(wxCommandEvent& event) {
    if (main_menu_action(event.GetId())) return;
    if (event.GetId() == MainMenuId::kProgramQuit) quit_program();
    // "cancel" only closes the menu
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

void RunDrawWin::on_close(wxCloseEvent& /*event*/) {
    // No more cycles: the engine must not draw into a window that is going.
    detach_engine();
    // The mapping outlives the detach, so this also holds after the engine ended the program.
    give_up_process(*link_.block(), documents().A->process_number);
    link_.detach();  // once, whoever came first
    Destroy();  // never vetoed
}

}  // namespace zov
