/*
 * Turns a stored picture name into pixels in an element. find_picture_file gives a path, one of
 * the two loaders turns it into a bitmap, and draw_picture or tile_pattern puts that into the
 * context. Failure travels as an empty optional or a bitmap that is not ok, and both drawing
 * functions return at once for such a bitmap. Nothing is kept between calls.
 */
#include "ZovClasses/Pictures.h"

#include <algorithm>
#include <cstdint>

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include "ZovClasses/PaintConventions.h"
#include "document/Text.h"

namespace zov {

// The stored spelling is tried first because a backslash is an ordinary character in file names on
// some systems. The result is the spelling that was found to exist.
std::optional<wxString> find_picture_file(std::string_view stored_name) {
    if (stored_name.empty()) return std::nullopt;
    const wxString name = latin1_to_wx(stored_name);
    if (wxFileName::FileExists(name)) return name;
    if (name.Find('\\') != wxNOT_FOUND) {
        wxString slashed = name;
        slashed.Replace("\\", "/");
        if (wxFileName::FileExists(slashed)) return slashed;
    }
    return std::nullopt;
}

wxBitmap load_colour_picture(const wxString& path) {
    const wxLogNull quiet;  // an unreadable picture draws nothing, without a message box
    wxBitmap picture;
    if (!picture.LoadFile(path, wxBITMAP_TYPE_ANY)) return wxBitmap();
    return picture;
}

wxBitmap load_monochrome_picture(const wxString& path, const wxColour& ink) {
    const wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk()) return wxBitmap();
    // Both steps match exact values: only pure white is masked and only pure black takes the ink.
    // A grey pixel keeps its own colour.
    image.SetMaskColour(255, 255, 255);
    image.Replace(0, 0, 0, ink.Red(), ink.Green(), ink.Blue());
    return wxBitmap(image);
}

void draw_picture(wxDC& dc, const wxBitmap& picture, PixRect element, int zoom, int b, int inner, bool x_adjust,
                  bool y_adjust) {
    if (!picture.IsOk()) return;
    const PixRect r = picture_rect(picture.GetWidth(), picture.GetHeight(), zoom, b, inner, x_adjust, y_adjust, element);
    // The size is zero or negative when the frame takes up the whole element or the zoom is 0.
    if (r.w <= 0 || r.h <= 0) return;
    // A memory context wants a bitmap it may modify, so it gets a handle of its own and the
    // caller's stays const.
    wxBitmap source = picture;
    wxMemoryDC from(source);
    // The last argument applies the picture's mask, so that the element's fill shows through the
    // masked pixels.
    dc.StretchBlit(r.x, r.y, r.w, r.h, &from, 0, 0, picture.GetWidth(), picture.GetHeight(), wxCOPY, true);
    from.SelectObject(wxNullBitmap);
}

namespace {

// Small patterns are first repeated into a larger tile, so that the number of copies stays small.
constexpr int kMinTile = 64;

// Whole copies are repeated until the tile is at least kMinTile wide and high: a pattern 10 wide
// is repeated 7 times to 70, one of 64 or more is not repeated. The pattern's sides must be above
// zero, as they are divisors; tile_pattern checks that.
wxBitmap enlarged_tile(const wxBitmap& pattern) {
    const int pw = pattern.GetWidth(), ph = pattern.GetHeight();
    const int nx = std::max(1, (kMinTile + pw - 1) / pw), ny = std::max(1, (kMinTile + ph - 1) / ph);
    if (nx == 1 && ny == 1) return pattern;
    wxBitmap tile(pw * nx, ph * ny, 24);
    wxMemoryDC dc(tile);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) dc.DrawBitmap(pattern, i * pw, j * ph, false);
    // The tile must leave the memory context before it can be drawn into another one.
    dc.SelectObject(wxNullBitmap);
    return tile;
}

}  // namespace

void tile_pattern(wxDC& dc, const wxBitmap& pattern, PixRect element) {
    if (!pattern.IsOk() || element.w <= 0 || element.h <= 0) return;
    if (pattern.GetWidth() <= 0 || pattern.GetHeight() <= 0) return;
    // Must be taken before the clip is set, or restore would bring back the element's own clip.
    const OuterClip outer(dc);
    dc.SetClippingRegion(to_wx(element));
    // Only the tiles that can be seen are copied: the clipping box is the element within the context.
    wxRect visible;
    dc.GetClippingBox(visible);
    if (visible.width > 0 && visible.height > 0) {
        const wxBitmap tile = enlarged_tile(pattern);
        const std::int64_t tw = tile.GetWidth(), th = tile.GetHeight();
        // Skips whole tiles, counted from the element's corner, so a partial redraw keeps the
        // pattern in step with a full one. With tiles 70 wide and the visible part starting 150
        // in, two are skipped and the first copy starts at 140.
        const std::int64_t first_col = std::max<std::int64_t>(0, (visible.x - static_cast<std::int64_t>(element.x)) / tw);
        const std::int64_t first_row = std::max<std::int64_t>(0, (visible.y - static_cast<std::int64_t>(element.y)) / th);
        const std::int64_t right = static_cast<std::int64_t>(visible.x) + visible.width;
        const std::int64_t bottom = static_cast<std::int64_t>(visible.y) + visible.height;
        for (std::int64_t y = element.y + first_row * th; y < bottom; y += th)
            for (std::int64_t x = element.x + first_col * tw; x < right; x += tw)
                dc.DrawBitmap(tile, static_cast<int>(x), static_cast<int>(y), false);
    }
    outer.restore(dc);
}

}  // namespace zov
