// zov_wx as a process: on an X server of the test's own, with its own HOME (and so its own
// configuration file), working folder and block name; frames found by their titles, boxes answered
// and buttons pressed with real keys and mouse clicks. The ways it starts (first start, file, empty,
// test start with its number taken or free, full screen and scaled, started by a running test), the
// test run of the demo and its Escape, its ends (programm quit, the title bar), and a runtime that
// lives beside an editor that owns the block, with a box open or idle.
#include "runtime/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>

#include "sharedblock/SharedBlock.h"
#include "runtime/XWindows.h"

namespace {

namespace fs = std::filesystem;
using harness::eventually;
using harness::Program;
using harness::TempDir;
using process_test::BlockView;
using process_test::test_data;
using process_test::window_of;
using namespace std::chrono_literals;

constexpr const char* kBox = "weiter ?";
constexpr const char* kMainFrame = "Command Window";
constexpr const char* kDrawing = "DrawWindow";

struct Rect {
    int x, y, width, height;
};

bool block_exists(const std::string& name) { return fs::exists("/dev/shm/" + name); }

std::vector<std::string> titles_of(Program& p) {
    std::vector<std::string> titles;
    for (const xwin::Window& w : xwin::windows_of(p.pid())) titles.push_back(w.title);
    std::sort(titles.begin(), titles.end());
    return titles;
}

// Whether the program shows a window with this title now (no waiting).
bool shown(Program& p, const std::string& title) {
    for (const xwin::Window& w : xwin::windows_of(p.pid()))
        if (w.title == title) return true;
    return false;
}

std::string joined(const std::vector<std::string>& titles) {
    std::string text;
    for (const std::string& t : titles) text += "\"" + t + "\" ";
    return text;
}

// Does something (a key, a click) until the state it should bring holds: under load the toolkit of
// the other process may not be ready for the first one yet.
bool until(const std::function<bool()>& state, const std::function<void()>& action) {
    for (int attempt = 0; attempt < 6; ++attempt) {
        action();
        if (eventually(state, 10s)) return true;
    }
    return false;
}

// A key pressed with the pointer over the window: without a window manager the keyboard goes to the
// window under the pointer.
void key_over(const xwin::Window& w, int key) {
    wxUIActionSimulator sim;
    sim.MouseMove(w.x + w.width / 2, w.y + w.height / 2);
    sim.Char(key);
}

void click_at(int x, int y) {
    wxUIActionSimulator sim;
    sim.MouseMove(x, y);
    sim.MouseClick();
}

bool light(std::uint32_t rgb) { return (rgb >> 16 & 0xff) >= 225 && (rgb >> 8 & 0xff) >= 225 && (rgb & 0xff) >= 225; }

// The lowest button of the main page's command column ("programm quit"): the buttons are the light
// faces on the page's grey in the lower right quarter of the frame. Its centre on the screen.
std::optional<std::pair<int, int>> quit_button(const xwin::Window& frame) {
    const int x0 = frame.x + frame.width * 3 / 4, y0 = frame.y + frame.height / 2;
    const int w = frame.x + frame.width - x0, h = frame.y + frame.height - y0;
    const std::vector<std::uint32_t> pixels = xwin::screen_pixels(x0, y0, w, h);
    if (pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return std::nullopt;
    const auto light_in_row = [&](int row) {
        int n = 0;
        for (int col = 0; col < w; ++col) n += light(pixels[static_cast<std::size_t>(row * w + col)]) ? 1 : 0;
        return n;
    };
    int bottom = h - 1;
    while (bottom >= 0) {
        while (bottom >= 0 && light_in_row(bottom) < 10) --bottom;
        int top = bottom;
        while (top > 0 && light_in_row(top - 1) >= 10) --top;
        if (bottom >= 0 && bottom - top >= 8) {
            const int row = (top + bottom) / 2;
            int first = w, last = -1;
            for (int col = 0; col < w; ++col)
                if (light(pixels[static_cast<std::size_t>(row * w + col)])) {
                    first = std::min(first, col);
                    last = std::max(last, col);
                }
            return std::make_pair(x0 + (first + last) / 2, y0 + row);
        }
        bottom = top - 1;  // a border line, not a button
    }
    return std::nullopt;
}

std::vector<std::string> lines_of(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The other zov_wx processes whose arguments are these (after the program).
bool editor_runs_with(const std::vector<std::string>& args) {
    for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
        std::ifstream in(e.path() / "cmdline", std::ios::binary);
        std::vector<std::string> argv;
        for (std::string a; std::getline(in, a, '\0');) argv.push_back(a);
        if (argv.size() == args.size() + 1 && fs::path(argv[0]).filename() == "zov_wx" &&
            std::equal(args.begin(), args.end(), argv.begin() + 1))
            return true;
    }
    return false;
}

std::string hex8(std::uint32_t v) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

// An application of 40 ms cycles, each adding one to variable 500, as fast.ndat in `folder`.
fs::path counting_app(const fs::path& folder) {
    const fs::path fast = folder / "fast.ndat";
    std::string command = "c:zaehlen";
    command.resize(32, ' ');
    command += "00000000 " + hex8(0x42000005) + " 000001f4 00000001 00000000 00000000 |";
    std::ofstream(fast, std::ios::binary)
        << "h: zov_kit 17 01 0300 0200 fast.ndat\r\ns:af! DejaVu Sans 10\r\ns:bf! DejaVu Sans Bold 10\r\n"
           "s:tf! DejaVu Sans Mono 9\r\ns:rt! 40\r\n"
           "w:Hauptbild                     000000 000000 000300 000200 00000000 00e0e0e0 00000000 00000004 0000 "
           "0000 0010 \r\n"
        << command << "\r\n";
    return fast;
}

class EditorProcess : public ::testing::Test {
protected:
    EditorProcess() : view(harness::unique_name("edp")), folder("editor_process") {
        fs::create_directories(home());
        fs::create_directories(work());
        keys = work() / "keys.ndat";
        fs::copy_file(test_data() / "editorapp" / "fixtures" / "keys.ndat", keys);
    }
    ~EditorProcess() override {
        if (view.mapped()) zov::atomic_store(view.block().quitAll, 1);
    }

    fs::path home() const { return folder.path() / "home"; }
    fs::path work() const { return folder.path() / "work"; }
    fs::path configuration() const { return home() / ".zov_wx"; }

    std::vector<harness::Env> env() const {
        return {{"HOME", home().string()}, {"ASAN_OPTIONS", "detect_leaks=0"}, {"ZOV_SHUTDOWN_CMD", "false"}};
    }
    std::unique_ptr<Program> editor(const std::vector<std::string>& args, const fs::path& cwd = {}) {
        return std::make_unique<Program>("zov_wx", args, view.name(), env(), cwd.empty() ? work() : cwd);
    }
    std::unique_ptr<Program> runtime(const std::vector<std::string>& args) {
        return std::make_unique<Program>("zov_wxrun", args, view.name(), env(), work());
    }

    // A complete configuration as "programm quit" writes it, with these two rectangles; with a last
    // file the start-mode flag "open last file" is set.
    void write_configuration(Rect main_frame, Rect drawing, const std::string& last_file = {}) {
        std::ofstream out(configuration());
        out << "ToolFont=\nLastFile=" << last_file << "\n";
        for (const char* key : {"PixMapDir", "BitMapDir", "ImageDir", "MusterDir", "PlottDir", "FunctionDir", "UserDir"})
            out << key << "=" << work().string() << "\n";
        out << "default_key_dx=100\ndefault_key_dy=40\ndefault_key_mode=536937995\ndefault_key_fcolor=9798486\n"
               "default_key_tcolor=16769427\ndefault_key_amode=536937995\ndefault_key_afcolor=9798486\n"
               "default_key_atcolor=16769427\ndefault_win_dx=200\ndefault_win_dy=100\ndefault_win_fcolor=9798486\n"
               "default_win_tcolor=0\ndefault_win_mode=4\ndefault_obj_dx=100\ndefault_obj_dy=100\n"
               "default_obj_fcolor=12632256\ndefault_obj_tcolor=16769427\ndefault_obj_mode=-1330900982\n"
               "ZovStartmode=" << (last_file.empty() ? 0 : 1) << "\n";
        const auto rect = [&out](const char* prefix, Rect r) {
            out << prefix << "_xposition=" << r.x << "\n" << prefix << "_yposition=" << r.y << "\n" << prefix
                << "_width=" << r.width << "\n" << prefix << "_height=" << r.height << "\n";
        };
        rect("comwin", main_frame);
        rect("drawwin", drawing);
        rect("comgra", {100, 50, 200, 200});
        rect("actgra", {100, 50, 200, 200});
        rect("systxt", {100, 50, 300, 200});
    }

    // An editor started empty on a complete configuration: the block's owner.
    std::unique_ptr<Program> owner_editor() {
        write_configuration({800, 50, 460, 380}, {100, 50, 200, 200});
        auto owner = editor({});
        EXPECT_TRUE(view.open());
        EXPECT_TRUE(window_of(*owner, kMainFrame)) << owner->stderr_text();
        return owner;
    }

    // The title bar's close box of the window, and the process ending by it.
    void close_by_title_bar(Program& p, const std::string& title) {
        const std::optional<xwin::Window> w = window_of(p, title);
        ASSERT_TRUE(w) << title;
        ASSERT_TRUE(xwin::request_close(w->id));
        EXPECT_EQ(p.wait_exit(), 0) << p.stderr_text();
        EXPECT_EQ(p.stderr_text().find("ERROR: AddressSanitizer"), std::string::npos) << p.stderr_text();
        EXPECT_EQ(p.stderr_text().find("runtime error"), std::string::npos) << p.stderr_text();
    }

    BlockView view;
    TempDir folder;
    fs::path keys;
};

TEST_F(EditorProcess, HelpAndATestStartWithoutFileEndAt255WithTheUsage) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-h"}, std::vector<std::string>{"-t3"},
                                                 std::vector<std::string>{"-t", "3"}}) {
        auto p = editor(args);
        EXPECT_EQ(p->wait_exit(), 255) << args[0];
        EXPECT_NE(p->stdout_text().find("show this help message"), std::string::npos) << p->stdout_text();
    }
    EXPECT_FALSE(block_exists(view.name()));  // nothing claimed, no block made
}

