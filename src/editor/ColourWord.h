// The colour word of windows, keys and objects: red in bits 0-7, green in 8-15, blue in 16-23
// (0x00BBGGRR), and its channels.
#pragma once

#include <cstdint>

namespace zov {

struct ColourChannels {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const ColourChannels&, const ColourChannels&) = default;
};

// red + green x 256 + blue x 65536
constexpr std::uint32_t colour_word(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return std::uint32_t{red} | std::uint32_t{green} << 8 | std::uint32_t{blue} << 16;
}

constexpr std::uint32_t colour_word(ColourChannels c) { return colour_word(c.red, c.green, c.blue); }

// Bits 24-31 of a stored word carry no colour and are ignored.
constexpr ColourChannels colour_channels(std::uint32_t word) {
    return {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8 & 0xFF),
            static_cast<std::uint8_t>(word >> 16 & 0xFF)};
}

}  // namespace zov
