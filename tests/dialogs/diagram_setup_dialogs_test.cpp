// The two set-up dialogs of diagrams and scopes through the harness: what they show of the current
// value record (boxes, numbered labels, colours on the screen), what they enable by kind and display
// word, what OK stores and that Cancel stores nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <wx/button.h>

#include "dialogs/DiagramSetupDialogs.h"
#include "editor/harness/EditorFixture.h"
#include "runtime/XWindows.h"

namespace zov::test {
namespace {

// Opens the real set-up dialogs modally over one prepared record and compares that record
// afterwards. object() has to run before a dialog is built, because it makes the current object,
// the current index and the record's owner agree. The script is queued before ShowModal, which
// returns once the script has ended the dialog with OK, Cancel or the close box, so what was
// stored is checked after that call.
struct DiagramSetupDialogs : EditorFixture {
    // One object of the kind, current, with its record current at index 3.
    ObjectRecord& object(std::int32_t kind, std::int32_t display_word, std::int32_t data_index) {
        A().object_count = 1;
        A().current_object = 1;
        ObjectRecord& o = A().objects[1];
        // Clears the object left by an earlier pass of a loop. The record's words are not cleared,
        // so a test sets those it depends on.
        o = ObjectRecord{};
        o.kind = kind;
        o.object_id = 5;
        o.scale_index = display_word;
        o.data_index = data_index;
        A().setup_count = 3;
        A().current_setup = 3;
        record().owner_id = 5;
        record().data_index = data_index;
        return o;
    }
    DiagramSetupRecord& record() { return A().setups[3]; }

