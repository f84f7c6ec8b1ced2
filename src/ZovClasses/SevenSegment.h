// Seven-segment digits: the glyph masks and where each lit segment of a text goes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ZovClasses/PaintGeometry.h"

namespace zov {

// Segment bits of a glyph mask.
namespace SegmentBit {
inline constexpr std::uint32_t kUpperLeft = 0x01;
inline constexpr std::uint32_t kTop = 0x02;
inline constexpr std::uint32_t kUpperRight = 0x04;
inline constexpr std::uint32_t kMiddle = 0x08;
inline constexpr std::uint32_t kLowerLeft = 0x10;
inline constexpr std::uint32_t kBottom = 0x20;
inline constexpr std::uint32_t kLowerRight = 0x40;
inline constexpr std::uint32_t kLowerDot = 0x80;
inline constexpr std::uint32_t kUpperDot = 0x100;
}  // namespace SegmentBit

// Digits 0..9, minus, point, colon, blank, then the letters A..F (B and D drawn in lower case).
using SevenSegmentTable = std::array<std::uint32_t, 20>;
inline constexpr SevenSegmentTable kSevenSegmentMasks = {
    0x77, 0x44, 0x3E, 0x6E, 0x4D, 0x6B, 0x7B, 0x46, 0x7F, 0x6F,
    0x08, 0x80, 0x180, 0,    0x5F, 0x79, 0x33, 0x7C, 0x3B, 0x1B,
};

// Table index of the glyph drawn from its mask: digits and the capitals A to F; -1 otherwise.
int seven_segment_glyph(char c);

// The filled rectangles of a text in the key rectangle r at zoom z (tenths); the adjust flags centre
// the text horizontally and vertically. Minus, point and colon take fixed shapes; every other
// character is a blank cell.
std::vector<PixRect> seven_segment_rects(std::string_view text, PixRect r, int zoom, bool x_adjust, bool y_adjust,
                                         const SevenSegmentTable& table = kSevenSegmentMasks);

}  // namespace zov
