// The graph windows on the harness with the page's operations faked: the colours of a painted layout in
// a memory bitmap, the frame's buttons, mode toggle and closing with the page's geometry, clicks and the
// popup menu, "open file", and scrolling the current box into view on long lists up to the tallest canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/filefn.h>

#include "commands/GraphViews.h"
#include "common/TempDir.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "editor/ColourWord.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/EditorFixture.h"

namespace zov::test {
namespace {

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
// Lets a failed colour check print the three channel values, since GoogleTest picks up a stream
// operator found in the type's own namespace.
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << c.r << "," << c.g << "," << c.b; }

Rgb pixel(const wxImage& image, int x, int y) { return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}; }

// Scans row by row and stops at the first exact match. GetBottom and GetRight are the last pixels
// inside the rectangle, hence the inclusive bounds: wxRect(190, 67, 120, 12) covers x 190 to 309
// and y 67 to 78.
bool any_pixel(const wxImage& image, wxRect area, Rgb colour) {
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (pixel(image, x, y) == colour) return true;
    return false;
}

// Exact fill colours the tests look for: kCurrent in the box of the current command or action,
// kOther in the remaining boxes.
constexpr Rgb kCurrent{237, 141, 141};
constexpr Rgb kOther{224, 213, 143};
constexpr Rgb kApplication{158, 254, 254};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlack{0, 0, 0};

// Holds what the frame shares with its page. The frame writes its state back into open, view_all
// and place, so the tests read these members to see what a click or a close has stored.
struct GraphViewTest : EditorFixture {
    // Counts by operation name; reading a name that was not called yet gives 0.
    std::map<std::string, int> calls;
    // One entry for each refresh request, holding the follow flag it came with.
    std::vector<bool> refreshes;
    std::vector<wxString> opened;
    bool open = false;
    bool view_all = false;
    // The values are x, y, then the size of the all view (800 by 400), then that of the single
    // view (700 by 300). The two sizes differ so that a mix-up of the modes shows.
    GraphPlace place{30, 40, 800, 400, 700, 300};
    GraphFrame* frame = nullptr;

    // The presenter goes first because a test may have installed one that refers to its own local
    // variables. A closed frame has set open to false and its pointer must not be used again, so
    // only a frame still open is destroyed. The pump lets the deferred destruction finish before
    // the base fixture takes down what the frame points to.
    void TearDown() override {
        set_graph_menu_presenter({});
        if (frame && open) frame->Destroy();
        pump();
        EditorFixture::TearDown();
    }

    // The pointers refer to the fixture's live document, settings and undo history, so a later
    // change to the document is seen at the next update without a new context.
    GraphContext context() {
        GraphContext c;
        c.paint.doc = &A();
        c.paint.settings = &settings();
        c.paint.font = settings().tool_font;
        c.undo = undo.get();
        return c;
    }
    // The operations as counters; the navigation moves the current index and refreshes as the page does.
    GraphPageOps ops(bool command) {
        // The frame is used through the member when an operation runs, not when it is built. That
        // matters because the operations are made before the frame's constructor has returned.
        GraphPageOps o;
        const auto count = [this](const char* name) { return [this, name] { ++calls[name]; }; };
        // Refers to the index inside the document, so the closure below stays valid after this
        // function returns.
        std::int32_t& current = command ? A().current_command : A().current_action;
        // The one faked operation that changes the document; the index rises without a bound
        // check, so a test must leave room after the current entry.
        o.next = [this, &current] {
            ++calls["next"];
            ++current;
            frame->update_buttons();
        };
        o.previous = count("previous");
        o.move_up = count("move up");
        o.move_down = count("move down");
        o.copy = count("copy");
        o.paste = count("paste");
        o.remove = count("delete");
        o.undo = count("undo");
        o.redo = count("redo");
        // Set for commands only; the action graph gets an empty function here.
        if (command) o.open_file = [this](const wxString& path) { opened.push_back(path); };
        // Updating the buttons also redraws and scrolls the canvas, which is why a test can look
        // at the new colours right after a click.
        o.refresh = [this](bool follow) {
            refreshes.push_back(follow);
            frame->update_buttons();
        };
        return o;
    }
    // Opened as the pages open it: placed, sized by the mode, shown, buttons updated.
    void open_graph(bool command) {
        // The frame takes open, view_all and place from the fixture and keeps them up to date, so
        // a second call after a close reopens with the stored mode and sizes.
        if (command)
            frame = new GrComWin(page, "Comand Graphik View", context(), open, view_all, place, ops(true));
        else
            frame = new GrActWin(page, "Action Graphik View", context(), open, view_all, place, ops(false));
        frame->move_to(place.x, place.y);
        if (view_all) frame->set_frame_size(place.all_width, place.all_height);
        else frame->set_frame_size(place.single_width, place.single_height);
        frame->show();
        frame->update_buttons();
        // The client size and the scroll position are only meaningful once the window is on
        // screen. A failure here ends this helper, not the calling test.
        ASSERT_TRUE(pump_until([&] { return frame->IsShownOnScreen(); }));
        pump();
    }

