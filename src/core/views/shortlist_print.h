// The shortlist as a page for printing: a title with the count, then one table row per entry with
// the name and the pinyin, strokes and elements of its characters. Unlike the page on screen
// (name_pages.h) it fixes no widths and has no link column, so that the table takes the width of
// the paper, portrait or landscape.
#pragma once

#include <span>
#include <string>

namespace velandor {

// GBK HTML. A character and its bracket never part at a line end (a word joiner between them),
// and a name never wraps; a long cell wraps between its characters.
std::string ShortlistPrintPage(std::span<const std::string> entries);

}  // namespace velandor
