/*
 * Writes the readable text of a command into its record from its kind, number and parameters.
 * compose_command_text first puts the chosen row into the code word; the kind then selects one of
 * three constant tables and the number its row. For functions and conditions the file field is
 * filled from the text field after that is stored, so both hold the same, possibly cut, text.
 * Records go in and out by value, so the caller has to store the result.
 */
#include "commands/CommandText.h"

#include <array>
#include <bit>

#include "document/Codes.h"
#include "document/Text.h"
#include "editor/NumberReaders.h"

namespace zov {

namespace {

// The position is the function number. The count is that of the written text, not of the dialog's
// fields: function 19 has three fields but writes four parameters. The float rows 11, 24 and 32
// must match the Float rows of the parameter dialog's table.
constexpr std::array<FunctionText, kFunctionTextCount> kFunctions = {{
    {"eingabe (", 3, false},
    {"setvalue (", 3, false},
    {"setbit (", 2, false},
    {"resbit (", 2, false},
    {"invbit (", 2, false},
    {"increment (", 2, false},
    {"decrement (", 2, false},
    {"copy (", 3, false},
    {"increment_to_limit (", 3, false},
    {"decrement_to_limit (", 3, false},
    {"hexinput (", 3, false},
    {"tofloat (", 3, true},
    {"scale (", 3, false},
    {"shiftleft (", 4, false},
    {"shiftright (", 4, false},
    {"setmaskedwert (", 3, false},
    {"copymasked (", 3, false},
    {"gettime (", 2, false},
    {"damping (", 4, false},
    {"addint (", 4, false},
    {"subint (", 4, false},
    {"multint (", 3, false},
    {"divint (", 3, false},
    {"textinput  (", 3, false},
    {"strtofloat  (", 3, true},
    {"logarythem (", 3, false},
    {"copyfloat (", 2, false},
    {"addfloat (", 4, false},
    {"subfloat (", 4, false},
    {"multfloat (", 3, false},
    {"divfloat (", 3, false},
    {"floattostr (", 4, false},
    {"floattoint (", 3, true},
}};

constexpr std::array<SystemText, kSystemTextCount> kSystem = {{
    {"chain to ", true},
    {"call submenue ", true},
    {"exit submenue ", false},
    {"chain to submenue ", true},
    {"exit process nr. ", false},  // followed by p1
    {"start programm ", true},
    {"exit all ", false},
    {"system shutdown ", false},
    {"system restart ", false},
}};

// The numbers name parameters in the order of the sentence, so the bit tests put p2 before p1: p1
// = 7, p2 = 3, p3 = 2 under condition 0 gives "If Bit 3 Var 7 Set   Skip 2".
constexpr std::array<ConditionText, kConditionTextCount> kConditions = {{
    {"If Bit ", 2, " Var ", 1, " Set   Skip ", 3},
    {"If Bit ", 2, " Var ", 1, " Reset   Skip ", 3},
    {"If Var ", 1, " Equal ", 2, " Skip ", 3},
    {"If Var ", 1, " Not Equal ", 2, " Skip ", 3},
    {"If Var ", 1, " Less ", 2, " Skip ", 3},
    {"If Var ", 1, " Greater ", 2, " Skip ", 3},
    {"If Var ", 1, " Equal Var ", 2, " Skip ", 3},
    {"If Var ", 1, " Not Equal Var ", 2, " Skip ", 3},
    {"If Var ", 1, " Less Var ", 2, " Skip ", 3},
    {"If Var ", 1, " Greater Var ", 2, " Skip ", 3},
}};

constexpr std::uint32_t kNumberBits = 0x1FF;

// One-based, as the tables count: 1..3 give p1..p3 and any other index gives p4.
std::uint32_t parameter(const CommandRecord& r, int i) {
    switch (i) {
        case 1: return r.p1;
        case 2: return r.p2;
        case 3: return r.p3;
        default: return r.p4;
    }
}

std::string decimal(std::uint32_t word) { return std::to_string(static_cast<std::int32_t>(word)); }

// n must be below the table's size; the caller tests it. Function 1 with 5, 10 and -1 gives
// "setvalue (5,10,-1)".
std::string function_composition(const CommandRecord& r, int n) {
    const FunctionText& f = kFunctions[static_cast<std::size_t>(n)];
    std::string s(f.prefix);
    for (int i = 1; i <= f.parameters; ++i) {
        if (i > 1) s += ',';
        const std::uint32_t word = parameter(r, i);
        s += i == 3 && f.float_p3 ? write_decimal(std::bit_cast<float>(word)) : decimal(word);
    }
    return s + ")";
}

std::string condition_composition(const CommandRecord& r, int n) {
    const ConditionText& c = kConditions[static_cast<std::size_t>(n)];
    return std::string(c.first) + decimal(parameter(r, c.a)) + std::string(c.middle) + decimal(parameter(r, c.b)) +
           std::string(c.last) + decimal(parameter(r, c.c));
}

// The text as stored: 7-bit characters (the tables and numbers have no others), cut to 79.
void store_text(CommandRecord& r, const std::string& composed) { set_field_text(r.text, composed); }

}  // namespace

// at() throws std::out_of_range for a number outside the table; a negative one becomes a huge
// index and throws as well.
const FunctionText& function_text(int number) { return kFunctions.at(static_cast<std::size_t>(number)); }
const SystemText& system_text(int number) { return kSystem.at(static_cast<std::size_t>(number)); }
const ConditionText& condition_text(int number) { return kConditions.at(static_cast<std::size_t>(number)); }

CommandRecord compose_command_text(CommandRecord r, std::int32_t selected_row) {
    // Row -1 has all bits set and leaves 511. Its low byte is 255 and its low four bits are 15, so
    // it lies past the end of all three tables and no text is composed.
    r.code_word = (r.code_word & ~kNumberBits) | (static_cast<std::uint32_t>(selected_row) & kNumberBits);
    switch (r.code_word & CommandKind::kMask) {
        case CommandKind::INTERNAL: {
            set_field_text(r.file, "");
            const std::uint32_t n = r.code_word & kNumberBits;
            if (n < kFunctionTextCount) store_text(r, function_composition(r, static_cast<int>(n)));
            // Runs for a number outside the table too; the file field then takes over the text
            // that was there before.
            set_field_text(r.file, field_text(r.text));
            break;
        }
        case CommandKind::CONDITION: {
            const std::uint32_t n = r.code_word & 0xF;
            if (n < kConditionTextCount) store_text(r, condition_composition(r, static_cast<int>(n)));
            set_field_text(r.file, field_text(r.text));
            break;
        }
        case CommandKind::SYSTEM: {
            const std::uint32_t n = r.code_word & 0xFF;
            // An unknown system number leaves both text and file as they were.
            if (n >= kSystemTextCount) break;
            const SystemText& t = kSystem[n];
            std::string s(t.text);
            if (n == static_cast<std::uint32_t>(SystemCommand::ExitProgramm)) s += decimal(r.p1);
            store_text(r, s);
            // For commands that name a file, the path already in the record stays.
            if (!t.keeps_file) set_field_text(r.file, "");
            break;
        }
        // External commands and words with several kind bits get the new number only; their text
        // and file are not composed.
        default: break;
    }
    return r;
}

// With 33 rows, number 511 has the low byte 255 and gives row 32. A row count of 0 gives -1.
std::int32_t preselected_row(std::uint32_t code_word, std::int32_t row_count) {
    const auto row = static_cast<std::int32_t>(code_word & 0xFF);
    return row < row_count ? row : row_count - 1;
}

// The kind is masked as well, so other bits in the argument cannot reach the number or the
// triggers.
CommandRecord with_kind(CommandRecord record, std::uint32_t kind) {
    record.code_word = (record.code_word & ~CommandKind::kMask) | (kind & CommandKind::kMask);
    return record;
}

}  // namespace zov
