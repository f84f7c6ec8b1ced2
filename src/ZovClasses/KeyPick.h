// The key painter: shadow, fill, bevels, picture, text (or seven-segment digits) and frames of one
// key, optionally rotated about a point near its centre.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <wx/colour.h>
#include <wx/dc.h>

#include "ZovClasses/KeyText.h"
#include "ZovClasses/PaintConventions.h"
#include "ZovClasses/PixelSnapshots.h"
#include "ZovClasses/SevenSegment.h"
#include "ZovClasses/TextLayouts.h"
#include "document/Records.h"

namespace zov {

struct RuntimeSettings;
struct SharedBlock;

class KeyPick {
public:
    // block: the shared block whose variables and texts data and text-index keys show; may be null
    // (variables read 0, text-index keys show their own text).
    KeyPick(const RuntimeSettings& settings, SharedBlock* block);
    virtual ~KeyPick() = default;

    // Without rotate the angle and offsets are ignored. Positive angles turn clockwise about
    // (x + w/2 + x_offset, y + h/2 + y_offset).
    void draw(KeyRecord key, wxDC& dc, bool rotate = false, float angle = 0, int x_offset = 0, int y_offset = 0);
    // Upright, with the key's text already substituted into `shown` (the drawing window substitutes it
    // once, to tell whether the key changed, and the key shows exactly that text).
    void draw_shown(KeyRecord key, wxDC& dc, std::string shown);

    // The key's text as seven-segment glyphs in the colour.
    void draw_segment_text(KeyRecord key, const wxColour& colour, wxDC& dc);

    void draw_selection(KeyRecord key, wxDC& dc);

private:
    // A key's look and whether its fill and bevels lie inside its rectangle, worked out once for each
    // rectangle, colours, mode and frame width.
    struct LookKey {
        PixRect rect;
        std::uint32_t field = 0, text = 0, mode = 0;
        int width = 0;
        bool operator==(const LookKey&) const = default;
    };
    struct LookKeyHash {
        std::size_t operator()(const LookKey& k) const;
    };
    struct KeptLook {
        ElementLook look;
        bool inside = false;
    };
    static constexpr std::size_t kMaxLooks = 4096;
    const KeptLook& look_of(PixRect rect, std::uint32_t field, std::uint32_t text, std::uint32_t mode, int width);

    void paint(KeyRecord& key, wxDC& dc, bool rotate, float angle, int x_offset, int y_offset, std::string shown);

    // Fill and bevels, and the frames with with_frames: copied from the last draw of the same look at
    // the same place where possible. True when the frames were drawn; exact turns false when a pen
    // stroked them (the bounding box then misses pixels).
    // kept: the fill and bevels lie inside the key's rectangle.
    // image: the context's, read before, when it stays valid.
    bool draw_background(wxDC& dc, const PixelSnapshots::Image* image, const ElementLook& look, bool kept,
                         bool with_frames, bool& exact);
    // The frames of a key whose kept background holds them put back from it; false (nothing done) when
    // they cannot be.
    bool put_frames(wxDC& dc, const PixelSnapshots::Image& image, const ElementLook& look);

    // The bytes that decide every pixel of an upright key whose look can be kept whole, into
    // whole_name_; false (and nothing written) for any other key.
    bool whole_key_name(const KeyRecord& key, const ElementLook& look, const std::string& shown);

    // Keys kept whole after their second draw: a look shown once (a value that changes all the time)
    // is not worth the copy.
    static constexpr std::size_t kMaxKeysSeen = 4096;

    const RuntimeSettings& settings_;
    SharedBlock* block_;
    int frame_width_ = 1;
    SevenSegmentTable segments_;
    ElementFonts fonts_;
    TextLayouts labels_;
    PixelSnapshots backgrounds_;
    PixelSnapshots keys_;
    std::unordered_set<std::uint64_t> keys_seen_;
    std::unordered_map<LookKey, KeptLook, LookKeyHash> looks_;
    std::string whole_name_, background_name_, label_;  // kept for their storage
};

// The current local date and time written with a key's time format (whole seconds); an empty or
// unusable format writes them as the default format does.
std::optional<std::string> format_current_time(std::string_view format);

}  // namespace zov
