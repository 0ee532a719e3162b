// velandor-cli lunar: the lunar date, the four pillars, the Spring Festival and the nayin of many
// moments, one line of standard input each.
#pragma once

#include "command_app.h"

namespace velandor::cli {

void AddLunarCommand(CLI::App& app);

}  // namespace velandor::cli
