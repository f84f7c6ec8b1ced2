// Element records of an application: fixed-size plain records kept in the document's tables.
//
// The binary data file stores windows, keys, objects, commands, actions, set-up records and scale
// definitions as raw little-endian images of these structs, so every size and offset below is a file
// format. Texts are fixed ISO 8859-1 fields holding a NUL-terminated string; the bytes after the NUL
// are kept as they are. Colours are 0x00BBGGRR words.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace zov {

static_assert(std::endian::native == std::endian::little, "record images are little-endian");
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559, "records hold IEEE single floats");

// Field sizes in bytes, terminating NUL included.
inline constexpr std::size_t kNameFieldSize = 32;      // 29 characters, NUL at 29, bytes 30 and 31 unused
inline constexpr std::size_t kNameMaxChars = 29;
inline constexpr std::size_t kTextFieldSize = 200;     // element texts and file names: 199 characters
inline constexpr std::size_t kCommandTextSize = 80;    // composed command text: 79 characters
inline constexpr std::size_t kNumberFormatSize = 16;   // scale label format: 15 characters
inline constexpr std::size_t kFontDescriptionSize = 100;

// A screen or sub-screen; window 0 of a document is the application area.
struct WindowRecord {
    char name[kNameFieldSize];
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
    std::int32_t fifo_number;    // terminal shown when this is a terminal window, 0..9
    std::uint32_t field_colour;
    std::uint32_t text_colour;
    std::uint32_t mode;          // WindowModeBits
    std::int32_t group;          // 0 none
    std::int32_t layer;          // 0..7
    std::uint32_t text_zoom;     // a plain number for windows, not a TextZoomWord
    char text[kTextFieldSize];   // background picture or plot file, by the background bits
};

// A touch button or display field.
struct KeyRecord {
    char name[kNameFieldSize];
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
    std::uint32_t key_code;      // bits 0..27 identity, bits 28..31 run state (KeyCode masks)
    std::uint32_t field_colour;
    std::uint32_t alternate_field_colour;
    std::uint32_t text_colour;
    std::uint32_t alternate_text_colour;
    std::uint32_t mode;          // KeyModeBits with KeyTextKind
    std::uint32_t alternate_mode;
    std::int32_t group;
    std::int32_t layer;
    std::uint32_t text_zoom;     // TextZoomWord
    char text[kTextFieldSize];   // label, picture file, data format or text index, by KeyTextKind
    char alternate_text[kTextFieldSize];
};

// An instrument, slider, bar, diagram, scope or graphic display.
struct ObjectRecord {
    char name[kNameFieldSize];
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
    std::int32_t kind;              // ObjectKind; any value may come from a file
    float minimum_value;            // line width of diagrams and the graphic display
    float maximum_value;
    std::int32_t angle;             // arc of round instruments, offset of sliders and bars, x steps of diagrams
    std::int32_t steps;             // scale steps, y steps of diagrams
    std::int32_t scale_index;       // scale table index, slider/bar form or DiagramDisplayWord
    std::int32_t scale_form;        // tick pattern row, x interval of diagrams
    std::int32_t interval;          // value span, y interval of diagrams
    std::int32_t data_index;        // shared variable shown, or first of the DiagramSetupBlock
    // Run state: set by the run engine and the diagram painters, not kept by the text file.
    std::int32_t own_index;
    std::int32_t sample_counter;
    float sweep_position;
    float state_words[3];
    float last_y_position[4];
    std::uint32_t fill_colour;
    std::uint32_t text_colour;
    std::uint32_t mode;             // ObjectModeBits with ObjectBackgroundKind
    std::int32_t object_id;         // identity that set-up records refer to
    std::int32_t group;
    std::int32_t layer;
    std::uint32_t text_zoom;        // TextZoomWord
    std::int32_t previous_value;    // run state: previous value of the trigger channel
    char number_format[kNumberFormatSize];
    char picture_file[kTextFieldSize];
};

