// usbio base cycle [number]: a USB input/output board on the variables base .. base+10.
//
// The board library is named by ZOV_BOARD_LIBRARY (an absolute path or a bare library name).
#include "userprog/davivizad/davivizad.h"
#include "userprog/davivizad/userargs.h"
#include "userprog/ve_run/ve_run.h"

#include <cstdio>
#include <optional>

namespace {
std::optional<ve_run::Bridge> bridge;
}  // namespace

bool setdefault() { return bridge && bridge->setdefault(ve_run::board_library_name()); }
void user_init() {
    if (bridge) bridge->user_init();
}
void user_call() {
    if (bridge) bridge->user_call();
}
void end_call() {
    if (bridge) bridge->end_call();
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: usbio base cycle [number]\n", stderr);
        return 0;
    }
    const int base = davivizad::arg_to_int(argv[1]);
    if (!ve_run::base_fits(base)) {
        std::fprintf(stderr, "usbio: base %d out of range: variables base .. base+%d must lie in 0..%d\n", base,
                     ve_run::kBridgeVars - 1, zov::kVariableCount - 1);
        return 0;
    }
    const int cycle = davivizad::arg_to_int(argv[2]);
    if (cycle <= 0) {
        // A cycle without a pause would keep a processor busy polling the board.
        std::fprintf(stderr, "usbio: cycle %d ms: give a cycle of at least 1 ms\n", cycle);
        return 0;
    }
    if (!zov_interface_exists(zov::shared_block_name())) {
        std::fprintf(stderr, "usbio: no shared block \"%s\"\n", zov::shared_block_name().c_str());
        return 0;
    }
    bridge.emplace(*get_data_pointer(), base);
    if (!setdefault()) {
        std::fprintf(stderr, "usbio: %s\n", bridge->error().c_str());
        bridge->end_call();
        deconnect_data();
        return 0;
    }
    const int number = argc > 3 ? davivizad::arg_to_int(argv[3]) : 0;
    if (!prog_controll(number)) {
        std::fprintf(stderr, "usbio: process number %d is already running\n", number);
        bridge->end_call();
        deconnect_data();
        return 0;
    }
    bridge->log("starting loop\n");
    start_loop(argc, argv, number, cycle);
    return 0;
}
