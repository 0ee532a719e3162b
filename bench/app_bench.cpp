// The desktop program's figures, measured in one process under the offscreen or an X platform:
//   start until the main window is shown (target 1 s);
//   a combination run of 50 characters with three-character bodies (117,600 rows), from
//   "确定(&O)" until the table shows its last row (target 1 s);
//   peak memory with those rows (target 200 MB).
// Run: QT_QPA_PLATFORM=offscreen build/bin/velandor-app-bench
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "combination_window.h"
#include "dialogs.h"
#include "main_window.h"
#include "results_model.h"

namespace {

class SilentDialogs : public velandor::app::Dialogs {
  public:
    void Inform(QWidget*, const QString&, const QString&) override {}
    bool Ask(QWidget*, const QString&, const QString&) override { return true; }
    void Explain(QWidget*, const QString&, const QString&) override {}
};

// Peak resident memory in MB, from the kernel's account of this process.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer since_start;
    since_start.start();
    QApplication app(argc, argv);
    const auto data_dir = std::filesystem::temp_directory_path() / "velandor-app-bench";
    std::filesystem::create_directories(data_dir);
    velandor::app::ProgramDirectories directories{data_dir, data_dir / "Kestrinsoft.p",
                                                  data_dir / "Velandor"};
    SilentDialogs dialogs;
    velandor::app::MainWindow window(directories, dialogs);
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    std::printf("start until the window is shown: %lld ms (target 1000)\n",
                static_cast<long long>(since_start.elapsed()));

    window.WaitForStartup();
    window.findChild<QLineEdit*>(QStringLiteral("编辑框N1"))->setText(QStringLiteral("王"));
    window.findChild<QLineEdit*>(QStringLiteral("编辑框N2"))->setText(QStringLiteral("一"));
    window.findChild<QToolButton*>(QStringLiteral("图形按钮m3"))->click();
    window.findChild<QComboBox*>(QStringLiteral("组合框1"))->setCurrentIndex(1);
    QElapsedTimer run;
    QTimer::singleShot(0, &window, [&] {
        auto* combination = window.findChild<velandor::app::CombinationWindow*>();
        combination->findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"))
            ->setPlainText(QStringLiteral("美达威金誉嘉信康思晟华宏昌泰亿旭瑞丰恒博远鼎盛致睿诚源泽"
                                          "汇通安和顺祥福兴隆腾飞创新航星辰启明光耀朗润"));
        run.start();
        combination->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
    });
    QSignalSpy finished(&window, &velandor::app::MainWindow::RunFinished);
    window.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
    if (finished.isEmpty() && !finished.wait(60000)) {
        std::printf("the run did not end\n");
        return 1;
    }
    QApplication::processEvents();
    std::printf("combination run, %d rows: %lld ms from 确定 to the last row (target 1000)\n",
                window.Results().rowCount(), static_cast<long long>(run.elapsed()));
    std::printf("peak memory: %.0f MB (target 200)\n", PeakMegabytes());
    window.close();
    std::filesystem::remove_all(data_dir);
    return 0;
}