    // Fills slot k, counted from 1, from a fresh record. The normal field is blue and the
    // alternate one green, so a single pixel tells which of them was painted. The caller may
    // change the returned record further.
    KeyRecord& key(int k, std::uint32_t code, int width, int height) {
        KeyRecord& r = A().keys[static_cast<std::size_t>(k)];
        r = KeyRecord{};
        set_name(r.name, "K" + std::to_string(k));
        r.key_code = code;
        r.width = width;
        r.height = height;
        r.mode = KeyModeBits::kActivatePick | KeyModeBits::kFillPick;
        r.alternate_mode = r.mode;
        r.field_colour = colour_word(0, 0, 200);
        r.alternate_field_colour = colour_word(0, 160, 0);
        // The count only grows, so slots can be filled in any order; filling slot 3 and then slot
        // 1 leaves it at 3.
        A().key_count = std::max(A().key_count, k);
        return r;
    }
    // Slots count from 1, while the boxes in a layout's hits count from 0: command 2 is box 1. A
    // key code of 0 ties the command to no key.
    CommandRecord& command(int i, std::uint32_t key_code, std::uint32_t code_word) {
        CommandRecord& r = A().commands[static_cast<std::size_t>(i)];
        r = CommandRecord{};
        set_name(r.name, "C" + std::to_string(i));
        r.key_code = key_code;
        r.code_word = code_word;
        A().command_count = std::max(A().command_count, i);
        return r;
    }
    ActionRecord& action(int i, std::uint32_t key_code) {
        ActionRecord& r = A().actions[static_cast<std::size_t>(i)];
        r = ActionRecord{};
        set_name(r.name, "A" + std::to_string(i));
        r.key_code = key_code;
        r.action1 = 1;
        A().action_count = std::max(A().action_count, i);
        return r;
    }

    // The layout painted whole into a bitmap.
    wxImage painted(const GraphLayout& layout, int width = 800, int height = 600) {
        // The drawing context lives in its own block because the bitmap must be released from it
        // before it is converted to an image.
        wxBitmap bitmap(width, height, 24);
        {
            wxMemoryDC dc(bitmap);
            GraphPaintSetup setup = context().paint;
            paint_graph(layout, setup, dc, 0, height);
        }
        return bitmap.ConvertToImage();
    }
    // What the canvas shows now, drawn as its paint draws it.
    wxImage visible() {
        // The image has the size of the client area and starts at the scroll position, so a
        // logical y has to be reduced by GetViewStart().y before it is looked up here.
        const wxSize size = frame->canvas()->GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxMemoryDC dc(bitmap);
            frame->canvas()->paint_visible(dc);
        }
        return bitmap.ConvertToImage();
    }
    // Measures with the same tool font the painter is given, so the widths in the layout match the
    // painted text.
    int measure(std::string_view bytes) {
        int w = 0, h = 0;
        page->GetTextExtent(latin1_to_wx(bytes), &w, &h, nullptr, nullptr, &settings().tool_font);
        return w;
    }
    // A left or right button press at a logical canvas point.
    void press(wxEventType type, int x, int y) {
        // Mouse events carry window positions, so the logical point is shifted by the scroll
        // offset: with the view scrolled to 100, a logical y of 150 is sent as 50. The event is
        // handled before this returns.
        GraphCanvas* c = frame->canvas();
        wxMouseEvent e(type);
        e.SetPosition(c->CalcScrolledPosition(wxPoint(x, y)));
        e.SetEventObject(c);
        c->ProcessWindowEvent(e);
    }
    // Sends the button's event directly, so its handler has run when this returns and no pointer
    // movement is needed.
    static void click(wxButton* b) {
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
    }
};

