// Diagrams, scopes and the graphic display drawn by the object painter into a memory bitmap, frame
// by frame as a run draws them; pixels are checked at computed positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "ZovClasses/DiagramState.h"
#include "ZovClasses/Obj.h"
#include "ZovClasses/PaintCanvas.h"
#include "ZovClasses/PaintConventions.h"
#include "sharedblock/SharedBlock.h"
#include "document/Documents.h"
#include "document/ModeBits.h"

namespace zov {
namespace {

using test::Canvas;
using test::pixel;

constexpr int D = 200;
const wxColour kBackground(255, 255, 255);
constexpr std::uint32_t kFill = 0x202020;
constexpr std::uint32_t kGrid = 0x808080;
const wxColour kFillColour(0x20, 0x20, 0x20);
const wxColour kGridColour(0x80, 0x80, 0x80);

std::uint32_t word_of(const wxColour& c) {
    return static_cast<std::uint32_t>(c.Red()) | static_cast<std::uint32_t>(c.Green()) << 8 |
           static_cast<std::uint32_t>(c.Blue()) << 16;
}

struct DiagramPaintTest : ::testing::Test {
    DocumentSet documents;
    std::unique_ptr<SharedBlock> block = std::make_unique<SharedBlock>();
    Obj painter{test::painter_settings(), documents, block.get()};
    Canvas canvas{260, 200, kBackground};

    AppData& doc() { return *documents.current; }
    ObjectRecord& object() { return doc().objects[1]; }
    std::int32_t& word(int i) { return block->vars[D + i]; }

    ObjectRecord& place(ObjectKind kind, int x, int y, int w, int h) {
        doc().object_count = 1;
        ObjectRecord& o = object();
        o = ObjectRecord{};
        o.kind = static_cast<std::int32_t>(kind);
        o.x = x;
        o.y = y;
        o.width = w;
        o.height = h;
        o.data_index = D;
        o.own_index = 1;
        o.fill_colour = kFill;
        o.text_colour = kGrid;
        o.interval = 100;
        o.scale_form = 10;
        return o;
    }

    // A draw of a run cycle (incremental) or of a repaint, with a copy of the stored record.
    void draw(bool incremental) {
        doc().draw_incrementally = incremental;
        painter.draw(object(), canvas.dc());
        doc().draw_incrementally = false;
    }

