// Pixels copied instead of drawn: the kept rectangles, the test that a drawing does not depend on what
// lies under it, the copy within one image, the frame band filled at once, and the painters that put
// back a key's background or an instrument's scale, each against the toolkit drawing the same.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <wx/affinematrix2d.h>
#include <wx/image.h>

#include "ZovClasses/KeyPick.h"
#include "ZovClasses/Obj.h"
#include "ZovClasses/PaintCanvas.h"
#include "ZovClasses/PaintConventions.h"
#include "ZovClasses/PixelSnapshots.h"
#include "ZovClasses/TextLayouts.h"
#include "document/Documents.h"
#include "document/ModeBits.h"
#include "document/Text.h"
#include "sharedblock/SharedBlock.h"

namespace zov {
namespace {

using test::Canvas;
using test::same_pixels;

// A few shapes and a text in several colours, so that a wrong copy shows.
void scribble(wxDC& dc, int dx = 0) {
    // The two fills overlap, and a slanted line and a text run across them, so a copy that is off
    // by a pixel differs somewhere. dx shifts the drawing sideways only.
    prepare_dc(dc);
    fill_shape(dc, {4 + dx, 3, 30, 20}, *wxRED);
    fill_shape(dc, {20 + dx, 12, 25, 25}, wxColour(0, 120, 200));
    dc.SetPen(solid_pen(*wxBLACK, 3));
    dc.DrawLine(2 + dx, 40, 50 + dx, 8);
    dc.SetTextForeground(*wxGREEN);
    dc.DrawText("Ag 42", 8 + dx, 22);
}

TEST(FrameBand, CoversThePixelsOfTheStroke) {
    // Odd and even widths lie differently on the pixel grid, so both kinds are tried. The path of
    // a rectangle w wide spans w - 1 pixels, which leaves a hole of w - 1 - p; the size p + 2 is
    // therefore the tightest one with a hole, one pixel wide.
    for (int p : {1, 2, 3, 4, 5, 8, 9, 16}) {
        for (const PixRect r : {PixRect{12, 11, p + 2, p + 2}, PixRect{13, 12, 40, 23}, PixRect{20, 19, 9 + p, 31}}) {
            SCOPED_TRACE(testing::Message() << "pen " << p << " rect " << r.x << "," << r.y << " " << r.w << "x" << r.h);
            Canvas stroked(90, 80), filled(90, 80);
            prepare_dc(stroked.dc());
            // Without a brush the stroke leaves the inside alone, as the band does; a filled
            // inside would make the two images differ.
            stroked.dc().SetBrush(*wxTRANSPARENT_BRUSH);
            stroked.dc().SetPen(solid_pen(*wxRED, p));
            stroked.dc().DrawRectangle(to_wx(r));
            prepare_dc(filled.dc());
            ASSERT_TRUE(fill_frame_band(filled.dc(), r, p, *wxRED));
            EXPECT_TRUE(same_pixels(stroked.image(), filled.image()));
        }
    }
    // No hole in the middle: left to the stroke.
    Canvas canvas(40, 40);
    prepare_dc(canvas.dc());
    // Here 5 - 1 - 4 = 0 leaves no hole. False also promises that nothing was painted, so the
    // caller can fall back to the stroke without painting twice; the white pixel shows it.
    EXPECT_FALSE(fill_frame_band(canvas.dc(), {5, 5, 5, 20}, 4, *wxRED));
    EXPECT_EQ(canvas.at(6, 6), *wxWHITE);
}

TEST(PixelLine, CoversThePixelsOfTheRoundCappedStroke) {
    wxPen round(wxColour(200, 30, 90), 1, wxPENSTYLE_SOLID);
    round.SetCap(wxCAP_ROUND);
    // Level and upright, both ways, a dot, lines touching the edges of the image.
    const PixPoint lines[][2] = {{{5, 7}, {40, 7}},  {{40, 9}, {5, 9}},   {{12, 3}, {12, 30}}, {{14, 30}, {14, 3}},
                                 {{20, 20}, {20, 20}}, {{21, 20}, {22, 20}}, {{0, 0}, {59, 0}},  {{59, 0}, {59, 39}},
                                 {{0, 39}, {0, 1}}};
    // The order of the two ends must not matter, so several lines run right to left or upwards,
    // where a width computed as end minus start would be negative.
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << l[0].x << "," << l[0].y << " to " << l[1].x << "," << l[1].y);
        Canvas stroked(60, 40), filled(60, 40);
        prepare_dc(stroked.dc());
        stroked.dc().SetPen(round);
        stroked.dc().DrawLine(l[0].x, l[0].y, l[1].x, l[1].y);
        prepare_dc(filled.dc());
        // The result tells whether the line was painted; a false here would leave an empty canvas
        // to compare.
        ASSERT_TRUE(fill_pixel_line(filled.dc(), l[0], l[1], round));
        EXPECT_TRUE(same_pixels(stroked.image(), filled.image()));
    }
    // Left to the stroke: slanted lines, other pens.
    Canvas canvas(40, 40);
    prepare_dc(canvas.dc());
    // From (1, 1) to (9, 3) both coordinates change, so no single row or column of pixels can
    // stand for the line.
    EXPECT_FALSE(fill_pixel_line(canvas.dc(), {1, 1}, {9, 3}, round));
    // wxPen objects share their data until one of them is changed, so setting the cap or the width
    // on a copy leaves the round pen as it is. Each copy differs from it in one property.
    wxPen butt = round;
    butt.SetCap(wxCAP_BUTT);
    EXPECT_FALSE(fill_pixel_line(canvas.dc(), {1, 1}, {9, 1}, butt));
    wxPen wide = round;
    wide.SetWidth(2);
    EXPECT_FALSE(fill_pixel_line(canvas.dc(), {1, 1}, {9, 1}, wide));
    EXPECT_EQ(canvas.at(1, 1), *wxWHITE);
}