constexpr std::uint32_t kPress = CommandTrigger::ON_PRESS;

TEST_F(GraphViewTest, CommandColoursInTheBitmap) {
    // Replaces the mode that key() has set, which includes the activate bit.
    key(1, 0x21, 40, 30).mode = KeyModeBits::kFillPick;  // not active: the warning in red
    command(1, 0x21, kPress);
    command(2, 0x21, CommandTrigger::ON_RELEASE);
    command(3, 0, CommandTrigger::ON_START);
    // No key in the document has this code, which leads to the unknown key colour checked below.
    command(4, 0x999, kPress);
    A().current_command = 2;
    const GraphLayout all = layout_command_graph(A(), true, [this](std::string_view b) { return measure(b); });
    const wxImage image = painted(all, 800, 400);
    ASSERT_EQ(all.hits.size(), 4u);
    // Three pixels in from the corner, to get past the black outline and read the fill.
    const auto inside = [&](int box) { return pixel(image, all.hits[box].x + 3, all.hits[box].y + 3); };
    EXPECT_EQ(inside(0), kOther);
    EXPECT_EQ(inside(1), kCurrent);
    EXPECT_EQ(inside(2), kOther);
    EXPECT_EQ(pixel(image, all.hits[1].x, all.hits[1].y), kBlack);  // the outline
    // Rows are 75 pixels apart and the box of command i starts at 75 * i - 30, so the third starts
    // at 195 and this reads y 198.
    EXPECT_EQ(pixel(image, 53, 75 * 3 - 30 + 3), kApplication);
    EXPECT_EQ(pixel(image, 53, 75 * 4 - 30 + 3), kRed);               // "Unknown Key"
    // The place of the letters' strokes depends on the font, so an area is searched instead of one
    // point.
    EXPECT_TRUE(any_pixel(image, wxRect(190, 45 + 22, 120, 12), kRed));  // "!! KEYPIICK NOT ACTIVE"
    // The miniature of the 40 by 30 key starts at 50, 50; this point is near its middle.
    EXPECT_EQ(pixel(image, 50 + 20, 50 + 12), (Rgb{0, 0, 200}));      // the miniature's field
    EXPECT_EQ(pixel(image, 5, 5), (Rgb{255, 255, 255}));
    // the key painter drew from the scratch record
    EXPECT_EQ(A().key_drawing.key_code, 0x21u);
    EXPECT_EQ(A().key_drawing.x, 50);
}

TEST_F(GraphViewTest, ActionKeyTwiceTheSecondInItsAlternateColour) {
    key(1, 0x40, 40, 40);
    action(1, 0x40);
    action(2, 0x40);
    A().current_action = 2;
    const GraphLayout all = layout_action_graph(A(), true);
    const wxImage image = painted(all, 800, 300);
    // Both probes lie at the same height, 50 pixels apart: the left drawing of the key has the
    // normal field colour, the right one the alternate.
    EXPECT_EQ(pixel(image, 350 + 20, 125 + 20), (Rgb{0, 0, 200}));
    EXPECT_EQ(pixel(image, 400 + 20, 125 + 20), (Rgb{0, 160, 0}));
    EXPECT_EQ(pixel(image, 25, all.hits[0].y + 3), kOther);
    EXPECT_EQ(pixel(image, 25, all.hits[1].y + 3), kCurrent);
}

