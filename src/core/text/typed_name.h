// Names as the user types them: blanks around a name are typing slips, never part of the name.
#pragma once

#include <string>
#include <string_view>

namespace velandor {

// `gbk` without the blanks before and after it: ASCII blanks and tabs and the full-width blank
// "　" (A1 A1). Blanks inside stay. Characters are walked from the front, so the trail byte of a
// character followed by A1 is never taken for half of a full-width blank. Every front end passes
// typed names, prefixes, suffixes and bodies through it before using them.
std::string_view TrimTypedName(std::string_view gbk);

// `gbk` without any blank, inside or around: "杭 州" gives 杭州. A region prefix or an industry
// suffix is part of every name of a run, and a blank in it is always a slip.
std::string RemoveBlanks(std::string_view gbk);

}  // namespace velandor
