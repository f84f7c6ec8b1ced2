// The shared painting rules as pixels: colour words, bevels, frames, selection marks, the inverted
// bitmap copy and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include <unistd.h>

#include "ZovClasses/KeyPick.h"
#include "ZovClasses/NxWindow.h"
#include "ZovClasses/PaintCanvas.h"
#include "ZovClasses/PaintConventions.h"
#include "ZovClasses/Pictures.h"
#include "common/TempDir.h"
#include "document/AppData.h"
#include "document/Text.h"

namespace zov {
namespace {

using test::Canvas;
using test::pixel;

// Paints keys and windows onto small canvases through the real drawing calls and then reads back
// single pixels, so the expected values are exact coordinates and colours rather than stored
// pictures. The fixtures supply a painter, and the picture tests also get a private working folder
// with files written just before they are drawn. Rectangles are half-open throughout: a key at x
// with width w owns the columns x to x + w - 1, and many checks sit on the last pixel inside or
// the first one outside.
const wxColour kWhite(255, 255, 255);
const wxColour kBlack(0, 0, 0);
const wxColour kRed(255, 0, 0);

// Value initialisation zeroes the fields not named here, so a test's mode word alone decides what
// is painted. Colours are words with red in the low byte: 0xFF is red, 0x00FF00 green. The text
// zoom of 10 is the plain size; the picture test that sets 20 gets its picture doubled.
KeyRecord key_at(int x, int y, int w, int h, std::uint32_t mode, std::uint32_t field = 0x808080,
                 std::uint32_t text = 0x000000) {
    KeyRecord k{};
    k.x = x;
    k.y = y;
    k.width = w;
    k.height = h;
    k.mode = mode;
    k.field_colour = field;
    k.text_colour = text;
    k.text_zoom = 10;
    return k;
}

// GoogleTest builds a new fixture object for each test, so no painter state carries over from one
// test to the next.
struct PainterTest : ::testing::Test {
    KeyPick keys{test::painter_settings(), nullptr};
};

TEST_F(PainterTest, ColourWordsAreRedInTheLowByte) {
    const struct {
        std::uint32_t word;
        wxColour colour;
    } cases[] = {
        {0x000000FF, kRed},
        {0x00FF0000, wxColour(0, 0, 255)},
        {0x0000FF00, wxColour(0, 255, 0)},
        {0xAB0000FF, kRed},  // the top byte changes nothing
        {0x00123456, wxColour(0x56, 0x34, 0x12)},
    };
    // Each word is checked twice, once through the conversion alone and once through a filled key.
    // The key at (5, 5) of 30 x 20 covers x 5 to 34 and y 5 to 24, so (34, 24) is its last pixel
    // and (35, 25) must keep the canvas white.
    for (const auto& c : cases) {
        EXPECT_EQ(colour_from_word(c.word), c.colour);
        Canvas canvas(40, 30);
        keys.draw(key_at(5, 5, 30, 20, KeyModeBits::kFillPick, c.word), canvas.dc());
        const wxImage& im = canvas.image();
        EXPECT_EQ(pixel(im, 20, 15), c.colour) << std::hex << c.word;
        EXPECT_EQ(pixel(im, 5, 5), c.colour);
        EXPECT_EQ(pixel(im, 34, 24), c.colour);
        EXPECT_EQ(pixel(im, 35, 25), kWhite);
    }
}

TEST(PaintShades, LightAndDarkOfTheFieldColour) {
    // Lightness 130 moves each part 30 % of the way to white, cut to an integer: 255 - 0.7 (255 - c);
    // 70 keeps 70 % of it: 0.7 c.
    const wxColour field(128, 64, 32);
    // The blue part proves the cut: 255 - 0.7 * 223 is 98.9 and must give 98, where rounding would
    // give 99.
    EXPECT_EQ(light_shade(field), wxColour(166, 121, 98));
    // 0.7 * 128 is 89.6 and 0.7 * 64 is 44.8; both lose their fraction, giving 89 and 44.
    EXPECT_EQ(dark_shade(field), wxColour(89, 44, 22));
    // Black still gets a visible light shade, 255 - 178.5 = 76.5 cut to 76, while its dark shade
    // stays black because the dark rule only scales.
    EXPECT_EQ(light_shade(kBlack), wxColour(76, 76, 76));
    EXPECT_EQ(dark_shade(kBlack), kBlack);
}

// The colours a bevel's lines leave: later lines over earlier ones. A line covers the pixels from its
// smaller end up to one before its larger end (lines of a very wide bevel in a small element run backwards).
std::map<std::pair<int, int>, wxColour> bevel_pixels(const std::vector<BevelLine>& lines, const wxColour& light,
                                                     const wxColour& dark) {
    // Keyed by {x, y}. A pixel missing from the map was touched by no line, which the caller reads
    // as the plain field colour.
    std::map<std::pair<int, int>, wxColour> out;
    for (const BevelLine& l : lines) {
        const wxColour c = l.shade == Shade::Light ? light : dark;
        // Equal y values mean a horizontal line; anything else is taken as vertical and drawn at
        // from.x only. A line from (10, 10) to (70, 10) colours x 10 to 69, and one whose ends
        // coincide colours nothing.
        if (l.from.y == l.to.y)
            for (int x = std::min(l.from.x, l.to.x); x < std::max(l.from.x, l.to.x); ++x) out[{x, l.from.y}] = c;
        else
            for (int y = std::min(l.from.y, l.to.y); y < std::max(l.from.y, l.to.y); ++y) out[{l.from.x, y}] = c;
    }
    return out;
}

TEST_F(PainterTest, BevelsLandOnTheirRows) {
    const wxColour field(0x80, 0x80, 0x80);
    const wxColour light = light_shade(field), dark = dark_shade(field);
    const PixRect r{10, 10, 60, 30};
    // Width 16 is the extreme case: two bands of 16 need 32 rows but the key has 30, so opposite
    // sides overlap and the order of the lines decides the colour.
    for (int b : {1, 2, 3, 16}) {
        for (const std::uint32_t bevel : {KeyModeBits::kButtonLike, KeyModeBits::kInvertButtonLike,
                                          KeyModeBits::kButtonLike | KeyModeBits::kInvertButtonLike}) {
            SCOPED_TRACE(testing::Message() << "width " << b << " bits " << std::hex << bevel);
            Canvas canvas(80, 50);
            // The width field stores the width less one, so b = 1 is written as 0 and a mode word
            // without the field means width 1.
            const std::uint32_t mode = KeyModeBits::kFillPick | bevel | with_frame_width_field(0, b - 1);
            keys.draw(key_at(r.x, r.y, r.w, r.h, mode, 0x808080), canvas.dc());
            std::vector<BevelLine> lines;
            // The order matters when both bits are set: the map keeps the last colour written, so
            // the raised lines must be appended after the sunken ones to win where they overlap.
            if (bevel & KeyModeBits::kInvertButtonLike) lines = sunken_bevel_lines(r, b);  // sunken first
            if (bevel & KeyModeBits::kButtonLike) {
                const auto raised = raised_bevel_lines(r, b);
                lines.insert(lines.end(), raised.begin(), raised.end());
            }
            const auto expected = bevel_pixels(lines, light, dark);
            const wxImage& im = canvas.image();
            int wrong = 0;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) {
                    const auto it = expected.find({x, y});
                    const wxColour want = it == expected.end() ? field : it->second;
                    // The count grows for every wrong pixel, but only the first five are reported,
                    // which keeps a broken bevel from flooding the log.
                    if (pixel(im, x, y) != want && ++wrong <= 5)
                        ADD_FAILURE() << "pixel " << x << "," << y;
                }
            EXPECT_EQ(wrong, 0);
        }
    }
    // Raised over sunken: the top row is light, the bottom row dark.
    Canvas canvas(80, 50);
    // No width field here, so the bevel is one pixel wide: row 10 is its top line and row 39, 10 +
    // 30 - 1, its bottom line.
    keys.draw(key_at(10, 10, 60, 30, KeyModeBits::kButtonLike | KeyModeBits::kInvertButtonLike | KeyModeBits::kFillPick),
              canvas.dc());
    EXPECT_EQ(canvas.at(40, 10), light);
    EXPECT_EQ(canvas.at(40, 39), dark);
}

TEST_F(PainterTest, OuterFrameWidthsAndInsets) {
    // An unfilled key on white, frame in the text colour (red) or black by its bit.
    const struct {
        // The last case sets the inner frame bit, which brings the outer frame down to one pixel
        // although the field says 5.
        const char* what;
        int b;
        std::uint32_t extra;
        int ink_columns;  // columns from the left edge that carry the frame
        wxColour ink;
    } cases[] = {
        {"width 1", 1, 0, 1, kRed},
        {"width 5 inset by two", 5, 0, 5, kRed},
        {"width 3 black by its bit", 3, KeyModeBits::kFramecolourBlack, 3, kBlack},
        {"width 5 with a bevel is one pixel", 5, KeyModeBits::kInnerFrame, 1, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(80, 60);
        const std::uint32_t mode = KeyModeBits::kOuterFrame | c.extra | with_frame_width_field(0, c.b - 1);
        keys.draw(key_at(10, 10, 50, 40, mode, 0xFFFFFF, 0x0000FF), canvas.dc());
        const wxImage& im = canvas.image();
        // The key covers x 10 to 59 and y 10 to 49, so 59 - i and 49 - i count inwards from the
        // far edges. Sampling at row 30 and column 35 stays clear of the corners, where two sides
        // meet.
        for (int i = 0; i < c.ink_columns; ++i) {
            EXPECT_EQ(pixel(im, 10 + i, 30), c.ink) << "left column " << i;
            EXPECT_EQ(pixel(im, 59 - i, 30), c.ink) << "right column " << i;
            EXPECT_EQ(pixel(im, 35, 10 + i), c.ink) << "top row " << i;
            EXPECT_EQ(pixel(im, 35, 49 - i), c.ink) << "bottom row " << i;
        }
        EXPECT_EQ(pixel(im, 9, 30), kWhite);
        EXPECT_EQ(pixel(im, 60, 30), kWhite);
        // The inner frame bit puts a second line inside the key, which the inner frame test pins
        // down, so the check for white just inside the ink is left to the other cases.
        if (!(c.extra & KeyModeBits::kInnerFrame)) {
            EXPECT_EQ(pixel(im, 10 + c.ink_columns, 30), kWhite);
        }
    }
    // Width 4: the stroke sits on a rectangle inset by one; its inside edge is three pixels in.
    Canvas canvas(80, 60);
    // A field value of 3 is width 4. Only columns 10 to 12 show ink inside the key, so the number
    // of inked columns cannot simply be taken from the width.
    keys.draw(key_at(10, 10, 50, 40, KeyModeBits::kOuterFrame | with_frame_width_field(0, 3), 0xFFFFFF, 0xFF),
              canvas.dc());
    const wxImage& im = canvas.image();
    for (int x = 10; x <= 12; ++x) EXPECT_EQ(pixel(im, x, 30), kRed) << x;
    EXPECT_EQ(pixel(im, 13, 30), kWhite);
}

TEST_F(PainterTest, InnerFrameAtTheFrameWidth) {
    for (int b : {1, 3, 6}) {
        Canvas canvas(80, 60);
        const std::uint32_t mode = KeyModeBits::kInnerFrame | with_frame_width_field(0, b - 1);
        keys.draw(key_at(10, 10, 50, 40, mode, 0xFFFFFF, 0xFF), canvas.dc());
        const wxImage& im = canvas.image();
        // The line is one pixel thick whatever the width under test; the width only sets its
        // distance from the edge. For b = 3 it is column 13, with 12 and 14 white, and column 56
        // on the right.
        EXPECT_EQ(pixel(im, 10 + b, 30), kRed) << b;
        EXPECT_EQ(pixel(im, 10 + b - 1, 30), kWhite) << b;
        EXPECT_EQ(pixel(im, 10 + b + 1, 30), kWhite) << b;
        EXPECT_EQ(pixel(im, 35, 10 + b), kRed) << b;
        EXPECT_EQ(pixel(im, 59 - b, 30), kRed) << b;
        EXPECT_EQ(pixel(im, 35, 49 - b), kRed) << b;
    }
}

TEST_F(PainterTest, RoundCornersLeaveTheCornerPixel) {
    Canvas canvas(80, 60);
    keys.draw(key_at(10, 10, 48, 40, KeyModeBits::kFillPick | KeyModeBits::kRoundCorner, 0xFF), canvas.dc());
    const wxImage& im = canvas.image();
    // The corner pixels (10, 10) and (57, 49) are cut away by the rounding, while the middles of
    // the straight edges are still filled right up to the key's border.
    EXPECT_EQ(pixel(im, 10, 10), kWhite);  // radius 0.125 * 40 = 5
    EXPECT_EQ(pixel(im, 34, 10), kRed);
    EXPECT_EQ(pixel(im, 10, 30), kRed);
    EXPECT_EQ(pixel(im, 57, 49), kWhite);
}

TEST(PaintSelection, HandlesAndOutline) {
    // A dark blue ground lets white and black marks both be told from untouched canvas.
    Canvas canvas(140, 90, wxColour(0, 0, 128));
    AppData doc;
    NxWindow windows(test::painter_settings(), doc);
    WindowRecord w{};
    w.x = 10;
    w.y = 20;
    w.width = 100;
    w.height = 50;
    windows.draw_selection(w, canvas.dc());
    const wxImage& im = canvas.image();
    // The points are the top left pixels of 8 x 8 handles: p and p + 7 are opposite corners of the
    // black border, and p + 3 lies in the white inside.
    for (const PixPoint& p : selection_handles({10, 20, 100, 50})) {
        EXPECT_EQ(pixel(im, p.x, p.y), kBlack) << p.x << "," << p.y;                 // handle border
        EXPECT_EQ(pixel(im, p.x + 7, p.y + 7), kBlack) << p.x << "," << p.y;
        EXPECT_EQ(pixel(im, p.x + 3, p.y + 3), kWhite) << p.x << "," << p.y;         // white inside
    }
    EXPECT_EQ(pixel(im, 30, 20), kWhite);  // the outline between handles
    EXPECT_EQ(pixel(im, 10, 30), kWhite);
    // One row below the outline is ground again, so the outline is a single pixel thick.
    EXPECT_EQ(pixel(im, 30, 21), wxColour(0, 0, 128));
    EXPECT_EQ(pixel(im, 5, 15), wxColour(0, 0, 128));

    Canvas group(140, 90, wxColour(0, 0, 128));
    windows.draw_group_frame(w, group.dc());
    // The group frame has red on the window's own edge, white one pixel outside it and black four
    // pixels outside, so it reaches beyond the window's rectangle.
    EXPECT_EQ(group.at(30, 20), kRed);
    EXPECT_EQ(group.at(9, 19), kWhite);
    EXPECT_EQ(group.at(6, 16), kBlack);

    Canvas key(140, 90, wxColour(0, 0, 128));
    // Keys and windows of the same rectangle must get identical selection marks; comparing whole
    // images catches a change made to only one of the two painters.
    KeyPick(test::painter_settings(), nullptr).draw_selection(key_at(10, 20, 100, 50, 0), key.dc());
    EXPECT_TRUE(test::same_pixels(key.image(), canvas.image()));
}

TEST(PaintCopy, CopyBitmapInvertsIntoAWhiteDestination) {
    wxImage source(4, 2);
    source.SetRGB(wxRect(0, 0, 4, 2), 255, 0, 0);
    source.SetRGB(1, 1, 10, 20, 30);
    // Larger than the source by two columns and one row, and cleared to black first, so white
    // outside the copied area can only come from the copy itself.
    wxBitmap destination(6, 3, 24);
    {
        // The inner block ends the DC's life, which releases the bitmap; wxWidgets allows a bitmap
        // to be selected into only one memory DC at a time.
        wxMemoryDC dc(destination);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
    copy_bitmap(wxBitmap(source), destination);
    const wxImage out = destination.ConvertToImage();
    EXPECT_EQ(pixel(out, 0, 0), wxColour(0, 255, 255));
    // Each part is taken from 255: 10, 20, 30 become 245, 235, 225. The odd pixel at (1, 1) also
    // shows that the copy keeps positions.
    EXPECT_EQ(pixel(out, 1, 1), wxColour(245, 235, 225));
    EXPECT_EQ(pixel(out, 4, 0), kWhite);
    EXPECT_EQ(pixel(out, 0, 2), kWhite);
}

// ---- pictures ----

// A folder of its own as the working folder, so that relative names resolve inside it.
struct PictureTest : PainterTest {
    // Read while the fixture is constructed, before SetUp changes the folder. The working folder
    // belongs to the whole process, so these tests cannot share a process with others running at
    // the same time.
    std::filesystem::path old_cwd = std::filesystem::current_path();
    std::filesystem::path dir;

    void SetUp() override {
        dir = spawn::make_own_folder("pictures");
        ASSERT_FALSE(dir.empty());
        std::filesystem::current_path(dir);
        std::filesystem::create_directory(dir / "pics");
    }
    void TearDown() override {
        // Leave the folder before deleting it, so that the process does not sit in a removed
        // directory.
        std::filesystem::current_path(old_cwd);
        std::filesystem::remove_all(dir);
    }

    // A 4 x 2 XBM picture: the left half black in the top row, the right half in the bottom row.
    static void write_xbm(const std::string& path) {
        // In XBM the lowest bit is the leftmost pixel and each row starts a new byte: 0x03 sets
        // pixels 0 and 1 of the top row, 0x0c pixels 2 and 3 of the bottom row. The temporary
        // stream closes at the end of the statement, so the file is complete when a test reads it.
        std::ofstream(path) << "#define p_width 4\n#define p_height 2\nstatic char p_bits[] = {\n0x03, 0x0c };\n";
    }
};

TEST_F(PictureTest, FindingFilesAsStoredAndWithWindowsSeparators) {
    write_xbm("pics/a.xbm");
    EXPECT_EQ(find_picture_file("pics/a.xbm"), wxString("pics/a.xbm"));
    // The result carries the spelling that was found on disk, with forward slashes, not the stored
    // one.
    EXPECT_EQ(find_picture_file("pics\\a.xbm"), wxString("pics/a.xbm"));
    EXPECT_EQ(find_picture_file((dir / "pics/a.xbm").string()), wxString((dir / "pics/a.xbm").string()));
    EXPECT_FALSE(find_picture_file("pics\\b.xbm"));
    EXPECT_FALSE(find_picture_file("pics"));  // a folder is no picture
    EXPECT_FALSE(find_picture_file(""));
    // An ISO 8859-1 name is the same file as its UTF-8 spelling on disk.
    write_xbm("pics/\xC3\xA4.xbm");
    // Byte E4 alone is not valid UTF-8; the lookup has to turn it into C3 A4 to reach the file
    // just written.
    EXPECT_TRUE(find_picture_file("pics/\xE4.xbm"));
}

TEST_F(PictureTest, MonochromeKeyPictureTakesTheTextColourAndIsPlaced) {
    write_xbm("pics/a.xbm");
    // Both adjust bits at zoom 20: 8 x 4 centred in a 40 x 20 key at (10, 10): from (26, 18).
    KeyRecord k = key_at(10, 10, 40, 20,
                         KeyModeBits::kBitmapIcon | KeyModeBits::kTextXAdjust | KeyModeBits::kTextYAdjust |
                             KeyModeBits::kFillPick,
                         0x00FF00, 0x0000FF);
    k.text_zoom = 20;
    set_field_text(k.text, "pics\\a.xbm");
    Canvas canvas(60, 40);
    keys.draw(k, canvas.dc());
    const wxImage& im = canvas.image();
    const wxColour green(0, 255, 0);
    // Zoom 20 makes every picture pixel a 2 x 2 block. The black top left half lands on x 26 to
    // 29, y 18 to 19, and the bottom right half on x 30 to 33, y 20 to 21. Black ink is painted in
    // the key's text colour.
    EXPECT_EQ(pixel(im, 26, 18), kRed);
    EXPECT_EQ(pixel(im, 29, 19), kRed);
    EXPECT_EQ(pixel(im, 30, 18), green);  // white is transparent: the fill shows
    EXPECT_EQ(pixel(im, 30, 20), kRed);
    EXPECT_EQ(pixel(im, 33, 21), kRed);
    EXPECT_EQ(pixel(im, 26, 20), green);
    // Just left of the placed picture, and on the next line just right of it, the fill must be
    // untouched.
    EXPECT_EQ(pixel(im, 25, 18), green);
    EXPECT_EQ(pixel(im, 34, 21), green);
}

TEST_F(PictureTest, ColourPictureStretchedIntoTheFrame) {
    wxImage picture(2, 2);
    picture.SetRGB(wxRect(0, 0, 2, 2), 0, 0, 255);
    picture.SetRGB(0, 0, 255, 0, 0);
    // Saving needs wxWidgets' PNG handler to be registered beforehand; the assertion ends the test
    // here if the file cannot be written.
    ASSERT_TRUE(picture.SaveFile("pics/p.png", wxBITMAP_TYPE_PNG));
    // Neither adjust bit: stretched to w - 2b by h - 2b at the inner inset (b = 2 with a bevel).
    KeyRecord k = key_at(0, 0, 44, 24, KeyModeBits::kPixmapIcon | KeyModeBits::kButtonLike |
                                           with_frame_width_field(0, 1));
    set_field_text(k.text, "pics/p.png");
    Canvas canvas(50, 30);
    keys.draw(k, canvas.dc());
    const wxImage& im = canvas.image();
    // The picture gets 44 - 4 by 24 - 4, or 40 x 20, so each of its pixels becomes 20 x 10. The
    // red one fills x 2 to 21 and y 2 to 11, and a hard step to blue at x = 22 shows that the
    // stretch does not blend colours.
    EXPECT_EQ(pixel(im, 2, 2), kRed);
    EXPECT_EQ(pixel(im, 21, 11), kRed);
    EXPECT_EQ(pixel(im, 22, 11), wxColour(0, 0, 255));
    EXPECT_EQ(pixel(im, 41, 21), wxColour(0, 0, 255));
    // Column 42 is where the right bevel begins; the picture must stop at 41.
    EXPECT_NE(pixel(im, 42, 21), wxColour(0, 0, 255));
}

TEST_F(PictureTest, MissingMonochromePictureShowsFalse) {
    KeyRecord k = key_at(0, 0, 80, 30, KeyModeBits::kBitmapIcon | KeyModeBits::kShowText, 0xFFFFFF, 0xFF);
    set_field_text(k.text, "pics/none.xbm");
    Canvas missing(80, 30);
    keys.draw(k, missing.dc());
    // A copy keeps place, colours and zoom the same, so the two drawings can differ only through
    // the mode and the text.
    KeyRecord plain = k;
    plain.mode = KeyModeBits::kShowText;
    set_field_text(plain.text, "false");
    Canvas expected(80, 30);
    keys.draw(plain, expected.dc());
    // Without this count the comparison below would also pass if both canvases had stayed empty.
    EXPECT_GT(test::count_colour(missing.image(), {0, 0, 80, 30}, kRed), 10);
    EXPECT_TRUE(test::same_pixels(missing.image(), expected.image()));

    // A file that exists but is no picture draws nothing, and the text stays its name.
    std::ofstream("pics/bad.xbm") << "not a picture";
    set_field_text(k.text, "pics/bad.xbm");
    // The show text bit is dropped, so the file name is not painted either and all 2400 pixels
    // must stay white.
    k.mode = KeyModeBits::kBitmapIcon;
    Canvas bad(80, 30);
    keys.draw(k, bad.dc());
    EXPECT_EQ(test::count_colour(bad.image(), {0, 0, 80, 30}, kWhite), 80 * 30);
}

TEST_F(PictureTest, WindowPatternTiledFromTheCornerAndClipped) {
    wxImage pattern(3, 2);
    pattern.SetRGB(wxRect(0, 0, 3, 2), 255, 255, 0);
    // The single red pixel at (1, 1) makes the position of every tile visible.
    pattern.SetRGB(1, 1, 255, 0, 0);
    ASSERT_TRUE(pattern.SaveFile("pics/m.png", wxBITMAP_TYPE_PNG));
    AppData doc;
    NxWindow windows(test::painter_settings(), doc);
    WindowRecord w{};
    w.x = 5;
    w.y = 7;
    w.width = 200;
    w.height = 150;
    w.mode = WindowModeBits::kBackgroundMuster;
    set_field_text(w.text, "pics/m.png");
    Canvas canvas(220, 170);
    windows.draw(w, canvas.dc());
    const wxImage& im = canvas.image();
    int wrong = 0;
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 220; ++x) {
            // The window covers x 5 to 204. 200 is not a multiple of 3, so the last tile starts at
            // 203 and its third column, 205, has to be clipped.
            const bool inside = x >= 5 && x < 205 && y >= 7 && y < 157;
            // Tiles count from the window's corner, not the canvas origin: the first dot is at (6,
            // 8), the next ones at (9, 8) and (6, 10).
            const bool dot = inside && (x - 5) % 3 == 1 && (y - 7) % 2 == 1;
            const wxColour want = !inside ? kWhite : dot ? kRed : wxColour(255, 255, 0);
            if (pixel(im, x, y) != want) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace zov
