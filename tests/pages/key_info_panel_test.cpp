// The key properties panel on a fixture application with the drawing window and the undo store: typed
// fields (snapped positions and sizes, lenient numbers, the zoom bits, held index, cut texts), the
// enable rule, "copy to alt", the openers with their titles and codes, the alternate look shown while
// the alternate openers are open (in the drawing's pixels), previews then Cancel or OK, the colour
// pickers and the undo recorder the drawing window calls.
//
// The dialogs preview through the editor's own drawing window (info_panel_fixture.h).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <wx/slider.h>

#include "ZovClasses/PaintCanvas.h"
#include "dialogs/KeyTextDialogs.h"
#include "dialogs/KeyZoomDialog.h"
#include "dialogs/ModeEntryDialogs.h"
#include "dialogs/zovColourDialog.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "pages/KeyInfoPanel.h"
#include "pages/info_panel_fixture.h"

namespace zov::test {
namespace {

using P = KeyInfoPanel::Property;

// Key 1 of the fixture: "Start" at 230, 280, 110 x 40; field 0x0000a000 (green), alternate field
// 0x0000c0ff (orange), mode and alternate mode 0x2001060a, text zoom 12, text and alt text "Start".
const wxColour kGreen(0x00, 0xA0, 0x00);
// Colour words keep red in the low byte, then green, then blue: 0x0000c0ff is red 0xFF, green
// 0xC0, blue 0. The pixel counts look for these exact colours, so a change to key 1 in the
// application file must be followed here.
const wxColour kOrange(0xFF, 0xC0, 0x00);
// Columns 233 to 252 and rows 283 to 316, so three pixels of the key's edge stay out on the left,
// top and bottom. Text or a frame drawn in here would lower the counts.
const wxRect kKeyLeft(233, 283, 20, 34);  // inside key 1, left of its text

// The panel is built last, because it fills its fields from the key that is current at that
// moment. The helpers read the record and the drawing anew at each call, so a test can compare
// before, during and after a dialog.
struct KeyInfoPanelTest : InfoPanelFixture<KeyInfoPanel> {
    void SetUp() override {
        EditorFixture::SetUp();
        ASSERT_TRUE(load_application("ZovClasses/fixtures/apps/windows_keys.ndat"));
        A().editor_page = EditorPage::Key;
        A().current_key = 1;
        // Both flags start true, the opposite of what is expected later, so that the first test
        // can tell clearing them from leaving them alone.
        A().show_alternate = true;  // the constructor clears both flags
        A().fix_selection = true;
        make_panel();
    }

