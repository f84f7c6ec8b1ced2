// The object properties panel's rules that need no display: the values dialog's title by the object's
// kind, the list position the kind box shows, and the typed index held to the object list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "document/AppData.h"
#include "document/ModeBits.h"

namespace zov {

// The title the "values" button gives its dialog; kinds are read as everywhere else (the low byte).
constexpr std::string_view values_title(std::int32_t kind_word) {
    switch (object_kind(kind_word).kind) {
        case ObjectKind::InstrumentRound1:
        case ObjectKind::InstrumentRound2: return "set round inst values";
        case ObjectKind::InstrumentHorizontal:
        case ObjectKind::InstrumentVertical: return "set instrument values";
        case ObjectKind::SliderHorizontal:
        case ObjectKind::SliderVertical: return "set slider values";
        case ObjectKind::DiagramRepeat:
        case ObjectKind::DiagramScroll: return "set diagram values";
        case ObjectKind::LogicScope:
        case ObjectKind::OszilosScope: return "set scope values";
        case ObjectKind::BarHorizontal:
        case ObjectKind::BarVertical: return "set bar values";
        case ObjectKind::GraphikDisplay: return "set display values";
        default: return "no values to set";
    }
}

// The kind box's list position for a stored kind word; -1 (no entry selected) for a kind the list
// does not hold, which stays stored until a kind is chosen.
constexpr int kind_box_position(std::int32_t kind_word) {
    return object_kind(kind_word).label.empty() ? -1 : static_cast<int>(object_kind(kind_word).kind);
}

// A typed object index held to 0..count; the page refresh then makes 0 object 1 when objects exist.
constexpr std::int32_t typed_object_index(std::int32_t typed, std::int32_t count) {
    return std::clamp<std::int32_t>(typed, 0, std::clamp<std::int32_t>(count, 0, kMaxObjects));
}

}  // namespace zov
