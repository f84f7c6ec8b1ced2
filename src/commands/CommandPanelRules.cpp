/*
 * Works out, without any display, what the properties panel shows for a command: field texts, kind
 * ticks, event box and the record to show or edit. Everything is computed from the arguments and
 * fixed tables, and the document is only read.
 */
#include "commands/CommandPanelRules.h"

#include <algorithm>
#include <cstdio>

#include "document/AppData.h"
#include "document/Text.h"

namespace zov {

namespace {

// The digits are a minimum width, filled with zeros: 0x2a with 6 digits gives "00002a".
std::string hex(std::uint32_t word, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*x", digits, static_cast<unsigned>(word));
    return buffer;
}

// Parameters are stored as 32-bit words; "%d" shows them signed.
std::string signed_decimal(std::uint32_t word) { return std::to_string(static_cast<std::int32_t>(word)); }

const CommandRecord kEmpty{};

}  // namespace

CommandFieldTexts command_field_texts(const CommandRecord& r, std::int32_t index) {
    CommandFieldTexts t;
    t.index = std::to_string(index);
    t.name = std::string(field_text(r.name));
    t.mode = hex(r.code_word, 7);
    t.code = hex(r.key_code, 6);
    t.text = std::string(field_text(r.file));
    t.com = std::string(field_text(r.text));
    // A stored 0xffffffff therefore appears as "-1".
    t.para = {signed_decimal(r.p1), signed_decimal(r.p2), signed_decimal(r.p3), signed_decimal(r.p4)};
    return t;
}

std::array<bool, 4> command_kind_ticks(std::uint32_t code_word) {
    return {(code_word & CommandKind::SYSTEM) != 0, (code_word & CommandKind::EXTERNAL) != 0,
            (code_word & CommandKind::INTERNAL) != 0, (code_word & CommandKind::CONDITION) != 0};
}

// Other bits are masked off before the comparison; 0 means that no box matches.
int ticked_event_box(std::uint32_t code_word) {
    const std::uint32_t trigger = code_word & CommandTrigger::kMask;
    for (const EventTypeBox& b : kEventTypeBoxes)
        if (b.trigger == trigger) return b.id;
    return 0;
}

std::uint32_t trigger_of_event_box(int id) {
    for (const EventTypeBox& b : kEventTypeBoxes)
        if (b.id == id) return b.trigger;
    return CommandTrigger::UNUSED;
}

// With 5 commands, index 5 gives that record and true, while 0 or 6 gives the shared empty record
// and false. Index 0 reaches slot 0 only when the list is empty.
CommandPanelTarget command_panel_target(const AppData& doc) {
    const std::int32_t count = std::clamp(doc.command_count, 0, kMaxCommands);
    const std::int32_t i = doc.current_command;
    if (i >= 1 && i <= count) return {&doc.commands[static_cast<std::size_t>(i)], true};
    if (i == 0 && count == 0) return {&doc.commands[0], true};
    return {&kEmpty, false};
}

}  // namespace zov
