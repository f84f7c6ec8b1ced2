// The object painter's arithmetic: the copy each kind gets, value mapping, ticks, drags, the round
// instruments' layout and the slider and bar geometry. No display needed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "ZovClasses/ObjGeometry.h"
#include "document/AppData.h"

namespace zov {
namespace {

// Value initialisation zeroes each field, so a test sets just the ones its rule reads and the rest
// cannot carry leftovers from an earlier case.
ObjectRecord object_of_kind(std::int32_t kind) {
    ObjectRecord o{};
    o.kind = kind;
    return o;
}

// ---- the adjusted copy ----

TEST(ObjCopy, IntervalAndEqualLimitsAreCorrectedPerKind) {
    // Equal limits would leave a value span of zero. For the kinds marked true the maximum is
    // raised by one, here 5 to 6, while the kinds marked false keep both limits as they are. The
    // interval is raised to 1 for each kind in the table.
    const struct {
        std::int32_t kind;
        bool limits_corrected;
    } cases[] = {{1, true},  {2, true},   {3, true},  {4, true},  {5, true},  {6, true},      {7, false},
                 {8, false}, {9, true},   {10, false}, {11, true}, {12, true}, {13, false},    {0, false},
                 {0x103, true} /* the kind's low byte decides */};
    for (const auto& c : cases) {
        ObjectRecord o = object_of_kind(c.kind);
        o.minimum_value = o.maximum_value = 5.0f;
        o.interval = 0;
        correct_for_painter(o);
        EXPECT_EQ(o.interval, 1) << c.kind;
        EXPECT_EQ(o.maximum_value, c.limits_corrected ? 6.0f : 5.0f) << c.kind;
    }
    // A negative interval is replaced by 1 rather than by its absolute value, so -40 does not
    // become 40. Limits that already differ are left alone even when the interval needed
    // correcting.
    ObjectRecord negative = object_of_kind(3);
    negative.interval = -40;
    negative.minimum_value = 0;
    negative.maximum_value = 10;
    correct_for_painter(negative);
    EXPECT_EQ(negative.interval, 1);
    EXPECT_EQ(negative.maximum_value, 10.0f);
}

TEST(ObjCopy, RectangleHandedToEachKind) {
    // Kinds 3 and 4 add a fixed inset to the frame width and the margins: 4 across and 2 down for
    // kind 3, the reverse for kind 4. With frame width 2 and margins 10 and 4, kind 3 starts at x
    // = 100 + 2 + 10 + 4 = 116 and keeps 200 - 2 * 16 = 168 pixels. Kinds 1 and 2 inset by the
    // frame width alone, so the margins of 9 have no effect. Kind 0x20B is decided by its low byte
    // 0x0B, which is 11.
    const PixRect r{100, 50, 200, 120};
    const struct {
        std::int32_t kind;
        int fw, mx, my;
        bool outer, inner;
        PixRect expected;
    } cases[] = {
        {1, 1, 0, 0, false, false, {101, 51, 198, 118}},
        {2, 3, 9, 9, false, false, {103, 53, 194, 114}},
        {3, 1, 0, 0, false, false, {105, 53, 190, 114}},
        {3, 2, 10, 4, false, false, {116, 58, 168, 104}},
        {4, 1, 0, 0, false, false, {103, 55, 194, 110}},
        {4, 2, 10, 4, false, false, {114, 60, 172, 100}},
        {5, 2, 0, 0, false, false, {102, 52, 196, 116}},
        {6, 1, 0, 0, false, false, {101, 51, 198, 118}},
        {7, 4, 0, 0, true, true, r},
        {10, 4, 0, 0, true, true, r},
        {11, 1, 0, 0, false, false, r},                   // frame width 1 without frames: the full rectangle
        {11, 1, 0, 0, false, true, {102, 52, 196, 116}},  // inner frame: inset by 2
        {12, 1, 0, 0, true, false, {101, 51, 198, 118}},  // outer frame: inset by the frame width
        {12, 3, 0, 0, false, false, {103, 53, 194, 114}},
        {13, 4, 0, 0, true, true, r},
        {0, 4, 0, 0, true, true, r},
        {0x20B, 1, 0, 0, false, true, {102, 52, 196, 116}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(painter_rect(c.kind, r, c.fw, c.mx, c.my, c.outer, c.inner), c.expected) << c.kind << " fw " << c.fw;
}

// ---- value mapping ----

TEST(ObjValues, ScaleStartAndPositionOnTheTravel) {
    // The start is interval * minimum / (maximum - minimum), the minimum expressed in scale units:
    // 1000 * 10 / (20 - 10) = 1000, and 100 * -50 / 100 = -50.
    EXPECT_EQ(scale_start_value(1000, 0.0f, 100.0f), 0);
    EXPECT_EQ(scale_start_value(100, -50.0f, 50.0f), -50);
    EXPECT_EQ(scale_start_value(1000, 10.0f, 20.0f), 1000);
    // Damaged limits give a start of 0 or the end of int, never a trap.
    EXPECT_EQ(scale_start_value(100, std::nanf(""), 1.0f), 0);
    EXPECT_EQ(scale_start_value(100, 1.0f, std::numeric_limits<float>::infinity()), 0);
    // Equal limits divide by zero here, and the infinite quotient is held at the largest int.
    EXPECT_EQ(scale_start_value(100, 1e30f, 1e30f), std::numeric_limits<std::int32_t>::max());

    // The position is the value less the start, limited to 0..interval: 200 - 100 gives 100, while
    // 400 - 100 = 300 is held at 200. The last two rows need 64-bit arithmetic, because the
    // difference between the two ends of the 32-bit range does not fit in 32 bits.
    const struct {
        std::int64_t v, start;
        std::int32_t interval;
        std::int64_t pos;
    } cases[] = {{50, 0, 100, 50},   {-3, 0, 100, 0},   {101, 0, 100, 100}, {200, 100, 200, 100},
                 {50, 100, 200, 0},  {400, 100, 200, 200}, {INT32_MIN, INT32_MAX, 5, 0}, {INT32_MAX, INT32_MIN, 5, 5}};
    for (const auto& c : cases) EXPECT_EQ(travel_position(c.v, c.start, c.interval), c.pos) << c.v;
}

TEST(ObjValues, DragValuesStayOnTheScale) {
    // The third argument counts scale units from the start and is limited to 0..interval before it
    // is added: 999 becomes 200, which gives 100 + 200 = 300.
    EXPECT_EQ(drag_value(100, 200, -7), 100);
    EXPECT_EQ(drag_value(100, 200, 50), 150);
    EXPECT_EQ(drag_value(100, 200, 999), 300);
    EXPECT_EQ(drag_value(INT32_MAX, 200, 100), INT32_MAX);  // never beyond a variable's range
}

TEST(ObjValues, TravelPositionsAndDistances) {
    // The fields are origin, length in pixels, direction and interval. Going back from a pixel
    // inverts the same ratio: (140 - 25) * 100 / 230 = 50.
    const Travel right{25, 230, 1, 100};
    EXPECT_EQ(right.at(50), 140);  // x + trunc(230 / 100 * 50)
    EXPECT_EQ(right.at(0), 25);
    EXPECT_EQ(right.at(100), 255);
    EXPECT_EQ(right.units_to(140), 50);
    EXPECT_EQ(right.units_to(20), -2);  // trunc toward zero; the drag rule limits it

    // With direction -1 the coordinates fall as the value rises, as on a vertical scale: 200 - 100
    // / 50 * 25 = 150. A pixel below the origin therefore gives negative units, (200 - 250) * 50 /
    // 100 = -25.
    const Travel up{200, 100, -1, 50};
    EXPECT_EQ(up.at(25), 150);
    EXPECT_EQ(up.units_to(150), 25);
    EXPECT_EQ(up.units_to(250), -25);

    // A travel of no length puts each position on its origin. The way back would divide by the
    // length, so it returns no value and a caller has to test the result before using it.
    const Travel none{10, 0, 1, 100};
    EXPECT_EQ(none.at(100), 10);
    EXPECT_FALSE(none.units_to(50).has_value());
}

// ---- drags ----

TEST(ObjDrag, RulesOfTheLinearKinds) {
    const PixRect r{100, 50, 200, 40};
    DragState s;
    s.held = true;
    // This press point lies inside all six hit rectangles below, so the outcome of each case
    // depends on the mouse coordinate and the active flag alone.
    s.press_x = 150;
    s.press_y = 60;
    // Instruments and bars reach 10 pixels past both ends of their travel, so the end values can
    // still be grabbed. The horizontal slider instead grows 10 pixels above and below and keeps
    // its own width. The limits are the first and last pixel of the hit rectangle along the axis:
    // 90 + 220 - 1 = 309.
    const struct {
        const char* name;
        DragRule rule;
        bool along_x;
        std::int64_t low, high;
        PixRect hit;
    } cases[] = {
        {"instrument h", instrument_horizontal_drag(r), true, 90, 309, {90, 50, 220, 40}},
        {"instrument v", instrument_vertical_drag(r), false, 40, 99, {100, 40, 200, 60}},
        {"slider h", slider_horizontal_drag(r), true, 100, 299, {100, 40, 200, 60}},
        {"slider v", slider_vertical_drag(r), false, 40, 99, {100, 40, 200, 60}},
        {"bar h", bar_horizontal_drag(r), true, 90, 309, {90, 50, 220, 40}},
        {"bar v", bar_vertical_drag(r), false, 40, 99, {100, 40, 200, 60}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rule.hit, c.hit) << c.name;
        EXPECT_EQ(c.rule.along_x, c.along_x) << c.name;
        EXPECT_EQ(c.rule.low, c.low) << c.name;
        EXPECT_EQ(c.rule.high, c.high) << c.name;
        // Each case starts from a fresh copy and sets the mouse along the rule's axis only. The
        // coordinate across the axis keeps its default, so a drag must not depend on it.
        DragState at = s;
        (c.along_x ? at.mouse_x : at.mouse_y) = static_cast<int>(c.low + 1);
        EXPECT_TRUE(drag_applies(c.rule, at, true)) << c.name;
        EXPECT_FALSE(drag_applies(c.rule, at, false)) << c.name << ": inactive";
        (c.along_x ? at.mouse_x : at.mouse_y) = static_cast<int>(c.low);
        EXPECT_FALSE(drag_applies(c.rule, at, true)) << c.name << ": strictly inside";
        (c.along_x ? at.mouse_x : at.mouse_y) = static_cast<int>(c.high);
        EXPECT_FALSE(drag_applies(c.rule, at, true)) << c.name << ": strictly inside";
    }
}

TEST(ObjDrag, ReleasedButtonOrPressElsewhereWritesNothing) {
    // After a release the document holds mouse (0, 0) and the old press position: an object near the
    // origin would otherwise take (0, 0) for a drag to its start.
    const PixRect r{5, 5, 200, 40};
    DragState released;
    released.press_x = 50;
    released.press_y = 20;
    // The widened hit area starts at x = 5 - 10 = -5, so both the press at 50 and a mouse at 0 lie
    // inside it. The held flag is the one condition left to reject this drag.
    released.held = false;
    EXPECT_FALSE(drag_applies(instrument_horizontal_drag(r), released, true));
    EXPECT_FALSE(drag_applies(bar_horizontal_drag(r), released, true));
    DragState outside = released;
    outside.held = true;
    // The hit area ends at x = 214. The mouse at 50 would qualify, so it is the press at 400 that
    // has to stop a drag begun on some other object.
    outside.press_x = 400;
    outside.mouse_x = 50;
    EXPECT_FALSE(drag_applies(instrument_horizontal_drag(r), outside, true));
}

TEST(ObjDrag, RoundScaleAngleToValue) {
    // The scale spans 270 degrees symmetric about straight up; centre (100, 100).
    const struct {
        const char* name;
        int px, py;
        std::int32_t rotation, angle, start, interval;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"straight up", 100, 50, 0, 270, 0, 1000, 500},
        {"straight up, even angle 90", 100, 50, 0, 90, -20, 41, -20 + 41 / 2},
        {"left", 50, 100, 0, 270, 0, 1000, 166},   // 45 degrees into the scale
        {"right", 150, 100, 0, 270, 0, 1000, 833},  // 225 degrees
        {"5 degrees past the end", 132, 138, 0, 270, 7, 100, 107},
        {"far past the end", 100, 150, 0, 270, 0, 100, std::nullopt},
        {"rotated by 90", 150, 100, 90, 270, 0, 1000, 500},
        // In the gap of a scale turned by 350 degrees: the angle was once taken as 45 degrees before
        // the start, which wrote a value below it.
        {"rotation 350, in the gap", 109, 149, 350, 270, 0, 270, std::nullopt},
    };
    // The angle runs clockwise from the start of the scale and the value is truncated: pointing
    // left is 45 of 270 degrees, so 1000 * 45 / 270 = 166. A point slightly past the end is held
    // at the end value, but one deep in the gap gives no value, so the variable keeps what it had.
    for (const auto& c : cases)
        EXPECT_EQ(round_drag_value(100, 100, c.px, c.py, c.rotation, c.angle, c.start, c.interval), c.expected)
            << c.name;
    // The grid includes the centre itself, where no direction exists, and the rotations cover
    // several turns either way. A point may be refused, but a value that is returned has to lie
    // within 10..110.
    for (int rotation : {-720, -350, 0, 350, 359, 720, 100000})
        for (int px = 0; px <= 200; px += 20)
            for (int py = 0; py <= 200; py += 20) {
                if (const auto v = round_drag_value(100, 100, px, py, rotation, 270, 10, 100)) {
                    EXPECT_TRUE(*v >= 10 && *v <= 110) << rotation << " " << px << " " << py;
                }
            }
}

// ---- ticks ----

std::vector<Tick> ticks_from(const char* text) {
    std::vector<Tick> t;
    // L stands for a long tick and s for a short one; other characters, here the dots, stand for a
    // step without a tick.
    for (const char* p = text; *p; ++p) t.push_back(*p == 'L' ? Tick::Long : *p == 's' ? Tick::Short : Tick::None);
    return t;
}

TEST(ObjTicks, SequencesOfLinearAndRoundScales) {
    // A scale of n steps has n + 1 ticks. Steps at a multiple of the period are long and the
    // form's pattern fills those between, so form 2 puts a short tick at the fifth step of each
    // ten. A form outside the table, on either side, leaves just the long ticks.
    const TickPatternTable& t = kTickPatternTable;
    const struct {
        const char* name;
        std::int32_t steps, form;
        int period;
        const char* expected;
    } cases[] = {
        {"10 steps: all long", 10, 0, linear_tick_period(10), "LLLLLLLLLLL"},
        {"20 steps, form 2", 20, 2, linear_tick_period(20), "L....s....L....s....L"},
        {"20 steps, form 0", 20, 0, linear_tick_period(20), "LsssssssssLsssssssssL"},
        {"12 steps, form 3", 12, 3, linear_tick_period(12), "L.s.s.s.s.L.s"},
        {"round, 5 steps, form 0", 5, 0, 10, "Lsssss"},
        {"round, 5 steps, form 1", 5, 1, 10, "L....."},
        {"round, 10 steps, form 7", 10, 7, 10, "L....s....L"},
        {"form beyond the table", 20, 57, 10, "L.........L.........L"},
        {"negative form", 10, -1, 10, "L.........L"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tick_sequence(c.steps, tick_pattern(t, c.form), c.period), ticks_from(c.expected)) << c.name;
    // Counts of zero, below zero or above the limit give an empty list. The check has to precede
    // the n + 1 sizing, which would overflow for the largest int; the limit itself is still
    // accepted.
    EXPECT_TRUE(tick_sequence(0, 0xF3FF, 10).empty());
    EXPECT_TRUE(tick_sequence(-4, 0xF3FF, 10).empty());
    EXPECT_TRUE(tick_sequence(std::numeric_limits<std::int32_t>::max(), 0xF3FF, 10).empty());
    EXPECT_EQ(tick_sequence(kMaxScaleSteps, 0, 10).size(), static_cast<std::size_t>(kMaxScaleSteps) + 1);
}

TEST(ObjTicks, PositionsAndLabelValues) {
    EXPECT_EQ(step_coordinate(25, 230, 1, 5, 10), 140);
    EXPECT_EQ(step_coordinate(25, 230, 1, 10, 10), 255);
    EXPECT_EQ(step_coordinate(300, 200, -1, 3, 10), 240);
    EXPECT_EQ(step_coordinate(10, 100, 1, 1, 3), 43);  // trunc(10 + 33.33)
    // Zero steps return the origin instead of dividing by the step count; the value mapping
    // likewise falls back to the minimum.
    EXPECT_EQ(step_coordinate(10, 100, 1, 1, 0), 10);
    // The fraction of the length is subtracted from the base: 200 - 0.25 * 80 = 180. A negative
    // fraction moves past the base to 204.
    EXPECT_EQ(measured_back(200, 0.25f, 80), 180);
    EXPECT_EQ(measured_back(200, -0.05f, 80), 204);
    EXPECT_DOUBLE_EQ(step_value(0.0f, 100.0f, 3, 10), 30.0);
    EXPECT_DOUBLE_EQ(step_value(-1.0f, 1.0f, 4, 4), 1.0);
    EXPECT_DOUBLE_EQ(step_value(7.0f, 8.0f, 2, 0), 7.0);
}

TEST(ObjTicks, LabelOriginInItsThreePixelRectangle) {
    // The whole sum is truncated, not the half alone: 100 + 1.5 - 10 = 91.5 becomes 91, whereas
    // truncating (3 - 20) / 2 first would give 92. CentreBottom puts the text's lower edge on the
    // rectangle's, 50 + 3 - 10 = 43, and RightCentre does the same with the right edges, 100 + 3 -
    // 20 = 83.
    const struct {
        PixRect r;
        int tw, th;
        LabelAlign align;
        PixPoint at;
    } cases[] = {
        {{100, 50, 3, 3}, 20, 10, LabelAlign::CentreBottom, {91, 43}},
        {{100, 50, 3, 3}, 21, 10, LabelAlign::CentreBottom, {91, 43}},
        {{100, 50, 3, 3}, 20, 10, LabelAlign::RightCentre, {83, 46}},
        {{100, 50, 3, 3}, 20, 11, LabelAlign::RightCentre, {83, 46}},
        {{-5, -5, 3, 3}, 20, 10, LabelAlign::CentreBottom, {-13, -12}},  // halves truncate toward zero
    };
    for (const auto& c : cases) EXPECT_EQ(label_origin(c.r, c.tw, c.th, c.align), c.at) << c.tw << " " << c.th;
}

TEST(ObjTicks, LabelFormatsFromFilesAreChecked) {
    // The value is passed as one double, so exactly one floating conversion is accepted. %d and %s
    // would read it as another type, %n would write through it, and a second %f would read an
    // argument that is not there. A doubled percent sign counts as plain text, and a width of
    // three digits is refused.
    const struct {
        const char* format;
        double value;
        const char* shown;  // nullptr: no labels
    } cases[] = {
        {"%3.0f", 50.0, " 50"},
        {"%5.1f bar", -2.25, " -2.2 bar"},
        {"%.0f%%", 75.0, "75%"},
        {"%d", 5.0, nullptr},
        {"%s", 5.0, nullptr},
        {"%n%f", 5.0, nullptr},
        {"%f%f", 5.0, nullptr},
        {"%123f", 5.0, nullptr},
        {"", 5.0, nullptr},
    };
    for (const auto& c : cases) {
        const auto f = label_format(c.format);
        if (!c.shown) {
            EXPECT_FALSE(f.has_value()) << c.format;
            continue;
        }
        ASSERT_TRUE(f.has_value()) << c.format;
        EXPECT_EQ(format_number(*f, c.value), c.shown) << c.format;
    }
    // The widest accepted format on the largest float stays a bounded text.
    const auto wide = label_format("%99.99f");
    // The largest float has 39 digits before the point, so with the point and 99 decimals the text
    // is 139 characters long. That already exceeds the width of 99, so no padding is added.
    ASSERT_TRUE(wide.has_value());
    EXPECT_LT(format_number(*wide, 3.4e38).size(), 200u);
}

// ---- linear instruments ----

TEST(ObjInstrument, HorizontalPointerAtFifty) {
    ScaleDefinition s{};
    s.pointer_start = 0.1f;
    s.pointer_end = 0.9f;
    s.pointer_width = 0.025f;
    const PixRect r{25, 23, 230, 74};
    // The cross axis is measured upwards from the lower edge, 23 + 74 = 97. Pointer start and end
    // are fractions of the height, truncated: 7.4 gives 7 and 66.6 gives 66. The width comes to
    // 0.71875 pixels, so the inner line offset falls to 0 while the outer one stays at 1.
    const LinearInstrument li = horizontal_instrument(r, s, 100, 0.0f, 100.0f);
    EXPECT_EQ(li.start, 0);
    EXPECT_EQ(li.travel.at(travel_position(50, li.start, 100)), 25 + 115);
    EXPECT_EQ(li.cross_base, 97);
    EXPECT_EQ(li.pointer.base, 97 - 7);
    EXPECT_EQ(li.pointer.tip, 97 - 66);
    EXPECT_FLOAT_EQ(li.pointer_width, 230 * 0.125f * 0.025f);
    EXPECT_EQ(li.pointer.a, 0);
    EXPECT_EQ(li.pointer.d, 1);
}

TEST(ObjInstrument, VerticalScaleArea) {
    ScaleDefinition s{};
    s.pointer_start = 0.0f;
    s.pointer_end = 0.5f;
    s.pointer_width = 0.5f;
    const PixRect r{10, 20, 60, 200};
    // The area loses 5 pixels left and right and 8 at top and bottom. The 0x400 bit must not count
    // towards that 8, or the height would collapse.
    EXPECT_EQ(vertical_scale_area(r, 0x400 | 8), (PixRect{15, 28, 50, 184}));
    // Travel starts at the bottom of the reduced area, 28 + 184 = 212, and runs up: 100 of 200
    // units is 92 pixels. The pointer is measured leftwards from the right edge 65, so an end of
    // 0.5 gives 65 - 25 = 40.
    const LinearInstrument li = vertical_instrument(r, 8, s, 200, -10.0f, 10.0f);
    EXPECT_EQ(li.start, -100);
    EXPECT_EQ(li.travel.origin, 212);
    EXPECT_EQ(li.travel.at(100), 212 - 92);
    EXPECT_EQ(li.cross_base, 65);
    EXPECT_EQ(li.pointer.base, 65);
    EXPECT_EQ(li.pointer.tip, 40);
    EXPECT_EQ(li.pointer.a, 3);  // 50 * 0.125 * 0.5
    EXPECT_EQ(li.pointer.d, 6);
}

TEST(ObjInstrument, PointerLines) {
    // The five lines stand at the position and at offsets of 2 and 4 on both sides of it. The
    // middle one reaches the tip at 30 and the others stop at 33 and 35, which makes the point.
    const PointerShape p{90, 30, 2, 4};
    const std::vector<Segment> filled = {
        {{46, 90}, {46, 35}}, {{48, 90}, {48, 33}}, {{50, 90}, {50, 30}}, {{52, 90}, {52, 33}}, {{54, 90}, {54, 35}}};
    EXPECT_EQ(linear_pointer(p, 50, false, false), filled);
    // The outline keeps the two outer lines at full length, shortens the inner three to the point
    // and closes the base with a sixth line.
    const std::vector<Segment> outline = {{{46, 90}, {46, 35}}, {{48, 36}, {48, 33}}, {{50, 36}, {50, 30}},
                                          {{52, 36}, {52, 33}}, {{54, 90}, {54, 35}}, {{54, 90}, {46, 90}}};
    EXPECT_EQ(linear_pointer(p, 50, true, false), outline);
    // The axes are swapped, but the closing line also runs from the lower to the higher
    // coordinate, opposite to the horizontal case, so exchanging x and y is not enough to derive
    // one list from the other.
    const std::vector<Segment> vertical_outline = {{{90, 46}, {35, 46}}, {{36, 48}, {33, 48}}, {{36, 50}, {30, 50}},
                                                   {{36, 52}, {33, 52}}, {{90, 54}, {35, 54}}, {{90, 46}, {90, 54}}};
    EXPECT_EQ(linear_pointer(p, 50, true, true), vertical_outline);
}

// ---- round instruments ----

TEST(ObjRound, RadiusAndCentre) {
    ScaleDefinition s{};
    // The drawn face is ten degrees wider than the scale and centred on 90, which is straight up.
    // An angle of 270 gives 280, from 90 - 140 = -50 to 230; 355 would give 365 and is held at
    // 360.
    const struct {
        std::int32_t angle;
        int radius_adjust, hadj, vadj;
        int span, start, end, radius, cx, cy;
    } cases[] = {
        // W > 179: R = trunc(176 / (1 - cos(135 deg))) = 103 > 92, so (184 - 8) / 2 = 88;
        // t = trunc(88 * (1 - cos(45 deg))) = 25; cy = -8 + 92 + 57 / 2.
        {270, 0, 0, 0, 280, -50, 230, 88, 100, 112},
        {270, 5, 3, -4, 280, -50, 230, 93, 103, 109},  // t = trunc(93 * 0.2927) = 27
        // W <= 179: R = trunc(88 / cos(45 deg)) = 124; cy = -8 + 92 + 156 / 2.
        {90, 0, 0, 0, 100, 40, 140, 124, 100, 162},
        {355, 0, 0, 0, 360, -90, 270, 88, 100, 100},  // span held at a full turn
    };
    for (const auto& c : cases) {
        s.radius_adjust = c.radius_adjust;
        s.horizontal_adjust = c.hadj;
        s.vertical_adjust = c.vadj;
        const RoundLayout l = round_layout({0, 0, 200, 200}, c.angle, s);
        EXPECT_EQ(l.span, c.span) << c.angle;
        EXPECT_EQ(l.start, c.start) << c.angle;
        EXPECT_EQ(l.end, c.end) << c.angle;
        EXPECT_EQ(l.radius, c.radius) << c.angle;
        EXPECT_EQ(l.cx, c.cx) << c.angle;
        EXPECT_EQ(l.cy, c.cy) << c.angle;
    }
    // Degenerate objects and angles give a layout without a usable radius, not a trap.
    for (std::int32_t angle : {0, -90, 179, 180, 720, std::numeric_limits<std::int32_t>::max(),
                               std::numeric_limits<std::int32_t>::min()}) {
        // The adjustments left in s come from the last row above and are all zero. A row with a
        // positive radius adjustment placed last would add to the radius here and could defeat the
        // check.
        const RoundLayout l = round_layout({0, 0, 0, 0}, angle, s);
        EXPECT_LT(l.radius, 1) << angle;
    }
}

TEST(ObjRound, FaceShapes) {
    // W <= 169, tail above the centre (b >= 0): pie from start to end, rectangle up to the chord.
    RoundFace f = round_face(100, 10, 90, 50);
    EXPECT_DOUBLE_EQ(f.pie_start, 40);
    EXPECT_DOUBLE_EQ(f.pie_end, 140);
    // Coordinates are relative to the centre with y growing downwards. For 50 degrees c is 64 and
    // s is 76, so the rectangle is 152 wide and runs from y = -64 to the centre.
    const int c = trunc_to_int(std::cos(50 * 0.01745f) * 100.0f), s = trunc_to_int(std::sin(50 * 0.01745f) * 100.0f);
    EXPECT_EQ(f.rect, (PixRect{-s, -c, 2 * s, c}));
    // W <= 169, tail below the centre: the rectangle reaches down to it.
    f = round_face(100, -5, 90, 50);
    EXPECT_EQ(f.rect, (PixRect{-s, -c, 2 * s, c + 5}));
    // W > 169 with the tail at or beyond the chord: the whole sweep and the triangle below the chord.
    f = round_face(100, 0, 270, 140);
    // At 140 degrees the chord lies below the centre: c2 is -76 and s2 is 64. The rectangle starts
    // at y = 0 and takes -c2 as a positive height of 76.
    const int c2 = trunc_to_int(std::cos(140 * 0.01745f) * 100.0f), s2 = trunc_to_int(std::sin(140 * 0.01745f) * 100.0f);
    EXPECT_LT(c2, 0);
    EXPECT_DOUBLE_EQ(f.pie_start, -50);
    EXPECT_DOUBLE_EQ(f.pie_end, 230);
    EXPECT_EQ(f.rect, (PixRect{-s2, 0, 2 * s2, -c2}));
    // W > 169 with the tail nearer the centre than the chord: the pie is cut where the tail line
    // meets the circle.
    f = round_face(100, -90, 270, 140);
    // The cut angle is 25 degrees after truncation, so the pie runs from -65 to 245. The half
    // width is 42 and the height is the tail's distance of 90.
    const int g = trunc_to_int(std::acos(0.9) / 0.01745);
    EXPECT_DOUBLE_EQ(f.pie_start, g - 90);
    EXPECT_DOUBLE_EQ(f.pie_end, 270 - g);
    const int s3 = trunc_to_int(std::sin((180 - g) * 0.01745f) * 100.0f);
    EXPECT_EQ(f.rect, (PixRect{-s3, 0, 2 * s3, 90}));
    // A radius of 0 gives no NaN coordinates.
    f = round_face(0, -5, 270, 140);
    EXPECT_FALSE(std::isnan(f.pie_start));
}

TEST(ObjRound, ArcSweepsStayWithinOneTurn) {
    const struct {
        double start, end, from, to;
    } cases[] = {
        {-50, 230, -50, 230},   {40, 140, 40, 140},     {-90, 270, 0, 360},
        {725, 755, 5, 35},      {-1e9, 1e9, 0, 360},    {1e9 + 90, 1e9 + 100, std::fmod(1e9 + 90, 360), std::fmod(1e9 + 90, 360) + 10},
        {100, 40, 100, 40},
    };
    for (const auto& c : cases) {
        // Whole turns are removed from the start and the sweep keeps its length: 725..755 becomes
        // 5..35, and the row at 1e9 + 90 becomes 10..20. A span of a full turn or more becomes
        // 0..360. An end before the start is passed on unchanged.
        const ArcSweep a = arc_sweep(c.start, c.end);
        EXPECT_DOUBLE_EQ(a.start, c.from) << c.start << " " << c.end;
        EXPECT_DOUBLE_EQ(a.end, c.to) << c.start << " " << c.end;
    }
    const ArcSweep nan = arc_sweep(std::nan(""), 10);
    // Equal ends mean an empty arc. NaN never compares equal to itself, so this also proves that
    // both results are ordinary numbers.
    EXPECT_EQ(nan.start, nan.end);
}

TEST(ObjRound, PointerDirection) {
    // The direction is rotation - angle / 2 + angle * position / interval, clockwise from straight
    // up. The last row gives 30 - 135 + 270 = 165.
    EXPECT_DOUBLE_EQ(round_pointer_degrees(0, 270, 50, 100), 0.0);
    EXPECT_DOUBLE_EQ(round_pointer_degrees(0, 270, 0, 100), -135.0);
    EXPECT_DOUBLE_EQ(round_pointer_degrees(30, 270, 100, 100), 165.0);
    EXPECT_EQ(round_point(100, 100, 0.0, 50), (PixPoint{100, 50}));
    EXPECT_EQ(round_point(100, 100, 90.0, 50), (PixPoint{149, 99}));  // 0.01745 is a little short of pi / 180
    EXPECT_EQ(round_point(100, 100, 180.0, 50), (PixPoint{100, 149}));
}

// ---- sliders and bars ----

TEST(ObjSlider, FormOneTrackAndKnob) {
    // Width 300 without a knob picture: k = 10, the track runs from x + 10 over 280 pixels.
    const PixRect r{11, 11, 300, 38};
    const SliderLayout s = slider_layout(r, 0, 300 / 30, 200, false);
    ASSERT_TRUE(s.drawn);
    EXPECT_EQ(s.track, (PixRect{21, 13, 280, 34}));
    EXPECT_EQ(s.groove, 13 + 17 + 1);
    // Offset 100, interval 200: 200 at the middle, 50 at the start, 400 at the end.
    EXPECT_EQ(s.travel.at(travel_position(200, 100, 200)), 21 + 140);
    EXPECT_EQ(s.travel.at(travel_position(50, 100, 200)), 21);
    EXPECT_EQ(s.travel.at(travel_position(400, 100, 200)), 301);
    // The knob is centred on the travel position: 100 of 200 units lies at 21 + 140 = 161, and
    // half of its width of 10 is taken off to give 156.
    EXPECT_EQ(slider_knob(s, 100, false), (PixRect{156, 13, 10, 34}));
    // A drag left of the track writes the offset, beyond its end offset + interval.
    EXPECT_EQ(drag_value(100, 200, *s.travel.units_to(5)), 100);
    // Pixel 310 lies beyond the track and converts to 206 units. The travel itself does not limit
    // this; drag_value holds it at 200 before adding the offset.
    EXPECT_EQ(drag_value(100, 200, *s.travel.units_to(310)), 300);
    EXPECT_EQ(drag_value(100, 200, *s.travel.units_to(91)), 150);

    // Narrower than 30 pixels: k = 0, the knob is only its outline.
    const SliderLayout narrow = slider_layout({0, 0, 29, 20}, 0, 29 / 30, 10, false);
    EXPECT_EQ(slider_knob(narrow, 5, false).w, 0);

    const SliderLayout vertical = slider_layout({10, 20, 40, 300}, 0, 10, 100, true);
    EXPECT_EQ(vertical.track, (PixRect{12, 30, 36, 280}));
    EXPECT_EQ(vertical.groove, 12 + 18 + 1);
    EXPECT_EQ(vertical.travel.at(0), 310);
    // Position 50 of 100 is 310 - 140 = 170, and the knob of height 10 is centred there, so its
    // top edge is at 165.
    EXPECT_EQ(slider_knob(vertical, 50, true), (PixRect{12, 165, 36, 10}));
}

TEST(ObjSlider, FormTwoAndOtherForms) {
    // The form argument counts from zero, so 1 selects form two. Its round knob of radius 10 needs
    // 10 pixels free at each end, which leaves 200 - 20 = 180 of travel, and the track of height
    // 10 is centred on y = 12.
    const SliderLayout h = slider_layout({0, 0, 200, 24}, 1, 0, 100, false);
    ASSERT_TRUE(h.drawn);
    EXPECT_EQ(h.travel.origin, 10);
    EXPECT_EQ(h.travel.length, 180);
    EXPECT_EQ(h.track, (PixRect{10, 7, 180, 10}));
    EXPECT_EQ(h.radius2, 5);
    EXPECT_EQ(h.knob_radius, 10);
    EXPECT_EQ(h.knob_cross, 12);
    const SliderLayout v = slider_layout({0, 0, 24, 200}, 1, 0, 100, true);
    EXPECT_EQ(v.track, (PixRect{7, 10, 10, 180}));
    EXPECT_EQ(v.travel.origin, 190);
    EXPECT_EQ(v.knob_cross, 12);
    // Form values other than 0 and 1 leave the layout undrawn, so a caller must test that flag
    // before using the other fields.
    EXPECT_FALSE(slider_layout({0, 0, 200, 24}, 2, 0, 100, false).drawn);
    EXPECT_FALSE(slider_layout({0, 0, 200, 24}, -1, 0, 100, false).drawn);
}

TEST(ObjBar, FilledPartByFormAndAxis) {
    const PixRect r{10, 10, 200, 30};
    // The filled length is the position's share of the bar: 30 of 100 over 200 pixels is 60. Form
    // 1 is anchored at the right edge, so it starts at 210 - 60 = 150.
    const struct {
        std::int32_t form;
        bool vertical;
        std::int64_t pos;
        PixRect expected;
    } cases[] = {
        {0, false, 30, {10, 10, 60, 30}},
        {1, false, 30, {150, 10, 60, 30}},
        {1, false, 100, r},
        {2, false, 30, {10, 10, 60, 30}},  // other forms grow from the left
    };
    for (const auto& c : cases)
        EXPECT_EQ(bar_rect(r, c.form, 100, c.pos, c.vertical), c.expected) << c.form << " " << c.vertical;
    EXPECT_EQ(bar_rect(r, 1, 100, 0, false).w, 0);
    const PixRect rv{10, 10, 30, 40};
    EXPECT_EQ(bar_rect(rv, 0, 20, 5, true), (PixRect{10, 40, 30, 10}));  // grows from the bottom
    EXPECT_EQ(bar_rect(rv, 1, 20, 5, true), (PixRect{10, 10, 30, 10}));  // hangs from the top
    // Drags: form 1 measures from the right, other forms from the left; vertical form 1 from the top.
    EXPECT_EQ(bar_layout(r, 1, 100, false).travel.units_to(150), 30);
    EXPECT_EQ(bar_layout(r, 0, 100, false).travel.units_to(70), 30);
    EXPECT_EQ(bar_layout(rv, 1, 20, true).travel.units_to(20), 5);
    EXPECT_EQ(bar_layout(rv, 0, 20, true).travel.units_to(40), 5);
}

}  // namespace
}  // namespace zov
