// Checks on the built-in tables themselves: coverage of every GB2312 hanzi, agreement with public
// references and agreement between the two numerology tables.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "charkb/char_info.h"
#include "charkb/element.h"
#include "charkb/kangxi_strokes.h"
#include "charkb/luck.h"
#include "charkb/pinyin.h"
#include "charkb/traditional_form.h"
#include "test_text.h"

namespace velandor {
namespace {

using test::G;
using test::U;

// Every GB2312 hanzi: rows B0-F7, cells A1-FE, less the five unassigned codes D7FA-D7FE.
std::vector<std::string> Gb2312Hanzi() {
    std::vector<std::string> hanzi;
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            if (!(lead == 0xD7 && trail >= 0xFA)) {
                hanzi.push_back({static_cast<char>(lead), static_cast<char>(trail)});
            }
        }
    }
    return hanzi;
}

TEST(CharTables, EveryGb2312HanziHasEveryAttribute) {
    const auto hanzi = Gb2312Hanzi();
    ASSERT_EQ(hanzi.size(), 6763u);
    int largest = 0;
    std::string largest_character;
    for (const std::string& c : hanzi) {
        const CharInfo info = CharInfoOf(c, CharField::All);
        SCOPED_TRACE(U(c));
        ASSERT_GE(info.simplified_strokes, 1);
        ASSERT_LE(info.simplified_strokes, 30);
        ASSERT_GE(info.kangxi_strokes, 1);
        ASSERT_FALSE(info.pinyin.empty());
        ASSERT_EQ(info.pinyin.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
        ASSERT_NE(U(info.element), "未");
        ASSERT_EQ(info.traditional_form.size(), 2u);
        if (info.simplified_strokes > largest) {
            largest = info.simplified_strokes;
            largest_character = c;
        }
    }
    EXPECT_EQ(U(largest_character), "爨");
}

// Characters whose values public references agree on, with the references each value was checked
// against (0 or "" leaves a field unchecked):
//   KX   the Kangxi dictionary's radical and residual strokes of the traditional form, the radical
//        counted in its full form (氵 水 4, 艹 艸 6, 阝 阜 8 / 邑 7)
//   MOE  Taiwan Ministry of Education stroke-order site (stroke-order.learningweb.moe.edu.tw):
//        radical-residual-total of the traditional form, e.g. 興 臼-9-16, 泰 水-5-10
//   NUM  pipizuhao.com/12379.html and zeelive.com.tw (姓名學筆畫數): 一 to 十 count 1 to 10,
//        百 6, 千 3, 萬 15
//   ZX   zxzidian.com/wuxing (偏旁部首判定法): 木 艹 竹 wood, 火 灬 日 fire, 土 山 田 earth,
//        钅 金 刂 metal, 氵 水 雨 water; examples 林 花 笔, 炎 照 晴, 地 峰 男, 铁 银 剑, 河 冰 雪,
//        光 fire, 钢 metal, 苗 wood by meaning
//   HN   hndz413.com: 光 fire; the seasons 春 wood, 夏 fire, 秋 metal, 冬 water
//   GZ   xibuyingyu.com/97849.html, hao285.com/show-115368.html, jiaodian.eeju.com: the elements
//        of the heavenly stems and earthly branches
//   SN   zh.wikipedia.org 于姓 (the surname 于 is not 於), pcerc.org HJ904_21 (范/範, 干/幹,
//        后/後, 余/餘 are different surnames), meipian.cn 余姓: surnames keep their own form
//   PL   the official place names (咸阳 岳阳 台州 赤峰; 苏州 蘇州, 广州 廣州, 佛山 fo, 蚌埠 beng,
//        西藏 zang)
//   XH   Xinhua Zidian / Xiandai Hanyu Cidian: the reading in names and places
struct ReferenceCharacter {
    const char* character;
    int kangxi;
    const char* element;
    const char* traditional;
    const char* reading;
    const char* references;
};

constexpr ReferenceCharacter kReferenceCharacters[] = {
    {"山", 3, "土", "山", "shan", "KX ZX XH"},
    {"草", 12, "木", "草", "cao", "KX ZX"},
    {"竹", 6, "木", "竹", "zhu", "KX ZX"},
    {"峰", 10, "土", "峰", "feng", "KX MOE ZX PL"},
    {"泰", 10, "", "泰", "tai", "KX MOE"},
    {"兴", 16, "", "興", "xing", "MOE"},
    {"于", 3, "", "于", "yu", "KX SN"},
    {"咸", 9, "", "咸", "xian", "KX PL"},
    {"岳", 8, "土", "岳", "yue", "KX SN PL ZX"},
    {"台", 5, "", "台", "tai", "KX SN PL"},
    {"地", 6, "土", "地", "di", "KX ZX XH"},
    {"长", 8, "", "長", "chang", "KX XH"},
    {"厦", 13, "", "廈", "xia", "KX XH"},
    {"都", 16, "", "都", "du", "KX XH"},
    {"曾", 12, "", "曾", "zeng", "KX XH"},
    {"翟", 14, "", "翟", "zhai", "KX XH"},
    {"晟", 11, "火", "晟", "sheng", "KX ZX XH"},
    {"乐", 15, "", "樂", "le", "KX XH"},
    {"重", 9, "", "重", "zhong", "KX XH"},
    {"兰", 23, "木", "蘭", "lan", "KX ZX"},
    {"苗", 11, "木", "苗", "miao", "KX ZX"},
    {"磊", 15, "土", "磊", "lei", "KX ZX"},
    {"光", 6, "火", "光", "guang", "KX ZX HN"},
    {"钢", 16, "金", "鋼", "gang", "KX ZX"},
    {"林", 8, "木", "林", "lin", "KX ZX"},
    {"花", 10, "木", "花", "hua", "KX ZX"},
    {"笔", 12, "木", "筆", "bi", "KX ZX"},
    {"炎", 8, "火", "炎", "yan", "KX ZX"},
    {"照", 13, "火", "照", "zhao", "KX ZX"},
    {"晴", 12, "火", "晴", "qing", "KX ZX"},
    {"男", 7, "土", "男", "nan", "KX ZX"},
    {"铁", 21, "金", "鐵", "tie", "KX ZX"},
    {"银", 14, "金", "銀", "yin", "KX ZX"},
    {"剑", 15, "金", "劍", "jian", "KX ZX"},
    {"河", 9, "水", "河", "he", "KX ZX"},
    {"冰", 6, "水", "冰", "bing", "KX ZX"},
    {"雪", 11, "水", "雪", "xue", "KX ZX"},
    {"春", 9, "木", "春", "chun", "KX HN"},
    {"夏", 10, "火", "夏", "xia", "KX HN"},
    {"秋", 9, "金", "秋", "qiu", "KX HN"},
    {"冬", 5, "水", "冬", "dong", "KX HN ZX"},
    {"甲", 5, "木", "", "", "KX GZ"},
    {"丙", 5, "火", "", "", "KX GZ"},
    {"丁", 2, "火", "", "", "KX GZ"},
    {"戊", 5, "土", "", "", "KX GZ"},
    {"己", 3, "土", "", "", "KX GZ"},
    {"庚", 8, "金", "", "", "KX GZ"},
    {"辛", 7, "金", "", "", "KX GZ"},
    {"壬", 4, "水", "", "", "KX GZ"},
    {"癸", 9, "水", "", "", "KX GZ"},
    {"子", 3, "水", "", "", "KX GZ"},
    {"寅", 11, "木", "", "", "KX GZ"},
    {"卯", 5, "木", "", "", "KX GZ"},
    {"辰", 7, "土", "", "", "KX GZ"},
    {"巳", 3, "火", "", "", "KX GZ"},
    {"午", 4, "火", "", "", "KX GZ"},
    {"未", 5, "土", "", "", "KX GZ"},
    {"申", 5, "金", "", "", "KX GZ"},
    {"酉", 7, "金", "", "", "KX GZ"},
    {"戌", 6, "土", "", "", "KX GZ"},
    {"亥", 6, "水", "", "", "KX GZ"},
    {"一", 1, "", "", "", "NUM"},
    {"二", 2, "", "", "", "NUM"},
    {"三", 3, "", "", "", "NUM"},
    {"四", 4, "", "", "", "NUM"},
    {"五", 5, "", "", "", "NUM"},
    {"六", 6, "", "", "", "NUM"},
    {"七", 7, "", "", "", "NUM"},
    {"八", 8, "", "", "", "NUM"},
    {"九", 9, "", "", "", "NUM"},
    {"十", 10, "", "", "", "NUM"},
    {"百", 6, "", "", "", "NUM KX"},
    {"千", 3, "", "", "", "NUM KX"},
    {"万", 15, "", "萬", "", "NUM"},
    {"政", 9, "", "", "", "KX MOE"},
    {"致", 10, "", "", "", "KX MOE"},
    {"紫", 12, "", "", "", "KX MOE"},
    {"求", 7, "", "", "", "MOE"},
    {"露", 21, "", "", "", "MOE"},
    {"绣", 19, "", "繡", "", "MOE"},
    {"斌", 12, "", "", "", "KX MOE"},
    {"毓", 14, "", "", "", "KX MOE"},
    {"学", 16, "", "學", "", "KX MOE"},
    {"张", 11, "", "張", "zhang", "KX MOE"},
    {"王", 4, "", "", "wang", "KX"},
    {"李", 7, "木", "", "", "KX ZX"},
    {"刘", 15, "", "劉", "", "KX MOE"},
    {"陈", 16, "", "陳", "", "KX MOE"},
    {"杨", 13, "木", "楊", "", "KX MOE ZX"},
    {"黄", 12, "", "黃", "", "KX MOE"},
    {"赵", 14, "", "趙", "", "KX MOE"},
    {"周", 8, "", "周", "", "KX SN"},
    {"吴", 7, "", "吳", "", "KX MOE"},
    {"孙", 10, "", "孫", "", "KX MOE"},
    {"马", 10, "", "馬", "", "KX MOE"},
    {"胡", 11, "", "胡", "", "KX SN"},
    {"郭", 15, "", "", "", "KX"},
    {"罗", 20, "", "羅", "", "KX MOE"},
    {"郑", 19, "", "鄭", "", "KX MOE"},
    {"谢", 17, "", "謝", "", "KX MOE"},
    {"韩", 17, "", "韓", "", "KX MOE"},
    {"冯", 12, "水", "馮", "", "KX MOE ZX"},
    {"邓", 19, "", "鄧", "", "KX MOE"},
    {"萧", 18, "木", "蕭", "", "KX MOE ZX"},
    {"潘", 16, "水", "", "", "KX ZX"},
    {"蒋", 17, "木", "蔣", "", "KX MOE ZX"},
    {"余", 7, "", "余", "yu", "KX SN"},
    {"叶", 15, "木", "葉", "", "KX MOE ZX"},
    {"苏", 22, "木", "蘇", "", "KX MOE ZX PL"},
    {"沈", 8, "水", "沈", "shen", "KX SN ZX"},
    {"钟", 17, "金", "鍾", "", "KX SN ZX"},
    {"陆", 16, "", "陸", "", "KX MOE"},
    {"范", 11, "", "范", "", "KX SN"},
    {"后", 6, "", "后", "", "KX SN"},
    {"干", 3, "", "干", "", "KX SN"},
    {"仇", 0, "", "仇", "qiu", "SN XH"},
    {"缪", 0, "", "繆", "miao", "XH"},
    {"广", 15, "", "廣", "", "KX PL"},
    {"州", 6, "", "州", "", "KX PL"},
    {"阳", 17, "", "陽", "", "KX PL"},
    {"华", 14, "", "華", "", "KX MOE"},
    {"国", 11, "", "國", "", "KX MOE"},
    {"龙", 16, "", "龍", "", "KX MOE"},
    {"云", 12, "水", "雲", "", "KX MOE ZX"},
    {"鑫", 24, "金", "鑫", "", "KX ZX"},
    {"海", 11, "水", "海", "hai", "KX ZX"},
    {"佛", 0, "", "", "fo", "XH PL"},
    {"蚌", 0, "", "", "beng", "XH PL"},
    {"藏", 0, "", "", "zang", "XH PL"},
    {"拓", 0, "", "", "tuo", "XH"},
};

TEST(CharTables, AgreeWithPublishedReferences) {
    for (const ReferenceCharacter& r : kReferenceCharacters) {
        const std::string c = G(r.character);
        SCOPED_TRACE(std::string(r.character) + " (" + r.references + ")");
        if (r.kangxi != 0) {
            EXPECT_EQ(KangxiStrokes(c), r.kangxi);
        }
        if (*r.element != '\0') {
            EXPECT_EQ(U(ElementOf(c)), r.element);
        }
        if (*r.traditional != '\0') {
            EXPECT_EQ(U(TraditionalForm(c)), r.traditional);
        }
        if (*r.reading != '\0') {
            EXPECT_EQ(PinyinOf(c), r.reading);
        }
    }
}

TEST(CharTables, ExplanationVerdictsAgreeWithTheLuckTable) {
    std::map<std::string, int> verdict_counts;
    for (int n = 1; n <= 81; ++n) {
        const std::string verdict = U(LuckVerdict(n));
        ++verdict_counts[verdict];
        const std::string block = U(NumberExplanation(n));
        SCOPED_TRACE(n);
        EXPECT_TRUE(block.starts_with("\r\n\r\n")) << "a block opens with two line breaks";
        EXPECT_NE(block.find("。　　（" + verdict + "）"), std::string::npos);
        EXPECT_NE(block.find("显示公司名称"), std::string::npos);
        EXPECT_NE(block.find("显示笔画数"), std::string::npos);
    }
    EXPECT_EQ(verdict_counts, (std::map<std::string, int>{{"吉", 34}, {"半吉", 19}, {"凶", 28}}));
    EXPECT_NE(U(NumberExplanation(2)).find("动摇不安，一荣一枯，一盛一衰，劳而无功。　　（凶）"),
              std::string::npos);
}

}  // namespace
}  // namespace velandor
