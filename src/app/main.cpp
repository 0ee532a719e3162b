// velandor: the desktop program.
#include <QApplication>

#include "chinese_locale.h"
#include "dialogs.h"
#include "main_window.h"
#include "product_version.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velandor"));
    QApplication::setApplicationVersion(QString::fromUtf8(velandor::kProductVersion));
    // Without Qt's translation the program still runs; only Qt's own buttons stay English.
    velandor::app::UseSimplifiedChinese(app);

    velandor::app::MainWindow window(velandor::app::ResolveProgramDirectories(),
                                     velandor::app::ScreenDialogs());
    window.ShowAsStored();
    return QApplication::exec();
}
