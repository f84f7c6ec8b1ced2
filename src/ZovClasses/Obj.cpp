/*
 * Draws instruments, sliders, bars, diagrams, scopes and graphic displays, and caches the pixels
 * of those whose look repeats. draw pins the object's variable, then puts back a kept copy of the
 * whole or of the scale where it can, and otherwise runs draw_part, which paints the background
 * and hands a corrected copy of the record to the painter for the object's kind. scale_name
 * decides whether an object may be cached and under what name; keep_whole decides whether the
 * finished picture may be kept as well. Variables come from the shared block, scales and mouse
 * state from the current document.
 */
#include "ZovClasses/Obj.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>

#include "ZovClasses/PaintConventions.h"
#include "ZovClasses/Pictures.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "sharedblock/SharedBlock.h"

namespace zov {

Obj::Obj(const RuntimeSettings& settings, DocumentSet& documents, SharedBlock* block)
    : settings_(settings), documents_(documents), block_(block) {}

// Looked up at each call, so a change of the current document takes effect at once. The current
// pointer must not be null.
AppData& Obj::document() const { return *documents_.current; }

std::optional<std::int32_t> Obj::read_variable(std::int32_t index) const {
    // While a draw is running, its own variable comes from the pin, even when the pinned value is
    // empty; other indices are read live. Otherwise a variable changing in the middle of a draw
    // could give a pointer that does not match the value the picture is filed under.
    if (pinned_.on && pinned_.index == index) return pinned_.value;
    if (block_ == nullptr || !valid_var(index)) return std::nullopt;
    return get_var(block_, index);
}

void Obj::write_variable(std::int32_t index, std::int32_t value) {
    // The pin is not updated: a draw that writes its own variable goes on reading the pinned value
    // until it ends.
    if (block_ == nullptr || !valid_var(index)) return;
    set_var(block_, index, value);
}

DragState Obj::drag_state() const {
    const AppData& d = document();
    return {d.mouse_x, d.mouse_y, d.press_x, d.press_y, d.left_button_held, d.draw_incrementally};
}

ScaleDefinition Obj::scale_for(std::int32_t scale_index) const {
    const AppData& d = document();
    const int i = scale_slot(scale_index);
    // Clamped so that a stored last index outside the table cannot let the access below run past
    // it. Slots beyond the last one in use give a default scale: with last 3, slot 5 does not read
    // the table.
    const int last = std::clamp(d.last_scale_index, 0, kMaxScaleIndex);
    if (i > last) return ScaleDefinition{};
    return d.scales[static_cast<std::size_t>(i)];
}

namespace {

// The silhouette is built at its placed size; larger than any screen is not built at all.
constexpr int kMaxSilhouetteSide = 16384;

bool ends_with_bmp(const wxString& path) { return path.EndsWith(".bmp") || path.EndsWith(".BMP"); }

// A background bitmap as stored: BMP by its name, XBM otherwise.
wxImage load_background_bitmap(const wxString& path) {
    // Silences wxWidgets' log messages until the function returns, so an unreadable file gives an
    // invalid image and no message.
    const wxLogNull quiet;
    wxImage picture;
    if (!picture.LoadFile(path, ends_with_bmp(path) ? wxBITMAP_TYPE_BMP : wxBITMAP_TYPE_XBM) || !picture.IsOk() ||
        picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return wxImage();
    return picture;
}

// Every pixel that is not white in the picture becomes the ink, white stays transparent. Scaled to
// its place by nearest neighbour, so that no other colour appears.
wxBitmap ink_silhouette(const wxImage& picture, const wxColour& ink, int dw, int dh) {
    const int bw = picture.GetWidth(), bh = picture.GetHeight();
    // A mask colour that is never the ink.
    const unsigned char mr = static_cast<unsigned char>(255 - ink.Red());
    // A channel c and 255 - c can never be equal, since 255 is odd: ink 128 gives mask 127. White
    // pixels therefore cannot merge with the ink, whatever its colour.
    const unsigned char mg = static_cast<unsigned char>(255 - ink.Green());
    const unsigned char mb = static_cast<unsigned char>(255 - ink.Blue());
    wxImage silhouette(bw, bh, false);
    const unsigned char* from = picture.GetData();
    unsigned char* to = silhouette.GetData();
    const std::size_t n = static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh);
    for (std::size_t i = 0; i < n; ++i, from += 3, to += 3) {
        const bool white = from[0] == 255 && from[1] == 255 && from[2] == 255;
        to[0] = white ? mr : ink.Red();
        to[1] = white ? mg : ink.Green();
        to[2] = white ? mb : ink.Blue();
    }
    silhouette.SetMaskColour(mr, mg, mb);
    // Blending between neighbours would create colours that are neither ink nor mask and would
    // show up as a fringe.
    if (dw != bw || dh != bh) silhouette.Rescale(dw, dh, wxIMAGE_QUALITY_NEAREST);
    return wxBitmap(silhouette);
}

}  // namespace

// The name is the raw bytes of the record, its scale and the font generation, so moving,
// recolouring or rescaling the object leads to a new name and old copies simply stop matching. An
// empty name tells draw not to cache.
std::string Obj::scale_name(const ObjectRecord& object, wxDC& dc, const wxRect& place) {
    using K = ObjectKind;
    constexpr std::uint32_t kOwnLook = ObjectModeBits::kBackgroundMask | ObjectModeBits::kZeigerImage |
                                       ObjectModeBits::kZeigerOnly | ObjectModeBits::kRoundCorner;
    const K kind = object_kind(object.kind).kind;
    // Diagrams, scopes and graphic displays are left out, so they are drawn in full each time.
    const bool kept = kind == K::InstrumentRound1 || kind == K::InstrumentRound2 || kind == K::InstrumentHorizontal ||
                      kind == K::InstrumentVertical || kind == K::SliderHorizontal || kind == K::SliderVertical ||
                      kind == K::BarHorizontal || kind == K::BarVertical;
    // The rectangle must be filled by the object itself, with none of the special looks. A held
    // mouse button also turns caching off, because the drag state is not part of the name.
    if (!kept || !(object.mode & ObjectModeBits::kFillObj) || (object.mode & kOwnLook) ||
        document().left_button_held || !PixelSnapshots::unshifted(dc, place))
        return {};
    fonts_.font(settings_, object.text_zoom);  // brings the fonts' generation up to date
    std::string name;
    auto add = [&name](const auto& value) { name.append(reinterpret_cast<const char*>(&value), sizeof value); };
    add(object);
    add(scale_for(object.scale_index));
    add(fonts_.generation());
    return name;
}

void Obj::draw(ObjectRecord object, wxDC& dc) { draw(object, dc, read_variable(object.data_index)); }

// For a cacheable object with an unchanged value, the first draw only notes the name, the second
// tests the scale and keeps the copies, and the third puts the whole back. If the value changes by
// the third, the scale is put back and only the pointer is painted.
void Obj::draw(ObjectRecord object, wxDC& dc, std::optional<std::int32_t> value) {
    prepare_dc(dc);
    // Read once for the whole draw.
    pinned_ = {true, object.data_index, value};
    struct Unpin {
        PinnedVariable& pin;
        ~Unpin() { pin.on = false; }
    } unpin{pinned_};
    // An instrument's face and scale come out the same until its record, its scale or the fonts change:
    // once they are shown to cover their rectangle whatever lies under it and nothing outside, the
    // pixels they leave are kept and put back, and only the pointer is drawn.
    const wxRect place = to_wx({object.x, object.y, object.width, object.height});
    const std::string name = scale_name(object, dc, place);
    if (name.empty()) {
        draw_part(object, dc, InstrumentPart::Whole);
        return;
    }
    // With the rest put back from a copy, the pointer (knob, bar) over it comes out the same for the
    // same value; where it stays inside the rectangle, the whole is kept and put back by value.
    std::string whole = name;
    // Tells a variable that cannot be read from one that holds 0; both add the same four bytes
    // below.
    whole += value ? '1' : '0';
    const std::int32_t shown = value.value_or(0);
    whole.append(reinterpret_cast<const char*>(&shown), sizeof shown);
    // The whole goes first because it needs no painting at all; the scale copy is the next
    // cheapest.
    if (wholes_.put(dc, whole, place)) return;
    if (scales_.put(dc, name, place)) {
        draw_part(object, dc, InstrumentPart::Pointer);
        keep_whole(dc, object, value, whole, place);
        return;
    }
    // Tried on the second draw of the same scale: a scale drawn only once is not worth the test.
    const bool again = scales_seen_.count(name) != 0;
    if (!again) {
        // The set is emptied when full, which only costs known scales one more plain draw before
        // they are tested again.
        if (scales_seen_.size() >= kMaxScalesSeen) scales_seen_.clear();
        scales_seen_.insert(name);
    }
    if (!again || scales_refused_.count(name) != 0) {
        draw_part(object, dc, InstrumentPart::Whole);
        return;
    }
    const wxSize size = dc.GetSize();
    // The scale alone is painted into a scratch context of the same size, so that the test does
    // not disturb the visible one.
    const bool independent = PixelSnapshots::independent(
        scratch_, size, place, [&](wxDC& scratch) { draw_part(object, scratch, InstrumentPart::Scale); });
    if (!independent) {
        // Remembering the refusal saves repeating the test at every draw. Clearing the full set
        // merely lets those scales be tested again.
        if (scales_refused_.size() >= kMaxScalesSeen) scales_refused_.clear();
        scales_refused_.insert(name);
        draw_part(object, dc, InstrumentPart::Whole);
        return;
    }
    // The copy has to be taken between scale and pointer; taken later, it would hold the pointer
    // at its present position and show it under every later one.
    draw_part(object, dc, InstrumentPart::Scale);
    scales_.take(dc, name, place);
    draw_part(object, dc, InstrumentPart::Pointer);
    keep_whole(dc, object, value, whole, place);
}

void Obj::keep_whole(wxDC& dc, const ObjectRecord& object, std::optional<std::int32_t> value, const std::string& name,
                     const wxRect& place) {
    // Without a known reach the pointer might paint outside the rectangle, and a copy of the
    // rectangle would lose those pixels, so nothing is kept.
    const std::optional<PixRect> reach = value_part_reach(object, value);
    if (!reach) return;
    // An empty reach paints nothing and counts as inside. The sums are 64-bit so that extreme
    // coordinates cannot overflow. In a place from x 10 to 110, a reach at x 90 with width 30 ends
    // at 120 and is refused.
    const bool inside = reach->w <= 0 || reach->h <= 0 ||
                        (reach->x >= place.x && reach->y >= place.y &&
                         std::int64_t{reach->x} + reach->w <= std::int64_t{place.x} + place.width &&
                         std::int64_t{reach->y} + reach->h <= std::int64_t{place.y} + place.height);
    if (inside) wholes_.take(dc, name, place);
}

// Gives the kind's painter its own rectangle, which depends on the frame width and on which frames
// are drawn. The scale's adjustments go in only for the horizontal and vertical instruments; other
// kinds pass 0. The caller's record is not changed.
ObjectRecord Obj::painter_copy(ObjectRecord object, bool outer, bool inner) const {
    correct_for_painter(object);
    int mx = 0, my = 0;
    const ObjectKind kind = object_kind(object.kind).kind;
    if (kind == ObjectKind::InstrumentHorizontal || kind == ObjectKind::InstrumentVertical) {
        const ScaleDefinition s = scale_for(object.scale_index);
        mx = s.horizontal_adjust;
        my = s.vertical_adjust;
    }
    const PixRect r = painter_rect(object.kind, {object.x, object.y, object.width, object.height},
                                   frame_width_pixels(object.mode), mx, my, outer, inner);
    object.x = r.x;
    object.y = r.y;
    object.width = r.w;
    object.height = r.h;
    return object;
}

void Obj::draw_part(ObjectRecord object, wxDC& dc, InstrumentPart part) {
    // Repeated here because the independence test in draw passes a scratch context, not the one
    // draw has prepared.
    prepare_dc(dc);
    // Holds the requested part while the kind's painter runs and goes back to Whole at the end.
    part_ = part;
    const std::uint32_t mode = object.mode;
    const ObjectKindInfo kind = object_kind(object.kind);

    frame_width_ = frame_width_pixels(mode);
    const int fw = frame_width_;
    const PixRect rect{object.x, object.y, object.width, object.height};
    const ElementLook look =
        make_look(rect, object.fill_colour, object.text_colour, mode, kObjectCommonBits, fw);
    const std::string_view picture_name = field_text(object.picture_file);

    // The pointer part leaves out fill, pictures, bevels and frames, which the scale part has
    // already painted or the kept copy has put back.
    if (kind.common_part && part != InstrumentPart::Pointer) {
        if (look.fill) draw_fill(dc, look);
        // With this bit set, the picture file is not used for the background: pattern, image and
        // bitmap are all skipped.
        const bool pointer_picture = (mode & ObjectModeBits::kZeigerImage) != 0;
        if (!pointer_picture && (mode & ObjectModeBits::kBackgroundMuster)) {
            if (const auto path = find_picture_file(picture_name)) tile_pattern(dc, load_colour_picture(*path), rect);
        }
        draw_bevels(dc, look);
        const int p = look.inner_inset();
        if (!pointer_picture) {
            if (mode & (ObjectModeBits::kBackgroundImage | ObjectModeBits::kBackgroundSpare)) {
                if (const auto path = find_picture_file(picture_name)) {
                    const wxBitmap picture = load_colour_picture(*path);
                    const PixRect clip = inner_frame_rect(rect, fw);
                    if (picture.IsOk() && clip.w > 0 && clip.h > 0) {
                        dc.SetPen(solid_pen(look.text));
                        // Must be created before the clipping region is set, so that restore can
                        // bring back the clip that was there; otherwise the frames below would be
                        // cut to this one.
                        const OuterClip outer(dc);
                        dc.SetClippingRegion(to_wx(clip));
                        zov::draw_picture(dc, picture, rect, text_zoom_value(object.text_zoom), fw, p, look.x_adjust,
                                          look.y_adjust);
                        outer.restore(dc);
                    }
                }
            }
            if (mode & ObjectModeBits::kBackgroundBitmap) {
                if (const auto path = find_picture_file(picture_name)) {
                    const wxImage picture = load_background_bitmap(*path);
                    // Placed at its own size: the zoom plays no part here.
                    const PixRect place = picture.IsOk() ? picture_rect(picture.GetWidth(), picture.GetHeight(), 10,
                                                                        fw, p, look.x_adjust, look.y_adjust, rect)
                                                         : PixRect{};
                    // Checked before the silhouette is made, because scaling allocates the full
                    // target size.
                    if (place.w > 0 && place.h > 0 && place.w <= kMaxSilhouetteSide && place.h <= kMaxSilhouetteSide) {
                        dc.SetPen(solid_pen(look.text));
                        dc.DrawBitmap(ink_silhouette(picture, look.text, place.w, place.h), sane_coordinate(place.x),
                                      sane_coordinate(place.y), true);
                    }
                }
            }
        }
        if (look.outer) draw_outer_frame(dc, look);
        if (look.inner) draw_inner_frame(dc, look);
    }

    // Only now, since fill, bevels and frames needed the full rectangle, and the correction needs
    // to know which frames the look has.
    object = painter_copy(object, look.outer, look.inner);

    switch (kind.kind) {
        case ObjectKind::InstrumentRound1: case ObjectKind::InstrumentRound2: draw_instrument_round(object, dc); break;
        case ObjectKind::InstrumentHorizontal: draw_instrument_horizontal(object, dc); break;
        case ObjectKind::InstrumentVertical: draw_instrument_vertical(object, dc); break;
        case ObjectKind::SliderHorizontal: draw_slider_horizontal(object, dc); break;
        case ObjectKind::SliderVertical: draw_slider_vertical(object, dc); break;
        case ObjectKind::DiagramRepeat:
            // For this kind the scale index selects the display mode: modes below 2 take the plain
            // painter, the others the clipped one.
            if (diagram_display_mode(object.scale_index) < 2) draw_diagram_repeat(object, dc);
            else draw_diagram_repeat_clipped(object, dc);
            break;
        case ObjectKind::DiagramScroll: draw_diagram_scroll(object, dc); break;
        case ObjectKind::LogicScope: draw_logic_scope(object, dc); break;
        case ObjectKind::OszilosScope: draw_oscilloscope(object, dc); break;
        case ObjectKind::BarHorizontal: draw_bar_horizontal(object, dc); break;
        case ObjectKind::BarVertical: draw_bar_vertical(object, dc); break;
        case ObjectKind::GraphikDisplay: draw_graphic_display(object, dc); break;
        default: break;
    }
    part_ = InstrumentPart::Whole;
}

void Obj::draw_selection(ObjectRecord object, wxDC& dc) {
    prepare_dc(dc);
    // The marks go around the stored rectangle, not the corrected one from painter_copy.
    draw_selection_marks(dc, {object.x, object.y, object.width, object.height}, *wxWHITE);
}

}  // namespace zov