TEST_F(EditorProcess, AFirstStartShowsTheBoxOnceAndProgrammQuitWritesEveryKey) {
    ASSERT_FALSE(fs::exists(configuration()));
    auto first = editor({});
    const std::optional<xwin::Window> box = window_of(*first, kBox);
    ASSERT_TRUE(box) << first->stderr_text();
    EXPECT_EQ(titles_of(*first), std::vector<std::string>{kBox});  // before the frames
    ASSERT_TRUE(until([&] { return shown(*first, kMainFrame) || !first->running(); }, [&] { key_over(*box, WXK_RETURN); }));

    // An empty start: the main frame at 460 x 380 beside the drawing window, which takes the
    // defaults' rectangle because this editor owns the block.
    const std::optional<xwin::Window> frame = window_of(*first, kMainFrame);
    const std::optional<xwin::Window> drawing = window_of(*first, kDrawing);
    ASSERT_TRUE(frame && drawing);
    EXPECT_EQ(titles_of(*first), (std::vector<std::string>{kMainFrame, kDrawing}));
    EXPECT_EQ(drawing->x, 100);
    EXPECT_EQ(drawing->y, 50);
    EXPECT_EQ(frame->width, 460);
    EXPECT_EQ(frame->height, 380);
    EXPECT_EQ(frame->x, drawing->x + drawing->width + 10);
    EXPECT_EQ(frame->y, drawing->y);
    ASSERT_TRUE(view.open());

    std::optional<std::pair<int, int>> quit;
    ASSERT_TRUE(eventually([&] { return (quit = quit_button(*frame)).has_value(); })) << "no button in the main frame";
    click_at(quit->first, quit->second);
    EXPECT_EQ(first->wait_exit(), 0) << first->stderr_text();
    EXPECT_FALSE(block_exists(view.name()));  // the owner removed it

    const std::vector<std::string> written = lines_of(configuration());
    EXPECT_EQ(written.size(), 48u);
    for (const char* line : {"default_obj_mode=-1330900982", "default_key_mode=536937995", "ZovStartmode=0",
                             "comwin_width=460", "comwin_height=380", "drawwin_xposition=100"})
        EXPECT_NE(std::find(written.begin(), written.end(), line), written.end()) << line;

    // The second start finds every key: no box. Closed by its title bar it writes nothing.
    std::ofstream(configuration(), std::ios::app) << "marker=1\n";
    const std::string before = spawn::read_file(configuration());
    auto second = editor({});
    ASSERT_TRUE(window_of(*second, kMainFrame)) << second->stderr_text();
    EXPECT_TRUE(window_of(*second, kDrawing));
    EXPECT_EQ(titles_of(*second), (std::vector<std::string>{kMainFrame, kDrawing}));
    close_by_title_bar(*second, kMainFrame);
    EXPECT_EQ(spawn::read_file(configuration()), before);
    EXPECT_FALSE(block_exists(view.name()));
}

