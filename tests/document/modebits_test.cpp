// Rules of the mode words, text zoom words and object kinds.
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "document/ModeBits.h"

namespace zov {
namespace {

// Each mask is spelled out as the OR of its member bits. A bit lost from a mask would survive a
// change of kind and leave two kinds in one word, and a stray bit in it would wipe an unrelated
// property.
TEST(ModeBitsTest, KindMasksAreTheUnionOfTheirBits) {
    EXPECT_EQ(WindowModeBits::kBackgroundMask,
              WindowModeBits::kBackgroundMuster | WindowModeBits::kBackgroundImage |
                  WindowModeBits::kBackgroundPlottfile | WindowModeBits::kBackgroundBitmap);
    EXPECT_EQ(KeyModeBits::kTextKindMask, KeyModeBits::kPixmapIcon | KeyModeBits::kBitmapIcon | KeyModeBits::kImage |
                                              KeyModeBits::kFloatData | KeyModeBits::kData |
                                              KeyModeBits::kTextIndex | KeyModeBits::kSystemTime);
    // The picture and data masks are parts of kTextKindMask: the first takes three of its bits,
    // the second two. Text index and system time belong to neither.
    EXPECT_EQ(KeyModeBits::kPictureKindMask, KeyModeBits::kPixmapIcon | KeyModeBits::kBitmapIcon | KeyModeBits::kImage);
    EXPECT_EQ(KeyModeBits::kDataKindMask, KeyModeBits::kData | KeyModeBits::kFloatData);
    EXPECT_EQ(ObjectModeBits::kBackgroundMask, ObjectModeBits::kBackgroundSpare | ObjectModeBits::kBackgroundBitmap |
                                                   ObjectModeBits::kBackgroundMuster | ObjectModeBits::kBackgroundImage);
    // The digital number and the zeiger image lie outside their kind masks on purpose: choosing
    // another kind must leave them as they are, which the tables in BackgroundAndTextKinds check
    // with 0x8000 and 0x10000.
    EXPECT_EQ(KeyModeBits::kDigitalNumber & KeyModeBits::kTextKindMask, 0u);
    EXPECT_EQ(ObjectModeBits::kZeigerImage & ObjectModeBits::kBackgroundMask, 0u);
}

// A rebuild gets the stored word and the state of both boxes. If both boxes are on, the bit
// missing from the word is the one just switched on, so it wins: window word 0x1000 with both
// boxes on becomes 0x2000. If the word already holds both bits, nothing tells which is newer and
// the first of the pair stays, so 0x3000 becomes 0x1000.
TEST(ModeBitsTest, ExclusivePairs) {
    struct Case {
        const char* what;
        ExclusivePair pair;
        std::uint32_t word;
        // The boxes show the state after the click while the word still holds the bits from before
        // it. That difference is what decides between the two bits.
        bool first_box, second_box;
        std::uint32_t want_word;
        bool want_first, want_second;
    };
    const std::uint32_t other = 0x30000004;  // bits no pair owns survive every rebuild
    const Case cases[] = {
        // window "button like" (12) first, "invert button like" (13) second
        {"window: switch on invert while button like is on", kWindowButtonPair, other | 0x1000, true, true,
         other | 0x2000, false, true},
        {"window: switch on button like while invert is on", kWindowButtonPair, other | 0x2000, true, true,
         other | 0x1000, true, false},
        {"window: both bits from a file keep the first", kWindowButtonPair, other | 0x3000, true, true,
         other | 0x1000, true, false},
        {"window: both off", kWindowButtonPair, other | 0x3000, false, false, other, false, false},
        {"window: second alone", kWindowButtonPair, other, false, true, other | 0x2000, false, true},
        // key "invert button like" (12) first, "button like" (16) second
        {"key: switch on button like while invert is on", kKeyButtonPair, 0x1000, true, true, 0x10000, false, true},
        {"key: switch on invert while button like is on", kKeyButtonPair, 0x10000, true, true, 0x1000, true, false},
        // key "button click" (26) first, "button switch" (25) second
        {"key: switch on switch while click is on", kKeyClickPair, 0x4000000, true, true, 0x2000000, false, true},
        {"key: switch on click while switch is on", kKeyClickPair, 0x2000000, true, true, 0x4000000, true, false},
        {"key: both bits from a file keep click", kKeyClickPair, 0x6000000, true, true, 0x4000000, true, false},
        // object "invert button like" (6) first, "button like" (7) second
        {"object: switch on button like while invert is on", kObjectButtonPair, 0x40, true, true, 0x80, false, true},
        {"object: switch on invert while button like is on", kObjectButtonPair, 0x80, true, true, 0x40, true, false},
    };
    for (const Case& c : cases) {
        // The result carries the boxes as well as the word, because the losing box has to go off
        // together with its bit. In each row the wanted boxes agree with the pair's bits in the
        // wanted word.
        const PairRebuild r = rebuild_exclusive_pair(c.word, c.pair, c.first_box, c.second_box);
        EXPECT_EQ(r.word, c.want_word) << c.what;
        EXPECT_EQ(r.first_box, c.want_first) << c.what;
        EXPECT_EQ(r.second_box, c.want_second) << c.what;
    }
}

// Each function here handles two bits as one property. Words with only one of the two bits set are
// tried as well, since the functions must give a defined result for them too.
TEST(ModeBitsTest, BitsSetAndClearedTogether) {
    // "activate terminal": on clears the background kind and sets 5 and 8; off clears 5 and 8 only
    EXPECT_EQ(with_activate_terminal(0x400004, true), 0x124u);
    // 0x2C04000 holds all four background bits at once. They all go, bits 5 and 8 (0x20 and 0x100)
    // come in, and the frame width field in the top four bits stays.
    EXPECT_EQ(with_activate_terminal(0x2C04000 | 0xF0000000, true), 0xF0000120u);
    EXPECT_EQ(with_activate_terminal(0x124, false), 0x4u);
    EXPECT_EQ(with_activate_terminal(0x400124, false), 0x400004u) << "the background is not restored";
    // Switching off removes bit 5 even when bit 8 was not set.
    EXPECT_EQ(with_activate_terminal(0x20, false), 0x0u);

    // bit 5 follows bit 8 when a word is loaded, and the drawing pass's marking
    EXPECT_EQ(window_mode_as_loaded(0x100), 0x120u);
    // The rule works in one direction when loading: bit 8 brings in bit 5, but a lone bit 5 is
    // neither removed nor given its partner.
    EXPECT_EQ(window_mode_as_loaded(0x20), 0x20u);
    EXPECT_EQ(with_terminal_mark(0x100, true), 0x120u);
    EXPECT_EQ(with_terminal_mark(0x120, false), 0x100u);
    // The mark needs bit 8. Without it, bit 5 is taken out even though the mark is asked for,
    // which differs from loading, where the same word 0x20 stays as it is.
    EXPECT_EQ(with_terminal_mark(0x20, true), 0x0u);

    // "refresh window" is one property in bits 11 and 26
    EXPECT_EQ(with_refresh_window(0x4, true), 0x4000804u);
    EXPECT_EQ(with_refresh_window(0x4000804, false), 0x4u);
    // Bit 11 alone is cleared like the full pair, so switching off leaves no half of the property
    // behind.
    EXPECT_EQ(with_refresh_window(0x804, false), 0x4u);
    // Either bit is enough to count as on, so a word that holds only one of them still shows the
    // property.
    EXPECT_TRUE(is_refresh_window(0x800));
    EXPECT_TRUE(is_refresh_window(0x4000000));
    EXPECT_FALSE(is_refresh_window(0x4));
}

// Choosing a kind replaces the old one: all kind bits are cleared first and at most one is set
// afterwards. The tables start from words with several kind bits to show that none of them is left
// over, and from empty ones to show which bit each kind sets.
TEST(ModeBitsTest, BackgroundAndTextKinds) {
    struct WindowCase {
        std::uint32_t word;
        WindowBackgroundKind kind;
        // The state of the box for this kind. When false, the kind bits are cleared and none is
        // set, the same result as choosing None.
        bool chosen;
        std::uint32_t want;
    };
    // In the first row 0x400100 becomes 0x2000100: the image bit gives way to the bitmap bit, and
    // bit 8 stays next to a background. with_activate_terminal does not allow that combination; it
    // removes the background.
    const WindowCase windows[] = {
        {0x100 | 0x400000, WindowBackgroundKind::Bitmap, true, 0x100 | 0x2000000},  // bit 8 is not looked at
        {0x2C04000, WindowBackgroundKind::Muster, true, 0x4000},
        {0x800000 | 0x4, WindowBackgroundKind::None, true, 0x4},
        {0x800000 | 0x4, WindowBackgroundKind::Plottfile, false, 0x4},  // box switched off: no kind
        {0x4, WindowBackgroundKind::Image, true, 0x400004},
    };
    for (const WindowCase& c : windows) EXPECT_EQ(with_window_background(c.word, c.kind, c.chosen), c.want);

    struct KeyCase {
        std::uint32_t word;
        KeyTextKind kind;
        std::uint32_t want;
    };
    // In the first row 0x128000 loses data (0x100000) and float data (0x20000), gains image
    // (0x2000) and keeps 0x8000, which gives 0xA000. Float data is cleared by a choice of kind,
    // but no kind in this table sets it.
    const KeyCase keys[] = {
        {0x120000 | 0x8000, KeyTextKind::Image, 0x2000 | 0x8000},  // float data goes, digital number stays
        {0x100 | 0x80, KeyTextKind::Data, 0x100000},
        {0x1000000 | 0x1, KeyTextKind::TextOnly, 0x1},
        {0x0, KeyTextKind::TextIndex, 0x400000},
        {0x0, KeyTextKind::SystemTime, 0x1000000},
        {0x0, KeyTextKind::PixmapIcon, 0x80},
        {0x0, KeyTextKind::BitmapIcon, 0x100},
    };
    for (const KeyCase& c : keys) EXPECT_EQ(with_key_text_kind(c.word, c.kind), c.want);

    struct ObjectCase {
        std::uint32_t word;
        ObjectBackgroundKind kind;
        std::uint32_t want;
    };
    // 0x9018 is the sum of all four object background bits (0x8000, 0x1000, 0x10 and 0x8), so None
    // has to bring it down to zero.
    const ObjectCase objects[] = {
        {0x8 | 0x10000, ObjectBackgroundKind::Image, 0x8000 | 0x10000},  // bit 3 cleared, zeiger image kept
        {0x9018, ObjectBackgroundKind::None, 0x0},
        {0x10, ObjectBackgroundKind::Muster, 0x1000},
        {0x0, ObjectBackgroundKind::Bitmap, 0x10},
    };
    for (const ObjectCase& c : objects) EXPECT_EQ(with_object_background(c.word, c.kind), c.want);
}

// The shows functions report a word without repairing it. A word with two kinds therefore switches
// two boxes on, and one with a kind bit that has no box switches none on. Only the with functions
// bring a word back to a single kind.
TEST(ModeBitsTest, KindBoxesShowTheWordAsStored) {
    // two text kinds from a file: both boxes on, "text only" off
    const std::uint32_t two = KeyModeBits::kData | KeyModeBits::kImage;
    EXPECT_TRUE(shows_key_text_kind(two, KeyTextKind::Data));
    EXPECT_TRUE(shows_key_text_kind(two, KeyTextKind::Image));
    EXPECT_FALSE(shows_key_text_kind(two, KeyTextKind::TextOnly));
    // only float data: no box on, "text only" included
    for (KeyTextKind k : {KeyTextKind::TextOnly, KeyTextKind::BitmapIcon, KeyTextKind::PixmapIcon, KeyTextKind::Image,
                          KeyTextKind::TextIndex, KeyTextKind::Data, KeyTextKind::SystemTime})
        EXPECT_FALSE(shows_key_text_kind(KeyModeBits::kFloatData, k));
    // "Text only" depends on the whole kind mask and not on the other boxes: float data lies in
    // the mask and turned it off above, while the digital number lies outside it and leaves it on.
    EXPECT_TRUE(shows_key_text_kind(KeyModeBits::kDigitalNumber, KeyTextKind::TextOnly));
    // object bit 3 alone: "no background" off and no background box on
    for (ObjectBackgroundKind k : {ObjectBackgroundKind::None, ObjectBackgroundKind::Bitmap,
                                   ObjectBackgroundKind::Image, ObjectBackgroundKind::Muster})
        EXPECT_FALSE(shows_object_background(ObjectModeBits::kBackgroundSpare, k));
    // The zeiger image is not a background, so "no background" stays on beside it.
    EXPECT_TRUE(shows_object_background(ObjectModeBits::kZeigerImage, ObjectBackgroundKind::None));
    // window: a terminal word read from a file keeps its background until a dialog rebuilds it
    const std::uint32_t terminal_with_picture = 0x100 | 0x400000;
    EXPECT_TRUE(shows_window_background(terminal_with_picture, WindowBackgroundKind::Image));
    EXPECT_FALSE(shows_window_background(terminal_with_picture, WindowBackgroundKind::None));
    // The rebuild is what drops the picture: 0x400100 loses bit 22, keeps bit 8 and gains bit 5.
    EXPECT_EQ(with_activate_terminal(terminal_with_picture, true), 0x120u);
}

// The field takes bits 28..31 and holds the width less one, so 0 stands for one pixel and 15 for
// sixteen.
TEST(ModeBitsTest, FrameWidthField) {
    for (int f = 0; f <= 15; ++f) {
        // All the other bits start as ones, so a write that clears too much shows up. Field 5, for
        // example, must give 0x5FFFFFFF.
        const std::uint32_t word = with_frame_width_field(0x0FFFFFFF, f);
        EXPECT_EQ(frame_width_field(word), f);
        EXPECT_EQ(frame_width_pixels(word), f + 1);
        EXPECT_EQ(word & 0x0FFFFFFFu, 0x0FFFFFFFu) << "field " << f << " touched other bits";
        // Writing 0 over a used field proves that the old value is cleared before the new one goes
        // in.
        EXPECT_EQ(with_frame_width_field(word, 0), 0x0FFFFFFFu);
    }
    EXPECT_EQ(frame_width_field(0xF0000000), 15) << "bit 31 never reads as a negative width";
    // Out-of-range values are clamped, not cut to four bits. Cutting would turn 16 into 0 and -1
    // into 15, the opposite ends of the range.
    EXPECT_EQ(with_frame_width_field(0x5, 16), 0xF0000005u);
    EXPECT_EQ(with_frame_width_field(0xF0000005, -1), 0x5u);
}

// The zoom value sits in bits 0..8 with the style flags above it: 0xE05 is 0xE00 for the flags
// plus 5. The point size is the value plus one, here 6.
TEST(ModeBitsTest, TextZoomWord) {
    const std::uint32_t word = 0xE05;
    EXPECT_EQ(text_zoom_value(word), 5);
    EXPECT_EQ(text_point_size(word), 6);
    EXPECT_TRUE(word & TextZoomWord::kAlternate);
    EXPECT_TRUE(word & TextZoomWord::kBold);
    EXPECT_TRUE(word & TextZoomWord::kItalic);
    // rescaling changes only bits 0..8
    EXPECT_EQ(with_text_zoom_value(0xABCDEE05, 300), 0xABCDEF2Cu);
    // The value is clamped to 0..511. 600 becomes 0x1FF, and with 0xE00 kept that gives 0xFFF;
    // plain masking would have given 88 instead.
    EXPECT_EQ(with_text_zoom_value(0xE05, 600), 0xFFFu);
    EXPECT_EQ(with_text_zoom_value(0xE05, -4), 0xE00u);
}

// The table has one row for each kind from 0 to 13, then unknown numbers, then words with
// something above the low byte. An unknown number gets an empty label but otherwise the same
// answers as kind 0, so an object of unknown kind still has its common part and all mode bits.
TEST(ModeBitsTest, ObjectKinds) {
    struct Case {
        // Signed, so negative words have to be reduced to their low byte correctly too: -248 is
        // 0xFFFFFF08 and reads as kind 8, and -1 reads as 255.
        std::int32_t word;
        ObjectKind kind;
        std::string_view label;
        bool scale, setup, frame_width, common, span;
        std::uint32_t bits;
    };
    // Shorthand for the full set of mode bits. The rows below either take single bits out of it or
    // name the few bits that remain.
    const std::uint32_t all = kObjectModeDialogBits;
    const Case cases[] = {
        {0, ObjectKind::None, "none", false, false, true, true, false, all},
        {1, ObjectKind::InstrumentRound1, "Instrument round 1", true, false, true, true, true, all},
        {2, ObjectKind::InstrumentRound2, "Instrument round 2", true, false, true, true, true, all},
        {3, ObjectKind::InstrumentHorizontal, "Instrument horizontal", true, false, true, true, true,
         all & ~ObjectModeBits::kFillForm},
        {4, ObjectKind::InstrumentVertical, "Instrument vertical", true, false, true, true, true,
         all & ~ObjectModeBits::kFillForm},
        {5, ObjectKind::SliderHorizontal, "slider horizontal", false, false, true, true, true,
         all & ~ObjectModeBits::kFillForm},
        {6, ObjectKind::SliderVertical, "slider vertical", false, false, true, true, true,
         all & ~ObjectModeBits::kFillForm},
        {7, ObjectKind::DiagramRepeat, "diagram repeat mode", false, true, false, false, false,
         ObjectModeBits::kRefreshMode},
        {8, ObjectKind::DiagramScroll, "diagram scroll mode", false, true, false, false, false,
         ObjectModeBits::kRefreshMode},
        {9, ObjectKind::LogicScope, "logic scope", false, true, false, false, true, ObjectModeBits::kRefreshMode},
        {10, ObjectKind::OszilosScope, "oszilos scope", false, true, false, false, false,
         ObjectModeBits::kRefreshMode},
        {11, ObjectKind::BarHorizontal, "bar horizontal", false, false, true, true, true,
         all & ~ObjectModeBits::kZeigerOnly},
        {12, ObjectKind::BarVertical, "bar vertical", false, false, true, true, true,
         all & ~ObjectModeBits::kZeigerOnly},
        {13, ObjectKind::GraphikDisplay, "graphik display", false, true, false, true, false,
         ObjectModeBits::kFillObj | ObjectModeBits::kRefreshMode},
        {14, static_cast<ObjectKind>(14), "", false, false, true, true, false, all},
        {99, static_cast<ObjectKind>(99), "", false, false, true, true, false, all},
        // Only the low byte names the kind, whatever a file put above it.
        {259, ObjectKind::InstrumentHorizontal, "Instrument horizontal", true, false, true, true, true,
         all & ~ObjectModeBits::kFillForm},
        {0x7FFFFF01, ObjectKind::InstrumentRound1, "Instrument round 1", true, false, true, true, true, all},
        {-248, ObjectKind::DiagramScroll, "diagram scroll mode", false, true, false, false, false,
         ObjectModeBits::kRefreshMode},  // 0xFFFFFF08
        {256, ObjectKind::None, "none", false, false, true, true, false, all},
        {-1, static_cast<ObjectKind>(255), "", false, false, true, true, false, all},
    };
    for (const Case& c : cases) {
        // One lookup answers all the columns. The word is printed on failure because several rows
        // share a kind and a label.
        const ObjectKindInfo k = object_kind(c.word);
        EXPECT_EQ(k.kind, c.kind) << c.word;
        EXPECT_EQ(k.label, c.label) << c.word;
        EXPECT_EQ(k.uses_scale, c.scale) << c.word;
        EXPECT_EQ(k.setup_block, c.setup) << c.word;
        EXPECT_EQ(k.frame_width, c.frame_width) << c.word;
        EXPECT_EQ(k.common_part, c.common) << c.word;
        EXPECT_EQ(k.value_span, c.span) << c.word;
        EXPECT_EQ(k.mode_bits, c.bits) << c.word;
    }
}

// These words pack small numbers, and the counts are stored less one. In 0x3B the upper digit 3
// gives four channels for kind 7, and the lower digit 0xB (11) gives twelve for kind 9. The kind
// word is reduced to its low byte first, so 0x109 counts as 9.
TEST(ModeBitsTest, DiagramWords) {
    EXPECT_EQ(diagram_trigger_channel(0x305), 3);
    EXPECT_EQ(diagram_channel_count(0x3B, 7), 4);
    EXPECT_EQ(diagram_channel_count(0x3B, 9), 12) << "the logic scope counts in bits 0..3";
    EXPECT_EQ(diagram_channel_count(0x3B, 0x109), 12) << "a kind word with higher bits";
    // The display mode comes from the same upper digit that gives kind 7 its channel count, but
    // without adding one.
    EXPECT_EQ(diagram_display_mode(0x3B), 3);
    EXPECT_EQ(diagram_display_mode(0x10), 1);
}

}  // namespace
}  // namespace zov
