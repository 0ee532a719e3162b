// Showing a text file to the user in the system's own viewer.
#pragma once

#include <filesystem>
#include <optional>

namespace velandor {

// Starts the platform's text viewer on `file` (Notepad on Windows, the desktop's handler through
// xdg-open elsewhere) and returns at once, without waiting for the viewer to close. The path is
// passed as a single argument, never through a shell, so no character of a file name is
// interpreted. Returns false when the viewer could not be started.
bool OpenInTextViewer(const std::filesystem::path& file);

// The file to show for an exported list, which stays GBK with CR LF for the tools that read it:
// on Windows the file itself; elsewhere, where editors expect UTF-8, a UTF-8 copy with the
// system's line ends, created private (0600) under a name of its own in the temporary directory.
// nullopt when the copy cannot be made.
std::optional<std::filesystem::path> ViewableCopyOfGbkText(const std::filesystem::path& file);

}  // namespace velandor
