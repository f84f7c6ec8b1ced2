/*
 * Paints plot objects (sweeping and scrolling diagrams, scopes and a vector display) on a
 * DiagramCanvas, and holds the canvas that records such calls as a list. Each painter turns away a
 * plot it cannot draw, reads the object's set-up words from the shared block, settles the trigger
 * flags and writes them back, then draws. What the two diagrams must remember between calls is
 * read from the record passed in and written to ctx.stored, so a caller that passes a copy has to
 * take it afresh for each call. The scopes keep no such state; they exchange flags with the sample
 * buffers instead and only read the samples.
 */
#include "ZovClasses/DiagramState.h"

#include <algorithm>
#include <cmath>

#include "document/AppData.h"
#include "document/ModeBits.h"
#include "sharedblock/SharedBlock.h"

namespace zov {

// ---- the recording canvas ----

void DiagramCallList::pen(std::uint32_t colour, int width, bool dotted) {
    DiagramCall c;
    c.op = DiagramCall::Op::Pen;
    c.colour = colour;
    c.width = width;
    c.dotted = dotted;
    calls.push_back(c);
}

void DiagramCallList::brush(std::uint32_t colour) {
    DiagramCall c;
    c.op = DiagramCall::Op::Brush;
    c.colour = colour;
    calls.push_back(c);
}

void DiagramCallList::no_brush() {
    DiagramCall c;
    c.op = DiagramCall::Op::NoBrush;
    calls.push_back(c);
}

// Colours are not recorded with the shape: which pen and brush apply follows from the calls before
// it, so the order of the list carries meaning.
void DiagramCallList::rectangle(PixRect r) {
    DiagramCall c;
    c.op = DiagramCall::Op::Rectangle;
    c.rect = r;
    calls.push_back(c);
}

void DiagramCallList::line(PixPoint from, PixPoint to) {
    DiagramCall c;
    c.op = DiagramCall::Op::Line;
    c.from = from;
    c.to = to;
    calls.push_back(c);
}

void DiagramCallList::clip(PixRect r) {
    DiagramCall c;
    c.op = DiagramCall::Op::Clip;
    c.rect = r;
    calls.push_back(c);
}

void DiagramCallList::unclip() {
    DiagramCall c;
    c.op = DiagramCall::Op::Unclip;
    calls.push_back(c);
}

// The source goes into rect and the destination into to, the field that also holds the end of a
// line; a reader has to look at op first.
void DiagramCallList::copy(PixRect source, PixPoint destination) {
    DiagramCall c;
    c.op = DiagramCall::Op::Copy;
    c.rect = source;
    c.to = destination;
    calls.push_back(c);
}

std::vector<DiagramCall> DiagramCallList::lines_in(std::uint32_t colour) const {
    std::vector<DiagramCall> out;
    // A recorded line knows only its ends, so the latest pen call is carried along and its colour,
    // width and dotting are copied into the result. With pen red, line A, pen blue, line B, asking
    // for blue gives B alone. Lines before the first pen are left out. The pointer stays good
    // because calls does not change during the loop.
    const DiagramCall* pen = nullptr;
    for (const DiagramCall& c : calls) {
        if (c.op == DiagramCall::Op::Pen) pen = &c;
        if (c.op != DiagramCall::Op::Line || pen == nullptr || pen->colour != colour) continue;
        DiagramCall line = c;
        line.colour = pen->colour;
        line.width = pen->width;
        line.dotted = pen->dotted;
        out.push_back(line);
    }
    return out;
}

std::size_t DiagramCallList::count(DiagramCall::Op op) const {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [op](const DiagramCall& c) { return c.op == op; }));
}

// ---- shared helpers ----

ObjectRecord* diagram_state_slot(AppData& document, const ObjectRecord& object) {
    // Object indices start at 1 and the count is held to the table size, so a damaged count or
    // index cannot reach outside the table. The kinds must agree too: after an edit the slot may
    // hold a different kind of object, whose fields must not be overwritten with diagram state.
    const int last = std::clamp(document.object_count, 0, kMaxObjects);
    const int i = object.own_index;
    if (i < 1 || i > last) return nullptr;
    ObjectRecord& slot = document.objects[static_cast<std::size_t>(i)];
    if (object_kind(slot.kind).kind != object_kind(object.kind).kind) return nullptr;
    return &slot;
}

