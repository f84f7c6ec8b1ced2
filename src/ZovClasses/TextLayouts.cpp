#include "TextLayouts.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

namespace zov {

namespace {

// The cairo context behind a DC, when its text goes through pango as the toolkit's cairo renderer
// draws it; null otherwise.
cairo_t* cairo_of(wxDC& dc) {
    if (dc.GetLogicalFunction() != wxCOPY) return nullptr;  // the DC would draw no text at all
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc == nullptr || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) return nullptr;
    return static_cast<cairo_t*>(gc->GetNativeContext());
}

// Fonts sharing their data with one seen before are told apart by it without asking pango.
constexpr std::size_t kMaxFontKeys = 64;

struct FontOptions {
    cairo_font_options_t* options = cairo_font_options_create();
    FontOptions() = default;
    FontOptions(const FontOptions&) = delete;
    FontOptions& operator=(const FontOptions&) = delete;
    ~FontOptions() { cairo_font_options_destroy(options); }
};

}  // namespace

struct TextLayouts::Impl {
    explicit Impl(std::size_t cap) : capacity(std::max<std::size_t>(cap, 1)) {}
    ~Impl() {
        clear_layouts();
        if (context) g_object_unref(context);
    }

    std::size_t capacity;
    // One pango context for every layout, kept in step with the cairo context drawn into.
    PangoContext* context = nullptr;
    FontOptions options;  // the merged font options the context was last brought to
    double xx = 1, yx = 0, xy = 0, yy = 1;
    std::vector<std::pair<wxFont, std::string>> font_keys;
    std::unordered_map<std::string, PangoLayout*> layouts;

    void clear_layouts() {
        for (auto& entry : layouts) g_object_unref(entry.second);
        layouts.clear();
    }

    // Brings the pango context to the cairo context's transformation and font options. Only a real
    // change is passed on: the update marks every layout as changed, and a layout laid out again
    // under the same state comes out the same, only slower.
    void sync(cairo_t* cr) {
        FontOptions merged, set;
        cairo_surface_get_font_options(cairo_get_target(cr), merged.options);
        cairo_get_font_options(cr, set.options);
        cairo_font_options_merge(merged.options, set.options);
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);

        if (context && pango_context_get_font_map(context) != pango_cairo_font_map_get_default()) {
            clear_layouts();
            g_object_unref(context);
            context = nullptr;
        }
        if (context == nullptr) {
            context = pango_cairo_create_context(cr);
        } else if (!cairo_font_options_equal(merged.options, options.options) || m.xx != xx || m.yx != yx ||
                   m.xy != xy || m.yy != yy) {
            pango_cairo_update_context(cr, context);
        } else {
            return;
        }
        std::swap(options.options, merged.options);
        xx = m.xx, yx = m.yx, xy = m.xy, yy = m.yy;
    }

    const std::string& font_key(const wxFont& font) {
        for (const auto& entry : font_keys)
            if (entry.first.IsSameAs(font)) return entry.second;
        if (font_keys.size() >= kMaxFontKeys) font_keys.clear();
        std::string key = font.GetNativeFontInfoDesc().utf8_string();
        key += font.GetUnderlined() ? "|u" : "|-";
        key += font.GetStrikethrough() ? "s" : "-";
        font_keys.emplace_back(font, std::move(key));
        return font_keys.back().second;
    }

    // The layout of one line as the toolkit makes it for its text calls.
    PangoLayout* layout(cairo_t* cr, const wxFont& font, const wxString& line) {
        sync(cr);
        const wxScopedCharBuffer utf8 = line.utf8_str();
        std::string key = font_key(font);
        key.append(1, '\0').append(utf8.data(), utf8.length());
        if (const auto found = layouts.find(key); found != layouts.end()) return found->second;
        if (layouts.size() >= capacity) clear_layouts();
        PangoLayout* made = pango_layout_new(context);
        pango_layout_set_font_description(made, font.GetNativeFontInfo()->description);
        pango_layout_set_text(made, utf8.data(), static_cast<int>(utf8.length()));
        font.GTKSetPangoAttrs(made);
        layouts.emplace(std::move(key), made);
        return made;
    }

    wxSize extent(cairo_t* cr, const wxFont& font, const wxString& line) {
        if (line.empty()) return {0, 0};
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout(cr, font, line), &w, &h);
        return {w, h};
    }

    void draw(cairo_t* cr, const wxFont& font, const wxColour& colour, const wxString& line, int x, int y) {
        if (line.empty()) return;
        PangoLayout* l = layout(cr, font, line);
        cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                              colour.Alpha() / 255.0);
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, l);
    }
};

