#include "shortlist_print.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>

#include "gbk_qt.h"
#include "views/shortlist_print.h"

namespace velandor::app {

std::unique_ptr<QTextDocument> ShortlistPrintDocument(std::span<const std::string> entries,
                                                      QPrinter& printer) {
    auto document = std::make_unique<QTextDocument>();
    // Laid out with the printer's own font metrics and in its pixels, the document prints as it
    // is, page by page.
    document->documentLayout()->setPaintDevice(&printer);
    document->setDocumentMargin(0);
    document->setHtml(FromGbk(ShortlistPrintPage(entries)));
    document->setPageSize(printer.pageLayout().paintRectPixels(printer.resolution()).size());
    return document;
}

void PrintShortlist(std::span<const std::string> entries, QPrinter& printer) {
    ShortlistPrintDocument(entries, printer)->print(&printer);
}

}  // namespace velandor::app
