#include "check_command.h"

#include <iostream>
#include <iterator>
#include <memory>

#include "console_text.h"
#include "registration/registration_check.h"
#include "row_output.h"
#include "text/gbk.h"

namespace velandor::cli {
namespace {

struct CheckOptions {
    std::vector<std::string> names;
    bool json = false;
};

void AppendJsonResult(std::string& out, std::string_view name, const RegistrationResult& result) {
    out += "  {\"名称\": ";
    AppendJsonString(out, name);
    out += ", \"结论\": ";
    AppendJsonString(out, VerdictText(result.verdict));
    out += ", \"发现\": [";
    bool first = true;
    for (const RegistrationFinding& finding : result.findings) {
        out += first ? "\n    {" : ",\n    {";
        first = false;
        out += "\"条款\": " + std::to_string(finding.article) + ", \"部分\": ";
        AppendJsonString(out, NamePartText(finding.part));
        out += ", \"规则\": ";
        AppendJsonString(out, finding.rule);
        out += ", \"不通过\": ";
        out += finding.refuses ? "true" : "false";
        out += ", \"说明\": ";
        AppendJsonString(out, finding.explanation);
        out += '}';
    }
    out += first ? "]}" : "\n  ]}";
}

void Check(const CheckOptions& options) {
    std::vector<std::string> names;
    if (options.names.empty()) {
        const std::string input{std::istreambuf_iterator<char>(std::cin),
                                std::istreambuf_iterator<char>()};
        for (std::string& name : LinesToGbk(input, "standard input")) {
            if (!name.empty()) {
                names.push_back(std::move(name));
            }
        }
    } else {
        for (const std::string& name : options.names) {
            names.push_back(ArgumentToGbk(name, "a name"));
        }
    }
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const RegistrationResult result = CheckRegistration(names[i]);
        if (options.json) {
            out += i == 0 ? "[\n" : ",\n";
            AppendJsonResult(out, names[i], result);
        } else {
            std::string line = names[i] + '\t' + std::string(VerdictText(result.verdict));
            for (const RegistrationFinding& finding : result.findings) {
                line += '\t' + FindingLine(finding);
            }
            out += GbkToUtf8(line) + '\n';
        }
    }
    if (options.json) {
        out += names.empty() ? "[]\n" : "\n]\n";
    }
    std::cout << out << std::flush;
}

}  // namespace

void AddCheckCommand(CLI::App& app) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* check = app.add_subcommand(
        "check",
        "Check company names against the registration rules, offline: one line a name, the name, "
        "通过/提示/不通过 and each finding as §N 说明, tab-separated. Names from the arguments, or "
        "one a line from standard input");
    check->add_option("names", options->names, "Full company names");
    check->add_flag("--json", options->json, "Print a JSON array of results");
    check->callback([options] { Check(*options); });
}

}  // namespace velandor::cli
