// The object properties panel's rules without a display: the values dialog's title for every kind
// word, the kind box's entry (none for a kind the list does not hold) and the typed index held to the
// object list.
#include <gtest/gtest.h>

#include "pages/ObjPanelRules.h"

namespace zov {
namespace {

TEST(ObjPanelRules, ValuesTitleByKind) {
    const struct {
        std::int32_t kind;
        std::string_view title;
    } rows[] = {
        {0, "no values to set"},         {1, "set round inst values"}, {2, "set round inst values"},
        {3, "set instrument values"},    {4, "set instrument values"}, {5, "set slider values"},
        {6, "set slider values"},        {7, "set diagram values"},    {8, "set diagram values"},
        {9, "set scope values"},         {10, "set scope values"},     {11, "set bar values"},
        {12, "set bar values"},          {13, "set display values"},   {14, "no values to set"},
        {-1, "no values to set"},        {255, "no values to set"},
        // Only the low byte names a kind, for the painters as for the panel.
        {0x105, "set slider values"},
    };
    for (const auto& r : rows) EXPECT_EQ(values_title(r.kind), r.title) << r.kind;
}

TEST(ObjPanelRules, KindBoxEntry) {
    const struct {
        std::int32_t kind;
        int position;
    } rows[] = {{0, 0}, {5, 5}, {13, 13}, {14, -1}, {-1, -1}, {200, -1}, {0x10D, 13}};
    for (const auto& r : rows) EXPECT_EQ(kind_box_position(r.kind), r.position) << r.kind;
}

TEST(ObjPanelRules, TypedIndexIsHeldToTheList) {
    const struct {
        std::int32_t typed;
        std::int32_t count;
        std::int32_t expected;
    } rows[] = {{3, 9, 3}, {0, 9, 0}, {10, 9, 9}, {-4, 9, 0}, {5, 0, 0}, {5, -2, 0}, {150, 500, 99}};
    for (const auto& r : rows) EXPECT_EQ(typed_object_index(r.typed, r.count), r.expected) << r.typed << " " << r.count;
}

}  // namespace
}  // namespace zov
