#include "ZovClasses/TextLayouts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <limits>
#include <utility>
#include <vector>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pixman.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include "ZovClasses/PixelSnapshots.h"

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
// Turns and scales a store keeps a pango context for at once.
constexpr std::size_t kMaxContexts = 64;

// Characters of values: a line of nothing else needs no layout in a font where they stand side by
// side as laid out (no kerning, ligature or other font between them).
constexpr std::string_view kPlainChars = "0123456789 .,:;-+%/*#=()";

bool plain_text(std::string_view utf8) {
    return !utf8.empty() && std::all_of(utf8.begin(), utf8.end(), [](char c) {
        return kPlainChars.find(c) != std::string_view::npos;
    });
}

// A value in pango units that is a whole number of pixels.
bool whole_pixels(int units) { return units % PANGO_SCALE == 0; }

struct FontOptions {
    cairo_font_options_t* options = cairo_font_options_create();
    FontOptions() = default;
    FontOptions(const FontOptions&) = delete;
    FontOptions& operator=(const FontOptions&) = delete;
    ~FontOptions() { cairo_font_options_destroy(options); }
};

}  // namespace

// Every layout is made as the toolkit makes one for a single text call: on a pango context made for
// the cairo context's state. It is kept under its font, its text and the turn and scale in force:
// with those and the font options equal, laying it out again would give the same result (the
// translation does not count, as for pango itself). Layouts of one turn and scale share their
// context. Texts used lately are kept over the others: the store holds two generations, the texts
// used since the last change of generation and those used in the one before; when the newer is
// full, the older is dropped. Texts that change every cycle, such as live values, so never push
// out the steady ones.
struct TextLayouts::Impl {
    using Linear = std::array<double, 4>;
    using Store = std::unordered_map<std::string, PangoLayout*>;

    // The glyphs of the plain characters in one font on an unturned context, when a line of them is
    // drawn right by putting their glyphs one after the other on the line's baseline.
    // What a glyph of a plain character leaves as cairo composites it: its coverage of each pixel,
    // the mask it is composited through, cut to the pixels it covers at all.
    struct GlyphMask {
        int dx = 0, dy = 0;         // the mask's top left from the glyph's pen position on the baseline
        int width = 0, height = 0;  // 0: the glyph covers nothing
        int stride = 0;             // bytes from row to row, a multiple of 4
        std::vector<std::uint32_t> alpha;
        // When every pixel is covered wholly or not at all: the covered runs of each row.
        struct Run {
            int y, x, length;  // from the mask's top left
        };
        bool whole = false;
        std::vector<Run> runs;
    };
    using GlyphMasks = std::array<GlyphMask, 128>;

    struct PlainFont {
        PangoFont* font = nullptr;  // held; null when the font does not qualify
        std::array<PangoGlyphInfo, 128> glyphs{};
        int baseline = 0;     // pango units from the top of the line, whole pixels
        int line_height = 0;  // pixels
        // Null unless compositing these masks was seen to give cairo's pixels for every glyph.
        std::shared_ptr<const GlyphMasks> masks;
        // The ink of each glyph, when joining them gives what pango gives for a line of them.
        std::array<PangoRectangle, 128> inks{};
        bool own_inks = false;
    };

    explicit Impl(std::size_t cap, bool plain) : generation(std::max<std::size_t>(cap / 2, 1)), plain_lines(plain) {}
    ~Impl() {
        clear();
        if (glyph_string) pango_glyph_string_free(glyph_string);
        drop_pixman_images();
    }

    std::size_t generation;  // texts in the newer generation before it becomes the older one
    PangoFontMap* font_map = nullptr;  // the default font map the layouts were made with
    FontOptions options;               // the merged font options they were made under
    FontOptions merged, set;           // scratch
    std::vector<std::pair<wxFont, std::string>> font_keys;
    std::vector<std::pair<Linear, PangoContext*>> contexts;
    Store newer, older;
    bool plain_lines;
    std::vector<std::pair<std::string, PlainFont>> plain_fonts;  // by font key
    // The entry found last, for the font it was found for; null whenever plain_fonts changes.
    wxFont last_plain_font;
    const PlainFont* last_plain = nullptr;
    PangoGlyphString* glyph_string = nullptr;                     // scratch for a plain line

    // Compositing plain lines: cairo's glyph cache holds the masks by font and character; the image of
    // the context and the colour are kept from one line to the next.
    pixman_glyph_cache_t* glyph_cache = nullptr;
    pixman_image_t* dest = nullptr;
    cairo_surface_t* dest_surface = nullptr;
    unsigned char* dest_data = nullptr;
    int dest_width = 0, dest_height = 0, dest_stride = 0, dest_format = 0;
    pixman_image_t* source = nullptr;
    std::uint32_t source_rgb = 0;
    std::vector<pixman_glyph_t> pixman_glyphs;  // scratch

