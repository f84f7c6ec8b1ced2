// The run engine with the toolkit: TestMenue's own cycle timer in a real event loop under Xvfb, a
// drawing sink that paints into a memory bitmap, and program starts through the toolkit.
#include "common/PrivateDisplay.h"
#include "engine/TestMenue.h"
#include "engine/TestPaMenue.h"
#include "engine/run_fakes.h"
#include "engine/shm_name.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace zov {
namespace {

using namespace test;
namespace CT = CommandTrigger;

// OnInit reports success without creating a top-level window, so CallOnInit passes and each test
// builds its own windows. Returning false here would fail the assertion in Toolkit::SetUp.
class EngineApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// One toolkit for the whole program.
class Toolkit : public ::testing::Environment {
public:
    // The steps depend on each other in this order: the toolkit connects to the display when it
    // starts, so the private display has to be up first. Each ASSERT leaves SetUp at the first
    // step that fails.
    void SetUp() override {
        // Static, because the toolkit may keep pointers into the argument array after SetUp has
        // returned.
        static char arg0[] = "run_engine_gui_test";
        static char* argv[] = {arg0, nullptr};
        int argc = 1;
        // A display of the test's own: one that another test program or another copy of the suite
        // may end would fail this one without a word.
        ASSERT_TRUE(display_.start()) << "cannot start Xvfb";
        // The application object has to be installed before wxEntryStart, which otherwise picks or
        // makes one itself. wxEntryCleanup deletes it, so nothing here does.
        wxApp::SetInstance(new EngineApp);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "the toolkit could not start on the private display "
                                              << display_.name();
        ASSERT_TRUE(wxTheApp->CallOnInit());
    }
    // OnExit comes first because wxEntryCleanup deletes the application object. The display is a
    // member and therefore outlives both calls, so the toolkit can still talk to it while it shuts
    // down.
    void TearDown() override {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

private:
    PrivateDisplay display_;
};
// Runs during static initialisation, before the tests start. Googletest takes ownership of the
// environment; the pointer just gives the registration call a place to be made.
const auto* const g_toolkit = ::testing::AddGlobalTestEnvironment(new Toolkit);

// Red sits in the lowest byte and blue in the third, so 0xFF0000 gives (0, 0, 255), which is blue,
// and 0x0000FF gives red.
wxColour colour_of(std::uint32_t bgr) { return wxColour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Windows and keys as filled rectangles in their field colour, terminal characters kept as text.
class BitmapSink : public RunDrawSink {
public:
    wxBitmap bitmap{300, 200, 24};
    std::string terminal;
    int repaints = 0;
    int closes = 0;

    // The transparent pen keeps an outline in another colour from covering the edge pixels. The
    // memory DC goes out of scope on return and so lets go of the bitmap before pixel() converts
    // it to an image.
    void fill(int x, int y, int w, int h, std::uint32_t colour) {
        wxMemoryDC dc(bitmap);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(colour_of(colour)));
        dc.DrawRectangle(x, y, w, h);
    }
    void draw_window(const WindowRecord& w) override { fill(w.x, w.y, w.width, w.height, w.field_colour); }
    void draw_object(const ObjectRecord&) override {}
    // Paints with field_colour alone and ignores the other arguments. A key in its alternate look
    // must therefore arrive with that colour already placed in the record handed over.
    void draw_key(const KeyRecord& k, bool, int, int, int) override { fill(k.x, k.y, k.width, k.height, k.field_colour); }
    void terminal_put_char(char c, int) override { terminal += c; }
    // Measures one letter of a fixed-width font, so its width holds for the other characters too.
    PixelSize terminal_char_size(int point_size) override {
        wxMemoryDC dc(bitmap);
        dc.SetFont(wxFont(wxFontInfo(point_size).Family(wxFONTFAMILY_TELETYPE)));
        const wxSize size = dc.GetTextExtent("X");
        return {size.GetWidth(), size.GetHeight()};
    }
    void redraw_all() override {}
    void resize_buffer(int, int) override {}
    void set_client_size(int, int) override {}
    void set_title(const wxString&) override {}
    void request_repaint() override { ++repaints; }
    ScreenMode screen_mode() const override { return ScreenMode::Normal; }
    PixelSize display_size() const override { return {0, 0}; }
    void set_scale(float, float) override {}
    void scale_elements(float, float) override {}
    ScreenRect frame_rect() const override { return {}; }
    ScreenPoint down_point() const override { return {}; }
    void close_window(bool) override { ++closes; }

    wxColour pixel(int x, int y) const {
        const wxImage image = bitmap.ConvertToImage();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
};

// The end of the program leaves the event loop.
class LoopHost : public RunHost {
public:
    int closes = 0;
    RunProgram program() const override { return RunProgram::Runtime; }
    void hide_main_frame() override {}
    void show_page(EditorPage) override {}
    void show_main_frame() override {}
    // The drawing may be null, so it is asked to close only when there is one. ExitMainLoop then
    // makes the OnRun call in the test return.
    void close_program(RunDrawSink* drawing) override {
        ++closes;
        if (drawing) drawing->close_window(true);
        wxTheApp->ExitMainLoop();
    }
};

// Stands in where a test loads no documents: a read of either kind fails the test instead of
// passing unnoticed.
class NoFiles : public AppFileReader {
public:
    void read_file_by_extension(const wxString&) override { ADD_FAILURE() << "no file is read here"; }
    void load_program(const wxString&) override { ADD_FAILURE() << "no file is loaded here"; }
};

// Tries up to 500 times with 10 ms between tries, so at least 5 seconds in all. A file that does
// not exist yet reads as empty text and counts as one more try. After the last try a text that
// matches no expected output is returned, which makes the caller's comparison fail visibly.
std::string wait_for_file(const std::string& path, const std::string& until_ends_with) {
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string text = s.str();
        if (text.size() >= until_ends_with.size() &&
            text.compare(text.size() - until_ends_with.size(), until_ends_with.size(), until_ends_with) == 0)
            return text;
        // Lets the toolkit handle pending events while the test waits, since no main loop is
        // running here.
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(nothing)";
}

// The counter in v[5] rises once per cycle. While it is not 25 the condition skips one command,
// the exit; in cycle 25 the exit runs, and cycle 26 ends the program before any loop command. So
// v[5] stays at 25, and 25 cycles plus the start give 26 repaints.
TEST(RunEngineLoop, LoopCommandCountsUpForAKnownNumberOfCycles) {
    constexpr int kCycles = 25;
    ShmName name("gui");
    DocumentSet docs;
    ComMem link(name.str());
    BitmapSink sink;
    LoopHost host;
    NoFiles files;
    FakePrompt prompt;
    RecordingStarter starter;
    RecordingShutdown shutdown;
    RunServices services{&docs, &link, &host, &files, &prompt, &starter, &shutdown, &sink};

    AppData& a = *docs.A;
    a.editor_page = EditorPage::Test;
    a.drawing_enabled = true;
    a.cycle_time = 10;
    add_window(a, "back", 0, 0, 300, 200, WindowModeBits::kRefreshWindow).field_colour = 0xFF0000;  // blue
    KeyRecord& key = add_key(a, "lamp", 20, 20, 40, 30, 0x11, KeyModeBits::kRefreshMode);
    key.field_colour = 0x0000FF;            // red
    key.alternate_field_colour = 0x00FF00;  // green: the pressed look
    WindowRecord& term = add_window(a, "term", 100, 100, 150, 80, WindowModeBits::kActivateTerminal, 1);
    term.fifo_number = 2;
    term.text_zoom = 9;
    add_counter(a, 5, CT::IN_LOOP);
    add_command(a, cond(ConditionKind::NotEqualValue, CT::IN_LOOP), 5, kCycles, 1);
    add_command(a, sys(SystemCommand::ExitProgramm, CT::IN_LOOP), 0);
    add_counter(a, 6, CT::ON_END);

    // Allocated with new and given back through Destroy(), as the toolkit requires of its windows.
    auto* engine = new TestMenue(nullptr, services);
    EXPECT_EQ(engine->cycle_timer().GetId(), TestMenue::kCycleTimerId);
    EXPECT_EQ(engine->cycle_timer().GetOwner(), engine);
    EXPECT_EQ(engine->GetHandle(), nullptr);  // never a native window

    engine->start_run();
    ASSERT_TRUE(engine->cycle_timer().IsRunning());
    EXPECT_EQ(engine->cycle_timer().GetInterval(), 10);
    ASSERT_EQ(a.terminal_count, 1);  // a real font measures more than 0
    EXPECT_GT(a.terminals[0].char_width, 0);
    // The characters go in after start_run, because the start is what opens the ring and sets its
    // indexes.
    for (char c : std::string("Hi\r\n")) ASSERT_TRUE(fifo_put(link.block()->terminals[2], c));
    // Also set after start_run, which strips high bits from the stored key codes.
    key.key_code |= KeyCode::kPressed;

    bool timed_out = false;
    // A stop for a run that never ends by itself: 26 cycles of 10 ms take well under a second, and
    // after 20 seconds the guard leaves the loop and the test fails instead of hanging.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        timed_out = true;
        wxTheApp->ExitMainLoop();
    });
    guard.StartOnce(20000);
    wxTheApp->OnRun();
    guard.Stop();

