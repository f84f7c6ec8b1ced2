// What a dialog script does with the dialog it answers: finds controls, changes them as a user would
// (each change sends the control's event), presses buttons and ends the dialog. Also waits for the
// display while real mouse or key input reaches the dialog.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace zov::test {

// Processes pending events until the condition holds or the time is up; true when it held.
bool pump_until(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::milliseconds(30000));
// Processes the events pending now.
void pump();

class DialogDriver {
public:
    explicit DialogDriver(wxDialog& dialog) : dialog_(dialog) {}

    wxDialog& dialog() { return dialog_; }

    // The first window of class T below the dialog (depth first), with the id unless wxID_ANY;
    // nullptr and a test failure when there is none.
    template <typename T>
    T* find(wxWindowID id = wxID_ANY) {
        T* found = nullptr;
        visit(&dialog_, [&](wxWindow* w) {
            if (found || (id != wxID_ANY && w->GetId() != id)) return;
            found = dynamic_cast<T*>(w);
        });
        if (!found) fail_missing(typeid(T).name(), id);
        return found;
    }
    // A button by its label (mnemonics ignored).
    wxButton* button(const wxString& label);

    // A user's change of the control, with the event the control sends.
    void type(wxTextCtrl* field, const wxString& text);          // wxEVT_TEXT
    void set_spin(wxSpinCtrl* spin, int value);                 // wxEVT_SPINCTRL
    void type_into_spin(wxSpinCtrl* spin, const wxString& text);  // the spin's text, no event yet
    void set_check(wxCheckBox* box, bool on);                    // wxEVT_CHECKBOX
    void click(wxButton* button);                                // wxEVT_BUTTON
    void click(wxWindowID id);

    // The four endings.
    void ok() { click(wxID_OK); }
    void cancel() { click(wxID_CANCEL); }
    void escape();     // the Escape key as the dialog receives it
    void close_box();  // what the window manager sends for the close box

private:
    static void visit(wxWindow* w, const std::function<void(wxWindow*)>& f);
    void fail_missing(const char* type, wxWindowID id);

    wxDialog& dialog_;
};

}  // namespace zov::test
