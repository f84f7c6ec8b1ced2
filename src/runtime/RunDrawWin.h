// The runtime's drawing window: the shared core plus what playing an application needs. Left presses,
// releases and drags go to the run engine, a right click opens the main popup, the window goes where
// the starting instance asked, and closing gives the process number back.
#pragma once

#include <wx/event.h>

#include "ZovClasses/DrawWin.h"
#include "ZovClasses/RunDrawSink.h"

namespace zov {

class ComMem;
class RunEngine;
class CycleTimer;

// Ids of the main popup's entries.
namespace RunMenuId {
inline constexpr int kCancel = 2037;
inline constexpr int kCopyGraphics = 2038;
inline constexpr int kCopyWindow = 2039;
inline constexpr int kCopyObject = 2040;
inline constexpr int kFullScreen = 2041;
inline constexpr int kFullScreenScaled = 2042;
inline constexpr int kNormalScreen = 2043;
inline constexpr int kProgramQuit = 2045;
}  // namespace RunMenuId

class RunDrawWin : public DrawWin {
public:
    RunDrawWin(const DrawWinSetup& setup, ComMem& link);

    // The run engine is created after the window, with it as parent; the timer is stopped on close.
    void attach_engine(RunEngine* engine, CycleTimer* timer);

    // Moves the frame where the header asks: centred over the starting window's area when a size is
    // given, kept on the display.
    void place_window();

    // Builds the main popup menu; shown at the pointer by popup_main_menu.
    static wxMenu* make_main_menu();
    void popup_main_menu();
    // "programm quit": every program ends in the next cycle.
    void quit_program();

    ScreenPoint motion_point() const { return motion_point_; }

    // The handlers, public so that tests can feed events.
    void on_left_down(wxMouseEvent& event);
    void on_left_up(wxMouseEvent& event);
    void on_mouse_move(wxMouseEvent& event);
    void on_right_down(wxMouseEvent& event);
    void on_size(wxSizeEvent& event);
    void on_close(wxCloseEvent& event);

private:
    bool on_test_page() const;
    void on_menu(wxCommandEvent& event);

    ComMem& link_;
    RunEngine* engine_ = nullptr;
    CycleTimer* timer_ = nullptr;
    ScreenPoint motion_point_;
};

}  // namespace zov
