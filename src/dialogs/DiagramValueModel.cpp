/*
 * Converts an object's fields to row texts and typed texts back to fields, following a table of
 * rows per kind, and ties objects to value records by owner id. Reading and writing walk the same
 * row list, so a field without a row on the page stays untouched. The record functions work
 * together through current_setup: link_value_record chooses it, and claim, copy and release then
 * act on that one record, so the link has to run for the same object before them.
 */
#include "dialogs/DiagramValueModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "editor/NumberReaders.h"

namespace zov {

namespace {

using R = DiagramRow;

// Rows and labels are parallel lists: the label at position r names the row at position r, so a
// row added to one needs its partner in the other. The table is built once and never changed, so
// the pointers diagram_page_desc returns stay valid and pages can keep references to them.
const std::array<DiagramPageDesc, 5>& pages() {
    static const std::array<DiagramPageDesc, 5> table{{
        {7, 2081, 2082, 2083, false,
         {R::LineWidth, R::YInterval, R::YSteps, R::XInterval, R::XSteps, R::Channels, R::DisplayMode, R::DataIndex},
         {"line width", "y interval", "y steps", "x interval", "x steps", "display chanel", "display mode",
          "ini data index"}},
        {8, 2081, 2082, 2083, false,
         {R::LineWidth, R::YInterval, R::YSteps, R::XInterval, R::XSteps, R::Channels, R::DataIndex},
         {"line width", "y interval", "y steps", "x interval", "x steps", "display channels", "ini data index"}},
        {9, 2084, 2085, 2086, true,
         {R::YInterval, R::YSteps, R::XInterval, R::XSteps, R::Channels, R::DataIndex},
         {"y interval", "y steps", "x interval", "x steps", "display channels", "ini data index"}},
        {10, 2081, 2082, 2083, false,
         {R::YInterval, R::YSteps, R::XInterval, R::XSteps, R::Channels, R::DisplayMode, R::DataIndex},
         {"y interval", "y steps", "x interval", "x steps", "display channels", "display mode", "ini data index"}},
        {13, 2081, 2082, 2083, false,
         {R::LineWidth, R::YInterval, R::YSteps, R::XInterval, R::XSteps, R::DataIndex},
         {"line width", "y interval", "y steps", "x interval", "x steps", "ini data index"}},
    }};
    return table;
}

// The channel field holds the count minus one, so the mask is also its largest value: 15 for
// sixteen channels, 3 for four.
std::uint32_t channel_mask(bool logic) { return logic ? 15u : 3u; }

wxString decimal(std::int32_t v) { return wxString::Format("%d", static_cast<int>(v)); }

// The upper bound is inclusive: kMaxSetupIndex is itself a usable slot.
bool in_table(std::int32_t index) { return index >= 0 && index <= kMaxSetupIndex; }

}  // namespace

const DiagramPageDesc* diagram_page_desc(std::int32_t kind) {
    for (const DiagramPageDesc& p : pages())
        if (p.kind == kind) return &p;
    return nullptr;
}

// For the word 0x25 this gives (5 & 3) + 1 = 2 channels, or 5 + 1 = 6 on the logic scope. The
// result is never below 1.
std::int32_t display_channels_shown(std::int32_t word, bool logic) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(word) & channel_mask(logic)) + 1;
}

// Counts out of range wrap rather than clamp. With four channels, n = 3 turns 0x20 into 0x22, n =
// 5 stores 4 & 3 = 0 and shows as 1, and n = 0 stores 3 and shows as 4.
std::int32_t display_channels_stored(std::int32_t word, bool logic, std::int32_t n) {
    // Unsigned: n - 1 of the lowest number wraps instead of overflowing.
    const std::uint32_t mask = channel_mask(logic);
    const std::uint32_t channels = (static_cast<std::uint32_t>(n) - 1u) & mask;
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(word) & ~mask) | channels);
}

std::int32_t display_mode_shown(std::int32_t word) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(word) >> 4 & 3u);
}

// Bits 4-5 lie above the channel bits of either scope, so no logic flag is needed. With the word
// 0x02, n = 3 gives 0x32 and n = 5 gives 0x12.
std::int32_t display_mode_stored(std::int32_t word, std::int32_t n) {
    const std::uint32_t mode = (static_cast<std::uint32_t>(n) & 3u) << 4;
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(word) & ~0x30u) | mode);
}

