/*
 * Turns stored colour words, mode bits and zoom words into wx colours, pens and fonts, and paints
 * fills, bevels and frames with exact pixel coverage. make_look gathers one element's rectangle,
 * colours and flags in an ElementLook, which the fill, bevel and frame functions then read. Square
 * fills, bevels and frame bands first try PixelSnapshots::fill_solid; bevels and bands can then go
 * through cairo, and ordinary wx drawing comes last. The cairo route needs smoothing switched off,
 * which prepare_dc does, so it belongs before the painting. frames_hole and fill_and_bevels_inside
 * only calculate which pixels are covered and draw nothing.
 */
#include "ZovClasses/PaintConventions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <cairo.h>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "ZovClasses/PixelSnapshots.h"
#include "document/EditorSettings.h"

namespace zov {

// Red is the lowest byte, then green, then blue; the top byte is ignored. 0x00FF8040 gives red 64,
// green 128 and blue 255.
wxColour colour_from_word(std::uint32_t word) {
    return wxColour(static_cast<unsigned char>(word & 0xFF), static_cast<unsigned char>((word >> 8) & 0xFF),
                    static_cast<unsigned char>((word >> 16) & 0xFF));
}

// For ChangeLightness 100 means unchanged: 130 goes 30 percent of the way to white and 70 goes 30
// percent of the way to black. A channel of 100 becomes about 146 in the light shade and 70 in the
// dark one.
wxColour light_shade(const wxColour& field) { return field.ChangeLightness(130); }
wxColour dark_shade(const wxColour& field) { return field.ChangeLightness(70); }

// whole_pixel_cairo refuses a context that still smooths, so without this call bevels and frames
// take the slower pen route. A DC without a graphics context is left as it is.
void prepare_dc(wxDC& dc) {
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

// Butt caps keep a line from reaching past its ends, and mitred joins keep rectangle corners
// square, which the frame band geometry below counts on. A width below 1 becomes 1.
wxPen solid_pen(const wxColour& colour, int width) {
    wxPen pen(colour, std::max(width, 1), wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_BUTT);
    pen.SetJoin(wxJOIN_MITER);
    return pen;
}

wxRect to_wx(PixRect r) {
    r = sane_rect(r);
    return wxRect(r.x, r.y, r.w, r.h);
}

// When the direct fill succeeds, the DC's pen and brush stay untouched; otherwise they are
// replaced. Callers must therefore set their own pen and brush after this call and not rely on
// either outcome.
void fill_shape(wxDC& dc, PixRect r, const wxColour& colour, bool round, double radius) {
    // Without a pen the fill covers the rectangle's pixels exactly; a pen of the same colour would
    // add nothing but lose pixels on shapes one pixel thin.
    if (!round) {
        const wxRect w = to_wx(r);
        if (PixelSnapshots::fill_solid(dc, &w, 1, colour)) return;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    if (round) dc.DrawRoundedRectangle(to_wx(r), radius);
    else dc.DrawRectangle(to_wx(r));
}

wxColour ElementLook::frame_colour() const { return frame_black ? *wxBLACK : text; }

// The rectangle is clamped first, so the corner radius is derived from the size that is really
// drawn. Both bevel shades come from the field colour, not from the text colour.
ElementLook make_look(PixRect rect, std::uint32_t field_colour, std::uint32_t text_colour, std::uint32_t mode,
                      const CommonModeBits& bits, int width) {
    ElementLook look;
    look.rect = sane_rect(rect);
    look.field = colour_from_word(field_colour);
    look.text = colour_from_word(text_colour);
    look.light = light_shade(look.field);
    look.dark = dark_shade(look.field);
    look.radius = corner_radius(look.rect.w, look.rect.h);
    look.width = width;
    // A zero mask in bits turns that trait off, whatever the mode holds.
    auto has = [mode](std::uint32_t mask) { return mask != 0 && (mode & mask) != 0; };
    look.fill = has(bits.fill);
    look.raised = has(bits.button_like);
    look.sunken = has(bits.invert_button_like);
    look.outer = has(bits.outer_frame);
    look.inner = has(bits.inner_frame);
    look.round = has(bits.round_corner);
    look.frame_black = has(bits.framecolour_black);
    look.x_adjust = has(bits.x_adjust);
    look.y_adjust = has(bits.y_adjust);
    return look;
}

namespace {

void draw_rect(wxDC& dc, PixRect r, bool round, double radius) {
    if (round) dc.DrawRoundedRectangle(to_wx(r), radius);
    else dc.DrawRectangle(to_wx(r));
}

// The cairo context of a DC that draws in whole pixels: no smoothing, no turn or scale and a whole-pixel
// origin; null for any other.
cairo_t* whole_pixel_cairo(wxDC& dc) {
    // Any other logical function mixes the colour with the pixels already there, which a plain
    // fill would not do.
    if (dc.GetLogicalFunction() != wxCOPY) return nullptr;
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // The native context is an untyped pointer; only cairo's own renderer makes the cast below
    // valid.
    if (gc == nullptr || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) return nullptr;
    auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    if (cr == nullptr || cairo_get_antialias(cr) != CAIRO_ANTIALIAS_NONE) return nullptr;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // A scaled, turned or fractionally shifted matrix would put rectangle edges between pixels,
    // and filling would no longer match stroking.
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || m.x0 != std::trunc(m.x0) || m.y0 != std::trunc(m.y0))
        return nullptr;
    return cr;
}

// A one-pixel line that is level or upright covers the pixels from its smaller end up to one before
// its larger end. Such lines of one shade in a row are filled as one path of pixel runs: the same
// pixels as stroking them one by one, each with its own pen, at a fraction of the cost.
bool fill_bevel_runs(wxDC& dc, const std::vector<BevelLine>& lines, const wxColour& light, const wxColour& dark) {
    // One slanted line rejects the whole list before anything is painted, so the caller can draw
    // all of it with pens.
    for (const BevelLine& l : lines)
        if (l.from.x != l.to.x && l.from.y != l.to.y) return false;
    cairo_t* cr = whole_pixel_cairo(dc);
    if (cr == nullptr) return false;
    // Straight into the image where it can: runs of one shade at a time, in drawing order.
    std::vector<wxRect> runs;
    bool direct = true;
    for (std::size_t i = 0; i < lines.size() && direct; ++i) {
        // A level line from (5,3) to (9,3) becomes a run at x 5, 4 wide and 1 high, so pixel 9 is
        // left out. A line whose ends coincide adds no run.
        const PixPoint a = sane_point(lines[i].from), b = sane_point(lines[i].to);
        if (a != b)
            runs.emplace_back(std::min(a.x, b.x), std::min(a.y, b.y), a.y == b.y ? std::abs(b.x - a.x) : 1,
                              a.y == b.y ? 1 : std::abs(b.y - a.y));
        // A group closes at a change of shade or at the last line. Groups keep the drawing order,
        // so where light and dark lines meet the later one wins.
        if (i + 1 == lines.size() || lines[i + 1].shade != lines[i].shade) {
            direct = PixelSnapshots::fill_solid(dc, runs.data(), runs.size(),
                                                lines[i].shade == Shade::Light ? light : dark);
            runs.clear();
        }
    }
    // If a group was refused, the cairo pass below starts again from the first line and paints
    // over the groups already filled.
    if (direct) return true;
    const cairo_fill_rule_t rule = cairo_get_fill_rule(cr);
    // Runs in one path may overlap, as at corners; the winding rule fills the overlap, where the
    // even-odd rule would leave a gap. The previous rule is put back at the end.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PixPoint a = sane_point(lines[i].from), b = sane_point(lines[i].to);
        const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
        const int w = a.y == b.y ? std::abs(b.x - a.x) : 1;
        const int h = a.y == b.y ? 1 : std::abs(b.y - a.y);
        if (a != b) {
            cairo_rectangle(cr, x, y, w, h);
            // Drawn past the DC: its bounding box must still hold the run.
            dc.CalcBoundingBox(x, y);
            dc.CalcBoundingBox(x + w, y + h);
        }
        if (i + 1 == lines.size() || lines[i + 1].shade != lines[i].shade) {
            const wxColour& c = lines[i].shade == Shade::Light ? light : dark;
            cairo_set_source_rgba(cr, c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0, c.Alpha() / 255.0);
            // Filling also clears the path, so the next shade starts with an empty one.
            cairo_fill(cr);
        }
    }
    cairo_set_fill_rule(cr, rule);
    return true;
}

// The pen loop runs only when the fast route declined. As with fill_shape, the DC's pen and brush
// change only in that case.
void draw_bevel_lines(wxDC& dc, const std::vector<BevelLine>& lines, const wxColour& light, const wxColour& dark) {
    if (fill_bevel_runs(dc, lines, light, dark)) return;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const wxPen light_pen = solid_pen(light);
    const wxPen dark_pen = solid_pen(dark);
    for (const BevelLine& l : lines) {
        dc.SetPen(l.shade == Shade::Light ? light_pen : dark_pen);
        const PixPoint a = sane_point(l.from), b = sane_point(l.to);
        dc.DrawLine(a.x, a.y, b.x, b.y);
    }
}

}  // namespace

void draw_fill(wxDC& dc, const ElementLook& look) { fill_shape(dc, look.rect, look.field, look.round, look.radius); }

void draw_raised_bevel(wxDC& dc, PixRect r, int b, const wxColour& light, const wxColour& dark) {
    draw_bevel_lines(dc, raised_bevel_lines(r, b), light, dark);
}

void draw_sunken_bevel(wxDC& dc, PixRect r, int b, const wxColour& light, const wxColour& dark) {
    draw_bevel_lines(dc, sunken_bevel_lines(r, b), light, dark);
}

// The raised bevel comes second, so it lies on top if a look has both flags set.
void draw_bevels(wxDC& dc, const ElementLook& look) {
    if (look.sunken) draw_sunken_bevel(dc, look.rect, look.width, look.light, look.dark);
    if (look.raised) draw_raised_bevel(dc, look.rect, look.width, look.light, look.dark);
}

// Tells whether fill and bevels together cover exactly the rectangle's pixels. It needs a
// square-cornered fill and a rectangle with extent, and only bevels the look really has are
// checked.
bool fill_and_bevels_inside(const ElementLook& look) {
    if (!look.fill || look.round || look.rect.w <= 0 || look.rect.h <= 0) return false;
    const PixRect& r = look.rect;
    auto inside = [&r](const std::vector<BevelLine>& lines) {
        // Each line covers the pixels from its smaller end up to one before its larger end.
        return std::all_of(lines.begin(), lines.end(), [&r](const BevelLine& l) {
            const PixPoint a = sane_point(l.from), b = sane_point(l.to);
            if (a.x != b.x && a.y != b.y) return false;
            const std::int64_t x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
            const std::int64_t x1 = a.y == b.y ? std::max(a.x, b.x) : x0 + 1;
            const std::int64_t y1 = a.y == b.y ? y0 + 1 : std::max(a.y, b.y);
            // For a rectangle at x 10 with width 5 the limit is 15: a level line from 10 to 15
            // ends there and passes, while an upright line at x 15 covers up to 16 and fails. A
            // line with equal ends covers nothing and passes.
            return a == b || (x0 >= r.x && y0 >= r.y && x1 <= std::int64_t{r.x} + r.w && y1 <= std::int64_t{r.y} + r.h);
        });
    };
    return (!look.sunken || inside(sunken_bevel_lines(r, look.width))) &&
           (!look.raised || inside(raised_bevel_lines(r, look.width)));
}

namespace {

// The part of a frame band's outline that the band leaves alone, as one-past ends.
struct BandHole {
    std::int64_t x0, y0, x1, y1;
};
// For a rectangle at 10 with width 20 and pen 3, lo and hi are both 1 and the hole runs from 12 to
// 28, so the band covers 9 to 11 and 28 to 30. With pen 2, lo is 1 and hi is 0: the band covers 9
// to 10 and 28 to 29.
BandHole band_hole(PixRect r, int p) {
    // The stroke runs through the pixel centres of the outline for an odd width and along pixel edges
    // for an even one, with mitred corners: lo pixels reach outwards, hi inwards beyond the outline.
    const std::int64_t lo = p / 2, hi = (p - 1) / 2;
    return {std::int64_t{r.x} + hi + 1, std::int64_t{r.y} + hi + 1, std::int64_t{r.x} + r.w - 1 - lo,
            std::int64_t{r.y} + r.h - 1 - lo};
}

}  // namespace

// Splits the band a rectangular pen stroke would cover into four strips that do not overlap. On
// false, sides is left untouched.
bool frame_band_sides(PixRect r, int pen_width, wxRect (&sides)[4]) {
    r = sane_rect(r);
    const int p = pen_width;
    // The hole is w - p - 1 wide, because lo and hi add up to p - 1. A width of p + 2 thus still
    // leaves one pixel between the left and right strips, and the same holds for the height.
    if (p < 1 || p > kMaxFrameBandPen || r.w < p + 2 || r.h < p + 2) return false;
    const std::int64_t lo = p / 2, hi = (p - 1) / 2;
    const std::int64_t x0 = std::int64_t{r.x} - lo, y0 = std::int64_t{r.y} - lo;
    const std::int64_t x1 = std::int64_t{r.x} + r.w + hi, y1 = std::int64_t{r.y} + r.h + hi;  // one past
    const BandHole hole = band_hole(r, p);
    const std::int64_t ix0 = hole.x0, iy0 = hole.y0, ix1 = hole.x1, iy1 = hole.y1;
    auto rect = [](std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
        return bx > ax && by > ay ? wxRect(static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx - ax),
                                           static_cast<int>(by - ay))
                                  : wxRect();
    };
    // Top and bottom take the corners, and left and right fit between them. For the rectangle 10,
    // 10, 20 by 20 with pen 3, the top strip is 22 by 3 at (9,9) and the left one 3 by 16 at
    // (9,12).
    sides[0] = rect(x0, y0, x1, iy0);
    sides[1] = rect(x0, iy1, x1, y1);
    sides[2] = rect(x0, iy0, ix0, iy1);
    sides[3] = rect(ix1, iy0, x1, iy1);
    return true;
}

