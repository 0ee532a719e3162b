// velandor-cli filter: the result filter over bodies read from standard input.
#pragma once

#include <CLI/App.hpp>

namespace velandor::cli {

void AddFilterCommand(CLI::App& app);

}  // namespace velandor::cli
