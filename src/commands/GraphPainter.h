// Paints a graph layout (GraphLayout.h) on a drawing context: the command graph and the action graph share
// it. Key miniatures go through the key painter from the document's scratch key record, the second of an
// action's pair in the key's alternate look; texts are ISO 8859-1 in the tool font.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/window.h>

#include "commands/GraphLayout.h"

namespace zov {

struct AppData;
struct RuntimeSettings;
struct SharedBlock;

// What a graph drawing needs besides its layout.
struct GraphPaintSetup {
    AppData* doc = nullptr;                    // its scratch key record holds each miniature while drawn
    const RuntimeSettings* settings = nullptr; // the key painter's fonts
    SharedBlock* block = nullptr;              // may be null
    wxFont font;                               // the tool font
};

// Clears the context white and draws the items reaching into the logical rows [top, bottom); a fresh
// key painter for each call.
void paint_graph(const GraphLayout& layout, const GraphPaintSetup& setup, wxDC& dc, int top, int bottom);

// Text widths in the window's tool font, kept between drawings: the all view measures thousands of
// mostly unchanged texts at every refresh.
class GraphTextWidths {
public:
    GraphTextWidths(const wxWindow& window, const wxFont& font) : window_(window), font_(font) {}
    int operator()(std::string_view bytes);

private:
    const wxWindow& window_;
    wxFont font_;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> widths_;
};

}  // namespace zov
