/*
 * Turns pointer presses, drags and releases into changes of windows, keys, objects and group
 * numbers in the document. The free functions do the hit tests and box arithmetic, while MouseEdit
 * holds the state of one press between calls. The press notes the page and copies the element it
 * finds, grab then fixes the element index and drag mode, and each drag step works out a new box
 * from that copy. Release compares the element with the copy and records undo steps. Coordinate
 * sums are made in 64 bits and clamped when stored, and index 0 stands for no element throughout.
 */
#include "editor/MouseEdit.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zov {

namespace {

constexpr int kHandleSide = 10;
constexpr int kHandleReach = 7;  // a handle's corner lies this far up and left of its point

// Saturates instead of wrapping: 2147483647 + 10, summed in 64 bits, comes back as 2147483647.
std::int32_t clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A count from a file held to the slots of its table.
std::int32_t held_count(std::int32_t count, std::int32_t max) { return std::clamp(count, 0, max); }

// A point at x = 100 gets a square covering pixels 93 to 102.
EditRect handle_at(std::int64_t x, std::int64_t y) {
    return {clamp32(x - kHandleReach), clamp32(y - kHandleReach), kHandleSide, kHandleSide};
}

// Compares the bytes of the whole record, so a changed field outside the box also counts as a
// difference.
template <class Record>
bool same_record(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// Scans from the highest index down, so of several overlapping elements the one with the highest
// index wins. Slot 0 is never tested, whatever lowest says, which leaves 0 free to mean that
// nothing was hit.
template <class Table>
std::int32_t topmost(const Table& table, std::int32_t count, std::int32_t max, std::int32_t lowest, EditPoint p) {
    for (std::int32_t i = held_count(count, max); i >= std::max(lowest, 1); --i)
        if (body_rect(box_of(table[static_cast<std::size_t>(i)])).contains(p)) return i;
    return 0;
}

// The comparison is strict: boxes that merely touch do not overlap, nor does a box of zero width
// or height. With x 0, width 10 against x 10, right and left are both 10 and the result is false.
bool overlaps(const ElementBox& a, const ElementBox& b) {
    const std::int64_t left = std::max<std::int64_t>(a.x, b.x);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width);
    const std::int64_t top = std::max<std::int64_t>(a.y, b.y);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height);
    return right > left && bottom > top;
}

// Moves without the raster, so carried elements get exactly the offset given and keep their
// distances to each other unless a coordinate is clamped.
template <class Record>
void shift(Record& r, std::int32_t dx, std::int32_t dy) {
    r.x = clamp32(std::int64_t{r.x} + dx);
    r.y = clamp32(std::int64_t{r.y} + dy);
}

// A corner mode answers true to one horizontal and one vertical test, which is how drag_box
// changes both axes for corners and one axis for edge middles.
bool is_left(DragMode m) { return m == DragMode::TopLeft || m == DragMode::MiddleLeft || m == DragMode::BottomLeft; }
bool is_right(DragMode m) {
    return m == DragMode::TopRight || m == DragMode::MiddleRight || m == DragMode::BottomRight;
}
bool is_top(DragMode m) { return m == DragMode::TopLeft || m == DragMode::TopMiddle || m == DragMode::TopRight; }
bool is_bottom(DragMode m) {
    return m == DragMode::BottomLeft || m == DragMode::BottomMiddle || m == DragMode::BottomRight;
}

bool on_key_pages(EditorPage p) { return p == EditorPage::Key || p == EditorPage::Com || p == EditorPage::Act; }

}  // namespace

// Left and top edges belong to the rectangle, right and bottom do not, and a width or height of
// zero or less contains nothing. The sums are widened so that a rectangle near the upper limit
// does not overflow.
bool EditRect::contains(EditPoint p) const {
    return x <= p.x && std::int64_t{p.x} < std::int64_t{x} + w && y <= p.y && std::int64_t{p.y} < std::int64_t{y} + h;
}

// Covers the element together with its handles. For x 100 and width 50 it runs from 93 up to but
// not including 153, which is also where the handle at the right edge ends, so an element can be
// picked by the outer part of a handle.
EditRect body_rect(const ElementBox& b) {
    return {clamp32(std::int64_t{b.x} - kHandleReach), clamp32(std::int64_t{b.y} - kHandleReach),
            clamp32(std::int64_t{b.width} + 10), clamp32(std::int64_t{b.height} + 10)};
}

