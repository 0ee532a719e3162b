// The character and numerology commands: char, luck, explain, grid.
#pragma once

#include "command_app.h"

namespace velandor::cli {

void AddLookupCommands(CLI::App& app);

}  // namespace velandor::cli
