// velandor: the desktop program.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include "dialogs.h"
#include "main_window.h"
#include "product_version.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velandor"));
    QApplication::setApplicationVersion(QString::fromUtf8(velandor::kProductVersion));

    // Mainland glyph forms whatever the locale: a Simplified Chinese face first.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
    font.setPixelSize(12);
    QApplication::setFont(font);

    velandor::app::MainWindow window(velandor::app::ResolveProgramDirectories(),
                                     velandor::app::ScreenDialogs());
    window.ShowAsStored();
    return QApplication::exec();
}
