// Writing a file so that it is either wholly replaced or left exactly as it was.
//
// The new contents go into a temporary file in the target's folder, are flushed to disk and only
// then renamed over the target; on any failure the temporary file is removed and the target (if it
// existed) keeps every byte. A stored application is never cut short by a full disk, a file-size
// limit or a writer that dies half-way.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zov {

class FileReplacement {
public:
    // Creates the temporary file next to `target` (a symbolic link is followed to the file it names).
    // A target that exists but is no regular file is refused; see ok() and error().
    explicit FileReplacement(const std::filesystem::path& target);
    // Removes the temporary file unless commit() succeeded.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool ok() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }
    // The file the rename will replace (the target, or the file its link names).
    const std::filesystem::path& target() const { return target_; }

    // Writes all bytes, flushes them to disk and renames the temporary file over the target.
    // False (see error()) when any step fails; the target is then untouched.
    bool commit(std::string_view bytes);

private:
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::string error_;
};

// Makes `backup` a copy of `file` (a second name for the same bytes where the file system allows
// it), replacing an older backup; `file` itself is not changed. False with `error` set on failure,
// and then `backup` is as it was.
bool make_backup(const std::filesystem::path& file, const std::filesystem::path& backup, std::string& error);

}  // namespace zov
