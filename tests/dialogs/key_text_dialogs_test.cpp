// The key text dialog and its text index, time format and data format dialogs driven through the
// harness: what each click previews, what the boxes and buttons show, what OK returns.
#include <gtest/gtest.h>

#include <vector>

#include <wx/utils.h>

#include "dialogs/KeyTextDialogs.h"
#include "document/EditorSettings.h"
#include "editor/harness/EditorFixture.h"

namespace zov::test {
namespace {

// Values are dropped because the tests below compare text previews only. The unnamed namespace
// lets this type share its name with the recorder of another test file without a clash at link
// time.
struct PreviewRecorder : EditPreview {
    std::vector<std::pair<wxString, std::uint32_t>> texts;
    void preview_value(std::int32_t) override {}
    void preview_text(const wxString& text, std::uint32_t mode) override { texts.emplace_back(text, mode); }
};

struct KeyTextDialogs : EditorFixture {
    PreviewRecorder recorder;
    void SetUp() override {
        EditorFixture::SetUp();
        // Must come before a test calls set_text_mode on the key text dialog, which previews its
        // starting text at once.
        install_edit_preview(&recorder);
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so the pointer to it is withdrawn before both
        // are destroyed.
        install_edit_preview(nullptr);
        EditorFixture::TearDown();
    }
};

TEST_F(KeyTextDialogs, KindBoxesButtonsAndTheChosenFile) {
    settings().folder(SettingsFolder::Images) = "/pictures/images";
    zovKeyTextDialog dialog(page, "set keypick text mode");
    dialog.set_chooser(&files);
    const std::uint32_t others = 0x8000000 | 0x1;
    // 0x100 and 0x2000 stand behind the two checked boxes, 2093 and 2095. The bits in `others`
    // belong to no box clicked here, so they are or-ed into each expected mode.
    dialog.set_text_mode("old.png", 0x100 | 0x2000 | others);
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_TRUE(dialog.box(2093)->GetValue());
    EXPECT_TRUE(dialog.box(2095)->GetValue());
    EXPECT_FALSE(dialog.box(2092)->GetValue());
    EXPECT_TRUE(dialog.set_button()->IsShown());
    EXPECT_EQ(dialog.set_button()->GetLabel(), "select file");
    EXPECT_EQ(dialog.set_button()->GetId(), 2100);
    EXPECT_TRUE(dialog.relative_button()->IsShown());

    dialogs.expect<zovKeyTextDialog>([&](DialogDriver& d) {
        const wxString cwd = wxGetCwd();
        files.expect_open("Get Image file", ChosenFile{cwd + "/img/k.png", 0});
        d.click(dialog.set_button());
        ASSERT_EQ(files.asked.size(), 1u);
        EXPECT_EQ(files.asked[0].request.folder, "/pictures/images");
        EXPECT_EQ(files.asked[0].request.file, "old.png");
        EXPECT_EQ(files.asked[0].request.parent, &dialog);
        EXPECT_EQ(dialog.field()->GetValue(), cwd + "/img/k.png");
        ASSERT_EQ(recorder.texts.size(), 2u);
        EXPECT_EQ(recorder.texts[1].first, cwd + "/img/k.png");
        d.click(dialog.relative_button());
        EXPECT_EQ(dialog.field()->GetValue(), "img/k.png");
        EXPECT_EQ(recorder.texts.size(), 2u) << "the path buttons preview nothing";
        // Unchecking "image" leaves text only: the three buttons hidden.
        d.set_check(dialog.box(2093), false);
        EXPECT_TRUE(dialog.box(2092)->GetValue());
        EXPECT_FALSE(dialog.set_button()->IsShown());
        EXPECT_FALSE(dialog.relative_button()->IsShown());
        EXPECT_FALSE(dialog.absolute_button()->IsShown());
        // "text only" clicked while checked stays checked.
        d.set_check(dialog.box(2092), false);
        EXPECT_TRUE(dialog.box(2092)->GetValue());
        d.set_check(dialog.box(2099), true);
        // Box 2099 brings in 0x8000, and neither 0x100 nor 0x2000 is left from the starting mode.
        EXPECT_EQ(recorder.texts.back().second, 0x8000u | others);
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // The path outlives the changes of kind: hiding the file buttons does not empty the field.
    EXPECT_EQ(dialog.get_text(), "img/k.png");
    EXPECT_EQ(dialog.get_mode(), 0x8000u | others);
}

TEST_F(KeyTextDialogs, TextIndexReadingAndSpinLimits) {
    zovKeyTextDialog dialog(page, "set keypick text mode");
    // These two bits turn the button into "set text index", and the path buttons are hidden
    // because the text is no file name.
    dialog.set_text_mode("25", 0x400000 | 0x100000);
    EXPECT_EQ(dialog.set_button()->GetLabel(), "set text index");
    EXPECT_FALSE(dialog.relative_button()->IsShown());
    dialogs.expect<zovKeyTextDialog>([&](DialogDriver& d) {
        // The inner script is registered before the click that opens the sub-dialog, because that
        // click returns only once the sub-dialog has closed.
        dialogs.expect<zovTextIndexDialog>([&](DialogDriver& s) {
            // The reference cast throws std::bad_cast if another kind of dialog came up, so there
            // is no null to check.
            auto& sub = dynamic_cast<zovTextIndexDialog&>(s.dialog());
            EXPECT_EQ(sub.GetParent(), &dialog);
            EXPECT_EQ(sub.GetTitle(), "set text index");
            // 25 is past the last index, so the spin shows its maximum, 19, and OK carries 19 back
            // into the field of the key text dialog.
            EXPECT_EQ(sub.spin()->GetValue(), 19);
            EXPECT_EQ(sub.spin()->GetMax(), 19);
            EXPECT_EQ(sub.spin()->GetMin(), 0);
            s.ok();
        });
        // Counted right before the click, since set_text_mode has already left previews behind.
        const std::size_t before = recorder.texts.size();
        d.click(dialog.set_button());
        EXPECT_EQ(dialog.field()->GetValue(), "19");
        EXPECT_EQ(recorder.texts.size(), before + 1) << "previewed once, after the sub-dialog";
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);

    // The whole text has to be a number: "7 " with its trailing blank gives 0 just as "abc" does,
    // while 25 is cut to 19. The field keeps the raw text; only get_text returns the corrected
    // one.
    for (const auto& [text, expected] : std::vector<std::pair<const char*, const char*>>{
             {"12", "12"}, {"abc", "0"}, {"25", "19"}, {"7 ", "0"}}) {
        zovTextIndexDialog sub(page, "set text index");
        sub.set_text_mode(text, 0);
        EXPECT_EQ(sub.field()->GetValue(), text);
        EXPECT_EQ(sub.get_text(), expected) << '"' << text << '"';
    }
}

TEST_F(KeyTextDialogs, TimeFormatPreviewsOnSelectionOnly) {
    zovKeyTimeDialog dialog(page, "set time format");
    // Unlike the key text dialog, this one previews nothing when set: the list holds a single
    // entry after the selection below.
    dialog.set_text_mode("%Y", 0x1000000);
    EXPECT_EQ(dialog.combo()->GetValue(), "%Y");
    ASSERT_EQ(dialog.combo()->GetCount(), 5u);
    EXPECT_EQ(dialog.combo()->GetId(), 2101);
    EXPECT_EQ(dialog.get_text(), "%Y");
    dialogs.expect<zovKeyTimeDialog>([&](DialogDriver& d) {
        // SetSelection sends no event, so the user's choice is completed by hand with a combo box
        // event for the same entry.
        dialog.combo()->SetSelection(2);
        wxCommandEvent select(wxEVT_COMBOBOX, 2101);
        select.SetEventObject(dialog.combo());
        select.SetInt(2);
        dialog.combo()->GetEventHandler()->ProcessEvent(select);
        ASSERT_EQ(recorder.texts.size(), 1u);
        EXPECT_EQ(recorder.texts[0].first, "%d.%m.%Y");
        EXPECT_EQ(recorder.texts[0].second, 0x1000000u);
        dialog.combo()->SetValue("%H");  // typed: no preview
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(recorder.texts.size(), 1u);
    // OK returns the typed text even though no preview has shown it.
    EXPECT_EQ(dialog.get_text(), "%H");
}

TEST_F(KeyTextDialogs, DataFormatFromTheKeyTextDialog) {
    zovKeyTextDialog dialog(page, "set keypick text mode");
    // The text splits into index 7, prefix "Temp ", 5 digits with 2 behind the point, and postfix
    // " C". 0x100000 marks the data format, 0x20000 float, and 0x8 has to survive.
    dialog.set_text_mode("7 Temp %05.2f C", 0x100000 | 0x20000 | 0x8);
    EXPECT_EQ(dialog.set_button()->GetLabel(), "set data format");
    dialogs.expect<zovKeyTextDialog>([&](DialogDriver& d) {
        dialogs.expect<zovKeyDFormatDialog>([&](DialogDriver& s) {
            auto& sub = dynamic_cast<zovKeyDFormatDialog&>(s.dialog());
            EXPECT_EQ(sub.GetParent(), &dialog);
            EXPECT_EQ(sub.format_field()->GetValue(), "7 Temp %05.2f C");
            EXPECT_TRUE(sub.float_box()->GetValue());
            EXPECT_FALSE(sub.dezimal_box()->IsEnabled());
            EXPECT_TRUE(sub.behind_spin()->IsEnabled());
            EXPECT_EQ(sub.prefix_field()->GetValue(), "Temp ");
            EXPECT_EQ(sub.digits_spin()->GetValue(), 5);
            const std::size_t before = recorder.texts.size();
            s.type(sub.postfix_field(), " K");
            EXPECT_EQ(recorder.texts.size(), before + 1) << "one preview per keystroke";
            EXPECT_EQ(recorder.texts.back().first, "7 Temp %05.2f K");
            s.set_check(sub.float_box(), false);  // back to integer
            EXPECT_TRUE(sub.integer_box()->GetValue());
            EXPECT_TRUE(sub.hex_box()->IsEnabled());
            EXPECT_FALSE(sub.behind_spin()->IsEnabled());
            // Integer drops ".2" from the format and 0x20000 from the mode, so 0x120008 becomes
            // 0x100008.
            EXPECT_EQ(recorder.texts.back(), std::make_pair(wxString("7 Temp %05d K"), 0x100008u));
            // The 2 places behind the point are remembered while integer is chosen, so "%05.2f"
            // comes back whole.
            s.set_check(sub.integer_box(), false);  // float again
            EXPECT_TRUE(sub.float_box()->GetValue());
            // The index is the number at the front of the text: 7 becomes 9 and the rest stays as
            // it was.
            s.set_spin(sub.index_spin(), 9);
            EXPECT_EQ(sub.get_text(), "9 Temp %05.2f K");
            s.ok();
        });
        d.click(dialog.set_button());
        EXPECT_EQ(dialog.field()->GetValue(), "9 Temp %05.2f K");
        EXPECT_EQ(recorder.texts.back(), std::make_pair(wxString("9 Temp %05.2f K"), 0x120008u));
        // Another kind clears data and float together.
        d.set_check(dialog.box(2098), true);
        // 0x120008 loses 0x100000 and 0x20000 and gains 0x1000000, while 0x8 stays.
        EXPECT_EQ(dialog.get_mode(), 0x1000008u);
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
}

}  // namespace
}  // namespace zov::test
