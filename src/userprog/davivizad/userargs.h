// Small helpers the user programs share: reading their arguments and turning computed values into
// variable words without undefined behaviour.
#pragma once

namespace davivizad {

// A decimal argument as the C library's atoi reads it (leading blanks, optional sign, digits up to
// the first non-digit; no number gives 0), but clamped to the int range instead of overflowing.
int arg_to_int(const char* text);

// Truncates toward zero; NaN gives 0, values beyond the int range give its nearest end.
int trunc_to_int(double value);

// True when the variables first .. first + count - 1 all lie inside the block.
bool vars_fit(int first, int count);

}  // namespace davivizad
