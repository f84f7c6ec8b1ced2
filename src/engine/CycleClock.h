// When the next run cycle is due. Cycles aim at fixed deadlines, start + n x period, so that a late
// cycle makes only the next wait shorter and the rate holds on average; a cycle that overruns is
// followed at once, and the deadlines it missed are dropped so that cycles never pile up.
#pragma once

#include <chrono>
#include <cstdint>

namespace zov {

class CycleClock {
public:
    using Clock = std::chrono::steady_clock;

    // The first cycle is due one period after now (the caller arms the timer for it). A period below 1 ms counts as 1 ms.
    void start(Clock::time_point now, std::chrono::milliseconds period);

    // After a cycle that ended at now: how long to wait for the next one, in whole milliseconds
    // rounded up (a timer never fires before its deadline); 0 when its deadline has passed.
    std::chrono::milliseconds next_wait(Clock::time_point now);

    // The deadline of the cycle armed last, counted from the start, missed ones included.
    std::int64_t deadline_number() const { return n_; }

private:
    Clock::time_point start_{};
    Clock::duration period_{std::chrono::milliseconds(1)};
    std::int64_t n_ = 1;
};

}  // namespace zov
