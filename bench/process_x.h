// What the benchmarks that watch a program from outside share: starting it with an argument vector,
// ending and reaping it, an X server of their own, and finding the program's windows on that server.
#pragma once

#include <algorithm>
#include <chrono>
#include <fstream>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: the X headers define names that clash with everything before.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace zov::bench {

// Starts args[0] (searched on PATH) with the environment plus env_add ("NAME=value" replaces NAME), in
// cwd when given; its standard error goes to /dev/null. -1 when it could not be started.
inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env_add,
                   const std::filesystem::path& cwd, int stdout_fd = -1) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& add : env_add) {
        const std::string key = add.substr(0, add.find('=') + 1);
        env.erase(std::remove_if(env.begin(), env.end(), [&](const std::string& e) { return e.rfind(key, 0) == 0; }),
                  env.end());
        env.push_back(add);
    }
    std::vector<char*> argv, envp;
    std::vector<std::string> a = args;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Whether the process ended within the time (and is reaped); its resource use into usage when given.
inline bool reaped(pid_t pid, std::chrono::milliseconds within, rusage* usage = nullptr) {
    const auto end = std::chrono::steady_clock::now() + within;
    do {
        if (::wait4(pid, nullptr, WNOHANG, usage) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// Asks the process to end, and kills it when it does not within three seconds.
inline void end_process(pid_t pid, rusage* usage = nullptr) {
    if (pid <= 0 || reaped(pid, std::chrono::milliseconds(0), usage)) return;
    ::kill(pid, SIGTERM);
    if (!reaped(pid, std::chrono::seconds(3), usage)) {
        ::kill(pid, SIGKILL);
        ::wait4(pid, nullptr, 0, usage);
    }
}

// Xvfb on a free display number, given to this process as DISPLAY; extra: further server arguments.
struct PrivateX {
    pid_t pid = -1;
    bool start(const std::string& screen = "1280x1024x24", const std::vector<std::string>& extra = {}) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                      "-nolisten", "tcp"};
        args.insert(args.end(), extra.begin(), extra.end());
        pid = spawn(args, {}, {});
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (pid > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return false;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
    ~PrivateX() { end_process(pid); }
};

// CPU seconds the process used so far (user and system), from /proc.
inline double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 3; i <= 13; ++i) fields >> skip;
    unsigned long long utime = 0, stime = 0;
    fields >> utime >> stime;
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The mapped top-level windows of the process, by the pid the toolkit puts on them (no window manager
// runs: the top-level windows are the root's children).
inline std::vector<Window> windows_of(Display* d, pid_t pid) {
    std::vector<Window> found;
    const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", True);
    if (pid_atom == None) return found;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &left,
                               &data) == Success &&
            data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
            found.push_back(children[i]);
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

// The first mapped top-level window of the process; 0 for none.
inline Window window_of(Display* d, pid_t pid) {
    const std::vector<Window> all = windows_of(d, pid);
    return all.empty() ? 0 : all.front();
}

}  // namespace zov::bench
