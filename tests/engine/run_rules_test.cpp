// The run engine's small decisions, as tables of cases.
#include "engine/RunRules.h"
#include "engine/run_fakes.h"

#include <gtest/gtest.h>

#include <array>

#include <climits>
#include <cstring>
#include <memory>

namespace zov {
namespace {

using namespace test;

// Key codes are compared under the mask 0x3FFFF. 0x12345 | 0x40000 comes down to 0x12345 and
// matches, while 0x12344 differs in bit 0 and does not. The trigger has to match as well.
TEST(RunRules, CommandSelectionByTriggerAndLow18BitsOfTheKeyCode) {
    struct Case {
        std::uint32_t command_key;
        std::uint32_t code_word;
        std::uint32_t code;
        std::uint32_t trigger;
        bool selected;
    };
    const std::uint32_t press = fn(kIncrement, CommandTrigger::ON_PRESS);
    const Case cases[] = {
        {0x12345, press, 0x12345, CommandTrigger::ON_PRESS, true},
        {0x12345, press, 0x12345 | KeyCode::kPressed, CommandTrigger::ON_PRESS, true},  // run state ignored
        {0x12345, press, 0x12345 | 0x40000, CommandTrigger::ON_PRESS, true},            // bit 18 and above ignored
        {0x12345 | 0x0FFC0000, press, 0x12345, CommandTrigger::ON_PRESS, true},
        {0x12345, press, 0x12344, CommandTrigger::ON_PRESS, false},
        {0x12345, press, 0x12345, CommandTrigger::ON_RELEASE, false},  // other trigger
        {0x12345, fn(0, CommandTrigger::ON_ACTIVE), 0x12345, CommandTrigger::ON_ACTIVE, true},
        // Start, end and loop passes take every command of their trigger, whatever its key code.
        {0x777, fn(0, CommandTrigger::ON_START), 0, CommandTrigger::ON_START, true},
        {0x777, fn(0, CommandTrigger::ON_END), 0, CommandTrigger::ON_END, true},
        {0x777, fn(0, CommandTrigger::IN_LOOP), 0, CommandTrigger::IN_LOOP, true},
        {0, fn(0, CommandTrigger::IN_LOOP), 0, CommandTrigger::ON_START, false},
        {0, fn(0, CommandTrigger::UNUSED), 0, CommandTrigger::ON_START, false},  // no trigger: never runs
    };
    // The values are printed in hexadecimal on a failure, so that the row can be found in the
    // table.
    for (const Case& c : cases) {
        CommandRecord command{};
        command.key_code = c.command_key;
        command.code_word = c.code_word;
        EXPECT_EQ(command_selected(command, c.code, c.trigger), c.selected)
            << std::hex << c.command_key << " " << c.code_word << " " << c.code << " " << c.trigger;
    }
}

// A code word may carry several kind bits, and they are tested in a fixed order: internal and
// external each win over system, and system wins over condition. Low bits such as 7 and the
// trigger bits play no part, and a word without a kind bit gives 0.
TEST(RunRules, FirstKindBitDecides) {
    EXPECT_EQ(command_kind(CommandKind::INTERNAL | CommandKind::SYSTEM), CommandKind::INTERNAL);
    EXPECT_EQ(command_kind(CommandKind::EXTERNAL | CommandKind::CONDITION | CommandKind::SYSTEM), CommandKind::EXTERNAL);
    EXPECT_EQ(command_kind(CommandKind::SYSTEM | CommandKind::CONDITION), CommandKind::SYSTEM);
    EXPECT_EQ(command_kind(CommandKind::CONDITION | 7), CommandKind::CONDITION);
    EXPECT_EQ(command_kind(CommandTrigger::IN_LOOP | 5), 0u);
}

TEST(RunRules, Conditions) {
    auto block = std::make_unique<SharedBlock>();
    // With the block zeroed, variables that are not set below read 0.
    std::memset(block.get(), 0, sizeof(SharedBlock));
    block->vars[1] = 0x00000022;  // bits 1 and 5
    block->vars[2] = -7;
    block->vars[3] = -7;
    block->vars[4] = 100;
    // p1 is the index of a variable. p2 is a bit number, a plain value or the index of a second
    // variable, depending on the kind.
    struct Case {
        ConditionKind kind;
        std::int32_t p1, p2;
        bool result;
    };
    // Bit 37 becomes 37 AND 31 = 5, which is set in 0x22. The last row compares -7 with the 0 that
    // index 5000 reads, so it is false.
    const Case cases[] = {
        {ConditionKind::BitSet, 1, 5, true},      {ConditionKind::BitSet, 1, 4, false},
        {ConditionKind::BitSet, 1, 37, true},     // bit number AND 31
        {ConditionKind::BitReset, 1, 4, true},    {ConditionKind::BitReset, 1, 1, false},
        {ConditionKind::EqualValue, 2, -7, true}, {ConditionKind::EqualValue, 2, 7, false},
        {ConditionKind::NotEqualValue, 2, 7, true},
        {ConditionKind::LessValue, 2, 0, true},   // signed
        {ConditionKind::LessValue, 2, -7, false}, {ConditionKind::GreaterValue, 4, 99, true},
        {ConditionKind::GreaterValue, 2, -8, true},
        {ConditionKind::EqualReference, 2, 3, true}, {ConditionKind::NotEqualReference, 2, 3, false},
        {ConditionKind::LessReference, 2, 4, true},  {ConditionKind::GreaterReference, 4, 2, true},
        // An index outside the variables reads 0 and touches nothing.
        {ConditionKind::EqualValue, 1000, 0, true}, {ConditionKind::EqualValue, -1, 0, true},
        {ConditionKind::EqualReference, 2, 5000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(condition_true(*block, static_cast<std::uint32_t>(c.kind), c.p1, c.p2), c.result)
            << static_cast<int>(c.kind) << " " << c.p1 << " " << c.p2;
    // Kinds past the ten known ones are false. With both parameters 0 an equality test would be
    // true, so this also shows that an unknown kind does not end up as one.
    for (std::uint32_t kind = 10; kind < 16; ++kind) EXPECT_FALSE(condition_true(*block, kind, 0, 0)) << kind;

    // A positive skip count passes through, and a negative one becomes 0, so the result is never
    // below zero.
    EXPECT_EQ(condition_skip(2), 2);
    EXPECT_EQ(condition_skip(0), 0);
    EXPECT_EQ(condition_skip(-1), 0);
    EXPECT_EQ(condition_skip(INT_MIN), 0);
}

// Parameter 0 ends this process and clears no bit. Up to 32 and for negative values the low five
// bits choose one bit: 32 gives bit 0, -1 gives bit 31 and -32 gives bit 0. From 33 up, every bit
// but bit 0 is cleared.
TEST(RunRules, ExitProgrammOnTheMask) {
    struct Case {
        std::int32_t p1;
        bool this_process;
        std::uint32_t clear;
    };
    const Case cases[] = {
        {0, true, 0},           {5, false, 1u << 5},  {31, false, 1u << 31}, {32, false, 1u},
        {-1, false, 1u << 31},  {-32, false, 1u},     {33, false, ~1u},      {40, false, ~1u},
        {INT_MAX, false, ~1u},  {INT_MIN, false, 1u},
    };
    for (const Case& c : cases) {
        const ExitProgrammEffect e = exit_programm_effect(c.p1);
        EXPECT_EQ(e.this_process, c.this_process) << c.p1;
        EXPECT_EQ(e.clear_bits, c.clear) << c.p1;
    }
}

// Turns the wxString arguments into plain strings, so that they can be compared with the expected
// lists and printed on a failure.
std::vector<std::string> words(const std::vector<wxString>& argv) {
    std::vector<std::string> out;
    for (const auto& a : argv) out.push_back(narrow(a));
    return out;
}

TEST(RunRules, ProgramStartsAreArgumentVectors) {
    using V = std::vector<std::string>;
    // The program keeps its blanks; the parameter text gives one argument per word.
    EXPECT_EQ(words(external_command_argv("/opt/my progs/sine gen", "5  200", 3)), (V{"/opt/my progs/sine gen", "5", "200", "3"}));
    // An empty parameter text adds no empty argument, and -1 as the last parameter leaves out the
    // trailing number.
    EXPECT_EQ(words(external_command_argv("/bin/prog", "", -1)), (V{"/bin/prog"}));
    // Tabs and blanks at the ends make no empty words. The number is taken AND 31, so 37 arrives
    // as 5.
    EXPECT_EQ(words(external_command_argv("/bin/prog", " a\tb ", 37)), (V{"/bin/prog", "a", "b", "5"}));
    // Only white space splits the text: the semicolon stays inside its word and reaches the
    // program as an ordinary character.
    EXPECT_EQ(words(external_command_argv("/bin/prog", "x;rm -rf /", 0)), (V{"/bin/prog", "x;rm", "-rf", "/", "0"}));
    // The document name stays one argument in spite of its blank. The number goes through the same
    // AND 31, 35 giving 3, but here -1 is not left out and becomes 31.
    EXPECT_EQ(words(start_programm_argv("/usr/bin/zov_wxrun", "my plant.ndat", 35)),
              (V{"/usr/bin/zov_wxrun", "my plant.ndat", "-t3"}));
    EXPECT_EQ(words(start_programm_argv("/usr/bin/zov_wxrun", "a.ndat", -1)), (V{"/usr/bin/zov_wxrun", "a.ndat", "-t31"}));
}

// The low two bits of p2 choose the place: 1 takes over the frame's place and size, 2 shifts the
// frame's corner by p3 and p4, and 0 or 3 puts the window beside the frame at the start or at the
// last press otherwise. Bit 2 asks for a borderless window.
TEST(RunRules, StartPlacement) {
    const ScreenRect frame{100, 50, 400, 300};
    // The press point counts from the frame's corner: 100 + 7 and 50 + 9 give the expected 107 and
    // 59.
    const ScreenPoint down{7, 9};
    struct Case {
        std::int32_t p2, p3, p4;
        bool on_start;
        std::int32_t old_flags;
        WindowPlacement expected;
    };
    // Width and height share one number, the width in the upper 16 bits, and 0 stands for no size
    // given. Beside the frame means x = 100 + 400 + 30 = 530. Flag bit 0 is set or cleared anew
    // from p2, while bits 1 and 2 keep their old values. The last row adds without sign, so that
    // the sum wraps round instead of overflowing.
    const Case cases[] = {
        {1, 0, 0, false, 0, {100, 50, 400 * 65536 + 300, 0}},
        {1, 0, 0, true, 0x6, {100, 50, 400 * 65536 + 300, 0x6}},
        {2, 15, -5, false, 0, {115, 45, 0, 0}},
        {0, 0, 0, true, 0, {530, 50, 0, 0}},   // beside this window; no centring left over
        {3, 0, 0, true, 0, {530, 50, 0, 0}},
        {0, 0, 0, false, 0, {107, 59, 0, 0}},  // at the last press
        {4 | 1, 0, 0, false, 0x6, {100, 50, 400 * 65536 + 300, 0x7}},  // borderless; other flag bits stay
        {4 | 2, 1, 1, false, 0x1, {101, 51, 0, 0x1}},
        {2, 0, 0, false, 0x1, {100, 50, 0, 0x0}},
        {2, INT_MAX, 0, false, 0, {static_cast<std::int32_t>(100u + static_cast<std::uint32_t>(INT_MAX)), 50, 0, 0}},
    };
    for (const Case& c : cases) {
        const WindowPlacement p = start_placement(c.p2, c.p3, c.p4, c.on_start, frame, down, c.old_flags);
        EXPECT_EQ(p.x, c.expected.x) << c.p2 << " " << c.on_start;
        EXPECT_EQ(p.y, c.expected.y) << c.p2 << " " << c.on_start;
        EXPECT_EQ(p.size, c.expected.size) << c.p2 << " " << c.on_start;
        EXPECT_EQ(p.flags, c.expected.flags) << c.p2 << " " << c.on_start;
    }
}

// The file name goes into the text unchanged, and the line break and the blank before the question
// mark are part of the expected text.
TEST(RunRules, ErrorBoxText) {
    EXPECT_EQ(narrow(missing_file_message("menus/a.nsub")), "File menus/a.nsub nicht gefunden\nabbrechen oder weitermachen ?");
    EXPECT_EQ(narrow(missing_file_caption()), "Fehler");
}

// The budget is columns times rows, held between 80 and 1024. 184 / 8 = 23 and 90 / 18 = 5 give
// 115; 100 x 30 = 3000 is cut to 1024; 5 x 1 is raised to 80. A zero cell size must give the
// minimum before anything is divided by it.
TEST(RunRules, TerminalCycleBudget) {
    struct Case {
        int char_width, line_height, usable_width, usable_height, budget;
    } cases[] = {
        {8, 18, 184, 90, 115},     // 23 x 5 shown
        {8, 18, 800, 540, 1024},   // 100 x 30 shown: at most a ring
        {8, 18, 40, 18, 80},       // 5 x 1 shown: at least a line
        {0, 18, 184, 90, 80},      // no font width
        {8, 0, 184, 90, 80},       // no line height
        {8, 18, -16, 90, 80},      // a window too small
    };
    for (const Case& c : cases) {
        TerminalState t{};
        t.char_width = c.char_width;
        t.line_height = c.line_height;
        t.usable_width = c.usable_width;
        t.usable_height = c.usable_height;
        EXPECT_EQ(terminal_cycle_budget(t), c.budget) << c.usable_width << " x " << c.usable_height;
    }
}

// Alone a terminal takes what it shows; open together they share what the largest alone would take.
TEST(RunRules, TerminalCycleBudgetsAreSharedByTheOpenTerminals) {
    // The usable size is built as whole multiples of the 8 x 18 cell, so the division in the
    // budget gives back exactly these columns and rows.
    const auto terminal = [](bool active, int columns, int rows) {
        TerminalState t{};
        t.active = active ? 1 : 0;
        t.char_width = 8;
        t.line_height = 18;
        t.usable_width = 8 * columns;
        t.usable_height = 18 * rows;
        return t;
    };
    std::array<TerminalState, kTerminalCount> terminals{};
    // Terminal 5 has a size but is not active, so it gets nothing and takes no share from terminal
    // 4.
    terminals[4] = terminal(true, 23, 5);
    terminals[5] = terminal(false, 100, 30);
    auto b = terminal_cycle_budgets(terminals);
    EXPECT_EQ(b[4].chars, 115);
    EXPECT_EQ(b[4].lines, 5);
    EXPECT_EQ(b[5].chars, 0);  // closed

    // The largest budget alone is 1024 characters and 30 lines, and two open terminals halve it to
    // 512 and 15. Terminal 4 needs less than that share and keeps its 115 and 5. What it leaves
    // over is not passed on to terminal 5.
    terminals[5].active = 1;  // 100 x 30: a ring's worth alone
    b = terminal_cycle_budgets(terminals);
    EXPECT_EQ(b[5].chars, 512);
    EXPECT_EQ(b[5].lines, 15);
    EXPECT_EQ(b[4].chars, 115);  // never more than its own
    EXPECT_EQ(b[4].lines, 5);

    // Ten equal terminals get 1024 / 10 = 102 characters and 30 / 10 = 3 lines each. The division
    // rounds down, so the sums of 1020 and 30 stay within what one large terminal would take
    // alone.
    for (TerminalState& t : terminals) t = terminal(true, 100, 30);
    b = terminal_cycle_budgets(terminals);
    int chars = 0, lines = 0;
    for (const TerminalBudget& one : b) {
        EXPECT_EQ(one.chars, 102);
        EXPECT_EQ(one.lines, 3);
        chars += one.chars;
        lines += one.lines;
    }
    EXPECT_LE(chars, kTerminalChars);
    EXPECT_LE(lines, 30);

    // A tenth of 80 characters would be 8, less than a line, so the minimum of 80 characters and
    // one line wins. With many small terminals the sum may therefore exceed the shared amount.
    for (TerminalState& t : terminals) t = terminal(true, 5, 1);  // each keeps a line
    for (const TerminalBudget& one : terminal_cycle_budgets(terminals)) {
        EXPECT_EQ(one.chars, 80);
        EXPECT_EQ(one.lines, 1);
    }
}

TEST(RunRules, TerminalLayout) {
    WindowRecord w{};
    w.x = 10;
    w.y = 20;
    w.width = 200;
    w.height = 100;
    w.fifo_number = 4;
    // 0x200 | 11 is 523, and the low 9 bits give 11 back, which comes out as point size 12.
    w.text_zoom = 0x200 | 11;  // only the low 9 bits are the size
    w.field_colour = 0x112233;
    w.text_colour = 0x445566;
    EXPECT_EQ(terminal_point_size(w), 12);

    // The cell is 8 wide and 16 high. Across, (200 - 10) / 8 = 23 whole columns give 184; down,
    // (100 - 10) / 18 = 5 whole lines give 90.
    auto s = terminal_layout(w, {8, 16});
    ASSERT_TRUE(s);
    // margin 5; line height 16 + 2; usable 184 x 90; centred in the window.
    EXPECT_EQ(s->active, 1);
    EXPECT_EQ(s->char_width, 8);
    EXPECT_EQ(s->line_height, 18);
    EXPECT_EQ(s->usable_width, 184);
    EXPECT_EQ(s->usable_height, 90);
    // The rest that fills no whole cell is split evenly: 10 + (200 - 184) / 2 = 18 and 20 + (100 -
    // 90) / 2 = 25. The cursor starts in this corner.
    EXPECT_EQ(s->left, 18);
    EXPECT_EQ(s->top, 25);
    EXPECT_EQ(s->cursor_x, 18);
    EXPECT_EQ(s->cursor_y, 25);
    EXPECT_EQ(s->right, 18 + 184);
    EXPECT_EQ(s->bottom, 25 + 90);
    EXPECT_EQ(s->point_size, 12);
    EXPECT_EQ(s->fifo_number, 4);
    EXPECT_EQ(s->field_colour, 0x112233u);
    EXPECT_EQ(s->text_colour, 0x445566u);

    // The wider margin costs one line but no column, because 184 is already a whole multiple of 8.
    w.mode = 0x30000000;  // frame-width field 3: margin 8
    s = terminal_layout(w, {8, 16});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->usable_width, 184);  // (200 - 16) / 8 * 8
    EXPECT_EQ(s->usable_height, 72);  // (100 - 16) / 18 * 18

    w.mode = 0;
    // (12 - 10) / 8 leaves no whole column. The layout is still returned with width 0, so whoever
    // uses it has to cope with a terminal without columns.
    w.width = 12;  // smaller than the margins: passed on as it comes out
    s = terminal_layout(w, {8, 16});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->usable_width, 0);

    w.width = 200;
    EXPECT_FALSE(terminal_layout(w, {0, 16}));  // no font to measure: no terminal, no division by zero
    EXPECT_FALSE(terminal_layout(w, {8, 0}));
    EXPECT_FALSE(terminal_layout(w, {-1, 16}));
    // The number picks one of the ten terminals, so -1 and 10 give no layout, while 9 below is the
    // last one accepted.
    for (int fifo : {-1, 10, 1000}) {
        w.fifo_number = fifo;
        EXPECT_FALSE(terminal_layout(w, {8, 16})) << fifo;
    }
    w.fifo_number = 9;
    // Taking the margins off INT_MIN would leave the range of int, so this size checks that the
    // calculation copes and still returns a layout.
    w.width = INT_MIN;  // no overflow on a hostile size
    EXPECT_TRUE(terminal_layout(w, {8, 16}));
}

// Counts the step() calls from one repeat to the next, including the call that fires. The gap is
// 20 twice, then shrinks by 2 each time and stays at 2, so a held key speeds up to one repeat in
// two cycles.
TEST(RunRules, HeldKeyRepeatSchedule) {
    HeldKeyRepeat repeat;
    std::vector<int> gaps;
    int since = 0;
    for (int cycle = 0; gaps.size() < 13; ++cycle) {
        ++since;
        if (repeat.step()) {
            gaps.push_back(since);
            since = 0;
        }
    }
    EXPECT_EQ(gaps, (std::vector<int>{20, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 2, 2}));
    // A reset has to restore the interval as well as the counter, or the next held key would begin
    // at the fast rate.
    repeat.reset();
    EXPECT_EQ(repeat.counter, 20);
    EXPECT_EQ(repeat.interval, 20);
}

TEST(RunRules, SmallRules) {
    // Cycle times below 10, negative ones included, are raised to 10.
    for (auto [in, out] : std::vector<std::pair<int, int>>{{200, 200}, {10, 10}, {9, 10}, {0, 10}, {-5, 10}, {INT_MIN, 10}})
        EXPECT_EQ(effective_cycle_time(in), out) << in;
    // Only 1 to 31 give a bit. Unlike the exit rule above, numbers outside are not taken AND 31:
    // 32 gives 0 and not bit 0.
    for (auto [in, out] : std::vector<std::pair<int, std::uint32_t>>{
             {0, 0u}, {1, 2u}, {3, 8u}, {31, 1u << 31}, {32, 0u}, {40, 0u}, {-1, 0u}, {INT_MIN, 0u}})
        EXPECT_EQ(own_process_bit(in), out) << in;
    // Counts are held between 0 and the given limit, so a negative or oversized count cannot carry
    // a loop past its records.
    EXPECT_EQ(bounded_count(-3, 99), 0);
    EXPECT_EQ(bounded_count(5000, 99), 99);
    // 980 is the last size that fits and 0 is allowed; negative sizes are refused.
    EXPECT_TRUE(setup_block_fits(0));
    EXPECT_TRUE(setup_block_fits(980));
    EXPECT_FALSE(setup_block_fits(981));
    EXPECT_FALSE(setup_block_fits(-1));
    EXPECT_FALSE(setup_block_fits(INT_MAX));
}

// Each axis has its own factor, screen size over window size: 1280 / 640 = 2 and 1200 / 480 = 2.5.
// A zero screen or window width gives no factors at all, which also keeps the division away from
// zero.
TEST(RunRules, DisplayScaleFactors) {
    WindowRecord w1{};
    w1.width = 640;
    w1.height = 480;
    auto f = display_scale_factors({1280, 1200}, w1);
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->fx, 2.0f);
    EXPECT_FLOAT_EQ(f->fy, 2.5f);
    EXPECT_FALSE(display_scale_factors({0, 1200}, w1));
    w1.width = 0;
    EXPECT_FALSE(display_scale_factors({1280, 1200}, w1));
}

// The alternate colours, mode and text replace the normal ones in a returned copy, while the
// position and the alternate fields carry over as they are.
TEST(RunRules, AlternateLook) {
    KeyRecord k{};
    k.field_colour = 1;
    k.alternate_field_colour = 2;
    k.text_colour = 3;
    k.alternate_text_colour = 4;
    k.mode = 5;
    k.alternate_mode = 6;
    k.x = 7;
    set_field_text(k.text, "off");
    set_field_text(k.alternate_text, "on");
    const KeyRecord look = alternate_look(k);
    EXPECT_EQ(look.field_colour, 2u);
    EXPECT_EQ(look.text_colour, 4u);
    EXPECT_EQ(look.mode, 6u);
    EXPECT_EQ(field_text(look.text), "on");
    EXPECT_EQ(look.x, 7);
    EXPECT_EQ(look.alternate_field_colour, 2u);
}

}  // namespace
}  // namespace zov
