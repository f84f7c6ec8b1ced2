// The drawing window as pixels of its back buffer: the order of the full redraw, the editor's marks
// and raster, the single elements of the run engine, the buffer's size, the screen modes with the
// scaling of all elements, and the clipboard copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/region.h>

#include "ZovClasses/ApplicationSize.h"
#include "ZovClasses/DrawWin.h"
#include "ZovClasses/PaintCanvas.h"
#include "document/ModeBits.h"
#include "document/TextData.h"
#include "document/Text.h"
#include "sharedblock/SharedBlock.h"

namespace zov {
namespace {

using test::pixel;

const wxColour kWhite(255, 255, 255);
const wxColour kBlack(0, 0, 0);
const wxColour kRed(255, 0, 0);

// The colour words hold red in the lowest byte: 0x0000FF is checked against wxColour(255, 0, 0)
// and 0xFF0000 against wxColour(0, 0, 255). Grey reads the same either way, so only the other
// three would reveal swapped channels.
constexpr std::uint32_t kRedWord = 0x0000FF;
constexpr std::uint32_t kGreenWord = 0x00FF00;
constexpr std::uint32_t kBlueWord = 0xFF0000;
constexpr std::uint32_t kGreyWord = 0x808080;

struct Rect {
    int x, y, w, h;
};

// Sets the geometry and the layer and leaves every other field as it was. One template serves
// windows, keys and objects because the three records name these fields alike.
template <typename Record>
void place(Record& r, Rect g, int layer) {
    r.x = g.x;
    r.y = g.y;
    r.width = g.w;
    r.height = g.h;
    r.layer = layer;
}

// The count is raised before the record is filled, so the first window is number 1 and slot 0
// stays untouched. The returned number scheme matters to tests that set current_window: after
// black_ground() the next window is number 2.
WindowRecord& add_window(AppData& d, Rect g, std::uint32_t colour, int layer = 0) {
    WindowRecord& w = d.windows[++d.window_count];
    place(w, g, layer);
    w.field_colour = colour;
    // Filling is the only mode bit, without a frame, so even the outermost pixels of the rectangle
    // have the field colour. The clipboard tests read pixel (0, 0) of a copy and rely on this.
    w.mode = WindowModeBits::kFillWindow;
    return w;
}

// Kind 0 draws the common part only: a filled rectangle.
ObjectRecord& add_object(AppData& d, Rect g, std::uint32_t colour, int layer = 0) {
    ObjectRecord& o = d.objects[++d.object_count];
    place(o, g, layer);
    o.fill_colour = colour;
    o.mode = ObjectModeBits::kFillObj;
    o.text_zoom = 10;
    return o;
}

// The alternate colours and mode are not set here; tests of the alternate look set them through
// the returned reference. The reference also lets a test set a further field in the same
// statement, such as key_code.
KeyRecord& add_key(AppData& d, Rect g, std::uint32_t colour, int layer = 0) {
    KeyRecord& k = d.keys[++d.key_count];
    place(k, g, layer);
    k.field_colour = colour;
    k.mode = KeyModeBits::kFillPick;
    k.text_zoom = 10;
    return k;
}

// Takes the place of the system clipboard, so that copies can be compared pixel by pixel. With
// opens set to false it refuses and records nothing, which lets a test see from images.size() that
// a failed copy left no trace.
class RecordingClipboard : public BitmapClipboard {
public:
    bool opens = true;
    std::vector<wxImage> images;
    bool put_bitmap(const wxBitmap& bitmap) override {
        if (!opens) return false;
        // Converted at once, so the recorded image is independent of what later happens to the
        // bitmap or to the buffer it was cut from.
        images.push_back(bitmap.ConvertToImage());
        return true;
    }
};

// Holds one drawing window together with the documents and the clipboard it is given by pointer.
// TearDown() deletes the window before these members are destroyed, so the pointers stay valid for
// as long as the window lives.
struct DrawWinTest : ::testing::Test {
    DocumentSet docs;
    RecordingClipboard clipboard;
    DrawWin* win = nullptr;

    void make(DrawLook look, int w = 200, int h = 150) {
        DrawWinSetup setup;
        setup.look = look;
        setup.documents = &docs;
        setup.settings = &test::painter_settings();
        setup.buffer_size = {w, h};
        win = new DrawWin(setup);
        win->set_clipboard(&clipboard);
        // Document A takes the buffer's size, so that the two agree at the start. The full screen
        // tests later expect exactly this size back, 200 x 150 by default.
        docs.A->application_width = w;
        docs.A->application_height = h;
    }
    void SetUp() override { make(DrawLook::Runtime); }
    void TearDown() override { delete win; }

