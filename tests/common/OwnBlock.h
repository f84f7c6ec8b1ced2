// Shared block names of the test's own: "zovt_<tag>_p<pid>_<count>[_<detail>]". The maker's pid is in
// the name for the same reason as in the test folders: a test process killed outright (a ctest
// timeout) cannot remove its blocks, so the first name a later test process takes removes the blocks
// of this user whose maker no longer runs.
#pragma once

#include "common/TempDir.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace spawn {

// Where the system keeps named shared memory.
inline const std::filesystem::path kBlockFolder = "/dev/shm";

// The pid in a block name made by own_block_name; 0 for any other name.
inline pid_t block_maker_of(const std::string& name) {
    if (name.rfind("zovt_", 0) != 0) return 0;
    // The first "_p<digits>_" after the tag.
    for (std::size_t mark = name.find("_p", 4); mark != std::string::npos; mark = name.find("_p", mark + 1)) {
        std::size_t i = mark + 2;
        long pid = 0;
        while (i < name.size() && name[i] >= '0' && name[i] <= '9' && pid <= 100000000)
            pid = pid * 10 + (name[i++] - '0');
        if (i > mark + 2 && i < name.size() && name[i] == '_' && pid <= 100000000) return static_cast<pid_t>(pid);
    }
    return 0;
}

// Removes the blocks that own_block_name named for a process that no longer runs: only plain files of
// this user. Says how many went.
inline int remove_orphan_blocks() {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(kBlockFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t pid = block_maker_of(name);
        if (pid <= 0 || pid == ::getpid()) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (pid_runs(pid)) continue;
        if (::shm_unlink(("/" + name).c_str()) == 0) ++removed;
    }
    return removed;
}

// A block name no other test process uses and no earlier one of this process used. The first call
// of a process clears the blocks of killed test processes.
inline std::string own_block_name(const std::string& tag, const std::string& detail = {}) {
    static std::once_flag swept;
    std::call_once(swept, [] { remove_orphan_blocks(); });
    static std::atomic<int> count{0};
    std::string name = "zovt_" + tag + "_p" + std::to_string(::getpid()) + "_" + std::to_string(count++);
    if (!detail.empty()) name += "_" + detail;
    return name;
}

}  // namespace spawn