TEST(PixelSnapshots, PutBackWhatWasTakenAndNothingElse) {
    PixelSnapshots kept;
    Canvas canvas(70, 50);
    scribble(canvas.dc());
    const wxImage drawn = canvas.image();
    const wxRect place(3, 2, 50, 41);
    // The rectangle covers x 3 to 52 and y 2 to 42, which lies inside the 70 x 50 image. It is
    // kept under the name "a", and both the name and the size have to match when it is put back.
    ASSERT_TRUE(kept.take(canvas.dc(), "a", place));

    Canvas other(70, 50);
    fill_shape(other.dc(), {0, 0, 70, 50}, *wxWHITE);
    // The shift by 7 makes the pixels under the rectangle differ from the kept ones; over the same
    // drawing a put that did nothing would pass.
    scribble(other.dc(), 7);  // something else under it
    // The drawing above has already widened the bounding box. Starting it anew lets the next
    // checks see the extent of the put alone.
    other.dc().ResetBoundingBox();
    ASSERT_TRUE(kept.put(other.dc(), "a", place));
    // Copied pixels have to be reported as drawing is: the box starts at x 3 and ends at 2 + 41 =
    // 43. Code that relies on the box to know what changed would otherwise miss them.
    EXPECT_EQ(other.dc().MinX(), 3);
    EXPECT_EQ(other.dc().MaxY(), 43);
    const wxImage put = other.image();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 70; ++x)
            if (place.Contains(x, y)) {
                ASSERT_EQ(test::pixel(put, x, y), test::pixel(drawn, x, y)) << x << "," << y;
            }

    // Refused: another name, another size, a turned context, a clip cutting the rectangle, a rectangle
    // beyond the image.
    Canvas third(70, 50);
    const wxImage white = third.image();
    EXPECT_FALSE(kept.put(third.dc(), "b", place));
    // One pixel less in width is already another size; a kept rectangle is not used in part.
    EXPECT_FALSE(kept.put(third.dc(), "a", wxRect(3, 2, 49, 41)));
    wxAffineMatrix2D turned;
    turned.Rotate(0.5);
    third.dc().SetTransformMatrix(turned);
    EXPECT_FALSE(kept.put(third.dc(), "a", place));
    // Each obstacle is removed before the next one is set, so that every refusal has a single
    // cause.
    third.dc().ResetTransformMatrix();
    // The clip ends at x 30 while the rectangle reaches to 52. Writing pixels directly would go
    // past the clip, so the put is refused as a whole.
    third.dc().SetClippingRegion(wxRect(0, 0, 30, 50));
    EXPECT_FALSE(kept.put(third.dc(), "a", place));
    third.dc().DestroyClippingRegion();
    // 40 + 31 = 71 is one pixel more than the image is wide, so there is nothing complete to keep.
    EXPECT_FALSE(kept.take(third.dc(), "c", wxRect(40, 30, 31, 10)));
    // The refusals must leave the target untouched, since a caller that gets false goes on to draw
    // the part itself.
    EXPECT_TRUE(same_pixels(third.image(), white));
}

