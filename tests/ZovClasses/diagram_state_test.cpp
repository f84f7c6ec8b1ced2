// The diagram, scope and graphic display painters as state machines: state words, set-up block and
// buffer flags in; state words, flags and drawing calls out. No display needed.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "ZovClasses/DiagramState.h"
#include "sharedblock/SharedBlock.h"
#include "document/AppData.h"
#include "document/ModeBits.h"

namespace zov {
namespace {

using Op = DiagramCall::Op;
using Painter = void (*)(const ObjectRecord&, const DiagramContext&, DiagramCanvas&);

// Words 100 to 119 hold the set-up in these tests, well away from variable 500, which
// one_channel() samples, so writing a value there cannot change the set-up.
constexpr int D = 100;  // data index of the set-up block
constexpr std::uint32_t kFill = 0x101010;
constexpr std::uint32_t kText = 0x00FF00;
constexpr std::uint32_t kCh0 = 0x0000FF;
constexpr std::uint32_t kCh1 = 0xFF0000;

constexpr std::int32_t kCont = DiagramTriggerFlags::kContinous;
constexpr std::int32_t kExt = DiagramTriggerFlags::kExternal;
constexpr std::int32_t kPos = DiagramTriggerFlags::kPositiv;
constexpr std::int32_t kNeg = DiagramTriggerFlags::kNegativ;

// Builds a zeroed record with just the fields the painters need, so the sweep position, counter,
// last y values and previous value start at 0. With scale_form 10, a width of 100 gives 10 pixels
// a sample on the repeating diagram. scale_index stays 0, which means one channel; tests that want
// more channels or another display mode set it afterwards.
ObjectRecord plot(ObjectKind kind, int x, int y, int w, int h) {
    ObjectRecord o{};
    o.kind = static_cast<std::int32_t>(kind);
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    o.data_index = D;
    o.interval = 100;   // y interval
    o.scale_form = 10;  // x interval
    o.angle = 4;        // x steps
    o.steps = 4;        // y steps
    o.fill_colour = kFill;
    o.text_colour = kText;
    o.own_index = 1;
    return o;
}

// Plays the part of the program around a painter. The block holds set-up, variables and sample
// buffers, and stored is the record whose state has to survive from one draw to the next.
// Googletest builds a new fixture for each test, but loops inside a test share it, so they must
// reset stored, and the block too where its old content matters.
struct DiagramTest : ::testing::Test {
    std::unique_ptr<SharedBlock> block = std::make_unique<SharedBlock>();
    ObjectRecord stored{};

    // Returns a reference, so tests both prepare the set-up and read back what a painter wrote.
    // Word 0 holds the flags, 1 the time base, 2 the trigger level and 3 the cursor. For the
    // diagrams and the oscilloscope, channels follow from word 4 in groups of four: y offset,
    // source, scale, colour. The logic scope lays out words 4 to 19 differently.
    std::int32_t& word(int i) { return block->vars[D + i]; }

    // One draw as the object painter makes it: the painter gets a copy of the stored record.
    DiagramCallList draw(Painter painter, bool incremental) {
        DiagramCallList calls;
        // The copy is taken before the call, so state the painter writes through the pointer to
        // stored is not seen in the record it was handed. It draws from the previous state while
        // it leaves the new one for the next draw.
        const ObjectRecord copy = stored;
        painter(copy, DiagramContext{block.get(), &stored, incremental}, calls);
        return calls;
    }

