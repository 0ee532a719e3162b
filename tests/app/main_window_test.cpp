// The main window driven as a user would: start-up and close-time settings, the length layout,
// the mode tabs, a smart mode 1 run, a combination run through its modal window, the context menu
// and the region picker.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "app_test_support.h"
#include "combination_window.h"
#include "evaluation_window.h"
#include "filter_window.h"
#include "gbk_qt.h"
#include "platform/file_io.h"
#include "qt/qt_test_registry.h"
#include "region_picker_panel.h"
#include "results_model.h"
#include "shell/settings_store.h"
#include "text/gbk.h"

using velandor::Gbk;
using velandor::SettingsStore;
using velandor::app::MainWindow;
using velandor::test::DirectoriesIn;
using velandor::test::Find;
using velandor::test::ScriptedDialogs;
using velandor::test::TempDirectory;

class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    static std::string Setting(const TempDirectory& temp, const char* key) {
        return SettingsStore(temp / "Kestrinsoft.p").Read(Gbk(key), "<missing>");
    }

    // Shows the window, waits for the start-up worker and names the boss, so that "立即起名" asks
    // nothing.
    static void ShowReady(MainWindow& window) {
        window.show();
        window.WaitForStartup();
        Find<QLineEdit>(window, "编辑框N1")->setText(QStringLiteral("王"));
        Find<QLineEdit>(window, "编辑框N2")->setText(QStringLiteral("一"));
    }

    // Clicks "立即起名" (or runs `start`) and waits for the run's end.
    static bool RunAndWait(MainWindow& window, const std::function<void()>& start) {
        QSignalSpy finished(&window, &MainWindow::RunFinished);
        start();
        return finished.count() > 0 || finished.wait(20000);
    }

  private slots:
    void StartupRestoresTheInputsAndCloseSavesThem() {
        TempDirectory temp;
        {
            const SettingsStore settings(temp / "Kestrinsoft.p");
            settings.Write(Gbk("名称字数"), "1");
            settings.Write(Gbk("地区名"), Gbk("上海"));
            settings.Write("A2", Gbk("天"));
            settings.Write(Gbk("选项18"), "75");
            settings.Write(Gbk("选项23"), "24");
            settings.Write(Gbk("选项sx"), "1");
            settings.Write(Gbk("老板姓名1"), Gbk("王"));
        }
        ScriptedDialogs dialogs;
        {
            MainWindow window(DirectoriesIn(temp), dialogs);
            QCOMPARE(window.windowTitle(), QStringLiteral("Velandor v22.0"));
            QCOMPARE(Find<QComboBox>(window, "组合框1")->currentIndex(), 1);
            QCOMPARE(Find<QLineEdit>(window, "编辑框1")->text(), QStringLiteral("上海"));
            QCOMPARE(Find<QLineEdit>(window, "编辑框2")->text(), QStringLiteral("软件有限公司"));
            QCOMPARE(Find<QLineEdit>(window, "编辑框A2")->text(), QStringLiteral("天"));
            QCOMPARE(Find<QComboBox>(window, "组合框18")->currentText(), QStringLiteral("2024"));
            QCOMPARE(Find<QComboBox>(window, "组合框18")->count(), 82);
            QCOMPARE(Find<QComboBox>(window, "组合框23")->count(), 25);
            QCOMPARE(Find<QComboBox>(window, "组合框23")->currentText(), QStringLiteral("未知"));
            QCOMPARE(Find<QComboBox>(window, "组合框SX")->currentText(), QStringLiteral("女"));
            QCOMPARE(Find<QLineEdit>(window, "编辑框N1")->text(), QStringLiteral("王"));
            QVERIFY(!Find<QPushButton>(window, "按钮2")->isVisibleTo(&window));
            window.WaitForStartup();
            QVERIFY(Find<QPushButton>(window, "按钮1")->isEnabled());

            Find<QLineEdit>(window, "编辑框1")->setText(QStringLiteral("苏州"));
            Find<QToolButton>(window, "图形按钮m4")->click();  // 女 -> 男, saved at once
            QCOMPARE(Setting(temp, "选项sx"), "0");
            window.close();
        }
        QCOMPARE(Setting(temp, "地区名"), Gbk("苏州"));
        QCOMPARE(Setting(temp, "名称字数"), "1");
        QCOMPARE(Setting(temp, "A2"), Gbk("天"));
        QCOMPARE(Setting(temp, "选项18"), "75");
        QCOMPARE(Setting(temp, "位置A"), "0");
        QCOMPARE(Setting(temp, "老板姓名2"), "");
    }

    void AFirstRunReadsDefaults() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        QCOMPARE(Find<QLineEdit>(window, "编辑框1")->text(), QStringLiteral("苏州"));
        QCOMPARE(Find<QComboBox>(window, "组合框23")->currentText(), QStringLiteral("0"));
        QCOMPARE(Find<QComboBox>(window, "组合框18")->itemText(0), QStringLiteral("1949"));
        QCOMPARE(Find<QComboBox>(window, "组合框18")->itemText(81), QStringLiteral("2030"));
        QVERIFY(Find<QRadioButton>(window, "单选框1")->isChecked());
    }

    void TheLengthLaysOutTheRestrictionBoxes() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        window.show();
        auto* length = Find<QComboBox>(window, "组合框1");
        auto* a3 = Find<QLineEdit>(window, "编辑框A3");
        auto* hint = Find<QLabel>(window, "透明标签2");
        length->setCurrentIndex(1);
        QVERIFY(a3->isVisible());
        QCOMPARE(length->x(), 253);
        QCOMPARE(hint->x(), 318);
        QVERIFY(hint->text().endsWith(QStringLiteral("如不限制请留空")));
        a3->setText(QStringLiteral("金"));
        length->setCurrentIndex(2);
        QVERIFY(Find<QLineEdit>(window, "编辑框A4")->isVisible());
        QCOMPARE(length->x(), 304);
        length->setCurrentIndex(0);
        QVERIFY(!a3->isVisible());
        QCOMPARE(a3->text(), QStringLiteral("金"));
        QCOMPARE(length->x(), 207);
        QVERIFY(!Find<QLineEdit>(window, "编辑框A5")->isVisible());
    }

    void ModeTabsCheckTheirModeAndShowTheirText() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        Find<QToolButton>(window, "图形按钮m2")->click();
        QVERIFY(Find<QRadioButton>(window, "单选框3")->isChecked());
        QVERIFY(!Find<QRadioButton>(window, "单选框1")->isChecked());
        QVERIFY(window.statusBar()->currentMessage().contains(QStringLiteral("300来个")));
        Find<QToolButton>(window, "图形按钮m3")->click();
        QVERIFY(Find<QRadioButton>(window, "单选框2")->isChecked());
    }

    void ASmartMode1RunFillsTheTable() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        ShowReady(window);
        QVERIFY(RunAndWait(window, [&] { Find<QPushButton>(window, "按钮1")->click(); }));
        QVERIFY(dialogs.questions.isEmpty());
        QCOMPARE(Find<QPushButton>(window, "按钮1")->text(), QStringLiteral("立即起名"));
        const auto& results = window.Results();
        QVERIFY(results.rowCount() > 1500);
        QCOMPARE(results.Row(0).number, 1);
        QVERIFY(
            velandor::app::FromGbk(results.Row(0).full_name).startsWith(QStringLiteral("苏州")));
        QVERIFY(velandor::app::FromGbk(results.Row(0).full_name)
                    .endsWith(QStringLiteral("软件有限公司")));
        QCOMPARE(results.data(results.index(0, 7), Qt::DisplayRole).toString().size(), 2);
        QVERIFY(Find<QTableView>(window, "超级列表框1")->isColumnHidden(7));
        QVERIFY(Find<QPushButton>(window, "按钮2")->isVisible());
        QVERIFY(!Find<QProgressBar>(window, "进度条4")->isVisible());
        QCOMPARE(
            window.statusBar()->currentMessage(),
            QStringLiteral("提示:在表格上点击鼠标右键有操作菜单；直接双击表格一行可以查看评分。"));
        QCOMPARE(static_cast<std::size_t>(results.rowCount()),
                 static_cast<std::size_t>(std::count(window.Generated().bodies.begin(),
                                                     window.Generated().bodies.end(), '\n')));

        // Changing a restriction hides the result buttons; changing the region does not.
        Find<QLineEdit>(window, "编辑框1")->setText(QStringLiteral("上海"));
        QVERIFY(Find<QPushButton>(window, "按钮2")->isVisible());
        Find<QLineEdit>(window, "编辑框A2")->setText(QStringLiteral("天"));
        QVERIFY(!Find<QPushButton>(window, "按钮2")->isVisible());
        QVERIFY(!Find<QPushButton>(window, "按钮3")->isVisible());
    }

    void AnIncompleteBossNameIsAskedAboutFirst() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        dialogs.answers = {false};
        MainWindow window(DirectoriesIn(temp), dialogs);
        window.show();
        window.WaitForStartup();
        Find<QPushButton>(window, "按钮1")->click();
        QCOMPARE(dialogs.questions,
                 QStringList{QStringLiteral("询问|公司老板姓名未设置完整,是否继续？")});
        QVERIFY(Find<QLineEdit>(window, "编辑框N1")->hasFocus());
        QCOMPARE(window.Results().rowCount(), 0);
    }

    void ACombinationRunThroughItsWindowAndTheContextMenu() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        ShowReady(window);
        Find<QToolButton>(window, "图形按钮m3")->click();
        bool saw_window = false;
        QTimer::singleShot(0, &window, [&] {
            auto* combination = window.findChild<velandor::app::CombinationWindow*>();
            QVERIFY(combination != nullptr);
            saw_window = combination->isModal();
            Find<QPlainTextEdit>(*combination, "编辑框1")
                ->setPlainText(QStringLiteral("美，美 达a达\n威"));
            Find<QPushButton>(*combination, "按钮1")->click();
        });
        QVERIFY(RunAndWait(window, [&] { Find<QPushButton>(window, "按钮1")->click(); }));
        QVERIFY(saw_window);
        const auto& results = window.Results();
        QCOMPARE(results.rowCount(), 6);
        const QStringList expected{QStringLiteral("美达"), QStringLiteral("美威"),
                                   QStringLiteral("达美"), QStringLiteral("达威"),
                                   QStringLiteral("威美"), QStringLiteral("威达")};
        for (int row = 0; row < 6; ++row) {
            QCOMPARE(velandor::app::FromGbk(results.Row(row).body), expected[row]);
        }
        QCOMPARE(velandor::ReadFileBytes(temp / "Velandor" /
                                         velandor::PathFromGbk(Gbk("组词模式存档.txt"))),
                 Gbk("美达威"));

        // The context menu names the selected row.
        auto* table = Find<QTableView>(window, "超级列表框1");
        table->selectRow(0);
        QMenu* menu = window.findChild<QMenu*>(QStringLiteral("隐藏菜单"));
        QVERIFY(menu != nullptr);
        QMetaObject::invokeMethod(table, "customContextMenuRequested", Q_ARG(QPoint, QPoint(5, 5)));
        QStringList captions;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->isVisible()) {
                captions << action->text();
            }
        }
        menu->hide();
        QCOMPARE(captions,
                 (QStringList{
                     QStringLiteral("复制公司名[苏州美达软件有限公司]"),
                     QStringLiteral("测算公司名[苏州美达软件有限公司]"),
                     QStringLiteral("公司重名查询[美达]"), QStringLiteral("将[美]设置为限定词1"),
                     QStringLiteral("将[达]设置为限定词2"), QStringLiteral("将[美达]加入自选列表"),
                     QStringLiteral("导出所有公司名")}));
        // Restriction 2 takes 达 and hides the result buttons.
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("将[达]设置为限定词2")) {
                action->trigger();
            }
        }
        QCOMPARE(Find<QLineEdit>(window, "编辑框A2")->text(), QStringLiteral("达"));
        QVERIFY(!Find<QPushButton>(window, "按钮2")->isVisible());
        // The shortlist entry adds the body once and says so.
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("将[美达]加入自选列表")) {
                action->trigger();
            }
        }
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("美达-加入自选列表成功"));
        // The export writes every name and opens it.
        std::filesystem::path opened;
        window.SetFileOpener([&](const std::filesystem::path& file) { opened = file; });
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("导出所有公司名")) {
                action->trigger();
            }
        }
        QVERIFY(!opened.empty());
        QCOMPARE(velandor::ReadFileBytes(opened), window.Generated().names);
    }

    void FourCharacterCombinationIsRefused() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        ShowReady(window);
        Find<QComboBox>(window, "组合框1")->setCurrentIndex(2);
        Find<QToolButton>(window, "图形按钮m3")->click();
        Find<QPushButton>(window, "按钮1")->click();
        QCOMPARE(dialogs.messages,
                 QStringList{QStringLiteral(
                     "提示|组合模式只支持二字名和三字名！请在<字词限定>选项里修改设置！")});
        QVERIFY(window.findChild<velandor::app::CombinationWindow*>() == nullptr);
    }

    void TheRegionPickerWritesThePrefix() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        window.show();
        auto* panel = window.findChild<velandor::app::RegionPickerPanel*>();
        auto* region = Find<QLineEdit>(window, "编辑框1");
        QTest::mouseClick(region, Qt::LeftButton);
        QVERIFY(panel->isVisible());
        auto* provinces = Find<QListWidget>(window, "超级列表框sj");
        auto* cities = Find<QListWidget>(window, "超级列表框cj");
        provinces->setCurrentRow(4);
        QCOMPARE(provinces->currentItem()->text(), QStringLiteral("江苏省"));
        QCOMPARE(cities->count(), 13);
        QCOMPARE(cities->item(0)->text(), QStringLiteral("南京市"));
        QCOMPARE(region->text(), QStringLiteral("苏州"));  // filling the list picks nothing
        cities->setCurrentRow(4);
        QCOMPARE(cities->currentItem()->text(), QStringLiteral("苏州市"));
        QCOMPARE(region->text(), QStringLiteral("苏州"));
        QCOMPARE(Setting(temp, "地区1"), "4");
        QCOMPARE(Setting(temp, "地区2"), "4");
        cities->setCurrentRow(0);
        QCOMPARE(region->text(), QStringLiteral("南京"));
        // A double-click on a province takes it whole and closes the panel.
        auto* guangxi =
            provinces->findItems(QStringLiteral("广西壮族自治区"), Qt::MatchExactly).front();
        emit provinces->itemDoubleClicked(guangxi);
        QCOMPARE(region->text(), QStringLiteral("广西壮族自治区"));
        QVERIFY(!panel->isVisible());
        QTest::mouseClick(region, Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QTest::mouseClick(region, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
    }

    void ClosingDuringARunStopsIt() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        {
            MainWindow window(DirectoriesIn(temp), dialogs);
            ShowReady(window);
            Find<QComboBox>(window, "组合框1")->setCurrentIndex(2);
            Find<QPushButton>(window, "按钮1")->click();
            QTest::qWait(5);
            window.close();
        }
        QCOMPARE(Setting(temp, "名称字数"), "2");
    }

    void TheFilterRebuildsTheTable() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        ShowReady(window);
        Find<QToolButton>(window, "图形按钮m3")->click();
        QTimer::singleShot(0, &window, [&] {
            auto* combination = window.findChild<velandor::app::CombinationWindow*>();
            Find<QPlainTextEdit>(*combination, "编辑框1")->setPlainText(QStringLiteral("美达威"));
            Find<QPushButton>(*combination, "按钮1")->click();
        });
        QVERIFY(RunAndWait(window, [&] { Find<QPushButton>(window, "按钮1")->click(); }));
        QCOMPARE(window.Results().rowCount(), 6);

        Find<QLineEdit>(window, "编辑框1")->setText(QStringLiteral("上海"));
        window.statusBar()->showMessage(QStringLiteral("before"));
        Find<QPushButton>(window, "按钮2")->click();
        auto* filter = window.findChild<velandor::app::FilterWindow*>();
        QVERIFY(filter != nullptr);
        filter->findChild<QTabWidget*>(QStringLiteral("选择夹1"))->setCurrentIndex(3);
        filter->findChild<QLineEdit*>(QStringLiteral("编辑框1"))->setText(QStringLiteral("达"));
        QVERIFY(RunAndWait(
            window, [&] { filter->findChild<QPushButton*>(QStringLiteral("按钮1"))->click(); }));
        const auto& results = window.Results();
        QCOMPARE(results.rowCount(), 4);
        QCOMPARE(results.Row(3).number, 4);
        QCOMPARE(velandor::app::FromGbk(results.Row(0).full_name),
                 QStringLiteral("上海美达软件有限公司"));
        QCOMPARE(velandor::app::FromGbk(window.Generated().bodies),
                 QStringLiteral("美达\r\n达美\r\n达威\r\n威达\r\n"));
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("before"));
        QVERIFY(Find<QPushButton>(window, "按钮2")->isVisible());

        // A double-click evaluates the row.
        auto* table = Find<QTableView>(window, "超级列表框1");
        emit table->doubleClicked(results.index(1, 1));
        auto* evaluation = window.findChild<velandor::app::EvaluationWindow*>();
        QVERIFY(evaluation != nullptr);
        QCOMPARE(evaluation->findChild<QLineEdit*>(QStringLiteral("编辑框2"))->text(),
                 QStringLiteral("达美"));
        evaluation->close();
    }

    void TheMenusHoldEveryEntry() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        QStringList titles;
        for (QAction* menu : window.menuBar()->actions()) {
            titles << menu->text();
        }
        QCOMPARE(titles,
                 (QStringList{QStringLiteral("[&C]快速菜单"), QStringLiteral("[&D]相关文档"),
                              QStringLiteral("[&M]常识知识"), QStringLiteral("[&Z]趣味知识"),
                              QStringLiteral("[&P]其他功能"), QStringLiteral("[&H]帮助")}));
        const auto entries = [](QMenu* menu) {
            QStringList texts;
            for (QAction* action : menu->actions()) {
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            }
            return texts;
        };
        QCOMPARE(entries(window.menuBar()->actions()[0]->menu()),
                 (QStringList{QStringLiteral("公司取名"), QStringLiteral("自选列表"),
                              QStringLiteral("-"), QStringLiteral("起名建议"), QStringLiteral("-"),
                              QStringLiteral("退出")}));
        QCOMPARE(entries(window.menuBar()->actions()[1]->menu()),
                 (QStringList{QStringLiteral("企业名称预先核准申请书"),
                              QStringLiteral("企业名称预先核准通知书"),
                              QStringLiteral("中华人民共和国公司法"), QStringLiteral("-"),
                              QStringLiteral("公司取名文章大全"), QStringLiteral("-"),
                              QStringLiteral("更多下载...")}));
        const QStringList knowledge = entries(window.menuBar()->actions()[2]->menu());
        QCOMPARE(knowledge.size(), 19);
        QCOMPARE(knowledge.mid(16), (QStringList{QStringLiteral("-"), QStringLiteral("黄道吉日"),
                                                 QStringLiteral("万年历")}));
        QCOMPARE(entries(window.menuBar()->actions()[3]->menu()),
                 (QStringList{QStringLiteral("家居风水"), QStringLiteral("面相与生活"),
                              QStringLiteral("面相与财运"), QStringLiteral("手相占卜"),
                              QStringLiteral("易学原文")}));
        QCOMPARE(entries(window.menuBar()->actions()[4]->menu()),
                 (QStringList{QStringLiteral("五行属性查询"), QStringLiteral("简体笔画查询"),
                              QStringLiteral("康熙笔画查询"), QStringLiteral("拼音查询"),
                              QStringLiteral("-"), QStringLiteral("商标在线查询"),
                              QStringLiteral("-"), QStringLiteral("软件设置"),
                              QStringLiteral("计算器"), QStringLiteral("记事本")}));
        QStringList tools;
        for (QAction* action : Find<QToolBar>(window, "工具条1")->actions()) {
            tools << action->text();
        }
        QCOMPARE(tools, (QStringList{QStringLiteral("使用帮助"), QStringLiteral("名字分析"),
                                     QStringLiteral("重名查询"), QStringLiteral("在线字典"),
                                     QStringLiteral("开张吉日"), QStringLiteral("常用文档"),
                                     QStringLiteral("退出")}));
    }

    void TheHelpBoxListsEveryEntry() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("公司取名")) {
                action->trigger();
            }
        }
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].startsWith(QStringLiteral("使用帮助|『Velandor - 使用帮助』")));
        QVERIFY(dialogs.messages[0].contains(QString(41, QChar(0x2504))));
        QVERIFY(dialogs.messages[0].contains(
            QStringLiteral("起名建议┊根据公司老板姓名、生日给出取名建议")));
    }
};

VELANDOR_QT_TEST(MainWindowTest)
#include "main_window_test.moc"
