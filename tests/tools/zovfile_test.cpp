// zovfile as a separate process: the dump against a fixture's own lines, conversions between text and
// binary files that read back to the same document, the store's normalisation, notes and refusals.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>


#include <gtest/gtest.h>

#include "common/Spawn.h"
#include "document/BinaryDataFile.h"
#include "document/DataFileFixtures.h"  // tests/document

namespace zov {
namespace {

using testing::file_bytes;
using testing::file_text;
using testing::fill_every_kind;
using testing::TempDir;
using testing::write_bytes;

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs zovfile with an argument vector; output through files so that a long dump cannot block a pipe.
ToolRun zovfile(const TempDir&, const std::vector<std::string>& args) {
    const spawn::Result run = spawn::run((spawn::bin_dir() / "zovfile").string(), args);
    return {run.exit.value_or(-1), run.out, run.err};
}

std::string fixture(const std::string& name) {
    const char* data = std::getenv("ZOV_TEST_DATA");
    return std::string(data ? data : "tests") + "/document/fixtures/" + name;
}

std::vector<std::string> split_crlf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// A store marks each user scale with the slot it had before the store, so a second store of a file
// whose scales moved writes other marks; everything else must stay.
std::string without_scale_marks(std::string text) {
    for (std::size_t at = 0; (at = text.find("j:", at)) != std::string::npos; at += 2)
        if ((at == 0 || text[at - 1] == '\n') && at + 40 <= text.size()) text.replace(at + 32, 8, "--------");
    return text;
}

TEST(ZovfileTest, DumpShowsTheSummaryAndTheFixturesOwnLines) {
    TempDir dir;
    const ToolRun r = zovfile(dir, {"dump", fixture("plant.ndat")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The fixture was written as the editor stores (by the printf formats of the file layout, not by
    // this program), so its record lines are exactly what the dump prints.
    const std::vector<std::string> file = split_crlf(file_text(fixture("plant.ndat")));
    ASSERT_EQ(file.size(), 19u);
    std::string expected =
        "size 800 x 600 cycle 150 windows 2 keys 3 objects 2 actions 2 commands 3 setups 1 last_scale 16\n";
    for (std::size_t i = 5; i < file.size(); ++i) expected += file[i] + "\n";
    EXPECT_EQ(r.out, expected);
}

TEST(ZovfileTest, ConvertedFilesReadBackToTheSameDocument) {
    TempDir dir;
    const auto p = [&](const char* n) { return dir.path(n).string(); };
    for (const char* name : {"plant.ndat", "unsorted.ndat", "mixed.ndat", "header_only.ndat", "no_final_eol.ndat",
                             "foreign_fonts.ndat"}) {
        SCOPED_TRACE(name);
        const ToolRun first = zovfile(dir, {"convert", fixture(name), p("b.ndat")});
        ASSERT_EQ(first.status, 0) << first.err;
        const ToolRun second = zovfile(dir, {"convert", p("b.ndat"), p("c.nsub")});
        ASSERT_EQ(second.status, 0) << second.err;
        const ToolRun b = zovfile(dir, {"dump", p("b.ndat")});
        const ToolRun c = zovfile(dir, {"dump", p("c.nsub")});
        ASSERT_EQ(b.status, 0);
        EXPECT_EQ(without_scale_marks(b.out), without_scale_marks(c.out));
        // Apart from the path in the header the two files are the same bytes.
        std::vector<std::string> lb = split_crlf(without_scale_marks(file_text(p("b.ndat"))));
        std::vector<std::string> lc = split_crlf(without_scale_marks(file_text(p("c.nsub"))));
        ASSERT_FALSE(lb.empty());
        ASSERT_FALSE(lc.empty());
        EXPECT_EQ(lb[0].substr(0, 27), lc[0].substr(0, 27));
        EXPECT_EQ(lc[0].substr(27), p("c.nsub"));
        lb.erase(lb.begin());
        lc.erase(lc.begin());
        EXPECT_EQ(lb, lc);
    }

    // A file stored by the editor converts to itself: fonts, cycle time and 8-bit texts included.
    ASSERT_EQ(zovfile(dir, {"convert", fixture("plant.ndat"), p("p.ndat")}).status, 0);
    std::vector<std::string> original = split_crlf(file_text(fixture("plant.ndat")));
    std::vector<std::string> converted = split_crlf(file_text(p("p.ndat")));
    original.erase(original.begin());
    converted.erase(converted.begin());
    EXPECT_EQ(converted, original);
    EXPECT_NE(file_text(p("p.ndat")).find("Start|L\xE4uft"), std::string::npos);
}

TEST(ZovfileTest, ConvertStoresAsTheEditorDoes) {
    TempDir dir;
    const std::string out = dir.path("n.ndat").string();
    ASSERT_EQ(zovfile(dir, {"convert", fixture("unsorted.ndat"), out}).status, 0);
    const ToolRun r = zovfile(dir, {"dump", out});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "size 640 x 480 cycle 200 windows 0 keys 3 objects 2 actions 3 commands 3 setups 2 last_scale 16");
    const std::vector<std::string> lines = split_crlf(file_text(out));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "h: zov_kit 17 01 0640 0480 " + out);
    EXPECT_EQ(lines[4], "s:rt! 200");
    // Keys numbered 1..3; the one used scale, 18, is now 16 and its instrument follows.
    const std::string k12 = "\nk:K12" + std::string(26, ' ') + " 000060 000000 000020 000020 00000003 ";
    EXPECT_NE(r.out.find(k12), std::string::npos) << r.out;
    const std::string rund = "\no:Rund" + std::string(25, ' ') + " 000000 000040 000100 000100 000001 ";
    const std::size_t at = r.out.find(rund);
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(at + 1 + 85, 20), "000270 000010 000016");
    EXPECT_EQ(r.out.substr(at + 1 + 154, 8), "00000005");
}

TEST(ZovfileTest, NotesAndWriteFailures) {
    TempDir dir;
    // Lines beyond a table are skipped, and the tool says so.
    std::string text = "h: zov_kit 17 01 0640 0480 full.ndat\r\n";
    for (int i = 0; i < 101; ++i) text += "w:win\r\n";
    std::ofstream(dir.path("full.ndat"), std::ios::binary) << text;
    ToolRun r = zovfile(dir, {"dump", dir.path("full.ndat").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(" windows 99 "), std::string::npos);
    EXPECT_NE(r.err.find("full.ndat: 2 window lines skipped: the table holds 99"), std::string::npos) << r.err;

    // A file that cannot be created is a failure, never a quiet success.
    r = zovfile(dir, {"convert", fixture("plant.ndat"), dir.path("no/such/folder/out.ndat").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("out.ndat: cannot be created"), std::string::npos) << r.err;
}

TEST(ZovfileTest, ConvertOntoAFullDiskKeepsTheExistingFile) {
    for (const char* name : {"app.ndat", "app.qdat"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        const std::vector<unsigned char> old{'o', 'l', 'd', ' ', 'a', 'p', 'p', '\r', '\n'};
        write_bytes(dir.path(name), old);
        // A file-size limit stands in for a full disk.
        spawn::Options limited;
        limited.file_size_limit = 1000;
        const spawn::Result full =
            spawn::run((spawn::bin_dir() / "zovfile").string(), {"convert", fixture("plant.ndat"), dir.path(name).string()},
                       limited);
        EXPECT_EQ(full.exit, 1) << full.err;
        EXPECT_EQ(file_bytes(dir.path(name)), old);
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path(""))) left.push_back(entry.path().filename());
        EXPECT_EQ(left, std::vector<std::string>{name});  // no temporary file
        // With room enough the same conversion replaces it.
        EXPECT_EQ(zovfile(dir, {"convert", fixture("plant.ndat"), dir.path(name).string()}).status, 0);
        EXPECT_GT(file_bytes(dir.path(name)).size(), 1000u);
    }
}

// A text file without its header line, which carries the path it was written under.
std::string without_header(const std::string& text) { return text.substr(text.find('\n') + 1); }

TEST(ZovfileTest, TextToBinaryToTextGivesTheSameDocument) {
    TempDir dir;
    const auto p = [&](const char* n) { return dir.path(n).string(); };
    ASSERT_EQ(zovfile(dir, {"convert", fixture("plant.ndat"), p("ref.ndat")}).status, 0);
    const ToolRun to_binary = zovfile(dir, {"convert", p("ref.ndat"), p("app.qdat")});
    ASSERT_EQ(to_binary.status, 0) << to_binary.err;
    const ToolRun to_sub = zovfile(dir, {"convert", p("app.qdat"), p("menu.qsub")});
    ASSERT_EQ(to_sub.status, 0) << to_sub.err;
    const ToolRun back = zovfile(dir, {"convert", p("menu.qsub"), p("back.nsub")});
    ASSERT_EQ(back.status, 0) << back.err;

    EXPECT_EQ(without_header(file_text(p("back.nsub"))), without_header(file_text(p("ref.ndat"))));
    EXPECT_EQ(file_bytes(p("app.qdat")), file_bytes(p("menu.qsub")));
    const ToolRun ref = zovfile(dir, {"dump", p("ref.ndat")});
    ASSERT_EQ(ref.status, 0);
    for (const char* f : {"app.qdat", "menu.qsub", "back.nsub"}) {
        const ToolRun d = zovfile(dir, {"dump", p(f)});
        EXPECT_EQ(d.status, 0) << f;
        EXPECT_EQ(d.out, ref.out) << f;
    }
}

TEST(ZovfileTest, ReadsLockedFilesAsTheRuntimeAndWritesWithoutPassword) {
    TempDir dir;
    auto doc = std::make_unique<AppData>();
    fill_every_kind(*doc);
    ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("locked.qdat"), "secret", *doc, nullptr).ok());

