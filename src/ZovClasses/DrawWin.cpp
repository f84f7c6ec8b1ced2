#include "ZovClasses/DrawWin.h"

#include "ZovClasses/PixelSnapshots.h"
#include "ZovClasses/ApplicationSize.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/display.h>

#include "ZovClasses/KeyPick.h"
#include "ZovClasses/KeyText.h"
#include "ZovClasses/NxWindow.h"
#include "ZovClasses/Obj.h"
#include "ZovClasses/PaintConventions.h"
#include "document/EditorSettings.h"
#include "document/ModeBits.h"
#include "document/Text.h"
#include "sharedblock/SharedBlock.h"

namespace zov {

namespace {

// What the buffer and the client area take of an application size: 1 at least, at most what the
// display shows (never more than the largest side of any display), so that a size from a file never
// asks for more memory than the screen; a larger application is drawn cut off.
wxSize buffer_extent(PixelSize display, int width, int height) {
    const int most_x = std::clamp(display.width, 1, DrawWin::kMaxBufferSide);
    const int most_y = std::clamp(display.height, 1, DrawWin::kMaxBufferSide);
    return {std::clamp(width, 1, most_x), std::clamp(height, 1, most_y)};
}
wxSize buffer_extent(wxSize display, int width, int height) {
    return buffer_extent(PixelSize{display.GetWidth(), display.GetHeight()}, width, height);
}

// How far a pen or a smoothed edge may reach past the points a drawing call names.
constexpr int kPenReach = 4;

// Keys with a shadow draw it this far right and down.
constexpr int kShadowReach = 8;

// Everything a key turned about its centre, moved by dx, dy, can cover: the circle through its farthest
// corner, shadow included.
wxRect turned_key_reach(const KeyRecord& key, int dx, int dy) {
    auto reach = [](std::int32_t side, int offset) {
        return std::abs(static_cast<double>(side)) / 2 + std::abs(static_cast<double>(offset)) + kShadowReach;
    };
    const double half_w = reach(key.width, dx), half_h = reach(key.height, dy);
    const double r = std::min(std::ceil(std::hypot(half_w, half_h)) + kPenReach, 1.0e6);
    const double cx = static_cast<double>(key.x) + key.width / 2 + dx;
    const double cy = static_cast<double>(key.y) + key.height / 2 + dy;
    auto coord = [](double v) { return static_cast<int>(std::clamp(v, -1.0e6, 1.0e6)); };
    return {wxPoint(coord(cx - r), coord(cy - r)), wxPoint(coord(cx + r), coord(cy + r))};
}

wxRect element_rect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    const PixRect r = sane_rect({x, y, w, h});
    return {r.x, r.y, r.w, r.h};
}

// What the drawing since the context's bounding box was reset reached, joined with the element's place,
// with the reach of pens and smoothed edges.
wxRect reach_of(const wxDC& dc, const wxRect& place) {
    // The DC gives no word on whether anything was drawn: a box of nothing but zeros counts as none.
    const bool painted = dc.MinX() != 0 || dc.MaxX() != 0 || dc.MinY() != 0 || dc.MaxY() != 0;
    wxRect r = painted ? place.Union(wxRect(wxPoint(dc.MinX(), dc.MinY()), wxPoint(dc.MaxX(), dc.MaxY()))) : place;
    r.Inflate(kPenReach);
    return r;
}

wxRect key_place(const KeyRecord& key) {
    wxRect place = element_rect(key.x, key.y, key.width, key.height);
    if (key.mode & KeyModeBits::kShadow) place.SetSize(place.GetSize() + wxSize(kShadowReach, kShadowReach));
    return place;
}

const DrawWinSetup& checked(const DrawWinSetup& setup) {
    if (!setup.documents || !setup.settings) throw std::invalid_argument("DrawWin needs documents and settings");
    return setup;
}

template <typename Record, std::size_t N>
const Record* record_at(const std::array<Record, N>& table, std::int32_t index, std::int32_t count, int max) {
    if (index < 1 || index > table_count(count, max)) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

}  // namespace

// Which elements of each table moved, by index.
struct MovedFlags {
    std::vector<bool> windows, objects, keys;
    MovedFlags(const std::vector<MovedElement>& moved, const DrawnScene& scene)
        : windows(static_cast<std::size_t>(scene.windows) + 1),
          objects(static_cast<std::size_t>(scene.objects) + 1),
          keys(static_cast<std::size_t>(scene.keys) + 1) {
        for (const MovedElement& m : moved) {
            std::vector<bool>& t = m.table == ElementTable::Window   ? windows
                                   : m.table == ElementTable::Object ? objects
                                                                     : keys;
            if (m.index >= 1 && static_cast<std::size_t>(m.index) < t.size()) t[static_cast<std::size_t>(m.index)] = true;
        }
    }
};

bool SystemClipboard::put_bitmap(const wxBitmap& bitmap) {
    if (!wxTheClipboard->Open()) return false;
    wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
    wxTheClipboard->Close();
    return true;
}

DrawWin::DrawWin(const DrawWinSetup& setup)
    : wxFrame(),
      documents_(*checked(setup).documents),
      settings_(*setup.settings),
      look_(setup.look),
      key_painter_(std::make_unique<KeyPick>(settings_, setup.block)),
      window_painter_(std::make_unique<NxWindow>(settings_, *documents_.A)),
      object_painter_(std::make_unique<Obj>(settings_, documents_, setup.block)),
      buffer_(buffer_extent(wxDisplay(0u).GetGeometry().GetSize(), setup.buffer_size.x, setup.buffer_size.y)),
      block_(setup.block) {
    // The toolkit never erases the background: the paint handler covers every pixel, so nothing flickers.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(nullptr, wxID_ANY, setup.title, wxDefaultPosition, wxSize(250, 150), setup.style, "frame");
    SetCursor(wxCursor(wxCURSOR_CROSS));
    Bind(wxEVT_PAINT, &DrawWin::on_paint, this);
    clear_buffer();
}

DrawWin::~DrawWin() = default;

// ---- single elements ----

void DrawWin::begin_pass() { ++passes_; }

void DrawWin::end_pass() {
    if (passes_ > 0 && --passes_ == 0) release_element_dc();
}

wxDC& DrawWin::element_dc() {
    if (!element_dc_) element_dc_ = std::make_unique<wxMemoryDC>(buffer_);
    return *element_dc_;
}

void DrawWin::release_element_dc() const { element_dc_.reset(); }

void DrawWin::element_start(wxDC& dc) { dc.ResetBoundingBox(); }

void DrawWin::element_done(wxDC& dc, const wxRect& place, const UnchangedElements::Inputs& inputs,
                           const wxRect& filled) {
    places_.forget();
    // The DC gives no word on whether anything was drawn: a box of nothing but zeros counts as none.
    const bool painted = dc.MinX() != 0 || dc.MaxX() != 0 || dc.MinY() != 0 || dc.MaxY() != 0;
    const wxRect reached(wxPoint(dc.MinX(), dc.MinY()), wxPoint(dc.MaxX(), dc.MaxY()));
    wxRect r = reach_of(dc, place);
    r.Intersect(wxRect(0, 0, buffer_.GetWidth(), buffer_.GetHeight()));
    if (!whole_drawn_) add_repaint_rect(drawn_, {r.x, r.y, r.width, r.height});
    // Drawn over itself it changes nothing only when all it touched is painted over opaquely first.
    const bool repeatable = painted && !inputs.empty() && filled.GetWidth() > 0 && filled.GetHeight() > 0 &&
                            reached.GetLeft() >= filled.GetLeft() && reached.GetTop() >= filled.GetTop() &&
                            reached.GetRight() <= filled.GetRight() + 1 && reached.GetBottom() <= filled.GetBottom() + 1;
    unchanged_.drawn(r, repeatable ? inputs : UnchangedElements::Inputs{});
    if (passes_ == 0) release_element_dc();
}

namespace {

template <typename T>
void append_bytes(std::string& to, const T& value) {
    to.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

void DrawWin::key_inputs(const KeyRecord& key, const std::string& shown, UnchangedElements::Inputs& to) const {
    constexpr std::uint32_t kOwnLook = KeyModeBits::kPixmapIcon | KeyModeBits::kBitmapIcon | KeyModeBits::kImage |
                                       KeyModeBits::kShadow | KeyModeBits::kRoundCorner;
    to.clear();
    if (!(key.mode & KeyModeBits::kFillPick) || (key.mode & kOwnLook)) return;
    append_bytes(to, key);
    to += shown;
}

UnchangedElements::Inputs DrawWin::object_inputs(const ObjectRecord& object, std::optional<std::int32_t> value) const {
    using K = ObjectKind;
    constexpr std::uint32_t kOwnLook = ObjectModeBits::kBackgroundMask | ObjectModeBits::kZeigerImage |
                                       ObjectModeBits::kZeigerOnly | ObjectModeBits::kRoundCorner;
    const auto kind = static_cast<K>(object.kind & 0xFF);
    const bool drawn_from_inputs = kind == K::InstrumentRound1 || kind == K::InstrumentRound2 ||
                                   kind == K::InstrumentHorizontal || kind == K::InstrumentVertical ||
                                   kind == K::SliderHorizontal || kind == K::SliderVertical ||
                                   kind == K::BarHorizontal || kind == K::BarVertical;
    const AppData& doc = current();
    if (!drawn_from_inputs || !(object.mode & ObjectModeBits::kFillObj) || (object.mode & kOwnLook) ||
        doc.left_button_held)
        return {};
    UnchangedElements::Inputs inputs;
    append_bytes(inputs, object);
    append_bytes(inputs, value.value_or(0));
    append_bytes(inputs, doc.last_scale_index);
    append_bytes(inputs, doc.scales[static_cast<std::size_t>(static_cast<std::uint32_t>(object.scale_index) & 0x3FF)]);
    append_bytes(inputs, doc.mouse_x);
    append_bytes(inputs, doc.mouse_y);
    append_bytes(inputs, doc.press_x);
    append_bytes(inputs, doc.press_y);
    return inputs;
}

void DrawWin::draw_window(const WindowRecord& window) {
    wxDC& dc = element_dc();
    element_start(dc);
    window_painter_->draw(window, dc);
    element_done(dc, element_rect(window.x, window.y, window.width, window.height));
}

void DrawWin::draw_object(const ObjectRecord& object) {
    // Read once: another process may write it meanwhile, and the inputs must name what is drawn.
    const std::optional<std::int32_t> value =
        block_ && valid_var(object.data_index) ? std::optional(get_var(block_, object.data_index)) : std::nullopt;
    const UnchangedElements::Inputs inputs = object_inputs(object, value);
    if (unchanged_.unchanged(inputs)) return;
    wxDC& dc = element_dc();
    element_start(dc);
    object_painter_->draw(object, dc, value);
    const wxRect place = element_rect(object.x, object.y, object.width, object.height);
    element_done(dc, place, inputs, place);
}

void DrawWin::draw_key(const KeyRecord& key, bool rotate, int angle, int dx, int dy) {
    if (rotate) {
        wxDC& dc = element_dc();
        element_start(dc);
        key_painter_->draw(key, dc, true, static_cast<float>(angle), dx, dy);
        element_done(dc, turned_key_reach(key, dx, dy));
        return;
    }
    // The text is substituted once: the key is drawn from the very text its inputs hold.
    std::string shown = substitute_key_text(field_text(key.text), key.mode, block_, format_current_time);
    key_inputs(key, shown, key_inputs_);
    if (unchanged_.unchanged(key_inputs_)) return;
    wxDC& dc = element_dc();
    element_start(dc);
    key_painter_->draw_shown(key, dc, std::move(shown));
    element_done(dc, key_place(key), key_inputs_, element_rect(key.x, key.y, key.width, key.height));
}

void DrawWin::terminal_put_char(char c, int terminal) {
    wxDC& dc = element_dc();
    element_start(dc);
    window_painter_->terminal_put_char(c, terminal, dc);
    wxRect area;
    if (terminal >= 0 && terminal < kTerminalStateCount) {
        const TerminalState& t = A().terminals[static_cast<std::size_t>(terminal)];
        area = element_rect(t.left, t.top, t.usable_width, t.usable_height);
    }
    element_done(dc, area);
}

PixelSize DrawWin::terminal_char_size(int point_size) {
    release_element_dc();
    wxMemoryDC dc(buffer_);
    const wxFont font = terminal_font(settings_, point_size);
    if (!font.IsOk()) return {};
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent("X");
    return {extent.GetWidth(), extent.GetHeight()};
}

void DrawWin::draw_crosshair(int x, int y) {
    release_element_dc();
    unchanged_.forget_all();
    places_.forget();
    wxMemoryDC dc(buffer_);
    draw_crosshair(dc, x, y);
}

void DrawWin::draw_crosshair(wxDC& dc, int x, int y) {
    prepare_dc(dc);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(solid_pen(*wxBLACK));
    dc.DrawLine(x, 0, x, buffer_.GetHeight());
    dc.DrawLine(0, y, buffer_.GetWidth(), y);
}

// ---- the full redraw ----

// A new bitmap holds whatever memory it got; the run engine may draw single elements before any redraw.
void DrawWin::clear_buffer() {
    release_element_dc();
    unchanged_.forget_all();
    places_.forget();
    wxMemoryDC dc(buffer_);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
}

DrawnScene DrawWin::scene() const {
    const AppData& doc = current();
    const AppData& a = A();
    DrawnScene s;
    s.document = &doc;
    s.windows = table_count(doc.window_count, kMaxWindows);
    s.objects = table_count(doc.object_count, kMaxObjects);
    s.keys = table_count(doc.key_count, kMaxKeys);
    s.buffer_width = buffer_.GetWidth();
    s.buffer_height = buffer_.GetHeight();
    s.page = a.editor_page;
    s.document_page = doc.editor_page;
    s.show_selection = look_ == DrawLook::Editor && a.show_selection;
    s.show_alternate = a.show_alternate;
    s.raster_visible = look_ == DrawLook::Editor && doc.raster_visible;
    s.raster_size = doc.raster_size;
    s.application_width = doc.application_width;
    s.application_height = doc.application_height;
    s.current_window = a.current_window;
    s.current_key = a.current_key;
    s.current_object = a.current_object;
    s.current_action = a.current_action;
    s.current_group = a.current_group;
    s.action_crosshair = a.action_crosshair;
    s.group_not_empty = a.group_not_empty;
    s.rubber_band = group_rubber_band_;
    return s;
}

void DrawWin::redraw_all() {
    release_element_dc();
    unchanged_.forget_all();
    if (moves_only_ && redraw_moves()) return;
    last_redraw_area_ = wxRect(0, 0, buffer_.GetWidth(), buffer_.GetHeight());
    drawn_.clear();
    whole_drawn_ = true;
    {
        wxMemoryDC dc(buffer_);
        dc.SetBackground(*wxWHITE_BRUSH);
        if (!first_fill_covers(current(), buffer_.GetWidth(), buffer_.GetHeight())) dc.Clear();
        places_.begin(scene());
        draw_elements(dc);
        draw_marks(dc);
        if (look_ == DrawLook::Editor) draw_raster(dc);
        places_.end();
    }
    Refresh();
}

void DrawWin::draw_marks(wxDC& dc) {
    const bool shown = look_ == DrawLook::Editor && A().show_selection;
    wxRect reach;
    if (shown) {
        dc.ResetBoundingBox();
        draw_editor_marks(dc);
        reach = reach_of(dc, {});
    }
    places_.set_marks(reach, drawn_box(A().group_frame));
}

// A drag step moves or resizes elements and the marks with them: the area they left and took is
// cleared and everything that reached into it is drawn again there in the order of the full redraw,
// clipped to it. What a moved element reaches at its new place is known only once it is drawn: when it
// reached past the area, the area grows and is drawn again.
bool DrawWin::redraw_moves() {
    const DrawnScene now = scene();
    if (!places_.same_scene(now)) return false;
    const std::vector<MovedElement> moved = places_.moved(current());
    const bool marks = now.show_selection && (!moved.empty() || !places_.same_frame(drawn_box(A().group_frame)));
    if (moved.empty() && !marks) {
        last_redraw_area_ = {};  // the buffer shows it already
        return true;
    }

    const wxRect buffer(0, 0, buffer_.GetWidth(), buffer_.GetHeight());
    wxRect area;
    for (const MovedElement& m : moved) {
        area.Union(m.left);
        area.Union(m.guess);
    }
    if (marks) area.Union(places_.marks_reach());
    const MovedFlags flags(moved, now);
    places_.forget();  // until the drawing below is done
    for (int round = 0; round < 3; ++round) {
        const std::optional<wxRect> uncut = places_.uncut(area);
        if (!uncut) return false;
        area = *uncut;
        area.Intersect(buffer);
        // Past half of the buffer the full redraw costs little more.
        if (area.IsEmpty() || 2L * area.GetWidth() * area.GetHeight() > long{buffer.GetWidth()} * buffer.GetHeight())
            return false;
        {
            wxMemoryDC dc(buffer_);
            draw_area(dc, area, flags);
        }
        wxRect need = area;
        for (const MovedElement& m : moved) need.Union(places_.reach(m.table, m.index));
        if (marks) need.Union(places_.marks_reach());
        need.Intersect(buffer);
        if (area.Contains(need)) {
            places_.end();
            last_redraw_area_ = area;
            RefreshRect(area, false);
            return true;
        }
        area = need;
    }
    return false;
}

void DrawWin::draw_area(wxDC& dc, const wxRect& area, const MovedFlags& moved) {
    dc.SetClippingRegion(area);
    if (!PixelSnapshots::fill_solid(dc, &area, 1, *wxWHITE)) {
        prepare_dc(dc);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(area);
    }
    draw_elements(dc, &area, &moved);
    draw_marks(dc);
    if (look_ == DrawLook::Editor) draw_raster(dc, &area);
    dc.DestroyClippingRegion();
}

// Three passes, windows then objects then keys, each layer by layer in table order: every object
// covers every window and every key every object, whatever their layers. With an area, only what
// moved and what reached into it at its last drawing.
void DrawWin::draw_elements(wxDC& dc, const wxRect* area, const MovedFlags* moved) {
    AppData& doc = current();
    const AppData& a = A();
    const int windows = table_count(doc.window_count, kMaxWindows);
    const int objects = table_count(doc.object_count, kMaxObjects);
    const int keys = table_count(doc.key_count, kMaxKeys);
    const bool alternate_current =
        a.editor_page == EditorPage::Key && a.show_alternate && a.current_key >= 1 && a.current_key <= keys;
    auto wanted = [&](ElementTable t, const std::vector<bool>* flags, int i) {
        if (!area) return true;

        if ((*flags)[static_cast<std::size_t>(i)]) return true;
        return places_.reach(t, i).Intersects(*area);
    };

    for (int layer = 0; layer < kDrawnLayers; ++layer)
        for (int i = 1; i <= windows; ++i) {
            const WindowRecord& w = doc.windows[static_cast<std::size_t>(i)];
            if (w.layer != layer || !wanted(ElementTable::Window, moved ? &moved->windows : nullptr, i)) continue;
            dc.ResetBoundingBox();
            window_painter_->draw(w, dc);
            places_.set(ElementTable::Window, i, drawn_box(w), reach_of(dc, element_rect(w.x, w.y, w.width, w.height)));
        }
    for (int layer = 0; layer < kDrawnLayers; ++layer)
        for (int i = 1; i <= objects; ++i) {
            const ObjectRecord& o = doc.objects[static_cast<std::size_t>(i)];
            if (o.layer != layer || !wanted(ElementTable::Object, moved ? &moved->objects : nullptr, i)) continue;
            dc.ResetBoundingBox();
            object_painter_->draw(o, dc);
            places_.set(ElementTable::Object, i, drawn_box(o), reach_of(dc, element_rect(o.x, o.y, o.width, o.height)));
        }
    for (int layer = 0; layer < kDrawnLayers; ++layer)
        for (int i = 1; i <= keys; ++i) {
            const KeyRecord& key = doc.keys[static_cast<std::size_t>(i)];
            if (key.layer != layer || !wanted(ElementTable::Key, moved ? &moved->keys : nullptr, i)) continue;
            dc.ResetBoundingBox();
            const KeyRecord* drawn = &key;
            if (alternate_current && i == a.current_key) {
                doc.key_drawing = alternate_key_look(key);
                drawn = &doc.key_drawing;
            }
            key_painter_->draw(*drawn, dc);
            places_.set(ElementTable::Key, i, drawn_box(key), reach_of(dc, key_place(*drawn)));
        }
}

void DrawWin::draw_editor_marks(wxDC& dc) {
    const AppData& doc = current();
    const AppData& a = A();
    switch (a.editor_page) {
        case EditorPage::Win:
            if (const WindowRecord* w = record_at(doc.windows, a.current_window, doc.window_count, kMaxWindows))
                window_painter_->draw_selection(*w, dc);
            break;
        case EditorPage::Key:
        case EditorPage::Com:
        case EditorPage::Act: {
            const KeyRecord* key = record_at(doc.keys, a.current_key, doc.key_count, kMaxKeys);
            if (!key) break;
            key_painter_->draw_selection(*key, dc);
            if (a.editor_page != EditorPage::Act || !a.action_crosshair) break;
            if (const ActionRecord* action = record_at(doc.actions, a.current_action, doc.action_count, kMaxActions)) {
                const PixPoint p = action_crosshair_point(*key, *action);
                draw_crosshair(dc, p.x, p.y);
            }
            break;
        }
        case EditorPage::Obj:
            if (const ObjectRecord* o = record_at(doc.objects, a.current_object, doc.object_count, kMaxObjects))
                object_painter_->draw_selection(*o, dc);
            break;
        case EditorPage::Grp:
            draw_group_marks(dc);
            break;
        default:
            break;
    }
}

void DrawWin::draw_group_marks(wxDC& dc) {
    AppData& doc = current();
    const AppData& a = A();
    if (group_rubber_band_) {
        window_painter_->draw_group_frame(a.group_frame, dc);
        return;
    }
    const std::int32_t group = a.current_group;
    const int windows = table_count(doc.window_count, kMaxWindows);
    for (int i = 1; i <= windows; ++i) {
        const WindowRecord& w = doc.windows[static_cast<std::size_t>(i)];
        if (w.group != group) continue;
        prepare_dc(dc);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(solid_pen(*wxWHITE));
        dc.DrawRectangle(w.x, w.y, w.width, w.height);
    }
    const int objects = table_count(doc.object_count, kMaxObjects);
    for (int i = 1; i <= objects; ++i)
        if (doc.objects[static_cast<std::size_t>(i)].group == group)
            object_painter_->draw_selection(doc.objects[static_cast<std::size_t>(i)], dc);
    const int keys = table_count(doc.key_count, kMaxKeys);
    for (int i = 1; i <= keys; ++i) {
        const KeyRecord& key = doc.keys[static_cast<std::size_t>(i)];
        if (key.group != group) continue;
        if (a.show_alternate) {
            doc.key_drawing = alternate_key_look(key);
            key_painter_->draw(doc.key_drawing, dc);
        } else {
            key_painter_->draw(key, dc);
        }
        key_painter_->draw_selection(key, dc);
    }
    if (a.group_not_empty) window_painter_->draw_group_frame(a.group_frame, dc);
}

// Points every raster step, rows from the top, up to and including the application size; past the
// buffer nothing would show, so the grid stops there.
void DrawWin::draw_raster(wxDC& dc, const wxRect* area) {
    const AppData& doc = current();
    if (!doc.raster_visible || doc.editor_page == EditorPage::Test) return;
    std::vector<int> xs = raster_steps(std::min(doc.application_width, buffer_.GetWidth()), doc.raster_size);
    std::vector<int> ys = raster_steps(std::min(doc.application_height, buffer_.GetHeight()), doc.raster_size);
    if (area) {
        std::erase_if(xs, [&](int x) { return x < area->GetLeft() || x > area->GetRight(); });
        std::erase_if(ys, [&](int y) { return y < area->GetTop() || y > area->GetBottom(); });
    }
    if (xs.empty() || ys.empty()) return;
    prepare_dc(dc);
    // Thousands of points: written as pixels where the buffer allows, each one a path otherwise.
    std::vector<wxRect> points;
    points.reserve(xs.size() * ys.size());
    for (int y : ys)
        for (int x : xs) points.emplace_back(x, y, 1, 1);
    if (PixelSnapshots::fill_solid(dc, points.data(), points.size(), *wxWHITE)) return;
    dc.SetPen(solid_pen(*wxWHITE));
    for (int y : ys)
        for (int x : xs) dc.DrawPoint(x, y);
}

// ---- buffer and frame ----

void DrawWin::resize_buffer(int width, int height) {
    A().application_width = width;
    A().application_height = height;
    release_element_dc();
    unchanged_.forget_all();
    places_.forget();
    buffer_ = wxBitmap(buffer_extent(display_size(), width, height));
    redraw_all();
}

void DrawWin::resize_buffer_when_editing(int width, int height) {
    if (A().editor_page == EditorPage::Test) return;
    resize_buffer(width, height);
}

// ---- the application size ----

std::optional<wxString> oversized_application_message(const wxString& file, std::int64_t width, std::int64_t height) {
    if (width <= DrawWin::kMaxBufferSide && height <= DrawWin::kMaxBufferSide) return std::nullopt;
    return wxString::Format("File %s: the application size %lld x %lld is larger than any display (%d x %d at most); "
                            "it is drawn only as far as this display shows",
                            file, static_cast<long long>(width), static_cast<long long>(height),
                            DrawWin::kMaxBufferSide, DrawWin::kMaxBufferSide);
}

void DrawWin::set_client_size(int width, int height) { SetClientSize(buffer_extent(display_size(), width, height)); }

void DrawWin::set_title(const wxString& title) { SetTitle(title); }

// Painted now rather than when the event loop is idle: a timer that is always due would otherwise
// hold the paint back for many cycles.
std::vector<wxRect> DrawWin::drawn_rects() const {
    std::vector<wxRect> rects;
    for (const PixRect& r : drawn_) rects.push_back(to_wx(r));
    return rects;
}

void DrawWin::request_repaint() {
    if (whole_drawn_) {
        Refresh();
    } else {
        for (const PixRect& r : drawn_) RefreshRect(to_wx(r), false);
    }
    drawn_.clear();
    whole_drawn_ = false;
    Update();
}


wxVisualAttributes DrawWin::GetDefaultAttributes() const {
    if (!default_attributes_) default_attributes_ = wxFrame::GetDefaultAttributes();
    return *default_attributes_;
}

const wxBitmap& DrawWin::back_buffer() const {
    release_element_dc();
    return buffer_;
}

ScreenRect DrawWin::frame_rect() const {
    const wxRect r = GetRect();
    return {r.x, r.y, r.width, r.height};
}

void DrawWin::close_window(bool force) { Close(force); }

// The buffer at the origin; whatever of the client area lies beyond it is cleared, since the
// toolkit erases nothing itself.
void DrawWin::on_paint(wxPaintEvent& /*event*/) {
    release_element_dc();
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    const int bw = buffer_.GetWidth(), bh = buffer_.GetHeight();
    if (client.x > bw || client.y > bh) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        if (client.x > bw) dc.DrawRectangle(bw, 0, client.x - bw, client.y);
        if (client.y > bh) dc.DrawRectangle(0, bh, std::min(bw, client.x), client.y - bh);
    }
    dc.DrawBitmap(buffer_, 0, 0, false);
}

// ---- screen modes ----

PixelSize DrawWin::display_size() const {
    // Without a window manager (Xvfb) the window's display may not be found: the primary one serves.
    const int found = wxDisplay::GetFromWindow(this);
    const wxDisplay display(found == wxNOT_FOUND ? 0u : static_cast<unsigned>(found));
    const wxRect geometry = display.GetGeometry();
    return {geometry.width, geometry.height};
}

void DrawWin::set_scale(float fx, float fy) {
    scale_x_ = fx;
    scale_y_ = fy;
}

void DrawWin::scale_elements(float fx, float fy) { zov::scale_elements(current(), saved_geometry_, fx, fy); }

void DrawWin::show_full_screen() {
    ShowFullScreen(true, wxFULLSCREEN_ALL);
    Raise();
}

void DrawWin::set_full_screen() {
    if (screen_mode_ == ScreenMode::FullScreen || screen_mode_ == ScreenMode::FullScreenScaled) return;
    show_full_screen();
    screen_mode_ = ScreenMode::FullScreen;
}

void DrawWin::set_full_screen_scaled() {
    if (screen_mode_ == ScreenMode::FullScreen || screen_mode_ == ScreenMode::FullScreenScaled) return;
    const PixelSize display = display_size();
    A().display_width = display.width;
    A().display_height = display.height;
    // Document A's application size becomes the display's below; it is kept with A's geometry so that
    // leaving full screen gives it back, also while a sub-menu is the one scaled.
    if (documents_.current != documents_.A.get()) saved_geometry_.save(A());
    if (const std::optional<DisplayScale> factors = display_scale(display.width, display.height, current())) {
        set_scale(factors->fx, factors->fy);
        scale_elements(factors->fx, factors->fy);
    } else {
        saved_geometry_.save(current());  // no window 1 to scale by: shown unscaled
    }
    resize_buffer(display.width, display.height);
    show_full_screen();
    screen_mode_ = ScreenMode::FullScreenScaled;
    redraw_all();
}

void DrawWin::set_normal_screen() {
    if (screen_mode_ == ScreenMode::FullScreenScaled) {
        zov::restore_element_geometry(saved_geometry_);
        ShowFullScreen(false);
        screen_mode_ = ScreenMode::NormalAgain;
        // The application keeps its own size, so that a later store does not write the display's.
        resize_buffer(A().application_width, A().application_height);
    } else if (screen_mode_ == ScreenMode::FullScreen) {
        ShowFullScreen(false);
        screen_mode_ = ScreenMode::NormalAgain;
    }
}

// ---- clipboard ----

bool DrawWin::copy_area_to_clipboard(PixRect area) {
    release_element_dc();
    const PixRect r = clip_to_buffer(area, buffer_.GetWidth(), buffer_.GetHeight());
    if (empty_rect(r)) return false;
    return clipboard_->put_bitmap(buffer_.GetSubBitmap(to_wx(r)));
}

bool DrawWin::copy_graphics_to_clipboard() {
    release_element_dc();
    return clipboard_->put_bitmap(buffer_);
}

bool DrawWin::copy_window_to_clipboard() {
    AppData& doc = current();
    const ElementHit hit = window_at(doc, A().right_click_x, A().right_click_y);
    if (!hit.found()) return false;
    doc.window_clipboard = doc.windows[static_cast<std::size_t>(hit.index)];
    return copy_area_to_clipboard(hit.rect);
}

bool DrawWin::copy_object_to_clipboard() {
    AppData& doc = current();
    const ElementHit hit = element_at(doc, A().right_click_x, A().right_click_y);
    const auto slot = static_cast<std::size_t>(hit.index);
    switch (hit.kind) {
        case HitKind::Object: doc.objects[kObjectClipboardSlot] = doc.objects[slot]; break;
        case HitKind::Key: doc.key_clipboard = doc.keys[slot]; break;
        case HitKind::Window: doc.window_clipboard = doc.windows[slot]; break;
        case HitKind::None: return false;
    }
    return copy_area_to_clipboard(hit.rect);
}

}  // namespace zov