    static void drop(Store& store) {
        for (auto& entry : store) g_object_unref(entry.second);
        store.clear();
    }
    void drop_contexts() {
        for (auto& entry : contexts) g_object_unref(entry.second);  // layouts hold their own reference
        contexts.clear();
    }
    void drop_plain_fonts() {
        // The cache goes by the fonts' addresses, which new fonts may take over.
        if (glyph_cache) pixman_glyph_cache_destroy(glyph_cache);
        glyph_cache = nullptr;
        for (auto& entry : plain_fonts)
            if (entry.second.font) g_object_unref(entry.second.font);
        plain_fonts.clear();
        last_plain = nullptr;
    }
    void drop_pixman_images() {
        if (dest) pixman_image_unref(dest);
        if (source) pixman_image_unref(source);
        dest = source = nullptr;
        dest_surface = nullptr;
    }
    void clear() {
        drop(newer);
        drop(older);
        drop_contexts();
        drop_plain_fonts();
    }
    void keep(std::string key, PangoLayout* layout) {
        newer.emplace(std::move(key), layout);
        if (newer.size() < generation) return;
        drop(older);
        std::swap(older, newer);
    }

    // Layouts made for other font options or another font map are dropped: a DC on another kind of
    // surface gets its own.
    void check_state(cairo_t* cr) {
        cairo_surface_get_font_options(cairo_get_target(cr), merged.options);
        cairo_get_font_options(cr, set.options);
        cairo_font_options_merge(merged.options, set.options);
        PangoFontMap* current = pango_cairo_font_map_get_default();
        if (current == font_map && cairo_font_options_equal(merged.options, options.options)) return;
        clear();
        font_map = current;
        std::swap(options.options, merged.options);
    }

    PangoContext* context_for(cairo_t* cr, const Linear& linear) {
        for (const auto& entry : contexts)
            if (entry.first == linear) return entry.second;
        if (contexts.size() >= kMaxContexts) drop_contexts();
        contexts.emplace_back(linear, pango_cairo_create_context(cr));
        return contexts.back().second;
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

    // The layout stays valid until the next call.
    PangoLayout* layout(cairo_t* cr, const wxFont& font, std::string_view utf8) {
        check_state(cr);
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        const Linear linear{m.xx, m.yx, m.xy, m.yy};
        std::string key = font_key(font);
        key.append(1, '\0')
            .append(reinterpret_cast<const char*>(linear.data()), sizeof linear)
            .append(utf8.data(), utf8.length());
        if (const auto found = newer.find(key); found != newer.end()) return found->second;
        if (auto found = older.find(key); found != older.end()) {
            PangoLayout* kept = found->second;
            older.erase(found);
            keep(std::move(key), kept);
            return kept;
        }
        PangoLayout* made = pango_layout_new(context_for(cr, linear));
        pango_layout_set_font_description(made, font.GetNativeFontInfo()->description);
        pango_layout_set_text(made, utf8.data(), static_cast<int>(utf8.length()));
        font.GTKSetPangoAttrs(made);
        keep(std::move(key), made);
        return made;
    }

    static bool unturned(cairo_t* cr) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        return m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1;
    }

    // The one glyph run of a laid-out single line; null when there are more or none.
    static PangoGlyphItem* only_run(PangoLayout* l) {
        if (pango_layout_get_line_count(l) != 1) return nullptr;
        PangoLayoutLine* line = pango_layout_get_line_readonly(l, 0);
        if (line == nullptr || line->runs == nullptr || line->runs->next != nullptr) return nullptr;
        return static_cast<PangoGlyphItem*>(line->runs->data);
    }

