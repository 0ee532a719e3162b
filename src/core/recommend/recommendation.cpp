#include "recommend/recommendation.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "charkb/element.h"
#include "charkb/luck.h"
#include "recommend/lexicon.h"
#include "recommend/weights.h"
#include "text/gbk.h"
#include "text/units.h"

namespace velandor {
namespace {

using namespace recommend;
namespace w = recommend::weights;

// LuckScore folds with at most five steps; the recommendation reads the same verdict.
constexpr int kFoldSteps = 5;

// A GBK text from a UTF-8 template whose "%s" are replaced, in order, by GBK pieces. '%' is never
// the second byte of a GBK character, so the search cannot land inside one.
std::string Fill(std::string_view utf8, std::initializer_list<std::string_view> pieces) {
    std::string text = Gbk(utf8);
    std::size_t from = 0;
    for (const std::string_view piece : pieces) {
        const auto at = text.find("%s", from);
        if (at == std::string::npos) {
            break;
        }
        text.replace(at, 2, piece);
        from = at + piece.size();
    }
    return text;
}

// Adds up the points; the reason texts are never made.
struct ScoreOnly {
    int sum = 0;
    bool refused = false;
    template <typename Text>
    void Add(RecommendFactor, int points, Text&&) {
        sum += points;
    }
};

// Adds up the points and keeps each finding with its reason.
struct WithReasons {
    int sum = 0;
    bool refused = false;
    std::vector<RecommendReason> reasons;
    template <typename Text>
    void Add(RecommendFactor factor, int points, Text&& text) {
        sum += points;
        reasons.push_back({factor, points, text()});
    }
};

// The body cut into its characters; at most eight are looked at.
struct Body {
    std::string_view text;
    std::array<std::string_view, 8> chars{};
    std::size_t size = 0;