    // Scrolling and repeating diagrams: channel 0 samples variable 500 with scale 100 on a y interval
    // of 100, so that Y(v) = (y + h) - h/100 * v.
    void one_channel(std::int32_t flags, std::int32_t time_base) {
        // Call this after plot(), since it writes just the block and relies on the record's
        // interval of 100. With a height of 50 at y 20, value 5 gives 70 - 0.5 * 5 = 67.5.
        word(0) = flags;
        word(1) = time_base;
        word(2) = 10;  // trigger level
        word(4) = 0;
        word(5) = 500;
        word(6) = 100;
        word(7) = static_cast<std::int32_t>(kCh0);
    }
    std::int32_t& value() { return block->vars[500]; }
};

// A full draw shows up as exactly two rectangles, while a mere step emits none. Tests use this to
// tell whether a painter started afresh or just went on.
bool has_full_draw(const DiagramCallList& c) { return c.count(Op::Rectangle) == 2; }

// ---- scrolling diagram ----

TEST_F(DiagramTest, ScrollSamplesOnceEveryTimeBaseCycles) {
    // A time base of 5 samples at draws 0, 5 and 10. Values of 1, 0 and -3 all sample at each
    // draw, so zero and negative time bases act like 1 and do not stop the plot.
    const struct {
        std::int32_t time_base;
        std::vector<int> sampled;  // draws (0 = the full draw) that scroll
    } cases[] = {
        {5, {0, 5, 10}},
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {-3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const auto& c : cases) {
        // The new record sets the sample counter back to 0. Without it the second case would begin
        // in the middle of the first one's count.
        stored = plot(ObjectKind::DiagramScroll, 10, 20, 100, 50);
        one_channel(kCont, c.time_base);
        std::vector<int> sampled;
        // Draw 0 is the full draw and the other eleven are incremental. One copy of the plot area
        // stands for one sample taken, because the scroll ends a sample by moving the picture.
        for (int i = 0; i < 12; ++i)
            if (draw(run_diagram_scroll, i > 0).count(Op::Copy) == 1) sampled.push_back(i);
        EXPECT_EQ(sampled, c.sampled) << "time base " << c.time_base;
    }
}

TEST_F(DiagramTest, ScrollStepPlotsFromTheLastYAndShiftsTheAreaLeft) {
    stored = plot(ObjectKind::DiagramScroll, 10, 20, 100, 50);
    one_channel(kCont, 0);
    value() = 0;
    const DiagramCallList first = draw(run_diagram_scroll, false);
    EXPECT_TRUE(has_full_draw(first));
    // The copy's last y (0) lies above the plot: no curve yet; the stored y becomes Y(0) = 70.
    EXPECT_TRUE(first.lines_in(kCh0).empty());
    // Value 0 sits on the bottom edge, 20 + 50 = 70. It has to be stored although no curve was
    // drawn, because the next segment starts from it.
    EXPECT_EQ(stored.last_y_position[0], 70.0f);
    EXPECT_EQ(stored.last_y_position[1], -10.0f);  // the full draw resets every channel

    // The segment runs from the stored 70 to 67.5, drawn at 67 because the fraction is dropped. It
    // covers one pixel column, 105 to 106, matching the one pixel the picture moves per sample.
    value() = 5;  // Y = 67.5
    const DiagramCallList next = draw(run_diagram_scroll, true);
    const auto curve = next.lines_in(kCh0);
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0].from, (PixPoint{105, 70}));
    EXPECT_EQ(curve[0].to, (PixPoint{106, 67}));
    ASSERT_EQ(next.count(Op::Copy), 1u);
    // The copy must be the last call, so that the new segment moves along with the older curve.
    // The source is 97 wide and starts at x 12, the target at 11, which shifts the picture by one
    // pixel and keeps it inside the frame.
    const DiagramCall& copy = next.calls.back();
    EXPECT_EQ(copy.op, Op::Copy);
    EXPECT_EQ(copy.rect, (PixRect{12, 21, 97, 48}));
    EXPECT_EQ(copy.to, (PixPoint{11, 21}));
}

TEST_F(DiagramTest, ScrollValuesOutsideThePlotStayOneInsideIt) {
    // With Y(v) = 70 - 0.5 * v, values 40 and 100 give 50 and 20, and the edge itself is allowed.
    // 101 gives 19.5, above the top, and is put at 21. -1 gives 70.5, whose fraction goes before
    // the comparison, so 70 stays; -2 gives 71 and is put at 69. The far values 1000 and -1000 end
    // at the same two places.
    const struct {
        std::int32_t v;
        float y;
    } cases[] = {{40, 50}, {100, 20}, {101, 21}, {0, 70}, {-1, 70}, {-2, 69}, {1000, 21}, {-1000, 69}};
    for (const auto& c : cases) {
        stored = plot(ObjectKind::DiagramScroll, 10, 20, 100, 50);
        one_channel(kCont, 0);
        value() = c.v;
        // The new record's counter is 0, so this incremental draw takes a sample at once and
        // stores its y.
        draw(run_diagram_scroll, true);
        EXPECT_EQ(stored.last_y_position[0], c.y) << c.v;
    }
}

TEST_F(DiagramTest, ScrollGridLineEveryXStepsSamples) {
    stored = plot(ObjectKind::DiagramScroll, 10, 20, 100, 50);
    // Here angle counts samples between vertical grid lines, not the number of steps across the
    // width as on the repeating diagram.
    stored.angle = 3;
    one_channel(kCont, 0);
    std::vector<int> grid;
    for (int i = 0; i < 9; ++i) {
        const DiagramCallList c = draw(run_diagram_scroll, i > 0);
        // Draw 0 is left out because the full draw paints its own grid in the same colour. After
        // it the lines come at samples 1, 4 and 7, three apart, near the right edge at 10 + 100 -
        // 4 = 106, and travel left with the picture.
        if (i > 0 && !c.lines_in(kText).empty()) {
            EXPECT_EQ(c.lines_in(kText)[0].from, (PixPoint{106, 20}));
            grid.push_back(i);
        }
    }
    EXPECT_EQ(grid, (std::vector<int>{1, 4, 7}));
}

TEST_F(DiagramTest, ScrollStopsAfterTheCycleOfAPositiveCrossingAndRestartClears) {
    stored = plot(ObjectKind::DiagramScroll, 10, 20, 100, 50);
    one_channel(kCont | kPos, 0);  // level 10
    // The first draw records 0 as the previous value. The step to 5 stays below the level of 10,
    // so the plot keeps scrolling and the crossing can only come from 5 to 15.
    value() = 0;
    draw(run_diagram_scroll, false);
    value() = 5;
    EXPECT_EQ(draw(run_diagram_scroll, true).count(Op::Copy), 1u);

    value() = 15;  // crosses the level upwards
    const DiagramCallList crossing = draw(run_diagram_scroll, true);
    // The dotted mark is drawn in the channel's own colour, so it shares the list with the curve.
    // It is expected as the first entry, over the full height from 20 to 70, before the sample's
    // curve segment.
    const auto marks = crossing.lines_in(kCh0);
    ASSERT_FALSE(marks.empty());
    EXPECT_TRUE(marks[0].dotted);
    EXPECT_EQ(marks[0].from, (PixPoint{106, 20}));
    EXPECT_EQ(marks[0].to, (PixPoint{106, 70}));
    EXPECT_EQ(crossing.calls.back().op, Op::Copy);  // the mark moves one pixel left with this scroll
    EXPECT_EQ(word(0), kPos);                       // continuous cleared: the plot stops
    EXPECT_EQ(stored.previous_value, 15);

    // With continuous cleared the painter returns without a call, even though the value has
    // changed. The previous value staying at 15 shows that the trigger is not evaluated while the
    // plot is stopped.
    value() = 20;
    const DiagramCallList stopped = draw(run_diagram_scroll, true);
    EXPECT_TRUE(stopped.calls.empty());
    EXPECT_EQ(stored.previous_value, 15);  // kept only while continuous is set

    // Restart works without the continuous bit: it brings a full draw and one sample, and is then
    // taken out of the word. Continuous is not set again, so the diagram stays stopped after that
    // one sample.
    word(0) |= kDiagramRestart;
    const DiagramCallList restarted = draw(run_diagram_scroll, true);
    EXPECT_TRUE(has_full_draw(restarted));
    EXPECT_EQ(restarted.count(Op::Copy), 1u);
    EXPECT_EQ(word(0), kPos);
}

TEST_F(DiagramTest, ScrollTriggerEvents) {
    // The level is 10. A rising event needs previous <= 10 < value, so 10 to 11 counts, while 10
    // to 10 and 11 to 12 do not. A falling event mirrors this: 10 to 9 counts, 9 to 8 does not.
    // With both edge bits either direction will do, as 12 to 9 shows. An event clears continuous
    // but leaves the edge and external bits; an unrelated bit such as 0x100 is kept.
    const struct {
        std::int32_t flags;
        std::int32_t previous, v;
        bool event;
        std::int32_t flags_after;
    } cases[] = {
        {kCont | kPos, 10, 11, true, kPos},
        {kCont | kPos, 10, 10, false, kCont | kPos},
        {kCont | kPos, 11, 12, false, kCont | kPos},
        {kCont | kNeg, 10, 9, true, kNeg},
        {kCont | kNeg, 9, 8, false, kCont | kNeg},
        {kCont | kPos | kNeg, 12, 9, true, kPos | kNeg},
        {kCont | kExt | kDiagramDataReady, 0, 0, true, kExt},
        {kCont | kExt, 0, 0, false, kCont | kExt},
        // with an edge bit the data-ready bit is left to the producer
        {kCont | kPos | kExt | kDiagramDataReady, 0, 0, false, kCont | kPos | kExt | kDiagramDataReady},
        {kCont | 0x100, 0, 0, false, kCont | 0x100},
    };
    for (const auto& c : cases) {
        stored = plot(ObjectKind::DiagramScroll, 10, 20, 100, 50);
        // This must come after plot(), which zeroes the field. It gives the trigger a known
        // earlier value without needing a draw beforehand.
        stored.previous_value = c.previous;
        one_channel(c.flags, 0);
        value() = c.v;
        const DiagramCallList calls = draw(run_diagram_scroll, true);
        // A dotted line in the channel colour is the mark of an event; the curve itself may be in
        // the same list, so each line is looked at.
        bool dotted = false;
        for (const auto& l : calls.lines_in(kCh0)) dotted |= l.dotted;
        EXPECT_EQ(dotted, c.event) << c.flags << " " << c.previous << " " << c.v;
        EXPECT_EQ(word(0), c.flags_after) << c.flags;
    }
}

// ---- repeating diagram ----

TEST_F(DiagramTest, RepeatContinuousMovesByWidthOverXIntervalAndStartsOver) {
    stored = plot(ObjectKind::DiagramRepeat, 0, 0, 202, 100);
    stored.scale_form = 100;
    one_channel(kCont, 0);
    value() = 50;
    draw(run_diagram_repeat, false);
    // The width is divided by the x interval in floating point, giving 2.02 pixels a sample.
    // Stored as a whole number, the position would lag and the sweep would need more draws to
    // cross the plot.
    const float step = 202.0f / 100.0f;
    EXPECT_EQ(stored.sweep_position, step);

    int starts = 0;
    for (int k = 1; k <= 101; ++k) {
        const float before = stored.sweep_position;
        const DiagramCallList c = draw(run_diagram_repeat, true);
        const auto curve = c.lines_in(kCh0);
        ASSERT_EQ(curve.size(), 1u);
        // After 99 steps the position is about 199.98 and the sweep goes on; after 100 it is about
        // 202 and starts over at draw 100. Comparing with 201 leaves room for the rounding that
        // builds up over the additions, so a sum just under 202 still counts as the end.
        if (std::trunc(before) >= 201) {
            ++starts;
            EXPECT_TRUE(has_full_draw(c)) << k;
            EXPECT_EQ(curve[0].from.x, 0);
            EXPECT_EQ(stored.sweep_position, step);
        } else {
            EXPECT_FALSE(has_full_draw(c)) << k;
            EXPECT_EQ(curve[0].from.x, static_cast<int>(before));
            EXPECT_EQ(curve[0].to.x, static_cast<int>(before + step));
        }
    }
    // Draw 101 is already the second step of the new sweep, so exactly one restart must have been
    // seen.
    EXPECT_EQ(starts, 1);
}

TEST_F(DiagramTest, RepeatWithPositiveTriggerWaitsForTheNextCrossingAfterASweep) {
    stored = plot(ObjectKind::DiagramRepeat, 0, 0, 40, 100);
    stored.scale_form = 4;  // 10 pixels a sample; the sweep runs while 0 < position < 38
    one_channel(kPos, 0);
    word(2) = 50;
    // Draw 0 records 0 and waits. At draw 1 the rise from 0 to 60 crosses 50 and starts a sweep,
    // which takes the position through 10, 20, 30 and 40 at draws 1 to 4. At draw 5 it is past 38
    // and the sweep ends. The value is still above the level, so nothing starts until it has
    // dropped to 40 and risen to 70 at draw 7.
    const std::int32_t values[] = {0, 60, 60, 60, 60, 60, 40, 70, 70};
    const std::size_t curves[] = {0, 1, 1, 1, 1, 0, 0, 1, 1};
    const bool full[] = {true, true, false, false, false, false, false, true, false};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        value() = values[i];
        const DiagramCallList c = draw(run_diagram_repeat, i > 0);
        EXPECT_EQ(c.lines_in(kCh0).size(), curves[i]) << "draw " << i;
        EXPECT_EQ(has_full_draw(c), full[i]) << "draw " << i;
        // Unlike the stopped scrolling diagram, this one records the value at each draw, also
        // while waiting. Otherwise the drop to 40 at draw 6 would be missed and the rise to 70
        // would not count as a crossing.
        EXPECT_EQ(stored.previous_value, values[i]);
    }
}

