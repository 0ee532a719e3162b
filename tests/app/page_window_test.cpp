// The page window: its caption, the opening page, and the toolbar that goes back to it.
#include "page_window.h"

#include <QAction>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include "app_test_support.h"
#include "browser_box.h"
#include "platform/file_io.h"
#include "qt/qt_test_registry.h"

using velandor::WriteFileAtomically;
using velandor::app::BrowserBox;
using velandor::app::PageWindow;
using velandor::test::Browser;
using velandor::test::GbkPage;
using velandor::test::PathText;
using velandor::test::Press;
using velandor::test::TempDirectory;

namespace {

std::filesystem::path WritePage(const TempDirectory& temp, const char* name, const char* text) {
    const std::filesystem::path file = temp / name;
    if (!WriteFileAtomically(file, GbkPage(text))) {
        qFatal("cannot write %s", name);
    }
    return file;
}

}  // namespace

class PageWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void TheCaptionIsGivenOrTheDesignOne() {
        PageWindow given(QStringLiteral("万年历"), QString());
        QCOMPARE(given.windowTitle(), QStringLiteral("万年历"));
        QVERIFY(given.testAttribute(Qt::WA_DeleteOnClose));
        PageWindow design{QString(), QString()};
        QCOMPARE(design.windowTitle(), QStringLiteral("历史上的今天"));
        auto* tools = design.findChild<QToolBar*>(QStringLiteral("工具条1"));
        QVERIFY(tools != nullptr);
        QStringList buttons;
        for (QAction* action : tools->actions()) {
            if (!action->isSeparator()) {
                buttons << action->text();
            }
        }
        QCOMPARE(buttons,
                 QString::fromUtf8("返回首页 后退 前进 打印本页 关闭").split(QLatin1Char(' ')));
        QVERIFY(design.centralWidget() == &Browser(design));
    }

    void TheToolbarReturnsToTheOpeningPage() {
        TempDirectory temp;
        const QString home = PathText(WritePage(temp, "today.htm", "<p>历史上的今天：9月10日</p>"));
        const QString other = PathText(WritePage(temp, "other.htm", "<p>另一页</p>"));
        PageWindow window(QStringLiteral("历史上的今天"), home);
        BrowserBox& box = Browser(window);
        QCOMPARE(box.Address(), home);
        QCOMPARE(box.toPlainText(), QStringLiteral("历史上的今天：9月10日"));

        box.SetAddress(other);  // as a link of the page would
        Press(window, "返回首页");
        QCOMPARE(box.Address(), home);
        QCOMPARE(box.toPlainText(), QStringLiteral("历史上的今天：9月10日"));
        Press(window, "后退");
        QCOMPARE(box.Address(), other);
        QCOMPARE(box.toPlainText(), QStringLiteral("另一页"));
        Press(window, "前进");
        QCOMPARE(box.Address(), home);
        Press(window, "前进");  // nothing ahead
        QCOMPARE(box.Address(), home);
    }

    void CloseClosesTheWindow() {
        QPointer<PageWindow> window = new PageWindow(QString(), QString());
        window->show();
        Press(*window, "关闭");
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 60000);
    }
};

VELANDOR_QT_TEST(PageWindowTest)
#include "page_window_test.moc"
