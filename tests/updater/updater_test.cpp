// velandor-updater: the job the program's launcher writes, the signed release manifest checked with
// a key pair the test makes, the download from a web server the test starts on 127.0.0.1, its size
// and SHA-256, and the rename; at the end a release made with velandor-server's own release-keygen
// and release-sign. The updater runs as a process with --quiet; its window shows offscreen.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "app/http_responder.h"
#include "qt/qt_test_registry.h"
#include "release/release_keys.h"
#include "shell/profile_text.h"
#include "text/gbk.h"
#include "update_job.h"
#include "update_launcher.h"
#include "updater_window.h"

using velandor::Gbk;
using velandor::ProfileValue;
using velandor::UpdateInfo;
using velandor::release::ParsePublicKey;
using velandor::test::HttpAnswer;
using velandor::test::HttpResponder;
using velandor::test::RefusingPort;
using velandor::updater::TargetFileName;
using velandor::updater::UpdaterWindow;
using velandor::updater::UpdateStatus;

Q_DECLARE_METATYPE(UpdateStatus)

namespace {

// What the release server sends: octet streams, and "missing" with 404 for paths it does not have.
const QByteArray kOctetStream = "application/octet-stream";
const HttpAnswer kNotFound{404, kOctetStream, "missing"};

const QString kTarget = QStringLiteral("velandor-bin");

velandor::release::Digest DigestOf(const QByteArray& bytes) {
    return velandor::release::DigestOf(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// An Ed25519 key pair made for the test.
struct KeyPair {
    QByteArray PublicBase64() const { return QByteArray::fromStdString(text.public_key); }

    // The signature of the manifest that publishes `bytes` as `version` under `name`.
    std::string Sign(const QByteArray& bytes, const std::string& version = "22.1",
                     const QString& name = kTarget) const {
        const velandor::release::Digest digest = DigestOf(bytes);
        return velandor::release::SignManifest(
                   text.secret,
                   {"Velandor", version, name.toStdString(), digest.size, digest.sha256})
            .value_or("?");
    }

    velandor::release::KeyPairText text = velandor::release::GenerateKeyPair();
};

// The bytes of a "new release": 300 KB, so the download reports progress more than once.
QByteArray NewRelease() {
    QRandomGenerator random(22);
    QByteArray bytes(300 * 1024, '\0');
    for (char& b : bytes) {
        b = static_cast<char>(random.bounded(256));
    }
    return bytes;
}

const QByteArray kOldRelease = "the old program";

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Every entry of a directory, hidden ones too.
QStringList Entries(const QString& directory) {
    return QDir(directory).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t Mode(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

struct Outcome {
    int exit_code = -1;
    QString errors;
};

// Runs velandor-updater --quiet with `arguments` and the environment changes, serving requests
// while it runs.
Outcome RunUpdater(const QStringList& arguments,
                   const std::map<QString, QString>& environment = {}) {
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.remove(QStringLiteral("VELANDOR_RELEASE_PUBLIC_KEY"));
    for (const auto& [name, value] : environment) {
        variables.insert(name, value);
    }
    process.setProcessEnvironment(variables);
    process.setProgram(QStringLiteral(VELANDOR_UPDATER_PATH));
    process.setArguments(QStringList{QStringLiteral("--quiet")} + arguments);
    QSignalSpy finished(&process, &QProcess::finished);
    process.start();
    if (!process.waitForStarted() || (finished.isEmpty() && !finished.wait(120000))) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

int Code(UpdateStatus status) {
    return static_cast<int>(status);
}

}  // namespace

class UpdaterTest : public QObject {
    Q_OBJECT

  private:
    KeyPair test_key_;
    KeyPair other_key_;
    QTemporaryDir keys_;

    // A file holding a public key the way data/release-public-key.txt does.
    QString KeyFile(const QString& name, const QByteArray& base64) {
        const QString path = keys_.filePath(name);
        WriteAll(path, "# a key made by the test\n\n" + base64 + "\n");
        return path;
    }

    // A directory that holds the old release (rwxr-xr-x) when `with_old` is true.
    static void PrepareInstall(const QTemporaryDir& install, bool with_old) {
        if (with_old) {
            QVERIFY(WriteAll(install.filePath(kTarget), kOldRelease));
            QVERIFY(::chmod(QFile::encodeName(install.filePath(kTarget)).constData(), 0755) == 0);
        }
    }

    // The job for `release` offered as version 22.1 at `address`, with its size and SHA-256 and
    // `signature`.
    static QString WriteJob(const QString& address, const QByteArray& release,
                            const std::string& signature, const QString& directory) {
        UpdateInfo info;
        info.latest_version = "22.1";
        info.download_address = address.toStdString();
        const velandor::release::Digest digest = DigestOf(release);
        info.download_size = std::to_string(digest.size);
        info.download_sha256 = digest.sha256;
        info.signature = signature;
        return velandor::app::WriteUpdateJob(info, directory);
    }

  private slots:
    void initTestCase() { QVERIFY(keys_.isValid()); }

    // --- The program's side: the job -------------------------------------------------------

    void TheJobHoldsItsKeysInOrder() {
        UpdateInfo info;
        info.download_address = "http://127.0.0.1:8936/ver/velandor";
        info.latest_version = "22.1";
        info.download_size = "1234";
        info.download_sha256 = std::string(64, 'a');
        info.signature = "c2lnbmF0dXJl";
        const std::string text =
            velandor::app::UpdateJobText(info, QStringLiteral("/opt/velandor 新"));
        const std::string section = Gbk("软件升级");
        const auto value = [&](const char* key) {
            return ProfileValue(text, section, Gbk(key)).value_or("?");
        };
        QVERIFY(value("窗口标题") == "Velandor");
        QVERIFY(value("文件保存") == Gbk("/opt/velandor 新/"));
        QVERIFY(value("远程文件") == info.download_address);
        QVERIFY(value("版本") == "22.1");
        QVERIFY(value("文件大小") == "1234");
        QVERIFY(value("文件摘要") == info.download_sha256);
        QVERIFY(value("签名") == info.signature);
        std::size_t previous = 0;
        for (const char* key : {"[软件升级]", "窗口标题=", "文件保存=", "远程文件=", "版本=",
                                "文件大小=", "文件摘要=", "签名="}) {
            const std::size_t at = text.find(Gbk(key));
            QVERIFY2(at != std::string::npos && at >= previous, key);
            previous = at;
        }
    }

    void TheJobGoesToAPrivateDirectory() {
        QTemporaryDir install;
        const QString job =
            WriteJob(QStringLiteral("http://127.0.0.1/x/y"), "x", "s", install.path());
        QVERIFY(!job.isEmpty());
        const QString directory = QFileInfo(job).absolutePath();
        QVERIFY(directory.startsWith(QDir::tempPath()));
        QCOMPARE(Mode(directory), mode_t{0700});
        QCOMPARE(Mode(job), mode_t{0600});
        QCOMPARE(Entries(directory), QStringList{QFileInfo(job).fileName()});
        QVERIFY(QDir(directory).removeRecursively());
    }

    void NoJobWithoutSomethingToDownloadOrForADirectoryGbkCannotName() {
        QCOMPARE(WriteJob(QString(), "x", "s", QStringLiteral("/tmp")), QString());
        QCOMPARE(WriteJob(QStringLiteral("http://127.0.0.1/x"), "x", "s", QString()), QString());
        QCOMPARE(WriteJob(QStringLiteral("http://127.0.0.1/x"), "x", "s",
                          QStringLiteral("/tmp/\U0001F600")),
                 QString());
    }

    // --- Names, keys and signatures ---------------------------------------------------------

    void TargetNamesStayInsideTheDirectory_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");  // empty: refused
        QTest::newRow("plain") << "http://h/ver/velandor"
                               << "velandor";
        QTest::newRow("https, a query") << "https://h/ver/velandor.exe?x=1"
                                        << "velandor.exe";
        QTest::newRow("a Chinese name") << "http://h/ver/%E8%B5%B7%E5%90%8D.exe"
                                        << "起名.exe";
        QTest::newRow("dot segments before the name") << "http://h/ver/../velandor"
                                                      << "velandor";
        QTest::newRow("an encoded ../") << "http://h/ver/..%2Fvelandor"
                                        << "";
        QTest::newRow("an encoded ../../") << "http://h/ver/..%2F..%2Fvelandor"
                                           << "";
        QTest::newRow("an encoded ..\\") << "http://h/ver/..%5Cvelandor"
                                         << "";
        QTest::newRow("..") << "http://h/ver/.."
                            << "";
        QTest::newRow("an encoded ..") << "http://h/ver/%2E%2E"
                                       << "";
        QTest::newRow(".") << "http://h/ver/."
                           << "";
        QTest::newRow("no name") << "http://h/ver/"
                                 << "";
        QTest::newRow("no path") << "http://h"
                                 << "";
        QTest::newRow("a drive") << "http://h/ver/C%3Avelandor"
                                 << "";
        QTest::newRow("a hidden name") << "http://h/ver/.bashrc"
                                       << "";
        QTest::newRow("a NUL") << "http://h/ver/velandor%00.txt"
                               << "";
        QTest::newRow("a line end") << "http://h/ver/velandor%0A"
                                    << "";
        QTest::newRow("a trailing dot") << "http://h/ver/velandor."
                                        << "";
        QTest::newRow("a device name") << "http://h/ver/nul.txt"
                                       << "";
        QTest::newRow("malformed UTF-8") << "http://h/ver/%FF.exe"
                                         << "";
        QTest::newRow("too long") << QStringLiteral("http://h/ver/") + QString(256, u'a') << "";
        QTest::newRow("ftp") << "ftp://h/ver/velandor"
                             << "";
        QTest::newRow("a file address") << "file:///etc/passwd"
                                        << "";
        QTest::newRow("no address") << ""
                                    << "";
    }
    void TargetNamesStayInsideTheDirectory() {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(TargetFileName(address).value_or(QString()), name);
    }

    void PublicKeysAndSignaturesReadOnlyWhenWhole_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        const QByteArray key = test_key_.PublicBase64();
        QTest::newRow("a bare key") << key << true;
        QTest::newRow("comments, blanks and CR LF") << "# one\r\n\r\n  " + key + "  \r\n# two\n"
                                                    << true;
        QTest::newRow("two keys") << key + "\n" + key << false;
        QTest::newRow("no key") << QByteArray("# nothing\n") << false;
        QTest::newRow("one byte short") << QByteArray::fromBase64(key).left(31).toBase64() << false;
        QTest::newRow("a signature's length") << QByteArray(64, 'x').toBase64() << false;
        QTest::newRow("not base64") << QByteArray("!!!!") << false;
        QTest::newRow("base64 then rubbish") << key + "xyz" << false;
    }
    void PublicKeysAndSignaturesReadOnlyWhenWhole() {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QCOMPARE(ParsePublicKey(text.toStdString()).has_value(), valid);
    }

    void TheBuiltInKeyIsThePublishersKey() {
        const auto built_in = ParsePublicKey(velandor::updater::BuiltInPublicKeyText());
        QVERIFY(built_in.has_value());
        const QByteArray file =
            ReadAll(QStringLiteral(VELANDOR_SOURCE_DIR "/data/release-public-key.txt"));
        QVERIFY(file.startsWith('#'));
        QVERIFY(ParsePublicKey(file.toStdString()) == built_in);
    }

    // --- The updater at work ----------------------------------------------------------------

    void DownloadsAreCheckedBeforeTheyReplaceAnything_data() {
        QTest::addColumn<bool>("with_old");
        // good, other key, missing, malformed; older version: the manifest of 21.0 offered as
        // 22.1 (a roll-back); other name: the manifest of the same bytes under another file name
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("served");  // as signed, changed (one byte), longer
        QTest::addColumn<QString>("server");  // serves, error page, refused
        QTest::addColumn<UpdateStatus>("expected");
        QTest::addColumn<bool>("requested");
        using S = UpdateStatus;
        QTest::newRow("a good download replaces the old file") << true << "good"
                                                               << "as signed"
                                                               << "serves" << S::Done << true;
        QTest::newRow("a good download of a new file") << false << "good"
                                                       << "as signed"
                                                       << "serves" << S::Done << true;
        QTest::newRow("a changed byte") << true << "good"
                                        << "changed"
                                        << "serves" << S::DownloadMismatch << true;
        QTest::newRow("a longer file") << true << "good"
                                       << "longer"
                                       << "serves" << S::DownloadMismatch << true;
        QTest::newRow("a changed byte, no old file") << false << "good"
                                                     << "changed"
                                                     << "serves" << S::DownloadMismatch << true;
        QTest::newRow("signed by another key") << true << "other key"
                                               << "as signed"
                                               << "serves" << S::SignatureRejected << false;
        QTest::newRow("an older release offered as the newest")
            << true << "older version"
            << "as signed"
            << "serves" << S::SignatureRejected << false;
        QTest::newRow("a release signed under another name")
            << true << "other name"
            << "as signed"
            << "serves" << S::SignatureRejected << false;
        QTest::newRow("no signature") << true << "missing"
                                      << "as signed"
                                      << "serves" << S::MissingSignature << false;
        QTest::newRow("a signature that is no signature")
            << true << "malformed"
            << "as signed"
            << "serves" << S::SignatureRejected << false;
        QTest::newRow("an error page") << true << "good"
                                       << "as signed"
                                       << "error page" << S::DownloadFailed << true;
        QTest::newRow("a refused port") << true << "good"
                                        << "as signed"
                                        << "refused" << S::DownloadFailed << false;
    }
    void DownloadsAreCheckedBeforeTheyReplaceAnything() {
        QFETCH(bool, with_old);
        QFETCH(QString, signature);
        QFETCH(QString, served);
        QFETCH(QString, server);
        QFETCH(UpdateStatus, expected);
        QFETCH(bool, requested);

        const QByteArray release = NewRelease();
        QByteArray bytes = release;
        if (served == QStringLiteral("changed")) {
            bytes[1000] = static_cast<char>(bytes[1000] ^ 0x01);
        } else if (served == QStringLiteral("longer")) {
            bytes += "!";
        }
        HttpResponder http(kNotFound);
        if (server != QStringLiteral("error page")) {
            http.routes["/ver/" + kTarget.toUtf8()] = {200, kOctetStream, bytes};
        }
        const QString root = server == QStringLiteral("refused")
                                 ? QStringLiteral("http://127.0.0.1:%1").arg(RefusingPort())
                                 : http.Root();
        std::string signature_text;
        if (signature == QStringLiteral("good")) {
            signature_text = test_key_.Sign(release);
        } else if (signature == QStringLiteral("other key")) {
            signature_text = other_key_.Sign(release);
        } else if (signature == QStringLiteral("malformed")) {
            signature_text = test_key_.Sign(release).substr(8);
        } else if (signature == QStringLiteral("older version")) {
            signature_text = test_key_.Sign(release, "21.0");
        } else if (signature == QStringLiteral("other name")) {
            signature_text = test_key_.Sign(release, "22.1", QStringLiteral("velandor-other"));
        }

        QTemporaryDir install;
        PrepareInstall(install, with_old);
        const QString job = WriteJob(root + QStringLiteral("/ver/") + kTarget, release,
                                     signature_text, install.path());
        QVERIFY(!job.isEmpty());

        const Outcome outcome =
            RunUpdater({QStringLiteral("--public-key"),
                        KeyFile(QStringLiteral("test.pub"), test_key_.PublicBase64()), job});
        QVERIFY2(outcome.exit_code == Code(expected), qPrintable(outcome.errors));
        QCOMPARE(http.Requests().isEmpty(), !requested);

        const QString target = install.filePath(kTarget);
        const bool done = expected == UpdateStatus::Done;
        const bool target_exists = done || with_old;
        QCOMPARE(Entries(install.path()), target_exists ? QStringList{kTarget} : QStringList{});
        if (target_exists) {
            QCOMPARE(ReadAll(target), done ? release : kOldRelease);
            QCOMPARE(Mode(target), with_old ? mode_t{0755} : mode_t{0644});
        }
        QVERIFY2(!QFileInfo::exists(job), "the job file is deleted");
        QVERIFY2(!QFileInfo::exists(QFileInfo(job).absolutePath()), "and its directory");
    }

    void ThePublicKeyComesFromTheOptionTheEnvironmentOrTheBuiltInDefault_data() {
        QTest::addColumn<QString>("option");       // the key in --public-key FILE
        QTest::addColumn<QString>("environment");  // VELANDOR_RELEASE_PUBLIC_KEY
        QTest::addColumn<UpdateStatus>("expected");
        using S = UpdateStatus;
        QTest::newRow("neither: the built-in key, not the test's") << ""
                                                                   << "" << S::SignatureRejected;
        QTest::newRow("the environment") << ""
                                         << "test" << S::Done;
        QTest::newRow("the environment, another key") << ""
                                                      << "other" << S::SignatureRejected;
        QTest::newRow("the option before the environment") << "test"
                                                           << "other" << S::Done;
        QTest::newRow("the option before the environment, another key")
            << "other"
            << "test" << S::SignatureRejected;
        QTest::newRow("an option file that is no key") << "rubbish"
                                                       << "test" << S::BadPublicKey;
        QTest::newRow("an option file that is missing") << "missing"
                                                        << "test" << S::BadPublicKey;
        QTest::newRow("an environment value that is no key") << ""
                                                             << "rubbish" << S::BadPublicKey;
    }
    void ThePublicKeyComesFromTheOptionTheEnvironmentOrTheBuiltInDefault() {
        QFETCH(QString, option);
        QFETCH(QString, environment);
        QFETCH(UpdateStatus, expected);
        const auto key_text = [this](const QString& which) {
            return which == QStringLiteral("test")    ? test_key_.PublicBase64()
                   : which == QStringLiteral("other") ? other_key_.PublicBase64()
                                                      : QByteArray("bm90IGEga2V5");
        };
        const QByteArray release = NewRelease();
        HttpResponder http(kNotFound);
        http.routes["/ver/" + kTarget.toUtf8()] = {200, kOctetStream, release};
        QTemporaryDir install;
        PrepareInstall(install, true);
        const QString job = WriteJob(http.Root() + QStringLiteral("/ver/") + kTarget, release,
                                     test_key_.Sign(release), install.path());

        QStringList arguments;
        if (option == QStringLiteral("missing")) {
            arguments << QStringLiteral("--public-key") << keys_.filePath(QStringLiteral("none"));
        } else if (!option.isEmpty()) {
            arguments << QStringLiteral("--public-key") << KeyFile(option, key_text(option));
        }
        std::map<QString, QString> variables;
        if (!environment.isEmpty()) {
            variables[QStringLiteral("VELANDOR_RELEASE_PUBLIC_KEY")] =
                QString::fromLatin1(key_text(environment));
        }
        const Outcome outcome = RunUpdater(arguments << job, variables);
        QVERIFY2(outcome.exit_code == Code(expected), qPrintable(outcome.errors));
        const bool done = expected == UpdateStatus::Done;
        QCOMPARE(ReadAll(install.filePath(kTarget)), done ? release : kOldRelease);
        QCOMPARE(Entries(install.path()), QStringList{kTarget});
        // The manifest is checked before anything is downloaded.
        QCOMPARE(http.Requests().isEmpty(), expected != UpdateStatus::Done);
        QVERIFY(!QFileInfo::exists(job));
    }

    void ANameThatWouldLeaveTheDirectoryIsRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("../") << "/ver/..%2Fescaped";
        QTest::newRow("../../") << "/ver/..%2F..%2Fescaped";
        QTest::newRow("..\\") << "/ver/..%5Cescaped";
        QTest::newRow("..") << "/ver/%2E%2E";
        QTest::newRow("an absolute name") << "/ver/%2Ftmp%2Fescaped";
    }
    void ANameThatWouldLeaveTheDirectoryIsRefused() {
        QFETCH(QString, path);
        const QByteArray release = NewRelease();
        HttpResponder http(kNotFound);
        http.routes[path.toUtf8()] = {200, kOctetStream, release};
        QTemporaryDir outer;
        QVERIFY(QDir(outer.path()).mkpath(QStringLiteral("a/b")));
        const QString install = outer.filePath(QStringLiteral("a/b"));
        const QString job = WriteJob(http.Root() + path, release, test_key_.Sign(release), install);
        const Outcome outcome =
            RunUpdater({QStringLiteral("--public-key"),
                        KeyFile(QStringLiteral("test.pub"), test_key_.PublicBase64()), job});
        QVERIFY2(outcome.exit_code == Code(UpdateStatus::BadTargetName),
                 qPrintable(outcome.errors));
        QVERIFY(http.Requests().isEmpty());
        QCOMPARE(Entries(outer.path()), QStringList{QStringLiteral("a")});
        QCOMPARE(Entries(outer.filePath(QStringLiteral("a"))), QStringList{QStringLiteral("b")});
        QCOMPARE(Entries(install), QStringList{});
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/escaped")));
        QVERIFY(!QFileInfo::exists(job));
    }

    void DotSegmentsBeforeTheNameStayInside() {
        const QByteArray release = NewRelease();
        HttpResponder http(kNotFound);
        http.routes["/escaped"] = {200, kOctetStream,
                                   release};  // curl resolves /ver/../ as browsers do
        QTemporaryDir outer;
        QVERIFY(QDir(outer.path()).mkpath(QStringLiteral("a")));
        const QString install = outer.filePath(QStringLiteral("a"));
        const QString job =
            WriteJob(http.Root() + QStringLiteral("/ver/../escaped"), release,
                     test_key_.Sign(release, "22.1", QStringLiteral("escaped")), install);
        const Outcome outcome =
            RunUpdater({QStringLiteral("--public-key"),
                        KeyFile(QStringLiteral("test.pub"), test_key_.PublicBase64()), job});
        QVERIFY2(outcome.exit_code == Code(UpdateStatus::Done), qPrintable(outcome.errors));
        QCOMPARE(Entries(outer.path()), QStringList{QStringLiteral("a")});
        QCOMPARE(ReadAll(install + QStringLiteral("/escaped")), release);
    }

    void AJobOthersCouldWriteIsNeitherFollowedNorDeleted() {
        const QByteArray release = NewRelease();
        HttpResponder http(kNotFound);
        http.routes["/ver/" + kTarget.toUtf8()] = {200, kOctetStream, release};
        QTemporaryDir install;
        PrepareInstall(install, true);
        const QString job = WriteJob(http.Root() + QStringLiteral("/ver/") + kTarget, release,
                                     test_key_.Sign(release), install.path());
        const QString directory = QFileInfo(job).absolutePath();
        QVERIFY(::chmod(QFile::encodeName(directory).constData(), 0777) == 0);
        const Outcome shared =
            RunUpdater({QStringLiteral("--public-key"),
                        KeyFile(QStringLiteral("test.pub"), test_key_.PublicBase64()), job});
        QVERIFY2(shared.exit_code == Code(UpdateStatus::BadJob), qPrintable(shared.errors));
        QVERIFY(QFileInfo::exists(job));

        // A link to a job is no job either.
        QVERIFY(::chmod(QFile::encodeName(directory).constData(), 0700) == 0);
        const QString link = directory + QStringLiteral("/link.ini");
        QVERIFY(QFile::link(job, link));
        const Outcome linked =
            RunUpdater({QStringLiteral("--public-key"),
                        KeyFile(QStringLiteral("test.pub"), test_key_.PublicBase64()), link});
        QVERIFY2(linked.exit_code == Code(UpdateStatus::BadJob), qPrintable(linked.errors));
        QVERIFY(http.Requests().isEmpty());
        QCOMPARE(ReadAll(install.filePath(kTarget)), kOldRelease);
        QVERIFY(QDir(directory).removeRecursively());
    }

    void AJobThatIsNoJob_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("directory");  // 文件保存; "install" for the test's directory
        QTest::addColumn<UpdateStatus>("expected");
        QTest::addColumn<bool>("deleted");
        using S = UpdateStatus;
        QTest::newRow("another section")
            << QByteArray("[Other]\r\nx=1\r\n") << "" << S::BadJob << false;
        QTest::newRow("a relative directory")
            << QByteArray() << "relative/dir" << S::BadJob << true;
        QTest::newRow("a missing directory")
            << QByteArray() << "/nonexistent/velandor" << S::BadJob << true;
    }
    void AJobThatIsNoJob() {
        QFETCH(QByteArray, content);
        QFETCH(QString, directory);
        QFETCH(UpdateStatus, expected);
        QFETCH(bool, deleted);
        QTemporaryDir job_directory;
        QVERIFY(::chmod(QFile::encodeName(job_directory.path()).constData(), 0700) == 0);
        const QString job = job_directory.filePath(QStringLiteral("job.ini"));
        if (content.isEmpty()) {
            UpdateInfo info;
            info.download_address = "http://127.0.0.1:1/ver/velandor";
            info.signature = "x";
            content = QByteArray::fromStdString(velandor::app::UpdateJobText(info, directory));
        }
        QVERIFY(WriteAll(job, content));
        QVERIFY(::chmod(QFile::encodeName(job).constData(), 0600) == 0);
        const Outcome outcome = RunUpdater({job});
        QVERIFY2(outcome.exit_code == Code(expected), qPrintable(outcome.errors));
        QCOMPARE(!QFileInfo::exists(job), deleted);
    }

    void TheCommandLineNeedsOneJob() {
        QCOMPARE(RunUpdater({}).exit_code, Code(UpdateStatus::Usage));
        QCOMPARE(RunUpdater({QStringLiteral("a"), QStringLiteral("b")}).exit_code,
                 Code(UpdateStatus::Usage));
        QCOMPARE(RunUpdater({QStringLiteral("--no-such-option"), QStringLiteral("a")}).exit_code,
                 Code(UpdateStatus::Usage));
    }

#ifdef VELANDOR_SERVER_PATH
    // --- A release as the publisher makes it --------------------------------------------------

    // velandor-server with `arguments`: its standard output, or "<failed: ...>".
    static QByteArray RunServerCommand(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral(VELANDOR_SERVER_PATH), arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            return "<failed: " + process.readAllStandardError() + ">";
        }
        return process.readAllStandardOutput();
    }

