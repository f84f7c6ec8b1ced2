#include "engine/TestMenue.h"

namespace zov {

TestMenue::TestMenue(wxWindow* /*parent*/, const RunServices& services)
    : wxWindow(), RunEngine(services, static_cast<CycleTimer&>(*this)) {
    timer_.SetOwner(this, kCycleTimerId);
    Bind(wxEVT_TIMER, &TestMenue::on_cycle_timer, this, kCycleTimerId);
}

TestMenue::~TestMenue() { timer_.Stop(); }

void TestMenue::start_cycle_timer(int milliseconds) { timer_.Start(milliseconds, wxTIMER_CONTINUOUS); }

void TestMenue::stop_cycle_timer() { timer_.Stop(); }

void TestMenue::on_programm_quit(wxCommandEvent& /*event*/) { stop_run(); }

void TestMenue::on_cycle_timer(wxTimerEvent& /*event*/) { tick(); }

}  // namespace zov