    // Rows of a colour in one column of the plot.
    std::vector<int> rows_of(const wxImage& im, int x, const wxColour& c, int y0, int y1) {
        std::vector<int> rows;
        for (int y = y0; y <= y1; ++y)
            if (pixel(im, x, y) == c) rows.push_back(y);
        return rows;
    }
};

TEST_F(DiagramPaintTest, OscilloscopeDrawsASineFromItsBuffer) {
    const wxColour trace(255, 0, 255);
    ObjectRecord& o = place(ObjectKind::OszilosScope, 20, 30, 200, 100);
    o.scale_index = 0x10;  // time-amplitude, one channel
    o.scale_form = 200;    // one pixel a sample
    o.angle = 4;
    o.steps = 4;
    word(0) = DiagramTriggerFlags::kContinous;
    word(3) = 150;  // cursor
    word(4) = 0;    // y offset
    word(5) = 2;    // buffer 2
    word(6) = 100;  // scale: y = (y + h) - sample
    word(7) = static_cast<std::int32_t>(word_of(trace));
    auto sample = [](int i) { return 50 + static_cast<int>(std::lround(40.0 * std::sin(i * 2 * M_PI / 100.0))); };
    for (int i = 0; i < kBufferSamples; ++i) block->buffers[2].samples[i] = sample(i);
    block->buffers[2].samples[120] = 100000;  // a spike far outside: clipped to the plot

    draw(false);
    const wxImage& im = canvas.image();
    for (int i = 2; i < 198; i += 3) {
        if (i >= 118 && i <= 121) continue;
        const int x = 20 + i;
        if (x == 20 + 150 || (i % 50) == 0) continue;  // cursor and grid columns
        const std::vector<int> rows = rows_of(im, x, trace, 30, 129);
        ASSERT_FALSE(rows.empty()) << "column " << x;
        const int lo = 130 - std::max({sample(i - 1), sample(i), sample(i + 1)}) - 1;
        const int hi = 130 - std::min({sample(i - 1), sample(i), sample(i + 1)}) + 1;
        EXPECT_GE(rows.front(), lo) << "column " << x;
        EXPECT_LE(rows.back(), hi) << "column " << x;
    }
    // Background, grid and cursor.
    EXPECT_EQ(pixel(im, 25, 31), kFillColour);
    EXPECT_EQ(pixel(im, 60, 30 + 25), kGridColour);   // row 1 of 4
    EXPECT_EQ(pixel(im, 20 + 50, 40), kGridColour);   // column 1 of 4
    EXPECT_EQ(pixel(im, 20 + 150, 100), kGridColour); // the cursor line, drawn last
    // Nothing outside the plot, spike included.
    EXPECT_EQ(test::ink_box(im, wxRect(0, 0, 260, 29), kBackground), wxRect());
    EXPECT_EQ(test::ink_box(im, wxRect(0, 131, 260, 69), kBackground), wxRect());
    // Data ready was handed back: the buffer got the flags and the set-up's time base.
    EXPECT_EQ(block->buffers[0].flags, DiagramTriggerFlags::kContinous);
}

TEST_F(DiagramPaintTest, RepeatingDiagramSweepsOverTwoCycles) {
    const wxColour trace(0, 0, 255);
    for (const int mode : {0, 2}) {
        canvas.dc().SetBackground(wxBrush(kBackground));
        canvas.dc().Clear();
        ObjectRecord& o = place(ObjectKind::DiagramRepeat, 20, 20, 100, 60);
        o.scale_index = mode << 4;
        o.scale_form = 10;  // ten pixels a sample
        o.angle = 0;
        o.steps = 0;
        o.minimum_value = 1;
        word(0) = DiagramTriggerFlags::kContinous;
        word(1) = 0;
        word(5) = 600;  // variable sampled
        word(6) = 100;
        word(7) = static_cast<std::int32_t>(word_of(trace));
        // Y(v) = 80 - 0.6 v
        block->vars[600] = 50;  // first sweep at y 50
        draw(false);
        for (int cycle = 1; cycle <= 20 && object().sweep_position < 100.0f; ++cycle) draw(true);
        ASSERT_EQ(object().sweep_position, 100.0f);
        {
            const wxImage& im = canvas.image();
            for (const int x : {25, 55, 95, 115}) EXPECT_EQ(rows_of(im, x, trace, 20, 80), std::vector<int>{50}) << x;
        }
        // Second sweep at y 32 (v = 80): it starts over at the left edge.
        block->vars[600] = 80;
        for (int cycle = 0; cycle < 5; ++cycle) draw(true);
        EXPECT_EQ(object().sweep_position, 50.0f);
        const wxImage& im = canvas.image();
        for (const int x : {25, 45}) EXPECT_EQ(rows_of(im, x, trace, 20, 80), std::vector<int>{32}) << mode << " " << x;
        if (mode == 0) {
            // Cleared when the sweep started over.
            for (const int x : {75, 95, 115}) EXPECT_TRUE(rows_of(im, x, trace, 20, 80).empty()) << x;
        } else {
            // Only a strip ahead of the sweep is erased; further on the first sweep still shows.
            EXPECT_TRUE(rows_of(im, 72, trace, 20, 80).empty());
            for (const int x : {85, 105, 115}) EXPECT_EQ(rows_of(im, x, trace, 20, 80), std::vector<int>{50}) << x;
        }
        EXPECT_EQ(pixel(im, 19, 50), kBackground);
        EXPECT_EQ(pixel(im, 121, 50), kBackground);
    }
}

TEST_F(DiagramPaintTest, LogicScopeDrawsItsChannelsAtTheirOffsets) {
    const wxColour colours[] = {wxColour(255, 0, 0), wxColour(0, 160, 0), wxColour(0, 0, 255), wxColour(200, 0, 200)};
    ObjectRecord& o = place(ObjectKind::LogicScope, 10, 10, 200, 150);
    o.scale_index = 3;    // four channels
    o.scale_form = 20;    // ten pixels a sample
    o.interval = 150;     // one pixel a unit
    o.angle = 0;
    o.steps = 0;
    word(0) = DiagramTriggerFlags::kContinous;
    word(3) = 195;  // cursor
    word(4) = 5;    // y offset
    word(5) = 1;    // buffer 1
    word(6) = 10;   // high is ten pixels up
    word(7) = -30;  // channel c thirty pixels above channel c - 1
    for (int c = 0; c < 4; ++c) word(8 + c) = static_cast<std::int32_t>(word_of(colours[c]));
    for (int i = 0; i < kBufferSamples; ++i) block->buffers[1].samples[i] = i;

    draw(true);
    const wxImage& im = canvas.image();
    for (int i = 0; i < 19; ++i) {
        const int x = 10 + 10 * i + 5;
        for (int c = 0; c < 4; ++c) {
            const bool high = (i >> c) & 1;
            const int y = 155 - 30 * c - (high ? 10 : 0);
            EXPECT_EQ(pixel(im, x, y), colours[c]) << "sample " << i << " channel " << c;
            EXPECT_EQ(pixel(im, x, high ? y + 10 : y - 10), kFillColour) << "sample " << i << " channel " << c;
        }
    }
    EXPECT_EQ(pixel(im, 10 + 195, 100), kGridColour);
    EXPECT_EQ(pixel(im, 9, 100), kBackground);
}

TEST_F(DiagramPaintTest, DenseTracesCoverEachColumnBetweenTheirExtremes) {
    // Five samples a pixel column: the trace turns up and down within each column.
    const wxColour trace(255, 0, 0);
    const struct {
        ObjectKind kind;
        std::int32_t display;
    } cases[] = {{ObjectKind::LogicScope, 0}, {ObjectKind::OszilosScope, 0x10}};
    for (const auto& c : cases) {
        canvas.dc().SetBackground(wxBrush(kBackground));
        canvas.dc().Clear();
        ObjectRecord& o = place(c.kind, 20, 20, 200, 100);
        o.scale_index = c.display;
        o.scale_form = 1000;
        o.angle = 0;
        o.steps = 0;
        for (int i = 0; i < kSetupWords; ++i) word(i) = 0;
        word(0) = DiagramTriggerFlags::kContinous;
        word(3) = -10;  // cursor off the plot
        const bool logic = c.kind == ObjectKind::LogicScope;
        word(6) = logic ? 60 : 100;
        word(logic ? 8 : 7) = static_cast<std::int32_t>(word_of(trace));
        auto sample = [logic](int i) {
            return logic ? i % 2 : 50 + static_cast<int>(std::lround(45.0 * std::sin(i * 0.05)));
        };
        // Rows the samples reach: logic levels 120 and 60, the sine at 120 - s.
        auto row = [logic](int s) { return logic ? 120 - 60 * s : 120 - s; };
        for (int i = 0; i < kBufferSamples; ++i) block->buffers[0].samples[i] = sample(i);
        draw(true);
        const wxImage& im = canvas.image();
        for (int col = 1; col < 199; ++col) {
            int lo = INT_MAX, hi = INT_MIN;
            for (int i = 5 * col; i <= 5 * col + 4; ++i) {
                lo = std::min(lo, row(sample(i)));
                hi = std::max(hi, row(sample(i)));
            }
            const std::vector<int> rows = rows_of(im, 20 + col, trace, 21, 118);
            ASSERT_FALSE(rows.empty()) << static_cast<int>(c.kind) << " column " << col;
            // Within two rows: a scaled sample truncates, and a line ends before its end point.
            EXPECT_LE(rows.front(), std::max(lo, 21) + 2) << static_cast<int>(c.kind) << " column " << col;
            EXPECT_GE(rows.back(), std::min(hi, 118) - 2) << static_cast<int>(c.kind) << " column " << col;
            // No gaps: the column's trace is one run.
            EXPECT_EQ(rows.back() - rows.front() + 1, static_cast<int>(rows.size()))
                << static_cast<int>(c.kind) << " column " << col;
        }
    }
}

TEST_F(DiagramPaintTest, ScrollingDiagramMovesItsTraceOnePixelASample) {
    const wxColour trace(255, 0, 0);
    ObjectRecord& o = place(ObjectKind::DiagramScroll, 20, 20, 120, 100);
    o.angle = 1000;  // no grid line in the way
    o.steps = 0;
    word(0) = DiagramTriggerFlags::kContinous;
    word(1) = 0;
    word(5) = 700;
    word(6) = 100;
    word(7) = static_cast<std::int32_t>(word_of(trace));
    // Y(v) = 120 - v: a staircase of six samples a step, so that a wrong copy would show.
    auto value = [](int k) { return 10 + 15 * ((k / 6) % 5); };
    block->vars[700] = value(0);
    draw(false);
    const int samples = 60;
    for (int k = 1; k <= samples; ++k) {
        block->vars[700] = value(k);
        draw(true);
    }
    const wxImage& im = canvas.image();
    // Sample k ends at x + w - 4 and has moved left once per sample since, its own included.
    for (int k = 2; k < samples; ++k) {
        if (value(k - 1) != value(k) || value(k + 1) != value(k)) continue;
        const int x = 20 + 120 - 5 - (samples - k);
        EXPECT_EQ(rows_of(im, x, trace, 21, 118), std::vector<int>{120 - value(k)}) << "sample " << k;
    }
    // Each step of the staircase shows as a vertical piece between its two levels.
    for (int k = 6; k < samples; k += 6) {
        const int x = 20 + 120 - 5 - (samples - k);
        std::vector<int> rows;
        for (int dx = -1; dx <= 1; ++dx) {
            const std::vector<int> more = rows_of(im, x + dx, trace, 21, 118);
            rows.insert(rows.end(), more.begin(), more.end());
        }
        std::sort(rows.begin(), rows.end());
        ASSERT_FALSE(rows.empty()) << "step at " << k;
        EXPECT_LE(rows.front(), std::min(120 - value(k), 120 - value(k - 1)) + 1) << "step at " << k;
        EXPECT_GE(rows.back(), std::max(120 - value(k), 120 - value(k - 1)) - 1) << "step at " << k;
    }
    // The frame's left edge and the pixels outside stay.
    EXPECT_EQ(pixel(im, 20, 60), kGridColour);
    EXPECT_EQ(pixel(im, 19, 60), kBackground);
}

TEST_F(DiagramPaintTest, ScrollingDiagramMarksATriggerWithADottedLine) {
    const wxColour mark(0, 0, 255);
    ObjectRecord& o = place(ObjectKind::DiagramScroll, 20, 20, 120, 100);
    o.angle = 1000;
    o.steps = 0;
    word(0) = DiagramTriggerFlags::kContinous | DiagramTriggerFlags::kPositiv;
    word(2) = 50;
    word(5) = 700;
    word(6) = 100;
    word(7) = static_cast<std::int32_t>(word_of(mark));
    block->vars[700] = 10;
    draw(false);
    draw(true);  // the sample that also draws the grid line at the right edge
    block->vars[700] = 60;
    draw(true);
    EXPECT_EQ(word(0), DiagramTriggerFlags::kPositiv);
    const wxImage& im = canvas.image();
    const int x = 20 + 120 - 5;  // drawn at x + w - 4, then scrolled once
    int marked = 0, gaps = 0;
    for (int y = 22; y < 110; ++y) {
        if (pixel(im, x, y) == mark) ++marked;
        else if (pixel(im, x, y) == kFillColour) ++gaps;
    }
    EXPECT_GT(marked, 20);
    EXPECT_GT(gaps, 20);  // dotted, not solid
    const wxImage stopped = im.Copy();
    block->vars[700] = 90;
    draw(true);  // stopped: nothing moves or is added any more
    EXPECT_TRUE(test::same_pixels(stopped, canvas.image()));
}

TEST_F(DiagramPaintTest, GraphicDisplayDrawsItsSegmentsAndLeavesNoClip) {
    const wxColour ink(0, 128, 255);
    ObjectRecord& o = place(ObjectKind::GraphikDisplay, 30, 30, 100, 100);
    o.scale_form = 100;
    o.interval = 100;
    o.minimum_value = 1;
    o.mode = ObjectModeBits::kFillObj;
    o.angle = 0;
    o.steps = 0;
    word(1) = 8;
    word(6) = 100;
    word(7) = static_cast<std::int32_t>(word_of(ink));
    word(10) = 100;
    const std::int32_t segments[] = {10, 10, 60, 10, 10, 20, 10, 90};  // one across, one down
    for (int i = 0; i < 8; ++i) block->buffers[0].samples[i] = segments[i];
    block->buffers[0].samples[8] = 0;
    draw(true);
    wxDC& dc = canvas.dc();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(200, 150, 10, 10);  // outside the display: must not be clipped away
    const wxImage& im = canvas.image();
    EXPECT_EQ(pixel(im, 30 + 35, 30 + 10), ink);
    EXPECT_EQ(pixel(im, 30 + 10, 30 + 50), ink);
    EXPECT_EQ(pixel(im, 30 + 35, 30 + 50), kFillColour);
    EXPECT_EQ(pixel(im, 205, 155), wxColour(0, 0, 0));
}

TEST_F(DiagramPaintTest, HostileSetUpDrawsInsideThePlotOnly) {
    const std::int32_t hostile[] = {5000, -1, INT_MAX, INT_MIN, -5000};
    const ObjectKind kinds[] = {ObjectKind::DiagramRepeat, ObjectKind::DiagramScroll, ObjectKind::LogicScope,
                                ObjectKind::OszilosScope, ObjectKind::GraphikDisplay};
    for (const std::int32_t v : hostile) {
        for (const ObjectKind kind : kinds) {
            for (const int mode : {0, 0x20, 0x30}) {
                canvas.dc().SetBackground(wxBrush(kBackground));
                canvas.dc().Clear();
                ObjectRecord& o = place(kind, 40, 40, 120, 80);
                o.scale_index = mode | 0xF;
                o.scale_form = v;
                o.interval = v;
                o.angle = v;
                o.steps = v;
                o.minimum_value = 3;
                o.own_index = v;
                for (int i = 0; i < kSetupWords; ++i) word(i) = v;
                word(0) = (mode == 0x30 ? 0 : DiagramTriggerFlags::kContinous | kBufferRestart) | (v & 0x300);
                for (auto& b : block->buffers)
                    for (auto& s : b.samples) s = v;
                draw(false);
                for (int k = 0; k < 3; ++k) draw(true);
                // Curves and marks of the scopes and display are clipped; the diagrams' pens are
                // at most three pixels wide around the plot.
                const wxRect around(40 - 2, 40 - 2, 120 + 4, 80 + 4);
                const wxImage& im = canvas.image();
                const wxRect ink = test::ink_box(im, wxRect(0, 0, 260, 200), kBackground);
                EXPECT_TRUE(ink.IsEmpty() || around.Contains(ink))
                    << static_cast<int>(kind) << " " << v << " " << ink.x << "," << ink.y << " " << ink.width << "x"
                    << ink.height;
            }
        }
    }
}

}  // namespace
}  // namespace zov
