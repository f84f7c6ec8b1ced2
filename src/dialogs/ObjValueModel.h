// What the object value dialog decides, without a display: which page an object kind gets, the title
// its opener gives the dialog, what the instrument and slider pages show, and how their controls are
// copied into the object.
//
// Texts are read the same under any locale. A text that yields no number (none at its start, or one
// beyond 32 bits, or a decimal that single precision cannot hold) leaves its field as it was.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/string.h>

#include "document/Records.h"
#include "editor/NumberReaders.h"

namespace zov {

// The page of controls the value dialog builds for an object kind.
enum class ObjValuePageKind {
    Empty,             // kind 0 and every kind outside 1..13: no controls, never written
    Instrument,        // round instruments 1, 2: with the arc angle
    LinearInstrument,  // horizontal and vertical instruments 3, 4
    Slider,            // sliders 5, 6 and bars 11, 12
    Hooked,            // diagrams, scopes and the graphic display 7..10, 13: pages of their own files
};

ObjValuePageKind obj_value_page_kind(std::int32_t kind_word);

// The title the object page gives the dialog for the kind: "set round inst values", ... "no values to set".
wxString obj_value_dialog_title(std::int32_t kind_word);

// Ranges of the instrument page's spins.
inline constexpr int kStepsMin = 0;
inline constexpr int kStepsMax = 1000;
inline constexpr int kAngleMin = 0;
inline constexpr int kAngleMax = 360;

// "%08.2f" with '.' whatever the locale: 3.14159 -> "00003.14", -2.5 -> "-0002.50".
wxString format_scale_limit(float value);

// Controls of the instrument pages.
struct InstrumentControls {
    wxString minimum;            // "min value"
    wxString maximum;            // "max value"
    int steps = 0;               // "steps", within kStepsMin..kStepsMax
    std::optional<int> angle;    // "winkel", round instruments only
    wxString interval;
    wxString data_index;
};

// What the page shows for the object; the angle only when with_angle.
InstrumentControls instrument_controls(const ObjectRecord& object, bool with_angle);

// The instrument branch of the application: limits, steps, angle (when shown), interval, data index.
// The limits, interval and data index are held to what their data-file columns store; `hold` says
// which were. The page shows the limits held the same way.
void apply_instrument_controls(ObjectRecord& object, const InstrumentControls& controls, ColumnHold& hold);
void apply_instrument_controls(ObjectRecord& object, const InstrumentControls& controls);

// Controls of the page of sliders and bars.
struct SliderControls {
    wxString offset;
    wxString interval;
    wxString data_index;
    bool second_form = false;    // "Form 2" selected
};

SliderControls slider_controls(const ObjectRecord& object);

// The slider branch: offset, interval, data index, then the form word 1 for "Form 2", else 0.
void apply_slider_controls(ObjectRecord& object, const SliderControls& controls);
// The same, the offset, interval and data index held to their data-file columns as `hold` says.
void apply_slider_controls(ObjectRecord& object, const SliderControls& controls, ColumnHold& hold);

}  // namespace zov
