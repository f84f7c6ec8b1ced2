// The application document: constructor, clear, key lookup and raster snaps.
#include "document/AppData.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zov {

namespace {

// Row n names system command n; row 9 stays empty.
constexpr const char* kSystemCommandTexts[] = {
    "chain to programm (file.ndat)",
    "call submenue     (file.nsub)",
    "exit submenue     ()",
    "chain to submenue (file.nsub)",
    "exit programm     ()",
    "start programm    (file.ndat)",
    "exit all programms()",
    "system shutdown",
    "system restart",
};

// Row n names built-in function n; rows 34..63 stay empty.
constexpr const char* kFunctionTexts[] = {
    "eingabe(int index, int stellen, int value)",
    "setwert(int index, int value int number)",
    "setbit(int index, int bit)",
    "resbit(int index, int bit)",
    "invbit(int index, int bit)",
    "increment(int index, int value)",
    "decrement(int index, int value)",
    "copy(int source_index, int dest_index, int number)",
    "increment_to_limit(int index, int value, int limit)",
    "decrement_to_limit(int index, int value, int limit)",
    "hexinput(int index, int stellen, int value)",
    "tofloat(int source_index, int dest_index, float faktor)",
    "scale(int source_index, int dest_index, int percent)",
    "shiftleft(int source_index, int dest_index , int positions , int mask)",
    "shiftright(int source_index, int dest_index , int positions , int mask)",
    "setmaskedwert(int index, int value , int mask)",
    "copymasked(int source_index, int dest_index , int mask)",
    "gettime(int index, int code )",
    "damping(int source_index, int dest_index , int temp_index , int faktor)",
    "addint(int dest_index, int index_1 , int index_2)",
    "subint(int dest_index, int index_1 , int index_2)",
    "multint(int destination, int source , int factor )",
    "divint(int destination, int source , int divisor)",
    "textinput(int stringindex, int stellen, int character)",
    "strtofloat(int str_index, int dest_index , int faktor)",
    "logarythem(int source_index, int dest_index , int faktor)",
    "copyfloat(int dest_index, int source_index)",
    "addfloat(int dest_index, int index_1 , int index_2)",
    "subfloat(int dest_index, int index_1 , int index_2)",
    "multfloat(int destination, int source , int factor)",
    "divfloat(int destination, int source , int divisor)",
    "floattostr(int stringindex, int sourceindex , int num1 , int num2)",
    "floattoint(int source_index, int dest_index, float faktor)",
    "ifBitClear(int index_1, int bitnr, int jumpover)",
};

// Row n names condition kind n.
constexpr const char* kConditionTexts[] = {
    "Bit set ?",
    "Bit reset ?",
    "Equal value",
    "Not equal value",
    "Less value",
    "Greater value",
    "Equal Reference",
    "Not equal Reference",
    "Less Reference",
    "Greater Reference",
    "dummy",
};

// The constructor copies these rows into arrays of 10, 64 and 11 entries, so an added row must
// still fit; the conditions already fill theirs.
static_assert(std::size(kSystemCommandTexts) == 9 && std::size(kFunctionTexts) == 34 &&
              std::size(kConditionTexts) == kConditionNameRows);

// Fills a ScaleDefinition by position, so the values must follow the order of its fields; swapping
// two float fields there would still compile and silently exchange their values. The presets share
// one set of flags.
constexpr ScaleDefinition preset(float pointer_start, float pointer_end, float pointer_width, float long_start,
                                 float long_end, float long_width, float short_start, float short_end,
                                 float short_width, float text_position, float line_position, float line_width,
                                 float pivot_radius) {
    constexpr std::uint32_t kPresetFlags = ScaleFlags::kPointer | ScaleFlags::kLongTicks | ScaleFlags::kShortTicks |
                                           ScaleFlags::kLabels | ScaleFlags::kLine | ScaleFlags::kPivot;
    return ScaleDefinition{pointer_start, pointer_end,   pointer_width, long_start,    long_end,
                           long_width,    short_start,   short_end,     short_width,   text_position,
                           line_position, line_width,    pivot_radius,  0,             0,
                           0,             0,             kPresetFlags,  0};
}

void clear_text(char* field, std::size_t size) { std::memset(field, 0, size); }

// Takes the length from the array type, so a field whose size changes is still wiped to its last
// byte. A plain pointer does not match and needs the two-argument form.
template <std::size_t N>
void clear_text(char (&field)[N]) {
    clear_text(field, N);
}

}  // namespace

