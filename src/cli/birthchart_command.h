// velandor-cli birthchart: the report of the window "公司五行平衡取名法".
#pragma once

#include "command_app.h"

namespace velandor::cli {

void AddBirthChartCommand(CLI::App& app);

}  // namespace velandor::cli
