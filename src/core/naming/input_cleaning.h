// The checks a run makes on the naming inputs before it starts.
#pragma once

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

// Input cleaning. With `clean_restrictions` (smart mode 1, combination mode) blanks and the strip
// list's characters are removed from the restriction texts silently. Strip-list characters in the
// region prefix or the industry suffix are asked about: "'地区前缀'内含非中文字符'1a',是否清除?"
// names them in list order; Yes removes them, No keeps the text as typed.
void CleanNamingInputs(NamingRequest& request, Questions& questions, bool clean_restrictions);

}  // namespace velandor
