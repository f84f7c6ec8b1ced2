// Starting the real programs for process tests: an argument vector, the test's own block name,
// optional extra environment and working folder, stdout and stderr in files; and the zovshm tool.
// The starting itself is common/Spawn.h.
#pragma once

#include <gtest/gtest.h>

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>

#include "common/OwnBlock.h"
#include "common/Spawn.h"
#include "sharedblock/SharedBlock.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace harness {

using namespace std::chrono_literals;

using spawn::bin_dir;
using spawn::Env;
using spawn::eventually;
using spawn::kPatience;
using spawn::TempDir;

// Block names are the test's own: its pid and a count.
inline std::string unique_name(const std::string& tag) { return spawn::own_block_name(tag); }

// A program of the kit or of the test tools, started on the block `block_name`; it and everything it
// starts is killed if the test leaves it behind.
class Program {
public:
    Program(const std::string& program, const std::vector<std::string>& args, const std::string& block_name,
            const std::vector<Env>& extra_env = {}, const std::filesystem::path& cwd = {})
        : process_((bin_dir() / program).string(), args, options(block_name, extra_env, cwd)) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Exit code, or nullopt when it has not ended within the patience (or died by a signal).
    std::optional<int> wait_exit(std::chrono::milliseconds patience = kPatience) { return process_.wait_exit(patience); }
    bool running() { return process_.running(); }
    pid_t pid() const { return process_.pid(); }
    void signal(int sig) { process_.signal(sig); }
    void end_group() { process_.end_group(); }
    std::string stderr_text() const { return process_.err(); }
    std::string stdout_text() const { return process_.out(); }

private:
    static spawn::Options options(const std::string& block_name, const std::vector<Env>& extra_env,
                                  const std::filesystem::path& cwd) {
        spawn::Options o;
        o.env.push_back({"ZOV_SHM_NAME", block_name});
        o.env.insert(o.env.end(), extra_env.begin(), extra_env.end());
        o.cwd = cwd;
        return o;
    }
    spawn::Process process_;
};

struct ToolResult {
    std::optional<int> exit;
    std::string out;
    std::string err;
};

// Runs zovshm on the block `block_name` and waits for it.
inline ToolResult zovshm(const std::string& block_name, const std::vector<std::string>& args) {
    spawn::Options o;
    o.env.push_back({"ZOV_SHM_NAME", block_name});
    const spawn::Result r = spawn::run((bin_dir() / "zovshm").string(), args, o);
    return {r.exit, r.out, r.err};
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
    // Straight into the block, for a step whose answer is a short pulse: the tool's own start and end
    // (a sanitizer build's leak check at its exit) may last longer than the pulse on a loaded machine.
    void poke(int v, int value) { std::atomic_ref<std::int32_t>(block().vars[v]).store(value); }
    std::string get(const std::string& field) {
        const ToolResult r = zovshm(name_, {"get", field});
        EXPECT_EQ(r.exit, 0) << r.err;
        return r.out;
    }

private:
    std::string name_;
    boost::interprocess::mapped_region region_;
};

// How often the program's main thread gave up the processor of its own accord: a user program does so
// once per cycle, in its pause (and nowhere else when it has no device to talk to).
inline long voluntary_switches(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    return -1;
}

// Waits until a user program went through `n` whole cycles from now, so that a check of "nothing
// changed" follows a chance to change it. The pause it is in now may have begun before the call.
inline bool cycles_pass(Program& p, int n = 2) {
    const long start = voluntary_switches(p.pid());
    if (start < 0) return false;
    return eventually([&] { return voluntary_switches(p.pid()) >= start + n + 1 || !p.running(); }) && p.running();
}

}  // namespace harness
