/*
 * Converts stored scale records to the integers that spins and check boxes hold, and back. Two
 * tables drive both directions: a row of factor and limits per geometry word, and member pointers
 * in the same order, so one index names the same word when loading and storing. Values are limited
 * on the way in and again on the way out, so a definition or object holding odd numbers can still
 * be shown. The index functions at the end build on one clamped reading of the document's last
 * scale index.
 */
#include "dialogs/ScaleDialogModel.h"

#include <algorithm>
#include <cmath>

#include "ZovClasses/FloatFormat.h"
#include "document/AppData.h"
#include "document/Text.h"

namespace zov {

// Row order is a contract with kFloatWord followed by kIntWord below: moving a row without its
// pointer gives a word another word's scale and limits. A factor of 100 shows 0.25 as 25. For the
// last four rows load_scale and store_scale read only min and max.
const std::array<ScaleWordSpin, kScaleWordSpins> kScaleWordSpinTable = {{
    {100, -100, 100},  // pointer start
    {100, -100, 100},  // pointer end
    {1000, 0, 100},    // pointer width
    {100, 0, 100},     // long-tick start
    {100, 0, 100},     // long-tick end
    {1, 0, 100},       // long-tick width
    {100, 0, 100},     // short-tick start
    {100, 0, 100},     // short-tick end
    {1, 0, 100},       // short-tick width
    {100, 0, 100},     // label position
    {100, 0, 100},     // scale-line position
    {1, 0, 100},       // scale-line width
    {100, 0, 100},     // pivot radius
    {1, -180, 180},    // offset angle
    {1, -180, 180},    // adjust radius
    {1, -180, 180},    // adjust horizontal
    {1, -180, 180},    // adjust vertical
}};

namespace {

constexpr int kFloatWords = 13;

// A missing entry would still compile, as the array fills up with null member pointers, so
// kFloatWords has to change together with this list.
constexpr std::array<float ScaleDefinition::*, kFloatWords> kFloatWord = {
    &ScaleDefinition::pointer_start,    &ScaleDefinition::pointer_end,      &ScaleDefinition::pointer_width,
    &ScaleDefinition::long_tick_start,  &ScaleDefinition::long_tick_end,    &ScaleDefinition::long_tick_width,
    &ScaleDefinition::short_tick_start, &ScaleDefinition::short_tick_end,   &ScaleDefinition::short_tick_width,
    &ScaleDefinition::text_position,    &ScaleDefinition::line_position,    &ScaleDefinition::line_width,
    &ScaleDefinition::pivot_radius,
};

constexpr std::array<std::int32_t ScaleDefinition::*, kScaleWordSpins - kFloatWords> kIntWord = {
    &ScaleDefinition::rotation, &ScaleDefinition::radius_adjust, &ScaleDefinition::horizontal_adjust,
    &ScaleDefinition::vertical_adjust,
};

// These bits lie above the nine zoom bits (0x1FF), so a zoom up to 511 can be ORed with them
// without touching a style.
constexpr std::uint32_t kAltBit = 0x200, kBoldBit = 0x400, kItalicBit = 0x800;

// A float word as its spin shows it; not finite shows 0.
int spin_of(float word, const ScaleWordSpin& s) {
    double v = word;
    if (!std::isfinite(v)) return 0;
    // Rounding hides float error: 0.29f times 100 is slightly below 29 and would truncate to 28.
    // Whole-number words drop their fraction instead, so 2.7 shows 2.
    v = s.factor == 1 ? std::trunc(v) : std::round(v * s.factor);
    // The limits apply while the value is still a double, because casting one beyond the range of
    // int is undefined.
    return static_cast<int>(std::clamp(v, static_cast<double>(s.min), static_cast<double>(s.max)));
}

// Reverses spin_of at the spin's resolution: a pointer width spin of 25 becomes 0.025, while a
// stored 0.256 with factor 100 shows 26 and comes back as 0.26.
float word_of(int spin, const ScaleWordSpin& s) {
    const int v = std::clamp(spin, s.min, s.max);
    return s.factor == 1 ? static_cast<float>(v) : static_cast<float>(static_cast<double>(v) / s.factor);
}

}  // namespace

ScaleControls load_scale(const ScaleDefinition& d, const ObjectRecord& o) {
    ScaleControls c;
    for (int i = 0; i < kFloatWords; ++i) c.words[i] = spin_of(d.*kFloatWord[i], kScaleWordSpinTable[i]);
    for (int i = kFloatWords; i < kScaleWordSpins; ++i) {
        const ScaleWordSpin& s = kScaleWordSpinTable[i];
        c.words[i] = std::clamp(d.*kIntWord[i - kFloatWords], s.min, s.max);
    }
    c.flags = d.flags & kScaleFlagBoxes;
    // Any other form, negative ones included, selects the fourth entry, so -1 and 7 both load as
    // 3.
    c.form = o.scale_form >= 0 && o.scale_form <= 2 ? o.scale_form : 3;
    const wxString format = field_to_wx(o.number_format);
    c.lead_zero = float_format_leading_zero(format);
    c.width = static_cast<int>(std::clamp<unsigned>(float_format_width(format), kFormatWidthMin, kFormatWidthMax));
    c.decimals = static_cast<int>(std::min<unsigned>(float_format_decimals(format), kFormatDecimalsMax));
    c.postfix = float_format_postfix(format);
    c.zoom = static_cast<int>(o.text_zoom & 0x1FF);
    c.alt = (o.text_zoom & kAltBit) != 0;
    c.bold = (o.text_zoom & kBoldBit) != 0;
    c.italic = (o.text_zoom & kItalicBit) != 0;
    return c;
}

void store_scale(const ScaleControls& c, ScaleDefinition& d, ObjectRecord& o, bool built_in) {
    // Only the definition depends on this choice; the form, zoom word and number format below go
    // into the object in either case.
    if (built_in) {
        d.pointer_width = word_of(c.words[kPointerWidthWord], kScaleWordSpinTable[kPointerWidthWord]);
    } else {
        for (int i = 0; i < kFloatWords; ++i) d.*kFloatWord[i] = word_of(c.words[i], kScaleWordSpinTable[i]);
        for (int i = kFloatWords; i < kScaleWordSpins; ++i) {
            const ScaleWordSpin& s = kScaleWordSpinTable[i];
            d.*kIntWord[i - kFloatWords] = std::clamp(c.words[i], s.min, s.max);
        }
        // Bits 8 and up survive: stored flags 0x1F3 with boxes 0x0C become 0x10C.
        d.flags = (d.flags & ~kScaleFlagBoxes) | (c.flags & kScaleFlagBoxes);
    }
    o.scale_form = std::clamp(c.form, 0, 3);
    // The word is built anew from the controls, so bits other than zoom and the three styles do
    // not carry over. Zoom 100 with bold gives 0x464.
    std::uint32_t zoom = static_cast<std::uint32_t>(std::clamp(c.zoom, 0, kScaleZoomMax));
    if (c.alt) zoom |= kAltBit;
    if (c.bold) zoom |= kBoldBit;
    if (c.italic) zoom |= kItalicBit;
    o.text_zoom = zoom;
    // Limiting comes before the casts, since a negative int would turn into a huge unsigned width.
    const wxString format = make_float_format(
        wxString(), c.lead_zero, static_cast<unsigned>(std::clamp(c.width, kFormatWidthMin, kFormatWidthMax)),
        static_cast<unsigned>(std::clamp(c.decimals, kFormatDecimalsMin, kFormatDecimalsMax)), c.postfix);
    set_field_text(o.number_format, user_text_to_ascii(format));
}

bool is_builtin_scale(int index) { return index >= 0 && index < kScalePresetCount; }

int offered_last_scale(const AppData& doc) { return std::clamp(doc.last_scale_index, 0, kMaxScaleIndex); }

int scale_index_to_open(const AppData& doc, std::int32_t scale_index) {
    // The upper bound is never below 0, which std::clamp needs. With a last index of 20, 25 opens
    // on 20 and -1 on 0.
    return std::clamp(scale_index, 0, offered_last_scale(doc));
}

bool scale_table_full(const AppData& doc) { return doc.last_scale_index >= kMaxScaleIndex; }

std::optional<int> add_scale_copy(AppData& doc, int from) {
    // Past this check the last index is below kMaxScaleIndex, so the slot after it still lies in
    // the table. The source may lie beyond the last offered index, as long as it is a table index.
    if (scale_table_full(doc) || from < 0 || from > kMaxScaleIndex) return std::nullopt;
    // Never onto a built-in definition, whatever a damaged file says the last index is.
    const int index = std::max(offered_last_scale(doc) + 1, kScalePresetCount);
    doc.scales[static_cast<std::size_t>(index)] = doc.scales[static_cast<std::size_t>(from)];
    // Raising the last index is what makes the copy one of the offered scales. From 20 the new
    // index is 21; from 3 it jumps to kScalePresetCount.
    doc.last_scale_index = index;
    return index;
}

}  // namespace zov
