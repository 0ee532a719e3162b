// velandor-cli: Velandor's features from a terminal, UTF-8 in and out.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "birthchart_command.h"
#include "check_command.h"
#include "cli_context.h"
#include "console_text.h"
#include "duplicate_check_command.h"
#include "filter_command.h"
#include "generate_command.h"
#include "lookup_commands.h"
#include "lunar_command.h"
#include "platform/terminal.h"
#include "product_version.h"
#include "shortlist_command.h"
#include "views_commands.h"

int main(int argc, char** argv) {
    // The program writes through iostreams only; unsynchronised streams are faster, and this comes
    // before the UTF-8 set-up, which it would undo.
    std::ios::sync_with_stdio(false);
    velandor::UseUtf8StandardStreams();
    std::vector<std::string> arguments = velandor::Utf8Arguments(argc, argv);
    CLI::App app{"Velandor: names for companies registered in mainland China, and their numerology",
                 "velandor-cli"};
    app.set_version_flag("--version", "Velandor " + std::string(velandor::kProductVersion));
    app.require_subcommand(1);
    app.fallthrough();  // global options may follow the command name

    velandor::cli::CliContext context;
    app.add_option(
        "--data-dir", context.data_dir,
        "Data directory for settings, shortlists and archives (default: the program's own)");
    velandor::cli::AddLookupCommands(app);
    velandor::cli::AddGenerateCommand(app, context);
    velandor::cli::AddFilterCommand(app);
    velandor::cli::AddShortlistCommand(app, context);
    velandor::cli::AddEvaluateCommand(app, context);
    velandor::cli::AddPagesCommand(app);
    velandor::cli::AddLunarCommand(app);
    velandor::cli::AddBirthChartCommand(app);
    velandor::cli::AddDuplicateCheckCommand(app);
    velandor::cli::AddCheckCommand(app);

    try {
        // CLI11 takes the arguments in reverse order, without the program's name.
        if (!arguments.empty()) {
            arguments.erase(arguments.begin());
        }
        std::reverse(arguments.begin(), arguments.end());
        app.parse(arguments);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const velandor::cli::MalformedInput& error) {
        std::cerr << "velandor-cli: " << error.what() << '\n';
        return 2;
    }
    return 0;
}
