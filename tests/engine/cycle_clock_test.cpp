// The cycle clock: fixed deadlines, waits rounded up to whole milliseconds, overruns followed at once
// without a heap of catch-up cycles.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/CycleClock.h"

namespace {

using zov::CycleClock;
using namespace std::chrono_literals;

CycleClock::Clock::time_point at(std::chrono::microseconds t) { return CycleClock::Clock::time_point(t); }

struct Step {
    std::chrono::microseconds cycle_ended;  // since the start
    std::chrono::milliseconds wait;         // what the clock answers
};

struct Case {
    const char* what;
    int period;
    std::vector<Step> steps;
};

TEST(CycleClock, AimsAtFixedDeadlines) {
    const Case cases[] = {
        {"on time: the rest of each period", 10, {{13ms, 7ms}, {24ms, 6ms}, {39ms, 1ms}, {40ms, 10ms}}},
        {"a late tick shortens only the next wait", 10, {{12500us, 8ms}, {21ms, 9ms}, {31ms, 9ms}}},
        {"waits rounded up, never early", 10, {{12500us, 8ms}, {20001us, 10ms}, {39999us, 1ms}}},
        {"an overrun goes on at once, missed deadlines dropped", 10,
         {{13ms, 7ms}, {45ms, 0ms}, {46ms, 4ms}, {50500us, 10ms}}},
        {"an overrun ending exactly on a deadline", 10, {{20ms, 0ms}, {21ms, 9ms}}},
        {"a long stall gives one cycle at once, not a heap", 20, {{1000ms, 0ms}, {1001ms, 19ms}, {1020ms, 20ms}}},
        {"below a millisecond counts as one", 0, {{1000us, 1ms}, {2200us, 1ms}}},
    };
    for (const Case& c : cases) {
        CycleClock clock;
        clock.start(at(0us), std::chrono::milliseconds(c.period));
        for (const Step& s : c.steps)
            EXPECT_EQ(clock.next_wait(at(s.cycle_ended)), s.wait) << c.what << " at " << s.cycle_ended.count() << " us";
    }
}

// 100 cycles of 10 ms whose work takes a varying 0..8.1 ms, each tick coming a little late: the
// 101st cycle still starts a second after the first.
TEST(CycleClock, HoldsTheRateOnAverage) {
    CycleClock clock;
    clock.start(at(0us), 10ms);
    std::chrono::microseconds now = 10ms;  // the first tick
    for (int i = 0; i < 100; ++i) {
        now += 300us;                   // the timer's lateness
        now += (i % 10) * 900us;        // the cycle's work
        now += clock.next_wait(at(now));  // the wait until the tick
    }
    EXPECT_EQ(clock.deadline_number(), 101);
    EXPECT_GE(now, 1010ms);
    EXPECT_LT(now, 1011ms);
}

}  // namespace