    // Each plain character laid out alone gives one glyph of one font, with the same line metrics;
    // all pairs of them laid out in one line give the same glyphs, advances and offsets again.
    PlainFont make_plain_font(cairo_t* cr, const wxFont& font) {
        PlainFont p;
        if (font.GetUnderlined() || font.GetStrikethrough()) return p;
        PangoFont* run_font = nullptr;
        int baseline = -1, height = -1;
        for (const char c : kPlainChars) {
            PangoLayout* l = layout(cr, font, std::string_view(&c, 1));
            PangoGlyphItem* run = only_run(l);
            if (run == nullptr || run->glyphs->num_glyphs != 1) return p;
            if (run_font == nullptr) run_font = run->item->analysis.font;
            int w = 0, h = 0;
            pango_layout_get_pixel_size(l, &w, &h);
            if (run->item->analysis.font != run_font || (baseline >= 0 && pango_layout_get_baseline(l) != baseline) ||
                (height >= 0 && h != height))
                return p;
            baseline = pango_layout_get_baseline(l);
            height = h;
            const PangoGlyphInfo& g = run->glyphs->glyphs[0];
            if (!whole_pixels(g.geometry.width) || !whole_pixels(g.geometry.x_offset) ||
                !whole_pixels(g.geometry.y_offset) || w * PANGO_SCALE != g.geometry.width)
                return p;
            p.glyphs[static_cast<unsigned char>(c)] = g;
        }
        if (run_font == nullptr || !whole_pixels(baseline)) return p;
        std::string pairs;
        for (const char a : kPlainChars)
            for (const char b : kPlainChars) pairs.append({a, b});
        PangoLayout* all = pango_layout_new(context_for(cr, Linear{1, 0, 0, 1}));
        pango_layout_set_font_description(all, font.GetNativeFontInfo()->description);
        pango_layout_set_text(all, pairs.data(), static_cast<int>(pairs.size()));
        font.GTKSetPangoAttrs(all);
        bool same = false;
        if (PangoGlyphItem* run = only_run(all);
            run != nullptr && run->item->analysis.font == run_font && run->glyphs->num_glyphs == int(pairs.size()) &&
            pango_layout_get_baseline(all) == baseline) {
            same = true;
            for (int i = 0; i < run->glyphs->num_glyphs && same; ++i) {
                const PangoGlyphInfo& got = run->glyphs->glyphs[i];
                const PangoGlyphInfo& want = p.glyphs[static_cast<unsigned char>(pairs[static_cast<std::size_t>(i)])];
                same = run->glyphs->log_clusters[i] == i && got.glyph == want.glyph &&
                       got.geometry.width == want.geometry.width && got.geometry.x_offset == want.geometry.x_offset &&
                       got.geometry.y_offset == want.geometry.y_offset;
            }
        }
        g_object_unref(all);
        if (!same) return p;
        p.font = static_cast<PangoFont*>(g_object_ref(run_font));
        p.baseline = baseline;
        p.line_height = height;
        p.masks = make_masks(p);
        for (const char c : kPlainChars)
            pango_font_get_glyph_extents(p.font, p.glyphs[static_cast<unsigned char>(c)].glyph,
                                         &p.inks[static_cast<unsigned char>(c)], nullptr);
        PangoRectangle want{};
        plain_glyphs(p, pairs);
        pango_glyph_string_extents(glyph_string, p.font, &want, nullptr);
        const PangoRectangle got = plain_ink(p, pairs);
        p.own_inks = got.x == want.x && got.y == want.y && got.width == want.width && got.height == want.height;
        return p;
    }

