/*
 * Drives a dialog from test code by searching its window tree for a control, setting the control's
 * value and passing its event handler the event that a user's action would have raised. A failed
 * lookup records a test failure and returns null, and the methods that take a control ignore null,
 * so a script runs on past a missing control. Handlers run inside the call, so their effects can
 * be checked as soon as it returns.
 */
#include "editor/harness/DialogDriver.h"

#include <gtest/gtest.h>

#include <thread>

#include <wx/app.h>
#include <wx/spinctrl.h>

namespace zov::test {

void pump() {
    // With true, a call made while another yield is running returns quietly instead of asserting.
    if (wxTheApp) wxTheApp->Yield(true);
}

bool pump_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        // The condition is tested before the clock, so one that already holds succeeds even with a
        // zero timeout.
        if (std::chrono::steady_clock::now() > end) return false;
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void DialogDriver::visit(wxWindow* w, const std::function<void(wxWindow*)>& f) {
    f(w);
    for (wxWindow* child : w->GetChildren()) visit(child, f);
}

void DialogDriver::fail_missing(const char* type, wxWindowID id) {
    ADD_FAILURE() << "no " << type << (id == wxID_ANY ? std::string() : " with id " + std::to_string(id)) << " in "
                  << dialog_.GetTitle().utf8_string();
}

wxButton* DialogDriver::button(const wxString& label) {
    wxButton* found = nullptr;
    visit(&dialog_, [&](wxWindow* w) {
        auto* b = dynamic_cast<wxButton*>(w);
        // The first match in depth-first order wins; a label "&OK" is found as "OK".
        if (!found && b && wxStripMenuCodes(b->GetLabel()) == label) found = b;
    });
    if (!found) ADD_FAILURE() << "no button \"" << label.utf8_string() << "\" in " << dialog_.GetTitle().utf8_string();
    return found;
}

void DialogDriver::type(wxTextCtrl* field, const wxString& text) {
    if (field) field->SetValue(text);  // sends wxEVT_TEXT as typing would
}

void DialogDriver::set_spin(wxSpinCtrl* spin, int value) {
    if (!spin) return;
    spin->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
    event.SetEventObject(spin);
    // Setting the value from code sends no spin event, so one is built here, carrying the value
    // the control really holds after the set.
    event.SetPosition(spin->GetValue());
    spin->GetEventHandler()->ProcessEvent(event);
}

void DialogDriver::type_into_spin(wxSpinCtrl* spin, const wxString& text) {
    if (spin) spin->SetValue(text);
}

void DialogDriver::set_check(wxCheckBox* box, bool on) {
    if (!box) return;
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(on ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

void DialogDriver::click(wxButton* button) {
    if (!button) return;
    // An event handed straight to the handler would get through to a disabled button, which a user
    // could not press.
    if (!button->IsEnabled()) {
        ADD_FAILURE() << "button \"" << button->GetLabel().utf8_string() << "\" is disabled";
        return;
    }
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

void DialogDriver::click(wxWindowID id) { click(find<wxButton>(id)); }

void DialogDriver::escape() {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&dialog_);
    dialog_.GetEventHandler()->ProcessEvent(key);
}

void DialogDriver::close_box() { dialog_.Close(); }

}  // namespace zov::test
