// The text data file without fonts as toolkit objects: store normalisation, reading of fixtures with
// every kind of line end and damage, full tables, ISO 8859-1 bytes and failures that must be reported.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/DataFileFixtures.h"
#include "document/ForeignFont.h"
#include "document/RecordLineColumns.h"
#include "document/TextData.h"

namespace zov {
namespace {

using testing::file_text;
using testing::TempDir;

// Without ZOV_TEST_DATA the path is relative to the working directory. An empty name gives the
// fixtures folder itself, which one test uses as something that is not a file.
std::string fixture(const std::string& name) {
    const char* dir = std::getenv("ZOV_TEST_DATA");
    return std::string(dir ? dir : "tests") + "/document/fixtures/" + name;
}

// Each test gets its own documents: A the working one, C the scratch that keeps A's old state.
struct Docs {
    // make_unique value-initialises the documents and keeps their large tables off the stack of
    // the test.
    std::unique_ptr<AppData> A = std::make_unique<AppData>();
    std::unique_ptr<AppData> C = std::make_unique<AppData>();
};

// The reader does not empty a document, so it is cleared here and no test sees records of the
// fixture read before. The font lines go into a local and are dropped.
TextFileResult read_fixture(const std::string& name, AppData& doc) {
    TextFontLines fonts;
    doc.clear();
    return read_text_data_file(wxString::FromUTF8(fixture(name)), doc, fonts);
}

// Splits at CR LF only, so a lone CR or LF stays inside its line. "a\r\n\r\nb" gives "a", "" and
// "b"; a final CR LF adds no empty line, and a last line without one is still returned.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the start of the line, so a prefix such as "k:"
    // inside a text field is not taken for a key line.
    for (const std::string& l : lines_of(text))
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// Fields padded to their column width come back with trailing blanks. For "ab  " the last other
// character is at 1, so two characters are kept; for an empty or all-blank text find_last_not_of
// gives npos, and npos + 1 wraps to 0, which yields an empty string.
std::string trimmed(std::string_view s) { return std::string(s.substr(0, s.find_last_not_of(' ') + 1)); }

// A key's number is its position in the table, so storing replaces the low bits of its code and
// then moves the references in actions and commands to the new number.
TEST(TextDataTest, StoreRenumbersKeysAndCommandsAndActionsFollow) {
    TempDir dir;
    Docs d;
    ASSERT_TRUE(read_fixture("unsorted.ndat", *d.A).ok());
    ASSERT_EQ(d.A->key_count, 3);
    const TextFileResult w = write_text_data_file(dir.wx("out.ndat"), *d.A, *d.C, {});
    ASSERT_TRUE(w.ok()) << w.reason;
    EXPECT_TRUE(w.notes().empty());

    // Codes 7, 3 and 12 become 1, 2 and 3; bits 18..31 stay.
    EXPECT_EQ(d.A->keys[1].key_code, 0x00140001u);
    // The key in position 2 had code 3 and the one in position 3 had code 12: numbering follows
    // the table order, not the order of the old codes.
    EXPECT_EQ(d.A->keys[2].key_code, 0x00000002u);
    EXPECT_EQ(d.A->keys[3].key_code, 0x00000003u);
    // C keeps the state from before the store.
    EXPECT_EQ(d.C->keys[1].key_code, 0x00140007u);
    EXPECT_EQ(d.C->keys[3].key_code, 0x0000000Cu);
    EXPECT_EQ(d.C->actions[1].key_code, 0x0000000Cu);

    // Actions and commands follow their key; one without a key keeps its code.
    EXPECT_EQ(trimmed(field_text(d.A->actions[1].name)), "A12");
    // This action referred to code 12, which belonged to key 3, so it now holds 3.
    EXPECT_EQ(d.A->actions[1].key_code, 3u);
    EXPECT_EQ(d.A->actions[2].key_code, 2u);
    // No key had 0x63, so the reference is left as it was rather than set to 0.
    EXPECT_EQ(d.A->actions[3].key_code, 0x63u);
    EXPECT_EQ(d.A->commands[1].key_code, 0x00140001u);
    EXPECT_EQ(d.A->commands[2].key_code, 2u);
    EXPECT_EQ(d.A->commands[3].key_code, 0u);

    const std::string text = file_text(dir.path("out.ndat"));
    const auto keys = lines_starting(text, "k:");
    ASSERT_EQ(keys.size(), 3u);
    // The key code stands at offset 60 of a "k:" line as eight hexadecimal digits, with the upper
    // bits included. Action and command lines carry theirs at offsets 81 and 32.
    EXPECT_EQ(keys[0].substr(60, 8), "00140001");
    EXPECT_EQ(keys[2].substr(60, 8), "00000003");
    const auto actions = lines_starting(text, "a:");
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].substr(81, 8), "00000003");
    const auto commands = lines_starting(text, "c:");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[1].substr(32, 8), "00000002");
}

