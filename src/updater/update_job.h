// What velandor-updater works from: the job the program writes (section 软件升级 of a GBK profile
// file), the name the download gets, and the release manifest the publisher signed.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "release/release_manifest.h"

namespace velandor::updater {

// The exit status of velandor-updater; each failure leaves every file as it was.
enum class UpdateStatus : int {
    Done = 0,               // the download verified and replaced the target file
    Usage = 1,              // the command line is wrong
    BadJob = 2,             // the job cannot be read, is incomplete or does not lie privately
    BadTargetName = 3,      // the download address names no file that may be written
    BadPublicKey = 4,       // the public key given is no Ed25519 public key
    MissingSignature = 5,   // the job lacks the signature, the size or the SHA-256
    DownloadFailed = 6,     // the download failed
    SignatureRejected = 7,  // the signature is not the publisher's for this product, version
                            // and file name: nothing was downloaded
    InstallFailed = 8,      // the download could not be put in place: deleted
    Cancelled = 9,          // the user cancelled
    DownloadMismatch = 10,  // the download's size or SHA-256 differ from the signed ones: deleted
};

struct UpdateResult {
    UpdateStatus status = UpdateStatus::Done;
    QString message;  // what the user is told
};

struct UpdateJob {
    QString title;             // 窗口标题
    QString target_directory;  // 文件保存
    QString remote_file;       // 远程文件
    std::string version;       // 版本: the version offered, 最新版本号 of the update file
    std::string size;          // 文件大小: the download's size in bytes, decimal
    std::string sha256;        // 文件摘要: the download's SHA-256, hexadecimal
    std::string signature;     // 签名: base64 of the signature of the release manifest
};

// The job in `path`; nullopt when the file cannot be read or has no section 软件升级. Missing keys
// read as empty values.
std::optional<UpdateJob> ReadUpdateJob(const QString& path);

// The name the download gets in the target directory: the last segment of the address's path,
// percent-decoded. nullopt when the address is no http(s) address or the name could leave the
// directory or is no plain file name: empty, "." or "..", a separator ("/" "\" ":"), a control
// character, a character Windows forbids in file names, a leading dot, a trailing dot or space, a
// Windows device name (CON, NUL, COM1, ...), malformed UTF-8, or more than 255 bytes.
std::optional<QString> TargetFileName(const QString& address);

// The manifest the job claims: product "Velandor", the job's version, `file_name` (UTF-8), size
// and SHA-256 (lower-cased). nullopt when the version, the size (a decimal number) or the SHA-256
// (64 hexadecimal digits) is missing or malformed.
std::optional<release::ReleaseManifest> ClaimedManifest(const UpdateJob& job,
                                                        const QString& file_name);

// The publisher's public key built into the updater (data/release-public-key.txt).
std::string_view BuiltInPublicKeyText();

}  // namespace velandor::updater
