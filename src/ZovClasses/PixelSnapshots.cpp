/*
 * Reads and writes the pixels of the cairo image behind a context directly, to keep drawn areas by
 * name, put them back, fill them and move them. Access goes through whole_image, which refuses
 * contexts whose coordinates do not map one to one onto pixels; Image::place then refuses areas
 * that are clipped or outside. A refusal comes back as false or null, and the caller has to draw
 * in the ordinary way. Pixel writes stand between a cairo flush and a dirty mark, and those made
 * for a caller's context also extend its bounding box. Snapshots live in two generations, newer_
 * and older_, keyed by a hash of the name.
 */
#include "ZovClasses/PixelSnapshots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include <cairo.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

namespace zov {

namespace {

// The image a context draws into and where rect lies in it, when the context is copyable.
using Target = PixelSnapshots::Image::Spot;

cairo_t* cairo_of(wxDC& dc) {
    // A raw copy replaces pixels, so it can stand in for drawing only under wxCOPY. The renderer
    // is compared because the native context is a cairo_t only for the cairo renderer; the cast
    // below rests on that.
    if (dc.GetLogicalFunction() != wxCOPY) return nullptr;
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc == nullptr || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) return nullptr;
    return static_cast<cairo_t*>(gc->GetNativeContext());
}

bool four_byte_image(cairo_surface_t* s) {
    if (s == nullptr || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    // Both formats hold a pixel in four bytes, which the uint32_t rows used throughout rely on.
    const cairo_format_t f = cairo_image_surface_get_format(s);
    return f == CAIRO_FORMAT_RGB24 || f == CAIRO_FORMAT_ARGB32;
}

// The whole image behind the context, with the offset of its user space; null when the context
// turns, scales, offsets by a fraction or draws into a group or anything but an image.
cairo_surface_t* whole_image(wxDC& dc, double& ox, double& oy) {
    cairo_t* cr = cairo_of(dc);
    if (cr == nullptr) return nullptr;
    cairo_surface_t* s = cairo_get_target(cr);
    // While a group is open, drawing goes to the group's own surface, and pixels written to the
    // target would bypass it.
    if (s != cairo_get_group_target(cr) || !four_byte_image(s)) return nullptr;
    double sx = 1, sy = 1;
    // With a device scale one user unit covers several pixels, so rectangle sizes would no longer
    // be pixel counts.
    cairo_surface_get_device_scale(s, &sx, &sy);
    if (sx != 1 || sy != 1) return nullptr;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double dx = 0, dy = 0;
    cairo_surface_get_device_offset(s, &dx, &dy);
    // The matrix shift and the surface's device offset add up: shifts of 10 and 5 put user x 0 at
    // pixel 15.
    ox = m.x0 + dx;
    oy = m.y0 + dy;
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || ox != std::trunc(ox) || oy != std::trunc(oy) ||
        std::abs(ox) > 1e6 || std::abs(oy) > 1e6)
        return nullptr;
    return s;
}

using ImageView = PixelSnapshots::Image;

// The Image lives only for this expression. The Spot remains usable because its surface belongs to
// the context, not to the Image.
Target target_of(wxDC& dc, const wxRect& rect) { return ImageView(dc).place(rect); }

std::uint32_t* row(cairo_surface_t* s, int y) {
    // The stride is in bytes and may include padding, so the row is found on the byte pointer
    // before the cast.
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

// Pixels of an image without alpha leave their top byte undefined.
std::uint32_t pixel_mask(cairo_surface_t* s) {
    return cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24 ? 0x00FFFFFFu : 0xFFFFFFFFu;
}

}  // namespace

// Records the context's state at this moment. A clip or shift changed later is not seen, so an
// Image must be made after those are set and not used beyond the context's surface.
PixelSnapshots::Image::Image(wxDC& dc) {
    double ox = 0, oy = 0;
    surface_ = whole_image(dc, ox, oy);
    if (surface_ == nullptr) return;
    ox_ = static_cast<long>(ox);
    oy_ = static_cast<long>(oy);
    width_ = cairo_image_surface_get_width(surface_);
    height_ = cairo_image_surface_get_height(surface_);
    // These rectangles are in user space, so place compares them with the unshifted rect. A clip
    // that cannot be expressed as rectangles gives an error status, and then nothing is taken from
    // the list.
    list_ = cairo_copy_clip_rectangle_list(cairo_of(dc));
    if (list_->status == CAIRO_STATUS_SUCCESS) {
        clip_ = list_->rectangles;
        clip_count_ = list_->num_rectangles;
    }
}

PixelSnapshots::Image::~Image() {
    // The list is released whatever its status; cairo accepts its own error lists here.
    if (list_) cairo_rectangle_list_destroy(list_);
}

// Where rect lies in the image, when all of it lies in the image and nothing of it is clipped away (a
// copy ignores the clip).
PixelSnapshots::Image::Spot PixelSnapshots::Image::place(const wxRect& rect) const {
    if (surface_ == nullptr || rect.width <= 0 || rect.height <= 0) return {};
    const long x = rect.x + ox_, y = rect.y + oy_;
    if (x < 0 || y < 0 || x + rect.width > width_ || y + rect.height > height_) return {};
    // One clip rectangle must hold all of rect. An area covered only by two adjoining ones is
    // refused, which costs an ordinary draw but never a wrong pixel.
    const bool open = std::any_of(clip_, clip_ + clip_count_, [&rect](const cairo_rectangle_t& c) {
        return c.x <= rect.x && c.y <= rect.y && c.x + c.width >= rect.x + rect.width &&
               c.y + c.height >= rect.y + rect.height;
    });
    if (!open) return {};
    return {surface_, static_cast<int>(x), static_cast<int>(y)};
}

// Each generation is given half the budget. The minimum of 1 byte is less than one pixel, so with
// a tiny budget nothing is stored.
PixelSnapshots::PixelSnapshots(std::size_t budget) : generation_bytes_(std::max<std::size_t>(budget / 2, 1)) {}

bool PixelSnapshots::copyable(wxDC& dc, const wxRect& rect) { return target_of(dc, rect).surface != nullptr; }

namespace {

// Different names can share a hash, so find also compares the name kept with the pixels.
std::uint64_t hash_of(std::string_view name) { return std::hash<std::string_view>{}(name); }

// Rows of w pixels at t in the image and rows w pixels apart in kept: from kept into the image
// (put), or the other way (take).
template <typename Kept>
void copy_rows(cairo_surface_t* s, const Target& t, int w, int h, Kept* kept) {
    unsigned char* data = cairo_image_surface_get_data(s);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(s);
    const std::size_t bytes = static_cast<std::size_t>(w) * sizeof(std::uint32_t);
    for (int y = 0; y < h; ++y, kept += w) {
        std::uint32_t* image = reinterpret_cast<std::uint32_t*>(data + (t.y + y) * stride) + t.x;
        // The constness of Kept chooses the direction: const pixels are written to the image,
        // others are filled from it. Dropping the const from the snapshot pointer in put would
        // silently turn it into a read of the image.
        if constexpr (std::is_const_v<Kept>) std::memcpy(image, kept, bytes);
        else std::memcpy(kept, image, bytes);
    }
}

}  // namespace

const PixelSnapshots::Pixels* PixelSnapshots::find(std::uint64_t key, std::string_view name) {
    // Another name under this key ends the search without a look at older_. That is enough because
    // a key is in one map at most: take erases it from both before storing, and the move below
    // takes it out of older_.
    if (const auto found = newer_.find(key); found != newer_.end())
        return found->second.name == name ? &found->second : nullptr;
    const auto found = older_.find(key);
    if (found == older_.end() || found->second.name != name) return nullptr;
    // Used again: it moves to the newer generation.
    auto node = older_.extract(found);
    // The limit is not tested here. The next take counts these bytes and may turn the generations
    // over.
    newer_bytes_ += node.mapped().data.size() * sizeof(std::uint32_t);
    return &newer_.insert(std::move(node)).position->second;
}

// Name and size are checked before the Image is made, so that a miss does not pay for copying the
// clip list. The other put checks again for callers that bring their own Image.
bool PixelSnapshots::put(wxDC& dc, std::string_view name, const wxRect& rect) {
    const Pixels* p = find(hash_of(name), name);
    if (p == nullptr || p->width != rect.width || p->height != rect.height) return false;
    return put(dc, Image(dc), name, rect);
}

// Restores only the given parts of a snapshot, yet all of rect must be placeable. Parts are in the
// same coordinates as rect and are cut to it. The result is true even when no part meets rect.
bool PixelSnapshots::put_parts(wxDC& dc, const Image& image, std::string_view name, const wxRect& rect,
                               const wxRect* parts, std::size_t count) {
    const Pixels* p = find(hash_of(name), name);
    if (p == nullptr || p->width != rect.width || p->height != rect.height) return false;
    const Target t = image.place(rect);
    if (t.surface == nullptr || p->format != cairo_image_surface_get_format(t.surface)) return false;
    // Cairo may hold back drawing, which has to reach the image before its memory is touched
    // directly.
    cairo_surface_flush(t.surface);
    unsigned char* data = cairo_image_surface_get_data(t.surface);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(t.surface);
    for (std::size_t i = 0; i < count; ++i) {
        const wxRect part = parts[i].Intersect(rect);
        if (part.IsEmpty()) continue;
        // Offset of the part within the snapshot: for rect at (100, 50) and a part at (110, 55) it
        // is (10, 5), so reading starts 5 rows of rect.width plus 10 pixels in.
        const int px = part.x - rect.x, py = part.y - rect.y;
        for (int y = 0; y < part.height; ++y)
            std::memcpy(reinterpret_cast<std::uint32_t*>(data + (t.y + py + y) * stride) + t.x + px,
                        p->data.data() + static_cast<std::size_t>(py + y) * static_cast<std::size_t>(rect.width) + px,
                        static_cast<std::size_t>(part.width) * sizeof(std::uint32_t));
        cairo_surface_mark_dirty_rectangle(t.surface, t.x + px, t.y + py, part.width, part.height);
        // The context does not notice raw writes, so its bounding box is extended by hand.
        // GetRight and GetBottom name the last pixel inside, hence the + 1 for the far edge.
        dc.CalcBoundingBox(part.GetLeft(), part.GetTop());
        dc.CalcBoundingBox(part.GetRight() + 1, part.GetBottom() + 1);
    }
    return true;
}

// Size and pixel format must match the snapshot but the position need not, so an area taken in one
// place can be put in another. Nothing is written when the result is false.
bool PixelSnapshots::put(wxDC& dc, const Image& image, std::string_view name, const wxRect& rect) {
    const Pixels* p = find(hash_of(name), name);
    if (p == nullptr || p->width != rect.width || p->height != rect.height) return false;
    const Target t = image.place(rect);
    if (t.surface == nullptr || p->format != cairo_image_surface_get_format(t.surface)) return false;
    cairo_surface_flush(t.surface);
    copy_rows(t.surface, t, rect.width, rect.height, p->data.data());
    cairo_surface_mark_dirty_rectangle(t.surface, t.x, t.y, rect.width, rect.height);
    dc.CalcBoundingBox(rect.GetLeft(), rect.GetTop());
    dc.CalcBoundingBox(rect.GetRight() + 1, rect.GetBottom() + 1);
    return true;
}

// Stores the pixels now in rect under the name, replacing an earlier snapshot. False means that
// they could not be read; true does not promise that they were kept, so a later put can still
// fail.
bool PixelSnapshots::take(wxDC& dc, std::string_view name, const wxRect& rect) {
    const Target t = target_of(dc, rect);
    if (t.surface == nullptr) return false;
    cairo_surface_flush(t.surface);
    const std::uint64_t key = hash_of(name);
    const std::size_t bytes =
        static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height) * sizeof(std::uint32_t);
    // The old entry goes first, so that its bytes are not counted twice and emplace, which does
    // not replace an existing key, can store the new one. older_ has no byte count to correct.
    if (auto found = newer_.find(key); found != newer_.end()) {
        newer_bytes_ -= found->second.data.size() * sizeof(std::uint32_t);
        newer_.erase(found);
    }
    older_.erase(key);
    // When the newer generation would overflow, it becomes the older one and the previous older
    // one is dropped, which removes what has not been used since the last turn. With 1000000 bytes
    // a generation, two 400 x 300 snapshots (480000 bytes each) fit and a third turns it over.
    if (newer_bytes_ + bytes > generation_bytes_) {
        older_ = std::move(newer_);
        // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly.
        newer_.clear();
        newer_bytes_ = 0;
    }
    if (bytes > generation_bytes_) return true;  // larger than the store: drawn every time
    Pixels p;
    p.name.assign(name);
    p.width = rect.width;
    p.height = rect.height;
    p.format = cairo_image_surface_get_format(t.surface);
    p.data.resize(bytes / sizeof(std::uint32_t));
    copy_rows(t.surface, t, rect.width, rect.height, p.data.data());
    newer_bytes_ += bytes;
    newer_.emplace(key, std::move(p));
    return true;
}

