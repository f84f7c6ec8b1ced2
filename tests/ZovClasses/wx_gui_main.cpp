// main for the tests that draw: starts the toolkit on the display (Xvfb under the test command),
// registers the image handlers and turns toolkit assertions into test failures.
#include <gtest/gtest.h>

#include <cstdio>

#include <wx/app.h>
#include <wx/init.h>

#include "ZovClasses/zov_xbm_image.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fputs("the toolkit could not start: no display?\n", stderr);
        return 1;
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
        ADD_FAILURE() << "toolkit assertion " << cond.utf8_string() << " " << msg.utf8_string() << " at "
                      << file.utf8_string() << ":" << line;
    });
    zov::register_image_handlers();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
