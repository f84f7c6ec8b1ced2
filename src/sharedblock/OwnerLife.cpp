#include "sharedblock/OwnerLife.h"

#include <cerrno>

#include <fcntl.h>

namespace zov {

namespace {

// Locks of the open object itself (not of the process), over the whole object: a test through one
// descriptor sees an owner's lock on another, in another process or in the same one.
struct flock whole_object(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    lock.l_pid = 0;
    return lock;
}

}  // namespace

bool hold_owner_lock(int fd) {
    if (fd < 0) return false;
    // A read lock: owners share it, and nobody ever takes the write lock that tests ask about.
    struct flock lock = whole_object(F_RDLCK);
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
        if (errno != EINTR) return false;
    }
}

OwnerState probe_owner(int fd) {
    if (fd < 0) return OwnerState::Unknown;
    // Only asks; holds nothing, so tests never see each other.
    struct flock lock = whole_object(F_WRLCK);
    for (;;) {
        if (::fcntl(fd, F_OFD_GETLK, &lock) == 0) return lock.l_type == F_UNLCK ? OwnerState::Gone : OwnerState::Alive;
        if (errno != EINTR) return OwnerState::Unknown;
    }
}

}  // namespace zov
