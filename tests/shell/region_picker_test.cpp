#include "shell/region_picker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/builtin_data.h"
#include "test_text.h"
#include "text/gbk_search.h"

namespace velandor {
namespace {

using test::G;
using test::U;

std::vector<std::string> GbkList(std::initializer_list<std::string_view> utf8) {
    std::vector<std::string> list;
    for (const std::string_view name : utf8) {
        list.push_back(G(name));
    }
    return list;
}

std::vector<std::string> Utf8List(const std::vector<std::string>& gbk) {
    std::vector<std::string> list;
    for (const std::string& name : gbk) {
        list.push_back(U(name));
    }
    return list;
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

TEST(RegionPicker, TheProvincesComeInTheProgramsOrder) {
    EXPECT_EQ(
        Utf8List(ProvinceNames()),
        (std::vector<std::string>{
            "北京市",           "天津市",       "上海市",         "重庆市",        "江苏省",
            "浙江省",           "广东省",       "河北省",         "山西省",        "辽宁省",
            "吉林省",           "黑龙江省",     "安徽省",         "福建省",        "江西省",
            "山东省",           "河南省",       "湖北省",         "湖南省",        "甘肃省",
            "四川省",           "贵州省",       "海南省",         "云南省",        "青海省",
            "陕西省",           "台湾省",       "广西壮族自治区", "西藏自治区",    "宁夏回族自治区",
            "新疆维吾尔自治区", "内蒙古自治区", "澳门特别行政区", "香港特别行政区"}));
}

// Whole lists where the order is known, first and last where only the size and the ends matter.
// 山西省, 江西省 and 陕西省 share a character and must each find their own block.
TEST(RegionPicker, EachProvinceGetsItsOwnCities) {
    struct Case {
        const char* province;
        std::size_t count;
        const char* first;
        const char* last;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"北京市", 1, "北京市", "北京市"},
             {"重庆市", 1, "重庆市", "重庆市"},
             {"江苏省", 13, "南京市", "宿迁市"},
             {"山西省", 11, "太原市", "吕梁市"},
             {"江西省", 11, "南昌市", "上饶市"},
             {"陕西省", 10, "西安市", "商洛市"},
             {"吉林省", 9, "长春市", "延边朝鲜族自治州"},
             {"湖北省", 13, "武汉市", "恩施土家族苗族自治州"},
             {"河南省", 17, "郑州市", "驻马店市"},
             {"海南省", 4, "海口市", "儋州市"},
             {"青海省", 8, "西宁市", "海西蒙古族藏族自治州"},
             {"台湾省", 23, "台北市", "澎湖县"},
             {"广西壮族自治区", 14, "南宁市", "崇左市"},
             {"新疆维吾尔自治区", 14, "乌鲁木齐市", "阿勒泰地区"},
             {"内蒙古自治区", 12, "呼和浩特市", "阿拉善盟"},
             {"澳门特别行政区", 1, "澳门特别行政区", "澳门特别行政区"},
             {"香港特别行政区", 1, "香港特别行政区", "香港特别行政区"},
         }) {
        SCOPED_TRACE(c.province);
        const std::vector<std::string> cities = CityNames(G(c.province));
        ASSERT_EQ(cities.size(), c.count);
        EXPECT_EQ(U(cities.front()), c.first);
        EXPECT_EQ(U(cities.back()), c.last);
    }
    EXPECT_EQ(CityNames(G("江苏省")),
              GbkList({"南京市", "无锡市", "徐州市", "常州市", "苏州市", "南通市", "连云港市",
                       "淮安市", "盐城市", "扬州市", "镇江市", "泰州市", "宿迁市"}));
    EXPECT_EQ(CityNames(G("河北省")),
              GbkList({"石家庄市", "唐山市", "秦皇岛市", "邯郸市", "邢台市", "保定市", "张家口市",
                       "承德市", "沧州市", "廊坊市", "衡水市"}));
    EXPECT_EQ(CityNames(G("海南省")), GbkList({"海口市", "三亚市", "三沙市", "儋州市"}));
}

TEST(RegionPicker, APickedPlaceGivesItsRegionPrefix) {
    const auto jiangsu = CityNames(G("江苏省"));
    const auto suzhou = std::find(jiangsu.begin(), jiangsu.end(), G("苏州市"));
    ASSERT_NE(suzhou, jiangsu.end());
    EXPECT_EQ(suzhou - jiangsu.begin(), 4) << "the fifth row of 江苏省";
    EXPECT_EQ(U(RegionPrefixOf(*suzhou)), "苏州");

    struct Case {
        const char* place;
        const char* prefix;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"北京市", "北京"},
             {"江苏省", "江苏"},
             {"石家庄市", "石家庄"},
             {"台湾省", "台湾"},
             {"内蒙古自治区", "内蒙古自治区"},
             {"广西壮族自治区", "广西壮族自治区"},
             {"大兴安岭地区", "大兴安岭地区"},
             {"澳门特别行政区", "澳门特别行政区"},
             {"省市省", ""},
             {"", ""},
             // 笆 is B0 CA and 小 D0 A1, 、 A1 A2: the bytes of 市 (CA D0) and 省 (CA A1) straddle
             // two characters there and are no 市 or 省.
             {"笆小市", "笆小"},
             {"笆、省", "笆、"},
         }) {
        EXPECT_EQ(U(RegionPrefixOf(G(c.place))), c.prefix) << c.place;
    }
}