    AppData& A() { return *docs.A; }
    // Each call converts the whole back buffer into a new image. A saved image does not follow
    // later drawing, so it can serve as the "before" of a comparison; tests that read many pixels
    // take one image and reuse it.
    wxImage buffer() { return win->back_buffer().ConvertToImage(); }
    // Converts the whole buffer for a single pixel and so always shows its present state. That
    // suits one or two checks after a redraw, not a loop over pixels.
    wxColour at(int x, int y) { return pixel(buffer(), x, y); }
    // A black window under everything, so that white marks show.
    void black_ground() { add_window(A(), {0, 0, win->back_buffer().GetWidth(), win->back_buffer().GetHeight()}, 0); }
};

// Layers order elements only within their own kind. At (50, 50) the red window on layer 3 meets
// the green object on layer 2 and green shows, because all windows are drawn before the first
// object; at (85, 85) the key on layer 0 covers even the object on layer 7.
TEST_F(DrawWinTest, WindowsThenObjectsThenKeysEachByLayer) {
    add_window(A(), {10, 10, 60, 60}, kRedWord, 3);
    add_object(A(), {40, 40, 60, 60}, kGreenWord, 2);  // covers the window on a higher layer
    add_key(A(), {80, 80, 40, 40}, kBlueWord, 0);      // covers the object on a higher layer
    add_object(A(), {80, 80, 10, 10}, kRedWord, 7);
    // Windows: a later layer covers an earlier one whatever their order in the table.
    add_window(A(), {130, 10, 40, 40}, kGreyWord, 1);
    add_window(A(), {130, 10, 40, 40}, kBlueWord, 0);
    // Layers outside 0..7 are never drawn.
    add_window(A(), {0, 120, 20, 20}, kRedWord, 8);
    add_key(A(), {30, 120, 20, 20}, kRedWord, -1);
    add_object(A(), {60, 120, 20, 20}, kRedWord, 100);
    win->redraw_all();
    const wxImage im = buffer();
    EXPECT_EQ(pixel(im, 20, 20), kRed);
    EXPECT_EQ(pixel(im, 50, 50), wxColour(0, 255, 0));
    EXPECT_EQ(pixel(im, 85, 85), wxColour(0, 0, 255));
    // Both windows cover this point. The blue one comes later in the table but lies on layer 0, so
    // the grey one on layer 1 is drawn after it.
    EXPECT_EQ(pixel(im, 150, 30), wxColour(128, 128, 128));
    EXPECT_EQ(pixel(im, 10, 130), kWhite);
    EXPECT_EQ(pixel(im, 40, 130), kWhite);
    EXPECT_EQ(pixel(im, 70, 130), kWhite);
    EXPECT_EQ(pixel(im, 199, 149), kWhite);  // the rest cleared to white
}

// The document is looked up at each redraw, not once when the window is made: switching with
// use_B() and use_A() is enough to change the picture, without telling the window.
TEST_F(DrawWinTest, TheCurrentDocumentIsDrawn) {
    add_window(A(), {0, 0, 50, 50}, kRedWord);
    add_window(*docs.B, {0, 0, 50, 50}, kBlueWord);
    docs.use_B();
    win->redraw_all();
    EXPECT_EQ(at(25, 25), wxColour(0, 0, 255));
    docs.use_A();
    win->redraw_all();
    EXPECT_EQ(at(25, 25), kRed);
}

TEST_F(DrawWinTest, ARedrawLeavesNothingOfTheLastOne) {
    add_window(A(), {0, 0, 50, 50}, kRedWord);
    win->redraw_all();
    // With no window left nothing paints over (25, 25), so the white expected there can only come
    // from the redraw clearing the buffer itself.
    A().window_count = 0;
    win->redraw_all();
    EXPECT_EQ(at(25, 25), kWhite);
}

// The same fixture with the editor's look. Its SetUp() replaces the base one, so just one window
// is made. The selection is switched on here, and tests that want a picture without marks switch
// it off.
struct EditorDrawWinTest : DrawWinTest {
    void SetUp() override {
        make(DrawLook::Editor);
        A().show_selection = true;
    }
};

TEST_F(EditorDrawWinTest, RasterPointsUpToAndIncludingTheApplicationSize) {
    // This must come first: resize_buffer() also sets A's application size, which would overwrite
    // the 20 x 15 below, and black_ground() takes its extent from the buffer as it is at that
    // moment.
    win->resize_buffer(30, 25);
    black_ground();
    A().application_width = 20;  // the grid ends at the application, not at the buffer
    A().application_height = 15;
    A().raster_visible = true;
    A().raster_size = 5;
    A().editor_page = EditorPage::Win;
    win->redraw_all();
    const wxImage im = buffer();
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 30; ++x) {
            // Both limits are included, which gives columns 0, 5, 10, 15, 20 and rows 0, 5, 10,
            // 15, so 20 points. (20, 15) is one of them; (25, 15) is inside the buffer but past
            // the application and stays black.
            const bool point = x % 5 == 0 && y % 5 == 0 && x <= 20 && y <= 15;
            EXPECT_EQ(pixel(im, x, y), point ? kWhite : kBlack) << x << "," << y;
        }
}

// The ground is black, so a single white pixel would betray a raster point. The runtime look has
// its own test, TheRuntimeLookHasNoMarksAndNoRaster.
TEST_F(EditorDrawWinTest, NoRasterBelowStepOneOnTheTestPageOrInTheRuntime) {
    black_ground();
    A().raster_visible = true;
    for (int step : {0, -4}) {
        A().raster_size = step;
        win->redraw_all();  // returns: no endless loop
        EXPECT_EQ(test::count_colour(buffer(), {0, 0, 200, 150}, kWhite), 0) << step;
    }
    A().raster_size = 5;
    A().editor_page = EditorPage::Test;
    win->redraw_all();
    EXPECT_EQ(at(5, 5), kBlack);
    // The same raster settings on another page do draw the point at (5, 5), so the black seen
    // before was due to the test page and not to the settings.
    A().editor_page = EditorPage::Main;
    win->redraw_all();
    EXPECT_EQ(at(5, 5), kWhite);
}

// The eight 8 x 8 handles: white inside a black outline, at the corners and middles of the element.
void expect_handles(const wxImage& im, Rect r) {
    // The order is the four corners clockwise from the top left, then the middles of the top,
    // right, bottom and left sides. Taking off 4 centres each 8 pixel handle on its point: for
    // {20, 20, 100, 50} the top middle one starts at (66, 16). Halves are integer halves.
    const int xs[] = {r.x - 4, r.x + r.w - 4, r.x + r.w - 4, r.x - 4, r.x + r.w / 2 - 4, r.x + r.w - 4,
                      r.x + r.w / 2 - 4, r.x - 4};
    const int ys[] = {r.y - 4, r.y - 4, r.y + r.h - 4, r.y + r.h - 4, r.y - 4, r.y + r.h / 2 - 4,
                      r.y + r.h - 4, r.y + r.h / 2 - 4};
    for (int i = 0; i < 8; ++i) {
        // Offset 3 lies in the white core, offsets 0 and 7 on the outline's left and right
        // columns. Callers fill their elements with 0x202020, so that both the white and the black
        // stand out where a handle lies over the element.
        EXPECT_EQ(pixel(im, xs[i] + 3, ys[i] + 3), kWhite) << "handle " << i;
        EXPECT_EQ(pixel(im, xs[i], ys[i] + 3), kBlack) << "handle " << i;
        EXPECT_EQ(pixel(im, xs[i] + 7, ys[i] + 3), kBlack) << "handle " << i;
    }
}

TEST_F(EditorDrawWinTest, SelectionHandlesOfTheCurrentElementByPage) {
    black_ground();
    const Rect window{20, 20, 100, 50}, key{60, 90, 40, 30}, object{130, 40, 50, 60};
    add_window(A(), window, 0x202020, 1);
    add_key(A(), key, 0x202020);
    add_object(A(), object, 0x202020);
    // The window is number 2 because the black ground is number 1. All three current elements are
    // set at once, so the page alone decides which of them gets the marks.
    A().current_window = 2;
    A().current_key = 1;
    A().current_object = 1;

    A().editor_page = EditorPage::Win;
    win->redraw_all();
    expect_handles(buffer(), window);
    // (50, 20) lies on the top edge between the handles, which take x 16 to 23 and 66 to 73 there,
    // so its white can only be the outline.
    EXPECT_EQ(at(window.x + 30, window.y), kWhite);  // the white outline

    for (EditorPage page : {EditorPage::Key, EditorPage::Com, EditorPage::Act}) {
        A().editor_page = page;
        win->redraw_all();
        expect_handles(buffer(), key);
        // The window's edge shows its own fill again: changing the page takes the marks off the
        // element that had them.
        EXPECT_EQ(at(window.x + 30, window.y), wxColour(0x20, 0x20, 0x20));
    }
    A().editor_page = EditorPage::Obj;
    win->redraw_all();
    expect_handles(buffer(), object);

    A().show_selection = false;  // "togle selection"
    win->redraw_all();
    // The top left handle would cover x 126 to 133 and y 36 to 43 and be white at (129, 39), so
    // black here means that no handle was drawn.
    EXPECT_EQ(at(object.x - 1, object.y - 1), kBlack);
    A().show_selection = true;
    A().current_object = 5;  // beyond the count: nothing marked, nothing read
    win->redraw_all();
    EXPECT_EQ(at(object.x - 1, object.y - 1), kBlack);
}

TEST_F(EditorDrawWinTest, TheCurrentKeyInItsAlternateLookWithShowAlt) {
    KeyRecord& k1 = add_key(A(), {10, 10, 40, 30}, kRedWord);
    KeyRecord& k2 = add_key(A(), {60, 10, 40, 30}, kRedWord);
    // Both keys get the same alternate look, so the difference between them comes only from the
    // second one being the current key.
    for (KeyRecord* k : {&k1, &k2}) {
        k->alternate_field_colour = kBlueWord;
        k->alternate_mode = KeyModeBits::kFillPick;
    }
    A().show_selection = false;
    A().current_key = 2;
    A().editor_page = EditorPage::Key;
    A().show_alternate = true;
    win->redraw_all();
    EXPECT_EQ(at(30, 25), kRed);
    EXPECT_EQ(at(80, 25), wxColour(0, 0, 255));
    // key_drawing holds the look that was drawn last for the current key. The key's own record is
    // not changed, as the next redraw shows: it is red again once show_alternate is off.
    EXPECT_EQ(A().key_drawing.field_colour, kBlueWord);

    A().show_alternate = false;
    win->redraw_all();
    EXPECT_EQ(at(80, 25), kRed);
    A().show_alternate = true;
    A().editor_page = EditorPage::Obj;  // only the key page shows it
    win->redraw_all();
    EXPECT_EQ(at(80, 25), kRed);
}

TEST_F(EditorDrawWinTest, ActionCrosshairThroughTheRotationPoint) {
    add_key(A(), {40, 30, 41, 21}, kGreyWord);
    A().action_count = 1;
    A().actions[1].rotation_x = 10;
    A().actions[1].rotation_y = -5;
    A().current_key = 1;
    A().current_action = 1;
    A().editor_page = EditorPage::Act;
    A().action_crosshair = true;
    win->redraw_all();
    // The key's centre is taken with integer halves, 41 / 2 = 20 and 21 / 2 = 10, and then moved
    // by the rotation offsets, which gives (70, 35). The ends of both lines are read at the
    // buffer's edges, since they run across all of it and not just across the key.
    const int cx = 40 + 20 + 10, cy = 30 + 10 - 5;
    const wxImage im = buffer();
    EXPECT_EQ(pixel(im, cx, 0), kBlack);
    EXPECT_EQ(pixel(im, cx, 149), kBlack);
    EXPECT_EQ(pixel(im, 0, cy), kBlack);
    EXPECT_EQ(pixel(im, 199, cy), kBlack);
    A().action_crosshair = false;
    win->redraw_all();
    EXPECT_EQ(at(cx, 0), kWhite);
}

// The ground is not put into group 2, so only the three elements added here may be marked. Each
// kind is shown differently: a window by a white frame, an object by the full selection, a key by
// being drawn again.
TEST_F(EditorDrawWinTest, GroupMarksAndTheRubberBand) {
    black_ground();
    add_window(A(), {20, 20, 60, 40}, 0x202020, 1).group = 2;
    add_object(A(), {100, 20, 40, 40}, 0x202020).group = 2;
    KeyRecord& k = add_key(A(), {30, 90, 40, 30}, 0x202020);
    k.group = 2;
    k.alternate_field_colour = kBlueWord;
    k.alternate_mode = KeyModeBits::kFillPick;
    A().current_group = 2;
    A().editor_page = EditorPage::Grp;
    // The frame starts at 15, outside every element, so its red at (40, 15) cannot be mixed up
    // with a mark on the window, whose top edge is at y 20.
    A().group_frame.x = 15;
    A().group_frame.y = 15;
    A().group_frame.width = 130;
    A().group_frame.height = 110;
    A().group_not_empty = true;
    A().show_alternate = true;
    win->redraw_all();
    const wxImage im = buffer();
    EXPECT_EQ(pixel(im, 50, 20), kWhite);               // the window's white frame
    EXPECT_EQ(pixel(im, 16, 38), kBlack);               // no handles on a window
    expect_handles(im, {100, 20, 40, 40});              // the object's selection
    EXPECT_EQ(pixel(im, 50, 105), wxColour(0, 0, 255)); // the key again, in its alternate look
    EXPECT_EQ(pixel(im, 40, 15), kRed);                 // the group frame

    win->set_group_rubber_band(true);  // only the rubber band shows
    win->redraw_all();
    const wxImage band = buffer();
    // While the rubber band is shown the members look as they do without marks: the window's edge
    // has its fill and the key its normal look, although the group and show_alternate are still
    // set.
    EXPECT_EQ(pixel(band, 50, 20), wxColour(0x20, 0x20, 0x20));
    EXPECT_EQ(pixel(band, 50, 105), wxColour(0x20, 0x20, 0x20));
    EXPECT_EQ(pixel(band, 40, 15), kRed);
}

// Everything that brings marks or a raster in the editor is switched on, so the look given at
// construction is the only thing that can hold them back. The ground covers the whole buffer, so a
// single white pixel would be a mark.
TEST_F(DrawWinTest, TheRuntimeLookHasNoMarksAndNoRaster) {
    black_ground();
    add_key(A(), {40, 40, 40, 30}, 0x202020);
    A().show_selection = true;
    A().current_key = 1;
    A().editor_page = EditorPage::Key;
    A().raster_visible = true;
    A().raster_size = 5;
    win->redraw_all();
    EXPECT_EQ(test::count_colour(buffer(), {0, 0, 200, 150}, kWhite), 0);
}

// ---- single elements ----

TEST_F(DrawWinTest, SingleElementsGoIntoTheBufferOverWhatIsThere) {
    add_window(A(), {0, 0, 200, 150}, kGreyWord);
    win->redraw_all();
    // These records belong to no document. They are drawn straight into the buffer, and a later
    // redraw_all(), which works from the document, would not bring them back.
    WindowRecord w{};
    place(w, {10, 10, 30, 30}, 0);
    w.field_colour = kRedWord;
    w.mode = WindowModeBits::kFillWindow;
    win->draw_window(w);
    ObjectRecord o{};
    place(o, {50, 10, 30, 30}, 0);
    o.fill_colour = kGreenWord;
    o.mode = ObjectModeBits::kFillObj;
    win->draw_object(o);
    const wxImage im = buffer();
    EXPECT_EQ(pixel(im, 20, 20), kRed);
    EXPECT_EQ(pixel(im, 60, 20), wxColour(0, 255, 0));
    EXPECT_EQ(pixel(im, 100, 100), wxColour(128, 128, 128));
}

TEST_F(DrawWinTest, KeysTurnOnlyWhenAskedTo) {
    KeyRecord k{};
    place(k, {50, 50, 40, 10}, 0);
    k.field_colour = kBlueWord;
    k.mode = KeyModeBits::kFillPick;
    win->draw_key(k, false, 90, 30, 30);  // angle and offsets ignored
    EXPECT_EQ(at(52, 55), wxColour(0, 0, 255));
    EXPECT_EQ(at(70, 40), kWhite);
    // The document is empty, so this clears the key drawn before. Without it (52, 55) would still
    // be blue from the unturned key and the last check would fail.
    win->redraw_all();
    win->draw_key(k, true, 90, 0, 0);  // a quarter turn about its centre (70, 55)
    const wxImage im = buffer();
    // Turned by 90 degrees the 40 x 10 key stands upright about (70, 55) and covers roughly x 65
    // to 75 and y 35 to 75. So (70, 40) is now inside and (52, 55), covered when it lay flat, is
    // outside.
    EXPECT_EQ(pixel(im, 70, 40), wxColour(0, 0, 255));
    EXPECT_EQ(pixel(im, 70, 70), wxColour(0, 0, 255));
    EXPECT_EQ(pixel(im, 52, 55), kWhite);
}

TEST_F(DrawWinTest, TerminalCharactersAndTheirSize) {
    const PixelSize small = win->terminal_char_size(8);
    const PixelSize large = win->terminal_char_size(24);
    EXPECT_GT(small.width, 0);
    EXPECT_GT(small.height, 0);
    EXPECT_GT(large.height, small.height);
    EXPECT_GT(large.width, small.width);

    add_window(A(), {0, 0, 200, 150}, 0);
    win->redraw_all();
    TerminalState& t = A().terminals[0];
    t.active = 1;
    t.left = t.cursor_x = 10;
    t.top = t.cursor_y = 10;
    // The cell takes the size measured for 24 points and the field has room for 10 by 3 cells, so
    // one character fits without a new line and the cursor moves by exactly one cell.
    t.char_width = large.width;
    t.line_height = large.height;
    t.usable_width = 10 * large.width;
    t.usable_height = 3 * large.height;
    t.right = t.left + t.usable_width;
    t.bottom = t.top + t.usable_height;
    t.point_size = 24;
    t.field_colour = 0;
    t.text_colour = kGreenWord;
    win->terminal_put_char('X', 0);
    EXPECT_EQ(t.cursor_x, 10 + large.width);
    // How many pixels of a glyph get the pure text colour depends on the font, so the test asks
    // only for more than a few inside the character's cell.
    EXPECT_GT(test::count_colour(buffer(), {10, 10, large.width, large.height}, wxColour(0, 255, 0)), 10);
    // An index outside the table must be ignored and not read. The cursor of terminal 0 still
    // standing one cell on shows that neither call was redirected to it.
    win->terminal_put_char('X', 10);  // no such terminal
    win->terminal_put_char('X', -1);
    EXPECT_EQ(t.cursor_x, 10 + large.width);
}

TEST_F(DrawWinTest, CrosshairAcrossTheWholeBuffer) {
    win->draw_crosshair(30, 20);
    const wxImage im = buffer();
    for (int y : {0, 75, 149}) EXPECT_EQ(pixel(im, 30, y), kBlack);
    for (int x : {0, 100, 199}) EXPECT_EQ(pixel(im, x, 20), kBlack);
    EXPECT_EQ(pixel(im, 31, 21), kWhite);
}

// ---- the buffer ----

TEST_F(DrawWinTest, ResizeBufferSetsTheApplicationSizeOfDocumentA) {
    // Making B current shows that the size goes to A whichever document is shown: B keeps its
    // default width.
    docs.use_B();
    win->resize_buffer(321, 123);
    EXPECT_EQ(win->back_buffer().GetWidth(), 321);
    EXPECT_EQ(win->back_buffer().GetHeight(), 123);
    EXPECT_EQ(A().application_width, 321);
    EXPECT_EQ(A().application_height, 123);
    EXPECT_EQ(docs.B->application_width, kDefaultAppWidth);

    // B is still the current document, yet A's page decides: on the test page the call changes
    // neither the buffer nor the application size, and on the key page it changes both.
    A().editor_page = EditorPage::Test;
    win->resize_buffer_when_editing(50, 60);
    EXPECT_EQ(win->back_buffer().GetWidth(), 321);
    EXPECT_EQ(A().application_width, 321);
    A().editor_page = EditorPage::Key;
    win->resize_buffer_when_editing(50, 60);
    EXPECT_EQ(win->back_buffer().GetWidth(), 50);
    EXPECT_EQ(A().application_height, 60);
}

// The memory this process has held at most since the last reset_peak(), in kB.
long peak_kb() {
    // The line has the form label, blanks, number, unit. substr(6) cuts off the six characters of
    // "VmHWM:", and stol skips the blanks and stops at the unit. Without such a line the result is
    // -1.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
// Read in the same way as peak_kb(), but from the line for what the process holds at this moment.
// It gives the starting point from which the peak is measured.
long resident_kb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
// Sets the peak back to what the process holds now.
bool reset_peak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

TEST_F(DrawWinTest, SizesFromAFileCannotAskForAnImpossibleBuffer) {
    // Sizes of zero or below are raised to 1 on each side separately, so there is always a bitmap
    // to draw into.
    win->resize_buffer(0, -7);
    EXPECT_EQ(win->back_buffer().GetWidth(), 1);
    EXPECT_EQ(win->back_buffer().GetHeight(), 1);
    win->resize_buffer(1000000, 2);
    EXPECT_EQ(win->back_buffer().GetWidth(), win->display_size().width);
    EXPECT_EQ(A().application_width, 1000000);  // kept as given; only the drawing is cut
}

// A header that announces a size beyond any display: the document keeps it, the buffer and the window
// take what the display shows, and the whole costs far less than a buffer of that size. A size that
// fits the display is taken whole.
TEST_F(DrawWinTest, AnAbsurdApplicationSizeCostsNoMoreThanTheDisplay) {
    win->Show();
    const PixelSize display = win->display_size();
    ASSERT_EQ(display.width, 1280);
    ASSERT_EQ(display.height, 1024);
    // The peak is set back before the starting value is read, so that memory used by earlier tests
    // is not charged to the cases below.
    ASSERT_TRUE(reset_peak());
    const long start = resident_kb();
    // Each side is cut on its own: 9999 x 10 keeps its height of 10, and 640 x 9000 its width of
    // 640. The second case has the largest 32 bit values, with which a product of the sides would
    // overflow an int.
    struct Case {
        std::int32_t width, height;
        int buffer_width, buffer_height;
    } cases[] = {
        {9999, 9999, 1280, 1024},
        {2147483647, 2147483647, 1280, 1024},
        {9999, 10, 1280, 10},
        {640, 9000, 640, 1024},
        {800, 600, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        win->resize_buffer(c.width, c.height);
        win->set_client_size(c.width, c.height);
        win->redraw_all();
        // Paints what is pending at once, without an event loop, so the cost of painting counts
        // towards the peak as well.
        win->Update();
        EXPECT_EQ(A().application_width, c.width);
        EXPECT_EQ(A().application_height, c.height);
        EXPECT_EQ(win->back_buffer().GetWidth(), c.buffer_width);
        EXPECT_EQ(win->back_buffer().GetHeight(), c.buffer_height);
        EXPECT_LE(win->GetClientSize().x, c.buffer_width);
        EXPECT_LE(win->GetClientSize().y, c.buffer_height);
    }
    // The limit separates the two outcomes clearly: at 4 bytes per pixel a 9999 x 9999 buffer
    // would take about 390 MB, while one of the display's size, 1280 x 1024, takes 5 MB.
    EXPECT_LT(peak_kb() - start, 200 * 1024) << "peak " << peak_kb() << " kB from " << start << " kB";
}

// A side of exactly 8192 still gives no message, and one side beyond the limit is enough for one,
// as 9999 x 10 shows. The message names the file and the size as announced.
TEST(DrawWinRules, OnlyASizeBeyondAnyDisplayIsNamed) {
    EXPECT_FALSE(oversized_application_message("a.ndat", 8192, 8192));
    EXPECT_FALSE(oversized_application_message("a.ndat", 800, 600));
    const std::optional<wxString> wide = oversized_application_message("/w/a.ndat", 9999, 10);
    ASSERT_TRUE(wide);
    EXPECT_NE(wide->Find("/w/a.ndat"), wxNOT_FOUND) << *wide;
    EXPECT_NE(wide->Find("9999 x 10"), wxNOT_FOUND) << *wide;
    // One more than the largest 32 bit int, so the function must take and print the size in a
    // wider type; held in 32 bits it would show a wrapped number.
    const std::optional<wxString> huge = oversized_application_message("a.ndat", 10, 2147483648LL);
    ASSERT_TRUE(huge);
    EXPECT_NE(huge->Find("10 x 2147483648"), wxNOT_FOUND) << *huge;
}

// Runs the event loop until the window has been painted (or a few seconds have passed).
int paints_after_showing(wxWindow* w) {
    int paints = 0;
    w->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& e) {
        ++paints;
        e.Skip();  // on to the drawing window's own handler
    });
    w->Show();
    int waited = 0;
    wxTimer poll;
    // The loop is left from a timer tick and not from the paint handler, so the window's own
    // handler gets to run to its end first. Ticks without a paint add 20 ms each, and beyond 5000
    // ms the loop ends anyway; the result is then 0, so callers assert that it is above 0.
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (paints > 0 || (waited += 20) > 5000) wxTheApp->ExitMainLoop();
    });
    poll.Start(20);
    wxTheApp->OnRun();
    poll.Stop();
    return paints;
}

