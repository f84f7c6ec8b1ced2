// main for the editor's GUI tests: a temporary HOME, the toolkit on a display of the test's own, the
// editor's settings with fonts, the image handlers, toolkit assertions as test failures, the modal
// answerer on the toolkit's modal-dialog hook and a watchdog armed for every test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/init.h>

#include "ZovClasses/zov_xbm_image.h"
#include "common/PrivateDisplay.h"
#include "common/TempDir.h"
#include "document/EditorSettings.h"
#include "editor/harness/ModalAnswerer.h"
#include "editor/harness/Watchdog.h"

namespace {

class WatchdogListener final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        zov::test::watchdog().arm(std::string(info.test_suite_name()) + "." + info.name(), std::chrono::seconds(60));
    }
    void OnTestEnd(const ::testing::TestInfo&) override { zov::test::watchdog().disarm(); }
};

// Configuration and desktop files of the tests stay in a folder of their own.
std::filesystem::path make_home() {
    const std::filesystem::path home = spawn::make_own_folder("gui_home");
    if (home.empty()) return {};
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    return home;
}

std::unique_ptr<zov::EditorSettings> make_test_settings(const std::filesystem::path& home) {
    auto settings = std::make_unique<zov::EditorSettings>(wxString(home.string()));
    settings->application_font = wxFont(wxFontInfo(10).FaceName("DejaVu Sans"));
    settings->alternate_font = wxFont(wxFontInfo(10).FaceName("DejaVu Serif"));
    settings->terminal_font = wxFont(wxFontInfo(10).FaceName("DejaVu Sans Mono"));
    settings->tool_font = wxFont(wxFontInfo(9).FaceName("DejaVu Sans"));
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::filesystem::path home = make_home();
    if (home.empty()) {
        std::fputs("no temporary HOME could be made\n", stderr);
        return 1;
    }
    // A display of the test's own: real mouse and key input of another test program can never reach
    // these windows, and the end of another suite's X server cannot fail them.
    std::error_code ignored;
    PrivateDisplay display;
    if (!display.start()) {
        std::fputs("cannot start Xvfb for the editor's GUI tests\n", stderr);
        std::filesystem::remove_all(home, ignored);
        return 1;
    }
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "the toolkit could not start on the private display %s\n", display.name().c_str());
        std::filesystem::remove_all(home, ignored);
        return 1;
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
        ADD_FAILURE() << "toolkit assertion " << cond.utf8_string() << " " << msg.utf8_string() << " at "
                      << file.utf8_string() << ":" << line;
    });
    zov::register_image_handlers();
    std::unique_ptr<zov::EditorSettings> settings = make_test_settings(home);
    zov::register_settings(settings.get());
    zov::test::answerer();  // registered before the first test
    ::testing::UnitTest::GetInstance()->listeners().Append(new WatchdogListener);
    const int result = RUN_ALL_TESTS();
    zov::register_settings(nullptr);
    settings.reset();
    wxEntryCleanup();
    std::filesystem::remove_all(home, ignored);
    return result;
}
