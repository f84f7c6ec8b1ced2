// The check boxes that choose an action's codes on the action properties panel: their fixed window
// ids, labels, values and places in the panel's grids, with the two rules the panel needs: the value a
// clicked box stores and the box a stored value ticks. Display-free.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "document/Codes.h"

namespace zov {

// Which field a box group sets: action 1, action 2 or the rotation code.
enum class ActionField { Action1, Action2, Rotation };

struct ActionCodeBox {
    int id;
    std::uint32_t value;
    std::string_view label;
    int row;     // place in the page's three-column grid, from 0; the rotation boxes stand in one column
    int column;
};

inline constexpr int kAction1FirstId = 2130;
inline constexpr int kAction2FirstId = 2144;
inline constexpr int kRotationFirstId = 2158;

inline constexpr std::array<ActionCodeBox, 14> kAction1Boxes{{
    {2130, ActionCode::kNone, "no action", 0, 0},
    {2131, ActionCode::kOnBit, "on bit", 1, 0},
    {2132, ActionCode::kLessValue, "less value", 2, 0},
    {2133, ActionCode::kEqualValue, "equal value", 3, 0},
    {2134, ActionCode::kGreaterValue, "greater value", 4, 0},
    {2135, ActionCode::kUpdate, "update", 5, 0},
    {2136, ActionCode::kXPosition, "h position", 0, 1},
    {2137, ActionCode::kXWidth, "h width", 1, 1},
    {2138, ActionCode::kYPosition, "v position", 2, 1},
    {2139, ActionCode::kYHeight, "v height", 3, 1},
    {2140, ActionCode::kTextBright, "text bright", 4, 1},
    {2141, ActionCode::kFieldBright, "field bright", 5, 1},
    {2142, ActionCode::kWidthPercent, "%", 1, 2},
    {2143, ActionCode::kHeightPercent, "%", 3, 2},
}};

inline constexpr std::array<ActionCodeBox, 14> kAction2Boxes{{
    {2144, ActionCode::kNone, "no action", 0, 0},
    {2145, ActionCode::kOnBit, "on bit", 1, 0},
    {2146, ActionCode::kLessValue, "less value", 2, 0},
    {2147, ActionCode::kEqualValue, "equal value", 3, 0},
    {2148, ActionCode::kGreaterValue, "greater value", 4, 0},
    {2149, ActionCode::kXPosition, "h position", 0, 1},
    {2150, ActionCode::kXWidth, "h width", 1, 1},
    {2151, ActionCode::kYPosition, "v position", 2, 1},
    {2152, ActionCode::kYHeight, "v height", 3, 1},
    {2153, ActionCode::kTextBright, "text bright", 4, 1},
    {2154, ActionCode::kFieldBright, "field bright", 5, 1},
    {2155, ActionCode::kWidthPercent, "%", 1, 2},
    {2156, ActionCode::kHeightPercent, "%", 3, 2},
    {2157, ActionCode::kFieldColour, "field color", 5, 0},
}};

inline constexpr std::array<ActionCodeBox, 2> kRotationBoxes{{
    {2158, 0, "no action", 0, 0},
    {2159, kActionRotate, "rotate", 1, 0},
}};

// The boxes of one field.
const ActionCodeBox* action_boxes_begin(ActionField field);
const ActionCodeBox* action_boxes_end(ActionField field);

// The value a click on the box with this id stores: the box's value when the id is one of the field's
// boxes, else 0 (also for the field's own "no action" box). Checked or unchecked does not matter.
std::uint32_t action_code_of_box(ActionField field, int id);

// The id of the box that shows a stored value ticked; none for a value the field offers no box for.
std::optional<int> box_of_action_code(ActionField field, std::uint32_t value);

}  // namespace zov
