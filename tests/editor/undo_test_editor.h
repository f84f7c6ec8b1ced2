// The editor's side of the undo protocol, as the pages and group operations drive it: before-image into
// the document, pending_change, the table changed, push_undo. Also a recorder for the pages shown and a
// byte image of the document's tables for comparing.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "document/AppData.h"
#include "editor/PageSelection.h"
#include "editor/UndoStore.h"

namespace zov::undotest {

class PageRecorder : public PageSelection {
public:
    void show_page(EditorPage page) override { pages.push_back(page); }
    EditorPage last() const { return pages.empty() ? EditorPage::Main : pages.back(); }
    std::vector<EditorPage> pages;
};

template <class T>
void append_bytes(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class R, std::size_t N>
void append_rows(std::string& out, const std::array<R, N>& rows, std::int32_t count) {
    const std::int32_t n = count < 0 ? 0 : (count >= static_cast<std::int32_t>(N) ? static_cast<std::int32_t>(N) - 1 : count);
    out.append(reinterpret_cast<const char*>(rows.data()), sizeof(R) * static_cast<std::size_t>(n + 1));
}

// The document's elements: slot 0 and the slots up to each count, every set-up record, the counts.
// Slots behind a count hold nothing of the application.
inline std::string tables(const AppData& d) {
    std::string s;
    append_rows(s, d.windows, d.window_count);
    append_rows(s, d.keys, d.key_count);
    append_rows(s, d.objects, d.object_count);
    append_rows(s, d.commands, d.command_count);
    append_rows(s, d.actions, d.action_count);
    append_bytes(s, d.setups);
    for (std::int32_t c : {d.window_count, d.key_count, d.object_count, d.command_count, d.action_count,
                           d.setup_count})
        append_bytes(s, c);
    return s;
}

// Every slot of every table, in use or not, with the counts.
inline std::string whole_tables(const AppData& d) {
    std::string s;
    append_bytes(s, d.windows);
    append_bytes(s, d.keys);
    append_bytes(s, d.objects);
    append_bytes(s, d.commands);
    append_bytes(s, d.actions);
    append_bytes(s, d.setups);
    for (std::int32_t c : {d.window_count, d.key_count, d.object_count, d.command_count, d.action_count,
                           d.setup_count})
        append_bytes(s, c);
    return s;
}

// What no undo or redo step may touch.
inline std::string everything_else(const AppData& d) {
    std::string s;
    append_bytes(s, d.scales);
    append_bytes(s, d.terminals);
    append_bytes(s, d.group_frame);
    append_bytes(s, d.window_clipboard);
    append_bytes(s, d.key_drawing);
    append_bytes(s, d.key_clipboard);
    append_bytes(s, d.font_block);
    append_bytes(s, d.reference);
    for (std::int32_t v : {d.application_width, d.application_height, d.cycle_time,
                           d.raster_size, d.process_number, d.start_flags})
        append_bytes(s, v);
    return s;
}

template <class R>
R named(const char* name, std::uint32_t salt) {
    R r{};
    std::strncpy(r.name, name, sizeof r.name - 1);
    std::uint32_t word = salt * 2654435761u;
    // a few words after the name so that records differ beyond their names
    std::memcpy(reinterpret_cast<char*>(&r) + sizeof r.name, &word, sizeof word);
    return r;
}

// One element table of the document as the editor's pages see it.
template <class R, std::size_t N>
struct Rows {
    EditorPage kind;
    std::array<R, N>& rows;
    std::int32_t& count;
    R& before;
};

struct Editor {
    AppData& d;
    UndoStore& u;

    Rows<WindowRecord, kWindowSlots> windows() { return {EditorPage::Win, d.windows, d.window_count, d.window_before}; }
    Rows<KeyRecord, kKeySlots> keys() { return {EditorPage::Key, d.keys, d.key_count, d.key_before}; }
    Rows<ObjectRecord, kObjectSlots> objects() { return {EditorPage::Obj, d.objects, d.object_count, d.object_before}; }
    Rows<CommandRecord, kCommandSlots> commands() {
        return {EditorPage::Com, d.commands, d.command_count, d.command_before};
    }
    Rows<ActionRecord, kActionSlots> actions() { return {EditorPage::Act, d.actions, d.action_count, d.action_before}; }

    template <class R, std::size_t N>
    void modify(Rows<R, N> t, std::int32_t i, const R& value, std::int32_t chain = 0) {
        t.before = t.rows[i];
        t.rows[i] = value;
        d.pending_change = PendingChange::Modify;
        u.push_undo(t.kind, i, chain);
    }
    template <class R, std::size_t N>
    void remove(Rows<R, N> t, std::int32_t i) {
        t.before = t.rows[i];
        for (std::int32_t k = i; k < t.count; ++k) t.rows[k] = t.rows[k + 1];
        --t.count;
        d.pending_change = PendingChange::Delete;
        u.push_undo(t.kind, i, 0);
    }
    template <class R, std::size_t N>
    void insert(Rows<R, N> t, std::int32_t i, const R& value) {
        ++t.count;
        for (std::int32_t k = t.count; k > i; --k) t.rows[k] = t.rows[k - 1];
        t.rows[i] = value;
        d.pending_change = PendingChange::Insert;
        u.push_undo(t.kind, i, 0);
    }
    template <class R, std::size_t N>
    void append(Rows<R, N> t, const R& value) {
        ++t.count;
        t.rows[t.count] = value;
        d.pending_change = PendingChange::New;
        u.push_undo(t.kind, t.count, 0);
    }
    // The record at i + 1 moves to i.
    template <class R, std::size_t N>
    void move_down(Rows<R, N> t, std::int32_t i) {
        std::swap(t.rows[i], t.rows[i + 1]);
        d.pending_change = PendingChange::MoveDown;
        u.push_undo(t.kind, i, 0);
    }
    // The record at i - 1 moves to i.
    template <class R, std::size_t N>
    void move_up(Rows<R, N> t, std::int32_t i) {
        std::swap(t.rows[i], t.rows[i - 1]);
        d.pending_change = PendingChange::MoveUp;
        u.push_undo(t.kind, i, 0);
    }
    // An object and its set-up record edited together.
    void object_values(std::int32_t i, std::int32_t setup, const ObjectRecord& value, const DiagramSetupRecord& sv) {
        d.object_before = d.objects[i];
        d.setup_before = d.setups[setup];
        d.current_setup = setup;
        d.objects[i] = value;
        d.setups[setup] = sv;
        d.pending_change = PendingChange::ObjectValueRecord;
        u.push_undo(EditorPage::Obj, i, 0);
    }
    // Deleting a group: the members' own deletes, then the compound step.
    void close_group(std::int32_t members) {
        d.pending_change = PendingChange::Delete;
        u.push_undo(EditorPage::Grp, d.current_group, members + 1);
    }
};

}  // namespace zov::undotest
