#include "update_run.h"

#include <curl/curl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/disk_sync.h"

namespace velandor::updater {
namespace {

struct Transfer {
    QFile* file = nullptr;
    std::int64_t limit = kLargestDownload;
    const std::atomic<bool>* cancelled = nullptr;
    const ProgressFunction* progress = nullptr;
    std::int64_t written = 0;
    bool write_failed = false;
    bool too_large = false;
    std::int64_t reported = -1;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const auto length = static_cast<std::int64_t>(size * count);
    if (transfer.written + length > transfer.limit) {
        transfer.too_large = true;
        return 0;  // curl stops with CURLE_WRITE_ERROR
    }
    if (transfer.file->write(data, length) != length) {
        transfer.write_failed = true;
        return 0;
    }
    transfer.written += length;
    return size * count;
}

int Progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (transfer.cancelled->load()) {
        return 1;  // curl stops with CURLE_ABORTED_BY_CALLBACK
    }
    // Reported at most every 1/200 of the total (every 64 KiB while the total is unknown).
    const std::int64_t step = total > 0 ? std::max<std::int64_t>(total / 200, 1) : 64 * 1024;
    if (*transfer.progress && (transfer.reported < 0 || now - transfer.reported >= step ||
                               (total > 0 && now == total && transfer.reported != now))) {
        transfer.reported = now;
        (*transfer.progress)(now, total);
    }
    return 0;
}

// A new file for the download, only the user's to read, beside the target.
bool OpenDownloadFile(const QString& directory, QFile& file) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name =
            QString::fromLatin1(kDownloadPrefix) +
            QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
        file.setFileName(QDir(directory).filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            return true;
        }
        if (QFileInfo::exists(file.fileName())) {
            continue;  // taken: another name
        }
        return false;
    }
    return false;
}

// The download, or the reason it failed (empty on success).
QString Download(const UpdatePlan& plan, Transfer& transfer) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   &curl_easy_cleanup);
    if (!curl) {
        return QStringLiteral("无法初始化下载");
    }
    const QByteArray url = plan.address.toUtf8();
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);  // an error page is no download
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 15L);
    // A stalled transfer ends after a minute below 1 byte a second; a slow one may take its time.
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(transfer.limit));
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    const CURLcode result = curl_easy_perform(curl.get());
    if (result == CURLE_OK) {
        return {};
    }
    if (result == CURLE_FILESIZE_EXCEEDED) {
        transfer.too_large = true;
    }
    if (transfer.too_large) {
        return QStringLiteral("文件比发布清单所写的大");
    }
    if (transfer.write_failed) {
        return QStringLiteral("无法写入下载的文件");
    }
    return QString::fromUtf8(error[0] != '\0' ? error : curl_easy_strerror(result));
}

}  // namespace

UpdateResult DownloadVerifyInstall(const UpdatePlan& plan, const std::atomic<bool>& cancelled,
                                   const ProgressFunction& progress) {
    const QString target = QDir(plan.target_directory).filePath(plan.file_name);
    QFile file;
    if (!OpenDownloadFile(plan.target_directory, file)) {
        return {UpdateStatus::InstallFailed,
                QStringLiteral("无法在 %1 中写入文件，未做任何更改")
                    .arg(QDir::toNativeSeparators(plan.target_directory))};
    }
    // Whatever happens below, the temporary file does not outlive this function.
    struct Cleanup {
        QFile& file;
        bool keep = false;
        ~Cleanup() {
            file.close();
            if (!keep) {
                file.remove();
            }
        }
    } cleanup{file};

    if (plan.manifest.size > static_cast<std::uint64_t>(kLargestDownload)) {
        return {UpdateStatus::DownloadFailed, QStringLiteral("文件太大，未做任何更改")};
    }
    Transfer transfer;
    transfer.file = &file;
    transfer.limit = static_cast<std::int64_t>(plan.manifest.size);
    transfer.cancelled = &cancelled;
    transfer.progress = &progress;
    const QString failure = Download(plan, transfer);
    if (cancelled.load()) {
        return {UpdateStatus::Cancelled, QStringLiteral("已取消升级，未做任何更改")};
    }
    if (transfer.too_large) {
        return {
            UpdateStatus::DownloadMismatch,
            QStringLiteral("下载的文件比签名的发布清单所写的大，已删除下载的文件，未做任何更改")};
    }
    if (!failure.isEmpty()) {
        return {UpdateStatus::DownloadFailed,
                QStringLiteral("下载失败（%1），未做任何更改").arg(failure)};
    }
    // The bytes go to the disk before the rename makes them the target.
    file.flush();
    SyncDescriptorToDisk(file.handle());
    file.close();

    // The bytes checked are the bytes on the disk, the ones the rename puts in place.
    const std::optional<release::Digest> digest =
        release::DigestOfFile(file.fileName().toStdU16String());
    if (!digest) {
        return {UpdateStatus::InstallFailed, QStringLiteral("无法读取下载的文件，未做任何更改")};
    }
    if (*digest != release::Digest{plan.manifest.size, plan.manifest.sha256}) {
        return {UpdateStatus::DownloadMismatch,
                QStringLiteral("下载的文件与签名的发布清单不符，已删除下载的文件，未做任何更改")};
    }
    if (cancelled.load()) {
        return {UpdateStatus::Cancelled, QStringLiteral("已取消升级，未做任何更改")};
    }

    const QFileInfo old(target);
    const QFileDevice::Permissions permissions =
        old.exists() && !old.isSymLink() ? QFile::permissions(target)
                                         : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(file.fileName(), permissions);
    // One rename in the same directory: the target is the old file or the new one, never a part.
    std::error_code error;
    std::filesystem::rename(file.fileName().toStdU16String(), target.toStdU16String(), error);
    if (error) {
        return {UpdateStatus::InstallFailed,
                QStringLiteral("无法替换 %1（%2），已删除下载的文件，未做任何更改")
                    .arg(plan.file_name, QString::fromLocal8Bit(error.message()))};
    }
    cleanup.keep = true;
    SyncDirectoryToDisk(plan.target_directory.toStdU16String());
    return {UpdateStatus::Done, QStringLiteral("升级完成")};
}

}  // namespace velandor::updater
