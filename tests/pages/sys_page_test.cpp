// The "sys" page and its two report views on the display: the page's boxes and buttons, each view
// opened by a real click at the page's rectangle, "start scan" printing what the ticked boxes ask for
// (and the text showing on the screen), and the rectangle that "close view" of an information view
// leaves for the next view while the other ways of closing leave it alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "ZovClasses/zovWidgets.h"
#include "common/TempDir.h"
#include "document/AppData.h"
#include "document/Codes.h"
#include "document/EditorSettings.h"
#include "document/ModeBits.h"
#include "document/Records.h"
#include "document/Text.h"
#include "editor/harness/EditorFixture.h"
#include "pages/SysMenue.h"
#include "runtime/XWindows.h"

namespace zov::test {
namespace {

namespace fs = std::filesystem;

// Builds a zeroed record, so every field not set here stays zero, and formats it with the same
// AppData routine as the other helpers below. The result is one line without its line end; write()
// adds that.
std::string command(std::uint32_t code, const std::string& file, const std::string& text = "") {
    CommandRecord c{};
    set_field_text(c.name, "cmd");
    c.code_word = code;
    set_field_text(c.file, file);
    set_field_text(c.text, text);
    return AppData::format_command_line(c);
}

// The mode decides how the text is read: with kImage it is a picture file that the info view
// lists, with kData "12 %d" counts as a use of variable 12 in the shared-data view.
std::string key(std::uint32_t mode, const std::string& text) {
    KeyRecord k{};
    set_field_text(k.name, "key");
    k.mode = mode;
    set_field_text(k.text, text);
    return AppData::format_key_line(k);
}

// The fifo number is what the shared-data view reports for a terminal window: 3 comes back as
// "fifo   3" under the file and as "tefifo 3" among the variables used.
std::string window(std::uint32_t mode, std::int32_t fifo) {
    WindowRecord w{};
    set_field_text(w.name, "win");
    w.mode = mode;
    w.fifo_number = fifo;
    return AppData::format_window_line(w);
}

// One index stands for a run of variables in the shared-data report: diagram(100) makes the view
// list data 100 to 119, although the object's own line shows only 100.
std::string diagram(std::int32_t data_index) {
    ObjectRecord o{};
    set_field_text(o.name, "obj");
    o.kind = 7;
    o.data_index = data_index;
    return AppData::format_object_line(o);
}

// The application the views report on: a start file calling a sub-menu by a relative name, a program
// and a key picture in the start file, a terminal window and a data key in the sub-menu.
class SysPage : public EditorFixture {
protected:
    // The order matters: the files and the current directory must be ready before a test opens a
    // view, because a view scans the application in its constructor. A failed assertion here ends
    // the set-up and gtest skips the test body.
    void SetUp() override {
        EditorFixture::SetUp();
        ASSERT_TRUE(register_documents(&docs));
        old_cwd_ = fs::current_path();
        dir_ = spawn::make_own_folder("sys_page");
        ASSERT_FALSE(dir_.empty());
        // The start file names "sub.nsub" without a folder, so the name resolves only while this
        // folder is the current directory.
        fs::current_path(dir_);
        // The reports number records per kind from 1 in file order, so moving a line changes the
        // expected texts: the second command is "Com '  2'", while the key and the object that
        // follow are each number 1.
        write("start.ndat", {command(CommandKind::SYSTEM | CommandTrigger::ON_START | 1, "sub.nsub"),
                             command(CommandKind::EXTERNAL, "prog.exe", "-x"),
                             key(KeyModeBits::kImage, "pic.xbm"), diagram(100)});
        write("sub.nsub", {window(WindowModeBits::kActivateTerminal, 3), key(KeyModeBits::kData, "12 %d")});
        // The start file is given by its full path and the sub-menu by its bare name. The reports
        // print both just as given, which is why the expected texts mix the two forms.
        A().file_path = wxString::FromUTF8((dir_ / "start.ndat").string());

        // The settings outlive a single test, so the rectangle is kept here for TearDown to put
        // back.
        saved_rect_ = editor_settings()->system_text_rect;
        editor_settings()->system_text_rect = {300, 330, 900, 300};  // x, y, width, height: clear of the page's frame
        sys = new SysMenue(page);
        // The page owns the sizer once SetSizer has taken it, and it also owns sys as its child,
        // so neither is deleted here. Layout() gives the controls their sizes at once instead of
        // at the next size event.
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(sys, 1, wxEXPAND);
        page->SetSizer(sizer);
        page->Layout();
    }
    void TearDown() override {
        // Both kinds of view derive from SysReportFrame, so the cast finds whatever a test left
        // open. Destroy() on a frame only queues the deletion, which keeps the list intact during
        // the loop; the pump that follows lets the queued frames go before the fixture is taken
        // down.
        for (wxWindow* w : wxTopLevelWindows)
            if (dynamic_cast<SysReportFrame*>(w)) w->Destroy();
        pump();
        editor_settings()->system_text_rect = saved_rect_;
        EditorFixture::TearDown();
        register_documents(nullptr);
        // Leaving the folder comes before deleting it, otherwise the process would be left in a
        // directory that no longer exists and later relative paths would fail.
        fs::current_path(old_cwd_);
        fs::remove_all(dir_);
    }

