// The key text zoom dialog through the harness: what the field, boxes and slider show for a word, what
// each press, thumb drag and style click previews (always the whole word), and what OK returns.
#include <gtest/gtest.h>

#include <vector>

#include <wx/slider.h>

#include "dialogs/KeyZoomDialog.h"
#include "editor/harness/EditorFixture.h"

namespace zov::test {
namespace {

// Stands in for the editor's preview and keeps the previewed words in order, so a test can check
// how often the dialog previewed as well as what. The value arrives signed and is stored unsigned,
// to compare directly with hexadecimal words.
struct PreviewRecorder : EditPreview {
    std::vector<std::uint32_t> words;
    void preview_value(std::int32_t value) override { words.push_back(static_cast<std::uint32_t>(value)); }
    void preview_text(const wxString&, std::uint32_t) override { ADD_FAILURE() << "the zoom dialog previews no text"; }
};

// The recorder is a member of the fixture and is installed by address. It is therefore taken out
// again before the base class tears down, so nothing can preview into it later.
struct KeyZoomDialogTest : EditorFixture {
    PreviewRecorder recorder;
    void SetUp() override {
        EditorFixture::SetUp();
        install_edit_preview(&recorder);
    }
    void TearDown() override {
        install_edit_preview(nullptr);
        EditorFixture::TearDown();
    }
    // Setting a slider's value from code sends no scroll event, so the event is built by hand.
    // Slider and event carry the same position, whichever of them the handler reads.
    static void drag_thumb(zovKeyZoomDialog& dialog, int value) {
        dialog.slider()->SetValue(value);
        wxScrollEvent thumb(wxEVT_SCROLL_THUMBTRACK, zovKeyZoomDialog::kSliderId, value);
        thumb.SetEventObject(dialog.slider());
        dialog.slider()->GetEventHandler()->ProcessEvent(thumb);
    }
};

// In the word the low nine bits are the zoom, 0x200 is alternate, 0x400 bold and 0x800 italic, so
// 0xE05 is zoom 5 with all three styles. The button stops at 2 although the slider goes down to 1.
TEST_F(KeyZoomDialogTest, AWordShowsItsZoomAndStylesAndSmalerStopsAtTwo) {
    zovKeyZoomDialog dialog(page, "set keypick text zoom");
    EXPECT_EQ(dialog.slider()->GetMin(), 1);
    EXPECT_EQ(dialog.slider()->GetMax(), 511);
    dialog.set_zoom(0xE05);
    EXPECT_EQ(dialog.field()->GetValue(), "5");
    EXPECT_EQ(dialog.slider()->GetValue(), 5);
    EXPECT_TRUE(dialog.alternate_box()->GetValue());
    EXPECT_TRUE(dialog.bold_box()->GetValue());
    EXPECT_TRUE(dialog.italic_box()->GetValue());
    // The script has to be registered before ShowModal, which does not return until the script has
    // closed the dialog.
    dialogs.expect<zovKeyZoomDialog>([&](DialogDriver& d) {
        std::vector<wxString> shown;
        for (int i = 0; i < 4; ++i) {
            d.click(d.button("smaler"));
            shown.push_back(dialog.field()->GetValue());
        }
        EXPECT_EQ(shown, (std::vector<wxString>{"4", "3", "2", "2"}));
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.get_zoom(), 0xE02u);
    // Every press previewed the whole word, also the one that changed nothing.
    EXPECT_EQ(recorder.words, (std::vector<std::uint32_t>{0xE05, 0xE04, 0xE03, 0xE02, 0xE02}));
}

// Starts one below the upper end with bits 16 to 19 set, which must survive each step. 510 is
// 0x1FE, so the first press gives 0xF01FF and the second repeats it. The thumb goes to 1, below
// the limit of the button.
TEST_F(KeyZoomDialogTest, BiggerStopsAt511AndTheThumbReachesOne) {
    zovKeyZoomDialog dialog(page, "set keypick text zoom");
    dialog.set_zoom(0xF0000u | 510);
    dialogs.expect<zovKeyZoomDialog>([&](DialogDriver& d) {
        d.click(zovKeyZoomDialog::kBiggerId);
        d.click(zovKeyZoomDialog::kBiggerId);
        EXPECT_EQ(dialog.field()->GetValue(), "511");
        drag_thumb(dialog, 40);
        drag_thumb(dialog, 1);
        EXPECT_EQ(dialog.field()->GetValue(), "1");
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.get_zoom(), 0xF0001u);
    EXPECT_EQ(recorder.words, (std::vector<std::uint32_t>{0xF01FE, 0xF01FF, 0xF01FF, 0xF0028, 0xF0001}));
}

// Traces the three style bits: 0xF060A loses 0x400 and becomes 0xF020A, gains 0x800 and becomes
// 0xF0A0A, then loses 0x200 and ends at 0xF080A. The zoom of 10 and the high bits stay.
TEST_F(KeyZoomDialogTest, AStyleBoxChangesItsBitAloneAndPreviews) {
    zovKeyZoomDialog dialog(page, "set keypick text zoom");
    dialog.set_zoom(0xF060A);  // zoom 10, alternate and bold, bits 16-19
    EXPECT_FALSE(dialog.italic_box()->GetValue());
    dialogs.expect<zovKeyZoomDialog>([&](DialogDriver& d) {
        d.set_check(dialog.bold_box(), false);
        EXPECT_EQ(recorder.words.back(), 0xF020Au);
        d.set_check(dialog.italic_box(), true);
        d.set_check(dialog.alternate_box(), false);
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.get_zoom(), 0xF080Au);
    // One word from set_zoom and one for each of the three box clicks.
    EXPECT_EQ(recorder.words.size(), 4u);
    EXPECT_EQ(dialog.alternate_box()->GetId(), zovKeyZoomDialog::kStyleId);
    EXPECT_EQ(dialog.bold_box()->GetLabel(), "bold");
}

// The field only displays the zoom. The typed 300 lies within the slider's range, so it is ignored
// for being typed and not for its size, and the one recorded word is that of set_zoom.
TEST_F(KeyZoomDialogTest, TypingInTheFieldChangesNothing) {
    zovKeyZoomDialog dialog(page, "set keypick text zoom");
    dialog.set_zoom(12);
    dialogs.expect<zovKeyZoomDialog>([&](DialogDriver& d) {
        d.type(dialog.field(), "300");
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.get_zoom(), 12u);
    EXPECT_EQ(recorder.words, (std::vector<std::uint32_t>{12}));
}

}  // namespace
}  // namespace zov::test
