// What a property dialog's live preview writes: the field of the current window, key or object of
// document A that the edit context names. Only an element that exists (1 to its table's count) is
// written; the caller redraws whatever happened.
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "document/AppData.h"

namespace zov {

// The value into the named 32-bit field. False when the context names no such field (0, a text
// context, 35) or the current element does not exist.
bool write_preview_value(AppData& a, EditContext context, std::int32_t value);

// Text and mode word for the contexts 10, 23, 24 and 34: every character outside 7-bit ASCII becomes
// "_" and at most 199 characters are kept. False for any other context or a missing element.
bool write_preview_text(AppData& a, EditContext context, const wxString& text, std::uint32_t mode);

}  // namespace zov
