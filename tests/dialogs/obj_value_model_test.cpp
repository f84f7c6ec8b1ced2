// What the object value dialog decides without a display: the page and title of every kind, the
// instrument limits as shown, and how the texts, spins and radios of the instrument and slider pages
// reach the object, including texts that hold no number.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "dialogs/ObjValueModel.h"

namespace zov {
namespace {

// The tests of the controls start from a zeroed record of one kind, set a few fields and go both
// ways: instrument_controls or slider_controls turns the record into what the page shows, and the
// matching apply call writes controls back into the record. In between, a test may replace texts
// as a user would type them. Most tests run over a table of cases, with SCOPED_TRACE telling which
// row failed. Tests that switch the C locale, which the whole process shares, save its name first
// and set it again at the end, or later tests would run under it.
ObjectRecord object_of_kind(std::int32_t kind) {
    ObjectRecord o{};
    // Clears padding bytes too, and overrides whatever default member values the braces gave. This
    // needs ObjectRecord to stay trivially copyable.
    std::memset(&o, 0, sizeof o);
    o.kind = kind;
    return o;
}

TEST(ObjValueModel, PageAndTitleByKind) {
    struct Case {
        std::int32_t kind;
        ObjValuePageKind page;
        const char* title;
    };
    // Page and title do not go together: 8 and 9 share the Hooked page but not the title, and 11
    // is a Slider page titled for bars. 0x105 has the low byte 5 and so matches kind 5; -1 has the
    // low byte 255, which is no kind with values.
    const Case cases[] = {
        {0, ObjValuePageKind::Empty, "no values to set"},
        {1, ObjValuePageKind::Instrument, "set round inst values"},
        {2, ObjValuePageKind::Instrument, "set round inst values"},
        {3, ObjValuePageKind::LinearInstrument, "set instrument values"},
        {4, ObjValuePageKind::LinearInstrument, "set instrument values"},
        {5, ObjValuePageKind::Slider, "set slider values"},
        {6, ObjValuePageKind::Slider, "set slider values"},
        {7, ObjValuePageKind::Hooked, "set diagram values"},
        {8, ObjValuePageKind::Hooked, "set diagram values"},
        {9, ObjValuePageKind::Hooked, "set scope values"},
        {10, ObjValuePageKind::Hooked, "set scope values"},
        {11, ObjValuePageKind::Slider, "set bar values"},
        {12, ObjValuePageKind::Slider, "set bar values"},
        {13, ObjValuePageKind::Hooked, "set display values"},
        {14, ObjValuePageKind::Empty, "no values to set"},
        {-1, ObjValuePageKind::Empty, "no values to set"},
        {0x105, ObjValuePageKind::Slider, "set slider values"},  // the low byte names the kind everywhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(obj_value_page_kind(c.kind), c.page);
        EXPECT_EQ(obj_value_dialog_title(c.kind), c.title);
    }
}

TEST(ObjValueModel, LimitsShowWithEightCharactersAndTwoDecimalsUnderAnyLocale) {
    struct Case {
        float value;
        const char* shown;
    };
    // Eight is a least width that counts the sign: -2.5 becomes "-0002.50", while 123456.789 needs
    // nine characters and is not cut. -0.004 rounds to zero but keeps its minus.
    const Case cases[] = {
        {3.14159f, "00003.14"}, {-2.5f, "-0002.50"}, {123456.789f, "123456.79"},
        {0.0f, "00000.00"},     {50.0f, "00050.00"}, {-0.004f, "-0000.00"},
    };
    // The name is copied because a later setlocale call may overwrite the buffer it returned.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        // A locale that is not installed gives null and is skipped; "C" exists everywhere, so that
        // pass is always checked.
        if (!std::setlocale(LC_ALL, locale)) continue;
        SCOPED_TRACE(locale);
        for (const Case& c : cases) EXPECT_EQ(format_scale_limit(c.value), c.shown) << c.value;
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ObjValueModel, InstrumentPageShowsClampedSpinsAndStoresWhatItShows) {
    ObjectRecord o = object_of_kind(1);
    o.minimum_value = 3.14159f;
    o.maximum_value = 123456.789f;
    o.steps = 1500;
    o.angle = 400;
    o.interval = -3;
    o.data_index = 7;
    const InstrumentControls shown = instrument_controls(o, true);
    EXPECT_EQ(shown.minimum, "00003.14");
    // The page holds the limit to eight characters, while format_scale_limit alone shows the same
    // value as 123456.79.
    EXPECT_EQ(shown.maximum, "99999.99");  // as the file's column keeps it
    EXPECT_EQ(shown.steps, 1000);
    EXPECT_EQ(shown.angle, 360);
    EXPECT_EQ(shown.interval, "-3");
    EXPECT_EQ(shown.data_index, "7");

    // The first application right after opening: the values as shown.
    apply_instrument_controls(o, shown);
    // Applying untouched controls still changes the record: 3.14159 was shown as "00003.14" and
    // comes back as 3.14.
    EXPECT_FLOAT_EQ(o.minimum_value, 3.14f);
    EXPECT_FLOAT_EQ(o.maximum_value, 99999.99f);
    EXPECT_EQ(o.steps, 1000);
    EXPECT_EQ(o.angle, 360);
    EXPECT_EQ(o.interval, -3);
    EXPECT_EQ(o.data_index, 7);

    // Kinds 3 and 4 show no angle and keep theirs.
    ObjectRecord linear = object_of_kind(3);
    // 1234 is beyond the 360 an angle spin would hold it to, so finding it unchanged shows that a
    // missing angle is not written at all.
    linear.angle = 1234;
    const InstrumentControls no_angle = instrument_controls(linear, false);
    EXPECT_FALSE(no_angle.angle.has_value());
    apply_instrument_controls(linear, no_angle);
    EXPECT_EQ(linear.angle, 1234);
}

TEST(ObjValueModel, DecimalTextsTakeTheirLeadingNumberOrKeepTheField) {
    struct Case {
        const char* text;
        float stored;  // the field holds 9.5 before
    };
    // Reading stops at the first character that does not fit: "1,5" gives 1 and "0x10" gives 0.
    // 1e39 is above the largest float, about 3.4e38, and 1e-50 below the smallest; both keep 9.5
    // instead of storing infinity or zero.
    const Case cases[] = {
        {"50", 50.0f},      {"1,5", 1.0f},   {" -2.25x", -2.25f}, {"1e3", 1000.0f}, {"0x10", 0.0f},
        {"abc", 9.5f},      {"", 9.5f},      {"inf", 9.5f},       {"nan", 9.5f},    {"1e39", 9.5f},
        {"-1e39", 9.5f},    {"1e-50", 9.5f}, {".", 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ObjectRecord o = object_of_kind(2);
        o.minimum_value = 9.5f;
        o.maximum_value = 9.5f;
        InstrumentControls controls = instrument_controls(o, true);
        controls.minimum = c.text;
        controls.maximum = c.text;
        apply_instrument_controls(o, controls);
        EXPECT_EQ(o.minimum_value, c.stored);
        EXPECT_EQ(o.maximum_value, c.stored);
    }
    // A ',' is no decimal point under a German locale either.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A parser following this locale would read "1,5" as 1.5 and "2.5" as 2; both texts are tried
    // to catch either mistake.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        ObjectRecord o = object_of_kind(1);
        InstrumentControls controls = instrument_controls(o, true);
        controls.minimum = "1,5";
        controls.maximum = "2.5";
        apply_instrument_controls(o, controls);
        EXPECT_EQ(o.minimum_value, 1.0f);
        EXPECT_EQ(o.maximum_value, 2.5f);
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ObjValueModel, IntegerTextsTakeTheirLeadingNumberOrKeepTheField) {
    struct Case {
        const char* text;
        std::int32_t stored;  // each field holds 77 before
    };
    // 2147483647 still fits 32 bits and is held to 999999; one more does not fit and keeps 77.
    // 4294967297 would become 1 if it were merely cut to 32 bits. The minus takes one of the six
    // places, hence -99999.
    const Case cases[] = {
        {"12abc", 12},        {"3.9", 3},          {"0x10", 0},  {" -7", -7},          {"-3", -3},
        {"2147483647", 999999},     {"-2147483648", -99999},  // held to the file's six places
        {"abc", 77},          {"", 77},            {"-", 77},    {"4294967297", 77},   {"2147483648", 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ObjectRecord slider = object_of_kind(11);
        slider.angle = slider.interval = slider.data_index = 77;
        SliderControls s = slider_controls(slider);
        // The slider page's offset text is stored in the record's angle field, which is why angle
        // is checked below.
        s.offset = s.interval = s.data_index = c.text;
        apply_slider_controls(slider, s);
        EXPECT_EQ(slider.angle, c.stored);
        EXPECT_EQ(slider.interval, c.stored);
        EXPECT_EQ(slider.data_index, c.stored);

        ObjectRecord inst = object_of_kind(4);
        inst.interval = inst.data_index = 77;
        InstrumentControls i = instrument_controls(inst, false);
        i.interval = i.data_index = c.text;
        apply_instrument_controls(inst, i);
        EXPECT_EQ(inst.interval, c.stored);
        EXPECT_EQ(inst.data_index, c.stored);
    }
}

TEST(ObjValueModel, SliderFormWordOpensOnItsLowBitAndIsStoredWhole) {
    struct Case {
        std::int32_t word;
        bool second_shown;
        std::int32_t stored;
    };
    // Only bit 0 decides the form, so 2 opens as the first and 3 as the second. Applying writes
    // plain 0 or 1, and the other bits of the word are lost.
    const Case cases[] = {{0, false, 0}, {1, true, 1}, {2, false, 0}, {3, true, 1}, {-1, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        ObjectRecord o = object_of_kind(5);
        o.scale_index = c.word;
        o.angle = 5;
        o.interval = 100;
        o.data_index = 14;
        const SliderControls shown = slider_controls(o);
        EXPECT_EQ(shown.second_form, c.second_shown);
        EXPECT_EQ(shown.offset, "5");
        EXPECT_EQ(shown.interval, "100");
        EXPECT_EQ(shown.data_index, "14");
        apply_slider_controls(o, shown);
        EXPECT_EQ(o.scale_index, c.stored);
    }
}

}  // namespace
}  // namespace zov
