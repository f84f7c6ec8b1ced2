// heatcontrol [cycle] [number]: the heating controller, every 10 ms unless a cycle is given.
#include "userprog/davivizad/davivizad.h"
#include "userprog/heizung_reg/heizung_args.h"
#include "userprog/heizung_reg/heizung_reg.h"

#include <cstdio>

namespace {
constexpr int kDefaultCycleMs = 10;
int cycle_ms = kDefaultCycleMs;
// What the controller carries from one cycle to the next; setdefault fills it and each user_call
// passes the same object on.
heizung::ControllerState state;
}  // namespace

void setdefault() {
    if (zov::SharedBlock* b = get_data_pointer()) heizung::controller_setdefault(*b, state, heizung::kEeFileName);
}
void user_init() {}
void user_call() {
    if (zov::SharedBlock* b = get_data_pointer()) heizung::controller_cycle(*b, state, cycle_ms, heizung::kEeFileName);
}
void end_call() {
    if (zov::SharedBlock* b = get_data_pointer()) heizung::controller_end(*b);
}

// The refusals return 0 just like a normal end, so a caller can tell them apart only by the text
// on stderr.
int main(int argc, char** argv) {
    if (!zov_interface_exists(zov::shared_block_name())) {
        std::fprintf(stderr, "heatcontrol: no shared block \"%s\"\n", zov::shared_block_name().c_str());
        return 0;
    }
    setdefault();
    const heizung::ProgramArgs args = heizung::read_program_args(argc, argv, kDefaultCycleMs, "heatcontrol");
    // user_call takes no arguments, so the cycle reaches controller_cycle through this variable.
    // It has to match the value given to start_loop, or the controller's clock drifts: at 10 ms,
    // 100 calls make one second.
    cycle_ms = args.cycle_ms;
    if (!prog_controll(args.number)) {
        std::fprintf(stderr, "heatcontrol: process number %d is already running\n", args.number);
        deconnect_data();
        return 0;
    }
    start_loop(argc, argv, args.number, cycle_ms);
    return 0;
}
