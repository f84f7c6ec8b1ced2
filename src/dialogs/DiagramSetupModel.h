// What the two set-up dialogs of diagrams and scopes decide, without a display: the twenty set-up words
// of a DiagramSetupRecord as a form of check boxes, texts and colours and back, the labels of their
// rows, and which rows a kind and display word enable.
//
// Word 0 is the DiagramTriggerFlags word: bits 0-3 the trigger ("continous", "external", "positiv",
// "negativ"; none of them shows "disable"), bits 8-9 the trigger channel the painters read. A store
// clears bits 0-11 and keeps bits 12-31. Texts are read the same under any locale; a text without a
// number, or with one beyond 32 bits, keeps its word as it was.
#pragma once

#include <array>
#include <cstdint>

#include <wx/string.h>

#include "document/Records.h"

namespace zov {

enum class SetupDialogKind {
    FourChannel,  // repeating and scrolling diagrams, oscilloscope, graphic display
    Logic,        // logic scope: one set of channel values and twelve colours
};

// The five check boxes, in their order on the dialogs.
enum TriggerBox { kDisableBox, kContinousBox, kExternalBox, kPositivBox, kNegativBox, kTriggerBoxCount };

namespace TriggerFlags {
inline constexpr std::uint32_t kContinous = 0x1;
inline constexpr std::uint32_t kExternal = 0x2;
inline constexpr std::uint32_t kPositiv = 0x4;
inline constexpr std::uint32_t kNegativ = 0x8;
inline constexpr std::uint32_t kTriggerBits = 0xF;
inline constexpr std::uint32_t kStoredBits = 0xFFF;  // what a store writes anew: trigger, bits 4-7, channel
inline constexpr int kChannelShift = 8;
inline constexpr std::int32_t kMaxChannel = 3;       // bits 8-9
}  // namespace TriggerFlags

// The controls of a set-up dialog, one per word.
struct SetupForm {
    std::array<bool, kTriggerBoxCount> boxes{};
    std::array<wxString, kSetupValueCount> texts;        // value words; word 0: the trigger channel
    std::array<std::uint32_t, kSetupValueCount> colours{};  // colour words, 0x00BBGGRR
};

// Whether the dialog shows word k with a colour picker (else with a value field).
bool is_colour_word(SetupDialogKind kind, int word);

SetupForm load_setup(const DiagramSetupRecord& record, SetupDialogKind kind);

// The form into the record's twenty words. The logic dialog first sets the record's data index to the
// object's. A trigger channel outside 0..3 counts as no number: the channel stays.
void store_setup(const SetupForm& form, SetupDialogKind kind, std::int32_t object_data_index,
                 DiagramSetupRecord& record);

// "%03d " of the shared variable that receives the word, followed by the label text.
wxString setup_row_label(std::int32_t data_index, int word, const wxString& text);
// "%03d" of that variable alone (the channel grid's cells).
wxString setup_cell_number(std::int32_t data_index, int word);

// Which controls a dialog enables, once when it is built. A word's label or number goes with its
// field or picker.
struct SetupEnabling {
    std::array<bool, kTriggerBoxCount> boxes{};
    std::array<bool, kSetupValueCount> words{};
};
SetupEnabling setup_enabling(SetupDialogKind kind, std::int32_t object_kind, std::int32_t display_word);

}  // namespace zov
