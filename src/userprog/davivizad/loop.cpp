#include "userprog/davivizad/davivizad.h"

#include <chrono>
#include <thread>

namespace {

void pause_ms(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Set by "exit all programms", by a window program that found the heartbeat run out, the
// heartbeat itself above 100 (its owner stopped keeping it at 0), an owner that died outright, or a
// termination signal to this program.
bool told_to_quit(const zov::SharedBlock& b) {
    return quit_signalled() || zov::atomic_load(b.quitAll) != 0 || zov::atomic_load(b.heartbeat) > 100 ||
           owner_gone();
}

// One run of the cycle: user_call, then the exit rules, then the pause; end_call exactly once when
// it ends. Attaching and detaching are the callers' business.
void run_loop(int number, int cycle_ms) {
    zov::SharedBlock* b = get_data_pointer();
    // Number 0 (or below) claims no bit and is ended only by quitAll or the heartbeat.
    const std::uint32_t bit = number > 0 ? zov::process_bit(number % zov::kProcessCount) : 0u;
    for (;;) {
        user_call();
        if (b == nullptr || told_to_quit(*b)) {
            end_call();
            if (b != nullptr && bit != 0) zov::atomic_clear_bits(b->processMask, bit);
            pause_ms(cycle_ms);
            break;
        }
        if (bit != 0 && (zov::atomic_load(b->processMask) & bit) == 0) {
            // "exit programm" with our number, or an owner reset the mask.
            end_call();
            pause_ms(cycle_ms);
            break;
        }
        pause_ms(cycle_ms);
    }
}

}  // namespace

void start_loop(int /*argc*/, char** /*argv*/, int number, int cycle_ms) {
    st_process_num = number;
    st_time = cycle_ms;
    user_init();
    timer_active = true;
    run_loop(number, cycle_ms);
    deconnect_data();
}

void loop_controll(bool run, int number) {
    if (!run) return;
    run_loop(number, st_time);
}

void call_loop() {
    if (!timer_active) return;
    run_loop(st_process_num, st_time);
    deconnect_data();  // after start_loop's detach this counts nothing down
}