// The order is part of the contract: drag_mode_at turns the position in this array plus 2 into a
// DragMode, so the entries and the enum values must stay in step.
std::array<EditRect, 8> handle_rects(const ElementBox& b) {
    const std::int64_t x = b.x, y = b.y, w = b.width, h = b.height;
    return {handle_at(x, y),         handle_at(x + w / 2, y),     handle_at(x + w, y),
            handle_at(x, y + h / 2), handle_at(x + w, y + h / 2), handle_at(x, y + h),
            handle_at(x + w / 2, y + h), handle_at(x + w, y + h)};
}

DragMode drag_mode_at(const ElementBox& b, EditPoint p) {
    const std::array<EditRect, 8> handles = handle_rects(b);
    // Handles come before the body because they lie inside it. On a tiny element they overlap and
    // the first one wins: for a 4 by 4 box at (100, 100), a press on (100, 100) is inside all
    // eight and yields the top left handle.
    for (std::size_t i = 0; i < handles.size(); ++i)
        if (handles[i].contains(p)) return static_cast<DragMode>(static_cast<std::int32_t>(i) + 2);
    return body_rect(b).contains(p) ? DragMode::Move : DragMode::None;
}

// Works from the box at the time of the press, not from the previous drag step, so raster rounding
// does not add up over a long drag. Down is the pressed point, and grab is its offset from the
// element's top left corner, used for moving alone.
ElementBox drag_box(DragMode mode, const ElementBox& before, EditPoint down, EditPoint grab, EditPoint motion,
                    const AppData& raster) {
    ElementBox b = before;
    const std::int64_t dx = std::int64_t{motion.x} - down.x;
    const std::int64_t dy = std::int64_t{motion.y} - down.y;
    if (mode == DragMode::Move) {
        b.x = raster.snap_x(clamp32(std::int64_t{motion.x} - grab.x));
        b.y = raster.snap_y(clamp32(std::int64_t{motion.y} - grab.y));
        return b;
    }
    // A left drag moves the edge and takes the same amount from the width: x 100, width 50 and dx
    // 20 give x 120 and width 30 before the raster is applied.
    if (is_left(mode)) {
        b.x = raster.snap_x(clamp32(before.x + dx));
        b.width = raster.snap_width(clamp32(before.width - dx));
    } else if (is_right(mode)) {
        b.width = raster.snap_width(clamp32(before.width + dx));
    }
    if (is_top(mode)) {
        b.y = raster.snap_y(clamp32(before.y + dy));
        b.height = raster.snap_height(clamp32(before.height - dy));
    } else if (is_bottom(mode)) {
        b.height = raster.snap_height(clamp32(before.height + dy));
    }
    // Past the opposite edge the element stops one pixel short of it.
    if ((is_left(mode) || is_right(mode)) && b.width < 1) {
        b.width = 1;
        // With x 100, width 50 and a left drag of 60 the width would be -10. It becomes 1 and x
        // becomes 149, so the right edge stays at 150. This position is not put on the raster
        // again.
        if (is_left(mode)) b.x = clamp32(std::int64_t{before.x} + before.width - 1);
    }
    if ((is_top(mode) || is_bottom(mode)) && b.height < 1) {
        b.height = 1;
        if (is_top(mode)) b.y = clamp32(std::int64_t{before.y} + before.height - 1);
    }
    return b;
}

// A lowest of 2 keeps window 1 out of the hit test, as the window page and the group search in add
// mode require.
std::int32_t window_at_press(const AppData& a, EditPoint p, std::int32_t lowest) {
    return topmost(a.windows, a.window_count, kMaxWindows, lowest, p);
}

std::int32_t key_at_press(const AppData& a, EditPoint p) { return topmost(a.keys, a.key_count, kMaxKeys, 1, p); }

std::int32_t object_at_press(const AppData& a, EditPoint p) {
    return topmost(a.objects, a.object_count, kMaxObjects, 1, p);
}