// A false result means nothing was painted and the caller must stroke the frame itself.
bool fill_frame_band(wxDC& dc, PixRect r, int pen_width, const wxColour& colour) {
    r = sane_rect(r);
    const int p = pen_width;
    wxRect sides[4];
    if (!frame_band_sides(r, p, sides)) return false;
    cairo_t* cr = whole_pixel_cairo(dc);
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // wx shifts strokes of odd width by half a pixel only while this offset is enabled. The strips
    // assume that shift, so without it they would not match a stroked frame.
    if (cr == nullptr || gc == nullptr || !gc->OffsetEnabled()) return false;
    const std::int64_t lo = p / 2, hi = (p - 1) / 2;
    const std::int64_t x0 = std::int64_t{r.x} - lo, y0 = std::int64_t{r.y} - lo;
    const std::int64_t x1 = std::int64_t{r.x} + r.w + hi, y1 = std::int64_t{r.y} + r.h + hi;  // one past
    const BandHole hole = band_hole(r, p);
    const std::int64_t ix0 = hole.x0, iy0 = hole.y0, ix1 = hole.x1, iy1 = hole.y1;
    if (PixelSnapshots::fill_solid(dc, sides, 4, colour)) return true;
    const cairo_fill_rule_t rule = cairo_get_fill_rule(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    auto box = [cr](std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
        if (bx > ax && by > ay)
            cairo_rectangle(cr, static_cast<double>(ax), static_cast<double>(ay), static_cast<double>(bx - ax),
                            static_cast<double>(by - ay));
    };
    box(x0, y0, x1, iy0);   // top
    box(x0, iy1, x1, y1);   // bottom
    box(x0, iy0, ix0, iy1); // left
    box(ix1, iy0, x1, iy1); // right
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, rule);
    // Drawn past the DC: its bounding box must still hold the band.
    dc.CalcBoundingBox(static_cast<int>(x0), static_cast<int>(y0));
    // The far corner is one past the last pixel, so the box holds the whole band.
    dc.CalcBoundingBox(static_cast<int>(x1), static_cast<int>(y1));
    return true;
}

