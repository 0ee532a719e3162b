#include "exported_file.h"

#include <QDesktopServices>
#include <QDir>
#include <QString>
#include <QUrl>

#include "dialogs.h"
#include "platform/text_viewer.h"

namespace velandor::app {

bool ShowExportedFile(const std::filesystem::path& file) {
    const std::filesystem::path shown = ViewableCopyOfGbkText(file).value_or(file);
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(QString::fromStdU16String(shown.u16string())));
}

void PresentExport(const FileOpener& open, Dialogs& dialogs, QWidget* parent,
                   const std::filesystem::path& file) {
    if (!open(file)) {
        dialogs.Inform(parent, QStringLiteral("提示"),
                       QStringLiteral("已导出到 ") +
                           QDir::toNativeSeparators(QString::fromStdU16String(file.u16string())));
    }
}

}  // namespace velandor::app
