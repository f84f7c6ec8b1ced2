/*
 * Copies board readings into shared variables and shared variables to the board's outputs, once
 * per user_call(). setdefault() comes first: it claims the log terminal, loads the library and
 * sets DeviceOpened, without which user_call() does nothing. end_call() gives back what was
 * obtained, and is also needed after setdefault() returned false, since the terminal claim
 * outlives that failure. The control word and the terminal flags are shared with other writers, so
 * their bits are changed atomically.
 */
#include "userprog/ve_run/ve_run.h"

#include "userprog/davivizad/userargs.h"

#include <atomic>

namespace ve_run {

namespace {

std::atomic_ref<std::int32_t> word(std::int32_t& w) { return std::atomic_ref<std::int32_t>(w); }

// Open and not yet claimed by another producer: claim it in one step.
bool claim(zov::TerminalFifo& f) {
    auto flags = word(f.flags);
    // A failed exchange reloads cur, so both bits are tested again: the loop ends once the
    // terminal is closed or someone else has claimed it.
    std::int32_t cur = flags.load();
    while ((cur & zov::kFifoOpen) && !(cur & zov::kFifoClaimed))
        if (flags.compare_exchange_weak(cur, cur | zov::kFifoClaimed)) return true;
    return false;
}

}  // namespace

bool base_fits(int base) { return davivizad::vars_fit(base, kBridgeVars); }

Bridge::Bridge(zov::SharedBlock& block, int base) : block_(block), base_(base) {}

bool Bridge::setdefault(const std::string& library_name) {
    te_active = claim(block_.terminals[kLogTerminal]);
    log("starting ve_run\n");

    zov::set_var(&block_, kClearedAtStart, 0);
    analog1 = analog2 = digital = counter1 = counter2 = 0;
    out_digital = out_analog1 = out_analog2 = 0;
    DeviceOpened = false;
    board_status = 0;

    if (!library_.open(library_name, error_)) return false;
    log("Loading Library sucessfull\n");
    if (!library_.resolve(error_)) return false;
    log("assigning of functions sucessfull\n");

    const BoardFunctions& f = library_.functions();
    f.Version();
    log("open usb device x called\n");
    if (f.OpenDevice(0) == 0) {
        DeviceOpened = true;
        board_status |= kCtlBoardOpen;
        log("open usb device sucessfull\n");
    } else {
        log("open usb device failed\n");
    }
    return true;
}

void Bridge::user_init() { log("user init done\n"); }

void Bridge::user_call() {
    // The constructor takes any base, and the pointer v below bypasses set_var(), so the range is
    // checked before it is formed.
    if (!DeviceOpened || !base_fits(base_)) return;
    const BoardFunctions& f = library_.functions();
    f.ReadAllAnalog(&analog1, &analog2);
    digital = f.ReadAllDigital();
    counter1 = f.ReadCounter(1);
    counter2 = f.ReadCounter(2);

    std::int32_t* v = block_.vars + base_;
    zov::set_var(&block_, base_ + kAnalogIn1, analog1);
    zov::set_var(&block_, base_ + kAnalogIn2, analog2);
    zov::set_var(&block_, base_ + kDigitalIn, digital);
    zov::set_var(&block_, base_ + kCounter1, counter1);
    zov::set_var(&block_, base_ + kCounter2, counter2);
    // The application writes the reset bits into the same word: change only our bits.
    word(v[kControl]).fetch_or(board_status);
    // The raw step becomes volts: 255 gives about 5.0, 128 about 2.51.
    zov::set_fvar(&block_, base_ + kVolts1, static_cast<float>(analog1) * kVoltsPerStep);
    zov::set_fvar(&block_, base_ + kVolts2, static_cast<float>(analog2) * kVoltsPerStep);

    out_digital = zov::get_var(&block_, base_ + kDigitalOut);
    out_analog1 = zov::get_var(&block_, base_ + kAnalogOut1);
    out_analog2 = zov::get_var(&block_, base_ + kAnalogOut2);
    f.WriteAllDigital(out_digital);
    f.OutputAllAnalog(out_analog1, out_analog2);

    // Both tests use this one snapshot; a bit set later waits for the next cycle. With 0x06,
    // counter 1 is reset and 0x04 cleared after the call, leaving 0x02. The counter variables were
    // written earlier, so they show the reset only in the next cycle.
    const std::int32_t control = word(v[kControl]).load();
    if (control & kCtlResetCounter1) {
        f.ResetCounter(1);
        word(v[kControl]).fetch_and(~kCtlResetCounter1);
    }
    if (control & kCtlResetCounter2) {
        f.ResetCounter(2);
        word(v[kControl]).fetch_and(~kCtlResetCounter2);
    }
}

void Bridge::end_call() {
    // Only what this bridge holds: a board it never opened is not closed, and a terminal another
    // producer claimed stays claimed.
    if (DeviceOpened) library_.functions().CloseDevice();
    // Cleared so that a second end_call() does not close the board again.
    DeviceOpened = false;
    if (te_active) word(block_.terminals[kLogTerminal].flags).fetch_and(~zov::kFifoClaimed);
    te_active = false;
}

void Bridge::log(std::string_view text) {
    if (!te_active) return;
    zov::TerminalFifo& f = block_.terminals[kLogTerminal];
    for (char c : text)
        if (!zov::fifo_put(f, c)) break;  // full: the rest of the text is dropped
}

}  // namespace ve_run