// The position in this table is the scale slot. Row 0 reads: pointer from -0.05 to 0.65, long
// ticks from 0.65 to 0.8, short ticks from 0.7 to 0.8, labels at 0.85, line at 1.0. Rows 10 and 11
// differ only in the line position, 1.0 and 0.0. In row 15 both tick kinds start and end at 0, so
// they have no length.
const std::array<ScaleDefinition, kScalePresetCount> ScalePresets = {
    preset(-0.05f, 0.65f, 0.025f, 0.65f, 0.8f, 0.006f, 0.7f, 0.8f, 0.005f, 0.85f, 1.0f, 0.005f, 0.005f),  // 0
    preset(0.05f, 0.4f, 0.025f, 0.42f, 0.7f, 0.006f, 0.52f, 0.7f, 0.005f, 0.75f, 0.0f, 0.005f, 0.005f),  // 1
    preset(-0.05f, 0.65f, 0.025f, 0.65f, 0.8f, 0.006f, 0.7f, 0.8f, 0.005f, 0.85f, 0.05f, 0.005f, 0.005f),  // 2
    preset(-0.05f, 0.6f, 0.025f, 0.8f, 0.95f, 0.006f, 0.85f, 0.95f, 0.005f, 0.7f, 1.0f, 0.005f, 0.005f),  // 3
    preset(0.0f, 0.6f, 0.025f, 0.6f, 0.85f, 0.006f, 0.65f, 0.85f, 0.005f, 0.9f, 0.05f, 0.005f, 0.005f),  // 4
    preset(0.0f, 0.6f, 0.025f, 0.8f, 0.95f, 0.006f, 0.85f, 0.95f, 0.005f, 0.65f, 1.0f, 0.005f, 0.005f),  // 5
    preset(-0.05f, 0.7f, 0.025f, 0.7f, 0.8f, 0.006f, 0.75f, 0.8f, 0.005f, 0.85f, 1.0f, 0.005f, 0.005f),  // 6
    preset(-0.05f, 0.5f, 0.025f, 0.5f, 0.7f, 0.006f, 0.55f, 0.7f, 0.005f, 0.75f, 1.0f, 0.005f, 0.005f),  // 7
    preset(-0.05f, 0.6f, 0.025f, 0.8f, 0.95f, 0.006f, 0.85f, 0.95f, 0.005f, 0.65f, 1.0f, 0.005f, 0.005f),  // 8
    preset(-0.05f, 0.55f, 0.025f, 0.6f, 0.7f, 0.006f, 0.65f, 0.7f, 0.005f, 0.8f, 1.0f, 0.005f, 0.005f),  // 9
    preset(-0.15f, 0.55f, 0.025f, 0.6f, 0.7f, 0.006f, 0.65f, 0.7f, 0.005f, 0.8f, 1.0f, 0.005f, 0.005f),  // 10
    preset(-0.15f, 0.55f, 0.025f, 0.6f, 0.7f, 0.006f, 0.65f, 0.7f, 0.005f, 0.8f, 0.0f, 0.005f, 0.005f),  // 11
    preset(-0.15f, 0.68f, 0.025f, 0.6f, 0.7f, 0.006f, 0.65f, 0.7f, 0.005f, 0.8f, 1.0f, 0.005f, 0.005f),  // 12
    preset(-0.15f, 0.68f, 0.025f, 0.6f, 0.7f, 0.006f, 0.65f, 0.7f, 0.005f, 0.8f, 0.0f, 0.005f, 0.005f),  // 13
    preset(-0.2f, 0.73f, 0.025f, 0.65f, 0.8f, 0.006f, 0.7f, 0.8f, 0.005f, 0.85f, 0.0f, 0.005f, 0.005f),  // 14
    preset(0.0f, 1.0f, 0.025f, 0.0f, 0.0f, 0.006f, 0.0f, 0.0f, 0.005f, 0.0f, 0.0f, 0.005f, 0.005f),  // 15
};

