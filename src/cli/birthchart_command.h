// velandor-cli birthchart: the report of the window "公司五行平衡取名法".
#pragma once

namespace CLI {
class App;
}  // namespace CLI

namespace velandor::cli {

void AddBirthChartCommand(CLI::App& app);

}  // namespace velandor::cli
