// The undo store: the edits of the editor undone and redone (document and page shown), random edit
// sequences that must come back byte for byte, full stores and hostile histories.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/UndoStore.h"
#include "undo_test_editor.h"

namespace zov {
namespace {

using undotest::Editor;
using undotest::named;
using undotest::PageRecorder;
using undotest::tables;

// The members are declared in the order they must be built: the store takes the document and the
// page recorder, and the editor takes the document and the store. Reordering them would hand a
// constructor an object that does not exist yet. The constructor writes rows straight into the
// document, so a new fixture has an empty undo side.
struct Fixture {
    std::unique_ptr<AppData> doc = std::make_unique<AppData>();
    PageRecorder pages;
    UndoStore store{*doc, &pages};
    Editor ed{*doc, store};

    Fixture() {
        for (int i = 1; i <= 8; ++i) doc->keys[i] = named<KeyRecord>(("K" + std::to_string(i)).c_str(), i);
        doc->key_count = 8;
        for (int i = 1; i <= 6; ++i) doc->commands[i] = named<CommandRecord>(("C" + std::to_string(i)).c_str(), i);
        doc->command_count = 6;
        for (int i = 1; i <= 3; ++i) doc->windows[i] = named<WindowRecord>(("W" + std::to_string(i)).c_str(), i);
        doc->window_count = 3;
        doc->objects[1] = named<ObjectRecord>("O1", 1);
        doc->object_count = 1;
        doc->actions[1] = named<ActionRecord>("A1", 1);
        doc->action_count = 1;
    }
};

// Rows count from 1, so the loop runs from 1 up to and including the count. Each name is followed
// by a space, the last one too, which is why the expected strings end in a blank.
std::string key_names(const AppData& d) {
    std::string s;
    for (int i = 1; i <= d.key_count; ++i) s += std::string(d.keys[i].name) + " ";
    return s;
}

// ---- the edits of the editor, one table ----

enum class Op { Undo, Redo };
// Picks which of two snapshots a step is compared with: Start is taken after the case's
// preparation and before its edit, Edited right after the edit.
enum class Doc { Start, Edited };

struct Expect {
    Op op;
    Doc doc;            // the document the step must give back, byte for byte
    EditorPage page;    // the page shown afterwards
    std::function<void(const AppData&)> check = nullptr;  // hand-worked facts
};

// The steps run in order on one fixture, so each starts from the document the step before it left.
// A null prepare means the fixture is used as built.
struct EdgeCase {
    const char* name;
    std::function<void(Fixture&)> prepare;  // before the edit, not recorded
    std::function<void(Fixture&)> edit;
    std::vector<Expect> steps;
};

TEST(UndoStoreTest, EditsOfTheEditorUndoneAndRedone) {
    const std::vector<EdgeCase> cases = {
        {"key colour", nullptr,
         [](Fixture& f) {
             KeyRecord k = f.doc->keys[2];
             k.field_colour = 0x00FF00;
             f.ed.modify(f.ed.keys(), 2, k);
         },
         {{Op::Undo, Doc::Start, EditorPage::Key,
           [](const AppData& d) { EXPECT_NE(d.keys[2].field_colour, 0x00FF00u); }},
          {Op::Redo, Doc::Edited, EditorPage::Key,
           [](const AppData& d) { EXPECT_EQ(d.keys[2].field_colour, 0x00FF00u); }}}},
        {"key 5 of 8 deleted", nullptr, [](Fixture& f) { f.ed.remove(f.ed.keys(), 5); },
         {{Op::Undo, Doc::Start, EditorPage::Key,
           [](const AppData& d) {
               EXPECT_EQ(key_names(d), "K1 K2 K3 K4 K5 K6 K7 K8 ");
               EXPECT_EQ(d.key_count, 8);
               // Undoing a delete selects the row that came back. The same starting document ends
               // with current key 5 here and 8 in the case of the appended key, and both must
               // equal the start snapshot, so the snapshot cannot include the current index.
               EXPECT_EQ(d.current_key, 5);
           }},
          {Op::Redo, Doc::Edited, EditorPage::Key,
           [](const AppData& d) { EXPECT_EQ(key_names(d), "K1 K2 K3 K4 K6 K7 K8 "); }}}},
        {"command moved down from 4 to 3", nullptr, [](Fixture& f) { f.ed.move_down(f.ed.commands(), 3); },
         {{Op::Undo, Doc::Start, EditorPage::Com,
           [](const AppData& d) {
               // The index given to move_down is the place the row arrives at: index 3 brings C4
               // from row 4 to row 3 and pushes C3 to row 4. Undo selects row 4, where C4 is
               // again, and redo selects row 3.
               EXPECT_STREQ(d.commands[4].name, "C4");
               EXPECT_EQ(d.current_command, 4);
           }},
          {Op::Redo, Doc::Edited, EditorPage::Com,
           [](const AppData& d) {
               EXPECT_STREQ(d.commands[3].name, "C4");
               EXPECT_EQ(d.current_command, 3);
           }}}},
        {"group of three deleted", nullptr,
         [](Fixture& f) {
             f.doc->current_group = 7;
             f.ed.remove(f.ed.windows(), 2);
             f.ed.remove(f.ed.keys(), 3);
             // Indices refer to the list as it is at that moment. With K3 already gone the list
             // reads K1 K2 K4 K5 K6 K7 K8, so index 6 removes K7 and not K6.
             f.ed.remove(f.ed.keys(), 6);
             f.ed.close_group(3);
             // Three deletes and the compound step that closes the group make four entries on the
             // undo side, yet the single undo below has to take back all of them.
             EXPECT_EQ(f.store.undo_steps(), 4);
         },
         {{Op::Undo, Doc::Start, EditorPage::Grp,
           [](const AppData& d) { EXPECT_EQ(key_names(d), "K1 K2 K3 K4 K5 K6 K7 K8 "); }},
          {Op::Redo, Doc::Edited, EditorPage::Grp,
           [](const AppData& d) {
               EXPECT_EQ(key_names(d), "K1 K2 K4 K5 K6 K8 ");
               EXPECT_EQ(d.window_count, 2);
           }},
          {Op::Undo, Doc::Start, EditorPage::Grp}}},
        {"single modify undone, redone, undone", nullptr,
         [](Fixture& f) { f.ed.modify(f.ed.actions(), 1, named<ActionRecord>("A1*", 9)); },
         {{Op::Undo, Doc::Start, EditorPage::Act},
          {Op::Redo, Doc::Edited, EditorPage::Act},
          {Op::Undo, Doc::Start, EditorPage::Act}}},
        {"new on a list of one key",
         [](Fixture& f) { f.doc->key_count = 0; },
         [](Fixture& f) { f.ed.append(f.ed.keys(), named<KeyRecord>("NEW", 1)); },
         {{Op::Undo, Doc::Start, EditorPage::Key, [](const AppData& d) { EXPECT_EQ(d.key_count, 0); }},
          {Op::Redo, Doc::Edited, EditorPage::Key,
           [](const AppData& d) {
               // The preparation only lowers the count to 0, so the append lands in row 1. The
               // start snapshot is taken after that, which makes the empty list the state that
               // undo must reach.
               EXPECT_EQ(d.key_count, 1);
               EXPECT_STREQ(d.keys[1].name, "NEW");
           }}}},
        // Chosen on purpose for every kind: undo of "new" removes the element, the only one included.
        {"new on a list of one object",
         [](Fixture& f) { f.doc->object_count = 0; },
         [](Fixture& f) { f.ed.append(f.ed.objects(), named<ObjectRecord>("NEW", 1)); },
         {{Op::Undo, Doc::Start, EditorPage::Obj, [](const AppData& d) { EXPECT_EQ(d.object_count, 0); }},
          {Op::Redo, Doc::Edited, EditorPage::Obj, [](const AppData& d) { EXPECT_STREQ(d.objects[1].name, "NEW"); }}}},
        {"new key behind others, then redone at the end", nullptr,
         [](Fixture& f) { f.ed.append(f.ed.keys(), named<KeyRecord>("NEW", 1)); },
         {{Op::Undo, Doc::Start, EditorPage::Key, [](const AppData& d) { EXPECT_EQ(d.current_key, 8); }},
          {Op::Redo, Doc::Edited, EditorPage::Key,
           [](const AppData& d) { EXPECT_EQ(key_names(d), "K1 K2 K3 K4 K5 K6 K7 K8 NEW "); }},
          {Op::Undo, Doc::Start, EditorPage::Key}}},
        {"new window, redone as the same window at the end", nullptr,
         [](Fixture& f) { f.ed.append(f.ed.windows(), named<WindowRecord>("W4", 4)); },
         {{Op::Undo, Doc::Start, EditorPage::Win},
          {Op::Redo, Doc::Edited, EditorPage::Win, [](const AppData& d) { EXPECT_STREQ(d.windows[4].name, "W4"); }},
          {Op::Undo, Doc::Start, EditorPage::Win}}},
        {"object with its set-up record", nullptr,
         [](Fixture& f) {
             ObjectRecord o = f.doc->objects[1];
             o.maximum_value = 50.0f;
             DiagramSetupRecord s{};
             s.values[3] = 77;
             // One call changes object 1 and set-up record 4 together. Undo has to bring both
             // back, so the value 77 returns to 0, and redo has to write both again and select
             // record 4.
             f.ed.object_values(1, 4, o, s);
         },
         {{Op::Undo, Doc::Start, EditorPage::Obj, [](const AppData& d) { EXPECT_EQ(d.setups[4].values[3], 0); }},
          {Op::Redo, Doc::Edited, EditorPage::Obj,
           [](const AppData& d) {
               EXPECT_EQ(d.setups[4].values[3], 77);
               EXPECT_EQ(d.current_setup, 4);
           }}}},
        {"command inserted at 2", nullptr,
         [](Fixture& f) {
             f.ed.insert(f.ed.commands(), 2, named<CommandRecord>("CX", 5));
         },
         {{Op::Undo, Doc::Start, EditorPage::Com, [](const AppData& d) { EXPECT_EQ(d.command_count, 6); }},
          {Op::Redo, Doc::Edited, EditorPage::Com, [](const AppData& d) { EXPECT_STREQ(d.commands[2].name, "CX"); }}}},
    };

    // Every case gets its own fixture, so no history or selection carries over from one row of the
    // table to the next.
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        if (c.prepare) c.prepare(f);
        const std::string start = tables(*f.doc);
        c.edit(f);
        const std::string edited = tables(*f.doc);
        // A recorded edit leaves no pending change behind. A leftover one would let the next push
        // record an entry for an edit that never took place.
        EXPECT_EQ(f.doc->pending_change, PendingChange::None);
        for (std::size_t n = 0; n < c.steps.size(); ++n) {
            SCOPED_TRACE("step " + std::to_string(n));
            const Expect& e = c.steps[n];
            if (e.op == Op::Undo) {
                ASSERT_GT(f.store.undo_steps(), 0);
                f.store.undo();
            } else {
                ASSERT_GT(f.store.redo_steps(), 0);
                f.store.redo();
            }
            // Comparing inside EXPECT_TRUE keeps a failure short, because EXPECT_EQ would print
            // both snapshots of raw table bytes.
            EXPECT_TRUE(tables(*f.doc) == (e.doc == Doc::Start ? start : edited));
            EXPECT_EQ(f.pages.last(), e.page);
            EXPECT_TRUE(f.store.step_carried_out());
            if (e.check) e.check(*f.doc);
        }
        // One unit each way: whatever was done is one step on the side it went to.
        const bool undone = c.steps.back().op == Op::Undo;
        // The group case shows the point: its four entries must fall to zero through one undo
        // call. After a final redo the redo side is the one that must be empty.
        EXPECT_EQ(undone ? f.store.undo_steps() : f.store.redo_steps(), 0);
    }
}

// A lone edit has to stay one entry on its way through both sides: 0 undo and 1 redo after the
// undo, then 1 and 0 after the redo. An added compound entry would show up as a 2.
TEST(UndoStoreTest, RedoOfASingleStepRecordsNoCompoundStep) {
    Fixture f;
    f.ed.modify(f.ed.keys(), 1, named<KeyRecord>("K1*", 3));
    f.store.undo();
    EXPECT_EQ(f.store.undo_steps(), 0);
    EXPECT_EQ(f.store.redo_steps(), 1);
    f.store.redo();
    EXPECT_EQ(f.store.undo_steps(), 1);
    EXPECT_EQ(f.store.redo_steps(), 0);
}

TEST(UndoStoreTest, EmptySidesDoNothing) {
    Fixture f;
    const std::string start = tables(*f.doc);
    // The flag is false until a first undo or redo is asked for. It is true after the calls below
    // although both sides were empty and no page was shown, so it does not tell whether the
    // document changed.
    EXPECT_FALSE(f.store.step_carried_out());
    f.store.undo();
    f.store.redo();
    f.store.undo_step();
    EXPECT_TRUE(tables(*f.doc) == start);
    EXPECT_TRUE(f.pages.pages.empty());
    EXPECT_TRUE(f.store.step_carried_out());
}

TEST(UndoStoreTest, NothingRecordedWithoutAPendingChange) {
    Fixture f;
    // A push records only when the document carries a pending change. The fixture has none, so
    // neither a push for a key nor one for a group adds an entry.
    f.store.push_undo(EditorPage::Key, 1, 0);
    f.store.push_undo(EditorPage::Grp, 0, 1);
    EXPECT_EQ(f.store.undo_steps(), 0);
}

// Chosen on purpose: a new edit empties the redo side, so that no redo replays onto a list it changed.
TEST(UndoStoreTest, ANewEditEmptiesTheRedoSide) {
    Fixture f;
    f.ed.remove(f.ed.keys(), 2);
    f.ed.remove(f.ed.keys(), 2);
    f.store.undo();
    ASSERT_EQ(f.store.redo_steps(), 1);
    // The two deletes took K2 and K3 and the undo brought K3 back to row 2, so this replaces K3.
    // Replaying the second delete now would remove the new K9 instead, hence the redo side must be
    // dropped.
    f.ed.modify(f.ed.keys(), 2, named<KeyRecord>("K9", 9));
    EXPECT_EQ(f.store.redo_steps(), 0);
    const std::string after = tables(*f.doc);
    f.store.redo();
    EXPECT_TRUE(tables(*f.doc) == after);
    // What the store pushes itself while redoing keeps the rest of the redo side.
    f.store.undo();
    f.store.undo();
    // The undo side held the first delete and the modify, and both have now moved over. The redo
    // below pushes an undo entry of its own, and that push must not empty the redo side the way a
    // user's edit does: one entry has to remain.
    EXPECT_EQ(f.store.redo_steps(), 2);
    f.store.redo();
    EXPECT_EQ(f.store.redo_steps(), 1);
}

TEST(UndoStoreTest, TheTenThousandthStepIsNotRecorded) {
    Fixture f;
    // The index runs through rows 1 to 8 again and again: n = 0 gives row 1, n = 7 gives row 8 and
    // n = 8 gives row 1. The loop fills the store to exactly its depth of 9999 entries.
    for (int n = 0; n < kUndoDepth; ++n) f.ed.modify(f.ed.keys(), 1 + n % 8, named<KeyRecord>("M", n));
    EXPECT_EQ(f.store.undo_steps(), 9999);
    const std::string before = tables(*f.doc);
    // The edit is set up by hand, with the old record in key_before and the kind of change in
    // pending_change, to reach push_undo directly while the store is full.
    f.doc->key_before = f.doc->keys[3];
    f.doc->pending_change = PendingChange::Modify;
    f.store.push_undo(EditorPage::Key, 3, 0);
    EXPECT_EQ(f.store.undo_steps(), 9999);
    // A refused push leaves the pending change standing, whereas a recorded one clears it.
    EXPECT_EQ(f.doc->pending_change, PendingChange::Modify);
    // The oldest history is kept: all 9999 steps undo back to the start.
    for (int n = 0; n < kUndoDepth; ++n) f.store.undo();
    EXPECT_EQ(f.store.undo_steps(), 0);
    EXPECT_EQ(f.store.redo_steps(), 9999);
    EXPECT_EQ(key_names(*f.doc), "K1 K2 K3 K4 K5 K6 K7 K8 ");
    f.store.clear();
    EXPECT_EQ(f.store.redo_steps(), 0);
    // Clearing drops entries and does not replay them, so the document stays where the undos left
    // it, at the original keys, and differs from the snapshot taken after all the edits.
    EXPECT_TRUE(tables(*f.doc) != before);
}

TEST(UndoStoreTest, GroupCallsWithChainedStepsGoBackAsOneUnit) {
    // Move a group of three: every step of the call carries the chain 3.
    Fixture f;
    f.ed.modify(f.ed.actions(), 1, named<ActionRecord>("A1*", 4));  // an earlier edit
    const std::string before_call = tables(*f.doc);
    for (int i : {2, 4, 6}) {
        KeyRecord k = f.doc->keys[i];
        k.x += 10;
        // The last argument is the number of steps in the chain, and every step carries it, so it
        // has to match the number of rows in the loop.
        f.ed.modify(f.ed.keys(), i, k, 3);
    }
    const std::string after_call = tables(*f.doc);
    f.store.undo();
    EXPECT_TRUE(tables(*f.doc) == before_call);
    EXPECT_EQ(f.pages.last(), EditorPage::Grp);
    // Four entries were recorded, one for the action and three for the keys. One undo takes the
    // three, shows the group page instead of the key page and leaves the earlier action edit.
    EXPECT_EQ(f.store.undo_steps(), 1);
    f.store.redo();
    EXPECT_TRUE(tables(*f.doc) == after_call);
    f.store.undo();
    EXPECT_TRUE(tables(*f.doc) == before_call);
    f.store.undo();
    EXPECT_STREQ(f.doc->actions[1].name, "A1");
}

TEST(UndoStoreTest, AGroupThatDoesNotFitStaysSingleSteps) {
    // Deletes with a compound step: two of three members fit, the compound step does not.
    Fixture f;
    // This loop records 9996 entries and the command edit makes 9997. The first two deletes fill
    // the store to 9999, so the third delete changes the list without an entry and the compound
    // step finds no room either.
    for (int n = 0; n < kUndoDepth - 3; ++n) f.ed.modify(f.ed.actions(), 1, named<ActionRecord>("A", n));
    f.ed.modify(f.ed.commands(), 1, named<CommandRecord>("C1*", 1));  // 9997
    f.ed.remove(f.ed.keys(), 1);
    const std::string one_deleted = tables(*f.doc);
    f.ed.remove(f.ed.keys(), 1);
    f.ed.remove(f.ed.keys(), 1);
    f.ed.close_group(3);
    EXPECT_EQ(f.store.undo_steps(), 9999);
    f.store.undo();
    EXPECT_EQ(f.pages.last(), EditorPage::Key);
    // Only the second delete is undone, which puts K2 back in row 1. K1 returns with the next
    // undo, while K3 has no entry and stays gone.
    EXPECT_EQ(key_names(*f.doc), "K2 K4 K5 K6 K7 K8 ");  // the unrecorded third delete stays
    EXPECT_TRUE(tables(*f.doc) != one_deleted);
    f.store.undo();
    EXPECT_EQ(key_names(*f.doc), "K1 K2 K4 K5 K6 K7 K8 ");
    EXPECT_STREQ(f.doc->commands[1].name, "C1*");  // the earlier edit is untouched

    // Chained steps of a group call: one of three fits and goes back alone.
    Fixture g;
    for (int n = 0; n < kUndoDepth - 2; ++n) g.ed.modify(g.ed.actions(), 1, named<ActionRecord>("A", n));
    g.ed.modify(g.ed.commands(), 1, named<CommandRecord>("C1*", 1));
    // With 9998 entries present, only the modify of row 1 is recorded. Its entry says 3, but the
    // two partners are missing, so undo must go back one entry and not count down three into the
    // command edits.
    for (int i : {1, 2, 3}) g.ed.modify(g.ed.keys(), i, named<KeyRecord>("G", i), 3);
    EXPECT_EQ(g.store.undo_steps(), 9999);
    g.store.undo();
    EXPECT_STREQ(g.doc->keys[1].name, "K1");
    EXPECT_STREQ(g.doc->keys[2].name, "G");
    EXPECT_STREQ(g.doc->commands[1].name, "C1*");
    EXPECT_EQ(g.store.undo_steps(), 9998);
}

TEST(UndoStoreTest, ACompoundStepCoversOnlyItsOwnEdits) {
    // A group delete whose member delete recorded nothing: the compound step is not recorded, so its
    // undo cannot take the earlier edit along.
    Fixture f;
    f.ed.modify(f.ed.commands(), 2, named<CommandRecord>("C2*", 2));
    f.ed.remove(f.ed.keys(), 4);
    f.store.push_undo(EditorPage::Key, 4, 0);  // a member push with nothing pending
    f.ed.close_group(2);
    // The two entries are the command edit and the one real delete. A compound step over 2 members
    // would have reached from the delete down to the command edit, so it must not be there.
    EXPECT_EQ(f.store.undo_steps(), 2);
    f.store.undo();
    EXPECT_EQ(f.doc->key_count, 8);
    EXPECT_STREQ(f.doc->commands[2].name, "C2*");
}

// ---- random edit sequences ----

struct RandomEditor {
    Fixture& f;
    std::mt19937 rng;
    int serial = 0;

