// Layout of the shared memory block "dirizi" and the bounded accessors every process uses.
//
// This is an inter-process format that user programs rely on: every size and offset is binding.
// Nothing here depends on the toolkit, so the user programs can include it on their own.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zov {

inline constexpr std::size_t kSharedBlockSize = 32048;
inline constexpr int kTerminalCount = 10;
inline constexpr int kTerminalChars = 1024;
inline constexpr int kTextCount = 20;
inline constexpr int kTextSize = 80;  // 79 characters and the terminating NUL
inline constexpr int kBufferCount = 4;
inline constexpr int kBufferSamples = 1000;
inline constexpr int kVariableCount = 1000;
inline constexpr int kProcessCount = 32;

// Flags of a terminal ring.
inline constexpr std::int32_t kFifoOpen = 0x01;
inline constexpr std::int32_t kFifoClaimed = 0x02;

// Flags of a sample buffer that producers and scopes exchange.
inline constexpr std::int32_t kBufferDataReady = 0x10;
inline constexpr std::int32_t kBufferRestart = 0x20;

struct TerminalFifo {
    std::int32_t writeIndex;
    std::int32_t readIndex;
    std::int32_t flags;
    char chars[kTerminalChars];
};

struct DataBuffer {
    std::int32_t flags;
    std::int32_t timeBase;
    std::int32_t triggerLevel;
    std::int32_t samples[kBufferSamples];
};

struct SharedBlock {
    std::int32_t quitAll;
    std::int32_t heartbeat;
    std::int32_t nextWindowX;
    std::int32_t nextWindowY;
    std::int32_t attachCount;
    std::int32_t nextWindowSize;   // width << 16 | height; 0 = no centring
    std::int32_t nextWindowFlags;  // bit 0: borderless
    std::int32_t reserved1;
    std::uint32_t processMask;
    std::int32_t reserved2;
    TerminalFifo terminals[kTerminalCount];
    char texts[kTextCount][kTextSize];
    DataBuffer buffers[kBufferCount];
    std::int32_t vars[kVariableCount];
};

static_assert(sizeof(TerminalFifo) == 1036);
static_assert(offsetof(TerminalFifo, writeIndex) == 0);
static_assert(offsetof(TerminalFifo, readIndex) == 4);
static_assert(offsetof(TerminalFifo, flags) == 8);
static_assert(offsetof(TerminalFifo, chars) == 12);
static_assert(sizeof(DataBuffer) == 4012);
static_assert(offsetof(DataBuffer, flags) == 0);
static_assert(offsetof(DataBuffer, timeBase) == 4);
static_assert(offsetof(DataBuffer, triggerLevel) == 8);
static_assert(offsetof(DataBuffer, samples) == 12);
static_assert(sizeof(SharedBlock) == kSharedBlockSize);
static_assert(offsetof(SharedBlock, quitAll) == 0);
static_assert(offsetof(SharedBlock, heartbeat) == 4);
static_assert(offsetof(SharedBlock, nextWindowX) == 8);
static_assert(offsetof(SharedBlock, nextWindowY) == 12);
static_assert(offsetof(SharedBlock, attachCount) == 16);
static_assert(offsetof(SharedBlock, nextWindowSize) == 20);
static_assert(offsetof(SharedBlock, nextWindowFlags) == 24);
static_assert(offsetof(SharedBlock, reserved1) == 28);
static_assert(offsetof(SharedBlock, processMask) == 32);
static_assert(offsetof(SharedBlock, reserved2) == 36);
static_assert(offsetof(SharedBlock, terminals) == 40);
static_assert(offsetof(SharedBlock, texts) == 10400);
static_assert(offsetof(SharedBlock, buffers) == 12000);
static_assert(offsetof(SharedBlock, vars) == 28048);
static_assert(sizeof(float) == 4 && sizeof(std::int32_t) == 4);
static_assert(std::endian::native == std::endian::little, "the block holds little-endian words");
static_assert(std::atomic_ref<std::int32_t>::required_alignment <= alignof(std::int32_t));
static_assert(std::atomic_ref<std::uint32_t>::required_alignment <= alignof(std::uint32_t));

