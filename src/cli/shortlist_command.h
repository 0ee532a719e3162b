// The shortlist command: the user's chosen name bodies for one region prefix and industry suffix.
#pragma once

#include "cli_context.h"
#include "command_app.h"

namespace velandor::cli {

// `context` must outlive the parse: the command reads --data-dir when it runs.
void AddShortlistCommand(CLI::App& app, const CliContext& context);

}  // namespace velandor::cli
