// The editor's undo and redo history: typed images of the windows, keys, objects, diagram set-up
// records, commands and actions of document A, with compound steps for group operations.
//
// An edit puts the before-image of the changed record into the document (window_before, key_before,
// ... command_before, action_before; for an object value record also setup_before with current_setup),
// sets pending_change and calls push_undo with the element kind, the record's index and chain 0. A
// group operation then sets pending_change once more and pushes kind Grp with chain = element steps + 1.
// Undo puts before-images back and keeps what they replaced as after-images (the *_redo records) for
// redo; redo is the mirror.
//
// All history lives in one block reserved at construction (about 35 MB of address space, touched only as
// it fills); pushes and steps copy fixed records and never allocate. Display-free: the page to show goes through PageSelection.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "document/AppData.h"
#include "document/FileOpenStore.h"
#include "editor/PageSelection.h"

namespace zov {

inline constexpr std::int32_t kUndoDepth = 9999;        // steps per side
inline constexpr std::int32_t kUndoRedoBase = 10000;    // slot 10000 + n holds the n-th redo entry
inline constexpr std::int32_t kUndoRegionSlots = 20000;

// One undo or redo step.
struct UndoStep {
    std::int32_t chain = 0;  // 0: a single step; compound: the steps that belong to it, itself included
    std::int32_t code = 0;   // the PendingChange (RedoChange) it was pushed with
    std::int32_t kind = 0;   // EditorPage of the element kind, Grp for a compound step
};

// The image of one record with where it stood and what happened to it.
template <class Record>
struct UndoEntry {
    std::int32_t index = 0;  // 1-based element index; for set-up records the value-record index
    std::int32_t code = 0;
    Record record{};
};

class UndoStore final : public UndoHistory {
public:
    // Works on document A; pages may be null (nothing is shown) and can be given later.
    explicit UndoStore(AppData& document, PageSelection* pages = nullptr);
    ~UndoStore() override;
    UndoStore(const UndoStore&) = delete;
    UndoStore& operator=(const UndoStore&) = delete;

    void set_page_selection(PageSelection* pages) { pages_ = pages; }

    // Records the edit named by the document's pending_change (nothing while it is None or the undo side
    // is full; then pending_change stays). A recorded edit empties the redo side. kind: Win, Key, Obj,
    // Grp, Com or Act; any other kind records nothing.
    void push_undo(EditorPage kind, std::int32_t index, std::int32_t chain);
    // The mirror on the redo side with redo_change and the after-images.
    void push_redo(EditorPage kind, std::int32_t index, std::int32_t chain);

    // One step, or a whole compound step; the undo and redo buttons call these.
    void undo();
    void redo();
    // The top step alone.
    void undo_step();
    void redo_step();

    // Empties both sides (a project created, loaded or stored).
    void clear() override;

    // Depths the pages read to enable their undo and redo buttons.
    std::int32_t undo_steps() const;
    std::int32_t redo_steps() const;
    // Set by the first step carried out; the pages refresh themselves after undo or redo while it is set.
    bool step_carried_out() const { return stepped_; }

private:
    struct Storage;
    template <class Record, std::size_t N>
    struct Table;
    enum class Side { Undo, Redo };

    void record(Side side, EditorPage kind, std::int32_t index, std::int32_t chain, std::uint64_t edit,
                std::uint64_t call);
    void clear_redo();
    bool carry_out(Side side, bool show_page);
    template <class Record, std::size_t N>
    bool replay(Side side, const Table<Record, N>& table);
    bool replay_object_values(Side side);
    std::int32_t unit_size(bool undo_side) const;
    void undo_or_redo(Side side);
    void show(EditorPage page);

    AppData& doc_;
    PageSelection* pages_ = nullptr;
    std::unique_ptr<Storage> s_;
    bool stepped_ = false;
    std::uint64_t edit_serial_ = 0;  // element pushes from outside so far
    std::uint64_t open_call_ = 0;    // the group call whose chained steps are being pushed; 0 for none
    std::int32_t open_chain_ = 0;
    std::int32_t open_pushes_ = 0;
};

}  // namespace zov
