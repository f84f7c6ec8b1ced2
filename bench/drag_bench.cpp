// A key dragged across a full screen in the editor's drawing window, as a user's mouse does it: one
// press, then motion steps each snapped to the raster, followed by the key page's refresh (the redraw
// with the selection marks and raster) and the window's paint; prints milliseconds per step. Beside it,
// the same steps each with a full redraw and paint, as every step cost before a step drew only where
// the key was and is.
//
//   drag_bench [steps]        (needs a display; Xvfb will do)
//
// Two screens of 1024 x 768: the dense application of redraw_bench (10 windows, 400 keys, 36 objects)
// and the same with 4,095 small keys. The key moves over 200 steps by default on a raster of 10 with
// all four snaps. Goals: under 16 ms per step on the dense screen, so that a drag follows the pointer
// at the display's rate, and under 8 ms median with 4,095 keys.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/app.h>
#include <wx/init.h>

#include "ZovClasses/zov_xbm_image.h"
#include "dense_app.h"
#include "document/EditorSettings.h"
#include "editor/EditDrawWin.h"
#include "editor/UndoStore.h"
#include "engine/link/ComMem.h"

namespace {

using namespace zov;
using namespace zov::bench;
using Clock = std::chrono::steady_clock;

// What the key page's refresh does for the drawing: the current key held to the table, then the redraw.
struct RedrawingPages final : DrawingPages {
    EditDrawWin* drawing = nullptr;
    void refresh_page(EditorPage) override { drawing->redraw_all(); }
    void select_command_of_key() override {}
    void select_action_of_key() override {}
    void run_page_operation(EditorPage, PageOperation) override {}
};

wxMouseEvent mouse(wxEventType type, int x, int y, bool left_down) {
    wxMouseEvent e(type);
    e.m_x = x;
    e.m_y = y;
    e.m_leftDown = left_down;
    return e;
}

struct Figures {
    double mean = 0, median = 0, best = 0, worst = 0;
};

Figures figures_of(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    return {sum / static_cast<double>(ms.size()), ms[ms.size() / 2], ms.front(), ms.back()};
}

void print(const char* what, const Figures& f) {
    std::printf("  %-34s mean %6.2f ms, median %6.2f ms, best %6.2f ms, worst %6.2f ms\n", what, f.mean, f.median,
                f.best, f.worst);
}

// Key `key` grabbed in its middle (the topmost key there) and dragged by (dx, dy) in `steps` steps.
void drag(const char* screen, AppData& a, EditDrawWin& drawing, UndoStore& undo, int key, int dx, int dy,
          int steps, double goal) {
    drawing.redraw_all();  // warm the font and glyph caches
    drawing.Update();
    const KeyRecord start = a.keys[static_cast<std::size_t>(key)];
    const int x0 = start.x + start.width / 2, y0 = start.y + start.height / 2;
    auto point = [&](int i) { return wxPoint(x0 + (i * dx) / steps, y0 + (i * dy) / steps); };

    // Each step as the pointer makes it: the drag, the page's refresh and the paint.
    wxMouseEvent down = mouse(wxEVT_LEFT_DOWN, x0, y0, true);
    drawing.on_left_down(down);
    std::vector<double> step_ms;
    step_ms.reserve(static_cast<std::size_t>(steps));
    for (int i = 1; i <= steps; ++i) {
        wxMouseEvent motion = mouse(wxEVT_MOTION, point(i).x, point(i).y, true);
        const auto t0 = Clock::now();
        drawing.on_mouse_move(motion);
        drawing.Update();  // painted, as the pointer's next position would find it
        step_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    wxMouseEvent up = mouse(wxEVT_LEFT_UP, point(steps).x, point(steps).y, false);
    drawing.on_left_up(up);
    if (a.current_key != key) std::printf("(the press took key %d)\n", a.current_key);
    const KeyRecord end = a.keys[static_cast<std::size_t>(key)];

    // The same positions, each with a full redraw and paint.
    std::vector<double> full_ms;
    full_ms.reserve(static_cast<std::size_t>(steps));
    KeyRecord& k = a.keys[static_cast<std::size_t>(key)];
    for (int i = 1; i <= steps; ++i) {
        k.x = a.snap_x(start.x + (i * dx) / steps);
        k.y = a.snap_y(start.y + (i * dy) / steps);
        const auto t0 = Clock::now();
        drawing.redraw_all();
        drawing.Update();
        full_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    k = end;
    drawing.redraw_all();

    std::printf("%s: %d windows, %d keys, %d objects; raster 10, all snaps; key %d dragged by %d, %d to %d, %d "
                "(%d undo step(s))\n",
                screen, a.window_count, a.key_count, a.object_count, key, dx, dy, end.x, end.y, undo.undo_steps());
    const Figures step = figures_of(step_ms), full = figures_of(full_ms);
    print("drag step (drawn where it moved):", step);
    print("full redraw and paint per step:", full);
    std::printf("  %d steps; median %.1fx faster than the full redraw; goal: median under %.0f ms\n", steps,
                step.median > 0 ? full.median / step.median : 0.0, goal);
}

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    // A block of this run's own unless the caller names one.
    if (!std::getenv("ZOV_SHM_NAME")) ::setenv("ZOV_SHM_NAME", ("zov_drag_bench_" + std::to_string(::getpid())).c_str(), 1);

    int wx_argc = 1;
    char* wx_argv[] = {argv[0], nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wx_argc, wx_argv)) {
        std::fputs("drag_bench: the toolkit could not start (no display?)\n", stderr);
        return 1;
    }
    wxTheApp->CallOnInit();
    register_image_handlers();

    auto link = std::make_unique<ComMem>();
    link->take_ownership();
    DocumentSet documents;
    RuntimeSettings settings("/tmp");
    settings.application_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans"));
    settings.alternate_font = settings.application_font;
    settings.terminal_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans Mono"));
    AppData& a = *documents.A;
    auto edit_settings = [&] {
        a.editor_page = EditorPage::Key;
        a.raster_size = 10;
        a.snap_mask = 0xF;
        a.raster_visible = true;
        a.show_selection = true;
    };
    fill_dense(a, *link->block());
    edit_settings();

    DrawWinSetup setup;
    setup.title = "drag_bench";
    setup.documents = &documents;
    setup.settings = &settings;
    setup.block = link->block();
    auto* drawing = new EditDrawWin(setup, *link, settings);
    UndoStore undo(a);
    RedrawingPages pages;
    pages.drawing = drawing;
    drawing->set_pages(&pages);
    drawing->set_undo(&undo);
    drawing->set_client_size(1024, 768);
    drawing->Show();

    // Key 1 (8, 8, 46 x 33) across the panels.
    drag("dense screen (1024 x 768)", a, *drawing, undo, 1, 900, 650, steps, 16);
    fill_many_keys(a, *link->block());
    edit_settings();
    undo.clear();
    // The last key, the topmost, made as large as the dense screen's so that its middle lies clear of
    // its handles, across every other key.
    KeyRecord& last = a.keys[kMaxKeys];
    last.x = 970, last.y = 727, last.width = 46, last.height = 33;
    drag("4,095 keys (1024 x 768)", a, *drawing, undo, kMaxKeys, -900, -650, steps, 8);

    drawing->set_pages(nullptr);
    drawing->Destroy();
    link->detach();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
