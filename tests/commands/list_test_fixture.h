// What the command list and the action list tests share: a document with its undo store and the list
// under test, n keys "K1".."Kn", the list's names, the table's bytes, record comparisons, and a random
// run of list operations in which each step leaves one undo step exactly when it edits.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/RecordList.h"

namespace zov::test {

inline constexpr std::uint32_t kKeyBase = 0x1A0;

template <class List>
struct ListFixture {
    using Record = typename List::Record;
    using Traits = typename List::ListTraits;

    std::unique_ptr<AppData> doc = std::make_unique<AppData>();
    UndoStore store{*doc};
    Record before{};
    List list{*doc, store, before};

    Record& record(int i) const { return Traits::table(*doc)[static_cast<std::size_t>(i)]; }
    std::int32_t& count() const { return Traits::count(*doc); }
    std::int32_t& current() const { return Traits::current(*doc); }

    // n keys "K1".."Kn"; key i has the code kKeyBase + i.
    void keys(int n) {
        for (int i = 1; i <= n; ++i) {
            KeyRecord k{};
            std::snprintf(k.name, sizeof k.name, "K%d", i);
            k.key_code = kKeyBase + static_cast<std::uint32_t>(i);
            doc->keys[static_cast<std::size_t>(i)] = k;
        }
        doc->key_count = n;
        doc->current_key = n ? 1 : 0;
    }
    // The names of the records 1..count, blank-separated.
    std::string names() const {
        std::string s;
        for (int i = 1; i <= count(); ++i) s += (i > 1 ? " " : "") + record_name(record(i));
        return s;
    }
    // The table's first slots as bytes.
    std::vector<unsigned char> table_bytes(int slots) const {
        const auto* first = reinterpret_cast<const unsigned char*>(&record(0));
        return std::vector<unsigned char>(first, first + static_cast<std::size_t>(slots) * sizeof(Record));
    }
};

template <class Record>
bool zero(const Record& r) {
    const Record z{};
    return std::memcmp(&r, &z, sizeof r) == 0;
}
template <class Record>
bool same(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// One row of a list-operation table on a filled list: the operation's result, the count, index and
// names after it, one undo step exactly when it edited and the pending change reset; a refused one
// leaves the table as it was. True when the operation edited.
template <class Fixture, class Case>
bool run_list_case(Fixture& f, const Case& c) {
    f.fill(c.count);
    f.current() = c.current;
    const auto untouched = f.image();
    EXPECT_EQ((f.list.*c.op)(), c.done);
    EXPECT_EQ(f.count(), c.after_count);
    EXPECT_EQ(f.current(), c.after_current);
    EXPECT_EQ(f.names(), c.after_names);
    EXPECT_EQ(f.store.undo_steps(), c.done ? 1 : 0);
    EXPECT_EQ(f.doc->pending_change, PendingChange::None);
    if (c.done) return true;
    EXPECT_EQ(f.image(), untouched);
    return false;
}

// A count above the limit, as only a damaged document has: delete, new and insert change nothing.
template <class Fixture>
void expect_overfull_list_not_edited(Fixture& f, std::int32_t damaged_count) {
    f.fill(5);
    f.count() = damaged_count;
    f.current() = 3;
    const auto untouched = f.image();
    EXPECT_FALSE(f.list.remove());
    EXPECT_FALSE(f.list.add_new());
    EXPECT_FALSE(f.list.insert());
    EXPECT_EQ(f.image(), untouched);
    EXPECT_EQ(f.store.undo_steps(), 0);
}

// Random list operations from a seed: each leaves one undo step exactly when it edits, and the index
// stays within 0..count + 1. Adds the number of edits to edits.
template <class Fixture>
void random_run(Fixture& f, std::uint32_t seed, int steps, int& edits) {
    std::mt19937 rng(seed);
    std::string line;
    for (int step = 0; step < steps; ++step) {
        const int before = f.store.undo_steps();
        bool done = false;
        switch (rng() % 16) {
        case 0: done = f.list.add_new(); break;
        case 1: done = f.list.insert(); break;
        case 2: case 3: done = f.list.remove(); break;
        case 4: done = f.list.move_down(); break;
        case 5: done = f.list.move_up(); break;
        case 6: done = f.list.copy_previous(); break;
        case 7: done = f.list.assign_to_key(); break;
        case 8: f.list.first(); break;
        case 9: f.list.last(); break;
        case 10: f.list.previous(); break;
        case 11: f.list.next(); break;
        case 12: rng() % 2 ? f.list.key_plus() : f.list.key_minus(); break;
        case 13: f.list.select_of_key(true); break;
        case 14: f.list.copy_line(line); break;
        case 15: done = !line.empty() && f.list.paste_line(line); break;
        }
        f.list.settle_current();
        ASSERT_EQ(f.store.undo_steps(), before + (done ? 1 : 0)) << "step " << step;
        ASSERT_LE(f.current(), f.count() + 1);
        edits += done;
    }
}

}  // namespace zov::test
