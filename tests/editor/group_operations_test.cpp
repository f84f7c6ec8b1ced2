// The group arithmetic on plain documents: measure and list rules, renumbering, the delete order with its
// undo unit, the copy text and its paste (identities, links, placement, full tables, overlong texts), and
// every group operation with one undo and one redo reverting and replaying the whole call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/Text.h"
#include "editor/ElementLists.h"
#include "editor/GroupOperations.h"
#include "undo_test_editor.h"

namespace zov {
namespace {

using undotest::tables;

struct Doc : GroupMemberRemover {
    std::unique_ptr<AppData> a = std::make_unique<AppData>();
    std::unique_ptr<AppData> c = std::make_unique<AppData>();  // the scratch document
    // Members are built in declaration order, and the store is built from *a, so it has to stay
    // below a.
    UndoStore undo{*a};
    SettingsRecord settings{wxString()};
    WindowRecord window_before{};
    KeyRecord key_before{};
    ObjectRecord object_before{};
    GroupValues values;

    // Returns the new window's number, which the tests use as its index. The caller must stay
    // within the table's size.
    std::int32_t window(std::int32_t group, std::int32_t x, std::int32_t y, std::int32_t w = 40, std::int32_t h = 20) {
        WindowRecord& r = a->windows[static_cast<std::size_t>(++a->window_count)];
        r = WindowRecord{};
        set_name(r.name, "W" + std::to_string(a->window_count));
        r.x = x, r.y = y, r.width = w, r.height = h, r.group = group, r.text_zoom = 8;
        // The colour depends on the number, 0x202020 for window 2, so records that land in the
        // wrong slot show up when tables are compared.
        r.field_colour = 0x101010u * static_cast<std::uint32_t>(a->window_count);
        return a->window_count;
    }
    // A code of 0 means "use the key's own number", so the third key gets identity 3. A key with
    // code 0 can't be made here; a test that needs one sets the field afterwards.
    std::int32_t key(std::int32_t group, std::int32_t x, std::int32_t y, std::uint32_t code = 0) {
        const std::int32_t n = ++a->key_count;
        KeyRecord& r = a->keys[static_cast<std::size_t>(n)];
        r = KeyRecord{};
        set_name(r.name, "K" + std::to_string(n));
        r.x = x, r.y = y, r.width = 40, r.height = 20, r.group = group;
        r.key_code = code != 0 ? code : static_cast<std::uint32_t>(n);
        r.text_zoom = 0xE00u | 12u;  // alternate font, bold, italic and zoom 12
        // Each of the two mode words has one bit inside the text mask 0x01522180 (0x80 here,
        // 0x00100000 below) and one outside it (0x2 and 0x4), so the mode test can see both halves
        // being kept or replaced.
        r.mode = 0x00000002u | 0x00000080u;
        r.alternate_mode = 0x00100004u;
        set_field_text(r.text, "key " + std::to_string(n));
        return n;
    }
    // The id comes from the caller, not from the number, because set-up records refer to their
    // object by this id.
    std::int32_t object(std::int32_t group, std::int32_t x, std::int32_t y, std::int32_t id) {
        const std::int32_t n = ++a->object_count;
        ObjectRecord& r = a->objects[static_cast<std::size_t>(n)];
        r = ObjectRecord{};
        set_name(r.name, "O" + std::to_string(n));
        r.x = x, r.y = y, r.width = 60, r.height = 50, r.group = group, r.kind = 7, r.object_id = id;
        return n;
    }
    KeyRecord& k(std::int32_t i) { return a->keys[static_cast<std::size_t>(i)]; }
    WindowRecord& w(std::int32_t i) { return a->windows[static_cast<std::size_t>(i)]; }
    ObjectRecord& o(std::int32_t i) { return a->objects[static_cast<std::size_t>(i)]; }

    // The element pages' delete worker on each kind.
    void remove_current_window() override { WindowList(*a, undo, settings, window_before).remove(); }
    // A new list is built for each delete, so nothing is carried from one member to the next in
    // the list itself; what lasts is in the document, the store and the before-record.
    void remove_current_object() override { ObjectList(*a, undo, settings, object_before).remove(); }
    void remove_current_key() override { KeyList(*a, undo, settings, key_before).remove(); }

