// The run engine as the programs hold it: a window that is never shown and only owns the cycle timer.
// The timer is armed once per cycle for the next fixed deadline (CycleClock), so the period holds on
// average and a late cycle does not shift the ones after it.
#pragma once

#include <wx/timer.h>
#include <wx/window.h>

#include "engine/CycleClock.h"
#include "engine/RunEngine.h"

namespace zov {

class TestMenue : public wxWindow, public CycleTimer, public RunEngine {
public:
    static constexpr int kCycleTimerId = 2178;

    // The parent is not used: the engine is no child of any window.
    TestMenue(wxWindow* parent, const RunServices& services);
    ~TestMenue() override;

    // Repeating, one deadline after the other.
    void start_cycle_timer(int milliseconds) override;
    void stop_cycle_timer() override;
    const wxTimer& cycle_timer() const { return timer_; }

    // The editor's popup entry "programm quit" of the drawing window.
    void on_programm_quit(wxCommandEvent& event);

private:
    void on_cycle_timer(wxTimerEvent& event);

    wxTimer timer_;
    CycleClock clock_;
    bool cycling_ = false;
    std::uint64_t starts_ = 0;  // timer starts so far; a cycle that restarted the timer leaves it be
};

}  // namespace zov
