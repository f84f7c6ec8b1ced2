// The vehicle of vehiclesim, over a block that may be mapped or built in memory.
#pragma once

#include "sharedblock/SharedBlock.h"

#include <array>

namespace carsim {

// The dashboard's variables.
inline constexpr int kGear = 10;           // 0..7, input
inline constexpr int kCounter = 11;        // stepped every 8 cycles
inline constexpr int kStartValue = 12;     // 80 at start
inline constexpr int kLamps = 13;          // bits 2 and 3: indicator lamps
inline constexpr int kSwitches = 14;       // bits 2 and 3: indicator switches
inline constexpr int kSpeed = 20;          // vehicle speed, output
inline constexpr int kEngine = 21;         // engine speed, output
inline constexpr int kDemand = 22;         // engine speed demand, input (cruise control changes it)
inline constexpr int kCruiseSpeed = 23;    // cruise set speed
inline constexpr int kCruiseOn = 24;       // cruise control on when non-zero

inline constexpr int kIndicatorBits = 0xC;

struct CarState {
    // Ratio per gear; 10000 acts as neutral.
    std::array<int, 8> getriebe{10000, 100, 60, 43, 34, 25, 10000, 10000};
    float DrzIn = 0.0f;     // demand
    float DrzOut = 0.0f;    // engine speed
    float Speed = 0.0f;     // speed the engine would give
    float SpeedOut = 0.0f;  // vehicle speed
    int gang = 0;           // gear; one outside 0..7 is taken as neutral
    int blinking = 0;       // lamp mask
    int blinkcount = 0;
};

// Resets the state and the dashboard's variables.
void car_setdefault(zov::SharedBlock& block, CarState& state);

// One 50 ms step of engine, vehicle, indicator lamps, counter and cruise control.
void car_cycle(zov::SharedBlock& block, CarState& state);

}  // namespace carsim
