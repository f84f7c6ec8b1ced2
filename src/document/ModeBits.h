// Mode bits, text zoom words and object kinds of windows, keys and objects, with the small rules
// the property dialogs apply when they change a word. A word read from a file is never normalised:
// these functions run only when an edit asks for them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zov {

// ---- frame-width field: bits 28..31 of every mode word ----

inline constexpr std::uint32_t kFrameWidthMask = 0xF0000000;
inline constexpr int kFrameWidthMax = 15;

constexpr int frame_width_field(std::uint32_t mode) { return static_cast<int>(mode >> 28); }

// Values outside 0..15 are held at the nearest end rather than spilling into other bits.
constexpr std::uint32_t with_frame_width_field(std::uint32_t mode, int field) {
    const int f = field < 0 ? 0 : (field > kFrameWidthMax ? kFrameWidthMax : field);
    return (mode & ~kFrameWidthMask) | (static_cast<std::uint32_t>(f) << 28);
}

// Frame width in pixels as the painters draw it.
constexpr int frame_width_pixels(std::uint32_t mode) { return frame_width_field(mode) + 1; }

constexpr std::uint32_t with_bit(std::uint32_t word, std::uint32_t mask, bool on) {
    return on ? (word | mask) : (word & ~mask);
}

// ---- WindowModeBits ----
namespace WindowModeBits {
inline constexpr std::uint32_t kFillWindow = 0x4;
inline constexpr std::uint32_t kOuterFrame = 0x10;
inline constexpr std::uint32_t kTerminalMarked = 0x20;     // no box; set and cleared with bit 8
inline constexpr std::uint32_t kInnerFrame = 0x80;
inline constexpr std::uint32_t kActivateTerminal = 0x100;
inline constexpr std::uint32_t kTextXAdjust = 0x200;
inline constexpr std::uint32_t kTextYAdjust = 0x400;
inline constexpr std::uint32_t kRefreshWindow = 0x4000800;  // one property in bits 11 and 26
inline constexpr std::uint32_t kButtonLike = 0x1000;
inline constexpr std::uint32_t kInvertButtonLike = 0x2000;
inline constexpr std::uint32_t kBackgroundMuster = 0x4000;
inline constexpr std::uint32_t kRoundCorner = 0x100000;
inline constexpr std::uint32_t kFramecolourBlack = 0x200000;
inline constexpr std::uint32_t kBackgroundImage = 0x400000;
inline constexpr std::uint32_t kBackgroundPlottfile = 0x800000;
inline constexpr std::uint32_t kBackgroundBitmap = 0x2000000;
inline constexpr std::uint32_t kDoubleBevel = 0x8000000;    // no box; read by the window painter
inline constexpr std::uint32_t kFrameWidth = kFrameWidthMask;
inline constexpr std::uint32_t kBackgroundMask = 0x2C04000;
}  // namespace WindowModeBits

enum class WindowBackgroundKind { None, Bitmap, Image, Muster, Plottfile };

// ---- KeyModeBits (mode and alternate mode words) ----
namespace KeyModeBits {
inline constexpr std::uint32_t kActivatePick = 0x1;
inline constexpr std::uint32_t kFillPick = 0x2;
inline constexpr std::uint32_t kShadow = 0x4;
inline constexpr std::uint32_t kShowText = 0x8;
inline constexpr std::uint32_t kOuterFrame = 0x40;
inline constexpr std::uint32_t kPixmapIcon = 0x80;        // KeyTextKind
inline constexpr std::uint32_t kBitmapIcon = 0x100;       // KeyTextKind
inline constexpr std::uint32_t kTextXAdjust = 0x200;
inline constexpr std::uint32_t kTextYAdjust = 0x400;
inline constexpr std::uint32_t kRefreshMode = 0x800;
inline constexpr std::uint32_t kInvertButtonLike = 0x1000;
inline constexpr std::uint32_t kImage = 0x2000;           // KeyTextKind
inline constexpr std::uint32_t kInnerFrame = 0x4000;
inline constexpr std::uint32_t kDigitalNumber = 0x8000;   // independent of the text kind
inline constexpr std::uint32_t kButtonLike = 0x10000;
inline constexpr std::uint32_t kFloatData = 0x20000;      // no box; set by the data format dialog
inline constexpr std::uint32_t kRoundCorner = 0x40000;
inline constexpr std::uint32_t kFramecolourBlack = 0x80000;
inline constexpr std::uint32_t kData = 0x100000;          // KeyTextKind
inline constexpr std::uint32_t kTextIndex = 0x400000;     // KeyTextKind
inline constexpr std::uint32_t kSystemTime = 0x1000000;   // KeyTextKind
inline constexpr std::uint32_t kButtonSwitch = 0x2000000;
inline constexpr std::uint32_t kButtonClick = 0x4000000;
inline constexpr std::uint32_t kFrameWidth = kFrameWidthMask;
inline constexpr std::uint32_t kTextKindMask = 0x1522180;
inline constexpr std::uint32_t kPictureKindMask = 0x2180;  // the text is a picture file name
inline constexpr std::uint32_t kDataKindMask = 0x120000;
}  // namespace KeyModeBits

