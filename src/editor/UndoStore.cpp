#include "editor/UndoStore.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace zov {

namespace {

// A step with what the store needs to keep group operations apart from earlier edits.
struct StepSlot {
    UndoStep step;
    std::uint64_t edit = 0;  // serial of the outside push that made it; 0 for the store's own and markers
    std::uint64_t call = 0;  // the group call a chained element step belongs to; 0 for none
};

template <class T>
struct Region {
    T* slots = nullptr;  // kUndoRegionSlots of them, in the store's block
    std::int32_t undo_count = 0;
    std::int32_t redo_count = 0;
};

struct FreeBlock {
    void operator()(void* p) const { std::free(p); }
};

static_assert(std::is_trivially_copyable_v<StepSlot> && std::is_trivially_copyable_v<UndoEntry<KeyRecord>>,
              "pushes copy fixed records");

bool is_element_kind(EditorPage kind) {
    return kind == EditorPage::Win || kind == EditorPage::Key || kind == EditorPage::Obj ||
           kind == EditorPage::Com || kind == EditorPage::Act;
}

}  // namespace

// The slots of all regions are reserved in one block for the whole capacity but not written: a slot's
// memory is first touched by the push that fills it, so a start and a short session keep only what they
// used. A slot is read only below its side's count, that is after it was written.
struct UndoStore::Storage {
    Region<StepSlot> steps;
    Region<UndoEntry<WindowRecord>> windows;
    Region<UndoEntry<KeyRecord>> keys;
    Region<UndoEntry<ObjectRecord>> objects;
    Region<UndoEntry<DiagramSetupRecord>> setups;
    Region<UndoEntry<CommandRecord>> commands;
    Region<UndoEntry<ActionRecord>> actions;
    std::unique_ptr<void, FreeBlock> block;

    Storage() {
        const auto all = [this](auto&& f) {
            f(steps), f(windows), f(keys), f(objects), f(setups), f(commands), f(actions);
        };
        const auto bytes = [](const auto& region) {
            using T = std::remove_pointer_t<decltype(region.slots)>;
            static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                          "slots live in raw memory");
            constexpr std::size_t align = alignof(std::max_align_t);
            return (sizeof(T) * kUndoRegionSlots + align - 1) / align * align;
        };
        std::size_t total = 0;
        all([&](auto& r) { total += bytes(r); });
        block.reset(std::malloc(total));
        if (!block) throw std::bad_alloc();
        auto* next = static_cast<std::byte*>(block.get());
        all([&](auto& r) {
            r.slots = reinterpret_cast<decltype(r.slots)>(next);
            next += bytes(r);
        });
    }
};

namespace {

template <class T>
std::int32_t& depth(Region<T>& r, bool undo_side) {
    return undo_side ? r.undo_count : r.redo_count;
}

template <class T>
T& slot(Region<T>& r, bool undo_side, std::int32_t n) {
    return r.slots[static_cast<std::size_t>(undo_side ? n : kUndoRedoBase + n)];
}

}  // namespace

// One element table of the document with its images, current index and history region.
template <class Record, std::size_t N>
struct UndoStore::Table {
    EditorPage kind;
    std::array<Record, N>& rows;
    std::int32_t& count;
    std::int32_t max;
    std::int32_t& current;
    Record& before;
    Record& after;
    Region<UndoEntry<Record>>& region;
};

UndoStore::UndoStore(AppData& document, PageSelection* pages)
    : doc_(document), pages_(pages), s_(std::make_unique<Storage>()) {}

UndoStore::~UndoStore() = default;

std::int32_t UndoStore::undo_steps() const { return s_->steps.undo_count; }
std::int32_t UndoStore::redo_steps() const { return s_->steps.redo_count; }

void UndoStore::clear() {
    Storage& s = *s_;
    for (std::int32_t* c : {&s.steps.undo_count, &s.steps.redo_count, &s.windows.undo_count, &s.windows.redo_count,
                            &s.keys.undo_count, &s.keys.redo_count, &s.objects.undo_count, &s.objects.redo_count,
                            &s.setups.undo_count, &s.setups.redo_count, &s.commands.undo_count,
                            &s.commands.redo_count, &s.actions.undo_count, &s.actions.redo_count})
        *c = 0;
    open_call_ = 0;
}

void UndoStore::clear_redo() {
    Storage& s = *s_;
    s.steps.redo_count = s.windows.redo_count = s.keys.redo_count = s.objects.redo_count = s.setups.redo_count =
        s.commands.redo_count = s.actions.redo_count = 0;
}

void UndoStore::show(EditorPage page) {
    if (pages_ != nullptr) pages_->show_page(page);
}

