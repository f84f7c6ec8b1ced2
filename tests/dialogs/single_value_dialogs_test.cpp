// The property dialog frame and the three single-value dialogs, driven through the harness: the
// frame's look and layout, filling without events, the fifo range, names and the value dialog's
// reading of typed numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include <wx/button.h>

#include "dialogs/SingleValueDialogs.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "editor/RecordText.h"
#include "editor/harness/EditorFixture.h"

namespace zov::test {
namespace {

// Counts what a dialog previews.
struct PreviewRecorder : EditPreview {
    std::vector<std::int32_t> values;
    std::vector<wxString> texts;
    void preview_value(std::int32_t value) override { values.push_back(value); }
    void preview_text(const wxString& text, std::uint32_t) override { texts.push_back(text); }
};

// Keeps a recorder installed as the preview receiver for the whole of a test, so a dialog that
// previews anything makes that test fail in TearDown.
struct SingleValueDialogs : EditorFixture {
    PreviewRecorder recorder;
    void SetUp() override {
        EditorFixture::SetUp();
        install_edit_preview(&recorder);
    }
    void TearDown() override {
        // The recorder is a member and dies with the fixture, so the installed pointer must be
        // cleared before that.
        install_edit_preview(nullptr);
        // None of the three previews anything.
        EXPECT_TRUE(recorder.values.empty());
        EXPECT_TRUE(recorder.texts.empty());
        EditorFixture::TearDown();
    }
};

TEST_F(SingleValueDialogs, FrameLookAndLayout) {
    page->SetSize(100, 50, 600, 300);
    zovValueEntryDialog dialog(page, "set action variable 1");
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_EQ(dialog.GetTitle(), "set action variable 1");
    EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(191, 191, 191));
    EXPECT_EQ(dialog.GetFont(), editor_settings()->tool_font);
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    // OK and Cancel below the panel; the field alone on the panel, with its final style.
    auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
    auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
    // The cast gives null for a missing button as well as for a window of another type. Stop here,
    // because the layout checks below dereference both pointers.
    ASSERT_TRUE(ok && cancel);
    wxWindow* panel = dialog.field()->GetParent();
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_EQ(panel->GetParent(), &dialog);
    EXPECT_EQ(panel->GetChildren().GetCount(), 1u);
    // y + height - 1 is the panel's last pixel row. For a panel at 0 with height 40 that is 39, so
    // a button starting at 40 passes and one overlapping the panel fails.
    EXPECT_GT(ok->GetPosition().y, panel->GetPosition().y + panel->GetSize().y - 1);
    EXPECT_TRUE(dialog.field()->HasFlag(wxBORDER_SUNKEN));
    EXPECT_TRUE(dialog.field()->HasFlag(wxTE_CENTRE));
    EXPECT_EQ(dialog.field()->GetName(), "text");
    // At its smallest size, centred horizontally over the page.
    EXPECT_EQ(dialog.GetSize(), dialog.GetBestSize());
    const wxRect over = page->GetScreenRect();
    // Both halves are integer divisions, so odd widths lose half a pixel; the tolerance of 1
    // absorbs that.
    EXPECT_NEAR(dialog.GetScreenRect().x + dialog.GetSize().x / 2, over.x + over.width / 2, 1);
}

TEST_F(SingleValueDialogs, FillingAControlSendsNoEvent) {
    zovTextEntryDialog names(page, "set window name");
    zovValueEntryDialog values(page, "set action value 2");
    int events = 0;
    // wxTextCtrl::SetValue sends wxEVT_TEXT while ChangeValue does not, so this handler shows
    // which way the dialogs fill their fields.
    names.field()->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++events; });
    values.field()->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++events; });
    names.set_text("Hauptbild");
    values.set_value(-42);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(names.field()->GetValue(), "Hauptbild");
    EXPECT_EQ(values.field()->GetValue(), "-42");
}