TEST_F(EditorProcess, AFileStartTakesTheSavedRectanglesAnEmptyStartKeeps460By380) {
    write_configuration({400, 300, 520, 440}, {20, 30, 200, 200});
    {
        // A relative name: the drawing window's title shows it made absolute.
        auto p = editor({"keys.ndat"});
        const std::optional<xwin::Window> frame = window_of(*p, kMainFrame);
        ASSERT_TRUE(frame) << p->stderr_text();
        const std::optional<xwin::Window> drawing = window_of(*p, keys.string());
        ASSERT_TRUE(drawing) << joined(titles_of(*p));
        EXPECT_EQ(frame->x, 400);
        EXPECT_EQ(frame->y, 300);
        EXPECT_EQ(frame->width, 520);
        EXPECT_EQ(frame->height, 440);
        EXPECT_EQ(drawing->x, 20);
        EXPECT_EQ(drawing->y, 30);
        close_by_title_bar(*p, keys.string());  // the drawing window's close box ends it as well
    }
    {
        auto p = editor({});
        const std::optional<xwin::Window> frame = window_of(*p, kMainFrame);
        const std::optional<xwin::Window> drawing = window_of(*p, kDrawing);
        ASSERT_TRUE(frame && drawing) << p->stderr_text();
        EXPECT_EQ(drawing->x, 20);  // the owner's drawing window at the saved rectangle
        EXPECT_EQ(drawing->y, 30);
        EXPECT_EQ(frame->width, 460);
        EXPECT_EQ(frame->height, 380);
        EXPECT_EQ(frame->x, drawing->x + drawing->width + 10);
        close_by_title_bar(*p, kMainFrame);
    }
}

