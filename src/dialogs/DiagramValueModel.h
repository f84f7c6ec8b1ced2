// What the value pages of the diagrams, scopes and the graphic display decide, without a display: the
// rows each kind's page has, what the rows show of the object and how typed texts go back into it
// (DiagramDisplayWord included), and the link between an object and its DiagramSetupRecord in the
// document's table of value records.
//
// Texts are read the same under any locale; a text that yields no number (none at its start, or one
// beyond 32 bits) leaves its field as it was.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "document/AppData.h"
#include "document/Records.h"

namespace zov {

// The rows of the pages, one object field each.
enum class DiagramRow { LineWidth, YInterval, YSteps, XInterval, XSteps, Channels, DisplayMode, DataIndex };
inline constexpr int kDiagramRowCount = 8;

struct DiagramPageDesc {
    std::int32_t kind;
    int set_id;   // "set ini", "edit ini", "del ini"
    int edit_id;
    int del_id;
    bool logic;   // the logic scope: sixteen channels, the logic set-up dialog
    std::vector<DiagramRow> rows;        // grid order, top to bottom
    std::vector<const char*> labels;     // one per row
};

// The page of a diagram, scope or graphic-display kind (7 to 10, 13); nullptr for every other kind.
const DiagramPageDesc* diagram_page_desc(std::int32_t kind);

// ---- DiagramDisplayWord ----
// Channels shown: (word & 3) + 1, on the logic scope (word & 15) + 1.
std::int32_t display_channels_shown(std::int32_t word, bool logic);
// The typed channel count n into the channel bits: (n - 1) masked to them, the other bits kept.
std::int32_t display_channels_stored(std::int32_t word, bool logic, std::int32_t n);
// Display mode shown: bits 4-5.
std::int32_t display_mode_shown(std::int32_t word);
// The typed mode n into bits 4-5 as n & 3, the other bits kept.
std::int32_t display_mode_stored(std::int32_t word, std::int32_t n);
// The line width as its row shows it: cut toward zero; 0 for a width that is no finite number, the
// 32-bit limit for one beyond it.
std::int32_t line_width_shown(float width);

// The texts of the rows, indexed by DiagramRow (a page shows those of its own rows).
using DiagramTexts = std::array<wxString, kDiagramRowCount>;
inline wxString& row_text(DiagramTexts& t, DiagramRow r) { return t[static_cast<std::size_t>(r)]; }
inline const wxString& row_text(const DiagramTexts& t, DiagramRow r) { return t[static_cast<std::size_t>(r)]; }

// What the page of `page` shows for the object, each written with "%d".
DiagramTexts diagram_page_texts(const ObjectRecord& object, const DiagramPageDesc& page);

// The kind's branch of the application: the page's rows, read in grid order, into the object.
void apply_diagram_texts(ObjectRecord& object, const DiagramPageDesc& page, const DiagramTexts& texts);

// ---- the link to the value record ----
struct ValueRecordLink {
    bool owned = false;      // the current value record is the object's ("edit ini", "del ini" shown)
    bool claimable = false;  // not owned: "set ini" may claim the current value record
};

// Makes the object's record current: the lowest index 0..count whose owner is the object. Without one
// a new index is appended (count + 1, made current) while the count is below 999; in a full table the
// lowest record that no object owns becomes current instead. "set ini" may claim the current record
// only when no object owns it. Object id 0 owns nothing and claims nothing; the table is then left as
// it was. Never an index above 999, never a count above 999.
ValueRecordLink link_value_record(AppData& doc, std::int32_t object_id);

// "set ini": the current value record gets the object's id and the data index the object held before
// the press. Nothing when the record may not be claimed (see ValueRecordLink). True when claimed.
bool claim_value_record(AppData& doc, std::int32_t object_id, std::int32_t data_index);

// "edit ini": the current value record, when it is the object's, takes the object's data index.
bool copy_data_index(AppData& doc, std::int32_t object_id, std::int32_t data_index);

// "del ini": the object's current value record is owned by no object from now on; its values stay.
bool release_value_record(AppData& doc, std::int32_t object_id);

// The current value record when its index lies within the table; nullptr otherwise.
DiagramSetupRecord* current_value_record(AppData& doc);

}  // namespace zov
