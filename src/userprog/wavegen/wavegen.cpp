#include "userprog/wavegen/wavegen.h"

#include "userprog/davivizad/userargs.h"

#include <cmath>

namespace wavegen {

namespace {
constexpr float kRadPerDegree = 0.01745329252777778f;
}

bool base_fits(int base) { return davivizad::vars_fit(base, kControlVars); }

void sine_cycle(zov::SharedBlock& block, int base, SineState& state) {
    if (!base_fits(base)) return;
    const int frequency = zov::get_var(&block, base + 1);
    const int amplitude = zov::get_var(&block, base + 2);
    const int offset = zov::get_var(&block, base + 3);
    const float s = std::sin(state.winkel * kRadPerDegree);
    zov::set_var(&block, base, davivizad::trunc_to_int(static_cast<double>(offset) + amplitude * static_cast<double>(s)));
    state.winkel += static_cast<float>(frequency) / 200.0f + 0.5f;
    // An angle that grew without bound would stop moving once a step falls below the float's
    // resolution (after about a day at 5 ms); the sine repeats every 360 degrees anyway.
    state.winkel = std::fmod(state.winkel, 360.0f);
    if (state.winkel < 0.0f) state.winkel += 360.0f;
    if (state.winkel >= 360.0f) state.winkel = 0.0f;  // a tiny negative angle rounds up to 360
}

}  // namespace wavegen
