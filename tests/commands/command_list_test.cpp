// The command list: the page's list cases and its faults as tables, the buttons' rule, the "c:" line
// through copy and paste, and a random run of edits that undoing gives back byte for byte.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/CommandList.h"
#include "commands/list_test_fixture.h"

namespace zov {
namespace {

using test::kKeyBase;
using test::same;
using test::zero;

struct Fixture : test::ListFixture<CommandList> {
    // n commands "C1".."Cn", each with its own numbers and texts; key_of(i) gives the key code of command i.
    void fill(int n, std::uint32_t (*key_of)(int) = nullptr) {
        for (int i = 1; i <= n; ++i) {
            CommandRecord r{};
            std::snprintf(r.name, sizeof r.name, "C%d", i);
            r.key_code = key_of ? key_of(i) : kKeyBase + static_cast<std::uint32_t>(i);
            r.code_word = 0x02100000u + static_cast<std::uint32_t>(i % 33);
            r.spare = -i;
            std::snprintf(r.text, sizeof r.text, "setbit (%d,%d)", i, i + 1);
            r.p1 = static_cast<std::uint32_t>(i);
            r.p2 = static_cast<std::uint32_t>(i + 1);
            r.p3 = 0xFFFFFFF0u + static_cast<std::uint32_t>(i);
            r.p4 = 7;
            std::snprintf(r.file, sizeof r.file, "file%d.ndat", i);
            doc->commands[static_cast<std::size_t>(i)] = r;
        }
        doc->command_count = n;
        doc->current_command = n ? 1 : 0;
    }
    // The command table (the whole of it, or slots 0..count), count and index as bytes.
    std::vector<unsigned char> image(bool whole_table = true) const {
        std::vector<unsigned char> v = table_bytes(whole_table ? kCommandSlots : doc->command_count + 1);
        for (std::int32_t x : {doc->command_count, doc->current_command})
            for (int b = 0; b < 4; ++b) v.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(x) >> (8 * b)));
        return v;
    }
};

// ---- the list cases ----

TEST(CommandList, NewAndInsertStartEmptyCommands) {
    Fixture f;
    ASSERT_TRUE(f.list.add_new());
    EXPECT_EQ(f.doc->command_count, 1);
    EXPECT_EQ(f.doc->current_command, 1);
    CommandRecord expected{};
    std::memcpy(expected.name, "COM_new", 7);
    EXPECT_TRUE(same(f.doc->commands[1], expected));

    // An inserted command has no name; the slot it takes is cleared whatever stood there.
    Fixture g;
    g.fill(3);
    g.doc->commands[4] = g.doc->commands[2];
    g.doc->current_command = 3;
    ASSERT_TRUE(g.list.insert());
    EXPECT_EQ(g.doc->current_command, 4);
    EXPECT_TRUE(zero(g.doc->commands[4]));
    EXPECT_EQ(g.names(), "C1 C2 C3 ");
}

struct ListCase {
    const char* what;
    int count;
    int current;
    bool (CommandList::*op)();
    bool done;
    int after_count;
    int after_current;
    const char* after_names;
    PendingChange recorded;  // the code of the step the store holds
    int recorded_index;
};