// A command: the code word holds CommandKind, CommandTrigger and the command number.
struct CommandRecord {
    char name[kNameFieldSize];
    std::uint32_t key_code;         // key the command belongs to; 0 for start, end and loop commands
    std::uint32_t code_word;
    std::int32_t spare;             // cleared by new and insert, otherwise unused
    char text[kCommandTextSize];    // composed description; parameter text of an external command
    std::uint32_t p1;
    std::uint32_t p2;
    std::uint32_t p3;               // float bits for the built-in functions that take a float factor
    std::uint32_t p4;
    char file[kTextFieldSize];      // data file, program, or a copy of the text
};

// Two conditions on shared variables and an effect on a key.
struct ActionRecord {
    char name[kNameFieldSize];
    std::int32_t variable1;
    std::int32_t value1;
    std::int32_t variable2;
    std::int32_t value2;
    std::uint32_t key_code;         // bits 0..27 of the key acted on
    std::uint32_t action1;          // ActionCode
    std::uint32_t action2;          // ActionCode
    std::uint32_t rotation;         // 0 none, kActionRotate
    std::int32_t variable3;         // the rotation angle's variable
    std::int32_t rotation_x;        // rotation point, offset from the key's centre
    std::int32_t rotation_y;
};

inline constexpr int kSetupValueCount = 20;

// Set-up of a diagram, scope or graphic display, linked to its object by the object id.
struct DiagramSetupRecord {
    char name[kNameFieldSize];
    std::int32_t owner_id;          // object id of the owner, 0 none
    std::int32_t data_index;        // copy of the owner's data index
    std::int32_t values[kSetupValueCount];  // DiagramSetupBlock order, from DiagramTriggerFlags on
};

// Flags of a ScaleDefinition.
namespace ScaleFlags {
inline constexpr std::uint32_t kPointer = 0x01;
inline constexpr std::uint32_t kLongTicks = 0x02;
inline constexpr std::uint32_t kShortTicks = 0x04;
inline constexpr std::uint32_t kLabels = 0x08;
inline constexpr std::uint32_t kLine = 0x10;
inline constexpr std::uint32_t kPivot = 0x20;
inline constexpr std::uint32_t kHideFirstLabel = 0x40;
inline constexpr std::uint32_t kHideLastLabel = 0x80;
}  // namespace ScaleFlags

// Look of an instrument's scale; fractions are of the instrument's radius or height. Has no name.
struct ScaleDefinition {
    float pointer_start;
    float pointer_end;
    float pointer_width;
    float long_tick_start;
    float long_tick_end;
    float long_tick_width;
    float short_tick_start;
    float short_tick_end;
    float short_tick_width;
    float text_position;
    float line_position;
    float line_width;
    float pivot_radius;
    std::int32_t rotation;          // degrees
    std::int32_t radius_adjust;
    std::int32_t horizontal_adjust;
    std::int32_t vertical_adjust;
    std::uint32_t flags;            // ScaleFlags
    std::int32_t index_mark;        // the store normaliser's working mark
};

// Cursor and area of one terminal window; in memory only.
struct TerminalState {
    std::int32_t active;
    std::int32_t cursor_x;
    std::int32_t cursor_y;
    std::int32_t unused;
    std::int32_t line_height;
    std::int32_t char_width;
    std::int32_t usable_height;
    std::int32_t usable_width;
    std::int32_t right;
    std::int32_t bottom;
    std::int32_t left;
    std::int32_t top;
    std::int32_t point_size;
    std::int32_t fifo_number;
    std::uint32_t field_colour;
    std::uint32_t text_colour;
};

// Fonts and cycle time of the binary data file, kept as an image in every document.
struct FontBlock {
    char application_font[kFontDescriptionSize];  // native font descriptions, NUL-terminated
    char alternate_font[kFontDescriptionSize];
    char terminal_font[kFontDescriptionSize];
    std::int32_t cycle_time;                      // milliseconds
};

// What "set as reference" took from a window, key or object.
enum class ReferenceType : std::int32_t { None = 0, Window = 1, Key = 2, Object = 3 };