    explicit Body(std::string_view body) : text(body) {
        for (const std::string_view unit : GbkCharacters(body)) {
            if (size == chars.size()) {
                break;
            }
            chars[size++] = unit;
        }
    }
    // Characters [first, first + count) as one text; the characters may differ in width.
    std::string_view Span(std::size_t first, std::size_t count) const {
        const std::size_t begin = static_cast<std::size_t>(chars[first].data() - text.data());
        const std::string_view last = chars[first + count - 1];
        return text.substr(
            begin, static_cast<std::size_t>(last.data() - text.data()) + last.size() - begin);
    }
};

bool IsContentWord(std::string_view text) {
    const std::optional<WordFacts> word = Lexicon::Instance().Word(text);
    return word && word->use == WordUse::Content;
}

template <typename Sink>
void JudgeCommon(const Body& body, Sink& sink) {
    const Lexicon& lexicon = Lexicon::Instance();
    std::string_view level2;
    for (std::size_t i = 0; i < body.size; ++i) {
        const CommonLevel level = lexicon.Facts(body.chars[i]).level;
        if (level != CommonLevel::Level1 && level != CommonLevel::Level2) {
            const std::string_view c = body.chars[i];
            sink.Add(RecommendFactor::Common, w::kBeyondLevel2, [&] {
                return level == CommonLevel::Level3
                           ? Fill("「%s」是三级字，不常用，不少人不认得", {c})
                           : Fill("「%s」不在通用规范汉字表内，难认难写", {c});
            });
            return;
        }
        if (level == CommonLevel::Level2 && level2.empty()) {
            level2 = body.chars[i];
        }
    }
    if (!level2.empty()) {
        sink.Add(RecommendFactor::Common, w::kSomeLevel2,
                 [&] { return Fill("「%s」是二级字，不如一级字常见", {level2}); });
    } else {
        sink.Add(RecommendFactor::Common, w::kAllLevel1,
                 [&] { return Fill("都是一级常用字，好认好写", {}); });
    }
}

// The body is itself a dictionary word: easy to read; a very common one is likely taken.
template <typename Sink>
bool JudgeWholeWord(const Body& body, Sink& sink) {
    const std::optional<WordFacts> word = Lexicon::Instance().Word(body.text);
    if (!word) {
        return false;
    }
    if (word->use == WordUse::Function) {
        sink.Add(RecommendFactor::Reading, w::kFunctionWord,
                 [&] { return Fill("「%s」是虚词，作字号意思单薄", {body.text}); });
        return true;
    }
    sink.Add(RecommendFactor::Reading, w::kBodyIsWord,
             [&] { return Fill("「%s」是现成的词，意思明白，读来顺口", {body.text}); });
    if (word->use == WordUse::Place) {
        sink.Add(RecommendFactor::Reading, w::kPlaceName, [&] {
            return Fill("「%s」在词典里也是地名，县级以上的地名不能作字号，其他地名也易混淆",
                        {body.text});
        });
    }
    if (word->frequency >= w::kTakenFrequency) {
        sink.Add(RecommendFactor::Reading, w::kCommonWordTaken, [&] {
            return Fill("「%s」是很常用的词，用它作字号的企业多，可能已被注册", {body.text});
        });
    }
    return true;
}

// Two characters that are no word: do they stand where they usually stand in words?
template <typename Sink>
void JudgePair(const Body& body, Sink& sink) {
    const Lexicon& lexicon = Lexicon::Instance();
    const std::string_view a = body.chars[0];
    const std::string_view b = body.chars[1];
    const std::string reversed = std::string(b) + std::string(a);
    if (IsContentWord(reversed)) {
        sink.Add(RecommendFactor::Reading, w::kReversedWord,
                 [&] { return Fill("倒过来是「%s」，意思相通", {reversed}); });
    }
    const int starts = lexicon.Facts(a).word_starts;
    const int ends = lexicon.Facts(b).word_ends;
    if (starts == 0 || ends == 0) {
        const bool first = starts == 0;
        sink.Add(RecommendFactor::Reading, w::kNeverPlaced, [&] {
            return first ? Fill("「%s」不用在词的开头，两字连不成意思", {a})
                         : Fill("「%s」不用在词的末尾，两字连不成意思", {b});
        });
    } else if (starts < w::kSeldomCount || ends < w::kSeldomCount) {
        const bool first = starts < w::kSeldomCount;
        sink.Add(RecommendFactor::Reading, w::kSeldomPlaced, [&] {
            return first ? Fill("「%s」很少用在词的开头，两字不大连得起来", {a})
                         : Fill("「%s」很少用在词的末尾，两字不大连得起来", {b});
        });
    } else if (starts >= w::kOftenPlaced && ends >= w::kOftenPlaced) {
        sink.Add(RecommendFactor::Reading, w::kNaturalPlaces, [&] {
            return Fill("「%s」常作词头、「%s」常作词尾，搭配自然", {a, b});
        });
    }
}

// Three characters, a word and one more: does that character stand where it usually stands in
// words, at the end after the word or at the start before it?
template <typename Sink>
void JudgeLeftOver(const Body& body, std::size_t left_over, std::string_view word, Sink& sink) {
    const CharFacts& facts = Lexicon::Instance().Facts(body.chars[left_over]);
    const bool at_end = left_over > 0;
    const int placed = at_end ? facts.word_ends : facts.word_starts;
    const std::string_view c = body.chars[left_over];
    if (placed < w::kSeldomCount) {
        sink.Add(RecommendFactor::Reading, w::kLeftOverOdd, [&] {
            return at_end ? Fill("「%s」很少用在词尾，接在「%s」后面显得生硬", {c, word})
                          : Fill("「%s」很少用在词头，放在「%s」前面显得生硬", {c, word});
        });
    } else if (placed >= w::kOftenPlaced) {
        sink.Add(RecommendFactor::Reading, w::kLeftOverNatural, [&] {
            return at_end ? Fill("「%s」常作词尾，接在「%s」后面自然", {c, word})
                          : Fill("「%s」常作词头，放在「%s」前面自然", {c, word});
        });
    }
}

// Three or more characters: which neighbours make words.
template <typename Sink>
void JudgeLonger(const Body& body, Sink& sink) {
    if (body.size == 4 && IsContentWord(body.Span(0, 2)) && IsContentWord(body.Span(2, 2))) {
        const std::string_view first = body.Span(0, 2);
        const std::string_view second = body.Span(2, 2);
        sink.Add(RecommendFactor::Reading, w::kTwoWords, [&] {
            return Fill("由「%s」「%s」两个词组成，读来成句", {first, second});
        });
        return;
    }
    for (std::size_t i = 0; i + 1 < body.size; ++i) {
        const std::string_view pair = body.Span(i, 2);
        if (IsContentWord(pair)) {
            const int points = body.size == 3 ? w::kSplitsIntoWords : w::kOneWordInside;
            sink.Add(RecommendFactor::Reading, points,
                     [&] { return Fill("含「%s」一词，读得出意思", {pair}); });
            if (body.size == 3) {
                JudgeLeftOver(body, i == 0 ? 2 : 0, pair, sink);
            }
            return;
        }
    }
    sink.Add(RecommendFactor::Reading, w::kLooseCharacters,
             [&] { return Fill("几个字互不成词，读来松散，看不出意思", {}); });
}

template <typename Sink>
void JudgeReading(const Body& body, Sink& sink) {
    if (body.size < 2 || JudgeWholeWord(body, sink)) {
        return;
    }
    if (body.size == 2) {
        JudgePair(body, sink);
    } else {
        JudgeLonger(body, sink);
    }
}

template <typename Sink>
void JudgeSound(const Body& body, Sink& sink) {
    const Lexicon& lexicon = Lexicon::Instance();
    // Unlucky or vulgar words heard in the body, in any run of two to four neighbours; the first
    // found counts.
    bool heard = false;
    for (std::size_t count = std::min<std::size_t>(body.size, 4); count >= 2 && !heard; --count) {
        for (std::size_t first = 0; first + count <= body.size && !heard; ++first) {
            const std::string_view part = body.Span(first, count);
            const std::optional<PackedKey> tones = lexicon.Reading(part, true);
            if (!tones) {
                continue;
            }
            const UnluckyWord* exact = lexicon.UnluckyByTones(*tones);
            const UnluckyWord* near =
                exact ? nullptr : lexicon.UnluckyBySound(*lexicon.Reading(part, false));
            const UnluckyWord* word = exact ? exact : near;
            if (!word) {
                continue;
            }
            heard = true;
            sink.Add(RecommendFactor::Sound,
                     exact ? w::kUnluckyHomophone : w::kUnluckyNearHomophone, [&] {
                         const std::string_view sense = word->vulgar ? "不雅" : "寓意不吉";
                         return exact
                                    ? Fill("「%s」读音同「%s」，", {part, word->word}) + Gbk(sense)
                                    : Fill("「%s」读音近「%s」（声调不同），", {part, word->word}) +
                                          Gbk(sense);
                     });
        }
    }
    // An everyday word read exactly like the whole body takes the name over.
    if (const std::optional<PackedKey> tones = lexicon.Reading(body.text, true); tones) {
        const std::string* everyday = lexicon.EverydayWordByTones(*tones);
        if (everyday && *everyday != body.text) {
            sink.Add(RecommendFactor::Sound, w::kEverydayHomophone,
                     [&] { return Fill("读音同常用词「%s」，一念就被听成它", {*everyday}); });
        }
    }
    // Neighbours with one syllable, and one tone throughout.
    for (std::size_t i = 0; i + 1 < body.size; ++i) {
        const CharFacts& a = lexicon.Facts(body.chars[i]);
        const CharFacts& b = lexicon.Facts(body.chars[i + 1]);
        if (a.syllable != 0 && a.syllable == b.syllable) {
            const std::string_view pair = body.Span(i, 2);
            sink.Add(RecommendFactor::Sound, w::kRepeatedSyllable,
                     [&] { return Fill("「%s」同一个音连读，念起来拗口", {pair}); });
            break;
        }
    }
    if (body.size >= 3) {
        const int tone = lexicon.Facts(body.chars[0]).tone;
        bool same = tone != 0;
        for (std::size_t i = 1; i < body.size; ++i) {
            same = same && lexicon.Facts(body.chars[i]).tone == tone;
        }
        if (same) {
            const std::string digit(1, static_cast<char>('0' + tone));
            sink.Add(RecommendFactor::Sound,
                     body.size == 3 ? w::kSameTonesThree : w::kSameTonesFour,
                     [&] { return Fill("每个字都是第%s声，读来平板", {digit}); });
        }
    }
}

template <typename Sink>
void JudgePersonLook(const Body& body, Sink& sink) {
    if (body.size != 2 && body.size != 3) {
        return;
    }
    const Lexicon& lexicon = Lexicon::Instance();
    const auto given = [&](std::size_t i) {
        return (lexicon.Facts(body.chars[i]).name_look & (kFemaleGivenName | kMaleGivenName)) != 0;
    };
    const bool surname = (lexicon.Facts(body.chars[0]).name_look & kSurname) != 0;
    bool rest_given = true;
    for (std::size_t i = 1; i < body.size; ++i) {
        rest_given = rest_given && given(i);
    }
    if (surname && rest_given) {
        sink.Add(RecommendFactor::PersonName, w::kSurnameAndGiven, [&] {
            return Fill("「%s」是常见姓氏，整个字号读来像一个人的姓名", {body.chars[0]});
        });
    } else if (rest_given && given(0)) {
        sink.Add(RecommendFactor::PersonName, w::kGivenNamePair,
                 [&] { return Fill("都是常见的人名用字，读来像个人名", {}); });
    }
}

template <typename Sink>
void JudgeNumerology(int kangxi_total, Sink& sink) {
    const int folded = FoldTo81(kangxi_total, kFoldSteps);
    const std::string_view verdict = LuckVerdict(folded);
    if (verdict.empty()) {
        return;
    }
    static const std::string good = Gbk("吉");
    static const std::string half = Gbk("半吉");
    const int points = verdict == good   ? w::kLuckGood
                       : verdict == half ? w::kLuckHalf
                                         : w::kLuckBad;
    sink.Add(RecommendFactor::Numerology, points, [&] {
        const std::string total = std::to_string(kangxi_total);
        const std::string number = std::to_string(folded);
        const char* tail = points > 0 ? "，加分" : points < 0 ? "，减分" : "，不加不减";
        return Fill("全名康熙笔画%s，数理%s为%s", {total, number, verdict}) + Gbk(tail);
    });
}

// The elements of a text of element characters as a set of bits.
unsigned ElementBits(std::string_view elements) {
    unsigned bits = 0;
    for (const std::string_view c : GbkCharacters(elements)) {
        bits |= 1u << static_cast<unsigned>(ElementKindOf(c));
    }
    return bits & ~(1u << static_cast<unsigned>(Element::Unknown));
}

template <typename Sink>
void JudgeChart(const Body& body, const ElementBalance& chart, Sink& sink) {
    const unsigned excess = ElementBits(chart.excess);
    const unsigned missing = ElementBits(chart.missing);
    for (std::size_t i = 0; i < body.size; ++i) {
        const std::string_view c = body.chars[i];
        const Element element = ElementKindOf(c);
        const unsigned bit = 1u << static_cast<unsigned>(element);
        if (missing & bit) {
            sink.Add(RecommendFactor::Chart, w::kSuppliesMissing, [&] {
                const std::string_view e = ElementText(element);
                return Fill("「%s」属%s，补上老板八字所缺的%s", {c, e, e});
            });
        } else if (excess & bit) {
            sink.Add(RecommendFactor::Chart, w::kAddsExcess, [&] {
                const std::string_view e = ElementText(element);
                return Fill("「%s」属%s，而老板八字%s已偏重", {c, e, e});
            });
        }
    }
}

template <typename Sink>
void JudgeRegistration(const RegistrationOutcome& outcome, Sink& sink) {
    if (outcome.refused) {
        sink.refused = true;
        sink.Add(RecommendFactor::Registration, 0,
                 [&] { return Fill("登记检查不通过，这个名称注册不下来，推荐度记为0", {}); });
        return;
    }
    if (outcome.notices > 0) {
        const std::string count = std::to_string(outcome.notices);
        sink.Add(RecommendFactor::Registration, w::kRegistrationNotice * outcome.notices,
                 [&] { return Fill("登记检查有%s条提示，注册时可能要解释或修改", {count}); });
    }
}

template <typename Sink>
int Judge(std::string_view text, int kangxi_total, const RecommendInputs& inputs, Sink& sink) {
    const Body body(text);
    if (inputs.registration) {
        JudgeRegistration(*inputs.registration, sink);
        if (sink.refused) {
            return 0;  // nothing else counts for a name that cannot be registered
        }
    }
    JudgeCommon(body, sink);
    JudgeReading(body, sink);
    JudgeSound(body, sink);
    JudgePersonLook(body, sink);
    JudgeNumerology(kangxi_total, sink);
    if (inputs.chart) {
        JudgeChart(body, *inputs.chart, sink);
    }
    const int unclamped = w::kBase + sink.sum;
    const int score = std::clamp(unclamped, 1, 100);
    if (score != unclamped) {
        // Its own line, so that the points listed still add up to the number shown.
        sink.Add(RecommendFactor::Limit, score - unclamped, [&] {
            return score == 100 ? Fill("推荐度最高为100，多出的分不计", {})
                                : Fill("推荐度最低为1，不足的分不计", {});
        });
    }
    return score;
}

}  // namespace

Recommendation Recommend(std::string_view body, int kangxi_total, const RecommendInputs& inputs) {
    WithReasons sink;
    Recommendation recommendation;
    recommendation.score = Judge(body, kangxi_total, inputs, sink);
    recommendation.refused = sink.refused;
    recommendation.base = sink.refused ? 0 : w::kBase;
    recommendation.reasons = std::move(sink.reasons);
    return recommendation;
}

int RecommendScore(std::string_view body, int kangxi_total, const RecommendInputs& inputs) {
    ScoreOnly sink;
    return Judge(body, kangxi_total, inputs, sink);
}

std::vector<int> RecommendRows(std::span<const CandidateName> rows, const RecommendInputs& inputs) {
    std::vector<int> scores;
    scores.reserve(rows.size());
    for (const CandidateName& row : rows) {
        scores.push_back(RecommendScore(row.body, row.kangxi_strokes, inputs));
    }
    return scores;
}

std::vector<std::size_t> OrderByRecommendation(std::span<const int> scores) {
    std::vector<std::size_t> order(scores.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
    return order;
}

std::string FactorName(RecommendFactor factor) {
    switch (factor) {
        case RecommendFactor::Registration:
            return Gbk("登记");
        case RecommendFactor::Common:
            return Gbk("常用字");
        case RecommendFactor::Reading:
            return Gbk("成词");
        case RecommendFactor::Sound:
            return Gbk("读音");
        case RecommendFactor::PersonName:
            return Gbk("像人名");
        case RecommendFactor::Numerology:
            return Gbk("数理");
        case RecommendFactor::Chart:
            return Gbk("八字");
        case RecommendFactor::Limit:
            return Gbk("上下限");
    }
    return {};
}

std::string ReasonLine(const RecommendReason& reason) {
    return (reason.points > 0 ? "+" : "") + std::to_string(reason.points) + ' ' +
           FactorName(reason.factor) + Gbk("：") + reason.text;
}

std::vector<std::string> RecommendationLines(const Recommendation& recommendation) {
    std::vector<std::string> lines;
    if (recommendation.refused) {
        for (const RecommendReason& reason : recommendation.reasons) {
            lines.push_back(reason.text);
        }
        return lines;
    }
    lines.push_back(Gbk("基础 ") + std::to_string(recommendation.base));
    for (const RecommendReason& reason : recommendation.reasons) {
        lines.push_back(ReasonLine(reason));
    }
    return lines;
}

std::string ReasonLines(const Recommendation& recommendation) {
    std::string text;
    for (const std::string& line : RecommendationLines(recommendation)) {
        if (!text.empty()) {
            text += "\r\n";
        }
        text += line;
    }
    return text;
}

RegistrationOutcome OutcomeOf(const RegistrationResult& result) {
    RegistrationOutcome outcome;
    outcome.refused = result.verdict == RegistrationVerdict::Refused;
    for (const RegistrationFinding& finding : result.findings) {
        outcome.notices += finding.refuses ? 0 : 1;
    }
    return outcome;
}

}  // namespace velandor
