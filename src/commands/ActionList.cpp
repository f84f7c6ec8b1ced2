#include "commands/ActionList.h"

#include <algorithm>
#include <cstring>

namespace zov {

ActionButtons action_buttons(std::int32_t current, std::int32_t count, std::int32_t undo_depth,
                             std::int32_t redo_depth) {
    ActionButtons b;
    const std::int32_t n = std::clamp(count, 0, kMaxActions);
    std::int32_t c = current;
    if (c == 0 && n != 0) c = 1;
    b.undo = undo_depth >= 1;
    b.redo = redo_depth >= 1;
    if (c < 1) return b;
    // Past the list only the ways back into it stay.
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

std::string action_name(const ActionRecord& r) {
    const char* end = static_cast<const char*>(std::memchr(r.name, '\0', kNameMaxChars));
    return std::string(r.name, end ? static_cast<std::size_t>(end - r.name) : kNameMaxChars);
}

void set_action_name(ActionRecord& r, std::string_view latin1) {
    std::memset(r.name, 0, sizeof r.name);
    std::memcpy(r.name, latin1.data(), std::min(latin1.size(), kNameMaxChars));
}

namespace {

ActionRecord fresh_action() {
    ActionRecord r{};
    set_action_name(r, kNewActionName);
    return r;
}

}  // namespace

std::int32_t ActionList::count() const { return std::clamp(doc_.action_count, 0, kMaxActions); }

ActionRecord* ActionList::current_record() const { return in_list(current()) ? &row(current()) : nullptr; }

void ActionList::settle_current() {
    std::int32_t& c = doc_.current_action;
    if (c < 0 || c > count() + 1) c = 0;
    if (c == 0 && count() != 0) c = 1;
}

std::uint32_t ActionList::current_key_word() const {
    const std::int32_t k = doc_.current_key;
    if (k < 1 || k > std::clamp(doc_.key_count, 0, kMaxKeys)) return 0;
    return doc_.keys[static_cast<std::size_t>(k)].key_code;
}

void ActionList::take_key_of(std::int32_t action) {
    if (!in_list(action)) return;
    const std::int32_t k = doc_.find_key_by_code(row(action).key_code);
    if (k >= 1) doc_.current_key = k;
}

void ActionList::follow_action_key(bool follow) {
    if (follow) take_key_of(current());
}

void ActionList::first() {
    doc_.pending_change = PendingChange::None;
    if (count() < 1) return;
    doc_.current_action = 1;
    take_key_of(1);
}

void ActionList::last() {
    doc_.pending_change = PendingChange::None;
    doc_.current_action = count();
    take_key_of(count());
}

void ActionList::previous() {
    doc_.pending_change = PendingChange::None;
    if (current() >= 2) doc_.current_action = std::min(current() - 1, std::max(count(), 1));
}

void ActionList::next() {
    doc_.pending_change = PendingChange::None;
    if (current() < count()) doc_.current_action = std::max(current(), 0) + 1;
}

void ActionList::key_plus() {
    doc_.pending_change = PendingChange::None;
    if (doc_.current_key < std::clamp(doc_.key_count, 0, kMaxKeys)) doc_.current_key = std::max(doc_.current_key, 0) + 1;
}

void ActionList::key_minus() {
    doc_.pending_change = PendingChange::None;
    if (doc_.current_key > 1) doc_.current_key = std::min(doc_.current_key - 1, std::max(doc_.key_count, 1));
}

void ActionList::select_action_of_key(bool box_checked) {
    if (!box_checked) return;
    const std::uint32_t word = current_key_word();
    for (std::int32_t i = 1; i <= count(); ++i) {
        if (row(i).key_code == word) {
            doc_.current_action = i;
            return;
        }
    }
    doc_.current_action = count() + 1;
}

void ActionList::record_undo() {
    doc_.action_before = before_;
    undo_.push_undo(EditorPage::Act, current(), 0);
}

bool ActionList::add_new() {
    if (count() >= kMaxActions) return false;
    doc_.action_count = count() + 1;
    doc_.current_action = doc_.action_count;
    row(doc_.action_count) = fresh_action();
    doc_.pending_change = PendingChange::New;
    record_undo();
    return true;
}

bool ActionList::insert() {
    const std::int32_t n = count();
    if (n >= kMaxActions) return false;
    // Past the list the new action goes after the last one.
    const std::int32_t c = std::clamp(current(), 0, n);
    std::copy_backward(doc_.actions.begin() + c + 1, doc_.actions.begin() + n + 1, doc_.actions.begin() + n + 2);
    doc_.action_count = n + 1;
    doc_.current_action = c + 1;
    row(c + 1) = fresh_action();
    doc_.pending_change = PendingChange::Insert;
    record_undo();
    return true;
}

bool ActionList::remove() {
    const std::int32_t c = current();
    if (!in_list(c)) return false;
    before_ = row(c);
    doc_.pending_change = PendingChange::Delete;
    record_undo();
    const std::int32_t n = count();
    std::copy(doc_.actions.begin() + c + 1, doc_.actions.begin() + n + 1, doc_.actions.begin() + c);
    row(n) = ActionRecord{};
    doc_.action_count = n - 1;
    if (doc_.action_count < c) doc_.current_action = doc_.action_count;
    return true;
}

bool ActionList::move_down() {
    const std::int32_t c = current();
    if (!in_list(c) || c < 2) return false;
    std::swap(row(c), row(c - 1));
    doc_.current_action = c - 1;
    doc_.pending_change = PendingChange::MoveDown;
    record_undo();
    return true;
}

bool ActionList::move_up() {
    const std::int32_t c = current();
    if (c < 1 || c >= count()) return false;
    std::swap(row(c), row(c + 1));
    doc_.current_action = c + 1;
    doc_.pending_change = PendingChange::MoveUp;
    record_undo();
    return true;
}

bool ActionList::copy_previous() {
    const std::int32_t c = current();
    if (!in_list(c) || c < 2) return false;
    before_ = row(c);
    doc_.pending_change = PendingChange::Modify;
    record_undo();
    row(c) = row(c - 1);
    return true;
}

bool ActionList::assign_to_key() {
    const std::int32_t c = current();
    const std::int32_t k = doc_.current_key;
    if (!in_list(c) || k < 1 || k > std::clamp(doc_.key_count, 0, kMaxKeys)) return false;
    before_ = row(c);
    doc_.pending_change = PendingChange::Modify;
    record_undo();
    row(c).key_code = doc_.keys[static_cast<std::size_t>(k)].key_code;
    return true;
}

bool ActionList::copy_line(std::string& line) {
    const ActionRecord* r = current_record();
    if (!r) return false;
    ActionRecord& scratch = doc_.actions[kActionClipboardSlot];
    scratch = *r;
    line = AppData::format_action_line(scratch);
    return true;
}

bool ActionList::paste_line(std::string_view text) {
    const std::string_view line = text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
    if (line.substr(0, kActionLinePrefix.size()) != kActionLinePrefix) return false;
    if (count() >= kMaxActions) return false;
    // A short line from another program leaves the columns it lacks empty, not those of an earlier copy.
    ActionRecord& scratch = doc_.actions[kActionClipboardSlot];
    scratch = ActionRecord{};
    AppData::parse_action_line(scratch, line);
    // The name column pads the name with blanks; they are not part of the copied name.
    std::string name = action_name(scratch);
    name.erase(name.find_last_not_of(' ') + 1);
    set_action_name(scratch, name);
    if (!insert()) return false;
    row(current()) = scratch;
    return true;
}

}  // namespace zov
