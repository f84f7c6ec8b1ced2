// The window painter as pixels: terminal caption, plot files, background pictures, double bevel and
// the characters of terminal windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ZovClasses/NxWindow.h"
#include "ZovClasses/PaintCanvas.h"
#include "ZovClasses/PaintConventions.h"
#include "common/TempDir.h"
#include "document/AppData.h"
#include "document/Text.h"

namespace zov {
namespace {

using test::Canvas;
using test::pixel;

const wxColour kWhite(255, 255, 255);
const wxColour kBlack(0, 0, 0);
const wxColour kRed(255, 0, 0);
const wxColour kBlue(0, 0, 255);

WindowRecord window_at(int x, int y, int w, int h, std::uint32_t mode) {
    WindowRecord win{};
    win.x = x;
    win.y = y;
    win.width = w;
    win.height = h;
    win.mode = mode;
    win.field_colour = 0xFFFFFF;
    win.text_colour = 0x0000FF;  // red
    win.text_zoom = 10;
    return win;
}

struct WindowTest : ::testing::Test {
    std::unique_ptr<AppData> doc = std::make_unique<AppData>();
    NxWindow painter{test::painter_settings(), *doc};
    std::filesystem::path old_cwd = std::filesystem::current_path();
    std::filesystem::path dir;

    void SetUp() override {
        dir = spawn::make_own_folder("window");
        ASSERT_FALSE(dir.empty());
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(old_cwd);
        std::filesystem::remove_all(dir);
    }
};

TEST_F(WindowTest, TerminalCaptionOutsideARunOnly) {
    WindowRecord win = window_at(10, 10, 160, 60, WindowModeBits::kActivateTerminal);
    win.fifo_number = 3;

    doc->editor_page = EditorPage::Win;
    Canvas shown(180, 80);
    painter.draw(win, shown.dc());
    const wxImage& im = shown.image();
    // The caption sits centred: red pixels in the middle, none near the left and right ends.
    const wxRect middle(30, 20, 120, 40);
    EXPECT_GT(test::count_colour(im, middle, kRed), 20);
    const wxRect ink = test::ink_box(im, wxRect(12, 12, 156, 56), kWhite);
    EXPECT_NEAR(ink.x + ink.width / 2.0, 90, 3);
    EXPECT_NEAR(ink.y + ink.height / 2.0, 40, 4);
    // The dotted outline: some pixels of the top edge are red, some are not.
    const int dots = test::count_colour(im, wxRect(10, 10, 160, 1), kRed);
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, 160);

    // The caption text is "Terminal 3": the same pixels as drawing that text ourselves.
    Canvas own(180, 80);
    prepare_dc(own.dc());
    own.dc().SetFont(terminal_font(test::painter_settings(), 11));
    own.dc().SetTextForeground(kRed);
    own.dc().SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize extent = own.dc().GetTextExtent("Terminal 3");
    own.dc().DrawText("Terminal 3", 10 + (160 - extent.x) / 2, 10 + (60 - extent.y) / 2);
    const wxImage& mine = own.image();
    EXPECT_EQ(test::count_colour(mine, middle, kRed), test::count_colour(im, middle, kRed));
    EXPECT_EQ(test::ink_box(mine, middle, kWhite), test::ink_box(im, middle, kWhite));

