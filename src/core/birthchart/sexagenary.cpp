#include "birthchart/sexagenary.h"

#include <array>

#include "text/gbk.h"

namespace velandor {
namespace {

// The thirty nayin as almanacs name them, each after the two pillars it belongs to.
constexpr std::array<std::string_view, 30> kNayinTable = {
    "甲子乙丑海中金", "丙寅丁卯炉中火", "戊辰己巳大林木", "庚午辛未路旁土", "壬申癸酉剑锋金",
    "甲戌乙亥山头火", "丙子丁丑涧下水", "戊寅己卯城头土", "庚辰辛巳白蜡金", "壬午癸未杨柳木",
    "甲申乙酉泉中水", "丙戌丁亥屋上土", "戊子己丑霹雳火", "庚寅辛卯松柏木", "壬辰癸巳长流水",
    "甲午乙未沙中金", "丙申丁酉山下火", "戊戌己亥平地木", "庚子辛丑壁上土", "壬寅癸卯金箔金",
    "甲辰乙巳覆灯火", "丙午丁未天河水", "戊申己酉大驿土", "庚戌辛亥钗钏金", "壬子癸丑桑柘木",
    "甲寅乙卯大溪水", "丙辰丁巳沙中土", "戊午己未天上火", "庚申辛酉石榴木", "壬戌癸亥大海水",
};

// Each stem or branch character is followed by its element.
constexpr std::string_view kStemElements = "甲木乙木丙火丁火戊土己土庚金辛金壬水癸水";
constexpr std::string_view kBranchElements = "子水丑土寅木卯木辰土巳火午火未土申金酉金戌土亥水";
constexpr std::string_view kZodiac = "鼠牛虎兔龙蛇马羊猴鸡狗猪";

// The GBK forms, made once. Every character here is two bytes in GBK.
struct Texts {
    std::string stem_elements = Gbk(kStemElements);
    std::string branch_elements = Gbk(kBranchElements);
    std::string zodiac = Gbk(kZodiac);
    std::array<std::string, 30> nayin;

    Texts() {
        for (std::size_t i = 0; i < kNayinTable.size(); ++i) {
            nayin[i] = Gbk(kNayinTable[i]);
        }
    }
};

const Texts& GbkTexts() {
    static const Texts texts;
    return texts;
}

// The two-byte character at position `i` of a GBK text made only of two-byte characters.
std::string_view CharacterAt(std::string_view text, std::size_t i) {
    return text.substr(2 * i, 2);
}

int Modulo(int value, int divisor) {
    return (value % divisor + divisor) % divisor;
}

}  // namespace

std::string_view StemText(int stem) {
    return CharacterAt(GbkTexts().stem_elements, 2 * static_cast<std::size_t>(Modulo(stem, 10)));
}

std::string_view BranchText(int branch) {
    return CharacterAt(GbkTexts().branch_elements,
                       2 * static_cast<std::size_t>(Modulo(branch, 12)));
}

std::string PillarText(int cycle_index) {
    const int index = Modulo(cycle_index, 60);
    return std::string(StemText(index % 10)) + std::string(BranchText(index % 12));
}

std::string_view ZodiacText(int branch) {
    return CharacterAt(GbkTexts().zodiac, static_cast<std::size_t>(Modulo(branch, 12)));
}

int HourBranchOf(int hour) {
    return Modulo(hour + 1, 24) / 2;
}

std::string_view StemBranchElement(std::string_view character) {
    if (character.size() != 2) {
        return {};
    }
    for (const std::string* table : {&GbkTexts().stem_elements, &GbkTexts().branch_elements}) {
        // Pairs of character and element: compare whole characters only, at even positions.
        for (std::size_t pos = 0; pos + 4 <= table->size(); pos += 4) {
            if (std::string_view(*table).substr(pos, 2) == character) {
                return std::string_view(*table).substr(pos + 2, 2);
            }
        }
    }
    return {};
}

std::string_view NayinOf(std::string_view pillar) {
    if (pillar.size() != 4) {
        return {};
    }
    // An entry is two pillars and the nayin; matching the pillar positions only keeps a pillar
    // from being found across two characters or inside the nayin.
    for (const std::string& entry : GbkTexts().nayin) {
        const std::string_view view = entry;
        if (view.substr(0, 4) == pillar || view.substr(4, 4) == pillar) {
            return view.substr(8, 6);
        }
    }
    return {};
}

std::string_view NayinElementOf(std::string_view pillar) {
    const std::string_view nayin = NayinOf(pillar);
    return nayin.empty() ? nayin : nayin.substr(4, 2);
}

}  // namespace velandor
