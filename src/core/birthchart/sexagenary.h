// The sixty-fold cycle of stems and branches and what the birth chart reads from it: zodiac
// animals, hour branches, the elements of stems and branches, and the nayin. All texts are GBK.
#pragma once

#include <string>
#include <string_view>

namespace velandor {

// Stem 0-9 甲 ... 癸, branch 0-11 子 ... 亥; cycle index 0-59 甲子 ... 癸亥.
std::string_view StemText(int stem);
std::string_view BranchText(int branch);

// The cycle index of a stem and branch of the same parity: (0, 0) is 甲子 0, (9, 11) 癸亥 59.
constexpr int CycleIndexOf(int stem, int branch) {
    return ((6 * stem - 5 * branch) % 60 + 60) % 60;
}

// The two characters of a cycle index (taken modulo 60).
std::string PillarText(int cycle_index);

// The animal of a branch: 子 鼠 ... 亥 猪.
std::string_view ZodiacText(int branch);

// The branch of a clock hour 0-23 in two-hour periods: 23 and 0 子, 1-2 丑, ... 21-22 亥.
int HourBranchOf(int hour);

// The element of a stem or branch character (甲乙 木, 丙丁 火, 戊己 土, 庚辛 金, 壬癸 水; 子 水,
// 丑 土, 寅卯 木, 辰 土, 巳午 火, 未 土, 申酉 金, 戌 土, 亥 水); "" for any other text.
std::string_view StemBranchElement(std::string_view character);

// The nayin of a pillar (two GBK characters): its three characters from the first of the thirty
// entries of the nayin table that holds the pillar, 甲子 and 乙丑 both 海中金; "" for a text that
// is no pillar. The element is the nayin's last character.
std::string_view NayinOf(std::string_view pillar);
std::string_view NayinElementOf(std::string_view pillar);

}  // namespace velandor
