// Showing a text file to the user in the system's own viewer.
#pragma once

#include <filesystem>

namespace velandor {

// Starts the platform's text viewer on `file` (Notepad on Windows, the desktop's handler through
// xdg-open elsewhere) and returns at once, without waiting for the viewer to close. The path is
// passed as a single argument, never through a shell, so no character of a file name is
// interpreted. Returns false when the viewer could not be started.
bool OpenInTextViewer(const std::filesystem::path& file);

}  // namespace velandor