SetupWords read_setup(const SharedBlock* block, std::int32_t data_index) {
    SetupWords s;
    // The upper bound is on the first word, as the loop reads kSetupWords consecutive variables
    // from there. Callers test present before they use the block, since it is set only when the
    // block exists and the index is in range.
    if (block == nullptr || data_index < 0 || data_index > kMaxSetupDataIndex) return s;
    for (int i = 0; i < kSetupWords; ++i) s.word[static_cast<std::size_t>(i)] = get_var(block, data_index + i);
    s.present = true;
    return s;
}

bool plot_drawable(const ObjectRecord& o) {
    // Limiting position and size here lets the painters form sums such as p.x + p.w in plain int.
    // The minimum side of 1 also keeps the upper bound of the pen width clamp in plot_of from
    // falling below its lower bound.
    auto within = [](std::int32_t v) { return v >= -kPlotCoordinateLimit && v <= kPlotCoordinateLimit; };
    return within(o.x) && within(o.y) && o.width >= 1 && o.height >= 1 && o.width <= kPlotCoordinateLimit &&
           o.height <= kPlotCoordinateLimit;
}

float diagram_value_y(int y, int h, std::int32_t y_interval, std::int32_t y_offset, std::int32_t value,
                      std::int32_t scale) {
    // The offset is in value units and is scaled with the value, unlike in scope_y. With y 10, h
    // 100, interval 200, offset 20, value 500 and scale 10, a unit is 0.5 pixel and the bracket is
    // 20 + 5 * 10 = 70, so the result is 110 - 35 = 75.
    const float per_unit = static_cast<float>(h) / static_cast<float>(y_interval == 0 ? 1 : y_interval);
    const auto bracket = static_cast<float>(static_cast<double>(y_offset) +
                                            static_cast<double>(value) / 100.0 * static_cast<double>(scale));
    return static_cast<float>(y + h) - per_unit * bracket;
}

