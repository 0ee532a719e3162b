// The window "联系我们": the product's details, the home page link that goes to the system's
// browser, and the close button.
#include "contact_window.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "app_test_support.h"
#include "qt/qt_test_registry.h"
#include "server_root.h"

using velandor::app::ContactWindow;
using velandor::app::ServerRootAddress;
using velandor::test::ScopedEnvironment;

// Stands in for the system's browser.
class BrowserStandIn : public QObject {
    Q_OBJECT

  public slots:
    void Open(const QUrl& url) { opened << url; }

  public:
    QList<QUrl> opened;
};

class ContactWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void TheDetailsAndTheHomePageLink() {
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", "http://velandor.example/a&b/");
        ContactWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("联系我们"));
        QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
        QStringList texts;
        for (QLabel* label : window.findChildren<QLabel*>()) {
            texts << label->text();
        }
        const QString all = texts.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("Velandor 22.0")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("Velandor 开发团队")), qPrintable(all));
        auto* picture = window.findChild<QLabel*>(QStringLiteral("图片框1"));
        QVERIFY(picture != nullptr);
        QVERIFY(!picture->pixmap().isNull());

        auto* link = window.findChild<QLabel*>(QStringLiteral("标签4"));
        QVERIFY(link != nullptr);
        QVERIFY(!link->openExternalLinks());
        // The address is escaped in the label and shown whole.
        QVERIFY2(link->text().contains(QStringLiteral("http://velandor.example/a&amp;b/")),
                 qPrintable(link->text()));
        window.show();
        QCoreApplication::processEvents();
        QVERIFY(link->isVisible());

        BrowserStandIn browser;
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "Open");
        emit link->linkActivated(ServerRootAddress());
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("http://velandor.example/a&b/"))});
    }

    void CloseClosesTheWindow() {
        QPointer<ContactWindow> window = new ContactWindow;
        window->show();
        auto* close = window->findChild<QPushButton*>(QStringLiteral("按钮1"));
        QVERIFY(close != nullptr);
        QCOMPARE(close->text(), QStringLiteral("关闭"));
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 60000);
    }
};

VELANDOR_QT_TEST(ContactWindowTest)
#include "contact_window_test.moc"
