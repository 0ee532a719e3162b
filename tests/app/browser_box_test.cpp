// The embedded browser: pages the program writes in GBK, links through the before-navigate
// handler, its own history, web pages from a small server inside the test, and pages that cannot
// be opened.
#include "browser_box.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "app_test_support.h"
#include "http_responder.h"
#include "platform/file_io.h"
#include "qt/qt_test_registry.h"
#include "text/gbk.h"

using velandor::Gbk;
using velandor::WriteFileAtomically;
using velandor::app::BrowserBox;
using velandor::app::DecodePage;
using velandor::test::GbkPage;
using velandor::test::HttpResponder;
using velandor::test::PathText;
using velandor::test::RefusingPort;
using velandor::test::TempDirectory;

namespace {

QByteArray PngBytes(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Waits for the page the box is loading; a local page may be shown before this is called.
bool LoadAndWait(BrowserBox& box, const QString& address) {
    QSignalSpy loaded(&box, &BrowserBox::PageLoaded);
    box.SetAddress(address);
    return loaded.count() > 0 || loaded.wait(30000);
}

// Clicks the link whose text is `text`, as the user would.
void ClickLink(BrowserBox& box, const QString& text) {
    const QTextCursor found = box.document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    QTextCursor inside(box.document());
    inside.setPosition(found.selectionStart() + 1);
    const QPoint at = box.cursorRect(inside).center();
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class BrowserBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void PagesAreDecodedByTheirDeclaredCharset_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("contentType");
        const QString expected = QStringLiteral("喆堃镕");
        const QByteArray gbk = QByteArray::fromStdString(Gbk("喆堃镕"));
        const QByteArray utf8 = expected.toUtf8();
        QTest::newRow("gb2312 declared")
            << QByteArray::fromStdString(GbkPage("<p>喆堃镕")) << QString();
        QTest::newRow("GB18030 declared the HTML5 way")
            << "<meta charset=\"GB18030\"><p>" + gbk << QString();
        QTest::newRow("nothing declared, not UTF-8") << "<p>" + gbk << QString();
        QTest::newRow("utf-8 declared") << "<meta charset=utf-8><p>" + utf8 << QString();
        QTest::newRow("nothing declared, UTF-8") << "<p>" + utf8 << QString();
        QTest::newRow("the server's gbk before the page's utf-8")
            << "<meta charset=utf-8><p>" + gbk << QStringLiteral("text/html; charset=GBK");
        QTest::newRow("a UTF-8 byte order mark before a gb2312 declaration")
            << "\xEF\xBB\xBF<meta charset=gb2312><p>" + utf8 << QString();
    }
    void PagesAreDecodedByTheirDeclaredCharset() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, contentType);
        QVERIFY(DecodePage(bytes, contentType).contains(QStringLiteral("<p>喆堃镕")));
    }

    void AGbkPageShowsCharactersGb2312Lacks() {
        TempDirectory temp;
        QVERIFY(WriteFileAtomically(temp / "namelist.htm", GbkPage("<p>张喆、李堃、朱镕</p>")));
        BrowserBox box;
        QVERIFY(LoadAndWait(box, PathText(temp / "namelist.htm")));
        QCOMPARE(box.toPlainText(), QStringLiteral("张喆、李堃、朱镕"));
        QCOMPARE(box.Address(), PathText(temp / "namelist.htm"));
    }

    void ALinkGoesThroughTheHandlerWithItsQueryAsWritten() {
        TempDirectory temp;
        QVERIFY(WriteFileAtomically(temp / "namelist.htm",
                                    GbkPage("<p><a href=\"ok.htm?name=水天\">水天</a></p>"
                                            "<p><img src=\"arrow_200.png\"></p>")));
        QVERIFY(WriteFileAtomically(temp / "ok.htm", GbkPage("<p>已收藏</p>")));
        QVERIFY(WriteFileAtomically(temp / "arrow_200.png", PngBytes(5, 4).toStdString()));
        const QString list = PathText(temp / "namelist.htm");
        BrowserBox box;
        box.resize(400, 300);
        box.show();
        QStringList asked;
        bool allow = true;
        box.SetBeforeNavigate([&](const QString& address) {
            asked << address + QStringLiteral(" | ") + box.Address();
            return allow;
        });
        QVERIFY(LoadAndWait(box, list));
        allow = false;
        // The picture next to the page was found through the page's directory.
        QCOMPARE(box.document()
                     ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("arrow_200.png")))
                     .value<QImage>()
                     .size(),
                 QSize(5, 4));

        ClickLink(box, QStringLiteral("水天"));
        const QString target = PathText(temp / "ok.htm") + QStringLiteral("?name=水天");
        QCOMPARE(asked, QStringList({list + QStringLiteral(" | ") + list,
                                     target + QStringLiteral(" | ") + target}));
        QCOMPARE(box.Address(), list);
        QVERIFY(box.toPlainText().startsWith(QStringLiteral("水天")));

        allow = true;
        ClickLink(box, QStringLiteral("水天"));
        QCOMPARE(box.Address(), target);
        QCOMPARE(box.toPlainText(), QStringLiteral("已收藏"));
    }

    void BackAndForwardWalkTheBoxsOwnHistory() {
        TempDirectory temp;
        for (const char* name : {"a", "b", "c", "d"}) {
            QVERIFY(WriteFileAtomically(temp / (std::string(name) + ".htm"), GbkPage(name)));
        }
        const auto page = [&](const char* name) {
            return PathText(temp / (std::string(name) + ".htm"));
        };
        BrowserBox box;
        box.Back();  // nothing to go back to
        box.Forward();
        QVERIFY(box.Address().isEmpty());
        for (const char* name : {"a", "b", "c"}) {
            box.SetAddress(page(name));
        }
        box.Back();
        QCOMPARE(box.Address(), page("b"));
        box.Back();
        box.Back();  // at the oldest page already
        QCOMPARE(box.Address(), page("a"));
        QCOMPARE(box.toPlainText(), QStringLiteral("a"));
        box.Forward();
        QCOMPARE(box.Address(), page("b"));

        // A handler saying no keeps the place in the history.
        box.SetBeforeNavigate([](const QString&) { return false; });
        box.Forward();
        QCOMPARE(box.Address(), page("b"));
        box.SetBeforeNavigate(nullptr);
        box.SetAddress(QStringLiteral("javascript:history.back()"));  // nothing to show
        QCOMPARE(box.Address(), page("b"));

        // A new page after going back drops the pages ahead.
        box.SetAddress(page("d"));
        box.Forward();
        QCOMPARE(box.Address(), page("d"));
        box.Back();
        QCOMPARE(box.Address(), page("b"));
        box.Forward();
        QCOMPARE(box.toPlainText(), QStringLiteral("d"));
    }

    void AWebPageArrivesWithItsPictures() {
        HttpResponder server;
        server.routes["/P20111229/html3/page.html"] = {
            200, "text/html",
            QByteArray::fromStdString(GbkPage("<p>喆</p><img src=\"arrow_200.png\">"
                                              "<a href=\"next.html?q=水\">下一页</a>"))};
        server.routes["/P20111229/html3/arrow_200.png"] = {200, "image/png", PngBytes(7, 3)};
        BrowserBox box;
        QStringList asked;
        box.SetBeforeNavigate([&](const QString& address) {
            asked << address;
            return address.endsWith(QStringLiteral(".html"));
        });
        const QString address = server.Root() + QStringLiteral("/P20111229/html3/page.html");
        QVERIFY(LoadAndWait(box, address));
        QCOMPARE(box.Address(), address);
        QVERIFY(box.toPlainText().startsWith(QStringLiteral("喆")));
        QVERIFY(server.Targets().contains("/P20111229/html3/arrow_200.png"));
        const QVariant picture = box.document()->resource(
            QTextDocument::ImageResource,
            QUrl(server.Root() + QStringLiteral("/P20111229/html3/arrow_200.png")));
        QCOMPARE(picture.value<QImage>().size(), QSize(7, 3));
        QCOMPARE(box.Resolve(QStringLiteral("next.html?q=水")),
                 server.Root() + QStringLiteral("/P20111229/html3/next.html?q=水"));
    }

    void PagesThatCannotBeOpenedSaySo_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a missing file") << "file" << QStringLiteral("找不到文件");
        QTest::newRow("a refused connection") << "refused" << QStringLiteral("拒绝连接");
        QTest::newRow("an HTTP error") << "404" << QStringLiteral("HTTP 404");
    }
    void PagesThatCannotBeOpenedSaySo() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TempDirectory temp;
        HttpResponder server;
        QString address;
        if (kind == QStringLiteral("file")) {
            address = PathText(temp / "no<such>&page.htm");
        } else if (kind == QStringLiteral("404")) {
            address = server.Root() + QStringLiteral("/missing.html?a=<b>");
        } else {
            address = QStringLiteral("http://127.0.0.1:%1/page.html").arg(RefusingPort());
        }
        BrowserBox box;
        QVERIFY(LoadAndWait(box, address));
        const QString shown = box.toPlainText();
        QVERIFY2(shown.startsWith(QStringLiteral("页面无法打开")), qPrintable(shown));
        QVERIFY2(shown.contains(address), qPrintable(shown));  // escaped in the page, whole here
        QVERIFY2(shown.contains(reason), qPrintable(shown));
        QCOMPARE(box.Address(), address);
    }

    void ALaterNavigationCancelsAFetchInFlight() {
        TempDirectory temp;
        QVERIFY(WriteFileAtomically(temp / "local.htm", GbkPage("本地页")));
        HttpResponder server;
        server.routes["/slow.html"] = {200, "text/html", "<p>old</p>", true};
        BrowserBox box;
        QSignalSpy loaded(&box, &BrowserBox::PageLoaded);
        box.SetAddress(server.Root() + QStringLiteral("/slow.html"));
        QTRY_VERIFY_WITH_TIMEOUT(server.HeldCount() > 0, 30000);
        box.SetAddress(PathText(temp / "local.htm"));
        QCOMPARE(loaded.count(), 1);
        // The earlier request is cut off: the server sees its connection close.
        QTRY_COMPARE_WITH_TIMEOUT(server.HeldClosed(), std::size_t{1}, 30000);
        QCoreApplication::processEvents();
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(box.toPlainText(), QStringLiteral("本地页"));
        QCOMPARE(box.Address(), PathText(temp / "local.htm"));
    }

    void DestroyingTheBoxDuringAFetchIsQuiet() {
        HttpResponder server;
        server.routes["/slow.html"] = {200, "text/html", "<p>old</p>", true};
        auto* box = new BrowserBox;
        box->SetAddress(server.Root() + QStringLiteral("/slow.html"));
        QTRY_VERIFY_WITH_TIMEOUT(server.HeldCount() > 0, 30000);
        delete box;
        QTRY_COMPARE_WITH_TIMEOUT(server.HeldClosed(), std::size_t{1}, 30000);
    }
};

VELANDOR_QT_TEST(BrowserBoxTest)
#include "browser_box_test.moc"
