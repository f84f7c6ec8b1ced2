// Asking the user while a data file is opened or stored.
//
// The editor answers through its dialogs; tests through a recording fake. The runtime has no prompts
// and is never asked: where a function takes a FilePrompts pointer, nullptr means "runtime".
#pragma once

#include <optional>

#include <wx/string.h>

namespace zov {

class FilePrompts {
public:
    virtual ~FilePrompts() = default;

    // Hidden entry with OK and Cancel; nothing on Cancel, the typed text (possibly empty) on OK.
    virtual std::optional<wxString> ask_password(const wxString& message, const wxString& caption) = 0;

    // A question with OK and Cancel; true on OK.
    virtual bool ask_ok_cancel(const wxString& message, const wxString& caption) = 0;

    // A message with an OK button.
    virtual void show_message(const wxString& message, const wxString& caption) = 0;
};

}  // namespace zov
