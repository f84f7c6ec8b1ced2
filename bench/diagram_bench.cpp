// Draw time of the diagram, scope and graphic display painters with full sample buffers.
// Each kind is drawn 1000 times into a memory bitmap, as a run cycle draws it (incremental) and as
// a repaint draws it (full); the figure is microseconds per draw, the best of three rounds. Needs a
// display (run under Xvfb).
//   usage: diagram_bench [draws]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include "ZovClasses/DiagramState.h"
#include "ZovClasses/Obj.h"
#include "sharedblock/SharedBlock.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "document/ModeBits.h"

namespace {

using namespace zov;

// Index in block.vars of the first set-up word. set_up writes from here and main stores the same
// number in data_index, so the two must change together.
constexpr int D = 100;
constexpr int kRounds = 3;

struct Case {
    const char* name;
    ObjectKind kind;
    // Goes into the record's scale_index; x_interval below goes into scale_form.
    std::int32_t display;  // display word
    std::int32_t x_interval;
};

// Clears the set-up words first, so nothing from the preceding case survives, then fills the
// layout that the object kind reads. The index of a word means something different from one branch
// to the next: w[6] is 8 for the logic scope and 100 for the graphic display.
void set_up(SharedBlock& b, const Case& c) {
    std::int32_t* w = &b.vars[D];
    for (int i = 0; i < kSetupWords; ++i) w[i] = 0;
    w[0] = DiagramTriggerFlags::kContinous;
    w[1] = c.kind == ObjectKind::GraphikDisplay ? kBufferSamples : 0;
    if (c.kind == ObjectKind::LogicScope) {
        w[4] = 5;
        w[5] = 1;
        w[6] = 8;
        w[7] = -15;
        // Twelve distinct colours that stay within 24 bits: the last is 0x102030 * 12 = 0xC18240.
        for (int k = 0; k < 12; ++k) w[8 + k] = 0x102030 * (k + 1);
    } else if (c.kind == ObjectKind::GraphikDisplay) {
        w[6] = 100;
        w[7] = 0x00FF00;
        w[10] = 100;
    } else {
        // Four words per channel starting at w[4], so channel 2 occupies w[12] to w[15].
        for (int ch = 0; ch < 4; ++ch) {
            w[4 + 4 * ch] = 10 * ch;
            // The oscilloscope gets 0 to 3 here. The diagrams get 500 to 503, the indices of the
            // vars that the timed loop in main keeps changing.
            w[5 + 4 * ch] = c.kind == ObjectKind::OszilosScope ? ch : 500 + ch;
            w[6 + 4 * ch] = 100;
            w[7 + 4 * ch] = 0x0000FF << (ch * 4);
        }
    }
}

// Buffer 1 gets a rising ramp, 0, 1, 2 and so on. The others get a sine between 5 and 95, shifted
// in phase by the buffer number so that the curves differ.
void fill_buffers(SharedBlock& b) {
    for (int k = 0; k < kBufferCount; ++k)
        for (int i = 0; i < kBufferSamples; ++i)
            b.buffers[k].samples[i] = k == 1 ? i : static_cast<std::int32_t>(50 + 45 * std::sin(i * 0.05 + k));
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, which max raises to 1 draw; the 1000 applies
    // only when the argument is absent.
    const int draws = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fputs("the toolkit could not start: no display?\n", stderr);
        return 1;
    }
    {
        // The inner scope destroys the bitmap, the device context and the painter before
        // wxEntryCleanup shuts the toolkit down.
        RuntimeSettings settings("/tmp");
        DocumentSet documents;
        auto block = std::make_unique<SharedBlock>();
        Obj painter(settings, documents, block.get());
        wxBitmap bitmap(800, 600, 24);
        wxMemoryDC dc(bitmap);
        AppData& doc = *documents.current;
        doc.object_count = 1;

        const Case cases[] = {
            {"repeating diagram, 4 channels", ObjectKind::DiagramRepeat, 0x03, 100},
            {"repeating diagram clipped, 4 channels", ObjectKind::DiagramRepeat, 0x33, 100},
            {"scrolling diagram, 4 channels", ObjectKind::DiagramScroll, 0x03, 100},
            {"logic scope, 12 channels", ObjectKind::LogicScope, 0x0F, 1000},
            {"oscilloscope time-amplitude, 4 channels", ObjectKind::OszilosScope, 0x13, 1000},
            {"oscilloscope x-y", ObjectKind::OszilosScope, 0x00, 1000},
            {"graphic display, 250 segments", ObjectKind::GraphikDisplay, 0x00, 100},
        };
        std::printf("%-42s %12s %12s\n", "kind (300 x 200, full buffers)", "cycle us", "repaint us");
        for (const Case& c : cases) {
            fill_buffers(*block);
            set_up(*block, c);
            double us[2] = {0, 0};
            for (const bool incremental : {true, false}) {
                ObjectRecord& o = doc.objects[1];
                // Both modes start from a fresh record, so the repaint figure inherits nothing
                // from the incremental draws.
                o = ObjectRecord{};
                o.kind = static_cast<std::int32_t>(c.kind);
                o.x = 50;
                o.y = 50;
                o.width = 300;
                o.height = 200;
                o.scale_index = c.display;
                o.scale_form = c.x_interval;
                o.interval = 100;
                o.angle = 10;
                o.steps = 8;
                o.minimum_value = 1;
                o.data_index = D;
                o.own_index = 1;
                o.fill_colour = 0x202020;
                o.text_colour = 0x808080;
                o.mode = ObjectModeBits::kFillObj;
                // This full draw is outside the timing and gives the incremental draws a complete
                // picture to continue from.
                doc.draw_incrementally = false;
                painter.draw(o, dc);  // the first draw of a run
                doc.draw_incrementally = incremental;
                // The best of a few rounds, so that other work on the machine counts least.
                double best = 0;
                for (int round = 0; round < kRounds; ++round) {
                    const auto start = std::chrono::steady_clock::now();
                    for (int i = 0; i < draws; ++i) {
                        // Changes one of four words per draw, in turn: i = 15 writes 105 % 100 = 5
                        // into vars[503].
                        block->vars[500 + (i & 3)] = (i * 7) % 100;
                        painter.draw(o, dc);
                    }
                    const auto end = std::chrono::steady_clock::now();
                    const double t =
                        std::chrono::duration<double, std::micro>(end - start).count() / static_cast<double>(draws);
                    if (round == 0 || t < best) best = t;
                }
                // Slot 0 is the cycle column, slot 1 the repaint column.
                us[incremental ? 0 : 1] = best;
            }
            std::printf("%-42s %12.1f %12.1f\n", c.name, us[0], us[1]);
        }
        dc.SelectObject(wxNullBitmap);
    }
    wxEntryCleanup();
    return 0;
}