TEST(TextDataTest, StoreFollowsKeysThatSwapCodes) {
    // Key 1 had code 2 and key 2 code 1: each command must land on its own key, not chain through the other.
    Docs d;
    d.A->key_count = 2;
    d.A->keys[1].key_code = 2;
    d.A->keys[2].key_code = 1;
    d.A->command_count = 2;
    d.A->commands[1].key_code = 2;
    d.A->commands[2].key_code = 1;
    d.A->action_count = 1;
    d.A->actions[1].key_code = 2;
    // The references must be matched against the old codes. Rewriting them key by key in place
    // would turn command 1 from 2 into 1 for key 1, and then from 1 back into 2 for key 2.
    normalize_for_store(*d.A, *d.C);
    EXPECT_EQ(d.A->keys[1].key_code, 1u);
    EXPECT_EQ(d.A->keys[2].key_code, 2u);
    EXPECT_EQ(d.A->commands[1].key_code, 1u);
    EXPECT_EQ(d.A->commands[2].key_code, 2u);
    EXPECT_EQ(d.A->actions[1].key_code, 1u);

    // Two keys with one code: the last one wins; a command whose code has run-state bits matches none.
    d.A->keys[1].key_code = 9;
    d.A->keys[2].key_code = 0x10000009;  // pressed: the low 28 bits still say 9
    d.A->commands[1].key_code = 9;
    d.A->commands[2].key_code = 0x10000009;
    normalize_for_store(*d.A, *d.C);
    // The bits above the number survive the renumbering: 0x10000009 in position 2 becomes
    // 0x10000002.
    EXPECT_EQ(d.A->keys[2].key_code, 0x10000002u);
    // Both keys answer to 9, and the later one decides, so the command gets 2. The run-state bit
    // of the key is not passed on to it.
    EXPECT_EQ(d.A->commands[1].key_code, 2u);
    EXPECT_EQ(d.A->commands[2].key_code, 0x10000009u);
}

// Object ids continue behind the keys: with 5 keys the first object gets 5 + 1 + 1 = 7 and the
// second 8. Set-up records find their object by its old id and take over the new one.
TEST(TextDataTest, StoreGivesObjectsFreshIdsAndTheirSetupLinesPrecedeThem) {
    TempDir dir;
    Docs d;
    AppData& A = *d.A;
    A.key_count = 5;
    A.object_count = 2;
    A.objects[1].kind = 7;
    A.objects[1].object_id = 40;
    A.objects[2].kind = 9;
    A.objects[2].object_id = 41;
    A.setup_count = 3;
    A.setups[1].owner_id = 41;
    set_name(A.setups[1].name, "of41");
    A.setups[2].owner_id = 40;
    set_name(A.setups[2].name, "of40");
    A.setups[3].owner_id = 0;  // belongs to no object: keeps 0 and is not written
    set_name(A.setups[3].name, "none");
    ASSERT_TRUE(write_text_data_file(dir.wx("o.ndat"), A, *d.C, {}).ok());

    EXPECT_EQ(A.objects[1].object_id, 7);
    EXPECT_EQ(A.objects[2].object_id, 8);
    EXPECT_EQ(A.setups[1].owner_id, 8);
    EXPECT_EQ(A.setups[2].owner_id, 7);
    EXPECT_EQ(A.setups[3].owner_id, 0);

    // Each object's "i:" lines come first, carrying its new id.
    std::vector<std::string> order;
    for (const std::string& l : lines_of(file_text(dir.path("o.ndat")))) {
        // The owner id is at offset 32 of an "i:" line and the object id at offset 154 of an "o:"
        // line, both eight digits wide, so the two can be compared as text.
        if (l.rfind("i:", 0) == 0) order.push_back("i:" + l.substr(32, 8));
        if (l.rfind("o:", 0) == 0) order.push_back("o:" + l.substr(154, 8));
    }
    // The set-up lines follow the order of the objects, not of the set-up table, where the record
    // of the second object came first.
    const std::vector<std::string> expected = {"i:00000007", "o:00000007", "i:00000008", "o:00000008"};
    EXPECT_EQ(order, expected);

    // Read back, each set-up record still belongs to its object.
    Docs r;
    TextFontLines fonts;
    ASSERT_TRUE(read_text_data_file(dir.wx("o.ndat"), *r.A, fonts).ok());
    // Three records were in the table, but the one with owner 0 was not written, so two return.
    EXPECT_EQ(r.A->setup_count, 2);
    // Reading numbers the records in file order, so "of40", formerly record 2, is now record 1.
    EXPECT_EQ(trimmed(field_text(r.A->setups[1].name)), "of40");
    EXPECT_EQ(r.A->setups[1].owner_id, r.A->objects[1].object_id);
    EXPECT_EQ(r.A->setups[2].owner_id, r.A->objects[2].object_id);
}