TEST(PixelSnapshots, IndependentOnlyWhenOpaqueAndInside) {
    const wxRect place(10, 10, 30, 20);
    // The place covers x 10 to 39 and y 10 to 29. Width 31 touches column 40 outside it, and width
    // 29 leaves column 39 unpainted. Smoothed text has partly transparent edges, which mix with
    // what lies below, so its pixels cannot be reused over another background.
    const struct {
        const char* what;
        std::function<void(wxDC&)> draw;
        bool independent;
    } cases[] = {
        {"drawn outside too", [](wxDC& dc) { scribble(dc, 0); fill_shape(dc, {10, 10, 30, 20}, *wxBLUE);
                                                           fill_shape(dc, {12, 12, 5, 5}, *wxRED); }, false},
        {"only inside and opaque", [](wxDC& dc) { prepare_dc(dc); fill_shape(dc, {10, 10, 30, 20}, *wxBLUE);
                                                  fill_shape(dc, {12, 12, 5, 5}, *wxRED); }, true},
        {"one pixel past the right edge", [](wxDC& dc) { prepare_dc(dc); fill_shape(dc, {10, 10, 31, 20}, *wxBLUE); }, false},
        {"not covering all inside", [](wxDC& dc) { prepare_dc(dc); fill_shape(dc, {10, 10, 29, 20}, *wxBLUE); }, false},
        {"smoothed text on nothing", [](wxDC& dc) { dc.SetTextForeground(*wxBLACK); dc.DrawText("Ag", 12, 12); }, false},
    };
    // One bitmap serves all the cases, so whatever a case leaves in it must not change the answer
    // for the next.
    wxBitmap scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PixelSnapshots::independent(scratch, wxSize(60, 45), place, c.draw), c.independent);
    }
    // 50 + 20 exceeds the width of 60 and 40 + 20 the height of 45, so part of the place could not
    // be examined.
    EXPECT_FALSE(PixelSnapshots::independent(scratch, wxSize(60, 45), wxRect(50, 40, 20, 20), cases[1].draw));
}

TEST(PixelSnapshots, CopyWithinIsTheBlitOfTheContextOntoItself) {
    // When source and target overlap, the order of copying matters: moving right by 4 from left to
    // right would overwrite columns before they are read. The four directions each need their own
    // order, or a copy in between.
    const struct {
        wxRect source;
        wxPoint to;
    } cases[] = {
        {{5, 5, 40, 30}, {9, 5}},    // right, overlapping
        {{9, 5, 40, 30}, {5, 5}},    // left
        {{5, 5, 40, 30}, {5, 11}},   // down
        {{5, 11, 40, 30}, {5, 3}},   // up
        {{0, 0, 20, 20}, {45, 25}},  // apart
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.x << "," << c.source.y << " to " << c.to.x << "," << c.to.y);
        Canvas blitted(70, 50), copied(70, 50);
        scribble(blitted.dc());
        scribble(copied.dc());
        blitted.dc().Blit(c.to, c.source.GetSize(), &blitted.dc(), c.source.GetPosition());
        // The same drawing is on both canvases, so the images agree only if the target is right
        // and the rest of the image is left alone.
        ASSERT_TRUE(PixelSnapshots::copy_within(copied.dc(), c.source, c.to));
        EXPECT_TRUE(same_pixels(blitted.image(), copied.image()));
    }
    Canvas canvas(70, 50);
    // 40 + 40 = 80 passes the right edge at 70, so the copy is refused rather than cut.
    EXPECT_FALSE(PixelSnapshots::copy_within(canvas.dc(), wxRect(40, 30, 40, 10), wxPoint(0, 0)));
}

