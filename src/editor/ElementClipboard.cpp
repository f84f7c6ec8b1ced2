/*
 * Carries one element between its list and the text clipboard as a single record line; the list
 * does the formatting, parsing and undo recording.
 */
#include "editor/ElementClipboard.h"

#include <string>

#include "document/Text.h"

namespace zov {

template <class Record>
bool copy_element(ElementList<Record>& list, TextClipboard& clipboard) {
    // Tested before opening, so that without a current element the clipboard stays untouched;
    // copy_line() then has a record to work on.
    if (list.current_record() == nullptr) return false;
    if (!clipboard.open()) return false;
    std::string line;
    list.copy_line(line);
    // The result is kept until after close(), so the clipboard is closed on failure too.
    const bool done = clipboard.set_text(latin1_to_wx(line));
    clipboard.close();
    return done;
}

template <class Record>
bool paste_element(ElementList<Record>& list, TextClipboard& clipboard, bool keep_position, std::int32_t x,
                   std::int32_t y) {
    const std::optional<std::string> text = take_record_text(clipboard);
    if (!text) return false;
    return list.paste_line(*text, keep_position, x, y);
}

// The template bodies stand in this file, so another record kind needs its own lines here to link.
template bool copy_element(ElementList<WindowRecord>&, TextClipboard&);
template bool copy_element(ElementList<KeyRecord>&, TextClipboard&);
template bool copy_element(ElementList<ObjectRecord>&, TextClipboard&);
template bool paste_element(ElementList<WindowRecord>&, TextClipboard&, bool, std::int32_t, std::int32_t);
template bool paste_element(ElementList<KeyRecord>&, TextClipboard&, bool, std::int32_t, std::int32_t);
template bool paste_element(ElementList<ObjectRecord>&, TextClipboard&, bool, std::int32_t, std::int32_t);

}  // namespace zov
