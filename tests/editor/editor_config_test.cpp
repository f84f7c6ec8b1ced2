// The editor's configuration store: the 48 keys written in order and read back, damaged files giving the
// defaults with one message, the editor's own store under a temporary HOME, the start-mode decision and
// the program's data folder.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/fileconf.h>
#include <wx/init.h>

#include "document/AppData.h"
#include "common/Spawn.h"
#include "common/TempDir.h"
#include "document/EditorSettings.h"
#include "document/FakePrompt.h"
#include "editor/EditorConfig.h"
#include "editor/StartMode.h"

namespace zov {
namespace {

namespace fs = std::filesystem;

// Runs the configuration store against real files. Settings filled with distinct values are
// written through a wxFileConfig, the raw lines are inspected, and the file is read back into
// fresh objects that began with other values. Damaged files are made by editing those lines
// between the write and the read. Tests of the editor's own store point HOME at a temporary folder
// and put it back at the end, and the failing stores run in a forked child so that the file size
// limit and the signal stay out of the test process. The toolkit is initialised once around all
// tests.
class Toolkit : public ::testing::Environment {
public:
    void SetUp() override { init_ = std::make_unique<wxInitializer>(); }
    // Released here, while the program is still fully running, instead of during the destruction
    // of static objects.
    void TearDown() override { init_.reset(); }

private:
    std::unique_ptr<wxInitializer> init_;
};
// Registered during static initialisation, so it is in place before the tests start. GoogleTest
// takes ownership of the environment, so nothing here may delete it.
[[maybe_unused]] const auto* const kToolkit = ::testing::AddGlobalTestEnvironment(new Toolkit);

// A folder that lives as long as this object. Do not copy it: the destructor of each copy would
// remove the same folder.
struct TempFolder {
    fs::path path;
    TempFolder() {
        path = spawn::make_own_folder("config");
    }
    ~TempFolder() {
        std::error_code ec;
        // The overload with an error code does not throw, which matters in a destructor; a failed
        // removal is ignored.
        fs::remove_all(path, ec);
    }
};

using RecordingPrompt = testing::FakePrompt;

// Opens exactly the given file: no application or vendor name, no global file. The object parses
// the file when it is created, so a test must open a new one to see what was written since.
std::unique_ptr<wxFileConfig> file_config(const fs::path& file) {
    return std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, wxString(file.string()), wxEmptyString,
                                          wxCONFIG_USE_LOCAL_FILE);
}

// Blank lines are skipped, so the number of lines is the number of entries, and a line blanked by
// a test counts as removed.
std::vector<std::string> file_lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

void write_lines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& l : lines) out << l << "\n";
}

// The expected order in the file. Tests also index the lines by position in this list, for example
// 16 for default_key_atcolor, 27 for ZovStartmode and 44 for systxt_xposition, so inserting a key
// shifts those numbers.
const std::vector<std::string> kKeyOrder = {
    "ToolFont",           "LastFile",           "PixMapDir",         "BitMapDir",          "ImageDir",
    "MusterDir",          "PlottDir",           "FunctionDir",       "UserDir",            "default_key_dx",
    "default_key_dy",     "default_key_mode",   "default_key_fcolor", "default_key_tcolor", "default_key_amode",
    "default_key_afcolor", "default_key_atcolor", "default_win_dx",   "default_win_dy",     "default_win_fcolor",
    "default_win_tcolor", "default_win_mode",   "default_obj_dx",    "default_obj_dy",     "default_obj_fcolor",
    "default_obj_tcolor", "default_obj_mode",   "ZovStartmode",      "comwin_xposition",   "comwin_yposition",
    "comwin_width",       "comwin_height",      "drawwin_xposition", "drawwin_yposition",  "drawwin_width",
    "drawwin_height",     "comgra_xposition",   "comgra_yposition",  "comgra_width",       "comgra_height",
    "actgra_xposition",   "actgra_yposition",   "actgra_width",      "actgra_height",      "systxt_xposition",
    "systxt_yposition",   "systxt_width",       "systxt_height",
};

