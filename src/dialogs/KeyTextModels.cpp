/*
 * Turns key texts and box clicks into state for the key text dialogs, without any window.
 * KeyTextModel translates box ids into positions in one table, hands clicks to the picture-file
 * model it holds, and derives the set button from the boxes. DataFormatModel keeps the parts of a
 * data format beside the text composed from them: parse_format fills the parts, clicks and setters
 * change them, and each such change ends in build_format so that parts and text agree. One number
 * reader serves both the text index and the data format.
 */
#include "dialogs/KeyTextModels.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "document/ModeBits.h"

namespace zov {

namespace {

// Description and pattern alternate, parted by "|". The adjacent literals join into one string, so
// each continued piece has to bring its own leading bar.
constexpr std::string_view kBitmapWildcard =
    "Bitmap files (*.xbm;*.bmp;*.icon)|*.xbm;*.bmp;*.icon;*.XBM;*.BMP;*.ICON"
    "|All graphic files (*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp)"
    "|*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp;*.XBM;*.XPM;*.PNG;*.JPG;*.GIF;*.BMP"
    "|All files(*.*) |*.*";
constexpr std::string_view kImageWildcard =
    "Image files (*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp)"
    "|*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp;*.XBM;*.XPM;*.PNG;*.JPG;*.GIF;*.BMP"
    "|All files(*.*) |*.*";
constexpr std::string_view kPixmapWildcard =
    "Pixmap files (*.xpm)|*.xpm"
    "|All graphic files (*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp)"
    "|*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp"
    "|All files(*.*) |*.*";

namespace K = KeyModeBits;

// A row's position here is the box index that picture_ works with, and it differs from the id
// order: 2096 stands at index 1, 2093 at index 4. Code that starts from an id has to search the
// table.
const std::array<PictureBoxDesc, 8> kKeyBoxes = {{
    {"text only", 2092, 0, PictureBoxRole::NoKind, std::nullopt},
    {"text index", 2096, K::kTextIndex, PictureBoxRole::Kind, std::nullopt},
    {"data", 2097, K::kData, PictureBoxRole::Kind, std::nullopt},
    {"system time", 2098, K::kSystemTime, PictureBoxRole::Kind, std::nullopt},
    {"bitmap icon", 2093, K::kBitmapIcon, PictureBoxRole::Kind,
     FilePreparation{"Get Bitmap file", SettingsFolder::Bitmaps, kBitmapWildcard}},
    {"image", 2095, K::kImage, PictureBoxRole::Kind,
     FilePreparation{"Get Image file", SettingsFolder::Images, kImageWildcard}},
    {"pixmap icon", 2094, K::kPixmapIcon, PictureBoxRole::Kind,
     FilePreparation{"Get Pixmap file", SettingsFolder::Pixmaps, kPixmapWildcard}},
    {"digital number", 2099, K::kDigitalNumber, PictureBoxRole::Independent, std::nullopt},
}};

const PictureDialogDesc kKeyDesc{kKeyBoxes, K::kTextKindMask, 2100};

bool is_blank(wxUniChar c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

struct ReadNumber {
    std::int32_t value;
    std::size_t end;  // index after the last digit
};

// A decimal number at the start: leading white space, one sign, digits; nothing when no digit stands
// there. Beyond 32 bits the nearest limit.
std::optional<ReadNumber> read_number(const wxString& s) {
    std::size_t i = 0;
    const std::size_t n = s.length();
    while (i < n && is_blank(s[i])) ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t first = i;
    long long v = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        // Capping at 2^32 in each step keeps v * 10 far inside 64 bits however many digits follow,
        // while the loop still consumes them all, so end stays right. "99999999999" leaves the
        // loop as 4294967296 and is clamped to 2147483647 below.
        v = std::min<long long>(v * 10 + (s[i].GetValue() - '0'), 1LL << 32);
        ++i;
    }
    if (i == first) return std::nullopt;
    if (negative) v = -v;
    v = std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    return ReadNumber{static_cast<std::int32_t>(v), i};
}

// Removes the number's decimal text at its first occurrence.
void remove_number_text(wxString& rest, std::int32_t value) {
    const wxString t = wxString::Format("%d", static_cast<int>(value));
    const int at = rest.Find(t);
    if (at != wxNOT_FOUND) rest.erase(static_cast<std::size_t>(at), t.length());
}

}  // namespace

const PictureDialogDesc& key_text_desc() { return kKeyDesc; }

// ---- key text dialog ----

KeyTextModel::KeyTextModel() : picture_(kKeyDesc) {}

void KeyTextModel::click_id(int id, bool checked, const wxString& field_text) {
    // An id that is not in the table falls through, and nothing changes.
    for (int i = 0; i < picture_.box_count(); ++i)
        if (kKeyBoxes[static_cast<std::size_t>(i)].id == id) return picture_.click(i, checked, field_text);
}

bool KeyTextModel::box_by_id(int id) const {
    for (int i = 0; i < picture_.box_count(); ++i)
        if (kKeyBoxes[static_cast<std::size_t>(i)].id == id) return picture_.box(i);
    return false;
}

// The order decides when several boxes are on: "text only" hides the button before any kind is
// asked. Whatever passes all four tests counts as a picture file kind. "digital number" (2099) is
// not consulted.
KeySetButton KeyTextModel::set_button() const {
    if (box_by_id(2092)) return KeySetButton::None;
    if (box_by_id(2096)) return KeySetButton::TextIndex;
    if (box_by_id(2097)) return KeySetButton::DataFormat;
    if (box_by_id(2098)) return KeySetButton::TimeFormat;
    return KeySetButton::SelectFile;
}

wxString KeyTextModel::set_button_label() const {
    switch (set_button()) {
        case KeySetButton::TextIndex: return "set text index";
        case KeySetButton::DataFormat: return "set data format";
        case KeySetButton::TimeFormat: return "set time format";
        case KeySetButton::SelectFile: return "select file";
        case KeySetButton::None: break;
    }
    return "";
}

// ---- text index dialog ----

int text_index_reading(const wxString& text) {
    const std::optional<ReadNumber> r = read_number(text);
    // The number must reach the end of the text: "7" gives 7, "25" gives 19 and "-3" gives 0, but
    // "7 " and "7a" give 0 as well.
    if (!r || r->end != text.length()) return 0;
    return std::clamp<std::int32_t>(r->value, 0, kTextIndexMax);
}

// ---- data format dialog ----

void DataFormatModel::parse_format(const wxString& text, std::uint32_t mode) {
    // Parts that the text does not contain keep the value they had. A new model therefore supplies
    // digits 2 and decimal conversion: the text "7" without the float bit becomes "0 %2d".
    s_.mode = mode;
    text_ = text;
    const bool is_float = (mode & KeyModeBits::kFloatData) != 0;
    s_.is_float = is_float;
    s_.integer = !is_float;
    s_.behind_spin = 0;
    s_.behind_enabled = is_float;

    // Only the first blank separates the index from the format, so the prefix may contain blanks
    // itself.
    const int blank = text.Find(' ');
    wxString rest = blank == wxNOT_FOUND ? wxString() : text.Mid(static_cast<std::size_t>(blank) + 1);

    // A number that runs to the end of what is read counts as 0.
    if (const std::optional<ReadNumber> r = read_number(text)) s_.index = r->end == text.length() ? 0 : r->value;
    s_.index_spin = s_.index;

    const int percent = rest.Find('%');
    if (percent == wxNOT_FOUND) return build_format();
    s_.prefix = rest.Left(static_cast<std::size_t>(percent));
    rest = rest.Mid(static_cast<std::size_t>(percent) + 1);

    if (rest.StartsWith("0")) {
        s_.leading_zero = true;
        rest = rest.Mid(1);
    }
    if (const std::optional<ReadNumber> r = read_number(rest)) {
        // A width with nothing after it is dropped, and the reading stops here: "1 %5" without the
        // float bit is composed as "1 %0d".
        if (r->end == rest.length()) {
            s_.digits = s_.behind = 0;
            s_.digits_spin = s_.behind_spin = 0;
            return build_format();
        }
        s_.digits = r->value;
        remove_number_text(rest, r->value);
    }
    s_.digits_spin = s_.digits;

    if (is_float) {
        if (rest.StartsWith(".")) {
            rest = rest.Mid(1);
            if (const std::optional<ReadNumber> r = read_number(rest)) {
                s_.behind = r->value;
                if (r->end != rest.length()) {
                    s_.behind_spin = r->value;
                    remove_number_text(rest, r->value);
                }
            }
        }
        if (rest.StartsWith("f")) rest = rest.Mid(1);
    } else if (rest.StartsWith("x") || rest.StartsWith("X")) {
        s_.hex = true;
        s_.dezimal = false;
        rest = rest.Mid(1);
    } else if (rest.StartsWith("d") || rest.StartsWith("D")) {
        s_.dezimal = true;
        s_.hex = false;
        rest = rest.Mid(1);
    }
    // What is left after the conversion letter is the postfix. With the float bit, "3 T%05.2f C"
    // gives index 3, prefix "T", leading zero, digits 5, behind 2 and postfix " C", and composes
    // to the same text. Integer letters are normalised: "x" comes back as "X", "D" as "d".
    s_.postfix = rest;
    build_format();
}

// The type boxes and the conversion boxes work as two pairs: unchecking one checks its partner, so
// one of each pair is on after a click. An unknown id returns before the mode bit and the text are
// touched.
void DataFormatModel::click(int id, bool checked) {
    switch (id) {
        case kIntegerBoxId:
            s_.integer = checked;
            s_.is_float = !checked;
            break;
        case kFloatBoxId:
            s_.is_float = checked;
            s_.integer = !checked;
            break;
        case kDezimalBoxId:
            s_.dezimal = checked;
            s_.hex = !checked;
            break;
        case kHexBoxId:
            s_.hex = checked;
            s_.dezimal = !checked;
            break;
        case kLeadingZeroBoxId:
            s_.leading_zero = checked;
            break;
        default:
            return;
    }
    s_.mode = with_bit(s_.mode, KeyModeBits::kFloatData, s_.is_float);
    build_format();
}

void DataFormatModel::set_prefix(const wxString& text) {
    s_.prefix = text;
    build_format();
}

void DataFormatModel::set_postfix(const wxString& text) {
    s_.postfix = text;
    build_format();
}

void DataFormatModel::set_index(std::int32_t value) {
    // Setting value and spin together ends any difference that the reading left between them.
    s_.index = s_.index_spin = value;
    build_format();
}

void DataFormatModel::set_digits(std::int32_t value) {
    s_.digits = s_.digits_spin = value;
    build_format();
}

void DataFormatModel::set_behind(std::int32_t value) {
    s_.behind = s_.behind_spin = value;
    build_format();
}

// The one place that writes text_. Index 3, prefix "T", digits 5 and behind 2 give "3 T%5.2f" for
// a float and "3 T%5d" for a decimal integer.
void DataFormatModel::build_format() {
    auto number = [](std::int32_t v) { return wxString::Format("%d", static_cast<int>(v)); };
    wxString t = number(s_.index) + " " + s_.prefix + "%";
    if (s_.integer) {
        s_.behind_enabled = false;
        s_.conversion_enabled = true;
        if (s_.leading_zero) t += "0";
        t += number(s_.digits);
        t += s_.dezimal ? "d" : "X";
    } else {
        s_.behind_enabled = true;
        // A float has no hex form, so the conversion falls back to decimal. A hex choice is
        // thereby lost: switching to float and back to integer gives "d", not "X".
        s_.dezimal = true;
        s_.hex = false;
        s_.conversion_enabled = false;
        if (s_.leading_zero) t += "0";
        t += number(s_.digits) + "." + number(s_.behind) + "f";
    }
    t += s_.postfix;
    text_ = t;
}

}  // namespace zov