TextLayouts::TextLayouts(std::size_t capacity) : impl_(std::make_unique<Impl>(capacity)) {}

TextLayouts::~TextLayouts() = default;

std::size_t TextLayouts::size() const { return impl_->layouts.size(); }

wxSize TextLayouts::extent(wxDC& dc, const wxFont& font, const wxString& line) {
    if (cairo_t* cr = cairo_of(dc); cr != nullptr && font.IsOk()) return impl_->extent(cr, font, line);
    dc.SetFont(font);
    return dc.GetTextExtent(line);
}

void TextLayouts::draw_text(wxDC& dc, const wxFont& font, const wxColour& colour, const wxString& line, int x,
                            int y) {
    if (cairo_t* cr = cairo_of(dc); cr != nullptr && font.IsOk()) {
        impl_->draw(cr, font, colour, line, x, y);
        return;
    }
    dc.SetFont(font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(colour);
    dc.DrawText(line, x, y);
}

void TextLayouts::draw_label(wxDC& dc, const wxFont& font, const wxColour& colour, const wxString& text,
                             const wxRect& rect, int alignment) {
    cairo_t* cr = cairo_of(dc);
    if (cr == nullptr || !font.IsOk()) {
        dc.SetFont(font);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(colour);
        dc.DrawLabel(text, rect, alignment);
        return;
    }
    if (text.empty()) return;

    std::vector<wxString> lines;
    for (wxString::const_iterator from = text.begin();;) {
        const wxString::const_iterator end = std::find(from, text.end(), '\n');
        lines.emplace_back(from, end);
        if (end == text.end()) break;
        from = end + 1;
    }

    // The whole label's size and the height of a line, measured as the DC measures several lines:
    // an empty line is as high as the line before it, or as "W" when it comes first.
    int width = 0, height = 0, line_height = 0, empty_line_height = 0;
    for (const wxString& line : lines) {
        if (line.empty()) {
            if (!empty_line_height) empty_line_height = line_height;
            if (!empty_line_height) empty_line_height = impl_->extent(cr, font, "W").y;
            height += empty_line_height;
        } else {
            const wxSize e = impl_->extent(cr, font, line);
            width = std::max(width, e.x);
            height += e.y;
            line_height = e.y;
        }
    }

    int x = rect.GetLeft();
    if (alignment & wxALIGN_RIGHT) x = rect.GetRight() - width + 1;
    else if (alignment & wxALIGN_CENTRE_HORIZONTAL) x = (rect.GetLeft() + rect.GetRight() + 1 - width) / 2;
    int y = rect.GetTop();
    if (alignment & wxALIGN_BOTTOM) y = rect.GetBottom() - height + 1;
    else if (alignment & wxALIGN_CENTRE_VERTICAL) y = (rect.GetTop() + rect.GetBottom() + 1 - height) / 2;

    for (const wxString& line : lines) {
        if (!line.empty()) {
            int start = x;
            if (alignment & (wxALIGN_RIGHT | wxALIGN_CENTRE_HORIZONTAL)) {
                const int w = impl_->extent(cr, font, line).x;
                if (alignment & wxALIGN_RIGHT) start += width - w;
                else start += (width - w) / 2;
            }
            impl_->draw(cr, font, colour, line, start, y);
        }
        y += line_height;
    }
}

}  // namespace zov