// Both ends are included here, unlike in the bevel lines: (2,5) to (6,5) fills five pixels. A
// false result means nothing was drawn.
bool fill_pixel_line(wxDC& dc, PixPoint a, PixPoint b, const wxPen& pen) {
    if (a.x != b.x && a.y != b.y) return false;
    // Pens made by solid_pen have butt caps and are therefore turned down; the inclusive end pixel
    // fits only a round cap.
    if (!pen.IsOk() || pen.GetWidth() != 1 || pen.GetStyle() != wxPENSTYLE_SOLID || pen.GetCap() != wxCAP_ROUND)
        return false;
    a = sane_point(a);
    b = sane_point(b);
    const wxRect run(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)), wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
    return whole_pixel_cairo(dc) != nullptr && PixelSnapshots::fill_solid(dc, &run, 1, pen.GetColour());
}

// The frame is drawn either way: true means it was filled as an exact band, false that it was
// stroked with a pen.
bool draw_outer_frame(wxDC& dc, const ElementLook& look) {
    const FrameStroke s =
        outer_frame_stroke(look.rect, look.width, look.round, look.inner, look.raised || look.sunken);
    if (!look.round && fill_frame_band(dc, s.rect, s.pen_width, look.frame_colour())) return true;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(solid_pen(look.frame_colour(), s.pen_width));
    draw_rect(dc, s.rect, look.round, look.radius);
    return false;
}

