// The application document: fresh defaults, clear, key lookup, raster snaps, presets and name tables.
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/AppData.h"
#include "document/Documents.h"
#include "document/Text.h"

namespace zov {
namespace {

// Checks a default-constructed AppData, then what clear() resets and what it keeps, the lookup of
// a key by its code, the four raster snaps and the fixed preset and name tables. The tests on
// AppData take a new document from fresh() and change it directly through its public fields, so
// nothing one of them sets reaches the next. The last test covers DocumentSet and the registration
// of one set for the whole process. That registration outlives a test, so it has to be taken back
// with a null pointer at the end.
std::unique_ptr<AppData> fresh() { return std::make_unique<AppData>(); }

// These values are the baseline for the clear() test further down, which expects part of them to
// come back and part of them to stay as the user left them. A changed default usually needs a
// change in both tests.
TEST(AppDataTest, FreshDocumentDefaults) {
    auto doc = fresh();
    EXPECT_EQ(doc->application_width, 640);
    EXPECT_EQ(doc->application_height, 480);
    EXPECT_EQ(doc->cycle_time, 200);
    EXPECT_EQ(doc->raster_size, 5);
    EXPECT_EQ(doc->snap_mask, 0);
    EXPECT_TRUE(doc->show_selection);
    EXPECT_FALSE(doc->raster_visible);
    EXPECT_FALSE(doc->drawing_enabled);
    // The sixteen presets take slots 0 to 15, so the last index in use is 15 and the next slot to
    // fill is 16. The two numbers move together when presets are added.
    EXPECT_EQ(doc->last_scale_index, 15);
    EXPECT_EQ(doc->scale_fill_index, 16);
    EXPECT_EQ(doc->edit_context, EditContext::None);
    EXPECT_EQ(doc->edit_axis, EditAxis::None);
    EXPECT_EQ(doc->pending_change, PendingChange::None);
    EXPECT_EQ(doc->editor_page, EditorPage::Main);
    EXPECT_TRUE(doc->file_path.empty());
    for (int count : {doc->window_count, doc->key_count, doc->command_count, doc->action_count, doc->object_count,
                      doc->setup_count, doc->terminal_count, doc->current_window, doc->current_key,
                      doc->current_object, doc->current_command, doc->current_action, doc->current_setup})
        EXPECT_EQ(count, 0);

    // Slot 0 of the window table is the application area itself, with the same 640 x 480 as the
    // two application fields. The user's windows start at slot 1, which is why window_count is 0
    // although this record is filled.
    const WindowRecord& area = doc->windows[0];
    EXPECT_EQ(area.x, 0);
    EXPECT_EQ(area.y, 0);
    EXPECT_EQ(area.width, 640);
    EXPECT_EQ(area.height, 480);
    EXPECT_EQ(area.mode, WindowModeBits::kFillWindow);

    // An object slot starts at 20 x 20 and not at zero, before object_count reaches it. The
    // clipboard slot lies in the same array but is left out of that rule, so a loop that sets the
    // default size has to stop before it.
    EXPECT_EQ(doc->objects[1].width, 20);
    EXPECT_EQ(doc->objects[1].height, 20);
    EXPECT_EQ(doc->objects[kObjectClipboardSlot].width, 0) << "the clipboard slot is not an element";

    const ReferenceAttributes& ref = doc->reference;
    EXPECT_EQ(ref.type, ReferenceType::None);
    EXPECT_EQ(ref.x, 20);
    EXPECT_EQ(ref.y, 20);
    EXPECT_EQ(ref.width, 20);
    EXPECT_EQ(ref.height, 20);
    for (std::uint32_t colour :
         {ref.field_colour, ref.alternate_field_colour, ref.text_colour, ref.alternate_text_colour})
        EXPECT_EQ(colour, 0xA3A3A3u);
    EXPECT_EQ(ref.common_mode, 2u);
    EXPECT_EQ(ref.group, 1);
    EXPECT_EQ(ref.text_zoom, 7u);
    EXPECT_EQ(field_text(ref.text), "");
    EXPECT_EQ(field_text(ref.alternate_text), "");
}

// The preset table as printed, parsed from its decimals so the check does not share the code's literals.
TEST(AppDataTest, ScalePresetsAreBitExactFloat32) {
    // One row for each preset slot and one column for each float field, in the order in which
    // `got` lists the members below.
    const char* rows[16][13] = {
        {"-0.05", "0.65", "0.025", "0.65", "0.8", "0.006", "0.7", "0.8", "0.005", "0.85", "1.0", "0.005", "0.005"},
        {"0.05", "0.4", "0.025", "0.42", "0.7", "0.006", "0.52", "0.7", "0.005", "0.75", "0.0", "0.005", "0.005"},
        {"-0.05", "0.65", "0.025", "0.65", "0.8", "0.006", "0.7", "0.8", "0.005", "0.85", "0.05", "0.005", "0.005"},
        {"-0.05", "0.6", "0.025", "0.8", "0.95", "0.006", "0.85", "0.95", "0.005", "0.7", "1.0", "0.005", "0.005"},
        {"0.0", "0.6", "0.025", "0.6", "0.85", "0.006", "0.65", "0.85", "0.005", "0.9", "0.05", "0.005", "0.005"},
        {"0.0", "0.6", "0.025", "0.8", "0.95", "0.006", "0.85", "0.95", "0.005", "0.65", "1.0", "0.005", "0.005"},
        {"-0.05", "0.7", "0.025", "0.7", "0.8", "0.006", "0.75", "0.8", "0.005", "0.85", "1.0", "0.005", "0.005"},
        {"-0.05", "0.5", "0.025", "0.5", "0.7", "0.006", "0.55", "0.7", "0.005", "0.75", "1.0", "0.005", "0.005"},
        {"-0.05", "0.6", "0.025", "0.8", "0.95", "0.006", "0.85", "0.95", "0.005", "0.65", "1.0", "0.005", "0.005"},
        {"-0.05", "0.55", "0.025", "0.6", "0.7", "0.006", "0.65", "0.7", "0.005", "0.8", "1.0", "0.005", "0.005"},
        {"-0.15", "0.55", "0.025", "0.6", "0.7", "0.006", "0.65", "0.7", "0.005", "0.8", "1.0", "0.005", "0.005"},
        {"-0.15", "0.55", "0.025", "0.6", "0.7", "0.006", "0.65", "0.7", "0.005", "0.8", "0.0", "0.005", "0.005"},
        {"-0.15", "0.68", "0.025", "0.6", "0.7", "0.006", "0.65", "0.7", "0.005", "0.8", "1.0", "0.005", "0.005"},
        {"-0.15", "0.68", "0.025", "0.6", "0.7", "0.006", "0.65", "0.7", "0.005", "0.8", "0.0", "0.005", "0.005"},
        {"-0.2", "0.73", "0.025", "0.65", "0.8", "0.006", "0.7", "0.8", "0.005", "0.85", "0.0", "0.005", "0.005"},
        {"0.0", "1.0", "0.025", "0.0", "0.0", "0.006", "0.0", "0.0", "0.005", "0.0", "0.0", "0.005", "0.005"},
    };
    auto doc = fresh();
    for (int slot = 0; slot < 16; ++slot) {
        const ScaleDefinition& s = doc->scales[slot];
        // The order here has to match the columns of `rows`. Two members swapped would compare
        // unrelated numbers: in row 0 pointer_start is -0.05 and pointer_end is 0.65.
        const float got[13] = {s.pointer_start,   s.pointer_end,   s.pointer_width, s.long_tick_start,
                               s.long_tick_end,   s.long_tick_width, s.short_tick_start, s.short_tick_end,
                               s.short_tick_width, s.text_position, s.line_position, s.line_width,
                               s.pivot_radius};
        for (int f = 0; f < 13; ++f) {
            const std::string text = rows[slot][f];
            float want = 0;
            // from_chars does not depend on the locale and rounds the decimal straight to the
            // nearest float. A detour through double could round twice and end one bit off.
            const auto r = std::from_chars(text.data(), text.data() + text.size(), want);
            // A decimal that does not parse leaves `want` at 0, so the test stops here and does
            // not go on to compare the preset with that 0.
            ASSERT_EQ(r.ec, std::errc{});
            // The bits are compared and not the values, because == takes -0.0 and 0.0 as equal. No
            // tolerance is allowed either: a preset one unit in the last place away from its
            // decimal fails.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got[f]), std::bit_cast<std::uint32_t>(want))
                << "slot " << slot << " field " << f << " (" << text << ")";
        }
        EXPECT_EQ(s.rotation, 0);
        EXPECT_EQ(s.radius_adjust, 0);
        EXPECT_EQ(s.horizontal_adjust, 0);
        EXPECT_EQ(s.vertical_adjust, 0);
        // 63 is 0x3F, the six lowest flag bits set.
        EXPECT_EQ(s.flags, 63u);
        // Compares the record as a whole with its row in ScalePresets, so a member that is not
        // named above is covered too. It also ties the document's copy to the table, which the
        // file tests use as their reference.
        EXPECT_EQ(std::memcmp(&s, &ScalePresets[static_cast<std::size_t>(slot)], sizeof s), 0);
    }
}

// Whole strings are compared, blanks and spelling included. A change to one of these tables in the
// document needs the same change here, even if it is a single space.
TEST(AppDataTest, NameTablesAsPrinted) {
    auto doc = fresh();
    const std::vector<std::string> system = {
        "chain to programm (file.ndat)", "call submenue     (file.nsub)", "exit submenue     ()",
        "chain to submenue (file.nsub)", "exit programm     ()",          "start programm    (file.ndat)",
        "exit all programms()",          "system shutdown",               "system restart",
        ""};
    // Has to be an ASSERT: the loop indexes the document's table by the length of the expected one
    // and would run past a shorter table. The empty last row counts as one of the ten.
    ASSERT_EQ(doc->SystemCommandNames.size(), system.size());
    for (std::size_t i = 0; i < system.size(); ++i) EXPECT_EQ(doc->SystemCommandNames[i].ToStdString(), system[i]);

    const std::vector<std::string> functions = {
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
    // The table has 64 rows but 34 names, so rows 0 to 33 are compared with the list and rows 34
    // to 63 must be empty. A name added to the table has to be added to the list at the same
    // position, or its row is expected to be empty.
    ASSERT_EQ(doc->FunctionNames.size(), 64u);
    for (std::size_t i = 0; i < 64; ++i)
        EXPECT_EQ(doc->FunctionNames[i].ToStdString(), i < functions.size() ? functions[i] : std::string{})
            << "row " << i;

    const std::vector<std::string> conditions = {
        "Bit set ?",       "Bit reset ?",         "Equal value",    "Not equal value",   "Less value", "Greater value",
        "Equal Reference", "Not equal Reference", "Less Reference", "Greater Reference", "dummy"};
    // Here the table has no spare rows: eleven names, "dummy" included, and the size must agree
    // exactly.
    ASSERT_EQ(doc->ConditionNames.size(), conditions.size());
    for (std::size_t i = 0; i < conditions.size(); ++i) EXPECT_EQ(doc->ConditionNames[i].ToStdString(), conditions[i]);
}

// Gives the tables, counts and editor fields values that differ from the defaults, calls clear()
// once and sorts the result into three groups: back to the default, recomputed from the
// application size, and left alone. A new field in AppData belongs in one of these groups.
TEST(AppDataTest, ClearEmptiesTablesAndKeepsSizeAndEditorState) {
    auto doc = fresh();
    doc->application_width = 800;
    doc->application_height = 600;
    doc->windows[0].mode = 0x30000010;  // frame width and outer frame, no fill
    doc->window_count = 3;
    doc->key_count = 2;
    doc->command_count = 1;
    doc->action_count = 1;
    doc->object_count = 1;
    doc->setup_count = 4;
    // Slots 16 to 40 now count as user scales, so slot 20, filled below, lies inside that range,
    // while slot 3 is a preset.
    doc->last_scale_index = 40;
    doc->current_key = 2;
    doc->terminal_count = 2;
    doc->editor_page = EditorPage::Key;
    doc->raster_size = 10;
    doc->snap_mask = SnapMask::kX;
    doc->current_group = 7;
    doc->file_path = "/tmp/app.ndat";
    // Slot 3 is the last one in use with window_count 3, as keys[2] and setups[4] are for their
    // counts. A loop in clear() that stops one slot early leaves these values behind and fails.
    set_name(doc->windows[3].name, "win");
    doc->windows[3].width = 50;
    set_name(doc->keys[2].name, "key");
    doc->keys[2].key_code = 42;
    set_field_text(doc->keys[2].alternate_text, "alt");
    set_name(doc->commands[1].name, "cmd");
    doc->commands[1].p3 = 9;
    // The clipboard slots share their arrays with the elements. They are filled here so that a
    // clear() which wipes an array from end to end is noticed.
    set_name(doc->commands[kCommandClipboardSlot].name, "clip");
    doc->actions[1].rotation = kActionRotate;
    doc->actions[kActionClipboardSlot].value1 = 5;
    doc->objects[1].kind = 7;
    doc->objects[1].width = 300;
    doc->objects[1].sample_counter = 11;
    doc->objects[1].previous_value = 12;
    doc->objects[1].state_words[2] = 1.5f;
    doc->objects[kObjectClipboardSlot].width = 77;
    doc->setups[4].owner_id = 3;
    doc->setups[4].values[19] = 8;
    doc->scales[20].pointer_end = 0.5f;
    doc->scales[20].flags = 63;
    doc->scales[20].radius_adjust = 6;
    doc->scales[3].pointer_end = 0.25f;  // a preset changed by the user is not restored
    doc->terminals[1].active = 1;
    doc->reference.group = 9;

    doc->clear();

    EXPECT_EQ(doc->application_width, 800);
    EXPECT_EQ(doc->application_height, 600);
    const WindowRecord& area = doc->windows[0];
    // windows[0] still had its default width of 640 before the call. The 800 therefore shows that
    // clear() writes the application size into the area and does not merely leave the record
    // alone.
    EXPECT_EQ(area.width, 800);
    EXPECT_EQ(area.height, 600);
    // The fill bit is added with OR: 0x30000010 | 0x4 gives 0x30000014. A plain assignment of the
    // fill mode would lose the frame bits.
    EXPECT_EQ(area.mode, 0x30000014u) << "fill set, other bits kept";

    // current_key was 2 and has to drop to 0 together with key_count, since an index into an
    // emptied table would point at nothing.
    for (int count : {doc->window_count, doc->key_count, doc->command_count, doc->action_count, doc->object_count,
                      doc->setup_count, doc->current_key, doc->terminal_count})
        EXPECT_EQ(count, 0);
    EXPECT_EQ(doc->last_scale_index, 15);
    EXPECT_EQ(doc->scale_fill_index, 16);

    EXPECT_EQ(field_text(doc->windows[3].name), "");
    EXPECT_EQ(doc->windows[3].width, 0);
    EXPECT_EQ(field_text(doc->keys[2].name), "");
    EXPECT_EQ(doc->keys[2].key_code, 0u);
    EXPECT_EQ(field_text(doc->keys[2].alternate_text), "");
    EXPECT_EQ(field_text(doc->commands[1].name), "");
    EXPECT_EQ(doc->commands[1].p3, 0u);
    EXPECT_EQ(doc->actions[1].rotation, 0u);
    EXPECT_EQ(doc->objects[1].kind, 0);
    // The width goes from 300 back to the fresh default of 20 and not to 0, so zeroing the whole
    // record would be wrong here.
    EXPECT_EQ(doc->objects[1].width, 20);
    EXPECT_EQ(doc->objects[1].state_words[2], 0.0f);
    EXPECT_EQ(doc->objects[1].sample_counter, 11) << "left to the run engine";
    EXPECT_EQ(doc->objects[1].previous_value, 12) << "left to the run engine";
    EXPECT_EQ(doc->setups[4].owner_id, 0);
    EXPECT_EQ(doc->setups[4].values[19], 0);
    // A user scale is emptied field by field: the floats and flags of slot 20 go to zero while
    // radius_adjust stays at 6.
    EXPECT_EQ(doc->scales[20].pointer_end, 0.0f);
    EXPECT_EQ(doc->scales[20].flags, 0u);
    EXPECT_EQ(doc->scales[20].radius_adjust, 6) << "adjust words are left as they are";
    EXPECT_EQ(doc->scales[3].pointer_end, 0.25f) << "presets are not touched";
    EXPECT_EQ(doc->terminals[1].active, 0);

    // clipboard slots and editor state survive
    EXPECT_EQ(field_text(doc->commands[kCommandClipboardSlot].name), "clip");
    EXPECT_EQ(doc->actions[kActionClipboardSlot].value1, 5);
    EXPECT_EQ(doc->objects[kObjectClipboardSlot].width, 77);
    EXPECT_EQ(doc->editor_page, EditorPage::Key);
    EXPECT_EQ(doc->raster_size, 10);
    EXPECT_EQ(doc->snap_mask, SnapMask::kX);
    EXPECT_EQ(doc->current_group, 7);
    EXPECT_EQ(doc->file_path, "/tmp/app.ndat");
    EXPECT_EQ(doc->reference.group, 9);
}

// The search looks at slots 1 to key_count. It masks the argument with 0x0FFFFFFF but compares the
// stored code unmasked, and it returns the highest matching index, or -1 when nothing matches.
TEST(AppDataTest, FindKeyByCode) {
    auto doc = fresh();
    doc->key_count = 5;
    doc->keys[1].key_code = 0x2A;
    doc->keys[2].key_code = 0x10000007;  // run state set: never found
    doc->keys[3].key_code = 0x2A;
    doc->keys[4].key_code = 0x0FFFFFFF;
    // This is what 0xFFFFFFFF becomes once bits 28 to 31 are masked off, so that argument has to
    // find key 4.
    doc->keys[5].key_code = 0x13;
    doc->keys[6].key_code = 0x99;        // beyond the key count

    struct Case {
        std::uint32_t code;
        std::int32_t index;
    };
    // Take 0x10000007: it is masked to 0x7, but key 2 still holds 0x10000007, the two differ and
    // the result is -1. With 0x1000002A the mask gives 0x2A, which keys 1 and 3 hold without upper
    // bits, and 3 wins.
    const Case cases[] = {
        {0x2A, 3},               // two keys with the code: the higher index
        {0x1000002A, 3},         // the argument's bits 28..31 are masked off
        {0xF000002A, 3},
        {0x10000007, -1},        // the key's stored run-state bits keep it from matching
        {0x7, -1},
        {0xFFFFFFFF, 4},
        {0x13, 5},
        {0x99, -1},
        {0x0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(doc->find_key_by_code(c.code), c.index) << std::hex << c.code;

    doc->key_count = 100000;  // a damaged count must not read past the table
    // The last valid slot. Finding it shows that the count is clamped to kMaxKeys and that the
    // clamped search still includes that slot.
    doc->keys[kMaxKeys].key_code = 0x55;
    EXPECT_EQ(doc->find_key_by_code(0x55), kMaxKeys);
    // A negative count is treated as an empty table, so -1 comes back although keys 1 and 3 still
    // hold 0x2A.
    doc->key_count = -3;
    EXPECT_EQ(doc->find_key_by_code(0x2A), -1);
}

// A snap gives the nearest multiple of the raster, and a value exactly halfway goes up: with
// raster 10, 15 becomes 20 and -5 becomes 0. Each of the four functions obeys its own mask bit, 1
// for x, 2 for y, 4 for width and 8 for height, and returns the value unchanged when that bit is
// off.
TEST(AppDataTest, RasterSnaps) {
    using Snap = std::int32_t (AppData::*)(std::int32_t) const;
    struct Case {
        std::int32_t mask;
        std::int32_t raster;
        // A pointer to a const member function, so that one table of cases can drive all four
        // snaps.
        Snap snap;
        std::int32_t value;
        std::int32_t expected;
    };
    const Snap x = &AppData::snap_x, y = &AppData::snap_y, w = &AppData::snap_width, h = &AppData::snap_height;
    // The last two rows sit at the ends of the 32-bit range. The maximum 2147483647 is 2 above a
    // multiple of 5 and goes down to it. For the minimum -2147483648 the nearest multiple would be
    // -2147483650, which the type cannot hold, so the multiple on the other side, -2147483645, is
    // expected.
    const Case cases[] = {
        {0x0, 5, x, 12, 12},  {0x0, 5, y, 13, 13},   {0x0, 5, w, -3, -3},  {0x0, 5, h, 7, 7},
        {0x1, 5, x, 12, 10},  {0x1, 5, x, 11, 10},   {0x1, 5, x, 0, 0},    {0x1, 5, x, 15, 15},
        {0x1, 5, x, 13, 15},  {0x1, 5, x, 202, 200}, {0x1, 5, x, 203, 205},
        {0x1, 5, x, -3, -5},  {0x1, 5, x, -2, 0},    {0x1, 5, x, -4, -5},   {0x1, 5, x, -7, -5},  {0x1, 5, x, -9, -10},
        {0x1, 10, x, 14, 10}, {0x1, 10, x, 15, 20},  {0x1, 10, x, -5, 0},  {0x1, 10, x, -6, -10},
        {0x1, 5, y, 12, 12},  {0x2, 5, y, 12, 10},   {0x2, 5, x, 13, 13},  {0x4, 5, w, 13, 15},
        {0x4, 5, h, 13, 13},  {0x8, 5, h, 23, 25},   {0xF, 2, w, 3, 4},    {0xF, 1, h, -9, -9},   {0xF, 1, w, 7, 7},
        {0x1, 0, x, 12, 12},  {0x1, -5, x, 12, 12},  // no raster: unchanged, nothing divides by zero
        {0x1, 5, x, std::numeric_limits<std::int32_t>::max(), 2147483645},
        {0x1, 5, x, std::numeric_limits<std::int32_t>::min(), -2147483645},
    };
    auto doc = fresh();
    for (const Case& c : cases) {
        // One document serves the whole table, so mask and raster are both set for each row and
        // nothing carries over from the row before.
        doc->snap_mask = c.mask;
        doc->raster_size = c.raster;
        // The raw pointer is needed because unique_ptr has no ->* operator.
        EXPECT_EQ((doc.get()->*c.snap)(c.value), c.expected)
            << "mask " << c.mask << " raster " << c.raster << " value " << c.value;
    }
}

// A new set points at A, and use_A() and use_B() move only the `current` pointer. The three
// documents are separate objects, so what is done to one does not show in the others.
TEST(DocumentSetTest, ThreeDocumentsAndTheCurrentPointer) {
    DocumentSet docs;
    EXPECT_EQ(docs.current, docs.A.get());
    EXPECT_NE(docs.A.get(), docs.B.get());
    EXPECT_NE(docs.B.get(), docs.C.get());
    docs.use_B();
    EXPECT_EQ(docs.current, docs.B.get());
    docs.use_A();
    EXPECT_EQ(docs.current, docs.A.get());
    // C is constructed in full as well, with its presets in place, although it was never made
    // current.
    EXPECT_EQ(docs.C->last_scale_index, 15);

    // The process's set is the one its owner registered, until the owner takes it back.
    DocumentSet other;
    // The refused second set must leave the first one registered, which the call to documents()
    // checks.
    EXPECT_TRUE(register_documents(&docs));
    EXPECT_FALSE(register_documents(&other));  // a second set is refused
    EXPECT_EQ(&documents(), &docs);
    // Passing null gives the place back and succeeds. Without this step `other` would be refused
    // again, as it was above.
    EXPECT_TRUE(register_documents(nullptr));
    EXPECT_TRUE(register_documents(&other));
    EXPECT_EQ(&documents(), &other);
    // `docs` and `other` are locals of this test, so the registration is given back before they go
    // out of scope.
    register_documents(nullptr);
}

}  // namespace
}  // namespace zov
