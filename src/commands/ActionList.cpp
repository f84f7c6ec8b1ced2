/*
 * Fills the action page's button states and name helpers from the shared record code, and
 * instantiates the action list.
 */
#include "commands/ActionList.h"

namespace zov {

ActionButtons action_buttons(std::int32_t current, std::int32_t count, std::int32_t undo_depth,
                             std::int32_t redo_depth) {
    ActionButtons b;
    // Assigns the base part only, so new_action stays true.
    static_cast<RecordButtons&>(b) = record_buttons(current, count, kMaxActions, undo_depth, redo_depth);
    return b;
}

std::string action_name(const ActionRecord& r) { return record_name(r); }

void set_action_name(ActionRecord& r, std::string_view latin1) { set_name(r.name, latin1); }

template class RecordList<ActionListTraits>;

}  // namespace zov
