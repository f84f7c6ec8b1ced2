// One record list of a document as its page edits it, for the command list and the action list alike:
// navigation, new, insert, delete, moves, "copy previous", "assign to key", the follow-key search, the
// key "+" and "-", copy and paste of one record line, and the rule of the list buttons. The two lists
// differ only in what their traits say (record type, table, limit, undo kind, line codec and a few
// choices of their pages). Every edit leaves one undo step; a refused edit changes nothing and leaves
// none. Display-free.
//
// The current index may stand one past the list (a follow-key search that found nothing): the edits
// that would touch "the current record" there are refused, so that no record of the list (nor the copy
// slot after the table's last list slot) is lost, moved out of the list or overwritten; a paste then
// appends.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "document/AppData.h"
#include "document/Text.h"
#include "editor/UndoStore.h"

namespace zov {

// The buttons both list pages share; "new" is never disabled (at the limit the operation refuses).
struct RecordButtons {
    bool move_up = false;       // "move index up"
    bool move_down = false;     // "move index down"
    bool remove = false;        // "delete"
    bool insert = false;
    bool copy_previous = false;
    bool assign = false;        // "assign to key"
    bool first = false;
    bool last = false;
    bool previous = false;
    bool next = false;
    bool undo = false;
    bool redo = false;
    bool operator==(const RecordButtons&) const = default;
};

// Which list buttons are enabled for the current index (0 = none; a non-empty list counts it as 1), the
// record count, the list's limit and the undo store's undo and redo depths.
inline RecordButtons record_buttons(std::int32_t current, std::int32_t count, std::int32_t limit,
                                    std::int32_t undo_depth, std::int32_t redo_depth) {
    RecordButtons b;
    const std::int32_t n = std::clamp(count, 0, limit);
    std::int32_t c = current;
    if (c == 0 && n != 0) c = 1;
    b.undo = undo_depth >= 1;
    b.redo = redo_depth >= 1;
    if (c < 1) return b;
    // Past the list only the ways back into it stay (and paste, which appends).
    const bool inside = c <= n;
    b.remove = inside;
    b.assign = inside;
    b.copy_previous = inside;
    b.move_down = inside && c >= 2;
    b.first = c >= 2;
    b.previous = c >= 2;
    b.move_up = c < n;
    b.last = c < n;
    b.next = c < n;
    b.insert = c < n;
    return b;
}

// A record's name field as text: ISO 8859-1 bytes up to the NUL, at most 29 characters.
template <class Record>
std::string record_name(const Record& r) {
    return std::string(cut_name(field_text(r.name)));
}

// Traits: Record; kLimit, kCopySlot, kPage; kNewName, kInsertedName, kLinePrefix; kNavigationTakesKey
// ("first" and "last" make the record's key current); kCopiesSlotZero (copy of an empty list gives slot
// 0's line); count(doc), current(doc), table(doc), edit_buffer(doc); format_line(r), parse_line(r, line).
template <class Traits>
class RecordList {
public:
    using Record = typename Traits::Record;
    using ListTraits = Traits;

    // The list of doc; before_image is the page's (or a panel's) before-image.
    RecordList(AppData& doc, UndoStore& undo, Record& before_image) : doc_(doc), undo_(undo), before_(before_image) {}

    std::int32_t count() const { return std::clamp(Traits::count(doc_), 0, Traits::kLimit); }
    std::int32_t current() const { return Traits::current(doc_); }
    // The current record, or null when the index is not inside the list.
    Record* current_record() const { return in_list(current()) ? &row(current()) : nullptr; }

    // The refresh's first step: with none current and a non-empty list, record 1 (an index out of
    // 0..count + 1, as only a damaged state leaves, too).
    void settle_current() {
        std::int32_t& c = index();
        if (c < 0 || c > count() + 1) c = 0;
        if (c == 0 && count() != 0) c = 1;
    }
    // With follow, the key of the current record becomes the current key when it is found.
    void follow_key(bool follow) {
        if (follow) take_key_of(current());
    }

    // Navigation: pending change 0, nothing recorded.
    void first() {
        doc_.pending_change = PendingChange::None;
        if (count() < 1) return;
        index() = 1;
        if constexpr (Traits::kNavigationTakesKey) take_key_of(1);
    }
    void last() {
        doc_.pending_change = PendingChange::None;
        index() = count();
        if constexpr (Traits::kNavigationTakesKey) take_key_of(count());
    }
    void previous() {
        doc_.pending_change = PendingChange::None;
        if (current() >= 2) index() = std::min(current() - 1, std::max(count(), 1));
    }
    void next() {
        doc_.pending_change = PendingChange::None;
        if (current() < count()) index() = std::max(current(), 0) + 1;
    }
    void key_plus() {
        doc_.pending_change = PendingChange::None;
        if (doc_.current_key < key_count()) doc_.current_key = std::max(doc_.current_key, 0) + 1;
    }
    void key_minus() {
        doc_.pending_change = PendingChange::None;
        if (doc_.current_key > 1) doc_.current_key = std::min(doc_.current_key - 1, std::max(doc_.key_count, 1));
    }
    // The follow-key search: the first record whose key code is the current key's whole code word
    // becomes current, count + 1 when the key has none. Nothing while the box is unticked.
    void select_of_key(bool box_ticked) {
        if (!box_ticked) return;
        const std::uint32_t word = current_key_word();
        for (std::int32_t i = 1; i <= count(); ++i) {
            if (row(i).key_code == word) {
                index() = i;
                return;
            }
        }
        index() = count() + 1;
    }

