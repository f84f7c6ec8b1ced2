/*
 * Works out where the parts of an element go: bevel lines, frame rectangles, the place of a
 * picture and the selection handles. Rectangles and widths come in as plain ints and results go
 * back by value, so no call depends on an earlier one. Offsets are summed in 64 bits through add
 * and held at the ends of int. The tighter kCoordinateLimit is applied only by the sane_
 * functions, so the other results can still lie beyond it.
 */
#include "ZovClasses/PaintGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zov {

int trunc_to_int(double v) {
    // std::clamp hands a NaN back unchanged and casting it to int is undefined, so it is caught
    // first. Both bounds are exact as doubles, so the clamped value fits the cast.
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(v, lo, hi)));
}

int clamp_to_int(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int sane_coordinate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -kCoordinateLimit, kCoordinateLimit));
}

// The edges are held in range, not the corner and the size apart: an element far off the canvas
// stays off it instead of ending at the canvas's edge.
PixRect sane_rect(PixRect r) {
    const int x = sane_coordinate(r.x), y = sane_coordinate(r.y);
    // For x = 2000000 and w = 100 both edges are held at 1048576 and the width becomes 0. Holding
    // x and w apart would leave a strip 100 wide at the limit.
    return {x, y, sane_coordinate(std::int64_t{r.x} + r.w) - x, sane_coordinate(std::int64_t{r.y} + r.h) - y};
}

PixPoint sane_point(PixPoint p) { return {sane_coordinate(p.x), sane_coordinate(p.y)}; }

// A negative radius would ask the toolkit for a proportion of the size instead.
double corner_radius(int w, int h) { return std::max(0.0, 0.125 * std::min(w, h)); }

// 90 degrees give 1.5705, not 1.5708, so angles made with pi / 180 elsewhere do not match these
// exactly.
float deg_to_rad(float degrees) { return degrees * 0.01745f; }

namespace {
// Sums on record coordinates are formed wide so that no file value can overflow them.
int add(int a, std::int64_t b) { return clamp_to_int(static_cast<std::int64_t>(a) + b); }
}  // namespace

// Ring i lies i pixels inside the edge. For a 20 x 10 element at the origin and b = 1, the light
// top covers x 2 to 19 on row 0, and the dark bottom covers x 1 to 18 on row 9. Pixels at the top
// left and bottom right corners are left out.
std::vector<BevelLine> raised_bevel_lines(PixRect r, int b) {
    std::vector<BevelLine> lines;
    if (b < 1) return lines;
    lines.reserve(static_cast<std::size_t>(4 * b));
    const std::int64_t w = r.w, h = r.h;
    for (int i = 0; i < b; ++i)
        lines.push_back({{add(r.x, i + 2), add(r.y, i)}, {add(r.x, w - i), add(r.y, i)}, Shade::Light});
    for (int i = 0; i < b; ++i)
        lines.push_back({{add(r.x, i), add(r.y, i + 2)}, {add(r.x, i), add(r.y, h - i)}, Shade::Light});
    // The dark sides count from 1 because h - 1 and w - 1 are the last row and column inside the
    // element.
    for (int i = 1; i <= b; ++i)
        lines.push_back({{add(r.x, i), add(r.y, h - i)}, {add(r.x, w - i), add(r.y, h - i)}, Shade::Dark});
    for (int i = 1; i <= b; ++i)
        lines.push_back({{add(r.x, w - i), add(r.y, i)}, {add(r.x, w - i), add(r.y, h - i)}, Shade::Dark});
    return lines;
}

// The cut corners differ from the raised bevel: dark lines start one pixel in, and light lines
// stop two pixels sooner. For 20 x 10 and b = 1 the light bottom covers x 1 to 16.
std::vector<BevelLine> sunken_bevel_lines(PixRect r, int b) {
    std::vector<BevelLine> lines;
    if (b < 1) return lines;
    lines.reserve(static_cast<std::size_t>(4 * b));
    const std::int64_t w = r.w, h = r.h;
    for (int i = 0; i < b; ++i) {
        lines.push_back({{add(r.x, i + 1), add(r.y, i)}, {add(r.x, w - i), add(r.y, i)}, Shade::Dark});
        lines.push_back({{add(r.x, i), add(r.y, i + 1)}, {add(r.x, i), add(r.y, h - i)}, Shade::Dark});
    }
    for (int i = 1; i <= b; ++i) {
        lines.push_back({{add(r.x, i), add(r.y, h - i)}, {add(r.x, w - i - 2), add(r.y, h - i)}, Shade::Light});
        lines.push_back({{add(r.x, w - i), add(r.y, i)}, {add(r.x, w - i), add(r.y, h - i - 2)}, Shade::Light});
    }
    return lines;
}

FrameStroke outer_frame_stroke(PixRect r, int b, bool round, bool inner_frame, bool bevel) {
    const bool thin = round ? inner_frame : (inner_frame || bevel);
    if (thin) return {r, 1};
    // A pen is centred on its outline, so the outline moves in by half the pen to keep the stroke
    // within r. For b = 5 it moves by 2 and loses 4 in width and height.
    const int half = (b - 1) >> 1;
    const std::int64_t inset = 2 * static_cast<std::int64_t>(half);
    return {{add(r.x, half), add(r.y, half), add(r.w, -inset), add(r.h, -inset)}, b};
}

PixRect inner_frame_rect(PixRect r, int b) {
    const std::int64_t inset = 2 * static_cast<std::int64_t>(b);
    return {add(r.x, b), add(r.y, b), add(r.w, -inset), add(r.h, -inset)};
}

// The two axes are independent. A picture 33 wide at zoom 15 becomes 49 (49.5 truncated), and in
// an element 100 wide it starts 25 in. A side without adjust is stretched to the element less b at
// both ends. A picture larger than the element gets a negative offset and overhangs.
PixRect picture_rect(int pw, int ph, int zoom, int b, int inner, bool x_adjust, bool y_adjust, PixRect r) {
    // Integer product first, then divided by 10 in single precision.
    auto zoomed = [zoom](int size) {
        return trunc_to_int(static_cast<float>(static_cast<std::int64_t>(size) * zoom) / 10.0f);
    };
    const std::int64_t frame = 2 * static_cast<std::int64_t>(b);
    const int dw = x_adjust ? zoomed(pw) : clamp_to_int(r.w - frame);
    const int dh = y_adjust ? zoomed(ph) : clamp_to_int(r.h - frame);
    const int left = x_adjust ? clamp_to_int((static_cast<std::int64_t>(r.w) - dw) / 2) : inner;
    const int top = y_adjust ? clamp_to_int((static_cast<std::int64_t>(r.h) - dh) / 2) : inner;
    return {add(r.x, left), add(r.y, top), dw, dh};
}

// Each handle is centred on its point of the outline, so the marks reach 4 pixels beyond the
// element. For a 100 x 50 element at (10, 10) the first is at (6, 6) and the right middle at (106,
// 31).
std::array<PixPoint, 8> selection_handles(PixRect r) {
    const int x = r.x, y = r.y;
    const std::int64_t w = r.w, h = r.h, d = kHandleSize / 2;
    return {{{add(x, -d), add(y, -d)},
             {add(x, w - d), add(y, -d)},
             {add(x, w - d), add(y, h - d)},
             {add(x, -d), add(y, h - d)},
             {add(x, w / 2 - d), add(y, -d)},
             {add(x, w - d), add(y, h / 2 - d)},
             {add(x, w / 2 - d), add(y, h - d)},
             {add(x, -d), add(y, h / 2 - d)}}};
}

}  // namespace zov
