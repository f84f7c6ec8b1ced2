// A text clipboard in memory for tests: what was set, how often it was opened, and a switch that makes
// it refuse to open as a busy desktop clipboard would.
#pragma once

#include <optional>

#include "editor/ClipboardPort.h"

namespace zov::test {

class FakeTextClipboard final : public TextClipboard {
public:
    std::optional<wxString> content;  // nothing: the clipboard holds no text
    bool refuses_open = false;
    int opens = 0;
    bool is_open = false;

    bool open() override {
        if (refuses_open || is_open) return false;
        ++opens;
        return is_open = true;
    }
    bool offers_text() override { return is_open && content.has_value(); }
    std::optional<wxString> get_text() override { return is_open ? content : std::nullopt; }
    bool set_text(const wxString& text) override {
        if (!is_open) return false;
        content = text;
        return true;
    }
    void close() override { is_open = false; }
};

}  // namespace zov::test
