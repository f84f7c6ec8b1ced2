// The graph windows as the editor's pages open them: the action page's "graphic" opens its graph, whose
// buttons, clicks and popup run the page's own operations and whose drawing follows every refresh.
#include "editorapp/editor_fixture.h"

#include <algorithm>
#include <cstdio>

#include "commands/ActMenue.h"
#include "commands/CommandPages.h"
#include "commands/GraphViews.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/FakeTextClipboard.h"

namespace zov::test {
namespace {

// Drives the action page and its graph inside the test process. Events go straight to the widgets'
// handlers, so their effects can be checked on the next line; the event loop is needed only for
// deferred work such as deleting a closed window.
struct ActionGraphTest : EditorAppFixture {
    ActMenue* page = nullptr;
    // The page is given the address of this member, so the page has to let go of it before the
    // fixture ends.
    FakeTextClipboard clipboard;

    void SetUp() override {
        EditorAppFixture::SetUp();
        make_drawing();
        ASSERT_TRUE(files().load_file(wxString::FromUTF8((fixtures() / "editorapp/fixtures/keys.ndat").string())));
        // actions() takes the code of keys[1], so the file must supply at least one key.
        ASSERT_GE(A().key_count, 1);
        page = frame->action_page();
        page->set_text_clipboard(&clipboard);
        frame->Show();
        frame->notebook()->SetSelection(static_cast<int>(EditorPage::Act));
    }
    void TearDown() override {
        // The presenter is set through a free function, outlives the test body and may hold
        // references to its locals; it is cleared before teardown goes on.
        set_graph_menu_presenter({});
        page->set_text_clipboard(nullptr);
        EditorAppFixture::TearDown();
    }

    // n actions on key 1, action 3 on a key that does not exist.
    void actions(int n) {
        // Fills slots 1 to n directly in the application data; slot 0 is left alone. The page
        // learns of it only through the refresh at the end. The missing key needs n of at least 3.
        AppData& a = A();
        for (int i = 1; i <= n; ++i) {
            ActionRecord r{};
            std::snprintf(r.name, sizeof r.name, "A%d", i);
            r.action1 = 1;
            r.key_code = i == 3 ? 0x0FFFFF03u : a.keys[1].key_code;
            a.actions[static_cast<std::size_t>(i)] = r;
        }
        a.action_count = n;
        a.current_action = 1;
        page->refresh_page(false);
    }
    // Runs the button's handler before returning, without mouse or X input. The event object is
    // set because the handler may sit on a parent window and need to know the source.
    static void click(wxButton* b) {
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
    }
    // Searches the page's children afresh on each call. A closed top-level window stays in that
    // list until its deferred deletion, so windows already marked for deletion are passed over.
    GrActWin* graph() {
        for (wxWindow* w : page->GetChildren())
            if (auto* g = dynamic_cast<GrActWin*>(w); g && !g->IsBeingDeleted()) return g;
        return nullptr;
    }
    // Takes x and y in drawing coordinates, the ones the layout uses.
    void press(wxEventType type, int x, int y) {
        GraphCanvas* c = graph()->canvas();
        wxMouseEvent e(type);
        // Mouse events carry window coordinates: with the canvas scrolled down by 40, a box at y
        // 205 has to be pressed at 165.
        e.SetPosition(c->CalcScrolledPosition(wxPoint(x, y)));
        e.SetEventObject(c);
        c->ProcessWindowEvent(e);
    }
    // Gives null when the present view has no box for the index, which tests use to prove absence.
    // The pointer leads into the canvas's layout, so look the box up again, or copy it, once a
    // refresh may have rebuilt that.
    const GraphHit* box_of(std::int32_t index) {
        for (const GraphHit& h : graph()->canvas()->layout().hits)
            if (h.index == index) return &h;
        return nullptr;
    }
    // Matches a rectangle by its exact top left corner, not by a point within it; the first match
    // counts. With no match the result is empty and equals no colour.
    std::optional<GraphColour> fill_at(std::int32_t x, std::int32_t y) {
        for (const GraphItem& item : graph()->canvas()->layout().items)
            if (const auto* r = std::get_if<GraphRect>(&item); r && r->x == x && r->y == y) return r->fill;
        return std::nullopt;
    }
};

TEST_F(ActionGraphTest, GraphicOpensTheGraphThatFollowsThePage) {
    actions(6);
    // Set before the graph opens, because opening reads it: the last two numbers, 600 and 260,
    // become the size of the single view.
    page->graph_geometry() = GraphPlace{20, 30, 700, 500, 600, 260};
    click(page->command_panel()->graphic);
    ASSERT_TRUE(page->graph_open());
    GrActWin* g = graph();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->GetTitle(), "Action Graphik View");
    EXPECT_EQ(g->GetSize(), wxSize(600, 260));
    EXPECT_EQ(g->view_button()->GetLabel(), "view all");
    ASSERT_TRUE(box_of(1));