TEST_F(EditorProcess, TheLastFileIsOpenedAgainAndOneThatIsGoneIsReported) {
    write_configuration({400, 300, 460, 380}, {20, 30, 200, 200}, keys.string());
    {
        auto p = editor({});
        ASSERT_TRUE(window_of(*p, keys.string())) << p->stderr_text();
        const std::optional<xwin::Window> frame = window_of(*p, kMainFrame);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->x, 400);
        EXPECT_EQ(frame->y, 300);
        close_by_title_bar(*p, kMainFrame);
    }
    // Gone: a box says so, and the drawing window shows no file as loaded.
    write_configuration({400, 300, 460, 380}, {20, 30, 200, 200}, (work() / "gone.ndat").string());
    auto p = editor({});
    const std::optional<xwin::Window> box = window_of(*p, "Fehler");
    ASSERT_TRUE(box) << p->stderr_text();
    ASSERT_TRUE(until([&] { return shown(*p, kMainFrame) || !p->running(); }, [&] { key_over(*box, WXK_RETURN); }));
    EXPECT_TRUE(window_of(*p, kDrawing));
    EXPECT_EQ(titles_of(*p), (std::vector<std::string>{kMainFrame, kDrawing}));
    close_by_title_bar(*p, kMainFrame);
}

TEST_F(EditorProcess, ATestStartIsRefusedWhileItsNumberRunsAndOtherwiseShowsOnlyTheDrawingWindow) {
    auto owner = owner_editor();
    ASSERT_TRUE(view.mapped());
    constexpr std::uint32_t kThree = 1u << 3, kFive = 1u << 5;
    zov::atomic_set_bits(view.block().processMask, kThree | kFive);  // 5: a mark a reset of the header would clear

    for (const std::vector<std::string>& args : {std::vector<std::string>{keys.string(), "-t3"},
                                                 std::vector<std::string>{keys.string(), "-t", "3"}}) {
        SCOPED_TRACE(args.size());
        auto refused = editor(args);
        EXPECT_EQ(refused->wait_exit(), 255);
        EXPECT_NE(refused->stderr_text().find("process number 3 runs already"), std::string::npos)
            << refused->stderr_text();
        EXPECT_EQ(view.mask() & (kThree | kFive), kThree | kFive);
    }
    zov::atomic_clear_bits(view.block().processMask, kThree);

    for (const std::vector<std::string>& args : {std::vector<std::string>{keys.string(), "-t3"},
                                                 std::vector<std::string>{keys.string(), "-t", "3"}}) {
        SCOPED_TRACE(args.size());
        auto test = editor(args);
        ASSERT_TRUE(window_of(*test, keys.string())) << test->stderr_text();
        EXPECT_EQ(titles_of(*test), std::vector<std::string>{keys.string()});  // no main frame
        EXPECT_EQ(view.mask() & (kThree | kFive), kThree | kFive);  // claimed; the header left alone
        close_by_title_bar(*test, keys.string());
        EXPECT_EQ(view.mask() & (kThree | kFive), kFive);  // its number given back
        EXPECT_TRUE(block_exists(view.name()));  // not the owner: the block stays
        EXPECT_TRUE(owner->running());
    }
    close_by_title_bar(*owner, kMainFrame);
    EXPECT_FALSE(block_exists(view.name()));
}