TEST_F(SingleValueDialogs, FifoStaysWithinItsRange) {
    struct Case {
        const char* what;
        // The number handed to set_value. The untouched cases show that it is clamped too: 12
        // comes back as 7 and -3 as 0 without any input.
        int stored;
        std::optional<int> spun;      // set by the spin's arrows
        std::optional<wxString> typed;  // typed into the spin
        int expected;
    } const cases[] = {
        {"stored 12, untouched", 12, std::nullopt, std::nullopt, 7},
        {"stored -3, untouched", -3, std::nullopt, std::nullopt, 0},
        {"stored 3, spun to 6", 3, 6, std::nullopt, 6},
        {"stored 3, 12 typed", 3, std::nullopt, wxString("12"), 7},
        {"stored 3, 5 typed", 3, std::nullopt, wxString("5"), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zovFifoEntryDialog dialog(page, "set fifo");
        dialog.set_value(c.stored, 0, 7);
        // The actions are registered before ShowModal because that call does not return until the
        // dialog has ended; the harness runs them while it is open.
        dialogs.expect<zovFifoEntryDialog>([&](DialogDriver& d) {
            if (c.spun) d.set_spin(d.find<wxSpinCtrl>(), *c.spun);
            if (c.typed) d.type_into_spin(d.find<wxSpinCtrl>(), *c.typed);
            d.ok();
        });
        ASSERT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.get_value(), c.expected);
    }
}

// Two stages are checked apart: get_text returns the text as typed, and store_name then shortens
// and converts it for the record's fixed-size field.
TEST_F(SingleValueDialogs, NamesAsTypedAndStored) {
    struct Case {
        wxString typed;
        const char* stored;
    } const cases[] = {
        {"", ""},
        {"Kessel", "Kessel"},
        {wxString('n', 40), "nnnnnnnnnnnnnnnnnnnnnnnnnnnnn"},
        {wxString::FromUTF8("\xE2\x82\xAC" "uro"), "_uro"},
        {wxString::FromUTF8("Tank f\xC3\xBCllen"), "Tank f\xFCllen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        zovTextEntryDialog dialog(page, "set keypick name");
        // With a name already in the field, the empty case shows that clearing it returns an empty
        // text and not the earlier one.
        dialog.set_text("Start");
        dialogs.expect<zovTextEntryDialog>([&](DialogDriver& d) {
            d.type(d.find<wxTextCtrl>(), c.typed);
            d.ok();
        });
        ASSERT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.get_text(), c.typed);
        KeyRecord key{};
        // Filled with x so that a byte store_name leaves unwritten is seen by the loop below.
        std::memset(key.name, 'x', sizeof key.name);
        store_name(key.name, dialog.get_text());
        EXPECT_EQ(field_text(key.name), c.stored);
        // Starts at the terminator and runs to the end of the field, so for "Kessel" everything
        // from index 6 on must be zero, not just the first byte after the name.
        for (std::size_t i = std::strlen(c.stored); i < sizeof key.name; ++i) EXPECT_EQ(key.name[i], '\0') << i;
    }
}

// The number is read from the front and reading stops at the first character that does not belong:
// "3.9" gives 3 and "12abc" gives 12. It is decimal throughout, so "0012" is 12, not octal 10, and
// "0x10" stops at the x and gives 0.
TEST_F(SingleValueDialogs, ValueDialogReadsTheNumberTypedOrKeepsTheGivenValue) {
    struct Case {
        const char* typed;
        // The lowest value is spelt -2147483647 - 1 in the table because 2147483648 does not fit
        // an int and the minus is applied only afterwards.
        std::int32_t expected;
    } const cases[] = {
        {"12", 12},   {"0012", 12}, {"+5", 5},  {"3.9", 3}, {"0x10", 0}, {" -7", -7}, {"12abc", 12},
        {"abc", 77},  // no number: the value given to set_value
        {"", 77},
        {"99999999999", 77},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        zovValueEntryDialog dialog(page, "set action value 1");
        // None of the cases types 77, so getting it back proves the fallback was used, including
        // for 99999999999, which does not fit 32 bits.
        dialog.set_value(77);
        dialogs.expect<zovValueEntryDialog>([&](DialogDriver& d) {
            d.type(d.find<wxTextCtrl>(), c.typed);
            d.ok();
        });
        ASSERT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.get_value(), c.expected);
    }
}

TEST_F(SingleValueDialogs, CancelEscapeAndCloseBoxEndWithCancel) {
    // A fresh dialog for each way out, so one ending cannot influence the next.
    for (int ending = 0; ending < 3; ++ending) {
        zovValueEntryDialog dialog(page, "set rotation y");
        dialog.set_value(4);
        dialogs.expect<zovValueEntryDialog>([&](DialogDriver& d) {
            // The field now differs from the 4 given above, so if any of the endings read it,
            // get_value would return 9.
            d.type(d.find<wxTextCtrl>(), "9");
            if (ending == 0) d.cancel();
            if (ending == 1) d.escape();
            if (ending == 2) d.close_box();
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL) << ending;
        EXPECT_EQ(dialog.get_value(), 4) << ending;  // the OK handler never read the field
    }
}

}  // namespace
}  // namespace zov::test
