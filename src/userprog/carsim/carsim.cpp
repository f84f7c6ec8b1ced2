#include "userprog/carsim/carsim.h"

#include "userprog/davivizad/userargs.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace carsim {

namespace {

int get(const zov::SharedBlock& b, int v) { return zov::get_var(&b, v); }
void put(zov::SharedBlock& b, int v, long long value) {
    zov::set_var(&b, v, static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)));
}

// Every 8 cycles: the counter steps while below 50; at low engine speed it falls back to 0 once
// above 50, at high engine speed it keeps counting.
void step_counter(zov::SharedBlock& b) {
    long long c = get(b, kCounter);
    if (c < 50) ++c;
    if (get(b, kEngine) < 5001) {
        if (c > 50) c = 0;
    } else {
        ++c;
    }
    put(b, kCounter, c);
}

}  // namespace

void car_setdefault(zov::SharedBlock& block, CarState& state) {
    state = CarState{};
    for (int v : {kGear, kDemand, kCounter}) zov::set_var(&block, v, 0);
    zov::set_var(&block, kStartValue, 80);
    for (int v : {kSwitches, kEngine, kSpeed, kCruiseOn, kCruiseSpeed}) zov::set_var(&block, v, 0);
}

void car_cycle(zov::SharedBlock& block, CarState& s) {
    // 1. inputs
    const int gear = get(block, kGear);
    s.gang = (gear >= 0 && gear < static_cast<int>(s.getriebe.size())) ? gear : 0;
    s.DrzIn = static_cast<float>(get(block, kDemand));

    // 2.-4. the engine follows the demand by 5 % per cycle; the vehicle follows the engine
    const float e = s.DrzOut + (s.DrzIn - s.DrzOut) * 0.05f;
    const float r = static_cast<float>(s.getriebe[static_cast<std::size_t>(s.gang)]);
    s.Speed = e / r;
    s.DrzOut = r * s.SpeedOut;  // the engine speed the vehicle's speed forces
    if (s.DrzOut <= e || s.gang < 1) {
        s.SpeedOut += (s.Speed - s.SpeedOut) * 0.02f;
        s.DrzOut = e;
    } else {
        s.SpeedOut += (s.Speed - s.SpeedOut) * 0.08f;  // the vehicle drives the engine
    }

    // 5. outputs
    put(block, kEngine, davivizad::trunc_to_int(s.DrzOut));
    put(block, kSpeed, davivizad::trunc_to_int(s.SpeedOut));

    // 6. indicator rhythm: 4 cycles on, 4 off; the counter steps with it
    ++s.blinkcount;
    if (s.blinkcount == 4) {
        s.blinking = kIndicatorBits;
    } else if (s.blinkcount >= 8) {
        s.blinking = 0;
        s.blinkcount = 0;
        step_counter(block);
    }

    // 7. lamps blink while their switch bits are set
    const int lamps = (get(block, kLamps) & ~kIndicatorBits) | (get(block, kSwitches) & s.blinking & kIndicatorBits);
    put(block, kLamps, lamps);

    // 8. cruise control
    if (get(block, kCruiseOn) == 0) {
        if (get(block, kDemand) > 800) put(block, kDemand, -49);
    } else {
        const long long h = davivizad::trunc_to_int((s.DrzIn - s.DrzOut) * 0.5f);
        const long long demand = get(block, kDemand);
        put(block, kDemand, get(block, kCruiseSpeed) <= get(block, kSpeed) ? demand - h : demand + h);
    }
}

}  // namespace carsim