    // Both ends are included. A seed gives the same sequence again with the same standard library,
    // but the distribution's algorithm is left to the implementation, so another library may
    // produce other edits from that seed.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    template <class R>
    R random_record() {
        R r{};
        auto* bytes = reinterpret_cast<unsigned char*>(&r);
        // Every byte is random, so names may lack a terminating zero and floats may be NaN. Such
        // records can be compared only as bytes; reading their names as strings could run past the
        // field.
        for (std::size_t b = 0; b < sizeof r; ++b) bytes[b] = static_cast<unsigned char>(pick(0, 255));
        ++serial;
        return r;
    }

    template <class R, std::size_t N>
    void one_edit(undotest::Rows<R, N> t, int max) {
        Editor& ed = f.ed;
        const int count = t.count;
        // An edit that the current count does not allow is skipped, so a call may change nothing.
        // Insert accepts count + 1, the place behind the last row, and the moves need a neighbour:
        // with 4 rows, down takes 1 to 3 and up takes 2 to 4.
        switch (pick(0, 5)) {
        case 0:
            if (count >= 1) ed.modify(t, pick(1, count), random_record<R>());
            break;
        case 1:
            if (count >= 1) ed.remove(t, pick(1, count));
            break;
        case 2:
            if (count < max) ed.insert(t, pick(1, count + 1), random_record<R>());
            break;
        case 3:
            if (count < max) ed.append(t, random_record<R>());
            break;
        case 4:
            if (count >= 2) ed.move_down(t, pick(1, count - 1));
            break;
        default:
            if (count >= 2) ed.move_up(t, pick(2, count));
            break;
        }
    }

