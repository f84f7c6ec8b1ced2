#include "engine/MessageBoxPrompt.h"

#include <wx/msgdlg.h>

namespace zov {

int MessageBoxPrompt::message_box(const wxString& message, const wxString& caption, long style) {
    return wxMessageBox(message, caption, style, nullptr);
}

}  // namespace zov
