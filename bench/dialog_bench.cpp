// The editor's dialogs on the dense application: how long an opener's call takes until its dialog is
// on the screen, and how long one live preview takes (the value written into the record and the whole
// drawing redrawn), in milliseconds.
//
//   dialog_bench [openings] [previews]        (needs a display; Xvfb will do)
//
// Goals: a dialog shown under 100 ms after the opener's call; one preview under 10 ms. The drawing
// window's preview is the editor's job; here a stand-in writes a key's x as it will and redraws the
// shared drawing core, which is where the time goes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include "ZovClasses/DrawWin.h"
#include "ZovClasses/zov_xbm_image.h"
#include "dense_app.h"
#include "dialogs/DiagramSetupDialogs.h"
#include "dialogs/KeyTextDialogs.h"
#include "dialogs/KeyZoomDialog.h"
#include "dialogs/ModeEntryDialogs.h"
#include "dialogs/NumberEntryDialogs.h"
#include "dialogs/ObjScaleEntryDialog.h"
#include "dialogs/ObjValueDialogMaker.h"
#include "dialogs/ObjValueEntryDialog.h"
#include "dialogs/ObjZoomDialog.h"
#include "dialogs/PictureFileDialog.h"
#include "dialogs/SingleValueDialogs.h"
#include "dialogs/WinZoomDialog.h"
#include "document/EditorSettings.h"
#include "editor/EditPreview.h"