// Windows are tried last, so a key or object lying on a window is found before the window behind
// it.
ElementRef group_search(const AppData& a, EditPoint p, bool add_mode) {
    if (const std::int32_t i = object_at_press(a, p)) return {EditorPage::Obj, i};
    if (const std::int32_t i = key_at_press(a, p)) return {EditorPage::Key, i};
    if (const std::int32_t i = window_at_press(a, p, add_mode ? 2 : 1)) return {EditorPage::Win, i};
    return {};
}

// The add mode decides the direction: either the element takes the current group number, or the
// current group becomes that of the element. A miss changes neither and returns false.
bool group_click(AppData& a, EditPoint p) {
    const ElementRef hit = group_search(a, p, a.group_add_mode);
    std::int32_t* group = nullptr;
    const auto at = static_cast<std::size_t>(hit.index);
    switch (hit.kind) {
        case EditorPage::Obj: group = &a.objects[at].group; break;
        case EditorPage::Key: group = &a.keys[at].group; break;
        case EditorPage::Win: group = &a.windows[at].group; break;
        default: return false;
    }
    if (a.group_add_mode)
        *group = a.current_group;
    else
        a.current_group = *group;
    return true;
}

// The pointer may lie on any side of the origin. From (50, 40) to (20, 60) the box is x 20, y 40,
// width 30, height 20.
ElementBox rubber_band(EditPoint origin, EditPoint pointer) {
    const std::int64_t w = std::int64_t{pointer.x} - origin.x;
    const std::int64_t h = std::int64_t{pointer.y} - origin.y;
    return {std::min(origin.x, pointer.x), std::min(origin.y, pointer.y), clamp32(w < 0 ? -w : w),
            clamp32(h < 0 ? -h : h)};
}

// Each member is put on the raster by itself after the offset is added. Elements sit in slots 1 to
// count, so slot 0 is skipped.
void move_group(AppData& a, std::int32_t group, std::int32_t dx, std::int32_t dy) {
    auto step = [&](auto& r) {
        if (r.group != group) return;
        r.x = a.snap_x(clamp32(std::int64_t{r.x} + dx));
        r.y = a.snap_y(clamp32(std::int64_t{r.y} + dy));
    };
    for (std::int32_t i = 1; i <= held_count(a.window_count, kMaxWindows); ++i) step(a.windows[static_cast<std::size_t>(i)]);
    for (std::int32_t i = 1; i <= held_count(a.object_count, kMaxObjects); ++i) step(a.objects[static_cast<std::size_t>(i)]);
    for (std::int32_t i = 1; i <= held_count(a.key_count, kMaxKeys); ++i) step(a.keys[static_cast<std::size_t>(i)]);
}

// Partial overlap is enough to count as content. The test uses the box the window had before the
// current step, so something the window has only just reached is not included yet. The window
// itself is left out, since it would overlap its own old box.
std::vector<ElementRef> window_content(const AppData& a, std::int32_t current_window, const ElementBox& previous) {
    std::vector<ElementRef> content;
    for (std::int32_t i = 1; i <= held_count(a.window_count, kMaxWindows); ++i)
        if (i != current_window && overlaps(box_of(a.windows[static_cast<std::size_t>(i)]), previous))
            content.push_back({EditorPage::Win, i});
    for (std::int32_t i = 1; i <= held_count(a.key_count, kMaxKeys); ++i)
        if (overlaps(box_of(a.keys[static_cast<std::size_t>(i)]), previous)) content.push_back({EditorPage::Key, i});
    for (std::int32_t i = 1; i <= held_count(a.object_count, kMaxObjects); ++i)
        if (overlaps(box_of(a.objects[static_cast<std::size_t>(i)]), previous))
            content.push_back({EditorPage::Obj, i});
    return content;
}

// Validates an index against the current table: it comes back unchanged when within 1 to count,
// and as 0 otherwise or for a page without elements of its own.
std::int32_t element_index(const AppData& a, EditorPage kind, std::int32_t index) {
    std::int32_t count = 0;
    switch (kind) {
        case EditorPage::Win: count = held_count(a.window_count, kMaxWindows); break;
        case EditorPage::Key: count = held_count(a.key_count, kMaxKeys); break;
        case EditorPage::Obj: count = held_count(a.object_count, kMaxObjects); break;
        default: return 0;
    }
    return index >= 1 && index <= count ? index : 0;
}