    void AReleaseMadeWithReleaseKeygenAndReleaseSign_data() {
        QTest::addColumn<QString>("signed_version");  // release-sign --version
        QTest::addColumn<QString>("signed_name");     // release-sign --name; empty: the file's own
        QTest::addColumn<bool>("changed");            // the server sends other bytes
        QTest::addColumn<UpdateStatus>("expected");
        using S = UpdateStatus;
        QTest::newRow("installed") << "22.1"
                                   << "" << false << S::Done;
        QTest::newRow("a changed download") << "22.1"
                                            << "" << true << S::DownloadMismatch;
        QTest::newRow("an older release offered as 22.1") << "21.0"
                                                          << "" << false << S::SignatureRejected;
        QTest::newRow("signed for another file name")
            << "22.1"
            << "velandor-setup" << false << S::SignatureRejected;
    }
    void AReleaseMadeWithReleaseKeygenAndReleaseSign() {
        QFETCH(QString, signed_version);
        QFETCH(QString, signed_name);
        QFETCH(bool, changed);
        QFETCH(UpdateStatus, expected);
        QTemporaryDir publisher;
        const QString secret = publisher.filePath(QStringLiteral("release.secret"));
        const QString public_key = publisher.filePath(QStringLiteral("release.pub"));
        QVERIFY(!RunServerCommand({QStringLiteral("release-keygen"), QStringLiteral("--secret"),
                                   secret, QStringLiteral("--public"), public_key})
                     .startsWith("<failed"));
        const QByteArray release = NewRelease();
        const QString file = publisher.filePath(kTarget);
        QVERIFY(WriteAll(file, release));
        QStringList sign = {QStringLiteral("release-sign"), QStringLiteral("--secret"), secret,
                            QStringLiteral("--version"), signed_version};
        if (!signed_name.isEmpty()) {
            sign << QStringLiteral("--name") << signed_name;
        }
        const QByteArray lines = RunServerCommand(sign << file);
        QVERIFY2(lines.contains("签名="), lines.constData());

        // The lines go into the release file; the program reads them from the update file and
        // offers the download as 22.1.
        UpdateInfo info = velandor::ParseUpdateInfo(Gbk("[Velandor]\r\n" + lines.toStdString()));
        QCOMPARE(QString::fromStdString(info.latest_version), signed_version);
        info.latest_version = "22.1";
        HttpResponder http(kNotFound);
        QByteArray served = release;
        if (changed) {
            served[7] = static_cast<char>(served[7] ^ 0x20);
        }
        http.routes["/ver/" + kTarget.toUtf8()] = {200, kOctetStream, served};
        info.download_address = (http.Root() + QStringLiteral("/ver/") + kTarget).toStdString();
        QTemporaryDir install;
        PrepareInstall(install, true);
        const QString job = velandor::app::WriteUpdateJob(info, install.path());
        QVERIFY(!job.isEmpty());

        const Outcome outcome = RunUpdater({QStringLiteral("--public-key"), public_key, job});
        QVERIFY2(outcome.exit_code == Code(expected), qPrintable(outcome.errors));
        QCOMPARE(ReadAll(install.filePath(kTarget)),
                 expected == UpdateStatus::Done ? release : kOldRelease);
        QCOMPARE(Entries(install.path()), QStringList{kTarget});
    }
#endif

