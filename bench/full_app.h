// An application with every table full (99 windows, 4095 keys, 99 objects, 999 set-ups, 999 actions,
// 1999 commands, every user scale), with long texts in every field, for the file and preview benchmarks.
#pragma once

#include <string>

#include "document/AppData.h"
#include "document/Text.h"

namespace zov::bench {

// Fills the caller's AppData with a document at its size limits; the contents depend on nothing
// but the loop counters, so each call builds the same one. Records are counted from 1 up to and
// including the limit, so a table needs one slot more than its limit and slot 0 keeps what clear()
// gave it. Keys, commands, actions, objects and set-ups are tied together by key codes and object
// ids worked out from the same counters.
inline void fill_full(AppData& A) {
    A.clear();
    A.application_width = 1920;
    A.application_height = 1080;
    A.cycle_time = 100;
    const std::string long_text(199, 'x');
    A.window_count = kMaxWindows;
    for (int i = 1; i <= kMaxWindows; ++i) {
        WindowRecord& w = A.windows[i];
        set_name(w.name, "window " + std::to_string(i) + std::string(20, '_'));
        w.x = i * 3, w.y = i * 2, w.width = 640, w.height = 480, w.field_colour = 0x958356, w.mode = 0x1004;
        set_field_text(w.text, "/opt/zov/graphics/pattern/" + long_text);
    }
    A.key_count = kMaxKeys;
    for (int i = 1; i <= kMaxKeys; ++i) {
        KeyRecord& k = A.keys[i];
        set_name(k.name, "key " + std::to_string(i) + std::string(24, '_'));
        k.x = i % 1900, k.y = i % 1000, k.width = 60, k.height = 30, k.key_code = static_cast<std::uint32_t>(i * 7);
        k.field_colour = 0xA3A3A3, k.alternate_field_colour = 0x00FF00, k.mode = 0x06000001, k.text_zoom = 0x207;
        set_field_text(k.text, "Taste \xE4\xF6\xFC " + long_text);
        // The literal is split because a hex escape takes in every hex digit that follows it:
        // unsplit, the c of "ckt" would be read as part of the escape.
        set_field_text(k.alternate_text, "gedr\xFC" "ckt " + long_text);
    }
    A.object_count = kMaxObjects;
    for (int i = 1; i <= kMaxObjects; ++i) {
        ObjectRecord& o = A.objects[i];
        set_name(o.name, "object " + std::to_string(i) + std::string(20, '_'));
        o.x = i, o.y = i, o.width = 200, o.height = 200, o.kind = 1 + i % 13;
        o.minimum_value = -100.25f, o.maximum_value = 1234.5f, o.angle = 270, o.steps = 10;
        o.scale_index = o.kind <= 4 ? 15 + i : 0, o.interval = 100, o.data_index = i * 10;
        o.object_id = 100000 + i;
        set_field_text(o.number_format, "%8.2f");
        set_field_text(o.picture_file, long_text);
    }
    A.setup_count = kMaxSetupIndex;
    for (int s = 1; s <= kMaxSetupIndex; ++s) {
        // Spreads the set-ups over the ids 100001 to 100099 given to the objects above: s = 1 goes
        // to 100002, s = 99 wraps to 100001.
        A.setups[s].owner_id = 100000 + 1 + s % kMaxObjects;
        A.setups[s].data_index = s;
        for (int v = 0; v < kSetupValueCount; ++v) A.setups[s].values[v] = s * 31 + v;
    }
    A.action_count = kMaxActions;
    for (int i = 1; i <= kMaxActions; ++i) {
        ActionRecord& a = A.actions[i];
        set_name(a.name, "action " + std::to_string(i));
        a.variable1 = i, a.value1 = -i, a.key_code = static_cast<std::uint32_t>(i * 7), a.action1 = 0x4000;
    }
    A.command_count = kMaxCommands;
    for (int i = 1; i <= kMaxCommands; ++i) {
        CommandRecord& c = A.commands[i];
        set_name(c.name, "command " + std::to_string(i));
        // Command i hangs on the key after it, since keys carry the code i * 7: command 1 gets 14,
        // the code of key 2.
        c.key_code = static_cast<std::uint32_t>((i % kMaxKeys + 1) * 7), c.code_word = 0x02100001;
        c.p1 = static_cast<std::uint32_t>(i), c.p3 = 0x3FC00000;
        set_field_text(c.file, long_text);
        set_field_text(c.text, std::string(79, 't'));
    }
    A.last_scale_index = kMaxScaleIndex;
    // Starts behind the presets and copies them in turn; the rotation, set to the slot number,
    // keeps the copies apart.
    for (int s = kScalePresetCount; s <= kMaxScaleIndex; ++s) {
        A.scales[s] = ScalePresets[s % kScalePresetCount];
        A.scales[s].rotation = s;
    }
}

}  // namespace zov::bench
