// The command listing window on a display: the frame's controls and sizes, the snapshot (edits after
// filling change nothing shown), the current command's line scrolled into view among many, the text
// drawn on the screen, and both ways of closing clearing the page's flag.
#include <gtest/gtest.h>

#include <string>

#include <wx/weakref.h>

#include "commands/CommandListing.h"
#include "commands/ListComWin.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "editor/harness/EditorFixture.h"
#include "runtime/XWindows.h"

namespace zov::test {
namespace {

// Each test writes command records into the fixture's document, opens a real listing window on the
// page and checks what its controls hold or show. The records have to be in place before the
// window opens, because its text is filled once, while it is being opened. The window is given the
// address of the fixture's flag, so the tests close each window they open while the fixture still
// exists.
struct ListComWinTest : EditorFixture {
    bool open = false;

    void fill_commands(int n) {
        A().command_count = n;
        for (int i = 1; i <= n; ++i) {
            // Records count from 1: slot 0 is left alone, and the table needs room for n + 1
            // entries.
            CommandRecord& c = A().commands[static_cast<std::size_t>(i)];
            set_name(c.name, "cmd" + std::to_string(i));
            // The index goes into the low bits, so command 400 gets 0x02100190 and each record's
            // word differs.
            c.code_word = 0x02100000u | static_cast<std::uint32_t>(i);
        }
    }
    ListComWin* open_listing() {
        auto* w = new ListComWin(page, "Comand Listing View", &open);
        w->Move(20, 20);
        w->Show();
        w->fill_lines(A());
        // A fatal assertion cannot stand in a function that returns a value, so the window is
        // returned even when it did not show in time.
        EXPECT_TRUE(pump_until([&] { return w->IsShownOnScreen(); }));
        return w;
    }
    // The lines of the text control that are on the screen, 0-based: first and last.
    static std::pair<long, long> visible_lines(wxTextCtrl* text) {
        pump_until([&] { return text->IsShownOnScreen(); });
        // A row that is not found stays -1, which the callers' range check rejects.
        long top = -1;
        long bottom = -1;
        const wxSize size = text->GetClientSize();
        long col = 0;
        text->HitTest(wxPoint(5, 5), &col, &top);
        text->HitTest(wxPoint(5, size.y - 8), &col, &bottom);
        return {top, bottom};
    }
};

TEST_F(ListComWinTest, TheFrameSetsTheFlagAndHoldsTheReadOnlyTextBesideTheButtonPanel) {
    fill_commands(2);
    ListComWin* w = open_listing();
    EXPECT_TRUE(open);
    EXPECT_EQ(w->GetTitle(), "Comand Listing View");
    EXPECT_TRUE(w->HasFlag(wxCLOSE_BOX));
    EXPECT_EQ(w->GetSize(), wxSize(800, 240));
    EXPECT_EQ(w->text()->GetName(), "text");
    EXPECT_FALSE(w->text()->IsEditable());
    EXPECT_TRUE(w->text()->IsMultiLine());
    EXPECT_EQ(w->close_button()->GetLabel(), "close view");
    EXPECT_EQ(w->close_button()->GetPosition(), wxPoint(10, 10));
    EXPECT_EQ(w->close_button()->GetParent()->GetSize().x, 110);
    EXPECT_GE(w->close_button()->GetParent()->GetSize().y, 230 - 10);  // within the 240-high frame
    EXPECT_GT(w->text()->GetPosition().x, w->close_button()->GetParent()->GetPosition().x);
    EXPECT_EQ(w->text()->GetFont(), editor_settings()->terminal_font);

    // Each line ends in a newline, the last one too.
    const std::string expected = AppData::format_command_line(A().commands[1]) + "\n" +
                                 AppData::format_command_line(A().commands[2]) + "\n";
    EXPECT_EQ(w->text()->GetValue(), wxString(expected));
    // The text is on the screen: dark glyph pixels in the text area.
    const wxRect r = w->text()->GetScreenRect();
    // Drawing follows later events, so the screen is read again until enough pixels count as dark:
    // a channel sum below 200, as 0x404040 with 192 but not 0x505050 with 240.
    EXPECT_TRUE(pump_until([&] {
        int dark = 0;
        for (const std::uint32_t p : xwin::screen_pixels(r.x, r.y, r.width, r.height))
            dark += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 200;
        return dark > 50;
    }));
    w->on_close();
}

TEST_F(ListComWinTest, AnEmptyListIsAnEmptyTextAndLaterEditsLeaveTheSnapshot) {
    ListComWin* w = open_listing();
    EXPECT_EQ(w->text()->GetValue(), "");
    fill_commands(3);
    // Pending events run first, so that a late refill would show up here.
    pump();
    EXPECT_EQ(w->text()->GetValue(), "") << "a snapshot: not refilled by edits";
    w->on_close();
    ListComWin* again = open_listing();
    EXPECT_EQ(again->text()->GetValue(), wxString(command_listing(A()).text));
    again->on_close();
}

TEST_F(ListComWinTest, TheCurrentCommandsLineIsShown) {
    fill_commands(400);
    for (const int current : {300, 150, 390}) {
        A().current_command = current;
        ListComWin* w = open_listing();
        ASSERT_TRUE(pump_until([&] {
            const auto [top, bottom] = visible_lines(w->text());
            return top >= 0 && top <= current - 1 && current - 1 <= bottom;
        })) << "line " << current << " not in view; shown " << visible_lines(w->text()).first << ".."
            << visible_lines(w->text()).second;
        w->on_close();
        pump();
    }
}

TEST_F(ListComWinTest, CloseViewAndTheCloseBoxBothClearTheFlagAndDestroyTheWindow) {
    for (const bool by_button : {true, false}) {
        // The weak reference turns null when the window is destroyed, so the wait below never
        // touches a dead pointer.
        wxWeakRef<ListComWin> w(open_listing());
        ASSERT_TRUE(open);
        if (by_button) {
            wxCommandEvent e(wxEVT_BUTTON, w->close_button()->GetId());
            e.SetEventObject(w->close_button());
            w->close_button()->GetEventHandler()->ProcessEvent(e);
        } else {
            w->Close();
        }
        // The flag must be clear at once, before events are pumped; the destruction itself may
        // come later.
        EXPECT_FALSE(open) << (by_button ? "close view" : "close box");
        EXPECT_TRUE(pump_until([&] { return !w; }));
    }
}

}  // namespace
}  // namespace zov::test
