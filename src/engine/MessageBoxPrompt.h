// Asking the user with the toolkit's modal boxes: the message box for messages and questions, the
// password entry dialog for passwords.
#pragma once

#include "document/UserPrompt.h"

class wxWindow;

namespace zov {

class MessageBoxPrompt final : public UserPrompt {
public:
    // Message boxes have no parent and stand at the default place; a password dialog is centred on
    // the parent given here (none: on the screen).
    explicit MessageBoxPrompt(wxWindow* password_parent = nullptr) : password_parent_(password_parent) {}

    void show_message(const wxString& message, const wxString& caption, MessageIcon icon) override;
    bool ask(const wxString& message, const wxString& caption, QuestionButtons buttons) override;
    std::optional<wxString> ask_password(const wxString& message, const wxString& caption) override;

    void set_password_parent(wxWindow* parent) { password_parent_ = parent; }

private:
    wxWindow* password_parent_;
};

}  // namespace zov