    // One unit of undo: a single edit, a group delete with its compound step or a chained group call.
    void one_unit() {
        AppData& d = *f.doc;
        switch (pick(0, 7)) {
        case 0: one_edit(f.ed.windows(), 6); break;  // small capacity on purpose: full tables
        case 1: one_edit(f.ed.keys(), kMaxKeys); break;
        case 2: one_edit(f.ed.objects(), kMaxObjects); break;
        case 3: one_edit(f.ed.commands(), kMaxCommands); break;
        case 4: one_edit(f.ed.actions(), kMaxActions); break;
        case 5:
            if (d.object_count >= 1)
                f.ed.object_values(pick(1, d.object_count), pick(0, 9), random_record<ObjectRecord>(),
                                   random_record<DiagramSetupRecord>());
            break;
        case 6: {  // group delete
            d.current_group = pick(1, 9);
            // Counts the deletes really made, since an empty list skips some. The compound step
            // needs the true number: one that is too high is not recorded, and the group would
            // then fall apart into single steps.
            int members = 0;
            for (int n = pick(0, 3); n > 0; --n)
                if (d.key_count >= 1) {
                    f.ed.remove(f.ed.keys(), pick(1, d.key_count));
                    ++members;
                }
            if (d.window_count >= 1) {
                f.ed.remove(f.ed.windows(), pick(1, d.window_count));
                ++members;
            }
            f.ed.close_group(members);
            break;
        }
        default: {  // group call with chained modifies
            // The chain length has to equal the number of modifies that follow, so it shrinks with
            // a short list. With no keys the loop does nothing and nothing is recorded.
            const int n = d.key_count < 3 ? d.key_count : 3;
            for (int k = 1; k <= n; ++k) f.ed.modify(f.ed.keys(), k, random_record<KeyRecord>(), n);
            break;
        }
        }
    }
};

TEST(UndoStoreTest, RandomEditSequencesComeBackByteForByte) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Fixture f;
        RandomEditor r{f, std::mt19937(seed)};
        const std::string start = tables(*f.doc);
        // Holds the part of the document outside the edited tables. It is compared once at the
        // end, after all undos and redos, to show that none of them wrote there.
        const std::string others = undotest::everything_else(*f.doc);
        std::vector<std::string> states{start};
        std::size_t done = 0;  // states[done] is the document now; states behind it can be redone
        for (int n = 0; n < 150; ++n) {
            if (r.pick(0, 7) == 0 && done > 0) {
                // Go back a few units and maybe forward again; the next edit drops what is left to redo.
                for (int k = r.pick(1, 3); k > 0 && done > 0; --k) {
                    f.store.undo();
                    ASSERT_TRUE(tables(*f.doc) == states[--done]) << "interleaved undo to " << done;
                }
                for (int k = r.pick(0, 2); k > 0 && done + 1 < states.size(); --k) {
                    f.store.redo();
                    ASSERT_TRUE(tables(*f.doc) == states[++done]) << "interleaved redo to " << done;
                }
                continue;
            }
            // A unit may add several entries, for instance five for three keys, a window and the
            // compound step. The test therefore only asks whether the number changed and stores
            // one state per unit.
            const std::int32_t steps = f.store.undo_steps();
            r.one_unit();
            if (f.store.undo_steps() != steps) {
                // Drops the states that could still be redone, as the store does with its redo
                // side. With five states and done at 2, states 0 to 2 stay, the new one becomes
                // index 3 and done becomes 3.
                states.resize(done + 1);
                states.push_back(tables(*f.doc));
                ++done;
                EXPECT_EQ(f.store.redo_steps(), 0);
            } else {
                ASSERT_TRUE(tables(*f.doc) == states[done]);  // an edit that changed nothing
            }
        }
        // Unit by unit back to the start, then forward through everything that can be redone.
        const std::string edited = states.back();
        // The loop above may have ended after some undos, so the way down starts at done and not
        // at the last state. The way up then runs through every state, including those that were
        // waiting to be redone.
        for (std::size_t k = done; k > 0; --k) {
            f.store.undo();
            ASSERT_TRUE(tables(*f.doc) == states[k - 1]) << "undo to state " << k - 1;
        }
        EXPECT_EQ(f.store.undo_steps(), 0);
        for (std::size_t k = 1; k < states.size(); ++k) {
            f.store.redo();
            ASSERT_TRUE(tables(*f.doc) == states[k]) << "redo to state " << k;
        }
        EXPECT_EQ(f.store.redo_steps(), 0);
        // And once more all the way down and up.
        while (f.store.undo_steps() > 0) f.store.undo();
        EXPECT_TRUE(tables(*f.doc) == start);
        while (f.store.redo_steps() > 0) f.store.redo();
        EXPECT_TRUE(tables(*f.doc) == edited);
        EXPECT_TRUE(undotest::everything_else(*f.doc) == others);
    }
}

