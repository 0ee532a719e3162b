// velandor-cli evaluate and pages: the evaluation report and the attribute page as HTML files.
#pragma once

#include "cli_context.h"
#include "command_app.h"

namespace velandor::cli {

void AddEvaluateCommand(CLI::App& app, const CliContext& context);
void AddPagesCommand(CLI::App& app);

}  // namespace velandor::cli
