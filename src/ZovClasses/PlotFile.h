// Plot files: line art drawn as a window background. Codes 3 (move) and 4 (draw) are followed by two
// integers in a plot space of 0..1000 by 0..400 with y pointing up; any other code skips its line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ZovClasses/PaintGeometry.h"

namespace zov {

// Bytes read from a plot file at most; the rest of a larger file is ignored.
inline constexpr std::size_t kMaxPlotFileBytes = 4u << 20;

struct PlotStep {
    bool draw = false;  // code 4: a line from the current point; code 3: a move
    int px = 0;
    int py = 0;
    bool operator==(const PlotStep&) const = default;
};

// The move and draw steps of a plot text. Words are split at blanks, commas and line ends; a word
// reads as the integer at its start, 0 when it has none. A step whose numbers are cut off by the end
// of the text is dropped.
std::vector<PlotStep> parse_plot_text(std::string_view text);

struct PlotLine {
    PixPoint from;
    PixPoint to;
    bool operator==(const PlotLine&) const = default;
};

// Whether a working rectangle of w x h can be mapped: the mapping divides by 10000 / (w - 4) and
// 4000 / (h - 4), so it needs 4 < w <= 10004 and 4 < h <= 4004.
bool plot_area_usable(int w, int h);

// The lines of the steps in the working rectangle r, in absolute coordinates. The current point
// starts at r's top-left corner. Empty when the rectangle cannot be mapped.
std::vector<PlotLine> plot_lines(const std::vector<PlotStep>& steps, PixRect r);

// A name that ends in ".plt", compared case-sensitively.
bool is_plot_file_name(std::string_view name);

// The first kMaxPlotFileBytes of a file; nothing when it cannot be opened.
std::optional<std::string> read_plot_file(const std::string& path);

}  // namespace zov
