// The object painter as pixels: pointers, tracks, knobs and bars where the geometry puts them, the
// drags that write the variable in a run, the common part, and records no file should hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <wx/image.h>

#include "ZovClasses/Obj.h"
#include "ZovClasses/PaintCanvas.h"
#include "ZovClasses/PaintConventions.h"
#include "common/TempDir.h"
#include "sharedblock/SharedBlock.h"
#include "document/Documents.h"
#include "document/Text.h"
#include "document/TextData.h"

namespace zov {
namespace {

using test::Canvas;
using test::pixel;

const wxColour kWhite(255, 255, 255);
const std::uint32_t kFillWord = 0xC8C8C8;  // grey
const std::uint32_t kTextWord = 0xFF0000;  // blue
const wxColour kFill = colour_from_word(kFillWord);
const wxColour kText = colour_from_word(kTextWord);
constexpr int kVar = 7;

ObjectRecord object(std::int32_t kind, int x, int y, int w, int h, std::uint32_t mode = 0) {
    ObjectRecord o{};
    o.kind = kind;
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    o.mode = mode;
    o.fill_colour = kFillWord;
    o.text_colour = kTextWord;
    o.text_zoom = 8;
    o.interval = 100;
    o.minimum_value = 0;
    o.maximum_value = 100;
    o.steps = 10;
    o.data_index = kVar;
    set_field_text(o.number_format, "%3.0f");
    return o;
}

// A scale that shows only what the test names.
ScaleDefinition scale(std::uint32_t flags, float pointer_start, float pointer_end, float pointer_width) {
    ScaleDefinition s{};
    s.flags = flags;
    s.pointer_start = pointer_start;
    s.pointer_end = pointer_end;
    s.pointer_width = pointer_width;
    s.long_tick_start = 0.6f;
    s.long_tick_end = 0.9f;
    s.short_tick_start = 0.7f;
    s.short_tick_end = 0.9f;
    s.text_position = 0.95f;
    return s;
}

struct ObjTest : ::testing::Test {
    std::unique_ptr<DocumentSet> docs = std::make_unique<DocumentSet>();
    std::unique_ptr<SharedBlock> block = std::make_unique<SharedBlock>();
    Obj painter{test::painter_settings(), *docs, block.get()};
    spawn::TempDir pictures{"obj_paint"};  // the test's own: two runs of the suite never share a picture

    AppData& doc() { return *docs->current; }

    // Puts a scale definition after the presets and returns its index.
    std::int32_t use_scale(const ScaleDefinition& s) {
        doc().scales[16] = s;
        doc().last_scale_index = 16;
        return 16;
    }

    wxImage drawn(const ObjectRecord& o, int w = 320, int h = 220) {
        Canvas canvas(w, h);
        painter.draw(o, canvas.dc());
        return canvas.image();
    }

    // A drag in a run: the button went down at press and the mouse is now at (mx, my).
    void drag(int px, int py, int mx, int my) {
        doc().press_x = px;
        doc().press_y = py;
        doc().mouse_x = mx;
        doc().mouse_y = my;
        doc().left_button_held = true;
    }
    // What the drawing window leaves after the release.
    void release() {
        doc().mouse_x = doc().mouse_y = 0;
        doc().left_button_held = false;
    }
};

bool near_colour(const wxImage& im, PixPoint p, const wxColour& c, int reach = 1) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int x = p.x + dx, y = p.y + dy;
            if (x >= 0 && y >= 0 && x < im.GetWidth() && y < im.GetHeight() && pixel(im, x, y) == c) return true;
        }
    return false;
}

// ---- instruments ----

TEST_F(ObjTest, HorizontalPointerStandsWhereTheScaleSays) {
    ObjectRecord o = object(3, 20, 20, 210, 80);
    const ScaleDefinition s = scale(ScaleFlags::kPointer, 0.1f, 0.9f, 0.0f);
    o.scale_index = use_scale(s);
    // The rectangle handed on is inset by frame width + 4 and + 2: (25, 23, 200, 74).
    const PixRect r = painter_rect(3, {o.x, o.y, o.width, o.height}, 1, 0, 0, false, false);
    const LinearInstrument li = horizontal_instrument(r, s, o.interval, o.minimum_value, o.maximum_value);
    const struct {
        std::int32_t value;
        int x;
    } cases[] = {{50, 125}, {0, 25}, {100, 225}, {-40, 25}, {500, 225}, {37, 99}};
    for (const auto& c : cases) {
        set_var(block.get(), kVar, c.value);
        const int xp = li.travel.at(travel_position(c.value, li.start, o.interval));
        ASSERT_EQ(xp, c.x) << c.value;
        const wxImage im = drawn(o);
        const wxRect area(0, 0, 320, 220);
        // The round cap covers both end points.
        EXPECT_EQ(test::ink_box(im, area, kWhite),
                  wxRect(xp, li.pointer.tip, 1, li.pointer.base - li.pointer.tip + 1))
            << c.value;
    }
}

TEST_F(ObjTest, ActivePointerIsAnOutlineUntilDragged) {
    ObjectRecord o = object(3, 20, 20, 210, 80, ObjectModeBits::kActivateObj);
    // Pointer width 1.5 pixels: a = 1, d = 3, drawn with a 1-pixel pen.
    o.scale_index = use_scale(scale(ScaleFlags::kPointer, 0.1f, 0.9f, 1.5f / (200 * 0.125f)));
    set_var(block.get(), kVar, 50);
    const int xp = 125, mid = 60;
    auto row = [&](const wxImage& im) {
        std::string s;
        for (int x = xp - 4; x <= xp + 4; ++x) s += pixel(im, x, mid) == kText ? '#' : '.';
        return s;
    };
    EXPECT_EQ(row(drawn(o)), ".#.....#.");
    o.mode = 0;  // an inactive instrument always shows the filled pointer
    EXPECT_EQ(row(drawn(o)), ".#.###.#.");
    o.mode = ObjectModeBits::kActivateObj;
    drag(100, 50, 170, 50);
    EXPECT_EQ(row(drawn(o)), ".#.###.#.");
}

