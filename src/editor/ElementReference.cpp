/*
 * Turns a window, key or object into a reference record that any kind can read, and hands single
 * properties back to other elements. take_reference stores the shared fields through take_common,
 * then the kind's own ones, and folds the mode word into the common flags with common_from.
 * give_reference tries give_common first; what remains is the field colour or the mode, which
 * mode_from_common builds from the common flags. ref.type remembers the kind last taken, and an
 * element of that kind gets the raw mode word instead of the mapped one. Both directions read the
 * same table, kRows, so a changed row affects both.
 */
#include "editor/ElementReference.h"

#include <algorithm>
#include <array>

namespace zov {

namespace {

// The common-flag table. Rows without a picture go across as plain bits; picture rows carry the file.
constexpr std::array<CommonFlagRow, 10> kRows = {{
    {1, 1, 2, 13, false, false},    // fill pick / fill window / fill form
    {2, 2, 14, 12, false, true},    // shadow / background muster / background muster
    {6, 6, 4, 2, false, false},     // outer frame
    {8, 8, 25, 16, true, true},     // bitmap icon / background bitmap / zeiger image
    {12, 12, 13, 6, false, false},  // invert button like
    {13, 13, 22, 15, true, true},   // image / background image / background image
    {14, 14, 7, 14, false, false},  // inner frame
    {16, 16, 12, 7, false, false},  // button like
    {18, 18, 20, 8, false, false},  // round corner
    {19, 19, 21, 9, false, false},  // framecolour black
}};

// The picture rows in the order "ref mode" applies them: pattern, image, bitmap.
constexpr std::array<int, 3> kPictureOrder = {1, 5, 3};

// Selects the column of kRows; the public overloads fix it from the record type.
enum class Kind { Window, Key, Object };

// n must lie in 0 to 31; the highest bit number in the table is 25.
constexpr std::uint32_t bit(int n) { return 1u << n; }

int element_bit(const CommonFlagRow& row, Kind kind) {
    switch (kind) {
        case Kind::Window: return row.window;
        case Kind::Key: return row.key;
        case Kind::Object: return row.object;
    }
    // Reached only by a value outside the enum, since the three cases return.
    return row.key;
}

// The two columns differ only in the shadow row, common bit 2: there a window or object carries a
// file, a key does not.
bool is_picture(const CommonFlagRow& row, Kind kind) {
    return kind == Kind::Key ? row.picture_for_key : row.picture_for_window_and_object;
}

// Clearing matters as much as setting: a flag the source lacks must vanish from the target too.
std::uint32_t with(std::uint32_t word, std::uint32_t mask, bool on) { return on ? (word | mask) : (word & ~mask); }

// Every row is written, set or cleared, so no table bit of the previous reference survives. A
// window mode of 0x4000 (bit 14) gives common bit 2, that is 0x4; in an object the same flag comes
// from bit 12.
std::uint32_t common_from(std::uint32_t common, std::uint32_t mode, Kind kind) {
    for (const CommonFlagRow& row : kRows)
        common = with(common, bit(row.common), (mode & bit(element_bit(row, kind))) != 0);
    return (common & ~kCommonFrameWidthBits) | (mode & kCommonFrameWidthBits);
}

// Copies the whole field, including the bytes after the terminator; the array references make both
// sizes equal at compile time.
void copy_text(char (&to)[kTextFieldSize], const char (&from)[kTextFieldSize]) {
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

// Steps 1 to 3 of "ref mode": plain rows, picture rows in their order, frame width.
std::uint32_t mode_from_common(const ReferenceAttributes& ref, std::uint32_t mode, Kind kind,
                               char (&file)[kTextFieldSize]) {
    for (const CommonFlagRow& row : kRows)
        if (!is_picture(row, kind))
            mode = with(mode, bit(element_bit(row, kind)), (ref.common_mode & bit(row.common)) != 0);
    for (const int r : kPictureOrder) {
        const CommonFlagRow& row = kRows[static_cast<std::size_t>(r)];
        if (!is_picture(row, kind)) continue;  // a key's shadow went across as a plain bit
        const bool on = (ref.common_mode & bit(row.common)) != 0;
        mode = with(mode, bit(element_bit(row, kind)), on);
        // A cleared picture flag leaves the element's own text or file name in place.
        if (on) copy_text(file, ref.text);
    }
    return (mode & ~kCommonFrameWidthBits) | (ref.common_mode & kCommonFrameWidthBits);
}

template <class Record>
void take_common(ReferenceAttributes& ref, const Record& e, ReferenceType type) {
    ref.type = type;
    ref.x = e.x;
    ref.y = e.y;
    ref.width = e.width;
    ref.height = e.height;
    ref.text_colour = e.text_colour;
    ref.group = e.group;
    ref.layer = e.layer;
    ref.text_zoom = e.text_zoom;
}

// The commands every kind answers the same way; false for "ref mode", which is the kind's own.
template <class Record>
bool give_common(const ReferenceAttributes& ref, ReferenceCommand command, Record& e) {
    switch (command) {
        case ReferenceCommand::TextColour: e.text_colour = ref.text_colour; return true;
        case ReferenceCommand::X: e.x = ref.x; return true;
        case ReferenceCommand::Y: e.y = ref.y; return true;
        case ReferenceCommand::Width: e.width = ref.width; return true;
        case ReferenceCommand::Height: e.height = ref.height; return true;
        case ReferenceCommand::Layer: e.layer = ref.layer; return true;
        // Field colour also goes back to the caller, because objects keep it in fill_colour and
        // keys have a second one.
        case ReferenceCommand::FieldColour:
        case ReferenceCommand::Mode: break;
    }
    return false;
}

}  // namespace

std::uint32_t common_flags_from_window(std::uint32_t common, std::uint32_t window_mode) {
    return common_from(common, window_mode, Kind::Window);
}
std::uint32_t common_flags_from_key(std::uint32_t common, std::uint32_t key_mode) {
    return common_from(common, key_mode, Kind::Key);
}
std::uint32_t common_flags_from_object(std::uint32_t common, std::uint32_t object_mode) {
    return common_from(common, object_mode, Kind::Object);
}

void take_reference(ReferenceAttributes& ref, const WindowRecord& e) {
    take_common(ref, e, ReferenceType::Window);
    ref.field_colour = e.field_colour;
    copy_text(ref.text, e.text);
    ref.element_mode = e.mode;
    ref.common_mode = common_flags_from_window(ref.common_mode, e.mode);
}

void take_reference(ReferenceAttributes& ref, const KeyRecord& e) {
    take_common(ref, e, ReferenceType::Key);
    ref.field_colour = e.field_colour;
    ref.alternate_field_colour = e.alternate_field_colour;
    ref.alternate_text_colour = e.alternate_text_colour;
    copy_text(ref.text, e.text);
    copy_text(ref.alternate_text, e.alternate_text);
    // element_mode is not written here and may still hold the word of an earlier window or object;
    // only ref.type keeps give_reference from using it.
    ref.key_mode = e.mode;
    ref.key_alternate_mode = e.alternate_mode;
    ref.common_mode = common_flags_from_key(ref.common_mode, e.mode);
}

void take_reference(ReferenceAttributes& ref, const ObjectRecord& e) {
    take_common(ref, e, ReferenceType::Object);
    ref.field_colour = e.fill_colour;
    copy_text(ref.text, e.picture_file);
    ref.element_mode = e.mode;
    ref.common_mode = common_flags_from_object(ref.common_mode, e.mode);
}

void give_reference(const ReferenceAttributes& ref, ReferenceCommand command, WindowRecord& e) {
    if (give_common(ref, command, e)) return;
    if (command == ReferenceCommand::FieldColour) {
        e.field_colour = ref.field_colour;
        return;
    }
    // Runs even when the next line replaces the mode, because it also copies the text for a set
    // picture flag.
    e.mode = mode_from_common(ref, e.mode, Kind::Window, e.text);
    // Windows and objects share element_mode but number their bits differently, so the kind must
    // match: an object's raw word would switch on the wrong window flags.
    if (ref.type == ReferenceType::Window) e.mode = ref.element_mode;
}

void give_reference(const ReferenceAttributes& ref, ReferenceCommand command, KeyRecord& e) {
    // Stands before give_common, which returns true for this command and would end the method
    // without the second colour. Windows and objects do not set this field, so after one of them
    // it still holds what an earlier key left.
    if (command == ReferenceCommand::TextColour) e.alternate_text_colour = ref.alternate_text_colour;
    if (give_common(ref, command, e)) return;
    if (command == ReferenceCommand::FieldColour) {
        e.field_colour = ref.field_colour;
        e.alternate_field_colour = ref.alternate_field_colour;
        return;
    }
    e.mode = mode_from_common(ref, e.mode, Kind::Key, e.text);
    // The alternate mode has no common flags, so it changes only when the reference came from a
    // key.
    if (ref.type == ReferenceType::Key) {
        e.mode = ref.key_mode;
        e.alternate_mode = ref.key_alternate_mode;
    }
}

void give_reference(const ReferenceAttributes& ref, ReferenceCommand command, ObjectRecord& e) {
    if (give_common(ref, command, e)) return;
    if (command == ReferenceCommand::FieldColour) {
        e.fill_colour = ref.field_colour;
        return;
    }
    e.mode = mode_from_common(ref, e.mode, Kind::Object, e.picture_file);
    if (ref.type == ReferenceType::Object) e.mode = ref.element_mode;
}

}  // namespace zov
