// The window "在线字典": the page of a pending character, the indexes, the search for one
// character and the history buttons.
#include "dictionary_window.h"

#include <QAction>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "app_test_support.h"
#include "browser_box.h"
#include "http_responder.h"
#include "qt/qt_test_registry.h"
#include "text/gbk.h"

using velandor::Gbk;
using velandor::app::BrowserBox;
using velandor::app::DictionaryWindow;
using velandor::test::Browser;
using velandor::test::Press;
using velandor::test::RefusingRoot;
using velandor::test::ScopedEnvironment;
using velandor::test::ScriptedDialogs;

namespace {

const QString kDictionaryCaption = QStringLiteral("在线字典(收录20998个汉字,已包含全部常用字)");
}  // namespace

class DictionaryWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void APendingCharacterOpensItsPage() {
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", RefusingRoot());
        ScriptedDialogs dialogs;
        DictionaryWindow window(Gbk("金"), dialogs);
        QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(window.windowTitle(), kDictionaryCaption);
        QCOMPARE(Browser(window).Address(), QString::fromUtf8(qgetenv("VELANDOR_SERVER_ROOT")) +
                                                QStringLiteral("P20111229/html3/37329.html"));
        QVERIFY(window.centralWidget() == &Browser(window));  // stretches with the window

        auto* tools = window.findChild<QToolBar*>(QStringLiteral("工具条1"));
        QVERIFY(tools != nullptr);
        QStringList buttons;
        for (QAction* action : tools->actions()) {
            if (!action->isSeparator()) {
                buttons << action->text();
            }
        }
        QCOMPARE(buttons, QString::fromUtf8("按拼音查字 按部首查字 汉字检索 后退 前进 打印 关闭")
                              .split(QLatin1Char(' ')));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void APendingWordTheDictionaryLacksIsNamedInTheCaption_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::newRow("a letter") << QByteArray("A");
        QTest::newRow("two characters") << QByteArray::fromStdString(Gbk("金木"));
        QTest::newRow("a full-width punctuation mark") << QByteArray::fromStdString(Gbk("，"));
    }
    void APendingWordTheDictionaryLacksIsNamedInTheCaption() {
        QFETCH(QByteArray, word);
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", RefusingRoot());
        ScriptedDialogs dialogs;
        DictionaryWindow window(word.toStdString(), dialogs);
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("对不起,未找到此字 -- ") +
                     QString::fromStdString(velandor::GbkToUtf8(word.toStdString())));
        QCOMPARE(Browser(window).Address(), QString());
        QCOMPARE(Browser(window).toPlainText(), QString());
        QVERIFY(dialogs.messages.isEmpty());
    }

    void TheIndexesAndTheHistory() {
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", RefusingRoot());
        const QString base =
            QString::fromUtf8(qgetenv("VELANDOR_SERVER_ROOT")) + QStringLiteral("P20111229");
        ScriptedDialogs dialogs;
        DictionaryWindow window(std::string(), dialogs);
        QCOMPARE(window.windowTitle(), kDictionaryCaption);
        BrowserBox& box = Browser(window);
        QCOMPARE(box.Address(), base + QStringLiteral("/html2/"));
        Press(window, "按部首查字");
        QCOMPARE(box.Address(), base + QStringLiteral("/html/"));
        Press(window, "后退");
        QCOMPARE(box.Address(), base + QStringLiteral("/html2/"));
        Press(window, "前进");
        QCOMPARE(box.Address(), base + QStringLiteral("/html/"));
        Press(window, "按拼音查字");
        QCOMPARE(box.Address(), base + QStringLiteral("/html2/"));
    }

    void TheSearchTakesOneCharacter() {
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", RefusingRoot());
        const QString base =
            QString::fromUtf8(qgetenv("VELANDOR_SERVER_ROOT")) + QStringLiteral("P20111229");
        ScriptedDialogs dialogs;
        DictionaryWindow window(std::string(), dialogs);
        BrowserBox& box = Browser(window);
        std::optional<QString> typed;
        int asked = 0;
        window.SetCharacterPrompt([&] {
            ++asked;
            return typed;
        });

        // Two characters are looked up whole, and the dictionary has no such entry.
        typed = QStringLiteral("金木");
        Press(window, "汉字检索");
        QCOMPARE(dialogs.messages, QStringList{QStringLiteral("提示|对不起,未找到此字")});
        QCOMPARE(box.Address(), base + QStringLiteral("/html2/"));

        // Cancelled, empty or blank: nothing happens.
        for (const std::optional<QString>& nothing :
             {std::optional<QString>(), std::optional<QString>(QString()),
              std::optional<QString>(QStringLiteral("  "))}) {
            typed = nothing;
            Press(window, "汉字检索");
        }
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(box.Address(), base + QStringLiteral("/html2/"));

        // Blanks around a character are no part of it.
        typed = QStringLiteral(" 水 ");
        Press(window, "汉字检索");
        QCOMPARE(box.Address(), base + QStringLiteral("/html3/27700.html"));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(asked, 5);
        QCOMPARE(window.windowTitle(), kDictionaryCaption);
    }

    void CloseClosesTheWindow() {
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", RefusingRoot());
        ScriptedDialogs dialogs;
        QPointer<DictionaryWindow> window = new DictionaryWindow(std::string(), dialogs);
        window->show();
        Press(*window, "关闭");
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 60000);
    }
};

VELANDOR_QT_TEST(DictionaryWindowTest)
#include "dictionary_window_test.moc"
