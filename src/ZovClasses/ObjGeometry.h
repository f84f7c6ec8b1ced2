// Arithmetic of the object painter: the adjusted copy each kind painter gets, the value mapping of
// instruments, sliders and bars, tick sequences, positions along a travel, the round instruments'
// radius, centre, face shape and drag angle, and the drag rules. Plain numbers only, so that it can
// be checked without a display; the painters turn the results into drawing calls.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ZovClasses/NumberFormat.h"
#include "ZovClasses/PaintGeometry.h"
#include "document/Records.h"

namespace zov {

// Which short ticks a scale draws between two long ticks, one row per scale form: bit k set draws
// a short tick k steps after a long tick (bits 1..9 are consulted).
using TickPatternTable = std::array<std::int32_t, 10>;
inline constexpr TickPatternTable kTickPatternTable = {0xF3FF, 0x0C01, 0x0C21, 0x0555, 0x0801,
                                                       0x03FF, 0x0401, 0x0421, 0x0555, 0x0001};

// The row of a scale form; a form outside the table (a hand-edited file) draws no short ticks.
std::int32_t tick_pattern(const TickPatternTable& table, std::int32_t scale_form);

// More steps than this draw no ticks or labels: they would be closer than a pixel on any screen and
// the loop over them must stay short.
inline constexpr std::int32_t kMaxScaleSteps = 10000;

// ---- the copy each kind painter gets ----

// Interval below 1 becomes 1; for kinds 1..6, 9, 11 and 12 a maximum equal to the minimum becomes
// minimum + 1. The stored record keeps what the user entered.
void correct_for_painter(ObjectRecord& copy);

// The rectangle handed to the painter of a kind. mx, my: the scale's horizontal and vertical adjust
// (kinds 3 and 4). outer, inner: the object's frame bits (bars).
PixRect painter_rect(std::int32_t kind, PixRect r, int fw, int mx, int my, bool outer, bool inner);

// ---- value mapping ----

// Value of the variable at the start of an instrument's scale: trunc(I * min / (max - min)).
std::int32_t scale_start_value(std::int32_t interval, float minimum, float maximum);

// v - start held within 0..interval.
std::int64_t travel_position(std::int64_t value, std::int64_t start, std::int32_t interval);

// start + t held within start .. start + interval, and within the range of a variable.
std::int32_t drag_value(std::int64_t start, std::int32_t interval, std::int64_t t);

// A straight travel of length pixels from origin, toward larger coordinates (direction +1) or
// smaller ones (-1), carrying interval units.
struct Travel {
    int origin = 0;
    int length = 0;
    int direction = 1;
    std::int32_t interval = 1;

