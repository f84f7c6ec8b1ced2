// Instruments: horizontal, vertical and round scales with ticks, labels, line, pivot and pointer; in
// a run the pointer of an active instrument can be dragged, which writes its variable.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include <wx/affinematrix2d.h>
#include <wx/graphics.h>

#include "ZovClasses/Obj.h"
#include "ZovClasses/ObjPaint.h"
#include "ZovClasses/PaintConventions.h"
#include "document/AppData.h"
#include "document/EditorSettings.h"
#include "document/Text.h"

namespace zov {

namespace {

// Widths from scale definitions are truncated; 0 (and below) is the thinnest pen the toolkit draws.
// Wider than any sensible line is held, so that a damaged definition cannot ask for a huge stroke.
int stroke_width(float w) { return std::clamp(trunc_to_int(w), 1, 512); }

// The reused pen of the painter, changed and selected only when its colour or width changes. Lines
// of one pen are stroked together.
class ScalePen {
public:
    // The graphics context is looked up once here. It may be null for a device context without
    // one, and every line is then drawn directly.
    ScalePen(wxPen& pen, wxDC& dc) : pen_(pen), dc_(dc), gc_(dc.GetGraphicsContext()) {}
    // Strokes whatever is still queued, so the device context and the pen passed in must outlive
    // this object.
    ~ScalePen() { flush(); }
    ScalePen(const ScalePen&) = delete;
    ScalePen& operator=(const ScalePen&) = delete;

    // Widths are compared after truncation and clamping, so 0.4 and 1.9 both mean a pen of width 1
    // and switching between them neither ends the batch nor touches the device context.
    void use(const wxColour& colour, float width) {
        const int w = stroke_width(width);
        if (selected_ && pen_.GetWidth() == w && pen_.GetColour() == colour) return;
        // Queued lines belong to the pen in force when they were added. Changing the pen first
        // would stroke them in the new colour and width.
        flush();
        pen_ = wxPen(colour, w, wxPENSTYLE_SOLID);
        pen_.SetCap(wxCAP_ROUND);
        dc_.SetPen(pen_);
        selected_ = true;
    }
    // Before another pen, brush or shape is used.
    void forget() {
        // The caller is about to set its own pen or brush. Clearing the flag makes the next use()
        // select the pen again even when colour and width are unchanged.
        flush();
        selected_ = false;
    }
    // Lines are in the frame in force when they are stroked: a new frame ends the batch.
    void frame(const wxAffineMatrix2D& m) {
        flush();
        dc_.SetTransformMatrix(m);
    }

    // Lines one or two pixels apart must not share a path: the context's rasteriser without smoothing
    // then also fills the pixel between them. Ticks at least this far apart are batched.
    static constexpr double kBatchSpacing = 3.0;
    void batch(bool on) {
        // Switching off strokes the queue at once, so lines drawn directly afterwards land on top
        // of the batched ones.
        if (!on) flush();
        batching_ = on;
    }

    // Ends are cut to whole pixels before the choice between queue and direct drawing, so a line
    // covers the same pixels either way: an end at 7.9 becomes 7.
    void line(double x0, double y0, double x1, double y1) {
        x0 = sane_coordinate(trunc_to_int(x0));
        y0 = sane_coordinate(trunc_to_int(y0));
        x1 = sane_coordinate(trunc_to_int(x1));
        y1 = sane_coordinate(trunc_to_int(y1));
        const PixPoint a{static_cast<int>(x0), static_cast<int>(y0)}, b{static_cast<int>(x1), static_cast<int>(y1)};
        // Only lines with a context reach the queue, which is why flush() can use gc_ without
        // testing it.
        if (gc_ == nullptr || !batching_) {
            // A thin level or upright tick is filled as the pixels its stroke covers.
            if (selected_ && fill_pixel_line(dc_, a, b, pen_)) return;
            objpaint::line(dc_, a, b);
            return;
        }
        // The two vectors grow together: entry i of one and entry i of the other are the ends of
        // the same line.
        from_.emplace_back(x0, y0);
        to_.emplace_back(x1, y1);
    }
    void line(PixPoint a, PixPoint b) { line(a.x, a.y, b.x, b.y); }

