// The object value dialog and the scale dialog nested in it, driven through the harness on the
// instrument fixture with the editor's drawing window: what each page shows, what reaches the object
// at opening, at a spin or radio change, at "set scale" and at OK, what Cancel gives back, and what
// the drawing shows. The dialogs open through the object panel's "values", which takes its before-image
// before the dialog is built, so that Cancel also takes back what the first application changed.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "dialogs/ObjScaleEntryDialog.h"
#include "dialogs/ObjValueEntryDialog.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "sharedblock/SharedBlock.h"
#include "pages/ObjInfoPanel.h"
#include "pages/info_panel_fixture.h"

namespace zov::test {
namespace {

// Objects of ZovClasses/fixtures/apps/instruments.ndat.
constexpr int kRound1 = 1;
// These numbers index the object table directly and depend on the order of objects in the fixture
// file; a change there has to be followed here.
constexpr int kHorizontal = 3;
constexpr int kVertical = 4;
constexpr int kSliderH = 5;
constexpr int kBarH = 7;
constexpr int kPlain = 9;  // kind 0

// Setting a radio button from code sends no event, so the click is completed by hand. The value is
// set first, because a handler that reads the buttons must already find the new choice.
void select(wxRadioButton* radio) {
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
}

// Counts w itself and then its children at any depth, so controls inside nested panels are found
// too. The cast also accepts classes derived from T.
template <typename T>
int count_below(wxWindow* w) {
    int n = dynamic_cast<T*>(w) ? 1 : 0;
    for (wxWindow* child : w->GetChildren()) n += count_below<T>(child);
    return n;
}

// Walks the same tree as count_below, parent before children, and calls f for each window of type
// T.
template <typename T>
void each_below(wxWindow* w, const std::function<void(T*)>& f) {
    if (auto* t = dynamic_cast<T*>(w)) f(t);
    for (wxWindow* child : w->GetChildren()) each_below<T>(child, f);
}


// Puts the object panel, the drawing and a preview that counts redraws on top of the instrument
// application. The tests go through the panel because it supplies the before-image for Cancel and
// Undo, and look at both the object's bytes and the drawn pixels.
struct ObjValueDialogs : EditorFixture {
    std::unique_ptr<SharedBlock> block;  // every variable 0: the drawing shows what the values make of it
    EditorDrawing editor_drawing;
    std::unique_ptr<CountingPreview> preview;
    // A plain pointer, since the panel is a child window of page and is destroyed with it.
    ObjInfoPanel* panel = nullptr;

    void SetUp() override {
        EditorFixture::SetUp();
        ASSERT_TRUE(load_application("ZovClasses/fixtures/apps/instruments.ndat"));
        block = std::make_unique<SharedBlock>();
        // The drawing reads its variables from this block, so it is cleared before the drawing
        // gets it; the images compared later would otherwise depend on leftover memory.
        std::memset(block.get(), 0, sizeof(SharedBlock));
        preview = std::make_unique<CountingPreview>(editor_drawing.replace(drawing, docs, block.get()));
        install_edit_preview(preview.get());
        PanelServices services = panel_services(A(), *undo, drawing, &files);
        // Sends message boxes to the scripted prompts. It has to be set before services is moved
        // into the panel.
        services.prompt = &prompts;
        panel = new ObjInfoPanel(page, std::move(services));
    }
    void TearDown() override {
        // The preview is taken out before the base class tears down and before the member that
        // owns it goes.
        install_edit_preview(nullptr);
        EditorFixture::TearDown();
    }

    // Returns the live record, so a script sees what the open dialog writes at once. Tests that
    // need the earlier state take a copy first.
    ObjectRecord& object(int i) { return A().objects[static_cast<std::size_t>(i)]; }

    // The object page's "values" on object index.
    void open_values(int index, const DialogScript& script) {
        // The panel is refreshed after the current object has changed, so that "values" works on
        // the new one. The script is registered before the press, because the press returns only
        // when the dialog has closed.
        A().current_object = index;
        panel->refresh();
        dialogs.expect<zovObjValueEntryDialog>(script);
        press_button(panel->button(ObjInfoPanel::Property::Values));
    }