TEST_F(ObjTest, DraggedInstrumentWritesTheValueOfThePointerPosition) {
    ObjectRecord o = object(3, 20, 20, 210, 80, ObjectModeBits::kActivateObj);
    const ScaleDefinition s = scale(ScaleFlags::kPointer, 0.1f, 0.9f, 0.0f);
    o.scale_index = use_scale(s);
    o.minimum_value = -50;
    o.maximum_value = 50;  // N = -50
    const PixRect r = painter_rect(3, {o.x, o.y, o.width, o.height}, 1, 0, 0, false, false);
    const LinearInstrument li = horizontal_instrument(r, s, o.interval, o.minimum_value, o.maximum_value);
    const struct {
        int mouse_x;
        std::int32_t written;
    } cases[] = {{71, -50 + 23}, {125, 0}, {16, -50}, {233, 50}, {20, -50}};
    for (const auto& c : cases) {
        set_var(block.get(), kVar, 1234);
        drag(100, 50, c.mouse_x, 50);
        drawn(o);
        EXPECT_EQ(get_var(block.get(), kVar), c.written) << c.mouse_x;
        EXPECT_EQ(get_var(block.get(), kVar), drag_value(li.start, 100, *li.travel.units_to(c.mouse_x)));
    }
    // Outside the hit rectangle's travel, or pressed elsewhere: nothing written.
    for (const auto& [px, mx] : {std::pair{100, 15}, std::pair{100, 234}, std::pair{300, 100}}) {
        set_var(block.get(), kVar, 1234);
        drag(px, 50, mx, 50);
        drawn(o);
        EXPECT_EQ(get_var(block.get(), kVar), 1234) << px << " " << mx;
    }
    // With "zeiger image" nothing is drawn but the drag still writes.
    o.mode |= ObjectModeBits::kZeigerImage;
    drag(100, 50, 125, 50);
    const wxImage im = drawn(o);
    EXPECT_EQ(get_var(block.get(), kVar), 0);
    EXPECT_TRUE(test::ink_box(im, wxRect(0, 0, 320, 220), kWhite).IsEmpty());
}

TEST_F(ObjTest, ReleasedButtonNearTheOriginWritesNothing) {
    // The drawing window sets the mouse to (0, 0) on release and keeps the press position. An
    // instrument, slider or bar close to the origin has 0 within its travel and used to jump to its start.
    const std::int32_t scale_index = use_scale(scale(ScaleFlags::kPointer, 0.1f, 0.9f, 0.0f));
    for (std::int32_t kind : {3, 4, 5, 6, 11, 12}) {
        ObjectRecord o = object(kind, 0, 0, 210, 210, ObjectModeBits::kActivateObj);
        o.scale_index = kind <= 4 ? scale_index : 0;
        o.angle = 0;
        set_var(block.get(), kVar, 60);
        drag(100, 100, 150, 150);
        release();
        drawn(o);
        EXPECT_EQ(get_var(block.get(), kVar), 60) << kind;
    }
}

TEST_F(ObjTest, VerticalInstrumentPointerAndDrag) {
    ObjectRecord o = object(4, 20, 10, 80, 210, ObjectModeBits::kActivateObj);
    o.text_zoom = 0;
    const ScaleDefinition s = scale(ScaleFlags::kPointer, 0.0f, 0.8f, 0.0f);
    o.scale_index = use_scale(s);
    // Handed on (23, 15, 74, 200); the scale area (28, 15, 64, 200), its bottom at 215.
    const PixRect r = painter_rect(4, {o.x, o.y, o.width, o.height}, 1, 0, 0, false, false);
    ASSERT_EQ(r, (PixRect{23, 15, 74, 200}));
    const LinearInstrument li = vertical_instrument(r, 0, s, 100, 0, 100);
    set_var(block.get(), kVar, 25);
    drag(50, 100, 50, 115);
    const wxImage im = drawn(o);
    EXPECT_EQ(get_var(block.get(), kVar), 50);  // (215 - 115) / 2
    const int yp = li.travel.at(25);
    ASSERT_EQ(yp, 165);
    EXPECT_EQ(test::ink_box(im, wxRect(0, 0, 320, 220), kWhite),
              wxRect(li.pointer.tip, yp, li.pointer.base - li.pointer.tip + 1, 1));
}

TEST_F(ObjTest, TicksStandApartOnDenseAndSparseScales) {
    // Handed on (25, 23, 200, 74); ticks of 1 pixel from 0.6 to 0.9 of the height above the bottom.
    ObjectRecord o = object(3, 20, 20, 210, 80);
    o.scale_index = use_scale(scale(ScaleFlags::kLongTicks | ScaleFlags::kShortTicks, 0.1f, 0.9f, 0.0f));
    const int row = 97 - 55;
    for (const std::int32_t steps : {10, 100}) {
        o.steps = steps;
        const wxImage im = drawn(o);
        const int spacing = 200 / steps;
        for (int i = 0; i < steps; ++i) {
            const int x = 25 + i * spacing;
            EXPECT_EQ(pixel(im, x, row), kText) << steps << " " << i;
            EXPECT_EQ(pixel(im, x + 1, row), kWhite) << steps << " " << i;  // one pixel between ticks 2 apart
        }
    }
}

TEST_F(ObjTest, LabelsLandWhereTheToolkitsLabelDrawingPutsThem) {
    // The scale labels are placed by arithmetic instead of the toolkit's label drawing; both must
    // give the same pixels.
    const wxFont font = element_font(test::painter_settings(), 8);
    for (const char* text : {"0", "50", "-100.5", "1234567"}) {
        for (const auto& [align, flags] : {std::pair{LabelAlign::CentreBottom, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_BOTTOM},
                                           std::pair{LabelAlign::RightCentre, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL}}) {
            Canvas by_toolkit(120, 60), by_origin(120, 60);
            for (wxDC* dc : {&by_toolkit.dc(), &by_origin.dc()}) {
                dc->SetFont(font);
                dc->SetTextForeground(kText);
                dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            }
            by_toolkit.dc().DrawLabel(text, wxRect(60, 30, 3, 3), flags);
            const wxSize extent = by_origin.dc().GetTextExtent(text);
            const PixPoint at = label_origin({60, 30, 3, 3}, extent.GetWidth(), extent.GetHeight(), align);
            by_origin.dc().DrawText(text, at.x, at.y);
            EXPECT_TRUE(test::same_pixels(by_toolkit.image(), by_origin.image())) << text;
        }
    }
}

