// velandor-cli filter: the result filter over bodies read from standard input.
#pragma once

#include "command_app.h"

namespace velandor::cli {

void AddFilterCommand(CLI::App& app);

}  // namespace velandor::cli