// Settings with a value of its own in every key.
void fill(EditorSettings& s, AppData& a) {
    // The blank in the path has to survive the round trip.
    a.file_path = "/home/user/apps/plant one.ndat";
    // wxConfig expands environment variables in strings on reading unless told otherwise; the
    // "$HOME" shows that folder texts come back literally.
    for (int i = 0; i < kSettingsFolderCount; ++i) s.folders[static_cast<std::size_t>(i)] = wxString::Format("/f/%d $HOME", i);
    // 0x80000001 and 0xFFFFFFFF have the top bit set, so they test that unsigned words survive
    // being stored as signed numbers.
    s.new_key = {11, 12, 0x80000001, 0x010203, 0x040506, 0xFFFFFFFF, 0x070809, 0x0A0B0C};
    s.new_window = {21, 22, 0x111111, 0x222222, 0x80000004};
    s.new_object = {31, 32, 0x333333, 0x444444, 0xB0AC100A};
    s.start_mode = true;
}

// The magnitudes run from 1 to 20 without a repeat, so a swapped field or rectangle is noticed.
// The -5 covers a window placed left of the screen's origin.
ExitGeometry geometry() {
    return {{1, 2, 3, 4}, {-5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19, 20}};
}

void expect_rect(const SettingsRect& r, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

// The counterpart of fill() and geometry(): a value changed there has to be changed here too.
void expect_written_values(const EditorSettings& s, const AppData& a) {
    EXPECT_EQ(a.file_path, "/home/user/apps/plant one.ndat");
    for (int i = 0; i < kSettingsFolderCount; ++i)
        EXPECT_EQ(s.folders[static_cast<std::size_t>(i)], wxString::Format("/f/%d $HOME", i));
    EXPECT_EQ(s.new_key.width, 11);
    EXPECT_EQ(s.new_key.height, 12);
    EXPECT_EQ(s.new_key.mode, 0x80000001u);
    EXPECT_EQ(s.new_key.field_colour, 0x010203u);
    EXPECT_EQ(s.new_key.text_colour, 0x040506u);
    EXPECT_EQ(s.new_key.alternate_mode, 0xFFFFFFFFu);
    EXPECT_EQ(s.new_key.alternate_field_colour, 0x070809u);
    EXPECT_EQ(s.new_key.alternate_text_colour, 0x0A0B0Cu);
    EXPECT_EQ(s.new_window.width, 21);
    EXPECT_EQ(s.new_window.height, 22);
    EXPECT_EQ(s.new_window.field_colour, 0x111111u);
    EXPECT_EQ(s.new_window.text_colour, 0x222222u);
    EXPECT_EQ(s.new_window.mode, 0x80000004u);
    EXPECT_EQ(s.new_object.width, 31);
    EXPECT_EQ(s.new_object.height, 32);
    EXPECT_EQ(s.new_object.field_colour, 0x333333u);
    EXPECT_EQ(s.new_object.text_colour, 0x444444u);
    EXPECT_EQ(s.new_object.mode, 0xB0AC100Au);
    expect_rect(s.main_frame_rect, 1, 2, 3, 4);
    expect_rect(s.draw_window_rect, -5, 6, 7, 8);
    expect_rect(s.command_graph_rect, 9, 10, 11, 12);
    expect_rect(s.action_graph_rect, 13, 14, 15, 16);
    expect_rect(s.system_text_rect, 17, 18, 19, 20);
}

// Writes a complete file from the filled settings.
void write_complete(const fs::path& file) {
    EditorSettings s("/data");
    auto a = std::make_unique<AppData>();
    fill(s, *a);
    auto config = file_config(file);
    // ASSERT_TRUE ends only this helper, not the calling test. The config object is destroyed on
    // return, so the file is complete before the caller reads it.
    ASSERT_TRUE(write_configuration(*config, s, *a, "Sans Bold 11", geometry()));
}

TEST(EditorConfigTest, ACompleteFileRoundTripsAllKeysInOrder) {
    TempFolder tmp;
    const fs::path file = tmp.path / "zov.ini";
    write_complete(file);

    const std::vector<std::string> lines = file_lines(file);
    // An assertion and not an expectation, because the fixed indexes below need all the lines to
    // exist.
    ASSERT_EQ(lines.size(), kKeyOrder.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, lines[i].find('=')), kKeyOrder[i]);
    // Mode words are written as signed 32-bit decimals: 0xB0AC100A is 2964066314, and less
    // 4294967296 that is -1330900982.
    EXPECT_EQ(lines[26], "default_obj_mode=-1330900982");
    EXPECT_EQ(lines[27], "ZovStartmode=1");
    // 0x0A0B0C in decimal: 10 x 65536 + 11 x 256 + 12.
    EXPECT_EQ(lines[16], "default_key_atcolor=658188");

    // Another data folder than the one used for writing, so a value taken from the defaults would
    // not match.
    EditorSettings s("/elsewhere");
    auto a = std::make_unique<AppData>();
    RecordingPrompt prompt;
    auto config = file_config(file);
    const ConfigurationRead read = read_configuration(*config, s, *a, "/elsewhere", prompt);
    EXPECT_TRUE(read.complete);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(read.tool_font, "Sans Bold 11");
    EXPECT_TRUE(s.start_mode);
    expect_written_values(s, *a);
}

