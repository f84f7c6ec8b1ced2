// Pictures of windows, keys and objects: finding the file, loading it as a colour or monochrome
// picture, placing it in the element and tiling a pattern. Files are read again on every draw;
// a missing or unreadable file draws nothing and reports nothing.
#pragma once

#include <optional>
#include <string_view>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/string.h>

#include "ZovClasses/PaintGeometry.h"

namespace zov {

// The file a stored name (ISO 8859-1 bytes) names: the name as stored, relative names against the
// current folder; when that does not exist, the name with '\' turned into '/' (names written on
// Windows). Nothing when neither exists.
std::optional<wxString> find_picture_file(std::string_view stored_name);

// A picture of any type the registered image handlers read, with its own mask; not ok on failure.
wxBitmap load_colour_picture(const wxString& path);

// A black-and-white picture: white becomes transparent and black takes the ink colour.
wxBitmap load_monochrome_picture(const wxString& path, const wxColour& ink);

// Draws a loaded picture stretched into its place in the element (see picture_rect).
void draw_picture(wxDC& dc, const wxBitmap& picture, PixRect element, int zoom, int b, int inner, bool x_adjust,
                  bool y_adjust);

// Tiles the pattern at its natural size over the element from its top-left corner, clipped to it.
void tile_pattern(wxDC& dc, const wxBitmap& pattern, PixRect element);

}  // namespace zov