// ---- one press, drag and release ----

MouseEdit::PageCall MouseEdit::press(AppData& a, EditPoint p, bool ctrl) {
    // Everything left from the previous press is cleared first. Stale carried lists would put old
    // elements into the next undo unit, and index_ at 0 keeps element drags idle until grab has
    // run.
    moved_ = false;
    found_ = false;
    pressed_ = true;
    down_ = p;
    step_point_ = p;
    page_ = a.editor_page;
    index_ = 0;
    carried_windows_.clear();
    carried_keys_.clear();
    carried_objects_.clear();

    // The element under the pointer becomes current; on its own page it is put on the raster at once.
    auto take = [&](auto& table, std::int32_t& current, std::int32_t i, auto& copy, bool snap) {
        auto& r = table[static_cast<std::size_t>(i)];
        current = i;
        found_ = true;
        grab_ = {clamp32(std::int64_t{p.x} - r.x), clamp32(std::int64_t{p.y} - r.y)};
        // The copy must be taken before the raster is applied. Release then sees the snapping as a
        // change and records it, even if the pointer never moved.
        copy = r;
        if (!snap) return;
        const ElementBox before = box_of(r);
        set_box(r, {a.snap_x(r.x), a.snap_y(r.y), a.snap_width(r.width), a.snap_height(r.height)});
        if (box_of(r) != before) moved_ = true;
    };

    switch (page_) {
        case EditorPage::Grp:
            if (ctrl) band_origin_ = p;
            // On the group page grab_ holds the last pointer position rather than an offset inside
            // an element; drag moves the group by the difference and then advances it.
            grab_ = p;
            group_click(a, p);
            return EditorPage::Grp;
        case EditorPage::Win:
            // With a fixed selection the press picks nothing, and grab later copies the element
            // that is already current.
            if (!a.fix_selection)
                if (const std::int32_t i = window_at_press(a, p, 2)) take(a.windows, a.current_window, i, window_copy_, true);
            return EditorPage::Win;
        case EditorPage::Key:
        case EditorPage::Com:
        case EditorPage::Act:
            // The command and action pages only pick the key: a change there would have no undo step.
            if (!a.fix_selection)
                if (const std::int32_t i = key_at_press(a, p))
                    take(a.keys, a.current_key, i, key_copy_, page_ == EditorPage::Key);
            return page_;
        case EditorPage::Obj:
            if (!a.fix_selection)
                if (const std::int32_t i = object_at_press(a, p)) take(a.objects, a.current_object, i, object_copy_, true);
            return EditorPage::Obj;
        default:
            pressed_ = false;  // the test page's presses belong to the run engine
            return std::nullopt;
    }
}

// Must run after press and before the first drag, because it sets the index and mode that drag
// relies on. The command and action pages count as the key page here.
void MouseEdit::grab(const AppData& a) {
    const EditorPage kind = on_key_pages(page_) ? EditorPage::Key : page_;
    if (kind != EditorPage::Win && kind != EditorPage::Key && kind != EditorPage::Obj) return;
    const std::int32_t current = kind == EditorPage::Win   ? a.current_window
                                 : kind == EditorPage::Key ? a.current_key
                                                           : a.current_object;
    const std::int32_t i = element_index(a, kind, current);
    // An element picked by the press already has its copy from before the snapping. Copying it
    // again here would lose that state and with it the undo of the snap.
    if (a.fix_selection || !found_) {
        // The current element as it was when the press began; slot 0 when there is none.
        const auto slot = static_cast<std::size_t>(i);
        ElementBox origin;
        switch (kind) {
            case EditorPage::Win: window_copy_ = a.windows[slot]; origin = box_of(window_copy_); break;
            case EditorPage::Key: key_copy_ = a.keys[slot]; origin = box_of(key_copy_); break;
            default: object_copy_ = a.objects[slot]; origin = box_of(object_copy_); break;
        }
        grab_ = {clamp32(std::int64_t{down_.x} - origin.x), clamp32(std::int64_t{down_.y} - origin.y)};
    }
    // Set before the mode is worked out, since current_box reads the element through index_.
    index_ = i;
    // Without a current element nothing is grabbed: slot 0 is no element (for windows the application area).
    mode_ = i != 0 ? drag_mode_at(current_box(a), down_) : DragMode::None;
}