namespace {

using namespace zov;
using Clock = std::chrono::steady_clock;

// The first object of a kind in the dense application; 0 (no object: the empty page) when there is none.
int first_object_of_kind(const AppData& doc, int kind) {
    // Objects are numbered from 1, which leaves 0 free to mean that none was found.
    for (int i = 1; i <= doc.object_count; ++i)
        if (doc.objects[static_cast<std::size_t>(i)].kind == kind) return i;
    return 0;
}

double ms_since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Collects the times of one measurement and prints their summary. The goal is only printed beside
// the figures; missing it does not change the exit code.
struct Figures {
    std::vector<double> ms;
    // Sorts the samples in place, so their order of measurement is lost. At least one sample is
    // needed, because the median and the worst value are read without a check; main ensures this
    // by raising its counts to 1. With an even count the median is the upper of the two middle
    // values: for 30 samples it is ms[15], the sixteenth smallest.
    void print(const char* what, double goal) {
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (double v : ms) sum += v;
        std::printf("%-34s %4zu times: mean %7.2f ms, median %7.2f ms, worst %7.2f ms (goal: under %.0f ms)\n", what,
                    ms.size(), sum / static_cast<double>(ms.size()), ms[ms.size() / 2], ms.back(), goal);
    }
};

// Ends every dialog with OK once its modal loop runs, and notes when that was.
class Closer final : public wxModalDialogHook {
public:
    // Written while the dialog's modal loop runs and read by main after the opener has returned,
    // so it refers to the latest dialog closed.
    Clock::time_point shown;
    // The hook is active for exactly the lifetime of this object, which is why main keeps it in a
    // scope around the opening measurements.
    Closer() { Register(); }
    ~Closer() override { Unregister(); }

protected:
    // The toolkit calls this at the start of ShowModal, before the dialog is shown. Returning
    // wxID_NONE lets the dialog go on as usual; another value would become the result of ShowModal
    // and the dialog would never appear.
    int Enter(wxDialog* dialog) override {
        // The modal loop is not running yet, so the closing is queued and carried out once the
        // loop handles pending events. The captured pointer is still valid then, since ShowModal
        // cannot return before EndModal is called.
        dialog->CallAfter([this, dialog] {
            shown = Clock::now();
            dialog->EndModal(wxID_OK);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// The stand-in preview: a key's x under its edit context, then the full redraw.
struct KeyXPreview final : EditPreview {
    // Both are references, so the document and the window must outlive the preview; main
    // uninstalls it before destroying the window.
    AppData& doc;
    DrawWin& drawing;
    KeyXPreview(AppData& d, DrawWin& w) : doc(d), drawing(w) {}
    void preview_value(std::int32_t value) override {
        // The value reaches the record only while a key's x is being edited and the current key
        // lies in 1 to key_count. Outside that the record stays as it is, but the redraw below
        // still takes place and is still part of the time.
        if (doc.edit_context == EditContext::KeyX && doc.current_key >= 1 && doc.current_key <= doc.key_count)
            doc.keys[static_cast<std::size_t>(doc.current_key)].x = value;
        drawing.redraw_all();
    }
    // A text preview leaves the record alone and costs one full redraw.
    void preview_text(const wxString&, std::uint32_t) override { drawing.redraw_all(); }
};

}  // namespace

int main(int argc, char** argv) {
    // A missing argument gives the default, while one that atoi reads as 0 or less gives 1. The
    // figures therefore have at least one sample to work on.
    const int openings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const int previews = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    // The toolkit is given the program name alone, so that it does not try to read the two counts
    // as its own options.
    int wx_argc = 1;
    char* wx_argv[] = {argv[0], nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wx_argc, wx_argv)) {
        std::fputs("dialog_bench: the toolkit could not start (no display?)\n", stderr);
        return 1;
    }
    // wxEntry, which would call this itself, is not used here; the matching OnExit is called by
    // hand at the end.
    wxTheApp->CallOnInit();
    register_image_handlers();
    auto bench_settings = std::make_unique<EditorSettings>("/tmp");
    bench_settings->application_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans"));
    bench_settings->alternate_font = bench_settings->application_font;
    bench_settings->terminal_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans Mono"));
    bench_settings->tool_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans"));
    // A plain pointer is registered while bench_settings keeps ownership, so it is withdrawn at
    // the end of main before the settings are destroyed.
    register_settings(bench_settings.get());

    auto block = std::make_unique<SharedBlock>();
    std::memset(block.get(), 0, sizeof(SharedBlock));
    DocumentSet documents;
    AppData& A = *documents.A;
    bench::fill_dense(A, *block);
    A.editor_page = EditorPage::Key;
    // The dialogs, the preview and the restoring code below all work on key 200. Its neighbours
    // 199 and 201 are read too, so the dense application must hold at least 201 keys.
    A.current_key = 200;

    DrawWinSetup setup;
    setup.title = "dialog_bench";
    setup.look = DrawLook::Editor;
    setup.documents = &documents;
    setup.settings = bench_settings.get();
    setup.block = block.get();
    setup.buffer_size = {A.application_width, A.application_height};
    // Allocated with new and released through Destroy, as the toolkit expects of a top-level
    // window.
    DrawWin* drawing = new DrawWin(setup);
    drawing->Show();
    drawing->redraw_all();  // warm the caches
    KeyXPreview preview(A, *drawing);
    // From here on previews sent by the dialogs arrive at this object, which lives on main's stack
    // and must be uninstalled before main ends.
    install_edit_preview(&preview);

    std::printf("dense application 1024 x 768: %d windows, %d keys, %d objects\n", A.window_count, A.key_count,
                A.object_count);
    {
        Closer closer;
        // It starts at the clock's epoch, so the later of it and the opener's start is normally
        // the start. The value left by the opener that sets it does no harm to those after it,
        // because their start is later still.
        Clock::time_point timed_from;  // an opener that prepares first sets where its timing starts
        // Kept outside the opener so that the frame survives the call; it is replaced, and the old
        // one deleted, at the next opening.
        std::unique_ptr<wxFrame> scale_parent;
        // The openers run in this order and share the document, so a current_object set by one is
        // still set for the next. Those that depend on an object therefore choose it themselves.
        const std::pair<const char*, std::function<void()>> dialogs[] = {
            {"value dialog shown", [&] {
                 // The dialog is built inside the opener, so its construction and the loading of
                 // its values count towards the time. Its destruction comes after the moment noted
                 // by Closer and does not count.
                 zovValueEntryDialog d(drawing, "set action value 1");
                 d.set_value(A.keys[200].x);
                 d.ShowModal();
             }},
            {"fifo dialog shown", [&] {
                 zovFifoEntryDialog d(drawing, "set fifo");
                 d.set_value(A.windows[2].fifo_number, 0, 7);
                 d.ShowModal();
             }},
            {"name dialog shown", [&] {
                 zovTextEntryDialog d(drawing, "set keypick name");
                 d.set_text("Key 200");
                 d.ShowModal();
             }},
            {"position dialog shown", [&] {
                 zovPositioEntryDialog d(drawing, "set keypick X start", 0, &A);
                 // A key is handed over together with its two neighbours, the raster size, its
                 // number and the key count.
                 d.set_values(A.keys[200].x, A.keys[199].x, A.keys[201].x, A.keys[200].width, A.keys[199].width,
                              A.keys[201].width, A.raster_size, 200, A.key_count);
                 d.ShowModal();
             }},
            {"size dialog shown", [&] {
                 zovSizeEntryDialog d(drawing, "set keypick width", &A);
                 d.set_values(A.keys[200].width, A.keys[199].width, A.keys[201].width, A.raster_size, 200, A.key_count);
                 d.ShowModal();
             }},
            {"group number dialog shown", [&] {
                 zovgroupEntryDialog d(drawing, "set keypick layer");
                 d.set_values(A.keys[200].layer, A.keys[199].layer, A.keys[201].layer, 200, A.key_count);
                 d.ShowModal();
             }},
            {"window mode dialog shown", [&] {
                 zovWinModeEntryDialog d(drawing, "set window mode");
                 d.set_mode(A.windows[2].mode);
                 d.ShowModal();
             }},
            {"key mode dialog shown", [&] {
                 zovKeyModeEntryDialog d(drawing, "set keypick mode");
                 d.set_mode(A.keys[200].mode);
                 d.ShowModal();
             }},
            {"key zoom dialog shown", [&] {
                 zovKeyZoomDialog d(drawing, "set keypick text zoom");
                 d.set_zoom(A.keys[200].text_zoom);
                 d.ShowModal();
             }},
            {"key text dialog shown", [&] {
                 zovKeyTextDialog d(drawing, "set keypick text mode");
                 // The mode bit is added only to the argument, so that the dialog gets a data key
                 // whatever key 200 really is; the record is not changed.
                 d.set_text_mode("7 Temp %05.2f C", A.keys[200].mode | KeyModeBits::kData);
                 d.ShowModal();
             }},
            {"text index dialog shown", [&] {
                 zovTextIndexDialog d(drawing, "set text index");
                 d.set_text_mode("12", A.keys[200].mode | KeyModeBits::kTextIndex);
                 d.ShowModal();
             }},
            {"time format dialog shown", [&] {
                 zovKeyTimeDialog d(drawing, "set time format");
                 d.set_text_mode("%H:%M", A.keys[200].mode | KeyModeBits::kSystemTime);
                 d.ShowModal();
             }},
            {"data format dialog shown", [&] {
                 zovKeyDFormatDialog d(drawing, "set data format");
                 d.parse_format("7 Temp %05.2f C", A.keys[200].mode | KeyModeBits::kData);
                 d.ShowModal();
             }},
            {"object mode dialog shown", [&] {
                 zovObjModeEntryDialog d(drawing, "set Object mode");
                 d.set_mode(A.objects[1].mode, A.objects[1].kind);
                 d.ShowModal();
             }},
            {"window zoom dialog shown", [&] {
                 zovWinZoomDialog d(drawing, "set window text zoom");
                 d.set_zoom(static_cast<std::int32_t>(A.windows[2].text_zoom));
                 d.ShowModal();
             }},
            {"window background dialog shown", [&] {
                 zovWinTextDialog d(drawing, "set window text mode");
                 d.set_text_mode("pics/face.xpm", A.windows[2].mode | 0x400000);
                 d.ShowModal();
             }},
            {"object zoom dialog shown", [&] {
                 zovObjZoomDialog d(drawing, "object text zoom");
                 // Only the low nine bits of the word are handed over, a value from 0 to 511.
                 d.set_zoom(static_cast<std::int32_t>(A.objects[1].text_zoom & 0x1FF));
                 d.ShowModal();
             }},
            {"object picture dialog shown", [&] {
                 zovObjTextDialog d(drawing, "set Objdow text mode");
                 d.set_text_mode("pics/face.xpm", A.objects[1].mode | 0x10010);
                 d.ShowModal();
             }},
            {"object values dialog shown", [&] {
                 // The maker receives the document and no object number, so the object has to be
                 // selected in the document first.
                 A.current_object = 1;
                 make_obj_value_dialog(drawing, "set round inst values", A)->ShowModal();
             }},
            {"object values, round instrument", [&] {
                 // Should the application hold no object of the kind, this yields 0 and the line
                 // measures the empty page instead. The same goes for the other lines that look up
                 // a kind.
                 A.current_object = first_object_of_kind(A, 1);
                 zovObjValueEntryDialog d(drawing, "set round inst values", &A);
                 d.ShowModal();
             }},
            {"object values, linear instrument", [&] {
                 A.current_object = first_object_of_kind(A, 3);
                 zovObjValueEntryDialog d(drawing, "set instrument values", &A);
                 d.ShowModal();
             }},
            {"object values, slider", [&] {
                 A.current_object = first_object_of_kind(A, 5);
                 zovObjValueEntryDialog d(drawing, "set slider values", &A);
                 d.ShowModal();
             }},
            {"object values, bar", [&] {
                 A.current_object = first_object_of_kind(A, 11);
                 zovObjValueEntryDialog d(drawing, "set bar values", &A);
                 d.ShowModal();
             }},
            {"object values, repeating diagram", [&] {
                 A.current_object = first_object_of_kind(A, 7);
                 zovObjValueEntryDialog d(drawing, "set diagram values", &A);
                 d.ShowModal();
             }},
            {"object values, scrolling diagram", [&] {
                 A.current_object = first_object_of_kind(A, 8);
                 zovObjValueEntryDialog d(drawing, "set diagram values", &A);
                 d.ShowModal();
             }},
            {"object values, logic scope", [&] {
                 A.current_object = first_object_of_kind(A, 9);
                 zovObjValueEntryDialog d(drawing, "set scope values", &A);
                 d.ShowModal();
             }},
            {"object values, oscilloscope", [&] {
                 A.current_object = first_object_of_kind(A, 10);
                 zovObjValueEntryDialog d(drawing, "set scope values", &A);
                 d.ShowModal();
             }},
            {"object values, graphic display", [&] {
                 A.current_object = first_object_of_kind(A, 13);
                 zovObjValueEntryDialog d(drawing, "set display values", &A);
                 d.ShowModal();
             }},
            {"object values, empty page", [&] {
                 A.current_object = 0;
                 zovObjValueEntryDialog d(drawing, "no values to set", &A);
                 d.ShowModal();
             }},
            {"scale dialog shown", [&] {
                 A.current_object = first_object_of_kind(A, 1);
                 // The untimed first call has already opened this dialog on the drawing window, so
                 // the samples show the cost of opening it again.
                 zovObjScaleEntryDialog::show_modal(drawing, "Scale Diag Entry", &A);
             }},
            // What the first opening on a parent costs: the dialog built.
            {"scale dialog built and shown", [&] {
                 A.current_object = first_object_of_kind(A, 1);
                 zovObjScaleEntryDialog d(drawing, "Scale Diag Entry", &A);
                 d.ShowModal();
             }},
            // The editor's first opening: the dialog prepared for the object page when it was selected,
            // here for a new parent each time.
            {"scale dialog prepared, first opening", [&] {
                 A.current_object = first_object_of_kind(A, 1);
                 // The new frame is created before the assignment deletes the previous one. Both
                 // happen ahead of timed_from and stay out of the figure.
                 scale_parent = std::make_unique<wxFrame>(nullptr, wxID_ANY, "object page");
                 zovObjScaleEntryDialog::prepare(scale_parent.get(), &A);
                 // Moves the start of the timing behind the preparation; only the call of
                 // show_modal is measured.
                 timed_from = Clock::now();
                 zovObjScaleEntryDialog::show_modal(scale_parent.get(), "Scale Diag Entry", &A);
             }},
            {"diagram set-up dialog shown", [&] {
                 A.current_object = first_object_of_kind(A, 7);
                 // The set-up dialogs get nothing but the document, so the set-up entry is
                 // selected there along with the object.
                 A.current_setup = 1;
                 zovObjIniEntryDialog d(drawing, "Edit Diagram Entry", &A);
                 d.ShowModal();
             }},
            {"logic set-up dialog shown", [&] {
                 A.current_object = first_object_of_kind(A, 9);
                 A.current_setup = 1;
                 zovObjIniLoEntryDialog d(drawing, "Edit Logic Diagram Entry", &A);
                 d.ShowModal();
             }},
        };
        for (const auto& [what, open] : dialogs) {
            Figures f;
            open();  // the first opening loads what every later one shares
            for (int i = 0; i < openings; ++i) {
                const auto start = Clock::now();
                open();
                // Takes the later of the two moments. An opener that starts at 0 ms and sets
                // timed_from at 40 ms, with the dialog shown at 55 ms, counts as 15 ms.
                const Clock::time_point from = std::max(start, timed_from);
                f.ms.push_back(std::chrono::duration<double, std::milli>(closer.shown - from).count());
            }
            f.print(what, 100);
        }
    }
    {
        Figures f;
        // Without this context the preview would redraw but not write the value.
        A.edit_context = EditContext::KeyX;
        const std::int32_t x = A.keys[200].x;
        for (int i = 0; i < previews; ++i) {
            const auto start = Clock::now();
            // Alternates between x - 7 and x + 7, beginning with x - 7. From the second preview on
            // the key moves by 14, so no redraw repeats the picture before it.
            preview.preview_value(x + (i % 2 ? 7 : -7));
            f.ms.push_back(ms_since(start));
        }
        A.edit_context = EditContext::None;
        // The key goes back to where it was, so that the next measurement starts from the same
        // drawing.
        A.keys[200].x = x;
        f.print("one preview (write + full redraw)", 10);
    }
    {
        // A press in the position dialog: the field read, the value stepped and snapped, shown, the
        // buttons enabled and the preview written and drawn.
        Figures f;
        const std::int32_t x = A.keys[200].x;
        const std::int32_t mask = A.snap_mask;
        // Snapping is limited to the x start for this measurement; the former mask is put back
        // below.
        A.snap_mask = SnapMask::kX;
        A.edit_axis = EditAxis::X;
        // This dialog is never shown. Its presses are delivered straight to its event handler, so
        // no modal loop and no Closer are needed.
        zovPositioEntryDialog d(drawing, "set keypick X start", 0, &A);
        d.set_values(x, A.keys[199].x, A.keys[201].x, A.keys[200].width, A.keys[199].width, A.keys[201].width,
                     A.raster_size, 200, A.key_count);
        // Set only after the values are loaded, so a preview sent during loading could not have
        // written to the key.
        A.edit_context = EditContext::KeyX;
        for (int i = 0; i < previews; ++i) {
            // The two buttons take turns, starting with "-raster", so the value swings back and
            // forth instead of running off to one side over many presses.
            wxCommandEvent press(wxEVT_BUTTON, i % 2 ? 2002 : 2003);  // "+raster", "-raster"
            const auto start = Clock::now();
            // The event is handled before this returns, so the handler and the preview it triggers
            // fall within the measured time.
            d.GetEventHandler()->ProcessEvent(press);
            f.ms.push_back(ms_since(start));
        }
        A.edit_context = EditContext::None;
        A.keys[200].x = x;
        A.snap_mask = mask;
        f.print("one position dialog press", 10);
    }
    {
        // A keystroke in the data format dialog's prefix: the text composed again and previewed on the key.
        Figures f;
        zovKeyDFormatDialog d(drawing, "set data format");
        d.parse_format("7 Temp %05.2f C", A.keys[200].mode | KeyModeBits::kData);
        const std::uint32_t mode = A.keys[200].mode;
        // Sized from the record's own field and copied as raw bytes, so the restore brings back
        // the whole field, including what follows the end of the text.
        char text[sizeof A.keys[200].text];
        std::memcpy(text, A.keys[200].text, sizeof text);
        A.edit_context = EditContext::KeyTextAndMode;
        for (int i = 0; i < previews; ++i) {
            const auto start = Clock::now();
            // The two texts alternate so that the prefix really changes from one keystroke to the
            // next.
            d.prefix_field()->SetValue(i % 2 ? "Temp" : "Temp.");  // sends the text event as typing does
            f.ms.push_back(ms_since(start));
        }
        A.edit_context = EditContext::None;
        A.keys[200].mode = mode;
        std::memcpy(A.keys[200].text, text, sizeof text);
        f.print("one data format keystroke", 10);
    }

    // The preview refers to the drawing window, so it is uninstalled before that window goes.
    install_edit_preview(nullptr);
    drawing->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    // Withdraws the pointer while bench_settings is still alive; the settings are freed only when
    // main returns.
    register_settings(nullptr);
    return 0;
}
