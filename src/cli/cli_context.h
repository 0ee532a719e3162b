// Options every command shares.
#pragma once

#include <string>

namespace velandor::cli {

struct CliContext {
    std::string data_dir;  // --data-dir, UTF-8; empty: the program's usual data directory
};

}  // namespace velandor::cli