// ---- hostile histories ----

TEST(UndoStoreTest, EntriesOutsideTheirTablesArePoppedAndDoNothingElse) {
    Fixture f;
    AppData& d = *f.doc;
    struct Push {
        EditorPage kind;
        PendingChange code;
        std::int32_t index;
    };
    // The fixture has 8 keys, 3 windows and 6 commands. Moving command 6 needs a row 7, moving up
    // to row 1 needs a row 0, and adding 1 to 0x7FFFFFFF would overflow, so bounds must be checked
    // before any arithmetic on the index.
    const std::vector<Push> pushes = {
        {EditorPage::Key, PendingChange::Modify, 4096},      {EditorPage::Key, PendingChange::Modify, -1},
        {EditorPage::Win, PendingChange::Delete, -3},        {EditorPage::Win, PendingChange::Delete, 5},
        {EditorPage::Obj, PendingChange::Modify, 100},       {EditorPage::Com, PendingChange::Modify, 2000},
        {EditorPage::Act, PendingChange::Insert, 2},         {EditorPage::Act, PendingChange::Insert, 0},
        {EditorPage::Com, PendingChange::MoveDown, 6},       {EditorPage::Com, PendingChange::MoveUp, 1},
        {EditorPage::Key, PendingChange::MoveDown, 0x7FFFFFFF}, {EditorPage::Key, PendingChange::WindowReappend, 1},
        {EditorPage::Key, PendingChange::ObjectValueRecord, 1}, {EditorPage::Win, PendingChange::MoveUp, -0x7FFFFFFF},
        {EditorPage::Act, static_cast<PendingChange>(99), 1},
    };
    for (const Push& p : pushes) {
        // Setting the code by hand bypasses the editor helper, so index and kind reach the store
        // without ever having matched a real edit.
        d.pending_change = p.code;
        f.store.push_undo(p.kind, p.index, 0);
    }
    // An object value record whose set-up index lies outside the set-up table.
    d.current_setup = 1000;
    d.pending_change = PendingChange::ObjectValueRecord;
    f.store.push_undo(EditorPage::Obj, 1, 0);
    // "new" on an empty list.
    d.action_count = 0;
    d.pending_change = PendingChange::New;
    f.store.push_undo(EditorPage::Act, 1, 0);

    // Taken after the set-up index and the action count were spoiled, so the undos are measured
    // against that state and must not repair it.
    const std::string start = undotest::whole_tables(d);
    const std::string others = undotest::everything_else(d);
    const std::int32_t steps = f.store.undo_steps();
    // All 15 pushes and the 2 extra ones are accepted. An entry is checked against its table when
    // it is undone, not when it is recorded.
    EXPECT_EQ(steps, static_cast<std::int32_t>(pushes.size()) + 2);
    while (f.store.undo_steps() > 0) f.store.undo();
    EXPECT_TRUE(undotest::whole_tables(d) == start);
    EXPECT_TRUE(undotest::everything_else(d) == others);
    // An entry that could not be applied must not move to the redo side, where it would be offered
    // again.
    EXPECT_EQ(f.store.redo_steps(), 0);
    EXPECT_EQ(f.pages.pages.size(), static_cast<std::size_t>(steps));  // every popped step shows its page
}