// Builds on the member defaults and calls clear() for the values of an empty document that are not
// zero, such as window 0 at 640 by 480 and objects of 20 by 20. The name tables and scale presets
// are filled here because clear() neither wipes nor restores them.
AppData::AppData() {
    // Header, edit buffers and tables start zero-filled with the defaults above.
    reference.type = ReferenceType::None;
    reference.x = reference.y = reference.width = reference.height = 20;
    reference.field_colour = reference.alternate_field_colour = 0xA3A3A3;
    reference.text_colour = reference.alternate_text_colour = 0xA3A3A3;
    reference.common_mode = 2;
    reference.group = 1;
    reference.text_zoom = 7;

    clear();
    snap_mask = 0;
    edit_axis = EditAxis::None;

    for (std::size_t i = 0; i < std::size(kSystemCommandTexts); ++i)
        SystemCommandNames[i] = wxString::FromAscii(kSystemCommandTexts[i]);
    for (std::size_t i = 0; i < std::size(kFunctionTexts); ++i)
        FunctionNames[i] = wxString::FromAscii(kFunctionTexts[i]);
    for (std::size_t i = 0; i < std::size(kConditionTexts); ++i)
        ConditionNames[i] = wxString::FromAscii(kConditionTexts[i]);

    std::copy(ScalePresets.begin(), ScalePresets.end(), scales.begin());
}

// Wipes the tables without looking at the counts, so no stale record is left for a later, higher
// count to expose. Edit buffers, window and key clipboards, cycle time, start flags and raster
// size are left alone; a caller that wants them fresh must set them itself.
void AppData::clear() {
    current_window = current_key = current_command = current_action = current_object = current_setup = 0;
    // With only the presets present, the fill index is 16, the first user slot, and
    // last_scale_index is 15.
    scale_fill_index = kScalePresetCount;
    window_count = key_count = command_count = action_count = object_count = setup_count = 0;
    last_scale_index = kScalePresetCount - 1;
    terminal_count = 0;

    for (int i = 1; i < kKeySlots; ++i) {
        KeyRecord& k = keys[i];
        clear_text(k.name);
        k.x = k.y = k.width = k.height = 0;
        k.key_code = 0;
        k.field_colour = k.alternate_field_colour = k.text_colour = k.alternate_text_colour = 0;
        k.mode = k.alternate_mode = 0;
        k.group = k.layer = 0;
        k.text_zoom = 0;
        clear_text(k.text);
        clear_text(k.alternate_text);
    }

    for (int i = 1; i < kWindowSlots; ++i) {
        WindowRecord& w = windows[i];
        clear_text(w.name);
        w.x = w.y = w.width = w.height = 0;
        w.fifo_number = 0;
        w.field_colour = w.text_colour = w.mode = 0;
        w.group = w.layer = 0;
        w.text_zoom = 0;
        clear_text(w.text);
    }

    // Window 0 is the application area, so it is set up instead of wiped: its name, text and
    // colours stay, and or-ing the bit in keeps its other mode bits.
    WindowRecord& area = windows[0];
    area.mode |= WindowModeBits::kFillWindow;
    area.x = 0;
    area.y = 0;
    area.width = application_width;
    area.height = application_height;

    // Stops before slot 2000, so a command on the clipboard survives the clear. The action and
    // object loops likewise stop before their clipboard slots, 1000 and 100.
    for (int i = 0; i < kCommandClipboardSlot; ++i) {
        CommandRecord& c = commands[i];
        clear_text(c.name);
        c.key_code = c.code_word = 0;
        c.spare = 0;
        c.p1 = c.p2 = c.p3 = c.p4 = 0;
        clear_text(c.text);
        clear_text(c.file);
    }

    for (int i = 0; i < kActionClipboardSlot; ++i) {
        ActionRecord& a = actions[i];
        clear_text(a.name);
        a.variable1 = a.value1 = a.variable2 = a.value2 = 0;
        a.key_code = a.action1 = a.action2 = a.rotation = 0;
        a.variable3 = a.rotation_x = a.rotation_y = 0;
    }

    // The sample counter and the previous value stay as they are; the run engine resets them.
    for (int i = 0; i < kObjectClipboardSlot; ++i) {
        ObjectRecord& o = objects[i];
        clear_text(o.name);
        o.x = o.y = 0;
        o.width = o.height = 20;
        o.kind = 0;
        o.minimum_value = o.maximum_value = 0.0f;
        o.angle = o.steps = o.scale_index = o.scale_form = o.interval = o.data_index = 0;
        o.own_index = 0;
        o.sweep_position = 0.0f;
        std::fill(std::begin(o.state_words), std::end(o.state_words), 0.0f);
        std::fill(std::begin(o.last_y_position), std::end(o.last_y_position), 0.0f);
        o.fill_colour = o.text_colour = o.mode = 0;
        o.object_id = o.group = o.layer = 0;
        o.text_zoom = 0;
        clear_text(o.number_format);
        clear_text(o.picture_file);
    }

    // This table has no clipboard slot, so all 1000 entries are wiped, slot 0 included.
    for (DiagramSetupRecord& s : setups) {
        clear_text(s.name);
        s.owner_id = 0;
        s.data_index = 0;
        std::fill(std::begin(s.values), std::end(s.values), 0);
    }

    // The adjust words of user scales stay as they are; the presets are never touched.
    for (int i = kScalePresetCount; i < kScaleSlots; ++i) {
        ScaleDefinition& s = scales[i];
        s.pointer_start = s.pointer_end = s.pointer_width = 0.0f;
        s.long_tick_start = s.long_tick_end = s.long_tick_width = 0.0f;
        s.short_tick_start = s.short_tick_end = s.short_tick_width = 0.0f;
        s.text_position = s.line_position = s.line_width = s.pivot_radius = 0.0f;
        s.rotation = 0;
        // With no flag set, none of the parts a preset switches on, such as pointer or labels, is
        // on.
        s.flags = 0;
        s.index_mark = 0;
    }

    for (TerminalState& t : terminals) t.active = 0;
}

