// The position, size, number, mode, window and object zoom and the window and object picture dialogs
// driven through the harness: what each press or click previews, what the field and the buttons show,
// what OK returns, and the labels, ids and greying a user sees.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/utils.h>

#include "dialogs/ModeEntryDialogs.h"
#include "dialogs/NumberEntryDialogs.h"
#include "dialogs/ObjZoomDialog.h"
#include "dialogs/PictureFileDialog.h"
#include "dialogs/WinZoomDialog.h"
#include "document/EditorSettings.h"
#include "editor/harness/EditorFixture.h"

namespace zov::test {
namespace {

// Keeps value and text previews in two lists, in order of arrival. The tests compare whole lists
// or their sizes, so one preview too many or too few fails even when the final value is right.
struct PreviewRecorder : EditPreview {
    std::vector<std::int32_t> values;
    std::vector<std::pair<wxString, std::uint32_t>> texts;
    void preview_value(std::int32_t value) override { values.push_back(value); }
    void preview_text(const wxString& text, std::uint32_t mode) override { texts.emplace_back(text, mode); }
};

// gtest builds a new fixture object for every test, so the lists start out empty each time.
struct EntryDialogs : EditorFixture {
    PreviewRecorder recorder;
    void SetUp() override {
        EditorFixture::SetUp();
        // The recorder has to be in place before a test calls set_values, set_zoom or
        // set_text_mode, because those calls preview the starting value themselves.
        install_edit_preview(&recorder);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp. The installed pointer refers to a member, so it
        // must be withdrawn before the fixture is destroyed.
        install_edit_preview(nullptr);
        EditorFixture::TearDown();
    }
};

TEST_F(EntryDialogs, PositionStepsSnapShowAndPreviewAtEveryPress) {
    A().raster_size = 10;
    A().snap_mask = SnapMask::kX;
    A().edit_axis = EditAxis::X;
    zovPositioEntryDialog dialog(page, "set window X start", 0, &A());
    // The previous item starts at 100 and is 50 long, the next starts at 300 and the edited one is
    // 30 long. So "previous right" gives 100 + 50 = 150 and "next left" gives 300 - 30 = 270.
    dialog.set_values(20, 100, 300, 30, 50, 40, 10, 1, 3);
    EXPECT_EQ(dialog.field()->GetValue(), "20");
    EXPECT_EQ(recorder.values, (std::vector<std::int32_t>{20}));
    // The script has to be registered before ShowModal, which blocks until the d.ok() inside the
    // script closes the dialog.
    dialogs.expect<zovPositioEntryDialog>([&](DialogDriver& d) {
        d.click(d.button("+1"));
        // 20 + 1 = 21 snaps back to the raster line at 20, so the field does not move.
        EXPECT_EQ(d.find<wxTextCtrl>()->GetValue(), "20");
        d.click(d.button("+raster"));
        EXPECT_EQ(d.find<wxTextCtrl>()->GetValue(), "30");
        // Typed text is taken up at the next press: 24 + 1 = 25, which snaps to 30, so half a
        // raster rounds up.
        d.type(dialog.field(), "24");
        d.click(d.button("+1"));
        EXPECT_EQ(dialog.field()->GetValue(), "30");
        d.click(d.button("previous right"));
        EXPECT_EQ(dialog.field()->GetValue(), "150");
        d.click(d.button("next left"));
        EXPECT_EQ(dialog.field()->GetValue(), "270");
        d.type(dialog.field(), "24");  // typing alone previews nothing
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // One entry comes from set_values and one from each of the five presses. The second 20 shows
    // that a press previews even when the value stays the same.
    EXPECT_EQ(recorder.values, (std::vector<std::int32_t>{20, 20, 30, 30, 150, 270}));
    EXPECT_EQ(dialog.get_value(), 24);  // as typed, not snapped
}

TEST_F(EntryDialogs, PositionButtonsEnableAndTheYLabels) {
    zovPositioEntryDialog x(page, "set window X start", 0, &A());
    // The last two arguments decide which neighbours exist: 0, 2 offers a next one but no previous
    // one. Both minus buttons are grey as well, since a step down from 0 would be negative.
    x.set_values(0, 0, 0, 10, 0, 0, 10, 0, 2);
    EXPECT_FALSE(x.button(PositionButton::Minus1)->IsEnabled());
    EXPECT_FALSE(x.button(PositionButton::MinusRaster)->IsEnabled());
    EXPECT_FALSE(x.button(PositionButton::EqualPrevious)->IsEnabled());
    EXPECT_FALSE(x.button(PositionButton::PreviousBefore)->IsEnabled());
    EXPECT_TRUE(x.button(PositionButton::NextAfter)->IsEnabled());
    EXPECT_EQ(x.button(PositionButton::PreviousBefore)->GetLabel(), "previous left");
    EXPECT_EQ(x.button(PositionButton::PreviousBefore)->GetId(), 2006);
    // Here 2, 2 turns this round: there is a previous one but no next. At 7 with a raster of 10,
    // "-1" gives 6 and is offered, while "-raster" would give -3 and is greyed.
    x.set_values(7, 0, 0, 10, 0, 0, 10, 2, 2);
    EXPECT_TRUE(x.button(PositionButton::Minus1)->IsEnabled());
    EXPECT_FALSE(x.button(PositionButton::MinusRaster)->IsEnabled());
    EXPECT_FALSE(x.button(PositionButton::EqualNext)->IsEnabled());
    EXPECT_FALSE(x.button(PositionButton::NextBefore)->IsEnabled());
    EXPECT_TRUE(x.button(PositionButton::EqualPrevious)->IsEnabled());

    // The third constructor argument picks the wording: 0 gave "previous left", 1 gives "previous
    // above", and both sit on id 2006. The two arrays below run in parallel and in id order.
    zovPositioEntryDialog y(page, "set window Y start", 1, &A());
    const char* labels[] = {"previous above", "previous below", "next above", "next below"};
    const PositionButton buttons[] = {PositionButton::PreviousBefore, PositionButton::PreviousAfter,
                                      PositionButton::NextBefore, PositionButton::NextAfter};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(y.button(buttons[i])->GetLabel(), labels[i]);
        EXPECT_EQ(y.button(buttons[i])->GetId(), 2006 + i);
    }
}

TEST_F(EntryDialogs, SizeSnapsByTheWidthAxisAndOkReturnsTheTypedValue) {
    A().raster_size = 10;
    A().snap_mask = SnapMask::kWidth;
    A().edit_axis = EditAxis::Width;
    zovSizeEntryDialog dialog(page, "set window width", &A());
    // 23 snaps to 20 as soon as it is set, because the snap mask and the edited axis both name the
    // width. The closing 1, 1 leaves no next window, so "equal next" is greyed.
    dialog.set_values(23, 40, 60, 10, 1, 1);
    EXPECT_EQ(dialog.field()->GetValue(), "20");
    EXPECT_FALSE(dialog.button(SizeButton::EqualNext)->IsEnabled());
    dialogs.expect<zovSizeEntryDialog>([&](DialogDriver& d) {
        d.click(d.button("equal previous"));
        // Starts from the 40 just copied from the previous window: 40 - 10 = 30.
        d.click(d.button("-raster"));
        EXPECT_EQ(dialog.field()->GetValue(), "30");
        d.type(dialog.field(), "abc");
        d.click(d.button("+1"));  // no number: the value stays 30, +1 snaps back to 30
        EXPECT_EQ(dialog.field()->GetValue(), "30");
        // The field holds unreadable text again, so OK has to fall back on the last good value,
        // 30.
        d.type(dialog.field(), "abc");
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // set_values, "equal previous", "-raster" and "+1" make the four entries; typing and OK add
    // none.
    EXPECT_EQ(recorder.values, (std::vector<std::int32_t>{20, 40, 30, 30}));
    EXPECT_EQ(dialog.get_value(), 30);
    EXPECT_EQ(dialog.button(SizeButton::Plus1)->GetId(), 2010);
}

TEST_F(EntryDialogs, GroupNumberButtonsAndOk) {
    zovgroupEntryDialog dialog(page, "set window layer");
    dialog.set_values(3, 5, 7, 2, 4);
    EXPECT_EQ(dialog.field()->GetValue(), "3");
    for (GroupButton b : {GroupButton::Minus1, GroupButton::Plus1, GroupButton::EqualPrevious, GroupButton::EqualNext})
        EXPECT_TRUE(dialog.button(b)->IsEnabled());
    dialogs.expect<zovgroupEntryDialog>([&](DialogDriver& d) {
        // Ids 2004 and 2005 are the two copy buttons: they take over the neighbours' numbers 5 and
        // 7 given to set_values.
        d.click(2004);
        EXPECT_EQ(dialog.field()->GetValue(), "5");
        d.click(2005);
        EXPECT_EQ(dialog.field()->GetValue(), "7");
        // Negative numbers are accepted: -5 - 1 = -6, and "-1" stays enabled. Only the dialog set
        // to 0 further down shows it greyed.
        d.type(dialog.field(), "-5");
        d.click(d.button("-1"));
        EXPECT_EQ(dialog.field()->GetValue(), "-6");
        EXPECT_TRUE(dialog.button(GroupButton::Minus1)->IsEnabled());
        // The leading digits count and the rest is dropped, so OK gives 12. No button is pressed
        // after this typing, hence no 12 among the previews.
        d.type(dialog.field(), "12abc");
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(recorder.values, (std::vector<std::int32_t>{3, 5, 7, -6}));
    EXPECT_EQ(dialog.get_value(), 12);

    zovgroupEntryDialog zero(page, "set window group");
    // With every argument 0 there is no neighbour to copy from, and the value 0 itself greys "-1".
    zero.set_values(0, 0, 0, 0, 0);
    EXPECT_FALSE(zero.button(GroupButton::Minus1)->IsEnabled());
    EXPECT_FALSE(zero.button(GroupButton::EqualPrevious)->IsEnabled());
    EXPECT_FALSE(zero.button(GroupButton::EqualNext)->IsEnabled());
    EXPECT_EQ(zero.button(GroupButton::Plus1)->GetLabel(), "+1");
}

TEST_F(EntryDialogs, WindowModeClicksPreviewTheRebuiltWord) {
    zovWinModeEntryDialog dialog(page, "set window mode");
    dialog.set_mode(0x1000 | 0x400000);
    EXPECT_TRUE(recorder.values.empty());  // set_mode previews nothing
    EXPECT_TRUE(dialog.box("button like")->GetValue());
    EXPECT_EQ(dialog.box("fill window")->GetId(), 2016);
    EXPECT_EQ(dialog.spin()->GetId(), 2017);
    EXPECT_EQ(dialog.spin()->GetMax(), 15);
    EXPECT_EQ(dialog.spin()->GetParent()->GetLabel(), "mode");
    dialogs.expect<zovWinModeEntryDialog>([&](DialogDriver& d) {
        // The two button-like boxes exclude each other: 0x1000 goes out, 0x2000 comes in and
        // 0x400000 stays, which gives 0x402000.
        d.set_check(dialog.box("invert button like"), true);
        EXPECT_FALSE(dialog.box("button like")->GetValue());
        // Checking adds 0x100 and 0x20 and drops 0x400000, giving 0x2120. Unchecking takes the two
        // added bits away but does not bring 0x400000 back, so 0x2000 is left.
        d.set_check(dialog.box("activate terminal"), true);
        d.set_check(dialog.box("activate terminal"), false);
        // The spin value fills the top four bits of the word: 15 << 28 is 0xF0000000, which is why
        // its maximum is 15.
        d.set_spin(dialog.spin(), 15);
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // 0xF0002000 does not fit a signed 32-bit integer and the braced list forbids narrowing, so
    // the last value needs the explicit cast.
    EXPECT_EQ(recorder.values,
              (std::vector<std::int32_t>{0x402000, 0x2120, 0x2000, static_cast<std::int32_t>(0xF0002000u)}));
    EXPECT_EQ(dialog.get_mode(), 0xF0002000u);
}

TEST_F(EntryDialogs, ObjectModeGreysByKindAndKeyModeKeepsTheTextKind) {
    zovObjModeEntryDialog scope(page, "set Object mode");
    // With 9 as the second argument only "refresh mode" may be edited. The loop checks every box,
    // so one that is wrongly enabled fails as surely as one wrongly greyed.
    scope.set_mode(0x20, 9);
    for (int i = 0; i < scope.model().box_count(); ++i)
        EXPECT_EQ(scope.box(i)->IsEnabled(), scope.model().desc().boxes[static_cast<std::size_t>(i)].label == "refresh mode");
    EXPECT_FALSE(scope.spin()->IsEnabled());
    EXPECT_EQ(scope.box("refresh mode")->GetId(), 2069);

    zovKeyModeEntryDialog key(page, "set keypick mode");
    // None of the boxes clicked below owns 0x120000 or 0x8000, so the dialog has to hand these
    // bits back untouched.
    key.set_mode(0x120000 | 0x8000);
    dialogs.expect<zovKeyModeEntryDialog>([&](DialogDriver& d) {
        d.set_check(key.box("fill pick"), true);
        d.set_check(key.box("button click"), true);
        // "button switch" pushes out "button click", so the result gains just two bits, 0x2 and
        // 0x2000000, for the two boxes left checked.
        d.set_check(key.box("button switch"), true);
        EXPECT_FALSE(key.box("button click")->GetValue());
        d.ok();
    });
    EXPECT_EQ(key.ShowModal(), wxID_OK);
    EXPECT_EQ(key.get_mode(), 0x120000u | 0x8000u | 0x2u | 0x2000000u);
}

TEST_F(EntryDialogs, WindowZoomButtonsAndThumb) {
    zovWinZoomDialog dialog(page, "set window text zoom");
    // 150 lies above the slider's range of 0 to 100, yet the field and the previews keep it uncut.
    dialog.set_zoom(150);
    EXPECT_EQ(dialog.field()->GetValue(), "150");
    EXPECT_EQ(dialog.slider()->GetMin(), 0);
    EXPECT_EQ(dialog.slider()->GetMax(), 100);
    dialogs.expect<zovWinZoomDialog>([&](DialogDriver& d) {
        // Above 100 the bigger button leaves 150 as it is but still previews it. The smaller
        // button counts down from the kept value, not from the slider's end, so it gives 149.
        d.click(zovWinZoomDialog::kBiggerId);
        d.click(zovWinZoomDialog::kSmallerId);
        EXPECT_EQ(dialog.field()->GetValue(), "149");
        // SetValue moves a slider without sending an event, so the drag is played by hand: the
        // position is set first, then a thumb event carrying the same 3 goes to the slider's
        // handler.
        wxScrollEvent thumb(wxEVT_SCROLL_THUMBTRACK, zovWinZoomDialog::kSliderId, 3);
        thumb.SetEventObject(dialog.slider());
        dialog.slider()->SetValue(3);
        dialog.slider()->GetEventHandler()->ProcessEvent(thumb);
        // The first press takes 3 to 2. The second stays at 2 but previews again, so this button
        // stops at 2 although the slider goes down to 0.
        d.click(d.button("smaler"));
        d.click(d.button("smaler"));
        EXPECT_EQ(dialog.slider()->GetValue(), 2);
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(recorder.values, (std::vector<std::int32_t>{150, 150, 149, 3, 2, 2}));
    EXPECT_EQ(dialog.get_zoom(), 2);
}

TEST_F(EntryDialogs, WindowBackgroundKindsFileAndPaths) {
    settings().folder(SettingsFolder::Images) = "/pictures/images";
    zovWinTextDialog dialog(page, "set window text mode");
    dialog.set_chooser(&files);
    // 0x400000 is the image kind and 0x4 a bit outside the kinds, which has to survive every click
    // up to the final mode.
    dialog.set_text_mode("old.png", 0x4 | 0x400000);
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(recorder.texts[0].second, 0x400004u);
    EXPECT_TRUE(dialog.box("background image")->GetValue());
    EXPECT_EQ(dialog.box("no background")->GetId(), 2063);
    EXPECT_TRUE(dialog.select_button()->IsShown());
    EXPECT_EQ(dialog.FindWindow(2068), dialog.select_button());

    dialogs.expect<zovWinTextDialog>([&](DialogDriver& d) {
        // A cancelled file dialog changes nothing.
        files.expect_open("Get Image file", std::nullopt);
        d.click(dialog.select_button());
        // A failed ASSERT returns from this lambda only, not from the test, so the rest of the
        // script with its d.ok() would be skipped.
        ASSERT_EQ(files.asked.size(), 1u);
        const FileRequest& asked = files.asked[0].request;
        EXPECT_EQ(asked.message, "Get Image file");
        EXPECT_EQ(asked.folder, "/pictures/images");
        EXPECT_EQ(asked.file, "old.png");
        EXPECT_EQ(asked.parent, &dialog);
        EXPECT_EQ(asked.filter,
                  "Image files (*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp)|*.xbm;*.xpm;*.png;*.jpg;*.gif;*.bmp|All files(*.*) |*.*");
        EXPECT_EQ(recorder.texts.size(), 1u);
        // A chosen file fills the field and previews.
        const wxString cwd = wxGetCwd();
        // The chosen path lies below the working directory so that "set relative" has a prefix to
        // cut off.
        files.expect_open("Get Image file", ChosenFile{cwd + "/img/new.png", 0});
        d.click(dialog.select_button());
        EXPECT_EQ(dialog.field()->GetValue(), cwd + "/img/new.png");
        ASSERT_EQ(recorder.texts.size(), 2u);
        EXPECT_EQ(recorder.texts[1].first, cwd + "/img/new.png");
        // "set relative" shortens the field without a preview.
        d.click(dialog.relative_button());
        EXPECT_EQ(dialog.field()->GetValue(), "img/new.png");
        EXPECT_EQ(recorder.texts.size(), 2u);
        // "no background" hides the buttons and previews the cleared kind.
        d.set_check(dialog.box("no background"), true);
        EXPECT_FALSE(dialog.select_button()->IsShown());
        EXPECT_FALSE(dialog.relative_button()->IsShown());
        // 0x400004 loses the image bit 0x400000, and only 0x4 remains.
        EXPECT_EQ(recorder.texts.back().second, 0x4u);
        // Choosing a picture kind unchecks "no background" and brings the buttons back. Its bit
        // 0x2000000 joins 0x4 in the final 0x2000004.
        d.set_check(dialog.box("background bitmap"), true);
        EXPECT_TRUE(dialog.select_button()->IsShown());
        EXPECT_FALSE(dialog.box("no background")->GetValue());
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.get_text(), "img/new.png");
    EXPECT_EQ(dialog.get_mode(), 0x2000004u);
    // The search is limited to this dialog. The cast gives null if the window is missing or is no
    // static box, and the ASSERT stops the test before the label is read.
    auto* group = dynamic_cast<wxStaticBox*>(dialog.FindWindowByName("groupBox", &dialog));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetLabel(), "text mode");
}

TEST_F(EntryDialogs, ObjectZoomIsTheWindowsZoomUnderItsOwnName) {
    zovObjZoomDialog dialog(page, "object zoom");
    // 101 is one past the slider's end, so the slider stands at 100 while the dialog itself keeps
    // 101, as the first preview shows.
    dialog.set_zoom(101);
    EXPECT_EQ(dialog.slider()->GetValue(), 100);
    EXPECT_EQ(dialog.slider()->GetMin(), 0);
    EXPECT_EQ(dialog.FindWindow(zovWinZoomDialog::kSliderId), dialog.slider());
    dialogs.expect<zovObjZoomDialog>([&](DialogDriver& d) {
        d.click(d.button("bigger"));  // above the range: stays
        d.click(zovWinZoomDialog::kSmallerId);
        // Dragging can reach 0, lower than the 2 at which the smaller button stopped in the window
        // zoom test.
        wxScrollEvent thumb(wxEVT_SCROLL_THUMBTRACK, zovWinZoomDialog::kSliderId, 0);
        thumb.SetEventObject(dialog.slider());
        dialog.slider()->SetValue(0);
        dialog.slider()->GetEventHandler()->ProcessEvent(thumb);
        EXPECT_EQ(dialog.field()->GetValue(), "0");
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(recorder.values, (std::vector<std::int32_t>{101, 101, 100, 0}));
    EXPECT_EQ(dialog.get_zoom(), 0);
}

TEST_F(EntryDialogs, ObjectPictureZeigerFileAndKinds) {
    // The two folders differ so that each file request shows which of them was used.
    settings().folder(SettingsFolder::Images) = "/pictures/images";
    settings().folder(SettingsFolder::Bitmaps) = "/pictures/bitmaps";
    zovObjTextDialog dialog(page, "set Objdow text mode");
    dialog.set_chooser(&files);
    // Bitmap with "zeiger image", and bits outside the mask that must come back.
    dialog.set_text_mode("needle.xbm", 0x10 | 0x10000 | 0x20000001);
    const int ids[] = {2071, 2072, 2073, 2074, 2075};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dialog.box(i)->GetId(), ids[i]);
    EXPECT_EQ(dialog.box(4)->GetLabel(), "zeiger image");
    EXPECT_EQ(dialog.FindWindow(2076), dialog.select_button());
    EXPECT_TRUE(dialog.box("background bitmap")->GetValue());
    EXPECT_TRUE(dialog.box("zeiger image")->GetValue());
    ASSERT_EQ(recorder.texts.size(), 1u);

    dialogs.expect<zovObjTextDialog>([&](DialogDriver& d) {
        // With "zeiger image" checked the button asks for a zeiger file in the images folder, even
        // though the kind is bitmap.
        files.expect_open("Get zeiger file", ChosenFile{"/pictures/images/needle2.xpm", 0});
        d.click(dialog.select_button());
        ASSERT_EQ(files.asked.size(), 1u);
        EXPECT_EQ(files.asked[0].request.folder, "/pictures/images");
        EXPECT_EQ(files.asked[0].request.file, "needle.xbm");
        EXPECT_EQ(dialog.field()->GetValue(), "/pictures/images/needle2.xpm");
        ASSERT_EQ(recorder.texts.size(), 2u);
        EXPECT_EQ(recorder.texts[1], std::make_pair(wxString("/pictures/images/needle2.xpm"), 0x20010011u));
        // "zeiger image" off: the bitmap prepares its own file again.
        d.set_check(dialog.box("zeiger image"), false);
        EXPECT_EQ(recorder.texts.back().second, 0x20000011u);
        // The same button now asks for a bitmap in the bitmaps folder. A cancelled request is
        // recorded too, which is why it is found at index 1.
        files.expect_open("Get Bitmap file", std::nullopt);
        d.click(dialog.select_button());
        EXPECT_EQ(files.asked[1].request.folder, "/pictures/bitmaps");
        // "no background" hides the buttons even with "zeiger image" checked.
        d.set_check(dialog.box("zeiger image"), true);
        d.set_check(dialog.box("no background"), true);
        EXPECT_FALSE(dialog.select_button()->IsShown());
        EXPECT_TRUE(dialog.box("zeiger image")->GetValue());
        d.ok();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.get_text(), "/pictures/images/needle2.xpm");
    // "no background" takes only the bitmap bit 0x10 out of 0x20010011. The "zeiger image" bit
    // 0x10000 stays, matching the box that is still checked.
    EXPECT_EQ(dialog.get_mode(), 0x20010001u);
}

}  // namespace
}  // namespace zov::test