enum class KeyTextKind { TextOnly, BitmapIcon, PixmapIcon, Image, TextIndex, Data, SystemTime };

// ---- ObjectModeBits ----
namespace ObjectModeBits {
inline constexpr std::uint32_t kActivateObj = 0x1;
inline constexpr std::uint32_t kFillObj = 0x2;
inline constexpr std::uint32_t kOuterFrame = 0x4;
inline constexpr std::uint32_t kBackgroundSpare = 0x8;     // no box; cleared with the background kind
inline constexpr std::uint32_t kBackgroundBitmap = 0x10;
inline constexpr std::uint32_t kRefreshMode = 0x20;
inline constexpr std::uint32_t kInvertButtonLike = 0x40;
inline constexpr std::uint32_t kButtonLike = 0x80;
inline constexpr std::uint32_t kRoundCorner = 0x100;
inline constexpr std::uint32_t kFramecolourBlack = 0x200;
inline constexpr std::uint32_t kIconYAdjust = 0x400;
inline constexpr std::uint32_t kIconXAdjust = 0x800;
inline constexpr std::uint32_t kBackgroundMuster = 0x1000;
inline constexpr std::uint32_t kFillForm = 0x2000;
inline constexpr std::uint32_t kInnerFrame = 0x4000;
inline constexpr std::uint32_t kBackgroundImage = 0x8000;
inline constexpr std::uint32_t kZeigerImage = 0x10000;     // independent of the background kind
inline constexpr std::uint32_t kZeigerOnly = 0x20000;
inline constexpr std::uint32_t kFrameWidth = kFrameWidthMask;
inline constexpr std::uint32_t kBackgroundMask = 0x9018;
}  // namespace ObjectModeBits

enum class ObjectBackgroundKind { None, Bitmap, Image, Muster };

// ---- TextZoomWord (keys and objects; a window's text zoom is a plain number) ----
namespace TextZoomWord {
inline constexpr std::uint32_t kZoomMask = 0x1FF;
inline constexpr std::uint32_t kAlternate = 0x200;  // alternate application font
inline constexpr std::uint32_t kBold = 0x400;
inline constexpr std::uint32_t kItalic = 0x800;
}  // namespace TextZoomWord

constexpr int text_zoom_value(std::uint32_t word) { return static_cast<int>(word & TextZoomWord::kZoomMask); }

// Point size of text drawn with this zoom word.
constexpr int text_point_size(std::uint32_t word) { return text_zoom_value(word) + 1; }

// Rescaling changes only bits 0..8; values outside 0..511 are held at the nearest end.
constexpr std::uint32_t with_text_zoom_value(std::uint32_t word, int zoom) {
    const int z = zoom < 0 ? 0 : (zoom > 0x1FF ? 0x1FF : zoom);
    return (word & ~TextZoomWord::kZoomMask) | static_cast<std::uint32_t>(z);
}

// ---- ObjectKind ----
enum class ObjectKind : std::int32_t {
    None = 0,
    InstrumentRound1 = 1,
    InstrumentRound2 = 2,
    InstrumentHorizontal = 3,
    InstrumentVertical = 4,
    SliderHorizontal = 5,
    SliderVertical = 6,
    DiagramRepeat = 7,
    DiagramScroll = 8,
    LogicScope = 9,
    OszilosScope = 10,
    BarHorizontal = 11,
    BarVertical = 12,
    GraphikDisplay = 13,
};

