// The attribute view and the shortlist window: paging, the add and remove links, the captions.
#include "attribute_view.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "app_test_support.h"
#include "browser_box.h"
#include "gbk_qt.h"
#include "platform/file_io.h"
#include "qt/qt_test_registry.h"
#include "shortlist_panel.h"
#include "shortlist_window.h"
#include "text/gbk.h"
#include "views/own_list.h"

using velandor::Gbk;
using velandor::app::AttributeView;
using velandor::app::ShortlistWindow;
using velandor::test::ScriptedDialogs;
using velandor::test::TempDirectory;

class AttributeViewTest : public QObject {
    Q_OBJECT

  private:
    // `count` bodies 甲乙 丙丁 … made of the first GB2312 hanzi, GBK with CR LF after each.
    static std::string Bodies(int count) {
        std::string bodies;
        for (int i = 0; i < count; ++i) {
            bodies += velandor::DoubleByteCode(velandor::DoubleByteIndexOf(0xB0, 0xA1 + i % 90));
            bodies += velandor::DoubleByteCode(velandor::DoubleByteIndexOf(0xB1, 0xA1 + i % 90));
            bodies += "\r\n";
        }
        return bodies;
    }

    static int RowsOnPage(const TempDirectory& temp) {
        const std::string page = velandor::ReadFileBytes(temp / "Velandor" / "namelist.htm");
        int rows = 0;
        for (auto at = page.find("ok.htm?name="); at != std::string::npos;
             at = page.find("ok.htm?name=", at + 1)) {
            ++rows;
        }
        return rows;
    }

    static AttributeView* Open(const TempDirectory& temp, ScriptedDialogs& dialogs,
                               std::string bodies) {
        auto* view = new AttributeView([bodies] { return bodies; }, temp / "Velandor" / "list.txt",
                                       temp / "Velandor", dialogs, nullptr);
        QSignalSpy shown(view, &AttributeView::PageShown);
        if (shown.isEmpty()) {
            shown.wait(5000);
        }
        return view;
    }

    static bool Render(AttributeView* view, int page) {
        QSignalSpy shown(view, &AttributeView::PageShown);
        view->RenderPage(page);
        return shown.wait(5000);
    }

