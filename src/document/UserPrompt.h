// Asking the user: a message, a question, a password. Every floor that asks goes through this one
// interface: opening and storing data files, the run engine's error box, the programs' start-up. The
// programs answer with the toolkit's boxes (engine/MessageBoxPrompt.h); tests with a recording fake.
#pragma once

#include <optional>

#include <wx/string.h>

namespace zov {

enum class MessageIcon { None, Error };

enum class QuestionButtons { OkCancel, YesNo };

class UserPrompt {
public:
    virtual ~UserPrompt() = default;

    // A message with an OK button.
    virtual void show_message(const wxString& message, const wxString& caption, MessageIcon icon) = 0;

    // A question; true on OK (Yes), false on Cancel (No) and when the box is closed otherwise.
    virtual bool ask(const wxString& message, const wxString& caption, QuestionButtons buttons) = 0;

    // Hidden entry with OK and Cancel; nothing on Cancel, the typed text (possibly empty) on OK.
    virtual std::optional<wxString> ask_password(const wxString& message, const wxString& caption) = 0;
};

}  // namespace zov
