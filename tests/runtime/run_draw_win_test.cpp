// The runtime's drawing window with a headless run engine: presses, releases and drags as the engine
// and the painters see them, the main popup's entries, the window's place, closing, and resizing.
#include <gtest/gtest.h>

#include <memory>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>

#include "ZovClasses/PaintCanvas.h"
#include "engine/run_fakes.h"
#include "engine/shm_name.h"
#include "runtime/RunDrawWin.h"

namespace zov {
namespace {

using namespace test;
namespace CT = CommandTrigger;

// Builds an event by filling its fields directly, so a test can hand it straight to a handler
// without a real pointer. left_down is the button state during the event: true for a press or a
// drag, false for a release or a plain move.
wxMouseEvent mouse(wxEventType type, int x, int y, bool left_down) {
    wxMouseEvent e(type);
    e.m_x = x;
    e.m_y = y;
    e.m_leftDown = left_down;
    return e;
}

// Two ComMem objects open the same block name, so the attach count starts at 2 and a test can
// still read the block through owner after the window's link has detached. Members are initialised
// in declaration order: name must precede both ComMem objects, and docs must precede files, which
// takes it.
class RunDrawWinTest : public ::testing::Test {
protected:
    RunDrawWinTest() : name("rdw"), owner(name.str()), link(name.str()), files(docs) {
        services.documents = &docs;
        services.link = &link;
        services.host = &host;
        services.files = &files;
        services.prompt = &prompt;
        services.processes = &starter;
        services.shutdown = &shutdown;
        host.kind = RunProgram::Runtime;
        // Presses reach the engine on the test page only; the press test switches to the main page
        // to show the difference.
        A().editor_page = EditorPage::Test;
        A().drawing_enabled = true;

        DrawWinSetup setup;
        setup.documents = &docs;
        setup.settings = &painter_settings();
        setup.block = link.block();
        setup.buffer_size = {300, 200};
        // Window and engine need each other. The window is built first, goes into the services the
        // engine is constructed from, and gets the engine last through attach_engine.
        win = new RunDrawWin(setup, link);
        services.drawing = win;
        engine = std::make_unique<RunEngine>(services, timer);
        win->attach_engine(engine.get(), &timer);
    }
    ~RunDrawWinTest() override {
        // A window that has already been closed must not be destroyed a second time, hence the
        // flag.
        if (!closed) win->Destroy();
        // This has to run in the destructor body, while the engine, link and documents the window
        // refers to still exist; members go only afterwards.
        wxTheApp->ProcessIdle();  // deletes the destroyed frame
    }

    AppData& A() { return *docs.A; }
    SharedBlock& block() { return *owner.block(); }
    void close() {
        // Passing true forces the close, so a close handler cannot veto it.
        win->Close(true);
        closed = true;
    }