  private slots:
    void SixtyBodiesMakeThreePages() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        std::unique_ptr<AttributeView> view(Open(temp, dialogs, Bodies(60)));
        auto* previous = view->findChild<QPushButton*>(QStringLiteral("按钮3"));
        auto* next = view->findChild<QPushButton*>(QStringLiteral("按钮4"));
        auto* pages = view->findChild<QComboBox*>(QStringLiteral("组合框1"));
        QCOMPARE(view->windowTitle(), QStringLiteral("查看各名称属性 (当前页 1 / 总页数 3) "));
        QCOMPARE(RowsOnPage(temp), 25);
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled());
        QCOMPARE(pages->count(), 3);
        QVERIFY(std::filesystem::exists(temp / "Velandor" / "arrow_200.gif"));
        QVERIFY(std::filesystem::exists(temp / "Velandor" / "ok.htm"));

        QVERIFY(Render(view.get(), 3));
        QCOMPARE(RowsOnPage(temp), 10);
        QVERIFY(previous->isEnabled());
        QVERIFY(!next->isEnabled());
        QCOMPARE(pages->currentText(), QStringLiteral("3"));
        QCOMPARE(view->windowTitle(), QStringLiteral("查看各名称属性 (当前页 3 / 总页数 3) "));
    }

    void NoBodiesShowPageOneOfNone() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        std::unique_ptr<AttributeView> view(Open(temp, dialogs, ""));
        QCOMPARE(view->windowTitle(), QStringLiteral("查看各名称属性 (当前页 1 / 总页数 0) "));
        QVERIFY(view->findChild<QPushButton*>(QStringLiteral("按钮4"))->isEnabled());
        QCOMPARE(RowsOnPage(temp), 0);
    }

    // The page shows what each character means beside its pinyin: 澜's gloss from the table.
    void ThePageShowsEachCharactersMeaning() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        std::unique_ptr<AttributeView> view(
            Open(temp, dialogs, Gbk("澜峰") + "\r\n" + Gbk("朗月") + "\r\n"));
        const QString page =
            velandor::app::FromGbk(velandor::ReadFileBytes(temp / "Velandor" / "namelist.htm"));
        QVERIFY2(page.contains(QStringLiteral("澜：大波浪，喻气势开阔")), qPrintable(page));
        QVERIFY(page.indexOf(QStringLiteral("朗(lang)月(yue)")) <
                page.indexOf(QStringLiteral("朗：明亮，开朗")));
    }

    void RapidPagingEndsOnTheLastPageAskedFor() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        std::unique_ptr<AttributeView> view(Open(temp, dialogs, Bodies(200)));
        QSignalSpy shown(view.get(), &AttributeView::PageShown);
        for (int page = 1; page <= 8; ++page) {
            view->RenderPage(page);
        }
        QTRY_COMPARE_WITH_TIMEOUT(view->CurrentPage(), 8, 5000);
        QCOMPARE(view->windowTitle(), QStringLiteral("查看各名称属性 (当前页 8 / 总页数 8) "));
    }

    void AddLinksPutBodiesOnTheShortlistOnce() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        std::unique_ptr<AttributeView> view(Open(temp, dialogs, Bodies(3)));
        auto* notice = view->findChild<QLabel*>(QStringLiteral("透明标签5"));
        const QString link = QString::fromStdU16String((temp / "Velandor" / "ok.htm").u16string()) +
                             QStringLiteral("?name=水天");
        view->Browser()->SetAddress(link);
        QCOMPARE(notice->text(), QStringLiteral("提示：水天 成功加入到自选列表"));
        QVERIFY(notice->isVisibleTo(view.get()));
        view->Browser()->SetAddress(link);
        QCOMPARE(notice->text(), QStringLiteral("提示：水天 已存在于自选列表中！"));
        QCOMPARE(velandor::ReadFileBytes(temp / "Velandor" / "list.txt"), Gbk("水天\r\n"));
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisibleTo(view.get()), 3000);

        // The second tab shows the shortlist; its remove link takes the entry off again.
        auto* tabs = view->findChild<QTabWidget*>(QStringLiteral("选择夹1"));
        tabs->setCurrentIndex(1);
        QCOMPARE(view->windowTitle(), QStringLiteral("自选列表 (个数 1)"));
        view->Shortlist()->Browser()->SetAddress(link);
        QCOMPARE(view->windowTitle(), QStringLiteral("自选列表 (个数 0)"));
        QCOMPARE(velandor::ReadFileBytes(temp / "Velandor" / "list.txt"), "");
        tabs->setCurrentIndex(0);
        QCOMPARE(view->windowTitle(), QStringLiteral("查看各名称属性 (当前页 1 / 总页数 1) "));
    }

    void TheShortlistWindowClearsAndExports() {
        TempDirectory temp;
        ScriptedDialogs dialogs;
        const auto list = temp / "Velandor" / "list.txt";
        std::filesystem::create_directories(temp / "Velandor");
        QVERIFY(velandor::OwnListAdd(list, Gbk("瑞天")).changed);
        QVERIFY(velandor::OwnListAdd(list, Gbk("金鑫")).changed);
        auto* window = new ShortlistWindow(list, temp / "Velandor", dialogs, nullptr);
        std::unique_ptr<ShortlistWindow> owner(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("自选列表 (个数 2)"));
        std::filesystem::path exported;
        window->Panel()->SetFileOpener([&](const std::filesystem::path& file) {
            exported = file;
            return true;
        });
        dialogs.answers = {false};  // plain layout
        window->findChild<QPushButton*>(QStringLiteral("按钮2"))->click();
        QCOMPARE(velandor::ReadFileBytes(exported), Gbk("瑞天\r\n金鑫\r\n"));
        QVERIFY(dialogs.messages.isEmpty());
        // Where no viewer starts, the window says where the file was written.
        window->Panel()->SetFileOpener([](const std::filesystem::path&) { return false; });
        dialogs.answers = {false};
        window->findChild<QPushButton*>(QStringLiteral("按钮2"))->click();
        QCOMPARE(dialogs.messages,
                 QStringList{QStringLiteral("提示|已导出到 ") +
                             QDir::toNativeSeparators(velandor::test::PathText(
                                 temp / "Velandor" / velandor::PathFromGbk(Gbk("导出列表.txt"))))});
        dialogs.messages.clear();
        dialogs.answers = {false};  // do not clear
        window->findChild<QPushButton*>(QStringLiteral("按钮5"))->click();
        QCOMPARE(window->windowTitle(), QStringLiteral("自选列表 (个数 2)"));
        dialogs.answers = {true};
        window->findChild<QPushButton*>(QStringLiteral("按钮5"))->click();
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("自选列表 (点主界面上 生成")));
    }
};

VELANDOR_QT_TEST(AttributeViewTest)
#include "attribute_view_test.moc"
