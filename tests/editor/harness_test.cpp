// The GUI test harness: dialogs answered by class or title with the four endings, nested dialogs in
// order, a dialog nobody expects cancelled and failing its test, a script that leaves its dialog open,
// the watchdog ending a stuck dialog, file dialogs answered through the chooser seam, and the test's own
// display, which repeats no key.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>

#include <wx/button.h>

#include "dialogs/SingleValueDialogs.h"
#include "editor/harness/EditorFixture.h"
#include "editor/harness/Watchdog.h"

// Last: its macros (None, Status) would break the kit's headers.
#include <X11/Xlib.h>

namespace zov::test {
namespace {

constexpr int kOpenInner = 2000;

// A dialog whose button opens a name dialog and keeps what it returned.
class OuterDialog : public PropertyDialog {
public:
    explicit OuterDialog(wxWindow* parent) : PropertyDialog(parent, "outer") {
        add_item(new zovButton(panel(), "name", 60, 20, kOpenInner));
        finish_layout();
        Bind(wxEVT_BUTTON, &OuterDialog::on_name, this, kOpenInner);
    }
    wxString name;
    int inner_result = 0;

private:
    void on_name(wxCommandEvent&) {
        zovTextEntryDialog inner(this, "inner");
        inner.set_text(name);
        inner_result = inner.ShowModal();
        if (inner_result == wxID_OK) name = inner.get_text();
    }
};

// Failures reported while f runs, kept from the test's own result.
template <typename F>
std::vector<std::string> failures_of(F f) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        f();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

using Harness = EditorFixture;

TEST_F(Harness, EachEndingGivesItsResult) {
    struct Ending {
        const char* name;
        void (*end)(DialogDriver&);
        int result;
    } const endings[] = {
        {"OK", [](DialogDriver& d) { d.ok(); }, wxID_OK},
        {"Cancel", [](DialogDriver& d) { d.cancel(); }, wxID_CANCEL},
        {"Escape", [](DialogDriver& d) { d.escape(); }, wxID_CANCEL},
        {"close box", [](DialogDriver& d) { d.close_box(); }, wxID_CANCEL},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        zovTextEntryDialog dialog(page, "set window name");
        bool shown = false;
        dialogs.expect_title("set window name", [&](DialogDriver& d) {
            shown = d.dialog().IsShown();
            e.end(d);
        });
        EXPECT_EQ(dialog.ShowModal(), e.result);
        EXPECT_TRUE(shown);  // the script ran inside the dialog's own modal loop
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

TEST_F(Harness, NestedDialogsAreAnsweredInOrder) {
    OuterDialog outer(page);
    std::vector<std::string> order;
    dialogs.expect<OuterDialog>([&](DialogDriver& d) {
        order.push_back("outer");
        d.click(kOpenInner);  // the inner dialog opens, and is answered, inside this click
        order.push_back("outer after inner");
        EXPECT_EQ(outer.inner_result, wxID_OK);
        d.ok();
    });
    dialogs.expect<zovTextEntryDialog>([&](DialogDriver& d) {
        order.push_back("inner");
        EXPECT_EQ(d.dialog().GetParent(), &outer);
        d.type(d.find<wxTextCtrl>(), "Kessel");
        d.ok();
    });
    EXPECT_EQ(outer.ShowModal(), wxID_OK);
    EXPECT_EQ(outer.name, "Kessel");
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "outer after inner"}));
}

TEST_F(Harness, ADialogNobodyExpectsFailsTheTestWithoutBeingShown) {
    zovValueEntryDialog dialog(page, "set action value 1");
    int result = 0;
    const auto messages = failures_of([&] { result = dialog.ShowModal(); });
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("unexpected dialog"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("set action value 1"), std::string::npos) << messages[0];
}

TEST_F(Harness, AnotherDialogThanTheExpectedOneFailsAndTheExpectationStays) {
    zovValueEntryDialog dialog(page, "set rotation x");
    dialogs.expect<zovFifoEntryDialog>([](DialogDriver& d) { d.ok(); });
    int result = 0;
    auto messages = failures_of([&] { result = dialog.ShowModal(); });
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("zovFifoEntryDialog"), std::string::npos) << messages[0];
    EXPECT_EQ(dialogs.pending(), 1u);
    messages = failures_of([&] { dialogs.check_all_answered(); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("never opened"), std::string::npos) << messages[0];
}

TEST_F(Harness, AScriptThatLeavesItsDialogOpenFailsAndTheDialogIsCancelled) {
    zovTextEntryDialog dialog(page, "set Objdow name");
    dialogs.expect<zovTextEntryDialog>([](DialogDriver& d) { d.type(d.find<wxTextCtrl>(), "forgot OK"); });
    int result = 0;
    const auto messages = failures_of([&] { result = dialog.ShowModal(); });
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("left"), std::string::npos) << messages[0];
}

