// The runtime's drawing window: the shared core plus what playing an application needs. Left presses,
// releases and drags go to the run engine, a right click opens the main popup, the window goes where
// the starting instance asked, and closing gives the process number back.
#pragma once

#include <wx/event.h>

#include "engine/EngineDrawWin.h"

namespace zov {

class ComMem;

namespace RunMenuId = MainMenuId;

class RunDrawWin : public EngineDrawWin {
public:
    RunDrawWin(const DrawWinSetup& setup, ComMem& link);

    // Moves the frame where the header asks: centred over the starting window's area when a size is
    // given, kept on the display.
    void place_window() { place_from_block(link_); }

    // Shows the main popup at the pointer.
    void popup_main_menu();
    // "programm quit": every program ends in the next cycle.
    void quit_program();

    // The handlers, public so that tests can feed events.
    void on_left_down(wxMouseEvent& event) { press_on_test_page(event); }
    void on_left_up(wxMouseEvent& /*event*/) { release_on_test_page(); }
    void on_mouse_move(wxMouseEvent& event) { follow_motion(event); }
    void on_right_down(wxMouseEvent& event);
    void on_size(wxSizeEvent& event);
    void on_close(wxCloseEvent& event);

private:
    void on_menu(wxCommandEvent& event);

    ComMem& link_;
};

}  // namespace zov
