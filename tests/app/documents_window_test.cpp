// The window "公司常用文档下载": the banner across the top and the server's document list below it.
#include "documents_window.h"

#include <QLabel>
#include <QTest>

#include "app_test_support.h"
#include "browser_box.h"
#include "qt/qt_test_registry.h"
#include "support/http_test_server.h"

using velandor::app::BrowserBox;
using velandor::app::DocumentsWindow;
using velandor::test::RefusingRoot;
using velandor::test::ScopedEnvironment;

class DocumentsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void TheBannerSpansTheWindowAboveTheList() {
        const std::string root = RefusingRoot();
        ScopedEnvironment environment("VELANDOR_SERVER_ROOT", root);

        DocumentsWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("公司常用文档下载"));
        QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
        auto* banner = window.findChild<QLabel*>(QStringLiteral("图片框1"));
        auto* box = window.findChild<BrowserBox*>(QStringLiteral("超文本浏览框1"));
        QVERIFY(banner != nullptr);
        QVERIFY(box != nullptr);
        QCOMPARE(box->Address(),
                 QString::fromStdString(root) + QStringLiteral("P20111229/doc/list.asp"));

        for (const QSize size : {QSize(700, 500), QSize(1200, 800)}) {
            window.resize(size);
            window.show();
            QCoreApplication::processEvents();
            const int width = window.centralWidget()->width();
            QCOMPARE(banner->width(), width);
            QCOMPARE(box->width(), width);
            QVERIFY(banner->geometry().bottom() < box->geometry().top());
            QVERIFY(box->height() > window.centralWidget()->height() - banner->height() - 10);
        }
        QVERIFY(!banner->grab().isNull());
    }
};

VELANDOR_QT_TEST(DocumentsWindowTest)
#include "documents_window_test.moc"