// Starts from the whole rectangle and cuts it down to what no frame band touches. The stroke must
// be computed with the same arguments as in draw_outer_frame, and the inner frame with the same
// width of 1 as in draw_inner_frame, or the hole would no longer match what is painted.
PixRect frames_hole(const ElementLook& look) {
    std::int64_t x0 = look.rect.x, y0 = look.rect.y;
    std::int64_t x1 = x0 + look.rect.w, y1 = y0 + look.rect.h;
    auto cut = [&](const BandHole& h) {
        x0 = std::max(x0, h.x0);
        y0 = std::max(y0, h.y0);
        x1 = std::min(x1, h.x1);
        y1 = std::min(y1, h.y1);
    };
    if (look.outer) {
        const FrameStroke s =
            outer_frame_stroke(look.rect, look.width, look.round, look.inner, look.raised || look.sunken);
        cut(band_hole(sane_rect(s.rect), s.pen_width));
    }
    if (look.inner) cut(band_hole(sane_rect(inner_frame_rect(look.rect, look.width)), 1));
    // Frames that meet in the middle leave a hole of zero size, never a negative one.
    if (x1 <= x0 || y1 <= y0) return {static_cast<int>(x0), static_cast<int>(y0), 0, 0};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// The result means the same as for draw_outer_frame: false is a stroked frame, not a missing one.
bool draw_inner_frame(wxDC& dc, const ElementLook& look) {
    const PixRect r = inner_frame_rect(look.rect, look.width);
    if (!look.round && fill_frame_band(dc, r, 1, look.frame_colour())) return true;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(solid_pen(look.frame_colour()));
    draw_rect(dc, r, look.round, look.radius);
    return false;
}

namespace {

// The largest size a zoom word can ask for.
constexpr int kMaxPointSize = static_cast<int>(TextZoomWord::kZoomMask) + 1;

// A default-constructed font cannot be resized or restyled, so the toolkit's normal font stands in
// for it.
wxFont usable_font(const wxFont& font) { return font.IsOk() ? font : *wxNORMAL_FONT; }

}  // namespace

// Size, weight and style are all set from the zoom word, so a base font that is itself bold or
// italic does not pass that on. The changes are made to a copy and leave the settings' fonts
// alone.
wxFont element_font(const RuntimeSettings& settings, std::uint32_t zoom_word) {
    wxFont font = usable_font((zoom_word & TextZoomWord::kAlternate) ? settings.alternate_font
                                                                     : settings.application_font);
    font.SetPointSize(text_point_size(zoom_word));
    font.SetNumericWeight((zoom_word & TextZoomWord::kBold) ? 700 : 400);
    font.SetStyle((zoom_word & TextZoomWord::kItalic) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    return font;
}

// The returned reference should be used before the next call, which may clear the list or add to
// it.
const wxFont& ElementFonts::font(const RuntimeSettings& settings, std::uint32_t zoom_word) {
    // A change to either base font makes every cached font stale. generation_ rises only here, not
    // when a full list is emptied below.
    if (!application_.IsSameAs(settings.application_font) || !alternate_.IsSameAs(settings.alternate_font)) {
        application_ = settings.application_font;
        alternate_ = settings.alternate_font;
        fonts_.clear();
        ++generation_;
    }
    for (const auto& entry : fonts_)
        if (entry.first == zoom_word) return entry.second;
    // Few zoom words are in use at once; a document using more than this starts the list afresh.
    constexpr std::size_t kMaxFonts = 64;
    // With 64 entries held, a new zoom word empties the list and is then its only entry.
    if (fonts_.size() >= kMaxFonts) fonts_.clear();
    fonts_.emplace_back(zoom_word, element_font(settings, zoom_word));
    return fonts_.back().second;
}

wxFont terminal_font(const RuntimeSettings& settings, int point_size) {
    wxFont font = usable_font(settings.terminal_font);
    font.SetPointSize(std::clamp(point_size, 1, kMaxPointSize));
    return font;
}

// The handles are painted after the outline, so their white squares with black edges cover it
// where they meet.
void draw_selection_marks(wxDC& dc, PixRect r, const wxColour& outline) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(solid_pen(outline));
    dc.DrawRectangle(to_wx(r));
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    for (const PixPoint& p : selection_handles(sane_rect(r))) dc.DrawRectangle(p.x, p.y, kHandleSize, kHandleSize);
}

// The destination ends up holding the source's colours inverted, on white where the source does
// not reach. An unusable source leaves it plain white, and an unusable destination is not touched.
void copy_bitmap(const wxBitmap& source, wxBitmap& destination) {
    if (!destination.IsOk()) return;
    wxMemoryDC dc(destination);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!source.IsOk()) return;
    // The inverting copy is done on the pixels: not every drawing back end offers the raster operation.
    wxImage image = source.ConvertToImage();
    unsigned char* p = image.GetData();
    // Three bytes per pixel; the factors are widened first so that the product is not limited to
    // int.
    const std::size_t n = static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight()) * 3;
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(255 - p[i]);
    // A mask or alpha channel would let the white background show through, so both are dropped and
    // every source pixel is drawn opaque.
    image.SetMask(false);
    if (image.HasAlpha()) image.ClearAlpha();
    dc.DrawBitmap(wxBitmap(image), 0, 0, false);
    dc.SelectObject(wxNullBitmap);
}

}  // namespace zov
