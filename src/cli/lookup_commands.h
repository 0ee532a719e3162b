// The character and numerology commands: char, luck, explain, grid.
#pragma once

namespace CLI {
class App;
}  // namespace CLI

namespace velandor::cli {

void AddLookupCommands(CLI::App& app);

}  // namespace velandor::cli
