// The painters' arithmetic and text rules, without a display.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>
#include <memory>
#include <string>

#include "ZovClasses/FloatFormat.h"
#include "ZovClasses/KeyText.h"
#include "ZovClasses/NumberFormat.h"
#include "ZovClasses/PaintGeometry.h"
#include "ZovClasses/PlotFile.h"
#include "ZovClasses/SevenSegment.h"
#include "sharedblock/SharedBlock.h"
#include "ZovClasses/TerminalText.h"
#include "document/ModeBits.h"

namespace zov {
namespace {

// ---- numbers ----

TEST(PaintNumbers, TruncationAndRadians) {
    // The fraction is cut toward zero, so -2.9 gives -2 and -0.5 gives 0, where rounding down
    // would give -3 and -1. Values beyond int, such as 1e12, end at the nearer limit, because a
    // plain cast of them has no defined result in C++.
    const struct {
        double in;
        int out;
    } cases[] = {{2.9, 2}, {-2.9, -2}, {0.0, 0}, {-0.5, 0}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
    for (const auto& c : cases) EXPECT_EQ(trunc_to_int(c.in), c.out) << c.in;
    // NaN is neither below nor above a limit, so range checks alone would let it through; it needs
    // an answer of its own, and that is 0.
    EXPECT_EQ(trunc_to_int(std::nan("")), 0);
    // The factor is the shortened 0.01745, not pi / 180: 90 degrees become 1.5705 instead of
    // 1.5708, and a more exact factor fails here.
    EXPECT_FLOAT_EQ(deg_to_rad(90.0f), 90.0f * 0.01745f);
    // The radius is an eighth of the shorter side: 50 / 8 = 6.25, and 20 / 8 = 2.5 although the
    // height is 43.
    EXPECT_DOUBLE_EQ(corner_radius(100, 50), 6.25);
    EXPECT_DOUBLE_EQ(corner_radius(20, 43), 2.5);
}

TEST(PaintNumbers, CoordinatesForTheToolkitStayBounded) {
    EXPECT_EQ(sane_rect({1, -2, 300, 400}), (PixRect{1, -2, 300, 400}));
    // Edges held in range: x from -L to -1 (INT32_MIN + INT32_MAX), y from L to L (both beyond it).
    EXPECT_EQ(sane_rect({INT32_MIN, INT32_MAX, INT32_MAX, -5}),
              (PixRect{-kCoordinateLimit, kCoordinateLimit, kCoordinateLimit - 1, 0}));
    // Both edges are held, not the position alone: the left edge moves from -L - 10 to -L while
    // the right one stays at -L + 10, so the width shrinks from 20 to 10.
    EXPECT_EQ(sane_rect({-kCoordinateLimit - 10, 0, 20, 30}), (PixRect{-kCoordinateLimit, 0, 10, 30}));
    EXPECT_EQ(sane_point({kCoordinateLimit + 1, -kCoordinateLimit - 1}), (PixPoint{kCoordinateLimit, -kCoordinateLimit}));
    // A plain narrowing would keep the low 32 bits of 2^40, which are 0, and turn a far coordinate
    // into the origin.
    EXPECT_EQ(clamp_to_int(std::int64_t{1} << 40), INT32_MAX);
    EXPECT_DOUBLE_EQ(corner_radius(-80, 40), 0.0);
}

// ---- bevels and frames ----

TEST(PaintGeometry, RaisedBevelLinesInDrawingOrder) {
    // The light lines end at x + w = 110 and y + h = 70, one past the last pixel, while the outer
    // dark lines lie on the last ones, 69 and 109. The second line of each side lies one pixel
    // further in and is shorter at both ends.
    const auto lines = raised_bevel_lines({10, 20, 100, 50}, 2);
    const std::vector<BevelLine> expected = {
        {{12, 20}, {110, 20}, Shade::Light}, {{13, 21}, {109, 21}, Shade::Light},  // top
        {{10, 22}, {10, 70}, Shade::Light},  {{11, 23}, {11, 69}, Shade::Light},   // left
        {{11, 69}, {109, 69}, Shade::Dark},  {{12, 68}, {108, 68}, Shade::Dark},   // bottom
        {{109, 21}, {109, 69}, Shade::Dark}, {{108, 22}, {108, 68}, Shade::Dark},  // right
    };
    // The order counts as much as the lines: (109, 21) and (11, 69) each end a light line and
    // start a dark one, so the line drawn later decides the colour there.
    EXPECT_EQ(lines, expected);
}

// This is not the raised bevel with its shades swapped: the dark lines run on to 20 and 10, while
// the light ones stop at x 17 and y 7, two before the last pixels 19 and 9.
TEST(PaintGeometry, SunkenBevelLinesInDrawingOrder) {
    const auto lines = sunken_bevel_lines({0, 0, 20, 10}, 1);
    const std::vector<BevelLine> expected = {
        {{1, 0}, {20, 0}, Shade::Dark},
        {{0, 1}, {0, 10}, Shade::Dark},
        {{1, 9}, {17, 9}, Shade::Light},
        {{19, 1}, {19, 7}, Shade::Light},
    };
    EXPECT_EQ(lines, expected);
    // Width 0 gives no lines at all. Width 16 below gives 4 * 16 = 64 lines although the rectangle
    // is only 10 high, so the width is not cut to the size.
    EXPECT_TRUE(sunken_bevel_lines({0, 0, 20, 10}, 0).empty());
    EXPECT_EQ(raised_bevel_lines({0, 0, 20, 10}, 16).size(), 64u);
}

TEST(PaintGeometry, OuterFrameStroke) {
    const PixRect r{10, 20, 100, 50};
    // A stroke is centred on its path, so the path moves inwards as the width grows, by (b - 1) /
    // 2 in integers: 0 for 1, 1 for 4, 2 for 5 and 7 for 16. The size loses twice that, so 100
    // becomes 86 at width 16.
    const struct {
        const char* what;
        int b;
        bool round, inner, bevel;
        FrameStroke out;
    } cases[] = {
        {"width 1", 1, false, false, false, {r, 1}},
        {"width 4 inset by one", 4, false, false, false, {{11, 21, 98, 48}, 4}},
        {"width 5 inset by two", 5, false, false, false, {{12, 22, 96, 46}, 5}},
        {"width 16", 16, false, false, false, {{17, 27, 86, 36}, 16}},
        {"bevel makes it thin", 5, false, false, true, {r, 1}},
        {"inner frame makes it thin", 5, false, true, false, {r, 1}},
        {"round with bevel keeps its width", 5, true, false, true, {{12, 22, 96, 46}, 5}},
        {"round with inner frame is thin", 5, true, true, false, {r, 1}},
    };
    // A bevel or an inner frame brings the stroke down to width 1 on the element's own rectangle.
    // Round corners cancel this for the bevel but not for the inner frame, so the two conditions
    // cannot be merged.
    for (const auto& c : cases) EXPECT_EQ(outer_frame_stroke(r, c.b, c.round, c.inner, c.bevel), c.out) << c.what;
    EXPECT_EQ(inner_frame_rect(r, 3), (PixRect{13, 23, 94, 44}));
}

TEST(PaintGeometry, PicturePlacement) {
    const PixRect r{100, 200, 80, 60};
    // The zoom counts in tenths: 16 x 10 at zoom 15 becomes 24 x 15, centred in 80 x 60 at offsets
    // 28 and 22 (45 / 2, cut). An axis without adjust is filled instead: it starts "inner" pixels
    // in and is 2 * b shorter than the element, so b 2 with inner 0 gives x 100 and width 76.
    const struct {
        const char* what;
        int pw, ph, zoom, b, inner;
        bool xa, ya;
        PixRect out;
    } cases[] = {
        {"both adjust: zoomed and centred", 16, 10, 15, 2, 2, true, true, {100 + 28, 200 + 22, 24, 15}},
        {"x adjust only", 16, 10, 10, 2, 2, true, false, {100 + 32, 202, 16, 56}},
        {"y adjust only", 16, 10, 10, 2, 0, false, true, {100, 200 + 25, 76, 10}},
        {"neither: the frame's inside", 16, 10, 10, 3, 3, false, false, {103, 203, 74, 54}},
        {"zoom truncates: 7 * 13 / 10", 7, 7, 13, 1, 0, true, true, {100 + 35, 200 + 25, 9, 9}},
        {"larger than the element centres negative", 200, 100, 10, 1, 0, true, true, {100 - 60, 200 - 20, 200, 100}},
        {"zoom 0 draws nothing", 16, 10, 0, 1, 0, true, true, {140, 230, 0, 0}},
    };
    // An oversized picture is not cut to the element: (80 - 200) / 2 = -60 puts its left edge
    // outside. Zoom 0 leaves an empty rectangle at the element's centre.
    for (const auto& c : cases)
        EXPECT_EQ(picture_rect(c.pw, c.ph, c.zoom, c.b, c.inner, c.xa, c.ya, r), c.out) << c.what;
}

TEST(PaintGeometry, SelectionHandles) {
    // First the corners clockwise from the top left, then the middles of the top, right, bottom
    // and left side. Each position lies 4 pixels left of and above its point: the top middle is 10
    // + 50 - 4 = 56 and 20 - 4 = 16. Callers that index the array depend on this order.
    const std::array<PixPoint, 8> expected = {
        {{6, 16}, {106, 16}, {106, 66}, {6, 66}, {56, 16}, {106, 41}, {56, 66}, {6, 41}}};
    EXPECT_EQ(selection_handles({10, 20, 100, 50}), expected);
    // Odd sizes take integer halves.
    EXPECT_EQ(selection_handles({0, 0, 7, 5})[4], (PixPoint{-1, -4}));
    // The right middle: x is 7 - 4 = 3, and y is 5 / 2 = 2, less 4, which gives -2.
    EXPECT_EQ(selection_handles({0, 0, 7, 5})[5], (PixPoint{3, -2}));
}

// ---- number formats from data files ----

TEST(NumberFormat, AcceptedIntegerFormats) {
    // A width is a minimum, so "%2d" shows 12345 in full, and the sign counts towards it: "%05d"
    // turns -42 into "-0042". "%X" shows the 32-bit pattern of a negative value, so -1 has eight
    // digits. "%%" is text and does not count as a conversion.
    const struct {
        const char* format;
        std::int32_t value;
        const char* out;
    } cases[] = {
        {"%04d", 42, "0042"},
        {"%d", -7, "-7"},
        {"%5d", -42, "  -42"},
        {"%05d", -42, "-0042"},
        {"T=%3d C", 5, "T=  5 C"},
        {"%X", 255, "FF"},
        {"%08X", -1, "FFFFFFFF"},
        {"%d%%", 50, "50%"},
        {"100%% %d", 3, "100% 3"},
        {"%d", INT32_MIN, "-2147483648"},
        {"%2d", 12345, "12345"},
        {"%99d", 1, nullptr},  // checked below for its length
    };
    for (const auto& c : cases) {
        const auto out = format_integer(c.format, c.value);
        // A refused format returns an empty optional, so this has to stop the test before the
        // result is dereferenced.
        ASSERT_TRUE(out) << c.format;
        if (c.out) EXPECT_EQ(*out, c.out) << c.format;
        else EXPECT_EQ(out->size(), 99u);
    }
}

TEST(NumberFormat, AcceptedFloatFormats) {
    // 2.5 and 21.25 are exact in binary, so their ties go to the even digit and give "2" and
    // "21.2". 0.05 is stored slightly above its value and becomes "0.1". Negative zero keeps its
    // sign, and infinity is padded with blanks to the width.
    const struct {
        const char* format;
        double value;
        const char* out;
    } cases[] = {
        {"%6.2f", 3.14159, "  3.14"},
        {"%06.2f", -3.14159, "-03.14"},
        {"%f", 1.5, "1.500000"},
        {"%.0f", 2.5, "2"},
        {"%.1f", 0.05, "0.1"},
        {"T=%5.1f%%", 21.25, "T= 21.2%"},
        {"%5.1f", -0.0, " -0.0"},
        {"%7.2f", std::numeric_limits<double>::infinity(), "    inf"},
    };
    for (const auto& c : cases) {
        const auto out = format_float(c.format, c.value);
        ASSERT_TRUE(out) << c.format;
        EXPECT_EQ(*out, c.out) << c.format;
    }
    // The precision is limited by the format rules, but the length of the number is not: 1e300 has
    // 301 digits before the point, and the point and two decimals make 304. A small fixed buffer
    // would cut this.
    const auto huge = format_float("%.2f", 1e300);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->size(), 304u);
}

TEST(NumberFormat, RejectedFormatsAreNotFormatted) {
    // Exactly one plain %d or %X is allowed, since printf with conversions that do not match its
    // arguments is undefined. Flags other than 0, length letters, a precision, the lower-case x
    // and a lone percent sign at the end are refused too. "%100d" is just past the widest accepted
    // width, 99.
    const char* integer_rejects[] = {
        "",        "no conversion", "%s",       "%s%s%n",  "%d%d",    "%d %X", "%n",     "%ld",
        "%-5d",    "%+d",           "% d",      "%*d",     "%100d",   "%x",    "%i",     "%u",
        "%5.2d",   "%f",            "%",        "abc%",    "%08",     "%c",    "%p",     "%d%",
    };
    for (const char* f : integer_rejects) EXPECT_FALSE(format_integer(f, 1)) << f;
    // For floats %f is the one accepted conversion, and neither width nor precision may reach
    // three digits. "%6.2lf" is refused for its length letter, even though printf itself would
    // take it.
    const char* float_rejects[] = {"%d", "%X", "%e", "%g", "%6.100f", "%100.2f", "%6.2lf", "%f%f", "%.f%", "%s"};
    for (const char* f : float_rejects) EXPECT_FALSE(format_float(f, 1.0)) << f;
}

TEST(NumberFormat, LeadingNumberAsStrtolReadsIt) {
    // The consumed count includes leading blanks and the sign, so "  12x" gives 4. Without a digit
    // nothing is consumed, not even the minus of "- 1". A number too large ends at the 64-bit
    // limit, but its digits are still consumed, so the text after it is found in the right place.
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
        std::size_t consumed;
    } cases[] = {
        {"5 %d", 5, 1},      {"  12x", 12, 4},   {"-3", -3, 2},   {"+7 a", 7, 2},  {"abc", std::nullopt, 0},
        {"", std::nullopt, 0}, {"- 1", std::nullopt, 0}, {"99999999999999999999999", INT64_MAX, 23},
        {"-99999999999999999999999", INT64_MIN, 24},
    };
    for (const auto& c : cases) {
        const LeadingNumber n = parse_leading_number(c.text);
        // Comparing the optional itself keeps "no number" apart from a number that is 0.
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.consumed, c.consumed) << c.text;
    }
}