TEST_F(EditorProcess, FullScreenAndScaledTestStartFillsTheDisplay) {
    auto owner = owner_editor();
    auto test = editor({keys.string(), "-t3", "-f", "-s"});
    std::optional<xwin::Window> w;
    // Full screen: the window covers the whole display (without a window manager the toolkit moves
    // it by its own position's amount past the top left corner).
    const auto covers = [&] { return w && w->x <= 0 && w->y <= 0 && w->x + w->width >= 1280 && w->y + w->height >= 1024; };
    EXPECT_TRUE(eventually([&] {
        w = window_of(*test, keys.string());
        return !w || covers();
    }));
    ASSERT_TRUE(w) << test->stderr_text();
    EXPECT_TRUE(covers()) << w->x << "," << w->y << " " << w->width << " x " << w->height;
    // Window 1 (300 x 200, light grey) scaled to the display fills it; unscaled it would end at
    // 300 x 200 on the buffer's black.
    EXPECT_TRUE(eventually([&] {
        for (const std::uint32_t rgb : xwin::screen_pixels(1000, 900, 20, 20))
            if (rgb != 0xe0e0e0) return false;
        return true;
    }));
    close_by_title_bar(*test, keys.string());
    close_by_title_bar(*owner, kMainFrame);
}

TEST_F(EditorProcess, StartProgrammOfARunningTestStartsAnotherEditorAsNumberThreeWithoutBorder) {
    // At its start: "start programm" keys.ndat as number 3, without border, 300 right of and 50
    // below this window.
    const fs::path starter = work() / "starter.ndat";
    std::string command = "c:Zweites Fenster";
    command.resize(32, ' ');
    command += "00000000 " + hex8(0x11000005) + " 00000003 00000006 0000012c 00000032 keys.ndat|";
    std::ofstream(starter, std::ios::binary)
        << "h: zov_kit 17 01 0300 0200 starter.ndat\r\ns:af! DejaVu Sans 10\r\ns:bf! DejaVu Sans Bold 10\r\n"
           "s:tf! DejaVu Sans Mono 9\r\ns:rt! 50\r\n"
           "w:Hauptbild                     000000 000000 000300 000200 00000000 00c0e0c0 00000000 00000004 0000 "
           "0000 0010 \r\n"
        << command << "\r\n";

    auto owner = owner_editor();
    auto test = editor({starter.string(), "-t", "2"});
    ASSERT_TRUE(window_of(*test, starter.string())) << test->stderr_text();
    // Number 3 is a program starting: its entry and its window get the patience of a start.
    ASSERT_TRUE(eventually([&] { return (view.mask() & 0xcu) == 0xcu; }, spawn::kStartPatience)) << std::hex << view.mask();
    EXPECT_TRUE(editor_runs_with({"keys.ndat", "-t3"}));
    std::optional<xwin::Window> started;
    ASSERT_TRUE(eventually(
        [&] {
            for (const xwin::Window& w : xwin::windows_of(0))
                if (w.title == keys.string()) started = w;
            return started.has_value();
        },
        spawn::kStartPatience));
    EXPECT_TRUE(xwin::decoration_hints(started->id).none());
    EXPECT_FALSE(xwin::decoration_hints(window_of(*test, starter.string())->id).none());

    // Closing the started one's window gives back its number alone.
    ASSERT_TRUE(xwin::request_close(started->id));
    EXPECT_TRUE(eventually([&] { return (view.mask() & 0xcu) == 0x4u; })) << std::hex << view.mask();
    close_by_title_bar(*test, starter.string());
    EXPECT_TRUE(eventually([&] { return (view.mask() & 0xcu) == 0u; })) << std::hex << view.mask();
    close_by_title_bar(*owner, kMainFrame);
}