// Slots 0 to 15 hold the presets and user scales start at 16. Storing drops the user scales that
// no instrument refers to, closes the gaps and corrects the indices of the instruments.
TEST(TextDataTest, StoreCompactsUserScales) {
    TempDir dir;
    Docs d;
    ASSERT_TRUE(read_fixture("unsorted.ndat", *d.A).ok());
    ASSERT_EQ(d.A->last_scale_index, 18);
    ASSERT_EQ(d.A->objects[1].scale_index, 18);
    ASSERT_TRUE(write_text_data_file(dir.wx("s.ndat"), *d.A, *d.C, {}).ok());
    EXPECT_EQ(d.A->last_scale_index, 16);
    EXPECT_EQ(d.A->objects[1].scale_index, 16);
    EXPECT_FLOAT_EQ(d.A->scales[16].pointer_start, 0.3f);  // the former scale 18
    // The scale now sits in slot 16, but its index mark is 18, the slot it came from. The file
    // carries that mark at offset 32 in hexadecimal, hence "00000012" below.
    EXPECT_EQ(d.A->scales[16].index_mark, 18);
    EXPECT_EQ(d.A->objects[2].scale_index, 0);  // a diagram's word is not a scale index
    const auto scales = lines_starting(file_text(dir.path("s.ndat")), "j:");
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_EQ(scales[0].substr(32, 8), "00000012");

    // Runs of unused scales go, presets and non-instruments are left alone.
    Docs e;
    AppData& A = *e.A;
    A.last_scale_index = 21;
    // The rotation is used as a tag: it holds the old slot number, so after the compaction it
    // tells which scale was moved where.
    for (int s = 16; s <= 21; ++s) A.scales[s].rotation = s;
    A.object_count = 4;
    A.objects[1].kind = 2;
    A.objects[1].scale_index = 21;
    A.objects[2].kind = 4;
    A.objects[2].scale_index = 18;
    A.objects[3].kind = 1;
    A.objects[3].scale_index = 3;  // a preset
    A.objects[4].kind = 8;
    A.objects[4].scale_index = 19;  // a diagram: this is its display word, not a scale
    // Instruments use slots 21 and 18, so 16, 17, 19 and 20 are dropped. The rest move down in
    // their order: 18 becomes 16 and 21 becomes 17, which is then the last index.
    normalize_for_store(A, *e.C);
    EXPECT_EQ(A.last_scale_index, 17);
    EXPECT_EQ(A.scales[16].rotation, 18);
    EXPECT_EQ(A.scales[17].rotation, 21);
    EXPECT_EQ(A.objects[1].scale_index, 17);
    EXPECT_EQ(A.objects[2].scale_index, 16);
    EXPECT_EQ(A.objects[3].scale_index, 3);
    EXPECT_EQ(A.objects[4].scale_index, 19);
    // Compaction may move only slots from 16 upwards; the byte comparison shows that preset 3
    // still equals the shared table.
    EXPECT_EQ(std::memcmp(&A.scales[3], &ScalePresets[3], sizeof(ScaleDefinition)), 0);

    // No instrument at all: every user scale goes.
    A.object_count = 0;
    normalize_for_store(A, *e.C);
    // 15 is the index of the last preset, so this value means that there are no user scales.
    EXPECT_EQ(A.last_scale_index, 15);
}