namespace {

// Sets the raw value in the whole image, ignoring the clip, so that only_inside knows what every
// pixel held before drawing.
bool fill_image(wxDC& dc, std::uint32_t value) {
    double ox = 0, oy = 0;
    cairo_surface_t* s = whole_image(dc, ox, oy);
    if (s == nullptr) return false;
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y) std::fill_n(row(s, y), w, value);
    cairo_surface_mark_dirty(s);
    return true;
}

// Every pixel outside rect still holds value; the pixels inside are added to (or, when `inside` is
// full, compared with) `inside`.
bool only_inside(wxDC& dc, const wxRect& rect, std::uint32_t value, std::vector<std::uint32_t>& inside) {
    const Target t = target_of(dc, rect);
    // Scratch coordinates must equal pixel positions, as the caller's rect is meant for the bitmap
    // itself.
    if (t.surface == nullptr || t.x != rect.x || t.y != rect.y) return false;
    cairo_surface_flush(t.surface);
    const std::uint32_t mask = pixel_mask(t.surface);
    value &= mask;
    const int w = cairo_image_surface_get_width(t.surface), h = cairo_image_surface_get_height(t.surface);
    auto same = [&](const std::uint32_t* from, const std::uint32_t* to) {
        return std::all_of(from, to, [&](std::uint32_t v) { return (v & mask) == value; });
    };
    // An empty vector marks the first pass, which records; the second compares. rect holds at
    // least one pixel, so the vector cannot still be empty after a complete first pass.
    const bool compare = !inside.empty();
    std::size_t at = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* r = row(t.surface, y);
        if (y < t.y || y >= t.y + rect.height) {
            if (!same(r, r + w)) return false;
            continue;
        }
        if (!same(r, r + t.x) || !same(r + t.x + rect.width, r + w)) return false;
        for (int x = t.x; x < t.x + rect.width; ++x, ++at) {
            if (!compare) inside.push_back(r[x] & mask);
            else if (inside[at] != (r[x] & mask)) return false;
        }
    }
    return true;
}

}  // namespace

