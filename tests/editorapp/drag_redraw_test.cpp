// A drag step in the editor's drawing window draws again only where elements moved and the marks
// changed: random drags on the window, key, object and group pages (moving, resizing, carrying a
// window's content, the rubber band) on the dense screen of the benchmarks and on the same with 4,095
// small keys leave the back buffer exactly as a full redraw of the same document does, step after step,
// while each step draws only a part of the buffer.
#include "editorapp/editor_fixture.h"

#include <memory>
#include <random>
#include <string>

#include <wx/image.h>

#include "dense_app.h"

namespace zov::test {
namespace {

wxMouseEvent mouse(wxEventType type, wxPoint p, bool left, bool ctrl = false) {
    wxMouseEvent e(type);
    e.m_x = p.x;
    e.m_y = p.y;
    e.m_leftDown = left;
    e.m_controlDown = ctrl;
    return e;
}

struct DragRedrawTest : EditorAppFixture {
    void SetUp() override {
        EditorAppFixture::SetUp();
        make_drawing();
        drawing->set_client_size(1024, 768);
        drawing->Show();
    }
    void TearDown() override {
        delete reference;
        EditorAppFixture::TearDown();
    }

    // The screen with the editor's raster and marks, a few elements in group 1; and a drawing window of
    // its own over the same documents that only ever redraws in full.
    void load(void (*fill)(AppData&, SharedBlock&)) {
        fill(A(), *link().block());
        A().raster_size = 10;
        A().snap_mask = 0xF;
        A().raster_visible = true;
        A().show_selection = true;
        for (int i = 1; i <= A().key_count; i += 37) A().keys[static_cast<std::size_t>(i)].group = 1;
        A().windows[3].group = 1;
        A().objects[5].group = 1;
        // A sweeping diagram moves on at every draw, so that no two full redraws agree: the diagrams
        // and scopes stand still here (no continuous run, no new samples).
        SharedBlock& block = *link().block();
        for (int i = 1; i <= A().object_count; ++i) {
            const ObjectRecord& o = A().objects[static_cast<std::size_t>(i)];
            if (o.kind >= 7 && o.kind <= 10) set_var(&block, o.data_index, 0);
        }
        for (int b = 0; b < kBufferCount; ++b) buffer(&block, b)->flags = 0;
        drawing->resize_buffer(1024, 768);
        DrawWinSetup setup;
        setup.look = DrawLook::Editor;
        setup.documents = home->documents();
        setup.settings = home->settings();
        setup.block = link().block();
        setup.buffer_size = {1024, 768};
        reference = new DrawWin(setup);
        const wxImage first = full_redraw();
        ASSERT_EQ(difference(first, full_redraw()), "") << "two full redraws of the screen differ";
    }

    wxImage full_redraw() {
        reference->set_group_rubber_band(drawing->group_rubber_band());
        reference->redraw_all();
        return reference->back_buffer().ConvertToImage();
    }

    // The pixels that differ, with the first of them.
    std::string difference(const wxImage& shown, const wxImage& expected) {
        long count = 0;
        std::string first;
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x)
                if (shown.GetRed(x, y) != expected.GetRed(x, y) || shown.GetGreen(x, y) != expected.GetGreen(x, y) ||
                    shown.GetBlue(x, y) != expected.GetBlue(x, y)) {
                    if (count++ == 0) first = " first at " + std::to_string(x) + "," + std::to_string(y);
                    }
        return count == 0 ? std::string() : std::to_string(count) + " pixels differ;" + first;
    }

    // The place a press takes for the page: the middle or a handle of a random element of its table.
    wxPoint press_point(std::mt19937& random, EditorPage page) {
        auto pick = [&](int count) { return std::uniform_int_distribution<int>(1, std::max(count, 1))(random); };
        ElementBox b;
        switch (page) {
            case EditorPage::Win: b = box_of(A().windows[static_cast<std::size_t>(1 + pick(A().window_count - 1))]); break;
            case EditorPage::Obj: b = box_of(A().objects[static_cast<std::size_t>(pick(A().object_count))]); break;
            default: b = box_of(A().keys[static_cast<std::size_t>(pick(A().key_count))]); break;
        }
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
            case 0: return {b.x + b.width, b.y + b.height};      // bottom-right handle
            case 1: return {b.x, b.y};                            // top-left handle
            case 2: return {b.x + b.width / 2, b.y + b.height};  // bottom-middle handle
            default: return {b.x + b.width / 2, b.y + b.height / 2};
        }
    }

