/*
 * Translates between an object's record and the texts and numbers on the value pages, without
 * touching a control. For each page type one function formats the record and another parses the
 * controls back into it. Text that gives no number leaves its field as it was, and numbers are
 * then limited to what their data-file column can take. The reason for such a limit leaves through
 * the ColumnHold argument, which the shorter overloads discard.
 */
#include "dialogs/ObjValueModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "document/ModeBits.h"
#include "editor/NumberReaders.h"

namespace zov {

namespace {

constexpr const char* kMinimumLabel = "min value";
constexpr const char* kMaximumLabel = "max value";

// With no number read, the field keeps its old value. The callers' hold step still runs on it, so
// an old value too wide for its column is limited even then.
void read_into(std::int32_t& field, const wxString& text) {
    if (const std::optional<std::int32_t> n = read_dialog_number(text)) field = *n;
}

void read_into(float& field, const wxString& text) {
    if (const std::optional<float> v = read_decimal(text)) field = *v;
}

}  // namespace

ObjValuePageKind obj_value_page_kind(std::int32_t kind_word) {
    // The switch is on the kind that object_kind extracts, not on the word itself.
    switch (object_kind(kind_word).kind) {
        case ObjectKind::InstrumentRound1:
        case ObjectKind::InstrumentRound2:
            return ObjValuePageKind::Instrument;
        case ObjectKind::InstrumentHorizontal:
        case ObjectKind::InstrumentVertical:
            return ObjValuePageKind::LinearInstrument;
        case ObjectKind::SliderHorizontal:
        case ObjectKind::SliderVertical:
        case ObjectKind::BarHorizontal:
        case ObjectKind::BarVertical:
            return ObjValuePageKind::Slider;
        case ObjectKind::DiagramRepeat:
        case ObjectKind::DiagramScroll:
        case ObjectKind::LogicScope:
        case ObjectKind::OszilosScope:
        case ObjectKind::GraphikDisplay:
            return ObjValuePageKind::Hooked;
        default:
            return ObjValuePageKind::Empty;
    }
}

// Titles divide the kinds more finely than pages do: sliders and bars share a page but not a
// title.
wxString obj_value_dialog_title(std::int32_t kind_word) {
    switch (static_cast<int>(object_kind(kind_word).kind)) {
        case 1: case 2: return "set round inst values";
        case 3: case 4: return "set instrument values";
        case 5: case 6: return "set slider values";
        case 7: case 8: return "set diagram values";
        case 9: case 10: return "set scope values";
        case 11: case 12: return "set bar values";
        case 13: return "set display values";
        default: return "no values to set";
    }
}

// Gives two decimals, filled with zeros to at least eight characters. std::to_chars writes a point
// whatever the locale, where printf could write a comma. Values that are not finite become words
// padded with blanks.
wxString format_scale_limit(float value) {
    const double v = value;  // as printf sees a float
    if (!std::isfinite(v)) return wxString::Format("%8s", std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf"));
    // The largest float has 39 digits before the point; with sign, point and two decimals that is
    // 43 characters, so the conversion cannot run out of room.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    std::string text(buf, r.ptr);
    // The zeros go behind a minus sign: -3.5 becomes "-3.50", five characters, and three zeros at
    // position 1 make it "-0003.50".
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() < 8) text.insert(sign, 8 - text.size(), '0');
    return wxString::FromAscii(text.c_str());
}

InstrumentControls instrument_controls(const ObjectRecord& object, bool with_angle) {
    InstrumentControls c;
    ColumnHold unsaid;  // what the object already held is shown as a store keeps it
    c.minimum = format_scale_limit(hold_to_float_column(object.minimum_value, kMinimumLabel, unsaid));
    c.maximum = format_scale_limit(hold_to_float_column(object.maximum_value, kMaximumLabel, unsaid));
    c.steps = std::clamp(object.steps, kStepsMin, kStepsMax);
    // Left empty without an angle, which later tells apply_instrument_controls to leave the
    // object's angle alone.
    if (with_angle) c.angle = std::clamp(object.angle, kAngleMin, kAngleMax);
    c.interval = wxString::Format("%d", object.interval);
    c.data_index = wxString::Format("%d", object.data_index);
    return c;
}

// Each text is read first and held second, so the limit applies to the value that will stay in the
// record. Steps and angle are clamped silently and never reported through hold.
void apply_instrument_controls(ObjectRecord& object, const InstrumentControls& c, ColumnHold& hold) {
    read_into(object.minimum_value, c.minimum);
    object.minimum_value = hold_to_float_column(object.minimum_value, kMinimumLabel, hold);
    read_into(object.maximum_value, c.maximum);
    object.maximum_value = hold_to_float_column(object.maximum_value, kMaximumLabel, hold);
    object.steps = std::clamp(c.steps, kStepsMin, kStepsMax);
    if (c.angle) object.angle = std::clamp(*c.angle, kAngleMin, kAngleMax);
    read_into(object.interval, c.interval);
    object.interval = hold_to_column(object.interval, FileColumn::Dec6, "interval", hold);
    read_into(object.data_index, c.data_index);
    object.data_index = hold_to_column(object.data_index, FileColumn::Dec6, "data index", hold);
}

// For callers with nowhere to show a message; the values are limited just the same.
void apply_instrument_controls(ObjectRecord& object, const InstrumentControls& controls) {
    ColumnHold unsaid;
    apply_instrument_controls(object, controls, unsaid);
}

SliderControls slider_controls(const ObjectRecord& object) {
    SliderControls c;
    // Sliders and bars keep their offset in the record's angle field.
    c.offset = wxString::Format("%d", object.angle);
    c.interval = wxString::Format("%d", object.interval);
    c.data_index = wxString::Format("%d", object.data_index);
    // Only the lowest bit of scale_index chooses the form, so 3 reads as the second form;
    // apply_slider_controls then writes back a plain 1.
    c.second_form = (object.scale_index & 1) != 0;
    return c;
}

void apply_slider_controls(ObjectRecord& object, const SliderControls& c, ColumnHold& hold) {
    read_into(object.angle, c.offset);
    object.angle = hold_to_column(object.angle, FileColumn::Dec6, "offset", hold);
    read_into(object.interval, c.interval);
    object.interval = hold_to_column(object.interval, FileColumn::Dec6, "interval", hold);
    read_into(object.data_index, c.data_index);
    object.data_index = hold_to_column(object.data_index, FileColumn::Dec6, "data index", hold);
    object.scale_index = c.second_form ? 1 : 0;
}

void apply_slider_controls(ObjectRecord& object, const SliderControls& controls) {
    ColumnHold unsaid;
    apply_slider_controls(object, controls, unsaid);
}

}  // namespace zov
