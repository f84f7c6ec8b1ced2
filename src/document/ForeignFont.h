// Font descriptions written by the toolkit on another platform.
//
// This toolkit's native description is a Pango string ("Sans Bold 10"). Another platform's toolkit
// writes a ';'-separated list instead ("0;-13;0;0;0;400;...;Arial", "1;10;-13;...", "0;10;70;90;90;0;
// Arial;-1"), which this one silently turns into its default font at its default size. The point size
// such a list carries is read here, so that a default font of the size the file asked for can stand in.
#pragma once

#include <optional>
#include <string_view>

namespace zov {

struct ForeignFontDescription {
    int point_size = 0;  // 0: the description carries no size that could be read
};

// Nothing for a description that is not a ';'-separated list (this toolkit's own or empty).
std::optional<ForeignFontDescription> foreign_font_description(std::string_view description);

}  // namespace zov