    KeyRecord& key(int i) { return element(i); }
    int green() const { return count_colour(back_buffer(), kKeyLeft, kGreen); }
    int orange() const { return count_colour(back_buffer(), kKeyLeft, kOrange); }
    // 680 pixels. Tests take more than half of them, 340, as the colour filling the key and a
    // count of 0 as the colour being gone.
    static constexpr int kKeyLeftArea = 20 * 34;
};

TEST_F(KeyInfoPanelTest, TheConstructorClearsBothFlagsAndShowsKeyOne) {
    EXPECT_FALSE(A().show_alternate);
    EXPECT_FALSE(A().fix_selection);
    EXPECT_FALSE(panel->show_alt_box()->GetValue());
    EXPECT_EQ(panel->index_field()->GetValue(), "1");
    EXPECT_EQ(panel->x_field()->GetValue(), "230");
    EXPECT_EQ(panel->text_zoom_field()->GetValue(), "12");
    EXPECT_TRUE(panel->name_field()->GetValue().StartsWith("Start"));
    EXPECT_EQ(panel->button(P::CopyToAlt)->GetLabel(), "copy to alt");
    EXPECT_EQ(panel->button(P::AltFieldColour)->GetLabel(), "alt field color");
}

TEST_F(KeyInfoPanelTest, TypedFieldsSnapReadLenientlyAndRecordOneStepEach) {
    // At raster 5 a number goes to the nearest multiple: 11 and 12 give 10, 13 gives 15, 27 gives
    // 25, 28 gives 30. This needs the field's own bit in the mask, so width 13 stays 13 under kX.
    // The leading number counts and the rest is dropped, so 25abc is 25 and abc is 0. Group and
    // layer stay unsnapped even with mask 0xF.
    const TypedRow rows[] = {
        {"width 11 at raster 5", &KeyInfoPanel::width_field, SnapMask::kWidth, "11", &KeyRecord::width, 10},
        {"width 13", &KeyInfoPanel::width_field, SnapMask::kWidth, "13", &KeyRecord::width, 15},
        {"width without the bit", &KeyInfoPanel::width_field, SnapMask::kX, "13", &KeyRecord::width, 13},
        {"width 11 without the bit", &KeyInfoPanel::width_field, 0, "11", &KeyRecord::width, 11},
        {"x letters", &KeyInfoPanel::x_field, SnapMask::kX, "abc", &KeyRecord::x, 0},
        {"x 25abc", &KeyInfoPanel::x_field, SnapMask::kX, "25abc", &KeyRecord::x, 25},
        {"x 12 to the nearest point", &KeyInfoPanel::x_field, SnapMask::kX, "12", &KeyRecord::x, 10},
        {"x 202", &KeyInfoPanel::x_field, SnapMask::kX, "202", &KeyRecord::x, 200},
        {"x 27abc", &KeyInfoPanel::x_field, SnapMask::kX, "27abc", &KeyRecord::x, 25},
        {"x 28abc rounded as x", &KeyInfoPanel::x_field, SnapMask::kX, "28abc", &KeyRecord::x, 30},
        {"x 26abc", &KeyInfoPanel::x_field, SnapMask::kX, "26abc", &KeyRecord::x, 25},
        {"y 13", &KeyInfoPanel::y_field, SnapMask::kY, "13", &KeyRecord::y, 15},
        {"height 13", &KeyInfoPanel::height_field, SnapMask::kHeight, "13", &KeyRecord::height, 15},
        {"group unsnapped", &KeyInfoPanel::group_field, 0xF, "13abc", &KeyRecord::group, 13},
        {"group negative", &KeyInfoPanel::group_field, 0xF, "-3", &KeyRecord::group, -3},
        {"layer unsnapped", &KeyInfoPanel::layer_field, 0xF, "6", &KeyRecord::layer, 6},
    };
    expect_typed_rows(rows, 1);
}

TEST_F(KeyInfoPanelTest, TheTextZoomFieldWritesTheZoomBitsOnly) {
    struct Row {
        std::uint32_t word;
        const char* typed;
        std::uint32_t expected;
        const char* shown;
    };
    // The number is held to its range before it is merged into the word. 600 is 0x258, whose bit 9
    // would spill into the style bits; held to 511 it is 0x1FF, and 0x400 | 0x1FF gives 0x5FF.
    // Taken as an unsigned word, -3 would set nearly every upper bit.
    const Row rows[] = {
        {0x40C, "20", 0x414, "20"},                // zoom 12 bold -> zoom 20, still bold
        {0x40C, "600", 0x5FF, "511"},              // held to 511: alternate stays off
        {0xC0C, "-3", 0xC00, "0"},                 // held to 0: bold and italic stay
        {0xF0000E05, "7x", 0xF0000E07, "7"},       // bits 9-31 keep their values
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        // The word goes straight into the record with no refresh, so the field still shows the old
        // zoom. The Enter has to merge into the word stored now, and the undo has to bring back
        // exactly this word.
        key(1).text_zoom = r.word;
        enter(panel->text_zoom_field(), r.typed);
        EXPECT_EQ(key(1).text_zoom, r.expected);
        EXPECT_EQ(panel->text_zoom_field()->GetValue(), r.shown);
        undo->undo();
        EXPECT_EQ(key(1).text_zoom, r.word);
    }
}

TEST_F(KeyInfoPanelTest, NamesKeep29TextsAndAltTexts199) {
    // Before the first Enter the field takes any length; after it, no more than 29 characters.
    panel->name_field()->SetValue(wxString(std::string(40, 'm')));
    EXPECT_EQ(panel->name_field()->GetValue().length(), 40u);
    enter(panel->name_field(), wxString(std::string(40, 'n')));
    EXPECT_EQ(field_text(key(1).name), std::string(29, 'n'));
    EXPECT_EQ(panel->name_field()->GetValue(), wxString(std::string(29, 'n')));
    // A longer text set at once is cut to the limit, not dropped; typing past it adds nothing.
    panel->name_field()->SetValue(wxString(std::string(40, 'm')));
    EXPECT_EQ(panel->name_field()->GetValue(), wxString(std::string(29, 'm')));
    panel->name_field()->SetValue(wxString(std::string(27, 'k')));
    panel->name_field()->SetInsertionPointEnd();
    // 27 characters leave room for two, so of "abcd" the field takes "ab" and drops the rest.
    panel->name_field()->WriteText("abcd");
    EXPECT_EQ(panel->name_field()->GetValue(), wxString(std::string(27, 'k') + "ab"));
    enter(panel->text_field(), wxString(std::string(250, 't')));
    EXPECT_EQ(field_text(key(1).text), std::string(199, 't'));
    enter(panel->alt_text_field(), wxString(std::string(250, 'a')));
    EXPECT_EQ(field_text(key(1).alternate_text), std::string(199, 'a'));
    EXPECT_EQ(field_text(key(1).text), std::string(199, 't'));
    EXPECT_EQ(undo->undo_steps(), 3);
}

TEST_F(KeyInfoPanelTest, IndexFieldIsHeldToTheList) {
    // The typed number is held between 1 and the key count, 11 in this application: 500 gives 11,
    // while 0, -4 and abc (read as 0) give 1.
    const struct {
        const char* typed;
        std::int32_t expected;
    } rows[] = {{"0", 1}, {"500", 11}, {"-4", 1}, {"5", 5}, {"abc", 1}, {"3rd", 3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        enter(panel->index_field(), r.typed);
        EXPECT_EQ(A().current_key, r.expected);
        EXPECT_EQ(panel->index_field()->GetValue(), wxString::Format("%d", r.expected));
        EXPECT_EQ(panel->x_field()->GetValue(), wxString::Format("%d", key(r.expected).x));
    }
    // Choosing a key records no step here, unlike the object panel, where a selection can be one.
    EXPECT_EQ(undo->undo_steps(), 0);
}

TEST_F(KeyInfoPanelTest, EnableRuleAndNoCurrentKey) {
    for (int p = 0; p < KeyInfoPanel::kPropertyCount; ++p)
        EXPECT_TRUE(panel->button(static_cast<P>(p))->IsEnabled()) << p;
    // No key depends on its mode: a key with every mode bit keeps all seventeen.
    key(1).mode = 0xFFFFFFFF;
    // The mode was written past the panel, so without this refresh the loop below would just test
    // the button states left from before.
    panel->refresh();
    for (int p = 0; p < KeyInfoPanel::kPropertyCount; ++p)
        EXPECT_TRUE(panel->button(static_cast<P>(p))->IsEnabled()) << p;
    // No keys: every button off, the fields show slot 0 and an Enter changes and records nothing.
    A().key_count = 0;
    A().current_key = 0;
    panel->refresh();
    for (int p = 0; p < KeyInfoPanel::kPropertyCount; ++p)
        EXPECT_FALSE(panel->button(static_cast<P>(p))->IsEnabled()) << p;
    // Fields stay usable with an empty list, so the guard has to sit behind the Enter itself. Slot
    // 0 is compared byte by byte to show that none of the four fields wrote to it.
    EXPECT_TRUE(panel->x_field()->IsEnabled());
    const KeyRecord slot0 = key(0);
    enter(panel->x_field(), "77");
    enter(panel->text_zoom_field(), "30");
    enter(panel->name_field(), "other");
    enter(panel->alt_text_field(), "other");
    EXPECT_EQ(std::memcmp(&key(0), &slot0, sizeof slot0), 0);
    EXPECT_EQ(undo->undo_steps(), 0);
    EXPECT_EQ(A().pending_change, PendingChange::None);
    // The handlers are called directly, past their disabled buttons, so each must itself notice
    // that there is no key and return before it opens a dialog or copies anything.
    panel->on_set_mode();
    panel->on_select_alt_field_colour();
    panel->on_copy_to_alt();
    EXPECT_EQ(dialogs.answered(), 0);
    EXPECT_FALSE(A().show_alternate);
    EXPECT_EQ(std::memcmp(&key(0), &slot0, sizeof slot0), 0);
}

TEST_F(KeyInfoPanelTest, ShowAltDrawsTheAlternateLookAndFixSelectionIsItsOwnFlag) {
    // This is the baseline: if the key were not drawn green here, the later count of 0 would prove
    // nothing, so the test stops.
    ASSERT_GT(green(), kKeyLeftArea / 2);
    tick(panel->show_alt_box(), true);
    EXPECT_TRUE(A().show_alternate);
    EXPECT_FALSE(A().fix_selection);
    EXPECT_EQ(green(), 0);
    EXPECT_GT(orange(), kKeyLeftArea / 2);
    tick(panel->fix_selection_box(), true);
    EXPECT_TRUE(A().fix_selection);
    EXPECT_TRUE(A().show_alternate);
    tick(panel->show_alt_box(), false);
    EXPECT_FALSE(A().show_alternate);
    EXPECT_GT(green(), kKeyLeftArea / 2);
    EXPECT_EQ(undo->undo_steps(), 0);
    EXPECT_EQ(key(1).field_colour, 0x0000a000u);  // the record itself never changes
}

TEST_F(KeyInfoPanelTest, CopyToAltIsOneUndoStep) {
    // Mode and text are made to differ from their alternates, and the text colour gets an unusual
    // value, so that a field left out of the copy is noticed. The field colours differ already,
    // 0x0000a000 against 0x0000c0ff.
    key(1).mode = 0x0B;
    key(1).alternate_mode = 0x03;
    set_field_text(key(1).alternate_text, "other");
    key(1).text_colour = 0x00123456;
    const KeyRecord before = key(1);
    press(P::CopyToAlt);
    EXPECT_EQ(key(1).alternate_mode, 0x0Bu);
    // Compares the whole text array and not just the string in it, so bytes after the terminator
    // have to be copied as well.
    EXPECT_EQ(std::memcmp(key(1).alternate_text, key(1).text, sizeof key(1).text), 0);
    EXPECT_EQ(key(1).alternate_field_colour, 0x0000a000u);
    EXPECT_EQ(key(1).alternate_text_colour, 0x00123456u);
    EXPECT_EQ(panel->alt_text_field()->GetValue(), "Start");
    EXPECT_EQ(undo->undo_steps(), 1);
    undo->undo();
    EXPECT_EQ(key(1).alternate_mode, 0x03u);
    EXPECT_EQ(field_text(key(1).alternate_text), "other");
    EXPECT_EQ(std::memcmp(&key(1), &before, sizeof before), 0);
}

// The show-alternate-look flag around the openers: what the box and the drawing show while the dialog
// is open, and what the flag is afterwards, for OK and for Cancel.
TEST_F(KeyInfoPanelTest, TheAlternateOpenersShowTheLookTheyEdit) {
    struct Row {
        const char* title;
        P button;
        bool before;
        bool while_open;
        bool after;
    };
    // The two mode openers switch to the look they edit and put the old flag back. The alternate
    // colour openers switch it on and then leave it off, even when it was on before. The plain
    // text and zoom openers do not touch it. Alternate text is tried here from the off state
    // alone.
    const Row rows[] = {
        {"set alt keypick mode", P::AltMode, false, true, false},
        {"set alt keypick mode", P::AltMode, true, true, true},
        {"set keypick mode", P::Mode, true, false, true},
        {"set keypick mode", P::Mode, false, false, false},
        {"set keypick alt text mode", P::AltText, false, true, false},
        {"select alt fieldcolor", P::AltFieldColour, true, true, false},
        {"select alt textcolor", P::AltTextColour, false, true, false},
        {"set keypick text mode", P::Text, true, true, true},
        {"set keypick text zoom", P::TextZoom, false, false, false},
    };
    // Both endings must give the same flag, so the look is settled whenever the dialog closes and
    // is not part of what Cancel takes back.
    for (bool ok : {false, true}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.title) + (r.before ? " shown" : " not shown") + (ok ? " OK" : " Cancel"));
            tick(panel->show_alt_box(), r.before);
            // The expectation must be in place before the press: the press opens the dialog and
            // returns after it has closed, and this function runs in between.
            dialogs.expect_title(r.title, [&](DialogDriver& d) {
                EXPECT_EQ(A().show_alternate, r.while_open);
                EXPECT_EQ(panel->show_alt_box()->GetValue(), r.while_open);
                if (r.while_open) {
                    EXPECT_GT(orange(), kKeyLeftArea / 2);
                } else {
                    EXPECT_GT(green(), kKeyLeftArea / 2);
                }
                ok ? d.ok() : d.cancel();
            });
            press(r.button);
            EXPECT_EQ(A().show_alternate, r.after);
            EXPECT_EQ(panel->show_alt_box()->GetValue(), r.after);
            EXPECT_EQ(A().edit_context, EditContext::None);
        }
    }
}

