/*
 * Edits the window, key and object tables of a document through one template, with overloads for
 * what differs by kind. Elements stand in rows 1 to count, and a current number of 0 means none.
 * An operation that alters a table sets the pending change, then record_undo() stores the
 * before-image and pushes a step with the current number. Removing and modifying record before
 * they touch the rows; adding, inserting and moving record afterwards, when the current number is
 * already the new one. Keys and objects that are added, inserted, pasted or copied from the
 * previous one get a fresh identity.
 */
#include "editor/ElementLists.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "document/Text.h"

namespace zov {

namespace {

constexpr std::uint32_t kKeyIdentityMask = KeyCode::kCommandMask;  // the low 18 bits
constexpr std::uint32_t kLargestKeyId = kKeyIdentityMask;

// A negative index would turn into a huge one, so the range has to be checked before this.
constexpr std::size_t slot(std::int32_t index) { return static_cast<std::size_t>(index); }

// Half a size, rounded down also for odd negative sizes.
constexpr std::int32_t half_down(std::int32_t v) { return v >= 0 ? v / 2 : -((-static_cast<std::int64_t>(v) + 1) / 2); }

// Where a new element and a key given the first geometry stand: 10 pixels up and left of the middle.
std::int32_t centred_x(const AppData& a) { return half_down(a.application_width) - 10; }
// A height of 601 gives 300 - 10 = 290, and -3 gives -2 - 10 = -12.
std::int32_t centred_y(const AppData& a) { return half_down(a.application_height) - 10; }

// The lowest number from 1 that none of the taken ones is.
std::uint32_t lowest_free(std::vector<std::uint32_t> taken) {
    std::sort(taken.begin(), taken.end());
    std::uint32_t candidate = 1;
    for (const std::uint32_t t : taken) {
        // Skips 0 and duplicates of numbers already passed. For 0, 1, 1, 2, 5 the candidate goes
        // 1, 2, 3, and 5 ends the search with 3 as the result.
        if (t < candidate) continue;
        if (t > candidate) break;
        ++candidate;
    }
    return candidate;
}

// The kind's own part of a fresh element (new and insert), and what only a new one gets.
void fill_kind(WindowRecord& r, const SettingsRecord& s) {
    const NewWindowLayout& l = s.new_window;
    r.width = l.width;
    r.height = l.height;
    r.field_colour = l.field_colour;
    r.text_colour = l.text_colour;
    r.mode = l.mode;
    r.fifo_number = 0;
    r.text_zoom = 8;
    set_field_text(r.text, "");
}

void fill_kind(KeyRecord& r, const SettingsRecord& s) {
    const NewKeyLayout& l = s.new_key;
    r.width = l.width;
    r.height = l.height;
    r.mode = l.mode;
    r.alternate_mode = l.alternate_mode;
    r.field_colour = l.field_colour;
    r.text_colour = l.text_colour;
    r.alternate_field_colour = l.alternate_field_colour;
    r.alternate_text_colour = l.alternate_text_colour;
    r.key_code = 0;  // the identity follows; the upper 14 bits stay 0
    set_field_text(r.text, "");
}

void fill_kind(ObjectRecord& r, const SettingsRecord& s) {
    const NewObjectLayout& l = s.new_object;
    r.width = l.width;
    r.height = l.height;
    r.fill_colour = l.field_colour;
    r.text_colour = l.text_colour;
    r.mode = l.mode;
    r.text_zoom = 8;
    set_field_text(r.picture_file, "");
}

// A new key starts with text zoom 8 as new windows and objects do (and an empty alternative text, as
// the whole record starts empty); the rest of a new record is empty too: object kind 0, values 0.
void new_only(WindowRecord&) {}
// Set here and not in fill_kind(), so that an inserted key keeps the zoom of the key it was copied
// from.
void new_only(KeyRecord& r) { r.text_zoom = 8; }
void new_only(ObjectRecord&) {}

// "copy previous" on element 1: windows and objects cover the application area, a key is made small
// and centred.
void first_geometry(WindowRecord& r, const AppData& a) {
    r.x = r.y = 0;
    r.width = a.application_width;
    r.height = a.application_height;
}
void first_geometry(ObjectRecord& r, const AppData& a) {
    r.x = r.y = 0;
    r.width = a.application_width;
    r.height = a.application_height;
}
// The 10 taken off in centred_x and centred_y is half of this 20, which puts the key's middle on
// the middle of the area: a width of 800 gives x = 390, and the key reaches to 410.
void first_geometry(KeyRecord& r, const AppData& a) {
    r.width = r.height = 20;
    r.x = centred_x(a);
    r.y = centred_y(a);
}

// One name for the three line formats lets the templates below pick the right one by record type.
std::string format_line(const WindowRecord& r) { return AppData::format_window_line(r); }
std::string format_line(const KeyRecord& r) { return AppData::format_key_line(r); }
std::string format_line(const ObjectRecord& r) { return AppData::format_object_line(r); }
void parse_line(WindowRecord& r, std::string_view line) { AppData::parse_window_line(r, line); }
void parse_line(KeyRecord& r, std::string_view line) { AppData::parse_key_line(r, line); }
void parse_line(ObjectRecord& r, std::string_view line) { AppData::parse_object_line(r, line); }

}  // namespace

ListButtons list_buttons(std::int32_t current, std::int32_t count, std::int32_t undo_depth,
                         std::int32_t redo_depth) {
    ListButtons b;
    b.refresh = b.add_new = true;
    b.undo = undo_depth > 0;
    b.redo = redo_depth > 0;
    // Without a current element, just refresh, add new, undo and redo are decided here; the rest
    // keep their initial value.
    if (current == 0) return b;
    b.remove = b.copy_previous = b.toggle_selection = true;
    // Down is towards element 1 and up towards the last, as in move_down() and move_up(). Insert
    // goes off on the last element, where add new puts an element in the same place.
    b.move_down = b.first = b.previous = current > 1;
    b.move_up = b.last = b.next = b.insert = current < count;
    return b;
}

// Gives an identity that no key but the current one holds. The current key is left out because its
// identity is about to be replaced, so callers make the target row current first. With 3 and 7
// taken the result is 8; with 3, 7 and 262143 taken it is 1, the lowest gap.
std::uint32_t next_key_id(const AppData& doc) {
    const std::int32_t n = std::clamp(doc.key_count, 0, kMaxKeys);
    std::uint32_t largest = 0;
    std::vector<std::uint32_t> taken;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (i == doc.current_key) continue;
        const std::uint32_t id = doc.keys[slot(i)].key_code & kKeyIdentityMask;
        largest = std::max(largest, id);
        taken.push_back(id);
    }
    // One above the largest would leave the 18 bits and come back as identity 0 with a flag bit.
    if (largest < kLargestKeyId) return largest + 1;
    return lowest_free(std::move(taken));
}

