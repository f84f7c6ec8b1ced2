// A folder of the test's own in the temporary folder (mkdtemp), removed with everything in it, so
// that two copies of the suite running at once never share a file name. Its name carries the pid of
// the process that made it ("zov_<tag>_p<pid>_XXXXXX"): a test process killed outright (a ctest
// timeout) cannot remove its folders, so the first folder a later test process makes clears the
// folders of this user whose maker no longer runs.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace spawn {

// The pid in a folder name made by make_own_folder; 0 for any other name.
inline pid_t maker_of(const std::string& name) {
    if (name.rfind("zov_", 0) != 0) return 0;
    const std::size_t last = name.rfind('_');
    if (last == std::string::npos || name.size() - last - 1 != 6) return 0;  // mkdtemp's six letters
    const std::size_t mark = name.rfind("_p", last - 1);
    if (mark == std::string::npos || mark < 4 || mark + 2 >= last) return 0;
    long pid = 0;
    for (std::size_t i = mark + 2; i < last; ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 100000000) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return static_cast<pid_t>(pid);
}

// Whether a process with this pid exists (also one of another user, or one not yet reaped).
inline bool pid_runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// Removes the folders in `parent` that make_own_folder made for a process that no longer runs:
// only folders (never a link), only this user's. Says how many went.
inline int remove_orphan_folders(const std::filesystem::path& parent) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t pid = maker_of(it->path().filename().string());
        if (pid <= 0 || pid == ::getpid()) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (pid_runs(pid)) continue;
        std::error_code ignored;
        if (std::filesystem::remove_all(it->path(), ignored) != static_cast<std::uintmax_t>(-1)) ++removed;
    }
    return removed;
}

// Makes "zov_<tag>_p<pid>_XXXXXX" in `parent` (the temporary folder when empty); empty with errno
// set when it cannot. The first call of a process clears the temporary folder's orphans first.
inline std::filesystem::path make_own_folder(const std::string& tag, std::filesystem::path parent = {}) {
    std::error_code ec;
    if (parent.empty()) {
        parent = std::filesystem::temp_directory_path(ec);
        if (ec) {
            errno = ec.value();
            return {};
        }
        static std::once_flag swept;
        std::call_once(swept, [&] { remove_orphan_folders(parent); });
    }
    std::string pattern = (parent / ("zov_" + tag + "_p" + std::to_string(::getpid()) + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// A folder of the test's own in the temporary folder, removed with everything in it.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "test") {
        path_ = make_own_folder(tag);
        if (path_.empty()) ADD_FAILURE() << "cannot make a folder zov_" << tag << "_* : " << std::strerror(errno);
    }
    ~TempDir() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path path(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace spawn
