// What the main window shows of its results at its normal size: the count of the rows that
// "隐藏不通过" hides and the notice over a table it empties, results that survive a cancelled
// combination window, columns that fit, names shortened around their body, the attribute view in
// the table's order, and the help and birth chart entries.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "app_test_support.h"
#include "attribute_view.h"
#include "birth_chart_window.h"
#include "full_name_delegate.h"
#include "gbk_qt.h"
#include "platform/file_io.h"
#include "qt/qt_test_registry.h"
#include "registration/registration_check.h"
#include "results_model.h"
#include "shell/settings_store.h"

using velandor::Gbk;
using velandor::RegistrationVerdict;
using velandor::SettingsStore;
using velandor::app::MainWindow;
using velandor::app::ResultsModel;
using velandor::test::DirectoriesIn;
using velandor::test::Find;
using velandor::test::ScriptedDialogs;
using velandor::test::TempDirectory;

class MainWindowViewsTest : public QObject {
    Q_OBJECT

  private:
    // Opens the window in its normal state at its design size, ready to run without questions
    // about the boss.
    static void ShowAtDesignSize(MainWindow& window, const TempDirectory& temp) {
        QVERIFY(SettingsStore(temp / "Kestrinsoft.p").Write(Gbk("位置A"), "0"));
        window.ShowAsStored();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.WaitForStartup();
        Find<QLineEdit>(window, "编辑框N1")->setText(QStringLiteral("王"));
        Find<QLineEdit>(window, "编辑框N2")->setText(QStringLiteral("一"));
    }

    // A combination run of `characters` with the given affixes; `cancel` presses 取消 instead of
    // 确定 and returns at once.
    static bool Combine(MainWindow& window, const QString& prefix, const QString& suffix,
                        const QString& characters, bool cancel = false) {
        Find<QLineEdit>(window, "编辑框1")->setText(prefix);
        Find<QLineEdit>(window, "编辑框2")->setText(suffix);
        Find<QToolButton>(window, "图形按钮m3")->click();
        return velandor::test::Combine(window, characters, cancel);
    }

    static int RefusedRows(const MainWindow& window) {
        const ResultsModel& results = window.Results();
        int refused = 0;
        for (int row = 0; row < results.rowCount(); ++row) {
            refused += results.index(row, 0).data(ResultsModel::kVerdictRole).toInt() ==
                       static_cast<int>(RegistrationVerdict::Refused);
        }
        return refused;
    }

