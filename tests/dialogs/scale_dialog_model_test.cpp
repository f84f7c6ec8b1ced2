// What the scale dialog shows for a definition and an instrument and what a store writes back: the
// factors, rounding and ranges of the geometry words, the flags, forms, text zoom word and number
// format, the built-in definitions kept bit-exact, and the index and "new" rules of the scale table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "dialogs/ScaleDialogModel.h"
#include "document/AppData.h"
#include "document/Text.h"

namespace zov {
namespace {

// Exercises load_scale and store_scale as a pair: a test builds a ScaleDefinition and an
// ObjectRecord, loads both into ScaleControls, edits the controls, stores them and compares the
// two records. The definition carries the geometry and flags, while the instrument record carries
// the number format, form and text zoom. The last test leaves the controls aside and works on
// AppData, where last_scale_index decides what can be opened or appended. Byte comparison is
// stricter than comparing fields, since it also tells 0.0 from -0.0.
bool same_bytes(const ScaleDefinition& a, const ScaleDefinition& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

ObjectRecord instrument(const char* format) {
    ObjectRecord o{};
    o.kind = 1;
    set_field_text(o.number_format, format);
    return o;
}

TEST(ScaleDialogModel, WordsShowTimesTheirFactorRoundedAndWithinTheirRanges) {
    ScaleDefinition d{};
    d.pointer_start = -0.054f;      // x100 -> -5.4 -> -5
    d.pointer_end = 2.0f;           // 200 -> 100
    d.pointer_width = 0.0256f;      // x1000 -> 25.6 -> 26
    // 0.125 is exact in binary, so x100 gives a true tie at 12.5; rounding to even would show 12
    // instead.
    d.long_tick_start = 0.125f;     // 12.5 -> 13 (away from zero)
    d.long_tick_end = -0.3f;        // below 0 -> 0
    // Truncated, unlike the scaled words: rounding 2.7 would show 3.
    d.long_tick_width = 2.7f;       // whole number -> 2
    // NaN fails every ordered comparison, so it can slip through a plain clamp, and converting it
    // to an integer is undefined. It needs its own answer, 0.
    d.short_tick_width = std::numeric_limits<float>::quiet_NaN();  // -> 0
    d.line_width = 250.0f;          // -> 100
    // Infinity takes the same way as NaN and shows 0, not the upper limit that the finite 250
    // above ends at.
    d.pivot_radius = std::numeric_limits<float>::infinity();       // -> 0
    d.rotation = 200;
    d.radius_adjust = -500;
    d.horizontal_adjust = -12;
    d.vertical_adjust = 180;
    d.flags = 0xFFFFFF00u | 0xA5u;
    const ScaleControls c = load_scale(d, instrument("%3.0f"));
    // Entries 6, 7, 9 and 10 come from fields left at zero above. Rotation 200 is cut to 180 and
    // the radius adjustment -500 to -180, while 180 itself is still inside the range.
    const int expected[kScaleWordSpins] = {-5, 100, 26, 13, 0, 2, 0, 0, 0, 0, 0, 100, 0, 180, -180, -12, 180};
    // The failure message counts words from 1, so "word 3" is words[2].
    for (int i = 0; i < kScaleWordSpins; ++i) EXPECT_EQ(c.words[static_cast<std::size_t>(i)], expected[i]) << "word " << i + 1;
    EXPECT_EQ(c.flags, 0xA5u);
}

TEST(ScaleDialogModel, UserDefinitionStoresEveryWordAndOnlyTheEightFlagBits) {
    ScaleDefinition d{};
    d.flags = 0xFFFFFF00u | 0x0Fu;
    d.index_mark = 42;
    ScaleControls c = load_scale(d, instrument("%3.0f"));
    c.words = {-5, 65, 25, 29, 80, 3, 70, 80, 1, 85, 100, 2, 5, -90, 4, -6, 7};
    c.flags = 0x30;
    ObjectRecord o = instrument("%3.0f");
    store_scale(c, d, o, false);
    // Floats are compared exactly. Dividing -5 by 100 in float gives the float nearest -0.05, the
    // same as the literal; multiplying by 0.01f could differ in the last bit.
    EXPECT_EQ(d.pointer_start, -0.05f);
    EXPECT_EQ(d.pointer_end, 0.65f);
    EXPECT_EQ(d.pointer_width, 0.025f);
    EXPECT_EQ(d.long_tick_start, 0.29f);
    EXPECT_EQ(d.long_tick_width, 3.0f);
    EXPECT_EQ(d.short_tick_width, 1.0f);
    EXPECT_EQ(d.text_position, 0.85f);
    EXPECT_EQ(d.line_position, 1.0f);
    EXPECT_EQ(d.line_width, 2.0f);
    EXPECT_EQ(d.pivot_radius, 0.05f);
    EXPECT_EQ(d.rotation, -90);
    EXPECT_EQ(d.radius_adjust, 4);
    EXPECT_EQ(d.horizontal_adjust, -6);
    EXPECT_EQ(d.vertical_adjust, 7);
    // The low eight bits are replaced, not merged: 0x0F becomes 0x30, where an OR would give 0x3F.
    // The upper 24 bits stay as the definition had them.
    EXPECT_EQ(d.flags, 0xFFFFFF00u | 0x30u);
    // None of the controls carries index_mark, so a store has to leave it alone.
    EXPECT_EQ(d.index_mark, 42);
    // What was stored loads back as it was set.
    EXPECT_EQ(load_scale(d, o).words, c.words);
}

TEST(ScaleDialogModel, BuiltInDefinitionTakesOnlyThePointerWidth) {
    for (int preset = 0; preset < kScalePresetCount; ++preset) {
        SCOPED_TRACE(preset);
        ScaleDefinition d = ScalePresets[static_cast<std::size_t>(preset)];
        const ScaleDefinition before = d;
        ObjectRecord o = instrument("%3.0f");
        ScaleControls c = load_scale(d, o);
        // Bold belongs to the instrument's text_zoom word, so switching it must leave the
        // definition untouched.
        c.bold = true;
        store_scale(c, d, o, true);
        EXPECT_TRUE(same_bytes(d, before));  // even with a long-tick width of 0.006 shown as 0
        c.flags = 0;
        // The changed flags and pointer start are ignored for a built-in; of these edits just
        // words[2] arrives, as 40 / 1000 = 0.04.
        c.words[0] = 50;
        c.words[2] = 40;
        store_scale(c, d, o, true);
        EXPECT_EQ(d.pointer_width, 0.04f);
        // Puts the one permitted change back, so the byte comparison covers everything else in the
        // definition.
        d.pointer_width = before.pointer_width;
        EXPECT_TRUE(same_bytes(d, before));
    }
}

TEST(ScaleDialogModel, NumberFormatIsReadIntoItsPartsAndComposedBack) {
    struct Case {
        const char* format;
        bool lead_zero;
        int width;
        int decimals;
        const char* postfix;
    };
    // Expected parts follow the format from its percent sign on: text before it, like "ab", is
    // dropped, a missing width shows as 1, and 12 for width or decimals is cut to 10.
    const Case cases[] = {
        {"%06.1fmbar", true, 6, 1, "mbar"},
        {"%3.0f", false, 3, 0, ""},
        {"", false, 1, 0, ""},           // nothing to read: the lowest the spins offer
        {"%.2f", false, 1, 2, ""},
        {"%012.12f", true, 10, 10, ""},  // beyond the spins' ranges
        {"ab%5.3f V", false, 5, 3, " V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const ScaleControls shown = load_scale(ScaleDefinition{}, instrument(c.format));
        EXPECT_EQ(shown.lead_zero, c.lead_zero);
        EXPECT_EQ(shown.width, c.width);
        EXPECT_EQ(shown.decimals, c.decimals);
        EXPECT_EQ(shown.postfix, c.postfix);
    }

    struct Compose {
        bool lead_zero;
        int width;
        int decimals;
        const wchar_t* postfix;
        const char* stored;
    };
    // In the third case "%010.10f" uses 8 of the 15 characters, leaving 7 for the postfix, so the
    // "h" is lost.
    const Compose composed[] = {
        {true, 8, 2, L" bar", "%08.2f bar"},
        {false, 8, 2, L" bar", "%8.2f bar"},
        {true, 10, 10, L"abcdefgh", "%010.10fabcdefg"},  // cut after 15 characters
        {false, 3, 0, L"%n\u00e4%s", "%3.0f%n_%s"},      // 7-bit ASCII, nothing else changed
    };
    for (const Compose& c : composed) {
        SCOPED_TRACE(c.stored);
        ScaleDefinition d{};
        ObjectRecord o = instrument("%3.0f");
        ScaleControls controls = load_scale(d, o);
        controls.lead_zero = c.lead_zero;
        controls.width = c.width;
        controls.decimals = c.decimals;
        controls.postfix = c.postfix;
        store_scale(controls, d, o, false);
        EXPECT_EQ(field_text(o.number_format), c.stored);
    }
}

TEST(ScaleDialogModel, FormAndTextZoomWord) {
    struct Case {
        std::int32_t stored_form;
        int shown;
    };
    // Forms outside 0 to 3 show as 3, and storing writes that 3 back even when the user changed
    // nothing.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 3}, Case{-1, 3}}) {
        SCOPED_TRACE(c.stored_form);
        ScaleDefinition d{};
        ObjectRecord o = instrument("%3.0f");
        o.scale_form = c.stored_form;
        const ScaleControls shown = load_scale(d, o);
        EXPECT_EQ(shown.form, c.shown);
        store_scale(shown, d, o, false);
        EXPECT_EQ(o.scale_form, c.shown);
    }

    ScaleDefinition d{};
    ObjectRecord o = instrument("%3.0f");
    // The low nine bits hold the zoom, 0x1FF = 511, and 0x200 is alt. Bold, 0x400, is clear, and
    // the bits from 0x1000 up are set to see what a store does with them.
    o.text_zoom = 0xFFFFF000u | 0x200u | 0x1FFu;
    ScaleControls c = load_scale(d, o);
    EXPECT_EQ(c.zoom, 511);
    EXPECT_TRUE(c.alt);
    EXPECT_FALSE(c.bold);
    c.zoom = 12;
    c.alt = false;
    c.bold = true;
    store_scale(c, d, o, false);
    // 0x400 for bold plus 12. The high bits are gone: this word is rebuilt from the controls,
    // unlike the flags word, which keeps its upper bits.
    EXPECT_EQ(o.text_zoom, 0x40Cu);
    c.alt = c.italic = true;
    c.bold = false;
    store_scale(c, d, o, false);
    // 0x800 for italic, 0x200 for alt and 12 for the zoom.
    EXPECT_EQ(o.text_zoom, 0xA0Cu);
}

TEST(ScaleDialogModel, IndexToOpenAndNewDefinitions) {
    auto owned = std::make_unique<AppData>();  // too large for the stack
    AppData& doc = *owned;
    doc.last_scale_index = 20;
    struct Case {
        std::int32_t index;
        int opened;
    };
    // Indexes are clamped to 0 up to the last used one, so 21 and 5000 open 20 and -7 opens 0.
    for (const Case c : {Case{0, 0}, Case{15, 15}, Case{20, 20}, Case{21, 20}, Case{5000, 20}, Case{-7, 0}}) {
        EXPECT_EQ(scale_index_to_open(doc, c.index), c.opened) << c.index;
    }
    doc.scales[3].index_mark = 9;
    // -1 is no valid index, so an empty result fails as a plain mismatch instead of throwing.
    EXPECT_EQ(add_scale_copy(doc, 3).value_or(-1), 21);
    EXPECT_EQ(doc.last_scale_index, 21);
    EXPECT_TRUE(same_bytes(doc.scales[21], doc.scales[3]));

    // kMaxScaleIndex is itself usable, so one more copy fits; the next is refused and leaves the
    // last index unchanged.
    doc.last_scale_index = kMaxScaleIndex - 1;
    EXPECT_EQ(add_scale_copy(doc, 0).value_or(-1), kMaxScaleIndex);
    EXPECT_TRUE(scale_table_full(doc));
    EXPECT_FALSE(add_scale_copy(doc, 0).has_value());
    EXPECT_EQ(doc.last_scale_index, kMaxScaleIndex);

    // A damaged last index never leads "new" onto a built-in definition or past the table.
    doc.last_scale_index = 4;
    // Last index plus one would be 5, a built-in. The copy has to land on 16, the first row after
    // the built-ins.
    const ScaleDefinition preset5 = doc.scales[5];
    EXPECT_EQ(add_scale_copy(doc, 0).value_or(-1), 16);
    EXPECT_TRUE(same_bytes(doc.scales[5], preset5));
    doc.last_scale_index = 99999;
    EXPECT_EQ(offered_last_scale(doc), kMaxScaleIndex);
    EXPECT_FALSE(add_scale_copy(doc, 0).has_value());
    // A negative last index counts as 0, so even 8, a built-in row, opens as 0.
    doc.last_scale_index = -3;
    EXPECT_EQ(scale_index_to_open(doc, 8), 0);
}

}  // namespace
}  // namespace zov
