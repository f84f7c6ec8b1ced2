// The command properties panel's rules without a display: field texts (widths, signs, a float
// parameter's bits, which field shows which), the kind indicators, the one ticked event-type box, the
// trigger a click gives and how it replaces the old one, "external"'s kind change, and which record
// the panel shows and may edit at each index.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

#include "commands/CommandPanelRules.h"
#include "document/AppData.h"
#include "document/Text.h"

namespace zov {
namespace {

TEST(CommandPanelRules, FieldTexts) {
    CommandRecord fresh{};
    const CommandFieldTexts f = command_field_texts(fresh, 0);
    EXPECT_EQ(f.index, "0");
    EXPECT_EQ(f.mode, "0000000") << "a new command's mode shows seven zeros";
    EXPECT_EQ(f.code, "000000");

    CommandRecord r{};
    set_name(r.name, "Pumpe \xfc" "ber");
    r.key_code = 0x1234;
    r.code_word = 0x42100021;
    set_field_text(r.text, "setbit (12,3)");
    set_field_text(r.file, "sub.nsub");
    r.p1 = 12;
    r.p2 = 0xFFFFFFFF;
    r.p3 = std::bit_cast<std::uint32_t>(1.5f);
    r.p4 = 0x80000000;
    const CommandFieldTexts t = command_field_texts(r, 17);
    EXPECT_EQ(t.index, "17");
    EXPECT_EQ(t.name, "Pumpe \xfc" "ber");
    EXPECT_EQ(t.code, "001234");
    EXPECT_EQ(t.mode, "42100021");  // more than seven digits when the word needs them
    EXPECT_EQ(t.text, "sub.nsub") << "the text field shows the file field";
    EXPECT_EQ(t.com, "setbit (12,3)") << "the com field shows the text field";
    EXPECT_EQ(t.para, (std::array<std::string, 4>{"12", "-1", "1069547520", "-2147483648"}));

    r.key_code = 0xABCDEF12;
    r.code_word = 0x0000000F;
    EXPECT_EQ(command_field_texts(r, 1).code, "abcdef12");
    EXPECT_EQ(command_field_texts(r, 1).mode, "000000f");
}

TEST(CommandPanelRules, KindIndicatorsFollowTheirBits) {
    struct Case {
        std::uint32_t word;
        std::array<bool, 4> ticks;  // system, external, internal, condition
    };
    const std::vector<Case> cases = {
        {0x00000000, {false, false, false, false}}, {0x01000005, {true, false, false, false}},
        {0x04100000, {false, true, false, false}},  {0x02400021, {false, false, true, false}},
        {0x08000003, {false, false, false, true}},  {0x0A000000, {false, false, true, true}},
        {0xF0FFFFFF, {false, false, false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(command_kind_ticks(c.word), c.ticks) << std::hex << c.word;
}

TEST(CommandPanelRules, OneBoxShowsTheTriggerAndNoneForSeveralBits) {
    struct Case {
        std::uint32_t word;
        int box;
    };
    const std::vector<Case> cases = {
        {0x02000005, 2160}, {0x02100005, 2161}, {0x0F200000, 2162}, {0x0040FFFF, 2163},
        {0x11000005, 2164}, {0x28000000, 2165}, {0x4400000A, 2166},
        {0x10100000, 0},  // "key down" and "at start"
        {0x00300000, 0},  {0x70000000, 0}, {0x70700000, 0},
        {0x8F8FFFFF, 2160},  // every bit but the triggers
    };
    for (const Case& c : cases) EXPECT_EQ(ticked_event_box(c.word), c.box) << std::hex << c.word;
}

TEST(CommandPanelRules, AClickedBoxReplacesEveryTriggerBitAndKeepsTheRest) {
    struct Case {
        std::uint32_t word;
        int clicked;
        std::uint32_t after;
    };
    const std::vector<Case> cases = {
        {0x02100005, 2162, 0x02200005},  // "key up" on "key down": kind and number kept
        {0x02100005, 2160, 0x02000005},  // "disable" clears the trigger
        {0x10100000, 2163, 0x00400000},  // several bits: all replaced by the one chosen
        {0x01000004, 2164, 0x11000004},
        {0x08000002, 2165, 0x28000002},
        {0x04000000, 2166, 0x44000000},
        {0x02100005, 2161, 0x02100005},  // the ticked box gives the same word
        {0xFFFFFFFF, 2161, 0x8F9FFFFF},
        {0x02100005, 2159, 0x02000005},  // an id outside the boxes gives "disable"
        {0x02100005, 2167, 0x02000005},
    };
    for (const Case& c : cases) {
        const std::uint32_t after = with_trigger(c.word, trigger_of_event_box(c.clicked));
        EXPECT_EQ(after, c.after) << std::hex << c.word << " " << std::dec << c.clicked;
        if (c.clicked >= 2160 && c.clicked <= 2166) {
            EXPECT_EQ(ticked_event_box(after), c.clicked) << "the clicked box is the ticked one";
        }
    }
}

TEST(CommandPanelRules, ExternalReplacesEveryKindBit) {
    EXPECT_EQ(with_external_kind(0x01100003), 0x04100003u);
    EXPECT_EQ(with_external_kind(0x0F000000), 0x04000000u);
    EXPECT_EQ(with_external_kind(0xF0FFFFFF), 0xF4FFFFFFu);
}

TEST(CommandPanelRules, WhichRecordThePanelShowsAndEdits) {
    auto doc = std::make_unique<AppData>();
    for (std::size_t i = 0; i < doc->commands.size(); ++i) doc->commands[i].p1 = static_cast<std::uint32_t>(i + 1);
    struct Case {
        int count;
        int current;
        bool editable;
        std::uint32_t p1;  // which slot: its index + 1; 0 for the empty record
    };
    const std::vector<Case> cases = {
        {0, 0, true, 1},          // an empty list: slot 0, usable
        {3, 1, true, 2},
        {3, 3, true, 4},
        {3, 4, false, 0},         // one past the end: a key without commands
        {3, 0, false, 0},
        {kMaxCommands, kMaxCommands + 1, false, 0},  // the copy buffer's slot
        {3, -1, false, 0},
        {kMaxCommands + 10, kMaxCommands + 5, false, 0},  // a count from a damaged file
    };
    for (const Case& c : cases) {
        doc->command_count = c.count;
        doc->current_command = c.current;
        const CommandPanelTarget t = command_panel_target(*doc);
        EXPECT_EQ(t.editable, c.editable) << c.count << " " << c.current;
        ASSERT_NE(t.record, nullptr);
        EXPECT_EQ(t.record->p1, c.p1) << c.count << " " << c.current;
    }
}

}  // namespace
}  // namespace zov
