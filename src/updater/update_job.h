// What velandor-updater works from: the job the program writes (section 软件升级 of a GBK profile
// file), the name the download gets, and the publisher's Ed25519 key and signatures (libsodium).
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velandor::updater {

// The exit status of velandor-updater; each failure leaves every file as it was.
enum class UpdateStatus : int {
    Done = 0,               // the download verified and replaced the target file
    Usage = 1,              // the command line is wrong
    BadJob = 2,             // the job cannot be read, is incomplete or does not lie privately
    BadTargetName = 3,      // the download address names no file that may be written
    BadPublicKey = 4,       // the public key given is no Ed25519 public key
    MissingSignature = 5,   // the job carries no signature, or none that reads as one
    DownloadFailed = 6,     // the download failed
    SignatureRejected = 7,  // the download does not match the signature: deleted
    InstallFailed = 8,      // the download could not be put in place: deleted
    Cancelled = 9,          // the user cancelled
};

struct UpdateResult {
    UpdateStatus status = UpdateStatus::Done;
    QString message;  // what the user is told
};

struct UpdateJob {
    QString title;             // 窗口标题
    QString target_directory;  // 文件保存
    QString remote_file;       // 远程文件
    std::string signature;     // 签名 (base64)
};

// The job in `path`; nullopt when the file cannot be read or has no section 软件升级. Missing keys
// read as empty values.
std::optional<UpdateJob> ReadUpdateJob(const QString& path);

// Whether the job file lies where no other user could have written or replaced it: a regular
// file (no link) of this user in a directory of this user that nobody else may write. Always true
// on Windows, where the job lies in the user's own temporary folder.
bool IsPrivateJobLocation(const QString& path);

// The name the download gets in the target directory: the last segment of the address's path,
// percent-decoded. nullopt when the address is no http(s) address or the name could leave the
// directory or is no plain file name: empty, "." or "..", a separator ("/" "\" ":"), a control
// character, a character Windows forbids in file names, a leading dot, a trailing dot or space, a
// Windows device name (CON, NUL, COM1, ...), malformed UTF-8, or more than 255 bytes.
std::optional<QString> TargetFileName(const QString& address);

using PublicKey = std::array<unsigned char, 32>;
using Signature = std::array<unsigned char, 64>;

// A public key text: "#" comment lines and blank lines, then one line of base64 of the 32 bytes.
std::optional<PublicKey> ParsePublicKey(std::string_view text);

// Base64 of the 64 bytes of a detached signature; surrounding blanks are ignored.
std::optional<Signature> ParseSignature(std::string_view base64);

// Whether `signature` signs `bytes` under `key` (crypto_sign_verify_detached).
bool VerifySignature(std::string_view bytes, const Signature& signature, const PublicKey& key);

// The publisher's public key built into the updater (data/release-public-key.txt).
std::string_view BuiltInPublicKeyText();

}  // namespace velandor::updater
