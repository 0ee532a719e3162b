// velandor-cli check: the offline registration check of company names.
#pragma once

#include <CLI/App.hpp>

namespace velandor::cli {

void AddCheckCommand(CLI::App& app);

}  // namespace velandor::cli
