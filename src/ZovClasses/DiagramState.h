// The diagrams, scopes and the graphic display without a display: each painter reads its set-up from
// the twenty shared variables at the object's data index, keeps its running state in the stored
// object record and in the flags words of the block, and tells a DiagramCanvas what to draw.
// The object painter hands the calls to the device context; tests record them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ZovClasses/PaintGeometry.h"
#include "document/Records.h"

namespace zov {

struct AppData;
struct SharedBlock;

inline constexpr int kSetupWords = 20;
// Highest data index whose twenty set-up words still lie among the shared variables.
inline constexpr int kMaxSetupDataIndex = 980;
// Flags bits only the painters use.
inline constexpr std::int32_t kDiagramDataReady = 0x10;
inline constexpr std::int32_t kDiagramRestart = 0x20;
// A plot rectangle must lie within these bounds to be drawn; anything beyond is no screen's.
inline constexpr int kPlotCoordinateLimit = 32768;
// Logic scopes show at most twelve channels (bits of a sample).
inline constexpr int kLogicScopeChannels = 12;
// Samples a scope walks through: every sample but the last starts a segment.
inline constexpr int kScopeSegments = 999;

// What a diagram painter draws. Coordinates are pixels of the drawing context; colours are 0x00BBGGRR
// words. Lines end one pixel before their end point.
class DiagramCanvas {
public:
    virtual ~DiagramCanvas() = default;
    virtual void pen(std::uint32_t colour, int width, bool dotted) = 0;
    virtual void brush(std::uint32_t colour) = 0;
    virtual void no_brush() = 0;
    virtual void rectangle(PixRect r) = 0;
    virtual void line(PixPoint from, PixPoint to) = 0;
    virtual void clip(PixRect r) = 0;
    virtual void unclip() = 0;
    // Copies the source area within the same context so that its top-left corner lands on destination.
    virtual void copy(PixRect source, PixPoint destination) = 0;
};

// One recorded call.
struct DiagramCall {
    enum class Op { Pen, Brush, NoBrush, Rectangle, Line, Clip, Unclip, Copy };
    Op op = Op::Pen;
    std::uint32_t colour = 0;
    int width = 0;
    bool dotted = false;
    PixRect rect{};
    PixPoint from{};
    PixPoint to{};
    bool operator==(const DiagramCall&) const = default;
};

// A canvas that keeps the calls, for tests and for timing the painters without a display.
class DiagramCallList : public DiagramCanvas {
public:
    void pen(std::uint32_t colour, int width, bool dotted) override;
    void brush(std::uint32_t colour) override;
    void no_brush() override;
    void rectangle(PixRect r) override;
    void line(PixPoint from, PixPoint to) override;
    void clip(PixRect r) override;
    void unclip() override;
    void copy(PixRect source, PixPoint destination) override;

    // Lines drawn with a pen of that colour (and, when given, that width and style).
    std::vector<DiagramCall> lines_in(std::uint32_t colour) const;
    std::size_t count(DiagramCall::Op op) const;

    std::vector<DiagramCall> calls;
};

// Where a painter reads and writes between draws.
struct DiagramContext {
    SharedBlock* block = nullptr;    // null: every set-up word reads 0 and nothing is written
    ObjectRecord* stored = nullptr;  // the object's slot in the current document; null: state is not kept
    bool incremental = false;        // a run cycle draws: only what is new
};

// The slot of the current document a diagram keeps its state in: its own index, when that names a
// used object slot of the same kind; otherwise null, so that a stale or forged index writes nowhere.
ObjectRecord* diagram_state_slot(AppData& document, const ObjectRecord& object);

// The twenty set-up words of an object, all 0 when the data index leaves no room for them.
struct SetupWords {
    std::array<std::int32_t, kSetupWords> word{};
    bool present = false;  // false: the data index is outside 0..980 or there is no block
};
SetupWords read_setup(const SharedBlock* block, std::int32_t data_index);

// The plot rectangle lies within the drawing limits and is at least a pixel wide and high.
bool plot_drawable(const ObjectRecord& object);

// Trigger edges of the diagrams: previous value p, level l, current value v.
constexpr bool positive_edge(std::int32_t p, std::int32_t l, std::int32_t v) { return p <= l && l < v; }
constexpr bool negative_edge(std::int32_t p, std::int32_t l, std::int32_t v) { return p >= l && l > v; }

// Y of a diagram value: (y + h) - (h / yi) * (yoff + (v / 100) * scale), in single precision.
float diagram_value_y(int y, int h, std::int32_t y_interval, std::int32_t y_offset, std::int32_t value,
                      std::int32_t scale);

// The five painters (kind 7 has two). Each takes the record copy it is handed.
void run_diagram_repeat(const ObjectRecord& object, const DiagramContext& context, DiagramCanvas& canvas);
void run_diagram_repeat_clipped(const ObjectRecord& object, const DiagramContext& context, DiagramCanvas& canvas);
void run_diagram_scroll(const ObjectRecord& object, const DiagramContext& context, DiagramCanvas& canvas);
void run_logic_scope(const ObjectRecord& object, const DiagramContext& context, DiagramCanvas& canvas);
void run_oscilloscope(const ObjectRecord& object, const DiagramContext& context, DiagramCanvas& canvas);
void run_graphic_display(const ObjectRecord& object, const DiagramContext& context, DiagramCanvas& canvas);

}  // namespace zov
