// What the scale dialog decides, without a display: the control values it shows for a scale definition
// and an instrument (load_scale), how they go back into the definition and the object (store_scale),
// which index an object opens on, and the copy that "new" adds to the scale table.
//
// Geometry words show as spins: fractions times 100 (the pointer width times 1000), line and tick
// widths as whole numbers, the offset and adjust words as they are, each brought into its spin's range.
// A built-in definition (0..15) is shared by every application: a store gives it only the pointer
// width, and its other words and flags stay as they are.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <wx/string.h>

#include "document/Records.h"

namespace zov {

struct AppData;

inline constexpr int kScaleWordSpins = 17;  // words 1..17 of a ScaleDefinition

struct ScaleWordSpin {
    int factor;  // 100 or 1000 for a fraction, 1 for a whole number or an integer word
    int min;
    int max;
};

// Words 1..17 in record order (index 0 = word 1).
extern const std::array<ScaleWordSpin, kScaleWordSpins> kScaleWordSpinTable;
inline constexpr int kPointerWidthWord = 2;  // index of word 3 in the table

inline constexpr int kFormatWidthMin = 1, kFormatWidthMax = 10;
inline constexpr int kFormatDecimalsMin = 0, kFormatDecimalsMax = 10;
inline constexpr int kScaleZoomMax = 511;
inline constexpr std::uint32_t kScaleFlagBoxes = 0xFF;  // the eight flag boxes, bits 0..7

struct ScaleControls {
    std::array<int, kScaleWordSpins> words{};  // the spins of words 1..17
    std::uint32_t flags = 0;                   // the eight flag boxes
    int form = 0;                              // 0..3: "Scala 1" .. "Scala 4"
    bool lead_zero = false;                    // "lead 0"
    int width = kFormatWidthMin;               // "Stellen"
    int decimals = kFormatDecimalsMin;
    wxString postfix;                          // the text after the number
    int zoom = 0;                              // 0..511
    bool alt = false;
    bool bold = false;
    bool italic = false;
};

ScaleControls load_scale(const ScaleDefinition& definition, const ObjectRecord& object);

// The controls into the definition (only the pointer width when built_in) and the object's scale form,
// text zoom word and number format (7-bit ASCII, "_" for other characters, at most 15 characters).
void store_scale(const ScaleControls& controls, ScaleDefinition& definition, ObjectRecord& object, bool built_in);

// One of the definitions every application has (0..15).
bool is_builtin_scale(int index);

// The highest index the dialog offers: the document's last scale index within the table.
int offered_last_scale(const AppData& doc);
// The index an object with this scale index opens on: the nearest of 0..offered_last_scale.
int scale_index_to_open(const AppData& doc, std::int32_t scale_index);

// "new": a copy of definition `from` after the last one; the new index, or nothing when the table is full.
std::optional<int> add_scale_copy(AppData& doc, int from);
bool scale_table_full(const AppData& doc);

}  // namespace zov
