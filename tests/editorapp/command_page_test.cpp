// The command page in the main frame: its buttons and their rule, the follow box with the key fields
// and the marked key on the back buffer, the list commands with their undo steps, the drawing window's
// command popup, the clipboard round trip through the port, and the toggles and geometry of the graph
// and the listing with fake views.
#include "editorapp/list_page_fixture.h"

#include <cstring>

#include "commands/CommandPages.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/FakeTextClipboard.h"

namespace zov::test {
namespace {

struct CommandPageTest
    : ListPageFixture<ComMenue, ComComandPanel, EditorPage::Com, &ComWin::command_page> {
    // n commands "C1".."Cn", none of them on a key of the fixture.
    void commands(int n) {
        AppData& a = A();
        for (int i = 1; i <= n; ++i) {
            CommandRecord r{};
            std::snprintf(r.name, sizeof r.name, "C%d", i);
            r.p1 = static_cast<std::uint32_t>(10 * i);
            r.key_code = 0x0FFFFF00u + static_cast<std::uint32_t>(i);
            a.commands[static_cast<std::size_t>(i)] = r;
        }
        a.command_count = n;
        a.current_command = n ? 1 : 0;
        page->refresh_page(true);
    }

    CommandRecord& command(int i) { return A().commands[static_cast<std::size_t>(i)]; }
    wxColour pixel(int x, int y) const {
        const wxImage img = drawing->back_buffer().ConvertToImage();
        return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
    }
    // The white frame of the selection marks along the key's left side.
    bool key_marked(int k) const {
        const KeyRecord& key = home->documents()->A->keys[static_cast<std::size_t>(k)];
        return pixel(key.x, key.y + key.height / 2 - 3) == *wxWHITE;
    }
};

std::string enabled_buttons(const ComComandPanel& p) {
    std::string s;
    const std::pair<wxButton*, char> all[] = {
        {p.list, 'l'},  {p.graphic, 'g'},   {p.move_up, 'u'}, {p.move_down, 'd'},     {p.remove, 'D'},
        {p.new_command, 'N'}, {p.insert, 'I'}, {p.copy_previous, 'C'}, {p.assign, 'A'}, {p.first, 'F'},
        {p.last, 'L'},  {p.previous, '-'},  {p.next, '+'},    {p.undo, 'U'},          {p.redo, 'R'}};
    for (const auto& [b, c] : all)
        if (b->IsEnabled()) s += c;
    return s;
}

TEST_F(CommandPageTest, LabelsOfTheFifteenButtons) {
    const ComComandPanel& p = *buttons;
    const std::pair<wxButton*, const char*> labels[] = {
        {p.list, "list"}, {p.graphic, "graphic"}, {p.move_up, "move index up"}, {p.move_down, "move index down"},
        {p.remove, "delete"}, {p.new_command, "new comand"}, {p.insert, "insert comand"},
        {p.copy_previous, "copy previous"}, {p.assign, "assign to key"}, {p.first, "first"}, {p.last, "last"},
        {p.previous, "com -"}, {p.next, "com +"}, {p.undo, "undo"}, {p.redo, "redo"},
        {page->key_plus_button(), "+"}, {page->key_minus_button(), "-"}};
    for (const auto& [b, label] : labels) EXPECT_EQ(b->GetLabel(), label);
    EXPECT_EQ(page->check_box()->GetName(), "check");
    EXPECT_EQ(page->check_box()->GetLabel(), "");
}

TEST_F(CommandPageTest, ButtonsFollowTheListAndEveryEditIsOneStep) {
    A().command_count = 0;
    A().current_command = 0;
    show_page();
    EXPECT_EQ(enabled_buttons(*buttons), "lgN");

    click(buttons->new_command);
    EXPECT_EQ(A().command_count, 1);
    EXPECT_EQ(A().current_command, 1);
    EXPECT_STREQ(command(1).name, "COM_new");
    EXPECT_EQ(enabled_buttons(*buttons), "lgDNCAU");
    EXPECT_EQ(undo_steps(), 1);
    click(buttons->new_command);
    click(buttons->new_command);
    click(buttons->first);
    click(buttons->next);
    EXPECT_EQ(A().current_command, 2);
    EXPECT_EQ(enabled_buttons(*buttons), "lgudDNICAFL-+U");
    EXPECT_EQ(undo_steps(), 3);  // navigation records nothing

    click(buttons->insert);
    EXPECT_EQ(A().command_count, 4);
    EXPECT_EQ(A().current_command, 3);
    EXPECT_STREQ(command(3).name, "");
    click(buttons->move_down);
    EXPECT_EQ(A().current_command, 2);
    EXPECT_STREQ(command(2).name, "");
    click(buttons->undo);
    EXPECT_EQ(A().current_command, 3);
    EXPECT_STREQ(command(3).name, "");
    EXPECT_NE(enabled_buttons(*buttons).find('R'), std::string::npos);
    click(buttons->redo);
    EXPECT_EQ(A().current_command, 2);

    click(buttons->last);
    click(buttons->remove);
    EXPECT_EQ(A().command_count, 3);
    EXPECT_EQ(A().current_command, 3);
    EXPECT_EQ(undo_steps(), 6);
}

TEST_F(CommandPageTest, FollowBoxKeyFieldsAndTheMarkedKey) {
    AppData& a = A();
    ASSERT_GE(a.key_count, 2);
    commands(7);
    command(3).key_code = a.keys[2].key_code;
    command(7).key_code = a.keys[2].key_code;
    show_page();
    page->check_box()->SetValue(true);

    // A click in the drawing makes the key current, then the page picks its first command.
    a.current_key = 2;
    page->select_command_of_key();
    EXPECT_EQ(a.current_command, 3);
    EXPECT_EQ(page->key_index_field()->GetValue(), "2");
    EXPECT_EQ(page->key_code_field()->GetValue(), wxString::Format("%06x", a.keys[2].key_code));
    EXPECT_EQ(page->key_name_field()->GetValue().Trim(), "Stop");  // the name column keeps its blanks
    EXPECT_TRUE(key_marked(2));
    EXPECT_FALSE(key_marked(1));

    // Key 1 has no command: one past the list.
    a.current_key = 1;
    page->select_command_of_key();
    EXPECT_EQ(a.current_command, 8);
    EXPECT_EQ(enabled_buttons(*buttons), "lgNF-");
    EXPECT_TRUE(key_marked(1));
    click(buttons->previous);
    EXPECT_EQ(a.current_command, 7);
    EXPECT_TRUE(key_marked(2));  // the command's key became current again

    // Unticked: the current command stays.
    page->check_box()->SetValue(false);
    a.current_key = 1;
    page->select_command_of_key();
    EXPECT_EQ(a.current_command, 7);

    // "assign to key" with a key chosen by "+" and "-", which leave the command alone.
    a.current_command = 5;
    page->refresh_page(false);
    a.current_key = 1;
    page->refresh_page(false);
    const int steps = undo_steps();
    click(buttons->assign);
    EXPECT_EQ(command(5).key_code, a.keys[1].key_code);
    EXPECT_EQ(undo_steps(), steps + 1);
    EXPECT_TRUE(key_marked(1));
    click(page->key_plus_button());
    EXPECT_EQ(a.current_key, 2);
    EXPECT_EQ(a.current_command, 5);
    EXPECT_TRUE(key_marked(2));
    a.current_key = a.key_count;
    click(page->key_plus_button());
    EXPECT_EQ(a.current_key, a.key_count);
    a.current_key = 2;
    click(page->key_minus_button());
    click(page->key_minus_button());
    EXPECT_EQ(a.current_key, 1);
}

TEST_F(CommandPageTest, TheDrawingWindowsPopupReachesThePage) {
    FakeTextClipboard clipboard;
    page->set_text_clipboard(&clipboard);
    commands(4);
    A().current_command = 2;
    show_page();
    frame->run_page_operation(EditorPage::Com, PageOperation::Copy);
    ASSERT_TRUE(clipboard.content.has_value());
    EXPECT_TRUE(clipboard.content->StartsWith("c:C2"));
    frame->run_page_operation(EditorPage::Com, PageOperation::Paste);
    EXPECT_EQ(A().command_count, 5);
    EXPECT_EQ(A().current_command, 3);
    EXPECT_STREQ(command(3).name, "C2");
    frame->run_page_operation(EditorPage::Com, PageOperation::Delete);
    EXPECT_EQ(A().command_count, 4);
    frame->run_page_operation(EditorPage::Com, PageOperation::Undo);
    EXPECT_EQ(A().command_count, 5);
    EXPECT_STREQ(command(3).name, "C2");

    // Text that is not a "c:" line, or a clipboard that does not open: nothing.
    clipboard.content = wxString("k:KEY 000001");
    frame->run_page_operation(EditorPage::Com, PageOperation::Paste);
    EXPECT_EQ(A().command_count, 5);
    clipboard.refuses_open = true;
    frame->run_page_operation(EditorPage::Com, PageOperation::Paste);
    EXPECT_EQ(A().command_count, 5);

    // "delete" with no command (the graph's menu offers it always) records nothing.
    A().command_count = 0;
    A().current_command = 0;
    page->refresh_page(true);
    const int steps = undo_steps();
    frame->run_page_operation(EditorPage::Com, PageOperation::Delete);
    EXPECT_EQ(undo_steps(), steps);
    page->set_text_clipboard(nullptr);
}

struct FakeView final : FakeFrame<CommandViewWindow> {
    using FakeFrame::FakeFrame;
    void update() override { ++updates; }
};

TEST_F(CommandPageTest, GraphToggleKeepsItsGeometryAndMode) {
    FakeView* graph = nullptr;
    bool gone = false;
    wxString title;
    fake_graphs(graph, gone, title);
    commands(3);
    ASSERT_NO_FATAL_FAILURE(check_graph_toggle(graph, gone, title, "Comand Graphik View"));

    // A graph that closed itself (its flag cleared) is made anew by the next press.
    click(buttons->graphic);
    FakeView* first = graph;
    page->graph_open_flag() = false;
    click(buttons->graphic);
    EXPECT_NE(graph, first);
    EXPECT_TRUE(page->graph_open());
    delete first;
}

TEST_F(CommandPageTest, ListingOpensOnceFilledAndClosesByTheButton) {
    FakeView* listing = nullptr;
    bool gone = false;
    wxString title;
    int made = 0;
    page->set_listing_maker([&](ComMenue&, const wxString& t, bool& open) {
        open = true;
        title = t;
        gone = false;
        ++made;
        return listing = new FakeView(&gone);
    });
    page->graph_geometry() = GraphPlace{15, 25, 420, 310, 100, 90};
    commands(2);
    show_page();

    click(buttons->list);
    ASSERT_TRUE(page->list_open());
    EXPECT_EQ(title, "Comand Listing View");
    EXPECT_EQ(listing->at, wxPoint(15, 25));
    EXPECT_EQ(listing->size, wxSize(420, 310));  // the all-view size
    EXPECT_EQ(listing->updates, 1);
    click(buttons->next);
    EXPECT_EQ(listing->updates, 1);  // the listing shows the list as it was when opened
    click(buttons->list);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(page->list_open());

    // Closed by its own button: the flag is cleared and the next press opens a fresh one.
    click(buttons->list);
    FakeView* own = listing;
    page->list_open_flag() = false;
    click(buttons->list);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(listing->updates, 1);
    delete own;
}

}  // namespace
}  // namespace zov::test