    click(g->next_button());  // the page's "act +"
    EXPECT_EQ(A().current_action, 2);
    EXPECT_EQ(page->command_panel()->previous->IsEnabled(), g->previous_button()->IsEnabled());
    ASSERT_TRUE(box_of(2));   // the single view follows the page
    EXPECT_EQ(g->canvas()->layout().hits.size(), 1u);

    // A2 stands in slot 2 and is current; the swap puts it in slot 3 and the selection moves along
    // with it.
    click(g->move_up_button());  // the page's swap with the next action
    EXPECT_EQ(A().current_action, 3);
    EXPECT_STREQ(A().actions[3].name, "A2");

    A().current_action = 0;  // index 0 keeps "act +" and "move up" as they were
    // The index was written straight into the data, so the page's panel and the graph must each be
    // told to recompute their buttons.
    page->command_panel()->update_buttons(false);
    g->update_buttons();
    EXPECT_TRUE(g->next_button()->IsEnabled());
    EXPECT_TRUE(g->move_up_button()->IsEnabled());
    EXPECT_FALSE(g->previous_button()->IsEnabled());
    EXPECT_FALSE(g->move_down_button()->IsEnabled());

    g->SetSize(640, 280);
    g->Close();  // the close box stores the size in the page
    EXPECT_FALSE(page->graph_open());
    EXPECT_EQ(page->graph_place().single_width, 640);
    // The page already counts the graph as closed; pumping lets the deferred deletion of the
    // window take place.
    pump();
    EXPECT_FALSE(graph());
}

TEST_F(ActionGraphTest, ClicksSelectInEitherViewAfterTheOther) {
    actions(6);
    click(page->command_panel()->graphic);
    GrActWin* g = graph();
    ASSERT_TRUE(g);
    click(g->view_button());  // all view: every action's box
    ASSERT_EQ(g->canvas()->layout().hits.size(), 6u);

    // Action 3's key is missing: its red box stays in its row and its own box selects it.
    const std::int32_t t3 = 80 * 3 - 35;
    // t3 is 205, so the red box starts at y 225 and the action's own box at 216. The press at (30,
    // 225) therefore lands 9 below the top of the own box.
    EXPECT_EQ(fill_at(350, t3 + 20), kGraphRed);
    ASSERT_TRUE(box_of(3));
    EXPECT_EQ(box_of(3)->y, t3 + 20 - 9);
    press(wxEVT_LEFT_DOWN, 30, t3 + 20);
    EXPECT_EQ(A().current_action, 3);

    press(wxEVT_LEFT_DOWN, 30, box_of(5)->y);
    EXPECT_EQ(A().current_action, 5);
    EXPECT_EQ(fill_at(20, box_of(5)->y), kCurrentBoxFill);

    click(g->view_button());  // single view of action 5, drawn where action 1's row was
    ASSERT_TRUE(box_of(5));
    EXPECT_FALSE(box_of(1));
    // Copied by value, since the two refreshes below may rebuild the layout that box_of points
    // into.
    const GraphHit five = *box_of(5);
    A().current_action = 6;
    page->refresh_page(false);
    A().current_action = 5;
    page->refresh_page(false);
    // Had the canvas kept the boxes of the all view, this press would select action 1 and the next
    // check would fail.
    press(wxEVT_LEFT_DOWN, five.x + 5, five.y + 15);  // action 1 of the all view lay here too
    EXPECT_EQ(A().current_action, 5);

    frame->notebook()->SetSelection(static_cast<int>(EditorPage::Key));  // another page: nothing
    A().current_action = 2;
    page->refresh_page(false);
    press(wxEVT_LEFT_DOWN, box_of(2)->x + 5, box_of(2)->y + 5);
    click(g->view_button());
    // Action 2 is current already, so the press on its own box could not show a change. This one,
    // on action 4 in the all view, would.
    press(wxEVT_LEFT_DOWN, 30, box_of(4)->y);
    EXPECT_EQ(A().current_action, 2);
}

TEST_F(ActionGraphTest, CopyAndPasteFromThePopup) {
    actions(4);
    A().current_action = 2;
    page->refresh_page(false);
    click(page->command_panel()->graphic);
    GrActWin* g = graph();
    ASSERT_TRUE(g);
    click(g->view_button());
    // Menu ids, used up one per right click: 2023 copies, 2025 pastes. Each right press needs an
    // answer waiting, because front() on an empty vector is undefined.
    std::vector<int> answers = {2023, 2025};
    std::vector<bool> undo_enabled;
    // Stands in for the real popup: it receives the finished menu and answers by sending the
    // chosen id to the canvas.
    set_graph_menu_presenter([&](wxWindow& canvas, wxMenu& menu) {
        // Recorded before the answer is carried out, so the entry for the paste still shows undo
        // disabled; only the following popup can show it enabled.
        undo_enabled.push_back(menu.IsEnabled(2027));
        EXPECT_FALSE(menu.FindItem(2030));  // the action graph has no "open file"
        wxCommandEvent e(wxEVT_MENU, answers.front());
        answers.erase(answers.begin());
        canvas.ProcessWindowEvent(e);
    });
    press(wxEVT_RIGHT_DOWN, 30, box_of(4)->y);  // on another box: the selection stays
    EXPECT_EQ(A().current_action, 2);
    EXPECT_TRUE(clipboard.content.has_value());
    // The copy of action 2 goes in behind the current action: four become five, and slot 3 now
    // holds a second "A2" and is current.
    press(wxEVT_RIGHT_DOWN, 5, 5);
    EXPECT_EQ(A().action_count, 5);
    EXPECT_EQ(A().current_action, 3);
    EXPECT_STREQ(A().actions[3].name, "A2");
    EXPECT_EQ(g->canvas()->layout().hits.size(), 5u);
    ASSERT_TRUE(box_of(3));
    EXPECT_EQ(fill_at(20, box_of(3)->y), kCurrentBoxFill);
    EXPECT_EQ(fill_at(20, box_of(2)->y), kBoxFill);
    EXPECT_EQ(undo_enabled, (std::vector{false, false}));

    answers = {2027};  // the paste is undone through the page
    press(wxEVT_RIGHT_DOWN, 5, 5);
    EXPECT_EQ(undo_enabled.back(), true);
    EXPECT_EQ(A().action_count, 4);
    EXPECT_EQ(g->canvas()->layout().hits.size(), 4u);
}


struct CommandGraphTest : EditorAppFixture {
    ComMenue* page = nullptr;