// Kind and scale slot as the painters read them: the low byte of the kind word, the low ten bits of
// the scale index. Higher bits are kept as they were.
TEST(TextDataTest, ScalesKeptByTheKindAndSlotThePainterReads) {
    Docs d;
    AppData& A = *d.A;
    A.last_scale_index = 20;
    for (int s = 16; s <= 20; ++s) A.scales[s].rotation = s;
    A.object_count = 5;
    // 259 is 256 + 3, so the low byte gives kind 3 and the object keeps scale 17 alive.
    A.objects[1].kind = 259;  // an instrument horizontal
    A.objects[1].scale_index = 17;
    A.objects[2].kind = 0x7FFFFF01;  // an instrument round 1
    // The low ten bits of 0x400 + 20 are 20, so this is slot 20 with one higher bit set, which has
    // to survive the renumbering.
    A.objects[2].scale_index = 0x400 + 20;
    A.objects[3].kind = 0x107;  // a diagram: its word is not a scale index
    A.objects[3].scale_index = 19;
    A.objects[4].kind = 14 + 256;  // no kind of the list
    A.objects[4].scale_index = 18;
    A.objects[5].kind = 4;
    // The low ten bits of -1 are all set, which gives 1023. With the last scale at 20 there is
    // nothing to keep or renumber, so the value must stay -1.
    A.objects[5].scale_index = -1;  // slot 1023, beyond the last scale
    // Only slots 17 and 20 are in use. They become 16 and 17, and the slots 16, 18 and 19 go,
    // although objects 3 and 4 hold 19 and 18 in their words.
    normalize_for_store(A, *d.C);
    EXPECT_EQ(A.last_scale_index, 17);
    EXPECT_EQ(A.scales[16].rotation, 17);
    EXPECT_EQ(A.scales[17].rotation, 20);
    EXPECT_EQ(A.objects[1].scale_index, 16);
    // Only the slot part changes, from 20 to 17; the bit 0x400 is carried over.
    EXPECT_EQ(A.objects[2].scale_index, 0x400 + 17);
    EXPECT_EQ(A.objects[3].scale_index, 19);
    EXPECT_EQ(A.objects[4].scale_index, 18);
    EXPECT_EQ(A.objects[5].scale_index, -1);
    EXPECT_EQ(A.objects[1].kind, 259) << "the kind word is stored as it was";
}

TEST(TextDataTest, ReadingFixtures) {
    Docs d;
    AppData& A = *d.A;

    // Header only: the size of the header, everything else empty.
    A.window_count = 3;
    A.current_key = 4;
    // The stale window count and current key set above must be gone afterwards; read_fixture
    // clears the document before it reads.
    TextFileResult r = read_fixture("header_only.ndat", A);
    ASSERT_TRUE(r.ok()) << r.reason;
    EXPECT_EQ(A.application_width, 1024);
    EXPECT_EQ(A.application_height, 768);
    EXPECT_EQ(A.version_major, 17);
    EXPECT_EQ(A.version_minor, 1);
    // Record counts are not negative, so a sum of 0 means that each of the six tables is empty.
    EXPECT_EQ(A.window_count + A.key_count + A.object_count + A.action_count + A.command_count + A.setup_count, 0);
    EXPECT_EQ(A.last_scale_index, 15);
    EXPECT_EQ(A.current_key, 0);

    // A last line without a line end is read all the same.
    r = read_fixture("no_final_eol.ndat", A);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(A.command_count, 2);
    // An empty field before the text does not make the text move into its place.
    EXPECT_EQ(field_text(A.commands[2].file), "");
    EXPECT_EQ(field_text(A.commands[2].text), "ohne Zeilenende");
    EXPECT_EQ(A.commands[2].code_word, 0x21000004u);

    // LF, CR and CR LF; empty, unknown, short and damaged lines.
    r = read_fixture("mixed.ndat", A);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.notes().empty());
    EXPECT_EQ(A.application_width, 320);
    EXPECT_EQ(A.application_height, 240);
    EXPECT_EQ(A.cycle_time, 75);
    ASSERT_EQ(A.window_count, 2);
    // This line ends early. What it does not reach is 0 for numbers and empty for texts, and the
    // record still counts.
    EXPECT_EQ(field_text(A.windows[1].name), "kurz");
    EXPECT_EQ(A.windows[1].x, 0);
    EXPECT_EQ(field_text(A.windows[1].text), "");
    const WindowRecord& w = A.windows[2];
    EXPECT_EQ(trimmed(field_text(w.name)), "Komma");
    EXPECT_EQ(w.x, 10);
    // Zeros here stand between values that were read, such as x before and height after them: a
    // column that gives no number yields 0 and does not shift its neighbours.
    EXPECT_EQ(w.y, 0);
    EXPECT_EQ(w.width, 0);
    EXPECT_EQ(w.height, 100);
    EXPECT_EQ(w.fifo_number, 0);
    EXPECT_EQ(w.field_colour, 0x00FF00FFu);
    EXPECT_EQ(w.mode, 4u);
    EXPECT_EQ(w.group, 0);
    EXPECT_EQ(w.layer, 3);
    EXPECT_EQ(w.text_zoom, 7u);
    EXPECT_EQ(field_text(w.text), "bild.xpm");
    ASSERT_EQ(A.object_count, 1);
    EXPECT_EQ(A.objects[1].kind, 3);
    // The limits come out as 0, yet the object is kept with its kind and id rather than being
    // dropped.
    EXPECT_EQ(A.objects[1].minimum_value, 0.0f);
    EXPECT_EQ(A.objects[1].maximum_value, 0.0f);
    EXPECT_EQ(A.objects[1].object_id, 7);
    EXPECT_EQ(A.key_count + A.action_count + A.command_count, 0);

    // A missing file reads no lines: counts 0, and the caller learns why.
    A.window_count = 5;
    r = read_fixture("no_such_file.ndat", A);
    EXPECT_EQ(r.status, DataFileStatus::NotFound);
    EXPECT_EQ(A.window_count, 0);
    TextFontLines fonts;
    // The path exists but is not a readable file, so the status differs from the one for a missing
    // file and a caller can tell the two apart.
    r = read_text_data_file(wxString::FromUTF8(fixture("")), A, fonts);  // a folder
    EXPECT_EQ(r.status, DataFileStatus::NotOpened);
}

