/*
 * Wraps an ObjectEdit so that one dialog's changes to an object and to the diagram set-up table
 * are undone or cancelled together. The snapshot taken by begin supplies both the old set-up
 * record for the undo step and the whole table for a cancel, so accept and cancel do nothing until
 * begin has run.
 */
#include "editor/ObjectValuesEdit.h"

#include <algorithm>

namespace zov {

std::int32_t owned_setup_index(const AppData& doc, const ObjectRecord& object) {
    if (object.object_id == 0) return -1;  // 0 is what an unowned record carries
    // The count itself is a valid index here, so the loop includes it, capped at kMaxSetupIndex;
    // with a count of 0, record 0 is still examined.
    const std::int32_t last = std::min(doc.setup_count, kMaxSetupIndex);
    for (std::int32_t i = 0; i <= last; ++i)
        if (doc.setups[static_cast<std::size_t>(i)].owner_id == object.object_id) return i;
    return -1;
}

ObjectValuesEdit::ObjectValuesEdit(AppData& doc, UndoStore& undo, std::int32_t index, ObjectRecord& before_image)
    : doc_(doc), undo_(undo), before_(before_image), object_(doc, undo, index, before_image) {}

void ObjectValuesEdit::begin() {
    if (!valid()) return;
    object_.begin();
    kept_ = std::make_unique<SetupTable>();
    kept_->records = doc_.setups;
    kept_->count = doc_.setup_count;
    kept_->current = doc_.current_setup;
}

bool ObjectValuesEdit::show(const std::function<bool()>& show_modal) {
    return object_.show(EditContext::ObjectValues, std::nullopt, show_modal);
}

void ObjectValuesEdit::accept() {
    if (!valid() || !kept_) return;
    // Looked up after the dialog, since it may have appended the record or changed its owner.
    const std::int32_t setup = owned_setup_index(doc_, *record());
    if (setup < 0) {
        // The object alone, as it stands now (the dialog has written it).
        object_.accept(nullptr);
        return;
    }
    // The object together with its set-up record, each from before the dialog.
    doc_.current_setup = setup;
    // For a record the dialog appended, this is what the slot held before. The before-images and
    // the change code are set first, ahead of push_undo.
    doc_.setup_before = kept_->records[static_cast<std::size_t>(setup)];
    doc_.object_before = before_;
    doc_.pending_change = PendingChange::ObjectValueRecord;
    undo_.push_undo(EditorPage::Obj, object_.index(), 0);
}

void ObjectValuesEdit::cancel() {
    if (!valid() || !kept_) return;
    object_.cancel();
    doc_.setups = kept_->records;
    doc_.setup_count = kept_->count;
    doc_.current_setup = kept_->current;
}

void ObjectValuesEdit::end(const std::function<void()>& refresh_page) { object_.end(refresh_page); }

}  // namespace zov
