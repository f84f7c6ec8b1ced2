// The command page's refresh with its graph open in the all view on 1,999 key-triggered commands, and the
// action page's on 999 actions: the graph's part of each refresh (layout, click boxes, virtual size,
// scrolling the current box into view) followed by the paint of the visible part. The current record
// moves by 7 each time, so that most refreshes scroll. Prints milliseconds per refresh (mean and worst).
//
//   graph_bench [refreshes]      (needs a display; Xvfb will do)
//
// Goal: under 50 ms per refresh for both graphs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include "commands/GraphViews.h"
#include "document/AppData.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "editor/ColourWord.h"

namespace {

using namespace zov;
using Clock = std::chrono::steady_clock;

// Builds a document in which commands and actions hang on keys by key code, opens each graph in a
// real frame and times it in three ways: the whole refresh with its paint, the paint alone, and
// the layout alone. main() starts the toolkit by hand, fills the document and calls measure() once
// per graph; run() then moves the document's own current record through a reference, and the frame
// reads the same document through the context's pointer. The document and settings therefore have
// to outlive the frames.
void fill_keys(AppData& a, int count) {
    for (int k = 1; k <= count; ++k) {
        KeyRecord& r = a.keys[static_cast<std::size_t>(k)];
        set_name(r.name, "key " + std::to_string(k));
        set_field_text(r.text, "K" + std::to_string(k));
        set_field_text(r.alternate_text, "k" + std::to_string(k));
        r.key_code = 0x1000u + static_cast<std::uint32_t>(k);
        r.x = 10 * (k % 50);
        r.y = 10 * (k / 50);
        r.width = 40 + k % 30;
        r.height = 30 + k % 60;  // half of them taller than a miniature
        r.mode = KeyModeBits::kActivatePick | KeyModeBits::kFillPick | KeyModeBits::kShowText | KeyModeBits::kOuterFrame;
        r.alternate_mode = r.mode;
        r.field_colour = colour_word(200, 200, 220);
        r.alternate_field_colour = colour_word(120, 200, 120);
        r.text_zoom = 10;
    }
    a.key_count = count;
}

// The worst time stands beside the mean so that one slow refresh among many stays visible.
struct Figures {
    double mean_ms;
    double worst_ms;
};

Figures run(GraphFrame& frame, std::int32_t& current, std::int32_t count, int refreshes) {
    GraphCanvas& canvas = *frame.canvas();
    double total = 0;
    double worst = 0;
    // An untimed first refresh from record 1, so that paints left over from opening the window are
    // not charged to the loop.
    current = 1;
    frame.update_buttons();
    canvas.Update();
    for (int i = 0; i < refreshes; ++i) {
        // Steps by 7 within 1 to count: 1 gives 1 + 7 % count = 8, and with 1,999 records 1996
        // gives 1 + 2002 % 1999 = 4. count must not be 0.
        current = 1 + (current + 6) % count;
        const auto start = Clock::now();
        // Without the Update() after it the paint would wait for the event loop and fall outside
        // the measured time.
        frame.update_buttons();
        canvas.Update();  // the paint the redraw asked for
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        total += ms;
        worst = std::max(worst, ms);
    }
    return {total / refreshes, worst};
}

// The paint alone, of a layout the redraw just made, into a bitmap of the canvas's size prepared for its
// scroll position.
double paint_only(GraphCanvas& canvas, int repeats) {
    const wxSize size = canvas.GetClientSize();
    // A canvas without an area would ask for an invalid bitmap, hence at least 1 x 1.
    wxBitmap bitmap(std::max(1, size.x), std::max(1, size.y), 24);
    wxMemoryDC dc(bitmap);
    double total = 0;
    for (int i = 0; i < repeats; ++i) {
        // Made anew but untimed before each paint: only paint_visible() lies between the two clock
        // readings.
        canvas.redraw();
        const auto start = Clock::now();
        canvas.paint_visible(dc);
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    return total / repeats;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi() gives 0 for text that is no number, which becomes 1 here; run() divides by this
    // value.
    const int refreshes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    int wx_argc = 1;
    // The toolkit gets only the program name, so it does not meet the refresh count as an argument
    // of its own.
    char* wx_argv[] = {argv[0], nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wx_argc, wx_argv)) {
        std::fputs("graph_bench: the toolkit could not start (no display?)\n", stderr);
        return 1;
    }
    wxTheApp->CallOnInit();

    RuntimeSettings settings("/tmp");
    settings.application_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans"));
    settings.alternate_font = settings.application_font;
    settings.terminal_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans Mono"));
    settings.tool_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans"));
    auto doc = std::make_unique<AppData>();
    AppData& a = *doc;
    fill_keys(a, kMaxCommands);
    const std::uint32_t triggers[] = {CommandTrigger::ON_PRESS, CommandTrigger::ON_RELEASE, CommandTrigger::ON_ACTIVE};
    for (int i = 1; i <= kMaxCommands; ++i) {
        CommandRecord& c = a.commands[static_cast<std::size_t>(i)];
        set_name(c.name, "command " + std::to_string(i));
        set_field_text(c.text, "start program nr " + std::to_string(i));
        set_field_text(c.file, "/opt/zov/programs/p" + std::to_string(i));
        // Command i lands on key i, as fill_keys() made one key per command and the modulo does
        // not wrap within this loop.
        c.key_code = a.keys[static_cast<std::size_t>(1 + (i - 1) % kMaxCommands)].key_code;
        c.code_word = triggers[i % 3] | CommandKind::SYSTEM | 5;
        c.p1 = static_cast<std::uint32_t>(i % 10);
    }
    a.command_count = kMaxCommands;
    for (int i = 1; i <= kMaxActions; ++i) {
        ActionRecord& r = a.actions[static_cast<std::size_t>(i)];
        set_name(r.name, "action " + std::to_string(i));
        r.key_code = a.keys[static_cast<std::size_t>(i)].key_code;
        r.action1 = ActionCode::kOnBit;
        r.action2 = i % 2 ? ActionCode::kFieldColour : 0;
        r.variable1 = i;
        r.value1 = 2 * i;
    }
    a.action_count = kMaxActions;

    GraphContext context;
    context.paint.doc = &a;
    context.paint.settings = &settings;
    context.paint.font = settings.tool_font;
    auto* owner = new wxFrame(nullptr, wxID_ANY, "graph_bench");
    bool open = false;
    bool view_all = true;
    GraphPlace place;
    const auto measure = [&](GraphKind kind, const char* what, std::int32_t& current, std::int32_t count) {
        GraphFrame* frame;
        if (kind == GraphKind::Command) frame = new GrComWin(owner, what, context, open, view_all, place, {});
        else frame = new GrActWin(owner, what, context, open, view_all, place, {});
        frame->SetSize(800, 700);
        frame->Show();
        // Gives the new window its show, size and paint events before the timing begins.
        for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
        const Figures f = run(*frame, current, count, refreshes);
        const double paint = paint_only(*frame->canvas(), 20);
        const auto start = Clock::now();
        for (int i = 0; i < 20; ++i) {
            // The layout functions are called directly and their result is dropped. For the
            // commands a text is taken as 6 pixels per byte, so "command 12" counts 60 and no font
            // is measured.
            if (kind == GraphKind::Command)
                layout_command_graph(a, true, [](std::string_view b) { return 6 * static_cast<int>(b.size()); });
            else
                layout_action_graph(a, true);
        }
        const double layout = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 20;
        std::printf("%-9s layout alone (fixed-width texts) %.2f ms\n", what, layout);
        std::printf("%-9s %5d records: refresh %.2f ms mean, %.2f ms worst; visible paint alone %.2f ms; "
                    "canvas %d x %d, %zu boxes\n",
                    what, count, f.mean_ms, f.worst_ms, paint, frame->canvas()->layout().virtual_width,
                    frame->canvas()->layout().virtual_height, frame->canvas()->layout().hits.size());
        // Comes after the printout, which still reads the canvas's layout. Destroy() may put the
        // deletion off, so the event loop gets a turn before the next graph opens.
        frame->Destroy();
        wxTheApp->Yield(true);
    };
    measure(GraphKind::Command, "commands", a.current_command, kMaxCommands);
    measure(GraphKind::Action, "actions", a.current_action, kMaxActions);
    owner->Destroy();
    wxTheApp->Yield(true);
    wxEntryCleanup();
    return 0;
}
