// Showing an exported name list (GBK, CR LF) in the desktop's handler for text files, or saying
// where it was written when no viewer starts.
#pragma once

#include <filesystem>
#include <functional>

class QWidget;

namespace velandor::app {

class Dialogs;

// How an exported file is shown; true when a viewer was started.
using FileOpener = std::function<bool(const std::filesystem::path& file)>;

// Opens the file, or where editors expect UTF-8 its private UTF-8 copy, without waiting; false
// when no viewer could be started (none on the machine, or it failed to start).
bool ShowExportedFile(const std::filesystem::path& file);

// Shows the written `file` with `open`; when that starts no viewer, an information box tells
// where the file is: "已导出到 " and its path.
void PresentExport(const FileOpener& open, Dialogs& dialogs, QWidget* parent,
                   const std::filesystem::path& file);

}  // namespace velandor::app
