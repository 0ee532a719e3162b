// velandor-cli evaluate and pages: the evaluation report and the attribute page as HTML files.
#pragma once

#include <CLI/App.hpp>

#include "cli_context.h"

namespace velandor::cli {

void AddEvaluateCommand(CLI::App& app, const CliContext& context);
void AddPagesCommand(CLI::App& app);

}  // namespace velandor::cli