    ShmName name;
    ComMem owner;  // keeps the block; the window's link is another process's
    ComMem link;
    DocumentSet docs;
    RecordingHost host;
    FakeFiles files;
    FakePrompt prompt;
    RecordingStarter starter;
    RecordingShutdown shutdown;
    ManualTimer timer;
    RunServices services;
    RunDrawWin* win = nullptr;
    std::unique_ptr<RunEngine> engine;
    bool closed = false;
};

TEST_F(RunDrawWinTest, MainMenuEntriesAndIds) {
    const std::unique_ptr<wxMenu> menu(RunDrawWin::make_main_menu());
    const std::pair<int, const char*> expected[] = {
        {2037, "cancel"},          {2038, "copy graphics"},           {2039, "copy window"},
        {2040, "copy object"},     {2041, "set full screen"},         {2042, "set full screen scalled"},
        {2043, "set normal screen"}, {2045, "programm quit"},
    };
    // The count is asserted first because the loop looks items up by position. The ids are not
    // contiguous: 2044 is absent.
    ASSERT_EQ(menu->GetMenuItemCount(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const wxMenuItem* item = menu->FindItemByPosition(i);
        EXPECT_EQ(item->GetId(), expected[i].first);
        EXPECT_EQ(item->GetItemLabelText(), wxString(expected[i].second));
    }
}

TEST_F(RunDrawWinTest, ProgramQuitAsksAllProgramsToEndAndCancelDoesNothing) {
    wxCommandEvent cancel(wxEVT_MENU, RunMenuId::kCancel);
    // ProcessWindowEvent runs the handler before returning, so the engine's request can be checked
    // on the next line.
    win->ProcessWindowEvent(cancel);
    EXPECT_EQ(engine->exit_request(), ExitRequest::None);
    wxCommandEvent quit(wxEVT_MENU, RunMenuId::kProgramQuit);
    win->ProcessWindowEvent(quit);
    EXPECT_EQ(engine->exit_request(), ExitRequest::AllPrograms);
}

TEST_F(RunDrawWinTest, PressDragAndReleaseReachTheEngineWithThePressPoint) {
    add_key(A(), "pb", 10, 10, 40, 30, 0x101, KeyModeBits::kActivatePick | KeyModeBits::kButtonClick);
    // Press and release count into separate variables, 1 and 2, so each check shows which trigger
    // fired.
    add_counter(A(), 1, CT::ON_PRESS, 0x101);
    add_counter(A(), 2, CT::ON_RELEASE, 0x101);
    engine->start_run();

    auto down = mouse(wxEVT_LEFT_DOWN, 20, 20, true);
    win->on_left_down(down);
    EXPECT_EQ(block().vars[1], 1);
    EXPECT_TRUE(A().left_button_held);
    EXPECT_EQ(A().mouse_x, 20);
    EXPECT_EQ(A().press_y, 20);
    EXPECT_EQ(win->down_point().x, 20);

    auto drag = mouse(wxEVT_MOTION, 120, 90, true);
    win->on_mouse_move(drag);
    EXPECT_EQ(A().mouse_x, 120);
    EXPECT_EQ(A().mouse_y, 90);
    EXPECT_EQ(A().press_x, 20);  // the press stays where it was
    auto hover = mouse(wxEVT_MOTION, 130, 95, false);
    win->on_mouse_move(hover);
    EXPECT_EQ(A().mouse_x, 120);  // moving without the button changes nothing the painters read
    EXPECT_EQ(win->motion_point().x, 130);

    auto up = mouse(wxEVT_LEFT_UP, 120, 90, false);  // released outside the key
    win->on_left_up(up);
    EXPECT_EQ(block().vars[2], 1);  // the release goes to the key under the press
    EXPECT_FALSE(A().left_button_held);
    EXPECT_EQ(A().mouse_x, 0);
    EXPECT_EQ(A().mouse_y, 0);
    EXPECT_EQ(A().press_x, 20);

    // Off the test page a press only moves the down point.
    A().editor_page = EditorPage::Main;
    // The point (30, 25) lies on the key as well, so the counter staying at 1 is due to the page
    // and not to a miss.
    auto other = mouse(wxEVT_LEFT_DOWN, 30, 25, true);
    win->on_left_down(other);
    EXPECT_EQ(block().vars[1], 1);
    EXPECT_FALSE(A().left_button_held);
    EXPECT_EQ(win->down_point().x, 30);
}

TEST_F(RunDrawWinTest, PlaceWindowKeepsTheWindowOnTheDisplayAndCentresOverItsStarter) {
    A().display_width = 1920;
    A().display_height = 1080;
    A().application_width = 640;
    A().application_height = 480;
    // x = 2000 is past the 1920 wide display and is pulled back to 1920 - 100 = 1820. Only a 100
    // pixel strip stays visible, not the full 640 width; y = 100 is in range and kept.
    link.block()->nextWindowX = 2000;
    link.block()->nextWindowY = 100;
    win->place_window();
    EXPECT_EQ(win->GetPosition(), wxPoint(1820, 100));

    link.block()->nextWindowX = 100;
    link.block()->nextWindowY = 100;
    // The starter's size is packed with the width in the upper 16 bits and the height in the
    // lower. Centring gives x = 100 + (800 - 640) / 2 = 180 and y = 100 + (600 - 480) / 2 = 160.
    link.block()->nextWindowSize = (800 << 16) | 600;
    win->place_window();
    EXPECT_EQ(win->GetPosition(), wxPoint(180, 160));
}

TEST_F(RunDrawWinTest, ClosingInstanceThreeGivesBackBitThreeAndDetachesOnce) {
    A().process_number = 3;
    // Bits 0 and 3 are set, so giving back bit 3 must leave 0x1.
    block().processMask = 0x9;
    engine->start_run();
    ASSERT_EQ(block().attachCount, 2);
    close();
    EXPECT_EQ(block().processMask, 0x1u);
    EXPECT_EQ(block().quitAll, 0);
    EXPECT_EQ(block().attachCount, 1);
    EXPECT_TRUE(link.detached());
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(engine->drawing(), nullptr);
    // A repeated detach must leave the count at 1, which is the attachment of owner.
    link.detach();
    EXPECT_EQ(block().attachCount, 1);
}

// The process number keeps its default here, which the close treats as instance 0: it sets quitAll
// and leaves the mask at 0x9 instead of clearing its own bit.
TEST_F(RunDrawWinTest, ClosingInstanceZeroTellsEveryoneToStop) {
    block().processMask = 0x9;
    close();
    EXPECT_EQ(block().quitAll, 1);
    EXPECT_EQ(block().processMask, 0x9u);
    EXPECT_EQ(block().attachCount, 1);
}

TEST_F(RunDrawWinTest, ClosingAfterTheEngineEndedTheProgramDetachesNoMore) {
    A().process_number = 3;
    block().processMask = 0x9;
    engine->start_run();
    engine->request_exit(ExitRequest::ThisProcess);
    // The engine detaches, then the host closes the window, whose close handling detaches no more.
    EXPECT_TRUE(engine->run_cycle());
    // This close did not go through close(), so the flag is set by hand to keep the destructor
    // from calling Destroy.
    closed = true;
    EXPECT_EQ(host.log.back(), "close_program");
    EXPECT_EQ(block().attachCount, 1);
    EXPECT_EQ(block().processMask, 0x1u);
    EXPECT_EQ(block().quitAll, 0);
}

TEST_F(RunDrawWinTest, ResizingOnTheTestPageKeepsTheBuffer) {
    // The pixel at (50, 10) is on the crosshair's vertical line, away from its centre. Black there
    // means the buffer survived the resize, white means it was redrawn.
    win->draw_crosshair(50, 50);
    wxSizeEvent size(wxSize(400, 300));
    win->on_size(size);
    EXPECT_EQ(pixel(win->back_buffer().ConvertToImage(), 50, 10), wxColour(0, 0, 0));

    A().editor_page = EditorPage::Main;  // not a run: resizing redraws
    win->on_size(size);
    EXPECT_EQ(pixel(win->back_buffer().ConvertToImage(), 50, 10), wxColour(255, 255, 255));
}

}  // namespace
}  // namespace zov
