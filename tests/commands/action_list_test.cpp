// The action list: the page's list cases and its faults as tables, the buttons' rule, the record line
// through copy and paste, and a random run of edits that undoing gives back byte for byte.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/ActionList.h"
#include "commands/list_test_fixture.h"

namespace zov {
namespace {

using test::kKeyBase;
using test::same;
using test::zero;

// Adds numbered sample actions and a byte snapshot to the shared list fixture. The tests build
// their own Fixture, write the document fields directly as setup, call the list, then read back
// the document and the undo count. The direct writes bypass the list, so an undo count of 1 after
// fill() and one edit belongs to the edit alone.
struct Fixture : test::ListFixture<ActionList> {
    // n actions "A1".."An", each with its own numbers; key_of(i) gives the key code of action i.
    void fill(int n, std::uint32_t (*key_of)(int) = nullptr) {
        // Actions count from 1: slot 0 is never filled here, and a current action of 0 means none.
        for (int i = 1; i <= n; ++i) {
            ActionRecord r{};
            set_action_name(r, "A" + std::to_string(i));
            r.variable1 = i;
            r.value1 = 100 + i;
            r.variable2 = 200 + i;
            r.value2 = -i;
            // Without key_of, action i carries the code of key i. Tests that need shared or
            // unmatched codes pass a lambda, which must capture nothing to convert to this
            // function pointer.
            r.key_code = key_of ? key_of(i) : kKeyBase + static_cast<std::uint32_t>(i);
            r.action1 = ActionCode::kOnBit;
            r.action2 = ActionCode::kFieldColour;
            // Odd actions rotate and even ones do not, so neighbours differ in this field too and
            // a swap of whole records shows.
            r.rotation = i % 2 ? kActionRotate : 0;
            r.variable3 = 300 + i;
            r.rotation_x = i * 3;
            r.rotation_y = -i * 5;
            doc->actions[static_cast<std::size_t>(i)] = r;
        }
        doc->action_count = n;
        doc->current_action = n ? 1 : 0;
    }
    // The whole action table, count and index as bytes.
    std::vector<unsigned char> image(bool whole_table = true) const {
        // With false, the snapshot ends at the last action: a count of 5 asks for 6 slots, because
        // slot 0 is included. With true, it also covers the slots after the list, so a stray write
        // there is seen.
        std::vector<unsigned char> v = table_bytes(whole_table ? kActionSlots : doc->action_count + 1);
        // The count goes in as two bytes, low byte first: 999 becomes 231 and 3. A changed count
        // therefore shows even when the slots match.
        v.push_back(static_cast<unsigned char>(doc->action_count));
        v.push_back(static_cast<unsigned char>(doc->action_count >> 8));
        return v;
    }
};

// ---- the list cases ----

TEST(ActionList, NewActionOnAnEmptyListIsActNewWithEveryNumberZero) {
    Fixture f;
    ASSERT_TRUE(f.list.add_new());
    EXPECT_EQ(f.doc->action_count, 1);
    EXPECT_EQ(f.doc->current_action, 1);
    ActionRecord expected{};
    // Seven bytes leave out the terminator; the zeroed record already supplies it and the rest of
    // the name.
    std::memcpy(expected.name, "ACT_new", 7);
    EXPECT_TRUE(same(f.doc->actions[1], expected));
    EXPECT_EQ(f.store.undo_steps(), 1);
    f.store.undo();
    EXPECT_EQ(f.doc->action_count, 0);
}

// One row of the operations table. The member pointer lets a row name any edit that takes no
// arguments; done is the result expected from it, and after_names lists the remaining names in
// order, separated by spaces.
struct ListCase {
    const char* what;
    int count;
    int current;
    bool (ActionList::*op)();
    bool done;
    int after_count;
    int after_current;
    const char* after_names;
};

TEST(ActionList, ListOperationsTable) {
    // "Down" and "up" refer to the index: moving action 2 down swaps it with action 1, and the
    // selection follows it to 1. Deleting 2 of 5 keeps the index at 2, which is now A3, while
    // deleting the last one pulls the index back to 4.
    const ListCase cases[] = {
        {"delete the only action", 1, 1, &ActionList::remove, true, 0, 0, ""},
        {"delete the last of five", 5, 5, &ActionList::remove, true, 4, 4, "A1 A2 A3 A4"},
        {"delete action 2 of five", 5, 2, &ActionList::remove, true, 4, 2, "A1 A3 A4 A5"},
        {"delete with none current", 0, 0, &ActionList::remove, false, 0, 0, ""},
        {"insert after 2 of 4", 4, 2, &ActionList::insert, true, 5, 3, "A1 A2 ACT_new A3 A4"},
        {"insert into an empty list", 0, 0, &ActionList::insert, true, 1, 1, "ACT_new"},
        {"move index down on 2", 3, 2, &ActionList::move_down, true, 3, 1, "A2 A1 A3"},
        {"move index down on 1", 3, 1, &ActionList::move_down, false, 3, 1, "A1 A2 A3"},
        {"move index up on 2", 3, 2, &ActionList::move_up, true, 3, 3, "A1 A3 A2"},
        {"move index up on the last", 3, 3, &ActionList::move_up, false, 3, 3, "A1 A2 A3"},
        {"copy previous on 1", 4, 1, &ActionList::copy_previous, false, 4, 1, "A1 A2 A3 A4"},
        {"copy previous on 3", 4, 3, &ActionList::copy_previous, true, 4, 3, "A1 A2 A2 A4"},
        {"new action on 3 of 4", 4, 3, &ActionList::add_new, true, 5, 5, "A1 A2 A3 A4 ACT_new"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // Rows for which the helper returns false skip the checks on emptied slots and undo.
        if (!test::run_list_case(f, c)) continue;
        // Emptied slots hold nothing; the step gives the list back.
        for (int i = f.doc->action_count + 1; i <= c.count; ++i) EXPECT_TRUE(zero(f.doc->actions[i])) << i;
        f.store.undo();
        EXPECT_EQ(f.doc->action_count, c.count);
        // fill() gives the same records for the same count, so a freshly filled fixture serves as
        // the expected state after the undo.
        EXPECT_EQ(f.image(false), [&] {
            Fixture g;
            g.fill(c.count);
            return g.image(false);
        }());
    }
}

TEST(ActionList, CopyPreviousTakesTheWholeRecordNameAndKeyCodeIncluded) {
    Fixture f;
    f.fill(4);
    f.doc->current_action = 3;
    ASSERT_TRUE(f.list.copy_previous());
    EXPECT_TRUE(same(f.doc->actions[3], f.doc->actions[2]));
    // Action 3 had kKeyBase + 3 of its own, so this value can only have come from action 2.
    EXPECT_EQ(f.doc->actions[3].key_code, kKeyBase + 2);
}

TEST(ActionList, TheListStopsAt999) {
    Fixture f;
    // One place is left: the first add_new takes it, and the calls after that meet a full list.
    f.fill(998);
    f.doc->current_action = 500;
    ASSERT_TRUE(f.list.add_new());
    EXPECT_EQ(f.doc->action_count, 999);
    EXPECT_EQ(f.doc->current_action, 999);
    // Back to the middle, so that a refused call which still moved the selection would be noticed.
    f.doc->current_action = 500;
    std::string line;
    ASSERT_TRUE(f.list.copy_line(line));  // fills the copy slot only
    // Taken after copy_line, because that call writes to the copy slot and an earlier snapshot
    // could differ for that reason alone.
    const auto full = f.image();
    EXPECT_FALSE(f.list.add_new());
    EXPECT_FALSE(f.list.insert());
    EXPECT_FALSE(f.list.paste_line(line));
    EXPECT_EQ(f.image(), full);
    EXPECT_EQ(f.doc->current_action, 500);
    // The one step is the successful add_new; neither the copy nor the three refusals recorded
    // anything.
    EXPECT_EQ(f.store.undo_steps(), 1);
}

TEST(ActionList, FollowKeySelectsTheFirstActionOfTheKeyOrTheSlotAfterTheList) {
    {
        Fixture f;
        f.keys(3);
        // Actions 3 and 7 belong to key 2. Starting from action 5, a search onward from the
        // selection would find 7; the expected 3 shows that the search starts at the front of the
        // list.
        f.fill(8, [](int i) { return kKeyBase + static_cast<std::uint32_t>(i == 3 || i == 7 ? 2 : 1); });
        f.doc->current_key = 2;
        f.doc->current_action = 5;
        f.list.select_action_of_key(true);
        EXPECT_EQ(f.doc->current_action, 3);
        f.list.select_action_of_key(false);  // box unchecked: the current action stays
        EXPECT_EQ(f.doc->current_action, 3);
    }
    {
        Fixture f;
        f.keys(3);
        f.fill(5, [](int) { return kKeyBase + 1; });
        f.doc->current_key = 3;
        f.list.select_action_of_key(true);
        // No action has the code of key 3, so the index becomes count + 1, here 6. That slot holds
        // no action, and current_record() gives null for it, which callers have to check.
        EXPECT_EQ(f.doc->current_action, 6);
        EXPECT_EQ(f.list.current_record(), nullptr);
    }
}

TEST(ActionList, NavigationMakesTheActionsKeyCurrentAndRecordsNothing) {
    Fixture f;
    f.keys(6);
    f.fill(5);  // action i belongs to key i
    f.doc->current_action = 2;
    // Set beforehand so that the reset to None by last() can be seen.
    f.doc->pending_change = PendingChange::Modify;
    f.list.last();
    EXPECT_EQ(f.doc->current_action, 5);
    EXPECT_EQ(f.doc->current_key, 5);
    EXPECT_EQ(f.doc->pending_change, PendingChange::None);
    f.list.first();
    EXPECT_EQ(f.doc->current_action, 1);
    EXPECT_EQ(f.doc->current_key, 1);
    f.list.previous();
    EXPECT_EQ(f.doc->current_action, 1);
    f.list.next();
    f.list.next();
    EXPECT_EQ(f.doc->current_action, 3);
    f.list.follow_action_key(true);
    EXPECT_EQ(f.doc->current_key, 3);
    f.doc->current_action = 5;
    f.list.next();
    EXPECT_EQ(f.doc->current_action, 5);
    // Four steps from key 3 go 4, 5, 6 and then stay at 6, the last key.
    f.list.key_plus();
    f.list.key_plus();
    f.list.key_plus();
    f.list.key_plus();
    EXPECT_EQ(f.doc->current_key, 6);
    // Five steps already lead from key 6 to key 1; the other three must stay there and not reach
    // 0, which means no key.
    for (int i = 0; i < 8; ++i) f.list.key_minus();
    EXPECT_EQ(f.doc->current_key, 1);
    EXPECT_EQ(f.store.undo_steps(), 0);
}

TEST(ActionList, AssignToKeyStoresTheCurrentKeysCodeWord) {
    Fixture f;
    f.keys(4);
    f.fill(3);
    f.doc->current_action = 2;
    f.doc->current_key = 4;
    ASSERT_TRUE(f.list.assign_to_key());
    EXPECT_EQ(f.doc->actions[2].key_code, kKeyBase + 4);
    EXPECT_EQ(f.store.undo_steps(), 1);
    f.store.undo();
    EXPECT_EQ(f.doc->actions[2].key_code, kKeyBase + 2);
    f.doc->current_key = 0;  // no key: nothing to assign
    EXPECT_FALSE(f.list.assign_to_key());
    EXPECT_EQ(f.doc->actions[2].key_code, kKeyBase + 2);
}

// ---- copy and paste of one record line ----

TEST(ActionList, CopyThenPasteWithFourOfSixCurrent) {
    Fixture f;
    f.fill(6);
    f.doc->current_action = 4;
    std::string line;
    ASSERT_TRUE(f.list.copy_line(line));
    // The "a:" prefix is what paste_line looks for; rfind with position 0 tests only the start of
    // the line.
    EXPECT_EQ(line.rfind("a:", 0), 0u);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    ASSERT_TRUE(f.list.paste_line(line));
    EXPECT_EQ(f.doc->action_count, 7);
    EXPECT_EQ(f.doc->current_action, 5);
    EXPECT_EQ(f.names(), "A1 A2 A3 A4 A4 A5 A6");
    // The pasted record comes from the text, so this equality shows that the line carries the
    // negative numbers and the key code as well as the name.
    EXPECT_TRUE(same(f.doc->actions[5], f.doc->actions[4]));
    EXPECT_EQ(f.store.undo_steps(), 1);
    f.store.undo();
    EXPECT_EQ(f.names(), "A1 A2 A3 A4 A5 A6");
}

TEST(ActionList, PasteOfOtherTextChangesNothing) {
    // The prefix must be the very first two characters: another letter, a lone "a", a leading
    // space or a leading line break is each refused.
    for (const char* text : {"c:CMD 000001 00000000 00000000", "", "a", " a:X", "\na:X"}) {
        SCOPED_TRACE(text);
        Fixture f;
        f.fill(3);
        f.doc->current_action = 2;
        const auto untouched = f.image();
        EXPECT_FALSE(f.list.paste_line(text));
        EXPECT_EQ(f.image(), untouched);
        EXPECT_EQ(f.doc->current_action, 2);
        EXPECT_EQ(f.store.undo_steps(), 0);
    }
}

TEST(ActionList, AShortOrMalformedLineIsReadByColumnsWithinTheText) {
    // Exactly sized heap copies: a read past the text is caught by the address sanitizer.
    for (const std::string text : {"a:", "a:X", "a:NAME  12", "a:NAME 12 x4 zz -7", "a:\xe9t\xe9\r\nk:KEY"}) {
        SCOPED_TRACE(text);
        Fixture f;
        f.fill(2);
        // If a short line left unread fields as they were, this 77 would turn up in the pasted
        // action; the test expects 0 there.
        f.doc->actions[kActionClipboardSlot].variable3 = 77;  // an earlier copy
        f.doc->current_action = 2;
        // A vector of characters has no terminator after the text, so the parser has to stop at
        // the length of the view.
        const std::vector<char> bytes(text.begin(), text.end());
        ASSERT_TRUE(f.list.paste_line(std::string_view(bytes.data(), bytes.size())));
        EXPECT_EQ(f.doc->action_count, 3);
        EXPECT_EQ(f.doc->current_action, 3);
        EXPECT_EQ(f.doc->actions[3].variable3, 0);
        EXPECT_EQ(f.names().substr(0, 5), "A1 A2");
    }
}

// ---- the slot after the list, and other faults ----

TEST(ActionList, PastTheListNoActionIsLostMovedOrOverwritten) {
    Fixture f;
    f.keys(3);
    f.fill(5, [](int) { return kKeyBase + 1; });
    // No action belongs to key 2, which puts the selection at 6, one past the five actions.
    f.doc->current_key = 2;
    f.list.select_action_of_key(true);
    ASSERT_EQ(f.doc->current_action, 6);
    const auto untouched = f.image();
    EXPECT_FALSE(f.list.remove());
    EXPECT_FALSE(f.list.move_down());
    EXPECT_FALSE(f.list.copy_previous());
    EXPECT_FALSE(f.list.assign_to_key());
    EXPECT_FALSE(f.list.move_up());
    EXPECT_EQ(f.image(), untouched);
    EXPECT_EQ(f.doc->current_action, 6);
    EXPECT_EQ(f.store.undo_steps(), 0);
    std::string line;
    EXPECT_FALSE(f.list.copy_line(line));

    // A paste appends after the last action.
    Fixture g;
    // The line comes from a separate document, so the paste into f must work from the text and not
    // from a record that f copied earlier.
    g.fill(1);
    ASSERT_TRUE(g.list.copy_line(line));
    ASSERT_TRUE(f.list.paste_line(line));
    EXPECT_EQ(f.doc->action_count, 6);
    EXPECT_EQ(f.doc->current_action, 6);
    EXPECT_EQ(f.names(), "A1 A2 A3 A4 A5 A1");

    // "act -" leads back into the list.
    f.doc->current_action = 7;
    f.list.previous();
    EXPECT_EQ(f.doc->current_action, 6);
}

TEST(ActionList, AListLongerThan999IsNotEdited) {
    Fixture f;
    test::expect_overfull_list_not_edited(f, 1005);
}

TEST(ActionList, NamesAreLatin1BytesCutTo29) {
    ActionRecord r{};
    // Filling the record with a nonzero byte makes the zeros checked below the work of
    // set_action_name.
    std::memset(&r, 0x55, sizeof r);
    set_action_name(r, std::string(40, 'n'));
    EXPECT_EQ(action_name(r), std::string(29, 'n'));
    EXPECT_EQ(r.name[29], '\0');
    EXPECT_EQ(r.name[31], '\0');
    // A shorter name over a longer one: byte 3 held an 'n' from the first call and must now end
    // the name.
    set_action_name(r, "\xe9t\xe9");
    EXPECT_EQ(action_name(r), "\xe9t\xe9");
    EXPECT_EQ(r.name[3], '\0');
}

// ---- the buttons' rule ----

TEST(ActionList, ButtonRule) {
    struct Case {
        int current, count, undo, redo;
        const char* enabled;  // N new, D delete, - act -, + act +, F first, L last, d move down, u move up,
                              // C copy previous, I insert, A assign, U undo, R redo
    };
    // In these rows, "insert" is on only where another action follows the current one; 5 of 5 and
    // 999 of 999 leave it off.
    const Case cases[] = {
        {0, 0, 0, 0, "N"},
        {0, 0, 3, 1, "NUR"},
        {1, 1, 0, 0, "NDCA"},
        {0, 3, 0, 0, "ND+LuCIA"},    // counted as action 1
        {2, 5, 1, 0, "ND-+FLduCIAU"},
        {5, 5, 0, 2, "ND-FdCAR"},
        {6, 5, 0, 0, "N-F"},         // past the list: only the ways back
        {1, 0, 0, 0, "N"},           // past an empty list
        {999, 999, 0, 0, "ND-FdCA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " of " << c.count);
        const ActionButtons b = action_buttons(c.current, c.count, c.undo, c.redo);
        std::string got;
        // The letters are collected in this order, so each expected string must list its letters
        // the same way, with "-+FL" before "du".
        const std::pair<bool, char> flags[] = {{b.new_action, 'N'}, {b.remove, 'D'}, {b.previous, '-'},
                                               {b.next, '+'},       {b.first, 'F'},  {b.last, 'L'},
                                               {b.move_down, 'd'},  {b.move_up, 'u'}, {b.copy_previous, 'C'},
                                               {b.insert, 'I'},     {b.assign, 'A'}, {b.undo, 'U'},
                                               {b.redo, 'R'}};
        for (const auto& [on, ch] : flags)
            if (on) got += ch;
        EXPECT_EQ(got, c.enabled);
    }
}

// ---- a random run ----

TEST(ActionList, ARandomRunUndoneGivesTheTableBackByteForByte) {
    Fixture f;
    f.keys(12);
    // The remainder makes keys share actions and leaves some codes without a key: actions 1 and 15
    // both get key 1, while 13 and 14 get offsets 13 and 0, outside keys 1 to 12.
    f.fill(20, [](int i) { return kKeyBase + static_cast<std::uint32_t>(i % 14); });
    f.doc->current_action = 7;
    const auto start = f.image(false);
    const int start_count = f.doc->action_count;
    int edits = 0;
    // A fatal assertion inside a helper only leaves that helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(test::random_run(f, 20261217, 3000, edits));
    // Guards against a run in which nearly every operation was refused, which would make the undo
    // check below prove little.
    ASSERT_GT(edits, 500);
    const auto end = f.image(false);
    while (f.store.undo_steps() > 0) f.store.undo();
    EXPECT_EQ(f.doc->action_count, start_count);
    // Comparing inside EXPECT_TRUE reports a plain failure instead of printing two long byte
    // vectors.
    EXPECT_TRUE(f.image(false) == start);
    while (f.store.redo_steps() > 0) f.store.redo();
    // Redoing every step must reach the state saved before the undoing, so both directions are
    // checked over the same run.
    EXPECT_TRUE(f.image(false) == end);
}

}  // namespace
}  // namespace zov
