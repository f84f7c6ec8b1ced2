// Ending a window program while modal dialogs may be open.
//
// Destroying the frames under a running modal dialog pulls its parent from under it (a crash), and a
// message box's own loop would keep the process waiting for an answer nobody gives. So an end first
// leaves every open modal dialog as its Cancel would (a dialog's live preview is undone by its caller),
// lets no new one open, and runs once the last modal loop has returned.
#pragma once

#include <functional>

namespace zov {

// Whether a modal dialog of this program waits for its answer now. Dialogs are counted once
// end_on_signals() was called (by the program's start); before, none counts as open.
bool modal_dialog_open();

// Runs `end` now when no modal dialog is open; otherwise leaves them (innermost first, as Cancel) and
// runs `end` from the event loop once the last of them has returned. From here on no modal dialog
// opens (ShowModal answers wxID_CANCEL at once). A second request while one waits changes nothing.
void end_after_modal_dialogs(std::function<void()> end);

// SIGINT, SIGTERM and SIGHUP end the program through end_after_modal_dialogs(end), in the event loop
// (the toolkit defers the handler there), whatever dialog is open.
void end_on_signals(std::function<void()> end);

}  // namespace zov