// Painters that put parts back must leave what a fresh painter draws, whatever they drew before.
struct PutBackTest : ::testing::Test {
    std::unique_ptr<DocumentSet> docs = std::make_unique<DocumentSet>();
    std::unique_ptr<SharedBlock> block = std::make_unique<SharedBlock>();

    // Writes scale 16 into the current document and returns a record that refers to it by index.
    // The record is complete only together with that scale, and a later call replaces the scale
    // for earlier records too.
    ObjectRecord instrument(std::int32_t kind, int text_position_percent) {
        ScaleDefinition& s = docs->current->scales[16];
        // Starts from the defaults on each call, because the test below changes long_tick_end
        // after drawing and the next kind must not inherit that.
        s = ScaleDefinition{};
        s.flags = ScaleFlags::kLine | ScaleFlags::kLongTicks | ScaleFlags::kShortTicks | ScaleFlags::kLabels |
                  ScaleFlags::kPointer | ScaleFlags::kPivot;
        s.pointer_start = 0.1f;
        s.pointer_end = 0.8f;
        s.pointer_width = 0.05f;
        s.long_tick_start = 0.6f;
        s.long_tick_end = 0.9f;
        s.short_tick_start = 0.7f;
        s.short_tick_end = 0.9f;
        // A fraction like the other positions of the scale: 55 gives 0.55, and 140 gives 1.4,
        // which carries the labels outside.
        s.text_position = static_cast<float>(text_position_percent) / 100.0f;
        s.pivot_radius = 0.05f;
        s.line_position = 0.9f;
        docs->current->last_scale_index = 16;
        ObjectRecord o{};
        o.kind = kind;
        o.x = 30;
        o.y = 25;
        o.width = 120;
        o.height = 110;
        o.mode = ObjectModeBits::kFillObj | ObjectModeBits::kOuterFrame;
        o.fill_colour = 0xC8C8C8;
        o.text_colour = 0xFF0000;
        o.text_zoom = 7;
        o.interval = 100;
        o.maximum_value = 100;
        o.steps = 10;
        o.angle = kind <= 2 ? 270 : 0;
        o.scale_index = 16;
        // The same variable that the test sets before each draw; with another index the pointer
        // would stand still and nothing would be tested.
        o.data_index = 7;
        set_field_text(o.number_format, "%3.0f");
        return o;
    }

    // Draws once on a white canvas with a painter that has no earlier draws behind it, which gives
    // the picture that repeated draws are measured against.
    wxImage fresh(const ObjectRecord& o) {
        Obj painter(test::painter_settings(), *docs, block.get());
        Canvas canvas(200, 170);
        painter.draw(o, canvas.dc());
        return canvas.image();
    }
};

TEST_F(PutBackTest, InstrumentsDrawnAgainAndAgainAsAFreshPainterDrawsThem) {
    // Labels well inside, and labels beyond the rectangle (never put back).
    for (const int text_position : {55, 140}) {
        for (const std::int32_t kind : {1, 2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " labels at " << text_position << " %");
            ObjectRecord o = instrument(kind, text_position);
            // This painter lives through all the draws below and so can put back what it kept,
            // unlike the ones created for the reference.
            Obj painter(test::painter_settings(), *docs, block.get());
            Canvas canvas(200, 170), reference(200, 170);
            // The same draws on a second canvas, each by a painter of its own.
            auto draw_both = [&]() {
                painter.draw(o, canvas.dc());
                // The temporary painter ends with this statement, so nothing is carried over. Its
                // canvas does stay, and so both canvases have the same history under each new
                // draw.
                Obj(test::painter_settings(), *docs, block.get()).draw(o, reference.dc());
                return same_pixels(canvas.image(), reference.image());
            };
            for (const int value : {10, 35, 60, 85}) {
                // Each value moves the pointer, so the painter has to remove the old one; anything
                // left of it shows in the comparison.
                set_var(block.get(), 7, value);
                EXPECT_TRUE(draw_both()) << "value " << value;
            }
            // After four draws over one another the picture must still equal a single draw on
            // white: neither old pointers nor smoothed edges may add up.
            EXPECT_TRUE(same_pixels(canvas.image(), fresh(o)));
            // Another scale under the same record, then another colour: drawn anew, not put back.
            docs->current->scales[16].long_tick_end = 0.75f;
            // The record and its scale index are unchanged, only the scale's content differs. A
            // painter that recognises its kept pixels by the record alone would put back the old
            // ticks.
            EXPECT_TRUE(draw_both()) << "other scale";
            o.fill_colour = 0x80C0FF;
            // Here it is the other way round: the scale stays and the record changes, so both have
            // to take part in the decision.
            EXPECT_TRUE(draw_both()) << "other fill";
        }
    }
}

