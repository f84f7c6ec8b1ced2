// The action graph as a new user tries it in zov_wx, with real clicks on an X server of the test's own:
// opened from the act page's "graphic", copy and paste from its right-click menu add an action drawn as
// the current one, a click on a box selects its action, and the all view's size, left with "close
// view", is what "programm quit" stores.
#include "common/PrivateDisplay.h"
#include "editorapp/editor_process_home.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace editor_process;

constexpr std::uint32_t kCurrentBox = 0xED8D8D;
constexpr std::uint32_t kOtherBox = 0xE0D58F;

// Places on the action page of a 700 x 600 main frame.
constexpr int kFollowBox[] = {20, 56};
constexpr int kIndexField[] = {60, 50};
constexpr int kNewAction[] = {120, 257};
constexpr int kAssignToKey[] = {120, 389};
constexpr int kGreaterValue[] = {276, 507};
constexpr int kGraphic[] = {173, 566};
// The graph's buttons and its canvas, in the graph frame.
constexpr int kCloseView[] = {56, 28};
constexpr int kViewAll[] = {56, 58};
constexpr int kCanvas[] = {125, 5};

class ActionGraphProcess : public EditorProcessHome {
protected:
    // alarm.ndat: one grey key "Alarm" (code 5) at 40, 40, 120 x 60. The graph opens below the frame.
    ActionGraphProcess() : EditorProcessHome("actg") {
        configure(home_dir(), {{"comwin_width", "700"},
                               {"comwin_height", "600"},
                               {"actgra_xposition", "0"},
                               {"actgra_yposition", "620"},
                               {"actgra_width", "900"},
                               {"actgra_height", "380"}});
        fs::copy_file(fs::path(std::getenv("ZOV_TEST_DATA")) / "editorapp/fixtures/alarm.ndat", work_dir() / "alarm.ndat");
    }
    void at(const Editor& e, const int (&place)[2]) const { click(e.frame->x + place[0], e.frame->y + place[1]); }
    // A pixel of the graph's canvas, in the canvas's coordinates.
    std::uint32_t canvas_colour(int x, int y) const {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(graph->x + kCanvas[0] + x, graph->y + kCanvas[1] + y, 1, 1);
        return p.empty() ? 0xFFFFFFFFu : p[0];
    }
    void in_graph(const int (&place)[2]) const { click(graph->x + place[0], graph->y + place[1]); }
    // Right click on the canvas at (x, y), then the menu's entry (0 "cancel", 1 "copy", 2 "paste", ...).
    void popup(int x, int y, int entry) const {
        ASSERT_NO_FATAL_FAILURE(right_click(graph->x + kCanvas[0] + x, graph->y + kCanvas[1] + y));
        ASSERT_TRUE(spawn::eventually([&] { return canvas_colour(x + 50, y + kPopupFirstRow) == kMenuWhite; })) << "no menu";
        click(graph->x + kCanvas[0] + x + 50, graph->y + kCanvas[1] + y + kPopupFirstRow + entry * kPopupRow);
        ASSERT_TRUE(spawn::eventually([&] { return canvas_colour(x + 50, y + kPopupFirstRow) != kMenuWhite; }))
            << "the menu stayed open";
    }

    std::optional<xwin::Window> graph;
};

TEST_F(ActionGraphProcess, CopyAndPasteFromTheGraphsMenuAddAnActionDrawnAsCurrent) {
    Editor editor;
    editor.start(work_dir() / "alarm.ndat", options());

    // "act" is the page before the last: from "main", two pages back.
    editor.main_page();
    wxUIActionSimulator keys;
    keys.Char(WXK_PAGEUP, wxMOD_CONTROL);
    keys.Char(WXK_PAGEUP, wxMOD_CONTROL);
    ASSERT_TRUE(spawn::eventually([&] {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(editor.frame->x + kIndexField[0], editor.frame->y + kIndexField[1], 1, 1);
        return !p.empty() && p[0] == kMenuWhite;
    })) << "the act page did not come up";

    // One action on the key, testing "greater value".
    at(editor, kFollowBox);
    click(editor.drawing->x + 100, editor.drawing->y + 70);
    at(editor, kNewAction);
    at(editor, kAssignToKey);
    at(editor, kGreaterValue);

    at(editor, kGraphic);
    ASSERT_TRUE(spawn::eventually([&] {
        return (graph = window_titled(editor.process->pid(), "Action Graphik View")).has_value();
    })) << "no graph";
    EXPECT_EQ(graph->x, 0);
    EXPECT_EQ(graph->y, 620);
    EXPECT_EQ(graph->width, 900);
    EXPECT_EQ(graph->height, 380);
    // Single view: the key's miniature is 50 high (mid 55), the one-row box 19 high from 46.
    ASSERT_TRUE(spawn::eventually([&] { return canvas_colour(25, 49) == kCurrentBox; })) << "the action was not drawn";

    // The menu opens over the red alternate miniature (460..560 x 30..80), which it hides while up.
    popup(470, 35, 1);  // copy
    popup(470, 35, 2);  // paste: after the current action, and current itself
    ASSERT_TRUE(spawn::eventually([&] { return canvas_colour(25, 49) == kCurrentBox; }));

    in_graph(kViewAll);  // rows 80 apart: box tops 61 and 141
    ASSERT_TRUE(spawn::eventually([&] { return canvas_colour(25, 144) == kCurrentBox; })) << "no second action";
    EXPECT_EQ(canvas_colour(25, 64), kOtherBox);
    EXPECT_NE(canvas_colour(25, 224), kOtherBox);  // no third row

    // A real click on the first box makes its action current.
    click(graph->x + kCanvas[0] + 60, graph->y + kCanvas[1] + 70);
    ASSERT_TRUE(spawn::eventually([&] { return canvas_colour(25, 64) == kCurrentBox; })) << "the click selected nothing";
    EXPECT_EQ(canvas_colour(25, 144), kOtherBox);

    // Resized in the all view, closed with "close view", then "programm quit": the size is stored.
    graph = resize_laid_out(editor.process->pid(), "Action Graphik View", *graph, 10, 600, 950, 400);
    ASSERT_TRUE(graph.has_value()) << "the graph did not take its new size";
    in_graph(kCloseView);
    ASSERT_TRUE(spawn::eventually([&] { return !window_titled(editor.process->pid(), "Action Graphik View"); }))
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
    EXPECT_EQ(value("actgra_width"), "950");
    EXPECT_EQ(value("actgra_height"), "400");
    EXPECT_EQ(value("actgra_xposition"), "10");
    EXPECT_EQ(value("actgra_yposition"), "600");
}

}  // namespace

int main(int argc, char** argv) { return run_on_private_display(argc, argv, "action graph process"); }
