// The curves of scopefill, over a block that may be mapped or built in memory.
#pragma once

#include "sharedblock/SharedBlock.h"

namespace setscope {

// Samples 0..996 of a buffer are written; the last three are left alone.
inline constexpr int kWrittenSamples = 997;
// Header words of buffers 0 and 1 are mirrored into these variables for the application.
inline constexpr int kMirrorFirstVar = 300;
inline constexpr int kControlVars = 4;  // mode, buffer number, n, amplitude

struct ScopeState {
    float phase = 0.0f;  // degrees, carried between cycles by the triggered sine
    int step = 0;        // 0..90, moves the moving sine one step per cycle
};

// The control variables base .. base + 3 lie inside the block.
bool base_fits(int base);

// One cycle: reads mode, buffer, n and amplitude from v(base)..v(base+3), writes the curve into the
// chosen buffer and refreshes v(300)..v(303). Does nothing when base does not fit.
void scope_cycle(zov::SharedBlock& block, int base, ScopeState& state);

}  // namespace setscope