TEST_F(PutBackTest, KeysWithChangingTextsAsAFreshPainterDrawsThem) {
    // The key's place and size stay the same through the whole test, so only its text and later
    // its look can tell one draw from the next.
    KeyRecord k{};
    k.x = 12;
    k.y = 9;
    k.width = 60;
    k.height = 34;
    k.field_colour = 0xB0B0B0;
    k.text_zoom = 9;
    k.mode = KeyModeBits::kFillPick | KeyModeBits::kShowText | KeyModeBits::kTextXAdjust | KeyModeBits::kTextYAdjust |
             KeyModeBits::kButtonLike | KeyModeBits::kOuterFrame | (2u << 28);
    // The same draws on a second canvas, each by a painter of its own (which has nothing to put back).
    KeyPick painter(test::painter_settings(), block.get());
    Canvas canvas(90, 60), reference(90, 60);
    auto draw_both = [&](const KeyRecord& key) {
        painter.draw(key, canvas.dc());
        KeyPick(test::painter_settings(), block.get()).draw(key, reference.dc());
        return same_pixels(canvas.image(), reference.image());
    };
    // The long label comes between two short ones, so its remains would show beside the "7". The
    // repeated "7" draws the same key twice in a row, where nothing has changed.
    for (const char* text : {"12", "Wide label text", "7", "7"}) {
        set_field_text(k.text, text);
        EXPECT_TRUE(draw_both(k)) << text;
    }
    k.field_colour = 0x4080C0;  // another look at the same place
    // The exclusive or flips both bits at once: the button look, set above, goes off and the
    // inverted one comes on.
    k.mode ^= KeyModeBits::kButtonLike | KeyModeBits::kInvertButtonLike;
    EXPECT_TRUE(draw_both(k));
}

TEST_F(PutBackTest, FramesLieOverALabelThatCrossesThem) {
    // A label wider than its key crosses its black frames: drawn again and again from what was kept, the
    // key still shows the frames over the label, as painting fill, bevels, label and then the frames does.
    KeyRecord k{};
    k.x = 6;
    k.y = 5;
    k.width = 40;
    k.height = 22;
    k.field_colour = 0xC0C0C0;
    k.text_colour = 0x0000C0;
    k.text_zoom = 11;
    RuntimeSettings& settings = test::painter_settings();
    const std::uint32_t label = KeyModeBits::kFillPick | KeyModeBits::kShowText | KeyModeBits::kTextXAdjust |
                                KeyModeBits::kTextYAdjust | KeyModeBits::kOuterFrame | KeyModeBits::kFramecolourBlack;
    // Three stages: the outer frame alone, the outer with the inner frame, and both with bevels.
    // Each adds a part that the label crosses and that has to end up in the right order.
    for (const std::uint32_t mode : {label | (2u << 28), label | KeyModeBits::kInnerFrame | (2u << 28),
                                     label | KeyModeBits::kButtonLike | KeyModeBits::kInnerFrame | (1u << 28)}) {
        k.mode = mode;
        SCOPED_TRACE(mode);
        // One painter serves all the texts of a mode, while the canvases are new for each text.
        // What it puts back therefore comes from its own store and not from pixels left on the
        // canvas.
        KeyPick painter(settings, block.get());
        // The last text repeats the first, so the same label is drawn once more after others have
        // come in between.
        for (const char* text : {"8888888888", "-0.000001", "1234567.8", "8888888888"}) {
            SCOPED_TRACE(text);
            set_field_text(k.text, text);
            Canvas canvas(60, 40), in_order(60, 40);
            painter.draw(k, canvas.dc());
            wxDC& dc = in_order.dc();
            prepare_dc(dc);
            // Works out colours, rectangle and frames from the record as the key painter is
            // expected to, so that only the order of painting is written out by hand here.
            const ElementLook look = make_look({k.x, k.y, k.width, k.height}, k.field_colour, k.text_colour, k.mode,
                                               kKeyCommonBits, frame_width_pixels(k.mode));
            // The order is the point: the label goes over fill and bevels, and the frames go over
            // the label. With the frames first, a wide label would cut through them.
            draw_fill(dc, look);
            draw_bevels(dc, look);
            TextLayouts(TextLayouts::kDefaultCapacity, false)
                .draw_label(dc, element_font(settings, k.text_zoom), look.text, text, to_wx(look.rect),
                            wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL);
            draw_outer_frame(dc, look);
            if (look.inner) draw_inner_frame(dc, look);
            EXPECT_TRUE(same_pixels(canvas.image(), in_order.image()));
        }
    }
}