// The paint handler shows the buffer as it is and changes nothing in it.
TEST_F(DrawWinTest, PaintShowsTheBufferAndLeavesItAlone) {
    add_window(A(), {0, 0, 200, 150}, kBlueWord);
    add_window(A(), {20, 20, 30, 30}, kRedWord);
    win->set_client_size(200, 150);
    win->redraw_all();
    const wxImage before = buffer();
    ASSERT_GT(paints_after_showing(win), 0);
    EXPECT_TRUE(test::same_pixels(before, buffer()));

    wxBitmap shown(200, 150);
    {
        // Reads the pixels back from the window itself and not from the buffer. The inner block
        // ends both contexts before the bitmap is converted, because a bitmap should not be used
        // elsewhere while it is selected into a memory context.
        wxClientDC client(win);
        wxMemoryDC copy(shown);
        copy.Blit(0, 0, 200, 150, &client, 0, 0);
    }
    const wxImage screen = shown.ConvertToImage();
    EXPECT_EQ(pixel(screen, 30, 30), kRed);
    EXPECT_EQ(pixel(screen, 100, 100), wxColour(0, 0, 255));
}

// ---- single elements in a pass, and what a repaint request shows ----

// What the engine draws in a cycle: a window, a key with a shadow and a label wider than itself, a
// turned key, a round instrument with its labels and a terminal character. A key shows its text only
// with a text mode bit.
void draw_cycle_elements(DrawWin& win, AppData& a) {
    WindowRecord w{};
    place(w, {10, 10, 60, 40}, 0);
    w.field_colour = kBlueWord;
    w.mode = WindowModeBits::kFillWindow | WindowModeBits::kOuterFrame;
    win.draw_window(w);

    KeyRecord k{};
    place(k, {100, 20, 30, 20}, 0);
    k.field_colour = kGreyWord;
    // With the shadow and the centred label, which is far wider than 30 pixels, the drawing
    // reaches beyond the key's rectangle. Repaint rectangles taken from the record alone would
    // therefore miss pixels.
    k.mode = KeyModeBits::kFillPick | KeyModeBits::kShadow | KeyModeBits::kShowText | KeyModeBits::kTextXAdjust |
             KeyModeBits::kTextYAdjust;
    k.text_zoom = 14;
    set_field_text(k.text, "a label far wider than its key");
    win.draw_key(k, false, 0, 0, 0);

    KeyRecord turned{};
    place(turned, {200, 40, 50, 12}, 0);
    turned.field_colour = kRedWord;
    turned.mode = KeyModeBits::kFillPick | KeyModeBits::kShadow;
    // The turn and the offsets of 6 and -4 move the drawing away from the record's rectangle, so
    // the repaint area has to follow the turned shape.
    win.draw_key(turned, true, 30, 6, -4);

    ObjectRecord o{};
    place(o, {40, 120, 90, 90}, 0);
    o.kind = 1;
    o.fill_colour = 0xFFFFFF;
    o.mode = ObjectModeBits::kFillObj | ObjectModeBits::kOuterFrame;
    o.minimum_value = 0;
    o.maximum_value = 100;
    o.angle = 270;
    o.steps = 10;
    o.interval = 20;
    o.text_zoom = 9;
    std::strcpy(o.number_format, "%3.0f");
    win.draw_object(o);

    TerminalState& t = a.terminals[0];
    t.active = 1;
    // The state is set up afresh on each call, cursor included. The last call left the cursor
    // further right, and without this a second window would draw the characters elsewhere and
    // could not match the first pixel by pixel.
    t.left = t.cursor_x = 180;
    t.top = t.cursor_y = 150;
    t.char_width = 12;
    t.line_height = 20;
    t.usable_width = 60;
    t.usable_height = 40;
    t.right = t.left + t.usable_width;
    t.bottom = t.top + t.usable_height;
    t.point_size = 16;
    t.field_colour = 0;
    t.text_colour = kGreenWord;
    for (char c : std::string("Wq")) win.terminal_put_char(c, 0);
}