TEST(EditorConfigTest, WritingPutsTheKeysInTheTablesOrderWhateverTheFileHeld) {
    TempFolder tmp;
    const fs::path file = tmp.path / "zov.ini";
    write_complete(file);
    std::vector<std::string> lines = file_lines(file);
    // The reversed order and a foreign entry in the middle show that writing does not simply
    // update lines in place.
    std::reverse(lines.begin(), lines.end());
    lines.insert(lines.begin() + 10, "SomeoneElses=kept");
    write_lines(file, lines);
    write_complete(file);
    lines = file_lines(file);
    ASSERT_EQ(lines.size(), kKeyOrder.size() + 1);
    // Our keys are taken out and added again at the end, so the foreign entry moves from the
    // middle to the front and keeps its value.
    EXPECT_EQ(lines[0], "SomeoneElses=kept");
    for (std::size_t i = 0; i < kKeyOrder.size(); ++i)
        EXPECT_EQ(lines[i + 1].substr(0, lines[i + 1].find('=')), kKeyOrder[i]);
}

// The usual second quit: the file holds our keys and nothing else, so every line is taken out before
// the keys go back in.
TEST(EditorConfigTest, WritingOverAFileOfOurKeysAloneKeepsEveryKey) {
    TempFolder tmp;
    const fs::path file = tmp.path / "zov.ini";
    write_complete(file);
    write_complete(file);
    const std::vector<std::string> lines = file_lines(file);
    ASSERT_EQ(lines.size(), kKeyOrder.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, lines[i].find('=')), kKeyOrder[i]);
    EXPECT_EQ(lines[44], "systxt_xposition=17");
}

// The expected fallback values. The folders and the default file are built from the data folder
// handed in, so the caller must pass the same one it gave to read_configuration.
void expect_defaults(const EditorSettings& s, const wxString& data) {
    expect_rect(s.main_frame_rect, 800, 50, 200, 200);
    expect_rect(s.draw_window_rect, 100, 50, 200, 200);
    expect_rect(s.command_graph_rect, 100, 50, 200, 200);
    expect_rect(s.action_graph_rect, 100, 50, 200, 200);
    expect_rect(s.system_text_rect, 100, 50, 300, 200);
    EXPECT_EQ(s.new_key.width, 100);
    EXPECT_EQ(s.new_key.height, 40);
    EXPECT_EQ(s.new_key.mode, 0x2001060Bu);
    EXPECT_EQ(s.new_key.field_colour, 0x958356u);
    EXPECT_EQ(s.new_key.text_colour, 0xFFE193u);
    EXPECT_EQ(s.new_key.alternate_mode, 0x2001060Bu);
    EXPECT_EQ(s.new_key.alternate_field_colour, 0x958356u);
    EXPECT_EQ(s.new_key.alternate_text_colour, 0xFFE193u);
    EXPECT_EQ(s.new_window.width, 200);
    EXPECT_EQ(s.new_window.height, 100);
    EXPECT_EQ(s.new_window.field_colour, 0x958356u);
    EXPECT_EQ(s.new_window.text_colour, 0u);
    EXPECT_EQ(s.new_window.mode, 4u);
    EXPECT_EQ(s.new_object.width, 100);
    EXPECT_EQ(s.new_object.height, 100);
    EXPECT_EQ(s.new_object.field_colour, 0xC0C0C0u);
    EXPECT_EQ(s.new_object.text_colour, 0xFFE193u);
    EXPECT_EQ(s.new_object.mode, 0xB0AC100Au);
    const char* folders[] = {"/graphics/pixmaps", "/graphics/bitmap", "/graphics/image", "/graphics/pattern",
                             "/graphics/plott",   "/functions",       "/example"};
    for (int i = 0; i < kSettingsFolderCount; ++i) EXPECT_EQ(s.folders[static_cast<std::size_t>(i)], data + folders[i]);
    EXPECT_EQ(s.default_file, data + "/example/default.ndat");
}

