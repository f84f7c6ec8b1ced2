#include "userprog/setscope/setscope.h"

#include "userprog/davivizad/userargs.h"

#include <atomic>
#include <cmath>
#include <cstdint>

namespace setscope {

namespace {

constexpr float kRadPerDegree = 0.01745329252777778f;
constexpr std::int32_t kExternalTrigger = 0x02;
constexpr std::int32_t kPositiveEdge = 0x04;
constexpr std::int32_t kNegativeEdge = 0x08;

void publish_ready(zov::DataBuffer& buf) {
    std::atomic_ref<std::int32_t>(buf.flags).fetch_or(zov::kBufferDataReady);
}

// Repeated runs of `high` samples of a followed by `low` samples of 0 (modes 0, 1 and 2).
void fill_pulses(std::int32_t* s, long long high, long long low, std::int32_t a) {
    if (high < 0) high = 0;
    if (low < 0) low = 0;
    const long long period = high + low;
    for (int j = 0; j < kWrittenSamples; ++j) s[j] = (period > 0 && j % period < high) ? a : 0;
}

void fill_moving_sine(std::int32_t* s, int n, int a, int& step) {
    const float divisor = static_cast<float>(n) + 1.0f;
    for (int j = 0; j < kWrittenSamples; ++j) {
        // n = -1 would divide by zero and give NaN samples: write a flat line instead.
        s[j] = divisor == 0.0f
                   ? 0
                   : davivizad::trunc_to_int(std::sin(static_cast<float>(j + step) / divisor) * static_cast<float>(a));
    }
    step = step < 90 ? step + 1 : 0;
}

void fill_staircase(std::int32_t* s, int n) {
    const int run = n <= 1 ? 1 : n;
    for (int j = 0; j < kWrittenSamples; ++j) s[j] = (j / run) % 4096;
}

std::int32_t sine_sample(float phase, int a) {
    return davivizad::trunc_to_int(std::sin(phase * kRadPerDegree) * static_cast<float>(a));
}

// Mode 3. Returns true when the sine ran without an edge bit (the caller then applies the external
// trigger rule like for the other modes).
bool fill_triggered_sine(zov::DataBuffer& buf, int n, int a, float& phase) {
    const std::int32_t flags = zov::atomic_load(buf.flags);
    if (flags & zov::kBufferDataReady) return false;  // the scope has not taken the last capture yet
    const float delta = static_cast<float>(n) * 0.5f + 0.5f;
    std::int32_t* s = buf.samples;

    if (!(flags & (kPositiveEdge | kNegativeEdge))) {
        phase = 0.0f;
        for (int i = 0; i < kWrittenSamples; ++i) {
            s[i] = sine_sample(phase, a);
            phase += delta;
        }
        return true;
    }

    const bool rising = (flags & kPositiveEdge) != 0;
    const std::int32_t level = zov::atomic_load(buf.triggerLevel);
    bool triggered = false;
    std::int32_t previous = 0;
    for (int i = 0; i < kWrittenSamples; ++i) {
        const std::int32_t v = sine_sample(phase, a);
        s[i] = v;
        phase += delta;
        if (phase >= 360.0f) phase = 0.0f;
        if (!triggered && i >= 1) {
            const bool crossed = rising ? (previous <= level && level < v) : (previous >= level && level > v);
            if (crossed) {
                // The capture starts with the sample after the crossing.
                triggered = true;
                i = -1;
                continue;
            }
        }
        previous = v;
    }
    // Ready only once the whole capture is in place, so the scope never takes a half-written one.
    if (triggered) publish_ready(buf);
    return false;
}

}  // namespace

bool base_fits(int base) { return davivizad::vars_fit(base, kControlVars); }

void scope_cycle(zov::SharedBlock& block, int base, ScopeState& state) {
    if (!base_fits(base)) return;
    const int mode = zov::get_var(&block, base);
    const int k = zov::get_var(&block, base + 1) & 3;
    zov::set_var(&block, base + 1, k);
    const int n = zov::get_var(&block, base + 2);
    const int a = zov::get_var(&block, base + 3);
    zov::DataBuffer& buf = *zov::buffer(&block, k);

    bool filled = true;
    switch (mode) {
        case 0: {
            // n < 0 would never advance; it is taken as n = 0.
            const long long run = n < 0 ? 1 : static_cast<long long>(n) + 1;
            fill_pulses(buf.samples, run, run, a);
            break;
        }
        case 1: fill_pulses(buf.samples, 10, static_cast<long long>(n) + 1, a); break;
        case 2: fill_pulses(buf.samples, static_cast<long long>(n) + 1, 10, a); break;
        case 3: filled = fill_triggered_sine(buf, n, a, state.phase); break;
        case 4: fill_moving_sine(buf.samples, n, a, state.step); break;
        case 5: fill_staircase(buf.samples, n); break;
        default: filled = false; break;
    }
    if (filled && (zov::atomic_load(buf.flags) & kExternalTrigger)) publish_ready(buf);

    zov::set_var(&block, kMirrorFirstVar + 0, zov::atomic_load(block.buffers[0].flags));
    zov::set_var(&block, kMirrorFirstVar + 1, zov::atomic_load(block.buffers[1].flags));
    zov::set_var(&block, kMirrorFirstVar + 2, zov::atomic_load(block.buffers[0].triggerLevel));
    zov::set_var(&block, kMirrorFirstVar + 3, zov::atomic_load(block.buffers[1].triggerLevel));
}

}  // namespace setscope