    // A plain line as pango draws it: the glyphs in the scratch string from the pen at (x, top + baseline).
    void pango_plain(cairo_t* cr, const PlainFont& p, const wxColour& colour, int x, int top) {
        cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                              colour.Alpha() / 255.0);
        cairo_move_to(cr, x, top + p.baseline / PANGO_SCALE);
        pango_cairo_show_glyph_string(cr, p.font, glyph_string);
    }

    // Each plain glyph drawn alone into an empty mask gives the mask cairo composites it through (an
    // opaque source over nothing leaves exactly the coverage). The masks count only when compositing
    // them over a coloured ground gives, for every glyph, the very pixels pango and cairo draw there.
    std::shared_ptr<const GlyphMasks> make_masks(const PlainFont& p) {
        auto masks = std::make_shared<GlyphMasks>();
        const int pad = p.line_height + 8;
        const int top = pad, pen_y = pad + p.baseline / PANGO_SCALE;
        for (const char c : kPlainChars) {
            const int advance = p.glyphs[static_cast<unsigned char>(c)].geometry.width / PANGO_SCALE;
            const int w = advance + 2 * pad, h = p.line_height + 2 * pad;
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
            cairo_t* cr = cairo_create(s);
            plain_glyphs(p, std::string_view(&c, 1));
            pango_plain(cr, p, *wxBLACK, pad, top);
            cairo_destroy(cr);
            cairo_surface_flush(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            const int stride = cairo_image_surface_get_stride(s);
            int x0 = w, y0 = h, x1 = -1, y1 = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (data[y * stride + x]) {
                        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                    }
            GlyphMask& m = (*masks)[static_cast<unsigned char>(c)];
            const bool status = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
            if (status && x1 >= 0) {
                m.dx = x0 - pad;
                m.dy = y0 - pen_y;
                m.width = x1 - x0 + 1;
                m.height = y1 - y0 + 1;
                m.stride = (m.width + 3) / 4 * 4;
                m.alpha.assign(static_cast<std::size_t>(m.stride / 4 * m.height), 0);
                for (int y = 0; y < m.height; ++y)
                    std::memcpy(reinterpret_cast<unsigned char*>(m.alpha.data()) + y * m.stride,
                                data + (y0 + y) * stride + x0, static_cast<std::size_t>(m.width));
                m.whole = true;
                for (int y = 0; y < m.height; ++y) {
                    const unsigned char* r = data + (y0 + y) * stride + x0;
                    for (int x = 0; x < m.width;) {
                        if (r[x] != 0 && r[x] != 0xFF) m.whole = false;
                        if (r[x] == 0) {
                            ++x;
                            continue;
                        }
                        int end = x;
                        while (end < m.width && r[end] != 0) ++end;
                        m.runs.push_back({y, x, end - x});
                        x = end;
                    }
                }
                if (!m.whole) m.runs.clear();
            }
            cairo_surface_destroy(s);
            // Covered pixels on the border may have been cut off.
            if (!status || (x1 >= 0 && (x0 == 0 || y0 == 0 || x1 == w - 1 || y1 == h - 1))) return nullptr;
        }
        for (const char c : kPlainChars) {
            const GlyphMask& m = (*masks)[static_cast<unsigned char>(c)];
            if (m.width == 0) continue;
            const int advance = p.glyphs[static_cast<unsigned char>(c)].geometry.width / PANGO_SCALE;
            const int w = advance + 2 * pad, h = p.line_height + 2 * pad;
            std::array<cairo_surface_t*, 2> grounds{};
            for (auto& g : grounds) {
                g = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
                cairo_surface_flush(g);
                unsigned char* d = cairo_image_surface_get_data(g);
                for (int y = 0; y < h; ++y)
                    std::fill_n(reinterpret_cast<std::uint32_t*>(d + y * cairo_image_surface_get_stride(g)), w,
                                0xFF8A7560u);
                cairo_surface_mark_dirty(g);
            }
            const wxColour ink(0x23, 0x91, 0xD4);
            plain_glyphs(p, std::string_view(&c, 1));
            cairo_t* cr = cairo_create(grounds[0]);
            pango_plain(cr, p, ink, pad, top);
            cairo_destroy(cr);
            PlainFont checked = p;
            checked.masks = masks;
            const bool composited = composite_plain(grounds[1], checked, std::string_view(&c, 1), ink, pad, pen_y);
            cairo_surface_flush(grounds[0]);
            cairo_surface_flush(grounds[1]);
            bool same = composited;
            for (int y = 0; y < h && same; ++y) {
                const auto* a = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(grounds[0]) +
                                                                        y * cairo_image_surface_get_stride(grounds[0]));
                const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(grounds[1]) +
                                                                        y * cairo_image_surface_get_stride(grounds[1]));
                for (int x = 0; x < w && same; ++x) same = (a[x] & 0xFFFFFF) == (b[x] & 0xFFFFFF);
            }
            for (auto* g : grounds) cairo_surface_destroy(g);
            if (!same) return nullptr;
        }
        return masks;
    }

    // A mask as cairo holds it: in one bit a pixel when it covers pixels only wholly or not at all
    // (a font drawn without smoothing), else in a byte.
    static pixman_image_t* mask_image(const GlyphMask& m) {
        pixman_image_t* bytes =
            pixman_image_create_bits(PIXMAN_a8, m.width, m.height, const_cast<std::uint32_t*>(m.alpha.data()), m.stride);
        const auto* a = reinterpret_cast<const unsigned char*>(m.alpha.data());
        const bool bits = std::all_of(a, a + m.alpha.size() * sizeof(std::uint32_t),
                                      [](unsigned char v) { return v == 0 || v == 0xFF; });
        if (bytes == nullptr || !bits) return bytes;
        pixman_image_t* one_bit = pixman_image_create_bits(PIXMAN_a1, m.width, m.height, nullptr, 0);
        if (one_bit) pixman_image_composite32(PIXMAN_OP_SRC, bytes, nullptr, one_bit, 0, 0, 0, 0, 0, 0, m.width, m.height);
        pixman_image_unref(bytes);
        return one_bit;
    }

    // The pixman image over the surface's pixels, made again when the surface is another.
    pixman_image_t* dest_image(cairo_surface_t* s) {
        unsigned char* data = cairo_image_surface_get_data(s);
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s), format = cairo_image_surface_get_format(s);
        if (dest && s == dest_surface && data == dest_data && w == dest_width && h == dest_height &&
            stride == dest_stride && format == dest_format)
            return dest;
        if (dest) pixman_image_unref(dest);
        dest = nullptr;
        if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return nullptr;
        dest = pixman_image_create_bits(format == CAIRO_FORMAT_RGB24 ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h,
                                        reinterpret_cast<std::uint32_t*>(data), stride);
        dest_surface = s, dest_data = data, dest_width = w, dest_height = h, dest_stride = stride,
        dest_format = format;
        return dest;
    }

    // The opaque colour as cairo hands a solid colour to pixman (16 bits a channel, each byte doubled).
    pixman_image_t* source_image(const wxColour& colour) {
        const std::uint32_t rgb = (std::uint32_t{colour.Red()} << 16) | (std::uint32_t{colour.Green()} << 8) |
                                  colour.Blue();
        if (source && rgb == source_rgb) return source;
        if (source) pixman_image_unref(source);
        const pixman_color_t c{static_cast<std::uint16_t>(colour.Red() * 257),
                               static_cast<std::uint16_t>(colour.Green() * 257),
                               static_cast<std::uint16_t>(colour.Blue() * 257), 0xFFFF};
        source = pixman_image_create_solid_fill(&c);
        source_rgb = rgb;
        return source;
    }

    // The glyphs of a plain line with their pens from (pen_x, pen_y) in the surface, composited over it
    // with an opaque colour as cairo composites them, when no two of them cover the same pixel (cairo
    // then gives the same pixels whether it composites them one by one or through one mask) and all
    // of them lie in the surface; false (nothing done) otherwise. The pixels the glyphs cover go to
    // covered, in the surface's pixels.
    bool composite_plain(cairo_surface_t* s, const PlainFont& p, std::string_view utf8, const wxColour& colour,
                         int pen_x, int pen_y, wxRect* covered = nullptr) {
        if (!p.masks || colour.Alpha() != wxALPHA_OPAQUE) return false;
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        pixman_glyphs.clear();
        long right = std::numeric_limits<long>::min();
        wxRect all;
        long pen = pen_x;
        for (const char c : utf8) {
            const auto i = static_cast<unsigned char>(c);
            const GlyphMask& m = (*p.masks)[i];
            const long x = pen + m.dx;
            pen += p.glyphs[i].geometry.width / PANGO_SCALE;
            if (m.width == 0) continue;
            const long y = long{pen_y} + m.dy;
            if (x < right || x < 0 || y < 0 || x + m.width > w || y + m.height > h) return false;
            right = x + m.width;
            all.Union(wxRect(static_cast<int>(x), static_cast<int>(y), m.width, m.height));
            pixman_glyphs.push_back({static_cast<int>(x - m.dx), pen_y, reinterpret_cast<const void*>(std::uintptr_t{i})});
        }
        if (pixman_glyphs.empty()) return true;
        // Masks of whole pixels under an opaque ink: a covered pixel takes the ink, as pixman's over
        // gives it for a full mask value, and the others stay.
        if (std::all_of(utf8.begin(), utf8.end(), [&p](char c) {
                const GlyphMask& m = (*p.masks)[static_cast<unsigned char>(c)];
                return m.width == 0 || m.whole;
            })) {
            cairo_surface_flush(s);
            unsigned char* data = cairo_image_surface_get_data(s);
            const std::ptrdiff_t stride = cairo_image_surface_get_stride(s);
            const std::uint32_t ink = 0xFF000000u | (std::uint32_t{colour.Red()} << 16) |
                                      (std::uint32_t{colour.Green()} << 8) | colour.Blue();
            for (const pixman_glyph_t& g : pixman_glyphs) {
                const GlyphMask& m = (*p.masks)[reinterpret_cast<std::uintptr_t>(g.glyph)];
                const int left = g.x + m.dx, top = g.y + m.dy;
                for (const GlyphMask::Run& r : m.runs)
                    std::fill_n(reinterpret_cast<std::uint32_t*>(data + (top + r.y) * stride) + left + r.x, r.length,
                                ink);
            }
            cairo_surface_mark_dirty_rectangle(s, all.x, all.y, all.width, all.height);
            if (covered) *covered = all;
            return true;
        }
        pixman_image_t* to = dest_image(s);
        if (to == nullptr) return false;
        if (glyph_cache == nullptr) glyph_cache = pixman_glyph_cache_create();
        if (glyph_cache == nullptr) return false;
        pixman_glyph_cache_freeze(glyph_cache);
        bool ok = true;
        for (pixman_glyph_t& g : pixman_glyphs) {
            void* key = const_cast<void*>(g.glyph);
            const void* glyph = pixman_glyph_cache_lookup(glyph_cache, p.font, key);
            if (glyph == nullptr) {
                const GlyphMask& m = (*p.masks)[reinterpret_cast<std::uintptr_t>(key)];
                pixman_image_t* image = mask_image(m);
                if (image) glyph = pixman_glyph_cache_insert(glyph_cache, p.font, key, -m.dx, -m.dy, image);
                if (image) pixman_image_unref(image);
            }
            if (glyph == nullptr) {
                ok = false;
                break;
            }
            g.glyph = glyph;
        }
        if (ok) {
            cairo_surface_flush(s);
            pixman_composite_glyphs_no_mask(PIXMAN_OP_OVER, source_image(colour), to, 0, 0, 0, 0, glyph_cache,
                                            static_cast<int>(pixman_glyphs.size()), pixman_glyphs.data());
            cairo_surface_mark_dirty_rectangle(s, all.x, all.y, all.width, all.height);
            if (covered) *covered = all;
        }
        pixman_glyph_cache_thaw(glyph_cache);
        return ok;
    }

    // The plain glyphs of the font on this context; null when a line cannot be put together from them.
    const PlainFont* plain_font(cairo_t* cr, const wxFont& font, std::string_view utf8) {
        if (!plain_lines || !plain_text(utf8) || !unturned(cr)) return nullptr;
        check_state(cr);
        // Most lines come in the font of the line before.
        if (last_plain && last_plain_font.IsSameAs(font)) return last_plain->font ? last_plain : nullptr;
        const std::string key = font_key(font);
        const PlainFont* found = nullptr;
        for (const auto& entry : plain_fonts)
            if (entry.first == key) found = &entry.second;
        if (found == nullptr) {
            if (plain_fonts.size() >= kMaxFontKeys) drop_plain_fonts();
            PlainFont made = make_plain_font(cr, font);
            plain_fonts.emplace_back(key, made);
            found = &plain_fonts.back().second;
        }
        last_plain_font = font;
        last_plain = found;
        return found->font ? found : nullptr;
    }

    // The glyphs of a plain line in the scratch string, with its width in pixels.
    // The width in pixels of a plain line.
    static int plain_width(const PlainFont& p, std::string_view utf8) {
        int width = 0;
        for (const char c : utf8) width += p.glyphs[static_cast<unsigned char>(c)].geometry.width;
        return width / PANGO_SCALE;
    }

    // The ink of a plain line in pango units from its left end on the baseline, joined glyph by glyph
    // as pango joins the inks of a glyph string.
    static PangoRectangle plain_ink(const PlainFont& p, std::string_view utf8) {
        PangoRectangle ink{};
        int x = 0;
        for (const char c : utf8) {
            const PangoGlyphInfo& g = p.glyphs[static_cast<unsigned char>(c)];
            const PangoRectangle& gi = p.inks[static_cast<unsigned char>(c)];
            if (gi.width != 0 && gi.height != 0) {
                const int left = x + gi.x + g.geometry.x_offset, top = gi.y + g.geometry.y_offset;
                if (ink.width == 0 || ink.height == 0) {
                    ink = {left, top, gi.width, gi.height};
                } else {
                    const int new_x = std::min(ink.x, left), new_y = std::min(ink.y, top);
                    ink.width = std::max(ink.x + ink.width, left + gi.width) - new_x;
                    ink.height = std::max(ink.y + ink.height, top + gi.height) - new_y;
                    ink.x = new_x;
                    ink.y = new_y;
                }
            }
            x += g.geometry.width;
        }
        return ink;
    }

    int plain_glyphs(const PlainFont& p, std::string_view utf8) {
        if (glyph_string == nullptr) glyph_string = pango_glyph_string_new();
        pango_glyph_string_set_size(glyph_string, static_cast<int>(utf8.size()));
        int width = 0;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            glyph_string->glyphs[i] = p.glyphs[static_cast<unsigned char>(utf8[i])];
            glyph_string->log_clusters[i] = static_cast<int>(i);
            width += glyph_string->glyphs[i].geometry.width;
        }
        return width / PANGO_SCALE;
    }

    // Drawn as the layout of the line would be: the glyphs on its baseline from the line's left end.
    void show_plain(wxDC& dc, cairo_t* cr, const PlainFont& p, std::string_view utf8, const wxColour& colour, int x,
                    int y, const PixelSnapshots::Image* image = nullptr) {
        const int width = plain_width(p, utf8);
        bool filled = false;  // the scratch glyph string holds this line
        if (!show_direct(dc, cr, p, utf8, colour, x, y, image)) {
            plain_glyphs(p, utf8);
            filled = true;
            pango_plain(cr, p, colour, x, y);
        }
        PangoRectangle ink;
        if (p.own_inks) {
            ink = plain_ink(p, utf8);
        } else {
            if (!filled) plain_glyphs(p, utf8);
            pango_glyph_string_extents(glyph_string, p.font, &ink, nullptr);
        }
        ink.y += p.baseline;
        pango_extents_to_pixels(&ink, nullptr);
        tell(dc, x + std::min(ink.x, 0), y + std::min(ink.y, 0));
        tell(dc, x + std::max(ink.x + ink.width, width), y + std::max(ink.y + ink.height, p.line_height));
    }

    // The glyphs composited straight into the image behind the context, where it draws in whole pixels
    // with the operator a text is drawn with and no clip cuts into them.
    bool show_direct(wxDC& dc, cairo_t* cr, const PlainFont& p, std::string_view utf8, const wxColour& colour, int x,
                     int y, const PixelSnapshots::Image* image) {
        if (!p.masks || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER || colour.Alpha() != wxALPHA_OPAQUE)
            return false;
        // Where the glyphs go, found from the masks alone first, to ask the context about.
        long pen = x, x0 = std::numeric_limits<long>::max(), x1 = std::numeric_limits<long>::min();
        int y0 = 0, y1 = 0;
        const int pen_y = y + p.baseline / PANGO_SCALE;
        for (const char c : utf8) {
            const auto i = static_cast<unsigned char>(c);
            const GlyphMask& m = (*p.masks)[i];
            if (m.width > 0) {
                if (x0 > x1) y0 = pen_y + m.dy, y1 = y0 + m.height;
                x0 = std::min(x0, pen + m.dx), x1 = std::max(x1, pen + m.dx + m.width);
                y0 = std::min(y0, pen_y + m.dy), y1 = std::max(y1, pen_y + m.dy + m.height);
            }
            pen += p.glyphs[i].geometry.width / PANGO_SCALE;
        }
        if (x0 > x1) return true;  // nothing covered
        if (x0 < -(1L << 24) || x1 > (1L << 24)) return false;
        wxPoint origin;
        const wxRect box(static_cast<int>(x0), y0, static_cast<int>(x1 - x0), y1 - y0);
        cairo_surface_t* s =
            image ? PixelSnapshots::image_of(*image, box, origin) : PixelSnapshots::image_of(dc, box, origin);
        return s && composite_plain(s, p, utf8, colour, x + origin.x, pen_y + origin.y);
    }

    wxSize extent(cairo_t* cr, const wxFont& font, std::string_view utf8) {
        if (utf8.empty()) return {0, 0};
        if (const PlainFont* p = plain_font(cr, font, utf8)) return {plain_width(*p, utf8), p->line_height};
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout(cr, font, utf8), &w, &h);
        return {w, h};
    }

    // The text is drawn past the DC: its bounding box is told where, as the DC's own text calls do.
    // The bounding box is told a point, and so is the reach of the label being drawn.
    TextLayouts::Reach reach;
    void tell(wxDC& dc, int x, int y) {
        dc.CalcBoundingBox(x, y);
        reach.add(x, y);
    }

    void show(wxDC& dc, cairo_t* cr, PangoLayout* l, const wxColour& colour, int x, int y) {
        cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                              colour.Alpha() / 255.0);
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, l);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(l, &ink, &logical);
        tell(dc, x + std::min(ink.x, logical.x), y + std::min(ink.y, logical.y));
        tell(dc, x + std::max(ink.x + ink.width, logical.x + logical.width),
                           y + std::max(ink.y + ink.height, logical.y + logical.height));
    }

    void draw(wxDC& dc, cairo_t* cr, const wxFont& font, const wxColour& colour, std::string_view utf8, int x, int y) {
        if (utf8.empty()) return;
        if (const PlainFont* p = plain_font(cr, font, utf8)) {
            show_plain(dc, cr, *p, utf8, colour, x, y);
            return;
        }
        show(dc, cr, layout(cr, font, utf8), colour, x, y);
    }

    // Each line of a label laid out (or found) once for measuring and drawing; a layout held by a
    // reference of its own, as a later line may push it out of the store.
    struct Line {
        PangoLayout* layout = nullptr;  // null for an empty line and a plain one
        const PlainFont* plain = nullptr;
        std::string_view utf8;  // a plain line
        int width = 0, height = 0;
    };
    std::vector<Line> lines;  // scratch
};