TEST_F(KeyInfoPanelTest, AltModePreviewsTheAlternateLookAndCancelRestoresIt) {
    wxImage plain = back_buffer();
    const KeyRecord before = key(1);
    dialogs.expect_title("set alt keypick mode", [&](DialogDriver& d) {
        EXPECT_EQ(A().edit_context, EditContext::KeyAlternateMode);
        auto& dialog = dynamic_cast<zovKeyModeEntryDialog&>(d.dialog());
        // The tick must reach the record at once, before any OK, and in the alternate mode word
        // instead of the plain one.
        d.set_check(dialog.box("fill pick"), false);
        EXPECT_NE(key(1).alternate_mode, before.alternate_mode);
        EXPECT_EQ(key(1).mode, before.mode);
        EXPECT_EQ(orange(), 0);  // unfilled now, in the alternate look
        d.set_check(dialog.box("round corner"), true);
        d.cancel();
    });
    press(P::AltMode);
    EXPECT_EQ(std::memcmp(&key(1), &before, sizeof before), 0);
    EXPECT_EQ(undo->undo_steps(), 0);
    wxImage after = back_buffer();
    // Sizes come first, because the memcmp below reads width times height times 3 bytes from both
    // images.
    ASSERT_EQ(after.GetSize(), plain.GetSize());
    // The fixture's clock key ("Time", %H:%M) may turn over with the minute in between: left out.
    const wxRect clock(230, 390, 110, 30);
    plain.SetRGB(clock, 0, 0, 0);
    after.SetRGB(clock, 0, 0, 0);
    EXPECT_EQ(std::memcmp(after.GetData(), plain.GetData(),
                          static_cast<std::size_t>(plain.GetWidth()) * plain.GetHeight() * 3), 0);
}

