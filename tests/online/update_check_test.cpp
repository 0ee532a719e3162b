// The update check: the update file read in memory, version numbers, the forced list, the question
// and the decision, and fetches from a small web server the test starts on 127.0.0.1.
#include "online/update_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charkb/kangxi_strokes.h"
#include "support/http_test_server.h"
#include "test_text.h"

namespace velandor {
namespace {

using test::G;
using test::HttpTestServer;
using test::RefusingRoot;
using test::U;

// The update file as the web server serves it.
std::string UpdateFile() {
    return G(
        "[Velandor]\r\n最新版本号=22.1\r\n最新版下载地址=http://127.0.0.1/ver/velandor\r\n"
        "强制升级的版本号=/21.0/22.0/\r\nkang=海-12/龙-3/\r\n签名=c2lnbmF0dXJl\r\n");
}

TEST(UpdateCheckTest, TheUpdateFileIsReadFromItsSection) {
    const UpdateInfo info = ParseUpdateInfo(UpdateFile());
    EXPECT_EQ(info.latest_version, "22.1");
    EXPECT_EQ(info.download_address, "http://127.0.0.1/ver/velandor");
    EXPECT_EQ(info.forced_versions, "/21.0/22.0/");
    EXPECT_EQ(U(info.kangxi_corrections), "海-12/龙-3/");
    EXPECT_EQ(info.signature, "c2lnbmF0dXJl");
}

TEST(UpdateCheckTest, ProfileRulesApplyAndOtherSectionsAreIgnored) {
    struct Case {
        const char* why;
        const char* utf8_file;
        const char* latest;
        const char* signature;
    };
    const Case cases[] = {
        {"LF line ends, blanks and quotes", "[ velandor ]\n 最新版本号 = \"22.1\" \n签名= abc= \n",
         "22.1", "abc="},
        {"another section first", "[Other]\n最新版本号=99\n签名=x\n[Velandor]\n最新版本号=22.1\n",
         "22.1", ""},
        {"the first section of the name counts",
         "[Velandor]\n最新版本号=22.1\n[Velandor]\n最新版本号=30\n签名=late\n", "22.1", ""},
        {"the first key of the name counts", "[Velandor]\n最新版本号=22.1\n最新版本号=30\n", "22.1",
         ""},
        {"a key only in a comment", "[Velandor]\n;最新版本号=22.1\n", "", ""},
        {"no section", "最新版本号=22.1\n", "", ""},
        {"an HTML error page", "<html><body>404 Not Found</body></html>", "", ""},
        {"empty", "", "", ""},
    };
    for (const Case& c : cases) {
        const UpdateInfo info = ParseUpdateInfo(G(c.utf8_file));
        EXPECT_EQ(info.latest_version, c.latest) << c.why;
        EXPECT_EQ(info.signature, c.signature) << c.why;
    }
}

TEST(UpdateCheckTest, VersionNumbersAreTheNumberAtTheFront) {
    const std::pair<const char*, double> cases[] = {
        {"22.1", 22.1},   {"22", 22},  {" 22.0", 22}, {"22.1 beta", 22.1},
        {"22.1.3", 22.1}, {".5", 0.5}, {"V22.1", 0},  {"", 0},
        {"abc", 0},       {"inf", 0},  {"nan", 0},    {"1e999", 0},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_DOUBLE_EQ(VersionNumber(text), number) << '"' << text << '"';
    }
}

TEST(UpdateCheckTest, TheForcedListMatchesWholeVersionsBetweenSlashes) {
    struct Case {
        const char* forced;
        const char* running;
        bool expected;
    };
    const Case cases[] = {
        {"/21.0/22.0/", "22.0", true}, {"/22.0/", "22.0", true},   {"/2.0/", "22.0", false},
        {"/22.0/", "2.0", false},      {"/22.00/", "22.0", false}, {"22.0", "22.0", false},
        {"/22.0", "22.0", false},      {"", "22.0", false},        {"//", "", false},
    };
    for (const Case& c : cases) {
        UpdateInfo info;
        info.forced_versions = c.forced;
        EXPECT_EQ(IsForced(info, c.running), c.expected) << c.forced << " " << c.running;
    }
}

TEST(UpdateCheckTest, TheDecisionAfterACheck) {
    struct Case {
        const char* why;
        const char* latest;
        const char* forced;
        const char* running;
        bool from_menu;
        UpdateDecision expected;
    };
    using D = UpdateDecision;
    const Case cases[] = {
        {"the same version at start-up", "22.0", "", "22.0", false, D::Silent},
        {"the same version from the menu", "22.0", "", "22.0", true, D::UpToDate},
        {"newer at start-up", "22.1", "", "22.0", false, D::Ask},
        {"newer from the menu", "22.1", "", "22.0", true, D::Ask},
        {"newer and forced", "22.1", "/21.0/22.0/", "22.0", false, D::Launch},
        {"newer and forced, from the menu", "22.1", "/22.0/", "22.0", true, D::Launch},
        {"/2.0/ does not force 22.0", "22.1", "/2.0/", "22.0", false, D::Ask},
        {"forced but nothing newer", "22.0", "/22.0/", "22.0", false, D::Silent},
        {"forced but nothing newer, from the menu", "22.0", "/22.0/", "22.0", true, D::UpToDate},
        {"the running version is the newer one", "22.1", "", "23.0", true, D::UpToDate},
        {"a difference below the tolerance", "22.00000001", "", "22.0", true, D::UpToDate},
        {"a difference above the tolerance", "22.000001", "", "22.0", false, D::Ask},
        {"a latest version that is no number", "neu", "", "22.0", false, D::Silent},
        {"no latest version, from the menu", "", "", "22.0", true, D::UpToDate},
    };
    for (const Case& c : cases) {
        UpdateCheck check;
        check.info.latest_version = c.latest;
        check.info.forced_versions = c.forced;
        EXPECT_EQ(DecideUpdate(check, c.running, c.from_menu, IsForced(check.info, c.running)),
                  c.expected)
            << c.why;
    }
}

// A check that failed is never taken for an up-to-date version: the menu says why.
TEST(UpdateCheckTest, AFailedCheckIsReportedFromTheMenuOnly) {
    const UpdateCheck failed{{}, G("服务器没有及时回答")};
    EXPECT_EQ(DecideUpdate(failed, "22.0", true, false), UpdateDecision::CheckFailed);
    EXPECT_EQ(DecideUpdate(failed, "22.0", false, false), UpdateDecision::Silent);
    EXPECT_EQ(U(UpdateFailureText(failed)), "未能检查是否有新版本：服务器没有及时回答");
}

TEST(UpdateCheckTest, TheQuestionNamesBothVersions) {
    UpdateInfo info;
    info.latest_version = "22.1";
    EXPECT_EQ(UpdateQuestion(info, "22.0"),
              G("网上最新的版本号为:V22.1\r\n您正使用的版本号为:V22.0\r\n\r\n是否更新?"));
}

class UpdateFetchTest : public testing::Test {
  protected:
    void TearDown() override { SetKangxiCorrections(""); }
};

TEST_F(UpdateFetchTest, TheFileIsFetchedAndItsKangBecomesTheCorrections) {
    ASSERT_EQ(KangxiStrokes(G("海")), 11);
    HttpTestServer server({.status = 200, .body = UpdateFile()});
    const UpdateCheck check = FetchUpdateInfo(server.ServerRoot());
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/ver/cname.txt"});
    EXPECT_EQ(check, (UpdateCheck{ParseUpdateInfo(UpdateFile()), ""}));
    EXPECT_EQ(KangxiStrokes(G("海")), 12);
    EXPECT_EQ(KangxiStrokes(G("龙")), 3);
}

TEST_F(UpdateFetchTest, AnUpdateFileWithoutKangRemovesTheCorrections) {
    SetKangxiCorrections(G("海-12/"));
    HttpTestServer server({.status = 200, .body = G("[Velandor]\r\n最新版本号=22.1\r\n")});
    EXPECT_EQ(FetchUpdateInfo(server.ServerRoot()).info.latest_version, "22.1");
    EXPECT_EQ(KangxiStrokes(G("海")), 11);
}

TEST_F(UpdateFetchTest, AFailedFetchSaysWhyAndKeepsTheCorrections) {
    SetKangxiCorrections(G("海-12/"));
    HttpTestServer missing({.status = 404, .body = "<html><body>404 Not Found</body></html>"});
    HttpTestServer no_update_file({.status = 200, .body = "<html><body>Welcome</body></html>"});
    HttpTestServer malformed({.status = 200, .body = G("[Other]\r\n最新版本号=22.1\r\n")});
    struct Case {
        const char* why;
        std::string root;
        const char* failure;
    };
    const Case cases[] = {
        {"nothing listening", RefusingRoot(), "无法连接服务器（连接被拒绝或找不到服务器）"},
        {"an error page", missing.ServerRoot(), "服务器回答错误（HTTP 404）"},
        {"a page that is no update file", no_update_file.ServerRoot(), "服务器的回答不是更新文件"},
        {"an update file without the product's section", malformed.ServerRoot(),
         "服务器的回答不是更新文件"},
    };
    for (const Case& c : cases) {
        const UpdateCheck check = FetchUpdateInfo(c.root);
        EXPECT_EQ(check.info, UpdateInfo{}) << c.why;
        EXPECT_EQ(U(check.failure), c.failure) << c.why;
        EXPECT_EQ(DecideUpdate(check, "22.0", true, false), UpdateDecision::CheckFailed) << c.why;
        EXPECT_EQ(KangxiStrokes(G("海")), 12) << c.why;
    }
    EXPECT_EQ(missing.Targets(), std::vector<std::string>{"/ver/cname.txt"});
}

}  // namespace
}  // namespace velandor
