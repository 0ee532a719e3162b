#include "lookup_commands.h"

#include <CLI/App.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "charkb/char_info.h"
#include "charkb/five_grid.h"
#include "charkb/luck.h"
#include "classics/classical_index.h"
#include "console_text.h"
#include "text/units.h"

namespace velandor::cli {
namespace {

void PrintCharacters(const std::string& text) {
    const std::string gbk = ArgumentToGbk(text, "TEXT");
    std::string out;
    for (const std::string_view character : GbkCharacters(gbk)) {
        const CharInfo info = CharInfoOf(character, CharField::All);
        out += info.character + '\t' + std::to_string(info.simplified_strokes) + '\t' +
               std::to_string(info.kangxi_strokes) + '\t' + info.pinyin + '\t' + info.element +
               '\t' + info.traditional_form + '\n';
    }
    PrintGbk(out);
}

void PrintLuck(int number) {
    const int folded = FoldTo81(number, 5);
    PrintGbk(std::to_string(number) + '\t' + std::to_string(folded) + '\t' +
             std::string(LuckVerdict(folded)) + '\t' + std::to_string(LuckScore(number)) + '\n');
}

void PrintExplanation(int number) {
    const std::string_view block = NumberExplanation(number);
    if (block.empty()) {
        std::cerr << "no explanation for " << number << ": numbers run from 1 to 81\n";
        throw CLI::RuntimeError(1);
    }
    PrintGbk(block);
    std::cout << '\n';
}

void PrintGrid(const std::string& surname, const std::string& given_name) {
    const FiveGrid grid =
        FiveGridOf(NameArgumentToGbk(surname, "SURNAME"), NameArgumentToGbk(given_name, "GIVEN"));
    PrintGbk(std::to_string(grid.heaven) + '\t' + std::to_string(grid.person) + '\t' +
             std::to_string(grid.earth) + '\t' + std::to_string(grid.outer) + '\t' +
             std::to_string(grid.total) + '\t' + grid.three_talents + '\n');
}

// Like grep: the lines that hold the key, or exit status 1 when none does.
void PrintClassicalLines(const std::string& key) {
    const std::vector<const ClassicalLine*> lines =
        ClassicalIndex::Instance().Search(ArgumentToGbk(key, "KEY"));
    if (lines.empty()) {
        std::cerr << "no line of the classics holds " << key << '\n';
        throw CLI::RuntimeError(1);
    }
    std::string out;
    for (const ClassicalLine* line : lines) {
        out += line->work + '\t' + line->chapter + '\t' + line->author + '\t' + line->text + '\n';
    }
    PrintGbk(out);
}

}  // namespace

void AddLookupCommands(CLI::App& app) {
    // The options outlive this function: CLI11 keeps pointers to them until the callbacks run.
    struct Arguments {
        std::string text, surname, given_name;
        int number = 0;
    };
    auto args = std::make_shared<Arguments>();

    CLI::App* chars = app.add_subcommand(
        "char",
        "One line per character: character, simplified strokes, Kangxi strokes, pinyin, "
        "five element, traditional form (tab-separated)");
    chars->add_option("TEXT", args->text, "Chinese text")->required();
    chars->callback([args] { PrintCharacters(args->text); });

    CLI::App* luck = app.add_subcommand(
        "luck", "The number, the number folded into 1..81 (five steps), its verdict and its score");
    luck->add_option("N", args->number, "Stroke total")->required();
    luck->callback([args] { PrintLuck(args->number); });

    CLI::App* explain =
        app.add_subcommand("explain", "The explanation block of a number 1..81 (HTML)");
    explain->add_option("N", args->number, "Number 1..81")->required();
    explain->callback([args] { PrintExplanation(args->number); });

    CLI::App* grid = app.add_subcommand(
        "grid", "The five grids of a personal name: 天格 人格 地格 外格 总格 三才 (tab-separated)");
    grid->add_option("SURNAME", args->surname, "Surname of one or two characters")->required();
    grid->add_option("GIVEN", args->given_name, "Given name of one to three characters")
        ->required();
    grid->callback([args] { PrintGrid(args->surname, args->given_name); });

    CLI::App* classics = app.add_subcommand(
        "classics",
        "The lines of the classics (诗经 楚辞 论语 …) that hold KEY: work, chapter or title, "
        "author, line (tab-separated); exit status 1 when none does");
    classics->add_option("KEY", args->text, "One character or more")->required();
    classics->callback([args] { PrintClassicalLines(args->text); });
}

}  // namespace velandor::cli
