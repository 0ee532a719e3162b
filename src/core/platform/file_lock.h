// An advisory lock between processes: two programs (the desktop program and velandor-cli, or two
// copies of either) that change the same file take turns.
#pragma once

#include <filesystem>
#include <system_error>

namespace velandor {

// Holds an exclusive lock on `lock_file` (created when missing, never deleted: a lock file that
// disappears could be locked twice) for as long as the object lives, waiting while another
// process holds it. flock on POSIX systems, LockFileEx on Windows; the lock is advisory, so only
// code that takes it is kept out. When the file cannot be opened or locked, Error() tells why and
// nothing is held.
class FileLock {
  public:
    explicit FileLock(const std::filesystem::path& lock_file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const std::error_code& Error() const { return error_; }

  private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int descriptor_ = -1;
#endif
    std::error_code error_;
};

// The lock file that guards `file`: the same name with ".lock" appended, in the same directory.
std::filesystem::path LockFileFor(const std::filesystem::path& file);

}  // namespace velandor
