// The knowledge viewer: the ArticleList filled on a worker, the article of the chosen row, and the
// row kept in the settings under the caption.
#include "knowledge_viewer.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "app_test_support.h"
#include "browser_box.h"
#include "http_responder.h"
#include "online/article_list.h"
#include "qt/qt_test_registry.h"
#include "text/gbk.h"

using velandor::ArticleListEntries;
using velandor::Gbk;
using velandor::SettingsStore;
using velandor::app::KnowledgeViewer;
using velandor::test::Browser;
using velandor::test::RefusingRoot;
using velandor::test::ScopedEnvironment;
using velandor::test::TempDirectory;

namespace {

const QString kKnowledgeCaption = QStringLiteral("取名知识");

QString Folder() {
    return QString::fromUtf8(qgetenv("VELANDOR_SERVER_ROOT")) +
           QStringLiteral("P20111229/page_Gs/");
}

QTreeWidget& List(KnowledgeViewer& viewer) {
    return *viewer.findChild<QTreeWidget*>(QStringLiteral("超级列表框1"));
}

// Opens a viewer and waits for its list.
std::unique_ptr<KnowledgeViewer> Open(const SettingsStore& settings) {
    auto viewer =
        std::make_unique<KnowledgeViewer>(kKnowledgeCaption, QStringLiteral("page_Gs"), settings);
    QSignalSpy listed(viewer.get(), &KnowledgeViewer::ArticlesListed);
    if (viewer->Listing() && !listed.wait(60000)) {
        qFatal("the list was not filled");
    }
    return viewer;
}

int SelectedRow(KnowledgeViewer& viewer) {
    const QList<QTreeWidgetItem*> selected = List(viewer).selectedItems();
    return selected.size() == 1 ? List(viewer).indexOfTopLevelItem(selected.front()) : -1;
}

QString Stored(const SettingsStore& settings) {
    return QString::fromStdString(velandor::GbkToUtf8(settings.Read(Gbk("取名知识"), "none")));
}

}  // namespace

class KnowledgeViewerTest : public QObject {
    Q_OBJECT

  private slots:
    void TheListIsFilledAndTheFirstArticleShown() {
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", RefusingRoot());
        TempDirectory temp;
        const SettingsStore settings(temp / "Kestrinsoft.p");
        auto viewer = std::make_unique<KnowledgeViewer>(kKnowledgeCaption,
                                                        QStringLiteral("page_Gs"), settings);
        QCOMPARE(viewer->windowTitle(), kKnowledgeCaption);
        QVERIFY(viewer->testAttribute(Qt::WA_DeleteOnClose));
        // Disabled until the worker's rows are in.
        QVERIFY(viewer->Listing());
        QVERIFY(!List(*viewer).isEnabled());
        QSignalSpy listed(viewer.get(), &KnowledgeViewer::ArticlesListed);
        QVERIFY(listed.wait(60000));

        QTreeWidget& list = List(*viewer);
        QVERIFY(list.isEnabled());
        QCOMPARE(list.columnCount(), 2);
        QCOMPARE(list.topLevelItemCount(), static_cast<int>(ArticleListEntries().size()));
        QCOMPARE(list.topLevelItem(0)->text(0), QStringLiteral("重要取名知识(必看)"));
        QCOMPARE(list.topLevelItem(0)->text(1), QStringLiteral("xuzhi.htm"));
        // Nothing stored yet: the first row, which is then stored.
        QCOMPARE(SelectedRow(*viewer), 0);
        QCOMPARE(Browser(*viewer).Address(), Folder() + QStringLiteral("xuzhi.htm"));
        QCOMPARE(Stored(settings), QStringLiteral("0"));
    }

    void TheChosenRowIsKeptForTheNextViewer() {
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", RefusingRoot());
        TempDirectory temp;
        const SettingsStore settings(temp / "Kestrinsoft.p");
        const QString tenth = QString::fromStdString(ArticleListEntries().at(9).file);
        {
            auto viewer = Open(settings);
            viewer->resize(900, 700);
            viewer->show();
            QTreeWidget& list = List(*viewer);
            QTreeWidgetItem* item = list.topLevelItem(9);
            list.scrollToItem(item);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                              list.visualItemRect(item).center());
            QCOMPARE(SelectedRow(*viewer), 9);
            QCOMPARE(Stored(settings), QStringLiteral("9"));
            QCOMPARE(Browser(*viewer).Address(), Folder() + tenth);
        }
        auto next = Open(settings);
        QCOMPARE(SelectedRow(*next), 9);
        QCOMPARE(List(*next).currentItem(), List(*next).topLevelItem(9));
        QCOMPARE(Browser(*next).Address(), Folder() + tenth);

        // Another caption keeps a row of its own.
        KnowledgeViewer other(QStringLiteral("其他文章"), QStringLiteral("page_Gs"), settings);
        QSignalSpy listed(&other, &KnowledgeViewer::ArticlesListed);
        QVERIFY(!other.Listing() || listed.wait(60000));
        QCOMPARE(List(other).indexOfTopLevelItem(List(other).selectedItems().value(0)), 0);
        QCOMPARE(Stored(settings), QStringLiteral("9"));
    }

    void AStoredRowBeyondTheListSelectsNothing_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("past the end") << QByteArray::number(qsizetype(ArticleListEntries().size()));
        QTest::newRow("far beyond") << QByteArray("99999");
        QTest::newRow("negative") << QByteArray("-1");
    }
    void AStoredRowBeyondTheListSelectsNothing() {
        QFETCH(QByteArray, stored);
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", RefusingRoot());
        TempDirectory temp;
        const SettingsStore settings(temp / "Kestrinsoft.p");
        QVERIFY(settings.Write(Gbk("取名知识"), stored.toStdString()));
        auto viewer = Open(settings);
        QVERIFY(List(*viewer).isEnabled());
        QCOMPARE(List(*viewer).topLevelItemCount(), static_cast<int>(ArticleListEntries().size()));
        QCOMPARE(SelectedRow(*viewer), -1);
        QCOMPARE(Browser(*viewer).Address(), QString());
        QCOMPARE(Stored(settings), QString::fromLatin1(stored));
    }

    void ClosingBeforeTheListArrivesIsQuiet() {
        ScopedEnvironment root("VELANDOR_SERVER_ROOT", RefusingRoot());
        TempDirectory temp;
        const SettingsStore settings(temp / "Kestrinsoft.p");
        auto viewer = std::make_unique<KnowledgeViewer>(kKnowledgeCaption,
                                                        QStringLiteral("page_Gs"), settings);
        viewer.reset();  // the rows it posted die with it
        QCoreApplication::processEvents();
        QCOMPARE(Stored(settings), QStringLiteral("none"));
    }
};

VELANDOR_QT_TEST(KnowledgeViewerTest)
#include "knowledge_viewer_test.moc"
