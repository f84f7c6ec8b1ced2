// What the window detail view shows of a window, without a display: each mode box on its own bit,
// "refresh window" on either of its two bits, the one background kind a word with several kind bits
// selects, the frame width, the number texts in decimal and slot 0 (not editable) whenever the current
// index names no window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/AppData.h"
#include "document/Text.h"
#include "pages/WindowDetailModel.h"

namespace zov {
namespace {

std::unique_ptr<AppData> document_with_window(std::uint32_t mode) {
    auto doc = std::make_unique<AppData>();
    doc->window_count = 1;
    doc->current_window = 1;
    doc->windows[1].mode = mode;
    return doc;
}

// The boxes ticked for a mode word, by label.
std::vector<std::string> ticked(std::uint32_t mode) {
    const WindowDetail d = window_detail(*document_with_window(mode));
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kWindowDetailBoxes.size(); ++i)
        if (d.boxes[i]) out.emplace_back(kWindowDetailBoxes[i].label);
    return out;
}

TEST(WindowDetailModel, EachModeBoxTicksOnItsOwnBitAndRefreshOnEitherOfTwo) {
    struct Case {
        int bit;
        std::vector<std::string> boxes;
    };
    const std::vector<Case> cases = {
        {2, {"fill window"}},        {4, {"outer frame"}},        {7, {"inner frame"}},
        {8, {"activate terminal"}},  {9, {"text x adjust"}},      {10, {"text y adjust"}},
        {11, {"refresh window"}},    {12, {"button like"}},       {13, {"invert button like"}},
        {20, {"round corner"}},      {21, {"framecolour black"}}, {26, {"refresh window"}},
        // Bits without a box: the terminal mark, the kinds, the double bevel, the frame width.
        {5, {}},                     {14, {}},                    {22, {}},
        {23, {}},                    {25, {}},                    {27, {}},
        {28, {}},                    {31, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ticked(1u << c.bit), c.boxes) << "bit " << c.bit;
    EXPECT_EQ(ticked(0x4000800).size(), 1u) << "bits 11 and 26 are one box";
    EXPECT_EQ(ticked(0xFFFFFFFF).size(), 11u);
}

TEST(WindowDetailModel, TheRadioShowsTheFirstSetOfBitmapImageMusterPlott) {
    struct Case {
        std::uint32_t mode;
        WindowBackgroundKind shown;
    };
    const std::vector<Case> cases = {
        {0x00000000, WindowBackgroundKind::None},
        {0xF00003FF, WindowBackgroundKind::None},  // every other bit, none of 14, 22, 23, 25
        {0x02000000, WindowBackgroundKind::Bitmap},
        {0x00400000, WindowBackgroundKind::Image},
        {0x00004000, WindowBackgroundKind::Muster},
        {0x00800000, WindowBackgroundKind::Plottfile},
        {0x02C04000, WindowBackgroundKind::Bitmap},  // all four, as a damaged file may hold them
        {0x00C04000, WindowBackgroundKind::Image},
        {0x00804000, WindowBackgroundKind::Muster},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window_detail_background(c.mode), c.shown) << std::hex << c.mode;
        EXPECT_EQ(window_detail(*document_with_window(c.mode)).background, c.shown) << std::hex << c.mode;
    }
}

TEST(WindowDetailModel, FrameWidthIsTheTopFourBits) {
    for (const auto& [mode, width] : std::vector<std::pair<std::uint32_t, int>>{
             {0x00000000, 0}, {0x10000000, 1}, {0xA0001014, 10}, {0xF0000000, 15}, {0x0FFFFFFF, 0}})
        EXPECT_EQ(window_detail(*document_with_window(mode)).frame_width, width) << std::hex << mode;
}

TEST(WindowDetailModel, FieldsOfTheCurrentWindowInDecimalAndItsBytes) {
    auto doc = std::make_unique<AppData>();
    doc->window_count = 3;
    doc->current_window = 3;
    WindowRecord& w = doc->windows[3];
    set_name(w.name, "gro\xdf");  // ISO 8859-1 sharp s, kept as its byte
    w.x = -5;
    w.y = 12;
    w.width = 640;
    w.height = 0;
    w.field_colour = 0x00c08040;
    w.text_colour = 0x000000ff;
    w.group = 7;
    w.layer = 2;
    w.text_zoom = 0xFFFFFFFF;  // "%d" shows the word signed
    w.fifo_number = 9;
    set_field_text(w.text, "pics/face.xpm");

    const WindowDetail d = window_detail(*doc);
    EXPECT_TRUE(d.editable);
    EXPECT_EQ(d.index, "3");
    EXPECT_EQ(d.name, "gro\xdf");
    EXPECT_EQ(d.x, "-5");
    EXPECT_EQ(d.y, "12");
    EXPECT_EQ(d.width, "640");
    EXPECT_EQ(d.height, "0");
    EXPECT_EQ(d.field_colour, 0x00c08040u);
    EXPECT_EQ(d.text_colour, 0x000000ffu);
    EXPECT_EQ(d.group, "7");
    EXPECT_EQ(d.layer, "2");
    EXPECT_EQ(d.text_zoom, "-1");
    EXPECT_EQ(d.fifo, "9");
    EXPECT_EQ(d.text, "pics/face.xpm");
}

TEST(WindowDetailModel, AnIndexNamingNoWindowShowsSlotZeroAndCannotEdit) {
    struct Case {
        int count;
        int current;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {3, 0}, {3, 4}, {3, -1}, {200, 150}}) {
        auto doc = std::make_unique<AppData>();
        doc->window_count = c.count;
        doc->current_window = c.current;
        set_name(doc->windows[0].name, "area");
        doc->windows[0].width = 640;
        for (int i = 1; i <= 3; ++i) set_name(doc->windows[static_cast<std::size_t>(i)].name, "w");
        const WindowDetail d = window_detail(*doc);
        EXPECT_FALSE(d.editable) << c.count << " " << c.current;
        EXPECT_EQ(d.name, "area") << c.count << " " << c.current;
        EXPECT_EQ(d.width, "640");
        EXPECT_EQ(d.index, std::to_string(c.current)) << "the index as the panel shows it";
    }
}

}  // namespace
}  // namespace zov
