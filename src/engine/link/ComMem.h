// The named shared memory object that holds the SharedBlock, and the link of an editor or
// runtime process to it. Needs no display: tools and tests use it on their own.
#pragma once

#include "sharedblock/OwnerLife.h"
#include "sharedblock/SharedBlock.h"

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

namespace zov {

// Every way of not getting a usable block ends here, with a message fit for the user.
class SharedMemoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Names are kept to what every system accepts for a named object: no path separators.
bool valid_shared_block_name(const std::string& name);

class SharedMemoryHolder {
public:
    enum class Mode {
        OpenOrCreate,  // what the editor and the runtime do at start-up
        OpenOnly,      // inspect or join an existing block; never creates one
        CreateOnly,    // create a fresh block; fails when one exists
    };

    // Opens or creates and maps the object; a new object is sized to the block and zero-filled, made
    // with kBlockPermissions, and its creator holds the owner's lock.
    // Throws SharedMemoryError when there is no usable block afterwards: bad name, both open and
    // create failing, an existing object too small to be a block, or sizing or mapping failing.
    explicit SharedMemoryHolder(const std::string& name, Mode mode = Mode::OpenOrCreate);

    SharedMemoryHolder(const SharedMemoryHolder&) = delete;
    SharedMemoryHolder& operator=(const SharedMemoryHolder&) = delete;

    // Owner and user only: other users can neither read the variables nor resize the object.
    static constexpr unsigned kBlockPermissions = 0600;

    SharedBlock* base() const { return base_; }
    bool opened_existing() const { return !created_; }
    const std::string& name() const { return name_; }

    // The block is used without locks; these bracket accesses and lock nothing.
    bool lock() { return true; }
    bool unlock() { return true; }

    // Removes the name from the system; this process's mapping stays valid until it ends.
    bool remove();

    static bool remove(const std::string& name);

    // The owner's lock on the object, held from here until the process ends (a creator holds it
    // from the start). False when the system refuses it.
    bool hold_owner_lock();
    // Whether some owner holds its lock on this object; Alive for a holder that holds it itself.
    OwnerState owner_state() const;
    // Whether an owner other than this holder holds its lock (this holder's own lock does not count).
    bool another_owner_lives() const;
    // Gives the owner's lock up: an owner that has left keeps nobody's block alive.
    void release_owner_lock();

private:
    int descriptor() const;

    bool created_ = false;
    bool owner_lock_ = false;
    std::string name_;
    boost::interprocess::shared_memory_object object_;
    boost::interprocess::mapped_region region_;
    SharedBlock* base_ = nullptr;
};

// The header of a block whose owner starts afresh: nothing quits, no heartbeat, no process
// registered, one process attached.
void reset_header(SharedBlock& block);

class ComMem {
public:
    // Attaches this process to the block of shared_block_name(), creating it when it does not exist.
    // A block whose owner is gone is left to those still mapping it: this process says so on stderr
    // and starts a fresh block under the name, as the first start does (see took_over()).
    ComMem();
    explicit ComMem(const std::string& name);
    virtual ~ComMem();

    ComMem(const ComMem&) = delete;
    ComMem& operator=(const ComMem&) = delete;

    // Makes this process the owner and resets the header; other attached processes keep running.
    void take_ownership();

    // Leaves the block: one process fewer attached; the last owner also removes the name (another
    // owner still holding the block keeps it for everyone attached). Once only.
    void detach();

    // Both may be asked from another thread of this process (the owner's heartbeat keeper).
    bool owner() const { return owner_.load(); }
    // The block found had lost its owner and this process started a fresh one in its place.
    bool took_over() const { return took_over_; }
    bool detached() const { return detached_.load(); }
    SharedBlock* block() const { return block_; }
    SharedMemoryHolder& holder() const { return *holder_; }

private:
    std::unique_ptr<SharedMemoryHolder> holder_;
    std::atomic<bool> owner_{false};
    std::atomic<bool> detached_{false};
    bool took_over_ = false;
    SharedBlock* block_ = nullptr;
};

}  // namespace zov