// Every pixel a single element changes lies in the rectangles the next repaint shows, and those
// cover little more than the elements; one drawing context for the whole pass draws the same pixels
// as one per element.
TEST_F(DrawWinTest, APassDrawsAsElementByElementAndRepaintsWhereItDrew) {
    make(DrawLook::Runtime, 300, 240);
    win->redraw_all();
    // The redraw's own area must be out of the list before the pass begins; otherwise it would
    // hold every changed pixel and the check below would prove nothing.
    win->request_repaint();
    EXPECT_TRUE(win->drawn_rects().empty());
    const wxImage white = buffer();

    win->begin_pass();
    draw_cycle_elements(*win, A());
    win->end_pass();
    const wxImage drawn = buffer();
    const std::vector<wxRect> rects = win->drawn_rects();
    ASSERT_FALSE(rects.empty());
    int changed = 0, outside = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 300; ++x) {
            if (pixel(white, x, y) == pixel(drawn, x, y)) continue;
            ++changed;
            if (std::none_of(rects.begin(), rects.end(), [&](const wxRect& r) { return r.Contains(x, y); }))
                ++outside;
        }
    // Guards the next check: if the pass drew nothing, no pixel would lie outside the rectangles
    // and the test would pass without having tested anything.
    EXPECT_GT(changed, 1000);
    EXPECT_EQ(outside, 0);
    // The region counts pixels shared by several rectangles once, so overlaps do not swell the
    // area. The limit is half the window, 36000 of 72000 pixels.
    wxRegion covered;
    for (const wxRect& r : rects) covered.Union(r);
    long area = 0;
    for (wxRegionIterator it(covered); it; ++it) area += static_cast<long>(it.GetW()) * it.GetH();
    EXPECT_LT(area, 300L * 240 / 2);  // not the whole window

    // A second window on the same documents draws the same elements without begin_pass(), each on
    // its own. Both start from a freshly redrawn buffer, so any difference would come from sharing
    // one drawing context.
    DrawWinSetup setup;
    setup.documents = &docs;
    setup.settings = &test::painter_settings();
    setup.buffer_size = {300, 240};
    DrawWin* single = new DrawWin(setup);
    single->redraw_all();
    draw_cycle_elements(*single, A());
    EXPECT_TRUE(test::same_pixels(drawn, single->back_buffer().ConvertToImage()));
    delete single;

    win->request_repaint();
    EXPECT_TRUE(win->drawn_rects().empty());
}

