// velandor-cli check: the offline registration check of company names.
#pragma once

#include "command_app.h"

namespace velandor::cli {

void AddCheckCommand(CLI::App& app);

}  // namespace velandor::cli