void UndoStore::record(Side side, EditorPage kind, std::int32_t index, std::int32_t chain, std::uint64_t edit,
                       std::uint64_t call) {
    const bool u = side == Side::Undo;
    PendingChange& change = u ? doc_.pending_change : doc_.redo_change;
    std::int32_t& steps = depth(s_->steps, u);
    if (steps >= kUndoDepth || change == PendingChange::None) return;
    const std::int32_t code = static_cast<std::int32_t>(change);
    ++steps;
    slot(s_->steps, u, steps) = StepSlot{UndoStep{chain, code, static_cast<std::int32_t>(kind)}, edit, call};

    const auto push_entry = [&](auto& region, const auto& image, std::int32_t at) {
        std::int32_t& n = depth(region, u);
        if (n >= kUndoDepth) return;
        ++n;
        auto& e = slot(region, u, n);
        e.index = at;
        e.code = code;
        e.record = image;
    };
    switch (kind) {
    case EditorPage::Win: push_entry(s_->windows, u ? doc_.window_before : doc_.window_redo, index); break;
    case EditorPage::Key: push_entry(s_->keys, u ? doc_.key_before : doc_.key_redo, index); break;
    case EditorPage::Obj:
        push_entry(s_->objects, u ? doc_.object_before : doc_.object_redo, index);
        if (change == PendingChange::ObjectValueRecord)
            push_entry(s_->setups, u ? doc_.setup_before : doc_.setup_redo, doc_.current_setup);
        break;
    case EditorPage::Com: push_entry(s_->commands, u ? doc_.command_before : doc_.command_redo, index); break;
    case EditorPage::Act: push_entry(s_->actions, u ? doc_.action_before : doc_.action_redo, index); break;
    default: break;  // a compound step is the step alone
    }
    change = PendingChange::None;
}

void UndoStore::push_undo(EditorPage kind, std::int32_t index, std::int32_t chain) {
    if (!is_element_kind(kind) && kind != EditorPage::Grp) return;
    std::uint64_t edit = 0;
    std::uint64_t call = 0;
    if (kind == EditorPage::Grp) {
        open_call_ = 0;
    } else {
        edit = ++edit_serial_;  // every outside push is one element edit, recorded or not
        if (chain > 0) {
            // The steps of one group call carry its chain; a call ends after that many pushes.
            if (open_call_ == 0 || open_chain_ != chain || open_pushes_ >= chain) {
                open_call_ = edit;
                open_chain_ = chain;
                open_pushes_ = 0;
            }
            ++open_pushes_;
            call = open_call_;
        } else {
            open_call_ = 0;
        }
    }
    if (doc_.pending_change == PendingChange::None) return;

    // A new edit: redo steps would put images back at indices that now hold other elements.
    clear_redo();

    if (kind == EditorPage::Grp && chain > 0) {
        // The compound step covers the element edits pushed just before it; when any of them was not
        // recorded (a full store) they stay single steps and no compound step reaches below them.
        const std::int64_t first = static_cast<std::int64_t>(edit_serial_) - (static_cast<std::int64_t>(chain) - 1);
        std::int32_t members = 0;
        for (std::int32_t n = s_->steps.undo_count; n >= 1 && members < chain - 1; --n) {
            const StepSlot& st = s_->steps.slots[static_cast<std::size_t>(n)];
            if (st.edit == 0 || static_cast<std::int64_t>(st.edit) <= first) break;
            ++members;
        }
        if (members != chain - 1) {
            doc_.pending_change = PendingChange::None;
            return;
        }
    }
    record(Side::Undo, kind, index, chain, edit, call);
}

void UndoStore::push_redo(EditorPage kind, std::int32_t index, std::int32_t chain) {
    if (!is_element_kind(kind) && kind != EditorPage::Grp) return;
    record(Side::Redo, kind, index, chain, 0, 0);
}