TEST(UndoStoreTest, FullTablesAndBrokenCountsTakeNothingIn) {
    Fixture f;
    AppData& d = *f.doc;
    // A delete recorded, then the table filled behind the store's back: the undo cannot insert.
    for (int i = 9; i <= kMaxKeys; ++i) d.keys[i] = named<KeyRecord>("F", i);
    // The last row sits at index kMaxKeys itself, as rows start at 1. After the delete the count
    // is raised back to this limit by hand, so undoing the delete would need one row more than the
    // table has.
    d.key_count = kMaxKeys;
    f.ed.remove(f.ed.keys(), 5);
    d.key_count = kMaxKeys;
    // A window appended and undone, then the table filled: the redo cannot append.
    f.ed.append(f.ed.windows(), named<WindowRecord>("W4", 4));
    f.store.undo();  // the delete above stays on the undo side
    for (int i = 4; i <= kMaxWindows; ++i) d.windows[i] = named<WindowRecord>("F", i);
    d.window_count = kMaxWindows;
    const std::string start = undotest::whole_tables(d);
    const std::string others = undotest::everything_else(d);
    f.store.redo();
    EXPECT_TRUE(undotest::whole_tables(d) == start);
    f.store.undo();
    EXPECT_TRUE(undotest::whole_tables(d) == start);

    // Counts outside their tables: nothing is moved.
    Fixture g;
    AppData& e = *g.doc;
    g.ed.remove(g.ed.commands(), 2);
    g.ed.insert(g.ed.actions(), 1, named<ActionRecord>("AX", 3));
    g.ed.move_down(g.ed.keys(), 1);
    // The three edits were recorded while the counts were right. Now one count is just above its
    // limit, one is negative and one is 2 to the power of 30, so using any of them as a loop bound
    // would leave the table.
    e.command_count = kMaxCommands + 1;
    e.action_count = -1;
    e.key_count = 1 << 30;
    const std::string broken = undotest::whole_tables(e);
    const std::string broken_others = undotest::everything_else(e);
    while (g.store.undo_steps() > 0) g.store.undo();
    EXPECT_TRUE(undotest::whole_tables(e) == broken);
    EXPECT_TRUE(undotest::everything_else(e) == broken_others);
    // This looks at the first fixture again: its refused redo and undo must not have changed
    // anything outside the tables either.
    EXPECT_TRUE(undotest::everything_else(d) == others);
}

TEST(UndoStoreTest, ClearEmptiesBothSidesAsTheFileStoreExpects) {
    Fixture f;
    // Clearing goes through the base type, so the call has to reach the store's own lists. Two
    // deletes and one undo leave one entry on each side, so both have something to lose.
    UndoHistory& history = f.store;
    f.ed.remove(f.ed.keys(), 1);
    f.ed.remove(f.ed.keys(), 1);
    f.store.undo();
    history.clear();
    EXPECT_EQ(f.store.undo_steps(), 0);
    EXPECT_EQ(f.store.redo_steps(), 0);
    const std::string now = undotest::whole_tables(*f.doc);
    f.store.undo();
    f.store.redo();
    EXPECT_TRUE(undotest::whole_tables(*f.doc) == now);
}

}  // namespace
}  // namespace zov
