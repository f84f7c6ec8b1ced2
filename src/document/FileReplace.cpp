#include "document/FileReplace.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {

namespace fs = std::filesystem;

namespace {

std::string why(int error) { return std::strerror(error); }

// A name in the target's folder that no reader takes for a data file: hidden and with its own ending.
fs::path temporary_name(const fs::path& target, int attempt) {
    static std::atomic<unsigned> counter{0};
    const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++) + "-" + std::to_string(attempt) + ".tmp";
    return target.parent_path() / name;
}

// The process a name made by temporary_name() for `target` belongs to; 0 for any other name.
pid_t temporary_owner(const std::string& name, const fs::path& target) {
    const std::string prefix = "." + target.filename().string() + ".";
    const std::string suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    // "<pid>-<counter>-<attempt>", decimal numbers only.
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    long long pid = 0;
    int numbers = 1;
    bool digit_before = false;
    for (char c : middle) {
        if (c >= '0' && c <= '9') {
            if (numbers == 1) pid = pid * 10 + (c - '0');
            if (pid > 1000000000) return 0;
            digit_before = true;
        } else if (c == '-' && digit_before && numbers < 3) {
            ++numbers;
            digit_before = false;
        } else {
            return 0;
        }
    }
    return numbers == 3 && digit_before ? static_cast<pid_t>(pid) : 0;
}

bool process_lives(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A store killed half-way (SIGKILL, a file-size limit) leaves its temporary file: the next store of the
// same name takes away those whose process has ended, and nothing else.
void remove_stale_temporaries(const fs::path& target) {
    std::error_code ec;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t owner = temporary_owner(it->path().filename().string(), target);
        if (owner <= 0 || process_lives(owner)) continue;
        std::error_code kind;
        if (fs::is_regular_file(it->symlink_status(kind))) ::unlink(it->path().c_str());
    }
}

int create_exclusive(const fs::path& target, fs::path& created, mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = temporary_name(target, attempt);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            created = candidate;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Makes the rename itself last across a crash; a folder that cannot be flushed costs nothing else.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool write_all(int fd, std::string_view bytes, std::string& error) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = why(errno);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileReplacement::FileReplacement(const fs::path& target) : target_(target) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(target_, ec);
    if (fs::is_symlink(link)) {
        // Replace the file the link names, not the link.
        fs::path named = fs::read_symlink(target_, ec);
        if (!ec && named.is_relative()) named = target_.parent_path() / named;
        if (!ec) target_ = named;
    }
    const fs::file_status status = fs::status(target_, ec);
    mode_t mode = 0666;  // a new file gets what the umask allows
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) {
            error_ = "is not a regular file";
            return;
        }
        struct stat st {};
        if (::stat(target_.c_str(), &st) == 0) mode = st.st_mode & 07777;
    }
    remove_stale_temporaries(target_);
    fd_ = create_exclusive(target_, temporary_, mode);
    if (fd_ < 0) {
        error_ = "cannot be created (" + why(errno) + ")";
        return;
    }
    // The replacement keeps the permissions of the file it replaces, whatever the umask.
    if (fs::exists(status)) ::fchmod(fd_, mode);
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool FileReplacement::commit(std::string_view bytes) {
    if (fd_ < 0) {
        if (error_.empty()) error_ = "cannot be created";
        return false;
    }
    std::string failure;
    bool done = write_all(fd_, bytes, failure);
    if (done && ::fsync(fd_) != 0) {
        failure = why(errno);
        done = false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && done) {
        failure = why(errno);
        done = false;
    }
    if (done && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        failure = why(errno);
        done = false;
    }
    if (!done) {
        error_ = "could not be written completely (" + failure + ")";
        discard();
        return false;
    }
    temporary_.clear();
    sync_folder(target_.parent_path());
    return true;
}

bool make_backup(const fs::path& file, const fs::path& backup, std::string& error) {
    remove_stale_temporaries(backup);
    fs::path staged;
    for (int attempt = 0; attempt < 100 && staged.empty(); ++attempt) {
        const fs::path candidate = temporary_name(backup, attempt);
        if (::link(file.c_str(), candidate.c_str()) == 0) {
            staged = candidate;
        } else if (errno != EEXIST) {
            // No second names on this file system: copy the bytes instead.
            std::error_code ec;
            if (fs::copy_file(file, candidate, fs::copy_options::none, ec)) {
                staged = candidate;
            } else if (ec != std::errc::file_exists) {
                ::unlink(candidate.c_str());
                error = ec.message();
                return false;
            }
        }
    }
    if (staged.empty()) {
        error = "no free temporary name";
        return false;
    }
    if (::rename(staged.c_str(), backup.c_str()) != 0) {
        error = why(errno);
        ::unlink(staged.c_str());
        return false;
    }
    // A backup that is already a name of the same file (a store killed after its backup) makes the
    // rename do nothing and leaves the staged name.
    ::unlink(staged.c_str());
    return true;
}

}  // namespace zov
