// What the run engine asks of the drawing window. The drawing window of each program implements it
// (directly or through a small adapter); tests record the calls instead of drawing.
#pragma once

#include <wx/string.h>

#include "document/Records.h"

namespace zov {

struct PixelSize {
    int width = 0;
    int height = 0;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Drawing window modes; the engine scales every file a run loads again while the mode is scaled.
enum class ScreenMode : int { Normal = 0, FullScreen = 1, FullScreenScaled = 2, NormalAgain = 3 };

class RunDrawSink {
public:
    virtual ~RunDrawSink() = default;

    // Single elements drawn between these two share one drawing context, which costs more to open than
    // most elements do to draw. Passes may nest; anything else that needs the buffer may come between.
    virtual void begin_pass() {}
    virtual void end_pass() {}

    // Single elements into the back buffer; no repaint is requested.
    virtual void draw_window(const WindowRecord& window) = 0;
    virtual void draw_object(const ObjectRecord& object) = 0;
    // Without rotate the angle and offsets are 0.
    virtual void draw_key(const KeyRecord& key, bool rotate, int angle, int dx, int dy) = 0;

    // One character of terminal t (0..9) at its cursor.
    virtual void terminal_put_char(char c, int terminal) = 0;
    // Size of "X" in the terminal font at that point size; 0 when there is no usable font.
    virtual PixelSize terminal_char_size(int point_size) = 0;

    // Whole back buffer of the current document, then a repaint.
    virtual void redraw_all() = 0;
    // New back buffer of that size (stored as document A's application size), then redraw_all.
    virtual void resize_buffer(int width, int height) = 0;
    virtual void set_client_size(int width, int height) = 0;
    virtual void set_title(const wxString& title) = 0;
    // Shows what was drawn since the last request: the rectangles drawn are repainted now, before the
    // next cycle, whatever else the event loop has waiting.
    virtual void request_repaint() = 0;

    virtual ScreenMode screen_mode() const = 0;
    // Size of the display that shows the drawing window.
    virtual PixelSize display_size() const = 0;
    // Stores the factors of the last scaling to the display.
    virtual void set_scale(float fx, float fy) = 0;
    // Saves and scales the geometry of every element of the current document.
    virtual void scale_elements(float fx, float fy) = 0;

    // Position and outer size of the drawing window on the screen.
    virtual ScreenRect frame_rect() const = 0;
    // Client position of the last left press.
    virtual ScreenPoint down_point() const = 0;

    // Ends the window when the program ends: the editor closes it normally, the runtime by force.
    virtual void close_window(bool force) = 0;
};

}  // namespace zov
