/*
 * Advances a terminal cursor by one character per call, scrolling first if the cursor's line no
 * longer fits, so a wrap or line feed at the bottom scrolls only on the next call.
 */
#include "ZovClasses/TerminalText.h"

#include <cstdint>

namespace zov {

bool terminal_usable(const TerminalState& t) {
    return t.line_height > 0 && t.char_width > 0 && t.usable_width > 0 && t.usable_height > 0;
}

TerminalStep terminal_step(TerminalState& t, unsigned char c) {
    TerminalStep step;
    if (!terminal_usable(t)) return step;
    // The state is laid out by the run engine; wide sums keep odd values from overflowing.
    const std::int64_t lh = t.line_height;
    // With bottom 100 and line height 20, a cursor at 80 still fits and 81 scrolls; CR and LF
    // trigger this too.
    if (static_cast<std::int64_t>(t.cursor_y) > static_cast<std::int64_t>(t.bottom) - lh) {
        t.cursor_x = t.left;
        t.cursor_y = clamp_to_int(t.cursor_y - lh);
        TerminalScroll s;
        s.from = {t.left, clamp_to_int(t.top + lh), t.usable_width, clamp_to_int(t.usable_height - lh)};
        s.to = {t.left, t.top};
        // Uses the cursor already moved up, so the freed strip is the line written next.
        s.freed = {t.left, t.cursor_y, t.usable_width, t.line_height};
        step.scroll = s;
    }
    if (c == 13) {
        t.cursor_x = t.left;
    } else if (c == 10) {
        t.cursor_y = clamp_to_int(t.cursor_y + lh);
        t.cursor_x = t.left;
    } else {
        // Taken before the advance below.
        step.glyph = PixPoint{t.cursor_x, t.cursor_y};
        t.cursor_x = clamp_to_int(static_cast<std::int64_t>(t.cursor_x) + t.char_width);
        if (t.cursor_x >= t.right) {
            t.cursor_x = t.left;
            t.cursor_y = clamp_to_int(t.cursor_y + lh);
        }
    }
    return step;
}

}  // namespace zov