    // Writes the header line and then each record line. Binary mode keeps the "\r\n" ends exactly
    // as spelled on any platform.
    void write(const std::string& name, std::initializer_list<std::string> lines) const {
        std::ofstream out(dir_ / name, std::ios::binary);
        out << "h: zov_kit \r\n";
        for (const std::string& l : lines) out << l << "\r\n";
    }
    std::string start() const { return (dir_ / "start.ndat").string(); }

    // A real click in the middle of the button once it is on the screen.
    static void click(wxWindow* button) {
        // The assertion leaves only this function, not the calling test, so a button that never
        // shows appears as a failure here and the caller carries on.
        ASSERT_TRUE(pump_until([&] { return button->IsShownOnScreen(); }));
        pump();
        wxUIActionSimulator input;
        // The simulator takes screen coordinates, hence the conversion from the button's client
        // area. The pump after the move lets the button see the pointer arrive before the press.
        input.MouseMove(button->ClientToScreen(wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2)));
        pump();
        input.MouseClick();
    }
    // Clicks the page's button and waits for the window it opens.
    template <typename View>
    View* open(zovButton* button, View* (SysMenue::*opened)() const) {
        // The getter's value before the click is the reference: a new view is recognised by a
        // different pointer. Failures here are non-fatal because the function returns a value, so
        // callers check the result for null before using it.
        View* before = (sys->*opened)();
        click(button);
        EXPECT_TRUE(pump_until([&] { return (sys->*opened)() != before; })) << "no view opened";
        View* view = (sys->*opened)();
        if (view) {
            EXPECT_TRUE(pump_until([&] { return view->IsShownOnScreen(); }));
        }
        return view;
    }
    // Puts "-" in the report first, so that a scan printing the same text as the last one can
    // still be noticed. A report starts with its heading and so never equals the marker.
    // ChangeValue sets it without sending a text event.
    static void scan(SysReportFrame& view) {
        const wxString before = view.report()->GetValue();
        view.report()->ChangeValue("-");
        click(view.scan_button());
        EXPECT_TRUE(pump_until([&] { return view.report()->GetValue() != "-"; })) << "no report; had " << before;
    }
    // Waits until the window stands where the rectangle says.
    static bool at(wxWindow& w, const wxRect& r) {
        // Moves and resizes may be carried out later by the window manager, so the full rectangle,
        // position and size, is polled for up to ten seconds; false means it never matched.
        return pump_until([&] { return w.GetScreenRect() == r; }, std::chrono::seconds(10));
    }
    // Dark pixels of the report's text area as the screen shows it.
    static int dark_pixels(wxTextCtrl& text) {
        const wxRect r = text.GetScreenRect();
        int dark = 0;
        // A pixel counts as dark when its red, green and blue bytes add up to less than 200: grey
        // 60 gives 180 and counts, grey 70 gives 210 and does not. The pixels come from the
        // screen, so a window lying over the report would be counted too.
        for (const std::uint32_t p : xwin::screen_pixels(r.x, r.y, r.width, r.height))
            if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 200) ++dark;
        return dark;
    }