// Only the wanted code is masked; the stored one is compared whole. A search for 0x10000005
// therefore finds a key stored as 0x00000005, but not one stored as 0x10000005. A count of 0 or
// less leaves nothing to scan and gives -1.
std::int32_t AppData::find_key_by_code(std::uint32_t code) const {
    const std::uint32_t wanted = code & KeyCode::kIdentityMask;
    const int last = std::clamp(key_count, 0, kMaxKeys);  // a count from a damaged file must not overrun
    std::int32_t found = -1;
    for (int i = 1; i <= last; ++i) {
        // The loop has no early exit: if keys 3 and 7 share the code, 7 overwrites 3 and the
        // highest index wins.
        if (keys[i].key_code == wanted) found = i;
    }
    return found;
}

std::int32_t snap_to_raster(std::int32_t value, std::int32_t raster) {
    // Also keeps the division below from dividing by 0.
    if (raster < 1) return value;
    // 64 bits are needed because a grid point next to a 32-bit value may lie outside the 32-bit
    // range, and twice the rest may too.
    const std::int64_t v = value;
    const std::int64_t r = raster;
    // Integer division cuts toward zero, so -7 with raster 5 first gives -5, which lies above the
    // value, and the next line lowers it to -10. The rest is then 3 and -7 goes to -5, while -8
    // has rest 2 and goes to -10.
    std::int64_t below = (v / r) * r;  // floor, so negative values share the positive grid
    if (below > v) below -= r;
    // The nearest raster point, exactly halfway going up (raster 5: 12 goes to 10, 13 to 15; raster 10:
    // 15 goes to 20); a value on the grid stays, so raster 1 changes nothing.
    const std::int64_t rest = v - below;
    // Doubling the rest avoids r / 2, which would cut 5 to 2 and send 12 up to 15.
    std::int64_t snapped = (2 * rest >= r) ? below + r : below;
    // A result outside 32 bits steps back to the grid point inside: 2147483647 with raster 10
    // would reach 2147483650 and becomes 2147483640.
    if (snapped > std::numeric_limits<std::int32_t>::max()) snapped -= r;
    if (snapped < std::numeric_limits<std::int32_t>::min()) snapped += r;
    return static_cast<std::int32_t>(snapped);
}

// Each of the four snaps tests its own mask bit but they share raster_size, so a position can snap
// while the size stays free.
std::int32_t AppData::snap_x(std::int32_t value) const {
    return (snap_mask & SnapMask::kX) ? snap_to_raster(value, raster_size) : value;
}

std::int32_t AppData::snap_y(std::int32_t value) const {
    return (snap_mask & SnapMask::kY) ? snap_to_raster(value, raster_size) : value;
}

// Sizes are rounded without a minimum: at raster 5 a width of 2 becomes 0 and 3 becomes 5, so a
// caller that needs a size above 0 must check the result.
std::int32_t AppData::snap_width(std::int32_t value) const {
    return (snap_mask & SnapMask::kWidth) ? snap_to_raster(value, raster_size) : value;
}

std::int32_t AppData::snap_height(std::int32_t value) const {
    return (snap_mask & SnapMask::kHeight) ? snap_to_raster(value, raster_size) : value;
}

}  // namespace zov
