// The drawing window's arithmetic, apart from the toolkit: scaling every element to the display and
// back, which element lies under a point for the clipboard copies, clipping a copy to the back
// buffer, the raster grid and the action crosshair. Plain records and integers only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ZovClasses/PaintGeometry.h"
#include "document/AppData.h"

namespace zov {

// Layers 0..7 are drawn; an element on any other layer never is.
inline constexpr int kDrawnLayers = 8;
constexpr bool drawn_layer(std::int32_t layer) { return layer >= 0 && layer < kDrawnLayers; }

// A count from a file held to the slots of its table.
constexpr int table_count(std::int32_t count, int max) { return count < 0 ? 0 : (count > max ? max : count); }

// ---- scaling to the display ----

// What scaling changes of one element.
struct ElementGeometry {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t text_zoom = 0;
    bool operator==(const ElementGeometry&) const = default;
};

// The unscaled geometry of each scaled document, kept apart from every document: document C also
// serves the store's normaliser, group paste and the run engine, so it cannot hold it safely. One
// entry per document; scaling a document again replaces its entry, so a sub-menu scaled in B never
// touches what A needs to get back.
class ElementGeometryStore {
public:
    struct Entry {
        AppData* document = nullptr;
        std::int32_t application_width = 0;  // the document's size before the buffer took the display's
        std::int32_t application_height = 0;
        std::vector<ElementGeometry> windows;  // slots 0..window count
        std::vector<ElementGeometry> keys;     // slots 1..key count (slot 0 unused)
        std::vector<ElementGeometry> objects;  // slots 0..object count
    };

    // Remembers the geometry and application size of every element of the document.
    void save(AppData& document);
    // Puts back what was saved for every document and forgets it; nothing saved does nothing.
    void restore_all();
    bool empty() const { return entries_.empty(); }
    const Entry* find(const AppData& document) const;

private:
    std::vector<Entry> entries_;
};

// One scaled coordinate: the float product of the value and the factor, truncated toward zero.
std::int32_t scale_coordinate(std::int32_t value, float factor);

// The zoom word with its size value scaled by the smaller factor; flag bits stay, and a size beyond
// the 9 bits is held at the largest rather than wrapping round to a tiny one.
std::uint32_t scale_text_zoom(std::uint32_t word, float fx, float fy);

// Saves the geometry of every key (1..count), window (0..count) and object (0..count) of the document
// in the store, then scales x and width by fx, y and height by fy and the text zoom by the smaller.
void scale_elements(AppData& document, ElementGeometryStore& store, float fx, float fy);

// Puts back every geometry and application size that scale_elements saved, and empties the store.
void restore_element_geometry(ElementGeometryStore& store);

// Factors that scale window 1 to the display; nothing when window 1 or the display has no area, so
// that nothing is divided by zero.
struct DisplayScale {
    float fx = 1.0f;
    float fy = 1.0f;
};
std::optional<DisplayScale> display_scale(int display_width, int display_height, const WindowRecord& window1);
// The same for a document; nothing when it has no window 1.
std::optional<DisplayScale> display_scale(int display_width, int display_height, const AppData& document);

// ---- hit tests of the clipboard copies ----

enum class HitKind { None, Window, Key, Object };

struct ElementHit {
    HitKind kind = HitKind::None;
    int index = 0;  // slot in the document's table
    PixRect rect;
    bool found() const { return kind != HitKind::None; }
};

// Whether the point lies in the rectangle, edges included on all four sides.
constexpr bool contains_inclusive(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, int px, int py) {
    return x <= px && px <= x + w && y <= py && py <= y + h;
}

// The window of the highest index (down to 1) whose rectangle holds the point.
ElementHit window_at(const AppData& document, int px, int py);
// The object of the highest index holding the point, else such a key, else such a window.
ElementHit element_at(const AppData& document, int px, int py);

// The part of the rectangle inside a buffer of that size; w or h 0 when nothing is left.
PixRect clip_to_buffer(PixRect r, int buffer_width, int buffer_height);
constexpr bool empty_rect(PixRect r) { return r.w <= 0 || r.h <= 0; }

// True when the first element a full redraw draws is a window whose square fill covers a buffer of
// that size: what clearing the buffer beforehand sets is then all painted over.
bool first_fill_covers(const AppData& document, int buffer_width, int buffer_height);

// ---- repaint ----

// The most pixels joining two repaint rectangles into their bounding box may add beyond what the two
// cover: a few more pixels copied cost less than another rectangle to invalidate and paint.
inline constexpr std::int64_t kRepaintJoinSlack = 2048;

// Only the latest rectangles are tried for a join: a cycle's hundreds of rectangles then cost no square
// of them, and what lies near was mostly drawn just before.
inline constexpr std::size_t kRepaintJoinTries = 32;

// Adds a rectangle to those the next repaint shows: nothing when one of them holds it already, else
// joined into one bounding box with each of the latest kRepaintJoinTries (newest first, again while
// the box grows) where that adds at most kRepaintJoinSlack pixels that neither covers. Together the
// rectangles always cover every rectangle added.
void add_repaint_rect(std::vector<PixRect>& rects, PixRect r);

// ---- editor marks ----

// 0, step, 2 step, ... up to and including the limit; none for a step below 1 or a negative limit.
std::vector<int> raster_steps(std::int32_t limit, std::int32_t step);

// The crosshair of a rotating action: the key's centre (integer halves) moved by the rotation offsets.
PixPoint action_crosshair_point(const KeyRecord& key, const ActionRecord& action);

// The look of a key shown in its alternate look: alternate field colour, text colour, mode and text.
KeyRecord alternate_key_look(const KeyRecord& key);

}  // namespace zov
