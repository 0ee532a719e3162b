#include "cli_context.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "shell/directories.h"

namespace velandor::cli {

std::filesystem::path PathFromArgument(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::filesystem::path DataDirectory(const CliContext& context) {
    if (context.data_dir.empty()) {
        return ResolveDataDirectory();
    }
    // Like the program's own data directory, a chosen one is created on first use.
    const std::filesystem::path chosen = PathFromArgument(context.data_dir);
    std::error_code ignored;
    std::filesystem::create_directories(chosen, ignored);
    return chosen;
}

std::filesystem::path ProductDirectory(const CliContext& context) {
    return ProductDirectoryOf(DataDirectory(context));
}

void FailUnlessWritten(const std::filesystem::path& file, const std::error_code& error) {
    if (!error) {
        return;
    }
    const std::u8string path = file.u8string();
    std::cerr << "velandor-cli: cannot write " << std::string(path.begin(), path.end()) << ": "
              << error.message() << '\n';
    throw CLI::RuntimeError(1);
}

}  // namespace velandor::cli
