/*
 * Gives checked access to the variables, texts, terminals and sample buffers of a shared block,
 * and runs a terminal's character ring. With a null block or an index out of range, reads give
 * zero or empty text, pointer lookups give null and writes change nothing. The ring functions take
 * a terminal by reference, so a pointer from terminal() has to be tested for null first.
 */
#include "SharedBlock.h"

#include <cstdlib>

namespace zov {

std::string shared_block_name() {
    // Unset and empty both lead to the default name; the characters are checked later, when
    // SharedMemoryHolder opens the block.
    const char* env = std::getenv("ZOV_SHM_NAME");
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
    // Copies the bits without converting: after set_fvar() with 1.0f, get_var() on the same
    // variable returns 1065353216.
    std::memcpy(&f, &b->vars[v], sizeof f);
    return f;
}

void set_fvar(SharedBlock* b, int v, float value) {
    if (b == nullptr || !valid_var(v)) return;
    std::memcpy(&b->vars[v], &value, sizeof value);
}

std::string get_text(const SharedBlock* b, int t) {
    if (b == nullptr || !valid_text(t)) return {};
    const char* s = b->texts[t];
    // The bounded scan keeps a slot without a terminator from being read past its end.
    return std::string(s, strnlen(s, kTextSize - 1));
}

void set_text(SharedBlock* b, int t, std::string_view text) {
    if (b == nullptr || !valid_text(t)) return;
    const std::size_t n = text.size() < std::size_t(kTextSize - 1) ? text.size() : std::size_t(kTextSize - 1);
    std::memcpy(b->texts[t], text.data(), n);
    b->texts[t][n] = '\0';
}

char* text_slot(SharedBlock* b, int t) {
    if (b == nullptr || !valid_text(t)) return nullptr;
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
constexpr std::int32_t kRingMask = kTerminalChars - 1;
// Indices come from other processes: only their low ten bits are ever used.
inline std::int32_t wrap(std::int32_t i) { return i & kRingMask; }
}  // namespace

void fifo_open(TerminalFifo& f) {
    // Empty means write is one ahead of read, and equal indices mean full, so a zero-filled
    // terminal counts as full until it is opened.
    f.writeIndex = 1;
    f.readIndex = 0;
    f.flags |= kFifoOpen;
}

bool fifo_empty(const TerminalFifo& f) { return wrap(f.readIndex + 1) == wrap(f.writeIndex); }

bool fifo_full(const TerminalFifo& f) { return wrap(f.writeIndex) == wrap(f.readIndex); }

int fifo_waiting(const TerminalFifo& f) {
    // Slots after the read index up to, not including, the write index.
    return wrap(f.writeIndex - f.readIndex - 1);
}

bool fifo_put(TerminalFifo& f, char c) {
    if (fifo_full(f)) return false;
    const std::int32_t w = wrap(f.writeIndex);
    f.chars[w] = c;
    f.writeIndex = wrap(w + 1);
    return true;
}

bool fifo_take(TerminalFifo& f, char& c) {
    if (fifo_empty(f)) return false;
    const std::int32_t r = wrap(f.readIndex + 1);
    c = f.chars[r];
    f.readIndex = r;
    return true;
}

}  // namespace zov
