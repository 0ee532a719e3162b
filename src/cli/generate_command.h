// velandor-cli generate: a generation run from the terminal, the rows on standard output.
#pragma once

#include "cli_context.h"
#include "command_app.h"

namespace velandor::cli {

void AddGenerateCommand(CLI::App& app, const CliContext& context);

}  // namespace velandor::cli
