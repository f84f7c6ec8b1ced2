// What the mode, position, size, number, zoom and picture dialogs decide, without a display: tables of
// button presses and box clicks with the values worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/ModeDialogModel.h"
#include "dialogs/NumberEntryModels.h"
#include "dialogs/PictureFileModel.h"
#include "dialogs/ZoomModel.h"
#include "document/AppData.h"

namespace zov {
namespace {

// ---- mode dialogs ----

struct Click {
    const char* label;  // a box, or "" for the frame-width spin
    int value;          // 1 on, 0 off; the spin's value
};

// One row of the mode table: the word loaded, the clicks replayed on it and the word that must
// come out. The box lists check the displayed state separately, because a click on one box can
// also switch off another that was never clicked.
struct ModeCase {
    const char* what;
    ModeDialogKind kind;
    std::uint32_t start;
    // Handed to set_mode together with the word. The window and key rows leave it at 0; the object
    // rows pass a real kind, since the kind decides which boxes react.
    std::int32_t object_kind;
    std::vector<Click> clicks;
    std::uint32_t expected;
    std::vector<const char*> boxes_on_after;   // checked among the named boxes afterwards
    std::vector<const char*> boxes_off_after;
};

// Replays the clicks in order on one model, so each click works on the word the previous one left,
// and returns the word after the last. Boxes are looked up by label, which keeps the tables
// independent of the order of the boxes in the descriptor.
std::uint32_t run_clicks(ModeDialogModel& m, const std::vector<Click>& clicks) {
    for (const Click& c : clicks) {
        // Wrapping the label in a std::string compares its characters; comparing the bare pointers
        // would not tell whether the label is empty.
        if (std::string(c.label).empty()) {
            m.set_frame_width(c.value);
            continue;
        }
        const int i = m.find(c.label);
        EXPECT_GE(i, 0) << c.label;
        m.click(i, c.value != 0);
    }
    return m.mode();
}

// A click rebuilds the word instead of flipping one bit, so it can change bits of other boxes. For
// example, 0x400004 with "activate terminal" ticked loses background bit 0x400000 and gains 0x120,
// giving 0x124; unticking removes 0x120 but does not bring the background back, leaving 0x4.
TEST(ModeDialogModel, RebuildsTheWordByTheRules) {
    // Exclusive pairs are settled at the next click, even on an unrelated box, and which bit wins
    // depends on the dialog. In a window word 0x3000 keeps 0x1000, there "button like"; in a key
    // word 0x11000 also keeps 0x1000, but there it is "invert button like"; in an object word 0xC0
    // keeps 0x40. The frame width sits in the top four bits, so 0xF0000014 spun to 0 becomes 0x14.
    const std::vector<ModeCase> cases = {
        {"window: invert after button like", ModeDialogKind::Window, 0x1000, 0, {{"invert button like", 1}}, 0x2000,
         {"invert button like"}, {"button like"}},
        {"window: button like after invert", ModeDialogKind::Window, 0x2000, 0, {{"button like", 1}}, 0x1000,
         {"button like"}, {"invert button like"}},
        {"window: activate terminal clears the background image, unticking keeps it cleared",
         ModeDialogKind::Window, 0x400000 | 0x4, 0, {{"activate terminal", 1}}, 0x4 | 0x120, {"activate terminal"}, {}},
        {"window: ... and off again", ModeDialogKind::Window, 0x400000 | 0x4, 0,
         {{"activate terminal", 1}, {"activate terminal", 0}}, 0x4, {}, {"activate terminal"}},
        {"window: both bits of the pair keep the first at the first click", ModeDialogKind::Window, 0x3000, 0,
         {{"round corner", 1}}, 0x1000 | 0x100000, {"button like"}, {"invert button like"}},
        {"window: refresh window is two bits", ModeDialogKind::Window, 0x800, 0, {{"refresh window", 0}}, 0, {},
         {"refresh window"}},
        {"window: refresh window on sets both", ModeDialogKind::Window, 0, 0, {{"refresh window", 1}}, 0x4000800,
         {"refresh window"}, {}},
        {"window: bit 27 and the frame width pass", ModeDialogKind::Window, 0x38000000, 0, {{"fill window", 1}},
         0x38000004, {"fill window"}, {}},
        {"window: frame width 15 with bit 31, spun to 0", ModeDialogKind::Window, 0xF0000014, 0, {{"", 0}}, 0x14,
         {}, {}},
        {"key: text kind data and bit 17 survive every click", ModeDialogKind::Key, 0x100000 | 0x20000 | 0x8000, 0,
         {{"fill pick", 1}, {"button like", 1}, {"invert button like", 1}, {"button switch", 1}, {"button click", 1},
          {"fill pick", 0}, {"invert button like", 0}, {"button click", 0}},
         0x100000 | 0x20000 | 0x8000, {}, {"fill pick", "button like", "invert button like", "button click", "button switch"}},
        {"key: both of a pair keep the first (invert button like)", ModeDialogKind::Key, 0x11000, 0,
         {{"shadow", 1}}, 0x1004, {"invert button like"}, {"button like"}},
        {"key: both of the click pair keep button click", ModeDialogKind::Key, 0x6000000, 0, {{"shadow", 1}},
         0x4000004, {"button click"}, {"button switch"}},
        {"key: button switch after button click", ModeDialogKind::Key, 0x4000000, 0, {{"button switch", 1}},
         0x2000000, {"button switch"}, {"button click"}},
        {"object: both of the pair keep invert button like", ModeDialogKind::Object, 0xC0, 3, {{"fill obj", 1}},
         0x42, {"invert button like"}, {"button like"}},
        {"object: background, zeiger image and bit 3 pass", ModeDialogKind::Object, 0x19018, 1,
         {{"outer frame", 1}, {"outer frame", 0}}, 0x19018, {}, {}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each row keeps clicks from one case out of the next.
        ModeDialogModel m(c.kind);
        m.set_mode(c.start, c.object_kind);
        // The clicks run while the comparison is evaluated, so the box checks below see the state
        // after them. std::hex affects only the streamed failure message.
        EXPECT_EQ(run_clicks(m, c.clicks), c.expected) << std::hex << m.mode();
        for (const char* on : c.boxes_on_after) EXPECT_TRUE(m.box(m.find(on))) << on;
        for (const char* off : c.boxes_off_after) EXPECT_FALSE(m.box(m.find(off))) << off;
    }
}

// Loading a word is not entirely passive: when the terminal bit 0x100 is set, set_mode adds 0x20
// at once, before any click.
TEST(ModeDialogModel, WindowWordWithTerminalComesBackWithBit5) {
    ModeDialogModel m(ModeDialogKind::Window);
    m.set_mode(0x100);
    EXPECT_EQ(m.mode(), 0x120u);
    EXPECT_TRUE(m.box(m.find("activate terminal")));
    // A word with a background read from a file keeps it until a rebuild.
    m.set_mode(0x100 | 0x2000000);
    // The background bit 0x2000000 is still there beside the added 0x20, because loading does not
    // apply the rule that a terminal excludes a background.
    EXPECT_EQ(m.mode(), 0x2000120u);
    m.click(m.find("fill window"), true);
    // The click adds 0x4 for "fill window", and the rebuild it triggers drops 0x2000000 because
    // the terminal is on: 0x2000120 becomes 0x124.
    EXPECT_EQ(m.mode(), 0x124u);
}

// The width is the top four bits read as unsigned. 0xF0000001 has the sign bit set, so a signed
// shift would show -1 where 15 is expected. Writing 3 replaces the whole field, giving 0x30000001,
// and the low bit stays as it was.
TEST(ModeDialogModel, FrameWidthShowsUnsignedAndSpinsWithinItsField) {
    ModeDialogModel m(ModeDialogKind::Key);
    m.set_mode(0xF0000001);
    EXPECT_EQ(m.frame_width(), 15);
    EXPECT_EQ(m.set_frame_width(3), 0x30000001u);
    EXPECT_EQ(m.set_frame_width(0), 0x00000001u);
}

// The object kind decides which boxes and whether the spin can be used. Greying affects input
// only: the boxes go on showing the bits of the word, and a click on a greyed one leaves the word
// alone.
TEST(ModeDialogModel, ObjectKindsGreyTheBoxesThatDoNotApply) {
    struct KindCase {
        std::int32_t kind;
        std::vector<const char*> enabled;  // empty: every box
        bool spin;
    };
    const std::vector<const char*> all = {"activate obj", "fill obj", "fill form", "outer frame", "icon x adjust",
                                          "icon y adjust", "refresh mode", "zeiger only", "invert button like",
                                          "button like", "round corner", "framecolour black", "inner frame"};
    // Builds the expected list for kinds that lose a single box, comparing label text and keeping
    // the order of the full list.
    auto all_but = [&](const char* out) {
        std::vector<const char*> v;
        for (const char* l : all)
            if (std::string(l) != out) v.push_back(l);
        return v;
    };
    // Each row gives the kind, the labels that must stay enabled and whether the spin is enabled.
    // Kinds 7, 9 and 10 keep only "refresh mode", kind 13 keeps "fill obj" as well, and these four
    // are the rows without a spin.
    const std::vector<KindCase> cases = {
        {0, all, true},  {1, all, true},  {2, all, true},  {3, all_but("fill form"), true},
        {6, all_but("fill form"), true}, {7, {"refresh mode"}, false}, {9, {"refresh mode"}, false},
        {10, {"refresh mode"}, false},   {11, all_but("zeiger only"), true}, {12, all_but("zeiger only"), true},
        {13, {"fill obj", "refresh mode"}, false}, {14, all, true},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        ModeDialogModel m(ModeDialogKind::Object);
        // With all bits set, each box must read as checked, including both "button like" and
        // "invert button like". That works because set_mode leaves an exclusive pair as it finds
        // it; only a later click would drop one of the two.
        m.set_mode(0xFFFFFFFF, c.kind);
        for (const char* l : all) {
            // A box is expected to be enabled exactly when its label is in the row's list, so
            // boxes that must be grey are checked as well as the enabled ones.
            const bool expected = std::find_if(c.enabled.begin(), c.enabled.end(),
                                               [&](const char* e) { return std::string(e) == l; }) != c.enabled.end();
            EXPECT_EQ(m.box_enabled(m.find(l)), expected) << l;
            EXPECT_TRUE(m.box(m.find(l))) << l;  // greyed boxes still show their bit
        }
        EXPECT_EQ(m.frame_width_enabled(), c.spin);
    }
    // A diagram's greyed boxes cannot change the word; "refresh mode" can.
    ModeDialogModel m(ModeDialogKind::Object);
    // Word 0x3 has the "fill obj" bit 0x2 set, so an effective untick would leave 0x1. The word
    // staying 0x3 therefore shows that the click was ignored, and the spin is ignored likewise.
    // "refresh mode" then adds 0x20, giving 0x23.
    m.set_mode(0x3, 9);
    EXPECT_EQ(m.click(m.find("fill obj"), false), 0x3u);
    EXPECT_EQ(m.set_frame_width(4), 0x3u);
    EXPECT_EQ(m.click(m.find("refresh mode"), true), 0x23u);
}

// The grid refers to boxes by index. Counting the references catches a box left out of the layout
// as well as one placed twice, either of which would make a count differ from 1.
TEST(ModeDialogModel, GridsPlaceEveryBoxOnce) {
    for (const ModeDialogKind k : {ModeDialogKind::Window, ModeDialogKind::Key, ModeDialogKind::Object}) {
        const ModeDialogDesc& s = mode_dialog_desc(k);
        std::vector<int> seen(s.boxes.size(), 0);
        // Cells with a negative index hold no box and are skipped; without that test the cast
        // would turn the index into a huge one.
        for (const ModeGridCell& c : s.grid)
            if (c.box >= 0) ++seen[static_cast<std::size_t>(c.box)];
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1) << s.boxes[i].label;
        // The cells are laid out two to a row, so an odd number would leave the last row
        // incomplete.
        EXPECT_EQ(s.grid.size() % 2, 0u);
    }
    // Row 1 of each grid, and the spin's labels.
    EXPECT_EQ(mode_dialog_desc(ModeDialogKind::Window).boxes[1 - 1].label, "fill window");
    // Cell 1 is the right half of the first row. Its entry is an index into the box list, so the
    // label has to be fetched through the grid and not by taking the second box.
    EXPECT_EQ(mode_dialog_desc(ModeDialogKind::Window).boxes[static_cast<std::size_t>(
                  mode_dialog_desc(ModeDialogKind::Window).grid[1].box)].label, "refresh window");
    EXPECT_EQ(mode_dialog_desc(ModeDialogKind::Window).frame_width_label, "   frame width");
    EXPECT_EQ(mode_dialog_desc(ModeDialogKind::Object).frame_width_label, "frame width");
    EXPECT_EQ(mode_dialog_desc(ModeDialogKind::Key).box_id, 2056);
}

// ---- position and size ----

struct PositionPress {
    // A press is given the text of the field along with the button, because a step starts from
    // what has been typed and not from the last stored value.
    PositionButton button;
    const char* field;  // what the field holds when pressed
};

// One row sets the snap mask and the axis separately from the dialog's own axis, so that a case
// can make them disagree. With no presses and no OK text, the row checks what loading the values
// alone produces.
struct PositionCase {
    const char* what;
    bool y_axis;
    std::int32_t snap_mask;
    EditAxis axis;
    PositionValues values;
    std::vector<PositionPress> presses;
    const char* ok_field;  // nullptr: no OK
    std::int32_t expected;
};

// Steps and loaded values are snapped when the mask covers the current axis, while OK takes the
// typed number as it is. With raster 10, typed 24 plus 1 is 25, which rounds up to 30, but typed
// 24 confirmed with OK stays 24.
TEST(PositionModel, ButtonsSnapAndOk) {
    // raster 10; values {value, previous, next, own size, previous size, next size, raster, index, count}
    const PositionValues at20{20, 0, 0, 30, 0, 0, 10, 1, 3};
    // Neighbour buttons combine positions and sizes: previous at 100 with size 50 gives "previous
    // right" 150, and with an own size of 30 "previous left" is 100 - 30 = 70. Next at 200 gives
    // 200 - 30 = 170 before it and 200 + 40 = 240 after it. Text is read up to the first character
    // that does not fit, so "12abc" counts as 12, and text without a leading number falls back to
    // the stored value. A sum beyond the 32-bit range stops at 2147483647.
    const std::vector<PositionCase> cases = {
        {"+1 at 20 snaps back to 20", false, SnapMask::kX, EditAxis::X, at20, {{PositionButton::Plus1, "20"}}, nullptr, 20},
        {"+raster at 20", false, SnapMask::kX, EditAxis::X, at20, {{PositionButton::PlusRaster, "20"}}, nullptr, 30},
        {"typed 24 then +1", false, SnapMask::kX, EditAxis::X, at20, {{PositionButton::Plus1, "24"}}, nullptr, 30},
        {"typed 24 then OK", false, SnapMask::kX, EditAxis::X, at20, {}, "24", 24},
        {"Xd Align alone leaves the x dialog", false, SnapMask::kWidth, EditAxis::X, at20,
         {{PositionButton::Plus1, "24"}}, nullptr, 25},
        {"typed -5 then OK", false, 0, EditAxis::X, {0, 0, 0, 0, 0, 0, 10, 1, 1}, {}, "-5", -5},
        {"at 10 -raster gives 0", false, 0, EditAxis::X, {10, 0, 0, 0, 0, 0, 10, 1, 1},
         {{PositionButton::MinusRaster, "10"}}, nullptr, 0},
        {"previous right", false, 0, EditAxis::X, {0, 100, 0, 30, 50, 0, 10, 2, 3},
         {{PositionButton::PreviousAfter, "0"}}, nullptr, 150},
        {"previous left", false, 0, EditAxis::X, {0, 100, 0, 30, 50, 0, 10, 2, 3},
         {{PositionButton::PreviousBefore, "0"}}, nullptr, 70},
        {"next left and next right", false, 0, EditAxis::X, {0, 0, 200, 30, 0, 40, 10, 2, 3},
         {{PositionButton::NextBefore, "0"}}, nullptr, 170},
        {"next right", false, 0, EditAxis::X, {0, 0, 200, 30, 0, 40, 10, 2, 3},
         {{PositionButton::NextAfter, "0"}}, nullptr, 240},
        {"equal previous, equal next", false, 0, EditAxis::X, {0, 7, 9, 0, 0, 0, 10, 2, 3},
         {{PositionButton::EqualPrevious, "abc"}}, nullptr, 7},
        {"12abc then +1", false, 0, EditAxis::X, at20, {{PositionButton::Plus1, "12abc"}}, nullptr, 13},
        {"abc at 40 then +1", false, 0, EditAxis::X, {40, 0, 0, 0, 0, 0, 10, 1, 1},
         {{PositionButton::Plus1, "abc"}}, nullptr, 41},
        {"abc at 40 then OK", false, 0, EditAxis::X, {40, 0, 0, 0, 0, 0, 10, 1, 1}, {}, "abc", 40},
        {"the y dialog snaps by y", true, SnapMask::kY, EditAxis::Y, {23, 0, 0, 0, 0, 0, 10, 1, 1},
         {{PositionButton::Plus1, "23"}}, nullptr, 20},
        {"the axis of the last dialog decides the snap", true, SnapMask::kX, EditAxis::X,
         {23, 0, 0, 0, 0, 0, 10, 1, 1}, {}, nullptr, 20},
        {"+raster at the 32-bit limit stays there", false, 0, EditAxis::X, {2147483640, 0, 0, 0, 0, 0, 10, 1, 1},
         {{PositionButton::PlusRaster, "2147483640"}}, nullptr, 2147483647},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.what);
        AppData doc;
        doc.raster_size = 10;
        doc.snap_mask = c.snap_mask;
        doc.edit_axis = c.axis;
        PositionModel m(&doc, c.y_axis);
        // The document's raster, mask and axis have to be set before this call, because loading
        // already snaps: 23 turns into 20 in the row without presses.
        m.set_values(c.values);
        for (const PositionPress& p : c.presses) m.press(p.button, p.field);
        if (c.ok_field) {
            // accept both returns the number and stores it, so the value and text checks below
            // must agree with it.
            EXPECT_EQ(m.accept(c.ok_field), c.expected);
        }
        EXPECT_EQ(m.value(), c.expected);
        EXPECT_EQ(m.text(), std::to_string(c.expected));
    }
}

// Enabling follows from the value and from the last two numbers, the index and the count. The
// minus buttons need enough room above zero, the previous buttons need an index above 0, and the
// next buttons need an index below the count.
TEST(PositionModel, EnabledButtons) {
    AppData doc;
    PositionModel m(&doc, false);
    using B = PositionButton;
    // Index 0 of 3 has nothing before it but something after it, and value 0 leaves no room for
    // either minus button.
    m.set_values({0, 0, 0, 0, 0, 0, 10, 0, 3});
    EXPECT_FALSE(m.enabled(B::Minus1));
    EXPECT_FALSE(m.enabled(B::MinusRaster));
    for (B b : {B::EqualPrevious, B::PreviousBefore, B::PreviousAfter}) EXPECT_FALSE(m.enabled(b));
    for (B b : {B::EqualNext, B::NextBefore, B::NextAfter, B::Plus1, B::PlusRaster}) EXPECT_TRUE(m.enabled(b));
    // Index 3 of 3 is the last, so the next buttons go off. Value 7 can lose 1 but not a raster of
    // 10.
    m.set_values({7, 0, 0, 0, 0, 0, 10, 3, 3});
    EXPECT_TRUE(m.enabled(B::Minus1));
    EXPECT_FALSE(m.enabled(B::MinusRaster));  // 7 below the raster
    for (B b : {B::EqualNext, B::NextBefore, B::NextAfter}) EXPECT_FALSE(m.enabled(b));
    for (B b : {B::EqualPrevious, B::PreviousBefore, B::PreviousAfter}) EXPECT_TRUE(m.enabled(b));
    // Exactly one raster is enough, since 10 - 10 gives 0, which is still allowed.
    m.set_values({10, 0, 0, 0, 0, 0, 10, 3, 3});
    EXPECT_TRUE(m.enabled(B::MinusRaster));
}

// The axis changes only the wording of the four neighbour buttons, left and right becoming above
// and below. The ids are the same for x and y, so code that handles a button by id need not know
// the axis.
TEST(PositionModel, LabelsAndIds) {
    struct Row {
        PositionButton b;
        const char* x;
        const char* y;
        int id;
    };
    const Row rows[] = {
        {PositionButton::Minus1, "-1", "-1", 2001},
        {PositionButton::Plus1, "+1", "+1", 2000},
        {PositionButton::MinusRaster, "-raster", "-raster", 2003},
        {PositionButton::PlusRaster, "+raster", "+raster", 2002},
        {PositionButton::EqualPrevious, "equal previous", "equal previous", 2004},
        {PositionButton::EqualNext, "equal next", "equal next", 2005},
        {PositionButton::PreviousBefore, "previous left", "previous above", 2006},
        {PositionButton::PreviousAfter, "previous right", "previous below", 2007},
        {PositionButton::NextBefore, "next left", "next above", 2008},
        {PositionButton::NextAfter, "next right", "next below", 2009},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(position_button(r.b, false).label, r.x);
        EXPECT_EQ(position_button(r.b, true).label, r.y);
        EXPECT_EQ(position_button(r.b, false).id, r.id);
        EXPECT_EQ(position_button(r.b, true).id, r.id);
    }
    // The size buttons continue the numbering after the last position id, 2009, so the two sets do
    // not overlap.
    EXPECT_EQ(size_button(SizeButton::Plus1).id, 2010);
    EXPECT_EQ(size_button(SizeButton::EqualNext).id, 2015);
}

// The size values are value, previous, next, raster, index and count, without the neighbour sizes
// a position needs. Snapping follows the same pattern as for positions, but under the width and
// height bits.
TEST(SizeModel, SnapsByWidthOrHeightAndEnables) {
    AppData doc;
    doc.raster_size = 10;
    doc.snap_mask = SnapMask::kWidth;
    doc.edit_axis = EditAxis::Width;
    SizeModel m(&doc);
    m.set_values({23, 40, 60, 10, 1, 2});
    EXPECT_EQ(m.value(), 20);  // the first refresh snaps already
    // 24 + 1 = 25 lies halfway between two raster lines and goes up to 30.
    m.press(SizeButton::Plus1, "24");
    EXPECT_EQ(m.value(), 30);
    // The equal buttons copy the neighbour's size and ignore the field, so text that is no number
    // does no harm here.
    m.press(SizeButton::EqualPrevious, "x");
    EXPECT_EQ(m.value(), 40);
    m.press(SizeButton::EqualNext, "x");
    EXPECT_EQ(m.value(), 60);
    EXPECT_EQ(m.accept("24"), 24);
    // Height snaps only under its own bit.
    doc.edit_axis = EditAxis::Height;
    // The model reads the axis from the document at each press, so changing it after construction
    // takes effect at once. Only the width bit is set, so 24 + 1 stays 25.
    m.press(SizeButton::Plus1, "24");
    EXPECT_EQ(m.value(), 25);
    m.set_values({0, 0, 0, 10, 0, 0});
    EXPECT_FALSE(m.enabled(SizeButton::Minus1));
    EXPECT_FALSE(m.enabled(SizeButton::MinusRaster));
    EXPECT_FALSE(m.enabled(SizeButton::EqualPrevious));
    EXPECT_FALSE(m.enabled(SizeButton::EqualNext));
    m.set_values({10, 0, 0, 10, 2, 2});
    EXPECT_TRUE(m.enabled(SizeButton::MinusRaster));
    EXPECT_TRUE(m.enabled(SizeButton::EqualPrevious));
    EXPECT_FALSE(m.enabled(SizeButton::EqualNext));
}

// A raster of 0 offers no line to snap to, so snapping has to be passed over even though its bit
// is set. Plus 1 gives 24 unchanged, and plus raster adds 0.
TEST(SizeModel, ARasterOfZeroWithTheBitSetLeavesTheValue) {
    AppData doc;
    doc.raster_size = 0;
    doc.snap_mask = SnapMask::kWidth | SnapMask::kX;
    doc.edit_axis = EditAxis::Width;
    SizeModel m(&doc);
    m.set_values({23, 0, 0, 0, 1, 1});
    m.press(SizeButton::Plus1, "23");
    EXPECT_EQ(m.value(), 24);
    m.press(SizeButton::PlusRaster, "24");
    EXPECT_EQ(m.value(), 24);
}

// ---- group and layer numbers ----

TEST(GroupModel, ButtonsEnableAndOk) {
    GroupModel m;
    // The numbers are value, previous, next, index and count. Index 2 of 4 has a neighbour on both
    // sides, so both equal buttons are enabled.
    m.set_values({3, 5, 7, 2, 4});
    for (GroupButton b : {GroupButton::Minus1, GroupButton::Plus1, GroupButton::EqualPrevious, GroupButton::EqualNext})
        EXPECT_TRUE(m.enabled(b));
    EXPECT_EQ(m.text(), "3");
    m.press(GroupButton::EqualPrevious, "3");
    EXPECT_EQ(m.value(), 5);
    m.press(GroupButton::EqualNext, "junk");
    EXPECT_EQ(m.value(), 7);

    struct Row {
        GroupValues v;
        const char* field;
        GroupButton b;
        std::int32_t expected;
        // Whether "-1" must be enabled after the press. Among these rows it is off only for a
        // result of exactly 0; -6 leaves it on, so negative numbers can still be stepped down.
        bool minus_after;
    };
    // The typed text takes precedence over the stored value: "-5" minus 1 gives -6 although 2 was
    // loaded. Only text without a leading number uses the stored one, as with "abc" and 4, giving
    // 5.
    const Row rows[] = {
        {{2, 0, 0, 1, 1}, "-5", GroupButton::Minus1, -6, true},
        {{0, 0, 0, 1, 1}, "0", GroupButton::Plus1, 1, true},
        {{0, 0, 0, 1, 1}, "12abc", GroupButton::Plus1, 13, true},
        {{4, 0, 0, 1, 1}, "abc", GroupButton::Plus1, 5, true},
        {{1, 0, 0, 1, 1}, "1", GroupButton::Minus1, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.field);
        GroupModel g;
        g.set_values(r.v);
        g.press(r.b, r.field);
        EXPECT_EQ(g.value(), r.expected);
        EXPECT_EQ(g.enabled(GroupButton::Minus1), r.minus_after);
    }
    GroupModel g;
    // Index 0 and count 0 mean there is no neighbour in either direction, so both equal buttons
    // are off.
    g.set_values({4, 0, 0, 0, 0});
    EXPECT_FALSE(g.enabled(GroupButton::EqualPrevious));
    EXPECT_FALSE(g.enabled(GroupButton::EqualNext));
    EXPECT_EQ(g.accept("abc"), 4);
    // Leading blanks are skipped when the text is read, and OK takes negative numbers.
    EXPECT_EQ(g.accept(" -12"), -12);
}

// ---- window text zoom ----

TEST(WinZoomModel, ButtonsStopAtTheirLimitsAndTheSliderSetsAnyValue) {
    // The buttons work between 2 and 100, but set_zoom and the slider may leave a value outside
    // that range. A button never pulls such a value back: 150 stays 150 on bigger, and 0 stays 0
    // on smaller.
    WinZoomModel z;
    z.set_zoom(150);
    EXPECT_EQ(z.zoom(), 150);
    // The slider shows at most 100 while the model keeps 150, so merely displaying a large zoom
    // does not alter it.
    EXPECT_EQ(z.slider_position(), 100);
    z.bigger();
    EXPECT_EQ(z.zoom(), 150);
    z.smaller();
    EXPECT_EQ(z.zoom(), 149);
    z.set_zoom(3);
    z.smaller();
    z.smaller();
    EXPECT_EQ(z.zoom(), 2);
    z.slider(0);
    EXPECT_EQ(z.zoom(), 0);
    z.smaller();
    EXPECT_EQ(z.zoom(), 0);
    z.set_zoom(99);
    z.bigger();
    z.bigger();
    EXPECT_EQ(z.zoom(), 100);
}

// ---- key text zoom ----

TEST(KeyZoomModel, ZoomStepsStopAtTheirLimitsAndOnlyTheStyleBoxesChangeOtherBits) {
    // Each row: the word given, the presses, the zoom after each press, the word returned.
    enum Press { Smaller, Bigger };
    // The zoom is the low nine bits of the word, and the bits above it must survive stepping. In
    // 0xE05 the zoom is 5; four presses of smaller give 4, 3, 2 and 2, and the word ends as 0xE02.
    // The upper limit 511 fills the nine bits, so one step more would carry into bit 9.
    struct Row {
        const char* what;
        std::uint32_t word;
        std::vector<Press> presses;
        std::vector<std::int32_t> zooms;
        std::uint32_t result;
    };
    const Row rows[] = {
        {"0xE05 down to 2 keeps the styles", 0xE05, {Smaller, Smaller, Smaller, Smaller}, {4, 3, 2, 2}, 0xE02},
        {"510 up to 511, then no further", 510, {Bigger, Bigger}, {511, 511}, 511},
        {"bits 16-19 pass", 0xF000A, {Bigger, Smaller, Smaller}, {11, 10, 9}, 0xF0009},
        {"zoom 0 given stays until bigger", 0x400, {Smaller, Bigger}, {0, 1}, 0x401},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        KeyZoomModel z;
        z.set_zoom(r.word);
        std::vector<std::int32_t> zooms;
        for (Press p : r.presses) {
            p == Smaller ? z.smaller() : z.bigger();
            // The zoom is recorded after each press, so a step that overshoots and is corrected by
            // a later one would still show up.
            zooms.push_back(z.zoom());
        }
        EXPECT_EQ(zooms, r.zooms);
        EXPECT_EQ(z.word(), r.result);
    }
}

// Styles and zoom share one word, and changing one must leave the other alone. The values with
// 0xF0000 set also check that the bits above the styles come through.
TEST(KeyZoomModel, StyleBoxesAndSlider) {
    KeyZoomModel z;
    z.set_zoom(0xE05);
    EXPECT_EQ(z.zoom(), 5);
    EXPECT_TRUE(z.style(KeyZoomModel::Style::Alternate));
    EXPECT_TRUE(z.style(KeyZoomModel::Style::Bold));
    EXPECT_TRUE(z.style(KeyZoomModel::Style::Italic));
    // Bits 9 and 10 set, bold unchecked: bit 10 alone goes.
    z.set_zoom(0xF060A);
    z.set_style(KeyZoomModel::Style::Bold, false);
    EXPECT_EQ(z.word(), 0xF020Au);
    z.set_style(KeyZoomModel::Style::Italic, true);
    // Italic is bit 11: 0xF020A with 0x800 added gives 0xF0A0A, the zoom still being 10.
    EXPECT_EQ(z.word(), 0xF0A0Au);
    // The slider reaches 1, one below what "smaler" gives.
    z.slider(1);
    EXPECT_EQ(z.word(), 0xF0A01u);
    EXPECT_EQ(z.slider_position(), 1);
    z.set_zoom(0);
    EXPECT_EQ(z.slider_position(), 1);  // shown within the slider's range, kept as given
    EXPECT_EQ(z.zoom(), 0);
}

// ---- window background picture ----

TEST(PictureFileModel, KindBoxesBehaveAsOneRadioGroup) {
    PictureFileModel m(window_picture_desc());
    const int none = m.find("no background");
    const int bitmap = m.find("background bitmap");
    const int image = m.find("background image");
    const int plott = m.find("background plottfile");
    // The bits 0x105 belong to other settings and accompany the kind bit 0x400000, so that each
    // later comparison also shows they were left alone.
    m.set_text_mode("pic.xbm", 0x400000 | 0x105);
    EXPECT_TRUE(m.box(image));
    EXPECT_FALSE(m.box(none));
    EXPECT_TRUE(m.file_buttons_shown());
    EXPECT_EQ(m.file_title(), "Get Image file");
    EXPECT_EQ(m.file_folder(), SettingsFolder::Images);
    EXPECT_EQ(m.last_text(), "pic.xbm");

    // "no background" clears the kind and hides the buttons; clicked again it stays on.
    m.click(none, true, "pic.xbm");
    EXPECT_EQ(m.mode(), 0x105u);
    EXPECT_TRUE(m.box(none));
    EXPECT_FALSE(m.file_buttons_shown());
    m.click(none, false, "pic.xbm");
    EXPECT_TRUE(m.box(none));
    EXPECT_EQ(m.mode(), 0x105u);

    // Choosing a kind, then unchecking it, gives no background.
    m.click(bitmap, true, "a.xbm");
    EXPECT_EQ(m.mode(), 0x2000105u);
    EXPECT_EQ(m.file_title(), "Get Bitmap file");
    EXPECT_EQ(m.file_folder(), SettingsFolder::Bitmaps);
    EXPECT_EQ(m.file_wildcard(),
              "Bitmap files (*.xbm;*.bmp;*.icon)|*.xbm;*.bmp;*.icon|All graphic files (*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp)"
              "|*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp|All files(*.*) |*.*");
    // Ticking a second kind replaces the first: 0x2000000 goes and 0x400000 comes, which is why
    // the bitmap box is off without having been clicked.
    m.click(image, true, "a.xbm");
    EXPECT_EQ(m.mode(), 0x400105u);
    EXPECT_FALSE(m.box(bitmap));
    m.click(image, false, "a.xbm");
    EXPECT_EQ(m.mode(), 0x105u);
    EXPECT_TRUE(m.box(none));
    // The preparation stays from the last kind when none asks.
    EXPECT_EQ(m.file_title(), "Get Image file");

    // Two kinds from a file: both show, the plot file is prepared, the next click clears both.
    m.set_text_mode("x.plt", 0x2800000 | 0xF0000000);
    EXPECT_TRUE(m.box(bitmap));
    EXPECT_TRUE(m.box(plott));
    EXPECT_EQ(m.file_title(), "Get Plott file");
    EXPECT_EQ(m.file_folder(), SettingsFolder::PlotFiles);
    EXPECT_EQ(m.file_wildcard(), "Plott files (*.plt)|*.plt|All files(*.*) |*.*");
    // A kind click clears the whole kind group before setting its own bit. From 0xF2800000 both
    // 0x2000000 and 0x800000 go and 0x4000 is set, leaving 0xF0004000.
    m.click(m.find("background muster"), true, "x.plt");
    EXPECT_EQ(m.mode(), 0xF0004000u);
    EXPECT_EQ(m.file_title(), "Get Muster file");
    EXPECT_EQ(m.file_folder(), SettingsFolder::Patterns);
    EXPECT_EQ(m.file_wildcard(), "Muster files (*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp)|*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp|All files(*.*) |*.*");
}

TEST(PictureFileModel, BitsOutsideTheMaskComeBackUnchanged) {
    PictureFileModel m(window_picture_desc());
    // Setting every bit outside the background mask makes any stray write visible, since a cleared
    // bit shows up in the comparison.
    const std::uint32_t others = ~WindowModeBits::kBackgroundMask;
    m.set_text_mode("", others);
    for (int i = 0; i < m.box_count(); ++i) {
        m.click(i, true, "");
        EXPECT_EQ(m.mode() & others, others);
        m.click(i, false, "");
        // Unticking ends with no background whichever box is used: a kind box falls back to none,
        // and the "no background" box cannot be switched off. The word is therefore exactly the
        // outside bits again, which also resets it for the next box.
        EXPECT_EQ(m.mode(), others);
    }
    EXPECT_EQ(window_picture_desc().boxes[0].id, 2063);
    EXPECT_EQ(window_picture_desc().boxes[4].id, 2067);
    EXPECT_EQ(window_picture_desc().select_file_id, 2068);
}

// ---- object picture ----

TEST(PictureFileModel, ObjectZeigerImageIsIndependentOfTheKind) {
    PictureFileModel m(object_picture_desc());
    const int none = m.find("no background");
    const int bitmap = m.find("background bitmap");
    const int image = m.find("background image");
    const int zeiger = m.find("zeiger image");
    // Bits outside the object's kind group, the top bit among them, that have to stay set through
    // all the clicks below.
    const std::uint32_t others = 0x80000105;
    m.set_text_mode("", others);
    EXPECT_TRUE(m.box(none));
    // "zeiger image" toggles bit 16 alone; with no kind the file buttons stay hidden.
    m.click(zeiger, true, "");
    EXPECT_EQ(m.mode(), others | 0x10000u);
    EXPECT_TRUE(m.box(none));
    EXPECT_TRUE(m.box(zeiger));
    EXPECT_FALSE(m.file_buttons_shown());
    // The title already follows "zeiger image" although the file buttons are hidden: preparing the
    // file choice and showing the buttons are decided separately, the latter by the kind alone.
    EXPECT_EQ(m.file_title(), "Get zeiger file");
    // It survives every kind change, and wins the file preparation over the kind.
    m.click(bitmap, true, "p.xbm");
    EXPECT_EQ(m.mode(), others | 0x10000u | 0x10u);
    EXPECT_TRUE(m.file_buttons_shown());
    EXPECT_EQ(m.file_title(), "Get zeiger file");
    EXPECT_EQ(m.file_folder(), SettingsFolder::Images);
    EXPECT_EQ(m.file_wildcard(),
              "Image files (*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp)|*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp|All files(*.*) |*.*");
    m.click(image, true, "p.xbm");
    // The change from bitmap to image swaps 0x10 for 0x8000 inside the kind group, while 0x10000
    // lies outside it and stays.
    EXPECT_EQ(m.mode(), others | 0x10000u | 0x8000u);
    m.click(none, true, "p.xbm");
    EXPECT_EQ(m.mode(), others | 0x10000u);
    m.click(zeiger, false, "p.xbm");
    EXPECT_EQ(m.mode(), others);
    // Without "zeiger image" the kind prepares its own file.
    m.click(bitmap, true, "p.xbm");
    EXPECT_EQ(m.file_title(), "Get Bitmap file");
    EXPECT_EQ(m.file_folder(), SettingsFolder::Bitmaps);
}

// The kind mask 0x9018 covers one more bit, 0x8, than the kind boxes use. A word with that bit
// counts as having a kind, so "no background" is not checked, yet no other box matches it either.
TEST(PictureFileModel, ObjectSpareBitChecksNoBoxAndGoesWithTheNextKindClick) {
    // A click on a kind box clears the whole mask first, so 0x40000008 with muster becomes
    // 0x40001000. Even unticking an image box that was already off removes 0x8. "zeiger image"
    // only adds 0x10000, giving 0x40010008.
    const struct {
        const char* box;
        bool checked;
        std::uint32_t expected;
    } rows[] = {
        {"background muster", true, 0x40001000u},
        {"no background", true, 0x40000000u},
        {"background image", false, 0x40000000u},
        {"zeiger image", true, 0x40010008u},  // the independent box keeps the spare bit
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.box);
        // Each row starts again from the spare bit, because the first kind click would remove it
        // for the rows after it.
        PictureFileModel m(object_picture_desc());
        m.set_text_mode("", 0x40000008);
        for (int i = 0; i < m.box_count(); ++i) EXPECT_FALSE(m.box(i)) << i;
        m.click(m.find(r.box), r.checked, "");
        EXPECT_EQ(m.mode(), r.expected);
    }
    const PictureDialogDesc& d = object_picture_desc();
    EXPECT_EQ(d.kind_mask, 0x9018u);
    EXPECT_EQ(d.boxes[0].id, 2071);
    EXPECT_EQ(d.boxes[4].id, 2075);
    EXPECT_EQ(d.select_file_id, 2076);
}

// Relative input is joined to the base folder and "pics/.." is folded away, while a path that is
// already absolute ignores the base. In the other direction, a file in a sibling folder is reached
// by going up with "..", so it need not lie below the base.
TEST(PictureFileModel, PathButtons) {
    EXPECT_EQ(absolute_file_path("pics/../img/a.png", "/home/u/app"), "/home/u/app/img/a.png");
    EXPECT_EQ(absolute_file_path("/srv/a.png", "/home/u/app"), "/srv/a.png");
    EXPECT_EQ(relative_file_path("/home/u/app/img/a.png", "/home/u/app"), "img/a.png");
    EXPECT_EQ(relative_file_path("/home/u/other/a.png", "/home/u/app"), "../other/a.png");
}

}  // namespace
}  // namespace zov
