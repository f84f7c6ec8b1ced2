// The dense application the benchmarks play: 1024 x 768; 10 windows with frames, bevels and background
// fills; 400 keys with texts, bevels and data fields (every fourth shows an integer variable 0..99,
// every fourth a float variable 100..199); 24 instruments on variables 300..323; 8 sliders and bars on
// 330..337; 4 diagrams and scopes whose sample buffers are full.
#pragma once

#include <cmath>
#include <cstring>
#include <string>

#include "document/AppData.h"
#include "document/ModeBits.h"
#include "document/Text.h"
#include "sharedblock/SharedBlock.h"

namespace zov::bench {

namespace W = WindowModeBits;
namespace K = KeyModeBits;
namespace O = ObjectModeBits;

inline constexpr std::uint32_t frame(int width) { return static_cast<std::uint32_t>(width - 1) << 28; }

// Key i (0-based) of the dense mix: a label, bevels and a frame; every fourth a data field of an integer
// variable (i / 4 % 100), every fourth of a float one (100 + i / 4 % 100).
inline void add_dense_key(AppData& d, SharedBlock& block, int i, int x, int y, int w, int h) {
    KeyRecord& k = d.keys[++d.key_count];
    k.x = x;
    k.y = y;
    k.width = w;
    k.height = h;
    k.key_code = static_cast<std::uint32_t>(i + 1);
    k.field_colour = 0x00A0A0A0 + static_cast<std::uint32_t>(i % 7) * 0x000F0F00;
    k.text_colour = 0;
    k.layer = 2;
    k.text_zoom = 9 | ((i % 5 == 0) ? TextZoomWord::kBold : 0u);
    std::uint32_t mode = K::kFillPick | K::kShowText | K::kTextXAdjust | K::kTextYAdjust | K::kOuterFrame |
                         ((i % 2) ? K::kButtonLike : K::kInvertButtonLike) | frame(2);
    const int v = (i / 4) % 100;
    if (i % 4 == 0) {
        mode |= K::kData;
        set_field_text(k.text, std::to_string(v) + " %5d");
        set_var(&block, v, i * 37);
    } else if (i % 4 == 1) {
        mode |= K::kData | K::kFloatData;
        set_field_text(k.text, std::to_string(100 + v) + " %6.2f");
        set_fvar(&block, 100 + v, static_cast<float>(i) * 0.37f);
    } else {
        set_field_text(k.text, "Key " + std::to_string(i + 1));
    }
    k.mode = mode;
}

inline void fill_dense(AppData& d, SharedBlock& block) {
    d.clear();
    d.application_width = 1024;
    d.application_height = 768;

    // Ten windows: the screen and nine panels in a grid of 3 x 3.
    auto window = [&](int x, int y, int w, int h, std::uint32_t colour, std::uint32_t mode) {
        WindowRecord& r = d.windows[++d.window_count];
        r.x = x, r.y = y, r.width = w, r.height = h;
        r.field_colour = colour;
        r.text_colour = 0x202020;
        r.mode = mode;
        r.text_zoom = 10;
    };
    window(0, 0, 1024, 768, 0xD0D0D0, W::kFillWindow);
    for (int i = 0; i < 9; ++i)
        window(4 + (i % 3) * 340, 4 + (i / 3) * 254, 336, 250, 0xB0B0B0 + 0x080808u * static_cast<std::uint32_t>(i),
               W::kFillWindow | W::kOuterFrame | ((i % 2) ? W::kButtonLike : W::kInvertButtonLike) |
                   ((i % 3 == 0) ? W::kRoundCorner : 0u) | frame(2));

    // 400 keys in 20 rows of 20: labels, bevels, frames; every fourth a data field of a variable.
    for (int i = 0; i < 400; ++i) add_dense_key(d, block, i, 8 + (i % 20) * 50, 8 + (i / 20) * 37, 46, 33);

    auto object = [&](int kind, int x, int y, int w, int h) -> ObjectRecord& {
        ObjectRecord& o = d.objects[++d.object_count];
        o.kind = kind;
        o.x = x, o.y = y, o.width = w, o.height = h;
        o.fill_colour = 0xFFFFFF;
        o.text_colour = 0;
        o.mode = O::kFillObj | O::kOuterFrame;
        o.layer = 1;
        o.text_zoom = 7;
        o.object_id = d.object_count;
        o.own_index = d.object_count;
        return o;
    };
    // 24 instruments of the four kinds, each on its own variable.
    for (int i = 0; i < 24; ++i) {
        const int kind = 1 + i % 4;
        ObjectRecord& o = object(kind, 10 + (i % 8) * 126, 10 + (i / 8) * 126, 120, 120);
        o.minimum_value = 0;
        o.maximum_value = 100;
        o.angle = kind <= 2 ? 270 : 0;
        o.steps = 50;
        o.scale_index = i % 16;
        o.scale_form = i % 4;
        o.interval = 100;
        o.data_index = 300 + i;
        std::strcpy(o.number_format, "%3.0f");
        set_var(&block, 300 + i, (i * 13) % 100);
    }
    // 4 sliders and 4 bars.
    const int travel_kinds[] = {5, 6, 11, 12, 5, 6, 11, 12};
    for (int i = 0; i < 8; ++i) {
        const bool horizontal = travel_kinds[i] == 5 || travel_kinds[i] == 11;
        ObjectRecord& o = object(travel_kinds[i], 10 + i * 126, 400, horizontal ? 120 : 40, horizontal ? 40 : 120);
        o.interval = 100;
        o.data_index = 330 + i;
        set_var(&block, 330 + i, 10 * i + 5);
    }
    // 4 diagrams and scopes, each on a full sample buffer.
    const int plot_kinds[] = {7, 8, 9, 10};
    for (int i = 0; i < 4; ++i) {
        ObjectRecord& o = object(plot_kinds[i], 10 + i * 252, 540, 246, 220);
        o.minimum_value = 1;
        o.angle = 10;
        o.steps = 8;
        o.scale_form = kBufferSamples;
        o.interval = 4096;
        o.data_index = 400 + 20 * i;
        o.mode = 0;
        o.fill_colour = 0x000000;
        o.text_colour = 0x00A000;
        SharedBlock* b = &block;
        const int s = o.data_index;
        set_var(b, s, 1);          // continuous
        set_var(b, s + 1, 1);      // time base
        for (int c = 0; c < 4; ++c) {
            set_var(b, s + 4 + 4 * c, 40 * c);               // y offset
            set_var(b, s + 5 + 4 * c, c);                    // buffer or variable
            set_var(b, s + 6 + 4 * c, 1);                    // scale
            set_var(b, s + 7 + 4 * c, 0x00FFFF >> (4 * c));  // colour
        }
    }
    for (int k = 0; k < kBufferCount; ++k) {
        DataBuffer* buf = buffer(&block, k);
        buf->flags = 16;  // data ready
        for (int i = 0; i < kBufferSamples; ++i)
            buf->samples[i] = static_cast<std::int32_t>(2000 + 1800 * std::sin(0.02 * i * (k + 1)));
    }
}

// The dense application with every key slot used: its windows and objects under 4,095 small keys of the
// same mix in a grid of 64 x 64 (14 x 10 every 16 x 12 pixels, the last cell empty), whose labels reach
// past them.
inline void fill_many_keys(AppData& d, SharedBlock& block) {
    fill_dense(d, block);
    d.key_count = 0;
    for (int i = 0; i < kMaxKeys; ++i) add_dense_key(d, block, i, (i % 64) * 16 + 1, (i / 64) * 12 + 1, 14, 10);
}

// New values for the variables of the data keys: integers and floats alike.
inline void change_values(SharedBlock& block, int cycle) {
    for (int i = 0; i < 100; ++i) {
        set_var(&block, i, i * 37 + cycle);
        set_fvar(&block, 100 + i, static_cast<float>(i) * 0.37f + 0.01f * static_cast<float>(cycle));
    }
}

// The key of the dense application that shows variable v (0..199), with its rectangle.
struct DataKey {
    int x, y, width, height;
};
inline DataKey dense_data_key(int v) {
    const int i = v < 100 ? 4 * v : 4 * (v - 100) + 1;
    return {8 + (i % 20) * 50, 8 + (i / 20) * 37, 46, 33};
}

}  // namespace zov::bench
