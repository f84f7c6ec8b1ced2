// What writing one character into a terminal window does: the scroll that comes first, the place of
// the character and the cursor afterwards. The window painter turns the result into drawing calls.
#pragma once

#include <optional>

#include "ZovClasses/PaintGeometry.h"
#include "document/Records.h"

namespace zov {

struct TerminalScroll {
    PixRect from;  // copied onto "to", one line higher
    PixPoint to;
    PixRect freed; // the last line, filled with the field colour
    bool operator==(const TerminalScroll&) const = default;
};

struct TerminalStep {
    std::optional<TerminalScroll> scroll;
    std::optional<PixPoint> glyph;  // where the character is drawn; nothing for CR and LF
    bool operator==(const TerminalStep&) const = default;
};

// A terminal whose line height, character width or usable area is zero or negative takes no text.
bool terminal_usable(const TerminalState& t);

// Moves the cursor of t for the character c and says what to draw; nothing happens for an unusable
// terminal.
TerminalStep terminal_step(TerminalState& t, unsigned char c);

}  // namespace zov
