// The key painter as pixels: substituted texts, labels and their alignment, seven-segment digits,
// shadow and rotation.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <wx/affinematrix2d.h>
#include <wx/datetime.h>

#include "ZovClasses/KeyPick.h"
#include "ZovClasses/PaintCanvas.h"
#include "ZovClasses/PaintConventions.h"
#include "sharedblock/SharedBlock.h"
#include "document/Text.h"

namespace zov {
namespace {

using test::Canvas;
using test::pixel;

const wxColour kWhite(255, 255, 255);
const wxColour kBlack(0, 0, 0);
const wxColour kRed(255, 0, 0);

KeyRecord key_at(int x, int y, int w, int h, std::uint32_t mode, const char* text = "") {
    KeyRecord k{};
    k.x = x;
    k.y = y;
    k.width = w;
    k.height = h;
    k.mode = mode;
    k.field_colour = 0xFFFFFF;
    k.text_colour = 0x000000;
    k.text_zoom = 10;
    set_field_text(k.text, text);
    return k;
}

struct KeyTest : ::testing::Test {
    std::unique_ptr<SharedBlock> block = std::make_unique<SharedBlock>();
    KeyPick painter{test::painter_settings(), block.get()};

    wxImage drawn(const KeyRecord& k, int w = 120, int h = 40) {
        Canvas canvas(w, h);
        painter.draw(k, canvas.dc());
        return canvas.image();
    }
    // The key drawn as plain text showing `text`.
    wxImage plain(KeyRecord k, const std::string& text, int w = 120, int h = 40) {
        k.mode &= ~KeyModeBits::kTextKindMask;
        set_field_text(k.text, text);
        return drawn(k, w, h);
    }
};

TEST_F(KeyTest, SubstitutedTextsShowAsPlainTextWould) {
    set_var(block.get(), 5, 42);
    set_fvar(block.get(), 6, 21.25f);
    set_text(block.get(), 3, "third text");
    const std::uint32_t show = KeyModeBits::kShowText | KeyModeBits::kTextXAdjust | KeyModeBits::kTextYAdjust;
    const struct {
        std::uint32_t kind;
        const char* text;
        const char* shown;
    } cases[] = {
        {KeyModeBits::kData, "5 %04d", "0042"},
        {KeyModeBits::kData, "5", "? 5"},
        {KeyModeBits::kData | KeyModeBits::kFloatData, "6 %5.1f C", " 21.2 C"},
        {KeyModeBits::kData, "0 %s%s%n", "0 %s%s%n"},
        {KeyModeBits::kData, "5 %d%d", "5 %d%d"},
        {KeyModeBits::kData, "1000 %d", "1000 %d"},
        {KeyModeBits::kTextIndex, "3", "third text"},
        {KeyModeBits::kTextIndex, "20", "20"},
    };
    for (const auto& c : cases) {
        const KeyRecord k = key_at(0, 0, 120, 40, show | c.kind, c.text);
        const wxImage im = drawn(k);
        EXPECT_GT(test::count_colour(im, wxRect(0, 0, 120, 40), kBlack), 5) << c.text;
        EXPECT_TRUE(test::same_pixels(im, plain(k, c.shown))) << c.text << " should show " << c.shown;
    }
}

TEST_F(KeyTest, KeptTextsFollowChangedValuesAndFonts) {
    // The painter keeps laid-out texts and fonts between drawings: a new value or font must show at
    // once, exactly as a fresh painter draws it.
    RuntimeSettings settings("/tmp");
    settings.application_font = test::painter_settings().application_font;
    settings.alternate_font = test::painter_settings().alternate_font;
    KeyPick kept(settings, block.get());
    const KeyRecord k = key_at(0, 0, 120, 40,
                               KeyModeBits::kShowText | KeyModeBits::kData | KeyModeBits::kTextXAdjust |
                                   KeyModeBits::kTextYAdjust,
                               "5 %d");
    auto draw_with = [&](KeyPick& p) {
        Canvas canvas(120, 40);
        p.draw(k, canvas.dc());
        return canvas.image();
    };
    auto fresh = [&] {
        KeyPick p(settings, block.get());
        return draw_with(p);
    };

    set_var(block.get(), 5, 42);
    const wxImage before = draw_with(kept);
    EXPECT_TRUE(test::same_pixels(before, fresh()));
    set_var(block.get(), 5, 43);
    const wxImage after = draw_with(kept);
    EXPECT_FALSE(test::same_pixels(after, before));
    EXPECT_TRUE(test::same_pixels(after, fresh()));

    settings.application_font = wxFont(wxFontInfo(16).FaceName("DejaVu Serif"));
    const wxImage serif = draw_with(kept);
    EXPECT_FALSE(test::same_pixels(serif, after));
    EXPECT_TRUE(test::same_pixels(serif, fresh()));
    settings.application_font.SetFaceName("DejaVu Sans Mono");  // changed in place
    const wxImage mono = draw_with(kept);
    EXPECT_FALSE(test::same_pixels(mono, serif));
    EXPECT_TRUE(test::same_pixels(mono, fresh()));
}

TEST_F(KeyTest, SystemTimeShowsTheClock) {
    const KeyRecord k = key_at(0, 0, 120, 40, KeyModeBits::kShowText | KeyModeBits::kSystemTime, "%H:%M");
    // Retried once in case the minute turns between the two drawings.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string now = wxDateTime::Now().Format("%H:%M").utf8_string();
        const wxImage im = drawn(k);
        if (test::same_pixels(im, plain(k, now))) return;
    }
    ADD_FAILURE() << "the time key does not show the current hour and minute";
}

TEST_F(KeyTest, EmptyOrUnusableTimeFormatsDrawLikeTheDefault) {
    // The toolkit asserts on an empty format; these keys must show hours and minutes instead.
    for (const char* format : {"", "%Q", "%H:%"}) {
        SCOPED_TRACE(format);
        const KeyRecord k = key_at(0, 0, 120, 40, KeyModeBits::kShowText | KeyModeBits::kSystemTime, format);
        bool same = false;
        for (int attempt = 0; attempt < 2 && !same; ++attempt) {
            const std::string now = wxDateTime::Now().Format("%H:%M").utf8_string();
            same = test::same_pixels(drawn(k), plain(k, now));
        }
        EXPECT_TRUE(same);
    }
}

TEST_F(KeyTest, LabelAlignmentAndLineBreaks) {
    const KeyRecord base = key_at(10, 10, 100, 60, KeyModeBits::kShowText, "Wg");
    auto ink = [&](std::uint32_t extra, const char* text) {
        KeyRecord k = base;
        k.mode |= extra;
        set_field_text(k.text, text);
        Canvas canvas(120, 80);
        painter.draw(k, canvas.dc());
        return test::ink_box(canvas.image(), wxRect(10, 10, 100, 60), kWhite);
    };
    const wxRect top_left = ink(0, "Wg");
    EXPECT_LE(top_left.x, 12);
    EXPECT_LE(top_left.y, 14);
    const wxRect both = ink(KeyModeBits::kTextXAdjust | KeyModeBits::kTextYAdjust, "Wg");
    EXPECT_NEAR(both.x + both.width / 2.0, 60, 2);
    EXPECT_NEAR(both.y + both.height / 2.0, 40, 3);
    const wxRect x_only = ink(KeyModeBits::kTextXAdjust, "Wg");
    EXPECT_EQ(x_only.x, both.x);
    EXPECT_EQ(x_only.y, top_left.y);
    const wxRect y_only = ink(KeyModeBits::kTextYAdjust, "Wg");
    EXPECT_EQ(y_only.x, top_left.x);
    EXPECT_EQ(y_only.y, both.y);

    // "\n" written as two characters breaks the line; each line is centred on its own.
    KeyRecord k = base;
    k.mode |= KeyModeBits::kTextXAdjust;
    set_field_text(k.text, "W\\nWWWWW");
    Canvas canvas(120, 80);
    painter.draw(k, canvas.dc());
    const wxImage& im = canvas.image();
    const wxRect all = test::ink_box(im, wxRect(10, 10, 100, 60), kWhite);
    const wxRect first = test::ink_box(im, wxRect(10, all.y, 100, all.height / 2), kWhite);
    const wxRect second = test::ink_box(im, wxRect(10, all.y + all.height / 2, 100, all.height / 2 + 1), kWhite);
    EXPECT_GT(second.width, 3 * first.width);
    EXPECT_NEAR(first.x + first.width / 2.0, 60, 2);
    EXPECT_NEAR(second.x + second.width / 2.0, 60, 2);
    EXPECT_GT(all.height, 2 * top_left.height - 4);
}

TEST_F(KeyTest, SevenSegmentCellsAtTheirOffsets) {
    // "12.5" at zoom 10, no adjust bits: each lit pixel belongs to a computed segment, and every
    // segment pixel is lit.
    KeyRecord k = key_at(10, 20, 100, 30, KeyModeBits::kShowText | KeyModeBits::kDigitalNumber, "12.5");
    k.text_colour = 0x0000FF;
    Canvas canvas(130, 60);
    painter.draw(k, canvas.dc());
    const wxImage& im = canvas.image();
    const auto rects = seven_segment_rects("12.5", {10, 20, 100, 30}, 10, false, false);
    int wrong = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 130; ++x) {
            bool lit = false;
            for (const PixRect& r : rects) lit |= x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            if (pixel(im, x, y) != (lit ? kRed : kWhite) && ++wrong < 5) ADD_FAILURE() << x << "," << y;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(pixel(im, 15, 20), kRed);  // the 1's right segments, 5 into its cell
    EXPECT_EQ(pixel(im, 10, 21), kWhite);
    EXPECT_EQ(pixel(im, 28, 28), kRed);  // the point, 18 after the 1's cell

    // A data key's result is drawn as digits too, at a larger zoom.
    set_var(block.get(), 2, -7);
    k = key_at(0, 0, 100, 40, KeyModeBits::kShowText | KeyModeBits::kDigitalNumber | KeyModeBits::kData, "2 %d");
    k.text_zoom = 30;
    Canvas data(100, 40);
    painter.draw(k, data.dc());
    const wxImage& dim = data.image();
    for (const PixRect& r : seven_segment_rects("-7", {0, 0, 100, 40}, 30, false, false))
        EXPECT_EQ(pixel(dim, r.x + r.w / 2, r.y + r.h / 2), kBlack) << r.x << "," << r.y;
    EXPECT_EQ(test::count_colour(dim, wxRect(0, 0, 100, 40), kBlack),
              [&] {
                  int n = 0;
                  for (const PixRect& r : seven_segment_rects("-7", {0, 0, 100, 40}, 30, false, false)) n += r.w * r.h;
                  return n;
              }());
}

TEST_F(KeyTest, ShadowBehindTheKey) {
    KeyRecord k = key_at(20, 20, 40, 20, KeyModeBits::kShadow | KeyModeBits::kFillPick);
    k.field_colour = 0x808080;
    const wxImage im = drawn(k, 80, 60);
    const wxColour dark = dark_shade(wxColour(128, 128, 128));
    EXPECT_EQ(pixel(im, 67, 43), dark);  // bottom right of the shadow at (28, 24)
    EXPECT_EQ(pixel(im, 68, 43), kWhite);
    EXPECT_EQ(pixel(im, 59, 39), wxColour(128, 128, 128));
    EXPECT_EQ(pixel(im, 27, 41), kWhite);
    EXPECT_EQ(pixel(im, 28, 41), dark);
}

TEST_F(KeyTest, RotationTurnsAboutTheCentre) {
    KeyRecord k = key_at(100, 100, 40, 20, KeyModeBits::kFillPick);
    k.field_colour = 0x0000FF;
    Canvas turned(240, 240);
    painter.draw(k, turned.dc(), true, 90, 0, 0);
    // 40 x 20 about (120, 110) becomes 20 x 40: x 110..129, y 90..129.
    const wxRect box = test::ink_box(turned.image(), wxRect(0, 0, 240, 240), kWhite);
    EXPECT_NEAR(box.x, 110, 1);
    EXPECT_NEAR(box.y, 90, 1);
    EXPECT_NEAR(box.width, 20, 1);
    EXPECT_NEAR(box.height, 40, 1);
    EXPECT_TRUE(turned.dc().GetTransformMatrix().IsIdentity());

    // About an offset pivot (120 + 30, 110 - 10): the centre, 30 left of and 10 below the pivot,
    // turns to 30 above and 10 left of it.
    Canvas offset(240, 240);
    painter.draw(k, offset.dc(), true, 90, 30, -10);
    const wxRect obox = test::ink_box(offset.image(), wxRect(0, 0, 240, 240), kWhite);
    EXPECT_NEAR(obox.x + obox.width / 2.0, 140, 1);
    EXPECT_NEAR(obox.y + obox.height / 2.0, 70, 1);

    // Angle 0 with any offsets: at its normal place.
    Canvas still(240, 240), normal(240, 240);
    painter.draw(k, still.dc(), true, 0, 17, -9);
    painter.draw(k, normal.dc());
    EXPECT_TRUE(test::same_pixels(still.image(), normal.image()));

    // Without the flag the angle and offsets are ignored.
    Canvas ignored(240, 240);
    painter.draw(k, ignored.dc(), false, 45, 17, -9);
    EXPECT_TRUE(test::same_pixels(ignored.image(), normal.image()));
}

TEST_F(KeyTest, RecordFieldsOfAnyValueDrawWithoutHarm) {
    // Values a damaged file may carry: the painter must neither crash nor write outside the block, and
    // a key lying far outside the canvas leaves every pixel of it as it was.
    std::memset(static_cast<void*>(block.get()), 0x5A, sizeof(SharedBlock));  // texts without an end
    const auto before = std::make_unique<SharedBlock>(*block);
    KeyRecord k = key_at(INT32_MAX - 5, INT32_MIN + 5, INT32_MAX, -50, 0xFFFFFFFF, "");
    std::memset(k.text, '%', sizeof k.text - 1);
    k.text_zoom = 0xFFFFFFFF;
    Canvas canvas(50, 50, wxColour(0, 255, 0));
    const wxImage untouched = canvas.image();
    const int hour = wxDateTime::Now().GetHour();
    painter.draw(k, canvas.dc(), true, 1e30f, INT32_MAX, INT32_MIN);
    painter.draw(k, canvas.dc());
    painter.draw_selection(k, canvas.dc());
    if (wxDateTime::Now().GetHour() != hour) GTEST_SKIP() << "the hour turned while drawing";
    EXPECT_TRUE(canvas.dc().GetTransformMatrix().IsIdentity());
    EXPECT_TRUE(test::same_pixels(canvas.image(), untouched));
    // The time bit shows the unusable format "%%...%" as hours and minutes ("HH:MM"), which the
    // text-index bit reads as shared text HH: all but the end it puts into that text at byte 78.
    if (hour < kTextCount) before->texts[hour][78] = '\0';
    EXPECT_EQ(std::memcmp(before.get(), block.get(), sizeof(SharedBlock)), 0);
}

}  // namespace
}  // namespace zov
