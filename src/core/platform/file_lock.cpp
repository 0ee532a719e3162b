#include "platform/file_lock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace velandor {

#ifdef _WIN32

FileLock::FileLock(const std::filesystem::path& lock_file) {
    HANDLE handle = CreateFileW(lock_file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error_ = std::error_code(static_cast<int>(GetLastError()), std::system_category());
        return;
    }
    OVERLAPPED whole_file{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole_file)) {
        error_ = std::error_code(static_cast<int>(GetLastError()), std::system_category());
        CloseHandle(handle);
        return;
    }
    handle_ = handle;
}

FileLock::~FileLock() {
    if (handle_ != nullptr) {
        OVERLAPPED whole_file{};
        UnlockFileEx(handle_, 0, MAXDWORD, MAXDWORD, &whole_file);
        CloseHandle(handle_);
    }
}

#else

FileLock::FileLock(const std::filesystem::path& lock_file) {
    const int descriptor = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error_ = std::error_code(errno, std::generic_category());
        return;
    }
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        error_ = std::error_code(errno, std::generic_category());
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
}

FileLock::~FileLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);  // closing the last descriptor releases the lock
    }
}

#endif

std::filesystem::path LockFileFor(const std::filesystem::path& file) {
    std::filesystem::path lock = file;
    lock += ".lock";
    return lock;
}

}  // namespace velandor