TEST_F(DiagramTest, RepeatStartsOnDataReadyAndRestart) {
    // Position 0 means no sweep is running, and 12 means one is under way. Data ready starts a
    // waiting sweep and is cleared, also when a sweep is already running. With an edge bit set it
    // neither starts a sweep nor is cleared, because the crossing decides. Restart wins over the
    // edge bit and the old position.
    const struct {
        std::int32_t flags;
        float position;
        bool sweep;
        std::int32_t flags_after;
    } cases[] = {
        {kDiagramDataReady, 0, true, 0},
        {kExt | kDiagramDataReady, 0, true, kExt},
        {kExt, 0, false, kExt},                           // bit 1 plays no part
        {kDiagramDataReady, 12, true, 0},                 // a running sweep goes on, the bit is taken
        {kDiagramRestart, 12, true, 0},                   // starts over at 0
        {kDiagramRestart | kPos, 12, true, kPos},
        {kPos | kDiagramDataReady, 0, false, kPos | kDiagramDataReady},
    };
    for (const auto& c : cases) {
        stored = plot(ObjectKind::DiagramRepeat, 0, 0, 100, 100);
        stored.sweep_position = c.position;
        one_channel(c.flags, 0);
        const DiagramCallList calls = draw(run_diagram_repeat, true);
        EXPECT_EQ(calls.lines_in(kCh0).size(), c.sweep ? 1u : 0u) << c.flags;
        EXPECT_EQ(word(0), c.flags_after) << c.flags;
        if (c.flags & kDiagramRestart) {
            EXPECT_TRUE(has_full_draw(calls));
            // 100 pixels over an x interval of 10 make one step of 10, counted from 0 and not from
            // the old 12, which would give 22.
            EXPECT_EQ(stored.sweep_position, 10.0f);
        }
    }
}

TEST_F(DiagramTest, RepeatCurveEndsStayOnThePlot) {
    // The sweep position 10 puts the segment at x 20 to 30, and Y(v) = 120 - v gives 80 for 40.
    // Ends outside the plot are set on the edge itself, 20 or 120, not one pixel inside as on the
    // scrolling diagram.
    const struct {
        float last;
        std::int32_t v;
        PixPoint from, to;
    } cases[] = {
        {30, 40, {20, 30}, {30, 80}},
        {-400, 40, {20, 20}, {30, 80}},   // above: on the top edge
        {900, 40, {20, 120}, {30, 80}},   // below: on the bottom edge
        {30, 1000, {20, 30}, {30, 20}},
        {30, -1000, {20, 30}, {30, 120}},
    };
    for (const auto& c : cases) {
        stored = plot(ObjectKind::DiagramRepeat, 10, 20, 100, 100);
        stored.sweep_position = 10;
        // The painter takes the segment's start from this stored y, so out of range values here
        // test the start, while the value tests the end.
        stored.last_y_position[0] = c.last;
        one_channel(kCont, 0);
        value() = c.v;
        const auto curve = draw(run_diagram_repeat, true).lines_in(kCh0);
        ASSERT_EQ(curve.size(), 1u);
        EXPECT_EQ(curve[0].from, c.from) << c.last << " " << c.v;
        EXPECT_EQ(curve[0].to, c.to) << c.last << " " << c.v;
        // the stored y is the value's own, unclamped
        EXPECT_EQ(stored.last_y_position[0], diagram_value_y(20, 100, 100, 0, c.v, 100));
    }
}