// An element drawn again from the same inputs with nothing drawn over it since is left as it is: its
// pixels would come out the same. A changed value, anything drawn across it, a key that does not fill
// its rectangle or a label reaching past it, and a full redraw all make it drawn again.
TEST_F(DrawWinTest, UnchangedElementsAreLeftAsTheyAre) {
    SharedBlock block{};
    DrawWinSetup setup;
    setup.documents = &docs;
    setup.settings = &test::painter_settings();
    // The fixture's window is given no block, so this test makes its own: the key and the gauge
    // below take their values from the variables in it.
    setup.block = &block;
    setup.buffer_size = {300, 200};
    DrawWin* w = new DrawWin(setup);
    w->redraw_all();
    w->request_repaint();
    // Tells whether a call really drew, by whether it left a repaint rectangle. The list is
    // emptied before the call, so that earlier direct drawing such as the window across the key
    // does not count, and again afterwards for the next question.
    auto drawn_again = [&](auto draw) {
        w->request_repaint();
        draw();
        const bool drawn = !w->drawn_rects().empty();
        w->request_repaint();
        return drawn;
    };

    KeyRecord data{};
    place(data, {10, 10, 60, 24}, 0);
    data.field_colour = kGreyWord;
    data.mode = KeyModeBits::kFillPick | KeyModeBits::kShowText | KeyModeBits::kData | KeyModeBits::kOuterFrame |
                KeyModeBits::kButtonLike | KeyModeBits::kTextXAdjust | KeyModeBits::kTextYAdjust | (1u << 28);
    data.text_zoom = 9;
    // The text refers to variable 7, so set_var() below changes what the key shows while its
    // record stays the same. Comparing records alone would wrongly leave the old number standing.
    set_field_text(data.text, "7 %5d");
    auto draw_data = [&] { w->draw_key(data, false, 0, 0, 0); };
    EXPECT_TRUE(drawn_again(draw_data));
    EXPECT_FALSE(drawn_again(draw_data));
    const wxImage before = w->back_buffer().ConvertToImage();
    set_var(&block, 7, 42);
    EXPECT_TRUE(drawn_again(draw_data));
    EXPECT_FALSE(test::same_pixels(before, w->back_buffer().ConvertToImage()));
    EXPECT_FALSE(drawn_again(draw_data));

    WindowRecord across{};
    // Covers x 50 to 60 and so cuts through the key at x 10 to 70. The key's inputs have not
    // changed, but its pixels have, so it must be drawn again.
    place(across, {50, 0, 10, 200}, 0);
    across.field_colour = kRedWord;
    across.mode = WindowModeBits::kFillWindow;
    w->draw_window(across);
    EXPECT_TRUE(drawn_again(draw_data));

    KeyRecord open = data;  // no fill: drawn over itself its text would darken
    open.mode &= ~KeyModeBits::kFillPick;
    place(open, {10, 60, 60, 24}, 0);
    auto draw_open = [&] { w->draw_key(open, false, 0, 0, 0); };
    EXPECT_TRUE(drawn_again(draw_open));
    EXPECT_TRUE(drawn_again(draw_open));

    KeyRecord wide = data;  // the label reaches past the key
    place(wide, {10, 100, 20, 24}, 0);
    // Without the data bit the text is an ordinary label. The key still fills its rectangle, which
    // leaves the label beyond its 20 pixels as the reason why it is drawn both times.
    wide.mode &= ~KeyModeBits::kData;
    set_field_text(wide.text, "far too long a label");
    auto draw_wide = [&] { w->draw_key(wide, false, 0, 0, 0); };
    EXPECT_TRUE(drawn_again(draw_wide));
    EXPECT_TRUE(drawn_again(draw_wide));

    ObjectRecord gauge{};
    place(gauge, {120, 10, 100, 100}, 0);
    gauge.kind = 1;
    gauge.fill_colour = 0xFFFFFF;
    gauge.mode = ObjectModeBits::kFillObj;
    gauge.maximum_value = 100;
    gauge.angle = 270;
    gauge.steps = 10;
    gauge.interval = 20;
    // The gauge follows variable 8. It is left alone while the value stays the same and drawn
    // again after the change from 0 to 50.
    gauge.data_index = 8;
    auto draw_gauge = [&] { w->draw_object(gauge); };
    EXPECT_TRUE(drawn_again(draw_gauge));
    EXPECT_FALSE(drawn_again(draw_gauge));
    set_var(&block, 8, 50);
    EXPECT_TRUE(drawn_again(draw_gauge));

    // The document is empty, so the redraw wipes the key and the gauge from the buffer. What was
    // remembered about them must go too, or they would be skipped and stay missing.
    w->redraw_all();
    EXPECT_TRUE(drawn_again(draw_data));
    EXPECT_TRUE(drawn_again(draw_gauge));
    delete w;
}

