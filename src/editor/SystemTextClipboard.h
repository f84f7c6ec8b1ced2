// The desktop's CLIPBOARD selection behind the text clipboard port.
#pragma once

#include "editor/ClipboardPort.h"

namespace zov {

class SystemTextClipboard final : public TextClipboard {
public:
    bool open() override;
    bool offers_text() override;
    std::optional<wxString> get_text() override;
    bool set_text(const wxString& text) override;
    void close() override;
};

// At exit: hands what the editor copied to the desktop's clipboard keeper, so that it stays
// available after the editor has ended (without a keeper it would end with the editor).
void flush_clipboard_at_exit();

}  // namespace zov
