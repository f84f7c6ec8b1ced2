// The command list of a document as the command page edits it: the shared record list (RecordList.h)
// over the command table, with "COM_new", the "c:" record line, the limit 1999 and the copy buffer in
// slot 2000, and the rule of the page's fifteen buttons. An inserted command has no name; copy with an
// empty list gives the line of slot 0; what the page shows past the list is an empty record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "commands/RecordList.h"

namespace zov {

// ---- the buttons of the command page ----

struct CommandButtons : RecordButtons {
    bool list = true;         // the two views are always offered
    bool graphic = true;
    bool new_command = true;  // never disabled: at the limit the operation itself refuses
    bool operator==(const CommandButtons&) const = default;
};

// Which buttons are enabled for the current index (0 = none; a non-empty list counts it as 1), the
// command count and the undo store's undo and redo depths.
CommandButtons command_buttons(std::int32_t current, std::int32_t count, std::int32_t undo_depth,
                               std::int32_t redo_depth);

inline constexpr std::string_view kNewCommandName = "COM_new";
inline constexpr std::string_view kCommandLinePrefix = "c:";

// The name field as text: ISO 8859-1 bytes up to the NUL, at most 29 characters.
std::string command_name(const CommandRecord& r);

struct CommandListTraits {
    using Record = CommandRecord;
    static constexpr std::int32_t kLimit = kMaxCommands;
    static constexpr std::int32_t kCopySlot = kCommandClipboardSlot;
    static constexpr EditorPage kPage = EditorPage::Com;
    static constexpr std::string_view kNewName = kNewCommandName;
    static constexpr std::string_view kInsertedName = {};
    static constexpr std::string_view kLinePrefix = kCommandLinePrefix;
    static constexpr bool kNavigationTakesKey = false;
    static constexpr bool kCopiesSlotZero = true;
    static std::int32_t& count(AppData& d) { return d.command_count; }
    static std::int32_t& current(AppData& d) { return d.current_command; }
    static auto& table(AppData& d) { return d.commands; }
    static CommandRecord& edit_buffer(AppData& d) { return d.command_before; }
    static std::string format_line(const CommandRecord& r) { return AppData::format_command_line(r); }
    static void parse_line(CommandRecord& r, std::string_view line) { AppData::parse_command_line(r, line); }
};

extern template class RecordList<CommandListTraits>;

class CommandList : public RecordList<CommandListTraits> {
public:
    using RecordList::RecordList;

    // What the page shows: the current command, slot 0 while the list is empty, and an empty record
    // past the list (the key has no command).
    const CommandRecord& shown_record() const;
    void follow_command_key(bool follow) { follow_key(follow); }
    void select_command_of_key(bool box_ticked) { select_of_key(box_ticked); }
};

}  // namespace zov
