// Runs velandor-cli as a user would: through the shell, with what it prints and its errors caught
// in files of their own and its exit status decoded. The program is the one VELANDOR_CLI_PATH
// names (each test executable defines it) or one given by path.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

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
// own. The files are removed again.
inline CliResult RunProgram(const std::string& program, const std::string& arguments,
                            const std::optional<std::string>& input = std::nullopt) {
    // Test processes run in parallel: each run needs files of its own.
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path() /
                      ("velandor-cli-test-" + std::to_string(random()) + std::to_string(random()));
    const auto in = std::filesystem::path(base).replace_extension(".in");
    const auto out = std::filesystem::path(base).replace_extension(".out");
    const auto err = std::filesystem::path(base).replace_extension(".err");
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
    CliResult result{status, ReadFile(out), ReadFile(err)};
    for (const auto& file : {in, out, err}) {
        std::filesystem::remove(file);
    }
    return result;
}

#ifdef VELANDOR_CLI_PATH
// RunProgram for the velandor-cli this test executable was built with.
inline CliResult RunCli(const std::string& arguments,
                        const std::optional<std::string>& input = std::nullopt) {
    return RunProgram(VELANDOR_CLI_PATH, arguments, input);
}
#endif

}  // namespace velandor::test
