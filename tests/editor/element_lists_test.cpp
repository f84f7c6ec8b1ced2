// The window, key and object lists: the list buttons' rule, fresh identities, every list command on each
// kind with its undo and redo, the limits, and a long random run of commands undone to the first
// document and redone to the last, byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/Text.h"
#include "editor/ElementLists.h"
#include "undo_test_editor.h"

namespace zov {
namespace {

using undotest::tables;

// Runs each list command on numbered elements and checks the order, the current index, the fields
// and the undo history afterwards. Elements are filled straight into the tables without a recorded
// step, so a test starts with an empty history and can count the steps of its commands. Templates
// over the record type repeat the same cases for windows, keys and objects, reaching the right
// table through ElementTraits. Slot 0 is not filled, and index 0 stands for no current element.
// The last test mixes commands of the three kinds in one shared undo store and walks the whole
// history back and forth.
struct Doc {
    std::unique_ptr<AppData> a = std::make_unique<AppData>();
    UndoStore undo{*a};
    SettingsRecord settings{wxString()};
    WindowRecord window_before{};
    KeyRecord key_before{};
    ObjectRecord object_before{};

    Doc() {
        // The new-element values are distinct and not zero, so a field left out or filled from its
        // neighbour shows in the tests for new elements.
        settings.new_window = {150, 100, 0x111111, 0x222222, 0x4};
        // The order differs from the window's: here the mode stands third, before the colours, and
        // a second group for the alternative state follows.
        settings.new_key = {60, 30, 0x2, 0x0000FF, 0x00FF00, 0x1, 0xFF0000, 0x333333};
        settings.new_object = {80, 70, 0x444444, 0x555555, 0x2};
    }
    WindowList windows() { return WindowList(*a, undo, settings, window_before); }
    KeyList keys() { return KeyList(*a, undo, settings, key_before); }
    ObjectList objects() { return ObjectList(*a, undo, settings, object_before); }
    // Lets a test template pick the list by record type. There is no general body, so a type
    // without a specialisation below fails to link. The specialisations must stand before the
    // first template that uses them is instantiated.
    template <class R>
    ElementList<R> list();
};
template <>
ElementList<WindowRecord> Doc::list<WindowRecord>() { return windows(); }
template <>
ElementList<KeyRecord> Doc::list<KeyRecord>() { return keys(); }
template <>
ElementList<ObjectRecord> Doc::list<ObjectRecord>() { return objects(); }

template <class R>
R named(const std::string& name, std::int32_t n) {
    // Derives the values from n, so an element can be recognised after it has moved: n = 2 gives x
    // 20, y 40, width 32 and height 42. The layer is kept within 0 to 7.
    R r{};
    set_name(r.name, name);
    r.x = 10 * n;
    r.y = 20 * n;
    r.width = 30 + n;
    r.height = 40 + n;
    r.layer = n % 8;
    r.group = n;
    // The test on the type must be "if constexpr": a window has neither key_code nor object_id,
    // and an ordinary if would not compile for it. Keys get flag bits above the identity, objects
    // start at 101.
    if constexpr (std::is_same_v<R, KeyRecord>) r.key_code = static_cast<std::uint32_t>(n) | 0x00C00000u;
    if constexpr (std::is_same_v<R, ObjectRecord>) r.object_id = 100 + n;
    return r;
}

// Fills a list with n elements named E1..En and makes `current` current.
template <class R>
void fill(Doc& d, std::int32_t n, std::int32_t current) {
    auto& rows = ElementTraits<R>::rows(*d.a);
    // Rows run from 1 to n. Slots above n keep what they held, and the undo store is not told, so
    // refilling a list after recorded steps makes those steps stale.
    for (std::int32_t i = 1; i <= n; ++i) rows[static_cast<std::size_t>(i)] = named<R>("E" + std::to_string(i), i);
    ElementTraits<R>::count(*d.a) = n;
    ElementTraits<R>::current(*d.a) = current;
}

template <class R>
std::string names(Doc& d) {
    std::string s;
    const auto& rows = ElementTraits<R>::rows(*d.a);
    // Walks the counted rows only, so leftovers behind the end do not appear. A blank follows each
    // name, the last one too, which is why the expected strings end in one.
    for (std::int32_t i = 1; i <= ElementTraits<R>::count(*d.a); ++i)
        s += std::string(field_text(rows[static_cast<std::size_t>(i)].name)) + " ";
    return s;
}

// ---- the buttons ----

TEST(ListButtons, RuleTable) {
    // The counts of undo and redo steps are inputs as well, since those two buttons depend on
    // nothing else.
    struct Case {
        int current, count, undo, redo;
        ListButtons want;
    };
    // Turns one table row into the named flags. The values are read by position, so a row needs
    // all 14 of them in the order of the heading in the table.
    auto b = [](std::initializer_list<bool> v) {
        const bool* p = v.begin();
        ListButtons r;
        r.move_down = p[0], r.move_up = p[1], r.refresh = p[2], r.remove = p[3], r.add_new = p[4];
        r.copy_previous = p[5], r.insert = p[6], r.toggle_selection = p[7], r.first = p[8], r.last = p[9];
        r.previous = p[10], r.next = p[11], r.undo = p[12], r.redo = p[13];
        return r;
    };
    // "Down" goes towards element 1: the first of three can only move up and the last only down.
    // Insert is offered only when an element follows the current one. With no current element just
    // refresh and new remain, even if the list has five elements.
    const Case cases[] = {
        //          down   up     refr   del    new    copyp  ins    togl   first  last   prev   next   undo   redo
        {0, 0, 0, 0, b({false, false, true, false, true, false, false, false, false, false, false, false, false, false})},
        {0, 0, 3, 1, b({false, false, true, false, true, false, false, false, false, false, false, false, true, true})},
        {0, 5, 0, 0, b({false, false, true, false, true, false, false, false, false, false, false, false, false, false})},
        {1, 1, 0, 0, b({false, false, true, true, true, true, false, true, false, false, false, false, false, false})},
        {1, 3, 0, 2, b({false, true, true, true, true, true, true, true, false, true, false, true, false, true})},
        {2, 3, 1, 0, b({true, true, true, true, true, true, true, true, true, true, true, true, true, false})},
        {3, 3, 0, 0, b({true, false, true, true, true, true, false, true, true, false, true, false, false, false})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list_buttons(c.current, c.count, c.undo, c.redo), c.want)
            << "current " << c.current << " of " << c.count;
}

// ---- identities ----

TEST(NextIdentity, KeysAndObjects) {
    Doc d;
    // An empty list starts at 1, so 0 is not handed out as an identity.
    EXPECT_EQ(next_key_id(*d.a), 1u);
    EXPECT_EQ(next_object_id(*d.a), 1u);

    // Identities 3 and 7 (with flag bits above the 18) give 8; the current key is left out.
    fill<KeyRecord>(d, 3, 3);
    d.a->keys[1].key_code = 0x00C00003;
    d.a->keys[2].key_code = 0x00000007;
    // 0x50 is the largest identity but belongs to the current key, which is skipped. That is why
    // the answer is 7 + 1 = 8 here and 0x51 once no key is current.
    d.a->keys[3].key_code = 0x00000050;
    EXPECT_EQ(next_key_id(*d.a), 8u);
    d.a->current_key = 0;
    EXPECT_EQ(next_key_id(*d.a), 0x51u);

    // The largest 18-bit identity: the lowest free one from 1, never 0x40000.
    d.a->current_key = 3;
    // One more than 0x3FFFF would be 0x40000, which needs a 19th bit and would run into the flags.
    // The search for a gap then starts at 1; that is taken by key 2, so 2 is the answer.
    d.a->keys[1].key_code = 0x3FFFF;
    d.a->keys[2].key_code = 0x10000001;  // identity 1 under a run-state bit
    EXPECT_EQ(next_key_id(*d.a), 2u);
    // Key 3 now counts and holds 2, so the gap moves on to 3.
    d.a->keys[3].key_code = 2;
    d.a->current_key = 0;
    EXPECT_EQ(next_key_id(*d.a), 3u);

    // Objects compare their ids unsigned: -5 is the largest; the largest of all wraps to a free one.
    fill<ObjectRecord>(d, 3, 1);
    d.a->objects[2].object_id = 9;
    // As an unsigned number -5 is 0xFFFFFFFB, far above 9, and the next one is 0xFFFFFFFC, which
    // is -4 again.
    d.a->objects[3].object_id = -5;
    EXPECT_EQ(next_object_id(*d.a), static_cast<std::uint32_t>(-4));
    // Here adding 1 to 0xFFFFFFFF would wrap to 0. The search for a free id takes over and finds
    // 2, as 1 is in use and the current object's 101 is left out.
    d.a->objects[3].object_id = -1;
    d.a->objects[2].object_id = 1;
    EXPECT_EQ(next_object_id(*d.a), 2u);
}

TEST(NextIdentity, FullKeyListWithTheLargestIdentityFindsTheFreeOne) {
    Doc d;
    fill<KeyRecord>(d, 4095, 0);
    for (int i = 1; i <= 4095; ++i) d.a->keys[static_cast<std::size_t>(i)].key_code = static_cast<std::uint32_t>(i);
    // Moving one key to the top identity leaves exactly one gap in 1 to 4095, at the far end. A
    // search that stopped one short would miss it.
    d.a->keys[4095].key_code = 0x3FFFF;  // 4095 is free now
    EXPECT_EQ(next_key_id(*d.a), 4095u);
}

// ---- new ----

TEST(NewElement, KeyOnAnEmptyList) {
    Doc d;
    // The count is still 0, so this key is not part of the list. The new one is written into the
    // same slot and must not inherit the group, the zoom or the alternative text.
    d.a->keys[1] = named<KeyRecord>("left over", 9);  // what a deleted key left in the slot
    set_field_text(d.a->keys[1].alternate_text, "old");
    d.a->keys[1].text_zoom = 33;
    ASSERT_TRUE(d.keys().add_new());
    const KeyRecord& k = d.a->keys[1];
    EXPECT_EQ(d.a->key_count, 1);
    EXPECT_EQ(d.a->current_key, 1);
    EXPECT_EQ(field_text(k.name), "KEY_new");
    EXPECT_EQ(k.key_code, 1u);
    // The key's corner is placed 10 left of and above the middle of the default 640 by 480
    // application, which gives 310 and 230.
    EXPECT_EQ(k.x, 640 / 2 - 10);
    EXPECT_EQ(k.y, 480 / 2 - 10);
    EXPECT_EQ(k.width, 60);
    EXPECT_EQ(k.height, 30);
    EXPECT_EQ(k.mode, 0x2u);
    EXPECT_EQ(k.field_colour, 0x0000FFu);
    EXPECT_EQ(k.text_colour, 0x00FF00u);
    EXPECT_EQ(k.alternate_mode, 0x1u);
    EXPECT_EQ(k.alternate_field_colour, 0xFF0000u);
    EXPECT_EQ(k.alternate_text_colour, 0x333333u);
    EXPECT_EQ(k.group, 0);
    EXPECT_EQ(k.layer, 0);
    EXPECT_EQ(k.text_zoom, 8u);
    EXPECT_EQ(field_text(k.text), "");
    EXPECT_EQ(field_text(k.alternate_text), "");
    EXPECT_EQ(d.undo.undo_steps(), 1);
    // The marker for a change in progress has to be cleared once the step is stored, otherwise the
    // next command would find it still open.
    EXPECT_EQ(d.a->pending_change, PendingChange::None);

    d.undo.undo();
    EXPECT_EQ(d.a->key_count, 0);
    EXPECT_EQ(d.a->current_key, 0);
    d.undo.redo();
    EXPECT_EQ(d.a->key_count, 1);
    // Redo has to bring back the record itself, not just raise the count.
    EXPECT_EQ(field_text(d.a->keys[1].name), "KEY_new");
}

TEST(NewElement, WindowAndObjectFields) {
    Doc d;
    d.a->application_width = 801;  // odd: the half is rounded down
    d.a->application_height = 601;
    // Object 1 is current although two exist. A new element goes to the end of the list all the
    // same, which is what index 3 below shows.
    fill<ObjectRecord>(d, 2, 1);  // ids 101, 102
    ASSERT_TRUE(d.windows().add_new());
    ASSERT_TRUE(d.objects().add_new());
    const WindowRecord& w = d.a->windows[1];
    EXPECT_EQ(field_text(w.name), "WIN_new");
    // 801 / 2 is 400 and 601 / 2 is 300 in whole numbers; less 10 each gives 390 and 290.
    EXPECT_EQ(w.x, 390);
    EXPECT_EQ(w.y, 290);
    EXPECT_EQ(w.width, 150);
    EXPECT_EQ(w.height, 100);
    EXPECT_EQ(w.field_colour, 0x111111u);
    EXPECT_EQ(w.text_colour, 0x222222u);
    EXPECT_EQ(w.mode, 0x4u);
    EXPECT_EQ(w.fifo_number, 0);
    EXPECT_EQ(w.text_zoom, 8u);
    const ObjectRecord& o = d.a->objects[3];
    EXPECT_EQ(d.a->current_object, 3);
    EXPECT_EQ(field_text(o.name), "Obj_new");
    EXPECT_EQ(o.kind, 0);
    // 103 follows from the largest id in the list, 102, not from the 101 of the current object.
    EXPECT_EQ(o.object_id, 103);
    EXPECT_EQ(o.fill_colour, 0x444444u);
    EXPECT_EQ(o.text_colour, 0x555555u);
    EXPECT_EQ(o.mode, 0x2u);
    EXPECT_EQ(o.text_zoom, 8u);
    EXPECT_EQ(o.width, 80);
    EXPECT_EQ(o.height, 70);
    EXPECT_EQ(field_text(o.picture_file), "");
}

// ---- the limits ----

// limit: the list's length as the user knows it, written out so that a wrong constant shows.
template <class R>
void refused_at_the_limit(std::int32_t limit) {
    // The same checks run for three kinds, so the prefix is added to failure messages to tell
    // which one broke.
    SCOPED_TRACE(ElementTraits<R>::prefix);
    Doc d;
    // One short of the limit a new element still comes.
    fill<R>(d, limit - 1, 1);
    ASSERT_TRUE(d.list<R>().add_new());
    EXPECT_EQ(ElementTraits<R>::count(*d.a), limit);
    d.undo.undo();
    // Fills the list afresh so that insert starts from the same state as the new element did, with
    // element 1 current and one place free.
    fill<R>(d, limit - 1, 1);
    ASSERT_TRUE(d.list<R>().insert());
    EXPECT_EQ(ElementTraits<R>::count(*d.a), limit);
    d.undo.undo();

    fill<R>(d, limit, limit / 2);
    ASSERT_TRUE(d.list<R>().move_down());  // one recorded step, so that an unwanted one shows
    const std::string before = tables(*d.a);
    const std::int32_t current = ElementTraits<R>::current(*d.a);
    // The line begins with the prefix of this kind, so it is not turned away for being of another
    // kind.
    std::string line = std::string(ElementTraits<R>::prefix) + " pasted";
    EXPECT_FALSE(d.list<R>().add_new());
    EXPECT_FALSE(d.list<R>().insert());
    EXPECT_FALSE(d.list<R>().paste_line(line, false, 5, 5));
    // A refusal has to come before anything is written: shifting the rows first would already
    // damage a full table.
    EXPECT_EQ(tables(*d.a), before);
    EXPECT_EQ(ElementTraits<R>::current(*d.a), current);
    // The one step is the move. Three refused commands may not add to it.
    EXPECT_EQ(d.undo.undo_steps(), 1);
    EXPECT_EQ(d.a->pending_change, PendingChange::None);
    // The undo that is left is the move's, not one that removes an element.
    d.undo.undo();
    EXPECT_EQ(ElementTraits<R>::count(*d.a), limit);

    // Delete works on the full list and comes back.
    fill<R>(d, limit, limit - 1);
    const std::string full = tables(*d.a);
    ASSERT_TRUE(d.list<R>().remove());
    EXPECT_EQ(ElementTraits<R>::count(*d.a), limit - 1);
    EXPECT_EQ(ElementTraits<R>::current(*d.a), limit - 1);
    d.undo.undo();
    EXPECT_EQ(tables(*d.a), full);
}

TEST(Limits, NewInsertPasteRefusedDeleteWorks) {
    // The limits count elements from 1, so the last usable index is the limit itself.
    refused_at_the_limit<WindowRecord>(99);
    refused_at_the_limit<KeyRecord>(4095);
    refused_at_the_limit<ObjectRecord>(99);
}

TEST(Limits, NinetyEighthWindowGivesNinetyNine) {
    Doc d;
    // Only 98 windows are filled in, so the last place is taken by a real command, and the refusal
    // that follows depends on the count that command wrote.
    fill<WindowRecord>(d, 98, 1);
    EXPECT_TRUE(d.windows().add_new());
    EXPECT_EQ(d.a->window_count, 99);
    EXPECT_FALSE(d.windows().add_new());
    EXPECT_EQ(d.a->window_count, 99);
}

// ---- delete ----

template <class R>
void delete_cases() {
    // The index after a delete stays where it was, unless it would point past the end; then it
    // drops by one. For the only element that gives 0, no current element.
    struct Case {
        int count, current;
        std::string names_after;
        int current_after;
    };
    const Case cases[] = {
        {1, 1, "", 0},                // the only one
        {4, 4, "E1 E2 E3 ", 3},       // the last: the new last one is current
        {4, 2, "E1 E3 E4 ", 2},       // the middle: the index names the next one
    };
    for (const Case& c : cases) {
        Doc d;
        fill<R>(d, c.count, c.current);
        // The full contents are compared, not just the names, so a row that comes back from undo
        // with one field missing is caught.
        const std::string start = tables(*d.a);
        ASSERT_TRUE(d.list<R>().remove());
        EXPECT_EQ(names<R>(d), c.names_after);
        EXPECT_EQ(ElementTraits<R>::current(*d.a), c.current_after);
        const std::string after = tables(*d.a);
        d.undo.undo();
        EXPECT_EQ(tables(*d.a), start);
        EXPECT_EQ(ElementTraits<R>::current(*d.a), c.current);
        d.undo.redo();
        EXPECT_EQ(tables(*d.a), after);
        // The index is checked after redo as well, because redo has to repeat its correction when
        // the last element goes.
        EXPECT_EQ(ElementTraits<R>::current(*d.a), c.current_after);
    }
    Doc d;
    // A fresh document has no current element, so there is nothing to delete and no step may be
    // recorded.
    EXPECT_FALSE(d.list<R>().remove());  // none current
    EXPECT_EQ(d.undo.undo_steps(), 0);
}

TEST(Delete, OnlyLastMiddleWithUndoAndRedo) {
    delete_cases<WindowRecord>();
    delete_cases<KeyRecord>();
    delete_cases<ObjectRecord>();
}

// ---- insert ----

TEST(Insert, OnTwoOfFourKeepsWhatThePartNames) {
    Doc d;
    // Key 2 is current in the middle of the list, so insert has to shift E3 and E4 up before it
    // writes slot 3.
    fill<KeyRecord>(d, 4, 2);
    d.a->keys[2].text_zoom = 0x40C;
    set_field_text(d.a->keys[2].alternate_text, "alt two");
    set_field_text(d.a->keys[2].text, "text two");
    const std::string start = tables(*d.a);
    ASSERT_TRUE(d.keys().insert());
    EXPECT_EQ(names<KeyRecord>(d), "E1 E2 KEY_new E3 E4 ");
    EXPECT_EQ(d.a->current_key, 3);
    const KeyRecord& k = d.a->keys[3];
    // An inserted element mixes two sources. The zoom and the alternative text come from the
    // current key, while name, text, group and size are those of a new one: width 60 from the
    // settings, not the 32 of E2.
    EXPECT_EQ(k.text_zoom, 0x40Cu);
    EXPECT_EQ(field_text(k.alternate_text), "alt two");
    EXPECT_EQ(field_text(k.text), "");
    // The new identity is written without the flag bits 0x00C00000 that the current key carries.
    EXPECT_EQ(k.key_code, 5u);  // E1..E4 hold 1..4 with flag bits
    EXPECT_EQ(k.group, 0);
    EXPECT_EQ(k.width, 60);
    d.undo.undo();
    EXPECT_EQ(tables(*d.a), start);

    fill<ObjectRecord>(d, 4, 2);
    // The reference stays on slot 2, which insert does not move: rows after the current one are
    // shifted, the current one stays.
    ObjectRecord& two = d.a->objects[2];
    two.kind = 5;
    two.minimum_value = -2.5f;
    two.maximum_value = 7.0f;
    // Consecutive numbers make each field differ from its neighbour, so two fields copied
    // crosswise would show.
    two.angle = 11;
    two.steps = 12;
    two.scale_index = 13;
    two.scale_form = 14;
    two.interval = 15;
    two.data_index = 16;
    set_field_text(two.number_format, "%5.1f");
    set_field_text(two.picture_file, "pic.png");
    ASSERT_TRUE(d.objects().insert());
    const ObjectRecord& o = d.a->objects[3];
    EXPECT_EQ(d.a->current_object, 3);
    EXPECT_EQ(d.a->object_count, 5);
    EXPECT_EQ(o.kind, 5);
    // An exact comparison of floats works here: -2.5 and 7 have exact binary forms and are copied,
    // not computed.
    EXPECT_EQ(o.minimum_value, -2.5f);
    EXPECT_EQ(o.maximum_value, 7.0f);
    EXPECT_EQ(o.angle, 11);
    EXPECT_EQ(o.steps, 12);
    EXPECT_EQ(o.scale_index, 13);
    EXPECT_EQ(o.scale_form, 14);
    EXPECT_EQ(o.interval, 15);
    EXPECT_EQ(o.data_index, 16);
    EXPECT_EQ(field_text(o.number_format), "%5.1f");
    EXPECT_EQ(field_text(o.picture_file), "");
    EXPECT_EQ(field_text(o.name), "Obj_new");
    EXPECT_EQ(o.object_id, 105);
    EXPECT_EQ(o.text_zoom, 8u);
}

TEST(Insert, IntoAnEmptyListGivesElementOneAsNew) {
    Doc d;
    d.a->windows[1] = named<WindowRecord>("stale", 5);
    // With no current element there is nothing to take values from, so insert acts like new. The
    // stale record in slot 1 must not be used as the source, or group 5 would survive.
    ASSERT_TRUE(d.windows().insert());
    EXPECT_EQ(d.a->window_count, 1);
    EXPECT_EQ(d.a->current_window, 1);
    EXPECT_EQ(field_text(d.a->windows[1].name), "WIN_new");
    EXPECT_EQ(d.a->windows[1].group, 0);
    d.undo.undo();
    EXPECT_EQ(d.a->window_count, 0);
    EXPECT_EQ(d.a->current_window, 0);
}

// ---- moves ----

template <class R>
void move_cases() {
    Doc d;
    fill<R>(d, 5, 3);
    const std::string start = tables(*d.a);
    // Down swaps with the element before it, and the index follows the moved element from 3 to 2.
    ASSERT_TRUE(d.list<R>().move_down());
    EXPECT_EQ(names<R>(d), "E1 E3 E2 E4 E5 ");
    EXPECT_EQ(ElementTraits<R>::current(*d.a), 2);
    d.undo.undo();
    EXPECT_EQ(tables(*d.a), start);
    EXPECT_EQ(ElementTraits<R>::current(*d.a), 3);
    // The undo has put element 3 back as the current one, so the opposite move starts from the
    // same list.
    ASSERT_TRUE(d.list<R>().move_up());
    EXPECT_EQ(names<R>(d), "E1 E2 E4 E3 E5 ");
    EXPECT_EQ(ElementTraits<R>::current(*d.a), 4);
    d.undo.undo();
    EXPECT_EQ(tables(*d.a), start);
    EXPECT_EQ(ElementTraits<R>::current(*d.a), 3);

    ElementTraits<R>::current(*d.a) = 1;
    // At either end there is no neighbour to swap with. The move fails and leaves no step.
    EXPECT_FALSE(d.list<R>().move_down());
    ElementTraits<R>::current(*d.a) = 5;
    EXPECT_FALSE(d.list<R>().move_up());
    EXPECT_EQ(d.undo.undo_steps(), 0);
}

TEST(Move, DownOnThreeOfFiveAndUpWithUndo) {
    move_cases<WindowRecord>();
    move_cases<KeyRecord>();
    move_cases<ObjectRecord>();
}

// ---- copy previous ----

TEST(CopyPrevious, ElementOneGetsTheKindsGeometry) {
    Doc d;
    fill<WindowRecord>(d, 2, 1);
    fill<KeyRecord>(d, 2, 1);
    fill<ObjectRecord>(d, 2, 1);
    const std::string start = tables(*d.a);
    // Element 1 has no predecessor, so instead of copying a record the command sets a fixed
    // geometry.
    ASSERT_TRUE(d.windows().copy_previous());
    ASSERT_TRUE(d.keys().copy_previous());
    ASSERT_TRUE(d.objects().copy_previous());
    const WindowRecord& w = d.a->windows[1];
    // The four values are compared as one vector, so that a failure prints the whole rectangle.
    // Windows and objects get the full area, a key a 20 by 20 square around its middle.
    EXPECT_EQ((std::vector<int>{w.x, w.y, w.width, w.height}), (std::vector<int>{0, 0, 640, 480}));
    const KeyRecord& k = d.a->keys[1];
    EXPECT_EQ((std::vector<int>{k.x, k.y, k.width, k.height}), (std::vector<int>{310, 230, 20, 20}));
    const ObjectRecord& o = d.a->objects[1];
    EXPECT_EQ((std::vector<int>{o.x, o.y, o.width, o.height}), (std::vector<int>{0, 0, 640, 480}));
    EXPECT_EQ(field_text(k.name), "E1");  // nothing else changes
    EXPECT_EQ(k.key_code, 0x00C00001u);
    EXPECT_EQ(o.object_id, 101);
    EXPECT_EQ(d.undo.undo_steps(), 3);
    // The steps of the three kinds share one history, so three undos take back the object, the key
    // and the window, in that order.
    d.undo.undo();
    d.undo.undo();
    d.undo.undo();
    EXPECT_EQ(tables(*d.a), start);
}

TEST(CopyPrevious, KeyTwoTakesKeyOneWithAFreshIdentity) {
    Doc d;
    fill<KeyRecord>(d, 3, 2);
    // The highest bit is set as well, so the flags must be carried as an unsigned word.
    d.a->keys[1].key_code = 0xA0C00009;  // flag bits 0xA0C00000, identity 9
    d.a->keys[3].key_code = 0x0000002A;
    const std::string start = tables(*d.a);
    ASSERT_TRUE(d.keys().copy_previous());
    const KeyRecord& k = d.a->keys[2];
    EXPECT_EQ(field_text(k.name), "E1");
    EXPECT_EQ(k.x, 10);
    // The flags come from key 1, the identity does not: the other keys hold 9 and 0x2A, so it
    // becomes 0x2B.
    EXPECT_EQ(k.key_code, 0xA0C00000u | 0x2Bu);
    d.undo.undo();
    EXPECT_EQ(tables(*d.a), start);
    EXPECT_EQ(d.a->current_key, 2);

    fill<ObjectRecord>(d, 2, 2);
    ASSERT_TRUE(d.objects().copy_previous());
    EXPECT_EQ(field_text(d.a->objects[2].name), "E1");
    // The current object is left out of the search, so it ends up with the 102 it had before.
    EXPECT_EQ(d.a->objects[2].object_id, 102);  // 1 + the largest of the others (101)

    fill<WindowRecord>(d, 2, 2);
    ASSERT_TRUE(d.windows().copy_previous());
    // A window has no identity to renew, so the copy must match its source down to the last byte.
    EXPECT_EQ(std::memcmp(&d.a->windows[1], &d.a->windows[2], sizeof(WindowRecord)), 0);
}

// ---- navigation ----

TEST(Navigation, MovesTheIndexAndRecordsNothing) {
    Doc d;
    fill<KeyRecord>(d, 3, 2);
    // Moving to another element has to drop an unfinished change, because it belongs to the
    // element being left.
    d.a->pending_change = PendingChange::Modify;  // left over by a full store
    KeyList keys = d.keys();
    keys.next();
    EXPECT_EQ(d.a->current_key, 3);
    EXPECT_EQ(d.a->pending_change, PendingChange::None);
    // At the end of the list a further step stays put and does not wrap round to element 1.
    keys.next();
    EXPECT_EQ(d.a->current_key, 3);
    keys.first();
    EXPECT_EQ(d.a->current_key, 1);
    keys.previous();
    EXPECT_EQ(d.a->current_key, 1);
    keys.last();
    EXPECT_EQ(d.a->current_key, 3);
    keys.previous();
    EXPECT_EQ(d.a->current_key, 2);
    EXPECT_EQ(d.undo.undo_steps(), 0);

    // The refresh's rule: none current with elements gives element 1; an index past the list too.
    d.a->current_key = 0;
    // settle_current repairs the index after the list has changed under it. An index that is too
    // large goes to 1, not to the last element, and an empty list gives 0.
    keys.settle_current();
    EXPECT_EQ(d.a->current_key, 1);
    d.a->current_key = 7;
    keys.settle_current();
    EXPECT_EQ(d.a->current_key, 1);
    d.a->key_count = 0;
    keys.settle_current();
    EXPECT_EQ(d.a->current_key, 0);
}

// ---- a long random run ----

template <class R>
bool random_command(Doc& d, std::mt19937& rng) {
    ElementList<R> list = d.list<R>();
    // Picks one of eleven commands, the last through default. The result tells the caller whether
    // a step was recorded, so the commands that just move the index or set the reference return
    // false.
    const int pick = static_cast<int>(rng() % 11);
    switch (pick) {
        case 0: return list.add_new();
        case 1: return list.insert();
        case 2: return list.remove();
        case 3: return list.move_down();
        case 4: return list.move_up();
        case 5: return list.copy_previous();
        case 6: {
            std::string line;
            // Without a current element there is no line to paste and nothing changes. The line
            // goes straight from copy to paste, without a clipboard in between.
            if (!list.copy_line(line)) return false;
            return list.paste_line(line, rng() % 2 == 0, static_cast<int>(rng() % 600), static_cast<int>(rng() % 400));
        }
        case 7: list.set_reference(); return false;  // records nothing
        // The values 0 to 7 are turned into reference commands. Before any reference was set, the
        // initial values are applied, which is a recorded change too.
        case 8: return list.apply_reference(static_cast<ReferenceCommand>(rng() % 8));
        case 9: list.next(); return false;
        default: list.previous(); return false;
    }
}

TEST(RandomRun, UndoneToTheStartAndRedoneToTheEndByteForByte) {
    Doc d;
    fill<WindowRecord>(d, 3, 1);
    fill<KeyRecord>(d, 6, 2);
    // No object is current at first, so the run also covers commands that have nothing to work on.
    fill<ObjectRecord>(d, 2, 0);
    // A fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937 rng(20261217);
    struct State {
        std::string bytes;
        std::int32_t window, key, object;
    };
    const auto state = [&] {
        return State{tables(*d.a), d.a->current_window, d.a->current_key, d.a->current_object};
    };
    // states[n] holds the document after n recorded steps, with the start at 0. The list is thus
    // one longer than the number of steps, and both loops at the end depend on that.
    std::vector<State> states{state()};
    int recorded = 0;
    for (int i = 0; i < 3000; ++i) {
        bool changed = false;
        switch (rng() % 3) {
            case 0: changed = random_command<WindowRecord>(d, rng); break;
            case 1: changed = random_command<KeyRecord>(d, rng); break;
            default: changed = random_command<ObjectRecord>(d, rng); break;
        }
        ASSERT_EQ(d.a->pending_change, PendingChange::None);
        if (changed) {
            ++recorded;
            states.push_back(state());
        } else {
            // Replaces the newest state rather than adding one, so that the numbering of states
            // and steps stays in line.
            states.back() = state();  // navigation moved the index only
        }
        // Checked after each command: a success must add exactly one step and a refusal none. This
        // also shows that the store drops no old steps during the run.
        ASSERT_EQ(d.undo.undo_steps(), recorded);
    }
    // Guards against a run in which most commands were refused, which would pass without proving
    // much.
    ASSERT_GT(recorded, 1000);
    for (int n = recorded; n >= 1; --n) {
        d.undo.undo();
        // Undoing step n has to give the state before it, states[n - 1]; the last pass compares
        // with the document as it was filled.
        ASSERT_EQ(tables(*d.a), states[static_cast<std::size_t>(n - 1)].bytes) << "undo of step " << n;
    }
    EXPECT_EQ(d.undo.undo_steps(), 0);
    for (int n = 1; n <= recorded; ++n) {
        d.undo.redo();
        // Redoing step n leads to states[n]. The loop runs upward from 1, because redo returns the
        // steps in the order they were first made.
        ASSERT_EQ(tables(*d.a), states[static_cast<std::size_t>(n)].bytes) << "redo of step " << n;
    }
}

}  // namespace
}  // namespace zov
