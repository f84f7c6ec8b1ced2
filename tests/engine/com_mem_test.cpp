// The named block between real processes: creation, attaching, ownership, detaching, removal,
// and the objects that must never be taken for a block.
#include "engine/link/ComMem.h"
#include "engine/shm_name.h"
#include "sharedblock/OwnerLife.h"

#include <boost/interprocess/permissions.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>
#include <unistd.h>

namespace zov {
namespace {

namespace bip = boost::interprocess;
using test::ShmName;

// Runs `child` in a forked process and returns its exit status; the child reports failures by
// returning a non-zero number that names the check.
int run_in_child(const std::function<int()>& child) {
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 99;
        try {
            code = child();
        } catch (...) {
            // An exception that left this function in the child would run on into the test
            // framework, and the copied process would go on with the tests beside its parent.
            code = 98;
        }
        // `_exit` skips static destructors, exit handlers and the flush of stdio buffers copied by
        // the fork, so the child neither repeats pending output nor destroys the parent's objects.
        _exit(code);
    }
    int status = 0;
    // The order of the checks matters: a failed fork gives -1, and waitpid with -1 would wait for
    // whichever child ends. A child killed by a signal also yields -1, which no exit status can
    // equal because those run from 0 to 255.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Throws when the name cannot be opened. If the size query fails, -1 stays in place and compares
// unequal to the sizes the tests expect.
bip::offset_t size_of_object(const std::string& name) {
    bip::shared_memory_object object(bip::open_only, name.c_str(), bip::read_only);
    bip::offset_t size = -1;
    object.get_size(size);
    return size;
}

// Takes a failed read-only open as absence, so an object that exists but denies reading counts as
// missing too.
bool object_exists(const std::string& name) {
    try {
        bip::shared_memory_object object(bip::open_only, name.c_str(), bip::read_only);
        return true;
    } catch (const bip::interprocess_exception&) {
        return false;
    }
}

// Creation is exclusive and throws if the name is taken. The object outlives this call, since
// closing a handle does not remove the name.
void make_object(const std::string& name, bip::offset_t size, unsigned perm = 0644) {
    bip::shared_memory_object object(bip::create_only, name.c_str(), bip::read_write, bip::permissions(perm));
    if (size > 0) object.truncate(size);
}

// Compares the whole block with a zeroed image that differs in one field, the attach count of 1
// for the creator itself, so a stray non-zero byte fails the test.
TEST(ComMem, FirstProcessCreatesZeroFilledBlockAndOwnsIt) {
    ShmName name("commem");
    ComMem link(name.str());
    EXPECT_TRUE(link.owner());
    EXPECT_FALSE(link.holder().opened_existing());
    ASSERT_NE(link.block(), nullptr);
    EXPECT_EQ(link.block(), link.holder().base());
    EXPECT_EQ(size_of_object(name.str()), static_cast<bip::offset_t>(kSharedBlockSize));

    SharedBlock expected;
    std::memset(&expected, 0, sizeof expected);
    expected.attachCount = 1;
    EXPECT_EQ(std::memcmp(link.block(), &expected, kSharedBlockSize), 0);
}

TEST(ComMem, SecondProcessAttachesAndSharesTheWords) {
    ShmName name("commem");
    ComMem first(name.str());
    SharedBlock* b = first.block();
    set_var(b, 5, 1234);
    set_fvar(b, 6, 1.5f);
    set_text(b, 2, "from the owner");
    b->processMask = 0x12;
    b->heartbeat = 7;
    b->nextWindowX = 300;
    SharedBlock before;
    std::memcpy(&before, b, sizeof before);

    const int status = run_in_child([&]() {
        ComMem second(name.str());
        SharedBlock* s = second.block();
        if (second.owner() || !second.holder().opened_existing()) return 1;
        if (s->attachCount != 2) return 2;
        SharedBlock seen;
        std::memcpy(&seen, s, sizeof seen);
        // Attaching raised the count from 1 to 2, so that field is set back before the comparison;
        // the other bytes must have survived the attach unchanged.
        seen.attachCount = before.attachCount;
        if (std::memcmp(&seen, &before, sizeof seen) != 0) return 3;
        // Integer and float variables share the same words: variable 6 read as an integer gives
        // the bit pattern of 1.5f, not 1.
        if (get_var(s, 5) != 1234 || get_var(s, 6) != std::bit_cast<std::int32_t>(1.5f)) return 4;
        if (get_text(s, 2) != "from the owner") return 5;
        set_var(s, 7, 77);
        set_fvar(s, 8, -2.25f);
        return 0;
    });
    ASSERT_EQ(status, 0);
    // The child ended without calling detach, so its attachment is still counted.
    EXPECT_EQ(b->attachCount, 2);
    EXPECT_EQ(get_var(b, 7), 77);
    // -2.25 is -1.125 times 2: sign bit set, biased exponent 128, fraction 0.125, which together
    // make 0xC0100000.
    EXPECT_EQ(get_var(b, 8), static_cast<std::int32_t>(0xC0100000u));  // -2.25f
    EXPECT_EQ(get_fvar(b, 8), -2.25f);
    EXPECT_EQ(b->processMask, 0x12u);
    EXPECT_EQ(b->heartbeat, 7);
}

// Two pipes keep the processes in step. The child attaches and reports; the parent checks the
// count, writes variable 2, detaches and answers; the child then looks at the block, writes
// variable 1 and reports again before the parent collects its exit status.
TEST(ComMem, OwnerRemovesTheNameWhileTheOtherKeepsItsMapping) {
    ShmName name("commem");
    ComMem owner(name.str());
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);

