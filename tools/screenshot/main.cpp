// Saves pictures of the desktop program for the README: the main window at its design size and
// after a run (of the first mode, 寓意模式 and 诗词模式), a 推荐度 tooltip, a question box, the
// region picker, and the secondary windows; the duplicate check once against the server of
// VELANDOR_SERVER_ROOT and, when given, once against a server whose registry holds names. Run by
// tools/screenshot.sh under Xvfb.
//   velandor-screenshot OUTPUT_DIRECTORY [LOADED_SERVER_ROOT]
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>
#include <cstdio>
#include <filesystem>

#include "attribute_view.h"
#include "birth_chart_window.h"
#include "boss_details_model.h"
#include "browser_box.h"
#include "character_lookup_window.h"
#include "chinese_locale.h"
#include "combination_window.h"
#include "dialogs.h"
#include "dictionary_window.h"
#include "duplicate_check_window.h"
#include "evaluation_window.h"
#include "filter_window.h"
#include "knowledge_viewer.h"
#include "main_window.h"
#include "page_window.h"
#include "region_picker_panel.h"
#include "results_model.h"
#include "server_root.h"
#include "shell/settings_store.h"
#include "shortlist_panel.h"
#include "shortlist_window.h"
#include "text/gbk.h"
#include "views/own_list.h"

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

bool Save(const QPixmap& picture, const QString& file) {
    const bool saved = picture.save(file);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(file));
    return saved;
}

