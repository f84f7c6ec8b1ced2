// What the diagram value pages and the set-up dialogs decide, without a display: the display word and
// the rows of each kind, the link between an object and its set-up record in small and full tables,
// and the set-up words as check boxes, texts and colours. Expected values are worked out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "dialogs/DiagramSetupModel.h"
#include "dialogs/DiagramValueModel.h"
#include "document/AppData.h"

namespace zov {
namespace {

// Exercises the diagram page, record link and set-up form functions on plain structs. Page tests
// go through a full round trip: the object's fields become texts, one text is replaced and the
// whole set is applied, so a case also shows what happens to the untouched rows. Link tests share
// one document per test, in which setup_count is the highest index in use and current_setup names
// the record that claim, copy and release act on, so linking has to come before them. Set-up tests
// load a record into a form, change the form and store it over the same record.
ObjectRecord diagram(std::int32_t kind) {
    ObjectRecord o{};
    o.kind = kind;
    o.object_id = 7;
    return o;
}

// Types into one row of the kind's page, every other row shown as it was, and applies.
ObjectRecord type_row(ObjectRecord o, DiagramRow row, const char* text) {
    // Dereferenced without a check, so the kind must be 7, 8, 9, 10 or 13; the lookup gives null
    // for kinds without a page.
    const DiagramPageDesc& page = *diagram_page_desc(o.kind);
    DiagramTexts t = diagram_page_texts(o, page);
    // The slot exists even when the page has no such row, which lets a test plant a text that
    // applying has to ignore.
    row_text(t, row) = text;
    apply_diagram_texts(o, page, t);
    return o;
}

// ---- display word ----

struct DisplayCase {
    std::int32_t kind;
    // Unsigned, so that words with the top bit set can be written in hex; scale_index itself is
    // signed and is cast on the way in and out.
    std::uint32_t word;
    DiagramRow row;
    const char* typed;
    std::uint32_t stored;
};

TEST(DiagramPage, DisplayChannelsAndModeStoreTheirBitsAndKeepTheOthers) {
    // Channels are stored as n - 1 in the low two bits, or the low four for kind 9, and are masked
    // instead of clamped: "0" gives -1 & 3 = 3, "5" gives 4 & 3 = 0, and "17" on kind 9 gives 16 &
    // 15 = 0. The mode goes unshifted by one into bits 4-5: "7" gives 7 & 3 = 3, stored as 0x30.
    const std::vector<DisplayCase> cases = {
        {7, 0x00, DiagramRow::Channels, "0", 0x03},
        {7, 0x03, DiagramRow::Channels, "5", 0x00},
        {7, 0x00, DiagramRow::Channels, "4", 0x03},
        {10, 0xFFFFFFF0u, DiagramRow::Channels, "2", 0xFFFFFFF1u},
        {8, 0x30, DiagramRow::Channels, "3", 0x32},
        {9, 0x00, DiagramRow::Channels, "0", 0x0F},
        {9, 0x0F, DiagramRow::Channels, "17", 0x00},
        {9, 0x30, DiagramRow::Channels, "2", 0x31},              // bits 4-5 are not the logic scope's
        {7, 0x00, DiagramRow::Channels, "-2147483648", 0x03},   // n - 1 wraps, no overflow
        {7, 0x00, DiagramRow::DisplayMode, "4", 0x00},
        {7, 0x00, DiagramRow::DisplayMode, "7", 0x30},
        {7, 0x00, DiagramRow::DisplayMode, "-1", 0x30},
        {10, 0xFFFFFFFFu, DiagramRow::DisplayMode, "4", 0xFFFFFFCFu},
        {10, 0x12345602u, DiagramRow::DisplayMode, "1", 0x12345612u},
        {7, 0x21, DiagramRow::DisplayMode, "abc", 0x21},         // no number: the word stays
        {7, 0x21, DiagramRow::Channels, "4294967297", 0x21},     // beyond 32 bits: no number
    };
    for (const DisplayCase& c : cases) {
        ObjectRecord o = diagram(c.kind);
        o.scale_index = static_cast<std::int32_t>(c.word);
        // The other rows are applied as shown, so the channel and mode rows must also write back
        // exactly the bits they were read from.
        const ObjectRecord after = type_row(o, c.row, c.typed);
        EXPECT_EQ(static_cast<std::uint32_t>(after.scale_index), c.stored)
            << "kind " << c.kind << " word " << std::hex << c.word << " typed " << c.typed;
    }
}

TEST(DiagramPage, ChannelsAndModeShowTheirBits) {
    // The second argument selects the four-bit field of the logic scope. The same word 0x0F
    // therefore shows 15 + 1 = 16 with it and 3 + 1 = 4 without it.
    EXPECT_EQ(display_channels_shown(0x03, false), 4);
    EXPECT_EQ(display_channels_shown(0x00, false), 1);
    EXPECT_EQ(display_channels_shown(0x0F, true), 16);
    EXPECT_EQ(display_channels_shown(0x0F, false), 4);
    EXPECT_EQ(display_mode_shown(0x30), 3);
    // With -1 all bits are set; masking after the shift keeps the result at 3 instead of a
    // negative number.
    EXPECT_EQ(display_mode_shown(-1), 3);

    ObjectRecord o = diagram(7);
    o.scale_index = 0x2E;  // channels 3 (shows 4), mode 2
    const DiagramTexts t = diagram_page_texts(o, *diagram_page_desc(7));
    // 0x2E ends in binary 10, so the two-bit field holds 2 and shows 3.
    EXPECT_EQ(row_text(t, DiagramRow::Channels), "3");
    EXPECT_EQ(row_text(t, DiagramRow::DisplayMode), "2");
    o.kind = 9;
    // The same word read through four bits holds 14 and shows 15.
    EXPECT_EQ(row_text(diagram_page_texts(o, *diagram_page_desc(9)), DiagramRow::Channels), "15");
}

TEST(DiagramPage, EachRowShowsAndStoresItsOwnField) {
    ObjectRecord o = diagram(7);
    // All the values differ, so two rows swapped between fields would show up at once. The field
    // names are no guide here: angle holds the x steps and scale_form the x interval.
    o.minimum_value = 3.0f;
    o.angle = 11;       // x steps
    o.steps = 12;       // y steps
    o.scale_form = 13;  // x interval
    o.interval = 14;    // y interval
    o.data_index = 15;
    const DiagramTexts t = diagram_page_texts(o, *diagram_page_desc(7));
    EXPECT_EQ(row_text(t, DiagramRow::LineWidth), "3");
    EXPECT_EQ(row_text(t, DiagramRow::XSteps), "11");
    EXPECT_EQ(row_text(t, DiagramRow::YSteps), "12");
    EXPECT_EQ(row_text(t, DiagramRow::XInterval), "13");
    EXPECT_EQ(row_text(t, DiagramRow::YInterval), "14");
    EXPECT_EQ(row_text(t, DiagramRow::DataIndex), "15");

    EXPECT_EQ(type_row(o, DiagramRow::XSteps, "21").angle, 21);
    EXPECT_EQ(type_row(o, DiagramRow::YSteps, "22").steps, 22);
    EXPECT_EQ(type_row(o, DiagramRow::XInterval, "23").scale_form, 23);
    EXPECT_EQ(type_row(o, DiagramRow::YInterval, "24").interval, 24);
    EXPECT_EQ(type_row(o, DiagramRow::DataIndex, "990").data_index, 990);  // stored as typed
    // A leading number is enough and the rest of the text is dropped; leading blanks are accepted
    // too. Without a leading number the field keeps its 14.
    EXPECT_EQ(type_row(o, DiagramRow::YInterval, "12abc").interval, 12);
    EXPECT_EQ(type_row(o, DiagramRow::YInterval, " -7").interval, -7);
    EXPECT_EQ(type_row(o, DiagramRow::YInterval, "abc").interval, 14);
}

TEST(DiagramPage, RowsAPageLacksAreNeverWritten) {
    // The display's page has no display word, the scrolling diagram's and the logic scope's no mode, the
    // scopes' no line width: texts in those slots must not reach the object.
    struct Case {
        std::int32_t kind;
        DiagramRow missing;
    };
    for (const Case c : {Case{13, DiagramRow::Channels}, Case{13, DiagramRow::DisplayMode}, Case{8, DiagramRow::DisplayMode},
                         Case{9, DiagramRow::DisplayMode}, Case{9, DiagramRow::LineWidth}, Case{10, DiagramRow::LineWidth}}) {
        ObjectRecord o = diagram(c.kind);
        // The pattern also has to survive the rows the page does have. On kind 8 the low two bits
        // hold 2, show as 3 and are stored as 2 again; on kind 9 the low four hold 10, show as 11
        // and come back as 10.
        o.scale_index = 0x5A5A5A5A;
        o.minimum_value = 2.5f;  // a page with a line width row makes it 2
        const ObjectRecord after = type_row(o, c.missing, "1");
        EXPECT_EQ(after.scale_index, 0x5A5A5A5A) << c.kind;
        // Kinds 8 and 13 do have a width row, which turns 2.5 into 2 in the same round trip, so
        // the width is compared only where that row is missing.
        if (c.missing == DiagramRow::LineWidth) {
            EXPECT_EQ(after.minimum_value, 2.5f) << c.kind;
        }
    }
}

TEST(DiagramPage, LineWidthShowsWholeNumbersAndStoresTheWholeNumberTyped) {
    struct Case {
        float width;
        const char* shown;
    };
    // The fraction is cut toward zero, so -1.5 shows -1 and not -2. NaN and infinity show 0, while
    // a finite value too large for an int is capped at 2147483647; converting such floats directly
    // would be undefined behaviour.
    for (const Case c : {Case{1.5f, "1"}, Case{1.9f, "1"}, Case{-1.5f, "-1"}, Case{0.0f, "0"},
                         Case{std::numeric_limits<float>::quiet_NaN(), "0"},
                         Case{std::numeric_limits<float>::infinity(), "0"}, Case{1e20f, "2147483647"}}) {
        ObjectRecord o = diagram(8);
        o.minimum_value = c.width;
        EXPECT_EQ(row_text(diagram_page_texts(o, *diagram_page_desc(8)), DiagramRow::LineWidth), c.shown) << c.width;
    }
    // Shown and applied at once, 1.5 becomes 1.0.
    ObjectRecord o = diagram(13);
    o.minimum_value = 1.5f;
    const DiagramPageDesc& page = *diagram_page_desc(13);
    apply_diagram_texts(o, page, diagram_page_texts(o, page));
    EXPECT_EQ(o.minimum_value, 1.0f);
    EXPECT_EQ(type_row(o, DiagramRow::LineWidth, "2.7").minimum_value, 2.0f);
    // type_row works on a copy, so o still holds the 1.0 from the round trip above and not the 2.0
    // of the previous line; a text without a number leaves it there.
    EXPECT_EQ(type_row(o, DiagramRow::LineWidth, "x").minimum_value, 1.0f);
}

TEST(DiagramPage, OnlyTheFiveKindsHavePagesAndTheLogicScopeHasItsOwnButtons) {
    // The list takes in the gap between the page kinds (11 and 12), both outer sides and a
    // negative kind, so a lookup by range or by plain array index would fail here.
    for (std::int32_t k : {0, 1, 4, 5, 6, 11, 12, 14, -7}) EXPECT_EQ(diagram_page_desc(k), nullptr) << k;
    EXPECT_EQ(diagram_page_desc(9)->set_id, 2084);
    EXPECT_EQ(diagram_page_desc(10)->set_id, 2081);
    // The spelling "chanel" is part of the expected label. The std::string makes this a comparison
    // of characters, not of pointers.
    EXPECT_EQ(diagram_page_desc(7)->labels[5], std::string("display chanel"));
    EXPECT_EQ(diagram_page_desc(7)->rows.size(), 8u);
    // Two rows fewer than kind 7, because channels and display mode are missing.
    EXPECT_EQ(diagram_page_desc(13)->rows.size(), 6u);
}

// ---- the link ----

class ValueRecordLinkTest : public ::testing::Test {
protected:
    // Built anew for each test, since the framework constructs a fresh fixture every time; the
    // tests rely on unset owners and data indices being 0.
    std::unique_ptr<AppData> doc = std::make_unique<AppData>();
    // Records 0..count owned by ids 1000 + index.
    void own_all(std::int32_t count) {
        // The count is the highest index in use, not the number of records: own_all(4) fills
        // records 0 to 4, and the next one appended is 5.
        doc->setup_count = count;
        for (int i = 0; i <= count; ++i) doc->setups[static_cast<std::size_t>(i)].owner_id = 1000 + i;
    }
};

TEST_F(ValueRecordLinkTest, AnObjectWithoutARecordAppendsAtEveryLinkUntilItClaimsOne) {
    own_all(4);
    // Linking without a match raises the count and selects the new index, but writes no owner.
    // Until a claim follows, a further link would append yet another index.
    ValueRecordLink l = link_value_record(*doc, 7);
    EXPECT_FALSE(l.owned);
    EXPECT_TRUE(l.claimable);
    EXPECT_EQ(doc->setup_count, 5);
    EXPECT_EQ(doc->current_setup, 5);

    // The claim writes the owner and data index into the record that the link just made current.
    ASSERT_TRUE(claim_value_record(*doc, 7, 40));
    EXPECT_EQ(doc->setups[5].owner_id, 7);
    EXPECT_EQ(doc->setups[5].data_index, 40);
    // Now the search finds the owner, so the count stays at 5.
    l = link_value_record(*doc, 7);
    EXPECT_TRUE(l.owned);
    EXPECT_EQ(doc->setup_count, 5);
    EXPECT_EQ(doc->current_setup, 5);

    ASSERT_TRUE(copy_data_index(*doc, 7, 60));
    EXPECT_EQ(doc->setups[5].data_index, 60);

    // A marker value: releasing clears the owner and must leave the words alone.
    doc->setups[5].values[3] = 33;
    ASSERT_TRUE(release_value_record(*doc, 7));
    EXPECT_EQ(doc->setups[5].owner_id, 0);
    EXPECT_EQ(doc->setups[5].values[3], 33);
    // Record 5 is unowned again, yet the count goes from 5 to 6. Unowned records are reused only
    // once the table is full.
    l = link_value_record(*doc, 7);
    EXPECT_FALSE(l.owned);
    EXPECT_EQ(doc->current_setup, 6);  // a new index, not the released record
    ASSERT_TRUE(claim_value_record(*doc, 7, 40));
    EXPECT_EQ(doc->setups[6].owner_id, 7);
    EXPECT_EQ(doc->setups[5].owner_id, 0);
}

TEST_F(ValueRecordLinkTest, TheLowestOfTwoRecordsOfTheObjectIsFound) {
    own_all(6);
    // Both records carry id 7. The search runs upwards and stops at 2, so record 4 is never
    // reached, and a match appends nothing.
    doc->setups[2].owner_id = 7;
    doc->setups[4].owner_id = 7;
    EXPECT_TRUE(link_value_record(*doc, 7).owned);
    EXPECT_EQ(doc->current_setup, 2);
    EXPECT_EQ(doc->setup_count, 6);
}

TEST_F(ValueRecordLinkTest, OnlyOwnRecordsAreEditedOrReleased) {
    own_all(4);
    // Set by hand in place of a link, to put another object's record under the three editing
    // calls. They must check the owner themselves and not trust the index.
    doc->current_setup = 3;  // id 1003's
    EXPECT_FALSE(claim_value_record(*doc, 7, 1));
    EXPECT_FALSE(copy_data_index(*doc, 7, 1));
    EXPECT_FALSE(release_value_record(*doc, 7));
    EXPECT_EQ(doc->setups[3].owner_id, 1003);
    EXPECT_EQ(doc->setups[3].data_index, 0);
    // The last valid index is 999, so 1000 must give a null record and a refused claim instead of
    // an access past the table.
    doc->current_setup = 1000;  // outside the table
    EXPECT_FALSE(claim_value_record(*doc, 7, 1));
    EXPECT_EQ(current_value_record(*doc), nullptr);
}

TEST_F(ValueRecordLinkTest, AFullTableOffersTheLowestUnownedRecordOrNothing) {
    own_all(kMaxSetupIndex);
    // An arbitrary index that shows whether the link moves it: with nothing to offer,
    // current_setup stays at 17.
    doc->current_setup = 17;
    ValueRecordLink l = link_value_record(*doc, 7);
    EXPECT_FALSE(l.owned);
    EXPECT_FALSE(l.claimable);
    EXPECT_EQ(doc->setup_count, 999);
    EXPECT_EQ(doc->current_setup, 17);
    // Refused because record 17, still current, belongs to id 1017.
    EXPECT_FALSE(claim_value_record(*doc, 7, 5));

    // Freed in descending order, so picking the lower one, 300, cannot come from the order of
    // release.
    doc->setups[700].owner_id = 0;
    doc->setups[300].owner_id = 0;
    l = link_value_record(*doc, 7);
    EXPECT_TRUE(l.claimable);
    EXPECT_EQ(doc->current_setup, 300);
    ASSERT_TRUE(claim_value_record(*doc, 7, 5));
    EXPECT_EQ(doc->setups[300].owner_id, 7);
    // Ownership is searched before free records are offered; otherwise this link would move on to
    // the free record 700.
    EXPECT_TRUE(link_value_record(*doc, 7).owned);
    EXPECT_EQ(doc->current_setup, 300);
    EXPECT_EQ(doc->setup_count, 999);

    doc->setups[999].owner_id = 8;  // the last record is searched too
    EXPECT_TRUE(link_value_record(*doc, 8).owned);
    EXPECT_EQ(doc->current_setup, 999);
}

TEST_F(ValueRecordLinkTest, ManyLinksWithoutClaimStopAt999AndTouchNoRecord) {
    own_all(10);
    // Starting from 10, the first 989 links append indices 11 to 999. The remaining 111 find the
    // table full and must neither raise the count nor leave the range.
    for (int i = 0; i < 1100; ++i) {
        link_value_record(*doc, 7);
        ASSERT_LE(doc->setup_count, 999);
        ASSERT_GE(doc->current_setup, 0);
        ASSERT_LE(doc->current_setup, 999);
    }
    EXPECT_EQ(doc->setup_count, 999);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(doc->setups[static_cast<std::size_t>(i)].owner_id, 1000 + i);
    // The unowned slots appended on the way are offered, the lowest first.
    EXPECT_EQ(doc->current_setup, 11);
    EXPECT_TRUE(link_value_record(*doc, 7).claimable);

    doc->setup_count = 5000;  // a count no table holds counts as full
    own_all(kMaxSetupIndex);
    // own_all has just set the count to 999, so the oversized count has to be written again. With
    // every record owned there is nothing to offer, and the count is left as it was.
    doc->setup_count = 5000;
    EXPECT_FALSE(link_value_record(*doc, 7).claimable);
    EXPECT_EQ(doc->setup_count, 5000);
}

TEST_F(ValueRecordLinkTest, ObjectIdZeroOwnsAndClaimsNothing) {
    // 0 is also the mark of an unowned record, so a plain owner search for id 0 would match record
    // 0. The link must refuse that id and append nothing.
    doc->setup_count = 3;  // records 0..3 all unowned
    const ValueRecordLink l = link_value_record(*doc, 0);
    EXPECT_FALSE(l.owned);
    EXPECT_FALSE(l.claimable);
    EXPECT_EQ(doc->setup_count, 3);
    EXPECT_FALSE(claim_value_record(*doc, 0, 1));
    EXPECT_FALSE(release_value_record(*doc, 0));
}

TEST_F(ValueRecordLinkTest, AnAppendedSlotHoldingAnotherOwnerIsNotClaimable) {
    own_all(4);
    doc->setups[5].owner_id = 55;  // left over beyond the count
    // The count goes from 4 to 5, but the slot there still names owner 55. Both the link and the
    // claim look at that owner, so it is not overwritten.
    const ValueRecordLink l = link_value_record(*doc, 7);
    EXPECT_EQ(doc->current_setup, 5);
    EXPECT_FALSE(l.claimable);
    EXPECT_FALSE(claim_value_record(*doc, 7, 1));
    EXPECT_EQ(doc->setups[5].owner_id, 55);
}

// ---- set-up words ----

DiagramSetupRecord setup_with_word0(std::uint32_t w) {
    // Only word 0, the packed trigger word, is set; all else is zero.
    DiagramSetupRecord r{};
    r.values[0] = static_cast<std::int32_t>(w);
    return r;
}

TEST(DiagramSetup, TriggerWordLoadsIntoBoxesAndChannel) {
    struct Case {
        std::uint32_t word;
        std::array<bool, kTriggerBoxCount> boxes;  // disable, continous, external, positiv, negativ
        const char* channel;
    };
    // Bits 0 to 3 are continous, external, positiv and negativ, and bits 8-11 hold the channel.
    // 0x20A has bits 1 and 3 set and channel 2. Disable has no bit of its own: it is ticked when
    // bits 0-3 are all clear, as in 0xFFFFF3F0.
    for (const Case& c : {Case{0x000, {true, false, false, false, false}, "0"},
                          Case{0x105, {false, true, false, true, false}, "1"},
                          Case{0x20A, {false, false, true, false, true}, "2"},
                          Case{0xFFFFF3F0u, {true, false, false, false, false}, "3"}}) {
        for (SetupDialogKind kind : {SetupDialogKind::FourChannel, SetupDialogKind::Logic}) {
            const SetupForm f = load_setup(setup_with_word0(c.word), kind);
            EXPECT_EQ(f.boxes, c.boxes) << std::hex << c.word;
            EXPECT_EQ(f.texts[0], c.channel) << std::hex << c.word;
        }
    }
}

TEST(DiagramSetup, TriggerWordStoresTheBoxesClearsBits4To7AndKeepsTheHighBits) {
    struct Case {
        const char* what;
        std::uint32_t before;
        std::array<bool, kTriggerBoxCount> boxes;
        const char* channel;
        std::uint32_t after;
    };
    // The four trigger bits are rebuilt from the boxes and disable adds nothing, so ticking it
    // beside continous still stores 0x001. A channel text from 0 to 3 replaces bits 8-11; anything
    // else leaves the stored channel as it was, even a stored 5.
    const std::vector<Case> cases = {
        {"disable beside continous", 0x000, {true, true, false, false, false}, "0", 0x001},
        {"all four unticked", 0x10F, {false, false, false, false, false}, "1", 0x100},
        {"bits 4-7 cleared, 12-31 kept", 0xABCDE1F5u, {false, true, false, true, false}, "1", 0xABCDE105u},
        {"channel 3", 0x000, {false, false, true, false, false}, "3", 0x302},
        {"channel 20 keeps it", 0x200, {false, true, false, false, false}, "20", 0x201},
        {"channel -1 keeps it", 0x200, {false, true, false, false, false}, "-1", 0x201},
        {"channel abc keeps it", 0x200, {false, true, false, false, false}, "abc", 0x201},
        {"channel 4 keeps it", 0x100, {false, false, false, false, false}, "4", 0x100},
        {"a stored channel 5 is kept, not cut", 0x500, {false, false, false, false, false}, "x", 0x500},
    };
    for (const Case& c : cases) {
        for (SetupDialogKind kind : {SetupDialogKind::FourChannel, SetupDialogKind::Logic}) {
            DiagramSetupRecord r = setup_with_word0(c.before);
            SetupForm f = load_setup(r, kind);
            f.boxes = c.boxes;
            f.texts[0] = c.channel;
            store_setup(f, kind, 0, r);
            EXPECT_EQ(static_cast<std::uint32_t>(r.values[0]), c.after) << c.what;
            // And back: no trigger bit shows "disable".
            EXPECT_EQ(load_setup(r, kind).boxes[kDisableBox], (c.after & 0xF) == 0) << c.what;
        }
    }
}

TEST(DiagramSetup, ValueWordsWithoutANumberKeepTheirOwnValue) {
    DiagramSetupRecord r{};
    // Distinct values, so a word that takes over its neighbour's number is noticed.
    for (int k = 1; k < kSetupValueCount; ++k) r.values[k] = 100 + k;
    SetupForm f = load_setup(r, SetupDialogKind::FourChannel);
    f.texts[1] = "77";
    f.texts[2] = "abc";          // keeps 102, not the 77 parsed before it
    f.texts[3] = "4294967297";   // beyond 32 bits
    f.texts[4] = " -12x";
    store_setup(f, SetupDialogKind::FourChannel, 0, r);
    EXPECT_EQ(r.values[1], 77);
    EXPECT_EQ(r.values[2], 102);
    EXPECT_EQ(r.values[3], 103);
    EXPECT_EQ(r.values[4], -12);
}

TEST(DiagramSetup, ColourWordsShowTheirColourAndStoreWithoutTheHighByte) {
    DiagramSetupRecord r{};
    // Red sits in the lowest byte of a colour word, so 0xFF0000FF is pure red with a high byte
    // that loading drops and storing writes back as zero.
    r.values[7] = static_cast<std::int32_t>(0xFF0000FFu);
    r.values[19] = 0x00563412;
    SetupForm f = load_setup(r, SetupDialogKind::FourChannel);
    EXPECT_EQ(f.colours[7], 0x0000FFu);  // pure red
    EXPECT_EQ(f.colours[19], 0x563412u);
    store_setup(f, SetupDialogKind::FourChannel, 0, r);
    EXPECT_EQ(static_cast<std::uint32_t>(r.values[7]), 0x000000FFu);
    EXPECT_EQ(r.values[19], 0x00563412);

    // The logic scope's colours are words 8 to 19; its word 7 is "y delta", a number.
    r = DiagramSetupRecord{};
    r.values[7] = static_cast<std::int32_t>(0xFF0000FFu);
    r.values[8] = static_cast<std::int32_t>(0xFF0000FFu);
    f = load_setup(r, SetupDialogKind::Logic);
    // In the logic form word 7 is read from its text, so the whole word is replaced, high byte
    // included, while word 8 beside it is treated as a colour.
    f.texts[7] = "9";
    f.colours[19] = 0x00FF00;
    store_setup(f, SetupDialogKind::Logic, 321, r);
    EXPECT_EQ(r.values[7], 9);
    EXPECT_EQ(static_cast<std::uint32_t>(r.values[8]), 0x000000FFu);
    EXPECT_EQ(r.values[19], 0x00FF00);
    EXPECT_EQ(r.data_index, 321);
}

TEST(DiagramSetup, LoadThenStoreChangesNoWordOfAWellFormedRecordAndOnlyTheLogicStoreSetsTheDataIndex) {
    DiagramSetupRecord r{};
    r.owner_id = 9;
    r.data_index = 40;
    r.values[0] = static_cast<std::int32_t>(0x7000020Bu);
    // The values must suit both layouts. Words 3, 7 and 8 to 19 get at most 0x306090, which has no
    // high byte to lose; the others are negative numbers, which no colour word could keep.
    for (int k = 1; k < kSetupValueCount; ++k) r.values[k] = (k % 4 == 3 || k >= 8) ? 0x00102030 * (k % 3 + 1) : -k * 1000;
    for (SetupDialogKind kind : {SetupDialogKind::FourChannel, SetupDialogKind::Logic}) {
        DiagramSetupRecord after = r;
        // Passing the record's own index 40 keeps the logic store from changing data_index, so the
        // byte comparison can cover the whole record.
        store_setup(load_setup(r, kind), kind, 40, after);
        EXPECT_EQ(std::memcmp(&after, &r, sizeof r), 0);
    }
    DiagramSetupRecord after = r;
    // The four-channel store is handed 99 and must ignore it.
    store_setup(load_setup(r, SetupDialogKind::FourChannel), SetupDialogKind::FourChannel, 99, after);
    EXPECT_EQ(after.data_index, 40);
}

TEST(DiagramSetup, LabelsCarryTheVariableNumber) {
    EXPECT_EQ(setup_row_label(12, 0, " trigger chanel"), "012  trigger chanel");
    EXPECT_EQ(setup_row_label(12, 2, " trigger level"), "014  trigger level");
    // The number is the data index plus the row, padded to at least three digits: 990 + 19 = 1009
    // simply grows to four.
    EXPECT_EQ(setup_row_label(990, 19, " data color 12"), "1009  data color 12");
    EXPECT_EQ(setup_cell_number(5, 7), "012");
    // The sum is larger than a 32-bit int can hold, so it has to be formed in a wider type.
    EXPECT_EQ(setup_cell_number(2147483647, 19), "2147483666");  // no overflow
}

TEST(DiagramSetup, EnablingByKindAndDisplayWord) {
    auto on_words = [](const SetupEnabling& e) {
        std::vector<int> on;
        for (int k = 0; k < kSetupValueCount; ++k)
            if (e.words[static_cast<std::size_t>(k)]) on.push_back(k);
        return on;
    };
    const std::array<bool, kTriggerBoxCount> all{true, true, true, true, true};

    // Words 0-3 are common, then come four words per channel. 0x31 has low bits 1, meaning two
    // channels, so 4 + 2 * 4 = 12 words are on; the mode bits 4-5 do not count.
    SetupEnabling e = setup_enabling(SetupDialogKind::FourChannel, 7, 0x31);  // two channels
    EXPECT_EQ(on_words(e), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(e.boxes, all);
    EXPECT_EQ(on_words(setup_enabling(SetupDialogKind::FourChannel, 10, 3)).size(), 20u);
    EXPECT_EQ(on_words(setup_enabling(SetupDialogKind::FourChannel, 8, 0)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    e = setup_enabling(SetupDialogKind::FourChannel, 13, 0);
    // Kind 13 does not follow the channel formula: its set is fixed, with a gap at word 9, and
    // external is its one usable box.
    EXPECT_EQ(on_words(e), (std::vector<int>{4, 5, 6, 7, 8, 10}));
    EXPECT_EQ(e.boxes, (std::array<bool, kTriggerBoxCount>{false, false, true, false, false}));

    e = setup_enabling(SetupDialogKind::Logic, 9, 15);
    // Eight common words plus 15 + 1 colours would make 24, but the record ends at word 19, so 20
    // are on.
    EXPECT_EQ(on_words(e).size(), 20u);
    EXPECT_EQ(e.boxes, all);
    EXPECT_EQ(on_words(setup_enabling(SetupDialogKind::Logic, 9, 0)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Only the low four bits count: 0x34 gives 4, so five colours, words 8 to 12, follow the eight
    // common ones.
    EXPECT_EQ(on_words(setup_enabling(SetupDialogKind::Logic, 9, 0x34)),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

}  // namespace
}  // namespace zov
