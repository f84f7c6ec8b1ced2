// The platform layer of a run: process starts and the machine's shutdown (questions to the user are
// document/UserPrompt.h). Each is one small interface so that tests replace it; a test never starts an
// unknown program and never reaches the real shutdown.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

namespace zov {

// Starting a program: an argument vector, the program first; never a shell, never one string that
// the system splits.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // Starts asynchronously; false when the program could not be started.
    virtual bool start_process(const std::vector<wxString>& argv) = 0;
};

enum class ShutdownKind : int { PowerOff = 1, Restart = 2 };

// Shutting down or restarting the machine.
class ShutdownLayer {
public:
    virtual ~ShutdownLayer() = default;
    virtual void request_shutdown(ShutdownKind kind) = 0;
};

// 1 powers the machine off, 2 restarts it, any other kind does nothing.
void system_shutdown(ShutdownLayer& layer, int kind);

// The real process start: the toolkit's asynchronous execute with an argument vector.
class AsyncProcessStarter final : public ProcessStarter {
public:
    bool start_process(const std::vector<wxString>& argv) override;
};

// The real shutdown. When the environment names a command in ZOV_SHUTDOWN_CMD, that command runs
// instead with the kind as its only argument ("1" power off, "2" restart) and the machine is left
// alone, also when the command cannot be run; otherwise the toolkit's shutdown call.
class MachineShutdown final : public ShutdownLayer {
public:
    static constexpr const char* kOverrideVariable = "ZOV_SHUTDOWN_CMD";
    void request_shutdown(ShutdownKind kind) override;
};

// Runs a command with its arguments and waits for it; no shell. The exit status, or -1 when it could
// not be started or did not exit normally.
int run_command_and_wait(const std::vector<std::string>& argv);

}  // namespace zov
