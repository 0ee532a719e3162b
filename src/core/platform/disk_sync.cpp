#include "platform/disk_sync.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace velandor {

#ifdef _WIN32

void SyncDescriptorToDisk(int descriptor) {
    _commit(descriptor);
}

void SyncDirectoryToDisk(const std::filesystem::path&) {}

#else

void SyncDescriptorToDisk(int descriptor) {
    ::fsync(descriptor);
}

void SyncDirectoryToDisk(const std::filesystem::path& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

#endif

}  // namespace velandor
