// velandor-cli filter: the result filter over bodies read from standard input.
#pragma once

namespace CLI {
class App;
}  // namespace CLI

namespace velandor::cli {

void AddFilterCommand(CLI::App& app);

}  // namespace velandor::cli