    // The edits. False when refused: nothing changed, nothing recorded. A count above the limit (only
    // a damaged document has one) is refused by every edit that adds or removes.
    bool add_new() {
        if (full()) return false;
        Traits::count(doc_) = count() + 1;
        index() = count();
        row(count()) = fresh(Traits::kNewName);
        doc_.pending_change = PendingChange::New;
        record_undo();
        return true;
    }
    // A fresh record after the current one (after the last when past the list).
    bool insert() {
        const std::int32_t n = count();
        if (full()) return false;
        const std::int32_t c = std::clamp(current(), 0, n);
        auto& t = Traits::table(doc_);
        std::copy_backward(t.begin() + c + 1, t.begin() + n + 1, t.begin() + n + 2);
        Traits::count(doc_) = n + 1;
        index() = c + 1;
        row(c + 1) = fresh(Traits::kInsertedName);
        doc_.pending_change = PendingChange::Insert;
        record_undo();
        return true;
    }
    // The current one; refused with none current.
    bool remove() {
        const std::int32_t c = current();
        if (!in_list(c) || Traits::count(doc_) > Traits::kLimit) return false;
        before_ = row(c);
        doc_.pending_change = PendingChange::Delete;
        record_undo();
        const std::int32_t n = count();
        auto& t = Traits::table(doc_);
        std::copy(t.begin() + c + 1, t.begin() + n + 1, t.begin() + c);
        // The slot the list gave up keeps nothing of the former last record.
        row(n) = Record{};
        Traits::count(doc_) = n - 1;
        if (Traits::count(doc_) < c) index() = Traits::count(doc_);
        return true;
    }
    // Exchanged with the one before it.
    bool move_down() {
        const std::int32_t c = current();
        if (!in_list(c) || c < 2) return false;
        std::swap(row(c), row(c - 1));
        index() = c - 1;
        doc_.pending_change = PendingChange::MoveDown;
        record_undo();
        return true;
    }
    // Exchanged with the one after it.
    bool move_up() {
        const std::int32_t c = current();
        if (c < 1 || c >= count()) return false;
        std::swap(row(c), row(c + 1));
        index() = c + 1;
        doc_.pending_change = PendingChange::MoveUp;
        record_undo();
        return true;
    }
    // The previous record, name and key code included, over the current one.
    bool copy_previous() {
        const std::int32_t c = current();
        if (!in_list(c) || c < 2) return false;
        before_ = row(c);
        doc_.pending_change = PendingChange::Modify;
        record_undo();
        row(c) = row(c - 1);
        return true;
    }
    // The current key's whole code word into the current record.
    bool assign_to_key() {
        const std::int32_t c = current();
        const std::int32_t k = doc_.current_key;
        if (!in_list(c) || k < 1 || k > key_count()) return false;
        before_ = row(c);
        doc_.pending_change = PendingChange::Modify;
        record_undo();
        row(c).key_code = doc_.keys[static_cast<std::size_t>(k)].key_code;
        return true;
    }

    // The current record's line, through the copy slot. False past the list, and with none current
    // unless the traits copy slot 0 then.
    bool copy_line(std::string& line) {
        const std::int32_t c = current();
        if (!in_list(c) && !(Traits::kCopiesSlotZero && c == 0)) return false;
        Record& buffer = row(Traits::kCopySlot);
        buffer = row(c);
        line = Traits::format_line(buffer);
        return true;
    }
    // Inserts the record of a line after the current one: only the text's first line, only when it
    // begins with the list's prefix; refused at the limit, and then nothing is copied anywhere.
    bool paste_line(std::string_view text) {
        const std::string_view line = text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
        if (line.substr(0, Traits::kLinePrefix.size()) != Traits::kLinePrefix) return false;
        if (full()) return false;
        // A short line from another program leaves the columns it lacks empty, not those of an earlier copy.
        Record& buffer = row(Traits::kCopySlot);
        buffer = Record{};
        Traits::parse_line(buffer, line);
        // The name column pads the name with blanks; they are not part of the copied name.
        std::string name = record_name(buffer);
        name.erase(name.find_last_not_of(' ') + 1);
        set_name(buffer.name, name);
        if (!insert()) return false;
        row(current()) = buffer;
        return true;
    }

    // The before-image into the document's edit buffer, then one step (the list's kind, current, chain 0).
    void record_undo() {
        Traits::edit_buffer(doc_) = before_;
        undo_.push_undo(Traits::kPage, current(), 0);
    }

protected:
    bool in_list(std::int32_t i) const { return i >= 1 && i <= count(); }
    Record& row(std::int32_t i) const { return Traits::table(doc_)[static_cast<std::size_t>(i)]; }

private:
    std::int32_t& index() const { return Traits::current(doc_); }
    bool full() const { return count() >= Traits::kLimit; }
    std::int32_t key_count() const { return std::clamp(doc_.key_count, 0, kMaxKeys); }
    std::uint32_t current_key_word() const {
        const std::int32_t k = doc_.current_key;
        if (k < 1 || k > key_count()) return 0;
        return doc_.keys[static_cast<std::size_t>(k)].key_code;
    }
    void take_key_of(std::int32_t i) {
        if (!in_list(i)) return;
        const std::int32_t k = doc_.find_key_by_code(row(i).key_code);
        if (k >= 1) doc_.current_key = k;
    }
    static Record fresh(std::string_view name) {
        Record r{};
        set_name(r.name, name);
        return r;
    }

    AppData& doc_;
    UndoStore& undo_;
    Record& before_;
};

}  // namespace zov