bool PixelSnapshots::fill_solid(wxDC& dc, const wxRect* rects, std::size_t count, const wxColour& colour) {
    // The fill overwrites without blending, so a translucent colour would come out wrong.
    if (colour.Alpha() != wxALPHA_OPAQUE) return false;
    // Only without smoothing: the toolkit may shift a smoothed fill by half a pixel.
    if (cairo_t* cr = cairo_of(dc); cr == nullptr || cairo_get_antialias(cr) != CAIRO_ANTIALIAS_NONE) return false;
    const ImageView image(dc);
    if (image.surface() == nullptr) return false;
    // The image's extent in user coordinates: with a shift of 10 and a width of 100 it runs from
    // -10 to 89.
    const wxRect bounds(static_cast<int>(-image.ox()), static_cast<int>(-image.oy()), image.width(), image.height());
    // Most calls fill a frame's four bands or fewer.
    constexpr std::size_t kFew = 8;
    std::array<std::pair<Target, wxSize>, kFew> few;
    std::vector<std::pair<Target, wxSize>> many;
    if (count > kFew) many.resize(count);
    std::pair<Target, wxSize>* fills = count > kFew ? many.data() : few.data();
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // What lies outside the image is not drawn by a fill either.
        const wxRect r = rects[i].Intersect(bounds);
        if (rects[i].width <= 0 || rects[i].height <= 0 || r.IsEmpty()) continue;
        const Target t = image.place(r);
        // All rectangles are placed before the first pixel is written, so false means that nothing
        // was drawn and the caller can draw the whole set another way.
        if (t.surface == nullptr) return false;
        fills[n++] = {t, r.GetSize()};
    }
    cairo_surface_t* s = image.surface();
    cairo_surface_flush(s);
    // Cairo's pixel word has alpha at the top, then red, green and blue: red 0x12, green 0x34,
    // blue 0x56 give 0xFF123456. Without an alpha channel the top byte is ignored.
    const std::uint32_t value = 0xFF000000u | (std::uint32_t{colour.Red()} << 16) |
                                (std::uint32_t{colour.Green()} << 8) | std::uint32_t{colour.Blue()};
    unsigned char* data = cairo_image_surface_get_data(s);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(s);
    for (std::size_t f = 0; f < n; ++f) {
        const auto& [t, size] = fills[f];
        auto* first = reinterpret_cast<std::uint32_t*>(data + t.y * stride) + t.x;
        std::fill_n(first, size.x, value);
        // Narrow bands row by row, wide ones copied from the first row.
        for (int y = 1; y < size.y; ++y) {
            auto* at = reinterpret_cast<std::uint32_t*>(data + (t.y + y) * stride) + t.x;
            if (size.x <= 8) std::fill_n(at, size.x, value);
            else std::memcpy(at, first, static_cast<std::size_t>(size.x) * sizeof(std::uint32_t));
        }
        cairo_surface_mark_dirty_rectangle(s, t.x, t.y, size.x, size.y);
    }
    // The bounding box takes the corners of all the rectangles, as it would one by one.
    bool any = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (rects[i].width <= 0 || rects[i].height <= 0) continue;
        const int l = rects[i].GetLeft(), t = rects[i].GetTop(), r = rects[i].GetRight() + 1,
                  b = rects[i].GetBottom() + 1;
        x0 = any ? std::min(x0, l) : l, y0 = any ? std::min(y0, t) : t;
        x1 = any ? std::max(x1, r) : r, y1 = any ? std::max(y1, b) : b;
        any = true;
    }
    if (any) {
        dc.CalcBoundingBox(x0, y0);
        dc.CalcBoundingBox(x1, y1);
    }
    return true;
}

