// The command graph as a new user tries it in zov_wx, with real clicks on an X server of the test's own:
// opened from the com page's "graphic", a click on a box makes its command the page's current one and
// the drawing window marks that command's key, in the single and in the all view; the all view's size
// and the graph's place, left with "close view", are what "programm quit" stores.
#include "common/PrivateDisplay.h"
#include "editorapp/editor_process_home.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace editor_process;

constexpr std::uint32_t kCurrentBox = 0xED8D8D;
constexpr std::uint32_t kOtherBox = 0xE0D58F;
constexpr std::uint32_t kFieldGrey = 0xA3A3A3;  // both keys' field colour
const char* const kGraphTitle = "Comand Graphik View";

// Places on the command page of a 700 x 600 main frame (laid out as the action page).
constexpr int kIndexField[] = {60, 50};  // the current key's index
constexpr int kGraphic[] = {173, 566};
// The graph's buttons and its canvas, in the graph frame.
constexpr int kCloseView[] = {56, 28};
constexpr int kViewAll[] = {56, 58};
constexpr int kCanvas[] = {125, 5};
// Both keys are 120 x 40, drawn at their own size: every command box starts at x 120 + 270.
constexpr int kBoxX = 390;

class CommandGraphProcess : public EditorProcessHome {
protected:
    // start_stop.ndat: the keys "Start" (20, 20) and "Stop" (150, 20), each 120 x 40; command 1 on
    // "Start" key down, 2 on "Start" key up, 3 on "Stop" key down. The graph opens below the frame.
    CommandGraphProcess() : EditorProcessHome("comg") {
        configure(home_dir(), {{"comwin_width", "700"},
                               {"comwin_height", "600"},
                               {"comgra_xposition", "0"},
                               {"comgra_yposition", "620"},
                               {"comgra_width", "900"},
                               {"comgra_height", "380"}});
        fs::copy_file(fs::path(std::getenv("ZOV_TEST_DATA")) / "editorapp/fixtures/start_stop.ndat",
                      work_dir() / "start_stop.ndat");
    }
    void at(const Editor& e, const int (&place)[2]) const { click(e.frame->x + place[0], e.frame->y + place[1]); }
    // A pixel of the graph's canvas, in the canvas's coordinates.
    std::uint32_t canvas_colour(int x, int y) const {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(graph->x + kCanvas[0] + x, graph->y + kCanvas[1] + y, 1, 1);
        return p.empty() ? 0xFFFFFFFFu : p[0];
    }
    void in_graph(const int (&place)[2]) const { click(graph->x + place[0], graph->y + place[1]); }
    void on_box(int top) const { click(graph->x + kCanvas[0] + kBoxX + 10, graph->y + kCanvas[1] + top + 20); }
    // Which of the boxes whose tops are given is drawn as the current one (-1: none or several), once
    // every one of them is drawn in one of the two box colours.
    int current_box(const std::vector<int>& tops) const {
        int current = -1;
        for (std::size_t i = 0; i < tops.size(); ++i) {
            const std::uint32_t c = canvas_colour(kBoxX + 5, tops[i] + 3);
            if (c == kCurrentBox) {
                if (current != -1) return -1;
                current = static_cast<int>(i);
            } else if (c != kOtherBox) {
                return -1;
            }
        }
        return current;
    }
    // The command page as the screen shows it above its "list" and "graphic" buttons (the key row and
    // both panels), once it has looked the same for a second and, when `other_than` is given, differs
    // from it. (A box ticked a moment ago fades in over several frames, and two looks milliseconds
    // apart may both catch the same frame of the fade.)
    std::vector<std::uint32_t> page(const Editor& e, const std::vector<std::uint32_t>& other_than = {}) const {
        std::vector<std::uint32_t> last;
        auto since = std::chrono::steady_clock::now();
        const bool settled = spawn::eventually([&] {
            std::vector<std::uint32_t> now = xwin::screen_pixels(e.frame->x + 5, e.frame->y + 40, 680, 480);
            if (now.empty() || now != last || now == other_than) {
                last = std::move(now);
                since = std::chrono::steady_clock::now();
                return false;
            }
            return std::chrono::steady_clock::now() - since >= std::chrono::seconds(1);
        });
        return settled ? last : std::vector<std::uint32_t>{};
    }

    std::optional<xwin::Window> graph;
};

// Whether the selection marks of the key whose top left corner is (x, y) are drawn: other colours
// around the corner than the window's grey and the key's own.
bool marks_at(const Editor& e, int x, int y) {
    const std::vector<std::uint32_t> p = e.pixels(x - 4, y - 4, 9, 9);
    return std::any_of(p.begin(), p.end(), [](std::uint32_t c) { return c != kGrey && c != kFieldGrey; });
}

