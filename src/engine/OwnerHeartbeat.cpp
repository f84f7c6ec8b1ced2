/*
 * Holds the shared heartbeat at 0 from two threads. The toolkit timer calls beat, which stamps the
 * time and resets the heartbeat; the keeper thread resets it as well, but only while that stamp is
 * recent enough. The stamp is atomic because both threads use it.
 */
#include "engine/OwnerHeartbeat.h"

namespace zov {

namespace {
std::chrono::steady_clock::rep now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }
}  // namespace

OwnerHeartbeat::OwnerHeartbeat(ComMem& link, std::chrono::milliseconds hung_after)
    : link_(link), block_(link.block()), hung_after_(hung_after), toolkit_seen_(now()), timer_(this) {
    Bind(wxEVT_TIMER, &OwnerHeartbeat::on_timer, this);
    beat();
    timer_.Start(kPeriodMs, wxTIMER_CONTINUOUS);
    // Started last, since the thread uses the members set up before it.
    keeper_ = std::thread([this] { keep(); });
}

OwnerHeartbeat::~OwnerHeartbeat() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that the keeper cannot miss the wake-up between testing the flag
        // and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    keeper_.join();
    timer_.Stop();
}

void OwnerHeartbeat::beat() {
    toolkit_seen_.store(now());
    reset_if_owner();
}

void OwnerHeartbeat::reset_if_owner() {
    // Ownership may come later (an editor taking the block over), so it is asked every time.
    if (link_.owner() && !link_.detached() && block_ != nullptr) atomic_store(block_->heartbeat, 0);
}

bool OwnerHeartbeat::toolkit_alive() const {
    const std::chrono::steady_clock::duration since(now() - toolkit_seen_.load());
    return since <= hung_after_;
}

void OwnerHeartbeat::keep() {
    std::unique_lock<std::mutex> lock(mutex_);
    // A timeout returns false and runs the body; a stop request returns true and ends the loop
    // without waiting out the period.
    while (!wake_.wait_for(lock, std::chrono::milliseconds(kPeriodMs), [this] { return stopping_; }))
        if (toolkit_alive()) reset_if_owner();
}

void OwnerHeartbeat::on_timer(wxTimerEvent& /*event*/) { beat(); }

}  // namespace zov
