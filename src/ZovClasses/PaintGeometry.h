// Arithmetic the painters share: truncation, corner radius, bevel lines, frame strokes, picture
// placement and selection handles. Plain integers only, so that it can be checked without a display.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace zov {

struct PixRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PixRect&) const = default;
};

struct PixPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixPoint&) const = default;
};

// Conversions of floating values to coordinates truncate toward zero; NaN gives 0 and values
// beyond int are held at its ends.
int trunc_to_int(double v);

// An int from wider arithmetic, held at the ends of int.
int clamp_to_int(std::int64_t v);

// Coordinates handed to the toolkit stay within this distance of the origin: record fields of any
// value (a damaged file) then still give positions the toolkit can transform and round.
inline constexpr int kCoordinateLimit = 1 << 20;

int sane_coordinate(std::int64_t v);
PixRect sane_rect(PixRect r);
PixPoint sane_point(PixPoint p);

// 0.125 times the smaller side, never negative; passed unrounded to the rounded-rectangle primitive.
double corner_radius(int w, int h);

// Key rotation and the round instruments use this factor, not pi / 180.
float deg_to_rad(float degrees);

enum class Shade { Light, Dark };

struct BevelLine {
    PixPoint from;  // the line ends one pixel before "to"
    PixPoint to;
    Shade shade;
    bool operator==(const BevelLine&) const = default;
};

// Lines of a bevel of width b, in drawing order. A width below 1 gives none.
std::vector<BevelLine> raised_bevel_lines(PixRect r, int b);
std::vector<BevelLine> sunken_bevel_lines(PixRect r, int b);

// Rectangle and pen width of an outer frame of width b.
struct FrameStroke {
    PixRect rect;
    int pen_width = 1;
    bool operator==(const FrameStroke&) const = default;
};

// With round corners only the inner frame reduces the frame to one pixel; without them a bevel does too.
FrameStroke outer_frame_stroke(PixRect r, int b, bool round, bool inner_frame, bool bevel);

PixRect inner_frame_rect(PixRect r, int b);

// Where a picture of pw x ph goes in the element r: stretched to the result's size at its corner.
// zoom is in tenths; inner is the inset used on a side the picture is not centred on.
PixRect picture_rect(int pw, int ph, int zoom, int b, int inner, bool x_adjust, bool y_adjust, PixRect r);

inline constexpr int kHandleSize = 8;

// Top-left corners of the eight 8 x 8 handles: the corners clockwise from top left, then the
// middles of top, right, bottom and left.
std::array<PixPoint, 8> selection_handles(PixRect r);

}  // namespace zov
