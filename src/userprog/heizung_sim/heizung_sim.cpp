/*
 * Simulates a burner, a boiler and a flow circuit, and feeds the controller the ADC values its
 * sensors would deliver. Each cycle publishes the temperatures of the previous step, picks up the
 * relays, advances the plant by one step and then converts the published temperatures to sensor
 * readings. The exact temperatures live in PlantState between cycles, while the block carries
 * inputs, relays and results. sim_setdefault has to run before the first cycle to set the start
 * values.
 */
#include "userprog/heizung_sim/heizung_sim.h"

#include "userprog/heizung_reg/heizung_reg.h"
#include "userprog/heizung_reg/ntc.h"
#include "userprog/davivizad/userargs.h"

namespace heizung {

namespace {

int get(const zov::SharedBlock& b, int v) { return zov::get_var(&b, v); }
void put(zov::SharedBlock& b, int v, int value) { zov::set_var(&b, v, value); }
int tenths(float degrees) { return davivizad::trunc_to_int(static_cast<double>(degrees) * 10.0); }

// The two faults are the ends of the ADC range, which ntc_adc_temperature turns into
// kSensorShorted for 0 and kSensorOpen for 1023. Other fault values leave the reading as it is.
int with_fault(int adc, int fault) {
    if (fault == kFaultShort) return 0;
    if (fault == kFaultOpen) return 1023;
    return adc;
}

}  // namespace

int ntc_temperature_adc(int t) {
    const float temp = static_cast<float>(t) / 10.0f;
    int i = 0;
    while (i <= kNtcSearchEnd && !(temp < ntc_sensor_tab[i].temperature)) ++i;
    float r;
    // Reached from 100 degrees upwards. The fallback row gives ADC 181, which the controller reads
    // as kSensorShorted.
    if (i > kNtcSearchEnd) {
        r = ntc_sensor_tab[kNtcFallback].resistance;
    } else if (i == 0) {
        // Colder than the table: there is no entry before the first one to interpolate from.
        r = ntc_sensor_tab[0].resistance;
    } else {
        const NtcEntry& lo = ntc_sensor_tab[i - 1];
        const NtcEntry& hi = ntc_sensor_tab[i];
        r = lo.resistance - (temp - lo.temperature) * (lo.resistance - hi.resistance) / (hi.temperature - lo.temperature);
    }
    // 5 V times 204.8 steps per volt makes 1024 steps. The supply voltage cancels out in a
    // divider, so this agrees with the controller's calculation at 4.95 V.
    return static_cast<int>((r * 5.0f / (r + 1.508f)) * 204.8f);
}

// Each temperature moves by a fraction of its distance to whatever heats or cools it. The
// candidates below are all computed from the old B, K and V, so the order of the assignments does
// not matter.
void plant_step(PlantState& s, const PlantInputs& in) {
    const float A = in.outside;
    const float B = s.burner;
    const float K = s.boiler;
    const float V = s.flow;
    const float k = in.lossFactor;
    const float Bmax = s.burnerMax;
    // The warmer the room against outside, the faster the flow circuit loses heat and the more
    // slowly it takes heat from the burner.
    const bool cold_room = in.room < A;
    // With 0 outside and 20 in the room the factor is 5: loss drops from 16000 to 3200 and
    // transfer rises from 500 to 2500. The separate cold-room case keeps the factor from reaching
    // zero, which it would at 5 degrees below outside.
    const float loss = cold_room ? 16000.0f : 16000.0f / ((in.room - A) / 5.0f + 1.0f);
    const float transfer = cold_room ? 500.0f : 500.0f * ((in.room - A) / 5.0f + 1.0f);

    const float burner_heating = B + (Bmax - B) / 200.0f;
    // A larger k cools the boiler faster and, in the next line, heats it more slowly: k = 2 halves
    // the divisor here and doubles the one there.
    const float boiler_cooling = K + (A - K) / (8000.0f / k);
    const float boiler_from_burner = K + (B - K) / (1000.0f * k);
    const float flow_cooling = V + (A - V) / loss;
    const float flow_from_burner = V + (B - V) / transfer;

    float nb = B, nk = K, nv = V;
    // The case labels read from left to right as burner, flow pump, boiler pump; 0b101 is burner
    // and boiler pump on, flow pump off.
    const int row = (in.burner ? 4 : 0) | (in.flowPump ? 2 : 0) | (in.boilerPump ? 1 : 0);
    switch (row) {
        case 0b000: nb = B + (A - B) / 400.0f; nk = boiler_cooling; nv = flow_cooling; break;
        case 0b100: nb = burner_heating; nk = boiler_cooling; nv = flow_cooling; break;
        case 0b010: nb = B + (V - B) / 5.0f + (A - B) / 400.0f; nk = boiler_cooling; nv = flow_cooling; break;
        case 0b110: nb = burner_heating; nk = boiler_cooling; nv = flow_from_burner; break;
        case 0b001: nb = B + (K - B) / 5.0f + (A - B) / 400.0f; nk = boiler_cooling; nv = flow_cooling; break;
        case 0b101: nb = burner_heating; nk = boiler_from_burner; nv = flow_cooling; break;
        case 0b011:
            // With the burner off and both pumps running, the burner is drawn towards both
            // circuits. Only the cooler circuit then exchanges heat with it, using the new value
            // nb rather than B; the other one just cools. Equal temperatures count for the boiler.
            nb = B + (V - B) / 5.0f + (A - B) / 400.0f + (K - B) / 5.0f;
            if (V < K) {
                nk = boiler_cooling;
                nv = V + (nb - V) / transfer;
            } else {
                nk = K + (nb - K) / (1000.0f * k);
                nv = flow_cooling;
            }
            break;
        case 0b111: nb = burner_heating; nk = boiler_from_burner; nv = flow_from_burner; break;
        default: break;
    }
    s.burner = nb;
    s.boiler = nk;
    s.flow = nv;
}

void sim_setdefault(zov::SharedBlock& b, PlantState& st) {
    st = PlantState{};
    // A loss input of 0 makes k = 1 in sim_cycle. The outside input is only read here, so a value
    // already in the block is kept.
    put(b, kLossInput, 0);
    const float outside = static_cast<float>(get(b, kOutsideInput)) / 10.0f;
    zov::set_fvar(&b, kOutsideDegreesSim, outside);
    zov::set_fvar(&b, kFlowDegreesSim, outside);
    zov::set_fvar(&b, kBoilerDegreesSim, outside);
    put(b, kRoomTemp, 200);
    zov::set_fvar(&b, kBurnerDegreesSim, st.burner);
}

void sim_cycle(zov::SharedBlock& b, PlantState& st) {
    // 1. outputs of the last step
    const float outside = static_cast<float>(get(b, kOutsideInput)) / 10.0f;
    zov::set_fvar(&b, kOutsideDegreesSim, outside);
    zov::set_fvar(&b, kFlowDegreesSim, st.flow);
    zov::set_fvar(&b, kBoilerDegreesSim, st.boiler);
    zov::set_fvar(&b, kBurnerDegreesSim, st.burner);
    const float room = static_cast<float>(get(b, kRoomTemp)) / 10.0f;
    zov::set_fvar(&b, kRoomDegrees, room);
    put(b, kBurnerTempSim, tenths(st.burner));
    put(b, kBoilerTempSim, tenths(st.boiler));
    put(b, kFlowTempSim, tenths(st.flow));
    put(b, kOutsideTempSim, tenths(outside));

    // 2. relays from the controller
    int relays = get(b, kRelays);
    if (relays & kRelFromController) {
        // The status word uses the same bits for burner and pumps as the relay word, so it can be
        // merged directly. Example: relays 0x104 with status 0x0B become 0x10B; the 0x100 bit
        // survives and keeps the link on.
        relays = (relays & ~0xF) | get(b, kStatus);
        put(b, kRelays, relays);
    }

    // 3. plant; a negative loss input would make k zero or negative and the temperatures run away
    const int loss_input = get(b, kLossInput);
    const float k = static_cast<float>(loss_input < 0 ? 0 : loss_input) / 10.0f + 1.0f;
    const PlantInputs in{outside, room, k, (relays & kRelBurner) != 0, (relays & kRelFlowPump) != 0,
                         (relays & kRelBoilerPump) != 0};
    plant_step(st, in);
    put(b, kBurnerLamp, in.burner ? 10 : 0);
    put(b, kFlowPumpLamp, in.flowPump ? 10 : 0);
    put(b, kBoilerPumpLamp, in.boilerPump ? 10 : 0);

    // 4. and 5. the sensors as the controller reads them, with injected faults
    put(b, kOutsideAdc, with_fault(ntc_temperature_adc(get(b, kOutsideTempSim)), get(b, kOutsideFault)));
    // The temperature comes from the block, where it was published before plant_step ran, so the
    // controller sees this step's change one cycle later.
    put(b, kFlowAdc, with_fault(ntc_temperature_adc(get(b, kFlowTempSim)), get(b, kFlowFault)));
    put(b, kBoilerAdc, with_fault(ntc_temperature_adc(get(b, kBoilerTempSim)), get(b, kBoilerFault)));
}

}  // namespace heizung
