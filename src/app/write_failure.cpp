#include "write_failure.h"

#include <QDir>

#include "dialogs.h"

namespace velandor::app {
namespace {

QString Reason(const std::error_code& error) {
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return QStringLiteral("没有写入权限");
    }
    if (error == std::errc::filename_too_long) {
        return QStringLiteral("文件名太长");
    }
    if (error == std::errc::no_space_on_device) {
        return QStringLiteral("磁盘空间不足");
    }
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
        return QStringLiteral("文件夹不存在");
    }
    if (error == std::errc::read_only_file_system) {
        return QStringLiteral("磁盘只读");
    }
    return QString::fromLocal8Bit(error.message());
}

}  // namespace

QString WriteFailureText(const std::filesystem::path& file, const std::error_code& error) {
    return QStringLiteral("无法写入文件 %1：%2")
        .arg(QDir::toNativeSeparators(QString::fromStdU16String(file.u16string())), Reason(error));
}

bool InformWriteFailure(Dialogs& dialogs, QWidget* parent, const std::filesystem::path& file,
                        const std::error_code& error) {
    if (!error) {
        return false;
    }
    dialogs.Inform(parent, QStringLiteral("提示"), WriteFailureText(file, error));
    return true;
}

void InformSettingsWriteFailure(Dialogs& dialogs, QWidget* parent,
                                const std::filesystem::path& settings_file,
                                const std::error_code& error) {
    static bool shown = false;  // the interface thread's alone
    if (error && !shown) {
        shown = true;
        InformWriteFailure(dialogs, parent, settings_file, error);
    }
}

}  // namespace velandor::app
