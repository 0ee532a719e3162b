// velandor-updater: puts a new release of the program in place.
//
//   velandor-updater [--quiet] [--public-key FILE] JOB_FILE
//
// JOB_FILE is the job the program writes (update_launcher.h): section 软件升级 with 窗口标题,
// 文件保存 (the target directory), 远程文件 (the download address), 版本, 文件大小, 文件摘要 and
// 签名 (base64 of the Ed25519 signature of the release manifest). Before anything is downloaded
// the updater checks with the publisher's public key that the signature is that of the manifest
// of product Velandor, this version, the file name the address names, this size and this SHA-256;
// so a signed file cannot be installed under another name, nor an older signed release be offered
// as this version. It then downloads the file into the target directory under a temporary name,
// checks its size and SHA-256 against the manifest, and only then renames it over the file the
// address names; every failure deletes the download and changes nothing. The job file and its
// directory are deleted at the end.
//
// The public key: --public-key FILE, else the environment variable VELANDOR_RELEASE_PUBLIC_KEY
// (base64), else the key built in from data/release-public-key.txt. --quiet shows no message
// boxes: the exit status (UpdateStatus) and a line on standard error tell the outcome.
#include <curl/curl.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <atomic>
#include <cstdio>
#include <optional>
#include <thread>

#include "platform/private_file.h"
#include "release/release_keys.h"
#include "update_job.h"
#include "update_run.h"
#include "updater_window.h"

using namespace velandor::updater;

namespace {

// Deletes the job file and then its directory, when nothing else is left in it.
class JobRemoval {
  public:
    explicit JobRemoval(QString job) : job_(std::move(job)) {}
    ~JobRemoval() {
        QFile::remove(job_);
        QDir().rmdir(QFileInfo(job_).absolutePath());  // rmdir removes empty directories only
    }
    JobRemoval(const JobRemoval&) = delete;
    JobRemoval& operator=(const JobRemoval&) = delete;

  private:
    QString job_;
};

std::optional<velandor::release::PublicKey> ChosenPublicKey(const QCommandLineParser& parser,
                                                            const QCommandLineOption& option) {
    if (parser.isSet(option)) {
        QFile file(parser.value(option));
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return velandor::release::ParsePublicKey(file.readAll().toStdString());
    }
    const QByteArray from_environment = qgetenv("VELANDOR_RELEASE_PUBLIC_KEY");
    if (!from_environment.trimmed().isEmpty()) {
        return velandor::release::ParsePublicKey(from_environment.toStdString());
    }
    return velandor::release::ParsePublicKey(BuiltInPublicKeyText());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velandor-updater"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Puts a new release of Velandor in place."));
    parser.addHelpOption();
    const QCommandLineOption quiet_option(
        QStringLiteral("quiet"),
        QStringLiteral("No message boxes; the exit status tells the outcome."));
    const QCommandLineOption key_option(
        QStringLiteral("public-key"),
        QStringLiteral("The publisher's Ed25519 public key (base64, # comment lines) in FILE."),
        QStringLiteral("FILE"));
    parser.addOption(quiet_option);
    parser.addOption(key_option);
    parser.addPositionalArgument(QStringLiteral("JOB_FILE"), QStringLiteral("The update job."));
    if (!parser.parse(QApplication::arguments())) {
        std::fprintf(stderr, "velandor-updater: %s\n%s", qPrintable(parser.errorText()),
                     qPrintable(parser.helpText()));
        return static_cast<int>(UpdateStatus::Usage);
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "velandor-updater: one JOB_FILE is needed\n%s",
                     qPrintable(parser.helpText()));
        return static_cast<int>(UpdateStatus::Usage);
    }
    const bool quiet = parser.isSet(quiet_option);
    const QString job_file = parser.positionalArguments().front();

    QString title = QStringLiteral("Velandor");
    const auto finish = [&](const UpdateResult& result) {
        std::fprintf(stderr, "velandor-updater: %s\n", qPrintable(result.message));
        if (!quiet) {
            if (result.status == UpdateStatus::Done) {
                QMessageBox::information(nullptr, title, result.message);
            } else {
                QMessageBox::warning(nullptr, title, result.message);
            }
        }
        return static_cast<int>(result.status);
    };

    // A job another user could have written or swapped is neither followed nor deleted.
    if (!velandor::IsPrivateFile(job_file.toStdU16String())) {
        return finish({UpdateStatus::BadJob,
                       QStringLiteral("升级任务不在只有您能写入的目录中，未做任何更改")});
    }
    const std::optional<UpdateJob> job = ReadUpdateJob(job_file);
    if (!job) {
        return finish({UpdateStatus::BadJob, QStringLiteral("无法读取升级任务，未做任何更改")});
    }
    const JobRemoval job_removal(job_file);
    if (!job->title.trimmed().isEmpty()) {
        title = job->title;
    }

    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        return finish(
            {UpdateStatus::DownloadFailed, QStringLiteral("无法初始化下载，未做任何更改")});
    }
    UpdatePlan plan;
    const std::optional<velandor::release::PublicKey> key = ChosenPublicKey(parser, key_option);
    if (!key) {
        return finish({UpdateStatus::BadPublicKey, QStringLiteral("发布者公钥无效，未做任何更改")});
    }
    const QFileInfo directory(job->target_directory);
    if (!directory.isAbsolute() || !directory.isDir()) {
        return finish(
            {UpdateStatus::BadJob, QStringLiteral("保存目录 %1 不存在或不是完整路径，未做任何更改")
                                       .arg(job->target_directory)});
    }
    plan.target_directory = directory.absoluteFilePath();
    const std::optional<QString> name = TargetFileName(job->remote_file);
    if (!name) {
        return finish(
            {UpdateStatus::BadTargetName,
             QStringLiteral("下载地址 %1 没有可用的文件名，未做任何更改").arg(job->remote_file)});
    }
    plan.address = job->remote_file;
    plan.file_name = *name;
    const std::optional<velandor::release::ReleaseManifest> manifest =
        ClaimedManifest(*job, plan.file_name);
    if (job->signature.empty() || !manifest) {
        return finish({UpdateStatus::MissingSignature,
                       QStringLiteral("升级信息缺少签名、版本、文件大小或摘要，未做任何更改")});
    }
    if (!velandor::release::VerifyManifest(*key, *manifest, job->signature)) {
        return finish({UpdateStatus::SignatureRejected,
                       QStringLiteral("签名校验失败：发布者没有以此版本和文件名发布这个文件，"
                                      "未做任何更改")});
    }
    plan.manifest = *manifest;

    UpdaterWindow window(title, plan.file_name);
    std::atomic<bool> cancelled{false};
    QObject::connect(&window, &UpdaterWindow::CancelRequested, [&cancelled] { cancelled = true; });
    window.show();

    UpdateResult result;
    std::thread worker([&] {
        const UpdateResult outcome = DownloadVerifyInstall(
            plan, cancelled, [&window](std::int64_t received, std::int64_t total) {
                QMetaObject::invokeMethod(
                    &window, [&window, received, total] { window.SetProgress(received, total); },
                    Qt::QueuedConnection);
            });
        QMetaObject::invokeMethod(
            &window,
            [&result, &window, outcome] {
                result = outcome;
                window.Finish();
                // exit(), not quit(): quit() first asks every window to close.
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    });
    QApplication::exec();
    worker.join();
    return finish(result);
}