    SysMenue* sys = nullptr;
    fs::path dir_, old_cwd_;
    SettingsRect saved_rect_;
};

TEST_F(SysPage, TwoBoxesWithTwoButtonsEachAndTheSettingsRectangle) {
    ASSERT_TRUE(pump_until([&] { return sys->IsShownOnScreen(); }));
    const ViewRect r = sys->view_rect;
    EXPECT_EQ(r.width, 900);
    EXPECT_EQ(r.height, 300);
    EXPECT_EQ(r.x, 300);
    EXPECT_EQ(r.y, 330);
    // The page's rectangle and the stored one are different types; converting back must return the
    // same four numbers without swapping position and size.
    const SettingsRect back = settings_rect_of(r);
    EXPECT_EQ(back.x, 300);
    EXPECT_EQ(back.y, 330);
    EXPECT_EQ(back.width, 900);
    EXPECT_EQ(back.height, 300);

    struct Group {
        const char* box;
        zovButton* first;
        const char* first_label;
        zovButton* second;
        const char* second_label;
    };
    const Group groups[] = {
        {"application infos", sys->infos_button(), "list application infos", sys->shared_data_button(),
         "list application shared data"},
        {"application exports", sys->export_text_button(), "export all application files",
         sys->export_binary_button(), "export all application files as binary"},
    };
    wxRect previous_box;
    for (const Group& g : groups) {
        // The buttons must be real children of the static box, not just drawn inside it, so the
        // cast of the parent is checked before its label is read.
        auto* box = dynamic_cast<wxStaticBox*>(g.first->GetParent());
        ASSERT_NE(box, nullptr) << g.box;
        EXPECT_EQ(box->GetLabel(), g.box);
        EXPECT_EQ(g.second->GetParent(), box);
        EXPECT_EQ(g.first->GetLabel(), g.first_label);
        EXPECT_EQ(g.second->GetLabel(), g.second_label);
        const wxRect a = g.first->GetScreenRect(), b = g.second->GetScreenRect(), outline = box->GetScreenRect();
        EXPECT_TRUE(outline.Contains(a) && outline.Contains(b)) << g.box;
        // GetBottom() is the last row inside the rectangle, so buttons that touch still pass: top
        // 10 and height 20 give bottom 29, below a next top of 30.
        EXPECT_LT(a.GetBottom(), b.GetTop()) << g.box;  // stacked, first on top
        EXPECT_GE(a.height, 15);
        EXPECT_GE(a.width, 100);
        EXPECT_TRUE(g.first->IsShownOnScreen() && g.second->IsShownOnScreen());
        // On the first round there is no box above yet and the default rectangle is empty, so the
        // comparison starts with the second group.
        if (!previous_box.IsEmpty()) {
            EXPECT_LT(previous_box.GetBottom(), outline.GetTop());
        }
        previous_box = outline;
    }
}