// The name of the block; ZOV_SHM_NAME overrides it so tests never touch an installation's block.
std::string shared_block_name();

// ---- bounded access: an index outside its range reads 0 and writes nothing ----

inline bool valid_var(int v) { return v >= 0 && v < kVariableCount; }
inline bool valid_text(int t) { return t >= 0 && t < kTextCount; }
inline bool valid_terminal(int f) { return f >= 0 && f < kTerminalCount; }
inline bool valid_buffer(int k) { return k >= 0 && k < kBufferCount; }
inline bool valid_sample(int i) { return i >= 0 && i < kBufferSamples; }

std::int32_t get_var(const SharedBlock* b, int v);
void set_var(SharedBlock* b, int v, std::int32_t value);
// A float shares its word with the integer: the bit pattern is reinterpreted, never converted.
float get_fvar(const SharedBlock* b, int v);
void set_fvar(SharedBlock* b, int v, float value);

// Text slots: reading stops at the NUL or after 79 characters even when another process left none.
std::string get_text(const SharedBlock* b, int t);
// Writes at most 79 characters and always the terminating NUL.
void set_text(SharedBlock* b, int t, std::string_view text);
// Address of a text slot for in-place use by painters and functions; nullptr when out of range.
char* text_slot(SharedBlock* b, int t);

TerminalFifo* terminal(SharedBlock* b, int f);  // nullptr when out of range
DataBuffer* buffer(SharedBlock* b, int k);      // nullptr when out of range
std::int32_t get_sample(const SharedBlock* b, int k, int i);
void set_sample(SharedBlock* b, int k, int i, std::int32_t value);

// ---- terminal ring protocol ----

// What a run does when it shows the terminal: write 1, read 0, open.
void fifo_open(TerminalFifo& f);
// Nothing waits when the slot after the read index is the write index.
bool fifo_empty(const TerminalFifo& f);
// A writer may store only while write index and read index differ (at most 1023 characters wait).
bool fifo_full(const TerminalFifo& f);
int fifo_waiting(const TerminalFifo& f);
// Stores one character; false when the ring is full.
bool fifo_put(TerminalFifo& f, char c);
// Takes the next character; false when none waits.
bool fifo_take(TerminalFifo& f, char& c);

// ---- header words changed by several processes: atomic read-modify-write on the mapped word ----

// Sums wrap at 32 bits as every other word arithmetic of the block does.
inline std::int32_t atomic_add(std::int32_t& word, std::int32_t delta) {
    const std::int32_t before = std::atomic_ref<std::int32_t>(word).fetch_add(delta);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(before) + static_cast<std::uint32_t>(delta));
}
inline void atomic_set_bits(std::uint32_t& word, std::uint32_t bits) {
    std::atomic_ref<std::uint32_t>(word).fetch_or(bits);
}
inline void atomic_clear_bits(std::uint32_t& word, std::uint32_t bits) {
    std::atomic_ref<std::uint32_t>(word).fetch_and(~bits);
}
inline std::int32_t atomic_load(const std::int32_t& word) {
    return std::atomic_ref<std::int32_t>(const_cast<std::int32_t&>(word)).load();
}
inline std::uint32_t atomic_load(const std::uint32_t& word) {
    return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(word)).load();
}
inline void atomic_store(std::int32_t& word, std::int32_t value) {
    std::atomic_ref<std::int32_t>(word).store(value);
}
inline void atomic_store(std::uint32_t& word, std::uint32_t value) {
    std::atomic_ref<std::uint32_t>(word).store(value);
}

// Process number n (0..31) as its mask bit; 0 for a number outside the mask.
inline std::uint32_t process_bit(int n) { return (n >= 0 && n < kProcessCount) ? (1u << n) : 0u; }

}  // namespace zov
