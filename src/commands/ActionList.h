// The action list of a document as the action page edits it: the shared record list (RecordList.h)
// over the action table, with "ACT_new", the "a:" record line, the limit 999 and the copy slot 1000,
// and the rule of the page's buttons. An inserted action is "ACT_new" too; "first" and "last" make
// the action's key current; with none current there is nothing to copy.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "commands/RecordList.h"

namespace zov {

// ---- the buttons of the action page ----

struct ActionButtons : RecordButtons {
    bool new_action = true;  // never disabled: at the limit the operation itself refuses
    bool operator==(const ActionButtons&) const = default;
};

// Which buttons are enabled for the current index (0 = none; a non-empty list counts it as 1), the
// action count and the undo store's undo and redo depths. "list" is always disabled, "graphic" enabled.
ActionButtons action_buttons(std::int32_t current, std::int32_t count, std::int32_t undo_depth,
                             std::int32_t redo_depth);

inline constexpr std::string_view kNewActionName = "ACT_new";
inline constexpr std::string_view kActionLinePrefix = "a:";

// The name field as text and back: ISO 8859-1 bytes, at most 29 characters, NUL padded.
std::string action_name(const ActionRecord& r);
void set_action_name(ActionRecord& r, std::string_view latin1);

struct ActionListTraits {
    using Record = ActionRecord;
    static constexpr std::int32_t kLimit = kMaxActions;
    static constexpr std::int32_t kCopySlot = kActionClipboardSlot;
    static constexpr EditorPage kPage = EditorPage::Act;
    static constexpr std::string_view kNewName = kNewActionName;
    static constexpr std::string_view kInsertedName = kNewActionName;
    static constexpr std::string_view kLinePrefix = kActionLinePrefix;
    static constexpr bool kNavigationTakesKey = true;
    static constexpr bool kCopiesSlotZero = false;
    static std::int32_t& count(AppData& d) { return d.action_count; }
    static std::int32_t& current(AppData& d) { return d.current_action; }
    static auto& table(AppData& d) { return d.actions; }
    static ActionRecord& edit_buffer(AppData& d) { return d.action_before; }
    static std::string format_line(const ActionRecord& r) { return AppData::format_action_line(r); }
    static void parse_line(ActionRecord& r, std::string_view line) { AppData::parse_action_line(r, line); }
};

extern template class RecordList<ActionListTraits>;

class ActionList : public RecordList<ActionListTraits> {
public:
    using RecordList::RecordList;

    void follow_action_key(bool follow) { follow_key(follow); }
    void select_action_of_key(bool box_checked) { select_of_key(box_checked); }
};

}  // namespace zov
