// The editor drawing window's mouse editing apart from the toolkit: the hit and handle rectangles of an
// element, which handle a press grabs, one drag step with the raster snaps, the hit search of each
// notebook page, the content a moved window carries, the group drag and its rubber band, and the undo
// step a release records. The window turns events into these calls and runs the page refreshes they
// name; tests drive them on a plain document.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "document/AppData.h"
#include "editor/UndoStore.h"

namespace zov {

struct EditPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const EditPoint&) const = default;
};

// x, y, width, height; holds a point as the toolkit's rectangles do: x <= px < x + width.
struct EditRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    bool contains(EditPoint p) const;
    bool operator==(const EditRect&) const = default;
};

// What a drag changes of a window, key or object.
struct ElementBox {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const ElementBox&) const = default;
};

template <class Record>
ElementBox box_of(const Record& r) {
    return {r.x, r.y, r.width, r.height};
}

template <class Record>
void set_box(Record& r, const ElementBox& b) {
    r.x = b.x;
    r.y = b.y;
    r.width = b.width;
    r.height = b.height;
}

// What a press grabbed: nothing, the body (move) or one of the eight handles.
enum class DragMode : std::int32_t {
    None = 0,
    Move = 1,
    TopLeft = 2,
    TopMiddle = 3,
    TopRight = 4,
    MiddleLeft = 5,
    MiddleRight = 6,
    BottomLeft = 7,
    BottomMiddle = 8,
    BottomRight = 9,
};

// The hit rectangle of an element: 7 pixels out on the left and top, 3 on the right and bottom.
EditRect body_rect(const ElementBox& b);
// The eight 10 x 10 handles from top-left to bottom-right (DragMode 2 to 9 in that order).
std::array<EditRect, 8> handle_rects(const ElementBox& b);
// The first handle holding the point, else the body, else None.
DragMode drag_mode_at(const ElementBox& b, EditPoint p);

// One drag step from the pre-drag rectangle: down is the press, grab the press less the element's origin,
// motion the pointer. Every coordinate goes through its snap; a resize stops at a width or height of 1
// with the opposite edge where it was, also when the snap would take it below.
ElementBox drag_box(DragMode mode, const ElementBox& before, EditPoint down, EditPoint grab, EditPoint motion,
                    const AppData& raster);

// The topmost element whose body holds the point, searched from the last one down; 0 for none.
std::int32_t window_at_press(const AppData& a, EditPoint p, std::int32_t lowest);
std::int32_t key_at_press(const AppData& a, EditPoint p);
std::int32_t object_at_press(const AppData& a, EditPoint p);

// One element of a table; kind is Win, Key or Obj.
struct ElementRef {
    EditorPage kind = EditorPage::Main;
    std::int32_t index = 0;
    bool found() const { return index > 0; }
    bool operator==(const ElementRef&) const = default;
};

// The group page's search: objects, then keys, then windows down to 2 in add mode and to 1 otherwise.
ElementRef group_search(const AppData& a, EditPoint p, bool add_mode);
// A group page click: in add mode the element found joins the current group, otherwise its group becomes
// the current one. False when nothing was hit.
bool group_click(AppData& a, EditPoint p);

// GroupBounds of a rubber band from its origin to the pointer: origin at the top left, size positive.
ElementBox rubber_band(EditPoint origin, EditPoint pointer);

// Every window, object and key of the group moves by the step, each position snapped.
void move_group(AppData& a, std::int32_t group, std::int32_t dx, std::int32_t dy);

// What a moved window carries: every other window, every key and every object whose rectangle overlaps
// the window's previous rectangle with a non-zero area.
std::vector<ElementRef> window_content(const AppData& a, std::int32_t current_window, const ElementBox& previous);

// The index when it names an element of the table (1 to its count), else 0.
std::int32_t element_index(const AppData& a, EditorPage kind, std::int32_t index);

// The state of one press, drag and release on the editor's drawing window, in the document's terms.
// Each call returns the page whose refresh comes next (for the command and action pages the selection of
// the key's first command or action); nothing when no page is called.
class MouseEdit {
public:
    using PageCall = std::optional<EditorPage>;

    // A left press or double click at p: the down point, the group page's rubber-band origin and grab,
    // then the page's hit search (with the snap of the element found) or its group click.
    PageCall press(AppData& a, EditPoint p, bool ctrl);
    // After the page call: the pre-drag copy of the current element when the search took none, the grab
    // offset and the drag mode from its handles and body.
    void grab(const AppData& a);
    // A motion with the left button held. Without a press seen by this window nothing is changed.
    PageCall drag(AppData& a, EditPoint m, bool ctrl);
    // Any motion: the last pointer position.
    void follow(EditPoint m) { motion_ = m; }
    // At the release, before it: the drag step for the release point when the last step ended elsewhere.
    // On a busy machine the toolkit can drop the motions of a quick drag; the element still ends where the
    // button came up. Nothing when no press was seen or the pointer did not move since the last step.
    PageCall finish_drag(AppData& a, EditPoint p, bool ctrl);
    // The release: when the current element differs from its pre-drag copy one undo step (a window with
    // carried content: one compound step for all of them). The page to refresh after a recorded step.
    // Without an undo store nothing is recorded.
    PageCall release(AppData& a, UndoStore* undo);

    // Moves what the current window carries by its last step (only with "move content").
    void move_window_content(AppData& a);

    EditPoint down_point() const { return down_; }
    EditPoint grab_offset() const { return grab_; }
    EditPoint motion_point() const { return motion_; }
    EditPoint band_origin() const { return band_origin_; }
    EditPoint band_size() const { return band_size_; }
    ElementBox previous_rect() const { return previous_; }
    DragMode drag_mode() const { return mode_; }
    bool moved() const { return moved_; }
    bool pressed() const { return pressed_; }
    const WindowRecord& window_copy() const { return window_copy_; }
    const KeyRecord& key_copy() const { return key_copy_; }
    const ObjectRecord& object_copy() const { return object_copy_; }

private:
    template <class Record>
    struct Carried {
        std::int32_t index;
        Record before;
    };

    ElementBox current_box(const AppData& a) const;
    void set_current_box(AppData& a, const ElementBox& b) const;
    bool current_differs(const AppData& a) const;
    void carry(AppData& a, std::int32_t dx, std::int32_t dy);
    std::int32_t record_carried(AppData& a, UndoStore& undo) const;

    EditPoint down_;
    EditPoint grab_;
    EditPoint motion_;
    EditPoint step_point_;  // where the press or the last drag step of this press was
    ElementBox previous_;
    EditPoint band_origin_;
    EditPoint band_size_;
    WindowRecord window_copy_{};
    KeyRecord key_copy_{};
    ObjectRecord object_copy_{};
    DragMode mode_ = DragMode::None;
    bool moved_ = false;
    bool pressed_ = false;   // this window saw the press of the drag now going on
    bool found_ = false;     // the last search took an element
    EditorPage page_ = EditorPage::Main;
    std::int32_t index_ = 0;  // the element the drag works on; 0 for none
    std::vector<Carried<WindowRecord>> carried_windows_;
    std::vector<Carried<KeyRecord>> carried_keys_;
    std::vector<Carried<ObjectRecord>> carried_objects_;
};

}  // namespace zov
