/*
 * Plays the clipboard manager's side of the X11 handover. The constructor opens a connection,
 * takes the manager selection and starts a thread only if the server confirms the ownership. That
 * thread answers selection requests, and a SAVE_TARGETS request makes it fetch the clipboard text
 * before it replies. The text is the one value shared with the caller's thread under the mutex.
 * The destructor has to stop and join the thread before it touches the connection again.
 */
#include "editor/ClipboardKeeper.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

struct ClipboardKeeper::State {
    Display* display = nullptr;
    Window window = 0;
    Atom manager = 0, save_targets = 0, clipboard = 0, utf8 = 0, keep = 0;
    std::atomic<bool> stop{false};
    std::thread thread;
    // Guards text alone; the display and the atoms are set before the thread starts and need no
    // lock.
    mutable std::mutex mutex;
    std::optional<std::string> text;

    // Fetches the clipboard's text into `text`; the owner answers while it waits for the keeper.
    void fetch_text(Time time) {
        // Asks the clipboard owner to store its text as UTF-8 in the keep property of this window;
        // the answer arrives as a SelectionNotify event.
        XConvertSelection(display, clipboard, utf8, keep, window, time);
        XFlush(display);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            XEvent e;
            // Takes just the awaited event type out of the queue, so further selection requests
            // stay there for run().
            if (!XCheckTypedWindowEvent(display, window, SelectionNotify, &e)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            if (e.xselection.property == None) return;  // refused
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            // The length counts units of 32 bits, so up to 4 MiB are read, and True deletes the
            // property once it was read to its end.
            if (XGetWindowProperty(display, window, keep, 0, 1 << 20, True, AnyPropertyType, &type, &format, &items,
                                   &after, &data) == Success &&
                data != nullptr) {
                std::lock_guard<std::mutex> lock(mutex);
                text = std::string(reinterpret_cast<char*>(data), items);
                XFree(data);
            }
            return;
        }
    }

    void run() {
        while (!stop) {
            // Polls instead of blocking in XNextEvent, which would not notice stop until another
            // event came in.
            if (XPending(display) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            XEvent e;
            XNextEvent(display, &e);
            if (e.type != SelectionRequest) continue;
            const XSelectionRequestEvent& r = e.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = r.requestor;
            reply.xselection.selection = r.selection;
            reply.xselection.target = r.target;
            reply.xselection.time = r.time;
            // None tells the requestor that the request was refused; this stays the answer to
            // anything but SAVE_TARGETS on the manager selection.
            reply.xselection.property = None;
            if (r.selection == manager && r.target == save_targets) {
                fetch_text(r.time);
                reply.xselection.property = r.property;  // done: the owner may go
            }
            XSendEvent(display, r.requestor, False, NoEventMask, &reply);
            XFlush(display);
        }
    }
};

ClipboardKeeper::ClipboardKeeper() : s_(std::make_unique<State>()) {
    // A connection of its own, used by one thread at a time: first here, then by the keeper's thread.
    s_->display = XOpenDisplay(nullptr);
    if (!s_->display) return;
    Display* d = s_->display;
    s_->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    s_->manager = XInternAtom(d, "CLIPBOARD_MANAGER", False);
    s_->save_targets = XInternAtom(d, "SAVE_TARGETS", False);
    s_->clipboard = XInternAtom(d, "CLIPBOARD", False);
    s_->utf8 = XInternAtom(d, "UTF8_STRING", False);
    s_->keep = XInternAtom(d, "ZOV_KEPT", False);
    XSetSelectionOwner(d, s_->manager, s_->window, CurrentTime);
    XSync(d, False);
    // Without the ownership no thread starts, and started() reports false.
    if (XGetSelectionOwner(d, s_->manager) != s_->window) return;
    s_->thread = std::thread([this] { s_->run(); });
}

ClipboardKeeper::~ClipboardKeeper() {
    // The thread uses the display until it ends, so the join has to come before the window and the
    // connection go.
    s_->stop = true;
    if (s_->thread.joinable()) s_->thread.join();
    if (s_->display) {
        XSetSelectionOwner(s_->display, s_->manager, None, CurrentTime);
        XDestroyWindow(s_->display, s_->window);
        XCloseDisplay(s_->display);
    }
}

bool ClipboardKeeper::started() const { return s_->thread.joinable(); }

std::optional<std::string> ClipboardKeeper::kept() const {
    std::lock_guard<std::mutex> lock(s_->mutex);
    return s_->text;
}
