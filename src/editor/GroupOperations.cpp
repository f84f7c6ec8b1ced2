/*
 * Works on the elements that share a group number: measures them, exchanges numbers, deletes them,
 * writes them as text, pastes such text and applies bulk edits. Element tables of the document
 * start at index 1 and their counts are clamped before use, while parse_group_text fills its
 * scratch tables from slot 0. A paste needs parse_group_text, then pasted_bounds and paste_origin,
 * then paste_scratch_group, which gives keys and objects new identities and links their dependants
 * to them. Delete and the bulk edits count their element steps in StepRecorder and close them with
 * one compound step; pasted records are recorded one by one in append.
 */
#include "editor/GroupOperations.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "document/Codes.h"
#include "editor/ElementLists.h"

namespace zov {

namespace {

constexpr std::uint32_t kIdentity = KeyCode::kCommandMask;  // a key's identity: the low 18 bits
constexpr std::uint32_t kZoomBits = 0x1FFu;

// Saturates instead of wrapping: callers calculate in 64 bits, so INT32_MAX + 1 ends as INT32_MAX
// and not as a negative coordinate.
std::int32_t clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

constexpr std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

// A negative or too large count is cut to 0 to max, which keeps the loops inside the arrays. The
// document's own field is not corrected.
std::int32_t held(std::int32_t count, std::int32_t max) { return std::clamp(count, 0, max); }
std::int32_t window_count(const AppData& a) { return held(a.window_count, kMaxWindows); }
std::int32_t key_count(const AppData& a) { return held(a.key_count, kMaxKeys); }
std::int32_t object_count(const AppData& a) { return held(a.object_count, kMaxObjects); }
std::int32_t command_count(const AppData& a) { return held(a.command_count, kMaxCommands); }
std::int32_t action_count(const AppData& a) { return held(a.action_count, kMaxActions); }
// Set-up slots 0 up to and including the count may be in use.
std::int32_t last_setup(const AppData& a) { return std::min(a.setup_count, kMaxSetupIndex); }

// Minimum and maximum of boxes, started as the group measure starts them.
struct BoxSpan {
    // 64 bits, because x + width can pass the 32-bit range.
    std::int64_t min_x;
    std::int64_t min_y;
    std::int64_t max_right = 0;
    std::int64_t max_bottom = 0;
    // Minima start at the application size and maxima at 0, so a span that took nothing in an 800
    // by 600 application gives x 800, y 600, width -800 and height -600. Whether a group is empty
    // must therefore be read from the member count, not from the box.
    BoxSpan(const AppData& a) : min_x(a.application_width), min_y(a.application_height) {}
    template <class Record>
    void take(const Record& r) {
        min_x = std::min<std::int64_t>(min_x, r.x);
        min_y = std::min<std::int64_t>(min_y, r.y);
        max_right = std::max(max_right, std::int64_t{r.x} + r.width);
        max_bottom = std::max(max_bottom, std::int64_t{r.y} + r.height);
    }
    ElementBox box() const {
        return {clamp32(min_x), clamp32(min_y), clamp32(max_right - min_x), clamp32(max_bottom - min_y)};
    }
};

// Records element steps of one call and closes them with a compound step counting them all.
class StepRecorder {
public:
    // A null undo store turns recording off; the edits themselves still run.
    StepRecorder(AppData& a, UndoStore* undo) : a_(a), undo_(undo) {}

