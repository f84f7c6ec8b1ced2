// Keys in a run as tables of cases: the strict hit test, the kind of key, and every action effect on
// the copy of a key, with the lightness change checked against the toolkit's own.
#include "engine/KeyRules.h"
#include "engine/run_fakes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>

#include <wx/colour.h>

namespace zov {
namespace {

using namespace test;

// Starting point for the expected results below: left edge 100, top edge 200, 60 wide, 40 high.
// The normal colours, text and mode all differ from their alternates, so the pressed look can be
// told from an unchanged key.
KeyRecord sample_key() {
    KeyRecord k{};
    set_name(k.name, "k");
    k.x = 100;
    k.y = 200;
    k.width = 60;
    k.height = 40;
    k.key_code = 0x55;
    k.field_colour = 0x00102030;
    k.alternate_field_colour = 0x000000FF;
    k.text_colour = 0x00404040;
    k.alternate_text_colour = 0x00FFFFFF;
    k.mode = KeyModeBits::kActivatePick;
    k.alternate_mode = KeyModeBits::kActivatePick | KeyModeBits::kShadow;
    set_field_text(k.text, "normal");
    set_field_text(k.alternate_text, "pressed");
    return k;
}

// Compares with the alternate values of sample_key written out as constants, so it suits copies of
// that key alone. A partial swap counts as not pressed.
bool shows_pressed_look(const KeyRecord& k) {
    return k.field_colour == 0x000000FF && k.text_colour == 0x00FFFFFF && std::strcmp(k.text, "pressed") == 0 &&
           k.mode == (KeyModeBits::kActivatePick | KeyModeBits::kShadow);
}

TEST(KeyRules, HitTestIsStrictAndTheLowestIndexWins) {
    auto doc = std::make_unique<AppData>();
    add_key(*doc, "low", 10, 10, 50, 30, 1);
    // The first key spans x 10 to 60 and y 10 to 40, this one x 30 to 80 and y 20 to 50.
    add_key(*doc, "over", 30, 20, 50, 30, 2, 0, 7);  // drawn above, but found second
    struct Case {
        int x, y, found;
    } const cases[] = {
        {11, 11, 1}, {10, 20, 0}, {20, 10, 0}, {60, 20, 0}, {59, 39, 1}, {59, 40, 2},
        {40, 25, 1}, {70, 45, 2}, {80, 25, 0}, {0, 0, 0},   {-5, -5, 0},
    };
    // Edges belong to no key: (59, 39) hits key 1, (59, 40) lies on its bottom edge and falls to
    // key 2, and (60, 20) lies on an edge of both and finds none. At (40, 25) both match and the
    // lower index wins. Results count from 1; 0 means no key.
    for (const Case& c : cases) EXPECT_EQ(key_at(*doc, c.x, c.y), c.found) << c.x << "," << c.y;

    doc->key_count = 100000;  // a count from a damaged file stays inside the table
    EXPECT_EQ(key_at(*doc, 11, 11), 1);
}

TEST(KeyRules, ActionsFindTheirKeyAlsoWhilePressed) {
    auto doc = std::make_unique<AppData>();
    add_key(*doc, "first", 0, 0, 10, 10, 0x2A);
    add_key(*doc, "pressed", 20, 0, 10, 10, 0x2A | KeyCode::kPressed);  // a later match wins, run state or not
    add_key(*doc, "other", 40, 0, 10, 10, 0x2B);
    struct Case {
        std::uint32_t code;
        int found;
    } const cases[] = {{0x2A, 2}, {0x1000002A, 2}, {0x2B, 3}, {0x2C, 0}, {0, 0}};
    // The last match wins, the reverse of the hit test: 0x2A fits keys 1 and 2 and gives 2.
    // 0x1000002A gives 2 as well, so that high bit takes no part in the comparison.
    for (const Case& c : cases) EXPECT_EQ(action_key(*doc, c.code), c.found) << std::hex << c.code;

    doc->key_count = 100000;  // a count from a damaged file stays inside the table
    EXPECT_EQ(action_key(*doc, 0x2B), 3);
}

TEST(KeyRules, BehaviourByModeBits) {
    EXPECT_EQ(key_behaviour(KeyModeBits::kButtonClick), KeyBehaviour::PushButton);
    // With both bits set, the click bit decides.
    EXPECT_EQ(key_behaviour(KeyModeBits::kButtonClick | KeyModeBits::kButtonSwitch), KeyBehaviour::PushButton);
    EXPECT_EQ(key_behaviour(KeyModeBits::kButtonSwitch), KeyBehaviour::Switch);
    EXPECT_EQ(key_behaviour(KeyModeBits::kActivatePick), KeyBehaviour::Plain);
}

TEST(KeyRules, LightnessChangeIsTheToolkits) {
    const std::uint32_t colours[] = {0x00000000, 0x00FFFFFF, 0x00102030, 0x00C08040, 0x007F7F7F, 0x000000FF};
    for (std::uint32_t colour : colours) {
        // The toolkit's scale runs from 0, black, through 100, unchanged, to 200, white. The loop
        // goes 20 past both ends to check the limiting too.
        for (int l = -20; l <= 220; ++l) {
            // Colours keep red in the lowest byte, then green, then blue, and the result is packed
            // in the same order.
            unsigned char r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
            wxColour::ChangeLightness(&r, &g, &b, l);
            const std::uint32_t expected = r | (g << 8) | (b << 16);
            ASSERT_EQ(change_lightness(colour, l), expected) << std::hex << colour << std::dec << " at " << l;
        }
    }
    // These values do not fit the toolkit's int parameter, so the expected results are written
    // out: limited to black and to white.
    EXPECT_EQ(change_lightness(0x00102030, INT64_MIN / 2), 0u);
    EXPECT_EQ(change_lightness(0x00102030, INT64_MAX / 2), 0x00FFFFFFu);
}

// Each row applies one action to a new copy of the sample key. `v` is the variable's value and `c`
// the record's constant: a bit number, a value to compare with, or the upper limit of a movement,
// size or brightness.
TEST(KeyRules, EveryActionCodeOnTheCopy) {
    const KeyRecord stored = sample_key();
    struct Case {
        const char* what;
        std::uint32_t code;
        std::int32_t v, c;
        // Says whether the action stands second in its record; the field colour action takes
        // effect there and does nothing as the first.
        bool second;
        int x, y, width, height;
        bool pressed;
        std::uint32_t field, text;  // 0xFFFFFFFF: as stored
    };
    // Cannot be confused with a colour in this table, since those leave the top byte zero.
    const std::uint32_t same = 0xFFFFFFFF;
    // Movement uses the smaller of v and c: 500 with limit 20 moves x from 100 to 120, and -5
    // gives 95. A height of 25 percent turns 40 into 10 and puts y at 200 + 40 - 10 = 230. 33
    // percent of 60 is 19.8, cut to 19, and -33 gives -19. Bit number 35 acts as 35 - 32 = 3.
    // Brightness is 100 plus the limited value: 300 with limit 60 becomes 160.
    const Case cases[] = {
        {"none", ActionCode::kNone, 5, 5, false, 100, 200, 60, 40, false, same, same},
        {"update", ActionCode::kUpdate, 5, 5, false, 100, 200, 60, 40, false, same, same},
        {"unknown code", 3, 5, 5, false, 100, 200, 60, 40, false, same, same},
        {"bit set", ActionCode::kOnBit, 0x8, 3, false, 100, 200, 60, 40, true, same, same},
        {"bit clear", ActionCode::kOnBit, 0x8, 2, false, 100, 200, 60, 40, false, same, same},
        {"bit number masked", ActionCode::kOnBit, 0x8, 35, false, 100, 200, 60, 40, true, same, same},
        {"bit 31", ActionCode::kOnBit, INT32_MIN, 31, false, 100, 200, 60, 40, true, same, same},
        {"less", ActionCode::kLessValue, -3, -2, false, 100, 200, 60, 40, true, same, same},
        {"not less", ActionCode::kLessValue, -2, -2, false, 100, 200, 60, 40, false, same, same},
        {"equal", ActionCode::kEqualValue, 7, 7, false, 100, 200, 60, 40, true, same, same},
        {"not equal", ActionCode::kEqualValue, 7, 8, false, 100, 200, 60, 40, false, same, same},
        {"greater", ActionCode::kGreaterValue, 9, 8, false, 100, 200, 60, 40, true, same, same},
        {"greater signed", ActionCode::kGreaterValue, -1, 8, false, 100, 200, 60, 40, false, same, same},
        {"x by c", ActionCode::kXPosition, 500, 20, false, 120, 200, 60, 40, false, same, same},
        {"x by v", ActionCode::kXPosition, -5, 20, false, 95, 200, 60, 40, false, same, same},
        {"width", ActionCode::kXWidth, 10, 30, false, 100, 200, 70, 40, false, same, same},
        {"y up", ActionCode::kYPosition, 15, 30, false, 100, 185, 60, 40, false, same, same},
        {"grows up", ActionCode::kYHeight, 15, 30, false, 100, 185, 60, 55, false, same, same},
        {"width half", ActionCode::kWidthPercent, 50, 100, false, 100, 200, 30, 40, false, same, same},
        {"width over limit", ActionCode::kWidthPercent, 150, 100, false, 100, 200, 60, 40, false, same, same},
        {"width truncates", ActionCode::kWidthPercent, 33, 100, false, 100, 200, 19, 40, false, same, same},
        {"width negative", ActionCode::kWidthPercent, -33, 100, false, 100, 200, -19, 40, false, same, same},
        {"height quarter", ActionCode::kHeightPercent, 25, 100, false, 100, 230, 60, 10, false, same, same},
        {"height over limit", ActionCode::kHeightPercent, 101, 100, false, 100, 200, 60, 40, false, same, same},
        {"field colour 2nd", ActionCode::kFieldColour, 0x00ABCDEF, 0, true, 100, 200, 60, 40, false, 0x00ABCDEF, same},
        {"field colour 1st", ActionCode::kFieldColour, 0x00ABCDEF, 0, false, 100, 200, 60, 40, false, same, same},
        {"field darker", ActionCode::kFieldBright, -50, 0, false, 100, 200, 60, 40, false,
         change_lightness(stored.field_colour, 50), same},
        {"field brighter", ActionCode::kFieldBright, 300, 60, false, 100, 200, 60, 40, false,
         change_lightness(stored.field_colour, 160), same},
        {"text white", ActionCode::kTextBright, 100, 1000, false, 100, 200, 60, 40, false, same, 0x00FFFFFF},
        {"text black", ActionCode::kTextBright, INT32_MIN, 0, false, 100, 200, 60, 40, false, same, 0},
        {"x saturates", ActionCode::kXPosition, INT32_MAX, INT32_MAX, false, INT32_MAX, 200, 60, 40, false, same,
         same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyRecord copy = stored;
        apply_action_code(copy, stored, c.code, c.v, c.c, c.second);
        EXPECT_EQ(copy.x, c.x);
        EXPECT_EQ(copy.y, c.y);
        EXPECT_EQ(copy.width, c.width);
        EXPECT_EQ(copy.height, c.height);
        EXPECT_EQ(shows_pressed_look(copy), c.pressed);
        if (!c.pressed) {
            EXPECT_EQ(copy.field_colour, c.field == same ? stored.field_colour : c.field);
            EXPECT_EQ(copy.text_colour, c.text == same ? stored.text_colour : c.text);
            // A brightness change must write the alternate colour as well, so the key keeps the
            // new shade in either look; the plain field colour action is left out of this check.
            if (c.field != same && c.code == ActionCode::kFieldBright) {
                EXPECT_EQ(copy.alternate_field_colour, copy.field_colour);
            }
            if (c.text != same) {
                EXPECT_EQ(copy.alternate_text_colour, copy.text_colour);
            }
        }
        EXPECT_EQ(copy.key_code, stored.key_code);
    }
}

class ActionLookTest : public ::testing::Test {
protected:
    ActionLookTest() : block(std::make_unique<SharedBlock>()) { std::memset(block.get(), 0, sizeof(SharedBlock)); }
    // Fields not set here, the rotation and its variable among them, stay 0, so a look rotates
    // only if the test asks for it.
    ActionRecord action(std::uint32_t a1, int var1, int val1, std::uint32_t a2, int var2, int val2) {
        ActionRecord a{};
        a.action1 = a1;
        a.variable1 = var1;
        a.value1 = val1;
        a.action2 = a2;
        a.variable2 = var2;
        a.value2 = val2;
        a.key_code = 0x55;
        return a;
    }
    std::unique_ptr<SharedBlock> block;
};

TEST_F(ActionLookTest, TheSecondActionWorksOnTheResultOfTheFirst) {
    const KeyRecord stored = sample_key();
    block->vars[10] = 30;
    block->vars[11] = 0x00123456;
    // Variable 10 holds 30: the first action adds 30, under its limit of 100, and the second adds
    // its limit of 5, so x goes from 100 to 130 and then to 135.
    ActionLook look = action_look(stored, action(ActionCode::kXPosition, 10, 100, ActionCode::kXPosition, 10, 5), *block);
    EXPECT_EQ(look.key.x, 135);
    EXPECT_FALSE(look.rotate);

    // Pressed look from the first, then the field colour from the second: the variable's colour wins.
    block->vars[12] = 1;
    // Bit 0 of the value 1 is set, so the first action brings the pressed look with field colour
    // 0x000000FF, which the second then replaces with variable 11.
    look = action_look(stored, action(ActionCode::kOnBit, 12, 0, ActionCode::kFieldColour, 11, 0), *block);
    EXPECT_EQ(look.key.field_colour, 0x00123456u);
    EXPECT_STREQ(look.key.text, "pressed");

    // Height in percent keeps the stored bottom edge even after the first action grew the key.
    block->vars[13] = 50;
    // The first action limits 50 to 20, giving y 180 and height 60. The second halves the height
    // to 30 and computes y from the stored height of 40, giving 190; the grown height would give
    // 210.
    look = action_look(stored, action(ActionCode::kYHeight, 13, 20, ActionCode::kHeightPercent, 13, 100), *block);
    EXPECT_EQ(look.key.height, 30);       // (40 + 20) * 50 / 100
    EXPECT_EQ(look.key.y, 180 + 40 - 30);  // y after the first action, plus stored height - new height
}

TEST_F(ActionLookTest, RotationTakesTheAngleFromVariableThree) {
    ActionRecord a = action(0, 0, 0, 0, 0, 0);
    a.rotation = kActionRotate;
    a.variable3 = 999;
    a.rotation_x = -4;
    a.rotation_y = 9;
    block->vars[999] = 135;
    const ActionLook look = action_look(sample_key(), a, *block);
    EXPECT_TRUE(look.rotate);
    EXPECT_EQ(look.angle, 135);
    EXPECT_EQ(look.dx, -4);
    EXPECT_EQ(look.dy, 9);

    a.rotation = 1;  // anything but 1024 draws unrotated
    EXPECT_FALSE(action_look(sample_key(), a, *block).rotate);
}

TEST_F(ActionLookTest, VariablesOutsideTheBlockAreIgnored) {
    const KeyRecord stored = sample_key();
    // One below the range, the first index past it, and both integer extremes.
    for (int bad : {-1, 1000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(bad);
        ActionRecord a = action(ActionCode::kXPosition, bad, 50, ActionCode::kFieldColour, bad, 0);
        a.rotation = kActionRotate;
        // All three variable slots get the bad index, so the two actions and the rotation each
        // have to refuse it.
        a.variable3 = bad;
        const ActionLook look = action_look(stored, a, *block);
        EXPECT_EQ(look.key.x, stored.x);
        EXPECT_EQ(look.key.field_colour, stored.field_colour);
        EXPECT_FALSE(look.rotate);
    }
    // The other action of the same record still acts.
    block->vars[0] = 7;
    // Index 5000 drops the first action alone; the second adds 7, under its limit of 9, and the
    // width goes from 60 to 67.
    const ActionLook look = action_look(stored, action(ActionCode::kXPosition, 5000, 1, ActionCode::kXWidth, 0, 9), *block);
    EXPECT_EQ(look.key.x, stored.x);
    EXPECT_EQ(look.key.width, stored.width + 7);
}

}  // namespace
}  // namespace zov
