// The composed text of a command: from its kind, the list row chosen in the command entry dialog and
// its parameters, the text that the graph, the listing and the data file show, and what the file field
// holds afterwards (a data file or program for the system commands that name one, a copy of the text
// for functions and conditions, nothing for the other system commands). The function, condition and
// system tables are data here. Display-free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/Records.h"

namespace zov {

// What a function's text shows: "prefix" then the parameters, "," between them, then ")".
struct FunctionText {
    std::string_view prefix;
    int parameters;    // 2, 3 or 4: p1 .. pN
    bool float_p3;     // p3 holds the bits of a float, written as "%f"
};
inline constexpr int kFunctionTextCount = 33;  // functions 0..32
const FunctionText& function_text(int number);  // number 0..32

struct SystemText {
    std::string_view text;
    bool keeps_file;   // the command names a data file or program
};
inline constexpr int kSystemTextCount = 9;  // system commands 0..8
const SystemText& system_text(int number);  // number 0..8

// A condition's text: first, then parameter a, middle, parameter b, last, then parameter c (1-based).
struct ConditionText {
    std::string_view first;
    int a;
    std::string_view middle;
    int b;
    std::string_view last;
    int c;
};
inline constexpr int kConditionTextCount = 10;  // conditions 0..9
const ConditionText& condition_text(int number);  // number 0..9

// The composition after a row was chosen (-1: none, which gives the number 511). The row becomes the
// command's number (the low 9 bits of the code word); kind, triggers and the other bits stay. A text
// that would pass 79 characters is cut to 79.
CommandRecord compose_command_text(CommandRecord record, std::int32_t selected_row);

// The row the entry dialog preselects for a record opened under a kind: the low byte of the code word,
// the last row when it is not below the row count.
std::int32_t preselected_row(std::uint32_t code_word, std::int32_t row_count);

// The record as the entry dialog takes it: kind bits 24..27 replaced by the kind.
CommandRecord with_kind(CommandRecord record, std::uint32_t kind);

}  // namespace zov
