// Starting programs from tests: an argument vector (never a shell), an environment with a few words
// replaced, an optional working folder, stdout and stderr in files of a folder of the process's own.
// Every started program leads a process group of its own, so that what it starts in turn (the user
// programs of a runtime) ends with it; it gets a signal when the test process dies, and every wait has
// a time limit.
#pragma once

#include <gtest/gtest.h>

#include "common/TempDir.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace spawn {

using namespace std::chrono_literals;

// Generous: the programs run under the sanitizers on a loaded machine.
inline constexpr std::chrono::milliseconds kPatience = 30s;
// A program's first windows: a sanitizer build of the editor took over 30 s to show them while the
// machine was loaded to 34.
inline constexpr std::chrono::milliseconds kStartPatience = 120s;

// Polls `condition` until it holds or `patience` runs out; says whether it held.
inline bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds patience = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// The folder of the kit's and the test tools' programs.
inline std::filesystem::path bin_dir() {
    const char* dir = std::getenv("ZOV_BIN_DIR");
    if (dir != nullptr && *dir != '\0') return dir;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Env {
    std::string name, value;
};

struct Options {
    std::vector<Env> env;          // replaces or adds these words in the inherited environment
    std::filesystem::path cwd;     // working folder; the test's own when empty
    bool keep_output = true;       // stdout and stderr to files; to /dev/null otherwise
    int keep_fd = -1;              // a descriptor the program inherits (the others it may not need)
    int parent_death_signal = SIGTERM;  // sent when the thread that started it ends; 0 for none
    long file_size_limit = -1;     // bytes a file of the program may grow to (a full disk, SIGXFSZ ignored)
};

namespace detail {

// Orphans of the started programs come back to this process, so that a group can be waited for
// to the last member and no ended program stays a zombie of a container's first process.
inline void become_subreaper() {
    static const bool done = [] {
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        return true;
    }();
    (void)done;
}

// A program named without a folder is looked for in PATH, here, before the fork.
inline std::string resolve(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return program;
}

}  // namespace detail

// A started program and its process group. The destructor kills the group and reaps what it can
// within a time limit; a program that must end gracefully is asked to by the test first.
class Process {
public:
    Process(const std::string& program, const std::vector<std::string>& args, Options options = {})
        : out_dir_("proc") {
        detail::become_subreaper();
        std::vector<std::string> argv_s{detail::resolve(program)};
        argv_s.insert(argv_s.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argv_s) argv.push_back(a.data());
        argv.push_back(nullptr);

        std::vector<std::string> env_s;
        for (char** e = environ; *e != nullptr; ++e) {
            bool replaced = false;
            for (const Env& s : options.env)
                if (std::strncmp(*e, (s.name + "=").c_str(), s.name.size() + 1) == 0) replaced = true;
            if (!replaced) env_s.emplace_back(*e);
        }
        for (const Env& s : options.env) env_s.push_back(s.name + "=" + s.value);
        std::vector<char*> envp;
        for (auto& e : env_s) envp.push_back(e.data());
        envp.push_back(nullptr);

        const std::string out = options.keep_output ? out_dir_.path("stdout.txt").string() : "/dev/null";
        const std::string err = options.keep_output ? out_dir_.path("stderr.txt").string() : "/dev/null";
        const std::string cwd = options.cwd.string();
        const pid_t parent = ::getpid();

        int report[2];
        if (::pipe2(report, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "cannot start " << argv_s[0] << ": no pipe";
            return;
        }
        // Only async-signal-safe calls between fork and exec: the test process has threads.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            if (options.parent_death_signal != 0) {
                ::prctl(PR_SET_PDEATHSIG, options.parent_death_signal);
                if (::getppid() != parent) ::_exit(127);
            }
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD, SIGHUP}) ::signal(sig, SIG_DFL);
            const int in_fd = ::open("/dev/null", O_RDONLY);
            const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int problem = 0;
            if (in_fd < 0 || out_fd < 0 || err_fd < 0 || ::dup2(in_fd, 0) < 0 || ::dup2(out_fd, 1) < 0 ||
                ::dup2(err_fd, 2) < 0)
                problem = errno;
            if (options.keep_fd >= 0) ::fcntl(options.keep_fd, F_SETFD, 0);
            if (options.file_size_limit >= 0) {
                ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails as on a full disk
                struct rlimit limit {};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = static_cast<rlim_t>(options.file_size_limit);
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (problem == 0 && !cwd.empty() && ::chdir(cwd.c_str()) != 0) problem = errno;
            if (problem == 0) {
                ::execve(argv[0], argv.data(), envp.data());
                problem = errno;
            }
            [[maybe_unused]] const ssize_t n = ::write(report[1], &problem, sizeof problem);
            ::_exit(127);
        }
        ::close(report[1]);
        if (pid_ < 0) {
            ::close(report[0]);
            ADD_FAILURE() << "cannot start " << argv_s[0] << ": " << std::strerror(errno);
            return;
        }
        ::setpgid(pid_, pid_);  // both sides, so that no kill can come before the group exists
        int problem = 0;
        ssize_t n;
        do n = ::read(report[0], &problem, sizeof problem);
        while (n < 0 && errno == EINTR);
        ::close(report[0]);
        if (n > 0) {
            ADD_FAILURE() << "cannot start " << argv_s[0] << ": " << std::strerror(problem);
            reap(kPatience);
            pid_ = -1;
        }
    }
    ~Process() { end_group(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Exit code, or nullopt when it has not ended within `patience` or ended by a signal.
    std::optional<int> wait_exit(std::chrono::milliseconds patience = kPatience) {
        if (!reap(patience) || !WIFEXITED(*status_)) return std::nullopt;
        return WEXITSTATUS(*status_);
    }
    // The signal that ended it, once it ended.
    std::optional<int> end_signal() {
        if (!status_ || !WIFSIGNALED(*status_)) return std::nullopt;
        return WTERMSIG(*status_);
    }
    bool running() {
        if (pid_ <= 0 || status_) return false;
        return !reap(0ms);
    }
    // Sends `sig` to the program alone (not its group).
    void signal(int sig) {
        if (pid_ > 0 && !status_) ::kill(pid_, sig);
    }

    // Kills the program and everything left in its group, and waits (with a limit) for them.
    void end_group() {
        if (pid_ <= 0) return;
        ::killpg(pid_, SIGKILL);
        reap(kPatience);
        // Members of the group whose parent ended came back here (subreaper); reap them too.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            const pid_t r = ::waitpid(-pid_, nullptr, WNOHANG);
            if (r < 0) break;  // none left that is ours
            if (r == 0) {
                if (::killpg(pid_, 0) != 0) break;  // the group is empty
                ::killpg(pid_, SIGKILL);
                std::this_thread::sleep_for(1ms);
            }
        }
        pid_ = -1;
    }

    std::string out() const { return read_file(out_dir_.path("stdout.txt")); }
    std::string err() const { return read_file(out_dir_.path("stderr.txt")); }

private:
    // Waits for the program itself to end; true once it has.
    bool reap(std::chrono::milliseconds patience) {
        if (status_) return true;
        if (pid_ <= 0) return false;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (;;) {
            int st = 0;
            const pid_t r = ::waitpid(pid_, &st, WNOHANG);
            if (r == pid_) {
                status_ = st;
                return true;
            }
            if (r < 0 && errno != EINTR) return false;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
    }

    TempDir out_dir_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

struct Result {
    std::optional<int> exit;  // nullopt: did not end in time (then killed) or ended by a signal
    std::string out, err;
};

// Runs a program to its end, at most `patience` long.
inline Result run(const std::string& program, const std::vector<std::string>& args, Options options = {},
                  std::chrono::milliseconds patience = kPatience) {
    Process p(program, args, std::move(options));
    Result r;
    r.exit = p.wait_exit(patience);
    if (!r.exit && p.running()) ADD_FAILURE() << program << " did not end within " << patience.count() << " ms";
    p.end_group();
    r.out = p.out();
    r.err = p.err();
    return r;
}

// Reads a line a started program writes to a pipe (a display number), waiting at most `patience`.
inline std::optional<std::string> read_line(int fd, std::chrono::milliseconds patience = kPatience) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return std::nullopt;
        char c = 0;
        if (::read(fd, &c, 1) != 1) return std::nullopt;
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace spawn