namespace {

// Positions lose their fraction only here, at the last step. The sums below add in 64 bits and
// clamp, because offsets come straight from set-up words and may be as large as a word can hold.
int T(float v) { return trunc_to_int(static_cast<double>(v)); }
int sum(std::int64_t a, std::int64_t b) { return clamp_to_int(a + b); }
int sum(std::int64_t a, std::int64_t b, std::int64_t c) { return clamp_to_int(a + b + c); }

std::int32_t bit_clear(std::int32_t word, std::int32_t bits) { return word & ~bits; }

// A state word from a file may hold anything; a position that is no number starts over.
float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

// The x interval counts samples across the plot: below 1 it counts as 1, so that no trace runs off
// backwards beside the plot. A y interval of 0 counts as 1; a negative one turns the plot over.
std::int32_t x_interval(std::int32_t v) { return std::max<std::int32_t>(v, 1); }

// Pixels per interval unit: a side of 200 over an interval of 50 gives 4. Horizontal callers pass
// the interval through x_interval first, while a vertical one may be negative.
float per_step(int side, std::int32_t interval) {
    return static_cast<float>(side) / static_cast<float>(interval == 0 ? 1 : interval);
}

// Geometry and colours of one plot, read once from the record copy.
struct Plot {
    int x, y, w, h;
    std::uint32_t fill, text;
    int line_width;
    PixRect rect() const { return {x, y, w, h}; }
};

Plot plot_of(const ObjectRecord& o) {
    Plot p{o.x, o.y, o.width, o.height, o.fill_colour, o.text_colour, 1};
    // Below 1 the toolkit's thinnest pen; wider than the plot paints nothing more inside it.
    p.line_width = std::clamp(T(o.minimum_value), 1, std::max(p.w, p.h));
    return p;
}

// Divisions of a grid: none below 1; above the side's pixels every pixel row or column is already
// covered, so the count is held there (the picture is the same and the loop stays short).
int grid_divisions(std::int32_t steps, int side) { return steps < 1 ? 0 : std::min<std::int32_t>(steps, side); }

// Background, frame and the horizontal grid lines every full draw begins with.
void draw_frame_and_rows(DiagramCanvas& cv, const Plot& p, std::int32_t y_steps) {
    cv.pen(p.fill, 1, false);
    cv.brush(p.fill);
    cv.rectangle(p.rect());
    cv.pen(p.text, 1, false);
    cv.no_brush();
    cv.rectangle(p.rect());
    // The loop includes both ends, so n divisions give n + 1 lines: a height of 100 with 4 steps
    // has lines at 0, 25, 50, 75 and 100 below the top.
    const int rows = grid_divisions(y_steps, p.h);
    if (rows == 0) return;
    const float spacing = static_cast<float>(p.h) / static_cast<float>(rows);
    for (int i = 0; i <= rows; ++i) {
        const int Y = T(static_cast<float>(i) * spacing + static_cast<float>(p.y));
        cv.line({p.x, Y}, {p.x + p.w, Y});
    }
}

// Full draw with vertical grid lines at i * w / xs (kinds 7, 9, 10 and 13).
void draw_full(DiagramCanvas& cv, const Plot& p, std::int32_t x_steps, std::int32_t y_steps) {
    draw_frame_and_rows(cv, p, y_steps);
    const int columns = grid_divisions(x_steps, p.w);
    if (columns == 0) return;
    const float spacing = static_cast<float>(p.w) / static_cast<float>(columns);
    for (int i = 0; i <= columns; ++i) {
        const int X = T(static_cast<float>(i) * spacing + static_cast<float>(p.x));
        cv.line({X, p.y}, {X, p.y + p.h});
    }
}

// Full draw of the scrolling diagram: vertical grid lines every xs pixels from the right edge.
void draw_full_scroll(DiagramCanvas& cv, const Plot& p, std::int32_t x_spacing, std::int32_t y_steps) {
    draw_frame_and_rows(cv, p, y_steps);
    // The spacing must be at least 1 or the loop would not end; run_diagram_scroll sees to that. A
    // width of 100 and a spacing of 30 give lines at 97, 67, 37 and 7. The 64-bit counter lets a
    // huge spacing be subtracted without overflow.
    for (std::int64_t X = p.w - 3; X > 0; X -= x_spacing) {
        const int at = p.x + static_cast<int>(X);
        cv.line({at, p.y}, {at, p.y + p.h});
    }
}

void dotted_mark(DiagramCanvas& cv, std::uint32_t colour, int X, const Plot& p) {
    cv.pen(colour, 1, true);
    cv.line({X, p.y}, {X, p.y + p.h});
}

void write_flags(const DiagramContext& ctx, const SetupWords& s, std::int32_t data_index, std::int32_t flags) {
    // When present is set, read_setup has already checked both the block and the index, so no
    // further test is needed.
    if (s.present) set_var(ctx.block, data_index, flags);
}

// Set-up of the diagrams' channels (kinds 7 and 8): four words from d + 4 per channel.
struct DiagramChannels {
    int count = 1;
    std::array<std::int32_t, 4> value{};
    std::int32_t trigger_value = 0;
    // Within a channel's four words the order is offset, variable pointer, scale, colour: channel
    // 2 has them at 12, 13, 14 and 15.
    std::int32_t y_offset(const SetupWords& s, int c) const { return s.word[static_cast<std::size_t>(4 + 4 * c)]; }
    std::int32_t scale(const SetupWords& s, int c) const { return s.word[static_cast<std::size_t>(6 + 4 * c)]; }
    std::uint32_t colour(const SetupWords& s, int c) const {
        return static_cast<std::uint32_t>(s.word[static_cast<std::size_t>(7 + 4 * c)]);
    }
};

DiagramChannels read_diagram_channels(const ObjectRecord& o, const SetupWords& s, const SharedBlock* block) {
    DiagramChannels ch;
    // The count comes from the object, not from the set-up, so it is valid without a block; the
    // values then stay 0.
    ch.count = diagram_channel_count(o.scale_index, o.kind);
    if (!s.present) return ch;
    // A pointer outside the 1000 variables reads 0 (the accessor checks it).
    for (int c = 0; c < ch.count; ++c)
        ch.value[static_cast<std::size_t>(c)] = get_var(block, s.word[static_cast<std::size_t>(5 + 4 * c)]);
    // The trigger channel need not be shown: its own variable is compared all the same.
    const int t = diagram_trigger_channel(s.word[0]);
    ch.trigger_value = get_var(block, s.word[static_cast<std::size_t>(5 + 4 * t)]);
    return ch;
}

// ---- kind 7 ----

void repeat(const ObjectRecord& o, const DiagramContext& ctx, DiagramCanvas& cv, bool clipped) {
    // One call is one time step of the sweep. The two public forms differ in how old picture
    // content goes away: the plain one repaints the whole plot when a sweep starts at the left,
    // the clipped one erases a narrow strip just ahead of the trace.
    if (!plot_drawable(o)) return;
    const Plot p = plot_of(o);
    const SetupWords s = read_setup(ctx.block, o.data_index);
    const DiagramChannels ch = read_diagram_channels(o, s, ctx.block);
    ObjectRecord* stored = ctx.stored;

    std::int32_t flags = s.word[0];
    const std::int32_t time_base = s.word[1];
    const std::int32_t level = s.word[2];
    const float step = per_step(p.w, x_interval(o.scale_form));

    float position = finite_or_zero(o.sweep_position);
    std::int64_t counter = o.sample_counter;
    bool running = false;
    if (flags & kDiagramRestart) {
        position = 0.0f;
        flags = bit_clear(flags, kDiagramRestart);
        counter = 0;
        running = true;
    } else {
        // A sweep is under way while its position lies strictly between 0 and w - 2. With a width
        // of 200 and a step of 4 the last segment starts at 196 and leaves 200, so the next call
        // finds the sweep at rest and waits for a trigger.
        const int at = T(position);
        running = 0 < at && at < p.w - 2;
    }

    const std::int32_t previous = o.previous_value;
    const std::int32_t v = ch.trigger_value;
    if (flags & DiagramTriggerFlags::kContinous) {
        running = true;
        // Without a trigger the sweep wraps round by itself once it reaches the last pixel column.
        if (T(position) >= p.w - 1) position = 0.0f;
    } else {
        bool start = false;
        if (!running && (flags & DiagramTriggerFlags::kPositiv)) {
            start = positive_edge(previous, level, v);
        } else if (!running && (flags & DiagramTriggerFlags::kNegativ)) {
            start = negative_edge(previous, level, v);
        } else {
            // The ready bit is taken off even while a sweep is running, so one that arrives in
            // mid-sweep is used up and does not start another sweep later.
            const bool ready = (flags & kDiagramDataReady) != 0;
            flags = bit_clear(flags, kDiagramDataReady);
            start = ready && !running;
        }
        if (start) {
            position = 0.0f;
            counter = 0;
            running = true;
        }
    }
    // This is stored before the sample counter can end the call, so edges are looked for between
    // consecutive calls and not just between drawn samples.
    if (stored) stored->previous_value = v;
    write_flags(ctx, s, o.data_index, flags);

    if (!clipped) {
        // A full draw wipes the trace, so the sweep starts over at the left with its counter
        // cleared. The clipped form below returns after its full draw instead and leaves the
        // stored position and counter alone, so its sweep goes on from there at the next call.
        if (!ctx.incremental || position == 0.0f) {
            draw_full(cv, p, o.angle, o.steps);
            position = 0.0f;
            counter = 0;
        }
    } else if (!ctx.incremental) {
        draw_full(cv, p, o.angle, o.steps);
        return;
    }

    // The time base thins out the samples. From a stored 3, the next two calls store 2 and 1 and
    // return; the third draws and loads 3 again. A time base of 0 or 1 draws at every call.
    if (counter - 1 > 0) {
        if (stored) stored->sample_counter = static_cast<std::int32_t>(counter - 1);
        return;
    }
    if (running) {
        const float next = position + step;
        const int X0 = sum(p.x, T(position));
        const int X1 = sum(p.x, T(next));
        if (clipped) {
            // Erase the strip ahead of the sweep: background, frame and grid again, inside it only.
            cv.clip({sum(X0, 1), p.y - 1, sum(T(step), 3), p.h + 2});
            draw_full(cv, p, o.angle, o.steps);
            if (diagram_display_mode(o.scale_index) == 3) dotted_mark(cv, ch.colour(s, 0), sum(X1, 2), p);
            cv.unclip();
            // The second clip leaves out the outermost pixels, so that a thick trace does not
            // paint over the frame.
            cv.clip({p.x + 1, p.y + 1, p.w - 2, p.h - 2});
        }
        for (int c = 0; c < ch.count; ++c) {
            const float yf = diagram_value_y(p.y, p.h, o.interval, ch.y_offset(s, c),
                                             ch.value[static_cast<std::size_t>(c)], ch.scale(s, c));
            // At the left edge the segment starts at its own height; otherwise it would be joined
            // to the end of the previous sweep.
            const float last = position == 0.0f ? yf : o.last_y_position[c];
            const int y_now = std::clamp(T(yf), p.y, p.y + p.h);
            // Both ends stay on the plot: a value beyond either edge is drawn on that edge.
            const int y_last = std::clamp(T(last), p.y, p.y + p.h);
            cv.pen(ch.colour(s, c), p.line_width, false);
            cv.line({X0, y_last}, {X1, y_now});
            // The unclamped height is kept; the clamping above is repeated each time it is used.
            if (stored) stored->last_y_position[c] = yf;
        }
        if (clipped) cv.unclip();
        if (stored) stored->sweep_position = next;
    }
    if (stored) stored->sample_counter = time_base;
}

// ---- scopes: the flags handshake with the sample buffers ----

// Copies flags and the block's time base and trigger level into a buffer.
void publish_to_buffer(DataBuffer* b, std::int32_t flags, const SetupWords& s) {
    // The caller takes the ready bit out of flags first, so this store also acknowledges the
    // samples it has seen.
    if (b == nullptr) return;
    atomic_store(b->flags, flags);
    atomic_store(b->timeBase, s.word[1]);
    atomic_store(b->triggerLevel, s.word[2]);
}

// The cursor stays on the plot even when no trace was drawn (and so no clip set) this time.
void cursor_line(DiagramCanvas& cv, const Plot& p, std::int32_t cursor, bool clipped) {
    // A clip is in force on return in either case, and the caller ends it with a single unclip.
    if (!clipped) cv.clip(p.rect());
    cv.pen(p.text, 1, false);
    const int X = sum(p.x, cursor);
    cv.line({X, p.y}, {X, p.y + p.h});
}

// Y of a scope sample: (y + h) - T(yscale * (s / 100 * scale)) - yoff.
int scope_y(const Plot& p, float y_scale, std::int32_t sample, std::int32_t scale, std::int32_t y_offset) {
    // Here the offset is in pixels and is not scaled. With a bottom edge at 100, y_scale 0.5,
    // sample 200, scale 30 and offset 10, the value is 60, which is 30 pixels, and the result is
    // 100 - 30 - 10 = 60.
    const float v = static_cast<float>(sample) / 100.0f * static_cast<float>(scale);
    return sum(p.y + p.h, -static_cast<std::int64_t>(T(y_scale * v)), -static_cast<std::int64_t>(y_offset));
}

}  // namespace