TEST_F(GraphViewTest, CommandButtonStates) {
    for (int i = 1; i <= 3; ++i) command(i, 0, 0);
    A().current_command = 1;
    open_graph(true);
    struct Case {
        std::int32_t current, count;
        bool next, previous, move_up, move_down;
    };
    // Up and down follow the numbers: moving up goes with next, towards higher numbers, so it is
    // off on the last command and on for the first. The order of the rows matters, since the last
    // one inherits two states from the row before it.
    const Case cases[] = {
        {1, 3, true, false, true, false},   // first
        {3, 3, false, true, false, true},   // last
        {2, 3, true, true, true, true},
        {1, 1, false, false, false, false}, // only
        {0, 0, false, false, false, false}, // none: next and move up keep the only-one state
    };
    for (const Case& c : cases) {
        A().current_command = c.current;
        A().command_count = c.count;
        frame->update_buttons();
        EXPECT_EQ(frame->next_button()->IsEnabled(), c.next) << c.current << "/" << c.count;
        EXPECT_EQ(frame->previous_button()->IsEnabled(), c.previous) << c.current << "/" << c.count;
        EXPECT_EQ(frame->move_up_button()->IsEnabled(), c.move_up) << c.current << "/" << c.count;
        EXPECT_EQ(frame->move_down_button()->IsEnabled(), c.move_down) << c.current << "/" << c.count;
    }
    // Starts from the middle of a list, where all four buttons are enabled, so that a button the
    // empty list leaves alone can be told from one it disables.
    A().command_count = 3;
    A().current_command = 2;
    frame->update_buttons();
    A().command_count = 0;
    A().current_command = 0;
    frame->update_buttons();  // opened on a list that then emptied: next and move up stay enabled
    EXPECT_TRUE(frame->next_button()->IsEnabled());
    EXPECT_TRUE(frame->move_up_button()->IsEnabled());
    EXPECT_FALSE(frame->move_down_button()->IsEnabled());
    // The single view keeps a height of 60 even with nothing to show.
    EXPECT_EQ(frame->canvas()->layout().virtual_height, 60);
}

TEST_F(GraphViewTest, ToggleKeepsTheSizeAndCloseStoresIt) {
    command(1, 0, 0);
    A().current_command = 1;
    open_graph(true);
    EXPECT_TRUE(open);
    EXPECT_EQ(frame->GetTitle(), "Comand Graphik View");
    EXPECT_EQ(frame->frame_size(), wxSize(700, 300));
    EXPECT_EQ(frame->view_button()->GetLabel(), "view all");

    // Stands for the user resizing the window; the stored sizes change only at the toggle or the
    // close.
    frame->SetSize(520, 310);
    click(frame->view_button());
    EXPECT_TRUE(view_all);
    EXPECT_EQ(frame->view_button()->GetLabel(), "view single");
    EXPECT_EQ(frame->frame_size(), wxSize(520, 310));
    // The toggle stores the current size under the mode being left, here single, and the all
    // view's 800 by 400 stays as it was. The window itself is not resized.
    EXPECT_EQ((std::vector{place.single_width, place.single_height, place.all_width, place.all_height}),
              (std::vector{520, 310, 800, 400}));

    frame->SetSize(560, 330);
    click(frame->close_button());
    EXPECT_FALSE(open);
    // Closing stores the size under the mode in use, now the all view, and leaves the single size
    // at 520.
    EXPECT_EQ((std::vector{place.all_width, place.all_height, place.single_width}), (std::vector{560, 330, 520}));
    // Lets the closed frame go away before its pointer is replaced by the next one.
    pump();

    open_graph(true);  // reopened in the all view at its stored size
    EXPECT_EQ(frame->view_button()->GetLabel(), "view single");
    EXPECT_EQ(frame->frame_size(), wxSize(560, 330));
    frame->Close();    // the close box
    EXPECT_FALSE(open);
}

