// Telling the user that a file could not be written: which file, and why.
#pragma once

#include <QString>
#include <filesystem>
#include <system_error>

class QWidget;

namespace velandor::app {

class Dialogs;

// "无法写入文件 PATH：REASON", the reason in words for the usual causes (no permission, a name
// too long, a full disk, a missing folder, a read-only disk), the system's text otherwise.
QString WriteFailureText(const std::filesystem::path& file, const std::error_code& error);

// Shows WriteFailureText in an information box titled "提示" when `error` is set; returns whether
// it did.
bool InformWriteFailure(Dialogs& dialogs, QWidget* parent, const std::filesystem::path& file,
                        const std::error_code& error);

// The same for the settings file, which is saved as the user works (a box left, a list changed, a
// window closed): only the first failure of a run is shown, since every later save would repeat it.
void InformSettingsWriteFailure(Dialogs& dialogs, QWidget* parent,
                                const std::filesystem::path& settings_file,
                                const std::error_code& error);

}  // namespace velandor::app
