/*
 * Decides, as each modal dialog is about to open, whether the front expectation fits it. If it
 * does, the script is queued on the dialog and the dialog opens normally; otherwise the dialog is
 * refused with Cancel. Matching is strictly first in, first out.
 */
#include "editor/harness/ModalAnswerer.h"

#include <gtest/gtest.h>

#include "editor/harness/DialogDriver.h"

namespace zov::test {

std::string describe(wxDialog& dialog) {
    return std::string(typeid(dialog).name()) + " \"" + dialog.GetTitle().utf8_string() + "\"";
}

std::string DialogMatch::describe() const {
    return type ? std::string("a dialog of class ") + type->name() : "a dialog titled \"" + title.utf8_string() + "\"";
}

bool DialogMatch::matches(wxDialog& dialog) const {
    // Only the exact dynamic class matches; a dialog derived from the expected class does not.
    return type ? typeid(dialog) == *type : dialog.GetTitle() == title;
}

void ModalAnswerer::expect(DialogMatch match, DialogScript script) {
    expected_.push_back({std::move(match), std::move(script)});
}

void ModalAnswerer::check_all_answered() {
    for (const Expected& e : expected_) ADD_FAILURE() << "expected " << e.match.describe() << ", which never opened";
    expected_.clear();
}

int ModalAnswerer::Enter(wxDialog* dialog) {
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected dialog " << describe(*dialog) << ": cancelled without being shown";
        return wxID_CANCEL;
    }
    if (!expected_.front().match.matches(*dialog)) {
        // The expectation stays at the front, so it can still meet a later dialog or be reported
        // by check_all_answered.
        ADD_FAILURE() << "expected " << expected_.front().match.describe() << ", but " << describe(*dialog)
                      << " opened: cancelled without being shown";
        return wxID_CANCEL;
    }
    // The expectation leaves the queue before its script runs, so a dialog opened by the script
    // meets the next one.
    DialogScript script = std::move(expected_.front().script);
    expected_.pop_front();
    ++answered_;
    // Runs once the dialog's own modal loop turns.
    dialog->CallAfter([this, dialog, script = std::move(script), what = describe(*dialog)] {
        run_script(dialog, script, what);
    });
    // wxID_NONE tells the toolkit to go on and show the dialog.
    return wxID_NONE;
}

void ModalAnswerer::Exit(wxDialog*) {}

void ModalAnswerer::run_script(wxDialog* dialog, const DialogScript& script, const std::string& what) {
    DialogDriver driver(*dialog);
    if (script) script(driver);
    if (dialog->IsModal()) {
        ADD_FAILURE() << "the script left " << what << " open: cancelled";
        dialog->EndModal(wxID_CANCEL);
    }
}

}  // namespace zov::test

namespace zov::test {

ModalAnswerer& answerer() {
    static ModalAnswerer hook;  // registered for the whole run
    return hook;
}

}  // namespace zov::test