std::uint32_t next_object_id(const AppData& doc) {
    const std::int32_t n = std::clamp(doc.object_count, 0, kMaxObjects);
    std::uint32_t largest = 0;
    std::vector<std::uint32_t> taken;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (i == doc.current_object) continue;
        // Ids are compared as unsigned, so a negative one counts as large: if -5 is the largest,
        // the next is -4. An id of -1 is 0xFFFFFFFF, after which one more would wrap to 0, and the
        // lowest gap is taken instead.
        const auto id = static_cast<std::uint32_t>(doc.objects[slot(i)].object_id);
        largest = std::max(largest, id);
        taken.push_back(id);
    }
    if (largest != 0xFFFFFFFFu) return largest + 1;
    return lowest_free(std::move(taken));
}

// Takes the text up to the first CR or LF, or all of it when there is neither. The result is a
// view into text, valid as long as that is; on false, line is left as it was.
bool first_line_with_prefix(std::string_view text, std::string_view prefix, std::string_view& line) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view first = text.substr(0, end);
    if (first.substr(0, prefix.size()) != prefix) return false;
    line = first;
    return true;
}

template <class Record>
Record* ElementList<Record>::current_record() const {
    const std::int32_t c = current();
    // The limit is tested apart from the count, so a count larger than the table cannot lead to a
    // row outside it.
    if (c < 1 || c > count() || c > Traits::limit) return nullptr;
    return &Traits::rows(doc_)[slot(c)];
}

