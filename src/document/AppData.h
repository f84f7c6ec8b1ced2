// The application document: the element tables of one application and the editor and run state
// kept about it. Every subsystem reads and writes its fields directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "document/Codes.h"
#include "document/ModeBits.h"
#include "document/Records.h"

namespace zov {

// Table slots. Slot 0 of the element tables is empty (window 0 is the application area); the
// clipboard slots at the top of the command, action and object tables never hold elements.
inline constexpr int kWindowSlots = 100;
inline constexpr int kMaxWindows = 99;
inline constexpr int kKeySlots = 4096;
inline constexpr int kMaxKeys = 4095;
inline constexpr int kCommandSlots = 2001;
inline constexpr int kMaxCommands = 1999;
inline constexpr int kCommandClipboardSlot = 2000;
inline constexpr int kActionSlots = 1001;
inline constexpr int kMaxActions = 999;
inline constexpr int kActionClipboardSlot = 1000;
inline constexpr int kObjectSlots = 101;
inline constexpr int kMaxObjects = 99;
inline constexpr int kObjectClipboardSlot = 100;
inline constexpr int kSetupSlots = 1000;
inline constexpr int kMaxSetupIndex = 999;
inline constexpr int kScaleSlots = 1024;
inline constexpr int kMaxScaleIndex = 1023;
inline constexpr int kScalePresetCount = 16;

// The scale slot an instrument's scale index names: its low ten bits, for the painters and the store.
constexpr int scale_slot(std::int32_t scale_index) {
    return static_cast<int>(static_cast<std::uint32_t>(scale_index) & 0x3FFu);
}

inline constexpr int kTerminalStateCount = 10;

inline constexpr int kSystemCommandNameRows = 10;
inline constexpr int kFunctionNameRows = 64;
inline constexpr int kConditionNameRows = 11;

inline constexpr std::int32_t kDefaultAppWidth = 640;
inline constexpr std::int32_t kDefaultAppHeight = 480;
inline constexpr std::int32_t kDefaultCycleTime = 200;  // ms
inline constexpr std::int32_t kDefaultRasterSize = 5;
inline constexpr std::int32_t kFileVersionMajor = 17;
inline constexpr std::int32_t kFileVersionMinor = 1;

// The 16 built-in scale definitions in scale slots 0..15.
extern const std::array<ScaleDefinition, kScalePresetCount> ScalePresets;

struct AppData {
    AppData();
    AppData(const AppData&) = delete;             // 3 MB: documents are never copied whole
    AppData& operator=(const AppData&) = delete;

    // Empties the tables; keeps the application size, the editor state and the file path.
    void clear();

    // Index of the last key whose whole code word equals code & 0x0FFFFFFF, or -1.
    std::int32_t find_key_by_code(std::uint32_t code) const;

    // Raster snaps under snap-mask bits 0..3: the value rounded to the nearest raster point
    // (halfway rounds up, negative values on the same grid); unchanged with the bit clear or no raster.
    std::int32_t snap_x(std::int32_t value) const;
    std::int32_t snap_y(std::int32_t value) const;
    std::int32_t snap_width(std::int32_t value) const;
    std::int32_t snap_height(std::int32_t value) const;

    // ---- record lines (RecordLines.cpp): the one-line text form of each record kind ----
    // A formatter returns the line as ISO 8859-1 bytes without a line end. A value too wide for its
    // column is clamped to the column's range, and a line end inside a name or text becomes a blank,
    // so that every later column keeps its place; *clamped is then set to true.
    // A parser fills the target from the line by column, whatever the prefix; a column without a
    // number yields 0; fields the line does not carry keep what the target held. Always true.
    static std::string format_window_line(const WindowRecord& r, bool* clamped = nullptr);
    static std::string format_key_line(const KeyRecord& r, bool* clamped = nullptr);
    static std::string format_object_line(const ObjectRecord& r, bool* clamped = nullptr);
    static std::string format_command_line(const CommandRecord& r, bool* clamped = nullptr);
    static std::string format_action_line(const ActionRecord& r, bool* clamped = nullptr);
    static std::string format_setup_line(const DiagramSetupRecord& r, bool* clamped = nullptr);
    static std::string format_scale_line(const ScaleDefinition& r, bool* clamped = nullptr);
    static bool parse_window_line(WindowRecord& r, std::string_view line);
    static bool parse_key_line(KeyRecord& r, std::string_view line);
    static bool parse_object_line(ObjectRecord& r, std::string_view line);
    static bool parse_command_line(CommandRecord& r, std::string_view line);
    static bool parse_action_line(ActionRecord& r, std::string_view line);
    static bool parse_setup_line(DiagramSetupRecord& r, std::string_view line);
    static bool parse_scale_line(ScaleDefinition& r, std::string_view line);

