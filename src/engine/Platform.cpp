/*
 * Starts programs from argument vectors, either in the background or waiting for their exit
 * status, and passes shutdown requests on to the machine or to an override command.
 * system_shutdown filters the raw number before it reaches a ShutdownLayer.
 */
#include "engine/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <spawn.h>
#include <sys/wait.h>

#include <wx/buffer.h>
#include <wx/utils.h>

extern char** environ;

namespace zov {

void system_shutdown(ShutdownLayer& layer, int kind) {
    if (kind == static_cast<int>(ShutdownKind::PowerOff)) layer.request_shutdown(ShutdownKind::PowerOff);
    else if (kind == static_cast<int>(ShutdownKind::Restart)) layer.request_shutdown(ShutdownKind::Restart);
}

bool AsyncProcessStarter::start_process(const std::vector<wxString>& argv) {
    if (argv.empty() || argv.front().empty()) return false;
    // Owns the converted text; the pointer vector below only borrows from it, so it has to live
    // until wxExecute has returned.
    std::vector<wxWCharBuffer> words;
    words.reserve(argv.size());
    for (const wxString& a : argv) words.emplace_back(a.wc_str());
    std::vector<const wchar_t*> vector;
    vector.reserve(words.size() + 1);
    for (const wxWCharBuffer& w : words) vector.push_back(w.data());
    // The null pointer marks the end of the arguments, as the call takes no count.
    vector.push_back(nullptr);
    return wxExecute(vector.data(), wxEXEC_ASYNC) > 0;
}

int run_command_and_wait(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) return -1;
    std::vector<char*> vector;
    vector.reserve(argv.size() + 1);
    for (const std::string& a : argv) vector.push_back(const_cast<char*>(a.c_str()));
    vector.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, vector[0], nullptr, nullptr, vector.data(), environ) != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR waits again; giving up
    // there would lose the exit status.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void MachineShutdown::request_shutdown(ShutdownKind kind) {
    // A set override, even an empty one, keeps the machine running: test runs and demos rely on it.
    if (const char* command = std::getenv(kOverrideVariable)) {
        const std::string argument = std::to_string(static_cast<int>(kind));
        // The whole value is one program name, not split at spaces. The call blocks until the
        // command ends, and an empty value yields -1 and so the message below.
        if (run_command_and_wait({command, argument}) != 0)
            std::fprintf(stderr, "zov: %s command \"%s %s\" failed; the machine keeps running\n", kOverrideVariable,
                         command, argument.c_str());
        return;
    }
    wxShutdown(kind == ShutdownKind::Restart ? wxSHUTDOWN_REBOOT : wxSHUTDOWN_POWEROFF);
}

}  // namespace zov