TEST_F(EditorProcess, TheDemoRunsOnTheTestPageAndEscapeBringsBackTheMainFrame) {
    // The demo as a fresh clone has it: examples/ beside build/bin, where its programs are.
    fs::create_directories(folder.path() / "examples");
    fs::create_directories(folder.path() / "build");
    fs::create_directory_symlink(harness::bin_dir(), folder.path() / "build" / "bin");
    const fs::path demo = folder.path() / "examples" / "demo.ndat";
    fs::copy_file(test_data().parent_path() / "examples" / "demo.ndat", demo);
    // The main frame below the drawing window (800 x 560 at 20, 30), so that no click meant for it
    // can land in the running demo.
    write_configuration({700, 620, 460, 380}, {20, 30, 200, 200});

    auto p = editor({demo.string()});
    std::optional<xwin::Window> frame = window_of(*p, kMainFrame);
    ASSERT_TRUE(frame) << p->stderr_text();
    ASSERT_TRUE(window_of(*p, demo.string()));

    // The "test" tab, second of the notebook's row at the frame's top left (the frame at 460 x 380
    // shows the row's scroll arrows first).
    ASSERT_TRUE(until([&] { return !shown(*p, kMainFrame) || !p->running(); },
                      [&] { click_at(frame->x + 125, frame->y + 23); }))
        << joined(titles_of(*p));
    ASSERT_TRUE(p->running()) << p->stderr_text();
    std::optional<xwin::Window> drawing;
    ASSERT_TRUE(eventually([&] {
        for (const xwin::Window& w : xwin::windows_of(p->pid()))
            if (w.title == demo.string()) drawing = w;
        return drawing.has_value();
    }));
    EXPECT_EQ(titles_of(*p), std::vector<std::string>{demo.string()});

    // The run draws what its programs change: the drawing window's pixels move on.
    const auto picture = [&] { return xwin::screen_pixels(drawing->x, drawing->y, drawing->width, drawing->height); };
    std::vector<std::uint32_t> first;
    ASSERT_TRUE(eventually([&] {  // drawn: more than one colour
        first = picture();
        return std::adjacent_find(first.begin(), first.end(), std::not_equal_to<>()) != first.end();
    }));
    EXPECT_TRUE(eventually([&] {
        return picture() != first;
    }));

    ASSERT_TRUE(until([&] { return shown(*p, kMainFrame) || !p->running(); },
                      [&] { key_over(*drawing, WXK_ESCAPE); }));
    EXPECT_TRUE(p->running()) << p->stderr_text();
    frame = window_of(*p, kMainFrame);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->x, 700);
    EXPECT_EQ(frame->y, 620);
    close_by_title_bar(*p, kMainFrame);
}

