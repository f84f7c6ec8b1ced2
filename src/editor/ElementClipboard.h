// Copy and paste of one window, key or object through the text clipboard: the clipboard holds the
// element's record line, exactly one line without a line end, which pastes into this or another
// running editor.
#pragma once

#include <cstdint>

#include "editor/ClipboardPort.h"
#include "editor/ElementLists.h"

namespace zov {

// The current element's line onto the clipboard (the copy buffer takes the element). Nothing happens
// with none current or when the clipboard cannot be opened; nothing is recorded either way.
template <class Record>
bool copy_element(ElementList<Record>& list, TextClipboard& clipboard);

// The clipboard's line of the list's kind inserted after the current element, at (x, y) unless
// keep_position; one insert step. False, with nothing changed or recorded, when the clipboard cannot
// be opened, holds no line of the kind, or the list is full.
template <class Record>
bool paste_element(ElementList<Record>& list, TextClipboard& clipboard, bool keep_position, std::int32_t x,
                   std::int32_t y);

}  // namespace zov
