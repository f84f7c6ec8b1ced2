// What the drawing window makes of an application size from a file: the document keeps any size, the
// back buffer and the window take no more of it than the display shows.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/string.h>

namespace zov {

// What a loader says of an application size no display shows (over DrawWin::kMaxBufferSide either
// way); nothing for a size that fits.
std::optional<wxString> oversized_application_message(const wxString& file, std::int64_t width, std::int64_t height);

}  // namespace zov