TEST_F(DiagramTest, RepeatClippedErasesAStripAheadOfTheSweep) {
    // The display mode sits above the low four bits of scale_index, hence the shift. Both modes
    // erase ahead of the sweep; mode 3 also draws a dotted marker.
    for (const int mode : {2, 3}) {
        stored = plot(ObjectKind::DiagramRepeat, 10, 20, 100, 50);
        stored.scale_index = mode << 4;
        stored.sweep_position = 12;
        stored.sample_counter = 3;
        one_channel(kCont, 0);

        // A full draw only, keeping counter and position.
        const DiagramCallList full = draw(run_diagram_repeat_clipped, false);
        EXPECT_TRUE(has_full_draw(full));
        EXPECT_TRUE(full.lines_in(kCh0).empty());
        EXPECT_EQ(stored.sample_counter, 3);
        EXPECT_EQ(stored.sweep_position, 12.0f);

        // A counter of 3 would make the painter wait; 0 lets the next draw take a sample at once.
        stored.sample_counter = 0;
        const DiagramCallList step = draw(run_diagram_repeat_clipped, true);
        std::vector<PixRect> clips;
        for (const auto& c : step.calls)
            if (c.op == Op::Clip) clips.push_back(c.rect);
        ASSERT_EQ(clips.size(), 2u);
        // The erased strip starts one pixel past the old position, at 23, and is 13 wide, up to
        // 36. It reaches one pixel above and below the 50 pixel height. The second clip is the
        // inside of the frame, so the curve cannot paint over the border.
        EXPECT_EQ(clips[0], (PixRect{10 + 12 + 1, 19, 10 + 3, 52}));  // step = 100 / 10
        EXPECT_EQ(clips[1], (PixRect{11, 21, 98, 48}));
        EXPECT_EQ(step.calls.back().op, Op::Unclip);
        const auto ch0 = step.lines_in(kCh0);
        const bool marked = !ch0.empty() && ch0[0].dotted;
        EXPECT_EQ(marked, mode == 3);
        if (marked) {
            // The marker stands two pixels ahead of the new position 22, at x 34. That is within
            // the strip just erased, and also within the next one, which by the same rule starts
            // at 33, so the old marker goes away with the following step.
            EXPECT_EQ(ch0[0].from, (PixPoint{10 + 22 + 2, 20}));
        }
        EXPECT_EQ(stored.sweep_position, 22.0f);
    }
}

// ---- logic scope ----

TEST_F(DiagramTest, LogicScopeChannelsAreTheBitsOfEachSample) {
    stored = plot(ObjectKind::LogicScope, 0, 0, 100, 300);
    // A height of 300 over an interval of 300 makes one unit one pixel, so the base and level
    // words below can be read directly as pixels.
    stored.interval = 300;  // y scale 1
    stored.scale_form = 4;  // 25 pixels a sample
    word(0) = kCont;
    word(4) = 0;
    word(5) = 2;   // buffer 2
    word(6) = 10;  // high is 10 pixels over the channel's base
    word(7) = -20; // channel c's base 20 c pixels up
    for (int c = 0; c < 12; ++c) word(8 + c) = 0x100 + c;
    // 5 is binary 101, so channels 0 and 2 are high and the others low. All samples being equal,
    // each trace is flat and its y can be worked out from the channel number.
    for (auto& s : block->buffers[2].samples) s = 5;

    // The number of channels is the display value plus one, up to 12: 3 gives 4 and 0 gives 1.
    // Both 15 and -1 stop at 12, since the set-up has colours for twelve channels in words 8 to
    // 19.
    const struct {
        std::int32_t display;
        int channels;
    } counts[] = {{15, 12}, {11, 12}, {3, 4}, {0, 1}, {-1, 12}};
    for (const auto& n : counts) {
        stored.scale_index = n.display;
        const DiagramCallList calls = draw(run_logic_scope, true);
        for (int c = 0; c < 12; ++c) {
            const auto lines = calls.lines_in(static_cast<std::uint32_t>(0x100 + c));
            if (c >= n.channels) {
                EXPECT_TRUE(lines.empty()) << n.display << " channel " << c;
                continue;
            }
            ASSERT_EQ(lines.size(), 8u) << n.display << " channel " << c;
            // Channel 2 is high and stands at 300 - 40 - 10 = 250, channel 1 is low and stands at
            // 300 - 20 = 280. Four samples of 25 pixels give eight lines, the last one ending at x
            // 100.
            const bool high = (5 >> c) & 1;
            const int y = 300 - 20 * c - (high ? 10 : 0);
            EXPECT_EQ(lines[0].from, (PixPoint{0, y}));
            EXPECT_EQ(lines[0].to, (PixPoint{25, y}));
            EXPECT_EQ(lines[7].to, (PixPoint{100, y}));
        }
    }
    // Highest channel first.
    stored.scale_index = 2;
    const DiagramCallList calls = draw(run_logic_scope, true);
    // The order of the pen colours gives the order of drawing. Channel 2's colour must come before
    // channel 0's, so where traces meet the lower channel lies on top, and the cursor lies over
    // both.
    std::vector<std::uint32_t> pens;
    for (const auto& c : calls.calls)
        if (c.op == Op::Pen) pens.push_back(c.colour);
    EXPECT_EQ(pens.back(), kText);  // the cursor comes last
    EXPECT_NE(std::find(pens.begin(), pens.end(), 0x102u), pens.end());
    EXPECT_LT(std::find(pens.begin(), pens.end(), 0x102u), std::find(pens.begin(), pens.end(), 0x100u));
}