    // Draws the queued lines with the pen and frame now in force, so it has to run before either
    // changes. An empty queue returns early, which makes repeated calls harmless.
    void flush() {
        if (from_.empty()) return;
        // Lines of one opaque pen stroked together cover the union of their pixels, in any order.
        wxGraphicsPath path = gc_->CreatePath();
        bool stroke = false;
        for (std::size_t i = 0; i < from_.size(); ++i) {
            const PixPoint a{static_cast<int>(from_[i].m_x), static_cast<int>(from_[i].m_y)};
            const PixPoint b{static_cast<int>(to_[i].m_x), static_cast<int>(to_[i].m_y)};
            // A line that could be filled as pixels is finished here and stays out of the path.
            // The rest are collected for a single stroke.
            if (selected_ && fill_pixel_line(dc_, a, b, pen_)) continue;
            path.MoveToPoint(from_[i]);
            path.AddLineToPoint(to_[i]);
            stroke = true;
        }
        if (stroke) gc_->StrokePath(path);
        from_.clear();
        to_.clear();
    }

private:
    // This is the painter's own pen, held by reference, so the last colour and width remain in it
    // after this object is gone.
    wxPen& pen_;
    wxDC& dc_;
    wxGraphicsContext* gc_;
    // Starts false because the pen may hold the right colour and width without being selected in
    // this device context.
    bool selected_ = false;
    bool batching_ = false;
    std::vector<wxPoint2DDouble> from_;
    std::vector<wxPoint2DDouble> to_;
};

// Goes through ScalePen::line, so the caller's batching state applies. The pointer's lines lie
// close together and need batching off.
void draw_segments(ScalePen& pen, const std::vector<Segment>& lines) {
    for (const Segment& l : lines) pen.line(l.from, l.to);
}

}  // namespace

// Measures the label and aligns it against a box of 3 by 3 pixels with its top left corner at (x,
// y). The box is only an anchor, and a label larger than it extends past its edges.
PixPoint Obj::scale_label_origin(wxDC& dc, const wxFont& font, const wxString& label, int x, int y,
                                 LabelAlign align) {
    const wxSize extent = labels_.extent(dc, font, label);
    return label_origin({x, y, 3, 3}, extent.GetWidth(), extent.GetHeight(), align);
}

void Obj::draw_scale_label(wxDC& dc, const wxFont& font, const wxColour& colour, const wxString& label, int x,
                           int y) {
    labels_.draw_text(dc, font, colour, label, sane_coordinate(x), sane_coordinate(y));
}

void Obj::draw_instrument_horizontal(ObjectRecord o, wxDC& dc) { draw_instrument_linear(o, dc, false); }

void Obj::draw_instrument_vertical(ObjectRecord o, wxDC& dc) { draw_instrument_linear(o, dc, true); }

// Draws scale line, ticks and labels first, then the pointer, so the pointer lies on top. part_
// can limit a call to the scale or to the pointer. A drag is handled between reading the variable
// and drawing the pointer, and writes the variable from inside the paint.
void Obj::draw_instrument_linear(const ObjectRecord& o, wxDC& dc, bool vertical) {
    const PixRect r{o.x, o.y, o.width, o.height};
    const ScaleDefinition s = scale_for(o.scale_index);
    const wxColour text = colour_from_word(o.text_colour);
    const LinearInstrument li = vertical
                                    ? vertical_instrument(r, o.text_zoom, s, o.interval, o.minimum_value, o.maximum_value)
                                    : horizontal_instrument(r, s, o.interval, o.minimum_value, o.maximum_value);
    // Ticks run across the travel: from the base line, measured over the cross size.
    const PixRect area = vertical ? vertical_scale_area(r, o.text_zoom) : r;
    const int base = li.cross_base;
    const int cross = vertical ? li.cross_size : r.h;
    // One tick at coordinate t along the travel, from a to b across it.
    auto tick = [vertical](ScalePen& pen, int t, int a, int b) {
        // t runs along the travel, so it is y on a vertical scale and x on a horizontal one, while
        // a and b are the ends across it.
        if (vertical)
            pen.line(a, t, b, t);
        else
            pen.line(t, a, t, b);
    };

    const wxFont& font = fonts_.font(settings_, o.text_zoom);
    dc.SetFont(font);
    ScalePen pen(pen_, dc);
    pen.use(text, s.line_width);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(text);

    const bool scale = part_ != InstrumentPart::Pointer;
    if (scale && (s.flags & ScaleFlags::kLine)) {
        // Fractions count back from the base line: base 100, fraction 0.25 and cross size 40 give
        // 100 - 10 = 90.
        const int at = measured_back(base, s.line_position, cross);
        if (vertical)
            pen.line(at, area.y, at, static_cast<double>(area.y) + area.h);
        else
            pen.line(r.x, at, static_cast<double>(r.x) + r.w, at);
    }

    const std::int32_t pattern = tick_pattern(tick_patterns_, o.scale_form);
    // With 20 steps the period is 10, so steps 0, 10 and 20 are long, and a pattern with only bit
    // 5 adds short ticks at 5 and 15. With 5 steps the period is 1 and each step is long.
    const auto ticks = tick_sequence(o.steps, pattern, linear_tick_period(o.steps));
    const std::optional<NumberFormat> format = label_format(field_text(o.number_format));
    const int long_a = measured_back(base, s.long_tick_start, cross);
    const int long_b = measured_back(base, s.long_tick_end, cross);
    const int short_a = measured_back(base, s.short_tick_start, cross);
    const int short_b = measured_back(base, s.short_tick_end, cross);
    const int label_at = measured_back(base, s.text_position, cross);
    const int length = vertical ? area.h : r.w;
    // An empty sequence covers step counts below 1, so testing it first also prevents a division
    // by zero. A length of 200 with 50 steps gives 4 pixels and is batched; 100 steps give 2
    // pixels and are drawn singly.
    pen.batch(!ticks.empty() && std::abs(static_cast<double>(length) / o.steps) >= ScalePen::kBatchSpacing);
    for (std::size_t n = 0; scale && n < ticks.size(); ++n) {
        const auto i = static_cast<std::int32_t>(n);
        // The vertical scale runs upward, against the growing y: with area.h 200 and 10 steps,
        // step 3 lies 60 pixels above the origin.
        const int t = vertical ? step_coordinate(li.travel.origin, area.h, -1, i, o.steps)
                               : step_coordinate(r.x, r.w, 1, i, o.steps);
        if (ticks[n] == Tick::Long) {
            // Long and short ticks share a batch as long as their widths clamp to the same pen.
            // Otherwise each change between them strokes the queue.
            pen.use(text, s.long_tick_width);
            if (s.flags & ScaleFlags::kLongTicks) tick(pen, t, long_a, long_b);
            if ((s.flags & ScaleFlags::kLabels) && format) {
                // The number is interpolated from the record's limits and not from the variable's
                // units: 0 to 50 in 10 steps labels step 3 with 15.
                const wxString label =
                    latin1_to_wx(format_number(*format, step_value(o.minimum_value, o.maximum_value, i, o.steps)));
                const PixPoint at = vertical ? scale_label_origin(dc, font, label, label_at, t, LabelAlign::RightCentre)
                                             : scale_label_origin(dc, font, label, t, label_at, LabelAlign::CentreBottom);
                draw_scale_label(dc, font, text, label, at.x, at.y);
            }
        } else if (ticks[n] == Tick::Short) {
            pen.use(text, s.short_tick_width);
            if (s.flags & ScaleFlags::kShortTicks) tick(pen, t, short_a, short_b);
        }
    }

    // Strokes the remaining ticks under their own pen and frame, and makes sure the pointer's
    // neighbouring lines are not put into one path.
    pen.batch(false);
    // Drawing only the scale neither reads nor writes the variable.
    if (part_ == InstrumentPart::Scale) return;
    const std::optional<std::int32_t> value = read_variable(o.data_index);
    pen.use(text, li.pointer_width);
    // Without a pointer flag or a readable variable the drag below is skipped too, so such an
    // instrument cannot change its variable.
    if (!(s.flags & ScaleFlags::kPointer) || !value) return;

    const std::int32_t interval = li.travel.interval;
    // A scale from 20 to 120 over 100 units starts at 20, so the value 45 gives position 25. A
    // value of 300 is held at 100 and leaves the pointer at the end of the scale.
    const std::int64_t pos = travel_position(*value, li.start, interval);
    // Taken from the value read above, before a drag writes a new one, so this paint still shows
    // the old position.
    const int p = li.travel.at(pos);
    const bool active = (o.mode & ObjectModeBits::kActivateObj) != 0;
    const DragState state = drag_state();
    bool dragged = false;
    if (drag_applies(vertical ? instrument_vertical_drag(r) : instrument_horizontal_drag(r), state, active)) {
        // A travel without pixels yields no units. Nothing is written then, and the pointer counts
        // as not dragged.
        if (const auto t = li.travel.units_to(vertical ? state.mouse_y : state.mouse_x)) {
            write_variable(o.data_index, drag_value(li.start, interval, *t));
            dragged = true;
        }
    }
    // Tested after the drag, so an instrument with this bit set draws no line pointer here but can
    // still be dragged.
    if (o.mode & ObjectModeBits::kZeigerImage) return;
    draw_segments(pen, linear_pointer(li.pointer, p, active && !dragged, vertical));
}

namespace {

// The frame centred on the pivot, turned clockwise by the degrees (the degree factor 0.01745).
wxAffineMatrix2D pivot_frame(int cx, int cy, double degrees) {
    // The later call acts first on a point: it is turned about the origin and then moved to the
    // pivot. In the other order the pivot itself would swing round the corner of the drawing.
    wxAffineMatrix2D m;
    m.Translate(sane_coordinate(cx), sane_coordinate(cy));
    m.Rotate(static_cast<wxDouble>(deg_to_rad(static_cast<float>(degrees))));
    return m;
}

// The face in one colour, exactly what the shape covers.
void fill_face(wxDC& dc, const RoundFace& face, int rho, const wxColour& colour) {
    // Works in the frame in force, which must be centred on the pivot. It replaces pen and brush
    // directly, so a ScalePen in use needs forget() beforehand. The transparent pen keeps an
    // outline from widening the face.
    const int r = sane_coordinate(rho);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    const ArcSweep sweep = arc_sweep(face.pie_start, face.pie_end);
    if (r > 0) dc.DrawEllipticArc(-r, -r, 2 * r, 2 * r, sweep.start, sweep.end);
    if (face.rect.w > 0 && face.rect.h > 0) dc.DrawRectangle(to_wx(face.rect));
}

}  // namespace

// Works in a frame with the pivot at (0, 0) and straight up at negative y. Faces come first, then
// the scale line, ticks and labels, then the drag, the pivot disc and the pointer, each over what
// came before. The frame is reset at the end, so a new early return after it is set must reset it
// too.
void Obj::draw_instrument_round(ObjectRecord o, wxDC& dc) {
    const PixRect r{o.x, o.y, o.width, o.height};
    const ScaleDefinition s = scale_for(o.scale_index);
    const wxColour text = colour_from_word(o.text_colour);
    const wxColour fill = colour_from_word(o.fill_colour);
    const std::int32_t W = o.angle;
    const RoundLayout l = round_layout(r, W, s);
    // A scale without a radius (a tiny or damaged object) has nothing to show and nothing to drag.
    if (l.radius < 1) return;
    const int R = l.radius;
    const float Rf = static_cast<float>(R);
    const DragState state = drag_state();
    const std::uint32_t mode = o.mode;

    const wxFont& font = fonts_.font(settings_, o.text_zoom);
    dc.SetFont(font);
    const wxAffineMatrix2D pivot = pivot_frame(l.cx, l.cy, s.rotation);
    ScalePen pen(pen_, dc);
    pen.frame(pivot);

    const bool scale = part_ != InstrumentPart::Pointer;
    // The lower limit of the face, one pointer width beyond the tail: start -0.25, width 0.125 and
    // radius 100 give trunc(-37.5) = -37.
    const int b = trunc_to_int((s.pointer_start - s.pointer_width) * Rf);
    if (scale && !(mode & ObjectModeBits::kZeigerOnly)) {
        // Reaches the pointer's tip plus half its width plus one pixel: end 0.75, width 0.125 and
        // radius 100 give 81 + 1 = 82. The sum is made in 64 bits so that adding 1 cannot
        // overflow.
        const int rho = clamp_to_int(std::int64_t{trunc_to_int((s.pointer_width * 0.5f + s.pointer_end) * Rf)} + 1);
        pen.forget();
        fill_face(dc, round_face(rho, b, W, l.half), rho, fill);
    }

    // With kZeigerOnly set, the scale is drawn in a full paint and skipped in those from the run
    // cycle, where the pixels already there are left alone.
    if (scale && !(state.incremental && (mode & ObjectModeBits::kZeigerOnly))) {
        if (mode & ObjectModeBits::kFillForm) {
            pen.forget();
            fill_face(dc, round_face(R, b, W, l.half), R, fill);
        }
        if (s.flags & ScaleFlags::kLine) {
            pen.use(text, s.line_width);
            // DrawEllipticArc fills its sector with the current brush, so a transparent one is
            // needed to get just the curved line over the face.
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            const int rb = sane_coordinate(trunc_to_int(s.line_position * Rf));
            // The toolkit counts degrees counter-clockwise from three o'clock, so the arc is
            // centred on 90, straight up: W = 270 runs from -45 to 225.
            const ArcSweep sweep = arc_sweep(90.0 - W / 2, 90.0 + W / 2);
            pen.flush();
            if (rb > 0) dc.DrawEllipticArc(-rb, -rb, 2 * rb, 2 * rb, sweep.start, sweep.end);
        }

        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(text);
        const int rla = trunc_to_int(Rf * s.long_tick_start), rlb = trunc_to_int(Rf * s.long_tick_end);
        const int rsa = trunc_to_int(Rf * s.short_tick_start), rsb = trunc_to_int(Rf * s.short_tick_end);
        const int rl = trunc_to_int(Rf * s.text_position);
        // The period stays 10 even for few steps, so a round scale with fewer than 10 steps has
        // its single long tick at step 0.
        const auto ticks = tick_sequence(o.steps, tick_pattern(tick_patterns_, o.scale_form), 10);
        const std::optional<NumberFormat> format = label_format(field_text(o.number_format));
        const double step_degrees = o.steps != 0 ? static_cast<double>(W) / o.steps : 0.0;
        // A tick is the line (0, -ra)-(0, -rb) of the frame turned by its angle; its ends are turned
        // here, so that the ticks of one pen are stroked in the pivot's frame together.
        auto tick = [&pen](double degrees, int ra, int rb) {
            // Degrees run clockwise from straight up: 0 puts the tick above the pivot and 90 puts
            // it to the right.
            const double rad = deg_to_rad(static_cast<float>(degrees));
            const double sn = std::sin(rad), cs = std::cos(rad);
            pen.line(sn * ra, -cs * ra, sn * rb, -cs * rb);
        };
        // Ticks come closest where they are nearest the pivot.
        const bool through_pivot = (rla > 0) != (rlb > 0) || (rsa > 0) != (rsb > 0) || rla == 0 || rsa == 0;
        // Ticks that touch or cross the pivot meet there, so their closest distance is taken as 0
        // and they are never batched.
        const double nearest = through_pivot ? 0.0 : std::min({std::abs(rla), std::abs(rlb), std::abs(rsa), std::abs(rsb)});
        // Compares the arc between neighbouring ticks at that radius: 60 pixels and 9 degrees give
        // about 9.4 and are batched, while 1 degree gives about 1 and is not.
        pen.batch(nearest * std::abs(deg_to_rad(static_cast<float>(step_degrees))) >= ScalePen::kBatchSpacing);
        for (std::size_t n = 0; n < ticks.size(); ++n) {
            const auto i = static_cast<std::int32_t>(n);
            // The sweep is centred on straight up: W = 270 with 30 steps starts at -135 and places
            // step 10 at -45.
            const double tick_degrees = -0.5 * W + i * step_degrees;
            if (ticks[n] == Tick::Long) {
                pen.use(text, s.long_tick_width);
                if (s.flags & ScaleFlags::kLongTicks) tick(tick_degrees, rla, rlb);
                // On a full circle the first and last steps fall on the same spot and their labels
                // would overlap, which these bits can prevent. The last step carries a label only
                // if it is a long tick, that is, when steps is a multiple of 10.
                const bool hidden = (i == 0 && (s.flags & ScaleFlags::kHideFirstLabel)) ||
                                    (i == o.steps && (s.flags & ScaleFlags::kHideLastLabel));
                if ((s.flags & ScaleFlags::kLabels) && !hidden && format) {
                    const wxString label =
                        latin1_to_wx(format_number(*format, step_value(o.minimum_value, o.maximum_value, i, o.steps)));
                    const wxSize extent = labels_.extent(dc, font, label);
                    label_width_ = extent.GetWidth();
                    label_height_ = extent.GetHeight();
                    wxAffineMatrix2D frame = pivot_frame(l.cx, l.cy, s.rotation + tick_degrees);
                    if (object_kind(o.kind).kind == ObjectKind::InstrumentRound1) {
                        pen.frame(frame);
                        // The text turns with its tick and its bottom edge rests on radius rl: rl
                        // 80 and height 12 put the top at -92.
                        draw_scale_label(dc, font, text, label, -(label_width_ / 2),
                                         sane_coordinate(-(std::int64_t{rl} + label_height_)));
                    } else {
                        // Upright: the turn of the tick and of the scale is taken back.
                        frame.Translate(0, sane_coordinate(-10 - std::int64_t{rl}));
                        // Turning back after the move leaves the label's centre where it is, 10
                        // pixels beyond rl, and only sets the text upright.
                        frame.Rotate(static_cast<wxDouble>(deg_to_rad(static_cast<float>(-tick_degrees - s.rotation))));
                        pen.frame(frame);
                        draw_scale_label(dc, font, text, label, -(label_width_ / 2), -(label_height_ / 2));
                    }
                    // The tick ends are computed for the pivot's frame, so it must be back in
                    // force before the next one is drawn or queued.
                    pen.frame(pivot);
                }
            } else if (ticks[n] == Tick::Short) {
                pen.use(text, s.short_tick_width);
                if (s.flags & ScaleFlags::kShortTicks) tick(tick_degrees, rsa, rsb);
            }
        }
    }

    pen.batch(false);
    const std::optional<std::int32_t> value = read_variable(o.data_index);
    // At least 1, because the interval divides when the pointer's angle is worked out.
    const std::int32_t interval = std::max<std::int32_t>(o.interval, 1);
    const std::int32_t start = scale_start_value(interval, o.minimum_value, o.maximum_value);
    // Only the press has to lie inside the rectangle; the mouse may leave it during the drag. The
    // pointer flag is not asked here, unlike in the linear instruments.
    if (part_ != InstrumentPart::Scale && value && (mode & ObjectModeBits::kActivateObj) && state.held &&
        rect_contains(r, state.press_x, state.press_y)) {
        // Too far past the end of the scale there is no value and the variable keeps its old one.
        // The pointer below still uses the value read before the write.
        if (const auto v = round_drag_value(l.cx, l.cy, state.mouse_x, state.mouse_y, s.rotation, W, start, interval))
            write_variable(o.data_index, *v);
    }

    pen.frame(pivot);
    if (scale && (s.flags & ScaleFlags::kPivot)) {
        // Brush and pen are set directly next, so the pointer's use() must select its pen afresh.
        pen.forget();
        dc.SetBrush(wxBrush(text.ChangeLightness(50)));
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawCircle(0, 0, std::max(0, sane_coordinate(trunc_to_int(Rf * s.pivot_radius))));
    }
    if (part_ != InstrumentPart::Scale && value && (s.flags & ScaleFlags::kPointer) &&
        !(mode & ObjectModeBits::kZeigerImage)) {
        const std::int64_t pos = travel_position(*value, start, interval);
        // The frame carries the whole turn, so the pointer is a plain upright line in it. With W =
        // 270, position 25 of 100 gives 67.5 - 135 = -67.5 degrees, plus the scale's rotation.
        pen.frame(pivot_frame(l.cx, l.cy, round_pointer_degrees(s.rotation, W, pos, interval)));
        const int r0 = trunc_to_int(Rf * s.pointer_start), r1 = trunc_to_int(Rf * s.pointer_end);
        pen.use(dark_shade(fill), Rf * s.pointer_width);
        pen.line(0, -static_cast<double>(r0), 0, -static_cast<double>(r1));
        // A second stroke a fifth as wide runs along the middle of the dark one: a width of 12
        // gets a core of 2. It has to come second or it would be covered.
        pen.use(text, Rf * s.pointer_width / 5);
        pen.line(0, -static_cast<double>(r0), 0, -static_cast<double>(r1));
    }
    // Lines still queued must be stroked before the reset, or the destructor would draw them in
    // the wrong frame.
    pen.flush();
    dc.ResetTransformMatrix();
}

namespace {

// The box of the points grown by margin on every side; nothing when it leaves the coordinates.
std::optional<PixRect> grown_box(std::initializer_list<std::pair<double, double>> points, double margin) {
    // The inverted start values let the first point set all four edges, so the list must hold at
    // least one point.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& [x, y] : points) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    x0 = std::floor(x0 - margin);
    y0 = std::floor(y0 - margin);
    x1 = std::ceil(x1 + margin);
    y1 = std::ceil(y1 + margin);
    constexpr double kLimit = 1.0e6;
    // Checked before the conversion to int, which is undefined for values out of range.
    if (!(x0 > -kLimit && y0 > -kLimit && x1 < kLimit && y1 < kLimit)) return std::nullopt;
    // Both edge pixels count, hence the 1: points at 10 and 20 with margin 1.5 span 8 to 22, a
    // width of 15.
    return PixRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0) + 1,
                   static_cast<int>(y1 - y0) + 1};
}

