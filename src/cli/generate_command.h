// velandor-cli generate: a generation run from the terminal, the rows on standard output.
#pragma once

#include <CLI/App.hpp>

#include "cli_context.h"

namespace velandor::cli {

void AddGenerateCommand(CLI::App& app, const CliContext& context);

}  // namespace velandor::cli
