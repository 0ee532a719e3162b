#include "generate_command.h"

#include <CLI/App.hpp>
#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include "classics/classical_index.h"
#include "console_text.h"
#include "naming/combination.h"
#include "naming/generation.h"
#include "naming/row_judge.h"
#include "recommend/recommendation.h"
#include "row_output.h"
#include "text/gbk.h"

namespace velandor::cli {
namespace {

struct GenerateOptions {
    std::string mode_name = "smart1";
    std::string region = "苏州";
    std::string suffix = "软件有限公司";
    int length = 2;
    std::array<std::string, 4> restrictions;
    std::string chars;
    bool chars_given = false;
    std::vector<std::string> works;  // --works, UTF-8
    std::uint64_t seed = 0;
    bool seed_given = false;
    bool builtin_pools = false;
    std::string pools_file;
    bool json = false;
    bool yes = false;
    RowChecking checking;
    bool rank = false;
    bool sort_by_rank = false;
};

// Answers the cleaning questions from --yes / --no and says on stderr what it answered. With
// --rank every row shows the 推荐度 the run gave it (with the reasons for JSON; the boss's chart
// is not known here); with --sort rank the rows are kept until the run ends and printed best
// first.
class TerminalFrontEnd : public RunFrontEnd {
  public:
    explicit TerminalFrontEnd(const GenerateOptions& options)
        : yes_(options.yes),
          json_(options.json),
          // A meaning or classics run's rows come best first; in JSON they say why.
          rank_(options.rank || options.sort_by_rank ||
                (options.json &&
                 (GenerationModeNamed(options.mode_name) == GenerationMode::Meaning ||
                  GenerationModeNamed(options.mode_name) == GenerationMode::Classics))),
          sort_(options.sort_by_rank),
          printer_(options.json, options.checking) {}

    bool AskYesNo(std::string_view question) override {
        std::cerr << GbkToUtf8(question) << (yes_ ? " yes\n" : " no\n");
        return yes_;
    }
    void AppendRows(std::span<const CandidateName> rows) override {
        if (sort_) {
            kept_.insert(kept_.end(), rows.begin(), rows.end());
        } else if (rank_) {
            printer_.Print(rows, Ranks(rows));
        } else {
            printer_.Print(rows);
        }
    }
    void RunEnded(GeneratedTexts) override {
        if (sort_) {
            std::vector<int> scores;
            scores.reserve(kept_.size());
            for (const CandidateName& row : kept_) {
                scores.push_back(row.recommendation);
            }
            std::vector<CandidateName> rows;
            rows.reserve(kept_.size());
            for (const std::size_t i : OrderByRecommendation(scores)) {
                rows.push_back(std::move(kept_[i]));
            }
            printer_.Print(rows, Ranks(rows));
        }
        printer_.Finish();
    }

  private:
    // Each row carries its 推荐度; the reasons are worked out only where they are printed.
    std::vector<Recommendation> Ranks(std::span<const CandidateName> rows) const {
        std::vector<Recommendation> ranks;
        ranks.reserve(rows.size());
        for (const CandidateName& row : rows) {
            if (json_) {
                ranks.push_back(RecommendationOf(row));
            } else {
                ranks.emplace_back().score = row.recommendation;
            }
        }
        return ranks;
    }