struct ReferenceAttributes {
    ReferenceType type;
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
    std::uint32_t field_colour;
    std::uint32_t alternate_field_colour;
    std::uint32_t text_colour;
    std::uint32_t alternate_text_colour;
    std::uint32_t common_mode;       // shared properties, in the key-mode bit layout
    std::uint32_t element_mode;      // window or object mode, raw
    std::uint32_t key_mode;
    std::uint32_t key_alternate_mode;
    std::int32_t group;
    std::int32_t layer;
    std::uint32_t text_zoom;
    char text[kTextFieldSize];
    char alternate_text[kTextFieldSize];
};

// ---- layouts the binary data file relies on ----

template <typename T>
inline constexpr bool kIsRecordImage = std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>;

static_assert(kIsRecordImage<WindowRecord> && kIsRecordImage<KeyRecord> && kIsRecordImage<ObjectRecord> &&
              kIsRecordImage<CommandRecord> && kIsRecordImage<ActionRecord> &&
              kIsRecordImage<DiagramSetupRecord> && kIsRecordImage<ScaleDefinition> &&
              kIsRecordImage<TerminalState> && kIsRecordImage<FontBlock> && kIsRecordImage<ReferenceAttributes>);

static_assert(sizeof(WindowRecord) == 276);
static_assert(offsetof(WindowRecord, name) == 0);
static_assert(offsetof(WindowRecord, x) == 32);
static_assert(offsetof(WindowRecord, y) == 36);
static_assert(offsetof(WindowRecord, width) == 40);
static_assert(offsetof(WindowRecord, height) == 44);
static_assert(offsetof(WindowRecord, fifo_number) == 48);
static_assert(offsetof(WindowRecord, field_colour) == 52);
static_assert(offsetof(WindowRecord, text_colour) == 56);
static_assert(offsetof(WindowRecord, mode) == 60);
static_assert(offsetof(WindowRecord, group) == 64);
static_assert(offsetof(WindowRecord, layer) == 68);
static_assert(offsetof(WindowRecord, text_zoom) == 72);
static_assert(offsetof(WindowRecord, text) == 76);

static_assert(sizeof(KeyRecord) == 488);
static_assert(offsetof(KeyRecord, x) == 32);
static_assert(offsetof(KeyRecord, y) == 36);
static_assert(offsetof(KeyRecord, width) == 40);
static_assert(offsetof(KeyRecord, height) == 44);
static_assert(offsetof(KeyRecord, key_code) == 48);
static_assert(offsetof(KeyRecord, field_colour) == 52);
static_assert(offsetof(KeyRecord, alternate_field_colour) == 56);
static_assert(offsetof(KeyRecord, text_colour) == 60);
static_assert(offsetof(KeyRecord, alternate_text_colour) == 64);
static_assert(offsetof(KeyRecord, mode) == 68);
static_assert(offsetof(KeyRecord, alternate_mode) == 72);
static_assert(offsetof(KeyRecord, group) == 76);
static_assert(offsetof(KeyRecord, layer) == 80);
static_assert(offsetof(KeyRecord, text_zoom) == 84);
static_assert(offsetof(KeyRecord, text) == 88);
static_assert(offsetof(KeyRecord, alternate_text) == 288);

