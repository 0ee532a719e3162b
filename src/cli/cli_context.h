// Options every command shares, and the directories they lead to.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace velandor::cli {

struct CliContext {
    std::string data_dir;  // --data-dir, UTF-8; empty: the program's usual data directory
};

// The path named by a UTF-8 argument.
std::filesystem::path PathFromArgument(std::string_view utf8);

// --data-dir when given (created when missing), else the data directory the desktop program uses.
std::filesystem::path DataDirectory(const CliContext& context);

// The product directory inside it, home of the shortlists and the combination archive.
std::filesystem::path ProductDirectory(const CliContext& context);

// Ends the command when a write failed: "velandor-cli: cannot write FILE: REASON" on standard
// error, exit status 1. Returns when the write succeeded.
void FailUnlessWritten(const std::filesystem::path& file, const std::error_code& error);

}  // namespace velandor::cli