TEST_F(GraphViewTest, ClicksAndThePopup) {
    for (int i = 1; i <= 4; ++i) command(i, 0, 0);
    A().current_command = 1;
    A().editor_page = EditorPage::Com;
    open_graph(true);
    // Kept as a copy, so the position stays usable after the clicks below redraw the canvas.
    const GraphHit third = frame->canvas()->layout().hits.at(2);

    A().editor_page = EditorPage::Act;  // another page: a left click does nothing
    press(wxEVT_LEFT_DOWN, third.x + 5, third.y + 5);
    EXPECT_EQ(A().current_command, 1);
    EXPECT_TRUE(refreshes.empty());

    A().editor_page = EditorPage::Com;
    // One pixel left of the box misses; the next press, exactly on its top left corner, hits, so
    // the left and top edges belong to the box.
    press(wxEVT_LEFT_DOWN, third.x - 1, third.y + 5);  // beside the box
    EXPECT_EQ(A().current_command, 1);
    press(wxEVT_LEFT_DOWN, third.x, third.y);
    EXPECT_EQ(A().current_command, 3);
    EXPECT_EQ(refreshes, std::vector<bool>{true});
    // Boxes count from 0, so command 3 is box 2.
    EXPECT_EQ(frame->canvas()->chosen_box(), 2);
    EXPECT_EQ(pixel(visible(), third.x + 3 - frame->canvas()->GetViewStart().x, third.y + 3), kCurrent);

    std::vector<int> ids;
    std::vector<bool> enabled;
    int answer = 2026;
    // Takes the place of the modal popup, which would wait for a user: it notes the entries and
    // their states, then sends the menu event for the id in answer as if that entry had been
    // picked.
    set_graph_menu_presenter([&](wxWindow& canvas, wxMenu& menu) {
        ids.clear();
        enabled.clear();
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            ids.push_back(item->GetId());
            enabled.push_back(item->IsEnabled());
        }
        wxCommandEvent e(wxEVT_MENU, answer);
        canvas.ProcessWindowEvent(e);
    });
    A().editor_page = EditorPage::Key;  // the popup opens on every page
    const GraphHit first = frame->canvas()->layout().hits.at(0);
    press(wxEVT_RIGHT_DOWN, first.x + 5, first.y + 5);
    EXPECT_EQ(A().current_command, 3);  // a right click selects nothing
    EXPECT_EQ(ids, (std::vector{2022, 2023, 2025, 2026, 2027, 2028}));
    EXPECT_EQ(enabled, (std::vector{true, true, true, true, false, false}));
    EXPECT_EQ(calls["delete"], 1);
    // These five answers raise copy, paste, undo and redo by one each, and delete stays at the 1
    // from before, so one of the ids reaches none of the counted operations. The event is sent
    // whether or not its entry is enabled.
    for (int id : {2022, 2023, 2025, 2027, 2028}) {
        answer = id;
        press(wxEVT_RIGHT_DOWN, 0, 0);
    }
    EXPECT_EQ((std::vector{calls["copy"], calls["paste"], calls["undo"], calls["redo"], calls["delete"]}),
              (std::vector{1, 1, 1, 1, 1}));

    // The kind of change is set before the entry is pushed. Only the fifth entry becomes enabled,
    // as nothing has been undone yet that could be redone.
    A().pending_change = PendingChange::Modify;  // one recorded edit: "undo" is offered
    undo->push_undo(EditorPage::Com, 1, 0);
    answer = 2022;
    press(wxEVT_RIGHT_DOWN, 0, 0);
    EXPECT_EQ(enabled, (std::vector{true, true, true, true, true, false}));
}