inline constexpr int kObjectKindCount = 14;

// Entries of the object page's kind list, index = kind.
inline constexpr std::array<std::string_view, kObjectKindCount> kObjectKindLabels = {
    "none",
    "Instrument round 1",
    "Instrument round 2",
    "Instrument horizontal",
    "Instrument vertical",
    "slider horizontal",
    "slider vertical",
    "diagram repeat mode",
    "diagram scroll mode",
    "logic scope",
    "oszilos scope",
    "bar horizontal",
    "bar vertical",
    "graphik display",
};

// What a stored kind word stands for. Only its low byte names the kind: the painters draw by it, the
// store keeps scales by it and the editor shows it, so a word with higher bits set (a hand-edited or
// foreign file) is the same kind everywhere.
struct ObjectKindInfo {
    ObjectKind kind;            // the low byte, 0..255; above 13 it is no entry of the list
    std::string_view label;     // entry of the object page's kind list; empty outside it
    bool uses_scale;            // instruments: drawn through the ScaleDefinition of the scale index
    bool setup_block;           // diagrams, scopes, graphic display: set-up from twenty shared variables
    bool frame_width;           // the mode word's frame-width field applies
    bool common_part;           // the painter draws fill, pictures, bevels and frames before the kind
    bool value_span;            // the painter divides by maximum - minimum
    std::uint32_t mode_bits;    // boxes of the object mode dialog that apply; the rest are greyed
};

// Boxes of the object mode dialog; a kind keeps all or some of them.
inline constexpr std::uint32_t kObjectModeDialogBits =
    ObjectModeBits::kActivateObj | ObjectModeBits::kFillObj | ObjectModeBits::kFillForm |
    ObjectModeBits::kOuterFrame | ObjectModeBits::kIconXAdjust | ObjectModeBits::kIconYAdjust |
    ObjectModeBits::kRefreshMode | ObjectModeBits::kZeigerOnly | ObjectModeBits::kInvertButtonLike |
    ObjectModeBits::kButtonLike | ObjectModeBits::kRoundCorner | ObjectModeBits::kFramecolourBlack |
    ObjectModeBits::kInnerFrame;

constexpr ObjectKindInfo object_kind(std::int32_t kind_word) {
    const int k = static_cast<int>(static_cast<std::uint32_t>(kind_word) & 0xFFu);
    ObjectKindInfo info{static_cast<ObjectKind>(k), std::string_view{}, false, false, true, true, false,
                        kObjectModeDialogBits};
    if (k < kObjectKindCount) info.label = kObjectKindLabels[static_cast<std::size_t>(k)];
    switch (k) {
        case 1: case 2:
            info.uses_scale = info.value_span = true;
            break;
        case 3: case 4:
            info.uses_scale = info.value_span = true;
            info.mode_bits &= ~ObjectModeBits::kFillForm;
            break;
        case 5: case 6:
            info.value_span = true;
            info.mode_bits &= ~ObjectModeBits::kFillForm;
            break;
        case 7: case 8: case 9: case 10:
            info.setup_block = true;
            info.frame_width = info.common_part = false;
            info.value_span = k == 9;
            info.mode_bits = ObjectModeBits::kRefreshMode;
            break;
        case 11: case 12:
            info.value_span = true;
            info.mode_bits &= ~ObjectModeBits::kZeigerOnly;
            break;
        case 13:
            info.setup_block = true;
            info.frame_width = false;
            info.mode_bits = ObjectModeBits::kFillObj | ObjectModeBits::kRefreshMode;
            break;
        default:
            break;
    }
    return info;
}

// ---- labels of the mode-word boxes ----

struct ModeBitLabel {
    std::uint32_t mask;
    std::string_view label;
};

inline constexpr std::string_view kWindowFrameWidthLabel = "   frame width";
inline constexpr std::string_view kKeyFrameWidthLabel = "   frame width";
inline constexpr std::string_view kObjectFrameWidthLabel = "frame width";