struct RoundSetup {
    ObjectRecord o;
    RoundLayout layout;
    ScaleDefinition s;
};

RoundSetup round_instrument(ObjTest& t, std::uint32_t flags, std::uint32_t mode = 0) {
    RoundSetup r;
    r.o = object(1, 0, 0, 200, 200, mode);
    r.o.angle = 270;
    r.o.interval = 1000;
    r.s = scale(flags, 0.0f, 0.7f, 0.025f);
    r.o.scale_index = t.use_scale(r.s);
    r.layout = round_layout(painter_rect(1, {0, 0, 200, 200}, 1, 0, 0, false, false), 270, r.s);
    return r;
}

TEST_F(ObjTest, RoundPointerEndsAtItsComputedPoint) {
    const RoundSetup r = round_instrument(*this, ScaleFlags::kPointer);
    const int cx = r.layout.cx, cy = r.layout.cy, R = r.layout.radius;
    const int r1 = trunc_to_int(static_cast<float>(R) * 0.7f);
    ASSERT_GT(R, 50);
    for (std::int32_t value : {500, 0, 1000, 250}) {
        set_var(block.get(), kVar, value);
        const double degrees = round_pointer_degrees(0, 270, value, 1000);
        const wxImage im = drawn(r.o);
        // The thin line in the text colour runs up to the tip; beyond it only the face shows.
        EXPECT_TRUE(near_colour(im, round_point(cx, cy, degrees, r1 - 3), kText)) << value;
        EXPECT_TRUE(near_colour(im, round_point(cx, cy, degrees, r1 / 2), kText)) << value;
        EXPECT_FALSE(near_colour(im, round_point(cx, cy, degrees, r1 + 4), kText)) << value;
        EXPECT_FALSE(near_colour(im, round_point(cx, cy, degrees, r1 + 4), dark_shade(kFill))) << value;
    }
    // Straight up at the middle of the scale.
    set_var(block.get(), kVar, 500);
    const wxImage im = drawn(r.o);
    EXPECT_EQ(pixel(im, cx, cy - r1 + 2), kText);
}

TEST_F(ObjTest, RoundDragWritesTheAngleOfTheMouse) {
    const RoundSetup r = round_instrument(*this, ScaleFlags::kPointer, ObjectModeBits::kActivateObj);
    const int cx = r.layout.cx, cy = r.layout.cy;
    set_var(block.get(), kVar, 3);
    drag(cx, cy, cx, cy - 40);  // straight above the centre: N + I / 2
    drawn(r.o);
    EXPECT_EQ(get_var(block.get(), kVar), 500);
    drag(cx, cy, cx - 40, cy);  // left: 45 of 270 degrees
    drawn(r.o);
    EXPECT_EQ(get_var(block.get(), kVar), *round_drag_value(cx, cy, cx - 40, cy, 0, 270, 0, 1000));
    EXPECT_EQ(get_var(block.get(), kVar), 166);
    set_var(block.get(), kVar, 3);
    drag(cx, cy, cx, cy + 40);  // in the gap below the centre: left alone
    drawn(r.o);
    EXPECT_EQ(get_var(block.get(), kVar), 3);
    doc().left_button_held = false;  // the round drag needs the button held
    doc().mouse_y = cy - 40;
    drawn(r.o);
    EXPECT_EQ(get_var(block.get(), kVar), 3);
}

TEST_F(ObjTest, RoundLabelsHideFirstAndLastLinearOnesDoNot) {
    const std::uint32_t labels = ScaleFlags::kLabels | ScaleFlags::kLongTicks;
    const std::uint32_t hide = ScaleFlags::kHideFirstLabel | ScaleFlags::kHideLastLabel;
    RoundSetup shown = round_instrument(*this, labels);
    shown.o.steps = 20;  // long ticks and labels at 0, 10 and 20
    const int all = test::count_colour(drawn(shown.o), wxRect(0, 0, 320, 220), kText);
    use_scale(scale(labels | hide, 0.0f, 0.7f, 0.025f));
    const int hidden = test::count_colour(drawn(shown.o), wxRect(0, 0, 320, 220), kText);
    EXPECT_LT(hidden, all);
    EXPECT_GT(hidden, 0);  // the middle label and the ticks stay

    ObjectRecord linear = object(3, 10, 10, 250, 80);
    linear.scale_index = use_scale(scale(labels, 0.0f, 0.8f, 0.0f));
    const wxImage with_labels = drawn(linear);
    use_scale(scale(labels | hide, 0.0f, 0.8f, 0.0f));
    EXPECT_TRUE(test::same_pixels(drawn(linear), with_labels));
    // A format that is not one float conversion shows no labels at all.
    set_field_text(linear.number_format, "%s%n");
    use_scale(scale(ScaleFlags::kLabels, 0.0f, 0.8f, 0.0f));
    EXPECT_TRUE(test::ink_box(drawn(linear), wxRect(0, 0, 320, 220), kWhite).IsEmpty());
}

TEST_F(ObjTest, RoundZeigerOnlyInARunCycleDrawsOnlyPivotAndPointer) {
    RoundSetup r = round_instrument(*this, ScaleFlags::kPointer | ScaleFlags::kLongTicks, ObjectModeBits::kZeigerOnly);
    r.o.steps = 10;
    set_var(block.get(), kVar, 500);
    const int R = r.layout.radius;
    // The long tick of step 0 lies at -135 degrees between 0.6 and 0.9 of the radius.
    const PixPoint tick = round_point(r.layout.cx, r.layout.cy, -135.0, trunc_to_int(R * 0.75f));
    EXPECT_TRUE(near_colour(drawn(r.o), tick, kText));
    doc().draw_incrementally = true;
    const wxImage im = drawn(r.o);
    EXPECT_FALSE(near_colour(im, tick, kText));
    EXPECT_EQ(pixel(im, r.layout.cx, r.layout.cy - R / 2), kText);  // the pointer
}