// ---- the painters ----

void run_diagram_repeat(const ObjectRecord& o, const DiagramContext& ctx, DiagramCanvas& cv) {
    repeat(o, ctx, cv, false);
}

void run_diagram_repeat_clipped(const ObjectRecord& o, const DiagramContext& ctx, DiagramCanvas& cv) {
    repeat(o, ctx, cv, true);
}

void run_diagram_scroll(const ObjectRecord& o, const DiagramContext& ctx, DiagramCanvas& cv) {
    // The newest sample is always drawn near the right edge, then the picture inside the frame is
    // moved one pixel to the left. The canvas must therefore still show the previous call's
    // picture, unless a full draw comes first.
    if (!plot_drawable(o)) return;
    const Plot p = plot_of(o);
    const SetupWords s = read_setup(ctx.block, o.data_index);
    const DiagramChannels ch = read_diagram_channels(o, s, ctx.block);
    ObjectRecord* stored = ctx.stored;
    const std::int32_t x_spacing = std::max<std::int32_t>(o.angle, 1);

    std::int32_t flags = s.word[0];
    const std::int32_t time_base = s.word[1];
    const std::int32_t level = s.word[2];
    const bool restart = (flags & kDiagramRestart) != 0;
    flags = bit_clear(flags, kDiagramRestart);

    bool event = false;
    bool due = false;
    // While running, edge triggers come before the external one, which counts only when neither
    // edge bit is set. With no event the plot just keeps scrolling. When it is stopped, only a
    // restart lets a single step through.
    if (flags & DiagramTriggerFlags::kContinous) {
        const std::int32_t previous = o.previous_value;
        const std::int32_t v = ch.trigger_value;
        if (flags & (DiagramTriggerFlags::kPositiv | DiagramTriggerFlags::kNegativ)) {
            event = ((flags & DiagramTriggerFlags::kPositiv) && positive_edge(previous, level, v)) ||
                    ((flags & DiagramTriggerFlags::kNegativ) && negative_edge(previous, level, v));
        } else if ((flags & DiagramTriggerFlags::kExternal) && (flags & kDiagramDataReady)) {
            event = true;
            flags = bit_clear(flags, kDiagramDataReady);
        }
        // The plot stops after the cycle that marks the event.
        if (event) flags = bit_clear(flags, DiagramTriggerFlags::kContinous);
        due = true;
        if (stored) stored->previous_value = v;
    } else {
        due = restart;
    }
    write_flags(ctx, s, o.data_index, flags);

    std::int64_t counter = o.sample_counter;
    float position = finite_or_zero(o.sweep_position);
    if (!ctx.incremental || restart) {
        draw_full_scroll(cv, p, x_spacing, o.steps);
        if (stored) {
            stored->sweep_position = 1.0f;
            // The value -10 stands for no earlier sample: on a plot whose y is 0 or more, a later
            // cycle that finds it fails the test against p.y and draws no joining line.
            std::fill(std::begin(stored->last_y_position), std::end(stored->last_y_position), -10.0f);
        }
        counter = 0;
        position = 1.0f;
    }

    const int right = p.x + p.w - 4;
    // The mark comes before the counter test, so the event shows even in a cycle that draws no
    // sample.
    if (event) dotted_mark(cv, ch.colour(s, 0), right, p);

    if (counter - 1 > 0) {
        if (stored) stored->sample_counter = static_cast<std::int32_t>(counter - 1);
        return;
    }
    if (due) {
        // The position counts down the pixels to the next vertical grid line. A spacing of 3 draws
        // a line and then stores 2, 1 and 0 in turn, so the next line comes three shifts later.
        // After a full draw it starts at 1, which makes the first new line meet the one drawn at w
        // - 3, by then moved to w - 4.
        if (position <= 0.0f) {
            cv.pen(p.text, 1, false);
            cv.line({right, p.y}, {right, p.y + p.h});
            position = static_cast<float>(x_spacing);
        }
        for (int c = 0; c < ch.count; ++c) {
            int Y = T(diagram_value_y(p.y, p.h, o.interval, ch.y_offset(s, c), ch.value[static_cast<std::size_t>(c)],
                                      ch.scale(s, c)));
            if (Y > p.y + p.h) Y = p.y + p.h - 1;
            if (Y < p.y) Y = p.y + 1;
            const float last = o.last_y_position[c];
            if (last >= static_cast<float>(p.y)) {
                cv.pen(ch.colour(s, c), p.line_width, false);
                // The segment starts one column to the left because the copy below has moved the
                // previous end point there since it was drawn.
                cv.line({right - 1, T(last)}, {right, Y});
            }
            if (stored) stored->last_y_position[c] = static_cast<float>(Y);
        }
        // Source and destination overlap by all but one column. The frame's own columns and rows
        // are left out, so the frame stays in place while the trace and grid move.
        cv.copy({p.x + 2, p.y + 1, p.w - 3, p.h - 2}, {p.x + 1, p.y + 1});
        if (stored) stored->sweep_position = position - 1.0f;
    }
    if (stored) stored->sample_counter = time_base;
}

