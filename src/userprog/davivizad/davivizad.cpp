#include "userprog/davivizad/davivizad.h"

#include "sharedblock/OwnerLife.h"

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

namespace bip = boost::interprocess;

zov::SharedBlock* data_va = nullptr;
// Here rather than beside the loop, so that code using only the helpers needs no hooks to link.
int st_process_num = 0;
int st_time = 0;
bool timer_active = false;

namespace {

// The process's one link to the block; the mapping lives until the process ends.
struct Link {
    bip::shared_memory_object shm;
    bip::mapped_region region;
    zov::SharedBlock* block = nullptr;
    bool counted = false;     // this process is counted in attachCount
    bool owner_seen = false;  // the owner's lock was found held at least once
};

Link& link() {
    static Link instance;
    return instance;
}

volatile std::sig_atomic_t quit_signal = 0;

void note_quit_signal(int /*signal*/) { quit_signal = 1; }

// A termination request (SIGTERM, Ctrl+C, a closed terminal) ends the loop as quit-all would, so that
// the process number and the attachment are given back; a second one ends the program at once.
void quit_on_signals() {
    struct sigaction action {};
    action.sa_handler = note_quit_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace

bool quit_signalled() { return quit_signal != 0; }

bool zov_interface_exists(const std::string& name) {
    bip::shared_memory_object shm;
    try {
        bip::shared_memory_object opened(bip::open_only, name.c_str(), bip::read_write);
        shm.swap(opened);
    } catch (const std::exception&) {
        return false;  // most often: no editor or runtime has created it yet
    }
    bip::mapped_region region;
    try {
        bip::mapped_region mapped(shm, bip::read_write);
        region.swap(mapped);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "shared block \"%s\" cannot be mapped: %s\n", name.c_str(), e.what());
        return false;
    }
    // A smaller object under this name would let every access run off the mapping.
    if (region.get_size() < zov::kSharedBlockSize) {
        std::fprintf(stderr, "shared block \"%s\" has %zu bytes, expected %zu\n", name.c_str(), region.get_size(),
                     zov::kSharedBlockSize);
        return false;
    }

    deconnect_data();  // attaching again must not count this process twice
    Link& l = link();
    l.shm.swap(shm);
    l.region.swap(region);
    l.owner_seen = false;
    l.block = static_cast<zov::SharedBlock*>(l.region.get_address());
    zov::atomic_add(l.block->attachCount, 1);
    l.counted = true;
    data_va = l.block;
    quit_on_signals();
    return true;
}

zov::SharedBlock* zov_interface_connect() {
    data_va = link().block;
    return data_va;
}

zov::SharedBlock* get_data_pointer() { return link().block; }

void deconnect_data() {
    Link& l = link();
    if (!l.counted || l.block == nullptr) return;
    zov::atomic_add(l.block->attachCount, -1);
    l.counted = false;
}

bool owner_gone() {
    Link& l = link();
    if (l.block == nullptr) return false;
    const zov::OwnerState state = zov::probe_owner(static_cast<int>(l.shm.get_mapping_handle().handle));
    if (state == zov::OwnerState::Alive) l.owner_seen = true;
    // A block made by a tool has no owner to lose; only an owner once seen can be gone.
    return l.owner_seen && state == zov::OwnerState::Gone;
}

void lock_data() {}

void unlock_data() {}

int get_var(int index) { return zov::get_var(link().block, index); }

void set_var(int index, int value) { zov::set_var(link().block, index, value); }

float get_float(int index) { return zov::get_fvar(link().block, index); }

void set_float(int index, float value) { zov::set_fvar(link().block, index, value); }

void set_text(int index, const char* text) {
    if (text == nullptr) return;
    zov::set_text(link().block, index, text);
}

void get_text(int index, char* buffer) {
    if (buffer == nullptr) return;
    // Another process may have left the slot without its NUL: take at most 79 characters.
    const std::string text = zov::get_text(link().block, index);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

bool prog_controll(int number) {
    if (number <= 0) return true;
    zov::SharedBlock* b = link().block;
    if (b == nullptr) return false;
    const std::uint32_t bit = zov::process_bit(number % zov::kProcessCount);
    // Test and set in one step, so two programs started together cannot both take the number.
    const std::uint32_t before = std::atomic_ref<std::uint32_t>(b->processMask).fetch_or(bit);
    return (before & bit) == 0;
}
