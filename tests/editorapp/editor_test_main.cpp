// main for the editor's in-process GUI tests: an X server of their own, so that the frames they show
// never meet another test's real mouse and key input; image handlers registered, toolkit assertions
// turned into failures.
#include "common/PrivateDisplay.h"

#include "ZovClasses/zov_xbm_image.h"

int main(int argc, char** argv) {
    return run_on_private_display(argc, argv, "editor", [] {
        wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond,
                              const wxString& msg) {
            ADD_FAILURE() << "toolkit assertion " << cond.utf8_string() << " " << msg.utf8_string() << " at "
                          << file.utf8_string() << ":" << line;
        });
        zov::register_image_handlers();
    });
}
