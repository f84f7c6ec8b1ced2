/*
 * Turns the current window's record into the texts, flags and colours of a WindowDetail, using no
 * wx control, so that show_detail only has to copy them.
 */
#include "pages/WindowDetailModel.h"

#include <algorithm>

#include "document/AppData.h"
#include "document/Text.h"

namespace zov {

namespace {

std::string decimal(std::int64_t n) { return std::to_string(n); }

}  // namespace

WindowBackgroundKind window_detail_background(std::uint32_t mode) {
    // The order of the list is the priority: with the image and plottfile bits both set, Image is
    // returned.
    for (WindowBackgroundKind kind : {WindowBackgroundKind::Bitmap, WindowBackgroundKind::Image,
                                      WindowBackgroundKind::Muster, WindowBackgroundKind::Plottfile})
        if (mode & window_background_bit(kind)) return kind;
    return WindowBackgroundKind::None;
}

WindowDetail window_detail(const AppData& doc) {
    const std::int32_t count = std::clamp(doc.window_count, 0, kMaxWindows);
    // The count is clamped first, so an accepted index stays inside the table. With three windows
    // and index 5, slot 0 is shown and editable is false, while d.index still reads "5".
    const bool named = doc.current_window >= 1 && doc.current_window <= count;
    const WindowRecord& w = doc.windows[static_cast<std::size_t>(named ? doc.current_window : 0)];

    WindowDetail d;
    d.editable = named;
    d.index = decimal(doc.current_window);
    d.name = std::string(field_text(w.name));
    d.x = decimal(w.x);
    d.y = decimal(w.y);
    d.width = decimal(w.width);
    d.height = decimal(w.height);
    d.field_colour = w.field_colour;
    d.text_colour = w.text_colour;
    d.group = decimal(w.group);
    d.layer = decimal(w.layer);
    // The cast makes a word of 0xFFFFFFFF read "-1".
    d.text_zoom = decimal(static_cast<std::int32_t>(w.text_zoom));  // "%d", as every field
    d.fifo = decimal(w.fifo_number);
    d.text = std::string(field_text(w.text));
    d.background = window_detail_background(w.mode);
    for (std::size_t i = 0; i < kWindowDetailBoxes.size(); ++i) d.boxes[i] = (w.mode & kWindowDetailBoxes[i].bits) != 0;
    d.frame_width = frame_width_field(w.mode);
    return d;
}

}  // namespace zov