TEST_F(GraphViewTest, OpenFileOnlyForSystemCommandsWithAFile) {
    const std::filesystem::path folder = spawn::make_own_folder("graph");
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directories(folder / "sub");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before it is looked for.
    std::ofstream(folder / "sub" / "app.ndat") << "x\n";
    std::filesystem::create_directories(folder / "dir.ndat");
    // The working folder belongs to the whole process, so it is put back at the end, before the
    // test folder is removed.
    const wxString old_cwd = wxGetCwd();
    wxSetWorkingDirectory(folder.string());
    const std::string absolute = (folder / "sub" / "app.ndat").string();
    struct Case {
        std::uint32_t code_word;
        std::string file;
        bool offered;
    };
    // Of the system commands, the variants 0, 1, 3 and 5 offer the entry and 2 and 4 do not, even
    // with a file that exists. The file must also be a regular one.
    const Case cases[] = {
        {CommandKind::SYSTEM | 0, absolute, true},
        {CommandKind::SYSTEM | 1, "sub\\app.ndat", true},  // '\' as '/', against the working folder
        {CommandKind::SYSTEM | 3, "sub/app.ndat", true},
        {CommandKind::SYSTEM | 5, absolute, true},
        {CommandKind::SYSTEM | 2, absolute, false},
        {CommandKind::SYSTEM | 4, absolute, false},
        {CommandKind::EXTERNAL, absolute, false},
        {CommandKind::SYSTEM | 0, absolute + ".missing", false},
        {CommandKind::SYSTEM | 0, "dir.ndat", false},  // a folder
        {CommandKind::SYSTEM | 0, "", false},
    };
    command(1, 0, 0);
    A().current_command = 1;
    open_graph(true);
    for (const Case& c : cases) {
        // The record is changed in place without a redraw, since the popup reads the current
        // command when it is built.
        CommandRecord& r = A().commands[1];
        r.code_word = c.code_word;
        set_field_text(r.file, c.file);
        const std::unique_ptr<wxMenu> menu = frame->canvas()->make_popup();
        EXPECT_EQ(menu->FindItem(2030) != nullptr, c.offered) << c.file << " " << std::hex << c.code_word;
        opened.clear();
        // Run even where the menu lacks the entry: the handler has to decide again by itself and
        // open nothing in those cases.
        frame->canvas()->run_popup_entry(2030);
        EXPECT_EQ(opened.size(), c.offered ? 1u : 0u);
        if (c.offered && !opened.empty()) {
            // The relative spellings must arrive resolved: both forms of sub and app.ndat give the
            // same absolute path.
            EXPECT_EQ(opened[0], wxString(absolute));
        }
    }
    // Slot 2 holds a valid system command and file, but the count is 1, so the index alone must
    // rule it out.
    A().current_command = 2;  // past the list: no file
    set_field_text(A().commands[2].file, absolute);
    A().commands[2].code_word = CommandKind::SYSTEM;
    EXPECT_FALSE(frame->canvas()->make_popup()->FindItem(2030));
    wxSetWorkingDirectory(old_cwd);
    std::filesystem::remove_all(folder);
}

TEST_F(GraphViewTest, LongListScrollsTheCurrentBoxIntoView) {
    for (int i = 1; i <= 1500; ++i) command(i, 0, 0);
    A().current_command = 1;
    A().editor_page = EditorPage::Com;
    view_all = true;
    open_graph(true);
    GraphCanvas* c = frame->canvas();
    // The canvas's height as the last redraw saw it (the toolkit may show or hide its scroll bars then).
    const auto height = [c] { return c->GetClientSize().y; };
    A().current_command = 1400;  // far below: 105 above the bottom
    frame->update_buttons();
    ASSERT_GT(height(), 150);
    // The top of box 1400 is at 104970. With a canvas 300 high the view starts at 104970 - 195 =
    // 104775, which leaves the box 105 above the bottom edge.
    const int top_1400 = 75 * 1400 - 30;
    EXPECT_EQ(c->GetViewStart().y, top_1400 - (height() - 105));
    // chosen_box is a position in the hits, while the index stored there is the command number
    // counted from 1.
    EXPECT_EQ(c->layout().hits[static_cast<std::size_t>(c->chosen_box())].index, 1400);

    // The command is already the current one, so the single refresh counted below is what proves
    // that the click found its box at this depth.
    press(wxEVT_LEFT_DOWN, 150, top_1400 + 10);  // the box's own click, deep down the list
    EXPECT_EQ(A().current_command, 1400);
    EXPECT_EQ(refreshes.size(), 1u);

    // With a height of 300, box 1401 at 105045 would be only 30 above the bottom, too little, so
    // the view moves on by one row to 104850.
    click(frame->next_button());  // "com +": 1401 comes into view, 105 above the bottom
    EXPECT_EQ(A().current_command, 1401);
    const int top_1401 = 75 * 1401 - 30;
    EXPECT_EQ(c->GetViewStart().y, top_1401 - (height() - 105));
    const wxImage shown = visible();
    EXPECT_EQ(pixel(shown, 140 + 3, top_1401 - c->GetViewStart().y + 3), kCurrent);
    EXPECT_EQ(pixel(shown, 140 + 3, top_1401 - 75 - c->GetViewStart().y + 3), kOther);

    // Box 1399 starts at 104895, which is 45 below the top of that same 300 high view, so the
    // scroll position must not change.
    A().current_command = 1399;  // in view: no scrolling
    const int before = c->GetViewStart().y;
    frame->update_buttons();
    EXPECT_EQ(c->GetViewStart().y, before);
    A().current_command = 3;  // above the visible top: 65 below it
    frame->update_buttons();
    // Box 3 starts at 195, so the view begins at 130.
    EXPECT_EQ(c->GetViewStart().y, 75 * 3 - 30 - 65);
}