TEST_F(DiagramTest, LogicScopeHandshakeWithItsBuffer) {
    // A draw is due when the buffer has data ready, or the block asks for restart or is
    // continuous. In each case the buffer receives the block's flags without restart and data
    // ready, so 0x200 arrives unchanged and restart with the positive bit arrives as the positive
    // bit alone.
    const struct {
        std::int32_t block_flags, buffer_flags;
        bool due;
        std::int32_t buffer_after;
    } cases[] = {
        {0x200, kDiagramDataReady, true, 0x200},
        {kDiagramRestart | kPos, 0, true, kPos},
        {kCont, 0, true, kCont},
        {kPos, kDiagramRestart, false, kPos},  // the buffer's restart is the producer's: overwritten
        {0, 0, false, 0},
    };
    for (const auto& c : cases) {
        stored = plot(ObjectKind::LogicScope, 0, 0, 100, 100);
        word(0) = c.block_flags;
        word(1) = 77;
        word(2) = -5;
        word(3) = 40;  // cursor
        // The buffer number is cut to its low two bits, so 6 means buffer 2, and no value can lead
        // outside the four buffers.
        word(5) = 6;   // buffer 6 & 3 = 2
        block->buffers[2].flags = c.buffer_flags;
        const DiagramCallList calls = draw(run_logic_scope, true);
        EXPECT_EQ(has_full_draw(calls), c.due) << c.block_flags;
        EXPECT_EQ(calls.count(Op::Clip), 1u);  // the trace's, or the cursor's alone
        EXPECT_EQ(block->buffers[2].flags, c.buffer_after);
        EXPECT_EQ(block->buffers[2].timeBase, 77);
        EXPECT_EQ(block->buffers[2].triggerLevel, -5);
        // The block keeps its restart bit here, in contrast to the diagrams, which clear it from
        // word 0 once they have acted on it.
        EXPECT_EQ(word(0), c.block_flags);  // never written back
        const auto cursor = calls.lines_in(kText);
        ASSERT_FALSE(cursor.empty());
        EXPECT_EQ(cursor.back().from, (PixPoint{40, 0}));
        EXPECT_EQ(cursor.back().to, (PixPoint{40, 100}));
        EXPECT_EQ(calls.calls.back().op, Op::Unclip);
    }
}

// ---- oscilloscope ----

TEST_F(DiagramTest, OscilloscopeTimeAmplitudeWithXIntervalZeroSpansTheWidth) {
    stored = plot(ObjectKind::OszilosScope, 10, 20, 100, 100);
    stored.scale_index = 0x11;  // time-amplitude, two channels
    // An x interval of 0 counts as 1. The trace is then one segment from sample 0 to sample 1
    // across the whole width, with no division by zero.
    stored.scale_form = 0;
    word(0) = kCont;
    word(5) = 0;
    word(6) = 100;
    word(7) = static_cast<std::int32_t>(kCh0);
    word(9) = 1;
    word(10) = 100;
    word(11) = static_cast<std::int32_t>(kCh1);
    block->buffers[0].samples[0] = 10;
    block->buffers[0].samples[1] = 30;
    block->buffers[1].samples[0] = -10;
    const DiagramCallList calls = draw(run_oscilloscope, true);
    const auto a = calls.lines_in(kCh0);
    const auto b = calls.lines_in(kCh1);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    // One unit is one pixel and value 0 lies on the bottom edge at 120, so 10 and 30 give 110 and
    // 90. Channel 1's -10 gives 130, below the plot: the ends are passed on unclamped and the clip
    // rectangle has to cut the line.
    EXPECT_EQ(a[0].from, (PixPoint{10, 110}));
    EXPECT_EQ(a[0].to, (PixPoint{110, 90}));
    EXPECT_EQ(b[0].from, (PixPoint{10, 130}));
    EXPECT_EQ(b[0].to, (PixPoint{110, 120}));
}

TEST_F(DiagramTest, OscilloscopeSegmentCounts) {
    // In x-y mode the count follows the width in pixels and ignores the x interval: 300 wide gives
    // 300 segments and 20 wide gives 20. A buffer of 1000 samples has 999 gaps between neighbours,
    // which limits the wide plot and the long interval alike.
    const struct {
        std::int32_t display, x_interval;
        int width;
        std::size_t segments;
    } cases[] = {
        {0x00, 1000, 300, 300},  // x-y: at most one segment a pixel column
        {0x20, 1000, 1200, 999}, // and at most the samples
        {0x30, 5, 20, 20},
        {0x10, 1000, 300, 999},  // time-amplitude: 0.3 pixels a sample
        {0x10, 30, 300, 30},
        {0x10, -5, 300, 1},      // below 1 counts as 1: one segment across
    };
    for (const auto& c : cases) {
        stored = plot(ObjectKind::OszilosScope, 0, 0, c.width, 100);
        stored.scale_index = c.display;
        stored.scale_form = c.x_interval;
        // Continuous makes the draw due without data ready, so the trace is drawn by a single
        // incremental call.
        word(0) = kCont;
        word(7) = static_cast<std::int32_t>(kCh0);
        EXPECT_EQ(draw(run_oscilloscope, true).lines_in(kCh0).size(), c.segments) << c.display << " " << c.width;
    }
}

TEST_F(DiagramTest, OscilloscopeXYPlotsChannelZeroAgainstChannelOne) {
    stored = plot(ObjectKind::OszilosScope, 10, 20, 200, 100);
    stored.scale_index = 0;
    stored.scale_form = 100;  // x scale 2
    word(0) = kCont;
    word(4) = 5;     // y offset 0
    word(5) = 0;
    word(6) = 100;
    word(7) = static_cast<std::int32_t>(kCh0);
    word(8) = 7;     // y offset 1 moves x
    word(9) = 1;
    word(10) = 100;
    block->buffers[0].samples[0] = 10;
    block->buffers[1].samples[0] = 20;
    const auto lines = draw(run_oscilloscope, true).lines_in(kCh0);
    ASSERT_FALSE(lines.empty());
    // Y = (y + h) - T(1 * 10) - 5; X = (x + w) - w/2 - T(2 * 20) + 7
    EXPECT_EQ(lines[0].from, (PixPoint{210 - 100 - 40 + 7, 120 - 10 - 5}));
}