// Moves pixels inside one image. Source and destination must both be placeable, and the image must
// have no alpha channel.
bool PixelSnapshots::copy_within(wxDC& dc, const wxRect& source, const wxPoint& destination) {
    const Target from = target_of(dc, source);
    const Target to = target_of(dc, wxRect(destination, source.GetSize()));
    if (from.surface == nullptr || to.surface != from.surface ||
        cairo_image_surface_get_format(from.surface) != CAIRO_FORMAT_RGB24)
        return false;
    cairo_surface_flush(from.surface);
    const std::size_t bytes = static_cast<std::size_t>(source.width) * sizeof(std::uint32_t);
    // Rows in the order that reads each source row before it is overwritten.
    const bool down = to.y > from.y;
    for (int i = 0; i < source.height; ++i) {
        const int y = down ? source.height - 1 - i : i;
        std::memmove(row(to.surface, to.y + y) + to.x, row(from.surface, from.y + y) + from.x, bytes);
    }
    cairo_surface_mark_dirty_rectangle(to.surface, to.x, to.y, source.width, source.height);
    dc.CalcBoundingBox(destination.x, destination.y);
    dc.CalcBoundingBox(destination.x + source.width, destination.y + source.height);
    return true;
}

cairo_surface_t* PixelSnapshots::image_of(wxDC& dc, const wxRect& rect, wxPoint& origin) {
    return image_of(Image(dc), rect, origin);
}

