#include "update_launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>

#include "gbk_qt.h"
#include "shell/profile_text.h"
#include "text/gbk.h"

namespace velandor::app {

std::string UpdateJobText(const UpdateInfo& info, const QString& target_directory) {
    QString directory = QDir::toNativeSeparators(target_directory);
    if (!directory.endsWith(QDir::separator())) {
        directory += QDir::separator();
    }
    const std::string section = Gbk(kUpdateJobSection);
    std::string text;
    const std::pair<const char*, std::string> values[] = {
        {"窗口标题", "Velandor"},
        {"文件保存", ToGbk(directory)},
        {"远程文件", info.download_address},
        {"版本", info.latest_version},
        {"文件大小", info.download_size},
        {"文件摘要", info.download_sha256},
        {"签名", info.signature},
    };
    for (const auto& [key, value] : values) {
        // The keys are fixed and usable, so every step succeeds.
        text = WithProfileValue(text, section, Gbk(key), value).value_or(text);
    }
    return text;
}

QString WriteUpdateJob(const UpdateInfo& info, const QString& target_directory) {
    if (info.download_address.empty() || target_directory.isEmpty() ||
        FromGbk(ToGbk(target_directory)) != target_directory) {
        return {};
    }
    // mkdtemp on Unix: a new directory with mode 0700; the user's own temporary folder on Windows.
    QTemporaryDir directory(QDir::tempPath() + QStringLiteral("/velandor-update-XXXXXX"));
    if (!directory.isValid()) {
        return {};
    }
    const QString job = directory.filePath(QString::fromUtf8(kUpdateJobFileName));
    QFile file(job);
    const std::string text = UpdateJobText(info, target_directory);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.flush()) {
        return {};  // the directory removes itself
    }
    file.close();
    directory.setAutoRemove(false);
    return job;
}

QString UpdaterProgram() {
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("velandor-updater.exe");
#else
    const QString name = QStringLiteral("velandor-updater");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

bool LaunchUpdater(const UpdateInfo& info) {
    return LaunchUpdater(info, UpdaterProgram());
}

bool LaunchUpdater(const UpdateInfo& info, const QString& program) {
    const QString job = WriteUpdateJob(info, QCoreApplication::applicationDirPath());
    if (job.isEmpty()) {
        return false;
    }
    if (QProcess::startDetached(program, {job})) {
        return true;
    }
    QFile::remove(job);
    QDir().rmdir(QFileInfo(job).path());
    return false;
}

}  // namespace velandor::app