// ---- sliders ----

TEST_F(ObjTest, SliderTrackAndKnobOfAWidth300Slider) {
    // Handed on (11, 11, 300, 38): k = 10, the track from x + 10 = 21 over 280 pixels.
    ObjectRecord o = object(5, 10, 10, 302, 40);
    o.angle = 100;
    o.interval = 280;
    set_var(block.get(), kVar, 240);  // the middle of the travel
    const wxImage im = drawn(o);
    const int groove = 13 + 34 / 2 + 1;
    EXPECT_EQ(pixel(im, 20, groove), kWhite);
    EXPECT_EQ(pixel(im, 21, groove), dark_shade(kFill));
    EXPECT_EQ(pixel(im, 300, groove), dark_shade(kFill));
    EXPECT_EQ(pixel(im, 301, groove), light_shade(kFill));
    EXPECT_EQ(pixel(im, 22, groove + 2), light_shade(kFill));
    // The knob (156, 13, 10, 34) centred on 21 + 140, raised: light left edge, dark right edge.
    const int mid = 25;
    EXPECT_EQ(pixel(im, 155, mid), kWhite);
    EXPECT_EQ(pixel(im, 156, mid), light_shade(kText));
    EXPECT_EQ(pixel(im, 161, mid), kText);
    EXPECT_EQ(pixel(im, 166, mid), dark_shade(kText));
    EXPECT_EQ(pixel(im, 167, mid), kWhite);
    EXPECT_EQ(pixel(im, 161, 12), kWhite);
    EXPECT_EQ(pixel(im, 161, 13), light_shade(kText));
}

TEST_F(ObjTest, DraggedSliderWritesAndShowsThePressedKnob) {
    ObjectRecord o = object(5, 10, 10, 302, 40, ObjectModeBits::kActivateObj);
    o.angle = 100;
    o.interval = 280;
    set_var(block.get(), kVar, 240);
    drag(100, 20, 91, 30);
    const wxImage im = drawn(o);
    EXPECT_EQ(get_var(block.get(), kVar), 170);  // 100 + (91 - 21)
    // Pressed: only the bevelled outline, no filled knob.
    EXPECT_EQ(pixel(im, 161, 25), kWhite);
    EXPECT_EQ(pixel(im, 156, 25), light_shade(kText));
    for (const auto& [mouse, written] : {std::pair{12, 100}, std::pair{309, 380}}) {
        drag(100, 20, mouse, 30);
        drawn(o);
        EXPECT_EQ(get_var(block.get(), kVar), written) << mouse;
    }
}

TEST_F(ObjTest, VerticalSliderFormTwo) {
    ObjectRecord o = object(6, 0, 0, 26, 202, ObjectModeBits::kActivateObj);
    o.scale_index = 1;  // "Form 2"
    o.interval = 180;
    set_var(block.get(), kVar, 90);
    // Handed on (1, 1, 24, 200): knob circle of radius 10 round (13, 101 + 90 - 90).
    const SliderLayout s = slider_layout({1, 1, 24, 200}, 1, 0, 180, true);
    const wxImage im = drawn(o);
    EXPECT_EQ(pixel(im, s.knob_cross, s.travel.at(90)), kText);
    EXPECT_EQ(pixel(im, s.knob_cross, s.travel.at(90) - 13), dark_shade(kFill));  // the track above it
    drag(10, 100, 10, s.travel.origin - 45);
    drawn(o);
    EXPECT_EQ(get_var(block.get(), kVar), 45);
    o.scale_index = 2;  // other forms draw nothing
    EXPECT_TRUE(test::ink_box(drawn(o), wxRect(0, 0, 320, 220), kWhite).IsEmpty());
}

// ---- bars ----

TEST_F(ObjTest, BarFilledLengthByForm) {
    ObjectRecord o = object(11, 10, 10, 200, 30);
    set_var(block.get(), kVar, 30);
    wxImage im = drawn(o);
    EXPECT_EQ(test::ink_box(im, wxRect(0, 0, 320, 220), kWhite), wxRect(10, 10, 60, 30));
    o.scale_index = 1;  // grows from the right
    im = drawn(o);
    EXPECT_EQ(test::ink_box(im, wxRect(0, 0, 320, 220), kWhite), wxRect(150, 10, 60, 30));
    set_var(block.get(), kVar, 100);
    im = drawn(o);
    EXPECT_EQ(test::ink_box(im, wxRect(0, 0, 320, 220), kWhite), wxRect(10, 10, 200, 30));
    set_var(block.get(), kVar, -5);
    EXPECT_TRUE(test::ink_box(drawn(o), wxRect(0, 0, 320, 220), kWhite).IsEmpty());

    ObjectRecord v = object(12, 10, 10, 30, 200);
    set_var(block.get(), kVar, 30);
    EXPECT_EQ(test::ink_box(drawn(v), wxRect(0, 0, 320, 220), kWhite), wxRect(10, 150, 30, 60));
    // With the inner frame the bar is inset by 2 (frame width 1 + 1).
    v.mode = ObjectModeBits::kInnerFrame;
    v.interval = 196;
    set_var(block.get(), kVar, 98);
    im = drawn(v);
    EXPECT_EQ(pixel(im, 25, 210 - 2 - 1), kText);
    EXPECT_EQ(pixel(im, 25, 210 - 2 - 98), kText);
    EXPECT_EQ(pixel(im, 25, 210 - 2 - 99), kWhite);
}

