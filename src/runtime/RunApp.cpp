#include "runtime/RunApp.h"

#include <csignal>
#include <cstdio>
#include <vector>

#include <wx/display.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>

#include "engine/link/ComMem.h"
#include "document/BinaryDataFile.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "engine/MessageBoxPrompt.h"
#include "engine/TestMenue.h"
#include "runtime/FileLoader.h"
#include "runtime/RunDrawWin.h"
#include "runtime/StartRules.h"
#include "ZovClasses/zov_xbm_image.h"

namespace zov {

namespace {

constexpr const char* kNotDataFileMessage = "not an application file (.ndat, .nsub, .qdat or .qsub)";

void to_stderr(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    std::fprintf(stderr, "zov_wxrun: %s\n", bytes.data());
    std::fflush(stderr);
}

// The message box, and the same text on the standard error for whoever started the program from a
// terminal or a script.
class ReportingPrompt final : public UserPrompt {
public:
    int message_box(const wxString& message, const wxString& caption, long style) override {
        to_stderr(caption + ": " + message);
        return box_.message_box(message, caption, style);
    }

private:
    MessageBoxPrompt box_;
};

// Ctrl+C or a termination request closes the window as the user would, so the process number is
// given back and the block left; otherwise a dead instance 0 would block every later start.
void close_on_signal(int /*signal*/) {
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (top && !top->IsBeingDeleted()) top->Close(true);
    wxWakeUpIdle();  // nothing else may wake the loop to delete the window and end
}

}  // namespace

RuntimeObjects& runtime_objects() {
    static RuntimeObjects objects;
    return objects;
}

MyApp::MyApp() = default;
MyApp::~MyApp() = default;

bool MyApp::give_up(bool claimed) {
    RuntimeObjects& objects = runtime_objects();
    if (claimed) {
        // Only the own bit: a start that never ran must not tell everyone else to stop.
        atomic_clear_bits(objects.link->block()->processMask, process_bit(documents().A->process_number));
    }
    objects.link->detach();
    if (drawing_) drawing_->Destroy();
    drawing_ = objects.drawing = nullptr;
    return false;
}

bool MyApp::OnInit() {
    drawing_ = nullptr;
    DocumentSet& docs = create_documents();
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

    // The settings come before the loader and the window: both hand their fonts to the painters.
    install_settings(std::make_unique<RuntimeSettings>(program_data_folder()));
    prompt_ = std::make_unique<ReportingPrompt>();

    RuntimeObjects& objects = runtime_objects();
    try {
        objects.link = new ComMem();
    } catch (const SharedMemoryError& e) {
        to_stderr(wxString::FromUTF8(e.what()));
        return false;
    }
    objects.loader = new FileLoader(docs, &settings(), prompt_.get());

    DrawWinSetup setup;
    setup.title = wxGetTranslation("DrawWindow");
    setup.look = DrawLook::Runtime;
    setup.documents = &docs;
    setup.settings = &settings();
    setup.block = objects.link->block();
    drawing_ = new RunDrawWin(setup, *objects.link);
    objects.drawing = drawing_;
    objects.loader->attach_drawing(drawing_);

    SharedBlock& block = *objects.link->block();
    const ProcessClaim claim = decide_claim(args, atomic_load(block.processMask));
    if (claim.outcome == ProcessClaim::Outcome::Invalid) to_stderr(claim.message);
    if (claim.outcome != ProcessClaim::Outcome::Claim) return give_up(false);  // taken: silently
    apply_claim(block, claim);

    const wxSize display = wxGetDisplaySize();
    a.display_width = display.GetWidth();
    a.display_height = display.GetHeight();
    drawing_->SetMinClientSize(wxSize(100, 100));
    register_image_handlers();

    a.process_number = claim.number;
    if (const std::optional<wxString> file = start_file(rule, args)) {
        // The loader reports a file it cannot load; nothing runs under a name that was not loaded.
        const wxString path = absolute_path(*file);
        const FileReadResult loaded = objects.loader->load_file(path);
        if (loaded.status == DataFileStatus::NotDataFile)  // the loader reads such a name silently
            prompt_->message_box("File " + path + ": " + wxGetTranslation(kNotDataFileMessage),
                                 wxGetTranslation(kErrorCaption), wxOK | wxICON_ERROR);
        if (!loaded.ok()) return give_up(true);
    } else {
        objects.loader->ask_file();
        atomic_store(block.nextWindowX, 100);
        atomic_store(block.nextWindowY, 100);
    }

    drawing_->SetTitle(a.file_path);
    if (atomic_load(block.nextWindowFlags) & 1) drawing_->SetWindowStyle(wxBORDER_NONE);
    else drawing_->Raise();
    a.editor_page = EditorPage::Test;
    a.drawing_enabled = true;

    RunServices services;
    services.documents = &docs;
    services.link = objects.link;
    services.host = &host_;
    services.files = objects.loader;
    services.prompt = prompt_.get();
    services.processes = &starter_;
    services.shutdown = &shutdown_;
    services.drawing = drawing_;
    objects.engine = new TestMenue(drawing_, services);
    objects.engine->set_executable_path(wxStandardPaths::Get().GetExecutablePath());
    drawing_->attach_engine(objects.engine, objects.engine);

    for (int signal : {SIGINT, SIGTERM, SIGHUP}) SetSignalHandler(signal, close_on_signal);
    drawing_->place_window();
    drawing_->Show();
    if (a.start_flags & StartFlags::kFullScreen) drawing_->ShowFullScreen(true, wxFULLSCREEN_ALL);
    objects.engine->start_run();
    return true;
}

int MyApp::OnExit() {
    RuntimeObjects& objects = runtime_objects();
    delete objects.engine;
    objects.engine = nullptr;
    delete objects.loader;
    objects.loader = nullptr;
    return wxApp::OnExit();
}

}  // namespace zov