inline constexpr std::array<ModeBitLabel, 11> kWindowModeLabels = {{
    {WindowModeBits::kFillWindow, "fill window"},
    {WindowModeBits::kOuterFrame, "outer frame"},
    {WindowModeBits::kInnerFrame, "inner frame"},
    {WindowModeBits::kActivateTerminal, "activate terminal"},
    {WindowModeBits::kTextXAdjust, "text x adjust"},
    {WindowModeBits::kTextYAdjust, "text y adjust"},
    {WindowModeBits::kRefreshWindow, "refresh window"},
    {WindowModeBits::kButtonLike, "button like"},
    {WindowModeBits::kInvertButtonLike, "invert button like"},
    {WindowModeBits::kRoundCorner, "round corner"},
    {WindowModeBits::kFramecolourBlack, "framecolour black"},
}};

inline constexpr std::array<ModeBitLabel, 16> kKeyModeLabels = {{
    {KeyModeBits::kActivatePick, "activate pick"},
    {KeyModeBits::kFillPick, "fill pick"},
    {KeyModeBits::kShadow, "shadow"},
    {KeyModeBits::kShowText, "show text"},
    {KeyModeBits::kOuterFrame, "outer frame"},
    {KeyModeBits::kTextXAdjust, "text x adjust"},
    {KeyModeBits::kTextYAdjust, "text y adjust"},
    {KeyModeBits::kRefreshMode, "refresh mode"},
    {KeyModeBits::kInvertButtonLike, "invert button like"},
    {KeyModeBits::kInnerFrame, "inner frame"},
    {KeyModeBits::kDigitalNumber, "digital number"},
    {KeyModeBits::kButtonLike, "button like"},
    {KeyModeBits::kRoundCorner, "round corner"},
    {KeyModeBits::kFramecolourBlack, "framecolour black"},
    {KeyModeBits::kButtonSwitch, "button switch"},
    {KeyModeBits::kButtonClick, "button click"},
}};

inline constexpr std::array<ModeBitLabel, 14> kObjectModeLabels = {{
    {ObjectModeBits::kActivateObj, "activate obj"},
    {ObjectModeBits::kFillObj, "fill obj"},
    {ObjectModeBits::kOuterFrame, "outer frame"},
    {ObjectModeBits::kRefreshMode, "refresh mode"},
    {ObjectModeBits::kInvertButtonLike, "invert button like"},
    {ObjectModeBits::kButtonLike, "button like"},
    {ObjectModeBits::kRoundCorner, "round corner"},
    {ObjectModeBits::kFramecolourBlack, "framecolour black"},
    {ObjectModeBits::kIconYAdjust, "icon y adjust"},
    {ObjectModeBits::kIconXAdjust, "icon x adjust"},
    {ObjectModeBits::kFillForm, "fill form"},
    {ObjectModeBits::kInnerFrame, "inner frame"},
    {ObjectModeBits::kZeigerImage, "zeiger image"},
    {ObjectModeBits::kZeigerOnly, "zeiger only"},
}};

// The properties the three mode words share, one mask per word (0 where the word has none).
struct CommonModeBits {
    std::uint32_t fill;
    std::uint32_t outer_frame;
    std::uint32_t inner_frame;
    std::uint32_t button_like;
    std::uint32_t invert_button_like;
    std::uint32_t round_corner;
    std::uint32_t framecolour_black;
    std::uint32_t refresh;
    std::uint32_t x_adjust;
    std::uint32_t y_adjust;
    std::uint32_t activate;
};

inline constexpr CommonModeBits kWindowCommonBits = {
    WindowModeBits::kFillWindow,   WindowModeBits::kOuterFrame,       WindowModeBits::kInnerFrame,
    WindowModeBits::kButtonLike,   WindowModeBits::kInvertButtonLike, WindowModeBits::kRoundCorner,
    WindowModeBits::kFramecolourBlack, WindowModeBits::kRefreshWindow, WindowModeBits::kTextXAdjust,
    WindowModeBits::kTextYAdjust,  0};
inline constexpr CommonModeBits kKeyCommonBits = {
    KeyModeBits::kFillPick,     KeyModeBits::kOuterFrame,       KeyModeBits::kInnerFrame,
    KeyModeBits::kButtonLike,   KeyModeBits::kInvertButtonLike, KeyModeBits::kRoundCorner,
    KeyModeBits::kFramecolourBlack, KeyModeBits::kRefreshMode,  KeyModeBits::kTextXAdjust,
    KeyModeBits::kTextYAdjust,  KeyModeBits::kActivatePick};
