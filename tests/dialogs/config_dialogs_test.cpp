// The configuration dialog and its two sub-dialogs on a small application with the editor's drawing
// window, driven through their controls inside their modal runs, the font and folder choosers answered
// by fakes: typed sizes with and without "scale app", refused sizes, the sizes taken from the drawing
// window and from window 1, every ending of Cancel giving back sizes, geometry and fonts, the font
// dialogs' starting font, the path dialog's working copies and the new-element defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "ZovClasses/PaintCanvas.h"
#include "dialogs/zovConfigEntryDialog.h"
#include "dialogs/zovConfigPathDialog.h"
#include "document/ModeBits.h"
#include "editor/harness/EditorFixture.h"

namespace zov::test {
namespace {

struct FontRequest {
    wxString title;
    wxFont initial;
};

// Stands in for the font dialog: a request is recorded first, then the front answer is taken off
// the queue. A test therefore queues its answers in the order of its clicks and can check the
// requests afterwards, including those of choosers it cancelled.
struct FakeFonts final : FontChooser {
    std::deque<std::optional<wxFont>> answers;  // nothing: the user cancelled
    std::vector<FontRequest> requests;
    std::optional<wxFont> choose_font(wxWindow*, const wxString& title, const wxFont& initial) override {
        requests.push_back({title, initial});
        // With no answer queued, the test is marked as failed but the call still returns as if the
        // user had cancelled, so the modal loop goes on and the script can reach its end.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected font dialog " << title.utf8_string();
            return std::nullopt;
        }
        std::optional<wxFont> a = answers.front();
        answers.pop_front();
        return a;
    }
};

struct FolderRequest {
    wxString title;
    wxString start;
};

// Works like FakeFonts, with folder names: a queued nullopt plays the user cancelling, and an
// empty queue fails the test and then counts as a cancel too.
struct FakeFolders final : FolderChooser {
    std::deque<std::optional<wxString>> answers;
    std::vector<FolderRequest> requests;
    std::optional<wxString> choose_folder(wxWindow*, const wxString& title, const wxString& start) override {
        requests.push_back({title, start});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected folder dialog " << title.utf8_string();
            return std::nullopt;
        }
        std::optional<wxString> a = answers.front();
        answers.pop_front();
        return a;
    }
};

// The element tables, copied to compare byte for byte.
struct Tables {
    // The types are taken from AppData itself, so the copy keeps the same array lengths and the
    // byte comparison stays valid when a table grows.
    decltype(AppData::keys) keys;
    decltype(AppData::windows) windows;
    decltype(AppData::objects) objects;
};
// Copies the tables whole, unused slots included, so a later comparison also notices a write to a
// record outside the counted elements.
std::unique_ptr<Tables> tables_of(const AppData& d) { return std::make_unique<Tables>(Tables{d.keys, d.windows, d.objects}); }
// Compares the three element tables only. The application size, the counts and the current
// elements are not part of it and need checks of their own.
bool same_elements(const AppData& a, const Tables& b) {
    return std::memcmp(a.keys.data(), b.keys.data(), sizeof a.keys) == 0 &&
           std::memcmp(a.windows.data(), b.windows.data(), sizeof a.windows) == 0 &&
           std::memcmp(a.objects.data(), b.objects.data(), sizeof a.objects) == 0;
}

// Two invalid fonts count as equal, and a valid and an invalid one as different. The native
// description is read only when both are valid, because wxFont must not be asked for it otherwise;
// it takes in face, size, weight and style together.
bool same_font(const wxFont& a, const wxFont& b) {
    return a.IsOk() == b.IsOk() && (!a.IsOk() || a.GetNativeFontInfoDesc() == b.GetNativeFontInfoDesc());
}

constexpr std::uint32_t kRed = 0x0000FF;     // 0xBBGGRR
constexpr std::uint32_t kWindowGrey = 0xE0E0E0;

// Runs the dialogs against the live application data and settings, with both choosers replaced by
// the fakes above, so a script sees in A() and S() what the dialog has already applied while it is
// still open.
struct ConfigDialogs : EditorFixture {
    FakeFonts fonts;
    FakeFolders folders;
    std::unique_ptr<EditorSettings> kept;  // the process's settings as they were, put back after each test

    EditorSettings& S() { return *editor_settings(); }
    ConfigContext context() { return ConfigContext{A(), S(), drawing, &fonts, &folders}; }

