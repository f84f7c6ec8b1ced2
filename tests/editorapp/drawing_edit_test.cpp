// The editor's drawing window editing in the test process with the main frame and its pages, on a
// display of its own: real mouse input (the toolkit's input simulator) drags a key onto the raster and
// back through undo and redo, clicks record a step only when they snap, a window carries what overlaps
// it by a pixel or more with one undo step, "fix selection" on the key panel holds the current key,
// handles of odd sizes sit at the half rounded down, a drag is drawn before its release, Ctrl draws the
// red rubber band, the test page's drag reaches the engine. The popups of every page with their ids,
// labels, greyed history and bindings; "copy graphics" without the selection marks; the live preview
// of a key's zoom.
#include "editorapp/editor_fixture.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/colour.h>
#include <wx/uiaction.h>

#include "document/ModeBits.h"
#include "document/Text.h"
#include "pages/ElementPages.h"
#include "pages/KeyInfoPanel.h"

// Colours shown as their channels in failures.
inline void PrintTo(const wxColour& c, std::ostream* os) { *os << c.GetAsString(wxC2S_CSS_SYNTAX).utf8_string(); }

namespace zov::test {
namespace {

bool pump_until(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct PageCall {
    EditorPage page;
    PageOperation operation;
    bool operator==(const PageCall&) const = default;
};

struct RecordingPages final : DrawingPages {
    std::vector<EditorPage> refreshed;
    std::vector<PageCall> operations;
    void refresh_page(EditorPage page) override { refreshed.push_back(page); }
    void select_command_of_key() override { refreshed.push_back(EditorPage::Com); }
    void select_action_of_key() override { refreshed.push_back(EditorPage::Act); }
    void run_page_operation(EditorPage page, PageOperation operation) override {
        operations.push_back({page, operation});
    }
};

struct RecordingClipboard final : BitmapClipboard {
    std::vector<wxImage> images;
    bool put_bitmap(const wxBitmap& bitmap) override {
        images.push_back(bitmap.ConvertToImage());
        return true;
    }
};

constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kBlue = 0x00FF0000;

struct DrawingEditTest : EditorAppFixture {
    void SetUp() override {
        EditorAppFixture::SetUp();
        make_drawing();
        A().show_selection = false;  // the pixels below are the elements' own unless a test shows marks
        drawing->resize_buffer(300, 200);
    }

    template <class Record>
    static void place(Record& r, int x, int y, int w, int h, std::uint32_t colour) {
        r.x = x;
        r.y = y;
        r.width = w;
        r.height = h;
        r.field_colour = colour;
    }
    KeyRecord& red_key(int index, int x, int y, int w, int h) {
        A().key_count = std::max(A().key_count, index);
        KeyRecord& k = A().keys[static_cast<std::size_t>(index)];
        set_name(k.name, "k");
        place(k, x, y, w, h, kRed);
        k.mode = KeyModeBits::kFillPick;
        return k;
    }
    void select(EditorPage page) { frame->notebook()->SetSelection(static_cast<int>(page)); }
    int steps() const { return home->undo()->undo_steps(); }

    // The drawing window on the display at the top left, the main frame beside it.
    void show() {
        frame->Move(700, 0);
        frame->Show();
        drawing->Move(0, 0);
        drawing->set_client_size(300, 200);
        drawing->Show();
        drawing->Raise();
        ASSERT_TRUE(pump_until([&] { return drawing->IsShownOnScreen(); }));
        drawing->redraw_all();
        drawing->Update();
    }
    wxPoint screen(wxPoint client) const { return drawing->ClientToScreen(client); }
    bool pointer_at(wxPoint p) const {
        const ScreenPoint m = drawing->motion_point();
        return m.x == p.x && m.y == p.y;
    }

    // Press, move in steps, release, each waited for where the window shows it.
    void drag(wxPoint from, wxPoint to, bool engine = false) {
        input.MouseMove(screen(from));
        ASSERT_TRUE(pump_until([&] { return pointer_at(from); }));
        input.MouseDown();
        ASSERT_TRUE(pump_until([&] { return engine ? current().left_button_held : drawing->mouse_edit().pressed(); }));
        for (int i = 1; i <= 4; ++i) {
            const wxPoint step(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
            input.MouseMove(screen(step));
            ASSERT_TRUE(pump_until([&] { return pointer_at(step); }));
        }
        input.MouseUp();
        ASSERT_TRUE(pump_until([&] { return engine ? !current().left_button_held : !drawing->mouse_edit().pressed(); }));
    }
    void click(wxPoint at) {
        input.MouseMove(screen(at));
        ASSERT_TRUE(pump_until([&] { return pointer_at(at); }));
        input.MouseDown();
        ASSERT_TRUE(pump_until([&] { return drawing->mouse_edit().pressed(); }));
        input.MouseUp();
        ASSERT_TRUE(pump_until([&] { return !drawing->mouse_edit().pressed(); }));
    }
    void choose(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        drawing->ProcessWindowEvent(event);
    }
    wxColour pixel(int x, int y) const {
        const wxImage image = drawing->back_buffer().ConvertToImage();
        return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    }

    wxUIActionSimulator input;
};

template <class Record>
ElementBox box(const Record& r) {
    return box_of(r);
}

TEST_F(DrawingEditTest, KeyDraggedOntoTheRasterThenUndoneAndRedone) {
    A().raster_size = 10;
    A().snap_mask = 0xF;
    red_key(1, 23, 20, 60, 30);
    const KeyRecord before = A().keys[1];
    select(EditorPage::Key);
    show();
    EXPECT_EQ(pixel(40, 30), *wxRED);

    // Grabbed at (17, 15) of the key as it was; the pointer at (73, 62) puts it at 56, 47: snapped 60, 50.
    drag({40, 35}, {73, 62});
    EXPECT_EQ(box(A().keys[1]), (ElementBox{60, 50, 60, 30}));
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(pixel(90, 65), *wxRED);
    EXPECT_NE(pixel(40, 30), *wxRED);

    choose(EditMenuId::kElementUndo);
    EXPECT_EQ(std::memcmp(&A().keys[1], &before, sizeof before), 0);
    EXPECT_EQ(pixel(40, 30), *wxRED);
    EXPECT_NE(pixel(90, 65), *wxRED);
    choose(EditMenuId::kElementRedo);
    EXPECT_EQ(box(A().keys[1]), (ElementBox{60, 50, 60, 30}));
    EXPECT_EQ(pixel(90, 65), *wxRED);
}

TEST_F(DrawingEditTest, ClicksRecordOnlyWhatTheySnap) {
    A().raster_size = 10;
    A().snap_mask = 0xF;
    red_key(1, 20, 20, 60, 30);   // on the raster
    red_key(2, 153, 100, 60, 30);  // off it
    select(EditorPage::Key);
    show();
    click({40, 35});
    EXPECT_EQ(A().current_key, 1);
    EXPECT_EQ(steps(), 0);
    click({170, 110});
    EXPECT_EQ(A().current_key, 2);
    EXPECT_EQ(box(A().keys[2]), (ElementBox{150, 100, 60, 30}));
    EXPECT_EQ(steps(), 1);
    choose(EditMenuId::kElementUndo);
    EXPECT_EQ(A().keys[2].x, 153);
}

TEST_F(DrawingEditTest, WindowCarriesAKeyAndOneUndoPutsBothBack) {
    A().snap_mask = 0;
    A().window_count = 2;
    place(A().windows[1], 0, 0, 300, 200, 0x00FFFFFF);
    A().windows[1].mode = WindowModeBits::kFillWindow;
    place(A().windows[2], 100, 100, 80, 60, kBlue);
    A().windows[2].mode = WindowModeBits::kFillWindow;
    red_key(1, 110, 110, 20, 20);
    A().move_content = true;
    select(EditorPage::Win);
    show();

    drag({150, 130}, {190, 150});
    EXPECT_EQ(A().current_window, 2);
    EXPECT_EQ(box(A().windows[2]), (ElementBox{140, 120, 80, 60}));
    EXPECT_EQ(box(A().keys[1]), (ElementBox{150, 130, 20, 20}));
    EXPECT_EQ(pixel(160, 140), *wxRED);
    EXPECT_EQ(pixel(210, 170), *wxBLUE);

    choose(EditMenuId::kElementUndo);
    EXPECT_EQ(box(A().windows[2]), (ElementBox{100, 100, 80, 60}));
    EXPECT_EQ(box(A().keys[1]), (ElementBox{110, 110, 20, 20}));
    EXPECT_EQ(steps(), 0);
    EXPECT_EQ(pixel(115, 115), *wxRED);
    EXPECT_EQ(pixel(105, 150), *wxBLUE);
}

// "move content" carries what overlaps the window by a pixel or more; what only touches its edges or
// a corner stays where it is. One undo puts everything back.
TEST_F(DrawingEditTest, MoveContentCarriesOnlyWhatOverlapsByAPixel) {
    A().snap_mask = 0;
    A().window_count = 3;
    place(A().windows[1], 250, 10, 20, 20, kRed);     // far away
    place(A().windows[2], 100, 100, 80, 60, kBlue);   // dragged right and down
    place(A().windows[3], 120, 80, 20, 20, kRed);     // touches the top edge
    red_key(1, 110, 110, 20, 20);                     // inside
    red_key(2, 80, 120, 20, 20);                      // touches the left edge
    A().object_count = 2;
    set_box(A().objects[1], {90, 130, 11, 10});        // one column of pixels inside
    set_box(A().objects[2], {90, 90, 10, 10});         // touches the top-left corner only
    A().move_content = true;
    const auto before = [&] {
        return std::vector<ElementBox>{box(A().windows[1]), box(A().windows[2]), box(A().windows[3]), box(A().keys[1]),
                                       box(A().keys[2]),    box(A().objects[1]), box(A().objects[2])};
    };
    const std::vector<ElementBox> start = before();
    select(EditorPage::Win);
    show();

    drag({150, 130}, {190, 150});
    ASSERT_EQ(A().current_window, 2);
    EXPECT_EQ(box(A().windows[2]), (ElementBox{140, 120, 80, 60}));
    EXPECT_EQ(box(A().keys[1]), (ElementBox{150, 130, 20, 20}));
    EXPECT_EQ(box(A().objects[1]), (ElementBox{130, 150, 11, 10}));
    EXPECT_EQ(box(A().windows[1]), (ElementBox{250, 10, 20, 20}));
    EXPECT_EQ(box(A().windows[3]), (ElementBox{120, 80, 20, 20}));
    EXPECT_EQ(box(A().keys[2]), (ElementBox{80, 120, 20, 20}));
    EXPECT_EQ(box(A().objects[2]), (ElementBox{90, 90, 10, 10}));
    choose(EditMenuId::kElementUndo);
    EXPECT_EQ(before(), start);
    EXPECT_EQ(steps(), 0);
}

// "fix selection", ticked on the key panel, holds the current key: a press on another key picks
// nothing, snaps nothing and records nothing. Unticked, the same press picks the key and snaps it.
TEST_F(DrawingEditTest, FixSelectionOnTheKeyPanelHoldsTheCurrentKey) {
    A().raster_size = 10;
    A().snap_mask = 0xF;
    red_key(1, 20, 20, 60, 30);
    red_key(2, 153, 100, 60, 30);  // off the raster: a pick would snap it
    A().current_key = 1;
    select(EditorPage::Key);
    show();
    wxCheckBox* fix = frame->key_page()->info_panel()->fix_selection_box();
    const auto tick = [&](bool on) {
        fix->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, fix->GetId());
        e.SetEventObject(fix);
        e.SetInt(on);
        fix->GetEventHandler()->ProcessEvent(e);
    };
    tick(true);
    ASSERT_TRUE(A().fix_selection);

    click({170, 110});
    EXPECT_EQ(A().current_key, 1);
    drag({170, 110}, {200, 160});
    EXPECT_EQ(A().current_key, 1);
    EXPECT_EQ(box(A().keys[2]), (ElementBox{153, 100, 60, 30}));
    EXPECT_EQ(box(A().keys[1]), (ElementBox{20, 20, 60, 30}));
    EXPECT_EQ(steps(), 0);

    tick(false);
    click({170, 110});
    EXPECT_EQ(A().current_key, 2);
    EXPECT_EQ(box(A().keys[2]), (ElementBox{150, 100, 60, 30}));
}

// The handles of an odd size sit at the half rounded down: a 61 x 31 key at 20, 20 has its top-middle
// handle at x 43 to 52 and its middle-right handle at y 28 to 37: a press on their first pixel resizes,
// one past the bottom-middle handle moves.
TEST_F(DrawingEditTest, HandlesOfOddSizesSitAtTheHalfRoundedDown) {
    A().snap_mask = 0;
    red_key(1, 20, 20, 61, 31);
    A().current_key = 1;
    select(EditorPage::Key);
    show();
    drag({43, 13}, {43, 3});  // top-middle, 10 up
    EXPECT_EQ(box(A().keys[1]), (ElementBox{20, 10, 61, 41}));
    choose(EditMenuId::kElementUndo);
    drag({74, 28}, {84, 28});  // middle-right, 10 right
    EXPECT_EQ(box(A().keys[1]), (ElementBox{20, 20, 71, 31}));
    choose(EditMenuId::kElementUndo);
    drag({53, 51}, {53, 61});  // one past the bottom-middle handle: the body, moved 10 down
    EXPECT_EQ(box(A().keys[1]), (ElementBox{20, 30, 61, 31}));
}

// A drag redraws as it goes: before the button is released the key is drawn at the pointer and no
// step is recorded yet.
TEST_F(DrawingEditTest, ADragIsDrawnBeforeTheRelease) {
    A().snap_mask = 0;
    red_key(1, 20, 20, 60, 30);
    select(EditorPage::Key);
    show();
    const wxPoint from(40, 35), to(140, 135);  // grabbed at (20, 15) of the key
    input.MouseMove(screen(from));
    ASSERT_TRUE(pump_until([&] { return pointer_at(from); }));
    input.MouseDown();
    ASSERT_TRUE(pump_until([&] { return drawing->mouse_edit().pressed(); }));
    input.MouseMove(screen(to));
    ASSERT_TRUE(pump_until([&] { return pointer_at(to); }));
    EXPECT_EQ(box(A().keys[1]), (ElementBox{120, 120, 60, 30}));
    EXPECT_EQ(pixel(150, 135), *wxRED);
    EXPECT_NE(pixel(30, 25), *wxRED);
    EXPECT_EQ(steps(), 0);
    input.MouseUp();
    ASSERT_TRUE(pump_until([&] { return !drawing->mouse_edit().pressed(); }));
    EXPECT_EQ(steps(), 1);
}

TEST_F(DrawingEditTest, CtrlDragShowsTheRedGroupFrame) {
    A().show_selection = true;
    select(EditorPage::Grp);
    show();
    struct CtrlHeld {
        wxUIActionSimulator& input;
        explicit CtrlHeld(wxUIActionSimulator& i) : input(i) { input.KeyDown(WXK_CONTROL); }
        ~CtrlHeld() { input.KeyUp(WXK_CONTROL); }
    } held(input);
    drag({10, 10}, {110, 60});
    EXPECT_EQ(box(A().group_frame), (ElementBox{10, 10, 100, 50}));
    // The frame's four sides, away from its handles; inside nothing.
    for (const wxPoint p : {wxPoint(30, 10), wxPoint(80, 10), wxPoint(10, 25), wxPoint(109, 25), wxPoint(30, 59)})
        EXPECT_EQ(pixel(p.x, p.y), *wxRED) << p.x << "," << p.y;
    EXPECT_NE(pixel(60, 35), *wxRED);
    EXPECT_NE(pixel(30, 61), *wxRED);
}

TEST_F(DrawingEditTest, TestPageDragReachesTheEngine) {
    red_key(1, 20, 20, 60, 30);
    show();
    select(EditorPage::Test);
    ASSERT_TRUE(frame->engine()->running());
    input.MouseMove(screen({40, 30}));
    ASSERT_TRUE(pump_until([&] { return pointer_at({40, 30}); }));
    input.MouseDown();
    ASSERT_TRUE(pump_until([&] { return current().left_button_held; }));
    EXPECT_EQ(current().press_x, 40);
    EXPECT_EQ(current().press_y, 30);
    input.MouseMove(screen({50, 35}));
    EXPECT_TRUE(pump_until([&] { return current().mouse_x == 50 && current().mouse_y == 35; }));
    input.MouseUp();
    EXPECT_TRUE(pump_until([&] { return !current().left_button_held; }));
    EXPECT_EQ(box(A().keys[1]), (ElementBox{20, 20, 60, 30}));  // nothing edited
    EXPECT_EQ(steps(), 0);
}

// ---- popups ----

using Entries = std::vector<std::pair<int, const char*>>;

void expect_entries(const wxMenu& menu, const Entries& entries) {
    ASSERT_EQ(menu.GetMenuItemCount(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const wxMenuItem* item = menu.FindItemByPosition(i);
        if (entries[i].first != wxID_ANY) {
            EXPECT_EQ(item->GetId(), entries[i].first) << i;
        }
        EXPECT_EQ(item->GetItemLabelText(), entries[i].second) << i;
    }
}

const Entries kReference = {{2047, "set as reference"}, {2048, "ref field color"}, {2049, "ref text color"},
                            {2050, "ref x position"},   {2051, "ref y position"},  {2052, "ref breite"},
                            {2053, "ref hoehe"},        {2054, "ref mode"},        {2055, "ref layer"}};

TEST_F(DrawingEditTest, PopupsOfEveryPage) {
    struct Case {
        EditorPage page;
        Entries entries;
        int reference_id;  // 0: no sub-menu
        bool history_greyed;
    };
    const Entries element_tail = {{2024, "copy graphics"}, {2025, "paste"}, {2026, "delete"}, {2027, "undo"},
                                  {2028, "redo"}};
    auto element = [&](int reference_id, bool detail) {
        Entries e = {{2022, "cancel"}, {2023, "copy"}, {reference_id, "reference"}};
        e.insert(e.end(), element_tail.begin(), element_tail.end());
        if (detail) e.push_back({2029, "Window detail info view"});
        return e;
    };
    const Entries list = {{2022, "cancel"}, {2023, "copy"}, {2025, "paste"}, {2026, "delete"}, {2027, "undo"},
                          {2028, "redo"}};
    const Case cases[] = {
        {EditorPage::Win, element(wxID_ANY, true), wxID_ANY, true},
        {EditorPage::Key, element(2046, false), 2046, true},
        {EditorPage::Obj, element(2046, false), 2046, true},
        {EditorPage::Com, list, 0, true},
        {EditorPage::Act, list, 0, true},
        {EditorPage::Grp, {{2031, "copy"}, {2033, "paste"}, {2032, "copy graphics"}, {2034, "delete"},
                           {2035, "undo"}, {2036, "redo"}}, 0, false},
        {EditorPage::Main, {{2037, "cancel"}, {2038, "copy graphics"}, {2039, "copy window"}, {2040, "copy object"},
                            {2041, "set full screen"}, {2042, "set full screen scalled"}, {2043, "set normal screen"},
                            {2045, "programm quit"}}, 0, false},
    };
    for (int recorded : {0, 1}) {
        if (recorded) record_edit();
        for (const Case& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.page));
            const std::unique_ptr<wxMenu> menu(drawing->make_page_menu(c.page, false));
            ASSERT_TRUE(menu);
            expect_entries(*menu, c.entries);
            if (c.reference_id != 0) {
                const wxMenuItem* sub = menu->FindItemByPosition(2);
                ASSERT_TRUE(sub->GetSubMenu());
                expect_entries(*sub->GetSubMenu(), kReference);
            }
            const int undo_id = c.page == EditorPage::Grp ? 2035 : 2027;
            const int redo_id = c.page == EditorPage::Grp ? 2036 : 2028;
            if (c.page == EditorPage::Main) continue;
            EXPECT_EQ(menu->IsEnabled(undo_id), !c.history_greyed || recorded == 1);
            EXPECT_EQ(menu->IsEnabled(redo_id), !c.history_greyed);  // nothing undone yet
        }
    }
    EXPECT_EQ(drawing->make_page_menu(EditorPage::Sys, false), nullptr);
    const std::unique_ptr<wxMenu> test_menu(drawing->make_page_menu(EditorPage::Test, false));
    EXPECT_EQ(test_menu->GetMenuItemCount(), 8u);

    // Alt: the window page's detail menu, on every other page none.
    const std::unique_ptr<wxMenu> detail(drawing->make_page_menu(EditorPage::Win, true));
    ASSERT_TRUE(detail);
    expect_entries(*detail, {{2022, "cancel"}, {2029, "Window detail info view"}});
    for (EditorPage page : {EditorPage::Main, EditorPage::Key, EditorPage::Obj, EditorPage::Grp, EditorPage::Com})
        EXPECT_EQ(drawing->make_page_menu(page, true), nullptr) << static_cast<int>(page);
}

TEST_F(DrawingEditTest, PopupEntriesRunTheirPageOperations) {
    RecordingPages pages;
    drawing->set_pages(&pages);
    using Op = PageOperation;
    struct Case {
        EditorPage page;
        int id;
        std::vector<PageCall> expected;
    };
    const Case cases[] = {
        {EditorPage::Win, 2022, {}},
        {EditorPage::Win, 2023, {{EditorPage::Win, Op::Copy}}},
        {EditorPage::Win, 2047, {{EditorPage::Win, Op::SetReference}}},
        {EditorPage::Win, 2052, {{EditorPage::Win, Op::RefWidth}}},
        {EditorPage::Win, 2029, {{EditorPage::Win, Op::DetailView}}},
        {EditorPage::Key, 2025, {{EditorPage::Key, Op::Paste}}},
        {EditorPage::Key, 2055, {{EditorPage::Key, Op::RefLayer}}},
        {EditorPage::Obj, 2026, {{EditorPage::Obj, Op::Delete}}},
        {EditorPage::Obj, 2048, {{EditorPage::Obj, Op::RefFieldColour}}},
        {EditorPage::Com, 2026, {{EditorPage::Com, Op::Delete}}},
        {EditorPage::Com, 2027, {{EditorPage::Com, Op::Undo}}},
        {EditorPage::Act, 2023, {{EditorPage::Act, Op::Copy}}},
        {EditorPage::Act, 2028, {{EditorPage::Act, Op::Redo}}},
        {EditorPage::Grp, 2031, {{EditorPage::Grp, Op::CopyGroup}}},
        {EditorPage::Grp, 2033, {{EditorPage::Grp, Op::PasteGroupHere}}},
        {EditorPage::Grp, 2034, {{EditorPage::Grp, Op::DeleteGroup}}},
        {EditorPage::Grp, 2035, {{EditorPage::Grp, Op::Undo}}},
        {EditorPage::Grp, 2036, {{EditorPage::Grp, Op::Redo}}},
        {EditorPage::Grp, 2032, {}},  // the window's own copy
    };
    for (const Case& c : cases) {
        pages.operations.clear();
        A().editor_page = c.page;
        choose(c.id);
        EXPECT_EQ(pages.operations, c.expected) << c.id;
    }
}

TEST_F(DrawingEditTest, PopupUndoAndRedoOnThePageShells) {
    red_key(1, 20, 20, 60, 30);
    select(EditorPage::Key);
    choose(EditMenuId::kElementUndo);  // empty: nothing
    EXPECT_EQ(A().keys[1].x, 20);

    A().key_before = A().keys[1];
    A().pending_change = PendingChange::Modify;
    home->undo()->push_undo(EditorPage::Key, 1, 0);
    A().keys[1].x = 70;
    choose(EditMenuId::kElementUndo);
    EXPECT_EQ(A().keys[1].x, 20);
    choose(EditMenuId::kElementRedo);
    EXPECT_EQ(A().keys[1].x, 70);
    // The group popup's entries run the same history.
    select(EditorPage::Grp);
    choose(EditMenuId::kGroupUndo);
    EXPECT_EQ(A().keys[1].x, 20);
    choose(EditMenuId::kGroupRedo);
    EXPECT_EQ(A().keys[1].x, 70);
    choose(EditMenuId::kGroupRedo);  // empty side: nothing
    EXPECT_EQ(A().keys[1].x, 70);
}

// ---- copy graphics ----

TEST_F(DrawingEditTest, CopyGraphicsLeavesTheSelectionFrameOut) {
    RecordingClipboard clipboard;
    drawing->set_clipboard(&clipboard);
    red_key(1, 30, 30, 60, 30);
    red_key(2, 280, 190, 60, 30);  // partly outside the buffer
    A().show_selection = true;
    select(EditorPage::Key);
    A().current_key = 1;
    drawing->redraw_all();
    EXPECT_EQ(pixel(30, 37), *wxWHITE);  // the selection frame's left side

    choose(EditMenuId::kElementCopyGraphics);
    ASSERT_EQ(clipboard.images.size(), 1u);
    const wxImage& copy = clipboard.images[0];
    ASSERT_EQ(copy.GetWidth(), 60);
    ASSERT_EQ(copy.GetHeight(), 30);
    for (const wxPoint p : {wxPoint(0, 7), wxPoint(30, 0), wxPoint(59, 20), wxPoint(0, 0), wxPoint(59, 29)})
        EXPECT_EQ(wxColour(copy.GetRed(p.x, p.y), copy.GetGreen(p.x, p.y), copy.GetBlue(p.x, p.y)), *wxRED)
            << p.x << "," << p.y;
    EXPECT_TRUE(A().show_selection);
    EXPECT_EQ(pixel(30, 37), *wxWHITE);  // shown again

    A().current_key = 2;
    choose(EditMenuId::kElementCopyGraphics);
    ASSERT_EQ(clipboard.images.size(), 2u);
    EXPECT_EQ(clipboard.images[1].GetWidth(), 20);
    EXPECT_EQ(clipboard.images[1].GetHeight(), 10);

    // No current key, or an empty group area: nothing copied.
    A().current_key = 3;
    choose(EditMenuId::kElementCopyGraphics);
    select(EditorPage::Grp);
    set_box(A().group_frame, {40, 40, 0, 25});
    choose(EditMenuId::kGroupCopyGraphics);
    EXPECT_EQ(clipboard.images.size(), 2u);
    set_box(A().group_frame, {20, 25, 30, 15});
    choose(EditMenuId::kGroupCopyGraphics);
    ASSERT_EQ(clipboard.images.size(), 3u);
    EXPECT_EQ(clipboard.images[2].GetWidth(), 30);
    EXPECT_EQ(clipboard.images[2].GetHeight(), 15);
    drawing->set_clipboard(nullptr);
}

// ---- live preview and keys ----

TEST_F(DrawingEditTest, ZoomPreviewDrawsTheKeyTextLarger) {
    KeyRecord& k = red_key(1, 20, 20, 200, 120);
    k.field_colour = 0x00FFFFFF;
    k.text_colour = 0;
    k.mode = KeyModeBits::kFillPick | KeyModeBits::kShowText;
    set_field_text(k.text, "W");
    k.text_zoom = 9;
    A().current_key = 1;
    A().edit_context = EditContext::KeyTextZoom;
    auto dark_pixels = [&] {
        const wxImage image = drawing->back_buffer().ConvertToImage();
        int n = 0;
        for (int y = 20; y < 140; ++y)
            for (int x = 20; x < 220; ++x) n += image.GetRed(x, y) < 128 ? 1 : 0;
        return n;
    };
    drawing->preview_value(9);
    const int small = dark_pixels();
    EXPECT_GT(small, 0);
    drawing->preview_value(39);
    EXPECT_EQ(A().keys[1].text_zoom, 39u);
    EXPECT_GT(dark_pixels(), 4 * small);

    // No current key: the preview only redraws.
    A().current_key = 0;
    drawing->preview_value(9);
    EXPECT_EQ(A().keys[1].text_zoom, 39u);
}

TEST_F(DrawingEditTest, CtrlFlagEndsWithTheFocus) {
    wxKeyEvent ctrl(wxEVT_KEY_DOWN);
    ctrl.m_keyCode = WXK_CONTROL;
    drawing->on_key_down(ctrl);  // the Ctrl key's own press, reported without the Ctrl state
    EXPECT_TRUE(drawing->ctrl_held());
    EXPECT_TRUE(drawing->group_rubber_band());
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    drawing->on_kill_focus(lost);
    EXPECT_FALSE(drawing->ctrl_held());
    EXPECT_FALSE(drawing->group_rubber_band());
}

}  // namespace
}  // namespace zov::test