TEST(CommandList, ListOperationsTable) {
    using P = PendingChange;
    const ListCase cases[] = {
        {"delete the only command", 1, 1, &CommandList::remove, true, 0, 0, "", P::Delete, 1},
        {"delete the last of five", 5, 5, &CommandList::remove, true, 4, 4, "C1 C2 C3 C4", P::Delete, 5},
        {"delete command 2 of five", 5, 2, &CommandList::remove, true, 4, 2, "C1 C3 C4 C5", P::Delete, 2},
        {"delete with none current", 0, 0, &CommandList::remove, false, 0, 0, "", P::None, 0},
        {"insert after 2 of 4", 4, 2, &CommandList::insert, true, 5, 3, "C1 C2  C3 C4", P::Insert, 3},
        {"insert into an empty list", 0, 0, &CommandList::insert, true, 1, 1, "", P::Insert, 1},
        {"move index down on 3 of 5", 5, 3, &CommandList::move_down, true, 5, 2, "C1 C3 C2 C4 C5", P::MoveDown, 2},
        {"move index down on 1", 3, 1, &CommandList::move_down, false, 3, 1, "C1 C2 C3", P::None, 0},
        {"move index up on 2", 3, 2, &CommandList::move_up, true, 3, 3, "C1 C3 C2", P::MoveUp, 3},
        {"move index up on the last", 3, 3, &CommandList::move_up, false, 3, 3, "C1 C2 C3", P::None, 0},
        {"copy previous on 1", 4, 1, &CommandList::copy_previous, false, 4, 1, "C1 C2 C3 C4", P::None, 0},
        {"copy previous on 3", 4, 3, &CommandList::copy_previous, true, 4, 3, "C1 C2 C2 C4", P::Modify, 3},
        {"new command on 3 of 4", 4, 3, &CommandList::add_new, true, 5, 5, "C1 C2 C3 C4 COM_new", P::New, 5},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        if (!test::run_list_case(f, c)) continue;
        // Emptied slots hold nothing.
        for (int i = f.doc->command_count + 1; i <= c.count; ++i) EXPECT_TRUE(zero(f.doc->commands[i])) << i;
        // The step's index is where the undo puts the current index back.
        f.doc->current_command = 0;
        f.store.undo();
        EXPECT_EQ(f.doc->command_count, c.count);
        int expected_current = std::min(c.recorded_index, c.count);
        if (c.recorded == P::New) expected_current = c.count;
        if (c.recorded == P::MoveDown) expected_current = c.recorded_index + 1;
        if (c.recorded == P::MoveUp) expected_current = c.recorded_index - 1;
        EXPECT_EQ(f.doc->current_command, expected_current);
        EXPECT_EQ(f.image(false), [&] {
            Fixture g;
            g.fill(c.count);
            g.doc->current_command = f.doc->current_command;
            return g.image(false);
        }());
    }
}

TEST(CommandList, TheListStopsAt1999AndAFullListTakesNoPaste) {
    Fixture f;
    f.fill(1998);
    f.doc->current_command = 500;
    ASSERT_TRUE(f.list.add_new());
    EXPECT_EQ(f.doc->command_count, 1999);
    EXPECT_EQ(f.doc->current_command, 1999);
    f.doc->current_command = 500;
    std::string line;
    ASSERT_TRUE(f.list.copy_line(line));  // fills the copy buffer only
    Fixture other;
    other.fill(1);
    std::string other_line;
    ASSERT_TRUE(other.list.copy_line(other_line));
    const auto full = f.image();
    EXPECT_FALSE(f.list.add_new());
    EXPECT_FALSE(f.list.insert());
    EXPECT_FALSE(f.list.paste_line(other_line));  // neither inserted nor copied over command 500
    EXPECT_EQ(f.image(), full);
    EXPECT_EQ(f.doc->current_command, 500);
    EXPECT_EQ(f.store.undo_steps(), 1);
}

TEST(CommandList, FollowKeyComparesWholeCodeWords) {
    {
        // Commands 3 and 7 belong to key 2: the first of them is taken.
        Fixture f;
        f.keys(3);
        f.fill(8, [](int i) { return kKeyBase + static_cast<std::uint32_t>(i == 3 || i == 7 ? 2 : 1); });
        f.doc->current_key = 2;
        f.doc->current_command = 5;
        f.list.select_command_of_key(true);
        EXPECT_EQ(f.doc->current_command, 3);
        f.doc->current_key = 1;
        f.list.select_command_of_key(false);  // box unticked: the current command stays
        EXPECT_EQ(f.doc->current_command, 3);
    }
    {
        // A key whose code differs only in its top bits is another key; none found gives count + 1.
        Fixture f;
        f.keys(3);
        f.fill(5, [](int) { return kKeyBase + 1; });
        f.doc->keys[3].key_code = 0x10000000u | (kKeyBase + 1);
        f.doc->current_key = 3;
        f.list.select_command_of_key(true);
        EXPECT_EQ(f.doc->current_command, 6);
        EXPECT_EQ(f.list.current_record(), nullptr);
        EXPECT_TRUE(zero(f.list.shown_record()));
    }
    {
        // An empty list: one past its end is index 1.
        Fixture f;
        f.keys(2);
        f.list.select_command_of_key(true);
        EXPECT_EQ(f.doc->current_command, 1);
        f.list.settle_current();
        EXPECT_EQ(f.doc->current_command, 1);
    }
}