    // --- The window --------------------------------------------------------------------------

    void TheWindowShowsProgressAndCancelsOnce() {
        UpdaterWindow window(QStringLiteral("Velandor"), QStringLiteral("velandor-bin"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Velandor"));
        QCOMPARE(window.Label()->text(), QStringLiteral("正在下载 velandor-bin …"));
        QCOMPARE(window.ProgressBar()->maximum(), 0);
        window.SetProgress(50, 200);
        QCOMPARE(window.ProgressBar()->value(), 250);
        QCOMPARE(window.ProgressBar()->maximum(), 1000);
        window.SetProgress(std::int64_t{3} << 31, std::int64_t{4} << 31);  // above 2 GiB
        QCOMPARE(window.ProgressBar()->value(), 750);

        window.show();
        QSignalSpy cancel(&window, &UpdaterWindow::CancelRequested);
        QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
        QCOMPARE(cancel.count(), 1);
        QVERIFY(!window.CancelButton()->isEnabled());
        window.close();  // closing while the download stops only asks again
        QVERIFY(window.isVisible());
        QCOMPARE(cancel.count(), 1);
        window.Finish();
        QVERIFY(!window.isVisible());
    }

    void ClosingTheWindowCancels() {
        UpdaterWindow window(QStringLiteral("Velandor"), QStringLiteral("velandor-bin"));
        window.show();
        QSignalSpy cancel(&window, &UpdaterWindow::CancelRequested);
        window.close();
        QCOMPARE(cancel.count(), 1);
        QVERIFY(window.isVisible());
    }
};

VELANDOR_QT_TEST(UpdaterTest)
#include "updater_test.moc"
