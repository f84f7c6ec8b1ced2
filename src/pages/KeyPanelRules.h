// The key properties panel's rules that need no display: the typed text zoom, the typed index, and
// the show-alternate-look flag around the openers that edit the alternate look (which look the drawing
// shows while a dialog is open, and what the flag is afterwards).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace zov {

// The typed zoom into bits 0-8 of a text zoom word, held to 0..511 so that the style bits 9-31 keep
// their values.
constexpr std::uint32_t typed_text_zoom(std::uint32_t word, std::int32_t typed) {
    return (word & ~std::uint32_t{0x1FF}) | static_cast<std::uint32_t>(std::clamp<std::int32_t>(typed, 0, 0x1FF));
}

// A typed key index held to 0..count; the page refresh then makes 0 key 1 when keys exist.
constexpr std::int32_t typed_key_index(std::int32_t typed, std::int32_t count) {
    return std::clamp<std::int32_t>(typed, 0, std::max<std::int32_t>(count, 0));
}

// The openers that touch the show-alternate-look flag; every other opener leaves it alone.
enum class AltLookOpener { Other, Mode, AltMode, AltText, AltFieldColour, AltTextColour };

struct AltLookSteps {
    std::optional<bool> while_open;  // nothing: the flag is not touched
    std::optional<bool> after;
};

// "mode" shows the normal look and "alt mode"/"alt text" the alternate one while open, each giving the
// flag back afterwards; the two alternate colour pickers show the alternate look and clear it after.
constexpr AltLookSteps alt_look_steps(AltLookOpener opener, bool before) {
    switch (opener) {
        case AltLookOpener::Mode: return {false, before};
        case AltLookOpener::AltMode:
        case AltLookOpener::AltText: return {true, before};
        case AltLookOpener::AltFieldColour:
        case AltLookOpener::AltTextColour: return {true, false};
        case AltLookOpener::Other: break;
    }
    return {std::nullopt, std::nullopt};
}

}  // namespace zov
