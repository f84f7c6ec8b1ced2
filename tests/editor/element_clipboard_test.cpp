// Copy and paste of one element as a record line through the text clipboard port (a fake here), and the
// reference attributes: the common-flag table for each kind and the examples of "ref mode" and the
// other reference commands, with their undo.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/Text.h"
#include "editor/ElementClipboard.h"
#include "editor/harness/FakeTextClipboard.h"
#include "undo_test_editor.h"

namespace zov {
namespace {

using test::FakeTextClipboard;
using undotest::tables;

// Builds small documents in memory, runs the list commands on them and compares the records, the
// line text and the number of undo steps with worked values. A copy formats the current element as
// one line and puts it in the fake clipboard; a paste reads that line back into a new element. The
// reference tests first store one element with set_reference and then apply single fields of it to
// another. Both paths share one AppData and one UndoStore, so a test that undoes a step can
// compare the whole document with its earlier state. Member order matters here: the store is bound
// to the document and must be built after it.
struct Doc {
    std::unique_ptr<AppData> a = std::make_unique<AppData>();
    UndoStore undo{*a};
    SettingsRecord settings{wxString()};
    WindowRecord window_before{};
    KeyRecord key_before{};
    ObjectRecord object_before{};
    FakeTextClipboard clipboard;

    WindowList windows() { return WindowList(*a, undo, settings, window_before); }
    KeyList keys() { return KeyList(*a, undo, settings, key_before); }
    ObjectList objects() { return ObjectList(*a, undo, settings, object_before); }
};

// A name as the line's fixed column gives it back: padded with blanks to 29 characters.
std::string name_of(const char (&name)[kNameFieldSize]) {
    // The parameter is a reference to the whole array, so its fixed size is checked at compile
    // time and does not decay to a pointer. A field of blanks gives npos, and npos + 1 wraps to 0,
    // so the result is then the empty string.
    std::string n(field_text(name));
    return n.erase(n.find_last_not_of(' ') + 1);
}

// Builds a key whose y follows from x, so one argument places it: x 10 gives y 11, which the Ctrl
// paste below relies on. The code argument carries flag bits and identity together; 0x00C00003 is
// the flags 0x00C00000 with identity 3. Fields not set here are zero.
KeyRecord key(const char* name, std::int32_t x, std::uint32_t code) {
    KeyRecord k{};
    set_name(k.name, name);
    k.x = x;
    k.y = x + 1;
    k.width = 40;
    k.height = 20;
    k.key_code = code;
    k.field_colour = 0x123456;
    set_field_text(k.text, "label");
    return k;
}

// ---- copy ----

TEST(ElementCopy, ExactlyOneLineOfTheKindWithoutALineEnd) {
    Doc d;
    d.a->keys[1] = key("K1", 10, 0x00C00003);
    d.a->keys[2] = key("K2", 50, 0x10000007);  // a run-state bit the line does not keep
    d.a->key_count = 2;
    // Key 2 is made current so that a copy which took the first element would show: its x is 50,
    // not 10.
    d.a->current_key = 2;
    KeyList keys = d.keys();
    ASSERT_TRUE(copy_element(keys, d.clipboard));
    ASSERT_TRUE(d.clipboard.content.has_value());
    const std::string text = d.clipboard.content->ToStdString();
    // The expected text comes from the document's own formatter, so this test pins which element
    // is copied and how it is framed, not the column layout.
    EXPECT_EQ(text, AppData::format_key_line(d.a->keys[2]));
    EXPECT_EQ(text.rfind("k:", 0), 0u);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    // The copy also lands in the document's own key buffer, beside the text clipboard.
    EXPECT_EQ(d.a->key_clipboard.x, 50);
    // Copying leaves the undo history alone, since it does not alter the lists.
    EXPECT_EQ(d.undo.undo_steps(), 0);

    d.a->objects[1].object_id = 4;
    set_name(d.a->objects[1].name, "gauge");
    d.a->object_count = 1;
    d.a->current_object = 1;
    ObjectList objects = d.objects();
    // The same fake clipboard is used again, so the object line has to replace the key line rather
    // than follow it.
    ASSERT_TRUE(copy_element(objects, d.clipboard));
    EXPECT_EQ(d.clipboard.content->ToStdString(), AppData::format_object_line(d.a->objects[1]));
    EXPECT_EQ(d.clipboard.content->ToStdString().rfind("o:", 0), 0u);

    d.a->window_count = 1;
    d.a->current_window = 1;
    WindowList windows = d.windows();
    ASSERT_TRUE(copy_element(windows, d.clipboard));
    EXPECT_EQ(d.clipboard.content->ToStdString(), AppData::format_window_line(d.a->windows[1]));
}

TEST(ElementCopy, NothingWithoutACurrentElementOrAnOpenClipboard) {
    Doc d;
    d.clipboard.content = wxString("before");
    KeyList keys = d.keys();
    // No key exists yet, so the copy fails before it can replace the text that was there.
    EXPECT_FALSE(copy_element(keys, d.clipboard));
    d.a->keys[1] = key("K1", 10, 1);
    d.a->key_count = 1;
    d.a->current_key = 1;
    // Now there is a key to copy and the refusal alone decides the result. The clipboard has to be
    // opened before the key buffer is filled, otherwise x would be 10 below.
    d.clipboard.refuses_open = true;
    EXPECT_FALSE(copy_element(keys, d.clipboard));
    EXPECT_EQ(d.clipboard.content, wxString("before"));
    EXPECT_EQ(d.a->key_clipboard.x, 0);  // the copy buffer untouched
}

// ---- paste ----

TEST(ElementPaste, AfterTheCurrentAtTheClickOrWithCtrlWhereItWas) {
    Doc d;
    d.a->keys[1] = key("K1", 10, 0x00C00003);
    d.a->keys[2] = key("K2", 50, 0x00000009);
    d.a->keys[3] = key("K3", 90, 0x00000005);
    d.a->key_count = 3;
    d.a->current_key = 1;
    KeyList keys = d.keys();
    // Key 1 is both the source of the line and the current element, so the paste goes between K1
    // and K2.
    ASSERT_TRUE(copy_element(keys, d.clipboard));
    // The snapshot is taken after the copy and before the paste, so that undo is measured against
    // the paste alone.
    const std::string start = tables(*d.a);

    // The third argument stands for Ctrl. When it is false the two numbers become the position of
    // the new element and the x and y in the line are ignored.
    ASSERT_TRUE(paste_element(keys, d.clipboard, false, 321, 123));
    ASSERT_EQ(d.a->key_count, 4);
    // The pasted key takes index 2 and becomes current; K2 and K3 move up to 3 and 4.
    EXPECT_EQ(d.a->current_key, 2);
    const KeyRecord& p = d.a->keys[2];
    EXPECT_EQ(name_of(p.name), "K1");
    EXPECT_EQ(p.x, 321);
    EXPECT_EQ(p.y, 123);
    EXPECT_EQ(p.width, 40);
    EXPECT_EQ(field_text(p.text), "label");
    // The identities in the list are 3, 9 and 5, so the new one is 10. Keeping the copied 3 would
    // give two keys the same identity.
    EXPECT_EQ(p.key_code, 0x00C00000u | 10u);  // flag bits from the line, identity 1 + the largest (9)
    EXPECT_EQ(name_of(d.a->keys[3].name), "K2");
    const std::string pasted = tables(*d.a);

    d.undo.undo();
    EXPECT_EQ(tables(*d.a), start);
    d.undo.redo();
    // Redo must bring back the fresh identity as well, not compute another one.
    EXPECT_EQ(tables(*d.a), pasted);

    // With Ctrl held, on the last key: exactly on the copied key, and undo leaves the index in the list.
    d.a->current_key = 4;
    // The click position is passed again but must have no effect, because Ctrl keeps the x and y
    // of the line.
    ASSERT_TRUE(paste_element(keys, d.clipboard, true, 321, 123));
    EXPECT_EQ(d.a->current_key, 5);
    EXPECT_EQ(d.a->keys[5].x, 10);
    EXPECT_EQ(d.a->keys[5].y, 11);
    // The mask takes the low 18 bits, where the identity lives. The first paste used 10, so this
    // one gets 11.
    EXPECT_EQ(d.a->keys[5].key_code & 0x3FFFFu, 11u);
    d.undo.undo();
    EXPECT_EQ(d.a->key_count, 4);
    // Index 5 would point past the four keys that remain, so undo has to restore the current index
    // along with the list.
    EXPECT_EQ(d.a->current_key, 4);
}

TEST(ElementPaste, WindowKeepsNameFifoAndGroupObjectGetsAFreshId) {
    Doc d;
    WindowRecord w{};
    set_name(w.name, "terminal");
    // These values differ from zero, so a field lost on the way through the line would show.
    w.fifo_number = 3;
    w.group = 7;
    w.x = 5;
    d.a->windows[1] = w;
    d.a->window_count = 1;
    d.a->current_window = 1;
    WindowList windows = d.windows();
    ASSERT_TRUE(copy_element(windows, d.clipboard));
    // A window has no identity to renew: apart from the position, the checked fields come straight
    // from the line.
    ASSERT_TRUE(paste_element(windows, d.clipboard, false, 44, 55));
    const WindowRecord& p = d.a->windows[2];
    EXPECT_EQ(name_of(p.name), "terminal");
    EXPECT_EQ(p.fifo_number, 3);
    EXPECT_EQ(p.group, 7);
    EXPECT_EQ(p.x, 44);

    ObjectRecord o{};
    set_name(o.name, "gauge");
    o.object_id = 12;
    o.kind = 3;
    d.a->objects[1] = o;
    d.a->objects[2] = o;
    // The larger id sits on the element that is not copied. The new id must therefore come from
    // the whole list, 30 + 1 = 31, and not from the copied 12.
    d.a->objects[2].object_id = 30;
    d.a->object_count = 2;
    d.a->current_object = 1;
    ObjectList objects = d.objects();
    ASSERT_TRUE(copy_element(objects, d.clipboard));
    // With Ctrl held the zeros are not used as a position. The new object takes index 2 and the
    // one with id 30 moves to 3.
    ASSERT_TRUE(paste_element(objects, d.clipboard, true, 0, 0));
    EXPECT_EQ(d.a->current_object, 2);
    EXPECT_EQ(d.a->objects[2].object_id, 31);
    EXPECT_EQ(d.a->objects[2].kind, 3);
    EXPECT_EQ(name_of(d.a->objects[2].name), "gauge");
}

TEST(ElementPaste, IntoAnEmptyListGivesElementOne) {
    Doc d;
    // The line is put on the clipboard directly, so the paste works without a copy in this
    // document and without a current element.
    d.clipboard.content = latin1_to_wx(AppData::format_key_line(key("lonely", 70, 0x2A)));
    KeyList keys = d.keys();
    ASSERT_TRUE(paste_element(keys, d.clipboard, false, 8, 9));
    EXPECT_EQ(d.a->key_count, 1);
    EXPECT_EQ(d.a->current_key, 1);
    EXPECT_EQ(name_of(d.a->keys[1].name), "lonely");
    // The line carries identity 0x2A and no flag bits. With no other key in the list the identity
    // starts again at 1.
    EXPECT_EQ(d.a->keys[1].key_code, 1u);
    d.undo.undo();
    EXPECT_EQ(d.a->key_count, 0);
    // Undo goes back to index 0, which stands for no current element.
    EXPECT_EQ(d.a->current_key, 0);
}

TEST(ElementPaste, WhatIsNotALineOfTheKindChangesNothing) {
    Doc d;
    d.a->objects[1].object_id = 1;
    d.a->object_count = 1;
    d.a->current_object = 1;
    const std::string start = tables(*d.a);
    ObjectList objects = d.objects();
    // Each text fails on the prefix: another kind, a capital letter, nothing at all, or a blank
    // before it. The substr(2) takes off the real "o:" so that only the case of the letter
    // differs.
    const wxString cases[] = {
        latin1_to_wx(AppData::format_key_line(key("K", 1, 1))),  // a key line on the object page
        "O:" + latin1_to_wx(AppData::format_object_line(d.a->objects[1]).substr(2)),  // case counts
        "",
        " o: a blank before",
    };
    for (const wxString& text : cases) {
        d.clipboard.content = text;
        // The text is printed on failure, because the loop gives no other hint of which case
        // broke.
        EXPECT_FALSE(paste_element(objects, d.clipboard, false, 1, 1)) << text;
    }
    // An empty optional means the clipboard holds no text, which is a different state from the
    // empty string tried above.
    d.clipboard.content.reset();  // no text at all
    EXPECT_FALSE(paste_element(objects, d.clipboard, false, 1, 1));
    // The line is valid this time, so the refused open is the one reason left for the paste to
    // fail.
    d.clipboard.content = latin1_to_wx(AppData::format_object_line(d.a->objects[1]));
    d.clipboard.refuses_open = true;
    EXPECT_FALSE(paste_element(objects, d.clipboard, false, 1, 1));
    EXPECT_EQ(tables(*d.a), start);
    EXPECT_EQ(d.a->current_object, 1);
    // A refused paste must not leave an empty step behind, or the user's next undo would seem to
    // do nothing.
    EXPECT_EQ(d.undo.undo_steps(), 0);
}

TEST(ElementPaste, TextFromAnotherProgramOnlyItsFirstLineLatin1) {
    Doc d;
    const std::string line = AppData::format_key_line(key("Kx", 30, 4));
    // The name holds a character without an ISO 8859-1 form and one with; the next line is no key.
    wxString first = latin1_to_wx(line);
    // Positions 0 and 1 hold "k:", so the name starts at 2 with "K"; position 3 is its "x" and
    // position 4 the first blank of the padding.
    first[3] = wxUniChar(0x20AC);  // the euro sign: "_"
    first[4] = wxUniChar(0xE9);    // e acute: kept as its byte
    // The long run of nines is there to be noticed: if the reader went on past the first line
    // break, some would end up in the later columns.
    d.clipboard.content = first + "\nk:" + wxString('9', 200) + "\r\n";
    KeyList keys = d.keys();
    ASSERT_TRUE(paste_element(keys, d.clipboard, true, 0, 0));
    const KeyRecord& k = d.a->keys[1];
    EXPECT_EQ(std::string(field_text(k.name)).substr(0, 2), "K_");
    // The cast is needed because plain char may be signed, and the byte 0xE9 would then compare as
    // -23.
    EXPECT_EQ(static_cast<unsigned char>(field_text(k.name)[2]), 0xE9);
    EXPECT_EQ(k.x, 30);
    EXPECT_EQ(field_text(k.alternate_text), "");  // nothing read from the second line
}

// ---- reference: the common-flag table ----

TEST(CommonFlags, EachRowOfTheTableForEachKind) {
    // The numbers are bit positions, not masks. In the first row common bit 1 is bit 1 of a key,
    // bit 2 of a window (0x4) and bit 13 of an object (0x2000).
    struct Row {
        int common, key, window, object;
    };
    const Row rows[] = {{1, 1, 2, 13},   {2, 2, 14, 12},  {6, 6, 4, 2},    {8, 8, 25, 16},  {12, 12, 13, 6},
                        {13, 13, 22, 15}, {14, 14, 7, 14}, {16, 16, 12, 7}, {18, 18, 20, 8}, {19, 19, 21, 9}};
    for (const Row& r : rows) {
        const std::uint32_t want = 1u << r.common;
        // The first argument holds the common flags so far and the second the mode of the element.
        // Starting from 0, exactly one bit may appear.
        EXPECT_EQ(common_flags_from_key(0, 1u << r.key), want) << r.common;
        EXPECT_EQ(common_flags_from_window(0, 1u << r.window), want) << r.common;
        EXPECT_EQ(common_flags_from_object(0, 1u << r.object), want) << r.common;
        // A clear bit clears the common bit; bits outside the table stay.
        EXPECT_EQ(common_flags_from_window(want | 0x1, 0), 0x1u) << r.common;
    }
    // The frame width fills the top four bits and has the same place in the three kinds, so it is
    // carried over as a number, here 7.
    EXPECT_EQ(common_flags_from_object(0, 0x70000000), 0x70000000u);  // frame width goes across
    // A window's "activate terminal", a key's "button switch": no row.
    EXPECT_EQ(common_flags_from_window(0, 0x100), 0u);
    EXPECT_EQ(common_flags_from_key(0, 0x2000000), 0u);
}

// ---- reference: the commands ----

WindowRecord window_with(std::uint32_t mode, const char* text) {
    // Leaves y, width, height and layer at zero; the geometry test further down expects these
    // zeros when it applies them to a key.
    WindowRecord w{};
    set_name(w.name, "W");
    w.mode = mode;
    w.x = 3;
    w.field_colour = 0x0000AA;
    w.text_colour = 0x00BB00;
    set_field_text(w.text, text);
    return w;
}

TEST(Reference, WindowOuterFrameAndBitmapToAKey) {
    Doc d;
    // The bit 0x2000000 means the bitmap icon in a window but the button switch in a key, so the
    // mode cannot be copied across kinds as it is.
    d.a->windows[1] = window_with(0x10 | 0x2000000 | 0x30000000, "tank.xbm");
    d.a->window_count = 1;
    d.a->current_window = 1;
    ASSERT_TRUE(d.windows().set_reference());
    EXPECT_EQ(d.a->reference.type, ReferenceType::Window);
    // Setting the reference belongs to the editor's state, not to the lists, and records no step.
    EXPECT_EQ(d.undo.undo_steps(), 0);

    d.a->keys[1] = key("K", 10, 1);
    d.a->keys[1].mode = 0x2 | 0x4 | 0x8 | 0x2000000;  // fill, shadow, show text, button switch
    d.a->key_count = 1;
    d.a->current_key = 1;
    const std::string start = tables(*d.a);
    ASSERT_TRUE(d.keys().apply_reference(ReferenceCommand::Mode));
    // outer frame and bitmap icon on; fill and shadow off (the window has neither); show text and
    // button switch have no row and stay; frame width 3.
    EXPECT_EQ(d.a->keys[1].mode, 0x40u | 0x100u | 0x8u | 0x2000000u | 0x30000000u);
    // The text comes along because the bitmap bit is set: the icon would be useless without its
    // file name.
    EXPECT_EQ(field_text(d.a->keys[1].text), "tank.xbm");
    d.undo.undo();
    // One undo has to take back the mode and the text together.
    EXPECT_EQ(tables(*d.a), start);
}

TEST(Reference, SameKindModeIsTheWholeWord) {
    Doc d;
    // The bit 0x100 has no row in the common table, so it can reach the other window only when the
    // whole word is copied.
    d.a->windows[1] = window_with(0x100 | 0x20 | 0x4, "");  // activate terminal
    d.a->windows[2] = window_with(0x2000000, "own.xbm");
    d.a->window_count = 2;
    d.a->current_window = 1;
    ASSERT_TRUE(d.windows().set_reference());
    d.a->current_window = 2;
    ASSERT_TRUE(d.windows().apply_reference(ReferenceCommand::Mode));
    EXPECT_EQ(d.a->windows[2].mode, 0x100u | 0x20u | 0x4u);
    // Window 1 has no picture bit set, so its empty text must not wipe out the name in window 2.
    EXPECT_EQ(field_text(d.a->windows[2].text), "own.xbm");

    // A plot-file background: the whole mode, but the text stays, no common bit stands for it.
    d.a->windows[1] = window_with(0x800000 | 0x10, "curve.plt");
    d.a->current_window = 1;
    ASSERT_TRUE(d.windows().set_reference());
    d.a->current_window = 2;
    ASSERT_TRUE(d.windows().apply_reference(ReferenceCommand::Mode));
    EXPECT_EQ(d.a->windows[2].mode, 0x800000u | 0x10u);
    EXPECT_EQ(field_text(d.a->windows[2].text), "own.xbm");

    // Keys: mode and alternative mode both.
    d.a->keys[1] = key("A", 1, 1);
    // The two modes differ, so a swap of the ordinary and the alternative one would show.
    d.a->keys[1].mode = 0x4000001;
    d.a->keys[1].alternate_mode = 0x2000003;
    d.a->keys[2] = key("B", 2, 2);
    d.a->key_count = 2;
    d.a->current_key = 1;
    ASSERT_TRUE(d.keys().set_reference());
    d.a->current_key = 2;
    ASSERT_TRUE(d.keys().apply_reference(ReferenceCommand::Mode));
    EXPECT_EQ(d.a->keys[2].mode, 0x4000001u);
    EXPECT_EQ(d.a->keys[2].alternate_mode, 0x2000003u);
}

TEST(Reference, KeyFrameWidthToAnObjectAndPicturesOfAnObject) {
    Doc d;
    d.a->keys[1] = key("K", 1, 1);
    d.a->keys[1].mode = 0x50000000 | 0x40 | 0x2000;  // frame width 5, outer frame, image
    set_field_text(d.a->keys[1].text, "photo.png");
    d.a->key_count = 1;
    d.a->current_key = 1;
    ASSERT_TRUE(d.keys().set_reference());
    ObjectRecord o{};
    // Frame width 8 is chosen so that a merge shows: 8 combined with 5 would give 13, while the
    // right result replaces it by 5.
    o.mode = 0x1 | 0x1000 | 0x80000000;  // activate, background pattern, frame width 8
    set_field_text(o.picture_file, "dial.xbm");
    d.a->objects[1] = o;
    d.a->object_count = 1;
    d.a->current_object = 1;
    ASSERT_TRUE(d.objects().apply_reference(ReferenceCommand::Mode));
    // pattern off (the key's shadow is clear), outer frame and background image on, frame width 5.
    EXPECT_EQ(d.a->objects[1].mode, 0x1u | 0x4u | 0x8000u | 0x50000000u);
    // An object keeps its file name in picture_file, so the text of a key has to arrive in a field
    // of another name.
    EXPECT_EQ(field_text(d.a->objects[1].picture_file), "photo.png");
}

TEST(Reference, ColoursGeometryAndLayer) {
    Doc d;
    d.a->windows[1] = window_with(0, "");
    d.a->windows[1].layer = 4;
    d.a->window_count = 1;
    d.a->current_window = 1;
    d.a->keys[1] = key("K", 77, 1);
    d.a->keys[1].alternate_field_colour = 0x010101;
    d.a->key_count = 1;
    d.a->current_key = 1;
    const std::string start = tables(*d.a);

    // Before any reference: the initial values.
    ASSERT_TRUE(d.keys().apply_reference(ReferenceCommand::X));
    EXPECT_EQ(d.a->keys[1].x, 20);
    EXPECT_EQ(d.undo.undo_steps(), 1);
    d.undo.undo();
    EXPECT_EQ(d.a->keys[1].x, 77);
    EXPECT_EQ(tables(*d.a), start);

    ASSERT_TRUE(d.windows().set_reference());
    ASSERT_TRUE(d.keys().apply_reference(ReferenceCommand::FieldColour));
    EXPECT_EQ(d.a->keys[1].field_colour, 0x0000AAu);
    // The window has no alternative colour to offer, so the key gets the value the reference
    // started with, and its own 0x010101 is lost.
    EXPECT_EQ(d.a->keys[1].alternate_field_colour, 0xA3A3A3u);  // no key was a reference yet
    ASSERT_TRUE(d.keys().apply_reference(ReferenceCommand::TextColour));
    EXPECT_EQ(d.a->keys[1].text_colour, 0x00BB00u);
    EXPECT_EQ(d.a->keys[1].alternate_text_colour, 0xA3A3A3u);
    ASSERT_TRUE(d.keys().apply_reference(ReferenceCommand::Y));
    ASSERT_TRUE(d.keys().apply_reference(ReferenceCommand::Width));
    ASSERT_TRUE(d.keys().apply_reference(ReferenceCommand::Height));
    ASSERT_TRUE(d.keys().apply_reference(ReferenceCommand::Layer));
    const KeyRecord& k = d.a->keys[1];
    // These zeros come from the window and replace y 78, width 40 and height 20 of the key.
    EXPECT_EQ(k.y, 0);
    EXPECT_EQ(k.width, 0);
    EXPECT_EQ(k.height, 0);
    EXPECT_EQ(k.layer, 4);
    // Six commands since the undo make six steps. The undone X step is not counted, because the
    // first new command takes its place.
    EXPECT_EQ(d.undo.undo_steps(), 6);

    // No current element: nothing.
    d.a->current_object = 0;
    EXPECT_FALSE(d.objects().apply_reference(ReferenceCommand::X));
    EXPECT_FALSE(d.objects().set_reference());
    // A command without a target must not add a step.
    EXPECT_EQ(d.undo.undo_steps(), 6);
}

TEST(Reference, FieldsAKindDoesNotSetKeepTheirValue) {
    Doc d;
    d.a->keys[1] = key("K", 1, 1);
    d.a->keys[1].alternate_field_colour = 0x0F0F0F;
    set_field_text(d.a->keys[1].alternate_text, "alt");
    d.a->key_count = 1;
    d.a->current_key = 1;
    // The key goes in first to fill the alternative fields of the reference, which the window set
    // afterwards has no values for.
    ASSERT_TRUE(d.keys().set_reference());
    d.a->windows[1] = window_with(0, "w.xbm");
    d.a->window_count = 1;
    d.a->current_window = 1;
    ASSERT_TRUE(d.windows().set_reference());
    EXPECT_EQ(d.a->reference.type, ReferenceType::Window);
    // The reference is one record shared by the kinds, and setting it writes just the fields the
    // kind has. The colour from the key therefore outlives the change of type to Window.
    EXPECT_EQ(d.a->reference.alternate_field_colour, 0x0F0F0Fu);
    EXPECT_EQ(field_text(d.a->reference.alternate_text), "alt");
    EXPECT_EQ(field_text(d.a->reference.text), "w.xbm");
}

}  // namespace
}  // namespace zov
