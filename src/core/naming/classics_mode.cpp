#include "naming/classics_mode.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "charkb/kangxi_strokes.h"
#include "classics/classical_index.h"
#include "meaning/body_meaning.h"
#include "meaning/character_meaning.h"
#include "naming/row_judge.h"
#include "recommend/lexicon.h"
#include "recommend/weights.h"
#include "text/gbk.h"
#include "text/gbk_search.h"
#include "text/units.h"

namespace velandor {
namespace {

using recommend::Lexicon;

// Most draws take two neighbours of a line, which read as a phrase (启行, 雁飞); the rest any two
// in order, or 恒升 would be missed (如月之恒，如日之升 holds its characters apart).
constexpr double kNeighbourShare = 0.7;
// A body leaves the list for a fault this heavy: a person's name, an unlucky sound, a place.
constexpr int kHeaviestFault = -9;
// No character stands in more than this many bodies shown.
constexpr int kRepeats = 3;
// How far apart two bodies' 推荐度 may be for the run's draw to choose between them.
constexpr int kChoiceSpread = 6;

// Characters that are particles in the old texts though a modern name reads them as words (维 of
// 维鹊有巢 is "there is", not 维系; 思 of 不可度思 ends a line), and the persons the old texts
// speak of (君 王 公 卿 父 兄), which turn a pair into somebody (百君, 君长, 厚父).
constexpr std::string_view kOldTextsOnlyUtf8 = "维惟思言聿载斯式君王公卿臣侯父母兄弟士民妻夫";

bool OldTextsOnly(std::string_view character) {
    static const std::string particles = Gbk(kOldTextsOnlyUtf8);
    const GbkCharacters all(particles);
    return std::find(all.begin(), all.end(), character) != all.end();
}

// A character a name can take: in the meaning table with an image of its own (not a particle of
// the old texts such as 之 矣 曰, which the table gives none, nor one of the characters above), not
// one to avoid, and read by most people.
bool Usable(std::string_view character) {
    const CharacterMeaning* meaning = MeaningOf(character);
    if (meaning == nullptr || meaning->colour == MeaningColour::Avoid || meaning->fields.empty() ||
        character.size() != 2 || OldTextsOnly(character)) {
        return false;
    }
    const recommend::CharFacts& facts = Lexicon::Instance().Facts(character);
    return (facts.level == recommend::CommonLevel::Level1 ||
            facts.level == recommend::CommonLevel::Level2) &&
           facts.alone_frequency >= recommend::weights::kFamiliarFrequency;
}

// The usable characters of a line, in order; none from a line that speaks of death, grief or
// anything else a name must not carry (鲜民之生，不如死之久矣 would give 生久).
std::vector<std::string_view> UsableCharacters(const ClassicalLine& line) {
    std::vector<std::string_view> characters;
    for (const std::string_view c : GbkCharacters(line.text)) {
        const CharacterMeaning* meaning = MeaningOf(c);
        if (meaning != nullptr && meaning->colour == MeaningColour::Avoid) {
            return {};
        }
        if (Usable(c)) {
            characters.push_back(c);
        }
    }
    return characters;
}

// The lines a run draws from: those of the chosen works that hold the fixed characters.
std::vector<const ClassicalLine*> LinesOf(const NamingRequest& request) {
    std::vector<const ClassicalLine*> lines;
    const auto& works = request.classical_works;
    for (const ClassicalLine& line : ClassicalIndex::Instance().Lines()) {
        if (!works.empty() && std::find(works.begin(), works.end(), line.work) == works.end()) {
            continue;
        }
        const bool holds = std::all_of(
            request.restrictions.begin(), request.restrictions.begin() + 2,
            [&](const std::string& fixed) {
                return fixed.empty() || FindAtCharBoundary(line.text, fixed) != std::string::npos;
            });
        if (holds) {
            lines.push_back(&line);
        }
    }
    return lines;
}

// Two characters of a line in order, the fixed ones at their slots; empty when the line has none.
std::string DrawPair(const std::vector<std::string_view>& characters, const NamingRequest& request,
                     std::mt19937_64& random) {
    const std::string& first_fixed = request.restrictions[0];
    const std::string& second_fixed = request.restrictions[1];
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    const bool neighbours = std::bernoulli_distribution(kNeighbourShare)(random);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        for (std::size_t j = i + 1; j < characters.size() && (!neighbours || j == i + 1); ++j) {
            if (characters[i] == characters[j] ||
                (!first_fixed.empty() && characters[i] != first_fixed) ||
                (!second_fixed.empty() && characters[j] != second_fixed)) {
                continue;
            }
            pairs.emplace_back(i, j);
        }
    }
    if (pairs.empty()) {
        return {};
    }
    const auto [i, j] =
        pairs[std::uniform_int_distribution<std::size_t>(0, pairs.size() - 1)(random)];
    return std::string(characters[i]) + std::string(characters[j]);
}

struct Kept {
    MeaningBody shown;
    int lot = 0;
};

}  // namespace

