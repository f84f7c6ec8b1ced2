// The drawing window's arithmetic without a display: scaling to the display and back (also with the
// scratch document and document B used in between), the hit tests and clipping of the clipboard
// copies, the raster grid and the action crosshair.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "ZovClasses/DrawWinRules.h"
#include "document/Documents.h"
#include "document/ModeBits.h"
#include "document/TextData.h"

namespace zov {
namespace {

template <typename Record>
void place(Record& r, int x, int y, int w, int h, std::uint32_t zoom = 10) {
    r.x = x;
    r.y = y;
    r.width = w;
    r.height = h;
    r.text_zoom = zoom;
}

template <typename Record>
ElementGeometry geometry(const Record& r) {
    return {r.x, r.y, r.width, r.height, r.text_zoom};
}

// A document with elements in every table, window 0 and object 0 included.
void fill(AppData& d, int seed) {
    d.application_width = 640 + seed;
    d.application_height = 480 + seed;
    d.window_count = 3;
    d.key_count = 4;
    d.object_count = 2;
    for (int i = 0; i <= 3; ++i) place(d.windows[i], 3 * i + seed, 5 * i + 1, 101 + i, 77 + i, 7 + i);
    for (int i = 1; i <= 4; ++i) place(d.keys[i], 7 * i + seed, 11 * i, 33 + i, 21 + i, 13 | TextZoomWord::kBold);
    for (int i = 0; i <= 2; ++i) place(d.objects[i], 9 * i + seed, 13 * i, 55 + i, 44 + i, 20 | TextZoomWord::kItalic);
}

std::vector<ElementGeometry> snapshot(const AppData& d) {
    std::vector<ElementGeometry> all;
    for (int i = 0; i <= d.window_count; ++i) all.push_back(geometry(d.windows[i]));
    for (int i = 1; i <= d.key_count; ++i) all.push_back(geometry(d.keys[i]));
    for (int i = 0; i <= d.object_count; ++i) all.push_back(geometry(d.objects[i]));
    return all;
}

TEST(ScaleElements, KeyScaledByBothFactorsZoomByTheSmallerBoldKept) {
    DocumentSet docs;
    AppData& a = *docs.A;
    a.key_count = 1;
    place(a.keys[1], 10, 7, 11, 9, 13 | TextZoomWord::kBold);
    ElementGeometryStore store;
    scale_elements(a, store, 1.5f, 2.0f);
    const KeyRecord& k = a.keys[1];
    EXPECT_EQ(k.x, 15);
    EXPECT_EQ(k.width, 16);  // 16.5 truncated
    EXPECT_EQ(k.y, 14);
    EXPECT_EQ(k.height, 18);
    EXPECT_EQ(text_zoom_value(k.text_zoom), 19);  // 1.5 * 13 = 19.5 truncated
    EXPECT_TRUE(k.text_zoom & TextZoomWord::kBold);

    restore_element_geometry(store);
    EXPECT_EQ(geometry(a.keys[1]), (ElementGeometry{10, 7, 11, 9, 13 | TextZoomWord::kBold}));
    EXPECT_TRUE(store.empty());
}

TEST(ScaleElements, EveryTableIncludingWindowAndObjectZeroIsScaledAndRestoredExactly) {
    DocumentSet docs;
    AppData& a = *docs.A;
    fill(a, 0);
    const auto before = snapshot(a);
    ElementGeometryStore store;
    scale_elements(a, store, 1.3f, 0.7f);
    EXPECT_EQ(a.windows[0].width, scale_coordinate(101, 1.3f));
    EXPECT_EQ(a.objects[0].height, scale_coordinate(44, 0.7f));
    EXPECT_EQ(a.keys[4].x, scale_coordinate(28, 1.3f));
    EXPECT_NE(snapshot(a), before);
    // Factors that do not divide evenly: restoring is putting back, not scaling back.
    restore_element_geometry(store);
    EXPECT_EQ(snapshot(a), before);
    EXPECT_EQ(a.application_width, 640);
}

// The store's normaliser and group paste write the scratch document, and a sub-menu scaled during a
// run is document B: none of them may change what leaving full screen gives back.
TEST(ScaleElements, RestoreIsExactAfterAStoreAndASubMenuScaleInBetween) {
    DocumentSet docs;
    AppData& a = *docs.A;
    AppData& b = *docs.B;
    fill(a, 0);
    fill(b, 50);
    const auto a_before = snapshot(a), b_before = snapshot(b);
    ElementGeometryStore store;
    scale_elements(a, store, 2.0f, 1.5f);
    a.application_width = 1280;  // the buffer took the display's size
    a.application_height = 1024;

    normalize_for_store(a, *docs.C);  // writes C
    fill(*docs.C, 999);               // group paste works there too
    scale_elements(b, store, 2.0f, 1.5f);

    restore_element_geometry(store);
    EXPECT_EQ(snapshot(a), a_before);
    EXPECT_EQ(snapshot(b), b_before);
    EXPECT_EQ(a.application_width, 640);
    EXPECT_EQ(a.application_height, 480);
}

TEST(ScaleElements, ScalingADocumentAgainKeepsOnlyItsNewestGeometry) {
    DocumentSet docs;
    AppData& b = *docs.B;
    fill(b, 0);
    ElementGeometryStore store;
    scale_elements(b, store, 2.0f, 2.0f);
    fill(b, 7);  // another sub-menu file read into B
    const auto reloaded = snapshot(b);
    scale_elements(b, store, 2.0f, 2.0f);
    restore_element_geometry(store);
    EXPECT_EQ(snapshot(b), reloaded);
}

TEST(ScaleElements, CountsBeyondTheTablesAreHeldToThem) {
    DocumentSet docs;
    AppData& a = *docs.A;
    a.window_count = 100000;
    a.key_count = -5;
    a.object_count = INT_MAX;
    place(a.windows[kMaxWindows], 10, 10, 10, 10);
    ElementGeometryStore store;
    scale_elements(a, store, 2.0f, 2.0f);
    EXPECT_EQ(a.windows[kMaxWindows].x, 20);
    EXPECT_EQ(store.find(a)->windows.size(), static_cast<std::size_t>(kMaxWindows) + 1);
    EXPECT_EQ(store.find(a)->keys.size(), 1u);
    restore_element_geometry(store);
    EXPECT_EQ(a.windows[kMaxWindows].x, 10);
}

TEST(ScaleElements, TextZoomKeepsItsFlagsAndIsHeldAtNineBits) {
    const struct {
        std::uint32_t word;
        float fx, fy;
        std::uint32_t expected;
    } cases[] = {
        {13 | TextZoomWord::kBold, 1.5f, 2.0f, 19 | TextZoomWord::kBold},
        {10 | TextZoomWord::kAlternate | TextZoomWord::kItalic, 0.5f, 3.0f,
         5 | TextZoomWord::kAlternate | TextZoomWord::kItalic},
        {300, 2.0f, 2.0f, 0x1FF},          // 600 does not wrap round to 88
        {0xFFFFF000u | 40, 0.1f, 1.0f, 0xFFFFF000u | 4},  // bits above the zoom stay
        {0, 4.0f, 4.0f, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(scale_text_zoom(c.word, c.fx, c.fy), c.expected) << c.word;
}

TEST(ScaleElements, CoordinatesTruncateTowardZero) {
    EXPECT_EQ(scale_coordinate(11, 1.5f), 16);
    EXPECT_EQ(scale_coordinate(-11, 1.5f), -16);
    EXPECT_EQ(scale_coordinate(INT_MAX, 4.0f), INT_MAX);  // held, not wrapped
}

TEST(DisplayScale, WindowOneWithoutAreaOrNoWindowMeansNoScaling) {
    DocumentSet docs;
    AppData& a = *docs.A;
    EXPECT_FALSE(display_scale(1280, 1024, a));  // no window at all
    a.window_count = 1;
    place(a.windows[1], 0, 0, 640, 0);
    EXPECT_FALSE(display_scale(1280, 1024, a));
    place(a.windows[1], 0, 0, 0, 480);
    EXPECT_FALSE(display_scale(1280, 1024, a));
    place(a.windows[1], 0, 0, 640, 512);
    EXPECT_FALSE(display_scale(0, 1024, a));
    const auto s = display_scale(1280, 1024, a);
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->fx, 2.0f);
    EXPECT_FLOAT_EQ(s->fy, 2.0f);
}

TEST(HitTest, EdgesCountAndTheHighestIndexWins) {
    DocumentSet docs;
    AppData& a = *docs.A;
    a.window_count = 2;
    place(a.windows[1], 10, 20, 100, 50);
    place(a.windows[2], 60, 40, 100, 50);
    const struct {
        int px, py;
        int index;
    } cases[] = {
        {10, 20, 1}, {110, 70, 2}, {110, 20, 1}, {10, 70, 1},  // corners of window 1, one inside window 2
        {111, 20, 0}, {9, 30, 0}, {30, 71, 0},                 // one pixel outside
        {80, 50, 2},                                           // both: the higher index
        {160, 90, 2},                                          // window 2's bottom-right corner
    };
    for (const auto& c : cases) {
        const ElementHit hit = window_at(a, c.px, c.py);
        EXPECT_EQ(hit.index, c.index) << c.px << "," << c.py;
        EXPECT_EQ(hit.found(), c.index != 0);
    }
    EXPECT_EQ(window_at(a, 110, 70).rect, (PixRect{60, 40, 100, 50}));
}

TEST(HitTest, ObjectsBeforeKeysBeforeWindows) {
    DocumentSet docs;
    AppData& a = *docs.A;
    a.window_count = 1;
    a.key_count = 1;
    a.object_count = 1;
    place(a.windows[1], 0, 0, 300, 200);
    place(a.keys[1], 10, 10, 50, 30);
    place(a.objects[1], 40, 20, 60, 60);
    EXPECT_EQ(element_at(a, 20, 15).kind, HitKind::Key);    // a key on a window
    EXPECT_EQ(element_at(a, 45, 25).kind, HitKind::Object); // covered by the object and the key
    EXPECT_EQ(element_at(a, 200, 150).kind, HitKind::Window);
    EXPECT_EQ(element_at(a, 301, 150).kind, HitKind::None);
    EXPECT_EQ(element_at(a, 20, 15).rect, (PixRect{10, 10, 50, 30}));
    a.key_count = -1;  // a count from a file that means nothing
    EXPECT_EQ(element_at(a, 20, 15).kind, HitKind::Window);
}

TEST(ClipToBuffer, TheCopyStaysInsideTheBuffer) {
    const struct {
        PixRect in;
        PixRect out;
    } cases[] = {
        {{10, 10, 20, 20}, {10, 10, 20, 20}},
        {{-5, -6, 20, 20}, {0, 0, 15, 14}},
        {{90, 40, 30, 30}, {90, 40, 10, 10}},
        {{-10, -10, 200, 200}, {0, 0, 100, 50}},
        {{100, 10, 5, 5}, {}},    // right of the buffer
        {{10, -20, 5, 20}, {}},   // ends where the buffer starts
        {{10, 10, -5, 5}, {}},    // negative size
        {{INT_MAX, 0, INT_MAX, 5}, {}},
    };
    for (const auto& c : cases) {
        const PixRect r = clip_to_buffer(c.in, 100, 50);
        if (empty_rect(c.out)) EXPECT_TRUE(empty_rect(r)) << c.in.x << "," << c.in.y;
        else EXPECT_EQ(r, c.out) << c.in.x << "," << c.in.y;
    }
}

TEST(Raster, StepsUpToAndIncludingTheLimit) {
    EXPECT_EQ(raster_steps(20, 5), (std::vector<int>{0, 5, 10, 15, 20}));
    EXPECT_EQ(raster_steps(22, 5), (std::vector<int>{0, 5, 10, 15, 20}));
    EXPECT_EQ(raster_steps(0, 5), (std::vector<int>{0}));
    EXPECT_TRUE(raster_steps(20, 0).empty());  // no endless loop
    EXPECT_TRUE(raster_steps(20, -3).empty());
    EXPECT_TRUE(raster_steps(-1, 5).empty());
    EXPECT_EQ(raster_steps(INT_MAX, INT_MAX).size(), 2u);
}

TEST(ActionCrosshair, KeyCentreWithIntegerHalvesMovedByTheRotationOffsets) {
    KeyRecord k{};
    place(k, 10, 20, 31, 11);
    ActionRecord act{};
    act.rotation_x = -4;
    act.rotation_y = 6;
    EXPECT_EQ(action_crosshair_point(k, act), (PixPoint{10 + 15 - 4, 20 + 5 + 6}));
}

TEST(AlternateLook, AlternateColoursModeAndText) {
    KeyRecord k{};
    k.field_colour = 1;
    k.alternate_field_colour = 2;
    k.text_colour = 3;
    k.alternate_text_colour = 4;
    k.mode = 5;
    k.alternate_mode = 6;
    std::strcpy(k.text, "normal");
    std::strcpy(k.alternate_text, "alt");
    const KeyRecord look = alternate_key_look(k);
    EXPECT_EQ(look.field_colour, 2u);
    EXPECT_EQ(look.text_colour, 4u);
    EXPECT_EQ(look.mode, 6u);
    EXPECT_STREQ(look.text, "alt");
    EXPECT_EQ(look.x, k.x);
}


TEST(FirstFill, OnlyASquareFilledFirstWindowCoveringTheBufferSparesTheClear) {
    namespace W = WindowModeBits;
    struct Case {
        const char* what;
        std::int32_t x, y, w, h;
        std::uint32_t mode;
        bool covers;
    };
    const Case cases[] = {
        {"exactly the buffer", 0, 0, 200, 100, W::kFillWindow, true},
        {"beyond it on every side", -5, -3, 220, 110, W::kFillWindow, true},
        {"one pixel short", 0, 0, 199, 100, W::kFillWindow, false},
        {"starting one pixel in", 0, 1, 200, 100, W::kFillWindow, false},
        {"not filled", 0, 0, 200, 100, W::kOuterFrame, false},
        {"round corners", 0, 0, 200, 100, W::kFillWindow | W::kRoundCorner, false},
        {"negative size", 200, 100, -200, -100, W::kFillWindow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentSet docs;
        AppData& d = *docs.A;
        d.window_count = 1;
        WindowRecord& w = d.windows[1];
        w.x = c.x, w.y = c.y, w.width = c.w, w.height = c.h;
        w.mode = c.mode;
        EXPECT_EQ(first_fill_covers(d, 200, 100), c.covers);
    }
    DocumentSet docs;
    AppData& d = *docs.A;
    EXPECT_FALSE(first_fill_covers(d, 200, 100));  // no window at all
    // The first drawn is the lowest layer's first window, not window 1.
    d.window_count = 2;
    d.windows[1] = WindowRecord{};
    d.windows[1].layer = 3;
    d.windows[1].mode = W::kFillWindow;
    d.windows[1].width = 200, d.windows[1].height = 100;
    d.windows[2] = d.windows[1];
    d.windows[2].layer = 1;
    d.windows[2].width = 50;
    EXPECT_FALSE(first_fill_covers(d, 200, 100));
    d.windows[2].layer = 9;  // never drawn
    EXPECT_TRUE(first_fill_covers(d, 200, 100));
}

// Repaint rectangles are joined into their bounding box where it adds at most 2048 pixels neither
// covers; a box that grew is tried against the others again.
TEST(RepaintRects, JoinedWhereTheBoxAddsLittle) {
    struct Case {
        const char* what;
        std::vector<PixRect> added;
        std::vector<PixRect> expected;
    };
    const Case cases[] = {
        {"side by side, overlapping", {{4, 4, 54, 41}, {54, 4, 54, 41}}, {{4, 4, 104, 41}}},
        {"one inside the other", {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}},
        {"far apart", {{0, 0, 50, 50}, {300, 0, 50, 50}}, {{0, 0, 50, 50}, {300, 0, 50, 50}}},
        // Side by side with a gap of 2048 pixels (a column 1 wide and 2048 high) and one more.
        {"a gap of exactly the slack", {{0, 0, 10, 2048}, {11, 0, 10, 2048}}, {{0, 0, 21, 2048}}},
        {"a gap of one pixel more", {{0, 0, 10, 2049}, {11, 0, 10, 2049}}, {{0, 0, 10, 2049}, {11, 0, 10, 2049}}},
        // The last joins the first; only the grown box joins the second, which was tried before.
        {"the grown box is tried again",
         {{0, 0, 100, 100}, {100, 0, 100, 200}, {0, 100, 100, 100}},
         {{0, 0, 200, 200}}},
        {"empty rectangles are no repaint", {{5, 5, 0, 9}, {5, 5, 9, -1}}, {}},
    };
    for (const Case& c : cases) {
        std::vector<PixRect> rects;
        for (const PixRect& r : c.added) add_repaint_rect(rects, r);
        EXPECT_EQ(rects, c.expected) << c.what;
    }
}

// Whatever comes, every pixel added stays covered and, while there are no more rectangles than are
// tried, no two left could still be joined.
TEST(RepaintRects, CoverEverythingAndLeaveNothingToJoin) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> at(0, 400), side(1, 60);
    for (int round = 0; round < 20; ++round) {
        std::vector<PixRect> added, rects;
        for (std::size_t i = 0; i < kRepaintJoinTries; ++i) {
            added.push_back({at(random), at(random), side(random), side(random)});
            add_repaint_rect(rects, added.back());
        }
        EXPECT_LE(rects.size(), added.size());
        for (const PixRect& r : added)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x)
                    ASSERT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const PixRect& c) {
                        return c.x <= x && x < c.x + c.w && c.y <= y && y < c.y + c.h;
                    })) << x << "," << y;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                std::vector<PixRect> pair{rects[i]};
                add_repaint_rect(pair, rects[j]);
                EXPECT_EQ(pair.size(), 2u) << "rectangles " << i << " and " << j << " could be joined";
            }
    }
}

// Joins are tried with the latest rectangles only; a rectangle held by any one, however old, adds
// nothing.
TEST(RepaintRects, OnlyTheLatestAreTriedButAnyHolds) {
    std::vector<PixRect> rects;
    add_repaint_rect(rects, {0, 0, 10, 10});
    for (std::size_t i = 0; i < kRepaintJoinTries; ++i)
        add_repaint_rect(rects, {300 + 300 * static_cast<int>(i), 0, 10, 10});
    add_repaint_rect(rects, {2, 2, 5, 5});  // inside the oldest
    EXPECT_EQ(rects.size(), kRepaintJoinTries + 1);
    add_repaint_rect(rects, {0, 5, 10, 10});  // beside the oldest, which is out of reach for a join
    EXPECT_EQ(rects.size(), kRepaintJoinTries + 2);
    add_repaint_rect(rects, {300 + 300 * static_cast<int>(kRepaintJoinTries - 1), 5, 10, 10});
    EXPECT_EQ(rects.size(), kRepaintJoinTries + 2);
    EXPECT_EQ(rects.back(), (PixRect{300 + 300 * static_cast<int>(kRepaintJoinTries - 1), 0, 10, 15}));
}

}  // namespace
}  // namespace zov
