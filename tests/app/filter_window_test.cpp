// The filter window driven as a user would: which conditions it offers for the bodies' length and
// the fixed characters, the controls that follow their condition box, and the bodies it keeps.
#include "filter_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <optional>
#include <tuple>

#include "app_test_support.h"
#include "gbk_qt.h"
#include "qt/qt_test_registry.h"
#include "text/gbk.h"

using velandor::Gbk;
using velandor::app::FilterWindow;
using velandor::app::FromGbk;
using velandor::test::Find;
using velandor::test::OpenedWindow;

namespace {

// 水天 水火 4+4 shui tian; 海瑞 水金 10+13 (Kangxi 11+14) hai rui; 金达 金火 8+6 (8+16) jin da;
// 国美天 木水火 8+9+4 (11+9+4) guo mei tian; 天海 火水 4+10 tian hai; 林木 木木 8+4 lin mu.
const char* const kBodies[] = {"水天", "海瑞", "金达", "国美天", "天海", "林木"};

// The bodies as the window's source callback returns them: each one GBK-encoded and followed by CR
// LF, in the order of kBodies.
std::string GeneratedBodies() {
    std::string text;
    for (const char* body : kBodies) {
        text += Gbk(body) + "\r\n";
    }
    return text;
}

// The expected result whenever no condition takes effect, because filtering keeps the bodies in
// their source order.
QStringList AllBodies() {
    QStringList all;
    for (const char* body : kBodies) {
        all << QString::fromUtf8(body);
    }
    return all;
}

// The window as the main window opens it; deleted at the end of the test unless it closed itself
// and went already.
class OpenFilterWindow {
  public:
    // Index 1 means three-character bodies, matching the test rows: 0 is two characters, 2 is four
    // and −1 is none. filled marks which of the four fixed-character restrictions hold text.
    // Confirmed is connected before the window is shown, so every 确定 is caught.
    explicit OpenFilterWindow(int body_length_index = 1, std::array<bool, 4> filled = {})
        : window_(new FilterWindow(&GeneratedBodies, body_length_index, filled, nullptr)) {
        QObject::connect(window_.Get(), &FilterWindow::Confirmed,
                         [this](const std::string& kept) { kept_ = kept; });
        window_->show();
    }
    FilterWindow& operator*() const { return *window_; }
    FilterWindow* operator->() const { return window_.Get(); }
    bool Gone() { return window_.Gone(); }
    // The kept bodies of the last "确定", one a list entry; nullopt when there was none.
    std::optional<QStringList> Kept() const {
        if (!kept_) {
            return std::nullopt;
        }
        QStringList bodies = FromGbk(*kept_).split(QStringLiteral("\r\n"));
        if (bodies.takeLast() != QString()) {
            qFatal("the kept bodies do not end in CR LF");
        }
        return bodies;
    }

