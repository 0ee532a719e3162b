#include "views_commands.h"

#include <CLI/App.hpp>
#include <iostream>
#include <memory>

#include "charkb/luck.h"
#include "console_text.h"
#include "platform/file_io.h"
#include "text/gbk.h"
#include "views/evaluation_report.h"
#include "views/name_pages.h"

namespace velandor::cli {
namespace {

struct EvaluateOptions {
    std::string region, body, suffix, out;
    bool general = false;
    bool rank = false;
};

void WriteOrFail(const std::filesystem::path& file, std::string_view bytes) {
    FailUnlessWritten(file, WriteFileAtomically(file, bytes).error);
}

void Evaluate(const EvaluateOptions& o, const CliContext& context) {
    const NameKind kind = o.general ? NameKind::General : NameKind::Company;
    const Evaluation e =
        EvaluateName(kind, NameArgumentToGbk(o.region, "--region"),
                     NameArgumentToGbk(o.body, "--body"), NameArgumentToGbk(o.suffix, "--suffix"));
    if (e.page.empty()) {
        std::cerr << "velandor-cli: the body holds no Chinese characters to evaluate\n";
        throw CLI::RuntimeError(1);
    }
    const std::filesystem::path file =
        o.out.empty() ? DataDirectory(context) / "temp.htm" : PathFromArgument(o.out);
    WriteOrFail(file, e.page);
    const bool company = kind == NameKind::Company;
    std::cout << e.body_strokes << '\t' << e.total_strokes << '\t' << e.body_number << '\t'
              << e.total_number << '\t' << LuckScore(e.body_number) << '\t'
              << (company ? std::to_string(LuckScore(e.total_number)) : std::string());
    if (o.rank) {
        std::cout << '\t' << e.recommendation.score;
    }
    std::cout << '\n';
}

struct PagesOptions {
    std::string bodies_file, out;
    int page = 1;
};

void Pages(const PagesOptions& o) {
    const std::string text = ReadFileBytes(PathFromArgument(o.bodies_file));
    const std::vector<std::string> bodies = LinesToGbk(text, "the bodies file");
    const AttributePaging paging = PageAttributes(bodies.size(), o.page);
    const std::span<const std::string> shown(bodies.data() + paging.first,
                                             paging.last - paging.first);
    const std::filesystem::path file = PathFromArgument(o.out);
    WriteOrFail(file, NamePage(shown, NamePageKind::Attribute));
    // The add links show this picture; it belongs beside the page.
    WriteOrFail(file.parent_path() / "arrow_200.gif", AddLinkPictureBytes());
    PrintGbk(paging.caption);
    std::cout << '\n';
}

}  // namespace

void AddEvaluateCommand(CLI::App& app, const CliContext& context) {
    auto o = std::make_shared<EvaluateOptions>();
    CLI::App* evaluate = app.add_subcommand(
        "evaluate",
        "Evaluate a name by Kangxi stroke numerology: writes the report (temp.htm in the data "
        "directory, or --out) and prints B, T, B folded, T folded, the body's score and the whole "
        "name's score (empty for --general), and with --rank the 推荐度");
    evaluate->add_option("--region", o->region, "Region prefix, e.g. 苏州");
    evaluate->add_option("--body", o->body, "Body of the name, e.g. 水天")->required();
    evaluate->add_option("--suffix", o->suffix, "Industry suffix, e.g. 软件有限公司");
    evaluate->add_flag("--general", o->general,
                       "A general name (trademark, product name): the body alone");
    evaluate->add_option("--out", o->out, "Write the report here instead of temp.htm");
    evaluate->add_flag("--rank", o->rank, "Also print the 推荐度 (0-100) as a seventh field");
    evaluate->callback([o, &context] { Evaluate(*o, context); });
}

void AddPagesCommand(CLI::App& app) {
    auto o = std::make_shared<PagesOptions>();
    CLI::App* pages =
        app.add_subcommand("pages", "Write one attribute page (25 bodies) and print its caption");
    pages->add_option("--bodies", o->bodies_file, "File of name bodies, one a line (UTF-8)")
        ->required();
    pages->add_option("--page", o->page, "Page number, from 1")->check(CLI::PositiveNumber);
    pages->add_option("--out", o->out, "The HTML file to write")->required();
    pages->callback([o] { Pages(*o); });
}

}  // namespace velandor::cli
