// The printed shortlist: a page of its own that holds every column of every name within the width
// of a portrait page.
#include "shortlist_print.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>
#include <memory>
#include <vector>

#include "app_test_support.h"
#include "charkb/char_info.h"
#include "gbk_qt.h"
#include "platform/file_io.h"
#include "qt/qt_test_registry.h"
#include "shortlist_panel.h"
#include "shortlist_window.h"
#include "text/gbk.h"
#include "text/units.h"
#include "views/own_list.h"

using velandor::Gbk;
using velandor::app::FromGbk;
using velandor::app::ShortlistPrintDocument;
using velandor::app::ShortlistWindow;
using velandor::test::OpenedWindow;
using velandor::test::ScriptedDialogs;
using velandor::test::TempDirectory;

namespace {

// Four-character bodies with the longest readings, among shorter ones.
const char* const kBodies[] = {"金鑫", "庄双创爽", "瑞丰博远", "鑫源鼎盛", "天", "龙腾四海"};

// A cell's text as printed, without the word joiners that keep a character with its bracket.
QString CellText(QTextTable& table, int row, int column) {
    QTextCursor cursor = table.cellAt(row, column).firstCursorPosition();
    cursor.setPosition(table.cellAt(row, column).lastCursorPosition().position(),
                       QTextCursor::KeepAnchor);
    return cursor.selectedText().remove(QChar(0x2060));
}

// The lines the layout made of a cell's text.
QStringList CellLines(QTextTable& table, int row, int column) {
    QStringList lines;
    const QTextBlock block = table.cellAt(row, column).firstCursorPosition().block();
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        lines << block.text().mid(line.textStart(), line.textLength()).remove(QChar(0x2060));
    }
    return lines;
}

// The elements cell the page should show for `body`: each traditional form with its element.
QString ElementsOf(const char* body) {
    const std::string gbk = Gbk(body);
    QString cell;
    for (const std::string_view unit : velandor::GbkCharacters(gbk)) {
        const velandor::CharInfo info = velandor::CharInfoOf(unit, velandor::CharField::All);
        cell += FromGbk(info.traditional_form) + QLatin1Char('(') + FromGbk(info.element) +
                QLatin1Char(')');
    }
    return cell;
}

}  // namespace

class ShortlistPrintTest : public QObject {
    Q_OBJECT

  private slots:
    void EveryColumnOfEveryNameFitsAPortraitPage() {
        TempDirectory temp;
        const auto product = temp / "Velandor";
        std::filesystem::create_directories(product);
        const auto list = product / "list.txt";
        std::vector<std::string> entries;
        for (const char* body : kBodies) {
            entries.push_back(Gbk(body));
            QVERIFY(velandor::OwnListAdd(list, entries.back()).changed);
        }
        ScriptedDialogs dialogs;
        OpenedWindow<ShortlistWindow> window(new ShortlistWindow(list, product, dialogs, nullptr));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(velandor::test::PathText(temp / "shortlist.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        window->Panel()->Print(printer);
        QVERIFY(velandor::ReadFileBytes(temp / "shortlist.pdf").starts_with("%PDF"));

        const std::unique_ptr<QTextDocument> document = ShortlistPrintDocument(entries, printer);
        const QSizeF page = document->pageSize();
        QVERIFY(page.width() < page.height());
        QTextCursor cursor(document.get());
        cursor.movePosition(QTextCursor::NextBlock);  // past the title
        QTextTable* table = cursor.currentTable();
        QVERIFY(table != nullptr);
        QCOMPARE(table->rows(), 1 + static_cast<int>(entries.size()));
        QCOMPARE(table->columns(), 5);
        QCOMPARE(CellText(*table, 0, 4), QStringLiteral("五行属性"));
        for (int row = 1; row < table->rows(); ++row) {
            const char* body = kBodies[row - 1];
            QCOMPARE(CellText(*table, row, 0), QString::fromUtf8(body));
            QCOMPARE(CellLines(*table, row, 0).size(), 1);  // a name is never cut
            QCOMPARE(CellText(*table, row, 4), ElementsOf(body));
            for (int column = 0; column < 5; ++column) {
                const QRectF cell = document->documentLayout()->blockBoundingRect(
                    table->cellAt(row, column).firstCursorPosition().block());
                QVERIFY2(cell.left() >= 0 && cell.right() <= page.width(), "beyond the page");
            }
            for (int column = 1; column < 5; ++column) {
                // A long cell wraps between characters, never inside "庄(zhuang)" or "总:22".
                for (const QString& line : CellLines(*table, row, column)) {
                    QVERIFY2(!line.isEmpty() && !line.front().isPunct() && !line.front().isDigit(),
                             qPrintable(CellLines(*table, row, column).join(QLatin1Char('|'))));
                }
            }
        }
    }
};

VELANDOR_QT_TEST(ShortlistPrintTest)
#include "shortlist_print_test.moc"
