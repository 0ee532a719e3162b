// The process environment, read the same way on every platform.
#pragma once

#include <filesystem>
#include <string>

namespace velandor {

// The value of the environment variable `name` (ASCII) as a path; an empty path when the variable
// is unset or empty. On Windows the value is read as UTF-16, so a directory named in Chinese
// arrives intact whatever the ANSI code page is.
std::filesystem::path EnvironmentPath(const char* name);

// The value of the environment variable `name` (ASCII) as UTF-8 text, e.g. an address; empty when
// the variable is unset or empty.
std::string EnvironmentText(const char* name);

}  // namespace velandor
