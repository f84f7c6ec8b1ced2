// The mask of bitmask, over a block that may be mapped or built in memory.
#pragma once

#include "sharedblock/SharedBlock.h"

#include <cstdint>

namespace valueshift {

// The c lowest bits set: 0 for c <= 0, all 32 bits (-1) for c >= 32.
std::int32_t low_bits(std::int32_t c);

// One cycle: v(v) := low_bits(v(n)). Does nothing when either index lies outside the block.
void shift_cycle(zov::SharedBlock& block, int n, int v);

}  // namespace valueshift
