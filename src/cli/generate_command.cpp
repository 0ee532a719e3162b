#include "generate_command.h"

#include <CLI/App.hpp>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include "console_text.h"
#include "naming/combination.h"
#include "naming/generator_data.h"
#include "naming/smart_mode1.h"
#include "naming/smart_mode2.h"
#include "platform/file_io.h"
#include "row_output.h"
#include "text/gbk.h"

namespace velandor::cli {
namespace {

struct GenerateOptions {
    GenerationMode mode = GenerationMode::SmartMode1;
    std::string region = "苏州";
    std::string suffix = "软件有限公司";
    int length = 2;
    std::array<std::string, 4> restrictions;
    std::string chars;
    bool chars_given = false;
    std::uint64_t seed = 0;
    bool seed_given = false;
    bool builtin_pools = false;
    std::string pools_file;
    bool json = false;
    bool yes = false;
};

// Answers the cleaning questions from --yes / --no and says on stderr what it answered.
class TerminalFrontEnd : public RunFrontEnd {
  public:
    TerminalFrontEnd(bool yes, bool json) : yes_(yes), printer_(json) {}

    bool AskYesNo(std::string_view question) override {
        std::cerr << GbkToUtf8(question) << (yes_ ? " yes\n" : " no\n");
        return yes_;
    }
    void AppendRows(std::span<const CandidateName> rows) override { printer_.Print(rows); }
    void RunEnded(GeneratedTexts) override { printer_.Finish(); }

  private:
    bool yes_;
    RowPrinter printer_;
};

GeneratorData LoadPools(const GenerateOptions& options) {
    if (options.builtin_pools) {
        return BuiltinGeneratorData();
    }
    GeneratorDataLoad load;
    if (options.pools_file.empty()) {
        load = ShippedGeneratorData();
    } else {
        const std::string text = ReadFileBytes(std::filesystem::path(
            std::u8string(options.pools_file.begin(), options.pools_file.end())));
        load = text.empty()
                   ? GeneratorDataLoad{BuiltinGeneratorData(), "the file is missing or empty"}
                   : ParseGeneratorPools(text);
    }
    if (!load.error.empty()) {
        std::cerr << "velandor-cli: pool file "
                  << (options.pools_file.empty() ? "(built in)" : options.pools_file) << ": "
                  << load.error << "; using the built-in pools\n";
    }
    return std::move(load.data);
}

// The characters of a combination run: the text typed (--chars), else what the combination window
// would show: the archive, else its default text. The extraction saves the archive as the window
// does.
std::optional<std::vector<std::string>> CombinationCharacters(const GenerateOptions& options,
                                                              const CliContext& context) {
    const std::filesystem::path product_directory = ProductDirectory(context);
    std::string typed;
    if (options.chars_given) {
        typed = ArgumentToGbk(options.chars, "--chars");
    } else {
        typed = LoadCombinationArchive(product_directory);
        if (typed.empty()) {
            typed = CombinationDefaultText();
        }
    }
    CombinationExtraction extraction = ExtractCombinationCharacters(typed);
    SaveCombinationArchive(product_directory, extraction.joined);
    if (extraction.characters.size() > kCombinationLimit) {
        std::cerr << GbkToUtf8(CombinationLimitMessage(extraction.characters.size())) << '\n';
        return std::nullopt;
    }
    return std::move(extraction.characters);
}

void Generate(const GenerateOptions& options, const CliContext& context) {
    NamingRequest request;
    request.mode = options.mode;
    request.region_prefix = ArgumentToGbk(options.region, "--region");
    request.industry_suffix = ArgumentToGbk(options.suffix, "--suffix");
    request.body_length = options.length;
    for (std::size_t i = 0; i < 4; ++i) {
        request.restrictions[i] =
            ArgumentToGbk(options.restrictions[i], "--a" + std::to_string(i + 1));
    }

    std::mt19937_64 random(options.seed_given ? options.seed : std::random_device{}());
    TerminalFrontEnd front_end(options.yes, options.json);
    switch (options.mode) {
        case GenerationMode::SmartMode1:
            RunSmartMode1(request, LoadPools(options), front_end, random, {});
            break;
        case GenerationMode::SmartMode2:
            RunSmartMode2(request, LoadPools(options), front_end, random, {});
            break;
        case GenerationMode::Combination: {
            if (options.length == 4) {
                std::cerr << "组合模式只支持二字名和三字名！请在<字词限定>选项里修改设置！\n";
                throw CLI::RuntimeError(1);
            }
            const auto characters = CombinationCharacters(options, context);
            if (!characters) {
                throw CLI::RuntimeError(1);
            }
            RunCombination(request, *characters, front_end, {});
            break;
        }
    }
}

}  // namespace

void AddGenerateCommand(CLI::App& app, const CliContext& context) {
    auto options = std::make_shared<GenerateOptions>();
    CLI::App* generate = app.add_subcommand("generate",
                                            "Generate company names; one row a line: 编号 公司名 "
                                            "简体笔画 繁体字 康熙笔画 五行属性 评分 主体");
    const std::map<std::string, GenerationMode> modes{{"smart1", GenerationMode::SmartMode1},
                                                      {"smart2", GenerationMode::SmartMode2},
                                                      {"combination", GenerationMode::Combination}};
    generate->add_option("--mode", options->mode, "smart1 (default), smart2 or combination")
        ->transform(CLI::CheckedTransformer(modes, CLI::ignore_case));
    generate->add_option("--region", options->region, "Region prefix (default 苏州)");
    generate->add_option("--suffix", options->suffix, "Industry suffix (default 软件有限公司)");
    generate->add_option("--length", options->length, "Characters of the body: 2 (default), 3 or 4")
        ->check(CLI::Range(2, 4));
    for (std::size_t i = 0; i < 4; ++i) {
        generate->add_option(
            "--a" + std::to_string(i + 1), options->restrictions[i],
            "Restriction character at body position " + std::to_string(i + 1) + " (smart1)");
    }
    CLI::Option* chars = generate->add_option("--chars", options->chars,
                                              "Combination mode: the text typed into the "
                                              "combination window (default: the last one saved)");
    CLI::Option* seed =
        generate->add_option("--seed", options->seed, "Seed of the random source, to repeat a run");
    generate->add_flag("--builtin-pools", options->builtin_pools,
                       "Use the program's small built-in pools instead of the shipped pool file");
    generate->add_option("--pools", options->pools_file, "A pool file of your own")
        ->excludes("--builtin-pools");
    generate->add_flag("--json", options->json, "Print a JSON array of rows");
    CLI::Option* yes = generate->add_flag(
        "--yes", options->yes,
        "Answer Yes to the questions about non-Chinese characters (remove them)");
    generate->add_flag("--no")
        ->description("Answer No: keep the texts as typed (the default)")
        ->excludes(yes);
    generate->callback([options, chars, seed, &context] {
        options->chars_given = chars->count() > 0;
        options->seed_given = seed->count() > 0;
        Generate(*options, context);
    });
}

}  // namespace velandor::cli
