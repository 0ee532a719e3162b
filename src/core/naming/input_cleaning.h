// The checks a run makes on the naming inputs before it starts.
#pragma once

#include <string>
#include <string_view>

#include "naming/naming_request.h"
#include "shell/questions.h"

namespace velandor {

// The 56 ASCII characters the inputs may not hold; tests and removals ignore letter case. The view
// is built on a named array: a string literal evaluated twice may be two objects, and a loop whose
// begin and end came from different copies would never end.
inline constexpr char kAsciiStripListCharacters[] =
    "0123456789abcdefghijklmnopqrstuvwxyz?!.()[]{};:,<>|\\/-+=";
inline constexpr std::string_view kAsciiStripList{kAsciiStripListCharacters,
                                                  sizeof kAsciiStripListCharacters - 1};

// `text` without the strip list's characters, in either case; whole characters only, so a trail
// byte is never taken for a letter. "苏州2A" gives "苏州".
std::string RemoveAsciiStripList(std::string_view text);

// The strip list's characters that occur in `text`, each once, in list order: "A苏1" gives "1a".
std::string AsciiStripListCharactersIn(std::string_view text);

// Cleaning of the region prefix and the industry suffix: blanks (ASCII, tab, full-width) go
// silently, since no name holds one; strip-list characters are asked about:
// "'地区前缀'内含非中文字符'1a',是否清除?" names them in list order, Yes removes them, No keeps
// them. Marks the request's affixes as cleaned.
void CleanAffixes(NamingRequest& request, Questions& questions);

// Input cleaning of a run. With `clean_restrictions` (smart mode 1, combination mode) blanks and
// the strip list's characters are removed from the restriction texts silently. The prefix and the
// suffix are cleaned as CleanAffixes does unless that has been done before the run.
void CleanNamingInputs(NamingRequest& request, Questions& questions, bool clean_restrictions);

}  // namespace velandor