// Records are written from index 1 onwards and the count is set to the number of lines read. Old
// records above the count stay in memory, so code must go by the count, or clear the document
// first.
TEST(TextDataTest, ReaderFillsOverTheDocumentWithoutClearingIt) {
    Docs d;
    AppData& A = *d.A;
    A.window_count = 4;
    for (int i = 1; i <= 4; ++i) set_name(A.windows[i].name, "old" + std::to_string(i));
    TextFontLines fonts;
    read_text_data("h: zov_kit 17 01 0640 0480 x\r\nw:new1\r\nw:new2\r\n", A, fonts);
    EXPECT_EQ(A.window_count, 2);
    EXPECT_EQ(field_text(A.windows[2].name), "new2");
    EXPECT_EQ(field_text(A.windows[3].name), "old3");  // beyond the count, untouched
}

// The text holds more lines of four kinds than their tables can take. The surplus must be counted
// and dropped while the read as a whole still succeeds.
TEST(TextDataTest, SurplusLinesAreSkippedAndReported) {
    std::string text = "h: zov_kit 17 01 0640 0480 full.ndat\r\n";
    // The lambda appends to text through a reference, so the groups end up in the file text in the
    // order of the calls below.
    const auto repeat = [&text](const std::string& line, int n) {
        for (int i = 0; i < n; ++i) text += line + "\r\n";
    };
    WindowRecord w{};
    set_name(w.name, "w");
    w.x = 5;
    repeat(AppData::format_window_line(w), 100);
    DiagramSetupRecord s{};
    s.owner_id = 1;
    repeat(AppData::format_setup_line(s), 1001);
    ScaleDefinition sc = ScalePresets[1];
    repeat(AppData::format_scale_line(sc), 1010);
    ActionRecord a{};
    repeat(AppData::format_action_line(a), 1000);

    Docs d;
    AppData& A = *d.A;
    // What lies behind each table must stay as it is.
    A.terminals[0].active = 1234;
    A.group_frame.x = 4321;
    A.keys[0].x = 777;
    A.font_block.cycle_time = 999;
    A.actions[kActionClipboardSlot].variable1 = 55;
    TextFontLines fonts;
    const TextFileResult r = read_text_data(text, A, fonts);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(A.window_count, 99);
    EXPECT_EQ(A.setup_count, 999);
    // The slots 16 to 1023 hold 1008 user scales, so of the 1010 lines two are skipped and the
    // last index stays at 1023.
    EXPECT_EQ(A.last_scale_index, 1023);
    EXPECT_EQ(A.action_count, 999);
    EXPECT_EQ(r.skipped[static_cast<int>(TextLineKind::Window)], 1);
    EXPECT_EQ(r.skipped[static_cast<int>(TextLineKind::Setup)], 2);
    EXPECT_EQ(r.skipped[static_cast<int>(TextLineKind::Scale)], 2);
    EXPECT_EQ(r.skipped[static_cast<int>(TextLineKind::Action)], 1);
    // 1 window, 2 set-up, 2 scale and 1 action line make 6.
    EXPECT_EQ(r.skipped_lines(), 6);
    // The notes come in a fixed order of line kinds: the action lines are named before the scale
    // lines, although they stood after them in the text. Kinds without a loss are left out, and no
    // line end follows the last note.
    EXPECT_EQ(r.notes(),
              "1 window lines skipped: the table holds 99\n"
              "2 set-up record lines skipped: the table holds 999\n"
              "1 action lines skipped: the table holds 999\n"
              "2 scale lines skipped: the table holds 1008");
    // These are the marks set before the read. A surplus line stored past the end of its table
    // could overwrite one of them.
    EXPECT_EQ(A.terminals[0].active, 1234);
    EXPECT_EQ(A.group_frame.x, 4321);
    EXPECT_EQ(A.keys[0].x, 777);
    EXPECT_EQ(A.font_block.cycle_time, 999);
    EXPECT_EQ(A.actions[kActionClipboardSlot].variable1, 55);
    // The last slot is filled as well, so the limit does not cut off one line too early.
    EXPECT_EQ(A.windows[99].x, 5);
}

