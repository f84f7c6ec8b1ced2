#include "editorapp/EditorApp.h"

#include <cstdio>
#include <vector>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>

#include "commands/ActMenue.h"
#include "commands/CommandPages.h"
#include "document/EditorSettings.h"
#include "editor/EditDrawWin.h"
#include "editor/EditPreview.h"
#include "editor/EditorConfig.h"
#include "editor/StartMode.h"
#include "editor/SystemTextClipboard.h"
#include "editorapp/ComWin.h"
#include "editorapp/MainMenue.h"
#include "engine/AssertReport.h"
#include "engine/MessageBoxPrompt.h"
#include "engine/ModalEnd.h"
#include "engine/StartRules.h"
#include "engine/TestMenue.h"
#include "engine/link/ComMem.h"
#include "ZovClasses/zov_xbm_image.h"

namespace zov {

namespace {

void to_stderr(const wxString& text) {
    std::fprintf(stderr, "zov_wx: %s\n", text.utf8_str().data());
    std::fflush(stderr);
}

// A termination request ends the editor as closing its window would (the configuration is not written).
// Found when the end comes: a signal during the start-up's first box ends the editor once its frames
// are there.
void end_editor_on_signal() {
    if (auto* frame = dynamic_cast<ComWin*>(editor_objects().main_frame())) frame->end_editor();
}

SettingsRect outer_rect(const wxWindow& window) {
    const wxRect r = window.GetRect();
    return SettingsRect{r.x, r.y, r.width, r.height};
}

}  // namespace

void show_file_start(ComWin& frame, EditDrawWin& drawing, const EditorSettings& s, bool loaded) {
    AppData& a = *editor_objects().documents()->A;
    // A file that could not be loaded keeps the "----------" the load left: never shown as loaded.
    if (loaded && !a.file_path.empty()) {
        const wxFileName name(a.file_path);
        MaInfoPanel& labels = *frame.main_page()->info_panel();
        labels.show_folder(name.GetPath(wxPATH_GET_VOLUME));
        labels.show_file_name(name.GetFullName());
    }
    const SettingsRect& m = s.main_frame_rect;
    frame.SetSize(m.x, m.y, m.width, m.height);
    drawing.Move(s.draw_window_rect.x, s.draw_window_rect.y);
    a.editor_page = EditorPage::Main;
    frame.notebook()->SetSelection(0);
    a.drawing_enabled = true;
    frame.Show();
    drawing.Show();
}

void show_test_full_screen(EditDrawWin& drawing, AppData& a) {
    if (!(a.start_flags & StartFlags::kFullScreen)) return;
    if (a.start_flags & StartFlags::kScale) {
        const PixelSize display = drawing.display_size();
        a.display_width = display.width;
        a.display_height = display.height;
        if (const std::optional<DisplayScale> f = display_scale(display.width, display.height, a)) {
            drawing.set_scale(f->fx, f->fy);
            drawing.scale_elements(f->fx, f->fy);
        }
        drawing.resize_buffer(display.width, display.height);
    }
    drawing.set_full_screen();  // screen mode 1 also when scaled
}

MyApp::MyApp() = default;
MyApp::~MyApp() = default;

bool MyApp::give_up() {
    if (home_ && home_->link()) home_->link()->detach();
    home_.reset();
    return false;
}

bool MyApp::OnInit() {
    report_assertions_on_stderr("zov_wx");
    home_ = std::make_unique<EditorObjects>();
    EditorObjects& o = *home_;
    DocumentSet& docs = o.create_documents();
    docs.use_A();
    AppData& a = *docs.A;

    std::vector<wxString> args;
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    const CommandLine line = parse_command_line(args);
    a.start_flags |= line.start_flags;
    test_number_ = line.test_number;
    code_ = line.code;
    if (line.help) {
        std::fputs(line.usage.utf8_str().data(), stdout);
        return give_up();
    }
    // A test start runs the file it is given: without one there is nothing to run and no number to take.
    std::optional<int> number;
    if (line.test) {
        number = process_number_of(line.test_number);
        if (!line.file || !number) {
            if (!number) to_stderr(wxString::Format("process number must be 0 to 31, not %ld", line.test_number));
            std::fputs(line.usage.utf8_str().data(), stdout);
            return give_up();
        }
    }

    ComMem* link = nullptr;
    try {
        link = &o.create_link();
    } catch (const SharedMemoryError& e) {
        to_stderr(wxString::FromUTF8(e.what()));
        return give_up();
    }
    if (!line.file) link->take_ownership();
    int n = 0;
    if (line.test) {
        n = *number;
        if (n > 0 && !claim_process_bit(*link->block(), n)) {
            to_stderr(wxString::Format("process number %d runs already", n));
            return give_up();
        }
    }

    // From here a termination request leaves any open box and ends the editor after its start-up.
    end_on_signals(end_editor_on_signal);

    o.create_undo_store();
    const wxString data_folder = program_data_folder();
    auto& s = static_cast<EditorSettings&>(o.install_settings(std::make_unique<EditorSettings>(data_folder)));
    UserPrompt& prompt = o.install_prompt(std::make_unique<MessageBoxPrompt>());
    o.chooser = &chooser_;
    {
        const std::unique_ptr<wxFileConfig> config = open_editor_configuration();
        const ConfigurationRead read = read_configuration(*config, s, a, data_folder, prompt);
        tool_font_description_ = read.tool_font;
        s.tool_font = read.tool_font.empty() ? wxFont() : wxFont(read.tool_font);
    }  // closed: nothing is written at start
    const StartMode mode = decide_start_mode(line.file ? 1 : 0, line.test, s.start_mode);

    main_frame_ = new ComWin(wxGetTranslation("Command Window"));
    main_frame_->set_configuration_writer([this] { write_configuration_at_quit(); });
    main_frame_->SetMinClientSize(wxSize(460, 380));
    main_frame_->SetPosition(wxPoint(580, 100));
    main_frame_->SetSize(wxSize(460, 380));
    main_frame_->SetClientSize(wxSize(460, 380));
    o.adopt_main_frame(main_frame_);

    // The configured tool font when it was usable, else the toolkit's: for all four.
    s.application_font = s.alternate_font = s.terminal_font = s.tool_font = main_frame_->GetFont();

    // A test start may be asked for a window without border: the frame is made so, since the window
    // manager is told the decorations once, when the window first appears.
    const bool borderless = mode == StartMode::Test && (atomic_load(link->block()->nextWindowFlags) & 1) != 0;
    DrawWinSetup setup;
    setup.title = wxGetTranslation("DrawWindow");
    setup.style = borderless ? wxBORDER_NONE : wxDEFAULT_FRAME_STYLE;
    setup.documents = &docs;
    setup.settings = &s;
    setup.block = link->block();
    drawing_ = new EditDrawWin(setup, *link, s);
    drawing_->SetMinClientSize(wxSize(100, 100));
    // Escape reaches the drawing window only through the keyboard focus, which on GTK a frame without
    // children takes only when it is made focusable.
    drawing_->SetCanFocus(true);
    drawing_->place_window();
    {
        const wxRect d = drawing_->GetRect();
        int x = d.x + d.width + 10;
        int y = d.y;
        if (x > a.display_width) x = a.display_width - 200;
        if (y > a.display_height) y = a.display_height - 200;
        main_frame_->Move(x, y);
    }
    drawing_->set_end(main_frame_);
    drawing_->set_pages(main_frame_);
    drawing_->set_undo(o.undo());
    install_edit_preview(drawing_);
    drawing_->attach_engine(main_frame_->engine(), main_frame_->engine());
    o.adopt_drawing(drawing_);

    register_image_handlers();
    main_frame_->engine()->set_executable_path(wxStandardPaths::Get().GetExecutablePath());
    a.process_number = n;

    MaComandPanel& files = *main_frame_->main_page()->command_panel();
    switch (mode) {
        case StartMode::LastFile:
            show_file_start(*main_frame_, *drawing_, s, files.load_file(a.file_path));
            break;
        case StartMode::FileArgument:
            // Made absolute here: loading changes the working folder, against which a relative name
            // would then name another file.
            a.file_path = absolute_path(*line.file);
            show_file_start(*main_frame_, *drawing_, s, files.load_file(a.file_path));
            break;
        case StartMode::Empty:
            a.drawing_enabled = true;
            main_frame_->Show();
            drawing_->Show();
            break;
        case StartMode::Test: {
            a.file_path = absolute_path(*line.file);
            files.load_file(a.file_path);
            a.drawing_enabled = true;
            a.editor_page = EditorPage::Test;
            main_frame_->notebook()->SetSelection(1);  // starts the run, this once
            drawing_->place_window();
            drawing_->Show();
            // Raised once shown: raising a hidden frame shows it before its size is known, and the
            // toolkit then gives it its client size again after full screen took the display.
            if (!borderless) drawing_->Raise();
            show_test_full_screen(*drawing_, a);
            // Escape must reach the drawing window: on GTK a frame gets no keys without the focus.
            drawing_->SetFocus();
            break;
        }
    }
    return true;
}

void MyApp::write_configuration_at_quit() {
    EditorObjects& o = *home_;
    EditorSettings* s = o.editor_settings();
    if (!s || !main_frame_ || !drawing_) return;
    ExitGeometry geometry;
    geometry.main_frame = outer_rect(*main_frame_);
    geometry.draw_window = outer_rect(*drawing_);
    geometry.command_graph = graph_rect_of(main_frame_->command_page()->graph_place());
    geometry.action_graph = graph_rect_of(main_frame_->action_page()->graph_place());
    geometry.system_text = main_frame_->system_text_rect();
    const wxString font = s->tool_font.IsOk() ? s->tool_font.GetNativeFontInfoDesc() : tool_font_description_;
    const std::unique_ptr<wxFileConfig> config = open_editor_configuration();
    if (!write_configuration(*config, *s, *o.documents()->A, font, geometry))
        to_stderr("the configuration could not be written");
}

int MyApp::OnExit() {
    // What the editor copied stays on the desktop's clipboard after it ends (when a keeper takes it).
    flush_clipboard_at_exit();
    home_.reset();
    return wxApp::OnExit();
}

}  // namespace zov