void run_logic_scope(const ObjectRecord& o, const DiagramContext& ctx, DiagramCanvas& cv) {
    if (!plot_drawable(o)) return;
    const Plot p = plot_of(o);
    const SetupWords s = read_setup(ctx.block, o.data_index);
    // The low four bits hold the highest channel number, so 3 means four channels; larger numbers
    // are held at the last channel.
    const int channels = std::min(static_cast<int>(static_cast<std::uint32_t>(o.scale_index) & 0xF),
                                  kLogicScopeChannels - 1) + 1;
    DataBuffer* b = s.present ? buffer(ctx.block, s.word[5] & 3) : nullptr;

    std::int32_t flags = s.word[0];
    // Only the ready bit is taken from the buffer; the other flags come from the set-up words and
    // overwrite the buffer's in publish_to_buffer.
    if (b != nullptr) flags |= atomic_load(b->flags) & kDiagramDataReady;
    bool due = false;
    if (flags & kDiagramRestart) {
        due = true;
        flags = bit_clear(flags, kDiagramRestart);
    } else if (flags & DiagramTriggerFlags::kContinous) {
        due = true;
    }
    if (flags & kDiagramDataReady) {
        due = true;
        flags = bit_clear(flags, kDiagramDataReady);
    }
    publish_to_buffer(b, flags, s);

    if (!ctx.incremental || due) draw_full(cv, p, o.angle, o.steps);

    if (due && b != nullptr) {
        const float x_step = per_step(p.w, x_interval(o.scale_form));
        const float y_scale = per_step(p.h, o.interval);
        const std::int32_t y_offset = s.word[4];
        const std::int32_t scale = s.word[6];
        const std::int32_t y_delta = s.word[7];
        cv.clip(p.rect());
        // Counting down paints channel 0 last, so it lies on top where traces meet.
        for (int c = channels - 1; c >= 0; --c) {
            const std::int64_t base = static_cast<std::int64_t>(c) * y_delta;
            auto level_y = [&](std::int32_t sample) {
                // Each sample carries one bit per channel. With y_scale 1, scale 10, a delta of 20
                // and an offset of 100, channel 2 is at -40 when low and -30 when high, which is
                // 60 and 70 pixels above the bottom.
                const std::int64_t bit = (static_cast<std::uint32_t>(sample) >> c) & 1u;
                const float v = static_cast<float>(bit * scale - base);
                return sum(p.y + p.h, -static_cast<std::int64_t>(T(y_scale * v)), -static_cast<std::int64_t>(y_offset));
            };
            cv.pen(static_cast<std::uint32_t>(s.word[static_cast<std::size_t>(8 + c)]), 1, false);
            cv.no_brush();
            float position = 0.0f;
            // The trace ends at the right edge or after kScopeSegments segments, whichever comes
            // first. A segment also reads the sample after it, so the buffer needs one more sample
            // than there are segments.
            for (int i = 0; position < static_cast<float>(p.w) && i != kScopeSegments; ++i) {
                const int Y0 = level_y(b->samples[i]);
                const int Y1 = level_y(b->samples[i + 1]);
                const int X0 = T(static_cast<float>(p.x) + position);
                position += x_step;
                const int X1 = T(static_cast<float>(p.x) + position);
                cv.line({X0, Y0}, {X1, Y0});
                cv.line({X1, Y0}, {X1, Y1});
            }
        }
    }
    cursor_line(cv, p, s.word[3], due && b != nullptr);
    cv.unclip();
}