    float pixels_per_unit() const;
    // trunc(ppu * pos): pixels from the origin.
    int offset(std::int64_t pos) const;
    // The coordinate of a position.
    int at(std::int64_t pos) const;
    // Units from the origin to a coordinate, trunc(distance / ppu); nothing for a travel without pixels.
    std::optional<std::int64_t> units_to(int coordinate) const;
};

// ---- drags ----

// The pointer state of a document as the drag rules read it.
struct DragState {
    int mouse_x = 0;
    int mouse_y = 0;
    int press_x = 0;
    int press_y = 0;
    bool held = false;         // left button down in the running application
    bool incremental = false;  // drawing from the run cycle
};

bool rect_contains(PixRect r, int x, int y);

// A drag applies while the object is active, the left button is held, the press lies in the hit
// rectangle and the mouse coordinate along the travel lies strictly between low and high.
struct DragRule {
    PixRect hit;
    bool along_x = true;
    std::int64_t low = 0;
    std::int64_t high = 0;
};
bool drag_applies(const DragRule& rule, const DragState& state, bool active);

// The rules of each linear kind for the rectangle handed on.
DragRule instrument_horizontal_drag(PixRect r);
DragRule instrument_vertical_drag(PixRect r);
DragRule slider_horizontal_drag(PixRect r);
DragRule slider_vertical_drag(PixRect r);
DragRule bar_horizontal_drag(PixRect r);
DragRule bar_vertical_drag(PixRect r);

// ---- scales ----

enum class Tick { None, Long, Short };

// What each step 0..steps draws: a long tick every period steps (from step 0), short ticks between
// them where the pattern has a bit. Linear instruments use period 10 from 11 steps on and 1 below;
// round instruments always 10. Empty for steps below 1 or above kMaxScaleSteps.
std::vector<Tick> tick_sequence(std::int32_t steps, std::int32_t pattern, int period);
int linear_tick_period(std::int32_t steps);

// base - trunc(fraction * size): positions measured back from the bottom or right edge.
int measured_back(int base, float fraction, int size);

// Coordinate of step i of steps along length from origin: trunc(origin + direction * i * length / steps).
int step_coordinate(int origin, int length, int direction, std::int32_t i, std::int32_t steps);

// The label value of step i: min + i * (max - min) / steps.
double step_value(float minimum, float maximum, std::int32_t i, std::int32_t steps);

// Where a one-line label of tw x th goes when the toolkit's label drawing aligns it in r.
enum class LabelAlign { CentreBottom, RightCentre };
PixPoint label_origin(PixRect r, int tw, int th, LabelAlign align);

// Checks an instrument's number format once; a format that is not accepted shows no labels.
std::optional<NumberFormat> label_format(std::string_view stored);

// ---- linear instruments ----

// Pointer line ends across the scale and the half-widths of the five-line pointer.
struct PointerShape {
    int base = 0;  // y0 (horizontal) or x0 (vertical): the tail
    int tip = 0;   // y1 or x1
    int a = 0;     // trunc(pw)
    int d = 0;     // trunc(2 * pw)
};

// Kind 4's scale area inside the rectangle handed on: 5 pixels in from left and right, the zoom
// from top and bottom.
PixRect vertical_scale_area(PixRect r, std::uint32_t text_zoom);

struct LinearInstrument {
    Travel travel;             // along the scale
    int cross_base = 0;        // yb (horizontal) or xr (vertical)
    int cross_size = 0;        // h or w'
    float pointer_width = 0;   // pw
    std::int32_t start = 0;    // N
    PointerShape pointer;
};

LinearInstrument horizontal_instrument(PixRect r, const ScaleDefinition& s, std::int32_t interval, float minimum,
                                       float maximum);
LinearInstrument vertical_instrument(PixRect r, std::uint32_t text_zoom, const ScaleDefinition& s,
                                     std::int32_t interval, float minimum, float maximum);

// One line segment, from..to.
struct Segment {
    PixPoint from;
    PixPoint to;
    bool operator==(const Segment&) const = default;
};

// The pointer at along-coordinate p: the filled five lines (dragged, or an inactive object) or the
// open outline of an active one. vertical swaps the axes.
std::vector<Segment> linear_pointer(const PointerShape& shape, int p, bool outline, bool vertical);

// ---- round instruments ----

struct RoundLayout {
    int span = 0;       // min(W + 10, 360)
    int half = 0;
    int start = 0;      // 90 - half, degrees counter-clockwise from three o'clock
    int end = 0;        // 90 + half
    int radius = 0;     // R, with the radius adjust
    int cx = 0;
    int cy = 0;
};

RoundLayout round_layout(PixRect r, std::int32_t angle, const ScaleDefinition& s);

// The sector the scale sweeps, closed toward the pointer's tail: a pie (angles in degrees of the
// toolkit's elliptic arc on the square of side 2 rho round the centre) and a rectangle, both in the
// frame centred on the pivot. The rectangle is normalised to a non-negative size.
struct RoundFace {
    double pie_start = 0;
    double pie_end = 0;
    PixRect rect;
};
RoundFace round_face(int rho, int b, std::int32_t angle, int half);

// An elliptic arc's sweep from start to end degrees held to one turn: a damaged angle would make
// the toolkit go round the circle millions of times. A sweep of a turn or more is the full circle.
struct ArcSweep {
    double start = 0;
    double end = 0;
};
ArcSweep arc_sweep(double start, double end);

// A drag at (px, py) on a round scale round (cx, cy): the value, or nothing when the position lies
// more than 9 degrees past the end of the scale.
std::optional<std::int32_t> round_drag_value(int cx, int cy, int px, int py, std::int32_t rotation,
                                             std::int32_t angle, std::int32_t start, std::int32_t interval);

// Angle of the pointer from straight up, clockwise, in degrees: rotation + W * pos / I - W / 2.
double round_pointer_degrees(std::int32_t rotation, std::int32_t angle, std::int64_t pos, std::int32_t interval);

// A point at radius r along a direction given in degrees clockwise from straight up, round (cx, cy);
// the degree factor is 0.01745.
PixPoint round_point(int cx, int cy, double degrees, int r);

// ---- sliders and bars ----

struct SliderLayout {
    bool drawn = false;  // forms other than 0 and 1 draw nothing
    int form = 0;
    Travel travel;
    int k = 0;                    // form 1: knob size
    PixRect track;                // form 1: the track rectangle; form 2: the rounded track
    int groove = 0;               // form 1: groove position across the travel (yc or xc)
    int radius2 = 0;              // form 2: the track's corner radius q
    int knob_radius = 0;          // form 2: half
    int knob_cross = 0;           // form 2: the knob centre across the travel
};

// k: the knob size of form 1 (knob picture width / 2 or w / 30; height for vertical).
SliderLayout slider_layout(PixRect r, std::int32_t form, int k, std::int32_t interval, bool vertical);
// The knob rectangle of form 1 at a position.
PixRect slider_knob(const SliderLayout& s, std::int64_t pos, bool vertical);

struct BarLayout {
    Travel travel;
};
BarLayout bar_layout(PixRect r, std::int32_t form, std::int32_t interval, bool vertical);
// The filled part at a position; empty (w or h 0) when nothing is drawn.
PixRect bar_rect(PixRect r, std::int32_t form, std::int32_t interval, std::int64_t pos, bool vertical);

}  // namespace zov
