// Redraws a dense application in full, many times, as the drawing window does after every change and
// as a run would to refresh everything in one cycle, and prints milliseconds per full redraw.
//
//   redraw_bench [redraws] [--live] [--png FILE]        (needs a display; Xvfb will do)
//
// --live gives every data key's variable a new value before each redraw, as a run would, so that
// no shown value is the one drawn before. --png saves the last redraw, so that a faster painter can
// be checked to draw the same pixels.
//
// The application: 1024 x 768; 10 windows with frames, bevels and background fills; 400 keys with texts,
// bevels and data fields; 24 instruments; 8 sliders and bars; 4 diagrams and scopes whose sample
// buffers are full. Goal on a desktop machine of today: at most 6 ms per full redraw (Release build), also
// with --live. The CPU time is printed beside the wall time: on a busy machine it is the steadier figure.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/init.h>

#include "ZovClasses/DrawWin.h"
#include "dense_app.h"
#include "sharedblock/SharedBlock.h"
#include "document/EditorSettings.h"
#include "document/ModeBits.h"
#include "document/Text.h"
#include "ZovClasses/zov_xbm_image.h"

namespace {

using namespace zov;
using namespace zov::bench;
using Clock = std::chrono::steady_clock;

// CPU time of this process (all its threads) in milliseconds.
double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    int redraws = 200;
    const char* png = nullptr;
    bool live = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) png = argv[++i];
        else if (std::strcmp(argv[i], "--live") == 0) live = true;
        else redraws = std::max(1, std::atoi(argv[i]));
    }
    int wx_argc = 1;
    char* wx_argv[] = {argv[0], nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wx_argc, wx_argv)) {
        std::fputs("redraw_bench: the toolkit could not start (no display?)\n", stderr);
        return 1;
    }
    wxTheApp->CallOnInit();
    register_image_handlers();

    auto block = std::make_unique<SharedBlock>();
    std::memset(block.get(), 0, sizeof(SharedBlock));
    DocumentSet documents;
    RuntimeSettings settings("/tmp");
    settings.application_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans"));
    settings.alternate_font = settings.application_font;
    settings.terminal_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans Mono"));
    fill_dense(*documents.A, *block);
    documents.A->editor_page = EditorPage::Test;

    DrawWinSetup setup;
    setup.title = "redraw_bench";
    setup.documents = &documents;
    setup.settings = &settings;
    setup.block = block.get();
    setup.buffer_size = {1024, 768};
    DrawWin* drawing = new DrawWin(setup);

    drawing->redraw_all();  // warm the font and glyph caches
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(redraws));
    double cpu = 0;
    for (int i = 0; i < redraws; ++i) {
        if (live) change_values(*block, i + 1);
        const auto start = Clock::now();
        const double cpu_start = cpu_ms();
        drawing->redraw_all();
        cpu += cpu_ms() - cpu_start;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf("full redraw of 1024 x 768: %d windows, %d keys, %d objects\n", documents.A->window_count,
                documents.A->key_count, documents.A->object_count);
    if (live) std::printf("every redraw with new values in the data keys\n");
    std::printf("%d redraws: mean %.2f ms, median %.2f ms, best %.2f ms, worst %.2f ms (goal: at most 6 ms)\n",
                redraws, sum / redraws, ms[ms.size() / 2], ms.front(), ms.back());
    std::printf("CPU per redraw: mean %.2f ms\n", cpu / redraws);
    const bool saved = !png || drawing->back_buffer().SaveFile(png, wxBITMAP_TYPE_PNG);
    if (!saved) std::fprintf(stderr, "redraw_bench: could not write %s\n", png);

    drawing->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return saved ? 0 : 1;
}
