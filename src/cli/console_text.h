// Text crossing the terminal: arguments arrive as UTF-8 and become GBK for the core; results leave
// as UTF-8.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velandor::cli {

// Thrown for an argument that is not valid UTF-8; main reports it and exits with status 2.
class MalformedInput : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The GBK form of a UTF-8 argument; throws MalformedInput naming `what` when it is malformed.
std::string ArgumentToGbk(std::string_view utf8, std::string_view what);

// The same for a typed name, prefix, suffix or body, without the blanks around it.
std::string NameArgumentToGbk(std::string_view utf8, std::string_view what);

// The lines of UTF-8 text (LF or CR LF ends) as GBK texts, one a line; throws MalformedInput
// naming `what` for text that is not UTF-8.
std::vector<std::string> LinesToGbk(std::string_view utf8, std::string_view what);

// The lines of standard input, read to its end, as LinesToGbk gives them.
std::vector<std::string> StandardInputLinesToGbk();

// Writes GBK text to standard output as UTF-8.
void PrintGbk(std::string_view gbk);

}  // namespace velandor::cli