TEST_F(KeyInfoPanelTest, ModeOkRecordsOneStepWhoseUndoRestoresTheWord) {
    const std::uint32_t mode = key(1).mode;
    dialogs.expect_title("set keypick mode", [&](DialogDriver& d) {
        EXPECT_EQ(A().edit_context, EditContext::KeyMode);
        auto& dialog = dynamic_cast<zovKeyModeEntryDialog&>(d.dialog());
        // Inverting the present tick guarantees a change whatever the key's mode is. The two ticks
        // preview one after the other, yet OK makes a single step of them.
        d.set_check(dialog.box("shadow"), !dialog.box("shadow")->GetValue());
        d.set_check(dialog.box("round corner"), !dialog.box("round corner")->GetValue());
        EXPECT_NE(key(1).mode, mode);
        d.ok();
    });
    press(P::Mode);
    const std::uint32_t changed = key(1).mode;
    EXPECT_NE(changed, mode);
    EXPECT_EQ(undo->undo_steps(), 1);
    undo->undo();
    EXPECT_EQ(key(1).mode, mode);
    undo->redo();
    EXPECT_EQ(key(1).mode, changed);
}

// Which openers write into the key while they are open (the preview) and which only on OK.
TEST_F(KeyInfoPanelTest, GroupAndNameWaitForOkTheOthersShowEveryChange) {
    struct Row {
        const char* title;
        P button;
        EditContext context;
        std::function<void(DialogDriver&)> change;
        std::function<bool()> changed;  // whether the key shows the change
        bool while_open;
    };
    // The functions in the rows hold a reference to this copy and compare the live key with it, so
    // it has to be taken before the first edit and must outlive the rows.
    const KeyRecord start = key(1);
    const Row rows[] = {
        {"set keypick group", P::Group, EditContext::None, [](DialogDriver& d) { d.click(d.button("+1")); },
         [&] { return key(1).group != start.group; }, false},
        {"set keypick name", P::Name, EditContext::None, [](DialogDriver& d) { d.type(d.find<wxTextCtrl>(), "Go"); },
         [&] { return field_text(key(1).name) == "Go"; }, false},
        {"set keypick layer", P::Layer, EditContext::KeyLayer, [](DialogDriver& d) { d.click(d.button("+1")); },
         [&] { return key(1).layer == start.layer + 1; }, true},
        {"set keypick X start", P::X, EditContext::KeyX, [](DialogDriver& d) { d.click(d.button("+1")); },
         [&] { return key(1).x == start.x + 1; }, true},
        {"set keypick height", P::Height, EditContext::KeyHeight, [](DialogDriver& d) { d.click(d.button("+1")); },
         [&] { return key(1).height == start.height + 1; }, true},
        {"set keypick text zoom", P::TextZoom, EditContext::KeyTextZoom,
         [](DialogDriver& d) { d.click(zovKeyZoomDialog::kBiggerId); },
         [&] { return key(1).text_zoom == start.text_zoom + 1; }, true},
        {"set keypick text mode", P::Text, EditContext::KeyTextAndMode,
         [](DialogDriver& d) { d.set_check(dynamic_cast<zovKeyTextDialog&>(d.dialog()).box(2098), true); },
         [&] { return (key(1).mode & KeyModeBits::kSystemTime) != 0; }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        const std::int32_t depth = undo->undo_steps();
        dialogs.expect_title(r.title, [&](DialogDriver& d) {
            EXPECT_EQ(A().edit_context, r.context);
            r.change(d);
            // For group and name the key is still unchanged here, although the dialog has been
            // edited; for the others it already shows the edit. After OK both kinds must show it.
            EXPECT_EQ(r.changed(), r.while_open);
            d.ok();
        });
        press(r.button);
        EXPECT_TRUE(r.changed());
        EXPECT_EQ(undo->undo_steps(), depth + 1);
        // Undoing each row puts the key back to its start, which the following rows need: several
        // of them look for the starting value plus one.
        undo->undo();
        EXPECT_EQ(std::memcmp(&key(1), &start, sizeof start), 0);
    }
}

TEST_F(KeyInfoPanelTest, ZoomThumbPreviewsEveryValueAndCancelRestoresTheWord) {
    key(1).text_zoom = 0xF0412;  // zoom 18, bold, bits 16-19
    dialogs.expect_title("set keypick text zoom", [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovKeyZoomDialog&>(d.dialog());
        EXPECT_TRUE(dialog.bold_box()->GetValue());
        // Each value replaces bits 0 to 8 and keeps 0xF0400: 30 gives 0xF041E, 60 gives 0xF043C
        // and 1 gives 0xF0401.
        for (int v : {30, 60, 1}) {
            // SetValue moves the thumb without sending an event, so the test sends the thumb track
            // event that a drag would give.
            dialog.slider()->SetValue(v);
            wxScrollEvent thumb(wxEVT_SCROLL_THUMBTRACK, zovKeyZoomDialog::kSliderId, v);
            thumb.SetEventObject(dialog.slider());
            dialog.slider()->GetEventHandler()->ProcessEvent(thumb);
            EXPECT_EQ(key(1).text_zoom, 0xF0400u | static_cast<std::uint32_t>(v));
        }
        d.set_check(dialog.italic_box(), true);
        EXPECT_EQ(key(1).text_zoom, 0xF0C01u);
        d.cancel();
    });
    press(P::TextZoom);
    EXPECT_EQ(key(1).text_zoom, 0xF0412u);
    EXPECT_EQ(undo->undo_steps(), 0);
}

TEST_F(KeyInfoPanelTest, AltTextDialogStoresAltTextAndAltModeOnly) {
    const KeyRecord before = key(1);
    dialogs.expect_title("set keypick alt text mode", [&](DialogDriver& d) {
        EXPECT_EQ(A().edit_context, EditContext::KeyAlternateTextAndMode);
        auto& dialog = dynamic_cast<zovKeyTextDialog&>(d.dialog());
        EXPECT_EQ(dialog.field()->GetValue(), "Start");
        d.type(dialog.field(), wxString(std::string(230, 'z')));
        d.set_check(dialog.box(2097), true);  // "data"
        d.ok();
    });
    press(P::AltText);
    EXPECT_EQ(field_text(key(1).alternate_text), std::string(199, 'z'));
    EXPECT_NE(key(1).alternate_mode & KeyModeBits::kData, 0u);
    // The plain text opener uses the same dialog class, so these checks show that this opener
    // pointed it at the alternate text and mode.
    EXPECT_EQ(key(1).mode, before.mode);
    EXPECT_EQ(std::memcmp(key(1).text, before.text, sizeof before.text), 0);
    EXPECT_EQ(undo->undo_steps(), 1);
}

TEST_F(KeyInfoPanelTest, ColourPickersStoreTheWordPreviewLiveAndCancelRestores) {
    dialogs.expect_title("select textcolor", [&](DialogDriver& d) {
        auto& chooser = dynamic_cast<zovColourDialog&>(d.dialog());
        // Fields 0, 1 and 2 are red, green and blue, and red goes to the low byte: 0x12, 0x34 and
        // 0x56 are stored as 0x00563412.
        d.set_spin(chooser.field(0), 0x12);
        d.set_spin(chooser.field(1), 0x34);
        d.set_spin(chooser.field(2), 0x56);
        d.ok();
    });
    press(P::TextColour);
    EXPECT_EQ(key(1).text_colour, 0x00563412u);
    EXPECT_EQ(editor_settings()->colour_data.GetColour(), wxColour(0x12, 0x34, 0x56));
    EXPECT_EQ(undo->undo_steps(), 1);

    // The field colour picker previews on the key in the drawing; Cancel puts the green back.
    dialogs.expect_title("select fieldcolor", [&](DialogDriver& d) {
        auto& chooser = dynamic_cast<zovColourDialog&>(d.dialog());
        EXPECT_EQ(chooser.GetColourData().GetColour(), kGreen);
        // Taken from inside the dialog, so refreshes made while it opened do not matter; one spin
        // change must cause exactly one more.
        const int refreshes = page_refreshes;
        d.set_spin(chooser.field(0), 0xFF);
        EXPECT_EQ(key(1).field_colour, 0x0000a0FFu);
        EXPECT_EQ(page_refreshes, refreshes + 1);
        EXPECT_EQ(green(), 0);
        d.cancel();
    });
    press(P::FieldColour);
    EXPECT_EQ(key(1).field_colour, 0x0000a000u);
    EXPECT_GT(green(), kKeyLeftArea / 2);
    EXPECT_EQ(undo->undo_steps(), 1);

    // The alternate pickers write their own fields.
    dialogs.expect_title("select alt fieldcolor", [&](DialogDriver& d) {
        auto& chooser = dynamic_cast<zovColourDialog&>(d.dialog());
        d.set_spin(chooser.field(1), 0);
        EXPECT_EQ(key(1).alternate_field_colour, 0x000000FFu);
        d.ok();
    });
    press(P::AltFieldColour);
    EXPECT_EQ(key(1).alternate_field_colour, 0x000000FFu);
    EXPECT_EQ(key(1).field_colour, 0x0000a000u);
    undo->undo();
    EXPECT_EQ(key(1).alternate_field_colour, 0x0000c0ffu);
}

TEST_F(KeyInfoPanelTest, TheDrawingWindowsDragIsRecordedFromTheBeforeImage) {
    const KeyRecord before = key(1);
    // The test plays the drawing window's part in its order: save the key before the drag, move
    // it, mark the change as pending, then have it recorded. Saving after the move would make the
    // undo give back the moved key.
    panel->before_image() = key(1);
    key(1).x = 55;
    A().pending_change = PendingChange::Modify;
    panel->record_key_undo();
    EXPECT_EQ(undo->undo_steps(), 1);
    EXPECT_EQ(A().pending_change, PendingChange::None);
    undo->undo();
    EXPECT_EQ(std::memcmp(&key(1), &before, sizeof before), 0);
}

}  // namespace
}  // namespace zov::test
