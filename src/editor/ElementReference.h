// The reference record of a document: "set as reference" takes the geometry, colours, mode and text of
// a window, key or object; the reference commands give one of them to an element of any kind. Modes
// cross kinds through the common flags, which use the bit places of the key mode word; every kind maps
// its own mode bits to them. Pure functions on records; display-free.
#pragma once

#include <cstdint>

#include "document/Records.h"

namespace zov {

enum class ReferenceCommand { FieldColour, TextColour, X, Y, Width, Height, Mode, Layer };

// One row of the common-flag table: a common bit and the bit that stands for it in each kind's mode
// word (bit numbers). A picture row also carries the element's file name.
struct CommonFlagRow {
    int common;
    int key;
    int window;
    int object;
    bool picture_for_key;
    bool picture_for_window_and_object;
};

// Bits 28 to 31, the frame width, go across unchanged in every kind.
inline constexpr std::uint32_t kCommonFrameWidthBits = 0xF0000000u;

// The common flags with the rows of the table taken from a mode word of each kind; bits outside the
// table keep what they held.
std::uint32_t common_flags_from_window(std::uint32_t common, std::uint32_t window_mode);
std::uint32_t common_flags_from_key(std::uint32_t common, std::uint32_t key_mode);
std::uint32_t common_flags_from_object(std::uint32_t common, std::uint32_t object_mode);

// "set as reference" on an element: type, geometry, colours, group, layer, text zoom, text and the
// common flags; keys also their alternative colours, text and both raw modes, windows and objects their
// raw mode. Fields the kind does not set keep their value.
void take_reference(ReferenceAttributes& ref, const WindowRecord& element);
void take_reference(ReferenceAttributes& ref, const KeyRecord& element);
void take_reference(ReferenceAttributes& ref, const ObjectRecord& element);

// A reference command on an element. "ref mode" maps the common flags into the element's mode word
// (a set picture flag also brings the reference's text as file name) and, when the reference was taken
// from an element of the same kind, gives the whole raw mode word instead.
void give_reference(const ReferenceAttributes& ref, ReferenceCommand command, WindowRecord& element);
void give_reference(const ReferenceAttributes& ref, ReferenceCommand command, KeyRecord& element);
void give_reference(const ReferenceAttributes& ref, ReferenceCommand command, ObjectRecord& element);

}  // namespace zov