// ---- float format helpers of the scale dialog ----

TEST(FloatFormat, BuildAndTakeApart) {
    EXPECT_EQ(make_float_format("T=", true, 6, 2, " C"), "T=%06.2f C");
    EXPECT_EQ(make_float_format("T=", false, 6, 2, " C"), "T=%6.2f C");

    // A format without a usable number part gives zeros and an empty postfix rather than an error.
    // The parts are read separately: in the last case the width is too large to hold and becomes
    // 0, while the one decimal is still found.
    const struct {
        const char* format;
        unsigned width, decimals;
        bool zero;
        const char* postfix;
    } cases[] = {
        {"T=%06.2f C", 6, 2, true, " C"},
        {"%5.1f", 5, 1, false, ""},
        {"no percent", 0, 0, false, ""},
        {"%abc", 0, 0, false, ""},
        {"%12f", 12, 0, false, ""},
        {"%.3fV", 0, 3, false, "V"},
        {"%99999999999.1f", 0, 1, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(float_format_width(c.format), c.width) << c.format;
        EXPECT_EQ(float_format_decimals(c.format), c.decimals) << c.format;
        EXPECT_EQ(float_format_leading_zero(c.format), c.zero) << c.format;
        EXPECT_EQ(float_format_postfix(c.format), c.postfix) << c.format;
    }
}

// ---- plot files ----

TEST(PlotFile, ReadingRules) {
    // Code 3 moves and code 4 draws, which is the bool of the step. With the tab, "3\t9" is one
    // word that reads as 3, so 1 and 2 are the coordinates; were the tab a separator, they would
    // be 9 and 1. In the last case the line end directly after the 9 already ends the skipping, or
    // the step on the next line would be lost.
    const struct {
        const char* what;
        const char* text;
        std::vector<PlotStep> steps;
    } cases[] = {
        {"move and draw", "3 0 0\n4 1000 400\n", {{false, 0, 0}, {true, 1000, 400}}},
        {"commas without blanks", "3,10,20\n", {{false, 10, 20}}},
        {"CR LF line ends", "3 1 2\r\n4 3 4\r\n", {{false, 1, 2}, {true, 3, 4}}},
        {"other code skips its whole line", "7 3 1 2\n4 5 6\n", {{true, 5, 6}}},
        {"a word that is no number is 0 and skips the line", "abc 3 1 2\n3 7 8", {{false, 7, 8}}},
        {"numbers read from the word's start", "3 10x 20y\n", {{false, 10, 20}}},
        {"a tab is no separator", "3\t9 1 2\n", {{false, 1, 2}}},
        {"numbers may follow on the next line", "4\n5\n6\n", {{true, 5, 6}}},
        {"a step cut off by the end is dropped", "3 1 2\n4 5", {{false, 1, 2}}},
        {"negative values", "4 -10 -20", {{true, -10, -20}}},
        {"empty", "", {}},
        {"code at the end of its line skips only that line", "9\n3 1 1\n", {{false, 1, 1}}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_plot_text(c.text), c.steps) << c.what;
}

TEST(PlotFile, MappingIntoTheWorkingRectangle) {
    const std::vector<PlotStep> steps = {{false, 0, 0}, {true, 1000, 400}};
    // Two pixels stay free on each side, so 1000 units span 104 - 4 = 100 pixels and 400 units
    // span 40. The y axis points up: y 0 lies at 60 + 44 - 2 = 102 and y 400 at 102 - 40 = 62.
    const std::vector<PlotLine> lines = plot_lines(steps, {50, 60, 104, 44});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (PlotLine{{52, 102}, {152, 62}}));

    // A draw before any move starts at the working rectangle's corner.
    const auto first = plot_lines({{true, 500, 200}}, {0, 0, 104, 44});
    ASSERT_EQ(first.size(), 1u);
    // The start is the bare corner without the two free pixels, unlike the end, which is mapped: 2
    // + 50 = 52 and 44 - 2 - 20 = 22.
    EXPECT_EQ(first[0].from, (PixPoint{0, 0}));
    EXPECT_EQ(first[0].to, (PixPoint{52, 22}));

    // Rectangles that would divide by zero draw nothing.
    for (const PixRect r : {PixRect{0, 0, 4, 44}, PixRect{0, 0, 104, 4}, PixRect{0, 0, 10005, 44},
                            PixRect{0, 0, 104, 4005}, PixRect{0, 0, -10, 44}})
        EXPECT_TRUE(plot_lines(steps, r).empty()) << r.w << "x" << r.h;
    // The largest size that still draws; one pixel more in either direction is among the refused
    // ones above.
    EXPECT_FALSE(plot_lines(steps, {0, 0, 10004, 4004}).empty());

    // Extreme values stay finite.
    const auto far = plot_lines({{true, INT32_MAX, INT32_MIN}}, {0, 0, 10004, 4004});
    ASSERT_EQ(far.size(), 1u);
    // The smallest y ends at the positive limit, because the y axis is turned over.
    EXPECT_EQ(far[0].to, (PixPoint{kCoordinateLimit, kCoordinateLimit}));
}

TEST(PlotFile, NameSuffixIsCaseSensitive) {
    EXPECT_TRUE(is_plot_file_name("a.plt"));
    EXPECT_TRUE(is_plot_file_name("dir/x.y.plt"));
    EXPECT_FALSE(is_plot_file_name("a.PLT"));
    EXPECT_FALSE(is_plot_file_name("a.plt "));
    EXPECT_FALSE(is_plot_file_name("plt"));
}

// ---- terminal text ----

TerminalState terminal_3x10() {
    TerminalState t{};
    t.line_height = 10;
    t.char_width = 8;
    t.left = 10;
    t.top = 10;
    t.usable_width = 80;
    t.usable_height = 30;
    t.right = 90;
    t.bottom = 40;
    t.cursor_x = 10;
    t.cursor_y = 10;
    return t;
}

TEST(TerminalText, CursorMovesForCharactersReturnsAndLineFeeds) {
    TerminalState t = terminal_3x10();
    // The step moves the cursor in t and returns what to draw. The glyph is the place before the
    // move, so 'A' lands at x 10 and the cursor goes on to 10 + 8 = 18.
    TerminalStep s = terminal_step(t, 'A');
    EXPECT_EQ(s.glyph, (PixPoint{10, 10}));
    EXPECT_FALSE(s.scroll);
    EXPECT_EQ(t.cursor_x, 18);

    // CR then LF, and a lone LF: left of the next line, nothing drawn.
    s = terminal_step(t, 13);
    EXPECT_FALSE(s.glyph);
    EXPECT_EQ(t.cursor_x, 10);
    terminal_step(t, 10);
    EXPECT_EQ(t.cursor_x, 10);
    EXPECT_EQ(t.cursor_y, 20);
    terminal_step(t, 'B');
    terminal_step(t, 10);
    EXPECT_EQ(t.cursor_x, 10);
    EXPECT_EQ(t.cursor_y, 30);

    // Ten characters fill the line; the wrap moves to the next line without scrolling yet.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(terminal_step(t, 'x').glyph, (PixPoint{10 + 8 * i, 30}));
    // The tenth character ends at 10 + 80 = 90, the right edge, which sets the cursor back to the
    // left. Its y of 40 is the bottom, so it stands below the last row until another character
    // comes.
    EXPECT_EQ(t.cursor_x, 10);
    EXPECT_EQ(t.cursor_y, 40);

    // The next character scrolls first, then lands on the freed last line.
    s = terminal_step(t, 'C');
    // The lower two rows, 20 pixels from y 20, move up to y 10 and leave the row at y 30 to be
    // cleared. The caller has to scroll and clear before it draws the glyph, which belongs in that
    // freed row.
    ASSERT_TRUE(s.scroll);
    EXPECT_EQ(s.scroll->from, (PixRect{10, 20, 80, 20}));
    EXPECT_EQ(s.scroll->to, (PixPoint{10, 10}));
    EXPECT_EQ(s.scroll->freed, (PixRect{10, 30, 80, 10}));
    EXPECT_EQ(s.glyph, (PixPoint{10, 30}));
    EXPECT_EQ(t.cursor_y, 30);
}

TEST(TerminalText, UnusableTerminalsTakeNothing) {
    // The plus turns each lambda into a plain function pointer; without it each has a type of its
    // own and the list has no common one. Each function spoils one field, so every check is needed
    // by itself.
    for (auto spoil : {+[](TerminalState& t) { t.usable_width = 0; }, +[](TerminalState& t) { t.usable_height = -5; },
                       +[](TerminalState& t) { t.line_height = 0; }, +[](TerminalState& t) { t.char_width = 0; }}) {
        TerminalState t = terminal_3x10();
        spoil(t);
        const TerminalState before = t;
        const TerminalStep s = terminal_step(t, 'A');
        EXPECT_FALSE(s.glyph);
        EXPECT_FALSE(s.scroll);
        // The whole state is compared, so a refused character may not move the cursor either.
        EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
    }
    // Cursor values near the ends of int do not overflow.
    TerminalState t = terminal_3x10();
    t.cursor_y = INT32_MAX;
    t.cursor_x = INT32_MAX;
    t.right = INT32_MIN;
    EXPECT_TRUE(terminal_step(t, 'A').scroll);
}

// ---- seven-segment digits ----

TEST(SevenSegment, TableAndGlyphs) {
    EXPECT_EQ(kSevenSegmentMasks[0], 0x77u);
    EXPECT_EQ(kSevenSegmentMasks[12], 0x180u);
    EXPECT_EQ(kSevenSegmentMasks[19], 0x1Bu);
    // Digits map to their own value and the capitals to 14 for 'A' up to 19 for 'F'. Other
    // characters can give -1, which must be caught before the result is used as an index.
    EXPECT_EQ(seven_segment_glyph('7'), 7);
    EXPECT_EQ(seven_segment_glyph('A'), 14);
    EXPECT_EQ(seven_segment_glyph('F'), 19);
    EXPECT_EQ(seven_segment_glyph('a'), -1);
    EXPECT_EQ(seven_segment_glyph('G'), -1);
}

TEST(SevenSegment, CellsAtTheirOffsets) {
    // "12.5" at zoom 10 (s = 1, t = 4), key at (10, 20), no adjust bits.
    const auto rects = seven_segment_rects("12.5", {10, 20, 100, 30}, 10, false, false);
    // A digit advances 9 pixels and the point only 4, so the cells start at x 10, 19, 28 and 32.
    // The list also fixes the order of the segments within a cell.
    const std::vector<PixRect> expected = {
        {15, 20, 1, 4}, {15, 25, 1, 4},                                   // "1": its two right segments
        {20, 20, 4, 1}, {24, 20, 1, 4}, {20, 24, 4, 1}, {19, 25, 1, 4}, {20, 28, 4, 1},  // "2" from x 19
        {28, 28, 1, 1},                                                   // the point, 18 after the start
        {33, 20, 4, 1}, {32, 20, 1, 4}, {33, 24, 4, 1}, {37, 25, 1, 4}, {33, 28, 4, 1},  // "5" from x 32
    };
    EXPECT_EQ(rects, expected);
}

TEST(SevenSegment, MinusColonBlankAndAdjust) {
    // The dash lies at row 4 unshifted, at 20 after a shift of 15.5, and at 9 with zoom 20. That
    // fits a place of 4.5 that is cut only after zoom and shift; cutting first would give 19 and
    // 8.
    const PixRect key{0, 0, 100, 40};
    EXPECT_EQ(seven_segment_rects("-", key, 10, false, false), (std::vector<PixRect>{{1, 4, 4, 1}}));
    // Lower-case letters draw nothing but advance like a digit.
    EXPECT_EQ(seven_segment_rects("a-", key, 10, false, false), (std::vector<PixRect>{{10, 4, 4, 1}}));
    EXPECT_EQ(seven_segment_rects(":", key, 10, false, false), (std::vector<PixRect>{{0, 8, 1, 1}, {0, 4, 1, 1}}));
    // Three digits with x adjust in a 100-pixel key start at (100 + 3 - 27) / 2 = 38.
    EXPECT_EQ(seven_segment_rects("-1-", key, 10, true, false).front(), (PixRect{39, 4, 4, 1}));
    // y adjust: (40 - 9) / 2 = 15.5 shifts every row.
    EXPECT_EQ(seven_segment_rects("-", key, 10, false, true).front(), (PixRect{1, 20, 4, 1}));
    // Zoom 20 doubles the cell.
    EXPECT_EQ(seven_segment_rects("8-", key, 20, false, false).back(), (PixRect{18 + 2, 9, 8, 2}));
}

// ---- key text substitution ----

struct KeyTextTest : ::testing::Test {
    std::unique_ptr<SharedBlock> block = std::make_unique<SharedBlock>();
    // Left empty, because no mode passed through shown() asks for the system time.
    TimeFormatter no_time;
    std::string shown(std::string_view text, std::uint32_t mode) {
        return substitute_key_text(text, mode, block.get(), no_time);
    }
};

TEST_F(KeyTextTest, IntegerData) {
    // Variable 0 gets a value of its own, so that reading it by default can be told from reading
    // nothing; 999 is the last index accepted.
    set_var(block.get(), 5, 42);
    set_var(block.get(), 0, 17);
    set_var(block.get(), 999, -1);
    // The number picks the variable and the text after the blank is the format. A bare "5" has no
    // format and shows "? 5". When the index or the format is refused, the whole text stays, with
    // its number, so "5 %f" is not shortened to "%f".
    const struct {
        const char* text;
        const char* out;
    } cases[] = {
        {"5 %04d", "0042"},
        {"5", "? 5"},
        {"5 value %d units", "value 42 units"},
        {"abc %d", "17"},                       // no number at the start reads variable 0
        {"999 %X", "FFFFFFFF"},
        {"1000 %d", "1000 %d"},                 // beyond the block: shown as it is
        {"-1 %d", "-1 %d"},
        {"99999999999999999999 %d", "99999999999999999999 %d"},
        {"0 %s%s%n", "0 %s%s%n"},               // not one allowed conversion: plain text
        {"5 %f", "5 %f"},
        {"5 %d %d", "5 %d %d"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.text, KeyModeBits::kData), c.out) << c.text;
}

TEST_F(KeyTextTest, FloatData) {
    set_fvar(block.get(), 7, 3.14159f);
    EXPECT_EQ(shown("7 T=%6.2f C", KeyModeBits::kData | KeyModeBits::kFloatData), "T=  3.14 C");
    // The float bit changes which conversion is allowed, so %d is refused here although it is
    // right for integer data.
    EXPECT_EQ(shown("7 %d", KeyModeBits::kData | KeyModeBits::kFloatData), "7 %d");
    // Bit 17 without "data" substitutes nothing.
    EXPECT_EQ(shown("7 %6.2f", KeyModeBits::kFloatData), "7 %6.2f");
}

TEST_F(KeyTextTest, TextIndexShowsTheSharedTextAndTerminatesItAt78) {
    // The index reads like a variable number: "label" has none and means slot 0, while 20 and -1
    // lie outside and leave the text alone.
    set_text(block.get(), 3, "shared three");
    EXPECT_EQ(shown("3", KeyModeBits::kTextIndex), "shared three");
    EXPECT_EQ(shown("20", KeyModeBits::kTextIndex), "20");
    EXPECT_EQ(shown("-1", KeyModeBits::kTextIndex), "-1");
    EXPECT_EQ(shown("label", KeyModeBits::kTextIndex), get_text(block.get(), 0));

    // A slot filled to its end by another process is shown with 78 characters and keeps its NUL.
    std::memset(block->texts[4], 'x', kTextSize);
    EXPECT_EQ(shown("4", KeyModeBits::kTextIndex), std::string(78, 'x'));
    // The end mark is written into the shared block itself, not into a copy, so showing a text can
    // change what other users of the block read.
    EXPECT_EQ(block->texts[4][78], '\0');
    EXPECT_EQ(block->texts[4][79], 'x');  // nothing else written
    EXPECT_EQ(block->texts[5][0], '\0');

    // No block: the key's own text.
    EXPECT_EQ(substitute_key_text("3", KeyModeBits::kTextIndex, nullptr, no_time), "3");
}

TEST_F(KeyTextTest, StepsRunInOrderOnEachOthersResult) {
    set_var(block.get(), 1, 6);
    set_text(block.get(), 6, "six");
    // The data step turns "1 %d" into "6", and the text step then reads slot 6. In the other order
    // the text step would look up slot 1.
    EXPECT_EQ(shown("1 %d", KeyModeBits::kData | KeyModeBits::kTextIndex), "six");

    std::string asked;
    const TimeFormatter fake = [&](std::string_view format) -> std::optional<std::string> {
        asked = std::string(format);
        return std::string("12:34");
    };
    EXPECT_EQ(substitute_key_text("%H:%M", KeyModeBits::kSystemTime, block.get(), fake), "12:34");
    EXPECT_EQ(asked, "%H:%M");
    // A formatter that returns nothing leaves the key's text as it was instead of emptying it.
    const TimeFormatter refuse = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
    EXPECT_EQ(substitute_key_text("%Q", KeyModeBits::kSystemTime, block.get(), refuse), "%Q");
    // Text only: unchanged.
    EXPECT_EQ(shown("5 %d", 0), "5 %d");
}

TEST(KeyTimeFormat, KnownConversionsOnly) {
    // Texts without a conversion are valid, the empty one included. The refused ones have a
    // percent sign with nothing after it, a flag, a width or an unknown letter; "%n" is refused
    // although strftime knows it as a line feed.
    for (const char* ok : {"%H:%M", "%H:%M:%S", "%d.%m.%Y", "%d.%m.%Y %H:%M:%S", "no conversion", "100%%", ""})
        EXPECT_TRUE(valid_time_format(ok)) << ok;
    for (const char* bad : {"%", "%H:%", "%Q", "%-d", "%5H", "%n"}) EXPECT_FALSE(valid_time_format(bad)) << bad;
}

}  // namespace
}  // namespace zov
