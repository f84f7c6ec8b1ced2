/*
 * Runs one dialog edit of one record: begin keeps a copy, show names the edited field and opens
 * the dialog, accept or cancel settles the record, and end clears the context. begin has to come
 * first, because accept and cancel both use the copy it made. The Kind specialisations supply
 * table, count, limit, page and undo image, so one body serves all five record types. record_ is
 * set only for a valid index, and the other steps test it before they touch a record.
 */
#include "editor/EditStep.h"

#include <algorithm>

namespace zov {

namespace {

// Where each kind lives in the document: its table, its count, the most it may hold, its undo image.
template <class Record>
struct Kind;

template <>
struct Kind<WindowRecord> {
    static constexpr EditorPage page = EditorPage::Win;
    static constexpr std::int32_t max = kMaxWindows;
    static auto& table(AppData& d) { return d.windows; }
    static std::int32_t count(const AppData& d) { return d.window_count; }
    static WindowRecord& undo_image(AppData& d) { return d.window_before; }
};

template <>
struct Kind<KeyRecord> {
    static constexpr EditorPage page = EditorPage::Key;
    static constexpr std::int32_t max = kMaxKeys;
    static auto& table(AppData& d) { return d.keys; }
    static std::int32_t count(const AppData& d) { return d.key_count; }
    static KeyRecord& undo_image(AppData& d) { return d.key_before; }
};

template <>
struct Kind<ObjectRecord> {
    static constexpr EditorPage page = EditorPage::Obj;
    static constexpr std::int32_t max = kMaxObjects;
    static auto& table(AppData& d) { return d.objects; }
    static std::int32_t count(const AppData& d) { return d.object_count; }
    static ObjectRecord& undo_image(AppData& d) { return d.object_before; }
};

template <>
struct Kind<CommandRecord> {
    static constexpr EditorPage page = EditorPage::Com;
    static constexpr std::int32_t max = kMaxCommands;
    static auto& table(AppData& d) { return d.commands; }
    static std::int32_t count(const AppData& d) { return d.command_count; }
    static CommandRecord& undo_image(AppData& d) { return d.command_before; }
};

template <>
struct Kind<ActionRecord> {
    static constexpr EditorPage page = EditorPage::Act;
    static constexpr std::int32_t max = kMaxActions;
    static auto& table(AppData& d) { return d.actions; }
    static std::int32_t count(const AppData& d) { return d.action_count; }
    static ActionRecord& undo_image(AppData& d) { return d.action_before; }
};

}  // namespace

template <class Record>
RecordEdit<Record>::RecordEdit(AppData& doc, UndoStore& undo, std::int32_t index, Record& before_image)
    : doc_(doc), undo_(undo), index_(index), before_(before_image) {
    // The count comes from a file and is checked too; slot 0 and the clipboard slots are no elements.
    const std::int32_t count = std::min(Kind<Record>::count(doc), Kind<Record>::max);
    // With a count of 3, indexes 1 to 3 set record_, while 0 and 4 do not. A count above the limit
    // has been cut to it, so a damaged count admits no index beyond the limit.
    if (index >= 1 && index <= count) record_ = &Kind<Record>::table(doc)[static_cast<std::size_t>(index)];
}

template <class Record>
void RecordEdit<Record>::begin() {
    if (record_) before_ = *record_;
}

template <class Record>
void RecordEdit<Record>::set_axis(EditAxis axis) {
    if (record_) doc_.edit_axis = axis;
}

template <class Record>
bool RecordEdit<Record>::show(EditContext context, std::optional<EditAxis> axis,
                              const std::function<bool()>& show_modal) {
    if (!record_) return false;
    // Set before the dialog opens, since a live preview writes to the field that edit_context
    // names. Without a show_modal function the result is false, as for a dialog that was not
    // accepted.
    doc_.edit_context = context;
    if (axis) doc_.edit_axis = *axis;
    return show_modal && show_modal();
}

template <class Record>
void RecordEdit<Record>::accept(const std::function<void(Record&)>& write) {
    if (!record_) return;
    doc_.pending_change = PendingChange::Modify;
    // The undo image is the copy from begin, not the record, which a preview may already have
    // changed. It is in place before push_undo, and the final values are written last.
    Kind<Record>::undo_image(doc_) = before_;
    undo_.push_undo(Kind<Record>::page, index_, 0);
    if (write) write(*record_);
}

template <class Record>
void RecordEdit<Record>::cancel() {
    if (record_) *record_ = before_;
}

template <class Record>
void RecordEdit<Record>::end(const std::function<void()>& refresh_page) {
    // Done even without a record, so no later preview writes to this edit's field.
    doc_.edit_context = EditContext::None;
    if (refresh_page) refresh_page();
}

// The member bodies are in this source file, so other files can link only the types listed here; a
// further record type needs a Kind and a line of its own.
template class RecordEdit<WindowRecord>;
template class RecordEdit<KeyRecord>;
template class RecordEdit<ObjectRecord>;
template class RecordEdit<CommandRecord>;
template class RecordEdit<ActionRecord>;

}  // namespace zov
