#include "naming/candidate_writer.h"

#include <gtest/gtest.h>

#include "charkb/kangxi_strokes.h"
#include "charkb/simplified_strokes.h"
#include "naming/row_judge.h"
#include "test_text.h"

namespace velandor {
namespace {

using test::G;
using test::U;

TEST(CandidateWriter, WritesEveryColumnOfARow) {
    CandidateWriter writer(G("苏州"), G("软件有限公司"));
    ASSERT_TRUE(writer.Append(G("水天")));
    const auto rows = writer.TakeRows();
    ASSERT_EQ(rows.size(), 1u);
    const CandidateName& row = rows[0];
    EXPECT_EQ(row.number, 1);
    EXPECT_EQ(U(row.full_name), "苏州水天软件有限公司");
    int simplified = 0;
    for (const char* c : {"苏", "州", "水", "天", "软", "件", "有", "限", "公", "司"}) {
        simplified += SimplifiedStrokes(G(c));
    }
    EXPECT_EQ(row.simplified_strokes, simplified);
    EXPECT_EQ(U(row.traditional_name), "蘇州水天軟件有限公司");
    EXPECT_EQ(row.kangxi_strokes, 82);
    EXPECT_EQ(U(row.elements), "水火");
    EXPECT_EQ(row.score, 98);
    EXPECT_EQ(U(row.body), "水天");
}

TEST(CandidateWriter, RefusesABodyAcceptedBeforeAndKeepsNumbersConsecutive) {
    CandidateWriter writer(G("苏州"), G("公司"));
    EXPECT_TRUE(writer.Append(G("水天")));
    EXPECT_FALSE(writer.Append(G("水天")));
    EXPECT_TRUE(writer.Append(G("金木")));
    const auto rows = writer.TakeRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].number, 2);
    const GeneratedTexts texts = writer.TakeTexts();
    EXPECT_EQ(U(texts.names), "苏州水天公司\r\n苏州金木公司\r\n");
    EXPECT_EQ(U(texts.bodies), "水天\r\n金木\r\n");
}

TEST(CandidateWriter, UnknownCharactersCountAsTheLookupsSay) {
    // Each one-byte character is a character of its own; the totals take what the lookups return
    // for it as it comes.
    CandidateWriter writer("", "");
    writer.Append("AB");
    const auto rows = writer.TakeRows();
    EXPECT_EQ(rows[0].simplified_strokes, -2);
    EXPECT_EQ(rows[0].kangxi_strokes, 0);
    EXPECT_EQ(rows[0].score, 0);
    EXPECT_EQ(U(rows[0].elements), "未未");
}

// Each row carries what the registration check and the 推荐度 say of it with the writer's affixes:
// a name that passes, one with a warning (海信, a known brand) and one refused (荷兰, a foreign
// country); without a chart, and with one that changes the numbers.
TEST(CandidateWriter, JudgesEveryRowWithItsAffixes) {
    struct Case {
        const char* body;
        RegistrationVerdict verdict;
    };
    const Case cases[] = {{"水天", RegistrationVerdict::Pass},
                          {"海信", RegistrationVerdict::Notice},
                          {"荷兰", RegistrationVerdict::Refused}};
    RecommendInputs with_chart;
    with_chart.chart = ElementBalance{G("火"), G("水")};
    std::vector<int> passing_scores;  // of 水天, without and with the chart
    for (const RecommendInputs& inputs : {RecommendInputs{}, with_chart}) {
        CandidateWriter writer(G("杭州"), G("科技有限公司"), inputs);
        for (const Case& c : cases) {
            writer.Append(G(c.body));
        }
        const auto rows = writer.TakeRows();
        ASSERT_EQ(rows.size(), std::size(cases));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const CandidateName& row = rows[i];
            SCOPED_TRACE(cases[i].body);
            const RegistrationResult check = CheckRegistration(row.full_name);
            EXPECT_EQ(row.verdict, cases[i].verdict);
            EXPECT_EQ(row.verdict, check.verdict);
            RecommendInputs weighed = inputs;
            weighed.registration = OutcomeOf(check);
            const Recommendation expected = Recommend(row.body, row.kangxi_strokes, weighed);
            EXPECT_EQ(row.recommendation, expected.score);
            EXPECT_EQ(ReasonLines(RecommendationOf(row)), ReasonLines(expected));
            EXPECT_EQ(RegistrationOf(row).findings.size(), check.findings.size());
        }
        EXPECT_EQ(rows[2].recommendation, 0);
        passing_scores.push_back(rows[0].recommendation);
    }
    EXPECT_NE(passing_scores[0], passing_scores[1]) << "the chart weighs in";
}

}  // namespace
}  // namespace velandor