TEST_F(PutBackTest, KeysKeptWholeComeBackOverAnyBackground) {
    KeyRecord k{};
    k.x = 14;
    k.y = 11;
    k.width = 50;
    k.height = 30;
    k.field_colour = 0xA0B0C0;
    k.text_colour = 0x102030;
    k.text_zoom = 9;
    // The fill covers the key's whole rectangle, which is what allows the key to be kept and laid
    // over another background.
    const std::uint32_t look = KeyModeBits::kFillPick | KeyModeBits::kShowText | KeyModeBits::kTextXAdjust |
                               KeyModeBits::kTextYAdjust | KeyModeBits::kOuterFrame | KeyModeBits::kInnerFrame |
                               (1u << 28);
    struct Case {
        const char* text;
        std::uint32_t mode;
    };
    // A label inside, one reaching far beyond the key (never kept), seven-segment digits, bevels.
    const Case cases[] = {{"42", look},
                          {"A label much wider than its key", look},
                          {"12.5", look | KeyModeBits::kDigitalNumber},
                          {"Ok", look | KeyModeBits::kButtonLike},
                          {"Ok", look | KeyModeBits::kInvertButtonLike}};
    RuntimeSettings& settings = test::painter_settings();
    // The settings are held by reference, so a change of fonts would outlast this test. The old
    // fonts are stored here and put back after each case.
    const wxFont font = settings.application_font, alternate = settings.alternate_font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KeyPick painter(settings, block.get());
        k.mode = c.mode;
        set_field_text(k.text, c.text);
        Canvas canvas(100, 60), reference(100, 60);
        // Each time something else lies under the key; a fresh painter has nothing kept.
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE(round);
            // Both canvases get the same new background before each draw, so a difference can come
            // only from the painters. Black and white alternate and the shapes move by 4 pixels a
            // round, so background pixels kept by mistake do not match the next round.
            for (Canvas* on : {&canvas, &reference}) {
                fill_shape(on->dc(), {0, 0, 100, 60}, round % 2 ? *wxWHITE : *wxBLACK);
                scribble(on->dc(), 4 * round);
            }
            if (round == 4) {  // other fonts: nothing kept with the old ones comes back
                // The record is the same as in the rounds before; only the fonts differ. Kept
                // pixels must therefore depend on the settings as well as on the key.
                settings.application_font = wxFont(wxFontInfo(9).FaceName("DejaVu Serif"));
                settings.alternate_font = settings.application_font;
            }
            painter.draw(k, canvas.dc());
            KeyPick(settings, block.get()).draw(k, reference.dc());
            // EXPECT lets the loop go on after a mismatch, so the fonts are restored below in that
            // case too; an ASSERT would return with the changed ones in place.
            EXPECT_TRUE(same_pixels(canvas.image(), reference.image()));
        }
        settings.application_font = font;
        settings.alternate_font = alternate;
    }
}

}  // namespace
}  // namespace zov
