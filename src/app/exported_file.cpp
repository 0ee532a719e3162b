#include "exported_file.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "platform/text_viewer.h"

namespace velandor::app {

void ShowExportedFile(const std::filesystem::path& file) {
    const std::filesystem::path shown = ViewableCopyOfGbkText(file).value_or(file);
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdU16String(shown.u16string())));
}

}  // namespace velandor::app
