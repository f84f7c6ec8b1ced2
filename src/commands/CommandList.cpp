#include "commands/CommandList.h"

#include <algorithm>
#include <cstring>

#include "document/Text.h"

namespace zov {

CommandButtons command_buttons(std::int32_t current, std::int32_t count, std::int32_t undo_depth,
                               std::int32_t redo_depth) {
    CommandButtons b;
    const std::int32_t n = std::clamp(count, 0, kMaxCommands);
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

std::string command_name(const CommandRecord& r) { return std::string(cut_name(field_text(r.name))); }

namespace {

// A new command: "COM_new" (an inserted one has no name), every number zero, no text, no file.
CommandRecord fresh_command(std::string_view name) {
    CommandRecord r{};
    set_name(r.name, name);
    return r;
}

}  // namespace

std::int32_t CommandList::count() const { return std::clamp(doc_.command_count, 0, kMaxCommands); }

CommandRecord* CommandList::current_record() const { return in_list(current()) ? &row(current()) : nullptr; }

const CommandRecord& CommandList::shown_record() const {
    static const CommandRecord none{};
    if (current() == 0) return row(0);
    return in_list(current()) ? row(current()) : none;
}

void CommandList::settle_current() {
    std::int32_t& c = doc_.current_command;
    if (c < 0 || c > count() + 1) c = 0;
    if (c == 0 && count() != 0) c = 1;
}

std::uint32_t CommandList::current_key_word() const {
    const std::int32_t k = doc_.current_key;
    if (k < 1 || k > std::clamp(doc_.key_count, 0, kMaxKeys)) return 0;
    return doc_.keys[static_cast<std::size_t>(k)].key_code;
}

void CommandList::follow_command_key(bool follow) {
    if (!follow || !in_list(current())) return;
    const std::int32_t k = doc_.find_key_by_code(row(current()).key_code);
    if (k >= 1) doc_.current_key = k;
}

void CommandList::first() {
    doc_.pending_change = PendingChange::None;
    if (count() >= 1) doc_.current_command = 1;
}

void CommandList::last() {
    doc_.pending_change = PendingChange::None;
    doc_.current_command = count();
}

void CommandList::previous() {
    doc_.pending_change = PendingChange::None;
    if (current() >= 2) doc_.current_command = std::min(current() - 1, std::max(count(), 1));
}

void CommandList::next() {
    doc_.pending_change = PendingChange::None;
    if (current() < count()) doc_.current_command = std::max(current(), 0) + 1;
}

void CommandList::key_plus() {
    doc_.pending_change = PendingChange::None;
    if (doc_.current_key < std::clamp(doc_.key_count, 0, kMaxKeys)) doc_.current_key = std::max(doc_.current_key, 0) + 1;
}

void CommandList::key_minus() {
    doc_.pending_change = PendingChange::None;
    if (doc_.current_key > 1) doc_.current_key = std::min(doc_.current_key - 1, std::max(doc_.key_count, 1));
}

void CommandList::select_command_of_key(bool box_ticked) {
    if (!box_ticked) return;
    const std::uint32_t word = current_key_word();
    for (std::int32_t i = 1; i <= count(); ++i) {
        if (row(i).key_code == word) {
            doc_.current_command = i;
            return;
        }
    }
    doc_.current_command = count() + 1;
}

void CommandList::record_undo() {
    doc_.command_before = before_;
    undo_.push_undo(EditorPage::Com, current(), 0);
}

bool CommandList::add_new() {
    if (count() >= kMaxCommands || doc_.command_count > kMaxCommands) return false;
    doc_.command_count = count() + 1;
    doc_.current_command = doc_.command_count;
    row(doc_.command_count) = fresh_command(kNewCommandName);
    doc_.pending_change = PendingChange::New;
    record_undo();
    return true;
}

bool CommandList::insert() {
    const std::int32_t n = count();
    if (n >= kMaxCommands || doc_.command_count > kMaxCommands) return false;
    // Past the list the new command goes after the last one.
    const std::int32_t c = std::clamp(current(), 0, n);
    std::copy_backward(doc_.commands.begin() + c + 1, doc_.commands.begin() + n + 1, doc_.commands.begin() + n + 2);
    doc_.command_count = n + 1;
    doc_.current_command = c + 1;
    row(c + 1) = fresh_command({});
    doc_.pending_change = PendingChange::Insert;
    record_undo();
    return true;
}

bool CommandList::remove() {
    const std::int32_t c = current();
    if (!in_list(c) || doc_.command_count > kMaxCommands) return false;
    before_ = row(c);
    doc_.pending_change = PendingChange::Delete;
    record_undo();
    const std::int32_t n = count();
    std::copy(doc_.commands.begin() + c + 1, doc_.commands.begin() + n + 1, doc_.commands.begin() + c);
    // The slot the list gave up keeps nothing of the former last command.
    row(n) = CommandRecord{};
    doc_.command_count = n - 1;
    if (doc_.command_count < c) doc_.current_command = doc_.command_count;
    return true;
}

bool CommandList::move_down() {
    const std::int32_t c = current();
    if (!in_list(c) || c < 2) return false;
    std::swap(row(c), row(c - 1));
    doc_.current_command = c - 1;
    doc_.pending_change = PendingChange::MoveDown;
    record_undo();
    return true;
}

bool CommandList::move_up() {
    const std::int32_t c = current();
    if (c < 1 || c >= count()) return false;
    std::swap(row(c), row(c + 1));
    doc_.current_command = c + 1;
    doc_.pending_change = PendingChange::MoveUp;
    record_undo();
    return true;
}

bool CommandList::copy_previous() {
    const std::int32_t c = current();
    if (!in_list(c) || c < 2) return false;
    before_ = row(c);
    doc_.pending_change = PendingChange::Modify;
    record_undo();
    row(c) = row(c - 1);
    return true;
}

bool CommandList::assign_to_key() {
    const std::int32_t c = current();
    const std::int32_t k = doc_.current_key;
    if (!in_list(c) || k < 1 || k > std::clamp(doc_.key_count, 0, kMaxKeys)) return false;
    before_ = row(c);
    doc_.pending_change = PendingChange::Modify;
    record_undo();
    row(c).key_code = doc_.keys[static_cast<std::size_t>(k)].key_code;
    return true;
}

bool CommandList::copy_line(std::string& line) {
    const std::int32_t c = current();
    if (c != 0 && !in_list(c)) return false;
    CommandRecord& buffer = doc_.commands[kCommandClipboardSlot];
    buffer = row(c);
    line = AppData::format_command_line(buffer);
    return true;
}

bool CommandList::paste_line(std::string_view text) {
    const std::string_view line = text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
    if (line.substr(0, kCommandLinePrefix.size()) != kCommandLinePrefix) return false;
    if (count() >= kMaxCommands || doc_.command_count > kMaxCommands) return false;
    // A short line from another program leaves the columns it lacks empty, not those of an earlier copy.
    CommandRecord& buffer = doc_.commands[kCommandClipboardSlot];
    buffer = CommandRecord{};
    AppData::parse_command_line(buffer, line);
    // The name column pads the name with blanks; they are not part of the copied name.
    std::string name = command_name(buffer);
    name.erase(name.find_last_not_of(' ') + 1);
    set_name(buffer.name, name);
    if (!insert()) return false;
    row(current()) = buffer;
    return true;
}

}  // namespace zov
