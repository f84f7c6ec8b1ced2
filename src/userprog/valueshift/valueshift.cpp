#include "userprog/valueshift/valueshift.h"

namespace valueshift {

std::int32_t low_bits(std::int32_t c) {
    if (c <= 0) return 0;
    if (c >= 32) return -1;
    // Unsigned, so c = 31 gives 0x7FFFFFFF without a signed overflow.
    return static_cast<std::int32_t>((std::uint32_t{1} << c) - 1u);
}

void shift_cycle(zov::SharedBlock& block, int n, int v) {
    if (!zov::valid_var(n) || !zov::valid_var(v)) return;
    zov::set_var(&block, v, low_bits(zov::get_var(&block, n)));
}

}  // namespace valueshift