    // Runs an operation with recording on; a null store in its place applies the change without
    // steps. The result counts the member steps but not the compound step: a move of three members
    // returns 3 and leaves 4 steps in the store.
    std::int32_t op(GroupOperation code, std::int32_t arg_a = 0, std::int32_t arg_b = 0) {
        return apply_group_operation(*a, &undo, values, static_cast<std::int32_t>(code), arg_a, arg_b);
    }
    // Measured afresh on each call, since an insert or a renumbering can change it. It is the
    // highest group number in use plus one over the whole document, whichever group is being
    // measured.
    std::int32_t next_free() const { return measure_group(*a, a->current_group).next_free; }
};

// Gives the first two characters of each line, which name the record kind. A closing line end adds
// no empty entry, because pos then equals the size and the loop stops.
std::vector<std::string> prefixes(const std::string& text) {
    std::vector<std::string> p;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = text.find('\n', pos);
        p.push_back(text.substr(pos, 2));
        // Without this stop, npos + 1 would wrap to 0 and the loop would start again at the first
        // line for ever.
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return p;
}

// ---- measure, rules, renumbering ----

TEST(GroupMeasureTest, MembersBoundsAndNextFree) {
    Doc d;
    d.window(0, 0, 0, 640, 480);
    d.key(0, 10, 10);
    d.key(0, 30, 40);
    EXPECT_EQ(measure_group(*d.a, 0).next_free, 1) << "all in group 0";
    const GroupMeasure empty = measure_group(*d.a, 1);
    EXPECT_EQ(empty.members, 0);
    // With no members, the top left stays at the size of window 1 and the right and bottom edges
    // come out at 0, so the width is 0 - 640. Such a box is no usable size; check members first.
    EXPECT_EQ(empty.bounds, (ElementBox{640, 480, -640, -480}));

    d.key(3, 100, 50);            // 40 x 20
    d.object(3, 20, 200, 7);      // 60 x 50
    d.window(5, 300, 10, 10, 10);
    d.a->current_group = 3;
    // Also stores the result in the document, as group_not_empty and group_frame. The key covers x
    // 100 to 140 and y 50 to 70, the object x 20 to 80 and y 200 to 250; together that is 120 x
    // 200 from (20, 50). The window in group 5 makes 6 the next free number.
    const GroupMeasure g = measure_and_mark_group(*d.a, 3);
    EXPECT_EQ(g.members, 2);
    EXPECT_EQ(g.next_free, 6);
    EXPECT_EQ(g.bounds, (ElementBox{20, 50, 120, 200}));
    EXPECT_TRUE(d.a->group_not_empty);
    EXPECT_EQ(box_of(d.a->group_frame), g.bounds);
    // Group 4 lies below the next free number but has no members, so marking it must clear the
    // flag left by group 3.
    measure_and_mark_group(*d.a, 4);
    EXPECT_FALSE(d.a->group_not_empty);
}

TEST(GroupMeasureTest, ListButtonsAtTheLimits) {
    struct Case {
        std::int32_t group;
        bool low;   // first, grp -, move group down
        bool high;  // last, grp +, move group up
    };
    // The low side is off at 0 and below, the high side at 50 and above. The values outside the
    // range, 51 and -3, still leave the buttons that lead back into it.
    for (const Case c : {Case{0, false, true}, Case{1, true, true}, Case{49, true, true}, Case{50, true, false},
                         Case{51, true, false}, Case{-3, false, true}}) {
        const GroupButtons b = group_buttons(c.group, 0, 2);
        // The "and" line and the "or" line together pin all three buttons: if both equal the
        // expected value, no single button can differ from it.
        EXPECT_EQ(b.first && b.previous && b.move_down, c.low) << c.group;
        EXPECT_EQ(b.first || b.previous || b.move_down, c.low) << c.group;
        EXPECT_EQ(b.last && b.next && b.move_up, c.high) << c.group;
        EXPECT_EQ(b.last || b.next || b.move_up, c.high) << c.group;
        // The last two arguments were 0 undo steps and 2 redo steps, so only redo is on.
        EXPECT_FALSE(b.undo);
        EXPECT_TRUE(b.redo);
    }
}

TEST(GroupMeasureTest, MovingAGroupDownExchangesNumbersEverywhereAndRecordsNothing) {
    Doc d;
    d.window(2, 0, 0);
    d.window(3, 0, 0);
    d.key(3, 0, 0);
    d.key(2, 0, 0);
    d.object(3, 0, 0, 1);
    d.object(1, 0, 0, 2);
    d.a->current_group = 3;
    // Groups 3 and 2 swap numbers in all three tables, and the current group follows its members
    // to 2. The object in group 1 takes no part.
    ASSERT_TRUE(move_group_down(*d.a));
    EXPECT_EQ(d.a->current_group, 2);
    EXPECT_EQ((std::vector<int>{d.w(1).group, d.w(2).group, d.k(1).group, d.k(2).group, d.o(1).group, d.o(2).group}),
              (std::vector<int>{3, 2, 2, 3, 2, 1}));
    EXPECT_EQ(d.undo.undo_steps(), 0);

    // Up is refused on the highest group, down on group 0.
    d.a->current_group = 3;
    // The next free number is 4 here, so group 3 is the highest and has no neighbour above to swap
    // with.
    EXPECT_FALSE(move_group_up(*d.a, d.next_free()));
    d.a->current_group = 0;
    EXPECT_FALSE(move_group_down(*d.a));
    d.a->current_group = 1;
    // Groups 1 and 2 swap: object 2 goes from 1 to 2, and window 2, which the first move had put
    // in group 2, goes to 1.
    ASSERT_TRUE(move_group_up(*d.a, d.next_free()));
    EXPECT_EQ(d.o(2).group, 2);
    EXPECT_EQ(d.w(2).group, 1);
    EXPECT_EQ(d.a->current_group, 2);
}

// ---- delete ----

TEST(GroupDeleteTest, OneUndoRestoresEveryMemberAndOneRedoDeletesThemAgain) {
    Doc d;
    d.window(0, 0, 0, 640, 480);
    d.window(4, 10, 10);
    d.window(4, 20, 10);
    d.key(4, 0, 0);
    d.key(0, 50, 50);
    d.key(4, 0, 0);
    d.key(4, 0, 0);
    d.object(1, 0, 0, 9);
    d.a->current_group = 4;
    const std::string before = tables(*d.a);

    // The members are windows 2 and 3 and keys 1, 3 and 4. Key 2 sits between them and moves to
    // slot 1, so an undo has to put records back in their old slots and not just add them at the
    // end. The next free number is measured before the delete.
    EXPECT_EQ(delete_group(*d.a, &d.undo, d, d.next_free()), 5);
    const std::string after = tables(*d.a);
    EXPECT_EQ(d.a->window_count, 1);
    EXPECT_EQ(d.a->key_count, 1);
    EXPECT_EQ(d.a->object_count, 1);
    EXPECT_EQ(d.undo.undo_steps(), 6) << "five deletes and the compound step";
    EXPECT_EQ(d.a->current_group, 4) << "no higher group";

    // Several rounds show that undo and redo rebuild each other's steps exactly; a step spoilt
    // while being replayed would only show in a later round.
    for (int round = 0; round < 3; ++round) {
        // A single call takes back the compound step and the five deletes below it, so the store
        // is empty afterwards.
        d.undo.undo();
        EXPECT_EQ(tables(*d.a), before) << round;
        EXPECT_EQ(d.undo.undo_steps(), 0);
        d.undo.redo();
        EXPECT_EQ(tables(*d.a), after) << round;
        EXPECT_EQ(d.undo.redo_steps(), 0);
    }
}

TEST(GroupDeleteTest, AnEmptyGroupRecordsOnlyTheCompoundStepAndMovesOn) {
    Doc d;
    d.key(1, 0, 0);
    d.key(3, 0, 0);
    d.a->current_group = 2;
    const std::string before = tables(*d.a);
    // The result counts deleted members, so it is 0 although a step is recorded; undoing that step
    // changes nothing in the tables.
    EXPECT_EQ(delete_group(*d.a, &d.undo, d, d.next_free()), 0);
    EXPECT_EQ(tables(*d.a), before);
    EXPECT_EQ(d.undo.undo_steps(), 1);
    // The current group moves up to 3 because that number is still below the next free one, 4.
    EXPECT_EQ(d.a->current_group, 3);
    d.undo.undo();
    EXPECT_EQ(tables(*d.a), before);
}

// ---- copy ----

struct CopyFixture : ::testing::Test {
    // Object 2 (id 6) and key 2 (identity 2) are the group to copy. Object 1 and key 1 in group 0
    // have links of their own, so a copy that ignores the owner would pick up too much.
    Doc d;
    void SetUp() override {
        d.window(0, 0, 0, 640, 480);
        d.object(0, 0, 0, 5);
        d.object(2, 100, 120, 6);
        d.key(0, 0, 0, 0x00040001);
        // The identity is the low 18 bits: 0x00C40002 & 0x3FFFF is 2, and the upper 0x00C40000 are
        // flags.
        d.key(2, 200, 140, 0x00C40002);  // flags above the 18 identity bits
        for (std::int32_t s : {0, 3}) {  // the object's two set-up records around one of another owner
            d.a->setups[static_cast<std::size_t>(s)].owner_id = 6;
            d.a->setups[static_cast<std::size_t>(s)].values[0] = 100 + s;
        }
        d.a->setups[1].owner_id = 5;
        // This is the index of the last set-up in use, not a number of records: set-ups start at
        // slot 0, unlike windows, keys and objects, so slots 0 to 3 are in range.
        d.a->setup_count = 3;
        command(0x00040002, "for the key");       // other upper bits, same identity
        command(0x00000001, "of the other key");
        command(0, "at start");
        d.a->action_count = 2;
        d.a->actions[1].key_code = 1;
        d.a->actions[2].key_code = 2;
        d.a->actions[2].variable1 = 77;
        d.a->current_group = 2;
    }
    // Adds at the next slot after 0, so the three commands of SetUp become numbers 1 to 3 and the
    // one for key 2 is number 1.
    void command(std::uint32_t key_code, const std::string& text) {
        CommandRecord& c = d.a->commands[static_cast<std::size_t>(++d.a->command_count)];
        c.key_code = key_code;
        c.code_word = CommandKind::SYSTEM | CommandTrigger::ON_PRESS | 4u;
        set_field_text(c.text, text);
    }
};

TEST_F(CopyFixture, LinesInTheirOrderEachEndingInALineEnd) {
    const std::string text = group_copy_text(*d.a);
    // The order is the object, its two set-ups, the key, then the key's command and action. Linked
    // records come after their owner.
    EXPECT_EQ(prefixes(text), (std::vector<std::string>{"o:", "i:", "i:", "k:", "c:", "a:"}));
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find("for the key"), std::string::npos);
    EXPECT_EQ(text.find("of the other key"), std::string::npos);

