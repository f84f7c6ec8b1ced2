/*
 * Adds the command page's own rules to the shared record list: button states, shown record and
 * template instantiation.
 */
#include "commands/CommandList.h"

namespace zov {

CommandButtons command_buttons(std::int32_t current, std::int32_t count, std::int32_t undo_depth,
                               std::int32_t redo_depth) {
    CommandButtons b;
    // Only the base part is assigned, so list, graphic and new_command keep their default true.
    static_cast<RecordButtons&>(b) = record_buttons(current, count, kMaxCommands, undo_depth, redo_depth);
    return b;
}

std::string command_name(const CommandRecord& r) { return record_name(r); }

const CommandRecord& CommandList::shown_record() const {
    static const CommandRecord none{};
    if (current() == 0) return row(0);
    return in_list(current()) ? row(current()) : none;
}

template class RecordList<CommandListTraits>;

}  // namespace zov
