// What the key text dialog and its three sub-dialogs decide, without a display: the kind boxes of the
// key's mode word with the set button's state and the open-file preparation (on the picture-file
// model), the text index reading, the five time formats, and the data format text read into its parts
// and composed again with the float bit of the mode word.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <wx/string.h>

#include "dialogs/PictureFileModel.h"

namespace zov {

// ---- key text dialog ----

// The key's kind boxes; the model keeps them in the order in which a checked picture kind prepares the
// open-file dialog (bitmap, image, pixmap: a later one wins), the dialog lays them out in its own grid.
const PictureDialogDesc& key_text_desc();

// What the set button does.
enum class KeySetButton { None = 0, TextIndex = 1, DataFormat = 2, TimeFormat = 3, SelectFile = 4 };

class KeyTextModel {
public:
    KeyTextModel();

    void set_text_mode(const wxString& text, std::uint32_t mode) { picture_.set_text_mode(text, mode); }
    // A click on the box with this id (2092..2099) that leaves it at `checked`, then the kind update.
    void click_id(int id, bool checked, const wxString& field_text);
    void update_kind(const wxString& field_text) { picture_.update_kind(field_text); }

    std::uint32_t mode() const { return picture_.mode(); }
    bool box_by_id(int id) const;
    KeySetButton set_button() const;
    // The set button's label for the state ("" while it is hidden).
    wxString set_button_label() const;
    // "set relative" and "set absolute" show only while the set button selects a file.
    bool path_buttons_shown() const { return set_button() == KeySetButton::SelectFile; }
    const PictureFileModel& picture() const { return picture_; }

private:
    PictureFileModel picture_;
};

// ---- text index dialog ----

// The spin's reading of a key text: a decimal number filling the whole text (leading white space and
// one sign allowed) held to 0..19; anything else is 0.
int text_index_reading(const wxString& text);
inline constexpr int kTextIndexMax = 19;

// ---- time format dialog ----

inline constexpr std::array<std::string_view, 5> kTimeFormats = {
    "%H:%M", "%H:%M:%S", "%d.%m.%Y", "%d.%m.%Y %H:%M", "%d.%m.%Y %H:%M:%S",
};

// ---- data format dialog ----

// The dialog's state: the values the composition uses, the boxes, and what the spins show (the spins
// can differ from the values; reading gives the behind spin 0 unless it reads a behind value).
struct DataFormatState {
    std::uint32_t mode = 0;  // only bit 17 changes here
    std::int32_t index = 0;
    std::int32_t digits = 2;
    std::int32_t behind = 1;
    bool integer = false;
    bool is_float = false;
    bool dezimal = true;
    bool hex = false;
    bool leading_zero = false;
    wxString prefix;
    wxString postfix;
    std::int32_t index_spin = 0;
    std::int32_t digits_spin = 2;
    std::int32_t behind_spin = 2;
    // What the composition enables: "behind ." for a float, "dezimal" and "hex" for an integer.
    bool behind_enabled = true;
    bool conversion_enabled = true;
};

inline constexpr int kIntegerBoxId = 2102;
inline constexpr int kFloatBoxId = 2103;
inline constexpr int kDezimalBoxId = 2104;
inline constexpr int kHexBoxId = 2105;
inline constexpr int kLeadingZeroBoxId = 2106;

class DataFormatModel {
public:
    // Reads a key text of kind "data" into the parts and composes it once.
    void parse_format(const wxString& text, std::uint32_t mode);
    // A click on a box (ids 2102..2106) that leaves it at `checked`; then the composition.
    void click(int id, bool checked);
    void set_prefix(const wxString& text);
    void set_postfix(const wxString& text);
    void set_index(std::int32_t value);
    void set_digits(std::int32_t value);
    void set_behind(std::int32_t value);

    const DataFormatState& state() const { return s_; }
    const wxString& text() const { return text_; }
    std::uint32_t mode() const { return s_.mode; }

private:
    void build_format();

    DataFormatState s_;
    wxString text_;
};

}  // namespace zov
