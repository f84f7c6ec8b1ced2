// The sine of sinegen, over a block that may be mapped or built in memory.
#pragma once

#include "sharedblock/SharedBlock.h"

namespace wavegen {

// v(base) output, v(base+1) frequency input, v(base+2) amplitude, v(base+3) offset.
inline constexpr int kControlVars = 4;

struct SineState {
    float winkel = 0.0f;  // degrees, kept inside 0..360
};

bool base_fits(int base);

// One cycle: v(base) := offset + amplitude * sin(winkel), truncated; then winkel advances by
// frequency / 200 + 0.5 degrees. Does nothing when base does not fit.
void sine_cycle(zov::SharedBlock& block, int base, SineState& state);

}  // namespace wavegen
