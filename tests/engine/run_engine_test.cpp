// The run engine without a display: documents built in code, a private shared block, and recording
// stand-ins for the drawing window, the main frame, the file readers, the message box, process starts,
// the shutdown and the timer.
#include "document/FileOpenStore.h"
#include "engine/RunEngine.h"
#include "engine/run_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace zov {
namespace {

using namespace test;
namespace CT = CommandTrigger;

// A file that is missing gives an empty string, so a comparison with expected text fails rather
// than throws.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Opens without creating, so the probe cannot bring into being the block it asks about. The
// exception is the answer "no".
bool block_exists(const std::string& name) {
    try {
        SharedMemoryHolder probe(name, SharedMemoryHolder::Mode::OpenOnly);
        return true;
    } catch (const SharedMemoryError&) {
        return false;
    }
}

// The previous page is set to Key so that tests can see where a stopped run returns to. Tests that
// swap a service do so before their first engine() call, since the engine is built from the
// services at that point.
class Engine : public RunFixture {
protected:
    Engine() : RunFixture("eng") { A().previous_page = EditorPage::Key; }

    SharedBlock& block() { return *link.block(); }
};

// ---- heartbeat, process mask and the end of the program ----

TEST_F(Engine, OwnerKeepsTheHeartbeatAtZero) {
    engine().start_run();
    // Any value other than 0 will do here: it stands for cycles counted by another process since
    // the owner last ran.
    block().heartbeat = 57;
    EXPECT_FALSE(engine().run_cycle());
    EXPECT_EQ(block().heartbeat, 0);
    EXPECT_EQ(block().quitAll, 0);
}

// A cycle of a process that does not own the block adds one to the heartbeat, and nobody resets it
// here because the owner runs no cycles. After 100 cycles the count is 100 and still accepted; the
// 101st goes beyond it. That cycle ends before the loop commands, which is why v[11] stays at 100.
TEST_F(Engine, NonOwnerSetsQuitAllInIts101stCycleAndEndsWithoutEndCommands) {
    ComMem other(name.str());  // opens the owner's block: not the owner
    ASSERT_FALSE(other.owner());
    // Replaces the fixture's own link before engine() is first called, so the engine under test is
    // the second process attached to the block.
    services.link = &other;
    add_counter(A(), 10, CT::ON_END);
    add_counter(A(), 11, CT::IN_LOOP);
    engine().start_run();
    ASSERT_EQ(block().attachCount, 2);

    for (int cycle = 1; cycle <= 100; ++cycle) ASSERT_FALSE(engine().run_cycle()) << cycle;
    EXPECT_EQ(block().heartbeat, 100);
    EXPECT_EQ(block().quitAll, 0);

    EXPECT_TRUE(engine().run_cycle());
    EXPECT_EQ(block().quitAll, 1);
    EXPECT_EQ(var(10), 0);  // quit-all alone runs no end commands
    EXPECT_EQ(var(11), 100);
    EXPECT_TRUE(other.detached());
    EXPECT_EQ(block().attachCount, 1);
    EXPECT_TRUE(block_exists(name.str()));  // only the owner removes the block
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(host.log.back(), "close_program");
    EXPECT_EQ(sink.log.back(), "close");
    EXPECT_FALSE(engine().running());
    EXPECT_FALSE(engine().tick());  // no further cycle
    EXPECT_EQ(var(11), 100);
}

// Bit 3 belongs to this process and bit 0 to some other one. Clearing bit 3 is the request to end,
// and the next cycle answers it with end commands, a closed terminal and a detached link. Bit 0
// has to survive, as does quitAll at 0, or other processes would end too.
TEST_F(Engine, ClearedOwnMaskBitRunsTheEndCommandsExactlyOnce) {
    A().process_number = 3;
    block().processMask = (1u << 3) | 1u;
    add_counter(A(), 10, CT::ON_END);
    add_window(A(), "term", 0, 0, 200, 100, WindowModeBits::kActivateTerminal).fifo_number = 2;
    engine().start_run();
    ASSERT_EQ(block().terminals[2].flags & kFifoOpen, kFifoOpen);
    EXPECT_FALSE(engine().run_cycle());

    atomic_clear_bits(block().processMask, 1u << 3);  // "exit programm" 3 in another process
    EXPECT_TRUE(engine().run_cycle());
    EXPECT_EQ(var(10), 1);
    EXPECT_EQ(block().processMask, 1u);
    EXPECT_EQ(block().quitAll, 0);  // this process alone ends
    EXPECT_EQ(block().terminals[2].flags, 0);
    EXPECT_EQ(A().terminals[0].active, 0);
    EXPECT_TRUE(link.detached());
    EXPECT_FALSE(block_exists(name.str()));  // the owner removes the block when its program ends

    // A tick after the end must not run the end commands a second time.
    EXPECT_FALSE(engine().tick());
    EXPECT_EQ(var(10), 1);
}

// The counterpart to a cleared mask bit: here the whole group ends, so the end commands stay out
// and the process leaves its own bit as it was.
TEST_F(Engine, QuitAllFromAnotherProcessRunsNoEndCommandsAndKeepsTheMaskBit) {
    A().process_number = 6;
    block().processMask = 1u << 6;
    add_counter(A(), 10, CT::ON_END);
    engine().start_run();
    EXPECT_FALSE(engine().run_cycle());
    block().quitAll = 1;
    EXPECT_TRUE(engine().run_cycle());
    EXPECT_EQ(var(10), 0);
    EXPECT_EQ(block().processMask, 1u << 6);
    EXPECT_TRUE(link.detached());
}

// The command only records a request, so the cycle in which it runs finishes normally. The
// following cycle acts on it: end commands, quitAll set, own bit 4 given up, bit 7 left for its
// process.
TEST_F(Engine, ExitAllProgrammsEndsInTheNextCycleWithEndCommandsAndQuitAll) {
    A().process_number = 4;
    block().processMask = (1u << 4) | (1u << 7);
    add_counter(A(), 10, CT::ON_END);
    add_command(A(), sys(SystemCommand::ExitAllProgramms, CT::IN_LOOP));
    services.host = new RuntimeRunHost;
    std::unique_ptr<RunHost> runtime_host(services.host);
    engine().start_run();

    EXPECT_FALSE(engine().run_cycle());
    EXPECT_EQ(engine().exit_request(), ExitRequest::AllPrograms);
    EXPECT_TRUE(engine().run_cycle());
    EXPECT_EQ(var(10), 1);
    EXPECT_EQ(block().quitAll, 1);
    EXPECT_EQ(block().processMask, 1u << 7);  // only the own bit is given up
    EXPECT_EQ(sink.log.back(), "close forced");
}

// Number 0 stands for the process itself and goes through the exit request rather than through the
// mask, so it works for a process that has no mask bit. quitAll stays 0 and others run on.
TEST_F(Engine, ExitProgrammWithNumberZeroEndsThisProcessInTheNextCycle) {
    add_counter(A(), 10, CT::ON_END);
    add_command(A(), sys(SystemCommand::ExitProgramm, CT::IN_LOOP), 0);
    engine().start_run();
    EXPECT_FALSE(engine().run_cycle());
    EXPECT_EQ(engine().exit_request(), ExitRequest::ThisProcess);
    EXPECT_TRUE(engine().run_cycle());
    EXPECT_EQ(var(10), 1);
    EXPECT_EQ(block().quitAll, 0);
}

// The mask is empty throughout, so a number wrongly mapped to a bit would read as "cleared" and
// end the program. Zero, negative numbers and numbers from 32 up therefore have to be left out of
// the check.
TEST_F(Engine, NumbersWithoutAMaskBitAreNeverEndedByTheMaskCheck) {
    for (int number : {0, 32, 40, -1, INT_MIN}) {
        A().process_number = number;
        block().processMask = 0;
        // Started once; later numbers are changed under the running engine, so each cycle must
        // read the number afresh.
        if (!engine_) engine().start_run();
        EXPECT_FALSE(engine().run_cycle()) << number;
    }
    EXPECT_EQ(engine().exit_request(), ExitRequest::None);
}

// ---- held keys ----

TEST_F(Engine, HeldKeyRepeatsAfter20Then20And18DownTo4ThenEvery2Cycles) {
    // The first wait is 20 cycles and the next is 20 again; after that each wait is 2 shorter
    // until it stays at 2. Summed up: 20, 40, 58, 74, 88, 100, 110, 118, 124, 128, 130, and then
    // 132 and 134.
    KeyRecord& key = add_key(A(), "held", 10, 10, 50, 30, 0x42, KeyModeBits::kActivatePick | KeyModeBits::kButtonClick);
    add_counter(A(), 20, CT::ON_ACTIVE, 0x42);
    engine().start_run();
    key.key_code |= KeyCode::kPressed;  // as a press leaves it
    // A key counts as held when it is pressed, the left button is down and the pointer lies in its
    // rectangle. All three are set here by hand, as no drawing window delivers them.
    A().left_button_held = true;
    A().mouse_x = 10;  // the held test includes the left and top edges
    A().mouse_y = 10;

    std::vector<int> fired;
    for (int cycle = 1; cycle <= 134; ++cycle) {
        const int before = var(20);
        ASSERT_FALSE(engine().run_cycle());
        EXPECT_TRUE(engine().key_held());
        if (var(20) != before) fired.push_back(cycle);
    }
    EXPECT_EQ(fired, (std::vector<int>{20, 40, 58, 74, 88, 100, 110, 118, 124, 128, 130, 132, 134}));

    // Let go: the pointer goes to (0, 0) and the counter starts again.
    A().left_button_held = false;
    // Imitates what a release leaves behind. One cycle without a held key is enough to put counter
    // and interval back to 20, so the next hold starts with the long wait.
    A().mouse_x = A().mouse_y = 0;
    engine().run_cycle();
    EXPECT_FALSE(engine().key_held());
    EXPECT_EQ(engine().held_key_repeat().counter, 20);
    EXPECT_EQ(engine().held_key_repeat().interval, 20);

    A().left_button_held = true;
    // The key spans x 10 to 59 and y 10 to 39, so this is its last pixel in both directions.
    A().mouse_x = 59;  // right edge excluded: 10 + 50
    A().mouse_y = 39;
    const int before = var(20);
    // The counter started again at 20, so 20 cycles fire exactly once, in the last of them.
    for (int cycle = 1; cycle <= 20; ++cycle) engine().run_cycle();
    EXPECT_EQ(var(20), before + 1);
    // One pixel further right is outside. Forty cycles are twice the first wait, enough to show
    // that nothing fires late.
    A().mouse_x = 60;
    for (int cycle = 1; cycle <= 40; ++cycle) engine().run_cycle();
    EXPECT_EQ(var(20), before + 1);
}

// A switch keeps its pressed bit after the button is let go, and the resting pointer position (0,
// 0) happens to lie inside this one. The button state alone tells the two apart; without that
// check the counter would fire at cycles 20 and 40 of these 45.
TEST_F(Engine, SwitchLeftOnIsNotHeldAtTheReleasePosition) {
    KeyRecord& sw = add_key(A(), "switch", 0, 0, 40, 40, 0x43, KeyModeBits::kActivatePick | KeyModeBits::kButtonSwitch);
    add_counter(A(), 21, CT::ON_ACTIVE, 0x43);
    engine().start_run();
    sw.key_code |= KeyCode::kPressed;
    A().left_button_held = false;  // released: the position is (0, 0), inside the switch
    for (int cycle = 0; cycle < 45; ++cycle) engine().run_cycle();
    EXPECT_EQ(var(21), 0);
    EXPECT_FALSE(engine().key_held());
}

// Each held key takes one from the shared counter, so ten cycles with two keys use up the 20. Key
// b makes the twentieth step, and its commands run while those of key a do not.
TEST_F(Engine, TwoHeldKeysShareOneCounter) {
    KeyRecord& a = add_key(A(), "a", 0, 0, 100, 100, 0x1, KeyModeBits::kActivatePick);
    KeyRecord& b = add_key(A(), "b", 0, 0, 100, 100, 0x2, KeyModeBits::kActivatePick);
    add_counter(A(), 22, CT::ON_ACTIVE, 0x1);
    add_counter(A(), 23, CT::ON_ACTIVE, 0x2);
    engine().start_run();
    a.key_code |= KeyCode::kPressed;
    b.key_code |= KeyCode::kPressed;
    A().left_button_held = true;
    A().mouse_x = A().mouse_y = 50;
    for (int cycle = 0; cycle < 10; ++cycle) engine().run_cycle();
    EXPECT_EQ(var(22), 0);
    EXPECT_EQ(var(23), 1);  // the second key of the tenth cycle brings the counter to 0
}

// ---- terminals ----

TEST_F(Engine, TerminalFilledByAProducerIsDrainedInOneCycle) {
    // The window's zoom of 11 is measured as a font of 12 points, and the text starts 8 pixels in
    // from the window's left edge: 10 + 8 = 18.
    WindowRecord& w = add_window(A(), "term", 10, 20, 200, 100, WindowModeBits::kActivateTerminal);
    w.fifo_number = 4;
    w.text_zoom = 11;
    engine().start_run();
    ASSERT_EQ(A().terminal_count, 1);
    EXPECT_EQ(sink.count("measure 12"), 1);
    const TerminalFifo& fifo = block().terminals[4];
    // An empty ring has its write index one ahead of its read index, so a fresh one stands at 1
    // and 0.
    EXPECT_EQ(fifo.writeIndex, 1);
    EXPECT_EQ(fifo.readIndex, 0);
    EXPECT_EQ(fifo.flags & kFifoOpen, kFifoOpen);
    EXPECT_EQ(A().terminals[0].fifo_number, 4);
    EXPECT_EQ(A().terminals[0].left, 18);

    // A real second process fills the ring, reaching the block by name as a producer program
    // would. The child leaves through _exit so that neither the test framework's exit handlers nor
    // the destructors of the parent's objects run twice. Its exit code tells the failures apart: 2
    // for a ring that is missing or refuses a character, 3 for an exception.
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 1;
        try {
            SharedMemoryHolder producer(name.str(), SharedMemoryHolder::Mode::OpenOnly);
            TerminalFifo* f = terminal(producer.base(), 4);
            code = (f && fifo_put(*f, 'H') && fifo_put(*f, 'i') && fifo_put(*f, '\r') && fifo_put(*f, '\n')) ? 0 : 2;
        } catch (...) {
            code = 3;
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    EXPECT_FALSE(engine().run_cycle());
    EXPECT_EQ(sink.terminal_text[0], "Hi\r\n");
    EXPECT_TRUE(fifo_empty(fifo));
    // A second cycle finds the ring empty and must not draw the old characters again.
    engine().run_cycle();
    EXPECT_EQ(sink.terminal_text[0], "Hi\r\n");
}

// A ring kept full by its producer: each cycle draws what the terminal shows at once (23 columns of
// 8 pixels, 5 lines of 18 in this window: 115 characters), the rest in the next cycles, in order and
// none skipped.
TEST_F(Engine, FloodedTerminalIsDrawnAtWhatItShowsPerCycleWithNothingSkipped) {
    WindowRecord& w = add_window(A(), "term", 10, 20, 200, 100, WindowModeBits::kActivateTerminal);
    w.fifo_number = 3;
    engine().start_run();
    ASSERT_EQ(A().terminal_count, 1);
    TerminalFifo& fifo = block().terminals[3];
    std::string written;
    // Fills the ring until fifo_put refuses. The letter depends on how many characters were
    // accepted so far, so a refused letter is offered again on the next call and the sequence runs
    // on without a gap. Any skipped or doubled character then shows up in the final comparison.
    auto flood = [&] {
        for (char c = static_cast<char>('a' + written.size() % 26); fifo_put(fifo, c);
             c = static_cast<char>('a' + written.size() % 26))
            written += c;
    };
    flood();
    ASSERT_EQ(written.size(), static_cast<std::size_t>(kTerminalChars - 1));  // a ring holds one less than its slots
    for (int cycle = 1; cycle <= 3; ++cycle) {
        EXPECT_FALSE(engine().run_cycle());
        // The ring is refilled after each cycle, so it never runs short and the limit of 115 per
        // cycle is what stops the drawing: 115, 230, 345.
        EXPECT_EQ(sink.terminal_text[0].size(), static_cast<std::size_t>(115 * cycle)) << cycle;
        flood();
    }
    while (!fifo_empty(fifo)) engine().run_cycle();
    EXPECT_EQ(sink.terminal_text[0], written);
}

// Ten rings kept full at once share what one terminal alone takes in a cycle: each draws at least a line
// of 80 characters and one line feed, all together no more than ten such lines; in the later cycles
// everything comes, in order and none skipped.
TEST_F(Engine, TenFloodedTerminalsShareOneTerminalsWorkPerCycle) {
    // One window per ring, number f for window f, so ring, terminal and drawn text share an index
    // in the checks below. The 110 pixel step keeps the 100 pixel high windows from overlapping.
    for (int f = 0; f < kTerminalCount; ++f)
        add_window(A(), "term", 10, 20 + 110 * f, 200, 100, WindowModeBits::kActivateTerminal).fifo_number = f;
    engine().start_run();
    ASSERT_EQ(A().terminal_count, kTerminalCount);
    std::array<std::string, kTerminalCount> written;
    auto flood = [&] {
        for (int f = 0; f < kTerminalCount; ++f) {
            // Each ring gets its own text, so characters drawn into the wrong terminal would be
            // noticed. The position in the line follows from the amount written, which lets later
            // calls go on where a full ring stopped.
            const std::string line = "ring " + std::to_string(f) + " says hello\r\n";
            while (fifo_put(block().terminals[f], line[written[f].size() % line.size()]))
                written[f] += line[written[f].size() % line.size()];
        }
    };
    flood();
    for (int cycle = 1; cycle <= 3; ++cycle) {
        std::array<std::size_t, kTerminalCount> before{};
        // Sizes are taken before the cycle, so that what this one cycle added can be cut off the
        // end of each text.
        for (int t = 0; t < kTerminalCount; ++t) before[t] = sink.terminal_text[t].size();
        EXPECT_FALSE(engine().run_cycle());
        for (int t = 0; t < kTerminalCount; ++t) {
            const std::string drawn = sink.terminal_text[t].substr(before[t]);
            // Non-empty means no terminal is starved by the others, even the last in the row.
            EXPECT_FALSE(drawn.empty()) << t;
            EXPECT_LE(drawn.size(), 80u) << t;
            EXPECT_LE(std::count(drawn.begin(), drawn.end(), '\n'), 1) << t << ": " << drawn;
        }
        flood();
    }
    // The bound keeps the test from hanging if a ring is never emptied; the comparison afterwards
    // would then fail instead.
    for (int cycle = 0; cycle < 10000; ++cycle) {
        bool left = false;
        for (int f = 0; f < kTerminalCount; ++f) left = left || !fifo_empty(block().terminals[f]);
        if (!left) break;
        engine().run_cycle();
    }
    for (int t = 0; t < kTerminalCount; ++t) EXPECT_EQ(sink.terminal_text[t], written[t]) << t;
}

TEST_F(Engine, TerminalsOutsideTheBlockOrWithoutAFontStayClosed) {
    // Left-over flags in all ten rings, as an earlier run might leave them. The start has to clear
    // those it does not open.
    for (int fifo = 0; fifo < kTerminalCount; ++fifo) block().terminals[fifo].flags = 3;
    // Ring numbers run from 0 to 9, so 10 and -1 lie just outside on either side. Ring 5 is valid,
    // but its window does not ask for a terminal.
    add_window(A(), "ten", 0, 0, 100, 100, WindowModeBits::kActivateTerminal).fifo_number = 10;
    add_window(A(), "minus", 0, 0, 100, 100, WindowModeBits::kActivateTerminal).fifo_number = -1;
    add_window(A(), "plain", 0, 0, 100, 100).fifo_number = 5;
    add_window(A(), "good", 0, 0, 100, 100, WindowModeBits::kActivateTerminal).fifo_number = 6;
    engine().start_run();
    EXPECT_EQ(A().terminal_count, 1);
    EXPECT_EQ(A().terminals[0].fifo_number, 6);
    for (int fifo = 0; fifo < kTerminalCount; ++fifo)
        EXPECT_EQ(block().terminals[fifo].flags, fifo == 6 ? kFifoOpen : 0) << fifo;  // the owner closes the rest
}

// Columns and lines follow from the size of one character, and a size of zero allows neither to be
// worked out. The terminal is left out altogether, its ring stays closed, and cycles run as usual.
TEST_F(Engine, TerminalFontThatMeasuresZeroLeavesTheTerminalUnusable) {
    sink.char_size = {0, 0};
    add_window(A(), "term", 0, 0, 100, 100, WindowModeBits::kActivateTerminal).fifo_number = 1;
    engine().start_run();
    EXPECT_EQ(A().terminal_count, 0);
    EXPECT_EQ(A().terminals[0].active, 0);
    EXPECT_EQ(block().terminals[1].flags, 0);
    EXPECT_FALSE(engine().run_cycle());
}

TEST_F(Engine, AtMostTenTerminals) {
    // Twelve windows on valid ring numbers, where the last two reuse 0 and 1, so the limit on
    // terminals is the reason for stopping at ten and not a bad number.
    for (int i = 0; i < 12; ++i)
        add_window(A(), "t" + std::to_string(i), 0, 0, 100, 100, WindowModeBits::kActivateTerminal).fifo_number = i % 10;
    engine().start_run();
    EXPECT_EQ(A().terminal_count, 10);
}

// ---- the command interpreter ----

TEST_F(Engine, KeyCommandsMatchOnTheLow18BitsAndStartCommandsIgnoreKeyCodes) {
    add_counter(A(), 1, CT::ON_START, 0x555);  // a key's code, yet a start command
    add_counter(A(), 2, CT::ON_PRESS, 0x12345);
    add_counter(A(), 3, CT::ON_RELEASE, 0x12345);
    engine().start_run();
    EXPECT_EQ(var(1), 1);

    // The first three calls match: the plain code, the code with the pressed flag, and the code
    // with bits 18 to 27 set. The next two differ within the low 18 bits, in bit 0 and in bit 16,
    // and must not match. v[3] stays 0 because a release command does not react to a press.
    engine().execute_commands(0x12345, CT::ON_PRESS);
    engine().execute_commands(0x12345 | KeyCode::kPressed, CT::ON_PRESS);
    engine().execute_commands(0x12345 | 0x0FFC0000, CT::ON_PRESS);
    engine().execute_commands(0x12344, CT::ON_PRESS);
    engine().execute_commands(0x02345, CT::ON_PRESS);
    EXPECT_EQ(var(2), 3);
    EXPECT_EQ(var(3), 0);
}

TEST_F(Engine, TrueConditionSkipsCommandsOfAnyKeyOrTrigger) {
    struct Case {
        // The count covers stored commands whatever their trigger. With 2, the loop counter and
        // the press counter behind the condition are passed over and v[32] is the next to run.
        // With 1, the press counter is reached but its trigger does not fit, so the outcome looks
        // the same.
        std::int32_t skip;
        bool condition;
        std::int32_t first, second;  // loop counters before and after the skipped stretch
    };
    const Case cases[] = {
        {2, true, 0, 1},         // skips the loop counter and the start command after it
        {1, true, 0, 1},         // skips the loop counter only
        {3, true, 0, 0},         // skips everything after it
        {INT_MAX, true, 0, 0},   // past the end: the pass ends
        {-1, true, 1, 1},        // a negative count skips nothing, and the pass ends
        {INT_MIN, true, 1, 1},
        {2, false, 1, 1},
    };
    for (const Case& c : cases) {
        // Setting the count to 0 drops the commands of the case before, and the three counters are
        // cleared because the block is shared by all cases.
        A().command_count = 0;
        // The condition compares v[1] with 7, so 7 makes it true and 8 makes it false.
        block().vars[1] = c.condition ? 7 : 8;
        block().vars[30] = block().vars[31] = block().vars[32] = 0;
        add_command(A(), cond(ConditionKind::EqualValue, CT::IN_LOOP), 1, 7, c.skip);
        add_counter(A(), 30, CT::IN_LOOP);
        add_counter(A(), 31, CT::ON_PRESS, 0x9);
        add_counter(A(), 32, CT::IN_LOOP);
        engine().execute_commands(0, CT::IN_LOOP);
        EXPECT_EQ(var(30), c.first) << c.skip << " " << c.condition;
        EXPECT_EQ(var(31), 0);
        EXPECT_EQ(var(32), c.second) << c.skip << " " << c.condition;
    }
}

TEST_F(Engine, BuiltInFunctionsGetTheParametersAsStored) {
    // The first call writes -5 to v[100] to v[102]; the second copies two of them to v[200] and
    // v[201]. Checking the neighbours v[103] and v[202] shows that the count is taken as stored,
    // not one more.
    add_command(A(), fn(kSetwert, CT::IN_LOOP), 100, -5, 3);
    add_command(A(), fn(kCopy, CT::IN_LOOP), 100, 200, 2);
    add_command(A(), fn(40, CT::IN_LOOP), 1, 2, 3, 4);         // an empty slot
    // Ten values from 995 would reach v[1004], but the variables end at v[999], so five are
    // written.
    add_command(A(), fn(kSetwert, CT::IN_LOOP), 995, 9, 10);   // runs past the variables: stops at the end
    engine().execute_commands(0, CT::IN_LOOP);
    EXPECT_EQ(var(100), -5);
    EXPECT_EQ(var(102), -5);
    EXPECT_EQ(var(103), 0);
    EXPECT_EQ(var(200), -5);
    EXPECT_EQ(var(201), -5);
    EXPECT_EQ(var(202), 0);
    EXPECT_EQ(var(999), 9);
}

TEST_F(Engine, ExitProgrammClearsMaskBitsByNumber) {
    struct Case {
        std::int32_t p1;
        std::uint32_t mask;
    };
    // Starting from a full mask, 5 clears bit 5, 32 clears bit 0 and -1 clears bit 31, whereas 40
    // leaves bit 0 as the only one set. In none of these cases is the running process itself asked
    // to end.
    for (const Case& c : {Case{32, 0xFFFFFFFEu}, Case{-1, 0x7FFFFFFFu}, Case{40, 0x1u}, Case{5, ~(1u << 5)}}) {
        A().command_count = 0;
        block().processMask = 0xFFFFFFFFu;
        add_command(A(), sys(SystemCommand::ExitProgramm, CT::IN_LOOP), c.p1);
        engine().execute_commands(0, CT::IN_LOOP);
        EXPECT_EQ(block().processMask, c.mask) << c.p1;
        EXPECT_EQ(engine().exit_request(), ExitRequest::None) << c.p1;
    }
}

// The placement of the next program's window goes through the shared block. The second parameter
// selects how it is worked out from the current frame, and the file is checked before anything is
// written, so a failed start leaves no trace in the block.
TEST_F(Engine, StartProgrammPassesTheNumberAndWritesThePlacement) {
    TempFolder folder("start");
    const std::string file = folder.file("my plant.ndat");
    engine().set_executable_path("/usr/lib/zov/zov_wxrun");
    sink.frame = {100, 50, 400, 300};
    sink.down = {7, 9};

    struct Case {
        std::int32_t p2, p3, p4;
        std::uint32_t trigger;
        std::int32_t x, y, size, flags;
    };
    // With 1 the new window copies the frame, its size packed as width times 65536 plus height.
    // With 2 the offsets are added to the corner: 100 + 15 and 50 - 5. With 0 a start command
    // places it 30 pixels beyond the right edge, 100 + 400 + 30, and a key command at the pressed
    // point, 100 + 7 and 50 + 9. Adding 4 sets the lowest flag bit.
    const Case cases[] = {
        {1, 0, 0, CT::ON_PRESS, 100, 50, 400 * 65536 + 300, 0x6},
        {2, 15, -5, CT::ON_PRESS, 115, 45, 0, 0x6},
        {0, 0, 0, CT::ON_START, 530, 50, 0, 0x6},  // a size left from an earlier start is reset
        {0, 0, 0, CT::ON_PRESS, 107, 59, 0, 0x6},
        {4 | 1, 0, 0, CT::IN_LOOP, 100, 50, 400 * 65536 + 300, 0x7},
    };
    for (const Case& c : cases) {
        A().command_count = 0;
        // Old contents in both fields: the size must be overwritten even where the result is 0,
        // while the flag bits 0x6 must be kept.
        block().nextWindowSize = 12345;
        block().nextWindowFlags = 0x6;
        add_command(A(), sys(SystemCommand::StartProgramm, c.trigger), 35, c.p2, c.p3, c.p4, file, 0x9);
        engine().execute_commands(0x9, c.trigger);
        EXPECT_EQ(block().nextWindowX, c.x) << c.p2;
        EXPECT_EQ(block().nextWindowY, c.y) << c.p2;
        EXPECT_EQ(block().nextWindowSize, c.size) << c.p2;
        EXPECT_EQ(block().nextWindowFlags, c.flags) << c.p2;
    }
    ASSERT_EQ(starter.starts.size(), std::size(cases));
    // The file name holds a blank and still arrives as one argument. Process number 35 is passed
    // as 3, being 35 less 32.
    EXPECT_EQ(starter.starts[0], (std::vector<std::string>{"/usr/lib/zov/zov_wxrun", file, "-t3"}));
    EXPECT_TRUE(prompt.asked.empty());

    // A missing file: the error box, nothing written, nothing started.
    A().command_count = 0;
    // A value no placement above produces, so any write would show.
    block().nextWindowX = block().nextWindowY = -77;
    add_command(A(), sys(SystemCommand::StartProgramm, CT::IN_LOOP), 1, 1, 0, 0, folder.path("gone.ndat"));
    engine().execute_commands(0, CT::IN_LOOP);
    EXPECT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(block().nextWindowX, -77);
    EXPECT_EQ(block().nextWindowY, -77);
    EXPECT_EQ(starter.starts.size(), std::size(cases));
}

// Changes the working folder for the lifetime of the object. The folder belongs to the whole
// process, so it has to be put back at the end of the scope or later tests with relative paths
// would look in the wrong place.
class WorkingFolder {
public:
    // The old folder is stored in the initialiser, before the body changes it.
    explicit WorkingFolder(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingFolder() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

// Two blanks between the words give two arguments, not an empty third. The number is added last if
// there is one: 37 becomes 5, being 37 less 32, and -1 adds nothing.
TEST_F(Engine, ExternalCommandStartsTheCheckedFileWithItsWords) {
    TempFolder folder("ext");
    const std::string program = folder.file("sine gen");
    add_command(A(), ext(CT::IN_LOOP), -1, 0, 0, 0, program, 0, "5  200");
    add_command(A(), ext(CT::IN_LOOP), 37, 0, 0, 0, program, 0, "");
    engine().execute_commands(0, CT::IN_LOOP);
    ASSERT_EQ(starter.starts.size(), 2u);
    EXPECT_EQ(starter.starts[0], (std::vector<std::string>{program, "5", "200"}));  // p1 -1: no number
    EXPECT_EQ(starter.starts[1], (std::vector<std::string>{program, "5"}));

    // A relative name is the file in the working folder, never one found along the PATH.
    A().command_count = 0;
    starter.starts.clear();
    add_command(A(), ext(CT::IN_LOOP), 2, 0, 0, 0, "sine gen");
    {
        // The inner scope ends the folder change before the checks, which use full paths.
        WorkingFolder in(folder.dir());
        engine().execute_commands(0, CT::IN_LOOP);
    }
    ASSERT_EQ(starter.starts.size(), 1u);
    // The starter gets the resolved full path, so the result is compared with the canonical form
    // of the program's path.
    EXPECT_EQ(std::filesystem::path(starter.starts[0][0]), std::filesystem::canonical(program));
    EXPECT_EQ(starter.starts[0][1], "2");
}

// ---- the error box ----

TEST_F(Engine, ErrorBoxCancelGoesOnWithTheNextCommand) {
    add_command(A(), ext(CT::IN_LOOP), 0, 0, 0, 0, "/nowhere/prog");
    add_counter(A(), 60, CT::IN_LOOP);
    engine().start_run();
    // Cancel in the box means carry on: the failed command is skipped, v[60] still counts, and the
    // timer was never stopped.
    prompt.answer = false;
    EXPECT_FALSE(engine().run_cycle());
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].kind, "question");
    EXPECT_EQ(prompt.asked[0].caption, "Fehler");
    EXPECT_EQ(prompt.asked[0].message, "File /nowhere/prog nicht gefunden\nabbrechen oder weitermachen ?");
    EXPECT_EQ(prompt.asked[0].buttons, QuestionButtons::OkCancel);
    EXPECT_EQ(var(60), 1);
    EXPECT_TRUE(engine().running());
    EXPECT_TRUE(timer.running);
}

// Pressing OK stops the run from inside a command, so the rest of the cycle has to notice this: no
// further command, no repaint and no restart by the timer.
TEST_F(Engine, ErrorBoxOkStopsTheRunAndNoFurtherCommandOfThePassRuns) {
    add_command(A(), sys(SystemCommand::ChainToSubmenue, CT::IN_LOOP), 0, 0, 0, 0, "/nowhere/menu.nsub");
    add_counter(A(), 60, CT::IN_LOOP);
    KeyRecord& key = add_key(A(), "k", 0, 0, 10, 10, 0x7, KeyModeBits::kActivatePick);
    add_window(A(), "term", 0, 0, 100, 100, WindowModeBits::kActivateTerminal).fifo_number = 3;
    block().processMask = 0x9;
    engine().start_run();
    key.key_code |= KeyCode::kPressed;
    // The logs are cleared after the start, so what is found in them later comes from the stop.
    host.log.clear();
    sink.log.clear();
    prompt.answer = true;

    // False, although the run is over: true is kept for the end of the program, and here the
    // editor comes back.
    EXPECT_FALSE(engine().run_cycle());
    EXPECT_EQ(var(60), 0);
    EXPECT_FALSE(engine().running());
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(A().editor_page, EditorPage::Key);  // back to the page before the test page
    EXPECT_EQ(host.log, (std::vector<std::string>{"page 3", "show"}));
    // A stop in the editor ends the whole group: quitAll tells the other processes, and the mask
    // loses the bits of all of them, not just its own.
    EXPECT_EQ(block().quitAll, 1);
    EXPECT_EQ(block().processMask, 0u);
    EXPECT_EQ(key.key_code, 0x7u);
    EXPECT_EQ(block().terminals[3].flags, 0);
    EXPECT_EQ(A().terminals[0].active, 0);
    EXPECT_EQ(sink.count("repaint"), 0);
    EXPECT_FALSE(engine().tick());
}

// A message box runs its own event loop, so the cycle timer can fire while a command is still
// being carried out. The inner tick must return at once; otherwise v[61] would count twice and a
// second box would open on top of the first.
TEST_F(Engine, TheTimerCannotReenterTheCycleWhileTheErrorBoxIsOpen) {
    add_counter(A(), 61, CT::IN_LOOP);
    add_command(A(), ext(CT::IN_LOOP), 0, 0, 0, 0, "/nowhere/prog");
    engine().start_run();
    std::optional<bool> reentered;
    int count_while_open = -1;
    prompt.while_open = [&] {
        // The result is stored and checked after the cycle, since an optional left empty would
        // show that the box was never opened.
        reentered = engine().tick();  // a timer event delivered by the box's own event loop
        count_while_open = var(61);
    };
    prompt.answer = false;
    engine().run_cycle();
    ASSERT_TRUE(reentered.has_value());
    EXPECT_FALSE(*reentered);
    EXPECT_EQ(count_while_open, 1);
    EXPECT_EQ(var(61), 1);
    // Taken away because the next tick meets the missing program again and opens the box a second
    // time.
    prompt.while_open = nullptr;
    EXPECT_FALSE(engine().tick());  // outside the box the timer runs cycles again
    EXPECT_EQ(var(61), 2);
}

// The stop comes while start_run is still working through the start commands. It must then return
// without hiding the main frame or starting the timer, or cycles would run for a run that has
// ended.
TEST_F(Engine, ErrorBoxOkAmongTheStartCommandsStartsNoTimer) {
    add_command(A(), sys(SystemCommand::CallSubmenue, CT::ON_START), 0, 0, 0, 0, "/nowhere/menu.nsub");
    add_counter(A(), 62, CT::ON_START);
    prompt.answer = true;
    engine().start_run();
    EXPECT_EQ(var(62), 0);
    EXPECT_EQ(timer.starts, 0);
    EXPECT_EQ(host.log, (std::vector<std::string>{"page 3", "show"}));  // never hidden
    EXPECT_FALSE(engine().running());
}

// ---- follow-ups of chain and sub-menu commands ----

class FollowUp : public Engine {
protected:
    // Each builder fills a document when the file of that name is read, while the real files exist
    // so that the engine's check for a missing file passes. The counters use different variables
    // per file, so a test can tell whose start, loop and end commands ran.
    FollowUp() : folder("follow") {
        sub = folder.file("sub.nsub");
        other = folder.file("other.nsub");
        next = folder.file("next.ndat");
        files.builders["sub.nsub"] = [](AppData& d) {
            add_window(d, "subwin", 0, 0, 50, 50);
            add_counter(d, 40, CT::ON_START);
            add_counter(d, 41, CT::IN_LOOP);
            add_command(d, sys(SystemCommand::ExitSubmenue, CT::IN_LOOP));
            add_counter(d, 42, CT::ON_END);
        };
        files.builders["other.nsub"] = [](AppData& d) {
            add_window(d, "more", 0, 0, 50, 50);
            add_counter(d, 47, CT::ON_START);
        };
        // Captures this because the builder needs the full path of the file it belongs to, in
        // order to chain to itself.
        files.builders["next.ndat"] = [this](AppData& d) {
            d.application_width = 800;
            d.application_height = 600;
            WindowRecord& w = add_window(d, "t2", 0, 0, 300, 200, WindowModeBits::kActivateTerminal);
            w.fifo_number = 3;
            add_counter(d, 52, CT::ON_START);
            // Set among the start commands the follow-up runs: not followed up again.
            add_command(d, sys(SystemCommand::ChainToProgramm, CT::ON_START), 0, 0, 0, 0, next);
        };
    }
    TempFolder folder;
    std::string sub, other, next;
};

// The call ends the pass, reads the file into document B and runs its start commands, all in one
// cycle. In the next cycle the sub-menu's loop asks to leave, its end commands run, and A is
// current again and redrawn in full. The end commands of A stay untouched, as A was interrupted
// and not finished.
TEST_F(FollowUp, CallAndExitSubmenu) {
    add_command(A(), sys(SystemCommand::CallSubmenue, CT::IN_LOOP), 0, 0, 0, 0, sub);
    add_counter(A(), 43, CT::IN_LOOP);
    add_counter(A(), 44, CT::ON_END);
    // A window left in B by an earlier sub-menu. If B were not emptied first, the count below
    // would be 2.
    add_window(B(), "stale", 0, 0, 5, 5);
    engine().start_run();
    sink.log.clear();

    EXPECT_FALSE(engine().run_cycle());
    EXPECT_EQ(files.log, (std::vector<std::string>{"read sub.nsub into B"}));
    EXPECT_EQ(docs.current, docs.B.get());
    EXPECT_EQ(B().window_count, 1);  // cleared before reading
    EXPECT_EQ(sink.count("window subwin mode 0"), 1);  // drawn by the command itself
    EXPECT_EQ(var(43), 0);  // the pass ends with the call
    EXPECT_EQ(var(40), 1);  // the sub-menu's start commands
    EXPECT_EQ(narrow(engine().chain_file()), sub);

    sink.log.clear();
    EXPECT_FALSE(engine().run_cycle());  // the sub-menu's loop leaves it
    EXPECT_EQ(var(41), 1);
    EXPECT_EQ(var(42), 1);  // the sub-menu's end commands
    EXPECT_EQ(var(44), 0);
    EXPECT_EQ(docs.current, docs.A.get());
    EXPECT_EQ(sink.count("redraw_all"), 1);
}

// Unlike a call, this leaves nothing to return to: the end commands of A run, and the file is
// added to A itself, so the old window remains beside the new one.
TEST_F(FollowUp, ChainToSubmenuReadsOverTheCurrentDocument) {
    add_window(A(), "main", 0, 0, 50, 50);
    add_command(A(), sys(SystemCommand::ChainToSubmenue, CT::IN_LOOP), 0, 0, 0, 0, other);
    add_counter(A(), 45, CT::IN_LOOP);
    add_counter(A(), 46, CT::ON_END);
    engine().start_run();
    sink.log.clear();
    EXPECT_FALSE(engine().run_cycle());
    EXPECT_EQ(var(45), 0);
    EXPECT_EQ(var(46), 1);
    EXPECT_EQ(files.log, (std::vector<std::string>{"read other.nsub into A"}));
    EXPECT_EQ(A().window_count, 2);  // not cleared
    EXPECT_EQ(sink.count("window more mode 0"), 1);
    EXPECT_EQ(var(47), 1);
}

// The order matters: the rest of the pass, the end commands of the old program, loading, sizing
// and title, terminals, drawing, and then the new start commands. Those set the same result again;
// following it up at once would load the file over and over within a single cycle.
TEST_F(FollowUp, ChainToProgrammReplacesDocumentAAndRestartsOnce) {
    add_window(A(), "old", 0, 0, 50, 50);
    add_command(A(), sys(SystemCommand::ChainToProgramm, CT::IN_LOOP), 0, 0, 0, 0, next);
    add_counter(A(), 50, CT::IN_LOOP);  // the pass goes on after a chain
    add_counter(A(), 51, CT::ON_END);
    engine().start_run();
    sink.log.clear();

    EXPECT_FALSE(engine().run_cycle());
    EXPECT_EQ(var(50), 1);
    EXPECT_EQ(var(51), 1);
    EXPECT_EQ(files.log, (std::vector<std::string>{"load next.ndat into A"}));
    EXPECT_EQ(narrow(A().file_path), next);
    EXPECT_EQ(A().window_count, 1);
    EXPECT_EQ(sink.count("resize 800x600"), 1);
    EXPECT_EQ(sink.count("client 800x600"), 1);
    EXPECT_EQ(sink.count("title " + next), 1);
    const std::uint32_t marked = WindowModeBits::kActivateTerminal | WindowModeBits::kTerminalMarked;
    EXPECT_EQ(sink.count("window t2 mode " + std::to_string(marked)), 1);  // drawn with terminals active
    EXPECT_EQ(A().terminal_count, 1);
    EXPECT_EQ(block().terminals[3].flags & kFifoOpen, kFifoOpen);
    EXPECT_EQ(var(52), 1);
    EXPECT_EQ(engine().run_result(), RunResult::ChainToProgramm);  // set again, not followed up
    EXPECT_EQ(timer.starts, 1);                                       // the timer keeps running
    EXPECT_TRUE(timer.running);
}

// The scale is the display size divided by the size of the file's first window: 1000 / 500 = 2
// across and 800 / 200 = 4 down.
TEST_F(FollowUp, ScaledScreenScalesEveryLoadedFile) {
    sink.mode = ScreenMode::FullScreenScaled;
    sink.display = {1000, 800};
    A().display_width = 1280;
    A().display_height = 1024;
    files.builders["sub.nsub"] = [](AppData& d) { add_window(d, "w1", 0, 0, 500, 200); };
    add_command(A(), sys(SystemCommand::CallSubmenue, CT::IN_LOOP), 0, 0, 0, 0, sub);
    engine().start_run();
    sink.log.clear();
    engine().run_cycle();
    EXPECT_EQ(B().display_width, 1000);
    EXPECT_EQ(B().display_height, 800);
    EXPECT_EQ(sink.count("set_scale 2.000000 4.000000"), 1);
    EXPECT_EQ(sink.count("scale_elements 2.000000 4.000000"), 1);
    EXPECT_EQ(sink.count("resize 1280x1024"), 1);  // document A's display size

    // A file without a usable window 1 is not scaled.
    files.builders["sub.nsub"] = [](AppData& d) { add_window(d, "w1", 0, 0, 0, 200); };
    // The first cycle left B current. Going back to A lets its loop command call the sub-menu
    // again, now with a window of width 0, by which nothing can be divided.
    docs.use_A();
    sink.log.clear();
    engine().run_cycle();
    EXPECT_FALSE(sink.has_prefix("scale_elements"));
}

TEST_F(FollowUp, MissingChainFilesShowTheErrorBox) {
    for (SystemCommand c : {SystemCommand::ChainToProgramm, SystemCommand::CallSubmenue, SystemCommand::ChainToSubmenue})
        add_command(A(), sys(c, CT::IN_LOOP), 0, 0, 0, 0, folder.path("gone.nsub"));
    engine().execute_commands(0, CT::IN_LOOP);
    EXPECT_EQ(prompt.asked.size(), 3u);
    // A failed check leaves no result behind, so no follow-up would try to load the missing file.
    EXPECT_EQ(engine().run_result(), RunResult::None);
    EXPECT_TRUE(files.log.empty());
}

// The mask check uses the process number of the document being shown. The sub-menu has number 0
// and thus no bit, so the cleared bit 3 goes unnoticed until A is back, and then the next cycle
// ends the program with its end commands.
TEST_F(FollowUp, WhileASubmenuIsShownItsNumberDecidesTheMaskCheck) {
    A().process_number = 3;
    block().processMask = 1u << 3;
    add_command(A(), sys(SystemCommand::CallSubmenue, CT::ON_PRESS), 0, 0, 0, 0, sub, 0x8);
    add_counter(A(), 10, CT::ON_END);
    files.builders["sub.nsub"] = [](AppData& d) { add_command(d, sys(SystemCommand::ExitSubmenue, CT::ON_PRESS), 0, 0, 0, 0, "", 0x9); };
    engine().start_run();
    engine().execute_commands(0x8, CT::ON_PRESS);
    // Outside a cycle execute_commands only notes the change of document; this call carries it
    // out, as after a key press.
    engine().follow_up_run_result();
    ASSERT_EQ(docs.current, docs.B.get());

    block().processMask = 0;  // this process's bit cleared while the sub-menu (number 0) is shown
    EXPECT_FALSE(engine().run_cycle());
    EXPECT_FALSE(engine().run_cycle());
    engine().execute_commands(0x9, CT::ON_PRESS);
    engine().follow_up_run_result();
    ASSERT_EQ(docs.current, docs.A.get());
    EXPECT_TRUE(engine().run_cycle());
    EXPECT_EQ(var(10), 1);
}

// ---- start, stop and drawing ----

TEST_F(Engine, CycleTimeHasAFloorOf10ms) {
    // Values below 10, including 0 and negative ones from a file, are raised to 10, and longer
    // ones are taken as they are. The timer and the engine's own cycle time have to agree.
    for (auto [stored, period] : std::vector<std::pair<int, int>>{{0, 10}, {-5, 10}, {3, 10}, {10, 10}, {250, 250}}) {
        A().cycle_time = stored;
        engine().start_run();
        EXPECT_EQ(timer.period, period) << stored;
        EXPECT_EQ(engine().cycle_time(), period) << stored;
    }
}

TEST_F(Engine, StartRunSequence) {
    KeyRecord& key = add_key(A(), "k", 0, 0, 10, 10, 0xF0000042u, 0);
    add_window(A(), "w", 0, 0, 10, 10);
    block().quitAll = 1;
    // Copies v[980] to v[5] and so records whether the set-up values were already in the block
    // when the start commands ran.
    add_command(A(), fn(kCopy, CT::ON_START), 980, 5);  // sees the set-up values only in the runtime
    DiagramSetupRecord& setup = A().setups[0];
    setup.owner_id = 1;
    setup.data_index = 980;
    // The values 1 to 20 land in v[980] to v[999], the last 20 variables, so this record just
    // fits.
    for (int k = 0; k < kSetupValueCount; ++k) setup.values[k] = k + 1;

    engine().start_run();
    EXPECT_EQ(key.key_code, 0x42u);
    EXPECT_EQ(block().quitAll, 0);
    EXPECT_EQ(var(5), 0);  // the editor copies the set-up with the first drawing, after the start commands
    EXPECT_EQ(var(980), 1);
    EXPECT_EQ(var(999), 20);
    EXPECT_EQ(sink.log, (std::vector<std::string>{"window w mode 0", "key k colour 0", "repaint"}));
    EXPECT_EQ(host.log, (std::vector<std::string>{"hide"}));
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(timer.period, 100);

    // Clears the value left by the first run. If v[5] becomes 1 now, the runtime must have copied
    // the set-up before its start commands.
    block().vars[980] = 0;
    host.kind = RunProgram::Runtime;
    engine().start_run();
    EXPECT_EQ(var(5), 1);

    // The start still asks for a repaint, but no window or key is drawn into the buffer.
    A().drawing_enabled = false;  // no drawing before start-up allows it
    sink.log.clear();
    engine().start_run();
    EXPECT_EQ(sink.log, (std::vector<std::string>{"repaint"}));
}

// A record fills 20 variables from its data index. It is skipped if that stretch begins below 0,
// ends beyond v[999], or has no owner. The stored count is far too large and must not carry the
// walk out of the table.
TEST_F(Engine, SetupRecordsOutsideTheVariablesAreSkipped) {
    A().setup_count = 100000;  // from a damaged file
    A().setups[3].owner_id = 7;
    A().setups[3].data_index = 990;  // 990 .. 1009 would leave the block
    A().setups[4].owner_id = 7;
    A().setups[4].data_index = -4;
    A().setups[5].owner_id = 0;  // no owner
    A().setups[5].data_index = 0;
    // A valid record far back in the table: it must still be found, and fills v[500] to v[519].
    A().setups[999].owner_id = 9;
    A().setups[999].data_index = 500;
    for (int r : {3, 4, 5, 999})
        for (int k = 0; k < kSetupValueCount; ++k) A().setups[r].values[k] = 77;
    engine().draw_all_layers(false);
    for (int v = 0; v < kVariableCount; ++v) EXPECT_EQ(var(v), (v >= 500 && v < 520) ? 77 : 0) << v;
}

// A stop on another page does nothing, since no test run is shown there. On the test page it also
// has to work while a sub-menu is current, and then makes A current before changing the page.
TEST_F(Engine, StopRunOnlyOnTheTestPage) {
    engine().start_run();
    A().editor_page = EditorPage::Win;
    engine().stop_run();
    EXPECT_TRUE(engine().running());
    EXPECT_TRUE(timer.running);

    A().editor_page = EditorPage::Test;
    docs.use_B();
    engine().stop_run();
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(docs.current, docs.A.get());
    EXPECT_EQ(A().editor_page, EditorPage::Key);
}

// In the runtime a stop ends the cycles but does not ask the drawing to close; the page change is
// what marks the run as over.
TEST_F(Engine, RuntimeStopLeavesTheWindowOpenWithoutARun) {
    RuntimeRunHost runtime;
    services.host = &runtime;
    A().previous_page = EditorPage::Main;
    engine().start_run();
    engine().stop_run();
    EXPECT_EQ(A().editor_page, EditorPage::Main);  // the drawing window stops passing clicks
    EXPECT_FALSE(sink.has_prefix("close"));
    EXPECT_FALSE(engine().tick());
}

// Within a layer, windows come before objects and objects before keys, and layer 0 is finished
// before layer 1 begins. Items are added here in the opposite order of layers, so the log shows
// sorting by layer and not by position.
TEST_F(Engine, DrawAllLayersGoesLayerByLayer) {
    add_window(A(), "w1", 0, 0, 10, 10, 0, 1);
    add_window(A(), "w0", 0, 0, 10, 10, WindowModeBits::kActivateTerminal, 0);
    add_window(A(), "w8", 0, 0, 10, 10, 0, 8);  // outside the layers: never drawn
    ObjectRecord& o = add_object(A(), "o1", 0, 1);
    o.sweep_position = 3.0f;
    o.state_words[1] = 4.0f;
    o.last_y_position[3] = 5.0f;
    o.sample_counter = 6;
    o.previous_value = 7;
    add_object(A(), "o0", 0, 0);
    add_key(A(), "k1", 0, 0, 5, 5, 1, 0, 1).field_colour = 0x10;
    KeyRecord& k0 = add_key(A(), "k0", 0, 0, 5, 5, 2, 0, 0);
    k0.field_colour = 0x20;
    k0.alternate_field_colour = 0x21;

    engine().draw_all_layers(true);
    const std::uint32_t marked = WindowModeBits::kActivateTerminal | WindowModeBits::kTerminalMarked;
    EXPECT_EQ(sink.log, (std::vector<std::string>{"window w0 mode " + std::to_string(marked), "object o0 index 2",
                                                  "key k0 colour 32", "window w1 mode 0", "object o1 index 1",
                                                  "key k1 colour 16"}));
    // A full drawing restarts the curve of an object, so its sweep position, state and last points
    // go to 0. The sample counter and the previous value are kept.
    EXPECT_EQ(o.sweep_position, 0.0f);
    EXPECT_EQ(o.state_words[1], 0.0f);
    EXPECT_EQ(o.last_y_position[3], 0.0f);
    EXPECT_EQ(o.sample_counter, 6);
    EXPECT_EQ(o.previous_value, 7);

    sink.log.clear();
    // With false the terminal window is drawn without the mark, the only difference in its mode
    // value.
    engine().draw_all_layers(false);
    EXPECT_EQ(sink.log.front(), "window w0 mode " + std::to_string(WindowModeBits::kActivateTerminal));

    // The editor shows the current key in its alternate look on the key page.
    A().show_alternate = true;
    A().editor_page = EditorPage::Key;
    // Keys are numbered from 1 in the order they were added, so 2 is k0. Its alternate colour 0x21
    // is logged as 33, the normal 0x20 as 32.
    A().current_key = 2;
    sink.log.clear();
    engine().draw_all_layers(false);
    EXPECT_EQ(sink.count("key k0 colour 33"), 1);
    host.kind = RunProgram::Runtime;
    sink.log.clear();
    engine().draw_all_layers(false);
    EXPECT_EQ(sink.count("key k0 colour 32"), 1);
}

TEST_F(Engine, CycleRedrawsWhatAsksForItLayerByLayer) {
    add_window(A(), "still", 0, 0, 10, 10, 0, 0);
    // Either of two mode bits makes a window redraw in each cycle: bit 11 (0x800) or bit 26
    // (0x4000000). One window of each kind is placed in a different layer to check the order as
    // well.
    add_window(A(), "refresh11", 0, 0, 10, 10, 0x800, 1);
    add_window(A(), "refresh26", 0, 0, 10, 10, 0x4000000, 0);
    add_object(A(), "o", ObjectModeBits::kRefreshMode, 1);
    add_object(A(), "ostill", 0, 0);
    KeyRecord& pressed = add_key(A(), "pressed", 0, 0, 5, 5, 3, KeyModeBits::kRefreshMode, 0);
    pressed.field_colour = 0x30;
    pressed.alternate_field_colour = 0x31;
    add_key(A(), "kstill", 0, 0, 5, 5, 4, 0, 0);
    engine().start_run();
    // Pressed after the start, which would have stripped the bit. The key is then drawn in its
    // alternate colour, 0x31, logged as 49.
    pressed.key_code |= KeyCode::kPressed;
    sink.log.clear();
    EXPECT_FALSE(engine().run_cycle());
    EXPECT_EQ(sink.log, (std::vector<std::string>{"window refresh26 mode " + std::to_string(0x4000000),
                                                  "key pressed colour 49", "window refresh11 mode 2048", "object o index 1",
                                                  "repaint"}));
    EXPECT_FALSE(A().draw_incrementally);
}

// ---- shutdown ----

TEST_F(Engine, ShutdownAndRestartGoThroughTheShutdownLayer) {
    add_command(A(), sys(SystemCommand::SystemShutdown, CT::ON_START));
    add_command(A(), sys(SystemCommand::SystemRestart, CT::ON_START));
    // An unknown system command is passed over without a request and without stopping the run.
    add_command(A(), CommandKind::SYSTEM | CT::ON_START | 9);  // no such number
    engine().start_run();
    EXPECT_EQ(shutdown.requests, (std::vector<ShutdownKind>{ShutdownKind::PowerOff, ShutdownKind::Restart}));
}

TEST(SystemShutdown, OnlyKindsOneAndTwoReachTheLayer) {
    RecordingShutdown layer;
    for (int kind : {0, 1, 2, 3, -1}) system_shutdown(layer, kind);
    EXPECT_EQ(layer.requests, (std::vector<ShutdownKind>{ShutdownKind::PowerOff, ShutdownKind::Restart}));
}

// Replaces the shutdown command through the environment while the object lives, so that a test can
// ask for a shutdown without the machine going down. It has to be created before the request is
// made.
class ShutdownOverride {
public:
    explicit ShutdownOverride(const std::string& command) {
        // The old value is copied because setenv may invalidate the pointer getenv returned. An
        // empty optional means the variable was not set, which the destructor restores by removing
        // it rather than by setting it to an empty text.
        if (const char* old = std::getenv(MachineShutdown::kOverrideVariable)) old_ = old;
        setenv(MachineShutdown::kOverrideVariable, command.c_str(), 1);
    }
    ~ShutdownOverride() {
        if (old_) setenv(MachineShutdown::kOverrideVariable, old_->c_str(), 1);
        else unsetenv(MachineShutdown::kOverrideVariable);
    }

private:
    std::optional<std::string> old_;
};

// The document floor's readers behind the engine's reading seam, wired as the programs wire them.
class DataFiles : public AppFileReader {
public:
    explicit DataFiles(DocumentSet& docs) : docs_(docs) {}
    void read_file_by_extension(const wxString& path) override {
        // The document is looked up at each call, so a file goes into whichever one is current at
        // that moment. The full qualification is needed because the member of the same name hides
        // the free function.
        const FileReadResult r = ::zov::read_file_by_extension(path, FileReadContext{*docs_.current});
        results.push_back(r.ok());
    }
    void load_program(const wxString& path) override { read_file_by_extension(path); }
    std::vector<bool> results;

private:
    DocumentSet& docs_;
};

// Falls back to the path relative to the source folder when the variable is not set.
std::filesystem::path fixtures() {
    const char* data = std::getenv("ZOV_TEST_DATA");
    return std::filesystem::path(data ? data : "tests") / "engine" / "fixtures";
}

TEST_F(Engine, ShutdownFixtureRunThroughTheEngineRecordsAKindOneRequest) {
    TempFolder folder("shutdown");
    const std::string record = folder.path("requests.txt");
    // Appends its first argument on a line of its own, so the record shows the kind and the number
    // of requests.
    const std::string script = folder.file("record shutdown", "#!/bin/sh\necho \"$1\" >> \"" + record + "\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ShutdownOverride override_(script);

    DataFiles data(docs);
    data.read_file_by_extension(wxString::FromUTF8((fixtures() / "shutdown.ndat").string()));
    ASSERT_EQ(data.results, std::vector<bool>{true});
    ASSERT_EQ(A().command_count, 2);  // "system shutdown", then a start command that sets v[1]

    // The real shutdown layer replaces the recording one here, so the path from file to started
    // command is tested as a whole. It must be in the services before engine() is first called.
    MachineShutdown machine;
    services.shutdown = &machine;
    engine().start_run();
    EXPECT_EQ(read_all(record), "1\n");
    EXPECT_EQ(var(1), 1);  // the run goes on: the machine was left alone
    EXPECT_TRUE(engine().running());

    machine.request_shutdown(ShutdownKind::Restart);
    EXPECT_EQ(read_all(record), "1\n2\n");
}

TEST_F(Engine, ChainToProgrammBetweenFixtureFiles) {
    // Declared first so that both the fixture read here and the chain file named inside it are
    // found by their relative names.
    WorkingFolder in(fixtures());  // relative names, as after the runtime has opened the first file
    DataFiles data(docs);
    services.files = &data;
    data.read_file_by_extension("chain_a.ndat");
    A().file_path = "chain_a.ndat";
    engine().start_run();
    EXPECT_EQ(timer.period, 50);
    sink.log.clear();

    EXPECT_FALSE(engine().run_cycle());
    EXPECT_EQ(data.results, (std::vector<bool>{true, true}));
    EXPECT_EQ(var(1), 1);  // the loop count of the first file
    EXPECT_EQ(var(3), 7);  // its end commands
    EXPECT_EQ(var(2), 42);  // the start commands of the second
    EXPECT_EQ(narrow(A().file_path), "chain_b.ndat");
    EXPECT_EQ(A().window_count, 1);
    // Windows are numbered from 1, and the stored name is a field padded at the end, hence the
    // Trim.
    EXPECT_EQ(narrow(field_to_wx(A().windows[1].name).Trim()), "second");
    EXPECT_EQ(sink.count("resize 320x240"), 1);
    EXPECT_EQ(sink.count("title chain_b.ndat"), 1);
    // The engine already reports the second file's cycle time, while the running timer was not
    // started again.
    EXPECT_EQ(engine().cycle_time(), 80);
    EXPECT_EQ(timer.period, 50);  // the timer keeps its period until the next start

    EXPECT_FALSE(engine().run_cycle());  // the second file has no loop commands
    EXPECT_EQ(var(1), 1);
}

// The override is in force even though its program does not exist. A failed start must end with a
// message and must not fall back to the real shutdown command.
TEST(MachineShutdownOverride, ACommandThatCannotRunLeavesTheMachineAlone) {
    ShutdownOverride override_("/nonexistent/zov-shutdown-recorder");
    MachineShutdown machine;
    ::testing::internal::CaptureStderr();
    machine.request_shutdown(ShutdownKind::PowerOff);  // returns: nothing else is tried
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the machine keeps running"), std::string::npos) << said;
}

TEST(RunCommand, ArgumentsReachTheProgramAsTheyAre) {
    TempFolder folder("cmd");
    const std::string out = folder.path("out.txt");
    const std::string script = folder.file("print args", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"" + out + "\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // The call returns after the program has ended, so the file can be read at once, without a
    // temporary name or polling. The result is the exit code, or -1 for a program that cannot be
    // started.
    EXPECT_EQ(run_command_and_wait({script, "a b", "$(id)", ";x"}), 0);
    EXPECT_EQ(read_all(out), "[a b]\n[$(id)]\n[;x]\n");
    EXPECT_EQ(run_command_and_wait({"/nonexistent/prog"}), -1);
}

TEST(RunServicesCheck, MissingServicesAreRefused) {
    ManualTimer timer;
    // Default services hold no objects, so the constructor has to refuse them before a run could
    // reach one.
    EXPECT_THROW(RunEngine(RunServices{}, timer), std::invalid_argument);
}

}  // namespace
}  // namespace zov