    const ToolRun d = zovfile(dir, {"dump", dir.path("locked.qdat").string()});
    EXPECT_EQ(d.status, 0) << d.err;
    EXPECT_NE(d.out.find("\nk:key3"), std::string::npos);
    EXPECT_EQ(d.out.find("secret"), std::string::npos);

    ASSERT_EQ(zovfile(dir, {"convert", dir.path("locked.qdat").string(), dir.path("open.qdat").string()}).status, 0);
    const auto open = file_bytes(dir.path("open.qdat"));
    ASSERT_GT(open.size(), 45u);
    EXPECT_EQ(open[44], 0);  // no password byte count
    EXPECT_EQ(file_bytes(dir.path("locked.qdat")).size(), open.size() + 6);
}

TEST(ZovfileTest, RefusalsEndWithTheReason) {
    TempDir dir;
    auto doc = std::make_unique<AppData>();
    fill_every_kind(*doc);
    ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("good.qdat"), "", *doc, nullptr).ok());
    const auto bytes = file_bytes(dir.path("good.qdat"));
    auto refused = bytes;
    refused[16 + 3] = 100;  // window count 100
    write_bytes(dir.path("refused.qdat"), refused);
    write_bytes(dir.path("short.qsub"), std::vector<unsigned char>(bytes.begin(), bytes.end() - 1));
    std::filesystem::copy_file(dir.path("good.qdat"), dir.path("upper.QDAT"));

    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const auto p = [&](const char* n) { return dir.path(n).string(); };
    const Case cases[] = {
        {{"dump", p("refused.qdat")}, 1, "window count 100"},
        {{"convert", p("refused.qdat"), p("out.ndat")}, 1, "window count 100"},
        {{"dump", p("short.qsub")}, 1, "damaged"},
        {{"convert", p("short.qsub"), p("out.qdat")}, 1, "damaged"},
        {{"dump", p("none.qdat")}, 1, "none.qdat: not found"},
        {{"convert", p("none.nsub"), p("out.ndat")}, 1, "none.nsub: not found"},
        {{"dump", p("upper.QDAT")}, 2, "not a data file"},
        {{"convert", p("good.qdat"), p("out.txt")}, 2, "out.txt: not a data file"},
        {{}, 2, "usage"},
        {{"dump"}, 2, "usage"},
        {{"list", p("good.qdat")}, 2, "usage"},
        {{"convert", p("good.qdat")}, 2, "usage"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        const ToolRun r = zovfile(dir, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    for (const char* out : {"out.ndat", "out.qdat", "out.txt"}) EXPECT_FALSE(std::filesystem::exists(p(out))) << out;
}

}  // namespace
}  // namespace zov
