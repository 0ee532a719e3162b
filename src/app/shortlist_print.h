// The shortlist on paper: a document of its own, laid out for the printer's page, since the page on
// screen is made for a wide window and cut its columns off on paper.
#pragma once

#include <QTextDocument>
#include <memory>
#include <span>
#include <string>

class QPrinter;

namespace velandor::app {

// The printed page of `entries` (GBK), laid out for the printable area of `printer`'s page in its
// orientation: every column of every name within the width, rows going on to further pages.
std::unique_ptr<QTextDocument> ShortlistPrintDocument(std::span<const std::string> entries,
                                                      QPrinter& printer);

// Prints that document on `printer`.
void PrintShortlist(std::span<const std::string> entries, QPrinter& printer);

}  // namespace velandor::app