std::int32_t line_width_shown(float width) {
    if (!std::isfinite(width)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    const double cut = std::trunc(static_cast<double>(width));
    if (cut <= lo) return std::numeric_limits<std::int32_t>::min();
    if (cut >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(cut);
}

// The object's fields carry other names than the rows: the line width sits in minimum_value, the x
// interval in scale_form and the x steps in angle. Texts of rows the page lacks stay empty.
DiagramTexts diagram_page_texts(const ObjectRecord& o, const DiagramPageDesc& page) {
    DiagramTexts t;
    for (DiagramRow r : page.rows) {
        std::int32_t v = 0;
        switch (r) {
            case R::LineWidth: v = line_width_shown(o.minimum_value); break;
            case R::YInterval: v = o.interval; break;
            case R::YSteps: v = o.steps; break;
            case R::XInterval: v = o.scale_form; break;
            case R::XSteps: v = o.angle; break;
            case R::Channels: v = display_channels_shown(o.scale_index, page.logic); break;
            case R::DisplayMode: v = display_mode_shown(o.scale_index); break;
            case R::DataIndex: v = o.data_index; break;
        }
        row_text(t, r) = decimal(v);
    }
    return t;
}

// Channels and display mode both rewrite scale_index, each starting from what the other left: from
// 0, channels "3" give 0x02, then mode "2" gives 0x22.
void apply_diagram_texts(ObjectRecord& o, const DiagramPageDesc& page, const DiagramTexts& texts) {
    for (DiagramRow r : page.rows) {
        const std::optional<std::int32_t> n = read_dialog_number(row_text(texts, r));
        if (!n) continue;  // no number: the field keeps what it holds
        switch (r) {
            case R::LineWidth: o.minimum_value = static_cast<float>(*n); break;
            case R::YInterval: o.interval = *n; break;
            case R::YSteps: o.steps = *n; break;
            case R::XInterval: o.scale_form = *n; break;
            case R::XSteps: o.angle = *n; break;
            case R::Channels: o.scale_index = display_channels_stored(o.scale_index, page.logic, *n); break;
            case R::DisplayMode: o.scale_index = display_mode_stored(o.scale_index, *n); break;
            case R::DataIndex: o.data_index = *n; break;
        }
    }
}

DiagramSetupRecord* current_value_record(AppData& doc) {
    if (!in_table(doc.current_setup)) return nullptr;
    return &doc.setups[static_cast<std::size_t>(doc.current_setup)];
}

ValueRecordLink link_value_record(AppData& doc, std::int32_t object_id) {
    ValueRecordLink link;
    if (object_id == 0) return link;  // owner 0 means no owner: such an object links to nothing
    // The clamp keeps a stored count that is negative or too large from indexing outside the
    // table. Slot 0 is searched even when the count is 0.
    const std::int32_t last = std::clamp(doc.setup_count, 0, kMaxSetupIndex);
    for (std::int32_t i = 0; i <= last; ++i) {
        if (doc.setups[static_cast<std::size_t>(i)].owner_id == object_id) {
            doc.current_setup = i;
            link.owned = true;
            return link;
        }
    }
    if (last < kMaxSetupIndex) {
        // A new index at the end; the slot keeps whatever it held.
        doc.setup_count = last + 1;
        doc.current_setup = last + 1;
    } else {
        // Full table: the lowest record no object owns, if any.
        for (std::int32_t i = 0; i <= kMaxSetupIndex; ++i) {
            if (doc.setups[static_cast<std::size_t>(i)].owner_id == 0) {
                // If every record has an owner, current_setup stays where it was.
                doc.current_setup = i;
                break;
            }
        }
    }
    const DiagramSetupRecord* r = current_value_record(doc);
    // Ownership is read from the record itself, since an appended slot may still carry an old
    // owner.
    link.claimable = r && r->owner_id == 0;
    return link;
}

// A record that has an owner is refused even when that owner is the same object.
bool claim_value_record(AppData& doc, std::int32_t object_id, std::int32_t data_index) {
    DiagramSetupRecord* r = current_value_record(doc);
    if (object_id == 0 || !r || r->owner_id != 0) return false;
    // An index past the count (a table restored by hand) joins the table, so that the link finds it.
    if (doc.current_setup > doc.setup_count) doc.setup_count = doc.current_setup;
    r->owner_id = object_id;
    r->data_index = data_index;
    return true;
}

bool copy_data_index(AppData& doc, std::int32_t object_id, std::int32_t data_index) {
    DiagramSetupRecord* r = current_value_record(doc);
    if (object_id == 0 || !r || r->owner_id != object_id) return false;
    r->data_index = data_index;
    return true;
}

// Clearing the owner leaves setup_count alone; a full table can hand the slot out again.
bool release_value_record(AppData& doc, std::int32_t object_id) {
    DiagramSetupRecord* r = current_value_record(doc);
    if (object_id == 0 || !r || r->owner_id != object_id) return false;
    r->owner_id = 0;
    return true;
}

}  // namespace zov
