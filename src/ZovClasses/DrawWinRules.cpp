/*
 * Works out geometry for the drawing window from plain records and rectangles, without touching a
 * drawing context. Scaling overwrites the elements of a document in place, so it first saves their
 * rectangles and text zooms in an ElementGeometryStore, and restoring writes them back from there.
 * Hit tests and the coverage check read the same tables, whose slot 0 they pass over. Rectangle
 * sums run in 64 bits, so that extreme coordinates from a document cannot overflow before they are
 * compared or clamped. The repaint list belongs to the caller and is joined in place as rectangles
 * arrive.
 */
#include "ZovClasses/DrawWinRules.h"

#include <algorithm>
#include <cstring>

#include "document/ModeBits.h"

namespace zov {

namespace {

template <typename Record>
ElementGeometry geometry_of(const Record& r) {
    return {r.x, r.y, r.width, r.height, r.text_zoom};
}

template <typename Record>
void put_geometry(Record& r, const ElementGeometry& g) {
    r.x = g.x;
    r.y = g.y;
    r.width = g.width;
    r.height = g.height;
    r.text_zoom = g.text_zoom;
}

// Position and size are scaled separately, so touching elements can part by a pixel: at 1.5, x 3
// and width 3 both become 4 and end at 8, while a neighbour at 6 moves to 9.
template <typename Record>
void scale_record(Record& r, float fx, float fy) {
    r.x = scale_coordinate(r.x, fx);
    r.width = scale_coordinate(r.width, fx);
    r.y = scale_coordinate(r.y, fy);
    r.height = scale_coordinate(r.height, fy);
    r.text_zoom = scale_text_zoom(r.text_zoom, fx, fy);
}

// These three serve as the last index, inclusive: elements sit at 1 to count, with slot 0 in front
// of them.
int last_window(const AppData& d) { return table_count(d.window_count, kMaxWindows); }
int last_key(const AppData& d) { return table_count(d.key_count, kMaxKeys); }
int last_object(const AppData& d) { return table_count(d.object_count, kMaxObjects); }

template <typename Record>
PixRect rect_of(const Record& r) {
    return {r.x, r.y, r.width, r.height};
}

// Walks down from the last index, so of overlapping records the one with the highest index wins;
// layers are not looked at. Returns 0 for no hit, which the callers test as false, as slot 0 is
// never tried.
template <typename Table>
int topmost_at(const Table& table, int last, int px, int py) {
    for (int i = last; i >= 1; --i) {
        const auto& r = table[static_cast<std::size_t>(i)];
        if (contains_inclusive(r.x, r.y, r.width, r.height, px, py)) return i;
    }
    return 0;
}

}  // namespace

// ---- scaling ----

void ElementGeometryStore::save(AppData& document) {
    Entry entry;
    entry.document = &document;
    entry.application_width = document.application_width;
    entry.application_height = document.application_height;
    const int windows = last_window(document), keys = last_key(document), objects = last_object(document);
    // One more than the count, because slot 0 is kept too; that way an index in the entry equals
    // the index in the document's table.
    entry.windows.reserve(static_cast<std::size_t>(windows) + 1);
    for (int i = 0; i <= windows; ++i) entry.windows.push_back(geometry_of(document.windows[static_cast<std::size_t>(i)]));
    entry.keys.reserve(static_cast<std::size_t>(keys) + 1);
    for (int i = 0; i <= keys; ++i) entry.keys.push_back(geometry_of(document.keys[static_cast<std::size_t>(i)]));
    entry.objects.reserve(static_cast<std::size_t>(objects) + 1);
    for (int i = 0; i <= objects; ++i) entry.objects.push_back(geometry_of(document.objects[static_cast<std::size_t>(i)]));

    const auto same = [&](const Entry& e) { return e.document == &document; };
    // One entry per document, told apart by address: saving again replaces the earlier geometry,
    // so restore_all goes back to the latest save.
    if (auto it = std::find_if(entries_.begin(), entries_.end(), same); it != entries_.end()) *it = std::move(entry);
    else entries_.push_back(std::move(entry));
}

// The entries hold plain pointers, so each saved document must still exist here. The loops run
// over the saved sizes, not the present counts, so elements added since keep their geometry.
void ElementGeometryStore::restore_all() {
    for (const Entry& e : entries_) {
        AppData& d = *e.document;
        for (std::size_t i = 0; i < e.windows.size(); ++i) put_geometry(d.windows[i], e.windows[i]);
        // Starts at 1 because scale_elements leaves key 0 alone, while it does scale window 0 and
        // object 0.
        for (std::size_t i = 1; i < e.keys.size(); ++i) put_geometry(d.keys[i], e.keys[i]);
        for (std::size_t i = 0; i < e.objects.size(); ++i) put_geometry(d.objects[i], e.objects[i]);
        d.application_width = e.application_width;
        d.application_height = e.application_height;
    }
    // Without this, a second call would overwrite later edits with the old geometry.
    entries_.clear();
}

const ElementGeometryStore::Entry* ElementGeometryStore::find(const AppData& document) const {
    for (const Entry& e : entries_)
        if (e.document == &document) return &e;
    return nullptr;
}

std::int32_t scale_coordinate(std::int32_t value, float factor) {
    return trunc_to_int(static_cast<double>(static_cast<float>(value) * factor));
}

// Text has one zoom for both directions, so the smaller factor is taken and it grows no more than
// the tighter side: a zoom of 100 with factors 2 and 1.5 becomes 150.
std::uint32_t scale_text_zoom(std::uint32_t word, float fx, float fy) {
    const float f = std::min(fx, fy);
    return with_text_zoom_value(word, trunc_to_int(static_cast<double>(f * static_cast<float>(text_zoom_value(word)))));
}

void scale_elements(AppData& document, ElementGeometryStore& store, float fx, float fy) {
    // Must come before the loops, which overwrite the only other copy of the geometry.
    store.save(document);
    for (int i = 1; i <= last_key(document); ++i) scale_record(document.keys[static_cast<std::size_t>(i)], fx, fy);
    for (int i = 0; i <= last_window(document); ++i) scale_record(document.windows[static_cast<std::size_t>(i)], fx, fy);
    for (int i = 0; i <= last_object(document); ++i) scale_record(document.objects[static_cast<std::size_t>(i)], fx, fy);
}

void restore_element_geometry(ElementGeometryStore& store) { store.restore_all(); }

std::optional<DisplayScale> display_scale(int display_width, int display_height, const WindowRecord& window1) {
    // Keeps the divisions below from a zero divisor and the factors above zero. A 1920 by 1080
    // display and a 1280 by 720 window give 1.5 both ways.
    if (window1.width <= 0 || window1.height <= 0 || display_width <= 0 || display_height <= 0) return std::nullopt;
    return DisplayScale{static_cast<float>(display_width) / static_cast<float>(window1.width),
                        static_cast<float>(display_height) / static_cast<float>(window1.height)};
}

std::optional<DisplayScale> display_scale(int display_width, int display_height, const AppData& document) {
    if (last_window(document) < 1) return std::nullopt;
    return display_scale(display_width, display_height, document.windows[1]);
}

// ---- hit tests ----

ElementHit window_at(const AppData& document, int px, int py) {
    if (const int i = topmost_at(document.windows, last_window(document), px, py))
        return {HitKind::Window, i, rect_of(document.windows[static_cast<std::size_t>(i)])};
    return {};
}

// Objects are asked before keys and keys before windows, so an object wins over a key at the same
// point whatever their indices.
ElementHit element_at(const AppData& document, int px, int py) {
    if (const int i = topmost_at(document.objects, last_object(document), px, py))
        return {HitKind::Object, i, rect_of(document.objects[static_cast<std::size_t>(i)])};
    if (const int i = topmost_at(document.keys, last_key(document), px, py))
        return {HitKind::Key, i, rect_of(document.keys[static_cast<std::size_t>(i)])};
    return window_at(document, px, py);
}

PixRect clip_to_buffer(PixRect r, int buffer_width, int buffer_height) {
    const std::int64_t x0 = std::max<std::int64_t>(r.x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(r.y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(static_cast<std::int64_t>(r.x) + r.w, buffer_width);
    const std::int64_t y1 = std::min<std::int64_t>(static_cast<std::int64_t>(r.y) + r.h, buffer_height);
    // Also catches zero or negative sizes. In a 100 by 100 buffer, {-10, 5, 30, 20} is cut to {0,
    // 5, 20, 20}.
    if (x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// ---- editor marks ----

std::vector<int> raster_steps(std::int32_t limit, std::int32_t step) {
    std::vector<int> steps;
    // A step of 0 would divide by zero below and never end the loop.
    if (step < 1 || limit < 0) return steps;
    steps.reserve(static_cast<std::size_t>(limit / step) + 1);
    // The limit itself is included: limit 90 and step 30 give 0, 30, 60, 90. The 64-bit counter
    // can step past a limit near the largest int.
    for (std::int64_t v = 0; v <= limit; v += step) steps.push_back(static_cast<int>(v));
    return steps;
}

// The offset counts from the key's centre, with the half size rounded down: x 10, width 25 and
// rotation_x 4 give 26.
PixPoint action_crosshair_point(const KeyRecord& key, const ActionRecord& action) {
    return {clamp_to_int(static_cast<std::int64_t>(key.x) + key.width / 2 + action.rotation_x),
            clamp_to_int(static_cast<std::int64_t>(key.y) + key.height / 2 + action.rotation_y)};
}

KeyRecord alternate_key_look(const KeyRecord& key) {
    KeyRecord look = key;
    look.field_colour = key.alternate_field_colour;
    look.text_colour = key.alternate_text_colour;
    look.mode = key.alternate_mode;
    // Copies the whole array, so alternate_text must be at least as large as text.
    std::memcpy(look.text, key.alternate_text, sizeof look.text);
    return look;
}

// The first window by layer, then by index, decides alone; later ones are not considered even if
// they would cover the buffer. With no window in a drawn layer the answer is false.
bool first_fill_covers(const AppData& document, int buffer_width, int buffer_height) {
    const int windows = table_count(document.window_count, kMaxWindows);
    for (int layer = 0; layer < kDrawnLayers; ++layer)
        for (int i = 1; i <= windows; ++i) {
            const WindowRecord& w = document.windows[static_cast<std::size_t>(i)];
            if (w.layer != layer) continue;
            if (!(w.mode & WindowModeBits::kFillWindow) || (w.mode & WindowModeBits::kRoundCorner)) return false;
            const PixRect r = sane_rect({w.x, w.y, w.width, w.height});
            // The window may stick out: x -5 with width 1010 reaches 1005 and covers a buffer 1000
            // wide.
            return r.w > 0 && r.h > 0 && r.x <= 0 && r.y <= 0 && std::int64_t{r.x} + r.w >= buffer_width &&
                   std::int64_t{r.y} + r.h >= buffer_height;
        }
    return false;
}

namespace {

std::int64_t area(PixRect r) { return empty_rect(r) ? 0 : std::int64_t{r.w} * r.h; }

PixRect bounding_box(PixRect a, PixRect b) {
    const std::int64_t x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const std::int64_t x1 = std::max(std::int64_t{a.x} + a.w, std::int64_t{b.x} + b.w);
    const std::int64_t y1 = std::max(std::int64_t{a.y} + a.h, std::int64_t{b.y} + b.h);
    return {static_cast<int>(x0), static_cast<int>(y0), clamp_to_int(x1 - x0), clamp_to_int(y1 - y0)};
}

std::int64_t overlap(PixRect a, PixRect b) {
    const std::int64_t w = std::min(std::int64_t{a.x} + a.w, std::int64_t{b.x} + b.w) - std::max(a.x, b.x);
    const std::int64_t h = std::min(std::int64_t{a.y} + a.h, std::int64_t{b.y} + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Pixels of the bounding box of the two that neither covers.
std::int64_t join_slack(PixRect a, PixRect b) {
    const PixRect box = bounding_box(a, b);
    // The overlap is in both areas, so it is taken off once. Two 10 by 10 squares with a gap of 10
    // between them have a 30 by 10 box, and 300 - 200 leaves 100.
    return std::int64_t{box.w} * box.h - (area(a) + area(b) - overlap(a, b));
}

}  // namespace

void add_repaint_rect(std::vector<PixRect>& rects, PixRect r) {
    if (empty_rect(r)) return;
    // However old: an element drawn again and again (a terminal's characters) adds nothing more.
    if (std::any_of(rects.begin(), rects.end(), [&r](const PixRect& held) {
            return held.x <= r.x && held.y <= r.y && std::int64_t{held.x} + held.w >= std::int64_t{r.x} + r.w &&
                   std::int64_t{held.y} + held.h >= std::int64_t{r.y} + r.h;
        }))
        return;
    // Only the newest kRepaintJoinTries rectangles are tried, which bounds the work per pass. It
    // is computed anew each time because a join shortens the list; the min keeps the unsigned
    // subtraction from wrapping.
    auto oldest_tried = [&rects] { return rects.size() - std::min(rects.size(), kRepaintJoinTries); };
    for (std::size_t i = rects.size(); i-- > oldest_tried();) {
        if (join_slack(rects[i], r) > kRepaintJoinSlack) continue;
        r = bounding_box(rects[i], r);
        // Each join removes one held rectangle, so starting over cannot go on forever.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
        i = rects.size();  // the grown box may reach more: newest first again
    }
    rects.push_back(r);
}

}  // namespace zov
