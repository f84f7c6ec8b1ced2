/*
 * Carries record text to and from the clipboard; each successful open is paired with one close
 * before the function returns.
 */
#include "editor/ClipboardPort.h"

#include "document/Text.h"
#include "editor/RecordText.h"

namespace zov {

bool put_record_text(TextClipboard& clipboard, std::string_view latin1) {
    if (!clipboard.open()) return false;
    const bool done = clipboard.set_text(latin1_to_wx(latin1));
    clipboard.close();
    return done;
}

std::optional<std::string> take_record_text(TextClipboard& clipboard) {
    if (!clipboard.open()) return std::nullopt;
    std::optional<wxString> text;
    if (clipboard.offers_text()) text = clipboard.get_text();
    // Closed before the conversion, which needs only the text already fetched.
    clipboard.close();
    if (!text) return std::nullopt;
    return user_text_to_latin1(*text);
}

}  // namespace zov
