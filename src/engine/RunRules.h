// The small decisions of a run, apart from the engine so that tables of cases can test them:
// which commands a trigger selects, conditions, the argument vectors of program starts, the window
// placement of "start programm", "exit programm" on the process mask, terminal layout, the held-key
// repetition and the display scaling factors.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "document/Codes.h"
#include "document/Records.h"
#include "ZovClasses/RunDrawSink.h"
#include "sharedblock/SharedBlock.h"

namespace zov {

// Result of the last command pass, followed up after the pass.
enum class RunResult : int { None = 0, SubmenuCalled = 1, ExitSubmenu = 2, ChainToSubmenu = 3, ChainToProgramm = 4 };

// Ending requested for the next cycle.
enum class ExitRequest : int { None = 0, ThisProcess = 1, AllPrograms = 2 };

// The timer never runs faster than this, whatever cycle time a file holds.
inline constexpr int kMinCycleTime = 10;  // ms

constexpr int effective_cycle_time(std::int32_t cycle_time) {
    return cycle_time < kMinCycleTime ? kMinCycleTime : cycle_time;
}

// A count from a file held to the slots of its table.
constexpr int bounded_count(std::int32_t count, int max) { return count < 0 ? 0 : (count > max ? max : count); }

// The mask bit of this program's own process number; numbers outside 1..31 have none.
constexpr std::uint32_t own_process_bit(std::int32_t number) {
    return (number > 0 && number < kProcessCount) ? (1u << number) : 0u;
}

// Whether a pass for (code, trigger) runs this command: start, end and loop passes take every command
// of their trigger; key passes only those whose key code agrees with the key in the low 18 bits.
constexpr bool command_selected(const CommandRecord& command, std::uint32_t code, std::uint32_t trigger) {
    const bool key_pass = (trigger & CommandTrigger::kApplicationMask) == 0;
    if (key_pass && ((code ^ command.key_code) & KeyCode::kCommandMask) != 0) return false;
    return (command.code_word & trigger) != 0;
}

// The kind that decides what a command does: the first of function, external, system, condition.
constexpr std::uint32_t command_kind(std::uint32_t code_word) {
    for (std::uint32_t kind : {CommandKind::INTERNAL, CommandKind::EXTERNAL, CommandKind::SYSTEM, CommandKind::CONDITION})
        if (code_word & kind) return kind;
    return 0;
}

// A condition (code word AND 15) on the shared variables; kinds 10..15 are never true.
bool condition_true(const SharedBlock& block, std::uint32_t kind, std::int32_t p1, std::int32_t p2);

// Commands a true condition skips; a negative count skips none.
constexpr std::int32_t condition_skip(std::int32_t p3) { return p3 > 0 ? p3 : 0; }

// "exit programm": number 0 ends this process; any other number clears mask bits.
struct ExitProgrammEffect {
    bool this_process = false;
    std::uint32_t clear_bits = 0;
};
ExitProgrammEffect exit_programm_effect(std::int32_t p1);

// External program: the program file, the words of the parameter text, then p1 AND 31 when p1 >= 0.
// The program keeps blanks in its name; the parameter text is split at blanks, nothing is quoted.
std::vector<wxString> external_command_argv(const wxString& program, const wxString& parameter_text, std::int32_t p1);

// Another instance of this program: the executable, the data file and "-t" with p1 AND 31.
std::vector<wxString> start_programm_argv(const wxString& executable, const wxString& file, std::int32_t p1);

// Header words written for the window of the next instance.
struct WindowPlacement {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t size = 0;   // width << 16 | height of the area to centre on; 0 = no centring
    std::int32_t flags = 0;  // nextWindowFlags
};

// From p2 (placement in bits 0..1, borderless in bit 2), p3 and p4, the drawing window's frame and
// its last press; the flags keep their other bits. Every placement writes the size, the start
// placement too (0), so a size left from an earlier start never centres the new window.
WindowPlacement start_placement(std::int32_t p2, std::int32_t p3, std::int32_t p4, bool on_start,
                                const ScreenRect& frame, const ScreenPoint& down, std::int32_t old_flags);

// "File <name> nicht gefunden..." of the error box, and its caption.
wxString missing_file_message(const wxString& name);
wxString missing_file_caption();

// Point size of a terminal window: its text zoom AND 0x1FF, plus 1.
constexpr int terminal_point_size(const WindowRecord& window) {
    return static_cast<int>(window.text_zoom & 0x1FF) + 1;
}

// Cursor and area of the terminal that a window shows, or nothing when the window cannot be a
// terminal: a fifo number outside 0..9, or a font that measures 0.
std::optional<TerminalState> terminal_layout(const WindowRecord& window, PixelSize chars);

// Characters a terminal takes from its ring in one cycle: what its area shows at once, at least a line
// of 80 and at most a ring. A producer writing flat out then cannot hold the cycle; what stays in the
// ring is drawn in the next cycles.
int terminal_cycle_budget(const TerminalState& terminal);

// What one terminal may take from its ring in one cycle: characters, and line feeds among them (each
// one may scroll the whole area).
struct TerminalBudget {
    int chars = 0;
    int lines = 0;
};

// The budgets of one cycle for the terminals of `terminals` (closed ones get nothing). Alone, a
// terminal takes terminal_cycle_budget() characters and as many line feeds as it shows lines. Open
// together, they share what the largest alone would take, evenly, each keeping at least a line of 80
// characters and one line feed: ten rings flooded at once cost a cycle about what one does.
std::array<TerminalBudget, kTerminalCount> terminal_cycle_budgets(const std::array<TerminalState, kTerminalCount>& terminals);

// Diagram set-ups are copied to variables data index .. data index + 19; only when all fit the block.
constexpr bool setup_block_fits(std::int32_t data_index) {
    return data_index >= 0 && data_index <= kVariableCount - kSetupValueCount;
}

// One counter for every held key: it fires after 20 cycles, then after 20, 18, ..., 4 and then every
// 2 cycles; a cycle without a held key starts it again.
struct HeldKeyRepeat {
    static constexpr int kStart = 20;
    static constexpr int kFastest = 2;
    int counter = kStart;
    int interval = kStart;

    // One held key in this cycle; true when its held commands run now.
    bool step() {
        if (--counter > 0) return false;
        counter = interval;
        if (interval > kFastest) interval -= 2;
        return true;
    }
    void reset() { counter = interval = kStart; }
};

// Factors that scale window 1 of a document to the display; nothing when window 1 has no area.
struct ScaleFactors {
    float fx = 1.0f;
    float fy = 1.0f;
};
std::optional<ScaleFactors> display_scale_factors(PixelSize display, const WindowRecord& window1);

// The look of a pressed key or of a key shown in its alternate look: alternate field colour, text
// colour, mode and text in place of the normal ones.
KeyRecord alternate_look(const KeyRecord& key);

}  // namespace zov
