// One edit of one element record, the same way on every page, panel and dialog of the editor:
//   begin  - the whole record into the editing panel's before-image, before anything changes;
//   show   - (dialogs) the edit context, and for positions and sizes the edit axis (which set_axis may
//            name earlier), set while the dialog is open, so that its preview writes the named field;
//   accept - pending change 1, the before-image into the document's undo image of the kind, one undo
//            step (kind, index, chain 0), then the new value written into the record;
//   cancel - the before-image back over the whole record; nothing recorded;
//   end    - edit context 0 (the edit axis keeps its value), then the page refresh.
//
// A full undo store records nothing; the change is still written. An index outside the element's table
// (1 to its count) makes every step do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "document/AppData.h"
#include "editor/UndoStore.h"

namespace zov {

template <class Record>
class RecordEdit {
public:
    // The record at index of its table in doc; before_image is the editing panel's.
    RecordEdit(AppData& doc, UndoStore& undo, std::int32_t index, Record& before_image);

    bool valid() const { return record_ != nullptr; }
    Record* record() const { return record_; }
    std::int32_t index() const { return index_; }

    void begin();
    // A position or size dialog rounds by the axis in its set operation: its opener names the axis
    // before that. Does nothing for an invalid index.
    void set_axis(EditAxis axis);
    // Sets the edit context (and the axis when given), runs the dialog, and says whether it ended with OK.
    bool show(EditContext context, std::optional<EditAxis> axis, const std::function<bool()>& show_modal);
    // Records the step from the before-image, then writes.
    void accept(const std::function<void(Record&)>& write);
    void cancel();
    // Edit context 0, then the refresh (may be empty).
    void end(const std::function<void()>& refresh_page);

private:
    AppData& doc_;
    UndoStore& undo_;
    std::int32_t index_;
    Record& before_;
    Record* record_ = nullptr;
};

using WindowEdit = RecordEdit<WindowRecord>;
using KeyEdit = RecordEdit<KeyRecord>;
using ObjectEdit = RecordEdit<ObjectRecord>;
using CommandEdit = RecordEdit<CommandRecord>;
using ActionEdit = RecordEdit<ActionRecord>;

extern template class RecordEdit<WindowRecord>;
extern template class RecordEdit<KeyRecord>;
extern template class RecordEdit<ObjectRecord>;
extern template class RecordEdit<CommandRecord>;
extern template class RecordEdit<ActionRecord>;

}  // namespace zov
