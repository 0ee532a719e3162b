// The main program's side of an update: the job for velandor-updater, written into a private
// temporary directory, and the updater started from the program's own directory.
//
// The updater is shipped beside the program on every platform (velandor-updater, on Windows
// velandor-updater.exe): the program writes no updater out of itself and no job into a shared or
// system directory; on Windows too the job goes to a private temporary directory under the same
// file name.
#pragma once

#include <QString>
#include <string>

#include "online/update_check.h"

namespace velandor::app {

// The section of the job file.
inline constexpr char kUpdateJobSection[] = "软件升级";
// The job file's name inside its directory.
inline constexpr char kUpdateJobFileName[] = "update-job.ini";

// The job's text (GBK profile text, CR LF): the section 软件升级 with, in this order, 窗口标题 =
// "Velandor", 文件保存 = `target_directory` ending in a separator, 远程文件 = the download address,
// 版本 = the latest version, 文件大小, 文件摘要 and 签名 as the update file gives them.
std::string UpdateJobText(const UpdateInfo& info, const QString& target_directory);

// Writes the job into a new directory only the user can enter (mode 0700), the updater's to delete
// after use; the job file's path, or an empty string when there is nothing to download, the target
// directory has characters GBK lacks, or a write fails (nothing is left behind then).
QString WriteUpdateJob(const UpdateInfo& info, const QString& target_directory);

// velandor-updater in the program's own directory.
QString UpdaterProgram();

// Writes the job for the program's own directory (QCoreApplication::applicationDirPath()) and
// starts `program` (by default UpdaterProgram()) with the job file's path as its one argument,
// detached and without a shell; whether it started. The job is removed when it did not.
bool LaunchUpdater(const UpdateInfo& info);
bool LaunchUpdater(const UpdateInfo& info, const QString& program);

}  // namespace velandor::app
