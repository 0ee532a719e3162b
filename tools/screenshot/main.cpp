// Saves pictures of the desktop program for the README: the main window after a run, with the
// region picker open, and the combination window. Run by tools/screenshot.sh under Xvfb.
//   velandor-screenshot OUTPUT_DIRECTORY
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "combination_window.h"
#include "dialogs.h"
#include "main_window.h"
#include "region_picker_panel.h"

namespace {

// Answers every question with Yes and keeps message boxes off the screen.
class AnsweringDialogs : public velandor::app::Dialogs {
  public:
    void Inform(QWidget*, const QString&, const QString&) override {}
    bool Ask(QWidget*, const QString&, const QString&) override { return true; }
    void Explain(QWidget*, const QString&, const QString&) override {}
};

void Settle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool Save(QWidget* widget, const QString& file) {
    const bool saved = widget->grab().save(file);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(file));
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velandor-screenshot OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(12);
    QApplication::setFont(font);

    AnsweringDialogs dialogs;
    velandor::app::MainWindow window(velandor::app::ResolveProgramDirectories(), dialogs);
    window.resize(980, 640);
    window.show();
    window.WaitForStartup();
    Settle(300);
    bool ok = Save(&window, out.filePath(QStringLiteral("main-window-start.png")));

    window.findChild<QLineEdit*>(QStringLiteral("编辑框N1"))->setText(QStringLiteral("王"));
    window.findChild<QLineEdit*>(QStringLiteral("编辑框N2"))->setText(QStringLiteral("一"));
    window.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
    for (int i = 0;
         i < 100 && !window.findChild<QPushButton*>(QStringLiteral("按钮1"))->isEnabled(); ++i) {
        Settle(50);
    }
    auto* table = window.findChild<QTableView*>(QStringLiteral("超级列表框1"));
    table->selectRow(2);
    Settle(200);
    ok = Save(&window, out.filePath(QStringLiteral("main-window-results.png"))) && ok;

    auto* region = window.findChild<QLineEdit*>(QStringLiteral("编辑框1"));
    window.findChild<velandor::app::RegionPickerPanel*>()->Toggle();
    Settle(200);
    ok = Save(&window, out.filePath(QStringLiteral("region-picker.png"))) && ok;
    window.findChild<velandor::app::RegionPickerPanel*>()->hide();
    (void)region;

    velandor::app::CombinationWindow combination(window.Directories().product_directory, dialogs,
                                                 &window);
    combination.show();
    Settle(200);
    ok = Save(&combination, out.filePath(QStringLiteral("combination-window.png"))) && ok;
    combination.close();
    window.close();
    return ok ? 0 : 1;
}
