// group_bench: the group page's heaviest work on one group of 4,095 keys, 99 windows and 99 objects.
// Prints milliseconds for each operation code (goal: under 20 ms each, without the final redraw), for the
// group delete with its one redraw (goal: under 1 s), and for the copy of a group of 2,000 keys with
// 2,000 commands and its paste into an empty document (goal: under 200 ms).
//
//   group_bench        (the redraw after the delete needs a display; without one it is left out)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/init.h>

#include "ZovClasses/DrawWin.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "editor/ElementLists.h"
#include "editor/GroupOperations.h"
#include "sharedblock/SharedBlock.h"

namespace {

using namespace zov;
using Clock = std::chrono::steady_clock;

// Times group operations with their undo and redo, a group delete, and a copy with its paste, on
// documents filled to their limits. fill_group() puts the members into group 1; main() runs each
// operation code on document A, refills it for the delete, which calls back into PageRemover for
// single removals, and refills it again for the copy. The copied text is parsed into document C
// and pasted from there into a fresh document. The toolkit is started only after the delete has
// been timed, so all but the redraw can run without a display.
double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Every table full of members of group 1, spread over 1024 x 768.
void fill_group(AppData& d) {
    d.clear();
    d.application_width = 1024;
    d.application_height = 768;
    for (int i = 1; i <= kMaxWindows; ++i) {
        WindowRecord& w = d.windows[static_cast<std::size_t>(i)];
        // The record is reset first, because main() fills the same document three times and
        // leftovers of the operations would otherwise stay in fields not set here.
        w = WindowRecord{};
        std::snprintf(w.name, sizeof w.name, "win %d", i);
        // The factors scatter the windows while the modulo keeps them inside: x is at most 899 and
        // y at most 699, so a 100 x 60 window ends within 1024 x 768. Window 25 gets x = 925 % 900
        // = 25.
        w.x = (i * 37) % 900, w.y = (i * 53) % 700, w.width = 100, w.height = 60, w.group = 1, w.text_zoom = 8;
        w.field_colour = 0xC0C0C0;
    }
    d.window_count = kMaxWindows;
    for (int i = 1; i <= kMaxObjects; ++i) {
        ObjectRecord& o = d.objects[static_cast<std::size_t>(i)];
        o = ObjectRecord{};
        std::snprintf(o.name, sizeof o.name, "obj %d", i);
        o.x = (i * 41) % 900, o.y = (i * 29) % 700, o.width = 80, o.height = 80, o.group = 1, o.kind = 11;
        o.object_id = i;
        o.maximum_value = 100;
    }
    d.object_count = kMaxObjects;
    for (int i = 1; i <= kMaxKeys; ++i) {
        KeyRecord& k = d.keys[static_cast<std::size_t>(i)];
        k = KeyRecord{};
        std::snprintf(k.name, sizeof k.name, "key %d", i);
        k.x = (i * 13) % 1000, k.y = (i * 7) % 750, k.width = 24, k.height = 14, k.group = 1;
        k.key_code = static_cast<std::uint32_t>(i);
        k.text_zoom = 10;
        k.mode = 0x2;
        set_field_text(k.text, "k" + std::to_string(i));
    }
    d.key_count = kMaxKeys;
    // group_copy_text() is handed nothing but the document, so the group to copy has to be set in
    // it.
    d.current_group = 1;
}

// Lets delete_group() remove members through the editor's list classes. Each call builds a list
// for the moment, over the document, the undo store and a record held here, so the document and
// the store have to outlive the remover.
struct PageRemover final : GroupMemberRemover {
    AppData& a;
    UndoStore& undo;
    SettingsRecord layouts{wxString()};
    WindowRecord w{};
    KeyRecord k{};
    ObjectRecord o{};
    PageRemover(AppData& doc, UndoStore& store) : a(doc), undo(store) {}
    void remove_current_window() override { WindowList(a, undo, layouts, w).remove(); }
    void remove_current_object() override { ObjectList(a, undo, layouts, o).remove(); }
    void remove_current_key() override { KeyList(a, undo, layouts, k).remove(); }
};

}  // namespace