TEST(CommandList, NavigationAndKeyStepsRecordNothing) {
    Fixture f;
    f.keys(6);
    f.fill(5);  // command i belongs to key i
    f.doc->current_command = 2;
    f.doc->pending_change = PendingChange::Modify;
    f.list.last();
    EXPECT_EQ(f.doc->current_command, 5);
    EXPECT_EQ(f.doc->pending_change, PendingChange::None);
    f.list.follow_command_key(true);
    EXPECT_EQ(f.doc->current_key, 5);
    f.list.first();
    EXPECT_EQ(f.doc->current_command, 1);
    f.list.follow_command_key(false);
    EXPECT_EQ(f.doc->current_key, 5);
    f.list.previous();
    EXPECT_EQ(f.doc->current_command, 1);
    f.list.next();
    f.list.next();
    EXPECT_EQ(f.doc->current_command, 3);
    f.doc->current_command = 5;
    f.list.next();
    EXPECT_EQ(f.doc->current_command, 5);
    f.doc->current_command = 6;  // past the list: "com -" leads back into it
    f.list.previous();
    EXPECT_EQ(f.doc->current_command, 5);
    for (int i = 0; i < 4; ++i) f.list.key_plus();
    EXPECT_EQ(f.doc->current_key, 6);
    for (int i = 0; i < 8; ++i) f.list.key_minus();
    EXPECT_EQ(f.doc->current_key, 1);
    EXPECT_EQ(f.doc->current_command, 5);
    EXPECT_EQ(f.store.undo_steps(), 0);
}

TEST(CommandList, AssignToKeyStoresTheCurrentKeysWholeCodeWord) {
    Fixture f;
    f.keys(4);
    f.fill(3);
    f.doc->keys[4].key_code = 0x0FF40001u;
    f.doc->current_command = 2;
    f.doc->current_key = 4;
    ASSERT_TRUE(f.list.assign_to_key());
    EXPECT_EQ(f.doc->commands[2].key_code, 0x0FF40001u);
    EXPECT_EQ(f.store.undo_steps(), 1);
    f.store.undo();
    EXPECT_EQ(f.doc->commands[2].key_code, kKeyBase + 2);
    f.doc->current_key = 0;  // no key: nothing to assign
    EXPECT_FALSE(f.list.assign_to_key());
    EXPECT_EQ(f.doc->commands[2].key_code, kKeyBase + 2);
}

// ---- copy and paste of one record line ----

TEST(CommandList, CopyThenPasteWithFiveOfTenCurrent) {
    Fixture f;
    f.fill(10);
    f.doc->current_command = 5;
    std::string line;
    ASSERT_TRUE(f.list.copy_line(line));
    EXPECT_EQ(line.rfind("c:", 0), 0u);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    EXPECT_TRUE(same(f.doc->commands[kCommandClipboardSlot], f.doc->commands[5]));
    EXPECT_EQ(f.store.undo_steps(), 0);
    ASSERT_TRUE(f.list.paste_line(line));
    EXPECT_EQ(f.doc->command_count, 11);
    EXPECT_EQ(f.doc->current_command, 6);
    EXPECT_EQ(f.names(), "C1 C2 C3 C4 C5 C5 C6 C7 C8 C9 C10");
    // The line carries everything but the spare word.
    CommandRecord expected = f.doc->commands[5];
    expected.spare = 0;
    EXPECT_TRUE(same(f.doc->commands[6], expected));
    EXPECT_EQ(f.store.undo_steps(), 1);
    f.store.undo();
    EXPECT_EQ(f.names(), "C1 C2 C3 C4 C5 C6 C7 C8 C9 C10");
}