    static wxColour on_screen(wxPoint p) {
        const std::vector<std::uint32_t> pixel = xwin::screen_pixels(p.x, p.y, 1, 1);
        // A failed read becomes the invalid colour, which equals no real one, so a caller that
        // polls just tries again.
        if (pixel.empty()) return wxNullColour;
        // Screen pixels carry red in bits 16-23, the reverse of the record's colour words, where
        // red is the lowest byte.
        return wxColour((pixel[0] >> 16) & 0xFF, (pixel[0] >> 8) & 0xFF, pixel[0] & 0xFF);
    }
};

// A cast to a reference throws when another dialog is open, so a script cannot go on with a null
// pointer.
DiagramSetupDialog& setup_of(DialogDriver& d) { return dynamic_cast<DiagramSetupDialog&>(d.dialog()); }

std::vector<bool> boxes_of(DiagramSetupDialog& s) {
    std::vector<bool> v;
    for (int b = 0; b < kTriggerBoxCount; ++b) v.push_back(s.box(b)->GetValue());
    return v;
}

TEST_F(DiagramSetupDialogs, TriggerBoxesRoundTripInBothDialogs) {
    for (std::int32_t kind : {7, 9}) {
        object(kind, 0, 12);
        record().values[0] = 0x105;
        const auto run = [&](DialogScript script) {
            // The expected title differs by kind, which ties each script to the dialog class built
            // below it.
            dialogs.expect_title(kind == 9 ? "Edit Logic Diagram Entry" : "Edit Diagram Entry", std::move(script));
            if (kind == 9) {
                zovObjIniLoEntryDialog d(page, "Edit Logic Diagram Entry", &A());
                EXPECT_EQ(d.ShowModal(), wxID_OK);
            } else {
                zovObjIniEntryDialog d(page, "Edit Diagram Entry", &A());
                EXPECT_EQ(d.ShowModal(), wxID_OK);
            }
        };
        // 0x105: "continous" and "positiv", channel 1; "disable" ticked beside them, "positiv" unticked.
        run([](DialogDriver& d) {
            DiagramSetupDialog& s = setup_of(d);
            EXPECT_EQ(boxes_of(s), (std::vector<bool>{false, true, false, true, false}));
            EXPECT_EQ(s.field(0)->GetValue(), "1");
            // Disable has no bit, so ticking it beside continous changes nothing; unticking
            // positiv clears bit 2, and 0x105 becomes 0x101.
            d.set_check(s.box(kDisableBox), true);
            d.set_check(s.box(kPositivBox), false);
            d.ok();
        });
        EXPECT_EQ(record().values[0], 0x101) << kind;
        // Everything unticked: "disable" shows next time.
        run([](DialogDriver& d) {
            DiagramSetupDialog& s = setup_of(d);
            EXPECT_EQ(boxes_of(s), (std::vector<bool>{false, true, false, false, false}));
            d.set_check(s.box(kContinousBox), false);
            d.ok();
        });
        // The last trigger bit is gone, but channel 1 stays in bits 8-11.
        EXPECT_EQ(record().values[0], 0x100) << kind;
        run([](DialogDriver& d) {
            EXPECT_EQ(boxes_of(setup_of(d)), (std::vector<bool>{true, false, false, false, false}));
            d.ok();
        });
    }
}

TEST_F(DiagramSetupDialogs, LabelsCarryTheVariableNumbersOfTheDataIndex) {
    object(7, 3, 12);
    dialogs.expect<zovObjIniEntryDialog>([](DialogDriver& d) {
        DiagramSetupDialog& s = setup_of(d);
        EXPECT_EQ(s.label(0)->GetLabel(), "012  trigger chanel");
        EXPECT_EQ(s.label(2)->GetLabel(), "014  trigger level");
        EXPECT_EQ(s.label(1)->GetLabel(), "013  time base");
        EXPECT_EQ(s.label(3)->GetLabel(), "015  cursor pos");
        // Word 9 has no text of its own, so its label is the bare number 12 + 9 = 21, padded to
        // three digits.
        EXPECT_EQ(s.label(9)->GetLabel(), "021");   // channel 2's data pointer
        EXPECT_EQ(s.label(19)->GetLabel(), "031");  // channel 4's colour
        EXPECT_EQ(s.picker(19)->GetName(), "colourpicker");
        EXPECT_EQ(s.field(0)->GetId(), 2077);
        EXPECT_EQ(s.box(kNegativBox)->GetId(), 2087);
        d.cancel();
    });
    zovObjIniEntryDialog d(page, "Ini Diagram Entry", &A());
    EXPECT_TRUE(d.HasFlag(wxRESIZE_BORDER));
    d.ShowModal();

    object(9, 0, 12);
    dialogs.expect<zovObjIniLoEntryDialog>([](DialogDriver& d) {
        DiagramSetupDialog& s = setup_of(d);
        EXPECT_EQ(s.label(7)->GetLabel(), "019  y delta");
        EXPECT_EQ(s.label(19)->GetLabel(), "031  data color 12");
        // The same box has id 2087 in the other dialog, so code that looks boxes up by id must
        // know which dialog it has.
        EXPECT_EQ(s.box(kNegativBox)->GetId(), 2091);
        d.cancel();
    });
    zovObjIniLoEntryDialog lo(page, "Ini Logic Diagram Entry", &A());
    EXPECT_FALSE(lo.HasFlag(wxRESIZE_BORDER));
    lo.ShowModal();
}

TEST_F(DiagramSetupDialogs, AColourWordShowsOnTheScreenWithoutItsHighByteAndIsStoredSo) {
    // Display word 0 means one channel, which covers words 4 to 7, so the picker for word 7 is
    // enabled.
    object(10, 0, 40);
    record().values[7] = static_cast<std::int32_t>(0xFF0000FFu);
    dialogs.expect<zovObjIniEntryDialog>([this](DialogDriver& d) {
        wxColourPickerCtrl* p = setup_of(d).picker(7);
        EXPECT_EQ(p->GetColour(), wxColour(255, 0, 0));
        // The colour is painted by the inner button, not by the picker around it, so the pixel is
        // taken from the button's centre.
        wxWindow* button = p->GetPickerCtrl();
        const wxPoint centre = button->ClientToScreen(wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2));
        // Painting happens some time after the dialog is shown, so events are pumped until the
        // pixel turns red; reading it once could catch an unpainted window.
        EXPECT_TRUE(pump_until([&] { return button->IsShownOnScreen() && on_screen(centre) == wxColour(255, 0, 0); }))
            << "the picker never showed pure red";
        d.ok();
    });
    zovObjIniEntryDialog d(page, "Edit Diagram Entry", &A());
    d.ShowModal();
    EXPECT_EQ(record().values[7], 0x000000FF);
}

TEST_F(DiagramSetupDialogs, ChannelsBeyondTheDisplayWordAreGreyedAndKeptThroughOk) {
    object(7, 0x31, 100);  // two channels
    // Colour words are given no high byte, because storing would clear it and the comparison after
    // OK would fail for that reason alone.
    for (int k = 4; k < kSetupValueCount; ++k) record().values[k] = (k % 4 == 3) ? 0x00102030 + k : 1000 + k;
    const DiagramSetupRecord before = record();
    dialogs.expect<zovObjIniEntryDialog>([](DialogDriver& d) {
        DiagramSetupDialog& s = setup_of(d);
        for (int k = 4; k < kSetupValueCount; ++k) {
            // A word has either a text field or a picker; field() gives null for the colour words.
            wxWindow* control = s.field(k) ? static_cast<wxWindow*>(s.field(k)) : s.picker(k);
            EXPECT_EQ(control->IsEnabled(), k < 12) << "word " << k;
            EXPECT_EQ(s.label(k)->IsEnabled(), k < 12) << "word " << k;
        }
        // One real edit proves that OK did store, so the unchanged words 12 to 19 are not just the
        // result of nothing being written.
        d.type(s.field(5), "77");
        d.ok();
    });
    zovObjIniEntryDialog d(page, "Edit Diagram Entry", &A());
    d.ShowModal();
    EXPECT_EQ(record().values[5], 77);
    for (int k = 12; k < kSetupValueCount; ++k) EXPECT_EQ(record().values[k], before.values[k]) << k;
}

TEST_F(DiagramSetupDialogs, TheGraphicDisplayGreysTheTriggerButExternalAndKeepsItsValues) {
    object(13, 0, 100);
    // All four trigger bits and channel 1 are set. The greyed boxes still hold their loaded state,
    // so storing them rebuilds 0x10F instead of clearing the word.
    record().values[0] = 0x10F;
    record().values[2] = 555;
    dialogs.expect<zovObjIniEntryDialog>([](DialogDriver& d) {
        DiagramSetupDialog& s = setup_of(d);
        EXPECT_EQ(s.box(kExternalBox)->IsEnabled(), true);
        for (int b : {kDisableBox, kContinousBox, kPositivBox, kNegativBox}) EXPECT_FALSE(s.box(b)->IsEnabled()) << b;
        for (int k = 0; k < 4; ++k) EXPECT_FALSE(s.field(k)->IsEnabled()) << k;
        for (int k : {4, 5, 6, 8, 10}) EXPECT_TRUE(s.field(k)->IsEnabled()) << k;
        EXPECT_TRUE(s.picker(7)->IsEnabled());
        for (int k : {9, 12, 14}) EXPECT_FALSE(s.field(k)->IsEnabled()) << k;
        EXPECT_FALSE(s.picker(11)->IsEnabled());
        d.ok();
    });
    zovObjIniEntryDialog d(page, "Edit Diagram Entry", &A());
    d.ShowModal();
    EXPECT_EQ(record().values[0], 0x10F);
    EXPECT_EQ(record().values[2], 555);
}

TEST_F(DiagramSetupDialogs, TheLogicScopeEnablesOneColourRowMoreThanItsChannelBitsAndStoresItsWords) {
    for (std::int32_t word : {15, 0}) {
        object(9, word, 30);
        dialogs.expect<zovObjIniLoEntryDialog>([word](DialogDriver& d) {
            DiagramSetupDialog& s = setup_of(d);
            int enabled = 0;
            for (int k = 8; k < kSetupValueCount; ++k) enabled += s.picker(k)->IsEnabled() ? 1 : 0;
            // The display word asks for its low bits plus one: 0 gives one colour row, while 15
            // would give sixteen and stops at the twelve there are.
            EXPECT_EQ(enabled, word == 15 ? 12 : 1);
            EXPECT_TRUE(s.picker(8)->IsEnabled());
            for (int k = 0; k < 8; ++k) EXPECT_TRUE(s.field(k)->IsEnabled()) << k;
            d.type(s.field(7), "44");
            // For display word 0 this picker is greyed, yet its colour is still stored.
            s.picker(19)->SetColour(wxColour(1, 2, 3));
            d.ok();
        });
        zovObjIniLoEntryDialog d(page, "Edit Logic Diagram Entry", &A());
        d.ShowModal();
        EXPECT_EQ(record().values[7], 44);
        // Red 1 goes to the lowest byte and blue 3 to the third, giving 0x030201.
        EXPECT_EQ(record().values[19], 0x030201);
    }
    // Shown again at the next opening.
    dialogs.expect<zovObjIniLoEntryDialog>([](DialogDriver& d) {
        // object() is not called again, so this dialog reads what the last pass of the loop
        // stored.
        EXPECT_EQ(setup_of(d).field(7)->GetValue(), "44");
        EXPECT_EQ(setup_of(d).picker(19)->GetColour(), wxColour(1, 2, 3));
        d.cancel();
    });
    zovObjIniLoEntryDialog d(page, "Edit Logic Diagram Entry", &A());
    d.ShowModal();
}

TEST_F(DiagramSetupDialogs, CancelAndTheCloseBoxLeaveTheRecordByteIdentical) {
    object(7, 3, 50);
    // An OK would alter these words even without an edit, as bits 4-7 of word 0 and the high byte
    // of the colours would be cleared. Identical bytes therefore show that nothing was stored.
    for (int k = 0; k < kSetupValueCount; ++k) record().values[k] = static_cast<std::int32_t>(0xF0F0F0F0u) + k;
    const DiagramSetupRecord before = record();
    const auto edit_all = [](DialogDriver& d) {
        DiagramSetupDialog& s = setup_of(d);
        for (int k = 0; k < kSetupValueCount; ++k)
            if (s.field(k)) d.type(s.field(k), "1");
        d.set_check(s.box(kNegativBox), false);
    };
    dialogs.expect<zovObjIniEntryDialog>([&](DialogDriver& d) {
        edit_all(d);
        d.cancel();
    });
    dialogs.expect<zovObjIniEntryDialog>([&](DialogDriver& d) {
        edit_all(d);
        d.close_box();
    });
    // The two scripts are used in the order they were queued: Cancel ends the first dialog, the
    // close box the second.
    for (int i = 0; i < 2; ++i) {
        zovObjIniEntryDialog d(page, "Edit Diagram Entry", &A());
        EXPECT_NE(d.ShowModal(), wxID_OK);
    }
    EXPECT_EQ(std::memcmp(&record(), &before, sizeof before), 0);
}

TEST_F(DiagramSetupDialogs, ATriggerChannelOutside0To3OrWithoutANumberKeepsTheChannel) {
    object(10, 0, 50);
    for (const char* typed : {"20", "-1", "abc", "3"}) {
        // Set again on each pass, so every text starts from channel 2 with continous on. "3" turns
        // 0x201 into 0x301; the others leave it alone.
        record().values[0] = 0x201;
        dialogs.expect<zovObjIniEntryDialog>([typed](DialogDriver& d) {
            d.type(setup_of(d).field(0), typed);
            d.ok();
        });
        zovObjIniEntryDialog d(page, "Edit Diagram Entry", &A());
        d.ShowModal();
        EXPECT_EQ(record().values[0], std::string(typed) == "3" ? 0x301 : 0x201) << typed;
    }
}

}  // namespace
}  // namespace zov::test