int main(int argc, char** argv) {
    DocumentSet docs;
    AppData& a = *docs.A;
    AppData& c = *docs.C;
    UndoStore undo(a);
    GroupValues values;
    values.sort_x_offset = 2;
    values.sort_y_offset = 2;
    values.sort_count = 20;
    values.colour = 0x3366CC;
    values.mode_word = 0x00000006;
    values.text_mode_word = 0x00000080;
    set_field_text(values.text, "group");

    fill_group(a);
    std::printf("one group: %d windows, %d keys, %d objects (goal: each code under 20 ms)\n", a.window_count,
                a.key_count, a.object_count);
    for (std::int32_t code = 0; code < kGroupOperationCount; ++code) {
        // Emptied so that the undo() below meets only this code's steps. After undo and redo the
        // change stays in, so each code works on what the codes before it left.
        undo.clear();
        const auto t = Clock::now();
        const std::int32_t steps = apply_group_operation(a, &undo, values, code, 3, -2);
        const double op_ms = ms_since(t);
        const auto u = Clock::now();
        undo.undo();
        const double undo_ms = ms_since(u);
        const auto r = Clock::now();
        undo.redo();
        std::printf("  code %2d: %7.2f ms, %4d steps; undo %6.2f ms, redo %6.2f ms\n", code, op_ms, steps, undo_ms,
                    ms_since(r));
    }

    // The delete, then the one redraw the page makes afterwards.
    undo.clear();
    // fill_group() writes to the document without telling the undo store, which is why the store
    // is cleared before it.
    fill_group(a);
    PageRemover remover(a, undo);
    auto t = Clock::now();
    const std::int32_t removed = delete_group(a, &undo, remover, 2);
    const double delete_ms = ms_since(t);
    double redraw_ms = -1;
    int wx_argc = 1;
    char* wx_argv[] = {argv[0], nullptr};
    (void)argc;
    wxApp::SetInstance(new wxApp);
    const bool display = wxEntryStart(wx_argc, wx_argv);
    if (display) {
        wxTheApp->CallOnInit();
        auto block = std::make_unique<SharedBlock>();
        std::memset(block.get(), 0, sizeof(SharedBlock));
        RuntimeSettings settings("/tmp");
        DrawWinSetup setup;
        setup.title = "group_bench";
        setup.documents = &docs;
        setup.settings = &settings;
        setup.block = block.get();
        setup.buffer_size = {1024, 768};
        DrawWin* drawing = new DrawWin(setup);
        // Measured before the undo, so the drawing shows the document as the delete left it;
        // creating the window is kept out of the time.
        t = Clock::now();
        drawing->redraw_all();
        redraw_ms = ms_since(t);
        drawing->Destroy();
    }
    t = Clock::now();
    undo.undo();
    const double undo_delete_ms = ms_since(t);
    std::printf("group delete: %d removals %.1f ms, ", removed, delete_ms);
    if (redraw_ms >= 0)
        std::printf("one redraw %.1f ms, together %.1f ms (goal: under 1 s)\n", redraw_ms, delete_ms + redraw_ms);
    else
        std::printf("no display: redraw not measured (goal: under 1 s)\n");
    std::printf("  one undo of it: %.1f ms\n", undo_delete_ms);

    // Copy of 2,000 keys with one command each, pasted into an empty document.
    fill_group(a);
    for (int i = 2001; i <= kMaxKeys; ++i) a.keys[static_cast<std::size_t>(i)].group = 0;
    // Stops at command 1,999, so key 2000 stays in the group without a command.
    for (int i = 1; i <= 2000 && i <= kMaxCommands; ++i) {
        CommandRecord& cmd = a.commands[static_cast<std::size_t>(i)];
        cmd = CommandRecord{};
        cmd.key_code = static_cast<std::uint32_t>(i);
        cmd.code_word = 0x01100004;
        set_field_text(cmd.text, "command " + std::to_string(i));
    }
    a.command_count = kMaxCommands;  // 1,999: the table's limit
    for (int i = 1; i <= kMaxWindows; ++i) a.windows[static_cast<std::size_t>(i)].group = 0;
    for (int i = 1; i <= kMaxObjects; ++i) a.objects[static_cast<std::size_t>(i)].group = 0;
    t = Clock::now();
    const std::string text = group_copy_text(a);
    const double copy_ms = ms_since(t);

    auto empty = std::make_unique<AppData>();
    UndoStore empty_undo(*empty);
    // The paste time includes parsing the text and finding its bounds.
    t = Clock::now();
    parse_group_text(c, text);
    const ElementBox box = pasted_bounds(c, *empty);
    const PasteCounts n =
        paste_scratch_group(*empty, c, &empty_undo, 1, false, paste_origin(box, true, 1024, 768, {}), box);
    const double paste_ms = ms_since(t);
    // The command count given for the copy is the one the paste reports, not a count of its own.
    std::printf("copy of 2,000 keys with %d commands: %zu bytes in %.1f ms; paste %d keys, %d commands in %.1f ms "
                "(goal: under 200 ms)\n",
                n.commands, text.size(), copy_ms, n.keys, n.commands, paste_ms);

    if (display) {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    return 0;
}
