#include "duplicate_check_command.h"

#include <CLI/App.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "console_text.h"
#include "online/duplicate_query.h"
#include "online/server_address.h"
#include "online/web_get.h"
#include "platform/environment.h"

namespace velandor::cli {
namespace {

struct DuplicateCheckOptions {
    std::string key;
    std::string server;
};

// The server root, ending in "/".
std::string ServerRoot(const DuplicateCheckOptions& options) {
    std::string root = options.server;
    if (root.empty()) {
        root = EnvironmentText("VELANDOR_SERVER_ROOT");
        if (root.empty()) {
            root = "http://127.0.0.1:8936/";
        }
    }
    if (root.back() != '/') {
        root += '/';
    }
    return root;
}

void DuplicateCheck(const DuplicateCheckOptions& options) {
    const std::string key = DuplicateQueryKey(ArgumentToGbk(options.key, "KEY"));
    if (key.empty()) {
        std::cerr << "velandor-cli: nothing is left of the key to ask for (digits, letters and "
                     "punctuation are removed)\n";
        throw CLI::RuntimeError(1);
    }
    const WebGetResult answer = WebGet(DuplicateQueryAddress(ServerBase(ServerRoot(options)), key));
    if (!answer.Ok()) {
        std::cerr << "velandor-cli: the server could not be asked: " << answer.Error().detail
                  << '\n';
        throw CLI::RuntimeError(3);
    }
    std::string lines;
    for (const char c : DuplicateAnswerText(answer.Body())) {
        if (c != '\r') {
            lines += c;
        }
    }
    if (!lines.empty() && lines.back() != '\n') {
        lines += '\n';
    }
    PrintGbk(lines);
}

}  // namespace

void AddDuplicateCheckCommand(CLI::App& app) {
    auto options = std::make_shared<DuplicateCheckOptions>();
    CLI::App* command = app.add_subcommand(
        "duplicate-check",
        "Ask the web server which registered companies use a name body; exit status 3 when it "
        "cannot be asked");
    command->add_option("KEY", options->key, "Name body, e.g. 水天")->required();
    command->add_option("--server", options->server,
                        "Server root (default: $VELANDOR_SERVER_ROOT or http://127.0.0.1:8936/)");
    command->callback([options] { DuplicateCheck(*options); });
}

}  // namespace velandor::cli