TEST_F(GraphViewTest, TallestCanvasScrollsAndDraws) {
    // Fills the list to its limit; the canvas then reaches positions near 150000, which do not fit
    // in 16 bits, so scrolling and drawing are both checked out there.
    for (int i = 1; i <= kMaxCommands; ++i) command(i, 0, 0);
    A().current_command = 1;
    view_all = true;
    open_graph(true);
    A().current_command = kMaxCommands;
    frame->update_buttons();
    GraphCanvas* c = frame->canvas();
    EXPECT_EQ(c->layout().virtual_height, 150000 - 15);
    EXPECT_EQ(c->GetVirtualSize().y, 150000 - 15);
    const int top = 75 * kMaxCommands - 30;
    // 105 above the bottom would pass the end: the view stops at the end with the box in it.
    const int start = c->GetViewStart().y;
    EXPECT_GT(start, 149000);
    // The bottom edge of the view meets the end of the canvas exactly.
    EXPECT_EQ(start + c->GetClientSize().y, 150000 - 15);
    const wxImage shown = visible();
    EXPECT_EQ(pixel(shown, 143, top - start + 3), kCurrent);
    EXPECT_EQ(pixel(shown, 143, top - 75 - start + 3), kOther);
    EXPECT_EQ(pixel(shown, 143, top - 150 - start + 3), kOther);
}

TEST_F(GraphViewTest, ActionGraphScrollsOnlyInTheAllView) {
    key(1, 0x40, 40, 40);
    for (int i = 1; i <= 60; ++i) action(i, 0x40);
    A().current_action = 50;
    A().editor_page = EditorPage::Act;
    open_graph(false);
    GraphCanvas* c = frame->canvas();
    // The single view has the height of one row, 80, so there is nothing to scroll although action
    // 50 is current.
    EXPECT_EQ(c->GetViewStart().y, 0);
    EXPECT_EQ(c->layout().virtual_height, 80);
    click(frame->view_button());
    const int height = c->GetClientSize().y;
    // The top of the box of action 50: 4000 - 35 + 20 - 9 = 3976. Action rows are 80 apart, and a
    // box brought up from below comes to rest 120 above the bottom; with a height of 300 the view
    // starts at 3796.
    const int b = 80 * 50 - 35 + 20 - 9;
    EXPECT_EQ(c->GetViewStart().y, b - (height - 120));
    EXPECT_EQ(pixel(visible(), 25, height - 120 + 3), kCurrent);
    A().current_action = 49;  // 80 pixels higher: still in view
    frame->update_buttons();
    EXPECT_EQ(c->GetViewStart().y, b - (height - 120));
    A().current_action = 2;   // above: 80 below the top
    frame->update_buttons();
    // The box of action 2 starts at 136, so the view begins at 56.
    EXPECT_EQ(c->GetViewStart().y, 80 * 2 - 35 + 20 - 9 - 80);
    A().current_action = 0;   // no box: the top
    frame->update_buttons();
    EXPECT_EQ(c->GetViewStart().y, 0);
}

}  // namespace
}  // namespace zov::test