    // GetSubImage makes an image of its own, so a region taken earlier keeps showing the old state
    // after the drawing has changed.
    wxImage region(const ObjectRecord& o) const {
        return back_buffer().GetSubImage(wxRect(o.x, o.y, o.width, o.height));
    }
    // The sizes are compared first, because memcmp takes its length from the first image alone. An
    // RGB image holds three bytes for each pixel.
    static bool same_pixels(const wxImage& a, const wxImage& b) {
        return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
               std::memcmp(a.GetData(), b.GetData(), static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
    }
};

// ---- sliders and bars ----

TEST_F(ObjValueDialogs, BarOffsetReachesTheObjectAtARadioChangeOrOkNotByTyping) {
    // A copy of the whole record. Comparing bytes with it later also catches changes in fields the
    // dialog does not show.
    const ObjectRecord original = object(kBarH);
    const std::int32_t steps = undo->undo_steps();

    // Typing, then a radio change: every field is applied and drawn once.
    open_values(kBarH, [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovObjValueEntryDialog&>(d.dialog());
        EXPECT_EQ(dialog.GetTitle(), "set bar values");
        EXPECT_TRUE(dialog.first_form()->GetValue());
        EXPECT_EQ(dialog.offset_text()->GetValue(), "0");
        EXPECT_EQ(dialog.interval_text()->GetValue(), "100");
        EXPECT_EQ(dialog.data_index_text()->GetValue(), "16");
        // Typing alone must reach neither the object nor the drawing; the two checks below hold
        // before the radio change applies the fields.
        d.type(dialog.offset_text(), "40");
        EXPECT_EQ(object(kBarH).angle, 0);
        EXPECT_EQ(preview->redraws, 0);
        // One radio change stores all the fields together: the typed offset goes into angle and
        // the chosen form into scale_index. A single redraw covers both.
        select(dialog.second_form());
        EXPECT_EQ(object(kBarH).angle, 40);
        EXPECT_EQ(object(kBarH).scale_index, 1);
        EXPECT_EQ(preview->redraws, 1);
        d.cancel();
    });
    EXPECT_TRUE(same_bytes(object(kBarH), original));

    open_values(kBarH, [&](DialogDriver& d) {
        d.type(dynamic_cast<zovObjValueEntryDialog&>(d.dialog()).offset_text(), "40");
        d.cancel();
    });
    EXPECT_TRUE(same_bytes(object(kBarH), original));
    // Neither of the two cancelled dialogs may leave an undo step behind.
    EXPECT_EQ(undo->undo_steps(), steps);

    // OK stores the typed offset; the drawing shows it once the dialog has closed: the bar's variable is
    // 0, so an offset of -50 fills the first half of its travel and leaves the second half as it was.
    const wxImage bar_before = region(object(kBarH));
    const int redraws = preview->redraws;
    open_values(kBarH, [&](DialogDriver& d) {
        d.type(dynamic_cast<zovObjValueEntryDialog&>(d.dialog()).offset_text(), "-50");
        d.ok();
    });
    EXPECT_EQ(preview->redraws, redraws);  // OK itself does not redraw
    EXPECT_EQ(object(kBarH).angle, -50);
    EXPECT_EQ(undo->undo_steps(), steps + 1);
    const wxImage bar_after = region(object(kBarH));
    // Two sample points at half height, one in each half of the bar: a quarter of the width must
    // change its colour, three quarters must keep it.
    const int w = object(kBarH).width, mid_y = object(kBarH).height / 2;
    // Packs red, green and blue into one number, so that a difference in any of the three counts
    // as a changed colour.
    EXPECT_NE(bar_after.GetRed(w / 4, mid_y) * 65536 + bar_after.GetGreen(w / 4, mid_y) * 256 + bar_after.GetBlue(w / 4, mid_y),
              bar_before.GetRed(w / 4, mid_y) * 65536 + bar_before.GetGreen(w / 4, mid_y) * 256 + bar_before.GetBlue(w / 4, mid_y));
    EXPECT_EQ(bar_after.GetRed(w * 3 / 4, mid_y), bar_before.GetRed(w * 3 / 4, mid_y));
    EXPECT_EQ(bar_after.GetGreen(w * 3 / 4, mid_y), bar_before.GetGreen(w * 3 / 4, mid_y));
    EXPECT_EQ(bar_after.GetBlue(w * 3 / 4, mid_y), bar_before.GetBlue(w * 3 / 4, mid_y));

    // Undo gives back the object as it was before opening.
    undo->undo();
    EXPECT_TRUE(same_bytes(object(kBarH), original));
}

TEST_F(ObjValueDialogs, TextsWithoutANumberKeepTheFieldAndEveryControlCarriesTheChangeId) {
    struct Case {
        const char* text;
        std::int32_t interval;  // 100 before
    };
    // The cases run in order on one field, each starting from what the last one left. Reading
    // stops at the first character that is not part of a decimal number, so "3.9" gives 3 and
    // "0x10" gives 0. A text without a number keeps the -7 from before, and so does 4294967297,
    // which is 2^32 + 1 and would become 1 if it were cut to 32 bits.
    const Case cases[] = {{"12abc", 12}, {"3.9", 3}, {"0x10", 0}, {" -7", -7}, {"abc", -7}, {"4294967297", -7}, {"", -7}};
    open_values(kSliderH, [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovObjValueEntryDialog&>(d.dialog());
        each_below<wxTextCtrl>(&dialog, [](wxTextCtrl* t) { EXPECT_EQ(t->GetId(), ObjValueIds::kField); });
        each_below<wxRadioButton>(&dialog, [](wxRadioButton* r) { EXPECT_EQ(r->GetId(), ObjValueIds::kField); });
        // Offset, interval and data index are the three text fields of this page, and the two
        // forms its radio buttons.
        EXPECT_EQ(count_below<wxTextCtrl>(&dialog), 3);
        EXPECT_EQ(count_below<wxRadioButton>(&dialog), 2);
        bool second = false;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            d.type(dialog.interval_text(), c.text);
            // Alternates between the two forms, so that each round makes a real change of the
            // selection and applies the typed text.
            second = !second;
            select(second ? dialog.second_form() : dialog.first_form());
            EXPECT_EQ(object(kSliderH).interval, c.interval);
            EXPECT_EQ(object(kSliderH).data_index, 14);  // the untouched field keeps its own value
        }
        d.ok();
    });
    EXPECT_EQ(object(kSliderH).interval, -7);
}

// Opening applies the values once, and that already reduces the form word to its low bit: 2
// becomes 0 and 3 becomes 1. Cancel has to bring back the odd word itself, OK keeps the reduced
// one.
TEST_F(ObjValueDialogs, FormWordOutsideZeroAndOneOpensOnItsLowBitAndCancelGivesItBack) {
    struct Case {
        std::int32_t word;
        bool second_shown;
        std::int32_t after_ok;
    };
    for (const Case& c : {Case{2, false, 0}, Case{3, true, 1}}) {
        SCOPED_TRACE(c.word);
        object(kSliderH).scale_index = c.word;
        // The word was written straight into the record, so the drawing has to be refreshed before
        // its picture is taken for comparison.
        drawing->redraw_all();
        const wxImage drawn = region(object(kSliderH));
        open_values(kSliderH, [&](DialogDriver& d) {
            auto& dialog = dynamic_cast<zovObjValueEntryDialog&>(d.dialog());
            EXPECT_EQ(dialog.second_form()->GetValue(), c.second_shown);
            EXPECT_EQ(object(kSliderH).scale_index, c.after_ok);  // the first application, before any change
            d.cancel();
        });
        EXPECT_EQ(object(kSliderH).scale_index, c.word);
        EXPECT_TRUE(same_pixels(region(object(kSliderH)), drawn));
        // The same word opened again and confirmed without touching a control; the reduced form
        // must stay although the user changed nothing.
        open_values(kSliderH, [](DialogDriver& d) { d.ok(); });
        EXPECT_EQ(object(kSliderH).scale_index, c.after_ok);
    }
    // A slider of form word 2 draws nothing; as form 0 it is drawn.
    object(kSliderH).scale_index = 2;
    drawing->redraw_all();
    const wxImage nothing = region(object(kSliderH));
    open_values(kSliderH, [](DialogDriver& d) { d.ok(); });
    EXPECT_FALSE(same_pixels(region(object(kSliderH)), nothing));
}

// ---- the empty page ----

TEST_F(ObjValueDialogs, KindsWithoutValuesShowOnlyOkAndCancelAndAreNeverWritten) {
    // Kind 0 and two numbers for which the dialog has no page, one of them negative, must all lead
    // to the empty page.
    for (const std::int32_t kind : {0, 14, -3}) {
        SCOPED_TRACE(kind);
        object(kPlain).kind = kind;
        object(kPlain).scale_index = 2;  // what a slider's first application would change
        const ObjectRecord original = object(kPlain);
        const std::int32_t steps = undo->undo_steps();
        open_values(kPlain, [&](DialogDriver& d) {
            EXPECT_EQ(d.dialog().GetTitle(), "no values to set");
            EXPECT_EQ(count_below<wxTextCtrl>(&d.dialog()), 0);
            EXPECT_EQ(count_below<wxSpinCtrl>(&d.dialog()), 0);
            EXPECT_EQ(count_below<wxRadioButton>(&d.dialog()), 0);
            // OK and Cancel are the only two buttons, so "set scale" is missing here as well.
            EXPECT_EQ(count_below<wxButton>(&d.dialog()), 2);
            EXPECT_TRUE(same_bytes(object(kPlain), original));
            d.ok();
        });
        EXPECT_TRUE(same_bytes(object(kPlain), original));
        EXPECT_EQ(undo->undo_steps(), steps + 1);  // OK alone still records a step
    }
}

// Builds the dialog directly, with a current object one past the last valid number, and compares
// whole tables before and after.
TEST_F(ObjValueDialogs, NoCurrentObjectGivesTheEmptyPageAndWritesNothing) {
    // The slot after the last holds a slider, as a deleted object leaves it: it must stay as it is.
    const int beyond = A().object_count + 1;
    // A slider is planted there because it is a kind whose values would be written at opening; an
    // empty slot would hide a wrong write.
    A().objects[static_cast<std::size_t>(beyond)] = object(kSliderH);
    A().current_object = beyond;
    // Copies of both tables, kept on the heap because of their size. Comparing the complete tables
    // also finds a write into a neighbouring slot.
    const auto objects = std::make_unique<decltype(A().objects)>(A().objects);
    const auto setups = std::make_unique<decltype(A().setups)>(A().setups);
    zovObjValueEntryDialog dialog(page, "no values to set", &A());
    EXPECT_EQ(dialog.page_kind(), ObjValuePageKind::Empty);
    EXPECT_EQ(dialog.object(), nullptr);
    // Called by hand although the constructor has run already: applying without an object must do
    // nothing at any time.
    dialog.apply_values();
    EXPECT_EQ(std::memcmp(A().objects.data(), objects->data(), sizeof *objects), 0);
    EXPECT_EQ(std::memcmp(A().setups.data(), setups->data(), sizeof *setups), 0);
}

// ---- instruments ----

TEST_F(ObjValueDialogs, TypedLimitsAreHeldToWhatTheFileStoresWithTheReasonSaid) {
    // The limits have eight characters in the file with two of them behind the point, so they run
    // from -9999.99 to 99999.99, and the interval has six digits. Values typed beyond that are
    // held at the nearest end and the user is told.
    object(kRound1).minimum_value = 0.0f;
    object(kRound1).maximum_value = 100.0f;
    // The box is announced before the dialog opens, since it appears while OK is being handled.
    // The value reads 123456.79 because it is shown with two decimals.
    prompts.expect_box("max value 123456.79 cannot be stored", wxOK);
    open_values(kRound1, [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovObjValueEntryDialog&>(d.dialog());
        d.type(dialog.maximum_text(), "123456.789");
        d.type(dialog.minimum_text(), "-12345.6");
        d.type(dialog.interval_text(), "2000000");
        d.ok();
    });
    prompts.check_all_answered();
    ASSERT_FALSE(prompts.asked.empty());
    // One message covers all three fields, so the remaining two are looked for in the same text.
    const wxString& said = prompts.asked.back();
    EXPECT_TRUE(said.Contains("min value -12345.60 cannot be stored")) << said;
    EXPECT_TRUE(said.Contains("Kept: -9999.99")) << said;
    EXPECT_TRUE(said.Contains("interval 2000000")) << said;
    EXPECT_FLOAT_EQ(object(kRound1).maximum_value, 99999.99f);
    EXPECT_FLOAT_EQ(object(kRound1).minimum_value, -9999.99f);
    EXPECT_EQ(object(kRound1).interval, 999999);
    // Formats the record as the file would store it. The flag must stay false, which shows that
    // the dialog left nothing for the writer to cut.
    bool clamped = false;
    AppData::format_object_line(object(kRound1), &clamped);
    EXPECT_FALSE(clamped);

    // A spin change applies as OK does: the held values show in the fields at once.
    prompts.expect_box("max value", wxOK);
    open_values(kRound1, [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovObjValueEntryDialog&>(d.dialog());
        d.type(dialog.maximum_text(), "500000");
        d.set_spin(dialog.steps_spin(), 7);
        EXPECT_EQ(dialog.maximum_text()->GetValue(), "99999.99");
        d.cancel();
    });
    prompts.check_all_answered();
    // Cancel returns to the state before this opening, which is the 99999.99 stored by the first
    // round's OK and not the value from the start of the test.
    EXPECT_FLOAT_EQ(object(kRound1).maximum_value, 99999.99f);
}

TEST_F(ObjValueDialogs, InstrumentShowsLimitsWithTwoDecimalsAndClampsStepsFromOpening) {
    // Copied into a string, because the pointer setlocale returns may no longer be valid after the
    // next call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        // A locale that is not installed is skipped, so the German round runs only where the
        // system has it. It matters because its decimal sign is a comma, while the fields must use
        // a point in both rounds.
        if (!std::setlocale(LC_ALL, locale)) continue;
        SCOPED_TRACE(locale);
        // All values are set again for each locale, as the OK of the round before has changed
        // them.
        object(kRound1).minimum_value = 3.14159f;
        object(kRound1).maximum_value = 123456.789f;
        object(kRound1).steps = 1500;
        object(kRound1).angle = 270;
        open_values(kRound1, [&](DialogDriver& d) {
            auto& dialog = dynamic_cast<zovObjValueEntryDialog&>(d.dialog());
            EXPECT_EQ(dialog.GetTitle(), "set round inst values");
            EXPECT_EQ(dialog.minimum_text()->GetValue(), "00003.14");
            EXPECT_EQ(dialog.maximum_text()->GetValue(), "99999.99");  // what the file's column keeps
            EXPECT_EQ(dialog.steps_spin()->GetValue(), 1000);
            EXPECT_EQ(dialog.angle_spin()->GetValue(), 270);
            // Steps are held to 1000 by the first application at opening, before any control is
            // touched. Cancel below must therefore bring back 1500.
            EXPECT_EQ(object(kRound1).steps, 1000);
            d.cancel();
        });
        EXPECT_EQ(object(kRound1).steps, 1500);
        EXPECT_EQ(object(kRound1).minimum_value, 3.14159f);
        open_values(kRound1, [&](DialogDriver& d) {
            auto& dialog = dynamic_cast<zovObjValueEntryDialog&>(d.dialog());
            d.type(dialog.interval_text(), "-3");
            d.type(dialog.data_index_text(), " 7");
            // The comma is no decimal sign in either locale, so reading stops there and the
            // minimum becomes 1.
            d.type(dialog.minimum_text(), "1,5");
            d.ok();
        });
        EXPECT_EQ(object(kRound1).steps, 1000);
        EXPECT_EQ(object(kRound1).minimum_value, 1.0f);
        // OK stores what the field showed, so the maximum that was never edited also goes from
        // 123456.789 to 99999.99.
        EXPECT_FLOAT_EQ(object(kRound1).maximum_value, 99999.99f);
        EXPECT_EQ(object(kRound1).interval, -3);
        EXPECT_EQ(object(kRound1).data_index, 7);
        EXPECT_EQ(object(kRound1).angle, 270);
    }
    // The locale belongs to the whole process; left changed, it would reach the tests that run
    // later.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(ObjValueDialogs, TypedMaximumIsDrawnAtAStepsChangeAndCancelTakesItBack) {
    const ObjectRecord original = object(kRound1);
    // original is used for the region here and below because the dialog does not move the object,
    // so the same rectangle can be compared throughout.
    const wxImage drawn = region(original);
    open_values(kRound1, [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovObjValueEntryDialog&>(d.dialog());
        d.type(dialog.maximum_text(), "50");
        EXPECT_EQ(object(kRound1).maximum_value, 100.0f);
        // Changing the steps applies the typed maximum along with them. One redraw shows both, and
        // the picture must differ from the one taken before.
        d.set_spin(dialog.steps_spin(), 20);
        EXPECT_EQ(object(kRound1).maximum_value, 50.0f);
        EXPECT_EQ(object(kRound1).steps, 20);
        EXPECT_EQ(preview->redraws, 1);
        EXPECT_FALSE(same_pixels(region(original), drawn));
        d.cancel();
    });
    EXPECT_TRUE(same_bytes(object(kRound1), original));
    // Cancel has to redraw as well as restore the record, or the old maximum would be stored while
    // the drawing still showed 50.
    EXPECT_TRUE(same_pixels(region(original), drawn));
}

TEST_F(ObjValueDialogs, LinearInstrumentsHaveNoAngleAndKeepTheirs) {
    for (const int index : {kHorizontal, kVertical}) {
        SCOPED_TRACE(index);
        // A value that OK must carry through untouched. The page has no angle control, so writing
        // a default for it would destroy the stored angle.
        object(index).angle = 1234;
        open_values(index, [&](DialogDriver& d) {
            auto& dialog = dynamic_cast<zovObjValueEntryDialog&>(d.dialog());
            EXPECT_EQ(dialog.GetTitle(), "set instrument values");
            EXPECT_EQ(dialog.angle_spin(), nullptr);
            EXPECT_EQ(count_below<wxSpinCtrl>(&dialog), 1);
            d.set_spin(dialog.steps_spin(), 7);
            d.ok();
        });
        EXPECT_EQ(object(index).angle, 1234);
        EXPECT_EQ(object(index).steps, 7);
    }
}

TEST_F(ObjValueDialogs, SetScaleAppliesFirstAndOpensTheScaleDialogOnTheSameParent) {
    const ObjectRecord original = object(kRound1);
    open_values(kRound1, [&](DialogDriver& d) {
        auto& dialog = dynamic_cast<zovObjValueEntryDialog&>(d.dialog());
        d.type(dialog.minimum_text(), "-20");
        // The nested script is registered inside the outer one, just before the click that opens
        // the scale dialog, so it answers that dialog.
        dialogs.expect_title("Scale Diag Entry", [&](DialogDriver& s) {
            EXPECT_EQ(object(kRound1).minimum_value, -20.0f);
            // The scale dialog belongs to page and not to the value dialog that opened it, so it
            // does not go when the value dialog does.
            EXPECT_EQ(s.dialog().GetParent(), page);
            EXPECT_NE(dynamic_cast<zovObjScaleEntryDialog*>(&s.dialog()), nullptr);
            s.cancel();
        });
        // The click returns only after the nested dialog has closed. The minimum of -20 was
        // checked in there, so the values were applied before it opened.
        d.click(dialog.set_scale_button());
        EXPECT_EQ(dialog.set_scale_button()->GetId(), ObjValueIds::kSetScale);
        d.cancel();
    });
    // The scale dialog was cancelled, but -20 was already in the object; the Cancel of the value
    // dialog takes it back.
    EXPECT_TRUE(same_bytes(object(kRound1), original));
}

// ---- the scale dialog, nested ----

TEST_F(ObjValueDialogs, BuiltInDefinitionGreysItsGeometryAndAStoreKeepsItBitExact) {
    // Definition 3 is built in. Its eight flags and its words are locked except for word 3, while
    // the controls that store into the object stay usable.
    object(kRound1).scale_index = 3;
    const ScaleDefinition preset = A().scales[3];
    open_values(kRound1, [&](DialogDriver& d) {
        dialogs.expect<zovObjScaleEntryDialog>([&](DialogDriver& s) {
            auto& scale = dynamic_cast<zovObjScaleEntryDialog&>(s.dialog());
            for (int bit = 0; bit < 8; ++bit) EXPECT_FALSE(scale.flag_box(bit)->IsEnabled()) << bit;
            for (int w = 1; w <= 17; ++w) EXPECT_EQ(scale.word_spin(w)->IsEnabled(), w == 3) << w;
            for (wxWindow* w : std::initializer_list<wxWindow*>{
                     scale.index_spin(), scale.new_button(), scale.form(0), scale.form(3), scale.lead_zero(),
                     scale.width_spin(), scale.decimals_spin(), scale.postfix_text(), scale.zoom_spin(), scale.alt(),
                     scale.bold(), scale.italic()})
                EXPECT_TRUE(w->IsEnabled());
            const int redraws = preview->redraws;
            // Any change stores everything shown, the definition's words included. Checking bold
            // therefore also writes definition 3 from its spins, and the comparison below demands
            // that no bit gets lost on the way.
            s.set_check(scale.bold(), true);
            EXPECT_EQ(preview->redraws, redraws + 1);
            EXPECT_TRUE(same_bytes(A().scales[3], preset));
            EXPECT_NE(object(kRound1).text_zoom & 0x400u, 0u);
            // This spin counts in thousandths, so 40 stores 0.04.
            s.set_spin(scale.word_spin(3), 40);  // the pointer width is the one word it may change
            EXPECT_EQ(A().scales[3].pointer_width, 0.04f);
            // Puts back the value of the built-in definition, so that the comparison at the end
            // covers the whole record again.
            s.set_spin(scale.word_spin(3), 25);
            s.ok();
        });
        d.click(dynamic_cast<zovObjValueEntryDialog&>(d.dialog()).set_scale_button());
        d.ok();
    });
    EXPECT_TRUE(same_bytes(A().scales[3], preset));
}

TEST_F(ObjValueDialogs, UserDefinitionKeepsItsWordsAcrossIndexChangesAndNewCopiesTheSelectedOne) {
    // Makes definition 20 the last one in use and fills it from a built-in one. Having a number
    // above the built-in range, it can be edited.
    A().last_scale_index = 20;
    A().scales[20] = A().scales[5];
    object(kRound1).scale_index = 20;
    const ObjectRecord original = object(kRound1);
    open_values(kRound1, [&](DialogDriver& d) {
        dialogs.expect<zovObjScaleEntryDialog>([&](DialogDriver& s) {
            auto& scale = dynamic_cast<zovObjScaleEntryDialog&>(s.dialog());
            EXPECT_EQ(scale.index_spin()->GetMax(), 20);
            EXPECT_EQ(scale.index_spin()->GetValue(), 20);
            EXPECT_TRUE(scale.word_spin(4)->IsEnabled());
            // This spin counts in hundredths: 29 must store exactly 0.29f, and when the definition
            // is shown again the word must come back as 29.
            s.set_spin(scale.word_spin(4), 29);
            EXPECT_EQ(A().scales[20].long_tick_start, 0.29f);
            // Turning the index moves the object to another definition and loads that one's words.
            // The edit to definition 20 has to be in the table by then, since the spins no longer
            // hold it.
            s.set_spin(scale.index_spin(), 3);
            EXPECT_EQ(object(kRound1).scale_index, 3);
            EXPECT_EQ(scale.word_spin(4)->GetValue(), 80);  // preset 3's long ticks start at 0.8
            EXPECT_FALSE(scale.word_spin(4)->IsEnabled());
            s.set_spin(scale.index_spin(), 20);
            EXPECT_EQ(scale.word_spin(4)->GetValue(), 29);
            EXPECT_TRUE(scale.word_spin(4)->IsEnabled());

            // "new" on definition 3: definition 21, a copy of all its words, used by the object.
            s.set_spin(scale.index_spin(), 3);
            A().scales[3].index_mark = 77;  // the nineteenth word travels with the copy
            s.click(scale.new_button());
            // The new definition takes the next number, becomes the object's definition at once
            // and raises the upper end of the index spin. As a copy with its own slot its words
            // and flags are free, although definition 3 is locked.
            EXPECT_EQ(A().last_scale_index, 21);
            EXPECT_EQ(scale.index_spin()->GetValue(), 21);
            EXPECT_EQ(scale.index_spin()->GetMax(), 21);
            EXPECT_EQ(object(kRound1).scale_index, 21);
            EXPECT_TRUE(same_bytes(A().scales[21], A().scales[3]));
            EXPECT_TRUE(scale.word_spin(4)->IsEnabled());
            EXPECT_TRUE(scale.flag_box(0)->IsEnabled());
            // Takes the mark out of the source again after the comparison; the copy keeps it.
            A().scales[3].index_mark = 0;
            s.ok();
        });
        d.click(dynamic_cast<zovObjValueEntryDialog&>(d.dialog()).set_scale_button());
        d.cancel();
    });
    // The value dialog's Cancel gives the object back its own fields; the definitions stay as edited.
    EXPECT_TRUE(same_bytes(object(kRound1), original));
    EXPECT_EQ(A().last_scale_index, 21);
    EXPECT_EQ(A().scales[20].long_tick_start, 0.29f);
}

TEST_F(ObjValueDialogs, FormatFormZoomAndStyleGoIntoTheObjectAndCancelOfTheValueDialogTakesThemBack) {
    // The dialog splits this format into leading zero, width 6, one decimal and the postfix
    // "mbar", and puts it together again at each store.
    set_field_text(object(kRound1).number_format, "%06.1fmbar");
    // Both words carry bits beyond what the dialog shows. Form 7 selects button 3, its two low
    // bits, and the zoom word has its upper 20 bits set. They stay until the first store, which
    // writes what the controls show.
    object(kRound1).scale_form = 7;
    object(kRound1).text_zoom = 0xFFFFF000u | 0x200u | 30u;
    const ObjectRecord original = object(kRound1);
    open_values(kRound1, [&](DialogDriver& d) {
        dialogs.expect<zovObjScaleEntryDialog>([&](DialogDriver& s) {
            auto& scale = dynamic_cast<zovObjScaleEntryDialog&>(s.dialog());
            EXPECT_TRUE(scale.lead_zero()->GetValue());
            EXPECT_EQ(scale.width_spin()->GetValue(), 6);
            EXPECT_EQ(scale.decimals_spin()->GetValue(), 1);
            EXPECT_EQ(scale.postfix_text()->GetValue(), "mbar");
            EXPECT_TRUE(scale.form(3)->GetValue());
            EXPECT_EQ(scale.zoom_spin()->GetValue(), 30);
            EXPECT_TRUE(scale.alt()->GetValue());

            s.type(scale.postfix_text(), " bar");
            EXPECT_EQ(field_text(object(kRound1).number_format), "%06.1fmbar");  // typing stores nothing
            // The width change stores the whole format, so the postfix typed before it goes in
            // too: "%06.1fmbar" becomes "%08.1f bar".
            s.set_spin(scale.width_spin(), 8);
            EXPECT_EQ(field_text(object(kRound1).number_format), "%08.1f bar");
            EXPECT_EQ(object(kRound1).scale_form, 3);
            s.set_spin(scale.decimals_spin(), 2);
            EXPECT_EQ(field_text(object(kRound1).number_format), "%08.2f bar");
            select(scale.form(2));
            EXPECT_EQ(object(kRound1).scale_form, 2);
            s.set_check(scale.alt(), false);
            s.set_check(scale.bold(), true);
            s.set_spin(scale.zoom_spin(), 12);
            // Zoom 12 is 0xC and bold is 0x400. Alternate was unchecked, and the upper 20 bits are
            // gone because the word is composed anew from the controls.
            EXPECT_EQ(object(kRound1).text_zoom, 0x40Cu);
            s.ok();
        });
        d.click(dynamic_cast<zovObjValueEntryDialog&>(d.dialog()).set_scale_button());
        d.cancel();
    });
    EXPECT_TRUE(same_bytes(object(kRound1), original));
}

// The scale dialog is hidden and not destroyed when it closes, and the next opening under the same
// parent shows it again. The test leaves it with a typed postfix, greyed flags and an old index
// range, then checks that none of this remains.
TEST_F(ObjValueDialogs, TheScaleDialogKeptForItsParentOpensAgainAsANewOneWould) {
    set_field_text(object(kRound1).number_format, "%06.1fmbar");
    A().last_scale_index = 20;
    A().scales[20] = A().scales[5];
    object(kRound1).scale_index = 20;
    wxDialog* first = nullptr;
    open_values(kRound1, [&](DialogDriver& d) {
        dialogs.expect<zovObjScaleEntryDialog>([&](DialogDriver& s) {
            auto& scale = dynamic_cast<zovObjScaleEntryDialog&>(s.dialog());
            // Only the address is kept, to recognise the same window at the second opening.
            first = &scale;
            s.type(scale.postfix_text(), "typed");  // never stored: Cancel follows
            s.set_spin(scale.index_spin(), 3);      // a built-in definition: its geometry greyed
            EXPECT_FALSE(scale.flag_box(1)->IsEnabled());
            s.cancel();
        });
        d.click(dynamic_cast<zovObjValueEntryDialog&>(d.dialog()).set_scale_button());
        d.cancel();
    });
    ASSERT_NE(first, nullptr);
    // Not shown but still alive, so it can be asked.
    EXPECT_FALSE(first->IsShown());

    // Meanwhile two more definitions; the object on the last one.
    A().last_scale_index = 22;
    A().scales[22] = A().scales[5];
    A().scales[22].long_tick_start = 0.29f;
    object(kRound1).scale_index = 22;
    open_values(kRound1, [&](DialogDriver& d) {
        dialogs.expect<zovObjScaleEntryDialog>([&](DialogDriver& s) {
            auto& scale = dynamic_cast<zovObjScaleEntryDialog&>(s.dialog());
            EXPECT_EQ(&scale, first) << "the dialog was built again";
            EXPECT_EQ(scale.GetTitle(), "Scale Diag Entry");
            EXPECT_EQ(scale.index_spin()->GetMax(), 22);
            EXPECT_EQ(scale.index_spin()->GetValue(), 22);
            EXPECT_TRUE(scale.flag_box(1)->IsEnabled());
            EXPECT_TRUE(scale.word_spin(4)->IsEnabled());
            EXPECT_EQ(scale.word_spin(4)->GetValue(), 29);
            EXPECT_EQ(scale.postfix_text()->GetValue(), "mbar");
            EXPECT_TRUE(scale.lead_zero()->GetValue());
            EXPECT_EQ(scale.width_spin()->GetValue(), 6);
            // This store writes all the controls. If "typed" were still in the postfix field it
            // would reach the object now, so the unchanged format is the real proof that the field
            // was loaded again.
            s.set_check(scale.bold(), true);  // stores into the definition now shown
            EXPECT_EQ(field_text(object(kRound1).number_format), "%06.1fmbar");
            s.ok();
        });
        d.click(dynamic_cast<zovObjValueEntryDialog&>(d.dialog()).set_scale_button());
        d.ok();
    });
    EXPECT_NE(object(kRound1).text_zoom & 0x400u, 0u);

    // Another parent gets a dialog of its own; when that parent goes, so does its dialog, and the next
    // opening builds a new one (the sanitizers see any use of the one that went).
    A().current_object = kRound1;
    auto* other = new wxFrame(nullptr, wxID_ANY, "other");
    wxDialog* second = nullptr;
    dialogs.expect<zovObjScaleEntryDialog>([&](DialogDriver& s) {
        second = &s.dialog();
        s.cancel();
    });
    zovObjScaleEntryDialog::show_modal(other, "Scale Diag Entry", &A());
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Deleting the frame destroys its child windows with it. The variable second still holds the
    // old address and must not be used from here on.
    delete other;
    // An opening under page afterwards must still work and show the object's definition 22.
    dialogs.expect<zovObjScaleEntryDialog>([&](DialogDriver& s) {
        EXPECT_EQ(dynamic_cast<zovObjScaleEntryDialog&>(s.dialog()).index_spin()->GetValue(), 22);
        s.cancel();
    });
    zovObjScaleEntryDialog::show_modal(page, "Scale Diag Entry", &A());
}

TEST_F(ObjValueDialogs, APreparedScaleDialogTouchesNothingAndIsTheOneTheFirstOpeningShowsLoaded) {
    // An index outside the table: only an opening may bring it in.
    A().current_object = kRound1;
    object(kRound1).scale_index = 5000;
    A().last_scale_index = 20;
    const ObjectRecord original = object(kRound1);
    const int redraws = preview->redraws;
    // Preparing builds the hidden window ahead of time. It may not load the object, because
    // loading would bring the index 5000 into the table and change the record before the user has
    // opened anything.
    zovObjScaleEntryDialog* prepared = zovObjScaleEntryDialog::prepare(page, &A());
    ASSERT_NE(prepared, nullptr);
    EXPECT_FALSE(prepared->IsShown());
    EXPECT_TRUE(same_bytes(object(kRound1), original));
    EXPECT_EQ(preview->redraws, redraws);
    // A second call gives back the window that is there already, and without a parent there is
    // nothing to build.
    EXPECT_EQ(zovObjScaleEntryDialog::prepare(page, &A()), prepared) << "built again";
    EXPECT_EQ(zovObjScaleEntryDialog::prepare(nullptr, &A()), nullptr);

    object(kRound1).scale_index = 5000;
    open_values(kRound1, [&](DialogDriver& d) {
        dialogs.expect<zovObjScaleEntryDialog>([&](DialogDriver& s) {
            auto& scale = dynamic_cast<zovObjScaleEntryDialog&>(s.dialog());
            EXPECT_EQ(&scale, prepared);
            EXPECT_EQ(scale.GetTitle(), "Scale Diag Entry");
            // The first opening does the loading that was left out before: the index is held to
            // the last definition in use, 20, both in the spin and in the object.
            EXPECT_EQ(scale.index_spin()->GetMax(), 20);
            EXPECT_EQ(scale.index_spin()->GetValue(), 20);
            EXPECT_EQ(object(kRound1).scale_index, 20);
            EXPECT_TRUE(scale.flag_box(1)->IsEnabled());
            s.cancel();
        });
        d.click(dynamic_cast<zovObjValueEntryDialog&>(d.dialog()).set_scale_button());
        d.cancel();
    });
}

// The scale dialog is opened directly here, without the value dialog around it. Its own Cancel
// takes back nothing that was stored; it just loses what was typed and had not been stored yet.
TEST_F(ObjValueDialogs, TypedPostfixWaitsForTheNextStoreAndIsLostOnCancel) {
    set_field_text(object(kRound1).number_format, "%3.0f");
    A().current_object = kRound1;
    dialogs.expect<zovObjScaleEntryDialog>([&](DialogDriver& s) {
        s.type(dynamic_cast<zovObjScaleEntryDialog&>(s.dialog()).postfix_text(), "%n");
        s.cancel();
    });
    zovObjScaleEntryDialog first(page, "Scale Diag Entry", &A());
    first.ShowModal();
    EXPECT_EQ(field_text(object(kRound1).number_format), "%3.0f");

    dialogs.expect<zovObjScaleEntryDialog>([&](DialogDriver& s) {
        auto& scale = dynamic_cast<zovObjScaleEntryDialog&>(s.dialog());
        // A wide literal, so that the character outside ASCII reaches the field whatever encoding
        // the source is read in.
        s.type(scale.postfix_text(), wxString(L"%n \u00e4 long postfix"));
        // The check box is what stores here, and it takes the typed postfix along. The Cancel
        // after it comes too late to undo either one.
        s.set_check(scale.italic(), true);
        s.cancel();
    });
    zovObjScaleEntryDialog second(page, "Scale Diag Entry", &A());
    second.ShowModal();
    // Stored as 7-bit ASCII and cut to 15 characters; it is a label's format, never run through printf.
    EXPECT_EQ(field_text(object(kRound1).number_format), "%3.0f%n _ long ");
    EXPECT_NE(object(kRound1).text_zoom & 0x800u, 0u);
}

TEST_F(ObjValueDialogs, UncheckingLongTicksRedrawsAtOnceWithoutThem) {
    // Uses a copy in slot 16, because the flags of the built-in definition 0 itself could not be
    // changed.
    A().last_scale_index = 16;
    A().scales[16] = A().scales[0];
    object(kRound1).scale_index = 16;
    A().current_object = kRound1;
    // The object has just been given another definition, so it is drawn anew before the picture
    // for comparison is taken.
    drawing->redraw_all();
    const wxImage with_ticks = region(object(kRound1));
    dialogs.expect<zovObjScaleEntryDialog>([&](DialogDriver& s) {
        auto& scale = dynamic_cast<zovObjScaleEntryDialog&>(s.dialog());
        EXPECT_TRUE(scale.flag_box(1)->GetValue());
        s.set_check(scale.flag_box(1), false);
        EXPECT_EQ(A().scales[16].flags & ScaleFlags::kLongTicks, 0u);
        EXPECT_FALSE(same_pixels(region(object(kRound1)), with_ticks));
        // Setting the flag again must give the first picture back pixel for pixel, so the round
        // trip has changed nothing else in the definition.
        s.set_check(scale.flag_box(1), true);
        EXPECT_TRUE(same_pixels(region(object(kRound1)), with_ticks));
        s.ok();
    });
    zovObjScaleEntryDialog scale(page, "Scale Diag Entry", &A());
    scale.ShowModal();
}

TEST_F(ObjValueDialogs, ScaleIndexOutsideTheTableOpensOnTheNearestEndAndNewStopsAtTheLastSlot) {
    A().current_object = kRound1;
    // With no definition added the last number in use is 15, so 5000 is brought down to it.
    // Building the dialog is enough for that; it is never shown.
    object(kRound1).scale_index = 5000;
    {
        zovObjScaleEntryDialog scale(page, "Scale Diag Entry", &A());
        EXPECT_EQ(scale.index_spin()->GetValue(), 15);
        EXPECT_EQ(object(kRound1).scale_index, 15);
    }
    // Each dialog lives in a block of its own, so the first one is gone before the index is
    // changed for the second. A negative index is brought up to 0.
    object(kRound1).scale_index = -2;
    A().last_scale_index = kMaxScaleIndex;
    {
        zovObjScaleEntryDialog scale(page, "Scale Diag Entry", &A());
        EXPECT_EQ(object(kRound1).scale_index, 0);
        // All slots are taken, so "new" is disabled and cannot count past the end of the table.
        EXPECT_FALSE(scale.new_button()->IsEnabled());
    }
}

}  // namespace
}  // namespace zov::test
