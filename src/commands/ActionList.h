// The action list of a document as the action page edits it: navigation, new, insert, delete, moves,
// "copy previous", "assign to key", the follow-key search, the key "+" and "-", copy and paste of one
// "a:" record line, and the rule of the page's buttons. Every edit leaves one undo step of the action
// kind; a refused edit changes nothing and leaves none. Display-free.
//
// The current index may stand one past the list (a follow-key search that found nothing): the page then
// shows an empty record, and the edits that would touch "the current action" there are refused, so that
// no action of the list is lost, moved out of it or overwritten.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/AppData.h"
#include "editor/UndoStore.h"

namespace zov {

// ---- the buttons of the action page ----

struct ActionButtons {
    bool new_action = true;  // never disabled: at the limit the operation itself refuses
    bool remove = false;
    bool previous = false;   // "act -"
    bool next = false;       // "act +"
    bool first = false;
    bool last = false;
    bool move_down = false;  // "move index down"
    bool move_up = false;    // "move index up"
    bool copy_previous = false;
    bool insert = false;
    bool assign = false;     // "assign to key"
    bool undo = false;
    bool redo = false;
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

class ActionList {
public:
    // The list of doc; before_image is the page's (or the panel's) before-image.
    ActionList(AppData& doc, UndoStore& undo, ActionRecord& before_image)
        : doc_(doc), undo_(undo), before_(before_image) {}

    std::int32_t count() const;
    std::int32_t current() const { return doc_.current_action; }
    // The current action, or null when the index is not inside the list.
    ActionRecord* current_record() const;

    // The refresh's first step: with none current and a non-empty list, action 1 (an index beyond
    // count + 1, as only a damaged state leaves, too).
    void settle_current();
    // With follow, the key of the current action becomes the current key when it is found.
    void follow_action_key(bool follow);

    // Navigation: pending change 0, nothing recorded.
    void first();
    void last();
    void previous();
    void next();
    void key_plus();
    void key_minus();
    // The follow-key search: the first action of the current key becomes current, count + 1 when the
    // key has none. Nothing while the box is unchecked.
    void select_action_of_key(bool box_checked);

    // The edits. False when refused: nothing changed, nothing recorded.
    bool add_new();        // appends "ACT_new"; refused at 999
    bool insert();         // "ACT_new" after the current one (after the last when past the list)
    bool remove();         // the current one; refused with none current
    bool move_down();      // exchanged with the one before it
    bool move_up();        // exchanged with the one after it
    bool copy_previous();  // the previous record, name and key code included, over the current one
    bool assign_to_key();  // the current key's code word into the current action

    // The current action's record line, through the copy slot. False with none current.
    bool copy_line(std::string& line);
    // Inserts the action of a record line after the current one: only the text's first line, only when
    // it begins with "a:"; refused at 999, and then the current action stays as it was.
    bool paste_line(std::string_view text);

    // The before-image into the document's action buffer, then one step (Act, current, chain 0).
    void record_undo();

private:
    bool in_list(std::int32_t i) const { return i >= 1 && i <= count(); }
    ActionRecord& row(std::int32_t i) const { return doc_.actions[static_cast<std::size_t>(i)]; }
    std::uint32_t current_key_word() const;
    void take_key_of(std::int32_t action);

    AppData& doc_;
    UndoStore& undo_;
    ActionRecord& before_;
};

}  // namespace zov
