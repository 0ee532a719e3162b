// The birth-chart window: the owner's name and birth moment from the settings, the report of
// "测算", the question about the surname, and the settings it leaves on closing.
#include "birth_chart_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app_test_support.h"
#include "boss_details_model.h"
#include "qt/qt_test_registry.h"
#include "shell/settings_store.h"
#include "text/gbk.h"

using velandor::Gbk;
using velandor::SettingsStore;
using velandor::app::BirthChartWindow;
using velandor::app::BossDetailsModel;
using velandor::test::Find;
using velandor::test::OpenedWindow;
using velandor::test::ScriptedDialogs;
using velandor::test::TempDirectory;

namespace {

// A settings file of its own, the boss's details read from it, and the window opened on them; the
// window is deleted at the end of the test unless it has gone already.
class OpenBirthChartWindow {
  public:
    // `stored`: settings written before the window opens, as UTF-8 key and value pairs.
    explicit OpenBirthChartWindow(
        std::initializer_list<std::pair<const char*, const char*>> stored = {})
        : settings(temp / "Kestrinsoft.p") {
        for (const auto& [key, value] : stored) {
            QVERIFY(settings.Write(Gbk(key), Gbk(value)));
        }
        boss = std::make_unique<BossDetailsModel>(settings);
        window_.Reset(new BirthChartWindow(*boss, dialogs, nullptr));
        window_->show();
    }
    BirthChartWindow& operator*() const { return *window_; }
    BirthChartWindow* operator->() const { return window_.Get(); }
    bool Gone() { return window_.Gone(); }
    std::string Setting(const char* key) const { return settings.Read(Gbk(key), "<missing>"); }

    // Types the name, picks the moment ("" leaves a list as it is) and presses "测算"; returns
    // the report box's text.
    QString Calculate(const QString& surname, const QString& given, const QString& year,
                      const QString& month, const QString& day, const QString& hour) {
        Find<QLineEdit>(*window_, "编辑框1")->setText(surname);
        Find<QLineEdit>(*window_, "编辑框2")->setText(given);
        const std::pair<const char*, QString> picks[] = {
            {"组合框18", year}, {"组合框21", month}, {"组合框22", day}, {"组合框23", hour}};
        for (const auto& [name, text] : picks) {
            if (!text.isEmpty()) {
                auto* list = Find<QComboBox>(*window_, name);
                list->setCurrentIndex(list->findText(text));
            }
        }
        Find<QPushButton>(*window_, "按钮1")->click();
        return Find<QPlainTextEdit>(*window_, "八字编辑框")->toPlainText();
    }

    TempDirectory temp;
    SettingsStore settings;
    ScriptedDialogs dialogs;
    std::unique_ptr<BossDetailsModel> boss;

  private:
    OpenedWindow<BirthChartWindow> window_;
};

}  // namespace

class BirthChartWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void TheStoredOwnerIsShown() {
        OpenBirthChartWindow window({{"选项18", "59"},
                                     {"选项21", "8"},
                                     {"选项22", "9"},
                                     {"选项23", "15"},
                                     {"老板姓名1", "王"},
                                     {"老板姓名2", "一"}});
        QCOMPARE(window->windowTitle(), QStringLiteral("公司五行平衡取名法"));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        auto* years = Find<QComboBox>(*window, "组合框18");
        QCOMPARE(years->itemText(0), QStringLiteral("1949"));
        QCOMPARE(years->itemText(years->count() - 1), QStringLiteral("2030"));
        QCOMPARE(years->currentText(), QStringLiteral("2008"));
        QCOMPARE(Find<QComboBox>(*window, "组合框21")->currentText(), QStringLiteral("9"));
        QCOMPARE(Find<QComboBox>(*window, "组合框22")->count(), 31);
        QCOMPARE(Find<QComboBox>(*window, "组合框22")->currentText(), QStringLiteral("10"));
        auto* hours = Find<QComboBox>(*window, "组合框23");
        QCOMPARE(hours->itemText(0), QStringLiteral("0"));
        QCOMPARE(hours->itemText(hours->count() - 1), QStringLiteral("23"));
        QCOMPARE(hours->currentText(), QStringLiteral("15"));
        QCOMPARE(Find<QLineEdit>(*window, "编辑框1")->text(), QStringLiteral("王"));
        QCOMPARE(Find<QLineEdit>(*window, "编辑框2")->text(), QStringLiteral("一"));
        QVERIFY(Find<QPlainTextEdit>(*window, "八字编辑框")->isReadOnly());
        QCOMPARE(Find<QPushButton>(*window, "按钮1")->text(), QStringLiteral("测算"));
    }

    void AFirstOpeningShowsToday() {
        OpenBirthChartWindow window;
        const QDate today = QDate::currentDate();
        QCOMPARE(Find<QComboBox>(*window, "组合框18")->currentText(),
                 QString::number(today.year()));
        QCOMPARE(Find<QComboBox>(*window, "组合框21")->currentText(),
                 QString::number(today.month()));
        QCOMPARE(Find<QComboBox>(*window, "组合框22")->currentText(), QString::number(today.day()));
        QCOMPARE(Find<QComboBox>(*window, "组合框23")->currentText(), QStringLiteral("0"));
        QVERIFY(Find<QLineEdit>(*window, "编辑框1")->text().isEmpty());
    }

    void CalculateShowsTheReport_data() {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QStringList>("lines");  // lines the report holds
        QTest::newRow("a known birth")
            << QStringLiteral("王") << QStringLiteral("一") << QStringLiteral("10")
            << QStringList{QStringLiteral("天格:5  地格:2  人格:5  外格:2  总格:5  三才:土土木"),
                           QStringLiteral("农历：戊子年八月十一日申时")};
        QTest::newRow("blanks around the name")
            << QStringLiteral(" 王") << QStringLiteral("一　") << QStringLiteral("10")
            << QStringList{QStringLiteral("天格:5  地格:2  人格:5  外格:2  总格:5  三才:土土木"),
                           QStringLiteral("农历：戊子年八月十一日申时")};
        QTest::newRow("a surname of blanks")
            << QStringLiteral("　 ") << QStringLiteral("一") << QStringLiteral("10")
            << QStringList{QStringLiteral("姓或名不可为空")};
        QTest::newRow("an empty surname")
            << QString() << QStringLiteral("一") << QStringLiteral("10")
            << QStringList{QStringLiteral("姓或名不可为空")};
        QTest::newRow("a day after the month's end")
            << QStringLiteral("王") << QStringLiteral("一") << QStringLiteral("31")
            << QStringList{QStringLiteral("所选时间不存在")};
    }
    void CalculateShowsTheReport() {
        QFETCH(QString, surname);
        QFETCH(QString, given);
        QFETCH(QString, day);
        QFETCH(QStringList, lines);
        OpenBirthChartWindow window;
        const QString report = window.Calculate(surname, given, QStringLiteral("2008"),
                                                QStringLiteral("9"), day, QStringLiteral("15"));
        const QStringList shown = report.split(QLatin1Char('\n'));
        QVERIFY(!report.contains(QLatin1Char('\r')));
        if (lines.size() == 1) {
            QCOMPARE(shown, lines);  // a message and nothing else
        }
        for (const QString& line : lines) {
            QVERIFY2(shown.contains(line), qPrintable(line));
        }
        QVERIFY(window.dialogs.questions.isEmpty());
    }

    void February30IsOnlyAMessage() {
        OpenBirthChartWindow window;
        QCOMPARE(
            window.Calculate(QStringLiteral("王"), QStringLiteral("一"), QStringLiteral("2008"),
                             QStringLiteral("2"), QStringLiteral("30"), QStringLiteral("0")),
            QStringLiteral("所选时间不存在"));
    }

    void AListWithoutSelectionIsNoMoment() {
        OpenBirthChartWindow window;
        Find<QComboBox>(*window, "组合框22")->setCurrentIndex(-1);
        QCOMPARE(
            window.Calculate(QStringLiteral("王"), QStringLiteral("一"), QStringLiteral("2008"),
                             QStringLiteral("9"), QString(), QStringLiteral("15")),
            QStringLiteral("所选时间不存在"));
    }

    void AnUnknownHourLeavesTheHourOut() {
        // 24 is the main window's "未知", which this window's hour list does not have.
        OpenBirthChartWindow window({{"选项23", "24"}});
        QCOMPARE(Find<QComboBox>(*window, "组合框23")->currentIndex(), -1);
        const QStringList shown =
            window
                .Calculate(QStringLiteral("王"), QStringLiteral("一"), QStringLiteral("2008"),
                           QStringLiteral("9"), QStringLiteral("10"), QString())
                .split(QLatin1Char('\n'));
        QVERIFY(shown.contains(QStringLiteral("公历：2008年9月10日(星期三)")));
        QVERIFY(shown.contains(QStringLiteral("农历：戊子年八月十一日")));
        QVERIFY(shown.contains(QStringLiteral("八字：戊子  辛酉  癸丑")));
    }

    void TheSurnameQuestion_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("surname_after");
        QTest::newRow("yes cleans the surname") << true << QStringLiteral("王");
        QTest::newRow("no keeps it") << false << QStringLiteral("王a1");
    }
    void TheSurnameQuestion() {
        QFETCH(bool, answer);
        QFETCH(QString, surname_after);
        OpenBirthChartWindow window;
        window.dialogs.answers = {answer};
        const QString report =
            window.Calculate(QStringLiteral("王a1"), QStringLiteral("一"), QStringLiteral("2008"),
                             QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("15"));
        QCOMPARE(window.dialogs.questions,
                 QStringList{QStringLiteral("询问|'公司老板姓名'内含非中文字符'1a',是否清除?")});
        QCOMPARE(Find<QLineEdit>(*window, "编辑框1")->text(), surname_after);
        QVERIFY(report.startsWith(QStringLiteral("公司老板姓名:")));
    }

    void ClosingStoresTheOwner() {
        // The main window's hour "未知" has no item here and stays what it was.
        OpenBirthChartWindow window({{"选项23", "24"}, {"老板姓名2", "旧名"}});
        Find<QComboBox>(*window, "组合框18")->setCurrentIndex(59);
        Find<QComboBox>(*window, "组合框21")->setCurrentIndex(8);
        Find<QComboBox>(*window, "组合框22")->setCurrentIndex(-1);
        Find<QLineEdit>(*window, "编辑框1")->setText(QStringLiteral("欧阳"));
        Find<QLineEdit>(*window, "编辑框2")->setText(QStringLiteral("一"));
        window->close();
        QVERIFY(window.Gone());
        QCOMPARE(window.Setting("选项18"), "59");
        QCOMPARE(window.Setting("选项21"), "8");
        QCOMPARE(window.Setting("选项22"), "-1");
        QCOMPARE(window.Setting("选项23"), "24");
        QCOMPARE(window.Setting("生日已选"), "1");
        QCOMPARE(window.Setting("老板姓名1"), Gbk("欧阳"));
        QCOMPARE(window.Setting("老板姓名2"), Gbk("一"));
    }
};

VELANDOR_QT_TEST(BirthChartWindowTest)
#include "birth_chart_window_test.moc"
