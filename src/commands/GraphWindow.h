// A graph window as the page that opens it drives it: the command page and the action page each keep one
// open at most and hand it the geometry they store.
#pragma once

#include <wx/gdicmn.h>

namespace zov {

class GraphWindow {
public:
    virtual ~GraphWindow() = default;
    virtual void move_to(int x, int y) = 0;  // keeps the size
    virtual void set_frame_size(int width, int height) = 0;
    virtual wxPoint frame_position() const = 0;
    virtual wxSize frame_size() const = 0;
    virtual void show() = 0;
    virtual void update_buttons() = 0;
    virtual void destroy() = 0;
};

}  // namespace zov
