// Kept text layouts against the DC's own text calls: the same pixels and extents for every kind of
// label, cold or warm, turned or not, and nothing stale after a text or font changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/affinematrix2d.h>
#include <wx/graphics.h>

#include "ZovClasses/PaintCanvas.h"
#include "ZovClasses/TextLayouts.h"

namespace zov {
namespace {

using test::Canvas;
using test::same_pixels;

// The three channels of both colours differ, so red and blue exchanged somewhere in the drawing
// would show in the pixels.
const wxColour kGround(200, 180, 40);
const wxColour kInk(0x33, 0x66, 0x99);

// Filled in by position as {text, rect, alignment}. Tests that only want a description pass {text,
// {}, 0}, so the field order matters to them too.
struct LabelCase {
    wxString text;
    wxRect rect;
    int alignment;
};

// The order counts: later tests take fonts()[0] as the plain 10 point font and fonts()[1] as the
// bold 14 point one. New fonts belong at the end.
std::vector<wxFont> fonts() {
    return {wxFont(wxFontInfo(10).FaceName("DejaVu Sans")), wxFont(wxFontInfo(14).FaceName("DejaVu Sans").Bold()),
            wxFont(wxFontInfo(8).FaceName("DejaVu Serif").Italic()),
            wxFont(wxFontInfo(11).FaceName("DejaVu Sans").Underlined().Strikethrough())};
}

// Crosses 10 texts, 2 rectangles and 5 alignments into 100 labels, which makes 400 drawings to
// compare for the four fonts above.
std::vector<LabelCase> label_cases() {
    // Line breaks stand at the start, at the end, doubled and alone, because empty lines still
    // take up height and so shift the other lines of a centred or bottom-aligned label.
    const std::vector<wxString> texts = {"Key 7",       "",         "A\nBB\nCCC", "\nlead", "trail\n",
                                         "two\n\nempty", "\n\n",     wxString::FromUTF8("\xC3\x84 \xC3\xB6 \xC2\xB5 \xC3\x9F"),
                                         "tab\there",    "  wide  "};
    // The second rectangle is smaller than the text. "Key 7" is wider than 9 pixels, so aligned
    // right it has to start left of x = 40, where an offset clamped at zero would show.
    const std::vector<wxRect> rects = {{5, 5, 110, 50}, {40, 30, 9, 5}};
    const std::vector<int> alignments = {wxALIGN_LEFT | wxALIGN_TOP, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL,
                                         wxALIGN_RIGHT | wxALIGN_BOTTOM, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_BOTTOM,
                                         wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL};
    std::vector<LabelCase> out;
    for (const wxString& t : texts)
        for (const wxRect& r : rects)
            for (int a : alignments) out.push_back({t, r, a});
    return out;
}

// Draws the reference picture with the DC's own calls on a fresh canvas. DrawLabel takes font and
// colour from the DC, so both are set before it; a null turn leaves the canvas unturned.
wxImage dc_label(const wxFont& font, const LabelCase& c, const wxAffineMatrix2D* turn = nullptr) {
    Canvas canvas(120, 60, kGround);
    wxDC& dc = canvas.dc();
    if (turn) dc.SetTransformMatrix(*turn);
    dc.SetFont(font);
    // Only the glyphs may touch the ground. A solid mode would fill the text background colour
    // behind them.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(kInk);
    dc.DrawLabel(c.text, c.rect, c.alignment);
    return canvas.image();
}

// The counterpart of dc_label: same canvas size, ground and ink, but font and colour go in as
// arguments and the DC is not prepared with them. The canvas is new at each call while the store
// belongs to the caller, so a second call with the same label meets whatever the first one left in
// the store.
wxImage kept_label(TextLayouts& layouts, const wxFont& font, const LabelCase& c,
                   const wxAffineMatrix2D* turn = nullptr) {
    Canvas canvas(120, 60, kGround);
    wxDC& dc = canvas.dc();
    if (turn) dc.SetTransformMatrix(*turn);
    layouts.draw_label(dc, font, kInk, c.text, c.rect, c.alignment);
    return canvas.image();
}

// Names the failing combination in the test output. The alignment is printed in hexadecimal since
// it is a set of flags, and line breaks in the text are printed as they are.
std::string describe(const wxFont& font, const LabelCase& c) {
    return (font.GetNativeFontInfoDesc() + " '" + c.text + "' at " + wxString::Format("%d,%d %dx%d align %x",
                                                                                      c.rect.x, c.rect.y,
                                                                                      c.rect.width, c.rect.height,
                                                                                      c.alignment))
        .utf8_string();
}

// One store serves all 400 combinations, so besides a wrong layout this also finds one kept for
// another font or text and handed out by mistake. The reference is drawn once and both drawings
// must equal it.
TEST(TextLayouts, LabelsDrawAsTheDcDrawsThemColdAndWarm) {
    TextLayouts layouts;
    for (const wxFont& font : fonts())
        for (const LabelCase& c : label_cases()) {
            SCOPED_TRACE(describe(font, c));
            const wxImage want = dc_label(font, c);
            EXPECT_TRUE(same_pixels(kept_label(layouts, font, c), want)) << "first drawing";
            EXPECT_TRUE(same_pixels(kept_label(layouts, font, c), want)) << "from the kept layout";
        }
}

TEST(TextLayouts, ExtentsAreTheDcsOwn) {
    TextLayouts layouts;
    // Only a DC to measure with; nothing is drawn, so the small size does not matter.
    Canvas canvas(10, 10);
    wxDC& dc = canvas.dc();
    for (const wxFont& font : fonts())
        for (const wxString& line : {wxString("Key 7"), wxString(), wxString("W"), wxString(" x "),
                                     wxString::FromUTF8("\xC3\x84\xC3\x9F")}) {
            // Set again for each line: the reference extent depends on the font the DC holds at
            // that moment, and the extent calls of the round before were given the same DC.
            dc.SetFont(font);
            const wxSize want = dc.GetTextExtent(line);
            // Asked twice, as the first call may lay the line out and the second may answer from
            // what was kept. Both must give the DC's size, for the empty line as well.
            EXPECT_EQ(layouts.extent(dc, font, line), want) << describe(font, {line, {}, 0});
            EXPECT_EQ(layouts.extent(dc, font, line), want) << describe(font, {line, {}, 0});
        }
}

TEST(TextLayouts, ValuesPutTogetherFromGlyphsAsLaidOut) {
    // Lines of digits and signs, drawn from their glyphs, against the DC and against layouts of the
    // same lines: pixels, extents and the bounding box the drawing leaves.
    TextLayouts plain, laid_out(TextLayouts::kDefaultCapacity, false);
    // Besides plain values there are leading blanks, a label with a letter in it, and two labels
    // whose lines are separate values, one of them starting with a line of blanks only.
    const std::vector<wxString> texts = {"0",      "   42",   "-17.25", "1234567890", " 3.14 %",   "+5,2",
                                         "12:30:05", "7/8",   "(9) #1=2*3", "12 kg" /* not only value signs */,
                                         "41\n-0.5", "  \n 8"};
    // The four common fonts and two more, a small fixed-width one and a bold italic one, are
    // crossed with 12 texts and 3 alignments: 216 labels.
    std::vector<wxFont> all = fonts();
    all.push_back(wxFont(wxFontInfo(7).FaceName("DejaVu Sans Mono")));
    all.push_back(wxFont(wxFontInfo(12).FaceName("DejaVu Serif").Bold().Italic()));
    for (const wxFont& font : all)
        for (const wxString& text : texts) {
            for (int a : {wxALIGN_LEFT | wxALIGN_TOP, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL,
                          wxALIGN_RIGHT | wxALIGN_BOTTOM}) {
                const LabelCase c{text, {5, 5, 110, 50}, a};
                SCOPED_TRACE(describe(font, c));
                Canvas a_canvas(120, 60, kGround), b_canvas(120, 60, kGround);
                // Empties the box on both DCs, so that the limits compared below come from
                // draw_label alone and not from anything drawn earlier.
                a_canvas.dc().ResetBoundingBox();
                b_canvas.dc().ResetBoundingBox();
                plain.draw_label(a_canvas.dc(), font, kInk, c.text, c.rect, c.alignment);
                laid_out.draw_label(b_canvas.dc(), font, kInk, c.text, c.rect, c.alignment);
                EXPECT_EQ(a_canvas.dc().MinX(), b_canvas.dc().MinX());
                EXPECT_EQ(a_canvas.dc().MinY(), b_canvas.dc().MinY());
                EXPECT_EQ(a_canvas.dc().MaxX(), b_canvas.dc().MaxX());
                EXPECT_EQ(a_canvas.dc().MaxY(), b_canvas.dc().MaxY());
                // Read once and compared twice: with the other store's picture, then with the DC's
                // own. If only the second comparison fails, the two stores agree with each other
                // and differ from the DC.
                const wxImage got = a_canvas.image();
                EXPECT_TRUE(same_pixels(got, b_canvas.image()));
                EXPECT_TRUE(same_pixels(got, dc_label(font, c)));
            }
            Canvas canvas(10, 10);
            // Measuring and point drawing are tried with a single line. BeforeFirst gives the
            // whole string when it holds no line break, so "7/8" stays as it is and "41\n-0.5"
            // becomes "41".
            const wxString first = text.BeforeFirst('\n');
            EXPECT_EQ(plain.extent(canvas.dc(), font, first), laid_out.extent(canvas.dc(), font, first)) << first;
            Canvas a_canvas(120, 60, kGround), b_canvas(120, 60, kGround);
            plain.draw_text(a_canvas.dc(), font, kInk, first, 9, 6);
            laid_out.draw_text(b_canvas.dc(), font, kInk, first, 9, 6);
            EXPECT_TRUE(same_pixels(a_canvas.image(), b_canvas.image())) << first;
        }
}

TEST(TextLayouts, ValuesCompositedAsCairoCompositesThem) {
    // Lines of values composited from their glyphs straight into the image, against the same lines
    // laid out and drawn through pango and cairo: smoothed and unsmoothed fonts, glyphs close enough to
    // share pixels (italic, bold), several inks over a ground of many colours, a clip cutting through
    // the line and a shifted user space.
    TextLayouts plain, laid_out(TextLayouts::kDefaultCapacity, false);
    const std::vector<wxFont> all = {wxFont(wxFontInfo(9).FaceName("DejaVu Sans")),
                                     wxFont(wxFontInfo(9).FaceName("DejaVu Sans").Bold()),
                                     wxFont(wxFontInfo(13).FaceName("DejaVu Serif").Bold().Italic()),
                                     wxFont(wxFontInfo(6).FaceName("DejaVu Sans Mono"))};
    const std::vector<wxString> texts = {"  1234", "-17.25", "0123456789", "11:11", "(7)*8/9=#", "%+,;"};
    const std::vector<wxColour> inks = {*wxBLACK, kInk, *wxWHITE, wxColour(250, 3, 128)};
    // Paints an upright line in every third column, with red and blue changing along x, so that
    // blending against a wrong pixel shows. The casts keep the colours in a byte: at x = 39 the
    // red is 273 and wraps to 17.
    auto ground = [](Canvas& c) {
        wxDC& dc = c.dc();
        for (int x = 0; x < c.width(); x += 3) {
            dc.SetPen(wxPen(wxColour(static_cast<unsigned char>(x * 7), 90, static_cast<unsigned char>(255 - x))));
            dc.DrawLine(x, 0, x, c.height());
        }
    };
    // Two smoothing modes, 4 fonts, 6 texts, 4 inks and 3 variants make 576 pairs of canvases.
    // Variant 0 draws plainly, 1 clips and 2 shifts the origin.
    for (const bool smooth : {true, false})
        for (const wxFont& font : all)
            for (const wxString& text : texts)
                for (const wxColour& ink : inks)
                    for (const int variant : {0, 1, 2}) {
                        SCOPED_TRACE(describe(font, {text, {}, 0}) + (smooth ? " smooth" : " sharp") + " ink " +
                                     ink.GetAsString().utf8_string() + " variant " + std::to_string(variant));
                        Canvas a_canvas(90, 40), b_canvas(90, 40);
                        // The ground goes down before the clip and the shifted origin are set, so
                        // it covers both canvases alike in all variants.
                        ground(a_canvas);
                        ground(b_canvas);
                        for (Canvas* c : {&a_canvas, &b_canvas}) {
                            wxDC& dc = c->dc();
                            dc.GetGraphicsContext()->SetAntialiasMode(smooth ? wxANTIALIAS_DEFAULT : wxANTIALIAS_NONE);
                            // Leaves columns 20 to 36 open. The label is centred on x = 44, so a
                            // line reaching far enough to the left is cut inside its glyphs.
                            if (variant == 1) dc.SetClippingRegion(20, 0, 17, 40);
                            // Shifts by 3 to the right and 2 up: the label's corner (4, 6) lands
                            // on pixel (7, 4). Positions worked out in user space alone would miss
                            // the ground they blend with.
                            if (variant == 2) dc.SetDeviceOrigin(3, -2);
                            // The ground's lines have already widened the box to nearly the whole
                            // canvas. Without the reset the four limits would agree whatever the
                            // label added.
                            dc.ResetBoundingBox();
                        }
                        const wxRect rect(4, 6, 80, 28);
                        const int align = wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL;
                        plain.draw_label(a_canvas.dc(), font, ink, text, rect, align);
                        laid_out.draw_label(b_canvas.dc(), font, ink, text, rect, align);
                        EXPECT_EQ(a_canvas.dc().MinX(), b_canvas.dc().MinX());
                        EXPECT_EQ(a_canvas.dc().MaxX(), b_canvas.dc().MaxX());
                        EXPECT_EQ(a_canvas.dc().MinY(), b_canvas.dc().MinY());
                        EXPECT_EQ(a_canvas.dc().MaxY(), b_canvas.dc().MaxY());
                        EXPECT_TRUE(same_pixels(a_canvas.image(), b_canvas.image()));
                    }
}

TEST(TextLayouts, TurnedContextsBetweenUnturnedOnes) {
    // A layout kept for the unturned context must be laid out again for a turned one and back.
    TextLayouts layouts;
    // Turns by half a radian about (60, 30), the middle of both the canvas and the label's
    // rectangle. The call written last acts first: the middle moves to the origin, is turned there
    // and moves back.
    wxAffineMatrix2D turn;
    turn.Translate(60, 30);
    turn.Rotate(0.5);
    turn.Translate(-60, -30);
    const wxFont font = fonts()[1];
    const LabelCase c{"Turn\nme", {5, 5, 110, 50}, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL};
    const wxImage flat = dc_label(font, c), turned = dc_label(font, c, &turn);
    // If the DC drew both alike, the comparisons below would pass without showing anything, so the
    // test stops here.
    ASSERT_FALSE(same_pixels(flat, turned));
    // With the last check after the loop the order is flat, turned, flat, turned, flat, so the
    // change happens twice in each direction, the second time with both kinds already drawn from
    // this store.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(same_pixels(kept_label(layouts, font, c), flat)) << round;
        EXPECT_TRUE(same_pixels(kept_label(layouts, font, c, &turn), turned)) << round;
    }
    EXPECT_TRUE(same_pixels(kept_label(layouts, font, c), flat));
}

TEST(TextLayouts, SingleLinesAtAPoint) {
    TextLayouts layouts;
    const wxFont font = fonts()[0];
    // Two values and the empty line, which must leave the ground as DrawText leaves it.
    for (const wxString& line : {wxString("12.5"), wxString("-7"), wxString()}) {
        Canvas want(60, 30, kGround), got(60, 30, kGround);
        want.dc().SetFont(font);
        want.dc().SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        want.dc().SetTextForeground(kInk);
        want.dc().DrawText(line, 7, 4);
        layouts.draw_text(got.dc(), font, kInk, line, 7, 4);
        EXPECT_TRUE(same_pixels(got.image(), want.image())) << line;
    }
}

TEST(TextLayouts, TheStoreStaysBoundedAndStillDrawsRight) {
    // A steady text drawn every cycle among ever new ones, in a store of four.
    TextLayouts layouts(4);
    const wxFont font = fonts()[0];
    // Aligned right while the changing labels are aligned left, and drawn after each of them, so
    // it is asked for again each time one new text has come in.
    const LabelCase steady{"Steady", {5, 5, 110, 50}, wxALIGN_RIGHT | wxALIGN_TOP};
    const wxImage steady_image = dc_label(font, steady);
    // Twelve new texts and the steady one make 13 labels for a store of four, so kept layouts have
    // to be given up along the way. The pictures must stay right whichever ones go.
    for (int i = 0; i < 12; ++i) {
        const LabelCase c{wxString::Format("Value %d", i), {5, 5, 110, 50}, wxALIGN_LEFT | wxALIGN_TOP};
        EXPECT_TRUE(same_pixels(kept_label(layouts, font, c), dc_label(font, c))) << i;
        EXPECT_TRUE(same_pixels(kept_label(layouts, font, steady), steady_image)) << i;
        EXPECT_LE(layouts.size(), 4u);
    }
}

TEST(TextLayouts, AChangedFontIsNotTakenForTheOldOne) {
    // The same font object changed in place: its kept layouts must not serve the new size.
    TextLayouts layouts;
    // One object is used throughout. A store that knew fonts by the object's address would go on
    // serving the 10 point layout after the size is changed.
    wxFont font(wxFontInfo(10).FaceName("DejaVu Sans"));
    const LabelCase c{"Size", {5, 5, 110, 50}, wxALIGN_LEFT | wxALIGN_TOP};
    EXPECT_TRUE(same_pixels(kept_label(layouts, font, c), dc_label(font, c)));
    font.SetPointSize(16);
    const wxImage big = dc_label(font, c);
    EXPECT_TRUE(same_pixels(kept_label(layouts, font, c), big));
    font.SetWeight(wxFONTWEIGHT_BOLD);
    // Makes sure that the weight alone changes the picture; otherwise the check after it would
    // also pass with the 16 point layout of normal weight.
    EXPECT_FALSE(same_pixels(dc_label(font, c), big));
    EXPECT_TRUE(same_pixels(kept_label(layouts, font, c), dc_label(font, c)));
}

}  // namespace
}  // namespace zov
