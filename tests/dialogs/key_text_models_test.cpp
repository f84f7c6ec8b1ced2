// What the key text dialog and its sub-dialogs decide, without a display: kind clicks and the set
// button, the open-file preparation, the text index reading and the data format texts read and
// composed again; expected values worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/KeyTextModels.h"
#include "document/ModeBits.h"

namespace zov {
namespace {

// Builds the mask of one bit, so kBit(13) is 0x2000. The one is unsigned and 32 bits wide, which
// keeps every n from 0 to 31 defined, bit 31 included.
constexpr std::uint32_t kBit(int n) { return std::uint32_t{1} << n; }

// ---- key text dialog ----

struct KindClick {
    int id;
    bool checked;  // the box after the click
};

// One run of the click test: the mode word it starts from, the clicks in the order they are made,
// and the word and set button that must result.
struct KindCase {
    const char* what;
    std::uint32_t start;
    std::vector<KindClick> clicks;
    std::uint32_t expected;
    KeySetButton button;
};

// Each case loads a start word, replays its clicks and compares the resulting word. The kinds
// share the bits 7, 8, 13, 17, 20, 22 and 24, and a kind click clears that whole group before it
// sets its own bit. From bits 20 and 17, a click on 2098 leaves bit 24 alone, and a following
// click on 2097 gives bit 20 without bit 17. Box 2099 stands outside the group and moves only bit
// 15.
TEST(KeyTextModel, KindClicksBehaveAsOneRadioGroupBesideDigitalNumber) {
    // These are bits 27, 18, 3 and 0. Starting from them shows that a click masks its own group
    // and does not rebuild the word from the boxes.
    const std::uint32_t others = 0x8000000 | 0x40000 | 0x1 | 0x8;  // outside the mask and bit 15
    const std::vector<KindCase> cases = {
        {"text only clicked while checked stays text only", 0, {{2092, false}}, 0, KeySetButton::None},
        {"text only clicked again (checked)", 0, {{2092, true}}, 0, KeySetButton::None},
        {"unchecking image gives text only", kBit(13), {{2095, false}}, 0, KeySetButton::None},
        {"another kind clears data and float together", kBit(20) | kBit(17), {{2098, true}}, kBit(24),
         KeySetButton::TimeFormat},
        {"data again starts as an integer format", kBit(20) | kBit(17), {{2098, true}, {2097, true}}, kBit(20),
         KeySetButton::DataFormat},
        {"digital number toggles bit 15 alone", kBit(20) | kBit(17), {{2099, true}}, kBit(20) | kBit(17) | kBit(15),
         KeySetButton::DataFormat},
        {"digital number off", kBit(15) | kBit(22), {{2099, false}}, kBit(22), KeySetButton::TextIndex},
        {"digital number survives kind changes", kBit(15), {{2093, true}, {2094, true}, {2092, true}},
         kBit(15), KeySetButton::None},
        {"two kind bits: the next kind click clears both", kBit(8) | kBit(13), {{2094, true}}, kBit(7),
         KeySetButton::SelectFile},
        {"text index", 0, {{2096, true}}, kBit(22), KeySetButton::TextIndex},
        {"bitmap icon", 0, {{2093, true}}, kBit(8), KeySetButton::SelectFile},
        {"other bits pass through every click", others,
         {{2097, true}, {2099, true}, {2095, true}, {2099, false}, {2092, true}}, others, KeySetButton::None},
    };
    for (const KindCase& c : cases) {
        KeyTextModel m;
        m.set_text_mode("t", c.start);
        // The text goes in with each click because the model also records it as the last text of
        // its picture state, which the picture test below relies on.
        for (const KindClick& k : c.clicks) m.click_id(k.id, k.checked, "t");
        EXPECT_EQ(m.mode(), c.expected) << c.what;
        EXPECT_EQ(m.set_button(), c.button) << c.what;
        EXPECT_EQ(m.path_buttons_shown(), c.button == KeySetButton::SelectFile) << c.what;
    }
}

// Loads words without any click, so several kind bits can stand side by side. The boxes then show
// each kind that is set, while the set button has to choose one: text index goes before data
// format, and data format before time format.
TEST(KeyTextModel, BoxesAndSetButtonFollowTheWord) {
    struct Case {
        std::uint32_t mode;
        std::vector<int> checked;  // ids among 2092..2099
        KeySetButton button;
        const char* label;
    };
    // With bits 22 and 20 both boxes are checked but the button says "set text index"; with bits
    // 24 and 20 it says "set data format". Bit 15 alone still counts as text only, so box 2092
    // stays checked beside 2099.
    const std::vector<Case> cases = {
        {0, {2092}, KeySetButton::None, ""},
        {kBit(15), {2092, 2099}, KeySetButton::None, ""},
        {kBit(22) | kBit(20), {2096, 2097}, KeySetButton::TextIndex, "set text index"},
        {kBit(20) | kBit(17), {2097}, KeySetButton::DataFormat, "set data format"},
        {kBit(24) | kBit(20), {2097, 2098}, KeySetButton::DataFormat, "set data format"},
        {kBit(24), {2098}, KeySetButton::TimeFormat, "set time format"},
        {kBit(8) | kBit(13), {2093, 2095}, KeySetButton::SelectFile, "select file"},
        {kBit(7), {2094}, KeySetButton::SelectFile, "select file"},
        // Only the float bit: a kind bit without its box, neither text only nor any kind.
        {kBit(17), {}, KeySetButton::SelectFile, "select file"},
    };
    for (const Case& c : cases) {
        KeyTextModel m;
        m.set_text_mode("x", c.mode);
        // Walks all eight ids and not just the listed ones, so that a box which is wrongly checked
        // fails as well as one which is wrongly empty.
        for (int id = 2092; id <= 2099; ++id) {
            const bool want = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
            // The number base of a stream stays as last set, so std::dec is needed before the id;
            // otherwise box 2092 would be reported in hexadecimal.
            EXPECT_EQ(m.box_by_id(id), want) << std::hex << c.mode << " box " << std::dec << id;
        }
        EXPECT_EQ(m.set_button(), c.button) << std::hex << c.mode;
        EXPECT_EQ(m.set_button_label(), c.label) << std::hex << c.mode;
        EXPECT_EQ(m.mode(), c.mode) << "the kind update changes no bit";
    }
}

// The picture state is filled kind by kind in the order bitmap, image, pixmap, and each checked
// kind overwrites the one before. Bits 8 and 13 together therefore end on the image settings, and
// bits 7 and 13 on the pixmap settings. One model is used throughout, so each step also shows that
// the earlier preparation is fully replaced.
TEST(KeyTextModel, PicturePreparationTakesTheLastCheckedKindInFileOrder) {
    KeyTextModel m;
    m.set_text_mode("pic.png", kBit(8) | kBit(13));
    EXPECT_EQ(m.picture().file_title(), "Get Image file");
    EXPECT_EQ(m.picture().file_folder(), SettingsFolder::Images);
    // A wildcard for the file dialog is a chain of description and pattern pairs separated by "|".
    // The patterns repeat the extensions in capitals because file names are matched with regard to
    // case on some platforms; the descriptions show the small letters only.
    EXPECT_EQ(m.picture().file_wildcard(),
              "Image files (*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp)"
              "|*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp;*.XBM;*.XPM;*.PNG;*.JPG;*.GIF;*.BMP|All files(*.*) |*.*");
    EXPECT_EQ(m.picture().last_text(), "pic.png");

    m.set_text_mode("b", kBit(8));
    EXPECT_EQ(m.picture().file_title(), "Get Bitmap file");
    EXPECT_EQ(m.picture().file_folder(), SettingsFolder::Bitmaps);
    EXPECT_EQ(m.picture().file_wildcard(),
              "Bitmap files (*.xbm;*.bmp;*.icon)|*.xbm;*.bmp;*.icon;*.XBM;*.BMP;*.ICON"
              "|All graphic files (*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp)"
              "|*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp;*.XBM;*.XPM;*.PNG;*.JPG;*.GIF;*.BMP|All files(*.*) |*.*");

    // Pixmap after image in file order, although it stands before it in the grid.
    m.set_text_mode("p", kBit(7) | kBit(13));
    EXPECT_EQ(m.picture().file_title(), "Get Pixmap file");
    EXPECT_EQ(m.picture().file_folder(), SettingsFolder::Pixmaps);
    EXPECT_EQ(m.picture().file_wildcard(),
              "Pixmap files (*.xpm)|*.xpm|All graphic files (*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp)"
              "|*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp|All files(*.*) |*.*");

    // No picture kind: the last preparation stays, the last text follows the field.
    m.click_id(2096, true, "3");
    // The click on 2096 cleared bits 7 and 13, so no picture kind is checked and nothing
    // overwrites the pixmap title. Only the last text moves on, from "p" to "3".
    EXPECT_EQ(m.picture().file_title(), "Get Pixmap file");
    EXPECT_EQ(m.picture().last_text(), "3");

    // A model that never had a picture kind shows the state before any preparation: an empty title
    // and no folder value at all, which a caller can tell apart from a real folder.
    KeyTextModel fresh;
    fresh.set_text_mode("t", kBit(22));
    EXPECT_TRUE(fresh.picture().file_title().empty());
    EXPECT_FALSE(fresh.picture().file_folder().has_value());
}

// ---- text index and time formats ----

TEST(TextIndexReading, WholeTextNumberHeldTo0To19) {
    // The text has to be a number to its last character, or the result is 0: "7 " and "1x" fail on
    // what follows the digit, while a leading blank or plus sign is accepted. A number that was
    // read is then held to the range, so "25" gives 19 and "-4" gives 0. "99999999999999" does not
    // fit into 32 bits and must still end at 19, not at a wrapped value.
    const std::vector<std::pair<const char*, int>> cases = {
        {"12", 12}, {"abc", 0}, {"25", 19}, {"7 ", 0}, {"7", 7}, {" 7", 7}, {"+3", 3}, {"-4", 0}, {"", 0},
        {"19", 19}, {"0", 0}, {"1x", 0}, {"99999999999999", 19}, {"--1", 0},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text_index_reading(text), expected) << '"' << text << '"';
}

TEST(TimeFormats, TheFiveInOrder) {
    const std::vector<std::string> expected = {"%H:%M", "%H:%M:%S", "%d.%m.%Y", "%d.%m.%Y %H:%M",
                                               "%d.%m.%Y %H:%M:%S"};
    // This has to be an ASSERT, since the loop below indexes kTimeFormats by the expected size and
    // must not run past a shorter table.
    ASSERT_EQ(kTimeFormats.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(std::string(kTimeFormats[i]), expected[i]);
}

// ---- data format ----

struct FormatCase {
    const char* text;
    // Selects bit 17 of the mode word. The number type comes from that bit and not from the letter
    // in the text.
    bool is_float;
    const char* composed;
};

// Reads each text and composes it again without touching a control, so the result shows both what
// was recognised and what was filled in. Missing parts get defaults: index 0, two digits, one
// digit behind the point for a float. Text without a "%" keeps just its leading number, so "12
// abc" becomes "12 %2d".
TEST(DataFormatModel, ReadsAndComposesTheTexts) {
    // A letter that does not fit the number type is not consumed. "5 %3d" read as a float gets its
    // own "f" and keeps the "d" as postfix, giving "5 %3.1fd". The hex letter is written as a
    // capital and the decimal one as a small letter, whichever way they were read.
    const std::vector<FormatCase> cases = {
        {"hello", false, "0 %2d"},
        {"12 abc", false, "12 %2d"},
        {"%3d", false, "0 %2d"},
        {"7 Temp %05.2f C", true, "7 Temp %05.2f C"},
        {"3 %4X", false, "3 %4X"},
        {"3 %4x", false, "3 %4X"},
        {"3 %4D", false, "3 %4d"},
        {"5 %d", false, "5 %2d"},
        {"5 %dm2", false, "5 %2dm2"},
        {"5 %3f", true, "5 %3.1f"},
        {"5 %3d", true, "5 %3.1fd"},
        {"5 %3f", false, "5 %3df"},  // an integer without its letter: "d", the letter stays in the postfix
        {"", false, "0 %2d"},
        {"", true, "0 %2.1f"},
        // Parts that are nothing but a number.
        {"5", false, "0 %2d"},
        {"5 %3", false, "5 %0d"},
        {"5 %3", true, "5 %0.0f"},
        {"5 %3.2", true, "5 %3.2f2"},
        // Beyond the spins' ranges: composed as read.
        {"-4 %20d", false, "-4 %20d"},
        {"1200 %012.20f x", true, "1200 %012.20f x"},
        // A "%" in the prefix cannot be read back.
        {"1 a%b %2d", false, "1 a%2db %2d"},
    };
    for (const FormatCase& c : cases) {
        DataFormatModel m;
        // Bit 20 is the data format kind and bit 3 a bit the model has no use for. Both are there
        // to prove that reading a text hands the word back unchanged.
        const std::uint32_t mode = 0x100000 | (c.is_float ? 0x20000u : 0u) | 0x8;
        m.parse_format(c.text, mode);
        EXPECT_EQ(m.text(), c.composed) << '"' << c.text << '"';
        EXPECT_EQ(m.mode(), mode) << "reading leaves the word";
        EXPECT_EQ(m.state().is_float, c.is_float);
        EXPECT_EQ(m.state().integer, !c.is_float);
    }
}

// Follows one text through all its parts. In "7 Temp %05.2f C" the blank after the index separates
// and is dropped, while the blanks next to the format belong to prefix and postfix. The spin for
// digits behind the point is usable for floats, the decimal and hex choice for integers.
TEST(DataFormatModel, ReadsThePartsAndShowsTheSpins) {
    DataFormatModel m;
    m.parse_format("7 Temp %05.2f C", 0x20000);
    const DataFormatState& s = m.state();
    EXPECT_EQ(s.index, 7);
    EXPECT_EQ(s.prefix, "Temp ");
    EXPECT_TRUE(s.leading_zero);
    EXPECT_EQ(s.digits, 5);
    EXPECT_EQ(s.behind, 2);
    EXPECT_EQ(s.postfix, " C");
    EXPECT_EQ(s.behind_spin, 2);
    EXPECT_TRUE(s.behind_enabled);
    EXPECT_FALSE(s.conversion_enabled);

    DataFormatModel h;
    h.parse_format("3 %4X", 0);
    EXPECT_TRUE(h.state().hex);
    EXPECT_FALSE(h.state().dezimal);
    // The composing value and the shown value differ on purpose here: behind keeps its default of
    // 1, ready for a change to float, although the spin shows 0.
    EXPECT_EQ(h.state().behind, 1);
    EXPECT_EQ(h.state().behind_spin, 0) << "no behind read: the spin shows 0";
    EXPECT_FALSE(h.state().behind_enabled);
    EXPECT_TRUE(h.state().conversion_enabled);
}

TEST(DataFormatModel, ComposedTextsReadBackToThemselves) {
    // Every composed form (prefix without "%"): index, prefix, leading 0, digits, behind, hex, postfix.
    int n = 0;
    // The loops give 2 * 2 * 2 * 3 * 4 * 3 = 288 combinations. The postfixes "m2" and "x" are the
    // delicate ones, as a digit or a format letter directly behind the conversion must stay text.
    for (bool is_float : {false, true})
        for (bool hex : {false, true})
            for (bool zero : {false, true})
                for (const char* prefix : {"", "T ", "ab"})
                    for (const char* postfix : {"", " C", "m2", "x"})
                        for (int digits : {1, 7, 15}) {
                            DataFormatModel m;
                            // The number type is fixed here through the mode word; the setters and
                            // clicks below then replace the parts of this plain start text.
                            m.parse_format("0 %2d", is_float ? 0x20000u : 0u);
                            // n counts the combinations, so the index differs from one to the next
                            // and runs from 0 to 287.
                            m.set_index(n % 1000);
                            m.set_prefix(prefix);
                            m.set_postfix(postfix);
                            m.set_digits(digits);
                            // Gives 2, 3 and 1 digits behind the point for 1, 7 and 15 digits.
                            m.set_behind(digits % 5 + 1);
                            if (zero) m.click(kLeadingZeroBoxId, true);
                            if (hex) m.click(kHexBoxId, true);
                            const wxString composed = m.text();
                            DataFormatModel back;
                            // The mode has to travel with the text, because the second model could
                            // not tell from the text alone whether to read it as a float.
                            back.parse_format(composed, m.mode());
                            EXPECT_EQ(back.text(), composed);
                            ++n;
                        }
}

// Integer and float are two boxes over the single bit 17, so changing either one also flips the
// other. Going to float drops hex and makes one digit behind the point visible: "4 %3X" becomes "4
// %3.1f", and the word goes from 0x8 to 0x20008.
TEST(DataFormatModel, IntegerAndFloatBoxesFlipTogetherWithBit17) {
    DataFormatModel m;
    m.parse_format("4 %3X", 0x8);
    m.click(kIntegerBoxId, false);  // unchecking "integer"
    EXPECT_TRUE(m.state().is_float);
    EXPECT_FALSE(m.state().integer);
    EXPECT_EQ(m.mode(), 0x20008u);
    EXPECT_TRUE(m.state().dezimal);
    EXPECT_FALSE(m.state().hex);
    EXPECT_FALSE(m.state().conversion_enabled);
    EXPECT_TRUE(m.state().behind_enabled);
    EXPECT_EQ(m.text(), "4 %3.1f");

    // Returning to integer frees the conversion choice again but does not bring hex back, so the
    // text is now "4 %3d" and not the "4 %3X" it began with.
    m.click(kIntegerBoxId, true);
    EXPECT_EQ(m.mode(), 0x8u);
    EXPECT_TRUE(m.state().conversion_enabled);
    EXPECT_TRUE(m.state().dezimal) << "still decimal";
    EXPECT_EQ(m.text(), "4 %3d");

    // The same pair driven from the float box: checking it sets bit 17, unchecking it clears the
    // bit, and bit 3 stays throughout.
    m.click(kFloatBoxId, true);
    EXPECT_EQ(m.mode(), 0x20008u);
    m.click(kFloatBoxId, false);
    EXPECT_EQ(m.mode(), 0x8u);
    m.click(kHexBoxId, true);
    EXPECT_FALSE(m.state().dezimal);
    m.click(kDezimalBoxId, true);
    EXPECT_FALSE(m.state().hex);
    EXPECT_EQ(m.text(), "4 %3d");
}

}  // namespace
}  // namespace zov
