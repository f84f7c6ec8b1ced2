#include "engine/TestMenue.h"

namespace zov {

TestMenue::TestMenue(wxWindow* /*parent*/, const RunServices& services)
    : wxWindow(), RunEngine(services, static_cast<CycleTimer&>(*this)) {
    timer_.SetOwner(this, kCycleTimerId);
    Bind(wxEVT_TIMER, &TestMenue::on_cycle_timer, this, kCycleTimerId);
}

TestMenue::~TestMenue() { timer_.Stop(); }

void TestMenue::start_cycle_timer(int milliseconds) {
    ++starts_;
    cycling_ = true;
    clock_.start(CycleClock::Clock::now(), std::chrono::milliseconds(milliseconds));
    timer_.StartOnce(milliseconds);
}

void TestMenue::stop_cycle_timer() {
    cycling_ = false;
    timer_.Stop();
}

void TestMenue::on_programm_quit(wxCommandEvent& /*event*/) { stop_run(); }

// The next cycle is armed after this one has ended and shown what it drew, so that a cycle that
// overruns its period is followed at once but never by a heap of them.
void TestMenue::on_cycle_timer(wxTimerEvent& /*event*/) {
    const std::uint64_t starts = starts_;
    tick();
    if (!cycling_ || starts_ != starts) return;
    timer_.StartOnce(static_cast<int>(clock_.next_wait(CycleClock::Clock::now()).count()));
}

}  // namespace zov
