/*
 * Finds, inspects and drives windows of other programs through Xlib, from outside the process that
 * owns them. windows_of gives the ids and places that the other calls can work on. Each call opens
 * its own display connection and drops it on return, so nothing is shared between calls and they
 * need no set order beyond having an id. A display that cannot be opened gives an empty list,
 * default hints or false.
 */
#include "runtime/XWindows.h"

#include <memory>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace xwin {

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed XOpenDisplay needs no extra care.
struct CloseDisplay {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, CloseDisplay>;

bool property_cardinal(Display* d, ::Window w, Atom property, unsigned long& value) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) !=
            Success ||
        data == nullptr)
        return false;
    // A property of another type comes back with no items and fails here. Xlib hands out format 32
    // items as longs, whatever their size on the machine, hence the cast below.
    const bool ok = items == 1 && format == 32;
    if (ok) value = *reinterpret_cast<unsigned long*>(data);
    XFree(data);
    return ok;
}

// Prefers the UTF-8 title and falls back to the older WM_NAME when that one is missing or empty.
// The length of 4096 counts 32-bit units, so up to 16384 bytes are read.
std::string title_of(Display* d, ::Window w) {
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom net_name = XInternAtom(d, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(d, w, net_name, 0, 4096, False, utf8, &type, &format, &items, &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
        if (!title.empty()) return title;
    }
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

}  // namespace

// Looks only at direct children of the root, in the server's stacking order from bottom to top. A
// window that a window manager has put inside a frame is not among them.
std::vector<Window> windows_of(pid_t pid) {
    std::vector<Window> found;
    DisplayPtr d(XOpenDisplay(nullptr));
    if (!d) return found;
    const Atom pid_atom = XInternAtom(d.get(), "_NET_WM_PID", False);
    const ::Window root = DefaultRootWindow(d.get());
    ::Window root_return = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d.get(), root, &root_return, &parent, &children, &count)) return found;
    for (unsigned int i = 0; i < count; ++i) {
        unsigned long owner = 0;
        // pid 0 takes windows of any owner. Otherwise a window without the pid property is skipped
        // like one of another process.
        if (pid != 0 &&
            (!property_cardinal(d.get(), children[i], pid_atom, owner) || owner != static_cast<unsigned long>(pid)))
            continue;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(d.get(), children[i], &attributes) || attributes.map_state != IsViewable) continue;
        Window w;
        w.id = children[i];
        ::Window child = 0;
        // Translates the window's own origin to root coordinates, which gives the corner of its
        // content inside any border.
        XTranslateCoordinates(d.get(), children[i], root, 0, 0, &w.x, &w.y, &child);
        w.width = attributes.width;
        w.height = attributes.height;
        w.title = title_of(d.get(), children[i]);
        found.push_back(w);
    }
    if (children) XFree(children);
    return found;
}

DecorationHints decoration_hints(unsigned long id) {
    DecorationHints hints;
    DisplayPtr d(XOpenDisplay(nullptr));
    if (!d) return hints;
    const Atom motif = XInternAtom(d.get(), "_MOTIF_WM_HINTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // flags, functions, decorations, input mode, status
    if (XGetWindowProperty(d.get(), id, motif, 0, 5, False, AnyPropertyType, &type, &format, &items, &after, &data) !=
            Success ||
        data == nullptr)
        return hints;
    // The third word is read below, so a shorter property leaves the hints at their defaults.
    if (format == 32 && items >= 3) {
        const auto* words = reinterpret_cast<const unsigned long*>(data);  // 32-bit items come as longs
        constexpr unsigned long kDecorationsGiven = 1ul << 1;
        hints.present = true;
        // The decorations word counts only when bit 1 of the flags is set: flags 2 or 3 give true,
        // flags 1 false.
        hints.decorations_given = (words[0] & kDecorationsGiven) != 0;
        hints.decorations = words[2];
    }
    XFree(data);
    return hints;
}

// Asks politely, as a window manager does for its close button. True means that the message was
// sent, not that the window has closed.
bool request_close(unsigned long id) {
    DisplayPtr d(XOpenDisplay(nullptr));
    if (!d) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(d.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(d.get(), id, False, NoEventMask, &event);
    XFlush(d.get());
    return true;
}

bool move_resize(unsigned long id, int x, int y, int width, int height) {
    DisplayPtr d(XOpenDisplay(nullptr));
    // Checked before the casts below, where a negative size would turn into a huge unsigned one. X
    // does not accept a zero size either.
    if (!d || width <= 0 || height <= 0) return false;
    XMoveResizeWindow(d.get(), id, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(d.get());
    return true;
}

// Returns the pixels row by row as 0xRRGGBB, so (col, row) is at row * width + col.
std::vector<std::uint32_t> screen_pixels(int x, int y, int width, int height) {
    std::vector<std::uint32_t> pixels;
    DisplayPtr d(XOpenDisplay(nullptr));
    if (!d || width <= 0 || height <= 0) return pixels;
    XImage* image = XGetImage(d.get(), DefaultRootWindow(d.get()), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    // Each channel scaled from its mask to 8 bits, so any true-colour depth reads the same.
    const auto channel = [](unsigned long pixel, unsigned long mask) -> std::uint32_t {
        // A zero mask has no set bit for the loop below to stop at.
        if (mask == 0) return 0;
        unsigned shift = 0;
        while (((mask >> shift) & 1) == 0) ++shift;
        const unsigned long max = mask >> shift;
        // With a 5-bit red mask 0xF800 the shift is 11 and the maximum 31, so 31 becomes 255 and
        // 16 becomes 131.
        return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / max);
    };
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const unsigned long p = XGetPixel(image, col, row);
            pixels.push_back(channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 |
                             channel(p, image->blue_mask));
        }
    // Frees the pixel data together with the image.
    XDestroyImage(image);
    return pixels;
}

}  // namespace xwin