    void SetUp() override {
        EditorFixture::SetUp();
        // The new object only gives the copy a place to live; copy_settings fills it. It is made
        // before the assertion below, because gtest runs TearDown even after a fatal failure in
        // SetUp, and TearDown reads from it.
        kept = std::make_unique<EditorSettings>(wxString("/nowhere"));
        copy_settings(S(), *kept);

        // A 600 x 480 application: window 1 at 7, 9 with zoom 10; a red key at 150, 120, 100 x 40 with
        // zoom 10; an object at 5, 8.
        AppData& a = A();
        a.application_width = 600;
        a.application_height = 480;
        a.cycle_time = 250;
        // Elements are counted from 1: a count of 1 goes with the record at index 1, and a current
        // element of 0 means that none is current.
        a.window_count = 1;
        WindowRecord& w = a.windows[1];
        w.x = 7;
        w.y = 9;
        w.width = 600;
        w.height = 480;
        w.text_zoom = 10;
        w.field_colour = kWindowGrey;
        w.mode = WindowModeBits::kFillWindow;
        a.key_count = 1;
        KeyRecord& k = a.keys[1];
        k.x = 150;
        k.y = 120;
        k.width = 100;
        k.height = 40;
        k.text_zoom = 10;
        k.field_colour = kRed;
        k.mode = KeyModeBits::kFillPick;
        a.object_count = 1;
        ObjectRecord& o = a.objects[1];
        o.x = 5;
        o.y = 8;
        o.width = 30;
        o.height = 20;
        o.text_zoom = 300;
        o.layer = 9;  // never drawn: only its numbers matter here

        // The back buffer and the window get the same size, and the drawing waits until the window
        // really has it. A size change on the display arrives through events, so a test that began
        // earlier could take a stale client size.
        drawing->resize_buffer(600, 480);
        drawing->Show();
        drawing->set_client_size(600, 480);
        ASSERT_TRUE(pump_until([&] { return drawing->GetClientSize() == wxSize(600, 480); }));
        drawing->redraw_all();
    }
    void TearDown() override {
        // The settings belong to the process and outlive the test, so they are given back before
        // the fixture is taken down.
        copy_settings(*kept, S());
        EditorFixture::TearDown();
    }
    // Copies field by field and serves both for saving and for giving back. A setting that a test
    // changes must be listed here, or its new value would carry over into the tests that follow.
    static void copy_settings(const EditorSettings& from, EditorSettings& to) {
        to.application_font = from.application_font;
        to.alternate_font = from.alternate_font;
        to.terminal_font = from.terminal_font;
        to.tool_font = from.tool_font;
        to.folders = from.folders;
        to.start_mode = from.start_mode;
        to.new_key = from.new_key;
        to.new_window = from.new_window;
        to.new_object = from.new_object;
    }

    // Opens the configuration dialog modally; the script runs inside its modal loop.
    int run_config(std::function<void(DialogDriver&, zovConfigEntryDialog&)> script) {
        // The expectation has to be in place before ShowModal, which does not return until the
        // dialog ends. The script must therefore end the dialog itself, by OK or one of the
        // cancels. The dialog is gone when run_config returns, so its controls may be used only
        // inside the script.
        dialogs.expect<zovConfigEntryDialog>(
            [script](DialogDriver& d) { script(d, static_cast<zovConfigEntryDialog&>(d.dialog())); });
        zovConfigEntryDialog dialog(page, "Set configuration", context());
        return dialog.ShowModal();
    }

