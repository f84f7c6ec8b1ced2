#include "runtime/RunApp.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include <wx/display.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>

#include "document/BinaryDataFile.h"
#include "engine/AssertReport.h"
#include "engine/MessageBoxPrompt.h"
#include "engine/ModalEnd.h"
#include "runtime/RunDrawWin.h"
#include "engine/StartRules.h"
#include "ZovClasses/zov_xbm_image.h"

namespace zov {

namespace {

constexpr const char* kNotDataFileMessage = "not an application file (.ndat, .nsub, .qdat or .qsub)";

void to_stderr(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    std::fprintf(stderr, "zov_wxrun: %s\n", bytes.data());
    std::fflush(stderr);
}

// The message boxes, and the same text on the standard error for whoever started the program from a
// terminal or a script.
class ReportingPrompt final : public UserPrompt {
public:
    void show_message(const wxString& message, const wxString& caption, MessageIcon icon) override {
        to_stderr(caption + ": " + message);
        box_.show_message(message, caption, icon);
    }
    bool ask(const wxString& message, const wxString& caption, QuestionButtons buttons) override {
        to_stderr(caption + ": " + message);
        return box_.ask(message, caption, buttons);
    }
    std::optional<wxString> ask_password(const wxString& message, const wxString& caption) override {
        return box_.ask_password(message, caption);
    }

private:
    MessageBoxPrompt box_;
};

// Ctrl+C or a termination request closes the window as the user would, so the process number is
// given back and the block left; otherwise a dead instance 0 would block every later start.
void close_top_window() {
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (top && !top->IsBeingDeleted()) top->Close(true);
}

}  // namespace

FileLoader& RuntimeObjects::create_loader() {
    if (!prompt() || loader_) throw std::logic_error("the file loader comes once, after the prompt");
    loader_ = std::make_unique<FileLoader>(*documents(), settings(), prompt());
    return *loader_;
}

RunDrawWin* RuntimeObjects::run_drawing() const { return static_cast<RunDrawWin*>(drawing()); }

MyApp::MyApp() = default;
MyApp::~MyApp() = default;

bool MyApp::give_up(bool claimed) {
    ComMem& link = *objects_.link();
    if (claimed) {
        // Only the own bit: a start that never ran must not tell everyone else to stop.
        atomic_clear_bits(link.block()->processMask, process_bit(objects_.documents()->A->process_number));
    }
    link.detach();
    if (RunDrawWin* drawing = objects_.run_drawing()) drawing->Destroy();
    return false;
}

bool MyApp::OnInit() {
    report_assertions_on_stderr("zov_wxrun");
    DocumentSet& docs = objects_.create_documents();
    docs.use_A();
    AppData& a = *docs.A;

    std::vector<wxString> args;
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    executable_ = std::make_unique<wxFileName>(args.empty() ? wxString() : args.front());
    const NameRule rule = name_rule(executable_->GetName());
    if (rule.full_screen) a.start_flags |= StartFlags::kFullScreen;
    if (rule.parse_command_line) {
        const CommandLine line = parse_command_line(args);
        if (line.help) {
            std::fputs(line.usage.utf8_str().data(), stdout);
            return false;
        }
        a.start_flags |= line.start_flags;
        test_number_ = line.test_number;
        code_ = line.code;
    }

    try {
        objects_.create_link();
    } catch (const SharedMemoryError& e) {
        to_stderr(wxString::FromUTF8(e.what()));
        return false;
    }
    // The settings come before the loader and the window: both hand their fonts to the painters.
    RuntimeSettings& settings = objects_.install_settings(std::make_unique<RuntimeSettings>(program_data_folder()));
    UserPrompt& prompt = objects_.install_prompt(std::make_unique<ReportingPrompt>());
    FileLoader& loader = objects_.create_loader();
    ComMem& link = *objects_.link();

    // The starting instance may have asked for a window without border: the frame is made so, since
    // the window manager is told the decorations once, when the window first appears.
    const bool borderless = (atomic_load(link.block()->nextWindowFlags) & 1) != 0;
    DrawWinSetup setup;
    setup.title = wxGetTranslation("DrawWindow");
    setup.style = borderless ? wxBORDER_NONE : wxDEFAULT_FRAME_STYLE;
    setup.look = DrawLook::Runtime;
    setup.documents = &docs;
    setup.settings = &settings;
    setup.block = link.block();
    RunDrawWin* drawing = new RunDrawWin(setup, link);  // the toolkit's from here: it destroys it on close
    objects_.adopt_drawing(drawing);
    loader.attach_drawing(drawing);

    SharedBlock& block = *link.block();
    const ProcessClaim claim = decide_claim(args, atomic_load(block.processMask));
    if (claim.outcome == ProcessClaim::Outcome::Invalid) to_stderr(claim.message);
    if (claim.outcome == ProcessClaim::Outcome::Refuse)
        to_stderr(wxString::Format("process number %d is already running; not started", claim.number));
    if (claim.outcome != ProcessClaim::Outcome::Claim) return give_up(false);
    apply_claim(block, claim);

    const wxSize display = wxGetDisplaySize();
    a.display_width = display.GetWidth();
    a.display_height = display.GetHeight();
    drawing->SetMinClientSize(wxSize(100, 100));
    register_image_handlers();

    a.process_number = claim.number;
    if (const std::optional<wxString> file = start_file(rule, args)) {
        // The loader reports a file it cannot load; nothing runs under a name that was not loaded.
        const wxString path = absolute_path(*file);
        const FileReadResult loaded = loader.load_file(path);
        if (loaded.status == DataFileStatus::NotDataFile)  // the loader reads such a name silently
            prompt.show_message("File " + path + ": " + wxGetTranslation(kNotDataFileMessage),
                                wxGetTranslation(kErrorCaption), MessageIcon::Error);
        if (!loaded.ok()) return give_up(true);
    } else {
        loader.ask_file();
        atomic_store(block.nextWindowX, 100);
        atomic_store(block.nextWindowY, 100);
    }

    drawing->SetTitle(a.file_path);
    if (!borderless) drawing->Raise();
    a.editor_page = EditorPage::Test;
    a.drawing_enabled = true;

    TestMenue& engine = objects_.create_engine(objects_.host(), loader);
    engine.set_executable_path(wxStandardPaths::Get().GetExecutablePath());
    drawing->attach_engine(&engine, &engine);

    end_on_signals(close_top_window);
    drawing->place_window();
    drawing->Show();
    if (a.start_flags & StartFlags::kFullScreen) drawing->ShowFullScreen(true, wxFULLSCREEN_ALL);
    engine.start_run();
    return true;
}

int MyApp::OnExit() {
    // The process-wide objects stay until the application object goes: the toolkit destroys a closed
    // drawing window only after this, and that window draws with them until then.
    return wxApp::OnExit();
}

}  // namespace zov