TEST_F(DiagramTest, OscilloscopeHandshake) {
    // Bits 8 and 9 of word 0 choose the buffer whose data ready bit counts. The block's own bit is
    // replaced by that buffer's: the first case loses it and is not due, the second gains it and
    // is. The buffers get the flags without restart and data ready. The x-y display writes two
    // buffers although its channel count is one, since it plots a pair.
    const struct {
        std::int32_t block_flags;
        std::int32_t trigger_buffer_flags;  // buffer of the trigger channel (bits 8-9 = 1)
        std::int32_t display;
        bool due;
        std::int32_t block_after, buffers_after;
        int buffers;  // buffers 0..n-1 get the flags
    } cases[] = {
        {0x100 | kDiagramDataReady, 0, 0x10, false, 0x100, 0x100, 1},
        {0x100, kDiagramDataReady, 0x12, true, 0x100 | kDiagramDataReady, 0x100, 3},
        {0x100 | kDiagramRestart, 0, 0x00, true, 0x100 | kDiagramRestart, 0x100, 2},
        {0x100 | kCont, 0, 0x13, true, 0x100 | kCont, 0x100 | kCont, 4},
    };
    for (const auto& c : cases) {
        *block = SharedBlock{};
        stored = plot(ObjectKind::OszilosScope, 0, 0, 100, 100);
        stored.scale_index = c.display;
        word(0) = c.block_flags;
        word(1) = 33;
        word(2) = 44;
        block->buffers[1].flags = c.trigger_buffer_flags;
        // A pattern the painter would not produce itself, so that a write to a buffer beyond the
        // expected count shows up.
        block->buffers[3].flags = 0x7000;
        const DiagramCallList calls = draw(run_oscilloscope, true);
        EXPECT_EQ(has_full_draw(calls), c.due) << c.block_flags;
        EXPECT_EQ(word(0), c.block_after) << c.block_flags;
        // The buffers are written by position, 0 to n - 1. The channels' own buffer words are all
        // 0 here and do not decide which ones receive the settings.
        for (int k = 0; k < c.buffers; ++k) {
            EXPECT_EQ(block->buffers[k].flags, c.buffers_after) << c.block_flags << " buffer " << k;
            EXPECT_EQ(block->buffers[k].timeBase, 33);
            EXPECT_EQ(block->buffers[k].triggerLevel, 44);
        }
        if (c.buffers < 4) {
            EXPECT_EQ(block->buffers[3].flags, 0x7000);
        }
    }
}

// ---- graphic display ----

TEST_F(DiagramTest, GraphicDisplaySegmentsFromBufferZero) {
    // Four samples make one segment: x and y of the start, x and y of the end. 8 gives two
    // segments, and 1 still gives a whole one because a started group counts. Zero and negative
    // counts give none. Large counts stop at 250, the 1000 samples of the buffer divided by four,
    // and INT_MAX must not overflow on the way.
    const struct {
        std::int32_t words;
        std::size_t segments;
    } cases[] = {{8, 2}, {1, 1}, {0, 0}, {-4, 0}, {5000, 250}, {INT_MAX, 250}};
    for (int s = 0; s < kBufferSamples; ++s) block->buffers[0].samples[s] = s + 1;
    for (const auto& c : cases) {
        stored = plot(ObjectKind::GraphikDisplay, 10, 20, 100, 100);
        stored.scale_form = 100;
        // The minimum value serves as pen width here, with the fraction dropped, so 3.7 draws 3
        // pixels wide.
        stored.minimum_value = 3.7f;
        word(0) = kDiagramDataReady | kCont;
        word(1) = c.words;
        word(4) = 0;
        word(6) = 100;
        word(7) = static_cast<std::int32_t>(kCh1);
        word(8) = 0;
        word(10) = 100;
        const DiagramCallList calls = draw(run_graphic_display, true);
        const auto lines = calls.lines_in(kCh1);
        ASSERT_EQ(lines.size(), c.segments) << c.words;
        if (c.segments >= 2) {
            // Samples 1 to 4 make the first segment. At one pixel a unit they are added to the
            // origin (10, 20), so y grows downwards here, while on the other displays it grows
            // upwards from the bottom edge.
            EXPECT_EQ(lines[0].from, (PixPoint{11, 22}));
            EXPECT_EQ(lines[0].to, (PixPoint{13, 24}));
            EXPECT_EQ(lines[1].from, (PixPoint{15, 26}));
            EXPECT_EQ(lines[1].width, 3);
        }
        // Data ready is cleared once the buffer has been drawn, and the continuous bit next to it
        // is left alone.
        EXPECT_EQ(word(0), kCont);
        EXPECT_FALSE(has_full_draw(calls));
        ASSERT_FALSE(calls.calls.empty());
        EXPECT_EQ(calls.calls.back().op, Op::Unclip);  // later elements are not clipped
    }
}

TEST_F(DiagramTest, GraphicDisplayScalesInIntegersAndFillsWithFillObj) {
    stored = plot(ObjectKind::GraphikDisplay, 10, 20, 100, 50);
    stored.scale_form = 50;  // x scale 2
    stored.interval = 100;   // y scale 0.5
    stored.mode = ObjectModeBits::kFillObj;
    word(1) = 1;
    word(4) = 3;
    word(6) = 50;
    word(7) = static_cast<std::int32_t>(kCh1);
    word(8) = -1;
    word(10) = 150;
    // The order of the steps matters: value times scale, integer division by 100, then offset,
    // then the pixel scale. Division drops the fraction towards zero, so -150 / 100 is -1;
    // rounding down would give -2 and move both coordinates of the second point.
    block->buffers[0].samples[0] = 3;   // 3 * 50 / 100 = 1, + 3 = 4, * 2 = 8
    block->buffers[0].samples[1] = 5;   // 5 * 150 / 100 = 7, - 1 = 6, * 0.5 = 3
    block->buffers[0].samples[2] = -3;  // -150 / 100 = -1, + 3 = 2, * 2 = 4
    block->buffers[0].samples[3] = -1;  // -150 / 100 = -1, - 1 = -2, * 0.5 = -1
    const DiagramCallList calls = draw(run_graphic_display, false);
    EXPECT_TRUE(has_full_draw(calls));
    const auto lines = calls.lines_in(kCh1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, (PixPoint{18, 23}));
    // The end lies at y 19, one pixel above the element's top at 20. The painter leaves such
    // points as they are and depends on the clip.
    EXPECT_EQ(lines[0].to, (PixPoint{14, 19}));
}

// ---- the grid of a full draw ----

TEST_F(DiagramTest, GridLinesForEveryStepCount) {
    // Most kinds divide the area into steps and draw one line more than there are steps, so 4 and
    // 5 give 5 + 6. Zero or negative counts draw none, and huge ones stop at one line a pixel, 101
    // across and 51 down. On the scrolling diagram the x value is a spacing in pixels, counted
    // leftwards from 97; INT_MAX leaves just the first line, and values below 1 act as 1.
    const struct {
        ObjectKind kind;
        std::int32_t x_steps, y_steps;
        std::size_t lines;
    } cases[] = {
        {ObjectKind::DiagramRepeat, 4, 5, 5 + 6},
        {ObjectKind::DiagramRepeat, 0, 0, 0},
        {ObjectKind::DiagramRepeat, -3, -1, 0},
        {ObjectKind::DiagramRepeat, INT_MAX, INT_MAX, 101 + 51},  // one a pixel at most
        {ObjectKind::LogicScope, 10, 1, 11 + 2},
        {ObjectKind::DiagramScroll, 10, 0, 10},  // x = 97, 87, ..., 7
        {ObjectKind::DiagramScroll, 0, 0, 97},   // spacing at least 1
        {ObjectKind::DiagramScroll, INT_MAX, 0, 1},
        {ObjectKind::DiagramScroll, INT_MIN, 0, 97},
    };
    for (const auto& c : cases) {
        *block = SharedBlock{};
        stored = plot(c.kind, 0, 0, 100, 50);
        stored.angle = c.x_steps;
        stored.steps = c.y_steps;
        const Painter painter = c.kind == ObjectKind::DiagramRepeat ? run_diagram_repeat
                                : c.kind == ObjectKind::LogicScope  ? run_logic_scope
                                                                    : run_diagram_scroll;
        const DiagramCallList calls = draw(painter, false);
        std::size_t lines = calls.lines_in(kText).size();
        // The logic scope draws its cursor in the grid's colour, even on a full draw without
        // samples, so one line is taken off before comparing.
        if (c.kind == ObjectKind::LogicScope) --lines;  // the cursor
        EXPECT_EQ(lines, c.lines) << static_cast<int>(c.kind) << " " << c.x_steps << " " << c.y_steps;
    }
}