    // ---- header ----
    wxString file_path;
    bool show_alternate = false;
    bool drawing_enabled = false;
    bool fix_selection = false;
    bool move_content = false;
    bool group_add_mode = false;
    PendingChange pending_change = PendingChange::None;
    RedoChange redo_change = PendingChange::None;
    EditorPage editor_page = EditorPage::Main;
    EditorPage previous_page = EditorPage::Main;
    std::int32_t process_number = 0;
    std::int32_t current_window = 0;
    std::int32_t current_key = 0;
    std::int32_t current_command = 0;
    std::int32_t current_action = 0;
    std::int32_t current_object = 0;
    std::int32_t current_setup = 0;
    std::int32_t scale_fill_index = 0;
    std::int32_t terminal_count = 0;
    std::int32_t version_major = 0;
    std::int32_t version_minor = 0;
    std::int32_t application_width = kDefaultAppWidth;
    std::int32_t application_height = kDefaultAppHeight;
    std::int32_t window_count = 0;
    std::int32_t key_count = 0;
    std::int32_t command_count = 0;
    std::int32_t action_count = 0;
    std::int32_t object_count = 0;
    std::int32_t setup_count = 0;       // index of the last set-up slot in use
    std::int32_t last_scale_index = 0;  // 15 when only the presets exist
    std::int32_t start_flags = 0;       // StartFlags
    EditContext edit_context = EditContext::None;
    std::int32_t raster_size = kDefaultRasterSize;
    std::int32_t snap_mask = 0;         // SnapMask
    EditAxis edit_axis = EditAxis::None;
    bool raster_visible = false;
    bool draw_incrementally = false;
    bool show_selection = true;
    bool action_crosshair = false;
    bool left_button_held = false;
    std::int32_t current_group = 0;
    bool group_not_empty = false;
    std::int32_t cycle_time = kDefaultCycleTime;
    std::int32_t mouse_x = 0;
    std::int32_t mouse_y = 0;
    std::int32_t right_click_x = 0;
    std::int32_t right_click_y = 0;
    std::int32_t press_x = 0;
    std::int32_t press_y = 0;
    std::int32_t display_width = 0;
    std::int32_t display_height = 0;

    // ---- edit buffers: before-images and redo images for the undo store ----
    WindowRecord window_before{};
    WindowRecord window_redo{};
    KeyRecord key_before{};
    KeyRecord key_redo{};
    ObjectRecord object_before{};
    ObjectRecord object_redo{};

    std::array<ScaleDefinition, kScaleSlots> scales{};

    DiagramSetupRecord setup_before{};
    DiagramSetupRecord setup_redo{};
    CommandRecord command_before{};
    CommandRecord command_redo{};
    ActionRecord action_before{};
    ActionRecord action_redo{};

    // ---- element tables ----
    std::array<KeyRecord, kKeySlots> keys{};
    std::array<WindowRecord, kWindowSlots> windows{};
    std::array<TerminalState, kTerminalStateCount> terminals{};
    WindowRecord group_frame{};        // x, y, width, height are the GroupBounds
    WindowRecord window_clipboard{};
    KeyRecord key_drawing{};           // working copy of a key drawn pressed or as a miniature
    KeyRecord key_clipboard{};
    std::array<CommandRecord, kCommandSlots> commands{};
    std::array<ActionRecord, kActionSlots> actions{};
    std::array<ObjectRecord, kObjectSlots> objects{};
    std::array<DiagramSetupRecord, kSetupSlots> setups{};

    FontBlock font_block{};
    ReferenceAttributes reference{};

    // ---- built-in name tables ----
    std::array<wxString, kSystemCommandNameRows> SystemCommandNames;
    std::array<wxString, kFunctionNameRows> FunctionNames;
    std::array<wxString, kConditionNameRows> ConditionNames;
};

// Raster snap of one value; a raster below 1 leaves the value unchanged.
std::int32_t snap_to_raster(std::int32_t value, std::int32_t raster);

}  // namespace zov
