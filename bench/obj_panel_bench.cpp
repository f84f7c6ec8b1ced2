// Draw time of a panel of 24 instruments (six of each kind, every built-in scale among them), 8 sliders
// and 8 bars on a 1024 x 768 memory bitmap, with labels, ticks, lines and pivots as the built-in scales
// show them and the variables moving between draws. The figure is milliseconds per full draw of the
// panel, the best of three rounds. Needs a display (run under Xvfb).
//   usage: obj_panel_bench [draws]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/init.h>

#include "ZovClasses/Obj.h"
#include "sharedblock/SharedBlock.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "document/ModeBits.h"
#include "document/Text.h"

namespace {

using namespace zov;

// Draws a fixed panel of objects into a memory bitmap again and again and reports the best time
// per draw, for the whole panel and for four groups of kinds. panel() builds the records through
// make(), giving each one its own variable number; main() starts the toolkit, and its measure()
// writes new values into the shared block, clears the bitmap and lets one Obj paint the records
// that pass a filter. The variable numbers have to match the positions in the vector, because
// measure() fills the variables by position.
constexpr int kRounds = 3;

// Sets what the objects have in common; angle, scale and scale form stay 0 unless panel() sets
// them afterwards.
ObjectRecord make(ObjectKind kind, int x, int y, int w, int h, std::uint32_t mode, int var) {
    ObjectRecord o{};
    o.kind = static_cast<std::int32_t>(kind);
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    o.mode = mode;
    o.fill_colour = 0xE0E0E0;
    o.text_colour = 0x602000;
    o.text_zoom = 7;
    o.minimum_value = 0;
    o.maximum_value = 100;
    o.interval = 1000;
    o.steps = 20;
    o.data_index = var;
    set_field_text(o.number_format, "%3.0f");
    return o;
}

std::vector<ObjectRecord> panel() {
    std::vector<ObjectRecord> objects;
    const std::uint32_t framed = ObjectModeBits::kFillObj | ObjectModeBits::kOuterFrame | ObjectModeBits::kRefreshMode;
    // Goes up once per object in the order of push_back, from 0 to 39, so data_index equals the
    // object's place in the vector.
    int var = 0;
    // 24 instruments: two rows of round ones (both kinds), a row of horizontal and one of vertical ones.
    for (int i = 0; i < 12; ++i) {
        // Six to a row at steps of 168, the last one reaching from 850 to 1010. i = 7 gives the
        // second round kind at x = 178, y = 180.
        ObjectRecord o = make(i % 2 ? ObjectKind::InstrumentRound2 : ObjectKind::InstrumentRound1, 10 + (i % 6) * 168,
                              10 + (i / 6) * 170, 160, 160, framed | ObjectModeBits::kFillForm, var++);
        o.angle = i % 3 == 0 ? 270 : (i % 3 == 1 ? 180 : 120);
        o.scale_index = i % 15;
        o.scale_form = i % 4;
        objects.push_back(o);
    }
    for (int i = 0; i < 6; ++i) {
        ObjectRecord o = make(ObjectKind::InstrumentHorizontal, 10 + i * 168, 350, 160, 70, framed, var++);
        o.scale_index = i;
        o.scale_form = i % 4;
        objects.push_back(o);
    }
    for (int i = 0; i < 6; ++i) {
        // Steps of 84 end this row at x = 506, clear of the sliders and bars that begin at 520.
        ObjectRecord o = make(ObjectKind::InstrumentVertical, 10 + i * 84, 430, 76, 200, framed, var++);
        o.scale_index = i;
        o.scale_form = i % 4;
        objects.push_back(o);
    }
    // 8 sliders: both forms, both axes.
    for (int i = 0; i < 4; ++i) {
        ObjectRecord o = make(ObjectKind::SliderHorizontal, 520, 430 + i * 40, 300, 34, framed, var++);
        o.scale_index = i % 2;
        objects.push_back(o);
    }
    for (int i = 0; i < 4; ++i) {
        ObjectRecord o = make(ObjectKind::SliderVertical, 830 + i * 46, 430, 40, 200, framed, var++);
        o.scale_index = i % 2;
        objects.push_back(o);
    }
    // 8 bars, both axes and forms.
    for (int i = 0; i < 4; ++i) {
        // These reach from y = 600 to 750, below the horizontal sliders, which end at 584, and
        // within the height of 768.
        ObjectRecord o = make(ObjectKind::BarHorizontal, 520, 600 + i * 40, 300, 30, framed, var++);
        o.scale_index = i % 2;
        objects.push_back(o);
    }
    for (int i = 0; i < 4; ++i) {
        ObjectRecord o = make(ObjectKind::BarVertical, 10 + i * 60, 650, 50, 110, framed | ObjectModeBits::kRoundCorner,
                              var++);
        o.scale_index = i % 2;
        objects.push_back(o);
    }
    return objects;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before wxEntryStart(), which is given argc and argv themselves and may change them.
    const int draws = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fputs("the toolkit could not start: no display?\n", stderr);
        return 1;
    }
    {
        // This inner block ends before wxEntryCleanup(), so fonts, bitmap and device context are
        // gone while the toolkit still runs.
        RuntimeSettings settings("/tmp");
        settings.application_font = wxFont(wxFontInfo(10).FaceName("DejaVu Sans"));
        settings.alternate_font = wxFont(wxFontInfo(10).FaceName("DejaVu Serif"));
        DocumentSet documents;
        auto block = std::make_unique<SharedBlock>();
        Obj painter(settings, documents, block.get());
        const std::vector<ObjectRecord> objects = panel();

        wxBitmap buffer(1024, 768, 24);
        wxMemoryDC dc(buffer);
        // Best of kRounds, milliseconds per draw of the objects whose kind passes the filter.
        auto measure = [&](auto wanted) {
            double best = 1e300;
            for (int round = 0; round < kRounds; ++round) {
                const auto start = std::chrono::steady_clock::now();
                for (int d = 0; d < draws; ++d) {
                    // All 40 variables are set whatever the filter, with values that wrap below
                    // 1000: object 39 starts at 1950 % 1000 = 950 and has 957 in the next draw.
                    for (std::size_t i = 0; i < objects.size(); ++i)
                        block->vars[i] = static_cast<std::int32_t>((d * 7 + i * 50) % 1000);
                    dc.SetBackground(*wxWHITE_BRUSH);
                    dc.Clear();
                    for (const ObjectRecord& o : objects)
                        if (wanted(o.kind)) painter.draw(o, dc);
                }
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / draws;
                best = std::min(best, ms);
            }
            return best;
        };
        const double all = measure([](int) { return true; });
        // The numbers must match the ObjectKind values of the groups named in the printout. Each
        // group's time also contains the clearing and the setting of the variables, so the four do
        // not add up to the time of the full draw.
        const double round = measure([](int k) { return k == 1 || k == 2; });
        const double linear = measure([](int k) { return k == 3 || k == 4; });
        const double sliders = measure([](int k) { return k == 5 || k == 6; });
        const double bars = measure([](int k) { return k == 11 || k == 12; });
        dc.SelectObject(wxNullBitmap);
        std::printf("obj panel: %zu objects (24 instruments, 8 sliders, 8 bars), %d draws per round\n",
                    objects.size(), draws);
        std::printf("  %.3f ms per full draw (best of %d)\n", all, kRounds);
        std::printf("  of which (each measured alone, clearing included): 12 round instruments %.3f ms, "
                    "12 linear instruments %.3f ms, 8 sliders %.3f ms, 8 bars %.3f ms\n",
                    round, linear, sliders, bars);
    }
    wxEntryCleanup();
    return 0;
}