TEST_F(Harness, TheWatchdogEndsADialogNobodyAnswers) {
    // With the answerer off, the dialog would wait for a user for ever.
    zovTextEntryDialog dialog(page, "stuck");
    dialogs.Unregister();
    watchdog().arm("Harness.TheWatchdogEndsADialogNobodyAnswers", std::chrono::milliseconds(300));
    const int fired = watchdog().fired();
    int result = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto messages = failures_of([&] { result = dialog.ShowModal(); });
    dialogs.Register();
    watchdog().arm("Harness.TheWatchdogEndsADialogNobodyAnswers", std::chrono::seconds(60));
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(watchdog().fired(), fired + 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("watchdog"), std::string::npos) << messages[0];
}

TEST_F(Harness, QuestionsAreAnsweredInOrderAndAnUnexpectedOneIsCancelled) {
    prompts.expect_box("nicht gefunden", wxOK);
    prompts.expect_password("Passwort", wxString("geheim"));
    UserPrompt& boxes = prompts;
    EXPECT_TRUE(boxes.ask("nicht gefunden\nabbrechen oder weitermachen ?", "Fehler", QuestionButtons::OkCancel));
    EXPECT_EQ(boxes.ask_password("Passwort eingeben", "Datei"), wxString("geheim"));
    bool answer = true;
    const auto messages = failures_of([&] { answer = boxes.ask("weiter ?", "Frage", QuestionButtons::YesNo); });
    EXPECT_FALSE(answer);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("unexpected question"), std::string::npos) << messages[0];
    EXPECT_EQ(prompts.asked.size(), 3u);
}

TEST_F(Harness, FileDialogsAreAnsweredInOrderAndAnUnexpectedOneIsCancelled) {
    files.expect_open("Read Zov file", ChosenFile{"/data/a.ndat", 0});
    files.expect_save("Store", ChosenFile{"/data/b", 1});
    files.expect_open("Read", std::nullopt);  // Cancel
    FileChooser& chooser = files;
    FileRequest read;
    read.message = "Read Zov file";
    read.folder = "/data";
    read.file = "/data/old.ndat";
    FileRequest store;
    store.message = "Store Zov file";

    const std::optional<ChosenFile> a = chooser.choose_open(read);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->path, "/data/a.ndat");
    const std::optional<ChosenFile> b = chooser.choose_save(store);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->path, "/data/b");
    EXPECT_EQ(b->filter_index, 1);
    EXPECT_FALSE(chooser.choose_open(read));
    EXPECT_EQ(files.pending(), 0u);

    // What the dialogs were opened with stays for the test.
    ASSERT_EQ(files.asked.size(), 3u);
    EXPECT_EQ(files.asked[0].kind, ScriptedChooser::Kind::Open);
    EXPECT_EQ(files.asked[0].request.folder, "/data");
    EXPECT_EQ(files.asked[0].request.file, "/data/old.ndat");
    EXPECT_EQ(files.asked[1].kind, ScriptedChooser::Kind::Save);

    // A save dialog where an open one is expected: Cancel and a failure; the expectation stays.
    files.expect_open("Read", ChosenFile{"/data/c.ndat", 0});
    std::optional<ChosenFile> c;
    auto messages = failures_of([&] { c = chooser.choose_save(store); });
    EXPECT_FALSE(c);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("unexpected file save dialog"), std::string::npos) << messages[0];
    EXPECT_EQ(files.pending(), 1u);
    messages = failures_of([&] { files.check_all_answered(); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("never opened"), std::string::npos) << messages[0];

    // None expected at all.
    messages = failures_of([&] { c = chooser.choose_open(read); });
    EXPECT_FALSE(c);
    EXPECT_EQ(messages.size(), 1u);
}

// Keys typed as real input by a test that is held up between a press and its release (a loaded
// machine) must not come out twice: the server repeats no key.
TEST(PrivateDisplayKeys, TheTestsDisplayRepeatsNoKey) {
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    XKeyboardState state{};
    XGetKeyboardControl(x, &state);
    XCloseDisplay(x);
    EXPECT_EQ(state.global_auto_repeat, AutoRepeatModeOff);
}

}  // namespace
}  // namespace zov::test
