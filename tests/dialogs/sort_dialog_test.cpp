// The sort dialog through the harness: the title's wording of the third field as the screen shows it,
// what set_values shows, and what the get operations return after OK for typed, emptied and overlong
// fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/SortEntryDialog.h"
#include "editor/harness/EditorFixture.h"
#include "runtime/XWindows.h"

namespace zov::test {
namespace {

using SortDialog = EditorFixture;

// Dark pixels in a window's client area as the screen shows it (the label's text on its grey).
int dark_pixels_on_screen(wxWindow* w) {
    const wxPoint at = w->ClientToScreen(wxPoint(0, 0));
    const wxSize size = w->GetClientSize();
    const std::vector<std::uint32_t> pixels = xwin::screen_pixels(at.x, at.y, size.x, size.y);
    int dark = 0;
    for (const std::uint32_t p : pixels)
        if (((p >> 16) & 0xFF) < 96 && ((p >> 8) & 0xFF) < 96 && (p & 0xFF) < 96) ++dark;
    return dark;
}

TEST_F(SortDialog, TheTitleChoosesRowsOrColumnsAndTheWholeWordIsShown) {
    struct Case {
        const char* title;
        const char* label;
    };
    for (const Case c : {Case{"sort vertical", "rows"}, Case{"sort horizontal", "columns"}, Case{"sort", "columns"}}) {
        SortEntryDialog dialog(page, c.title);
        EXPECT_EQ(dialog.count_label()->text()->GetLabel(), c.label) << c.title;
        EXPECT_EQ(dialog.vertical(), std::string(c.title) == "sort vertical");
        dialog.set_values(1, 2, 3);
        dialogs.expect_title(c.title, [&](DialogDriver& d) {
            zovLabel* label = dialog.count_label();
            ASSERT_TRUE(pump_until([&] { return label->IsShownOnScreen() && dark_pixels_on_screen(label) > 10; }))
                << c.title << ": the third label shows no text";
            // Not cut: the label is as wide as its text and its left border.
            EXPECT_GE(label->GetSize().x, label->text()->GetSize().x + 5) << c.title;
            d.cancel();
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    }
}

TEST_F(SortDialog, SetValuesShownAndReturnedByOk) {
    SortEntryDialog dialog(page, "sort horizontal");
    dialog.set_values(10, 20, 3);
    EXPECT_EQ(dialog.x_field()->GetValue(), "10");
    EXPECT_EQ(dialog.y_field()->GetValue(), "20");
    EXPECT_EQ(dialog.count_field()->GetValue(), "3");
    dialogs.expect<SortEntryDialog>([](DialogDriver& d) { d.ok(); });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.get_x_offset(), 10);
    EXPECT_EQ(dialog.get_y_offset(), 20);
    EXPECT_EQ(dialog.get_count(), 3);
}

TEST_F(SortDialog, TypedFieldsReadLeniently) {
    struct Case {
        const char* x;
        const char* y;
        const char* count;
        std::int32_t want_x, want_y, want_count;
    };
    const Case cases[] = {
        {"15px", "7", "-2", 15, 7, -2},
        {"", "30", "  +4 rows", 5, 30, 4},                // emptied: the number it showed
        {"99999999999", "x9", "-2147483648", 5, 6, -2147483647 - 1},  // beyond 32 bits, no digit first
    };
    for (const Case& c : cases) {
        SortEntryDialog dialog(page, "sort vertical");
        dialog.set_values(5, 6, 7);
        dialogs.expect<SortEntryDialog>([&](DialogDriver& d) {
            d.type(dialog.x_field(), c.x);
            d.type(dialog.y_field(), c.y);
            d.type(dialog.count_field(), c.count);
            d.ok();
        });
        ASSERT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.get_x_offset(), c.want_x) << c.x;
        EXPECT_EQ(dialog.get_y_offset(), c.want_y) << c.y;
        EXPECT_EQ(dialog.get_count(), c.want_count) << c.count;
    }
}

}  // namespace
}  // namespace zov::test
