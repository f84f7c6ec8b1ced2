#include "engine/link/ComMem.h"

#include "sharedblock/OwnerLife.h"

#include <boost/interprocess/exceptions.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include <fcntl.h>

namespace zov {

namespace bip = boost::interprocess;

namespace {

// A creator sizes its new object right after creating it; an opener that comes in between
// sees zero bytes for a moment and waits this long before calling the object unusable.
constexpr int kSizeWaitSteps = 25;
constexpr auto kSizeWaitStep = std::chrono::milliseconds(20);

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

bip::offset_t object_size(const bip::shared_memory_object& object) {
    bip::offset_t size = 0;
    if (!object.get_size(size)) return -1;
    return size;
}

}  // namespace

bool valid_shared_block_name(const std::string& name) {
    if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

SharedMemoryHolder::SharedMemoryHolder(const std::string& name, Mode mode) : name_(name) {
    if (!valid_shared_block_name(name))
        throw SharedMemoryError("invalid shared memory name " + quoted(name) +
                                " (letters, digits, '_', '-' and '.' only)");

    std::string openError;
    std::string createError;
    bool opened = false;
    // Two processes starting together may both miss the object and race to create it:
    // the loser opens what the winner made.
    for (int attempt = 0; attempt < 2 && !opened && !created_; ++attempt) {
        if (mode != Mode::CreateOnly) {
            try {
                object_ = bip::shared_memory_object(bip::open_only, name.c_str(), bip::read_write);
                opened = true;
                break;
            } catch (const bip::interprocess_exception& e) {
                openError = e.what();
                if (mode == Mode::OpenOnly) {
                    if (e.get_error_code() == bip::not_found_error)
                        throw SharedMemoryError("shared memory " + quoted(name) + " does not exist");
                    throw SharedMemoryError("shared memory " + quoted(name) + " cannot be opened: " + openError);
                }
            }
        }
        try {
            // The variables are this user's business alone, and a block another user could shrink
            // would end every attached program with a bus error.
            object_ = bip::shared_memory_object(bip::create_only, name.c_str(), bip::read_write,
                                                bip::permissions(kBlockPermissions));
            created_ = true;
            // The creator owns the block: its lock is held before anyone can see the block sized.
            owner_lock_ = zov::hold_owner_lock(descriptor());
        } catch (const bip::interprocess_exception& e) {
            createError = e.what();
            if (mode == Mode::CreateOnly) {
                if (e.get_error_code() == bip::already_exists_error)
                    throw SharedMemoryError("shared memory " + quoted(name) + " exists already");
                throw SharedMemoryError("shared memory " + quoted(name) + " cannot be created: " + createError);
            }
            if (e.get_error_code() != bip::already_exists_error) break;
        }
    }
    if (!opened && !created_)
        throw SharedMemoryError("shared memory " + quoted(name) + " can be neither opened (" + openError +
                                ") nor created (" + createError + ")");

    if (created_) {
        try {
            object_.truncate(static_cast<bip::offset_t>(kSharedBlockSize));
            region_ = bip::mapped_region(object_, bip::read_write);
        } catch (const bip::interprocess_exception& e) {
            // Leave no unsized object behind for the next start to trip over.
            bip::shared_memory_object::remove(name.c_str());
            throw SharedMemoryError("shared memory " + quoted(name) + " cannot be set up: " + e.what());
        }
        std::memset(region_.get_address(), 0, region_.get_size());
    } else {
        bip::offset_t size = object_size(object_);
        for (int step = 0; size == 0 && step < kSizeWaitSteps; ++step) {
            std::this_thread::sleep_for(kSizeWaitStep);
            size = object_size(object_);
        }
        if (size < static_cast<bip::offset_t>(kSharedBlockSize))
            throw SharedMemoryError("shared memory " + quoted(name) + " is not a valid block: it holds " +
                                    std::to_string(size) + " bytes, a block needs " +
                                    std::to_string(kSharedBlockSize));
        try {
            region_ = bip::mapped_region(object_, bip::read_write);
        } catch (const bip::interprocess_exception& e) {
            throw SharedMemoryError("shared memory " + quoted(name) + " cannot be mapped: " + e.what());
        }
    }
    base_ = static_cast<SharedBlock*>(region_.get_address());
}

int SharedMemoryHolder::descriptor() const { return static_cast<int>(object_.get_mapping_handle().handle); }

bool SharedMemoryHolder::hold_owner_lock() {
    if (!owner_lock_) owner_lock_ = zov::hold_owner_lock(descriptor());
    return owner_lock_;
}

OwnerState SharedMemoryHolder::owner_state() const {
    if (owner_lock_) return OwnerState::Alive;
    return probe_owner(descriptor());
}

// The owner's lock is taken on this holder's own open object, and the system does not count a lock
// against the open object that asks: only another owner's lock answers Alive.
bool SharedMemoryHolder::another_owner_lives() const { return probe_owner(descriptor()) == OwnerState::Alive; }

void SharedMemoryHolder::release_owner_lock() {
    if (!owner_lock_) return;
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    while (::fcntl(descriptor(), F_OFD_SETLK, &lock) != 0 && errno == EINTR) {
    }
    owner_lock_ = false;
}

bool SharedMemoryHolder::remove() { return remove(name_); }

bool SharedMemoryHolder::remove(const std::string& name) {
    if (!valid_shared_block_name(name)) return false;
    return bip::shared_memory_object::remove(name.c_str());
}

void reset_header(SharedBlock& block) {
    atomic_store(block.quitAll, 0);
    atomic_store(block.heartbeat, 0);
    atomic_store(block.processMask, 0u);
    atomic_store(block.attachCount, 1);
}

ComMem::ComMem() : ComMem(shared_block_name()) {}

ComMem::ComMem(const std::string& name)
    : holder_(std::make_unique<SharedMemoryHolder>(name, SharedMemoryHolder::Mode::OpenOrCreate)) {
    // A block whose owner ended without removing it (killed, crashed) is left to whoever still maps
    // it; this process starts on a fresh one, as the first start does.
    for (int attempt = 0; attempt < 3 && holder_->opened_existing() && holder_->owner_state() == OwnerState::Gone;
         ++attempt) {
        std::fprintf(stderr, "shared memory \"%s\": its owner is gone; taking the block over as a new one\n",
                     name.c_str());
        std::fflush(stderr);
        holder_.reset();
        SharedMemoryHolder::remove(name);
        holder_ = std::make_unique<SharedMemoryHolder>(name, SharedMemoryHolder::Mode::OpenOrCreate);
        took_over_ = true;
    }
    if (holder_->opened_existing()) {
        block_ = holder_->base();
        holder_->lock();
        atomic_add(block_->attachCount, 1);
        holder_->unlock();
    } else {
        owner_ = true;
        holder_->lock();
        block_ = holder_->base();
        reset_header(*block_);
        holder_->unlock();
    }
}

// The mapping goes with the process; leaving the block is detach()'s business.
ComMem::~ComMem() = default;

void ComMem::take_ownership() {
    owner_ = true;
    holder_->hold_owner_lock();
    holder_->lock();
    block_ = holder_->base();
    reset_header(*block_);
    holder_->unlock();
}

void ComMem::detach() {
    if (detached_) return;
    detached_ = true;
    atomic_add(block_->attachCount, -1);
    if (!owner_) return;
    holder_->release_owner_lock();
    if (!holder_->another_owner_lives()) holder_->remove();
}

}  // namespace zov
