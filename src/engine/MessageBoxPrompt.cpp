/*
 * Puts messages, questions and password requests to the user in modal toolkit dialogs, each call
 * returning once its dialog is closed.
 */
#include "engine/MessageBoxPrompt.h"

#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace zov {

void MessageBoxPrompt::show_message(const wxString& message, const wxString& caption, MessageIcon icon) {
    wxMessageBox(message, caption, wxOK | (icon == MessageIcon::Error ? wxICON_ERROR : 0), nullptr);
}

bool MessageBoxPrompt::ask(const wxString& message, const wxString& caption, QuestionButtons buttons) {
    // Anything but the affirmative button counts as a refusal.
    if (buttons == QuestionButtons::YesNo) return wxMessageBox(message, caption, wxYES_NO, nullptr) == wxYES;
    return wxMessageBox(message, caption, wxOK | wxCANCEL, nullptr) == wxOK;
}

std::optional<wxString> MessageBoxPrompt::ask_password(const wxString& message, const wxString& caption) {
    wxPasswordEntryDialog dialog(password_parent_, message, caption, wxEmptyString, wxOK | wxCANCEL | wxCENTRE);
    // An empty password confirmed with OK comes back as an empty string, which callers can tell
    // from a cancelled dialog's nullopt.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetValue();
}

}  // namespace zov
