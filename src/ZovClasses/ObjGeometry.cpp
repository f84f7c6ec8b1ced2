/*
 * Turns an object's rectangle, value range and scale definition into integer pixel positions, and
 * a mouse position back into a value; nothing is drawn and no state is kept. A value becomes a
 * position between 0 and the interval through scale_start_value and travel_position, and Travel
 * maps that position to a coordinate. A drag runs the other way: drag_applies decides,
 * Travel::units_to measures and drag_value limits the result. Round instruments use degrees
 * instead of a Travel. The range must pass correct_for_painter first, because scale_start_value
 * divides by its width. Coordinate sums are widened to 64 bits and narrowed at the end, so extreme
 * records do not overflow an int.
 */
#include "ZovClasses/ObjGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/ModeBits.h"

namespace zov {

namespace {

constexpr double kDegree = 0.01745;  // the degree factor of the round instruments, not pi / 180

int add(int a, std::int64_t b) { return clamp_to_int(static_cast<std::int64_t>(a) + b); }

// The size is not held at zero: a rectangle narrower than 2 * dx comes out with a negative width.
PixRect inset(PixRect r, std::int64_t dx, std::int64_t dy) {
    return {add(r.x, dx), add(r.y, dy), add(r.w, -2 * dx), add(r.h, -2 * dy)};
}

// Moves the origin so that a negative extent becomes positive over the same span: x 10 with w -4
// becomes x 6 with w 4.
PixRect normalised(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return {clamp_to_int(x), clamp_to_int(y), clamp_to_int(w), clamp_to_int(h)};
}

}  // namespace

// A form outside the table gives pattern 0, with which tick_sequence yields no short ticks, just
// the long ones.
std::int32_t tick_pattern(const TickPatternTable& table, std::int32_t scale_form) {
    if (scale_form < 0 || scale_form >= static_cast<std::int32_t>(table.size())) return 0;
    return table[static_cast<std::size_t>(scale_form)];
}

// Equal limits would make scale_start_value divide by zero, so the maximum moves up by one: 5 to 5
// becomes 5 to 6. Kinds without a value span keep their limits as they are.
void correct_for_painter(ObjectRecord& copy) {
    if (copy.interval < 1) copy.interval = 1;
    if (object_kind(copy.kind).value_span && copy.maximum_value == copy.minimum_value)
        copy.maximum_value = copy.minimum_value + 1.0f;
}

PixRect painter_rect(std::int32_t kind, PixRect r, int fw, int mx, int my, bool outer, bool inner) {
    const std::int64_t f = fw;
    switch (object_kind(kind).kind) {
        case ObjectKind::InstrumentRound1: case ObjectKind::InstrumentRound2:
        case ObjectKind::SliderHorizontal: case ObjectKind::SliderVertical:
            return inset(r, f, f);
        case ObjectKind::InstrumentHorizontal:
            return inset(r, f + mx + 4, f + my + 2);
        case ObjectKind::InstrumentVertical:
            return inset(r, f + mx + 2, f + my + 4);
        case ObjectKind::BarHorizontal: case ObjectKind::BarVertical: {
            // With a frame width of 1 and neither flag set, e is 1 and the bar keeps its full
            // rectangle; with inner set, e is 2 and the bar shrinks by 2 on each side.
            const std::int64_t e = inner ? f + 1 : f;
            return (e > 1 || outer) ? inset(r, e, e) : r;
        }
        default:
            return r;
    }
}

// The variable's value at the start of the scale, in interval units. Interval 100 over the range
// 50 to 150 gives 100 * 50 / 100 = 50, so the variable runs from 50 to 150.
std::int32_t scale_start_value(std::int32_t interval, float minimum, float maximum) {
    return trunc_to_int(static_cast<float>(interval) * minimum / (maximum - minimum));
}

// With start 50 and interval 100, value 70 is position 20 and value 500 is held at 100. A negative
// interval counts as 0 because std::clamp needs its lower bound not above its upper one.
std::int64_t travel_position(std::int64_t value, std::int64_t start, std::int32_t interval) {
    return std::clamp<std::int64_t>(value - start, 0, std::max<std::int32_t>(interval, 0));
}

// Inverse of travel_position: start 50, interval 100 and t 120 give 150, so a drag past the end
// stays on the last value.
std::int32_t drag_value(std::int64_t start, std::int32_t interval, std::int64_t t) {
    const std::int64_t held = std::clamp<std::int64_t>(t, 0, std::max<std::int32_t>(interval, 0));
    return clamp_to_int(start + held);
}

float Travel::pixels_per_unit() const {
    return static_cast<float>(length) / static_cast<float>(std::max<std::int32_t>(interval, 1));
}

// The product is cut, not rounded: length 50 and interval 100 give 0.5 pixels per unit, so
// position 33 lies at 16.
int Travel::offset(std::int64_t pos) const { return trunc_to_int(pixels_per_unit() * static_cast<float>(pos)); }

int Travel::at(std::int64_t pos) const { return add(origin, static_cast<std::int64_t>(direction) * offset(pos)); }

// Undoes at() up to the cut fraction: with origin 100, direction -1, length 50 and interval 100,
// position 33 is drawn at 84, and 84 reads back as 32. The result may be negative or beyond the
// interval; drag_value limits it. A length below 1 has no usable scale to divide by and gives
// nothing.
std::optional<std::int64_t> Travel::units_to(int coordinate) const {
    if (length < 1) return std::nullopt;
    const std::int64_t distance = static_cast<std::int64_t>(direction) * (static_cast<std::int64_t>(coordinate) - origin);
    return trunc_to_int(static_cast<float>(distance) / pixels_per_unit());
}

// The right and bottom edges are outside, so a rectangle of zero or negative size contains no
// point.
bool rect_contains(PixRect r, int x, int y) {
    return x >= r.x && static_cast<std::int64_t>(x) < static_cast<std::int64_t>(r.x) + r.w && y >= r.y &&
           static_cast<std::int64_t>(y) < static_cast<std::int64_t>(r.y) + r.h;
}

// The press must lie inside the hit rectangle, but the current mouse position is tested along the
// travel axis alone, so the hand may drift sideways during a drag. Both limits are exclusive.
bool drag_applies(const DragRule& rule, const DragState& state, bool active) {
    if (!active || !state.held) return false;
    if (!rect_contains(rule.hit, state.press_x, state.press_y)) return false;
    const std::int64_t m = rule.along_x ? state.mouse_x : state.mouse_y;
    return rule.low < m && m < rule.high;
}

namespace {

PixRect widened_x(PixRect r) { return {add(r.x, -10), r.y, add(r.w, 20), r.h}; }
PixRect widened_y(PixRect r) { return {r.x, add(r.y, -10), r.w, add(r.h, 20)}; }

std::int64_t far_x(PixRect r) { return static_cast<std::int64_t>(r.x) + r.w; }
std::int64_t far_y(PixRect r) { return static_cast<std::int64_t>(r.y) + r.h; }

}  // namespace

// For x 100 and width 50 the limits are 90 and 159, so the mouse counts from 91 to 158. The 10
// pixels beyond each end let a drag reach the end values, which drag_value then holds.
DragRule instrument_horizontal_drag(PixRect r) {
    return {widened_x(r), true, static_cast<std::int64_t>(r.x) - 10, far_x(r) + 9};
}
DragRule instrument_vertical_drag(PixRect r) {
    return {widened_y(r), false, static_cast<std::int64_t>(r.y) - 10, far_y(r) + 9};
}
// Here the hit rectangle is widened across the travel and the limits stay inside the rectangle: x
// 100 and width 50 accept 101 to 148.
DragRule slider_horizontal_drag(PixRect r) { return {widened_y(r), true, r.x, far_x(r) - 1}; }
DragRule slider_vertical_drag(PixRect r) {
    return {widened_y(r), false, static_cast<std::int64_t>(r.y) - 10, far_y(r) + 9};
}
DragRule bar_horizontal_drag(PixRect r) { return instrument_horizontal_drag(r); }
DragRule bar_vertical_drag(PixRect r) { return instrument_vertical_drag(r); }

// Gives steps + 1 ticks, both ends included, or none when steps is below 1 or above
// kMaxScaleSteps.
std::vector<Tick> tick_sequence(std::int32_t steps, std::int32_t pattern, int period) {
    std::vector<Tick> ticks;
    if (steps < 1 || steps > kMaxScaleSteps) return ticks;
    ticks.reserve(static_cast<std::size_t>(steps) + 1);
    const auto bits = static_cast<std::uint32_t>(pattern);
    // Starting at the period makes tick 0 a long one. With period 1 the counter is back at the
    // period after each tick, so all ticks are long.
    int j = period;
    std::uint32_t d = bits;
    for (std::int32_t i = 0; i <= steps; ++i) {
        if (j == period) {
            ticks.push_back(Tick::Long);
            j = 1;
            // The pattern restarts at each long tick, which uses up bit 0; bit n decides the nth
            // tick after it. Pattern 32 with period 10 gives short ticks at 5, 15, 25 and so on.
            d = bits;
        } else {
            ticks.push_back((d & 1u) ? Tick::Short : Tick::None);
            ++j;
        }
        d >>= 1;
    }
    return ticks;
}

int linear_tick_period(std::int32_t steps) { return steps >= 11 ? 10 : 1; }

// Distance back from the base towards smaller coordinates: base 100, fraction 0.25 and size 60
// give 85.
int measured_back(int base, float fraction, int size) {
    return add(base, -static_cast<std::int64_t>(trunc_to_int(fraction * static_cast<float>(size))));
}

int step_coordinate(int origin, int length, int direction, std::int32_t i, std::int32_t steps) {
    if (steps == 0) return origin;
    const float step = static_cast<float>(length) / static_cast<float>(steps);
    // Multiplying by i keeps rounding from adding up over the scale. The whole sum is cut, whereas
    // Travel::at cuts the offset alone: origin 100, length 100, direction -1 and step 3 of 8 give
    // 62 here, while an offset of 37.5 there gives 63.
    return trunc_to_int(static_cast<float>(origin) + static_cast<float>(direction) * static_cast<float>(i) * step);
}

double step_value(float minimum, float maximum, std::int32_t i, std::int32_t steps) {
    if (steps == 0) return minimum;
    const float vs = (maximum - minimum) / static_cast<float>(steps);
    return static_cast<double>(minimum + static_cast<float>(i) * vs);
}

// For the rectangle 10, 20, 3, 3 and a label of 21 by 10, CentreBottom gives (1, 13), its last row
// on the rectangle's last row; the other case, right-aligned and centred in height, gives (-8,
// 16).
PixPoint label_origin(PixRect r, int tw, int th, LabelAlign align) {
    const std::int64_t left = r.x, top = r.y, right = left + r.w - 1, bottom = top + r.h - 1;
    if (align == LabelAlign::CentreBottom)
        return {clamp_to_int((left + right + 1 - tw) / 2), clamp_to_int(bottom + 1 - th)};
    return {clamp_to_int(right + 1 - tw), clamp_to_int((top + bottom + 1 - th) / 2)};
}

std::optional<NumberFormat> label_format(std::string_view stored) {
    return parse_number_format(stored, NumberKind::Float);
}

PixRect vertical_scale_area(PixRect r, std::uint32_t text_zoom) {
    const std::int64_t z = text_zoom_value(text_zoom);
    return {add(r.x, 5), add(r.y, z), add(r.w, -10), add(r.h, -2 * z)};
}

namespace {

PointerShape pointer_shape(int base, int size, const ScaleDefinition& s, float pw) {
    PointerShape p;
    p.base = measured_back(base, s.pointer_start, size);
    p.tip = measured_back(base, s.pointer_end, size);
    p.a = trunc_to_int(pw);
    // Doubled before the cut, so d can exceed 2 * a: a width of 1.5 gives a 1 and d 3.
    p.d = trunc_to_int(2.0f * pw);
    return p;
}

}  // namespace

LinearInstrument horizontal_instrument(PixRect r, const ScaleDefinition& s, std::int32_t interval, float minimum,
                                       float maximum) {
    LinearInstrument li;
    li.travel = {r.x, r.w, 1, std::max<std::int32_t>(interval, 1)};
    li.cross_base = add(r.y, r.h);
    li.cross_size = r.h;
    li.pointer_width = static_cast<float>(r.w) * 0.125f * s.pointer_width;
    li.start = scale_start_value(li.travel.interval, minimum, maximum);
    li.pointer = pointer_shape(li.cross_base, li.cross_size, s, li.pointer_width);
    return li;
}

LinearInstrument vertical_instrument(PixRect r, std::uint32_t text_zoom, const ScaleDefinition& s,
                                     std::int32_t interval, float minimum, float maximum) {
    const PixRect a = vertical_scale_area(r, text_zoom);
    LinearInstrument li;
    // The travel starts at the bottom edge and runs upwards, since y grows downwards. The pointer
    // width below follows the area's width, which lies across the travel here but along it in the
    // horizontal instrument.
    li.travel = {add(a.y, a.h), a.h, -1, std::max<std::int32_t>(interval, 1)};
    li.cross_base = add(a.x, a.w);
    li.cross_size = a.w;
    li.pointer_width = static_cast<float>(a.w) * 0.125f * s.pointer_width;
    li.start = scale_start_value(li.travel.interval, minimum, maximum);
    li.pointer = pointer_shape(li.cross_base, li.cross_size, s, li.pointer_width);
    return li;
}

// Five parallel lines form the pointer: the middle one reaches the tip, the inner pair stops 3
// short and the outer pair 5 short, which makes the point. The outline keeps the outer pair whole,
// cuts the other three to short strokes near the tip and closes the base with a sixth line.
std::vector<Segment> linear_pointer(const PointerShape& shape, int p, bool outline, bool vertical) {
    // (along, across) pairs; a vertical instrument draws them with x = across, y = along.
    auto pt = [vertical](std::int64_t along, std::int64_t across) {
        return vertical ? PixPoint{clamp_to_int(across), clamp_to_int(along)}
                        : PixPoint{clamp_to_int(along), clamp_to_int(across)};
    };
    const std::int64_t b = shape.base, t = shape.tip, a = shape.a, d = shape.d, q = p;
    std::vector<Segment> lines;
    if (!outline) {
        lines = {{pt(q - d, b), pt(q - d, t + 5)},
                 {pt(q - a, b), pt(q - a, t + 3)},
                 {pt(q, b), pt(q, t)},
                 {pt(q + a, b), pt(q + a, t + 3)},
                 {pt(q + d, b), pt(q + d, t + 5)}};
    } else {
        lines = {{pt(q - d, b), pt(q - d, t + 5)},
                 {pt(q - a, t + 6), pt(q - a, t + 3)},
                 {pt(q, t + 6), pt(q, t)},
                 {pt(q + a, t + 6), pt(q + a, t + 3)},
                 {pt(q + d, b), pt(q + d, t + 5)}};
        if (vertical) lines.push_back({pt(q - d, b), pt(q + d, b)});
        else lines.push_back({pt(q + d, b), pt(q - d, b)});
    }
    return lines;
}

RoundLayout round_layout(PixRect r, std::int32_t angle, const ScaleDefinition& s) {
    RoundLayout l;
    const std::int64_t W = angle;
    // The face reaches about 5 degrees past the scale on both sides, up to a full circle, and is
    // centred on 90, the top: angle 90 gives span 100, from 40 to 140.
    l.span = static_cast<int>(std::min<std::int64_t>(W + 10, 360));
    l.half = l.span / 2;
    l.start = 90 - l.half;
    l.end = 90 + l.half;
    const std::int64_t X = static_cast<std::int64_t>(r.x) + 8, Y = static_cast<std::int64_t>(r.y) - 8;
    const std::int64_t Wd = static_cast<std::int64_t>(r.w) - 16, Hd = static_cast<std::int64_t>(r.h) - 16;
    std::int64_t R = 0, cy = 0;
    if (W > 179) {
        const double c1 = std::cos(static_cast<double>(W) * kDegree * 0.5);
        // Beyond a half circle the arc also extends below the centre, so its height is R * (1 -
        // cos(W / 2)). For angle 270 and a 200 by 200 rectangle, 176 / 1.707 gives 103; that
        // exceeds half of 184, so the width decides and R becomes 88. The record's adjustment
        // comes after this limit and may pass it.
        R = trunc_to_int(static_cast<double>(Hd - 8) / (1.0 - c1));
        if (R > Wd / 2) R = (Wd - 8) / 2;
        R += s.radius_adjust;
        const double c2 = std::cos(static_cast<double>(360 - W) * kDegree * 0.5);
        // Height missing from the circle below the arc's ends; half of it moves the centre down.
        // In the same example, without adjustments, t is 25 and the shift (25 + 32) / 2 = 28.
        const std::int64_t t = trunc_to_int(static_cast<double>(R) * (1.0 - c2));
        cy = Y + Hd / 2 + (t + 32) / 2 + s.vertical_adjust;
    } else {
        // Up to 179 degrees the chord sets the size: cos(90 - W / 2) is sin(W / 2), so R is half
        // the usable width divided by that sine. Width 184 and angle 90 give 88 / 0.707 = 124,
        // unless the height is smaller.
        const double c3 = std::cos(static_cast<double>(90 - W / 2) * kDegree);
        R = trunc_to_int(static_cast<double>(Wd - 8) * 0.5 / c3);
        if (R > Hd) R = Hd - 16;
        R += s.radius_adjust;
        cy = Y + Hd / 2 + (R + 32) / 2 + s.vertical_adjust;
    }
    l.radius = clamp_to_int(R);
    l.cx = clamp_to_int(X + Wd / 2 + s.horizontal_adjust);
    l.cy = clamp_to_int(cy);
    return l;
}

// The rectangle is relative to the centre with y downwards; c is the height of the arc's ends
// above the centre, negative once they fall below it.
RoundFace round_face(int rho, int b, std::int32_t angle, int half) {
    RoundFace f;
    const float rf = static_cast<float>(rho);
    const float h = static_cast<float>(half) * 0.01745f;
    const std::int64_t c = trunc_to_int(std::cos(h) * rf);
    const std::int64_t s = trunc_to_int(std::sin(h) * rf);
    f.pie_start = 90 - half;
    f.pie_end = 90 + half;
    if (angle > 169) {
        if (b >= c) {
            f.rect = normalised(-s, 0, 2 * s, -c);
        } else {
            const double ratio = rho != 0 ? -static_cast<double>(b) / rho : std::numeric_limits<double>::quiet_NaN();
            // The cut at b lies lower than the arc's ends, so the pie is widened until its edges
            // meet the circle at that height. With rho 100, b -50 and half 105, g is 60: the pie
            // grows from -15..195 to -30..210 and the rectangle fills 50 pixels below the centre.
            const std::int64_t g = trunc_to_int(std::acos(ratio) / kDegree);
            f.pie_start = static_cast<double>(g - 90);
            f.pie_end = static_cast<double>(270 - g);
            const std::int64_t s2 = trunc_to_int(std::sin(static_cast<float>(180 - g) * 0.01745f) * rf);
            f.rect = normalised(-s2, 0, 2 * s2, -static_cast<std::int64_t>(b));
        }
    } else if (b >= 0) {
        f.rect = normalised(-s, 0, 2 * s, -c);
    } else {
        // Spans from the arc's ends above the centre to the cut below it: c 80 and b -10 give y
        // -80 and height 90.
        f.rect = normalised(-s, -c, 2 * s, c - b);
    }
    return f;
}

// A sweep of a full turn or more becomes exactly 0 to 360. Otherwise the start is reduced by whole
// turns and the sweep kept: 370 to 400 becomes 10 to 40. Angles that are not finite give the
// default sweep.
ArcSweep arc_sweep(double start, double end) {
    if (!std::isfinite(start) || !std::isfinite(end)) return {};
    const double sweep = end - start;
    if (std::abs(sweep) >= 360.0) return {0.0, 360.0};
    const double from = std::fmod(start, 360.0);
    return {from, from + sweep};
}

std::optional<std::int32_t> round_drag_value(int cx, int cy, int px, int py, std::int32_t rotation,
                                             std::int32_t angle, std::int32_t start, std::int32_t interval) {
    const double dy = static_cast<double>(cy) - py, dx = static_cast<double>(cx) - px;
    // Measured so that left is 0, up is 90 and right is 180. With rotation 0, angle 180, start 0
    // and interval 100, a mouse straight above the centre gives g 90 and the value 50.
    const std::int64_t a = trunc_to_int(std::atan2(dy, dx) / kDegree);
    // Held to one turn, so that no rotation of the scale makes a position before its start.
    std::int64_t g = (a - rotation + angle / 2 - 90) % 360;
    if (g < 0) g += 360;
    if (g < angle) {
        const float share = static_cast<float>(g) / static_cast<float>(angle) * static_cast<float>(interval);
        return drag_value(start, interval, trunc_to_int(share));
    }
    // Up to 9 degrees past the end still count as the last value; in the rest of the gap there is
    // no value, so the pointer does not jump between the ends.
    if (g <= static_cast<std::int64_t>(angle) + 9) return drag_value(start, interval, interval);
    return std::nullopt;
}

// Zero degrees is straight up and the scale is centred on the rotation: angle 180, interval 100
// and position 75 give 45, to the right of the top.
double round_pointer_degrees(std::int32_t rotation, std::int32_t angle, std::int64_t pos, std::int32_t interval) {
    const double I = std::max<std::int32_t>(interval, 1);
    return static_cast<double>(rotation) + (static_cast<double>(angle) * static_cast<double>(pos) / I -
                                            0.5 * static_cast<double>(angle));
}

PixPoint round_point(int cx, int cy, double degrees, int r) {
    const double rad = degrees * kDegree;
    return {trunc_to_int(cx + std::sin(rad) * r), trunc_to_int(cy - std::cos(rad) * r)};
}

// Forms other than 0 and 1 leave drawn false and the rest at its defaults.
SliderLayout slider_layout(PixRect r, std::int32_t form, int k, std::int32_t interval, bool vertical) {
    SliderLayout s;
    s.form = form;
    s.drawn = form == 0 || form == 1;
    const std::int32_t I = std::max<std::int32_t>(interval, 1);
    const std::int64_t x = r.x, y = r.y, w = r.w, h = r.h;
    if (form == 0) {
        s.k = k;
        if (!vertical) {
            // A margin of k at both ends keeps the knob, centred on the travel, inside the
            // rectangle: width 100 and k 10 leave a travel of 80, and the knob sticks out of it by
            // 5.
            s.track = {clamp_to_int(x + k), clamp_to_int(y + 2), clamp_to_int(w - 2 * std::int64_t{k}),
                       clamp_to_int(h - 4)};
            s.groove = clamp_to_int(static_cast<std::int64_t>(s.track.y) + s.track.h / 2 + 1);
            s.travel = {s.track.x, s.track.w, 1, I};
        } else {
            s.track = {clamp_to_int(x + 2), clamp_to_int(y + k), clamp_to_int(w - 4),
                       clamp_to_int(h - 2 * std::int64_t{k})};
            s.groove = clamp_to_int(static_cast<std::int64_t>(s.track.x) + s.track.w / 2 + 1);
            s.travel = {add(s.track.y, s.track.h), s.track.h, -1, I};
        }
    } else if (form == 1) {
        const std::int64_t across = vertical ? w : h;
        // The travel is shortened at both ends by about the knob's radius. A height of 24 gives a
        // knob radius of 10 centred at 12, and a track 10 thick starting at 7.
        const std::int64_t hh = across / 2 - 2;
        const std::int64_t half = (across - 4) / 2;
        const std::int64_t q = (across - 4) / 4;
        s.radius2 = clamp_to_int(q);
        s.knob_radius = clamp_to_int(half);
        if (!vertical) {
            const std::int64_t yt = y + 2, xa = x + hh, w2 = w - 2 * hh;
            s.track = {clamp_to_int(xa), clamp_to_int(yt + q), clamp_to_int(w2), clamp_to_int(half)};
            s.knob_cross = clamp_to_int(yt + half);
            s.travel = {clamp_to_int(xa), clamp_to_int(w2), 1, I};
        } else {
            const std::int64_t xl = x + 2, ya = y + hh, h2 = h - 2 * hh;
            s.track = {clamp_to_int(xl + q), clamp_to_int(ya), clamp_to_int(half), clamp_to_int(h2)};
            s.knob_cross = clamp_to_int(xl + half);
            s.travel = {clamp_to_int(ya + h2), clamp_to_int(h2), -1, I};
        }
    }
    return s;
}

PixRect slider_knob(const SliderLayout& s, std::int64_t pos, bool vertical) {
    const std::int64_t c = s.travel.at(pos), half = s.k / 2;
    if (!vertical) return {clamp_to_int(c - half), s.track.y, s.k, s.track.h};
    return {s.track.x, clamp_to_int(c - half), s.track.w, s.k};
}

// Form 1 reverses the growth: from the right edge leftwards, or from the top down. Other forms
// grow from the left or from the bottom up.
BarLayout bar_layout(PixRect r, std::int32_t form, std::int32_t interval, bool vertical) {
    const std::int32_t I = std::max<std::int32_t>(interval, 1);
    BarLayout b;
    if (!vertical) b.travel = form == 1 ? Travel{add(r.x, r.w), r.w, -1, I} : Travel{r.x, r.w, 1, I};
    else b.travel = form == 1 ? Travel{r.y, r.h, 1, I} : Travel{add(r.y, r.h), r.h, -1, I};
    return b;
}

// A bar growing towards smaller coordinates has its far end at origin - b: y 0, height 100,
// interval 50 and position 20 fill y 60 to 100 from the bottom. The position is not limited here,
// so it must already lie within the interval.
PixRect bar_rect(PixRect r, std::int32_t form, std::int32_t interval, std::int64_t pos, bool vertical) {
    const Travel t = bar_layout(r, form, interval, vertical).travel;
    const int b = t.offset(pos);
    if (b <= 0) return {vertical ? r.x : t.origin, vertical ? t.origin : r.y, 0, 0};
    if (!vertical) return {form == 1 ? add(t.origin, -std::int64_t{b}) : r.x, r.y, b, r.h};
    return {r.x, form == 1 ? r.y : add(t.origin, -std::int64_t{b}), r.w, b};
}

}  // namespace zov
