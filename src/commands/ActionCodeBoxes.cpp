/*
 * Looks up an action field's check boxes in both directions, from box id to code and from code to
 * box id. Both searches walk the table range that action_boxes_begin and action_boxes_end give for
 * the field, so the two must name the same table.
 */
#include "commands/ActionCodeBoxes.h"

#include <algorithm>

namespace zov {

const ActionCodeBox* action_boxes_begin(ActionField field) {
    switch (field) {
    case ActionField::Action1: return kAction1Boxes.data();
    case ActionField::Action2: return kAction2Boxes.data();
    case ActionField::Rotation: return kRotationBoxes.data();
    }
    // An out-of-enum field gives null at both ends, an empty range in which the searches find
    // nothing.
    return nullptr;
}

const ActionCodeBox* action_boxes_end(ActionField field) {
    switch (field) {
    case ActionField::Action1: return kAction1Boxes.data() + kAction1Boxes.size();
    case ActionField::Action2: return kAction2Boxes.data() + kAction2Boxes.size();
    case ActionField::Rotation: return kRotationBoxes.data() + kRotationBoxes.size();
    }
    return nullptr;
}

std::uint32_t action_code_of_box(ActionField field, int id) {
    const auto* end = action_boxes_end(field);
    const auto* box = std::find_if(action_boxes_begin(field), end, [id](const ActionCodeBox& b) { return b.id == id; });
    return box == end ? 0 : box->value;
}

std::optional<int> box_of_action_code(ActionField field, std::uint32_t value) {
    const auto* end = action_boxes_end(field);
    const auto* box =
        std::find_if(action_boxes_begin(field), end, [value](const ActionCodeBox& b) { return b.value == value; });
    // An empty result keeps "no box" apart from real ids.
    if (box == end) return std::nullopt;
    return box->id;
}

}  // namespace zov
