/*
 * Turns typed sizes into factors and applies them in place to the keys, windows and objects of a
 * document. Each scaled coordinate, size and zoom passes through scale_by, which truncates, so
 * scaling back by the inverse factor can miss the old value. The geometry snapshot therefore has
 * to be taken before scale_application runs. Both walk the same slots, and a change to one range
 * must be made in the other.
 */
#include "editor/ApplicationScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "document/ModeBits.h"

namespace zov {

namespace {

// A count from a file held to the slots of its table.
int last_slot(std::int32_t count, int max) { return std::clamp<std::int32_t>(count, 0, max); }

template <typename Record>
void scale_record(Record& r, float fx, float fy, float m) {
    r.x = scale_by(r.x, fx);
    r.width = scale_by(r.width, fx);
    r.y = scale_by(r.y, fy);
    r.height = scale_by(r.height, fy);
    r.text_zoom = scale_zoom_word(r.text_zoom, m);
}

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<std::int32_t> read_application_side(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // The digit test comes before the conversion because from_chars would accept a leading minus
    // and would stop quietly at trailing text, so "12px" would read as 12.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A digit string too long for 32 bits passes the test above and is turned away here as out of
    // range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > kMaxApplicationSide) return std::nullopt;
    return value;
}

std::optional<std::int32_t> read_application_side(const wxString& text) {
    // Only ASCII digits and blanks can pass, so any other character may become anything but a digit.
    const wxScopedCharBuffer bytes = text.ToAscii();
    return read_application_side(std::string_view(bytes.data(), bytes.length()));
}

std::optional<float> size_factor(std::int32_t new_size, std::int32_t old_size) {
    if (old_size <= 0) return std::nullopt;
    return static_cast<float>(static_cast<double>(new_size) / static_cast<double>(old_size));
}

std::optional<RescaleFactors> scale_factors(std::int32_t new_width, std::int32_t new_height, std::int32_t old_width,
                                          std::int32_t old_height) {
    const std::optional<float> fx = size_factor(new_width, old_width);
    const std::optional<float> fy = size_factor(new_height, old_height);
    if (!fx || !fy) return std::nullopt;
    return RescaleFactors{*fx, *fy};
}

std::int32_t scale_by(std::int32_t value, float factor) {
    const double product = static_cast<double>(factor) * static_cast<double>(value);
    // An infinite factor times 0 gives NaN, which clamp would let through and whose conversion to
    // an integer is undefined.
    if (std::isnan(product)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // Both limits are exact in double, so the clamped value always fits. Truncation goes toward
    // zero: -7 by 0.5 is -3.5 and gives -3.
    return static_cast<std::int32_t>(std::trunc(std::clamp(product, lo, hi)));
}

std::uint32_t scale_zoom_word(std::uint32_t word, float factor) {
    return with_text_zoom_value(word, scale_by(text_zoom_value(word), factor));
}

void scale_application(AppData& document, float fx, float fy) {
    // With factors 2.0 and 1.5 the text grows by 1.5, so it does not outgrow the less enlarged
    // direction.
    const float m = std::min(fx, fy);
    for (int i = 1; i <= last_slot(document.key_count, kMaxKeys); ++i)
        scale_record(document.keys[static_cast<std::size_t>(i)], fx, fy, m);
    // A window count of 0 or 1 leaves nothing to scale here.
    for (int i = 2; i <= last_slot(document.window_count, kMaxWindows); ++i)
        scale_record(document.windows[static_cast<std::size_t>(i)], fx, fy, m);
    for (int i = 1; i <= last_slot(document.object_count, kMaxObjects); ++i)
        scale_record(document.objects[static_cast<std::size_t>(i)], fx, fy, m);
}

namespace {

template <typename Record, typename Element>
void save_slots(std::vector<Element>& to, const Record* table, int first, int last) {
    for (int i = first; i <= last; ++i) {
        const Record& r = table[i];
        to.push_back({r.x, r.y, r.width, r.height, r.text_zoom});
    }
}

template <typename Record, typename Element>
void put_slots(const std::vector<Element>& from, Record* table, int first) {
    // The length of the snapshot sets the range, not the document's present count, so slots beyond
    // those saved keep their values. The first slot must match the one given to save_slots.
    for (std::size_t i = 0; i < from.size(); ++i) {
        Record& r = table[static_cast<std::size_t>(first) + i];
        const Element& e = from[i];
        r.x = e.x;
        r.y = e.y;
        r.width = e.width;
        r.height = e.height;
        r.text_zoom = e.text_zoom;
    }
}

}  // namespace

ApplicationGeometry::ApplicationGeometry(const AppData& document) {
    save_slots(keys_, document.keys.data(), 1, last_slot(document.key_count, kMaxKeys));
    save_slots(windows_, document.windows.data(), 2, last_slot(document.window_count, kMaxWindows));
    save_slots(objects_, document.objects.data(), 1, last_slot(document.object_count, kMaxObjects));
}

void ApplicationGeometry::restore(AppData& document) const {
    put_slots(keys_, document.keys.data(), 1);
    put_slots(windows_, document.windows.data(), 2);
    put_slots(objects_, document.objects.data(), 1);
}

}  // namespace zov
