// The character, numerology and classics commands: char, luck, explain, grid, classics.
#pragma once

#include "command_app.h"

namespace velandor::cli {

void AddLookupCommands(CLI::App& app);

}  // namespace velandor::cli
