#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "meaning/body_meaning.h"
#include "meaning/character_meaning.h"
#include "naming/generator_data.h"
#include "recommend/recommendation.h"
#include "test_text.h"
#include "text/units.h"

namespace velandor {
namespace {

using test::G;
using test::U;

TEST(MeaningTable, EveryLineIsReadAndTheTableIsLarge) {
    std::string refused;
    for (const std::string& line : RefusedMeaningLines()) {
        refused += line + "\n";
    }
    EXPECT_TRUE(refused.empty()) << "lines refused by the loader:\n" << refused;
    EXPECT_GE(AllMeanings().size(), 2500u);
    EXPECT_EQ(MeaningFieldNames().size(), 28u);
    EXPECT_EQ(TradeNames().size(), 28u);
}

TEST(MeaningTable, MalformedLinesAreRefused) {
    const char* good = "澜\t大波浪，喻气势开阔\t山水 远大\t吉\t雅\t全\t中\t尾";
    ASSERT_TRUE(ParseMeaningLine(good));
    for (const char* bad : {
             "澜\t大波浪\t山水\t吉\t雅\t全\t中",                                  // 7 columns
             "澜澜\t大波浪\t山水\t吉\t雅\t全\t中\t尾",                            // two characters
             "澜\t\t山水\t吉\t雅\t全\t中\t尾",                                    // empty gloss
             "澜\t一二三四五六七八九十一二三四五六七\t山水\t吉\t雅\t全\t中\t尾",  // gloss of 17
             "澜\t大波浪\t海洋\t吉\t雅\t全\t中\t尾",                 // field outside the list
             "澜\t大波浪\t山水 山水\t吉\t雅\t全\t中\t尾",            // a field twice
             "澜\t大波浪\t山水 远大 光明 美好\t吉\t雅\t全\t中\t尾",  // four fields
             "澜\t大波浪\t山水\t好\t雅\t全\t中\t尾",                 // colour
             "澜\t大波浪\t山水\t忌:难听\t雅\t全\t中\t尾",            // reason outside the list
             "澜\t大波浪\t山水\t吉\t高\t全\t中\t尾",                 // register
             "澜\t大波浪\t山水\t吉\t雅\t航天\t中\t尾",               // trade outside the list
             "澜\t大波浪\t山水\t吉\t雅\t全\t老\t尾",                 // name feel
             "澜\t大波浪\t山水\t吉\t雅\t全\t中\t中",                 // place
         }) {
        EXPECT_FALSE(ParseMeaningLine(bad)) << bad;
    }
    const std::optional<CharacterMeaning> m = ParseMeaningLine(good);
    EXPECT_EQ(U(m->character), "澜");
    EXPECT_EQ(m->fields.size(), 2u);
    EXPECT_TRUE(m->Suits(G("餐饮")));
    const std::optional<CharacterMeaning> avoid =
        ParseMeaningLine("凶\t不吉利，凶恶\t无\t忌:不祥\t常\t无\t无\t皆");
    ASSERT_TRUE(avoid);
    EXPECT_EQ(avoid->colour, MeaningColour::Avoid);
    EXPECT_EQ(U(avoid->avoid_reason), "不祥");
    EXPECT_TRUE(avoid->fields.empty());
    EXPECT_FALSE(avoid->Suits(G("科技")));
}

// Every character a generator can put into a body has a line.
TEST(MeaningTable, EveryPoolCharacterHasALine) {
    const GeneratorDataLoad shipped = ShippedGeneratorData();
    ASSERT_TRUE(shipped.error.empty()) << shipped.error;
    for (const GeneratorData& data : {shipped.data, BuiltinGeneratorData()}) {
        std::string missing;
        for (const std::string* pool : {&data.two_char_pool, &data.char_pool, &data.word_pool}) {
            for (const std::string_view c : GbkCharacters(*pool)) {
                if (!MeaningOf(c) && missing.find(c) == std::string::npos) {
                    missing += c;
                }
            }
        }
        EXPECT_TRUE(missing.empty()) << U(missing);
    }
}

// Lines the team settled on; the table must keep them.
TEST(MeaningTable, ReferenceLinesKeepTheirValues) {
    const char* lines[] = {
        "澜\t大波浪，喻气势开阔\t山水 远大\t吉\t雅\t全\t中\t尾",
        "朗\t明亮，开朗\t光明\t吉\t常\t全\t中\t皆",
        "峰\t山的尖顶，喻高处\t山水 远大\t吉\t常\t全\t中\t尾",
        "凶\t不吉利，凶恶\t无\t忌:不祥\t常\t无\t无\t皆",
        "丽\t美丽，好看\t美好\t吉\t常\t美容 服装 旅游 设计\t女\t尾",
        "芯\t物体的中心部分，喻芯片\t数理 技艺\t吉\t常\t科技 信息 软件 网络 制造\t无\t皆",
        "味\t滋味，味道\t食味\t吉\t常\t餐饮 食品\t无\t尾",
        "伟\t伟大，雄壮\t远大 力量\t吉\t常\t全\t男\t皆",
        "婷\t姿态美好\t美好\t中\t雅\t美容 服装\t女\t尾",
        "皇\t君主，帝王\t无\t忌:皇权\t常\t无\t无\t皆",
        "死\t生命终止\t无\t忌:不祥\t常\t无\t无\t皆",
        "的\t助词\t无\t中\t常\t无\t无\t皆",
        "创\t开创，首创\t创新\t吉\t常\t全\t无\t首",
        "达\t通达，实现\t行进 兴盛\t吉\t常\t全\t无\t尾",
        "禾\t庄稼，谷物\t草木 食味\t吉\t常\t农业 食品 餐饮\t无\t皆",
        "筑\t建造，建筑\t家园 技艺\t吉\t常\t建筑 地产 制造\t无\t尾",
        "嘉\t美好，嘉许\t美好 祥瑞\t吉\t常\t全\t中\t皆",
        "碧\t青绿色，碧玉\t珍宝 山水\t吉\t雅\t全\t女\t皆",
        "怡\t和悦，愉快\t美好 安宁\t吉\t雅\t全\t女\t尾",
        "启\t开启，启发\t创新 智识\t吉\t常\t全\t男\t首",
        "衡\t衡量，平衡\t诚信 安宁\t吉\t常\t金融 投资 咨询\t男\t皆",
        "云\t云彩\t天象\t吉\t常\t全\t中\t皆",
        "钢\t钢铁，喻坚强\t力量 技艺\t吉\t常\t制造 建筑\t男\t皆",
        "码\t数码，号码\t数理\t吉\t常\t科技 信息 软件 网络\t无\t尾",
        "鲜\t新鲜，鲜美\t食味\t吉\t常\t餐饮 食品 农业\t无\t尾",
        "颐\t保养，颐养\t安宁 仁爱\t吉\t雅\t医疗 健康\t无\t皆",
        "墨\t墨汁，喻书画\t文雅\t吉\t雅\t文化 传媒 教育 设计\t中\t皆",
        "钱\t货币，钱财\t财富\t中\t俗\t金融\t无\t皆",
        "霸\t称霸，强横\t力量\t忌:贬义\t俗\t无\t无\t皆",
        "厕\t厕所\t无\t忌:俗\t俗\t无\t无\t皆",
        "凤\t凤凰，传说中的神鸟\t瑞兽 祥瑞\t吉\t雅\t全\t女\t皆",
        "鑫\t财富兴盛\t财富\t吉\t俗\t全\t男\t尾",
    };
    for (const char* line : lines) {
        const std::optional<CharacterMeaning> want = ParseMeaningLine(line);
        ASSERT_TRUE(want) << line;
        const CharacterMeaning* have = MeaningOf(want->character);
        ASSERT_NE(have, nullptr) << line;
        EXPECT_EQ(have->gloss, want->gloss) << line;
        EXPECT_EQ(have->fields, want->fields) << line;
        EXPECT_EQ(have->colour, want->colour) << line;
        EXPECT_EQ(have->avoid_reason, want->avoid_reason) << line;
        EXPECT_EQ(have->tone, want->tone) << line;
        EXPECT_EQ(have->all_trades, want->all_trades) << line;
        EXPECT_EQ(have->trades, want->trades) << line;
        EXPECT_EQ(have->name_feel, want->name_feel) << line;
        EXPECT_EQ(have->place, want->place) << line;
    }
}

TEST(TradeOfSuffix, NamesTheTradeOfTheIndustryExpression) {
    const struct {
        const char* suffix;
        const char* trade;
    } cases[] = {
        {"科技有限公司", "科技"},
        {"软件开发有限公司", "软件"},
        {"餐饮管理有限公司", "餐饮"},
        {"网络科技有限公司", "网络"},
        {"文化传媒有限公司", "传媒"},
        {"医药科技股份有限公司", "医疗"},
        {"房地产开发有限公司", "地产"},
        {"供应链管理有限公司", "物流"},
        {"有限公司", ""},
        {"", ""},
        {"实业有限公司", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(U(TradeOfSuffix(G(c.suffix))), c.trade) << c.suffix;
    }
}

TEST(ExplainBody, ComposesASentenceFromGlossesAndFields) {
    const BodyMeaning m = ExplainBody(G("朗峰"), G("科技"));
    ASSERT_EQ(m.characters.size(), 2u);
    EXPECT_EQ(U(m.sentence), "朗（明亮）+峰（山的尖顶）：明朗而壮阔");
    EXPECT_FALSE(m.fits_trade);
    EXPECT_TRUE(ExplainBody(G("澜芯"), G("科技")).fits_trade);
    EXPECT_FALSE(ExplainBody(G("澜芯"), "").fits_trade) << "no trade, no industry judgement";
    const BodyMeaning unknown = ExplainBody(G("A"), G("科技"));
    EXPECT_TRUE(unknown.sentence.empty());
    EXPECT_TRUE(unknown.findings.empty());
    int sum = 0;
    for (const MeaningFinding& f : ExplainBody(G("碧怡嘉"), G("餐饮")).findings) {
        sum += f.points;
    }
    EXPECT_EQ(sum, MeaningPoints(G("碧怡嘉"), G("餐饮")));
}

// The word a pun is heard as, named in the finding; a word of a thing or a bond (学联), or a verb
// of everyday speech (导致), makes no pun.
// The texts of a body's findings that hold `phrase`, in UTF-8, run together.
std::string FindingsHolding(const char* body, const char* trade, const char* region,
                            std::string_view phrase) {
    std::string found;
    for (const MeaningFinding& f : ExplainBody(G(body), G(trade), G(region)).findings) {
        const std::string text = U(f.text);
        found += text.find(phrase) != std::string::npos ? text : "";
    }
    return found;
}

TEST(ExplainBody, NamesTheWishAPunIsHeardAs) {
    const auto puns = [](const char* body) { return FindingsHolding(body, "科技", "", "谐音"); };
    EXPECT_NE(puns("芯远").find("「心愿」"), std::string::npos) << puns("芯远");
    EXPECT_EQ(puns("学链"), "");
    EXPECT_EQ(puns("导知"), "");
    EXPECT_EQ(puns("心愿"), "") << "the word itself is no pun";
}

// A character that evokes the company's city gains, found in whatever region prefix names it.
TEST(ExplainBody, ACharacterEvokingTheCityGains) {
    const struct {
        const char* region;
        bool evoked;
    } cases[] = {
        {"成都", true}, {"四川成都", true}, {"成都市", true}, {"杭州", false}, {"", false}};
    for (const auto& c : cases) {
        const std::string found = FindingsHolding("锦味", "餐饮", c.region, "让人想到成都");
        EXPECT_EQ(!found.empty(), c.evoked) << c.region << ": " << found;
        const std::string sentence = U(ExplainBody(G("锦味"), G("餐饮"), G(c.region)).sentence);
        EXPECT_EQ(sentence.find("「锦」令人想到成都") != std::string::npos, c.evoked) << sentence;
        EXPECT_EQ(
            MeaningPoints(G("锦味"), G("餐饮"), G(c.region)) > MeaningPoints(G("锦味"), G("餐饮")),
            c.evoked)
            << c.region;
    }
}

// Bodies in the order a brand consultant would put them, for one trade: each shows one factor.
struct RankCase {
    const char* trade;
    const char* better;
    const char* worse;
    const char* why;
};

void PrintTo(const RankCase& c, std::ostream* out) {
    *out << c.why;
}

class MeaningOrder : public testing::TestWithParam<RankCase> {};

TEST_P(MeaningOrder, BetterBodyRanksHigher) {
    const RankCase& c = GetParam();
    RecommendInputs inputs;
    inputs.trade = G(c.trade);
    constexpr int kHalfLucky = 26;  // the numerology's verdict the same for both
    const auto lines = [&](const char* body) {
        return U(ReasonLines(Recommend(G(body), kHalfLucky, inputs)));
    };
    EXPECT_GT(RecommendScore(G(c.better), kHalfLucky, inputs),
              RecommendScore(G(c.worse), kHalfLucky, inputs))
        << c.why << "\n"
        << c.better << ":\n"
        << lines(c.better) << "\n"
        << c.worse << ":\n"
        << lines(c.worse);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeaningOrder,
    testing::Values(
        RankCase{"科技", "澜芯", "礼制", "a trade character with imagery above a plain word"},
        RankCase{"科技", "启衡", "礼制", "a coinage of good sense above a common word"},
        RankCase{"科技", "云栈", "同志", "an honorific is to be avoided"},
        RankCase{"科技", "启衡", "乾隆", "a reign title is to be avoided"},
        RankCase{"科技", "澜芯", "万达", "a famous brand loses heavily"},
        RankCase{"科技", "云栈", "嘉善", "a county's name loses"},
        RankCase{"科技", "澜芯启", "研嘉善", "a place name inside a longer body loses too"},
        RankCase{"科技", "启衡", "碧怡", "a woman's given name loses"},
        RankCase{"科技", "启衡", "图利", "a word of bad sense loses"},
        RankCase{"科技", "芯澜", "芯钱", "a refined character with a coarse one clashes"},
        RankCase{"科技", "芯澜", "味澜", "a character of another trade does not fit"},
        RankCase{"科技", "芯澜", "芯死", "a character of bad omen sinks the body"},
        RankCase{"科技", "朗峰", "峰朗", "each character in its place"},
        RankCase{"科技", "澜芯", "技澜", "a character of the trade's own name says nothing"},
        RankCase{"科技", "芯湖", "速湖",
                 "a character at the trade's heart above one that touches it"},
        RankCase{"科技", "竹码", "竹扩", "an image beside the trade above a plain partner"},
        RankCase{"科技", "云帆致臻", "帆致臻云",
                 "four characters in two pairs of sense, not loose"},
        RankCase{"科技", "芯远", "芯广", "a pun on a wish (心愿) is remembered"},
        RankCase{"科技", "竹链", "林链", "a common surname in front reads as somebody"},
        RankCase{"科技", "湖知", "鲤知", "so does the sound of one (鲤 like 李)"},
        RankCase{"科技", "芯湖光", "芯翠芳", "the last two characters a woman's given name"},
        RankCase{"科技", "启衡", "福瑞", "nothing but stock wishes reads old-fashioned"},
        RankCase{"科技", "湖码", "倍码", "a bright partner above a flat one"},
        RankCase{"科技", "清泉智行", "嘉善智行",
                 "a town's name, often a plain word, loses less than a county's"},
        RankCase{"餐饮", "禾味", "钢盾", "a restaurant of steel and shields fights its trade"},
        RankCase{"餐饮", "醇笑", "醇旦", "heard as an insult (蠢蛋) in other tones"},
        RankCase{"餐饮", "笑味", "笑芯", "the trade decides which character fits"},
        RankCase{"餐饮", "香满", "同志", "an honorific is to be avoided in any trade"},
        RankCase{"餐饮", "禾味", "万达", "a famous brand loses in any trade"},
        RankCase{"餐饮", "鲜语", "碧怡", "a given name loses in any trade"},
        RankCase{"餐饮", "鹤鲜", "鹤阁", "a taste names a restaurant, a pavilion only touches it"},
        RankCase{"餐饮", "笑醇", "峨醇",
                 "a restaurant likes joy beside its taste, not a mountain"}));

}  // namespace
}  // namespace velandor