void run_oscilloscope(const ObjectRecord& o, const DiagramContext& ctx, DiagramCanvas& cv) {
    if (!plot_drawable(o)) return;
    const Plot p = plot_of(o);
    const SetupWords s = read_setup(ctx.block, o.data_index);
    SharedBlock* block = s.present ? ctx.block : nullptr;

    // The block's ready bit is cleared first and set again below only if the trigger buffer had
    // new samples, so after a call it tells whether this call found any. The buffers get the flags
    // without that bit.
    std::int32_t block_flags = bit_clear(s.word[0], kDiagramDataReady);
    write_flags(ctx, s, o.data_index, block_flags);

    const bool time_amplitude = diagram_display_mode(o.scale_index) == 1;
    // Display mode 1 draws each channel over time; the other modes plot channel 0 against channel
    // 1 and so need exactly two.
    const int channels = time_amplitude ? diagram_channel_count(o.scale_index, o.kind) : 2;
    const DataBuffer* trigger_buffer = buffer(block, diagram_trigger_channel(block_flags));

    std::int32_t flags = block_flags;
    if (trigger_buffer != nullptr) flags |= atomic_load(trigger_buffer->flags) & kDiagramDataReady;
    bool due = false;
    if (flags & kDiagramRestart) {
        due = true;
        flags = bit_clear(flags, kDiagramRestart);
    } else if (flags & DiagramTriggerFlags::kContinous) {
        due = true;
    }
    if (flags & kDiagramDataReady) {
        block_flags |= kDiagramDataReady;
        write_flags(ctx, s, o.data_index, block_flags);
        due = true;
        flags = bit_clear(flags, kDiagramDataReady);
    }
    // Buffers by number, whatever the channels' pointers say.
    for (int k = 0; k < channels; ++k) publish_to_buffer(buffer(block, k), flags, s);

    if (!ctx.incremental || due) draw_full(cv, p, o.angle, o.steps);

    if (due && block != nullptr) {
        const float x_step = per_step(p.w, x_interval(o.scale_form));
        const float y_scale = per_step(p.h, o.interval);
        const float x_scale = per_step(p.w, x_interval(o.scale_form));
        cv.clip(p.rect());
        auto word = [&s](int i) { return s.word[static_cast<std::size_t>(i)]; };
        // The mask keeps any pointer word within the four buffers, and two channels may share one.
        // The flags above went out by buffer number instead.
        auto samples_of = [&](int c) { return block->buffers[word(5 + 4 * c) & 3].samples; };
        if (time_amplitude) {
            for (int c = 0; c < channels; ++c) {
                const std::int32_t* samples = samples_of(c);
                const std::int32_t y_offset = word(4 + 4 * c);
                const std::int32_t scale = word(6 + 4 * c);
                cv.pen(static_cast<std::uint32_t>(word(7 + 4 * c)), 1, false);
                float position = 0.0f;
                for (int i = 0; position < static_cast<float>(p.w) && i != kScopeSegments; ++i) {
                    const float from = static_cast<float>(p.x) + position;
                    cv.line({T(from), scope_y(p, y_scale, samples[i], scale, y_offset)},
                            {T(from + x_step), scope_y(p, y_scale, samples[i + 1], scale, y_offset)});
                    position += x_step;
                }
            }
        } else {
            const std::int32_t* ys = samples_of(0);
            const std::int32_t* xs = samples_of(1);
            const std::int32_t y_offset = word(4);
            const std::int32_t y_scale_word = word(6);
            const std::int32_t x_offset = word(8);
            const std::int32_t x_scale_word = word(10);
            auto X = [&](int i) {
                const float v = static_cast<float>(xs[i]) / 100.0f * static_cast<float>(x_scale_word);
                // Zero lies in the middle of the plot, rounded to the right for odd widths: 101
                // pixels put it at 51. The offset is added in pixels, after scaling.
                return sum(p.x + p.w - p.w / 2, -static_cast<std::int64_t>(T(x_scale * v)), x_offset);
            };
            cv.pen(static_cast<std::uint32_t>(word(7)), 1, false);
            for (int i = 0; i != kScopeSegments && i < p.w; ++i)
                cv.line({X(i), scope_y(p, y_scale, ys[i], y_scale_word, y_offset)},
                        {X(i + 1), scope_y(p, y_scale, ys[i + 1], y_scale_word, y_offset)});
        }
    }
    cursor_line(cv, p, s.word[3], due && block != nullptr);
    cv.unclip();
}

