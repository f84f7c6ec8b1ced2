// The object painter: the look every object kind shares (fill, pattern, bevels, background picture,
// frames) and one painter per kind: instruments, sliders, bars, diagrams, scopes and the graphic
// display. Every painter works on its own copy of the record; in a run the instrument, slider and bar
// painters may write their shared variable while the pointer state of the document says a drag is on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "ZovClasses/ObjGeometry.h"
#include "ZovClasses/PaintConventions.h"
#include "ZovClasses/PixelSnapshots.h"
#include "ZovClasses/TextLayouts.h"
#include "document/Records.h"

namespace zov {

struct AppData;
struct DocumentSet;
struct RuntimeSettings;
struct SharedBlock;

class Obj {
public:
    // documents: the painter reads the current document at every draw (scale table, pointer state,
    // diagram state). block: the shared block of the run; may be null (variables then read as absent
    // and nothing is written).
    Obj(const RuntimeSettings& settings, DocumentSet& documents, SharedBlock* block);
    virtual ~Obj() = default;
    Obj(const Obj&) = delete;
    Obj& operator=(const Obj&) = delete;

    // Draws the object completely: the common part, then the painter of its kind.
    void draw(ObjectRecord object, wxDC& dc);
    // The same with the variable of the record's data index as the caller read it (nothing: no
    // variable), so that what the caller knows of the value and what is drawn cannot differ.
    void draw(ObjectRecord object, wxDC& dc, std::optional<std::int32_t> value);

    void draw_selection(ObjectRecord object, wxDC& dc);

    const TickPatternTable& tick_patterns() const { return tick_patterns_; }
    int frame_width() const { return frame_width_; }
    // Extent of the last scale label measured by a round instrument.
    int label_width() const { return label_width_; }
    int label_height() const { return label_height_; }

    // Everything the part of an instrument, slider or bar that follows its value (pointer, knob, bar)
    // may touch when drawn at that value, for the record as `draw` gets it: an empty rectangle when
    // that part draws nothing, nothing when it cannot be told.
    std::optional<PixRect> value_part_reach(const ObjectRecord& object, std::optional<std::int32_t> value);

    // ---- instruments ----
    void draw_instrument_round(ObjectRecord object, wxDC& dc);
    void draw_instrument_horizontal(ObjectRecord object, wxDC& dc);
    void draw_instrument_vertical(ObjectRecord object, wxDC& dc);

    // ---- sliders and bars ----
    void draw_slider_horizontal(ObjectRecord object, wxDC& dc);
    void draw_slider_vertical(ObjectRecord object, wxDC& dc);
    void draw_bar_horizontal(ObjectRecord object, wxDC& dc);
    void draw_bar_vertical(ObjectRecord object, wxDC& dc);

    // Knob picture sizes of sliders: 10 when the picture does not load.
    int knob_width(ObjectRecord object);
    int knob_height(ObjectRecord object);
    // The picture file placed in the record's rectangle (colour picture, mask honoured).
    void draw_picture(ObjectRecord object, wxDC& dc, const wxColour& colour);
    // The picture with white transparent and black in the colour.
    void draw_bitmap_icon(ObjectRecord object, wxDC& dc, const wxColour& colour);
    // The picture tiled over the record's rectangle, clipped to it.
    void draw_pattern(ObjectRecord object, wxDC& dc);

    // ---- diagrams, scopes and the graphic display ----
    void draw_diagram_repeat(ObjectRecord object, wxDC& dc);
    void draw_diagram_repeat_clipped(ObjectRecord object, wxDC& dc);
    void draw_diagram_scroll(ObjectRecord object, wxDC& dc);
    void draw_logic_scope(ObjectRecord object, wxDC& dc);
    void draw_oscilloscope(ObjectRecord object, wxDC& dc);
    void draw_graphic_display(ObjectRecord object, wxDC& dc);

private:
    // What an instrument, slider or bar painter draws: all of it, only what does not follow the value
    // (face and scale, track), or only what does (pointer, knob, bar) over the rest put back from a copy.
    enum class InstrumentPart { Whole, Scale, Pointer };
    // The variable of one data index as the painters read it during one draw: read once, so that a
    // value another process writes meanwhile cannot make the pixels differ from the name they are kept
    // under.
    struct PinnedVariable {
        bool on = false;
        std::int32_t index = 0;
        std::optional<std::int32_t> value;
    };
    // Different scales remembered as drawn once, and as tried and found to reach past their rectangle.
    static constexpr std::size_t kMaxScalesSeen = 4096;

    AppData& document() const;
    void draw_part(ObjectRecord object, wxDC& dc, InstrumentPart part);
    // The copy a kind painter gets: interval and range corrected, the rectangle adjusted for the kind.
    ObjectRecord painter_copy(ObjectRecord object, bool outer, bool inner) const;
    // Keeps the pixels at place under the name when what follows the value lay inside them.
    void keep_whole(wxDC& dc, const ObjectRecord& object, std::optional<std::int32_t> value, const std::string& name,
                    const wxRect& place);
    // The name an instrument's face and scale or a slider's or bar's track are kept under; empty when
    // they cannot be kept (another kind, no fill, a look of its own, a drag, a context that cannot be
    // copied).
    std::string scale_name(const ObjectRecord& object, wxDC& dc, const wxRect& place);

    // Both slider kinds and both bar kinds share everything but the axis.
    void draw_slider(const ObjectRecord& o, wxDC& dc, const SliderLayout& s, const DragRule& rule, bool vertical);
    void draw_bar(const ObjectRecord& o, wxDC& dc, bool vertical);

    // The variable of a data index, or nothing when the index is outside the block or there is no block.
    std::optional<std::int32_t> read_variable(std::int32_t index) const;
    void write_variable(std::int32_t index, std::int32_t value);

    // The pointer state of the current document as the drag rules read it.
    DragState drag_state() const;

    // Where a label goes in the 3 x 3 rectangle at (x, y), as the toolkit's label drawing aligns it.
    PixPoint scale_label_origin(wxDC& dc, const wxFont& font, const wxString& label, int x, int y, LabelAlign align);
    // A scale label with its top left at (x, y). Labels are laid out once and kept: the labels of a
    // scale are the same in every cycle and laying text out is the dearest part of an instrument.
    void draw_scale_label(wxDC& dc, const wxFont& font, const wxColour& colour, const wxString& label, int x, int y);
    // Both linear instruments: the same scale, ticks, labels, pointer and drag, along x or along y.
    void draw_instrument_linear(const ObjectRecord& object, wxDC& dc, bool vertical);

    // The scale definition an instrument uses; an empty one (draws nothing) for an index beyond the
    // last definition of the document.
    ScaleDefinition scale_for(std::int32_t scale_index) const;

    const RuntimeSettings& settings_;
    DocumentSet& documents_;
    SharedBlock* block_;

    TickPatternTable tick_patterns_ = kTickPatternTable;
    wxPen pen_;  // reused for scale lines, pointers and diagram curves
    int label_width_ = 0;
    int label_height_ = 0;
    int frame_width_ = 1;
    ElementFonts fonts_;
    TextLayouts labels_;
    InstrumentPart part_ = InstrumentPart::Whole;
    PixelSnapshots scales_;
    // Whole instruments, sliders and bars, pointer, knob or bar included, by scale name and value.
    PixelSnapshots wholes_{16u << 20};
    PinnedVariable pinned_;
    std::unordered_set<std::string> scales_seen_;
    std::unordered_set<std::string> scales_refused_;
    wxBitmap scratch_;
};

}  // namespace zov