    // Must be called before the record changes, since undo_slot has to receive the old content.
    // pending_change is set to Modify first, and the step counts as recorded only if push_undo
    // leaves it at None.
    template <class Record>
    void modify(Record& undo_slot, const Record& r, EditorPage kind, std::int32_t index) {
        if (undo_ == nullptr) return;
        undo_slot = r;
        a_.pending_change = PendingChange::Modify;
        undo_->push_undo(kind, index, 0);
        if (a_.pending_change == PendingChange::None) ++recorded_;
    }
    // A step some other worker pushed: counted when it was recorded.
    void count_outside() {
        if (a_.pending_change == PendingChange::None) ++recorded_;
    }
    void close(PendingChange code, bool also_when_empty) {
        if (undo_ == nullptr || (recorded_ == 0 && !also_when_empty)) return;
        a_.pending_change = code;
        // The number covers the element steps and this one: three changed members give 4. With
        // also_when_empty the compound step can stand alone, with the number 1.
        undo_->push_undo(EditorPage::Grp, a_.current_group, recorded_ + 1);
    }
    std::int32_t recorded() const { return recorded_; }

private:
    AppData& a_;
    UndoStore* undo_;
    std::int32_t recorded_ = 0;
};

// Slot 0 is not visited. The counts are read again on each turn, so f may change records but must
// not add or remove any.
template <class F>
void for_each_element(AppData& a, F&& f) {
    for (std::int32_t i = 1; i <= window_count(a); ++i) f(a.windows[at(i)]);
    for (std::int32_t i = 1; i <= object_count(a); ++i) f(a.objects[at(i)]);
    for (std::int32_t i = 1; i <= key_count(a); ++i) f(a.keys[at(i)]);
}

template <class F>
void for_each_element(const AppData& a, F&& f) {
    for (std::int32_t i = 1; i <= window_count(a); ++i) f(a.windows[at(i)]);
    for (std::int32_t i = 1; i <= object_count(a); ++i) f(a.objects[at(i)]);
    for (std::int32_t i = 1; i <= key_count(a); ++i) f(a.keys[at(i)]);
}

}  // namespace

// ---- measuring ----

GroupMeasure measure_group(const AppData& a, std::int32_t group) {
    GroupMeasure m;
    BoxSpan span(a);
    // Taken over the elements of every group, not only the members. The start value 0 makes
    // next_free at least 1, even in an empty document.
    std::int32_t largest = 0;
    for_each_element(a, [&](const auto& r) {
        if (r.group == group) {
            ++m.members;
            span.take(r);
        }
        largest = std::max(largest, r.group);
    });
    m.bounds = span.box();
    m.next_free = clamp32(std::int64_t{largest} + 1);
    return m;
}

// An empty group still overwrites group_frame, with the box of a span that took nothing, so the
// frame has a meaning only together with group_not_empty.
GroupMeasure measure_and_mark_group(AppData& a, std::int32_t group) {
    const GroupMeasure m = measure_group(a, group);
    a.group_not_empty = m.members > 0;
    set_box(a.group_frame, m.bounds);
    return m;
}

// ---- rules and renumbering ----

GroupButtons group_buttons(std::int32_t current_group, std::int32_t undo_depth, std::int32_t redo_depth) {
    GroupButtons b;
    // Group 0 is the lowest, so nothing lies before it to go to or to exchange with.
    b.first = b.previous = b.move_down = current_group > 0;
    // These three look only at kGroupButtonLimit; move_group_up has its own test against
    // next_free.
    b.last = b.next = b.move_up = current_group < kGroupButtonLimit;
    b.undo = undo_depth > 0;
    b.redo = redo_depth > 0;
    return b;
}

namespace {

// The else matters: an element just moved from g to h must not meet the second test, or it would
// go straight back to g.
void exchange_groups(AppData& a, std::int32_t g, std::int32_t h) {
    for_each_element(a, [&](auto& r) {
        if (r.group == g)
            r.group = h;
        else if (r.group == h)
            r.group = g;
    });
}

}  // namespace

// Both groups change numbers: with current group 3, the members of 3 become 2, those of 2 become
// 3, and the current group follows to 2. Group 1 trades with group 0 in the same way. No undo step
// is pushed here.
bool move_group_down(AppData& a) {
    const std::int32_t g = a.current_group;
    if (g <= 0) return false;
    exchange_groups(a, g, g - 1);
    a.current_group = g - 1;
    return true;
}

bool move_group_up(AppData& a, std::int32_t next_free) {
    const std::int32_t g = a.current_group;
    // next_free - 1 is the highest group in use, provided next_free comes from a fresh
    // measurement. With next_free 5, group 4 is refused and group 3 trades with 4.
    if (std::int64_t{g} >= std::int64_t{next_free} - 1) return false;
    exchange_groups(a, g, g + 1);
    a.current_group = g + 1;
    return true;
}

// Returns the lowest table index; 0 means that the group has no key, as keys start at 1.
std::int32_t first_key_of_group(const AppData& a) {
    for (std::int32_t i = 1; i <= key_count(a); ++i)
        if (a.keys[at(i)].group == a.current_group) return i;
    return 0;
}

// Each member goes to the same index in the scratch, and the counts are not copied. The result is
// a slot by slot backup, not a packed list such as parse_group_text makes.
void save_group_members(const AppData& a, AppData& scratch) {
    const std::int32_t g = a.current_group;
    for (std::int32_t i = 1; i <= window_count(a); ++i)
        if (a.windows[at(i)].group == g) scratch.windows[at(i)] = a.windows[at(i)];
    for (std::int32_t i = 1; i <= key_count(a); ++i)
        if (a.keys[at(i)].group == g) scratch.keys[at(i)] = a.keys[at(i)];
    for (std::int32_t i = 1; i <= object_count(a); ++i)
        if (a.objects[at(i)].group == g) scratch.objects[at(i)] = a.objects[at(i)];
}

// Membership is tested in the live document, so between save and restore the current group, the
// members' group numbers and the order of the tables must stay the same. Otherwise a slot that was
// not saved would be copied over a live element.
void restore_group_members(AppData& a, const AppData& scratch) {
    const std::int32_t g = a.current_group;
    for (std::int32_t i = 1; i <= window_count(a); ++i)
        if (a.windows[at(i)].group == g) a.windows[at(i)] = scratch.windows[at(i)];
    for (std::int32_t i = 1; i <= key_count(a); ++i)
        if (a.keys[at(i)].group == g) a.keys[at(i)] = scratch.keys[at(i)];
    for (std::int32_t i = 1; i <= object_count(a); ++i)
        if (a.objects[at(i)].group == g) a.objects[at(i)] = scratch.objects[at(i)];
}

// ---- delete ----

std::int32_t delete_group(AppData& a, UndoStore* undo, GroupMemberRemover& remover, std::int32_t next_free) {
    const std::int32_t g = a.current_group;
    StepRecorder steps(a, undo);
    // Each table from its last element down: a removal then moves no member still to come, and the
    // undo and redo of a whole table's members stay linear instead of moving the table once per member.
    const auto scan = [&](auto& rows, std::int32_t count, std::int32_t& current, void (GroupMemberRemover::*remove)()) {
        for (std::int32_t i = count; i >= 1; --i) {
            if (rows[at(i)].group != g) continue;
            // The remover takes the current element, so the index is set anew before each call,
            // whatever the last removal left in it.
            current = i;
            (remover.*remove)();
            steps.count_outside();
        }
    };
    scan(a.windows, window_count(a), a.current_window, &GroupMemberRemover::remove_current_window);
    scan(a.objects, object_count(a), a.current_object, &GroupMemberRemover::remove_current_object);
    scan(a.keys, key_count(a), a.current_key, &GroupMemberRemover::remove_current_key);
    // With true, deleting an empty group leaves a compound step as well.
    steps.close(PendingChange::Delete, true);
    // Goes on to the following group unless g was the highest in use: with next_free 5, group 2
    // leads to 3 and group 4 stays. The numbers of the other groups do not close up.
    if (std::int64_t{g} < std::int64_t{next_free} - 1) a.current_group = g + 1;
    return steps.recorded();
}

// ---- copy ----

std::string group_copy_text(const AppData& a) {
    // Set-up, command and action lines follow their owner, but the parser goes by prefix and the
    // paste links by identity. Only the order within one kind matters, since it becomes the table
    // order after a paste.
    const std::int32_t g = a.current_group;
    std::string text;
    const auto line = [&](std::string l) {
        text += l;
        text += '\n';
    };
    for (std::int32_t i = 1; i <= window_count(a); ++i)
        if (a.windows[at(i)].group == g) line(AppData::format_window_line(a.windows[at(i)]));
    for (std::int32_t i = 1; i <= object_count(a); ++i) {
        const ObjectRecord& o = a.objects[at(i)];
        if (o.group != g) continue;
        line(AppData::format_object_line(o));
        // Empty set-up slots have owner 0: an object without an id owns none of them.
        if (o.object_id == 0) continue;
        // The bound is inclusive because setup_count is the last index in use; a negative count
        // makes the loop empty.
        for (std::int32_t s = 0; s <= last_setup(a); ++s)
            if (a.setups[at(s)].owner_id == o.object_id) line(AppData::format_setup_line(a.setups[at(s)]));
    }
    // The commands and actions of each identity, gathered once.
    std::unordered_map<std::uint32_t, std::vector<std::int32_t>> commands, actions;
    // The maps are built at the first member key with an identity, so a group without such a key
    // skips both table scans. Indices are pushed in ascending order, which keeps the table order
    // in the text.
    bool gathered = false;
    for (std::int32_t i = 1; i <= key_count(a); ++i) {
        const KeyRecord& k = a.keys[at(i)];
        if (k.group != g) continue;
        line(AppData::format_key_line(k));
        const std::uint32_t id = k.key_code & kIdentity;
        // Key code 0 marks the start, end and loop commands: they belong to no key.
        if (id == 0) continue;
        if (!gathered) {
            for (std::int32_t c = 1; c <= command_count(a); ++c)
                commands[a.commands[at(c)].key_code & kIdentity].push_back(c);
            for (std::int32_t c = 1; c <= action_count(a); ++c)
                actions[a.actions[at(c)].key_code & kIdentity].push_back(c);
            gathered = true;
        }
        if (auto f = commands.find(id); f != commands.end())
            for (const std::int32_t c : f->second) line(AppData::format_command_line(a.commands[at(c)]));
        if (auto f = actions.find(id); f != actions.end())
            for (const std::int32_t c : f->second) line(AppData::format_action_line(a.actions[at(c)]));
    }
    return text;
}

// ---- paste ----

void parse_group_text(AppData& s, std::string_view text) {
    // Each counter is also the next free slot, starting at 0. Slots from the final count onward
    // keep whatever the scratch held before, so readers must respect the counts.
    std::int32_t windows = 0, keys = 0, objects = 0, actions = 0, commands = 0, scales = 0, setups = 0;
    s.current_window = s.current_key = s.current_object = s.current_action = s.current_command = 0;
    s.current_setup = s.scale_fill_index = 0;
    // A scratch table takes lines up to its slots; the rest of its kind is skipped.
    const auto fill = [](auto& table, std::int32_t& n, auto parse, std::string_view line) {
        if (n >= static_cast<std::int32_t>(table.size())) return;
        parse(table[at(n)], line);
        ++n;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The last line may lack a line end; pos then passes the end of the text and the loop
        // stops.
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Drops the CR of a CRLF line end, which would otherwise reach the record parser as part
        // of the line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A line shorter than two characters gives a shorter p and matches no prefix; it is
        // skipped like a line of unknown kind.
        const std::string_view p = line.substr(0, 2);
        if (p == "w:")
            fill(s.windows, windows, AppData::parse_window_line, line);
        else if (p == "k:")
            fill(s.keys, keys, AppData::parse_key_line, line);
        else if (p == "o:")
            fill(s.objects, objects, AppData::parse_object_line, line);
        else if (p == "a:")
            fill(s.actions, actions, AppData::parse_action_line, line);
        else if (p == "c:")
            fill(s.commands, commands, AppData::parse_command_line, line);
        else if (p == "j:")
            fill(s.scales, scales, AppData::parse_scale_line, line);
        else if (p == "i:")
            fill(s.setups, setups, AppData::parse_setup_line, line);
    }
    // Text without a known prefix leaves every count at 0, and a paste then adds nothing.
    s.window_count = windows;
    s.key_count = keys;
    s.object_count = objects;
    s.action_count = actions;
    s.command_count = commands;
    s.last_scale_index = scales;
    // Here setup_count is a number of records, in slots 0 to setups - 1, while in a document it is
    // the last index in use. paste_scratch_group reads the two accordingly.
    s.setup_count = setups;
    s.current_window = windows;
    s.current_key = keys;
    s.current_object = objects;
    s.current_action = actions;
    s.current_command = commands;
    s.scale_fill_index = scales;
    s.current_setup = setups;
}

ElementBox pasted_bounds(const AppData& s, const AppData& a) {
    // The span starts from the application size of the target document, not of the scratch. The
    // loops begin at slot 0, as the parser fills it first.
    BoxSpan span(a);
    for (std::int32_t i = 0; i < std::min<std::int32_t>(s.window_count, kWindowSlots); ++i) span.take(s.windows[at(i)]);
    for (std::int32_t i = 0; i < std::min<std::int32_t>(s.object_count, kObjectSlots); ++i) span.take(s.objects[at(i)]);
    for (std::int32_t i = 0; i < std::min<std::int32_t>(s.key_count, kKeySlots); ++i) span.take(s.keys[at(i)]);
    return span.box();
}

EditPoint paste_origin(const ElementBox& box, bool centred, std::int32_t client_width, std::int32_t client_height,
                       EditPoint right_click) {
    // The right-click point is used as it is, without a check against the client area.
    if (!centred) return right_click;
    EditPoint p;
    // Both halves are rounded down separately: client 800 and box 300 give 400 - 150 = 250. A box
    // that is not smaller than the client area starts at 0 instead of at a negative coordinate.
    p.x = box.width < client_width ? clamp32(std::int64_t{client_width} / 2 - std::int64_t{box.width} / 2) : 0;
    p.y = box.height < client_height ? clamp32(std::int64_t{client_height} / 2 - std::int64_t{box.height} / 2) : 0;
    return p;
}

namespace {

// Moves by the distance from the box corner to the origin, which keeps the layout of the group: x
// 130 in a box at 100 with origin 20 becomes 50. The group is set even when positions are kept.
template <class Record>
void place(Record& r, bool keep, EditPoint origin, const ElementBox& box, std::int32_t group) {
    if (!keep) {
        r.x = clamp32(std::int64_t{r.x} - box.x + origin.x);
        r.y = clamp32(std::int64_t{r.y} - box.y + origin.y);
    }
    r.group = group;
}

// Appends at count + 1 as an insert step; false at the limit.
template <class Record, std::size_t N>
bool append(AppData& a, UndoStore* undo, std::array<Record, N>& rows, std::int32_t& count, std::int32_t& current,
            std::int32_t limit, Record& undo_slot, EditorPage kind, const Record& r) {
    // Tested before anything is touched, so a refusal leaves count, current index and rows alone.
    if (count < 0 || count >= limit) return false;
    ++count;
    current = count;
    rows[at(count)] = r;
    if (undo != nullptr) {
        // An insert stores the new record in the undo slot, where a modify stores the old one.
        // Chain 0 makes it a step of its own; paste_scratch_group adds no compound step over them.
        undo_slot = r;
        a.pending_change = PendingChange::Insert;
        undo->push_undo(kind, count, 0);
    }
    return true;
}

}  // namespace

PasteCounts paste_scratch_group(AppData& a, AppData& s, UndoStore* undo, std::int32_t group, bool keep_positions,
                                EditPoint origin, const ElementBox& box) {
    PasteCounts n;
    // The scratch counts are clamped to the number of slots and not to the document's limits,
    // because slot 0 holds a record here.
    const std::int32_t windows = std::clamp<std::int32_t>(s.window_count, 0, kWindowSlots);
    const std::int32_t objects = std::clamp<std::int32_t>(s.object_count, 0, kObjectSlots);
    const std::int32_t keys = std::clamp<std::int32_t>(s.key_count, 0, kKeySlots);
    const std::int32_t commands = std::clamp<std::int32_t>(s.command_count, 0, kCommandSlots);
    const std::int32_t actions = std::clamp<std::int32_t>(s.action_count, 0, kActionSlots);
    const std::int32_t setups = std::clamp<std::int32_t>(s.setup_count, 0, kSetupSlots);

    for (std::int32_t i = 0; i < windows; ++i) {
        WindowRecord& w = s.windows[at(i)];
        // This changes the scratch record itself, so after a paste with moved positions the same
        // box no longer fits the scratch.
        place(w, keep_positions, origin, box, group);
        if (append(a, undo, a.windows, a.window_count, a.current_window, kMaxWindows, a.window_before, EditorPage::Win, w))
            ++n.windows;
    }

    for (std::int32_t i = 0; i < objects; ++i) {
        ObjectRecord& o = s.objects[at(i)];
        place(o, keep_positions, origin, box, group);
        // Kept because the set-up records in the scratch still name their owner by this id.
        const std::int32_t old_id = o.object_id;
        // Tested here and not left to append, because the new id and the set-up copies below rely
        // on the object going in.
        if (a.object_count < 0 || a.object_count >= kMaxObjects) continue;  // and its set-up records with it
        ObjectRecord fresh = o;
        a.current_object = a.object_count + 1;  // the new id is compared with the other objects only
        fresh.object_id = static_cast<std::int32_t>(next_object_id(a));
        append(a, undo, a.objects, a.object_count, a.current_object, kMaxObjects, a.object_before, EditorPage::Obj,
               fresh);
        ++n.objects;
        if (old_id == 0) continue;  // empty set-up slots have owner 0
        for (std::int32_t k = 0; k < setups; ++k) {
            DiagramSetupRecord& r = s.setups[at(k)];
            if (r.owner_id != old_id) continue;
            // The slot after the last one in use: a setup_count of 4 gives slot 5, and -1 or lower
            // gives slot 0. The copies push no undo step of their own.
            const std::int64_t slot = std::int64_t{std::max(a.setup_count, -1)} + 1;
            if (slot > kMaxSetupIndex) break;  // the table is full
            DiagramSetupRecord copy = r;
            copy.owner_id = fresh.object_id;
            a.setups[at(static_cast<std::int32_t>(slot))] = copy;
            a.setup_count = static_cast<std::int32_t>(slot);
            ++n.setups;
        }
    }

    // The commands and actions of each old identity, in scratch order.
    std::unordered_map<std::uint32_t, std::vector<std::int32_t>> key_commands, key_actions;
    // Keyed by the old identity, so each key finds its dependants without another table scan. The
    // lists are only read: two pasted keys with the same old identity each get their own copies.
    for (std::int32_t i = 0; i < commands; ++i) key_commands[s.commands[at(i)].key_code & kIdentity].push_back(i);
    for (std::int32_t i = 0; i < actions; ++i) key_actions[s.actions[at(i)].key_code & kIdentity].push_back(i);

    // The largest identity so far, kept up to date as keys come in: next_key_id without a scan per key.
    std::uint32_t largest = 0;
    for (std::int32_t i = 1; i <= key_count(a); ++i) largest = std::max(largest, a.keys[at(i)].key_code & kIdentity);
    for (std::int32_t i = 0; i < keys; ++i) {
        KeyRecord& k = s.keys[at(i)];
        const std::uint32_t old_id = k.key_code & kIdentity;
        place(k, keep_positions, origin, box, group);
        // A key that is not appended drops its commands and actions: no other key may get them.
        if (a.key_count < 0 || a.key_count >= kMaxKeys) continue;
        KeyRecord fresh = k;
        // Points at the slot still to be filled, so that next_key_id, which leaves out the current
        // key, compares with all keys already in the list.
        a.current_key = a.key_count + 1;
        // With 41 as the largest identity the new one is 42. Once 0x3FFFF is taken, counting up is
        // impossible and next_key_id looks for a gap; largest then stays at the top, so later keys
        // take the same path.
        const std::uint32_t id = largest < kIdentity ? largest + 1 : next_key_id(a);
        largest = std::max(largest, id);
        // Only the low 18 bits are replaced; the upper bits of the key code come from the pasted
        // key.
        fresh.key_code = (k.key_code & ~kIdentity) | (id & kIdentity);
        append(a, undo, a.keys, a.key_count, a.current_key, kMaxKeys, a.key_before, EditorPage::Key, fresh);
        ++n.keys;
        const std::uint32_t new_id = fresh.key_code & kIdentity;
        // Commands and actions with key code 0 belong to no key.
        if (old_id == 0) continue;
        if (auto f = key_commands.find(old_id); f != key_commands.end())
            for (const std::int32_t c : f->second) {
                CommandRecord r = s.commands[at(c)];
                r.key_code = (r.key_code & ~kIdentity) | new_id;
                // When the command table is full, append refuses and the command is dropped, while
                // its key stays. The returned counts therefore tell what went in, not what the
                // text held.
                if (append(a, undo, a.commands, a.command_count, a.current_command, kMaxCommands, a.command_before,
                           EditorPage::Com, r))
                    ++n.commands;
            }
        if (auto f = key_actions.find(old_id); f != key_actions.end())
            for (const std::int32_t c : f->second) {
                ActionRecord r = s.actions[at(c)];
                r.key_code = (r.key_code & ~kIdentity) | new_id;
                if (append(a, undo, a.actions, a.action_count, a.current_action, kMaxActions, a.action_before,
                           EditorPage::Act, r))
                    ++n.actions;
            }
    }
    // Set even when the tables were full and nothing went in.
    a.current_group = group;
    return n;
}

// ---- the operations ----

std::uint32_t step_text_zoom(std::uint32_t word, int step) {
    // The zoom sits in the low 9 bits and stops at 0 and 511. Without the clamp, 511 + 1 would set
    // bit 9 and 0 - 1 would set all the upper bits, which belong to other data.
    const std::int32_t zoom = std::clamp<std::int32_t>(static_cast<std::int32_t>(word & kZoomBits) + step, 0, 511);
    return (word & ~kZoomBits) | static_cast<std::uint32_t>(zoom);
}

// Lays the members out in lines after the first one, which keeps its place. Each further member
// starts at the far edge of the one before plus the gap: a first box at x 10 with width 50 and an
// offset of 5 puts the second at 65. Lines are apart by the first member's height plus the line
// gap, whatever the others measure. Sizes and order stay as they came in.
std::vector<ElementBox> sort_members(const std::vector<ElementBox>& members, bool keys, bool across,
                                     std::int32_t x_offset, std::int32_t y_offset, std::int32_t count,
                                     std::int32_t* line_start) {
    // Columns are rows with the axes exchanged.
    const auto turn = [across](ElementBox b) { return across ? b : ElementBox{b.y, b.x, b.height, b.width}; };
    std::vector<ElementBox> out;
    out.reserve(members.size());
    // With no members, line_start keeps its old value.
    if (members.empty()) return out;
    const std::int64_t gap = across ? x_offset : y_offset;        // along the line
    const std::int64_t line_gap = across ? y_offset : x_offset;   // between lines
    const ElementBox first = turn(members.front());
    out.push_back(members.front());
    const std::int64_t start = first.x;
    // In a vertical sort this is the first member's y, as the axes are exchanged.
    if (line_start) *line_start = first.x;
    std::int64_t edge = std::int64_t{first.x} + first.width;
    const std::int64_t line_step = std::int64_t{first.height} + line_gap;
    std::int64_t line_offset = 0;        // windows and objects
    std::int64_t line_y = first.y;       // keys
    std::int64_t column = 0;
    for (std::size_t i = 1; i < members.size(); ++i) {
        ElementBox m = turn(members[i]);
        std::int64_t x = edge + gap;
        if (keys) {
            // Keys stand count to a line. The first holds column 0, so with count 3 the fourth key
            // reaches column 3 and opens a new line. Its y comes from the line alone, which levels
            // keys that stood unevenly.
            ++column;
            if (column >= count) {
                x = start;
                column = 0;
                line_y += line_step;
            }
            m.y = clamp32(line_y);
        } else {
            // Windows and objects wrap one member later than keys: with count 3 the fourth still
            // belongs to the first line and the fifth opens the next. Each keeps its own y and
            // only adds the line offset, so unevenness within a line remains.
            if (column < count) {
                ++column;
            } else {
                x = start;
                column = 0;
                line_offset += line_step;
            }
            m.y = clamp32(std::int64_t{m.y} + line_offset);
        }
        m.x = clamp32(x);
        edge = std::int64_t{m.x} + m.width;
        // turn is its own inverse, so the same call brings a column box back to real axes.
        out.push_back(turn(m));
    }
    return out;
}

namespace {

// The members of one kind with their indices, in table order.
template <class Record, std::size_t N>
std::vector<std::int32_t> members_of(const std::array<Record, N>& rows, std::int32_t count, std::int32_t group) {
    std::vector<std::int32_t> m;
    for (std::int32_t i = 1; i <= count; ++i)
        if (rows[at(i)].group == group) m.push_back(i);
    return m;
}

// One operation on the members of one kind: change(record, position among the members) says whether the
// member is changed; the step is recorded before the change.
template <class Record, std::size_t N, class Change>
void operate(StepRecorder& steps, std::array<Record, N>& rows, const std::vector<std::int32_t>& members,
             Record& undo_slot, EditorPage kind, Change change) {
    for (std::size_t n = 0; n < members.size(); ++n) {
        Record& r = rows[at(members[n])];
        // change works on a copy: a refusal leaves the row untouched, and the step is pushed while
        // r still holds the old content.
        Record after = r;
        if (!change(after, n)) continue;
        steps.modify(undo_slot, r, kind, members[n]);
        r = after;
    }
}

// Each kind is aligned to its own first member in table order: windows to the first window, keys
// to the first key. A kind with a single member stays unchanged.
template <class Record, std::size_t N>
void align(StepRecorder& steps, std::array<Record, N>& rows, const std::vector<std::int32_t>& members,
           Record& undo_slot, EditorPage kind, GroupOperation op) {
    if (members.empty()) return;
    const Record ref = rows[at(members.front())];
    operate(steps, rows, members, undo_slot, kind, [&](Record& r, std::size_t n) {
        if (n == 0) return false;  // the reference keeps its value
        switch (op) {
            case GroupOperation::AlignX: r.x = ref.x; break;
            case GroupOperation::AlignY: r.y = ref.y; break;
            case GroupOperation::AlignWidth: r.width = ref.width; break;
            default: r.height = ref.height; break;
        }
        return true;
    });
}

// boxes, sorted and members run in parallel, so position n finds its new place in sorted[n].
// v.sort_line_start is overwritten per kind and ends with the value of the last kind that has
// members.
template <class Record, std::size_t N>
void sort(StepRecorder& steps, std::array<Record, N>& rows, const std::vector<std::int32_t>& members,
          Record& undo_slot, EditorPage kind, bool across, GroupValues& v) {
    if (members.empty()) return;
    std::vector<ElementBox> boxes;
    boxes.reserve(members.size());
    for (const std::int32_t i : members) boxes.push_back(box_of(rows[at(i)]));
    const std::vector<ElementBox> sorted = sort_members(boxes, kind == EditorPage::Key, across, v.sort_x_offset,
                                                        v.sort_y_offset, v.sort_count, &v.sort_line_start);
    operate(steps, rows, members, undo_slot, kind, [&](Record& r, std::size_t n) {
        if (n == 0) return false;  // the first member stays where it is
        r.x = sorted[n].x;
        r.y = sorted[n].y;
        return true;
    });
}

}  // namespace

std::int32_t apply_group_operation(AppData& a, UndoStore* undo, GroupValues& v, std::int32_t code,
                                   std::int32_t arg_a, std::int32_t arg_b) {
    // Tested before the cast, so the switch sees only codes inside the range; any other code
    // returns 0 with nothing changed.
    if (code < 0 || code >= kGroupOperationCount) return 0;
    const auto op = static_cast<GroupOperation>(code);
    const std::int32_t g = a.current_group;
    // The indices are gathered once, before any change. They stay valid because the operations
    // neither move rows nor alter a group number.
    const std::vector<std::int32_t> windows = members_of(a.windows, window_count(a), g);
    const std::vector<std::int32_t> keys = members_of(a.keys, key_count(a), g);
    const std::vector<std::int32_t> objects = members_of(a.objects, object_count(a), g);
    StepRecorder steps(a, undo);

    // An operation on every kind: windows, keys, objects in that order.
    const auto all = [&](auto change) {
        // Returns true for each member, so a step is recorded even when the new value equals the
        // old one.
        operate(steps, a.windows, windows, a.window_before, EditorPage::Win,
                [&](WindowRecord& r, std::size_t) { change(r); return true; });
        operate(steps, a.keys, keys, a.key_before, EditorPage::Key, [&](KeyRecord& r, std::size_t) {
            change(r);
            return true;
        });
        operate(steps, a.objects, objects, a.object_before, EditorPage::Obj,
                [&](ObjectRecord& r, std::size_t) { change(r); return true; });
    };
    const auto key_only = [&](auto change) {
        operate(steps, a.keys, keys, a.key_before, EditorPage::Key, [&](KeyRecord& r, std::size_t) {
            change(r);
            return true;
        });
    };

    switch (op) {
        case GroupOperation::Move:
            // arg_a and arg_b are amounts to add and serve only Move and Resize; the other
            // operations take their values from v.
            all([&](auto& r) {
                r.x = clamp32(std::int64_t{r.x} + arg_a);
                r.y = clamp32(std::int64_t{r.y} + arg_b);
            });
            break;
        case GroupOperation::Resize:
            all([&](auto& r) {
                r.width = clamp32(std::int64_t{r.width} + arg_a);
                r.height = clamp32(std::int64_t{r.height} + arg_b);
            });
            break;
        case GroupOperation::AlignX:
        case GroupOperation::AlignY:
        case GroupOperation::AlignWidth:
        case GroupOperation::AlignHeight:
            align(steps, a.windows, windows, a.window_before, EditorPage::Win, op);
            align(steps, a.keys, keys, a.key_before, EditorPage::Key, op);
            align(steps, a.objects, objects, a.object_before, EditorPage::Obj, op);
            break;
        case GroupOperation::SortVertical:
        case GroupOperation::SortHorizontal: {
            const bool across = op == GroupOperation::SortHorizontal;
            sort(steps, a.windows, windows, a.window_before, EditorPage::Win, across, v);
            sort(steps, a.keys, keys, a.key_before, EditorPage::Key, across, v);
            sort(steps, a.objects, objects, a.object_before, EditorPage::Obj, across, v);
            break;
        }
        case GroupOperation::TextZoomUp:
        case GroupOperation::TextZoomDown: {
            const int step = op == GroupOperation::TextZoomUp ? 1 : -1;
            // Steps each key from its own zoom, so differences between keys remain until one of
            // them reaches 0 or 511.
            key_only([&](KeyRecord& r) { r.text_zoom = step_text_zoom(r.text_zoom, step); });
            break;
        }
        // The helper for every kind does not fit here, because objects name this colour
        // fill_colour.
        case GroupOperation::FieldColour: {
            const std::uint32_t c = v.colour;
            operate(steps, a.windows, windows, a.window_before, EditorPage::Win,
                    [&](WindowRecord& r, std::size_t) { r.field_colour = c; return true; });
            key_only([&](KeyRecord& r) { r.field_colour = c; });
            operate(steps, a.objects, objects, a.object_before, EditorPage::Obj,
                    [&](ObjectRecord& r, std::size_t) { r.fill_colour = c; return true; });
            break;
        }
        case GroupOperation::TextColour:
            all([&](auto& r) { r.text_colour = v.colour; });
            break;
        case GroupOperation::AltFieldColour:
            key_only([&](KeyRecord& r) { r.alternate_field_colour = v.colour; });
            break;
        case GroupOperation::AltTextColour:
            key_only([&](KeyRecord& r) { r.alternate_text_colour = v.colour; });
            break;
        case GroupOperation::KeyMode:
            key_only([&](KeyRecord& r) { r.mode = merge_key_mode(r.mode, v.mode_word); });
            break;
        case GroupOperation::KeyAltMode:
            key_only([&](KeyRecord& r) { r.alternate_mode = merge_key_mode(r.alternate_mode, v.mode_word); });
            break;
        case GroupOperation::KeyText:
        case GroupOperation::KeyAltText: {
            // Written into the caller's v, even when the group has no keys. The copy below takes
            // the whole field, so the terminator has to be in place first.
            v.text[kTextFieldSize - 1] = '\0';  // at most 199 characters
            const bool alt = op == GroupOperation::KeyAltText;
            key_only([&](KeyRecord& r) {
                std::memcpy(alt ? r.alternate_text : r.text, v.text, kTextFieldSize);
                // Text and mode must come from the same side of the key, so both follow alt.
                std::uint32_t& mode = alt ? r.alternate_mode : r.mode;
                mode = merge_text_kind(mode, v.text_mode_word);
            });
            break;
        }
    }
    // An operation that recorded nothing leaves no compound step. Without an undo store the
    // members still change, but the result is 0, since it counts recorded steps and not changed
    // members.
    steps.close(PendingChange::Modify, false);
    return steps.recorded();
}

}  // namespace zov
