// Answers the modal dialogs of a test on the toolkit's modal-dialog hook.
//
// A test names, in order, each dialog it expects (its class or its title) and a script that runs inside
// that dialog's modal loop: it sets controls, sends their events, presses buttons and ends the dialog
// with OK, Cancel, Escape or the close box. A dialog opened by a script is answered by the next
// expectation, inside the outer script. A dialog nobody expects is never shown: ShowModal returns
// wxID_CANCEL at once and the test fails. A script that leaves its dialog open fails the test and the
// dialog is cancelled.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <typeinfo>

#include <wx/dialog.h>
#include <wx/modalhook.h>

namespace zov::test {

class DialogDriver;
using DialogScript = std::function<void(DialogDriver&)>;

// Which dialog an expectation waits for.
struct DialogMatch {
    const std::type_info* type = nullptr;  // the dialog's exact class, or
    wxString title;                        // its title
    std::string describe() const;
    bool matches(wxDialog& dialog) const;

    template <typename D>
    static DialogMatch of() {
        return {&typeid(D), {}};
    }
    static DialogMatch titled(const wxString& title) { return {nullptr, title}; }
};

class ModalAnswerer final : public wxModalDialogHook {
public:
    ModalAnswerer() { Register(); }
    ~ModalAnswerer() override { Unregister(); }

    void expect(DialogMatch match, DialogScript script);
    template <typename D>
    void expect(DialogScript script) {
        expect(DialogMatch::of<D>(), std::move(script));
    }
    void expect_title(const wxString& title, DialogScript script) {
        expect(DialogMatch::titled(title), std::move(script));
    }

    // Expectations no dialog has met yet.
    std::size_t pending() const { return expected_.size(); }
    // Fails the test for each expectation still waiting and forgets them.
    void check_all_answered();
    // How many dialogs were answered since the last reset.
    int answered() const { return answered_; }
    void reset() {
        expected_.clear();
        answered_ = 0;
    }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    struct Expected {
        DialogMatch match;
        DialogScript script;
    };
    void run_script(wxDialog* dialog, const DialogScript& script, const std::string& what);

    std::deque<Expected> expected_;
    int answered_ = 0;
};

// The process's answerer, registered by the harness's test main.
ModalAnswerer& answerer();

// Describes a dialog for messages: its class and title.
std::string describe(wxDialog& dialog);

}  // namespace zov::test
