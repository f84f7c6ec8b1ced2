/*
 * Computes the value behind the number dialogs and decides which buttons apply. Each model keeps
 * one struct of values; press changes its value, and enabled and text read it. Position and size
 * values pass through the document's snap after being set and after each press, while accept skips
 * it. Group numbers have no snap at all. Sums are clamped to the 32-bit range.
 */
#include "dialogs/NumberEntryModels.h"

#include <limits>

#include "document/AppData.h"
#include "editor/NumberReaders.h"

namespace zov {

namespace {

// Indexed by PositionButton, so the rows must keep the enum's order. The ids do not ascend with it
// (-1 has 2001, +1 has 2000), so an id cannot be worked out from the enumerator.
constexpr std::array<ButtonDesc, kPositionButtonCount> kPositionX = {{
    {"-1", 2001}, {"+1", 2000}, {"-raster", 2003}, {"+raster", 2002}, {"equal previous", 2004},
    {"equal next", 2005}, {"previous left", 2006}, {"previous right", 2007}, {"next left", 2008},
    {"next right", 2009},
}};
// Only the last four labels differ from the x table. The ids must stay equal, because the dialog
// binds its handlers with the x table's ids for both axes.
constexpr std::array<ButtonDesc, kPositionButtonCount> kPositionY = {{
    {"-1", 2001}, {"+1", 2000}, {"-raster", 2003}, {"+raster", 2002}, {"equal previous", 2004},
    {"equal next", 2005}, {"previous above", 2006}, {"previous below", 2007}, {"next above", 2008},
    {"next below", 2009},
}};
constexpr std::array<ButtonDesc, kSizeButtonCount> kSize = {{
    {"-1", 2011}, {"+1", 2010}, {"-raster", 2013}, {"+raster", 2012}, {"equal previous", 2014},
    {"equal next", 2015},
}};
constexpr std::array<ButtonDesc, kGroupButtonCount> kGroup = {{
    {"-1", 2001}, {"+1", 2000}, {"equal previous", 2004}, {"equal next", 2005},
}};

// Sums of stored numbers stay within 32 bits instead of overflowing.
std::int32_t sum(std::int64_t a, std::int64_t b) {
    // Both operands come from 32-bit numbers, so the 64-bit sum is exact. For example, 2147483647
    // plus 1 gives 2147483648, which is returned as 2147483647.
    const std::int64_t s = a + b;
    if (s > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (s < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(s);
}

void read_field(std::int32_t& value, std::string_view field_text) {
    // With a stored 7 and a field without a number, +1 gives 8; with 20 typed it gives 21.
    if (const std::optional<std::int32_t> n = read_dialog_number(field_text)) value = *n;
}

std::string decimal(std::int32_t v) { return std::to_string(v); }

}  // namespace

const ButtonDesc& position_button(PositionButton b, bool y_axis) {
    return (y_axis ? kPositionY : kPositionX)[static_cast<std::size_t>(b)];
}
const ButtonDesc& size_button(SizeButton b) { return kSize[static_cast<std::size_t>(b)]; }
const ButtonDesc& group_button(GroupButton b) { return kGroup[static_cast<std::size_t>(b)]; }

// ---- position ----

void PositionModel::set_values(const PositionValues& v) {
    // The value can change right here, so what the dialog first shows may differ from what was
    // passed in.
    v_ = v;
    snap();
}

void PositionModel::snap() {
    // The document's edit axis picks the rounding, not y_axis_, which only serves the labels. On
    // any other axis, such as Width, the value stays as it is.
    if (!doc_) return;
    if (doc_->edit_axis == EditAxis::X) v_.value = doc_->snap_x(v_.value);
    if (doc_->edit_axis == EditAxis::Y) v_.value = doc_->snap_y(v_.value);
}

void PositionModel::press(PositionButton b, std::string_view field_text) {
    switch (b) {
        case PositionButton::Minus1: read_field(v_.value, field_text); v_.value = sum(v_.value, -1); break;
        case PositionButton::Plus1: read_field(v_.value, field_text); v_.value = sum(v_.value, 1); break;
        // The raster is widened before the minus sign, because negating the lowest 32-bit number
        // would overflow.
        case PositionButton::MinusRaster: read_field(v_.value, field_text); v_.value = sum(v_.value, -std::int64_t{v_.raster}); break;
        case PositionButton::PlusRaster: read_field(v_.value, field_text); v_.value = sum(v_.value, v_.raster); break;
        case PositionButton::EqualPrevious: v_.value = v_.previous; break;
        case PositionButton::EqualNext: v_.value = v_.next; break;
        // Own end meets the previous element's start: previous 100 and own size 30 give 70.
        case PositionButton::PreviousBefore: v_.value = sum(v_.previous, -std::int64_t{v_.own_size}); break;
        // Own start meets the previous element's end: previous 100 with size 40 gives 140.
        case PositionButton::PreviousAfter: v_.value = sum(v_.previous, v_.previous_size); break;
        // The same two rules around the next element: next 200 and own size 30 give 170 here, and
        // next size 50 gives 250 below.
        case PositionButton::NextBefore: v_.value = sum(v_.next, -std::int64_t{v_.own_size}); break;
        case PositionButton::NextAfter: v_.value = sum(v_.next, v_.next_size); break;
    }
    // Neighbour results are rounded too, so edges may end up not quite touching.
    snap();
}

std::int32_t PositionModel::accept(std::string_view field_text) {
    read_field(v_.value, field_text);
    return v_.value;
}

bool PositionModel::enabled(PositionButton b) const {
    switch (b) {
        case PositionButton::EqualPrevious:
        case PositionButton::PreviousBefore:
        // Index 0 has no element before it.
        case PositionButton::PreviousAfter: return v_.index != 0;
        case PositionButton::EqualNext:
        case PositionButton::NextBefore:
        // count acts as the highest index: with count 3, index 2 has a next element and index 3
        // has none.
        case PositionButton::NextAfter: return v_.index < v_.count;
        case PositionButton::Minus1: return v_.value != 0;
        // Keeps a raster step from going below zero: a value of 5 with raster 8 greys the button.
        // The stored value is tested, not text still being typed.
        case PositionButton::MinusRaster: return v_.value >= v_.raster;
        case PositionButton::Plus1:
        case PositionButton::PlusRaster: return true;
    }
    return true;
}

std::string PositionModel::text() const { return decimal(v_.value); }

// ---- size ----

void SizeModel::set_values(const SizeValues& v) {
    v_ = v;
    snap();
}

// Works like the position snap, but for Width and Height only.
void SizeModel::snap() {
    if (!doc_) return;
    if (doc_->edit_axis == EditAxis::Width) v_.value = doc_->snap_width(v_.value);
    if (doc_->edit_axis == EditAxis::Height) v_.value = doc_->snap_height(v_.value);
}

// Step buttons start from the field, while the equal buttons replace the value outright and ignore
// what was typed.
void SizeModel::press(SizeButton b, std::string_view field_text) {
    switch (b) {
        case SizeButton::Minus1: read_field(v_.value, field_text); v_.value = sum(v_.value, -1); break;
        case SizeButton::Plus1: read_field(v_.value, field_text); v_.value = sum(v_.value, 1); break;
        case SizeButton::MinusRaster: read_field(v_.value, field_text); v_.value = sum(v_.value, -std::int64_t{v_.raster}); break;
        case SizeButton::PlusRaster: read_field(v_.value, field_text); v_.value = sum(v_.value, v_.raster); break;
        case SizeButton::EqualPrevious: v_.value = v_.previous; break;
        case SizeButton::EqualNext: v_.value = v_.next; break;
    }
    snap();
}

std::int32_t SizeModel::accept(std::string_view field_text) {
    read_field(v_.value, field_text);
    return v_.value;
}

// Same limits as for positions, without the four buttons that place an element beside its
// neighbour.
bool SizeModel::enabled(SizeButton b) const {
    switch (b) {
        case SizeButton::EqualPrevious: return v_.index != 0;
        case SizeButton::EqualNext: return v_.index < v_.count;
        case SizeButton::Minus1: return v_.value != 0;
        case SizeButton::MinusRaster: return v_.value >= v_.raster;
        case SizeButton::Plus1:
        case SizeButton::PlusRaster: return true;
    }
    return true;
}

std::string SizeModel::text() const { return decimal(v_.value); }

// ---- group and layer numbers ----

void GroupModel::press(GroupButton b, std::string_view field_text) {
    switch (b) {
        case GroupButton::Minus1: read_field(v_.value, field_text); v_.value = sum(v_.value, -1); break;
        case GroupButton::Plus1: read_field(v_.value, field_text); v_.value = sum(v_.value, 1); break;
        case GroupButton::EqualPrevious: v_.value = v_.previous; break;
        case GroupButton::EqualNext: v_.value = v_.next; break;
    }
}

std::int32_t GroupModel::accept(std::string_view field_text) {
    read_field(v_.value, field_text);
    return v_.value;
}

// -1 is greyed at 0 only, so a negative number can still be lowered.
bool GroupModel::enabled(GroupButton b) const {
    switch (b) {
        case GroupButton::EqualPrevious: return v_.index != 0;
        case GroupButton::EqualNext: return v_.index < v_.count;
        case GroupButton::Minus1: return v_.value != 0;
        case GroupButton::Plus1: return true;
    }
    return true;
}

std::string GroupModel::text() const { return decimal(v_.value); }

}  // namespace zov
