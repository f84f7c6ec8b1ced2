// Rectangles of a drawing context's pixels kept by name, so that the part of an element that comes out
// the same in every draw (a key's fill and bevels, an instrument's face and scale) is copied back
// instead of being drawn again. Only contexts that draw in whole pixels straight into an image in
// memory take part: the copy is then byte for byte what drawing would have left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_rectangle cairo_rectangle_t;
typedef struct _cairo_rectangle_list cairo_rectangle_list_t;

namespace zov {

class PixelSnapshots {
public:
    // The most bytes of pixels held; the least lately used go first.
    static constexpr std::size_t kDefaultBudget = 48u << 20;

    explicit PixelSnapshots(std::size_t budget = kDefaultBudget);

    // The image behind a context and the context's clip, read once for several calls; it holds
    // while the context's transform and clip stay as they were.
    class Image {
    public:
        explicit Image(wxDC& dc);
        ~Image();
        Image(const Image&) = delete;
        Image& operator=(const Image&) = delete;

        // Where rect lies in the image when the context is copyable for it.
        struct Spot {
            cairo_surface_t* surface = nullptr;  // null: not copyable
            int x = 0, y = 0;                    // rect's top left in the image
        };
        Spot place(const wxRect& rect) const;
        cairo_surface_t* surface() const { return surface_; }
        int width() const { return width_; }
        int height() const { return height_; }
        long ox() const { return ox_; }
        long oy() const { return oy_; }

    private:
        cairo_surface_t* surface_ = nullptr;
        long ox_ = 0, oy_ = 0;
        int width_ = 0, height_ = 0;
        cairo_rectangle_list_t* list_ = nullptr;
        const cairo_rectangle_t* clip_ = nullptr;
        int clip_count_ = 0;
    };

    // True when rect (logical units) lies whole in the pixels of the context, which draws without
    // smoothing, turn or scale straight into an image, with nothing clipped away from rect.
    static bool copyable(wxDC& dc, const wxRect& rect);

    // Puts the pixels kept under the name back at rect and counts them into the context's bounding box;
    // false (nothing done) when none of that size are kept or the context is not copyable.
    bool put(wxDC& dc, std::string_view name, const wxRect& rect);
    bool put(wxDC& dc, const Image& image, std::string_view name, const wxRect& rect);
    // Only the parts (each cut to rect) of the pixels kept under the name put back, as put does.
    bool put_parts(wxDC& dc, const Image& image, std::string_view name, const wxRect& rect, const wxRect* parts,
                   std::size_t count);
    // Keeps the pixels now at rect under the name; false when the context is not copyable.
    bool take(wxDC& dc, std::string_view name, const wxRect& rect);

    // Sets every pixel of the rectangles (logical units, cut to the image) to the opaque colour, as
    // filling them without smoothing does, and counts them into the bounding box; false (nothing
    // done) when the context is not copyable for each of them.
    static bool fill_solid(wxDC& dc, const wxRect* rects, std::size_t count, const wxColour& colour);

    // Copies the pixels at source to destination within the same context, as a blit of the context
    // onto itself does (overlapping or not); false (nothing done) when either rectangle is not
    // copyable or the image has an alpha channel, which a blit would blend.
    static bool copy_within(wxDC& dc, const wxRect& source, const wxPoint& destination);

    // The image a context copyable for rect draws into, with where the context's (0, 0) lies in it;
    // null when it is not copyable for rect.
    static cairo_surface_t* image_of(wxDC& dc, const wxRect& rect, wxPoint& origin);
    static cairo_surface_t* image_of(const Image& image, const wxRect& rect, wxPoint& origin);

    // True when the context is copyable for rect and its user space is the image's own.
    static bool unshifted(wxDC& dc, const wxRect& rect);

    // Runs the drawing twice into scratch (made size x size of the context first when it is not), once
    // over black and once over white, and tells whether it touched nothing outside rect and left every
    // pixel inside the same both times: then what it leaves at rect does not depend on what lay under
    // it, and copying those pixels stands for drawing it.
    static bool independent(wxBitmap& scratch, wxSize size, const wxRect& rect,
                            const std::function<void(wxDC&)>& draw);

    std::size_t size() const { return newer_.size() + older_.size(); }
    void clear();

private:
    struct Pixels {
        std::string name;  // in full: the stores go by its hash
        int width = 0, height = 0, format = 0;
        std::vector<std::uint32_t> data;
    };
    using Store = std::unordered_map<std::uint64_t, Pixels>;

    const Pixels* find(std::uint64_t key, std::string_view name);

    std::size_t generation_bytes_;
    std::size_t newer_bytes_ = 0;
    Store newer_, older_;
};

}  // namespace zov