    // Drags on random pages, each step compared with a full redraw; how many steps drew a part only.
    void random_drags(unsigned seed, int drags) {
        std::mt19937 random(seed);
        const EditorPage pages[] = {EditorPage::Key, EditorPage::Win, EditorPage::Obj, EditorPage::Grp};
        int partial = 0, steps = 0;
        for (int d = 0; d < drags; ++d) {
            const EditorPage page = pages[d % 4];
            frame->notebook()->SetSelection(static_cast<int>(page));
            A().move_content = std::uniform_int_distribution<int>(0, 1)(random) == 1;
            const bool ctrl = page == EditorPage::Grp && d % 8 == 7;
            wxPoint p = press_point(random, page);
            wxMouseEvent down = mouse(wxEVT_LEFT_DOWN, p, true, ctrl);
            drawing->on_left_down(down);
            ASSERT_EQ(difference(drawing->back_buffer().ConvertToImage(), full_redraw()), "")
                << "press " << d << " on page " << static_cast<int>(page);
            for (int s = 0; s < 4; ++s) {
                p += wxPoint(std::uniform_int_distribution<int>(-40, 40)(random),
                             std::uniform_int_distribution<int>(-30, 30)(random));
                wxMouseEvent motion = mouse(wxEVT_MOTION, p, true, ctrl);
                drawing->on_mouse_move(motion);
                ++steps;
                const wxRect area = drawing->last_redraw_area();
                if (!area.IsEmpty() && area != wxRect(0, 0, 1024, 768)) ++partial;
                ASSERT_EQ(difference(drawing->back_buffer().ConvertToImage(), full_redraw()), "")
                    << "drag " << d << " step " << s << " on page " << static_cast<int>(page) << " to " << p.x
                    << "," << p.y << (ctrl ? " with Ctrl" : "") << (A().move_content ? " carrying" : "");
            }
            wxMouseEvent up = mouse(wxEVT_LEFT_UP, p, false, ctrl);
            drawing->on_left_up(up);
            if (ctrl) {
                wxKeyEvent released(wxEVT_KEY_UP);
                drawing->on_key_up(released);
            }
        }
        // Many steps drew a part only: not those that moved large windows, the content they carry or
        // groups spread over the screen, nor those that moved nothing.
        EXPECT_GT(partial, steps / 4);
    }

    DrawWin* reference = nullptr;
};

TEST_F(DragRedrawTest, DenseScreenComesOutAsAFullRedrawAfterEveryStep) {
    load(bench::fill_dense);
    random_drags(51, 24);
}

TEST_F(DragRedrawTest, ScreenOf4095KeysComesOutAsAFullRedrawAfterEveryStep) {
    load(bench::fill_many_keys);
    random_drags(4095, 16);
}

// A step that moved nothing draws nothing; one that changes anything but the places of elements (here
// the marks shown) is drawn in full.
TEST_F(DragRedrawTest, AStepThatMovedNothingDrawsNothingAndAnotherPageDrawsAll) {
    load(bench::fill_dense);
    frame->notebook()->SetSelection(static_cast<int>(EditorPage::Key));
    const KeyRecord& key = A().keys[1];
    const wxPoint middle(key.x + key.width / 2, key.y + key.height / 2);
    wxMouseEvent down = mouse(wxEVT_LEFT_DOWN, middle, true);
    drawing->on_left_down(down);
    wxMouseEvent far = mouse(wxEVT_MOTION, middle + wxPoint(30, 20), true);
    drawing->on_mouse_move(far);
    EXPECT_FALSE(drawing->last_redraw_area().IsEmpty());
    EXPECT_EQ(difference(drawing->back_buffer().ConvertToImage(), full_redraw()), "");
    drawing->on_mouse_move(far);  // the same place again
    EXPECT_TRUE(drawing->last_redraw_area().IsEmpty());
    A().show_selection = false;
    wxMouseEvent back = mouse(wxEVT_MOTION, middle, true);
    drawing->on_mouse_move(back);
    EXPECT_EQ(drawing->last_redraw_area(), wxRect(0, 0, 1024, 768));  // drawn in full: the marks went
    EXPECT_EQ(difference(drawing->back_buffer().ConvertToImage(), full_redraw()), "");
}

}  // namespace
}  // namespace zov::test
