// vehiclesim [number]: engine, gearbox, indicator lamps and cruise control for a dashboard, every 50 ms.
#include "userprog/carsim/carsim.h"
#include "userprog/davivizad/davivizad.h"
#include "userprog/davivizad/userargs.h"

#include <cstdio>

namespace {
constexpr int kCycleMs = 50;
// Kept outside the hooks because they take no arguments, and each cycle goes on from the speeds
// and blink count the last one left.
carsim::CarState state;
}  // namespace

void setdefault() {
    if (zov::SharedBlock* b = get_data_pointer()) carsim::car_setdefault(*b, state);
}
void user_init() {}
void user_call() {
    if (zov::SharedBlock* b = get_data_pointer()) carsim::car_cycle(*b, state);
}
void end_call() {}

int main(int argc, char** argv) {
    if (!zov_interface_exists(zov::shared_block_name())) {
        std::fprintf(stderr, "vehiclesim: no shared block \"%s\"\n", zov::shared_block_name().c_str());
        return 0;
    }
    setdefault();
    const int number = argc > 1 ? davivizad::arg_to_int(argv[1]) : 0;
    if (!prog_controll(number)) {
        std::fprintf(stderr, "vehiclesim: process number %d is already running\n", number);
        // zov_interface_exists has already counted this process, and this way out bypasses
        // start_loop, which otherwise detaches at its end, so the attachment is given back here.
        deconnect_data();
        return 0;
    }
    start_loop(argc, argv, number, kCycleMs);
    return 0;
}
