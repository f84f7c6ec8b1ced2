// What the window detail view shows of the current window, decided without a display: the number
// texts, the name and text bytes, the two colour words, the one background kind the radio buttons
// select, the eleven mode boxes and the frame width. The view only puts this into its controls; it
// never writes the record back except through the panel's handlers and its colour pickers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/ModeBits.h"
#include "document/Records.h"

namespace zov {

struct AppData;

// One mode box of the view: its label and the mode bits that tick it (any of them).
struct WindowDetailBox {
    std::string_view label;
    std::uint32_t bits;
};

inline constexpr int kWindowDetailBoxCount = 11;

// The boxes in the order of the view's two-column grid, left then right, row by row.
inline constexpr std::array<WindowDetailBox, kWindowDetailBoxCount> kWindowDetailBoxes{{
    {"fill window", WindowModeBits::kFillWindow},
    {"refresh window", WindowModeBits::kRefreshWindow},
    {"outer frame", WindowModeBits::kOuterFrame},
    {"inner frame", WindowModeBits::kInnerFrame},
    {"button like", WindowModeBits::kButtonLike},
    {"invert button like", WindowModeBits::kInvertButtonLike},
    {"round corner", WindowModeBits::kRoundCorner},
    {"framecolour black", WindowModeBits::kFramecolourBlack},
    {"text x adjust", WindowModeBits::kTextXAdjust},
    {"text y adjust", WindowModeBits::kTextYAdjust},
    {"activate terminal", WindowModeBits::kActivateTerminal},
}};

// The radio buttons' labels in their order; "none" starts the group.
inline constexpr std::array<std::string_view, 5> kWindowDetailBackgroundLabels{"none", "bitmap", "image", "muster",
                                                                                "plott"};

struct WindowDetail {
    bool editable = false;  // the current index names a window; else slot 0 is shown and nothing may edit it
    std::string index;      // decimal, as the other fields
    std::string name;       // the field's ISO 8859-1 bytes
    std::string x, y, width, height;
    std::uint32_t field_colour = 0;
    std::uint32_t text_colour = 0;
    std::string group, layer, text_zoom, fifo;
    std::string text;  // the field's ISO 8859-1 bytes
    WindowBackgroundKind background = WindowBackgroundKind::None;
    std::array<bool, kWindowDetailBoxCount> boxes{};
    int frame_width = 0;  // 0..15
};

// The background kind the radio buttons show: the first set of bitmap, image, muster and plott (a word
// read from a file may carry several), none without any.
WindowBackgroundKind window_detail_background(std::uint32_t mode);

// The view's content for the document's current window; slot 0 (the application area) when the index
// names no window, as the properties panel shows it.
WindowDetail window_detail(const AppData& doc);

}  // namespace zov
