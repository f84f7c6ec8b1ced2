// Asking the user with the toolkit's modal message box.
#pragma once

#include "engine/Platform.h"

namespace zov {

class MessageBoxPrompt final : public UserPrompt {
public:
    int message_box(const wxString& message, const wxString& caption, long style) override;
};

}  // namespace zov