    // The bodies of the rows the table shows, top to bottom.
    static QStringList ShownBodies(MainWindow& window) {
        auto* table = Find<QTableView>(window, "超级列表框1");
        QStringList bodies;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (!table->isRowHidden(row)) {
                bodies << table->model()->index(row, ResultsModel::Body).data().toString();
            }
        }
        return bodies;
    }

    static void ClickHeader(QTableView& table, int column) {
        QHeaderView* header = table.horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

  private slots:
    void HiddenRowsAreCountedAndATableEmptiedByHidingSaysWhy_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<bool>("all");
        // 荷兰 is a foreign country's name; the others pass.
        QTest::newRow("some refused")
            << QStringLiteral("科技有限公司") << QStringLiteral("荷兰天") << false;
        // Without an organisation form every name is refused.
        QTest::newRow("all refused") << QStringLiteral("科技") << QStringLiteral("美达威") << true;
    }
    void HiddenRowsAreCountedAndATableEmptiedByHidingSaysWhy() {
        QFETCH(QString, suffix);
        QFETCH(QString, characters);
        QFETCH(bool, all);
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        ShowAtDesignSize(window, temp);
        QVERIFY(Combine(window, QStringLiteral("杭州"), suffix, characters));
        const int rows = window.Results().rowCount();
        const int refused = RefusedRows(window);
        QVERIFY(refused > 0);
        QCOMPARE(refused == rows, all);

        auto* count = Find<QLabel>(window, "状态条1隐藏数");
        auto* notice = Find<QLabel>(window, "全部隐藏提示");
        auto* box = Find<QCheckBox>(window, "选择框不通过");
        QVERIFY(!count->isVisible());
        box->click();
        QCOMPARE(ShownBodies(window).size(), rows - refused);
        QVERIFY(count->isVisible());
        QCOMPARE(count->text(), QStringLiteral("已隐藏 %1 个不通过的名称").arg(refused));
        QCOMPARE(notice->isVisible(), all);
        if (all) {
            QVERIFY2(notice->text().contains(QString::number(rows)) &&
                         notice->text().contains(QStringLiteral("隐藏不通过")),
                     qPrintable(notice->text()));
        }
        // A new order keeps the count.
        ClickHeader(*Find<QTableView>(window, "超级列表框1"), ResultsModel::Score);
        QCOMPARE(count->text(), QStringLiteral("已隐藏 %1 个不通过的名称").arg(refused));
        box->click();
        QCOMPARE(ShownBodies(window).size(), rows);
        QVERIFY(!count->isVisible());
        QVERIFY(!notice->isVisible());
    }

    void CancellingTheCombinationWindowKeepsTheResults() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        ShowAtDesignSize(window, temp);
        const QString suffix = QStringLiteral("软件有限公司");
        // On an empty first table the intro picture stays too.
        QVERIFY(Combine(window, QStringLiteral("苏州"), suffix, QStringLiteral("金木"), true));
        QVERIFY(Find<QLabel>(window, "图片框3")->isVisible());
        QVERIFY(Combine(window, QStringLiteral("苏州"), suffix, QStringLiteral("美达威")));
        QVERIFY(!Find<QLabel>(window, "图片框3")->isVisible());
        const std::string bodies = window.Generated().bodies;
        QVERIFY(Combine(window, QStringLiteral("苏州"), suffix, QStringLiteral("金木"), true));
        QCOMPARE(window.Results().rowCount(), 6);
        QCOMPARE(Find<QTableView>(window, "超级列表框1")->model()->rowCount(), 6);
        QCOMPARE(window.Generated().bodies, bodies);
        QVERIFY(Find<QPushButton>(window, "按钮3")->isVisible());
        QVERIFY(Find<QPushButton>(window, "按钮1")->isEnabled());
        // 确定 starts the new run, which replaces the rows.
        QVERIFY(Combine(window, QStringLiteral("苏州"), suffix, QStringLiteral("金木")));
        QCOMPARE(window.Results().rowCount(), 2);
    }

    void AtTheDesignSizeEveryColumnFitsAndTheIntroClearsTheControls() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        ShowAtDesignSize(window, temp);
        QCOMPARE(window.size(), QSize(754, 553));
        auto* intro = Find<QLabel>(window, "图片框3");
        QVERIFY(intro->isVisible());
        for (const char* name : {"图片框模式底", "按钮1"}) {
            QVERIFY2(!intro->geometry().intersects(Find<QWidget>(window, name)->geometry()), name);
        }

        // The default sixteen characters give 240 rows: the table scrolls vertically.
        QVERIFY(Combine(window, QStringLiteral("苏州"), QStringLiteral("软件有限公司"),
                        QStringLiteral("美达威金誉嘉信康思晟华宏昌泰亿旭")));
        auto* table = Find<QTableView>(window, "超级列表框1");
        QTRY_VERIFY(table->verticalScrollBar()->isVisible());
        QHeaderView* header = table->horizontalHeader();
        int total = 0;
        for (int column = 0; column < ResultsModel::kColumnCount; ++column) {
            if (table->isColumnHidden(column)) {
                continue;
            }
            total += table->columnWidth(column);
            if (column != ResultsModel::FullName && column != ResultsModel::Traditional) {
                // A heading with its sort arrow fits.
                QVERIFY2(table->columnWidth(column) >= header->sectionSizeHint(column),
                         qPrintable(QString::number(column)));
            }
        }
        QVERIFY2(total <= table->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(total).arg(table->viewport()->width())));
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        // Typical names show whole.
        QVERIFY(table->columnWidth(ResultsModel::FullName) >=
                table->fontMetrics().horizontalAdvance(QStringLiteral("苏州美达软件有限公司")));
    }

    void ANameTooLongForItsColumnKeepsItsBody_data() {
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("characters");    // the width, in widths of 国
        QTest::addColumn<QStringList>("kept");  // what the shortened name still shows, in order
        const QString long_name = QStringLiteral("新疆维吾尔自治区乌鲁木齐市水天软件有限公司");
        QTest::newRow("fits") << QStringLiteral("苏州水天软件有限公司") << QStringLiteral("水天")
                              << 12 << QStringList{QStringLiteral("苏州水天软件有限公司")};
        QTest::newRow("both sides give way")
            << long_name << QStringLiteral("水天") << 11
            << QStringList{QStringLiteral("新"), QStringLiteral("…水天…"), QStringLiteral("司")};
        QTest::newRow("a short suffix leaves the room to the prefix")
            << QStringLiteral("新疆维吾尔自治区乌鲁木齐市水天公司") << QStringLiteral("水天") << 11
            << QStringList{QStringLiteral("新疆"), QStringLiteral("…水天公司")};
        QTest::newRow("the body alone is too wide: cut in the middle")
            << long_name << QString(20, QChar(u'天')) << 11 << QStringList{};
    }
    void ANameTooLongForItsColumnKeepsItsBody() {
        QFETCH(QString, fullName);
        QFETCH(QString, body);
        QFETCH(int, characters);
        QFETCH(QStringList, kept);
        const QFontMetrics metrics(QApplication::font());
        const int width = metrics.horizontalAdvance(QString(characters, QChar(u'国'))) + 2;
        const QString result = velandor::app::ElideAroundBody(metrics, fullName, body, width);
        QVERIFY2(metrics.horizontalAdvance(result) <= width, qPrintable(result));
        if (kept.isEmpty()) {
            QCOMPARE(result, metrics.elidedText(fullName, Qt::ElideMiddle, width));
            return;
        }
        QVERIFY2(result.startsWith(kept.first()) && result.endsWith(kept.last()),
                 qPrintable(result));
        qsizetype from = 0;
        for (const QString& piece : kept) {
            from = result.indexOf(piece, from);
            QVERIFY2(from >= 0, qPrintable(result + QStringLiteral(" lacks ") + piece));
        }
    }

    void TheTableShortensALongPrefixAndShowsTheWholeNameInTheTooltip() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        ShowAtDesignSize(window, temp);
        const QString prefix = QStringLiteral("新疆维吾尔自治区乌鲁木齐市沙依巴克区");
        QVERIFY(Combine(window, prefix, QStringLiteral("信息技术咨询服务有限公司"),
                        QStringLiteral("美达")));
        auto* table = Find<QTableView>(window, "超级列表框1");
        auto* delegate =
            dynamic_cast<velandor::app::FullNameDelegate*>(table->itemDelegateForColumn(1));
        QVERIFY(delegate != nullptr);
        const QModelIndex cell = table->model()->index(0, ResultsModel::FullName);
        const QString full_name = cell.data().toString();
        QStyleOptionViewItem option;
        option.initFrom(table->viewport());
        option.widget = table;
        option.rect = table->visualRect(cell);
        const QString shown = delegate->ShownText(option, cell);
        QVERIFY2(shown != full_name && shown.contains(QStringLiteral("美达")), qPrintable(shown));

        QHelpEvent help(QEvent::ToolTip, option.rect.center(),
                        table->viewport()->mapToGlobal(option.rect.center()));
        QApplication::sendEvent(table->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text().section(QLatin1Char('\n'), 0, 0), full_name);
        QToolTip::hideText();
    }

    void TheAttributeViewFollowsTheTablesOrderAndHiding() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        ShowAtDesignSize(window, temp);
        QVERIFY(Combine(window, QStringLiteral("杭州"), QStringLiteral("科技有限公司"),
                        QStringLiteral("荷兰天水")));
        auto* table = Find<QTableView>(window, "超级列表框1");
        QHeaderView* header = table->horizontalHeader();
        // The first click on 推荐度 puts the best first, the second reverses; other columns still
        // start from the smallest.
        ClickHeader(*table, ResultsModel::Score);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        ClickHeader(*table, ResultsModel::Recommendation);
        QCOMPARE(header->sortIndicatorSection(), int(ResultsModel::Recommendation));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        const auto rank = [&](int row) {
            return table->model()
                ->index(row, ResultsModel::Recommendation)
                .data(Qt::UserRole)
                .toInt();
        };
        for (int row = 1; row < table->model()->rowCount(); ++row) {
            QVERIFY(rank(row - 1) >= rank(row));
        }
        Find<QCheckBox>(window, "选择框不通过")->click();
        const QStringList expected = ShownBodies(window);
        QVERIFY(!expected.contains(QStringLiteral("荷兰")));
        QVERIFY(expected.size() < window.Results().rowCount());

        Find<QPushButton>(window, "按钮3")->click();
        auto* view = window.findChild<velandor::app::AttributeView*>();
        QVERIFY(view != nullptr);
        QSignalSpy shown(view, &velandor::app::AttributeView::PageShown);
        QVERIFY(shown.wait(5000));
        const QString page =
            velandor::app::FromGbk(velandor::ReadFileBytes(temp / "Velandor" / "namelist.htm"));
        QStringList listed;
        const QRegularExpression link(QStringLiteral("ok\\.htm\\?name=([^'\"]+)"));
        for (const QRegularExpressionMatch& match : link.globalMatch(page)) {
            listed << match.captured(1);
        }
        QCOMPARE(listed, expected);
        view->close();

        ClickHeader(*table, ResultsModel::Recommendation);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    void TheHelpNamesTheRecommendationAndTheRegistrationCheck() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        velandor::test::TriggerEntry(window.findChildren<QAction*>(), QStringLiteral("公司取名"));
        QCOMPARE(dialogs.messages.size(), 1);
        for (const QString& entry : {QStringLiteral("\n推荐度┊"), QStringLiteral("\n登记检查┊")}) {
            QVERIFY2(dialogs.messages[0].contains(entry), qPrintable(entry));
        }
        QVERIFY(dialogs.messages[0].contains(QStringLiteral("隐藏不通过")));
    }

    void TheBirthChartOpenerIsAButtonThatSaysWhatItDoes() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        ShowAtDesignSize(window, temp);
        auto* opener = Find<QPushButton>(window, "图片框1");
        QCOMPARE(opener->text(), QStringLiteral("起名建议"));
        QVERIFY(!opener->isFlat());
        QVERIFY(opener->width() >= opener->sizeHint().width());
        opener->click();
        QVERIFY(window.findChild<velandor::app::BirthChartWindow*>() != nullptr);
    }
};

VELANDOR_QT_TEST(MainWindowViewsTest)
#include "main_window_views_test.moc"
