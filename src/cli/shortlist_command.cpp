#include "shortlist_command.h"

#include <CLI/App.hpp>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "console_text.h"
#include "shell/questions.h"
#include "views/own_list.h"
#include "views/own_list_export.h"

namespace velandor::cli {
namespace {

// The command line has answered the question already (clear --yes).
class AnswerYes : public Questions {
  public:
    bool AskYesNo(std::string_view) override { return true; }
};

struct ShortlistArguments {
    std::string region, suffix, body;
    bool yes = false;
    bool attributes = false;
    bool plain = false;
};

std::filesystem::path ListFile(const CliContext& context, const ShortlistArguments& args) {
    const std::string region = NameArgumentToGbk(args.region, "--region");
    const std::string suffix = NameArgumentToGbk(args.suffix, "--suffix");
    return OwnListPath(ProductDirectory(context), region, suffix);
}

std::string Body(const ShortlistArguments& args) {
    std::string body = NameArgumentToGbk(args.body, "BODY");
    if (body.find_first_of("\r\n") != std::string::npos) {
        std::cerr << "velandor-cli: a name body is one line of text\n";
        throw CLI::RuntimeError(1);
    }
    return body;
}

void Add(const CliContext& context, const ShortlistArguments& args) {
    const std::string body = Body(args);
    const std::filesystem::path file = ListFile(context, args);
    const OwnListChange change = OwnListAdd(file, body);
    FailUnlessWritten(file, change.error);
    std::cout << (change.changed ? "added\n" : "already in the list\n");
}

void Remove(const CliContext& context, const ShortlistArguments& args) {
    const std::string body = Body(args);
    const std::filesystem::path file = ListFile(context, args);
    const OwnListChange change = OwnListRemove(file, body);
    FailUnlessWritten(file, change.error);
    std::cout << (change.changed ? "removed\n" : "not in the list\n");
}

void List(const CliContext& context, const ShortlistArguments& args) {
    std::string out;
    for (const std::string& entry : OwnListEntries(ListFile(context, args))) {
        out.append(entry).append("\n");
    }
    PrintGbk(out);
}

void Clear(const CliContext& context, const ShortlistArguments& args) {
    if (!args.yes) {
        std::cerr << "velandor-cli: clearing cannot be undone; confirm with --yes\n";
        throw CLI::RuntimeError(1);
    }
    AnswerYes yes;
    const std::filesystem::path file = ListFile(context, args);
    FailUnlessWritten(file, OwnListClear(file, yes).error);
    std::cout << "cleared\n";
}

void Export(const CliContext& context, const ShortlistArguments& args) {
    const std::vector<std::string> entries = OwnListEntries(ListFile(context, args));
    const std::filesystem::path written = OwnListExportPath(ProductDirectory(context));
    FailUnlessWritten(
        written, WriteOwnListExport(ProductDirectory(context), entries, args.attributes).error);
    // The file keeps the CR LF line ends the program writes; the terminal gets plain newlines.
    std::string out;
    for (const char c : OwnListExportText(entries, args.attributes)) {
        if (c != '\r') {
            out += c;
        }
    }
    PrintGbk(out);
    const std::u8string path = written.u8string();
    std::cerr << std::string(path.begin(), path.end()) << '\n';
}

}  // namespace

void AddShortlistCommand(CLI::App& app, const CliContext& context) {
    // The options outlive this function: CLI11 keeps pointers to them until the callbacks run.
    auto args = std::make_shared<ShortlistArguments>();
    const CliContext* shared = &context;

    CLI::App* shortlist = app.add_subcommand(
        "shortlist",
        "The shortlist of chosen name bodies for one region prefix and industry suffix");
    shortlist->add_option("--region", args->region, "Region prefix, e.g. 苏州")->required();
    shortlist->add_option("--suffix", args->suffix, "Industry suffix, e.g. 软件有限公司")
        ->required();
    shortlist->require_subcommand(1);
    shortlist->fallthrough();  // --region and --suffix may follow the action

    CLI::App* add = shortlist->add_subcommand("add", "Add a name body unless the list holds it");
    add->add_option("BODY", args->body, "Name body")->required();
    add->callback([shared, args] { Add(*shared, *args); });

    CLI::App* remove = shortlist->add_subcommand("remove", "Remove every entry equal to a body");
    remove->add_option("BODY", args->body, "Name body")->required();
    remove->callback([shared, args] { Remove(*shared, *args); });

    CLI::App* list = shortlist->add_subcommand("list", "The entries, one a line");
    list->callback([shared, args] { List(*shared, *args); });

    CLI::App* clear = shortlist->add_subcommand("clear", "Empty the list");
    clear->add_flag("--yes", args->yes, "Confirm: clearing cannot be undone");
    clear->callback([shared, args] { Clear(*shared, *args); });

    CLI::App* export_command = shortlist->add_subcommand(
        "export",
        "Write 导出列表.txt into the product directory and print it; its path goes to stderr");
    CLI::Option* attributes =
        export_command->add_flag("--attributes", args->attributes,
                                 "With pinyin, strokes, five elements and traditional forms");
    CLI::Option* plain = export_command->add_flag("--plain", args->plain, "The bodies only");
    attributes->excludes(plain);
    export_command->require_option(1);
    export_command->callback([shared, args] { Export(*shared, *args); });
}

}  // namespace velandor::cli
