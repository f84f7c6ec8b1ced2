// Layout, bounded accessors and the terminal ring of the shared block, on a block in plain memory.
#include "sharedblock/SharedBlock.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace zov {
namespace {

std::unique_ptr<SharedBlock> zeroed_block() {
    auto b = std::make_unique<SharedBlock>();
    // Each test starts from known bytes, padding included, because several checks read or compare
    // raw memory.
    std::memset(b.get(), 0, sizeof(SharedBlock));
    return b;
}

// Measures the distance in bytes from the start of the block, so `p` must point into the same `b`.
std::size_t offset_in(const SharedBlock& b, const void* p) {
    return static_cast<std::size_t>(static_cast<const char*>(p) - reinterpret_cast<const char*>(&b));
}

TEST(SharedBlockLayout, LastVariableAndLastTextSitAtTheirBoundaries) {
    auto b = zeroed_block();
    // The 1000 variables start at 28048, and 28048 + 999 * 4 = 32044. With the 4 bytes of the last
    // one the block ends at 32048, so nothing may follow them.
    EXPECT_EQ(offset_in(*b, &b->vars[999]), 32044u);
    EXPECT_EQ(offset_in(*b, &b->vars[999]) + 4, kSharedBlockSize);
    EXPECT_EQ(offset_in(*b, &b->texts[19][79]), 11999u);
    EXPECT_EQ(offset_in(*b, &b->buffers[0].flags), 12000u);
    // 40 header bytes come first; a terminal's 1036 bytes are its 1024 characters plus 12 bytes of
    // other fields.
    for (int f = 0; f < kTerminalCount; ++f) EXPECT_EQ(offset_in(*b, &b->terminals[f]), 40u + 1036u * f);
    for (int k = 0; k < kBufferCount; ++k) {
        EXPECT_EQ(offset_in(*b, &b->buffers[k]), 12000u + 4012u * k);
        // Three 4-byte words precede the samples. For buffer 3 the last sample is at 24036 + 4008
        // = 28044, directly below the variables.
        EXPECT_EQ(offset_in(*b, &b->buffers[k].samples[999]), 12000u + 4012u * k + 4u * (3 + 999));
    }
}

TEST(SharedBlockAccess, VariablesAreBoundedAndShareTheirWordWithFloats) {
    auto b = zeroed_block();
    set_var(b.get(), 0, -7);
    set_var(b.get(), 999, 123456);
    EXPECT_EQ(get_var(b.get(), 0), -7);
    EXPECT_EQ(get_var(b.get(), 999), 123456);
    std::int32_t raw;
    // Read through the byte offset instead of the field, so this also pins where another process
    // finds the value.
    std::memcpy(&raw, reinterpret_cast<const char*>(b.get()) + 32044, 4);
    EXPECT_EQ(raw, 123456);

    set_fvar(b.get(), 10, 1.5f);
    // The float's bits are shared, not converted: a conversion would give 1 here.
    EXPECT_EQ(get_var(b.get(), 10), 0x3FC00000);
    set_var(b.get(), 11, std::bit_cast<std::int32_t>(-2.25f));
    EXPECT_EQ(get_fvar(b.get(), 11), -2.25f);

    // Out of range: reads 0, writes nothing anywhere.
    const auto before = std::make_unique<SharedBlock>(*b);
    // -1 and 1000 lie just outside the largest tables; the two extremes would overflow a careless
    // offset calculation.
    for (int bad : {-1, 1000, INT_MIN, INT_MAX}) {
        set_var(b.get(), bad, 99);
        set_fvar(b.get(), bad, 9.0f);
        EXPECT_EQ(get_var(b.get(), bad), 0) << bad;
        EXPECT_EQ(get_fvar(b.get(), bad), 0.0f) << bad;
        set_text(b.get(), bad, "x");
        EXPECT_EQ(get_text(b.get(), bad), "") << bad;
        EXPECT_EQ(text_slot(b.get(), bad), nullptr);
        EXPECT_EQ(terminal(b.get(), bad), nullptr);
        EXPECT_EQ(buffer(b.get(), bad), nullptr);
        set_sample(b.get(), bad, 0, 5);
        // Buffer and sample index are bounded separately, so each is tried with the other one
        // valid.
        set_sample(b.get(), 0, bad, 5);
        EXPECT_EQ(get_sample(b.get(), bad, 0), 0);
        EXPECT_EQ(get_sample(b.get(), 0, bad), 0);
    }
    // Comparing the whole block also catches a stray write into a neighbouring table, which
    // reading the bad index back would not show.
    EXPECT_EQ(std::memcmp(before.get(), b.get(), sizeof(SharedBlock)), 0);

    EXPECT_EQ(get_var(nullptr, 0), 0);
    set_var(nullptr, 0, 1);
}

TEST(SharedBlockAccess, TextsStayInsideTheirSlot) {
    auto b = zeroed_block();
    set_text(b.get(), 19, std::string(100, 'z'));
    EXPECT_EQ(get_text(b.get(), 19), std::string(79, 'z'));
    // Slot 19 is the last text, so one byte too many would land in the flags of buffer 0, checked
    // next.
    EXPECT_EQ(b->texts[19][79], '\0');
    EXPECT_EQ(b->buffers[0].flags, 0);

    // Another process may leave a slot without its NUL: reading stops after 79 characters.
    std::memset(b->texts[3], 'q', kTextSize);
    // Makes an overrun visible: a read that went on to the next NUL would return 80 times 'q' and
    // then this 'r'.
    b->texts[4][0] = 'r';
    EXPECT_EQ(get_text(b.get(), 3), std::string(79, 'q'));

    set_text(b.get(), 0, "abc");
    EXPECT_EQ(get_text(b.get(), 0), "abc");
    EXPECT_EQ(std::string(text_slot(b.get(), 0)), "abc");
}

TEST(SharedBlockAccess, SamplesAndBufferHeader) {
    auto b = zeroed_block();
    set_sample(b.get(), 3, 999, -42);
    EXPECT_EQ(get_sample(b.get(), 3, 999), -42);
    EXPECT_EQ(b->vars[0], 0);  // buffer 3 ends where the variables begin
    buffer(b.get(), 3)->flags = kBufferDataReady;
    std::int32_t raw;
    std::memcpy(&raw, reinterpret_cast<const char*>(b.get()) + 12000 + 3 * 4012, 4);
    EXPECT_EQ(raw, kBufferDataReady);
}

// Empties the ring as a side effect, moving the read index up to one behind the write index.
std::string drain(TerminalFifo& f) {
    std::string out;
    char c;
    while (fifo_take(f, c)) out += c;
    return out;
}

TEST(TerminalRing, OpenRingIsEmptyAndTakesWhatWasPut) {
    // A zeroed ring is not an empty one: equal indices mean full, so `fifo_open` has to set them
    // apart before use.
    TerminalFifo f{};
    f.flags = kFifoClaimed;
    fifo_open(f);
    EXPECT_EQ(f.writeIndex, 1);
    EXPECT_EQ(f.readIndex, 0);
    // Opening adds its own flag and must keep the claim that was set before.
    EXPECT_EQ(f.flags, kFifoOpen | kFifoClaimed);
    EXPECT_TRUE(fifo_empty(f));
    EXPECT_FALSE(fifo_full(f));
    EXPECT_EQ(fifo_waiting(f), 0);
    char c = 'x';
    EXPECT_FALSE(fifo_take(f, c));
    EXPECT_EQ(c, 'x');

    for (char ch : std::string("hello")) ASSERT_TRUE(fifo_put(f, ch));
    // A put stores at the write index and then advances it, so the first character goes to slot 1.
    // After five puts the index is 6, and 6 - 0 - 1 = 5 are waiting.
    EXPECT_EQ(f.chars[1], 'h');
    EXPECT_EQ(f.writeIndex, 6);
    EXPECT_EQ(fifo_waiting(f), 5);
    EXPECT_EQ(drain(f), "hello");
    // The read index names the slot taken last, not the next one to take.
    EXPECT_EQ(f.readIndex, 5);
    EXPECT_TRUE(fifo_empty(f));
}

TEST(TerminalRing, EqualIndicesHold1023AndAcceptNone) {
    TerminalFifo f{};
    fifo_open(f);
    int stored = 0;
    while (fifo_put(f, static_cast<char>('a' + stored % 26))) ++stored;
    // Empty needs the write index one ahead of the read index, which costs one of the 1024 slots.
    // From 1, 1023 puts bring the write index round to 0, equal to the read index.
    EXPECT_EQ(stored, 1023);
    EXPECT_EQ(f.writeIndex, f.readIndex);
    EXPECT_TRUE(fifo_full(f));
    EXPECT_EQ(fifo_waiting(f), 1023);
    EXPECT_FALSE(fifo_put(f, '!'));

    const std::string got = drain(f);
    ASSERT_EQ(got.size(), 1023u);
    for (int i = 0; i < 1023; ++i) ASSERT_EQ(got[i], static_cast<char>('a' + i % 26)) << i;
    EXPECT_TRUE(fifo_empty(f));
}

TEST(TerminalRing, WrapsAroundTheEnd) {
    TerminalFifo f{};
    // Starts near the end: W goes to slot 1022, X to 1023, Y to 0 and Z to 1. The count wraps too:
    // 2 - 1021 - 1 = -1020, which is 4 modulo 1024.
    f.writeIndex = 1022;
    f.readIndex = 1021;
    ASSERT_TRUE(fifo_empty(f));
    for (char ch : std::string("WXYZ")) ASSERT_TRUE(fifo_put(f, ch));
    EXPECT_EQ(f.writeIndex, 2);
    EXPECT_EQ(f.chars[1023], 'X');
    EXPECT_EQ(f.chars[0], 'Y');
    EXPECT_EQ(fifo_waiting(f), 4);
    EXPECT_EQ(drain(f), "WXYZ");
    EXPECT_EQ(f.readIndex, 1);
}

TEST(TerminalRing, IndicesLeftByAnotherProcessOnlyCountByTheirLowBits) {
    struct Case {
        std::int32_t write, read;
        int waiting;
    };
    // The expected count is (write - read - 1) modulo 1024; for the fourth case 5 - 2 - 1 = 2.
    const std::vector<Case> cases = {
        {INT_MAX, INT_MAX - 1, 0},       // 1023 and 1022: empty
        {INT_MIN, INT_MAX, 0},           // 0 and 1023: empty across the wrap
        {-1, 0, 1022},                   // 1023 and 0
        {1024 + 5, -1024 * 7 + 2, 2},    // 5 and 2
        {7, 7 + 1024 * 1000, 1023},      // equal low bits: full
    };
    for (const Case& c : cases) {
        TerminalFifo f{};
        f.writeIndex = c.write;
        f.readIndex = c.read;
        EXPECT_EQ(fifo_waiting(f), c.waiting) << c.write << " " << c.read;
        EXPECT_EQ(fifo_empty(f), c.waiting == 0);
        EXPECT_EQ(fifo_full(f), c.waiting == 1023);
        const int taken = static_cast<int>(drain(f).size());
        EXPECT_EQ(taken, c.waiting);
        // Only a successful take has to store a read index within the ring; with nothing taken the
        // foreign value may still stand.
        if (taken > 0) {
            EXPECT_GE(f.readIndex, 0);
            EXPECT_LT(f.readIndex, 1024);
        }
        if (c.waiting < 1023) {
            // The ring is drained by now, so there is room. The stored write index must come from
            // the low bits: INT_MAX counts as 1023 and advances to 0 rather than overflowing.
            EXPECT_TRUE(fifo_put(f, 'k'));
            EXPECT_GE(f.writeIndex, 0);
            EXPECT_LT(f.writeIndex, 1024);
        }
    }
}

TEST(SharedBlockName, EnvironmentOverridesTheName) {
    const char* saved = std::getenv("ZOV_SHM_NAME");
    // Copied before the environment changes, since that may invalidate the pointer from `getenv`.
    // Afterwards `saved` only tells whether the variable was set.
    const std::string keep = saved ? saved : "";
    unsetenv("ZOV_SHM_NAME");
    EXPECT_EQ(shared_block_name(), "dirizi");
    // An empty value counts as not set.
    setenv("ZOV_SHM_NAME", "", 1);
    EXPECT_EQ(shared_block_name(), "dirizi");
    setenv("ZOV_SHM_NAME", "zov_other", 1);
    EXPECT_EQ(shared_block_name(), "zov_other");
    // The environment belongs to the whole process, so later tests would otherwise see the changed
    // name.
    if (saved) setenv("ZOV_SHM_NAME", keep.c_str(), 1); else unsetenv("ZOV_SHM_NAME");
}

TEST(SharedBlockHeader, AtomicHelpersWrapAndTouchOnlyTheirBits) {
    auto b = zeroed_block();
    b->attachCount = INT_MAX;
    // The helper returns the new value, and wraps where plain signed addition would be undefined.
    EXPECT_EQ(atomic_add(b->attachCount, 1), INT_MIN);
    EXPECT_EQ(atomic_add(b->attachCount, -1), INT_MAX);
    b->processMask = 0x5;
    atomic_set_bits(b->processMask, process_bit(31));
    atomic_clear_bits(b->processMask, process_bit(0));
    // 0x5 holds bits 0 and 2; setting 31 and clearing 0 leaves bits 31 and 2, which is 0x80000004.
    EXPECT_EQ(atomic_load(b->processMask), 0x80000004u);
    // An index outside the 32 bits gives an empty mask, so setting or clearing with it changes
    // nothing.
    EXPECT_EQ(process_bit(32), 0u);
    EXPECT_EQ(process_bit(-1), 0u);
    atomic_store(b->processMask, 0u);
    atomic_store(b->heartbeat, 101);
    EXPECT_EQ(b->processMask, 0u);
    EXPECT_EQ(atomic_load(b->heartbeat), 101);
}

}  // namespace
}  // namespace zov