// A document with every table full and texts as long as their fields.
void fill_full(AppData& A) {
    A.clear();
    A.application_width = 1280;
    A.application_height = 1024;
    A.cycle_time = 50;
    A.window_count = kMaxWindows;
    for (int i = 1; i <= kMaxWindows; ++i) {
        set_name(A.windows[i].name, std::string(29, static_cast<char>('a' + i % 26)));
        A.windows[i].x = i;
        // i % 16 lands in the top hexadecimal digit, up to 0xF0000000. The unsigned arithmetic is
        // needed, as such a value does not fit a signed 32-bit number.
        A.windows[i].mode = 0x10000000u * static_cast<std::uint32_t>(i % 16);
        set_field_text(A.windows[i].text, std::string(199, 'w'));
    }
    A.key_count = kMaxKeys;
    for (int i = 1; i <= kMaxKeys; ++i) {
        KeyRecord& k = A.keys[i];
        set_name(k.name, "key " + std::to_string(i) + std::string(20, '.'));
        // The code equals the table position, which is what the store would assign, so it changes
        // nothing here and the references of actions and commands stay valid.
        k.key_code = static_cast<std::uint32_t>(i);
        k.x = -i;
        k.text_zoom = static_cast<std::uint32_t>(i % 1000);
        // Gives bytes from 0xA0 to 0xF9, so a full-length text also travels as 8-bit characters.
        set_field_text(k.text, std::string(199, static_cast<char>(0xA0 + i % 90)));
        set_field_text(k.alternate_text, std::string(199, 'z'));
    }
    A.object_count = kMaxObjects;
    for (int i = 1; i <= kMaxObjects; ++i) {
        ObjectRecord& o = A.objects[i];
        o.kind = 1 + i % 13;
        // This is the id the store assigns with a full key table: the first object gets kMaxKeys +
        // 2.
        o.object_id = kMaxKeys + 1 + i;
        // Quarters and halves are exact in binary floating point, so no rounding of the input
        // blurs the comparison of the lines.
        o.minimum_value = -static_cast<float>(i) - 0.25f;
        o.maximum_value = static_cast<float>(i * 100) + 0.5f;
        // The kind is 1 + i % 13, so i % 13 <= 3 selects kinds 1 to 4, the instruments, and gives
        // them a user scale each. For the other kinds the word is not a scale index, and 16 is
        // merely some value.
        o.scale_index = 16 + (i % 13 <= 3 ? i : 0);
        set_field_text(o.number_format, "%15.3f");
        set_field_text(o.picture_file, std::string(199, 'p'));
    }
    A.setup_count = kMaxSetupIndex;
    for (int s = 1; s <= kMaxSetupIndex; ++s) {
        // s % kMaxObjects runs from 0 to kMaxObjects - 1, so the owner is always the id of an
        // existing object, and no set-up record is left out of the file.
        A.setups[s].owner_id = kMaxKeys + 1 + 1 + s % kMaxObjects;
        for (int v = 0; v < kSetupValueCount; ++v) A.setups[s].values[v] = s * v - 1000;
    }
    A.action_count = kMaxActions;
    for (int i = 1; i <= kMaxActions; ++i) A.actions[i].key_code = static_cast<std::uint32_t>(i);
    A.command_count = kMaxCommands;
    for (int i = 1; i <= kMaxCommands; ++i) {
        A.commands[i].key_code = static_cast<std::uint32_t>(i);
        set_field_text(A.commands[i].file, std::string(199, 'f'));
        set_field_text(A.commands[i].text, std::string(79, 't'));
    }
    A.last_scale_index = kMaxScaleIndex;
    for (int s = 16; s <= kMaxScaleIndex; ++s) {
        // The presets serve in turn as contents, and the rotation set next marks the slot, so
        // scales made from the same preset can still be told apart.
        A.scales[s] = ScalePresets[s % 16];
        A.scales[s].rotation = s;
    }
}

