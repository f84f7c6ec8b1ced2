/*
 * Turns the text of a plot file into line segments placed in a working rectangle. The text is read
 * in bounded pieces, split into move and draw steps, and the steps are then mapped to pixels one
 * after another. The stages share no state, so parsed steps can be mapped again when the rectangle
 * changes.
 */
#include "ZovClasses/PlotFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>

#include "ZovClasses/NumberFormat.h"

namespace zov {

namespace {

bool is_separator(char c) { return c == ' ' || c == ',' || c == '\n' || c == '\r'; }

// Cursor over text owned by the caller, which must outlive it.
class WordReader {
public:
    explicit WordReader(std::string_view text) : text_(text) {}

    // The next word as a number; nothing at the end of the text.
    std::optional<int> next() {
        while (pos_ < text_.size() && is_separator(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) return std::nullopt;
        std::size_t end = pos_;
        while (end < text_.size() && !is_separator(text_[end])) ++end;
        // Read from the word's start; a tab is part of the word, not a separator.
        const LeadingNumber n = parse_leading_number(text_.substr(pos_, end - pos_));
        // Stops on the separator without consuming it, so skip_line still finds the end of this
        // word's own line.
        pos_ = end;
        // As a code, 0 makes the parser skip the line; as a coordinate it counts as 0.
        if (!n.value) return 0;
        return static_cast<int>(std::clamp<std::int64_t>(*n.value, INT32_MIN, INT32_MAX));
    }

    // Past the end of the current line.
    void skip_line() {
        while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
        // CR LF is passed as one line end, as is either character alone.
        if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::vector<PlotStep> parse_plot_text(std::string_view text) {
    std::vector<PlotStep> steps;
    WordReader words(text);
    while (const auto code = words.next()) {
        if (*code != 3 && *code != 4) {
            words.skip_line();
            continue;
        }
        // The numbers may stand on later lines, and "3 0 0 4 10 10" on one line gives two steps.
        const auto px = words.next();
        const auto py = px ? words.next() : std::nullopt;
        if (!py) break;
        steps.push_back({*code == 4, *px, *py});
    }
    return steps;
}

bool plot_area_usable(int w, int h) { return w > 4 && w <= 10004 && h > 4 && h <= 4004; }

std::vector<PlotLine> plot_lines(const std::vector<PlotStep>& steps, PixRect r) {
    std::vector<PlotLine> lines;
    if (!plot_area_usable(r.w, r.h)) return lines;
    // Whole division, so the scale is coarse: for w = 504, dx is 20 and px = 1000 lands at 502;
    // for w = 304, dx is 33 and it lands at 305, just past the edge.
    const std::int64_t dx = 10000 / (r.w - 4);
    const std::int64_t dy = 4000 / (r.h - 4);
    auto at = [&](const PlotStep& s) {
        const std::int64_t x = (static_cast<std::int64_t>(s.px) * 10) / dx + 2;
        const std::int64_t y = r.h - ((static_cast<std::int64_t>(s.py) * 10) / dy + 2);
        return PixPoint{sane_coordinate(r.x + x), sane_coordinate(r.y + y)};
    };
    PixPoint current{r.x, r.y};
    for (const PlotStep& s : steps) {
        const PixPoint p = at(s);
        if (s.draw) lines.push_back({current, p});
        current = p;
    }
    return lines;
}

bool is_plot_file_name(std::string_view name) { return name.size() >= 4 && name.ends_with(".plt"); }

std::optional<std::string> read_plot_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // In pieces, so that a small file costs little and a huge one stops at the limit.
    constexpr std::size_t kPiece = 64 * 1024;
    std::string text;
    while (text.size() < kMaxPlotFileBytes) {
        const std::size_t have = text.size();
        text.resize(have + std::min(kPiece, kMaxPlotFileBytes - have));
        in.read(text.data() + have, static_cast<std::streamsize>(text.size() - have));
        // A short read sets the stream's fail state, so cut the text to the bytes received before
        // the loop tests it.
        text.resize(have + static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    return text;
}

}  // namespace zov
