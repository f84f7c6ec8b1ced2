// Drawing calls the object painters share, with every coordinate kept within the toolkit's range.
#pragma once

#include <cstdint>

#include <wx/dc.h>

#include "ZovClasses/PaintGeometry.h"

namespace zov::objpaint {

inline void line(wxDC& dc, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    dc.DrawLine(sane_coordinate(x0), sane_coordinate(y0), sane_coordinate(x1), sane_coordinate(y1));
}

inline void line(wxDC& dc, PixPoint a, PixPoint b) { line(dc, a.x, a.y, b.x, b.y); }

// The outline (and fill, by the brush) of a rectangle, rounded or not.
inline void box(wxDC& dc, PixRect r, bool round, double radius) {
    r = sane_rect(r);
    if (round) dc.DrawRoundedRectangle(r.x, r.y, r.w, r.h, radius);
    else dc.DrawRectangle(r.x, r.y, r.w, r.h);
}

}  // namespace zov::objpaint
