#include "ZovClasses/KeyPick.h"

#include <cmath>
#include <functional>
#include <optional>

#include <wx/affinematrix2d.h>
#include <wx/datetime.h>

#include "ZovClasses/PaintConventions.h"
#include "ZovClasses/Pictures.h"
#include "document/EditorSettings.h"
#include "document/Text.h"

namespace zov {

namespace {

constexpr int kShadowX = 8;
constexpr int kShadowY = 4;

// The Latin-1 text in UTF-8, every "\n" written as two characters a line break.
void label_text(std::string_view shown, std::string& to) {
    to.clear();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto c = static_cast<unsigned char>(shown[i]);
        if (c == '\\' && i + 1 < shown.size() && shown[i + 1] == 'n') {
            to += '\n';
            ++i;
        } else if (c < 0x80) {
            to += static_cast<char>(c);
        } else {
            to += static_cast<char>(0xC0 | (c >> 6));
            to += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

int label_alignment(bool x_adjust, bool y_adjust) {
    return (x_adjust ? wxALIGN_CENTER_HORIZONTAL : wxALIGN_LEFT) | (y_adjust ? wxALIGN_CENTER_VERTICAL : wxALIGN_TOP);
}

// The context's bounding box is set aside while one key is drawn, so that what the key reached can be
// read, and joined again afterwards.
class OwnBoundingBox {
public:
    explicit OwnBoundingBox(wxDC& dc)
        : dc_(dc), x0_(dc.MinX()), y0_(dc.MinY()), x1_(dc.MaxX()), y1_(dc.MaxY()) {
        dc.ResetBoundingBox();
    }
    ~OwnBoundingBox() {
        // A box of nothing but zeros is the context's word for none.
        if (x0_ == 0 && y0_ == 0 && x1_ == 0 && y1_ == 0) return;
        dc_.CalcBoundingBox(x0_, y0_);
        dc_.CalcBoundingBox(x1_, y1_);
    }
    OwnBoundingBox(const OwnBoundingBox&) = delete;
    OwnBoundingBox& operator=(const OwnBoundingBox&) = delete;

    // Nothing drawn since, or everything drawn since lies in rect.
    bool none() const { return dc_.MinX() == 0 && dc_.MinY() == 0 && dc_.MaxX() == 0 && dc_.MaxY() == 0; }
    bool inside(const wxRect& rect) const {
        return dc_.MinX() >= rect.GetLeft() && dc_.MinY() >= rect.GetTop() && dc_.MaxX() <= rect.GetRight() + 1 &&
               dc_.MaxY() <= rect.GetBottom() + 1;
    }

private:
    wxDC& dc_;
    wxCoord x0_, y0_, x1_, y1_;
};

}  // namespace

std::optional<std::string> format_current_time(std::string_view format) {
    const wxString text = wxDateTime::Now().Format(latin1_to_wx(usable_time_format(format)));
    if (auto bytes = wx_to_latin1(text)) return bytes;
    return user_text_to_ascii(text);
}

KeyPick::KeyPick(const RuntimeSettings& settings, SharedBlock* block)
    : settings_(settings), block_(block), segments_(kSevenSegmentMasks) {}

void KeyPick::draw(KeyRecord key, wxDC& dc, bool rotate, float angle, int x_offset, int y_offset) {
    std::string shown = substitute_key_text(field_text(key.text), key.mode, block_, format_current_time);
    paint(key, dc, rotate, angle, x_offset, y_offset, std::move(shown));
}

void KeyPick::draw_shown(KeyRecord key, wxDC& dc, std::string shown) {
    paint(key, dc, false, 0, 0, 0, std::move(shown));
}

void KeyPick::paint(KeyRecord& key, wxDC& dc, bool rotate, float angle, int x_offset, int y_offset,
                    std::string shown) {
    prepare_dc(dc);
    const std::uint32_t mode = key.mode;
    const PixRect place = sane_rect({key.x, key.y, key.width, key.height});
    key.x = place.x;
    key.y = place.y;
    key.width = place.w;
    key.height = place.h;
    x_offset = sane_coordinate(x_offset);
    y_offset = sane_coordinate(y_offset);
    if (!std::isfinite(angle)) angle = 0;

    if (rotate) {
        const int half_w = key.width / 2, half_h = key.height / 2;
        wxAffineMatrix2D m;
        m.Translate(key.x + half_w + x_offset, key.y + half_h + y_offset);
        dc.SetTransformMatrix(m);
        m.Rotate(deg_to_rad(angle));
        dc.SetTransformMatrix(m);
        key.x = -half_w - x_offset;
        key.y = -half_h - y_offset;
    }

    frame_width_ = frame_width_pixels(mode);
    const KeptLook& kept_look =
        look_of({key.x, key.y, key.width, key.height}, key.field_colour, key.text_colour, mode, frame_width_);
    const ElementLook& look = kept_look.look;
    // Fill and bevels inside the rectangle: their pixels can be kept.
    const bool kept = !rotate && kept_look.inside;

    // A key covered opaquely by its fill, all of whose other pixels are set inside its rectangle, comes
    // out the same from the same inputs whatever lay under it: its pixels are kept and put back.
    const bool whole = kept && whole_key_name(key, look, shown);
    const wxRect whole_place = to_wx(look.rect);
    // The image behind the context, read once for the kept pixels and the label: only pictures change
    // the clip in between.
    constexpr std::uint32_t kPictures = KeyModeBits::kPixmapIcon | KeyModeBits::kBitmapIcon | KeyModeBits::kImage;
    std::optional<PixelSnapshots::Image> image;
    if (kept && !(mode & kPictures)) image.emplace(dc);
    if (whole && keys_.put(dc, *image, whole_name_, whole_place)) return;
    std::optional<OwnBoundingBox> reach;
    if (whole) reach.emplace(dc);
    bool exact = true;  // every pixel drawn counts into the bounding box

    if (mode & KeyModeBits::kShadow) {
        const PixRect shadow{look.rect.x + kShadowX, look.rect.y + kShadowY, look.rect.w, look.rect.h};
        fill_shape(dc, shadow, look.dark, look.round, look.radius);
    }
    // Frames go with the background where no picture can cover them; the text is drawn over them then,
    // and they are drawn again only where the text reached them, which gives the pixels of frames drawn
    // after the text.
    const bool framed = draw_background(dc, image ? &*image : nullptr, look, kept,
                                        (look.outer || look.inner) && !(mode & kPictures), exact);
    const int inner = look.inner_inset();
    const int zoom = text_zoom_value(key.text_zoom);

    if (mode & (KeyModeBits::kPixmapIcon | KeyModeBits::kImage)) {
        if (const auto path = find_picture_file(shown))
            draw_picture(dc, load_colour_picture(*path), look.rect, zoom, frame_width_, inner, look.x_adjust,
                         look.y_adjust);
    }
    if (mode & KeyModeBits::kBitmapIcon) {
        if (const auto path = find_picture_file(shown))
            draw_picture(dc, load_monochrome_picture(*path, look.text), look.rect, zoom, frame_width_, inner,
                         look.x_adjust, look.y_adjust);
        else
            shown = "false";
    }

    bool frames_due = !framed;
    if (mode & KeyModeBits::kShowText) {
        // On a context that draws in whole pixels the label tells what it reached itself.
        const bool told = framed && image && !(mode & KeyModeBits::kDigitalNumber);
        std::optional<OwnBoundingBox> text_reach;
        if (framed && !told) text_reach.emplace(dc);
        TextLayouts::Reach label_reach;
        if (mode & KeyModeBits::kDigitalNumber) {
            set_field_text(key.text, shown);
            draw_segment_text(key, look.text, dc);
        } else {
            label_text(shown, label_);
            labels_.draw_label_utf8(dc, fonts_.font(settings_, key.text_zoom), look.text, label_, to_wx(look.rect),
                                    label_alignment(look.x_adjust, look.y_adjust), image ? &*image : nullptr,
                                    told ? &label_reach : nullptr);
        }
        if (told) {
            const wxRect hole = to_wx(frames_hole(look));
            if (!label_reach.known ||
                (label_reach.any && !(label_reach.x0 >= hole.GetLeft() && label_reach.y0 >= hole.GetTop() &&
                                      label_reach.x1 <= hole.GetRight() + 1 && label_reach.y1 <= hole.GetBottom() + 1)))
                frames_due = true;
        } else if (framed && !text_reach->none() && !text_reach->inside(to_wx(frames_hole(look)))) {
            frames_due = true;
        }
    }
    // Over a kept background the frames' pixels are the kept ones: they are put back.
    if (frames_due && !(framed && image && put_frames(dc, *image, look))) {
        if (look.outer) exact = draw_outer_frame(dc, look) && exact;
        if (look.inner) exact = draw_inner_frame(dc, look) && exact;
    }

    if (rotate) dc.ResetTransformMatrix();
    if (reach && exact && reach->inside(whole_place)) {
        const std::uint64_t seen = std::hash<std::string>{}(whole_name_);
        if (keys_seen_.count(seen) != 0) {
            keys_.take(dc, whole_name_, whole_place);
        } else {
            if (keys_seen_.size() >= kMaxKeysSeen) keys_seen_.clear();
            keys_seen_.insert(seen);
        }
    }
}

std::size_t KeyPick::LookKeyHash::operator()(const LookKey& k) const {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const std::uint64_t v : {std::uint64_t(std::uint32_t(k.rect.x)), std::uint64_t(std::uint32_t(k.rect.y)),
                                  std::uint64_t(std::uint32_t(k.rect.w)), std::uint64_t(std::uint32_t(k.rect.h)),
                                  std::uint64_t{k.field}, std::uint64_t{k.text}, std::uint64_t{k.mode},
                                  std::uint64_t(std::uint32_t(k.width))})
        h = (h ^ v) * 0x100000001B3ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

const KeyPick::KeptLook& KeyPick::look_of(PixRect rect, std::uint32_t field, std::uint32_t text, std::uint32_t mode,
                                          int width) {
    const LookKey key{rect, field, text, mode, width};
    if (const auto found = looks_.find(key); found != looks_.end()) return found->second;
    if (looks_.size() >= kMaxLooks) looks_.clear();
    KeptLook made;
    made.look = make_look(rect, field, text, mode, kKeyCommonBits, width);
    made.inside = fill_and_bevels_inside(made.look);
    return looks_.emplace(key, std::move(made)).first->second;
}

bool KeyPick::whole_key_name(const KeyRecord& key, const ElementLook& look, const std::string& shown) {
    constexpr std::uint32_t kOwnPixels =
        KeyModeBits::kShadow | KeyModeBits::kPixmapIcon | KeyModeBits::kBitmapIcon | KeyModeBits::kImage;
    if (key.mode & kOwnPixels) return false;
    fonts_.font(settings_, key.text_zoom);  // brings the fonts' generation up to date
    std::string& name = whole_name_;
    name.clear();
    auto add = [&name](const auto& value) { name.append(reinterpret_cast<const char*>(&value), sizeof value); };
    add(look.rect);
    add(key.field_colour);
    add(key.text_colour);
    add(key.mode);
    add(key.text_zoom);
    add(fonts_.generation());
    name += shown;
    return true;
}

bool KeyPick::put_frames(wxDC& dc, const PixelSnapshots::Image& image, const ElementLook& look) {
    wxRect parts[8];
    std::size_t n = 0;
    auto band = [&](PixRect r, int pen_width) {
        wxRect sides[4];
        if (!frame_band_sides(r, pen_width, sides)) return false;
        for (const wxRect& side : sides) parts[n++] = side;
        return true;
    };
    if (look.outer) {
        const FrameStroke s =
            outer_frame_stroke(look.rect, look.width, look.round, look.inner, look.raised || look.sunken);
        if (!band(s.rect, s.pen_width)) return false;
    }
    if (look.inner && !band(inner_frame_rect(look.rect, look.width), 1)) return false;
    const wxRect place = to_wx(look.rect);
    for (std::size_t i = 0; i < n; ++i)
        if (!parts[i].IsEmpty() && !place.Contains(parts[i])) return false;
    return backgrounds_.put_parts(dc, image, background_name_, place, parts, n);
}

bool KeyPick::draw_background(wxDC& dc, const PixelSnapshots::Image* image, const ElementLook& look, bool kept,
                              bool with_frames, bool& exact) {
    // Fill and bevels cover the key's rectangle and nothing else, and so do frames filled as the pixels
    // of their strokes: the pixels they leave are kept and put back the next time the same look is drawn
    // at the same place.
    if (kept) {
        std::string& name = background_name_;
        name.clear();
        auto add = [&name](const auto& value) { name.append(reinterpret_cast<const char*>(&value), sizeof value); };
        add(look.rect);
        add(static_cast<std::uint32_t>(look.field.GetRGB()));
        add(look.width);
        add(static_cast<std::uint8_t>((look.raised ? 1 : 0) | (look.sunken ? 2 : 0)));
        if (with_frames) {
            add(static_cast<std::uint8_t>((look.outer ? 1 : 0) | (look.inner ? 2 : 0)));
            add(static_cast<std::uint32_t>(look.frame_colour().GetRGB()));
        }
        const wxRect place = to_wx(look.rect);
        if (image ? backgrounds_.put(dc, *image, name, place) : backgrounds_.put(dc, name, place)) return with_frames;
        draw_fill(dc, look);
        draw_bevels(dc, look);
        bool frames_exact = true;
        if (with_frames && look.outer) frames_exact = draw_outer_frame(dc, look) && frames_exact;
        if (with_frames && look.inner) frames_exact = draw_inner_frame(dc, look) && frames_exact;
        if (frames_exact) backgrounds_.take(dc, name, place);
        exact = exact && frames_exact;
        return with_frames;
    }
    if (look.fill) draw_fill(dc, look);
    draw_bevels(dc, look);
    return false;
}

void KeyPick::draw_segment_text(KeyRecord key, const wxColour& colour, wxDC& dc) {
    prepare_dc(dc);
    const PixRect r = sane_rect({key.x, key.y, key.width, key.height});
    for (const PixRect& s :
         seven_segment_rects(field_text(key.text), r, text_zoom_value(key.text_zoom),
                             (key.mode & KeyModeBits::kTextXAdjust) != 0, (key.mode & KeyModeBits::kTextYAdjust) != 0,
                             segments_))
        if (s.w > 0 && s.h > 0) fill_shape(dc, s, colour);
}

void KeyPick::draw_selection(KeyRecord key, wxDC& dc) {
    prepare_dc(dc);
    draw_selection_marks(dc, {key.x, key.y, key.width, key.height}, *wxWHITE);
}

}  // namespace zov