TEST_F(ObjTest, DraggedBarWritesByForm) {
    ObjectRecord o = object(11, 10, 10, 200, 30, ObjectModeBits::kActivateObj);
    o.angle = 1000;  // offset
    const struct {
        std::int32_t form;
        int mouse_x;
        std::int32_t written;
    } cases[] = {{0, 90, 1040}, {1, 130, 1040}, {2, 90, 1040}, {0, 1, 1000}, {0, 218, 1100}};
    for (const auto& c : cases) {
        o.scale_index = c.form;
        set_var(block.get(), kVar, 0);
        drag(50, 20, c.mouse_x, 20);
        drawn(o);
        EXPECT_EQ(get_var(block.get(), kVar), c.written) << c.form << " " << c.mouse_x;
    }
}

TEST_F(ObjTest, BarWithPointerImageButNoPatternDrawsNothing) {
    ObjectRecord o = object(11, 10, 10, 200, 30, ObjectModeBits::kZeigerImage);
    set_var(block.get(), kVar, 50);
    EXPECT_TRUE(test::ink_box(drawn(o), wxRect(0, 0, 320, 220), kWhite).IsEmpty());
}

// ---- the common part ----

std::string save_picture(const std::filesystem::path& path, const wxColour& ink) {
    // 10 x 10, white with a 4 x 4 square of ink in the middle.
    wxImage im(10, 10);
    im.SetRGB(wxRect(0, 0, 10, 10), 255, 255, 255);
    im.SetRGB(wxRect(3, 3, 4, 4), ink.Red(), ink.Green(), ink.Blue());
    EXPECT_TRUE(im.SaveFile(wxString::FromUTF8(path.string()), wxBITMAP_TYPE_BMP));
    return path.string();
}

TEST_F(ObjTest, BackgroundBitmapShowsEveryNonWhitePixelInTheTextColour) {
    for (const wxColour& ink : {wxColour(0, 0, 0), wxColour(255, 0, 0), wxColour(10, 200, 30)}) {
        const std::string path = save_picture(pictures.path("obj_background.bmp"), ink);
        ObjectRecord o = object(0, 20, 20, 60, 60,
                                ObjectModeBits::kFillObj | ObjectModeBits::kBackgroundBitmap |
                                    ObjectModeBits::kIconXAdjust | ObjectModeBits::kIconYAdjust);
        set_field_text(o.picture_file, path);
        const wxImage im = drawn(o);
        // Centred at its own size: the picture at (45, 45), its square at (48, 48).
        EXPECT_EQ(test::ink_box(im, wxRect(20, 20, 60, 60), kFill), wxRect(48, 48, 4, 4));
        EXPECT_EQ(pixel(im, 49, 49), kText);
        EXPECT_EQ(pixel(im, 46, 46), kFill);
        // With "zeiger image" the picture belongs to the kind painter: no background at all.
        o.mode |= ObjectModeBits::kZeigerImage;
        EXPECT_EQ(test::count_colour(drawn(o), wxRect(20, 20, 60, 60), kFill), 3600);
    }
}

// A w x h picture in one colour, saved as BMP.
std::string save_plain_picture(const std::filesystem::path& path, int w, int h, const wxColour& c) {
    wxImage im(w, h);
    im.SetRGB(wxRect(0, 0, w, h), c.Red(), c.Green(), c.Blue());
    EXPECT_TRUE(im.SaveFile(wxString::FromUTF8(path.string()), wxBITMAP_TYPE_BMP));
    return path.string();
}

TEST_F(ObjTest, BackgroundImagePlacedByZoomAndCutAtTheInnerRectangle) {
    const wxColour red(255, 0, 0);
    const std::string path = save_plain_picture(pictures.path("obj_image.bmp"), 10, 10, red);
    const std::uint32_t centred = ObjectModeBits::kBackgroundImage | ObjectModeBits::kIconXAdjust |
                                  ObjectModeBits::kIconYAdjust;
    ObjectRecord o = object(0, 20, 20, 40, 40, centred);
    set_field_text(o.picture_file, path);
    o.text_zoom = 10;  // its own size, centred
    EXPECT_EQ(test::ink_box(drawn(o), wxRect(0, 0, 320, 220), kWhite), wxRect(35, 35, 10, 10));
    o.text_zoom = 20;
    EXPECT_EQ(test::ink_box(drawn(o), wxRect(0, 0, 320, 220), kWhite), wxRect(30, 30, 20, 20));
    o.text_zoom = 80;  // 80 x 80, cut at (21, 21, 38, 38)
    EXPECT_EQ(test::ink_box(drawn(o), wxRect(0, 0, 320, 220), kWhite), wxRect(21, 21, 38, 38));
    // A raised bevel of width 3 without adjust bits: placed at (x + 3, y + 3), size (w - 6, h - 6).
    o.mode = ObjectModeBits::kBackgroundImage | ObjectModeBits::kButtonLike | (2u << 28);
    const wxImage im = drawn(o);
    EXPECT_EQ(test::count_colour(im, wxRect(23, 23, 34, 34), red), 34 * 34);
    EXPECT_EQ(test::count_colour(im, wxRect(0, 0, 320, 220), red), 34 * 34);
    // The same without bevel and inner frame: at (x, y) with the same size, cut at the inner
    // rectangle (23, 23, 34, 34).
    o.mode = ObjectModeBits::kBackgroundImage | (2u << 28);
    EXPECT_EQ(test::ink_box(drawn(o), wxRect(0, 0, 320, 220), kWhite), wxRect(23, 23, 31, 31));
}

