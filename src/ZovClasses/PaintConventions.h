// What the window, key and object painters share: colour words, shades, the look of an element
// (fill, bevels, outer and inner frame), fonts, selection marks and the bitmap copy.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>

#include "ZovClasses/PaintGeometry.h"
#include "document/ModeBits.h"

namespace zov {

struct RuntimeSettings;

// A colour word 0x00BBGGRR as an opaque colour; the top byte is ignored.
wxColour colour_from_word(std::uint32_t word);

wxColour light_shade(const wxColour& field);  // lightness 130
wxColour dark_shade(const wxColour& field);   // lightness 70

// Shapes are drawn without smoothing so that bevels and frames land on whole pixels; call before
// drawing into a context (the painters do it themselves).
void prepare_dc(wxDC& dc);

// The clip a context had before an element clipped itself: a redraw of part of the buffer clips every
// element to that part, and an element's own clip must end in it rather than in none.
class OuterClip {
public:
    explicit OuterClip(const wxDC& dc) { had_ = dc.GetClippingBox(box_); }
    // Ends the element's own clip.
    void restore(wxDC& dc) const {
        dc.DestroyClippingRegion();
        if (had_) dc.SetClippingRegion(box_);
    }

private:
    bool had_ = false;
    wxRect box_;
};

// A solid 1-pixel or wider pen whose lines end one pixel before their end point.
wxPen solid_pen(const wxColour& colour, int width = 1);

// A rectangle for the toolkit, kept within kCoordinateLimit.
wxRect to_wx(PixRect r);

// A solid shape in one colour: what a brush and a 1-pixel pen of that colour cover, exactly w x h.
void fill_shape(wxDC& dc, PixRect r, const wxColour& colour, bool round = false, double radius = 0);

// The look of one element as its mode word and colours describe it.
struct ElementLook {
    PixRect rect;
    wxColour field;
    wxColour text;
    wxColour light;
    wxColour dark;
    double radius = 0;
    int width = 1;  // bevel and frame width: the frame width, doubled by a window's bevel bit
    bool fill = false;
    bool raised = false;
    bool sunken = false;
    bool outer = false;
    bool inner = false;
    bool round = false;
    bool frame_black = false;
    bool x_adjust = false;
    bool y_adjust = false;

    wxColour frame_colour() const;
    // Inset of a picture side that is not centred: the width when a frame or bevel takes room.
    int inner_inset() const { return (inner || raised || sunken) ? width : 0; }
};

// bits names the element's mode bits (kWindowCommonBits, kKeyCommonBits or kObjectCommonBits).
ElementLook make_look(PixRect rect, std::uint32_t field_colour, std::uint32_t text_colour, std::uint32_t mode,
                      const CommonModeBits& bits, int width);

void draw_fill(wxDC& dc, const ElementLook& look);
void draw_raised_bevel(wxDC& dc, PixRect r, int b, const wxColour& light, const wxColour& dark);
void draw_sunken_bevel(wxDC& dc, PixRect r, int b, const wxColour& light, const wxColour& dark);
// Sunken first, then raised, as the look asks.
void draw_bevels(wxDC& dc, const ElementLook& look);
// True when the fill and the bevels of the look cover exactly its rectangle: a filled, square-cornered
// look whose bevel lines are level or upright runs inside the rectangle, as drawn in whole pixels.
bool fill_and_bevels_inside(const ElementLook& look);
// The pixels a square-cornered outline of rect stroked with a solid pen of the width covers (as a
// rectangle drawn with solid_pen and no brush), filled in the colour at once; false (nothing drawn)
// when the context does not draw in whole pixels or the rectangle is too small for a hole.
inline constexpr int kMaxFrameBandPen = 64;
bool fill_frame_band(wxDC& dc, PixRect rect, int pen_width, const wxColour& colour);
// The band's top, bottom, left and right parts (empty where it has none) as fill_frame_band fills
// them; false for a band it does not fill so.
bool frame_band_sides(PixRect rect, int pen_width, wxRect (&sides)[4]);
// The frames; true when they were filled as exactly the pixels of their strokes (so that the context's
// bounding box holds every pixel they set), false when a pen stroked them.
bool draw_outer_frame(wxDC& dc, const ElementLook& look);
// The pixels a level or upright line from a to b stroked with the pen covers, filled at once, when the
// pen is solid, one pixel wide and round-capped: both end pixels and all between. False (nothing
// drawn) for any other pen or line, or a context that does not draw in whole pixels.
bool fill_pixel_line(wxDC& dc, PixPoint a, PixPoint b, const wxPen& pen);
bool draw_inner_frame(wxDC& dc, const ElementLook& look);
// The inside of the look's rectangle that neither frame touches (all of it without frames).
PixRect frames_hole(const ElementLook& look);

// The font of a key's or object's text: the alternate font when the zoom word asks for it, else the
// application font, at point size zoom + 1, bold and italic by the word's bits.
wxFont element_font(const RuntimeSettings& settings, std::uint32_t zoom_word);
// The terminal font at a point size.
wxFont terminal_font(const RuntimeSettings& settings, int point_size);

// element_font kept per zoom word: making a font anew for every element costs more than drawing
// its text. Made again whenever the settings hold other fonts.
class ElementFonts {
public:
    const wxFont& font(const RuntimeSettings& settings, std::uint32_t zoom_word);
    // Counts up whenever the fonts are made again from other settings fonts.
    std::uint32_t generation() const { return generation_; }

private:
    std::uint32_t generation_ = 0;
    wxFont application_;
    wxFont alternate_;
    std::vector<std::pair<std::uint32_t, wxFont>> fonts_;
};

// Outline and eight handles round an element (white); the group frame uses red.
void draw_selection_marks(wxDC& dc, PixRect r, const wxColour& outline);

// Clears destination to white and puts the inverted source at its origin.
void copy_bitmap(const wxBitmap& source, wxBitmap& destination);

}  // namespace zov
