// The character lookups against the values the program is known by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charkb/char_info.h"
#include "charkb/element.h"
#include "charkb/kangxi_strokes.h"
#include "charkb/pinyin.h"
#include "charkb/simplified_strokes.h"
#include "charkb/traditional_form.h"
#include "test_text.h"

namespace velandor {
namespace {

using test::G;
using test::U;

struct StrokeCase {
    const char* text;  // UTF-8, or raw GBK bytes where marked
    int expected;
};

TEST(SimplifiedStrokes, KnownCharacters) {
    for (const StrokeCase& c : std::initializer_list<StrokeCase>{
             {"啊", 10},
             {"阿", 7},
             {"爱", 10},
             {"金", 8},
             {"木", 4},
             {"水", 4},
             {"火", 4},
             {"土", 3},
             {"国", 8},
             {"华", 6},
             {"龙", 5},
             {"鑫", 24},
             {"一", 1},
             {"乙", 1},
             {"丨", 1},
             {"丿", 1},
             {"丶", 1},
             {"爨", 30},
             {"金木", 8},  // the first character
                           // only
             {"A", -1},
             {"", -1},
             {"丂", -1},  // no GB2312 hanzi: 丂 is a GBK extension
         }) {
        EXPECT_EQ(SimplifiedStrokes(G(c.text)), c.expected) << c.text;
    }
    EXPECT_EQ(SimplifiedStrokes("\xD7\xFA"), 0) << "unassigned cell of row D7";
    EXPECT_EQ(SimplifiedStrokes("\xB0"), -1) << "a lone lead byte";
}

TEST(KangxiStrokes, CountsTheTraditionalForm) {
    for (const StrokeCase& c : std::initializer_list<StrokeCase>{
             {"海", 11},
             {"龙", 16},
             {"苏", 22},
             {"软", 11},
             {"尸", 3},
             {"哎", 8},
             {"爨", 30},
             {"健", 11},
             {"柏", 9},
             {"金", 8},
             {"傲", 13},
             {"煜", 13},
             {"天", 4},
             {"鑫", 24},
             {"江", 7},
             {"技", 8},
             {"王", 4},
             {"一", 1},
             {"四", 4},
             {"九", 9},
             {"十", 10},
             {"轩", 10},
             {"泽", 17},
             {"荣", 14},
             {"国", 11},
             {"华", 14},
             {"鹦", 28},
             {"軒", 10},  // a traditional character is found by
                          // the later sources
             {"A", 0},
             {"", 0},
             {"Ａ", 0},
         }) {
        EXPECT_EQ(KangxiStrokes(G(c.text)), c.expected) << c.text;
    }
}

TEST(KangxiStrokes, TotalOfAFullCompanyName) {
    int total = 0;
    for (const char* c : {"苏", "州", "水", "天", "软", "件", "有", "限", "公", "司"}) {
        total += KangxiStrokes(G(c));
    }
    EXPECT_EQ(total, 82);
}

TEST(TraditionalForm, ConvertsWithinGbkAndKeepsTheLength) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"钟", "鍾"},  // the lone character: the surname's form
             {"钟爱", "鍾愛"},
             {"国", "國"},
             {"苏州水天软件有限公司", "蘇州水天軟件有限公司"},
             {"尸", "尸"},
             {"A国1", "A國1"},
             {"", ""},
         }) {
        const std::string input = G(c.text);
        const std::string output = TraditionalForm(input);
        EXPECT_EQ(U(output), c.expected) << c.text;
        EXPECT_EQ(output.size(), input.size()) << c.text;
    }
    EXPECT_EQ(TraditionalForm("\xB9\xFA\xB9"), "\x87\xF8\xB9") << "a trailing lone lead byte stays";
}

TEST(ElementOf, KnownCharacters) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"金", "金"}, {"木", "木"}, {"水", "水"}, {"火", "火"}, {"土", "土"}, {"一", "土"},
             {"乙", "土"}, {"刀", "金"}, {"匕", "金"}, {"卜", "水"}, {"力", "火"}, {"二", "火"},
             {"占", "金"}, {"佩", "水"}, {"注", "水"}, {"欣", "木"}, {"厄", "土"}, {"个", "土"},
             {"爨", "金"}, {"A", "未"},  {"", "未"},   {"Ａ", "未"}, {"，", "未"},
         }) {
        EXPECT_EQ(U(ElementOf(G(c.text))), c.expected) << c.text;
    }
}

TEST(PinyinOf, MainReadingInPlainLetters) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"金", "jin"},
             {"海", "hai"},
             {"女", "nv"},
             {"绿", "lv"},
             {"金木", "jin"},
             {"A", ""},
             {"", ""},
             {"喆", ""},  // only GB2312 hanzi have readings
         }) {
        EXPECT_EQ(PinyinOf(G(c.text)), c.expected) << c.text;
    }
}

TEST(PinyinReadingsOf, NameReadingFirstThenTheOthers) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"长", {"chang", "zhang"}},
             {"地", {"di", "de"}},
             {"重", {"zhong", "chong"}},
             {"乐", {"le", "yue"}},
             {"金", {"jin"}},
             {"A", {}},
             {"喆", {}},
         }) {
        EXPECT_EQ(PinyinReadingsOf(G(c.text)), c.expected) << c.text;
        EXPECT_EQ(PinyinOf(G(c.text)), c.expected.empty() ? "" : c.expected.front()) << c.text;
    }
}

TEST(CharInfoOf, FillsOnlyTheWantedFields) {
    const CharInfo all = CharInfoOf(G("苏"), CharField::All);
    EXPECT_EQ(U(all.character), "苏");
    EXPECT_EQ(all.simplified_strokes, 7);
    EXPECT_EQ(all.kangxi_strokes, 22);
    EXPECT_EQ(all.pinyin, "su");
    EXPECT_EQ(U(all.element), "木");
    EXPECT_EQ(U(all.traditional_form), "蘇");

    const CharInfo some = CharInfoOf(G("苏"), CharField::Pinyin | CharField::KangxiStrokes);
    EXPECT_EQ(some.simplified_strokes, 0);
    EXPECT_EQ(some.kangxi_strokes, 22);
    EXPECT_EQ(some.pinyin, "su");
    EXPECT_EQ(some.element, "");
    EXPECT_EQ(some.traditional_form, "");
}

}  // namespace
}  // namespace velandor
