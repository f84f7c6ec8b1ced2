// Rescaling an application with its size: typed sizes, factors, the products truncated in double
// precision, the text zoom held at its 9 bits, window 1 left alone, and the snapshot Cancel restores.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "document/AppData.h"
#include "editor/ApplicationScale.h"

namespace zov {
namespace {

// Follows a rescale from typed text to changed records. Text is read into an optional side, new
// and old sides give an optional pair of float factors, and scale_application applies these to the
// counted windows, keys and objects. The first tests pin the helper functions with literal
// numbers. The fixture tests then run the whole step on a small document and compare records byte
// for byte, so that a change to an unrelated field or slot shows as well.
TEST(ApplicationScale, TypedSides) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> side;
    };
    // The accepted range is 1 to 8192, with blanks allowed only around the digits. The whole text
    // has to be the number: "12abc" gives nothing here, while read_dialog_number takes 12 from it.
    const Case cases[] = {
        {"800", 800}, {" 600 ", 600}, {"1", 1}, {"8192", 8192},  //
        {"0", std::nullopt}, {"8193", std::nullopt}, {"-5", std::nullopt}, {"+5", std::nullopt},
        {"12abc", std::nullopt}, {"3.5", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
        {"abc", std::nullopt}, {"99999999999", std::nullopt}, {"0x10", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_application_side(std::string_view(c.text)), c.side) << '"' << c.text << '"';
        EXPECT_EQ(read_application_side(wxString(c.text)), c.side) << '"' << c.text << '"';
    }
    // The accented letter must make the text invalid; dropping it in a conversion would leave a
    // valid "8".
    EXPECT_EQ(read_application_side(wxString::FromUTF8("8\xc3\xa9")), std::nullopt);
}

TEST(ApplicationScale, FactorsAndProducts) {
    // An old side of 0 or below has no factor.
    EXPECT_EQ(size_factor(800, 0), std::nullopt);
    EXPECT_EQ(size_factor(800, -3), std::nullopt);
    // The arguments are new width, new height, old width, old height. One old side without a
    // factor voids the pair, so a caller never gets half a result.
    EXPECT_EQ(scale_factors(800, 600, 600, 0), std::nullopt);
    EXPECT_EQ(scale_factors(800, 600, 0, 480), std::nullopt);

    // 700 / 300 is the float 2.3333333 just below 7/3: x 300 becomes 699. A float product would round
    // up to 700.
    const float f = *size_factor(700, 300);
    EXPECT_FLOAT_EQ(f, 2.3333333f);
    EXPECT_EQ(scale_by(300, f), 699);
    // 3 x 2.3333333 is 6.9999998 and is cut to 6, not rounded to 7.
    EXPECT_EQ(scale_by(3, f), 6);
    EXPECT_EQ(scale_by(-300, f), -699);  // toward zero
    EXPECT_EQ(scale_by(5, 0.5f), 2);
    // The product of 4,000,000,000 does not fit 32 bits and is held at the largest value.
    EXPECT_EQ(scale_by(2'000'000'000, 2.0f), 2'147'483'647);
    EXPECT_EQ(scale_by(7, 1.0f), 7);
}

TEST(ApplicationScale, ZoomWord) {
    EXPECT_EQ(scale_zoom_word(10, 1.25f), 12u);
    // Chosen on purpose: a scaled text size is held at 511, never wrapped round in its nine bits.
    EXPECT_EQ(scale_zoom_word(300, 2.0f), 511u);  // held, not wrapped round to 88
    // Only the low nine bits are the size. 300 x 2 = 600 is held at 511, so nothing carries into
    // the flag bits above.
    EXPECT_EQ(scale_zoom_word(0xE00u | 300u, 2.0f), 0xE00u | 511u);
    EXPECT_EQ(scale_zoom_word(0x600u | 20u, 0.5f), 0x600u | 10u);  // bold and alternate kept
    EXPECT_EQ(scale_zoom_word(0xFFFFF000u | 100u, 1.0f), 0xFFFFF000u | 100u);
}

// A copy of the element tables (documents are never copied whole), compared byte for byte.
struct Tables {
    decltype(AppData::keys) keys;
    decltype(AppData::windows) windows;
    decltype(AppData::objects) objects;
};
std::unique_ptr<Tables> tables_of(const AppData& d) { return std::make_unique<Tables>(Tables{d.keys, d.windows, d.objects}); }
bool same_elements(const AppData& a, const Tables& b) {
    // The sizes are those of whole tables, so slots beyond the counts and the clipboard slot are
    // compared too.
    return std::memcmp(a.keys.data(), b.keys.data(), sizeof a.keys) == 0 &&
           std::memcmp(a.windows.data(), b.windows.data(), sizeof a.windows) == 0 &&
           std::memcmp(a.objects.data(), b.objects.data(), sizeof a.objects) == 0;
}

// A 600 x 480 application: window 1 the application window, window 2 a sub-window, one key, one object.
struct ScaledApplication : ::testing::Test {
    std::unique_ptr<AppData> doc = std::make_unique<AppData>();
    void SetUp() override {
        AppData& d = *doc;
        d.application_width = 600;
        d.application_height = 480;
        d.window_count = 2;
        d.windows[1].x = 3;
        d.windows[1].y = 4;
        d.windows[1].width = 600;
        d.windows[1].height = 480;
        d.windows[1].text_zoom = 9;
        // The copy also gives window 2 the text zoom 9, which the tests rely on.
        d.windows[2] = d.windows[1];
        d.windows[2].x = 60;
        d.windows[2].y = 48;
        d.windows[2].width = 300;
        d.windows[2].height = 240;
        d.key_count = 1;
        d.keys[1].x = 150;
        d.keys[1].y = 120;
        d.keys[1].width = 100;
        d.keys[1].height = 40;
        d.keys[1].text_zoom = 10;
        d.object_count = 1;
        d.objects[1].x = 5;
        d.objects[1].y = 7;
        d.objects[1].width = 33;
        d.objects[1].height = 21;
        // A flag bit above a size of 300: 1.25 gives 375, which fits, and 2 gives 600, which does
        // not.
        d.objects[1].text_zoom = 0x400u | 300u;
    }
};

TEST_F(ScaledApplication, SixHundredToEightHundred) {
    // 4/3 as a float lies just above the true value, so exact results survive the cut: 33 x
    // 1.3333334 = 44.000001 gives 44.
    const RescaleFactors f = *scale_factors(800, 600, 600, 480);
    const WindowRecord window1 = doc->windows[1];
    // Slot 2 lies beyond key_count and must come through unchanged.
    const KeyRecord untouched_key_slot = doc->keys[2];
    scale_application(*doc, f.fx, f.fy);

    const KeyRecord& k = doc->keys[1];
    EXPECT_EQ(k.x, 200);
    EXPECT_EQ(k.y, 150);
    EXPECT_EQ(k.width, 133);
    EXPECT_EQ(k.height, 50);
    EXPECT_EQ(k.text_zoom, 12u);  // 12.5 by the smaller factor 1.25
    const WindowRecord& w = doc->windows[2];
    EXPECT_EQ(w.x, 80);
    EXPECT_EQ(w.y, 60);
    EXPECT_EQ(w.width, 400);
    EXPECT_EQ(w.height, 300);
    EXPECT_EQ(w.text_zoom, 11u);
    const ObjectRecord& o = doc->objects[1];
    EXPECT_EQ(o.x, 6);
    EXPECT_EQ(o.y, 8);
    EXPECT_EQ(o.width, 44);
    EXPECT_EQ(o.height, 26);
    EXPECT_EQ(o.text_zoom, 0x400u | 375u);
    EXPECT_EQ(std::memcmp(&doc->windows[1], &window1, sizeof window1), 0) << "window 1 is the dialog's";
    EXPECT_EQ(std::memcmp(&doc->keys[2], &untouched_key_slot, sizeof untouched_key_slot), 0);
}

TEST_F(ScaledApplication, TheCurrentSizeChangesNothing) {
    const std::unique_ptr<Tables> before = tables_of(*doc);
    const RescaleFactors f = *scale_factors(600, 480, 600, 480);
    scale_application(*doc, f.fx, f.fy);
    EXPECT_TRUE(same_elements(*doc, *before));
}

TEST_F(ScaledApplication, DoublingHoldsTheZoom) {
    scale_application(*doc, 2.0f, 2.0f);
    EXPECT_EQ(doc->objects[1].text_zoom, 0x400u | 511u);
    EXPECT_EQ(doc->keys[1].text_zoom, 20u);
}

TEST_F(ScaledApplication, CountsBeyondTheTablesAreHeld) {
    // A count is not trusted as a loop bound: one too large stops at the table's end, a negative
    // one means no elements. Real elements are still scaled, so key 1 goes from 150 to 75.
    doc->key_count = kMaxKeys + 50;
    doc->window_count = -4;
    doc->objects[kObjectClipboardSlot].x = 40;
    doc->object_count = 1000;
    scale_application(*doc, 0.5f, 0.5f);
    EXPECT_EQ(doc->keys[1].x, 75);
    EXPECT_EQ(doc->windows[2].x, 60) << "no windows counted";
    EXPECT_EQ(doc->objects[kObjectClipboardSlot].x, 40) << "the clipboard slot is no element";
}

TEST_F(ScaledApplication, SnapshotGivesBackWhatScalingBackCannot) {
    const std::unique_ptr<Tables> before = tables_of(*doc);
    // The snapshot has to be taken before the first scaling, because truncation loses information:
    // 5 x 0.5 is cut to 2, and 2 x 2 is 4.
    const ApplicationGeometry saved(*doc);
    scale_application(*doc, 0.5f, 0.5f);
    EXPECT_EQ(doc->objects[1].x, 2);
    scale_application(*doc, 2.0f, 2.0f);
    EXPECT_EQ(doc->objects[1].x, 4) << "the inverse ratio loses a pixel";
    saved.restore(*doc);
    EXPECT_EQ(doc->objects[1].x, 5);
    EXPECT_TRUE(same_elements(*doc, *before));
}

}  // namespace
}  // namespace zov
