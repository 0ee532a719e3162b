// Runs velandor-cli as a user would: through the shell, with what it prints and its errors caught
// in files of their own and its exit status decoded, in a data directory of its own. The program
// is the one VELANDOR_CLI_PATH names (each test executable defines it) or one given by path.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/test_environment.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace velandor::test {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `program` with `arguments`, which go through the shell as written, so tests quote them
// themselves. With `input` the program reads it on standard input; without, it reads the test's
// own. VELANDOR_DATA_DIR names a fresh directory, so a run that is given no --data-dir never
// reaches the user's home. The files and that directory are removed again.
inline CliResult RunProgram(const std::string& program, const std::string& arguments,
                            const std::optional<std::string>& input = std::nullopt) {
    const TempDirectory work;
    const ScopedEnvironment data_directory("VELANDOR_DATA_DIR", (work / "data").string());
    const auto in = work / "in";
    const auto out = work / "out";
    const auto err = work / "err";
    std::string command = "\"" + program + "\" " + arguments;
    if (input) {
        std::ofstream(in, std::ios::binary) << *input;
        command += " <\"" + in.string() + "\"";
    }
    command += " >\"" + out.string() + "\" 2>\"" + err.string() + "\"";
    int status = std::system(command.c_str());
#ifndef _WIN32
    status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return {status, ReadFile(out), ReadFile(err)};
}

#ifdef VELANDOR_CLI_PATH
// RunProgram for the velandor-cli this test executable was built with.
inline CliResult RunCli(const std::string& arguments,
                        const std::optional<std::string>& input = std::nullopt) {
    return RunProgram(VELANDOR_CLI_PATH, arguments, input);
}
#endif

}  // namespace velandor::test
