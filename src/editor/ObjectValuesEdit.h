// The edit around an object's values dialog. That dialog writes the object (and may find, append or
// change a diagram set-up record) already while it is being built, so everything is kept before it
// exists:
//   begin  - the object into the panel's before-image, and the set-up table (records, count, current
//            set-up index) kept aside;
//   accept - one undo step: the object with its set-up record (change code 7) when the object owns one
//            after the dialog, else the object alone (change code 1); nothing is written, the dialog did;
//   cancel - the object and the whole set-up table back as they were at begin;
//   end    - edit context 0, then the page refresh.
// Scale definitions are not kept: instruments share them, and their own dialog owns their edits.
// An index outside the object table makes every step do nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "document/AppData.h"
#include "editor/EditStep.h"
#include "editor/UndoStore.h"

namespace zov {

// The lowest set-up record (0 to the set-up count) that names the object as its owner; -1 for none,
// and for an object without an id.
std::int32_t owned_setup_index(const AppData& doc, const ObjectRecord& object);

class ObjectValuesEdit {
public:
    ObjectValuesEdit(AppData& doc, UndoStore& undo, std::int32_t index, ObjectRecord& before_image);

    bool valid() const { return object_.valid(); }
    ObjectRecord* record() const { return object_.record(); }

    void begin();
    // The edit context while the dialog runs; false unless it ended with OK.
    bool show(const std::function<bool()>& show_modal);
    void accept();
    void cancel();
    void end(const std::function<void()>& refresh_page);

private:
    struct SetupTable {
        std::array<DiagramSetupRecord, kSetupSlots> records;
        std::int32_t count = 0;
        std::int32_t current = 0;
    };

    AppData& doc_;
    UndoStore& undo_;
    ObjectRecord& before_;
    ObjectEdit object_;
    std::unique_ptr<SetupTable> kept_;
};

}  // namespace zov
