// Names as the user types them: blanks around a name are typing slips, never part of the name.
#pragma once

#include <string_view>

namespace velandor {

// `gbk` without the blanks before and after it: ASCII blanks and tabs and the full-width blank
// "　" (A1 A1). Blanks inside stay. Characters are walked from the front, so the trail byte of a
// character followed by A1 is never taken for half of a full-width blank. Every front end passes
// typed names, prefixes, suffixes and bodies through it before using them.
std::string_view TrimTypedName(std::string_view gbk);

}  // namespace velandor
