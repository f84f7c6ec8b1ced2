// The text clipboard as the pages, the command page and the export use it: copies of record lines
// and texts. The editor uses the desktop's CLIPBOARD selection (SystemTextClipboard); tests a fake.
//
// Record lines are ISO 8859-1 bytes; they cross the clipboard converted explicitly, never through the
// locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>

namespace zov {

class TextClipboard {
public:
    virtual ~TextClipboard() = default;
    // False when the clipboard cannot be opened now; then nothing else may be called.
    virtual bool open() = 0;
    // While open: whether the clipboard holds text.
    virtual bool offers_text() = 0;
    // While open: the text, or nothing when it holds none.
    virtual std::optional<wxString> get_text() = 0;
    // While open: replaces what the clipboard holds; false when it was refused.
    virtual bool set_text(const wxString& text) = 0;
    virtual void close() = 0;
};

// Opens, replaces the content with the bytes as ISO 8859-1 text, closes. False when the clipboard
// could not be opened or refused the text.
bool put_record_text(TextClipboard& clipboard, std::string_view latin1);

// Opens, takes the text as ISO 8859-1 bytes ("_" for characters outside ISO 8859-1), closes. Nothing
// when the clipboard could not be opened or holds no text.
std::optional<std::string> take_record_text(TextClipboard& clipboard);

}  // namespace zov
