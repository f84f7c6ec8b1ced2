// Texts measured and drawn as the drawing context's own GetTextExtent, DrawText and DrawLabel do it,
// with every laid-out text kept for the next redraw: laying a text out costs several times what
// drawing it does, and an application shows the same texts redraw after redraw. A context without
// the cairo text engine gets the context's own calls.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "ZovClasses/PixelSnapshots.h"

namespace zov {

class TextLayouts {
public:
    // The most texts kept; the least lately used go first. A layout takes about 1.5 KB; this holds a
    // line for each of the most keys a document can have, twice over.
    static constexpr std::size_t kDefaultCapacity = 8192;

    // plain_lines: lines of digits, spaces and a few signs (values that change every cycle) are put
    // together from their glyphs in fonts where that gives what laying them out gives; off only for
    // tests that compare both ways.
    explicit TextLayouts(std::size_t capacity = kDefaultCapacity, bool plain_lines = true);
    ~TextLayouts();
    TextLayouts(const TextLayouts&) = delete;
    TextLayouts& operator=(const TextLayouts&) = delete;

    // Width and height of one line in the font.
    wxSize extent(wxDC& dc, const wxFont& font, const wxString& line);
    // One line with its top left at (x, y), in the colour, nothing behind it.
    void draw_text(wxDC& dc, const wxFont& font, const wxColour& colour, const wxString& line, int x, int y);
    // Lines split at '\n' placed in rect by the alignment flags, as wxDC::DrawLabel places them.
    void draw_label(wxDC& dc, const wxFont& font, const wxColour& colour, const wxString& text, const wxRect& rect,
                    int alignment);
    // The points a drawing told the context's bounding box (logical units, both corners included);
    // unknown when the context's own calls drew.
    struct Reach {
        bool known = false;
        bool any = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        void add(int x, int y);
    };
    // The same with the text in UTF-8; image, when given, is the context's, read before; reach, when
    // given, gets what the label told the bounding box.
    void draw_label_utf8(wxDC& dc, const wxFont& font, const wxColour& colour, std::string_view text,
                         const wxRect& rect, int alignment, const PixelSnapshots::Image* image = nullptr,
                         Reach* reach = nullptr);

    // Laid-out texts held now.
    std::size_t size() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zov
