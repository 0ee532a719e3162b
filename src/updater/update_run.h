// The work of velandor-updater after the job and its signed manifest have been checked: the
// download into a temporary file in the target directory, the check of its size and SHA-256
// against the manifest, and the atomic rename over the target file.
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

#include "update_job.h"

namespace velandor::updater {

// What to download and where it goes, all checked; the manifest's signature already verified.
struct UpdatePlan {
    QString address;           // http(s) address of the new file
    QString target_directory;  // an existing directory
    QString file_name;         // TargetFileName(address), the manifest's file name
    release::ReleaseManifest manifest;
};

// Called with the bytes received so far and the total (0 while unknown), from the worker thread.
using ProgressFunction = std::function<void(std::int64_t received, std::int64_t total)>;

// The largest download accepted (512 MiB), so a broken server cannot fill the disk.
inline constexpr std::int64_t kLargestDownload = std::int64_t{512} << 20;

// The name prefix of the temporary download file in the target directory; no target name starts
// with a dot, so it never meets one.
inline constexpr char kDownloadPrefix[] = ".velandor-download-";

// Downloads `plan.address` into a new temporary file in the target directory (stopping as soon as
// it grows beyond the manifest's size), checks that the bytes on the disk have the manifest's size
// and SHA-256 and only then renames the file over target_directory/file_name, keeping the
// permissions of the file it replaces (rw-r--r-- for a new file). On any failure or when
// `cancelled` becomes true, the temporary file is deleted and nothing else changes. Blocks: call
// it from a worker thread.
UpdateResult DownloadVerifyInstall(const UpdatePlan& plan, const std::atomic<bool>& cancelled,
                                   const ProgressFunction& progress);

}  // namespace velandor::updater
