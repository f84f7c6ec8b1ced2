// sinegen base [number]: a sine in v(base) from frequency, amplitude and offset, every 5 ms.
#include "userprog/davivizad/davivizad.h"
#include "userprog/davivizad/userargs.h"
#include "userprog/wavegen/wavegen.h"

#include <cstdio>

namespace {
constexpr int kCycleMs = 5;
// Kept at file scope because user_call() takes no arguments; main() sets base before start_loop().
int base = 0;
wavegen::SineState state;
}  // namespace

void setdefault() { state = wavegen::SineState{}; }
void user_init() {}
void user_call() {
    // Without a block the cycle is skipped and the angle does not advance.
    if (zov::SharedBlock* b = get_data_pointer()) wavegen::sine_cycle(*b, base, state);
}
void end_call() {}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: sinegen base [number]\n", stderr);
        return 0;
    }
    base = davivizad::arg_to_int(argv[1]);
    if (!wavegen::base_fits(base)) {
        std::fprintf(stderr, "sinegen: base %d out of range: variables base .. base+3 must lie in 0..%d\n", base,
                     zov::kVariableCount - 1);
        return 0;
    }
    if (!zov_interface_exists(zov::shared_block_name())) {
        std::fprintf(stderr, "sinegen: no shared block \"%s\"\n", zov::shared_block_name().c_str());
        return 0;
    }
    // The angle starts at 0, so the first output equals the offset. With frequency 100 each cycle
    // adds 100 / 200 + 0.5 = 1 degree, so a full turn takes 360 cycles, 1.8 s at 5 ms each.
    setdefault();
    const int number = argc > 2 ? davivizad::arg_to_int(argv[2]) : 0;
    if (!prog_controll(number)) {
        std::fprintf(stderr, "sinegen: process number %d is already running\n", number);
        deconnect_data();
        return 0;
    }
    start_loop(argc, argv, number, kCycleMs);
    return 0;
}