TEST_F(ObjTest, KnobPictureSizesAndPictureKnobs) {
    const std::string path = save_plain_picture(pictures.path("obj_knob.bmp"), 12, 8, wxColour(0, 160, 0));
    ObjectRecord o = object(5, 0, 0, 300, 40, ObjectModeBits::kZeigerImage | ObjectModeBits::kBackgroundImage);
    EXPECT_EQ(painter.knob_width(o), 10);  // no picture
    set_field_text(o.picture_file, path);
    drawn(o);  // frame width 1
    EXPECT_EQ(painter.knob_width(o), 298);
    EXPECT_EQ(painter.knob_height(o), 298);  // the width here too
    o.mode |= ObjectModeBits::kIconXAdjust | ObjectModeBits::kIconYAdjust;
    o.text_zoom = 25;
    EXPECT_EQ(painter.knob_width(o), 30);
    EXPECT_EQ(painter.knob_height(o), 20);

    // A knob drawn from the picture at the value's place: 30 wide (k = 15), centred on the travel.
    ObjectRecord slider = object(5, 10, 10, 302, 40, o.mode);
    set_field_text(slider.picture_file, path);
    slider.text_zoom = 25;
    slider.interval = 100;
    set_var(block.get(), kVar, 50);
    const SliderLayout s = slider_layout({11, 11, 300, 38}, 0, 15, 100, false);
    const PixRect knob = slider_knob(s, 50, false);
    const wxImage im = drawn(slider);
    // Measured above the groove: the picture is 30 x 20, centred on the 15 x 34 knob (filled with the
    // text colour below it, as the slider is not active).
    const wxRect ink = test::ink_box(im, wxRect(knob.x - 20, 14, knob.w + 40, 16), kWhite);
    EXPECT_EQ(ink.x, knob.x + (knob.w - 30) / 2);
    EXPECT_EQ(ink.width, 30);
    EXPECT_EQ(pixel(im, knob.x + 1, 15), kText);
    EXPECT_EQ(pixel(im, knob.x + 1, 21), wxColour(0, 160, 0));
    EXPECT_EQ(pixel(im, knob.x + knob.w / 2, knob.y + knob.h / 2), wxColour(0, 160, 0));

    // Without a loadable picture an active picture knob is not drawn, an inactive one is filled.
    set_field_text(slider.picture_file, "/nonexistent.bmp");
    const SliderLayout small = slider_layout({11, 11, 300, 38}, 0, 5, 100, false);
    const PixRect filled = slider_knob(small, 50, false);
    EXPECT_EQ(pixel(drawn(slider), filled.x + 2, filled.y + 5), kText);
    slider.mode |= ObjectModeBits::kActivateObj;
    EXPECT_EQ(pixel(drawn(slider), filled.x + 2, filled.y + 5), kWhite);
}

TEST_F(ObjTest, BarFilledWithAPattern) {
    const wxColour green(0, 160, 0);
    const std::string path = save_plain_picture(pictures.path("obj_pattern.bmp"), 7, 5, green);
    ObjectRecord o = object(11, 10, 10, 200, 30, ObjectModeBits::kZeigerImage | ObjectModeBits::kBackgroundMuster);
    set_field_text(o.picture_file, path);
    set_var(block.get(), kVar, 30);
    const wxImage im = drawn(o);
    EXPECT_EQ(test::ink_box(im, wxRect(0, 0, 320, 220), kWhite), wxRect(10, 10, 60, 30));
    EXPECT_EQ(test::count_colour(im, wxRect(10, 10, 60, 30), green), 60 * 30);
}

TEST_F(ObjTest, FilledRoundCornerObjectOfAnUnknownKind) {
    for (std::int32_t kind : {0, 14, 0x7F}) {
        ObjectRecord o = object(kind, 10, 10, 100, 60, ObjectModeBits::kFillObj | ObjectModeBits::kRoundCorner);
        const wxImage im = drawn(o);
        EXPECT_EQ(pixel(im, 10, 10), kWhite) << kind;  // the corner is rounded off
        EXPECT_EQ(pixel(im, 60, 40), kFill) << kind;
        EXPECT_EQ(pixel(im, 10, 40), kFill) << kind;
        EXPECT_EQ(test::ink_box(im, wxRect(0, 0, 320, 220), kWhite), wxRect(10, 10, 100, 60)) << kind;
    }
}

// ---- kind words as a file holds them ----

bool same_pixels(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(),
                       static_cast<std::size_t>(a.GetWidth()) * static_cast<std::size_t>(a.GetHeight()) * 3) == 0;
}

// The low byte is the kind, for the store as for the painter: an instrument whose kind word has
// higher bits, or whose scale index has bits above the slot, keeps its user scale through a store.
TEST_F(ObjTest, KindWordWithHigherBitsLooksTheSameAfterAStore) {
    const char* data = std::getenv("ZOV_TEST_DATA");
    const std::string fixture = std::string(data ? data : "tests") + "/ZovClasses/fixtures/kind_words.ndat";
    const std::string stored = pictures.path("kind_words.ndat").string();
    AppData& A = *docs->A;
    TextFontLines fonts;
    A.clear();
    ASSERT_TRUE(read_text_data_file(wxString::FromUTF8(fixture), A, fonts).ok());
    ASSERT_EQ(A.object_count, 2);
    ASSERT_EQ(A.last_scale_index, 18);
    set_var(block.get(), 7, 40);
    set_var(block.get(), 8, 65);

    const int n = A.object_count;
    std::vector<wxImage> before;
    for (int i = 1; i <= n; ++i) before.push_back(drawn(A.objects[i]));
    // The pictures depend on the user scales: on a preset scale the instruments look different.
    for (int i = 1; i <= n; ++i) {
        ObjectRecord preset = A.objects[i];
        preset.scale_index = 0;
        EXPECT_FALSE(same_pixels(drawn(preset), before[static_cast<std::size_t>(i - 1)])) << i;
    }

    ASSERT_TRUE(write_text_data_file(wxString::FromUTF8(stored), A, *docs->C, fonts).ok());
    A.clear();
    ASSERT_TRUE(read_text_data_file(wxString::FromUTF8(stored), A, fonts).ok());
    // Scale 16 was used by nobody and went; 17 and 18 moved down one slot.
    EXPECT_EQ(A.last_scale_index, 17);
    EXPECT_EQ(A.objects[1].kind, 259);
    EXPECT_EQ(A.objects[1].scale_index, 16);
    EXPECT_EQ(A.objects[2].scale_index, 1024 + 17);
    ASSERT_EQ(A.object_count, n);
    for (int i = 1; i <= n; ++i)
        EXPECT_TRUE(same_pixels(drawn(A.objects[i]), before[static_cast<std::size_t>(i - 1)]))
            << "object " << i << " looks different after the store";
}

