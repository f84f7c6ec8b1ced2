// Whether the owner of a block still lives, as the system tells it rather than the block's words.
//
// The owner holds a shared advisory lock on its open block object for its whole life; the system
// drops the lock when the owner ends, however it ends (a crash or SIGKILL included). Any process can
// then test the lock on its own descriptor of the same object. Several owners may hold it at once
// (an editor may take ownership beside the creator). A stopped owner still holds it: that case is
// the heartbeat's.
#pragma once

namespace zov {

// Takes the owner's lock on `fd` (the block object's descriptor) for as long as the descriptor stays
// open. False when the system refuses the lock.
bool hold_owner_lock(int fd);

enum class OwnerState {
    Alive,    // some process holds the owner's lock
    Gone,     // nobody does: the owner ended, or the block never had one that takes the lock
    Unknown,  // the lock cannot be tested here
};

// Tests the owner's lock through `fd` without waiting and without holding anything, so that tests of
// several processes never disturb each other.
OwnerState probe_owner(int fd);

}  // namespace zov