TEST(TextDataTest, FullTablesRoundTripThroughAFile) {
    TempDir dir;
    Docs d;
    fill_full(*d.A);
    TextFontLines fonts;
    fonts.application = "Sans 10";
    // The byte 0xE4 checks that font descriptions, like the record texts, pass through the file
    // unconverted.
    fonts.alternate = "Sans Bold \xE4 12";
    const TextFileResult w = write_text_data_file(dir.wx("full.ndat"), *d.A, *d.C, fonts);
    ASSERT_TRUE(w.ok()) << w.reason;
    EXPECT_TRUE(w.clamped.empty());
    ASSERT_GT(file_text(dir.path("full.ndat")).size(), 2u << 20);  // more than one read chunk

    Docs r;
    TextFontLines back;
    const TextFileResult rr = read_text_data_file(dir.wx("full.ndat"), *r.A, back);
    ASSERT_TRUE(rr.ok()) << rr.reason;
    EXPECT_EQ(rr.skipped_lines(), 0);
    EXPECT_EQ(r.A->window_count, kMaxWindows);
    EXPECT_EQ(r.A->key_count, kMaxKeys);
    EXPECT_EQ(r.A->object_count, kMaxObjects);
    EXPECT_EQ(r.A->action_count, kMaxActions);
    EXPECT_EQ(r.A->command_count, kMaxCommands);
    EXPECT_EQ(r.A->application_width, 1280);
    EXPECT_EQ(r.A->cycle_time, 50);
    EXPECT_EQ(back.application, "Sans 10");
    EXPECT_EQ(back.alternate, "Sans Bold \xE4 12");
    EXPECT_EQ(back.terminal, "");
    // Every field a line carries came back: the two documents give the same lines.
    EXPECT_TRUE(text_record_lines(*r.A, "\n") == text_record_lines(*d.A, "\n"));
    EXPECT_EQ(field_text(r.A->keys[17].text), field_text(d.A->keys[17].text));
    // The comparison is with d.A after the store, not with what fill_full made: the store has
    // already dropped the scales that no instrument uses.
    EXPECT_EQ(r.A->setup_count, d.A->setup_count);
    EXPECT_EQ(r.A->last_scale_index, d.A->last_scale_index);
}

TEST(TextDataTest, EightBitTextsKeepTheirBytes) {
    TempDir dir;
    Docs d;
    std::string all_high;
    // The counter is an int because a char could not pass 0xFF to end the loop. The result is 96
    // bytes, of which 50 go into the text and 46 into the alternate text.
    for (int c = 0xA0; c <= 0xFF; ++c) all_high += static_cast<char>(c);
    d.A->key_count = 1;
    // The literal is split after \xDC because b and e are hexadecimal digits and would otherwise
    // be taken into the escape.
    set_name(d.A->keys[1].name, "\xC4nderung \xDC" "ber");
    set_field_text(d.A->keys[1].text, all_high.substr(0, 50));
    set_field_text(d.A->keys[1].alternate_text, all_high.substr(50));
    d.A->command_count = 1;
    set_field_text(d.A->commands[1].text, "\x80\x81\x9F");  // C1 bytes too
    ASSERT_TRUE(write_text_data_file(dir.wx("l.ndat"), *d.A, *d.C, {}).ok());
    const std::string text = file_text(dir.path("l.ndat"));
    // The key's two texts are joined by "|" in the line. A conversion to UTF-8 would turn each of
    // these bytes into two, and the search would fail.
    EXPECT_NE(text.find(all_high.substr(0, 50) + "|" + all_high.substr(50)), std::string::npos);  // raw bytes

    Docs r;
    TextFontLines fonts;
    ASSERT_TRUE(read_text_data_file(dir.wx("l.ndat"), *r.A, fonts).ok());
    EXPECT_EQ(trimmed(field_text(r.A->keys[1].name)), "\xC4nderung \xDC" "ber");
    EXPECT_EQ(field_text(r.A->keys[1].text), all_high.substr(0, 50));
    EXPECT_EQ(field_text(r.A->keys[1].alternate_text), all_high.substr(50));
    EXPECT_EQ(field_text(r.A->commands[1].text), "\x80\x81\x9F");
}

TEST(TextDataTest, HeaderAndLineEnds) {
    Docs d;
    d.A->application_width = 1024;
    d.A->application_height = 768;
    d.A->cycle_time = 200;
    TextFontLines fonts;
    fonts.application = "Sans 10";
    fonts.terminal = "Monospace 9";
    const std::string text = text_data(*d.A, "/data/app.ndat", fonts);
    // The header pads the version parts to two digits and the sizes to four. A font without a
    // description still gets its line, with nothing after the blank.
    EXPECT_EQ(text, "h: zov_kit 00 00 1024 0768 /data/app.ndat\r\n"
                    "s:af! Sans 10\r\n"
                    "s:bf! \r\n"
                    "s:tf! Monospace 9\r\n"
                    "s:rt! 200\r\n");

    // A line end in the path would start a record line of its own.
    const std::string evil = text_data(*d.A, "/tmp/a\nw:injected\r.ndat", fonts);
    // CR and LF are each replaced by "_", so the path keeps its length and the header remains one
    // line.
    EXPECT_EQ(lines_of(evil)[0], "h: zov_kit 00 00 1024 0768 /tmp/a_w:injected_.ndat");
    Docs r;
    TextFontLines back;
    read_text_data(evil, *r.A, back);
    EXPECT_EQ(r.A->window_count, 0);
}

