// Instruments: horizontal, vertical and round scales with ticks, labels, line, pivot and pointer; in
// a run the pointer of an active instrument can be dragged, which writes its variable.
#include <algorithm>

#include <wx/affinematrix2d.h>

#include "Obj.h"
#include "ObjPaint.h"
#include "PaintConventions.h"
#include "document/AppData.h"
#include "document/EditorSettings.h"
#include "document/Text.h"

namespace zov {

namespace {

// Widths from scale definitions are truncated; 0 (and below) is the thinnest pen the toolkit draws.
// Wider than any sensible line is held, so that a damaged definition cannot ask for a huge stroke.
int stroke_width(float w) { return std::clamp(trunc_to_int(w), 1, 512); }

void set_round_pen(wxPen& pen, const wxColour& colour, float width, wxDC& dc) {
    pen = wxPen(colour, stroke_width(width), wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_ROUND);
    dc.SetPen(pen);
}

void draw_segments(wxDC& dc, const std::vector<Segment>& lines) {
    for (const Segment& l : lines) objpaint::line(dc, l.from, l.to);
}

wxString label_text(const std::optional<NumberFormat>& format, double value) {
    return latin1_to_wx(format_number(*format, value));
}

}  // namespace

void Obj::draw_instrument_horizontal(ObjectRecord o, wxDC& dc) {
    const PixRect r{o.x, o.y, o.width, o.height};
    const ScaleDefinition s = scale_for(o.scale_index);
    const wxColour text = colour_from_word(o.text_colour);
    const LinearInstrument li = horizontal_instrument(r, s, o.interval, o.minimum_value, o.maximum_value);
    const int yb = li.cross_base;

    dc.SetFont(element_font(settings_, o.text_zoom));
    set_round_pen(pen_, text, s.line_width, dc);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(text);

    if (s.flags & ScaleFlags::kLine) {
        const int yl = measured_back(yb, s.line_position, r.h);
        objpaint::line(dc, r.x, yl, std::int64_t{r.x} + r.w, yl);
    }

    const std::int32_t pattern = tick_pattern(tick_patterns_, o.scale_form);
    const auto ticks = tick_sequence(o.steps, pattern, linear_tick_period(o.steps));
    const std::optional<NumberFormat> format = label_format(field_text(o.number_format));
    const int long_a = measured_back(yb, s.long_tick_start, r.h), long_b = measured_back(yb, s.long_tick_end, r.h);
    const int short_a = measured_back(yb, s.short_tick_start, r.h);
    const int short_b = measured_back(yb, s.short_tick_end, r.h);
    const int yl = measured_back(yb, s.text_position, r.h);
    for (std::size_t n = 0; n < ticks.size(); ++n) {
        const auto i = static_cast<std::int32_t>(n);
        const int xi = step_coordinate(r.x, r.w, 1, i, o.steps);
        if (ticks[n] == Tick::Long) {
            set_round_pen(pen_, text, s.long_tick_width, dc);
            if (s.flags & ScaleFlags::kLongTicks) objpaint::line(dc, xi, long_a, xi, long_b);
            if ((s.flags & ScaleFlags::kLabels) && format)
                dc.DrawLabel(label_text(format, step_value(o.minimum_value, o.maximum_value, i, o.steps)),
                             to_wx({xi, yl, 3, 3}), wxALIGN_CENTRE_HORIZONTAL | wxALIGN_BOTTOM);
        } else if (ticks[n] == Tick::Short) {
            set_round_pen(pen_, text, s.short_tick_width, dc);
            if (s.flags & ScaleFlags::kShortTicks) objpaint::line(dc, xi, short_a, xi, short_b);
        }
    }

    const std::optional<std::int32_t> value = read_variable(o.data_index);
    set_round_pen(pen_, text, li.pointer_width, dc);
    if (!(s.flags & ScaleFlags::kPointer) || !value) return;

    const std::int32_t interval = li.travel.interval;
    const std::int64_t pos = travel_position(*value, li.start, interval);
    const int xp = li.travel.at(pos);
    const bool active = (o.mode & ObjectModeBits::kActivateObj) != 0;
    const DragState state = drag_state();
    bool dragged = false;
    if (drag_applies(instrument_horizontal_drag(r), state, active)) {
        if (const auto t = li.travel.units_to(state.mouse_x)) {
            write_variable(o.data_index, drag_value(li.start, interval, *t));
            dragged = true;
        }
    }
    if (o.mode & ObjectModeBits::kZeigerImage) return;
    draw_segments(dc, linear_pointer(li.pointer, xp, active && !dragged, false));
}

void Obj::draw_instrument_vertical(ObjectRecord o, wxDC& dc) {
    const PixRect r{o.x, o.y, o.width, o.height};
    const ScaleDefinition s = scale_for(o.scale_index);
    const wxColour text = colour_from_word(o.text_colour);
    const LinearInstrument li =
        vertical_instrument(r, o.text_zoom, s, o.interval, o.minimum_value, o.maximum_value);
    const PixRect area = vertical_scale_area(r, o.text_zoom);
    const int xr = li.cross_base, size = li.cross_size;

    dc.SetFont(element_font(settings_, o.text_zoom));
    set_round_pen(pen_, text, s.line_width, dc);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(text);

    if (s.flags & ScaleFlags::kLine) {
        const int xl = measured_back(xr, s.line_position, size);
        objpaint::line(dc, xl, area.y, xl, std::int64_t{area.y} + area.h);
    }

    const std::int32_t pattern = tick_pattern(tick_patterns_, o.scale_form);
    const auto ticks = tick_sequence(o.steps, pattern, linear_tick_period(o.steps));
    const std::optional<NumberFormat> format = label_format(field_text(o.number_format));
    const int long_a = measured_back(xr, s.long_tick_start, size), long_b = measured_back(xr, s.long_tick_end, size);
    const int short_a = measured_back(xr, s.short_tick_start, size);
    const int short_b = measured_back(xr, s.short_tick_end, size);
    const int xl = measured_back(xr, s.text_position, size);
    for (std::size_t n = 0; n < ticks.size(); ++n) {
        const auto i = static_cast<std::int32_t>(n);
        const int yi = step_coordinate(li.travel.origin, area.h, -1, i, o.steps);
        if (ticks[n] == Tick::Long) {
            set_round_pen(pen_, text, s.long_tick_width, dc);
            if (s.flags & ScaleFlags::kLongTicks) objpaint::line(dc, long_a, yi, long_b, yi);
            if ((s.flags & ScaleFlags::kLabels) && format)
                dc.DrawLabel(label_text(format, step_value(o.minimum_value, o.maximum_value, i, o.steps)),
                             to_wx({xl, yi, 3, 3}), wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
        } else if (ticks[n] == Tick::Short) {
            set_round_pen(pen_, text, s.short_tick_width, dc);
            if (s.flags & ScaleFlags::kShortTicks) objpaint::line(dc, short_a, yi, short_b, yi);
        }
    }

    const std::optional<std::int32_t> value = read_variable(o.data_index);
    set_round_pen(pen_, text, li.pointer_width, dc);
    if (!(s.flags & ScaleFlags::kPointer) || !value) return;

    const std::int32_t interval = li.travel.interval;
    const std::int64_t pos = travel_position(*value, li.start, interval);
    const int yp = li.travel.at(pos);
    const bool active = (o.mode & ObjectModeBits::kActivateObj) != 0;
    const DragState state = drag_state();
    bool dragged = false;
    if (drag_applies(instrument_vertical_drag(r), state, active)) {
        if (const auto t = li.travel.units_to(state.mouse_y)) {
            write_variable(o.data_index, drag_value(li.start, interval, *t));
            dragged = true;
        }
    }
    if (o.mode & ObjectModeBits::kZeigerImage) return;
    draw_segments(dc, linear_pointer(li.pointer, yp, active && !dragged, true));
}

namespace {

// The frame centred on the pivot, turned clockwise by the degrees (the degree factor 0.01745).
wxAffineMatrix2D pivot_frame(int cx, int cy, double degrees) {
    wxAffineMatrix2D m;
    m.Translate(sane_coordinate(cx), sane_coordinate(cy));
    m.Rotate(static_cast<wxDouble>(deg_to_rad(static_cast<float>(degrees))));
    return m;
}

// The face in one colour, exactly what the shape covers.
void fill_face(wxDC& dc, const RoundFace& face, int rho, const wxColour& colour) {
    const int r = sane_coordinate(rho);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    const ArcSweep sweep = arc_sweep(face.pie_start, face.pie_end);
    if (r > 0) dc.DrawEllipticArc(-r, -r, 2 * r, 2 * r, sweep.start, sweep.end);
    if (face.rect.w > 0 && face.rect.h > 0) dc.DrawRectangle(to_wx(face.rect));
}

}  // namespace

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

    dc.SetFont(element_font(settings_, o.text_zoom));
    dc.SetTransformMatrix(pivot_frame(l.cx, l.cy, s.rotation));

    const int b = trunc_to_int((s.pointer_start - s.pointer_width) * Rf);
    if (!(mode & ObjectModeBits::kZeigerOnly)) {
        const int rho = clamp_to_int(std::int64_t{trunc_to_int((s.pointer_width * 0.5f + s.pointer_end) * Rf)} + 1);
        fill_face(dc, round_face(rho, b, W, l.half), rho, fill);
    }

    if (!(state.incremental && (mode & ObjectModeBits::kZeigerOnly))) {
        if (mode & ObjectModeBits::kFillForm) {
            fill_face(dc, round_face(R, b, W, l.half), R, fill);
        }
        if (s.flags & ScaleFlags::kLine) {
            set_round_pen(pen_, text, s.line_width, dc);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            const int rb = sane_coordinate(trunc_to_int(s.line_position * Rf));
            const ArcSweep sweep = arc_sweep(90.0 - W / 2, 90.0 + W / 2);
            if (rb > 0) dc.DrawEllipticArc(-rb, -rb, 2 * rb, 2 * rb, sweep.start, sweep.end);
        }

        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(text);
        const int rla = trunc_to_int(Rf * s.long_tick_start), rlb = trunc_to_int(Rf * s.long_tick_end);
        const int rsa = trunc_to_int(Rf * s.short_tick_start), rsb = trunc_to_int(Rf * s.short_tick_end);
        const int rl = trunc_to_int(Rf * s.text_position);
        const auto ticks = tick_sequence(o.steps, tick_pattern(tick_patterns_, o.scale_form), 10);
        const std::optional<NumberFormat> format = label_format(field_text(o.number_format));
        const double step_degrees = o.steps != 0 ? static_cast<double>(W) / o.steps : 0.0;
        for (std::size_t n = 0; n < ticks.size(); ++n) {
            const auto i = static_cast<std::int32_t>(n);
            const double tick_degrees = -0.5 * W + i * step_degrees;
            const wxAffineMatrix2D tick_frame = pivot_frame(l.cx, l.cy, s.rotation + tick_degrees);
            dc.SetTransformMatrix(tick_frame);
            if (ticks[n] == Tick::Long) {
                set_round_pen(pen_, text, s.long_tick_width, dc);
                if (s.flags & ScaleFlags::kLongTicks) objpaint::line(dc, 0, -std::int64_t{rla}, 0, -std::int64_t{rlb});
                const bool hidden = (i == 0 && (s.flags & ScaleFlags::kHideFirstLabel)) ||
                                    (i == o.steps && (s.flags & ScaleFlags::kHideLastLabel));
                if ((s.flags & ScaleFlags::kLabels) && !hidden && format) {
                    const wxString label = label_text(format, step_value(o.minimum_value, o.maximum_value, i, o.steps));
                    dc.GetTextExtent(label, &label_width_, &label_height_);
                    if ((o.kind & 0xFF) == 1) {
                        dc.DrawText(label, -(label_width_ / 2), sane_coordinate(-(std::int64_t{rl} + label_height_)));
                    } else {
                        // Upright: the turn of the tick and of the scale is taken back.
                        wxAffineMatrix2D upright = tick_frame;
                        upright.Translate(0, sane_coordinate(-10 - std::int64_t{rl}));
                        upright.Rotate(static_cast<wxDouble>(
                            deg_to_rad(static_cast<float>(-tick_degrees - s.rotation))));
                        dc.SetTransformMatrix(upright);
                        dc.DrawText(label, -(label_width_ / 2), -(label_height_ / 2));
                        dc.SetTransformMatrix(tick_frame);
                    }
                }
            } else if (ticks[n] == Tick::Short) {
                set_round_pen(pen_, text, s.short_tick_width, dc);
                if (s.flags & ScaleFlags::kShortTicks) objpaint::line(dc, 0, -std::int64_t{rsa}, 0, -std::int64_t{rsb});
            }
        }
    }

    const std::optional<std::int32_t> value = read_variable(o.data_index);
    const std::int32_t interval = std::max<std::int32_t>(o.interval, 1);
    const std::int32_t start = scale_start_value(interval, o.minimum_value, o.maximum_value);
    if (value && (mode & ObjectModeBits::kActivateObj) && state.held &&
        rect_contains(r, state.press_x, state.press_y)) {
        if (const auto v = round_drag_value(l.cx, l.cy, state.mouse_x, state.mouse_y, s.rotation, W, start, interval))
            write_variable(o.data_index, *v);
    }

    dc.SetTransformMatrix(pivot_frame(l.cx, l.cy, s.rotation));
    if (s.flags & ScaleFlags::kPivot) {
        dc.SetBrush(wxBrush(text.ChangeLightness(50)));
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawCircle(0, 0, std::max(0, sane_coordinate(trunc_to_int(Rf * s.pivot_radius))));
    }
    if (value && (s.flags & ScaleFlags::kPointer) && !(mode & ObjectModeBits::kZeigerImage)) {
        const std::int64_t pos = travel_position(*value, start, interval);
        dc.SetTransformMatrix(pivot_frame(l.cx, l.cy, round_pointer_degrees(s.rotation, W, pos, interval)));
        const int r0 = trunc_to_int(Rf * s.pointer_start), r1 = trunc_to_int(Rf * s.pointer_end);
        set_round_pen(pen_, dark_shade(fill), Rf * s.pointer_width, dc);
        objpaint::line(dc, 0, -std::int64_t{r0}, 0, -std::int64_t{r1});
        set_round_pen(pen_, text, Rf * s.pointer_width / 5, dc);
        objpaint::line(dc, 0, -std::int64_t{r0}, 0, -std::int64_t{r1});
    }
    dc.ResetTransformMatrix();
}

}  // namespace zov
