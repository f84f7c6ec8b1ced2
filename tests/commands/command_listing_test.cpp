// The command listing as text: the "c:" lines of a data file come back byte for byte, an empty list
// gives an empty text, a count from a damaged file is held to the table, and the current command's
// line is found by its character position (ISO 8859-1: one byte, one character), not by its index.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commands/CommandListing.h"
#include "document/AppData.h"
#include "document/TextData.h"
#include "document/Text.h"

namespace zov {
namespace {

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The "c:" lines of a data file as stored, without their line ends.
std::vector<std::string> command_lines_of(const std::string& bytes) {
    std::vector<std::string> out;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("c:", 0) == 0) out.push_back(line);
    }
    return out;
}

TEST(CommandListing, TheDataFilesCommandLinesComeBackAsStored) {
    const std::string bytes = read_bytes(std::string(std::getenv("ZOV_TEST_DATA")) + "/document/fixtures/plant.ndat");
    const std::vector<std::string> lines = command_lines_of(bytes);
    ASSERT_EQ(lines.size(), 3u);
    auto doc = std::make_unique<AppData>();
    TextFontLines fonts;
    read_text_data(bytes, *doc, fonts);
    ASSERT_EQ(doc->command_count, 3);

    std::string expected;
    for (const std::string& l : lines) expected += l + "\n";
    struct Case {
        int current;
        std::size_t position;
    };
    const std::vector<Case> cases = {
        {0, 0},                                                 // no current command: the top
        {1, 0},
        {2, lines[0].size() + 1},                               // after line 1 and its line feed
        {3, lines[0].size() + lines[1].size() + 2},
        {4, expected.size()},                                   // past the end: no command of this key
    };
    for (const Case& c : cases) {
        doc->current_command = c.current;
        const CommandListing listing = command_listing(*doc);
        EXPECT_EQ(listing.text, expected);
        EXPECT_EQ(listing.current_position, c.position) << "current " << c.current;
    }
}

TEST(CommandListing, EmptyOrDamagedCountsAndLatin1Names) {
    auto doc = std::make_unique<AppData>();
    EXPECT_EQ(command_listing(*doc).text, "");
    EXPECT_EQ(command_listing(*doc).current_position, 0u);
    doc->command_count = -4;
    EXPECT_EQ(command_listing(*doc).text, "");

    // More commands than the table holds: the listing stops at its last slot.
    doc->command_count = kMaxCommands + 50;
    doc->current_command = kMaxCommands + 20;
    const CommandListing full = command_listing(*doc);
    EXPECT_EQ(std::count(full.text.begin(), full.text.end(), '\n'), kMaxCommands);
    EXPECT_EQ(full.current_position, full.text.size());

    // A name with ISO 8859-1 letters stays one byte per character, so positions stay characters.
    doc->command_count = 2;
    doc->current_command = 2;
    set_name(doc->commands[1].name, "Gr\xfc\xdf" "e");
    set_name(doc->commands[2].name, "zwei");
    const CommandListing two = command_listing(*doc);
    const std::string first = two.text.substr(0, two.text.find('\n'));
    EXPECT_EQ(first.rfind("c:Gr\xfc\xdf" "e ", 0), 0u);
    EXPECT_EQ(two.current_position, first.size() + 1);
    EXPECT_EQ(two.text.substr(two.current_position, 6), "c:zwei");
}

}  // namespace
}  // namespace zov
