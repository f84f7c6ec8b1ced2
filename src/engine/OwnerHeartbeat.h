// The owner's side of the heartbeat, kept apart from the run's cycle.
//
// While this process owns the block it holds the heartbeat at 0 from a short timer of its own on the
// toolkit's thread: a slow cycle, an open message box or no run at all (an editor idle on a page)
// never lets the others count it out, while a hung or stopped owner still stops everyone, because
// then the timer does not fire either. The home of the process-wide objects (ProcessObjects) makes one
// with the link, so the editor and the runtime both have it.
#pragma once

#include <wx/event.h>
#include <wx/timer.h>

#include "engine/link/ComMem.h"

namespace zov {

class OwnerHeartbeat : public wxEvtHandler {
public:
    // Far below the 101 cycles of the fastest runtime cycle that the others count.
    static constexpr int kPeriodMs = 50;

    explicit OwnerHeartbeat(ComMem& link);
    ~OwnerHeartbeat() override;
    OwnerHeartbeat(const OwnerHeartbeat&) = delete;
    OwnerHeartbeat& operator=(const OwnerHeartbeat&) = delete;

    // What the timer does: the heartbeat := 0 while this process owns the block and has not left it.
    void beat();

private:
    void on_timer(wxTimerEvent& event);

    ComMem& link_;
    wxTimer timer_;
};

}  // namespace zov