TEST_F(SysPage, InfoViewOpensAtThePageRectangleAndPrintsTheTickedSections) {
    SysTxtInfoWin* view = open(sys->infos_button(), &SysMenue::info_view);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTitle(), "System Info View");
    EXPECT_EQ(view->GetName(), "frame");
    EXPECT_TRUE(at(*view, wxRect(300, 330, 900, 300))) << "at " << view->GetScreenRect().x << ","
                                                      << view->GetScreenRect().y;
    const char* labels[] = {"list application files", "list graphic files", "list function files",
                            "list application details"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(view->box(i)->GetLabel(), labels[i]);
        EXPECT_EQ(view->box(i)->GetName(), "check");
        EXPECT_FALSE(view->box(i)->IsChecked());
    }
    EXPECT_EQ(view->close_button()->GetLabel(), "close view");
    EXPECT_EQ(view->scan_button()->GetLabel(), "start scan");
    EXPECT_EQ(view->report()->GetName(), "text");
    EXPECT_FALSE(view->report()->IsEditable());
    EXPECT_EQ(view->report()->GetFont().GetFaceName(), editor_settings()->terminal_font.GetFaceName());
    // The row above the report, its controls left to right.
    EXPECT_LT(view->close_button()->GetScreenRect().GetBottom(), view->report()->GetScreenRect().GetTop());
    EXPECT_LT(view->close_button()->GetScreenRect().GetRight(), view->scan_button()->GetScreenRect().GetLeft());
    EXPECT_LT(view->scan_button()->GetScreenRect().GetRight(), view->box(0)->GetScreenRect().GetLeft());
    EXPECT_TRUE(view->report()->GetValue().empty());

    // The lists come from the constructor's scan.
    EXPECT_EQ(view->app_files(), (FileList{start(), "sub.nsub"}));
    EXPECT_EQ(view->image_files(), (FileList{"pic.xbm"}));
    EXPECT_EQ(view->function_files(), (FileList{"prog.exe"}));

    const std::string heading = "------- Info about Application    " + start() + "------\n\n";
    // Counted while the report is still empty, this is the base for the check at the end of the
    // test, where the printed text must add more than 200 dark pixels.
    const int blank = dark_pixels(*view->report());
    // With no box ticked the scan prints the heading alone.
    scan(*view);
    EXPECT_EQ(view->report()->GetValue().utf8_string(), heading);

    for (int i = 0; i < 4; ++i) view->box(i)->SetValue(true);
    scan(*view);
    // The details list only records that name a file. The diagram is therefore missing under the
    // start file, and the sub-menu's heading has nothing below it, since its window and data key
    // name none. "at start" comes from the ON_START bit of the first command.
    const std::string full =
        heading +
        "\n-------    Application files    ------\n\n       " + start() + "\n       sub.nsub\n"
        "\n-------      Image files        ------\n\n       pic.xbm\n"
        "\n-------    Function files       ------\n\n       prog.exe\n"
        "\n\n-----details    " + start() + "------\n\n"
        "Com  '  1' ' cmd                          ' '                      sub.nsub' '     at start' call submenue\n"
        "Com  '  2' ' cmd                          ' '                      prog.exe' '             ' external programm\n"
        "Key  '  1' ' key                          ' '                       pic.xbm' image\n"
        "\n\n-----details    sub.nsub------\n\n";
    EXPECT_EQ(view->report()->GetValue().utf8_string(), full);
    // The text reaches the screen.
    EXPECT_TRUE(pump_until([&] { return dark_pixels(*view->report()) > blank + 200; }))
        << blank << " dark pixels before, " << dark_pixels(*view->report()) << " after";

    // Pressed again it prints the same.
    scan(*view);
    EXPECT_EQ(view->report()->GetValue().utf8_string(), full);
}

TEST_F(SysPage, SharedDataViewPrintsReferencesAndTheVariablesInUse) {
    SysVarInfoWin* view = open(sys->shared_data_button(), &SysMenue::shared_data_view);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTitle(), "System commen data View");
    EXPECT_TRUE(at(*view, wxRect(300, 330, 900, 300)));
    const char* labels[] = {"list application files", "list apps vars ", "list all vars", "list external func"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(view->box(i)->GetLabel(), labels[i]);
        EXPECT_FALSE(view->box(i)->IsChecked());
    }

    const std::string heading = "------- Info about Application    " + start() + "------\n\n";
    const std::string section = "\n-------    Application files    ------\n\n";
    view->box(3)->SetValue(true);  // offered, prints nothing
    scan(*view);
    EXPECT_EQ(view->report()->GetValue().utf8_string(), heading);

    // Box 3 stays ticked from the scan before, so this run also shows that it adds nothing beside
    // the other three.
    for (int i = 0; i < 3; ++i) view->box(i)->SetValue(true);
    scan(*view);
    // The uses are gathered over both files: fifo 3 from the window, 12 from the data key's text
    // and 100 to 119 from the diagram.
    std::string used = "\n-------    variable used    ------\n\ntefifo 3\ndata   12\n";
    for (int v = 100; v < 120; ++v) used += "data   " + std::to_string(v) + "\n";
    // The same section line heads all three parts: the files, the references file by file and the
    // variables used. The command calling the sub-menu and the picture key are left out, yet the
    // program keeps its number 2.
    const std::string full = heading + section + "       " + start() + "\n       sub.nsub\n" + section +
                             "       \n\n--------- file  " + start() + "  ----------\n\n"
                             "       Com  '  2' external  prog.exe -x\n"
                             "       Obj  '  1' 100\n"
                             "       \n\n--------- file  sub.nsub  ----------\n\n"
                             "       Win  '  1' fifo   3\n"
                             "       Key  '  1' 12 %d\n" +
                             section + used;
    EXPECT_EQ(view->report()->GetValue().utf8_string(), full);
}

