// A shared block of the test's own, created as the editor or runtime would (zero-filled, attach
// count 1) under a name no other test uses, and removed again at the end.
#pragma once

#include "common/OwnBlock.h"
#include "sharedblock/SharedBlock.h"

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace userprog_test {

namespace bip = boost::interprocess;

// Gives a test a real shared memory object to attach to, with direct access to its words from the
// test's side. A TestBlock creates, sizes, maps and clears the object in its constructor and
// removes the name in its destructor, so the code under test must attach in between.
// unique_block_name() also serves tests that need a name without an object, and block_exists()
// tells whether such a name has come into being.
inline std::string unique_block_name() { return spawn::own_block_name("uptest"); }

// Opening read-only cannot create the object, so the probe leaves no trace. Boost reports a
// missing name by throwing, and any other failure to open counts as absent too.
inline bool block_exists(const std::string& name) {
    try {
        bip::shared_memory_object shm(bip::open_only, name.c_str(), bip::read_only);
        return true;
    } catch (const bip::interprocess_exception&) {
        return false;
    }
}

class TestBlock {
public:
    explicit TestBlock(std::size_t size = zov::kSharedBlockSize) : name_(unique_block_name()) {
        // Clears a leftover of the same name, as create_only would throw on it.
        bip::shared_memory_object::remove(name_.c_str());
        bip::shared_memory_object shm(bip::create_only, name_.c_str(), bip::read_write);
        // A new object has size 0, so it must get its size before it can be mapped.
        shm.truncate(static_cast<bip::offset_t>(size));
        bip::mapped_region region(shm, bip::read_write);
        shm_.swap(shm);
        region_.swap(region);
        std::memset(region_.get_address(), 0, region_.get_size());
        // Smaller sizes serve tests of refusal. With 100 bytes, for instance, block() would
        // describe memory beyond the object, so such a block is only zeroed.
        if (size >= zov::kSharedBlockSize) block().attachCount = 1;
    }
    ~TestBlock() { bip::shared_memory_object::remove(name_.c_str()); }
    TestBlock(const TestBlock&) = delete;
    TestBlock& operator=(const TestBlock&) = delete;

    const std::string& name() const { return name_; }
    zov::SharedBlock& block() { return *static_cast<zov::SharedBlock*>(region_.get_address()); }
    // A copy of the mapped memory, for comparing before and after; later writes do not alter it.
    std::vector<unsigned char> bytes() const {
        const auto* p = static_cast<const unsigned char*>(region_.get_address());
        return {p, p + region_.get_size()};
    }
    int attach_count() { return zov::atomic_load(block().attachCount); }
    std::uint32_t mask() { return zov::atomic_load(block().processMask); }
    int var(int v) { return std::atomic_ref<std::int32_t>(block().vars[v]).load(); }
    void set(int v, int value) { std::atomic_ref<std::int32_t>(block().vars[v]).store(value); }

private:
    std::string name_;
    bip::shared_memory_object shm_;
    bip::mapped_region region_;
};

}  // namespace userprog_test