// A repaint request paints what the elements drew at once, before the event loop runs again.
TEST_F(DrawWinTest, ARepaintRequestShowsTheDrawnElementsAtOnce) {
    add_window(A(), {0, 0, 200, 150}, kBlueWord);
    win->set_client_size(200, 150);
    win->redraw_all();
    // Shows the blue picture on the screen first, so that the red found later can only come from
    // the repaint request and not from the first paint.
    ASSERT_GT(paints_after_showing(win), 0);
    win->begin_pass();
    WindowRecord w{};
    place(w, {20, 20, 30, 30}, 0);
    w.field_colour = kRedWord;
    w.mode = WindowModeBits::kFillWindow;
    win->draw_window(w);
    win->end_pass();
    win->request_repaint();  // no event loop after this

    wxBitmap shown(200, 150);
    {
        wxClientDC client(win);
        wxMemoryDC copy(shown);
        copy.Blit(0, 0, 200, 150, &client, 0, 0);
    }
    const wxImage screen = shown.ConvertToImage();
    EXPECT_EQ(pixel(screen, 30, 30), kRed);
    // Away from the new element the screen still shows what was painted before.
    EXPECT_EQ(pixel(screen, 100, 100), wxColour(0, 0, 255));
}

// ---- clipboard ----

TEST_F(DrawWinTest, CopyGraphicsTakesTheWholeBuffer) {
    add_window(A(), {20, 20, 30, 30}, kRedWord);
    win->redraw_all();
    ASSERT_TRUE(win->copy_graphics_to_clipboard());
    ASSERT_EQ(clipboard.images.size(), 1u);
    EXPECT_TRUE(test::same_pixels(clipboard.images[0], buffer()));
    clipboard.opens = false;  // a clipboard that cannot be opened: nothing, no complaint
    EXPECT_FALSE(win->copy_graphics_to_clipboard());
    EXPECT_EQ(clipboard.images.size(), 1u);
}