bool Save(QWidget* widget, const QString& file) {
    return Save(widget->grab(), file);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: velandor-screenshot OUTPUT_DIRECTORY [LOADED_SERVER_ROOT]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!velandor::app::UseSimplifiedChinese(app)) {
        std::fprintf(stderr,
                     "Qt's Chinese translation is missing: install qt6-translations-l10n\n");
    }

    AnsweringDialogs dialogs;
    velandor::app::MainWindow window(velandor::app::ResolveProgramDirectories(), dialogs);
    // In its normal state, at its design size, as a first start with "位置A" 0 shows it.
    window.show();
    window.WaitForStartup();
    Settle(300);
    bool ok = Save(&window, out.filePath(QStringLiteral("main-window-start.png")));

    // The question "立即起名" asks without the boss's name, with Qt's standard buttons.
    QMessageBox question(QMessageBox::Question, QStringLiteral("询问"),
                         QStringLiteral("公司老板姓名未设置完整,是否继续？"),
                         QMessageBox::Yes | QMessageBox::No, &window);
    question.show();
    Settle(200);
    ok = Save(&question, out.filePath(QStringLiteral("question-box.png"))) && ok;
    question.close();

    // "立即起名", then the run's end (the button is enabled again).
    const auto run_and_wait = [&window] {
        auto* generate = window.findChild<QPushButton*>(QStringLiteral("按钮1"));
        generate->click();
        for (int i = 0; i < 100 && !generate->isEnabled(); ++i) {
            Settle(50);
        }
    };

    // A run at the design size, as a new user sees it.
    window.findChild<QLineEdit*>(QStringLiteral("编辑框N1"))->setText(QStringLiteral("王"));
    window.findChild<QLineEdit*>(QStringLiteral("编辑框N2"))->setText(QStringLiteral("一"));
    run_and_wait();
    auto* table = window.findChild<QTableView*>(QStringLiteral("超级列表框1"));
    table->selectRow(2);
    Settle(200);
    ok = Save(&window, out.filePath(QStringLiteral("main-window-results.png"))) && ok;

    // Hovering over the selected row's 推荐度 shows how it was reached. A tooltip is a window of
    // its own, so the picture is taken from the screen around both.
    const QModelIndex rank = table->model()->index(2, velandor::app::ResultsModel::Recommendation);
    const QRect cell = table->visualRect(rank);
    QToolTip::showText(table->viewport()->mapToGlobal(cell.center()),
                       rank.data(Qt::ToolTipRole).toString(), table->viewport(), cell, 60000);
    Settle(500);
    QRect area = window.frameGeometry();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->inherits("QTipLabel")) {
            area = area.united(top->geometry());
        }
    }
    ok = Save(window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()),
              out.filePath(QStringLiteral("main-window-tooltip.png"))) &&
         ok;
    QToolTip::hideText();

    // A 寓意模式 run for a tech company, then back to the first mode for the pictures below.
    window.findChild<QLineEdit*>(QStringLiteral("编辑框1"))->setText(QStringLiteral("杭州"));
    window.findChild<QLineEdit*>(QStringLiteral("编辑框2"))
        ->setText(QStringLiteral("科技有限公司"));
    window.findChild<QToolButton*>(QStringLiteral("图形按钮m5"))->click();
    run_and_wait();
    table->selectRow(0);
    Settle(200);
    ok = Save(&window, out.filePath(QStringLiteral("main-window-meaning.png"))) && ok;
    // The same filling the whole screen, as a maximised window does (Xvfb has no window manager
    // to maximise it).
    const QSize design_size = window.size();
    window.setGeometry(window.screen()->availableGeometry());
    Settle(300);
    ok = Save(&window, out.filePath(QStringLiteral("main-window-maximised.png"))) && ok;
    window.resize(design_size);
    Settle(200);
    // A 诗词模式 run of every work for the same company, its button beside the length list.
    window.findChild<QToolButton*>(QStringLiteral("图形按钮m6"))->click();
    run_and_wait();
    table->selectRow(0);
    Settle(200);
    ok = Save(&window, out.filePath(QStringLiteral("main-window-classics.png"))) && ok;
    window.findChild<QLineEdit*>(QStringLiteral("编辑框1"))->setText(QStringLiteral("苏州"));
    window.findChild<QLineEdit*>(QStringLiteral("编辑框2"))
        ->setText(QStringLiteral("软件有限公司"));
    window.findChild<QToolButton*>(QStringLiteral("图形按钮m1"))->click();
    run_and_wait();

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

    // The secondary windows, each at a size that shows its content.
    const auto product = window.Directories().product_directory;
    // A fresh data directory has no product directory until something writes into it.
    std::filesystem::create_directories(product);
    const auto list = product / "shortlist.txt";
    for (const char* body : {"瑞丰", "嘉禾", "博远", "水天", "鑫源鼎盛"}) {
        ok = !velandor::OwnListAdd(list, *velandor::Utf8ToGbk(body)).error && ok;
    }
    const std::string bodies = window.Generated().bodies;
    auto* attributes = new velandor::app::AttributeView([bodies] { return bodies; }, list, product,
                                                        dialogs, nullptr);
    attributes->resize(1000, 600);
    attributes->show();
    Settle(600);
    ok = Save(attributes, out.filePath(QStringLiteral("attribute-view.png"))) && ok;
    attributes->close();

    auto* shortlist = new velandor::app::ShortlistWindow(list, product, dialogs, nullptr);
    shortlist->resize(1000, 400);
    shortlist->show();
    Settle(600);
    ok = Save(shortlist, out.filePath(QStringLiteral("shortlist-window.png"))) && ok;

    // What "打印(&P)" previews: the shortlist as a page of its own, in portrait.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintPreviewDialog preview(&printer, shortlist);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, shortlist,
                     [shortlist](QPrinter* target) { shortlist->Panel()->Print(*target); });
    preview.resize(900, 760);
    preview.show();
    // Wide enough to read the names.
    if (auto* page = preview.findChild<QPrintPreviewWidget*>()) {
        page->fitToWidth();
    }
    Settle(800);
    ok = Save(&preview, out.filePath(QStringLiteral("shortlist-print-preview.png"))) && ok;
    preview.close();
    shortlist->close();

    auto* evaluation = new velandor::app::EvaluationWindow(
        QStringLiteral("苏州"), QStringLiteral("水天"), QStringLiteral("软件有限公司"),
        window.Directories().data_directory, [] { return true; }, dialogs, nullptr);
    evaluation->resize(1000, 700);
    evaluation->show();
    Settle(1200);
    ok = Save(evaluation, out.filePath(QStringLiteral("evaluation-window.png"))) && ok;
    evaluation->close();

    std::array<bool, 4> restricted{};
    auto* filter =
        new velandor::app::FilterWindow([bodies] { return bodies; }, 0, restricted, nullptr);
    filter->show();
    Settle(300);
    ok = Save(filter, out.filePath(QStringLiteral("filter-window.png"))) && ok;
    filter->close();

    velandor::SettingsStore settings(window.Directories().settings_file);
    velandor::app::BossDetailsModel boss(settings);
    auto* chart = new velandor::app::BirthChartWindow(boss, dialogs, nullptr);
    chart->findChild<QLineEdit*>(QStringLiteral("编辑框1"))->setText(QStringLiteral("林"));
    chart->findChild<QLineEdit*>(QStringLiteral("编辑框2"))->setText(QStringLiteral("嘉禾"));
    chart->findChild<QComboBox*>(QStringLiteral("组合框18"))
        ->setCurrentText(QStringLiteral("1988"));
    chart->findChild<QComboBox*>(QStringLiteral("组合框23"))->setCurrentText(QStringLiteral("9"));
    chart->show();
    chart->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
    Settle(300);
    ok = Save(chart, out.filePath(QStringLiteral("birth-chart-window.png"))) && ok;
    chart->close();

    auto* lookup = new velandor::app::CharacterLookupWindow(2, dialogs, nullptr);
    auto* input = lookup->findChild<QPlainTextEdit*>(QStringLiteral("编辑框7"));
    if (input != nullptr) {
        input->setPlainText(QStringLiteral("苏州水天软件有限公司"));
    }
    lookup->show();
    if (auto* query = lookup->findChild<QPushButton*>(QStringLiteral("按钮7"))) {
        query->click();
    }
    Settle(300);
    ok = Save(lookup, out.filePath(QStringLiteral("character-lookup-window.png"))) && ok;
    lookup->close();

    // The online windows, against the server that tools/screenshot.sh started.
    const auto shoot_online = [&](QWidget* online, const QString& file) {
        online->resize(1000, 640);
        online->show();
        Settle(1500);
        ok = Save(online, out.filePath(file)) && ok;
        online->close();
    };
    shoot_online(new velandor::app::DictionaryWindow(*velandor::Utf8ToGbk("鑫"), dialogs, nullptr),
                 QStringLiteral("dictionary-window.png"));
    shoot_online(new velandor::app::PageWindow(
                     QStringLiteral("黄道吉日"),
                     velandor::app::ServerBaseAddress() + QStringLiteral("/j2011.htm"), nullptr),
                 QStringLiteral("page-window.png"));
    shoot_online(new velandor::app::KnowledgeViewer(QStringLiteral("取名知识"),
                                                    QStringLiteral("page_Gs"), settings, nullptr),
                 QStringLiteral("knowledge-viewer.png"));
    // The duplicate check asks the server for the registry's size when it opens; the query itself
    // is the user's click.
    const auto shoot_duplicate_check = [&](const QString& file) {
        auto* check =
            new velandor::app::DuplicateCheckWindow(QStringLiteral("水天"), dialogs, nullptr);
        check->resize(1000, 640);
        check->show();
        Settle(800);
        check->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
        Settle(1500);
        ok = Save(check, out.filePath(file)) && ok;
        check->close();
    };
    shoot_duplicate_check(QStringLiteral("duplicate-check-window.png"));
    if (argc == 3) {
        qputenv("VELANDOR_SERVER_ROOT", argv[2]);
        shoot_duplicate_check(QStringLiteral("duplicate-check-loaded.png"));
    }

    window.close();
    return ok ? 0 : 1;
}