// ---- records no file should hold ----

TEST_F(ObjTest, DamagedRecordsDrawWithoutHarm) {
    const std::int32_t ints[] = {0, -1, 1, std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()};
    const float floats[] = {0.0f, std::nanf(""), std::numeric_limits<float>::infinity(), -3e38f};
    ObjectRecord base = object(1, 10, 10, 150, 150, 0xFFFFFFFF);  // every mode bit, frame width 16
    std::memset(base.number_format, 'f', sizeof base.number_format);  // no terminator
    set_field_text(base.picture_file, "/nonexistent/picture.bmp");
    drag(60, 60, 70, 70);
    doc().scales[0].flags = 0xFF;
    doc().scales[0].pointer_width = std::numeric_limits<float>::infinity();
    doc().scales[0].long_tick_width = 1e30f;
    // What lies outside the element (10, 10, 150 x 150) stays white on the 200 x 200 canvas.
    const auto outside_is_white = [](const wxImage& im) {
        const int inside = test::count_colour(im, wxRect(10, 10, 150, 150), kWhite);
        return test::count_colour(im, wxRect(0, 0, 200, 200), kWhite) - inside == 200 * 200 - 150 * 150;
    };
    for (std::int32_t kind : {1, 2, 3, 4, 5, 6, 11, 12, 0, 0x303}) {
        for (std::int32_t i : ints) {
            for (float f : floats) {
                ObjectRecord o = base;
                o.kind = kind;
                o.steps = i;
                o.interval = i;
                o.scale_form = i;
                o.scale_index = i;
                o.angle = i == 1 ? 270 : i;
                o.minimum_value = f;
                o.maximum_value = f;
                o.data_index = i == 1 ? kVar : i;
                const auto before = std::make_unique<SharedBlock>(*block);
                const wxImage im = drawn(o, 200, 200);
                // Round instruments (1, 2) lay out their face from the angle, which for a damaged angle
                // may reach past the element; the others stay inside it whatever the record holds.
                if (kind != 1 && kind != 2) {
                    EXPECT_TRUE(outside_is_white(im)) << kind << " " << i << " " << f;
                }
                // The drag may write the variable the record names, and nothing else of the block.
                if (valid_var(o.data_index)) before->vars[o.data_index] = block->vars[o.data_index];
                EXPECT_EQ(std::memcmp(before.get(), block.get(), sizeof(SharedBlock)), 0) << kind << " " << i;
            }
        }
    }
    // Sizes of every sign and magnitude, with a valid scale.
    for (std::int32_t kind : {1, 3, 4, 5, 6, 11, 12}) {
        for (std::int32_t size : {0, -50, 3, 100000000}) {
            ObjectRecord o = object(kind, -size, size, size, size, ObjectModeBits::kActivateObj);
            o.scale_index = 0;
            const auto before = std::make_unique<SharedBlock>(*block);
            drawn(o, 100, 100);
            before->vars[kVar] = block->vars[kVar];  // the drag's variable
            EXPECT_EQ(std::memcmp(before.get(), block.get(), sizeof(SharedBlock)), 0) << kind << " " << size;
        }
    }
}

// ---- what follows the value ----

// The value part's reach against real strokes: everything the pointer, knob or bar changes, over black
// and over white, lies inside the reach computed for that value, and the reach is not much larger.
TEST_F(ObjTest, ValuePartStaysInsideItsReach) {
    const ScaleDefinition thin = scale(ScaleFlags::kPointer, 0.1f, 0.9f, 0.0f);
    const ScaleDefinition wide = scale(ScaleFlags::kPointer, -0.2f, 1.3f, 0.6f);
    ScaleDefinition turned = scale(ScaleFlags::kPointer, -0.3f, 0.95f, 0.08f);
    turned.rotation = 37;
    turned.radius_adjust = 6;
    struct Case {
        const char* what;
        ObjectRecord o;
        ScaleDefinition s;
        std::vector<std::int32_t> values;
    };
    auto with = [](ObjectRecord o, auto change) {
        change(o);
        return o;
    };
    const std::vector<std::int32_t> spread{-10, 0, 1, 33, 50, 99, 100, 250};
    const Case cases[] = {
        {"horizontal, thin", object(3, 20, 20, 210, 80), thin, spread},
        {"horizontal, wide, past the rectangle", object(3, 30, 40, 150, 60), wide, spread},
        {"horizontal, active outline", object(3, 20, 20, 210, 80, ObjectModeBits::kActivateObj), wide, spread},
        {"vertical, thin", with(object(4, 20, 10, 90, 180), [](ObjectRecord& o) { o.text_zoom = 12; }), thin, spread},
        {"vertical, wide, active", object(4, 40, 20, 70, 170, ObjectModeBits::kActivateObj), wide, spread},
        {"round 1, thin", with(object(1, 10, 10, 200, 190, ObjectModeBits::kZeigerOnly),
                               [](ObjectRecord& o) { o.angle = 270; }), thin, spread},
        {"round 2, turned, wide", with(object(2, 30, 5, 160, 200, ObjectModeBits::kZeigerOnly),
                                       [](ObjectRecord& o) { o.angle = 120; }), turned, spread},
        {"round 1, full turn", with(object(1, 0, 0, 220, 210, ObjectModeBits::kZeigerOnly),
                                    [](ObjectRecord& o) { o.angle = 360; o.interval = 7; }), wide, {0, 1, 2, 3, 5, 7}},
        {"slider, form 1", with(object(5, 10, 10, 302, 40), [](ObjectRecord& o) { o.angle = 20; }), thin, spread},
        {"slider, form 2", with(object(5, 10, 60, 250, 44), [](ObjectRecord& o) { o.scale_index = 1; }), thin, spread},
        {"vertical slider, form 1", object(6, 100, 10, 40, 190), thin, spread},
        {"vertical slider, form 2", with(object(6, 30, 10, 50, 200), [](ObjectRecord& o) { o.scale_index = 1; }), thin,
         spread},
        {"bar", object(11, 10, 10, 200, 30, ObjectModeBits::kOuterFrame), thin, spread},
        {"bar from the right", with(object(11, 10, 50, 200, 30), [](ObjectRecord& o) { o.scale_index = 1; }), thin,
         spread},
        {"vertical bar, hanging", with(object(12, 60, 10, 30, 190, ObjectModeBits::kInnerFrame),
                                       [](ObjectRecord& o) { o.scale_index = 1; }), thin, spread},
    };
    for (const Case& c : cases) {
        ObjectRecord o = c.o;
        o.x += 100;  // room all round for what reaches past the rectangle
        o.y += 100;
        o.scale_index = o.kind <= 4 ? use_scale(c.s) : o.scale_index;
        ObjectRecord without = o;
        without.data_index = -1;  // no variable: nothing follows a value
        for (const std::int32_t value : c.values) {
            set_var(block.get(), kVar, value);
            const std::optional<PixRect> reach = painter.value_part_reach(o, value);
            ASSERT_TRUE(reach) << c.what << " " << value;
            int changed = 0;
            wxRect box;
            for (const wxColour& under : {*wxBLACK, *wxWHITE}) {
                Canvas with_value(520, 420, under), bare(520, 420, under);
                painter.draw(o, with_value.dc());
                painter.draw(without, bare.dc());
                const wxImage a = with_value.image(), b = bare.image();
                for (int y = 0; y < 420; ++y)
                    for (int x = 0; x < 520; ++x) {
                        if (pixel(a, x, y) == pixel(b, x, y)) continue;
                        ++changed;
                        box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
                        ASSERT_TRUE(x >= reach->x && y >= reach->y && x < reach->x + reach->w && y < reach->y + reach->h)
                            << c.what << " " << value << ": (" << x << ", " << y << ") outside (" << reach->x << ", "
                            << reach->y << ", " << reach->w << ", " << reach->h << ")";
                    }
            }
            if (changed == 0) continue;  // a bar of length 0
            EXPECT_LE(reach->w, box.width + 8) << c.what << " " << value;
            EXPECT_LE(reach->h, box.height + 8) << c.what << " " << value;
        }
    }
}