TEST_F(DrawWinTest, CopyWindowFindsTheWindowOnItsEdgeAndCopiesItsPart) {
    add_window(A(), {20, 30, 40, 20}, kRedWord);
    add_window(A(), {150, 100, 100, 100}, kBlueWord);  // reaches beyond the buffer
    add_window(A(), {300, 10, 20, 20}, kGreenWord);    // wholly outside it
    win->redraw_all();

    // Left 20 plus width 40 is 60, top 30 plus height 20 is 50: a point on the right and bottom
    // edges still counts as inside, while x 61 further down finds nothing. The copied image is
    // nevertheless 40 x 20, without that extra row and column.
    A().right_click_x = 60;  // right edge
    A().right_click_y = 50;  // bottom edge
    ASSERT_TRUE(win->copy_window_to_clipboard());
    EXPECT_EQ(A().window_clipboard.field_colour, kRedWord);
    ASSERT_EQ(clipboard.images.size(), 1u);
    EXPECT_EQ(clipboard.images[0].GetSize(), wxSize(40, 20));
    EXPECT_EQ(pixel(clipboard.images[0], 0, 0), kRed);

    // Window 2 reaches from (150, 100) to (250, 200), and the buffer ends at 200 x 150, so a 50 x
    // 50 part is left to copy.
    A().right_click_x = 170;
    A().right_click_y = 120;
    ASSERT_TRUE(win->copy_window_to_clipboard());
    EXPECT_EQ(clipboard.images.back().GetSize(), wxSize(50, 50));  // cut to the buffer
    EXPECT_EQ(pixel(clipboard.images.back(), 49, 49), wxColour(0, 0, 255));

    // The point does lie in window 3, but none of that window is inside the 200 pixel wide buffer.
    // A hit alone is not enough: with nothing to cut out the call fails and no image is put.
    A().right_click_x = 310;
    A().right_click_y = 20;
    EXPECT_FALSE(win->copy_window_to_clipboard());  // nothing of it is in the buffer
    EXPECT_EQ(clipboard.images.size(), 2u);

    A().right_click_x = 61;
    A().right_click_y = 50;
    EXPECT_FALSE(win->copy_window_to_clipboard());  // no window there
    EXPECT_EQ(clipboard.images.size(), 2u);
}

TEST_F(DrawWinTest, CopyObjectTakesObjectThenKeyThenWindow) {
    add_window(A(), {0, 0, 200, 150}, kGreyWord);
    add_key(A(), {10, 10, 50, 30}, kRedWord).key_code = 77;
    add_object(A(), {40, 20, 60, 40}, kGreenWord).object_id = 55;
    win->redraw_all();

    A().right_click_x = 20;  // a key on a window
    A().right_click_y = 15;
    ASSERT_TRUE(win->copy_object_to_clipboard());
    EXPECT_EQ(A().key_clipboard.key_code, 77u);
    EXPECT_EQ(clipboard.images.back().GetSize(), wxSize(50, 30));

    // (45, 25) lies in the key, which covers 10 to 60 by 10 to 40, and in the object, which covers
    // 40 to 100 by 20 to 60. The object is looked for first and wins.
    A().right_click_x = 45;  // the object and the key
    A().right_click_y = 25;
    ASSERT_TRUE(win->copy_object_to_clipboard());
    // A copied object goes into a reserved slot of the object table, whereas keys and windows have
    // a clipboard record of their own.
    EXPECT_EQ(A().objects[kObjectClipboardSlot].object_id, 55);
    EXPECT_EQ(clipboard.images.back().GetSize(), wxSize(60, 40));
    EXPECT_EQ(pixel(clipboard.images.back(), 30, 30), wxColour(0, 255, 0));

    A().right_click_x = 150;
    A().right_click_y = 120;
    ASSERT_TRUE(win->copy_object_to_clipboard());
    EXPECT_EQ(A().window_clipboard.field_colour, kGreyWord);
    EXPECT_EQ(clipboard.images.back().GetSize(), wxSize(200, 150));

    // Only x changes, y is still 120. The point is beyond the window that fills the buffer, so no
    // kind matches and the number of images stays at three.
    A().right_click_x = 250;
    EXPECT_FALSE(win->copy_object_to_clipboard());
    EXPECT_EQ(clipboard.images.size(), 3u);
}

// ---- screen modes ----

TEST_F(DrawWinTest, FullScreenEntriesInTheirModes) {
    EXPECT_EQ(win->screen_mode(), ScreenMode::Normal);
    // Leaving full screen without having entered it changes nothing. The mode becomes NormalAgain
    // only on the way back from a full screen mode, and a further call keeps it there.
    win->set_normal_screen();
    EXPECT_EQ(win->screen_mode(), ScreenMode::Normal);
    win->set_full_screen();
    EXPECT_EQ(win->screen_mode(), ScreenMode::FullScreen);
    win->set_full_screen();
    win->set_full_screen_scaled();  // ignored in mode 1
    EXPECT_EQ(win->screen_mode(), ScreenMode::FullScreen);
    // Plain full screen leaves the application size alone; only the scaled mode replaces it with
    // the display's.
    EXPECT_EQ(A().application_width, 200);
    win->set_normal_screen();
    EXPECT_EQ(win->screen_mode(), ScreenMode::NormalAgain);
    win->set_normal_screen();
    EXPECT_EQ(win->screen_mode(), ScreenMode::NormalAgain);
}

