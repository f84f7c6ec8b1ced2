// What the command properties panel decides without a display: the texts of its fields, the four kind
// indicators, the event-type box that shows the trigger, the trigger a box gives and how it replaces
// the old one, the kind change of "external", and which record the panel shows and may edit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/Codes.h"
#include "document/Records.h"

namespace zov {

struct AppData;

struct CommandFieldTexts {
    std::string index;  // "%d"
    std::string name;   // ISO 8859-1 bytes
    std::string mode;   // the code word, "%07x"
    std::string code;   // the key code, "%06x"
    std::string text;   // the record's file field
    std::string com;    // the record's text field
    std::array<std::string, 4> para;  // p1..p4 as signed decimals (a float parameter: its bits' integer)
};

CommandFieldTexts command_field_texts(const CommandRecord& r, std::int32_t index);

// The kind indicators in the panel's order: system, external, internal, condition. Several may be
// ticked when a word carries several kind bits.
std::array<bool, 4> command_kind_ticks(std::uint32_t code_word);

// The event-type boxes: their ids, labels and trigger values, in id order.
struct EventTypeBox {
    int id;
    std::string_view label;
    std::uint32_t trigger;
};
inline constexpr int kEventTypeFirstId = 2160;
inline constexpr std::array<EventTypeBox, 7> kEventTypeBoxes{{
    {2160, "disable", CommandTrigger::UNUSED},
    {2161, "key down", CommandTrigger::ON_PRESS},
    {2162, "key up", CommandTrigger::ON_RELEASE},
    {2163, "key pressed", CommandTrigger::ON_ACTIVE},
    {2164, "at start", CommandTrigger::ON_START},
    {2165, "at end", CommandTrigger::ON_END},
    {2166, "in loop", CommandTrigger::IN_LOOP},
}};

// The id of the one box whose trigger equals the word's trigger bits; 0 when they are none of the
// seven (more than one trigger bit).
int ticked_event_box(std::uint32_t code_word);
// The trigger a box's id gives; any id but 2161..2166 gives "disable" (0).
std::uint32_t trigger_of_event_box(int id);
// The new trigger in place of all trigger bits; kind, number and every other bit kept.
constexpr std::uint32_t with_trigger(std::uint32_t code_word, std::uint32_t trigger) {
    return trigger | (code_word & ~CommandTrigger::kMask);
}
// "external" puts its kind in place of every kind bit before the dialog opens.
constexpr std::uint32_t with_external_kind(std::uint32_t code_word) {
    return (code_word & ~CommandKind::kMask) | CommandKind::EXTERNAL;
}

// The record the panel shows and whether it may edit it. The current index names a command (1 to
// count) or, with an empty list, slot 0: that record, editable. Any other index (one past the end after
// a key without commands, where the copy buffer stands when the list is full, or a damaged index)
// shows an empty record that nothing may edit.
struct CommandPanelTarget {
    const CommandRecord* record;  // never null
    bool editable;
};
CommandPanelTarget command_panel_target(const AppData& doc);

}  // namespace zov
