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
// buffers are full. Goal on a desktop machine of today: under 10 ms per full redraw (Release build), so
// that a 10 ms cycle could redraw everything.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/init.h>

#include "ZovClasses/DrawWin.h"
#include "sharedblock/SharedBlock.h"
#include "document/EditorSettings.h"
#include "document/ModeBits.h"
#include "document/Text.h"
#include "ZovClasses/zov_xbm_image.h"

namespace {

using namespace zov;
using Clock = std::chrono::steady_clock;
namespace W = WindowModeBits;
namespace K = KeyModeBits;
namespace O = ObjectModeBits;

constexpr std::uint32_t frame(int width) { return static_cast<std::uint32_t>(width - 1) << 28; }

void fill_dense(AppData& d, SharedBlock& block) {
    d.clear();
    d.application_width = 1024;
    d.application_height = 768;

    // Ten windows: the screen and nine panels in a grid of 3 x 3.
    auto window = [&](int x, int y, int w, int h, std::uint32_t colour, std::uint32_t mode) {
        WindowRecord& r = d.windows[++d.window_count];
        r.x = x, r.y = y, r.width = w, r.height = h;
        r.field_colour = colour;
        r.text_colour = 0x202020;
        r.mode = mode;
        r.text_zoom = 10;
    };
    window(0, 0, 1024, 768, 0xD0D0D0, W::kFillWindow);
    for (int i = 0; i < 9; ++i)
        window(4 + (i % 3) * 340, 4 + (i / 3) * 254, 336, 250, 0xB0B0B0 + 0x080808u * static_cast<std::uint32_t>(i),
               W::kFillWindow | W::kOuterFrame | ((i % 2) ? W::kButtonLike : W::kInvertButtonLike) |
                   ((i % 3 == 0) ? W::kRoundCorner : 0u) | frame(2));

    // 400 keys in 20 rows of 20: labels, bevels, frames; every fourth a data field of a variable.
    for (int i = 0; i < 400; ++i) {
        KeyRecord& k = d.keys[++d.key_count];
        k.x = 8 + (i % 20) * 50;
        k.y = 8 + (i / 20) * 37;
        k.width = 46;
        k.height = 33;
        k.key_code = static_cast<std::uint32_t>(i + 1);
        k.field_colour = 0x00A0A0A0 + static_cast<std::uint32_t>(i % 7) * 0x000F0F00;
        k.text_colour = 0;
        k.layer = 2;
        k.text_zoom = 9 | ((i % 5 == 0) ? TextZoomWord::kBold : 0u);
        std::uint32_t mode = K::kFillPick | K::kShowText | K::kTextXAdjust | K::kTextYAdjust | K::kOuterFrame |
                             ((i % 2) ? K::kButtonLike : K::kInvertButtonLike) | frame(2);
        if (i % 4 == 0) {
            mode |= K::kData;
            set_field_text(k.text, std::to_string(i / 4) + " %5d");
            set_var(&block, i / 4, i * 37);
        } else if (i % 4 == 1) {
            mode |= K::kData | K::kFloatData;
            set_field_text(k.text, std::to_string(100 + i / 4) + " %6.2f");
            set_fvar(&block, 100 + i / 4, static_cast<float>(i) * 0.37f);
        } else {
            set_field_text(k.text, "Key " + std::to_string(i + 1));
        }
        k.mode = mode;
    }

    auto object = [&](int kind, int x, int y, int w, int h) -> ObjectRecord& {
        ObjectRecord& o = d.objects[++d.object_count];
        o.kind = kind;
        o.x = x, o.y = y, o.width = w, o.height = h;
        o.fill_colour = 0xFFFFFF;
        o.text_colour = 0;
        o.mode = O::kFillObj | O::kOuterFrame;
        o.layer = 1;
        o.text_zoom = 7;
        o.object_id = d.object_count;
        o.own_index = d.object_count;
        return o;
    };
    // 24 instruments of the four kinds, each on its own variable.
    for (int i = 0; i < 24; ++i) {
        const int kind = 1 + i % 4;
        ObjectRecord& o = object(kind, 10 + (i % 8) * 126, 10 + (i / 8) * 126, 120, 120);
        o.minimum_value = 0;
        o.maximum_value = 100;
        o.angle = kind <= 2 ? 270 : 0;
        o.steps = 50;
        o.scale_index = i % 16;
        o.scale_form = i % 4;
        o.interval = 100;
        o.data_index = 300 + i;
        std::strcpy(o.number_format, "%3.0f");
        set_var(&block, 300 + i, (i * 13) % 100);
    }
    // 4 sliders and 4 bars.
    const int travel_kinds[] = {5, 6, 11, 12, 5, 6, 11, 12};
    for (int i = 0; i < 8; ++i) {
        const bool horizontal = travel_kinds[i] == 5 || travel_kinds[i] == 11;
        ObjectRecord& o = object(travel_kinds[i], 10 + i * 126, 400, horizontal ? 120 : 40, horizontal ? 40 : 120);
        o.interval = 100;
        o.data_index = 330 + i;
        set_var(&block, 330 + i, 10 * i + 5);
    }
    // 4 diagrams and scopes, each on a full sample buffer.
    const int plot_kinds[] = {7, 8, 9, 10};
    for (int i = 0; i < 4; ++i) {
        ObjectRecord& o = object(plot_kinds[i], 10 + i * 252, 540, 246, 220);
        o.minimum_value = 1;
        o.angle = 10;
        o.steps = 8;
        o.scale_form = kBufferSamples;
        o.interval = 4096;
        o.data_index = 400 + 20 * i;
        o.mode = 0;
        o.fill_colour = 0x000000;
        o.text_colour = 0x00A000;
        SharedBlock* b = &block;
        const int s = o.data_index;
        set_var(b, s, 1);          // continuous
        set_var(b, s + 1, 1);      // time base
        for (int c = 0; c < 4; ++c) {
            set_var(b, s + 4 + 4 * c, 40 * c);               // y offset
            set_var(b, s + 5 + 4 * c, c);                    // buffer or variable
            set_var(b, s + 6 + 4 * c, 1);                    // scale
            set_var(b, s + 7 + 4 * c, 0x00FFFF >> (4 * c));  // colour
        }
    }
    for (int k = 0; k < kBufferCount; ++k) {
        DataBuffer* buf = buffer(&block, k);
        buf->flags = 16;  // data ready
        for (int i = 0; i < kBufferSamples; ++i)
            buf->samples[i] = static_cast<std::int32_t>(2000 + 1800 * std::sin(0.02 * i * (k + 1)));
    }
}

// New values for the variables of the data keys: integers and floats alike.
void change_values(SharedBlock& block, int cycle) {
    for (int i = 0; i < 100; ++i) {
        set_var(&block, i, i * 37 + cycle);
        set_fvar(&block, 100 + i, static_cast<float>(i) * 0.37f + 0.01f * static_cast<float>(cycle));
    }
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
    for (int i = 0; i < redraws; ++i) {
        if (live) change_values(*block, i + 1);
        const auto start = Clock::now();
        drawing->redraw_all();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf("full redraw of 1024 x 768: %d windows, %d keys, %d objects\n", documents.A->window_count,
                documents.A->key_count, documents.A->object_count);
    if (live) std::printf("every redraw with new values in the data keys\n");
    std::printf("%d redraws: mean %.2f ms, median %.2f ms, best %.2f ms, worst %.2f ms (goal: under 10 ms)\n",
                redraws, sum / redraws, ms[ms.size() / 2], ms.front(), ms.back());
    const bool saved = !png || drawing->back_buffer().SaveFile(png, wxBITMAP_TYPE_PNG);
    if (!saved) std::fprintf(stderr, "redraw_bench: could not write %s\n", png);

    drawing->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return saved ? 0 : 1;
}