TEST_F(DrawWinTest, TheDisplayIsFoundEvenWithoutAWindowManager) {
    const PixelSize display = win->display_size();
    EXPECT_GT(display.width, 0);
    EXPECT_GT(display.height, 0);
}

// The geometry of every element in table order, compared as a whole. The zoom is taken as the full
// word, so a lost bold or italic flag shows up as a difference too.
struct Snapshot {
    std::vector<std::array<std::int32_t, 5>> all;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const AppData& d) {
    Snapshot s;
    // Windows and objects start at slot 0 and keys at slot 1, each up to and including the count.
    // Slot 0 is scaled and restored like the rest, so it has to be compared.
    for (int i = 0; i <= d.window_count; ++i) {
        const WindowRecord& r = d.windows[i];
        s.all.push_back({r.x, r.y, r.width, r.height, static_cast<std::int32_t>(r.text_zoom)});
    }
    for (int i = 1; i <= d.key_count; ++i) {
        const KeyRecord& r = d.keys[i];
        s.all.push_back({r.x, r.y, r.width, r.height, static_cast<std::int32_t>(r.text_zoom)});
    }
    for (int i = 0; i <= d.object_count; ++i) {
        const ObjectRecord& r = d.objects[i];
        s.all.push_back({r.x, r.y, r.width, r.height, static_cast<std::int32_t>(r.text_zoom)});
    }
    return s;
}

TEST_F(DrawWinTest, ScaledFullScreenAndBackRestoresGeometryAndApplicationSize) {
    win->resize_buffer(400, 300);
    add_window(A(), {0, 0, 320, 256}, kGreyWord);
    // Odd sizes and positions, so that an element that is not put back exactly is noticed.
    add_window(A(), {33, 17, 101, 77}, kRedWord).text_zoom = 9;
    KeyRecord& k = add_key(A(), {10, 7, 11, 9}, kBlueWord);
    k.text_zoom = 13 | TextZoomWord::kBold;
    add_object(A(), {51, 61, 71, 81}, kGreenWord);
    const Snapshot before = snapshot(A());
    const PixelSize display = win->display_size();
    // The tests' display is 1280 x 1024: window 1 (320 x 256) scales by 4 both ways.
    ASSERT_EQ(display.width, 1280);
    ASSERT_EQ(display.height, 1024);
    const float fx = 4.0f, fy = 4.0f;

    win->set_full_screen_scaled();
    EXPECT_EQ(win->screen_mode(), ScreenMode::FullScreenScaled);
    EXPECT_FLOAT_EQ(win->scale_x(), fx);
    EXPECT_FLOAT_EQ(win->scale_y(), fy);
    EXPECT_EQ(A().display_width, display.width);
    EXPECT_EQ(A().application_width, display.width);
    EXPECT_EQ(win->back_buffer().GetWidth(), std::min(display.width, DrawWin::kMaxBufferSide));
    // Window 1 gives the factor 1280 / 320 = 4, and 1024 / 256 = 4 downwards: x becomes 10 x 4 =
    // 40 and the height 9 x 4 = 36.
    EXPECT_EQ(k.x, 40);
    EXPECT_EQ(k.height, 36);
    EXPECT_EQ(text_zoom_value(k.text_zoom), 52);  // 13 x 4
    EXPECT_TRUE(k.text_zoom & TextZoomWord::kBold);
    win->set_full_screen();  // ignored in mode 2
    win->set_full_screen_scaled();
    EXPECT_EQ(k.x, 40);  // not scaled twice

    // In between: a store normalises through C, and a run scales a sub-menu in B.
    normalize_for_store(A(), *docs.C);
    add_window(*docs.B, {0, 0, 160, 128}, kGreyWord);
    const Snapshot b_before = snapshot(*docs.B);
    // scale_elements() works on the current document, so B has to be current for this one call.
    // Its old geometry is kept beside A's, and the single set_normal_screen() below gives back
    // both.
    docs.use_B();
    win->scale_elements(2.0f, 2.0f);
    docs.use_A();

    win->set_normal_screen();
    EXPECT_EQ(win->screen_mode(), ScreenMode::NormalAgain);
    EXPECT_EQ(snapshot(A()), before);
    EXPECT_EQ(snapshot(*docs.B), b_before);
    EXPECT_EQ(A().application_width, 400);
    EXPECT_EQ(A().application_height, 300);
    EXPECT_EQ(win->back_buffer().GetWidth(), 400);
    EXPECT_EQ(win->back_buffer().GetHeight(), 300);
}

TEST_F(DrawWinTest, ScaledFullScreenWhileASubMenuIsShownGivesBackTheSizeOfA) {
    add_window(*docs.B, {0, 0, 160, 128}, kGreyWord);
    const Snapshot b_before = snapshot(*docs.B);
    docs.use_B();
    // A has no window here, so the change in B shows that the factors come from window 1 of the
    // document being shown: 1280 / 160 = 8 on the tests' display.
    win->set_full_screen_scaled();
    EXPECT_NE(snapshot(*docs.B), b_before);
    docs.use_A();
    // A is current again by now, yet B's geometry is restored as well: what is put back depends on
    // what was scaled, not on the document shown at the end.
    win->set_normal_screen();
    EXPECT_EQ(snapshot(*docs.B), b_before);
    EXPECT_EQ(A().application_width, 200);
    EXPECT_EQ(A().application_height, 150);
}

TEST_F(DrawWinTest, NoWindowOneMeansNoScaling) {
    KeyRecord& k = add_key(A(), {10, 7, 11, 9}, kBlueWord);
    // The mode changes even when there is nothing to derive a factor from; the elements just keep
    // their geometry.
    win->set_full_screen_scaled();  // no window at all
    EXPECT_EQ(win->screen_mode(), ScreenMode::FullScreenScaled);
    EXPECT_EQ(k.x, 10);
    win->set_normal_screen();
    EXPECT_EQ(A().application_width, 200);

    // A width of 0 cannot be divided by. The factor stays 1 in both directions, although the
    // height of 100 alone would have given one.
    add_window(A(), {0, 0, 0, 100}, kGreyWord);  // window 1 without width
    win->set_full_screen_scaled();
    EXPECT_EQ(k.width, 11);
    EXPECT_FLOAT_EQ(win->scale_x(), 1.0f);
    win->set_normal_screen();
    EXPECT_EQ(A().application_height, 150);
}

}  // namespace
}  // namespace zov
