#include "shell/boss_details.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "platform/test_environment.h"
#include "recommend/recommendation.h"
#include "test_text.h"

namespace velandor {
namespace {

using test::G;

constexpr CivilDate kToday{2025, 6, 15};

class BossDetailsTest : public ::testing::Test {
  protected:
    // A settings file of its own holding `stored` (UTF-8 keys and values).
    SettingsStore StoreWith(std::initializer_list<std::pair<const char*, const char*>> stored) {
        const SettingsStore settings(dir_ / (std::to_string(++files_) + ".p"));
        for (const auto& [key, value] : stored) {
            EXPECT_TRUE(settings.Write(G(key), G(value)));
        }
        return settings;
    }

    test::TempDirectory dir_;
    int files_ = 0;
};

TEST_F(BossDetailsTest, AFirstRunShowsTodayAsNoChoice) {
    const BossDetails boss = ReadBossDetails(StoreWith({}), kToday);
    EXPECT_EQ(boss.year_index, 2025 - 1949);
    EXPECT_EQ(boss.month_index, 5);
    EXPECT_EQ(boss.day_index, 14);
    EXPECT_EQ(boss.hour_index, 0);
    EXPECT_FALSE(boss.birth_date_chosen);
}

struct ChosenCase {
    const char* why;
    std::initializer_list<std::pair<const char*, const char*>> stored;
    bool chosen;
};

TEST_F(BossDetailsTest, WhetherAStoredDateWasChosen) {
    const ChosenCase cases[] = {
        {"the flag says so", {{"生日已选", "1"}, {"选项18", "70"}}, true},
        {"the flag says not, however old the date",
         {{"生日已选", "0"}, {"选项18", "26"}, {"选项21", "2"}, {"选项22", "0"}},
         false},
        {"an earlier version's file with a date no default can be",
         {{"选项18", "26"}, {"选项21", "2"}, {"选项22", "0"}},
         true},
        {"an earlier version's default, the day of its run",
         {{"选项18", "70"}, {"选项21", "2"}, {"选项22", "0"}},
         false},
        {"exactly 18 years before today",
         {{"选项18", "58"}, {"选项21", "5"}, {"选项22", "14"}},
         true},
        {"a day later", {{"选项18", "58"}, {"选项21", "5"}, {"选项22", "15"}}, false},
        {"a year without month and day", {{"选项18", "26"}}, false},
    };
    for (const ChosenCase& c : cases) {
        EXPECT_EQ(ReadBossDetails(StoreWith(c.stored), kToday).birth_date_chosen, c.chosen)
            << c.why;
    }
}

TEST_F(BossDetailsTest, WrittenDetailsReadBackAsTheyWere) {
    BossDetails boss;
    boss.surname = G("欧阳");
    boss.given_name = G("一");
    boss.sex = 1;
    boss.year_index = 70;  // recent, but chosen: the flag keeps it so
    boss.month_index = 8;
    boss.day_index = 9;
    boss.hour_index = 24;
    boss.birth_date_chosen = true;
    const SettingsStore settings = StoreWith({});
    ASSERT_TRUE(settings.Write(BossDetailsValues(boss)));
    const BossDetails read = ReadBossDetails(settings, kToday);
    EXPECT_EQ(read.surname, boss.surname);
    EXPECT_EQ(read.given_name, boss.given_name);
    EXPECT_EQ(read.sex, 1);
    EXPECT_EQ(std::make_tuple(read.year_index, read.month_index, read.day_index, read.hour_index),
              std::make_tuple(70, 8, 9, 24));
    EXPECT_TRUE(read.birth_date_chosen);
}

// Whether any of a few bodies of every element gets a reason from the boss's chart.
bool ChartCounts(const BossDetails& boss) {
    RecommendInputs inputs;
    inputs.chart = BossChart(boss);
    for (const char* body : {"林森", "炎灿", "金鑫", "淼水", "坤培"}) {
        for (const RecommendReason& reason : Recommend(G(body), 81, inputs).reasons) {
            if (reason.factor == RecommendFactor::Chart) {
                return true;
            }
        }
    }
    return false;
}

TEST(BossChart, CountsOnlyForAChosenDateAndAFullName) {
    BossDetails boss;
    boss.surname = G(" 王");
    boss.given_name = G("一");
    boss.year_index = 2008 - 1949;
    boss.month_index = 8;
    boss.day_index = 9;
    boss.hour_index = 15;
    EXPECT_FALSE(BossChart(boss)) << "the default date is nobody's birthday";
    EXPECT_FALSE(ChartCounts(boss));

    boss.birth_date_chosen = true;
    ASSERT_TRUE(BossChart(boss));
    EXPECT_TRUE(ChartCounts(boss));
    boss.hour_index = 24;  // 未知
    EXPECT_TRUE(BossChart(boss));

    BossDetails no_given_name = boss;
    no_given_name.given_name = G("　");
    EXPECT_FALSE(BossChart(no_given_name));
    BossDetails no_day = boss;
    no_day.day_index = -1;
    EXPECT_FALSE(BossChart(no_day));
    BossDetails february_30 = boss;
    february_30.month_index = 1;
    february_30.day_index = 29;
    EXPECT_FALSE(BossChart(february_30));
}

}  // namespace
}  // namespace velandor
