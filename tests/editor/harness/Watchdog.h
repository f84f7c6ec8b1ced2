// Ends a stuck GUI test. Armed at the start of every test: when the test outlives its time, every open
// modal dialog is cancelled and the test fails; when even that does not bring it back, the process ends
// with a message naming the test.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace zov::test {

class Watchdog {
public:
    Watchdog();
    ~Watchdog();

    void arm(const std::string& test, std::chrono::milliseconds limit);
    void disarm();
    // How many tests the watchdog has had to end.
    int fired() const { return fired_; }

private:
    void watch();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string test_;
    std::chrono::steady_clock::time_point deadline_{};
    bool armed_ = false;
    bool stop_ = false;
    int fired_ = 0;
    std::thread thread_;
};

// The process's watchdog, armed by the harness's test main for every test (60 s unless a test sets
// another limit with watchdog().arm).
Watchdog& watchdog();

}  // namespace zov::test
