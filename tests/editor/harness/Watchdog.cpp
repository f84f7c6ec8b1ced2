/*
 * Runs a background thread that sleeps until the armed deadline and then steps in twice: first it
 * asks the GUI thread to cancel the open modal dialogs, then, if the same test is still armed
 * after the grace period, it ends the process. The mutex guards the test name, deadline and flags
 * that arm and disarm change. With a limit of 60 s, a hung test is cancelled at 60 s and the
 * process ends at about 70 s.
 */
#include "editor/harness/Watchdog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/dialog.h>

namespace zov::test {

namespace {

// On the GUI thread: every modal dialog still open ends with wxID_CANCEL.
void cancel_modal_dialogs(const std::string& test) {
    ADD_FAILURE() << "watchdog: " << test << " was stuck; its modal dialogs are cancelled";
    for (wxWindow* w : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(w);
        if (dialog && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    }
}

constexpr auto kGrace = std::chrono::seconds(10);

}  // namespace

// The thread is the last member declared, so the mutex and flags it uses exist before it starts.
Watchdog::Watchdog() : thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Watchdog::arm(const std::string& test, std::chrono::milliseconds limit) {
    {
        std::lock_guard lock(mutex_);
        test_ = test;
        deadline_ = std::chrono::steady_clock::now() + limit;
        armed_ = true;
    }
    wake_.notify_all();
}

void Watchdog::disarm() {
    std::lock_guard lock(mutex_);
    // No wake-up is needed: the thread finds the flag cleared when its wait ends.
    armed_ = false;
}

void Watchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (!armed_) {
            wake_.wait(lock);
            continue;
        }
        if (wake_.wait_until(lock, deadline_) != std::cv_status::timeout || !armed_ || stop_) continue;
        if (std::chrono::steady_clock::now() < deadline_) continue;  // re-armed meanwhile
        ++fired_;
        const std::string test = test_;
        // First the gentle way, on the GUI thread; the queue is safe to post to from here.
        if (wxTheApp) wxTheApp->CallAfter([test] { cancel_modal_dialogs(test); });
        wxWakeUpIdle();
        deadline_ = std::chrono::steady_clock::now() + kGrace;
        // Waiting releases the mutex, so the GUI thread can disarm or arm the next test, which
        // counts as recovery.
        if (wake_.wait_until(lock, deadline_, [this, &test] { return stop_ || !armed_ || test_ != test; })) continue;
        if (std::chrono::steady_clock::now() < deadline_) continue;
        std::fprintf(stderr, "watchdog: %s still stuck after its dialogs were cancelled; ending the tests\n",
                     test.c_str());
        std::fflush(stderr);
        // A normal exit would destroy the static watchdog on this thread, and its destructor would
        // then join the thread it runs on.
        std::_Exit(3);
    }
}

Watchdog& watchdog() {
    static Watchdog w;
    return w;
}

}  // namespace zov::test
