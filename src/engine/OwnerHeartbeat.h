// The owner's side of the heartbeat, kept apart from the run's cycle.
//
// While this process owns the block it holds the heartbeat at 0, whatever its cycle time and whether
// a run goes on at all (an editor idle on a page, an open message box). The beat comes from a small
// keeper thread, so that a toolkit thread busy for seconds (building the editor's frames, a long first
// paint, a slow X server on a loaded machine) does not get the owner counted out by a fast non-owner.
// The toolkit thread shows the keeper it still comes round through a short timer; once it has not for
// `kHungAfter`, the owner counts as hung and the keeper stops beating, so a hung owner still stops
// everyone, as a stopped one does (then no thread of it runs at all). The home of the process-wide
// objects (ProcessObjects) makes one with the link, so the editor and the runtime both have it.
#pragma once

#include <wx/event.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/link/ComMem.h"

namespace zov {

class OwnerHeartbeat : public wxEvtHandler {
public:
    // Far below the 101 cycles of the fastest runtime cycle that the others count.
    static constexpr int kPeriodMs = 50;
    // Far beyond what a loaded machine makes of a busy toolkit thread; far too long for a live one.
    static constexpr std::chrono::milliseconds kHungAfter{30000};

    explicit OwnerHeartbeat(ComMem& link, std::chrono::milliseconds hung_after = kHungAfter);
    ~OwnerHeartbeat() override;
    OwnerHeartbeat(const OwnerHeartbeat&) = delete;
    OwnerHeartbeat& operator=(const OwnerHeartbeat&) = delete;

    // What the timer does: the toolkit thread came round; the heartbeat := 0 while this process owns
    // the block and has not left it.
    void beat();

private:
    void on_timer(wxTimerEvent& event);
    void keep();
    bool toolkit_alive() const;
    void reset_if_owner();

    ComMem& link_;
    SharedBlock* const block_;  // the mapping lives as long as the link, which outlives this
    const std::chrono::milliseconds hung_after_;
    std::atomic<std::chrono::steady_clock::rep> toolkit_seen_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    wxTimer timer_;
    std::thread keeper_;
};

}  // namespace zov
