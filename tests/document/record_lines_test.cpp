// Record lines: every column where the file layout puts it, the round trip, clamping, damaged columns,
// and numbers that do not follow the locale.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/AppData.h"
#include "document/Text.h"

namespace zov {
namespace {

// One expected piece of a line: the zero-based offset where it starts and the exact characters,
// filling zeros included.
struct Column {
    std::size_t at;
    std::string text;
};

// Each expected piece at its column, and one blank (or the end of the fixed part) after it.
void expect_columns(const std::string& line, const std::vector<Column>& columns) {
    for (const Column& c : columns) {
        // The assertion ends only this helper, not the calling test, and keeps substr from being
        // called with an offset past the end, which would throw.
        ASSERT_LE(c.at + c.text.size(), line.size()) << "column " << c.at << " of\n" << line;
        EXPECT_EQ(line.substr(c.at, c.text.size()), c.text) << "column " << c.at << " of\n" << line;
        // The blank behind a column catches a value that has grown past its width. The last piece
        // of a line may end with the line, so there is nothing to check behind it.
        if (c.at + c.text.size() < line.size()) {
            EXPECT_EQ(line[c.at + c.text.size()], ' ') << "after column " << c.at;
        }
    }
}

// The name must have at most 29 characters. The subtraction is unsigned, so a longer one would ask
// for a huge string and throw.
std::string padded_name(const std::string& name) { return name + std::string(29 - name.size(), ' '); }

// The braces zero the fields that are not set here, such as the text colour and the group. The
// round trip tests start from this record as well.
WindowRecord golden_window() {
    WindowRecord w{};
    set_name(w.name, "WIN_new");
    w.x = 10;
    w.y = 20;
    w.width = 200;
    w.height = 100;
    w.field_colour = 0x958356;
    w.mode = 4;
    w.text_zoom = 7;
    return w;
}

TEST(RecordLinesTest, GoldenWindowLine) {
    const std::string line = AppData::format_window_line(golden_window());
    // The name is filled with 22 blanks to 29 characters. Positions and sizes are decimal, while
    // colours and the mode are hexadecimal. The zoom word is decimal too, and the blank after it
    // stays although no text follows.
    EXPECT_EQ(line, "w:WIN_new" + std::string(22, ' ') +
                        " 000010 000020 000200 000100 00000000 00958356 00000000 00000004 0000 0000 0007 ");
    // The prefix, name and blank take 32 characters, four columns of 6 take 28 with their blanks,
    // four of 8 take 36 and three of 4 take 15, 111 in all. That is also the offset where a
    // window's text starts.
    EXPECT_EQ(line.size(), 111u);
}

// Within each record the values set here differ from one another, so two exchanged columns cannot
// go unnoticed. Negative ones show that the sign uses up a place of the column: -2 in six
// characters is "-00002".
TEST(RecordLinesTest, EveryKindPutsEveryFieldInItsColumn) {
    WindowRecord w{};
    set_name(w.name, "win");
    w.x = 1, w.y = -2, w.width = 3, w.height = 4, w.fifo_number = 5;
    w.field_colour = 0xA1, w.text_colour = 0xB2, w.mode = 0xC3, w.group = 6, w.layer = 7, w.text_zoom = 8;
    set_field_text(w.text, "back.xpm");
    expect_columns(AppData::format_window_line(w),
                   {{0, "w:" + padded_name("win")}, {32, "000001"}, {39, "-00002"}, {46, "000003"}, {53, "000004"},
                    {60, "00000005"}, {69, "000000a1"}, {78, "000000b2"}, {87, "000000c3"}, {96, "0006"},
                    {101, "0007"}, {106, "0008"}, {111, "back.xpm"}});

    KeyRecord k{};
    set_name(k.name, "key");
    // The top four bits of the key code are set to show that they are left out of the line:
    // 0xF0012345 is written as 00012345.
    k.x = 11, k.y = 12, k.width = 13, k.height = 14, k.key_code = 0xF0012345;
    k.field_colour = 0x1, k.alternate_field_colour = 0x2, k.text_colour = 0x3, k.alternate_text_colour = 0x4;
    // The zoom word holds a flag above its value here. It is written as one decimal number, so
    // 0x207 appears as 0519.
    k.mode = 0x5, k.alternate_mode = 0x6, k.group = 15, k.layer = 16, k.text_zoom = 0x207;
    set_field_text(k.text, "on");
    set_field_text(k.alternate_text, "off");
    expect_columns(AppData::format_key_line(k),
                   {{0, "k:" + padded_name("key")}, {32, "000011"}, {39, "000012"}, {46, "000013"}, {53, "000014"},
                    {60, "00012345"}, {69, "00000001"}, {78, "00000002"}, {87, "00000003"}, {96, "00000004"},
                    {105, "00000005"}, {114, "00000006"}, {123, "0015"}, {128, "0016"}, {133, "0519"},
                    {138, "on|off"}});

    ObjectRecord o{};
    set_name(o.name, "obj");
    o.x = 21, o.y = 22, o.width = 23, o.height = 24, o.kind = 7;
    // Both values are exact in binary, so rounding plays no part in this test. With two decimals
    // in eight characters, a positive number has five places before the point and a negative one
    // has four.
    o.minimum_value = -1.5f, o.maximum_value = 250.25f;
    o.angle = 25, o.steps = 26, o.scale_index = 27, o.scale_form = 28, o.interval = 29, o.data_index = 30;
    o.fill_colour = 0xD1, o.text_colour = 0xD2, o.mode = 0xD3, o.object_id = 0xD4;
    o.group = 31, o.layer = 32, o.text_zoom = 33;
    set_field_text(o.number_format, "%5.1f");
    set_field_text(o.picture_file, "dial.xpm");
    expect_columns(AppData::format_object_line(o),
                   {{0, "o:" + padded_name("obj")}, {32, "000021"}, {39, "000022"}, {46, "000023"}, {53, "000024"},
                    {60, "000007"}, {67, "-0001.50"}, {76, "00250.25"}, {85, "000025"}, {92, "000026"},
                    {99, "000027"}, {106, "000028"}, {113, "000029"}, {120, "000030"}, {127, "000000d1"},
                    {136, "000000d2"}, {145, "000000d3"}, {154, "000000d4"}, {163, "0031"}, {168, "0032"},
                    {173, "0033"}, {178, "%5.1f|dial.xpm"}});

    CommandRecord c{};
    set_name(c.name, "cmd");
    // The spare word gets a value other than zero so that it would show if it were written. The
    // total length checked below rules out an extra column.
    c.key_code = 0x41, c.code_word = 0x02100007, c.spare = 99, c.p1 = 1, c.p2 = 0xFFFFFFFF, c.p3 = 0x3FC00000, c.p4 = 4;
    set_field_text(c.file, "prog");
    set_field_text(c.text, "-v");
    const std::string cl = AppData::format_command_line(c);
    expect_columns(cl, {{0, "c:" + padded_name("cmd")}, {32, "00000041"}, {41, "02100007"}, {50, "00000001"},
                        {59, "ffffffff"}, {68, "3fc00000"}, {77, "00000004"}, {86, "prog|-v"}});
    EXPECT_EQ(cl.size(), 93u);  // the spare word is not written

    ActionRecord a{};
    set_name(a.name, "act");
    a.variable1 = 41, a.value1 = -42, a.variable2 = 43, a.value2 = 44, a.variable3 = 45, a.rotation_x = -46;
    // The rotation is written in hexadecimal, unlike the other rotation fields of this record:
    // 1024 appears as 00000400.
    a.rotation_y = 47, a.key_code = 0x48, a.action1 = 0x4000, a.action2 = 2, a.rotation = 1024;
    const std::string al = AppData::format_action_line(a);
    expect_columns(al, {{0, "a:" + padded_name("act")}, {32, "000041"}, {39, "-00042"}, {46, "000043"},
                        {53, "000044"}, {60, "000045"}, {67, "-00046"}, {74, "000047"}, {81, "00000048"},
                        {90, "00004000"}, {99, "00000002"}, {108, "00000400"}});
    // The last column starts at 108 and has 8 characters and a blank. An action has no text after
    // its columns, yet the blank is still written.
    EXPECT_EQ(al.size(), 117u);
    EXPECT_EQ(al.back(), ' ');

    DiagramSetupRecord s{};
    set_name(s.name, "setup");
    s.owner_id = 0x1F, s.data_index = 123;
    for (int v = 0; v < kSetupValueCount; ++v) s.values[v] = 0x100 + v;
    const std::string sl = AppData::format_setup_line(s);
    std::vector<Column> setup_columns = {{0, "i:" + padded_name("setup")}, {32, "0000001f"}, {41, "0123"}};
    for (int v = 0; v < kSetupValueCount; ++v) {
        // Eight digits and the closing NUL.
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", 0x100 + v);
        // Each value takes nine characters with its blank, so they start at 46, 55, 64 and so on.
        setup_columns.push_back({46 + 9 * static_cast<std::size_t>(v), hex});
    }
    expect_columns(sl, setup_columns);
    // The twentieth value starts at 46 + 9 * 19 = 217 and ends the line without a blank, unlike
    // the last column of an action line.
    EXPECT_EQ(sl.size(), 46u + 9 * 19 + 8);

    // The floats come from the first preset, and only the whole-number fields are replaced. The
    // index mark is written in hexadecimal, so 17 appears as 00000011.
    ScaleDefinition sc = ScalePresets[0];
    sc.index_mark = 17, sc.flags = 0x7F, sc.rotation = -90, sc.radius_adjust = 1, sc.horizontal_adjust = 2;
    sc.vertical_adjust = 3;
    const std::string jl = AppData::format_scale_line(sc);
    expect_columns(jl, {{0, "j:" + padded_name("scale definition")}, {32, "00000011"}, {41, "0000007f"},
                        {50, "-0000.05"}, {59, "00000.65"}, {68, "00000.03"}, {77, "00000.65"}, {86, "00000.80"},
                        {95, "00000.01"}, {104, "00000.70"}, {113, "00000.80"}, {122, "00000.00"}, {131, "00000.85"},
                        {140, "00001.00"}, {149, "00000.00"}, {158, "00000.00"}, {167, "-00090"}, {174, "000001"},
                        {181, "000002"}, {188, "000003"}});
    // The last column starts at 188 and has six characters, so this line has no closing blank
    // either.
    EXPECT_EQ(jl.size(), 194u);
}

TEST(RecordLinesTest, RoundTripKeepsEveryFieldButTheDocumentedOnes) {
    // Names of 29 characters and floats with two decimals come back exactly.
    const std::string name29 = "abcdefghijklmnopqrstuvwxyz012";

    KeyRecord k{};
    set_name(k.name, name29);
    // These are the limits of a six-character column: 999999 upwards but only -99999 downwards,
    // because the sign needs a place. The group and the layer below use the limits of four
    // characters, -999 and 9999.
    k.x = -5, k.y = 999999, k.width = -99999, k.height = 0, k.key_code = 0xB0001234;
    k.field_colour = 0xFFFFFFFF, k.alternate_field_colour = 1, k.text_colour = 2, k.alternate_text_colour = 3;
    k.mode = 0x80000001, k.alternate_mode = 4, k.group = -999, k.layer = 9999, k.text_zoom = 0x407;
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, so
    // the C would become part of the number. Bytes above 0x7F have to come back unchanged.
    set_field_text(k.text, "Temp \xB0" "C");
    set_field_text(k.alternate_text, "\xE4\xF6\xFC\xFF");
    KeyRecord k2{};
    AppData::parse_key_line(k2, AppData::format_key_line(k));
    KeyRecord expected = k;
    expected.key_code = 0x00001234;  // bits 28..31 are run state, not written
    // Comparing all bytes covers every field at once, so a field that the parser forgets makes the
    // test fail without being named here.
    EXPECT_EQ(std::memcmp(&k2, &expected, sizeof k2), 0);

    ObjectRecord o{};
    set_name(o.name, name29);
    // The floats are the widest that fit their columns on each side. The object id of -1 goes
    // through its hexadecimal column as ffffffff and has to come back as -1.
    o.kind = 1, o.minimum_value = -9999.99f, o.maximum_value = 99999.99f, o.scale_index = 16, o.object_id = -1;
    set_field_text(o.number_format, "%6.2f");
    set_field_text(o.picture_file, "p.xpm");
    ObjectRecord o2{};
    o2.own_index = 3, o2.sample_counter = 4, o2.sweep_position = 5.5f, o2.previous_value = 6;  // run state stays
    AppData::parse_object_line(o2, AppData::format_object_line(o));
    // The fields are compared one by one because o2 deliberately differs from o in its run state.
    EXPECT_FLOAT_EQ(o2.minimum_value, -9999.99f);
    EXPECT_FLOAT_EQ(o2.maximum_value, 99999.99f);
    EXPECT_EQ(o2.object_id, -1);
    EXPECT_EQ(o2.own_index, 3);
    EXPECT_EQ(o2.sample_counter, 4);
    EXPECT_EQ(o2.sweep_position, 5.5f);
    EXPECT_EQ(o2.previous_value, 6);
    EXPECT_EQ(field_text(o2.name), name29);
    EXPECT_EQ(field_text(o2.number_format), "%6.2f");
    EXPECT_EQ(field_text(o2.picture_file), "p.xpm");

    CommandRecord c{};
    set_name(c.name, name29);
    // A command keeps all 32 bits of its key code, whereas a key loses the top four. 0xFFFFFFF6
    // also needs a reader that accepts the full unsigned range.
    c.key_code = 0xFFFFFFF6, c.code_word = 0x40000000, c.p1 = 1, c.p2 = 2, c.p3 = 3, c.p4 = 4;
    set_field_text(c.file, std::string(199, 'f'));
    set_field_text(c.text, std::string(79, 't'));
    CommandRecord c2{};
    // The spare word is not on the line, so the parser must leave the value it finds in the
    // record.
    c2.spare = 77;
    AppData::parse_command_line(c2, AppData::format_command_line(c));
    CommandRecord expected_c = c;
    expected_c.spare = 77;
    EXPECT_EQ(std::memcmp(&c2, &expected_c, sizeof c2), 0);

    ActionRecord a{};
    set_name(a.name, name29);
    a.variable1 = 999, a.value1 = -99999, a.key_code = 0xFFFFFFF6, a.action1 = 0xFFFFFFF6, a.rotation = 1024;
    ActionRecord a2{};
    AppData::parse_action_line(a2, AppData::format_action_line(a));
    EXPECT_EQ(std::memcmp(&a2, &a, sizeof a), 0);

    DiagramSetupRecord s{};
    set_name(s.name, name29);
    s.owner_id = static_cast<std::int32_t>(0xFFFFFFF6), s.data_index = -999;
    // Negative values go through hexadecimal columns as two's complement: the last one, -190, is
    // written as ffffff42.
    for (int v = 0; v < kSetupValueCount; ++v) s.values[v] = -10 * v;
    DiagramSetupRecord s2{};
    AppData::parse_setup_line(s2, AppData::format_setup_line(s));
    EXPECT_EQ(std::memcmp(&s2, &s, sizeof s), 0);
    EXPECT_EQ(static_cast<std::uint32_t>(s2.owner_id), 0xFFFFFFF6u);

    ScaleDefinition j{};
    // -0.25 and 12.5 are exact both in binary and with two decimals, so a comparison of raw bytes
    // is possible despite the floats.
    j.pointer_start = -0.25f, j.pivot_radius = 12.5f, j.rotation = -99999, j.vertical_adjust = 999999;
    j.flags = 0xFFFFFFF6, j.index_mark = static_cast<std::int32_t>(0xFFFFFFF6);
    ScaleDefinition j2{};
    AppData::parse_scale_line(j2, AppData::format_scale_line(j));
    EXPECT_EQ(std::memcmp(&j2, &j, sizeof j), 0);

    WindowRecord w = golden_window();
    set_name(w.name, name29);
    // A window has only one text, so "|" does not separate anything here and has to survive.
    set_field_text(w.text, "a|b stays one text");
    WindowRecord w2{};
    AppData::parse_window_line(w2, AppData::format_window_line(w));
    EXPECT_EQ(std::memcmp(&w2, &w, sizeof w), 0);
}

TEST(RecordLinesTest, DocumentedLossesOfTheRoundTrip) {
    // A negative position in its six-character column.
    WindowRecord w = golden_window();
    w.x = -5;
    const std::string wl = AppData::format_window_line(w);
    // Six characters are enough for the sign and five digits, so this small negative position
    // itself comes back unchanged.
    EXPECT_EQ(wl.substr(32, 6), "-00005");
    WindowRecord w2{};
    AppData::parse_window_line(w2, wl);
    EXPECT_EQ(w2.x, -5);
    // A short name comes back with its filling blanks, 29 characters in all.
    EXPECT_EQ(field_text(w2.name), padded_name("WIN_new"));

    // Leading blanks of names and texts are lost.
    set_name(w.name, "  lead");
    set_field_text(w.text, "   text");
    AppData::parse_window_line(w2, AppData::format_window_line(w));
    // The name was filled to 29 characters before the two leading blanks were dropped, so 27
    // remain: four letters and 23 blanks.
    EXPECT_EQ(field_text(w2.name), "lead" + std::string(23, ' '));
    EXPECT_EQ(field_text(w2.text), "text");

    // A first text holding "|" hands its tail to the second.
    KeyRecord k{};
    set_field_text(k.text, "A|B");
    set_field_text(k.alternate_text, "C");
    const std::string kl = AppData::format_key_line(k);
    EXPECT_EQ(kl.substr(138), "A|B|C");
    KeyRecord k2{};
    AppData::parse_key_line(k2, kl);
    // The line is split at the first "|" only, and whatever comes after it belongs to the second
    // text, further bars included.
    EXPECT_EQ(field_text(k2.text), "A");
    EXPECT_EQ(field_text(k2.alternate_text), "B|C");

    // Two decimals: 0.006 comes back as 0.01, 0.005 (a little below as a float) as 0.00.
    struct FloatCase {
        float in;
        const char* column;
        float out;
    };
    // 0.125 is an exact tie and goes to the even digit, 0.12. 2.675 lies a little below the tie as
    // a float and gives 2.67. A tiny negative number keeps its sign in the column although its
    // digits are all zero.
    for (const FloatCase& fc : {FloatCase{0.006f, "00000.01", 0.01f}, FloatCase{0.005f, "00000.00", 0.0f},
                                FloatCase{0.125f, "00000.12", 0.12f}, FloatCase{-0.001f, "-0000.00", -0.0f},
                                FloatCase{2.675f, "00002.67", 2.67f}}) {
        ObjectRecord o{};
        o.maximum_value = fc.in;
        const std::string ol = AppData::format_object_line(o);
        EXPECT_EQ(ol.substr(76, 8), fc.column) << fc.in;
        ObjectRecord o2{};
        AppData::parse_object_line(o2, ol);
        // The comparison is exact, so the parser has to return the float nearest to the written
        // decimals. It does not tell -0.0 from 0.0, because the two compare equal.
        EXPECT_EQ(o2.maximum_value, fc.out) << fc.in;
    }

    // Whatever the scale record holds, its line is named "scale definition".
    ScaleDefinition sc{};
    EXPECT_EQ(AppData::format_scale_line(sc).substr(0, 32), "j:" + padded_name("scale definition") + " ");
    EXPECT_EQ(AppData::format_scale_line(ScalePresets[15]).substr(0, 32),
              "j:" + padded_name("scale definition") + " ");
}

// A value that does not fit must not widen its column, since the parser finds fields by their
// offset alone. It is replaced by the nearest limit and the caller is told through the flag.
TEST(RecordLinesTest, ValuesTooWideForTheirColumnAreClampedInPlace) {
    struct Case {
        const char* what;
        // Each row changes one field of a copy of the plain record. The lambdas capture nothing,
        // which is what lets them convert to a function pointer.
        void (*set)(ObjectRecord&);
        std::size_t at;
        const char* column;
    };
    // The float limits apply after rounding: -9999.996 is above the lower limit of -9999.99 only
    // until it rounds to -10000.00, which needs nine characters. NaN has no nearest limit and is
    // written as zero, and it sets the flag too.
    const Case cases[] = {
        {"x above", [](ObjectRecord& o) { o.x = 1000000; }, 32, "999999"},
        {"x below", [](ObjectRecord& o) { o.x = -100000; }, 32, "-99999"},
        {"x int32 min", [](ObjectRecord& o) { o.x = std::numeric_limits<std::int32_t>::min(); }, 32, "-99999"},
        {"group above", [](ObjectRecord& o) { o.group = 10000; }, 163, "9999"},
        {"layer below", [](ObjectRecord& o) { o.layer = -1000; }, 168, "-999"},
        {"zoom word above", [](ObjectRecord& o) { o.text_zoom = 0x80000007; }, 173, "9999"},
        {"float above", [](ObjectRecord& o) { o.minimum_value = 123456.0f; }, 67, "99999.99"},
        {"float rounds over", [](ObjectRecord& o) { o.minimum_value = -9999.996f; }, 67, "-9999.99"},
        {"float below", [](ObjectRecord& o) { o.minimum_value = -10000.0f; }, 67, "-9999.99"},
        {"float infinite", [](ObjectRecord& o) { o.minimum_value = std::numeric_limits<float>::infinity(); }, 67,
         "99999.99"},
        {"float NaN", [](ObjectRecord& o) { o.minimum_value = std::numeric_limits<float>::quiet_NaN(); }, 67,
         "00000.00"},
    };
    ObjectRecord plain{};
    // The interval and the picture name are markers for a shifted line. The interval stands behind
    // the position and the floats, and the picture name also stands behind the group, layer and
    // zoom columns.
    plain.interval = 77;
    set_field_text(plain.picture_file, "pic");
    bool plain_clamped = false;
    const std::string plain_line = AppData::format_object_line(plain, &plain_clamped);
    EXPECT_FALSE(plain_clamped);
    for (const Case& c : cases) {
        ObjectRecord o = plain;
        c.set(o);
        // Set to false before each call, so a true afterwards comes from this very line.
        bool clamped = false;
        const std::string line = AppData::format_object_line(o, &clamped);
        EXPECT_TRUE(clamped) << c.what;
        EXPECT_EQ(line.size(), plain_line.size()) << c.what;
        EXPECT_EQ(line.substr(c.at, std::strlen(c.column)), c.column) << c.what;
        ObjectRecord back{};
        AppData::parse_object_line(back, line);
        EXPECT_EQ(back.interval, 77) << c.what << ": a later column moved";
        EXPECT_EQ(field_text(back.picture_file), "pic") << c.what;
    }

    // A line end inside a name or a text would split the line: it becomes a blank.
    KeyRecord k{};
    set_name(k.name, "two\nlines");
    set_field_text(k.text, "a\r\nb");
    bool clamped = false;
    const std::string kl = AppData::format_key_line(k, &clamped);
    // Replacing a line end changes what is stored, so it is reported through the same flag as a
    // clamped number.
    EXPECT_TRUE(clamped);
    EXPECT_EQ(kl.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(kl.substr(2, 9), "two lines");
    // The carriage return and the line feed each become a blank, which keeps the text's length.
    // The closing bar is written although the second text is empty.
    EXPECT_EQ(kl.substr(138), "a  b|");

    // A name field without its NUL (a damaged binary file) is cut to 29 characters.
    WindowRecord w{};
    // With every byte filled there is no NUL to stop at, so the formatter has to limit its reading
    // by the size of the field.
    std::memset(w.name, 'n', sizeof w.name);
    clamped = false;
    const std::string wl = AppData::format_window_line(w, &clamped);
    EXPECT_TRUE(clamped);
    EXPECT_EQ(wl.substr(2, 30), std::string(29, 'n') + " ");
    EXPECT_EQ(wl.size(), 111u);
}

TEST(RecordLinesTest, ColumnsWithoutANumberYieldZero) {
    // Every field set, then a line that carries only part of them.
    const auto filled = [] {
        // Every field that is checked later starts with something other than zero or empty, so a
        // column the parser skips would keep its 5 and be noticed.
        ObjectRecord o{};
        o.x = o.y = o.width = o.height = o.kind = o.angle = o.steps = o.interval = o.data_index = 5;
        o.minimum_value = o.maximum_value = 5.0f;
        o.fill_colour = o.text_colour = o.mode = 5;
        o.object_id = o.group = o.layer = 5;
        o.text_zoom = 5;
        set_field_text(o.number_format, "fmt");
        set_field_text(o.picture_file, "pic");
        return o;
    };

    ObjectRecord o = filled();
    // The line ends before the first number column at 32. The name is taken as far as it goes,
    // without filling blanks, and everything behind it has to read as zero or empty.
    AppData::parse_object_line(o, "o:short");
    EXPECT_EQ(field_text(o.name), "short");
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(o.kind, 0);
    EXPECT_EQ(o.minimum_value, 0.0f);
    EXPECT_EQ(o.fill_colour, 0u);
    EXPECT_EQ(o.text_zoom, 0u);
    EXPECT_EQ(field_text(o.number_format), "");
    EXPECT_EQ(field_text(o.picture_file), "");

    struct Case {
        const char* column;
        float value;
    };
    // A float column counts only as a whole: "12.5abcd" gives 0, not 12.5. Blanks around the
    // number, a leading plus and an exponent are accepted, whereas nan and inf are not, even
    // though common library readers take them.
    for (const Case& c : {Case{"00001,50", 0.0f}, Case{"1,5     ", 0.0f}, Case{"garbage!", 0.0f}, Case{"12.5abcd", 0.0f},
                          Case{"     nan", 0.0f}, Case{"     inf", 0.0f}, Case{"  -12.75", -12.75f},
                          Case{"+0001.25", 1.25f}, Case{"1.5e2   ", 150.0f}, Case{"        ", 0.0f}}) {
        std::string line = AppData::format_object_line(filled());
        // Each replacement is exactly eight characters long, so the later columns stay where they
        // are.
        line.replace(67, 8, c.column);
        // Filled again for each case, so a zero cannot be left over from the case before.
        o = filled();
        AppData::parse_object_line(o, line);
        EXPECT_EQ(o.minimum_value, c.value) << c.column;
        // The neighbouring column still reads 5, so a bad number affects only its own field.
        EXPECT_EQ(o.maximum_value, 5.0f) << c.column;
    }

    // Decimal and hexadecimal columns stop at the first character that is not part of the number.
    std::string line = AppData::format_object_line(filled());
    // Whole numbers are treated more leniently than floats: the digits before the first foreign
    // character count, so "12ab" gives 12, while "abcdef" has no decimal digit and gives 0.
    line.replace(32, 6, "12ab  ");
    line.replace(39, 6, "abcdef");
    line.replace(46, 6, "  +042");
    // A 0x prefix is accepted in a hexadecimal column, and reading stops at the first z, which
    // leaves 0x1F.
    line.replace(127, 8, "0x1fzzzz");
    line.replace(136, 8, "ghijklmn");
    line.replace(145, 8, "  00abcd");
    o = filled();
    AppData::parse_object_line(o, line);
    EXPECT_EQ(o.x, 12);
    EXPECT_EQ(o.y, 0);
    EXPECT_EQ(o.width, 42);
    EXPECT_EQ(o.fill_colour, 0x1Fu);
    EXPECT_EQ(o.text_colour, 0u);
    EXPECT_EQ(o.mode, 0xABCDu);

    // The set-up line's data index is read from a wider slice and stops at the blank behind it.
    DiagramSetupRecord s{};
    s.data_index = 42;
    s.values[0] = 7;
    DiagramSetupRecord s2{};
    AppData::parse_setup_line(s2, AppData::format_setup_line(s));
    EXPECT_EQ(s2.data_index, 42);
    // The first value starts right behind that blank, at column 46. Checking it shows that the
    // wider slice for the index does not disturb what follows.
    EXPECT_EQ(s2.values[0], 7);

    // An empty line reads as an empty record.
    CommandRecord c{};
    c.p1 = 9;
    set_field_text(c.file, "x");
    AppData::parse_command_line(c, "");
    EXPECT_EQ(c.p1, 0u);
    EXPECT_EQ(field_text(c.file), "");
    EXPECT_EQ(field_text(c.name), "");
}

// Restores the C and C++ locales of the process when a test ends.
class GermanLocale {
public:
    // Passing a null pointer only asks for the current locale. The answer is copied into a string
    // because a later call to setlocale may overwrite the buffer it points to.
    GermanLocale() : c_(std::setlocale(LC_ALL, nullptr)), cpp_(std::locale()) {
        ok_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        // Constructing a named std::locale throws if the system lacks it, so this is tried only
        // after the C library has accepted the name.
        if (ok_) std::locale::global(std::locale("de_DE.UTF-8"));
    }
    // Runs on every way out of the test, including a failed assertion, so tests that run later in
    // the same process do not inherit the decimal comma.
    ~GermanLocale() {
        std::setlocale(LC_ALL, c_.c_str());
        std::locale::global(cpp_);
    }
    bool ok() const { return ok_; }

private:
    std::string c_;
    std::locale cpp_;
    bool ok_ = false;
};

TEST(RecordLinesTest, NumbersIgnoreTheLocale) {
    // A named object, so the locale stays in force until the end of the test; a temporary would
    // restore the old one at the end of this statement.
    const GermanLocale german;
    ASSERT_TRUE(german.ok()) << "the de_DE.UTF-8 locale is missing: scripts/install-deps.sh generates it";
    char probe[16];
    // snprintf follows the C locale, so its decimal comma proves that the switch has reached the C
    // library.
    std::snprintf(probe, sizeof probe, "%.2f", 1.5);
    ASSERT_STREQ(probe, "1,50") << "the locale is not in effect, so this test would prove nothing";

    ObjectRecord o{};
    o.minimum_value = 1.5f;
    o.maximum_value = -1234.25f;
    const std::string line = AppData::format_object_line(o);
    // The slice covers both float columns and the blank between them, 8 + 1 + 8 characters. The
    // points must be there although the probe above printed a comma.
    EXPECT_EQ(line.substr(67, 17), "00001.50 -1234.25");
    ObjectRecord o2{};
    AppData::parse_object_line(o2, line);
    // Reading back under the same locale checks the parser separately: one that followed the
    // locale would stop at the point and lose the decimals.
    EXPECT_EQ(o2.minimum_value, 1.5f);
    EXPECT_EQ(o2.maximum_value, -1234.25f);

    ScaleDefinition sc{};
    AppData::parse_scale_line(sc, AppData::format_scale_line(ScalePresets[0]));
    // 0.65 and 0.85 have no exact binary form, so these two are compared with a small tolerance.
    EXPECT_FLOAT_EQ(sc.pointer_end, 0.65f);
    EXPECT_FLOAT_EQ(sc.text_position, 0.85f);

    // A comma written by a program that followed the locale is not a number here.
    std::string comma = line;
    comma.replace(67, 8, "00001,50");
    AppData::parse_object_line(o2, comma);
    // o2 held 1.5 from the line before, so the zero shows that the bad column overwrites the
    // field. A reader that followed the locale would have returned 1.5 again.
    EXPECT_EQ(o2.minimum_value, 0.0f);
}

}  // namespace
}  // namespace zov
