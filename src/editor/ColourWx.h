// The colour word and the toolkit's colour, channel by channel (see ColourWord.h).
#pragma once

#include <cstdint>

#include <wx/colour.h>

#include "editor/ColourWord.h"

namespace zov {

inline wxColour colour_from_word(std::uint32_t word) {
    const ColourChannels c = colour_channels(word);
    return wxColour(c.red, c.green, c.blue);
}

inline std::uint32_t colour_word(const wxColour& colour) {
    return colour_word(colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace zov