TEST_F(CommandGraphProcess, AClickedBoxSelectsItsCommandAndTheAllViewsSizeIsStoredAtQuit) {
    Editor editor;
    editor.start(work_dir() / "start_stop.ndat", options());

    // "com" is the third page before "main" (after "sys" and "act"); it starts on command 1, whose key
    // "Start" the drawing marks.
    editor.main_page();
    wxUIActionSimulator keys;
    for (int i = 0; i < 3; ++i) keys.Char(WXK_PAGEUP, wxMOD_CONTROL);
    ASSERT_TRUE(spawn::eventually([&] {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(editor.frame->x + kIndexField[0], editor.frame->y + kIndexField[1], 1, 1);
        return !p.empty() && p[0] == kMenuWhite;
    })) << "the com page did not come up";
    ASSERT_TRUE(spawn::eventually([&] { return marks_at(editor, 20, 20) && !marks_at(editor, 150, 20); }))
        << "the key of command 1 is not marked";
    at(editor, kGraphic);
    ASSERT_TRUE(spawn::eventually([&] { return (graph = window_titled(editor.process->pid(), kGraphTitle)).has_value(); }))
        << "no graph";
    EXPECT_EQ(graph->x, 0);
    EXPECT_EQ(graph->y, 620);
    EXPECT_EQ(graph->width, 900);
    EXPECT_EQ(graph->height, 380);

    // Single view: the key "Start" with its two commands, tops 45 and 110; command 3 is not in the group.
    ASSERT_TRUE(spawn::eventually([&] { return current_box({45, 110}) == 0; })) << "the key's commands were not drawn";
    EXPECT_NE(canvas_colour(kBoxX + 5, 178), kOtherBox);
    // A click beside the boxes selects nothing (and takes the focus from the main frame, which looks
    // the same from here on).
    click(graph->x + kCanvas[0] + 600, graph->y + kCanvas[1] + 300);
    const std::vector<std::uint32_t> shows_1 = page(editor);
    ASSERT_FALSE(shows_1.empty()) << "the com page does not settle";
    EXPECT_EQ(current_box({45, 110}), 0);

    // A real click on the second box makes command 2 current: the graph and the page show it.
    on_box(110);
    ASSERT_TRUE(spawn::eventually([&] { return current_box({45, 110}) == 1; })) << "the click selected nothing";
    const std::vector<std::uint32_t> shows_2 = page(editor, shows_1);
    ASSERT_FALSE(shows_2.empty()) << "the page does not show another command";
    EXPECT_TRUE(marks_at(editor, 20, 20));

    // All view: one row per command, tops 45, 120, 195; a click on the third box selects command 3 on
    // the other key, which the drawing marks instead.
    in_graph(kViewAll);
    ASSERT_TRUE(spawn::eventually([&] { return current_box({45, 120, 195}) == 1; })) << "the all view was not drawn";
    on_box(195);
    ASSERT_TRUE(spawn::eventually([&] { return current_box({45, 120, 195}) == 2; })) << "the click selected nothing";
    ASSERT_TRUE(spawn::eventually([&] { return marks_at(editor, 150, 20) && !marks_at(editor, 20, 20); }))
        << "the drawing does not mark the key of command 3";
    const std::vector<std::uint32_t> shows_3 = page(editor, shows_2);
    EXPECT_FALSE(shows_3.empty() || shows_3 == shows_1) << "the page does not show a third command";
    // And back on the first box: the page shows command 1 as it did at the start.
    on_box(45);
    ASSERT_TRUE(spawn::eventually([&] { return current_box({45, 120, 195}) == 0; })) << "the click selected nothing";
    EXPECT_TRUE(spawn::eventually([&] { return page(editor) == shows_1; })) << "the page does not show command 1 again";
    EXPECT_TRUE(spawn::eventually([&] { return marks_at(editor, 20, 20) && !marks_at(editor, 150, 20); }));

    // Resized in the all view, closed with "close view", then "programm quit": the size is stored.
    graph = resize_laid_out(editor.process->pid(), kGraphTitle, *graph, 10, 600, 950, 400);
    ASSERT_TRUE(graph.has_value()) << "the graph did not take its new size";
    in_graph(kCloseView);
    ASSERT_TRUE(spawn::eventually([&] { return !window_titled(editor.process->pid(), kGraphTitle); }))
        << "close view left the graph open";
    editor.main_page();
    click(editor.frame->x + editor.frame->width - 52, editor.frame->y + editor.frame->height - 26);
    const std::optional<int> exit = editor.process->wait_exit();
    ASSERT_TRUE(exit.has_value()) << "zov_wx did not end";
    EXPECT_EQ(*exit, 0) << editor.process->err();
    const std::map<std::string, std::string> stored = read_keys(home_dir() / ".zov_wx");
    const auto value = [&](const char* key) {
        const auto it = stored.find(key);
        return it == stored.end() ? std::string("missing") : it->second;
    };
    EXPECT_EQ(value("comgra_width"), "950");
    EXPECT_EQ(value("comgra_height"), "400");
    EXPECT_EQ(value("comgra_xposition"), "10");
    EXPECT_EQ(value("comgra_yposition"), "600");
}

}  // namespace

int main(int argc, char** argv) { return run_on_private_display(argc, argv, "command graph process"); }
