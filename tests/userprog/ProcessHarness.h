// Starting the real programs for process tests: an argument vector, the test's own block name,
// optional extra environment and working folder, stdout and stderr in files; and the zovshm tool.
#pragma once

#include <gtest/gtest.h>

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

#include "sharedblock/SharedBlock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace harness {

using namespace std::chrono_literals;

// Generous: the programs run under the sanitizers on a loaded machine.
inline constexpr auto kPatience = std::chrono::seconds(30);

inline std::filesystem::path bin_dir() {
    const char* dir = std::getenv("ZOV_BIN_DIR");
    if (dir != nullptr && *dir != '\0') return dir;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

inline std::string unique_name(const std::string& tag) {
    static int counter = 0;
    return "zov_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

// A folder of the test's own, removed with everything in it.
class TempDir {
public:
    explicit TempDir(const std::string& tag) : path_(std::filesystem::temp_directory_path() / unique_name(tag)) {
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Env {
    std::string name, value;
};

// A started program; killed if a test leaves it behind. Its output goes to files, so that it can
// never block on a full pipe.
class Program {
public:
    Program(const std::string& program, const std::vector<std::string>& args, const std::string& block_name,
            const std::vector<Env>& extra_env = {}, const std::filesystem::path& cwd = {})
        : err_path_(std::filesystem::temp_directory_path() / (unique_name("err") + ".txt")),
          out_path_(std::filesystem::temp_directory_path() / (unique_name("out") + ".txt")) {
        std::vector<std::string> argv_s{(bin_dir() / program).string()};
        argv_s.insert(argv_s.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argv_s) argv.push_back(a.data());
        argv.push_back(nullptr);

        std::vector<Env> set{{"ZOV_SHM_NAME", block_name}};
        set.insert(set.end(), extra_env.begin(), extra_env.end());
        std::vector<std::string> env_s;
        for (char** e = environ; *e != nullptr; ++e) {
            bool replaced = false;
            for (const Env& s : set)
                if (std::strncmp(*e, (s.name + "=").c_str(), s.name.size() + 1) == 0) replaced = true;
            if (!replaced) env_s.emplace_back(*e);
        }
        for (const Env& s : set) env_s.push_back(s.name + "=" + s.value);
        std::vector<char*> envp;
        for (auto& e : env_s) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The paths are made absolute before a change of folder makes them relative to another.
        posix_spawn_file_actions_addopen(&actions, 1, out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(rc);
            pid_ = -1;
        }
    }
    ~Program() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove(err_path_, ec);
        std::filesystem::remove(out_path_, ec);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Exit code, or nullopt when it has not ended within kPatience (or died by a signal).
    std::optional<int> wait_exit() {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (pid_ > 0 && !status_) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                status_ = st;
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(2ms);
        }
        if (!status_ || !WIFEXITED(*status_)) return std::nullopt;
        return WEXITSTATUS(*status_);
    }
    bool running() {
        if (pid_ <= 0 || status_) return false;
        int st = 0;
        if (::waitpid(pid_, &st, WNOHANG) == pid_) {
            status_ = st;
            return false;
        }
        return true;
    }
    pid_t pid() const { return pid_; }
    std::string stderr_text() const { return read_all(err_path_); }
    std::string stdout_text() const { return read_all(out_path_); }

private:
    static std::string read_all(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path err_path_, out_path_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

struct ToolResult {
    std::optional<int> exit;
    std::string out;
    std::string err;
};

// Runs zovshm on the block `block_name` and waits for it.
inline ToolResult zovshm(const std::string& block_name, const std::vector<std::string>& args) {
    Program p("zovshm", args, block_name);
    ToolResult r;
    r.exit = p.wait_exit();
    r.out = p.stdout_text();
    r.err = p.stderr_text();
    return r;
}

// A block created with zovshm under a name of the test's own and removed with it; mapped here as
// well, so that a test can watch words change without starting a tool for every look.
class ToolBlock {
public:
    ToolBlock() : name_(unique_name("heat")) {
        const ToolResult r = zovshm(name_, {"create"});
        if (r.exit != 0) {
            ADD_FAILURE() << "zovshm create failed: " << r.err;
            return;
        }
        namespace bip = boost::interprocess;
        bip::shared_memory_object shm(bip::open_only, name_.c_str(), bip::read_write);
        bip::mapped_region region(shm, bip::read_write);
        region_.swap(region);
    }
    ~ToolBlock() { zovshm(name_, {"remove"}); }
    ToolBlock(const ToolBlock&) = delete;
    ToolBlock& operator=(const ToolBlock&) = delete;

    const std::string& name() const { return name_; }
    bool mapped() const { return region_.get_address() != nullptr; }
    zov::SharedBlock& block() { return *static_cast<zov::SharedBlock*>(region_.get_address()); }
    int var(int v) { return std::atomic_ref<std::int32_t>(block().vars[v]).load(); }
    float fvar(int v) { return zov::get_fvar(&block(), v); }

    // Through the tool, as an application's author would poke the block.
    void set(int v, int value) {
        const ToolResult r = zovshm(name_, {"set", "var:" + std::to_string(v), std::to_string(value)});
        EXPECT_EQ(r.exit, 0) << r.err;
    }
    std::string get(const std::string& field) {
        const ToolResult r = zovshm(name_, {"get", field});
        EXPECT_EQ(r.exit, 0) << r.err;
        return r.out;
    }

private:
    std::string name_;
    boost::interprocess::mapped_region region_;
};

inline bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace harness