    bool yes_;
    bool json_;
    bool rank_;
    bool sort_;
    RowPrinter printer_;
    std::vector<CandidateName> kept_;
};

GeneratorData LoadGeneratorPools(const GenerateOptions& options) {
    PoolChoice choice;
    if (options.builtin_pools) {
        choice.source = PoolChoice::Source::Builtin;
    } else if (!options.pools_file.empty()) {
        choice = {PoolChoice::Source::File, PathFromArgument(options.pools_file)};
    }
    GeneratorDataLoad load = LoadPools(choice);
    if (!load.error.empty()) {
        std::cerr << "velandor-cli: " << load.error << '\n';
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
    FailUnlessWritten(CombinationArchivePath(product_directory),
                      SaveCombinationArchive(product_directory, extraction.joined).error);
    if (extraction.characters.size() > kCombinationLimit) {
        std::cerr << GbkToUtf8(CombinationLimitMessage(extraction.characters.size())) << '\n';
        return std::nullopt;
    }
    return std::move(extraction.characters);
}

void Generate(const GenerateOptions& options, const CliContext& context) {
    NamingRequest request;
    // --mode has been checked against the names.
    request.mode = GenerationModeNamed(options.mode_name).value_or(GenerationMode::SmartMode1);
    request.region_prefix = NameArgumentToGbk(options.region, "--region");
    request.industry_suffix = NameArgumentToGbk(options.suffix, "--suffix");
    request.body_length = options.length;
    for (std::size_t i = 0; i < 4; ++i) {
        request.restrictions[i] =
            ArgumentToGbk(options.restrictions[i], "--a" + std::to_string(i + 1));
    }

    const std::vector<std::string> known = ClassicalIndex::Instance().Works();
    for (const std::string& work : options.works) {
        const std::string gbk = ArgumentToGbk(work, "--works");
        if (std::find(known.begin(), known.end(), gbk) == known.end()) {
            std::string names;
            for (const std::string& name : known) {
                names += (names.empty() ? "" : ",") + GbkToUtf8(name);
            }
            std::cerr << "--works: not a work of the classics: " << work << " (" << names << ")\n";
            throw CLI::RuntimeError(1);
        }
        request.classical_works.push_back(gbk);
    }

    if (const std::optional<std::string> refusal = GenerationRefusal(request)) {
        std::cerr << GbkToUtf8(*refusal) << '\n';
        throw CLI::RuntimeError(1);
    }
    GeneratorData pools;
    std::vector<std::string> characters;
    if (request.mode == GenerationMode::Combination) {
        auto typed = CombinationCharacters(options, context);
        if (!typed) {
            throw CLI::RuntimeError(1);
        }
        characters = std::move(*typed);
    } else {
        pools = LoadGeneratorPools(options);
    }
    std::mt19937_64 random(options.seed_given ? options.seed : std::random_device{}());
    TerminalFrontEnd front_end(options);
    RunGeneration(request, pools, characters, front_end, random, {});
}

}  // namespace

void AddGenerateCommand(CLI::App& app, const CliContext& context) {
    auto options = std::make_shared<GenerateOptions>();
    CLI::App* generate = app.add_subcommand("generate",
                                            "Generate company names; one row a line: 编号 公司名 "
                                            "简体笔画 繁体字 康熙笔画 五行属性 评分 主体 "
                                            "(推荐度 with --rank)");
    generate
        ->add_option("--mode", options->mode_name,
                     "smart1 (default), smart2, combination, meaning (寓意模式: bodies of good "
                     "sense for the suffix's trade, best 推荐度 first) or classics (诗词模式: two "
                     "characters in order from one line of the classics, best 推荐度 first)")
        ->check([](const std::string& name) {
            return GenerationModeNamed(name)
                       ? std::string()
                       : "not a mode: " + name +
                             " (smart1, smart2, combination, meaning, classics)";
        });
    generate->add_option("--region", options->region, "Region prefix (default 苏州)");
    generate->add_option("--suffix", options->suffix, "Industry suffix (default 软件有限公司)");
    generate->add_option("--length", options->length, "Characters of the body: 2 (default), 3 or 4")
        ->check(CLI::Range(2, 4));
    for (std::size_t i = 0; i < 4; ++i) {
        generate->add_option("--a" + std::to_string(i + 1), options->restrictions[i],
                             "Restriction character at body position " + std::to_string(i + 1) +
                                 " (smart1, meaning)");
    }
    CLI::Option* chars = generate->add_option("--chars", options->chars,
                                              "Combination mode: the text typed into the "
                                              "combination window (default: the last one saved)");
    generate
        ->add_option("--works", options->works,
                     "Classics mode: the works to take lines from, comma-separated (诗经, 楚辞, "
                     "论语 …; default: every work)")
        ->delimiter(',');
    CLI::Option* seed =
        generate->add_option("--seed", options->seed, "Seed of the random source, to repeat a run");
    generate->add_flag("--builtin-pools", options->builtin_pools,
                       "Use the program's small built-in pools instead of the shipped pool file");
    generate->add_option("--pools", options->pools_file, "A pool file of your own")
        ->excludes("--builtin-pools");
    generate->add_flag("--json", options->json,
                       "Print a JSON array of rows (with --mode meaning: with each row's 推荐度, "
                       "reasons and 寓意)");
    generate->add_flag(
        "--check", options->checking.verdict_column,
        "Add a column after the eight: the registration check's verdict, 通过, 提示 or 不通过");
    generate->add_flag("--registrable", options->checking.registrable_only,
                       "Leave out the names the registration check refuses (不通过)");
    generate->add_flag("--rank", options->rank,
                       "Append each row's 推荐度 (0-100) as the last column; with --json also "
                       "the reasons");
    const std::map<std::string, bool> sorts{{"rank", true}, {"row", false}};
    generate
        ->add_option("--sort", options->sort_by_rank,
                     "rank: print the rows by 推荐度, best first, ties by row number (implies "
                     "--rank); row: in row order (the default)")
        ->transform(CLI::CheckedTransformer(sorts, CLI::ignore_case));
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
