#include "document/FileReplace.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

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
    return true;
}

}  // namespace zov