TEST_F(SysPage, CloseViewOfAnInfoViewLeavesItsRectangleForTheNextView) {
    SysTxtInfoWin* first = open(sys->infos_button(), &SysMenue::info_view);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(at(*first, wxRect(300, 330, 900, 300)));
    // Moved and resized as a user would, then closed with its button.
    const wxRect moved(360, 360, 860, 260);
    first->SetSize(moved);
    ASSERT_TRUE(at(*first, moved));
    // The weak reference turns null when the frame is destroyed, so the wait can test it without
    // touching a deleted window.
    wxWeakRef<wxFrame> gone(first);
    click(first->close_button());
    ASSERT_TRUE(pump_until([&] { return !gone; })) << "close view left the view open";
    EXPECT_EQ(sys->view_rect.x, 360);
    EXPECT_EQ(sys->view_rect.y, 360);
    EXPECT_EQ(sys->view_rect.width, 860);
    EXPECT_EQ(sys->view_rect.height, 260);

    // Every window the page opens now opens there.
    SysVarInfoWin* shared = open(sys->shared_data_button(), &SysMenue::shared_data_view);
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(at(*shared, moved));
    // The shared-data view's close view keeps nothing.
    shared->SetSize(wxRect(380, 400, 820, 200));
    ASSERT_TRUE(at(*shared, wxRect(380, 400, 820, 200)));
    wxWeakRef<wxFrame> shared_gone(shared);
    click(shared->close_button());
    ASSERT_TRUE(pump_until([&] { return !shared_gone; }));
    // Still the first view's numbers, not the 380 and 820 the shared-data view had when it closed.
    EXPECT_EQ(sys->view_rect.x, 360);
    EXPECT_EQ(sys->view_rect.width, 860);

    // Two info views: the one closed by its title bar keeps nothing.
    SysTxtInfoWin* second = open(sys->infos_button(), &SysMenue::info_view);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(at(*second, moved));
    second->SetSize(wxRect(340, 420, 880, 200));
    ASSERT_TRUE(at(*second, wxRect(340, 420, 880, 200)));
    wxWeakRef<wxFrame> second_gone(second);
    // Close() sends the close event that the title bar would, without going through the "close
    // view" button.
    second->Close();
    ASSERT_TRUE(pump_until([&] { return !second_gone; }));
    EXPECT_EQ(sys->view_rect.x, 360);
    EXPECT_EQ(sys->view_rect.y, 360);
}

TEST_F(SysPage, AViewOfANeverStoredDocumentReportsAnEmptyPath) {
    // Cleared before the view is opened, because the constructor's scan takes the path from here.
    A().file_path.clear();
    SysTxtInfoWin* view = open(sys->infos_button(), &SysMenue::info_view);
    ASSERT_NE(view, nullptr);
    // The list holds one empty name rather than nothing, so the report below still prints an
    // indented blank entry and a details heading without a name.
    EXPECT_EQ(view->app_files(), (FileList{""}));
    EXPECT_TRUE(view->image_files().empty());
    EXPECT_TRUE(view->function_files().empty());
    for (int i = 0; i < 4; ++i) view->box(i)->SetValue(true);
    scan(*view);
    EXPECT_EQ(view->report()->GetValue().utf8_string(),
              "------- Info about Application    ------\n\n"
              "\n-------    Application files    ------\n\n       \n"
              "\n-------      Image files        ------\n\n"
              "\n-------    Function files       ------\n\n"
              "\n\n-----details    ------\n\n");
}

}  // namespace
}  // namespace zov::test