TEST(EditorConfigTest, DamagedFilesGiveTheDefaultsWithOneMessage) {
    struct Case {
        const char* name;
        // The line of this key is replaced by the text in the next field, or blanked if that is
        // null.
        const char* drop;     // key whose line is removed; nullptr: none
        const char* replace;  // a line put in its place; nullptr: none
        bool empty_file;
        // Also tells whether the read counts as incomplete; the two go together in every case.
        bool message;
    };
    // 4294967296 is 2 to the power of 32, the first value that does not fit 32 bits at all. A
    // missing ZovStartmode is the one defect here that is tolerated without a message.
    const Case cases[] = {
        {"empty file", nullptr, nullptr, true, true},
        {"UserDir missing", "UserDir", nullptr, false, true},
        {"integer key holding text", "comgra_width", "comgra_width=wide", false, true},
        {"number beyond 32 bits", "default_key_dx", "default_key_dx=4294967296", false, true},
        {"ZovStartmode missing", "ZovStartmode", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const fs::path file = tmp.path / "zov.ini";
        write_complete(file);
        std::vector<std::string> lines = c.empty_file ? std::vector<std::string>{} : file_lines(file);
        if (c.drop != nullptr)
            for (std::string& l : lines)
                if (l.rfind(std::string(c.drop) + "=", 0) == 0) l = c.replace != nullptr ? c.replace : "";
        // The altered lines are written before the config object is created below, since that is
        // when they are parsed.
        write_lines(file, lines);

        EditorSettings s("/elsewhere");
        auto a = std::make_unique<AppData>();
        // The path and the start mode begin with values that no case expects from an empty file,
        // so the "" and false checked below must come from the read.
        a->file_path = "/was/here.ndat";
        s.start_mode = true;
        RecordingPrompt prompt;
        auto config = file_config(file);
        const ConfigurationRead read = read_configuration(*config, s, *a, "/data", prompt);
        EXPECT_EQ(read.complete, !c.message);
        if (c.message) {
            ASSERT_EQ(prompt.asked.size(), 1u);
            EXPECT_EQ(prompt.asked[0].kind, "message");
            EXPECT_EQ(prompt.asked[0].message, "Lesen der ini werte gescheitert");
            EXPECT_EQ(prompt.asked[0].caption, "weiter ?");
            // One bad key discards all the sizes, colours, folders and rectangles, not just its
            // own value. The folders follow the "/data" passed to the read, not the "/elsewhere"
            // given to the constructor.
            expect_defaults(s, "/data");
        } else {
            EXPECT_TRUE(prompt.asked.empty());
            // Without ZovStartmode the other values are still taken from the file.
            expect_written_values(s, *a);
        }
        // Fonts, LastFile and the start mode keep what was read.
        if (c.empty_file) {
            EXPECT_EQ(read.tool_font, "");
            EXPECT_EQ(a->file_path, "");
            EXPECT_FALSE(s.start_mode);
        } else {
            EXPECT_EQ(read.tool_font, "Sans Bold 11");
            EXPECT_EQ(a->file_path, "/home/user/apps/plant one.ndat");
            // A missing start mode reads as false and does not keep the earlier true.
            EXPECT_EQ(s.start_mode, std::string(c.name) != "ZovStartmode missing");
        }
    }
}

TEST(EditorConfigTest, TheEditorsStoreLivesWhereTheToolkitPutsItUnderHome) {
    TempFolder home;
    const char* old_home = std::getenv("HOME");
    // Copied before setenv, which may invalidate the text that getenv returned. Afterwards
    // old_home is only compared with null.
    const std::string saved = old_home != nullptr ? old_home : "";
    setenv("HOME", home.path.c_str(), 1);
    {
        // The block destroys the config object, so the store is on disk before the file is
        // examined and reopened.
        EditorSettings s("/data");
        auto a = std::make_unique<AppData>();
        fill(s, *a);
        auto config = open_editor_configuration();
        EXPECT_TRUE(write_configuration(*config, s, *a, "Serif 9", geometry()));
    }
    // The toolkit is asked for the path instead of spelling it out here. The question must come
    // after HOME is changed, because the answer depends on it.
    const fs::path expected = std::string(wxFileConfig::GetLocalFileName(kConfigAppName, wxCONFIG_USE_LOCAL_FILE).utf8_str());
    EXPECT_EQ(expected.parent_path(), home.path);
    EXPECT_TRUE(fs::exists(expected));
    EXPECT_EQ(file_lines(expected).size(), kKeyOrder.size());
    {
        EditorSettings s("/elsewhere");
        auto a = std::make_unique<AppData>();
        RecordingPrompt prompt;
        auto config = open_editor_configuration();
        const ConfigurationRead read = read_configuration(*config, s, *a, "/elsewhere", prompt);
        EXPECT_TRUE(read.complete);
        EXPECT_EQ(read.tool_font, "Serif 9");
        expect_written_values(s, *a);
    }
    // An unset HOME is removed again instead of being left as an empty string.
    if (old_home != nullptr) setenv("HOME", saved.c_str(), 1);
    else unsetenv("HOME");
}

// The names in a folder.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the editor's store of the configuration in a child process whose files may grow to `limit` bytes
// (SIGXFSZ as the system sends it when `killed`, else ignored so that the write fails as on a full
// disk); the child's exit status, or 100 + the signal that ended it.
int store_in_child(rlim_t limit, bool killed) {
    // The child makes no test assertions, because the parent would not see them; its result
    // travels only in the exit status. Adding 100 keeps a signal apart from the statuses 0 and 1.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // With the signal ignored, a write beyond the limit returns an error instead of ending the
        // process.
        if (!killed) std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small {};
        ::getrlimit(RLIMIT_FSIZE, &small);
        // Only the soft limit is changed. The hard limit keeps the value just read, so no
        // privilege is needed to lower it.
        small.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &small);
        EditorSettings s("/data");
        auto a = std::make_unique<AppData>();
        fill(s, *a);
        auto config = open_editor_configuration();
        const bool ok = write_configuration(*config, s, *a, "Serif 9", geometry());
        // Destroyed by hand, because _exit runs no destructors and whatever the config object does
        // on closing has to happen under the limit too.
        config.reset();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by SIGXFSZ has no exit status of its own, so the signal number is reported
    // instead.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A store that fails (a full disk) or is killed half-way keeps the previous file and leaves no temporary
// file in HOME; the next good store leaves the file alone there.
TEST(EditorConfigTest, AFailedOrKilledStoreLeavesNothingInHome) {
    TempFolder home;
    const char* old_home = std::getenv("HOME");
    const std::string saved = old_home != nullptr ? old_home : "";
    setenv("HOME", home.path.c_str(), 1);
    const fs::path file = std::string(wxFileConfig::GetLocalFileName(kConfigAppName, wxCONFIG_USE_LOCAL_FILE).utf8_str());
    // ToolFont differs from the "Serif 9" the child stores, and marker is no key of ours, so both
    // a partial and a complete rewrite would show.
    write_lines(file, {"ToolFont=Sans 8", "marker=1"});
    const std::string before = spawn::read_file(file);

    // With a limit of 0 the first byte already fails, and write_configuration has to report that
    // by returning false.
    EXPECT_EQ(store_in_child(0, false), 1);
    EXPECT_EQ(spawn::read_file(file), before);
    EXPECT_EQ(names_in(home.path), std::vector<std::string>{file.filename().string()});

    EXPECT_EQ(store_in_child(0, true), 100 + SIGXFSZ);
    // The old content survives a kill in the middle of the store, so the new text must not be
    // written straight over the file.
    EXPECT_EQ(spawn::read_file(file), before);

    EXPECT_EQ(store_in_child(RLIM_INFINITY, false), 0);
    // The single name also shows that nothing from the killed store remains after a good one.
    EXPECT_EQ(names_in(home.path), std::vector<std::string>{file.filename().string()});
    EXPECT_EQ(file_lines(file).size(), kKeyOrder.size() + 1);  // the marker stays

    if (old_home != nullptr) setenv("HOME", saved.c_str(), 1);
    else unsetenv("HOME");
}

// The test switch wins over everything else, then a file argument wins over the flag. The flag
// decides only when there is neither: LastFile if set, Empty if not.
TEST(EditorConfigTest, StartModeTable) {
    struct Case {
        int parameters;
        bool test;
        bool flag;
        StartMode mode;
    };
    const Case cases[] = {
        {0, false, true, StartMode::LastFile},    {1, false, false, StartMode::FileArgument},
        {1, false, true, StartMode::FileArgument}, {1, true, false, StartMode::Test},
        {1, true, true, StartMode::Test},          {0, true, true, StartMode::Test},
        {0, false, false, StartMode::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.parameters << " " << c.test << " " << c.flag);
        EXPECT_EQ(decide_start_mode(c.parameters, c.test, c.flag), c.mode);
    }
}

TEST(EditorConfigTest, TheDataFolderIsTheExecutablesFolder) {
    // On Linux this link names the running binary, so the expected folder depends neither on the
    // working directory nor on how the program was called.
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(std::string(program_data_folder().utf8_str()), exe.parent_path().string());
}

}  // namespace
}  // namespace zov