TEST_F(DiagramTest, HorizontalGridSpacingInSinglePrecision) {
    stored = plot(ObjectKind::OszilosScope, 5, 7, 90, 100);
    stored.angle = 0;
    // 100 / 3 is 33.33 pixels, so the rows fall at 7, 40.33, 73.67 and 107 and are drawn with the
    // fraction dropped. 73.67 therefore becomes 73 and not 74, and the last row must reach the
    // bottom edge at 107 without rounding down to 106.
    stored.steps = 3;
    const auto lines = draw(run_oscilloscope, false).lines_in(kText);
    ASSERT_EQ(lines.size(), 5u);  // four rows and the cursor
    const int expected[] = {7, 40, 73, 107};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].from, (PixPoint{5, expected[i]}));
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].to, (PixPoint{95, expected[i]}));
    }
}

// ---- hostile set-up and records ----

struct KindPainter {
    ObjectKind kind;
    Painter painter;
};
const KindPainter kAllPainters[] = {
    {ObjectKind::DiagramRepeat, run_diagram_repeat},
    {ObjectKind::DiagramRepeat, run_diagram_repeat_clipped},
    {ObjectKind::DiagramScroll, run_diagram_scroll},
    {ObjectKind::LogicScope, run_logic_scope},
    {ObjectKind::OszilosScope, run_oscilloscope},
    {ObjectKind::GraphikDisplay, run_graphic_display},
};

// Every word of the block set to w, the buffers' flags asking for everything.
void fill_block(SharedBlock& b, std::int32_t w) {
    // Runs over the size of the whole structure, not its members, so flags, time bases and samples
    // are set along with the variables.
    std::int32_t* words = reinterpret_cast<std::int32_t*>(&b);
    for (std::size_t i = 0; i < sizeof(SharedBlock) / 4; ++i) words[i] = w;
}

TEST_F(DiagramTest, DataIndexWithoutRoomForTheSetUpTouchesNothing) {
    // The set-up takes 20 words and the variables end at 999, so 981 is one word short. INT_MAX
    // would overflow if the length were added before the check, and -20 would end just before the
    // first variable.
    for (const std::int32_t d : {981, 995, 999, 1000, -1, -20, INT_MAX, INT_MIN}) {
        for (const auto& k : kAllPainters) {
            fill_block(*block, kCont | kDiagramRestart | kDiagramDataReady | kPos);
            const auto before = std::make_unique<SharedBlock>(*block);
            stored = plot(k.kind, 0, 0, 100, 50);
            stored.data_index = d;
            // -1 asks for the highest channel count and sets the mode bits, which makes the
            // painters want as much of the set-up as they can.
            stored.scale_index = -1;
            for (const bool incremental : {false, true, true}) {
                const DiagramCallList calls = draw(k.painter, incremental);
                EXPECT_TRUE(calls.lines_in(kCh0).empty());
            }
            EXPECT_EQ(std::memcmp(before.get(), block.get(), sizeof(SharedBlock)), 0)
                << "data index " << d << " kind " << static_cast<int>(k.kind);
        }
    }
    // 980 is the last index with room: its set-up is read and written.
    *block = SharedBlock{};
    stored = plot(ObjectKind::OszilosScope, 0, 0, 100, 50);
    stored.data_index = 980;
    // The oscilloscope replaces this bit with that of its trigger buffer, which is empty here. The
    // word turning 0 proves that the set-up at 980 is in use.
    block->vars[980] = kDiagramDataReady;
    draw(run_oscilloscope, true);
    EXPECT_EQ(block->vars[980], 0);
}

TEST_F(DiagramTest, HostileSetUpValuesStayInsideBlockAndBuffers) {
    const std::int32_t hostile[] = {5000, -1, INT_MAX, INT_MIN, 1000, -5000, 0x7FFF0000};
    for (const std::int32_t v : hostile) {
        for (const auto& k : kAllPainters) {
            *block = SharedBlock{};
            for (int i = 0; i < kSetupWords; ++i) word(i) = v;
            // Word 0 is not wholly hostile: continuous and restart force the painters to do their
            // work, and bits 8 and 9 of the value still vary the trigger buffer.
            word(0) = kCont | kDiagramRestart | (v & 0x300);
            for (auto& buf : block->buffers)
                for (auto& s : buf.samples) s = v;
            stored = plot(k.kind, 3, 4, 120, 80);
            stored.scale_index = -1;  // every channel bit set
            stored.scale_form = v;
            stored.interval = v;
            stored.angle = v;
            stored.steps = v;
            stored.minimum_value = static_cast<float>(v);
            stored.sample_counter = v;
            stored.previous_value = v;
            stored.mode = ObjectModeBits::kFillObj;
            const auto before = std::make_unique<SharedBlock>(*block);
            // One full draw and three steps on the same record, so that state a painter derived
            // from the hostile values is used again by the next draw.
            for (const bool incremental : {false, true, true, true}) {
                const DiagramCallList calls = draw(k.painter, incremental);
                // Tracks whether a clip is in force while walking through the calls in order. A
                // line inside a clip may have ends far outside the element, as the clip cuts it;
                // without one its ends must lie inside. Rectangles and copies are checked in both
                // cases.
                bool clipped = false;  // to a rectangle inside the element, checked below
                for (const auto& c : calls.calls) {
                    if (c.op == Op::Clip) clipped = true;
                    if (c.op == Op::Unclip) clipped = false;
                    if (c.op == Op::Pen) {
                        // The graphic display takes its pen width from the record's minimum value.
                        // It has to end up between 1 and the element's width of 120, whatever
                        // number was there.
                        EXPECT_GE(c.width, 1);
                        EXPECT_LE(c.width, 120);
                    }
                    // Every drawing stays inside the element (3, 4, 120 x 80), lines at least through a clip.
                    if (c.op == Op::Line && !clipped) {
                        for (const PixPoint& p : {c.from, c.to}) {
                            EXPECT_TRUE(p.x >= 3 && p.x <= 123 && p.y >= 4 && p.y <= 84)
                                << "line at " << p.x << "," << p.y << " value " << v << " kind "
                                << static_cast<int>(k.kind);
                        }
                    }
                    if (c.op == Op::Rectangle || c.op == Op::Copy) {
                        EXPECT_TRUE(c.rect.x >= 3 && c.rect.y >= 4 && c.rect.x + c.rect.w <= 123 &&
                                    c.rect.y + c.rect.h <= 84)
                            << "rectangle " << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h
                            << " value " << v << " kind " << static_cast<int>(k.kind);
                    }
                    if (c.op == Op::Copy) {
                        EXPECT_TRUE(c.to.x >= 3 && c.to.y >= 4 && c.to.x + c.rect.w <= 123 && c.to.y + c.rect.h <= 84)
                            << "copy to " << c.to.x << "," << c.to.y << " value " << v;
                    }
                }
            }
            // Only the set-up words and the buffers' headers (the scopes hand their flags, time base and
            // trigger level on) are the painters' to write; no sample and nothing else.
            for (int i = 0; i < kSetupWords; ++i) before->vars[D + i] = block->vars[D + i];
            for (int b = 0; b < kBufferCount; ++b) {
                before->buffers[b].flags = block->buffers[b].flags;
                before->buffers[b].timeBase = block->buffers[b].timeBase;
                before->buffers[b].triggerLevel = block->buffers[b].triggerLevel;
            }
            EXPECT_EQ(std::memcmp(before.get(), block.get(), sizeof(SharedBlock)), 0)
                << "value " << v << " kind " << static_cast<int>(k.kind);
        }
    }
}