TextLayouts::TextLayouts(std::size_t capacity, bool plain_lines)
    : impl_(std::make_unique<Impl>(capacity, plain_lines)) {}

TextLayouts::~TextLayouts() = default;

std::size_t TextLayouts::size() const { return impl_->newer.size() + impl_->older.size(); }

wxSize TextLayouts::extent(wxDC& dc, const wxFont& font, const wxString& line) {
    if (cairo_t* cr = cairo_of(dc); cr != nullptr && font.IsOk()) {
        const wxScopedCharBuffer utf8 = line.utf8_str();
        return impl_->extent(cr, font, {utf8.data(), utf8.length()});
    }
    dc.SetFont(font);
    return dc.GetTextExtent(line);
}

void TextLayouts::draw_text(wxDC& dc, const wxFont& font, const wxColour& colour, const wxString& line, int x,
                            int y) {
    if (cairo_t* cr = cairo_of(dc); cr != nullptr && font.IsOk()) {
        const wxScopedCharBuffer utf8 = line.utf8_str();
        impl_->draw(dc, cr, font, colour, {utf8.data(), utf8.length()}, x, y);
        return;
    }
    dc.SetFont(font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(colour);
    dc.DrawText(line, x, y);
}

void TextLayouts::draw_label(wxDC& dc, const wxFont& font, const wxColour& colour, const wxString& text,
                             const wxRect& rect, int alignment) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    draw_label_utf8(dc, font, colour, std::string_view(utf8.data(), utf8.length()), rect, alignment);
}