// Values too wide for a column are cut to the largest that fits instead of widening the line,
// since the reader finds fields by their position. The write succeeds and names the affected
// records.
TEST(TextDataTest, ClampedValuesAreReportedAndKeepTheColumns) {
    TempDir dir;
    Docs d;
    AppData& A = *d.A;
    A.application_width = 20000;
    A.key_count = 2;
    A.keys[2].x = 5000000;
    A.keys[2].mode = 0xABCD;
    A.object_count = 1;
    A.objects[1].maximum_value = 1e9f;
    const TextFileResult w = write_text_data_file(dir.wx("c.ndat"), A, *d.C, {});
    ASSERT_TRUE(w.ok());
    // The header has no record number, so it is listed with 0. Key 1 is absent because its values
    // fit.
    const std::vector<ClampedLine> expected = {{TextLineKind::Header, 0}, {TextLineKind::Key, 2},
                                               {TextLineKind::Object, 1}};
    EXPECT_EQ(w.clamped, expected);
    EXPECT_EQ(w.notes(),
              "header: a value too wide for its column was clamped\n"
              "key 2: a value too wide for its column was clamped\n"
              "object 1: a value too wide for its column was clamped");

    Docs r;
    TextFontLines fonts;
    ASSERT_TRUE(read_text_data_file(dir.wx("c.ndat"), *r.A, fonts).ok());
    EXPECT_EQ(r.A->application_width, 9999);
    EXPECT_EQ(r.A->keys[2].x, 999999);
    // The mode comes back intact although x in the same line was clamped, so the columns behind x
    // have not shifted.
    EXPECT_EQ(r.A->keys[2].mode, 0xABCDu);
    EXPECT_EQ(r.A->keys[2].key_code, 2u);
    EXPECT_FLOAT_EQ(r.A->objects[1].maximum_value, 99999.99f);
}

TEST(TextDataTest, WriteFailuresAreReported) {
    TempDir dir;
    Docs d;
    d.A->key_count = 1;
    d.A->keys[1].key_code = 77;
    // The writer does not create the missing folders; the store fails with a reason for the user.
    TextFileResult w = write_text_data_file(dir.wx("missing/folder/x.ndat"), *d.A, *d.C, {});
    EXPECT_EQ(w.status, DataFileStatus::WriteFailed);
    EXPECT_FALSE(w.reason.empty());
    EXPECT_EQ(d.A->keys[1].key_code, 77u);  // nothing was stored, so nothing was renumbered

    // The device does not exist on every platform, so this part runs only where it does.
    if (std::filesystem::exists("/dev/full")) {
        // A device is never replaced by a file.
        w = write_text_data_file("/dev/full", *d.A, *d.C, {});
        EXPECT_EQ(w.status, DataFileStatus::WriteFailed);
        EXPECT_EQ(w.reason, "is not a regular file");
    }
}

// Descriptions made of fields with semicolons count as foreign, even when nothing in them can be
// read; then the size is 0 and the caller has to choose one. Descriptions without semicolons, the
// empty one included, are left to the toolkit.
TEST(TextDataTest, FontDescriptionsOfOtherPlatformsGiveTheirPointSize) {
    struct Case {
        const char* description;
        bool foreign;
        int point_size;
    };
    // A negative height is in pixels and is converted by 72/96: 21 gives 15.75, so 16, and 13
    // gives 9.75, so 10. A point size given ahead of it wins, and 10.5 is rounded up to 11. A size
    // as large as 99999 is not accepted.
    const Case cases[] = {
        {"Sans 10", false, 0},
        {"DejaVu Sans Bold 12", false, 0},
        {"", false, 0},
        {"0;-21;0;0;0;400;0;0;0;0;3;2;1;34;Arial", true, 16},      // a character height of 21 pixels
        {"0;-13;0;0;0;700;0;0;0;0;3;2;1;34;Tahoma", true, 10},
        {"1;14;-19;0;0;0;700;0;0;0;0;3;2;1;34;Segoe UI", true, 14},  // the point size comes first
        {"1;10.5;-14;0;0;0;400;0;0;0;0;3;2;1;34;Arial", true, 11},
        {"0;12;70;90;90;0;Arial;-1", true, 12},
        {"1;9;74;90;90;0;0;Menlo;33", true, 9},
        {"0;0;0;0;0;400;0;0;0;0;3;2;1;34;Arial", true, 0},         // no size to read
        {"x;y;z", true, 0},
        {"1;99999;70", true, 0},
        {";", true, 0},
    };
    for (const Case& c : cases) {
        const auto f = foreign_font_description(c.description);
        EXPECT_EQ(f.has_value(), c.foreign) << c.description;
        // For a description that is not foreign there is no size to compare; the 0 in those rows
        // is not checked.
        if (f) {
            EXPECT_EQ(f->point_size, c.point_size) << c.description;
        }
    }
}

}  // namespace
}  // namespace zov
