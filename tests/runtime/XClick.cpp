#include "runtime/XClick.h"

#include <memory>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace xwin {

bool quick_click(int x, int y, unsigned button) {
    const std::unique_ptr<Display, int (*)(Display*)> d(XOpenDisplay(nullptr), XCloseDisplay);
    if (!d) return false;
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d.get(), &event_base, &error_base, &major, &minor)) return false;
    // Nothing between the requests waits for the server: they leave together at the sync.
    XTestFakeMotionEvent(d.get(), -1, x, y, CurrentTime);
    XTestFakeButtonEvent(d.get(), button, True, CurrentTime);
    XTestFakeButtonEvent(d.get(), button, False, CurrentTime);
    XSync(d.get(), False);
    return true;
}

}  // namespace xwin