static_assert(sizeof(ObjectRecord) == 372);
static_assert(offsetof(ObjectRecord, x) == 32);
static_assert(offsetof(ObjectRecord, y) == 36);
static_assert(offsetof(ObjectRecord, width) == 40);
static_assert(offsetof(ObjectRecord, height) == 44);
static_assert(offsetof(ObjectRecord, kind) == 48);
static_assert(offsetof(ObjectRecord, minimum_value) == 52);
static_assert(offsetof(ObjectRecord, maximum_value) == 56);
static_assert(offsetof(ObjectRecord, angle) == 60);
static_assert(offsetof(ObjectRecord, steps) == 64);
static_assert(offsetof(ObjectRecord, scale_index) == 68);
static_assert(offsetof(ObjectRecord, scale_form) == 72);
static_assert(offsetof(ObjectRecord, interval) == 76);
static_assert(offsetof(ObjectRecord, data_index) == 80);
static_assert(offsetof(ObjectRecord, own_index) == 84);
static_assert(offsetof(ObjectRecord, sample_counter) == 88);
static_assert(offsetof(ObjectRecord, sweep_position) == 92);
static_assert(offsetof(ObjectRecord, state_words) == 96);
static_assert(offsetof(ObjectRecord, last_y_position) == 108);
static_assert(offsetof(ObjectRecord, fill_colour) == 124);
static_assert(offsetof(ObjectRecord, text_colour) == 128);
static_assert(offsetof(ObjectRecord, mode) == 132);
static_assert(offsetof(ObjectRecord, object_id) == 136);
static_assert(offsetof(ObjectRecord, group) == 140);
static_assert(offsetof(ObjectRecord, layer) == 144);
static_assert(offsetof(ObjectRecord, text_zoom) == 148);
static_assert(offsetof(ObjectRecord, previous_value) == 152);
static_assert(offsetof(ObjectRecord, number_format) == 156);
static_assert(offsetof(ObjectRecord, picture_file) == 172);

static_assert(sizeof(CommandRecord) == 340);
static_assert(offsetof(CommandRecord, key_code) == 32);
static_assert(offsetof(CommandRecord, code_word) == 36);
static_assert(offsetof(CommandRecord, spare) == 40);
static_assert(offsetof(CommandRecord, text) == 44);
static_assert(offsetof(CommandRecord, p1) == 124);
static_assert(offsetof(CommandRecord, p2) == 128);
static_assert(offsetof(CommandRecord, p3) == 132);
static_assert(offsetof(CommandRecord, p4) == 136);
static_assert(offsetof(CommandRecord, file) == 140);

static_assert(sizeof(ActionRecord) == 76);
static_assert(offsetof(ActionRecord, variable1) == 32);
static_assert(offsetof(ActionRecord, value1) == 36);
static_assert(offsetof(ActionRecord, variable2) == 40);
static_assert(offsetof(ActionRecord, value2) == 44);
static_assert(offsetof(ActionRecord, key_code) == 48);
static_assert(offsetof(ActionRecord, action1) == 52);
static_assert(offsetof(ActionRecord, action2) == 56);
static_assert(offsetof(ActionRecord, rotation) == 60);
static_assert(offsetof(ActionRecord, variable3) == 64);
static_assert(offsetof(ActionRecord, rotation_x) == 68);
static_assert(offsetof(ActionRecord, rotation_y) == 72);

static_assert(sizeof(DiagramSetupRecord) == 120);
static_assert(offsetof(DiagramSetupRecord, owner_id) == 32);
static_assert(offsetof(DiagramSetupRecord, data_index) == 36);
static_assert(offsetof(DiagramSetupRecord, values) == 40);

static_assert(sizeof(ScaleDefinition) == 76);
static_assert(offsetof(ScaleDefinition, text_position) == 36);
static_assert(offsetof(ScaleDefinition, pivot_radius) == 48);
static_assert(offsetof(ScaleDefinition, rotation) == 52);
static_assert(offsetof(ScaleDefinition, radius_adjust) == 56);
static_assert(offsetof(ScaleDefinition, horizontal_adjust) == 60);
static_assert(offsetof(ScaleDefinition, vertical_adjust) == 64);
static_assert(offsetof(ScaleDefinition, flags) == 68);
static_assert(offsetof(ScaleDefinition, index_mark) == 72);

static_assert(sizeof(TerminalState) == 64);
static_assert(offsetof(TerminalState, text_colour) == 60);

static_assert(sizeof(FontBlock) == 304);
static_assert(offsetof(FontBlock, alternate_font) == 100);
static_assert(offsetof(FontBlock, terminal_font) == 200);
static_assert(offsetof(FontBlock, cycle_time) == 300);

}  // namespace zov