template <class Record, std::size_t N>
bool UndoStore::replay(Side side, const Table<Record, N>& t) {
    const bool u = side == Side::Undo;
    std::int32_t& n = depth(t.region, u);
    if (n < 1) return false;
    const UndoEntry<Record>& e = slot(t.region, u, n);
    --n;  // popped whatever follows

    const std::int32_t i = e.index;
    const PendingChange code = static_cast<PendingChange>(e.code);
    std::int32_t& count = t.count;
    if (count < 0 || count > t.max) return false;
    Record& image = u ? t.before : t.after;  // the image popped
    Record& other = u ? t.after : t.before;  // what it replaces, for the other side
    PendingChange& mine = u ? doc_.pending_change : doc_.redo_change;
    PendingChange& theirs = u ? doc_.redo_change : doc_.pending_change;
    const Side other_side = u ? Side::Redo : Side::Undo;
    const auto push_other = [&](PendingChange c, std::int32_t at) {
        theirs = c;
        record(other_side, t.kind, at, 0, 0, 0);
    };
    const auto idx = [](std::int32_t k) { return static_cast<std::size_t>(k); };

    switch (code) {
    case PendingChange::Modify:
        if (i < 0 || i > t.max) return false;
        t.current = i;
        image = e.record;
        mine = code;
        other = t.rows[idx(i)];
        push_other(PendingChange::Modify, i);
        t.rows[idx(i)] = image;
        return true;
    case PendingChange::Delete:  // the record at i was removed: it goes back in at i
        if (count >= t.max || i < 1 || i > count + 1) return false;
        t.current = i;
        image = e.record;
        mine = code;
        ++count;
        std::copy_backward(t.rows.begin() + i, t.rows.begin() + count, t.rows.begin() + count + 1);
        t.rows[idx(i)] = image;
        other = t.rows[idx(i)];
        push_other(PendingChange::Insert, i);
        return true;
    case PendingChange::Insert:  // the record at i was inserted: it comes out again
        if (i < 1 || i > count) return false;
        t.current = i;
        image = e.record;
        mine = code;
        other = t.rows[idx(i)];
        push_other(PendingChange::Delete, i);
        std::copy(t.rows.begin() + i + 1, t.rows.begin() + count + 1, t.rows.begin() + i);
        --count;
        if (t.current > count) t.current = count;  // the last one came out: the index stays in the list
        return true;
    case PendingChange::New: {  // the appended record comes off the end; redo appends that same record
        if (count < 1) return false;
        const std::int32_t last = count;
        image = e.record;
        mine = code;
        other = t.rows[idx(last)];
        push_other(t.kind == EditorPage::Win ? PendingChange::WindowReappend : PendingChange::Delete, last);
        --count;
        t.current = count;
        return true;
    }
    case PendingChange::MoveDown:  // moved from i + 1 to i
        if (i < 1 || i >= count) return false;
        std::swap(t.rows[idx(i)], t.rows[idx(i + 1)]);
        t.current = i + 1;
        image = e.record;
        mine = code;
        push_other(PendingChange::MoveUp, i + 1);
        return true;
    case PendingChange::MoveUp:  // moved from i - 1 to i
        if (i < 2 || i > count) return false;
        std::swap(t.rows[idx(i)], t.rows[idx(i - 1)]);
        t.current = i - 1;
        image = e.record;
        mine = code;
        push_other(PendingChange::MoveDown, i - 1);
        return true;
    case PendingChange::WindowReappend:
        if (t.kind != EditorPage::Win || count >= t.max) return false;
        image = e.record;
        mine = code;
        ++count;
        t.current = count;
        t.rows[idx(count)] = image;
        other = t.rows[idx(count)];
        push_other(PendingChange::New, count);
        return true;
    default:
        return false;  // none, a value record of another kind, or a code no edit makes
    }
}

bool UndoStore::replay_object_values(Side side) {
    const bool u = side == Side::Undo;
    Storage& s = *s_;
    std::int32_t& n = depth(s.objects, u);
    if (n < 1) return false;
    const UndoEntry<ObjectRecord>& e = slot(s.objects, u, n);
    --n;
    std::int32_t& sn = depth(s.setups, u);
    if (sn < 1) return false;
    const UndoEntry<DiagramSetupRecord>& se = slot(s.setups, u, sn);
    --sn;

    const std::int32_t i = e.index;
    const std::int32_t si = se.index;
    if (i < 0 || i > kMaxObjects || si < 0 || si > kMaxSetupIndex) return false;
    ObjectRecord& image = u ? doc_.object_before : doc_.object_redo;
    ObjectRecord& other = u ? doc_.object_redo : doc_.object_before;
    DiagramSetupRecord& setup_image = u ? doc_.setup_before : doc_.setup_redo;
    DiagramSetupRecord& setup_other = u ? doc_.setup_redo : doc_.setup_before;
    doc_.current_object = i;
    doc_.current_setup = si;
    image = e.record;
    setup_image = se.record;
    (u ? doc_.pending_change : doc_.redo_change) = PendingChange::ObjectValueRecord;
    other = doc_.objects[static_cast<std::size_t>(i)];
    setup_other = doc_.setups[static_cast<std::size_t>(si)];
    (u ? doc_.redo_change : doc_.pending_change) = PendingChange::ObjectValueRecord;
    record(u ? Side::Redo : Side::Undo, EditorPage::Obj, i, 0, 0, 0);
    doc_.objects[static_cast<std::size_t>(i)] = image;
    doc_.setups[static_cast<std::size_t>(si)] = setup_image;
    return true;
}

