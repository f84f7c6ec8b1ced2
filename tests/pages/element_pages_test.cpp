// The window, key and object pages inside the editor's main frame: the list buttons as the user sees
// them enabled, the buttons' handlers reached by their button events, what they draw in the drawing
// window's back buffer, the popup's copy and paste through a clipboard, the reference commands and undo.
#include "editorapp/editor_fixture.h"

#include <wx/button.h>

#include "editor/harness/FakeTextClipboard.h"
#include "pages/ElementPages.h"
#include "ZovClasses/zovWidgets.h"

namespace zov::test {
namespace {

constexpr std::uint32_t kRed = 0x0000FF;    // colour words: red in the low byte
constexpr std::uint32_t kBlue = 0xFF0000;

struct ElementPagesTest : EditorAppFixture {
    void SetUp() override {
        EditorAppFixture::SetUp();
        settings().new_key = {40, 30, 0x2, kRed, 0, 0x2, kBlue, 0};  // filled red keys
        settings().new_object = {60, 50, kBlue, 0, 0x2};
        make_drawing();
        frame->Show();
        drawing->Show();
        frame->key_page()->set_clipboard(&clipboard);
        frame->window_page()->set_clipboard(&clipboard);
        frame->object_page()->set_clipboard(&clipboard);
    }
    void select(EditorPage page) { frame->notebook()->SetSelection(static_cast<int>(page)); }
    // A click on a list button as the toolkit delivers it.
    void press(ElementComandPanel& panel, ListButton b) {
        zovButton* button = panel.button(b);
        ASSERT_TRUE(button->IsEnabled()) << static_cast<int>(b);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
    KeyComandPanel& keys() { return *frame->key_page()->list_panel(); }
    wxColour pixel(int x, int y) {
        const wxImage image = drawing->back_buffer().ConvertToImage();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    std::string buffer_bytes() {
        const wxImage image = drawing->back_buffer().ConvertToImage();
        return std::string(reinterpret_cast<const char*>(image.GetData()),
                           static_cast<std::size_t>(image.GetWidth() * image.GetHeight() * 3));
    }
    std::vector<bool> enabled(ElementComandPanel& panel) {
        std::vector<bool> v;
        for (int i = 0; i < kListButtonCount; ++i) v.push_back(panel.button(static_cast<ListButton>(i))->IsEnabled());
        return v;
    }
    ElementComandPanel& list_panel(EditorPage page) {
        if (page == EditorPage::Win) return *frame->window_page()->list_panel();
        if (page == EditorPage::Key) return keys();
        return *frame->object_page()->list_panel();
    }
    // The list of the page's kind, elements 1 to count, as bytes.
    std::string list_bytes(EditorPage page) {
        auto bytes = [](const auto& rows, std::int32_t count) {
            return std::string(reinterpret_cast<const char*>(&rows[1]), sizeof rows[1] * static_cast<std::size_t>(count));
        };
        if (page == EditorPage::Win) return bytes(A().windows, A().window_count);
        if (page == EditorPage::Key) return bytes(A().keys, A().key_count);
        return bytes(A().objects, A().object_count);
    }
    FakeTextClipboard clipboard;
};

// The buttons in the panel's order, written out as the user should see them: 1 enabled, 0 not.
//                                   "move index down", "move index up", "refresh", "delete", new,
//                                   "copy previous", insert, "togle selection", "first", "last", minus,
//                                   plus, "undo", "redo"
std::vector<bool> expected(const char (&ones)[kListButtonCount + 1]) {
    std::vector<bool> v;
    for (int i = 0; i < kListButtonCount; ++i) v.push_back(ones[i] == '1');
    return v;
}

TEST_F(ElementPagesTest, EmptyDocumentOffersOnlyNewAndRefresh) {
    for (EditorPage page : {EditorPage::Win, EditorPage::Key, EditorPage::Obj}) {
        select(page);
        ElementComandPanel* panel = page == EditorPage::Win   ? static_cast<ElementComandPanel*>(frame->window_page()->list_panel())
                                    : page == EditorPage::Key ? static_cast<ElementComandPanel*>(frame->key_page()->list_panel())
                                                              : static_cast<ElementComandPanel*>(frame->object_page()->list_panel());
        std::vector<bool> want(kListButtonCount, false);
        want[static_cast<int>(ListButton::New)] = want[static_cast<int>(ListButton::Refresh)] = true;
        EXPECT_EQ(enabled(*panel), want) << static_cast<int>(page);
    }
    EXPECT_EQ(keys().button(ListButton::New)->GetLabel(), "new key");
    EXPECT_EQ(frame->object_page()->list_panel()->button(ListButton::Insert)->GetLabel(), "insert Object");
    EXPECT_EQ(frame->window_page()->list_panel()->button(ListButton::Previous)->GetLabel(), "win -");
}

TEST_F(ElementPagesTest, NewKeyIsDrawnCentredAndUndoTakesItAway) {
    select(EditorPage::Key);
    const wxColour empty = pixel(320, 240);
    press(keys(), ListButton::New);
    ASSERT_EQ(A().key_count, 1);
    EXPECT_EQ(A().keys[1].x, 310);
    EXPECT_EQ(A().keys[1].y, 230);
    EXPECT_EQ(A().keys[1].key_code, 1u);
    // The key's middle in red, its outside as it was.
    EXPECT_EQ(pixel(330, 245), wxColour(255, 0, 0));
    EXPECT_EQ(pixel(300, 220), empty);
    EXPECT_EQ(enabled(keys()), expected("00111101000010"));  // key 1 of 1, one undo step

    press(keys(), ListButton::Undo);  // chosen on purpose: undo of "new" removes the only key too
    EXPECT_EQ(A().key_count, 0);
    EXPECT_EQ(pixel(330, 245), empty);
    EXPECT_EQ(enabled(keys()), expected("00101000000001"));  // no key, one redo step
    press(keys(), ListButton::Redo);
    EXPECT_EQ(pixel(330, 245), wxColour(255, 0, 0));
}

TEST_F(ElementPagesTest, CopyPasteAtTheClickDeleteAndUndo) {
    select(EditorPage::Key);
    press(keys(), ListButton::New);
    const wxColour empty = pixel(120, 120);
    KeyMenue& page = *frame->key_page();
    wxCommandEvent menu(wxEVT_MENU);
    page.on_copy(menu);
    ASSERT_TRUE(clipboard.content.has_value());
    EXPECT_EQ(clipboard.content->ToStdString(), AppData::format_key_line(A().keys[1]));

    A().right_click_x = 100;
    A().right_click_y = 100;
    page.on_paste(menu);
    ASSERT_EQ(A().key_count, 2);
    EXPECT_EQ(A().current_key, 2);
    EXPECT_EQ(A().keys[2].key_code, 2u);
    EXPECT_EQ(pixel(120, 120), wxColour(255, 0, 0));
    EXPECT_EQ(pixel(330, 245), wxColour(255, 0, 0));

    press(keys(), ListButton::Delete);
    EXPECT_EQ(A().key_count, 1);
    EXPECT_EQ(pixel(120, 120), empty);
    press(keys(), ListButton::Undo);
    EXPECT_EQ(A().key_count, 2);
    EXPECT_EQ(A().current_key, 2);
    EXPECT_EQ(pixel(120, 120), wxColour(255, 0, 0));

    // A key line on the object page changes nothing there.
    select(EditorPage::Obj);
    frame->object_page()->on_paste(menu);
    EXPECT_EQ(A().object_count, 0);
    EXPECT_EQ(undo_steps(), 2);  // new and paste; the delete was undone
}

// The drawing window's popups reach the pages through the main frame: copy, paste, delete, undo and
// redo of an element, set as reference and a reference entry.
TEST_F(ElementPagesTest, PopupOperationsReachThePageUnderTheWindow) {
    select(EditorPage::Key);
    press(keys(), ListButton::New);
    frame->run_page_operation(EditorPage::Key, PageOperation::Copy);
    ASSERT_TRUE(clipboard.content.has_value());
    A().right_click_x = 100;
    A().right_click_y = 100;
    frame->run_page_operation(EditorPage::Key, PageOperation::Paste);
    ASSERT_EQ(A().key_count, 2);
    EXPECT_EQ(A().keys[2].x, 100);
    frame->run_page_operation(EditorPage::Key, PageOperation::Delete);
    EXPECT_EQ(A().key_count, 1);
    frame->run_page_operation(EditorPage::Key, PageOperation::Undo);
    EXPECT_EQ(A().key_count, 2);
    frame->run_page_operation(EditorPage::Key, PageOperation::Redo);
    EXPECT_EQ(A().key_count, 1);

    // A window's x as the reference, given to the key.
    select(EditorPage::Win);
    press(*frame->window_page()->list_panel(), ListButton::New);
    A().windows[1].x = 70;
    frame->run_page_operation(EditorPage::Win, PageOperation::SetReference);
    select(EditorPage::Key);
    frame->run_page_operation(EditorPage::Key, PageOperation::RefX);
    EXPECT_EQ(A().keys[1].x, 70);
    // An object page without objects: a delete does nothing.
    frame->run_page_operation(EditorPage::Obj, PageOperation::Delete);
    EXPECT_EQ(A().object_count, 0);
}

TEST_F(ElementPagesTest, ToggleSelectionHidesAndShowsTheMarksAndRecordsNothing) {
    select(EditorPage::Key);
    press(keys(), ListButton::New);
    const std::string marked = buffer_bytes();
    const int steps = undo_steps();
    press(keys(), ListButton::ToggleSelection);
    EXPECT_FALSE(A().show_selection);
    EXPECT_NE(buffer_bytes(), marked);
    EXPECT_EQ(pixel(330, 245), wxColour(255, 0, 0));  // the key itself stays
    press(keys(), ListButton::ToggleSelection);
    EXPECT_TRUE(A().show_selection);
    EXPECT_EQ(buffer_bytes(), marked);
    EXPECT_EQ(undo_steps(), steps);
}

TEST_F(ElementPagesTest, ListCommandsThroughTheirButtons) {
    select(EditorPage::Obj);
    ObjComandPanel& objects = *frame->object_page()->list_panel();
    press(objects, ListButton::New);
    press(objects, ListButton::New);
    press(objects, ListButton::New);
    EXPECT_EQ(A().object_count, 3);
    EXPECT_EQ(A().current_object, 3);
    press(objects, ListButton::First);
    EXPECT_EQ(A().current_object, 1);
    press(objects, ListButton::Next);
    EXPECT_EQ(A().current_object, 2);
    press(objects, ListButton::Insert);
    EXPECT_EQ(A().object_count, 4);
    EXPECT_EQ(A().current_object, 3);
    EXPECT_EQ(A().objects[3].object_id, 4);
    press(objects, ListButton::MoveDown);
    EXPECT_EQ(A().current_object, 2);
    EXPECT_EQ(A().objects[2].object_id, 4);
    press(objects, ListButton::MoveUp);
    EXPECT_EQ(A().current_object, 3);
    press(objects, ListButton::Last);
    EXPECT_EQ(A().current_object, 4);
    press(objects, ListButton::Previous);
    EXPECT_EQ(A().current_object, 3);
    press(objects, ListButton::CopyPrevious);
    EXPECT_EQ(A().objects[3].object_id, 4);  // object 2's copy; 1 + the largest of the others (1, 2, 3)
    EXPECT_EQ(enabled(objects), expected("11111111111110"));  // object 3 of 4, undo steps, no redo
    EXPECT_EQ(undo_steps(), 7);

    // The whole object drawn blue at the application's top left after "copy previous" on object 1.
    press(objects, ListButton::First);
    press(objects, ListButton::CopyPrevious);
    EXPECT_EQ(A().objects[1].width, 640);
    EXPECT_EQ(pixel(5, 470), wxColour(0, 0, 255));
}

// Insert, "move index down" and "move index up" pressed on each page and taken back by the page's
// "undo": the list as it was, byte for byte, the moved element current again.
TEST_F(ElementPagesTest, InsertAndMovesAreUndoneByThePagesUndo) {
    for (EditorPage page : {EditorPage::Win, EditorPage::Key, EditorPage::Obj}) {
        SCOPED_TRACE(static_cast<int>(page));
        select(page);
        ElementComandPanel& panel = list_panel(page);
        for (int i = 0; i < 3; ++i) press(panel, ListButton::New);
        for (int i = 1; i <= 3; ++i) {  // told apart by their position
            if (page == EditorPage::Win) A().windows[static_cast<std::size_t>(i)].x = 10 * i;
            if (page == EditorPage::Key) A().keys[static_cast<std::size_t>(i)].x = 10 * i;
            if (page == EditorPage::Obj) A().objects[static_cast<std::size_t>(i)].x = 10 * i;
        }
        press(panel, ListButton::First);
        press(panel, ListButton::Next);
        const std::string before = list_bytes(page);
        std::int32_t& current = page == EditorPage::Win   ? A().current_window
                                : page == EditorPage::Key ? A().current_key
                                                          : A().current_object;
        ASSERT_EQ(current, 2);

        press(panel, ListButton::Insert);
        EXPECT_EQ(current, 3);
        EXPECT_NE(list_bytes(page), before);
        press(panel, ListButton::Undo);
        EXPECT_EQ(list_bytes(page), before);

        if (current != 2) press(panel, ListButton::Previous);
        ASSERT_EQ(current, 2);
        press(panel, ListButton::MoveDown);
        EXPECT_EQ(current, 1);
        press(panel, ListButton::Undo);
        EXPECT_EQ(list_bytes(page), before);
        EXPECT_EQ(current, 2);

        press(panel, ListButton::MoveUp);
        EXPECT_EQ(current, 3);
        press(panel, ListButton::Undo);
        EXPECT_EQ(list_bytes(page), before);
        EXPECT_EQ(current, 2);
    }
}

TEST_F(ElementPagesTest, ReferenceFromAWindowToAKey) {
    select(EditorPage::Win);
    press(*frame->window_page()->list_panel(), ListButton::New);
    A().windows[1].field_colour = 0x00FF00;
    A().windows[1].x = 77;
    wxCommandEvent menu(wxEVT_MENU);
    frame->window_page()->on_set_reference(menu);
    select(EditorPage::Key);
    press(keys(), ListButton::New);
    const int steps = undo_steps();
    frame->key_page()->on_ref_field_colour(menu);
    frame->key_page()->on_ref_x(menu);
    EXPECT_EQ(A().keys[1].field_colour, 0x00FF00u);
    EXPECT_EQ(A().keys[1].alternate_field_colour, 0xA3A3A3u);
    EXPECT_EQ(A().keys[1].x, 77);
    EXPECT_EQ(pixel(90, 245), wxColour(0, 255, 0));
    EXPECT_EQ(undo_steps(), steps + 2);
    press(keys(), ListButton::Undo);
    press(keys(), ListButton::Undo);
    EXPECT_EQ(A().keys[1].x, 310);
    EXPECT_EQ(pixel(330, 245), wxColour(255, 0, 0));
}

TEST_F(ElementPagesTest, CopyAndPasteThroughTheDesktopClipboard) {
    frame->key_page()->set_clipboard(nullptr);  // the desktop's CLIPBOARD selection
    select(EditorPage::Key);
    press(keys(), ListButton::New);
    A().keys[1].key_code = 0x00C00005;  // flag bits the pasted key keeps
    wxCommandEvent menu(wxEVT_MENU);
    frame->key_page()->on_copy(menu);
    A().right_click_x = 40;
    A().right_click_y = 60;
    frame->key_page()->on_paste(menu);
    ASSERT_EQ(A().key_count, 2);
    EXPECT_EQ(A().keys[2].key_code, 0x00C00006u);
    EXPECT_EQ(A().keys[2].x, 40);
    EXPECT_EQ(pixel(60, 75), wxColour(255, 0, 0));
}

TEST_F(ElementPagesTest, PopupEntriesByTheirIdentifiers) {
    select(EditorPage::Key);
    press(keys(), ListButton::New);
    KeyMenue& page = *frame->key_page();
    EXPECT_TRUE(page.run_popup_entry(2023));  // copy
    A().right_click_x = 100;
    A().right_click_y = 100;
    EXPECT_TRUE(page.run_popup_entry(2025));  // paste
    EXPECT_EQ(A().key_count, 2);
    EXPECT_EQ(pixel(120, 120), wxColour(255, 0, 0));
    EXPECT_TRUE(page.run_popup_entry(2047));  // set as reference: key 2
    EXPECT_TRUE(page.run_popup_entry(2026));  // delete
    EXPECT_EQ(A().key_count, 1);
    EXPECT_TRUE(page.run_popup_entry(2027));  // undo
    EXPECT_EQ(A().key_count, 2);
    EXPECT_TRUE(page.run_popup_entry(2028));  // redo
    EXPECT_EQ(A().key_count, 1);
    EXPECT_TRUE(page.run_popup_entry(2050));  // ref x position: 100 from key 2
    EXPECT_EQ(A().keys[1].x, 100);
    const int expected_ids[] = {2048, 2049, 2051, 2052, 2053, 2054, 2055};
    for (int id : expected_ids) EXPECT_TRUE(page.run_popup_entry(id)) << id;
    EXPECT_EQ(A().keys[1].y, 100);
    EXPECT_FALSE(page.run_popup_entry(2024));  // copy graphics is the drawing window's own
    EXPECT_FALSE(page.run_popup_entry(2022));
}

// The lists stop at 4095 keys and 99 objects: one short of it "new" still adds, at it "new" and the
// insert button change nothing and record nothing, and "delete" works on the full list.
TEST_F(ElementPagesTest, FullListsRefuseNewAndInsertAndDeleteWorks) {
    struct Case {
        EditorPage page;
        std::int32_t limit;
    };
    for (const Case c : {Case{EditorPage::Key, 4095}, Case{EditorPage::Obj, 99}}) {
        SCOPED_TRACE(static_cast<int>(c.page));
        const bool key = c.page == EditorPage::Key;
        std::int32_t& count = key ? A().key_count : A().object_count;
        std::int32_t& current = key ? A().current_key : A().current_object;
        ElementComandPanel& panel = key ? static_cast<ElementComandPanel&>(keys())
                                        : static_cast<ElementComandPanel&>(*frame->object_page()->list_panel());
        count = c.limit - 1;
        for (int i = 1; i < c.limit; ++i) {
            if (key) A().keys[static_cast<std::size_t>(i)].key_code = static_cast<std::uint32_t>(i);
            else A().objects[static_cast<std::size_t>(i)].object_id = i;
        }
        select(c.page);
        EXPECT_EQ(current, 1);
        const int steps = undo_steps();
        press(panel, ListButton::New);
        ASSERT_EQ(count, c.limit);
        EXPECT_EQ(undo_steps(), steps + 1);
        press(panel, ListButton::New);
        press(panel, ListButton::First);
        press(panel, ListButton::Insert);
        EXPECT_EQ(count, c.limit);
        EXPECT_EQ(undo_steps(), steps + 1);
        press(panel, ListButton::Delete);
        EXPECT_EQ(count, c.limit - 1);
        EXPECT_EQ(undo_steps(), steps + 2);
    }
}

}  // namespace
}  // namespace zov::test
