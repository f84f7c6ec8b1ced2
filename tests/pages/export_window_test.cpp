// The export window on the editor's home with a fixture application in document A: its controls, ids
// and layout as the screen shows them, the exclusive path boxes, and "start scan" pressed with the
// mouse, the folder chooser, "confirm ?" and the password answered by the test, which exports and
// writes the report while the working document and its undo history stay as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filefn.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "common/TempDir.h"
#include "document/EditorSettings.h"
#include "document/ModeBits.h"
#include "document/Text.h"
#include "document/TextData.h"
#include "document/TextDataFile.h"
#include "editor/EditorObjects.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/ScriptedPrompts.h"
#include "engine/link/ComMem.h"
#include "engine/shm_name.h"
#include "pages/SysAppDataCopy.h"
#include "pages/SysMenue.h"
#include "ZovClasses/zovWidgets.h"

namespace zov {
namespace {

namespace fs = std::filesystem;
using test::pump;
using test::pump_until;

// Scripted folder chooser: it hands back whatever the test put in answer, and an empty optional
// plays the cancelled dialog. The messages pile up in asked, so a test can check both the wording
// and how often the question came.
struct FakeFolders final : FolderChooser {
    std::optional<wxString> answer;
    std::vector<wxString> asked;
    std::optional<wxString> choose_folder(const wxString& message) override {
        asked.push_back(message);
        return answer;
    }
};

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lets AppData format the line instead of spelling it out, so the fixture files follow the same
// line format that the application code produces.
std::string command_line(std::uint32_t code, const std::string& file) {
    CommandRecord c{};
    set_field_text(c.name, "cmd");
    c.code_word = code;
    set_field_text(c.file, file);
    return AppData::format_command_line(c);
}

// What the screen shows at a point.
wxColour on_screen(wxPoint p) {
    wxBitmap pixel(1, 1, 24);
    wxMemoryDC into(pixel);
    wxScreenDC screen;
    into.Blit(0, 0, 1, 1, &screen, p.x, p.y);
    // The bitmap has to leave the memory DC before it is converted, because a bitmap still
    // selected into a DC may not be readable on some platforms.
    into.SelectObject(wxNullBitmap);
    const wxImage image = pixel.ConvertToImage();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

// Builds a complete editor home around a small application on disk. The source folder holds
// main.ndat, which names sub.nsub, one picture and one program; the destination folder starts
// empty, so whatever appears there came from an export.
class ExportWindow : public ::testing::Test {
protected:
    // The order matters: documents, undo store and link exist before settings and prompts are
    // installed, the files are on disk before main.ndat is read, and the unsaved edit comes after
    // the read, which fills the same document.
    void SetUp() override {
        cwd_ = wxGetCwd();
        ::setenv("ZOV_SHM_NAME", shm_.c_str(), 1);
        home_ = std::make_unique<EditorObjects>();
        home_->create_documents().use_A();
        home_->create_undo_store();
        home_->create_link().take_ownership();
        // The home's settings in place of the test program's, with the same fonts.
        harness_settings_ = editor_settings();
        // Clears the registered settings before the home installs its own. The old pointer stays
        // in harness_settings_ and is registered again in TearDown.
        register_settings(nullptr);
        auto settings = std::make_unique<EditorSettings>(wxGetCwd());
        settings->tool_font = harness_settings_->tool_font;
        settings->terminal_font = harness_settings_->terminal_font;
        home_->install_settings(std::move(settings));
        auto prompts = std::make_unique<test::ScriptedPrompts>();
        // Keeps a plain pointer because ownership moves to the home on the next line. It is valid
        // only until home_.reset().
        prompts_ = prompts.get();
        home_->install_prompt(std::move(prompts));
        // Registers the address of a fixture member, so TearDown has to unregister it before the
        // fixture goes away.
        set_export_folder_chooser(&folders_);

        WindowRecord first{};
        set_field_text(first.name, "first");
        first.width = 640;
        first.height = 480;
        first.mode = WindowModeBits::kFillWindow | WindowModeBits::kBackgroundBitmap;
        set_field_text(first.text, "pics/a.xbm");
        // One window record with a background picture, one SYSTEM command and one EXTERNAL command
        // give the scan one entry for each of its three lists: sub.nsub, pics/a.xbm and bin/prog.
        write("main.ndat", "h: zov_kit 17 01 0640 0480 main.ndat\r\ns:rt! 100\r\n" + AppData::format_window_line(first) +
                               "\r\n" + command_line(CommandKind::SYSTEM | CommandTrigger::ON_PRESS | 1, "sub.nsub") +
                               "\r\n" + command_line(CommandKind::EXTERNAL | CommandTrigger::ON_PRESS, "bin/prog") +
                               "\r\n");
        write("sub.nsub", "h: zov_kit 17 01 0640 0480 sub.nsub\r\n");
        write("pics/a.xbm", "#define a_width 1\n#define a_height 1\nstatic char a_bits[] = { 0x01 };\n");
        write("bin/prog", "#!/bin/sh\n");
        // The records name their files relative to the source folder, so that folder becomes the
        // working directory before the document is read.
        wxSetWorkingDirectory(src_.path().string());
        const wxString main = src_.path("main.ndat").string();
        A().file_path = main;
        // A fatal failure here skips the test body, but TearDown still runs; that is why it checks
        // parent_ and window_ for null.
        ASSERT_TRUE(read_text_data_file(main, A(), nullptr).ok());
        // An edit not stored, and its undo step: both must survive an export.
        A().windows[1].x = 33;
        A().pending_change = PendingChange::Modify;
        // Leaves exactly one undo step, the count the export test compares against afterwards.
        home_->undo()->push_undo(EditorPage::Win, 1, 0);

        parent_ = new wxFrame(nullptr, wxID_ANY, "sys page");
        parent_->Show();
    }
    // Windows go first, then the services they use, then the home. The settings and the working
    // directory are restored last, before the temporary folders are destroyed as members.
    void TearDown() override {
        if (window_) window_->Destroy();
        if (parent_) parent_->Destroy();
        // Destroy() on a top-level window merely queues the deletion; the idle passes carry it out
        // while the home still exists.
        for (int i = 0; i < 5; ++i) wxTheApp->ProcessIdle();
        set_export_folder_chooser(nullptr);
        // Has to precede home_.reset(), since the home owns the prompts object.
        prompts_->check_all_answered();
        home_.reset();
        register_settings(harness_settings_);
        wxSetWorkingDirectory(cwd_);
    }

    AppData& A() { return *home_->documents()->A; }
    // Creates the parent folders as needed, so "pics/a.xbm" works without preparation. Binary mode
    // keeps the \r\n line ends as written.
    void write(const std::string& name, const std::string& bytes) const {
        fs::create_directories(src_.path(name).parent_path());
        std::ofstream(src_.path(name), std::ios::binary) << bytes;
    }
    // The window is tracked by the weak reference; the returned pointer is for convenience and
    // dangles once the window closes itself.
    SysAppDataCopy* open(bool binary) {
        window_ = open_export_window(parent_, binary, wxRect(40, 30, 820, 400));
        return window_.get();
    }
    // Presses "start scan" with the mouse once the window is on the screen.
    void press_start_scan() {
        wxButton* start = window_->start_button();
        // The button's screen rectangle is usable for aiming the mouse only after the window has
        // been mapped and laid out, hence the wait and the extra pump.
        ASSERT_TRUE(pump_until([&] { return start->IsShownOnScreen(); }));
        pump();
        wxUIActionSimulator input;
        input.MouseMove(start->GetScreenRect().GetPosition() + wxPoint(start->GetSize().x / 2, start->GetSize().y / 2));
        pump();
        // The simulated click arrives through the event queue, so the scan may not have started
        // when this returns. Callers have to pump until its result shows.
        input.MouseClick();
    }
    // Flattens the records of document A into one string, so a single comparison detects a change
    // in any record it lists.
    std::string record_text() const { return text_record_lines(*home_->documents()->A, "\n"); }

    spawn::TempDir src_{"export_window_src"};
    spawn::TempDir dst_{"export_window_dst"};
    wxString cwd_;
    test::ShmName shm_{"export"};
    EditorSettings* harness_settings_ = nullptr;
    std::unique_ptr<EditorObjects> home_;
    test::ScriptedPrompts* prompts_ = nullptr;
    FakeFolders folders_;
    wxFrame* parent_ = nullptr;
    // Turns null when the window is destroyed. Tests use that to see the window close, and
    // TearDown to avoid destroying it twice.
    wxWeakRef<SysAppDataCopy> window_;
};

// The system page's two export buttons open the window of their mode, placed on the page's rectangle.
TEST_F(ExportWindow, TheSystemPageButtonsOpenItInTheirMode) {
    // The last two numbers are width and height: the opened window is expected to measure 900 x
    // 300.
    editor_settings()->system_text_rect = {300, 330, 900, 300};
    auto* sys = new SysMenue(parent_);
    struct Case {
        zovButton* button;
        const char* title;
        bool binary;
    };
    for (const Case& c : {Case{sys->export_text_button(), "System Text data Export", false},
                          Case{sys->export_binary_button(), "System Binary data Export", true}}) {
        SCOPED_TRACE(c.title);
        wxCommandEvent click(wxEVT_BUTTON, c.button->GetId());
        click.SetEventObject(c.button);
        // The event is handled before this call returns, so the opened window can be fetched
        // without pumping.
        c.button->ProcessWindowEvent(click);
        // In the second round the text window has not been closed by the test, yet the page must
        // now report the binary one.
        auto* opened = dynamic_cast<SysAppDataCopy*>(sys->export_window());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->GetTitle(), c.title);
        EXPECT_EQ(opened->binary(), c.binary);
        EXPECT_TRUE(opened->IsShown());
        EXPECT_EQ(opened->GetSize(), wxSize(900, 300));
        EXPECT_EQ(opened->GetParent(), sys);
        EXPECT_EQ(opened->start_file(), A().file_path);
    }
}

TEST_F(ExportWindow, ControlsIdsAndLayoutAsTheScreenShowsThem) {
    SysAppDataCopy* w = open(false);
    EXPECT_EQ(w->GetTitle(), "System Text data Export");
    EXPECT_FALSE(w->binary());
    EXPECT_EQ(w->GetRect(), wxRect(40, 30, 820, 400));
    EXPECT_EQ(w->GetName(), "frame");
    // Listed in id order, because the loop uses id minus kRelativePath as the index. A new box id
    // in that range needs a label here at the same place.
    const char* labels[] = {"use relative path", "use absolute path", "use destination path", "use scaling",
                            "use wihde / height"};
    for (int id = ExportId::kRelativePath; id <= ExportId::kWidthHeight; ++id) {
        wxCheckBox* b = w->box(id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetId(), id);
        EXPECT_EQ(b->GetLabel(), labels[id - ExportId::kRelativePath]);
        EXPECT_EQ(b->GetName(), "check");
        EXPECT_FALSE(b->GetValue());
    }
    for (wxTextCtrl* t : {w->percent_field(), w->width_field(), w->height_field()}) {
        EXPECT_EQ(t->GetName(), "text");
        EXPECT_TRUE(t->IsSingleLine());
        EXPECT_TRUE(t->GetValue().empty());
    }
    EXPECT_TRUE(w->report()->IsMultiLine());
    EXPECT_FALSE(w->report()->IsEditable());
    EXPECT_EQ(w->report()->GetFont().GetFaceName(), editor_settings()->terminal_font.GetFaceName());
    EXPECT_EQ(w->start_button()->GetLabel(), "start scan");
    EXPECT_EQ(w->close_button()->GetLabel(), "close view");
    // The control column is 180 wide, the report takes the rest; the fields stand under their boxes.
    wxWindow* column = w->box(ExportId::kScaling)->GetParent();
    ASSERT_TRUE(pump_until([&] { return w->IsShownOnScreen(); }));
    pump();
    EXPECT_EQ(column->GetSize().x, 180);
    EXPECT_GE(column->GetSize().y, 330);
    EXPECT_GT(w->report()->GetPosition().x, column->GetPosition().x + 180);
    EXPECT_GT(w->report()->GetSize().x, 500);
    EXPECT_GT(w->percent_field()->GetPosition().y, w->box(ExportId::kScaling)->GetPosition().y);
    EXPECT_GT(w->box(ExportId::kWidthHeight)->GetPosition().y, w->percent_field()->GetPosition().y);
    EXPECT_GT(w->height_field()->GetPosition().y, w->width_field()->GetPosition().y);
    // The grey of the panels between the boxes, as the screen shows it.
    const wxPoint gap = column->ClientToScreen(wxPoint(2, column->GetSize().y - 2));
    // Painting may lag behind showing, so the colour is polled instead of read once.
    EXPECT_TRUE(pump_until([&] { return on_screen(gap) == wxColour(191, 191, 191); })) << on_screen(gap).GetAsString();
    // The scan ran when the window was built.
    EXPECT_EQ(w->application().app_files(), (FileList{src_.path("main.ndat").string(), "sub.nsub"}));
    EXPECT_EQ(w->application().image_files(), FileList{"pics/a.xbm"});
    EXPECT_EQ(w->application().function_files(), FileList{"bin/prog"});
}

TEST_F(ExportWindow, PathBoxesExcludeEachOther) {
    SysAppDataCopy* w = open(false);
    // SetValue() sends no event, so the box state and the checkbox event are supplied separately,
    // the way a real click delivers both.
    const auto click = [w](int id, bool on) {
        wxCheckBox* b = w->box(id);
        b->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, id);
        e.SetEventObject(b);
        e.SetInt(on);
        b->GetEventHandler()->ProcessEvent(e);
    };
    // Checked before any path box, so the final check proves that none of the path clicks cleared
    // it.
    click(ExportId::kScaling, true);
    click(ExportId::kRelativePath, true);
    click(ExportId::kAbsolutePath, true);
    EXPECT_FALSE(w->box(ExportId::kRelativePath)->GetValue());
    EXPECT_TRUE(w->box(ExportId::kAbsolutePath)->GetValue());
    click(ExportId::kDestinationPath, true);
    EXPECT_FALSE(w->box(ExportId::kAbsolutePath)->GetValue());
    EXPECT_TRUE(w->box(ExportId::kDestinationPath)->GetValue());
    click(ExportId::kDestinationPath, false);  // unchecking leaves none checked
    EXPECT_FALSE(w->box(ExportId::kDestinationPath)->GetValue());
    click(ExportId::kRelativePath, true);
    click(ExportId::kWidthHeight, true);  // the scale boxes change no path box
    EXPECT_TRUE(w->box(ExportId::kRelativePath)->GetValue());
    EXPECT_TRUE(w->box(ExportId::kScaling)->GetValue());
    EXPECT_TRUE(w->box(ExportId::kWidthHeight)->GetValue());
}

TEST_F(ExportWindow, StartScanExportsAndReportsWhileTheDocumentStays) {
    // Taken before the window exists, so building it, scanning and exporting are all covered by
    // the later comparison.
    const std::string records = record_text();
    const std::string D = dst_.path().string();
    SysAppDataCopy* w = open(true);
    EXPECT_EQ(w->GetTitle(), "System Binary data Export");
    w->box(ExportId::kRelativePath)->SetValue(true);
    folders_.answer = wxString(D);
    // Answers are queued before the click, because the questions come up while the scan is
    // running: first the destination, then the password.
    prompts_->expect_box("use " + wxString(D) + " as destination ?", wxYES);
    prompts_->expect_password("Dateien mit Paqsswort versehen", wxString("Kq7zz9"));
    press_start_scan();
    // The wait ends at the report's section on function files; the picture and sub-application
    // lines checked below are expected to be there by then.
    ASSERT_TRUE(pump_until([&] { return w->report()->GetValue().Contains("copy function files"); }))
        << w->report()->GetValue();
    const wxString report = w->report()->GetValue();
    EXPECT_TRUE(report.StartsWith("------- Info about Application    " + src_.path("main.ndat").string())) << report;
    // A binary export renames the extension, sub.nsub to sub.qsub, and the picture moves from pics
    // to pictures in the destination.
    EXPECT_TRUE(report.Contains("---- app  sub.nsub  to " + D + "/sub.qsub")) << report;
    EXPECT_TRUE(report.Contains("copy  pics/a.xbm  to " + D + "/pictures/a.xbm")) << report;
    // The entered password must not leak into the report.
    EXPECT_FALSE(report.Contains("Kq7zz9"));
    EXPECT_EQ(folders_.asked, std::vector<wxString>{"Choose input directory"});
    ASSERT_GE(prompts_->asked.size(), 2u);
    EXPECT_EQ(prompts_->asked[0], "confirm ?: use " + wxString(D) + " as destination ?");
    EXPECT_EQ(prompts_->asked[1], "Enter Password: Dateien mit Paqsswort versehen");
    EXPECT_TRUE(fs::is_regular_file(dst_.path("main.qdat")));
    // The cast avoids a sign problem: a plain char may be signed, and the comparison is with an
    // unsigned value.
    EXPECT_EQ(static_cast<unsigned char>(read_file(dst_.path("main.qdat"))[44]), 6u);
    EXPECT_FALSE(fs::exists(dst_.path("main.ndat")));
    // The window stays open; the working document, its unsaved edit and its undo history are as they were.
    EXPECT_TRUE(window_);
    EXPECT_EQ(record_text(), records);
    EXPECT_EQ(A().windows[1].x, 33);
    EXPECT_EQ(A().file_path, wxString(src_.path("main.ndat").string()));
    EXPECT_EQ(home_->undo()->undo_steps(), 1);
}

TEST_F(ExportWindow, CancelledChooserOrNoEndsTheWindowAndWritesNothing) {
    // Both ways of backing out share the same outcome. Each round opens a new window, as the
    // previous one is gone by the end of its round.
    for (bool chooser_cancelled : {true, false}) {
        open(false);
        if (chooser_cancelled) {
            folders_.answer.reset();
        } else {
            folders_.answer = wxString(dst_.path().string());
            // Part of the question is enough for the match, so the path need not be repeated.
            prompts_->expect_box("as destination ?", wxNO);
        }
        wxCommandEvent e;
        window_->start_export(e);
        // The window closes itself through deferred destruction, so the weak reference clears only
        // after events have been pumped.
        EXPECT_TRUE(pump_until([&] { return !window_; }));
        EXPECT_TRUE(fs::is_empty(dst_.path()));
    }
}

TEST_F(ExportWindow, AnExportIntoTheSourceFolderIsRefusedInTheReport) {
    const std::string before = read_file(src_.path("main.ndat"));
    SysAppDataCopy* w = open(false);
    // The destination equals the folder of the open application. Even with the question answered
    // yes, the source file must keep its bytes.
    folders_.answer = wxString(src_.path().string());
    prompts_->expect_box("as destination ?", wxYES);
    wxCommandEvent e;
    w->start_export(e);
    // The handler is called directly and the report read straight after it, so the refusal has to
    // be written before start_export returns.
    EXPECT_TRUE(w->report()->GetValue().Contains("export refused")) << w->report()->GetValue();
    EXPECT_EQ(read_file(src_.path("main.ndat")), before);
    EXPECT_FALSE(fs::exists(src_.path("pictures")));
}

}  // namespace
}  // namespace zov
