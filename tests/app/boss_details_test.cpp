// The boss's name and birth date, shared by the main window and the birth chart window: an edit
// in either shows in the other, closing keeps the newest values, and the 推荐度 weighs the boss's
// chart only once a birth date was chosen.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app_test_support.h"
#include "birth_chart_window.h"
#include "gbk_qt.h"
#include "qt/qt_test_registry.h"
#include "recommend/recommendation.h"
#include "results_model.h"
#include "shell/settings_store.h"
#include "text/gbk.h"

using velandor::Gbk;
using velandor::SettingsStore;
using velandor::app::BirthChartWindow;
using velandor::app::MainWindow;
using velandor::app::ResultsModel;
using velandor::test::DirectoriesIn;
using velandor::test::Find;
using velandor::test::ScriptedDialogs;
using velandor::test::TempDirectory;

namespace {

// The boss row of the main window, found before any birth chart window opens (it has lists of the
// same names).
struct BossRow {
    explicit BossRow(MainWindow& window)
        : surname(Find<QLineEdit>(window, "编辑框N1")),
          given_name(Find<QLineEdit>(window, "编辑框N2")),
          year(Find<QComboBox>(window, "组合框18")),
          month(Find<QComboBox>(window, "组合框21")),
          day(Find<QComboBox>(window, "组合框22")) {}
    QLineEdit* surname;
    QLineEdit* given_name;
    QComboBox* year;
    QComboBox* month;
    QComboBox* day;
};

// Picks a date in a window's lists "组合框18", "组合框21", "组合框22" as a user would (in the main
// window only while no birth chart window is open).
void PickDate(QWidget& window, const QString& y, const QString& m, const QString& d) {
    const auto pick = [&window](const char* list, const QString& text) {
        auto* box = Find<QComboBox>(window, list);
        box->setCurrentIndex(box->findText(text));
    };
    pick("组合框18", y);
    pick("组合框21", m);
    pick("组合框22", d);
}

// Shows the window and waits for the start-up worker.
void ShowReady(MainWindow& window) {
    window.show();
    window.WaitForStartup();
}

// Runs smart mode 1 and tells whether the 推荐度 of some row weighs the boss's chart (its tooltip
// has a line of that factor).
bool RanksWeighTheChart(MainWindow& window) {
    if (!velandor::test::RunAndWait(window)) {
        qWarning("the run did not end");
        return false;
    }
    const ResultsModel& results = window.Results();
    const QString chart_line = QStringLiteral(" %1：").arg(
        velandor::app::FromGbk(velandor::FactorName(velandor::RecommendFactor::Chart)));
    bool weighed = false;
    for (int row = 0; row < results.rowCount(); ++row) {
        weighed = weighed || results.index(row, ResultsModel::Recommendation)
                                 .data(Qt::ToolTipRole)
                                 .toString()
                                 .contains(chart_line);
    }
    return weighed;
}

// Opens the birth chart window the way the user does, by the button beside the birthday.
BirthChartWindow* OpenChart(MainWindow& window) {
    Find<QPushButton>(window, "图片框1")->click();
    return window.findChild<BirthChartWindow*>();
}

std::string Setting(const TempDirectory& temp, const char* key) {
    return SettingsStore(temp / "Kestrinsoft.p").Read(Gbk(key), "<missing>");
}

}  // namespace

class BossDetailsWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    // 王一 born on 1975-03-01 lacks 金 and has too much 土: plenty of bodies meet the chart.
    void TheChartCountsOnceABirthDateIsChosen() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        {
            MainWindow window(DirectoriesIn(temp), dialogs);
            ShowReady(window);
            BossRow boss(window);
            boss.surname->setText(QStringLiteral("王"));
            boss.given_name->setText(QStringLiteral("一"));
            QVERIFY2(!RanksWeighTheChart(window), "the lists' default of today counted");
            PickDate(window, QStringLiteral("1975"), QStringLiteral("3"), QStringLiteral("1"));
            QVERIFY(RanksWeighTheChart(window));
            window.close();
        }
        QCOMPARE(Setting(temp, "生日已选"), "1");
        // The next start finds the date chosen in the earlier run.
        MainWindow window(DirectoriesIn(temp), dialogs);
        ShowReady(window);
        QVERIFY(RanksWeighTheChart(window));
    }

    void ADefaultDateSavedByAnEarlierRunDoesNotCount() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        {
            MainWindow window(DirectoriesIn(temp), dialogs);
            ShowReady(window);
            BossRow(window).surname->setText(QStringLiteral("王"));
            BossRow(window).given_name->setText(QStringLiteral("一"));
            window.close();  // saves the lists' default of today
        }
        QCOMPARE(Setting(temp, "生日已选"), "0");
        MainWindow window(DirectoriesIn(temp), dialogs);
        ShowReady(window);
        QVERIFY(!RanksWeighTheChart(window));
        // Choosing in the birth chart window counts as well.
        BirthChartWindow* chart = OpenChart(window);
        QVERIFY(chart != nullptr);
        PickDate(*chart, QStringLiteral("1975"), QStringLiteral("3"), QStringLiteral("1"));
        QVERIFY(RanksWeighTheChart(window));
    }

    void AnEditInEitherWindowShowsInTheOther() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        MainWindow window(DirectoriesIn(temp), dialogs);
        ShowReady(window);
        BossRow boss(window);
        boss.surname->setText(QStringLiteral("王"));
        BirthChartWindow* chart = OpenChart(window);
        QVERIFY(chart != nullptr);
        QCOMPARE(Find<QLineEdit>(*chart, "编辑框1")->text(), QStringLiteral("王"));

        Find<QLineEdit>(*chart, "编辑框2")->setText(QStringLiteral("二"));
        PickDate(*chart, QStringLiteral("1980"), QStringLiteral("7"), QStringLiteral("9"));
        QCOMPARE(boss.given_name->text(), QStringLiteral("二"));
        QCOMPARE(boss.year->currentText(), QStringLiteral("1980"));
        QCOMPARE(boss.month->currentText(), QStringLiteral("7"));
        QCOMPARE(boss.day->currentText(), QStringLiteral("9"));

        boss.surname->setText(QStringLiteral("欧阳"));
        boss.day->setCurrentIndex(boss.day->findText(QStringLiteral("10")));
        QCOMPARE(Find<QLineEdit>(*chart, "编辑框1")->text(), QStringLiteral("欧阳"));
        QCOMPARE(Find<QComboBox>(*chart, "组合框22")->currentText(), QStringLiteral("10"));
    }

    // Whichever window closes last, the settings get the newest values, and the next start shows
    // them.
    void ClosingKeepsTheNewestValues_data() {
        QTest::addColumn<bool>("chart_closes_first");
        QTest::newRow("birth chart window, then main window") << true;
        QTest::newRow("main window with the birth chart window open") << false;
    }
    void ClosingKeepsTheNewestValues() {
        QFETCH(bool, chart_closes_first);
        TempDirectory temp;
        ScriptedDialogs dialogs;
        {
            MainWindow window(DirectoriesIn(temp), dialogs);
            ShowReady(window);
            BossRow boss(window);
            BirthChartWindow* chart = OpenChart(window);
            QVERIFY(chart != nullptr);
            // The older values come from the main window, the newer from the chart window, or
            // the other way round.
            QLineEdit* older =
                chart_closes_first ? Find<QLineEdit>(*chart, "编辑框2") : boss.given_name;
            QLineEdit* newer =
                chart_closes_first ? boss.given_name : Find<QLineEdit>(*chart, "编辑框2");
            older->setText(QStringLiteral("旧"));
            newer->setText(QStringLiteral("新"));
            if (chart_closes_first) {
                chart->close();
                boss.year->setCurrentIndex(boss.year->findText(QStringLiteral("1981")));
            } else {
                auto* year = Find<QComboBox>(*chart, "组合框18");
                year->setCurrentIndex(year->findText(QStringLiteral("1981")));
            }
            window.close();
        }
        QCOMPARE(Setting(temp, "老板姓名2"), Gbk("新"));
        MainWindow window(DirectoriesIn(temp), dialogs);
        BossRow boss(window);
        QCOMPARE(boss.given_name->text(), QStringLiteral("新"));
        QCOMPARE(boss.year->currentText(), QStringLiteral("1981"));
    }
};

VELANDOR_QT_TEST(BossDetailsWindowsTest)
#include "boss_details_test.moc"