TEST_F(EditorProcess, ARuntimeBesideAnOwnerEditorKeepsRunningWhileItsBoxIsOpenAndWhileItIdles) {
    // A runtime that counted an idle owner out would end after 101 of the 40 ms cycles. (Shorter cycles
    // leave an owner starved by a loaded machine too little time.)
    const fs::path fast = counting_app(work());

    // First with the owner's first-start box open (its start waits on it), then idle on its page.
    auto owner = editor({});
    const std::optional<xwin::Window> box = window_of(*owner, kBox);
    ASSERT_TRUE(box) << owner->stderr_text();
    ASSERT_TRUE(view.open());
    // The runtime's window away from the box (at the display's top left), which is answered later.
    zov::atomic_store(view.block().nextWindowX, 500);
    zov::atomic_store(view.block().nextWindowY, 500);
    auto run = runtime({fast.string(), "-t4"});
    ASSERT_TRUE(window_of(*run, fast.string())) << run->stderr_text();
    const auto counts_on = [&](int cycles) {
        const int from = view.var(500);
        EXPECT_TRUE(eventually([&] { return view.var(500) >= from + cycles || !run->running(); }, 60s))
            << view.var(500);
        EXPECT_TRUE(run->running()) << run->stderr_text();
        EXPECT_EQ(view.quit_all(), 0);
        EXPECT_TRUE(owner->running());
    };
    counts_on(150);
    ASSERT_TRUE(until([&] { return shown(*owner, kMainFrame) || !owner->running(); },
                      [&] { key_over(*box, WXK_RETURN); }));
    counts_on(150);

    close_by_title_bar(*run, fast.string());
    close_by_title_bar(*owner, kMainFrame);
}

TEST_F(EditorProcess, ASecondOwnerThatQuitsLeavesTheBlockToTheFirstEditorAndARuntime) {
    const fs::path fast = counting_app(work());

    auto first = owner_editor();
    ASSERT_TRUE(view.mapped());
    // A second editor without a file takes ownership beside the first.
    auto second = editor({});
    ASSERT_TRUE(window_of(*second, kMainFrame)) << second->stderr_text();
    zov::atomic_store(view.block().nextWindowX, 500);
    zov::atomic_store(view.block().nextWindowY, 500);
    auto run = runtime({fast.string(), "-t4"});
    ASSERT_TRUE(window_of(*run, fast.string())) << run->stderr_text();

    close_by_title_bar(*second, kMainFrame);
    EXPECT_TRUE(block_exists(view.name()));
    // The runtime goes on counting, the first editor lives, and a user program finds the block.
    const int from = view.var(500);
    EXPECT_TRUE(eventually([&] { return view.var(500) >= from + 50 || !run->running(); }, 60s)) << view.var(500);
    EXPECT_TRUE(run->running()) << run->stderr_text();
    EXPECT_EQ(view.quit_all(), 0);
    EXPECT_TRUE(first->running());
    auto user = std::make_unique<Program>("sinegen", std::vector<std::string>{"200", "7"}, view.name(), env(), work());
    EXPECT_TRUE(eventually([&] { return (view.mask() & (1u << 7)) != 0 || !user->running(); }, spawn::kStartPatience))
        << user->stderr_text();
    zov::atomic_clear_bits(view.block().processMask, 1u << 7);
    EXPECT_EQ(user->wait_exit(), 0);

    close_by_title_bar(*run, fast.string());
    EXPECT_TRUE(block_exists(view.name()));
    close_by_title_bar(*first, kMainFrame);
    EXPECT_FALSE(block_exists(view.name()));  // the last owner removed it
}

}  // namespace

int main(int argc, char** argv) { return process_test::run_on_private_display(argc, argv, "editor process"); }
