// An X server of the test's own (Xvfb on a free display number), so that the mouse input and the windows
// of one test can never meet another program's; it ends with the test, also when the test dies.
#pragma once

#include "common/Spawn.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

class PrivateDisplay {
public:
    PrivateDisplay() = default;
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Starts Xvfb and makes it this process's DISPLAY; says why not on stderr when it cannot.
    bool start() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return fail("no pipe");
        spawn::Options options;
        options.keep_output = false;
        options.keep_fd = fds[1];
        // No key repeat: a test held up between a key's press and its release (a loaded machine) would
        // otherwise type the key again, as a stored "playedd.ndat" showed.
        server_ = std::make_unique<spawn::Process>(
            "Xvfb",
            std::vector<std::string>{"-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                                     "tcp", "-r"},
            options);
        ::close(fds[1]);
        const std::optional<std::string> number = spawn::read_line(fds[0]);
        ::close(fds[0]);
        if (!server_->started()) return fail("Xvfb did not start");
        if (!number || number->empty()) return fail("Xvfb told no display number");
        display_ = ":" + *number;
        ::setenv("DISPLAY", display_.c_str(), 1);
        return true;
    }
    const std::string& name() const { return display_; }
    pid_t pid() const { return server_ ? server_->pid() : -1; }

    ~PrivateDisplay() {
        if (server_ && server_->started()) {
            server_->signal(SIGTERM);  // lets it remove its lock file and socket
            server_->wait_exit(spawn::kPatience);
        }
    }

private:
    static bool fail(const char* why) {
        std::fprintf(stderr, "private display: %s\n", why);
        return false;
    }
    std::unique_ptr<spawn::Process> server_;
    std::string display_;
};

// The whole test program: the tests run with the toolkit started on a display of their own, never
// on one that another test program or another copy of the suite may end under them. `ready` runs
// once the toolkit is up (image handlers, assertion handler). Says on stderr why when the display or
// the toolkit does not start, so that no failure is silent.
inline int run_on_private_display(int argc, char** argv, const char* what,
                                  const std::function<void()>& ready = {}) {
    ::testing::InitGoogleTest(&argc, argv);
    PrivateDisplay display;
    if (!display.start()) {
        std::fprintf(stderr, "cannot start Xvfb for the %s tests\n", what);
        return 1;
    }
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "the toolkit could not start on the private display %s for the %s tests\n",
                     display.name().c_str(), what);
        return 1;
    }
    wxTheApp->CallOnInit();
    if (ready) ready();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