TEST(CommandList, PasteIntoAnEmptyListAndAfterTheLast) {
    Fixture source;
    source.fill(2);
    source.doc->current_command = 2;
    std::string line;
    ASSERT_TRUE(source.list.copy_line(line));

    Fixture empty;
    ASSERT_TRUE(empty.list.paste_line(line));
    EXPECT_EQ(empty.names(), "C2");
    EXPECT_EQ(empty.doc->current_command, 1);

    Fixture at_end;
    at_end.fill(3);
    at_end.doc->current_command = 3;
    ASSERT_TRUE(at_end.list.paste_line(line + "\r\nc:second line"));
    EXPECT_EQ(at_end.names(), "C1 C2 C3 C2");
    EXPECT_EQ(at_end.doc->current_command, 4);
}

TEST(CommandList, CopyOfAnEmptyListIsTheLineOfSlotZero) {
    Fixture f;
    std::string line;
    ASSERT_TRUE(f.list.copy_line(line));
    EXPECT_EQ(line, AppData::format_command_line(CommandRecord{}));
    EXPECT_EQ(f.store.undo_steps(), 0);
}

TEST(CommandList, PasteOfOtherTextChangesNothing) {
    for (const char* text : {"k:KEY 000001 00000000", "a:ACT", "", "c", " c:X", "\nc:X", "C:X"}) {
        SCOPED_TRACE(text);
        Fixture f;
        f.fill(3);
        f.doc->current_command = 2;
        const auto untouched = f.image();
        EXPECT_FALSE(f.list.paste_line(text));
        EXPECT_EQ(f.image(), untouched);
        EXPECT_EQ(f.store.undo_steps(), 0);
    }
}

TEST(CommandList, AShortOrMalformedLineIsReadWithinTheText) {
    // Exactly sized heap copies: a read past the text is caught by the address sanitizer.
    for (const std::string text : {"c:", "c:X", "c:NAME  12", "c:NAME 12 x4 zz -7", "c:\xe9t\xe9\r\nk:KEY"}) {
        SCOPED_TRACE(text);
        Fixture f;
        f.fill(2);
        f.doc->commands[kCommandClipboardSlot].p4 = 77;  // an earlier copy
        f.doc->current_command = 2;
        const std::vector<char> bytes(text.begin(), text.end());
        ASSERT_TRUE(f.list.paste_line(std::string_view(bytes.data(), bytes.size())));
        EXPECT_EQ(f.doc->command_count, 3);
        EXPECT_EQ(f.doc->current_command, 3);
        EXPECT_EQ(f.doc->commands[3].p4, 0u);
        EXPECT_EQ(f.names().substr(0, 5), "C1 C2");
    }
}

// ---- the slot after the list ----

