// The command page's "list" in the editor built in the test process: the listing it opens is the real
// listing window at the page's graph place and all-view size; an empty list gives an empty text; each
// line is what copying its command to the clipboard gives; the listing is a snapshot that "list" twice
// renews; a listing closed by its own button or its close box is made anew by the next "list".
#include "editorapp/editor_fixture.h"

#include <vector>

#include <wx/tokenzr.h>
#include <wx/weakref.h>

#include "commands/CommandPages.h"
#include "commands/ListComWin.h"
#include "document/Text.h"
#include "editor/harness/DialogDriver.h"
#include "editor/harness/FakeTextClipboard.h"
#include "editor/harness/ModalAnswerer.h"

namespace zov::test {
namespace {

struct CommandListingViewTest : EditorAppFixture {
    void SetUp() override {
        EditorAppFixture::SetUp();
        page = frame->command_page();
        page->set_text_clipboard(&clipboard);
        frame->Show();
    }
    void TearDown() override {
        answerer().check_all_answered();
        EditorAppFixture::TearDown();
    }

    // Commands whose lines differ in every field the line carries, a name with ISO 8859-1 letters among them.
    void commands(int n) {
        AppData& a = A();
        for (int i = 1; i <= n; ++i) {
            CommandRecord r{};
            set_name(r.name, i == 2 ? std::string("Gr\xfc\xdf" "e") : "C" + std::to_string(i));
            r.code_word = 0x02100000u | static_cast<std::uint32_t>(i);
            r.key_code = 0x1230u + static_cast<std::uint32_t>(i);
            r.p1 = static_cast<std::uint32_t>(10 * i);
            set_field_text(r.text, "setbit (" + std::to_string(i) + ",3)");
            a.commands[static_cast<std::size_t>(i)] = r;
        }
        a.command_count = n;
        a.current_command = n ? 1 : 0;
        page->refresh_page(false);
    }
    void click(wxButton* b) {
        ASSERT_TRUE(b->IsEnabled()) << b->GetLabel();
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
    }
    void press_list() { click(page->command_panel()->list); }
    // The page's listing windows not yet on their way out (a frame's destruction waits for idle time).
    std::vector<ListComWin*> listings() const {
        std::vector<ListComWin*> found;
        for (wxWindow* w : page->GetChildren())
            if (auto* l = dynamic_cast<ListComWin*>(w); l && !wxTheApp->IsScheduledForDestruction(l))
                found.push_back(l);
        return found;
    }
    ListComWin* the_listing() {
        const std::vector<ListComWin*> open = listings();
        EXPECT_EQ(open.size(), 1u);
        return open.size() == 1 ? open.front() : nullptr;
    }
    std::vector<wxString> lines_of(ListComWin* w) const {
        std::vector<wxString> lines;
        wxStringTokenizer t(w->text()->GetValue(), "\n", wxTOKEN_RET_EMPTY_ALL);
        while (t.HasMoreTokens()) lines.push_back(t.GetNextToken());
        return lines;
    }

    ComMenue* page = nullptr;
    FakeTextClipboard clipboard;
};

TEST_F(CommandListingViewTest, ListOpensTheListingAtTheGraphPlaceAndAnEmptyListGivesAnEmptyText) {
    page->graph_geometry() = GraphPlace{40, 50, 600, 300, 120, 90};
    press_list();
    ASSERT_TRUE(page->list_open());
    ListComWin* w = the_listing();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GetTitle(), "Comand Listing View");
    EXPECT_TRUE(pump_until([&] { return w->IsShownOnScreen(); }));
    EXPECT_EQ(w->GetPosition(), wxPoint(40, 50));
    EXPECT_EQ(w->GetSize(), wxSize(600, 300)) << "the all-view size";
    EXPECT_EQ(w->text()->GetValue(), "");
    press_list();
    EXPECT_FALSE(page->list_open());
    EXPECT_TRUE(listings().empty());
}

TEST_F(CommandListingViewTest, EachLineIsTheClipboardCopyOfItsCommand) {
    commands(3);
    press_list();
    ListComWin* w = the_listing();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->text()->GetValue().EndsWith("\n"));
    const std::vector<wxString> lines = lines_of(w);
    ASSERT_EQ(lines.size(), 4u) << "three lines, each ending with a line feed";
    EXPECT_EQ(lines[3], "");
    for (int i = 1; i <= 3; ++i) {
        A().current_command = i;
        wxCommandEvent copy;
        page->on_copy(copy);
        ASSERT_TRUE(clipboard.content.has_value());
        EXPECT_TRUE(lines[static_cast<std::size_t>(i - 1)].StartsWith("c:"));
        EXPECT_EQ(lines[static_cast<std::size_t>(i - 1)], *clipboard.content) << "command " << i;
    }
    EXPECT_TRUE(lines[1].Contains(wxString::FromUTF8("Gr\xc3\xbc\xc3\x9f" "e"))) << "shown as ISO 8859-1";
}

TEST_F(CommandListingViewTest, AnEditAfterOpeningLeavesTheListingAndListTwiceShowsTheNewState) {
    commands(2);
    press_list();
    ListComWin* first = the_listing();
    ASSERT_TRUE(first);
    const wxString opened = first->text()->GetValue();
    click(page->command_panel()->new_command);
    ASSERT_EQ(A().command_count, 3);
    pump();
    EXPECT_EQ(first->text()->GetValue(), opened) << "a snapshot";

    wxWeakRef<ListComWin> gone(first);
    press_list();
    press_list();
    EXPECT_TRUE(pump_until([&] { return !gone; }));
    ListComWin* second = the_listing();
    ASSERT_TRUE(second);
    EXPECT_EQ(lines_of(second).size(), 4u);
    EXPECT_TRUE(second->text()->GetValue().StartsWith(opened)) << "the first two lines as before";
    EXPECT_TRUE(lines_of(second)[2].StartsWith("c:COM_new"));
}

TEST_F(CommandListingViewTest, AListingClosedByItselfIsMadeAnewByTheNextList) {
    commands(1);
    for (const bool by_button : {true, false}) {
        press_list();
        wxWeakRef<ListComWin> w(the_listing());
        ASSERT_TRUE(w);
        ASSERT_TRUE(page->list_open());
        if (by_button) click(w->close_button());
        else w->Close();
        EXPECT_FALSE(page->list_open()) << (by_button ? "close view" : "close box");
        EXPECT_TRUE(pump_until([&] { return !w; }));

        // A command added in between shows in the fresh listing.
        click(page->command_panel()->new_command);
        press_list();
        EXPECT_TRUE(page->list_open());
        ListComWin* fresh = the_listing();
        ASSERT_TRUE(fresh);
        EXPECT_EQ(static_cast<int>(lines_of(fresh).size()), A().command_count + 1);
        press_list();
        EXPECT_FALSE(page->list_open());
    }
}

}  // namespace
}  // namespace zov::test