bool UndoStore::carry_out(Side side, bool show_page) {
    stepped_ = true;
    const bool u = side == Side::Undo;
    Storage& s = *s_;
    std::int32_t& n = depth(s.steps, u);
    if (n < 1) return false;
    const UndoStep step = slot(s.steps, u, n).step;
    const auto kind = static_cast<EditorPage>(step.kind);
    AppData& d = doc_;

    switch (kind) {
    case EditorPage::Win:
        replay(side, Table<WindowRecord, kWindowSlots>{kind, d.windows, d.window_count, kMaxWindows, d.current_window,
                                                       d.window_before, d.window_redo, s.windows});
        break;
    case EditorPage::Key:
        replay(side, Table<KeyRecord, kKeySlots>{kind, d.keys, d.key_count, kMaxKeys, d.current_key, d.key_before,
                                                 d.key_redo, s.keys});
        break;
    case EditorPage::Obj: {
        const std::int32_t top = depth(s.objects, u);
        if (top >= 1 && slot(s.objects, u, top).code == static_cast<std::int32_t>(PendingChange::ObjectValueRecord))
            replay_object_values(side);
        else
            replay(side, Table<ObjectRecord, kObjectSlots>{kind, d.objects, d.object_count, kMaxObjects,
                                                           d.current_object, d.object_before, d.object_redo,
                                                           s.objects});
        break;
    }
    case EditorPage::Com:
        replay(side, Table<CommandRecord, kCommandSlots>{kind, d.commands, d.command_count, kMaxCommands,
                                                         d.current_command, d.command_before, d.command_redo,
                                                         s.commands});
        break;
    case EditorPage::Act:
        replay(side, Table<ActionRecord, kActionSlots>{kind, d.actions, d.action_count, kMaxActions,
                                                       d.current_action, d.action_before, d.action_redo, s.actions});
        break;
    default: break;  // a compound step is only popped
    }

    (u ? d.pending_change : d.redo_change) = PendingChange::None;
    --n;
    if (show_page) show(step.chain == 0 ? kind : EditorPage::Grp);
    return true;
}

void UndoStore::undo_step() {
    open_call_ = 0;
    carry_out(Side::Undo, true);
}

void UndoStore::redo_step() {
    open_call_ = 0;
    carry_out(Side::Redo, true);
}

std::int32_t UndoStore::unit_size(bool undo_side) const {
    const Region<StepSlot>& r = s_->steps;
    const std::int32_t n = undo_side ? r.undo_count : r.redo_count;
    const auto at = [&](std::int32_t k) -> const StepSlot& {
        return r.slots[static_cast<std::size_t>(undo_side ? k : kUndoRedoBase + k)];
    };
    const StepSlot& top = at(n);
    const std::int32_t chain = top.step.chain;
    if (chain <= 0) return 0;
    if (top.step.kind == static_cast<std::int32_t>(EditorPage::Grp)) return chain < n ? chain : n;
    // Element steps of one group call: only a call recorded whole goes back as one unit.
    if (top.call == 0) return 0;
    std::int32_t members = 0;
    for (std::int32_t k = n; k >= 1 && members < chain && at(k).call == top.call; --k) ++members;
    return members == chain ? chain : 0;
}

void UndoStore::undo_or_redo(Side side) {
    open_call_ = 0;
    const bool u = side == Side::Undo;
    if (depth(s_->steps, u) < 1) {
        stepped_ = true;
        return;
    }
    const std::int32_t unit = unit_size(u);
    if (unit == 0) {
        carry_out(side, true);
        return;
    }
    std::int32_t& other_steps = depth(s_->steps, !u);
    const std::int32_t before = other_steps;
    for (std::int32_t k = 0; k < unit; ++k)
        if (!carry_out(side, false)) break;
    // The other side gets its element steps singly under one compound step of its own.
    const std::int32_t pushed = other_steps - before;
    (u ? doc_.redo_change : doc_.pending_change) = u ? PendingChange::Insert : PendingChange::Delete;
    record(u ? Side::Redo : Side::Undo, EditorPage::Grp, doc_.current_group, pushed + 1, 0, 0);
    show(EditorPage::Grp);
}

void UndoStore::undo() { undo_or_redo(Side::Undo); }
void UndoStore::redo() { undo_or_redo(Side::Redo); }

}  // namespace zov