    void SetUp() override {
        EditorAppFixture::SetUp();
        make_drawing();
        ASSERT_TRUE(files().load_file(wxString::FromUTF8((fixtures() / "editorapp/fixtures/keys.ndat").string())));
        // The test below needs two keys with different identities.
        ASSERT_GE(A().key_count, 2);
        page = frame->command_page();
        frame->Show();
        frame->notebook()->SetSelection(static_cast<int>(EditorPage::Com));
    }
    void TearDown() override {
        set_graph_menu_presenter({});
        EditorAppFixture::TearDown();
    }
    // Overwrites slot i completely. The count is only ever raised, so slots may be filled in any
    // order, and the caller refreshes the page afterwards.
    CommandRecord& command(int i, std::uint32_t key_code, std::uint32_t code_word) {
        CommandRecord& r = A().commands[static_cast<std::size_t>(i)];
        r = CommandRecord{};
        std::snprintf(r.name, sizeof r.name, "C%d", i);
        r.key_code = key_code;
        r.code_word = code_word;
        A().command_count = std::max(A().command_count, i);
        return r;
    }
    static void click(wxButton* b) {
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
    }
    GrComWin* graph() {
        for (wxWindow* w : page->GetChildren())
            if (auto* g = dynamic_cast<GrComWin*>(w); g && !g->IsBeingDeleted()) return g;
        return nullptr;
    }
    const GraphHit* box_of(std::int32_t index) {
        for (const GraphHit& h : graph()->canvas()->layout().hits)
            if (h.index == index) return &h;
        return nullptr;
    }
    void press(wxEventType type, int x, int y) {
        GraphCanvas* c = graph()->canvas();
        wxMouseEvent e(type);
        e.SetPosition(c->CalcScrolledPosition(wxPoint(x, y)));
        e.SetEventObject(c);
        c->ProcessWindowEvent(e);
    }
};

TEST_F(CommandGraphTest, GraphicOpensTheGraphAndAClickSelectsACommandWithItsKey) {
    const std::uint32_t key1 = A().keys[1].key_code & KeyCode::kIdentityMask;
    const std::uint32_t key2 = A().keys[2].key_code & KeyCode::kIdentityMask;
    // With equal identities the single view of key 1 would show command 2 as well, and the check
    // for its absence would mean nothing.
    ASSERT_NE(key1, key2);
    command(1, key1, CommandTrigger::ON_PRESS);
    command(2, key2, CommandTrigger::ON_RELEASE);
    // Key code 0 ties this command to neither of the two keys.
    command(3, 0, 0);
    A().current_command = 1;
    page->refresh_page(true);
    page->graph_geometry() = GraphPlace{20, 30, 700, 500, 600, 260};

    click(page->command_panel()->graphic);
    ASSERT_TRUE(page->graph_open());
    GrComWin* g = graph();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->GetTitle(), "Comand Graphik View");
    EXPECT_EQ(g->GetSize(), wxSize(600, 260));
    ASSERT_TRUE(box_of(1));
    EXPECT_FALSE(box_of(2));  // the single view: key 1's commands