inline constexpr CommonModeBits kObjectCommonBits = {
    ObjectModeBits::kFillObj,      ObjectModeBits::kOuterFrame,       ObjectModeBits::kInnerFrame,
    ObjectModeBits::kButtonLike,   ObjectModeBits::kInvertButtonLike, ObjectModeBits::kRoundCorner,
    ObjectModeBits::kFramecolourBlack, ObjectModeBits::kRefreshMode,  ObjectModeBits::kIconXAdjust,
    ObjectModeBits::kIconYAdjust,  ObjectModeBits::kActivateObj};

// ---- rules applied when a dialog changes a word ----

// An exclusive pair as a dialog rebuilds it from its two boxes; "first" is the box read first
// (window "button like", key "invert button like", key "button click", object "invert button like").
// The box just switched on wins; a word arriving with both bits keeps the first.
struct ExclusivePair {
    std::uint32_t first;
    std::uint32_t second;
};

inline constexpr ExclusivePair kWindowButtonPair = {WindowModeBits::kButtonLike, WindowModeBits::kInvertButtonLike};
inline constexpr ExclusivePair kKeyButtonPair = {KeyModeBits::kInvertButtonLike, KeyModeBits::kButtonLike};
inline constexpr ExclusivePair kKeyClickPair = {KeyModeBits::kButtonClick, KeyModeBits::kButtonSwitch};
inline constexpr ExclusivePair kObjectButtonPair = {ObjectModeBits::kInvertButtonLike, ObjectModeBits::kButtonLike};

struct PairRebuild {
    std::uint32_t word;
    bool first_box;   // the boxes as the dialog shows them afterwards
    bool second_box;
};

constexpr PairRebuild rebuild_exclusive_pair(std::uint32_t word, ExclusivePair pair, bool first_box,
                                             bool second_box) {
    if (first_box) {
        word |= pair.first;
        if (word & pair.second) {
            word &= ~pair.second;
            second_box = false;
        }
    } else {
        word &= ~pair.first;
    }
    if (second_box) {
        if (word & pair.first) {
            word &= ~pair.first;
            first_box = false;
        }
        word |= pair.second;
    } else {
        word &= ~pair.second;
    }
    return {word, first_box, second_box};
}

// "activate terminal": on clears the background kind and sets bits 5 and 8; off clears 5 and 8.
constexpr std::uint32_t with_activate_terminal(std::uint32_t mode, bool on) {
    constexpr std::uint32_t terminal = WindowModeBits::kActivateTerminal | WindowModeBits::kTerminalMarked;
    return on ? ((mode & ~WindowModeBits::kBackgroundMask) | terminal) : (mode & ~terminal);
}

// A window word loaded into the mode dialog carries bit 5 whenever it has bit 8.
constexpr std::uint32_t window_mode_as_loaded(std::uint32_t mode) {
    return (mode & WindowModeBits::kActivateTerminal) ? (mode | WindowModeBits::kTerminalMarked) : mode;
}

// The drawing pass over all layers: bit 5 set only while terminals are marked and the window has bit 8.
constexpr std::uint32_t with_terminal_mark(std::uint32_t mode, bool terminals_marked) {
    return with_bit(mode, WindowModeBits::kTerminalMarked,
                    terminals_marked && (mode & WindowModeBits::kActivateTerminal) != 0);
}

constexpr bool is_refresh_window(std::uint32_t mode) { return (mode & WindowModeBits::kRefreshWindow) != 0; }

constexpr std::uint32_t with_refresh_window(std::uint32_t mode, bool on) {
    return with_bit(mode, WindowModeBits::kRefreshWindow, on);
}

constexpr std::uint32_t window_background_bit(WindowBackgroundKind kind) {
    switch (kind) {
        case WindowBackgroundKind::Bitmap: return WindowModeBits::kBackgroundBitmap;
        case WindowBackgroundKind::Image: return WindowModeBits::kBackgroundImage;
        case WindowBackgroundKind::Muster: return WindowModeBits::kBackgroundMuster;
        case WindowBackgroundKind::Plottfile: return WindowModeBits::kBackgroundPlottfile;
        case WindowBackgroundKind::None: break;
    }
    return 0;
}

