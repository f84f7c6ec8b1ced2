#include "engine/CycleClock.h"

#include <algorithm>

namespace zov {

void CycleClock::start(Clock::time_point now, std::chrono::milliseconds period) {
    start_ = now;
    period_ = std::max(period, std::chrono::milliseconds(1));
    n_ = 1;  // the timer is armed for the first deadline
}

std::chrono::milliseconds CycleClock::next_wait(Clock::time_point now) {
    ++n_;
    const Clock::time_point due = start_ + n_ * period_;
    if (due > now) return std::chrono::ceil<std::chrono::milliseconds>(due - now);
    // Overrun: the next cycle now, counted as the last deadline passed; the grid stays where it was.
    n_ = (now - start_) / period_;
    return std::chrono::milliseconds(0);
}

}  // namespace zov