// Brings the current number back to an element: 0 in an empty list, 1 when it lies outside the
// list or table, otherwise unchanged.
template <class Record>
void ElementList<Record>::settle_current() {
    std::int32_t& c = Traits::current(doc_);
    const std::int32_t n = count();
    if (n <= 0) {
        if (c < 0 || c > 0) c = 0;
        return;
    }
    if (c < 1 || c > n || c > Traits::limit) c = 1;
}

template <class Record>
void ElementList<Record>::first() {
    doc_.pending_change = PendingChange::None;
    if (count() > 0) Traits::current(doc_) = 1;
}

template <class Record>
void ElementList<Record>::last() {
    doc_.pending_change = PendingChange::None;
    // An empty list gives 0, the number for no current element.
    Traits::current(doc_) = std::clamp(count(), 0, Traits::limit);
}

template <class Record>
void ElementList<Record>::previous() {
    doc_.pending_change = PendingChange::None;
    std::int32_t& c = Traits::current(doc_);
    if (c > 1) --c;
}

template <class Record>
void ElementList<Record>::next() {
    doc_.pending_change = PendingChange::None;
    std::int32_t& c = Traits::current(doc_);
    // From 0 in a filled list this goes to element 1.
    if (c < count()) ++c;
}

// Callers set the pending change first and see to it that the current number is the one the step
// shall carry. In this file remove() and modify_begin() fill before_ beforehand; for the other
// steps it holds whatever it last held.
template <class Record>
void ElementList<Record>::record_undo() {
    Traits::undo_slot(doc_) = before_;
    undo_.push_undo(Traits::kind, current(), 0);
}

template <class Record>
void ElementList<Record>::fill_fresh(Record& r) const {
    set_name(r.name, Traits::new_name);
    r.x = centred_x(doc_);
    r.y = centred_y(doc_);
    r.group = 0;
    r.layer = 0;
    fill_kind(r, layouts_);
    // Has to follow fill_kind(), which sets a key's code to 0 and would wipe the new identity.
    renew_identity(r);
}

template <class Record>
void ElementList<Record>::renew_identity(Record& r) const {
    // Replaces the low 18 bits and keeps the flag bits above them: 0x40005 with next identity 9
    // becomes 0x40009. A window has no identity and stays as it is.
    if constexpr (std::is_same_v<Record, KeyRecord>)
        r.key_code = (r.key_code & ~kKeyIdentityMask) | next_key_id(doc_);
    else if constexpr (std::is_same_v<Record, ObjectRecord>)
        r.object_id = static_cast<std::int32_t>(next_object_id(doc_));
}

template <class Record>
bool ElementList<Record>::add_new() {
    std::int32_t& n = Traits::count(doc_);
    if (n < 0 || n >= Traits::limit) return false;
    ++n;
    // Made current before the record is filled, so that the identity search skips this row and the
    // undo step gets its number.
    Traits::current(doc_) = n;
    Record& r = Traits::rows(doc_)[slot(n)];
    // The row past the old end can still hold a removed element, since remove() does not clear it.
    r = Record{};
    new_only(r);
    fill_fresh(r);
    doc_.pending_change = PendingChange::New;
    record_undo();
    return true;
}

template <class Record>
bool ElementList<Record>::insert() {
    std::int32_t& n = Traits::count(doc_);
    std::int32_t& c = Traits::current(doc_);
    if (n < 0 || n >= Traits::limit) return false;
    if (c < 0 || c > n) return false;  // no place to insert after
    auto& rows = Traits::rows(doc_);
    // With 5 elements and element 2 current, n becomes 6 and rows 3 to 5 move to 4 to 6; row 3 is
    // then free and gets its contents below.
    ++n;
    // From the top down, so that the slot after the current one holds a copy of it.
    std::copy_backward(rows.begin() + c + 1, rows.begin() + n, rows.begin() + n + 1);
    ++c;
    Record& r = rows[slot(c)];
    if (c > 1) {
        // Whatever fill_fresh() does not set carries over from the element before.
        r = rows[slot(c - 1)];
    } else {  // nothing current to copy: as a new element
        r = Record{};
        new_only(r);
    }
    fill_fresh(r);
    doc_.pending_change = PendingChange::Insert;
    record_undo();
    return true;
}

