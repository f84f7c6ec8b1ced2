// The command list of a document as the command page edits it: navigation, new, insert, delete, moves,
// "copy previous", "assign to key", the follow-key search, the key "+" and "-", copy and paste of one
// "c:" record line, and the rule of the page's buttons. Every edit leaves one undo step of the command
// kind; a refused edit changes nothing and leaves none. Display-free.
//
// The current index may stand one past the list (a follow-key search that found nothing): the edits
// that would touch "the current command" there are refused, so that no command of the list (nor the copy
// buffer in slot 2000) is lost, moved out of the list or overwritten; a paste then appends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/AppData.h"
#include "editor/UndoStore.h"

namespace zov {

// ---- the buttons of the command page ----

struct CommandButtons {
    bool list = true;     // the two views are always offered
    bool graphic = true;
    bool move_up = false;       // "move index up"
    bool move_down = false;     // "move index down"
    bool remove = false;        // "delete"
    bool new_command = true;    // never disabled: at the limit the operation itself refuses
    bool insert = false;        // "insert comand"
    bool copy_previous = false;
    bool assign = false;        // "assign to key"
    bool first = false;
    bool last = false;
    bool previous = false;      // "com -"
    bool next = false;          // "com +"
    bool undo = false;
    bool redo = false;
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

class CommandList {
public:
    // The list of doc; before_image is the page's before-image.
    CommandList(AppData& doc, UndoStore& undo, CommandRecord& before_image)
        : doc_(doc), undo_(undo), before_(before_image) {}

    std::int32_t count() const;
    std::int32_t current() const { return doc_.current_command; }
    // The current command, or null when the index is not inside the list.
    CommandRecord* current_record() const;
    // What the page shows: the current command, slot 0 while the list is empty, and an empty record
    // past the list (the key has no command).
    const CommandRecord& shown_record() const;

    // The refresh's first step: with none current and a non-empty list, command 1 (an index out of
    // 0..count + 1, as only a damaged state leaves, too).
    void settle_current();
    // With follow, the key of the current command becomes the current key when it is found.
    void follow_command_key(bool follow);

    // Navigation: pending change 0, nothing recorded.
    void first();
    void last();
    void previous();
    void next();
    void key_plus();
    void key_minus();
    // The follow-key search: the first command whose key code is the current key's whole code word
    // becomes current, count + 1 when the key has none. Nothing while the box is unticked.
    void select_command_of_key(bool box_ticked);

    // The edits. False when refused: nothing changed, nothing recorded.
    bool add_new();        // appends "COM_new"; refused at 1999
    bool insert();         // an empty command after the current one (after the last when past the list)
    bool remove();         // the current one; refused with none current
    bool move_down();      // exchanged with the one before it
    bool move_up();        // exchanged with the one after it
    bool copy_previous();  // the previous record, name and key code included, over the current one
    bool assign_to_key();  // the current key's whole code word into the current command

    // The current command's record line, through the copy buffer; slot 0's line while the list is
    // empty. False past the list.
    bool copy_line(std::string& line);
    // Inserts the command of a record line after the current one: only the text's first line, only
    // when it begins with "c:"; refused at 1999, and then nothing is copied anywhere.
    bool paste_line(std::string_view text);

    // The before-image into the document's command edit buffer, then one step (Com, current, chain 0).
    void record_undo();

private:
    bool in_list(std::int32_t i) const { return i >= 1 && i <= count(); }
    CommandRecord& row(std::int32_t i) const { return doc_.commands[static_cast<std::size_t>(i)]; }
    std::uint32_t current_key_word() const;

    AppData& doc_;
    UndoStore& undo_;
    CommandRecord& before_;
};

}  // namespace zov