constexpr std::uint32_t key_text_kind_bit(KeyTextKind kind) {
    switch (kind) {
        case KeyTextKind::BitmapIcon: return KeyModeBits::kBitmapIcon;
        case KeyTextKind::PixmapIcon: return KeyModeBits::kPixmapIcon;
        case KeyTextKind::Image: return KeyModeBits::kImage;
        case KeyTextKind::TextIndex: return KeyModeBits::kTextIndex;
        case KeyTextKind::Data: return KeyModeBits::kData;
        case KeyTextKind::SystemTime: return KeyModeBits::kSystemTime;
        case KeyTextKind::TextOnly: break;
    }
    return 0;
}

constexpr std::uint32_t object_background_bit(ObjectBackgroundKind kind) {
    switch (kind) {
        case ObjectBackgroundKind::Bitmap: return ObjectModeBits::kBackgroundBitmap;
        case ObjectBackgroundKind::Image: return ObjectModeBits::kBackgroundImage;
        case ObjectBackgroundKind::Muster: return ObjectModeBits::kBackgroundMuster;
        case ObjectBackgroundKind::None: break;
    }
    return 0;
}

// Choosing a kind clears the whole kind mask, then sets the kind's bit; a box switched off
// (chosen = false) leaves the word without any kind bit.
constexpr std::uint32_t with_window_background(std::uint32_t mode, WindowBackgroundKind kind, bool chosen = true) {
    mode &= ~WindowModeBits::kBackgroundMask;
    return chosen ? (mode | window_background_bit(kind)) : mode;
}

// Clears bit 17 (float data) with the kind; the data format dialog sets it again when needed.
constexpr std::uint32_t with_key_text_kind(std::uint32_t mode, KeyTextKind kind, bool chosen = true) {
    mode &= ~KeyModeBits::kTextKindMask;
    return chosen ? (mode | key_text_kind_bit(kind)) : mode;
}

constexpr std::uint32_t with_object_background(std::uint32_t mode, ObjectBackgroundKind kind, bool chosen = true) {
    mode &= ~ObjectModeBits::kBackgroundMask;
    return chosen ? (mode | object_background_bit(kind)) : mode;
}

// Whether a kind's box shows on: its bit is set, or for the kind without a bit, the mask is empty.
// Several boxes may show on for a word read from a file.
constexpr bool shows_window_background(std::uint32_t mode, WindowBackgroundKind kind) {
    const std::uint32_t bit = window_background_bit(kind);
    return bit ? (mode & bit) != 0 : (mode & WindowModeBits::kBackgroundMask) == 0;
}

constexpr bool shows_key_text_kind(std::uint32_t mode, KeyTextKind kind) {
    const std::uint32_t bit = key_text_kind_bit(kind);
    return bit ? (mode & bit) != 0 : (mode & KeyModeBits::kTextKindMask) == 0;
}

constexpr bool shows_object_background(std::uint32_t mode, ObjectBackgroundKind kind) {
    const std::uint32_t bit = object_background_bit(kind);
    return bit ? (mode & bit) != 0 : (mode & ObjectModeBits::kBackgroundMask) == 0;
}

// ---- diagram and scope words ----

// First of the twenty set-up values.
namespace DiagramTriggerFlags {
inline constexpr std::int32_t kContinous = 0x1;
inline constexpr std::int32_t kExternal = 0x2;
inline constexpr std::int32_t kPositiv = 0x4;
inline constexpr std::int32_t kNegativ = 0x8;
inline constexpr std::int32_t kChannelMask = 0x300;  // trigger channel in bits 8 and 9
}  // namespace DiagramTriggerFlags

constexpr int diagram_trigger_channel(std::int32_t flags) {
    return static_cast<int>((static_cast<std::uint32_t>(flags) & DiagramTriggerFlags::kChannelMask) >> 8);
}

// DiagramDisplayWord, the scale-index field of kinds 7..10: displayed channels less 1 in bits 0..1
// (the logic scope: bits 0..3), display mode in bits 4..5.
constexpr int diagram_channel_count(std::int32_t display_word, std::int32_t kind_word) {
    const std::uint32_t mask = object_kind(kind_word).kind == ObjectKind::LogicScope ? 0xF : 0x3;
    return static_cast<int>(static_cast<std::uint32_t>(display_word) & mask) + 1;
}

constexpr int diagram_display_mode(std::int32_t display_word) {
    return static_cast<int>((static_cast<std::uint32_t>(display_word) >> 4) & 0x3);
}

}  // namespace zov