template <class Record>
bool ElementList<Record>::remove() {
    Record* r = current_record();
    if (r == nullptr) return false;
    std::int32_t& n = Traits::count(doc_);
    std::int32_t& c = Traits::current(doc_);
    // Image and step are taken before the rows close up, while c still names the removed element.
    // Removing 2 of 5 then moves rows 3 to 5 down to 2 to 4, and the next element becomes current;
    // removing the last makes its predecessor current, or 0 when none is left.
    before_ = *r;
    doc_.pending_change = PendingChange::Delete;
    record_undo();
    auto& rows = Traits::rows(doc_);
    std::copy(rows.begin() + c + 1, rows.begin() + n + 1, rows.begin() + c);
    --n;
    if (c > n) c = n;
    return true;
}

template <class Record>
bool ElementList<Record>::move_down() {
    if (current_record() == nullptr || current() <= 1) return false;
    std::int32_t& c = Traits::current(doc_);
    auto& rows = Traits::rows(doc_);
    std::swap(rows[slot(c)], rows[slot(c - 1)]);
    --c;
    // The step carries the number the element has after the swap: moving element 3 down records 2.
    doc_.pending_change = PendingChange::MoveDown;
    record_undo();
    return true;
}

template <class Record>
bool ElementList<Record>::move_up() {
    if (current_record() == nullptr || current() >= count()) return false;
    std::int32_t& c = Traits::current(doc_);
    auto& rows = Traits::rows(doc_);
    std::swap(rows[slot(c)], rows[slot(c + 1)]);
    ++c;
    doc_.pending_change = PendingChange::MoveUp;
    record_undo();
    return true;
}

// Needs a current record, which the callers check, and must run before the first write to it, or
// the before-image would already hold the change.
template <class Record>
void ElementList<Record>::modify_begin() {
    before_ = *current_record();
    doc_.pending_change = PendingChange::Modify;
    record_undo();
}

template <class Record>
bool ElementList<Record>::copy_previous() {
    Record* r = current_record();
    if (r == nullptr) return false;
    modify_begin();
    const std::int32_t c = current();
    if (c > 1) {
        *r = Traits::rows(doc_)[slot(c - 1)];
        // The whole neighbour was copied, its identity included, and two keys or objects must not
        // share one.
        renew_identity(*r);
    } else {
        // Element 1 has nothing before it, so just its place and size change; name, colours and
        // identity stay.
        first_geometry(*r, doc_);
    }
    return true;
}

template <class Record>
bool ElementList<Record>::copy_line(std::string& line) {
    Record* r = current_record();
    if (r == nullptr) return false;
    // The line is made from the document's copy buffer, which keeps the element after the call.
    Record& buffer = Traits::copy_buffer(doc_);
    buffer = *r;
    line = format_line(buffer);
    return true;
}

template <class Record>
bool ElementList<Record>::paste_line(std::string_view text, bool keep_position, std::int32_t x, std::int32_t y) {
    std::string_view line;
    if (!first_line_with_prefix(text, Traits::prefix, line)) return false;
    // A full list takes nothing: no element is overwritten and no step is left that would remove one.
    if (count() < 0 || count() >= Traits::limit) return false;
    Record& buffer = Traits::copy_buffer(doc_);
    parse_line(buffer, line);
    // Opens the row, makes it current and records the one undo step; the fresh values it fills in
    // are replaced by the buffer below.
    if (!insert()) return false;
    if (!keep_position) {
        buffer.x = x;
        buffer.y = y;
    }
    Record& r = *current_record();
    r = buffer;
    // Comes after the assignment, because the pasted line brings its own identity, which an
    // element of this list may already have.
    renew_identity(r);
    return true;
}

template <class Record>
bool ElementList<Record>::set_reference() {
    const Record* r = current_record();
    if (r == nullptr) return false;
    // Changes the document's reference but no element, so no undo step is pushed.
    take_reference(doc_.reference, *r);
    return true;
}

template <class Record>
bool ElementList<Record>::apply_reference(ReferenceCommand command) {
    Record* r = current_record();
    if (r == nullptr) return false;
    // Runs whatever the command does, so a step is pushed even if the record ends up the same.
    modify_begin();
    give_reference(doc_.reference, command, *r);
    return true;
}

// The member bodies are in this file, so a further record kind has to be instantiated here as
// well.
template class ElementList<WindowRecord>;
template class ElementList<KeyRecord>;
template class ElementList<ObjectRecord>;

}  // namespace zov
