// What the position, size and number dialogs decide, without a display: the value after each button,
// which buttons are enabled, what the field shows and what OK returns. The dialogs around them only
// show, preview and end.
//
// A button that steps the value reads the field first (a text without a number, or beyond 32 bits,
// leaves the value as it was); the neighbour buttons ignore the field. Positions and sizes are then
// rounded to the raster by the document's snap of the edit axis; OK returns the field as typed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zov {

struct AppData;

enum class PositionButton { Minus1, Plus1, MinusRaster, PlusRaster, EqualPrevious, EqualNext,
                            PreviousBefore, PreviousAfter, NextBefore, NextAfter };
inline constexpr int kPositionButtonCount = 10;

enum class SizeButton { Minus1, Plus1, MinusRaster, PlusRaster, EqualPrevious, EqualNext };
inline constexpr int kSizeButtonCount = 6;

enum class GroupButton { Minus1, Plus1, EqualPrevious, EqualNext };
inline constexpr int kGroupButtonCount = 4;

struct ButtonDesc {
    std::string_view label;
    int id;
};

// Labels and ids in the enum's order; the y dialog names its neighbour buttons above and below.
const ButtonDesc& position_button(PositionButton b, bool y_axis);
const ButtonDesc& size_button(SizeButton b);
const ButtonDesc& group_button(GroupButton b);

struct PositionValues {
    std::int32_t value = 0;
    std::int32_t previous = 0;       // position of the element before
    std::int32_t next = 0;           // position of the element after
    std::int32_t own_size = 0;       // width for x, height for y
    std::int32_t previous_size = 0;
    std::int32_t next_size = 0;
    std::int32_t raster = 0;
    std::int32_t index = 0;
    std::int32_t count = 0;
};

class PositionModel {
public:
    // doc: whose edit axis, snap mask and raster round the value; nullptr rounds nothing.
    PositionModel(const AppData* doc, bool y_axis) : doc_(doc), y_axis_(y_axis) {}

    // Stores the values and rounds the value as a refresh does.
    void set_values(const PositionValues& v);
    // The button's effect on the value (field read first by the step buttons), then the rounding.
    void press(PositionButton b, std::string_view field_text);
    // OK: the field as typed, not rounded; no number leaves the value.
    std::int32_t accept(std::string_view field_text);

    bool enabled(PositionButton b) const;
    std::int32_t value() const { return v_.value; }
    std::string text() const;  // "%d"
    bool y_axis() const { return y_axis_; }

private:
    void snap();

    const AppData* doc_;
    bool y_axis_;
    PositionValues v_;
};

struct SizeValues {
    std::int32_t value = 0;
    std::int32_t previous = 0;
    std::int32_t next = 0;
    std::int32_t raster = 0;
    std::int32_t index = 0;
    std::int32_t count = 0;
};

class SizeModel {
public:
    explicit SizeModel(const AppData* doc) : doc_(doc) {}

    void set_values(const SizeValues& v);
    void press(SizeButton b, std::string_view field_text);
    std::int32_t accept(std::string_view field_text);

    bool enabled(SizeButton b) const;
    std::int32_t value() const { return v_.value; }
    std::string text() const;

private:
    void snap();

    const AppData* doc_;
    SizeValues v_;
};

struct GroupValues {
    std::int32_t value = 0;
    std::int32_t previous = 0;
    std::int32_t next = 0;
    std::int32_t index = 0;
    std::int32_t count = 0;
};

// Group and layer numbers: never rounded.
class GroupModel {
public:
    void set_values(const GroupValues& v) { v_ = v; }
    void press(GroupButton b, std::string_view field_text);
    std::int32_t accept(std::string_view field_text);

    bool enabled(GroupButton b) const;
    std::int32_t value() const { return v_.value; }
    std::string text() const;

private:
    GroupValues v_;
};

}  // namespace zov
