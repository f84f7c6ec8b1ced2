/*
 * Works out the decisions of a run as plain values: conditions on the shared variables, argument
 * lists, the place of the next window and terminal layouts. The functions keep no state and only
 * return their answer, so acting on it is up to the caller. The terminal functions form a chain:
 * terminal_layout() turns a window into a TerminalState, and terminal_cycle_budgets() shares out
 * characters and line feeds among an array of these, with terminal_cycle_budget() giving the
 * stand-alone amount.
 */
#include "engine/RunRules.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/tokenzr.h>

#include "ZovClasses/DrawWinRules.h"

namespace zov {

namespace {

// Word arithmetic of the block wraps at 32 bits.
std::int32_t wrap_add(std::int32_t a, std::int32_t b) {
    // The sum is formed unsigned because signed overflow is undefined in C++: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

wxString process_number_text(std::int32_t p1) { return wxString::Format("%d", static_cast<int>(p1 & 31)); }

}  // namespace

// p1 picks the variable on the left. For the bit and value kinds p2 is used as it stands; for the
// reference kinds it is the index of a second variable.
bool condition_true(const SharedBlock& block, std::uint32_t kind, std::int32_t p1, std::int32_t p2) {
    const std::int32_t v = get_var(&block, p1);
    switch (static_cast<ConditionKind>(kind & 0xF)) {
        // Only the low five bits of p2 count, which keeps the shift below 32: p2 = 33 tests bit 1.
        case ConditionKind::BitSet: return ((static_cast<std::uint32_t>(v) >> (p2 & 31)) & 1u) != 0;
        case ConditionKind::BitReset: return ((static_cast<std::uint32_t>(v) >> (p2 & 31)) & 1u) == 0;
        case ConditionKind::EqualValue: return v == p2;
        case ConditionKind::NotEqualValue: return v != p2;
        case ConditionKind::LessValue: return v < p2;
        case ConditionKind::GreaterValue: return v > p2;
        case ConditionKind::EqualReference: return v == get_var(&block, p2);
        case ConditionKind::NotEqualReference: return v != get_var(&block, p2);
        case ConditionKind::LessReference: return v < get_var(&block, p2);
        case ConditionKind::GreaterReference: return v > get_var(&block, p2);
    }
    return false;
}

// Numbers above 32 clear every bit but bit 0, so 33 gives 0xFFFFFFFE; negative numbers take the
// single-bit branch.
ExitProgrammEffect exit_programm_effect(std::int32_t p1) {
    ExitProgrammEffect effect;
    if (p1 == 0) effect.this_process = true;
    else if (p1 <= 32) effect.clear_bits = 1u << (static_cast<std::uint32_t>(p1) & 31u);  // 32 is 0, -1 is 31
    else effect.clear_bits = ~1u;
    return effect;
}

std::vector<wxString> external_command_argv(const wxString& program, const wxString& parameter_text, std::int32_t p1) {
    std::vector<wxString> argv{program};
    // In this token mode a run of blanks or tabs counts as one separator, so an empty text adds no
    // words.
    wxStringTokenizer words(parameter_text, " \t", wxTOKEN_STRTOK);
    while (words.HasMoreTokens()) argv.push_back(words.GetNextToken());
    if (p1 >= 0) argv.push_back(process_number_text(p1));
    return argv;
}

std::vector<wxString> start_programm_argv(const wxString& executable, const wxString& file, std::int32_t p1) {
    // The switch and its number form one word, which decide_claim() looks for as the third
    // argument: p1 = 35 gives "-t3".
    return {executable, file, "-t" + process_number_text(p1)};
}

WindowPlacement start_placement(std::int32_t p2, std::int32_t p3, std::int32_t p4, bool on_start,
                                const ScreenRect& frame, const ScreenPoint& down, std::int32_t old_flags) {
    WindowPlacement placement;
    // Bit 2 of p2 becomes bit 0 of the flags: p2 = 6 sets it and selects placement 2 below.
    placement.flags = (old_flags & ~1) | ((p2 >> 2) & 1);
    switch (p2 & 3) {
        case 1:  // centred over this window
            placement.x = frame.x;
            placement.y = frame.y;
            // The form that place_window_spot() splits into halves again: 800 by 600 gives
            // 52429400. Unsigned arithmetic lets a large width wrap instead of overflowing.
            placement.size = static_cast<std::int32_t>(static_cast<std::uint32_t>(frame.width) * 65536u +
                                                       static_cast<std::uint32_t>(frame.height));
            break;
        case 2:  // offset from this window
            placement.x = wrap_add(frame.x, p3);
            placement.y = wrap_add(frame.y, p4);
            break;
        default:
            if (on_start) {  // beside this window
                placement.x = wrap_add(wrap_add(frame.x, frame.width), 30);
                placement.y = frame.y;
            } else {  // at the press that started it
                placement.x = wrap_add(frame.x, down.x);
                placement.y = wrap_add(frame.y, down.y);
            }
            break;
    }
    return placement;
}

wxString missing_file_message(const wxString& name) {
    return "File " + name + " " + wxGetTranslation("nicht gefunden\nabbrechen oder weitermachen ?");
}

wxString missing_file_caption() { return wxGetTranslation("Fehler"); }

int terminal_cycle_budget(const TerminalState& terminal) {
    constexpr std::int64_t kLine = 80;
    std::int64_t shown = 0;
    // Tested before the divisions; a terminal without a measurable area keeps 0 and so gets the
    // minimum of one line.
    if (terminal.char_width > 0 && terminal.line_height > 0 && terminal.usable_width > 0 && terminal.usable_height > 0)
        shown = static_cast<std::int64_t>(terminal.usable_width / terminal.char_width) *
                (terminal.usable_height / terminal.line_height);
    return static_cast<int>(std::clamp<std::int64_t>(shown, kLine, kTerminalChars));
}

namespace {

static_assert(kTerminalStateCount == kTerminalCount, "a terminal state for every ring");

int terminal_rows(const TerminalState& terminal) {
    if (terminal.line_height <= 0 || terminal.usable_height <= 0) return 1;
    return std::max(1, terminal.usable_height / terminal.line_height);
}

}  // namespace

std::array<TerminalBudget, kTerminalCount> terminal_cycle_budgets(const std::array<TerminalState, kTerminalCount>& terminals) {
    constexpr int kLine = 80;
    std::array<TerminalBudget, kTerminalCount> own{};
    int open = 0, most_chars = 0, most_lines = 0;
    for (std::size_t t = 0; t < terminals.size(); ++t) {
        if (!terminals[t].active) continue;
        own[t] = {terminal_cycle_budget(terminals[t]), terminal_rows(terminals[t])};
        ++open;
        most_chars = std::max(most_chars, own[t].chars);
        most_lines = std::max(most_lines, own[t].lines);
    }
    if (open <= 1) return own;
    for (TerminalBudget& b : own) {
        // An open terminal has at least 80 characters from the first loop, so 0 marks a closed
        // one.
        if (b.chars == 0) continue;
        // If the largest of three open terminals could take 2400 characters, each gets at most
        // 800; a smaller one keeps its own lower amount, and what it leaves is not handed on.
        b.chars = std::min(b.chars, std::max(kLine, most_chars / open));
        b.lines = std::min(b.lines, std::max(1, most_lines / open));
    }
    return own;
}

std::optional<TerminalState> terminal_layout(const WindowRecord& window, PixelSize chars) {
    if (!valid_terminal(window.fifo_number) || chars.width <= 0 || chars.height <= 0) return std::nullopt;
    // Wide arithmetic: sizes from a file may be anything; a window too small gives 0 or less, as drawn.
    const std::int64_t cw = chars.width;
    const std::int64_t ch = chars.height;
    // An eighth of the character height is added as line spacing: 16 gives 18.
    const std::int64_t lh = ch + ch / 8;
    const std::int64_t margin = static_cast<std::int64_t>(window.mode >> 28) + 5;
    // The area is cut to whole characters and the rest split between both sides: width 640, margin
    // 5 and characters 8 wide leave 630, thus 78 columns or 624 pixels, with 8 pixels on the left.
    const std::int64_t uw = ((window.width - 2 * margin) / cw) * cw;
    const std::int64_t uh = ((window.height - 2 * margin) / lh) * lh;
    const std::int64_t left = (window.width - uw) / 2 + window.x;
    const std::int64_t top = (window.height - uh) / 2 + window.y;

    TerminalState state{};
    state.active = 1;
    state.cursor_x = static_cast<std::int32_t>(left);
    state.cursor_y = static_cast<std::int32_t>(top);
    state.line_height = static_cast<std::int32_t>(lh);
    state.char_width = static_cast<std::int32_t>(cw);
    state.usable_height = static_cast<std::int32_t>(uh);
    state.usable_width = static_cast<std::int32_t>(uw);
    state.right = static_cast<std::int32_t>(left + uw);
    state.bottom = static_cast<std::int32_t>(top + uh);
    state.left = static_cast<std::int32_t>(left);
    state.top = static_cast<std::int32_t>(top);
    state.point_size = terminal_point_size(window);
    state.fifo_number = window.fifo_number;
    state.field_colour = window.field_colour;
    state.text_colour = window.text_colour;
    return state;
}

// The drawing window scales and shows alternate looks by the same rules.
std::optional<ScaleFactors> display_scale_factors(PixelSize display, const WindowRecord& window1) {
    const std::optional<DisplayScale> s = display_scale(display.width, display.height, window1);
    if (!s) return std::nullopt;
    return ScaleFactors{s->fx, s->fy};
}

KeyRecord alternate_look(const KeyRecord& key) { return alternate_key_look(key); }

}  // namespace zov