    doc->editor_page = EditorPage::Test;
    Canvas running(180, 80);
    painter.draw(win, running.dc());
    EXPECT_EQ(test::count_colour(running.image(), wxRect(0, 0, 180, 80), kWhite), 180 * 80);
}

TEST_F(WindowTest, PlotFileEndPoints) {
    std::ofstream("diag.plt") << "3 0 0\n4 1000 400\n3 0 200\n4 1000 200\n";
    std::ofstream("diag.PLT") << "3 0 0\n4 1000 400\n";
    WindowRecord win = window_at(20, 30, 104, 44, WindowModeBits::kBackgroundPlottfile);
    set_field_text(win.text, "diag.plt");
    Canvas canvas(140, 90);
    painter.draw(win, canvas.dc());
    const wxImage& im = canvas.image();
    // The diagonal from (2, 42) towards (102, 2) relative to the corner.
    EXPECT_EQ(pixel(im, 22, 72), kRed);
    EXPECT_EQ(test::count_colour(im, wxRect(71, 51, 3, 3), kRed) > 0, true);
    EXPECT_EQ(test::count_colour(im, wxRect(120, 31, 3, 3), kRed) > 0, true);
    // The level line at y = 44 - (2000 / 100 + 2) = 22 runs from x 2 and ends one before x 102.
    EXPECT_EQ(pixel(im, 22, 52), kRed);
    EXPECT_EQ(pixel(im, 121, 52), kRed);
    EXPECT_EQ(pixel(im, 122, 52), kWhite);
    EXPECT_EQ(pixel(im, 21, 52), kWhite);

    set_field_text(win.text, "diag.PLT");
    Canvas capitals(140, 90);
    painter.draw(win, capitals.dc());
    EXPECT_EQ(test::count_colour(capitals.image(), wxRect(0, 0, 140, 90), kWhite), 140 * 90);
}

TEST_F(WindowTest, PlotAndCaptionInsideTheInnerFrame) {
    std::ofstream("level.plt") << "3 0 200\n4 1000 200\n";
    WindowRecord win = window_at(20, 30, 104, 44, WindowModeBits::kBackgroundPlottfile | WindowModeBits::kInnerFrame);
    set_field_text(win.text, "level.plt");
    Canvas canvas(140, 90);
    painter.draw(win, canvas.dc());
    const wxImage& im = canvas.image();
    // Working rectangle (21, 31, 102, 42): x from 21 + 2, y = 42 - (2000 / 105 + 2) = 21.
    EXPECT_EQ(pixel(im, 23, 52), kRed);
    EXPECT_EQ(pixel(im, 22, 52), kWhite);
    EXPECT_EQ(pixel(im, 21 + 99, 52), kRed);
    EXPECT_EQ(pixel(im, 21 + 100, 52), kWhite);
    EXPECT_EQ(pixel(im, 21, 40), kRed);  // the inner frame itself

    // The caption's dotted outline follows the shrunk rectangle.
    win.mode |= WindowModeBits::kActivateTerminal;
    doc->editor_page = EditorPage::Main;
    Canvas caption(140, 90);
    painter.draw(win, caption.dc());
    const wxImage& cim = caption.image();
    EXPECT_GT(test::count_colour(cim, wxRect(21, 31, 102, 1), kRed), 10);
    EXPECT_EQ(test::count_colour(cim, wxRect(22, 30, 100, 1), kRed), 0);
}

TEST_F(WindowTest, BadPlotFilesDrawNothingOrWhatTheyCan) {
    // Too small a working rectangle: the mapping would divide by zero.
    std::ofstream("a.plt") << "3 0 0\n4 1000 400\n";
    for (int w : {0, 3, 4, -20}) {
        WindowRecord win = window_at(10, 10, w, 40, WindowModeBits::kBackgroundPlottfile);
        set_field_text(win.text, "a.plt");
        Canvas canvas(60, 60);
        painter.draw(win, canvas.dc());
        EXPECT_EQ(test::count_colour(canvas.image(), wxRect(0, 0, 60, 60), kWhite), 60 * 60) << w;
    }
    // Rubbish, huge numbers, no line ends: drawn without a crash or a hang.
    {
        std::ofstream junk("junk.plt", std::ios::binary);
        junk << "4 99999999999999999999 -99999999999999999999\n\xff\xfe garbage 3,,,4\t\t\n";
        for (int i = 0; i < 300000; ++i) junk << "4 " << (i % 1000) << ' ' << (i % 400) << ',';
    }
    WindowRecord win = window_at(0, 0, 200, 100, WindowModeBits::kBackgroundPlottfile);
    set_field_text(win.text, "junk.plt");
    Canvas canvas(200, 100);
    painter.draw(win, canvas.dc());
    EXPECT_GT(test::count_colour(canvas.image(), wxRect(0, 0, 200, 100), kRed), 100);

    // A folder named like a plot file, and a missing one.
    std::filesystem::create_directory("dir.plt");
    for (const char* name : {"dir.plt", "missing.plt"}) {
        set_field_text(win.text, name);
        Canvas none(200, 100);
        painter.draw(win, none.dc());
        EXPECT_EQ(test::count_colour(none.image(), wxRect(0, 0, 200, 100), kWhite), 200 * 100) << name;
    }
}

TEST_F(WindowTest, BackgroundImageZoomTakesOnlyTheZoomBits) {
    wxImage picture(4, 4);
    picture.SetRGB(wxRect(0, 0, 4, 4), 0, 0, 255);
    ASSERT_TRUE(picture.SaveFile("p.png", wxBITMAP_TYPE_PNG));
    WindowRecord win = window_at(0, 0, 60, 40,
                                 WindowModeBits::kBackgroundImage | WindowModeBits::kTextXAdjust |
                                     WindowModeBits::kTextYAdjust);
    win.text_zoom = 10 | 0x400;  // a flag bit above the zoom
    set_field_text(win.text, "p.png");
    Canvas canvas(60, 40);
    painter.draw(win, canvas.dc());
    const wxImage& im = canvas.image();
    EXPECT_EQ(test::ink_box(im, wxRect(0, 0, 60, 40), kWhite), wxRect(28, 18, 4, 4));

    // A monochrome background takes the window's text colour and the same placement.
    std::ofstream("m.xbm") << "#define m_width 2\n#define m_height 1\nstatic char m_bits[] = {\n0x01 };\n";
    win.mode = WindowModeBits::kBackgroundBitmap | WindowModeBits::kTextXAdjust | WindowModeBits::kTextYAdjust;
    win.text_zoom = 20 | 0x800;
    set_field_text(win.text, "m.xbm");
    Canvas mono(60, 40);
    painter.draw(win, mono.dc());
    const wxImage& mim = mono.image();
    EXPECT_EQ(test::ink_box(mim, wxRect(0, 0, 60, 40), kWhite), wxRect(28, 19, 2, 2));
    EXPECT_EQ(pixel(mim, 28, 19), kRed);
}

TEST_F(WindowTest, DoubledBevelAndItsOuterFrame) {
    // Bit 27 with frame-width bits 2: b = 6.
    const std::uint32_t wide = WindowModeBits::kDoubleBevel | with_frame_width_field(0, 2);
    WindowRecord win = window_at(10, 10, 80, 50, wide | WindowModeBits::kButtonLike | WindowModeBits::kFillWindow);
    win.field_colour = 0x808080;
    Canvas bevel(100, 70);
    painter.draw(win, bevel.dc());
    const wxColour light = light_shade(wxColour(128, 128, 128));
    for (int row = 10; row < 16; ++row) EXPECT_EQ(bevel.at(50, row), light) << row;
    EXPECT_EQ(bevel.at(50, 16), wxColour(128, 128, 128));

    win = window_at(10, 10, 80, 50, wide | WindowModeBits::kOuterFrame);
    Canvas frame(100, 70);
    painter.draw(win, frame.dc());
    const wxImage& im = frame.image();
    // A 6-pixel pen on the rectangle inset by 2.
    for (int x = 10; x <= 14; ++x) EXPECT_EQ(pixel(im, x, 35), kRed) << x;
    EXPECT_EQ(pixel(im, 15, 35), kWhite);
    EXPECT_EQ(pixel(im, 50, 14), kRed);
    EXPECT_EQ(pixel(im, 50, 15), kWhite);
}

// ---- terminal characters ----

TerminalState& terminal_3_lines(AppData& doc, int n) {
    TerminalState& t = doc.terminals[static_cast<std::size_t>(n)];
    t = TerminalState{};
    t.line_height = 10;
    t.char_width = 8;
    t.left = 10;
    t.top = 10;
    t.usable_width = 80;
    t.usable_height = 30;
    t.right = 90;
    t.bottom = 40;
    t.cursor_x = 10;
    t.cursor_y = 10;
    t.point_size = 8;
    t.field_colour = 0x00FF00;  // green
    t.text_colour = 0x000000;
    return t;
}

TEST_F(WindowTest, TerminalScrollMovesPixelsUpOneLine) {
    TerminalState& t = terminal_3_lines(*doc, 2);
    Canvas canvas(100, 50, wxColour(0, 255, 0));
    // Marks in lines 1 and 2 of the area, then a cursor below the last line.
    canvas.dc().SetPen(*wxTRANSPARENT_PEN);
    canvas.dc().SetBrush(*wxRED_BRUSH);
    canvas.dc().DrawRectangle(50, 22, 6, 5);
    canvas.dc().SetBrush(*wxBLUE_BRUSH);
    canvas.dc().DrawRectangle(60, 33, 4, 4);
    t.cursor_y = 40;
    painter.terminal_put_char('M', 2, canvas.dc());
    const wxImage& im = canvas.image();
    EXPECT_EQ(test::ink_box(im, wxRect(40, 10, 50, 30), wxColour(0, 255, 0)), wxRect(50, 12, 14, 15));
    EXPECT_EQ(pixel(im, 50, 12), kRed);
    EXPECT_EQ(pixel(im, 60, 23), kBlue);
    // The character went to the start of the freed last line.
    EXPECT_GT(test::count_colour(im, wxRect(10, 30, 8, 10), kBlack), 3);
    EXPECT_EQ(t.cursor_x, 18);
    EXPECT_EQ(t.cursor_y, 30);
    // Outside the area nothing moved.
    EXPECT_EQ(test::count_colour(im, wxRect(0, 0, 100, 10), wxColour(0, 255, 0)), 1000);
}

TEST_F(WindowTest, TerminalReturnsFeedsAndWraps) {
    TerminalState& t = terminal_3_lines(*doc, 0);
    Canvas canvas(100, 50, wxColour(0, 255, 0));
    for (char c : std::string("AB\r\nC\nD")) painter.terminal_put_char(c, 0, canvas.dc());
    const wxImage& im = canvas.image();
    EXPECT_GT(test::count_colour(im, wxRect(10, 10, 8, 10), kBlack), 3);  // A
    EXPECT_GT(test::count_colour(im, wxRect(18, 10, 8, 10), kBlack), 3);  // B
    EXPECT_GT(test::count_colour(im, wxRect(10, 20, 8, 10), kBlack), 3);  // C
    EXPECT_GT(test::count_colour(im, wxRect(10, 30, 8, 10), kBlack), 3);  // D: LF alone also returns
    EXPECT_EQ(test::count_colour(im, wxRect(26, 10, 64, 30), kBlack), 0);
    EXPECT_EQ(t.cursor_x, 18);
    EXPECT_EQ(t.cursor_y, 30);

    // Ten more characters wrap to a line below the area; the next one scrolls first.
    for (int i = 0; i < 9; ++i) painter.terminal_put_char('x', 0, canvas.dc());
    EXPECT_EQ(t.cursor_x, 10);
    EXPECT_EQ(t.cursor_y, 40);
    painter.terminal_put_char('E', 0, canvas.dc());
    EXPECT_GT(test::count_colour(canvas.image(), wxRect(10, 20, 8, 10), kBlack), 3);  // D moved up
    EXPECT_EQ(t.cursor_y, 30);
}

TEST_F(WindowTest, TerminalsWithoutAreaOrNumberTakeNothing) {
    Canvas canvas(100, 50, wxColour(0, 255, 0));
    const wxImage before = canvas.image();
    TerminalState& t = terminal_3_lines(*doc, 1);
    t.usable_height = 0;
    t.cursor_y = 400;
    painter.terminal_put_char('A', 1, canvas.dc());
    EXPECT_EQ(t.cursor_y, 400);
    terminal_3_lines(*doc, 1).usable_width = -8;
    painter.terminal_put_char('A', 1, canvas.dc());
    terminal_3_lines(*doc, 1);
    for (int n : {-1, 10, 1000}) painter.terminal_put_char('A', n, canvas.dc());
    EXPECT_TRUE(test::same_pixels(before, canvas.image()));
}

TEST_F(WindowTest, RecordFieldsOfAnyValueDrawWithoutHarm) {
    // Values a damaged file or a stale terminal state may carry: no crash, no toolkit complaint, and a
    // window lying wholly left of the canvas (x from INT32_MIN, INT32_MAX wide) leaves every pixel of
    // it as it was.
    std::ofstream("x.plt") << "3 0 0\n4 1000 400\n";
    WindowRecord win = window_at(INT32_MIN, INT32_MAX - 3, INT32_MAX, INT32_MIN, 0xFFFFFFFF);
    win.fifo_number = INT32_MIN;
    win.text_zoom = 0xFFFFFFFF;
    set_field_text(win.text, "x.plt");
    doc->editor_page = EditorPage::Win;
    Canvas canvas(50, 50, wxColour(0, 255, 0));
    const wxImage untouched = canvas.image();
    painter.draw(win, canvas.dc());
    painter.draw_selection(win, canvas.dc());
    painter.draw_group_frame(win, canvas.dc());
    EXPECT_TRUE(test::same_pixels(canvas.image(), untouched));

    TerminalState& t = doc->terminals[9];
    t = TerminalState{};
    t.line_height = INT32_MAX;
    t.char_width = INT32_MAX;
    t.usable_width = INT32_MAX;
    t.usable_height = INT32_MAX;
    t.left = INT32_MIN;
    t.top = INT32_MAX;
    t.bottom = INT32_MIN;
    t.right = INT32_MIN;
    t.cursor_x = INT32_MAX;
    t.cursor_y = INT32_MAX;
    t.point_size = INT32_MAX;
    for (char c : std::string("ab\r\n\xff")) painter.terminal_put_char(c, 9, canvas.dc());
    // Its area is empty (right and bottom before left and top): nothing is drawn.
    EXPECT_TRUE(test::same_pixels(canvas.image(), untouched));
}

}  // namespace
}  // namespace zov
