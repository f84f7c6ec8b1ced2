// Sliders (a knob on a track) and bars (a filled length), with their knob pictures; in a run an active
// slider or bar can be dragged, which writes its variable.
#include <algorithm>

#include "ZovClasses/Obj.h"
#include "ZovClasses/ObjPaint.h"
#include "ZovClasses/PaintConventions.h"
#include "ZovClasses/Pictures.h"
#include "document/Text.h"

namespace zov {

namespace {

// A knob picture's size: the file must exist and the toolkit must read it.
std::optional<wxSize> knob_picture_size(const ObjectRecord& o) {
    const auto path = find_picture_file(field_text(o.picture_file));
    if (!path) return std::nullopt;
    const wxBitmap picture = load_colour_picture(*path);
    if (!picture.IsOk()) return std::nullopt;
    return picture.GetSize();
}

// trunc(size * z / 10), the product rounded to a float first.
int zoomed(int size, std::uint32_t text_zoom) {
    // The product is taken in 64 bits so that a large size cannot overflow int before the
    // division. With a zoom value of 15, a size of 25 gives 375, then 37.5, and is cut to 37.
    return trunc_to_int(static_cast<float>(static_cast<std::int64_t>(size) * text_zoom_value(text_zoom)) / 10.0f);
}

// True when at least one of the bits is set, so an ORed mask asks for either bit, not for both.
bool has(std::uint32_t mode, std::uint32_t bits) { return (mode & bits) != 0; }

}  // namespace

// Falls back to 10 when no picture can be read. With kIconXAdjust the picture's own width is
// scaled by the zoom; without it the knob takes the object's width less a frame on both sides, so
// width 40 and frame 3 give 34. draw_slider_horizontal halves the result before it lays out the
// slider.
int Obj::knob_width(ObjectRecord o) {
    const auto size = knob_picture_size(o);
    if (!size) return 10;
    if (has(o.mode, ObjectModeBits::kIconXAdjust)) return zoomed(size->GetWidth(), o.text_zoom);
    return clamp_to_int(static_cast<std::int64_t>(o.width) - 2 * std::int64_t{frame_width_});
}

// Works like knob_width, but scales the picture's height under kIconYAdjust; draw_slider_vertical
// halves the result.
int Obj::knob_height(ObjectRecord o) {
    const auto size = knob_picture_size(o);
    if (!size) return 10;
    if (has(o.mode, ObjectModeBits::kIconYAdjust)) return zoomed(size->GetHeight(), o.text_zoom);
    // The width on purpose: a vertical slider's knob is as tall as half its width.
    return clamp_to_int(static_cast<std::int64_t>(o.width) - 2 * std::int64_t{frame_width_});
}

void Obj::draw_picture(ObjectRecord o, wxDC& dc, const wxColour& colour) {
    const auto path = find_picture_file(field_text(o.picture_file));
    if (!path) return;
    const wxBitmap picture = load_colour_picture(*path);
    if (!picture.IsOk()) return;
    dc.SetPen(solid_pen(colour));
    // The zov:: prefix is needed: inside the class the plain name finds this member, not the free
    // function.
    zov::draw_picture(dc, picture, {o.x, o.y, o.width, o.height}, text_zoom_value(o.text_zoom), frame_width_, 0,
                      has(o.mode, ObjectModeBits::kIconXAdjust), has(o.mode, ObjectModeBits::kIconYAdjust));
}

void Obj::draw_bitmap_icon(ObjectRecord o, wxDC& dc, const wxColour& colour) {
    const auto path = find_picture_file(field_text(o.picture_file));
    if (!path) return;
    const wxBitmap picture = load_monochrome_picture(*path, colour);
    if (!picture.IsOk()) return;
    dc.SetPen(solid_pen(colour));
    // One bit governs both directions, unlike in draw_picture, so kIconYAdjust has no effect on a
    // monochrome icon.
    const bool centred = has(o.mode, ObjectModeBits::kIconXAdjust);
    zov::draw_picture(dc, picture, {o.x, o.y, o.width, o.height}, text_zoom_value(o.text_zoom), frame_width_, 0,
                      centred, centred);
}

void Obj::draw_pattern(ObjectRecord o, wxDC& dc) {
    const auto path = find_picture_file(field_text(o.picture_file));
    if (!path) return;
    tile_pattern(dc, load_colour_picture(*path), {o.x, o.y, o.width, o.height});
}

namespace {

// The fill trio is for the track and the text trio for the knob, except that a pressed knob
// borrows from the fill trio.
struct SliderColours {
    wxColour fill, fill_light, fill_dark, text, text_light, text_dark;
};

SliderColours slider_colours(const ObjectRecord& o) {
    const wxColour f = colour_from_word(o.fill_colour), t = colour_from_word(o.text_colour);
    return {f, light_shade(f), dark_shade(f), t, light_shade(t), dark_shade(t)};
}

using objpaint::line;

}  // namespace

void Obj::draw_slider_horizontal(ObjectRecord o, wxDC& dc) {
    const PixRect r{o.x, o.y, o.width, o.height};
    if (r.w < 1 || r.h < 1) return;
    const std::uint32_t mode = o.mode;
    const bool picture_knob = has(mode, ObjectModeBits::kZeigerImage);
    // Worked out for form 0 only; the other forms pass 0, and no picture is loaded just to be
    // measured. Without a picture knob it is a thirtieth of the width: 300 gives 10, and a width
    // below 30 gives 0.
    const int k = o.scale_index == 0 ? (picture_knob ? knob_width(o) / 2 : r.w / 30) : 0;
    const SliderLayout s = slider_layout(r, o.scale_index, k, o.interval, false);
    if (!s.drawn) return;
    draw_slider(o, dc, s, slider_horizontal_drag(r), false);
}

void Obj::draw_slider_vertical(ObjectRecord o, wxDC& dc) {
    const PixRect r{o.x, o.y, o.width, o.height};
    if (r.w < 1 || r.h < 1) return;
    const std::uint32_t mode = o.mode;
    const bool picture_knob = has(mode, ObjectModeBits::kZeigerImage);
    // The same rule along the other axis, from the picture knob's height or the object's height.
    const int k = o.scale_index == 0 ? (picture_knob ? knob_height(o) / 2 : r.h / 30) : 0;
    const SliderLayout s = slider_layout(r, o.scale_index, k, o.interval, true);
    if (!s.drawn) return;
    draw_slider(o, dc, s, slider_vertical_drag(r), true);
}

// Shared by both directions. It paints the track, reads the variable, handles a drag and then
// paints the knob, in that order so that the knob lies over the track. part_ can split the work
// over separate calls: Pointer leaves out the track, and Scale stops before the variable is read.
// The caller must already have ruled out an empty rectangle and a layout that is not to be drawn.
void Obj::draw_slider(const ObjectRecord& o, wxDC& dc, const SliderLayout& s, const DragRule& rule, bool vertical) {
    const PixRect r{o.x, o.y, o.width, o.height};
    const std::uint32_t mode = o.mode;
    const SliderColours c = slider_colours(o);
    const bool round = has(mode, ObjectModeBits::kRoundCorner);
    const bool track_shown = !has(mode, ObjectModeBits::kZeigerOnly);
    const bool active = has(mode, ObjectModeBits::kActivateObj);
    const double radius = corner_radius(r.w, r.h);
    const bool track = part_ != InstrumentPart::Pointer;

    if (s.form == 0) {
        if (track && track_shown) {
            const std::int64_t g = s.groove;
            const PixRect t = s.track;
            if (!vertical) {
                // The far end is added in 64 bits, since x + w may exceed int; line() brings it
                // back into range.
                const std::int64_t xa = t.x, xe = static_cast<std::int64_t>(t.x) + t.w;
                // The fill goes first so that it does not cover the edges. Dark at the top and
                // left with light at the bottom and right makes the narrow groove look sunken.
                fill_shape(dc, {t.x, s.groove, t.w, 2}, c.fill, round, radius);
                dc.SetPen(solid_pen(c.fill_dark));
                line(dc, xa, g, xe, g);
                line(dc, xa, g, xa, g + 2);
                dc.SetPen(solid_pen(c.fill_light));
                line(dc, xa, g + 2, xe, g + 2);
                line(dc, xe, g, xe, g + 2);
            } else {
                const std::int64_t ya = t.y, ye = static_cast<std::int64_t>(t.y) + t.h;
                fill_shape(dc, {s.groove, t.y, 2, t.h}, c.fill, round, radius);
                dc.SetPen(solid_pen(c.fill_dark));
                line(dc, g, ya, g + 2, ya);
                line(dc, g, ya, g, ye);
                dc.SetPen(solid_pen(c.fill_light));
                line(dc, g, ye, g + 2, ye);
                line(dc, g + 2, ya, g + 2, ye);
            }
        }
    } else {
        // Every form other than 0 gets a rounded track in the dark shade; a track without extent
        // is skipped.
        if (track && track_shown && s.track.w > 0 && s.track.h > 0)
            fill_shape(dc, s.track, c.fill_dark, true, s.radius2);
    }
    if (part_ == InstrumentPart::Scale) return;

    // An object whose data index names no variable shows no knob and writes nothing.
    const std::optional<std::int32_t> value = read_variable(o.data_index);
    if (!value) return;
    // The position comes from the value read before any drag, so this painting still shows the old
    // place. A value written below can show only once the variable is read again.
    const std::int64_t pos = travel_position(*value, o.angle, s.travel.interval);
    const int at = s.travel.at(pos);
    const DragState state = drag_state();
    bool pressed = false;
    if (drag_applies(rule, state, active)) {
        // The travel may give no units for this mouse position; then nothing is written and the
        // knob is not shown as pressed.
        if (const auto t = s.travel.units_to(vertical ? state.mouse_y : state.mouse_x)) {
            write_variable(o.data_index, drag_value(o.angle, s.travel.interval, *t));
            pressed = true;
        }
    }

    // This knob is a circle, centred on the travel position along the track and on knob_cross
    // across it. While pressed, its outline is 4 pixels wide in the dark track shade.
    if (s.form == 1) {
        dc.SetBrush(wxBrush(c.text));
        dc.SetPen(pressed ? solid_pen(c.fill_dark, 4) : solid_pen(c.text));
        const int radius2 = std::max(0, sane_coordinate(s.knob_radius));
        if (!vertical) dc.DrawCircle(sane_coordinate(at), sane_coordinate(s.knob_cross), radius2);
        else dc.DrawCircle(sane_coordinate(s.knob_cross), sane_coordinate(at), radius2);
        return;
    }

    const PixRect K = slider_knob(s, pos, vertical);
    const bool picture_knob = has(mode, ObjectModeBits::kZeigerImage);
    // The body is left unfilled while pressed, and also for a picture knob on an active object. A
    // pressed round knob gets its fill from box() below.
    if (!pressed && (!active || !picture_knob)) fill_shape(dc, K, c.text, round, radius);
    dc.SetPen(solid_pen(c.text_light));
    if (picture_knob) {
        // The picture helpers take their rectangle from the record, so a copy carries the knob's
        // place and the caller's record stays as it was.
        ObjectRecord knob = o;
        knob.x = K.x;
        knob.y = K.y;
        knob.width = K.w;
        knob.height = K.h;
        // The two tests are independent: if both kinds of bit are set, the icon is painted over
        // the picture.
        if (has(mode, ObjectModeBits::kBackgroundImage | ObjectModeBits::kBackgroundSpare))
            draw_picture(knob, dc, c.text);
        if (has(mode, ObjectModeBits::kBackgroundBitmap)) draw_bitmap_icon(knob, dc, c.text);
    } else if (round) {
        // A pressed round knob shows the track colour inside its outline.
        dc.SetBrush(wxBrush(pressed ? c.fill : c.text));
        objpaint::box(dc, K, true, radius);
    } else if (!has(mode, ObjectModeBits::kZeigerOnly)) {
        const std::int64_t kx = K.x, ky = K.y, kw = K.w, kh = K.h;
        // Two light lines at the top and left and two dark ones at the bottom and right, the
        // second of each pair one pixel further in, make the knob look raised.
        line(dc, kx, ky, kx + kw, ky);
        line(dc, kx + 1, ky + 1, kx + kw - 1, ky + 1);
        line(dc, kx, ky, kx, ky + kh);
        line(dc, kx + 1, ky + 1, kx + 1, ky + kh - 1);
        dc.SetPen(solid_pen(c.text_dark));
        line(dc, kx, ky + kh, kx + kw, ky + kh);
        line(dc, kx + 1, ky + kh - 1, kx + kw - 1, ky + kh - 1);
        line(dc, kx + kw, ky, kx + kw, ky + kh);
        line(dc, kx + kw - 1, ky + 1, kx + kw - 1, ky + kh - 1);
    }
}

void Obj::draw_bar_horizontal(ObjectRecord o, wxDC& dc) { draw_bar(o, dc, false); }

void Obj::draw_bar_vertical(ObjectRecord o, wxDC& dc) { draw_bar(o, dc, true); }

// A bar has no track, so the Scale part paints nothing, and neither does a bar whose data index
// names no variable.
void Obj::draw_bar(const ObjectRecord& o, wxDC& dc, bool vertical) {
    const PixRect r{o.x, o.y, o.width, o.height};
    if (r.w < 1 || r.h < 1 || part_ == InstrumentPart::Scale) return;
    const std::optional<std::int32_t> value = read_variable(o.data_index);
    if (!value) return;
    const std::int32_t form = o.scale_index;
    const BarLayout layout = bar_layout(r, form, o.interval, vertical);
    const std::int64_t pos = travel_position(*value, o.angle, layout.travel.interval);
    const DragState state = drag_state();
    if (drag_applies(vertical ? bar_vertical_drag(r) : bar_horizontal_drag(r), state,
                     has(o.mode, ObjectModeBits::kActivateObj))) {
        if (const auto t = layout.travel.units_to(vertical ? state.mouse_y : state.mouse_x))
            write_variable(o.data_index, drag_value(o.angle, layout.travel.interval, *t));
    }
    // This uses the position from before the drag. The test for an empty bar comes after the drag
    // handling, so a bar of no length can still be pulled out.
    const PixRect bar = bar_rect(r, form, o.interval, pos, vertical);
    if (bar.w <= 0 || bar.h <= 0) return;
    // The radius comes from the whole object, not from the filled part, so it stays the same while
    // the bar grows. With kZeigerImage set, the bar is painted only if kBackgroundMuster asks for
    // a tiled pattern.
    if (!has(o.mode, ObjectModeBits::kZeigerImage)) {
        fill_shape(dc, bar, colour_from_word(o.text_colour), has(o.mode, ObjectModeBits::kRoundCorner),
                   corner_radius(r.w, r.h));
    } else if (has(o.mode, ObjectModeBits::kBackgroundMuster)) {
        ObjectRecord filled = o;
        filled.x = bar.x;
        filled.y = bar.y;
        filled.width = bar.w;
        filled.height = bar.h;
        draw_pattern(filled, dc);
    }
}

}  // namespace zov