// origin is what must be added to a user coordinate to get the pixel; it is left alone when the
// result is null. The surface remains the context's. It is not flushed here, so a caller that
// touches the pixels has to flush and mark them itself.
cairo_surface_t* PixelSnapshots::image_of(const Image& image, const wxRect& rect, wxPoint& origin) {
    const Target t = image.place(rect);
    if (t.surface == nullptr) return nullptr;
    origin = wxPoint(t.x - rect.x, t.y - rect.y);
    return t.surface;
}

bool PixelSnapshots::unshifted(wxDC& dc, const wxRect& rect) {
    const Target t = target_of(dc, rect);
    return t.surface != nullptr && t.x == rect.x && t.y == rect.y;
}

// Finds out whether draw sets every pixel of rect regardless of what was beneath, and nothing
// outside it, which is what makes its result fit for a snapshot. draw runs up to twice on the same
// context, so it must give the same picture each time and leave no clip over rect.
bool PixelSnapshots::independent(wxBitmap& scratch, wxSize size, const wxRect& rect,
                                 const std::function<void(wxDC&)>& draw) {
    if (size.x <= 0 || size.y <= 0 || rect.width <= 0 || rect.height <= 0) return false;
    // The caller's scratch bitmap is kept between calls and made anew only when the size differs.
    if (!scratch.IsOk() || scratch.GetSize() != size) scratch = wxBitmap(size);
    if (!scratch.IsOk()) return false;
    wxMemoryDC dc(scratch);
    std::vector<std::uint32_t> inside;
    inside.reserve(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
    // Two opposite backgrounds are needed. A pixel left alone or blended inside rect differs
    // between the passes, and a black pixel drawn outside rect is invisible on the first
    // background but shows on the second.
    for (const std::uint32_t under : {0x00000000u, 0xFFFFFFFFu}) {
        if (!fill_image(dc, under)) return false;
        draw(dc);
        if (!only_inside(dc, rect, under, inside)) return false;
    }
    return true;
}

// Pointers returned by find are invalid after this. Only newer_ has a byte count to reset.
void PixelSnapshots::clear() {
    newer_.clear();
    older_.clear();
    newer_bytes_ = 0;
}

}  // namespace zov