    // A window of the group comes first.
    d.window(2, 5, 5);
    EXPECT_EQ(prefixes(group_copy_text(*d.a)).front(), "w:");
}

TEST_F(CopyFixture, IdZeroCollectsNoSetUpsAndIdentityZeroNoCommands) {
    d.o(2).object_id = 0;
    d.k(2).key_code = 0x00C00000;  // identity 0: the start, end and loop commands are no key's
    // Cleared slots have owner 0, which equals the object's id of 0. They must still not be
    // copied, or a group would carry unused slots along as set-ups.
    for (std::int32_t s = 4; s <= 9; ++s) d.a->setups[static_cast<std::size_t>(s)] = DiagramSetupRecord{};
    d.a->setup_count = 9;
    EXPECT_EQ(prefixes(group_copy_text(*d.a)), (std::vector<std::string>{"o:", "k:"}));
}

// ---- paste ----

// Parses the text into the scratch document and pastes it as the next free group.
PasteCounts paste(Doc& d, const std::string& text, bool centred, EditPoint right_click, bool keep = false,
                  std::int32_t client_w = 640, std::int32_t client_h = 480) {
    // Parsing writes to the scratch document only; the target is changed by the last call alone.
    // That call takes the next free group, measured before anything is inserted.
    parse_group_text(*d.c, text);
    const ElementBox box = pasted_bounds(*d.c, *d.a);
    const EditPoint origin = paste_origin(box, centred, client_w, client_h, right_click);
    return paste_scratch_group(*d.a, *d.c, &d.undo, d.next_free(), keep, origin, box);
}

TEST_F(CopyFixture, PasteGivesFreshIdentitiesAndLinksThem) {
    const std::string text = group_copy_text(*d.a);
    const std::int32_t free = d.next_free();
    ASSERT_EQ(free, 3);
    const PasteCounts n = paste(d, text, false, {300, 200});
    // The 2 at the end is the set-ups; no windows were copied, and the object, key, command and
    // action count 1 each.
    EXPECT_EQ(n, (PasteCounts{0, 1, 1, 1, 1, 2}));
    EXPECT_EQ(d.a->current_group, 3) << "the former next free number";

    const ObjectRecord& obj = d.o(3);
    // The ids in use are 5 and 6. Keeping 6 would give the set-ups two possible owners.
    EXPECT_EQ(obj.object_id, 7) << "largest id + 1";
    EXPECT_EQ(obj.group, 3);
    EXPECT_EQ(d.a->setup_count, 5);
    // The last index was 3, so the copies go to slots 4 and 5 and name the new id. Their values
    // 100 and 103 show that both came over in order.
    EXPECT_EQ(d.a->setups[4].owner_id, 7);
    EXPECT_EQ(d.a->setups[5].owner_id, 7);
    EXPECT_EQ(d.a->setups[4].values[0], 100);
    EXPECT_EQ(d.a->setups[5].values[0], 103);

    const KeyRecord& key = d.k(3);
    EXPECT_EQ(key.key_code, 0x00C40003u) << "upper 14 bits kept, identity the largest + 1";
    // The command takes the new identity but keeps its own upper bits, 0x00040000, which differ
    // from the key's 0x00C40000.
    EXPECT_EQ(d.a->commands[4].key_code, 0x00040003u);
    EXPECT_EQ(field_text(d.a->commands[4].text), "for the key");
    EXPECT_EQ(d.a->actions[3].key_code, 3u);
    EXPECT_EQ(d.a->actions[3].variable1, 77);

    // At the right-click point: the box's top left (100, 120) goes to (300, 200).
    EXPECT_EQ(obj.x, 300);
    EXPECT_EQ(obj.y, 200);
    // The whole box moves by (200, 80), so the key goes from (200, 140) to (400, 220) and keeps
    // its distance to the object.
    EXPECT_EQ(key.x, 400);
    EXPECT_EQ(key.y, 220);

    // Copying the pasted group gives the first text but for group, ids, identities, codes and positions.
    std::string again = group_copy_text(*d.a);
    // One Doc holds both parses: the text of the pasted group in the scratch document, the first
    // text in the main one.
    Doc back;
    parse_group_text(*back.c, again);
    parse_group_text(*back.a, text);
    // Both records are taken by value, so group and position can be levelled without touching the
    // originals. The rest is compared byte by byte, so a field added later is covered too.
    const auto same_but_links = [](auto x, auto y) {
        y.group = x.group;
        y.x = x.x;
        y.y = x.y;
        return std::memcmp(&x, &y, sizeof x) == 0;
    };
    // Parsed records start at slot 0, while the document's own tables are filled from 1. Reading
    // slot 1 here would miss the record.
    ObjectRecord o2 = back.c->objects[0];
    o2.object_id = back.a->objects[0].object_id;
    EXPECT_TRUE(same_but_links(back.a->objects[0], o2));
    KeyRecord k2 = back.c->keys[0];
    k2.key_code = back.a->keys[0].key_code;
    EXPECT_TRUE(same_but_links(back.a->keys[0], k2));
    CommandRecord c2 = back.c->commands[0];
    c2.key_code = back.a->commands[0].key_code;
    EXPECT_EQ(std::memcmp(&c2, &back.a->commands[0], sizeof c2), 0);
    for (int s = 0; s < 2; ++s) {
        DiagramSetupRecord s2 = back.c->setups[static_cast<std::size_t>(s)];
        s2.owner_id = back.a->setups[static_cast<std::size_t>(s)].owner_id;
        EXPECT_EQ(std::memcmp(&s2, &back.a->setups[static_cast<std::size_t>(s)], sizeof s2), 0);
    }
}

TEST_F(CopyFixture, PasteRecordsOneInsertPerElementAndUndoTakesThemBack) {
    const std::string before = tables(*d.a);
    const std::string text = group_copy_text(*d.a);
    paste(d, text, false, {0, 0});
    EXPECT_EQ(d.undo.undo_steps(), 4) << "object, key, command, action; no compound step";
    // Since no compound step ties the inserts together, each needs its own undo.
    for (int i = 0; i < 4; ++i) d.undo.undo();
    d.a->setup_count = 3;  // set-up records are not recorded
    // Undo leaves the two pasted set-ups where they are, so slots 4 and 5 are cleared by hand
    // before the tables are compared.
    d.a->setups[4] = d.a->setups[5] = DiagramSetupRecord{};
    EXPECT_EQ(tables(*d.a), before);
}

TEST_F(CopyFixture, PlacementCentredAtThePointOrKept) {
    // Centring halves the space left over: (640 - 140) / 2 = 250 and (480 - 50) / 2 = 215. With a
    // client width of 100 the result would be -20, which is held at 0 so the group starts inside
    // the window.
    struct Case {
        bool centred;
        bool keep;
        std::int32_t client_w;
        EditPoint want;  // where the pasted object (the box's top left) lands
    };
    // The box: object at (100, 120) 60 x 50 and key at (200, 140) 40 x 20: 140 x 50.
    for (const Case c : {Case{true, false, 640, {250, 215}}, Case{true, false, 100, {0, 215}},
                         Case{false, false, 640, {33, 44}}, Case{false, true, 640, {100, 120}}}) {
        // A new document for each case makes the pasted object and key number 1 in their tables.
        Doc fresh;
        fresh.window(0, 0, 0, 640, 480);
        const std::string text = group_copy_text(*d.a);
        // The click point is passed in all cases; centring and keeping both have to ignore it.
        paste(fresh, text, c.centred, {33, 44}, c.keep, c.client_w, 480);
        EXPECT_EQ(fresh.o(1).x, c.want.x) << c.centred << c.keep << c.client_w;
        EXPECT_EQ(fresh.o(1).y, c.want.y) << c.centred << c.keep << c.client_w;
        EXPECT_EQ(fresh.k(1).x - fresh.o(1).x, 100);
    }
}

TEST(GroupPasteTest, LinesInAnyOrderAndALastLineWithoutLineEnd) {
    Doc src;
    src.key(1, 10, 10, 0x00000011);
    src.a->current_group = 1;
    std::string text = group_copy_text(*src.a);
    text.pop_back();  // no line end after the last line
    // A line with an unknown prefix is skipped and doesn't end the parse, so the key after it is
    // still read.
    text = "x: not a record\n" + text;
    Doc d;
    const PasteCounts n = paste(d, text, false, {5, 5});
    EXPECT_EQ(n.keys, 1);
    EXPECT_EQ(field_text(d.k(1).text), "key 1");
    // Even in an empty document the next free group is 1, since group 0 is not offered for a
    // paste.
    EXPECT_EQ(d.a->current_group, 1);
}

TEST(GroupPasteTest, OverlongTextsStopAtTheScratchTables) {
    Doc src;
    src.window(1, 1, 1);
    src.object(1, 2, 2, 3);
    src.a->setups[0].owner_id = 3;
    // One set-up is in use although this is 0, because it holds the last index.
    src.a->setup_count = 0;
    src.a->current_group = 1;
    const std::string text = group_copy_text(*src.a);
    // The text has three lines: window, object, set-up. They are cut apart here so each can be
    // repeated on its own.
    const std::string w = text.substr(0, text.find('\n') + 1);
    const std::size_t o_end = text.find('\n', w.size()) + 1;
    const std::string o = text.substr(w.size(), o_end - w.size());
    const std::string i = text.substr(o_end);
    std::string big;
    for (int n = 0; n < 150; ++n) big += w;
    // The object comes after more windows than the scratch table holds; it must still be read, so
    // a full table drops further lines of its kind only.
    big += o;
    for (int n = 0; n < 1200; ++n) big += i;

    Doc d;
    d.a->setup_count = 990;  // nine slots left
    const PasteCounts n = paste(d, big, false, {0, 0});
    // The scratch document fills its slots from 0, and the target then takes only as many as its
    // own limit allows, so the two limits are checked apart.
    EXPECT_EQ(d.c->window_count, kWindowSlots);
    EXPECT_EQ(d.c->setup_count, kSetupSlots);
    EXPECT_EQ(n.windows, kMaxWindows);
    EXPECT_EQ(n.objects, 1);
    // The set-ups stop at the target's last index: from 990 there is room for 991 to 999, whatever
    // the scratch table still holds.
    EXPECT_EQ(n.setups, 9);
    EXPECT_EQ(d.a->setup_count, kMaxSetupIndex);
}

TEST(GroupPasteTest, AtFullTablesNothingMoreIsAddedAndCommandsOfADroppedKeyAreDropped) {
    Doc src;
    src.key(1, 0, 0, 0x00000005);
    src.a->commands[1].key_code = 5;
    src.a->command_count = 1;
    src.a->current_group = 1;
    const std::string text = group_copy_text(*src.a);

    Doc d;
    // Fills the key table with identities 1 up to the limit, so identity 5 of the copied key is
    // already taken by another key.
    for (std::int32_t i = 1; i <= kMaxKeys; ++i) d.key(0, 0, 0, static_cast<std::uint32_t>(i));
    const PasteCounts n = paste(d, text, false, {0, 0});
    EXPECT_EQ(n, PasteCounts{});
    // Without its key, the command would have no owner, or would end up with the existing key of
    // identity 5.
    EXPECT_EQ(d.a->command_count, 0);

    // The largest identity taken: the fresh one is still within the 18 bits.
    Doc e;
    e.key(0, 0, 0, 0x3FFFF);
    paste(e, text, false, {0, 0});
    // 0x3FFFF + 1 would spill into bit 18, and its low 18 bits would be 0, which stands for "no
    // key". The search therefore goes on to 1, the lowest free identity.
    EXPECT_EQ(e.k(2).key_code & 0x3FFFFu, 1u);
    EXPECT_EQ(e.a->commands[1].key_code, 1u);
}

// ---- the operations ----

TEST(GroupOperationTest, MoveByARasterOfZeroStillRecordsOneStepPerMember) {
    Doc d;
    d.window(1, 10, 10);
    d.key(1, 20, 20);
    d.object(1, 30, 30, 1);
    d.key(0, 0, 0);
    d.a->current_group = 1;
    d.a->raster_size = 0;
    const std::string before = tables(*d.a);
    // The three members count although nothing moves; with the compound step that makes four.
    EXPECT_EQ(d.op(GroupOperation::Move, d.a->raster_size, 0), 3);
    EXPECT_EQ(tables(*d.a), before);
    EXPECT_EQ(d.undo.undo_steps(), 4);
}

TEST(GroupOperationTest, AlignXToTheFirstKeyAndUndoRestoresOnlyTheOthers) {
    Doc d;
    for (std::int32_t x : {10, 30, 50}) d.key(1, x, 5);
    d.key(0, 70, 5);
    d.a->current_group = 1;
    // The first member only gives the value, so it gets no step: two of three keys are counted,
    // and the key in group 0 stays at 70.
    EXPECT_EQ(d.op(GroupOperation::AlignX), 2);
    EXPECT_EQ((std::vector<int>{d.k(1).x, d.k(2).x, d.k(3).x, d.k(4).x}), (std::vector<int>{10, 10, 10, 70}));
    d.undo.undo();
    EXPECT_EQ((std::vector<int>{d.k(1).x, d.k(2).x, d.k(3).x, d.k(4).x}), (std::vector<int>{10, 30, 50, 70}));
    EXPECT_EQ(d.undo.undo_steps(), 0);
}

TEST(GroupOperationTest, AlignsEachKindToItsOwnFirst) {
    Doc d;
    d.window(1, 10, 0);
    d.key(1, 30, 0);
    d.window(1, 20, 0);
    d.key(1, 40, 0);
    d.a->current_group = 1;
    // Each kind has its own reference, so one window and one key are changed. A shared reference
    // would have put key 2 at 10.
    EXPECT_EQ(d.op(GroupOperation::AlignX), 2);
    EXPECT_EQ(d.w(2).x, 10);
    EXPECT_EQ(d.k(2).x, 30);
}

TEST(GroupOperationTest, SortExamples) {
    Doc d;
    for (int i = 0; i < 5; ++i) d.key(1, 10 + 7 * i, 10 + 3 * i);  // keys anywhere, 40 x 20
    for (int i = 0; i < 5; ++i) d.window(1, 10 + 60 * i, 10);
    d.a->current_group = 1;
    d.values.sort_x_offset = 5;
    d.values.sort_y_offset = 5;
    d.values.sort_count = 2;
    // Ten members less the first key and the first window, which stay in place as the starting
    // points.
    EXPECT_EQ(d.op(GroupOperation::SortHorizontal), 8) << "members less one per kind";
    std::vector<EditPoint> keys, windows;
    for (int i = 1; i <= 5; ++i) keys.push_back({d.k(i).x, d.k(i).y});
    for (int i = 1; i <= 5; ++i) windows.push_back({d.w(i).x, d.w(i).y});
    // Two keys per row: across by width plus offset, 40 + 5, down by height plus offset, 20 + 5.
    // The keys' old positions after the first don't matter.
    EXPECT_EQ(keys, (std::vector<EditPoint>{{10, 10}, {55, 10}, {10, 35}, {55, 35}, {10, 60}}));
    // With the same count of 2, windows fill a line with three before the next begins, so the two
    // kinds must not share one line rule.
    EXPECT_EQ(windows, (std::vector<EditPoint>{{10, 10}, {55, 10}, {100, 10}, {10, 35}, {55, 35}}));
}

TEST(GroupOperationTest, SortMembersLinesAcrossAndDown) {
    // Apart from the first, the boxes lie at (0, 0), so the expected positions come from the first
    // box, the sizes, the offsets and the count.
    const std::vector<ElementBox> five(5, ElementBox{0, 0, 40, 20});
    std::vector<ElementBox> m = five;
    m[0] = {10, 10, 40, 20};
    struct Case {
        bool keys;
        bool across;
        std::int32_t count;
        std::vector<EditPoint> want;
    };
    const Case cases[] = {
        // Columns of keys: two per column, the column's x for all, next column one width + x gap on.
        {true, false, 2, {{10, 10}, {10, 35}, {55, 10}, {55, 35}, {100, 10}}},
        // A count of 1 or less: one key per row.
        {true, true, 0, {{10, 10}, {10, 35}, {10, 60}, {10, 85}, {10, 110}}},
        // Windows with a negative count: one per line, each keeping its own x shifted by the line offset.
        {false, false, -1, {{10, 10}, {45, 10}, {90, 10}, {135, 10}, {180, 10}}},
    };
    for (const Case& c : cases) {
        const std::vector<ElementBox> out = sort_members(m, c.keys, c.across, 5, 5, c.count);
        std::vector<EditPoint> got;
        for (const ElementBox& b : out) got.push_back({b.x, b.y});
        EXPECT_EQ(got, c.want) << c.keys << c.across << c.count;
    }
}

TEST(GroupOperationTest, TextZoomStepsTheKeysZoomOnly) {
    Doc d;
    d.window(1, 0, 0);
    d.key(1, 0, 0);
    d.key(1, 0, 0);
    d.k(2).text_zoom = 0xE00u | 511u;
    d.a->current_group = 1;
    const WindowRecord window = d.w(1);
    // The key already at 511 is counted too, so the result is the number of keys handled, not of
    // values changed.
    EXPECT_EQ(d.op(GroupOperation::TextZoomUp), 2);
    // The window has a text zoom of 8 as well; the byte comparison shows that this operation
    // leaves it alone.
    EXPECT_EQ(std::memcmp(&window, &d.w(1), sizeof window), 0);
    EXPECT_EQ(d.k(1).text_zoom, 0xE00u | 13u);
    // Chosen on purpose: a stepped text size is held at 511, never wrapped round in its nine bits.
    EXPECT_EQ(d.k(2).text_zoom, 0xE00u | 511u) << "held at 511, bits 9 to 11 kept";
    d.k(1).text_zoom = 0x200u;
    d.op(GroupOperation::TextZoomDown);
    EXPECT_EQ(d.k(1).text_zoom, 0x200u) << "held at 0";

    struct Case {
        std::uint32_t word;
        int step;
        std::uint32_t want;
    };
    // The zoom is in the low nine bits. Plain arithmetic would turn 0x1FF into 0x200 and set bit
    // 9, and 0xFFFFF000 - 1 would borrow from the upper bits; both are held instead.
    for (const Case c : {Case{8, 1, 9}, Case{8, -1, 7}, Case{0x1FF, 1, 0x1FF}, Case{0xFFFFF000u, -1, 0xFFFFF000u},
                         Case{0x00000E01u, -1, 0x00000E00u}})
        EXPECT_EQ(step_text_zoom(c.word, c.step), c.want) << std::hex << c.word;
}

TEST(GroupOperationTest, KeyModeKeepsTheTextKindAndTextModeEverythingElse) {
    Doc d;
    d.key(1, 0, 0);
    d.key(1, 0, 0);
    d.k(2).mode = 0xFFFFFFFFu;
    d.a->current_group = 1;
    const std::uint32_t old1 = d.k(1).mode;
    d.values.mode_word = 0x12345678u;
    EXPECT_EQ(d.op(GroupOperation::KeyMode), 2);
    // The two masks are exact complements, so each bit is either kept or replaced. Key 1 had 0x82:
    // 0x80 is kept, 0x2 comes from the new word, and the result is 0x122456F8.
    EXPECT_EQ(d.k(1).mode & 0x01522180u, old1 & 0x01522180u);
    EXPECT_EQ(d.k(1).mode & 0xFEADDE7Fu, 0x12345678u & 0xFEADDE7Fu);
    EXPECT_EQ(d.k(2).mode, 0x01522180u | (0x12345678u & 0xFEADDE7Fu));

    const std::uint32_t keep = d.k(1).alternate_mode;
    d.values.text_mode_word = 0xFFFFFFFFu;
    set_field_text(d.values.text, "group text");
    EXPECT_EQ(d.op(GroupOperation::KeyAltText), 2);
    // The other way round: only the text bits are taken from the all-ones word. The old 0x00100004
    // keeps its 4 and becomes 0x01522184.
    EXPECT_EQ(d.k(1).alternate_mode, (keep & 0xFEADDE7Fu) | 0x01522180u);
    EXPECT_EQ(field_text(d.k(1).alternate_text), "group text");
    EXPECT_EQ(field_text(d.k(1).text), "key 1");
}

TEST(GroupOperationTest, EveryCodeUndoesAndRedoesAsOneUnitAgainAndAgain) {
    // Runs over the whole range of codes, so a newly added operation is tested here without
    // further work, provided the set-up below lets it change something.
    for (std::int32_t code = 0; code < kGroupOperationCount; ++code) {
        Doc d;
        d.window(0, 0, 0, 640, 480);
        d.window(1, 15, 25, 50, 30);
        d.key(1, 100, 40);
        d.object(1, 300, 200, 4);
        d.key(2, 5, 5);
        d.window(1, 35, 45, 20, 10);
        d.key(1, 130, 80);
        d.key(1, 160, 90);
        d.object(1, 20, 300, 5);
        d.a->current_group = 1;
        // Filled in the order in which GroupValues declares its fields, so reordering them there
        // changes what each number sets.
        d.values = {0, 4, 3, 2, 0x00336699u, 0x00AA5501u, 0x00020080u, {}};
        set_field_text(d.values.text, "t");
        // An earlier edit that no undo of the call may reach.
        d.a->key_before = d.k(4);
        // The before-record and the pending change must be set before push_undo, and the edit
        // comes after it, so that the step holds the old state.
        d.a->pending_change = PendingChange::Modify;
        d.undo.push_undo(EditorPage::Key, 4, 0);
        d.k(4).x = 99;

        const std::string before = tables(*d.a);
        const std::int32_t steps = d.op(static_cast<GroupOperation>(code), 7, -3);
        ASSERT_GT(steps, 0) << code;
        const std::string after = tables(*d.a);
        EXPECT_NE(after, before) << code;
        // The earlier edit, the member steps and the compound step.
        EXPECT_EQ(d.undo.undo_steps(), 1 + steps + 1) << code;
        for (int round = 0; round < 3; ++round) {
            d.undo.undo();
            ASSERT_EQ(tables(*d.a), before) << code << " round " << round;
            EXPECT_EQ(d.k(4).x, 99);
            d.undo.redo();
            ASSERT_EQ(tables(*d.a), after) << code << " round " << round;
        }
    }
}

TEST(GroupOperationTest, NothingRecordedForAnEmptyGroupAnUnknownCodeOrAGroupWithoutKeys) {
    Doc d;
    d.window(1, 0, 0);
    d.a->current_group = 1;
    // -1 and 18 are no operations; the other four find nothing to do in a group whose only member
    // is a window.
    for (std::int32_t code : {-1, 18, 8, 12, 14, 16}) EXPECT_EQ(d.op(static_cast<GroupOperation>(code)), 0) << code;
    d.a->current_group = 2;
    // Not even a compound step is recorded, unlike delete_group on an empty group, which records
    // one.
    EXPECT_EQ(d.op(GroupOperation::Move, 1, 1), 0);
    EXPECT_EQ(d.undo.undo_steps(), 0);
}

TEST(GroupOperationTest, AFullStoreKeepsTheCallAwayFromEarlierEdits) {
    Doc d;
    d.key(0, 0, 0);
    for (std::int32_t i = 0; i < 5; ++i) d.key(1, 10 * i, 0);
    d.a->current_group = 1;
    // Earlier edits fill the store but for two steps.
    for (std::int32_t n = 0; n < kUndoDepth - 2; ++n) {
        d.a->key_before = d.k(1);
        d.a->pending_change = PendingChange::Modify;
        d.undo.push_undo(EditorPage::Key, 1, 0);
        d.k(1).x = n + 1;
    }
    const std::int32_t earlier = d.k(1).x;
    // Five members are moved, but the result counts only the steps that were stored.
    EXPECT_EQ(d.op(GroupOperation::Move, 1, 0), 2) << "only two steps fitted";
    EXPECT_EQ(d.undo.undo_steps(), kUndoDepth);
    // There was no room for a compound step, so the two stored steps are undone one by one. A
    // third undo would reach the earlier edits.
    d.undo.undo();
    d.undo.undo();
    EXPECT_EQ(d.k(1).x, earlier) << "the call's undo stops at its own steps";
    EXPECT_EQ(d.k(2).x, 0);
    EXPECT_EQ(d.k(3).x, 10);
    // Key 4 started at 20 and was moved by 1; its step no longer fitted.
    EXPECT_EQ(d.k(4).x, 21) << "not recorded: stays moved";
}

TEST(GroupOperationTest, ColourPreviewedThenCancelledOrAccepted) {
    Doc d;
    d.window(1, 0, 0);
    d.key(1, 0, 0);
    d.object(1, 0, 0, 1);
    d.key(0, 0, 0);
    d.a->current_group = 1;
    const std::string before = tables(*d.a);

    // The dialog: members saved, previews without steps, then Cancel.
    save_group_members(*d.a, *d.c);
    for (std::uint32_t c : {0x0000FFu, 0x00FF00u}) {
        d.values.colour = c;
        // The null store applies the colour without recording, so trying out colours leaves no
        // trace in the undo list.
        apply_group_operation(*d.a, nullptr, d.values, 10, 0, 0);
    }
    EXPECT_NE(tables(*d.a), before);
    restore_group_members(*d.a, *d.c);
    EXPECT_EQ(tables(*d.a), before);
    EXPECT_EQ(d.undo.undo_steps(), 0);

    // Previewed, then OK: the steps' before-images are the members from before the dialog.
    save_group_members(*d.a, *d.c);
    d.values.colour = 0x0000FFu;
    apply_group_operation(*d.a, nullptr, d.values, 10, 0, 0);
    // The members must be put back before the recorded call. Otherwise the steps would keep the
    // previewed 0x0000FF as the old colour, and undo would return to that.
    restore_group_members(*d.a, *d.c);
    d.values.colour = 0xFF0000u;
    // Window, key and object of the group count one each; the key in group 0 is left out.
    EXPECT_EQ(d.op(GroupOperation::FieldColour), 3);
    EXPECT_EQ(d.o(1).fill_colour, 0xFF0000u);
    d.undo.undo();
    EXPECT_EQ(tables(*d.a), before);
}

TEST(GroupOperationTest, FirstKeyOfTheGroup) {
    Doc d;
    d.key(2, 0, 0);
    d.key(1, 0, 0);
    d.key(1, 0, 0);
    d.a->current_group = 1;
    // Returns the key's number in the table, not its place within the group. Since keys start at
    // 1, 0 is free to mean "none".
    EXPECT_EQ(first_key_of_group(*d.a), 2);
    d.a->current_group = 3;
    EXPECT_EQ(first_key_of_group(*d.a), 0);
}

}  // namespace
}  // namespace zov
