// heatsim [cycle] [number]: the heating plant for heatcontrol, every 20 ms unless a cycle is given.
#include "userprog/davivizad/davivizad.h"
#include "userprog/heizung_reg/heizung_args.h"
#include "userprog/heizung_sim/heizung_sim.h"

#include <cstdio>

namespace {
constexpr int kDefaultCycleMs = 20;
// The unrounded temperatures, kept here because the tenths in the block would lose the tiny
// changes of a single step.
heizung::PlantState state;
}  // namespace

void setdefault() {
    if (zov::SharedBlock* b = get_data_pointer()) heizung::sim_setdefault(*b, state);
}
void user_init() {}
void user_call() {
    if (zov::SharedBlock* b = get_data_pointer()) heizung::sim_cycle(*b, state);
}
// Nothing is reset at the end, so the last temperatures and sensor values written by this program
// are left as they are.
void end_call() {}

int main(int argc, char** argv) {
    if (!zov_interface_exists(zov::shared_block_name())) {
        std::fprintf(stderr, "heatsim: no shared block \"%s\"\n", zov::shared_block_name().c_str());
        return 0;
    }
    setdefault();
    const heizung::ProgramArgs args = heizung::read_program_args(argc, argv, kDefaultCycleMs, "heatsim");
    if (!prog_controll(args.number)) {
        std::fprintf(stderr, "heatsim: process number %d is already running\n", args.number);
        deconnect_data();
        return 0;
    }
    // The cycle sets only the pace: sim_cycle does one fixed step per call, so 10 ms instead of 20
    // ms makes the plant heat and cool twice as fast.
    start_loop(argc, argv, args.number, args.cycle_ms);
    return 0;
}
