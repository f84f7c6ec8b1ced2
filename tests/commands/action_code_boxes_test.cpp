// The action code boxes: what a click stores, which box a stored value ticks, and the table's ids
// and grid places.
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "commands/ActionCodeBoxes.h"

namespace zov {
namespace {

TEST(ActionCodeBoxes, ClickStores) {
    struct Case {
        ActionField field;
        int id;
        std::uint32_t stored;
    };
    const Case cases[] = {
        {ActionField::Action1, 2135, 2048},   // "update"
        {ActionField::Action2, 2156, 8192},   // the second "%" on page 2
        {ActionField::Action1, 2142, 4096},
        {ActionField::Action1, 2131, 1},
        {ActionField::Action1, 2140, 16},     // "text bright" sits after the v boxes
        {ActionField::Action2, 2153, 16},
        {ActionField::Action2, 2157, 16384},  // "field color"
        {ActionField::Action1, 2134, 8},
        {ActionField::Action2, 2148, 8},
        {ActionField::Action1, 2130, 0},
        {ActionField::Action1, 2157, 0},      // another page's box
        {ActionField::Action2, 2135, 0},
        {ActionField::Rotation, 2159, 1024},
        {ActionField::Rotation, 2158, 0},
        {ActionField::Rotation, 2131, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(action_code_of_box(c.field, c.id), c.stored) << c.id;
}

TEST(ActionCodeBoxes, StoredValueTicks) {
    struct Case {
        ActionField field;
        std::uint32_t value;
        std::optional<int> box;
    };
    const Case cases[] = {
        {ActionField::Action1, 16384, std::nullopt},  // only offered on page 2
        {ActionField::Action2, 2048, std::nullopt},   // only offered on page 1
        {ActionField::Action1, 2048, 2135},
        {ActionField::Action2, 16384, 2157},
        {ActionField::Action1, 0, 2130},
        {ActionField::Action2, 0, 2144},
        {ActionField::Action1, 1, 2131},
        {ActionField::Action2, 512, 2154},
        {ActionField::Action1, 3, std::nullopt},      // never a combination
        {ActionField::Action2, 1024, std::nullopt},
        {ActionField::Rotation, 1024, 2159},
        {ActionField::Rotation, 0, 2158},
        {ActionField::Rotation, 1, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(box_of_action_code(c.field, c.value), c.box) << c.value;
}

TEST(ActionCodeBoxes, EachFieldHasItsOwnIdRangeAndOneBoxPerValueAndCell) {
    struct Group {
        ActionField field;
        int first;
        int count;
        int rows;
        int columns;
    };
    for (const Group& g : {Group{ActionField::Action1, 2130, 14, 6, 3}, Group{ActionField::Action2, 2144, 14, 6, 3},
                           Group{ActionField::Rotation, 2158, 2, 2, 1}}) {
        std::set<int> ids;
        std::set<std::uint32_t> values;
        std::set<std::pair<int, int>> cells;
        for (const auto* b = action_boxes_begin(g.field); b != action_boxes_end(g.field); ++b) {
            ids.insert(b->id);
            values.insert(b->value);
            cells.insert({b->row, b->column});
            EXPECT_LT(b->row, g.rows);
            EXPECT_LT(b->column, g.columns);
            // Each box ticks again after its own click: the group works as radio buttons.
            EXPECT_EQ(box_of_action_code(g.field, action_code_of_box(g.field, b->id)), b->id);
        }
        EXPECT_EQ(static_cast<int>(ids.size()), g.count);
        EXPECT_EQ(*ids.begin(), g.first);
        EXPECT_EQ(*ids.rbegin(), g.first + g.count - 1);
        EXPECT_EQ(static_cast<int>(values.size()), g.count);
        EXPECT_EQ(static_cast<int>(cells.size()), g.count);
    }
}

}  // namespace
}  // namespace zov
