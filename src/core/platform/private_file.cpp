#include "platform/private_file.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velandor {

#ifdef _WIN32

bool IsPrivateFile(const std::filesystem::path&) {
    return true;
}

#else

bool IsPrivateFile(const std::filesystem::path& file) {
    const std::filesystem::path directory = std::filesystem::absolute(file).parent_path();
    struct stat file_status {};
    struct stat directory_status {};
    if (::lstat(file.c_str(), &file_status) != 0 ||
        ::stat(directory.c_str(), &directory_status) != 0) {
        return false;
    }
    const uid_t user = ::geteuid();
    const auto others_may_write = [](const struct stat& status) {
        return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    };
    return S_ISREG(file_status.st_mode) && file_status.st_uid == user &&
           !others_may_write(file_status) && S_ISDIR(directory_status.st_mode) &&
           directory_status.st_uid == user && !others_may_write(directory_status);
}

#endif

}  // namespace velandor