    click(g->view_button());
    ASSERT_TRUE(box_of(2));
    press(wxEVT_LEFT_DOWN, box_of(2)->x + 5, box_of(2)->y + 5);
    EXPECT_EQ(A().current_command, 2);
    EXPECT_EQ(A().current_key, A().find_key_by_code(key2));  // the page followed the command's key
    ASSERT_TRUE(box_of(2));

    click(g->next_button());  // the page's "com +"
    EXPECT_EQ(A().current_command, 3);
    EXPECT_FALSE(g->next_button()->IsEnabled());

    // "open file" for a system command whose file exists, and the page loads it.
    CommandRecord& chain = A().commands[3];
    chain.code_word = CommandKind::SYSTEM | 0;
    const std::string file = (fixtures() / "editorapp/fixtures/alarm.ndat").string();
    // A path longer than the field would be cut off here, and the file would then not be found.
    std::snprintf(chain.file, sizeof chain.file, "%s", file.c_str());
    bool offered = false;
    set_graph_menu_presenter([&](wxWindow& canvas, wxMenu& menu) {
        offered = menu.FindItem(2030) != nullptr;
        // Sent whether or not the menu has the item, so `offered` is checked on its own.
        wxCommandEvent e(wxEVT_MENU, 2030);
        canvas.ProcessWindowEvent(e);
    });
    press(wxEVT_RIGHT_DOWN, 5, 5);
    EXPECT_TRUE(offered);
    EXPECT_EQ(A().key_count, 1);  // alarm.ndat has one key
    EXPECT_EQ(std::string(A().keys[1].name).substr(0, 5), "Alarm");  // the file pads names with blanks

    // The load replaced the data beneath the open graph, so the window is looked up again to show
    // that it is still there.
    g = graph();
    ASSERT_TRUE(g);
    g->SetSize(640, 300);
    click(g->close_button());
    EXPECT_FALSE(page->graph_open());
    EXPECT_EQ(graph_rect_of(page->graph_place()).width, 640);  // what the editor stores at quit
}

}  // namespace
}  // namespace zov::test
