// Groups of windows, keys and objects of document A, apart from the toolkit: measuring the current group,
// renumbering groups, the order in which a group is deleted, the record-line text of a group copy and
// its paste through the scratch document C (fresh identities, links remapped, placement), and the group
// operations (move, resize, align, sort, text zoom, colours, key modes, key texts).
//
// Every call that changes members records its element steps (chain 0) and closes them with one compound
// step whose chain counts them all, so that one undo and one redo revert and replay the whole call. The
// group page turns its buttons into these calls; tests and the benchmark drive them on plain documents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/AppData.h"
#include "editor/MouseEdit.h"
#include "editor/UndoStore.h"

namespace zov {

// ---- measuring ----

struct GroupMeasure {
    std::int32_t members = 0;    // windows, keys and objects carrying the number
    std::int32_t next_free = 1;  // one above the largest group number of any element
    ElementBox bounds;           // bounding box of the members (not meaningful for an empty group)
    bool operator==(const GroupMeasure&) const = default;
};

// Windows, then objects, then keys. The box starts at the application size as its minimum and 0 as its
// maximum, so an empty group gets the application size as position and its negatives as size.
GroupMeasure measure_group(const AppData& a, std::int32_t group);
// measure_group, then GroupBounds and the group-not-empty flag written into the document.
GroupMeasure measure_and_mark_group(AppData& a, std::int32_t group);

// ---- the list panel's rules and renumbering ----

struct GroupButtons {
    bool first = false;
    bool previous = false;    // "grp -"
    bool move_down = false;   // "move group down"
    bool last = false;
    bool next = false;        // "grp +"
    bool move_up = false;     // "move group up"
    bool undo = false;
    bool redo = false;
    bool operator==(const GroupButtons&) const = default;
};
inline constexpr std::int32_t kGroupButtonLimit = 50;
GroupButtons group_buttons(std::int32_t current_group, std::int32_t undo_depth, std::int32_t redo_depth);

// Exchanges the numbers g and g - 1 (down) or g + 1 (up) on every element and follows the group. Nothing
// (false) at the limits: g <= 0 down, g >= next_free - 1 up. Records nothing.
bool move_group_down(AppData& a);
bool move_group_up(AppData& a, std::int32_t next_free);

// The lowest-indexed key of the current group; 0 when the group has no key.
std::int32_t first_key_of_group(const AppData& a);

// Every member of the current group into the same slot of the scratch document, and back again over
// every element that carries the current group number.
void save_group_members(const AppData& a, AppData& scratch);
void restore_group_members(AppData& a, const AppData& scratch);

// ---- delete ----

// What removes the current element of a kind with its own undo step (the element pages' delete).
class GroupMemberRemover {
public:
    virtual ~GroupMemberRemover() = default;
    virtual void remove_current_window() = 0;
    virtual void remove_current_object() = 0;
    virtual void remove_current_key() = 0;
};

// Windows, then objects, then keys, each table scanned from its last element down; every member is
// made current and removed. Then one compound step (delete) closes the removals, and the current group moves
// on to g + 1 when g < next_free - 1. Returns the number of removal steps recorded.
std::int32_t delete_group(AppData& a, UndoStore* undo, GroupMemberRemover& remover, std::int32_t next_free);

// ---- copy and paste ----

// The current group as record lines, each followed by "\n": windows; each object followed by the set-up
// records it owns; each key followed by its commands and its actions.
std::string group_copy_text(const AppData& a);

// Lines of a clipboard text into the scratch tables from index 0 (their counts become the lines taken);
// a line with an unknown prefix, or beyond its table's slots, is skipped. The last line may lack "\n".
void parse_group_text(AppData& scratch, std::string_view text);
// Bounding box of the scratch windows, objects and keys, minimum started at the working document's size.
ElementBox pasted_bounds(const AppData& scratch, const AppData& a);
// Where the box's top left lands: centred in the client area (0 on an axis the box does not fit), or the
// right-click point.
EditPoint paste_origin(const ElementBox& box, bool centred, std::int32_t client_width, std::int32_t client_height,
                       EditPoint right_click);

struct PasteCounts {
    std::int32_t windows = 0;
    std::int32_t objects = 0;
    std::int32_t keys = 0;
    std::int32_t commands = 0;
    std::int32_t actions = 0;
    std::int32_t setups = 0;
    bool operator==(const PasteCounts&) const = default;
};

// Appends the scratch elements to the working document as group `group` (moved by origin - box unless
// keep_positions), each key and object with a fresh identity, and the commands and actions of appended
// keys and the set-up records of appended objects with the identities remapped; one insert step each
// (set-up records none). Full tables take nothing more. The current group becomes `group`.
PasteCounts paste_scratch_group(AppData& a, AppData& scratch, UndoStore* undo, std::int32_t group,
                                bool keep_positions, EditPoint origin, const ElementBox& box);

// ---- the operations ----

enum class GroupOperation : std::int32_t {
    Move = 0,
    Resize = 1,
    AlignX = 2,
    AlignY = 3,
    AlignWidth = 4,
    AlignHeight = 5,
    SortVertical = 6,
    SortHorizontal = 7,
    TextZoomUp = 8,
    TextZoomDown = 9,
    FieldColour = 10,
    TextColour = 11,
    AltFieldColour = 12,
    AltTextColour = 13,
    KeyMode = 14,
    KeyAltMode = 15,
    KeyText = 16,
    KeyAltText = 17,
};
inline constexpr std::int32_t kGroupOperationCount = 18;

// What the group page keeps for the operations between calls.
struct GroupValues {
    std::int32_t sort_line_start = 0;
    std::int32_t sort_x_offset = 0;
    std::int32_t sort_y_offset = 0;
    std::int32_t sort_count = 0;
    std::uint32_t colour = 0;          // 0x00BBGGRR
    std::uint32_t mode_word = 0;       // KeyModeBits
    std::uint32_t text_mode_word = 0;  // only its KeyTextKind bits are used
    char text[kTextFieldSize] = {};
};

// The KeyTextKind bits of a key mode word.
inline constexpr std::uint32_t kKeyTextKindMask = 0x01522180u;

// "group key mode": the key keeps its text kind, the rest comes from the group's word.
constexpr std::uint32_t merge_key_mode(std::uint32_t old_word, std::uint32_t group_word) {
    return (old_word & kKeyTextKindMask) | (group_word & ~kKeyTextKindMask);
}
// "group text mode": only the text kind comes from the group's word.
constexpr std::uint32_t merge_text_kind(std::uint32_t old_word, std::uint32_t group_word) {
    return (old_word & ~kKeyTextKindMask) | (group_word & kKeyTextKindMask);
}
// The zoom (bits 0 to 8) one step up or down, held at 0..511; the style bits stay.
std::uint32_t step_text_zoom(std::uint32_t word, int step);

// Lines up one element type's members (table order, the first stays): rows from left to right (across)
// or columns from top to bottom. Keys share the row's y (column's x) and a line holds `count` keys (one
// when count <= 1); windows and objects keep their own y (x) shifted by the line's offset and a line
// holds count + 1 (one when count < 0). line_start receives the x (y) at which each line begins.
std::vector<ElementBox> sort_members(const std::vector<ElementBox>& members, bool keys, bool across,
                                     std::int32_t x_offset, std::int32_t y_offset, std::int32_t count,
                                     std::int32_t* line_start = nullptr);

// One operation on every member of the current group with its undo unit. Returns the element steps
// recorded (0 for an empty group, an unknown code, or a code that changes no member present).
std::int32_t apply_group_operation(AppData& a, UndoStore* undo, GroupValues& values, std::int32_t op,
                                   std::int32_t arg_a, std::int32_t arg_b);

}  // namespace zov
