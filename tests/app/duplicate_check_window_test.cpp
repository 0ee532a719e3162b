// The window "公司重名查询": the registry's size and the hints at opening, the cleaned key sent to
// a small server inside the test as percent-encoded GBK, the answers shown, and the 3-second limit
// between queries.
#include "duplicate_check_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app_test_support.h"
#include "http_responder.h"
#include "qt/qt_test_registry.h"
#include "text/gbk.h"

using velandor::Gbk;
using velandor::app::DuplicateCheckWindow;
using velandor::test::Find;
using velandor::test::HttpAnswer;
using velandor::test::HttpResponder;
using velandor::test::RefusingRoot;
using velandor::test::ScopedEnvironment;
using velandor::test::ScriptedDialogs;

namespace {

QByteArray GbkBytes(const char* utf8) {
    return QByteArray::fromStdString(Gbk(utf8));
}

// The name list's answer as the product's web server gives it to every key: `answer` in GBK.
HttpAnswer NameList(const QByteArray& answer = QByteArray()) {
    return {200, "text/html; charset=gb2312", answer};
}

constexpr int kHour = 3600 * 1000;

struct Opened {
    ScriptedDialogs dialogs;
    std::unique_ptr<DuplicateCheckWindow> window;
    QLineEdit* query = nullptr;
    QPlainTextEdit* answer = nullptr;
    QPushButton* button = nullptr;
    QTimer* throttle = nullptr;
};

const QByteArray kCountPath = "/P20111229/companyname_gs/count.asp";
const QByteArray kListPath = "/P20111229/companyname_gs/list.asp";

// Opens the window and waits until its header tells the registry's size; unless
// `real_throttle`, 时钟1 is slowed down so no query of a test is let through by the clock.
std::unique_ptr<Opened> Open(const QString& preset = QString(), bool real_throttle = false) {
    auto opened = std::make_unique<Opened>();
    opened->window = std::make_unique<DuplicateCheckWindow>(preset, opened->dialogs);
    QSignalSpy sized(opened->window.get(), &DuplicateCheckWindow::RegistrySizeShown);
    if (!sized.wait(60000)) {
        qWarning("the registry's size was not shown");
    }
    opened->query = Find<QLineEdit>(*opened->window, "编辑框1");
    opened->answer = Find<QPlainTextEdit>(*opened->window, "编辑框2");
    opened->button = Find<QPushButton>(*opened->window, "按钮1");
    opened->throttle = Find<QTimer>(*opened->window, "时钟1");
    if (!real_throttle) {
        opened->throttle->setInterval(kHour);
    }
    return opened;
}

// Types `text` and presses "查询"; true once the answer is shown.
bool Query(Opened& opened, const QString& text) {
    QSignalSpy shown(opened.window.get(), &DuplicateCheckWindow::AnswerShown);
    opened.query->setText(text);
    QTest::mouseClick(opened.button, Qt::LeftButton);
    return shown.count() > 0 || shown.wait(60000);
}

const QString kHints = QStringLiteral(
    "相关提示:\n\n"
    "（1）在全国范围内有重名也不一定不可以使用，公司注册时的，核名是以省市为范围，在此范围内同行业"
    "才不得重名。\n\n"
    "（2）对于知名企业，在全国范围内都有保护，不得使用与其相同的名称。\n\n"
    "（3）可用于人取名字的常用字大概在3000个左右，而可用于公司取名的字仅有几百个，两个字的名称组合"
    "在一起也就几十万个左右，比较容易重名，建议使用3字名称作为公司名。");

}  // namespace

class DuplicateCheckWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void OpeningShowsTheHintsAndThePresetBody() {
        auto opened = Open(QStringLiteral("水天"), true);
        DuplicateCheckWindow& window = *opened->window;
        QCOMPARE(window.windowTitle(), QStringLiteral("公司重名查询"));
        QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(opened->query->text(), QStringLiteral("水天"));
        QCOMPARE(window.focusWidget(), opened->query);
        QCOMPARE(opened->answer->toPlainText(), kHints);
        QVERIFY(opened->answer->isReadOnly());
        QCOMPARE(opened->button->text(), QStringLiteral("查询"));
        QVERIFY(opened->button->isEnabled());
        QCOMPARE(opened->throttle->interval(), 3000);
        QVERIFY(!opened->throttle->isActive());
        // The example is a 字号 the query takes as it is.
        QCOMPARE(Find<QLabel>(window, "标签2")->text(),
                 QStringLiteral("请输入要查询的公司主体名称 (比如“水天”)"));
        QCOMPARE(opened->query->placeholderText(), QStringLiteral("比如：水天"));
        QVERIFY(!Find<QLabel>(window, "图片框1")->pixmap().isNull());
        for (const char* name : {"外形框1", "图片框1", "外形框2"}) {
            QVERIFY2(window.findChild<QWidget*>(QString::fromUtf8(name)) != nullptr, name);
        }
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("图片框1"))->parent() ==
                window.findChild<QWidget*>(QStringLiteral("外形框1")));
        QVERIFY(opened->answer->parent() == window.findChild<QWidget*>(QStringLiteral("外形框2")));

        // A double click empties the query box.
        QTest::mouseDClick(opened->query, Qt::LeftButton);
        QCOMPARE(opened->query->text(), QString());
        QVERIFY(opened->dialogs.messages.isEmpty());

        auto empty = Open();
        QCOMPARE(empty->query->text(), QString());
    }

    void TheCleanedKeyIsSentAsPercentEncodedGbk() {
        HttpResponder server(NameList(GbkBytes("科技")));
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", server.ServerRoot());
        auto opened = Open();
        QSignalSpy shown(opened->window.get(), &DuplicateCheckWindow::AnswerShown);
        opened->query->setText(QStringLiteral("abc科技"));
        QTest::mouseClick(opened->button, Qt::LeftButton);
        // The box holds the cleaned text at once; the button waits for the answer.
        QCOMPARE(opened->query->text(), QStringLiteral("科技"));
        QCOMPARE(opened->window->windowTitle(), QStringLiteral("查询中,请稍等..."));
        QVERIFY(!opened->button->isEnabled());
        QVERIFY(shown.wait(60000));

        QCOMPARE(server.Paths(), (QList<QByteArray>{kCountPath, kListPath}));
        QCOMPARE(server.QueryValues("key"), QList<QByteArray>{GbkBytes("科技")});
        QCOMPARE(server.Queries(), (QList<QByteArray>{"", "key=%BF%C6%BC%BC"}));
        QCOMPARE(opened->answer->toPlainText(), QStringLiteral("科技"));
        QCOMPARE(opened->answer->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(opened->window->windowTitle(), QStringLiteral("公司重名查询"));
        QVERIFY(opened->button->isEnabled());
        QVERIFY(opened->dialogs.messages.isEmpty());
    }

    void NoCharacterOfTheKeyCanChangeTheAddress() {
        HttpResponder server(NameList());
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", server.ServerRoot());
        auto opened = Open();
        // Letters of either case, digits and the apostrophe go; "&", "#" and blanks stay, and
        // 並 (GBK 81 4B, whose second byte is "K") stays whole.
        QVERIFY(Query(*opened, QStringLiteral("A'b 並&key=1#Z")));
        QCOMPARE(opened->query->text(), QStringLiteral(" 並&#"));
        QCOMPARE(server.Queries().last(), QByteArray("key=%20%81K%26%23"));
        QCOMPARE(server.QueryValues("key"), QList<QByteArray>{" " + GbkBytes("並") + "&#"});
    }

    void AnswersAreShownLineByLine_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two names") << 200 << GbkBytes("苏州科技有限公司<br>上海科技有限公司")
                                   << false << QStringLiteral("苏州科技有限公司\n上海科技有限公司");
        QTest::newRow("a name as plain text")
            << 200 << GbkBytes("广州A&amp;B科技") << false << QStringLiteral("广州A&amp;B科技");
        QTest::newRow("the note of an empty registry")
            << 200 << GbkBytes("重名查询库中还没有公司名称，无法判断是否重名") << false
            << QStringLiteral("重名查询库中还没有公司名称，无法判断是否重名");
        QTest::newRow("an empty answer")
            << 200 << QByteArray() << false << QStringLiteral("未查到重名");
        QTest::newRow("only a line break")
            << 200 << QByteArray("<br>\r\n") << false << QStringLiteral("未查到重名");
        // A failed query never looks like a free name.
        QTest::newRow("a refused connection")
            << 200 << QByteArray() << true
            << QStringLiteral("查询失败：无法连接服务器，请检查访问线路设置");
        QTest::newRow("an error page") << 500 << GbkBytes("<html>内部错误</html>") << false
                                       << QStringLiteral("查询失败：服务器回答错误（HTTP 500）");
    }
    void AnswersAreShownLineByLine() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, refused);
        QFETCH(QString, shown);
        HttpResponder server(HttpAnswer{status, "text/html; charset=gb2312", answer});
        const std::string root = refused ? RefusingRoot() : server.ServerRoot();
        ScopedEnvironment environment("VELANDOR_SERVER_ROOT", root);
        auto opened = Open();
        QVERIFY(Query(*opened, QStringLiteral("科技")));
        QCOMPARE(opened->answer->toPlainText(), shown);
        QCOMPARE(server.QueryValues("key").size(), refused ? 0 : 1);
        QVERIFY(opened->button->isEnabled());
        QCOMPARE(opened->window->windowTitle(), QStringLiteral("公司重名查询"));
        QVERIFY(opened->dialogs.messages.isEmpty());
    }

    void AFullNameIsAlsoComparedAsTheRegistrationOfficeWould() {
        HttpResponder server([](const velandor::test::HttpRequest& request) -> HttpAnswer {
            if (request.path.endsWith("/companyname_gs/compare.asp")) {
                return {200, "text/plain; charset=GBK",
                        GbkBytes("冲突\t苏州水天软件有限公司\r\n同音\t苏州水田科技有限公司\r\n")};
            }
            return NameList(GbkBytes("苏州水天软件有限公司"));
        });
        ScopedEnvironment environment("VELANDOR_SERVER_ROOT", server.ServerRoot());
        auto opened = Open();
        QVERIFY(Query(*opened, QStringLiteral("苏州市水天软件有限公司")));
        QCOMPARE(opened->answer->toPlainText(),
                 QStringLiteral(
                     "苏州水天软件有限公司\n\n按登记机关的比对规则：\n"
                     "【不通过】§17 在同一地区同一行业已有字号相同的企业：苏州水天软件有限公司\n"
                     "【提示】§17 已有字号读音相同的企业：苏州水田科技有限公司\n"));
        QCOMPARE(server.QueryValues("name"), QList<QByteArray>{GbkBytes("苏州市水天软件有限公司")});

        // A body alone is searched only.
        auto second = Open();
        QVERIFY(Query(*second, QStringLiteral("水天")));
        QCOMPARE(second->answer->toPlainText(), QStringLiteral("苏州水天软件有限公司"));
        QCOMPARE(server.QueryValues("name").size(), 1);
    }

    void AKeyWithNothingLeftIsNotSentAndSaysWhy() {
        HttpResponder server(NameList());
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", server.ServerRoot());
        auto opened = Open();
        opened->query->setText(QStringLiteral("Torvik-2024"));
        QTest::mouseClick(opened->button, Qt::LeftButton);
        QCOMPARE(opened->query->text(), QStringLiteral("Torvik-2024"));
        QCOMPARE(opened->answer->toPlainText(),
                 QStringLiteral("“Torvik-2024”中没有可以查询的字：数字、字母和符号不参与查询，"
                                "请输入汉字字号，比如“水天”。"));
        QVERIFY(opened->button->isEnabled());
        QCOMPARE(opened->window->windowTitle(), QStringLiteral("公司重名查询"));
        // Nothing was sent, so the next query is not held back: typing over the text behaves
        // as on a fresh window.
        QVERIFY(!opened->throttle->isActive());
        QVERIFY(Query(*opened, QStringLiteral("水天")));
        QCOMPARE(server.Paths(), (QList<QByteArray>{kCountPath, kListPath}));
        QCOMPARE(server.QueryValues("key"), QList<QByteArray>{GbkBytes("水天")});
        QCOMPARE(opened->answer->toPlainText(), QStringLiteral("未查到重名"));

        // An empty box sends nothing and says nothing.
        auto empty = Open();
        QTest::mouseClick(empty->button, Qt::LeftButton);
        QCOMPARE(empty->answer->toPlainText(), kHints);
        QVERIFY(empty->dialogs.messages.isEmpty());
        QVERIFY(opened->dialogs.messages.isEmpty());
    }

    // The header tells the size of the registry as the server reports it, or why it cannot.
    void TheHeaderTellsTheRegistrySize_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("header");
        QTest::newRow("a loaded registry") << 200 << QByteArray("1234567") << false
                                           << QStringLiteral("重名查询库：1234567 个公司名称");
        QTest::newRow("an empty registry")
            << 200 << QByteArray("0") << false << QStringLiteral("重名查询库中还没有公司名称");
        QTest::newRow("nothing listening")
            << 200 << QByteArray() << true
            << QStringLiteral("无法连接服务器，不知道重名查询库有多少公司名称");
        QTest::newRow("a server without the count")
            << 404 << QByteArray("<html>404</html>") << false
            << QStringLiteral("服务器没有说明重名查询库有多少公司名称");
        QTest::newRow("an answer that is no number")
            << 200 << QByteArray("<html>1000</html>") << false
            << QStringLiteral("服务器没有说明重名查询库有多少公司名称");
    }
    void TheHeaderTellsTheRegistrySize() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, refused);
        QFETCH(QString, header);
        HttpResponder server(HttpAnswer{status, "text/plain; charset=GBK", answer});
        ScopedEnvironment environment("VELANDOR_SERVER_ROOT",
                                      refused ? RefusingRoot() : server.ServerRoot());
        ScriptedDialogs dialogs;
        DuplicateCheckWindow window(QString(), dialogs);
        auto* label = Find<QLabel>(window, "标签1");
        QCOMPARE(
            label->text(),
            QStringLiteral("正在查询重名查询库的大小... (公司法规定同一省市内同行业不得重名)"));
        QSignalSpy sized(&window, &DuplicateCheckWindow::RegistrySizeShown);
        QVERIFY(sized.wait(60000));
        QCOMPARE(label->text(), header + QStringLiteral(" (公司法规定同一省市内同行业不得重名)"));
        QCOMPARE(server.Paths(), refused ? QList<QByteArray>{} : QList<QByteArray>{kCountPath});
        QVERIFY(dialogs.messages.isEmpty());
    }

    void ASecondQueryWithinThreeSecondsIsRefused() {
        HttpResponder server(NameList(GbkBytes("苏州科技有限公司")));
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", server.ServerRoot());
        auto opened = Open();
        QVERIFY(Query(*opened, QStringLiteral("科技")));
        QVERIFY(opened->throttle->isActive());

        opened->query->setText(QStringLiteral("水天"));
        QTest::mouseClick(opened->button, Qt::LeftButton);
        QCOMPARE(opened->dialogs.messages,
                 QStringList{QStringLiteral("提示|两次查询间隔不能少于3秒钟,请稍后重试")});
        QCOMPARE(opened->query->text(), QStringLiteral("水天"));  // untouched
        QCOMPARE(opened->answer->toPlainText(), QStringLiteral("苏州科技有限公司"));
        QCoreApplication::processEvents();
        QCOMPARE(server.QueryValues("key").size(), 1);

        // Once 时钟1 has ticked the next query goes out, and the clock is stopped until then.
        QSignalSpy ticked(opened->throttle, &QTimer::timeout);
        opened->throttle->setInterval(0);
        QVERIFY(ticked.wait(60000));
        QVERIFY(!opened->throttle->isActive());
        QVERIFY(Query(*opened, QStringLiteral("水天")));
        QCOMPARE(server.QueryValues("key"),
                 (QList<QByteArray>{GbkBytes("科技"), GbkBytes("水天")}));
        QCOMPARE(opened->dialogs.messages.size(), 1);
    }

    void ClosingDuringAQueryDoesNotWaitForTheServer() {
        HttpResponder server(NameList(GbkBytes("科技")));
        server.hold = true;
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", server.ServerRoot());
        ScriptedDialogs dialogs;
        QPointer<DuplicateCheckWindow> window = new DuplicateCheckWindow(QString(), dialogs);
        window->show();
        window->findChild<QLineEdit*>(QStringLiteral("编辑框1"))->setText(QStringLiteral("科技"));
        window->QueryClicked();
        // The registry's size and the query are both held.
        QTRY_COMPARE_WITH_TIMEOUT(server.HeldCount(), std::size_t{2}, 60000);
        QCOMPARE(DuplicateCheckWindow::QueriesInFlight(), 2);
        QVERIFY(window->close());
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 60000);
        // The answers arriving now have no window to go to.
        server.Release();
        QTRY_COMPARE_WITH_TIMEOUT(server.HeldClosed(), std::size_t{2}, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(DuplicateCheckWindow::QueriesInFlight(), 0, 60000);
        QCoreApplication::processEvents();
        QCOMPARE(server.QueryValues("key"), QList<QByteArray>{GbkBytes("科技")});
        QVERIFY(dialogs.messages.isEmpty());
    }
};

VELANDOR_QT_TEST(DuplicateCheckWindowTest)
#include "duplicate_check_window_test.moc"