    const pid_t pid = fork();
    if (pid == 0) {
        int code = 0;
        try {
            ComMem other(name.str());
            char c = 'r';
            if (write(toParent[1], &c, 1) != 1) _exit(10);
            if (read(toChild[0], &c, 1) != 1) _exit(11);
            // The name is gone, the mapping is not.
            if (object_exists(name.str())) code = 12;
            // A failed check records its number and carries on, so the write below still wakes the
            // parent. The parent holds that pipe's write end open itself, so its read would see no
            // end of file if the child left early.
            if (other.block()->attachCount != 1) code = 13;
            set_var(other.block(), 1, 555);
            if (get_var(other.block(), 2) != 444) code = 14;
            if (write(toParent[1], &c, 1) != 1) code = 15;
        } catch (...) {
            code = 16;
        }
        _exit(code);
    }
    ASSERT_GT(pid, 0);
    char c;
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    EXPECT_EQ(owner.block()->attachCount, 2);
    set_var(owner.block(), 2, 444);
    owner.detach();
    EXPECT_TRUE(owner.detached());
    EXPECT_FALSE(object_exists(name.str()));
    ASSERT_EQ(write(toChild[1], &c, 1), 1);
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Detaching left the parent's mapping in place. The 555 was written after the name was
    // removed, so finding it here shows that both processes kept the same memory.
    EXPECT_EQ(get_var(owner.block(), 1), 555);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);

    // With the name gone the next process starts a fresh block.
    ComMem next(name.str());
    EXPECT_TRUE(next.owner());
    EXPECT_EQ(get_var(next.block(), 1), 0);
}

TEST(ComMem, TakeOwnershipResetsOnlyTheHeader) {
    ShmName name("commem");
    ComMem creator(name.str());
    ComMem editor(name.str());
    SharedBlock* b = editor.block();
    EXPECT_FALSE(editor.owner());
    EXPECT_EQ(b->attachCount, 2);
    b->quitAll = 1;
    b->heartbeat = 150;
    b->processMask = 0xF0;
    b->nextWindowSize = 0x01000080;
    set_var(b, 3, 9);
    set_text(b, 0, "kept");
    fifo_open(b->terminals[4]);

    editor.take_ownership();
    EXPECT_TRUE(editor.owner());
    EXPECT_EQ(b->quitAll, 0);
    EXPECT_EQ(b->heartbeat, 0);
    EXPECT_EQ(b->processMask, 0u);
    // Taking ownership restarts the count at 1 for the new owner, though the creator is still
    // mapped and the count had been 2.
    EXPECT_EQ(b->attachCount, 1);
    EXPECT_EQ(b->nextWindowSize, 0x01000080);
    EXPECT_EQ(get_var(b, 3), 9);
    EXPECT_EQ(get_text(b, 0), "kept");
    EXPECT_EQ(b->terminals[4].flags, kFifoOpen);
    // The creator sees the same reset through its own mapping.
    EXPECT_EQ(creator.block()->attachCount, 1);
}

TEST(ComMem, DetachCountsOnceAndOnlyAnOwnerRemoves) {
    ShmName name("commem");
    ComMem owner(name.str());
    {
        ComMem guest(name.str());
        EXPECT_EQ(owner.block()->attachCount, 2);
        guest.detach();
        // The second detach must change nothing; if it counted again, the owner's attachment would
        // be lost and the count would read 0.
        guest.detach();
        EXPECT_EQ(owner.block()->attachCount, 1);
        EXPECT_TRUE(object_exists(name.str()));
    }
    // Destroying a link leaves the block alone.
    EXPECT_EQ(owner.block()->attachCount, 1);
    EXPECT_TRUE(object_exists(name.str()));
    owner.detach();
    EXPECT_EQ(owner.block()->attachCount, 0);
    EXPECT_FALSE(object_exists(name.str()));
}

