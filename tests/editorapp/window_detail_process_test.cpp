// zov_wx as a process, tried as a new user would with real input on an X server of the test's own: on
// the window page a click picks window 2, the drawing window's right-click menu opens the window detail
// view where its entry is chosen, and the view follows the window as it is dragged away and brought back by
// undo (its fields change with the drag and show the first values again after the undo); choosing the
// entry again closes the view.
#include "common/PrivateDisplay.h"
#include "editorapp/editor_process_home.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace editor_process;

constexpr std::uint32_t kBlue = 0x0000FF;
constexpr int kDetailEntry = 8;  // the window popup's last row
const char* const kViewTitle = "Window detail info view";
// Where the drawing's menu is opened: the view, which opens where the entry is chosen, then lies below
// the main frame (which raises itself over other frames when the page takes the focus).
constexpr int kMenuX = 250;
constexpr int kMenuY = 170;

// small.ndat (300 x 200, one grey window) with window 2: blue, filled, at 50, 50, 100 x 60.
void write_fixture(const fs::path& file) {
    std::ifstream in(fs::path(std::getenv("ZOV_TEST_DATA")) / "runtime/fixtures/small.ndat", std::ios::binary);
    std::ofstream out(file, std::ios::binary);
    out << in.rdbuf();
    out << "w:Blau                          000050 000050 000100 000060 00000000 00ff0000 00000000 00000004 0000 0001 "
           "0010 \r\n";
}

// Where the drawing shows blue, for a failure's message: "x, y to x, y" or "nowhere".
std::string blue_box(const Editor& e) {
    const int width = 300, height = 200;  // the application's size
    const std::vector<std::uint32_t> p = e.pixels(0, 0, width, height);
    if (p.size() != static_cast<std::size_t>(width * height)) return "not readable";
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (p[static_cast<std::size_t>(y * width + x)] == kBlue) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return "nowhere";
    return std::to_string(left) + ", " + std::to_string(top) + " to " + std::to_string(right) + ", " +
           std::to_string(bottom);
}

int differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

class WindowDetailProcess : public EditorProcessHome {
protected:
    WindowDetailProcess() : EditorProcessHome("wdet") { write_fixture(work_dir() / "w.ndat"); }

    // Press at from, move in steps, release at to, as real input in the drawing window.
    static void drag(const Editor& e, int from_x, int from_y, int to_x, int to_y) {
        wxUIActionSimulator input;
        input.MouseMove(e.drawing->x + from_x, e.drawing->y + from_y);
        input.MouseDown();
        for (int i = 1; i <= 5; ++i)
            input.MouseMove(e.drawing->x + from_x + (to_x - from_x) * i / 5, e.drawing->y + from_y + (to_y - from_y) * i / 5);
        input.MouseUp();
    }
    // The view's first seven rows (index to text: fields, colour pickers, buttons), above the radio and
    // check boxes, which are drawn differently while the view's frame has the focus.
    std::vector<std::uint32_t> view_pixels(const xwin::Window& v) { return xwin::screen_pixels(v.x, v.y, v.width, 190); }
};

TEST_F(WindowDetailProcess, TheViewOpenedFromTheRightClickMenuFollowsAWindowDraggedInTheDrawing) {
    Editor editor;
    editor.start(work_dir() / "w.ndat", options());
    ASSERT_TRUE(spawn::eventually([&] { return editor.colour_at(100, 80) == kBlue; })) << "window 2 not drawn";
    editor.tab(201);  // "win"
    click(editor.drawing->x + 100, editor.drawing->y + 80);

    // The menu of a right click at the drawing's bottom right; the view opens where the entry was chosen.
    editor.popup(kMenuX, kMenuY, static_cast<Popup>(kDetailEntry));
    std::optional<xwin::Window> view;
    ASSERT_TRUE(spawn::eventually([&] { return (view = window_titled(editor.process->pid(), kViewTitle)).has_value(); }))
        << "no detail view";
    EXPECT_EQ(view->x, editor.drawing->x + kMenuX + 50);
    EXPECT_EQ(view->y, editor.drawing->y + kMenuY + kPopupFirstRow + kDetailEntry * kPopupRow);
    EXPECT_GE(view->width, 500);
    EXPECT_GE(view->height, 450);
    // Drawn (the field colour picker shows the window's blue) and settled: two looks a moment apart agree.
    std::vector<std::uint32_t> first;
    ASSERT_TRUE(spawn::eventually([&] {
        std::vector<std::uint32_t> now = view_pixels(*view);
        const bool same = !now.empty() && now == first && std::count(now.begin(), now.end(), kBlue) > 500;
        first = std::move(now);
        return same;
    })) << "the view does not show the window's field colour";

    // Dragged right and down by 60, 40 (on whatever raster the editor has): the drawing shows it there,
    // the view's fields change.
    drag(editor, 100, 80, 160, 120);
    ASSERT_TRUE(spawn::eventually([&] { return editor.colour_at(170, 125) == kBlue && editor.colour_at(70, 55) != kBlue; }))
        << "the window was not moved; blue at " << blue_box(editor);
    ASSERT_TRUE(spawn::eventually([&] { return differing(view_pixels(*view), first) > 100; }))
        << "the view did not follow the drag";

    // Undone from the same menu: the view shows what it showed first (a text cursor may blink somewhere).
    editor.popup(kMenuX, kMenuY, Popup::Undo);
    ASSERT_TRUE(spawn::eventually([&] { return editor.colour_at(70, 55) == kBlue && editor.colour_at(170, 125) != kBlue; }))
        << "undo did not move the window back; blue at " << blue_box(editor);
    EXPECT_TRUE(spawn::eventually([&] {
        const int d = differing(view_pixels(*view), first);
        return d >= 0 && d < 40;
    })) << "the view does not show the first position again; " << differing(view_pixels(*view), first)
        << " pixels differ";

    // The entry again closes it.
    editor.popup(kMenuX, kMenuY, static_cast<Popup>(kDetailEntry));
    EXPECT_TRUE(spawn::eventually([&] { return !window_titled(editor.process->pid(), kViewTitle).has_value(); }))
        << "the entry did not close the view";
}

}  // namespace

int main(int argc, char** argv) { return run_on_private_display(argc, argv, "window detail process"); }
