#include "PaintConventions.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "document/EditorSettings.h"

namespace zov {

wxColour colour_from_word(std::uint32_t word) {
    return wxColour(static_cast<unsigned char>(word & 0xFF), static_cast<unsigned char>((word >> 8) & 0xFF),
                    static_cast<unsigned char>((word >> 16) & 0xFF));
}

wxColour light_shade(const wxColour& field) { return field.ChangeLightness(130); }
wxColour dark_shade(const wxColour& field) { return field.ChangeLightness(70); }

void prepare_dc(wxDC& dc) {
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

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

void fill_shape(wxDC& dc, PixRect r, const wxColour& colour, bool round, double radius) {
    // Without a pen the fill covers the rectangle's pixels exactly; a pen of the same colour would
    // add nothing but lose pixels on shapes one pixel thin.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    if (round) dc.DrawRoundedRectangle(to_wx(r), radius);
    else dc.DrawRectangle(to_wx(r));
}

wxColour ElementLook::frame_colour() const { return frame_black ? *wxBLACK : text; }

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

void draw_bevel_lines(wxDC& dc, const std::vector<BevelLine>& lines, const wxColour& light, const wxColour& dark) {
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

void draw_bevels(wxDC& dc, const ElementLook& look) {
    if (look.sunken) draw_sunken_bevel(dc, look.rect, look.width, look.light, look.dark);
    if (look.raised) draw_raised_bevel(dc, look.rect, look.width, look.light, look.dark);
}

void draw_outer_frame(wxDC& dc, const ElementLook& look) {
    const FrameStroke s =
        outer_frame_stroke(look.rect, look.width, look.round, look.inner, look.raised || look.sunken);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(solid_pen(look.frame_colour(), s.pen_width));
    draw_rect(dc, s.rect, look.round, look.radius);
}

void draw_inner_frame(wxDC& dc, const ElementLook& look) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(solid_pen(look.frame_colour()));
    draw_rect(dc, inner_frame_rect(look.rect, look.width), look.round, look.radius);
}

namespace {

// The largest size a zoom word can ask for.
constexpr int kMaxPointSize = static_cast<int>(TextZoomWord::kZoomMask) + 1;

wxFont usable_font(const wxFont& font) { return font.IsOk() ? font : *wxNORMAL_FONT; }

}  // namespace

wxFont element_font(const RuntimeSettings& settings, std::uint32_t zoom_word) {
    wxFont font = usable_font((zoom_word & TextZoomWord::kAlternate) ? settings.alternate_font
                                                                     : settings.application_font);
    font.SetPointSize(text_point_size(zoom_word));
    font.SetNumericWeight((zoom_word & TextZoomWord::kBold) ? 700 : 400);
    font.SetStyle((zoom_word & TextZoomWord::kItalic) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    return font;
}

wxFont terminal_font(const RuntimeSettings& settings, int point_size) {
    wxFont font = usable_font(settings.terminal_font);
    font.SetPointSize(std::clamp(point_size, 1, kMaxPointSize));
    return font;
}

void draw_selection_marks(wxDC& dc, PixRect r, const wxColour& outline) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(solid_pen(outline));
    dc.DrawRectangle(to_wx(r));
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    for (const PixPoint& p : selection_handles(sane_rect(r))) dc.DrawRectangle(p.x, p.y, kHandleSize, kHandleSize);
}

void copy_bitmap(const wxBitmap& source, wxBitmap& destination) {
    if (!destination.IsOk()) return;
    wxMemoryDC dc(destination);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!source.IsOk()) return;
    // The inverting copy is done on the pixels: not every drawing back end offers the raster operation.
    wxImage image = source.ConvertToImage();
    unsigned char* p = image.GetData();
    const std::size_t n = static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight()) * 3;
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(255 - p[i]);
    image.SetMask(false);
    if (image.HasAlpha()) image.ClearAlpha();
    dc.DrawBitmap(wxBitmap(image), 0, 0, false);
    dc.SelectObject(wxNullBitmap);
}

}  // namespace zov
