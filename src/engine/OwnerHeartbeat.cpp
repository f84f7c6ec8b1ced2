#include "engine/OwnerHeartbeat.h"

namespace zov {

OwnerHeartbeat::OwnerHeartbeat(ComMem& link) : link_(link), timer_(this) {
    Bind(wxEVT_TIMER, &OwnerHeartbeat::on_timer, this);
    beat();
    timer_.Start(kPeriodMs, wxTIMER_CONTINUOUS);
}

OwnerHeartbeat::~OwnerHeartbeat() { timer_.Stop(); }

void OwnerHeartbeat::beat() {
    // Ownership may come later (an editor taking the block over), so it is asked every time.
    if (link_.owner() && !link_.detached() && link_.block() != nullptr) atomic_store(link_.block()->heartbeat, 0);
}

void OwnerHeartbeat::on_timer(wxTimerEvent& /*event*/) { beat(); }

}  // namespace zov
