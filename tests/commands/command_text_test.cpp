// The composed command texts, the parameter fields' table with its readers and writers, the
// window-open-mode word, what OK stores, and the path rewrites; tables of cases, no display.
#include <bit>
#include <clocale>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "commands/CommandParameters.h"
#include "commands/CommandText.h"
#include "document/Codes.h"

namespace zov {
namespace {

// The constants are whole-word kind values, so a case ORs one with a command number in the low
// nine bits: kFunction | 10 is the code word of function 10. What the tests call a function is the
// INTERNAL kind.
constexpr std::uint32_t kFunction = CommandKind::INTERNAL;
constexpr std::uint32_t kSystem = CommandKind::SYSTEM;
constexpr std::uint32_t kCondition = CommandKind::CONDITION;
constexpr std::uint32_t kExternal = CommandKind::EXTERNAL;

// Parameters are plain 32-bit words, and a float parameter is stored as its bit pattern. A cast by
// value would turn 0.5f into 0, while this keeps every bit.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

CommandRecord record(std::uint32_t code, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3, std::uint32_t p4 = 0,
                     const char* file = "", const char* text = "") {
    // The braces zero every field, which the rest relies on: name, key code and spare word stay
    // zero.
    CommandRecord r{};
    r.code_word = code;
    r.p1 = p1;
    r.p2 = p2;
    r.p3 = p3;
    r.p4 = p4;
    // strncpy writes no terminator when the source fills the given length. Copying one byte less
    // than the field leaves the last byte at the zero set above, so a longer text is cut and still
    // ends.
    std::strncpy(r.file, file, sizeof r.file - 1);
    std::strncpy(r.text, text, sizeof r.text - 1);
    return r;
}

// ---- composition ----

TEST(CommandText, ComposedTexts) {
    // The number in r's code word is not what selects the text; row is, and it replaces that
    // number. The members text and file are the two fields expected afterwards.
    struct Case {
        CommandRecord r;
        int row;
        const char* text;
        const char* file;
    };
    // As a word this is 0xFFFFFFFF; the composed texts print it signed, as in "addint (-1,2,3,7)".
    const std::uint32_t m1 = static_cast<std::uint32_t>(-1);
    // Functions and conditions write the same text into both fields, so "old.ndat" is lost. System
    // commands write only their own text and either keep the file (0, 1, 3, 5) or empty it (2, 4,
    // 6, 7, 8). The order of the printed parameters can differ from storage: conditions 0 and 1
    // put p2, the bit, before p1, the variable.
    const Case cases[] = {
        {record(kFunction, 12, 3, 0), 2, "setbit (12,3)", "setbit (12,3)"},
        {record(kFunction, 0, 0, 0, 0, "old.ndat"), 2, "setbit (0,0)", "setbit (0,0)"},
        {record(kFunction, 1, 2, bits(0.5f)), 11, "tofloat (1,2,0.500000)", "tofloat (1,2,0.500000)"},
        {record(kFunction, 4, 5, 6), 23, "textinput  (4,5,6)", "textinput  (4,5,6)"},
        {record(kFunction, 4, 5, bits(-1.5f)), 24, "strtofloat  (4,5,-1.500000)", "strtofloat  (4,5,-1.500000)"},
        {record(kFunction, m1, 2, 3, 7), 19, "addint (-1,2,3,7)", "addint (-1,2,3,7)"},
        {record(kFunction, 1, 2, 3, 4), 31, "floattostr (1,2,3,4)", "floattostr (1,2,3,4)"},
        {record(kFunction, 9, 8, 0), 26, "copyfloat (9,8)", "copyfloat (9,8)"},
        {record(kCondition, 10, 3, 2), 0, "If Bit 3 Var 10 Set   Skip 2", "If Bit 3 Var 10 Set   Skip 2"},
        {record(kCondition, 10, 3, 2), 1, "If Bit 3 Var 10 Reset   Skip 2", "If Bit 3 Var 10 Reset   Skip 2"},
        {record(kCondition, 7, m1, 1), 3, "If Var 7 Not Equal -1 Skip 1", "If Var 7 Not Equal -1 Skip 1"},
        {record(kCondition, 7, 8, 1), 9, "If Var 7 Greater Var 8 Skip 1", "If Var 7 Greater Var 8 Skip 1"},
        {record(kSystem, 4, 0, 0, 0, "a.ndat"), 4, "exit process nr. 4", ""},
        {record(kSystem, 0, 0, 0, 0, "setbit (1,2)"), 0, "chain to ", "setbit (1,2)"},
        {record(kSystem, 0, 0, 0, 0, "sub.nsub"), 1, "call submenue ", "sub.nsub"},
        {record(kSystem, 0, 0, 0, 0, "sub.nsub"), 2, "exit submenue ", ""},
        {record(kSystem, 0, 0, 0, 0, "sub.nsub"), 3, "chain to submenue ", "sub.nsub"},
        {record(kSystem, 0, 0, 0, 0, "prog.ndat"), 5, "start programm ", "prog.ndat"},
        {record(kSystem, 0, 0, 0, 0, "x"), 6, "exit all ", ""},
        {record(kSystem, 0, 0, 0, 0, "x"), 7, "system shutdown ", ""},
        {record(kSystem, 0, 0, 0, 0, "x"), 8, "system restart ", ""},
        // Numbers outside the tables: functions and conditions keep their text and copy it into the file
        // field; a system number above 8 changes nothing; no selection is number 511.
        {record(kFunction, 1, 2, 3, 0, "f", "earlier"), 40, "earlier", "earlier"},
        {record(kFunction, 1, 2, 3, 0, "f", "earlier"), -1, "earlier", "earlier"},
        {record(kCondition, 1, 2, 3, 0, "f", "earlier"), 12, "earlier", "earlier"},
        {record(kSystem, 1, 2, 3, 0, "f", "earlier"), 9, "earlier", "f"},
        {record(kExternal, 1, 2, 3, 0, "f", "earlier"), 2, "earlier", "f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandRecord out = compose_command_text(c.r, c.row);
        EXPECT_STREQ(out.text, c.text);
        EXPECT_STREQ(out.file, c.file);
        // Kind, trigger and all other bits from bit 9 up must survive. The mask on the row matters
        // for -1, which would otherwise set every bit of the word; masked, it gives 511.
        EXPECT_EQ(out.code_word, (c.r.code_word & ~0x1FFu) | (static_cast<std::uint32_t>(c.row) & 0x1FFu));
        EXPECT_EQ(out.p1, c.r.p1);
        EXPECT_EQ(out.p4, c.r.p4);
    }
}

// 17 and 2 share no set bit, so a row merely ORed in without clearing the old number would show up
// as 19. The trigger and the top bit stand for the bits that must be left alone.
TEST(CommandText, TheRowSetsOnlyTheNumberBits) {
    const CommandRecord r = record(kFunction | CommandTrigger::ON_RELEASE | 0x80000000u | 17, 1, 2, 3);
    const CommandRecord out = compose_command_text(r, 2);
    EXPECT_EQ(out.code_word, kFunction | CommandTrigger::ON_RELEASE | 0x80000000u | 2);
    EXPECT_EQ(compose_command_text(r, -1).code_word & 0x1FFu, 511u);
}

// The numbers are picked for their printed length: 0x80000000 gives the 11 characters of
// -2147483648, and 3.4e38 with six decimals gives 46. For function 11 that makes 9 for "tofloat
// (", 11 + 1 + 11 + 1 + 46 and the closing bracket, 80 in all, one more than fits.
TEST(CommandText, ATooLongTextIsCutTo79) {
    for (int n : {11, 24, 32}) {
        SCOPED_TRACE(n);
        const std::uint32_t min = 0x80000000u;
        const CommandRecord out = compose_command_text(record(kFunction, min, min, bits(3.4e38f)), n);
        EXPECT_EQ(std::strlen(out.text), 79u);
        // The start of the text has to survive, so the cut falls at the end.
        EXPECT_EQ(std::string(out.text).substr(0, 4), std::string(function_text(n).prefix).substr(0, 4));
        // The file field could hold more than 79 characters, but it receives the text after the
        // cut, not the full one.
        EXPECT_STREQ(out.file, out.text);
    }
}

TEST(CommandText, ReopeningAndOkReproducesTheText) {
    for (const std::uint32_t kind : {kFunction, kCondition, kSystem}) {
        // These are the sizes of the three row tables, so the loop visits functions 0 to 32,
        // conditions 0 to 9 and system commands 0 to 8. A new row needs its count raised here to
        // be covered.
        const int rows = kind == kFunction ? 33 : kind == kCondition ? 10 : 9;
        for (int row = 0; row < rows; ++row) {
            const CommandRecord once = compose_command_text(record(kind, 5, 0xFFFFFFF9u, bits(2.25f), 3, "p.ndat"), row);
            // What the entry dialog does when opened again on it: the same kind, the row preselected.
            const CommandRecord opened = with_kind(once, kind);
            // Since row is below rows, the preselection returns the stored number itself and its
            // limit to the last row never acts here.
            const CommandRecord twice = compose_command_text(opened, preselected_row(opened.code_word, rows));
            // Comparing the whole record by bytes also covers what stands behind the end of each
            // text, so composing a second time may not leave other remains there.
            EXPECT_EQ(std::memcmp(&once, &twice, sizeof once), 0) << kind << " " << row;
        }
    }
}

TEST(CommandText, KindChangesAndPreselection) {
    // A function turned into "chain to" keeps its text in the file field; system 2, 4, 6, 7 and 8 empty it.
    const CommandRecord function = compose_command_text(record(kFunction, 1, 2, 0), 2);
    // Only the kind bits change; the file field still holds "setbit (1,2)" from the function,
    // which is why "chain to" shows it below.
    const CommandRecord system = with_kind(function, kSystem);
    EXPECT_EQ(system.code_word & CommandKind::kMask, kSystem);
    EXPECT_STREQ(compose_command_text(system, 0).file, "setbit (1,2)");
    for (int row : {2, 4, 6, 7, 8}) EXPECT_STREQ(compose_command_text(system, row).file, "") << row;

    // A stored number beyond the list selects its last row: 40 of 33 rows gives 32, and 511 of 10
    // rows gives 9. A number inside the list, such as 7, is taken as it is.
    EXPECT_EQ(preselected_row(kFunction | 40, 33), 32);
    EXPECT_EQ(preselected_row(kFunction | 7, 33), 7);
    EXPECT_EQ(preselected_row(kCondition | 0x1FF, 10), 9);
    // The word starts with two kind bits set. Both have to go before the new one is set, while
    // number 3 stays.
    EXPECT_EQ(with_kind(record(kCondition | kExternal | 3, 0, 0, 0), kFunction).code_word, kFunction | 3);
}

// ---- the parameter fields ----

TEST(CommandParameters, FieldTable) {
    // An empty string in both columns means that the command has no number fields at all.
    struct Case {
        std::uint32_t code;
        const char* labels;  // "|" between the labels
        const char* formats; // d, h, f per field
    };
    // The format belongs to the function number, not to the label: "faktor" is a float for
    // function 11 but a decimal number for 18. The field count can also be smaller than the number
    // of parameters in the text: function 19 prints four and offers three.
    const Case cases[] = {
        {kFunction | 0, "index|stellen|value (0 bis 9", "ddd"},
        {kFunction | 2, "index|bit", "dd"},
        {kFunction | 10, "index|stellen|value(0bis f)", "ddh"},
        {kFunction | 11, "source index|destination index|faktor", "ddf"},
        {kFunction | 12, "souce index|destination index|percent", "ddd"},
        {kFunction | 13, "source index|destination index|positions|mask", "dddd"},
        {kFunction | 18, "source index|destination index|temp index|faktor", "dddd"},
        {kFunction | 19, "dest_index|index 1|index_2", "ddd"},
        {kFunction | 24, "strindex|dest|factor", "ddf"},
        {kFunction | 26, "destination index|source index", "dd"},
        {kFunction | 31, "string index|source index|num1|num2", "dddd"},
        {kFunction | 32, "source index|destination index|faktor", "ddf"},
        {kFunction | 33, "", ""},
        {kFunction | 40, "", ""},
        {kCondition | 1, "index|bit|skip", "ddd"},
        {kCondition | 5, "index|value|skip", "ddd"},
        {kCondition | 6, "index 1|index 2|skip", "ddd"},
        {kCondition | 12, "", ""},
        {kSystem | 0, "", ""},
        {kExternal, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels);
        const ParameterFields f = parameter_fields(c.code);
        std::string labels;
        std::string formats;
        // Only the first f.count entries are valid to read. The separator goes before each field
        // but the first, so two fields give "index|bit".
        for (int i = 0; i < f.count; ++i) {
            labels += (i ? "|" : "") + std::string(f.fields[static_cast<std::size_t>(i)].label);
            const FieldFormat ff = f.fields[static_cast<std::size_t>(i)].format;
            formats += ff == FieldFormat::Decimal ? 'd' : ff == FieldFormat::Hexadecimal ? 'h' : 'f';
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(formats, c.formats);
    }
}

TEST(CommandParameters, ReadersOfTheThreeFormats) {
    using F = FieldFormat;
    struct Case {
        const char* text;
        F format;
        // An empty optional means "no number", which must stay distinct from a zero: on OK the old
        // parameter is kept for the first and overwritten for the second.
        std::optional<std::uint32_t> word;
    };
    const auto f = [](float v) { return std::optional<std::uint32_t>(bits(v)); };
    const std::optional<std::uint32_t> none;
    // Leading blanks are skipped and reading stops at the first character that does not fit, so
    // "1,5" gives 1.0. Decimal input is held to the signed 32-bit range, hexadecimal to the
    // unsigned one. For floats, 1e39 lies above the largest value and 1e-60 below the smallest,
    // and both count as no number.
    const Case cases[] = {
        {"12abc", F::Decimal, 12u},
        {" -3", F::Decimal, static_cast<std::uint32_t>(-3)},
        {"2147483647", F::Decimal, 2147483647u},
        {"2147483648", F::Decimal, none},
        {"-2147483649", F::Decimal, none},
        {"abc", F::Decimal, none},
        {"", F::Decimal, none},
        {"c", F::Hexadecimal, 12u},
        {"f", F::Hexadecimal, 15u},
        {"10", F::Hexadecimal, 16u},
        {"ffffffff", F::Hexadecimal, 0xFFFFFFFFu},
        {"0x1A", F::Hexadecimal, 0x1Au},
        {"  7g", F::Hexadecimal, 7u},
        {"100000000", F::Hexadecimal, none},
        {"xyz", F::Hexadecimal, none},
        {"1,5", F::Float, f(1.0f)},
        {"1.2345", F::Float, f(1.2345f)},
        {" -2.5e1x", F::Float, f(-25.0f)},
        {"inf", F::Float, none},
        {"nan", F::Float, none},
        {"0x1p3", F::Float, f(0.0f)},  // the 0 before the x; the rest is ignored
        {"1e39", F::Float, none},
        {"1e-60", F::Float, none},
        {"", F::Float, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_parameter(c.text, c.format), c.word);
    }
}

TEST(CommandParameters, WritersUseThePointWhateverTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The pointer from setlocale may be overwritten by the next call, so the name is copied before
    // the locale changes.
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale where one is installed
    // Two decimals are written, so reading the text back gives 1.23f and not the stored 1.2345f.
    EXPECT_EQ(write_parameter(bits(1.2345f), FieldFormat::Float), "1.23");
    EXPECT_EQ(write_parameter(bits(2.5f), FieldFormat::Float), "2.50");
    EXPECT_EQ(write_parameter(bits(-3.14159f), FieldFormat::Float), "-3.14");
    EXPECT_EQ(write_parameter(12, FieldFormat::Hexadecimal), "c");
    EXPECT_EQ(write_parameter(0xFFFFFFF4u, FieldFormat::Hexadecimal), "fffffff4");
    EXPECT_EQ(write_parameter(0xFFFFFFF4u, FieldFormat::Decimal), "-12");
    // The locale is process-wide and would leak into later tests. The checks above are EXPECT, not
    // ASSERT, so a failure still reaches this line.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// ---- what OK stores ----

ParameterInput fields(std::initializer_list<const char*> texts) {
    // Fields without a text stay empty, which reads as no number. The loop does not check i, so a
    // case may not pass more texts than in.fields holds.
    ParameterInput in;
    std::size_t i = 0;
    for (const char* t : texts) in.fields[i++] = wxString::FromUTF8(t);
    return in;
}

TEST(CommandParameters, OkStoresTheFieldsByKindAndNumber) {
    // The array p lists p1 to p4 as expected after OK, including those the command has no field
    // for.
    struct Case {
        const char* what;
        CommandRecord r;
        ParameterInput in;
        std::array<std::uint32_t, 4> p;
    };
    // Input beyond a command's own fields is ignored: function 19 has three, so "99" is dropped
    // and p4 stays 7. "exit programm" and "external" take only p1. An untouched float field can
    // still change the parameter: 1.2345 is shown as "1.23", and that is what OK stores.
    const Case cases[] = {
        {"function 10 unchanged keeps c", record(kFunction | 10, 1, 2, 12), fields({"1", "2", "c"}), {1, 2, 12, 0}},
        {"function 10 f", record(kFunction | 10, 1, 2, 12), fields({"1", "2", "f"}), {1, 2, 15, 0}},
        {"function 10 10", record(kFunction | 10, 1, 2, 12), fields({"1", "2", "10"}), {1, 2, 16, 0}},
        {"function 11 1,5", record(kFunction | 11, 1, 2, bits(2.5f)), fields({"4", "5", "1,5"}), {4, 5, bits(1.0f), 0}},
        {"function 11 shown 1.23", record(kFunction | 11, 1, 2, bits(1.2345f)),
         fields({"1", "2", "1.23"}), {1, 2, bits(1.23f), 0}},
        {"function 19 keeps p4", record(kFunction | 19, 1, 2, 3, 7), fields({"8", "9", "10", "99"}), {8, 9, 10, 7}},
        {"no number keeps the parameter", record(kFunction | 13, 1, 2, 3, 4), fields({"x", "", "2147483648", "-5"}),
         {1, 2, 3, static_cast<std::uint32_t>(-5)}},
        {"function 40 has no fields", record(kFunction | 40, 1, 2, 3, 4), fields({"9", "9", "9", "9"}), {1, 2, 3, 4}},
        {"condition 3", record(kCondition | 3, 1, 2, 3, 4), fields({"7", "8", "9", "10"}), {7, 8, 9, 4}},
        {"condition 12", record(kCondition | 12, 1, 2, 3, 4), fields({"7", "8", "9"}), {1, 2, 3, 4}},
        {"exit programm", record(kSystem | 4, 1, 2, 3, 4), fields({"6", "7", "8", "9"}), {6, 2, 3, 4}},
        {"exit all programms", record(kSystem | 6, 1, 2, 3, 4), fields({"6", "7", "8", "9"}), {1, 2, 3, 4}},
        {"start programm", record(kSystem | 5, 1, 0x0b, 3, 4), fields({"2", "", "-10", "20"}),
         {2, 0x0b, static_cast<std::uint32_t>(-10), 20}},
        {"external", record(kExternal, 1, 2, 3, 4), fields({"12"}), {12, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandRecord out = apply_parameters(c.r, c.in);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::array{out.p1, out.p2, out.p3, out.p4}), c.p);
        EXPECT_EQ(out.code_word, c.r.code_word);
        EXPECT_STREQ(out.text, c.r.text);
    }
}

// The low two bits hold one of three exclusive choices, 0 to 2, shown by the first three boxes; 3
// ticks none of them. Bit 2 belongs to the fourth box, and the higher bits have no box and must
// pass through.
TEST(CommandParameters, WindowOpenMode) {
    // p2 = 0x0b: bits 0 and 1 are 3 (no box), bit 3 set; OK without changes keeps it.
    EXPECT_EQ(open_mode_boxes(0x0b), (OpenModeBoxes{}));
    EXPECT_EQ(open_mode_word(0x0b, open_mode_boxes(0x0b)), 0x0bu);
    EXPECT_EQ(open_mode_boxes(0), (OpenModeBoxes{true, false, false, false}));
    // 5 is binary 101: choice 1 ticks the second box and bit 2 the fourth.
    EXPECT_EQ(open_mode_boxes(5), (OpenModeBoxes{false, true, false, true}));
    EXPECT_EQ(open_mode_boxes(0xF2), (OpenModeBoxes{false, false, true, false}));
    EXPECT_EQ(open_mode_word(0x0b, {false, false, false, true}), 0x0fu);  // "frameless" sets bit 2
    // 0xF7 has low bits 3 and bit 2 set. The second box makes the low bits 1, the unticked fourth
    // clears bit 2, and 0xF0 stays, giving 0xF1.
    EXPECT_EQ(open_mode_word(0xF7, {false, true, false, false}), 0xF1u);
    EXPECT_EQ(open_mode_word(0x01, {true, false, false, false}), 0x00u);
    EXPECT_EQ(open_mode_word(0x01, {false, false, true, false}), 0x02u);
}

TEST(CommandParameters, TextsAreSevenBitAndCut) {
    ParameterInput in = fields({"3"});
    // The literal is split because "f" is a hexadecimal digit and would be read as part of the
    // escape before it. The two bytes are one character and become one underscore; with 250 more
    // letters the path has 262 characters and is cut to 199.
    in.path = wxString::FromUTF8("/tmp/pr\xc3\xbc" "fung") + wxString(250, 'a');
    // The three escaped bytes are again a single character, so this string has 105 characters
    // before the cut to 79.
    in.parameter_string = wxString::FromUTF8("-x \xe2\x82\xac ") + wxString(100, 'b');
    const CommandRecord ext = apply_parameters(record(kExternal, 1, 2, 3, 0, "old", "setbit (1,2)"), in);
    EXPECT_EQ(std::strlen(ext.file), 199u);
    EXPECT_EQ(std::string(ext.file).substr(0, 12), "/tmp/pr_fung");
    EXPECT_EQ(std::strlen(ext.text), 79u);
    EXPECT_EQ(std::string(ext.text).substr(0, 6), "-x _ b");

    // For a "start programm" the path is stored, the parameter string is not.
    const CommandRecord start = apply_parameters(record(kSystem | 5, 1, 2, 3, 0, "old", "start programm "), in);
    EXPECT_EQ(std::string(start.file).substr(0, 12), "/tmp/pr_fung");
    EXPECT_STREQ(start.text, "start programm ");
    // A system command without a path field keeps its file.
    EXPECT_STREQ(apply_parameters(record(kSystem | 4, 1, 2, 3, 0, "old"), in).file, "old");
}

// For functions, conditions and system commands the number decides, and one past the table gives
// an empty layout. An external command has the same layout for any number, here 77, and a word
// without a kind bit has none.
TEST(CommandParameters, LayoutsAndFileDialogs) {
    EXPECT_EQ(parameter_layout(kFunction | 3), ParameterLayout::NumberFields);
    EXPECT_EQ(parameter_layout(kFunction | 33), ParameterLayout::Empty);
    EXPECT_EQ(parameter_layout(kCondition | 9), ParameterLayout::NumberFields);
    EXPECT_EQ(parameter_layout(kCondition | 10), ParameterLayout::Empty);
    for (std::uint32_t n : {0u, 1u, 3u}) EXPECT_EQ(parameter_layout(kSystem | n), ParameterLayout::ZovFile);
    EXPECT_EQ(parameter_layout(kSystem | 4), ParameterLayout::ExitProcess);
    EXPECT_EQ(parameter_layout(kSystem | 5), ParameterLayout::StartProgram);
    for (std::uint32_t n : {2u, 6u, 7u, 8u, 9u}) EXPECT_EQ(parameter_layout(kSystem | n), ParameterLayout::Empty);
    EXPECT_EQ(parameter_layout(kExternal | 77), ParameterLayout::External);
    EXPECT_EQ(parameter_layout(0), ParameterLayout::Empty);

    const FileDialogSettings zov = zov_file_dialog();
    EXPECT_EQ(zov.title, "Get Zov file");
    EXPECT_TRUE(zov.wildcard.EndsWith("|All files(*.*) |*"));
    EXPECT_EQ(zov.filter_index, 0);
    const FileDialogSettings ext = external_file_dialog();
    EXPECT_EQ(ext.title, "Get external file");
    EXPECT_EQ(ext.wildcard, "Comand file (*.exe)|*.exe|All files(*.*) |*");
    // The index counts from zero, so this dialog opens on "All files" although the *.exe filter
    // comes first.
    EXPECT_EQ(ext.filter_index, 1);
}

TEST(CommandParameters, RelativeAndAbsolutePaths) {
    struct Case {
        const char* path;
        const char* absolute;
        const char* relative;
    };
    // Both results are normalised: "./sub/.." disappears and backslashes become slashes. From
    // /work/app, "../../bin/prog" climbs to the root and gives /bin/prog.
    const Case cases[] = {
        {"demo.ndat", "/work/app/demo.ndat", "demo.ndat"},
        {"/work/app/demo.ndat", "/work/app/demo.ndat", "demo.ndat"},
        {"./sub/../demo.ndat", "/work/app/demo.ndat", "demo.ndat"},
        {"/work/other/x.nsub", "/work/other/x.nsub", "../other/x.nsub"},
        {"sub\\menu.nsub", "/work/app/sub/menu.nsub", "sub/menu.nsub"},
        {"../../bin/prog", "/bin/prog", "../../bin/prog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(absolute_path(c.path, "/work/app"), c.absolute);
        EXPECT_EQ(relative_path(c.path, "/work/app"), c.relative);
        // A slash at the end of the base directory must make no difference.
        EXPECT_EQ(relative_path(c.path, "/work/app/"), c.relative);
    }
}

}  // namespace
}  // namespace zov