// Pages other than window and object fall through to the key table, which suits the command and
// action pages.
ElementBox MouseEdit::current_box(const AppData& a) const {
    const auto at = static_cast<std::size_t>(index_);
    switch (page_) {
        case EditorPage::Win: return box_of(a.windows[at]);
        case EditorPage::Obj: return box_of(a.objects[at]);
        default: return box_of(a.keys[at]);
    }
}

void MouseEdit::set_current_box(AppData& a, const ElementBox& b) const {
    const auto at = static_cast<std::size_t>(index_);
    switch (page_) {
        case EditorPage::Win: set_box(a.windows[at], b); break;
        case EditorPage::Obj: set_box(a.objects[at], b); break;
        default: set_box(a.keys[at], b); break;
    }
}

MouseEdit::PageCall MouseEdit::drag(AppData& a, EditPoint m, bool ctrl) {
    motion_ = m;
    // A page change between press and drag ends the effect of the drag, because index_ and the
    // copies belong to the page of the press.
    if (!pressed_ || a.editor_page != page_) return std::nullopt;
    // Remembered so that finish_drag can tell whether the release point has already been handled.
    step_point_ = m;
    switch (page_) {
        case EditorPage::Win:
        case EditorPage::Key:
        case EditorPage::Obj: {
            const std::int32_t current = page_ == EditorPage::Win   ? a.current_window
                                         : page_ == EditorPage::Key ? a.current_key
                                                                    : a.current_object;
            // Also stops the drag when another element has become current or the index no longer
            // exists, so the copy is never applied to a different element.
            if (index_ == 0 || mode_ == DragMode::None || element_index(a, page_, current) != index_) return page_;
            const ElementBox before = current_box(a);
            const ElementBox pre = page_ == EditorPage::Win   ? box_of(window_copy_)
                                   : page_ == EditorPage::Key ? box_of(key_copy_)
                                                              : box_of(object_copy_);
            const ElementBox next = drag_box(mode_, pre, down_, grab_, m, a);
            set_current_box(a, next);
            if (next != before) moved_ = true;
            if (page_ == EditorPage::Win && mode_ == DragMode::Move) {
                // Needs the box from just before this step: it supplies both the distance the
                // content moves and the area in which content is looked for.
                previous_ = before;
                move_window_content(a);
            }
            return page_;
        }
        case EditorPage::Grp:
            if (!ctrl) {
                // Moves by the distance since the last step and not since the press, as the
                // members already hold the result of earlier steps.
                move_group(a, a.current_group, clamp32(std::int64_t{m.x} - grab_.x), clamp32(std::int64_t{m.y} - grab_.y));
                grab_ = m;
                return EditorPage::Grp;
            }
            // The band size keeps its sign to show the direction of the drag, while the stored
            // frame is normalised to a positive size.
            band_size_ = {clamp32(std::int64_t{m.x} - band_origin_.x), clamp32(std::int64_t{m.y} - band_origin_.y)};
            set_box(a.group_frame, rubber_band(band_origin_, m));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void MouseEdit::move_window_content(AppData& a) {
    if (!a.move_content || page_ != EditorPage::Win || element_index(a, EditorPage::Win, index_) == 0) return;
    const WindowRecord& w = a.windows[static_cast<std::size_t>(index_)];
    // The distance comes from the stored positions after the raster was applied, so the content
    // moves as far as the window really did: from x 100 to 110 it is 10, whatever the pointer
    // travelled.
    carry(a, clamp32(std::int64_t{w.x} - previous_.x), clamp32(std::int64_t{w.y} - previous_.y));
}

// Content is looked up anew at each step, so elements the window slides over during the drag are
// taken along from the next step on. The list is complete before the first shift, so moving one
// element cannot affect which others are found.
void MouseEdit::carry(AppData& a, std::int32_t dx, std::int32_t dy) {
    if (dx == 0 && dy == 0) return;
    // Keeps the first copy of an element and ignores later ones, so undo returns to the state
    // before it was first carried. It has to be called before shift.
    auto remember = [](auto& carried, std::int32_t i, const auto& record) {
        for (const auto& c : carried)
            if (c.index == i) return;
        carried.push_back({i, record});
    };
    for (const ElementRef& e : window_content(a, index_, previous_)) {
        const auto at = static_cast<std::size_t>(e.index);
        switch (e.kind) {
            case EditorPage::Win: remember(carried_windows_, e.index, a.windows[at]); shift(a.windows[at], dx, dy); break;
            case EditorPage::Key: remember(carried_keys_, e.index, a.keys[at]); shift(a.keys[at], dx, dy); break;
            default: remember(carried_objects_, e.index, a.objects[at]); shift(a.objects[at], dx, dy); break;
        }
    }
}

std::int32_t MouseEdit::record_carried(AppData& a, UndoStore& undo) const {
    std::int32_t steps = 0;
    auto record = [&](const auto& carried, const auto& table, auto& before_image, EditorPage kind) {
        for (const auto& c : carried) {
            // Skips elements that have gone from the table and those that ended up exactly as they
            // started, which would give empty undo steps.
            if (element_index(a, kind, c.index) == 0 || same_record(table[static_cast<std::size_t>(c.index)], c.before))
                continue;
            // The before image and the kind of change are placed in the document ahead of
            // push_undo, which itself receives just the kind, index and chain count. Chain 0 marks
            // a single element step.
            before_image = c.before;
            a.pending_change = PendingChange::Modify;
            undo.push_undo(kind, c.index, 0);
            ++steps;
        }
    };
    record(carried_windows_, a.windows, a.window_before, EditorPage::Win);
    record(carried_keys_, a.keys, a.key_before, EditorPage::Key);
    record(carried_objects_, a.objects, a.object_before, EditorPage::Obj);
    return steps;
}

bool MouseEdit::current_differs(const AppData& a) const {
    const auto at = static_cast<std::size_t>(index_);
    switch (page_) {
        case EditorPage::Win: return !same_record(a.windows[at], window_copy_);
        case EditorPage::Key: return !same_record(a.keys[at], key_copy_);
        case EditorPage::Obj: return !same_record(a.objects[at], object_copy_);
        default: return false;
    }
}

// Handles a last movement that arrived with the release. Press also sets step_point_, so a click
// released on the same spot causes no drag.
MouseEdit::PageCall MouseEdit::finish_drag(AppData& a, EditPoint p, bool ctrl) {
    if (!pressed_ || p == step_point_) return std::nullopt;
    return drag(a, p, ctrl);
}

MouseEdit::PageCall MouseEdit::release(AppData& a, UndoStore* store) {
    // The flag is saved and cleared before the early returns, so the press is over even when
    // nothing can be recorded.
    const bool seen = pressed_;
    pressed_ = false;
    moved_ = false;
    if (!seen || !store || a.editor_page != page_) return std::nullopt;
    UndoStore& undo = *store;
    if (page_ != EditorPage::Win && page_ != EditorPage::Key && page_ != EditorPage::Obj) return std::nullopt;
    const std::int32_t current = page_ == EditorPage::Win   ? a.current_window
                                 : page_ == EditorPage::Key ? a.current_key
                                                            : a.current_object;
    if (index_ == 0 || element_index(a, page_, current) != index_) return std::nullopt;

    std::int32_t steps = 0;
    if (current_differs(a)) {
        switch (page_) {
            case EditorPage::Win: a.window_before = window_copy_; break;
            case EditorPage::Key: a.key_before = key_copy_; break;
            default: a.object_before = object_copy_; break;
        }
        a.pending_change = PendingChange::Modify;
        undo.push_undo(page_, index_, 0);
        ++steps;
    }
    if (page_ == EditorPage::Win) steps += record_carried(a, undo);
    // One step needs no compound. A changed window with two changed keys gives 3 steps, closed by
    // a compound step with chain 4, which counts itself.
    if (steps > 1) {
        // The window and what it carried go back together.
        a.pending_change = PendingChange::Modify;
        undo.push_undo(EditorPage::Grp, index_, steps + 1);
    }
    // Without a recorded change no page is reported back, so a plain click on an element already
    // on the raster yields nothing.
    if (steps == 0) return std::nullopt;
    return page_;
}

}  // namespace zov