    // Reads the drawing's back buffer, not the screen, so other windows on top do not matter. The
    // image is fetched anew at each call and shows the drawing as it is at that moment.
    wxColour pixel(int x, int y) {
        const wxImage image = back_buffer();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    // Red sits in the lowest byte of the application's colours: 0x0000FF gives red 255, green 0,
    // blue 0.
    static wxColour colour(std::uint32_t bbggrr) {
        return wxColour(bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF);
    }
};

// Sends the event a text field sends on Enter, with the field as its object and its text as the
// string. ProcessEvent runs the handlers before it returns, so a script can check the result on
// the next line without pumping events.
void press_enter(wxTextCtrl* field) {
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    enter.SetString(field->GetValue());
    field->GetEventHandler()->ProcessEvent(enter);
}

TEST_F(ConfigDialogs, BuiltWithTheSavedValues) {
    S().start_mode = true;
    run_config([&](DialogDriver& d, zovConfigEntryDialog& c) {
        EXPECT_EQ(c.GetTitle(), "Set configuration");
        EXPECT_EQ(c.width_field()->GetValue(), "600");
        EXPECT_EQ(c.height_field()->GetValue(), "480");
        EXPECT_FALSE(c.scale_box()->IsChecked());
        EXPECT_TRUE(c.start_mode_box()->IsChecked());
        EXPECT_EQ(c.cycle_spin()->GetValue(), 250);
        EXPECT_EQ(c.cycle_spin()->GetMin(), 5);
        EXPECT_EQ(c.cycle_spin()->GetMax(), 10000);
        EXPECT_EQ(c.application_face()->GetValue(), "DejaVu Sans");
        EXPECT_EQ(c.alternate_face()->GetValue(), "DejaVu Serif");
        EXPECT_EQ(c.terminal_face()->GetValue(), "DejaVu Sans Mono");
        // A range written in braces needs elements of one type, and the wxWidgets ids are
        // enumerators, so they are turned into int to match the others.
        for (int id : {ConfigId::kSizeFromFrame, ConfigId::kSizeFromWindow, ConfigId::kApplicationFont,
                       ConfigId::kAlternateFont, ConfigId::kTerminalFont, ConfigId::kDefaultPaths,
                       ConfigId::kDefaultElements, int{wxID_OK}, int{wxID_CANCEL}})
            EXPECT_NE(d.find<wxButton>(id), nullptr) << id;
        // Both size fields carry the same id, so an id alone does not tell width from height; the
        // scripts reach them through their accessors.
        EXPECT_EQ(c.width_field()->GetId(), ConfigId::kSizeField);
        EXPECT_EQ(c.height_field()->GetId(), ConfigId::kSizeField);
        EXPECT_EQ(c.cycle_spin()->GetId(), ConfigId::kCycleTime);
        d.cancel();
    });
}

// The factors are 800 / 600 = 1.333 across and 600 / 480 = 1.25 down, and fractions are cut off:
// the key's width of 100 becomes 133.3 and then 133. The text zoom follows the height factor: 10
// becomes 12.5 and then 12, and the object's 300 becomes 375. Window 1 takes the new size itself
// but keeps its position and zoom.
TEST_F(ConfigDialogs, TypedSizeWithScaleAppScalesEveryElement) {
    // Makes sure the key is drawn at its first place, 150 to 249 across and 120 to 159 down, so
    // that the pixel checks at the end show a real move.
    ASSERT_EQ(pixel(200, 140), colour(kRed));
    const int result = run_config([&](DialogDriver& d, zovConfigEntryDialog& c) {
        d.set_check(c.scale_box(), true);
        d.type(c.width_field(), "800");
        d.type(c.height_field(), "600");
        // No Enter was pressed in either field, so OK itself has to apply the typed size.
        d.ok();
    });
    EXPECT_EQ(result, wxID_OK);
    const KeyRecord& k = A().keys[1];
    EXPECT_EQ(k.x, 200);
    EXPECT_EQ(k.y, 150);
    EXPECT_EQ(k.width, 133);
    EXPECT_EQ(k.height, 50);
    EXPECT_EQ(k.text_zoom, 12u);
    EXPECT_EQ(A().objects[1].text_zoom, 375u);
    const WindowRecord& w = A().windows[1];
    EXPECT_EQ(w.x, 7);
    EXPECT_EQ(w.y, 9);
    EXPECT_EQ(w.width, 800);
    EXPECT_EQ(w.height, 600);
    EXPECT_EQ(w.text_zoom, 10u);
    EXPECT_EQ(A().application_width, 800);
    EXPECT_EQ(A().application_height, 600);
    EXPECT_TRUE(pump_until([&] { return drawing->GetClientSize() == wxSize(800, 600); }));
    EXPECT_EQ(back_buffer().GetSize(), wxSize(800, 600));
    // The key is drawn where it now stands: inside its new place, no longer in the corner it left.
    EXPECT_EQ(pixel(320, 190), colour(kRed));
    // This point lay inside the old key but is left of and above the new one, which starts at 200,
    // 150, so the window's own fill must show there.
    EXPECT_EQ(pixel(160, 125), colour(kWindowGrey));
}

// The fields already hold 600 and 480, so OK meets the size the application has. With "scale app"
// ticked, not one byte of the element tables may differ, which also rules out rounding drift from
// a needless rescale.
TEST_F(ConfigDialogs, TypingTheCurrentSizeWithScaleAppChangesNothing) {
    const std::unique_ptr<Tables> before = tables_of(A());
    run_config([&](DialogDriver& d, zovConfigEntryDialog& c) {
        d.set_check(c.scale_box(), true);
        d.ok();
    });
    EXPECT_TRUE(same_elements(A(), *before));
    EXPECT_EQ(A().application_width, 600);
    EXPECT_EQ(A().application_height, 480);
}

TEST_F(ConfigDialogs, SizesThatAreNoWholeNumberInRangeAreRefused) {
    const std::unique_ptr<Tables> before = tables_of(A());
    // "0" and "8193" lie outside the range at either end. "12abc" and "3.5" start with a good
    // number, so a conversion that stops at the first wrong character would accept them as 12 and
    // 3; the whole text has to be a number.
    for (const char* bad : {"0", "8193", "12abc", "-600", "", "3.5", "abc"}) {
        SCOPED_TRACE(bad);
        const int result = run_config([&](DialogDriver& d, zovConfigEntryDialog& c) {
            d.set_check(c.scale_box(), true);
            d.type(c.width_field(), bad);
            // Enter on a refused width puts the current size back into the field and applies
            // nothing.
            press_enter(c.width_field());
            EXPECT_EQ(c.width_field()->GetValue(), "600");
            EXPECT_FALSE(c.size_applied());

            // The width is good this time, so the refusal comes from the height alone.
            d.type(c.width_field(), "700");
            d.type(c.height_field(), bad);
            // A new cycle time goes along with the bad height to show that a refused OK stops
            // before it takes the other values: the time must still be 250 afterwards.
            d.set_spin(c.cycle_spin(), 40);
            d.ok();
            EXPECT_TRUE(c.IsModal()) << "OK with a refused size keeps the dialog open";
            EXPECT_EQ(c.height_field()->GetValue(), "480");
            EXPECT_EQ(A().cycle_time, 250);
            // The refused OK left the dialog open, so the script has to end it for ShowModal to
            // return.
            d.cancel();
        });
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_TRUE(same_elements(A(), *before));
        EXPECT_EQ(A().application_width, 600);
        EXPECT_EQ(back_buffer().GetSize(), wxSize(600, 480));
        EXPECT_EQ(drawing->GetClientSize(), wxSize(600, 480));
    }
}

// Cancel by the button, Escape or the close box gives back the application's and window 1's own size,
// every element exactly (scaling back would bring the object's x of 5 back as 4) and the three fonts,
// and never takes the cycle time or the start mode. Chosen on purpose: Cancel restores, never rescales.
TEST_F(ConfigDialogs, EveryCancelGivesBackWhatTheDialogChanged) {
    // With a size that differs from the application's 600 x 480, a Cancel that simply wrote the
    // application's size into window 1 would be noticed.
    A().windows[1].width = 500;  // window 1 need not have the application's size
    A().windows[1].height = 400;
    // Taken once, before the loop. The rounds are not reset in between, so each one also relies on
    // the Cancel before it having restored everything.
    const std::unique_ptr<Tables> before = tables_of(A());
    const wxFont application = S().application_font, alternate = S().alternate_font, terminal = S().terminal_font;
    const bool start_mode = S().start_mode;
    using Ending = void (DialogDriver::*)();
    for (Ending end : {&DialogDriver::cancel, &DialogDriver::escape, &DialogDriver::close_box}) {
        // One answer for each font button, in the order in which the script clicks them; the queue
        // is filled again for every round because the round before used it up.
        fonts.answers = {wxFont(wxFontInfo(14).FaceName("DejaVu Serif").Bold()),
                         wxFont(wxFontInfo(17).FaceName("DejaVu Sans Mono").Italic()),
                         wxFont(wxFontInfo(12).FaceName("DejaVu Sans Mono"))};
        const int result = run_config([&](DialogDriver& d, zovConfigEntryDialog& c) {
            d.set_check(c.scale_box(), true);
            // Half the size in both directions: the key's x goes from 150 to 75, and the object's
            // x of 5 becomes 2.5 and is cut to 2.
            d.type(c.width_field(), "300");
            d.type(c.height_field(), "240");
            // Enter in one field applies both: the back buffer below becomes 300 x 240, though
            // only the width field sent the event.
            press_enter(c.width_field());
            EXPECT_EQ(A().keys[1].x, 75);
            EXPECT_EQ(A().objects[1].x, 2);
            EXPECT_EQ(back_buffer().GetSize(), wxSize(300, 240));
            // Doubling back gives the object 2 * 2 = 4 and not 5. The numbers are now off although
            // the application has its old size again, which is the state Cancel has to repair from
            // a copy.
            d.type(c.width_field(), "600");
            d.type(c.height_field(), "480");
            press_enter(c.height_field());
            EXPECT_EQ(A().objects[1].x, 4);
            d.click(ConfigId::kApplicationFont);
            d.click(ConfigId::kAlternateFont);
            d.click(ConfigId::kTerminalFont);
            EXPECT_EQ(S().application_font.GetFaceName(), "DejaVu Serif");
            EXPECT_FALSE(same_font(S().alternate_font, alternate));
            // These two are left changed in the controls when the dialog ends, so the checks after
            // the loop's dialog show that the cancelled values were dropped.
            d.set_spin(c.cycle_spin(), 999);
            d.set_check(c.start_mode_box(), !start_mode);
            (d.*end)();
        });
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_TRUE(same_elements(A(), *before));
        EXPECT_EQ(A().windows[1].width, 500);
        EXPECT_EQ(A().windows[1].height, 400);
        EXPECT_EQ(A().application_width, 600);
        EXPECT_EQ(A().application_height, 480);
        EXPECT_EQ(back_buffer().GetSize(), wxSize(600, 480));
        // The window's size is awaited, unlike the back buffer's, because it comes back through
        // events from the display.
        EXPECT_TRUE(pump_until([&] { return drawing->GetClientSize() == wxSize(600, 480); }));
        EXPECT_TRUE(same_font(S().application_font, application));
        EXPECT_TRUE(same_font(S().alternate_font, alternate));
        EXPECT_TRUE(same_font(S().terminal_font, terminal));
        EXPECT_EQ(A().cycle_time, 250);
        EXPECT_EQ(S().start_mode, start_mode);
        // The restored elements must also have been drawn again: the point is in the middle area
        // of the key's first place.
        EXPECT_EQ(pixel(200, 140), colour(kRed));
    }
}

TEST_F(ConfigDialogs, OkTakesCycleTimeAndStartMode) {
    // The script sets the opposite of the present value, so the check cannot pass merely because
    // the setting already had it.
    const bool start_mode = S().start_mode;
    run_config([&](DialogDriver& d, zovConfigEntryDialog& c) {
        d.set_spin(c.cycle_spin(), 40);
        d.set_check(c.start_mode_box(), !start_mode);
        d.ok();
    });
    EXPECT_EQ(A().cycle_time, 40);
    EXPECT_EQ(S().start_mode, !start_mode);
}

TEST_F(ConfigDialogs, SizeFromTheResizedFrame) {
    // Changes only the window, as dragging its frame would; the application size stays at 600 x
    // 480 until the button takes the new one.
    drawing->SetClientSize(700, 500);
    ASSERT_TRUE(pump_until([&] { return drawing->GetClientSize() == wxSize(700, 500); }));
    const std::unique_ptr<Tables> before = tables_of(A());
    run_config([&](DialogDriver& d, zovConfigEntryDialog& c) {
        // The button applies the size at once: the application width and the back buffer have
        // changed while the dialog is still open, before OK.
        d.click(ConfigId::kSizeFromFrame);
        EXPECT_EQ(c.width_field()->GetValue(), "700");
        EXPECT_EQ(c.height_field()->GetValue(), "500");
        EXPECT_EQ(A().application_width, 700);
        EXPECT_EQ(back_buffer().GetSize(), wxSize(700, 500));
        d.ok();
    });
    EXPECT_EQ(A().application_width, 700);
    EXPECT_EQ(A().application_height, 500);
    EXPECT_EQ(A().windows[1].width, 700);
    EXPECT_EQ(A().windows[1].height, 500);
    EXPECT_EQ(drawing->GetClientSize(), wxSize(700, 500));
    EXPECT_EQ(A().keys[1].x, 150) << "no rescale without scale app";
    // Only the keys are compared here, because window 1 rightly took the new size and the window
    // table therefore differs.
    EXPECT_EQ(std::memcmp(A().keys.data(), before->keys.data(), sizeof A().keys), 0);
}

// "set application window to frame" rescales from window 1's size; with window 1 of no width the
// factor is undefined, so the size is taken and nothing is rescaled.
TEST_F(ConfigDialogs, RescaleFromAWindowOfNoWidthIsSkipped) {
    A().windows[1].width = 0;
    const std::unique_ptr<Tables> before = tables_of(A());
    run_config([&](DialogDriver& d, zovConfigEntryDialog& c) {
        d.set_check(c.scale_box(), true);
        d.click(ConfigId::kSizeFromFrame);
        EXPECT_FALSE(c.rescaled());
        EXPECT_EQ(std::memcmp(A().keys.data(), before->keys.data(), sizeof A().keys), 0);
        // Skipping the rescale does not skip the size: window 1 gets the width of the drawing
        // window, 600, in place of its 0.
        EXPECT_EQ(A().windows[1].width, 600);
        d.ok();
    });
}

// "set application window to window 0" takes window 1's size; with "scale app" the factors are window
// 1 over the drawing window: 640 / 600 and 400 / 480 (the float 0.8333333 takes y 120 to 99).
TEST_F(ConfigDialogs, SizeFromWindowOne) {
    A().windows[1].width = 640;
    A().windows[1].height = 400;
    run_config([&](DialogDriver& d, zovConfigEntryDialog& c) {
        d.set_check(c.scale_box(), true);
        d.click(ConfigId::kSizeFromWindow);
        EXPECT_EQ(c.width_field()->GetValue(), "640");
        EXPECT_EQ(c.height_field()->GetValue(), "400");
        d.ok();
    });
    // Worked through: x is 150 * 640 / 600 = 160, the width 106.7 is cut to 106, and the height 40
    // * 400 / 480 = 33.3 is cut to 33.
    EXPECT_EQ(A().keys[1].x, 160);
    EXPECT_EQ(A().keys[1].y, 99);
    EXPECT_EQ(A().keys[1].width, 106);
    EXPECT_EQ(A().keys[1].height, 33);
    EXPECT_EQ(A().application_width, 640);
    EXPECT_EQ(A().application_height, 400);
    EXPECT_TRUE(pump_until([&] { return drawing->GetClientSize() == wxSize(640, 400); }));
    EXPECT_EQ(back_buffer().GetSize(), wxSize(640, 400));
}

// A chooser opens with the font that was set when the configuration dialog opened, even if another
// has been chosen since. So the second request for the application font must carry the old font
// and not the one accepted a click earlier.
TEST_F(ConfigDialogs, FontDialogsOpenWithTheFontsTheDialogStartedWith) {
    const wxFont application = S().application_font;
    const wxFont first(wxFontInfo(14).FaceName("DejaVu Serif").Bold());
    // One choice and three cancels, for the four clicks below; a cancelled chooser must leave the
    // setting as it stands.
    fonts.answers = {first, std::nullopt, std::nullopt, std::nullopt};
    run_config([&](DialogDriver& d, zovConfigEntryDialog& c) {
        d.click(ConfigId::kApplicationFont);
        EXPECT_TRUE(same_font(S().application_font, first));
        EXPECT_EQ(c.application_face()->GetValue(), "DejaVu Serif");
        d.click(ConfigId::kApplicationFont);  // cancelled: the first choice stays
        EXPECT_TRUE(same_font(S().application_font, first));
        d.click(ConfigId::kAlternateFont);
        d.click(ConfigId::kTerminalFont);
        d.ok();
    });
    // Requests follow the clicks: 0 and 1 are the application font, 2 the alternate and 3 the
    // terminal font.
    ASSERT_EQ(fonts.requests.size(), 4u);
    EXPECT_EQ(fonts.requests[0].title, "select application font");
    EXPECT_TRUE(same_font(fonts.requests[1].initial, application)) << "not the first choice";
    EXPECT_EQ(fonts.requests[2].title, "select alternate font");
    EXPECT_EQ(fonts.requests[2].initial.GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(fonts.requests[3].title, "select terminal font");
    EXPECT_EQ(fonts.requests[3].initial.GetFaceName(), "DejaVu Sans Mono");
    EXPECT_TRUE(same_font(S().application_font, first)) << "OK keeps the chosen font";
}

TEST_F(ConfigDialogs, PathDialogWorksOnCopiesUntilOk) {
    const auto folders_before = S().folders;
    const wxFont tool_before = S().tool_font;
    const wxFont tool(wxFontInfo(11).FaceName("DejaVu Serif"));
    // Cancel comes first because it leaves the settings untouched. After the OK round the stored
    // folders differ from folders_before, and the starting values checked in the script would no
    // longer fit.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        folders.answers = {wxString("/tmp/pixmaps"), wxString("/tmp/images"), std::nullopt};
        fonts.answers = {tool};
        // The fakes keep their requests from round to round, so they are emptied here for the
        // counts below to cover one round.
        folders.requests.clear();
        fonts.requests.clear();
        run_config([&](DialogDriver& d, zovConfigEntryDialog&) {
            // The path dialog runs its own modal loop inside the button click further down, so its
            // script must be registered before that click.
            dialogs.expect<zovConfigPathDialog>([&](DialogDriver& p) {
                auto& paths = static_cast<zovConfigPathDialog&>(p.dialog());
                EXPECT_EQ(paths.GetTitle(), "set tool defaults");
                // Field 0 shows the tool font's face and the folders follow it, so field n belongs
                // to folder n - 1: field 3 shows folders[2].
                EXPECT_EQ(paths.field(3)->GetValue(), folders_before[2]);
                p.click(ConfigId::kFirstFolder);      // pixmap
                // The folder buttons have consecutive ids, so the third row's button is the first
                // id plus 2.
                p.click(ConfigId::kFirstFolder + 2);  // image
                p.click(ConfigId::kLastFolder);       // user, cancelled
                p.click(ConfigId::kToolFont);
                EXPECT_EQ(paths.field(1)->GetValue(), "/tmp/pixmaps");
                EXPECT_EQ(paths.field(3)->GetValue(), "/tmp/images");
                EXPECT_EQ(paths.field(7)->GetValue(), folders_before[6]);
                EXPECT_EQ(paths.field(0)->GetValue(), "DejaVu Serif");
                // The fields already show the new choices, while the settings still hold the old
                // folders: the dialog edits its own copies.
                EXPECT_EQ(S().folders, folders_before) << "nothing stored before OK";
                if (ok) p.ok();
                else p.cancel();
            });
            d.click(ConfigId::kDefaultPaths);
            d.cancel();  // the configuration dialog's Cancel does not take the sub-dialog back
        });
        ASSERT_EQ(folders.requests.size(), 3u);
        EXPECT_EQ(folders.requests[0].title, "set default pixmap directory");
        EXPECT_EQ(folders.requests[0].start, folders_before[0]);
        EXPECT_EQ(folders.requests[1].title, "set default bitmap directory") << "the image row's title";
        EXPECT_EQ(folders.requests[2].title, "set default user directory");
        ASSERT_EQ(fonts.requests.size(), 1u);
        EXPECT_EQ(fonts.requests[0].title, "select tool font");
        if (ok) {
            EXPECT_EQ(S().folder(SettingsFolder::Pixmaps), "/tmp/pixmaps");
            EXPECT_EQ(S().folder(SettingsFolder::Images), "/tmp/images");
            // The chooser for this row was cancelled, so even OK stores the old folder for it.
            EXPECT_EQ(S().folder(SettingsFolder::Examples), folders_before[6]);
            EXPECT_TRUE(same_font(S().tool_font, tool));
        } else {
            EXPECT_EQ(S().folders, folders_before);
            EXPECT_TRUE(same_font(S().tool_font, tool_before));
        }
    }
}

// The colours and modes set here differ from one another, so a value stored in the wrong default
// would be noticed. The object's fill colour is the one that becomes the new object's field
// colour.
TEST_F(ConfigDialogs, ElementDefaultsFromTheCurrentElements) {
    AppData& a = A();
    // The second window is made the current one below, with a size unlike window 1's 600 x 480, so
    // the test shows that the current window is used and not simply the first.
    a.window_count = 2;
    WindowRecord& w = a.windows[2];
    w.width = 320;
    w.height = 200;
    w.field_colour = 0x112233;
    w.text_colour = 0x445566;
    w.mode = 0x10000014;
    w.x = 44;  // position, zoom and layer are no defaults
    KeyRecord& k = a.keys[1];
    k.text_colour = 0x010203;
    k.alternate_mode = 0x2000001;
    k.alternate_field_colour = 0x0A0B0C;
    k.alternate_text_colour = 0x0D0E0F;
    ObjectRecord& o = a.objects[1];
    o.fill_colour = 0x777777;
    o.text_colour = 0x888888;
    o.mode = 0x4003;

    // One run of the dialog: the boxes to tick, the current elements, and which defaults must be
    // stored as a result.
    struct Case {
        const char* what;
        bool key, window, object;
        int current_key, current_window, current_object;
        bool key_stored, window_stored, object_stored;
    };
    // A default is stored only if its box is ticked and its current element exists. The last two
    // rows tick every box but have no usable element: 0 stands for none, and 2, 3 and 2 are each
    // one past the counts of 1, 2 and 1.
    const Case cases[] = {
        {"no box", false, false, false, 1, 2, 1, false, false, false},
        {"window", false, true, false, 1, 2, 1, false, true, false},
        {"all three", true, true, true, 1, 2, 1, true, true, true},
        {"none current", true, true, true, 0, 0, 0, false, false, false},
        {"beyond the counts", true, true, true, 2, 3, 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the case before has stored, so that each case starts from the same defaults.
        copy_settings(*kept, S());
        // Copies, not references: they must hold the values from before the dialog for the byte
        // comparisons of the cases that store nothing.
        const NewKeyLayout key_before = S().new_key;
        const NewWindowLayout window_before = S().new_window;
        const NewObjectLayout object_before = S().new_object;
        a.current_key = c.current_key;
        a.current_window = c.current_window;
        a.current_object = c.current_object;
        run_config([&](DialogDriver& d, zovConfigEntryDialog&) {
            dialogs.expect<zovConfigElementsDialog>([&](DialogDriver& e) {
                auto& elements = static_cast<zovConfigElementsDialog&>(e.dialog());
                EXPECT_EQ(elements.GetTitle(), "set default elements layout");
                EXPECT_FALSE(elements.key_box()->IsChecked());
                e.set_check(elements.key_box(), c.key);
                e.set_check(elements.window_box(), c.window);
                e.set_check(elements.object_box(), c.object);
                e.ok();
            });
            d.click(ConfigId::kDefaultElements);
            // The outer dialog is cancelled in every case, so the stored defaults below also show
            // that its Cancel does not take back what this sub-dialog's OK has set.
            d.cancel();
        });
        const NewKeyLayout& nk = S().new_key;
        if (c.key_stored) {
            EXPECT_EQ(nk.width, 100);
            EXPECT_EQ(nk.height, 40);
            EXPECT_EQ(nk.mode, KeyModeBits::kFillPick);
            EXPECT_EQ(nk.field_colour, kRed);
            EXPECT_EQ(nk.text_colour, 0x010203u);
            EXPECT_EQ(nk.alternate_mode, 0x2000001u);
            EXPECT_EQ(nk.alternate_field_colour, 0x0A0B0Cu);
            EXPECT_EQ(nk.alternate_text_colour, 0x0D0E0Fu);
        } else {
            // The whole structure is compared, so a default that was stored only in part would be
            // caught too.
            EXPECT_EQ(std::memcmp(&nk, &key_before, sizeof nk), 0);
        }
        const NewWindowLayout& nw = S().new_window;
        if (c.window_stored) {
            EXPECT_EQ(nw.width, 320);
            EXPECT_EQ(nw.height, 200);
            EXPECT_EQ(nw.field_colour, 0x112233u);
            EXPECT_EQ(nw.text_colour, 0x445566u);
            EXPECT_EQ(nw.mode, 0x10000014u);
        } else {
            EXPECT_EQ(std::memcmp(&nw, &window_before, sizeof nw), 0);
        }
        const NewObjectLayout& no = S().new_object;
        if (c.object_stored) {
            EXPECT_EQ(no.width, 30);
            EXPECT_EQ(no.height, 20);
            EXPECT_EQ(no.field_colour, 0x777777u);
            EXPECT_EQ(no.text_colour, 0x888888u);
            EXPECT_EQ(no.mode, 0x4003u);
        } else {
            EXPECT_EQ(std::memcmp(&no, &object_before, sizeof no), 0);
        }
    }
}

}  // namespace
}  // namespace zov::test
