#include "document/ForeignFont.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace zov {

namespace {

constexpr double kScreenDpi = 96.0;  // what a character height in pixels was measured against
constexpr int kMaxPointSize = 999;

std::optional<double> number(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (s.empty() || r.ec != std::errc{} || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<ForeignFontDescription> foreign_font_description(std::string_view description) {
    if (description.find(';') == std::string_view::npos) return std::nullopt;
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = description.find(';', start);
        fields.push_back(description.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    ForeignFontDescription out;
    if (fields.size() < 2) return out;
    const auto version = number(fields[0]);
    const auto second = number(fields[1]);
    if (!version || !second) return out;
    // Version 0 with the fifteen fields of a logical font: the second field is a character height in
    // pixels (negative) or a cell height; every other list carries the point size there.
    const double points = *version == 0 && fields.size() >= 15 ? std::fabs(*second) * 72.0 / kScreenDpi : *second;
    const long rounded = std::lround(points);
    if (rounded >= 1 && rounded <= kMaxPointSize) out.point_size = static_cast<int>(rounded);
    return out;
}

}  // namespace zov
