#include "update_job.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <charconv>

#include "platform/file_io.h"
#include "shell/profile_text.h"
#include "text/gbk.h"

namespace velandor::data {
std::string_view ReleasePublicKey();  // embedded from data/release-public-key.txt
}

namespace velandor::updater {
namespace {

QString FromGbkText(std::string_view gbk) {
    return QString::fromStdString(GbkToUtf8(gbk));
}

bool IsWindowsDeviceName(const QString& name) {
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList kDevices = {QStringLiteral("CON"),    QStringLiteral("PRN"),
                                         QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                         QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (kDevices.contains(stem)) {
        return true;
    }
    return stem.size() == 4 &&
           (stem.startsWith(QStringLiteral("COM")) || stem.startsWith(QStringLiteral("LPT"))) &&
           stem[3] >= QLatin1Char('0') && stem[3] <= QLatin1Char('9');
}

}  // namespace

std::optional<UpdateJob> ReadUpdateJob(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        return std::nullopt;
    }
    const std::string text = ReadFileBytes(info.absoluteFilePath().toStdU16String());
    const std::string section = Gbk("软件升级");
    const auto value = [&](std::string_view utf8_key) {
        return ProfileValue(text, section, Gbk(utf8_key));
    };
    const std::optional<std::string> title = value("窗口标题");
    const std::optional<std::string> directory = value("文件保存");
    const std::optional<std::string> remote = value("远程文件");
    const std::optional<std::string> version = value("版本");
    const std::optional<std::string> size = value("文件大小");
    const std::optional<std::string> sha256 = value("文件摘要");
    const std::optional<std::string> signature = value("签名");
    if (!title && !directory && !remote && !version && !size && !sha256 && !signature) {
        return std::nullopt;
    }
    UpdateJob job;
    job.title = FromGbkText(title.value_or(std::string()));
    job.target_directory = FromGbkText(directory.value_or(std::string()));
    job.remote_file = FromGbkText(remote.value_or(std::string()));
    job.version = version.value_or(std::string());
    job.size = size.value_or(std::string());
    job.sha256 = sha256.value_or(std::string());
    job.signature = signature.value_or(std::string());
    return job;
}

std::optional<QString> TargetFileName(const QString& address) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
        return std::nullopt;
    }
    // The segment is cut from the encoded path, so "%2F" cannot hide a separator in it.
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    const QByteArray segment = path.mid(path.lastIndexOf('/') + 1);
    const QByteArray bytes = QByteArray::fromPercentEncoding(segment);
    const QString name = QString::fromUtf8(bytes);
    if (name.isEmpty() || name.toUtf8() != bytes || bytes.size() > 255 ||
        name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('.')) ||
        name.endsWith(QLatin1Char(' ')) || IsWindowsDeviceName(name)) {
        return std::nullopt;
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F ||
            QStringLiteral("/\\:*?\"<>|").contains(c)) {
            return std::nullopt;
        }
    }
    return name;
}

std::optional<release::ReleaseManifest> ClaimedManifest(const UpdateJob& job,
                                                        const QString& file_name) {
    const auto is_hex = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    std::uint64_t size = 0;
    const auto [end, error] =
        std::from_chars(job.size.data(), job.size.data() + job.size.size(), size);
    if (job.version.empty() || job.size.empty() || error != std::errc() ||
        end != job.size.data() + job.size.size() || job.sha256.size() != 64 ||
        !std::all_of(job.sha256.begin(), job.sha256.end(), is_hex)) {
        return std::nullopt;
    }
    std::string sha256 = job.sha256;
    std::transform(sha256.begin(), sha256.end(), sha256.begin(), [](char c) {
        return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return release::ReleaseManifest{"Velandor", job.version, file_name.toStdString(), size,
                                    std::move(sha256)};
}

std::string_view BuiltInPublicKeyText() {
    return data::ReleasePublicKey();
}

}  // namespace velandor::updater
