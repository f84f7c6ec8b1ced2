// main for the tests that draw: starts the toolkit on a display of the test's own, registers the image
// handlers and turns toolkit assertions into test failures.
#include <gtest/gtest.h>

#include <wx/app.h>

#include "ZovClasses/zov_xbm_image.h"
#include "common/PrivateDisplay.h"

int main(int argc, char** argv) {
    return run_on_private_display(argc, argv, "drawing", [] {
        wxSetAssertHandler(
            [](const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
                ADD_FAILURE() << "toolkit assertion " << cond.utf8_string() << " " << msg.utf8_string() << " at "
                              << file.utf8_string() << ":" << line;
            });
        zov::register_image_handlers();
    });
}
