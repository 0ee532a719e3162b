// The character and numerology commands: char, luck, explain, grid.
#pragma once

#include <CLI/App.hpp>

namespace velandor::cli {

void AddLookupCommands(CLI::App& app);

}  // namespace velandor::cli
