// The window "公司常用文档下载": the banner across the top, the server's document list below it,
// and documents saved where the user says instead of shown in place of the list.
#include "documents_window.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "app_test_support.h"
#include "browser_box.h"
#include "http_responder.h"
#include "platform/file_io.h"
#include "qt/qt_test_registry.h"
#include "support/http_test_server.h"

using velandor::app::BrowserBox;
using velandor::app::DocumentsWindow;
using velandor::test::HttpAnswer;
using velandor::test::HttpResponder;
using velandor::test::PathText;
using velandor::test::RefusingRoot;
using velandor::test::ScopedEnvironment;
using velandor::test::TempDirectory;

namespace {

// Clicks the link whose text is `text`, as the user would.
void ClickLink(BrowserBox& box, const QString& text) {
    const QTextCursor found = box.document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    QTextCursor inside(box.document());
    inside.setPosition(found.selectionStart() + 1);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.cursorRect(inside).center());
}

}  // namespace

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

    // A document sent as an attachment (or one the box cannot show) is saved where the user
    // says; the list stays shown and the history is untouched.
    void ClickingADocumentAsksWhereToSaveIt_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("an attachment")
            << QStringLiteral("字号备选记录表.txt") << QStringLiteral("字号备选记录表.txt")
            << QByteArray("1. \xE6\xB0\xB4\xE5\xA4\xA9\n");
        QTest::newRow("a Word file without a name")
            << QStringLiteral("申请书.doc") << QStringLiteral("form.doc")
            << QByteArray("DOC\0\x01\xFF", 6);
    }
    void ClickingADocumentAsksWhereToSaveIt() {
        QFETCH(QString, link);
        QFETCH(QString, suggested);
        QFETCH(QByteArray, bytes);
        HttpResponder server;
        server.routes["/P20111229/doc/list.asp"] = {
            200, "text/html; charset=GBK",
            QByteArray::fromStdString(velandor::test::GbkPage(
                "<p>点击文件名下载。</p><p><a href=\"/P20111229/doc/"
                "%E5%AD%97%E5%8F%B7%E5%A4%87%E9%80%89%E8%AE%B0%E5%BD%95%E8%A1%A8.txt\" "
                "download>字号备选记录表.txt</a></p><p><a href=\"/P20111229/doc/form.doc\">"
                "申请书.doc</a></p>"))};
        server.routes
            ["/P20111229/doc/"
             "%E5%AD%97%E5%8F%B7%E5%A4%87%E9%80%89%E8%AE%B0%E5%BD%95%E8%A1%A8.txt"] = {
            200, "text/plain; charset=utf-8", bytes, false,
            "Content-Disposition: attachment; filename=\"_______.txt\"; filename*=UTF-8''"
            "%E5%AD%97%E5%8F%B7%E5%A4%87%E9%80%89%E8%AE%B0%E5%BD%95%E8%A1%A8.txt\r\n"};
        server.routes["/P20111229/doc/form.doc"] = {200, "application/msword", bytes};
        ScopedEnvironment environment("VELANDOR_SERVER_ROOT", server.ServerRoot());
        TempDirectory temp;

        DocumentsWindow window;
        window.show();
        BrowserBox& box = velandor::test::Browser(window);
        QStringList asked;
        QString answer;
        box.SetSaveAsker([&](const QString& name) {
            asked << name;
            return answer;
        });
        QSignalSpy loaded(&box, &BrowserBox::PageLoaded);
        QVERIFY(loaded.wait(30000));
        const QString list = box.Address();
        QSignalSpy finished(&box, &BrowserBox::DownloadFinished);
        QSignalSpy backward(&box, &QTextBrowser::backwardAvailable);

        // Cancelled: nothing is written.
        ClickLink(box, link);
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.takeFirst(), (QVariantList{QString(), QString()}));
        QCOMPARE(asked, QStringList{suggested});

        answer = PathText(temp / "saved.bin");
        ClickLink(box, link);
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.takeFirst(), (QVariantList{answer, QString()}));
        QCOMPARE(QByteArray::fromStdString(velandor::ReadFileBytes(temp / "saved.bin")), bytes);
        QCOMPARE(box.Address(), list);
        QVERIFY(!box.document()->find(link).isNull());
        QVERIFY(!backward.isEmpty());
        QCOMPARE(backward.last().first().toBool(), false);
        QCOMPARE(loaded.size(), 1);
    }
};

VELANDOR_QT_TEST(DocumentsWindowTest)
#include "documents_window_test.moc"
