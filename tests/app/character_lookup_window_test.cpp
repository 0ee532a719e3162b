// The character lookup window: each tab's result for typed text, and the inputs it refuses.
#include "character_lookup_window.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app_test_support.h"
#include "qt/qt_test_registry.h"

using velandor::app::CharacterLookupWindow;
using velandor::test::Find;
using velandor::test::OpenedWindow;
using velandor::test::ScriptedDialogs;

namespace {

// Each tab's input box, result box and buttons "查询" and "关闭".
struct TabNames {
    const char* input;
    const char* result;
    const char* look_up;
    const char* close;
};
const TabNames kTabs[4] = {
    {"编辑框1", "编辑框2", "按钮2", "按钮1"},
    {"编辑框3", "编辑框4", "按钮3", "按钮4"},
    {"编辑框7", "编辑框8", "按钮7", "按钮8"},
    {"编辑框5", "编辑框6", "按钮5", "按钮6"},
};

// The window opened on a tab, deleted at the end of the test unless it has gone already.
class OpenLookupWindow {
  public:
    explicit OpenLookupWindow(int tab) : window_(new CharacterLookupWindow(tab, dialogs, nullptr)) {
        window_->show();
    }
    CharacterLookupWindow& operator*() const { return *window_; }
    CharacterLookupWindow* operator->() const { return window_.Get(); }
    bool Gone() { return window_.Gone(); }

    ScriptedDialogs dialogs;

  private:
    OpenedWindow<CharacterLookupWindow> window_;
};

}  // namespace

class CharacterLookupWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void TheTabAskedForIsShown_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("title");
        QTest::newRow("elements") << 0 << QStringLiteral("五行属性查询");
        QTest::newRow("simplified strokes") << 1 << QStringLiteral("简体笔画查询");
        QTest::newRow("Kangxi strokes") << 2 << QStringLiteral("康熙笔画查询");
        QTest::newRow("pinyin") << 3 << QStringLiteral("拼音查询");
    }
    void TheTabAskedForIsShown() {
        QFETCH(int, tab);
        QFETCH(QString, title);
        OpenLookupWindow window(tab);
        QCOMPARE(window->windowTitle(), QStringLiteral("汉字属性查询"));
        auto* tabs = Find<QTabWidget>(*window, QStringLiteral("选择夹1"));
        QCOMPARE(tabs->currentIndex(), tab);
        QCOMPARE(tabs->tabText(tab), title);
        const TabNames& names = kTabs[tab];
        auto* input = Find<QPlainTextEdit>(*window, QString::fromUtf8(names.input));
        QCOMPARE(input->parentWidget(), tabs->currentWidget());
        QVERIFY(Find<QPlainTextEdit>(*window, QString::fromUtf8(names.result))->isReadOnly());
        QCOMPARE(Find<QPushButton>(*window, QString::fromUtf8(names.look_up))->text(),
                 QStringLiteral("查询"));
        auto* close = Find<QPushButton>(*window, QString::fromUtf8(names.close));
        QCOMPARE(close->text(), QStringLiteral("关闭"));
        close->click();
        QVERIFY(window.Gone());
    }

    void LookUpShowsEachCharacterWithItsAttribute_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        QTest::newRow("simplified strokes")
            << 1 << QStringLiteral("啊阿") << QStringLiteral("啊(10)阿(7)");
        QTest::newRow("Kangxi strokes of the traditional form")
            << 2 << QStringLiteral("国") << QStringLiteral("國(11)");
        QTest::newRow("letters and punctuation are skipped")
            << 0 << QStringLiteral("a金,b") << QStringLiteral("金(金)");
        QTest::newRow("a blank stays between results")
            << 0 << QStringLiteral("金 木") << QStringLiteral("金(金) 木(木)");
        QTest::newRow("two blanks stay two")
            << 3 << QStringLiteral("金  女") << QStringLiteral("金(jin)  女(nv)");
        QTest::newRow("line breaks are no units")
            << 1 << QStringLiteral("啊\n阿\n") << QStringLiteral("啊(10)阿(7)");
        QTest::newRow("only blanks") << 0 << QStringLiteral("  ") << QStringLiteral("  ");
        QTest::newRow("99 characters and a blank")
            << 0 << QString(99, QChar(0x91D1)) + QStringLiteral(" ")
            << QStringLiteral("金(金)").repeated(99) + QStringLiteral(" ");
    }
    void LookUpShowsEachCharacterWithItsAttribute() {
        QFETCH(int, tab);
        QFETCH(QString, input);
        QFETCH(QString, result);
        OpenLookupWindow window(tab);
        const TabNames& names = kTabs[tab];
        auto* result_box = Find<QPlainTextEdit>(*window, QString::fromUtf8(names.result));
        result_box->setPlainText(QStringLiteral("上次的结果"));
        Find<QPlainTextEdit>(*window, QString::fromUtf8(names.input))->setPlainText(input);
        auto* look_up = Find<QPushButton>(*window, QString::fromUtf8(names.look_up));
        look_up->click();
        QCOMPARE(result_box->toPlainText(), result);
        QVERIFY(look_up->isEnabled());
        QVERIFY(window.dialogs.messages.isEmpty());
    }

    void RefusedInputsKeepTheResult_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing typed") << 0 << QString() << QStringLiteral("提示|请输入至少一个字");
        QTest::newRow("100 characters")
            << 1 << QString(100, QChar(0x91D1)) << QStringLiteral("提示|输入的文字不能超过100个");
        QTest::newRow("99 characters and a line break, which counts two")
            << 3 << QString(99, QChar(0x91D1)) + QStringLiteral("\n")
            << QStringLiteral("提示|输入的文字不能超过100个");
    }
    void RefusedInputsKeepTheResult() {
        QFETCH(int, tab);
        QFETCH(QString, input);
        QFETCH(QString, message);
        OpenLookupWindow window(tab);
        const TabNames& names = kTabs[tab];
        auto* input_box = Find<QPlainTextEdit>(*window, QString::fromUtf8(names.input));
        auto* result_box = Find<QPlainTextEdit>(*window, QString::fromUtf8(names.result));
        input_box->setPlainText(input);
        result_box->setPlainText(QStringLiteral("上次的结果"));
        Find<QPushButton>(*window, QString::fromUtf8(names.close))->setFocus();
        Find<QPushButton>(*window, QString::fromUtf8(names.look_up))->click();
        QCOMPARE(window.dialogs.messages, QStringList{message});
        QCOMPARE(result_box->toPlainText(), QStringLiteral("上次的结果"));
        QCOMPARE(window->focusWidget(), input_box);
    }
};

VELANDOR_QT_TEST(CharacterLookupWindowTest)
#include "character_lookup_window_test.moc"