void TextLayouts::Reach::add(int x, int y) {
    x0 = any ? std::min(x0, x) : x, y0 = any ? std::min(y0, y) : y;
    x1 = any ? std::max(x1, x) : x, y1 = any ? std::max(y1, y) : y;
    any = true;
}

void TextLayouts::draw_label_utf8(wxDC& dc, const wxFont& font, const wxColour& colour, std::string_view text,
                                  const wxRect& rect, int alignment, const PixelSnapshots::Image* image,
                                  Reach* reach) {
    impl_->reach = Reach{};
    impl_->reach.known = true;
    struct Told {
        Impl& impl;
        Reach* to;
        ~Told() {
            if (to) *to = impl.reach;
        }
    } told{*impl_, reach};
    cairo_t* cr = cairo_of(dc);
    if (cr == nullptr || !font.IsOk()) {
        impl_->reach.known = false;
        dc.SetFont(font);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(colour);
        dc.DrawLabel(wxString::FromUTF8(text.data(), text.size()), rect, alignment);
        return;
    }
    if (text.empty()) return;

    std::vector<Impl::Line>& lines = impl_->lines;
    lines.clear();
    for (std::size_t from = 0;;) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        Impl::Line line;
        if (from != end) {
            const std::string_view part = text.substr(from, end - from);
            line.plain = impl_->plain_font(cr, font, part);
            if (line.plain) {
                line.utf8 = part;
                line.width = Impl::plain_width(*line.plain, part);
                line.height = line.plain->line_height;
            } else {
                line.layout = static_cast<PangoLayout*>(g_object_ref(impl_->layout(cr, font, part)));
                pango_layout_get_pixel_size(line.layout, &line.width, &line.height);
            }
        }
        lines.push_back(line);
        if (end == text.size()) break;
        from = end + 1;
    }

    // The whole label's size and the height of a line, measured as the DC measures several lines:
    // an empty line is as high as the line before it, or as "W" when it comes first.
    int width = 0, height = 0, line_height = 0, empty_line_height = 0;
    for (const Impl::Line& line : lines) {
        if (!line.layout && !line.plain) {
            if (!empty_line_height) empty_line_height = line_height;
            if (!empty_line_height) empty_line_height = impl_->extent(cr, font, "W").y;
            height += empty_line_height;
        } else {
            width = std::max(width, line.width);
            height += line.height;
            line_height = line.height;
        }
    }

    int x = rect.GetLeft();
    if (alignment & wxALIGN_RIGHT) x = rect.GetRight() - width + 1;
    else if (alignment & wxALIGN_CENTRE_HORIZONTAL) x = (rect.GetLeft() + rect.GetRight() + 1 - width) / 2;
    int y = rect.GetTop();
    if (alignment & wxALIGN_BOTTOM) y = rect.GetBottom() - height + 1;
    else if (alignment & wxALIGN_CENTRE_VERTICAL) y = (rect.GetTop() + rect.GetBottom() + 1 - height) / 2;

    for (const Impl::Line& line : lines) {
        if (line.layout || line.plain) {
            int start = x;
            if (alignment & wxALIGN_RIGHT) start += width - line.width;
            else if (alignment & wxALIGN_CENTRE_HORIZONTAL) start += (width - line.width) / 2;
            if (line.plain) {
                impl_->show_plain(dc, cr, *line.plain, line.utf8, colour, start, y, image);
            } else {
                impl_->show(dc, cr, line.layout, colour, start, y);
                g_object_unref(line.layout);
            }
        }
        y += line_height;
    }
}

}  // namespace zov