TEST(SharedMemoryHolder, ObjectsThatAreNoBlockAreRefusedWithAMessage) {
    ShmName name("holder");
    struct Case {
        bip::offset_t size;
        const char* says;
    };
    for (const Case& c : {Case{100, "holds 100 bytes"}, Case{32047, "holds 32047 bytes"}, Case{0, "holds 0 bytes"}}) {
        // The previous row's object still holds the name, and make_object throws on a taken one.
        SharedMemoryHolder::remove(name.str());
        make_object(name.str(), c.size);
        for (auto mode : {SharedMemoryHolder::Mode::OpenOrCreate, SharedMemoryHolder::Mode::OpenOnly}) {
            try {
                SharedMemoryHolder holder(name.str(), mode);
                ADD_FAILURE() << "mapped an object of " << c.size << " bytes";
            } catch (const SharedMemoryError& e) {
                EXPECT_NE(std::string(e.what()).find("not a valid block"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            }
        }
        EXPECT_THROW(ComMem link(name.str()), SharedMemoryError);
        // Someone else's object is left as it was.
        EXPECT_EQ(size_of_object(name.str()), c.size);
    }
    // A larger object holds a block at its start (its maker here plays the living owner).
    SharedMemoryHolder::remove(name.str());
    make_object(name.str(), 40000);
    bip::shared_memory_object maker(bip::open_only, name.str().c_str(), bip::read_write);
    // With the lock held, the link finds a living owner and joins instead of taking over. The
    // maker stays in scope to the end of the test because closing its handle would end that claim.
    ASSERT_TRUE(hold_owner_lock(static_cast<int>(maker.get_mapping_handle().handle)));
    ComMem link(name.str());
    EXPECT_FALSE(link.owner());
    EXPECT_FALSE(link.took_over());
    EXPECT_EQ(link.block()->attachCount, 1);
}

TEST(ComMem, NewBlocksBelongToTheirUserAlone) {
    ShmName name("commem");
    ComMem link(name.str());
    struct stat st {};
    // Linux lists POSIX shared memory objects as files under /dev/shm, so stat can read the mode.
    // The mask drops the file type and keeps the permission bits.
    ASSERT_EQ(::stat(("/dev/shm/" + name.str()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(ComMem, AnOwnerThatEndedWithoutLeavingIsNoticedAndItsBlockStartedAfresh) {
    ShmName name("commem");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child owns the block and never detaches, so SIGKILL leaves the name and its data behind,
    // and the owner state has to show that nobody is there.
    const pid_t owner = fork();
    if (owner == 0) {
        ComMem link(name.str());
        atomic_set_bits(link.block()->processMask, 1u);
        set_var(link.block(), 1, 7);
        char c = 'r';
        if (write(ready[1], &c, 1) != 1) _exit(1);
        for (;;) pause();  // killed below, as a crash would end it
    }
    ASSERT_GT(owner, 0);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    // Mapped before the kill, so the old block can still be examined once its name leads
    // elsewhere.
    SharedMemoryHolder old(name.str(), SharedMemoryHolder::Mode::OpenOnly);
    EXPECT_EQ(old.owner_state(), OwnerState::Alive);
    {
        // A living owner is joined, not replaced.
        ComMem guest(name.str());
        EXPECT_FALSE(guest.took_over());
        EXPECT_FALSE(guest.owner());
        EXPECT_EQ(get_var(guest.block(), 1), 7);
        guest.detach();
    }
    ASSERT_EQ(kill(owner, SIGKILL), 0);
    // Reaping the child first makes sure the kernel has closed its descriptors before the owner
    // state is read.
    ASSERT_EQ(waitpid(owner, nullptr, 0), owner);
    EXPECT_EQ(old.owner_state(), OwnerState::Gone);

    // The next start owns a fresh block under the name; whoever still maps the old one keeps it.
    ComMem next(name.str());
    EXPECT_TRUE(next.took_over());
    EXPECT_TRUE(next.owner());
    EXPECT_EQ(atomic_load(next.block()->processMask), 0u);
    EXPECT_EQ(get_var(next.block(), 1), 0);
    // 7 here beside 0 in the new block shows that the start made a separate object instead of
    // clearing the old one under those still mapping it.
    EXPECT_EQ(get_var(old.base(), 1), 7);
    EXPECT_EQ(old.owner_state(), OwnerState::Gone);
    SharedMemoryHolder current(name.str(), SharedMemoryHolder::Mode::OpenOnly);
    EXPECT_EQ(current.owner_state(), OwnerState::Alive);
    close(ready[0]);
    close(ready[1]);
}

TEST(ComMem, EveryOwnerHoldsTheBlockAlive) {
    ShmName name("commem");
    auto creator = std::make_unique<ComMem>(name.str());
    auto editor = std::make_unique<ComMem>(name.str());
    editor->take_ownership();
    // This holder opens the block before either link is destroyed and makes no claim of its own,
    // or the final state could not be Gone.
    SharedMemoryHolder look(name.str(), SharedMemoryHolder::Mode::OpenOnly);
    creator.reset();  // its descriptor closes as at its end
    EXPECT_EQ(look.owner_state(), OwnerState::Alive);
    editor.reset();
    EXPECT_EQ(look.owner_state(), OwnerState::Gone);
}

// An editor that took ownership beside the creator: whichever owner leaves first keeps the block for the
// other and for everyone attached; the last one removes it.
TEST(ComMem, OnlyTheLastOwnerRemovesTheBlock) {
    for (const bool creator_first : {false, true}) {
        SCOPED_TRACE(creator_first ? "the creator leaves first" : "the second owner leaves first");
        ShmName name("commem");
        ComMem creator(name.str());
        ComMem second(name.str());
        second.take_ownership();
        ComMem guest(name.str());  // a runtime started with a file
        ComMem& first_out = creator_first ? creator : second;
        ComMem& last_out = creator_first ? second : creator;
        first_out.detach();
        EXPECT_TRUE(object_exists(name.str()));
        // A user program still finds the block, and what it writes the others see.
        SharedMemoryHolder user(name.str(), SharedMemoryHolder::Mode::OpenOnly);
        set_var(user.base(), 7, 77);
        EXPECT_EQ(get_var(guest.block(), 7), 77);
        EXPECT_EQ(get_var(last_out.block(), 7), 77);
        guest.detach();
        EXPECT_TRUE(object_exists(name.str()));
        last_out.detach();
        EXPECT_FALSE(object_exists(name.str()));
    }
}

TEST(SharedMemoryHolder, ModesAndNamesFailClearly) {
    ShmName name("holder");
    // Returns the text of the expected error, or "no error", which contains none of the phrases
    // searched for, so a missing throw fails the check. Other exception types pass through and
    // fail the test.
    auto message_of = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const SharedMemoryError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_NE(message_of([&] { SharedMemoryHolder h(name.str(), SharedMemoryHolder::Mode::OpenOnly); })
                  .find("does not exist"),
              std::string::npos);
    EXPECT_FALSE(object_exists(name.str()));

    {
        SharedMemoryHolder created(name.str(), SharedMemoryHolder::Mode::CreateOnly);
        EXPECT_FALSE(created.opened_existing());
        EXPECT_TRUE(created.lock());
        EXPECT_TRUE(created.unlock());
        created.base()->vars[0] = 17;
        EXPECT_NE(message_of([&] { SharedMemoryHolder h(name.str(), SharedMemoryHolder::Mode::CreateOnly); })
                      .find("exists already"),
                  std::string::npos);
        SharedMemoryHolder opened(name.str(), SharedMemoryHolder::Mode::OpenOnly);
        EXPECT_TRUE(opened.opened_existing());
        EXPECT_EQ(opened.base()->vars[0], 17);
        EXPECT_EQ(opened.base()->attachCount, 0);  // a holder alone attaches nobody
        EXPECT_TRUE(opened.remove());
        EXPECT_FALSE(opened.remove());
    }

    // For these names construction throws, while removal answers false without throwing.
    for (const std::string& bad : std::vector<std::string>{"", "a/b", "../x", "..", "sp ace", std::string(201, 'n')}) {
        EXPECT_NE(message_of([&] { ComMem link(bad); }).find("invalid shared memory name"), std::string::npos) << bad;
        EXPECT_FALSE(SharedMemoryHolder::remove(bad));
    }
}

TEST(SharedMemoryHolder, OpenAndCreateBothFailingIsAnError) {
    ShmName name("holder");
    // No permission bits at all: opening is denied, and creating fails because the name exists, so
    // both routes are closed.
    make_object(name.str(), kSharedBlockSize, 0000);
    // Giving up root cannot be undone, so it happens in a child. The group goes first, since after
    // setuid the process would no longer have the right to change it.
    const int status = run_in_child([&]() {
        // Root opens anything; a process without the rights is what this is about.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 50;
        try {
            ComMem link(name.str());
            return 1;
        } catch (const SharedMemoryError& e) {
            const std::string what = e.what();
            if (what.find("can be neither opened") == std::string::npos) return 2;
            if (what.find("nor created") == std::string::npos) return 3;
        }
        return 0;
    });
    // The child returns 50 when it is root and cannot change user, where the mode bits would not
    // stop it.
    if (status == 50) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace zov
