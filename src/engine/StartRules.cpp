/*
 * Decides how a window program starts and ends. The executable's name and the command line settle
 * the file and the flags. A process number is claimed in one of two ways: decide_claim() judges
 * the raw arguments against a mask value and apply_claim() then writes the outcome, or
 * claim_process_bit() tests and sets in one step. give_up_process() is the counterpart at the end,
 * and place_window_spot() turns placement words into a corner on the display.
 */
#include "engine/StartRules.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include <wx/buffer.h>
#include <wx/filename.h>
#include <wx/msgout.h>

#include "document/Codes.h"

namespace zov {

namespace {

struct Suffix {
    const char* suffix;
    const char* extension;
    bool full_screen;
};
// A name ending in one of these opens a data file of the same base name: "demo_nf" gives
// "demo.ndat" in full screen.
constexpr Suffix kSuffixes[] = {
    {"_nn", "ndat", false},
    {"_nf", "ndat", true},
    {"_qn", "qdat", false},
    {"_qf", "qdat", true},
};

int clamp_to_int(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A process number as typed after "-t": decimal digits only, 0..31.
std::optional<int> process_number(const wxString& digits) {
    // Two digits at most, so "07" passes as 7 and "007" does not.
    if (digits.empty() || digits.length() > 2) return std::nullopt;
    for (wxUniChar c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    long n = 0;
    if (!digits.ToLong(&n) || n < 0 || n >= kProcessCount) return std::nullopt;
    return static_cast<int>(n);
}

// Swallows what the parser would print about syntax errors while it runs.
class SilentOutput final : public wxMessageOutput {
public:
    // wxMessageOutput has one current target for the whole program. This object takes its place
    // and keeps the old one for the destructor to put back; without copies that happens once.
    SilentOutput() : previous_(wxMessageOutput::Set(this)) {}
    ~SilentOutput() override { wxMessageOutput::Set(previous_); }
    SilentOutput(const SilentOutput&) = delete;
    SilentOutput& operator=(const SilentOutput&) = delete;

protected:
    void Output(const wxString&) override {}

private:
    wxMessageOutput* previous_;
};

}  // namespace

NameRule name_rule(const wxString& name) {
    NameRule rule;
    if (name == kRuntimeProgramName) {
        rule.parse_command_line = true;
        return rule;
    }
    for (const Suffix& s : kSuffixes) {
        if (!name.EndsWith(s.suffix)) continue;
        wxString base = name;
        base.Replace(s.suffix, wxEmptyString, true);
        rule.file = base + "." + s.extension;
        rule.full_screen = s.full_screen;
        break;
    }
    return rule;
}

const wxCmdLineEntryDesc* command_line_table() {
    // Static, so the returned pointer stays good after the call; the last entry marks the end of
    // the table.
    static const wxCmdLineEntryDesc table[] = {
        {wxCMD_LINE_SWITCH, "h", "help", "show this help message", wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
        {wxCMD_LINE_PARAM, nullptr, nullptr, "input file", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_SWITCH, "f", "full", "set full screen", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_SWITCH, "s", "scale", "scale app", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_SWITCH, "m", "master", "master mode", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_SWITCH, "g", "gencode", "generate mem code", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_OPTION, "t", "test", "start in testmode", wxCMD_LINE_VAL_NUMBER, 0},
        {wxCMD_LINE_OPTION, "c", "code", "com memory code", wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
    };
    return table;
}

CommandLine parse_command_line(const std::vector<wxString>& args) {
    // The buffers own the characters that argv points to, and they are complete before the first
    // pointer is taken. The closing null is not counted in the argument count.
    std::vector<wxWCharBuffer> buffers;
    buffers.reserve(args.size());
    for (const wxString& a : args) buffers.push_back(a.wc_str());
    std::vector<wchar_t*> argv;
    for (wxWCharBuffer& b : buffers) argv.push_back(b.data());
    argv.push_back(nullptr);

    wxCmdLineParser parser(command_line_table(), static_cast<int>(args.size()), argv.data());
    CommandLine line;
    int result = 0;
    {
        SilentOutput silent;
        result = parser.Parse(false);
    }
    line.usage = parser.GetUsageString();
    // Parse() gives -1 when help was asked for and a positive number after a syntax error; only
    // help returns here, and the start flags then stay 0.
    if (result == -1 || parser.Found("h")) {
        line.help = true;
        return line;
    }
    if (parser.Found("s")) line.start_flags |= StartFlags::kScale;
    if (parser.Found("f")) line.start_flags |= StartFlags::kFullScreen;
    if (parser.Found("m")) line.start_flags |= StartFlags::kMaster;
    if (parser.Found("g")) line.start_flags |= StartFlags::kGencode;
    if (parser.Found("t", &line.test_number)) line.start_flags |= StartFlags::kTest;
    if (parser.Found("c", &line.code)) line.start_flags |= StartFlags::kCode;
    line.test = (line.start_flags & StartFlags::kTest) != 0;
    if (parser.GetParamCount() > 0) line.file = parser.GetParam(0);
    return line;
}

ProcessClaim decide_claim(const std::vector<wxString>& args, std::uint32_t mask) {
    ProcessClaim claim;
    // Without a file, or with a third argument that does not begin with "-t", the default stands:
    // a claim of number 0.
    if (args.size() < 2) return claim;
    if (args.size() == 2) {
        if (mask & 1u) claim.outcome = ProcessClaim::Outcome::Refuse;
        else claim.whole_mask = true;
        return claim;
    }
    const wxString& third = args[2];
    if (!third.StartsWith("-t")) return claim;
    // "-t3" as "start programm" passes it; "-t 3" as the option parser also reads it.
    wxString digits = third.Mid(2);
    if (digits.empty() && args.size() > 3) digits = args[3];
    const std::optional<int> n = process_number(digits);
    if (!n) {
        claim.outcome = ProcessClaim::Outcome::Invalid;
        claim.message = "process number must be 0 to 31, not \"" + digits + "\"";
        return claim;
    }
    claim.number = *n;
    // With "-t3" the claim is refused when the mask already holds the bit of 3; number 0 is not
    // compared with the mask here.
    if (claim.number > 0 && (mask & process_bit(claim.number))) claim.outcome = ProcessClaim::Outcome::Refuse;
    return claim;
}

void apply_claim(SharedBlock& block, const ProcessClaim& claim) {
    if (claim.outcome != ProcessClaim::Outcome::Claim) return;
    if (claim.whole_mask) {
        // Replaces the whole mask, so the bits of other numbers go as well; the numbered claim
        // below only adds its bit.
        atomic_store(block.processMask, 1u);
        atomic_store(block.nextWindowX, 100);
        atomic_store(block.nextWindowY, 100);
        return;
    }
    atomic_set_bits(block.processMask, process_bit(claim.number));
}

bool claim_process_bit(SharedBlock& block, int n) {
    const std::uint32_t bit = process_bit(n);
    if (bit == 0) return false;
    // fetch_or() returns the mask from before the change; whoever finds the bit clear there has
    // won it.
    const std::uint32_t before = std::atomic_ref<std::uint32_t>(block.processMask).fetch_or(bit);
    return (before & bit) == 0;
}

std::optional<int> process_number_of(long value) {
    if (value < 0 || value >= kProcessCount) return std::nullopt;
    return static_cast<int>(value);
}

void give_up_process(SharedBlock& block, std::int32_t number) {
    if (number == 0) atomic_store(block.quitAll, 1);
    else atomic_clear_bits(block.processMask, process_bit(number));
}

std::optional<wxString> start_file(const NameRule& rule, const std::vector<wxString>& args) {
    // A file that comes from the executable's name wins over an argument.
    if (rule.file) return rule.file;
    if (args.size() >= 2) return args[1];
    return std::nullopt;
}

wxString absolute_path(const wxString& path) {
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

namespace {
constexpr std::int64_t kLeftVisible = 50;  // pixels of the window that stay on the display at least
}  // namespace

WindowSpot place_window_spot(std::int32_t x, std::int32_t y, std::int32_t size, int app_width, int app_height,
                             int display_width, int display_height) {
    // The sums are 64 bits wide, as the placement words may lie at either end of the 32-bit range.
    std::int64_t px = x, py = y;
    if (size != 0) {
        const auto s = static_cast<std::uint32_t>(size);
        // The middle of the area minus half of the new window: x = 100, area width 800 and window
        // width 400 give 100 + 400 - 200 = 300. Reading the size unsigned keeps widths from 32768
        // up positive.
        px += static_cast<std::int64_t>(s >> 16) / 2 - app_width / 2;
        py += static_cast<std::int64_t>(s & 0xFFFFu) / 2 - app_height / 2;
    }
    // On a display 1920 wide, 1870 is the last position kept; from 1871 on the window moves to
    // 1820.
    if (px >= std::int64_t{display_width} - 49) px = std::int64_t{display_width} - 100;
    if (py >= std::int64_t{display_height} - 49) py = std::int64_t{display_height} - 100;
    // Comes after the lower limit, which itself gives a negative position on a display less than
    // 100 high.
    if (py < 0) py = 0;
    // Not limited on the left, as long as some of the window stays on the display: a placement word
    // far outside (INT_MIN) must not open a window nobody can see.
    if (px + app_width < kLeftVisible) px = 0;
    return {clamp_to_int(px), clamp_to_int(py)};
}

}  // namespace zov
