/*
 * Lays out text as the filled rectangles of a seven-segment display. Sizes derive from the zoom,
 * then a pen moves through the text, and each character adds its segments at the pen and advances
 * it. Characters without a glyph add no rectangles but still take a full cell.
 */
#include "ZovClasses/SevenSegment.h"

#include <algorithm>

namespace zov {

int seven_segment_glyph(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Letters take indexes 14 to 19; 10 to 13 are never returned, and lower case has no glyph.
    if (c >= 'A' && c <= 'F') return 14 + (c - 'A');
    return -1;
}

std::vector<PixRect> seven_segment_rects(std::string_view text, PixRect r, int zoom, bool x_adjust, bool y_adjust,
                                         const SevenSegmentTable& table) {
    // Stroke thickness s is a tenth of the zoom and segment length t four times that; a zoom below
    // 10 truncates the thickness to 0.
    const float s = static_cast<float>(zoom) / 10.0f;
    const float t = 4 * s;
    auto T = [](float v) { return trunc_to_int(v); };

    const auto narrow = std::count_if(text.begin(), text.end(), [](char c) { return c == '.' || c == ':'; });
    const float cells = static_cast<float>(static_cast<std::int64_t>(text.size()) - narrow);
    // A cell is 9s wide including a 3s gap, and the last gap is not counted: at zoom 10, two
    // digits take 15 pixels. Dots and colons are left out of the width.
    const float x_offset = x_adjust ? (static_cast<float>(r.w) + 3 * s - 9 * s * cells) / 2 : 0.0f;
    const float y0 = y_adjust ? (static_cast<float>(r.h) - 9 * s) / 2 : 0.0f;

    // Cell-relative offsets; the pen position X moves along the text.
    const int top_y = T(y0), upper_y = T(s / 2 + y0), middle_y = T(s / 2 + t + y0), lower_y = T(s + t + y0);
    const int bottom_y = T(2 * t + s / 2 + y0), upper_dot_y = T(t + s / 2 + y0);
    // Each sum is truncated as a whole, not built from S and L: at zoom 19, right is 9 while S + L
    // is 8.
    const int S = T(s), L = T(t), right = T(s + t), advance = T(5 * s + t);
    const int narrow_advance = T(s + t) - T(s);

    std::vector<PixRect> rects;
    // The pen is 64-bit so long text cannot overflow it; coordinates are clamped only when a
    // rectangle is stored.
    std::int64_t X = static_cast<std::int64_t>(r.x) + T(x_offset);
    auto at = [&](std::int64_t dx, int dy, int w, int h) {
        rects.push_back({clamp_to_int(X + dx), clamp_to_int(static_cast<std::int64_t>(r.y) + dy), w, h});
    };
    auto middle = [&] { at(S, middle_y, L, S); };
    for (const char c : text) {
        if (const int glyph = seven_segment_glyph(c); glyph >= 0) {
            const std::uint32_t mask = table[static_cast<std::size_t>(glyph)];
            if (mask & SegmentBit::kTop) at(S, top_y, L, S);
            if (mask & SegmentBit::kUpperLeft) at(0, upper_y, S, L);
            if (mask & SegmentBit::kUpperRight) at(right, upper_y, S, L);
            if (mask & SegmentBit::kMiddle) middle();
            if (mask & SegmentBit::kLowerLeft) at(0, lower_y, S, L);
            if (mask & SegmentBit::kLowerRight) at(right, lower_y, S, L);
            if (mask & SegmentBit::kBottom) at(S, bottom_y, L, S);
            X += advance;
        } else if (c == '-') {
            middle();
            X += advance;
        } else if (c == '.' || c == ':') {
            at(0, bottom_y, S, S);
            if (c == ':') at(0, upper_dot_y, S, S);
            X += narrow_advance;
        } else {
            X += advance;
        }
    }
    return rects;
}

}  // namespace zov
