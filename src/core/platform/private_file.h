// Whether a file handed over between programs could have been written by another user.
#pragma once

#include <filesystem>

namespace velandor {

// True when `file` is a regular file (not a link) of the user running this program, in a directory
// of that user, and neither may be written by anyone else, so that nobody else can have written or
// swapped it. Always true on Windows, where such files lie in the user's own folders, which the
// system's permissions keep private.
bool IsPrivateFile(const std::filesystem::path& file);

}  // namespace velandor
