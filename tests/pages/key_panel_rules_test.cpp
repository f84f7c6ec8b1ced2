// The key properties panel's display-free rules: the typed text zoom, the typed index and the
// show-alternate-look flag around the openers.
#include <gtest/gtest.h>

#include <vector>

#include "pages/KeyPanelRules.h"

namespace zov {
namespace {

TEST(KeyPanelRules, TypedTextZoomWritesBits0To8Only) {
    struct Case {
        std::uint32_t word;
        std::int32_t typed;
        std::uint32_t expected;
    };
    const std::vector<Case> cases = {
        {0x40C, 20, 0x414},         // zoom 12 bold -> zoom 20 still bold
        {0x40C, 600, 0x5FF},        // held to 511: bold stays, alternate font does not flip on
        {0xE0C, -3, 0xE00},         // held to 0: the style bits stay
        {0xFFFFF000, 511, 0xFFFFF1FF},
        {0x208, 0, 0x200},
    };
    for (const Case& c : cases) EXPECT_EQ(typed_text_zoom(c.word, c.typed), c.expected) << c.typed;
}

TEST(KeyPanelRules, TypedIndexHeldToTheList) {
    EXPECT_EQ(typed_key_index(0, 5), 0);
    EXPECT_EQ(typed_key_index(3, 5), 3);
    EXPECT_EQ(typed_key_index(9, 5), 5);
    EXPECT_EQ(typed_key_index(-2, 5), 0);
    EXPECT_EQ(typed_key_index(4, 0), 0);
}

TEST(KeyPanelRules, AlternateLookAroundTheOpeners) {
    struct Case {
        AltLookOpener opener;
        bool before;
        std::optional<bool> while_open;
        std::optional<bool> after;
    };
    const std::vector<Case> cases = {
        {AltLookOpener::AltMode, false, true, false},
        {AltLookOpener::AltMode, true, true, true},
        {AltLookOpener::AltText, false, true, false},
        {AltLookOpener::Mode, true, false, true},
        {AltLookOpener::Mode, false, false, false},
        {AltLookOpener::AltFieldColour, true, true, false},
        {AltLookOpener::AltTextColour, false, true, false},
        {AltLookOpener::Other, true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const AltLookSteps s = alt_look_steps(c.opener, c.before);
        EXPECT_EQ(s.while_open, c.while_open) << static_cast<int>(c.opener) << " " << c.before;
        EXPECT_EQ(s.after, c.after) << static_cast<int>(c.opener) << " " << c.before;
    }
}

}  // namespace
}  // namespace zov