std::vector<MeaningBody> ComposeClassicalBodies(const NamingRequest& request,
                                                std::mt19937_64& random, std::stop_token stop,
                                                const std::function<void(int, int)>& progress) {
    const std::vector<const ClassicalLine*> lines = LinesOf(request);
    if (lines.empty()) {
        return {};
    }
    const std::string trade = TradeOfSuffix(request.industry_suffix);
    const RowJudge judge(request.region_prefix, request.industry_suffix, request.recommend_inputs);
    const int affix_kangxi =
        TotalKangxiStrokes(request.region_prefix) + TotalKangxiStrokes(request.industry_suffix);

    std::unordered_map<const ClassicalLine*, std::vector<std::string_view>> usable;
    std::unordered_set<std::string> seen;
    std::vector<Kept> kept;
    std::uniform_int_distribution<std::size_t> pick(0, lines.size() - 1);
    for (int draw = 1; draw <= kClassicsDraws; ++draw) {
        if (stop.stop_requested()) {
            return {};
        }
        if (progress) {
            progress(draw, kClassicsDraws);
        }
        const ClassicalLine* line = lines[pick(random)];
        auto [place, added] = usable.try_emplace(line);
        if (added) {
            place->second = UsableCharacters(*line);
        }
        std::string body = DrawPair(place->second, request, random);
        if (body.empty() || !seen.insert(body).second || Lexicon::Instance().Word(body)) {
            continue;  // a dictionary word is a plain word, not a name from a line
        }
        const RegistrationResult registration = judge.Registration(body);
        if (judge.RefusesTheBody(registration)) {
            continue;
        }
        const BodyMeaning meaning = ExplainBody(body, trade, request.region_prefix);
        if (std::any_of(meaning.findings.begin(), meaning.findings.end(),
                        [](const MeaningFinding& f) { return f.points <= kHeaviestFault; })) {
            continue;
        }
        const int score = judge.Score(body, affix_kangxi + TotalKangxiStrokes(body), registration);
        const int lot = std::uniform_int_distribution<int>(0, kChoiceSpread)(random);
        kept.push_back({{std::move(body), score}, lot});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return a.shown.recommendation + a.lot > b.shown.recommendation + b.lot;
    });
    std::vector<MeaningBody> shown;
    std::unordered_map<std::string, int> uses;
    for (Kept& candidate : kept) {
        if (shown.size() == kClassicsRows) {
            break;
        }
        std::vector<std::string> characters;
        for (const std::string_view c : GbkCharacters(candidate.shown.body)) {
            characters.emplace_back(c);
        }
        if (std::any_of(characters.begin(), characters.end(),
                        [&](const std::string& c) { return uses[c] >= kRepeats; })) {
            continue;
        }
        for (const std::string& c : characters) {
            ++uses[c];
        }
        shown.push_back(std::move(candidate.shown));
    }
    std::stable_sort(shown.begin(), shown.end(), [](const MeaningBody& a, const MeaningBody& b) {
        return a.recommendation > b.recommendation;
    });
    return shown;
}

void RunClassicsMode(NamingRequest request, RunFrontEnd& front_end, std::mt19937_64& random,
                     std::stop_token stop) {
    // Each row shows its line from the works it was drawn from.
    request.recommend_inputs.classical_works = request.classical_works;
    RunComposedBodies(std::move(request), front_end, random, stop, ComposeClassicalBodies);
}

}  // namespace velandor
