#include "update_job.h"

#include <sodium.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "platform/file_io.h"
#include "shell/profile_text.h"
#include "text/gbk.h"
#include "text/lines.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velandor::data {
std::string_view ReleasePublicKey();  // embedded from data/release-public-key.txt
}

namespace velandor::updater {
namespace {

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Decodes base64 of exactly `out.size()` bytes.
template <std::size_t N>
bool DecodeBase64(std::string_view text, std::array<unsigned char, N>& out) {
    text = Trim(text);
    std::size_t length = 0;
    const char* end = nullptr;
    return !text.empty() &&
           sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length,
                             &end, sodium_base64_VARIANT_ORIGINAL) == 0 &&
           end == text.data() + text.size() && length == N;
}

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
    const std::optional<std::string> signature = value("签名");
    if (!title && !directory && !remote && !signature) {
        return std::nullopt;
    }
    UpdateJob job;
    job.title = FromGbkText(title.value_or(std::string()));
    job.target_directory = FromGbkText(directory.value_or(std::string()));
    job.remote_file = FromGbkText(remote.value_or(std::string()));
    job.signature = signature.value_or(std::string());
    return job;
}

bool IsPrivateJobLocation(const QString& path) {
#ifdef _WIN32
    (void)path;
    return true;
#else
    const QByteArray file = QFile::encodeName(path);
    const QByteArray directory = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat file_status {};
    struct stat directory_status {};
    if (::lstat(file.constData(), &file_status) != 0 ||
        ::stat(directory.constData(), &directory_status) != 0) {
        return false;
    }
    const uid_t user = ::geteuid();
    return S_ISREG(file_status.st_mode) && file_status.st_uid == user &&
           (file_status.st_mode & (S_IWGRP | S_IWOTH)) == 0 && S_ISDIR(directory_status.st_mode) &&
           directory_status.st_uid == user && (directory_status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
#endif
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

std::optional<PublicKey> ParsePublicKey(std::string_view text) {
    std::optional<std::string_view> key_line;
    for (std::string_view line : Lines(text)) {
        line = Trim(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (key_line) {
            return std::nullopt;  // one key, not several
        }
        key_line = line;
    }
    PublicKey key{};
    if (!key_line || !DecodeBase64(*key_line, key)) {
        return std::nullopt;
    }
    return key;
}

std::optional<Signature> ParseSignature(std::string_view base64) {
    Signature signature{};
    if (!DecodeBase64(base64, signature)) {
        return std::nullopt;
    }
    return signature;
}

bool VerifySignature(std::string_view bytes, const Signature& signature, const PublicKey& key) {
    if (sodium_init() < 0) {
        return false;
    }
    return crypto_sign_verify_detached(signature.data(),
                                       reinterpret_cast<const unsigned char*>(bytes.data()),
                                       bytes.size(), key.data()) == 0;
}

std::string_view BuiltInPublicKeyText() {
    return data::ReleasePublicKey();
}

}  // namespace velandor::updater
