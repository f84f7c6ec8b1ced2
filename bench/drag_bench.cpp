// A key dragged across the dense application in the editor's drawing window, as a user's mouse does it:
// one press, then motion steps each snapped to the raster, followed by the key page's refresh (the full
// redraw with the selection marks and raster) and the window's paint; prints milliseconds per step.
//
//   drag_bench [steps]        (needs a display; Xvfb will do)
//
// The application is the one of redraw_bench (1024 x 768; 10 windows, 400 keys, 36 objects). The key
// moves over 200 steps by default on a raster of 10 with all four snaps. Goal: under 16 ms per step, so
// that a drag follows the pointer at the display's rate.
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
    fill_dense(a, *link->block());
    a.editor_page = EditorPage::Key;
    a.raster_size = 10;
    a.snap_mask = 0xF;
    a.raster_visible = true;
    a.show_selection = true;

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
    drawing->redraw_all();  // warm the font and glyph caches
    drawing->Update();

    // Key 1 (8, 8, 46 x 33) grabbed in its middle and dragged right and down across the panels.
    const int x0 = 8 + 23, y0 = 8 + 16;
    wxMouseEvent down = mouse(wxEVT_LEFT_DOWN, x0, y0, true);
    drawing->on_left_down(down);
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(steps));
    for (int i = 1; i <= steps; ++i) {
        wxMouseEvent motion = mouse(wxEVT_MOTION, x0 + (i * 900) / steps, y0 + (i * 650) / steps, true);
        const auto start = Clock::now();
        drawing->on_mouse_move(motion);
        drawing->Update();  // painted, as the pointer's next position would find it
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    wxMouseEvent up = mouse(wxEVT_LEFT_UP, x0 + 900, y0 + 650, false);
    drawing->on_left_up(up);

    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf("key dragged on 1024 x 768: %d windows, %d keys, %d objects; raster 10, all snaps\n",
                a.window_count, a.key_count, a.object_count);
    std::printf("key 1 now at %d, %d; %d undo step(s) recorded\n", a.keys[1].x, a.keys[1].y, undo.undo_steps());
    std::printf("%d motion steps: mean %.2f ms, median %.2f ms, best %.2f ms, worst %.2f ms (goal: under 16 ms)\n",
                steps, sum / steps, ms[ms.size() / 2], ms.front(), ms.back());

    drawing->set_pages(nullptr);
    drawing->Destroy();
    link->detach();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