TEST_F(DiagramTest, ChannelPointersOutsideTheVariablesReadZero) {
    for (const std::int32_t pointer : {5000, -1, 1000, INT_MIN}) {
        stored = plot(ObjectKind::DiagramScroll, 10, 20, 100, 50);
        one_channel(kCont, 0);
        word(5) = pointer;
        // A bad pointer must give value 0, so y is 70. If it were bent to variable 0 instead, the
        // 40 there would give 70 - 20 = 50 and the test would notice.
        block->vars[0] = 40;  // not what a bad pointer should read
        draw(run_diagram_scroll, true);
        EXPECT_EQ(stored.last_y_position[0], 70.0f) << pointer;
    }
}

TEST_F(DiagramTest, UnusableRectanglesDrawNothingAndChangeNothing) {
    // Sizes of zero or less, positions whose far edge would overflow, and sizes too large to draw:
    // 40000 is refused although nothing overflows there.
    const PixRect rects[] = {{0, 0, 0, 10}, {0, 0, 10, 0}, {0, 0, -5, 10}, {0, 0, 10, INT_MIN},
                             {INT_MAX, 0, 10, 10}, {0, INT_MIN, 10, 10}, {0, 0, INT_MAX, 10}, {0, 0, 40000, 10}};
    for (const PixRect& r : rects) {
        for (const auto& k : kAllPainters) {
            // The block asks for restart, data and continuous drawing at once, so a painter that
            // looked at the flags before the rectangle would change something.
            fill_block(*block, kCont | kDiagramRestart | kDiagramDataReady);
            const auto before = std::make_unique<SharedBlock>(*block);
            stored = plot(k.kind, r.x, r.y, r.w, r.h);
            const ObjectRecord record = stored;
            EXPECT_TRUE(draw(k.painter, false).calls.empty());
            // The stored record must keep its state too. Not even the resets of a full draw may
            // happen when the rectangle is refused.
            EXPECT_EQ(std::memcmp(&record, &stored, sizeof record), 0);
            EXPECT_EQ(std::memcmp(before.get(), block.get(), sizeof(SharedBlock)), 0);
        }
    }
}

TEST_F(DiagramTest, StateWordsFromAFileThatAreNoNumbersStartOver) {
    stored = plot(ObjectKind::DiagramRepeat, 0, 0, 100, 50);
    one_channel(kCont, 0);
    // Neither value can be converted to a pixel column; in C++ that conversion is undefined. The
    // painter must therefore catch them first, and it begins a new sweep: a full draw and one step
    // of 100 / 10 = 10.
    for (const float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        stored.sweep_position = bad;
        const DiagramCallList calls = draw(run_diagram_repeat, true);
        EXPECT_TRUE(has_full_draw(calls));
        EXPECT_EQ(stored.sweep_position, 10.0f);
    }
    // A counter this low must not hold up sampling or be counted down further, which would
    // overflow. One draw with time base 0 brings it back to 0.
    stored.sample_counter = INT_MIN;
    draw(run_diagram_repeat, true);
    EXPECT_EQ(stored.sample_counter, 0);
}

TEST(DiagramStateSlot, OwnIndexMustNameAUsedSlotOfTheSameKind) {
    auto document = std::make_unique<AppData>();
    for (int i = 1; i <= 3; ++i) document->objects[static_cast<std::size_t>(i)].kind = 8;
    document->objects[2].kind = 3;
    document->objects[99].kind = 8;
    // It has the matching kind on purpose, so that with a count of 500 just the slot number can be
    // the reason for refusing it.
    document->objects[100].kind = 8;  // the clipboard slot
    ObjectRecord o{};
    o.kind = 0x108;  // the low byte is the kind
    // Slot 2 is in use but of kind 3, so it is refused; 0 and negative numbers name no slot. A
    // count of -1 leaves no slot usable. Counts of 500 and 1000 are larger than the table allows,
    // yet slots 3 and 99 are still found and 100 is not, so the count cannot widen the range.
    const struct {
        std::int32_t own, count;
        int slot;  // 0: none
    } cases[] = {{1, 3, 1},  {3, 3, 3},   {2, 3, 0},     {0, 3, 0},         {4, 3, 0},   {-1, 3, 0},
                 {100, 3, 0}, {INT_MAX, 3, 0}, {3, 1000, 3}, {3, -1, 0}, {99, 500, 99}, {100, 500, 0}};
    for (const auto& c : cases) {
        document->object_count = c.count;
        o.own_index = c.own;
        // Compares addresses: the caller must get the slot inside the document itself, because
        // state written to a copy would be lost by the next draw.
        ObjectRecord* expected = c.slot == 0 ? nullptr : &document->objects[static_cast<std::size_t>(c.slot)];
        EXPECT_EQ(diagram_state_slot(*document, o), expected) << c.own << " " << c.count;
    }
}

}  // namespace
}  // namespace zov
