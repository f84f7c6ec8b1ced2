// A memory bitmap to paint into and read pixels from, for the painter tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

inline void PrintTo(const wxColour& c, std::ostream* os) {
    *os << "(" << int(c.Red()) << ", " << int(c.Green()) << ", " << int(c.Blue()) << ")";
}

namespace zov::test {

class Canvas {
public:
    Canvas(int w, int h, const wxColour& background = *wxWHITE) : bitmap_(w, h, 24) {
        dc_.SelectObject(bitmap_);
        dc_.SetBackground(wxBrush(background));
        dc_.Clear();
    }
    ~Canvas() { dc_.SelectObject(wxNullBitmap); }

    wxDC& dc() {
        if (!dc_.IsOk()) dc_.SelectObject(bitmap_);
        return dc_;
    }

    // The pixels as painted so far; drawing may go on afterwards.
    const wxImage& image() {
        dc_.SelectObject(wxNullBitmap);
        image_ = bitmap_.ConvertToImage();
        return image_;
    }

    wxColour at(int x, int y) {
        const wxImage& im = image();
        return wxColour(im.GetRed(x, y), im.GetGreen(x, y), im.GetBlue(x, y));
    }

    int width() const { return bitmap_.GetWidth(); }
    int height() const { return bitmap_.GetHeight(); }

private:
    wxBitmap bitmap_;
    wxMemoryDC dc_;
    wxImage image_;
};

inline wxColour pixel(const wxImage& im, int x, int y) {
    return wxColour(im.GetRed(x, y), im.GetGreen(x, y), im.GetBlue(x, y));
}

// Pixels of a colour inside a rectangle.
inline int count_colour(const wxImage& im, const wxRect& r, const wxColour& c) {
    int n = 0;
    for (int y = r.y; y < r.GetBottom() + 1; ++y)
        for (int x = r.x; x < r.GetRight() + 1; ++x)
            if (pixel(im, x, y) == c) ++n;
    return n;
}

// Bounding box of the pixels that differ from a colour inside a rectangle; empty when none.
inline wxRect ink_box(const wxImage& im, const wxRect& r, const wxColour& background) {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (int y = r.y; y <= r.GetBottom(); ++y)
        for (int x = r.x; x <= r.GetRight(); ++x)
            if (pixel(im, x, y) != background) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < x0 ? wxRect() : wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
}

inline bool same_pixels(const wxImage& a, const wxImage& b) {
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

}  // namespace zov::test

#include <wx/font.h>

#include "document/EditorSettings.h"

namespace zov::test {

// Settings with fonts the test command installs, the same for every test of a program.
inline RuntimeSettings& painter_settings() {
    static RuntimeSettings* s = [] {
        auto* settings = new RuntimeSettings("/tmp");
        settings->application_font = wxFont(wxFontInfo(10).FaceName("DejaVu Sans"));
        settings->alternate_font = wxFont(wxFontInfo(10).FaceName("DejaVu Serif"));
        settings->terminal_font = wxFont(wxFontInfo(10).FaceName("DejaVu Sans Mono"));
        settings->tool_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans"));
        return settings;
    }();
    return *s;
}

}  // namespace zov::test