  private:
    std::optional<std::string> kept_;
    // Members are destroyed in reverse order, so the window goes before kept_, and a late
    // Confirmed still has somewhere to write.
    OpenedWindow<FilterWindow> window_;  // last, so the window goes first
};

// Runs a step of a test script: "tab:N", "click:NAME" (a check box or radio button),
// "pick:NAME=TEXT" (a list item), "type:NAME=TEXT" (an edit box).
void Perform(FilterWindow& window, const QString& step) {
    // "pick:组合框7=8" gives the verb pick, the name 组合框7 and the value 8; "tab:1" has no '=', so
    // only rest is used for it.
    const QString verb = step.section(QLatin1Char(':'), 0, 0);
    const QString rest = step.section(QLatin1Char(':'), 1);
    const QString name = rest.section(QLatin1Char('='), 0, 0);
    const QString value = rest.section(QLatin1Char('='), 1);
    if (verb == QStringLiteral("tab")) {
        Find<QTabWidget>(window, QStringLiteral("选择夹1"))->setCurrentIndex(rest.toInt());
    } else if (verb == QStringLiteral("click")) {
        auto* button = Find<QAbstractButton>(window, name);
        // A failed QVERIFY2 returns only from Perform, which is why the caller checks
        // QTest::currentTestFailed after each step.
        QVERIFY2(button->isEnabled(), qPrintable(name));
        button->click();
    } else if (verb == QStringLiteral("pick")) {
        auto* list = Find<QComboBox>(window, name);
        QVERIFY2(list->isEnabled(), qPrintable(name));
        // findText returns −1 for a missing item, which clears the selection, so the comparison
        // that follows catches a value the list does not offer.
        list->setCurrentIndex(list->findText(value));
        QCOMPARE(list->currentText(), value);
    } else if (verb == QStringLiteral("type")) {
        auto* box = Find<QLineEdit>(window, name);
        // isVisible needs the window to be shown and the box's page to be current, so "type" only
        // works after the matching "tab" step.
        QVERIFY2(box->isVisible(), qPrintable(name));
        box->setText(value);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// The boxes of each body position: elements, strokes, pinyin.
const char* const kPositionBoxes[4][3] = {
    {"选择框33", "选择框51", "选择框54"},
    {"选择框4", "选择框2", "选择框6"},
    {"选择框5", "选择框3", "选择框7"},
    {"选择框39", "选择框52", "选择框55"},
};
// The whole-body condition boxes; unlike the position boxes, they are enabled whatever the length.
const char* const kWholeBodyBoxes[] = {"选择框19", "选择框25", "选择框1", "选择框18"};

}  // namespace

class FilterWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void TheControlsAtTheStart() {
        OpenFilterWindow window;
        QCOMPARE(window->windowTitle(), QStringLiteral("设置筛选条件"));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        auto* tabs = Find<QTabWidget>(*window, QStringLiteral("选择夹1"));
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(1), QStringLiteral("根据笔画数筛选"));
        QCOMPARE(tabs->tabText(3), QStringLiteral("根据文字筛选"));
        QVERIFY(Find<QProgressBar>(*window, QStringLiteral("进度条1"))->isHidden());
        QCOMPARE(Find<QPushButton>(*window, QStringLiteral("按钮1"))->text(),
                 QStringLiteral("确定"));
        QCOMPARE(Find<QPushButton>(*window, QStringLiteral("按钮2"))->text(),
                 QStringLiteral("取消"));
        QCOMPARE(window->focusWidget(), Find<QCheckBox>(*window, QStringLiteral("选择框33")));
        QVERIFY(Find<QRadioButton>(*window, QStringLiteral("单选框1"))->isChecked());
        QCOMPARE(Find<QCheckBox>(*window, QStringLiteral("选择框39"))->text(),
                 QStringLiteral("第四个字五行限定"));
        QCOMPARE(Find<QCheckBox>(*window, QStringLiteral("选择框44"))->text(),
                 QStringLiteral("土"));
        // Every range reaches from the first item to the last; the total's goes to 60.
        for (const auto& [from, to, last] :
             {std::tuple{7, 8, 30}, {4, 3, 30}, {6, 5, 30}, {9, 10, 30}, {2, 1, 60}}) {
            auto* from_list = Find<QComboBox>(*window, QStringLiteral("组合框%1").arg(from));
            auto* to_list = Find<QComboBox>(*window, QStringLiteral("组合框%1").arg(to));
            QCOMPARE(from_list->currentText(), QStringLiteral("1"));
            QCOMPARE(to_list->currentText(), QString::number(last));
            QCOMPARE(from_list->count(), last);
        }
        for (QWidget* page : {tabs->widget(0), tabs->widget(3)}) {
            QVERIFY(!page->findChildren<QLabel*>().empty());
            QCOMPARE(
                page->findChildren<QLabel*>().front()->text(),
                QStringLiteral("提示:筛选针对的是公司主体,比如『苏州水天软件有限公司』的『水天』"));
        }
        // Every check box starts cleared, so no condition applies until the user checks one.
        for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        }
    }

    void ThePositionsOnOfferFollowLengthAndRestrictions_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("filled");   // restrictions A1..A4 holding text, as "1010"
        QTest::addColumn<QString>("offered");  // positions with enabled boxes
        // Positions are offered up to the length, except those a filled restriction fixes. A
        // restriction beyond the length changes nothing, four fixed characters leave none, and no
        // length offers only position 1.
        QTest::newRow("two characters") << 0 << "0000"
                                        << "12";
        QTest::newRow("three characters") << 1 << "0000"
                                          << "123";
        QTest::newRow("four characters") << 2 << "0000"
                                         << "1234";
        QTest::newRow("first character fixed") << 2 << "1000"
                                               << "234";
        QTest::newRow("a fixed place beyond the length") << 0 << "0011"
                                                         << "12";
        QTest::newRow("every character fixed") << 2 << "1111"
                                               << "";
        QTest::newRow("no length") << -1 << "0000"
                                   << "1";
    }
    void ThePositionsOnOfferFollowLengthAndRestrictions() {
        QFETCH(int, length);
        QFETCH(QString, filled);
        QFETCH(QString, offered);
        std::array<bool, 4> restriction_filled{};
        for (int i = 0; i < 4; ++i) {
            restriction_filled[i] = filled[i] == QLatin1Char('1');
        }
        OpenFilterWindow window(length, restriction_filled);
        for (int position = 0; position < 4; ++position) {
            const bool expected = offered.contains(QString::number(position + 1));
            for (const char* name : kPositionBoxes[position]) {
                QVERIFY2(Find<QCheckBox>(*window, QString::fromUtf8(name))->isEnabled() == expected,
                         name);
            }
        }
        // The whole-body boxes stay enabled in every row, even when no position is offered.
        for (const char* name : kWholeBodyBoxes) {
            QVERIFY2(Find<QCheckBox>(*window, QString::fromUtf8(name))->isEnabled(), name);
        }
    }

    void CompanionsFollowTheirConditionBox() {
        // Index 2 is four characters, so all four positions' boxes are enabled. follows checks
        // each companion, then checks the box, then clears it, and each companion must be off, on
        // and off again. Companions are judged by whether they are enabled, or, when shows is
        // true, by whether they are visible.
        OpenFilterWindow window(2);
        const auto follows = [&](const char* box_name, QList<QWidget*> companions, bool shows) {
            auto* box = Find<QCheckBox>(*window, QString::fromUtf8(box_name));
            const auto state = [&](QWidget* companion) {
                return shows ? companion->isVisible() : companion->isEnabled();
            };
            for (QWidget* companion : companions) {
                QVERIFY2(!state(companion), box_name);
            }
            box->click();
            for (QWidget* companion : companions) {
                QVERIFY2(state(companion), box_name);
            }
            box->click();
            for (QWidget* companion : companions) {
                QVERIFY2(!state(companion), box_name);
            }
        };
        struct Elements {
            const char* box;
            int first;
        };
        // Each condition box is followed by five element boxes numbered from first, captioned
        // 金木水火土 in that order; for example 选择框33 goes with 选择框34 to 选择框38.
        for (const Elements& row : {Elements{"选择框33", 34},
                                    {"选择框4", 8},
                                    {"选择框5", 13},
                                    {"选择框39", 40},
                                    {"选择框19", 20},
                                    {"选择框25", 26}}) {
            QList<QWidget*> companions;
            const QString captions = QStringLiteral("金木水火土");
            for (int k = 0; k < 5; ++k) {
                auto* element =
                    Find<QCheckBox>(*window, QStringLiteral("选择框%1").arg(row.first + k));
                QCOMPARE(element->text(), captions.mid(k, 1));
                companions << element;
            }
            follows(row.box, companions, false);
        }
        Find<QTabWidget>(*window, QStringLiteral("选择夹1"))->setCurrentIndex(1);
        struct Range {
            const char* box;
            int from, to;
        };
        for (const Range& row : {Range{"选择框51", 7, 8},
                                 {"选择框2", 4, 3},
                                 {"选择框3", 6, 5},
                                 {"选择框52", 9, 10},
                                 {"选择框1", 2, 1}}) {
            follows(row.box,
                    {Find<QComboBox>(*window, QStringLiteral("组合框%1").arg(row.from)),
                     Find<QComboBox>(*window, QStringLiteral("组合框%1").arg(row.to))},
                    false);
        }
        // Visibility only counts on the current page, so the pinyin page is selected before its
        // edit boxes and labels are checked.
        Find<QTabWidget>(*window, QStringLiteral("选择夹1"))->setCurrentIndex(2);
        struct Pinyin {
            const char* box;
            int edit;
        };
        for (const Pinyin& row : {Pinyin{"选择框54", 7},
                                  {"选择框6", 2},
                                  {"选择框7", 3},
                                  {"选择框55", 8},
                                  {"选择框18", 4}}) {
            auto* edit = Find<QLineEdit>(*window, QStringLiteral("编辑框%1").arg(row.edit));
            // The label "请输入拼音" is the one on the edit box's row.
            QLabel* label = nullptr;
            // Finds the label on the same row as the edit box by its text and its y position; if
            // more than one matches, the last one found is kept.
            for (QLabel* candidate : edit->parentWidget()->findChildren<QLabel*>()) {
                if (candidate->text() == QStringLiteral("请输入拼音") &&
                    candidate->y() == edit->y()) {
                    label = candidate;
                }
            }
            QVERIFY(label != nullptr);
            follows(row.box, {edit, label}, true);
        }
    }

    void ConfirmKeepsTheBodiesOfTheShowingPage_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("kept");
        const auto list = [](std::initializer_list<const char*> items) {
            QStringList strings;
            for (const char* item : items) {
                strings << QString::fromUtf8(item);
            }
            return strings;
        };
        // 选择框36 is the third element after 选择框33, 水, and the first characters 水 of 水天 and 海 of 海瑞
        // are 水. In the same way 选择框10 and 选择框8 are 水 and 金 after 选择框4, keeping the second
        // characters 瑞 (金), 美 (水) and 海 (水).
        QTest::newRow("first character 水")
            << list({"click:选择框33", "click:选择框36"}) << list({"水天", "海瑞"});
        QTest::newRow("second character 水 or 金")
            << list({"click:选择框4", "click:选择框10", "click:选择框8"})
            << list({"海瑞", "国美天", "天海"});
        QTest::newRow("a checked box with nothing ticked removes nothing")
            << list({"click:选择框33"}) << AllBodies();
        // 选择框28 is 水 among the whole-body boxes, so "no 水" keeps 金达 (金火) and 林木 (木木); 选择框21 is 木,
        // so "some 木" keeps 国美天 and 林木.
        QTest::newRow("no character 水")
            << list({"click:选择框25", "click:选择框28"}) << list({"金达", "林木"});
        QTest::newRow("some character 木")
            << list({"click:选择框19", "click:选择框21"}) << list({"国美天", "林木"});
        QTest::newRow("ticks under an unchecked position box count nothing")
            << list({"click:选择框33", "click:选择框36", "click:选择框33"}) << AllBodies();
        QTest::newRow("ticks under an unchecked whole-body box count nothing")
            << list({"click:选择框19", "click:选择框21", "click:选择框19"}) << AllBodies();
        // With simplified strokes the first characters count 8 for 金, 国 and 林. With Kangxi
        // strokes, chosen by 单选框2, 国 counts 11 and drops out.
        QTest::newRow("first character 8 to 8 simplified strokes")
            << list({"tab:1", "click:选择框51", "pick:组合框7=8", "pick:组合框8=8"})
            << list({"金达", "国美天", "林木"});
        QTest::newRow("first character 8 to 8 Kangxi strokes")
            << list(
                   {"tab:1", "click:单选框2", "click:选择框51", "pick:组合框7=8", "pick:组合框8=8"})
            << list({"金达", "林木"});
        // From and to are 组合框2 and 组合框1. Totals: 水天 8, 海瑞 23, 金达 14, 国美天 21, 天海 14, 林木 12, so only
        // 14 keeps 金达 and 天海.
        QTest::newRow("total 14 to 14")
            << list({"tab:1", "click:选择框1", "pick:组合框2=14", "pick:组合框1=14"})
            << list({"金达", "天海"});
        QTest::newRow("an unchecked range with its lists set removes nothing")
            << list({"tab:1", "click:选择框1", "pick:组合框2=14", "pick:组合框1=14",
                     "click:选择框1"})
            << AllBodies();
        // HAI matches hai in either case: 海 is first in 海瑞 and last in 天海.
        QTest::newRow("any character HAI")
            << list({"tab:2", "click:选择框18", "type:编辑框4=HAI"}) << list({"海瑞", "天海"});
        QTest::newRow("second character mei")
            << list({"tab:2", "click:选择框6", "type:编辑框2=mei"}) << list({"国美天"});
        QTest::newRow("contains 天")
            << list({"tab:3", "type:编辑框1=天"}) << list({"水天", "国美天", "天海"});
        QTest::newRow("contains nothing") << list({"tab:3"}) << AllBodies();
        // Only the page showing at 确定 counts. Here that is the text page, so the element and
        // pinyin conditions set earlier are ignored and only "contains 天" applies.
        QTest::newRow("conditions on another page are ignored")
            << list({"click:选择框33", "click:选择框36", "tab:2", "click:选择框18",
                     "type:编辑框4=lin", "tab:3", "type:编辑框1=天"})
            << list({"水天", "国美天", "天海"});
    }
    void ConfirmKeepsTheBodiesOfTheShowingPage() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, kept);
        OpenFilterWindow window;
        // Stops at the first failed step, so a bad script does not click 确定 with half-set
        // conditions.
        for (const QString& step : steps) {
            Perform(*window, step);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        // 确定 emits Confirmed with the kept bodies, and the window then closes and deletes itself.
        Find<QPushButton>(*window, QStringLiteral("按钮1"))->click();
        QVERIFY(window.Kept().has_value());
        QCOMPARE(*window.Kept(), kept);
        QVERIFY(window.Gone());
    }

    // 取消 closes the window without emitting Confirmed, even with a condition checked.
    void CancelClosesWithoutFiltering() {
        OpenFilterWindow window;
        Perform(*window, QStringLiteral("click:选择框33"));
        Find<QPushButton>(*window, QStringLiteral("按钮2"))->click();
        QVERIFY(window.Gone());
        QVERIFY(!window.Kept().has_value());
    }
};

VELANDOR_QT_TEST(FilterWindowTest)
#include "filter_window_test.moc"
