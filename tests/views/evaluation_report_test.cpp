#include "views/evaluation_report.h"

#include <gtest/gtest.h>

#include "online/server_address.h"
#include "test_text.h"
#include "views/dictionary_index.h"

namespace velandor {
namespace {

using test::G;
using test::U;

std::size_t Count(const std::string& text, const std::string& needle) {
    std::size_t n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}

TEST(EvaluationReport, CompanyNameHasABodyAndAWholeNameSection) {
    const Evaluation e = EvaluateName(NameKind::Company, G("苏州"), G("水天"), G("软件有限公司"));
    EXPECT_EQ(e.body_strokes, 8);
    EXPECT_EQ(e.total_strokes, 82);
    EXPECT_EQ(e.body_number, 8);
    EXPECT_EQ(e.total_number, 2);
    const std::string page = U(e.page);
    EXPECT_TRUE(
        page.starts_with("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" "
                         "content=\"text/html; charset=gb2312\">\r\n<title>公司评分</title>"));
    const auto body_section = page.find("主体名称：");
    const auto whole_section = page.find("整体名称：");
    ASSERT_NE(body_section, std::string::npos);
    ASSERT_NE(whole_section, std::string::npos);
    EXPECT_LT(body_section, whole_section);
    EXPECT_NE(page.find("水天</font></b> （8）"), std::string::npos);
    EXPECT_NE(page.find("苏州水天软件有限公司</font></b> （82）"), std::string::npos);
    EXPECT_NE(page.find("意志坚定，勤勉奋发，克服困难，终获成功。　　（吉）"), std::string::npos)
        << "the explanation of 8";
    EXPECT_NE(page.find("动摇不安，一荣一枯，一盛一衰，劳而无功。　　（凶）"), std::string::npos);
    EXPECT_NE(page.find("<font size=\"6\">100</font>"), std::string::npos);
    EXPECT_NE(page.find("<font size=\"6\">98</font>"), std::string::npos);
    EXPECT_LT(page.find("<font size=\"6\">100</font>"), page.find("<font size=\"6\">98</font>"));
    EXPECT_NE(page.find("说明：公司名称测算法所用字的笔画以《康熙字典》为准"), std::string::npos);
    EXPECT_EQ(Count(page, "显示公司名称") + Count(page, "显示笔画数") + Count(page, "替换"), 0u);
}

TEST(EvaluationReport, CompanyNameEndsWithTheRegistrationCheck) {
    const std::string passing =
        U(EvaluateName(NameKind::Company, G("苏州"), G("水天"), G("软件有限公司")).page);
    EXPECT_NE(passing.find("登记规则检查：通过"), std::string::npos);
    EXPECT_NE(passing.find("离线检查没有发现"), std::string::npos);
    EXPECT_LT(passing.find("整体名称："), passing.find("登记规则检查"));

    const std::string refused =
        U(EvaluateName(NameKind::Company, G("杭州"), G("荷兰"), G("科技有限公司")).page);
    EXPECT_NE(refused.find("登记规则检查：不通过"), std::string::npos);
    EXPECT_NE(refused.find("【不通过】§11 "), std::string::npos);
    EXPECT_EQ(refused.find("离线检查没有发现"), std::string::npos);

    const std::string general = U(EvaluateName(NameKind::General, "", G("荷兰"), "").page);
    EXPECT_EQ(general.find("登记规则检查"), std::string::npos);
}

TEST(EvaluationReport, GeneralNameHasOneSection) {
    const Evaluation e = EvaluateName(NameKind::General, G("苏州"), G("水天"), G("软件有限公司"));
    const std::string page = U(e.page);
    EXPECT_EQ(Count(page, "评分："), 1u);
    EXPECT_EQ(page.find("整体名称："), std::string::npos);
    EXPECT_EQ(e.total_strokes, 8);
    std::vector<std::string> tabs;
    for (const std::string& title :
         DictionaryTabTitles(NameKind::General, G("苏州"), G("水天"), "")) {
        tabs.push_back(U(title));
    }
    EXPECT_EQ(tabs, (std::vector<std::string>{"水", "天"}));
    EXPECT_EQ(
        DictionaryTabTitles(NameKind::Company, G("苏州"), G("水天"), G("软件有限公司")).size(),
        10u);
}

TEST(EvaluationReport, StripSetIsRemovedAndAnEmptyBodyGivesNoPage) {
    const Evaluation e = EvaluateName(NameKind::Company, G("苏 州1"), G("abc-123"), G("公司"));
    EXPECT_EQ(U(e.region_prefix), "苏州");
    EXPECT_EQ(e.body, "");
    EXPECT_EQ(e.page, "");
    EXPECT_TRUE(DictionaryTabTitles(NameKind::General, "", G("A-1 b"), "").empty());
}

TEST(EvaluationReport, FoldsWithFourStepsAndShowsUnfoldedCounts) {
    // 龘-like long names are rare; a body of 21 龙 (16 each) totals 336 and folds to 16.
    std::string body;
    for (int i = 0; i < 21; ++i) {
        body += G("龙");
    }
    const Evaluation e = EvaluateName(NameKind::General, "", body, "");
    EXPECT_EQ(e.body_strokes, 336);
    EXPECT_EQ(e.body_number, 16);
    EXPECT_NE(U(e.page).find("（336）"), std::string::npos);
}

TEST(EvaluationReport, UserTextCannotBreakThePage) {
    const Evaluation e = EvaluateName(NameKind::Company, G("苏州"), G("水&天\"'"), G("公司"));
    const std::string page = U(e.page);
    EXPECT_NE(page.find("水&amp;天&quot;&#39;"), std::string::npos);
    EXPECT_EQ(page.find("水&天"), std::string::npos);
}

TEST(EvaluationReport, ANameHoldingAPlaceholderStaysAsTyped) {
    const Evaluation e = EvaluateName(NameKind::General, "", G("显示笔画数"), "");
    EXPECT_NE(U(e.page).find("显示笔画数</font>"), std::string::npos);
}

TEST(DictionaryIndex, PagesAndAddresses) {
    EXPECT_EQ(DictionaryPageOf(G("金")), "37329");
    EXPECT_EQ(DictionaryPageOf(G("喆")), std::to_string(0x5586));
    EXPECT_EQ(DictionaryPageOf(G("，")), "") << "no line for a punctuation mark";
    EXPECT_EQ(DictionaryPageOf(""), "");
    EXPECT_EQ(DictionaryPageOf(G("金木")), "") << "one character only";
    const std::string base = ServerBase("http://127.0.0.1:8936/");
    EXPECT_EQ(base, "http://127.0.0.1:8936/P20111229");
    EXPECT_EQ(DictionaryPageAddress(base, "25725"),
              "http://127.0.0.1:8936/P20111229/html3/25725.html");
    EXPECT_EQ(DictionaryStartAddress(base), "http://127.0.0.1:8936/P20111229/html2/");
}

}  // namespace
}  // namespace velandor
