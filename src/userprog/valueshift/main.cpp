// bitmask source destination cycle [number]: v(destination) gets v(source) low bits set.
#include "userprog/davivizad/davivizad.h"
#include "userprog/davivizad/userargs.h"
#include "userprog/valueshift/valueshift.h"

#include <cstdio>

namespace {
constexpr int kFloorCycleMs = 10;  // what an application gets that gives no usable cycle
int n = 0;  // source variable
int v = 0;  // destination variable
}  // namespace

void user_init() {}
void user_call() {
    if (zov::SharedBlock* b = get_data_pointer()) valueshift::shift_cycle(*b, n, v);
}
void end_call() {}

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: bitmask source destination cycle [number]\n", stderr);
        return 0;
    }
    n = davivizad::arg_to_int(argv[1]);
    v = davivizad::arg_to_int(argv[2]);
    if (!zov::valid_var(n) || !zov::valid_var(v)) {
        std::fprintf(stderr, "bitmask: source %d or destination %d out of range 0..%d\n", n, v,
                     zov::kVariableCount - 1);
        return 0;
    }
    if (!zov_interface_exists(zov::shared_block_name())) {
        std::fprintf(stderr, "bitmask: no shared block \"%s\"\n", zov::shared_block_name().c_str());
        return 0;
    }
    int cycle = davivizad::arg_to_int(argv[3]);
    if (cycle <= 0) {
        // Without a pause the loop would keep a whole processor busy.
        std::fprintf(stderr, "bitmask: cycle %d ms taken as %d ms\n", cycle, kFloorCycleMs);
        cycle = kFloorCycleMs;
    }
    const int number = argc > 4 ? davivizad::arg_to_int(argv[4]) : 0;
    if (!prog_controll(number)) {
        std::fprintf(stderr, "bitmask: process number %d is already running\n", number);
        deconnect_data();
        return 0;
    }
    start_loop(argc, argv, number, cycle);
    return 0;
}
