// The window "公司名称测算": the evaluation at opening and on the button, the messages for empty
// boxes, the dictionary tabs, the input hints and a close during an evaluation.
#include "evaluation_window.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app_test_support.h"
#include "browser_box.h"
#include "gbk_qt.h"
#include "platform/file_io.h"
#include "qt/qt_test_registry.h"

using velandor::ReadFileBytes;
using velandor::app::BrowserBox;
using velandor::app::EvaluationWindow;
using velandor::app::FromGbk;
using velandor::test::Find;
using velandor::test::ScopedEnvironment;
using velandor::test::ScriptedDialogs;
using velandor::test::TempDirectory;

namespace {

// Lists the titles of the tab widget 高级选择夹1 in tab order, so a whole tab row can be compared in
// one check against a list built by Split.
QStringList TabTitles(QWidget& window) {
    auto* tabs = Find<QTabWidget>(window, "高级选择夹1");
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i) {
        titles << tabs->tabText(i);
    }
    return titles;
}

// Turns a space-separated literal into the expected title list, skipping empty parts; for example
// "公司名称测算 苏 州" gives three titles: the evaluation tab, then one tab per character.
QStringList Split(const char* titles) {
    return QString::fromUtf8(titles).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The spy is created before Evaluating is read, so a finish handled during the wait is still
// recorded. A window that is not evaluating counts as done at once; otherwise the wait lasts up to
// 30 seconds for EvaluationShown, and false means it timed out.
bool WaitForEvaluation(EvaluationWindow& window) {
    QSignalSpy shown(&window, &EvaluationWindow::EvaluationShown);
    return !window.Evaluating() || shown.wait(30000);
}

// Reads the report page the window writes into the temporary directory and decodes it from GBK,
// which matches the gb2312 charset the page declares.
QString TempPage(const TempDirectory& temp) {
    return FromGbk(ReadFileBytes(temp / "temp.htm"));
}

// Builds the window as a caller would: the three name parts, the temporary directory as the place
// for temp.htm, a callback that reports whether generator data is loaded, and the scripted dialogs
// that record messages instead of showing them. Passing false for data_loaded gives the "no
// generator data" case.
std::unique_ptr<EvaluationWindow> Open(const TempDirectory& temp, ScriptedDialogs& dialogs,
                                       const QString& prefix, const QString& body,
                                       const QString& suffix, bool data_loaded = true) {
    return std::make_unique<EvaluationWindow>(
        prefix, body, suffix, temp.Path(), [data_loaded] { return data_loaded; }, dialogs);
}

// Delivers a focus event straight to the widget, so the hint logic runs without the window being
// shown or active and without real keyboard focus moving.
void SendFocus(QWidget& widget, QEvent::Type type) {
    QFocusEvent event(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&widget, &event);
}

}  // namespace

class EvaluationWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // A window opened with all three parts starts evaluating in its constructor. While it runs,
    // the title shows the full name and button 按钮1 is disabled. Once it finishes, the title goes
    // back to normal and no message is shown.
    void OpeningWithANameEvaluatesItAtOnce() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        auto window = Open(temp, dialogs, QStringLiteral("苏州"), QStringLiteral("水天"),
                           QStringLiteral("软件有限公司"));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(window->windowState().testFlag(Qt::WindowMaximized));
        QCOMPARE(window->windowTitle(), QStringLiteral("正在测算 苏州水天软件有限公司 ,请稍等..."));
        QVERIFY(!Find<QPushButton>(*window, "按钮1")->isEnabled());
        QVERIFY(WaitForEvaluation(*window));

        QCOMPARE(window->windowTitle(), QStringLiteral("公司名称测算"));
        QVERIFY(Find<QPushButton>(*window, "按钮1")->isEnabled());
        QVERIFY(dialogs.messages.isEmpty());
        // The page is checked through its GBK bytes: charset, the whole-name section and the two
        // scores that the test expects for this name.
        const QString page = TempPage(temp);
        QVERIFY(page.contains(QStringLiteral("charset=gb2312")));
        QVERIFY(page.contains(QStringLiteral("整体名称")));
        QVERIFY(page.contains(QStringLiteral("苏州水天软件有限公司")));
        QVERIFY(page.contains(QStringLiteral("<font size=\"6\">100</font>")));
        QVERIFY(page.contains(QStringLiteral("<font size=\"6\">98</font>")));
        // The report box is expected to point at the same temp.htm file, given as a path rather
        // than as a URL.
        auto* report = Find<BrowserBox>(*window, "超文本浏览框1");
        QCOMPARE(report->Address(), QString::fromStdU16String((temp / "temp.htm").u16string()));
        QVERIFY(report->toPlainText().contains(QStringLiteral("整体名称")));
        // One evaluation tab, then one tab per character of the whole name: 苏州水天软件有限公司 has 10
        // characters, so there are 11 tabs, and the first is selected.
        QCOMPARE(TabTitles(*window), Split("公司名称测算 苏 州 水 天 软 件 有 限 公 司"));
        QCOMPARE(Find<QTabWidget>(*window, "高级选择夹1")->currentIndex(), 0);
    }

    // VELANDOR_SERVER_ROOT is read from the environment for this test, and the dictionary address
    // is expected to begin with that root.
    void ADictionaryTabShowsItsCharactersPage() {
        TempDirectory temp;
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", "http://127.0.0.1:9/");
        ScriptedDialogs dialogs;
        auto window = Open(temp, dialogs, QStringLiteral("苏州"), QStringLiteral("水天"),
                           QStringLiteral("软件有限公司"));
        QVERIFY(WaitForEvaluation(*window));
        auto* tabs = Find<QTabWidget>(*window, "高级选择夹1");
        auto* dictionary = Find<BrowserBox>(*window, "超文本浏览框被复制");
        // The dictionary browser 超文本浏览框被复制 is hidden while the evaluation tab is current.
        QVERIFY(!dictionary->isVisibleTo(window.get()));

        // Tab 1 holds the first character, 苏. Selecting it retitles the window and shows the
        // dictionary browser at an address built from the root; going back to tab 0 undoes both.
        tabs->setCurrentIndex(1);
        QCOMPARE(window->windowTitle(), QStringLiteral("『苏』的字典解释"));
        QVERIFY(dictionary->isVisibleTo(window.get()));
        QCOMPARE(dictionary->Address(),
                 QStringLiteral("http://127.0.0.1:9/P20111229/html3/33487.html"));

        tabs->setCurrentIndex(0);
        QCOMPARE(window->windowTitle(), QStringLiteral("公司名称测算"));
        QVERIFY(!dictionary->isVisibleTo(window.get()));
    }

    void TheButtonAsksForWhatIsMissing_data() {
        QTest::addColumn<bool>("company");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("dataLoaded");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        const QString filled_prefix = QStringLiteral("苏州");
        const QString filled_body = QStringLiteral("水天");
        const QString filled_suffix = QStringLiteral("软件有限公司");
        // Each row leaves some boxes empty and names the single message expected and the box that
        // should then hold focus. With every box empty the prefix is asked for first, so the
        // checks run in the order prefix, body, suffix.
        QTest::newRow("company, no prefix")
            << true << QString() << filled_body << filled_suffix << true
            << QStringLiteral("提示|请输入公司前缀") << QStringLiteral("编辑框1");
        QTest::newRow("company, nothing: the prefix is asked first")
            << true << QString() << QString() << QString() << true
            << QStringLiteral("提示|请输入公司前缀") << QStringLiteral("编辑框1");
        QTest::newRow("company, no body")
            << true << filled_prefix << QString() << filled_suffix << true
            << QStringLiteral("提示|请输入公司主体名称") << QStringLiteral("编辑框2");
        QTest::newRow("company, no suffix")
            << true << filled_prefix << filled_body << QString() << true
            << QStringLiteral("提示|请输入公司后缀") << QStringLiteral("编辑框3");
        // In the general kind the prefix and suffix boxes are hidden, so only the body is checked,
        // and the message names other kinds of content.
        QTest::newRow("general, no body, hidden boxes not asked")
            << false << QString() << QString() << QString() << true
            << QStringLiteral("提示|请输入公司主体名称、商标、产品名等内容")
            << QStringLiteral("编辑框2");
        // When the data callback returns false, the message carries ErrorCode=1 even though every
        // box is filled. The empty focus name means focus is expected to stay on the button.
        QTest::newRow("no generator data")
            << true << filled_prefix << filled_body << filled_suffix << false
            << QStringLiteral(
                   "提示 ErrorCode=1|初始化网络数据失败,请检查您的网络是否通畅,"
                   "或稍后重打开软件再试一下!")
            << QString();
    }
    void TheButtonAsksForWhatIsMissing() {
        QFETCH(bool, company);
        QFETCH(QString, prefix);
        QFETCH(QString, body);
        QFETCH(QString, suffix);
        QFETCH(bool, dataLoaded);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        TempDirectory temp;
        ScriptedDialogs dialogs;
        // Empty parts mean the constructor starts no evaluation, which leaves the button free to
        // be tested from a still window whose focus starts in 编辑框2.
        auto window = Open(temp, dialogs, QString(), QString(), QString(), dataLoaded);
        QVERIFY(!window->Evaluating());
        QCOMPARE(window->focusWidget(), Find<QLineEdit>(*window, "编辑框2"));
        Find<QRadioButton>(*window, company ? "单选框1" : "单选框2")->click();
        Find<QLineEdit>(*window, "编辑框1")->setText(prefix);
        Find<QLineEdit>(*window, "编辑框2")->setText(body);
        Find<QLineEdit>(*window, "编辑框3")->setText(suffix);
        auto* button = Find<QPushButton>(*window, "按钮1");
        // The button is focused before the click so that, when the window moves focus to no box,
        // the expected focus is the button itself.
        button->setFocus();
        button->click();
        QCOMPARE(dialogs.messages, QStringList{message});
        QCOMPARE(window->focusWidget(),
                 focused.isEmpty() ? static_cast<QWidget*>(button)
                                   : Find<QLineEdit>(*window, focused.toUtf8().constData()));
        // A refused click must start nothing: no evaluation, no temp.htm written and the title
        // unchanged.
        QVERIFY(!window->Evaluating());
        QVERIFY(!std::filesystem::exists(temp / "temp.htm"));
        QCOMPARE(window->windowTitle(), QStringLiteral("公司名称测算"));
    }

    // Opening without a body starts no evaluation. The radio button 单选框2 hides the prefix and
    // suffix boxes and widens the body from 88 to 350 pixels, moving it to the prefix box's x;
    // 单选框1 puts back x 256 and width 88.
    void TheGeneralKindEvaluatesTheBodyAlone() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        auto window =
            Open(temp, dialogs, QStringLiteral("苏州"), QString(), QStringLiteral("软件有限公司"));
        auto* prefix = Find<QLineEdit>(*window, "编辑框1");
        auto* body = Find<QLineEdit>(*window, "编辑框2");
        auto* suffix = Find<QLineEdit>(*window, "编辑框3");
        QCOMPARE(body->geometry().left(), 256);
        QCOMPARE(body->width(), 88);
        Find<QRadioButton>(*window, "单选框2")->click();
        QVERIFY(!prefix->isVisibleTo(window.get()));
        QVERIFY(!suffix->isVisibleTo(window.get()));
        QCOMPARE(body->x(), prefix->x());
        QCOMPARE(body->width(), 350);

        // The title during the run shows the text as typed, "水 天", yet afterwards the box holds
        // "水天": the space is removed before evaluating. The tabs then cover only the body's two
        // characters, and the page has no whole-name section.
        body->setText(QStringLiteral("水 天"));
        Find<QPushButton>(*window, "按钮1")->click();
        QCOMPARE(window->windowTitle(), QStringLiteral("正在测算 水 天 ,请稍等..."));
        QVERIFY(WaitForEvaluation(*window));
        QCOMPARE(body->text(), QStringLiteral("水天"));
        QCOMPARE(TabTitles(*window), Split("公司名称测算 水 天"));
        const QString page = TempPage(temp);
        QVERIFY(page.contains(QStringLiteral("水天")));
        QVERIFY(!page.contains(QStringLiteral("整体名称")));

        Find<QRadioButton>(*window, "单选框1")->click();
        QVERIFY(prefix->isVisibleTo(window.get()));
        QVERIFY(suffix->isVisibleTo(window.get()));
        QCOMPARE(body->x(), 256);
        QCOMPARE(body->width(), 88);
    }

    void ABodyWithoutChineseIsNotEvaluated_data() {
        QTest::addColumn<bool>("company");
        QTest::addColumn<QString>("body");
        // Every row's body has no Chinese character: ASCII letters and digits, full-width digits,
        // or Chinese punctuation only. Each one must be refused with the same message in either
        // kind.
        QTest::newRow("general, letters and digits") << false << QStringLiteral("Ab-1");
        QTest::newRow("company, letters and digits") << true << QStringLiteral("Ab-1");
        QTest::newRow("full-width digits, which cleaning keeps")
            << true << QStringLiteral("１２３");
        QTest::newRow("Chinese punctuation") << false << QStringLiteral("，。…");
    }
    void ABodyWithoutChineseIsNotEvaluated() {
        QFETCH(bool, company);
        QFETCH(QString, body);
        TempDirectory temp;
        // An earlier temp.htm is written first so that the test can prove a refused body leaves it
        // byte for byte intact.
        QVERIFY(velandor::WriteFileAtomically(temp / "temp.htm", "an earlier page"));
        ScriptedDialogs dialogs;
        // The prefix and suffix contain Chinese, yet the message quotes only the body, so in the
        // company kind too the body alone decides the refusal.
        auto window =
            Open(temp, dialogs, QStringLiteral("苏州 2"), QString(), QStringLiteral("Co.公司"));
        Find<QRadioButton>(*window, company ? "单选框1" : "单选框2")->click();
        Find<QLineEdit>(*window, "编辑框2")->setText(body);
        Find<QPushButton>(*window, "按钮1")->click();
        QVERIFY(!window->Evaluating());
        QCOMPARE(dialogs.messages, QStringList{QStringLiteral("提示|“") + body +
                                               QStringLiteral("”里没有汉字，无法测算笔画。"
                                                              "请输入汉字名称。")});
        QCOMPARE(window->focusWidget(), Find<QLineEdit>(*window, "编辑框2"));
        QCOMPARE(ReadFileBytes(temp / "temp.htm"), "an earlier page");
        QCOMPARE(window->windowTitle(), QStringLiteral("公司名称测算"));
    }

    // Tab 10 is the last of the 11 tabs, 司. Evaluating 苏州金软件有限公司 instead gives 9 characters and so
    // 10 tabs, rebuilt from the first, with tab 0 selected, the base title back and the dictionary
    // browser hidden, even though a character tab was current before.
    void ANewEvaluationRebuildsTheTabsFromTheFirst() {
        TempDirectory temp;
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", "http://127.0.0.1:9");
        ScriptedDialogs dialogs;
        auto window = Open(temp, dialogs, QStringLiteral("苏州"), QStringLiteral("水天"),
                           QStringLiteral("软件有限公司"));
        QVERIFY(WaitForEvaluation(*window));
        auto* tabs = Find<QTabWidget>(*window, "高级选择夹1");
        tabs->setCurrentIndex(10);
        QCOMPARE(window->windowTitle(), QStringLiteral("『司』的字典解释"));
        Find<QLineEdit>(*window, "编辑框2")->setText(QStringLiteral("金"));
        Find<QPushButton>(*window, "按钮1")->click();
        QVERIFY(WaitForEvaluation(*window));
        QCOMPARE(TabTitles(*window), Split("公司名称测算 苏 州 金 软 件 有 限 公 司"));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(window->windowTitle(), QStringLiteral("公司名称测算"));
        QVERIFY(!Find<BrowserBox>(*window, "超文本浏览框被复制")->isVisibleTo(window.get()));
    }

    void TheTabsAndBoxesFollowTheWindowsSize() {
        TempDirectory temp;
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", "http://127.0.0.1:9/");
        ScriptedDialogs dialogs;
        auto window = Open(temp, dialogs, QStringLiteral("苏州"), QStringLiteral("水天"),
                           QStringLiteral("软件有限公司"));
        QVERIFY(WaitForEvaluation(*window));
        // The window opens maximized, so it is made normal and shown before resizing; QTRY_COMPARE
        // waits for the layout to follow the resize events.
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->resize(900, 700);
        auto* tabs = Find<QTabWidget>(*window, "高级选择夹1");
        auto* report = Find<BrowserBox>(*window, "超文本浏览框1");
        auto* dictionary = Find<BrowserBox>(*window, "超文本浏览框被复制");
        tabs->setCurrentIndex(2);
        // The tab widget keeps a margin of 8 pixels on each side and 8 below. QRect::bottom is top
        // plus height minus 1, so a 700-pixel window gives a bottom of 700 − 8 − 1 = 691.
        QTRY_COMPARE(tabs->width(), 900 - 16);
        QCOMPARE(tabs->geometry().bottom(), 700 - 8 - 1);
        const QSize report_size = report->size();
        // The dictionary browser always fills its parent page exactly, here on character tab 2.
        QCOMPARE(dictionary->geometry(), dictionary->parentWidget()->rect());
        QVERIFY(dictionary->width() > 800);

        window->resize(1000, 760);
        QTRY_COMPARE(tabs->width(), 1000 - 16);
        QCOMPARE(dictionary->geometry(), dictionary->parentWidget()->rect());
        tabs->setCurrentIndex(0);
        // The report grows by just what the window grew: 1000 − 900 = 100 wide and 760 − 700 = 60
        // high.
        QTRY_COMPARE(report->size(), report_size + QSize(100, 60));
    }

    void InputHintsFollowTheFocusedBox() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        auto window = Open(temp, dialogs, QStringLiteral("苏州"), QString(), QString());
        // The hint 图片框1 is a 210 by 100 label. Focusing each box shows it at that box's x and y
        // 128, with that box's picture in the "picture" property and a loaded pixmap; losing focus
        // hides it again.
        auto* hint = Find<QLabel>(*window, "图片框1");
        QCOMPARE(hint->size(), QSize(210, 100));
        const struct {
            const char* box;
            const char* picture;
        } boxes[] = {{"编辑框1", ":/hint-prefix.svg"},
                     {"编辑框2", ":/hint-body.svg"},
                     {"编辑框3", ":/hint-suffix.svg"}};
        for (const auto& [name, picture] : boxes) {
            auto* box = Find<QLineEdit>(*window, name);
            SendFocus(*box, QEvent::FocusIn);
            QVERIFY(hint->isVisibleTo(window.get()));
            QCOMPARE(hint->pos(), QPoint(box->x(), 128));
            QCOMPARE(hint->property("picture").toString(), QString::fromUtf8(picture));
            QVERIFY(!hint->pixmap().isNull());
            SendFocus(*box, QEvent::FocusOut);
            QVERIFY(!hint->isVisibleTo(window.get()));
        }

        auto* body = Find<QLineEdit>(*window, "编辑框2");
        SendFocus(*body, QEvent::FocusIn);
        // The window is shown so that the mouse click reaches the hint, and a click on the hint
        // hides it.
        window->show();
        QTest::mouseClick(hint, Qt::LeftButton);
        QVERIFY(!hint->isVisibleTo(window.get()));

        // In the general kind, focusing the body box shows no hint.
        Find<QRadioButton>(*window, "单选框2")->click();
        SendFocus(*body, QEvent::FocusIn);
        QVERIFY(!hint->isVisibleTo(window.get()));
    }

    void ClosingDuringAnEvaluationWritesNothingAfterwards() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        // The window is made with new because WA_DeleteOnClose deletes it on close; the QPointer
        // becomes null once that has happened.
        QPointer<EvaluationWindow> window = new EvaluationWindow(
            QStringLiteral("苏州"), QStringLiteral("水天"), QStringLiteral("软件有限公司"),
            temp.Path(), [] { return true; }, dialogs);
        window->show();
        QVERIFY(window->Evaluating());
        window->close();
        // Posted deferred deletes are run now, so close() really destroys the window while its
        // evaluation is still running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        // Whatever the worker did happened before the window was gone; nothing comes later.
        std::filesystem::remove(temp / "temp.htm");
        // After any earlier output has been removed, letting queued events run must produce
        // neither a new temp.htm nor a message from the finished worker.
        QCoreApplication::processEvents();
        QVERIFY(!std::filesystem::exists(temp / "temp.htm"));
        QVERIFY(dialogs.messages.isEmpty());
    }
};

VELANDOR_QT_TEST(EvaluationWindowTest)
#include "evaluation_window_test.moc"
