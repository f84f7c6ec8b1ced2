// The preview file dialog browsing applications with every table full: each selection reads the file
// into the document and redraws the whole drawing window's buffer. Milliseconds per selection, for the
// text and the binary form of the same application.
//
//   preview_bench [selections]        (needs a display; Xvfb will do)
//
// Goal: under 50 ms per selection, so that browsing with the arrow keys stays fluid.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>

#include "ZovClasses/DrawWin.h"
#include "ZovClasses/zov_xbm_image.h"
#include "dialogs/zovPreviewFiledialog.h"
#include "document/BinaryDataFile.h"
#include "document/EditorSettings.h"
#include "document/TextData.h"
#include "full_app.h"

namespace {

using namespace zov;
using Clock = std::chrono::steady_clock;

// Fractional milliseconds on a steady clock, so a change of the system time in mid-run cannot
// distort a figure.
double ms_since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Takes the samples by value because it sorts them: the caller's vector keeps its order of
// measurement. An empty series prints nothing, which also keeps the division and back() valid.
void print(const char* what, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    // The median is the element at size / 2 of the sorted samples: with 10 samples that is ms[5],
    // the upper of the two middle ones.
    std::printf("%-28s %4zu times: mean %7.2f ms, median %7.2f ms, worst %7.2f ms (goal: under 50 ms)\n", what,
                ms.size(), sum / static_cast<double>(ms.size()), ms[ms.size() / 2], ms.back());
}

// Selects the named entry of the list as a click does; the dialog reads and redraws before it returns.
bool select(zovPreviewFiledialog& dialog, const wxString& name) {
    wxFileListCtrl* list = dialog.file_control()->GetFileList();
    // Clears the old selection first, so that the named entry ends up as the only one selected.
    // The search goes on from the entry just cleared and ends when GetNextItem gives -1.
    for (long i = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    // The search starts before the first entry; a negative result means that the list does not
    // show the name, which the caller counts as a failure.
    const long item = list->FindItem(-1, name);
    if (item < 0) return false;
    list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    return true;
}

// Runs the selections inside the dialog's modal loop, then cancels it.
class Browser final : public wxModalDialogHook {
public:
    // main sets this and the document before the dialog is shown; the results are read after
    // ShowModal has returned.
    int selections = 20;
    std::vector<double> text_ms, binary_ms;
    bool failed = false;
    // Not owned, and dereferenced after each selection, so it must be set before the modal loop
    // starts.
    AppData* document = nullptr;
    // The hook is registered just as long as the object lives, so it has to exist before ShowModal
    // is called.
    Browser() { Register(); }
    ~Browser() override { Unregister(); }

protected:
    // Called before the dialog's modal loop runs. The work is therefore queued with CallAfter and
    // starts once that loop handles events. The cast below holds only while the preview dialog is
    // the one shown modally.
    int Enter(wxDialog* dialog) override {
        dialog->CallAfter([this, dialog] {
            auto& preview = static_cast<zovPreviewFiledialog&>(*dialog);
            preview.file_control()->SetFilterIndex(4);  // "All ZOV files": text and binary
            for (int i = 0; i < selections && !failed; ++i) {
                // Even rounds take the text form, odd ones the binary form: 5 selections give 3
                // text and 2 binary samples. Alternating also makes each selection a change to
                // another file.
                const bool text = i % 2 == 0;
                const auto start = Clock::now();
                if (!select(preview, text ? "full.ndat" : "full.qdat")) failed = true;
                (text ? text_ms : binary_ms).push_back(ms_since(start));
                // Checked after the time is stored, so the check costs the sample nothing. A
                // failure ends the loop, but its time stays in the series.
                if (document->key_count != kMaxKeys || !preview.loadable()) failed = true;
            }
            // Ends the modal loop, also after a failure; without it ShowModal would wait for a
            // user.
            dialog->EndModal(wxID_CANCEL);
        });
        // wxID_NONE lets the dialog open normally; another value would be returned from ShowModal
        // without showing it.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

int main(int argc, char** argv) {
    // At least 2, so that both forms get a sample; text that is no number reads as 0 and becomes
    // 2.
    const int selections = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
    // The toolkit sees only the program name, not the selection count.
    int wx_argc = 1;
    char* wx_argv[] = {argv[0], nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wx_argc, wx_argv)) {
        std::fputs("preview_bench: no display\n", stderr);
        return 1;
    }
    wxTheApp->CallOnInit();
    register_image_handlers();
    // mkdtemp replaces the six X in place, so the string holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "zov_preview_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("preview_bench");
        return 1;
    }
    const std::filesystem::path dir = pattern;
    auto settings = std::make_unique<EditorSettings>(wxString::FromUTF8(dir.string()));
    settings->application_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans"));
    settings->alternate_font = settings->application_font;
    settings->terminal_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans Mono"));
    settings->tool_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans"));
    register_settings(settings.get());

    int status = 0;
    {
        // This scope ends the documents and the hook before the toolkit is shut down below.
        DocumentSet docs;
        docs.use_A();
        AppData& A = *docs.A;
        bench::fill_full(A);
        TextFontLines fonts;
        fonts.application = "DejaVu Sans 9";
        fonts.alternate = "DejaVu Sans Bold 9";
        fonts.terminal = "DejaVu Sans Mono 9";
        const wxString text_file = wxString::FromUTF8((dir / "full.ndat").string());
        const wxString binary_file = wxString::FromUTF8((dir / "full.qdat").string());
        // The binary form is written only if the text form succeeded; either failure skips the
        // measuring but still reaches the clean-up.
        if (!write_text_data_file(text_file, A, *docs.C, fonts).ok() ||
            !write_binary_data_file_with_password(binary_file, "", A, settings.get()).ok()) {
            std::fputs("preview_bench: cannot write the applications\n", stderr);
            status = 1;
        } else {
            A.file_path = text_file;
            DrawWinSetup setup;
            setup.look = DrawLook::Editor;
            setup.documents = &docs;
            setup.settings = settings.get();
            setup.buffer_size = {A.application_width, A.application_height};
            auto* drawing = new DrawWin(setup);
            drawing->Show();

            Browser browser;
            browser.selections = selections;
            browser.document = &A;
            auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
            {
                // The inner scope destroys the dialog before its parent frame and before the
                // drawing window it was given.
                zovPreviewFiledialog dialog(frame, "file preview", -1, -1,
                                            PreviewContext{docs, *settings, nullptr, nullptr, drawing});
                dialog.ShowModal();
            }
            if (browser.failed) {
                std::fputs("preview_bench: a selection did not read the full application\n", stderr);
                status = 1;
            }
            std::printf("application %d x %d: %d windows, %d keys, %d objects, %d commands, %d actions\n",
                        A.application_width, A.application_height, kMaxWindows, kMaxKeys, kMaxObjects, kMaxCommands,
                        kMaxActions);
            print("text file (read + redraw)", browser.text_ms);
            print("binary file (read + redraw)", browser.binary_ms);
            // Where the time goes: the full redraw alone, and the buffer made anew at the same size (which draws).
            std::vector<double> redraw_ms, resize_ms;
            // Half as many rounds as selections, 10 for the default 20, which matches the number
            // of samples per file form.
            for (int i = 0; i < selections / 2; ++i) {
                auto start = Clock::now();
                drawing->redraw_all();
                redraw_ms.push_back(ms_since(start));
                start = Clock::now();
                drawing->resize_buffer_when_editing(A.application_width, A.application_height);
                resize_ms.push_back(ms_since(start));
            }
            print("full redraw alone", redraw_ms);
            print("buffer made anew and drawn", resize_ms);
            drawing->Destroy();
            frame->Destroy();
        }
    }
    std::error_code ignored;
    // The error_code form does not throw, so a folder that cannot be removed leaves the exit
    // status as it is.
    std::filesystem::remove_all(dir, ignored);
    wxEntryCleanup();
    // The registered pointer is not an owner: it is withdrawn before the settings are freed on
    // return.
    register_settings(nullptr);
    return status;
}
