// The part of the drawing window that both programs share around a run: presses, drags and releases on
// the test page go to the run engine, the main popup with its copies and screen modes, and the window
// placed where the starting instance asked. The runtime's and the editor's windows build on it.
#pragma once

#include <wx/event.h>

#include "ZovClasses/DrawWin.h"
#include "ZovClasses/RunDrawSink.h"

class wxMenu;

namespace zov {

class ComMem;
class RunEngine;
class CycleTimer;

// Ids of the main popup's entries.
namespace MainMenuId {
inline constexpr int kCancel = 2037;
inline constexpr int kCopyGraphics = 2038;
inline constexpr int kCopyWindow = 2039;
inline constexpr int kCopyObject = 2040;
inline constexpr int kFullScreen = 2041;
inline constexpr int kFullScreenScaled = 2042;
inline constexpr int kNormalScreen = 2043;
inline constexpr int kProgramQuit = 2045;
}  // namespace MainMenuId

class EngineDrawWin : public DrawWin {
public:
    // The run engine and its timer are attached once both exist; the timer is stopped on close.
    void attach_engine(RunEngine* engine, CycleTimer* timer);

    // Builds the main popup menu.
    static wxMenu* make_main_menu();

    ScreenPoint motion_point() const { return motion_point_; }

protected:
    explicit EngineDrawWin(const DrawWinSetup& setup) : DrawWin(setup) {}

    bool on_test_page() const;
    // The test page's mouse, handed to the engine through the current document.
    void press_on_test_page(const wxMouseEvent& event);
    void release_on_test_page();
    // Remembers the pointer; a drag with the left button held on the test page goes to the document.
    void follow_motion(const wxMouseEvent& event);
    // The right click's point goes into document A.
    void note_right_click(const wxMouseEvent& event);
    // Copies and screen modes of the main popup; false for "cancel", "programm quit" and other ids.
    bool main_menu_action(int id);
    // Moves the frame where the block's header asks, kept on the display.
    void place_from_block(const ComMem& link);
    // No more cycles and no more drawing into this window.
    void detach_engine();

    RunEngine* engine_ = nullptr;
    CycleTimer* timer_ = nullptr;
    ScreenPoint motion_point_;
};

}  // namespace zov
