#include "engine/ModalEnd.h"

#include <algorithm>
#include <csignal>
#include <utility>
#include <vector>

#include <glib-object.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

namespace zov {

namespace {

// GTK's answer of a dialog's Cancel (its headers are not needed for one number).
constexpr gint kGtkResponseCancel = -6;

class ModalDialogs final : public wxModalDialogHook {
public:
    // Registered once, by the program's start, and kept until the process ends: the toolkit calls it
    // for every dialog. Null before (a test that builds the frames without the program's start).
    static ModalDialogs*& installed() {
        static ModalDialogs* hook = nullptr;
        return hook;
    }
    static ModalDialogs& install() {
        if (!installed()) {
            installed() = new ModalDialogs;
            installed()->Register();
        }
        return *installed();
    }

    bool any_open() {
        forget_gone();
        return !open_.empty();
    }

    void end_after(std::function<void()> end) {
        if (ended_) return;
        if (!end_) end_ = std::move(end);
        ending_ = true;
        go_on();
    }

protected:
    int Enter(wxDialog* dialog) override {
        if (ending_) return wxID_CANCEL;
        open_.emplace_back(dialog);
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override {
        open_.erase(std::remove_if(open_.begin(), open_.end(),
                                   [dialog](const wxWeakRef<wxDialog>& d) { return d.get() == dialog || !d; }),
                    open_.end());
        // The next step when the loop that called ShowModal has its turn again, not inside this one.
        if (ending_ && wxTheApp) wxTheApp->CallAfter([this] { go_on(); });
    }

private:
    void forget_gone() {
        open_.erase(std::remove_if(open_.begin(), open_.end(), [](const wxWeakRef<wxDialog>& d) { return !d; }),
                    open_.end());
    }

    // Leaves the innermost dialog, or ends once none is open. An outer loop cannot be left while an
    // inner one runs, so one dialog at a time.
    void go_on() {
        if (ended_) return;
        if (any_open()) {
            leave(*open_.back());
            return;
        }
        ended_ = true;
        std::function<void()> end = std::move(end_);
        if (end) end();
    }

    static void leave(wxDialog& dialog) {
        if (dialog.IsModal()) {
            // As its Cancel button: a dialog that handles Cancel itself does so, the others end.
            wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
            cancel.SetEventObject(&dialog);
            dialog.ProcessWindowEvent(cancel);
            if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
            return;
        }
        // The system's own dialogs (message boxes, file and colour choosers) run the system's loop,
        // which ends on the dialog's "response".
        auto* widget = static_cast<GTypeInstance*>(static_cast<void*>(dialog.GetHandle()));
        const GType dialog_type = g_type_from_name("GtkDialog");
        if (widget != nullptr && dialog_type != 0 && g_type_check_instance_is_a(widget, dialog_type))
            g_signal_emit_by_name(widget, "response", kGtkResponseCancel);
    }

    std::vector<wxWeakRef<wxDialog>> open_;
    std::function<void()> end_;
    bool ending_ = false;
    bool ended_ = false;
};

std::function<void()>& signal_end() {
    static std::function<void()> end;
    return end;
}

void end_on_signal(int /*signal*/) {
    ModalDialogs::install().end_after(signal_end());
    wxWakeUpIdle();  // nothing else may wake the loop to delete the windows and end
}

}  // namespace

bool modal_dialog_open() { return ModalDialogs::installed() && ModalDialogs::installed()->any_open(); }

void end_after_modal_dialogs(std::function<void()> end) {
    if (ModalDialogs* dialogs = ModalDialogs::installed()) {
        dialogs->end_after(std::move(end));
    } else if (end) {
        end();
    }
}

void end_on_signals(std::function<void()> end) {
    ModalDialogs::install();  // counts the dialogs from now on
    signal_end() = std::move(end);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) wxTheApp->SetSignalHandler(signal, end_on_signal);
}

}  // namespace zov
