/*
 * Replays a finished graph layout on a drawing context and supplies the text widths that a command
 * layout needs beforehand. The paint call walks the items in their stored order, so later ones
 * cover earlier ones, and skips those outside the visible rows. Key miniatures need the key
 * painter and the document's scratch record, while the other items are drawn straight from the
 * layout. The width function measures through the window and remembers its results between
 * layouts.
 */
#include "commands/GraphPainter.h"

#include <algorithm>
#include <memory>

#include <wx/brush.h>
#include <wx/pen.h>

#include "ZovClasses/DrawWinRules.h"
#include "ZovClasses/KeyPick.h"
#include "document/AppData.h"
#include "document/EditorSettings.h"
#include "document/Text.h"

namespace zov {

namespace {

wxColour colour_of(GraphColour c) { return wxColour(c.red, c.green, c.blue); }

const wxColour kGrey(163, 163, 163);

// The rows an item covers, for the visible-band test.
struct Rows {
    int top, bottom;
};

// A line may run upwards, so its ends are sorted; a key's rows come from the record it refers to
// in layout.keys.
Rows rows_of(const GraphLayout& layout, const GraphItem& item, int text_height) {
    return std::visit(
        [&layout, text_height](const auto& x) -> Rows {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, GraphRect>) return {x.y, x.y + x.height};
            else if constexpr (std::is_same_v<T, GraphLine>) return {std::min(x.y1, x.y2), std::max(x.y1, x.y2)};
            else if constexpr (std::is_same_v<T, GraphText>) return {x.y, x.y + text_height};
            else return {layout.keys[x.key].y, layout.keys[x.key].y + layout.keys[x.key].height};
        },
        item);
}

void black_pen_and_text(wxDC& dc, const wxFont& font) {
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc.SetTextForeground(*wxBLACK);
    if (font.IsOk()) dc.SetFont(font);
}

}  // namespace

void paint_graph(const GraphLayout& layout, const GraphPaintSetup& setup, wxDC& dc, int top, int bottom) {
    std::unique_ptr<KeyPick> keys;
    if (setup.settings) keys = std::make_unique<KeyPick>(*setup.settings, setup.block);
    dc.SetBackground(wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    if (setup.font.IsOk()) dc.SetFont(setup.font);
    dc.SetBrush(wxBrush(kGrey, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(kGrey, 1, wxPENSTYLE_SOLID));
    const int text_height = std::max(1, dc.GetCharHeight());
    for (const GraphItem& item : layout.items) {
        const Rows r = rows_of(layout, item, text_height);
        // An item whose bottom equals top is kept: a level line at y 100 covers rows 100 to 100
        // and must still be drawn when the band starts at 100.
        if (r.bottom < top || r.top >= bottom) continue;
        if (const auto* rect = std::get_if<GraphRect>(&item)) {
            dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
            dc.SetBrush(wxBrush(colour_of(rect->fill), wxBRUSHSTYLE_SOLID));
            dc.DrawRectangle(rect->x, rect->y, rect->width, rect->height);
        } else if (const auto* line = std::get_if<GraphLine>(&item)) {
            dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
            dc.DrawLine(line->x1, line->y1, line->x2, line->y2);
        } else if (const auto* text = std::get_if<GraphText>(&item)) {
            dc.SetTextForeground(colour_of(text->colour));
            dc.DrawText(latin1_to_wx(text->bytes), text->x, text->y);
        } else if (const auto* key = std::get_if<GraphKey>(&item)) {
            if (!keys || !setup.doc) continue;
            KeyRecord& scratch = setup.doc->key_drawing;
            const KeyRecord& mini = layout.keys[key->key];
            // Drawing works on a copy in the scratch record, so the layout stays as it was and can
            // be painted again.
            scratch = key->alternate ? alternate_key_look(mini) : mini;
            keys->draw(scratch, dc);
            black_pen_and_text(dc, setup.font);  // the key painter leaves its own pen and font
        }
    }
}

int GraphTextWidths::operator()(std::string_view bytes) {
    if (bytes.empty()) return 0;
    // The transparent hash lets a string_view be looked up without building a string.
    if (const auto it = widths_.find(bytes); it != widths_.end()) return it->second;
    int width = 0;
    int height = 0;
    window_.GetTextExtent(latin1_to_wx(bytes), &width, &height, nullptr, nullptr, font_.IsOk() ? &font_ : nullptr);
    // Emptying before the insert limits the cache to 50001 entries and keeps the width just
    // measured.
    if (widths_.size() > 50000) widths_.clear();  // names edited over a long session
    widths_.emplace(std::string(bytes), width);
    return width;
}

}  // namespace zov
