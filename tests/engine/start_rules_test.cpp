// The runtime's start-up decisions as tables of cases: the executable-name rule, the command line,
// the process-number claim and what closing gives back, the file to open and the window's place.
#include "engine/StartRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <wx/filefn.h>
#include <wx/utils.h>

#include "document/Codes.h"

namespace zov {
namespace {

// Feeds literal inputs to the start-up functions and compares what they return, row by row, with
// expected values. The argument lists carry the program name at index 0, as a real command line
// does, so the file comes second and a switch third. The claim is tested in two halves: the
// decision works from a list and a mask, and the write works on a block that the fixture allocates
// for each test. Within a block test the steps build on each other, so their order matters.
std::vector<wxString> args(std::initializer_list<const char*> words) {
    std::vector<wxString> v;
    for (const char* w : words) v.emplace_back(w);
    return v;
}

// The ending decides both results: "n" or "q" after the underscore picks ".ndat" or ".qdat", and a
// last letter "f" asks for full screen. Every occurrence of the matched ending is removed, so
// "a_nn_b_nn" becomes "a_b", while "x_nn_qf" matches "_qf" and keeps its "_nn".
TEST(StartRules, NameRule) {
    struct Case {
        const char* name;
        bool parse;
        const char* file;  // nullptr: none
        bool full;
    } const cases[] = {
        {"zov_wxrun", true, nullptr, false},
        {"Zov_wxrun", false, nullptr, false},  // case matters: a copy without suffix
        {"zov_wxrun_nf", false, "zov_wxrun.ndat", true},
        {"plant_nn", false, "plant.ndat", false},
        {"plant_nf", false, "plant.ndat", true},
        {"plant_qn", false, "plant.qdat", false},
        {"plant_qf", false, "plant.qdat", true},
        {"a_nn_b_nn", false, "a_b.ndat", false},
        {"a_nf_nn", false, "a_nf.ndat", false},  // "_nn" is tested first; only its occurrences go
        {"x_nn_qf", false, "x_nn.qdat", true},
        {"plant_nf_x", false, nullptr, false},
        {"plant", false, nullptr, false},
        {"plant_NF", false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NameRule rule = name_rule(c.name);
        EXPECT_EQ(rule.parse_command_line, c.parse);
        EXPECT_EQ(rule.file.has_value(), c.file != nullptr);
        // EXPECT does not stop the test, so this guard keeps a missing file name from being
        // dereferenced after the check above has failed.
        if (c.file && rule.file) {
            EXPECT_EQ(*rule.file, wxString(c.file));
        }
        EXPECT_EQ(rule.full_screen, c.full);
    }
}

// The test number may be attached or separate: "-t3" and "-t 7" both set kTest and the number.
// Since kTest is its own flag, a line without "-t" leaves the flag clear and the number 0.
TEST(StartRules, CommandLineSetsTheStartFlagsAndIgnoresSyntaxErrors) {
    struct Case {
        std::vector<wxString> line;
        std::int32_t flags;
        long test;
        const char* code;
        bool help;
    } const cases[] = {
        {args({"zov_wxrun", "demo.ndat"}), 0, 0, "", false},
        {args({"zov_wxrun", "demo.ndat", "-f"}), StartFlags::kFullScreen, 0, "", false},
        {args({"zov_wxrun", "demo.ndat", "-t3"}), StartFlags::kTest, 3, "", false},
        {args({"zov_wxrun", "demo.ndat", "-s", "-m", "-g", "-t", "7", "-c", "abc", "-f"}),
         StartFlags::kScale | StartFlags::kMaster | StartFlags::kGencode | StartFlags::kTest | StartFlags::kCode |
             StartFlags::kFullScreen,
         7, "abc", false},
        {args({"zov_wxrun", "demo.ndat", "--full"}), StartFlags::kFullScreen, 0, "", false},
        {args({"zov_wxrun", "demo.ndat", "-x"}), 0, 0, "", false},  // unknown switch: ignored
        {args({"zov_wxrun", "-h"}), 0, 0, "", true},
        {args({"zov_wxrun", "demo.ndat", "--help"}), 0, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.back());
        const CommandLine line = parse_command_line(c.line);
        EXPECT_EQ(line.help, c.help);
        // For a help request nothing is promised about the flags, number or code, so they are not
        // compared.
        if (c.help) continue;
        EXPECT_EQ(line.start_flags, c.flags);
        EXPECT_EQ(line.test_number, c.test);
        EXPECT_EQ(line.code, wxString(c.code));
    }
    // Fragments are looked for instead of the whole text, so the layout of the help may change as
    // long as these descriptions stay.
    const wxString usage = parse_command_line(args({"zov_wxrun", "-h"})).usage;
    for (const char* text : {"show this help message", "input file", "set full screen", "scale app", "master mode",
                             "generate mem code", "start in testmode", "com memory code"})
        EXPECT_NE(usage.Find(text), wxNOT_FOUND) << text << "\n" << usage;
}

// Bit n of the mask stands for number n being taken: 0x8 is bit 3, so "-t3" is refused there but
// granted with 0x1. A plain file start looks at bit 0 and ignores the others, which is why 0x8
// still gives a claim.
TEST(StartRules, ProcessNumberClaim) {
    using O = ProcessClaim::Outcome;
    struct Case {
        std::vector<wxString> line;
        std::uint32_t mask;
        O outcome;
        int number;
        // True when the claim is to replace the mask instead of adding one bit to it; in these
        // rows that is a granted start with a file and no third argument.
        bool whole;
    } const cases[] = {
        {args({"zov_wxrun"}), 0x1, O::Claim, 0, false},  // no file: asked for, no test
        {args({"zov_wxrun", "a.ndat"}), 0x0, O::Claim, 0, true},
        {args({"zov_wxrun", "a.ndat"}), 0x8, O::Claim, 0, true},
        {args({"zov_wxrun", "a.ndat"}), 0x1, O::Refuse, 0, false},
        {args({"zov_wxrun", "a.ndat", "-t3"}), 0x1, O::Claim, 3, false},  // bit 0 not looked at
        {args({"zov_wxrun", "a.ndat", "-t3"}), 0x8, O::Refuse, 3, false},
        {args({"zov_wxrun", "a.ndat", "-t", "3"}), 0x0, O::Claim, 3, false},
        {args({"zov_wxrun", "a.ndat", "-t31"}), 0x80000000, O::Refuse, 31, false},
        {args({"zov_wxrun", "a.ndat", "-t0"}), 0x1, O::Claim, 0, false},  // 0 is never tested here
        {args({"zov_wxrun", "a.ndat", "-x"}), 0x1, O::Claim, 0, false},
        {args({"zov_wxrun", "a.ndat", "-f", "-t3"}), 0x1, O::Claim, 0, false},  // only the third argument counts
        {args({"zov_wxrun", "a.ndat", "-t32"}), 0x0, O::Invalid, 0, false},
        {args({"zov_wxrun", "a.ndat", "-t-1"}), 0x0, O::Invalid, 0, false},
        {args({"zov_wxrun", "a.ndat", "-t99999999999"}), 0x0, O::Invalid, 0, false},
        {args({"zov_wxrun", "a.ndat", "-tx"}), 0x0, O::Invalid, 0, false},
        {args({"zov_wxrun", "a.ndat", "-t"}), 0x0, O::Invalid, 0, false},
        {args({"zov_wxrun", "a.ndat", "-t 3"}), 0x0, O::Invalid, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.back() + " mask " + std::to_string(c.mask));
        const ProcessClaim claim = decide_claim(c.line, c.mask);
        EXPECT_EQ(claim.outcome, c.outcome);
        // An invalid number has no usable value to compare, so the message is checked for naming
        // the accepted range.
        if (c.outcome == O::Invalid) {
            EXPECT_NE(claim.message.Find("0 to 31"), wxNOT_FOUND);
            continue;
        }
        EXPECT_EQ(claim.number, c.number);
        EXPECT_EQ(claim.whole_mask, c.whole);
    }
}

class Header : public ::testing::Test {
protected:
    // Zeroing every byte lets a test rely on fields it does not set, such as quitAll reading 0
    // before closing. Clearing by bytes requires SharedBlock to stay trivially copyable.
    Header() : block(std::make_unique<SharedBlock>()) { std::memset(block.get(), 0, sizeof(SharedBlock)); }
    std::unique_ptr<SharedBlock> block;
};

TEST_F(Header, ClaimWritesTheMaskAndTheFirstWindowPlace) {
    block->processMask = 0x30;
    block->nextWindowX = 7;
    // Only the number is set, so the test also relies on a default ProcessClaim being one that
    // gets written. Number 3 adds bit 3: 0x30 | 0x08 = 0x38, and the window place stays untouched.
    ProcessClaim claim;
    claim.number = 3;
    apply_claim(*block, claim);
    EXPECT_EQ(block->processMask, 0x38u);
    EXPECT_EQ(block->nextWindowX, 7);

    // A whole-mask claim drops the old bits and ignores the number, which is still 3: 0x38 becomes
    // 1, not 0x39. It also resets the place for the next window.
    claim.whole_mask = true;
    apply_claim(*block, claim);
    EXPECT_EQ(block->processMask, 1u);
    EXPECT_EQ(block->nextWindowX, 100);
    EXPECT_EQ(block->nextWindowY, 100);

    // With whole_mask left on, a wrong write would give 1 again and go unnoticed. With number 5 it
    // would show as 0x21.
    claim.whole_mask = false;
    claim.number = 5;
    for (ProcessClaim::Outcome o : {ProcessClaim::Outcome::Refuse, ProcessClaim::Outcome::Invalid}) {
        claim.outcome = o;
        apply_claim(*block, claim);
        EXPECT_EQ(block->processMask, 1u);
    }
}

TEST_F(Header, ClosingGivesBackTheNumberOrStopsEveryone) {
    block->processMask = 0x0F;
    // Clears bit 3 alone: 0x0F & ~0x08 = 0x07.
    give_up_process(*block, 3);
    EXPECT_EQ(block->processMask, 0x07u);
    EXPECT_EQ(block->quitAll, 0);
    // Numbers outside 0 to 31 must be turned away before any shift, because shifting a 32-bit
    // value by 32 or by -1 is undefined in C++.
    for (int bad : {32, -1, 1000}) give_up_process(*block, bad);
    EXPECT_EQ(block->processMask, 0x07u);
    EXPECT_EQ(block->quitAll, 0);
    // Number 0 raises quitAll for the others and keeps its own bit, so the mask is still 0x07
    // afterwards.
    give_up_process(*block, 0);
    EXPECT_EQ(block->quitAll, 1);
    EXPECT_EQ(block->processMask, 0x07u);
}

TEST(StartRules, StartFileAndAbsolutePath) {
    // A file derived from the program's name wins over the argument. Without one the argument is
    // handed on unchanged, "x/../" included, and with neither there is no value.
    EXPECT_EQ(*start_file(name_rule("plant_qf"), args({"plant_qf", "other.ndat"})), "plant.qdat");
    EXPECT_EQ(*start_file(name_rule("zov_wxrun"), args({"zov_wxrun", "x/../a.ndat", "-t2"})), "x/../a.ndat");
    EXPECT_EQ(*start_file(name_rule("Zov_wxrun"), args({"Zov_wxrun", "a.ndat"})), "a.ndat");
    EXPECT_FALSE(start_file(name_rule("zov_wxrun"), args({"zov_wxrun"})));

    // The expected paths are built from the current and home folders at run time, so the test does
    // not depend on where it is started.
    const wxString cwd = wxGetCwd();
    EXPECT_EQ(absolute_path("x/../a.ndat"), cwd + "/a.ndat");
    EXPECT_EQ(absolute_path("/tmp/./b.ndat"), "/tmp/b.ndat");
    EXPECT_EQ(absolute_path("~/c.ndat"), wxGetHomeDir() + "/c.ndat");
}

// A coordinate moves to display size minus 100 once fewer than 50 pixels would remain: on 1920, x
// = 1870 stays but 1871 becomes 1820. On the left the window's width counts: -590 + 640 leaves 50
// and stays, -591 leaves 49 and becomes 0. A negative y becomes 0.
TEST(StartRules, WindowPlace) {
    struct Case {
        // size packs the width in the high 16 bits and the height in the low 16, and 0 means no
        // area to centre in. For 800 by 600 the window goes to 100 + (800 - 640) / 2 = 180 and 100
        // + (600 - 480) / 2 = 160. Both halves are unsigned: 0xFFFF is 65535, giving (65535 - 10)
        // / 2 = 32762, not a negative offset.
        std::int32_t x, y, size;
        int app_w, app_h, disp_w, disp_h;
        int want_x, want_y;
    } const cases[] = {
        {100, 100, 0, 640, 480, 1920, 1080, 100, 100},
        {2000, 100, 0, 640, 480, 1920, 1080, 1820, 100},
        {1871, 1031, 0, 640, 480, 1920, 1080, 1820, 980},   // on the limits
        {1870, 1030, 0, 640, 480, 1920, 1080, 1870, 1030},  // just inside
        {-300, -20, 0, 640, 480, 1920, 1080, -300, 0},      // not limited on the left
        {100, 100, (800 << 16) | 600, 640, 480, 1920, 1080, 180, 160},
        {100, 100, (801 << 16) | 601, 641, 481, 1920, 1080, 180, 160},  // halves truncate
        {0, 0, static_cast<std::int32_t>(0xFFFF0000u | 100), 10, 10, 70000, 1080, 32762, 45},
        {INT32_MAX, INT32_MIN, 0, 0, 0, 1920, 1080, 1820, 0},
        // Far off on the left the window comes onto the display; 50 pixels still showing are enough.
        {INT32_MIN, 100, 0, 640, 480, 1920, 1080, 0, 100},
        {INT32_MIN, INT32_MIN, static_cast<std::int32_t>(0xFFFFFFFFu), 640, 480, 1920, 1080, 0, 0},
        {-591, 100, 0, 640, 480, 1920, 1080, 0, 100},
        {-590, 100, 0, 640, 480, 1920, 1080, -590, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " size " + std::to_string(c.size));
        // The INT32_MIN and INT32_MAX rows require sums that do not overflow 32 bits, otherwise a
        // far-off place could wrap round to the opposite side.
        const WindowSpot spot = place_window_spot(c.x, c.y, c.size, c.app_w, c.app_h, c.disp_w, c.disp_h);
        EXPECT_EQ(spot.x, c.want_x);
        EXPECT_EQ(spot.y, c.want_y);
    }
}

}  // namespace
}  // namespace zov
