// What the window, key and object mode dialogs decide, without a display: which boxes show on, which
// are greyed for an object's kind, and the mode word rebuilt from all boxes after each click, by the
// rules of ModeBits.h (exclusive pairs, "activate terminal", "refresh window", the frame-width field).
// Bits no box owns pass through, except the background bits that "activate terminal" clears.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zov {

enum class ModeDialogKind { Window, Key, Object };

// One box of a mode dialog, in the order the word is rebuilt from the boxes.
struct ModeBoxDesc {
    std::string_view label;
    std::uint32_t mask;
};

// Where a box sits in the dialog's grid of two columns: its index in the reading order, or -1 for an
// empty cell; the last row holds the frame-width label and spin.
struct ModeGridCell {
    int box;
};

struct ModeDialogDesc {
    ModeDialogKind kind;
    std::span<const ModeBoxDesc> boxes;            // reading order
    std::span<const ModeGridCell> grid;            // row by row, two cells a row, without the spin row
    std::string_view frame_width_label;
    int box_id;                                    // all boxes share it
    int spin_id;
};

const ModeDialogDesc& mode_dialog_desc(ModeDialogKind kind);

class ModeDialogModel {
public:
    explicit ModeDialogModel(ModeDialogKind kind);

    // Stores the word and shows it; a window word with "activate terminal" gains bit 5. For objects,
    // greys the boxes (and the spin) that do not apply to the kind; greying is never undone.
    void set_mode(std::uint32_t word, std::int32_t object_kind = 0);

    // A click on the box at index (reading order): the box takes the state, then the word is rebuilt
    // from all boxes, which may switch the partner of an exclusive pair off.
    std::uint32_t click(int index, bool on);
    // The spin moved: the frame-width field takes the value (held to 0..15).
    std::uint32_t set_frame_width(int value);

    std::uint32_t mode() const { return word_; }
    const ModeDialogDesc& desc() const { return desc_; }
    int box_count() const { return static_cast<int>(desc_.boxes.size()); }
    bool box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    bool box_enabled(int index) const { return enabled_[static_cast<std::size_t>(index)]; }
    // The box with this label, or -1.
    int find(std::string_view label) const;
    int frame_width() const;
    bool frame_width_enabled() const { return spin_enabled_; }

private:
    void rebuild();

    const ModeDialogDesc& desc_;
    std::uint32_t word_ = 0;
    std::vector<bool> boxes_;
    std::vector<bool> enabled_;
    bool spin_enabled_ = true;
};

}  // namespace zov