// Filled instruments, sliders and bars drawn again and again at recurring values, with other pixels
// drawn over and around them in between, come out exactly as a painter drawing them for the first time
// draws them: the parts kept and put back by scale and value stand for drawing.
TEST_F(ObjTest, KeptObjectsComeBackAsDrawnForTheFirstTime) {
    ScaleDefinition full = scale(ScaleFlags::kPointer | ScaleFlags::kLongTicks | ScaleFlags::kShortTicks |
                                     ScaleFlags::kLabels | ScaleFlags::kLine | ScaleFlags::kPivot,
                                 0.1f, 0.8f, 0.05f);
    full.line_position = 0.5f;
    full.pivot_radius = 0.08f;
    ScaleDefinition reaching = full;
    reaching.pointer_end = 1.3f;  // the pointer reaches past the rectangle: never kept whole
    reaching.pointer_width = 0.3f;
    // The same without labels: the scale stays inside and is kept, the pointer still reaches out.
    ScaleDefinition bare = reaching;
    bare.flags = ScaleFlags::kPointer | ScaleFlags::kLongTicks | ScaleFlags::kLine;
    const std::uint32_t filled = ObjectModeBits::kFillObj | ObjectModeBits::kOuterFrame;
    auto with = [](ObjectRecord o, auto change) {
        change(o);
        return o;
    };
    const struct {
        const char* what;
        ObjectRecord o;
        const ScaleDefinition* s;
    } cases[] = {
        {"horizontal", object(3, 20, 30, 220, 120, filled), &full},
        {"horizontal, pointer past the rectangle", object(3, 20, 30, 220, 120, filled), &reaching},
        {"horizontal, kept scale, pointer past the rectangle", object(3, 20, 60, 220, 120, filled), &bare},
        {"vertical", object(4, 60, 10, 120, 200, filled | ObjectModeBits::kActivateObj), &full},
        {"round", with(object(1, 40, 10, 200, 200, filled), [](ObjectRecord& o) { o.angle = 270; }), &full},
        {"round 2", with(object(2, 40, 10, 200, 200, filled | ObjectModeBits::kButtonLike),
                         [](ObjectRecord& o) { o.angle = 90; }), &reaching},
        {"slider", object(5, 10, 60, 300, 40, filled), nullptr},
        {"slider form 2", with(object(6, 100, 10, 44, 200, filled), [](ObjectRecord& o) { o.scale_index = 1; }), nullptr},
        {"bar", with(object(12, 100, 10, 40, 200, filled), [](ObjectRecord& o) { o.scale_index = 1; }), nullptr},
    };
    const std::int32_t values[] = {30, 70, 30, 30, 100, 70, -5, 30, 70, 100};
    for (const auto& c : cases) {
        ObjectRecord o = c.o;
        if (c.s) o.scale_index = use_scale(*c.s);
        Canvas kept(320, 220);
        for (std::size_t n = 0; n < std::size(values); ++n) {
            set_var(block.get(), kVar, values[n]);
            // Something else drew across the object and around it since.
            wxDC& dc = kept.dc();
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxColour(static_cast<unsigned char>(40 * n), 90, static_cast<unsigned char>(200 - 15 * n))));
            dc.DrawRectangle(0, static_cast<int>(n * 20), 320, 35);
            const wxImage under = kept.image();
            painter.draw(o, kept.dc());
            Canvas fresh(320, 220);
            {
                wxMemoryDC copy;
                wxBitmap b(under);
                copy.SelectObject(b);
                fresh.dc().Blit(0, 0, 320, 220, &copy, 0, 0);
            }
            Obj first{test::painter_settings(), *docs, block.get()};
            first.draw(o, fresh.dc());
            ASSERT_TRUE(test::same_pixels(kept.image(), fresh.image())) << c.what << " draw " << n;
        }
    }
}

}  // namespace
}  // namespace zov
