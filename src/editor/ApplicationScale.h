// The configuration dialog's arithmetic, apart from the toolkit: reading a typed application size,
// the factors of a rescale, rescaling every element of a document with the application, and the
// geometry snapshot that lets Cancel give every element back exactly as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "document/AppData.h"

namespace zov {

// The largest application side the editor takes (the drawing window's largest back buffer).
inline constexpr int kMaxApplicationSide = 8192;

// A typed width or height: a whole decimal number in 1..8192, blanks around it allowed; anything else
// (no digits, a sign, a fraction, trailing text, 0, too large) gives no number.
std::optional<std::int32_t> read_application_side(std::string_view text);
std::optional<std::int32_t> read_application_side(const wxString& text);

// The factor of a new size over an old one: the integer quotient rounded to the nearest float.
// Nothing when the old size is not positive, since the factor would be undefined.
std::optional<float> size_factor(std::int32_t new_size, std::int32_t old_size);

struct RescaleFactors {
    float fx = 1.0f;
    float fy = 1.0f;
};
// Both factors, or nothing when either old side is not positive.
std::optional<RescaleFactors> scale_factors(std::int32_t new_width, std::int32_t new_height, std::int32_t old_width,
                                          std::int32_t old_height);

// The product of the factor and the value in double precision, truncated toward zero and held to 32 bits.
std::int32_t scale_by(std::int32_t value, float factor);

// The zoom of bits 0..8 times the factor, truncated; a result above 511 is held at 511 and bits 9..31 stay.
std::uint32_t scale_zoom_word(std::uint32_t word, float factor);

// Every key (1..count), every window from 2 (window 1 stays) and every object (1..count): x and width
// by fx, y and height by fy, the text zoom by the smaller factor.
void scale_application(AppData& document, float fx, float fy);

// What a rescale changes, for every slot it touches.
class ApplicationGeometry {
public:
    // Remembers the geometry and text zoom of every element scale_application would change.
    explicit ApplicationGeometry(const AppData& document);
    // Puts it back into the document (the counts are those of the snapshot).
    void restore(AppData& document) const;

private:
    struct Element {
        std::int32_t x, y, width, height;
        std::uint32_t text_zoom;
    };
    std::vector<Element> keys_, windows_, objects_;
};

}  // namespace zov
