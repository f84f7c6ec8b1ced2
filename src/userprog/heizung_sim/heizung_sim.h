// The heating plant of heatsim, over a block that may be mapped or built in memory.
#pragma once

#include "sharedblock/SharedBlock.h"

namespace heizung {

// ---- the simulator's variables ----
inline constexpr int kRoomDegrees = 100;       // float
inline constexpr int kRoomTemp = 101;          // tenths; 200 at start
inline constexpr int kLossInput = 102;         // heat-loss factor, tenths: k = v/10 + 1
inline constexpr int kOutsideInput = 103;      // tenths
inline constexpr int kBurnerDegreesSim = 104;  // 104..107: burner, boiler, flow, outside (floats)
inline constexpr int kBoilerDegreesSim = 105;
inline constexpr int kFlowDegreesSim = 106;
inline constexpr int kOutsideDegreesSim = 107;
inline constexpr int kBurnerTempSim = 108;     // 108..111: the same in tenths
inline constexpr int kBoilerTempSim = 109;
inline constexpr int kFlowTempSim = 110;
inline constexpr int kOutsideTempSim = 111;
inline constexpr int kBurnerLamp = 112;        // 112..114: 10 when on, else 0
inline constexpr int kBoilerPumpLamp = 113;
inline constexpr int kFlowPumpLamp = 114;
inline constexpr int kRelays = 115;            // bit 1 burner, bit 2 flow pump, bit 3 boiler pump
inline constexpr int kFlowFault = 116;         // 116..118: 1 short, 2 open, else none
inline constexpr int kBoilerFault = 117;
inline constexpr int kOutsideFault = 118;

inline constexpr int kRelBurner = 0x02;
inline constexpr int kRelFlowPump = 0x04;
inline constexpr int kRelBoilerPump = 0x08;
inline constexpr int kRelFromController = 0x100;  // the relays follow the controller's status word

inline constexpr int kFaultShort = 1;
inline constexpr int kFaultOpen = 2;

// The ADC value the controller reads for a sensor at `tenths` degrees. Below the table's first
// temperature it reads as the table's first entry, above its end as the fallback entry.
int ntc_temperature_adc(int tenths);

struct PlantState {
    float burner = 0.0f;  // B
    float boiler = 0.0f;  // K
    float flow = 0.0f;    // V
    float burnerMax = 100.0f;
};

struct PlantInputs {
    float outside;     // A, degrees
    float room;        // R, degrees
    float lossFactor;  // k
    bool burner, flowPump, boilerPump;
};

// One step of the plant's temperatures by the relay table.
void plant_step(PlantState& s, const PlantInputs& in);

void sim_setdefault(zov::SharedBlock& block, PlantState& state);
// One cycle: outputs, relays, plant step, sensor ADC values, fault injection.
void sim_cycle(zov::SharedBlock& block, PlantState& state);

}  // namespace heizung
