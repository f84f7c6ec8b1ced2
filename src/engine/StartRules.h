// The start-up decisions of the two window programs, apart from the programs so that tables of cases can
// test them: the runtime's executable-name rule, the command line both parse, the claim of a process number
// in the shared mask, the file to open, where the window goes and what closing it gives back. No display.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/cmdline.h>
#include <wx/string.h>

#include "sharedblock/SharedBlock.h"

namespace zov {

// The executable name under which the command line is read; any other name is a delivered copy.
inline constexpr const char* kRuntimeProgramName = "zov_wxrun";

// What the executable's name (without folder and extension) decides.
struct NameRule {
    bool parse_command_line = false;  // the name is exactly "zov_wxrun"
    std::optional<wxString> file;     // from a suffix "_nn", "_nf", "_qn" or "_qf"
    bool full_screen = false;         // the "f" suffixes
};
NameRule name_rule(const wxString& name);

// The switch table both programs parse (the editor reads more of it).
const wxCmdLineEntryDesc* command_line_table();

struct CommandLine {
    std::int32_t start_flags = 0;  // StartFlags
    long test_number = 0;          // "t"
    wxString code;                 // "c"
    bool help = false;             // "h", or the parser's help request
    wxString usage;                // the usage text the parser makes from the table
    bool test = false;             // "t" given (the editor's test start)
    std::optional<wxString> file;  // the input-file parameter
};
// Parses without showing errors; syntax errors are ignored.
CommandLine parse_command_line(const std::vector<wxString>& args);

// The claim of a process number, by the raw arguments (the executable first).
struct ProcessClaim {
    enum class Outcome {
        Claim,   // set the number's bit (and with exactly one file argument the whole mask := 1)
        Refuse,  // the number runs already: end at once, saying why
        Invalid  // not a number 0..31: end with the message
    };
    Outcome outcome = Outcome::Claim;
    int number = 0;
    bool whole_mask = false;  // program and one file: mask := 1, next window at (100, 100)
    wxString message;         // for Invalid
};
ProcessClaim decide_claim(const std::vector<wxString>& args, std::uint32_t mask);

// The editor's claim of process number n (1..31): one atomic test-and-set of its bit, so two starts of
// the same number cannot both win. False when the bit was set already (or n is outside the mask).
bool claim_process_bit(SharedBlock& block, int n);

// A process number as typed after "-t": 0..31, else nothing.
std::optional<int> process_number_of(long value);

// Writes a claim that was not refused into the header.
void apply_claim(SharedBlock& block, const ProcessClaim& claim);

// What closing the window gives back: instance 0 tells everyone to stop, any other number clears its
// own bit. A number outside 0..31 touches nothing.
void give_up_process(SharedBlock& block, std::int32_t number);

// Which file start-up opens: the name's, else the second argument as typed, else none (ask).
std::optional<wxString> start_file(const NameRule& rule, const std::vector<wxString>& args);

// A path made absolute against the working folder, with dots and a leading tilde resolved.
wxString absolute_path(const wxString& path);

// Where the window of a new instance goes: centred on the starting window's area when size is not 0,
// then kept on the display (not limited on the left).
struct WindowSpot {
    int x = 0;
    int y = 0;
};
WindowSpot place_window_spot(std::int32_t x, std::int32_t y, std::int32_t size, int app_width, int app_height,
                             int display_width, int display_height);

}  // namespace zov
