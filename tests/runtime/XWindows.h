// The top-level windows another process shows on the X display, and closing one as a window manager
// would. Kept apart from the tests because the X headers define names that clash with everything.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace xwin {

struct Window {
    unsigned long id = 0;
    int x = 0;  // on the screen
    int y = 0;
    int width = 0;
    int height = 0;
    std::string title;
};

// Mapped top-level windows whose owner process is pid; every mapped top-level window for pid 0.
std::vector<Window> windows_of(pid_t pid);

// What a window asks of the window manager about its decorations (_MOTIF_WM_HINTS).
struct DecorationHints {
    bool present = false;            // the window carries the hints at all
    bool decorations_given = false;  // they name the decorations (MWM_HINTS_DECORATIONS)
    unsigned long decorations = 0;   // which: 0 none, bit 0 all, further bits single ones
    // No title bar and no border.
    bool none() const { return present && decorations_given && decorations == 0; }
};
DecorationHints decoration_hints(unsigned long id);

// Asks the window to close (WM_DELETE_WINDOW); false when the display cannot be opened.
bool request_close(unsigned long id);

// Moves and sizes a top-level window as a window manager would; false when the display cannot be opened.
bool move_resize(unsigned long id, int x, int y, int width, int height);

// What the screen shows in a rectangle, as 0xRRGGBB row by row; empty when it cannot be read.
std::vector<std::uint32_t> screen_pixels(int x, int y, int width, int height);

}  // namespace xwin
