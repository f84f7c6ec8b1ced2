// The drawing window's mouse editing without a display: handles and the drag mode they give, the drag
// table with the raster snaps and the stop at the opposite edge, the hit search of each page, a window
// carrying its content with one undo step for all, the group click, drag and rubber band, what a release
// records, the release point that ends a drag whose motions were lost, and the fields the live preview
// writes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "document/Text.h"
#include "editor/MouseEdit.h"
#include "editor/PreviewFields.h"

namespace zov {
namespace {

template <class Record>
bool same_bytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

struct MouseEditTest : ::testing::Test {
    std::unique_ptr<AppData> doc = std::make_unique<AppData>();
    std::unique_ptr<UndoStore> undo;
    MouseEdit edit;

    void SetUp() override { undo = std::make_unique<UndoStore>(*doc); }
    AppData& a() { return *doc; }

    template <class Record>
    static void place(Record& r, int x, int y, int w, int h) {
        r.x = x;
        r.y = y;
        r.width = w;
        r.height = h;
    }
    // A whole press, the page's refresh left out.
    void press(EditPoint p, bool ctrl = false) {
        edit.press(a(), p, ctrl);
        edit.grab(a());
    }
};

TEST(DragRules, HandlesAndDragMode) {
    const ElementBox box{100, 200, 100, 40};
    EXPECT_EQ(body_rect(box), (EditRect{93, 193, 110, 50}));
    const std::array<EditRect, 8> h = handle_rects(box);
    EXPECT_EQ(h[0], (EditRect{93, 193, 10, 10}));
    EXPECT_EQ(h[1], (EditRect{143, 193, 10, 10}));
    EXPECT_EQ(h[4], (EditRect{193, 213, 10, 10}));
    EXPECT_EQ(h[7], (EditRect{193, 233, 10, 10}));

    struct Case {
        EditPoint p;
        DragMode mode;
    };
    const Case cases[] = {
        {{93, 193}, DragMode::TopLeft},      {{143, 193}, DragMode::TopMiddle},   {{193, 193}, DragMode::TopRight},
        {{93, 213}, DragMode::MiddleLeft},   {{193, 213}, DragMode::MiddleRight}, {{93, 233}, DragMode::BottomLeft},
        {{143, 233}, DragMode::BottomMiddle}, {{202, 242}, DragMode::BottomRight}, {{150, 220}, DragMode::Move},
        {{92, 220}, DragMode::None},         {{203, 220}, DragMode::None},        {{150, 243}, DragMode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(drag_mode_at(box, c.p), c.mode) << c.p.x << "," << c.p.y;
    // On a tiny element the handles overlap: the first in the order wins.
    EXPECT_EQ(drag_mode_at({100, 100, 6, 6}, {100, 100}), DragMode::TopLeft);
}

TEST(DragRules, DragTableWithoutRaster) {
    const auto owned = std::make_unique<AppData>();
    AppData& raster = *owned;
    raster.snap_mask = 0;
    const ElementBox before{100, 200, 100, 40};
    const EditPoint down{110, 210}, grab{10, 10}, to{130, 220};  // 20 right, 10 down
    struct Case {
        DragMode mode;
        ElementBox expected;
    };
    const Case cases[] = {
        {DragMode::None, {100, 200, 100, 40}},        {DragMode::Move, {120, 210, 100, 40}},
        {DragMode::TopLeft, {120, 210, 80, 30}},      {DragMode::TopMiddle, {100, 210, 100, 30}},
        {DragMode::TopRight, {100, 210, 120, 30}},    {DragMode::MiddleLeft, {120, 200, 80, 40}},
        {DragMode::MiddleRight, {100, 200, 120, 40}}, {DragMode::BottomLeft, {120, 200, 80, 50}},
        {DragMode::BottomMiddle, {100, 200, 100, 50}}, {DragMode::BottomRight, {100, 200, 120, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drag_box(c.mode, before, down, grab, to, raster), c.expected) << static_cast<int>(c.mode);
}

TEST(DragRules, ResizeStopsAtOneWithTheOppositeEdgeKept) {
    auto raster = std::make_unique<AppData>();
    const ElementBox before{100, 200, 100, 40};
    const EditPoint down{0, 0}, grab{0, 0};
    struct Case {
        int raster_size, snap_mask;
        DragMode mode;
        EditPoint to;
        ElementBox expected;
    };
    const Case cases[] = {
        // Left and top edges past the right and bottom ones: right edge 200, bottom 240 stay.
        {0, 0, DragMode::TopLeft, {150, 60}, {199, 239, 1, 1}},
        {0, 0, DragMode::MiddleLeft, {100, 0}, {199, 200, 1, 40}},
        {0, 0, DragMode::TopMiddle, {0, 40}, {100, 239, 100, 1}},
        // Right and bottom edges past the left and top ones: the origin stays.
        {0, 0, DragMode::BottomRight, {-150, -60}, {100, 200, 1, 1}},
        {0, 0, DragMode::BottomMiddle, {0, -40}, {100, 200, 100, 1}},
        // Exactly to one pixel: kept as it is.
        {0, 0, DragMode::MiddleRight, {-99, 0}, {100, 200, 1, 40}},
        // A snap that would round the size to 0 stops at 1 as well.
        {10, 0xF, DragMode::BottomRight, {-97, -37}, {100, 200, 1, 1}},
        {10, 0xF, DragMode::TopLeft, {97, 37}, {199, 239, 1, 1}},
        {10, 0xF, DragMode::BottomRight, {-95, 0}, {100, 200, 10, 40}},
    };
    for (const Case& c : cases) {
        raster->raster_size = c.raster_size;
        raster->snap_mask = c.snap_mask;
        EXPECT_EQ(drag_box(c.mode, before, down, grab, c.to, *raster), c.expected)
            << static_cast<int>(c.mode) << " to " << c.to.x << "," << c.to.y;
    }
}

TEST_F(MouseEditTest, KeyMovedOnTheRasterWithXSnapping) {
    a().raster_size = 10;
    a().snap_mask = SnapMask::kX;
    a().editor_page = EditorPage::Key;
    a().key_count = 1;
    place(a().keys[1], 100, 100, 40, 20);
    press({103, 104});  // grab offset (3, 4)
    EXPECT_EQ(edit.grab_offset(), (EditPoint{3, 4}));
    EXPECT_EQ(edit.drag_mode(), DragMode::Move);
    EXPECT_EQ(edit.drag(a(), {57, 80}, false), EditorPage::Key);
    EXPECT_EQ(a().keys[1].x, 50);  // 54 snapped
    EXPECT_EQ(a().keys[1].y, 76);  // y not snapped
    // Raster 5: the nearest point, halfway going up, as a typed x gets it.
    a().raster_size = 5;
    for (const auto& [to_x, x] : {std::pair{15, 10}, std::pair{16, 15}, std::pair{205, 200}}) {
        EXPECT_EQ(edit.drag(a(), {to_x, 80}, false), EditorPage::Key);
        EXPECT_EQ(a().keys[1].x, x) << to_x - 3;
    }
}

TEST_F(MouseEditTest, HandleDragsOnAKey) {
    a().editor_page = EditorPage::Key;
    a().key_count = 1;
    struct Case {
        EditPoint handle;
        ElementBox expected;
    };
    // 100 x 40 at (100, 200); each handle dragged 20 right and 10 down.
    const Case cases[] = {{{200, 240}, {100, 200, 120, 50}}, {{100, 200}, {120, 210, 80, 30}}};
    for (const Case& c : cases) {
        place(a().keys[1], 100, 200, 100, 40);
        press(c.handle);
        edit.drag(a(), {c.handle.x + 20, c.handle.y + 10}, false);
        EXPECT_EQ(box_of(a().keys[1]), c.expected);
        edit.release(a(), undo.get());
    }
}

TEST_F(MouseEditTest, WindowPageSearch) {
    a().editor_page = EditorPage::Win;
    a().window_count = 2;
    place(a().windows[1], 0, 0, 200, 200);
    place(a().windows[2], 180, 180, 50, 50);

    // Window 1 is never picked by a click: with none current nothing is grabbed.
    a().current_window = 0;
    const WindowRecord area = a().windows[0];
    press({50, 50});
    EXPECT_EQ(a().current_window, 0);
    EXPECT_EQ(edit.drag_mode(), DragMode::None);
    edit.drag(a(), {60, 60}, false);
    EXPECT_TRUE(same_bytes(a().windows[0], area));  // the application area stays
    edit.release(a(), undo.get());

    // When it is current its body and handles work.
    a().current_window = 1;
    press({50, 50});
    EXPECT_EQ(a().current_window, 1);
    EXPECT_EQ(edit.drag_mode(), DragMode::Move);
    edit.drag(a(), {60, 55}, false);
    EXPECT_EQ(box_of(a().windows[1]), (ElementBox{10, 5, 200, 200}));
    edit.release(a(), undo.get());
    place(a().windows[1], 0, 0, 200, 200);

    // A press on window 1's bottom-right handle inside window 2 selects window 2.
    press({195, 195});
    EXPECT_EQ(a().current_window, 2);
    EXPECT_EQ(edit.drag_mode(), DragMode::Move);
    edit.release(a(), undo.get());

    // Fix selection keeps window 1 and its handle.
    a().current_window = 1;
    a().fix_selection = true;
    press({195, 195});
    EXPECT_EQ(a().current_window, 1);
    EXPECT_EQ(edit.drag_mode(), DragMode::BottomRight);
    EXPECT_TRUE(same_bytes(edit.window_copy(), a().windows[1]));
}

TEST_F(MouseEditTest, CommandPageOnlyPicksTheKey) {
    a().raster_size = 10;
    a().snap_mask = 0xF;
    a().key_count = 2;
    place(a().keys[1], 13, 13, 40, 20);
    place(a().keys[2], 200, 200, 40, 20);
    for (EditorPage page : {EditorPage::Com, EditorPage::Act}) {
        a().editor_page = page;
        a().current_key = 2;
        EXPECT_EQ(edit.press(a(), {20, 20}, false), page);
        edit.grab(a());
        EXPECT_EQ(a().current_key, 1);
        EXPECT_EQ(box_of(a().keys[1]), (ElementBox{13, 13, 40, 20}));  // not snapped there
        EXPECT_EQ(edit.drag(a(), {90, 90}, false), std::nullopt);
        EXPECT_EQ(edit.release(a(), undo.get()), std::nullopt);
    }
    EXPECT_EQ(undo->undo_steps(), 0);
    a().editor_page = EditorPage::Key;
    press({20, 20});
    EXPECT_EQ(box_of(a().keys[1]), (ElementBox{10, 10, 40, 20}));
}

TEST_F(MouseEditTest, ReleaseRecordsOnlyAChange) {
    a().raster_size = 10;
    a().snap_mask = 0xF;
    a().editor_page = EditorPage::Key;
    a().key_count = 2;
    place(a().keys[1], 10, 10, 40, 20);  // on the raster
    place(a().keys[2], 103, 100, 40, 20);

    // Press and release without motion on a key on the raster: nothing. Motion that ends where it began: nothing.
    press({20, 20});
    EXPECT_EQ(edit.release(a(), undo.get()), std::nullopt);
    press({20, 20});
    edit.drag(a(), {40, 40}, false);
    edit.drag(a(), {20, 20}, false);
    EXPECT_EQ(edit.release(a(), undo.get()), std::nullopt);
    EXPECT_EQ(undo->undo_steps(), 0);

    // A release this window saw no press for (the second click of a double click in a dialog) records
    // nothing, even over a changed element.
    a().keys[1].x = 70;
    EXPECT_EQ(edit.release(a(), undo.get()), std::nullopt);
    EXPECT_EQ(undo->undo_steps(), 0);
    a().keys[1].x = 10;

    // A press that snaps a key onto the raster: one step whose undo puts it back off the raster.
    const KeyRecord off = a().keys[2];
    press({110, 105});
    EXPECT_EQ(a().keys[2].x, 100);
    EXPECT_EQ(edit.release(a(), undo.get()), EditorPage::Key);
    EXPECT_EQ(undo->undo_steps(), 1);
    undo->undo();
    EXPECT_TRUE(same_bytes(a().keys[2], off));
}

// The motions of a quick drag can be lost before the release: the release point ends the drag.
TEST_F(MouseEditTest, TheReleasePointEndsADragWhoseLastMotionsWereLost) {
    AppData& d = a();
    d.editor_page = EditorPage::Win;
    d.window_count = 2;
    place(d.windows[2], 50, 50, 100, 60);
    const WindowRecord first = d.windows[2];

    // One motion of five arrived; the release at 60, 40 from the press puts the window 60, 40 further.
    press({100, 80});
    edit.drag(d, {112, 88}, false);
    EXPECT_EQ(edit.finish_drag(d, {160, 120}, false), EditorPage::Win);
    EXPECT_EQ(box_of(d.windows[2]), (ElementBox{110, 90, 100, 60}));
    EXPECT_EQ(edit.release(d, undo.get()), EditorPage::Win);
    EXPECT_EQ(undo->undo_steps(), 1);  // the whole drag is one step
    undo->undo();
    EXPECT_TRUE(same_bytes(d.windows[2], first));

    // None arrived: a handle still resizes to the release point.
    d.editor_page = EditorPage::Key;
    d.key_count = 1;
    place(d.keys[1], 100, 200, 100, 40);
    press({200, 240});
    edit.finish_drag(d, {220, 250}, false);
    EXPECT_EQ(box_of(d.keys[1]), (ElementBox{100, 200, 120, 50}));
    edit.release(d, undo.get());

    // A release where the last motion was, or a click, adds no step: a group off the raster stays off it.
    press({120, 215});
    edit.drag(d, {130, 215}, false);
    const KeyRecord dragged = d.keys[1];
    EXPECT_EQ(edit.finish_drag(d, {130, 215}, false), std::nullopt);
    EXPECT_TRUE(same_bytes(d.keys[1], dragged));
    edit.release(d, undo.get());
    d.editor_page = EditorPage::Grp;
    d.raster_size = 10;
    d.snap_mask = SnapMask::kX | SnapMask::kY;
    place(d.keys[1], 303, 303, 20, 20);
    d.keys[1].group = 2;
    d.current_group = 2;
    edit.press(d, {305, 305}, false);
    EXPECT_EQ(edit.finish_drag(d, {305, 305}, false), std::nullopt);
    EXPECT_EQ(box_of(d.keys[1]), (ElementBox{303, 303, 20, 20}));
    edit.release(d, undo.get());

    // A release with no press seen by this window moves nothing.
    EXPECT_EQ(edit.finish_drag(d, {400, 400}, false), std::nullopt);
    EXPECT_EQ(box_of(d.keys[1]), (ElementBox{303, 303, 20, 20}));
}

TEST_F(MouseEditTest, MoveContentIsOneUndoStep) {
    AppData& d = a();
    d.editor_page = EditorPage::Win;
    d.move_content = true;
    d.window_count = 3;
    d.key_count = 3;
    d.object_count = 1;
    place(d.windows[2], 100, 100, 100, 100);    // the one moved
    place(d.windows[3], 150, 150, 100, 100);    // overlaps
    place(d.keys[1], 120, 120, 20, 20);         // inside
    place(d.keys[2], 300, 300, 20, 20);         // outside, never reached
    place(d.keys[3], 230, 105, 10, 10);         // passed over on the way
    place(d.objects[1], 190, 190, 20, 20);      // overlaps the edge
    place(d.windows[1], 500, 500, 10, 10);      // away, never reached
    const std::unique_ptr<AppData> before = std::make_unique<AppData>();
    std::memcpy(before->windows.data(), d.windows.data(), sizeof d.windows);
    std::memcpy(before->keys.data(), d.keys.data(), sizeof d.keys);
    std::memcpy(before->objects.data(), d.objects.data(), sizeof d.objects);

    press({110, 110});
    ASSERT_EQ(d.current_window, 2);
    edit.drag(d, {130, 115}, false);  // step 1: +20, +5
    EXPECT_EQ(box_of(d.windows[2]), (ElementBox{120, 105, 100, 100}));
    EXPECT_EQ(edit.previous_rect(), (ElementBox{100, 100, 100, 100}));
    EXPECT_EQ(box_of(d.keys[1]), (ElementBox{140, 125, 20, 20}));
    EXPECT_EQ(box_of(d.windows[3]), (ElementBox{170, 155, 100, 100}));
    EXPECT_EQ(box_of(d.objects[1]), (ElementBox{210, 195, 20, 20}));
    EXPECT_EQ(box_of(d.keys[3]), (ElementBox{230, 105, 10, 10}));  // not yet under the window
    edit.drag(d, {170, 115}, false);  // step 2: +40; the window covered 120..220, key 3 at 230 stays
    EXPECT_EQ(box_of(d.keys[3]), (ElementBox{230, 105, 10, 10}));
    edit.drag(d, {200, 115}, false);  // step 3: +30 from 160..260: key 3 is picked up
    EXPECT_EQ(box_of(d.keys[3]), (ElementBox{260, 105, 10, 10}));
    EXPECT_EQ(box_of(d.keys[1]), (ElementBox{210, 125, 20, 20}));
    EXPECT_TRUE(same_bytes(d.keys[2], before->keys[2]));
    EXPECT_TRUE(same_bytes(d.windows[1], before->windows[1]));

    EXPECT_EQ(edit.release(d, undo.get()), EditorPage::Win);
    undo->undo();
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(same_bytes(d.windows[i], before->windows[i])) << "window " << i;
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(same_bytes(d.keys[i], before->keys[i])) << "key " << i;
    EXPECT_TRUE(same_bytes(d.objects[1], before->objects[1]));
    EXPECT_EQ(undo->undo_steps(), 0);
    undo->redo();
    EXPECT_EQ(box_of(d.windows[2]), (ElementBox{190, 105, 100, 100}));
    EXPECT_EQ(box_of(d.windows[3]), (ElementBox{240, 155, 100, 100}));
    EXPECT_EQ(box_of(d.keys[3]), (ElementBox{260, 105, 10, 10}));
    EXPECT_EQ(box_of(d.objects[1]), (ElementBox{280, 195, 20, 20}));

    // Without "move content" the window goes alone and one plain step is recorded.
    d.move_content = false;
    press({210, 110});
    edit.drag(d, {220, 110}, false);
    EXPECT_EQ(box_of(d.keys[1]), (ElementBox{210, 125, 20, 20}));
    edit.release(d, undo.get());
    EXPECT_EQ(box_of(d.windows[2]), (ElementBox{200, 105, 100, 100}));
    EXPECT_EQ(undo->undo_steps(), 7);  // five element steps under their compound step, and this one
}

TEST_F(MouseEditTest, GroupPageClick) {
    AppData& d = a();
    d.editor_page = EditorPage::Grp;
    d.window_count = 1;
    d.key_count = 1;
    d.object_count = 1;
    place(d.windows[1], 0, 0, 300, 300);
    d.windows[1].group = 7;
    place(d.keys[1], 50, 50, 20, 20);
    d.keys[1].group = 3;
    place(d.objects[1], 100, 100, 20, 20);
    d.objects[1].group = 4;
    d.current_group = 5;

    struct Case {
        bool add_mode;
        EditPoint p;
        std::int32_t current_group, key_group, object_group, window_group;
    };
    const Case cases[] = {
        {true, {55, 55}, 5, 5, 4, 7},      // the key joins the current group
        {true, {200, 200}, 5, 5, 4, 7},    // window 1 is not taken in add mode
        {false, {105, 105}, 4, 5, 4, 7},   // the object's group becomes current
        {false, {200, 200}, 7, 5, 4, 7},   // window 1 is, without it
        {false, {400, 400}, 7, 5, 4, 7},   // nothing there
    };
    for (const Case& c : cases) {
        d.group_add_mode = c.add_mode;
        EXPECT_EQ(edit.press(d, c.p, false), EditorPage::Grp);
        EXPECT_EQ(d.current_group, c.current_group) << c.p.x;
        EXPECT_EQ(d.keys[1].group, c.key_group) << c.p.x;
        EXPECT_EQ(d.objects[1].group, c.object_group) << c.p.x;
        EXPECT_EQ(d.windows[1].group, c.window_group) << c.p.x;
        edit.release(d, undo.get());
    }
    // Without add mode the key's group becomes current.
    d.keys[1].group = 3;
    d.group_add_mode = false;
    edit.press(d, {55, 55}, false);
    EXPECT_EQ(d.current_group, 3);
}

TEST_F(MouseEditTest, GroupDragAndRubberBand) {
    AppData& d = a();
    d.editor_page = EditorPage::Grp;
    d.raster_size = 10;
    d.snap_mask = SnapMask::kX | SnapMask::kY;
    d.key_count = 2;
    d.window_count = 2;
    place(d.keys[1], 300, 300, 20, 20);
    d.keys[1].group = 2;
    place(d.keys[2], 400, 400, 20, 20);
    d.keys[2].group = 9;
    place(d.windows[2], 500, 500, 20, 20);
    d.windows[2].group = 2;
    d.current_group = 2;

    edit.press(d, {305, 305}, false);
    EXPECT_EQ(edit.drag(d, {318, 309}, false), EditorPage::Grp);  // +13, +4 snapped
    EXPECT_EQ(box_of(d.keys[1]), (ElementBox{310, 300, 20, 20}));
    EXPECT_EQ(box_of(d.windows[2]), (ElementBox{510, 500, 20, 20}));
    EXPECT_EQ(box_of(d.keys[2]), (ElementBox{400, 400, 20, 20}));
    EXPECT_EQ(edit.grab_offset(), (EditPoint{318, 309}));
    edit.release(d, undo.get());
    EXPECT_EQ(undo->undo_steps(), 0);  // a group drag records no step

    struct Case {
        EditPoint from, to;
        ElementBox bounds;
    };
    const Case cases[] = {
        {{10, 10}, {110, 60}, {10, 10, 100, 50}},
        {{110, 60}, {10, 10}, {10, 10, 100, 50}},  // up and to the left
        {{110, 10}, {10, 60}, {10, 10, 100, 50}},
        {{10, 10}, {10, 10}, {10, 10, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(edit.press(d, c.from, true), EditorPage::Grp);
        EXPECT_EQ(edit.drag(d, c.to, true), std::nullopt);
        EXPECT_EQ(box_of(d.group_frame), c.bounds);
        EXPECT_EQ(edit.band_size(), (EditPoint{c.to.x - c.from.x, c.to.y - c.from.y}));
        edit.release(d, undo.get());
    }
    EXPECT_EQ(box_of(d.keys[1]), (ElementBox{310, 300, 20, 20}));  // the band moved nothing
}

// ---- live preview ----

struct PreviewCase {
    EditContext context;
    EditorPage kind;          // which record changes; Main for none
    std::size_t offset;       // of the 32-bit field
};

TEST(PreviewFields, EveryContextWritesItsFieldOnly) {
    using C = EditContext;
    const PreviewCase cases[] = {
        {C::None, EditorPage::Main, 0},
        {C::WindowX, EditorPage::Win, offsetof(WindowRecord, x)},
        {C::WindowY, EditorPage::Win, offsetof(WindowRecord, y)},
        {C::WindowWidth, EditorPage::Win, offsetof(WindowRecord, width)},
        {C::WindowHeight, EditorPage::Win, offsetof(WindowRecord, height)},
        {C::WindowFieldColour, EditorPage::Win, offsetof(WindowRecord, field_colour)},
        {C::WindowTextColour, EditorPage::Win, offsetof(WindowRecord, text_colour)},
        {C::WindowLayer, EditorPage::Win, offsetof(WindowRecord, layer)},
        {C::WindowMode, EditorPage::Win, offsetof(WindowRecord, mode)},
        {C::WindowTextZoom, EditorPage::Win, offsetof(WindowRecord, text_zoom)},
        {C::WindowTextAndMode, EditorPage::Main, 0},
        {C::KeyX, EditorPage::Key, offsetof(KeyRecord, x)},
        {C::KeyY, EditorPage::Key, offsetof(KeyRecord, y)},
        {C::KeyWidth, EditorPage::Key, offsetof(KeyRecord, width)},
        {C::KeyHeight, EditorPage::Key, offsetof(KeyRecord, height)},
        {C::KeyFieldColour, EditorPage::Key, offsetof(KeyRecord, field_colour)},
        {C::KeyTextColour, EditorPage::Key, offsetof(KeyRecord, text_colour)},
        {C::KeyAlternateFieldColour, EditorPage::Key, offsetof(KeyRecord, alternate_field_colour)},
        {C::KeyAlternateTextColour, EditorPage::Key, offsetof(KeyRecord, alternate_text_colour)},
        {C::KeyLayer, EditorPage::Key, offsetof(KeyRecord, layer)},
        {C::KeyMode, EditorPage::Key, offsetof(KeyRecord, mode)},
        {C::KeyAlternateMode, EditorPage::Key, offsetof(KeyRecord, alternate_mode)},
        {C::KeyTextZoom, EditorPage::Key, offsetof(KeyRecord, text_zoom)},
        {C::KeyTextAndMode, EditorPage::Main, 0},
        {C::KeyAlternateTextAndMode, EditorPage::Main, 0},
        {C::ObjectX, EditorPage::Obj, offsetof(ObjectRecord, x)},
        {C::ObjectY, EditorPage::Obj, offsetof(ObjectRecord, y)},
        {C::ObjectWidth, EditorPage::Obj, offsetof(ObjectRecord, width)},
        {C::ObjectHeight, EditorPage::Obj, offsetof(ObjectRecord, height)},
        {C::ObjectFieldColour, EditorPage::Obj, offsetof(ObjectRecord, fill_colour)},
        {C::ObjectTextColour, EditorPage::Obj, offsetof(ObjectRecord, text_colour)},
        {C::ObjectLayer, EditorPage::Obj, offsetof(ObjectRecord, layer)},
        {C::ObjectMode, EditorPage::Obj, offsetof(ObjectRecord, mode)},
        {C::ObjectTextZoom, EditorPage::Obj, offsetof(ObjectRecord, text_zoom)},
        {C::ObjectPictureAndMode, EditorPage::Main, 0},
        {C::ObjectValues, EditorPage::Main, 0},
    };
    ASSERT_EQ(std::size(cases), 36u);  // 0 and the 35 codes
    constexpr std::int32_t kValue = 0x12345678;
    auto d = std::make_unique<AppData>();
    d->window_count = 2;
    d->key_count = 2;
    d->object_count = 2;
    d->current_window = d->current_key = d->current_object = 2;
    for (int i = 1; i <= 2; ++i) {
        set_name(d->windows[i].name, "w");
        set_name(d->keys[i].name, "k");
        set_name(d->objects[i].name, "o");
    }
    const WindowRecord w = d->windows[2];
    const KeyRecord k = d->keys[2];
    const ObjectRecord o = d->objects[2];
    for (const PreviewCase& c : cases) {
        d->windows[2] = w;
        d->keys[2] = k;
        d->objects[2] = o;
        const bool wrote = write_preview_value(*d, c.context, kValue);
        EXPECT_EQ(wrote, c.kind != EditorPage::Main) << static_cast<int>(c.context);
        WindowRecord ew = w;
        KeyRecord ek = k;
        ObjectRecord eo = o;
        void* field = c.kind == EditorPage::Win   ? static_cast<void*>(reinterpret_cast<char*>(&ew) + c.offset)
                      : c.kind == EditorPage::Key ? static_cast<void*>(reinterpret_cast<char*>(&ek) + c.offset)
                      : c.kind == EditorPage::Obj ? static_cast<void*>(reinterpret_cast<char*>(&eo) + c.offset)
                                                  : nullptr;
        if (field) std::memcpy(field, &kValue, sizeof kValue);
        EXPECT_TRUE(same_bytes(d->windows[2], ew)) << static_cast<int>(c.context);
        EXPECT_TRUE(same_bytes(d->keys[2], ek)) << static_cast<int>(c.context);
        EXPECT_TRUE(same_bytes(d->objects[2], eo)) << static_cast<int>(c.context);
    }
    // Only an element that exists is written.
    for (std::int32_t current : {0, 3, -1}) {
        d->current_key = current;
        d->keys[3] = d->keys[0] = KeyRecord{};
        EXPECT_FALSE(write_preview_value(*d, EditContext::KeyX, kValue)) << current;
        EXPECT_EQ(d->keys[0].x, 0);
        EXPECT_EQ(d->keys[3].x, 0);
    }
}

TEST(PreviewFields, TextsBecomeAsciiAndAreCut) {
    auto d = std::make_unique<AppData>();
    d->window_count = d->key_count = d->object_count = 1;
    d->current_window = d->current_key = d->current_object = 1;

    EXPECT_TRUE(write_preview_text(*d, EditContext::KeyTextAndMode, wxString::FromUTF8("T\xC3\xBCr \xC3\xB6" "ffnen"), 0x8));
    EXPECT_EQ(field_text(d->keys[1].text), "T_r _ffnen");
    EXPECT_EQ(d->keys[1].mode, 0x8u);

    const wxString long_text(wxUniChar('a'), 250);
    EXPECT_TRUE(write_preview_text(*d, EditContext::KeyAlternateTextAndMode, long_text, 0x80000001u));
    EXPECT_EQ(field_text(d->keys[1].alternate_text), std::string(199, 'a'));
    EXPECT_EQ(d->keys[1].alternate_text[199], '\0');
    EXPECT_EQ(d->keys[1].alternate_mode, 0x80000001u);

    EXPECT_TRUE(write_preview_text(*d, EditContext::WindowTextAndMode, "bg.xpm", 0x400000));
    EXPECT_EQ(field_text(d->windows[1].text), "bg.xpm");
    EXPECT_EQ(d->windows[1].mode, 0x400000u);
    EXPECT_TRUE(write_preview_text(*d, EditContext::ObjectPictureAndMode, "dial.png", 0x8000));
    EXPECT_EQ(field_text(d->objects[1].picture_file), "dial.png");
    EXPECT_EQ(d->objects[1].mode, 0x8000u);

    // Other contexts and a missing element: nothing.
    const KeyRecord k = d->keys[1];
    EXPECT_FALSE(write_preview_text(*d, EditContext::KeyX, "x", 1));
    EXPECT_FALSE(write_preview_text(*d, EditContext::None, "x", 1));
    d->current_key = 2;
    EXPECT_FALSE(write_preview_text(*d, EditContext::KeyTextAndMode, "x", 1));
    EXPECT_TRUE(same_bytes(d->keys[1], k));
    EXPECT_EQ(d->keys[2].mode, 0u);
}

}  // namespace
}  // namespace zov
