#include "filter/result_filter.h"

#include <gtest/gtest.h>

#include "naming/recording_front_end.h"

namespace velandor {
namespace {

using test::G;
using test::U;

ElementSet Elements(std::initializer_list<Element> elements) {
    ElementSet set;
    for (const Element e : elements) {
        set.Add(e);
    }
    return set;
}

// Bodies used below: 金木 (金, 木), 金 alone, 水天 (水, 火), 海江 (水, 水), 林森 (木, 木), 天诺
// (火, 火).
struct FilterCase {
    const char* name;
    FilterConditions conditions;
    std::vector<std::string> kept;
};

FilterConditions Page(FilterPage page) {
    FilterConditions c;
    c.page = page;
    return c;
}

std::vector<FilterCase> Cases() {
    std::vector<FilterCase> cases;
    {
        FilterConditions c = Page(FilterPage::Elements);
        c.position_elements[0] = Elements({Element::Water});
        cases.push_back({"first character 水", c, {"水天", "海江"}});
    }
    cases.push_back({"a checked box with nothing ticked removes nothing",
                     Page(FilterPage::Elements),
                     {"金木", "金", "水天", "海江", "林森", "天诺"}});
    {
        FilterConditions c = Page(FilterPage::Elements);
        c.require_elements = true;
        c.required_elements = Elements({Element::Metal, Element::Wood});
        cases.push_back({"must have 金 and 木", c, {"金木"}});
    }
    {
        FilterConditions c = Page(FilterPage::Elements);
        c.forbid_elements = true;
        c.forbidden_elements = Elements({Element::Water});
        cases.push_back({"may not have 水", c, {"金木", "金", "林森", "天诺"}});
    }
    {
        FilterConditions c = Page(FilterPage::Elements);
        c.required_elements = Elements({Element::Metal});  // unticked condition box: ignored
        c.position_strokes[0] = {true, 8, 8};              // another page: ignored
        cases.push_back(
            {"only the page showing applies", c, {"金木", "金", "水天", "海江", "林森", "天诺"}});
    }
    {
        FilterConditions c = Page(FilterPage::Strokes);
        c.position_strokes[0] = {true, 8, 8};
        cases.push_back({"first character 8 simplified strokes", c, {"金木", "金", "林森"}});
    }
    {
        FilterConditions c = Page(FilterPage::Strokes);
        c.kangxi_strokes = true;
        c.total_strokes = {true, 20, 30};
        cases.push_back({"Kangxi total 20 to 30", c, {"林森", "天诺"}});
    }
    {
        FilterConditions c = Page(FilterPage::Strokes);
        c.position_strokes[1] = {true, 9, 3};
        cases.push_back({"from above to rejects every tested body", c, {"金"}});
    }
    {
        FilterConditions c = Page(FilterPage::Pinyin);
        c.position_pinyin[1] = {true, "TIAN"};
        cases.push_back({"second character reads tian, typed in capitals", c, {"金", "水天"}});
    }
    {
        FilterConditions c = Page(FilterPage::Pinyin);
        c.position_pinyin[0] = {true, ""};
        cases.push_back({"an empty reading removes every body with a reading there", c, {}});
    }
    {
        FilterConditions c = Page(FilterPage::Pinyin);
        c.any_pinyin = {true, "Hai"};
        cases.push_back({"some character reads hai", c, {"海江"}});
    }
    {
        FilterConditions c = Page(FilterPage::Pinyin);
        c.any_pinyin = {true, "ia"};
        cases.push_back({"a part of a reading is no reading", c, {}});
    }
    {
        FilterConditions c = Page(FilterPage::Text);
        c.contained_text = G("天");
        cases.push_back({"contains 天", c, {"水天", "天诺"}});
    }
    cases.push_back({"an empty text keeps every body",
                     Page(FilterPage::Text),
                     {"金木", "金", "水天", "海江", "林森", "天诺"}});
    return cases;
}

TEST(ResultFilter, KeepsTheBodiesThatPass) {
    const std::string bodies = G("金木\r\n金\r\n水天\r\n海江\r\n林森\r\n天诺\r\n");
    for (const FilterCase& c : Cases()) {
        std::string expected;
        for (const std::string& body : c.kept) {
            expected += body + "\r\n";
        }
        EXPECT_EQ(U(FilterBodies(bodies, c.conditions)), expected) << c.name;
    }
}

// 长 reads chang in names; a search for its other reading zhang still finds it.
TEST(ResultFilter, PinyinMatchesEveryReadingOfACharacter) {
    const std::string bodies = G("长城\r\n常青\r\n");
    FilterConditions c = Page(FilterPage::Pinyin);
    c.any_pinyin = {true, "zhang"};
    EXPECT_EQ(U(FilterBodies(bodies, c)), "长城\r\n");
    c.any_pinyin = {true, "chang"};
    EXPECT_EQ(U(FilterBodies(bodies, c)), "长城\r\n常青\r\n");
    c.any_pinyin = {};
    c.position_pinyin[0] = {true, "zhang"};
    EXPECT_EQ(U(FilterBodies(bodies, c)), "长城\r\n");
}

TEST(ResultFilter, UnknownCharactersFailElementAndStrokeConditions) {
    FilterConditions elements = Page(FilterPage::Elements);
    elements.position_elements[0] =
        Elements({Element::Metal, Element::Wood, Element::Water, Element::Fire, Element::Earth});
    EXPECT_FALSE(PassesFilter(G("Ａ天"), elements)) << "未 is none of the ticked elements";
    FilterConditions strokes = Page(FilterPage::Strokes);
    strokes.position_strokes[0] = {true, -5, 30};
    EXPECT_TRUE(PassesFilter(G("喆天"), strokes)) << "-1 lies inside -5..30";
    strokes.position_strokes[0] = {true, 1, 30};
    EXPECT_FALSE(PassesFilter(G("喆天"), strokes)) << "a GBK extension character has -1 strokes";
}

TEST(ResultFilter, ReportsProgressWhenItChanges) {
    std::vector<int> positions;
    FilterBodies(G("金木\r\n水天\r\n林森\r\n天诺\r\n"), FilterConditions{},
                 [&](int position) { positions.push_back(position); });
    EXPECT_EQ(positions, (std::vector<int>{25, 50, 75, 100}));
    positions.clear();
    EXPECT_EQ(FilterBodies("", FilterConditions{}, [&](int p) { positions.push_back(p); }), "");
    EXPECT_TRUE(positions.empty());
}

TEST(FilterRebuild, RenumbersWithTheCurrentPrefixAndSuffix) {
    test::RecordingFrontEnd front_end;
    RunFilterRebuild(G("水天\r\n林森\r\n"), G("上海"), G("科技有限公司"), {}, front_end, {});
    ASSERT_TRUE(front_end.ended);
    ASSERT_EQ(front_end.rows.size(), 2u);
    EXPECT_EQ(front_end.rows[0].number, 1);
    EXPECT_EQ(U(front_end.rows[1].full_name), "上海林森科技有限公司");
    EXPECT_EQ(U(front_end.texts.bodies), "水天\r\n林森\r\n");
    EXPECT_TRUE(front_end.questions.empty()) << "no cleaning and no questions";
}

// The rows are judged with the prefix of now: 纽约 is no division of China, so every name is
// refused, whatever the run that made the bodies was judged with.
TEST(FilterRebuild, JudgesTheRowsWithTheCurrentPrefix) {
    test::RecordingFrontEnd front_end;
    RunFilterRebuild(G("水天\r\n林森\r\n"), G("纽约"), G("科技有限公司"), {}, front_end, {});
    ASSERT_EQ(front_end.rows.size(), 2u);
    for (const CandidateName& row : front_end.rows) {
        EXPECT_EQ(row.verdict, RegistrationVerdict::Refused) << U(row.full_name);
        EXPECT_EQ(row.recommendation, 0) << U(row.full_name);
    }
}

}  // namespace
}  // namespace velandor
