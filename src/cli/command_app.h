// The command headers name CLI11's application class without including CLI11; the command files
// that fill it in include <CLI/App.hpp>.
#pragma once

namespace CLI {
class App;
}  // namespace CLI
