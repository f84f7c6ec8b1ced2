// The window, key and object lists of a document as the element pages edit them: navigation, new,
// insert, delete, moves, "copy previous", paste of a record line, the reference commands, fresh
// identities and the rule of the list buttons. One design for the three kinds; what differs (table,
// limit, name of a new element, undo kind, identity, the geometry "copy previous" gives element 1,
// record line) stands in the kind's traits. Every edit leaves exactly one undo step of the page's kind;
// a refused edit (full list, no current element) changes nothing and leaves none. Display-free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/AppData.h"
#include "document/SettingsRecord.h"
#include "editor/ElementReference.h"
#include "editor/UndoStore.h"

namespace zov {

// ---- the buttons of a list panel ----

struct ListButtons {
    bool move_down = false;
    bool move_up = false;
    bool refresh = false;
    bool remove = false;
    bool add_new = false;
    bool copy_previous = false;
    bool insert = false;
    bool toggle_selection = false;
    bool first = false;
    bool last = false;
    bool previous = false;
    bool next = false;
    bool undo = false;
    bool redo = false;
    bool operator==(const ListButtons&) const = default;
};

// Which buttons are enabled for the current index (0 = none), the list's count and the undo store's
// undo and redo depths.
ListButtons list_buttons(std::int32_t current, std::int32_t count, std::int32_t undo_depth,
                         std::int32_t redo_depth);

// ---- fresh identities ----

// The identity for the current key, which is about to get a fresh one: 1 + the largest identity (low
// 18 bits) among the other keys. Never above 0x3FFFF: when the largest is taken, the lowest identity
// from 1 that no other key holds (with at most 4095 keys one is always free).
std::uint32_t next_key_id(const AppData& doc);
// The same for the current object's id, compared as unsigned numbers; an id that would wrap to 0 (no
// owner, to the set-up records) becomes the lowest free id from 1.
std::uint32_t next_object_id(const AppData& doc);

// ---- the kinds ----

template <class Record>
struct ElementTraits;

template <>
struct ElementTraits<WindowRecord> {
    static constexpr EditorPage kind = EditorPage::Win;
    static constexpr std::int32_t limit = kMaxWindows;
    static constexpr std::string_view new_name = "WIN_new";
    static constexpr std::string_view prefix = "w:";
    static auto& rows(AppData& a) { return a.windows; }
    static std::int32_t& count(AppData& a) { return a.window_count; }
    static std::int32_t& current(AppData& a) { return a.current_window; }
    static WindowRecord& undo_slot(AppData& a) { return a.window_before; }
    static WindowRecord& copy_buffer(AppData& a) { return a.window_clipboard; }
};

template <>
struct ElementTraits<KeyRecord> {
    static constexpr EditorPage kind = EditorPage::Key;
    static constexpr std::int32_t limit = kMaxKeys;
    static constexpr std::string_view new_name = "KEY_new";
    static constexpr std::string_view prefix = "k:";
    static auto& rows(AppData& a) { return a.keys; }
    static std::int32_t& count(AppData& a) { return a.key_count; }
    static std::int32_t& current(AppData& a) { return a.current_key; }
    static KeyRecord& undo_slot(AppData& a) { return a.key_before; }
    static KeyRecord& copy_buffer(AppData& a) { return a.key_clipboard; }
};

template <>
struct ElementTraits<ObjectRecord> {
    static constexpr EditorPage kind = EditorPage::Obj;
    static constexpr std::int32_t limit = kMaxObjects;
    static constexpr std::string_view new_name = "Obj_new";
    static constexpr std::string_view prefix = "o:";
    static auto& rows(AppData& a) { return a.objects; }
    static std::int32_t& count(AppData& a) { return a.object_count; }
    static std::int32_t& current(AppData& a) { return a.current_object; }
    static ObjectRecord& undo_slot(AppData& a) { return a.object_before; }
    static ObjectRecord& copy_buffer(AppData& a) { return a.objects[kObjectClipboardSlot]; }
};

// ---- one list ----

template <class Record>
class ElementList {
public:
    using Traits = ElementTraits<Record>;

    // The list of doc; before_image is the page's, layouts give new elements their size, colours and
    // modes.
    ElementList(AppData& doc, UndoStore& undo, const SettingsRecord& layouts, Record& before_image)
        : doc_(doc), undo_(undo), layouts_(layouts), before_(before_image) {}

    std::int32_t count() const { return Traits::count(doc_); }
    std::int32_t current() const { return Traits::current(doc_); }
    // The current element, or null when none is current (or the index is out of the list).
    Record* current_record() const;

    // The refresh's first step: with none current and a non-empty list, element 1 (an index outside
    // the list, as a damaged file may leave, too).
    void settle_current();

    // Navigation: pending change 0, nothing recorded.
    void first();
    void last();
    void previous();
    void next();

    // The edits. False when refused: nothing changed, nothing recorded.
    bool add_new();        // appends and makes it current; refused at the limit
    bool insert();         // after the current one (element 1 of an empty list); refused at the limit
    bool remove();         // the current one; refused with none current
    bool move_down();      // exchanged with the one before it
    bool move_up();        // exchanged with the one after it
    bool copy_previous();  // the previous record over the current one; element 1 gets the kind's geometry

    // The current element's record line; the copy buffer takes the element. Nothing with none current.
    bool copy_line(std::string& line);
    // Inserts the element of a record line after the current one (only the text's first line, and
    // only when it begins with the kind's prefix): at (x, y) unless keep_position, with a fresh
    // identity for keys and objects. Refused at the limit.
    bool paste_line(std::string_view text, bool keep_position, std::int32_t x, std::int32_t y);

    // "set as reference": the reference record takes the current element. Nothing recorded.
    bool set_reference();
    // A reference command on the current element, one modify step.
    bool apply_reference(ReferenceCommand command);

    // The page's before-image into the document's undo slot, then one step (kind, current, chain 0).
    void record_undo();

private:
    // Name, position, default layout, group and layer 0 and the kind's fresh fields (new and insert).
    void fill_fresh(Record& r) const;
    void renew_identity(Record& r) const;
    void modify_begin();

    AppData& doc_;
    UndoStore& undo_;
    const SettingsRecord& layouts_;
    Record& before_;
};

extern template class ElementList<WindowRecord>;
extern template class ElementList<KeyRecord>;
extern template class ElementList<ObjectRecord>;

using WindowList = ElementList<WindowRecord>;
using KeyList = ElementList<KeyRecord>;
using ObjectList = ElementList<ObjectRecord>;

// The first line of a clipboard text (up to a line end), when it begins with the prefix.
bool first_line_with_prefix(std::string_view text, std::string_view prefix, std::string_view& line);

}  // namespace zov