// Over the whole built-in data: the checks that keep a hand-written list honest.
TEST(RegionPicker, EveryProvinceHasCleanCitiesAndItsNameOnlyInItsComment) {
    const std::string city_text = G(data::CityText());
    const std::string blank = " ";
    const std::string ideographic_blank = G("\u3000");
    std::set<std::string> seen;
    std::size_t total = 0;
    for (const std::string& province : ProvinceNames()) {
        SCOPED_TRACE(U(province));
        const std::vector<std::string> cities = CityNames(province);
        ASSERT_FALSE(cities.empty());
        for (const std::string& city : cities) {
            EXPECT_FALSE(city.empty());
            EXPECT_EQ(FindAtCharBoundary(city, blank), std::string::npos) << U(city);
            EXPECT_EQ(FindAtCharBoundary(city, ideographic_blank), std::string::npos) << U(city);
            EXPECT_EQ(city.find('\t'), std::string::npos) << U(city);
            EXPECT_FALSE(RegionPrefixOf(city).empty()) << U(city);
            EXPECT_TRUE(seen.insert(city).second) << "twice: " << U(city);
        }
        total += cities.size();

        // The first occurrence of the name is the block's comment line, and the name occurs
        // nowhere else but in its own block (澳门 and 香港 are their own cities).
        const auto at = FindAtCharBoundary(city_text, province);
        if (at == std::string::npos) {
            EXPECT_EQ(cities, std::vector<std::string>{province});
            continue;
        }
        const auto block_start = city_text.rfind('\n', at) + 1;
        const auto block_end = city_text.find("--", at);
        EXPECT_EQ(city_text.compare(block_start, 2, "--"), 0);
        std::size_t from = 0;
        while ((from = FindAtCharBoundary(city_text, province, from)) != std::string::npos) {
            const auto line_start = city_text.rfind('\n', from) + 1;
            EXPECT_TRUE(from >= block_start && from < block_end)
                << "elsewhere: " << U(city_text.substr(line_start, from - line_start));
            from += province.size();
        }
    }
    // The 333 prefecture-level divisions of the mainland, 台湾省's 23 and the four municipalities,
    // 澳门 and 香港 as themselves.
    EXPECT_EQ(total, 333u + 23 + 4 + 2);
}

TEST(RegionPicker, TheParsersAcceptCrLfAndKeepToTheirRules) {
    const std::string province_text = G(data::ProvinceText());
    const std::string city_text = G(data::CityText());
    EXPECT_EQ(ParseProvinceNames(WithCrLf(province_text)), ProvinceNames());
    for (const std::string& province : ProvinceNames()) {
        EXPECT_EQ(ParseCityNames(WithCrLf(city_text), province), CityNames(province))
            << U(province);
    }

    const std::string text =
        G("\r\n--6山西省\r\ninsert into r_city values(5,'太原市',6);\r\n"
          "INSERT INTO r_city values(6,'大同市',6);\r\n"
          "insert into r_city values(7,阳泉市,6);\r\n"
          "insert into r_city values(8,'晋城市);\r\n"
          "-- insert into r_city values(9,'长治市',6);\r\n"
          "--15江西省\ninsert into r_city values(10,'南昌市',15);\n"
          "insert into r_city values(11,'',15);\n--");
    EXPECT_EQ(ParseCityNames(text, G("山西省")), GbkList({"太原市"}))
        << "upper-case INSERT, a name without both apostrophes and whatever follows -- are no city";
    EXPECT_EQ(ParseCityNames(text, G("江西省")), GbkList({"南昌市", ""}));
    EXPECT_EQ(ParseCityNames(text, G("陕西省")), GbkList({"陕西省"}));
    EXPECT_EQ(ParseCityNames(text, ""), std::vector<std::string>{});
    EXPECT_EQ(ParseCityNames("", G("北京市")), GbkList({"北京市"}));
    EXPECT_EQ(ParseProvinceNames(G("insert into r_province values(1,'北京市');\r\n"
                                   "insert into r_province values(2,'天津市')")),
              GbkList({"北京市", "天津市"}));
    EXPECT_EQ(ParseProvinceNames(""), std::vector<std::string>{});
}

}  // namespace
}  // namespace velandor