    ASSERT_FALSE(timed_out);
    EXPECT_EQ(link.block()->vars[5], kCycles);
    EXPECT_EQ(link.block()->vars[6], 1);  // the end commands once
    EXPECT_FALSE(engine->cycle_timer().IsRunning());
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(sink.closes, 1);
    EXPECT_EQ(sink.repaints, kCycles + 1);  // the start and every cycle but the last
    EXPECT_EQ(sink.terminal, "Hi\r\n");
    EXPECT_EQ(link.block()->terminals[2].flags, 0);  // closed at the end
    EXPECT_TRUE(link.detached());

    // The refresh key is drawn pressed over the refresh window every cycle.
    EXPECT_EQ(sink.pixel(40, 35), *wxGREEN);
    // The lamp covers x 20 to 59 and y 20 to 49, so (5, 5) and (70, 35) lie beside it and show the
    // window's own colour.
    EXPECT_EQ(sink.pixel(5, 5), *wxBLUE);
    EXPECT_EQ(sink.pixel(70, 35), *wxBLUE);
    engine->Destroy();
}

// No event loop runs in this test, so the ticks handed in below are the only ones the engine gets
// and the counts are exact.
TEST(RunEngineLoop, TimerTicksAreIgnoredWhileNoRunIsGoing) {
    ShmName name("gui");
    DocumentSet docs;
    ComMem link(name.str());
    BitmapSink sink;
    LoopHost host;
    NoFiles files;
    FakePrompt prompt;
    RecordingStarter starter;
    RecordingShutdown shutdown;
    RunServices services{&docs, &link, &host, &files, &prompt, &starter, &shutdown, &sink};
    // Needed for the quit further down: stopping a run has an effect on the test page alone.
    docs.A->editor_page = EditorPage::Test;
    add_counter(*docs.A, 5, CT::IN_LOOP);
    auto* engine = new TestMenue(nullptr, services);
    // The event takes its id and its owner from the timer, which is how it finds the engine's
    // handler. The cast is needed because the accessor returns a const reference while the event
    // wants a mutable one.
    wxTimerEvent tick(const_cast<wxTimer&>(engine->cycle_timer()));
    engine->ProcessWindowEvent(tick);  // before any run
    EXPECT_EQ(link.block()->vars[5], 0);
    engine->start_run();
    engine->ProcessWindowEvent(tick);
    EXPECT_EQ(link.block()->vars[5], 1);
    wxCommandEvent quit;
    engine->on_programm_quit(quit);  // the editor's popup entry stops the run
    EXPECT_FALSE(engine->running());
    engine->ProcessWindowEvent(tick);
    EXPECT_EQ(link.block()->vars[5], 1);
    engine->Destroy();
}

TEST(ProgramStart, ArgumentVectorReachesTheProgramUnsplit) {
    TempFolder folder("gui start");
    const std::string out = folder.path("out.txt");
    // The script writes to a temporary name and renames it when done, so the polling reader cannot
    // pick up a half-written file. The spaces in its own name test the program path as well.
    const std::string program =
        folder.file("print args", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"" + out + ".tmp\"\nmv \"" + out +
                                      ".tmp\" \"" + out + "\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    AsyncProcessStarter starter;
    ASSERT_TRUE(starter.start_process({wxString::FromUTF8(program), "a b", "$(id)", "x;y"}));
    EXPECT_EQ(wait_for_file(out, "[x;y]\n"), "[a b]\n[$(id)]\n[x;y]\n");
    // An empty argument list names no program and is refused.
    EXPECT_FALSE(starter.start_process({}));
}

// The parameter text "5 200" is split at the blank into two arguments, and the process number
// follows as the last one: 35 arrives as 3, which is 35 less 32.
TEST(ProgramStart, ExternalCommandThroughTheToolkit) {
    TempFolder folder("gui ext");
    const std::string out = folder.path("out.txt");
    const std::string program = folder.file("sample prog", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"" +
                                                               out + ".tmp\"\nmv \"" + out + ".tmp\" \"" + out + "\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    ShmName name("gui");
    DocumentSet docs;
    ComMem link(name.str());
    BitmapSink sink;
    LoopHost host;
    NoFiles files;
    FakePrompt prompt;
    AsyncProcessStarter starter;
    RecordingShutdown shutdown;
    RunServices services{&docs, &link, &host, &files, &prompt, &starter, &shutdown, &sink};
    add_command(*docs.A, ext(CT::ON_PRESS), 35, 0, 0, 0, program, 0x21, "5 200");
    auto* engine = new TestMenue(nullptr, services);
    engine->execute_commands(0x21, CT::ON_PRESS);
    EXPECT_EQ(wait_for_file(out, "[3]\n"), "[5]\n[200]\n[3]\n");
    EXPECT_TRUE(prompt.asked.empty());
    engine->Destroy();
}

// The frame owns the page, so destroying the frame takes the page with it.
TEST(TestPage, IsAnEmptyPanelNamedPanel) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "pages");
    auto* page = new TestPaMenue(frame);
    EXPECT_EQ(page->GetName(), "panel");
    EXPECT_TRUE(page->GetChildren().empty());
    EXPECT_EQ(page->GetParent(), frame);
    frame->Destroy();
}

}  // namespace
}  // namespace zov