TEST(CommandList, PastTheListNoCommandIsLostMovedOrOverwritten) {
    Fixture f;
    f.keys(3);
    f.fill(5, [](int) { return kKeyBase + 1; });
    f.doc->commands[6] = f.doc->commands[2];  // what a slot past the list may still hold
    f.doc->current_key = 2;
    f.list.select_command_of_key(true);
    ASSERT_EQ(f.doc->current_command, 6);
    const auto untouched = f.image();
    EXPECT_FALSE(f.list.remove());
    EXPECT_FALSE(f.list.move_down());
    EXPECT_FALSE(f.list.copy_previous());
    EXPECT_FALSE(f.list.assign_to_key());
    EXPECT_FALSE(f.list.move_up());
    std::string line;
    EXPECT_FALSE(f.list.copy_line(line));
    EXPECT_EQ(f.image(), untouched);
    EXPECT_EQ(f.store.undo_steps(), 0);

    // A paste appends after the last command.
    Fixture g;
    g.fill(1);
    ASSERT_TRUE(g.list.copy_line(line));
    ASSERT_TRUE(f.list.paste_line(line));
    EXPECT_EQ(f.names(), "C1 C2 C3 C4 C5 C1");
    EXPECT_EQ(f.doc->current_command, 6);

    // With 1999 commands the slot past the list is the copy buffer: nothing touches it as a command.
    Fixture full;
    full.keys(2);
    full.fill(1999, [](int) { return kKeyBase + 1; });
    full.doc->current_key = 2;
    full.list.select_command_of_key(true);
    ASSERT_EQ(full.doc->current_command, 2000);
    const auto full_image = full.image();
    EXPECT_FALSE(full.list.remove());
    EXPECT_FALSE(full.list.move_down());
    EXPECT_FALSE(full.list.copy_previous());
    EXPECT_FALSE(full.list.assign_to_key());
    EXPECT_FALSE(full.list.paste_line(line));
    EXPECT_EQ(full.image(), full_image);
}

TEST(CommandList, AListLongerThan1999IsNotEdited) {
    Fixture f;
    test::expect_overfull_list_not_edited(f, 2005);
}

// ---- the buttons' rule ----

TEST(CommandList, ButtonRule) {
    struct Case {
        int current, count, undo, redo;
        const char* enabled;  // l list, g graphic, u move up, d move down, D delete, N new, I insert,
                              // C copy previous, A assign, F first, L last, - com -, + com +, U undo, R redo
    };
    const Case cases[] = {
        {0, 0, 0, 0, "lgN"},
        {0, 0, 3, 1, "lgNUR"},
        {1, 1, 0, 0, "lgDNCA"},
        {0, 3, 0, 0, "lguDNICAL+"},     // counted as command 1
        {2, 5, 1, 0, "lgudDNICAFL-+U"},
        {5, 5, 0, 2, "lgdDNCAF-R"},
        {6, 5, 0, 0, "lgNF-"},          // past the list: only the ways back
        {1, 0, 0, 0, "lgN"},            // past an empty list
        {1999, 1999, 0, 0, "lgdDNCAF-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " of " << c.count);
        const CommandButtons b = command_buttons(c.current, c.count, c.undo, c.redo);
        std::string got;
        const std::pair<bool, char> flags[] = {
            {b.list, 'l'},   {b.graphic, 'g'},       {b.move_up, 'u'}, {b.move_down, 'd'}, {b.remove, 'D'},
            {b.new_command, 'N'}, {b.insert, 'I'},   {b.copy_previous, 'C'}, {b.assign, 'A'}, {b.first, 'F'},
            {b.last, 'L'},   {b.previous, '-'},      {b.next, '+'},    {b.undo, 'U'},      {b.redo, 'R'}};
        for (const auto& [on, ch] : flags)
            if (on) got += ch;
        EXPECT_EQ(got, c.enabled);
    }
}

// ---- a random run ----

TEST(CommandList, ARandomRunUndoneGivesTheTableBackByteForByte) {
    Fixture f;
    f.keys(12);
    f.fill(20, [](int i) { return kKeyBase + static_cast<std::uint32_t>(i % 14); });
    f.doc->current_command = 7;
    const auto start = f.image(false);
    int edits = 0;
    ASSERT_NO_FATAL_FAILURE(test::random_run(f, 20261217, 3000, edits));
    ASSERT_GT(edits, 500);
    const auto end = f.image(false);
    while (f.store.undo_steps() > 0) f.store.undo();
    // The table and the count come back; the index stands where the last undo left it.
    f.doc->current_command = 7;
    EXPECT_TRUE(f.image(false) == start);
    while (f.store.redo_steps() > 0) f.store.redo();
    auto redone = f.image(false);
    // The index is the last four bytes; compare the table and the count.
    EXPECT_TRUE(std::equal(redone.begin(), redone.end() - 4, end.begin(), end.end() - 4));
}

}  // namespace
}  // namespace zov
