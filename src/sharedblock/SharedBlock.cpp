/*
 * Gives processes range-checked access to the mapped block and runs its terminal rings as queues
 * for one writer and one reader. Variables, texts and samples are plain memory accesses with no
 * ordering between processes, while ring indices go through acquire loads and release stores. A
 * ring has to pass through fifo_open before use, because equal indices, as in a zeroed ring, mean
 * full.
 */
#include "sharedblock/SharedBlock.h"

#include <cstdlib>

namespace zov {

std::string shared_block_name() {
    const char* env = std::getenv("ZOV_SHM_NAME");
    // A variable that is set but empty counts as unset.
    if (env != nullptr && *env != '\0') return env;
    return "dirizi";
}

std::int32_t get_var(const SharedBlock* b, int v) {
    if (b == nullptr || !valid_var(v)) return 0;
    return b->vars[v];
}

void set_var(SharedBlock* b, int v, std::int32_t value) {
    if (b == nullptr || !valid_var(v)) return;
    b->vars[v] = value;
}

float get_fvar(const SharedBlock* b, int v) {
    float f = 0.0f;
    if (b == nullptr || !valid_var(v)) return f;
    std::memcpy(&f, &b->vars[v], sizeof f);
    return f;
}

void set_fvar(SharedBlock* b, int v, float value) {
    if (b == nullptr || !valid_var(v)) return;
    // Copying the bytes keeps the bit pattern: 1.0f stored here reads back through get_var as
    // 1065353216.
    std::memcpy(&b->vars[v], &value, sizeof value);
}

std::string get_text(const SharedBlock* b, int t) {
    if (b == nullptr || !valid_text(t)) return {};
    const char* s = b->texts[t];
    return std::string(s, strnlen(s, kTextSize - 1));
}

void set_text(SharedBlock* b, int t, std::string_view text) {
    if (b == nullptr || !valid_text(t)) return;
    // A text of 100 characters is cut to n = 79, which leaves index 79 for the NUL.
    const std::size_t n = text.size() < std::size_t(kTextSize - 1) ? text.size() : std::size_t(kTextSize - 1);
    std::memcpy(b->texts[t], text.data(), n);
    b->texts[t][n] = '\0';
}

char* text_slot(SharedBlock* b, int t) {
    if (b == nullptr || !valid_text(t)) return nullptr;
    // The caller gets a bare pointer and must itself stay within kTextSize bytes, NUL included.
    return b->texts[t];
}

TerminalFifo* terminal(SharedBlock* b, int f) {
    if (b == nullptr || !valid_terminal(f)) return nullptr;
    return &b->terminals[f];
}

DataBuffer* buffer(SharedBlock* b, int k) {
    if (b == nullptr || !valid_buffer(k)) return nullptr;
    return &b->buffers[k];
}

std::int32_t get_sample(const SharedBlock* b, int k, int i) {
    if (b == nullptr || !valid_buffer(k) || !valid_sample(i)) return 0;
    return b->buffers[k].samples[i];
}

void set_sample(SharedBlock* b, int k, int i, std::int32_t value) {
    if (b == nullptr || !valid_buffer(k) || !valid_sample(i)) return;
    b->buffers[k].samples[i] = value;
}

namespace {
// Works as a mask only while kTerminalChars is a power of two.
constexpr std::uint32_t kRingMask = kTerminalChars - 1;

// Indices come from other processes: only their low ten bits are ever used, and the
// arithmetic on them is unsigned so that any stored value is harmless.
inline std::uint32_t wrap(std::uint32_t i) { return i & kRingMask; }

// The producer and the reader live in different processes: the character is stored before
// the index that publishes it, and read after the index that announced it.
inline std::uint32_t load_index(const std::int32_t& word) {
    return static_cast<std::uint32_t>(std::atomic_ref<std::int32_t>(const_cast<std::int32_t&>(word)).load(std::memory_order_acquire));
}
inline void store_index(std::int32_t& word, std::uint32_t value) {
    std::atomic_ref<std::int32_t>(word).store(static_cast<std::int32_t>(value), std::memory_order_release);
}
}  // namespace

void fifo_open(TerminalFifo& f) {
    store_index(f.readIndex, 0);
    store_index(f.writeIndex, 1);
    // Or-ing keeps the other flag bits, such as kFifoClaimed.
    f.flags |= kFifoOpen;
}

bool fifo_empty(const TerminalFifo& f) { return wrap(load_index(f.readIndex) + 1) == wrap(load_index(f.writeIndex)); }

bool fifo_full(const TerminalFifo& f) { return wrap(load_index(f.writeIndex)) == wrap(load_index(f.readIndex)); }

int fifo_waiting(const TerminalFifo& f) {
    // Slots after the read index up to, not including, the write index.
    return static_cast<int>(wrap(load_index(f.writeIndex) - load_index(f.readIndex) - 1));
}

bool fifo_put(TerminalFifo& f, char c) {
    const std::uint32_t w = wrap(load_index(f.writeIndex));
    // Equal indices mean full, so the slot at the read index is never overwritten.
    if (w == wrap(load_index(f.readIndex))) return false;
    f.chars[w] = c;
    store_index(f.writeIndex, wrap(w + 1));
    return true;
}

bool fifo_take(TerminalFifo& f, char& c) {
    const std::uint32_t r = wrap(load_index(f.readIndex) + 1);
    // On an empty ring c keeps its old value.
    if (r == wrap(load_index(f.writeIndex))) return false;
    c = f.chars[r];
    // Publishing r frees the slot before it for the writer; slot r itself stays blocked until the
    // next take.
    store_index(f.readIndex, r);
    return true;
}

}  // namespace zov
