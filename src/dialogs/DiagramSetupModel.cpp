/*
 * Converts a record's set-up words to the ticks, texts and colours of a form and back, and decides
 * which controls are enabled. Word 0 packs the trigger flags and the channel; the other words are
 * plain numbers or colours, as is_colour_word() tells for both directions. Storing works on the
 * existing record, so whatever the form does not supply keeps its old value.
 */
#include "dialogs/DiagramSetupModel.h"

#include <algorithm>
#include <optional>

#include "editor/NumberReaders.h"

namespace zov {

namespace {

// Indexed by box constant, so the order must match theirs. The disable box has no bit of its own,
// which is why the loops start at kContinousBox.
constexpr std::array<std::uint32_t, kTriggerBoxCount> kBoxBits{0, TriggerFlags::kContinous, TriggerFlags::kExternal,
                                                              TriggerFlags::kPositiv, TriggerFlags::kNegativ};

std::uint32_t u(std::int32_t v) { return static_cast<std::uint32_t>(v); }

wxString decimal(std::int64_t v) { return wxString::Format("%lld", static_cast<long long>(v)); }

}  // namespace

// The logic kind has colours in words 8 to 19, the four-channel kind in 7, 11, 15 and 19.
bool is_colour_word(SetupDialogKind kind, int word) {
    if (word < 4 || word >= kSetupValueCount) return false;
    return kind == SetupDialogKind::Logic ? word >= 8 : word % 4 == 3;
}

SetupForm load_setup(const DiagramSetupRecord& record, SetupDialogKind kind) {
    SetupForm f;
    const std::uint32_t flags = u(record.values[0]);
    // Derived, not stored: ticked when no trigger bit is set.
    f.boxes[kDisableBox] = (flags & TriggerFlags::kTriggerBits) == 0;
    for (int b = kContinousBox; b < kTriggerBoxCount; ++b) f.boxes[static_cast<std::size_t>(b)] = (flags & kBoxBits[b]) != 0;
    // The channel field the dialogs own, bits 8-11; bits 12-31 are not part of it.
    f.texts[0] = decimal(flags >> TriggerFlags::kChannelShift & 0xF);
    for (int k = 1; k < kSetupValueCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (is_colour_word(kind, k))
            f.colours[i] = u(record.values[i]) & 0x00FFFFFFu;
        else
            f.texts[i] = decimal(record.values[i]);
    }
    return f;
}

void store_setup(const SetupForm& f, SetupDialogKind kind, std::int32_t object_data_index, DiagramSetupRecord& record) {
    if (kind == SetupDialogKind::Logic) record.data_index = object_data_index;

    const std::uint32_t old = u(record.values[0]);
    // A word with 0xB00 loads as channel 11; that is outside the accepted range, so storing it
    // unedited keeps the old bits.
    std::uint32_t channel_bits = old & 0xF00u;  // kept unless a channel 0..3 is typed
    if (const std::optional<std::int32_t> c = read_dialog_number(f.texts[0]); c && *c >= 0 && *c <= TriggerFlags::kMaxChannel)
        channel_bits = u(*c) << TriggerFlags::kChannelShift;
    // Bits outside kStoredBits pass through unchanged.
    std::uint32_t flags = (old & ~TriggerFlags::kStoredBits) | channel_bits;
    for (int b = kContinousBox; b < kTriggerBoxCount; ++b)
        if (f.boxes[static_cast<std::size_t>(b)]) flags |= kBoxBits[b];
    record.values[0] = static_cast<std::int32_t>(flags);

    for (int k = 1; k < kSetupValueCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (is_colour_word(kind, k)) {
            record.values[i] = static_cast<std::int32_t>(f.colours[i] & 0x00FFFFFFu);
        } else if (const std::optional<std::int32_t> v = read_dialog_number(f.texts[i])) {
            record.values[i] = *v;
        }
    }
}

// Widened before the addition so that a large data index cannot overflow; index 7 and word 5 give
// "012 ".
wxString setup_row_label(std::int32_t data_index, int word, const wxString& text) {
    return wxString::Format("%03lld ", static_cast<long long>(data_index) + word) + text;
}

wxString setup_cell_number(std::int32_t data_index, int word) {
    return wxString::Format("%03lld", static_cast<long long>(data_index) + word);
}

SetupEnabling setup_enabling(SetupDialogKind kind, std::int32_t object_kind, std::int32_t display_word) {
    SetupEnabling e;
    e.boxes.fill(true);
    e.words.fill(true);
    if (kind == SetupDialogKind::Logic) {
        const int n = static_cast<int>(u(display_word) & 15u);
        // The low four bits hold the number of colours less one: 2 enables words 8 to 10, and 11
        // or more all twelve.
        const int rows = std::min(n + 1, 12);
        for (int r = 1; r <= 12; ++r) e.words[static_cast<std::size_t>(7 + r)] = r <= rows;
        return e;
    }
    const int n = static_cast<int>(u(display_word) & 3u);
    for (int c = 1; c <= 4; ++c) {
        // Channel 1 is always on; a value of 1 adds channel 2, and 3 enables all four.
        const bool on = c == 1 || n >= c - 1;
        for (int k = 4 * c; k < 4 * c + 4; ++k) e.words[static_cast<std::size_t>(k)] = on;
    }
    // Must follow the channel loop, which would otherwise overwrite words 8 and 10. Of the boxes
    // only external stays enabled.
    if (object_kind == 13) {
        e.words[8] = true;   // channel 2's y offset
        e.words[10] = true;  // and data scale
        for (int k = 0; k < 4; ++k) e.words[static_cast<std::size_t>(k)] = false;
        e.boxes[kDisableBox] = e.boxes[kContinousBox] = e.boxes[kPositivBox] = e.boxes[kNegativBox] = false;
    }
    return e;
}

}  // namespace zov
