// The window painter: fill, pattern, bevels, background picture, frames, plot file and the terminal
// caption of one window, and the characters of terminal windows.
#pragma once

#include <wx/dc.h>

#include "document/Records.h"

namespace zov {

struct AppData;
struct RuntimeSettings;

class NxWindow {
public:
    // terminals: the document whose terminal states and editor page the painter reads (document A).
    NxWindow(const RuntimeSettings& settings, AppData& terminals);
    virtual ~NxWindow() = default;

    void draw(WindowRecord window, wxDC& dc);

    // Writes one character into terminal n (0..9) and moves its cursor: CR returns, LF starts a new
    // line, the line wraps at the right edge and the area scrolls up once the cursor is below it.
    // Another n, or a terminal without a usable area, does nothing.
    void terminal_put_char(char c, int n, wxDC& dc);

    void draw_selection(WindowRecord window, wxDC& dc);
    // group: a window-shaped record holding a group's bounding box.
    void draw_group_frame(WindowRecord group, wxDC& dc);

private:
    const RuntimeSettings& settings_;
    AppData& terminals_;
    int frame_width_ = 1;
    int bevel_width_ = 1;
};

}  // namespace zov
