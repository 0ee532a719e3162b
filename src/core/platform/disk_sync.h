// Putting written bytes, and a rename, on the disk before a program reports them done: without it
// a crash or power cut shortly after can leave an empty or old file where the new one was said to
// be.
#pragma once

#include <filesystem>

namespace velandor {

// Waits until the bytes written through `descriptor` (a C run-time file descriptor, as
// QFile::handle() and fileno() give) are on the disk: fsync on POSIX systems, _commit on Windows.
void SyncDescriptorToDisk(int descriptor);

// Waits until the entries of `directory` (a file just renamed into it) are on the disk. POSIX
// systems only: Windows file systems journal their directories themselves.
void SyncDirectoryToDisk(const std::filesystem::path& directory);

}  // namespace velandor