// An empty rectangle still pulls the result toward its corner, so pass only rectangles that cover
// something.
PixRect bounding_rect(PixRect a, PixRect b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// The far edges are added as doubles, so a huge position plus size cannot overflow an int.
std::optional<PixRect> grown_rect(PixRect r, double margin) {
    return grown_box({{r.x, r.y}, {static_cast<double>(r.x) + r.w, static_cast<double>(r.y) + r.h}}, margin);
}

// Pixels a stroke of this width reaches past its centre line: half the width (round caps past the
// ends too) and one for the pixel grid.
double stroke_margin(int width) { return width / 2.0 + 1.0; }

}  // namespace

// Tells which pixels the part that depends on the value can cover. An empty rectangle means the
// value draws nothing, and no result means the area cannot be given here. It repeats the geometry
// of the drawing methods above without drawing, so a change to a pointer's shape, width or
// position there must be made here as well.
std::optional<PixRect> Obj::value_part_reach(const ObjectRecord& object, std::optional<std::int32_t> value) {
    using K = ObjectKind;
    const K kind = object_kind(object.kind).kind;
    const ElementLook look = make_look({object.x, object.y, object.width, object.height}, object.fill_colour,
                                       object.text_colour, object.mode, kObjectCommonBits,
                                       frame_width_pixels(object.mode));
    // The drawing works from an adjusted copy of the record, so the area has to be computed from
    // the same copy and not from the stored rectangle.
    const ObjectRecord o = painter_copy(object, look.outer, look.inner);
    const PixRect r{o.x, o.y, o.width, o.height};
    const PixRect none{};
    const std::uint32_t mode = o.mode;
    const bool pointer_picture = (mode & ObjectModeBits::kZeigerImage) != 0;
    switch (kind) {
        case K::InstrumentHorizontal:
        case K::InstrumentVertical: {
            const bool vertical = kind == K::InstrumentVertical;
            const ScaleDefinition s = scale_for(o.scale_index);
            if (!(s.flags & ScaleFlags::kPointer) || !value || pointer_picture) return none;
            const LinearInstrument li =
                vertical ? vertical_instrument(r, o.text_zoom, s, o.interval, o.minimum_value, o.maximum_value)
                         : horizontal_instrument(r, s, o.interval, o.minimum_value, o.maximum_value);
            const int p = li.travel.at(travel_position(*value, li.start, li.travel.interval));
            // An active pointer is an outline unless dragged.
            const bool active = (mode & ObjectModeBits::kActivateObj) != 0;
            const bool held = document().left_button_held;
            // Left unset until the first segment, because joining with an empty rectangle at (0,
            // 0) would stretch the area to the corner.
            std::optional<PixRect> reach;
            for (const bool outline : {false, true}) {
                // An inactive pointer is filled and an active one is an outline. While the button
                // is held an active one may be either, so both shapes are joined.
                if (outline != active && !(active && held)) continue;
                for (const Segment& l : linear_pointer(li.pointer, p, outline, vertical)) {
                    const auto box = grown_box({{l.from.x, l.from.y}, {l.to.x, l.to.y}},
                                               stroke_margin(stroke_width(li.pointer_width)));
                    // One segment outside the coordinate limit makes the whole area unknown, since
                    // a partial box would leave pixels out.
                    if (!box) return std::nullopt;
                    reach = reach ? bounding_rect(*reach, *box) : *box;
                }
            }
            return reach.value_or(none);
        }
        case K::InstrumentRound1:
        case K::InstrumentRound2: {
            const ScaleDefinition s = scale_for(o.scale_index);
            const RoundLayout l = round_layout(r, o.angle, s);
            if (l.radius < 1 || !value || !(s.flags & ScaleFlags::kPointer) || pointer_picture) return none;
            const float Rf = static_cast<float>(l.radius);
            const std::int32_t interval = std::max<std::int32_t>(o.interval, 1);
            const std::int32_t start = scale_start_value(interval, o.minimum_value, o.maximum_value);
            const double degrees =
                round_pointer_degrees(s.rotation, o.angle, travel_position(*value, start, interval), interval);
            // The pointer is the line (0, -r0)-(0, -r1) in the frame on the pivot turned by its angle.
            const double rad = deg_to_rad(static_cast<float>(degrees));
            const double cx = sane_coordinate(l.cx), cy = sane_coordinate(l.cy);
            const double r0 = trunc_to_int(Rf * s.pointer_start), r1 = trunc_to_int(Rf * s.pointer_end);
            const double sn = std::sin(rad), cs = std::cos(rad);
            // The margin comes from the wider dark stroke, which also covers the narrow core on
            // the same line.
            return grown_box({{cx + sn * r0, cy - cs * r0}, {cx + sn * r1, cy - cs * r1}},
                             stroke_margin(stroke_width(Rf * s.pointer_width)));
        }
        case K::SliderHorizontal:
        case K::SliderVertical: {
            const bool vertical = kind == K::SliderVertical;
            // A picture pointer gives no result even when the rectangle is empty or the value is
            // missing, whereas the instruments above answer such a pointer with an empty
            // rectangle.
            if (r.w < 1 || r.h < 1 || !value || pointer_picture) return pointer_picture ? std::nullopt
                                                                                       : std::optional(none);
            // With a scale_index of 0 the knob is a thirtieth of the travel side, so a width of
            // 300 gives 10.
            const int k = o.scale_index == 0 ? (vertical ? r.h : r.w) / 30 : 0;
            const SliderLayout sl = slider_layout(r, o.scale_index, k, o.interval, vertical);
            if (!sl.drawn) return none;
            // For sliders and bars the record's angle field serves as the value at which the
            // travel starts.
            const std::int64_t pos = travel_position(*value, o.angle, sl.travel.interval);
            if (sl.form == 1) {
                // The knob is a circle round this centre, and its box is the square from -half to
                // +half on both axes.
                const double at = sane_coordinate(sl.travel.at(pos)), across = sane_coordinate(sl.knob_cross);
                const double half = std::max(0, sane_coordinate(sl.knob_radius));
                const double x = vertical ? across : at, y = vertical ? at : across;
                return grown_box({{x - half, y - half}, {x + half, y + half}}, stroke_margin(1));
            }
            // The knob's fill and its bevel lines, which run along its far edges.
            return grown_rect(slider_knob(sl, pos, vertical), stroke_margin(1));
        }
        case K::BarHorizontal:
        case K::BarVertical: {
            const bool vertical = kind == K::BarVertical;
            if (r.w < 1 || r.h < 1 || !value) return none;
            if (pointer_picture) return std::nullopt;
            // travel_position gets an interval of at least 1, so its range from 0 to the interval
            // is never inverted.
            const PixRect bar =
                bar_rect(r, o.scale_index, o.interval, travel_position(*value, o.angle, std::max(o.interval, 1)), vertical);
            if (bar.w <= 0 || bar.h <= 0) return none;
            return grown_rect(bar, stroke_margin(1));
        }
        // For other kinds no area is worked out, and the caller has to treat it as unknown and not
        // as empty.
        default:
            return std::nullopt;
    }
}

}  // namespace zov