void run_graphic_display(const ObjectRecord& o, const DiagramContext& ctx, DiagramCanvas& cv) {
    if (!plot_drawable(o)) return;
    const Plot p = plot_of(o);
    const SetupWords s = read_setup(ctx.block, o.data_index);
    const float x_scale = per_step(p.w, x_interval(o.scale_form));
    const float y_scale = per_step(p.h, o.interval);
    write_flags(ctx, s, o.data_index, bit_clear(s.word[0], kDiagramDataReady));

    // Without the fill bit nothing is erased, and the new lines are added to what the canvas
    // already shows.
    if (o.mode & ObjectModeBits::kFillObj) draw_full(cv, p, o.angle, o.steps);

    cv.clip(p.rect());
    cv.pen(static_cast<std::uint32_t>(s.word[7]), p.line_width, false);
    cv.no_brush();
    const DataBuffer* b = s.present ? buffer(ctx.block, 0) : nullptr;
    if (b != nullptr) {
        // Products and the division by 100 in integers, wide enough for any word.
        auto X = [&](std::int32_t v) {
            // A value of 250 with a factor of 50 and an offset of 10 becomes 125 + 10 = 135 units,
            // which are then scaled to pixels. Y works alike but counts down from the top edge,
            // where the scopes count up from the bottom.
            const std::int64_t units = static_cast<std::int64_t>(v) * s.word[6] / 100 + s.word[4];
            return sum(p.x, T(x_scale * static_cast<float>(units)));
        };
        auto Y = [&](std::int32_t v) {
            const std::int64_t units = static_cast<std::int64_t>(v) * s.word[10] / 100 + s.word[8];
            return sum(p.y, T(y_scale * static_cast<float>(units)));
        };
        const std::int32_t words = s.word[1];
        // The length in the set-up counts words, four to a line: start x, start y, end x, end y. A
        // length of 8 draws two lines, and so does 6, because a group that has been started is
        // drawn whole.
        for (int k = 0; k < words && k <= kBufferSamples - 2; k += 4) {
            const std::int32_t* q = b->samples + k;
            cv.line({X(q[0]), Y(q[1])}, {X(q[2]), Y(q[3])});
        }
    }
    cv.unclip();
}

}  // namespace zov
